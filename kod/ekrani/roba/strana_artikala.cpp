/*
 * The sales screen's article page. It edits one article (name, barcode, unit, kind, print target,
 * four prices), lists the articles with a search, changes prices by a percentage, prints the
 * article list, opens the recipes screen, and switches the article buttons' definition modes and
 * group names. `ARTIKLIUNOS` carries the editor's mode: 1 after "Unos" (a new article), 2 after
 * "Izmena" (a change), and 0 while the list reloads. The model `m_artikli` feeds the filter
 * `m_artikliFilter`, which feeds `DBGrid2`. Grid rows are mapped back through the filter before
 * the model's rows are read. `otvori` must run each time the page is shown: it sets the buttons'
 * mode, loads the active list and resets the editor.
 */
#include "kod/ekrani/roba/strana_artikala.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/ekrani/roba/kod_fnormativi.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/roba/artikli_posao.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace FRacunPomoc;

namespace {

// Focused fields turn pale yellow, and read-only ones grey; the barcode field is made read-only
// for a new article, so it shows grey then.
const QString STIL_POLJA = QStringLiteral("QLineEdit { font: 13pt 'Verdana'; background: white; }"
                                          "QLineEdit:focus { background: #ffffe6; }"
                                          "QLineEdit:read-only { background: #eeeeee; }");

// A width of 0 leaves the field free to stretch in its layout; the minimum height of 38 is shared
// by every field built here.
QLineEdit* polje(QWidget* roditelj, const char* ime, int sirina = 0)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMinimumHeight(38);
    if (sirina > 0)
        e->setFixedWidth(sirina);
    e->setStyleSheet(STIL_POLJA);
    return e;
}

// A choice of the editor: buttons with their stored values, ids = values.
QGroupBox* izbor(QWidget* roditelj, const char* ime, const QList<std::pair<QString, int>>& stavke)
{
    // The QButtonGroup is made a child of the box, so `grupaIzbora` finds it by `findChild`; each
    // button's id is the value stored, e.g. "Bez štampe" in RadioGroup3 has id 0.
    auto* g = new QGroupBox(roditelj);
    g->setObjectName(QString::fromLatin1(ime));
    g->setStyleSheet(QStringLiteral("QRadioButton { font: 11pt 'Verdana'; min-height: 28px; }"));
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 2);
    auto* grupa = new QButtonGroup(g);
    grupa->setObjectName(QString::fromLatin1(ime) + QStringLiteral("_grupa"));
    for (const auto& [tekst, id] : stavke) {
        auto* r = new QRadioButton(tekst, g);
        grupa->addButton(r, id);
        l->addWidget(r);
    }
    l->addStretch(1);
    return g;
}

QButtonGroup* grupaIzbora(QGroupBox* g)
{
    // Each box built by `izbor` holds exactly one QButtonGroup, so the first child found is that
    // box's group.
    return g->findChild<QButtonGroup*>();
}

// The value chosen (the first button's when none) / choose a value; a
// value the group does not hold leaves the choice.
int izabrano(QGroupBox* g)
{
    QButtonGroup* b = grupaIzbora(g);
    // `checkedId` is -1 when no button is checked; then the first button's id is returned, e.g. 1
    // ("Artikal") for RadioGroup2. Every group built on this page has buttons.
    return b->checkedId() != -1 ? b->checkedId() : b->id(b->buttons().first());
}

void izaberi(QGroupBox* g, int id)
{
    // `button(id)` is null for an id the group lacks, e.g. `izaberi(RadioGroup1, 5)` keeps
    // whatever unit was checked before.
    if (QAbstractButton* b = grupaIzbora(g)->button(id))
        b->setChecked(true);
}

// A number field's value; -1 when the text is not a number.
double broj(const QLineEdit* e)
{
    bool ok = false;
    // Surrounding blanks are trimmed first; empty text or text such as "abc" gives -1, which is
    // passed to `ArtikliPosao::snimi` as it is.
    const double v = Formati::broj(e->text().trimmed(), &ok);
    return ok ? v : -1;
}

QString uPolje(double v)
{
    return Formati::opsti(v);
}

} // namespace

