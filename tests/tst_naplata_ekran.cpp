// The payment screen's extra roads: a bill put on hold with an account code,
// a VIP card's discount and the web surcharge, and a home delivery chosen
// before the payment -- all through the screen's own controls.

#include "kod/baza/baza.h"
#include "kod/posao/cekanje_posao.h"
#include "kod/posao/dostava_posao.h"
#include "kod/ekrani/kod_fnaplata.h"
#include "kod/uredjaj/naplata_dnevnik.h"
#include "kod/posao/naplata_posao.h"
#include "kod/posao/podesavanja.h"
#include "kod/posao/stanje_prodaje.h"
#include "kod/posao/vip_posao.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
