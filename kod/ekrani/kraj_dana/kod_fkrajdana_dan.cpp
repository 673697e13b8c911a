// The end-of-day screen: the day page, the fiscal reports and the close of
// the day, the periodic panel and the HCP service panel.

#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/zajednicko/dodir.h"

#include "kod/ekrani/dokumenti/kod_fkrajdana_storno.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/hcp/hcp_komande.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using StraneKrajDana::grid;
using StraneKrajDana::natpis;

// Builds the day page from top to bottom in one vertical layout: the notice line, the hidden HCP
// panel, the hidden periodic panel, the three grids, the totals line with the restore button and
// bar, and the two status labels. It then creates the grid models and wires the buttons. The slots
// below read the fields it sets (grids, panels, models), so it must run before any of them.
void TFKrajDana::izgradiDan(QWidget* strana)
{
    auto* v = new QVBoxLayout(strana);
    v->setContentsMargins(0, 0, 0, 0);

    // The notice line between two pictures that open the maker's web page.
    // It scrolls out of sight at its ends: a clear gap on each side keeps
    // the cut text from reading as written over the pictures (or the
    // maker's name that stands in for a missing picture).
    auto* naslov = new QHBoxLayout;
    naslov->setSpacing(RAZMAK_NASLOVA);
    // One pixmap serves both side labels; the path goes through Putanje::mapiraj before loading,
    // and when loading fails the pixmap is null and each label shows the maker's name instead.
    const QPixmap logoS(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logoS.png")));
    for (auto [polje, ime] : {std::pair{&Image22, "Image22"}, std::pair{&Image23, "Image23"}}) {
        *polje = new QLabel(strana);
        (*polje)->setObjectName(QString::fromLatin1(ime));
        (*polje)->setFixedHeight(24);
        (*polje)->setCursor(Qt::PointingHandCursor);
        if (logoS.isNull())
            (*polje)->setText(QStringLiteral("Quelmari"));
        else
            (*polje)->setPixmap(logoS.scaledToHeight(24, Qt::SmoothTransformation));
        // Tapping either picture runs the splash screen's Label1Click.
        Dodir::klik(*polje, &TFSplash::Label1Click);
    }
    Panel98 = new QWidget(strana);
    Panel98->setObjectName(QStringLiteral("Panel98"));
    // The fixed 24 px matches the pictures' height, so the notice and the pictures stay on one
    // line.
    Panel98->setFixedHeight(24);
    Label151 = natpis(Panel98, "Label151", QStringLiteral("Quelmari - pregled prometa i administracija"));
    // The label is not in a layout: it is a plain child of Panel98, placed with move(), so its own
    // size must come from its text.
    Label151->adjustSize();
    // On the line of the captions beside it.
    Label151->move(0, (Panel98->height() - Label151->height()) / 2);
    naslov->addWidget(Image22);
    naslov->addWidget(Panel98, 1);
    naslov->addWidget(Image23);
    v->addLayout(naslov);

    // HCP service panel (width 0 while hidden).
    Panel29 = new QWidget(strana);
    Panel29->setObjectName(QStringLiteral("Panel29"));
    {
        auto* g = new QGridLayout(Panel29);
        g->addWidget(natpis(Panel29, "Label_hcp", QStringLiteral("Dodatak za HCP")), 0, 0, 1, 6);
        // Each HCP button is a 110×46 touch button on Panel29 with the given object name and
        // caption.
        auto b = [this](const char* ime, const QString& t) { return Dodir::dugme(Panel29, QString::fromLatin1(ime), t, 110, 46); };
        OPCIJA14 = b("OPCIJA14", QStringLiteral("Start Resid. gate."));
        OPCIJA49 = b("OPCIJA49", QStringLiteral("Poreske stope"));
        OPCIJA50 = b("OPCIJA50", QStringLiteral("Provera fiskalnog dana"));
        OPCIJA55 = b("OPCIJA55", QStringLiteral("Čitanje fiskalnog dana"));
        OPCIJA15 = b("OPCIJA15", QStringLiteral("Stop Resid. gate."));
        OPCIJA51 = b("OPCIJA51", QStringLiteral("Fiskalni podaci"));
        OPCIJA45 = b("OPCIJA45", QStringLiteral("Storniraj započet račun"));
        OPCIJA46 = b("OPCIJA46", QStringLiteral("Prodati artikli"));
        OPCIJA47 = b("OPCIJA47", QStringLiteral("Pregled artikala u kasi"));
        OPCIJA54 = b("OPCIJA54", QStringLiteral("Stanje kase"));
        OPCIJA52 = b("OPCIJA52", QStringLiteral("Stanje računa"));
        OPCIJA48 = b("OPCIJA48", QStringLiteral("Žurnal"));
        // The first list fills row 1 and the second fills row 2, columns 0 to 5, under the caption
        // that spans all six columns of row 0.
        const QList<QPushButton*> gore{OPCIJA14, OPCIJA49, OPCIJA50, OPCIJA55, OPCIJA15, OPCIJA51};
        const QList<QPushButton*> dole{OPCIJA45, OPCIJA46, OPCIJA47, OPCIJA54, OPCIJA52, OPCIJA48};
        for (int i = 0; i < 6; ++i) {
            g->addWidget(gore.at(i), 1, i);
            g->addWidget(dole.at(i), 2, i);
        }
    }
    // The panel's width is its open flag: OPCIJA27Click and the focus handler test width() > 0,
    // not visibility, so width and hide() must always change together.
    Panel29->setFixedWidth(0);
    Panel29->hide();
    v->addWidget(Panel29);
    // The panel hides when the focus leaves it for another control of this
    // screen (a message box over the screen leaves it shown).
    // The panel is the connection's context: the connection goes with it,
    // also while the screen is being destroyed.
    Panel29->setFocusPolicy(Qt::ClickFocus);
    QWidget* panel = Panel29;
    // The handler hides the panel only when it is open, the old focus widget was the panel or
    // inside it, and the new focus widget lies in the same window but outside the panel. For
    // example, tapping a grid of this screen after a panel button closes the panel, while focus
    // going to a message box (another window) or to no widget leaves it open.
    connect(qApp, &QApplication::focusChanged, Panel29, [panel](QWidget* staro, QWidget* novo) {
        const auto unutra = [panel](QWidget* w) { return w && (w == panel || panel->isAncestorOf(w)); };
        if (panel->width() > 0 && unutra(staro) && novo && novo->window() == panel->window() && !unutra(novo)) {
            panel->setFixedWidth(0);
            panel->hide();
        }
    });

    // Periodic report panel (height 0 while hidden).
    Panel31 = new QWidget(strana);
    Panel31->setObjectName(QStringLiteral("Panel31"));
    {
        auto* h = new QHBoxLayout(Panel31);
        h->addWidget(natpis(Panel31, "Label_per", QStringLiteral("Periodični izveštaj")));
        h->addWidget(natpis(Panel31, "Label_odr", QStringLiteral("Odredite period")));
        for (auto [polje, ime] : {std::pair{&DateEdit3, "DateEdit3"}, std::pair{&DateEdit4, "DateEdit4"}}) {
            *polje = new QDateEdit(Panel31);
            (*polje)->setObjectName(QString::fromLatin1(ime));
            (*polje)->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            Dodir::kalendar((*polje));
            h->addWidget(*polje);
        }
        OPCIJA39 = Dodir::dugme(Panel31, QStringLiteral("OPCIJA39"), QStringLiteral("Štampaj periodični"), 140, 40);
        h->addWidget(OPCIJA39);
        h->addStretch();
    }
    // Like Panel29's width, Panel31's height is its open flag: OPCIJA23Click switches it between 0
    // and 88.
    Panel31->setFixedHeight(0);
    v->addWidget(Panel31);

    // Takings per waiter, the waiter's bills, the bill's items.
    auto* mreze = new QHBoxLayout;
    DBGrid3 = grid(strana, "DBGrid3");
    DBGrid4 = grid(strana, "DBGrid4");
    DBGrid5 = grid(strana, "DBGrid5");
    // DBGrid3 and DBGrid4 share their row in a 2:3 width ratio; that row takes 3 parts of the
    // page's height and DBGrid5 below it takes 2.
    mreze->addWidget(DBGrid3, 2);
    mreze->addWidget(DBGrid4, 3);
    v->addLayout(mreze, 3);
    v->addWidget(DBGrid5, 2);
    auto* zbir = new QHBoxLayout;
    TOTALNO = natpis(strana, "TOTALNO", QStringLiteral("Total :"));
    GOT = natpis(strana, "GOT", QStringLiteral("Gotovina :"));
    KART = natpis(strana, "KART", QStringLiteral("Kartica :"));
    CEKK = natpis(strana, "CEKK", QStringLiteral("Ček :"));
    for (QLabel* l : {TOTALNO, GOT, KART, CEKK})
        zbir->addWidget(l);
    OPCIJA34 = Dodir::dugme(strana, QStringLiteral("OPCIJA34"), QStringLiteral("Restore"), 100, 40);
    // The restore button starts hidden.
    OPCIJA34->hide();
    zbir->addWidget(OPCIJA34);
    // A restore runs beside the screen's thread: the bar shows its stage
    // and how far it is.
    auto* ProgressVracanje = new QProgressBar(strana);
    ProgressVracanje->setObjectName(QStringLiteral("ProgressVracanje"));
    // A 0..0 range makes the bar a busy indicator with no percentage until a real range is set.
    ProgressVracanje->setRange(0, 0);
    ProgressVracanje->setFixedSize(300, 24);
    ProgressVracanje->hide();
    zbir->addWidget(ProgressVracanje);
    v->addLayout(zbir);
    Label8 = natpis(strana, "Label8");
    Poruka = natpis(strana, "Poruka");
    v->addWidget(Label8);
    v->addWidget(Poruka);

    // Each grid shows a SkupFilter over a SkupModel, and both are children of the screen. Grid
    // indexes are filter indexes and must go through mapToSource before source rows are read (see
    // DBGrid3Promena).
    m_konobari = new SkupModel(this);
    m_konobariF = new SkupFilter(this);
    m_konobariF->setSourceModel(m_konobari);
    m_racuni = new SkupModel(this);
    m_racuniF = new SkupFilter(this);
    m_racuniF->setSourceModel(m_racuni);
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    Mreza::podesi(DBGrid3, m_konobariF, false);
    Mreza::podesi(DBGrid4, m_racuniF, false);
    Mreza::podesi(DBGrid5, m_stavkeF, false);
    // Each pair maps a field of the source set to its column heading.
    Mreza::kolone(DBGrid3, m_konobari, {{QStringLiteral("konobar"), QStringLiteral("Konobar")},
                                        {QStringLiteral("UK"), QStringLiteral("Ukupno")},
                                        {QStringLiteral("BELO"), QStringLiteral("Gotovina")},
                                        {QStringLiteral("KART"), QStringLiteral("Kartica")},
                                        {QStringLiteral("CEKK"), QStringLiteral("Ček")}});
    Mreza::kolone(DBGrid4, m_racuni, {{QStringLiteral("BrojDokumenta"), QStringLiteral("Račun")},
                                      {QStringLiteral("STO"), QStringLiteral("Sto")},
                                      {QStringLiteral("VremeDokumenta"), QStringLiteral("Vreme")},
                                      {QStringLiteral("Ukupno"), QStringLiteral("Ukupno")},
                                      {QStringLiteral("Kes"), QStringLiteral("Gotovina")},
                                      {QStringLiteral("Kartica"), QStringLiteral("Kartica")},
                                      {QStringLiteral("Cek"), QStringLiteral("Ček")}});
    Mreza::kolone(DBGrid5, m_stavke, {{QStringLiteral("Naziv"), QStringLiteral("Artikal")},
                                      {QStringLiteral("Kolicina"), QStringLiteral("Količina")},
                                      {QStringLiteral("Cena"), QStringLiteral("Cena")},
                                      {QStringLiteral("UKP"), QStringLiteral("Iznos")},
                                      {QStringLiteral("Tura"), QStringLiteral("Tura")},
                                      {QStringLiteral("konobar"), QStringLiteral("Konobar")}});
    // This is the waiter → bills → items chain: a new row in DBGrid3 reloads the bills, which
    // selects the first bill and reloads its items.
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFKrajDana::DBGrid3Promena);
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFKrajDana::DBGrid4Promena);

    connect(OPCIJA39, &QPushButton::clicked, this, &TFKrajDana::OPCIJA39Click);
    connect(OPCIJA14, &QPushButton::clicked, this, &TFKrajDana::OPCIJA14Click);
    connect(OPCIJA15, &QPushButton::clicked, this, &TFKrajDana::OPCIJA15Click);
    connect(OPCIJA45, &QPushButton::clicked, this, &TFKrajDana::OPCIJA45Click);
    connect(OPCIJA34, &QPushButton::clicked, this, &TFKrajDana::OPCIJA34Click);
    // The nine HCP buttons that have no slot of their own each send one fixed HcpKomande line
    // through hcpKomanda; OPCIJA14, OPCIJA15 and OPCIJA45 were connected above.
    const QList<std::pair<QPushButton*, QString>> servis{
        {OPCIJA46, HcpKomande::PRODATI_ARTIKLI},     {OPCIJA47, HcpKomande::ARTIKLI},
        {OPCIJA48, HcpKomande::ZURNAL},              {OPCIJA49, HcpKomande::PORESKE_STOPE},
        {OPCIJA50, HcpKomande::PROVERI_FISKALNI_DAN}, {OPCIJA51, HcpKomande::FISKALNI_PODACI},
        {OPCIJA52, HcpKomande::STANJE_RACUNA},       {OPCIJA54, HcpKomande::STANJE_KASE},
        {OPCIJA55, HcpKomande::PROCITAJ_FISKALNI_DAN},
    };
    // The command line is copied into each lambda, so it outlives the temporary list.
    for (const auto& [b, linija] : servis)
        connect(b, &QPushButton::clicked, this, [this, l = linija] { hcpKomanda(l); });
}

