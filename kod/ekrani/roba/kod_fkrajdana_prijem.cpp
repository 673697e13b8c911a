// The goods receipts page of the end-of-day screen.

#include "kod/ekrani/roba/kod_fkrajdana_prijem.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/roba/kod_f_prijem_robe.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/roba/prijem_posao.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace PrijemPosao;

using StraneKrajDana::natpis;

namespace {

// Date fields of this page are a little lower.
QDateEdit* datum(QWidget* r, const char* ime) { return StraneKrajDana::datum(r, ime, 32); }

// Every database call on this page takes the connection from DM at the moment of the call. DM must
// therefore exist before any call, which is why the constructor loads the list only when DM is
// set.
QSqlDatabase veza() { return DM->veza(); }

// Builds an entry field with a minimum height of 40. It is registered with Tastatura only when kod
// is nonzero, with sledeci passed along as the following code (0 by default). Fields built with
// kod 0, such as Edit28, FloatSpinEdit11, FloatSpinEdit9 and CENAJM_N, are never registered.
QLineEdit* polje(QWidget* r, const char* ime, int kod, int sledeci = 0)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMinimumHeight(40);
    if (kod)
        Tastatura::registruj(kod, e, sledeci, Tastatura::KlikIUlaz);
    return e;
}

// Shows the listed columns, with their titles, in this order; hides the rest.
void kolone(QTableView* g, SkupModel* m, const QList<std::pair<QString, QString>>& k)
{
    // Hiding every column first keeps columns that are not listed hidden, including any extra
    // columns the query returns.
    for (int i = 0; i < m->columnCount(); ++i)
        g->setColumnHidden(i, true);
    int mesto = 0;
    for (const auto& [ime, naslov] : k) {
        // A listed name the model lacks (negative index) is skipped without advancing mesto, so
        // the columns after it close up. For example, with A, B, C listed and B missing, A lands
        // at position 0 and C at position 1.
        const int l = m->kolona(ime);
        if (l < 0)
            continue;
        m->postaviNaslov(ime, naslov);
        g->setColumnHidden(l, false);
        // moveSection works on visual positions, and each move shifts the others. So the current
        // visual index of logical column l is looked up afresh each time, then moved to mesto.
        g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(l), mesto++);
    }
}

// Colours the Base role, which is the background of the edit area, not the text.
void oboji(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// Strips every comma from the two-decimal text, so the stored text carries no comma when boje and
// OPCIJA41Click read it back through Formati::broj.
QString dve(double v) { return Formati::dveDecimale(v).remove(u','); }

// Shared column order and titles for both item grids. VART is shown without a title. ucitajUnos
// drops the last entry for the entry grid, so VREDMP must stay last here.
const QList<std::pair<QString, QString>> KOLONE_STAVKI{
    {QStringLiteral("SifraRobe"), QStringLiteral("Sifra artikla")}, {QStringLiteral("Naziv"), QStringLiteral("Naziv artikla")},
    {QStringLiteral("JM"), QStringLiteral("JM")}, {QStringLiteral("VART"), QString()},
    {QStringLiteral("PDV"), QStringLiteral("PDV")}, {QStringLiteral("Kolicina"), QStringLiteral("Kolicina")},
    {QStringLiteral("NabCena"), QStringLiteral("Nab. cena")}, {QStringLiteral("VRED"), QStringLiteral("Vrednost")},
    {QStringLiteral("Cena"), QStringLiteral("Cena MP")}, {QStringLiteral("VREDMP"), QStringLiteral("Vrecnost MP")}};

} // namespace

// The page is parented to strana and fills it with zero margins.
void izgradiPrijemRobe(TFKrajDana* f, QWidget* strana)
{
    auto* v = new QVBoxLayout(strana);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new StranaPrijema(f, strana));
}

