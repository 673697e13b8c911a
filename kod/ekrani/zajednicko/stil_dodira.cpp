#include "kod/ekrani/zajednicko/stil_dodira.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// Whether the check mark is a control of its own (a check box, an option),
// not one drawn in a list's cell or a group's title.
bool samostalanZnak(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

} // namespace

StilDodira::StilDodira() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void StilDodira::primeni()
{
    QApplication::setStyle(new StilDodira);
}

int StilDodira::pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const
{
    const int osnova = QProxyStyle::pixelMetric(m, o, w);
    switch (m) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    // A grid's rows, where the grid does not set their height itself.
    case PM_HeaderDefaultSectionSizeVertical:
        return std::max(osnova, NAJMANJE);
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return samostalanZnak(w) ? std::max(osnova, NAJMANJE) : osnova;
    default:
        return osnova;
    }
}

QSize StilDodira::sizeFromContents(ContentsType t, const QStyleOption* o, const QSize& velicina,
                                   const QWidget* w) const
{
    QSize s = QProxyStyle::sizeFromContents(t, o, velicina, w);
    switch (t) {
    case CT_PushButton:
    case CT_ToolButton:
    case CT_ComboBox:
    case CT_LineEdit:
    case CT_TabBarTab:
        return s.expandedTo(QSize(NAJMANJE, NAJMANJE));
    case CT_SpinBox: {
        // Room for the two arrows side by side in place of the one narrow column.
        const auto* sb = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
        if (sb && sb->buttonSymbols != QAbstractSpinBox::NoButtons)
            s.rwidth() += 2 * NAJMANJE - baseStyle()->subControlRect(CC_SpinBox, sb, SC_SpinBoxUp, w).width();
        return s.expandedTo(QSize(NAJMANJE, NAJMANJE));
    }
    case CT_CheckBox:
    case CT_RadioButton:
        return s.expandedTo(QSize(NAJMANJE, NAJMANJE));
    case CT_ItemViewItem:
        // A row of a list or a tree (the file chooser's too).
        return s.expandedTo(QSize(0, NAJMANJE));
    case CT_MenuItem: {
        // An item of a pop-up menu or of a drop-down list's pop-up; a
        // separator stays a thin line.
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(o);
        if (mi && mi->menuItemType == QStyleOptionMenuItem::Separator)
            return s;
        return s.expandedTo(QSize(0, NAJMANJE));
    }
    default:
        return s;
    }
}

QRect StilDodira::subControlRect(ComplexControl c, const QStyleOptionComplex* o, SubControl sc,
                                 const QWidget* w) const
{
    const auto* sb = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
    if (c != CC_SpinBox || !sb || sb->buttonSymbols == QAbstractSpinBox::NoButtons)
        return QProxyStyle::subControlRect(c, o, sc, w);
    // The arrows side by side at the right, each a key wide and the field's
    // whole height (its frame included): down, then up.
    const QRect r = o->rect;
    const int okvir = sb->frame ? 2 : 0;
    const QRect gore(r.right() - okvir - NAJMANJE + 1, r.top(), NAJMANJE, r.height());
    const QRect dole(gore.left() - NAJMANJE, r.top(), NAJMANJE, r.height());
    const int visina = r.height() - 2 * okvir;
    switch (sc) {
    case SC_SpinBoxUp:
        return gore;
    case SC_SpinBoxDown:
        return dole;
    case SC_SpinBoxEditField:
        return QRect(r.left() + okvir, r.top() + okvir, std::max(0, dole.left() - r.left() - okvir), visina);
    default:
        return QProxyStyle::subControlRect(c, o, sc, w);
    }
}

void StilDodira::polish(QWidget* w)
{
    QProxyStyle::polish(w);
    auto* s = qobject_cast<QAbstractSpinBox*>(w);
    if (!s || s->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return;
    QString najsire = s->text();
    if (auto* c = qobject_cast<QSpinBox*>(s))
        for (const int v : {c->minimum(), c->maximum()})
            if (const QString t = c->prefix() + c->locale().toString(v) + c->suffix(); t.size() > najsire.size())
                najsire = t;
    // The value with a character to spare, the frame, the two arrows.
    const int sirina = s->fontMetrics().horizontalAdvance(najsire + QLatin1Char('0')) + 8 + 2 * NAJMANJE;
    if (s->minimumWidth() < sirina && s->maximumWidth() >= sirina)
        s->setMinimumWidth(sirina);
    if (s->minimumHeight() < NAJMANJE && s->maximumHeight() >= NAJMANJE)
        s->setMinimumHeight(NAJMANJE);
}

void StilDodira::drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                                    const QWidget* w) const
{
    const auto* sb = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
    if (c != CC_SpinBox || !sb || sb->buttonSymbols == QAbstractSpinBox::NoButtons) {
        QProxyStyle::drawComplexControl(c, o, p, w);
        return;
    }
    // The field and its frame as a field without arrows, then each arrow a key.
    QStyleOptionSpinBox pole(*sb);
    pole.buttonSymbols = QAbstractSpinBox::NoButtons;
    pole.subControls &= ~(SC_SpinBoxUp | SC_SpinBoxDown);
    QProxyStyle::drawComplexControl(c, &pole, p, w);
    const struct {
        SubControl deo;
        QAbstractSpinBox::StepEnabledFlag korak;
        PrimitiveElement strelica;
    } tasteri[] = {{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, PE_IndicatorArrowDown},
                   {SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, PE_IndicatorArrowUp}};
    for (const auto& t : tasteri) {
        QStyleOptionButton b;
        b.QStyleOption::operator=(*sb);
        b.rect = subControlRect(c, sb, t.deo, w);
        b.state &= ~(State_Sunken | State_On | State_HasFocus);
        if (!(sb->stepEnabled & t.korak))
            b.state &= ~State_Enabled;
        else if ((sb->activeSubControls & t.deo) && (sb->state & State_Sunken))
            b.state |= State_Sunken;
        proxy()->drawPrimitive(PE_PanelButtonCommand, &b, p, w);
        QStyleOption s(b);
        s.rect = b.rect.adjusted(b.rect.width() / 4, b.rect.height() / 4, -b.rect.width() / 4, -b.rect.height() / 4);
        proxy()->drawPrimitive(t.strelica, &s, p, w);
    }
}
