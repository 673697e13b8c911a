/*
 * Builds and drives two pages of the end-of-day screen's notebook. The storno page lists bills
 * with their items and can cancel a bill or show the cancelled ones. The review page lists
 * articles deleted from waiters' charges, with filters, the deleting waiter's total, a
 * password-guarded reset, and printing or mailing of the shown rows. izgradiStorno creates a
 * StranaStorna owned by that screen and wires its buttons. Each list is a SkupModel behind a
 * SkupFilter that StornoRacunaPosao reads fill. The current row drives the dependent reads, which
 * are only logged.
 */
#include "kod/ekrani/dokumenti/kod_fkrajdana_storno.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/veze/email_posao.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/dokumenti/storno_racuna_posao.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using StraneKrajDana::grid;
using StraneKrajDana::natpis;

namespace {

// The keyboard code of the reset panel's password field.
constexpr int KOD_LOZINKE = 87;
// The review's filter fields: article, deleting waiter, time (17, 18, 19).
constexpr int KOD_ARTIKLA = 17;

// The length limit varies by caller: 10 for the date, 20 for the time, 40 for the password and 50
// for the article and waiter fields.
QLineEdit* polje(QWidget* r, const char* ime, int duzina)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(duzina);
    e->setMinimumHeight(40);
    return e;
}

// Shows only `kolone` of the model, in the model's order, under their titles.
void kolone(QTableView* g, SkupModel* m, const QList<std::pair<const char*, QString>>& kolone)
{
    QStringList vidljive;
    for (const auto& [ime, naslov] : kolone) {
        m->postaviNaslov(QString::fromLatin1(ime), naslov);
        vidljive << QString::fromLatin1(ime).toLower();
    }
    // Column i of the grid is taken as column i of the read result, and names are compared in
    // lower case. For example, with columns BrojDokumenta, Napomena, Ukupno and only the first and
    // last listed, column 1 is hidden.
    const QStringList sve = m->skup().kolone();
    for (int i = 0; i < sve.size(); ++i)
        g->setColumnHidden(i, !vidljive.contains(sve.at(i).toLower()));
}

SkupModel::Format iznos()
{
    // A null value stays an empty cell instead of a formatted zero.
    return [](const QVariant& v) { return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble()); };
}

} // namespace

void izgradiStorno(TFKrajDana* f)
{
    // Both pages are found among the notebook's descendants by object name, so the tabs must keep
    // these names.
    QWidget* storno = f->Notebook1->findChild<QWidget*>(QStringLiteral("StornoRacuna"));
    QWidget* brisanja = f->Notebook1->findChild<QWidget*>(QStringLiteral("Brisanja"));
    // Parented to f, the page object lives and dies with the end-of-day screen; its widgets go
    // into the two found pages.
    auto* s = new StranaStorna(f, storno, brisanja);
    s->setObjectName(QStringLiteral("StranaStorna"));
    QObject::connect(f->OPCIJA18, &QPushButton::clicked, s, &StranaStorna::OPCIJA18Click);
    QObject::connect(f->OPCIJA35, &QPushButton::clicked, s, &StranaStorna::OPCIJA35Click);
    // "Izdati računi": the issued bills without those of total 0.
    QObject::connect(f->OPCIJA53, &QPushButton::clicked, f, [f] { TFIzdatiRacun::otvori(f, DM->veza(), true); });
}

