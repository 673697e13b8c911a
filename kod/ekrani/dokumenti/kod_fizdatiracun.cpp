#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/dokumenti/storno_racuna_posao.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScroller>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The keyboard code of the password field.
constexpr int KOD_LOZINKE = 53;
// The keyboard codes of the search fields Datum, Ukupno and Konobar.
constexpr int KOD_DATUMA = 43701, KOD_UKUPNO = 43702, KOD_KONOBARA = 43703;
// How long the typing pauses before the search is read.
constexpr int PAUZA_PRETRAGE_MS = 300;

QPointer<TFIzdatiRacun> g_instanca;

QLineEdit* polje(QWidget* r, const char* ime, int duzina)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    return e;
}

// The state that colours a bill's row: its re-issue count from 1 to 21,
// else NA_CEKANJU for an amount on hold, else 0.
const QString BOJA = QStringLiteral("BOJA");
constexpr int NA_CEKANJU = -1;

Skup saBojom(const Skup& racuni)
{
    QVector<QVector<QVariant>> redovi;
    const int izdato = racuni.kolona(QStringLiteral("IZDATO_KOL"));
    const int cekanje = racuni.kolona(QStringLiteral("NaCekanju"));
    for (int i = 0; i < racuni.brojRedova(); ++i) {
        QVector<QVariant> r = racuni.red(i);
        const int n = racuni.vrednost(i, izdato).toInt();
        r << (n >= 1 && n <= 21 ? n : racuni.vrednost(i, cekanje).toDouble() != 0 ? NA_CEKANJU : 0);
        redovi << r;
    }
    return Skup(racuni.kolone() + QStringList{BOJA}, redovi);
}

} // namespace

