/*
 * Runs the pro-forma dialog, a single instance with two stacked pages. The list page shows the
 * pro-formas, the lines of the selected one and its note; the entry page shows an article picker,
 * a quantity field and the lines of the pro-forma being entered. Each grid shows a SkupFilter over
 * its own SkupModel, so grid rows are filter rows and tekuca() reads values back through both. The
 * entry buttons share m_broj, m_godina and m_unosprijem: "Unos" clears them, "Izmena" loads them
 * from the selected row, and "Snimi" saves a line and then keeps the number and year it got back.
 * otvori() must run first, since it passes the database in through pripremi() before anything
 * reads.
 */
#include "kod/ekrani/dokumenti/kod_fpredracun.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/dokumenti/predracun_posao.h"
#include "platforma/boje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/izvestaj.h"
#include "platforma/sat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A QPointer becomes null once the dialog is destroyed, so instanca() then builds a new one
// instead of returning a dangling pointer.
QPointer<TFPredRacun> g_instanca;

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename T>
T* imenuj(T* w, const char* ime)
{
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

// duzina is the maximum number of characters; a sirina of 0 leaves the width to the layout.
QLineEdit* polje(QWidget* r, const char* ime, int duzina, int sirina = 0)
{
    auto* e = imenuj(new QLineEdit(r), ime);
    e->setMaxLength(duzina);
    e->setMinimumHeight(32);
    if (sirina)
        e->setFixedWidth(sirina);
    return e;
}

QLabel* oznaka(QWidget* r, const char* ime, int sirina = 0)
{
    auto* l = imenuj(new QLabel(r), ime);
    if (sirina)
        l->setMinimumWidth(sirina);
    return l;
}

// model and filter are out-parameters, both parented to the grid, so they are deleted with it. The
// grid is given the filter, not the model, so its row numbers are filter rows.
QTableView* mreza(QWidget* r, const char* ime, SkupModel*& model, SkupFilter*& filter)
{
    auto* g = imenuj(new QTableView(r), ime);
    model = new SkupModel(g);
    filter = new SkupFilter(g);
    filter->setSourceModel(model);
    Mreza::podesi(g, filter, true, Mreza::Podebljano::Uvek);
    return g;
}

// Takes the row from the grid's current index, in filter coordinates, and uses the model's column
// number on the filter. If there is no current row or no such column, it returns an invalid
// QVariant. Callers read that as 0 or an empty string, and they treat 0 as "nothing selected".
QVariant tekuca(const QTableView* g, const SkupFilter* f, const SkupModel* m, const QString& kolona)
{
    const QModelIndex i = g->currentIndex();
    const int k = m->kolona(kolona);
    if (!i.isValid() || k < 0)
        return {};
    return f->index(i.row(), k).data(SkupModel::VrednostRole);
}

// Ignores rows outside the filter. For example, rowCount()-1 is -1 on an empty list, and the
// selection is then left as it was.
void naRed(QTableView* g, const SkupFilter* f, int red)
{
    if (red >= 0 && red < f->rowCount())
        g->setCurrentIndex(f->index(red, 0));
}

QString novac(const QVariant& v)
{
    return Formati::dveDecimale(v.toDouble());
}

// The columns of a pro-forma's lines, on both pages.
void koloneStavki(QTableView* g, SkupModel* m)
{
    Mreza::kolone(g, m, {{QStringLiteral("SifraRobe"), QStringLiteral("Sifra artikla")},
                         {QStringLiteral("Naziv"), QStringLiteral("Naziv artikla")},
                         {QStringLiteral("PDV"), QStringLiteral("PDV")},
                         {QStringLiteral("Kolicina"), QStringLiteral("Kolicina")},
                         {QStringLiteral("Cena"), QStringLiteral("Cena MP")},
                         {QStringLiteral("UKP"), QStringLiteral("Vrednost")}});
    // The rate is rounded to a whole number before formatting and a percent sign is appended, so
    // 19.6 shows as 20 followed by %.
    m->postaviFormat(QStringLiteral("PDV"), [](const QVariant& v) { return Formati::opsti(std::round(v.toDouble())) + u'%'; });
    for (const char* k : {"Kolicina", "Cena", "UKP"})
        m->postaviFormat(QString::fromLatin1(k), novac);
}

} // namespace

