// The end-of-day screen: window building, opening and closing, rights,
// navigation and timers.

#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/ljudi/kod_fkrajdana_osoblje.h"
#include "kod/ekrani/ljudi/kod_fkrajdana_kupci.h"
#include "kod/ekrani/veze/kod_fkrajdana_api.h"
#include "kod/ekrani/veze/kod_fkrajdana_email.h"
#include "kod/ekrani/zajednicko/dodir.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/roba/kod_fkrajdana_prijem.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/dokumenti/kod_fkrajdana_storno.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/ekrani/roba/kod_fkrajdana_cene.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The single end-of-day dialog: otvori creates it on first use and the destructor clears it.
TFKrajDana* FKrajDana = nullptr;

namespace {

const QColor UZANI = Boje::izBgr(11454408);   // $AEC7C8: the narrow panels

// StrongFocus lets a button take keyboard focus by Tab as well as by click. The default size is 86
// × 52.
QPushButton* dugme(QWidget* r, const char* ime, const QString& natpis, int sirina = 86, int visina = 52)
{
    auto* b = Dodir::dugme(r, QString::fromLatin1(ime), natpis, sirina, visina);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A 13-pixel-wide filled strip for the bottom bar. Panel19, one of these strips, is also handed to
// Dodir::prevlacenje.
QWidget* uzani(QWidget* r, const char* ime)
{
    auto* w = new QWidget(r);
    w->setObjectName(QString::fromLatin1(ime));
    w->setFixedWidth(13);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, UZANI);
    w->setPalette(p);
    return w;
}

// The range is 2010-01-01 to 2100-12-31. FormShow later lowers DateEdit1's maximum to the current
// business day.
QDateEdit* datum(QWidget* r, const char* ime)
{
    auto* d = new QDateEdit(r);
    d->setObjectName(QString::fromLatin1(ime));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Dodir::kalendar(d);   // chosen by touch on the calendar
    d->setMinimumDate(QDate(2010, 1, 1));
    d->setMaximumDate(QDate(2100, 12, 31));
    d->setMinimumHeight(44);
    return d;
}

} // namespace

namespace {
// Keeps a panel laid over its parent: full width, on top.
class PreklopPanela : public QObject {
public:
    // Its parent is the watched page area, so the filter is deleted along with it.
    PreklopPanela(QWidget* panel, QObject* roditelj) : QObject(roditelj), m_panel(panel) {}
    // On every resize or show of the page area, the panel is stretched to the area's width at its
    // own fixed height and raised above the pages. Setting Panel33's height to 0 or 590 therefore
    // hides or shows it without moving the layout. Returning false lets the page area still
    // receive the event.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            m_panel->setGeometry(0, 0, static_cast<QWidget*>(o)->width(), m_panel->height());
            m_panel->raise();
        }
        return false;
    }
private:
    QWidget* m_panel;
};
} // namespace

TFKrajDana::TFKrajDana(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FKrajDana"));
    FormCreate();
}

// The global is cleared only when it points at this dialog, so the next otvori builds a new one.
TFKrajDana::~TFKrajDana()
{
    if (FKrajDana == this)
        FKrajDana = nullptr;
}