StranaStorna::StranaStorna(TFKrajDana* f, QWidget* storno, QWidget* brisanja) : QObject(f), m_f(f)
{
    // Grids and row lookups work on each filter, and column lookups on the model behind it.
    m_racuni = new SkupModel(this);
    m_racuniF = new SkupFilter(this);
    m_racuniF->setSourceModel(m_racuni);
    m_stavke = new SkupModel(this);
    m_stavkeF = new SkupFilter(this);
    m_stavkeF->setSourceModel(m_stavke);
    m_brisanja = new SkupModel(this);
    m_brisanjaF = new SkupFilter(this);
    m_brisanjaF->setSourceModel(m_brisanja);

    // --- Storno page -------------------------------------------------------
    auto* v = new QVBoxLayout(storno);
    v->setContentsMargins(0, 0, 0, 0);
    auto* Panel13 = new QWidget(storno);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    auto* h = new QHBoxLayout(Panel13);
    OPCIJA30 = Dodir::dugme(Panel13, QStringLiteral("OPCIJA30"), QStringLiteral("Storniraj"), 120, 46);
    OPCIJA30->setToolTip(QStringLiteral("Storniraj"));
    Label6 = natpis(Panel13, "Label6", QStringLiteral("Storno računa   "));
    CheckBox2 = new QCheckBox(Panel13);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setMinimumSize(32, 32);
    auto* Label10 = natpis(Panel13, "Label10", QStringLiteral("Stornirani računi"));
    // click() rather than setChecked, so the clicked signal fires and CheckBox2Click reloads the
    // list just as a tap on the box would.
    Dodir::klik(Label10, [this] { CheckBox2->click(); });
    Label8 = natpis(Panel13, "Label8");
    h->addWidget(OPCIJA30);
    h->addWidget(Label6);
    h->addWidget(CheckBox2);
    h->addWidget(Label10);
    h->addWidget(Label8, 1);
    v->addWidget(Panel13);

    DBGrid6 = grid(storno, "DBGrid6");
    auto* traka = new QHBoxLayout;
    Label7 = natpis(storno, "Label7", QStringLiteral("Računi"));
    Edit6 = polje(storno, "Edit6", 10);
    traka->addWidget(Label7);
    traka->addSpacing(12);
    traka->addWidget(Mreza::navigator(storno, QStringLiteral("DBNavigator_racuni"), DBGrid6));
    traka->addStretch();
    traka->addWidget(natpis(storno, "Label_datum", QStringLiteral("Datum :")));
    traka->addWidget(Edit6);
    v->addLayout(traka);
    v->addWidget(DBGrid6, 3);
    DBGrid7 = grid(storno, "DBGrid7");
    {
        auto* Panel20 = new QWidget(storno);
        Panel20->setObjectName(QStringLiteral("Panel20"));
        auto* h20 = new QHBoxLayout(Panel20);
        h20->setContentsMargins(0, 0, 0, 0);
        h20->addWidget(natpis(Panel20, "Label_stavke", QStringLiteral("Stavke računa")));
        h20->addSpacing(12);
        h20->addWidget(Mreza::navigator(Panel20, QStringLiteral("DBNavigator_stavke"), DBGrid7));
        h20->addStretch();
        v->addWidget(Panel20);
    }
    v->addWidget(DBGrid7, 2);

    Mreza::podesi(DBGrid6, m_racuniF, true, Mreza::Podebljano::Uvek);
    Mreza::podesi(DBGrid7, m_stavkeF, true, Mreza::Podebljano::Uvek);
    Mreza::filterPolje(Edit6, m_racuniF, QStringLiteral("DAT_POM"));
    for (const char* k : {"Ukupno", "Kes", "Kartica", "Cek"})
        m_racuni->postaviFormat(QString::fromLatin1(k), iznos());
    m_stavke->postaviFormat(QStringLiteral("Cena"), iznos());
    // The hidden flags belong to column numbers, and each read brings its own columns, so
    // visibility is reapplied after every model reset. The item and review lists do the same.
    connect(m_racuni, &SkupModel::modelReset, this, [this] {
        kolone(DBGrid6, m_racuni, {{"BrojDokumenta", QStringLiteral("Br. dok.")},
                                   {"DatumDokumenta", QStringLiteral("Datum")},
                                   {"VremeDokumenta", QStringLiteral("Vreme")},
                                   {"ImeKomintenta", QStringLiteral("Gost")},
                                   {"PGRAD", QStringLiteral("Mesto")},
                                   {"Ukupno", QStringLiteral("Ukupno")},
                                   {"Kes", QStringLiteral("Gotovina")},
                                   {"Kartica", QStringLiteral("Kartica")},
                                   {"Cek", QStringLiteral("Cek")}});
    });
    connect(m_stavke, &SkupModel::modelReset, this, [this] {
        kolone(DBGrid7, m_stavke, {{"ImeRobe", QStringLiteral("Naziv")},
                                   {"Kolicina", QStringLiteral("Kolicina")},
                                   {"Cena", QStringLiteral("Cena")},
                                   {"konobar", QStringLiteral("Izbacio na sank")}});
    });
    connect(DBGrid6->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { racunPromenjen(); });
    // A reload or a filter change can put a different bill under the current row without a
    // row-change signal, so both also re-read the items.
    connect(m_racuniF, &QAbstractItemModel::modelReset, this, [this] { racunPromenjen(); });
    connect(m_racuniF, &QAbstractItemModel::layoutChanged, this, [this] { racunPromenjen(); });
    connect(CheckBox2, &QCheckBox::clicked, this, &StranaStorna::CheckBox2Click);
    connect(OPCIJA30, &QPushButton::clicked, this, &StranaStorna::OPCIJA30Click);

    // --- Deletion review page ----------------------------------------------
    auto* b = new QVBoxLayout(brisanja);
    b->setContentsMargins(0, 0, 0, 0);
    auto* Panel16 = new QWidget(brisanja);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    auto* hb = new QHBoxLayout(Panel16);
    Panel57 = new QWidget(Panel16);
    Panel57->setObjectName(QStringLiteral("Panel57"));
    {
        auto* hp = new QHBoxLayout(Panel57);
        hp->setContentsMargins(0, 0, 0, 0);
        hp->addWidget(natpis(Panel57, "Label_lozinka", QStringLiteral("Lozinka administratora :")));
        Edit11 = polje(Panel57, "Edit11", 40);
        Edit11->setEchoMode(QLineEdit::Password);
        Edit11->setFixedWidth(140);
        TastaturaEdit11 = Dodir::dugme(Panel57, QStringLiteral("TastaturaEdit11"), QStringLiteral("T"), 46, 46);
        OPCIJA87 = Dodir::dugme(Panel57, QStringLiteral("OPCIJA87"), QStringLiteral("Resetuj"), 100, 46);
        OPCIJA87->setToolTip(QStringLiteral("Resetuj tabelu storno zaduzenja"));
        hp->addWidget(Edit11);
        hp->addWidget(TastaturaEdit11);
        hp->addWidget(OPCIJA87);
    }
    // Starts hidden. Image4 toggles it, and each load of the review hides it again.
    Panel57->hide();
    Image4 = Dodir::dugme(Panel16, QStringLiteral("Image4"), QStringLiteral("..."), 46, 46);
    OPCIJA36 = Dodir::dugme(Panel16, QStringLiteral("OPCIJA36"), QStringLiteral("Štampa"), 100, 46);
    OPCIJA36->setToolTip(QStringLiteral("Stampaj"));
    hb->addWidget(OPCIJA36);
    hb->addWidget(Panel57);
    hb->addWidget(natpis(Panel16, "Label15", QStringLiteral("Pregled storniranja artikala iz zaduženja   ")), 1);
    hb->addWidget(Image4);
    b->addWidget(Panel16);

    auto* Panel23 = new QWidget(brisanja);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    auto* hf = new QHBoxLayout(Panel23);
    Edit2 = polje(Panel23, "Edit2", 50);
    Edit4 = polje(Panel23, "Edit4", 20);
    Edit3 = polje(Panel23, "Edit3", 50);
    hf->addWidget(natpis(Panel23, "Label_artikal", QStringLiteral("Artikal :")));
    hf->addWidget(Edit2);
    hf->addWidget(natpis(Panel23, "Label_vreme", QStringLiteral("Vreme :")));
    hf->addWidget(Edit4);
    hf->addWidget(natpis(Panel23, "Label_konobar", QStringLiteral("Konobar :")));
    hf->addWidget(Edit3);
    TastaturaFiltera = Dodir::dugme(Panel23, QStringLiteral("TastaturaFiltera"), QStringLiteral("T"), 46, 40);
    hf->addWidget(TastaturaFiltera);
    DBGrid10 = grid(brisanja, "DBGrid10");
    hf->addSpacing(12);
    hf->addWidget(Mreza::navigator(Panel23, QStringLiteral("DBNavigator_brisanja"), DBGrid10));
    b->addWidget(Panel23);
    b->addWidget(DBGrid10, 1);
    auto* Panel12 = new QWidget(brisanja);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* hz = new QHBoxLayout(Panel12);
    Konobar = natpis(Panel12, "Konobar", QStringLiteral("Konobar :"));
    Ukupno = natpis(Panel12, "Ukupno", QStringLiteral("Ukupno :"));
    hz->addWidget(Konobar);
    hz->addWidget(Ukupno);
    hz->addStretch();
    b->addWidget(Panel12);

    // The log's text is coloured by the slip state (deleted before any slip
    // white, after the bar slip light green) on the grid's dark ground, so
    // both colours read; other states keep the grid's plain text.
    Mreza::podesi(DBGrid10, m_brisanjaF, true, Mreza::Podebljano::UStanju);
    {
        QPalette p = DBGrid10->palette();
        p.setColor(QPalette::Base, Boje::izBgr(3552822));
        // Base and AlternateBase get the same colour, so alternate rows are not striped.
        p.setColor(QPalette::AlternateBase, Boje::izBgr(3552822));
        p.setColor(QPalette::Text, QColor(0xB4, 0xB4, 0xB4));
        DBGrid10->setPalette(p);
    }
    m_brisanja->postaviFormat(QStringLiteral("Cena"), iznos());
    m_brisanja->postaviBojenje(QStringLiteral("Sank"), SkupModel::poStanju({
        {QStringLiteral("0"), Boje::izBgr(16777215)},
        {QStringLiteral("1"), Boje::izBgr(12639424)}}), SkupModel::Bojenje::Tekst);
    connect(m_brisanja, &SkupModel::modelReset, this, [this] {
        kolone(DBGrid10, m_brisanja, {{"Artikal", QStringLiteral("Naziv artikla")},
                                      {"Cena", QStringLiteral("Cena")},
                                      {"Kolicina", QStringLiteral("Kolićina")},
                                      {"DAT_VREME", QStringLiteral("Vreme brisanja")},
                                      {"Konobar_Izneo", QStringLiteral("Konobar zadužio")},
                                      {"Konobar_Obrisao", QStringLiteral("Konobar obrisao")},
                                      {"STO", QStringLiteral("Broj stola")},
                                      {"SOBA", QStringLiteral("Broj sobe")},
                                      {"ADMIN_O", QStringLiteral("Admin")},
                                      {"SANK_O", QStringLiteral(" ")}});
    });
    // Only the first character of SANK_O is shown, which keeps that untitled column one letter
    // wide.
    m_brisanja->postaviFormat(QStringLiteral("SANK_O"), [](const QVariant& v) { return v.toString().left(1); });
    // All three review filters match anywhere in the text, so typing part of a time keeps every
    // deletion whose DAT_VREME contains it.
    Mreza::filterPolje(Edit2, m_brisanjaF, QStringLiteral("Artikal"), SkupFilter::Nacin::Sadrzi);
    Mreza::filterPolje(Edit3, m_brisanjaF, QStringLiteral("Konobar_Obrisao"), SkupFilter::Nacin::Sadrzi);
    Mreza::filterPolje(Edit4, m_brisanjaF, QStringLiteral("DAT_VREME"), SkupFilter::Nacin::Sadrzi);
    // A click into one filter field empties all three.
    for (QLineEdit* e : {Edit2, Edit3, Edit4}) {
        Dodir::klik(e, [this, e] {
            for (QLineEdit* d : {Edit2, Edit3, Edit4}) {
                if (d != e)
                    d->clear();
            }
        });
    }
    // Only row moves are followed here; after a reload, OPCIJA35Click calls brisanjePromenjeno
    // itself.
    connect(DBGrid10->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { brisanjePromenjeno(); });
    connect(Image4, &QPushButton::clicked, this, &StranaStorna::Image4Click);
    connect(OPCIJA87, &QPushButton::clicked, this, &StranaStorna::OPCIJA87Click);
    // The filter fields take their codes (17, 18, 19) when clicked; "T"
    // opens the keyboard on the one clicked last (the article field first).
    connect(TastaturaFiltera, &QPushButton::clicked, this, [] {
        // TASTATURA is the shared current keyboard code. Any value outside 17..19, for example 87
        // left by the password keyboard, is replaced by 17.
        if (TASTATURA < KOD_ARTIKLA || TASTATURA > KOD_ARTIKLA + 2)
            TASTATURA = KOD_ARTIKLA;
        TFTastatura::otvori();
    });

    PopupMenu8 = new QMenu(brisanja);
    PopupMenu8->setObjectName(QStringLiteral("PopupMenu8"));
    PopupMenu8->addAction(QStringLiteral("Štampa - A4"), this, &StranaStorna::MenuItem26Click)
        ->setObjectName(QStringLiteral("MenuItem26"));
    PopupMenu8->addAction(QStringLiteral("Štampa - POS"), this, &StranaStorna::MenuItem27Click)
        ->setObjectName(QStringLiteral("MenuItem27"));
    PopupMenu8->addAction(QStringLiteral("Štampa - HCP"), this, &StranaStorna::MenuItem28Click)
        ->setObjectName(QStringLiteral("MenuItem28"));
    PopupMenu8->addAction(QStringLiteral("Pošalji na email"), this, &StranaStorna::MenuItem29Click)
        ->setObjectName(QStringLiteral("MenuItem29"));
    connect(OPCIJA36, &QPushButton::clicked, this, &StranaStorna::OPCIJA36Click);

    // The password's T button sets this code just before opening the keyboard, so the keys reach
    // Edit11 even after the filter keyboard changed TASTATURA.
    Tastatura::registruj(KOD_LOZINKE, Edit11, 0, Tastatura::Dugme, false);
    connect(TastaturaEdit11, &QPushButton::clicked, this, [] {
        TASTATURA = KOD_LOZINKE;
        TFTastatura::otvori();
    });
    // A tap empties the password, so new typing never appends to an old entry.
    Dodir::klik(Edit11, [this] { Edit11->clear(); });
    Tastatura::prijaviEkran(f);
}

