/*
 * Builds and runs the payment dialog for a bill: total, cash, cheque and card amounts, an optional
 * change calculator, a digit keypad, payment and action buttons, and two full-screen overlays, one
 * for a VIP card and one for a delivery with its customer and driver. pripremi must be called
 * before the dialog is shown, to set the database, bill, scope, round and items; showEvent then
 * resets what is visible from the settings and the sale state. Settlement, hold booking, the price
 * changes of VIP and web orders, and the delivery records are handed to NaplataPosao,
 * CekanjePosao, VipPosao and DostavaPosao. m_izmene tracks which price changes are on the current
 * bill, and a settled bill disables the payment buttons until "Završi račun" closes the dialog.
 */
#include "kod/kod_fnaplata.h"

#include "kod/baza.h"
#include "kod/cekanje_posao.h"
#include "kod/dostava_posao.h"
#include "kod/hcp.h"
#include "kod/kod_ftastatura.h"
#include "kod/podesavanja.h"
#include "kod/sank.h"
#include "kod/skup_model.h"
#include "kod/uredjaj_fajl.h"
#include "platforma/formati.h"
#include "platforma/poruke.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// The single dialog, created on the first call to instanca and reused afterwards.
TFNaplata* FNaplata = nullptr;

namespace {

// Shown by the buttons whose feature is offered but not built.
const QString PORUKA_NEDOSTUPNO = QStringLiteral("Ova opcija još nije dostupna.");

// A label that carries an object name; its text is empty unless given.
QLabel* natpis(QWidget* roditelj, const QString& ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(ime);
    return l;
}

QFrame* panel(QWidget* roditelj, const QString& ime)
{
    auto* f = new QFrame(roditelj);
    f->setObjectName(ime);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// A two-decimal amount field from od up to 10,000,000, without arrow buttons and read-only unless
// samoCitanje is false. A negative od lets a field show a shortfall.
QDoubleSpinBox* iznos(QWidget* roditelj, const QString& ime, double od, bool samoCitanje = true)
{
    auto* e = new QDoubleSpinBox(roditelj);
    e->setObjectName(ime);
    e->setDecimals(2);
    e->setRange(od, 10000000);
    e->setReadOnly(samoCitanje);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumHeight(44);
    e->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana';"));
    return e;
}

// A panel laid over the whole screen while it is open.
QFrame* prekrivac(QWidget* roditelj, const QString& ime)
{
    QFrame* f = panel(roditelj, ime);
    // Sized from the parent's rect once, when made; this covers the whole dialog only because the
    // constructor fixes the dialog's size before it builds the overlays.
    f->setGeometry(roditelj->rect());
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

QLineEdit* polje(QWidget* roditelj, const QString& ime)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setMinimumHeight(36);
    return e;
}

// The items' lines: name, quantity, price, amount.
void popuni(QTableWidget* t, const NaplataPosao::Stavke& stavke)
{
    // The row count is set first and every row is then filled again, so earlier lines never
    // remain.
    t->setRowCount(int(stavke.redovi.size()));
    for (int i = 0; i < stavke.redovi.size(); ++i) {
        const HcpStavka& s = stavke.redovi.at(i);
        // The line amount is price times quantity, passed through Formati::uPare and back through
        // izPara, the same conversion the payment totals use.
        const QStringList kolone{s.naziv, Formati::opsti(s.kolicina), Formati::dveDecimale(s.cena),
                                 Formati::dveDecimale(Formati::izPara(Formati::uPare(s.cena * s.kolicina)))};
        for (int k = 0; k < kolone.size(); ++k)
            t->setItem(i, k, new QTableWidgetItem(kolone.at(k)));
    }
}

QTableWidget* tabelaStavki(QWidget* roditelj, const QString& ime)
{
    // Four columns in the order popuni fills them; the name column takes the spare width.
    auto* t = new QTableWidget(0, 4, roditelj);
    t->setObjectName(ime);
    t->setHorizontalHeaderLabels({QStringLiteral("Naziv"), QStringLiteral("Kolicina"), QStringLiteral("Cena"),
                                  QStringLiteral("Ukupno")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->verticalHeader()->hide();
    return t;
}

// First character of a setting ('\0' for an empty one).
QChar prvi(const QString& vrednost)
{
    // Settings are compared by their first character. An empty setting gives a null QChar that
    // matches none of the '0', '1' or '2' tests below, so the widget keeps the state it had.
    return vrednost.isEmpty() ? QChar() : vrednost.at(0);
}

} // namespace

TFNaplata::TFNaplata(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FNaplata"));
    // The size must be fixed before this point, because the background, the picture and the
    // overlays all take their geometry from width() and height().
    setFixedSize(816, 598);

    // The background panel and its picture fill the screen; the picture is
    // the drag handle, and a double click on either switches the hold keypad.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, width(), height());
    Image17 = natpis(Panel1, QStringLiteral("Image17"));
    Image17->setGeometry(0, 0, width(), height());
    Image17->setStyleSheet(QStringLiteral("background-color: #eef2f7;"));
    // Lowered so the laid-out controls, created after it, stay on top of the background.
    Panel1->lower();
    Dodir::prevlacenje(Image17, this);
    // Both objects are filtered so that a double click on either reaches eventFilter.
    Panel1->installEventFilter(this);
    Image17->installEventFilter(this);

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(16, 12, 16, 12);

    // Heading: table, waiter, device.
    auto* vrh = new QHBoxLayout;
    BROJSTOLA = natpis(this, QStringLiteral("BROJSTOLA"));
    KONOBARIME = natpis(this, QStringLiteral("KONOBARIME"));
    Label2 = natpis(this, QStringLiteral("Label2"), QStringLiteral("HCP"));
    Label30 = natpis(this, QStringLiteral("Label30"));
    for (QLabel* l : {BROJSTOLA, KONOBARIME, Label2, Label30}) {
        l->setStyleSheet(QStringLiteral("font: bold 12pt 'Verdana';"));
        vrh->addWidget(l);
    }
    glavni->addLayout(vrh);

    auto* sredina = new QHBoxLayout;
    glavni->addLayout(sredina, 1);

    // Amounts.
    auto* levo = new QVBoxLayout;
    auto* polja = new QGridLayout;
    Edit1 = iznos(this, QStringLiteral("Edit1"), 0);
    // The only amount field with a negative lower bound: Edit3Change can set it below zero when
    // cheque and card exceed the total.
    Edit2 = iznos(this, QStringLiteral("Edit2"), -10000000);
    Edit3 = iznos(this, QStringLiteral("Edit3"), 0);
    Edit4 = iznos(this, QStringLiteral("Edit4"), 0);
    const QList<std::pair<QString, QDoubleSpinBox*>> redovi{
        {QStringLiteral("Ukupno :"), Edit1}, {QStringLiteral("Gotovina :"), Edit2},
        {QStringLiteral("Ček :"), Edit3}, {QStringLiteral("Kartica :"), Edit4}};
    for (int i = 0; i < redovi.size(); ++i) {
        polja->addWidget(new QLabel(redovi.at(i).first, this), i, 0);
        polja->addWidget(redovi.at(i).second, i, 1);
    }
    levo->addLayout(polja);
    // Hidden buffer of the digits keyed on the keypad; btn1Click parses it into the chosen payment
    // field.
    Edit14 = new QLineEdit(this);
    Edit14->setObjectName(QStringLiteral("Edit14"));
    Edit14->hide();
    // Stays hidden until GradBtn9Click finds the payment short; Timer1 hides it again.
    Label8 = natpis(this, QStringLiteral("Label8"), NaplataPosao::PORUKA_NEDOVOLJNO);
    Label8->setStyleSheet(QStringLiteral("color: #c00000; font: bold 14pt 'Verdana';"));
    Label8->hide();
    levo->addWidget(Label8);

    Panel8 = panel(this, QStringLiteral("Panel8"));
    auto* kalk = new QGridLayout(Panel8);
    // Editable money-given field; Edit9, read-only, shows the change computed from it.
    Edit8 = iznos(Panel8, QStringLiteral("Edit8"), 0, false);
    Edit9 = iznos(Panel8, QStringLiteral("Edit9"), 0);
    kalk->addWidget(new QLabel(QStringLiteral("Novac :"), Panel8), 0, 0);
    kalk->addWidget(Edit8, 0, 1);
    kalk->addWidget(new QLabel(QStringLiteral("Kusur :"), Panel8), 1, 0);
    kalk->addWidget(Edit9, 1, 1);
    levo->addWidget(Panel8);

    DBGrid1 = tabelaStavki(this, QStringLiteral("DBGrid1"));
    levo->addWidget(DBGrid1, 1);
    levo->addStretch();
    sredina->addLayout(levo, 3);

    // Keypad: the digits, then "." which does nothing.
    auto* tastatura = new QGridLayout;
    const QStringList natpisi{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                              QStringLiteral("9"), QStringLiteral("0")};
    QStringList imena;
    for (int i = 1; i <= 10; ++i)
        imena << QStringLiteral("btn%1").arg(i);
    // Each key passes its own text to btn1Click.
    cifre = Dodir::tasteri(this, natpisi, imena, [this](const QString& c) { btn1Click(c); }, 72, 72);
    // Index i goes to row i/3 and column i%3, so "5" at index 4 sits at row 1, column 1, and "0"
    // is placed alone under the middle column.
    for (int i = 0; i < 9; ++i)
        tastatura->addWidget(cifre.at(i), i / 3, i % 3);
    tastatura->addWidget(cifre.at(9), 3, 1);
    btnDecimal = Dodir::dugme(this, QStringLiteral("btnDecimal"), QStringLiteral("."), 72, 72);
    tastatura->addWidget(btnDecimal, 3, 2);
    auto* srednjiStub = new QVBoxLayout;
    srednjiStub->addLayout(tastatura);
    srednjiStub->addStretch();
    sredina->addLayout(srednjiStub, 2);

    // Payment methods and actions.
    auto* desno = new QGridLayout;
    const auto dugme = [this](const char* ime, const QString& tekst) {
        return Dodir::dugme(this, QString::fromLatin1(ime), tekst, 150, 46);
    };
    GradBtn16 = dugme("GradBtn16", QStringLiteral("Gotovina"));
    GradBtn15 = dugme("GradBtn15", QStringLiteral("Ček"));
    GradBtn14 = dugme("GradBtn14", QStringLiteral("Kartica"));
    GradBtn10 = dugme("GradBtn10", QStringLiteral("Poništi"));
    GradBtn9 = dugme("GradBtn9", QStringLiteral("Račun"));
    GradBtn13 = dugme("GradBtn13", QStringLiteral("Završi račun"));
    GradBtn12 = dugme("GradBtn12", QStringLiteral("Odustani"));
    GradBtn23 = dugme("GradBtn23", QStringLiteral("Stavi na čekanje"));
    GradBtn11 = dugme("GradBtn11", QStringLiteral("Usluga seoskog dom."));
    GradBtn17 = dugme("GradBtn17", QStringLiteral("Dostava"));
    GradBtn20 = dugme("GradBtn20", QStringLiteral("VIP"));
    SpeedButton2 = dugme("SpeedButton2", QStringLiteral("HCP"));
    CheckBox1 = new QCheckBox(QStringLiteral("Dostava WWW"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    const QList<QWidget*> desni{GradBtn16, GradBtn15, GradBtn14, GradBtn10, GradBtn9, GradBtn13, GradBtn12,
                                GradBtn23, GradBtn11, GradBtn17, GradBtn20, SpeedButton2, CheckBox1};
    // Row i%7 and column i/7 put the first seven controls in column 0 and the other six in column
    // 1; for example GradBtn23, at index 7, goes to row 0, column 1.
    for (int i = 0; i < desni.size(); ++i)
        desno->addWidget(desni.at(i), i % 7, i / 7);
    sredina->addLayout(desno, 3);

    // Account codes, the delivery and VIP labels, repeat and answers.
    auto* dno = new QHBoxLayout;
    glavni->addLayout(dno);
    Panel10 = panel(this, QStringLiteral("Panel10"));
    auto* kodovi = new QHBoxLayout(Panel10);
    const auto kodDugme = [this](const char* ime, const QString& tekst) {
        QPushButton* b = Dodir::dugme(Panel10, QString::fromLatin1(ime), tekst, 64, 46);
        // A code button writes its label into the hidden Edit5, whose textChanged signal runs
        // Edit5Change, so a single tap books the hold under that code.
        connect(b, &QPushButton::clicked, this, [this, tekst] { Edit5->setText(tekst); });
        return b;
    };
    btn15 = kodDugme("btn15", QStringLiteral("3"));
    btn11 = kodDugme("btn11", QStringLiteral("100"));
    btn14 = kodDugme("btn14", QStringLiteral("101"));
    btn13 = kodDugme("btn13", QStringLiteral("102"));
    btn12 = kodDugme("btn12", QStringLiteral("105"));
    Edit5 = new QLineEdit(Panel10);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->hide();
    for (QPushButton* b : {btn15, btn11, btn14, btn13, btn12})
        kodovi->addWidget(b);

    auto* oznake = new QVBoxLayout;
    Label9 = natpis(this, QStringLiteral("Label9"));
    Label27 = natpis(this, QStringLiteral("Label27"));
    Label31 = natpis(this, QStringLiteral("Label31"));
    Label15 = natpis(this, QStringLiteral("Label15"));
    VIP_IME = natpis(this, QStringLiteral("VIP_IME"));
    VIP_ID = natpis(this, QStringLiteral("VIP_ID"));
    // Holds the card's id as text for GradBtn9Click; it is never shown.
    VIP_ID->hide();
    for (QLabel* l : {Label9, Label27, Label31, Label15, VIP_IME, VIP_ID})
        oznake->addWidget(l);
    Panel4 = panel(this, QStringLiteral("Panel4"));
    auto* ponovi = new QHBoxLayout(Panel4);
    GradBtn18 = Dodir::dugme(Panel4, QStringLiteral("GradBtn18"), QStringLiteral("Ponovi račun"), 130, 46);
    OPCIJA53 = Dodir::dugme(Panel4, QStringLiteral("OPCIJA53"), QStringLiteral("Izdati računi"), 130, 46);
    Edit67 = new QLineEdit(Panel4);
    Edit67->setObjectName(QStringLiteral("Edit67"));
    Edit67->setEchoMode(QLineEdit::Password);
    OPCIJA33 = Dodir::dugme(Panel4, QStringLiteral("OPCIJA33"), QStringLiteral("T"), 46, 46);
    ponovi->addWidget(GradBtn18);
    ponovi->addWidget(OPCIJA53);
    ponovi->addWidget(Edit67);
    ponovi->addWidget(OPCIJA33);

    Panel15 = panel(this, QStringLiteral("Panel15"));
    GradBtn27 = Dodir::dugme(Panel15, QStringLiteral("GradBtn27"), QStringLiteral("X"), 46, 46);
    (new QHBoxLayout(Panel15))->addWidget(GradBtn27);

    dno->addWidget(Panel10);
    dno->addLayout(oznake);
    dno->addWidget(Panel4);
    dno->addWidget(Panel15);

    // The overlays must exist before the connections below, because many of them use widgets the
    // overlays create, such as Edit6, GradBtn21 and Edit10.
    napraviVip();
    napraviDostavu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The first tick after a message is shown hides it; see Timer1Timer.
    Timer1->setInterval(7000);

    connect(GradBtn16, &QPushButton::clicked, this, &TFNaplata::GradBtn16Click);
    connect(GradBtn15, &QPushButton::clicked, this, &TFNaplata::GradBtn15Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFNaplata::GradBtn14Click);
    // A change of either cheque or card recomputes the cash as what remains of the total.
    connect(Edit3, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit4, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit2, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit2Change);
    connect(GradBtn10, &QPushButton::clicked, this, &TFNaplata::GradBtn10Click);
    connect(Edit8, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit8Change);
    // The tap handler goes on the spin box's inner line edit; if there is none, a tap does nothing
    // special.
    if (auto* unos = Edit8->findChild<QLineEdit*>())
        Dodir::klik(unos, [this] { Edit8Click(); });
    connect(Timer1, &QTimer::timeout, this, &TFNaplata::Timer1Timer);
    connect(OPCIJA53, &QPushButton::clicked, this, &TFNaplata::OPCIJA53Click);
    connect(OPCIJA33, &QPushButton::clicked, this, &TFNaplata::OPCIJA33Click);
    connect(GradBtn27, &QPushButton::clicked, this, &TFNaplata::GradBtn27Click);
    connect(GradBtn9, &QPushButton::clicked, this, &TFNaplata::GradBtn9Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFNaplata::GradBtn13Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFNaplata::GradBtn12Click);
    connect(GradBtn23, &QPushButton::clicked, this, &TFNaplata::GradBtn23Click);
    connect(Edit5, &QLineEdit::textChanged, this, &TFNaplata::Edit5Change);
    connect(GradBtn20, &QPushButton::clicked, this, &TFNaplata::GradBtn20Click);
    connect(Edit6, &QLineEdit::returnPressed, this, &TFNaplata::Edit6KeyDown);
    connect(GradBtn21, &QPushButton::clicked, this, &TFNaplata::GradBtn21Click);
    connect(GradBtn22, &QPushButton::clicked, this, &TFNaplata::GradBtn22Click);
    connect(OPCIJA13, &QPushButton::clicked, this, &TFNaplata::OPCIJA13Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFNaplata::CheckBox1Click);
    connect(GradBtn17, &QPushButton::clicked, this, &TFNaplata::GradBtn17Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFNaplata::OPCIJA26Click);
    connect(OPCIJA27, &QPushButton::clicked, this, &TFNaplata::OPCIJA27Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFNaplata::SpeedButton1Click);
    connect(GradBtn26, &QPushButton::clicked, this, &TFNaplata::GradBtn26Click);
    connect(Edit13, &QLineEdit::returnPressed, this, &TFNaplata::Edit13KeyPress);
    connect(GradBtn24, &QPushButton::clicked, this, &TFNaplata::GradBtn24Click);
    connect(GradBtn25, &QPushButton::clicked, this, &TFNaplata::GradBtn25Click);
    // Typing filters the customer grid by phone and restores the caption that OPCIJA26Click may
    // have replaced with a prompt.
    connect(Edit10, &QLineEdit::textChanged, this, [this] {
        Label24->setText(QStringLiteral("Telefon"));
        m_filter->postaviFilter(QStringLiteral("telefon"), Edit10->text().trimmed());
    });
    connect(Edit12, &QLineEdit::textChanged, this, [this] {
        Label26->setText(QStringLiteral("Adresa"));
        m_filter->postaviFilter(QStringLiteral("adresa"), Edit12->text().trimmed());
    });
    // The rural service, repeat and the device's answers are offered where
    // the settings say so, but not yet built.
    for (QPushButton* b : {GradBtn11, GradBtn18, SpeedButton2})
        connect(b, &QPushButton::clicked, this, [this] { Poruke::obavesti(PORUKA_NEDOSTUPNO, this); });

    Tastatura::prijaviEkran(this);
    // Applies the cash field's coloured style once, before any value change has fired.
    Edit2Change();
}

TFNaplata* TFNaplata::instanca()
{
    // Lazily created, with no parent.
    if (!FNaplata)
        FNaplata = new TFNaplata;
    return FNaplata;
}

void TFNaplata::pripremi(const QSqlDatabase& db, int racun, Opseg opseg, int tura,
                         const NaplataPosao::Stavke& stavke)
{
    m_db = db;
    m_racun = racun;
    m_opseg = opseg;
    m_tura = tura;
    // A new bill starts unsettled.
    m_naplaceno = false;

    // No price changes are recorded yet for this bill number.
    m_izmene.zaboravi(racun);
    prikaziStavke(stavke);
    // Digits keyed for the previous bill do not carry over into this one.
    Edit14->clear();

    // "1" shows the change calculator and zeroes it, "0" hides it, and any other value leaves it
    // as it was.
    const QString kalkulator = PODESAVANJA().KALKULATOR_NAPLATA_POM;
    if (kalkulator == QStringLiteral("1")) {
        Panel8->show();
        Edit8->setValue(0);
        Edit9->setValue(0);
    } else if (kalkulator == QStringLiteral("0")) {
        Panel8->hide();
    }
}

void TFNaplata::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    // FormShow runs after the base handler, on every show, and resets the screen from the settings
    // and the sale state.
    FormShow();
}

void TFNaplata::keyPressEvent(QKeyEvent* e)
{
    // Only the screen's buttons close it: a settled bill leaves through "Završi račun".
    switch (e->key()) {
    // Swallowed so that Escape does not reject the dialog and Enter does not press a default
    // button.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        ZaobljeniDijalog::keyPressEvent(e);
    }
}

void TFNaplata::FormShow()
{
    const Podesavanja& p = PODESAVANJA();
    // Several options are offered only when the whole bill is being paid.
    const bool ceo = m_opseg == Opseg::CeoRacun;
    WWW_POM = 0;

    const QChar www = prvi(p.DOSTAVA_WWW_POM);
    // '0' hides the web-order box; '1' or '2' shows it for a whole bill only; any other value
    // leaves it as it was.
    if (www == u'0')
        CheckBox1->hide();
    else if (www == u'1' || www == u'2')
        CheckBox1->setVisible(ceo);

    const QChar debug = prvi(p.DEBUG_HCP_FP_POM);
    // Shown only for '1'; other values keep the button's state.
    if (debug == u'0' || debug == u'1')
        SpeedButton2->setVisible(debug == u'1');
    Panel15->hide();

    const QChar bezgotovinski = prvi(p.BEZGOTOVIN_RAC_POM);
    if (bezgotovinski == u'0')
        Label30->clear();
    else if (bezgotovinski == u'1')
        Label30->setText(QStringLiteral("Bezgotovinski"));
    Label27->clear();
    Label31->clear();

    // For a partial bill the VIP button is hidden whatever the setting says.
    if (!ceo)
        GradBtn20->hide();
    else if (p.VIP_KARTICA_POM == QStringLiteral("1") || p.VIP_KARTICA_POM == QStringLiteral("0"))
        GradBtn20->setVisible(p.VIP_KARTICA_POM == QStringLiteral("1"));

    Panel11->hide();
    Panel6->hide();
    Label15->clear();
    // The recorded changes and the card display are cleared again on every show.
    m_izmene.zaboravi(m_racun);
    resetujVip();
    Edit5->clear();
    // Back to the normal keypad look, with MAPLATI_POM at 0.
    izgledTastature(false);

    // Every payment button is enabled and finishing is disabled until zakljucaj enables it.
    for (QPushButton* b : {GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14, GradBtn15, GradBtn16, GradBtn9})
        b->setEnabled(true);
    GradBtn13->setEnabled(false);
    Panel4->hide();
    Label8->hide();

    // Cash is the field the keypad writes to until another method is chosen.
    NACIN_PLACANJA = 1;

    const StanjeProdaje& s = STANJE();
    BROJSTOLA->setText(QStringLiteral("Broj stola ") + QString::number(s.BROJSTOLA));
    KONOBARIME->setText(s.KONOBAR);

    const QString uredjaj = nazivUredjaja(p.TIPKASA, true);
    // An empty device name leaves the caption as it was.
    if (!uredjaj.isEmpty())
        Label2->setText(uredjaj);

    // The hold codes stay hidden until Panel1DblClick or GradBtn23Click toggles them.
    Panel10->hide();
    const QChar cekanje = prvi(p.NA_CEKANJU_POM);
    if (cekanje == u'1' || cekanje == u'0' || cekanje == u'2')
        GradBtn23->setVisible(cekanje == u'1');

    const QChar selo = prvi(p.SEOSKO_DOM_POM);
    if (selo == u'1' || selo == u'0')
        GradBtn11->setVisible(selo == u'1');
    if (p.DOSTAVA_POM == QStringLiteral("1") || p.DOSTAVA_POM == QStringLiteral("0"))
        GradBtn17->setVisible(p.DOSTAVA_POM == QStringLiteral("1"));

    // No delivery is handed over from the sales screen.
    for (QLabel* l : {Label9, Label27, Label29, Label31})
        l->clear();
    // No driver is chosen for this show.
    DOS_VOZAC_RBR = 0;

    Edit1->setFocus();
    Edit1->selectAll();
}

void TFNaplata::btn1Click(const QString& cifra)
{
    // Digits accumulate as text: pressing 1, 2 and 0 gives "120", parsed by Formati::broj and
    // written to the field chosen by NACIN_PLACANJA (1 cash, 2 cheque, 3 card).
    Edit14->setText(Edit14->text() + cifra);
    const double v = Formati::broj(Edit14->text());
    switch (NACIN_PLACANJA) {
    // Writing cash changes no other field; writing cheque or card fires Edit3Change, which
    // recomputes the cash.
    case 1: Edit2->setValue(v); break;
    case 2: Edit3->setValue(v); break;
    case 3: Edit4->setValue(v); break;
    default: break;
    }
}

void TFNaplata::izaberi(int nacin, QDoubleSpinBox* polje)
{
    Label8->hide();
    NACIN_PLACANJA = nacin;
    polje->setFocus();
    polje->selectAll();
    // The buffer is cleared so the next digits start a new amount in the chosen field.
    Edit14->clear();
}

void TFNaplata::GradBtn16Click() { izaberi(1, Edit2); }
void TFNaplata::GradBtn15Click() { izaberi(2, Edit3); }
void TFNaplata::GradBtn14Click() { izaberi(3, Edit4); }

void TFNaplata::Edit3Change()
{
    // The sums are subtracted as qint64 units from Formati::uPare. For example, a total of 1000.00
    // with 300.00 by cheque and 250.00 by card leaves 450.00 in cash, and it goes negative when
    // cheque and card exceed the total.
    const qint64 ostatak = Formati::uPare(Edit1->value()) - Formati::uPare(Edit3->value())
                           - Formati::uPare(Edit4->value());
    Edit2->setValue(Formati::izPara(ostatak));
}

void TFNaplata::Edit2Change()
{
    // A negative cash remainder is shown in pink on the blue field.
    const bool minus = Edit2->value() < 0;
    Edit2->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana'; background-color: #1b4f8a; color: %1;")
                             .arg(minus ? QStringLiteral("#ff9b9b") : QStringLiteral("white")));
}

void TFNaplata::GradBtn10Click()
{
    Label8->hide();
    // Resets to the whole total in cash. Zeroing cheque and card fires Edit3Change, which gives
    // the same result.
    Edit2->setValue(Edit1->value());
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit14->clear();
}

void TFNaplata::Edit8Change()
{
    // Change is money given minus cash: 2000.00 given against 1450.00 cash gives 550.00.
    Edit9->setValue(Formati::izPara(Formati::uPare(Edit8->value()) - Formati::uPare(Edit2->value())));
}

void TFNaplata::Edit8Click()
{
    MAPLATI_POM = 10;
    // Cleared on the tap so a new amount can be typed from scratch.
    Edit8->clear();
    Edit9->setValue(0);
}

void TFNaplata::Timer1Timer()
{
    // A tick hides the shortfall label and clears the VIP message.
    Label8->hide();
    Label14->clear();
}

void TFNaplata::OPCIJA53Click()
{
    Poruke::obavesti(QStringLiteral("Pregled izdatih računa još nije dostupan."), this);
}

void TFNaplata::OPCIJA33Click()
{
    TASTATURA = 21;
    TFTastatura::otvori();
}

void TFNaplata::GradBtn27Click()
{
    Panel15->hide();
}

NaplataPosao::Iznosi TFNaplata::iznosi() const
{
    // Each amount in the integer units of Formati::uPare, as NaplataPosao expects.
    NaplataPosao::Iznosi i;
    i.ukupno = Formati::uPare(Edit1->value());
    i.gotovina = Formati::uPare(Edit2->value());
    i.cek = Formati::uPare(Edit3->value());
    i.kartica = Formati::uPare(Edit4->value());
    return i;
}

void TFNaplata::GradBtn9Click()
{
    const NaplataPosao::Iznosi i = iznosi();
    // A zero total or a button already disabled by a running settlement does nothing.
    if (i.ukupno == 0 || !GradBtn9->isEnabled())
        return;
    // From the first tap until the settlement is over: one tap, one receipt.
    GradBtn9->setEnabled(false);
    // Both failed checks leave no settlement and enable the button again for another try.
    switch (NaplataPosao::proveri(i)) {
    case NaplataPosao::Provera::Nepravilan:
        Poruke::upozori(NaplataPosao::PORUKA_NEPRAVILAN, this);
        GradBtn9->setEnabled(true);
        return;
    case NaplataPosao::Provera::Nedovoljno:
        Label8->show();
        // Once running the timer is never stopped: the next tick hides the label.
        if (!Timer1->isActive())
            Timer1->start();
        GradBtn9->setEnabled(true);
        return;
    default:
        break;
    }

    const Podesavanja& p = PODESAVANJA();
    const StanjeProdaje& s = STANJE();
    NaplataPosao::Zahtev z;
    z.racun = m_racun;
    z.opseg = m_opseg;
    z.tura = m_tura;
    z.sto = s.BROJSTOLA;
    // The trimmed register number is parsed; text that is not a number gives 0.
    z.brojKase = s.BROJKASA.trimmed().toInt();
    z.konobar = s.KONOBAR_POM;
    z.iznosi = i;
    z.tipKase = p.TIPKASA;
    z.bezgotovinski = p.BEZGOTOVIN_RAC_POM;
    z.glavnaKnjiga = p.GLAVNA_KNJIGA_POM;
    z.putanjaFk = p.PUTANJA_FK;
    // The delivery is rebuilt from the delivery label, the driver's change label, the setting and
    // the chosen driver number.
    z.dostava = NaplataPosao::dostava(Label9->text(), Label29->text(), p.VOZACI_KUSUR_POM, DOS_VOZAC_RBR);
    z.dostavaWww = CheckBox1->isChecked();
    // The card is recorded only while its discount is on the bill.
    bool vip = false;
    // The ok flag is false for an empty or non-numeric id, so no card is sent.
    const int vipId = VIP_ID->text().trimmed().toInt(&vip);
    if (vip && m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip))
        z.vip = vipId;

    if (m_opseg == Opseg::CeoRacun)
        BR_RACUN_PONOVI = m_racun;
    const NaplataPosao::Ishod r = NaplataPosao::naplati(m_db, z);
    // For every scope except Podela, the names of device files written successfully are kept in
    // the globals.
    if (m_opseg != Opseg::Podela) {
        if (r.isporuka.artikli.ok)
            HCP_ARTIKAL_POM = r.isporuka.artikli.ime;
        if (r.isporuka.racun.ok)
            HCP_RACUN_POM = r.isporuka.racun.ime;
    }
    if (r.naplaceno()) {
        m_naplaceno = true;
        BR_RACUN_PONOVI = r.broj;
    }
    if (!r.poruka.isEmpty()) {
        using S = NaplataPosao::Ishod::Stanje;
        // Not recorded and not done are reported as errors; every other state that carries a
        // message is reported as a warning.
        if (r.stanje == S::NeEvidentirano || r.stanje == S::NijeUradjeno)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
    }
    // The outcome decides whether to lock; otherwise the button is enabled again so the settlement
    // can be retried.
    if (r.zakljucava())
        zakljucaj();
    else
        GradBtn9->setEnabled(true);
}

void TFNaplata::zakljucaj()
{
    // The sales screen shows the whole bill again.
    STANJE().SSEL = Opseg::CeoRacun;
    GradBtn13->setEnabled(true);
    const QString ponovi = PODESAVANJA().RACUN_PONOVI;
    // "2" shows the repeat panel, "1" hides it, and any other value leaves it as it was.
    if (ponovi == QStringLiteral("1") || ponovi == QStringLiteral("2"))
        Panel4->setVisible(ponovi == QStringLiteral("2"));
    // The payment and action buttons are disabled so a settled bill cannot be paid twice;
    // GradBtn13 stays enabled to leave.
    for (QPushButton* b : {GradBtn9, GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14, GradBtn15, GradBtn16})
        b->setEnabled(false);
}

void TFNaplata::GradBtn13Click()
{
    const Podesavanja& p = PODESAVANJA();
    // With the non-fiscal setting at '1', the device file gets the idle display text; a failed
    // write is only a warning, and the dialog still closes.
    if (prvi(p.NEFISKALNI) == u'1') {
        const Isporuka d = UredjajFajl::napisi(m_db, STANJE().BROJKASA.trimmed().toInt(), UredjajFajl::HcpKom,
                                               p.PUTANJA_FK, Hcp::displejMirovanje());
        if (!d.ok)
            Poruke::upozori(d.greska, this);
    }
    STANJE().SSEL = Opseg::CeoRacun;
    WWW_POM = 0;
    // The prices the bill left with stay as they are.
    m_izmene.zaboravi(m_racun);
    // Unticked after zaboravi, so the toggled handler it fires runs with the bill's recorded
    // changes already forgotten.
    CheckBox1->setChecked(false);
    // Closes with Accepted; cancelling through GradBtn12Click closes with Rejected.
    accept();
}

void TFNaplata::GradBtn12Click()
{
    // Unticking takes a web surcharge back; other prices stay as they are.
    CheckBox1->setChecked(false);
    reject();
}

// ------------------------------------------------------------ panels

void TFNaplata::napraviVip()
{
    Panel6 = prekrivac(this, QStringLiteral("Panel6"));
    auto* vip = new QGridLayout(Panel6);
    auto* naslov = natpis(Panel6, QStringLiteral("Label21"), QStringLiteral("VIP"));
    naslov->setStyleSheet(QStringLiteral("font: bold 16pt 'Verdana';"));
    DBGrid3 = tabelaStavki(Panel6, QStringLiteral("DBGrid3"));
    DBGrid3->setFixedWidth(300);
    Label20 = natpis(Panel6, QStringLiteral("Label20"), VipPosao::NATPIS_UKUPNO);
    DBText2 = natpis(Panel6, QStringLiteral("DBText2"));
    Label12 = natpis(Panel6, QStringLiteral("Label12"));
    Edit7 = iznos(Panel6, QStringLiteral("Edit7"), 0);
    // Whole numbers from 0 to 99: the card's discount, filled in by Edit6KeyDown.
    Edit7->setDecimals(0);
    Edit7->setRange(0, 99);
    Label16 = natpis(Panel6, QStringLiteral("Label16"), QStringLiteral("0"));
    // Hidden marker: "1" once a card is read or a discount applied, "0" after resetujVip.
    Label16->hide();
    Label14 = natpis(Panel6, QStringLiteral("Label14"));
    Label14->setStyleSheet(QStringLiteral("color: #c00000; font: bold 12pt 'Verdana';"));
    Edit6 = polje(Panel6, QStringLiteral("Edit6"));
    // A narrow field for the card code; Return in it runs Edit6KeyDown.
    Edit6->setFixedWidth(40);
    GradBtn21 = Dodir::dugme(Panel6, QStringLiteral("GradBtn21"), QStringLiteral("Potvrdi"), 130, 46);
    GradBtn21->hide();
    OPCIJA13 = Dodir::dugme(Panel6, QStringLiteral("OPCIJA13"), QStringLiteral("Naplati"), 130, 46);
    GradBtn22 = Dodir::dugme(Panel6, QStringLiteral("GradBtn22"), QStringLiteral("Ponisti"), 130, 46);
    vip->addWidget(naslov, 0, 0, 1, 3);
    // The item grid spans rows 1 to 6 of column 0; the other controls use columns 1 and 2.
    vip->addWidget(DBGrid3, 1, 0, 6, 1);
    vip->addWidget(Label20, 1, 1);
    vip->addWidget(DBText2, 1, 2);
    vip->addWidget(Label12, 2, 1, 1, 2);
    vip->addWidget(Edit7, 3, 1);
    vip->addWidget(Label14, 4, 1, 1, 2);
    vip->addWidget(Edit6, 5, 1);
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {GradBtn21, OPCIJA13, GradBtn22})
        dugmad->addWidget(b);
    vip->addLayout(dugmad, 6, 1, 1, 2);
}

void TFNaplata::napraviDostavu()
{
    Panel11 = prekrivac(this, QStringLiteral("Panel11"));
    auto* dostava = new QVBoxLayout(Panel11);
    auto* unos = new QGridLayout;
    Label24 = natpis(Panel11, QStringLiteral("Label24"), QStringLiteral("Telefon"));
    Label25 = natpis(Panel11, QStringLiteral("Label25"), QStringLiteral("Ime"));
    Label26 = natpis(Panel11, QStringLiteral("Label26"), QStringLiteral("Adresa"));
    Edit10 = polje(Panel11, QStringLiteral("Edit10"));
    Edit11 = polje(Panel11, QStringLiteral("Edit11"));
    Edit12 = polje(Panel11, QStringLiteral("Edit12"));
    OPCIJA26 = Dodir::dugme(Panel11, QStringLiteral("OPCIJA26"), QStringLiteral("Snimi"), 100, 40);
    OPCIJA27 = Dodir::dugme(Panel11, QStringLiteral("OPCIJA27"), QStringLiteral("Otkazi"), 100, 40);
    SpeedButton1 = Dodir::dugme(Panel11, QStringLiteral("SpeedButton1"), QStringLiteral("Mapa"), 60, 40);
    const QList<std::pair<QLabel*, QLineEdit*>> polja{{Label24, Edit10}, {Label25, Edit11}, {Label26, Edit12}};
    for (int i = 0; i < polja.size(); ++i) {
        unos->addWidget(polja.at(i).first, 0, i);
        unos->addWidget(polja.at(i).second, 1, i);
    }
    unos->addWidget(OPCIJA26, 1, 3);
    unos->addWidget(OPCIJA27, 1, 4);
    unos->addWidget(SpeedButton1, 1, 5);
    dostava->addLayout(unos);

    DBGrid4 = new QTableView(Panel11);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid4->verticalHeader()->hide();
    m_kupci = new SkupModel(this);
    m_kupci->postaviNaslov(QStringLiteral("ImeKomintenta"), QStringLiteral("Ime"));
    m_kupci->postaviNaslov(QStringLiteral("telefon"), QStringLiteral("Telefon"));
    m_kupci->postaviNaslov(QStringLiteral("adresa"), QStringLiteral("Adresa"));
    m_kupci->postaviNaslov(QStringLiteral("UK"), QStringLiteral("Promet"));
    // UK is shown with two decimals, and a null value is shown as an empty cell.
    m_kupci->postaviFormat(QStringLiteral("UK"), [](const QVariant& v) {
        return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
    });
    // The grid shows the filter, not the model, so its rows must be mapped back to the model, as
    // ucitajKupce and izabraniKupac do.
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_kupci);
    DBGrid4->setModel(m_filter);
    dostava->addWidget(DBGrid4, 1);

