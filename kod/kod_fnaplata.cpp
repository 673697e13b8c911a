#include "kod/kod_fnaplata.h"

#include "kod/hcp.h"
#include "kod/kod_ftastatura.h"
#include "kod/podesavanja.h"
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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TFNaplata* FNaplata = nullptr;

namespace {

const QString PORUKA_NEDOSTUPNO = QStringLiteral("Ova opcija još nije dostupna.");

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

// First character of a setting ('\0' for an empty one).
QChar prvi(const QString& vrednost)
{
    return vrednost.isEmpty() ? QChar() : vrednost.at(0);
}

} // namespace

TFNaplata::TFNaplata(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FNaplata"));
    setFixedSize(816, 598);

    // The background picture fills the screen and is its drag handle.
    auto* Image17 = natpis(this, QStringLiteral("Image17"));
    Image17->setGeometry(0, 0, width(), height());
    Image17->setStyleSheet(QStringLiteral("background-color: #eef2f7;"));
    Image17->lower();
    Dodir::prevlacenje(Image17, this);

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
    Edit14 = new QLineEdit(this);
    Edit14->setObjectName(QStringLiteral("Edit14"));
    Edit14->hide();
    Label8 = natpis(this, QStringLiteral("Label8"), NaplataPosao::PORUKA_NEDOVOLJNO);
    Label8->setStyleSheet(QStringLiteral("color: #c00000; font: bold 14pt 'Verdana';"));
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

    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Naziv"), QStringLiteral("Kolicina"),
                                        QStringLiteral("Cena"), QStringLiteral("Ukupno")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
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
    cifre = Dodir::tasteri(this, natpisi, imena, [this](const QString& c) { btn1Click(c); }, 72, 72);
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
    for (int i = 0; i < desni.size(); ++i)
        desno->addWidget(desni.at(i), i % 7, i / 7);
    sredina->addLayout(desno, 3);

    // Panels of the account codes, delivery, VIP card, repeat and answers.
    auto* dno = new QHBoxLayout;
    glavni->addLayout(dno);
    Panel10 = panel(this, QStringLiteral("Panel10"));
    Edit5 = new QLineEdit(Panel10);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    (new QHBoxLayout(Panel10))->addWidget(Edit5);

    Panel11 = panel(this, QStringLiteral("Panel11"));
    auto* dostava = new QVBoxLayout(Panel11);
    Label9 = natpis(Panel11, QStringLiteral("Label9"));
    Label27 = natpis(Panel11, QStringLiteral("Label27"));
    Label31 = natpis(Panel11, QStringLiteral("Label31"));
    Label29 = natpis(Panel11, QStringLiteral("Label29"));
    for (QLabel* l : {Label9, Label27, Label31, Label29})
        dostava->addWidget(l);

    Panel6 = panel(this, QStringLiteral("Panel6"));
    auto* vip = new QVBoxLayout(Panel6);
    Label15 = natpis(Panel6, QStringLiteral("Label15"));
    VIP_IME = natpis(Panel6, QStringLiteral("VIP_IME"));
    VIP_ID = natpis(Panel6, QStringLiteral("VIP_ID"));
    for (QLabel* l : {Label15, VIP_IME, VIP_ID})
        vip->addWidget(l);
    Label14 = natpis(this, QStringLiteral("Label14"));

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

    for (QWidget* w : {static_cast<QWidget*>(Panel10), static_cast<QWidget*>(Panel11),
                       static_cast<QWidget*>(Panel6), static_cast<QWidget*>(Label14),
                       static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Panel15)})
        dno->addWidget(w);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(7000);

    connect(GradBtn16, &QPushButton::clicked, this, &TFNaplata::GradBtn16Click);
    connect(GradBtn15, &QPushButton::clicked, this, &TFNaplata::GradBtn15Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFNaplata::GradBtn14Click);
    connect(Edit3, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit4, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit3Change);
    connect(Edit2, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit2Change);
    connect(GradBtn10, &QPushButton::clicked, this, &TFNaplata::GradBtn10Click);
    connect(Edit8, &QDoubleSpinBox::valueChanged, this, &TFNaplata::Edit8Change);
    if (auto* unos = Edit8->findChild<QLineEdit*>())
        Dodir::klik(unos, [this] { Edit8Click(); });
    connect(Timer1, &QTimer::timeout, this, &TFNaplata::Timer1Timer);
    connect(OPCIJA53, &QPushButton::clicked, this, &TFNaplata::OPCIJA53Click);
    connect(OPCIJA33, &QPushButton::clicked, this, &TFNaplata::OPCIJA33Click);
    connect(GradBtn27, &QPushButton::clicked, this, &TFNaplata::GradBtn27Click);
    connect(GradBtn9, &QPushButton::clicked, this, &TFNaplata::GradBtn9Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFNaplata::GradBtn13Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFNaplata::GradBtn12Click);
    // Hold, rural service, delivery, VIP card, repeat and the device's
    // answers are offered where the settings say so, but not yet built.
    for (QPushButton* b : {GradBtn23, GradBtn11, GradBtn17, GradBtn20, GradBtn18, SpeedButton2})
        connect(b, &QPushButton::clicked, this, [this] { Poruke::obavesti(PORUKA_NEDOSTUPNO, this); });

    Tastatura::prijaviEkran(this);
    Edit2Change();
}

