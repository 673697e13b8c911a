/*
 * Attaches a delivery to a bill in one reused modal dialog. The screen has a search and entry
 * panel for customers over a filtered grid, plus a detail side with the chosen customer, a driver
 * picked by staff code on a pad, a ready-at time typed on a pad, and a comment. pripremi() fills
 * the screen from the bill's stored delivery, and GradBtn24Click stores the delivery, copies the
 * customer into STANJE() for the slip and calls zavrsi(). zavrsi() closes the dialog and emits
 * zatvoreno with how it ended. Several labels double as state: _SIFRA holds the chosen customer's
 * code, Label28's caption tells whether a driver is set, and Label2 carries the code of a customer
 * under edit.
 */
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/formati.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// instanca() creates this on first use and hands the same object back on every later call, so
// every bill reuses one set of widgets.
TFDostava* FDostava = nullptr;

namespace {

// These are the two heights of Panel14. pretraga() switches between them, and code elsewhere
// compares Panel14->height() with VISINA_PRETRAGE to tell search mode from entry mode.
constexpr int VISINA_PRETRAGE = 72;
constexpr int VISINA_UNOSA = 146;
const QString BELA = QStringLiteral("white");
const QString CRVENA = QStringLiteral("red");
const QString SIVA = QStringLiteral("#3B3B3B");

// The on-screen keyboard's codes of this screen's fields.
constexpr int KOD_TELEFON = 43651, KOD_ADRESA = 43652, KOD_IME = 43653, KOD_NAPOMENA = 43654,
              KOD_POLJE = 43655, KOD_KOMENTAR = 43656;

// Focus that comes back with the window (a dialog or the keyboard closed
// over it) or leaves with it: no entry into a field, nor a departure.
bool smenaProzora(QEvent* e)
{
    // Only FocusIn and FocusOut events reach this, so the cast holds.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

QLabel* oznaka(QWidget* roditelj, const QString& ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(ime);
    return l;
}

// The 44 px minimum keeps the field finger-high, and duzina caps the typed length, for example 50
// characters for the phone.
QLineEdit* polje(QWidget* roditelj, const QString& ime, int duzina)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setMaxLength(duzina);
    e->setMinimumHeight(44);
    return e;
}

} // namespace