    auto* vozac = new QHBoxLayout;
    Edit13 = polje(Panel11, QStringLiteral("Edit13"));
    // The driver code is masked while typed; Return runs Edit13KeyPress.
    Edit13->setEchoMode(QLineEdit::Password);
    GradBtn26 = Dodir::dugme(Panel11, QStringLiteral("GradBtn26"), DostavaPosao::NATPIS_VOZAC, 100, 46);
    GradBtn24 = Dodir::dugme(Panel11, QStringLiteral("GradBtn24"), DostavaPosao::NATPIS_DOSTAVA, 100, 46);
    GradBtn25 = Dodir::dugme(Panel11, QStringLiteral("GradBtn25"), QStringLiteral("Odustani"), 100, 46);
    Label28 = natpis(Panel11, QStringLiteral("Label28"), DostavaPosao::NATPIS_ODREDITE_VOZACA);
    Label29 = natpis(Panel11, QStringLiteral("Label29"));
    // The explicit initializer_list type is needed because the elements are of different pointer
    // types.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit13, GradBtn26, Label28, Label29, GradBtn24, GradBtn25})
        vozac->addWidget(w);
    dostava->addLayout(vozac);
}

bool TFNaplata::eventFilter(QObject* o, QEvent* e)
{
    // The picture passes a double click on to its panel: handled once.
    if ((o == Panel1 || o == Image17) && e->type() == QEvent::MouseButtonDblClick) {
        Panel1DblClick();
        // Returning true ends the event here, so the base filter never sees it.
        return true;
    }
    return ZaobljeniDijalog::eventFilter(o, e);
}