TFPredRacun::TFPredRacun(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FPredRacun"));
    resize(1200, 820);
    setStyleSheet(QStringLiteral("TFPredRacun { background: white; }"));
    // The partner picker and the report preview are called only through these two members, in
    // GradBtn59Click() and SpeedButton24Click().
    izaberiPartnera = [](QWidget* r) { return TFPartneri::izaberi(r); };
    pregled = [this](Izvestaj& i) { IzvestajStampa::pregled(i, this); };

    auto* v = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    Image17 = oznaka(this, "Image17");
    Image17->setText(QStringLiteral("Predračun"));
    Image17->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    Dodir::prevlacenje(Image17, this);
    vrh->addWidget(Image17, 1);
    SpeedButton23 = Dodir::dugme(this, QStringLiteral("SpeedButton23"), QStringLiteral("Pregled"), 110, 52);
    SpeedButton16 = Dodir::dugme(this, QStringLiteral("SpeedButton16"), QStringLiteral("Unos"), 110, 52);
    SpeedButton43 = Dodir::dugme(this, QStringLiteral("SpeedButton43"), QStringLiteral("Izmena"), 110, 52);
    SpeedButton17 = Dodir::dugme(this, QStringLiteral("SpeedButton17"), QStringLiteral("Storno"), 110, 52);
    SpeedButton24 = Dodir::dugme(this, QStringLiteral("SpeedButton24"), QStringLiteral("Štampa"), 110, 52);
    GradBtnT = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 52, 52);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Završi"), 110, 52);
    for (QPushButton* b : {SpeedButton23, SpeedButton16, SpeedButton43, SpeedButton17, SpeedButton24, GradBtnT, GradBtn12})
        vrh->addWidget(b);
    v->addLayout(vrh);

    // Page order is fixed by the two addWidget calls below: 0 is the list and 1 is the entry page.
    // SpeedButton17Click() and SpeedButton24Click() rely on index 0 meaning the list.
    Notebook3 = imenuj(new QStackedWidget(this), "Notebook3");
    v->addWidget(Notebook3, 1);

    // List page.
    auto* pregledStrana = imenuj(new QWidget(Notebook3), "Pregled");
    auto* pv = new QVBoxLayout(pregledStrana);
    auto* filteri = new QHBoxLayout;
    Edit25 = polje(pregledStrana, "Edit25", 10, 140);
    Edit26 = polje(pregledStrana, "Edit26", 50, 260);
    filteri->addWidget(new QLabel(QStringLiteral("Datum :"), pregledStrana));
    filteri->addWidget(Edit25);
    filteri->addWidget(new QLabel(QStringLiteral("Ime gosta :"), pregledStrana));
    filteri->addWidget(Edit26);
    filteri->addStretch();
    pv->addLayout(filteri);
    DBGrid6 = mreza(pregledStrana, "DBGrid6", m_spisak, m_spisakF);
    pv->addWidget(DBGrid6, 3);
    auto* fs = new QHBoxLayout;
    Edit23 = polje(pregledStrana, "Edit23", 40, 260);
    fs->addWidget(new QLabel(QStringLiteral("Naziv artikla :"), pregledStrana));
    fs->addWidget(Edit23);
    fs->addStretch();
    pv->addLayout(fs);
    DBGrid7 = mreza(pregledStrana, "DBGrid7", m_stavke, m_stavkeF);
    pv->addWidget(DBGrid7, 2);
    auto* nap = new QHBoxLayout;
    // The note field is limited to the length PredracunPosao allows for a note.
    Edit1 = polje(pregledStrana, "Edit1", PredracunPosao::DUZINA_NAPOMENE);
    GradBtn17 = Dodir::dugme(pregledStrana, QStringLiteral("GradBtn17"), QStringLiteral("Snimi napomenu"), 150, 46);
    nap->addWidget(new QLabel(QStringLiteral("Napomena :"), pregledStrana));
    nap->addWidget(Edit1, 1);
    nap->addWidget(GradBtn17);
    pv->addLayout(nap);
    Notebook3->addWidget(pregledStrana);

    // Entry page.
    auto* unos = imenuj(new QWidget(Notebook3), "Unos");
    auto* uv = new QVBoxLayout(unos);
    Label43 = oznaka(unos, "Label43");
    Label43->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    uv->addWidget(Label43);
    auto* partner = new QHBoxLayout;
    GradBtn59 = Dodir::dugme(unos, QStringLiteral("GradBtn59"), QStringLiteral("Partner"), 120, 46);
    PARTSIFRA_N2 = oznaka(unos, "PARTSIFRA_N2", 60);
    PARTNAZIV_N2 = oznaka(unos, "PARTNAZIV_N2", 300);
    BROJ_RAC = oznaka(unos, "BROJ_RAC", 80);
    partner->addWidget(GradBtn59);
    partner->addWidget(PARTSIFRA_N2);
    partner->addWidget(PARTNAZIV_N2, 1);
    partner->addWidget(new QLabel(QStringLiteral("Broj predračuna :"), unos));
    partner->addWidget(BROJ_RAC);
    uv->addLayout(partner);
    auto* sredina = new QHBoxLayout;
    auto* levo = new QVBoxLayout;
    auto* fa = new QHBoxLayout;
    Edit2 = polje(unos, "Edit2", 40);
    fa->addWidget(new QLabel(QStringLiteral("Artikal :"), unos));
    fa->addWidget(Edit2, 1);
    levo->addLayout(fa);
    DBGrid2 = mreza(unos, "DBGrid2", m_artikli, m_artikliF);
    levo->addWidget(DBGrid2, 1);
    sredina->addLayout(levo, 2);
    auto* desno = new QVBoxLayout;
    LabelArtikal = oznaka(unos, "LabelArtikal");
    LabelArtikal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LabelArtikal->setWordWrap(true);
    LabelCena = oznaka(unos, "LabelCena");
    CalcEdit2 = polje(unos, "CalcEdit2", 12, 120);
    CalcEdit2->setText(QStringLiteral("1"));
    // The pattern also fully matches an empty text, a lone "-" or a lone ".", so OPCIJA86Click()
    // must still check that the text parses as a number.
    CalcEdit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]*")), CalcEdit2));
    OPCIJA86 = Dodir::dugme(unos, QStringLiteral("OPCIJA86"), QStringLiteral("Snimi"), 140, 60);
    desno->addWidget(LabelArtikal);
    desno->addWidget(LabelCena);
    auto* kol = new QHBoxLayout;
    kol->addWidget(new QLabel(QStringLiteral("Kolicina :"), unos));
    kol->addWidget(CalcEdit2);
    kol->addStretch();
    desno->addLayout(kol);
    desno->addWidget(OPCIJA86);
    desno->addStretch();
    sredina->addLayout(desno, 1);
    uv->addLayout(sredina, 3);
    auto* fu = new QHBoxLayout;
    Edit24 = polje(unos, "Edit24", 40, 260);
    fu->addWidget(new QLabel(QStringLiteral("Naziv artikla :"), unos));
    fu->addWidget(Edit24);
    fu->addStretch();
    uv->addLayout(fu);
    DBGrid10 = mreza(unos, "DBGrid10", m_unos, m_unosF);
    uv->addWidget(DBGrid10, 2);
    LabelUkupno = oznaka(unos, "LabelUkupno");
    LabelUkupno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelUkupno->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    uv->addWidget(LabelUkupno);
    Notebook3->addWidget(unos);

    // Grids.
    Mreza::kolone(DBGrid6, m_spisak, {{QStringLiteral("Godina"), QStringLiteral("Godina")},
                                      {QStringLiteral("BrojDokumenta"), QStringLiteral("Broj predr.")},
                                      {QStringLiteral("DATUM_DOK"), QStringLiteral("Datum predračuna")},
                                      {QStringLiteral("ImeKomintenta"), QStringLiteral("Ime gosta")},
                                      {QStringLiteral("UKUPNO"), QStringLiteral("Ukupno")}});
    m_spisak->postaviFormat(QStringLiteral("UKUPNO"), novac);
    koloneStavki(DBGrid7, m_stavke);
    koloneStavki(DBGrid10, m_unos);
    Mreza::kolone(DBGrid2, m_artikli, {{QStringLiteral("Naziv"), QStringLiteral("Naziv")},
                                       {QStringLiteral("MPCena"), QStringLiteral("MPCena")}});
    m_artikli->postaviFormat(QStringLiteral("MPCena"), novac);
    // Stock articles white, own products silver.
    m_artikli->postaviBojenje(QStringLiteral("VrstaArtikli"), [](const QVariant& x) {
        if (x.toInt() == 1)
            return QColor(Qt::white);
        if (x.toInt() == 2)
            return QColor(0xC0, 0xC0, 0xC0);
        return QColor();
    });

    // Filters: the date and the name share the list's one filter; a click
    // in either empties both.
    Mreza::filterPolje(Edit25, m_spisakF, QStringLiteral("DATUM_DOK"));
    Mreza::filterPolje(Edit26, m_spisakF, QStringLiteral("ImeKomintenta"), SkupFilter::Nacin::Sadrzi);
    Dodir::klik(Edit25, [this] { Edit26->clear(); });
    Dodir::klik(Edit26, [this] { Edit25->clear(); });
    Mreza::filterPolje(Edit23, m_stavkeF, QStringLiteral("Naziv"), SkupFilter::Nacin::Sadrzi);
    Mreza::filterPolje(Edit24, m_unosF, QStringLiteral("Naziv"), SkupFilter::Nacin::Sadrzi);
    // The article filter searches the NAZ_P column, not the Naziv column the grid shows.
    Mreza::filterPolje(Edit2, m_artikliF, QStringLiteral("NAZ_P"), SkupFilter::Nacin::Sadrzi);
    // Enter empties the article search text once it has been used.
    connect(Edit2, &QLineEdit::returnPressed, Edit2, &QLineEdit::clear);

    Tastatura::registruj(KOD_NAPOMENA, Edit1);
    Tastatura::registruj(KOD_ARTIKAL, Edit2);
    Tastatura::registruj(KOD_KOLICINA, CalcEdit2, 0, Tastatura::Klik, false);
    Tastatura::ceoTekst(CalcEdit2);
    Tastatura::registruj(KOD_STAVKE, Edit23);
    Tastatura::registruj(KOD_STAVKE_UNOSA, Edit24);
    Tastatura::registruj(KOD_DATUM, Edit25, 0, Tastatura::Klik, false);
    Tastatura::registruj(KOD_IME, Edit26);

    // The lines and the note are read again both when the current row changes and when the
    // filter's layout changes. Refiltering can move the rows without reporting a new current row.
    connect(DBGrid6->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { predracunPromenjen(); });
    connect(m_spisakF, &QAbstractItemModel::layoutChanged, this, [this] { predracunPromenjen(); });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { artikalPromenjen(); });
    connect(SpeedButton23, &QPushButton::clicked, this, &TFPredRacun::SpeedButton23Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &TFPredRacun::SpeedButton16Click);
    connect(SpeedButton43, &QPushButton::clicked, this, &TFPredRacun::SpeedButton43Click);
    connect(OPCIJA86, &QPushButton::clicked, this, &TFPredRacun::OPCIJA86Click);
    connect(SpeedButton17, &QPushButton::clicked, this, &TFPredRacun::SpeedButton17Click);
    connect(SpeedButton24, &QPushButton::clicked, this, &TFPredRacun::SpeedButton24Click);
    connect(GradBtn59, &QPushButton::clicked, this, &TFPredRacun::GradBtn59Click);
    connect(GradBtn17, &QPushButton::clicked, this, &TFPredRacun::GradBtn17Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFPredRacun::GradBtn12Click);
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
}