TFIzdatiRacun::TFIzdatiRacun(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FIzdatiRacun"));
    resize(1000, 700);
    setStyleSheet(QStringLiteral("TFIzdatiRacun { background: white; }"));
    auto* v = new QVBoxLayout(this);

    auto* vrh = new QWidget(this);
    vrh->setAutoFillBackground(true);
    {
        QPalette p = vrh->palette();
        p.setColor(QPalette::Window, Boje::izBgr(3552822));
        vrh->setPalette(p);
    }
    auto* hv = new QHBoxLayout(vrh);
    Label1 = new QLabel(QStringLiteral("Izdati računi"), vrh);
    Label1->setObjectName(QStringLiteral("Label1"));
    StraneKrajDana::oboji(Label1, Qt::white);
    Label10 = new QLabel(vrh);
    Label10->setObjectName(QStringLiteral("Label10"));
    hv->addWidget(Label1);
    hv->addWidget(Label10, 1);
    Dodir::prevlacenje(Label10, this);
    v->addWidget(vrh);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* hf = new QHBoxLayout(Panel3);
    Edit22 = polje(Panel3, "Edit22", 10);
    Edit23 = polje(Panel3, "Edit23", 15);
    Edit24 = polje(Panel3, "Edit24", 30);
    CheckBox1 = new QCheckBox(QStringLiteral("Na čekanju"), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setMinimumHeight(32);
    // Each search field's "T" opens the on-screen keyboard on it.
    TastaturaDatum = Dodir::dugme(Panel3, QStringLiteral("TastaturaDatum"), QStringLiteral("T"), 46, 40);
    TastaturaUkupno = Dodir::dugme(Panel3, QStringLiteral("TastaturaUkupno"), QStringLiteral("T"), 46, 40);
    TastaturaKonobar = Dodir::dugme(Panel3, QStringLiteral("TastaturaKonobar"), QStringLiteral("T"), 46, 40);
    hf->addWidget(new QLabel(QStringLiteral("Datum :"), Panel3));
    hf->addWidget(Edit22);
    hf->addWidget(TastaturaDatum);
    hf->addWidget(new QLabel(QStringLiteral("Ukupno :"), Panel3));
    hf->addWidget(Edit23);
    hf->addWidget(TastaturaUkupno);
    hf->addWidget(new QLabel(QStringLiteral("Konobar :"), Panel3));
    hf->addWidget(Edit24);
    hf->addWidget(TastaturaKonobar);
    hf->addWidget(CheckBox1);
    hf->addStretch();
    Panel3->installEventFilter(this);
    v->addWidget(Panel3);

    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid5 = new QTableView(this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    // The bills scroll by a drag of the finger and a page at a time.
    DBGrid4->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(DBGrid4->viewport(), QScroller::LeftMouseButtonGesture);
    StranaGore = Dodir::dugme(this, QStringLiteral("StranaGore"), QStringLiteral("▲"), 52, 52);
    StranaDole = Dodir::dugme(this, QStringLiteral("StranaDole"), QStringLiteral("▼"), 52, 52);
    auto* lista = new QHBoxLayout;
    lista->addWidget(DBGrid4, 1);
    auto* strane = new QVBoxLayout;
    strane->addWidget(StranaGore);
    strane->addStretch();
    strane->addWidget(StranaDole);
    lista->addLayout(strane);
    v->addLayout(lista, 3);
    v->addWidget(DBGrid5, 2);

    auto* dole = new QHBoxLayout;
    dole->addWidget(new QLabel(QStringLiteral("Lozinka administratora :"), this));
    EditLozinka = polje(this, "EditLozinka", 40);
    EditLozinka->setEchoMode(QLineEdit::Password);
    EditLozinka->setFixedWidth(140);
    TastaturaLozinka = Dodir::dugme(this, QStringLiteral("TastaturaLozinka"), QStringLiteral("T"), 46, 46);
    OtkljucajLimit = Dodir::dugme(this, QStringLiteral("OtkljucajLimit"), QStringLiteral("Dozvoli ponavljanje"), 170, 46);
    OPCIJA13 = Dodir::dugme(this, QStringLiteral("OPCIJA13"), QStringLiteral("Ponovi račun"), 150, 52);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 120, 52);
    dole->addWidget(EditLozinka);
    dole->addWidget(TastaturaLozinka);
    dole->addWidget(OtkljucajLimit);
    dole->addStretch();
    // The maker's web page.
    Label55 = new QLabel(QStringLiteral("<a href=\"#\">www.quelmari.rs</a>"), this);
    Label55->setObjectName(QStringLiteral("Label55"));
    Dodir::klik(Label55, [] { TFSplash::Label1Click(); });
    dole->addWidget(Label55);
    dole->addWidget(OPCIJA13);
    dole->addWidget(GradBtn12);
    v->addLayout(dole);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TFIzdatiRacun::GradBtn12Click);

    m_racuni = new SkupModel(this);
    m_racuniF = new SkupFilter(this);
    m_racuniF->setSourceModel(m_racuni);
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    // The bills are sorted by the server (a title tap reads the list again
    // in that order), their items on the client.
    Mreza::podesi(DBGrid4, m_racuniF, false, Mreza::Podebljano::Uvek);
    Mreza::naslovZaPrst(DBGrid4);
    DBGrid4->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFIzdatiRacun::sortiraj);
    Mreza::podesi(DBGrid5, m_stavkeF, true, Mreza::Podebljano::Uvek);
    m_racuni->postaviNaslov(QStringLiteral("IZDATO_KOL"), QStringLiteral("Poslato"));
    // The row colour by BOJA (added to the list, hidden): re-issued once
    // white, twice pale green, more silver; otherwise a bill with an amount
    // on hold light grey, another white.
    m_racuni->postaviBojenje(BOJA, [](const QVariant& v) {
        const int n = v.toInt();
        if (n == 2)
            return QColor(0xC0, 0xDC, 0xC0);
        if (n >= 3 && n <= 21)
            return QColor(0xC0, 0xC0, 0xC0);
        if (n == NA_CEKANJU)
            return QColor(0xE2, 0xE2, 0xE2);
        return QColor(Qt::white);
    });
    for (const char* k : {"Ukupno", "Kes", "Kartica", "Cek", "NaCekanju"})
        m_racuni->postaviFormat(QString::fromLatin1(k), [](const QVariant& x) { return Formati::dveDecimale(x.toDouble()); });
    // The search fields: typing searches the list on the server by that
    // field's column; a tap empties all three and ends the search.
    m_pretraga = new QTimer(this);
    m_pretraga->setObjectName(QStringLiteral("TimerPretrage"));
    m_pretraga->setSingleShot(true);
    m_pretraga->setInterval(PAUZA_PRETRAGE_MS);
    connect(m_pretraga, &QTimer::timeout, this, [this] { ucitaj(0); });
    using Pretraga = IzdatiRacuniPosao::Pregled::Pretraga;
    const auto isprazni = [this] {
        const bool trazeno = m_pregled.pretraga != Pretraga::Nema;
        m_brisanje = true;
        for (QLineEdit* d : {Edit22, Edit23, Edit24})
            d->clear();
        m_brisanje = false;
        m_pregled.pretraga = Pretraga::Nema;
        m_pregled.tekst.clear();
        m_pretraga->stop();
        if (trazeno)
            ucitaj(0);
    };
    struct Polje {
        QLineEdit* e;
        Pretraga pretraga;
        int kod;
        QPushButton* t;
    };
    for (const Polje& p : {Polje{Edit22, Pretraga::Datum, KOD_DATUMA, TastaturaDatum},
                           Polje{Edit23, Pretraga::Ukupno, KOD_UKUPNO, TastaturaUkupno},
                           Polje{Edit24, Pretraga::Konobar, KOD_KONOBARA, TastaturaKonobar}}) {
        QLineEdit* e = p.e;
        const Pretraga pretraga = p.pretraga;
        // Its "T" starts a search as a tap on the field does (the three
        // emptied), then types into it.
        Tastatura::registruj(p.kod, e, 0, Tastatura::Dugme);
        connect(p.t, &QPushButton::clicked, this, [isprazni, kod = p.kod] {
            isprazni();
            TASTATURA = kod;
            TFTastatura::otvori();
        });
        // The list is read once the typing pauses, not at every key.
        connect(e, &QLineEdit::textChanged, this, [this, pretraga](const QString& t) {
            if (m_brisanje)
                return;
            m_pregled.pretraga = t.isEmpty() ? Pretraga::Nema : pretraga;
            m_pregled.tekst = t;
            m_pretraga->start();
        });
        Dodir::klik(e, isprazni);
    }
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { racunPromenjen(); });
    connect(m_racuniF, &QAbstractItemModel::layoutChanged, this, [this] { racunPromenjen(); });
    connect(OPCIJA13, &QPushButton::clicked, this, &TFIzdatiRacun::OPCIJA13Click);
    connect(StranaGore, &QPushButton::clicked, this, [this] { strana(-1); });
    connect(StranaDole, &QPushButton::clicked, this, [this] { strana(1); });
    connect(GradBtn12, &QPushButton::clicked, this, &TFIzdatiRacun::GradBtn12Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFIzdatiRacun::CheckBox1Click);
    connect(OtkljucajLimit, &QPushButton::clicked, this, &TFIzdatiRacun::OtkljucajLimitClick);
    Tastatura::registruj(KOD_LOZINKE, EditLozinka, 0, Tastatura::Dugme, false);
    connect(TastaturaLozinka, &QPushButton::clicked, this, [] {
        TASTATURA = KOD_LOZINKE;
        TFTastatura::otvori();
    });
}