int StranaStorna::izabraniRacun() const
{
    const QModelIndex i = DBGrid6->currentIndex();
    // Returns 0 with no current row; the callers treat 0 as no bill selected.
    if (!i.isValid())
        return 0;
    const int k = m_racuni->kolona(QStringLiteral("BrojDokumenta"));
    return m_racuniF->index(i.row(), k).data(SkupModel::VrednostRole).toInt();
}

void StranaStorna::ucitajRacune(bool stornirani)
{
    // If the read fails, the method returns before touching the selection or the items, and the
    // grids stay as they were.
    if (!Ekran::citaj(m_f, [&] { m_racuni->postavi(StornoRacunaPosao::racuni(DM->veza(), stornirani)); }))
        return;
    // On the latest bill.
    if (m_racuniF->rowCount() > 0)
        DBGrid6->setCurrentIndex(m_racuniF->index(m_racuniF->rowCount() - 1, 0));
    // Called directly, because selecting the row that is already current, or having no rows, emits
    // no row-change signal.
    racunPromenjen();
}

void StranaStorna::racunPromenjen()
{
    const int bd = izabraniRacun();
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] { m_stavke->postavi(bd ? StornoRacunaPosao::stavke(DM->veza(), bd) : Skup()); });
}

void StranaStorna::OPCIJA18Click()
{
    // The date filter is emptied first, so the reloaded list is shown whole.
    Edit6->clear();
    pocetnoStanje();
}

