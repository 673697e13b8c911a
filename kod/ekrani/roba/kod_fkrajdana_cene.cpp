// The menu calculator and the price list of the back office's stock page.

#include "kod/ekrani/roba/kod_fkrajdana_cene.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/boje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template<typename T>
T* imenuj(T* w, const char* ime)
{
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

// The column count comes from the header list. The table starts read-only, selects whole rows and
// hides the row numbers. `StranaCena` later loosens the editing and selection for its price grid.
QTableWidget* tabela(QWidget* r, const char* ime, const QStringList& naslovi)
{
    auto* t = imenuj(new QTableWidget(0, int(naslovi.size()), r), ime);
    t->setHorizontalHeaderLabels(naslovi);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

// Cells are read-only unless `izmenljiva` is set. Even in a grid with edit triggers, only cells
// created with `true` can be typed into.
QTableWidgetItem* celija(const QString& tekst, bool izmenljiva = false)
{
    auto* i = new QTableWidgetItem(tekst);
    if (!izmenljiva)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// This is the first grid column of `StringGrid2` that holds a price. Columns 5 to 9 are the
// retail, weekend, daily, purchase and happy-hour prices. Each grid column k+1 shows query column
// `kolone[k]`; for example, grid column 5 is "MPCena".
constexpr int PRVA_CENA = 5;

} // namespace

// Each page is built only if its tab is found by object name in the end-of-day screen. Both pages
// use the same connection from `DM`.
void izgradiCene(TFKrajDana* f)
{
    const QSqlDatabase db = DM->veza();
    if (QWidget* t = f->findChild<QWidget*>(QStringLiteral("TAB_KALK_MENI")))
        new StranaKalkulatora(db, t);
    if (QWidget* t = f->findChild<QWidget*>(QStringLiteral("TAB_Cene")))
        new StranaCena(db, t);
}

// The page makes a fresh margin-free layout on `tab` and puts itself into it, so it fills the
// whole tab.
StranaKalkulatora::StranaKalkulatora(const QSqlDatabase& db, QWidget* tab)
    : QWidget(tab), m_db(db)
{
    setObjectName(QStringLiteral("StranaKalkulatora"));
    auto* okvir = new QVBoxLayout(tab);
    okvir->setContentsMargins(0, 0, 0, 0);
    okvir->addWidget(this);
    auto* v = new QVBoxLayout(this);
    auto* unos = new QHBoxLayout;
    GradBtn60 = Dodir::dugme(this, QStringLiteral("GradBtn60"), QStringLiteral("Artikal"), 100, 44);
    ARTSIF_N5 = imenuj(new QLabel(this), "ARTSIF_N5");
    ARTIKAL_N5 = imenuj(new QLabel(this), "ARTIKAL_N5");
    PDV_N5 = imenuj(new QLabel(this), "PDV_N5");
    JM_N5 = imenuj(new QLabel(this), "JM_N5");
    // The quantity starts at 1, and `SpeedButton97Click` resets it to 1 after each addition.
    Edit98 = imenuj(new QLineEdit(QStringLiteral("1"), this), "Edit98");
    Edit98->setMinimumHeight(34);
    Tastatura::registruj(KOD_KOLICINA, Edit98, 0, Tastatura::KlikIUlaz);
    Tastatura::ceoTekst(Edit98);
    SpeedButton97 = Dodir::dugme(this, QStringLiteral("SpeedButton97"), QStringLiteral("Dodaj"), 100, 44);
    SpeedButton100 = Dodir::dugme(this, QStringLiteral("SpeedButton100"), QStringLiteral("Obriši"), 100, 44);
    SpeedButton100->setToolTip(QStringLiteral("Brisanje stavki prijemnice"));
    auto* tast = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 44, 44);
    SpeedButton96 = Dodir::dugme(this, QStringLiteral("SpeedButton96"), QStringLiteral("Štampa proizvoda"), 150, 44);
    SpeedButton98 = Dodir::dugme(this, QStringLiteral("SpeedButton98"), QStringLiteral("Štampa sirovina"), 150, 44);
    using Lista = CenePosao::KalkulatorMenija::Lista;
    // Each print button opens its own menu offering A4 or the POS printer. The menu entries pass
    // the list (products or raw materials) and the printer choice to `stampaj`.
    PopupMenu4 = imenuj(new QMenu(this), "PopupMenu4");
    imenuj(PopupMenu4->addAction(QStringLiteral("Štampaj A4"), this, [this] { stampaj(Lista::Proizvodi, false); }),
           "MenuItem19");
    imenuj(PopupMenu4->addAction(QStringLiteral("Štampaj POS Printer"), this, [this] { stampaj(Lista::Proizvodi, true); }),
           "MenuItem20");
    PopupMenu5 = imenuj(new QMenu(this), "PopupMenu5");
    imenuj(PopupMenu5->addAction(QStringLiteral("Štampaj A4"), this, [this] { stampaj(Lista::Sirovine, false); }),
           "MenuItem21");
    imenuj(PopupMenu5->addAction(QStringLiteral("Štampaj POS Printer"), this, [this] { stampaj(Lista::Sirovine, true); }),
           "MenuItem22");
    unos->addWidget(GradBtn60);
    unos->addWidget(ARTSIF_N5);
    unos->addWidget(ARTIKAL_N5, 1);
    unos->addWidget(PDV_N5);
    unos->addWidget(JM_N5);
    unos->addWidget(new QLabel(QStringLiteral("Kolicina"), this));
    unos->addWidget(Edit98);
    unos->addWidget(tast);
    unos->addWidget(SpeedButton97);
    unos->addWidget(SpeedButton100);
    v->addLayout(unos);
    auto* liste = new QHBoxLayout;
    DBGrid45 = tabela(this, "DBGrid45", {QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("Kolicina")});
    DBGrid46 = tabela(this, "DBGrid46", {QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("JM"),
                                         QStringLiteral("Kolicina")});
    liste->addWidget(DBGrid45);
    liste->addWidget(DBGrid46);
    v->addLayout(liste, 1);
    auto* stampe = new QHBoxLayout;
    stampe->addWidget(SpeedButton96);
    stampe->addStretch(1);
    stampe->addWidget(SpeedButton98);
    v->addLayout(stampe);

    connect(GradBtn60, &QPushButton::clicked, this, &StranaKalkulatora::GradBtn60Click);
    connect(SpeedButton97, &QPushButton::clicked, this, &StranaKalkulatora::SpeedButton97Click);
    // Enter in the quantity field adds the row exactly like "Dodaj".
    connect(Edit98, &QLineEdit::returnPressed, this, &StranaKalkulatora::SpeedButton97Click);
    connect(SpeedButton100, &QPushButton::clicked, this, &StranaKalkulatora::SpeedButton100Click);
    connect(tast, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(SpeedButton96, &QPushButton::clicked, this, &StranaKalkulatora::SpeedButton96Click);
    connect(SpeedButton98, &QPushButton::clicked, this, &StranaKalkulatora::SpeedButton98Click);
}

void StranaKalkulatora::SpeedButton96Click()
{
    // The menu opens at the button's lower-left corner: the point (0, height) mapped to the
    // screen.
    PopupMenu4->popup(SpeedButton96->mapToGlobal(QPoint(0, SpeedButton96->height())));
}

void StranaKalkulatora::SpeedButton98Click()
{
    PopupMenu5->popup(SpeedButton98->mapToGlobal(QPoint(0, SpeedButton98->height())));
}

// If `napuni` returns false, nothing is shown or printed. With `pos` set, the report goes to the
// till printer named in the settings; otherwise a preview opens.
void StranaKalkulatora::stampaj(CenePosao::KalkulatorMenija::Lista lista, bool pos)
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(this));
    if (!m_kalk.napuni(r, lista, pos))
        return;
    if (pos)
        IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, this);
    else
        IzvestajStampa::pregled(r, this);
}

