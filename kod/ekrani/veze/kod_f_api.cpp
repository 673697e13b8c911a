// The takings export screen: building, the day load, the choice of kind,
// the send and its mails, the service host and the agency's address.

#include "kod/ekrani/veze/kod_f_api.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/veze/mail_skripta.h"

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The global stays null until the dialog is created and assigned elsewhere.
TF_Api* F_Api = nullptr;

namespace {

// Mail start failures in posaljiPismo are logged under this category.
Q_LOGGING_CATEGORY(lcApiEkran, "quelmari.api")

template <typename T>
T* imenuj(T* w, const char* ime)
{
    // Returns the same pointer, so a widget can be created and named in one expression.
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

QLabel* natpis(QWidget* r, const char* ime, const QString& tekst = QString())
{
    return imenuj(new QLabel(tekst, r), ime);
}

QLineEdit* broj(QWidget* r, const char* ime, bool samoCitanje)
{
    // Read-only fields get no validator. Editable ones accept values in ±1e12 with two decimals in
    // the C locale and standard notation. So "1234.50" is accepted, while "1234,50" and "1e3" are
    // not.
    auto* e = imenuj(new QLineEdit(r), ime);
    e->setReadOnly(samoCitanje);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(130);
    if (!samoCitanje) {
        auto* v = new QDoubleValidator(-1e12, 1e12, 2, e);
        v->setLocale(QLocale::c());
        v->setNotation(QDoubleValidator::StandardNotation);
        e->setValidator(v);
    }
    return e;
}

QTableWidget* tabela(QWidget* r, const char* ime, const QStringList& naslovi)
{
    // The table starts with no rows and one column per header. It is read-only, and a tap selects
    // a single whole row.
    auto* t = imenuj(new QTableWidget(0, int(naslovi.size()), r), ime);
    t->setHorizontalHeaderLabels(naslovi);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void red(QTableWidget* t, int i, const QStringList& celije)
{
    // Cells are written from column 0 in list order, so callers set the row count before filling
    // rows.
    for (int k = 0; k < celije.size(); ++k)
        t->setItem(i, k, new QTableWidgetItem(celije.at(k)));
}

QString dve(double v)
{
    // Fixed two decimals: 3.456 gives "3.46" and 0 gives "0.00".
    return QString::number(v, 'f', 2);
}

} // namespace

TF_Api::TF_Api(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("F_Api"));
    setWindowTitle(QStringLiteral("Api Service"));
    resize(1180, 860);

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(12, 8, 12, 8);

    // Title, day and company.
    auto* vrh = new QHBoxLayout;
    auto* naslov = natpis(this, "Label_naslov", QStringLiteral("Api Service"));
    naslov->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    vrh->addWidget(naslov);
    Dodir::prevlacenje(naslov, this);
    vrh->addSpacing(20);
    vrh->addWidget(natpis(this, "Label_datum", QStringLiteral("Datum :")));
    DateEdit1 = imenuj(new QDateEdit(this), "DateEdit1");
    DateEdit1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Dodir::kalendar(DateEdit1);
    DateEdit1->setMinimumDate(QDate(2010, 1, 1));
    DateEdit1->setMaximumDate(QDate(2100, 12, 31));
    DateEdit1->setFixedHeight(40);
    vrh->addWidget(DateEdit1);
    vrh->addSpacing(20);
    Label1 = natpis(this, "Label1");
    Label4 = natpis(this, "Label4");
    Label5 = natpis(this, "Label5");
    vrh->addWidget(Label1);
    vrh->addWidget(Label4);
    vrh->addWidget(Label5);
    vrh->addStretch();
    vrh->addWidget(natpis(this, "Label_host", QStringLiteral("Server :")));
    Edit10 = imenuj(new QLineEdit(this), "Edit10");
    Edit10->setFixedWidth(200);
    // A double click on the host field is caught in eventFilter and toggles whether it can be
    // edited.
    Edit10->installEventFilter(this);
    vrh->addWidget(Edit10);
    auto* tast = Dodir::dugme(this, QStringLiteral("tastatura"), QStringLiteral("T"), 44, 40);
    vrh->addWidget(tast);
    glavni->addLayout(vrh);

    // Choice, sends and the agency's address.
    auto* izbor = new QHBoxLayout;
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1_Restoran = imenuj(new QRadioButton(QStringLiteral("Restoran"), this), "RadioGroup1_Restoran");
    RadioGroup1_Maloprodaja = imenuj(new QRadioButton(QStringLiteral("Maloprodaja"), this), "RadioGroup1_Maloprodaja");
    RadioGroup1->addButton(RadioGroup1_Restoran, 0);
    RadioGroup1->addButton(RadioGroup1_Maloprodaja, 1);
    izbor->addWidget(RadioGroup1_Restoran);
    izbor->addWidget(RadioGroup1_Maloprodaja);
    SpeedButton2 = Dodir::dugme(this, QStringLiteral("SpeedButton2"), QStringLiteral("Pošalji"), 140, 50);
    SpeedButton3 = Dodir::dugme(this, QStringLiteral("SpeedButton3"), QStringLiteral("Pošalji presek"), 160, 50);
    izbor->addWidget(SpeedButton2);
    izbor->addWidget(SpeedButton3);
    izbor->addSpacing(20);
    auto* primalac = new QVBoxLayout;
    primalac->addWidget(natpis(this, "Label_primalac", QStringLiteral("email primaoca")));
    Label20 = natpis(this, "Label20");
    // The recipient's address acts as a button. Dodir::klik wires it to Label20Click, which opens
    // Panel42.
    Label20->setCursor(Qt::PointingHandCursor);
    primalac->addWidget(Label20);
    izbor->addLayout(primalac);
    Panel42 = imenuj(new QWidget(this), "Panel42");
    auto* p42 = new QHBoxLayout(Panel42);
    p42->setContentsMargins(0, 0, 0, 0);
    p42->addWidget(natpis(Panel42, "Label_p42", QStringLiteral("Promeni email adresu primaoca")));
    Edit9 = imenuj(new QLineEdit(Panel42), "Edit9");
    Edit9->setFixedWidth(240);
    p42->addWidget(Edit9);
    OPCIJA79 = Dodir::dugme(Panel42, QStringLiteral("OPCIJA79"), QStringLiteral("Sačuvaj"), 100, 44);
    OPCIJA80 = Dodir::dugme(Panel42, QStringLiteral("OPCIJA80"), QStringLiteral("Odustani"), 100, 44);
    p42->addWidget(OPCIJA79);
    p42->addWidget(OPCIJA80);
    izbor->addStretch();
    glavni->addLayout(izbor);
    // Opened by a tap on the address, on a row of its own: beside the
    // sends it would push the screen past the till's width.
    auto* red42 = new QHBoxLayout;
    red42->addWidget(Panel42);
    red42->addStretch();
    glavni->addLayout(red42);
    // The panel stays hidden until the address is tapped, and OPCIJA79 and OPCIJA80 close it
    // again.
    Panel42->hide();

    // The rows to send.
    Label196 = natpis(this, "Label196", QStringLiteral("Odredite sta se razduzuje"));
    glavni->addWidget(Label196);
    auto* srednji = new QHBoxLayout;
    StringGrid2 = tabela(this, "StringGrid2", {QStringLiteral("R.br"), QStringLiteral("Barkod"), QStringLiteral("Naziv"),
                                               QStringLiteral("Prodato"), QStringLiteral("Cena"),
                                               QStringLiteral("Vrednost"), QStringLiteral("Grupa")});
    // The sold-items grid gets 3 parts of the width and the invoice and cheque column gets 2.
    srednji->addWidget(StringGrid2, 3);
    auto* nav = new QVBoxLayout;
    SpeedButton127 = Dodir::dugme(this, QStringLiteral("SpeedButton127"), QStringLiteral("|<"), 56, 48);
    SpeedButton128 = Dodir::dugme(this, QStringLiteral("SpeedButton128"), QStringLiteral("<"), 56, 48);
    SpeedButton129 = Dodir::dugme(this, QStringLiteral("SpeedButton129"), QStringLiteral(">"), 56, 48);
    SpeedButton130 = Dodir::dugme(this, QStringLiteral("SpeedButton130"), QStringLiteral(">|"), 56, 48);
    OPCIJA110 = Dodir::dugme(this, QStringLiteral("OPCIJA110"), QStringLiteral("Osveži"), 56, 48);
    for (QPushButton* b : {SpeedButton127, SpeedButton128, SpeedButton129, SpeedButton130, OPCIJA110})
        nav->addWidget(b);
    nav->addStretch();
    srednji->addLayout(nav);
    auto* desno = new QVBoxLayout;
    Label199 = natpis(this, "Label199", QStringLiteral("Fakture"));
    StringGrid3 = tabela(this, "StringGrid3", {QStringLiteral("R.Br."), QStringLiteral("Sif. partn."),
                                               QStringLiteral("Naziv partnera"), QStringLiteral("PIB"),
                                               QStringLiteral("Br. dok."), QStringLiteral("Vrednost fakt.")});
    Label200 = natpis(this, "Label200", QStringLiteral("Cekovi"));
    StringGrid4 = tabela(this, "StringGrid4", {QStringLiteral("R.Br."), QStringLiteral("Iznos")});
    desno->addWidget(Label199);
    desno->addWidget(StringGrid3);
    desno->addWidget(Label200);
    desno->addWidget(StringGrid4);
    srednji->addLayout(desno, 2);
    glavni->addLayout(srednji, 1);

    // Totals and the log.
    auto* donji = new QHBoxLayout;
    auto* iznosi = new QGridLayout;
    // The total is read-only and recomputed from cash, card and cheque. Those three are editable.
    // The two per-kind totals are read-only and filled when a kind is loaded.
    FloatSpinEdit1 = broj(this, "FloatSpinEdit1", true);
    FloatSpinEdit2 = broj(this, "FloatSpinEdit2", false);
    FloatSpinEdit3 = broj(this, "FloatSpinEdit3", false);
    FloatSpinEdit4 = broj(this, "FloatSpinEdit4", false);
    uk_artikli = broj(this, "uk_artikli", true);
    uk_proizvodi = broj(this, "uk_proizvodi", true);
    Label2 = natpis(this, "Label2");
    Label3 = natpis(this, "Label3");
    const QList<std::pair<QString, QWidget*>> polja{
        {QStringLiteral("Total :"), FloatSpinEdit1},     {QStringLiteral("Gotovina :"), FloatSpinEdit2},
        {QStringLiteral("Kartica :"), FloatSpinEdit3},   {QStringLiteral("Ček :"), FloatSpinEdit4},
        {QStringLiteral("Restoran :"), uk_artikli},      {QStringLiteral("Maloprodaja :"), uk_proizvodi},
        {QStringLiteral("Artikli :"), Label2},           {QStringLiteral("Proizvodi :"), Label3}};
    // There are eight rows, each with a caption in column 0 and its field in column 1.
    for (int i = 0; i < polja.size(); ++i) {
        iznosi->addWidget(new QLabel(polja.at(i).first, this), i, 0);
        iznosi->addWidget(polja.at(i).second, i, 1);
    }
    donji->addLayout(iznosi);
    auto* log = new QVBoxLayout;
    auto* logVrh = new QHBoxLayout;
    Label202 = natpis(this, "Label202", QStringLiteral("Response"));
    // A double click on "Response" is caught in eventFilter and toggles the request preview. It
    // also caps the log's height.
    Label202->installEventFilter(this);
    Image2 = natpis(this, "Image2", QStringLiteral("{ }"));
    Image2->setCursor(Qt::PointingHandCursor);
    logVrh->addWidget(Label202);
    logVrh->addStretch();
    logVrh->addWidget(Image2);
    log->addLayout(logVrh);
    Memo1 = imenuj(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo2 = imenuj(new QPlainTextEdit(this), "Memo2");
    Memo2->setReadOnly(true);
    // Memo2 holds the preview of the request being sent. It stays hidden until Image2 or
    // "Response" is used.
    Memo2->hide();
    log->addWidget(Memo1);
    log->addWidget(Memo2);
    donji->addLayout(log, 1);
    glavni->addLayout(donji, 1);

    auto* dno = new QHBoxLayout;
    dno->addStretch();
    OPCIJA26 = Dodir::dugme(this, QStringLiteral("OPCIJA26"), QStringLiteral("Nazad"), 140, 50);
    dno->addWidget(OPCIJA26);
    glavni->addLayout(dno);

    Tastatura::registruj(KOD_HOST, Edit10, 0, Tastatura::Klik, false);
    Tastatura::registruj(KOD_EMAIL, Edit9, 0, Tastatura::Klik, false);
    // The cash, card and cheque fields are registered with a chain of codes: cash points at card,
    // card points at cheque, and cheque, host and email carry 0.
    Tastatura::registruj(KOD_GOTOVINA, FloatSpinEdit2, KOD_KARTICA, Tastatura::Klik, false);
    Tastatura::registruj(KOD_KARTICA, FloatSpinEdit3, KOD_CEK, Tastatura::Klik, false);
    Tastatura::registruj(KOD_CEK, FloatSpinEdit4, 0, Tastatura::Klik, false);
    for (QLineEdit* c : {FloatSpinEdit2, FloatSpinEdit3, FloatSpinEdit4})
        Tastatura::ceoTekst(c);

    connect(tast, &QPushButton::clicked, this, [] { TFTastatura::otvori(); });
    // userDateChanged fires only for the user's edits, so a date set from code does not reload the
    // day.
    connect(DateEdit1, &QDateEdit::userDateChanged, this, [this] { OPCIJA29Click(); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_Api::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_Api::SpeedButton3Click);
    // Enter in the host field tries to save it. PROC_IZMENI_INI ignores Enter unless the field is
    // unlocked and the user is an administrator.
    connect(Edit10, &QLineEdit::returnPressed, this, &TF_Api::PROC_IZMENI_INI);
    Dodir::klik(Label20, [this] { Label20Click(); });
    connect(OPCIJA79, &QPushButton::clicked, this, &TF_Api::OPCIJA79Click);
    connect(OPCIJA80, &QPushButton::clicked, this, &TF_Api::OPCIJA80Click);
    Dodir::klik(Image2, [this] { Image2Click(); });
    connect(OPCIJA110, &QPushButton::clicked, this, &TF_Api::OPCIJA110Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &QDialog::accept);
    // An edit to any of the three amounts recomputes the total.
    for (QLineEdit* e : {FloatSpinEdit2, FloatSpinEdit3, FloatSpinEdit4})
        connect(e, &QLineEdit::textChanged, this, &TF_Api::FloatSpinEdit2Change);
    // kuda 0 selects the first row, 1 the previous, 2 the next and any other value the last. An
    // empty grid is left alone. With no current row, currentRow is -1: "previous" gives max(0, -2)
    // = 0 and "next" gives min(n-1, 0) = 0, so both select the first row.
    const auto idi = [this](int kuda) {
        const int n = StringGrid2->rowCount();
        if (n == 0)
            return;
        int r = StringGrid2->currentRow();
        switch (kuda) {
        case 0: r = 0; break;
        case 1: r = std::max(0, r - 1); break;
        case 2: r = std::min(n - 1, r + 1); break;
        default: r = n - 1; break;
        }
        StringGrid2->selectRow(r);
    };
    connect(SpeedButton127, &QPushButton::clicked, this, [idi] { idi(0); });
    connect(SpeedButton128, &QPushButton::clicked, this, [idi] { idi(1); });
    connect(SpeedButton129, &QPushButton::clicked, this, [idi] { idi(2); });
    connect(SpeedButton130, &QPushButton::clicked, this, [idi] { idi(3); });
}

void TF_Api::showEvent(QShowEvent* e)
{
    // FormShow runs on every show, not only the first.
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

bool TF_Api::eventFilter(QObject* o, QEvent* e)
{
    // Only double clicks on the host field and on "Response" are consumed. Everything else goes to
    // the base filter.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Edit10) {
            Edit10DblClick();
            return true;
        }
        if (o == Label202) {
            Label202DblClick();
            return true;
        }
    }
    return ZaobljeniDijalog::eventFilter(o, e);
}

void TF_Api::FormShow()
{
    // The host is reloaded from the settings and locked each time the dialog is shown, so an
    // unsaved edit from an earlier visit is discarded.
    Edit10->setText(PODESAVANJA().IP_API_POM);
    urediHost(false);
}

void TF_Api::urediHost(bool da)
{
    // When locked, the field also loses its frame; when editable, the frame returns.
    Edit10->setReadOnly(!da);
    Edit10->setFrame(da);
}

// ---------------------------------------------------------------------------
// The day.

void TF_Api::OPCIJA29Click()
{
    const QDate dan = DateEdit1->date();
    // promenaDana is optional and is called only when set.
    if (promenaDana)
        promenaDana(dan);
    Label196->setText(QStringLiteral("Odredite sta se razduzuje"));
    // An exclusive group will not let its checked button be unchecked. Exclusivity is switched off
    // to clear both buttons and then restored.
    RadioGroup1->setExclusive(false);
    RadioGroup1_Restoran->setChecked(false);
    RadioGroup1_Maloprodaja->setChecked(false);
    RadioGroup1->setExclusive(true);
    // With no kind chosen, "Osveži" does nothing and "Pošalji" warns until a kind is picked again.
    m_vrsta.reset();
    m_redovi.clear();
    Label5->clear();
    StringGrid2->setRowCount(0);
    StringGrid3->setRowCount(0);
    StringGrid4->setRowCount(0);
    Memo2->hide();
    Memo1->setMinimumHeight(0);
    Memo1->setMaximumHeight(QWIDGETSIZE_MAX);
    Memo1->clear();
    Memo1->setStyleSheet(QString());
    m_dnevnik.ocisti();
    Memo2->clear();
    uk_artikli->setText(dve(0));
    uk_proizvodi->setText(dve(0));
    // Without a data module, the screen stays cleared and nothing is read.
    if (!DM)
        return;
    Ekran::citaj(this, [&] {
        const ApiIzvozPosao::Dan d = ApiIzvozPosao::ucitajDan(DM->veza(), dan, PODESAVANJA().RADNO_VREME);
        StringGrid3->setRowCount(d.fakture.brojRedova());
        // The row number is padded to width 2, so the first row shows " 1" and the tenth "10".
        for (int i = 0; i < d.fakture.brojRedova(); ++i)
            red(StringGrid3, i, {QStringLiteral("%1").arg(i + 1, 2),
                                 d.fakture.vrednost(i, QStringLiteral("SifraKomintenta")).toString(),
                                 d.fakture.vrednost(i, QStringLiteral("ImeKomintenta")).toString(),
                                 d.fakture.vrednost(i, QStringLiteral("PIB")).toString(),
                                 d.fakture.vrednost(i, QStringLiteral("BrVirman")).toString(),
                                 Formati::opsti(d.fakture.vrednost(i, QStringLiteral("Cek")).toDouble())});
        Label199->setText(QStringLiteral("Fakture - Ukupan broj : %1").arg(d.fakture.brojRedova()));
        StringGrid4->setRowCount(d.cekovi.brojRedova());
        for (int i = 0; i < d.cekovi.brojRedova(); ++i)
            red(StringGrid4, i, {QStringLiteral("%1").arg(i + 1, 2),
                                 Formati::opsti(d.cekovi.vrednost(i, QStringLiteral("Cek")).toDouble())});
        Label200->setText(QStringLiteral("Cekovi - Ukupan broj : %1").arg(d.cekovi.brojRedova()));
        // The amounts are written only when the load reports ucitan. Otherwise the four amount
        // fields keep what they showed before, since the reset above does not touch them.
        if (d.ucitan) {
            FloatSpinEdit2->blockSignals(true);
            FloatSpinEdit3->blockSignals(true);
            FloatSpinEdit2->setText(dve(d.gotovina));
            FloatSpinEdit3->setText(dve(d.kartica));
            FloatSpinEdit2->blockSignals(false);
            FloatSpinEdit3->blockSignals(false);
            FloatSpinEdit4->setText(dve(d.cek));
            FloatSpinEdit1->setText(dve(d.total));
            Label2->setText(Formati::opsti(d.artikal));
            Label3->setText(Formati::opsti(d.proizvod));
        }
    });
    DM->osvezi();
}

void TF_Api::FloatSpinEdit2Change()
{
    // Each field is parsed by Formati::broj and summed. For example, 100.00 + 50.50 + 0 shows
    // "150.50".
    double zbir = 0;
    for (QLineEdit* e : {FloatSpinEdit2, FloatSpinEdit3, FloatSpinEdit4})
        zbir += Formati::broj(e->text());
    FloatSpinEdit1->setText(dve(zbir));
}

void TF_Api::RadioGroup1Click()
{
    const int id = RadioGroup1->checkedId();
    // checkedId is -1 when no button is checked, and then nothing loads.
    if (id < 0)
        return;
    m_vrsta = id == 0 ? ApiIzvozPosao::Vrsta::Restoran : ApiIzvozPosao::Vrsta::Maloprodaja;
    PROC_UPUNI_STRINGGRID_2();
}

void TF_Api::OPCIJA110Click()
{
    if (m_vrsta)
        PROC_UPUNI_STRINGGRID_2();
}

void TF_Api::PROC_UPUNI_STRINGGRID_2()
{
    // Loading needs both a chosen kind and a data module. Without either, the grid keeps its rows.
    if (!m_vrsta || !DM)
        return;
    const ApiIzvozPosao::Vrsta v = *m_vrsta;
    const auto r = Ekran::procitaj(this, [&] {
        return ApiIzvozPosao::prodato(DM->veza(), DateEdit1->date(), PODESAVANJA().RADNO_VREME, v);
    });
    // If either level of the result is empty, the grid and m_redovi are left as they were.
    if (!r || !*r)
        return;
    // m_redovi is what a send posts, so the grid and the send always come from the same load.
    m_redovi = **r;
    StringGrid2->setRowCount(int(m_redovi.size()));
    for (int i = 0; i < m_redovi.size(); ++i) {
        const ApiIzvozPosao::Red& x = m_redovi.at(i);
        red(StringGrid2, i, {QStringLiteral("%1").arg(i + 1, 2), x.barkod, x.naziv, x.prodato, x.cena, x.vrednost, x.grupa});
    }
    // The total goes to the field for the loaded kind, and the other kind's total keeps its value.
    // Label5 receives the kind's object code, which PROC_API_ARTIKLI sends as objekat.
    const bool restoran = v == ApiIzvozPosao::Vrsta::Restoran;
    Label196->setText((restoran ? QStringLiteral("Artikli - Ukupan broj : ") : QStringLiteral("Proizvodi - Ukupan broj : "))
                      + QString::number(m_redovi.size()));
    (restoran ? uk_artikli : uk_proizvodi)->setText(ApiIzvozPosao::ukupno(m_redovi));
    Label5->setText(ApiIzvozPosao::cifraObjekta(v));
}

// ---------------------------------------------------------------------------
// The send.

void TF_Api::SpeedButton2Click()
{
    // The checks run in order: first a kind must be chosen, then it must have loaded rows.
    if (!m_vrsta) {
        Poruke::upozori(ApiIzvozPosao::PORUKA_NIJE_IZABRANO, this);
        return;
    }
    if (m_redovi.isEmpty()) {
        Poruke::upozori(ApiIzvozPosao::PORUKA_NEMA_PODATAKA, this);
        return;
    }
    PROC_API_ARTIKLI();
}

void TF_Api::PROC_API_ARTIKLI()
{
    // The dereference relies on SpeedButton2Click, the only shown caller, having checked that a
    // kind is set.
    const ApiIzvozPosao::Vrsta v = *m_vrsta;
    ApiIzvozPosao::Ulaz u;
    u.dan = DateEdit1->date();
    u.sediste = Label1->text();
    u.objekat = Label5->text();
    u.jedinica = Label4->text();
    u.vrstaProm = ApiIzvozPosao::vrstaPrometa(v);
    u.redovi = m_redovi;
    // The total is read from the same per-kind field that PROC_UPUNI_STRINGGRID_2 filled.
    u.ukupno = (v == ApiIzvozPosao::Vrsta::Restoran ? uk_artikli : uk_proizvodi)->text();
    u.sada = Sat::sada();
    // Settings are read from the ini file again for every send.
    u.postavke = ApiIzvozPosao::procitajPostavke(Putanje::iniFajl());
    const ApiIzvozPosao::Zahtev z = ApiIzvozPosao::napravi(u);
    // The preview is written before the post, so it shows what was attempted even if the send
    // fails.
    Memo2->setPlainText(z.prikaz);

    // The post waits for its answer with the screen alive: no second send
    // meanwhile.
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    // The post blocks until its answer arrives. m_dnevnik collects its log, which is then copied
    // into Memo1.
    const ApiIzvozPosao::Ishod i = ApiIzvozPosao::posalji(ApiIzvozPosao::adresa(Edit10->text()),
                                                          ApiIzvozPosao::teloForme(z.dokument), v, m_dnevnik);
    SpeedButton2->setEnabled(true);
    SpeedButton3->setEnabled(true);
    Memo1->setPlainText(m_dnevnik.tekst());
    // On success, the log turns green and the cut is mailed. On failure it turns red, and the
    // error mail goes out only when the send was refused.
    if (i.poslato) {
        prikaziDnevnik(true);
        PROC_SALJI_EMAIL_PRESEK();
    } else {
        prikaziDnevnik(false);
        if (i.odbijeno)
            PROC_SALJI_EMAIL_GRESKA_API();
    }
}

void TF_Api::prikaziDnevnik(bool uspeh)
{
    Memo1->setStyleSheet(uspeh ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

void TF_Api::SpeedButton3Click()
{
    PROC_SALJI_EMAIL_PRESEK();
}

void TF_Api::posaljiPismo(const ApiIzvozPosao::Pismo& p)
{
    // When slanjePisma is set, it takes the letter and the mail script is not used.
    if (slanjePisma) {
        slanjePisma(p);
        return;
    }
    MailSkripta::Pismo pismo;
    pismo.ime = p.ime;
    pismo.primalac = p.primalac;
    pismo.naslov = p.naslov;
    // The body becomes one list entry per line.
    pismo.telo = p.telo.split(u'\n');
    const MailSkripta::Rezultat r = MailSkripta::posalji(pismo);
    // Only a failure to start the script is reported. What happens to the mail afterwards is not
    // followed here.
    if (!r.pokrenut) {
        qCWarning(lcApiEkran) << "mail not started:" << r.greska;
        Poruke::greska(r.greska, this);
    }
}

void TF_Api::PROC_SALJI_EMAIL_PRESEK()
{
    // The cut's amounts are taken as the fields' text, including any hand edits made after the
    // load.
    if (!DM)
        return;
    ApiIzvozPosao::Presek p;
    p.dan = DateEdit1->date();
    p.firma = PODESAVANJA().FIRMA_NAZIV_POM;
    p.jedinica = Label4->text();
    p.primalac = Label20->text();
    p.total = FloatSpinEdit1->text();
    p.gotovina = FloatSpinEdit2->text();
    p.kartica = FloatSpinEdit3->text();
    p.cek = FloatSpinEdit4->text();
    Ekran::citaj(this, [&] { posaljiPismo(ApiIzvozPosao::pismoPreseka(DM->veza(), p)); });
}

void TF_Api::PROC_SALJI_EMAIL_GRESKA_API()
{
    ApiIzvozPosao::Greska g;
    g.dan = DateEdit1->date();
    g.firma = PODESAVANJA().FIRMA_NAZIV_POM;
    g.sediste = Label1->text();
    g.objekat = Label5->text();
    g.jedinica = Label4->text();
    // The error mail carries Memo1's log of the failed send. The support address is read from the
    // ini file.
    g.dnevnik = Memo1->toPlainText();
    g.podrska = ApiIzvozPosao::procitajPostavke(Putanje::iniFajl()).podrska;
    posaljiPismo(ApiIzvozPosao::pismoGreske(g));
}

// ---------------------------------------------------------------------------
// The service host and the agency's address.

void TF_Api::Edit10DblClick()
{
    // When locked, only an administrator can unlock the field, and its text is then selected for
    // retyping. A second double click locks it again without saving.
    if (Edit10->isReadOnly()) {
        if (!sesija.administrator())
            return;
        urediHost(true);
        Edit10->setFocus();
        Edit10->selectAll();
    } else {
        urediHost(false);
    }
}

void TF_Api::PROC_IZMENI_INI()
{
    // A save needs the field unlocked and an administrator session.
    if (Edit10->isReadOnly() || !sesija.administrator())
        return;
    const QString host = Edit10->text().trimmed();
    // An empty host is allowed and stored. A non-empty one must turn into a valid address, or
    // nothing is written.
    if (!host.isEmpty() && !ApiIzvozPosao::adresa(host).isValid()) {
        Poruke::upozori(ApiIzvozPosao::PORUKA_ADRESA, this);
        return;
    }
    QString greska;
    // The ini file is written first. The in-memory setting changes only after that succeeds, so a
    // failed write leaves both as they were.
    if (!upisiIpApi(Putanje::iniFajl(), host, &greska)) {
        Poruke::greska(greska, this);
        return;
    }
    PODESAVANJA().IP_API_POM = host;
    Edit10->setText(host);
    urediHost(false);
    StringGrid2->setFocus();
}

void TF_Api::Label20Click()
{
    Panel42->show();
    // The panel opens with the current address, selected for overwriting.
    Edit9->setText(Label20->text());
    Edit9->setFocus();
    Edit9->selectAll();
}

void TF_Api::OPCIJA80Click()
{
    Panel42->hide();
}

void TF_Api::OPCIJA79Click()
{
    if (!DM)
        return;
    // If the store fails, the panel stays open with the typed text.
    if (!ApiIzvozPosao::promeniEmailAgencije(DM->veza(), Edit9->text())) {
        Poruke::greska(ApiIzvozPosao::PORUKA_IZMENA, this);
        return;
    }
    // After a successful store, the address is read back from the database, so the label shows
    // what was stored rather than what was typed.
    Ekran::citaj(this, [&] { Label20->setText(ApiIzvozPosao::emailAgencije(DM->veza())); });
    Panel42->hide();
}

void TF_Api::Image2Click()
{
    // Toggles the preview without resizing the log.
    Memo2->setVisible(Memo2->isHidden());
}

void TF_Api::Label202DblClick()
{
    const bool pokazi = Memo2->isHidden();
    Memo2->setVisible(pokazi);
    Memo1->setMinimumHeight(0);
    // While the preview is visible, the log is capped at 220 pixels. Hiding the preview lifts the
    // cap.
    Memo1->setMaximumHeight(pokazi ? 220 : QWIDGETSIZE_MAX);
}