StranaPrijema::StranaPrijema(TFKrajDana* f, QWidget* parent) : QWidget(parent), m_f(f)
{
    setObjectName(QStringLiteral("StranaPrijema"));
    // The article chooser is held in a member, so it can be replaced. GradBtn21Click checks that
    // it is set before calling it. By default it opens the article list in Prijem mode.
    izborArtikla = [](QWidget* r) { return Tfartikli::izaberi(veza(), ArtikliIzborPosao::Mod::Prijem, r); };
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(2, 2, 2, 2);

    auto* traka = new QHBoxLayout;
    // Each toolbar button is 92 by 44 with its tooltip and is appended to the bar in the order
    // created.
    const auto dugme = [this, traka](const char* ime, const QString& natpis, const QString& savet) {
        QPushButton* b = Dodir::dugme(this, QString::fromLatin1(ime), natpis, 92, 44);
        b->setToolTip(savet);
        traka->addWidget(b);
        return b;
    };
    SpeedButton4 = dugme("SpeedButton4", QStringLiteral("Prijem"), QStringLiteral("Prijem"));
    SpeedButton23 = dugme("SpeedButton23", QStringLiteral("Pregled"), QStringLiteral("Pregled prijemnice"));
    SpeedButton16 = dugme("SpeedButton16", QStringLiteral("Unos"), QStringLiteral("Formiranje nove prijemnice"));
    SpeedButton17 = dugme("SpeedButton17", QStringLiteral("Brisanje"), QStringLiteral("Brisanje stavki prijemnice"));
    SpeedButton18 = dugme("SpeedButton18", QStringLiteral("Storno"), QStringLiteral("Storno prijemnice"));
    SpeedButton43 = dugme("SpeedButton43", QStringLiteral("Izmena"), QStringLiteral("Dodavanje stavki na prijemnici"));
    SpeedButton24 = dugme("SpeedButton24", QStringLiteral("Stampa"), QStringLiteral("Štampanje prijemnice"));
    SpeedButton40 = dugme("SpeedButton40", QStringLiteral("Knjizenje"), QStringLiteral("Knjižemke prijemnice"));
    GradBtnT = dugme("GradBtnT", QStringLiteral("T"), QStringLiteral("Tastatura"));
    // These two buttons are created but hidden; dugmadZaglavlja still toggles whether they are
    // enabled.
    SpeedButton18->hide();
    SpeedButton24->hide();
    traka->addStretch();
    glavni->addLayout(traka);

    // Page 0 is PREGLED and page 1 is UNOS, in the order of addWidget below. SpeedButton17Click
    // and the page switches depend on these indexes.
    Notebook2 = new QStackedWidget(this);
    Notebook2->setObjectName(QStringLiteral("Notebook2"));
    glavni->addWidget(Notebook2, 1);

    // PREGLED: receipts and the items of the selected one.
    auto* pregled = new QWidget(Notebook2);
    pregled->setObjectName(QStringLiteral("PREGLED"));
    auto* pv = new QVBoxLayout(pregled);
    auto* filteri = new QHBoxLayout;
    Edit26 = polje(pregled, "Edit26", KOD_F_DATUM);
    Edit27 = polje(pregled, "Edit27", KOD_F_IME);
    // Edit28 is never shown, yet it still gets the BrojDokumenta filter and is cleared together
    // with the other filter fields.
    Edit28 = polje(pregled, "Edit28", 0);
    Edit28->hide();
    Edit66 = polje(pregled, "Edit66", KOD_F_FAKTURA);
    Edit26->setPlaceholderText(QStringLiteral("Datum"));
    Edit27->setPlaceholderText(QStringLiteral("Dobavljač"));
    Edit66->setPlaceholderText(QStringLiteral("Broj fakture"));
    CheckBox6 = new QCheckBox(QStringLiteral("Nije proknjiženo"), pregled);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    for (QWidget* w : std::initializer_list<QWidget*>{Edit26, Edit27, Edit66, CheckBox6})
        filteri->addWidget(w);
    pv->addLayout(filteri);
    DBGrid11 = new QTableView(pregled);
    DBGrid11->setObjectName(QStringLiteral("DBGrid11"));
    pv->addWidget(DBGrid11, 3);
    auto* ispod = new QHBoxLayout;
    Edit23 = polje(pregled, "Edit23", KOD_F_STAVKE);
    Edit23->setPlaceholderText(QStringLiteral("Naziv artikla"));
    // Read-only. It shows the VRED total of the selected receipt's items, coloured by
    // DBGrid11Promena against the receipt's value.
    FloatSpinEdit11 = polje(pregled, "FloatSpinEdit11", 0);
    FloatSpinEdit11->setReadOnly(true);
    ispod->addWidget(Edit23, 1);
    ispod->addWidget(FloatSpinEdit11);
    pv->addLayout(ispod);
    DBGrid12 = new QTableView(pregled);
    DBGrid12->setObjectName(QStringLiteral("DBGrid12"));
    pv->addWidget(DBGrid12, 2);
    Notebook2->addWidget(pregled);

    // UNOS: the header, the item fields and the items entered.
    auto* unos = new QWidget(Notebook2);
    unos->setObjectName(QStringLiteral("UNOS"));
    auto* uv = new QVBoxLayout(unos);
    auto* g = new QGridLayout;
    BRPRIM = natpis(unos, "BRPRIM");
    DateEdit2 = datum(unos, "DateEdit2");
    PARTSIFRA_N = natpis(unos, "PARTSIFRA_N");
    PARTNAZIV_N = natpis(unos, "PARTNAZIV_N");
    GradBtn28 = Dodir::dugme(unos, QStringLiteral("GradBtn28"), QStringLiteral("Izaberi"), 110, 40);
    // The invoice number is length-limited. Its registration names KOD_VREDNOST as the following
    // code, i.e. the invoice value field.
    Edit16 = polje(unos, "Edit16", KOD_FAKTURA, KOD_VREDNOST);
    Edit16->setMaxLength(NAJVISE_ZNAKOVA_FAKTURE);
    DateEdit5 = datum(unos, "DateEdit5");
    FloatSpinEdit1 = polje(unos, "FloatSpinEdit1", KOD_VREDNOST);
    // Read-only. It holds the VRED total of the items entered so far; boje compares it with the
    // invoice value in FloatSpinEdit1.
    FloatSpinEdit9 = polje(unos, "FloatSpinEdit9", 0);
    FloatSpinEdit9->setReadOnly(true);
    int red = 0;
    // Each caption is named "Natpis_" plus its field's object name. istakniNatpis finds captions
    // by that name, so renaming a field breaks its highlighting. red advances after every call.
    const auto dodaj = [&](const QString& n, QWidget* w, QWidget* w2 = nullptr) {
        auto* l = new QLabel(n, unos);
        l->setObjectName(QStringLiteral("Natpis_") + w->objectName());
        g->addWidget(l, red, 0);
        g->addWidget(w, red, 1);
        if (w2)
            g->addWidget(w2, red, 2);
        ++red;
    };
    dodaj(QStringLiteral("Broj prijemnice"), BRPRIM);
    dodaj(QStringLiteral("Datum dokumenta"), DateEdit2);
    dodaj(QStringLiteral("Dobavljač"), GradBtn28, PARTNAZIV_N);
    // The supplier code goes to column 3 of the supplier row. red - 1 is needed because dodaj has
    // already advanced red.
    g->addWidget(PARTSIFRA_N, red - 1, 3);
    dodaj(QStringLiteral("Broj fakture"), Edit16);
    dodaj(QStringLiteral("Datum fakture"), DateEdit5);
    dodaj(QStringLiteral("Vrednost fakture"), FloatSpinEdit1, FloatSpinEdit9);

    ARTSIF_N = natpis(unos, "ARTSIF_N");
    ARTIKAL_N = natpis(unos, "ARTIKAL_N");
    JM_N = natpis(unos, "JM_N");
    USLKOL_N = natpis(unos, "USLKOL_N");
    PDV_N = natpis(unos, "PDV_N");
    TARIFA_N = natpis(unos, "TARIFA_N");
    GradBtn21 = Dodir::dugme(unos, QStringLiteral("GradBtn21"), QStringLiteral("Artikal"), 120, 44);
    auto* art = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{GradBtn21, ARTSIF_N, ARTIKAL_N, JM_N, USLKOL_N, PDV_N, TARIFA_N})
        art->addWidget(w);
    art->addStretch();
    // The article button and its labels share one row spanning the first three grid columns.
    g->addLayout(art, red++, 0, 1, 3);
    CENAJM_N = polje(unos, "CENAJM_N", 0);
    CENAJM_N->setReadOnly(true);
    NAB_CENA = polje(unos, "NAB_CENA", KOD_NAB_CENA, KOD_KOLICINA);
    FloatSpinEdit2 = polje(unos, "FloatSpinEdit2", KOD_KOLICINA);
    for (QLineEdit* c : {FloatSpinEdit1, NAB_CENA, FloatSpinEdit2})
        Tastatura::ceoTekst(c);
    dodaj(QStringLiteral("Cena po JM"), CENAJM_N);
    dodaj(QStringLiteral("Nabavna cena"), NAB_CENA);
    dodaj(QStringLiteral("Količina"), FloatSpinEdit2);
    auto* dugmad = new QHBoxLayout;
    OPCIJA41 = Dodir::dugme(unos, QStringLiteral("OPCIJA41"), QStringLiteral("Snimi"), 100, 40);
    OPCIJA42 = Dodir::dugme(unos, QStringLiteral("OPCIJA42"), QStringLiteral("Otkaži"), 100, 40);
    // OPCIJA97 and OPCIJA100 save or restore the header of an existing receipt and are shown only
    // by SpeedButton43Click. OPCIJA41 and OPCIJA42 save an item or clear the item fields.
    OPCIJA97 = Dodir::dugme(unos, QStringLiteral("OPCIJA97"), QStringLiteral("Snimi"), 100, 40);
    OPCIJA100 = Dodir::dugme(unos, QStringLiteral("OPCIJA100"), QStringLiteral("Otkaži"), 100, 40);
    // Shows how many items the receipt being entered holds, set by ucitajUnos.
    Label91 = natpis(unos, "Label91");
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA41, OPCIJA42, OPCIJA97, OPCIJA100, Label91})
        dugmad->addWidget(w);
    dugmad->addStretch();
    g->addLayout(dugmad, red++, 0, 1, 3);
    uv->addLayout(g);
    Poruka = natpis(unos, "Poruka");
    uv->addWidget(Poruka);
    Edit24 = polje(unos, "Edit24", KOD_F_UNOS);
    Edit24->setPlaceholderText(QStringLiteral("Naziv artikla"));
    uv->addWidget(Edit24);
    DBGrid13 = new QTableView(unos);
    DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    uv->addWidget(DBGrid13, 1);
    Notebook2->addWidget(unos);

    // Lists.
    m_prijemnice = new SkupModel(this);
    m_prijemniceF = new SkupFilter(this);
    m_prijemniceF->setSourceModel(m_prijemnice);
    Mreza::podesi(DBGrid11, m_prijemniceF, true, Mreza::Podebljano::Uvek);
    // Rows are coloured by posting state: unposted ("0") rows get the colour converted by
    // Boje::izBgr, posted ("1") rows are white.
    m_prijemnice->postaviBojenje(QStringLiteral("Proknjizeno"), SkupModel::poStanju({
        {QStringLiteral("0"), Boje::izBgr(0xC6FFFF)}, {QStringLiteral("1"), Qt::white}}));
    m_prijemnice->postaviFormat(QStringLiteral("VrednostPrijemnice"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    Mreza::podesi(DBGrid12, m_stavkeF, false, Mreza::Podebljano::Uvek);
    m_unos = new SkupModel(this);
    m_unosF = new SkupFilter(this);
    m_unosF->setSourceModel(m_unos);
    Mreza::podesi(DBGrid13, m_unosF, false, Mreza::Podebljano::Uvek);
    // The two item models share these formats. The Kolicina format set for m_unos afterwards
    // replaces the two-decimal one with up to three decimals.
    for (SkupModel* m : {m_stavke, m_unos}) {
        for (const char* k : {"Kolicina", "Cena"})
            m->postaviFormat(QString::fromLatin1(k), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
        // The retail value divides by the article's service quantity: with
        // none (0) it has no value, and the cell stays empty instead of 0.00.
        m->postaviFormat(QStringLiteral("VREDMP"), [](const QVariant& v) {
            return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
        });
        // The VAT rate is rounded to the nearest whole number and shown with a percent sign, so
        // 20.0 appears as 20%.
        m->postaviFormat(QStringLiteral("PDV"), [](const QVariant& v) { return Formati::opsti(std::nearbyint(v.toDouble())) + u'%'; });
    }
    m_unos->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    Mreza::filterPolje(Edit23, m_stavkeF, QStringLiteral("NAZ_P"));
    Mreza::filterPolje(Edit24, m_unosF, QStringLiteral("NAZ_P"));
    // Typed text is lowercased in place. setText fires textChanged again, but the second time the
    // text is already lowercase, so the handler does not loop.
    for (QLineEdit* e : {Edit23, Edit24})
        connect(e, &QLineEdit::textChanged, this, [e](const QString& t) {
            if (t != t.toLower())
                e->setText(t.toLower());
        });

    // Receipt filters: a click empties all four and the check box.
    const auto filter = [this](QLineEdit* e, const QString& kolona) {
        // A change sets a filter on this field's column with the typed text; emptying the field
        // removes the filter through ukloniFilter.
        connect(e, &QLineEdit::textChanged, this, [this, kolona](const QString& t) {
            if (t.isEmpty())
                m_prijemniceF->ukloniFilter();
            else
                m_prijemniceF->postaviFilter(kolona, t);
        });
        // A click on any filter field empties all four fields and the check box. Clearing a field
        // also fires its textChanged with empty text, which removes the filter again.
        Dodir::klik(e, [this] {
            for (QLineEdit* x : {Edit26, Edit27, Edit28, Edit66})
                x->clear();
            CheckBox6->setChecked(false);
            m_prijemniceF->ukloniFilter();
        });
    };
    filter(Edit26, QStringLiteral("DATUM_P"));
    filter(Edit27, QStringLiteral("IME_P"));
    filter(Edit28, QStringLiteral("BrojDokumenta"));
    filter(Edit66, QStringLiteral("BrojFakture"));
    // Checking the box keeps only unposted receipts (Proknjizeno "0"); unchecking calls
    // ukloniFilter.
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool d) {
        if (d)
            m_prijemniceF->postaviFilter(QStringLiteral("Proknjizeno"), QStringLiteral("0"));
        else
            m_prijemniceF->ukloniFilter();
    });

    // The items grid is reloaded both on a new current row and when the filter model is reset, so
    // the lower grid always follows the receipt list.
    connect(DBGrid11->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StranaPrijema::DBGrid11Promena);
    connect(m_prijemniceF, &QAbstractItemModel::modelReset, this, &StranaPrijema::DBGrid11Promena);
    connect(SpeedButton4, &QPushButton::clicked, this, &StranaPrijema::SpeedButton4Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &StranaPrijema::SpeedButton23Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &StranaPrijema::SpeedButton16Click);
    connect(SpeedButton17, &QPushButton::clicked, this, &StranaPrijema::SpeedButton17Click);
    connect(SpeedButton43, &QPushButton::clicked, this, &StranaPrijema::SpeedButton43Click);
    connect(SpeedButton40, &QPushButton::clicked, this, &StranaPrijema::SpeedButton40Click);
    connect(GradBtnT, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    connect(OPCIJA41, &QPushButton::clicked, this, &StranaPrijema::OPCIJA41Click);
    connect(OPCIJA42, &QPushButton::clicked, this, &StranaPrijema::OPCIJA42Click);
    connect(OPCIJA97, &QPushButton::clicked, this, &StranaPrijema::OPCIJA97Click);
    connect(OPCIJA100, &QPushButton::clicked, this, &StranaPrijema::OPCIJA100Click);
    connect(GradBtn21, &QPushButton::clicked, this, &StranaPrijema::GradBtn21Click);
    connect(GradBtn28, &QPushButton::clicked, this, &StranaPrijema::GradBtn28Click);
    // The end-of-day form's Timer1 clears the message label when it times out; poruka restarts the
    // timer for every new message.
    if (m_f && m_f->Timer1)
        connect(m_f->Timer1, &QTimer::timeout, Poruka, &QLabel::clear);
    // "Prijem robe" shows the list read afresh: receipts stored at another
    // till meanwhile are in it.
    if (m_f && m_f->OPCIJA40)
        connect(m_f->OPCIJA40, &QPushButton::clicked, this, &StranaPrijema::SpeedButton23Click);
    // These header and item fields get the key handling in eventFilter, which chains them with
    // Enter and Up.
    for (QObject* o : std::initializer_list<QObject*>{DateEdit2, Edit16, DateEdit5, FloatSpinEdit1, CENAJM_N, NAB_CENA,
                                                      FloatSpinEdit2})
        o->installEventFilter(this);

    // The header save and cancel pair appears only while an existing receipt is being changed.
    OPCIJA97->hide();
    OPCIJA100->hide();
    // The first list is loaded only when DM exists, because veza() reads through DM.
    if (DM)
        SpeedButton23Click();
}

// Only the captions of the supplier button and the invoice number can be highlighted. Passing
// nullptr, or any other widget, sets both plain. A caption that is not found is skipped.
void StranaPrijema::istakniNatpis(const QWidget* polje)
{
    // The caption of the refused field red and bold; the others plain.
    for (const QWidget* w : {static_cast<const QWidget*>(GradBtn28), static_cast<const QWidget*>(Edit16)}) {
        auto* natpis = findChild<QLabel*>(QStringLiteral("Natpis_") + w->objectName());
        if (!natpis)
            continue;
        QFont f = natpis->font();
        f.setBold(w == polje);
        natpis->setFont(f);
        natpis->setStyleSheet(w == polje ? QStringLiteral("color: red;") : QString());
    }
}

// Errors are shown red and other messages green. Restarting Timer1 makes each message clear after
// the timer's interval.
void StranaPrijema::poruka(const QString& tekst, bool greska)
{
    Poruka->setText(tekst);
    Poruka->setStyleSheet(greska ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    if (m_f && m_f->Timer1)
        m_f->Timer1->start();
}

// Turned off while the UNOS page is in use, so no new entry, change or posting starts from there.
// SpeedButton23Click turns them back on.
void StranaPrijema::dugmadZaglavlja(bool ukljucena)
{
    for (QPushButton* b : {SpeedButton16, SpeedButton43, SpeedButton18, SpeedButton24, SpeedButton40})
        b->setEnabled(ukljucena);
}

// A code of zero or less empties both labels. OPCIJA41Click reads the code back with toInt, so an
// empty label becomes supplier 0.
void StranaPrijema::postaviDobavljaca(int sifra, const QString& ime)
{
    PARTSIFRA_N->setText(sifra > 0 ? QString::number(sifra) : QString());
    PARTNAZIV_N->setText(sifra > 0 ? ime : QString());
}

void StranaPrijema::GradBtn28Click()
{
    // A cancelled choice keeps the supplier shown before. Focus moves to the invoice number either
    // way.
    if (const auto p = TFPartneri::izaberi(this))
        postaviDobavljaca(p->sifra, p->ime);
    Edit16->setFocus();
    Edit16->selectAll();
}

// Returns -1 when no row is current; otherwise it returns the column's value in the mapped source
// row as an int. Callers test Proknjizeno against 1.
int StranaPrijema::izabranaPrijemnica(const QString& kolona) const
{
    const QModelIndex i = DBGrid11->currentIndex();
    if (!i.isValid())
        return -1;
    return m_prijemnice->skup().vrednost(m_prijemniceF->mapToSource(i).row(), kolona).toInt();
}

// Reads all receipts again; on a failed read the grid keeps its old content. It then selects the
// row whose RBR equals rbr. The loop does not stop early, so the last match wins.
void StranaPrijema::ucitajPrijemnice(int rbr)
{
    if (!Ekran::citaj(this, [&] { m_prijemnice->postavi(prijemnice(veza())); }))
        return;
    kolone(DBGrid11, m_prijemnice, {
        {QStringLiteral("BrojDokumenta"), QStringLiteral("Broj prijemnice")},
        {QStringLiteral("DatumDokumenta"), QStringLiteral("Dat. prijem.")},
        {QStringLiteral("BrojFakture"), QStringLiteral("Broj faskture")},
        {QStringLiteral("DatumFakture"), QStringLiteral("Dat. fakture")},
        {QStringLiteral("ImeKomintenta"), QStringLiteral("Dobavljac")},
        {QStringLiteral("VrednostPrijemnice"), QStringLiteral("Vrednost fakture")},
        {QStringLiteral("PRK"), QStringLiteral("Proknjizeno")}});
    // With no match, or rbr 0, the last row is selected; with 5 rows that is row 4. An empty list
    // gives -1 and no selection.
    int red = m_prijemniceF->rowCount() - 1;
    for (int i = 0; rbr > 0 && i < m_prijemniceF->rowCount(); ++i)
        if (m_prijemnice->skup().vrednost(m_prijemniceF->mapToSource(m_prijemniceF->index(i, 0)).row(),
                                          QStringLiteral("RBR")).toInt() == rbr)
            red = i;
    if (red >= 0)
        DBGrid11->setCurrentIndex(m_prijemniceF->index(red, 0));
    // Called explicitly because setting the same current row again does not fire
    // currentRowChanged.
    DBGrid11Promena();
}

void StranaPrijema::DBGrid11Promena()
{
    const int broj = izabranaPrijemnica(QStringLiteral("BrojDokumenta"));
    // Without a selected receipt (-1) the items grid gets an empty set instead of a query.
    if (!Ekran::citaj(this, [&] { m_stavke->postavi(broj >= 0 ? stavke(veza(), broj) : Skup()); }))
        return;
    kolone(DBGrid12, m_stavke, KOLONE_STAVKI);
    const double ukupno = m_stavke->skup().zbir(QStringLiteral("VRED"));
    FloatSpinEdit11->setText(dve(ukupno));
    const QModelIndex i = DBGrid11->currentIndex();
    const double vrednost = i.isValid() ? m_prijemnice->skup().vrednost(m_prijemniceF->mapToSource(i).row(),
                                                                          QStringLiteral("VrednostPrijemnice")).toDouble() : 0;
    // The items total and the receipt's stored value are compared after Formati::uPare: green when
    // equal, red otherwise. Without a current row the stored value counts as 0.
    oboji(FloatSpinEdit11, Formati::uPare(ukupno) == Formati::uPare(vrednost) ? Qt::green : Qt::red);
}

void StranaPrijema::ucitajUnos()
{
    const int broj = BRPRIM->text().toInt();
    // While BRPRIM is empty or not positive, that is before the first save, the entry grid gets an
    // empty set.
    if (!Ekran::citaj(this, [&] { m_unos->postavi(broj > 0 ? stavkeUnosa(veza(), broj) : Skup()); }))
        return;
    QList<std::pair<QString, QString>> k = KOLONE_STAVKI;
    // The entry grid shows every item column except the last, VREDMP.
    k.removeLast();
    kolone(DBGrid13, m_unos, k);
    Label91->setText(QString::number(m_unos->skup().brojRedova()));
    FloatSpinEdit9->setText(dve(m_unos->skup().zbir(QStringLiteral("VRED"))));
    // The last entered item becomes current, so the newest row is in view after each save.
    if (m_unosF->rowCount() > 0)
        DBGrid13->setCurrentIndex(m_unosF->index(m_unosF->rowCount() - 1, 0));
}

void StranaPrijema::boje()
{
    // Both fields turn green when the invoice value and the items total agree after
    // Formati::uPare; for example 100.00 against 99.99 turns both red.
    const bool jednako = Formati::uPare(Formati::broj(FloatSpinEdit1->text()))
                         == Formati::uPare(Formati::broj(FloatSpinEdit9->text()));
    for (QLineEdit* e : {FloatSpinEdit1, FloatSpinEdit9})
        oboji(e, jednako ? Qt::green : Qt::red);
}

void StranaPrijema::SpeedButton23Click()
{
    // Shows the list page, reloads it with the last receipt selected (rbr 0) and re-enables the
    // header buttons.
    Notebook2->setCurrentIndex(0);
    ucitajPrijemnice(0);
    dugmadZaglavlja(true);
}

void StranaPrijema::SpeedButton16Click()
{
    // Starts a new receipt with today's dates, zero totals shown red and no supplier. UNOSPRIJEM 0
    // marks that nothing is stored yet; the first successful OPCIJA41Click creates the receipt.
    Notebook2->setCurrentIndex(1);
    BRPRIM->clear();
    Edit16->clear();
    DateEdit2->setDate(Sat::danas());
    DateEdit5->setDate(Sat::danas());
    for (QLineEdit* e : {FloatSpinEdit1, FloatSpinEdit9, FloatSpinEdit2})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {FloatSpinEdit1, FloatSpinEdit9})
        oboji(e, Qt::red);
    postaviDobavljaca(0, QString());
    OPCIJA42Click();
    Poruka->clear();
    istakniNatpis(nullptr);
    m_unos->postavi(Skup());
    Label91->clear();
    UNOSPRIJEM = 0;
    dugmadZaglavlja(false);
    OPCIJA97->hide();
    OPCIJA100->hide();
    DateEdit2->setFocus();
}

// Reloads the whole receipt list and copies the header of the row with this document number into
// the fields. If no row matches, the fields stay as they were.
void StranaPrijema::zaglavljeIzBaze(int broj)
{
    Skup s;
    if (!Ekran::citaj(this, [&] { s = prijemnice(veza()); }))
        return;
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (s.vrednost(i, QStringLiteral("BrojDokumenta")).toInt() != broj)
            continue;
        DateEdit2->setDate(s.vrednost(i, QStringLiteral("DatumDokumenta")).toDate());
        Edit16->setText(s.vrednost(i, QStringLiteral("BrojFakture")).toString());
        DateEdit5->setDate(s.vrednost(i, QStringLiteral("DatumFakture")).toDate());
        FloatSpinEdit1->setText(dve(s.vrednost(i, QStringLiteral("VrednostPrijemnice")).toDouble()));
        postaviDobavljaca(s.vrednost(i, QStringLiteral("SifraKomintenta")).toInt(),
                          s.vrednost(i, QStringLiteral("ImeKomintenta")).toString());
        return;
    }
}

