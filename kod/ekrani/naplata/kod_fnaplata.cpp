/*
 * Builds the payment screen once as a fixed 816×598 dialog. A full-size background picture lies
 * under a vertical layout of three rows: a heading; a middle row (amount fields with the
 * calculator and item list, the digit keypad, the payment and action buttons); and a bottom row
 * (hold account codes, the delivery and VIP labels, the repeat and answer panels).
 * napraviPonavljanje, napraviVip and napraviDostavu build the repeat, VIP and delivery parts
 * before any signal is wired, since widgets such as OPCIJA53, Edit6 or Edit13 are not created in
 * this constructor. Amount changes reach the Change slots, taps on the amount fields act as their
 * payment buttons, and account codes reach Edit5Change through the hidden Edit5.
 */
#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"

using namespace FNaplataPomoc;

TFNaplata* FNaplata = nullptr;

TFNaplata::TFNaplata(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FNaplata"));
    setFixedSize(816, 598);

    // The background panel and its picture fill the screen; the picture is
    // the drag handle, and a double click on either switches the hold keypad.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Panel1 and Image17 take width() and height(), so setFixedSize must come first; otherwise
    // they would get the dialog's earlier size.
    Panel1->setGeometry(0, 0, width(), height());
    Image17 = natpis(Panel1, QStringLiteral("Image17"));
    Image17->setGeometry(0, 0, width(), height());
    Image17->setStyleSheet(QStringLiteral("background-color: #eef2f7;"));
    // The background is placed by geometry, not by the glavni layout, so lower() keeps it beneath
    // every widget the layout adds.
    Panel1->lower();
    Dodir::prevlacenje(Image17, this);
    Panel1->installEventFilter(this);
    Image17->installEventFilter(this);

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(10, 12, 10, 12);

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
    // Stretch 1 gives the middle row all spare height; the heading and bottom rows keep their size
    // hints.
    glavni->addLayout(sredina, 1);

    // Amounts.
    auto* levo = new QVBoxLayout;
    auto* polja = new QGridLayout;
    Edit1 = iznos(this, QStringLiteral("Edit1"), 0);
    // Cash is the only amount field built with -10000000 instead of 0, because cash takes what
    // cheque and card leave, and that rest can fall below zero.
    Edit2 = iznos(this, QStringLiteral("Edit2"), -10000000);
    Edit3 = iznos(this, QStringLiteral("Edit3"), 0);
    Edit4 = iznos(this, QStringLiteral("Edit4"), 0);
    // Each pair becomes one grid row, the caption in column 0 and its field in column 1; for
    // example "Ček :" and Edit3 go in row 2.
    const QList<std::pair<QString, QDoubleSpinBox*>> redovi{
        {QStringLiteral("Ukupno :"), Edit1}, {QStringLiteral("Gotovina :"), Edit2},
        {QStringLiteral("Ček :"), Edit3}, {QStringLiteral("Kartica :"), Edit4}};
    for (int i = 0; i < redovi.size(); ++i) {
        polja->addWidget(new QLabel(redovi.at(i).first, this), i, 0);
        polja->addWidget(redovi.at(i).second, i, 1);
    }
    levo->addLayout(polja);
    Edit14 = new QLineEdit(this);
    Edit14->setObjectName(QStringLiteral("Edit14"));
    Edit14->hide();
    // The message starts with NaplataPosao::PORUKA_NEDOVOLJNO and is hidden until needed.
    Label8 = natpis(this, QStringLiteral("Label8"), NaplataPosao::PORUKA_NEDOVOLJNO);
    Label8->setStyleSheet(QStringLiteral("color: #c00000; font: bold 14pt 'Verdana';"));
    // Its line stays reserved while it is hidden: the cash and change box
    // below never moves under the finger when it shows or hides.
    QSizePolicy mesto = Label8->sizePolicy();
    mesto.setRetainSizeWhenHidden(true);
    Label8->setSizePolicy(mesto);
    Label8->hide();
    levo->addWidget(Label8);

    Panel8 = panel(this, QStringLiteral("Panel8"));
    auto* kalk = new QGridLayout(Panel8);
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
    // Stretch factors 3, 2 and 3 split the spare width between amounts, keypad and actions.
    sredina->addLayout(levo, 3);

    // Keypad: the digits, then "." which does nothing.
    QStringList imena;
    // The names btn1..btn10 label the ten digit keys. brojcanik fills cifre with the created
    // buttons and passes each key's text to btn1Click.
    for (int i = 1; i <= 10; ++i)
        imena << QStringLiteral("btn%1").arg(i);
    btnDecimal = Dodir::dugme(this, QStringLiteral("btnDecimal"), QStringLiteral("."), 72, 72);
    QGridLayout* tastatura = Dodir::brojcanik(this, imena, [this](const QString& c) { btn1Click(c); }, 72, 72,
                                              nullptr, btnDecimal, &cifre);
    auto* srednjiStub = new QVBoxLayout;
    srednjiStub->addLayout(tastatura);
    srednjiStub->addStretch();
    sredina->addLayout(srednjiStub, 2);

    // Payment methods and actions.
    auto* desno = new QGridLayout;
    const auto dugme = [this](const char* ime, const QString& tekst) {
        return Dodir::dugme(this, QString::fromLatin1(ime), tekst, 140, 46);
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
    // The buttons fill seven rows per column: index i goes to row i % 7, column i / 7. GradBtn12
    // (i = 6) ends column 0, GradBtn23 (i = 7) opens column 1 at row 0, and CheckBox1 (i = 12)
    // lands in row 5, column 1.
    for (int i = 0; i < desni.size(); ++i)
        desno->addWidget(desni.at(i), i % 7, i / 7);
    sredina->addLayout(desno, 3);

    // Account codes, the delivery and VIP labels, repeat and answers.
    auto* dno = new QHBoxLayout;
    glavni->addLayout(dno);
    Panel10 = panel(this, QStringLiteral("Panel10"));
    auto* kodovi = new QHBoxLayout(Panel10);
    // Each button books its account's code; its caption is the account's
    // name (set when the panel opens).
    const auto kodDugme = [this](const char* ime, const QString& tekst) {
        QPushButton* b = Dodir::dugme(Panel10, QString::fromLatin1(ime), tekst, 150, 56);
        // The button writes its code into the hidden Edit5, and Edit5's textChanged connection
        // below runs Edit5Change, which does the booking.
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
    VIP_ID->hide();
    for (QLabel* l : {Label9, Label27, Label31, Label15, VIP_IME, VIP_ID})
        oznake->addWidget(l);
    // Panel4 and Panel15 are added to the bottom row just below and must exist by then; this
    // constructor creates neither of them itself.
    napraviPonavljanje();

    dno->addWidget(Panel10);
    dno->addLayout(oznake);
    dno->addWidget(Panel4);
    dno->addWidget(Panel15);

    // These run after the bottom row is laid out and before the connects that use the VIP and
    // delivery widgets.
    napraviVip();
    napraviDostavu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The constructor only sets the 7-second interval; it does not start the timer.
    Timer1->setInterval(7000);

    connect(GradBtn16, &QPushButton::clicked, this, &TFNaplata::GradBtn16Click);
    connect(GradBtn15, &QPushButton::clicked, this, &TFNaplata::GradBtn15Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFNaplata::GradBtn14Click);
    // Cheque and card share Edit3Change, so a change in either makes cash take the rest of the
    // total.
    connect(Edit3, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit4, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit2, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit2Change);
    connect(GradBtn10, &QPushButton::clicked, this, &TFNaplata::GradBtn10Click);
    connect(Edit8, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit8Change);
    // The spin box's inner QLineEdit receives the taps, so the tap handler is put on it; if there
    // is no such child, no tap handler is set.
    if (auto* unos = Edit8->findChild<QLineEdit*>())
        Dodir::klik(unos, [this] { Edit8Click(); });
    // A tap on an amount field chooses it as its button does.
    const std::pair<QDoubleSpinBox*, void (TFNaplata::*)()> izbor[] = {
        {Edit2, &TFNaplata::GradBtn16Click}, {Edit3, &TFNaplata::GradBtn15Click}, {Edit4, &TFNaplata::GradBtn14Click}};
    // Each entry pairs a field with its button's slot through a pointer to member, so tapping
    // Edit3 runs GradBtn15Click just as pressing "Ček" does.
    for (const auto& [polje, klik] : izbor)
        if (auto* unos = polje->findChild<QLineEdit*>())
            Dodir::klik(unos, [this, klik] { (this->*klik)(); });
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
    // Phone and address narrow the customer list through m_filter as the text is typed (trimmed).
    // Typing also turns a red missing-field caption back to black.
    connect(Edit10, &QLineEdit::textChanged, this, [this] {
        oznaciPolje(Label24, QStringLiteral("Telefon"), false);
        m_filter->postaviFilter(QStringLiteral("telefon"), Edit10->text().trimmed());
    });
    connect(Edit12, &QLineEdit::textChanged, this, [this] {
        oznaciPolje(Label26, QStringLiteral("Adresa"), false);
        m_filter->postaviFilter(QStringLiteral("adresa"), Edit12->text().trimmed());
    });
    // The name only resets its caption's colour; unlike phone and address, it does not filter the
    // list.
    connect(Edit11, &QLineEdit::textChanged, this, [this] { oznaciPolje(Label25, QStringLiteral("Ime"), false); });
    connect(GradBtn11, &QPushButton::clicked, this, &TFNaplata::GradBtn11Click);
    connect(GradBtn18, &QPushButton::clicked, this, &TFNaplata::GradBtn18Click);
    connect(GradBtn19, &QPushButton::clicked, this, &TFNaplata::GradBtn19Click);
    // Enter in the lock's password field confirms it, the same as GradBtn19.
    connect(Edit67, &QLineEdit::returnPressed, this, &TFNaplata::GradBtn19Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFNaplata::SpeedButton2Click);
    // Both answer choices go to one slot, which tells the two apart.
    connect(RadioGroup1Rac, &QRadioButton::clicked, this, &TFNaplata::RadioGroup1Click);
    connect(RadioGroup1Art, &QRadioButton::clicked, this, &TFNaplata::RadioGroup1Click);

    Tastatura::prijaviEkran(this);
    // Called once so the cash field's colour matches its starting value before any change signal
    // fires.
    Edit2Change();
}
