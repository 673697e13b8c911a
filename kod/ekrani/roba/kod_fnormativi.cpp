// The recipes screen.

#include "kod/ekrani/roba/kod_fnormativi.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/roba/normativi_posao.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates a line edit parented to `r`, named `ime`, at least 34 pixels high, and registers it with
// `Tastatura` under the keyboard code `kod`; `sledeci` defaults to 0 when the caller gives no
// second code.
QLineEdit* polje(QWidget* r, const char* ime, int kod, int sledeci = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMinimumHeight(34);
    Tastatura::registruj(kod, e, sledeci, Tastatura::KlikIUlaz);
    return e;
}

// Creates a label parented to `r`, named `ime`, with an empty text unless `tekst` is given.
QLabel* oznaka(QWidget* r, const char* ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, r);
    l->setObjectName(QString::fromLatin1(ime));
    return l;
}

// Column that holds each row's key in the article set and in the recipe set; the selection logic
// reads both sets through it.
const QString RBR = QStringLiteral("rbr");

} // namespace

// Builds two pages in `Strane` and wires them. The article list and the recipe panel share page 0.
// `StranaSirovine` holds the raw-material entry and edit form. No data is read here; `showEvent`
// does the first load.
TFNormativi::TFNormativi(const QSqlDatabase& db, QWidget* parent)
    : ZaobljeniDijalog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FNormativi"));
    resize(1240, 760);
    auto* glavni = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    auto* naslov = oznaka(this, "Label_naslov", QStringLiteral("Normativi"));
    naslov->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt;"));
    Dodir::prevlacenje(naslov, this);
    GradBtnT = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 44, 44);
    OPCIJA5 = Dodir::dugme(this, QStringLiteral("OPCIJA5"), QStringLiteral("Zatvori"), 100, 44);
    SpeedButton16 = Dodir::dugme(this, QStringLiteral("SpeedButton16"), QStringLiteral("Unos"), 100, 44);
    SpeedButton43 = Dodir::dugme(this, QStringLiteral("SpeedButton43"), QStringLiteral("Izmena"), 100, 44);
    SpeedButton16->setToolTip(QStringLiteral("Unos sirovine"));
    SpeedButton43->setToolTip(QStringLiteral("Izmena sirovine"));
    vrh->addWidget(naslov, 1);
    vrh->addWidget(SpeedButton16);
    vrh->addWidget(SpeedButton43);
    vrh->addWidget(GradBtnT);
    vrh->addWidget(OPCIJA5);
    glavni->addLayout(vrh);
    // `strana1` is added first, so it is index 0; `nazad` relies on that when it calls
    // `setCurrentIndex(0)`.
    Strane = new QStackedWidget(this);
    Strane->setObjectName(QStringLiteral("Strane"));
    auto* strana1 = new QWidget(Strane);
    strana1->setObjectName(QStringLiteral("StranaNormativa"));
    auto* telo = new QHBoxLayout(strana1);
    telo->setContentsMargins(0, 0, 0, 0);
    Strane->addWidget(strana1);
    glavni->addWidget(Strane, 1);

    // Article list.
    auto* levo = new QVBoxLayout;
    auto* filteri = new QHBoxLayout;
    // `Edit76` filters the list by code and `Edit4` by name. Each change of text calls
    // `postaviFilter` again for its column.
    Edit76 = polje(this, "Edit76", KOD_SIFRA);
    Edit4 = polje(this, "Edit4", KOD_NAZIV);
    Edit76->setPlaceholderText(QStringLiteral("Šifra"));
    Edit4->setPlaceholderText(QStringLiteral("Naziv"));
    filteri->addWidget(Edit76, 1);
    filteri->addWidget(Edit4, 3);
    levo->addLayout(filteri);
    auto* vrste = new QHBoxLayout;
    RadioGroup23_Sve = new QRadioButton(QStringLiteral("Sve"), this);
    RadioGroup23_Proizvodi = new QRadioButton(QStringLiteral("Proizvodi"), this);
    RadioGroup23_Sirovine = new QRadioButton(QStringLiteral("Sirovine"), this);
    RadioGroup23_Sve->setObjectName(QStringLiteral("RadioGroup23_Sve"));
    RadioGroup23_Proizvodi->setObjectName(QStringLiteral("RadioGroup23_Proizvodi"));
    RadioGroup23_Sirovine->setObjectName(QStringLiteral("RadioGroup23_Sirovine"));
    RadioGroup23_Sve->setChecked(true);
    // All three buttons rerun `vrstaFilter` on a click. `Sve` starts checked, so no type filter
    // applies at first.
    for (QRadioButton* rb : {RadioGroup23_Sve, RadioGroup23_Proizvodi, RadioGroup23_Sirovine}) {
        vrste->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] { vrstaFilter(); });
    }
    Label16 = oznaka(this, "Label16");
    vrste->addStretch(1);
    vrste->addWidget(Label16);
    levo->addLayout(vrste);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    levo->addWidget(DBGrid2, 1);
    telo->addLayout(levo, 5);

    // The grid shows `m_filterArtikala`, not `m_artikli`. Every grid index must go through
    // `mapToSource` before the set is read by row.
    m_artikli = new SkupModel(this);
    m_filterArtikala = new SkupFilter(this);
    m_filterArtikala->setSourceModel(m_artikli);
    Mreza::podesi(DBGrid2, m_filterArtikala, true, Mreza::Podebljano::Uvek);
    const QList<std::pair<const char*, const char*>> naslovi{
        {"RBR_P", "Sifra"}, {"UsluznaKolicina", "Usl.kol."}, {"CenaVikend", "Cena vik."}, {"NabCena", "Nab. cena"},
        {"VART", "Vrsta"}};
    for (const auto& [k, n] : naslovi)
        m_artikli->postaviNaslov(QString::fromLatin1(k), QString::fromLatin1(n));
    // Rows are coloured by the `VrstaArtikli` value; rows with other values keep the grid's
    // default colours.
    m_artikli->postaviBojenje(QStringLiteral("VrstaArtikli"), SkupModel::poStanju({
        {QStringLiteral("2"), Boje::izBgr(0xDFD0D2)}, {QStringLiteral("3"), Boje::izBgr(0xC8D7E8)}}));
    // Tapping either filter field resets all article filtering. Both texts are cleared, `Sve` is
    // checked, and the filter is removed last. This undoes the empty-text filters that the clears
    // set through `textChanged`.
    for (QLineEdit* e : {Edit4, Edit76}) {
        Dodir::klik(e, [this] {
            Edit4->clear();
            Edit76->clear();
            RadioGroup23_Sve->setChecked(true);
            m_filterArtikala->ukloniFilter();
        });
    }
    connect(Edit76, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_filterArtikala->postaviFilter(QStringLiteral("RBR_P"), t);
    });
    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The name is trimmed and lowered before it is matched against `NAZ_P`. The code filter
        // above passes the text exactly as typed.
        m_filterArtikala->postaviFilter(QStringLiteral("NAZ_P"), t.trimmed().toLower());
    });
    // Keeps `Label16` equal to the number of visible rows after every kind of change to the
    // filtered model.
    const auto broji = [this] { Label16->setText(QString::number(m_filterArtikala->rowCount())); };
    connect(m_filterArtikala, &QAbstractItemModel::modelReset, this, broji);
    connect(m_filterArtikala, &QAbstractItemModel::layoutChanged, this, broji);
    connect(m_filterArtikala, &QAbstractItemModel::rowsInserted, this, broji);
    connect(m_filterArtikala, &QAbstractItemModel::rowsRemoved, this, broji);

    // Recipe panel.
    auto* desno = new QVBoxLayout;
    Panel16 = new QWidget(this);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    auto* rv = new QVBoxLayout(Panel16);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* rvrh = new QHBoxLayout;
    Label18 = oznaka(Panel16, "Label18", QStringLiteral("Normativi"));
    Label18->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Edit3 = polje(Panel16, "Edit3", KOD_FILTER_RECEPTA);
    SpeedButton27 = Dodir::dugme(Panel16, QStringLiteral("SpeedButton27"), QStringLiteral("Obrisi"), 100, 44);
    rvrh->addWidget(Label18, 1);
    rvrh->addWidget(Edit3, 1);
    rvrh->addWidget(SpeedButton27);
    rv->addLayout(rvrh);
    DBGrid8 = new QTableView(Panel16);
    DBGrid8->setObjectName(QStringLiteral("DBGrid8"));
    rv->addWidget(DBGrid8, 1);
    auto* podnozje = new QHBoxLayout;
    podnozje->addStretch(1);
    podnozje->addWidget(oznaka(Panel16, "Label_vrednost", QStringLiteral("Vrednost artikla :")));
    VRED_ARTIKLA = oznaka(Panel16, "VRED_ARTIKLA");
    VRED_ARTIKLA->setStyleSheet(QStringLiteral("font-weight: bold;"));
    podnozje->addWidget(VRED_ARTIKLA);
    rv->addLayout(podnozje);
    desno->addWidget(Panel16, 1);

    // One model serves two uses. For a product it holds that product's recipe lines. For a raw
    // material it holds the articles that use it. `prikaziTekuci` decides which.
    m_recept = new SkupModel(this);
    m_filterRecepta = new SkupFilter(this);
    m_filterRecepta->setSourceModel(m_recept);
    Mreza::podesi(DBGrid8, m_filterRecepta, false);
    const QList<std::pair<const char*, const char*>> kolone{
        {"VART", ""}, {"JM_1", "JM"}, {"Kolicina", "Kolicina"}, {"NABCena", "Cena nab."}, {"VRED", "Vrednost"}};
    for (const auto& [k, n] : kolone)
        m_recept->postaviNaslov(QString::fromLatin1(k), QString::fromLatin1(n));
    m_recept->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_recept->postaviFormat(QStringLiteral("NABCena"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_recept->postaviFormat(QStringLiteral("VRED"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& t) {
        // `Sadrzi` keeps the rows whose `Naziv` contains the typed text anywhere.
        m_filterRecepta->postaviFilter(QStringLiteral("Naziv"), t, SkupFilter::Nacin::Sadrzi);
    });
    // A tap clears the recipe search and drops its filter.
    Dodir::klik(Edit3, [this] {
        Edit3->clear();
        m_filterRecepta->ukloniFilter();
    });

    // Entry panel.
    Panel17 = new QWidget(this);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    auto* g = new QGridLayout(Panel17);
    g->addWidget(oznaka(Panel17, "Label_unos", QStringLiteral("Izaberite normativi")), 0, 0, 1, 4);
    SpeedButton25 = Dodir::dugme(Panel17, QStringLiteral("SpeedButton25"), QStringLiteral("Sirovina"), 110, 44);
    NAZIV_S = oznaka(Panel17, "NAZIV_S");
    SIFRA_S = oznaka(Panel17, "SIFRA_S");
    JM_S = oznaka(Panel17, "JM_S");
    g->addWidget(SpeedButton25, 1, 0);
    g->addWidget(NAZIV_S, 1, 1);
    g->addWidget(SIFRA_S, 1, 2);
    g->addWidget(JM_S, 1, 3);
    Label_Kolicina = oznaka(Panel17, "Label_Kolicina", QStringLiteral("Kolicina"));
    // The quantity starts at "0". `OPCIJA30Click` sets it back to "0" after each successful add.
    CalcEdit6 = polje(Panel17, "CalcEdit6", KOD_KOLICINA);
    Tastatura::ceoTekst(CalcEdit6);
    CalcEdit6->setText(QStringLiteral("0"));
    OPCIJA30 = Dodir::dugme(Panel17, QStringLiteral("OPCIJA30"), QStringLiteral("Dodaj"), 110, 44);
    g->addWidget(Label_Kolicina, 2, 0);
    g->addWidget(CalcEdit6, 2, 1, 1, 2);
    g->addWidget(OPCIJA30, 2, 3);
    desno->addWidget(Panel17);
    telo->addLayout(desno, 4);

    // Raw-material page.
    StranaSirovine = new QWidget(Strane);
    StranaSirovine->setObjectName(QStringLiteral("StranaSirovine"));
    auto* sg = new QGridLayout(StranaSirovine);
    Label_sirovina = oznaka(StranaSirovine, "Label_sirovina", QStringLiteral("Unos"));
    Label_sirovina->setAlignment(Qt::AlignCenter);
    Label_sirovina->setMinimumHeight(40);
    sg->addWidget(Label_sirovina, 0, 0, 1, 5);
    sg->addWidget(oznaka(StranaSirovine, "Label_naziv_s", QStringLiteral("Naziv")), 1, 0);
    // Passes `KOD_NAB_CENA`, the code that `CalcEdit4` is registered under below, as `sledeci`.
    // Its length is capped at the service's limit for raw-material names.
    Edit1 = polje(StranaSirovine, "Edit1", KOD_NAZIV_SIROVINE, KOD_NAB_CENA);
    Edit1->setMaxLength(NormativiPosao::NAJVISE_ZNAKOVA_SIROVINE);
    sg->addWidget(Edit1, 1, 1, 1, 4);
    sg->addWidget(oznaka(StranaSirovine, "Label_jm_s", QStringLiteral("Jedinica mere")), 2, 0);
    const QStringList& jm = NormativiPosao::jedinice();
    // Takes the first four entries of `NormativiPosao::jedinice()`, so that list needs at least
    // four. `jedinica` and `postaviJedinicu` assume the same order of buttons. A click on any unit
    // moves the focus to the price and selects its text.
    for (int i = 0; i < 4; ++i) {
        RadioGroup1[i] = new QRadioButton(jm.at(i), StranaSirovine);
        RadioGroup1[i]->setObjectName(QStringLiteral("RadioGroup1_") + jm.at(i));
        RadioGroup1[i]->setMinimumHeight(40);
        sg->addWidget(RadioGroup1[i], 2, 1 + i);
        connect(RadioGroup1[i], &QRadioButton::clicked, this, [this] {
            CalcEdit4->setFocus();
            CalcEdit4->selectAll();
        });
    }
    // The first unit is the default for a new raw material.
    RadioGroup1[0]->setChecked(true);
    sg->addWidget(oznaka(StranaSirovine, "Label_nab_s", QStringLiteral("Nabavna Cena")), 3, 0);
    CalcEdit4 = polje(StranaSirovine, "CalcEdit4", KOD_NAB_CENA);
    Tastatura::ceoTekst(CalcEdit4);
    sg->addWidget(CalcEdit4, 3, 1, 1, 2);
    OPCIJA24 = Dodir::dugme(StranaSirovine, QStringLiteral("OPCIJA24"), QStringLiteral("Unesi"), 120, 50);
    OPCIJA25 = Dodir::dugme(StranaSirovine, QStringLiteral("OPCIJA25"), QStringLiteral("Otkazi"), 120, 50);
    OPCIJA_Nazad = Dodir::dugme(StranaSirovine, QStringLiteral("OPCIJA_Nazad"), QStringLiteral("Nazad"), 120, 50);
    sg->addWidget(OPCIJA24, 4, 1);
    sg->addWidget(OPCIJA25, 4, 2);
    sg->addWidget(OPCIJA_Nazad, 4, 4);
    sg->setRowStretch(5, 1);
    sg->setColumnStretch(4, 1);
    Strane->addWidget(StranaSirovine);
    // Names are stored in upper case: they are shown so while typed.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The comparison ends the recursion. `setText` fires `textChanged` again, and the second
        // pass finds the text already in upper case. The cursor is saved and restored because
        // `setText` moves it to the end.
        if (t != t.toUpper()) {
            const int c = Edit1->cursorPosition();
            Edit1->setText(t.toUpper());
            Edit1->setCursorPosition(c);
        }
    });
    // Key handling for `Edit1`, `CalcEdit4` and `CalcEdit6` is done in `eventFilter`.
    Edit1->installEventFilter(this);
    CalcEdit4->installEventFilter(this);
    connect(SpeedButton16, &QPushButton::clicked, this, &TFNormativi::SpeedButton16Click);
    connect(SpeedButton43, &QPushButton::clicked, this, &TFNormativi::SpeedButton43Click);
    connect(OPCIJA24, &QPushButton::clicked, this, &TFNormativi::OPCIJA24Click);
    connect(OPCIJA25, &QPushButton::clicked, this, &TFNormativi::OPCIJA25Click);
    connect(OPCIJA_Nazad, &QPushButton::clicked, this, &TFNormativi::nazad);

    CalcEdit6->installEventFilter(this);
    connect(SpeedButton25, &QPushButton::clicked, this, &TFNormativi::SpeedButton25Click);
    connect(OPCIJA30, &QPushButton::clicked, this, &TFNormativi::OPCIJA30Click);
    connect(SpeedButton27, &QPushButton::clicked, this, &TFNormativi::SpeedButton27Click);
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // "Zatvori" accepts the dialog. Escape goes through `reject`, which first leaves the
    // raw-material page.
    connect(OPCIJA5, &QPushButton::clicked, this, &QDialog::accept);
    // Each change of the current article reloads the right-hand panel.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { prikaziTekuci(); });
}

