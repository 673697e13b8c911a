// The end-of-day screen's turnover views, stock page and day reports.

#include "kod/ekrani/kod_fkrajdana_pregledi.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kod_fizdatiracuni_www.h"
#include "kod/ekrani/kod_fkrajdana.h"
#include "kod/ekrani/kod_fprodato_www.h"
#include "kod/ekrani/kod_ftastatura.h"
#include "kod/ekrani/mreza.h"
#include "kod/posao/email_posao.h"
#include "kod/posao/fp_izvestaji.h"
#include "kod/posao/podesavanja.h"
#include "kod/posao/pregledi_posao.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/boje.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Codes of the on-screen keyboard for the filter fields of these pages.
constexpr int KOD_EDIT38 = 1901, KOD_EDIT40 = 1902, KOD_EDIT7 = 1903, KOD_EDIT8 = 1904, KOD_EDIT5 = 1905;
// The stock page's field for the agency's address.
constexpr int KOD_EDIT10 = 43461;

// A null value stays an empty cell instead of showing 0.00.
QString novac(const QVariant& v)
{
    return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
}

// Sets the object name and returns the same pointer, so a widget can be built and named in one
// expression; lookups by name such as Label101 and Lager depend on these names.
template <typename T>
T* imenuj(T* w, const char* ime)
{
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

// Date editor with a calendar popup, limited to 2010–2100 and starting at today's date as given by
// Sat::danas.
QDateEdit* datum(QWidget* r, const char* ime)
{
    auto* d = imenuj(new QDateEdit(r), ime);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(2010, 1, 1));
    d->setMaximumDate(QDate(2100, 12, 31));
    d->setMinimumHeight(36);
    d->setDate(Sat::danas());
    return d;
}

// Time editor in HH:mm, the text format that OPCIJA58Click passes on.
QTimeEdit* vreme(QWidget* r, const char* ime, const QTime& t)
{
    auto* e = imenuj(new QTimeEdit(r), ime);
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->setTime(t);
    e->setMinimumHeight(36);
    return e;
}

QPushButton* dugme(QWidget* r, const char* ime, const QString& natpis, int sirina = 110, int visina = 44)
{
    return Dodir::dugme(r, QString::fromLatin1(ime), natpis, sirina, visina);
}

// The model and filter are owned by vlasnik, not by the table, and are handed back through the
// reference parameters; the table views the filter, so callers must map filter rows back to model
// rows.
QTableView* mreza(QWidget* r, const char* ime, SkupModel*& model, SkupFilter*& filter, QObject* vlasnik)
{
    auto* g = imenuj(new QTableView(r), ime);
    model = new SkupModel(vlasnik);
    filter = new SkupFilter(vlasnik);
    filter->setSourceModel(model);
    Mreza::podesi(g, filter, true, Mreza::Podebljano::Uvek);
    return g;
}

// A filter field with its "T" key for the on-screen keyboard.
QWidget* filterPolje(QWidget* r, const char* ime, QLineEdit*& polje, SkupFilter* filter, const QString& kolona,
                     int kod)
{
    // Wraps the field and its T button in one borderless row widget so the caller can add both as
    // a single item.
    auto* red = new QWidget(r);
    auto* h = new QHBoxLayout(red);
    h->setContentsMargins(0, 0, 0, 0);
    polje = imenuj(new QLineEdit(red), ime);
    polje->setMinimumHeight(36);
    Mreza::filterPolje(polje, filter, kolona);
    // The same code is written into TASTATURA by the T button below before the keyboard opens.
    Tastatura::registruj(kod, polje, 0, Tastatura::Dugme);
    auto* t = Dodir::dugme(red, QString::fromLatin1(ime) + QStringLiteral("_T"), QStringLiteral("T"), 40, 36);
    QObject::connect(t, &QPushButton::clicked, red, [kod] {
        TASTATURA = kod;
        TFTastatura::otvori();
    });
    h->addWidget(polje, 1);
    h->addWidget(t);
    return red;
}

// The selected row's column of a grid over a filter, invalid when none.
QVariant izabrano(QTableView* g, SkupFilter* f, SkupModel* m, const QString& kolona)
{
    // An invalid current index means no row is selected, and the empty QVariant tells callers to
    // skip their load.
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return {};
    // The grid shows filter rows, so the row is mapped to the model first; for example, if the
    // filter hides model rows 0 to 2, filter row 0 is model row 3.
    const int red = f->mapToSource(i).row();
    return m->skup().vrednost(red, kolona);
}

void greskaBaze(const BazaGreska& e, QWidget* r)
{
    Poruke::greska(Baza::porukaZa(e, e.poruka()), r);
}

// BROJKASA is trimmed before toInt; text that is not a number gives register number 0.
FpIzvestaji::Okruzenje okruzenje()
{
    const Podesavanja& p = PODESAVANJA();
    return {DM->veza(), p.BROJKASA.trimmed().toInt(), p.PUTANJA_FK, p.NEFISKALNI, p.RADNO_VREME};
}

// Only a failed delivery is reported; success shows nothing.
void isporuka(const Isporuka& i, QWidget* r)
{
    if (!i.ok)
        Poruke::greska(i.greska, r);
}

} // namespace

// Fills one report and either previews it or prints one copy on the register printer; a failed
// fill returns quietly.
void prikaziIzvestaj(const IzvestajiPosao::Izlaz& i, bool pregled, QWidget* roditelj)
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(roditelj));
    if (!IzvestajiPosao::napuni(r, i))
        return;
    if (pregled)
        IzvestajStampa::pregled(r, roditelj);
    else
        IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, roditelj);
}

// ===========================================================================
// Turnover views.