TFIzdatiRacun::~TFIzdatiRacun() = default;

TFIzdatiRacun* TFIzdatiRacun::instanca(QWidget* parent)
{
    if (!g_instanca)
        g_instanca = new TFIzdatiRacun(parent);
    return g_instanca;
}

void TFIzdatiRacun::otvori(QWidget* parent, const QSqlDatabase& db, bool bezNule)
{
    TFIzdatiRacun* f = instanca(parent);
    if (parent && f->parentWidget() != parent)
        f->setParent(parent, f->windowFlags());
    f->pripremi(db, bezNule || f->m_pregled.bezNule);
    // Modal over its opener without a nested event loop: the opener's
    // handler ends while the list is shown.
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

void TFIzdatiRacun::pripremi(const QSqlDatabase& db, bool bezNule)
{
    m_db = db;
    m_pregled.bezNule = bezNule;
    ucitaj(0);
}

void TFIzdatiRacun::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

void TFIzdatiRacun::FormShow()
{
    Timer1->stop();
    Label10->clear();
    m_otkljucano = false;
    EditLozinka->clear();
    StraneKrajDana::oboji(Label1, Qt::white);
}

bool TFIzdatiRacun::eventFilter(QObject* o, QEvent* e)
{
    if (o == Panel3 && e->type() == QEvent::MouseButtonDblClick)
        Panel3DblClick();
    return ZaobljeniDijalog::eventFilter(o, e);
}

int TFIzdatiRacun::izabrani() const
{
    const QModelIndex i = DBGrid4->currentIndex();
    if (!i.isValid())
        return 0;
    return m_racuniF->index(i.row(), m_racuni->kolona(QStringLiteral("BrojDokumenta")))
        .data(SkupModel::VrednostRole).toInt();
}

bool TFIzdatiRacun::ucitaj(int naRacun, bool noviRed)
{
    m_pregled.naCekanju = CheckBox1->isChecked();
    // Read again on a bill (after a re-issue): as many rows as were shown,
    // so the bill stays in the list.
    const int koliko = naRacun ? std::max(IzdatiRacuniPosao::STRANA, m_racuni->rowCount()) : IzdatiRacuniPosao::STRANA;
    IzdatiRacuniPosao::Strana s;
    if (!Ekran::citaj(this, [&] { s = IzdatiRacuniPosao::racuni(m_db, m_pregled, {}, koliko); }))
        return false;
    if (s.suzi) {
        // An order no key serves over a search too wide for it: said; a
        // tap leaves the list as it was, a widened search reads it in the
        // default order.
        Poruke::upozori(IzdatiRacuniPosao::PORUKA_SUZI.arg(m_pregled.kolona), this);
        if (noviRed)
            return false;
        m_pregled.kolona.clear();
        m_opadajuce.clear();
        return ucitaj(naRacun);
    }
    m_generacija = s.generacija;
    m_nastavak = s.nastavak;
    m_racuni->postavi(saBojom(s.racuni), s.jos, [this] { dopuni(); });
    DBGrid4->setColumnHidden(m_racuni->kolona(BOJA), true);
    // The newest bill (the list's first row), or the bill asked for.
    int red = m_racuniF->rowCount() > 0 ? 0 : -1;
    if (naRacun) {
        const int k = m_racuni->kolona(QStringLiteral("BrojDokumenta"));
        for (int i = 0; i < m_racuniF->rowCount(); ++i) {
            if (m_racuniF->index(i, k).data(SkupModel::VrednostRole).toInt() == naRacun) {
                red = i;
                break;
            }
        }
    }
    // The chosen row reads its items (currentRowChanged); an empty list
    // shows none.
    if (red >= 0)
        DBGrid4->setCurrentIndex(m_racuniF->index(red, 0));
    else
        racunPromenjen();
    return true;
}

void TFIzdatiRacun::dopuni()
{
    IzdatiRacuniPosao::Strana s;
    if (!Ekran::citaj(this, [&] { s = IzdatiRacuniPosao::racuni(m_db, m_pregled, m_nastavak); }))
        return;
    if (s.generacija != m_generacija) {
        // The turnover was reset meanwhile: the list is read anew, after
        // the view's own scroll handling is done.
        QMetaObject::invokeMethod(this, [this] { ucitaj(0); }, Qt::QueuedConnection);
        return;
    }
    m_nastavak = s.nastavak;
    // A bill whose place in the order changed at another till since its
    // row was shown stays where it is shown, never twice.
    const Skup& vec = m_racuni->skup();
    const int rbr = vec.kolona(QStringLiteral("RBR"));
    QSet<int> prikazani;
    for (int i = 0; i < vec.brojRedova(); ++i)
        prikazani.insert(vec.vrednost(i, rbr).toInt());
    QVector<QVector<QVariant>> novi;
    for (int i = 0; i < s.racuni.brojRedova(); ++i)
        if (!prikazani.contains(s.racuni.vrednost(i, rbr).toInt()))
            novi << s.racuni.red(i);
    m_racuni->dodaj(saBojom(Skup(s.racuni.kolone(), novi)), s.jos);
}

void TFIzdatiRacun::sortiraj(int kolona)
{
    // A blob's column does not sort.
    if (kolona < 0 || m_racuni->binarna(kolona))
        return;
    const QString ime = m_racuni->skup().kolone().value(kolona);
    bool sortira = false;
    if (!Ekran::citaj(this, [&] { sortira = IzdatiRacuniPosao::sortira(m_db, ime); }) || !sortira)
        return;
    // The first tap on a column sorts ascending, each next reverses it.
    const bool opadajuce = m_opadajuce.value(kolona, false);
    const IzdatiRacuniPosao::Pregled pre = m_pregled;
    m_pregled.kolona = ime;
    m_pregled.opadajuce = opadajuce;
    if (!ucitaj(0, true)) {
        // Too many bills for this column: the list stays as it was.
        m_pregled = pre;
        return;
    }
    m_opadajuce.insert(kolona, !opadajuce);
}

void TFIzdatiRacun::racunPromenjen()
{
    const int bd = izabrani();
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] { m_stavke->postavi(bd ? IzdatiRacuniPosao::stavke(m_db, bd) : Skup()); });
}