// Builds the whole screen once. Later bills only refill it through pripremi().
TFDostava::TFDostava(QWidget* parent)
    : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FDostava"));
    resize(1000, 700);
    auto* glavni = new QVBoxLayout(this);

    // Title strip.
    Panel13 = new QWidget(this);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setFixedHeight(40);
    Panel13->setAutoFillBackground(true);
    Panel13->setStyleSheet(QStringLiteral("background: #3B3B3B; color: white;"));
    auto* naslov = new QHBoxLayout(Panel13);
    naslov->addWidget(new QLabel(DostavaPosao::NATPIS_DOSTAVA, Panel13));
    naslov->addStretch();
    RACUN_label = oznaka(Panel13, QStringLiteral("RACUN_label"));
    naslov->addWidget(RACUN_label);
    glavni->addWidget(Panel13);
    Dodir::prevlacenje(Panel13, this);

    auto* sadrzaj = new QHBoxLayout;
    glavni->addLayout(sadrzaj, 1);
    auto* levo = new QVBoxLayout;
    auto* desno = new QVBoxLayout;
    // The stretch factors split spare width 3:2 between the list side and the detail side.
    sadrzaj->addLayout(levo, 3);
    sadrzaj->addLayout(desno, 2);

    // Search and entry of customers: the first row searches, the second
    // shows only in entry mode.
    Panel14 = new QWidget(this);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->setAutoFillBackground(true);
    Panel14->setStyleSheet(QStringLiteral("QWidget#Panel14 { background: #3B3B3B; }"));
    // This starts at search height, which clips the second row. The search row ends at 22 + 44 =
    // 66, inside 72. The entry row ends at 94 + 44 = 138, which VISINA_UNOSA of 146 holds with 8
    // px to spare.
    Panel14->setFixedHeight(VISINA_PRETRAGE);
    Label24 = oznaka(Panel14, QStringLiteral("Label24"), QStringLiteral("Telefon"));
    Edit10 = polje(Panel14, QStringLiteral("Edit10"), 50);
    Label26 = oznaka(Panel14, QStringLiteral("Label26"), QStringLiteral("Adresa"));
    Edit12 = polje(Panel14, QStringLiteral("Edit12"), 70);
    Label25 = oznaka(Panel14, QStringLiteral("Label25"), QStringLiteral("Ime"));
    Edit11 = polje(Panel14, QStringLiteral("Edit11"), 50);
    auto* natpisNapomene = new QLabel(QStringLiteral("Napomena"), Panel14);
    natpisNapomene->setStyleSheet(QStringLiteral("color: white;"));
    Edit14 = polje(Panel14, QStringLiteral("Edit14"), 100);
    OPCIJA26 = Dodir::dugme(Panel14, QStringLiteral("OPCIJA26"), QStringLiteral("Snimi"), 76, 44);
    OPCIJA27 = Dodir::dugme(Panel14, QStringLiteral("OPCIJA27"), QStringLiteral("Otkaži"), 76, 44);
    SpeedButton1 = Dodir::dugme(Panel14, QStringLiteral("SpeedButton1"), QStringLiteral("Mapa"), 70, 44);
    // Two rows of a caption over a finger-high field.
    Label24->setGeometry(8, 4, 90, 18);
    Edit10->setGeometry(8, 22, 180, 44);
    Label26->setGeometry(196, 4, 90, 18);
    Edit12->setGeometry(196, 22, 260, 44);
    SpeedButton1->move(464, 22);
    TasterT = Dodir::dugme(Panel14, QStringLiteral("TasterT"), QStringLiteral("T"), 44, 44);
    TasterT->setFocusPolicy(Qt::NoFocus);   // the chosen field keeps the focus
    TasterT->move(542, 22);
    Label25->setGeometry(8, 76, 90, 18);
    Edit11->setGeometry(8, 94, 180, 44);
    natpisNapomene->setGeometry(196, 76, 90, 18);
    Edit14->setGeometry(196, 94, 260, 44);
    OPCIJA26->move(464, 94);
    OPCIJA27->move(544, 94);
    // Room for the entry row's last key, whatever share the list side gets.
    Panel14->setMinimumWidth(OPCIJA27->geometry().right() + 9);
    // Captions start white. OPCIJA26Click turns a caption red for a missing field, and typing in
    // that field sets it white again.
    for (QLabel* l : {Label24, Label25, Label26})
        obojiNatpis(l, l->text(), BELA);
    levo->addWidget(Panel14);

    // Field edit panel, over the list while it is shown.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QHBoxLayout(Panel3);
    Label1 = oznaka(Panel3, QStringLiteral("Label1"));
    Edit1 = polje(Panel3, QStringLiteral("Edit1"), 100);
    Label2 = oznaka(Panel3, QStringLiteral("Label2"));
    // Label2 stays hidden even when Panel3 shows. It only carries the edited customer's code from
    // izmeniPolje to OPCIJA28Click.
    Label2->hide();
    OPCIJA28 = Dodir::dugme(Panel3, QStringLiteral("OPCIJA28"), QStringLiteral("Snimi"), 80, 40);
    OPCIJA28->setFocusPolicy(Qt::NoFocus);   // a click keeps the field's focus, so the panel stays
    p3->addWidget(Label1);
    p3->addWidget(Edit1, 1);
    p3->addWidget(Label2);
    p3->addWidget(OPCIJA28);
    Panel3->hide();
    levo->addWidget(Panel3);

    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    // Whole-row single selection means selectedRows() in izabraniRed yields at most one row.
    DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid4->verticalHeader()->hide();
    m_model = new SkupModel(this);
    m_model->postaviNaslov(QStringLiteral("ImeKomintenta"), QStringLiteral("Ime"));
    m_model->postaviNaslov(QStringLiteral("telefon"), QStringLiteral("Telefon"));
    m_model->postaviNaslov(QStringLiteral("adresa"), QStringLiteral("Adresa"));
    // Only these four columns get captions. UK shows two decimals, and a null total shows as an
    // empty cell rather than 0.00.
    m_model->postaviNaslov(QStringLiteral("UK"), QStringLiteral("Promet"));
    m_model->postaviFormat(QStringLiteral("UK"), [](const QVariant& v) {
        return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
    });
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    // The grid views m_filter, so each grid index goes through mapToSource or mapFromSource before
    // it addresses m_model's rows.
    DBGrid4->setModel(m_filter);
    levo->addWidget(DBGrid4, 1);

    // The chosen customer.
    _IME = oznaka(this, QStringLiteral("_IME"));
    _TELEFON = oznaka(this, QStringLiteral("_TELEFON"));
    _ADRESA = oznaka(this, QStringLiteral("_ADRESA"));
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    _KOMENTAR = oznaka(Panel4, QStringLiteral("_KOMENTAR"));
    _KOMENTAR->setWordWrap(true);
    p4->addWidget(_KOMENTAR);
    // Holds the chosen customer's code as text, with "0" meaning nobody is chosen. GradBtn24Click
    // and zavrsi read it back with toInt().
    _SIFRA = oznaka(this, QStringLiteral("_SIFRA"), QStringLiteral("0"));
    _SIFRA->hide();
    OPCIJA29 = Dodir::dugme(this, QStringLiteral("OPCIJA29"), QStringLiteral("Poništi"), 100, 40);
    for (QWidget* w : {static_cast<QWidget*>(_IME), static_cast<QWidget*>(_TELEFON),
                       static_cast<QWidget*>(_ADRESA), Panel4, static_cast<QWidget*>(_SIFRA),
                       static_cast<QWidget*>(OPCIJA29)})
        desno->addWidget(w);

    // Driver.
    auto* vozac = new QGridLayout;
    Edit13 = polje(this, QStringLiteral("Edit13"), 50);
    Edit13->setEchoMode(QLineEdit::Password);   // staff codes are never shown
    GradBtn26 = Dodir::dugme(this, QStringLiteral("GradBtn26"), DostavaPosao::NATPIS_VOZAC, 100, 40);
    Label28 = oznaka(this, QStringLiteral("Label28"), DostavaPosao::NATPIS_VOZAC);
    Label29 = oznaka(this, QStringLiteral("Label29"), QStringLiteral("0.00"));
    vozac->addWidget(GradBtn26, 0, 0);
    vozac->addWidget(Edit13, 0, 1);
    vozac->addWidget(Label28, 1, 0);
    vozac->addWidget(Label29, 1, 1);
    desno->addLayout(vozac);
    // The code on its own pad: "Vozač" shows it, "OK" is Enter in the field.
    PanelVozaca = new QWidget(this);
    PanelVozaca->setObjectName(QStringLiteral("PanelVozaca"));
    {
        QStringList imena;
        // i % 10 names the keys VZ1 to VZ9 and then VZ0 for the tenth.
        for (int i = 1; i <= 10; ++i)
            imena << QStringLiteral("VZ%1").arg(i % 10);
        QPushButton* brisi = Dodir::dugme(PanelVozaca, QStringLiteral("VZBrisi"), QStringLiteral("<"), 50, 40);
        QPushButton* ok = Dodir::dugme(PanelVozaca, QStringLiteral("VZOK"), QStringLiteral("OK"), 50, 40);
        auto* okvir = new QVBoxLayout(PanelVozaca);
        okvir->addLayout(Dodir::brojcanik(PanelVozaca, imena, [this](const QString& c) { Edit13->insert(c); },
                                          50, 40, brisi, ok));
        // No key on the pad takes focus, so Edit13 keeps it and the digits and backspace act at
        // its cursor.
        for (QPushButton* b : PanelVozaca->findChildren<QPushButton*>())
            b->setFocusPolicy(Qt::NoFocus);
        connect(brisi, &QPushButton::clicked, Edit13, &QLineEdit::backspace);
        // OK goes through Edit13Enter, like Enter in the field: it looks up the driver and then
        // confirms the delivery.
        connect(ok, &QPushButton::clicked, this, &TFDostava::Edit13Enter);
    }
    PanelVozaca->hide();
    desno->addWidget(PanelVozaca);

    // Ready-at time and comment.
    auto* vreme = new QHBoxLayout;
    OPCIJA8 = Dodir::dugme(this, QStringLiteral("OPCIJA8"), QStringLiteral("Spremi za"), 100, 40);
    Label7 = oznaka(this, QStringLiteral("Label7"), DostavaPosao::PRAZNO_VREME);
    vreme->addWidget(OPCIJA8);
    vreme->addWidget(Label7, 1);
    desno->addLayout(vreme);
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    QStringList imena;
    for (int i = 1; i <= 10; ++i)
        imena << QStringLiteral("GB%1").arg(i % 10);
    const auto pritisnut = [this](const QString& z) { GB0Click(z); };
    // The ":" key is named GB10 and sends its text through the same handler as the digits, so
    // GB0Click appends it to Label7.
    QPushButton* dvotacka = Dodir::tasteri(Panel5, {QStringLiteral(":")}, {QStringLiteral("GB10")}, pritisnut, 50, 40).first();
    GradBtn27 = Dodir::dugme(Panel5, QStringLiteral("GradBtn27"), QStringLiteral("X"), 50, 40);
    auto* okvir = new QVBoxLayout(Panel5);
    okvir->addLayout(Dodir::brojcanik(Panel5, imena, pritisnut, 50, 40, dvotacka, GradBtn27));
    Panel5->hide();
    desno->addWidget(Panel5);
    Edit3 = polje(this, QStringLiteral("Edit3"), 100);
    Edit3->setPlaceholderText(QStringLiteral("Komentar"));
    desno->addWidget(Edit3);
    desno->addStretch();

    auto* dugmad = new QHBoxLayout;
    GradBtn24 = Dodir::dugme(this, QStringLiteral("GradBtn24"), DostavaPosao::NATPIS_DOSTAVA, 140, 60);
    GradBtn25 = Dodir::dugme(this, QStringLiteral("GradBtn25"), QStringLiteral("Završi"), 140, 60);
    SpeedButton2 = Dodir::dugme(this, QStringLiteral("SpeedButton2"), QStringLiteral("Štampaj"), 80, 40);
    // The print key stays hidden. Printing happens through SpeedButton2Click, which GradBtn24Click
    // calls after a delivery is stored.
    SpeedButton2->hide();
    dugmad->addWidget(GradBtn24);
    dugmad->addWidget(GradBtn25);
    dugmad->addWidget(SpeedButton2);
    desno->addLayout(dugmad);

    connect(GradBtn24, &QPushButton::clicked, this, &TFDostava::GradBtn24Click);
    connect(GradBtn25, &QPushButton::clicked, this, &TFDostava::GradBtn25Click);
    connect(GradBtn26, &QPushButton::clicked, this, &TFDostava::GradBtn26Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFDostava::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFDostava::OPCIJA27Click);
    connect(OPCIJA28, &QPushButton::clicked, this, &TFDostava::OPCIJA28Click);
    connect(OPCIJA29, &QPushButton::clicked, this, &TFDostava::OPCIJA29Click);
    connect(OPCIJA8, &QPushButton::clicked, this, &TFDostava::OPCIJA8Click);
    connect(GradBtn27, &QPushButton::clicked, this, &TFDostava::GradBtn27Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFDostava::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFDostava::SpeedButton2Click);
    // Each change refilters the grid on the trimmed text and resets a caption that a failed save
    // may have turned red.
    connect(Edit10, &QLineEdit::textChanged, this, [this] {
        filtriraj(QStringLiteral("telefon"), Edit10, Label24, QStringLiteral("Telefon"));
    });
    connect(Edit12, &QLineEdit::textChanged, this, [this] {
        filtriraj(QStringLiteral("adresa"), Edit12, Label26, QStringLiteral("Adresa"));
    });
    // The name field filters nothing; typing only resets its caption.
    connect(Edit11, &QLineEdit::textChanged, this, [this] { obojiNatpis(Label25, QStringLiteral("Ime"), BELA); });
    connect(Edit13, &QLineEdit::returnPressed, this, &TFDostava::Edit13Enter);
    connect(TasterT, &QPushButton::clicked, this, &TFDostava::TasterTClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFDostava::OPCIJA28Click);
    // The chosen customer follows the row the waiter picks (a row that only
    // became current when the list took the focus chooses no one).
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // m_puniSe is true while ucitajKupce rebuilds the grid. This keeps the selection changes
        // caused by the reload from replacing the customer already shown.
        if (!m_puniSe)
            kupacIzReda();
    });
    connect(DBGrid4, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Maps the clicked view column to its model column name. For an index out of range,
        // value() gives an empty name, which izmeniPolje matches to nothing.
        izmeniPolje(m_model->skup().kolone().value(m_filter->mapToSource(i).column()));
    });
    // eventFilter below decides per object what focus, click and key events do.
    for (QObject* o : {static_cast<QObject*>(Edit10), static_cast<QObject*>(Edit11), static_cast<QObject*>(Edit12),
                       static_cast<QObject*>(Edit14), static_cast<QObject*>(Edit1), static_cast<QObject*>(Edit3),
                       static_cast<QObject*>(Panel4), static_cast<QObject*>(DBGrid4->viewport()),
                       static_cast<QObject*>(Edit13)})
        o->installEventFilter(this);
    prijaviTastaturu();
}