// The page is built top to bottom in one column. `m_dugmad` is the article buttons' panel whose
// modes, group names and article assignments the page drives.
StranaArtikala::StranaArtikala(DugmadArtikala* dugmad, QWidget* roditelj)
    : QWidget(roditelj), m_dugmad(dugmad)
{
    oblikujPanel(this, "Page26", QStringLiteral("#Page26 { background: #f4f6f8; }"));
    setFixedWidth(610);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(5);

    // Title, and the mode of the article buttons.
    auto* vrh = new QHBoxLayout;
    NaslovArtikla = natpis(this, "NaslovArtikla", QStringLiteral("Unos artikla"), 14, true);
    Label13 = natpis(this, "Label13", QString(), 12, true);
    vrh->addWidget(NaslovArtikla);
    vrh->addStretch(1);
    vrh->addWidget(Label13);
    l->addLayout(vrh);
    Label91 = natpis(this, "Label91", RezimDugmadi::STALNO_UPUTSTVO, 10);
    Label91->setWordWrap(true);
    l->addWidget(Label91);

    // The editor.
    auto* e = new QGridLayout;
    e->setSpacing(4);
    Edit1 = polje(this, "Edit1");
    Edit1->setMaxLength(ArtikliPosao::ZNAKOVA_NAZIVA);
    Edit14 = polje(this, "Edit14", 170);
    Edit14->setMaxLength(ArtikliPosao::ZNAKOVA_BARKODA);
    e->addWidget(natpis(this, "Label_Naziv", QStringLiteral("Naziv"), 11), 0, 0);
    e->addWidget(Edit1, 0, 1);
    e->addWidget(natpis(this, "Label_BC", QStringLiteral("BC"), 11), 0, 2);
    e->addWidget(Edit14, 0, 3);
    l->addLayout(e);
    // The unit ids 0, 1, 2 are also indexes into the `jedinice` table of `OPCIJA24Click`, so the
    // order here and there must match. The kind ids are 1, 2, 4 and the print ids 1, 2, 3, 0.
    RadioGroup1 = izbor(this, "RadioGroup1", {{QStringLiteral("Kom"), 0}, {QStringLiteral("L"), 1}, {QStringLiteral("Kg"), 2}});
    RadioGroup2 = izbor(this, "RadioGroup2", {{QStringLiteral("Artikal"), 1}, {QStringLiteral("Proizvod"), 2},
                                                {QStringLiteral("Usluga"), 4}});
    RadioGroup3 = izbor(this, "RadioGroup3", {{QStringLiteral("šank"), 1}, {QStringLiteral("kuhinja"), 2},
                                                {QStringLiteral("Šank - kuhinja"), 3}, {QStringLiteral("Bez štampe"), 0}});
    // Defaults of Kom, Artikal and šank, so a fresh page always has one button checked in each
    // group.
    izaberi(RadioGroup1, 0);
    izaberi(RadioGroup2, 1);
    izaberi(RadioGroup3, 1);
    auto* izbori = new QHBoxLayout;
    izbori->addWidget(RadioGroup1);
    izbori->addWidget(RadioGroup2, 1);
    l->addLayout(izbori);
    l->addWidget(RadioGroup3);
    auto* cene = new QGridLayout;
    cene->setSpacing(4);
    CalcEdit2 = polje(this, "CalcEdit2", 110);
    CalcEdit3 = polje(this, "CalcEdit3", 130);
    CalcEdit4 = polje(this, "CalcEdit4", 130);
    CalcEdit5 = polje(this, "CalcEdit5", 130);
    cene->addWidget(natpis(this, "Label_Usluzna", QStringLiteral("Usluzna kolicina"), 10), 0, 0);
    cene->addWidget(CalcEdit2, 1, 0);
    cene->addWidget(natpis(this, "Label_Cena", QStringLiteral("Cena"), 10), 0, 1);
    cene->addWidget(CalcEdit3, 1, 1);
    cene->addWidget(natpis(this, "Label_Nabavna", QStringLiteral("Nabavna Cena"), 10), 0, 2);
    cene->addWidget(CalcEdit4, 1, 2);
    cene->addWidget(natpis(this, "Label_Vikend", QStringLiteral("Vikend Cena"), 10), 0, 3);
    cene->addWidget(CalcEdit5, 1, 3);
    l->addLayout(cene);
    Label101 = natpis(this, "Label101", QString(), 10, true);
    Label101->setWordWrap(true);
    l->addWidget(Label101);

    auto* komande = new QHBoxLayout;
    OPCIJA101 = dugme(this, "OPCIJA101", QStringLiteral("Unos"), 96, 46);
    OPCIJA100 = dugme(this, "OPCIJA100", QStringLiteral("Izmena"), 96, 46);
    OPCIJA24 = dugme(this, "OPCIJA24", QStringLiteral("Snimi"), 96, 46,
                     QStringLiteral("font: bold 12pt 'Verdana'; background: #2e7d32; color: white;"));
    OPCIJA25 = dugme(this, "OPCIJA25", QStringLiteral("Otkazi"), 96, 46);
    GradBtnT = dugme(this, "GradBtnT", QStringLiteral("T"), 60, 46);
    for (QPushButton* b : {OPCIJA101, OPCIJA100, OPCIJA24, OPCIJA25, GradBtnT})
        komande->addWidget(b);
    l->addLayout(komande);

    // The list and its search.
    auto* trazi = new QHBoxLayout;
    Edit2 = polje(this, "Edit2");
    Edit2->setPlaceholderText(QStringLiteral("Pretraga"));
    SpeedButton1710 = dugme(this, "SpeedButton1710", QStringLiteral("A"), 50, 40);
    SpeedButton1711 = dugme(this, "SpeedButton1711", QStringLiteral("N"), 50, 40);
    trazi->addWidget(Edit2, 1);
    trazi->addWidget(SpeedButton1710);
    trazi->addWidget(SpeedButton1711);
    l->addLayout(trazi);
    m_artikli = new SkupModel(this);
    m_artikli->postaviNaslov(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
    m_artikli->postaviNaslov(QStringLiteral("UsluznaKolicina"), QStringLiteral("U.kol."));
    // The service quantity is shown with three decimals, e.g. 0.25 as the formatter gives it,
    // while the model keeps the raw number.
    m_artikli->postaviFormat(QStringLiteral("UsluznaKolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_artikliFilter = new SkupFilter(this);
    m_artikliFilter->setSourceModel(m_artikli);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(m_artikliFilter);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->verticalHeader()->setDefaultSectionSize(StilDodira::NAJMANJE);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    DBGrid2->setStyleSheet(QStringLiteral("font: 12pt 'Verdana';"));
    DBGrid2->setMinimumHeight(150);
    l->addWidget(DBGrid2, 1);

    auto* dole = new QHBoxLayout;
    const QString sitno = QStringLiteral("font: bold 11pt 'Verdana';");
    OPCIJA30 = dugme(this, "OPCIJA30", QStringLiteral("Obriši artikal"), 140, 46, sitno);
    FloatSpinEdit1 = new QSpinBox(this);
    FloatSpinEdit1->setObjectName(QStringLiteral("FloatSpinEdit1"));
    // The spin box's range is the one `CenePosao` allows for a percentage; 0 is refused later by
    // `OPCIJA106Click`.
    FloatSpinEdit1->setRange(CenePosao::NAJMANJI_PROCENAT, CenePosao::NAJVECI_PROCENAT);
    FloatSpinEdit1->setSingleStep(5);
    FloatSpinEdit1->setMinimumSize(90, 46);
    FloatSpinEdit1->setStyleSheet(QStringLiteral("font: 13pt 'Verdana';"));
    OPCIJA106 = dugme(this, "OPCIJA106", QStringLiteral("Uredi cene"), 125, 46, sitno);
    GradBtn61 = dugme(this, "GradBtn61", QStringLiteral("Štampa"), 95, 46, sitno);
    OPCIJA40 = dugme(this, "OPCIJA40", QStringLiteral("Normativi"), 115, 46, sitno);
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA30, FloatSpinEdit1, OPCIJA106, GradBtn61, OPCIJA40})
        dole->addWidget(w);
    l->addLayout(dole);

    // The definition of the article buttons.
    auto* def = new QHBoxLayout;
    OPCIJA26 = dugme(this, "OPCIJA26", QStringLiteral("Poništi dug."), 130, 44);
    OPCIJA27 = dugme(this, "OPCIJA27", QStringLiteral("Ubaci sliku"), 130, 44);
    OPCIJA28 = dugme(this, "OPCIJA28", QStringLiteral("Skloni sliku"), 130, 44);
    for (QPushButton* b : {OPCIJA26, OPCIJA27, OPCIJA28})
        def->addWidget(b);
    l->addLayout(def);
    auto* grupa = new QHBoxLayout;
    Edit7 = polje(this, "Edit7");
    Edit7->setMaxLength(DugmadMapa::NATPIS);
    OPCIJA31 = dugme(this, "OPCIJA31", QStringLiteral("Promeni"), 110, 40);
    grupa->addWidget(natpis(this, "Label_Grupa", QStringLiteral("Grupa :"), 11));
    grupa->addWidget(Edit7, 1);
    grupa->addWidget(OPCIJA31);
    l->addLayout(grupa);
    VratiArtikli = dugme(this, "VratiArtikli", QStringLiteral("Vrati na stolove"), 200, 50,
                         QStringLiteral("font: bold 13pt 'Verdana'; background: #6d4c41; color: white;"));
    l->addWidget(VratiArtikli);

    // The menus.
    PopupCene = new QMenu(this);
    PopupCene->setObjectName(QStringLiteral("PopupCene"));
    PopupCene->setStyleSheet(QStringLiteral("QMenu { font: 13pt 'Verdana'; padding: 6px; }"));
    CeneVikendProcenat = PopupCene->addAction(QStringLiteral("Promeni vikend cene za procenat"));
    CeneVikendDnevne = PopupCene->addAction(QStringLiteral("Upuni vikend cene sa dnevnim cenama"));
    CeneDnevneProcenat = PopupCene->addAction(QStringLiteral("Promeni dnevne cene za procenat"));
    PopupStampa = new QMenu(this);
    PopupStampa->setObjectName(QStringLiteral("PopupStampa"));
    PopupStampa->setStyleSheet(PopupCene->styleSheet());
    MenuItem8 = PopupStampa->addAction(QStringLiteral("Štampa - A4"));
    MenuItem9 = PopupStampa->addAction(QStringLiteral("Štampa - POS print"));
    MenuItem10 = PopupStampa->addAction(QStringLiteral("Štampa - FP"));
    MenuItem11 = PopupStampa->addAction(QStringLiteral("Pošalji na email"));
    // MenuItem11 ("Pošalji na email") is not connected on this page; the sales screen connects it
    // to its own mail slot.
    MenuItem11->setObjectName(QStringLiteral("MenuItem11"));

    connect(OPCIJA101, &QPushButton::clicked, this, &StranaArtikala::OPCIJA101Click);
    connect(OPCIJA100, &QPushButton::clicked, this, &StranaArtikala::OPCIJA100Click);
    connect(OPCIJA24, &QPushButton::clicked, this, &StranaArtikala::OPCIJA24Click);
    // Enter in the price field saves, just as "Snimi" does.
    connect(CalcEdit3, &QLineEdit::returnPressed, this, &StranaArtikala::OPCIJA24Click);
    connect(OPCIJA25, &QPushButton::clicked, this, &StranaArtikala::OPCIJA25Click);
    connect(OPCIJA30, &QPushButton::clicked, this, &StranaArtikala::OPCIJA30Click);
    connect(DBGrid2, &QTableView::doubleClicked, this, &StranaArtikala::DBGrid2DblClick);
    // A single tap on a row selects the name field's text, so typing replaces it.
    connect(DBGrid2, &QTableView::clicked, this, [this] { Edit1->selectAll(); });
    connect(SpeedButton1710, &QPushButton::clicked, this, &StranaArtikala::SpeedButton1710Click);
    connect(SpeedButton1711, &QPushButton::clicked, this, &StranaArtikala::SpeedButton1711Click);
    connect(Edit2, &QLineEdit::textChanged, this, &StranaArtikala::Edit2Change);
    // A tap on the search field empties it and shows the whole list again.
    Dodir::klik(Edit2, [this] { Edit2Click(); });
    connect(OPCIJA106, &QPushButton::clicked, this, &StranaArtikala::OPCIJA106Click);
    connect(CeneVikendProcenat, &QAction::triggered, this, &StranaArtikala::CeneVikendProcenatClick);
    connect(CeneVikendDnevne, &QAction::triggered, this, &StranaArtikala::CeneVikendDnevneClick);
    connect(CeneDnevneProcenat, &QAction::triggered, this, &StranaArtikala::CeneDnevneProcenatClick);
    connect(GradBtn61, &QPushButton::clicked, this, &StranaArtikala::GradBtn61Click);
    connect(MenuItem8, &QAction::triggered, this, &StranaArtikala::MenuItem8Click);
    connect(MenuItem9, &QAction::triggered, this, &StranaArtikala::MenuItem9Click);
    connect(MenuItem10, &QAction::triggered, this, &StranaArtikala::MenuItem10Click);
    connect(OPCIJA40, &QPushButton::clicked, this, &StranaArtikala::OPCIJA40Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &StranaArtikala::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &StranaArtikala::OPCIJA27Click);
    connect(OPCIJA28, &QPushButton::clicked, this, &StranaArtikala::OPCIJA28Click);
    connect(OPCIJA31, &QPushButton::clicked, this, &StranaArtikala::OPCIJA31Click);
    // Enter in the group-name field saves the name, just as "Promeni" does.
    connect(Edit7, &QLineEdit::returnPressed, this, &StranaArtikala::OPCIJA31Click);
    connect(VratiArtikli, &QPushButton::clicked, this, &StranaArtikala::nazad);
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });

    // The name field's rules, typed or from the on-screen keyboard.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& tekst) {
        // `obradiNaziv` compares the new text with the last text left in the field and may return
        // a corrected text. The correction is written under a QSignalBlocker, so setText does not
        // run this slot again. `m_prethodniNaziv` then holds what the next change is compared
        // with.
        const ArtikliPosao::Naziv n = ArtikliPosao::obradiNaziv(m_prethodniNaziv, tekst);
        if (n.tekst != tekst) {
            const QSignalBlocker b(Edit1);
            Edit1->setText(n.tekst);
        }
        m_prethodniNaziv = n.tekst;
        if (n.odbijeno)
            Poruke::upozori(ArtikliPosao::PORUKA_ZNAKOVI, this);
    });
    // Focus moves of the choices; a price field entered selects its text.
    connect(grupaIzbora(RadioGroup1), &QButtonGroup::idClicked, this, [this] {
        // After a unit is picked, entry goes on to the service quantity, with its text selected
        // for replacement.
        CalcEdit2->setFocus();
        CalcEdit2->selectAll();
    });
    for (QGroupBox* g : {RadioGroup2, RadioGroup3})
        connect(grupaIzbora(g), &QButtonGroup::idClicked, this, [this] {
            Edit1->setFocus();
            Edit1->selectAll();
        });
    // While a change is edited, moving in the list edits the next article.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // This runs only in mode 2. `ucitajListu` holds the mode at 0 while it reloads, so rows
        // changing during a reload leave the editor alone.
        if (ARTIKLIUNOS == 2 && tekuciRed() >= 0)
            ucitajUEditor(tekuciRed());
    });
    // The group-name field mirrors the buttons' group panel.
    connect(Edit7, &QLineEdit::textChanged, this, [this](const QString& t) { m_dugmad->postaviImeGrupe(t); });
    connect(m_dugmad, &DugmadArtikala::imeGrupePromenjeno, this, [this](const QString& t) {
        const QSignalBlocker b(Edit7);
        Edit7->setText(t);
    });
    // A double tap on an article button in definition mode: the list's
    // article goes onto it, and the list moves on to the next article.
    connect(m_dugmad, &DugmadArtikala::dodelaZatrazena, this, [this](int dugme) {
        // 0 means the list has no current row, and then nothing is assigned. After a successful
        // assignment the list reloads on the same article and steps one row down when such a row
        // exists.
        const int rbr = tekuciArtikal();
        if (rbr == 0)
            return;
        if (m_dugmad->dodeliArtikal(dugme, rbr)) {
            ucitajListu(m_aktivni, rbr);
            const int red = tekuciRed();
            const QModelIndex i = m_artikliFilter->index(red + 1, 0);
            if (i.isValid())
                DBGrid2->setCurrentIndex(i);
        }
    });

    // Each field is registered with the code of the field that follows it: service quantity, then
    // price, purchase price and weekend price. 0 ends a chain, and the barcode stands alone.
    Tastatura::registruj(KOD_BARKOD, Edit14, 0, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_USLUZNA, CalcEdit2, KOD_CENA, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_CENA, CalcEdit3, KOD_NABAVNA, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_NABAVNA, CalcEdit4, KOD_VIKEND, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_VIKEND, CalcEdit5, 0, Tastatura::KlikIUlaz, false);
    for (QLineEdit* c : {CalcEdit2, CalcEdit3, CalcEdit4, CalcEdit5})
        Tastatura::ceoTekst(c);
}