StranaPrometa::StranaPrometa(TFKrajDana* f, QWidget* strana) : QWidget(strana), m_f(f)
{
    // Builds the title panel with the range pages, the view buttons and print, then the three list
    // pages, then wires every signal and opens the by-date view.
    setObjectName(QStringLiteral("StranaPrometa"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);

    // Title panel: range fields, view buttons, print.
    auto* panel = imenuj(new QWidget(this), "Panel24");
    auto* hp = new QHBoxLayout(panel);
    Notebook8 = imenuj(new QStackedWidget(panel), "Notebook8");
    // Each range page takes two existing editors, reparents them into itself and adds a Prikaži
    // button; pages are added in call order, so their Notebook8 indexes are 0 date, 1 time, 2
    // tables, 3 rooms and 4 operators, as pogled expects.
    auto opseg = [this](const char* ime, QWidget* a, QWidget* b, QPushButton*& osvezi, const char* imeDugmeta) {
        auto* s = imenuj(new QWidget(Notebook8), ime);
        auto* h = new QHBoxLayout(s);
        a->setParent(s);
        b->setParent(s);
        h->addWidget(new QLabel(QStringLiteral("Od :"), s));
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("Do :"), s));
        h->addWidget(b);
        osvezi = dugme(s, imeDugmeta, QStringLiteral("Prikaži"), 90, 40);
        h->addWidget(osvezi);
        h->addStretch();
        Notebook8->addWidget(s);
    };
    // The editors are created on this widget and moved into their range pages by opseg.
    DateEdit15 = datum(this, "DateEdit15");
    DateEdit16 = datum(this, "DateEdit16");
    // The time view starts at 10:00–22:00.
    MaskEdit1 = vreme(this, "MaskEdit1", QTime(10, 0));
    MaskEdit2 = vreme(this, "MaskEdit2", QTime(22, 0));
    DateEdit17 = datum(this, "DateEdit17");
    DateEdit18 = datum(this, "DateEdit18");
    DateEdit19 = datum(this, "DateEdit19");
    DateEdit20 = datum(this, "DateEdit20");
    DateEdit21 = datum(this, "DateEdit21");
    DateEdit22 = datum(this, "DateEdit22");
    opseg("DATUM_PREGLED", DateEdit15, DateEdit16, OPCIJA57, "OPCIJA57");
    opseg("VREME_PREGLED", MaskEdit1, MaskEdit2, OPCIJA58, "OPCIJA58");
    opseg("STOLOVI", DateEdit17, DateEdit18, OPCIJA63, "OPCIJA63");
    opseg("SOBE", DateEdit19, DateEdit20, OPCIJA64, "OPCIJA64");
    opseg("Page4", DateEdit21, DateEdit22, OPCIJA108, "OPCIJA108");
    OPCIJA59 = dugme(panel, "OPCIJA59", QStringLiteral("Po datumu"));
    OPCIJA59->setToolTip(QStringLiteral("Pregled po datumu"));
    OPCIJA60 = dugme(panel, "OPCIJA60", QStringLiteral("Po vremenu"));
    OPCIJA60->setToolTip(QStringLiteral("Pregled po vremenu"));
    OPCIJA61 = dugme(panel, "OPCIJA61", QStringLiteral("Po stolovima"));
    OPCIJA61->setToolTip(QStringLiteral("Pregled po vremenu"));
    OPCIJA107 = dugme(panel, "OPCIJA107", QStringLiteral("Promet operatera"));
    OPCIJA44 = dugme(panel, "OPCIJA44", QStringLiteral("Štampa"), 80);
    OPCIJA44->setToolTip(QStringLiteral("Stampaj"));
    Label9 = imenuj(new QLabel(QStringLiteral("Pregledi prometa   "), panel), "Label9");
    hp->addWidget(Notebook8, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA59, OPCIJA60, OPCIJA61, OPCIJA107, OPCIJA44, Label9})
        hp->addWidget(w);
    v->addWidget(panel);
    Label165 = imenuj(new QLabel(QStringLiteral("Pregled po datumu"), this), "Label165");
    v->addWidget(Label165);

    // Notebook9 pages: 0 is the article turnover shared by the date and time views, 1 the tables
    // and articles, 2 the operators.
    Notebook9 = imenuj(new QStackedWidget(this), "Notebook9");
    v->addWidget(Notebook9, 1);

    // DATUM_VREME
    {
        auto* s = imenuj(new QWidget(Notebook9), "DATUM_VREME");
        auto* sv = new QVBoxLayout(s);
        auto* red = new QHBoxLayout;
        // The date and time views both load into promet, so the grid shows whichever view was
        // loaded last.
        DBGrid35 = mreza(s, "DBGrid35", promet, prometF, this);
        red->addWidget(filterPolje(s, "Edit38", Edit38, prometF, QStringLiteral("Naziv"), KOD_EDIT38), 1);
        red->addWidget(Mreza::navigator(s, QStringLiteral("DBNavigator_promet"), DBGrid35));
        RadioGroup11 = new QButtonGroup(s);
        RadioGroup11->setObjectName(QStringLiteral("RadioGroup11"));
        int n = 0;
        // Button ids 0, 1 and 2 are what RadioGroup11Click receives.
        for (const QString& t : {QStringLiteral("Sve"), QStringLiteral("Artikli"), QStringLiteral("Proizvodi")}) {
            auto* rb = new QRadioButton(t, s);
            rb->setObjectName(QStringLiteral("RadioGroup11_%1").arg(n));
            rb->setMinimumHeight(36);
            RadioGroup11->addButton(rb, n++);
            red->addWidget(rb);
        }
        RadioGroup11->button(0)->setChecked(true);
        sv->addLayout(red);
        sv->addWidget(DBGrid35, 1);
        promet->postaviNaslov(QStringLiteral("SifraRobe"), QStringLiteral("Sifra"));
        Notebook9->addWidget(s);
    }
    // STOLOVI_SOBE
    {
        auto* s = imenuj(new QWidget(Notebook9), "STOLOVI_SOBE");
        auto* sv = new QVBoxLayout(s);
        auto* vrh = new QHBoxLayout;
        RadioGroup2 = new QButtonGroup(s);
        RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
        int n = 0;
        for (const QString& t : {QStringLiteral("Stolovi"), QStringLiteral("Artikli")}) {
            auto* rb = new QRadioButton(t, s);
            rb->setObjectName(QStringLiteral("RadioGroup2_%1").arg(n));
            rb->setMinimumHeight(36);
            RadioGroup2->addButton(rb, n++);
            vrh->addWidget(rb);
        }
        // Label18 stays hidden and holds a mode code: 1 all tables, 2 articles, 3 one table.
        RadioGroup2->button(0)->setChecked(true);
        Label18 = imenuj(new QLabel(QStringLiteral("1"), s), "Label18");
        Label18->hide();
        vrh->addWidget(Label18);
        vrh->addStretch();
        sv->addLayout(vrh);
        auto* polovine = new QHBoxLayout;
        sv->addLayout(polovine, 1);

        // Notebook4 is the left half, with page 0 the table choice and page 1 the article list;
        // Notebook5 on the right mirrors it with the tables' lines and the article's tables.
        Notebook4 = imenuj(new QStackedWidget(s), "Notebook4");
        auto* stolovi11 = imenuj(new QWidget(Notebook4), "Stolovi_11");
        auto* s11 = new QVBoxLayout(stolovi11);
        CheckBox3 = imenuj(new QCheckBox(QStringLiteral("Svi stolovi"), stolovi11), "CheckBox3");
        CheckBox3->setChecked(true);
        CheckBox3->setMinimumHeight(36);
        s11->addWidget(CheckBox3);
        // Panel36, the table picker, shows only while Svi stolovi is unchecked.
        Panel36 = imenuj(new QWidget(stolovi11), "Panel36");
        auto* p36 = new QGridLayout(Panel36);
        p36->addWidget(new QLabel(QStringLiteral("Izaberi sto"), Panel36), 0, 0, 1, 4);
        Label19 = imenuj(new QLabel(QStringLiteral("1"), Panel36), "Label19");
        Label19->setAlignment(Qt::AlignCenter);
        Label19->setMinimumHeight(44);
        Label19->setStyleSheet(QStringLiteral("font-size: 20pt; border: 1px solid gray;"));
        p36->addWidget(Label19, 1, 0, 1, 4);
        OPCIJA69 = dugme(Panel36, "OPCIJA69", QStringLiteral("|<"), 50);
        OPCIJA68 = dugme(Panel36, "OPCIJA68", QStringLiteral("<"), 50);
        OPCIJA70 = dugme(Panel36, "OPCIJA70", QStringLiteral(">"), 50);
        OPCIJA71 = dugme(Panel36, "OPCIJA71", QStringLiteral(">|"), 50);
        p36->addWidget(OPCIJA69, 2, 0);
        p36->addWidget(OPCIJA68, 2, 1);
        p36->addWidget(OPCIJA70, 2, 2);
        p36->addWidget(OPCIJA71, 2, 3);
        // The digit pad stays hidden until Label19 is clicked.
        Panel37 = imenuj(new QWidget(Panel36), "Panel37");
        auto* p37 = new QGridLayout(Panel37);
        p37->addWidget(new QLabel(QStringLiteral("Unesite broj stola"), Panel37), 0, 0, 1, 3);
        QStringList cifre, imena;
        for (int i = 0; i <= 9; ++i) {
            cifre << QString::number(i);
            imena << QStringLiteral("Button5_%1").arg(i);
        }
        const auto tasteri = Dodir::tasteri(Panel37, cifre, imena, [this](const QString& c) { Button5Click(c); }, 50, 44);
        // Digits 1–9 form a 3 by 3 block from row 1; for example 5 goes to row 1 + 4/3 = 2 and
        // column 4 % 3 = 1, and 0 sits in the middle of row 4 between Očisti and Prikaži.
        for (int i = 1; i <= 9; ++i)
            p37->addWidget(tasteri[i], 1 + (i - 1) / 3, (i - 1) % 3);
        p37->addWidget(tasteri[0], 4, 1);
        GradBtn46 = dugme(Panel37, "GradBtn46", QStringLiteral("Očisti"), 70);
        GradBtn47 = dugme(Panel37, "GradBtn47", QStringLiteral("Prikaži"), 70);
        p37->addWidget(GradBtn46, 4, 0);
        p37->addWidget(GradBtn47, 4, 2);
        Panel37->hide();
        p36->addWidget(Panel37, 3, 0, 1, 4);
        Panel36->hide();
        s11->addWidget(Panel36);
        s11->addStretch();
        Notebook4->addWidget(stolovi11);
        auto* artikli11 = imenuj(new QWidget(Notebook4), "Artikli_11");
        auto* a11 = new QVBoxLayout(artikli11);
        DBGrid2 = mreza(artikli11, "DBGrid2", artikli, artikliF, this);
        a11->addWidget(filterPolje(artikli11, "Edit7", Edit7, artikliF, QStringLiteral("NAZ_P"), KOD_EDIT7));
        a11->addWidget(Mreza::navigator(artikli11, QStringLiteral("DBNavigator_artikli"), DBGrid2));
        a11->addWidget(DBGrid2, 1);
        Notebook4->addWidget(artikli11);

        Notebook5 = imenuj(new QStackedWidget(s), "Notebook5");
        auto* stolovi22 = imenuj(new QWidget(Notebook5), "Stolovi_22");
        auto* s22 = new QVBoxLayout(stolovi22);
        Notebook6 = imenuj(new QStackedWidget(stolovi22), "Notebook6");
        auto* page1 = imenuj(new QWidget(Notebook6), "Page1");
        auto* p1 = new QVBoxLayout(page1);
        p1->addWidget(new QLabel(QStringLiteral("Svi stolovi"), page1));
        // DBGrid40 lists all tables of the period; DBGrid41 on page 2 lists the lines of the one
        // table in Label19.
        DBGrid40 = mreza(page1, "DBGrid40", stolovi, stoloviF, this);
        p1->addWidget(DBGrid40, 1);
        Notebook6->addWidget(page1);
        auto* page2 = imenuj(new QWidget(Notebook6), "Page2");
        auto* p2 = new QVBoxLayout(page2);
        Label180 = imenuj(new QLabel(QStringLiteral("Sto br. : 1"), page2), "Label180");
        p2->addWidget(Label180);
        DBGrid41 = mreza(page2, "DBGrid41", sto, stoF, this);
        p2->addWidget(filterPolje(page2, "Edit40", Edit40, stoF, QStringLiteral("Naziv"), KOD_EDIT40));
        p2->addWidget(DBGrid41, 1);
        Notebook6->addWidget(page2);
        s22->addWidget(Notebook6);
        Notebook5->addWidget(stolovi22);
        auto* artikli22 = imenuj(new QWidget(Notebook5), "Artikli_22");
        auto* a22 = new QVBoxLayout(artikli22);
        DBGrid42 = mreza(artikli22, "DBGrid42", stoloviArtikla, stoloviArtiklaF, this);
        // The article's tables are filtered by the STO_POM column.
        a22->addWidget(filterPolje(artikli22, "Edit8", Edit8, stoloviArtiklaF, QStringLiteral("STO_POM"), KOD_EDIT8));
        a22->addWidget(DBGrid42, 1);
        Notebook5->addWidget(artikli22);
        polovine->addWidget(Notebook4, 1);
        polovine->addWidget(Notebook5, 1);
        Notebook9->addWidget(s);

        stolovi->postaviNaslov(QStringLiteral("STO"), QStringLiteral("Br. stola"));
        stolovi->postaviFormat(QStringLiteral("UKUPNO"), novac);
        sto->postaviFormat(QStringLiteral("Cena"), novac);
        sto->postaviFormat(QStringLiteral("UKUPNO"), novac);
        stoloviArtikla->postaviNaslov(QStringLiteral("STO"), QStringLiteral("Br. stola"));
        stoloviArtikla->postaviFormat(QStringLiteral("UKUPNO"), novac);
    }
    // Page3: operators
    {
        auto* s = imenuj(new QWidget(Notebook9), "Page3");
        auto* sv = new QHBoxLayout(s);
        auto* levo = new QVBoxLayout;
        levo->addWidget(new QLabel(QStringLiteral("Pregled ukupno za period"), s));
        DBGrid20 = mreza(s, "DBGrid20", operateri, operateriF, this);
        levo->addWidget(DBGrid20, 1);
        auto* desno = new QVBoxLayout;
        desno->addWidget(new QLabel(QStringLiteral("Pregled po danima"), s));
        DBGrid21 = mreza(s, "DBGrid21", operaterDani, operaterDaniF, this);
        desno->addWidget(DBGrid21, 1);
        sv->addLayout(levo, 1);
        sv->addLayout(desno, 1);
        Notebook9->addWidget(s);
        // Both operator grids share the same titles and money formats, since the per-day grid
        // repeats the period grid's columns with a date.
        for (SkupModel* m : {operateri, operaterDani}) {
            m->postaviNaslov(QStringLiteral("konobar"), QStringLiteral("Operater"));
            m->postaviNaslov(QStringLiteral("DatumDokumenta"), QStringLiteral("Datum"));
            m->postaviNaslov(QStringLiteral("UK"), QStringLiteral("Ukupno"));
            m->postaviNaslov(QStringLiteral("GOT"), QStringLiteral("Gotovina"));
            m->postaviNaslov(QStringLiteral("CEKK"), QStringLiteral("Cek"));
            m->postaviNaslov(QStringLiteral("KART"), QStringLiteral("Kartica"));
            for (const char* k : {"UK", "GOT", "CEKK", "KART"})
                m->postaviFormat(QString::fromLatin1(k), novac);
        }
    }
    // Print choices for the operator view, opened by OPCIJA44 while Notebook9 shows page 2.
    PopupMenu7 = imenuj(new QMenu(this), "PopupMenu7");
    imenuj(PopupMenu7->addAction(QStringLiteral("Ukupno za period"), this, &StranaPrometa::MenuItem24Click), "MenuItem24");
    imenuj(PopupMenu7->addAction(QStringLiteral("Po danima"), this, &StranaPrometa::MenuItem25Click), "MenuItem25");

    // The layout on strana makes this widget fill the tab page it was built for.
    auto* spoljni = new QVBoxLayout(strana);
    spoljni->setContentsMargins(0, 0, 0, 0);
    spoljni->addWidget(this);

    connect(OPCIJA59, &QPushButton::clicked, this, &StranaPrometa::OPCIJA59Click);
    connect(OPCIJA60, &QPushButton::clicked, this, &StranaPrometa::OPCIJA60Click);
    connect(OPCIJA61, &QPushButton::clicked, this, &StranaPrometa::OPCIJA61Click);
    connect(OPCIJA107, &QPushButton::clicked, this, &StranaPrometa::OPCIJA107Click);
    connect(OPCIJA57, &QPushButton::clicked, this, &StranaPrometa::OPCIJA57Click);
    connect(OPCIJA58, &QPushButton::clicked, this, &StranaPrometa::OPCIJA58Click);
    connect(OPCIJA63, &QPushButton::clicked, this, &StranaPrometa::OPCIJA63Click);
    connect(OPCIJA108, &QPushButton::clicked, this, &StranaPrometa::OPCIJA108Click);
    connect(OPCIJA44, &QPushButton::clicked, this, &StranaPrometa::OPCIJA44Click);
    // userDateChanged fires only on user edits, not on setDate, so date changes reload the view at
    // once; the time editors have no such link and load only through their Prikaži button.
    for (QDateEdit* d : {DateEdit15, DateEdit16})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA57Click);
    for (QDateEdit* d : {DateEdit17, DateEdit18})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA63Click);
    for (QDateEdit* d : {DateEdit21, DateEdit22})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA108Click);
    connect(RadioGroup11, &QButtonGroup::idClicked, this, &StranaPrometa::RadioGroup11Click);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &StranaPrometa::RadioGroup2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &StranaPrometa::CheckBox3Click);
    connect(OPCIJA68, &QPushButton::clicked, this, &StranaPrometa::OPCIJA68Click);
    connect(OPCIJA69, &QPushButton::clicked, this, &StranaPrometa::OPCIJA69Click);
    connect(OPCIJA70, &QPushButton::clicked, this, &StranaPrometa::OPCIJA70Click);
    connect(OPCIJA71, &QPushButton::clicked, this, &StranaPrometa::OPCIJA71Click);
    // A click on the number toggles the digit pad; the event filter adds the mouse wheel.
    Dodir::klik(Label19, [this] { Label19Click(); });
    Label19->installEventFilter(this);
    // Očisti empties the number, and Prikaži then falls back to the number saved when the pad
    // opened.
    connect(GradBtn46, &QPushButton::clicked, Label19, &QLabel::clear);
    connect(GradBtn47, &QPushButton::clicked, this, &StranaPrometa::GradBtn47Click);
    // Moving the current row in the article or operator grid loads the dependent right-hand grid.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StranaPrometa::ucitajStoloveArtikla);
    connect(DBGrid20->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StranaPrometa::ucitajOperateraPoDanima);
    // The page opens on the by-date view, loaded for today's range.
    OPCIJA59Click();
}