int TFNaplata::sto() const
{
    // The table comes from the sale state, not from the bill data.
    return STANJE().BROJSTOLA;
}

void TFNaplata::prikaziStavke(const NaplataPosao::Stavke& stavke)
{
    const double ukupno = Formati::izPara(stavke.ukupno);
    // The total is set first, so the Edit3Change fired by zeroing cheque and card already computes
    // from the new total; the whole total then goes to cash.
    Edit1->setValue(ukupno);
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit2->setValue(ukupno);
    DBGrid1->setRowCount(0);
    // Item lines are listed only for a partial scope; for the whole bill the grid is hidden and
    // empty.
    DBGrid1->setVisible(m_opseg != Opseg::CeoRacun);
    if (m_opseg != Opseg::CeoRacun)
        popuni(DBGrid1, stavke);
}

void TFNaplata::procitajIznose()
{
    try {
        // First the scope being paid, then the whole bill for the VIP grid and its total. On a
        // database error it logs and shows the message, and whatever was already shown stays.
        prikaziStavke(NaplataPosao::stavke(m_db, m_racun, m_opseg, m_tura));
        const NaplataPosao::Stavke racun = NaplataPosao::stavke(m_db, m_racun, Opseg::CeoRacun, 0);
        popuni(DBGrid3, racun);
        DBText2->setText(Formati::dveDecimale(Formati::izPara(racun.ukupno)) + QStringLiteral(" din."));
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: stavke računa %d: %s", m_racun, qPrintable(e.poruka()));
        Poruke::greska(e.poruka(), this);
    }
}