// The row returned is the model's row, not the grid's, so it indexes `m_artikli->skup()` directly.
// It is -1 when the grid is not built yet or has no current index.
int StranaArtikala::tekuciRed() const
{
    if (!DBGrid2)
        return -1;
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() ? m_artikliFilter->mapToSource(i).row() : -1;
}

int StranaArtikala::tekuciArtikal() const
{
    const int red = tekuciRed();
    // The article's `rbr` column value; 0 stands for "no article".
    return red < 0 ? 0 : m_artikli->skup().vrednost(red, QStringLiteral("rbr")).toInt();
}

// A linear search of the model's rows. When the article is hidden by the search filter,
// `mapFromSource` gives an invalid index and the current row stays as it was. An unknown `rbr`
// changes nothing.
void StranaArtikala::idiNaArtikal(int rbr)
{
    const Skup& s = m_artikli->skup();
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (s.vrednost(i, QStringLiteral("rbr")).toInt() == rbr) {
            const QModelIndex f = m_artikliFilter->mapFromSource(m_artikli->index(i, 0));
            if (f.isValid())
                DBGrid2->setCurrentIndex(f);
            return;
        }
    }
}

// `aktivni` picks the list that `ArtikliPosao::lista` returns ("A" passes true, "N" false). It is
// stored so later reloads keep the same list. `naArtikal` 0 puts the grid on the first filtered
// row.
void StranaArtikala::ucitajListu(bool aktivni, int naArtikal)
{
    m_aktivni = aktivni;
    // Loading the list moves nothing into the editor.
    const int rezim = ARTIKLIUNOS;
    // The mode is set to 0 for the reload and restored at the end, so the grid's currentChanged
    // does not load rows into the editor mid-reload.
    ARTIKLIUNOS = 0;
    Ekran::citaj(this, [&] { m_artikli->postavi(ArtikliPosao::lista(DM->veza(), aktivni)); });
    // Columns come from the query, so after each load every column but Naziv and UsluznaKolicina
    // is hidden again.
    for (int k = 0; k < m_artikli->columnCount(); ++k) {
        const QString ime = m_artikli->skup().kolone().value(k);
        DBGrid2->setColumnHidden(k, ime != QLatin1String("Naziv") && ime != QLatin1String("UsluznaKolicina"));
    }
    if (const int naziv = m_artikli->kolona(QStringLiteral("Naziv")); naziv >= 0)
        DBGrid2->horizontalHeader()->setSectionResizeMode(naziv, QHeaderView::Stretch);
    if (naArtikal)
        idiNaArtikal(naArtikal);
    else if (m_artikliFilter->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_artikliFilter->index(0, 0));
    ARTIKLIUNOS = rezim;
}

