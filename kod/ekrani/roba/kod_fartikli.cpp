// The article picker: list page with its filters, quick entry page.

#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QButtonGroup>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace ArtikliIzborPosao;

namespace {

// Creates a line edit for the pages below, at least 34 pixels high and registered with Tastatura
// under `kod`. `sledeci` is passed on as the code of the following field, or 0 when the caller
// gives none. Both are passed with `Tastatura::KlikIUlaz`.
QLineEdit* polje(QWidget* r, const char* ime, int kod, int sledeci = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMinimumHeight(34);
    Tastatura::registruj(kod, e, sledeci, Tastatura::KlikIUlaz);
    return e;
}

} // namespace

// The constructor builds both pages and ends with `ucitaj()`, so the list is already filled when
// `izaberi` shows the picker. `mod` selects which kinds are listed. It also selects which kind the
// quick entry page starts with, and whether the recipe keys in `eventFilter` apply.
Tfartikli::Tfartikli(const QSqlDatabase& db, Mod mod, QWidget* parent)
    : ZaobljeniDijalog(parent), m_db(db), m_mod(mod)
{
    setObjectName(QStringLiteral("fartikli"));
    resize(1000, 640);
    auto* glavni = new QVBoxLayout(this);
    auto* naslov = new QLabel(QStringLiteral("Izaberite artikal"), this);
    naslov->setObjectName(QStringLiteral("Label_naslov"));
    naslov->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt;"));
    Dodir::prevlacenje(naslov, this);

    auto* vrh = new QHBoxLayout;
    SpeedButton23 = Dodir::dugme(this, QStringLiteral("SpeedButton23"), QStringLiteral("Pregled"), 100, 44);
    SpeedButton16 = Dodir::dugme(this, QStringLiteral("SpeedButton16"), QStringLiteral("Unos"), 100, 44);
    SpeedButton26 = Dodir::dugme(this, QStringLiteral("SpeedButton26"), QStringLiteral("Izaberi"), 100, 44);
    GradBtnT = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 44, 44);
    GradBtn14 = Dodir::dugme(this, QStringLiteral("GradBtn14"), QStringLiteral("Zatvori"), 100, 44);
    vrh->addWidget(naslov, 1);
    for (QPushButton* b : {SpeedButton23, SpeedButton16, SpeedButton26, GradBtnT, GradBtn14})
        vrh->addWidget(b);
    glavni->addLayout(vrh);

    // The list page is added first (index 0) and the quick entry page second (index 1).
    // `showEvent`, `SpeedButton23Click`, `SpeedButton16Click` and the Escape key in `eventFilter`
    // all switch pages by these indexes.
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    glavni->addWidget(Notebook1, 1);

    // List page.
    auto* lista = new QWidget(Notebook1);
    auto* lv = new QVBoxLayout(lista);
    auto* filteri = new QHBoxLayout;
    Edit5 = polje(lista, "Edit5", KOD_SIFRA);
    Edit4 = polje(lista, "Edit4", KOD_NAZIV);
    Edit5->setPlaceholderText(QStringLiteral("Šifra"));
    Edit4->setPlaceholderText(QStringLiteral("Naziv"));
    filteri->addWidget(Edit5, 1);
    filteri->addWidget(Edit4, 3);
    lv->addLayout(filteri);
    DBGrid3 = new QTableView(lista);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    lv->addWidget(DBGrid3, 1);
    Notebook1->addWidget(lista);

    // The grid shows `m_filter`, not `m_model`. A grid row must therefore be mapped with
    // `mapToSource` before it is read from `m_model->skup()`, as `SpeedButton26Click` and
    // `OPCIJA24Click` do.
    m_model = new SkupModel(this);
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    Mreza::podesi(DBGrid3, m_filter, true, Mreza::Podebljano::Uvek);
    const QList<std::pair<const char*, const char*>> naslovi{
        {"RBR_P", "Sifra"}, {"VART", "Vrsta artikla"}, {"Kolicina_Lager", "Na lageru"},
        {"UsluznaKolicina", "Usl.kol."}, {"MPCena", "Cena MP"}, {"NabCena", "Cena nab."},
        {"CenaDnevna", "Cena dnev."}, {"CenaVikend", "Cena vikend"}};
    for (const auto& [k, n] : naslovi)
        m_model->postaviNaslov(QString::fromLatin1(k), QString::fromLatin1(n));
    // The VAT column is rounded to a whole number before the percent sign is added. For example,
    // 17.6 is shown as the formatted 18 followed by '%'.
    m_model->postaviFormat(QStringLiteral("Kolicina_Lager"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_model->postaviFormat(QStringLiteral("PDV"), [](const QVariant& v) { return Formati::opsti(std::nearbyint(v.toDouble())) + u'%'; });
    // Rows are coloured by their `VrstaArtikli` value. Kinds 1 and 4 stay white, and kinds 2, 3
    // and 5 each get their own colour.
    m_model->postaviBojenje(QStringLiteral("VrstaArtikli"), SkupModel::poStanju({
        {QStringLiteral("1"), Qt::white}, {QStringLiteral("4"), Qt::white},
        {QStringLiteral("2"), Boje::izBgr(0xE8DBDD)}, {QStringLiteral("3"), Boje::izBgr(0xC8D7E8)},
        {QStringLiteral("5"), Boje::izBgr(0xEED6C4)}}));

    // Own filters: a click empties both and shows every article again.
    for (QLineEdit* e : {Edit4, Edit5}) {
        // Clearing the fields also emits `textChanged`, which reaches `ukloniFilter` through the
        // handlers below.
        Dodir::klik(e, [this] {
            Edit4->clear();
            Edit5->clear();
            m_filter->ukloniFilter();
        });
    }
    // The name filter is trimmed and lowercased; the code filter below is only trimmed. Emptying
    // either field calls `ukloniFilter` even while the other field still holds text.
    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString f = t.trimmed().toLower();
        if (f.isEmpty())
            m_filter->ukloniFilter();
        else
            m_filter->postaviFilter(QStringLiteral("NAZ_P"), f);
    });
    connect(Edit5, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString f = t.trimmed();
        if (f.isEmpty())
            m_filter->ukloniFilter();
        else
            m_filter->postaviFilter(QStringLiteral("RBR_P"), f);
    });

    // Quick entry page.
    auto* unos = new QWidget(Notebook1);
    auto* g = new QGridLayout(unos);
    // Each field passes the code of the next one, which gives the keyboard the chain name, service
    // quantity, price, purchase price, weekend price. `CalcEdit5` ends the chain.
    Edit1 = polje(unos, "Edit1", KOD_NOVI_NAZIV, KOD_USLUZNA);
    Edit1->setMaxLength(NAJVISE_ZNAKOVA_NAZIVA);
    CalcEdit2 = polje(unos, "CalcEdit2", KOD_USLUZNA, KOD_CENA);
    CalcEdit3 = polje(unos, "CalcEdit3", KOD_CENA, KOD_NAB_CENA);
    CalcEdit4 = polje(unos, "CalcEdit4", KOD_NAB_CENA, KOD_VIKEND);
    CalcEdit5 = polje(unos, "CalcEdit5", KOD_VIKEND);
    for (QLineEdit* c : {CalcEdit2, CalcEdit3, CalcEdit4, CalcEdit5})
        Tastatura::ceoTekst(c);
    int red = 0;
    // `red` is captured by reference, so each call puts its label in column 0 and its widget in
    // column 1 of the next row. The button row and the row stretch below then use the first free
    // row.
    const auto dodaj = [&](const QString& natpis, QWidget* w) {
        g->addWidget(new QLabel(natpis, unos), red, 0);
        g->addWidget(w, red++, 1);
    };
    dodaj(QStringLiteral("Naziv"), Edit1);
    auto* vrste = new QWidget(unos);
    vrste->setObjectName(QStringLiteral("RadioGroup2"));
    auto* vh = new QHBoxLayout(vrste);
    RadioGroup2_Artikal = new QRadioButton(QStringLiteral("Artikal"), vrste);
    RadioGroup2_Artikal->setObjectName(QStringLiteral("RadioGroup2_Artikal"));
    RadioGroup2_Sirovina = new QRadioButton(QStringLiteral("Sirovina"), vrste);
    RadioGroup2_Sirovina->setObjectName(QStringLiteral("RadioGroup2_Sirovina"));
    (mod == Mod::Normativ ? RadioGroup2_Sirovina : RadioGroup2_Artikal)->setChecked(true);
    vh->addWidget(RadioGroup2_Artikal);
    vh->addWidget(RadioGroup2_Sirovina);
    dodaj(QString(), vrste);
    auto* jedinice = new QWidget(unos);
    jedinice->setObjectName(QStringLiteral("RadioGroup1"));
    auto* jh = new QHBoxLayout(jedinice);
    // The unit buttons share their own exclusive group, so picking a unit does not clear the
    // Artikal/Sirovina choice.
    auto* grupa = new QButtonGroup(jedinice);
    for (const QString& j : {QStringLiteral("Kom"), QStringLiteral("L"), QStringLiteral("Kg"), QStringLiteral("gr")}) {
        auto* rb = new QRadioButton(j, jedinice);
        rb->setObjectName(QStringLiteral("RadioGroup1_") + j);
        grupa->addButton(rb);
        jh->addWidget(rb);
        RadioGroup1 << rb;
        // `j` is captured by value, so each button passes its own unit text to `RadioGroup1Click`.
        connect(rb, &QRadioButton::clicked, this, [this, j] { RadioGroup1Click(j); });
    }
    // "Kom" is preselected; it is also what `jm()` falls back to.
    RadioGroup1.first()->setChecked(true);
    dodaj(QStringLiteral("Jedinica mere"), jedinice);
    dodaj(QStringLiteral("Usluzna kolicina"), CalcEdit2);
    dodaj(QStringLiteral("Cena"), CalcEdit3);
    dodaj(QStringLiteral("Nabavna Cena"), CalcEdit4);
    dodaj(QStringLiteral("Vikend Cena"), CalcEdit5);
    auto* dugmad = new QHBoxLayout;
    OPCIJA24 = Dodir::dugme(unos, QStringLiteral("OPCIJA24"), QStringLiteral("Snimi"), 120, 48);
    OPCIJA25 = Dodir::dugme(unos, QStringLiteral("OPCIJA25"), QStringLiteral("Otkazi"), 120, 48);
    dugmad->addWidget(OPCIJA24);
    dugmad->addWidget(OPCIJA25);
    dugmad->addStretch();
    g->addLayout(dugmad, red++, 1);
    g->setRowStretch(red, 1);
    Notebook1->addWidget(unos);
    // These are the defaults: service quantity 1 and all three prices 0. `OPCIJA25Click` later
    // resets only the prices and the name.
    CalcEdit2->setText(QStringLiteral("1"));
    for (QLineEdit* e : {CalcEdit3, CalcEdit4, CalcEdit5})
        e->setText(QStringLiteral("0"));

    // Keys for all of these widgets are routed through `eventFilter`.
    for (QObject* o : std::initializer_list<QObject*>{Edit4, Edit5, DBGrid3, Edit1, CalcEdit2, CalcEdit3, CalcEdit4, CalcEdit5})
        o->installEventFilter(this);
    // A double-click on a row and the "Izaberi" button take the same path, including the kind
    // check in `SpeedButton26Click`.
    connect(DBGrid3, &QTableView::doubleClicked, this, &Tfartikli::SpeedButton26Click);
    connect(SpeedButton26, &QPushButton::clicked, this, &Tfartikli::SpeedButton26Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &Tfartikli::SpeedButton23Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &Tfartikli::SpeedButton16Click);
    connect(GradBtn14, &QPushButton::clicked, this, &QDialog::reject);
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(OPCIJA24, &QPushButton::clicked, this, &Tfartikli::OPCIJA24Click);
    connect(OPCIJA25, &QPushButton::clicked, this, &Tfartikli::OPCIJA25Click);
    connect(RadioGroup2_Artikal, &QRadioButton::clicked, this, [this] { fokus(Edit1); });
    connect(RadioGroup2_Sirovina, &QRadioButton::clicked, this, [this] { fokus(Edit1); });

    // `ucitaj()` is called here rather than in `showEvent`. The list is therefore loaded once per
    // picker and after each save, not on every show.
    ucitaj();
}