// ------------------------------------------------------------ hold

void TFNaplata::izgledTastature(bool cekanje)
{
    // MAPLATI_POM is 1 in the hold look and 0 in the normal one; flat keys mark the hold look.
    MAPLATI_POM = cekanje ? 1 : 0;
    for (QPushButton* b : cifre)
        b->setFlat(cekanje);
    btnDecimal->setFlat(cekanje);
}

void TFNaplata::naCekanju()
{
    Edit5->clear();
    // Toggles between the two looks and clears the hold code first.
    izgledTastature(MAPLATI_POM == 0);
}

void TFNaplata::Panel1DblClick()
{
    // The setting decides whether the double click toggles the look, the code panel, both, or
    // neither.
    const CekanjePosao::DvoklikPozadine d = CekanjePosao::dvoklik(PODESAVANJA().NA_CEKANJU_POM);
    if (d.izgled)
        naCekanju();
    // isHidden gives the opposite state, so each double click toggles the panel.
    if (d.panel)
        Panel10->setVisible(Panel10->isHidden());
}

void TFNaplata::GradBtn23Click()
{
    naCekanju();
    // The hold button always toggles both the look and the code panel.
    Panel10->setVisible(Panel10->isHidden());
}

void TFNaplata::Edit5Change()
{
    bool broj = false;
    const int kod = Edit5->text().trimmed().toInt(&broj);
    // Text that is not a number, including the empty text that clearing Edit5 emits, books
    // nothing.
    if (!broj)
        return;
    const Podesavanja& p = PODESAVANJA();
    const StanjeProdaje& s = STANJE();
    CekanjePosao::Zahtev z;
    z.kod = kod;
    z.opseg = m_opseg;
    z.racun = m_racun;
    z.sto = s.BROJSTOLA;
    z.kasa = s.BROJKASA.trimmed().toInt();
    z.tura = m_tura;
    z.konobar = s.KONOBAR_POM;
    // The staff code last confirmed is the one that claimed the table.
    z.izdao = s.KONOBAR_POM;
    z.iznos = Edit1->value();
    z.dostava = NaplataPosao::dostava(Label9->text(), Label29->text(), p.VOZACI_KUSUR_POM, DOS_VOZAC_RBR);
    z.dostavaWww = CheckBox1->isChecked();
    const CekanjePosao::Rezultat r =
        CekanjePosao::knjizi(m_db, z, p.PRINT_CEKANJE_POM.startsWith(QLatin1Char('1')), this);
    if (r.ok)
        m_naplaceno = true;
    // Booked or not, the screen closes as after "Račun".
    zakljucaj();
    GradBtn13Click();
}