// ---------------------------------------------------------------------------
// Waiter -> bills -> items.

void TFKrajDana::DBGrid3Promena()
{
    const QModelIndex i = DBGrid3->currentIndex();
    // With no current waiter, or before the day is loaded, both lower grids are emptied.
    if (!i.isValid() || !m_dan.ucitan) {
        m_racuni->postavi(Skup());
        m_stavke->postavi(Skup());
        return;
    }
    // The waiter id is read from m_dan.konobari at the source row, not from the grid's model, so
    // this relies on m_konobari holding the day's rows in the same order.
    const int red = m_konobariF->mapToSource(i).row();
    const int konobar = m_dan.konobari.vrednost(red, QStringLiteral("RacunNaplatio")).toInt();
    // When the read fails, the slot returns without selecting a bill or loading items.
    if (!Ekran::citaj(this, [&] { m_racuni->postavi(KrajDanaPosao::racuniKonobara(DM->veza(), m_dan.prozor, konobar)); }))
        return;
    // The first bill is selected when there is one. DBGrid4Promena is then called directly, so the
    // items follow even when the current row did not change and no signal fired; with no bills the
    // index is invalid and the items grid empties.
    if (m_racuniF->rowCount() > 0)
        DBGrid4->setCurrentIndex(m_racuniF->index(0, 0));
    DBGrid4Promena();
}