TFPredRacun::~TFPredRacun() = default;

// Every caller shares one dialog; parent is used only when the dialog is created.
TFPredRacun* TFPredRacun::instanca(QWidget* parent)
{
    if (!g_instanca)
        g_instanca = new TFPredRacun(parent);
    return g_instanca;
}

void TFPredRacun::otvori(QWidget* parent, const QSqlDatabase& db)
{
    TFPredRacun* f = instanca(parent);
    // Passing the current window flags keeps the dialog a window, because setParent() with only a
    // parent resets the flags.
    if (parent && f->parentWidget() != parent)
        f->setParent(parent, f->windowFlags());
    // The data is loaded before the dialog is shown, so it never appears with the contents of an
    // earlier opening.
    f->pripremi(db);
    // Modal over its opener without a nested event loop.
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

// Stores the database that every later read and save uses, then opens the list page on its last
// row.
void TFPredRacun::pripremi(const QSqlDatabase& db)
{
    m_db = db;
    SpeedButton23Click();
}

// bgr is a colour in blue-green-red order, converted by Boje::izBgr for the title's text colour.
void TFPredRacun::naslov(const QString& tekst, quint32 bgr)
{
    Label43->setText(tekst);
    QPalette p = Label43->palette();
    p.setColor(QPalette::WindowText, Boje::izBgr(bgr));
    Label43->setPalette(p);
}

// Chooses the last filter row when poslednji is true, otherwise the first. A nonzero rbr overrides
// that with the row holding that rbr, and if several rows match, the last one wins. For example,
// with 5 rows, poslednji set and rbr 0, row 4 is chosen. If the read fails, the old list and
// selection stay as they were.
void TFPredRacun::ucitajSpisak(int rbr, bool poslednji)
{
    if (!Ekran::citaj(this, [&] { m_spisak->postavi(PredracunPosao::spisak(m_db)); }))
        return;
    int red = poslednji ? m_spisakF->rowCount() - 1 : 0;
    if (rbr) {
        const int k = m_spisak->kolona(QStringLiteral("rbr"));
        for (int i = 0; i < m_spisakF->rowCount(); ++i) {
            if (m_spisakF->index(i, k).data(SkupModel::VrednostRole).toInt() == rbr)
                red = i;
        }
    }
    naRed(DBGrid6, m_spisakF, red);
    // Called directly because naRed() may set nothing, for instance on an empty list, or the same
    // row number may produce no currentRowChanged signal.
    predracunPromenjen();
}

// With no current row the number is 0, so the lines grid is emptied and the note field cleared.
void TFPredRacun::predracunPromenjen()
{
    const int broj = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("BrojDokumenta")).toInt();
    const QString godina = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("Godina")).toString();
    Edit1->setText(tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("NAPOMENA")).toString());
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] { m_stavke->postavi(broj ? PredracunPosao::stavke(m_db, broj, godina) : Skup()); });
}

