/*
 * The service screen puts a password panel in front of a stacked area with two pages: toggle
 * buttons, and tabbed settings (printers, station, company, settings, services, design). A bottom
 * bar switches pages, saves or leaves. One instance is kept in FServis; otvori runs FormShow to
 * lock the screen again before each modal showing. At construction the settings go from the ini
 * file into the m_obrazac record and then into the controls. "Zapamti" stores the company data and
 * the till in the database first, then writes the controls back through the record to the file.
 * Double clicks caught by eventFilter uncover hidden controls.
 */
#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/servis/kod_fservis_dizajn.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/servis/servis_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

TFServis* FServis = nullptr;

namespace {

// Every database call on this screen goes through DM, so DM must exist before any of them runs.
QSqlDatabase veza()
{
    return DM->veza();
}

} // namespace

// ---------------------------------------------------------------------------

GrupaOpcija::GrupaOpcija(const QString& ime, const QString& naslov, const QStringList& opcije,
                         QWidget* roditelj, int kolona)
    : QGroupBox(naslov, roditelj)
    , m_grupa(new QButtonGroup(this))
{
    // Each button is named "<ime>_<index>" and gets its list index as its id. izabrana therefore
    // returns a 0-based index, or -1 from checkedId when no button is checked.
    setObjectName(ime);
    m_grupa->setExclusive(true);
    auto* l = new QGridLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(2);
    // A kolona of zero or less puts every option on one row. With five options and kolona 2, the
    // rows are 0 to 2 and the fifth option sits alone at row 2, column 0.
    const int kolone = kolona > 0 ? kolona : int(opcije.size());
    for (int i = 0; i < opcije.size(); ++i) {
        auto* r = new QRadioButton(opcije.at(i), this);
        r->setObjectName(QStringLiteral("%1_%2").arg(ime).arg(i));
        m_grupa->addButton(r, i);
        l->addWidget(r, i / kolone, i % kolone);
    }
}

int GrupaOpcija::izabrana() const
{
    return m_grupa->checkedId();
}

// A valid index checks that button. A negative index, or one with no button, unchecks all of them.
void GrupaOpcija::izaberi(int i)
{
    if (i >= 0 && m_grupa->button(i)) {
        m_grupa->button(i)->setChecked(true);
        return;
    }
    // No item chosen: exclusivity would keep the checked one.
    m_grupa->setExclusive(false);
    for (QAbstractButton* b : m_grupa->buttons())
        b->setChecked(false);
    m_grupa->setExclusive(true);
}

// ---------------------------------------------------------------------------