// The picker lives on the stack for one modal run, and only `izbor()` is returned. After Escape or
// "Zatvori" it is empty. The recipe keys' `kljuc()` is not passed through this call, so a caller
// that needs it must construct `Tfartikli` itself.
std::optional<Artikal> Tfartikli::izaberi(const QSqlDatabase& db, Mod mod, QWidget* roditelj)
{
    Tfartikli f(db, mod, roditelj);
    f.exec();
    return f.izbor();
}

// If `Ekran::citaj` reports a failure, the method returns before the columns are hidden or a row
// is selected. The hidden columns stay in the model, where the name filter, the row colouring and
// the `rbr` lookup after a save still read them.
void Tfartikli::ucitaj()
{
    if (!Ekran::citaj(this, [&] { m_model->postavi(lista(m_db, vrsteZaMod(m_mod), m_mod == Mod::Prijem)); }))
        return;
    for (const char* k : {"rbr", "NAZ_P", "VrstaArtikli", "Tarifa"})
        DBGrid3->setColumnHidden(m_model->kolona(QString::fromLatin1(k)), true);
    // The first row becomes current so that Enter or "Izaberi" works without a click. An empty
    // list leaves no current row.
    if (m_filter->rowCount() > 0)
        DBGrid3->setCurrentIndex(m_filter->index(0, 0));
}