// Order matters here. The section builders create widgets the later lines rely on, such as
// DateEdit3 and DateEdit4 at the end and Panel29, Label151 and the grids used by FormShow and the
// handlers. They must therefore run before the connects and the closing lines.
void TFKrajDana::FormCreate()
{
    resize(1029, 718);
    setStyleSheet(QStringLiteral("TFKrajDana { background: white; }"));
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(4, 4, 4, 4);
    glavni->setSpacing(2);

    // Top panel: the company name, the day picker and the business day.
    auto* vrh = new QWidget(this);
    vrh->setObjectName(QStringLiteral("Panel_vrh"));
    // As high as the day picker (a key high) and a little room around it.
    vrh->setFixedHeight(48);
    vrh->setAutoFillBackground(true);
    {
        QPalette p = vrh->palette();
        p.setColor(QPalette::Window, Boje::izBgr(3552822));
        p.setColor(QPalette::WindowText, Qt::white);
        vrh->setPalette(p);
    }
    auto* hv = new QHBoxLayout(vrh);
    hv->setContentsMargins(9, 2, 9, 2);
    Label1 = new QLabel(vrh);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label48 = new QLabel(QStringLiteral("Datum :"), vrh);
    Label48->setObjectName(QStringLiteral("Label48"));
    DateEdit1 = datum(vrh, "DateEdit1");
    DateEdit8 = datum(vrh, "DateEdit8");
    // DateEdit8 is never placed in a layout; it mirrors DateEdit1 and is the date read when
    // RADNO_VREME starts with '2'.
    DateEdit8->hide();
    Label3 = new QLabel(vrh);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // OPCIJA29 is hidden and has no layout slot; its handler is reached through OPCIJA28Click and
    // DateEdit1Change.
    OPCIJA29 = dugme(vrh, "OPCIJA29", QString(), 44, 44);
    OPCIJA29->setToolTip(QStringLiteral("Prikaži podatke za dan"));
    OPCIJA29->hide();
    hv->addWidget(Label1, 1);
    hv->addWidget(Label48);
    hv->addWidget(DateEdit1);
    hv->addWidget(Label3, 1);
    glavni->addWidget(vrh);

    auto* sredina = new QHBoxLayout;
    glavni->addLayout(sredina, 1);

    // Pages, with the welcome panel over them.
    auto* stranice = new QWidget(this);
    auto* sv = new QVBoxLayout(stranice);
    sv->setContentsMargins(0, 0, 0, 0);
    Panel33 = new QWidget(stranice);
    Panel33->setObjectName(QStringLiteral("Panel33"));
    izgradiDobrodoslicu();
    // The panel starts collapsed; pripremi gives it a height of 590 for an administrator.
    Panel33->setFixedHeight(0);
    Notebook1 = new QStackedWidget(stranice);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    // This order fixes the page indices used by izaberiStranu and the builders: 0 Konobari, 1
    // StornoRacuna, 2 Lager, 3 Brisanja, 4 Promet_Datum_Vreme, 5 Prijem_Robe, 6 email_artikli, 7
    // Konobari_UNOS, 8 Kartica_Kupaca, 9 Services. Reordering it sends buttons to the wrong pages.
    const char* imena[] = {"Konobari", "StornoRacuna", "Lager", "Brisanja", "Promet_Datum_Vreme",
                           "Prijem_Robe", "email_artikli", "Konobari_UNOS", "Kartica_Kupaca", "Services"};
    for (const char* ime : imena) {
        auto* s = new QWidget(Notebook1);
        s->setObjectName(QString::fromLatin1(ime));
        Notebook1->addWidget(s);
    }
    sv->addWidget(Notebook1, 1);
    // The welcome panel lies over the pages (it never adds to the window's
    // height): as wide as the page area, as high as its fixed height says.
    Panel33->setAutoFillBackground(true);
    stranice->installEventFilter(new PreklopPanela(Panel33, stranice));
    sredina->addWidget(stranice, 1);

    // Page buttons.
    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto* bv = new QVBoxLayout(Panel7);
    bv->setContentsMargins(2, 2, 2, 2);
    OPCIJA28 = dugme(Panel7, "OPCIJA28", QStringLiteral("Dnevni promet"), 150, 46);
    OPCIJA31 = dugme(Panel7, "OPCIJA31", QStringLiteral("Pregledi prometa"), 150, 46);
    OPCIJA43 = dugme(Panel7, "OPCIJA43", QStringLiteral("Artikli proizvodi usluge"), 150, 46);
    OPCIJA53 = dugme(Panel7, "OPCIJA53", QStringLiteral("Izdati računi"), 150, 46);
    OPCIJA18 = dugme(Panel7, "OPCIJA18", QStringLiteral("Storno računa"), 150, 46);
    OPCIJA35 = dugme(Panel7, "OPCIJA35", QStringLiteral("Pregled storno oper."), 150, 46);
    GradBtn23 = dugme(Panel7, "GradBtn23", QStringLiteral("Kupci / Dobavljači"), 150, 46);
    OPCIJA40 = dugme(Panel7, "OPCIJA40", QStringLiteral("Prijem robe"), 150, 46);
    GradBtn22 = dugme(Panel7, "GradBtn22", QStringLiteral("Zaposleni"), 150, 46);
    OPCIJA19 = dugme(Panel7, "OPCIJA19", QStringLiteral("Backup i servisi"), 150, 46);
    OPCIJA37 = dugme(Panel7, "OPCIJA37", QStringLiteral("Upload"), 150, 46);
    OPCIJA37->setToolTip(QStringLiteral("Slanje podataka agenciji"));
    OPCIJA37->hide();
    for (QPushButton* b : {OPCIJA28, OPCIJA31, OPCIJA43, OPCIJA53, OPCIJA18, OPCIJA35, GradBtn23, OPCIJA40,
                           GradBtn22, OPCIJA19, OPCIJA37})
        bv->addWidget(b);
    bv->addStretch();
    sredina->addWidget(Panel7);

    // Bottom bar.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* dv = new QHBoxLayout(Panel1);
    dv->setContentsMargins(2, 2, 2, 2);
    dv->setSpacing(2);
    OPCIJA21 = dugme(Panel1, "OPCIJA21", QStringLiteral("Presek stanja"));
    OPCIJA25 = dugme(Panel1, "OPCIJA25", QStringLiteral("Prodato na dan"));
    OPCIJA22 = dugme(Panel1, "OPCIJA22", QStringLiteral("Dnevni izveštaj"));
    OPCIJA23 = dugme(Panel1, "OPCIJA23", QStringLiteral("Periodični izveštaj"));
    Panel2 = uzani(Panel1, "Panel2");
    OPCIJA24 = dugme(Panel1, "OPCIJA24", QStringLiteral("Promet operatera"));
    GradBtn27 = dugme(Panel1, "GradBtn27", QStringLiteral("Vozači"));
    OPCIJA27 = dugme(Panel1, "OPCIJA27", QStringLiteral("Zatvori račun"));
    OPCIJA38 = dugme(Panel1, "OPCIJA38", QStringLiteral("DPU"));
    OPCIJA20 = dugme(Panel1, "OPCIJA20", QStringLiteral("Izadji iz programa"));
    OPCIJA26 = dugme(Panel1, "OPCIJA26", QStringLiteral("Nazad u program"));
    Panel19 = uzani(Panel1, "Panel19");
    // Each caption whole on its button: the bar fits a 1280-wide screen.
    for (QPushButton* b : {OPCIJA21, OPCIJA25, OPCIJA22, OPCIJA23, OPCIJA24, GradBtn27, OPCIJA27, OPCIJA38, OPCIJA20,
                           OPCIJA26})
        b->setFixedWidth(std::max(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 18));
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA21, OPCIJA25, OPCIJA22, OPCIJA23, Panel2, OPCIJA24,
                                                      GradBtn27, OPCIJA27, OPCIJA38, OPCIJA20, OPCIJA26})
        dv->addWidget(w);
    // The stretch pushes Panel19 to the right end of the bar.
    dv->addStretch();
    dv->addWidget(Panel19);
    glavni->addWidget(Panel1);
    Dodir::prevlacenje(Panel19, this);

    // Footer: the maker's web page.
    Panel95 = new QWidget(this);
    Panel95->setObjectName(QStringLiteral("Panel95"));
    auto* fv = new QHBoxLayout(Panel95);
    fv->setContentsMargins(4, 0, 4, 0);
    Label55 = vezaSajta(Panel95, "Label55");
    fv->addStretch();
    fv->addWidget(Label55);
    glavni->addWidget(Panel95);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 is only created and connected here. When it fires it hides Label8 and clears the
    // messages. Timer2's 60 ms ticks drive the scrolling label.
    Timer1->setInterval(7000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(60);

    // Pages 0, 5 and 9 are handed to their builders directly; the other builders receive only the
    // dialog.
    izgradiDan(Notebook1->widget(0));
    izgradiServise(Notebook1->widget(9));
    izgradiStorno(this);
    izgradiPreglede(this);
    izgradiCene(this);
    izgradiPrijemRobe(this, Notebook1->widget(5));
    izgradiOsoblje(this);
    izgradiKupce(this);
    izgradiApi(this);
    izgradiEmail(this);

    connect(Timer1, &QTimer::timeout, this, &TFKrajDana::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFKrajDana::Timer2Timer);
    connect(OPCIJA28, &QPushButton::clicked, this, &TFKrajDana::OPCIJA28Click);
    connect(OPCIJA29, &QPushButton::clicked, this, &TFKrajDana::OPCIJA29Click);
    connect(DateEdit1, &QDateEdit::userDateChanged, this, &TFKrajDana::DateEdit1Change);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFKrajDana::OPCIJA26Click);
    connect(OPCIJA20, &QPushButton::clicked, this, &TFKrajDana::OPCIJA20Click);
    connect(GradBtn22, &QPushButton::clicked, this, &TFKrajDana::GradBtn22Click);
    connect(GradBtn23, &QPushButton::clicked, this, &TFKrajDana::GradBtn23Click);
    // These buttons only switch the page and hide the date picker; only OPCIJA28 shows the picker.
    connect(OPCIJA31, &QPushButton::clicked, this, [this] { izaberiStranu(4, false); });
    connect(OPCIJA43, &QPushButton::clicked, this, [this] { izaberiStranu(2, false); });
    connect(OPCIJA40, &QPushButton::clicked, this, [this] { izaberiStranu(5, false); });
    connect(OPCIJA18, &QPushButton::clicked, this, [this] { izaberiStranu(1, false); });
    connect(OPCIJA35, &QPushButton::clicked, this, [this] { izaberiStranu(3, false); });
    connect(OPCIJA19, &QPushButton::clicked, this, &TFKrajDana::OPCIJA19Click);
    connect(OPCIJA21, &QPushButton::clicked, this, &TFKrajDana::OPCIJA21Click);
    connect(OPCIJA22, &QPushButton::clicked, this, &TFKrajDana::OPCIJA22Click);
    connect(OPCIJA23, &QPushButton::clicked, this, &TFKrajDana::OPCIJA23Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFKrajDana::OPCIJA27Click);

    // Company name and the device-dependent button.
    Label1->setText(PODESAVANJA().FIRMA_NAZIV_POM);
    // When natpisOpcije27 returns no caption for this till type, the button stays hidden.
    const auto natpis = KrajDanaPosao::natpisOpcije27(PODESAVANJA().TIPKASA);
    OPCIJA27->setVisible(natpis.has_value());
    OPCIJA27->setText(natpis.value_or(QString()));
    // DateEdit3 and DateEdit4 are set to today only here, once, at creation.
    DateEdit3->setDate(Sat::danas());
    DateEdit4->setDate(Sat::danas());
}

