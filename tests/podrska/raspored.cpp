/*
 * Checks a shown screen's layout the way a waiter's finger and eye meet it, and returns text
 * descriptions of what fails instead of asserting. Each public check first lets pending events run
 * so geometry is current, then walks the descendants findChildren returns for `w`, keeping only
 * those of w's own window that are visible. vidljiv decides what counts as shown, ime names a
 * widget for the report, and bezAmpersanda with sirinaTeksta turn a caption into the pixel width
 * it needs. premalo sorts widgets by kind and applies a size or text-width test against NAJMANJE
 * to each kind.
 */
#include "raspored.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QList>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Raspored {

QString dugmeIzvan(QWidget* w)
{
    // Lets queued show and layout events run first, so the sizes and positions read below are the
    // ones the screen will draw.
    QApplication::processEvents();
    const auto opis = [](const QAbstractButton* b, const QRect& r) {
        return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
            .arg(b->objectName(), b->text()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Buttons already accepted as whole and shown, in w's coordinates; each new button is tested
    // against all of them, so an overlap is reported against the earlier button in findChildren
    // order.
    QList<std::pair<QAbstractButton*, QRect>> vidljiva;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // Buttons of child windows and buttons hidden relative to w are skipped.
        if (b->window() != w->window() || !b->isVisibleTo(w))
            continue;
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        // The whole rectangle must lie inside w; this is tested before any panel, so the first
        // button reaching past w's edge ends the check.
        if (!w->rect().contains(r))
            return opis(b, r) + QStringLiteral(" outside %1x%2").arg(w->width()).arg(w->height());
        // Cut by a panel it lies in (a panel's children are drawn only
        // inside it; one lying wholly outside is meant to be out of sight,
        // as in a panel folded to its first row); a scrolled area's
        // contents are meant to run past it.
        bool vidi = true;
        // Each step maps the button into that panel's own coordinates: a panel it misses entirely
        // hides it, so it is skipped, and one it only partly overlaps cuts it, which is reported.
        for (QWidget* p = b->parentWidget(); vidi && p && p != w; p = p->parentWidget()) {
            // Stops at the viewport, so panels above it are not compared with the scrolled button
            // either.
            if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
                break;
            const QRect u(b->mapTo(p, QPoint(0, 0)), b->size());
            if (!p->rect().intersects(u))
                vidi = false;
            else if (!p->rect().contains(u))
                return opis(b, r) + QStringLiteral(" cut by %1 (%2x%3)").arg(p->objectName()).arg(p->width()).arg(p->height());
        }
        if (!vidi)
            continue;
        for (const auto& [drugo, gde] : vidljiva)
            if (gde.intersects(r))
                return opis(b, r) + QStringLiteral(" over ") + opis(drugo, gde);
        vidljiva.append({b, r});
    }
    // Empty means every shown button lay whole, inside its panels and apart from the others.
    return {};
}

namespace {

// Whether `x` can be seen inside `w`: no panel it lies in folds it away.
bool vidljiv(QWidget* w, QWidget* x)
{
    // Unlike dugmeIzvan this walk does not stop at a scroll viewport, so a widget scrolled out of
    // view, or inside a panel of zero width or height, counts as not shown.
    if (x->window() != w->window() || !x->isVisibleTo(w))
        return false;
    for (QWidget* p = x->parentWidget(); p && p != w; p = p->parentWidget()) {
        const QRect u(x->mapTo(p, QPoint(0, 0)), x->size());
        if (!p->rect().intersects(u) || p->width() == 0 || p->height() == 0)
            return false;
    }
    return x->width() > 0 && x->height() > 0;
}

QString ime(const QWidget* x)
{
    // An unnamed widget is named by its class; then the nearest named ancestor that is not one of
    // Qt's internal "qt_" parts is prefixed, e.g. "naplata/QSpinBox". Only one ancestor is added,
    // since the loop breaks after it, and a name already 60 characters long gets none.
    QString put = x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName();
    for (const QWidget* p = x->parentWidget(); p && put.size() < 60; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            put = p->objectName() + QLatin1Char('/') + put;
            break;
        }
    return put;
}

QString bezAmpersanda(QString t)
{
    // A doubled "&&" shows as one ampersand and a single "&" marks a mnemonic and is not drawn, so
    // "Na&pla&&ti" becomes "Napla&ti"; the pair is parked as \x01 so removing single markers
    // cannot touch it.
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1String("\x01"), QLatin1String("&"));
    return t;
}

int sirinaTeksta(const QFontMetrics& fm, const QString& tekst)
{
    int najsira = 0;
    // A caption broken with "\n" needs only the width of its longest line; an empty text gives 0.
    for (const QString& red : tekst.split(QLatin1Char('\n')))
        najsira = std::max(najsira, fm.horizontalAdvance(red));
    return najsira;
}

bool unutarPrikaza(const QWidget* x)
{
    // True when any ancestor is an item view; such widgets are judged through the view's row
    // height, not on their own.
    for (const QWidget* p = x->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

} // namespace

QStringList premalo(QWidget* w)
{
    QApplication::processEvents();
    QStringList r;
    // Adds up to two lines for one widget: one when either side is below NAJMANJE (a 120x32 key
    // fails on its height), one when its geometry reaches past its parent's rectangle.
    const auto malo = [&r](const QWidget* x, const char* sta) {
        if (x->width() < NAJMANJE || x->height() < NAJMANJE)
            r << QStringLiteral("%1 %2 %3x%4").arg(QLatin1String(sta), ime(x)).arg(x->width()).arg(x->height());
        // A field laid out taller or wider than its panel is drawn cut
        // at the panel's edge.
        if (const QWidget* p = x->parentWidget(); p && !p->rect().contains(x->geometry()))
            r << QStringLiteral("%1 %2 at %3,%4 %5x%6 past its panel's edge (%7x%8)")
                     .arg(QLatin1String(sta), ime(x)).arg(x->x()).arg(x->y()).arg(x->width()).arg(x->height())
                     .arg(p->width()).arg(p->height());
    };
    QList<QWidget*> svi = w->findChildren<QWidget*>();
    // `w` itself is checked too, ahead of its descendants.
    svi.prepend(w);
    for (QWidget* x : svi) {
        if (!vidljiv(w, x))
            continue;
        // A shown calendar is measured by its internal table's column 1 width and row 1 height;
        // its own children are still visited, and the uKalendaru flag keeps them from being
        // checked again as buttons, labels or rows.
        if (auto* kal = qobject_cast<QCalendarWidget*>(x)) {
            if (auto* v = kal->findChild<QTableView*>()) {
                const int sirina = v->columnWidth(1), visina = v->rowHeight(1);
                if (sirina < NAJMANJE || visina < NAJMANJE)
                    r << QStringLiteral("day cell %1 %2x%3").arg(ime(kal)).arg(sirina).arg(visina);
            }
            continue;
        }
        const bool uKalendaru = [x] {
            for (const QWidget* p = x->parentWidget(); p; p = p->parentWidget())
                if (qobject_cast<const QCalendarWidget*>(p))
                    return true;
            return false;
        }();
        if (auto* b = qobject_cast<QAbstractButton*>(x)) {
            // Check boxes and options are judged by their mark and their height, not by malo on
            // their whole size.
            const bool znak = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
            if (!znak && !unutarPrikaza(b) && !uKalendaru)
                malo(b, "button");
            // A check box or an option is hit on its mark (its caption
            // takes a tap too, but the mark is what a finger aims at).
            if (znak && b->isEnabled() && !unutarPrikaza(b)) {
                QStyleOptionButton o;
                o.initFrom(b);
                const bool kvadrat = qobject_cast<QCheckBox*>(b);
                // The mark's rectangle is the one the current style draws for a style option
                // initialised from the button.
                const QRect znakR = b->style()->subElementRect(
                    kvadrat ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
                if (znakR.width() < NAJMANJE || znakR.height() < NAJMANJE || b->height() < NAJMANJE)
                    r << QStringLiteral("%1 %2 mark %3x%4 in %5x%6")
                             .arg(QLatin1String(kvadrat ? "check box" : "option"), ime(b))
                             .arg(znakR.width()).arg(znakR.height()).arg(b->width()).arg(b->height());
            }
            const QString t = bezAmpersanda(b->text());
            if (!t.isEmpty() && !uKalendaru) {
                // A check box's or option's size hint already holds its mark and spacing, so it is
                // compared whole; other buttons need their widest text line plus 6 pixels, so a
                // 94-pixel caption in a 98-pixel key fails with 100 needed.
                const int treba = znak ? b->sizeHint().width() : sirinaTeksta(b->fontMetrics(), t) + 6;
                if (treba > b->width())
                    r << QStringLiteral("caption %1 \"%2\" needs %3, has %4").arg(ime(b), t).arg(treba).arg(b->width());
            }
            continue;
        }
        // A date field's calendar pops up at its own size: its day cells
        // are the calendar's place less its month bar, by seven rows and
        // seven columns (eight with week numbers).
        if (auto* d = qobject_cast<QDateTimeEdit*>(x); d && d->calendarPopup() && d->isEnabled() && !d->isReadOnly()) {
            QCalendarWidget* k = d->calendarWidget();
            const QSize v = k->sizeHint().expandedTo(k->minimumSize());
            const QWidget* traka = k->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
            const int kolona = k->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 7 : 8;
            const int sirina = v.width() / kolona;
            const int visina = (v.height() - (traka ? traka->sizeHint().height() : 0)) / 7;
            if (sirina < NAJMANJE || visina < NAJMANJE)
                r << QStringLiteral("day cell %1 %2x%3").arg(ime(d)).arg(sirina).arg(visina);
        }
        if (auto* s = qobject_cast<QAbstractSpinBox*>(x)) {
            // Read-only or disabled fields count as not shown.
            if (!s->isReadOnly() && s->isEnabled() && !unutarPrikaza(s)) {
                malo(s, "field");
                // Its arrows (a date field with a calendar has none).
                auto* d = qobject_cast<QDateTimeEdit*>(s);
                if (s->buttonSymbols() != QAbstractSpinBox::NoButtons && !(d && d->calendarPopup())) {
                    // The option is filled as the spin box paints itself, so subControlRect gives
                    // the arrows and edit field the style would draw.
                    QStyleOptionSpinBox o;
                    o.initFrom(s);
                    o.buttonSymbols = s->buttonSymbols();
                    o.frame = s->hasFrame();
                    o.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                                    | QStyle::SC_SpinBoxEditField;
                    for (const auto& [deo, naziv] : {std::pair{QStyle::SC_SpinBoxUp, "up"}, std::pair{QStyle::SC_SpinBoxDown, "down"}}) {
                        const QRect g = s->style()->subControlRect(QStyle::CC_SpinBox, &o, deo, s);
                        if (g.width() < NAJMANJE || g.height() < NAJMANJE)
                            r << QStringLiteral("arrow %1 %2 %3x%4").arg(QLatin1String(naziv), ime(s)).arg(g.width()).arg(g.height());
                    }
                    // Beside its arrows the field still shows its widest value.
                    QString najsire = s->text();
                    // For an integer spin box the extremes with prefix and suffix compete with the
                    // current text by character count, e.g. min 0, max 1000 and suffix " din" give
                    // "1000 din" over a shown "5 din"; other spin boxes use only their current
                    // text.
                    if (auto* c = qobject_cast<QSpinBox*>(s))
                        for (const int v : {c->minimum(), c->maximum()})
                            if (const QString t = c->prefix() + c->locale().toString(v) + c->suffix(); t.size() > najsire.size())
                                najsire = t;
                    const QRect polje = s->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, s);
                    // The value needs its text advance plus 4 pixels inside the edit field.
                    const int treba = s->fontMetrics().horizontalAdvance(najsire) + 4;
                    if (treba > polje.width())
                        r << QStringLiteral("value %1 \"%2\" needs %3, has %4").arg(ime(s), najsire).arg(treba).arg(polje.width());
                }
            }
            continue;
        }
        // A scroll bar a finger can drag: as thick as a key.
        if (auto* sb = qobject_cast<QScrollBar*>(x)) {
            // Thickness is the side across the bar's direction of travel.
            const int debljina = sb->orientation() == Qt::Vertical ? sb->width() : sb->height();
            if (sb->isEnabled() && debljina < NAJMANJE) {
                // A scroll area's bar sits in a container inside the area, so the grandparent
                // names the area in the report; a bar without one is named itself.
                const QWidget* vlasnik = sb->parentWidget() && sb->parentWidget()->parentWidget()
                                             ? sb->parentWidget()->parentWidget() : sb;
                r << QStringLiteral("scroll bar %1 %2 px thick").arg(ime(vlasnik)).arg(debljina);
            }
            continue;
        }
        if (auto* e = qobject_cast<QLineEdit*>(x)) {
            // A line edit serving as a spin box's or combo box's own editor is covered by its
            // owner's check.
            if (!e->isReadOnly() && e->isEnabled() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget())
                && !qobject_cast<QComboBox*>(e->parentWidget()) && !unutarPrikaza(e))
                malo(e, "field");
            continue;
        }
        if (auto* c = qobject_cast<QComboBox*>(x)) {
            if (c->isEnabled()) {
                malo(c, "field");
                // The rows of its pop-up list.
                const int red = c->count() > 0 ? c->view()->sizeHintForRow(0) : NAJMANJE;
                if (red < NAJMANJE)
                    r << QStringLiteral("list row %1 %2 px high").arg(ime(c)).arg(red);
            }
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(x)) {
            // A wrapped label can grow taller instead of wider, so its width is not checked.
            if (l->wordWrap() || l->text().isEmpty() || unutarPrikaza(l) || uKalendaru)
                continue;
            // A label that names a field's key shows its text without the "&".
            QString t = l->buddy() ? bezAmpersanda(l->text()) : l->text();
            // Rich text is measured by its plain text, so tags do not count toward its width.
            if (Qt::mightBeRichText(t)) {
                QTextDocument d;
                d.setHtml(t);
                t = d.toPlainText();
            }
            const int treba = sirinaTeksta(l->fontMetrics(), t);
            // Room is the contents width less the margin on both sides and a positive indent; one
            // pixel over is tolerated, so 101 needed in 100 passes but 102 fails.
            const int ima = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
            if (treba > ima + 1)
                r << QStringLiteral("caption %1 \"%2\" needs %3, has %4").arg(ime(l), t).arg(treba).arg(ima);
            continue;
        }
        if (auto* tb = qobject_cast<QTabBar*>(x)) {
            for (int i = 0; i < tb->count(); ++i) {
                if (!tb->isTabVisible(i))
                    continue;
                const QRect g = tb->tabRect(i);
                if (g.width() < NAJMANJE || g.height() < NAJMANJE)
                    r << QStringLiteral("tab %1 \"%2\" %3x%4").arg(ime(tb), tb->tabText(i)).arg(g.width()).arg(g.height());
                // A tab needs its caption plus 8 pixels; one tab can add two lines, for its size
                // and for its caption.
                const int treba = sirinaTeksta(tb->fontMetrics(), bezAmpersanda(tb->tabText(i))) + 8;
                if (treba > g.width())
                    r << QStringLiteral("tab %1 \"%2\" needs %3, has %4").arg(ime(tb), tb->tabText(i)).arg(treba).arg(g.width());
            }
            continue;
        }
        // The rows of a grid or a list, which a finger taps to choose one.
        if (auto* v = qobject_cast<QAbstractItemView*>(x); v && !qobject_cast<QHeaderView*>(x)) {
            const QAbstractItemModel* m = v->model();
            if (uKalendaru || !m || m->rowCount(v->rootIndex()) == 0)
                continue;
            const auto* t = qobject_cast<QTableView*>(v);
            // A table's row 0 height comes from the view, other views use the drawn rectangle of
            // the first index; a height of 0 is not reported.
            const int visina = t ? t->rowHeight(0) : v->visualRect(m->index(0, 0, v->rootIndex())).height();
            if (visina > 0 && visina < NAJMANJE)
                r << QStringLiteral("row %1 %2 px high").arg(ime(v)).arg(visina);
            continue;
        }
        if (auto* h = qobject_cast<QHeaderView*>(x)) {
            // Only column titles are checked: vertical headers, headers without a model and a
            // calendar's headers are skipped.
            if (h->orientation() != Qt::Horizontal || !h->model() || uKalendaru)
                continue;
            const QFontMetrics fm(h->font());
            // The header draws its title inside its margin on each side.
            const int okvir = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) * 2;
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                    continue;
                // The title is the model's header data for that section; an empty title is not
                // checked, and the report names the view that owns the header.
                const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
                const int treba = sirinaTeksta(fm, t) + okvir;
                if (!t.isEmpty() && treba > h->sectionSize(i))
                    r << QStringLiteral("column title %1 \"%2\" needs %3, has %4")
                             .arg(ime(h->parentWidget()), t).arg(treba).arg(h->sectionSize(i));
            }
        }
    }
    return r;
}