// Every time the picker is shown, it returns to the list page with "Izaberi" visible and the name
// filter focused.
void Tfartikli::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    Notebook1->setCurrentIndex(0);
    SpeedButton26->show();
    fokus(Edit4);
}

// Selecting the whole text means the next keystroke replaces it instead of appending.
void Tfartikli::fokus(QLineEdit* p)
{
    p->setFocus();
    p->selectAll();
}

// Without a current row nothing happens. For a kind that `prihvata` refuses in this mode,
// `m_izbor` keeps its previous value.
void Tfartikli::SpeedButton26Click()
{
    const QModelIndex i = DBGrid3->currentIndex();
    if (!i.isValid())
        return;
    const Artikal a = izReda(m_model->skup(), m_filter->mapToSource(i).row());
    if (!prihvata(m_mod, a.vrsta))
        return;   // the picker stays open and nothing changes
    m_izbor = a;
    accept();
}

void Tfartikli::SpeedButton23Click()
{
    Notebook1->setCurrentIndex(0);
    SpeedButton26->show();
}

// `OPCIJA25Click` clears the name and prices and focuses the name. "Izaberi" is hidden because
// this page has no row to choose. `SpeedButton23Click` shows it again.
void Tfartikli::SpeedButton16Click()
{
    Notebook1->setCurrentIndex(1);
    OPCIJA25Click();
    SpeedButton26->hide();
}