void StranaArtikala::prikaziRezimDugmadi()
{
    // The mode's name is coloured only when the mode has a valid colour; otherwise the label's
    // style is cleared.
    const RezimDugmadi& r = m_dugmad->rezim();
    Label13->setText(r.naziv);
    Label13->setStyleSheet(r.boja.isValid() ? QStringLiteral("color: %1;").arg(r.boja.name()) : QString());
    Label91->setText(r.uputstvo);
}

// ---------------------------------------------------------------------------

void StranaArtikala::otvori()
{
    // The order matters. The buttons go into definition mode before their labels are read. The
    // active list is loaded before `OPCIJA25Click` resets the editor from the current mode: mode 1
    // clears it, mode 2 reloads the current row, and mode 0 leaves it. "Uredi cene" is enabled
    // only when the setting starts with '1'.
    m_dugmad->rezim().definisanje();
    prikaziRezimDugmadi();
    ucitajListu(true);
    OPCIJA25Click();
    OPCIJA106->setEnabled(PODESAVANJA().UREDI_CENE_POM.startsWith(u'1'));
}

void StranaArtikala::ocistiEditor()
{
    Edit1->clear();
    Edit14->clear();
    m_prethodniNaziv.clear();
    IZMENA_BC = QStringLiteral("0");
    CalcEdit3->setText(QStringLiteral("0"));
    CalcEdit4->setText(QStringLiteral("0"));
    CalcEdit5->setText(QStringLiteral("0"));
}