void TFKrajDana::DBGrid4Promena()
{
    const QModelIndex i = DBGrid4->currentIndex();
    if (!i.isValid()) {
        m_stavke->postavi(Skup());
        return;
    }
    const int red = m_racuniF->mapToSource(i).row();
    // Items are loaded by bill number alone; the result of the read is not checked.
    const int bd = m_racuni->skup().vrednost(red, QStringLiteral("BrojDokumenta")).toInt();
    Ekran::citaj(this, [&] { m_stavke->postavi(KrajDanaPosao::stavkeRacuna(DM->veza(), bd)); });
}

// ---------------------------------------------------------------------------
// Fiscal reports.

KrajDanaPosao::Uredjaj TFKrajDana::uredjaj()
{
    // Builds a fresh device description on every call from the open connection, the till number,
    // the till type and fiscal path from the settings, and a message callback tied to this screen,
    // so each report sees the current settings.
    KrajDanaPosao::Uredjaj u;
    u.db = DM->veza();
    u.brojKase = brojKase();
    u.tipKase = PODESAVANJA().TIPKASA;
    u.putanjaFK = PODESAVANJA().PUTANJA_FK;
    u.javljanje = Poruke::javljanje(this);
    return u;
}

namespace {
// The bill-storno page back in the state it opens in (after the HCP reports).
void resetStorna(TFKrajDana* f)
{
    // Besides emptying Label8, stopping Timer1 keeps its pending tick from running. findChild
    // searches the whole screen; when no storno page exists, only these two steps happen.
    f->Label8->clear();
    f->Timer1->stop();
    if (auto* s = f->findChild<StranaStorna*>())
        s->pocetnoStanje();
}
} // namespace