void Tfartikli::OPCIJA25Click()
{
    Edit1->clear();
    for (QLineEdit* e : {CalcEdit3, CalcEdit4, CalcEdit5})
        e->setText(QStringLiteral("0"));
    fokus(Edit1);
}

// `usluznaZaJM` derives the new service quantity from the chosen unit and the text already in the
// field. Focus then moves there so the value can be corrected.
void Tfartikli::RadioGroup1Click(const QString& j)
{
    CalcEdit2->setText(usluznaZaJM(j, CalcEdit2->text()));
    fokus(CalcEdit2);
}

// This returns the text of the first checked unit button, or "Kom" when none is checked.
QString Tfartikli::jm() const
{
    for (QRadioButton* rb : RadioGroup1)
        if (rb->isChecked())
            return rb->text();
    return QStringLiteral("Kom");
}

void Tfartikli::OPCIJA24Click()
{
    NoviArtikal a;
    a.naziv = Edit1->text();
    // Raw material is stored as kind 3 and anything else as kind 1.
    a.vrsta = RadioGroup2_Sirovina->isChecked() ? 3 : 1;
    a.jm = jm();
    a.usluznaKolicina = CalcEdit2->text();
    a.cena = CalcEdit3->text();
    a.nabCena = CalcEdit4->text();
    a.vikendCena = CalcEdit5->text();
    const Rezultat r = sacuvaj(m_db, a);
    // On failure the entry page stays open with the typed values. If the service quantity was
    // refused, it is reset to 1 and focused. A name problem focuses the name. Any other non-empty
    // message is shown as an error, and an empty message shows nothing.
    if (!r.ok) {
        if (r.usluznaVracena) {
            CalcEdit2->setText(QStringLiteral("1"));
            Poruke::upozori(r.poruka, this);
            fokus(CalcEdit2);
        } else if (r.poruka == PORUKA_NAZIV) {
            Poruke::upozori(r.poruka, this);
            fokus(Edit1);
        } else if (!r.poruka.isEmpty()) {
            Poruke::greska(r.poruka, this);
        }
        return;
    }
    // The filters are cleared before reloading, so the new article is visible in the list if its
    // kind is listed in this mode.
    Edit4->clear();
    Edit5->clear();
    m_filter->ukloniFilter();
    ucitaj();
    // The new article, when its kind is listed.
    for (int red = 0; red < m_filter->rowCount(); ++red) {
        const QModelIndex i = m_filter->index(red, 0);
        if (m_model->skup().vrednost(m_filter->mapToSource(i).row(), QStringLiteral("rbr")).toInt() == r.rbr)
            DBGrid3->setCurrentIndex(i);
    }
    // `OPCIJA25Click` leaves the focus on the name field, so the grid is focused last to make
    // Enter choose the new article at once.
    OPCIJA25Click();
    SpeedButton23Click();   // back on the list, with its "Izaberi"
    DBGrid3->setFocus();
}