// ------------------------------------------------------------ VIP card and web order

void TFNaplata::resetujVip()
{
    // Clears only the card's display and entry; the price changes recorded in m_izmene stay.
    Edit6->clear();
    Label12->clear();
    Edit7->setValue(0);
    Label16->setText(QStringLiteral("0"));
    Label20->setText(VipPosao::NATPIS_UKUPNO);
    VIP_IME->clear();
    VIP_ID->clear();
}

bool TFNaplata::posleIzmene(const VipPosao::Rezultat& r)
{
    using VipPosao::Ishod;
    // A changed outcome warns and an error is shown as an error; other outcomes are silent, and
    // the amounts are read again in every case.
    if (r.ishod == Ishod::Promenjen)
        Poruke::upozori(r.poruka, this);
    else if (r.ishod == Ishod::Greska)
        Poruke::greska(r.poruka, this);
    procitajIznose();
    return r.ok();
}

void TFNaplata::zatvoriVip()
{
    Panel6->hide();
    Label15->clear();
}

void TFNaplata::GradBtn20Click()
{
    // The button toggles the overlay: a hidden overlay opens, and an open one closes and takes
    // back a VIP discount if one is recorded.
    if (Panel6->isHidden()) {
        // Opening changes no price.
        Label15->setText(VipPosao::NATPIS_POVRATAK);
        izgledTastature(false);
        Label14->clear();
        procitajIznose();
        // Raised above the laid-out controls, which were created after the overlay.
        Panel6->raise();
        Panel6->show();
        Edit6->setFocus();
        return;
    }
    zatvoriVip();
    if (m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip)) {
        if (posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_izmene)))
            resetujVip();
    }
}