void TFDostava::prijaviTastaturu()
{
    // TasterTClick treats KOD_TELEFON to KOD_KOMENTAR as one contiguous range of this screen's
    // codes.
    const std::pair<int, QLineEdit*> polja[] = {
        {KOD_TELEFON, Edit10}, {KOD_ADRESA, Edit12}, {KOD_IME, Edit11},
        {KOD_NAPOMENA, Edit14}, {KOD_POLJE, Edit1}, {KOD_KOMENTAR, Edit3},
    };
    // Each alone: the keyboard's "Enter" is Enter in the field, which walks
    // the search and the entry as the screen does.
    for (const auto& [kod, p] : polja)
        Tastatura::registruj(kod, p, 0, Tastatura::KlikIUlaz);
}

void TFDostava::TasterTClick()
{
    // TASTATURA is kept only if it is one of this screen's codes and its field is visible.
    // Otherwise the phone field is used; for example, KOD_POLJE while Panel3 is hidden falls back
    // to KOD_TELEFON.
    const QLineEdit* izabrano = TASTATURA >= KOD_TELEFON && TASTATURA <= KOD_KOMENTAR ? Tastatura::polje(TASTATURA)
                                                                                      : nullptr;
    if (!izabrano || !izabrano->isVisible())
        TASTATURA = KOD_TELEFON;
    // Closes both pads before the keyboard opens.
    prikaziPad(nullptr);
    Tastatura::polje(TASTATURA)->setFocus(Qt::OtherFocusReason);
    TFTastatura::otvori();
}