void TFIzdatiRacun::strana(int smer)
{
    const int redova = m_racuniF->rowCount();
    if (redova == 0)
        return;
    // As many rows as the list shows at once.
    const int visina = std::max(1, DBGrid4->verticalHeader()->defaultSectionSize());
    const int korak = std::max(1, DBGrid4->viewport()->height() / visina);
    const int tekuci = std::max(0, DBGrid4->currentIndex().row());
    int cilj = tekuci + smer * korak;
    // Past the rows read: the next page first.
    if (cilj >= redova && m_racuniF->canFetchMore(QModelIndex()))
        m_racuniF->fetchMore(QModelIndex());
    cilj = std::clamp(cilj, 0, m_racuniF->rowCount() - 1);
    const QModelIndex i = m_racuniF->index(cilj, std::max(0, DBGrid4->currentIndex().column()));
    DBGrid4->setCurrentIndex(i);
    DBGrid4->scrollTo(i, smer > 0 ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop);
}

void TFIzdatiRacun::CheckBox1Click()
{
    ucitaj(izabrani());
}

void TFIzdatiRacun::Panel3DblClick()
{
    m_pregled.bezNule = true;
    ucitaj(0);
}

void TFIzdatiRacun::OtkljucajLimitClick()
{
    bool tacna = false;
    Ekran::citaj(this, [&] { tacna = StornoRacunaPosao::lozinkaAdministratora(m_db, EditLozinka->text()); });
    EditLozinka->clear();
    if (!tacna) {
        Poruke::upozori(StornoRacunaPosao::PORUKA_LOZINKA, this);
        return;
    }
    m_otkljucano = !m_otkljucano;
    StraneKrajDana::oboji(Label1, m_otkljucano ? Boje::izBgr(8421504) : QColor(Qt::white));
}