// The wheel over the table number: up the next table, down the previous.
bool StranaPrometa::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label19 && e->type() == QEvent::Wheel) {
        // A positive wheel delta moves to the next table and a negative one to the previous; the
        // event is consumed even when the delta is zero.
        const int y = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (y > 0)
            OPCIJA70Click();
        else if (y < 0)
            OPCIJA68Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void StranaPrometa::javi(const QString& tekst)
{
    Poruke::greska(tekst, m_f);
}

// An empty result means no business window could be built for the two dates, and every caller then
// leaves its grids as they are.
std::optional<PoslovniDan::Prozor> StranaPrometa::period(QDateEdit* od, QDateEdit* doDana)
{
    return PreglediPosao::period(od->date(), doDana->date(), PODESAVANJA().RADNO_VREME);
}

// dugme is ignored; the view is fixed by the range page, the list page, the title and whether
// print is shown.
void StranaPrometa::pogled(int dugme, int opseg, int lista, const QString& naslov, bool stampa)
{
    Q_UNUSED(dugme);
    Notebook8->setCurrentIndex(opseg);
    Notebook9->setCurrentIndex(lista);
    Label165->setText(naslov);
    OPCIJA44->setVisible(stampa);
}

void StranaPrometa::OPCIJA59Click()
{
    pogled(59, 0, 0, QStringLiteral("Pregled po datumu"), true);
    OPCIJA57Click();
}

void StranaPrometa::OPCIJA60Click()
{
    pogled(60, 1, 0, QStringLiteral("Pregled po vremenu"), false);
    OPCIJA58Click();
}

void StranaPrometa::OPCIJA61Click()
{
    pogled(61, 2, 1, QStringLiteral("Pregled po stolovima"), false);
    OPCIJA63Click();
    // Label19 is set back to table 1 only after OPCIJA63Click has run its load.
    Label19->setText(QStringLiteral("1"));
}

void StranaPrometa::OPCIJA107Click()
{
    pogled(107, 4, 2, QStringLiteral("Pregled po operaterima"), true);
    OPCIJA108Click();
}

void StranaPrometa::OPCIJA57Click()
{
    // Without a window or a data module, the grid keeps its previous rows.
    const auto p = period(DateEdit15, DateEdit16);
    if (!p || !DM)
        return;
    // The query throws before postavi is reached, so on a database error the grid keeps its old
    // rows and the error is shown over the screen.
    try {
        promet->postavi(PreglediPosao::poDatumu(DM->veza(), *p));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaPrometa::OPCIJA58Click()
{
    if (!DM)
        return;
    try {
        // Only the two times are passed, as HH:mm text, with no date range.
        promet->postavi(PreglediPosao::poVremenu(DM->veza(), MaskEdit1->time().toString(QStringLiteral("HH:mm")),
                                                 MaskEdit2->time().toString(QStringLiteral("HH:mm"))));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaPrometa::OPCIJA63Click()
{
    const auto p = period(DateEdit17, DateEdit18);
    if (!p || !DM)
        return;
    try {
        // The article list does not depend on the range; a database error returns before the
        // single-table and article selection steps below.
        artikli->postavi(PreglediPosao::artikliZaStolove(DM->veza()));
        stolovi->postavi(PreglediPosao::sviStolovi(DM->veza(), *p));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
        return;
    }
    ucitajSto();
    // Selecting the first article changes the current row, and that loads its tables through
    // ucitajStoloveArtikla.
    if (artikliF->rowCount() > 0)
        DBGrid2->setCurrentIndex(artikliF->index(0, 0));
}

void StranaPrometa::ucitajSto()
{
    const auto p = period(DateEdit17, DateEdit18);
    if (!p || !DM)
        return;
    // The caption shows the raw text even when it is not a number.
    Label180->setText(QStringLiteral("Sto br. : ") + Label19->text());
    bool ok = false;
    const int broj = Label19->text().toInt(&ok);
    // An empty or non-numeric table number, for example after Očisti, empties the grid and shows a
    // warning instead of querying.
    if (!ok) {
        sto->postavi(Skup());
        javi(QStringLiteral("Neispravan broj stola."));
        return;
    }
    try {
        sto->postavi(PreglediPosao::stavkeStola(DM->veza(), *p, broj));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaPrometa::ucitajStoloveArtikla()
{
    const auto p = period(DateEdit17, DateEdit18);
    // The article is identified by its rbr column in the selected row.
    const QVariant sifra = izabrano(DBGrid2, artikliF, artikli, QStringLiteral("rbr"));
    if (!p || !DM || !sifra.isValid())
        return;
    try {
        stoloviArtikla->postavi(PreglediPosao::stoloviArtikla(DM->veza(), *p, sifra.toInt()));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaPrometa::OPCIJA108Click()
{
    const auto p = period(DateEdit21, DateEdit22);
    if (!p || !DM)
        return;
    try {
        operateri->postavi(PreglediPosao::operateri(DM->veza(), *p));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
        return;
    }
    // The per-day grid is emptied first so it does not keep the last operator's days when the new
    // list has no rows.
    operaterDani->postavi(Skup());
    if (operateriF->rowCount() > 0)
        DBGrid20->setCurrentIndex(operateriF->index(0, 0));
}

void StranaPrometa::ucitajOperateraPoDanima()
{
    const auto p = period(DateEdit21, DateEdit22);
    const QVariant k = izabrano(DBGrid20, operateriF, operateri, QStringLiteral("rbr"));
    if (!p || !DM || !k.isValid())
        return;
    try {
        operaterDani->postavi(PreglediPosao::operaterPoDanima(DM->veza(), *p, k.toInt()));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaPrometa::OPCIJA44Click()
{
    // Print depends on the list page: page 0 previews the sold articles over the DateEdit15–16
    // range, even when the time view filled the grid; page 2 opens the operator menu; the tables
    // page prints nothing.
    switch (Notebook9->currentIndex()) {
    case 0:
        prikaziIzvestaj(IzvestajiPosao::prodatoPeriod(promet->skup(), DateEdit15->date(), DateEdit16->date()), true,
                        m_f);
        break;
    case 2:
        // The menu opens just below the button.
        PopupMenu7->popup(OPCIJA44->mapToGlobal(QPoint(0, OPCIJA44->height())));
        break;
    default:
        break;
    }
}

void StranaPrometa::MenuItem24Click()
{
    // false asks for totals over the period; the operator name comes from the selected row and is
    // empty when no row is selected; the result goes to the register printer.
    prikaziIzvestaj(IzvestajiPosao::operateriPeriod(operateri->skup(), operaterDani->skup(), DateEdit21->date(),
                                                    DateEdit22->date(),
                                                    izabrano(DBGrid20, operateriF, operateri, QStringLiteral("konobar")).toString(),
                                                    false),
                    false, m_f);
}

void StranaPrometa::MenuItem25Click()
{
    // true asks for the per-day breakdown; otherwise it is the same as MenuItem24Click.
    prikaziIzvestaj(IzvestajiPosao::operateriPeriod(operateri->skup(), operaterDani->skup(), DateEdit21->date(),
                                                    DateEdit22->date(),
                                                    izabrano(DBGrid20, operateriF, operateri, QStringLiteral("konobar")).toString(),
                                                    true),
                    false, m_f);
}

void StranaPrometa::RadioGroup11Click(int i)
{
    // Id 0 shows all rows; ids 1 and 2 keep rows whose VrstaArtikli starts with that digit, so
    // Artikli keeps codes beginning with 1.
    if (i == 0)
        prometF->ukloniFilter();
    else
        prometF->postaviFilter(QStringLiteral("VrstaArtikli"), QString::number(i), SkupFilter::Nacin::Pocinje);
}

void StranaPrometa::RadioGroup2Click(int i)
{
    // Id 1 shows the article halves and sets code 2; any other id shows the table halves and takes
    // code 1 or 3 from the checkbox.
    Notebook4->setCurrentIndex(i == 1 ? 1 : 0);
    Notebook5->setCurrentIndex(i == 1 ? 1 : 0);
    if (i == 1)
        Label18->setText(QStringLiteral("2"));
    else
        Label18->setText(CheckBox3->isChecked() ? QStringLiteral("1") : QStringLiteral("3"));
}

void StranaPrometa::CheckBox3Click()
{
    // Checked shows the all-tables grid and hides the picker; unchecked shows the picker and the
    // single-table grid for the number in Label19.
    if (CheckBox3->isChecked()) {
        Panel36->hide();
        Notebook6->setCurrentIndex(0);
        Label18->setText(QStringLiteral("1"));
    } else {
        Panel36->show();
        Notebook6->setCurrentIndex(1);
        Label180->setText(QStringLiteral("Sto br : ") + Label19->text());
        Label18->setText(QStringLiteral("3"));
    }
}

void StranaPrometa::OPCIJA68Click()
{
    // The step is made on the text: only exactly 1 or an empty label stops it, so 7 goes to 6.
    const QString t = Label19->text();
    if (!t.isEmpty() && t != QStringLiteral("1"))
        Label19->setText(QString::number(t.toLongLong() - 1));
    ucitajSto();
}

void StranaPrometa::OPCIJA70Click()
{
    const QString t = Label19->text();
    // Likewise only the exact text 200 stops the step up, so 7 goes to 8.
    if (!t.isEmpty() && t != QStringLiteral("200"))
        Label19->setText(QString::number(t.toLongLong() + 1));
    ucitajSto();
}

void StranaPrometa::OPCIJA69Click()
{
    Label19->setText(QStringLiteral("1"));
    ucitajSto();
}

void StranaPrometa::OPCIJA71Click()
{
    Label19->setText(QStringLiteral("200"));
    ucitajSto();
}

void StranaPrometa::Label19Click()
{
    // The first click saves the current number in m_tt, opens the pad and empties the label so
    // typed digits start fresh; the second click closes the pad and shows the typed table.
    if (Panel37->isHidden()) {
        m_tt = Label19->text();
        Panel37->show();
        Label19->clear();
        return;
    }
    Panel37->hide();
    GradBtn47Click();
}

void StranaPrometa::Button5Click(const QString& cifra)
{
    // Digits are appended with no length limit; ucitajSto rejects text that does not parse.
    Label19->setText(Label19->text() + cifra);
}

void StranaPrometa::GradBtn47Click()
{
    // With nothing typed, the number saved when the pad opened comes back, so the same table
    // reloads.
    if (Label19->text().isEmpty())
        Label19->setText(m_tt);
    ucitajSto();
}

// ===========================================================================
// Stock.

StranaLagera::StranaLagera(TFKrajDana* f, QWidget* strana) : QWidget(strana), m_f(f)
{
    // The tab widget is built inside strana, and this widget then becomes its first tab; the other
    // two tabs are empty pages here, and izgradiPreglede finds the stock page through
    // PageControl2's parent.
    setObjectName(QStringLiteral("StranaLagera"));
    auto* spoljni = new QVBoxLayout(strana);
    spoljni->setContentsMargins(0, 0, 0, 0);
    PageControl2 = imenuj(new QTabWidget(strana), "PageControl2");
    spoljni->addWidget(PageControl2);
    setParent(PageControl2);
    setObjectName(QStringLiteral("TAB_Lager"));
    PageControl2->addTab(this, QStringLiteral("Lager"));
    PageControl2->addTab(imenuj(new QWidget(PageControl2), "TAB_KALK_MENI"), QStringLiteral("Kalkulacija menija"));
    PageControl2->addTab(imenuj(new QWidget(PageControl2), "TAB_Cene"), QStringLiteral("Cene"));

    auto* v = new QVBoxLayout(this);
    Panel15 = imenuj(new QLabel(QStringLiteral("Lager artikala i sirovina"), this), "Panel15");
    Panel15->setAutoFillBackground(true);
    Panel15->setMinimumHeight(30);
    Panel15->setPalette(QPalette(Qt::white));
    v->addWidget(Panel15);

    auto* alati = new QHBoxLayout;
    // The grids come before Edit1 because the filter field needs lagerF.
    DBGrid8 = mreza(this, "DBGrid8", lager, lagerF, this);
    DBGrid9 = mreza(this, "DBGrid9", kartica, karticaF, this);
    Edit1 = imenuj(new QLineEdit(this), "Edit1");
    Edit1->setMinimumHeight(36);
    Mreza::filterPolje(Edit1, lagerF, QStringLiteral("NAZ_P"));
    // Code 11: the page is built after the screen registered its fields.
    Tastatura::registruj(11, Edit1, 0, Tastatura::Klik);
    alati->addWidget(Edit1, 1);
    auto* tLager = Dodir::dugme(this, QStringLiteral("Edit1_T"), QStringLiteral("T"), 40, 36);
    connect(tLager, &QPushButton::clicked, this, [] {
        TASTATURA = 11;
        TFTastatura::otvori();
    });
    alati->addWidget(tLager);
    alati->addWidget(Mreza::navigator(this, QStringLiteral("DBNavigator3"), DBGrid8, [this] { Panel46->hide(); }));
    RadioGroup8 = new QButtonGroup(this);
    RadioGroup8->setObjectName(QStringLiteral("RadioGroup8"));
    int n = 0;
    // Ids 0 Artikli, 1 Sirovine and 2 Ostalo are passed as the group to the stock prints.
    for (const QString& t : {QStringLiteral("Artikli"), QStringLiteral("Sirovine"), QStringLiteral("Ostalo")}) {
        auto* rb = new QRadioButton(t, this);
        rb->setObjectName(QStringLiteral("RadioGroup8_%1").arg(n));
        rb->setMinimumHeight(36);
        RadioGroup8->addButton(rb, n++);
        alati->addWidget(rb);
    }
    RadioGroup8->button(0)->setChecked(true);
    // The date of the printed stock; izgradiPreglede resets it to today whenever the page is
    // shown.
    DateEdit38 = datum(this, "DateEdit38");
    alati->addWidget(DateEdit38);
    OPCIJA32 = dugme(this, "OPCIJA32", QStringLiteral("Štampa"), 80);
    OPCIJA32->setToolTip(QStringLiteral("Stampaj"));
    GradBtn20 = dugme(this, "GradBtn20", QStringLiteral("Šifarnik"), 90);
    alati->addWidget(OPCIJA32);
    alati->addWidget(GradBtn20);
    v->addLayout(alati);

    // Panel46, opened and closed by GradBtn20, holds the catalogue print and the recipient
    // address.
    Panel46 = imenuj(new QWidget(this), "Panel46");
    // Two rows: the catalogue's print and the recipient, then the change of
    // the recipient (so the page stays within a 1280-wide screen).
    auto* p46v = new QVBoxLayout(Panel46);
    p46v->setContentsMargins(0, 0, 0, 0);
    auto* p46 = new QHBoxLayout;
    p46v->addLayout(p46);
    GradBtn19 = dugme(Panel46, "GradBtn19", QStringLiteral("Štampa"), 90);
    p46->addWidget(new QLabel(QStringLiteral("Šifarnik artikala"), Panel46));
    p46->addWidget(GradBtn19);
    p46->addSpacing(16);
    p46->addWidget(new QLabel(QStringLiteral("email primaoca :"), Panel46));
    // A flat button showing the agency address; a click opens the row that edits it.
    Label103 = dugme(Panel46, "Label103", QString(), 300, 36);
    Label103->setFlat(true);
    p46->addWidget(Label103);
    Panel50 = imenuj(new QWidget(Panel46), "Panel50");
    {
        auto* h50 = new QHBoxLayout(Panel50);
        h50->setContentsMargins(0, 0, 0, 0);
        h50->addWidget(new QLabel(QStringLiteral("Promeni email adresu primaoca"), Panel50));
        Edit10 = imenuj(new QLineEdit(Panel50), "Edit10");
        Edit10->setMaxLength(50);
        Edit10->setMinimumHeight(36);
        Edit10->setMinimumWidth(320);
        Tastatura::registruj(KOD_EDIT10, Edit10, 0, Tastatura::KlikIUlaz);
        auto* t10 = Dodir::dugme(Panel50, QStringLiteral("Edit10_T"), QStringLiteral("T"), 40, 36);
        // Focus goes back to Edit10 after the keyboard opens.
        connect(t10, &QPushButton::clicked, this, [this] {
            TASTATURA = KOD_EDIT10;
            TFTastatura::otvori();
            Edit10->setFocus();
        });
        OPCIJA81 = dugme(Panel50, "OPCIJA81", QStringLiteral("Sačuvaj"), 100, 40);
        OPCIJA82 = dugme(Panel50, "OPCIJA82", QStringLiteral("Odustani"), 100, 40);
        h50->addWidget(Edit10);
        h50->addWidget(t10);
        h50->addWidget(OPCIJA81);
        h50->addWidget(OPCIJA82);
        h50->addStretch();
    }
    Panel50->hide();
    p46->addStretch();
    p46v->addWidget(Panel50);
    Panel46->hide();
    v->addWidget(Panel46);

    auto* liste = new QHBoxLayout;
    liste->addWidget(DBGrid8, 3);
    auto* kart = new QVBoxLayout;
    kart->addWidget(new QLabel(QStringLiteral("Kartica robe"), this));
    Edit5 = imenuj(new QLineEdit(this), "Edit5");
    Edit5->setMaxLength(10);
    Edit5->setMinimumHeight(36);
    // The card is filtered on the DATUM_P text, at most 10 characters.
    Mreza::filterPolje(Edit5, karticaF, QStringLiteral("DATUM_P"));
    Tastatura::registruj(KOD_EDIT5, Edit5, 0, Tastatura::Dugme);
    auto* red5 = new QHBoxLayout;
    red5->addWidget(Edit5, 1);
    auto* t5 = Dodir::dugme(this, QStringLiteral("Edit5_T"), QStringLiteral("T"), 40, 36);
    connect(t5, &QPushButton::clicked, this, [] {
        TASTATURA = KOD_EDIT5;
        TFTastatura::otvori();
    });
    red5->addWidget(t5);
    red5->addWidget(Mreza::navigator(this, QStringLiteral("DBNavigator4"), DBGrid9));
    kart->addLayout(red5);
    kart->addWidget(DBGrid9, 1);
    liste->addLayout(kart, 2);
    v->addLayout(liste, 1);

    lager->postaviNaslov(QStringLiteral("rbr"), QStringLiteral("Sifra"));
    lager->postaviNaslov(QStringLiteral("Naziv"), QStringLiteral("Naziv artikla"));
    lager->postaviNaslov(QStringLiteral("VART"), QStringLiteral("Vrsta artikla"));
    lager->postaviNaslov(QStringLiteral("UsluznaKolicina"), QStringLiteral("Usl. količina"));
    lager->postaviNaslov(QStringLiteral("MPCena"), QStringLiteral("MP Cena"));
    lager->postaviNaslov(QStringLiteral("UL"), QStringLiteral("Ulaz"));
    lager->postaviNaslov(QStringLiteral("IZL"), QStringLiteral("Izlaz"));
    lager->postaviNaslov(QStringLiteral("LAGER"), QStringLiteral("Lager"));
    for (const char* k : {"UsluznaKolicina", "MPCena", "UL", "IZL", "LAGER"})
        lager->postaviFormat(QString::fromLatin1(k), novac);
    kartica->postaviNaslov(QStringLiteral("DATUM_P"), QStringLiteral("Datum dokumenta"));
    kartica->postaviNaslov(QStringLiteral("Cena"), QStringLiteral("MP Cena"));
    kartica->postaviNaslov(QStringLiteral("ULAZ"), QStringLiteral("Ulaz"));
    kartica->postaviNaslov(QStringLiteral("IZLAZ"), QStringLiteral("Izlaz"));
    kartica->postaviNaslov(QStringLiteral("LAGER"), QStringLiteral("Lager"));
    // Only Cena, ULAZ and IZLAZ get the money format; the card's LAGER column shows as the model
    // gives it.
    for (const char* k : {"Cena", "ULAZ", "IZLAZ"})
        kartica->postaviFormat(QString::fromLatin1(k), novac);

    // PopupMenu3 holds the stock prints and PopupMenu2 the catalogue prints.
    PopupMenu3 = imenuj(new QMenu(this), "PopupMenu3");
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj -A4"), this, &StranaLagera::MenuItem11Click), "MenuItem11");
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj -POS"), this, &StranaLagera::MenuItem12Click), "MenuItem12");
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj - FP (Epson) - artikli"), this, &StranaLagera::MenuItem13Click),
           "MenuItem13");
    PopupMenu2 = imenuj(new QMenu(this), "PopupMenu2");
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - A4"), this, &StranaLagera::MenuItem3Click), "MenuItem3");
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - POS print"), this, &StranaLagera::MenuItem8Click), "MenuItem8");
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - FP"), this, &StranaLagera::MenuItem9Click), "MenuItem9");

    // Each change of stock row reloads the card for that article.
    connect(DBGrid8->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StranaLagera::ucitajKarticu);
    // Clicking the grid or the name field closes Panel46.
    connect(DBGrid8, &QTableView::clicked, Panel46, &QWidget::hide);
    Dodir::klik(Edit1, [this] { Panel46->hide(); });
    connect(OPCIJA32, &QPushButton::clicked, this,
            [this] { PopupMenu3->popup(OPCIJA32->mapToGlobal(QPoint(0, OPCIJA32->height()))); });
    connect(GradBtn19, &QPushButton::clicked, this,
            [this] { PopupMenu2->popup(GradBtn19->mapToGlobal(QPoint(0, GradBtn19->height()))); });
    connect(GradBtn20, &QPushButton::clicked, this, &StranaLagera::GradBtn20Click);
    connect(Label103, &QPushButton::clicked, this, &StranaLagera::Label103Click);
    connect(OPCIJA81, &QPushButton::clicked, this, &StranaLagera::OPCIJA81Click);
    connect(OPCIJA82, &QPushButton::clicked, this, &StranaLagera::OPCIJA82Click);
}

void StranaLagera::ucitaj()
{
    if (!DM)
        return;
    try {
        // samoPozitivno is passed to the query, and the title panel's double click toggles it.
        lager->postavi(PreglediPosao::lager(DM->veza(), samoPozitivno));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
        return;
    }
    // Selecting the first row loads its card through the row-change link; an empty list empties
    // the card directly, since no row change will come.
    if (lagerF->rowCount() > 0)
        DBGrid8->setCurrentIndex(lagerF->index(0, 0));
    else
        kartica->postavi(Skup());
}

void StranaLagera::ucitajKarticu()
{
    const QVariant sifra = izabrano(DBGrid8, lagerF, lager, QStringLiteral("rbr"));
    if (!DM || !sifra.isValid())
        return;
    try {
        kartica->postavi(PreglediPosao::karticaRobe(DM->veza(), sifra.toInt()));
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaLagera::Panel15DblClick()
{
    samoPozitivno = !samoPozitivno;
    // The title panel turns pink while only positive stock is shown and white otherwise.
    Panel15->setPalette(QPalette(samoPozitivno ? QColor(0xFF, 0xB7, 0xB7) : QColor(Qt::white)));
    ucitaj();
}

void StranaLagera::MenuItem11Click()
{
    Panel46->hide();
    // checkedId is -1 when no group button is checked, and then nothing is printed.
    if (RadioGroup8->checkedId() < 0 || !DM)
        return;
    try {
        // The A4 stock report opens as a preview; MenuItem12Click sends the POS form straight to
        // the printer.
        prikaziIzvestaj(IzvestajiPosao::lagerNaDan(DM->veza(), RadioGroup8->checkedId(), DateEdit38->date(), false),
                        true, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaLagera::MenuItem12Click()
{
    Panel46->hide();
    if (RadioGroup8->checkedId() < 0 || !DM)
        return;
    try {
        prikaziIzvestaj(IzvestajiPosao::lagerNaDan(DM->veza(), RadioGroup8->checkedId(), DateEdit38->date(), true),
                        false, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaLagera::MenuItem13Click()
{
    Panel46->hide();
    if (RadioGroup8->checkedId() < 0 || !DM)
        return;
    // Written out to the fiscal printer through FpIzvestaji, with any failure shown.
    isporuka(FpIzvestaji::napisiLager(okruzenje(), RadioGroup8->checkedId()), m_f);
}

void StranaLagera::MenuItem3Click()
{
    if (!DM)
        return;
    try {
        prikaziIzvestaj(IzvestajiPosao::sifarnik(DM->veza(), false), true, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaLagera::MenuItem8Click()
{
    if (!DM)
        return;
    try {
        prikaziIzvestaj(IzvestajiPosao::sifarnik(DM->veza(), true), false, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void StranaLagera::MenuItem9Click()
{
    if (DM)
        isporuka(FpIzvestaji::napisiSifarnik(okruzenje()), m_f);
}

void StranaLagera::GradBtn20Click()
{
    // The price-list indicator of the prices tab goes blank.
    if (auto* l = m_f->findChild<QLabel*>(QStringLiteral("Label101")))
        l->clear();
    // The button toggles the panel; each opening re-reads the address from the database and starts
    // with the edit row closed.
    if (!Panel46->isHidden()) {
        Panel46->hide();
        return;
    }
    Panel46->show();
    if (DM) {
        try {
            Label103->setText(EmailPosao::adresaAgencije(DM->veza()));
        } catch (const BazaGreska& e) {
            greskaBaze(e, m_f);
        }
    }
    Panel50->hide();
}

void StranaLagera::Label103Click()
{
    Panel50->show();
    // The edit starts from the address shown, fully selected so typing replaces it.
    Edit10->setText(Label103->text());
    Edit10->setFocus();
    Edit10->selectAll();
}

void StranaLagera::OPCIJA81Click()
{
    if (!DM)
        return;
    const Baza::Ishod ishod =
        EmailPosao::promeniAdresuAgencije(DM->veza(), Edit10->text().trimmed(), EmailPosao::PORUKA_ADRESA_LAGER);
    // On failure the edit row stays open for another try; an empty message shows nothing.
    if (!ishod.ok) {
        if (!ishod.poruka.isEmpty())
            Poruke::greska(ishod.poruka, m_f);
        return;
    }
    try {
        Label103->setText(EmailPosao::adresaAgencije(DM->veza()));
    } catch (const BazaGreska& e) {
        // A failed re-read still closes the edit row, with the read error shown.
        Poruke::greska(Baza::porukaZa(e, EmailPosao::PORUKA_ADRESA_LAGER), m_f);
    }
    Panel50->hide();
}

void StranaLagera::OPCIJA82Click()
{
    Panel50->hide();
}

// ===========================================================================
// The bottom bar's reports.

IzvestajiDana::IzvestajiDana(TFKrajDana* f) : QObject(f), m_f(f)
{
    // Owned by the end-of-day screen, it wires that screen's existing bottom-bar buttons and owns
    // only the report menu.
    setObjectName(QStringLiteral("IzvestajiDana"));
    PopupMenu1 = imenuj(new QMenu(f), "PopupMenu1");
    imenuj(PopupMenu1->addAction(QStringLiteral("Štampa - A4"), this, &IzvestajiDana::MenuItem1Click), "MenuItem1");
    imenuj(PopupMenu1->addAction(QStringLiteral("Štampa - Pos print"), this, &IzvestajiDana::MenuItem5Click), "MenuItem5");
    imenuj(PopupMenu1->addAction(QStringLiteral("Prodati artikli nab.cena"), this, &IzvestajiDana::MenuItem7Click),
           "MenuItem7");
    imenuj(PopupMenu1->addAction(QStringLiteral("Prodato, popusti, storno operatera"), this,
                                 &IzvestajiDana::MenuItem10Click),
           "MenuItem10");
    QMenu* www = imenuj(PopupMenu1->addMenu(QStringLiteral("Prodato Dostava www")), "MenuItem14");
    // The web-delivery submenu opens the bills screen, or the sold-articles screen for the day in
    // DateEdit1.
    imenuj(www->addAction(QStringLiteral("Računi"), this, [f] { if (DM) TFIzdatiRacuni_WWW::otvori(f, DM->veza()); }), "MenuItem15");
    imenuj(www->addAction(QStringLiteral("Prodati artikli"), this,
                          [f] { if (DM) TFProdato_WWW::otvori(f, DM->veza(), f->DateEdit1->date()); }), "MenuItem16");
    connect(f->OPCIJA24, &QPushButton::clicked, this, &IzvestajiDana::OPCIJA24Click);
    connect(f->GradBtn27, &QPushButton::clicked, this, &IzvestajiDana::GradBtn27Click);
    connect(f->OPCIJA38, &QPushButton::clicked, this, &IzvestajiDana::OPCIJA38Click);
    connect(f->OPCIJA25, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(m_f->OPCIJA25->mapToGlobal(QPoint(0, 0))); });
    Dodir::klik(f->Panel2, [this] { Panel2Click(); });
}

std::optional<PoslovniDan::Prozor> IzvestajiDana::prozor() const
{
    // These reports take their business window from DateEdit8 and the working-hours setting.
    return PoslovniDan::prozor(m_f->DateEdit8->date(), PODESAVANJA().RADNO_VREME);
}

void IzvestajiDana::Panel2Click()
{
    panel2Beo = !panel2Beo;
    // The panel's colour is the mode of OPCIJA24: white selects the day report with waiting bills,
    // and the other colour comes from a BGR value through Boje::izBgr.
    m_f->Panel2->setPalette(QPalette(panel2Beo ? QColor(Qt::white) : Boje::izBgr(11454408)));
}

void IzvestajiDana::OPCIJA24Click()
{
    if (!DM)
        return;
    const Podesavanja& pod = PODESAVANJA();
    const IzvestajiPosao::Put put = IzvestajiPosao::put(pod.NEFISKALNI);
    try {
        // In the normal mode the fiscal printer takes the operator turnover for DateEdit1, while
        // the template path uses DateEdit8's window and prints only a non-empty result; any other
        // output path does nothing.
        if (!panel2Beo) {
            if (put == IzvestajiPosao::Put::FiskalniPrinter) {
                isporuka(FpIzvestaji::napisiPrometOperatera(okruzenje(), m_f->DateEdit1->date()), m_f);
            } else if (put == IzvestajiPosao::Put::Sablon) {
                const auto p = prozor();
                if (!p)
                    return;
                const auto i = IzvestajiPosao::prometOperatera(DM->veza(), *p);
                if (!i.prazan())
                    prikaziIzvestaj(i, false, m_f);
            }
            return;
        }
        // Only the first character of the setting counts; an empty setting gives a null character,
        // which matches neither case, so nothing is printed.
        const QChar dopuna = pod.DOPUNA_QUELMARI_POM.isEmpty() ? QChar() : pod.DOPUNA_QUELMARI_POM.at(0);
        if (dopuna == u'0' || dopuna == u'1') {
            if (put == IzvestajiPosao::Put::FiskalniPrinter)
                isporuka(FpIzvestaji::napisiDanSaCekanjem(okruzenje(), m_f->DateEdit8->date()), m_f);
            else if (put == IzvestajiPosao::Put::Sablon)
                prikaziIzvestaj(IzvestajiPosao::prometOperateraCekanje(DM->veza(), m_f->DateEdit8->date()), false, m_f);
            // With 1 the data module is refreshed, and then the bills still waiting for that day
            // are printed as well.
            if (dopuna == u'1') {
                DM->osvezi();
                prikaziIzvestaj(IzvestajiPosao::naCekanju(DM->veza(), m_f->DateEdit8->date()), false, m_f);
            }
        }
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
    // The white mode lasts for one print: the panel goes back to its colour afterwards, even after
    // a database error.
    if (panel2Beo)
        Panel2Click();
}

void IzvestajiDana::GradBtn27Click()
{
    if (!DM)
        return;
    const IzvestajiPosao::Put put = IzvestajiPosao::put(PODESAVANJA().NEFISKALNI);
    // The fiscal printer takes the drivers' report for DateEdit1; the template path needs
    // DateEdit8's window and skips an empty result.
    if (put == IzvestajiPosao::Put::FiskalniPrinter) {
        isporuka(FpIzvestaji::napisiVozace(okruzenje(), m_f->DateEdit1->date()), m_f);
        return;
    }
    const auto p = prozor();
    if (put != IzvestajiPosao::Put::Sablon || !p)
        return;
    try {
        const auto i = IzvestajiPosao::vozaci(DM->veza(), *p);
        if (!i.prazan())
            prikaziIzvestaj(i, false, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void IzvestajiDana::OPCIJA38Click()
{
    const auto p = prozor();
    if (!DM || !p)
        return;
    try {
        // The report opens as a preview.
        prikaziIzvestaj(IzvestajiPosao::dpu(DM->veza(), *p), true, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void IzvestajiDana::MenuItem1Click()
{
    const auto p = prozor();
    if (!DM || !p)
        return;
    try {
        // The three sold-articles items differ only in the template: A4 as a preview, the slip
        // printed only when non-empty, and purchase prices as a preview.
        prikaziIzvestaj(IzvestajiPosao::prodato(DM->veza(), *p, QStringLiteral("LRProdato")), true, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void IzvestajiDana::MenuItem5Click()
{
    const auto p = prozor();
    if (!DM || !p)
        return;
    try {
        const auto i = IzvestajiPosao::prodato(DM->veza(), *p, QStringLiteral("LRProdato_SLIP"));
        if (!i.prazan())
            prikaziIzvestaj(i, false, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void IzvestajiDana::MenuItem7Click()
{
    const auto p = prozor();
    if (!DM || !p)
        return;
    try {
        prikaziIzvestaj(IzvestajiPosao::prodato(DM->veza(), *p, QStringLiteral("LRProdatoNabCena")), true, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

void IzvestajiDana::MenuItem10Click()
{
    auto p = prozor();
    if (!DM || !p)
        return;
    // The window comes from DateEdit8, but its day is replaced with DateEdit1's date; each
    // returned report is printed in turn.
    p->dan = m_f->DateEdit1->date();
    try {
        for (const auto& i : IzvestajiPosao::prodatoPopustiStorno(DM->veza(), *p))
            prikaziIzvestaj(i, false, m_f);
    } catch (const BazaGreska& e) {
        greskaBaze(e, m_f);
    }
}

// ===========================================================================

namespace {

// Double click on the stock page's title panels.
class DvoklikLagera : public QObject {
public:
    // Any double click on the watched object toggles the stock page's positive-only mode; it is
    // installed only on Panel15 and is owned by the page.
    DvoklikLagera(StranaLagera* s) : QObject(s), m_s(s) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_s->Panel15DblClick();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    StranaLagera* m_s;
};

} // namespace

void izgradiPreglede(TFKrajDana* f)
{
    // Both pages are placed on the Notebook1 pages found by object name, and Qt parenting keeps
    // them alive, so the returned pointer is not needed.
    auto* promet = new StranaPrometa(f, f->Notebook1->findChild<QWidget*>(QStringLiteral("Promet_Datum_Vreme")));
    Q_UNUSED(promet);
    auto* lager = new StranaLagera(f, f->Notebook1->findChild<QWidget*>(QStringLiteral("Lager")));
    lager->Panel15->installEventFilter(new DvoklikLagera(lager));
    // The reports object is owned by the screen and lives only through its connections.
    new IzvestajiDana(f);
    // The stock page is loaded whenever it is shown (the screen's navigation
    // opens the list and sets the stock date to today).
    QObject::connect(f->Notebook1, &QStackedWidget::currentChanged, lager, [f, lager](int i) {
        // The stock page's PageControl2 sits on the Lager page, so this matches when that page
        // comes into view; the stock date returns to today and the list reloads on each showing.
        if (f->Notebook1->widget(i) == lager->PageControl2->parentWidget()) {
            lager->DateEdit38->setDate(Sat::danas());
            lager->ucitaj();
        }
    });
}