void StranaStorna::pocetnoStanje()
{
    CheckBox2->setChecked(false);
    Label7->setText(QStringLiteral("Računi"));
    ucitajRacune(false);
    Label8->clear();
    // Stops the end-of-day screen's own Timer1 whenever this page is reset.
    m_f->Timer1->stop();
    OPCIJA30->show();
}

void StranaStorna::CheckBox2Click()
{
    const bool stornirani = CheckBox2->isChecked();
    Label7->setText(stornirani ? QStringLiteral("Stornirani računi") : QStringLiteral("Računi"));
    ucitajRacune(stornirani);
    // The storno button shows only on the uncancelled list; OPCIJA30Click also checks the box
    // itself.
    OPCIJA30->setVisible(!stornirani);
}

void StranaStorna::OPCIJA30Click()
{
    // The cancelled bills' list offers no storno.
    if (CheckBox2->isChecked())
        return;
    const int bd = izabraniRacun();
    // No bill is selected, so there is nothing to ask about.
    if (!bd)
        return;
    if (!Poruke::pitaj(StornoRacunaPosao::PITANJE, m_f))
        return;
    // The cancel is dated Sat::danas. A success with a message shows a warning, a failure with a
    // message shows an error, and an outcome without a message shows nothing.
    const Baza::Ishod r = StornoRacunaPosao::storniraj(DM->veza(), bd, Sat::danas());
    if (r.ok && !r.poruka.isEmpty())
        Poruke::upozori(r.poruka, m_f);
    else if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, m_f);
    // In every outcome, the date filter is emptied and the uncancelled list is reloaded on its
    // last row.
    Edit6->clear();
    ucitajRacune(false);
}