// "Unos": the barcode is read-only for a new article, and the service quantity starts at 1.
void StranaArtikala::OPCIJA101Click()
{
    ocistiEditor();
    Edit14->setReadOnly(true);
    CalcEdit2->setText(QStringLiteral("1"));
    NaslovArtikla->setText(QStringLiteral("Unos artikla"));
    Label101->clear();
    ARTIKLIUNOS = 1;
    Edit1->setFocus();
}

void StranaArtikala::ucitajUEditor(int red)
{
    // The name is set under a blocker, so the name rules are not applied to the stored name. A
    // unit other than Kom, L or Kg keeps the unit checked before. `IZMENA_BC` keeps the stored
    // barcode, which `snimi` receives on a change.
    const ArtikliPosao::Artikal a = ArtikliPosao::izReda(m_artikli->skup(), red);
    {
        const QSignalBlocker b(Edit1);
        Edit1->setText(a.naziv);
        m_prethodniNaziv = a.naziv;
    }
    Edit14->setText(a.barKod);
    if (a.jm == QLatin1String("Kom"))
        izaberi(RadioGroup1, 0);
    else if (a.jm == QLatin1String("L"))
        izaberi(RadioGroup1, 1);
    else if (a.jm == QLatin1String("Kg"))
        izaberi(RadioGroup1, 2);
    izaberi(RadioGroup2, a.vrsta);
    izaberi(RadioGroup3, a.sankKuhinja);
    CalcEdit2->setText(uPolje(a.usluzna));
    CalcEdit3->setText(uPolje(a.cena));
    CalcEdit4->setText(uPolje(a.nabavna));
    CalcEdit5->setText(uPolje(a.vikend));
    IZMENA_BC = a.barKod;
}

