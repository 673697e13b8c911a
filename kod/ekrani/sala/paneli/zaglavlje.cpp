/*
 * Builds the 52-pixel header as one row: logo, company and lobby names, the hidden happy-hour bar,
 * date, clock and the buttons, and turns each tap into a signal. uklopiFirmu shrinks the company
 * name's type to its width. The event filter runs it whenever that label is resized or painted.
 * sklopi and rasklopi fold the strip to height 0 and back, and remember the last nonzero height.
 */
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"

#include <QEvent>
#include <QHBoxLayout>

using namespace FRacunPomoc;

namespace {

// A tappable sign label: bold 22pt, centred, a fixed 52 by 44 like the strip's push buttons.
QLabel* slikovnoDugme(QWidget* roditelj, const char* ime, const QString& znak)
{
    QLabel* l = natpis(roditelj, ime, znak, 22, true);
    l->setFixedSize(52, 44);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

Zaglavlje::Zaglavlje(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel24", QStringLiteral("#Panel24 { background: #2f4f6f; } QLabel { color: white; }"));
    setFixedHeight(52);
    auto* vrh = new QHBoxLayout(this);
    vrh->setContentsMargins(16, 0, 16, 0);

    Image30 = natpis(this, "Image30");
    Image30->setFixedSize(120, 44);
    Image30->setAlignment(Qt::AlignCenter);
    // Long company and lobby names are cut, never widen the window.  The
    // company name takes what the strip's buttons leave; the lobby name its
    // own width, at most a fifth of the strip.
    Label100 = natpis(this, "Label100", QString(), 16, true);
    Label100->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Beside a wide happy-hour bar the name takes a smaller type before it
    // is cut.
    Label100->installEventFilter(this);
    Label82 = natpis(this, "Label82", QString(), 16, true);
    Label82->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label82->setAlignment(Qt::AlignCenter);
    Label82->setMinimumWidth(120);
    Label82->setMaximumWidth(256);

    // The happy-hour bar, before the date; the screen shows and colours it.
    Panel61 = panel(this, "Panel61");
    auto* p61 = new QHBoxLayout(Panel61);
    p61->setContentsMargins(8, 2, 8, 2);
    Image26 = natpis(Panel61, "Image26", QStringLiteral("☀"), 14, true);
    Label130 = natpis(Panel61, "Label130", QString(), 11, true);
    Label130->setStyleSheet(QStringLiteral("color: #2f4f6f;"));
    // The window on two lines ("Happy hour :" over the hours): the bar
    // leaves the company name its room.
    Label130->setWordWrap(true);
    // Wide enough for "   Happy hour :" in the label's own bold 11pt, plus 8 px, so the wrapped
    // text breaks after the caption.
    Label130->setFixedWidth(QFontMetrics(Label130->font()).horizontalAdvance(QStringLiteral("   Happy hour :")) + 8);
    p61->addWidget(Image26);
    p61->addWidget(Label130);
    // Hidden until the screen shows it. While it is hidden, the layout gives its place to the
    // names.
    Panel61->hide();

    DATUM = natpis(this, "DATUM", QString(), 14);
    VREME = natpis(this, "VREME", QString(), 20, true);

    Image6 = slikovnoDugme(this, "Image6", QStringLiteral("✎"));
    Image3 = slikovnoDugme(this, "Image3", QStringLiteral("⌂"));
    MeniDugme = dugme(this, "MeniDugme", QStringLiteral("Meni"), 96, 44, QStringLiteral("font: bold 12pt 'Verdana';"));
    SpeedButton1717 = dugme(this, "SpeedButton1717", QStringLiteral("⇩"), 52, 44,
                            QStringLiteral("font: bold 16pt 'Verdana';"));
    SpeedButton1717->setToolTip(QStringLiteral("Downloads"));
    SpeedButton1714 = dugme(this, "SpeedButton1714", QStringLiteral("✉"), 52, 44, QStringLiteral("font: 18pt 'Verdana';"));
    SpeedButton1714->setToolTip(QStringLiteral("Predlozi i prigovori"));

    vrh->addWidget(Image30);
    vrh->addSpacing(8);
    // Stretch 3 against the lobby name's 1: spare width goes three parts to the company name for
    // each part to the lobby name, and the lobby name stops at 256 px.
    vrh->addWidget(Label100, 3);
    vrh->addWidget(Label82, 1);
    vrh->addSpacing(10);
    vrh->addWidget(Panel61);
    vrh->addSpacing(12);
    vrh->addWidget(DATUM);
    vrh->addSpacing(10);
    vrh->addWidget(VREME);
    vrh->addSpacing(12);
    vrh->addWidget(Image6);
    vrh->addWidget(Image3);
    vrh->addSpacing(12);
    vrh->addWidget(MeniDugme);
    vrh->addWidget(SpeedButton1717);
    vrh->addWidget(SpeedButton1714);

    Dodir::klik(Label100, [this] { emit firmaTapnuta(); });
    Dodir::klik(VREME, [this] { emit satTapnut(); });
    Dodir::klik(Label130, [this] { emit happyHourTapnut(); });
    Dodir::klik(Image26, [this] { emit happyHourTapnut(); });
    Dodir::klik(Image6, [this] { emit crtanjeTapnuto(); });
    Dodir::klik(Image3, [this] { emit naPocetnu(); });
    connect(MeniDugme, &QPushButton::clicked, this, &Zaglavlje::meni);
    connect(SpeedButton1717, &QPushButton::clicked, this, &Zaglavlje::preuzimanja);
    connect(SpeedButton1714, &QPushButton::clicked, this, &Zaglavlje::predlozi);
}

void Zaglavlje::sklopi()
{
    // Only a nonzero height is saved, so folding twice keeps the real height instead of 0.
    if (height() > 0)
        m_visina = height();
    setFixedHeight(0);
}

void Zaglavlje::rasklopi()
{
    // If the strip was never folded, m_visina is still 0 and the height stays as it is.
    if (m_visina > 0)
        setFixedHeight(m_visina);
}

bool Zaglavlje::eventFilter(QObject* o, QEvent* e)
{
    // A resize changes the room the name has. A paint also follows a new text that changes no
    // size. The base call lets the label still handle the event.
    if (o == Label100 && (e->type() == QEvent::Resize || e->type() == QEvent::Paint))
        uklopiFirmu();
    return QWidget::eventFilter(o, e);
}

void Zaglavlje::uklopiFirmu()
{
    constexpr int NAJVECA = 16, NAJMANJA = 9;
    QFont f = Label100->font();
    // contentsRect leaves out the label's margins, so this is the width the text really has.
    const int ima = Label100->contentsRect().width();
    int velicina = NAJVECA;
    // The sizes are tried from 16pt down, and the first one whose text fits wins. If nothing fits
    // down to 10pt, the loop ends at 9 unchecked and the name is cut. Example: 300 px of room, the
    // text 340 px at 16pt and 290 px at 14pt, gives 14pt.
    for (; velicina > NAJMANJA; --velicina) {
        f.setPointSize(velicina);
        if (QFontMetrics(f).horizontalAdvance(Label100->text()) <= ima)
            break;
    }
    f.setPointSize(velicina);
    // setFont runs only on a change: a new font repaints, and that paint would bring the event
    // filter back here again.
    if (f != Label100->font())
        Label100->setFont(f);
}
