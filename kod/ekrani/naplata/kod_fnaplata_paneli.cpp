/*
 * Builds three of the payment screen's panels in code and routes their widgets' events. The VIP
 * panel covers the screen with the bill's items, a card field and its own keypad. The delivery
 * panel has the customer fields, a filtered customer grid and the driver row. The repeat panel has
 * a password lock over its buttons, and a separate panel shows the gateway's answers. eventFilter
 * sends double clicks, taps on the search fields and keys to the methods of the other files.
 * prikaziStavke and procitajIznose put a scope's totals into the amount fields.
 */
#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

using namespace FNaplataPomoc;

// ------------------------------------------------------------ panels

void TFNaplata::napraviVip()
{
    // Panel6 is made as an overlay over the screen, not as a part of its layout.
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
    // Edit7 takes whole numbers only, from 0 to 99.
    Edit7->setDecimals(0);
    Edit7->setRange(0, 99);
    Label16 = natpis(Panel6, QStringLiteral("Label16"), QStringLiteral("0"));
    Label16->hide();
    Label14 = natpis(Panel6, QStringLiteral("Label14"));
    Label14->setStyleSheet(QStringLiteral("color: #c00000; font: bold 12pt 'Verdana';"));
    // The card's number comes from a reader or from the pad beside it.
    Edit6 = polje(Panel6, QStringLiteral("Edit6"));
    Edit6->setFixedSize(220, 50);
    Edit6->setStyleSheet(QStringLiteral("font: bold 18pt 'Verdana';"));
    QStringList imenaVip;
    for (int i = 1; i <= 10; ++i)
        imenaVip << QStringLiteral("VipTaster%1").arg(i % 10);
    VipBrisi = Dodir::dugme(Panel6, QStringLiteral("VipBrisi"), QStringLiteral("C"), 64, 64);
    VipUnesi = Dodir::dugme(Panel6, QStringLiteral("VipUnesi"), QStringLiteral("Enter"), 64, 64);
    // "C" empties the card field, and "Enter" runs Edit6KeyDown just as a key would.
    connect(VipBrisi, &QPushButton::clicked, Edit6, &QLineEdit::clear);
    connect(VipUnesi, &QPushButton::clicked, this, &TFNaplata::Edit6KeyDown);
    // Each digit key inserts its digit at the card field's cursor.
    QGridLayout* padVip = Dodir::brojcanik(Panel6, imenaVip, [this](const QString& c) { Edit6->insert(c); }, 64, 64,
                                           VipBrisi, VipUnesi);
    GradBtn21 = Dodir::dugme(Panel6, QStringLiteral("GradBtn21"), QStringLiteral("Potvrdi"), 130, 46);
    // GradBtn21 is created hidden.
    GradBtn21->hide();
    OPCIJA13 = Dodir::dugme(Panel6, QStringLiteral("OPCIJA13"), QStringLiteral("Naplati"), 130, 46);
    GradBtn22 = Dodir::dugme(Panel6, QStringLiteral("GradBtn22"), QStringLiteral("Ponisti"), 130, 46);
    Image1 = natpis(Panel6, QStringLiteral("Image1"));
    Image1->setMinimumSize(120, 80);
    Image1->setText(QStringLiteral("VIP"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana'; color: #b8860b;"));
    // A tap on the picture or on the panel itself runs PROC_Edit6Clear.
    Dodir::klik(Image1, [this] { PROC_Edit6Clear(); });
    Dodir::klik(Panel6, [this] { PROC_Edit6Clear(); });
    // The title spans row 0; the item grid fills column 0 for rows 1 to 6; the totals, Edit7, the
    // message, the card row, the buttons and the picture stack down columns 1 and 2.
    vip->addWidget(naslov, 0, 0, 1, 3);
    vip->addWidget(DBGrid3, 1, 0, 6, 1);
    vip->addWidget(Label20, 1, 1);
    vip->addWidget(DBText2, 1, 2);
    vip->addWidget(Label12, 2, 1, 1, 2);
    vip->addWidget(Edit7, 3, 1);
    vip->addWidget(Label14, 4, 1, 1, 2);
    auto* kartica = new QHBoxLayout;
    kartica->addWidget(Edit6, 0, Qt::AlignTop);
    kartica->addLayout(padVip);
    kartica->addStretch();
    vip->addLayout(kartica, 5, 1, 1, 2);
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {GradBtn21, OPCIJA13, GradBtn22})
        dugmad->addWidget(b);
    vip->addLayout(dugmad, 6, 1, 1, 2);
    vip->addWidget(Image1, 7, 1, 1, 2);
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
    // Each label sits in row 0 above its field in row 1, in columns 0 to 2; the buttons take
    // columns 3 to 5 of row 1.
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
    // The customers' model shows its columns under their own titles; UK appears as "Promet" with
    // two decimals, and empty when null.
    m_kupci = new SkupModel(this);
    m_kupci->postaviNaslov(QStringLiteral("ImeKomintenta"), QStringLiteral("Ime"));
    m_kupci->postaviNaslov(QStringLiteral("telefon"), QStringLiteral("Telefon"));
    m_kupci->postaviNaslov(QStringLiteral("adresa"), QStringLiteral("Adresa"));
    m_kupci->postaviNaslov(QStringLiteral("UK"), QStringLiteral("Promet"));
    m_kupci->postaviFormat(QStringLiteral("UK"), [](const QVariant& v) {
        return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
    });
    m_filter = new SkupFilter(this);
    // The grid shows the filter, so a selected row must be mapped back to m_kupci before a value
    // is read, as izabraniKupac does.
    m_filter->setSourceModel(m_kupci);
    DBGrid4->setModel(m_filter);
    dostava->addWidget(DBGrid4, 1);

    auto* vozac = new QHBoxLayout;
    Edit13 = polje(Panel11, QStringLiteral("Edit13"));
    // The driver's code is typed hidden.
    Edit13->setEchoMode(QLineEdit::Password);
    GradBtn26 = Dodir::dugme(Panel11, QStringLiteral("GradBtn26"), DostavaPosao::NATPIS_VOZAC, 100, 46);
    GradBtn24 = Dodir::dugme(Panel11, QStringLiteral("GradBtn24"), DostavaPosao::NATPIS_DOSTAVA, 100, 46);
    GradBtn25 = Dodir::dugme(Panel11, QStringLiteral("GradBtn25"), QStringLiteral("Odustani"), 100, 46);
    Label28 = natpis(Panel11, QStringLiteral("Label28"), DostavaPosao::NATPIS_ODREDITE_VOZACA);
    Label29 = natpis(Panel11, QStringLiteral("Label29"));
    for (QWidget* w : std::initializer_list<QWidget*>{Edit13, GradBtn26, Label28, Label29, GradBtn24, GradBtn25})
        vozac->addWidget(w);
    dostava->addLayout(vozac);
    // The three fields' events pass through eventFilter: the taps reach klikNaPretragu, and the
    // keys reach tasterKupca.
    for (QLineEdit* e : {Edit10, Edit11, Edit12})
        e->installEventFilter(this);
    // The panel starts in search mode, with the name field hidden.
    unosKupca(false);
}

void TFNaplata::napraviPonavljanje()
{
    Panel4 = panel(this, QStringLiteral("Panel4"));
    auto* ponovi = new QHBoxLayout(Panel4);
    GradBtn18 = Dodir::dugme(Panel4, QStringLiteral("GradBtn18"), QStringLiteral("Ponovi račun"), 130, 46);
    OPCIJA53 = Dodir::dugme(Panel4, QStringLiteral("OPCIJA53"), QStringLiteral("Izdati računi"), 130, 46);
    ponovi->addWidget(GradBtn18);
    ponovi->addWidget(OPCIJA53);

    // The lock lies over the two buttons until the administrator's password
    // is confirmed; then it is gone for the rest of the run.
    Panel145 = panel(Panel4, QStringLiteral("Panel145"));
    Panel145->setAutoFillBackground(true);
    auto* zakljucano = new QHBoxLayout(Panel145);
    zakljucano->setContentsMargins(4, 2, 4, 2);
    Label146 = natpis(Panel145, QStringLiteral("Label146"), QStringLiteral("Unesite password"));
    Edit67 = polje(Panel145, QStringLiteral("Edit67"));
    Edit67->setEchoMode(QLineEdit::Password);
    // The password takes at most 20 characters.
    Edit67->setMaxLength(20);
    Edit67->setFixedWidth(110);
    OPCIJA33 = Dodir::dugme(Panel145, QStringLiteral("OPCIJA33"), QStringLiteral("T"), 46, 46);
    GradBtn19 = Dodir::dugme(Panel145, QStringLiteral("GradBtn19"), QStringLiteral("OK"), 56, 46);
    for (QWidget* w : std::initializer_list<QWidget*>{Label146, Edit67, OPCIJA33, GradBtn19})
        zakljucano->addWidget(w);
    // The filter on Panel4 keeps the lock sized to it on every resize.
    Panel4->installEventFilter(this);

    // The gateway's answers to the last receipt.
    Panel15 = panel(this, QStringLiteral("Panel15"));
    // The geometry is set once, from the screen's size at this moment: 40 px in from the left and
    // right, and 60 px from the top and bottom.
    Panel15->setGeometry(40, 60, width() - 80, height() - 120);
    Panel15->setAutoFillBackground(true);
    auto* odgovori = new QGridLayout(Panel15);
    // The checked button chooses which stored answer file RadioGroup1Click reads; the bill's is
    // checked by default.
    RadioGroup1Rac = new QRadioButton(QStringLiteral("RAC_.xml"), Panel15);
    RadioGroup1Rac->setObjectName(QStringLiteral("RadioGroup1Rac"));
    RadioGroup1Rac->setChecked(true);
    RadioGroup1Art = new QRadioButton(QStringLiteral("ART_.xml"), Panel15);
    RadioGroup1Art->setObjectName(QStringLiteral("RadioGroup1Art"));
    Label32 = natpis(Panel15, QStringLiteral("Label32"));
    Memo1 = new QPlainTextEdit(Panel15);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // A fixed-width font keeps the answer's columns aligned.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    GradBtn27 = Dodir::dugme(Panel15, QStringLiteral("GradBtn27"), QStringLiteral("X"), 46, 46);
    odgovori->addWidget(RadioGroup1Rac, 0, 0);
    odgovori->addWidget(RadioGroup1Art, 0, 1);
    odgovori->addWidget(Label32, 0, 2);
    odgovori->addWidget(GradBtn27, 0, 3);
    odgovori->addWidget(Memo1, 1, 0, 1, 4);
    Panel15->hide();
}

bool TFNaplata::eventFilter(QObject* o, QEvent* e)
{
    // The picture passes a double click on to its panel: handled once.
    if ((o == Panel1 || o == Image17) && e->type() == QEvent::MouseButtonDblClick) {
        // Returning true stops the double click here, so it is handled once and not again by the
        // panel.
        Panel1DblClick();
        return true;
    }
    // The delivery panel's fields: a tap on a search field, and the keys.
    if (o == Edit10 || o == Edit12) {
        // A press on a search field clears the search, unless a new customer is being entered.
        if (e->type() == QEvent::MouseButtonPress)
            klikNaPretragu();
    }
    // A key that tasterKupca handles is consumed; any other goes on to the field.
    if ((o == Edit10 || o == Edit11 || o == Edit12) && e->type() == QEvent::KeyPress
        && tasterKupca(static_cast<QLineEdit*>(o), static_cast<QKeyEvent*>(e)->key()))
        return true;
    // The lock fills the repeat panel whatever its size.
    if (o == Panel4 && e->type() == QEvent::Resize && Panel145)
        Panel145->setGeometry(Panel4->rect());
    // Every event not consumed above goes to the base dialog's filter.
    return ZaobljeniDijalog::eventFilter(o, e);
}

int TFNaplata::sto() const
{
    // The table comes from the shared sales state, not from the bill.
    return STANJE().BROJSTOLA;
}

void TFNaplata::prikaziStavke(const NaplataPosao::Stavke& stavke)
{
    const double ukupno = Formati::izPara(stavke.ukupno);
    // Cash starts at the whole total, with cheque and card at 0.
    Edit1->setValue(ukupno);
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit2->setValue(ukupno);
    // The rows are cleared first, so a whole bill leaves the grid hidden and empty.
    DBGrid1->setRowCount(0);
    DBGrid1->setVisible(m_opseg != Opseg::CeoRacun);
    if (m_opseg != Opseg::CeoRacun)
        popuni(DBGrid1, stavke);
}

void TFNaplata::procitajIznose()
{
    // Both reads run inside one Ekran::citaj: the scope's items for the amount fields, then the
    // whole bill for the VIP grid and its total.
    Ekran::citaj(this, [&] {
        prikaziStavke(NaplataPosao::stavke(m_db, m_racun, m_opseg, m_tura));
        const NaplataPosao::Stavke racun = NaplataPosao::stavke(m_db, m_racun, Opseg::CeoRacun, 0);
        popuni(DBGrid3, racun);
        DBText2->setText(Formati::dveDecimale(Formati::izPara(racun.ukupno)) + QStringLiteral(" din."));
    });
}