// ---------------------------------------------------------------------------

void TFKrajDana::otvori(TFRacun* prodaja)
{
    // The tray message appears only when the sale screen has a tray icon.
    if (prodaja->TrayIcon1)
        prodaja->TrayIcon1->showMessage(QStringLiteral("Quelmari"),
            QStringLiteral("Otvorili ste program za preglede prometa, izvestaje i administraciju korisnika"));
    // The sale screen's Timer2 is stopped while this dialog runs; OPCIJA26Click rearms it through
    // naoruzajTajmer.
    prodaja->Timer2->stop();
    if (prodaja->Panel17->Label112)
        prodaja->Panel17->Label112->clear();
    if (DM)
        DM->osvezi();
    // Built once with the sale screen as parent and then reused. pripremi runs before every exec,
    // so the session and the day are always current.
    if (!FKrajDana)
        FKrajDana = new TFKrajDana(prodaja);
    FKrajDana->pripremi(prodaja->sesija());
    FKrajDana->exec();
}

void TFKrajDana::pripremi(const Sesija& sesija)
{
    m_sesija = sesija;
    // The day being closed: after midnight, the night still running.
    DateEdit1->setMaximumDate(QDate(2100, 12, 31));
    DateEdit1->setDate(PoslovniDan::tekuciDan(Sat::sada(), PODESAVANJA().RADNO_VREME));
    // An administrator sees the welcome panel over the pages. Anyone else goes straight to the day
    // page, which also loads the day.
    if (sesija.administrator()) {
        Panel33->setFixedHeight(590);
    } else {
        Panel33->setFixedHeight(0);
        OPCIJA28Click();
    }
}