void StranaStorna::OPCIJA35Click()
{
    if (DM)
        DM->osvezi();
    // Each load starts with the password panel closed and no password or filter text, so the whole
    // log is shown.
    Panel57->hide();
    Edit11->clear();
    for (QLineEdit* e : {Edit2, Edit3, Edit4})
        e->clear();
    if (!Ekran::citaj(m_f, [&] { m_brisanja->postavi(StornoRacunaPosao::brisanja(DM->veza())); }))
        return;
    // As with the bills, the last row is selected and the totals are refreshed directly, since an
    // unchanged or empty selection emits no signal.
    if (m_brisanjaF->rowCount() > 0)
        DBGrid10->setCurrentIndex(m_brisanjaF->index(m_brisanjaF->rowCount() - 1, 0));
    brisanjePromenjeno();
}

void StranaStorna::brisanjePromenjeno()
{
    const QModelIndex i = DBGrid10->currentIndex();
    // With no row, both labels fall back to their bare captions.
    if (!i.isValid()) {
        Konobar->setText(QStringLiteral("Konobar :"));
        Ukupno->setText(QStringLiteral("Ukupno :"));
        return;
    }
    const QString konobar = m_brisanjaF->index(i.row(), m_brisanja->kolona(QStringLiteral("Konobar_Obrisao")))
                                .data(SkupModel::VrednostRole).toString();
    Konobar->setText(QStringLiteral("Konobar : ") + konobar);
    // Logged only: it follows the selected row; the list's own read shows the message.
    Baza::citaj(QString(), [&] {
        // The total is a separate read for the waiter in Konobar_Obrisao, not a sum of the rows
        // the grid shows. An empty result or a null UKUPNO leaves the amount blank.
        const Skup u = StornoRacunaPosao::ukupnoKonobara(DM->veza(), konobar);
        const QVariant v = u.prazan() ? QVariant() : u.vrednost(0, QStringLiteral("UKUPNO"));
        Ukupno->setText(QStringLiteral("Ukupno : ") + (v.isNull() ? QString() : Formati::dveDecimale(v.toDouble())));
    });
}