void TFKrajDana::OPCIJA21Click()
{
    // Without the fiscal right the button does nothing and shows no message.
    if (!m_prava.fiskalno)
        return;
    // The status report reloads the day afterwards whatever its outcome; the storno page is reset
    // only when the outcome asks for it.
    const KrajDanaPosao::Ishod i = KrajDanaPosao::presekStanja(uredjaj());
    if (i.resetStorna)
        resetStorna(this);
    OPCIJA29Click();
}

void TFKrajDana::OPCIJA22Click()
{
    if (!m_prava.fiskalno)
        return;
    // The daily report runs only after the user confirms the question.
    if (!Poruke::pitaj(KrajDanaPosao::PITANJE_DNEVNI, this))
        return;
    const KrajDanaPosao::Ishod i = KrajDanaPosao::dnevniIzvestaj(uredjaj());
    // A sequence that stopped has said what did not run: no backup, no reload.
    if (!i.ok)
        return;
    if (i.resetStorna)
        resetStorna(this);
    // The order after a successful close is: storno reset when asked, automatic backup, then the
    // day reloaded.
    automatskiBekap();
    OPCIJA29Click();
}

void TFKrajDana::OPCIJA23Click()
{
    // On opening, focus goes to the start date's day section so the period can be typed at once.
    if (Panel31->height() == 0) {
        Panel31->setFixedHeight(88);
        DateEdit3->setFocus();
        DateEdit3->setSelectedSection(QDateTimeEdit::DaySection);
    } else {
        Panel31->setFixedHeight(0);
    }
}