// An m_broj of 0 or less means nothing is saved yet for this entry: the grid and the total are
// cleared without a database read. Otherwise the lines and the total are read together, and the
// cursor moves to the last line.
void TFPredRacun::ucitajUnos()
{
    if (m_broj <= 0) {
        m_unos->postavi(Skup());
        LabelUkupno->clear();
        return;
    }
    if (!Ekran::citaj(this, [&] {
            m_unos->postavi(PredracunPosao::stavkeUnosa(m_db, m_broj, m_godina));
            LabelUkupno->setText(QStringLiteral("Ukupno : ")
                                 + Formati::dveDecimale(PredracunPosao::ukupno(m_db, m_broj, m_godina)));
        }))
        return;
    naRed(DBGrid10, m_unosF, m_unosF->rowCount() - 1);
}

// Remembers the rbr of the current article before reading again and reselects it afterwards,
// falling back to row 0. An rbr of 0 skips the search.
void TFPredRacun::ucitajArtikle()
{
    const int bio = tekuca(DBGrid2, m_artikliF, m_artikli, QStringLiteral("rbr")).toInt();
    if (!Ekran::citaj(this, [&] { m_artikli->postavi(PredracunPosao::artikli(m_db)); }))
        return;
    int red = 0;
    const int k = m_artikli->kolona(QStringLiteral("rbr"));
    for (int i = 0; bio && i < m_artikliF->rowCount(); ++i) {
        if (m_artikliF->index(i, k).data(SkupModel::VrednostRole).toInt() == bio)
            red = i;
    }
    naRed(DBGrid2, m_artikliF, red);
    artikalPromenjen();
}