// Posted receipts cannot be changed. Otherwise the header and items are loaded and UNOSPRIJEM is
// set to 1, so saved items go to this receipt, and the header save and cancel buttons appear.
void StranaPrijema::SpeedButton43Click()
{
    const int broj = izabranaPrijemnica(QStringLiteral("BrojDokumenta"));
    if (broj < 0)
        return;
    if (izabranaPrijemnica(QStringLiteral("Proknjizeno")) == 1) {
        Poruke::upozori(PORUKA_NEMA_IZMENE, this);
        return;
    }
    Notebook2->setCurrentIndex(1);
    BRPRIM->setText(QString::number(broj));
    zaglavljeIzBaze(broj);
    FloatSpinEdit2->setText(QStringLiteral("0"));
    OPCIJA42Click();
    Poruka->clear();
    ucitajUnos();
    boje();
    UNOSPRIJEM = 1;
    dugmadZaglavlja(false);
    OPCIJA97->show();
    OPCIJA100->show();
    FloatSpinEdit2->setFocus();
}

void StranaPrijema::SpeedButton17Click()
{
    // On the list page the selected item of the selected receipt is deleted; on the entry page,
    // the selected entered item. Only the list page checks whether the receipt is posted.
    const bool pregled = Notebook2->currentIndex() == 0;
    QTableView* g = pregled ? DBGrid12 : DBGrid13;
    SkupModel* m = pregled ? m_stavke : m_unos;
    SkupFilter* fm = pregled ? m_stavkeF : m_unosF;
    if (pregled && izabranaPrijemnica(QStringLiteral("Proknjizeno")) == 1) {
        Poruke::upozori(PORUKA_NEMA_BRISANJA, this);
        return;
    }
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return;
    // The item is identified by its RBR read from the source row of the grid's current index.
    const int rbr = m->skup().vrednost(fm->mapToSource(i).row(), QStringLiteral("RBR")).toInt();
    const Rezultat r = obrisiStavku(veza(), rbr);
    // A failure without a message is not reported. Either way the lists are reloaded below.
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    if (pregled) {
        // Reloading with the receipt's RBR keeps the same receipt selected after the deletion.
        ucitajPrijemnice(izabranaPrijemnica(QStringLiteral("RBR")));
    } else {
        ucitajUnos();
        boje();
    }
}