// Loads again on every show, so reopening the dialog shows the current data.
void TFNormativi::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    ucitaj();
}

// Remembers the current article, reloads the set, and puts the selection back. If `Ekran::citaj`
// reports failure, the method stops and the grid and panel stay as they were.
void TFNormativi::ucitaj()
{
    const int bio = tekuci();
    if (!Ekran::citaj(this, [&] { m_artikli->postavi(NormativiPosao::artikli(m_db)); }))
        return;
    // Hides the key, search and type columns after each load, once the new set is in the model.
    for (const char* k : {"rbr", "NAZ_P", "VrstaArtikli"})
        DBGrid2->setColumnHidden(m_artikli->kolona(QString::fromLatin1(k)), true);
    Label16->setText(QString::number(m_filterArtikala->rowCount()));
    // If the old article is gone or filtered out (for example `bio` is 0 because the list was
    // empty), the first visible row becomes current. An empty list leaves no current row.
    if (!postaviNa(bio) && m_filterArtikala->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_filterArtikala->index(0, 0));
    // Refreshes the panel even when no row change fired. With an empty list this is the only path
    // that clears the panel.
    prikaziTekuci();
}

// Returns the key of the current article, or 0 when no row is current.
int TFNormativi::tekuci() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid())
        return 0;
    return m_artikli->skup().vrednost(m_filterArtikala->mapToSource(i).row(), RBR).toInt();
}