// Only key presses are handled. Returning true swallows the key, and returning false lets the
// watched widget handle it normally.
bool Tfartikli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return ZaobljeniDijalog::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // These keys apply only to the recipe chooser's name filter: numeric-pad '+', or a
    // main-keyboard '0'. A keypad '0' falls through and is typed. '0' without a current row is
    // swallowed and does nothing. '+' accepts without touching `m_izbor`.
    if (o == Edit4 && m_mod == Mod::Normativ
        && ((k == Qt::Key_Plus && (static_cast<QKeyEvent*>(e)->modifiers() & Qt::KeypadModifier))
            || (k == Qt::Key_0 && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::KeypadModifier)))) {
        const QModelIndex i = DBGrid3->currentIndex();
        if (k == Qt::Key_0 && !i.isValid())
            return true;
        m_kljuc = k == Qt::Key_Plus ? Kljuc::Unos : Kljuc::Izmena;
        if (m_kljuc == Kljuc::Izmena)
            m_izbor = izReda(m_model->skup(), m_filter->mapToSource(i).row());
        accept();
        return true;
    }
    if (o == Edit4 || o == Edit5) {
        if (k == Qt::Key_Down) {
            DBGrid3->setFocus();
        } else if (k == Qt::Key_Left && o == Edit4) {
            fokus(Edit5);
        } else if (k == Qt::Key_Right && o == Edit5) {
            fokus(Edit4);
        } else if (k == Qt::Key_Control && o == Edit4) {
            // The name is read before `SpeedButton16Click`, because that call clears `Edit1`;
            // setting `Edit1` must therefore come after it.
            const QString naziv = Edit4->text();
            SpeedButton16Click();
            Edit1->setText(naziv);
            fokus(Edit1);
        } else if (k == Qt::Key_Escape) {
            reject();
        } else {
            // Any other key, such as letters, digits or Backspace, reaches the filter field and
            // edits the text.
            return false;
        }
        return true;
    }
    if (o == DBGrid3) {
        // Right and Left jump to the name and code filters, in the same left-to-right order as the
        // fields. Up and Down return false, so the grid still moves through its rows.
        if (k == Qt::Key_Right)
            fokus(Edit4);
        else if (k == Qt::Key_Left)
            fokus(Edit5);
        else if (enter)
            SpeedButton26Click();
        else if (k == Qt::Key_Escape)
            reject();
        else
            return false;
        return true;
    }
    // Quick entry chain.
    if (k == Qt::Key_Escape) {
        Notebook1->setCurrentIndex(0);
        return true;
    }
    // Each step gives a field's target for Enter, Down and Up, and whether Enter saves from that
    // field. For example, Enter in the price field (`CalcEdit3`) saves at once, skipping the
    // purchase and weekend prices. Enter in the purchase price moves on to the weekend price, and
    // Enter there saves.
    struct Korak { QLineEdit* polje; QLineEdit* enter; QLineEdit* dole; QLineEdit* gore; bool snimi; };
    const Korak koraci[] = {
        {Edit1, CalcEdit2, nullptr, nullptr, false},
        {CalcEdit2, CalcEdit3, CalcEdit3, Edit1, false},
        {CalcEdit3, nullptr, CalcEdit4, CalcEdit2, true},
        {CalcEdit4, CalcEdit5, CalcEdit5, CalcEdit3, false},
        {CalcEdit5, nullptr, nullptr, nullptr, true},
    };
    for (const Korak& kk : koraci) {
        if (o != kk.polje)
            continue;
        if (enter && kk.snimi) {
            OPCIJA24Click();
            return true;
        }
        // When the step has no target for the key, the key returns false and goes to the field
        // itself. For example, Up or Down in the name field is passed through.
        QLineEdit* cilj = enter ? kk.enter : k == Qt::Key_Down ? kk.dole : k == Qt::Key_Up ? kk.gore : nullptr;
        if (!cilj)
            return false;
        fokus(cilj);
        return true;
    }
    return false;
}