void StranaPrijema::SpeedButton40Click()
{
    // Posting needs a selected, unposted receipt and a confirmation.
    const int rbr = izabranaPrijemnica(QStringLiteral("RBR"));
    if (rbr < 0)
        return;
    if (izabranaPrijemnica(QStringLiteral("Proknjizeno")) == 1) {
        Poruke::upozori(PORUKA_VEC_PROKNJIZENA, this);
        return;
    }
    if (!Poruke::pitaj(QStringLiteral("Želite da proknjižite prijemnicu?"), this))
        return;
    const Rezultat r = proknjizi(veza(), rbr, Sat::sada());
    // A refused posting is shown as a warning and any other failure as an error; the list is
    // reloaded in both cases, keeping the receipt selected.
    if (!r.ok && !r.poruka.isEmpty()) {
        if (r.odbijeno)
            Poruke::upozori(r.poruka, this);
        else
            Poruke::greska(r.poruka, this);
    }
    ucitajPrijemnice(rbr);
}

void StranaPrijema::SpeedButton4Click()
{
    // The stock is recalculated before the receipt window opens; if that fails, the window is not
    // opened. Afterwards the list is reloaded with its last row selected.
    const Rezultat r = preracunajLager(veza());
    if (!r.ok) {
        Poruke::greska(r.poruka, this);
        return;
    }
    TF_Prijem_Robe::otvori(this);
    ucitajPrijemnice(0);
}

