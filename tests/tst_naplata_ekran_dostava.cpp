// The payment screen's home delivery: chosen before the payment, from the
// sales screen, its fields, and a new customer.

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
#include "podrska/kasa_za_test.h"
#include "podrska/naplata_ekran_okvir.h"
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

class TstNaplataEkranDostava : public QObject, protected NaplataEkranOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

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

QTEST_MAIN(TstNaplataEkranDostava)
#include "tst_naplata_ekran_dostava.moc"