void StranaKalkulatora::GradBtn60Click()
{
    // Only an accepted choice changes the labels; after a cancel, the previously picked article
    // stays. The focus goes to the quantity field either way.
    const auto a = Tfartikli::izaberi(m_db, ArtikliIzborPosao::Mod::Kalkulator, this);
    if (a) {
        ARTSIF_N5->setText(QString::number(a->rbr));
        ARTIKAL_N5->setText(a->naziv);
        PDV_N5->setText(Formati::opsti(a->pdv));
        JM_N5->setText(a->jm);
    }
    Edit98->setFocus();
    Edit98->selectAll();
}

// An article must be picked first, and the code label being empty is the test for that. A quantity
// that cannot be read is passed as 0; for example, "abc" gives 0, and `dodaj` decides what to
// report.
void StranaKalkulatora::SpeedButton97Click()
{
    if (ARTSIF_N5->text().isEmpty()) {
        Poruke::upozori(CenePosao::KalkulatorMenija::PORUKA_ARTIKAL, this);
        return;
    }
    bool ok = false;
    const double k = Formati::broj(Edit98->text().trimmed(), &ok);
    QString poruka;
    if (!Ekran::citaj(this, [&] { poruka = m_kalk.dodaj(m_db, ARTSIF_N5->text().toInt(), ARTIKAL_N5->text(), ok ? k : 0); }))
        return;
    // A refusal keeps the picked article and the typed quantity, so they can be corrected and
    // added again.
    if (!poruka.isEmpty()) {
        Poruke::upozori(poruka, this);
        return;
    }
    // After a successful addition both grids are redrawn and the article labels are cleared. The
    // next addition therefore needs a new pick.
    prikazi();
    for (QLabel* l : {ARTSIF_N5, ARTIKAL_N5, PDV_N5, JM_N5})
        l->clear();
    Edit98->setText(QStringLiteral("1"));
}