void StranaPrijema::OPCIJA42Click()
{
    // Resets only the item fields, leaving the header intact. It is also used after each save, by
    // Escape, and when a receipt is started or changed.
    FloatSpinEdit2->setText(QStringLiteral("0"));
    for (QLabel* l : {ARTSIF_N, ARTIKAL_N, PDV_N, TARIFA_N, JM_N})
        l->clear();
    USLKOL_N->setText(QStringLiteral("0.000"));
    CENAJM_N->setText(QStringLiteral("0.00"));
    NAB_CENA->setText(QStringLiteral("0.00"));
}

void StranaPrijema::postaviArtikal(const ArtikliIzborPosao::Artikal& a)
{
    // The article's rbr goes into ARTSIF_N, and OPCIJA41Click sends that as the item's sifra.
    ARTSIF_N->setText(QString::number(a.rbr));
    ARTIKAL_N->setText(a.naziv);
    PDV_N->setText(Formati::opsti(a.pdv));
    JM_N->setText(a.jm);
    USLKOL_N->setText(Formati::opsti(a.usluznaKolicina));
    CENAJM_N->setText(Formati::opsti(a.mpCena));
    NAB_CENA->setText(Formati::opsti(a.nabCena));
    TARIFA_N->setText(a.tarifa.toString());
}