TFServis::TFServis(QWidget* parent)
    : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FServis"));
    setWindowTitle(QStringLiteral("FServis"));
    // Each dimension is capped by the primary screen's available area. For example, an available
    // 1366x768 gives 1280x768.
    QSize velicina(1280, 1000);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        velicina = velicina.boundedTo(ekran->availableGeometry().size());
    resize(velicina);
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(8, 8, 8, 8);
    glavni->addWidget(napraviLozinku());

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    // Index 0 of Notebook1 is the buttons page and index 1 the settings. OPCIJA63Click,
    // OPCIJA61Click and OPCIJA20Click switch pages by these numbers.
    Notebook1->addWidget(napraviDugmice());
    auto* podesavanja = new QWidget(Notebook1);
    podesavanja->setObjectName(QStringLiteral("Podesavanja"));
    auto* pl = new QVBoxLayout(podesavanja);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* naslov = new QLabel(QStringLiteral("Podešavanja"), podesavanja);
    QFont f = naslov->font();
    f.setPointSize(14);
    f.setBold(true);
    naslov->setFont(f);
    pl->addWidget(naslov);
    PageControl1 = new QTabWidget(podesavanja);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 44px; }"));   // tabs a finger can hit, drawn lower when not chosen
    // Printeri must stay the first tab: OPCIJA20Click selects index 0 to show the INT password
    // fields. It finds the Firma tab by the object name "Firma" instead.
    PageControl1->addTab(napraviPrintere(), QStringLiteral("Printeri"));
    PageControl1->addTab(napraviStanicu(), QStringLiteral("Stanica"));
    PageControl1->addTab(napraviFirmu(), QStringLiteral("Firma"));
    {
        // The switches of the settings run longer and wider than the screen at
        // a finger's size: the page scrolls under a finger-wide bar.
        auto* skrol = new QScrollArea(PageControl1);
        skrol->setObjectName(QStringLiteral("SkrolPodesavanja"));
        skrol->setFrameShape(QFrame::NoFrame);
        skrol->setWidgetResizable(true);
        skrol->setWidget(napraviPodesavanja());
        PageControl1->addTab(skrol, QStringLiteral("Podešavanja"));
    }
    PageControl1->addTab(napraviServise(), QStringLiteral("Servisi / Database"));
    Design = new QWidget(PageControl1);
    Design->setObjectName(QStringLiteral("Design"));
    PageControl1->addTab(Design, QStringLiteral("Design"));
    // The look of the tables: shape, colours, font and size for every till.
    auto* dizajn = new QVBoxLayout(Design);
    dizajn->setContentsMargins(0, 0, 0, 0);
    Dizajn = new StranaDizajna(Design);
    dizajn->addWidget(Dizajn);
    pl->addWidget(PageControl1, 1);
    Notebook1->addWidget(podesavanja);
    glavni->addWidget(Notebook1, 1);

    PanelDole = new QWidget(this);
    PanelDole->setObjectName(QStringLiteral("PanelDole"));
    auto* dole = new QHBoxLayout(PanelDole);
    dole->setContentsMargins(0, 0, 0, 0);
    auto* servis = new QLabel(QStringLiteral("Servis"), PanelDole);
    servis->setFont(f);
    dole->addWidget(servis);
    Label5 = new QLabel(PanelDole);
    Label5->setObjectName(QStringLiteral("Label5"));
    dole->addWidget(Label5);
    dole->addStretch(1);
    // The two web labels: the maker's site, and the Design tab's square.
    Label78 = new QLabel(QStringLiteral("<a href=\"#\">www.quelmari.rs</a>"), PanelDole);
    Label78->setObjectName(QStringLiteral("Label78"));
    Dodir::klik(Label78, [] { TFSplash::Label1Click(); });
    Label77 = new QLabel(QStringLiteral("<a href=\"#\">Kocka</a>"), PanelDole);
    Label77->setObjectName(QStringLiteral("Label77"));
    Dodir::klik(Label77, [this] { Dizajn->Label55Click(); });
    dole->addWidget(Label77);
    dole->addWidget(Label78);
    dole->addSpacing(20);
    OPCIJA63 = Dodir::dugme(PanelDole, QStringLiteral("OPCIJA63"), QStringLiteral("Buttons setup"), 150, 50);
    OPCIJA61 = Dodir::dugme(PanelDole, QStringLiteral("OPCIJA61"), QStringLiteral("Podešavanja"), 150, 50);
    OPCIJA24 = Dodir::dugme(PanelDole, QStringLiteral("OPCIJA24"), QStringLiteral("T"), 60, 50);
    OPCIJA20 = Dodir::dugme(PanelDole, QStringLiteral("OPCIJA20"), QStringLiteral("Zapamti"), 150, 50);
    OPCIJA21 = Dodir::dugme(PanelDole, QStringLiteral("OPCIJA21"), QStringLiteral("Prekini"), 150, 50);
    for (QPushButton* b : {OPCIJA63, OPCIJA61, OPCIJA24, OPCIJA20, OPCIJA21})
        dole->addWidget(b);
    glavni->addWidget(PanelDole);

    connect(OPCIJA63, &QPushButton::clicked, this, &TFServis::OPCIJA63Click);
    connect(OPCIJA61, &QPushButton::clicked, this, &TFServis::OPCIJA61Click);
    connect(OPCIJA24, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(OPCIJA20, &QPushButton::clicked, this, &TFServis::OPCIJA20Click);
    connect(OPCIJA21, &QPushButton::clicked, this, &TFServis::OPCIJA21Click);

    // Creation: the record and the controls from the settings file (only
    // when it exists), then the controls from the record.
    ServisPosao::ucitajDatoteku(Putanje::iniFajl(), PODESAVANJA(), m_obrazac);
    izObrasca(true);
    labeleIzZapisa();
    // The keyboard codes can only be registered here, after every field they name has been built.
    prijaviTastaturu();
}

