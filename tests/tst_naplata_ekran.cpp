// The payment screen's extra roads: a bill put on hold with an account code,
// a VIP card's discount and the web surcharge, a home delivery chosen
// before the payment, receipts on Galeb and GP 350, "Ponovi račun" behind
// the administrator's password, the rural household service and the HCP
// answers -- all through the screen's own controls.

#include "kod/baza/baza.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/racun15.h"
#include "podrska/raspored.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int RACUN = 15;       // the open bill
constexpr int STO = 3;          // its table
constexpr int POSLEDNJI = 20;   // broj.Zadyzenje before
constexpr int KONOBAR = 1;
constexpr int VOZAC = 2;

// round 1: beer 3 × 150, whisky 2 × 300, pizza 2 × 800 (2650)
// round 2: beer 2 × 160, service 1 × 200, flour 1 × 100 (620)
// round 3: coffee 1 × 120, beer 1.25 × 150 (307.50)
constexpr double UKUPNO = 3577.5;

} // namespace

class TstNaplataEkran : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_fk;

    QVariant vrednost(const QString& sql) { return Baza::vrednost(db, sql); }
    int broj(const QString& sql) { return vrednost(sql).toInt(); }
    qint64 pare(const QString& sql) { return Formati::uPare(vrednost(sql).toDouble()); }

    TFNaplata* ekran()
    {
        const StanjeProdaje& s = STANJE();
        TFNaplata* f = TFNaplata::instanca();
        f->pripremi(db, RACUN, s.SSEL, s.TURADODAJ, NaplataPosao::stavke(db, RACUN, s.SSEL, s.TURADODAJ));
        f->show();
        return f;
    }

    static void tapni(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    QStringList fajlovi() const { return QDir(m_fk).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        m_fk = m_dir.filePath(QStringLiteral("fk1"));
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        Sat::preskociPauze(true);
        db = TestBaza::otvori();
    }

    void init()
    {
        TestBaza::isprazni(db);
        QDir(m_fk).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        QFile::remove(NaplataDnevnik::putanja());
        QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
        {
            IniFajl ini(Putanje::iniFajl());
            ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral("1"));
            ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0000"));
            QVERIFY(ini.sacuvaj());
        }

        Podesavanja& p = PODESAVANJA();
        p.TIPKASA = QStringLiteral("2");
        p.BEZGOTOVIN_RAC_POM = QStringLiteral("0");
        p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
        p.PUTANJA_FK = m_fk;
        p.KALKULATOR_NAPLATA_POM = QStringLiteral("0");
        p.RACUN_PONOVI = QStringLiteral("1");
        p.VIP_KARTICA_POM = QStringLiteral("1");
        p.DOSTAVA_WWW_POM = QStringLiteral("2");
        p.NEFISKALNI = QStringLiteral("0");
        p.NA_CEKANJU_POM = QStringLiteral("1");
        p.PRINT_CEKANJE_POM = QStringLiteral("0");
        p.DOSTAVA_POM = QStringLiteral("1");
        p.VOZACI_KUSUR_POM = QStringLiteral("1");
        p.STAMPAJ_DOSTAVA_POM = QStringLiteral("0");
        StanjeProdaje& s = STANJE();
        s.BROJSTOLA = STO;
        s.BROJKASA = QStringLiteral("1");
        s.KONOBAR_POM = KONOBAR;
        s.KONOBAR = QStringLiteral("Marko");
        s.SSEL = Opseg::CeoRacun;
        s.TURADODAJ = 0;

        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11'), (2, 'Pera', '55')"));
        Racun15::upisi(db);
    }

    // Hold: the code panel and keypad look, then a code books the bill (the
    // whole bill frees the table, a round becomes a bill of its own) and the
    // screen closes through "Završi račun" without a receipt.
    void cekanje_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("racun");          // the bill on hold afterwards
        QTest::addColumn<double>("iznos");
        QTest::addColumn<int>("naplatio");       // RacunNaplatio
        QTest::addColumn<int>("stoRacun");       // sto.Racun afterwards
        QTest::addColumn<int>("stavki");         // items on hold
        QTest::newRow("konobar, ceo racun") << int(Opseg::CeoRacun) << 0 << "btn15" << RACUN << UKUPNO
                                            << KONOBAR << 0 << 8;
        QTest::newRow("kuca 101, tura 2") << int(Opseg::Tura) << 2 << "btn14" << POSLEDNJI + 1 << 620.0 << 7
                                          << RACUN << 3;
    }
    void cekanje()
    {
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(QString, dugme);
        QFETCH(int, racun);
        QFETCH(double, iznos);
        QFETCH(int, naplatio);
        QFETCH(int, stoRacun);
        QFETCH(int, stavki);
        Poruke::Snimac snimac;
        STANJE().SSEL = Opseg(opseg);
        STANJE().TURADODAJ = tura;
        TFNaplata* f = ekran();
        QVERIFY(f->GradBtn23->isVisible());
        QVERIFY(f->Panel10->isHidden());

        // "Stavi na čekanje" opens the codes in the hold look; twice closes them again.
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isVisible());
        QCOMPARE(f->MAPLATI_POM, 1);
        QVERIFY(f->cifre.first()->isFlat());
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isHidden());
        QCOMPARE(f->MAPLATI_POM, 0);
        QVERIFY(!f->cifre.first()->isFlat());
        // A double click on the background does the same.
        QTest::mouseDClick(f->Image17, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(f->Panel10->isVisible());
        QCOMPARE(f->MAPLATI_POM, 1);

        tapni(f->Panel10->findChild<QPushButton*>(dugme));
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->isHidden());
        QVERIFY(f->naplaceno());
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        const QString b = QString::number(racun);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = ") + b), 1);
        QCOMPARE(pare(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = ") + b),
                 Formati::uPare(iznos));
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = ") + b),
                 Formati::uPare(iznos));
        QCOMPARE(broj(QStringLiteral("SELECT RacunNaplatio FROM zaduzenje WHERE BrojDokumenta = ") + b), naplatio);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1 AND Naplaceno = 1"
                                     " AND BrojDokumenta = ") + b), stavki);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1")), stavki);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), stoRacun);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 200")), 0);
        QVERIFY(QDir(m_fk).entryList(QDir::Files).isEmpty());   // no fiscal receipt
    }

    // The hold panel names its accounts: the serving waiter and the house
    // rows; an account without a row shows its code.
    void naziviRacuna()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (6, 'Račun kuće 100', '0')"));
        TFNaplata* f = ekran();
        tapni(f->GradBtn23);
        QStringList nazivi;
        for (QPushButton* b : {f->btn15, f->btn11, f->btn14, f->btn13, f->btn12})
            nazivi << b->text();
        QCOMPARE(nazivi, (QStringList{"Marko", "Račun kuće 100", "101", "102", "105"}));
        tapni(f->GradBtn23);
        tapni(f->GradBtn12);
    }

    // A hold the database refuses (the bill was settled meanwhile) still
    // closes the screen, and nothing is reported as settled.
    void cekanjeOdbijeno()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 3"));
        tapni(f->GradBtn23);
        tapni(f->btn11);
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY(f->isHidden());
        QVERIFY(!f->naplaceno());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1")), 0);
    }

    // VIP 10 %: opening the panel keeps the prices; the card read discounts
    // every item once; "Naplati" brings the new total back and the settlement
    // records the card with the discounted total.
    void vipNaplata()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10), (5, 'Iva', '888', 20)"));
        TFNaplata* f = ekran();
        QVERIFY(f->GradBtn20->isVisible());
        tapni(f->GradBtn20);
        QVERIFY(f->Panel6->isVisible());
        QCOMPARE(f->Label15->text(), QStringLiteral("Klik za vracanje na naplatu"));
        QCOMPARE(pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")), Formati::uPare(UKUPNO));

        f->Edit6->setText(QStringLiteral(" 777 "));
        QTest::keyClick(f->Edit6, Qt::Key_Return);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QCOMPARE(f->Label12->text(), QStringLiteral("Ana"));
        QCOMPARE(f->VIP_IME->text(), QStringLiteral("Ana"));
        QCOMPARE(f->VIP_ID->text(), QStringLiteral("4"));
        QCOMPARE(f->Edit7->value(), 10.0);
        QCOMPARE(f->Label16->text(), QStringLiteral("1"));
        QCOMPARE(f->Label20->text(), QStringLiteral("Ukupno sa popustom : "));
        QCOMPARE(pare(QStringLiteral("SELECT Cena FROM zaduzenjestavke WHERE RBR = 1")), 13500);

        // A second card is not applied on top.
        f->Edit6->setText(QStringLiteral("888"));
        QTest::keyClick(f->Edit6, Qt::Key_Return);
        QCOMPARE(f->Label14->text(), QStringLiteral("Popust je već uključen"));
        QVERIFY(f->Timer1->isActive());
        QCOMPARE(f->VIP_ID->text(), QStringLiteral("4"));
        QCOMPARE(pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")), 321975);

        tapni(f->OPCIJA13);   // "Naplati"
        QVERIFY(f->Panel6->isHidden());
        QCOMPARE(Formati::uPare(f->Edit1->value()), 321975);
        QCOMPARE(Formati::uPare(f->Edit2->value()), 321975);

        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = 15")), 321975);
        QCOMPARE(pare(QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 15")), 321975);
        QCOMPARE(broj(QStringLiteral("SELECT VIP FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT vrednost FROM vip WHERE id = 4")), 3220);   // 3,219.75 to a whole
        QCOMPARE(broj(QStringLiteral("SELECT vrednost FROM vip WHERE id = 5")), 0);
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        // The paid prices stay.
        QCOMPARE(pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")), 321975);
    }

    // The discount is the bill's, not the screen's: a payment that failed
    // (the gateway folder is not there), "Odustani", the screen opened
    // again -- it shows the card, a second read gives no second discount,
    // and the paid bill records the card and its amount.
    void vipPosleNeuspeleNaplate()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10)"));
        const auto ukupno = [this] { return pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")); };
        const auto citaj = [](TFNaplata* f) {
            tapni(f->GradBtn20);
            f->Edit6->setText(QStringLiteral("777"));
            QTest::keyClick(f->Edit6, Qt::Key_Return);
            tapni(f->OPCIJA13);
        };
        PODESAVANJA().PUTANJA_FK = m_dir.filePath(QStringLiteral("nema"));
        TFNaplata* f = ekran();
        citaj(f);
        QCOMPARE(ukupno(), 321975);
        tapni(f->GradBtn9);
        QVERIFY(!f->naplaceno());
        QCOMPARE(snimac.tekstovi.size(), 1);
        tapni(f->GradBtn12);   // "Odustani"
        QVERIFY(f->isHidden());
        QCOMPARE(ukupno(), 321975);

        PODESAVANJA().PUTANJA_FK = m_fk;
        f = ekran();
        QCOMPARE(f->VIP_ID->text(), QStringLiteral("4"));
        QCOMPARE(f->Label12->text(), QStringLiteral("Ana"));
        QCOMPARE(f->Label16->text(), QStringLiteral("1"));
        QCOMPARE(Formati::uPare(f->Edit1->value()), 321975);
        citaj(f);
        QCOMPARE(f->Label14->text(), QStringLiteral("Popust je već uključen"));
        QCOMPARE(ukupno(), 321975);
        QCOMPARE(Formati::uPare(f->Edit1->value()), 321975);
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        QCOMPARE(snimac.tekstovi.size(), 1);
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = 15")), 321975);
        QCOMPARE(broj(QStringLiteral("SELECT VIP FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT vrednost FROM vip WHERE id = 4")), 3220);
        tapni(f->GradBtn13);
    }

    // After "Račun" only "Završi račun" is left: the VIP, hold and web order
    // controls are off with the payment's; an account code or a card that
    // still arrives is refused with what happened here -- the bill was paid
    // at this till, or its receipt left it unrecorded -- and changes nothing.
    void posleRacuna_data()
    {
        QTest::addColumn<bool>("naplaceno");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("naplaćen") << true << NaplataPosao::PORUKA_NAPLACEN_OVDE;
        QTest::newRow("izdat, nije evidentiran") << false << NaplataPosao::PORUKA_IZDAT_OVDE;
    }
    void posleRacuna()
    {
        QFETCH(bool, naplaceno);
        QFETCH(QString, poruka);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10)"));
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isVisible());
        tapni(f->GradBtn23);
        if (!naplaceno)
            NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 1062); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        Poruke::Snimac snimac;
        tapni(f->GradBtn9);
        QCOMPARE(f->naplaceno(), naplaceno);
        QVERIFY(f->GradBtn13->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{f->GradBtn9, f->GradBtn10, f->GradBtn12, f->GradBtn14,
                                                           f->GradBtn15, f->GradBtn16, f->GradBtn17, f->GradBtn20,
                                                           f->GradBtn23, f->CheckBox1})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->Panel10->isHidden());
        QVERIFY(f->Panel6->isHidden());

        const QString stavke = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', BrojDokumenta, Cena, Cekanje)"
                                              " ORDER BY RBR) FROM zaduzenjestavke");
        const QString pre = vrednost(stavke).toString();
        snimac.tekstovi.clear();
        f->Edit5->setText(QStringLiteral("100"));
        f->Edit6->setText(QStringLiteral("777"));
        f->Edit6KeyDown();
        f->GradBtn23Click();
        f->GradBtn20Click();
        QCOMPARE(snimac.tekstovi, QStringList(4, poruka));
        QCOMPARE(vrednost(stavke).toString(), pre);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE NaCekanju <> 0")), 0);
        QVERIFY(f->isVisible());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
    }

    // A web order whose payment locked the screen without settling
    // ("Završi račun"): the bill keeps its surcharge, the screen opened again
    // shows the box ticked, and ticking it again adds nothing.
    void wwwPosleZakljucaneNaplate()
    {
        Poruke::Snimac snimac;
        const auto ukupno = [this] { return pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")); };
        const qint64 pocetno = ukupno();
        TFNaplata* f = ekran();
        f->CheckBox1->setChecked(true);
        const qint64 saPovisicom = ukupno();
        QVERIFY(saPovisicom > pocetno);
        PODESAVANJA().TIPKASA = QStringLiteral("1");   // refused by the device family; the screen locks
        tapni(f->GradBtn9);
        QVERIFY(!f->naplaceno());
        QVERIFY(f->GradBtn13->isEnabled());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        QCOMPARE(ukupno(), saPovisicom);

        PODESAVANJA().TIPKASA = QStringLiteral("2");
        f = ekran();
        QVERIFY(f->CheckBox1->isChecked());
        QCOMPARE(Formati::uPare(f->Edit1->value()), saPovisicom);
        f->CheckBox1->setChecked(false);
        QCOMPARE(ukupno(), pocetno);
        f->CheckBox1->setChecked(true);
        f->CheckBox1->setChecked(true);
        QCOMPARE(ukupno(), saPovisicom);
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = 15")), saPovisicom);
        QCOMPARE(broj(QStringLiteral("SELECT Dostava_www FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        tapni(f->GradBtn13);
    }

    // Taking the changes back: closing the panel with a discount on, an
    // unknown card, "Ponisti", and the web surcharge on and off; the amount
    // to pay follows the bill every time, and a settlement after it all
    // records no card.
    void vipPonistavanje()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Cena = 140, Popust = 5 WHERE RBR = 8"));
        const qint64 pocetno = Formati::uPare(UKUPNO - 1.25 * 10);
        TFNaplata* f = ekran();
        const auto citaj = [f](const QString& kartica) {
            tapni(f->GradBtn20);
            f->Edit6->setText(kartica);
            QTest::keyClick(f->Edit6, Qt::Key_Return);
        };
        const auto ukupno = [this] { return pare(QStringLiteral("SELECT SUM(Cena * Kolicina) FROM zaduzenjestavke")); };

        citaj(QStringLiteral("777"));
        QVERIFY(ukupno() < pocetno);
        tapni(f->GradBtn20);   // closing takes it back
        QVERIFY(f->Panel6->isHidden());
        QCOMPARE(ukupno(), pocetno);
        QCOMPARE(pare(QStringLiteral("SELECT Cena FROM zaduzenjestavke WHERE RBR = 8")), 14000);
        QCOMPARE(Formati::uPare(f->Edit1->value()), pocetno);
        QVERIFY(f->VIP_ID->text().isEmpty());

        tapni(f->GradBtn20);   // opened again: read, then an unknown card
        f->Edit6->setText(QStringLiteral("777"));
        QTest::keyClick(f->Edit6, Qt::Key_Return);
        f->Edit6->setText(QStringLiteral("000"));
        QTest::keyClick(f->Edit6, Qt::Key_Return);
        QCOMPARE(f->Label14->text(), QStringLiteral("Ne postoji korisnik"));
        QCOMPARE(ukupno(), pocetno);
        QCOMPARE(f->Label16->text(), QStringLiteral("0"));
        QVERIFY(f->VIP_ID->text().isEmpty());

        f->Edit6->setText(QStringLiteral("777"));
        QTest::keyClick(f->Edit6, Qt::Key_Return);
        tapni(f->GradBtn22);   // "Ponisti"
        QCOMPARE(ukupno(), pocetno);
        QCOMPARE(f->Label20->text(), QStringLiteral("Ukupno za naplatu"));
        tapni(f->OPCIJA13);
        QCOMPARE(Formati::uPare(f->Edit1->value()), pocetno);

        // Web order: +20 % and back.
        f->CheckBox1->setChecked(true);
        QCOMPARE(f->WWW_POM, 1);
        QCOMPARE(Formati::uPare(f->Edit1->value()), ukupno());
        QVERIFY(ukupno() > pocetno);
        f->CheckBox1->setChecked(false);
        QCOMPARE(ukupno(), pocetno);
        QCOMPARE(Formati::uPare(f->Edit1->value()), pocetno);
        QCOMPARE(pare(QStringLiteral("SELECT Popust FROM zaduzenjestavke WHERE RBR = 8")), 500);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));

        // Web order ticked, then "Odustani": the surcharge goes, the screen closes.
        f->CheckBox1->setChecked(true);
        tapni(f->GradBtn12);
        QVERIFY(f->isHidden());
        QCOMPARE(ukupno(), pocetno);

        f = ekran();
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        QCOMPARE(broj(QStringLiteral("SELECT COALESCE(VIP, 0) FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = 15")), pocetno);
        tapni(f->GradBtn13);
    }

    // Delivery: a round is refused; the customer list filters by phone; a
    // driver is required and his float follows the amount; the confirmed
    // customer goes onto the bill and the settlement stores the delivery.
    void dostava()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon) VALUES"
            " (7, 'Jovan', 'Glavna 1', '064123'), (8, 'Milan', 'Mala 2', '011999')"));

        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 1;
        TFNaplata* f = ekran();
        tapni(f->GradBtn17);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Dostava moze da se radi samo za cela zaduženja."));
        QVERIFY(f->Panel11->isHidden());
        tapni(f->GradBtn12);

        snimac.obrisi();
        STANJE().SSEL = Opseg::CeoRacun;
        STANJE().TURADODAJ = 0;
        f = ekran();
        tapni(f->GradBtn17);
        QVERIFY(f->Panel11->isVisible());
        QCOMPARE(f->Label9->text(), QStringLiteral("Dostava"));
        QAbstractItemModel* m = f->DBGrid4->model();
        QCOMPARE(m->rowCount(), 2);
        f->Edit10->setText(QStringLiteral("*"));   // typed text, not a pattern
        QCOMPARE(m->rowCount(), 0);
        f->Edit10->setText(QStringLiteral("064"));
        QCOMPARE(m->rowCount(), 1);
        f->DBGrid4->selectRow(0);

        tapni(f->GradBtn24);   // no driver yet
        QCOMPARE(snimac.poslednji(), QStringLiteral("Odredite vozaca dostave"));
        QCOMPARE(broj(QStringLiteral("SELECT COALESCE(SifraKomintenta, 0) FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        QCOMPARE(f->Edit13->echoMode(), QLineEdit::Password);
        f->Edit13->setText(QStringLiteral("99"));
        QTest::keyClick(f->Edit13, Qt::Key_Return);
        QCOMPARE(f->Label28->text(), QStringLiteral("Ne postoji zaposleni"));
        QVERIFY(f->Label29->text().isEmpty());
        f->Edit13->setText(QStringLiteral("55"));
        QTest::keyClick(f->Edit13, Qt::Key_Return);
        QCOMPARE(f->Label28->text(), QStringLiteral("Pera"));
        QCOMPARE(f->Label29->text(), QStringLiteral("422.5"));
        QCOMPARE(f->DOS_VOZAC_RBR, VOZAC);
        QVERIFY(f->Edit13->text().isEmpty());

        snimac.obrisi();
        tapni(f->GradBtn24);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->Panel11->isHidden());
        QCOMPARE(f->SIF_KOM_POM, 7);
        QCOMPARE(f->Label27->text(), QStringLiteral("Jovan"));
        QCOMPARE(f->Label31->text(), QStringLiteral("Dostavio : Pera"));
        QCOMPARE(STANJE().DOS_ADR_POM, QStringLiteral("Glavna 1"));
        QCOMPARE(broj(QStringLiteral("SELECT SifraKomintenta FROM zaduzenje WHERE BrojDokumenta = 15")), 7);
        QCOMPARE(broj(QStringLiteral("SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(vrednost(QStringLiteral("SELECT NAPOMENA FROM zaduzenje WHERE BrojDokumenta = 15")).toString(),
                 QStringLiteral("Dostava hrane"));

        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT Vozac FROM zaduzenje WHERE BrojDokumenta = 15")), VOZAC);
        QCOMPARE(pare(QStringLiteral("SELECT Vozac_Kusur FROM zaduzenje WHERE BrojDokumenta = 15")), 42250);
        QCOMPARE(broj(QStringLiteral("SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        tapni(f->GradBtn13);
    }

    // The families other than HCP on the screen: "Račun" leaves the receipt
    // in the gateway folder, settles the bill and locks the screen.
    void porodice_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QString>("uredjaj");
        QTest::newRow("Galeb, ceo racun") << "5" << int(Opseg::CeoRacun) << "ABC_1.xml" << "Galeb";
        QTest::newRow("GP 350, tura") << "7" << int(Opseg::Tura) << "Prodaja_1.txt" << "Galeb GP 350";
        QTest::newRow("EI partner, tura") << "3" << int(Opseg::Tura) << "00001.bon" << "EI partner";
        QTest::newRow("Geneko, ceo racun") << "4" << int(Opseg::CeoRacun) << "racun.inp" << "Geneko";
        QTest::newRow("INT Raster, tura") << "6" << int(Opseg::Tura) << "komanda.txt" << "INT Raster";
        QTest::newRow("FP 600, ceo racun") << "8" << int(Opseg::CeoRacun) << "komanda.txt" << "INT Raster FP 600";
    }

    void porodice()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(QString, fajl);
        QFETCH(QString, uredjaj);
        Poruke::Snimac snimac;
        PODESAVANJA().TIPKASA = tipKase;
        STANJE().SSEL = Opseg(opseg);
        STANJE().TURADODAJ = 2;
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        QCOMPARE(f->Label2->text(), uredjaj);
        const QString hcpRacun = f->HCP_RACUN_POM;
        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(fajlovi(), QStringList{fajl});
        const int racun = opseg == int(Opseg::CeoRacun) ? RACUN : POSLEDNJI + 1;
        QCOMPARE(f->BR_RACUN_PONOVI, racun);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 1);
        QCOMPARE(f->HCP_RACUN_POM, hcpRacun);   // only HCP receipts are remembered
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        tapni(f->GradBtn13);
    }

    // A file of the name still in the gateway folder: "Račun" shows the error
    // and stays open; once the gateway took the file it settles.
    void cekaGateway()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().TIPKASA = QStringLiteral("4");
        {
            QFile f(m_fk + QStringLiteral("/racun.inp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("prethodni");
        }
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        tapni(f->GradBtn9);
        QCOMPARE(snimac.tekstovi, QStringList{QStringLiteral(
            "Fiskalni račun nije izdat i račun nije naplaćen.\nFajl racun.inp nije isporučen u folder %1: tamo je još "
            "fajl istog imena koji program fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da "
            "li još neka kasa ima isti folder za isporuku (PutanjaFK).").arg(m_fk)});
        QCOMPARE(snimac.vrste, QList<Poruke::Vrsta>{Poruke::Vrsta::Greska});
        QVERIFY(!f->naplaceno());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(!f->GradBtn13->isEnabled());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        QVERIFY(QFile::remove(m_fk + QStringLiteral("/racun.inp")));   // the gateway took it
        snimac.obrisi();
        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(fajlovi(), QStringList{"racun.inp"});
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        tapni(f->GradBtn13);
    }

    // "Ponovi račun": the repeat panel shows after the settlement, covered by
    // the lock until the administrator's password is given; the question,
    // then the round's new bill sent again.
    void ponovi()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pristup (OsobaID, Ime, Lozinka, Indikator) VALUES"
                                        " (1, 'administrator', :L, 1), (2, 'konobar', :K, 0)"),
                     {{QStringLiteral("L"), Lozinke::hesiraj(QStringLiteral("4321"), 1000)},
                      {QStringLiteral("K"), Lozinke::hesiraj(QStringLiteral("1111"), 1000)}});
        PODESAVANJA().TIPKASA = QStringLiteral("5");
        PODESAVANJA().RACUN_PONOVI = QStringLiteral("2");
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 2;
        TFNaplata* f = ekran();
        QVERIFY(f->Panel4->isHidden());
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        QVERIFY(f->Panel4->isVisible());
        QVERIFY(f->Panel145->isVisible());
        QCOMPARE(f->Panel145->geometry(), f->Panel4->rect());
        QCOMPARE(f->Edit67->echoMode(), QLineEdit::Password);
        QCOMPARE(f->Edit67->maxLength(), 20);

        // The waiter's password, then a wrong one: cleared, still locked.
        for (const char* lozinka : {"1111", "43210"}) {
            f->Edit67->setText(QString::fromLatin1(lozinka));
            tapni(f->GradBtn19);
            QVERIFY(f->Edit67->text().isEmpty());
            QVERIFY(f->Panel145->isVisible());
        }
        f->Edit67->setText(QStringLiteral("4321"));
        tapni(f->GradBtn19);
        QVERIFY(f->Panel145->isHidden());
        QVERIFY(snimac.tekstovi.isEmpty());

        snimac.odgovori = {false};
        tapni(f->GradBtn18);
        QCOMPARE(snimac.tekstovi, QStringList{"Da li sigurni da zelite da ponovite račun?"});
        QCOMPARE(fajlovi(), QStringList{"ABC_1.xml"});
        tapni(f->GradBtn18);
        QCOMPARE(snimac.tekstovi.size(), 2);
        QCOMPARE(fajlovi(), (QStringList{"ABC_1.xml", "ABC_2.xml"}));
        QFile ponovljen(m_fk + QStringLiteral("/ABC_2.xml"));
        QVERIFY(ponovljen.open(QIODevice::ReadOnly));
        const QString t = QString::fromUtf8(ponovljen.readAll());
        QCOMPARE(t.count(QStringLiteral("<ROW ART_ID=\"")), 5);   // 3 items, KRAJBONA, PAY_1 (cash)
        QVERIFY(t.contains(QStringLiteral("ART_ID=\"PAY_1\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"620.00\"")));
        // The lock stays open for the rest of the run.
        tapni(f->GradBtn13);
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        tapni(f->GradBtn9);
        QVERIFY(f->Panel4->isVisible());
        QVERIFY(f->Panel145->isHidden());
        tapni(f->GradBtn13);
    }

    // The rural household service on the screen: a round is refused, amounts
    // that do not match show the label, cash below 0 is refused; a family that
    // cannot issue it says so and the screen locks with the bill unpaid.
    void selo()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().SEOSKO_DOM_POM = QStringLiteral("1");
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                        " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 1;
        TFNaplata* f = ekran();
        QVERIFY(f->GradBtn11->isVisible());
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(),
                 QStringLiteral("Usluga seoskog domacinstva moze da se naplati samo kroz zaduzenje celog stola."));
        QVERIFY(f->GradBtn11->isEnabled());
        tapni(f->GradBtn12);

        snimac.obrisi();
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        f->Edit2->setValue(100);
        tapni(f->GradBtn11);
        QVERIFY(f->Label8->isVisible());
        QVERIFY(snimac.tekstovi.isEmpty());
        f->Edit4->setValue(UKUPNO + 100);
        QVERIFY(f->Edit2->value() < 0);
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nepravilan iznos za naplatu"));
        QVERIFY(f->GradBtn11->isEnabled());
        QVERIFY(f->GradBtn9->isEnabled());

        tapni(f->GradBtn10);   // "Poništi": all in cash
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nije uradjena opcija za HCP uredjaje"));
        QVERIFY(!f->GradBtn11->isEnabled());
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(!f->naplaceno());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QVERIFY(fajlovi().isEmpty());
        tapni(f->GradBtn13);
    }

    // The HCP answer to the last receipt: only with Debug_HCP_FP "1"; a
    // missing answer says so; each view adds its lines to the memo.
    void odgovori()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        tapni(f->GradBtn9);
        QCOMPARE(f->HCP_RACUN_POM, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(f->HCP_ARTIKAL_POM, QStringLiteral("ART_100001.xml"));
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");
        tapni(f->SpeedButton2);
        QVERIFY(f->Panel15->isHidden());

        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("1");
        f->Memo1->setPlainText(QStringLiteral("staro"));
        tapni(f->SpeedButton2);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Ne postoji fajl za citanje"));
        QVERIFY(f->Panel15->isVisible());
        QCOMPARE(f->Label32->text(), QStringLiteral("RAC_100001.xml"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("staro"));

        const QString folder = Putanje::mapirajFolder(QStringLiteral("C:\\HCP\\From_FP\\"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* ime : {"RAC_100001.xml", "ART_100001.xml"}) {
            QFile o(folder + u'/' + QString::fromLatin1(ime));
            QVERIFY(o.open(QIODevice::WriteOnly));
            o.write(QByteArray("<OK ") + ime + "/>\r\nkraj\r\n");
        }
        tapni(f->GradBtn27);
        QVERIFY(f->Panel15->isHidden());
        tapni(f->SpeedButton2);
        tapni(f->SpeedButton2);
        QCOMPARE(f->Memo1->toPlainText(),
                 QStringLiteral("staro\n<OK RAC_100001.xml/>\nkraj\n<OK RAC_100001.xml/>\nkraj"));
        QTest::mouseClick(f->RadioGroup1Art, Qt::LeftButton);
        QCOMPARE(f->Label32->text(), QStringLiteral("ART_100001.xml"));
        QVERIFY(f->Memo1->toPlainText().endsWith(QStringLiteral("kraj\n<OK ART_100001.xml/>\nkraj")));
        // An answer was looked at: the first "Završi račun" warns, the next closes.
        tapni(f->GradBtn13);
        QVERIFY(f->isVisible());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");
    }

    // A delivery set on the sales screen (driver, float, customer on the
    // bill) comes onto the payment screen and survives the payment and the
    // hold: the bill keeps its driver, float and delivery mark.
    void dostavaSaProdaje_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("Račun") << "GradBtn9";
        QTest::newRow("na čekanje, konobar") << "btn15";
    }

    void dostavaSaProdaje()
    {
        QFETCH(QString, dugme);
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon) VALUES (7, 'Jovan', 'Glavna 1', '064123')"));
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta = 7, Vozac = 2, Vozac_Kusur = 422.5, KucnaDostava = 1,"
            " NAPOMENA = 'Dostava hrane', NAPOMENA1 = '20:15', NAPOMENA2 = 'bez luka' WHERE BrojDokumenta = 15"));
        TFNaplata* f = ekran();
        QCOMPARE(f->Label9->text(), QStringLiteral("Dostava"));
        QCOMPARE(f->Label27->text(), QStringLiteral("Ime : Jovan"));
        QCOMPARE(f->Label29->text(), QStringLiteral("422.5"));
        QCOMPARE(f->Label31->text(), QStringLiteral("Pera"));
        QCOMPARE(f->DOS_VOZAC_RBR, VOZAC);
        if (dugme == QLatin1String("btn15"))
            tapni(f->GradBtn23);
        tapni(f->findChild<QPushButton*>(dugme));
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Vozac FROM zaduzenje WHERE BrojDokumenta = 15")), VOZAC);
        QCOMPARE(pare(QStringLiteral("SELECT Vozac_Kusur FROM zaduzenje WHERE BrojDokumenta = 15")), 42250);
        QCOMPARE(broj(QStringLiteral("SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        if (f->isVisible())
            tapni(f->GradBtn13);

        // A bill without a delivery shows none.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 0, Vozac = 0 WHERE BrojDokumenta = 15"));
        f = ekran();
        QCOMPARE(f->Label9->text(), QString());
        QCOMPARE(f->DOS_VOZAC_RBR, 0);
        tapni(f->GradBtn12);
    }

    // "Završi račun" after a look at the device's answer: the warning, the
    // screen stays open and the answer is cleared; the next tap closes it.
    // The CT family's word goes to the sales screen, not into a box.
    void zavrsiIComtrade()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        f->Memo1->setPlainText(QStringLiteral("<GRESKA/>"));
        tapni(f->GradBtn13);
        QCOMPARE(snimac.tekstovi.value(0),
                 QStringLiteral("Racun nije propisno izasao. Molim vas, proverite da li je : \r\n"
                                "1 : Fiskalni uredjaj pravilno povezan sa racunarom\r\n"
                                "2 : Papir za stampanje pravilno postavljen na uredjaj\r\n\r\nPonovite stampu "));
        QVERIFY(f->isVisible());
        QVERIFY(f->Memo1->toPlainText().isEmpty());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");

        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 0 WHERE BrojDokumenta = 15"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 0"));
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 15 WHERE Sro = 3"));
        PODESAVANJA().TIPKASA = QStringLiteral("1");
        for (const auto& [opseg, tura, rec] : {std::tuple{Opseg::CeoRacun, 0, "Comtrade kasa nije vise podrzana"},
                                               std::tuple{Opseg::Tura, 2, "Comtrade"}}) {
            snimac.obrisi();
            STANJE().SSEL = opseg;
            STANJE().TURADODAJ = tura;
            f = ekran();
            tapni(f->GradBtn9);
            QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
            QCOMPARE(f->porukaProdaje(), QString::fromUtf8(rec));
            QVERIFY(!f->naplaceno());
            QVERIFY(f->GradBtn13->isEnabled());
            tapni(f->GradBtn13);
        }
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        // The repeat on the CT family: the question, then the word on the
        // sales screen and no box.
        snimac.obrisi();
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        f->GradBtn18->click();
        QCOMPARE(snimac.tekstovi, QStringList{QStringLiteral("Da li sigurni da zelite da ponovite račun?")});
        QCOMPARE(f->porukaProdaje(), QStringLiteral("Comtrade kasa nije vise podrzana"));
        tapni(f->GradBtn13);
    }

    // "Novac" from the screen's keypad: a tap on the field, then the digits
    // give the money and the change; "Gotovina" sends the keys back to cash.
    // Every button the dialog shows lies whole inside it and apart.
    void dugmadUnutar()
    {
        PODESAVANJA().KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        const QString izvan = Raspored::dugmeIzvan(f);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        tapni(f->GradBtn12);
    }

    // The keypad types into the field last chosen, by its button or by a
    // tap on the field itself, starting afresh in each; the rest follows
    // in cash.
    void tastaturaUIzabranoPolje()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        const auto kucaj = [f](const char* cifre) {
            for (const char* c = cifre; *c; ++c)
                f->findChild<QPushButton*>(QStringLiteral("btn%1").arg(*c == '0' ? 10 : *c - '0'))->click();
        };
        tapni(f->GradBtn16);
        kucaj("100");
        QCOMPARE(f->Edit2->value(), 100.0);
        QTest::mouseClick(f->Edit4->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(f->NACIN_PLACANJA, 3);
        kucaj("1000");
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), UKUPNO - 1000);
        QTest::mouseClick(f->Edit3->findChild<QLineEdit*>(), Qt::LeftButton);
        kucaj("50");
        QCOMPARE(f->Edit3->value(), 50.0);
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), UKUPNO - 1050);
        // Back in cash the keys type over the rest the screen put there.
        QTest::mouseClick(f->Edit2->findChild<QLineEdit*>(), Qt::LeftButton);
        kucaj("7");
        QCOMPARE(f->Edit2->value(), 7.0);
        tapni(f->GradBtn14);
        kucaj("9999999");
        QCOMPARE(f->Edit4->value(), 9999999.0);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        kucaj("0");
        QCOMPARE(snimac.tekstovi.size(), 1);
        QCOMPARE(f->Edit4->value(), 9999999.0);
        tapni(f->GradBtn12);
    }

    // The VIP card by touch: its own pad types into the card field, "C"
    // empties it, "Enter" reads the card.
    void vipSaTastature()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10)"));
        TFNaplata* f = ekran();
        tapni(f->GradBtn20);
        QVERIFY(f->Panel6->isVisible());
        const auto taster = [f](int c) { return f->Panel6->findChild<QPushButton*>(QStringLiteral("VipTaster%1").arg(c)); };
        for (int c : {1, 2})
            tapni(taster(c));
        QCOMPARE(f->Edit6->text(), QStringLiteral("12"));
        tapni(f->VipBrisi);
        QVERIFY(f->Edit6->text().isEmpty());
        for (int c : {7, 7, 7})
            tapni(taster(c));
        tapni(f->VipUnesi);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QCOMPARE(f->Label12->text(), QStringLiteral("Ana"));
        QVERIFY(f->Edit6->width() >= 40 && f->Edit6->height() >= 40);
        tapni(f->GradBtn20);
        tapni(f->GradBtn12);
    }

    void novacSaTastature()
    {
        PODESAVANJA().KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        QVERIFY(f->Panel8->isVisible());
        QTest::mouseClick(f->Edit8->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(f->MAPLATI_POM, 10);
        for (const char* c : {"4", "0", "0", "0"})
            f->btn1Click(QString::fromLatin1(c));
        QCOMPARE(f->Edit8->value(), 4000.0);
        QCOMPARE(f->Edit9->value(), 422.5);
        QCOMPARE(f->Edit2->value(), UKUPNO);
        tapni(f->GradBtn16);
        f->btn1Click(QStringLiteral("7"));
        QCOMPARE(f->Edit2->value(), 7.0);
        QCOMPARE(f->Edit8->value(), 4000.0);
        tapni(f->GradBtn12);
    }

    // The delivery panel by touch and keys: marked for delivery without a
    // customer it does not open; a tap on a search field starts the search
    // again; Enter turns the search into a new customer's entry and moves
    // to the name, Enter there saves; arrows move between the fields; a
    // missing phone or address is asked for in red.
    void dostavaPolja()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon) VALUES (7, 'Jovan', 'Glavna 1', '064123')"));
        TFNaplata* f = ekran();
        f->Label9->setText(QStringLiteral("Dostava"));
        tapni(f->GradBtn17);
        QVERIFY(f->Panel11->isHidden());
        f->Label9->clear();
        tapni(f->GradBtn17);
        QVERIFY(f->Panel11->isVisible());
        QVERIFY(f->Edit11->isHidden());

        f->Edit10->setText(QStringLiteral("064"));
        f->Edit12->setText(QStringLiteral("Gla"));
        QCOMPARE(f->DBGrid4->model()->rowCount(), 1);
        QTest::mouseClick(f->Edit12, Qt::LeftButton);
        QCOMPARE(f->Edit10->text(), QString());
        QCOMPARE(f->Edit12->text(), QString());

        QTest::keyClick(f->Edit10, Qt::Key_Return);
        QVERIFY(f->Edit11->isVisible());
        // The panel lies over the dialog, its entry row's keys whole inside it.
        QVERIFY(f->rect().contains(QRect(f->Panel11->mapTo(f, QPoint(0, 0)), f->Panel11->size())));
        const QString izvan = Raspored::dugmeIzvan(f->Panel11);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        QTest::keyClick(f->Edit11, Qt::Key_Return);   // nothing typed: the phone is missing
        QCOMPARE(f->Label24->text(), QStringLiteral("Unesite br. tel."));
        QVERIFY(f->Label24->styleSheet().contains(QLatin1String("#ff0000")));
        f->Edit10->setText(QStringLiteral("065777"));
        QVERIFY(!f->Label24->styleSheet().contains(QLatin1String("#ff0000")));
        QTest::keyClick(f->Edit10, Qt::Key_Down);
        QVERIFY(f->Edit11->hasFocus() || !f->isActiveWindow());
        f->Edit11->setText(QStringLiteral("Mika"));
        QTest::keyClick(f->Edit11, Qt::Key_Return);   // the address is missing
        QCOMPARE(f->Label26->text(), QStringLiteral("Unesite adresu"));
        QVERIFY(f->Label26->styleSheet().contains(QLatin1String("#ff0000")));
        // A tap on a field while a customer is being entered keeps what is typed.
        QTest::mouseClick(f->Edit12, Qt::LeftButton);
        QCOMPARE(f->Edit10->text(), QStringLiteral("065777"));
        f->Edit12->setText(QStringLiteral("Nova 5"));
        QTest::keyClick(f->Edit11, Qt::Key_Return);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM partneri WHERE telefon = '065777' AND ImeKomintenta = 'Mika'"
                                     " AND adresa = 'Nova 5'")), 1);
        QVERIFY(f->Edit11->isHidden());
        QCOMPARE(f->Edit10->text(), QString());
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        tapni(f->GradBtn25);
        tapni(f->GradBtn12);
    }

    // A tap on the VIP panel or its picture resets the panel; the card of a
    // discount still on the bill stays for the settlement.
    void vipReset()
    {
        TFNaplata* f = ekran();
        tapni(f->GradBtn20);
        f->Label12->setText(QStringLiteral("Neko"));
        f->VIP_ID->setText(QStringLiteral("3"));
        f->Label16->setText(QStringLiteral("1"));
        QTest::mouseClick(f->Image1, Qt::LeftButton);
        QCOMPARE(f->Label12->text(), QString());
        QCOMPARE(f->VIP_ID->text(), QString());
        QCOMPARE(f->Label16->text(), QStringLiteral("0"));
        f->Label12->setText(QStringLiteral("Neko"));
        QTest::mouseClick(f->Panel6, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f->Label12->text(), QString());
        tapni(f->GradBtn20);
        tapni(f->GradBtn12);
    }

    // A new customer: phone and address required, saved (name "-") and
    // chosen; confirming without a chosen customer is refused.
    void dostavaNoviKupac()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().VOZACI_KUSUR_POM = QStringLiteral("0");
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon) VALUES (7, 'Jovan', 'Glavna 1', '064123')"));
        TFNaplata* f = ekran();
        tapni(f->GradBtn17);
        tapni(f->GradBtn24);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Izaberite kupca za dostavu."));
        QVERIFY(f->Panel11->isVisible());

        f->Edit12->setText(QStringLiteral("Nova 5"));
        tapni(f->OPCIJA26);
        QCOMPARE(f->Label24->text(), QStringLiteral("Unesite br. tel."));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM partneri")), 1);
        f->Edit12->clear();
        f->Edit10->setText(QStringLiteral("065777"));
        tapni(f->OPCIJA26);
        QCOMPARE(f->Label26->text(), QStringLiteral("Unesite adresu"));
        f->Edit12->setText(QStringLiteral("Nova 5"));
        tapni(f->OPCIJA26);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM partneri")), 2);
        const int nova = broj(QStringLiteral("SELECT SifraKomintenta FROM partneri WHERE telefon = '065777'"));
        QCOMPARE(vrednost(QStringLiteral("SELECT ImeKomintenta FROM partneri WHERE telefon = '065777'")).toString(),
                 QStringLiteral("-"));
        QCOMPARE(f->DBGrid4->model()->rowCount(), 2);
        QVERIFY(f->Edit10->text().isEmpty());

        snimac.obrisi();
        tapni(f->GradBtn24);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT SifraKomintenta FROM zaduzenje WHERE BrojDokumenta = 15")), nova);
        QVERIFY(f->Label31->text().isEmpty());
        tapni(f->GradBtn12);
    }
};

QTEST_MAIN(TstNaplataEkran)
#include "tst_naplata_ekran.moc"