void StranaKalkulatora::SpeedButton100Click()
{
    // This empties both lists of the calculator, not just the selected row.
    m_kalk.isprazni();
    prikazi();
}

// Both grids are rebuilt in full from `m_kalk`. Only the raw-material grid gets a unit column,
// which is why the quantity index `k` ends at 2 in `DBGrid45` and at 3 in `DBGrid46`. The last row
// becomes current.
void StranaKalkulatora::prikazi()
{
    const auto puni = [](QTableWidget* t, const QList<CenePosao::KalkulatorMenija::Red>& redovi, bool jm) {
        t->setRowCount(int(redovi.size()));
        for (int i = 0; i < redovi.size(); ++i) {
            const auto& r = redovi[i];
            int k = 0;
            t->setItem(i, k++, celija(QString::number(r.sifra)));
            t->setItem(i, k++, celija(r.naziv));
            if (jm)
                t->setItem(i, k++, celija(r.jm));
            t->setItem(i, k, celija(Formati::doTriDecimale(r.kolicina)));
        }
        if (!redovi.isEmpty())
            t->setCurrentCell(int(redovi.size()) - 1, 0);
    };
    puni(DBGrid45, m_kalk.proizvodi(), false);
    puni(DBGrid46, m_kalk.sirovine(), true);
}