void TFDostava::prikaziPad(QWidget* pad)
{
    for (QWidget* p : {Panel5, PanelVozaca})
        p->setVisible(p == pad);
}

TFDostava* TFDostava::instanca()
{
    if (!FDostava)
        FDostava = new TFDostava;
    return FDostava;
}

// Returns false without showing anything when pripremi() fails. Otherwise it runs the dialog
// modally and returns true; the outcome itself arrives through zatvoreno.
bool TFDostava::otvori(const Ulaz& u)
{
    TFDostava* f = instanca();
    if (!f->pripremi(DM->veza(), u))
        return false;
    f->exec();
    return true;
}

QSqlDatabase TFDostava::db() const
{
    return m_db;
}

void TFDostava::obojiNatpis(QLabel* l, const QString& tekst, const QString& boja)
{
    l->setText(tekst);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(boja));
}

// Every read runs inside one Ekran::citaj call. A failed read, or a bill without a total, returns
// false before the bill number is shown.
bool TFDostava::pripremi(const QSqlDatabase& baza, const Ulaz& u)
{
    m_db = baza;
    m_ulaz = u;
    bool imaRacun = false;
    if (!Ekran::citaj(this, [&] {
        // ukupnoRacuna gives an optional, so a total of 0.0 still counts as a bill. An empty
        // result returns before anything is cleared, leaving the widgets as the previous bill left
        // them.
        if (!DostavaPosao::ukupnoRacuna(db(), u.racun))
            return;
        imaRacun = true;
        const std::optional<DostavaPosao::DostavaNaRacunu> d = DostavaPosao::dostava(db(), u.racun);
        ocistiUnos();
        // Loading with the stored customer's code makes that row current while m_puniSe is set.
        // The customer shown therefore comes from d->kupac, not from the grid. A code of 0 selects
        // no row.
        ucitajKupce(d ? d->kupac.sifra : 0);
        if (d) {
            prikaziKupca(d->kupac);
            Label7->setText(d->podaci.spremiZa.trimmed());
            Edit3->setText(d->podaci.komentar);
            // This caption matches none of the placeholder captions, so GradBtn24Click does not
            // look up the default driver for a bill that already has one.
            obojiNatpis(Label28, QStringLiteral("Vozac : ") + d->imeVozaca, SIVA);
            m_vozac = d->podaci.vozac;
            STANJE().DOS_VOZAC_RBR = m_vozac;
            // The stored kusur passes through Formati::uPare before it becomes the Kusur shown in
            // Label29.
            m_kusur = DostavaPosao::Kusur{Formati::uPare(d->podaci.kusur)};
            Label29->setText(m_kusur.tekst());
        } else {
            prikaziKupca(std::nullopt);
            Label7->setText(DostavaPosao::PRAZNO_VREME);
            Edit3->clear();
            obojiNatpis(Label28, DostavaPosao::NATPIS_VOZAC, SIVA);
            m_vozac = 0;
            m_kusur = DostavaPosao::Kusur{0};
            Label29->setText(QStringLiteral("0.00"));
        }
    }) || !imaRacun)
        return false;
    RACUN_label->setText(QString::number(u.racun));
    Edit13->clear();
    return true;
}