// FormShow runs after the base class on every showing.
void TFKrajDana::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

void TFKrajDana::FormShow()
{
    const Podesavanja& p = PODESAVANJA();
    // This is lowered after pripremi has set the date, so the picker cannot move past the current
    // business day.
    DateEdit1->setMaximumDate(PoslovniDan::tekuciDan(Sat::sada(), p.RADNO_VREME));
    DateEdit8->setDate(DateEdit1->date());
    // When no IzvestajiDana child exists, findChild returns null and the call is skipped.
    if (auto* izvestaji = findChild<IzvestajiDana*>())
        izvestaji->obicanIzvestaj();
    Panel29->setFixedWidth(0);
    Panel29->hide();
    Panel31->setFixedHeight(0);
    if (const auto o = PoslovniDan::opis(p.RADNO_VREME))
        Label3->setText(*o);
    OPCIJA53->setVisible(KrajDanaPosao::vidljivoIzdati(p));
    GradBtn27->setVisible(KrajDanaPosao::vidljiviVozaci(p));
    // The rights come from the session given to the last pripremi. They are kept in m_prava
    // because GradBtn22Click and GradBtn23Click test them again: those two buttons are never
    // disabled here.
    m_prava = KrajDanaPosao::prava(m_sesija, p);
    OPCIJA28->setEnabled(m_prava.OPCIJA28);
    OPCIJA31->setEnabled(m_prava.OPCIJA31);
    OPCIJA18->setEnabled(m_prava.OPCIJA18);
    OPCIJA35->setEnabled(m_prava.OPCIJA35);
    OPCIJA19->setEnabled(m_prava.OPCIJA19);
    OPCIJA53->setEnabled(m_prava.OPCIJA53);
    OPCIJA37->setEnabled(m_prava.OPCIJA37);
    OPCIJA40->setEnabled(m_prava.OPCIJA40);
    OPCIJA43->setEnabled(m_prava.OPCIJA43);
    // All the fiscal buttons depend on one right.
    for (QPushButton* b : {OPCIJA21, OPCIJA22, OPCIJA23, OPCIJA27, OPCIJA39})
        b->setEnabled(m_prava.fiskalno);
    OPCIJA34->setVisible(m_prava.restore);
    KrajDanaPosao::obrisiGenerisane(true);
    ucitajSlikeDobrodoslice();
    // Both exits, OPCIJA26Click and OPCIJA20Click, stop Timer2 again.
    Timer2->start();
}