StranaCena::StranaCena(const QSqlDatabase& db, QWidget* tab)
    : QWidget(tab), m_db(db)
{
    setObjectName(QStringLiteral("StranaCena"));
    auto* okvir = new QVBoxLayout(tab);
    okvir->setContentsMargins(0, 0, 0, 0);
    okvir->addWidget(this);
    auto* v = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    OPCIJA109 = Dodir::dugme(this, QStringLiteral("OPCIJA109"), QStringLiteral("Osveži"), 90, 44);
    SpeedButton92 = Dodir::dugme(this, QStringLiteral("SpeedButton92"), QStringLiteral("Dnevne cene"), 120, 44);
    SpeedButton92->setToolTip(QStringLiteral("Prebaci cene na dnevni cenovnik"));
    SpeedButton93 = Dodir::dugme(this, QStringLiteral("SpeedButton93"), QStringLiteral("Vikend cene"), 120, 44);
    SpeedButton93->setToolTip(QStringLiteral("Prebaci cene na vikend cenovnik"));
    Label101 = imenuj(new QLabel(this), "Label101");
    Label197 = imenuj(new QLabel(this), "Label197");
    vrh->addWidget(OPCIJA109);
    vrh->addWidget(SpeedButton92);
    vrh->addWidget(SpeedButton93);
    vrh->addWidget(Label101, 1);
    vrh->addWidget(Label197);
    v->addLayout(vrh);
    auto* procenti = new QHBoxLayout;
    procenti->addWidget(new QLabel(QStringLiteral("Promeni cene %"), this));
    // The allowed percentage range comes from `CenePosao`, in steps of 5. A value of 0 is refused
    // later by `procenat()`.
    FloatSpinEdit12 = imenuj(new QSpinBox(this), "FloatSpinEdit12");
    FloatSpinEdit12->setRange(CenePosao::NAJMANJI_PROCENAT, CenePosao::NAJVECI_PROCENAT);
    FloatSpinEdit12->setSingleStep(5);
    FloatSpinEdit12->setMinimumHeight(44);
    OPCIJA106 = Dodir::dugme(this, QStringLiteral("OPCIJA106"), QStringLiteral("Promeni"), 110, 44);
    PopupMenu6 = imenuj(new QMenu(this), "PopupMenu6");
    Uvecaj_Vikend = imenuj(PopupMenu6->addAction(QStringLiteral("Promeni vikend cene za procenat"), this,
                                                 &StranaCena::Uvecaj_VikendClick), "Uvecaj_Vikend");
    MenuItem23 = imenuj(PopupMenu6->addAction(QStringLiteral("Upuni vikend cene sa dnevnim cenama"), this,
                                              &StranaCena::MenuItem23Click), "MenuItem23");
    Uvecaj_Dnevne = imenuj(PopupMenu6->addAction(QStringLiteral("Promeni dnevne cene za procenat"), this,
                                                 &StranaCena::Uvecaj_DnevneClick), "Uvecaj_Dnevne");
    Prethodne_Cene = imenuj(PopupMenu6->addAction(QStringLiteral("Vrati na prethodne cene"), this,
                                                  &StranaCena::Prethodne_CeneClick), "Prethodne_Cene");
    procenti->addWidget(FloatSpinEdit12);
    procenti->addWidget(OPCIJA106);
    procenti->addStretch(1);
    // The first, previous, next and last buttons all go through `naRed`, which clamps the row and
    // keeps the current column.
    SpeedButton123 = Dodir::dugme(this, QStringLiteral("SpeedButton123"), QStringLiteral("|<"), 54, 44);
    SpeedButton124 = Dodir::dugme(this, QStringLiteral("SpeedButton124"), QStringLiteral("<"), 54, 44);
    SpeedButton125 = Dodir::dugme(this, QStringLiteral("SpeedButton125"), QStringLiteral(">"), 54, 44);
    SpeedButton126 = Dodir::dugme(this, QStringLiteral("SpeedButton126"), QStringLiteral(">|"), 54, 44);
    for (QPushButton* b : {SpeedButton123, SpeedButton124, SpeedButton125, SpeedButton126})
        procenti->addWidget(b);
    v->addLayout(procenti);
    auto* upis = new QHBoxLayout;
    Edit_Cena = imenuj(new QLineEdit(this), "Edit_Cena");
    Edit_Cena->setMinimumHeight(34);
    Tastatura::registruj(KOD_CENA, Edit_Cena, 0, Tastatura::KlikIUlaz);
    Tastatura::ceoTekst(Edit_Cena);
    Upisi_Cenu = Dodir::dugme(this, QStringLiteral("Upisi_Cenu"), QStringLiteral("Upiši u ćeliju"), 140, 44);
    auto* tast = Dodir::dugme(this, QStringLiteral("GradBtnT"), QStringLiteral("T"), 44, 44);
    upis->addWidget(Edit_Cena);
    upis->addWidget(tast);
    upis->addWidget(Upisi_Cenu);
    upis->addStretch(1);
    v->addLayout(upis);
    // Column 0 is a display ordinal and column 1 is the article's `rbr`, which `celijaPromenjena`
    // reads as the key to save under. Columns 5 to 9 hold the prices.
    StringGrid2 = tabela(this, "StringGrid2", {QStringLiteral("R.Br."), QStringLiteral("Sifra"), QStringLiteral("Naziv"),
        QStringLiteral("Usl.kol."), QStringLiteral("PDV"), QStringLiteral("MP Cena"), QStringLiteral("Vikend cena"),
        QStringLiteral("Dnevna cena"), QStringLiteral("Nab. cena"), QStringLiteral("Happy h.")});
    // Any key or a double-click opens an editor, but only the price cells are editable, because of
    // how `celija` builds them. Single cells are selected so that "Upiši u ćeliju" targets one
    // price.
    StringGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid2->verticalHeader()->setDefaultSectionSize(StilDodira::NAJMANJE);
    // Key presses on the grid go through `eventFilter`, which rejects letters in the price
    // columns.
    StringGrid2->installEventFilter(this);
    v->addWidget(StringGrid2, 1);

    connect(OPCIJA109, &QPushButton::clicked, this, &StranaCena::PROC_UPUNI_StringGrid_2);
    connect(SpeedButton92, &QPushButton::clicked, this, &StranaCena::SpeedButton92Click);
    connect(SpeedButton93, &QPushButton::clicked, this, &StranaCena::SpeedButton93Click);
    connect(OPCIJA106, &QPushButton::clicked, this, &StranaCena::OPCIJA106Click);
    connect(SpeedButton123, &QPushButton::clicked, this, [this] { naRed(0); });
    connect(SpeedButton124, &QPushButton::clicked, this, [this] { naRed(StringGrid2->currentRow() - 1); });
    connect(SpeedButton125, &QPushButton::clicked, this, [this] { naRed(StringGrid2->currentRow() + 1); });
    connect(SpeedButton126, &QPushButton::clicked, this, [this] { naRed(StringGrid2->rowCount() - 1); });
    connect(Upisi_Cenu, &QPushButton::clicked, this, &StranaCena::Upisi_CenuClick);
    connect(tast, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // `setItem` and `setText` also emit `cellChanged`. Fills and programmatic updates therefore
    // set `m_puni` so that `celijaPromenjena` ignores them.
    connect(StringGrid2, &QTableWidget::cellChanged, this, &StranaCena::celijaPromenjena);
    // A page of a `QTabWidget` sits inside its internal stack, so the tab widget is the tab's
    // grandparent. The price list is reloaded each time this tab becomes current. Elsewhere only
    // "Osveži" reloads it.
    if (auto* tabovi = qobject_cast<QTabWidget*>(tab->parentWidget() ? tab->parentWidget()->parentWidget() : nullptr)) {
        connect(tabovi, &QTabWidget::currentChanged, this, [this, tab, tabovi] {
            if (tabovi->currentWidget() == tab)
                PROC_UPUNI_StringGrid_2();
        });
    }
}

void StranaCena::PROC_UPUNI_StringGrid_2()
{
    Skup s;
    // If the query fails, the grid keeps its previous rows.
    if (!Ekran::citaj(this, [&] { s = CenePosao::cenovnik(m_db); }))
        return;
    m_puni = true;
    StringGrid2->setRowCount(s.brojRedova());
    const char* kolone[] = {"rbr", "Naziv", "UsluznaKolicina", "PDV", "MPCena", "CenaVikend", "CenaDnevna", "NabCena",
                            "CenaHappy"};
    const QColor boje[] = {Boje::izBgr(0xC0DCC0), Boje::izBgr(0xF4E1EE), Boje::izBgr(0xC1F0EE)};
    for (int i = 0; i < s.brojRedova(); ++i) {
        // The ordinal is padded to two places, so row index 0 shows " 1".
        StringGrid2->setItem(i, 0, celija(QString::asprintf("%2d", i + 1)));
        // Query column k goes to grid column k+1. Only the name (k == 1) is shown as text; every
        // other value, the `rbr` included, goes through `Formati::opsti` as a number. Only the
        // price cells are editable.
        for (int k = 0; k < 9; ++k) {
            const QVariant v = s.vrednost(i, QString::fromLatin1(kolone[k]));
            const bool cena = k + 1 >= PRVA_CENA;
            auto* c = celija(k == 1 ? v.toString() : Formati::opsti(v.toDouble()), cena);
            // Only the retail, weekend and daily columns (5, 6, 7) are coloured. For example, k =
            // 5 lands in grid column 6 and gets `boje[1]`. The weekend and daily colours are the
            // ones `SpeedButton93Click` and `SpeedButton92Click` give `Label101`.
            if (k + 1 >= PRVA_CENA && k + 1 < PRVA_CENA + 3)
                c->setBackground(boje[k + 1 - PRVA_CENA]);
            StringGrid2->setItem(i, k + 1, c);
        }
    }
    m_puni = false;
    // An article's whole name is read before its price is typed.
    StringGrid2->resizeColumnToContents(2);
    // `Label197` shows how many articles the price list has.
    Label197->setText(QString::number(s.brojRedova()));
}

void StranaCena::celijaPromenjena(int red, int kolona)
{
    // Changes from fills, and any column before the prices, are not saved.
    if (m_puni || kolona < PRVA_CENA)
        return;
    const int rbr = StringGrid2->item(red, 1)->text().toInt();
    // The grid column is cast straight to `CenePosao::Kolona`. This relies on each price column's
    // index matching its value in that enum, and the same holds for `Kolona::MPCena` and
    // `Kolona::Dnevna` below.
    const CenePosao::Rezultat r = CenePosao::sacuvajCenu(m_db, rbr, CenePosao::Kolona(kolona),
                                                         StringGrid2->item(red, kolona)->text());
    if (r.ok && kolona == int(CenePosao::Kolona::MPCena)) {
        // The retail price took the daily price with it: the grid shows both.
        const double c = Formati::broj(StringGrid2->item(red, kolona)->text().trimmed());
        // The daily cell is updated under `m_puni`, so that change does not trigger a second save
        // through `cellChanged`.
        m_puni = true;
        StringGrid2->item(red, int(CenePosao::Kolona::Dnevna))->setText(Formati::opsti(c));
        m_puni = false;
    }
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);   // the grid keeps the typed text
    else if (!r.poruka.isEmpty())
        Poruke::obavesti(r.poruka, this);   // stored with paras: what the bill will carry
}