void TFDostava::showEvent(QShowEvent* e)
{
    // Each showing starts with the field-edit panel and both pads closed, whatever the previous
    // bill left open.
    Panel3->hide();
    prikaziPad(nullptr);
    ZaobljeniDijalog::showEvent(e);
}

// ------------------------------------------------------------ customers

void TFDostava::ucitajKupce(int naSifri)
{
    m_puniSe = true;
    // Removes the filter so the search for naSifri walks every row. Search fields that still hold
    // text stop filtering until they change again.
    m_filter->ukloniFilter();
    m_model->postavi(DostavaPosao::kupci(db()));
    // The hidden columns are set again on each reload because postavi replaces the model's data.
    for (const QString& skrivena : {QStringLiteral("SifraKomintenta"), QStringLiteral("napomena")})
        DBGrid4->setColumnHidden(m_model->kolona(skrivena), true);
    // Shown as "Ime", "Telefon", "Adresa", "Promet".
    QHeaderView* h = DBGrid4->horizontalHeader();
    const QStringList red{QStringLiteral("ImeKomintenta"), QStringLiteral("telefon"), QStringLiteral("adresa"),
                          QStringLiteral("UK")};
    // Moves each wanted column to visual position i in turn. For example, adresa at visual 5 lands
    // at 2 and pushes the others right. The four end as Ime, Telefon, Adresa, Promet.
    for (int i = 0; i < red.size(); ++i)
        h->moveSection(h->visualIndex(m_model->kolona(red.at(i))), i);
    // A reload starts with no current row and no selection, so an old row cannot stay picked.
    DBGrid4->selectionModel()->clearCurrentIndex();
    DBGrid4->clearSelection();
    if (naSifri > 0) {
        const int kol = m_model->kolona(QStringLiteral("SifraKomintenta"));
        // Searches the source model, then maps to the filter. The first row with the code wins.
        // setCurrentIndex also selects that row, on the Ime column.
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->skup().vrednost(r, kol).toInt() == naSifri) {
                DBGrid4->setCurrentIndex(m_filter->mapFromSource(m_model->index(r, m_model->kolona(red.first()))));
                break;
            }
        }
    }
    m_puniSe = false;
}

QModelIndex TFDostava::izabraniRed() const
{
    const QModelIndexList l = DBGrid4->selectionModel()->selectedRows();
    // An empty selection gives an invalid index, and each caller then does nothing.
    return l.isEmpty() ? QModelIndex() : m_filter->mapToSource(l.first());
}

void TFDostava::kupacIzReda()
{
    const QModelIndex i = izabraniRed();
    if (!i.isValid())
        return;
    const Skup& s = m_model->skup();
    DostavaPosao::Kupac k;
    // Values are read by column name from the model's Skup, so they stay right whatever order the
    // header shows.
    k.sifra = s.vrednost(i.row(), QStringLiteral("SifraKomintenta")).toInt();
    k.ime = s.vrednost(i.row(), QStringLiteral("ImeKomintenta")).toString();
    k.adresa = s.vrednost(i.row(), QStringLiteral("adresa")).toString();
    k.telefon = s.vrednost(i.row(), QStringLiteral("telefon")).toString();
    k.napomena = s.vrednost(i.row(), QStringLiteral("napomena")).toString();
    prikaziKupca(k);
}

void TFDostava::prikaziKupca(const std::optional<DostavaPosao::Kupac>& k)
{
    // No customer means code "0" and four empty labels; nothing else on the screen changes.
    if (!k) {
        _SIFRA->setText(QStringLiteral("0"));
        for (QLabel* l : {_TELEFON, _ADRESA, _IME, _KOMENTAR})
            l->clear();
        return;
    }
    _TELEFON->setText(QStringLiteral("Telefon : ") + k->telefon);
    _ADRESA->setText(QStringLiteral("Adresa : ") + k->adresa);
    _IME->setText(QStringLiteral("Ime : ") + k->ime);
    _KOMENTAR->setText(QStringLiteral("Napomena : ") + k->napomena);
    _SIFRA->setText(QString::number(k->sifra));
}

void TFDostava::ocistiUnos()
{
    // Empties the search and entry fields, restores the white captions and drops the filter, so
    // the full list shows again.
    for (QLineEdit* e : {Edit10, Edit11, Edit12, Edit14})
        e->clear();
    obojiNatpis(Label24, QStringLiteral("Telefon"), BELA);
    obojiNatpis(Label25, QStringLiteral("Ime"), BELA);
    obojiNatpis(Label26, QStringLiteral("Adresa"), BELA);
    m_filter->ukloniFilter();
}

void TFDostava::pretraga(bool unos)
{
    // Only the panel height changes. The entry row is clipped or revealed and keeps its text.
    Panel14->setFixedHeight(unos ? VISINA_UNOSA : VISINA_PRETRAGE);
}

void TFDostava::filtriraj(const QString& kolona, QLineEdit* p, QLabel* l, const QString& natpis)
{
    obojiNatpis(l, natpis, BELA);
    m_filter->postaviFilter(kolona, p->text().trimmed());
}

// Entering the phone or address field in search mode empties both fields and drops the filter, so
// each search starts from the full list. In entry mode the typed text is kept for the new
// customer.
void TFDostava::poljeUlaz(QLineEdit* p)
{
    Panel5->hide();
    if (p == Edit10 || p == Edit12) {
        if (Panel14->height() <= VISINA_PRETRAGE) {
            // The blockers keep these clears from running filtriraj through textChanged.
            QSignalBlocker b1(Edit10), b2(Edit12);
            Edit10->clear();
            Edit12->clear();
            m_filter->ukloniFilter();
        }
    }
}