void StranaPrijema::GradBtn21Click()
{
    // With no chooser set, or a cancelled choice, the item fields keep their contents. Focus goes
    // to the quantity field either way.
    if (izborArtikla)
        if (const auto a = izborArtikla(this))
            postaviArtikal(*a);
    FloatSpinEdit2->setFocus();
    FloatSpinEdit2->selectAll();
}

void StranaPrijema::OPCIJA41Click()
{
    // The header and the item are rebuilt from the fields on every save, so header edits made
    // during entry go along with each item.
    Zaglavlje z;
    z.datumDokumenta = DateEdit2->date();
    z.datumFakture = DateEdit5->date();
    z.brojFakture = Edit16->text();
    z.dobavljac = PARTSIFRA_N->text().toInt();
    z.vrednost = FloatSpinEdit1->text();
    Stavka s;
    s.sifra = ARTSIF_N->text().toInt();
    s.kolicina = FloatSpinEdit2->text();
    s.cena = Formati::broj(CENAJM_N->text());
    s.nabCena = NAB_CENA->text();
    s.pdv = Formati::broj(PDV_N->text());
    s.tarifa = TARIFA_N->text().toInt();
    s.pitajZaNultuNabavnu = true;
    // 0 asks sacuvajStavku to create a new receipt; the number it assigns comes back in r.broj.
    const int broj = UNOSPRIJEM == 0 ? 0 : BRPRIM->text().toInt();
    istakniNatpis(nullptr);
    // The first call allows the zero-purchase-price question. After a yes, the same data is sent
    // again with the question turned off.
    Rezultat r = sacuvajStavku(veza(), broj, z, s, Sat::danas());
    if (r.pitanje) {
        // No purchase price: stored only on a yes; otherwise the item stays
        // in its fields with the price chosen for typing.
        if (!Poruke::pitaj(r.poruka, this)) {
            NAB_CENA->setFocus();
            NAB_CENA->selectAll();
            TASTATURA = KOD_NAB_CENA;
            return;
        }
        s.pitajZaNultuNabavnu = false;
        r = sacuvajStavku(veza(), broj, z, s, Sat::danas());
    }
    if (!r.ok) {
        // A refused save is shown in the red message line. Only the supplier and the invoice
        // number get a highlighted caption, while focus moves to whichever of the five named
        // fields r.polje names; any other field gets no focus.
        if (r.odbijeno) {
            poruka(r.poruka, true);
            if (r.polje == Polje::Dobavljac)
                istakniNatpis(GradBtn28);
            else if (r.polje == Polje::BrojFakture)
                istakniNatpis(Edit16);
            QWidget* f = r.polje == Polje::BrojFakture ? static_cast<QWidget*>(Edit16)
                         : r.polje == Polje::Kolicina    ? static_cast<QWidget*>(FloatSpinEdit2)
                         : r.polje == Polje::Cena        ? NAB_CENA
                         : r.polje == Polje::Vrednost    ? FloatSpinEdit1
                         : r.polje == Polje::Dobavljac   ? static_cast<QWidget*>(GradBtn28)
                                                         : nullptr;
            if (f)
                f->setFocus();
        } else if (!r.poruka.isEmpty()) {
            Poruke::greska(r.poruka, this);
        }
        return;
    }
    // The first stored item fixes the receipt number. Switching UNOSPRIJEM to 1 sends later items
    // to the same receipt.
    if (UNOSPRIJEM == 0) {
        BRPRIM->setText(QString::number(r.broj));
        UNOSPRIJEM = 1;
        poruka(PORUKA_NOVA, false);
    }
    ucitajUnos();
    OPCIJA42Click();
    boje();
    poruka(PORUKA_STAVKA, false);
    // While the invoice value and the items total still differ, the article chooser opens at once
    // for the next item; once they agree, focus returns to the quantity field.
    if (Formati::uPare(Formati::broj(FloatSpinEdit1->text())) != Formati::uPare(Formati::broj(FloatSpinEdit9->text())))
        GradBtn21Click();
    else
        FloatSpinEdit2->setFocus();
}