QStringList brojcanici(QWidget* w)
{
    QApplication::processEvents();
    QHash<QWidget*, QList<QAbstractButton*>> poPanelu;
    // Gathers shown one-character digit keys grouped by their direct parent, so a pad is ten keys
    // sharing one panel.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QString t = bezAmpersanda(b->text());
        if (t.size() == 1 && t.at(0).isDigit() && vidljiv(w, b))
            poPanelu[b->parentWidget()].append(b);
    }
    QStringList r;
    for (auto i = poPanelu.cbegin(); i != poPanelu.cend(); ++i) {
        // cifra[d] is the key showing d; a repeated digit or a missing one means the group is not
        // a pad, and it is passed over without a report.
        QAbstractButton* cifra[10] = {};
        bool jedna = true;
        for (QAbstractButton* b : i.value()) {
            const int c = b->text().remove(QLatin1Char('&')).at(0).digitValue();
            jedna = jedna && !cifra[c];
            cifra[c] = b;
        }
        if (!jedna || std::count(std::begin(cifra), std::end(cifra), nullptr) > 0)
            continue;
        // Centres are compared in w's coordinates, and two centres within 2 pixels count as
        // aligned.
        const auto sred = [w](const QAbstractButton* b) { return QRect(b->mapTo(w, QPoint(0, 0)), b->size()).center(); };
        const auto isto = [](int a, int b) { return qAbs(a - b) <= 2; };
        bool dobro = true;
        // Rows: 1-2, 2-3, 4-5, 5-6, 7-8 and 8-9 must share a line and run left to right.
        for (int red = 0; red < 3; ++red)
            for (int k = 1; k < 3; ++k) {
                const QPoint a = sred(cifra[red * 3 + k]), b = sred(cifra[red * 3 + k + 1]);
                dobro = dobro && isto(a.y(), b.y()) && a.x() < b.x();
            }
        // Columns: 1 above 4 above 7, 2 above 5 above 8, 3 above 6 above 9, each pair sharing its
        // x.
        for (int k = 1; k <= 3; ++k)
            for (int red = 1; red < 3; ++red) {
                const QPoint a = sred(cifra[(red - 1) * 3 + k]), b = sred(cifra[red * 3 + k]);
                dobro = dobro && isto(a.x(), b.x()) && a.y() < b.y();
            }
        // 0 must sit straight under 8: the same x and a larger y, since y grows downward.
        dobro = dobro && isto(sred(cifra[0]).x(), sred(cifra[8]).x()) && sred(cifra[0]).y() > sred(cifra[8]).y();
        if (!dobro)
            r << QStringLiteral("digit pad %1 not 1 2 3 / 4 5 6 / 7 8 9 / 0").arg(ime(cifra[1]));
    }
    return r;
}

} // namespace Raspored