void TFDostava::OPCIJA26Click()
{
    // nedostaje reports which required field is missing. That field's caption turns red and the
    // field takes focus. Otherwise upisiKupca stores the customer and returns its new code.
    const DostavaPosao::NoviKupac k{Edit11->text(), Edit12->text(), Edit10->text(), Edit14->text()};
    switch (DostavaPosao::nedostaje(k)) {
    case DostavaPosao::Nedostaje::Telefon:
        obojiNatpis(Label24, DostavaPosao::NATPIS_UNESITE_TELEFON, CRVENA);
        Edit10->setFocus();
        return;
    case DostavaPosao::Nedostaje::Adresa:
        obojiNatpis(Label26, DostavaPosao::NATPIS_UNESITE_ADRESU, CRVENA);
        Edit12->setFocus();
        return;
    case DostavaPosao::Nedostaje::Nista:
        break;
    }
    int sifra = 0;
    // A failed write returns here with the entered text kept for another try.
    if (!Ekran::akcija(db(), Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(db(), k); }, this))
        return;
    // The new customer by the code the database gave it, not by its phone
    // (two customers may share one).
    Ekran::citaj(this, [&] {
        ucitajKupce(sifra);
        prikaziKupca(DostavaPosao::kupac(db(), sifra));
    });
    emit racunPromenjen();
    ocistiUnos();
    // Success clears the entry and shrinks the panel back to search mode.
    pretraga(false);
}

void TFDostava::OPCIJA27Click()
{
    ocistiUnos();
    pretraga(false);
}