void TFNaplata::Edit6KeyDown()
{
    // The card is looked up with the typed text, and the field is cleared whatever the outcome.
    const VipPosao::Citanje c = VipPosao::procitajKarticu(m_db, sto(), m_racun, Edit6->text(), m_izmene);
    Edit6->clear();
    if (!c.oznaka.isEmpty()) {
        // A message from the lookup is shown briefly; the next timer tick clears it.
        Label14->setText(c.oznaka);
        if (!Timer1->isActive())
            Timer1->start();
    }
    if (c.kartica) {
        Label12->setText(c.kartica->ime);
        Edit7->setValue(c.kartica->popust);
        VIP_IME->setText(c.kartica->ime);
        VIP_ID->setText(QString::number(c.kartica->id));
        Label16->setText(QStringLiteral("1"));
        Label20->setText(VipPosao::NATPIS_SA_POPUSTOM);
    } else if (c.oznaka == VipPosao::PORUKA_NEMA_KORISNIKA && !m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip)) {
        resetujVip();
    }
    // The lookup's price change is reported and the amounts are read again, even when a card was
    // found.
    posleIzmene(c.rezultat);
}

void TFNaplata::GradBtn21Click()
{
    const VipPosao::Rezultat r = VipPosao::primeniVip(m_db, sto(), m_racun, Edit7->value(), m_izmene);
    // A discount already on the bill gets a brief note instead of a dialog, and the amounts are
    // not read again.
    if (r.ishod == VipPosao::Ishod::VecPrimenjen) {
        Label14->setText(VipPosao::PORUKA_VEC_UKLJUCEN);
        if (!Timer1->isActive())
            Timer1->start();
        return;
    }
    if (posleIzmene(r)) {
        Label16->setText(QStringLiteral("1"));
        Label20->setText(VipPosao::NATPIS_SA_POPUSTOM);
    }
}