void TFKrajDana::OPCIJA39Click()
{
    if (!m_prava.fiskalno)
        return;
    // The two dates go as shown, and the outcome is not used here.
    KrajDanaPosao::periodicniIzvestaj(uredjaj(), DateEdit3->date(), DateEdit4->date());
}

void TFKrajDana::OPCIJA27Click()
{
    if (!m_prava.fiskalno)
        return;
    const QString t = PODESAVANJA().TIPKASA;
    // Till types starting with '2' toggle the HCP service panel; every other type finishes the
    // bill instead. Opening first switches to the day page (OPCIJA28Click), sets width 722 and
    // takes focus, so the focus handler can later see focus leave. For non-administrators
    // Panel33's height becomes 396 while the panel is open and 590 when the button closes it.
    if (t.startsWith(QLatin1Char('2'))) {
        if (Panel29->width() == 0) {
            OPCIJA28Click();
            Panel29->setFixedWidth(722);
            Panel29->show();
            Panel29->setFocus();
            if (!m_sesija.administrator())
                Panel33->setFixedHeight(396);
        } else {
            Panel29->setFixedWidth(0);
            Panel29->hide();
            if (!m_sesija.administrator())
                Panel33->setFixedHeight(590);
        }
        return;
    }
    KrajDanaPosao::zavrsiRacun(uredjaj());
}

void TFKrajDana::OPCIJA14Click()
{
    // The gateway start uses the HCP_START_POM setting.
    if (m_prava.fiskalno)
        KrajDanaPosao::hcpGatewayStart(PODESAVANJA().HCP_START_POM, Poruke::javljanje(this));
}

void TFKrajDana::OPCIJA15Click()
{
    if (m_prava.fiskalno)
        KrajDanaPosao::hcpGatewayStop(Poruke::javljanje(this));
}

void TFKrajDana::OPCIJA45Click()
{
    if (m_prava.fiskalno)
        KrajDanaPosao::hcpStorniraj(uredjaj());
}

void TFKrajDana::hcpKomanda(const QString& linija)
{
    // `linija` is the HcpKomande constant bound to the button at connection time.
    if (m_prava.fiskalno)
        KrajDanaPosao::hcpServis(uredjaj(), linija);
}