void StranaCena::Upisi_CenuClick()
{
    const QModelIndex i = StringGrid2->currentIndex();
    // Nothing is written unless a price cell is current.
    if (!i.isValid() || i.column() < PRVA_CENA)
        return;
    QTableWidgetItem* c = StringGrid2->item(i.row(), i.column());
    const QString tekst = Edit_Cena->text().trimmed();
    // The price the cell already shows leaves its text as it is and gives no
    // cellChanged: it is stored all the same, as a price typed since the last
    // percentage change, which its restore leaves.
    if (c->text() == tekst)
        celijaPromenjena(i.row(), i.column());
    else
        c->setText(tekst);
}

void StranaCena::SpeedButton92Click()
{
    // If the question is declined, nothing changes. If `prebaci` fails, the label and the grid
    // keep their state.
    if (!Poruke::pitaj(QStringLiteral("Zelite prebacite na dnevne cene?"), this))
        return;
    const CenePosao::Rezultat r = CenePosao::prebaci(m_db, CenePosao::Cenovnik::Dnevni);
    if (!r.ok) {
        Poruke::greska(r.poruka, this);
        return;
    }
    // On success the label names the active price list in the daily column's colour, and the grid
    // is reloaded.
    Label101->setText(QStringLiteral("Radite sa dnevnim cenama"));
    Label101->setStyleSheet(QStringLiteral("background: %1;").arg(Boje::izBgr(0xC1F0EE).name()));
    PROC_UPUNI_StringGrid_2();
}