// With no current article the price is invalid and the price label is cleared rather than showing
// a zero.
void TFPredRacun::artikalPromenjen()
{
    LabelArtikal->setText(tekuca(DBGrid2, m_artikliF, m_artikli, QStringLiteral("Naziv")).toString());
    const QVariant c = tekuca(DBGrid2, m_artikliF, m_artikli, QStringLiteral("MPCena"));
    LabelCena->setText(c.isValid() ? QStringLiteral("Cena MP : ") + novac(c) : QString());
}

void TFPredRacun::SpeedButton23Click()
{
    Notebook3->setCurrentIndex(0);
    ucitajSpisak(0, true);
}

// m_unosprijem 0 with m_broj 0 makes the next "Snimi" request a new pro-forma, because u.broj is
// sent as 0.
void TFPredRacun::SpeedButton16Click()
{
    Notebook3->setCurrentIndex(1);
    m_unosprijem = 0;
    m_broj = 0;
    m_godina.clear();
    BROJ_RAC->clear();
    PARTSIFRA_N2->clear();
    PARTNAZIV_N2->clear();
    ucitajUnos();
    ucitajArtikle();
    naslov(QStringLiteral("Unos - novi"), 4620358);
}

// Only a selected pro-forma with a number can be edited; otherwise the page does not change.
void TFPredRacun::SpeedButton43Click()
{
    const int broj = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("BrojDokumenta")).toInt();
    if (!broj)
        return;
    Notebook3->setCurrentIndex(1);
    m_broj = broj;
    // The document keeps its own year, also one from an earlier year.
    m_godina = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("Godina")).toString();
    BROJ_RAC->setText(QString::number(m_broj));
    const int sifra = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("SifraKomintenta")).toInt();
    PARTSIFRA_N2->setText(sifra > 0 ? QString::number(sifra) : QString());
    PARTNAZIV_N2->setText(tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("ImeKomintenta")).toString());
    ucitajUnos();
    ucitajArtikle();
    // Set only after loading, so that "Snimi" adds lines to this pro-forma.
    m_unosprijem = 1;
    naslov(QStringLiteral("Izmena - dopuna"), 26058);
}