// Clearing the global lets instanca build a new screen after this one is deleted.
TFServis::~TFServis()
{
    if (FServis == this)
        FServis = nullptr;
}

TFServis* TFServis::instanca(QWidget* roditelj)
{
    if (!FServis)
        FServis = new TFServis(roditelj);
    return FServis;
}

// FormShow runs before every exec, so each opening starts locked behind the password.
void TFServis::otvori(QWidget* roditelj)
{
    TFServis* f = instanca(roditelj);
    f->FormShow();
    f->exec();
}

QWidget* TFServis::napraviLozinku()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* l = new QVBoxLayout(Panel2);
    l->addStretch(1);
    Image10 = new QLabel(Panel2);
    Image10->setObjectName(QStringLiteral("Image10"));
    // A double click on Image10 is caught by eventFilter and hides Panel33.
    Image10->installEventFilter(this);
    l->addWidget(Image10, 0, Qt::AlignHCenter);
    auto* tekst = new QLabel(QStringLiteral("Unesite lozinku za ulazak u servis"), Panel2);
    QFont f = tekst->font();
    f.setPointSize(16);
    tekst->setFont(f);
    l->addWidget(tekst, 0, Qt::AlignHCenter);
    auto* red = new QHBoxLayout;
    red->addStretch(1);
    Edit12 = new QLineEdit(Panel2);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setEchoMode(QLineEdit::Password);
    Edit12->setMinimumSize(260, 50);
    Edit12->setFont(f);
    red->addWidget(Edit12);
    OPCIJA26 = Dodir::dugme(Panel2, QStringLiteral("OPCIJA26"), QStringLiteral("T"), 60, 50);
    OPCIJA22 = Dodir::dugme(Panel2, QStringLiteral("OPCIJA22"), QStringLiteral("Potvrdi"), 140, 50);
    OPCIJA23 = Dodir::dugme(Panel2, QStringLiteral("OPCIJA23"), QStringLiteral("Vrati se"), 140, 50);
    red->addWidget(OPCIJA26);
    red->addWidget(OPCIJA22);
    red->addWidget(OPCIJA23);
    red->addStretch(1);
    l->addLayout(red);
    l->addStretch(2);
    // Return in the password field and "Potvrdi" run the same check. "Vrati se" leaves the screen
    // exactly like "Prekini".
    connect(Edit12, &QLineEdit::returnPressed, this, &TFServis::OPCIJA22Click);
    connect(OPCIJA22, &QPushButton::clicked, this, &TFServis::OPCIJA22Click);
    connect(OPCIJA23, &QPushButton::clicked, this, &TFServis::OPCIJA21Click);
    connect(OPCIJA26, &QPushButton::clicked, this, [] {
        TASTATURA = 20;
        TFTastatura::otvori();
    });
    return Panel2;
}

void TFServis::prijaviTastaturu()
{
    // Each pair links a keyboard code to its field, and all are registered the same way, with 0
    // and KlikIUlaz. Label39 is registered among the line edits.
    Tastatura::prijaviEkran(this);
    const struct {
        int kod;
        QLineEdit* polje;
    } polja[] = {
        {KOD_LOUNGE1, Edit15}, {KOD_LOUNGE2, Edit16}, {KOD_LIMIT, Edit27}, {KOD_KOPIJE, Edit30},
        {KOD_REZ_X_R, Edit18}, {KOD_REZ_Y_R, Edit19}, {KOD_REZ_X, Edit13}, {KOD_REZ_Y, Edit14},
        {KOD_IME_BAZE, Edit21}, {KOD_GODINA, Edit22}, {KOD_EXIT, Label39}, {KOD_BANKA, Edit23},
        {KOD_RACUN, Edit24}, {KOD_NOVA, Edit25}, {KOD_PONOVLJENA, Edit26},
        {KOD_INT_LOZINKA, EditIntLozinka}, {KOD_FP600_LOZINKA, EditFp600Lozinka},
    };
    for (const auto& p : polja)
        Tastatura::registruj(p.kod, p.polje, 0, Tastatura::KlikIUlaz);
}