void StranaArtikala::OPCIJA100Click()
{
    // "Izmena" needs a current row. The barcode becomes editable, and the label tells whether the
    // article has sales (`imaPromet`).
    const int red = tekuciRed();
    if (red < 0)
        return;
    Edit14->setReadOnly(false);
    ucitajUEditor(red);
    bool promet = false;
    Ekran::citaj(this, [&] { promet = ArtikliPosao::imaPromet(DM->veza(), tekuciArtikal()); });
    Label101->setText(promet ? ArtikliPosao::IMA_PROMET : ArtikliPosao::NEMA_PROMET);
    Label101->setStyleSheet(QString());
    NaslovArtikla->setText(QStringLiteral("Izmena na artiklu"));
    ARTIKLIUNOS = 2;
    Edit1->setFocus();
    Edit1->selectAll();
}

// "Otkazi" throws away the typing. In mode 1 the editor is cleared. In mode 2 the current row is
// reloaded, and a short sales notice is shown in red or green. In mode 0 nothing happens.
void StranaArtikala::OPCIJA25Click()
{
    if (ARTIKLIUNOS == 1) {
        ocistiEditor();
        CalcEdit2->setText(QStringLiteral("1"));
        Label101->clear();
    } else if (ARTIKLIUNOS == 2) {
        const int red = tekuciRed();
        if (red < 0)
            return;
        ucitajUEditor(red);
        bool promet = false;
        Ekran::citaj(this, [&] { promet = ArtikliPosao::imaPromet(DM->veza(), tekuciArtikal()); });
        Label101->setText(promet ? ArtikliPosao::IMA_PROMET_KRATKO : ArtikliPosao::NEMA_PROMET_KRATKO);
        Label101->setStyleSheet(promet ? QStringLiteral("color: #c62828;") : QStringLiteral("color: #2e7d32;"));
    }
}