void StranaCena::SpeedButton93Click()
{
    if (!Poruke::pitaj(QStringLiteral("Zelite prebacite na vikend cene?"), this))
        return;
    const CenePosao::Rezultat r = CenePosao::prebaci(m_db, CenePosao::Cenovnik::Vikend);
    if (!r.ok) {
        Poruke::greska(r.poruka, this);
        return;
    }
    // On success the label names the weekend price list in the weekend column's colour, and the
    // grid is reloaded.
    Label101->setText(QStringLiteral("Radite sa vikend cenama"));
    Label101->setStyleSheet(QStringLiteral("background: %1;").arg(Boje::izBgr(0xF4E1EE).name()));
    PROC_UPUNI_StringGrid_2();
}

// A percentage of 0 is refused with a warning, and the spin box is focused. The check runs both
// before the menu opens and again before each menu action.
bool StranaCena::procenat()
{
    if (FloatSpinEdit12->value() != 0)
        return true;
    Poruke::upozori(CenePosao::PORUKA_PROCENAT, this);
    FloatSpinEdit12->setFocus();
    FloatSpinEdit12->selectAll();
    return false;
}

void StranaCena::Uvecaj_DnevneClick()
{
    if (!procenat() || !Poruke::pitaj(
            QStringLiteral("Da li sigurni da zelite da promenite dnevne cene za uneti procenat?"), this))
        return;
    // The grid is reloaded after this even if it failed, so it always shows what is stored.
    const CenePosao::Rezultat r = CenePosao::promeniZaProcenat(m_db, CenePosao::Cenovnik::Dnevni, FloatSpinEdit12->value());
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    PROC_UPUNI_StringGrid_2();
}