TFNaplata* TFNaplata::instanca()
{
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
    m_naplaceno = false;

    const double ukupno = Formati::izPara(stavke.ukupno);
    Edit1->setValue(ukupno);
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit2->setValue(ukupno);
    // Digits keyed for the previous bill do not carry over into this one.
    Edit14->clear();

    DBGrid1->setRowCount(0);
    DBGrid1->setVisible(opseg != Opseg::CeoRacun);
    if (opseg != Opseg::CeoRacun) {
        DBGrid1->setRowCount(int(stavke.redovi.size()));
        for (int i = 0; i < stavke.redovi.size(); ++i) {
            const HcpStavka& s = stavke.redovi.at(i);
            const QStringList kolone{s.naziv, Formati::opsti(s.kolicina), Formati::dveDecimale(s.cena),
                                     Formati::dveDecimale(Formati::izPara(Formati::uPare(s.cena * s.kolicina)))};
            for (int k = 0; k < kolone.size(); ++k)
                DBGrid1->setItem(i, k, new QTableWidgetItem(kolone.at(k)));
        }
    }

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
    FormShow();
}

void TFNaplata::keyPressEvent(QKeyEvent* e)
{
    // Only the screen's buttons close it: a settled bill leaves through "Završi račun".
    switch (e->key()) {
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
    const bool ceo = m_opseg == Opseg::CeoRacun;
    WWW_POM = 0;

    const QChar www = prvi(p.DOSTAVA_WWW_POM);
    if (www == u'0')
        CheckBox1->hide();
    else if (www == u'1' || www == u'2')
        CheckBox1->setVisible(ceo);

    const QChar debug = prvi(p.DEBUG_HCP_FP_POM);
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

    if (!ceo)
        GradBtn20->hide();
    else if (p.VIP_KARTICA_POM == QStringLiteral("1") || p.VIP_KARTICA_POM == QStringLiteral("0"))
        GradBtn20->setVisible(p.VIP_KARTICA_POM == QStringLiteral("1"));

    Panel11->hide();
    Panel6->hide();
    Label15->clear();
    VIP_IME->clear();
    VIP_ID->clear();
    Edit5->clear();
    MAPLATI_POM = 0;
    for (QPushButton* b : cifre)
        b->setFlat(false);
    btnDecimal->setFlat(false);

    for (QPushButton* b : {GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14, GradBtn15, GradBtn16, GradBtn9})
        b->setEnabled(true);
    GradBtn13->setEnabled(false);
    Panel4->hide();
    Label8->hide();

    NACIN_PLACANJA = 1;

    const StanjeProdaje& s = STANJE();
    BROJSTOLA->setText(QStringLiteral("Broj stola ") + QString::number(s.BROJSTOLA));
    KONOBARIME->setText(s.KONOBAR);

    const QString uredjaj = nazivUredjaja(p.TIPKASA, true);
    if (!uredjaj.isEmpty())
        Label2->setText(uredjaj);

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
    DOS_VOZAC_RBR = 0;

    Edit1->setFocus();
    Edit1->selectAll();
}

void TFNaplata::btn1Click(const QString& cifra)
{
    Edit14->setText(Edit14->text() + cifra);
    const double v = Formati::broj(Edit14->text());
    switch (NACIN_PLACANJA) {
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
    Edit14->clear();
}

void TFNaplata::GradBtn16Click() { izaberi(1, Edit2); }
void TFNaplata::GradBtn15Click() { izaberi(2, Edit3); }
void TFNaplata::GradBtn14Click() { izaberi(3, Edit4); }

void TFNaplata::Edit3Change()
{
    const qint64 ostatak = Formati::uPare(Edit1->value()) - Formati::uPare(Edit3->value())
                           - Formati::uPare(Edit4->value());
    Edit2->setValue(Formati::izPara(ostatak));
}

void TFNaplata::Edit2Change()
{
    const bool minus = Edit2->value() < 0;
    Edit2->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana'; background-color: #1b4f8a; color: %1;")
                             .arg(minus ? QStringLiteral("#ff9b9b") : QStringLiteral("white")));
}

void TFNaplata::GradBtn10Click()
{
    Label8->hide();
    Edit2->setValue(Edit1->value());
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit14->clear();
}

void TFNaplata::Edit8Change()
{
    Edit9->setValue(Formati::izPara(Formati::uPare(Edit8->value()) - Formati::uPare(Edit2->value())));
}

void TFNaplata::Edit8Click()
{
    MAPLATI_POM = 10;
    Edit8->clear();
    Edit9->setValue(0);
}

void TFNaplata::Timer1Timer()
{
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
    if (i.ukupno == 0 || !GradBtn9->isEnabled())
        return;
    // From the first tap until the settlement is over: one tap, one receipt.
    GradBtn9->setEnabled(false);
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
    z.brojKase = s.BROJKASA.trimmed().toInt();
    z.konobar = s.KONOBAR_POM;
    z.iznosi = i;
    z.tipKase = p.TIPKASA;
    z.bezgotovinski = p.BEZGOTOVIN_RAC_POM;
    z.glavnaKnjiga = p.GLAVNA_KNJIGA_POM;
    z.putanjaFk = p.PUTANJA_FK;
    z.dostava = NaplataPosao::dostava(Label9->text(), Label29->text(), p.VOZACI_KUSUR_POM, DOS_VOZAC_RBR);
    z.dostavaWww = CheckBox1->isChecked();
    bool vip = false;
    const int vipId = VIP_ID->text().trimmed().toInt(&vip);
    if (vip)
        z.vip = vipId;

    if (m_opseg == Opseg::CeoRacun)
        BR_RACUN_PONOVI = m_racun;
    const NaplataPosao::Ishod r = NaplataPosao::naplati(m_db, z);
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
        if (r.stanje == S::NeEvidentirano || r.stanje == S::NijeUradjeno)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
    }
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
    if (ponovi == QStringLiteral("1") || ponovi == QStringLiteral("2"))
        Panel4->setVisible(ponovi == QStringLiteral("2"));
    for (QPushButton* b : {GradBtn9, GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14, GradBtn15, GradBtn16})
        b->setEnabled(false);
}

void TFNaplata::GradBtn13Click()
{
    const Podesavanja& p = PODESAVANJA();
    if (prvi(p.NEFISKALNI) == u'1') {
        const Isporuka d = UredjajFajl::napisi(m_db, STANJE().BROJKASA.trimmed().toInt(), UredjajFajl::HcpKom,
                                               p.PUTANJA_FK, Hcp::displejMirovanje());
        if (!d.ok)
            Poruke::upozori(d.greska, this);
    }
    STANJE().SSEL = Opseg::CeoRacun;
    WWW_POM = 0;
    CheckBox1->setChecked(false);
    accept();
}

void TFNaplata::GradBtn12Click()
{
    // Nothing was added to the bill on this screen, so there is nothing to undo.
    CheckBox1->setChecked(false);
    reject();
}