void TFNaplata::GradBtn22Click()
{
    // The display is reset only when the discount was taken back.
    if (posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_izmene)))
        resetujVip();
    Edit6->setFocus();
}

void TFNaplata::OPCIJA13Click()
{
    // Back to the payment with the bill's new total; the card stays for the settlement.
    procitajIznose();
    zatvoriVip();
}

void TFNaplata::CheckBox1Click()
{
    // imao keeps the state before the change; the outcome is reported only when it failed or when
    // the recorded web change appeared or disappeared.
    const bool imao = m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www);
    const VipPosao::Rezultat r = VipPosao::wwwPromena(m_db, sto(), m_racun, CheckBox1->isChecked(),
                                                      PODESAVANJA().DOSTAVA_WWW_POM, m_izmene);
    if (m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www))
        WWW_POM = 1;
    if (!r.ok() || imao != m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www))
        posleIzmene(r);
}

// ------------------------------------------------------------ delivery

void TFNaplata::ucitajKupce(int naSifri)
{
    // The filter is removed first, so the reload and the selection below cover the whole list.
    m_filter->ukloniFilter();
    try {
        // On a database error the rows already loaded stay, and the columns and selection are left
        // untouched.
        m_kupci->postavi(DostavaPosao::kupci(m_db));
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: kupci: %s", qPrintable(e.poruka()));
        Poruke::greska(e.poruka(), this);
        return;
    }
    for (const QString& skrivena : {QStringLiteral("SifraKomintenta"), QStringLiteral("napomena")})
        DBGrid4->setColumnHidden(m_kupci->kolona(skrivena), true);
    DBGrid4->clearSelection();
    const int kol = m_kupci->kolona(QStringLiteral("SifraKomintenta"));
    // naSifri 0 selects nothing; otherwise the first row with that code is selected, mapped to its
    // row in the filter.
    for (int r = 0; naSifri > 0 && r < m_kupci->rowCount(); ++r) {
        if (m_kupci->skup().vrednost(r, kol).toInt() == naSifri) {
            DBGrid4->selectRow(m_filter->mapFromSource(m_kupci->index(r, kol)).row());
            break;
        }
    }
}