void StranaPrijema::OPCIJA97Click()
{
    Zaglavlje z;
    z.datumDokumenta = DateEdit2->date();
    z.datumFakture = DateEdit5->date();
    z.brojFakture = Edit16->text();
    z.dobavljac = PARTSIFRA_N->text().toInt();
    z.vrednost = FloatSpinEdit1->text();
    // The header of the receipt in BRPRIM is updated from the fields. A refused change shows in
    // the message line; a failure without a message is not reported and the colours are refreshed
    // as after success.
    const Rezultat r = izmeniZaglavlje(veza(), BRPRIM->text().toInt(), z);
    if (!r.ok && !r.poruka.isEmpty()) {
        if (r.odbijeno)
            poruka(r.poruka, true);
        else
            Poruke::greska(r.poruka, this);
        return;
    }
    boje();
}

void StranaPrijema::OPCIJA100Click()
{
    // Discards header edits by reading the stored header back into the fields.
    zaglavljeIzBaze(BRPRIM->text().toInt());
    boje();
}

bool StranaPrijema::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses are handled here; every other event goes to the default handling.
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const auto idi = [](QWidget* w) {
        w->setFocus();
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->selectAll();
    };
    // Escape in any filtered field except the invoice value clears the item fields and is
    // consumed.
    if (k == Qt::Key_Escape && o != FloatSpinEdit1) {
        OPCIJA42Click();
        return true;
    }
    // Enter moves forward and Up moves back along the chain: document date, supplier chooser,
    // invoice number, invoice date, invoice value; then retail price, purchase price, quantity,
    // save.
    if (o == DateEdit2 && enter) {
        GradBtn28Click();
    } else if (o == Edit16 && enter) {
        idi(DateEdit5);
    } else if (o == Edit16 && k == Qt::Key_Up) {
        GradBtn28Click();
    } else if (o == DateEdit5 && enter) {
        idi(FloatSpinEdit1);
    } else if (o == DateEdit5 && k == Qt::Key_Up) {
        idi(Edit16);
    } else if (o == FloatSpinEdit1 && enter) {
        // From the invoice value, a new receipt goes on to choosing its first article, while an
        // existing one saves its changed header.
        if (UNOSPRIJEM == 0)
            GradBtn21Click();
        else
            OPCIJA97Click();
    } else if (o == FloatSpinEdit1 && k == Qt::Key_Up) {
        idi(DateEdit5);
    } else if (o == CENAJM_N && enter) {
        idi(NAB_CENA);
    } else if (o == CENAJM_N && k == Qt::Key_Up) {
        GradBtn21Click();
    } else if (o == NAB_CENA && enter) {
        idi(FloatSpinEdit2);
    } else if (o == NAB_CENA && k == Qt::Key_Up) {
        idi(CENAJM_N);
    } else if (o == FloatSpinEdit2 && enter) {
        OPCIJA41Click();
    } else if (o == FloatSpinEdit2 && k == Qt::Key_Up) {
        idi(NAB_CENA);
    } else {
        // Returning false lets the field handle every other key normally.
        return false;
    }
    return true;
}