// Used for both the footer and the welcome panel; a touch calls TFSplash::Label1Click.
QLabel* TFKrajDana::vezaSajta(QWidget* roditelj, const char* ime)
{
    auto* l = new QLabel(TFSplash::ADRESA, roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    l->setStyleSheet(QStringLiteral("color: #1a5fb4; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    Dodir::klik(l, &TFSplash::Label1Click);
    return l;
}

// The welcome panel: the maker's logo and web page, and the partners'
// pictures (files of the images folder, read again at every showing).
void TFKrajDana::izgradiDobrodoslicu()
{
    auto* pv = new QVBoxLayout(Panel33);
    pv->setContentsMargins(20, 20, 20, 20);
    pv->setSpacing(12);
    Logo = new QLabel(Panel33);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setAlignment(Qt::AlignCenter);
    Label149 = vezaSajta(Panel33, "Label149");
    Label149->setAlignment(Qt::AlignCenter);
    auto* partneri = new QLabel(QStringLiteral("Partneri"), Panel33);
    partneri->setObjectName(QStringLiteral("Label_partneri"));
    partneri->setAlignment(Qt::AlignCenter);
    QFont f = partneri->font();
    f.setPointSize(16);
    f.setBold(true);
    partneri->setFont(f);
    auto* slike = new QHBoxLayout;
    slike->setSpacing(16);
    slike->addStretch();
    // Each pair holds the address of a member pointer, so the loop assigns Image13, Image17,
    // Image20 and Image21 themselves.
    for (auto [polje, ime] : {std::pair{&Image13, "Image13"}, std::pair{&Image17, "Image17"},
                              std::pair{&Image20, "Image20"}, std::pair{&Image21, "Image21"}}) {
        *polje = new QLabel(Panel33);
        (*polje)->setObjectName(QString::fromLatin1(ime));
        (*polje)->setFixedSize(200, 120);
        (*polje)->setAlignment(Qt::AlignCenter);
        slike->addWidget(*polje);
    }
    slike->addStretch();
    pv->addStretch();
    pv->addWidget(Logo);
    pv->addWidget(Label149);
    pv->addSpacing(24);
    pv->addWidget(partneri);
    pv->addLayout(slike);
    pv->addStretch();
}

// Runs on every showing, so pictures added to the folder appear without a restart. Without a
// readable logo, the label shows the program's name as text.
void TFKrajDana::ucitajSlikeDobrodoslice()
{
    const QPixmap logo(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logo.png")));
    if (logo.isNull())
        Logo->setText(QStringLiteral("Quelmari"));
    else
        Logo->setPixmap(logo.scaled(360, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // A missing or unreadable picture leaves its place empty.
    QLabel* const mesta[] = {Image13, Image17, Image20, Image21};
    // partner1.png to partner4.png fill the four places in order, each scaled into its 200 × 120
    // label with its aspect ratio kept.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = mesta[i];
        const QPixmap p(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\partner%1.png").arg(i + 1)),
                        "PNG");
        if (p.isNull())
            l->clear();
        else
            l->setPixmap(p.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TFKrajDana::sakrijDobrodoslicu()
{
    Panel33->setFixedHeight(0);
}

// Every page change collapses the welcome panel; the date picker is shown only when the caller
// asks for it.
void TFKrajDana::izaberiStranu(int strana, bool datum)
{
    sakrijDobrodoslicu();
    Label48->setVisible(datum);
    DateEdit1->setVisible(datum);
    Notebook1->setCurrentIndex(strana);
}

// Opens the day page with its date picker and loads the day shown in DateEdit1.
void TFKrajDana::OPCIJA28Click()
{
    Panel29->setFixedWidth(0);
    Panel29->hide();
    izaberiStranu(0, true);
    OPCIJA29Click();
}

// Connected to userDateChanged, which Qt emits only for edits made by the user. The setDate calls
// in pripremi and FormShow therefore do not trigger a load.
void TFKrajDana::DateEdit1Change()
{
    DateEdit8->setDate(DateEdit1->date());
    OPCIJA29Click();
}

// Spaces around the till number are ignored; text that is not a number gives 0, as QString::toInt
// does.
int TFKrajDana::brojKase() const
{
    return PODESAVANJA().BROJKASA.trimmed().toInt();
}

void TFKrajDana::OPCIJA29Click()
{
    if (DM)
        DM->osvezi();
    Panel29->setFixedWidth(0);
    Panel29->hide();
    // When RADNO_VREME starts with '2', the day comes from DateEdit8, which DateEdit1Change and
    // FormShow keep equal to DateEdit1.
    const QDate dan = PODESAVANJA().RADNO_VREME.startsWith(QLatin1Char('2')) ? DateEdit8->date() : DateEdit1->date();
    // When the read fails, or m_dan is not loaded, the function returns early and the grids and
    // totals keep the previous day.
    if (!Ekran::citaj(this, [&] { m_dan = KrajDanaPosao::ucitajDan(DM->veza(), dan, PODESAVANJA().RADNO_VREME); }))
        return;
    if (!m_dan.ucitan)
        return;
    m_konobari->postavi(m_dan.konobari);
    // The day of every till, as the grid above lists it.
    const Skup& u = m_dan.ukupno;
    // Each total is the named column of row 0 of m_dan.ukupno, formatted by SkupModel::tekst.
    auto iznos = [&u](const char* kolona) { return SkupModel::tekst(u.vrednost(0, QString::fromLatin1(kolona))); };
    TOTALNO->setText(QStringLiteral("Total : ") + iznos("TOTALNO"));
    GOT->setText(QStringLiteral("Gotovina : ") + iznos("GOT"));
    KART->setText(QStringLiteral("Kartica : ") + iznos("KART"));
    CEKK->setText(QStringLiteral("Ček : ") + iznos("CEKK"));
    // Selects the first waiter so that DBGrid3Promena shows that waiter. With no rows it still
    // runs, with nothing selected.
    if (m_konobariF->rowCount() > 0)
        DBGrid3->setCurrentIndex(m_konobariF->index(0, 0));
    DBGrid3Promena();
}

// Returning to sales rearms the sale screen's timer before this dialog closes.
void TFKrajDana::OPCIJA26Click()
{
    if (FRacun)
        FRacun->naoruzajTajmer();
    Timer2->stop();
    accept();
    KrajDanaPosao::obrisiGenerisane(false);
}

// Cleans up, closes the dialog and asks the application to quit; the event loop ends once control
// returns to it.
void TFKrajDana::OPCIJA20Click()
{
    KrajDanaPosao::obrisiGenerisane(true);
    Timer2->stop();
    accept();
    QCoreApplication::quit();
}

// Checks the right itself because FormShow never disables this button.
void TFKrajDana::GradBtn22Click()
{
    if (!m_prava.zaposleniIKupci)
        return;
    izaberiStranu(7, false);
}

void TFKrajDana::GradBtn23Click()
{
    if (!m_prava.zaposleniIKupci)
        return;
    izaberiStranu(8, false);
}

void TFKrajDana::Timer1Timer()
{
    Label8->hide();
    for (QLabel* l : {Poruka, Label185})
        l->clear();
}

// Each tick moves Label151 3 pixels left, which is 50 pixels a second at 60 ms. Once the label is
// wholly past the left edge it restarts at Panel98's right edge. Example: a label 200 wide wraps
// once x reaches −200 or less.
void TFKrajDana::Timer2Timer()
{
    if (Label151->x() > -Label151->width())
        Label151->move(Label151->x() - 3, Label151->y());
    else
        Label151->move(Panel98->width(), Label151->y());
}