void StranaCena::Uvecaj_VikendClick()
{
    if (!procenat() || !Poruke::pitaj(
            QStringLiteral("Da li sigurni da zelite da promenite vikend cene za uneti procenat"), this))
        return;
    // Weekend prices follow the same rules as the daily change above: a nonzero percentage and a
    // confirmation are required, and the grid is reloaded afterwards.
    const CenePosao::Rezultat r = CenePosao::promeniZaProcenat(m_db, CenePosao::Cenovnik::Vikend, FloatSpinEdit12->value());
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    PROC_UPUNI_StringGrid_2();
}

void StranaCena::MenuItem23Click()
{
    if (!Poruke::pitaj(QStringLiteral("Da li ste sigurni da zelite da upunite vikend cene sa dnevnim?"), this))
        return;
    // Weekend prices are filled from the daily ones after a confirmation. An error is shown only
    // if a message came back.
    const CenePosao::Rezultat r = CenePosao::upuniVikendDnevnim(m_db);
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    PROC_UPUNI_StringGrid_2();
}

void StranaCena::Prethodne_CeneClick()
{
    if (!Poruke::pitaj(QStringLiteral("Da li sigurni da zelite da vratite na poslednje upamcene cene?"), this))
        return;
    // This restores the last remembered prices after a confirmation. The grid is reloaded so the
    // restored prices show.
    const CenePosao::Rezultat r = CenePosao::vratiPrethodne(m_db);
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, this);
    PROC_UPUNI_StringGrid_2();
}

void StranaCena::OPCIJA106Click()
{
    // The menu of percentage actions opens below the button only when the percentage is nonzero.
    if (procenat())
        PopupMenu6->popup(OPCIJA106->mapToGlobal(QPoint(0, OPCIJA106->height())));
}

void StranaCena::naRed(int red)
{
    if (StringGrid2->rowCount() == 0)
        return;
    // The row is clamped into the grid. With 5 rows, -1 becomes 0 and 7 becomes 4. Without a
    // current column (-1), column 0 is used.
    red = qBound(0, red, StringGrid2->rowCount() - 1);
    StringGrid2->setCurrentCell(red, qMax(StringGrid2->currentColumn(), 0));
}

bool StranaCena::eventFilter(QObject* o, QEvent* e)
{
    // Typing into a price column: digits, "-", "." and the editing keys only.
    if (o == StringGrid2 && e->type() == QEvent::KeyPress && StringGrid2->currentColumn() >= PRVA_CENA) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Only printable characters are checked, so Backspace, arrows, Enter and Delete pass. A
        // comma is refused like a letter, and the swallowed key shows a warning. Outside the price
        // columns, every key passes.
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t != QLatin1String("-")
            && t != QLatin1String(".")) {
            Poruke::upozori(QStringLiteral("Mozete unositi samo brojeve"), this);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