int TFNaplata::izabraniKupac() const
{
    // The first selected row is mapped back to the model to read its code; with no selection the
    // result is 0.
    const QModelIndexList l = DBGrid4->selectionModel()->selectedRows();
    if (l.isEmpty())
        return 0;
    const int red = m_filter->mapToSource(l.first()).row();
    return m_kupci->skup().vrednost(red, m_kupci->kolona(QStringLiteral("SifraKomintenta"))).toInt();
}

void TFNaplata::GradBtn17Click()
{
    // A delivery can be set up only for the whole bill.
    if (m_opseg != Opseg::CeoRacun) {
        Poruke::upozori(DostavaPosao::PORUKA_SAMO_CEO, this);
        return;
    }
    if (Label9->text().isEmpty())
        Label9->setText(DostavaPosao::NATPIS_DOSTAVA);
    ucitajKupce(0);
    // Starts with empty fields, default captions and no filter.
    OPCIJA27Click();
    Edit13->clear();
    Label28->clear();
    Label29->clear();
    const QString kusur = PODESAVANJA().VOZACI_KUSUR_POM;
    // "1" shows the driver button, "0" hides it, and any other value leaves it as it was.
    if (kusur == QStringLiteral("1") || kusur == QStringLiteral("0"))
        GradBtn26->setVisible(kusur == QStringLiteral("1"));
    Panel11->raise();
    Panel11->show();
    Edit10->setFocus();
}

void TFNaplata::OPCIJA26Click()
{
    const DostavaPosao::NoviKupac k{Edit11->text(), Edit12->text(), Edit10->text(), QString()};
    // A missing phone or address puts a prompt in its caption and focuses its field; the name is
    // not checked here.
    switch (DostavaPosao::nedostaje(k)) {
    case DostavaPosao::Nedostaje::Telefon:
        Label24->setText(DostavaPosao::NATPIS_UNESITE_TELEFON);
        Edit10->setFocus();
        return;
    case DostavaPosao::Nedostaje::Adresa:
        Label26->setText(DostavaPosao::NATPIS_UNESITE_ADRESU);
        Edit12->setFocus();
        return;
    case DostavaPosao::Nedostaje::Nista:
        break;
    }
    int sifra = 0;
    // Baza::akcija runs the insert; when it returns false the form stays as it is.
    if (!Baza::akcija(m_db, Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(m_db, k); }, this))
        return;
    // The form is cleared, then the list is reloaded with the new customer selected by its code.
    OPCIJA27Click();
    ucitajKupce(sifra);
}

void TFNaplata::OPCIJA27Click()
{
    // Clearing the fields fires their textChanged handlers, which set empty filters, so the filter
    // is removed after them.
    for (QLineEdit* e : {Edit10, Edit11, Edit12})
        e->clear();
    Label24->setText(QStringLiteral("Telefon"));
    Label25->setText(QStringLiteral("Ime"));
    Label26->setText(QStringLiteral("Adresa"));
    m_filter->ukloniFilter();
}

void TFNaplata::SpeedButton1Click()
{
    DostavaPosao::otvoriMapu();
}

void TFNaplata::GradBtn26Click()
{
    Edit13->clear();
    Edit13->setFocus();
    Label28->setText(DostavaPosao::NATPIS_ODREDITE_VOZACA);
    // Clearing the change text means GradBtn24Click again demands a driver when the setting is
    // "1".
    Label29->clear();
}

void TFNaplata::Edit13KeyPress()
{
    std::optional<DostavaPosao::Vozac> v;
    try {
        // On a database error the driver and labels stay as they were.
        v = DostavaPosao::vozac(m_db, Edit13->text());
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: vozač: %s", qPrintable(e.poruka()));
        Poruke::greska(e.poruka(), this);
        return;
    }
    if (!v) {
        Label28->setText(DostavaPosao::NATPIS_NEMA_ZAPOSLENOG);
        Label29->clear();
        return;
    }
    // The driver number is kept both here and in the sale state, and the change label is computed
    // from the bill's total.
    DOS_VOZAC_RBR = v->rbr;
    STANJE().DOS_VOZAC_RBR = v->rbr;
    Label28->setText(v->ime);
    Label29->setText(DostavaPosao::kusur(Edit1->value()).tekst());
    Edit13->clear();
}

void TFNaplata::GradBtn24Click()
{
    const Podesavanja& p = PODESAVANJA();
    const QString kusur = p.VOZACI_KUSUR_POM;
    // With "1" a driver must be chosen first; Label29 is filled only by Edit13KeyPress.
    if (kusur == QStringLiteral("1") && Label29->text().isEmpty()) {
        Poruke::upozori(DostavaPosao::PORUKA_ODREDITE_VOZACA, this);
        return;
    }
    // Any value other than "1" or "0" makes the button do nothing.
    if (kusur != QStringLiteral("1") && kusur != QStringLiteral("0"))
        return;
    // The selected customer's code, 0 when none is selected; upisiKupcaNaRacun judges it.
    SIF_KOM_POM = izabraniKupac();
    const DostavaPosao::Rezultat r = DostavaPosao::upisiKupcaNaRacun(m_db, sto(), m_racun, SIF_KOM_POM);
    if (!r.ok()) {
        if (r.ishod == DostavaPosao::Ishod::Greska)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
        return;
    }
    std::optional<DostavaPosao::Kupac> k;
    try {
        // A failed lookup is only logged, and the customer fields below stay empty.
        k = DostavaPosao::kupac(m_db, SIF_KOM_POM);
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: kupac %d: %s", SIF_KOM_POM, qPrintable(e.poruka()));
    }
    StanjeProdaje& s = STANJE();
    // Here kusur can only be "1" or "0", so this is true for "1".
    const bool saVozacem = kusur.startsWith(QLatin1Char('1'));
    s.DOS_IME_POM = k ? k->ime : QString();
    s.DOS_ADR_POM = k ? k->adresa : QString();
    s.DOS_TEL_POM = k ? k->telefon : QString();
    s.DOS_VOZAC_POM = saVozacem ? QStringLiteral("Dostavio : ") + Label28->text() : QString();
    Label27->setText(s.DOS_IME_POM);
    Label31->setText(s.DOS_VOZAC_POM);
    Panel11->hide();
    // The amounts are read again once the customer is on the bill.
    procitajIznose();

    // With the setting "1", the pre-bill is printed, then the delivery slip.
    if (p.STAMPAJ_DOSTAVA_POM == QStringLiteral("1")) {
        Sank::predracun(m_db, m_racun, m_opseg, m_tura, this);
        DostavaPosao::Slip slip;
        slip.sto = s.STRING_DOSTAVA;
        slip.ime = s.DOS_IME_POM;
        slip.adresa = s.DOS_ADR_POM;
        slip.telefon = s.DOS_TEL_POM;
        slip.napomena = k ? k->napomena : QString();
        slip.vozac = s.DOS_VOZAC_POM;
        DostavaPosao::stampaj(m_db, DostavaPosao::Stampa::izPodesavanja(), slip,
                              DostavaPosao::tekstNaplate(slip, saVozacem), this);
    }
}

void TFNaplata::GradBtn25Click()
{
    for (QLabel* l : {Label27, Label31, Label9})
        l->clear();
    Panel11->hide();
}