// Opens Panel3 to edit one field of the selected row. The column name is matched
// case-insensitively, and its number 1 to 4 goes to CASE_DBGRID4_POM for OPCIJA28Click. Names such
// as UK match nothing and open no panel.
void TFDostava::izmeniPolje(const QString& kolona)
{
    struct Mod { QString kolona; int mod; QString naslov; };
    static const QList<Mod> modovi{
        {QStringLiteral("ImeKomintenta"), 1, QStringLiteral("Ime")},
        {QStringLiteral("telefon"), 2, QStringLiteral("Telefon")},
        {QStringLiteral("adresa"), 3, QStringLiteral("Adresa")},
        {QStringLiteral("napomena"), 4, QStringLiteral("Napomena")},
    };
    const QModelIndex i = izabraniRed();
    if (!i.isValid())
        return;
    for (const Mod& m : modovi) {
        if (m.kolona.compare(kolona, Qt::CaseInsensitive) != 0)
            continue;
        CASE_DBGRID4_POM = m.mod;
        Label1->setText(m.naslov);
        // Reads by the table's own column name, whatever case the caller used.
        Edit1->setText(m_model->skup().vrednost(i.row(), m.kolona).toString());
        Label2->setText(m_model->skup().vrednost(i.row(), QStringLiteral("SifraKomintenta")).toString());
        Panel3->show();
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
}

void TFDostava::OPCIJA28Click()
{
    // Only a number set by izmeniPolje, 1 to 4, is saved; that number is cast to PoljeKupca.
    if (CASE_DBGRID4_POM < 1 || CASE_DBGRID4_POM > 4)
        return;
    const int sifra = Label2->text().toInt();
    const auto polje = static_cast<DostavaPosao::PoljeKupca>(CASE_DBGRID4_POM);
    if (!Ekran::akcija(db(), Baza::PORUKA_PROMENA,
                      [&] { DostavaPosao::izmeniKupca(db(), sifra, polje, Edit1->text()); }, this))
        return;
    Ekran::citaj(this, [&] {
        // The reload reselects the edited row while its selection signal is ignored, so
        // kupacIzReda is called here to show the new values.
        ucitajKupce(sifra);
        kupacIzReda();
    });
    emit racunPromenjen();
    // On a failed write Panel3 stays open with the edit for another try.
    Panel3->hide();
}

void TFDostava::OPCIJA29Click()
{
    // Clears the customer and resets the driver caption to the placeholder, so a later
    // GradBtn24Click looks up the default driver, and zavrsi reports BezKupca unless another
    // customer is chosen.
    prikaziPad(nullptr);
    prikaziKupca(std::nullopt);
    obojiNatpis(Label28, DostavaPosao::NATPIS_VOZAC, SIVA);
    Label29->setText(QStringLiteral("0.00"));
    m_kusur = DostavaPosao::Kusur{0};
}

// ------------------------------------------------------------ driver

void TFDostava::GradBtn26Click()
{
    // Opens the code pad and sets a placeholder caption. GradBtn24Click recognises that caption as
    // "no driver yet".
    prikaziPad(PanelVozaca);
    Edit13->clear();
    Edit13->setFocus();
    obojiNatpis(Label28, DostavaPosao::NATPIS_ODREDITE_VOZACA, SIVA);
    Label29->clear();
    m_kusur = DostavaPosao::Kusur{0};
}

// Returns false on a failed read, leaving the field as typed. It also returns false on an unknown
// code, which empties the field, shows a red caption and refocuses it. On success it shows the
// name, closes the pad, stores the driver in m_vozac and STANJE(), and recomputes the kusur.
bool TFDostava::vozacIzSifre(const QString& sifra)
{
    std::optional<DostavaPosao::Vozac> v;
    if (!Ekran::citaj(this, [&] { v = DostavaPosao::vozac(db(), sifra); }))
        return false;
    Edit13->clear();
    if (!v) {
        obojiNatpis(Label28, DostavaPosao::NATPIS_NEMA_ZAPOSLENOG, CRVENA);
        Label29->clear();
        m_kusur = DostavaPosao::Kusur{0};
        Edit13->setFocus();
        return false;
    }
    obojiNatpis(Label28, v->ime, SIVA);
    PanelVozaca->hide();
    m_vozac = v->rbr;
    STANJE().DOS_VOZAC_RBR = v->rbr;
    PROC_KUSUR_RACUNAJ();
    return true;
}

void TFDostava::PROC_Edit13_ENTER()
{
    vozacIzSifre(Edit13->text());
}

void TFDostava::Edit13Enter()
{
    // Confirms even after a failed lookup. GradBtn24Click then sees a placeholder caption and
    // tries the default driver.
    PROC_Edit13_ENTER();
    GradBtn24Click();
}

void TFDostava::PROC_KUSUR_RACUNAJ()
{
    // A bill with no total counts as 0.0. A failed read keeps the old m_kusur and label.
    if (!Ekran::citaj(this, [&] {
            m_kusur = DostavaPosao::kusur(DostavaPosao::ukupnoRacuna(db(), m_ulaz.racun).value_or(0.0));
        }))
        return;
    Label29->setText(m_kusur.tekst());
}

// ------------------------------------------------------------ ready-at time

void TFDostava::OPCIJA8Click()
{
    // The key toggles the pad. Opening it resets the time, and closing it keeps whatever was
    // typed.
    if (Panel5->isVisible()) {
        Panel5->hide();
        return;
    }
    Label7->setText(DostavaPosao::PRAZNO_VREME);
    prikaziPad(Panel5);
}

void TFDostava::GB0Click(const QString& znak)
{
    // DostavaPosao::dodajZnak builds the new text from the current one, so Label7 is the only
    // store of the typed time.
    Label7->setText(DostavaPosao::dodajZnak(Label7->text(), znak));
}

void TFDostava::GradBtn27Click()
{
    Panel5->hide();
}

// ------------------------------------------------------------ confirm, finish

DostavaPosao::Slip TFDostava::slip() const
{
    // The slip takes the customer and driver from the STANJE() fields that GradBtn24Click fills,
    // so those assignments must run first. Only the time comes straight from Label7.
    const StanjeProdaje& s = STANJE();
    DostavaPosao::Slip d;
    d.sto = QString::number(m_ulaz.sto);
    d.ime = s.DOS_IME_POM;
    d.adresa = s.DOS_ADR_POM;
    d.telefon = s.DOS_TEL_POM;
    d.napomena = s.DOS_NAPOMENA_POM;
    d.vreme = Label7->text();
    d.komentar = s.DOS_NAPOMENA2_POM;
    d.vozac = s.DOS_VOZAC_POM;
    return d;
}

void TFDostava::SpeedButton2Click()
{
    // Prints only when this setting's text starts with '1'.
    if (!PODESAVANJA().DOSTAVA_PRINT_Z_POM.startsWith(QLatin1Char('1')))
        return;
    const DostavaPosao::Slip s = slip();
    DostavaPosao::stampaj(db(), DostavaPosao::Stampa::izPodesavanja(), s,
                          DostavaPosao::tekstProdaje(s, Sat::sada()), IzvestajStampa::stampanje(this),
                          Poruke::javljanje(this));
}

void TFDostava::pokaziGresku(const DostavaPosao::Rezultat& r)
{
    // A missing customer is a warning; every other failure is an error.
    if (r.ishod == DostavaPosao::Ishod::BezKupca)
        Poruke::upozori(r.poruka, this);
    else
        Poruke::greska(r.poruka, this);
}

void TFDostava::GradBtn24Click()
{
    // Confirms the delivery: it needs a chosen customer and a driver, with the default driver
    // tried when none is set.
    const int sifra = _SIFRA->text().toInt();
    if (sifra <= 0) {
        Poruke::upozori(DostavaPosao::PORUKA_BEZ_KUPCA, this);
        return;
    }
    const QString vozac = Label28->text();
    if (vozac == DostavaPosao::NATPIS_VOZAC || vozac == DostavaPosao::NATPIS_NEMA_ZAPOSLENOG
        || vozac == DostavaPosao::NATPIS_ODREDITE_VOZACA) {
        // Any placeholder caption sends the default driver's code through vozacIzSifre. If that
        // fails too, nothing is stored.
        if (!vozacIzSifre(DostavaPosao::SIFRA_PODRAZUMEVANOG_VOZACA)) {
            Poruke::upozori(DostavaPosao::PORUKA_ODREDITE_VOZACA, this);
            return;
        }
        // Replaces the name that vozacIzSifre just showed. This caption is what s.DOS_VOZAC_POM
        // receives below.
        obojiNatpis(Label28, DostavaPosao::NATPIS_DOSTAVA, SIVA);
    }
    std::optional<DostavaPosao::Kupac> k;
    // Reads the customer again rather than trusting the grid row. A customer missing from the
    // database stops the confirmation.
    if (!Ekran::citaj(this, [&] { k = DostavaPosao::kupac(db(), sifra); }))
        return;
    if (!k) {
        Poruke::upozori(DostavaPosao::PORUKA_BEZ_KUPCA, this);
        return;
    }
    StanjeProdaje& s = STANJE();
    s.DOS_IME_POM = k->ime;
    s.DOS_ADR_POM = k->adresa;
    s.DOS_TEL_POM = k->telefon;
    s.DOS_NAPOMENA_POM = k->napomena;
    // A time of "18:30" in Label7 gives "Spremi za 18:30h".
    s.DOS_NAPOMENA1_POM = QStringLiteral("Spremi za ") + Label7->text() + QStringLiteral("h");
    s.DOS_NAPOMENA2_POM = Edit3->text();
    s.DOS_VOZAC_POM = Label28->text();
    s.STRING_DOSTAVA = QString::number(m_ulaz.sto);

    DostavaPosao::PodaciDostave d;
    d.kupac = sifra;
    d.vozac = m_vozac;
    d.kusur = m_kusur.iznos();
    d.spremiZa = Label7->text();
    d.komentar = Edit3->text();
    const DostavaPosao::Rezultat r = DostavaPosao::upisiDostavu(db(), m_ulaz.sto, m_ulaz.racun, d);
    if (!r.ok()) {
        pokaziGresku(r);
        // A missing customer leaves the dialog open. Any other failure still reloads, closes and
        // reports potvrdjeno false.
        if (r.ishod == DostavaPosao::Ishod::BezKupca)
            return;
    } else {
        // The slip only for a delivery that is stored.
        SpeedButton2Click();
    }
    Ekran::citaj(this, [&] {
        ucitajKupce(sifra);
        prikaziKupca(k);
    });
    emit racunPromenjen();
    // zavrsi reports whether the write succeeded as potvrdjeno.
    zavrsi(r.ok());
}

void TFDostava::GradBtn25Click()
{
    zavrsi(false);
}

void TFDostava::zavrsi(bool potvrdjeno)
{
    // The ending is BezKupca when no customer is chosen, in which case the bill's stored delivery
    // is removed. It is BezVozaca while the caption is still NATPIS_VOZAC, and SaVozacem
    // otherwise.
    Kraj kraj = Kraj::SaVozacem;
    if (_SIFRA->text().toInt() <= 0) {
        kraj = Kraj::BezKupca;
        const DostavaPosao::Rezultat r = DostavaPosao::obrisiDostavu(db(), m_ulaz.sto, m_ulaz.racun);
        // A bill paid or moved meanwhile has nothing to clear here.
        if (r.ishod == DostavaPosao::Ishod::Greska)
            pokaziGresku(r);
    } else if (Label28->text() == DostavaPosao::NATPIS_VOZAC) {
        kraj = Kraj::BezVozaca;
    }
    done(QDialog::Accepted);
    // done() hides the dialog before receivers of zatvoreno run.
    emit zatvoreno(kraj, potvrdjeno);
}

void TFDostava::SpeedButton1Click()
{
    DostavaPosao::otvoriMapu();
}

// ------------------------------------------------------------ keys, clicks

bool TFDostava::eventFilter(QObject* o, QEvent* e)
{
    // A double-click on the customer's note opens it for editing and is consumed.
    if (e->type() == QEvent::MouseButtonDblClick && o == Panel4) {
        izmeniPolje(QStringLiteral("napomena"));
        return true;
    }
    // Presses here close the time pad and still reach the widget.
    if (e->type() == QEvent::MouseButtonPress && (o == Edit3 || o == DBGrid4->viewport() || o == Edit11
                                                  || o == Edit14))
        Panel5->hide();
    if (e->type() == QEvent::MouseButtonPress && o == Edit13)
        prikaziPad(PanelVozaca);
    // Focus regained when a dialog or the keyboard closes does not count as entering the field, so
    // the search is not emptied.
    if (e->type() == QEvent::FocusIn && (o == Edit10 || o == Edit12) && !smenaProzora(e))
        poljeUlaz(static_cast<QLineEdit*>(o));
    // Leaving Edit1 drops an unsaved edit. The save key takes no focus, so clicking it does not
    // trigger this.
    if (e->type() == QEvent::FocusOut && o == Edit1 && !smenaProzora(e))
        Panel3->hide();
    if (e->type() != QEvent::KeyPress)
        return ZaobljeniDijalog::eventFilter(o, e);

    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Enter (or Down) in the phone or the address field while searching
    // starts the entry of a new customer with what was typed.
    const auto unos = [this] {
        // Entry mode starts only from search mode, with the name field emptied. Later presses keep
        // what was typed.
        if (Panel14->height() <= VISINA_PRETRAGE) {
            Edit11->clear();
            pretraga(true);
        }
    };
    // Navigation goes as follows. Enter or Down moves phone to address to name. Up moves back.
    // Enter in the name field goes to the note, and Down wraps to the phone. Enter in the note
    // saves.
    QLineEdit* sledece = nullptr;
    if (o == Edit10) {
        if (enter || k == Qt::Key_Down) {
            unos();
            sledece = Edit12;
        }
    } else if (o == Edit12) {
        if (k == Qt::Key_Up) {
            sledece = Edit10;
        } else if (enter || k == Qt::Key_Down) {
            unos();
            sledece = Edit11;
        }
    } else if (o == Edit11) {
        if (enter)
            sledece = Edit14;
        else if (k == Qt::Key_Up)
            sledece = Edit12;
        else if (k == Qt::Key_Down)
            sledece = Edit10;
    } else if (o == Edit14) {
        if (enter) {
            OPCIJA26Click();
            // Enter in the note field is consumed after the save attempt.
            return true;
        }
        if (k == Qt::Key_Left || k == Qt::Key_Right)
            sledece = Edit10;
        else if (k == Qt::Key_Up)
            sledece = Edit11;
    }
    if (!sledece)
        return ZaobljeniDijalog::eventFilter(o, e);
    sledece->setFocus();
    // Selecting everything lets typing replace the field's old text.
    sledece->selectAll();
    return true;
}