void TFIzdatiRacun::OPCIJA13Click()
{
    const int bd = izabrani();
    if (!bd)
        return;
    const Podesavanja& p = PODESAVANJA();
    QString zabrana;
    if (!Ekran::citaj(this, [&] { zabrana = IzdatiRacuniPosao::proveri(m_db, bd, m_otkljucano); }))
        return;
    if (!zabrana.isEmpty()) {
        Poruke::upozori(zabrana, this);
        return;
    }
    if (!Poruke::pitaj(IzdatiRacuniPosao::PITANJE, this, IzdatiRacuniPosao::NASLOV_PITANJA))
        return;
    IzdatiRacuniPosao::Zahtev z;
    z.brojDokumenta = bd;
    z.brojKase = p.BROJKASA.trimmed().toInt();
    z.tipKase = p.TIPKASA;
    z.putanjaFk = p.PUTANJA_FK;
    z.otkljucano = m_otkljucano;
    z.generacija = m_generacija;
    // The payment screen's warning of a receipt that left unrecorded: the
    // user goes on or stops before anything is written.
    const SlanjeRacuna::Potvrda potvrdi = [this](const QString& upozorenje) {
        return Poruke::pitaj(upozorenje, this, IzdatiRacuniPosao::NASLOV_PITANJA);
    };
    z.potvrdi = potvrdi;
    const IzdatiRacuniPosao::Ishod r = IzdatiRacuniPosao::ponovi(m_db, z);
    if (r.odustao)
        return;
    if (!r.ok) {
        if (!r.poruka.isEmpty())
            Poruke::greska(r.poruka, this);
        ucitaj(bd);
        return;
    }
    ucitaj(bd);
    if (r.ct) {
        // The device's answer to this receipt; the screen closes a little later.
        if (r.ct->bezOdgovora)
            Poruke::upozori(Ct::PORUKA_NEMA_ODGOVORA, this);
        else if (r.ct->odgovor)
            pokaziOdgovor(*r.ct->odgovor);
        Timer1->start();
    }
    if (r.naCekanju && Poruke::pitaj(IzdatiRacuniPosao::PITANJE_CEKANJE, this, IzdatiRacuniPosao::NASLOV_PITANJA)) {
        const Baza::Ishod c = IzdatiRacuniPosao::naplatiCekanje(m_db, bd, p.GLAVNA_KNJIGA_POM, Sat::sada(),
                                                                     m_generacija, potvrdi);
        if (!c.ok) {
            if (!c.poruka.isEmpty())
                Poruke::greska(c.poruka, this);
            return;
        }
        ucitaj(bd);
    }
    if (r.zatvori)
        GradBtn12Click();
}

void TFIzdatiRacun::pokaziOdgovor(const Ct::Odgovor& o)
{
    Label10->setText(o.tekst);
    QPalette p = Label10->palette();
    p.setColor(QPalette::WindowText, o.uspeh ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    Label10->setPalette(p);
}

void TFIzdatiRacun::GradBtn12Click()
{
    Timer1->stop();
    if (isModal())
        accept();
    else
        hide();
}
