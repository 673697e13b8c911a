/*
 * Builds the start page's row of tap targets and wires the taps that switch the notebook between
 * the start page and the map, open the site, open other screens or toggle the window frame. Each
 * option button that opens another screen first calls pripremiOtvaranje, which stops the idle
 * timer when asked, hides the map's floating panels and refuses while the drawing panel Panel54 is
 * shown. Only when it returns true does the button change STANJE() or open its screen. Outside
 * programs and the site are started through Pokretac.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/kraj_dana/panel_zaduzenja.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/raspored/kod_frezervacije.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "platforma/pokretac.h"

#include <QProcess>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Leaving the floor: the buttons that open other screens, the start page's
// and the header's picture buttons, the maker's links, the window's frame

namespace {

// Calls `akcija` on a double click of the widget it watches.
class DvostrukiKlik : public QObject {
public:
    // Parented to the watched widget, so the filter is deleted along with it.
    DvostrukiKlik(QWidget* w, std::function<void()> akcija) : QObject(w), m_akcija(std::move(akcija))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            m_akcija();
        // The base filter returns false, so the double click still reaches the widget after the
        // action has run.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcija;
};

// Only the look of a link: the tap itself is wired separately with Dodir::klik.
QLabel* veza(QWidget* roditelj, const char* ime, const QString& tekst, int velicina)
{
    QLabel* l = natpis(roditelj, ime, tekst, velicina);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

void TFRacun::izgradiNavigaciju()
{
    // Start page: the way back to the map and the maker's links.
    auto* pocetna = static_cast<QBoxLayout*>(Pocetna->layout());
    // Label117 already sits on the start page; here it is only found by name and given a cursor
    // and a tap.
    Label117 = Pocetna->findChild<QLabel*>(QStringLiteral("Label117"));
    Label117->setCursor(Qt::PointingHandCursor);
    auto* red = new QHBoxLayout;
    Image5 = veza(Pocetna, "Image5", QStringLiteral("Stolovi"), 16);
    Image5->setStyleSheet(QStringLiteral("color: #2f4f6f; font-weight: bold;"));
    Label121 = veza(Pocetna, "Label121", QStringLiteral("Posetite nas"), 12);
    Label128 = veza(Pocetna, "Label128", QStringLiteral("Podrška"), 12);
    red->addWidget(Image5);
    red->addStretch(1);
    red->addWidget(Label121);
    red->addSpacing(24);
    red->addWidget(Label128);
    pocetna->addLayout(red);
    Dodir::istakni(Label121);

    Dodir::klik(Image5, [this] { Image5Click(); });
    Dodir::klik(Label117, [this] { Label117Click(); });
    Dodir::klik(Label121, [this] { Label121Click(); });
    Dodir::klik(Label128, [this] { Label128Click(); });
    Dodir::klik(Panel1, [this] { Panel1Click(); });
    // Panel1 takes a tap (start page) and a double click (frame toggle).
    new DvostrukiKlik(Panel1, [this] { Panel1DblClick(); });

    izgradiBeleske();
    Panel35 = new PanelZaduzenja(Stolovi);
}

// Searches by object name anywhere below the map page and returns null when there is no such
// widget, which every caller checks.
QWidget* TFRacun::panelMape(const char* ime) const
{
    return Stolovi->findChild<QWidget*>(QLatin1String(ime));
}

// tajmer stops Timer2 and veza refreshes DM's connection. Skrivanje::Paneli also hides Panel35 and
// P51, and PaneliIPoruka additionally clears the status message.
bool TFRacun::pripremiOtvaranje(bool tajmer, bool veza, Skrivanje skrivanje)
{
    if (tajmer)
        Timer2->stop();
    for (const char* ime : {"Panel56", "Panel62"})
        if (QWidget* p = panelMape(ime))
            p->hide();
    // While Panel54 is shown nothing opens. Panel56 and Panel62 are already hidden and Timer2
    // stays stopped if it was stopped.
    if (QWidget* crtanje = panelMape("Panel54"); crtanje && crtanje->isVisible())
        return false;
    if (veza && DM)
        DM->osvezi();
    if (skrivanje != Skrivanje::Nista) {
        for (const char* ime : {"Panel35", "P51"})
            if (QWidget* p = panelMape(ime))
                p->hide();
    }
    if (skrivanje == Skrivanje::PaneliIPoruka)
        Panel17->Label112->clear();
    return true;
}

void TFRacun::pokreniKomandu(const QString& komanda)
{
    // Quotes group words, so "prog" "a b" gives program prog with the single argument a b. A blank
    // command yields no parts and nothing runs.
    QStringList delovi = QProcess::splitCommand(komanda);
    if (delovi.isEmpty())
        return;
    Pokretac::Poziv p;
    p.program = delovi.takeFirst();
    p.argumenti = delovi;
    // A missing program is not reported.
    Pokretac::pokreni(p);
}

void TFRacun::OPCIJA20Click()
{
    if (!pripremiOtvaranje(true, true, Skrivanje::PaneliIPoruka))
        return;
    TFKrajDana::otvori(this);
}

void TFRacun::OPCIJA14Click()
{
    if (!pripremiOtvaranje(true, true, Skrivanje::PaneliIPoruka))
        return;
    // The same value goes into GOT_FAKT and to otvoriGotovinski, so both agree on which of the two
    // buttons opened the screen.
    STANJE().GOT_FAKT = 1;
    otvoriGotovinski(1);
}

void TFRacun::OPCIJA15Click()
{
    if (!pripremiOtvaranje(true, true, Skrivanje::PaneliIPoruka))
        return;
    STANJE().GOT_FAKT = 2;
    otvoriGotovinski(2);
}

void TFRacun::OPCIJA29Click()
{
    // Neither the connection is refreshed nor the status message cleared.
    if (!pripremiOtvaranje(true, false, Skrivanje::Paneli))
        return;
    TASTATURA = 20;
    SERVISPOM = 1;
    otvoriServis();
}

void TFRacun::OPCIJA21Click()
{
    if (!pripremiOtvaranje(true, false, Skrivanje::Paneli))
        return;
    // exec blocks until the dialog closes, so the recolouring and the timer run only afterwards.
    TFRezervacije::pripremi(this)->exec();
    // The map's reservation labels follow what was entered or deleted.
    OBOJISTOLOVE();
    naoruzajTajmer();
}

void TFRacun::OPCIJA36Click()
{
    // Only the floating panels are hidden and the Panel54 check applies; the timer keeps running.
    if (!pripremiOtvaranje(false, false, Skrivanje::Nista))
        return;
    const Podesavanja& p = PODESAVANJA();
    // The command runs only when the setting starts with 1, and it is split by pokreniKomandu.
    if (p.PROVERA_PRISUTNOSTI_POM.startsWith(u'1'))
        pokreniKomandu(p.PRIJAVA_POM);
}

void TFRacun::SpeedButton1717Click()
{
    otvoriDownloads();
}

void TFRacun::Panel1Click()
{
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::Panel1DblClick()
{
    // The frame flag is flipped while the system-menu and min/max hints take its old value: a
    // frameless window gets them back and a framed one loses them.
    const bool bezOkvira = windowFlags().testFlag(Qt::FramelessWindowHint);
    const Qt::WindowStates stanje = windowState();
    setWindowFlag(Qt::FramelessWindowHint, !bezOkvira);
    setWindowFlag(Qt::WindowSystemMenuHint, bezOkvira);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, bezOkvira);
    // Changing the flags hides the window, so the saved state (maximised, for example) is restored
    // and the window is shown again.
    setWindowState(stanje);
    show();
}

void TFRacun::Image5Click()
{
    Notebook1->setCurrentWidget(Stolovi);
}

void TFRacun::Image9Click()
{
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::Image11Click()
{
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::otvoriSajt()
{
    Pokretac::otvori(TFSplash::ADRESA);
}

void TFRacun::Image8Click()
{
    otvoriSajt();
}

void TFRacun::Label117Click()
{
    otvoriSajt();
}

void TFRacun::Label121Click()
{
    otvoriSajt();
}

void TFRacun::Label128Click()
{
    otvoriSajt();
}

void TFRacun::Label100Click()
{
    // Replaces the name set on each table tap (FIRMA_NAZIV_POM) with FIRMA_POM.
    Panel24->Label100->setText(PODESAVANJA().FIRMA_POM);
}

void TFRacun::VREMEClick()
{
    // The background picture strip of the lobby arrangement.
    QWidget* slika = panelMape("Image10");
    if (!slika)
        return;
    // Any visible height collapses the strip to 0, and 0 opens it to a fixed 700 px.
    slika->setFixedHeight(slika->height() > 0 ? 0 : 700);
}
