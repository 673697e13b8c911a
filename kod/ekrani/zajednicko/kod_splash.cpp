#include "kod/ekrani/zajednicko/kod_splash.h"

#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGuiApplication>

// Starts null; nothing in this file assigns it.
TFSplash* FSplash = nullptr;

TFSplash::TFSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSplash"));
    setFixedSize(663, 423);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 8, 12, 8);

    auto* logo = new QLabel(panel);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setFixedSize(111, 27);
    // The fixed path goes through Putanje::mapiraj before the existence check; a missing file
    // falls back to styled text in the same 111x27 box.
    const QString logoPut = Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logo.png"));
    if (QFile::exists(logoPut))
        logo->setPixmap(QPixmap(logoPut).scaled(111, 27, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else {
        logo->setText(QStringLiteral("Quelmari"));
        logo->setStyleSheet(QStringLiteral("font: bold 14pt 'Verdana'; color: #1b4f8a;"));
    }
    lay->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* slika = new QLabel(panel);
    slika->setObjectName(QStringLiteral("Image2"));
    slika->setAlignment(Qt::AlignCenter);
    slika->setText(QStringLiteral("Quelmari"));
    slika->setStyleSheet(QStringLiteral("font: bold 40pt 'Verdana'; color: #1b4f8a;"));
    lay->addWidget(slika, 1);

    Label3 = new QLabel(panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("font: 11pt 'Verdana'; color: #1b4f8a;"));
    lay->addWidget(Label3);

    auto* dno = new QHBoxLayout;
    // The end of the span comes from Sat::danas, so it follows the clock rather than a built-in
    // year.
    Label2 = new QLabel(QStringLiteral("2007-") + QString::number(Sat::danas().year()), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("font: 9pt 'Verdana';"));
    // %1 appears twice, so the single arg fills both the link target and its visible text.
    Label1 = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(ADRESA), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The lambda ignores the activated link text and always opens ADRESA through Label1Click.
    connect(Label1, &QLabel::linkActivated, this, [] { Label1Click(); });
    dno->addWidget(Label2);
    dno->addStretch();
    dno->addWidget(Label1);
    lay->addLayout(dno);

    auto* spolja = new QVBoxLayout(this);
    spolja->setContentsMargins(0, 0, 0, 0);
    spolja->addWidget(panel);

    // The window's own centre is subtracted from the centre of the available area; with no primary
    // screen the window keeps the position Qt gives it.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFSplash::napredak(const QString& opis, int procenat)
{
    // A negative procenat shows the description with an ellipsis; otherwise, for example, opis
    // "indeksi" and procenat 40 give "Baza: indeksi 40%".
    Label3->setText(procenat < 0 ? QStringLiteral("Baza: %1...").arg(opis)
                                 : QStringLiteral("Baza: %1 %2%").arg(opis).arg(procenat));
    // repaint paints at once, and processEvents then lets the window update during long database
    // work without letting clicks or keys act.
    Label3->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFSplash::Label1Click()
{
    Pokretac::otvori(ADRESA);
}

void TFSplash::zaobli(QWidget* w, int ugao)
{
    // The same size and corner as the mask it has: nothing to draw again
    // (every activation of a dialog asks).
    const QVariant bilo = w->property("qm_zaobljeno");
    // The key records width, height and corner together, for example "663x423/50" for this window.
    const QString sada = QStringLiteral("%1x%2/%3").arg(w->width()).arg(w->height()).arg(ugao);
    // The empty-mask test makes the mask be rebuilt when something else cleared it, even if the
    // size is unchanged.
    if (bilo.toString() == sada && !w->mask().isEmpty())
        return;
    w->setProperty("qm_zaobljeno", sada);
    QBitmap maska(w->size());
    // color0 pixels are cut away and color1 pixels stay visible, so only the filled rounded
    // rectangle remains.
    maska.fill(Qt::color0);
    QPainter p(&maska);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::color1);
    p.setPen(Qt::NoPen);
    // ugao is the size of the corner ellipse, so each radius is half of it: 50 gives 25-pixel
    // radii.
    p.drawRoundedRect(QRect(QPoint(0, 0), w->size()), ugao / 2.0, ugao / 2.0);
    p.end();
    w->setMask(maska);
}

bool TFSplash::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        zaobli(this, 50);
    return QWidget::event(e);
}

void TFSplash::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Called after the base handler so the mask is built for the new size.
    zaobli(this, 50);
}