void StranaArtikala::OPCIJA24Click()
{
    ArtikliPosao::Artikal a;
    // A change needs an article under the list's cursor; without one nothing is saved.
    a.rbr = ARTIKLIUNOS == 2 ? tekuciArtikal() : 0;
    if (ARTIKLIUNOS == 2 && a.rbr == 0)
        return;
    a.naziv = Edit1->text();
    a.barKod = Edit14->text();
    static const char* const jedinice[] = {"Kom", "L", "Kg"};
    // `izabrano` returns 0 to 2 here, the index into `jedinice`.
    a.jm = QString::fromLatin1(jedinice[izabrano(RadioGroup1)]);
    a.vrsta = izabrano(RadioGroup2);
    a.sankKuhinja = izabrano(RadioGroup3);
    a.usluzna = broj(CalcEdit2);
    a.cena = broj(CalcEdit3);
    a.nabavna = broj(CalcEdit4);
    a.vikend = broj(CalcEdit5);
    // When the setting starts with '1', `snimi` is told to save without prices.
    const bool bezCena = PODESAVANJA().GLAVNA_KNJIGA_POM.startsWith(u'1');
    // Only a change passes the old barcode; a new article passes an empty string.
    const ArtikliPosao::Snimanje s = ArtikliPosao::snimi(DM->veza(), a, ARTIKLIUNOS == 2 ? IZMENA_BC : QString(), bezCena);
    if (!s.ishod) {
        Ekran::prikazi(s.ishod, this);
        // `s.polje` names the field to correct. The service quantity is reset to 1; the name is
        // selected and the on-screen keyboard is opened with `TASTATURA` set to 1.
        switch (s.polje) {
        case ArtikliPosao::Polje::Usluzna:
            CalcEdit2->setText(QStringLiteral("1"));
            CalcEdit2->setFocus();
            break;
        case ArtikliPosao::Polje::Naziv:
            Edit1->setFocus();
            Edit1->selectAll();
            TASTATURA = 1;
            TFTastatura::otvori();
            break;
        case ArtikliPosao::Polje::BarKod:
            Edit14->setFocus();
            break;
        case ArtikliPosao::Polje::Cena:
            CalcEdit3->setFocus();
            break;
        case ArtikliPosao::Polje::Nijedno:
            break;
        }
        return;
    }
    // Saved with paras: what the bill will carry.
    if (!s.napomena.isEmpty())
        Poruke::obavesti(s.napomena, this);
    // A new article: the list reloads and the cursor goes to the filtered list's last row. The
    // editor is then cleared for the next entry, and mode 1 stays.
    if (ARTIKLIUNOS == 1) {
        ucitajListu(m_aktivni);
        if (m_artikliFilter->rowCount() > 0)
            DBGrid2->setCurrentIndex(m_artikliFilter->index(m_artikliFilter->rowCount() - 1, 0));
        ocistiEditor();
        Edit1->setFocus();
        return;
    }
    // A change: the list on the changed article, then on the next one,
    // which the editor takes.
    ucitajListu(m_aktivni, s.rbr);
    const int red = DBGrid2->currentIndex().row();
    const QModelIndex sledeci = m_artikliFilter->index(red + 1, 0);
    if (sledeci.isValid())
        DBGrid2->setCurrentIndex(sledeci);
    if (tekuciRed() >= 0)
        ucitajUEditor(tekuciRed());
    Edit1->setFocus();
    Edit1->selectAll();
}

void StranaArtikala::OPCIJA30Click()
{
    // Deleting deactivates the article through `deaktiviraj`. It is refused, with a warning, while
    // the article sits on an article button, and it stops silently when that check fails to read.
    const int rbr = tekuciArtikal();
    if (rbr == 0)
        return;
    bool naDugmetu = false;
    if (!Ekran::citaj(this, [&] { naDugmetu = ArtikliPosao::naDugmetu(DM->veza(), rbr); }))
        return;
    if (naDugmetu) {
        Poruke::upozori(ArtikliPosao::PORUKA_NA_DUGMETU, this);
        DBGrid2->setFocus();
        return;
    }
    if (!Poruke::pitaj(ArtikliPosao::PITANJE_BRISANJE, this))
        return;
    Ekran::prikazi(ArtikliPosao::deaktiviraj(DM->veza(), rbr), this);
    ucitajListu(m_aktivni);
}

void StranaArtikala::DBGrid2DblClick()
{
    // A double click asks whether to activate the current article, then reloads the same list.
    const int rbr = tekuciArtikal();
    if (rbr == 0 || !Poruke::pitaj(ArtikliPosao::PITANJE_AKTIVIRANJE, this))
        return;
    Ekran::prikazi(ArtikliPosao::aktiviraj(DM->veza(), rbr), this);
    ucitajListu(m_aktivni);
}

void StranaArtikala::SpeedButton1710Click()
{
    ucitajListu(true);
}

void StranaArtikala::SpeedButton1711Click()
{
    ucitajListu(false);
}

void StranaArtikala::Edit2Change(const QString& tekst)
{
    // The search matches the `NAZ_P` column against the lowercased, trimmed text; blank text
    // removes the filter.
    const QString t = tekst.trimmed().toLower();
    if (t.isEmpty())
        m_artikliFilter->ukloniFilter();
    else
        m_artikliFilter->postaviFilter(QStringLiteral("NAZ_P"), t);
}