void TFServis::FormShow()
{
    // Every opening starts locked: Notebook1 and the bottom bar stay hidden until OPCIJA22Click
    // accepts the password. Panel33 and Panel7 are shown again, and OPCIJA25 and RadioGroup2 are
    // turned off, which undoes the double-click unlocks of an earlier opening. The INT passwords
    // are read from the ini file again.
    Panel2->show();
    // The toggles' page, alone: shown over the settings page an earlier
    // showing left chosen, its buttons would lie over the settings.
    Notebook1->setCurrentIndex(0);
    Panel33->show();
    Notebook1->hide();
    PanelDole->hide();
    Edit12->clear();
    Edit12->setFocus();
    TASTATURA = 20;
    OPCIJA25->setEnabled(false);
    for (QLabel* l : alterLabele)
        l->clear();
    Panel7->show();
    RadioGroup2->setEnabled(false);
    const ServisPosao::LozinkeInt lozinke = ServisPosao::lozinkeInt(Putanje::iniFajl());
    EditIntLozinka->setText(lozinke.intRaster);
    EditFp600Lozinka->setText(lozinke.fp600);
    // Another till may have changed the company data since the last showing.
    ucitajFirmu();
    ucitajRacune();
    ucitajLobije();
}

// If the database read fails, Ekran::citaj returns false and the password panel stays up with no
// message about the password. On success the typed password is cleared before the panel hides. On
// failure its text is selected so it can be typed over.
void TFServis::OPCIJA22Click()
{
    bool ulaz = false;
    if (!Ekran::citaj(this, [&] { ulaz = ServisPosao::proveriLozinku(veza(), Edit12->text()); }))
        return;
    if (ulaz) {
        Edit12->clear();
        Panel2->hide();
        Notebook1->show();
        PanelDole->show();
        return;
    }
    Poruke::obavesti(ServisPosao::PORUKA_POGRESNA, this);
    Edit12->setFocus();
    Edit12->selectAll();
}

void TFServis::OPCIJA63Click()
{
    Notebook1->setCurrentIndex(0);
}

void TFServis::OPCIJA61Click()
{
    Notebook1->setCurrentIndex(1);
}

// Leaves with reject and writes nothing; the screen can be left without going through
// OPCIJA20Click.
void TFServis::OPCIJA21Click()
{
    TASTATURA = 0;
    reject();
}