void StranaStorna::Image4Click()
{
    // Each opening of the panel starts with an empty field that has the focus.
    if (Panel57->isVisible()) {
        Panel57->hide();
        return;
    }
    Panel57->show();
    Edit11->clear();
    Edit11->setFocus();
}

void StranaStorna::OPCIJA87Click()
{
    const QString lozinka = Edit11->text();
    bool tacna = false;
    // If the check itself cannot be read, the method stops with the read's own message and gives
    // no password warning.
    if (!Ekran::citaj(m_f, [&] { tacna = StornoRacunaPosao::lozinkaAdministratora(DM->veza(), lozinka); }))
        return;
    if (!tacna) {
        Poruke::upozori(StornoRacunaPosao::PORUKA_LOZINKA, m_f);
        Edit11->setFocus();
        // The wrong text is selected, so the next typed character replaces it.
        Edit11->selectAll();
        return;
    }
    if (!Poruke::pitaj(StornoRacunaPosao::PITANJE_RESET, m_f))
        return;
    // The same password is passed to the reset once it has been checked and the user has
    // confirmed.
    const Baza::Ishod r = StornoRacunaPosao::resetujBrisanja(DM->veza(), lozinka);
    if (!r.ok && !r.poruka.isEmpty())
        Poruke::greska(r.poruka, m_f);
    // The review is reloaded whether or not the reset succeeded, which also hides the panel and
    // clears the password.
    OPCIJA35Click();
}