void StranaArtikala::Edit2Click()
{
    Edit2->clear();
    m_artikliFilter->ukloniFilter();
}

// ---------------------------------------------------------------------------
// Prices

void StranaArtikala::OPCIJA106Click()
{
    // A percentage of 0 is refused before the menu opens, so `promeniCene` never gets 0 from this
    // path for the percentage changes.
    if (FloatSpinEdit1->value() == 0) {
        Poruke::upozori(CenePosao::PORUKA_PROCENAT, this);
        FloatSpinEdit1->setFocus();
        return;
    }
    PopupCene->popup(OPCIJA106->mapToGlobal(QPoint(0, OPCIJA106->height())));
}

// 0 weekend by the percentage, 1 weekend from the daily prices, 2 daily by
// the percentage.
void StranaArtikala::promeniCene(int koja)
{
    // `koja` indexes the questions and picks the change. The three slots pass only 0, 1 and 2, and
    // the percentage is used only for 0 and 2. A non-empty message from the change is shown as a
    // warning, and the list then reloads on the same article.
    static const QString pitanja[] = {
        QStringLiteral("Da li sigurni da zelite da promenite vikend cene za uneti procenat"),
        QStringLiteral("Da li ste sigurni da zelite da upunite vikend cene sa dnevnim?"),
        QStringLiteral("Da li sigurni da zelite da promenite dnevne cene za uneti procenat?"),
    };
    if (!Poruke::pitaj(pitanja[koja], this))
        return;
    const int p = FloatSpinEdit1->value();
    const CenePosao::Rezultat r = koja == 0 ? CenePosao::promeniZaProcenat(DM->veza(), CenePosao::Cenovnik::Vikend, p)
                                : koja == 1 ? CenePosao::upuniVikendDnevnim(DM->veza())
                                            : CenePosao::promeniZaProcenat(DM->veza(), CenePosao::Cenovnik::Dnevni, p);
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    const int rbr = tekuciArtikal();
    ucitajListu(m_aktivni, rbr);
}

void StranaArtikala::CeneVikendProcenatClick() { promeniCene(0); }
void StranaArtikala::CeneVikendDnevneClick() { promeniCene(1); }
void StranaArtikala::CeneDnevneProcenatClick() { promeniCene(2); }

// ---------------------------------------------------------------------------
// Prints and recipes

void StranaArtikala::GradBtn61Click()
{
    // The print menu opens just below the button, as the price menu does.
    PopupStampa->popup(GradBtn61->mapToGlobal(QPoint(0, GradBtn61->height())));
}

void StranaArtikala::prikaziSifarnik(bool slip)
{
    // `slip` true is the POS print, false the A4 one; the report is built and shown inside
    // `Ekran::citaj`.
    Ekran::citaj(this, [&] { prikaziIzvestaj(IzvestajiPosao::sifarnik(DM->veza(), slip), !slip, this); });
}

void StranaArtikala::MenuItem8Click() { prikaziSifarnik(false); }
void StranaArtikala::MenuItem9Click() { prikaziSifarnik(true); }

void StranaArtikala::MenuItem10Click()
{
    const Podesavanja& p = PODESAVANJA();
    // The fiscal-printer list is written only when the till type starts with '2'; otherwise the
    // item does nothing.
    if (!p.TIPKASA.startsWith(u'2'))
        return;
    const auto i = FpIzvestaji::napisiSifarnik(
        {DM->veza(), p.BROJKASA.trimmed().toInt(), p.PUTANJA_FK, p.NEFISKALNI, p.RADNO_VREME});
    if (!i.ok)
        Poruke::greska(i.greska, this);
}

void StranaArtikala::OPCIJA40Click()
{
    // The recipes screen is made once, with this page as its parent, and reused on every later
    // press. `exec` blocks until it closes.
    if (!FNormativi)
        FNormativi = new TFNormativi(DM->veza(), this);
    FNormativi->exec();
    // Raw materials and prices changed there show in the list at once.
    ucitajListu(m_aktivni, tekuciArtikal());
}

// ---------------------------------------------------------------------------
// The article buttons' modes and group names

void StranaArtikala::OPCIJA26Click()
{
    // Each mode button changes the buttons' mode, then refreshes the mode's name, colour and
    // instructions above the editor.
    m_dugmad->rezim().ponistiDugme();
    prikaziRezimDugmadi();
}

void StranaArtikala::OPCIJA27Click()
{
    m_dugmad->rezim().ubaciSliku();
    prikaziRezimDugmadi();
}

void StranaArtikala::OPCIJA28Click()
{
    m_dugmad->rezim().skloniSliku();
    prikaziRezimDugmadi();
}

void StranaArtikala::OPCIJA31Click()
{
    // The group name is saved through the buttons' panel, and the list reloads on the same
    // article.
    m_dugmad->sacuvajImeGrupe(Edit7->text());
    ucitajListu(m_aktivni, tekuciArtikal());
}