// The steps run in a fixed order: check the company fields, check the INT password, store the
// company data and the till, write the ini file, read the company data again, then close. Every
// step up to and including the ini write returns with the screen open when it fails.
void TFServis::OPCIJA20Click()
{
    // A required company field the user changed may not be stored blank:
    // the Firma tab shows it and nothing is written.  Fields left as they
    // were are not written, so they are not checked.
    const FirmaPosao::Podaci firma = unetaFirma();
    FirmaPosao::Podaci izmenjeno = firma;
    for (size_t i = 0; i < izmenjeno.polja.size(); ++i)
        if (firma.polja[i] == m_firma.polja[i])
            izmenjeno.polja[i] = QStringLiteral("-");
    // For example, if only Edit4 was changed and left blank, index 2 is the first blank one; Edit2
    // is at 0, so Edit4 gets the focus.
    const int prazan = FirmaPosao::prviPrazan(izmenjeno);
    if (prazan >= 0) {
        QLineEdit* polja[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
        Notebook1->setCurrentIndex(1);
        PageControl1->setCurrentIndex(PageControl1->indexOf(PageControl1->findChild<QWidget*>(QStringLiteral("Firma"))));
        polja[prazan]->setFocus();
        polja[prazan]->selectAll();
        Poruke::obavesti(FirmaPosao::porukaPraznog(prazan), this);
        return;
    }
    // The chosen INT family's operator password: refused when it has not
    // its shape, before anything is written.
    const QString tip = RadioGroup1->izabrana() >= 0 ? QString::number(RadioGroup1->izabrana() + 1) : QString();
    const QString lozinka = ServisPosao::zapamtiLozinkeInt(
        Putanje::iniFajl(), tip, {EditIntLozinka->text().trimmed(), EditFp600Lozinka->text().trimmed()});
    if (!lozinka.isEmpty()) {
        Notebook1->setCurrentIndex(1);
        PageControl1->setCurrentIndex(0);
        QLineEdit* polje = tip == u"8" ? EditFp600Lozinka : EditIntLozinka;
        polje->setFocus();
        polje->selectAll();
        Poruke::obavesti(lozinka, this);
        return;
    }
    // The company data and the till first: a till number another till has
    // just registered keeps the screen open and nothing is written.
    const Baza::Ishod ishod = FirmaPosao::sacuvaj(veza(), m_firma, firma, ComboBox1->currentText());
    // Only a refusal stops here. Any other failure still lets the settings be saved, and its
    // outcome is shown after the file is written.
    if (ishod.odbijeno) {
        Ekran::prikazi(ishod, this);
        return;
    }

    // The controls are copied into m_obrazac, written to the file, and only after a successful
    // write are the controls refreshed from the record with izObrasca(false).
    uObrazac();
    QString greska;
    if (!ServisPosao::zapamtiDatoteku(Putanje::iniFajl(), PODESAVANJA(), m_obrazac, &greska)) {
        Poruke::greska(QStringLiteral("Podešavanja nisu sačuvana: %1").arg(greska), this);
        return;
    }
    izObrasca(false);
    if (!ishod.ok)
        Ekran::prikazi(ishod, this);
    // Logged only: the settings are saved and the screen closes; the
    // company data in memory stay as they were until the next read.
    Baza::citaj(QString(), [&] { ::ucitajFirmu(PODESAVANJA(), veza()); });
    PODESAVANJA().MOZE_UNOS = 1;
    emit zapamceno();
    TASTATURA = 0;
    accept();
}

bool TFServis::event(QEvent* e)
{
    // The animation is created on the first activation and reused after that; the dialog owns it.
    // Every later activation starts the fade again unless it is already running.
    if (e->type() == QEvent::WindowActivate) {
        // Fade in up to 100 of 255 in a tenth of a second, then opaque.
        if (!m_pojava) {
            m_pojava = new QVariantAnimation(this);
            m_pojava->setStartValue(1.0 / 255.0);
            m_pojava->setEndValue(100.0 / 255.0);
            m_pojava->setDuration(100);
            connect(m_pojava, &QVariantAnimation::valueChanged, this,
                    [this](const QVariant& v) { setWindowOpacity(v.toDouble()); });
            connect(m_pojava, &QVariantAnimation::finished, this, [this] { setWindowOpacity(1.0); });
        }
        if (m_pojava->state() != QAbstractAnimation::Running) {
            setWindowOpacity(1.0 / 255.0);
            m_pojava->start();
        }
    }
    return ZaobljeniDijalog::event(e);
}

bool TFServis::eventFilter(QObject* o, QEvent* e)
{
    // A focus change and a press are both counted, so tapping a field that already has focus still
    // sets B.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
        if (o == Edit25)
            B = 1;
        else if (o == Edit26)
            B = 2;
    }
    // Double clicks uncover hidden controls: on Panel1 they enable OPCIJA25, on Panel33 they open
    // the settings page, and on Image10 they hide Panel33. FormShow undoes these at the next
    // opening. Every event is still passed on to the base filter.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Panel1)
            OPCIJA25->setEnabled(true);
        else if (o == Panel7) {
            // Uncovering "Promeni" also lets the regime be chosen: the
            // switch writes the one the group shows.
            Panel7->hide();
            RadioGroup2->setEnabled(true);
        }
        else if (o == Panel33)
            OPCIJA61Click();
        else if (o == Image10)
            Panel33->hide();
    }
    return ZaobljeniDijalog::eventFilter(o, e);
}