void TFPredRacun::OPCIJA86Click()
{
    // Only 0 (new) and 1 (existing) save a line; any other value only reloads the entered lines.
    if (m_unosprijem != 0 && m_unosprijem != 1) {
        ucitajUnos();
        return;
    }
    PredracunPosao::Unos u;
    // The first save of a new pro-forma sends 0. The number and year that snimi() returns are kept
    // below, and the state becomes 1. For example, if it returns 15, every later "Snimi" adds to
    // pro-forma 15.
    u.broj = m_unosprijem == 1 ? m_broj : 0;
    u.godina = m_godina;
    // An empty partner label gives 0 through toInt().
    u.partner = PARTSIFRA_N2->text().trimmed().toInt();
    const QModelIndex i = DBGrid2->currentIndex();
    // The grid index is in filter coordinates, so it is mapped to the model's row before the
    // article is read from the model's data. With no current article, u.artikal keeps its default.
    if (i.isValid())
        u.artikal = ArtikliIzborPosao::izReda(m_artikli->skup(), m_artikliF->mapToSource(i).row());
    bool broj = false;
    u.kolicina = Formati::broj(CalcEdit2->text().trimmed(), &broj);
    if (!broj) {
        Poruke::upozori(Granice::PORUKA_KOLICINA, this);
        return;
    }
    const PredracunPosao::Rezultat r = PredracunPosao::snimi(m_db, u, Sat::danas());
    // A failed save with an empty message returns silently and leaves the entry state unchanged.
    if (!r) {
        if (!r.poruka.isEmpty())
            Poruke::upozori(r.poruka, this);
        return;
    }
    m_broj = r.broj;
    m_godina = r.godina;
    m_unosprijem = 1;
    BROJ_RAC->setText(QString::number(m_broj));
    ucitajUnos();
    ucitajArtikle();
}