void StranaStorna::OPCIJA36Click()
{
    // The menu opens at the button's lower left corner, just below it.
    PopupMenu8->popup(OPCIJA36->mapToGlobal(QPoint(0, OPCIJA36->height())));
}

// "Štampa - A4": the review as the page shows it, previewed.
void StranaStorna::MenuItem26Click()
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(m_f));
    // The report is built from the rows the filter shows at this moment; a flag separates this
    // from the POS version. Nothing is previewed if napuni fails.
    if (IzvestajiPosao::napuni(r, IzvestajiPosao::pregledStorniranja(Mreza::prikazano(m_brisanjaF), false)))
        IzvestajStampa::pregled(r, m_f);
}

// "Štampa - POS": the same on the till printer.
void StranaStorna::MenuItem27Click()
{
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(m_f));
    // One copy goes to the till printer named in the settings, only when the report was filled.
    if (IzvestajiPosao::napuni(r, IzvestajiPosao::pregledStorniranja(Mreza::prikazano(m_brisanjaF), true)))
        IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, m_f);
}

// "Štampa - HCP": the rows the grid shows as a text document on the fiscal
// printer; every row printed is marked selected in the grid.
void StranaStorna::MenuItem28Click()
{
    const Podesavanja& p = PODESAVANJA();
    const Skup prikazani = Mreza::prikazano(m_brisanjaF);
    // BROJKASA is trimmed and converted with toInt, so a setting that is not a number gives till
    // 0.
    const Isporuka i = FpIzvestaji::napisiBrisanja(
        {DM->veza(), p.BROJKASA.trimmed().toInt(), p.PUTANJA_FK, p.NEFISKALNI, p.RADNO_VREME}, prikazani);
    // On a failed write nothing is marked, so the selection shows only rows that reached the
    // printer.
    if (!i.ok) {
        Poruke::greska(i.greska, m_f);
        return;
    }
    oznaciIspisane(prikazani);
}

// The rows of `prikazani` that name an article, marked selected in the
// grid until the list is reloaded.
void StranaStorna::oznaciIspisane(const Skup& prikazani)
{
    QItemSelection oznaceni;
    const int artikal = prikazani.kolona(QStringLiteral("Artikal"));
    // Row i of prikazani is marked as row i of the filter, which holds while the filter is
    // unchanged since prikazano. For example, with three rows where row 1 has no article, rows 0
    // and 2 are selected.
    for (int i = 0; i < prikazani.brojRedova(); ++i) {
        if (!prikazani.vrednost(i, artikal).toString().isEmpty())
            oznaceni.select(m_brisanjaF->index(i, 0), m_brisanjaF->index(i, m_brisanjaF->columnCount() - 1));
    }
    // Select with Rows adds to the current selection instead of replacing it, so rows marked by an
    // earlier print or mail stay marked.
    DBGrid10->selectionModel()->select(oznaceni, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// "Pošalji na email": the rows the grid shows, to the company's own
// address (no mail switch here); every row mailed is marked selected in
// the grid until the list is reloaded.
void StranaStorna::MenuItem29Click()
{
    // The rows are taken once, so the set that is mailed is the same set that is then marked.
    const Skup prikazani = Mreza::prikazano(m_brisanjaF);
    MailSkripta::Rezultat r;
    if (!Ekran::citaj(m_f, [&] {
            r = MailSkripta::posalji(EmailPosao::brisanja(prikazani, PODESAVANJA().FIRMA_NAZIV_POM,
                                                          EmailPosao::adresaFirme(DM->veza()), Sat::danas()));
        }))
        return;
    // If the reads inside fail, Ekran::citaj has already reported it. A mail script that was not
    // started shows its own error, and no rows are marked.
    if (!r.pokrenut) {
        Poruke::greska(r.greska, m_f);
        return;
    }
    oznaciIspisane(prikazani);
}