// Searches the visible rows one by one for the article with key `rbr`. It returns false when `rbr`
// is 0 or below, or when that article is filtered out or missing.
bool TFNormativi::postaviNa(int rbr)
{
    if (rbr <= 0)
        return false;
    for (int red = 0; red < m_filterArtikala->rowCount(); ++red) {
        const QModelIndex i = m_filterArtikala->index(red, 0);
        if (m_artikli->skup().vrednost(m_filterArtikala->mapToSource(i).row(), RBR).toInt() == rbr) {
            // A new row shows itself through the grid's row change; read once.
            if (DBGrid2->currentIndex().row() == i.row())
                prikaziTekuci();
            else
                DBGrid2->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Chooses the panel's content from the current article's type. A product gets its recipe and
// value, a raw material gets the articles that use it, and anything else gets an empty set. With
// no current row, `red` is -1 and both `rbr` and `vrsta` are 0.
void TFNormativi::prikaziTekuci()
{
    const QModelIndex i = DBGrid2->currentIndex();
    const int red = i.isValid() ? m_filterArtikala->mapToSource(i).row() : -1;
    const int rbr = red < 0 ? 0 : m_artikli->skup().vrednost(red, RBR).toInt();
    const int vrsta = red < 0 ? 0 : m_artikli->skup().vrednost(red, QStringLiteral("VrstaArtikli")).toInt();
    const bool proizvod = vrsta == Kod::Vrsta::SopstveniProizvod;
    if (!Ekran::citaj(this, [&] {
        if (proizvod) {
            m_recept->postavi(NormativiPosao::recept(m_db, rbr));
            const double v = NormativiPosao::vrednostRecepta(m_db, rbr);
            // The value is shown only when the recipe has lines; an empty recipe leaves the label
            // blank.
            VRED_ARTIKLA->setText(m_recept->skup().brojRedova() == 0 ? QString() : Formati::dveDecimale(v));
            Label18->setText(QStringLiteral("Normativi"));
        } else if (vrsta == Kod::Vrsta::Sirovina) {
            m_recept->postavi(NormativiPosao::gdeSeKoristi(m_db, rbr));
            VRED_ARTIKLA->clear();
            // The caption becomes the raw material's name followed by " se nalazi u artiklima".
            // The product branch sets it back to "Normativi", while the last branch leaves it as
            // it was.
            Label18->setText(m_artikli->skup().vrednost(red, QStringLiteral("Naziv")).toString()
                             + QStringLiteral(" se nalazi u artiklima"));
        } else {
            m_recept->postavi(Skup());
            VRED_ARTIKLA->clear();
        }
    }))
        return;
    // The recipe set's key columns are hidden after each reload.
    for (const char* k : {"rbr", "SifraRobe", "SifraRobeSirovina"})
        DBGrid8->setColumnHidden(m_recept->kolona(QString::fromLatin1(k)), true);
    // The entry panel and the delete button appear only for products. `SpeedButton27Click` also
    // checks that the button is visible.
    Panel17->setVisible(proizvod);
    SpeedButton27->setVisible(proizvod);
    // Each change of article drops a raw material chosen for the previous product.
    ocistiSirovinu();
    // Since `SIFRA_S` was just cleared, "Izmena" is enabled here only when the current article is
    // itself a raw material.
    SpeedButton43->setEnabled(sirovinaZaIzmenu() > 0);
}

// Signals are blocked while the text fields are cleared, so their handlers do not set name and
// code filters. Then it filters `VrstaArtikli` by prefix for the checked kind, or removes all
// filters for `Sve`.
void TFNormativi::vrstaFilter()
{
    Edit4->blockSignals(true);
    Edit76->blockSignals(true);
    Edit4->clear();
    Edit76->clear();
    Edit4->blockSignals(false);
    Edit76->blockSignals(false);
    if (RadioGroup23_Proizvodi->isChecked())
        m_filterArtikala->postaviFilter(QStringLiteral("VrstaArtikli"), QStringLiteral("2"), SkupFilter::Nacin::Pocinje);
    else if (RadioGroup23_Sirovine->isChecked())
        m_filterArtikala->postaviFilter(QStringLiteral("VrstaArtikli"), QStringLiteral("3"), SkupFilter::Nacin::Pocinje);
    else
        m_filterArtikala->ukloniFilter();
}

void TFNormativi::ocistiSirovinu()
{
    NAZIV_S->clear();
    SIFRA_S->clear();
    JM_S->clear();
}

// Opens the article chooser modally in `Normativ` mode. The key the chooser reports decides the
// rest. `Unos` opens a new raw material seeded with the search text. `Izmena` edits the chosen
// one. Any other key with a choice fills the line to be added.
void TFNormativi::SpeedButton25Click()
{
    ocistiSirovinu();
    Tfartikli izbor(m_db, ArtikliIzborPosao::Mod::Normativ, this);
    // The chooser's name search filters the recipe grid below it too, until
    // the next line is added.
    connect(izbor.Edit4, &QLineEdit::textChanged, this, [this](const QString& t) {
        // While the chooser is open, its name search also narrows the recipe grid. That filter
        // stays until `OPCIJA30Click` removes it after a successful add.
        m_filterRecepta->postaviFilter(QStringLiteral("Naziv"), t.trimmed(), SkupFilter::Nacin::Sadrzi);
    });
    izbor.exec();
    const auto& a = izbor.izbor();
    // `Unos` is checked before the choice, so it works even when nothing was picked.
    if (izbor.kljuc() == Tfartikli::Kljuc::Unos) {
        SpeedButton16Click();
        // Set after `SpeedButton16Click`, because that call clears `Edit1` through
        // `OPCIJA25Click`.
        Edit1->setText(izbor.Edit4->text().trimmed().toUpper());
        Edit1->selectAll();
        return;
    }
    if (!a)
        return;
    if (izbor.kljuc() == Tfartikli::Kljuc::Izmena) {
        // `sirovinaZaIzmenu` reads `SIFRA_S` only when the current grid row is not a raw material.
        // The field is cleared afterwards, so the code does not stay in the entry panel.
        SIFRA_S->setText(QString::number(a->rbr));
        SpeedButton43Click();
        SIFRA_S->clear();
        return;
    }
    NAZIV_S->setText(a->naziv);
    SIFRA_S->setText(QString::number(a->rbr));
    JM_S->setText(a->jm);
    // Enabled because `SIFRA_S` now holds the chosen code, which `sirovinaZaIzmenu` falls back to.
    SpeedButton43->setEnabled(true);
    CalcEdit6->setFocus();
    CalcEdit6->selectAll();
}

void TFNormativi::OPCIJA30Click()
{
    // The product is the current article. The raw material comes from `SIFRA_S`, which gives 0
    // when the field is empty. A quantity that does not parse is sent as 0, and `dodaj` makes the
    // checks.
    const int proizvod = tekuci();
    bool ok = false;
    const double kolicina = Formati::broj(CalcEdit6->text().trimmed(), &ok);
    const NormativiPosao::Rezultat r = NormativiPosao::dodaj(m_db, proizvod, SIFRA_S->text().toInt(),
                                                             ok ? kolicina : 0);
    if (!r.ok) {
        // `r.kolicina` marks a fault in the quantity. Only that case highlights the caption and
        // returns the focus to the field.
        if (r.kolicina) {
            // Red and bold until the quantity is left.
            Label_Kolicina->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            Poruke::upozori(r.poruka, this);
            CalcEdit6->setFocus();
        } else if (!r.poruka.isEmpty()) {
            Poruke::upozori(r.poruka, this);
        }
        return;
    }
    // Drops any recipe filter, including one left by the chooser's search, so the new line can be
    // seen. Then it reloads and selects the product again.
    m_filterRecepta->ukloniFilter();
    ucitaj();
    postaviNa(proizvod);
    if (m_filterRecepta->rowCount() > 0)
        DBGrid8->setCurrentIndex(m_filterRecepta->index(m_filterRecepta->rowCount() - 1, 0));
    CalcEdit6->setText(QStringLiteral("0"));
    CalcEdit6->setFocus();
}

void TFNormativi::SpeedButton27Click()
{
    // Needs a current recipe row and the delete button shown, which happens only for products. The
    // product is read first so it can be selected again after the reload.
    const QModelIndex i = DBGrid8->currentIndex();
    const int proizvod = tekuci();
    if (!i.isValid() || !SpeedButton27->isVisible())
        return;
    // The key of the recipe line itself, not of its raw material; `obrisi` deletes by this key.
    const int linija = m_recept->skup().vrednost(m_filterRecepta->mapToSource(i).row(), RBR).toInt();
    if (!Poruke::pitaj(QStringLiteral("Želite da obrisete normativ?"), this))
        return;
    // A failure is shown only when it carries a message, and the reload happens in both cases.
    const NormativiPosao::Rezultat r = NormativiPosao::obrisi(m_db, linija);
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    ucitaj();
    postaviNa(proizvod);
}

// Returns the current article's key if it is a raw material, otherwise the code in `SIFRA_S`. An
// empty or non-numeric `SIFRA_S` gives 0, which `SpeedButton43Click` treats as nothing to edit.
int TFNormativi::sirovinaZaIzmenu() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    if (i.isValid()) {
        const int red = m_filterArtikala->mapToSource(i).row();
        if (m_artikli->skup().vrednost(red, QStringLiteral("VrstaArtikli")).toInt() == Kod::Vrsta::Sirovina)
            return m_artikli->skup().vrednost(red, RBR).toInt();
    }
    return SIFRA_S->text().toInt();
}

// Returns the text of the checked unit, or the first unit when none is checked.
QString TFNormativi::jedinica() const
{
    for (int i = 0; i < 4; ++i) {
        if (RadioGroup1[i]->isChecked())
            return RadioGroup1[i]->text();
    }
    return NormativiPosao::jedinice().first();
}

// The unit goes through `jedinicaIz` before the lookup, so the stored form is matched against the
// list's form.
void TFNormativi::postaviJedinicu(const QString& jm)
{
    // A unit the screen does not offer leaves the choice as it was.
    const int i = NormativiPosao::jedinice().indexOf(NormativiPosao::jedinicaIz(jm));
    if (i >= 0)
        RadioGroup1[i]->setChecked(true);
}

// New mode: `m_sirovina` 0 marks a new raw material. `OPCIJA25Click` then empties the fields and
// focuses the name.
void TFNormativi::SpeedButton16Click()
{
    m_sirovina = 0;
    Label_sirovina->setText(QStringLiteral("Unos"));
    Label_sirovina->setStyleSheet(QStringLiteral("font-weight: bold; background-color: %1;")
                                      .arg(Boje::izBgr(0xC0DCC0).name()));
    OPCIJA24->setText(QStringLiteral("Unesi"));
    OPCIJA24->setStyleSheet(QStringLiteral("background-color: %1;").arg(Boje::izBgr(0xC0DCC0).name()));
    Strane->setCurrentWidget(StranaSirovine);
    OPCIJA25Click();
}

// Edit mode for the raw material from `sirovinaZaIzmenu`. With no code it returns before the page
// changes.
void TFNormativi::SpeedButton43Click()
{
    const int rbr = sirovinaZaIzmenu();
    if (rbr <= 0)
        return;
    m_sirovina = rbr;
    Label_sirovina->setText(QStringLiteral("Izmena"));
    Label_sirovina->setStyleSheet(QStringLiteral("font-weight: bold; background-color: %1;")
                                      .arg(Boje::izBgr(0xAEC9FF).name()));
    OPCIJA24->setText(QStringLiteral("Izmeni"));
    OPCIJA24->setStyleSheet(QStringLiteral("background-color: %1;").arg(Boje::izBgr(0xAEC9FF).name()));
    Strane->setCurrentWidget(StranaSirovine);
    OPCIJA25Click();
}

// "Otkazi" puts the form back. A new entry gets empty fields with price 0. An edit reloads the
// stored raw material. If that raw material no longer exists, the user is warned and returned to
// the list.
void TFNormativi::OPCIJA25Click()
{
    if (m_sirovina <= 0) {
        CalcEdit4->setText(QStringLiteral("0"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    std::optional<NormativiPosao::Sirovina> s;
    if (!Ekran::citaj(this, [&] { s = NormativiPosao::sirovina(m_db, m_sirovina); }))
        return;
    if (!s) {
        Poruke::upozori(NormativiPosao::PORUKA_NEMA, this);
        nazad();
        return;
    }
    Edit1->setText(s->naziv);
    postaviJedinicu(s->jm);
    CalcEdit4->setText(Formati::dveDecimale(s->nabCena));
    Edit1->setFocus();
    Edit1->selectAll();
}

// Saves with `m_sirovina` as the key, where 0 means new. On failure the focus goes to the name
// only for the name message, and to the price otherwise. On success the list is reloaded. A new
// entry is cleared for the next one, while an edit keeps its values on the page.
void TFNormativi::OPCIJA24Click()
{
    const NormativiPosao::Rezultat r = NormativiPosao::sacuvajSirovinu(m_db, m_sirovina, Edit1->text(), jedinica(),
                                                                       CalcEdit4->text());
    if (!r.ok) {
        if (!r.poruka.isEmpty())
            Poruke::upozori(r.poruka, this);
        if (r.poruka == NormativiPosao::PORUKA_NAZIV_SIROVINE)
            Edit1->setFocus();
        else
            CalcEdit4->setFocus();
        return;
    }
    ucitaj();
    if (m_sirovina <= 0)
        OPCIJA25Click();
}

// On the raw-material page, closing or Escape returns to the list instead of closing the dialog.
void TFNormativi::reject()
{
    if (Strane->currentWidget() == StranaSirovine) {
        nazad();
        return;
    }
    ZaobljeniDijalog::reject();
}

// Returns to page 0 and reloads. The focus goes to the quantity when the entry panel is shown,
// that is, when the current article is a product.
void TFNormativi::nazad()
{
    Strane->setCurrentIndex(0);
    ucitaj();
    if (Panel17->isVisible())
        CalcEdit6->setFocus();
}

// In `Edit1` and `CalcEdit4`, Escape goes back to the list. Enter moves from the name to the
// price, and Enter in the price saves. In `CalcEdit6`, Enter adds the line, Down opens the
// chooser, and losing focus clears the red caption. Handled keys return true; everything else goes
// to the base class.
bool TFNormativi::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Edit1 || o == CalcEdit4) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape) {
            nazad();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == Edit1) {
                CalcEdit4->setFocus();
                CalcEdit4->selectAll();
            } else {
                OPCIJA24Click();
            }
            return true;
        }
    }
    if (o == CalcEdit6) {
        if (e->type() == QEvent::FocusOut) {
            Label_Kolicina->setStyleSheet(QString());
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                OPCIJA30Click();
                return true;
            }
            if (k == Qt::Key_Down) {
                SpeedButton25Click();
                return true;
            }
        }
    }
    return ZaobljeniDijalog::eventFilter(o, e);
}