// Deletes the current line, not the document, from whichever page is open. On the list page the
// document's rbr is remembered first, so the same pro-forma is reselected after reloading. Both
// pages reload, and the articles are read again, even when the deletion failed.
void TFPredRacun::SpeedButton17Click()
{
    const bool spisak = Notebook3->currentIndex() == 0;
    const int rbr = spisak ? tekuca(DBGrid7, m_stavkeF, m_stavke, QStringLiteral("rbr")).toInt()
                           : tekuca(DBGrid10, m_unosF, m_unos, QStringLiteral("rbr")).toInt();
    if (!rbr)
        return;
    const int dokument = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("rbr")).toInt();
    const Baza::Ishod i = PredracunPosao::obrisiStavku(m_db, rbr);
    if (!i.ok && !i.poruka.isEmpty())
        Poruke::greska(i.poruka, this);
    if (spisak)
        ucitajSpisak(dokument, false);
    else
        ucitajUnos();
    ucitajArtikle();
}

void TFPredRacun::SpeedButton24Click()
{
    int broj = 0;
    QString godina;
    if (Notebook3->currentIndex() == 0) {
        broj = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("BrojDokumenta")).toInt();
        godina = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("Godina")).toString();
    } else {
        // The pro-forma being edited, not whichever was created last.
        broj = m_broj;
        godina = m_godina;
    }
    // A new pro-forma with no saved line has number 0 and prints nothing.
    if (broj <= 0)
        return;
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    bool napunjen = false;
    // The preview opens only if the read succeeded and the report was actually filled.
    if (!Ekran::citaj(this, [&] { napunjen = IzvestajiPosao::napuni(r, PredracunPosao::izvestaj(m_db, broj, godina)); })
        || !napunjen)
        return;
    pregled(r);
}

void TFPredRacun::GradBtn59Click()
{
    // If the choice is cancelled, the partner labels keep their old values; the articles are read
    // again either way.
    if (const auto izbor = izaberiPartnera(this)) {
        PARTSIFRA_N2->setText(izbor->sifraTekst());
        PARTNAZIV_N2->setText(izbor->ime);
    }
    ucitajArtikle();
}

void TFPredRacun::GradBtn17Click()
{
    const int broj = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("BrojDokumenta")).toInt();
    const QString godina = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("Godina")).toString();
    // The row's rbr is taken before saving, so the same pro-forma is selected again after the list
    // is reloaded.
    const int rbr = tekuca(DBGrid6, m_spisakF, m_spisak, QStringLiteral("rbr")).toInt();
    if (!broj)
        return;
    const Baza::Ishod i = PredracunPosao::sacuvajNapomenu(m_db, broj, godina, Edit1->text());
    if (!i.ok && !i.poruka.isEmpty()) {
        // An outcome with a title is shown as a warning under that title; without one it is shown
        // as an error. The list is reloaded in every case.
        if (i.naslov.isEmpty())
            Poruke::greska(i.poruka, this);
        else
            Poruke::upozori(i.poruka, this, i.naslov);
    }
    ucitajSpisak(rbr, false);
}

void TFPredRacun::GradBtn12Click()
{
    // Clears the article search so the next opening starts unfiltered. After otvori() the window
    // is ApplicationModal, so isModal() is true and accept() is taken.
    Edit2->clear();
    if (isModal())
        accept();
    else
        hide();
}
