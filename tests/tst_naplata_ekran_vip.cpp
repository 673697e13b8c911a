// The payment screen's VIP card and web surcharge: the card's discount on
// the bill paid with it, kept or taken back after a failed or locked
// payment, cancelled, typed on the screen's keyboard, and reset.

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

class TstNaplataEkranVip : public QObject, protected NaplataEkranOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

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

    // The screen was opened on bill 15, then the turnover was reset and a
    // new guest's bill took number 15 on the same table (another till gave
    // it a 20 % card and the web surcharge where a row takes one back).
    // Nothing the screen still offers touches the new bill: the card read,
    // "Primeni", "Ponisti", the web box either way, the delivery customer.
    void posleBrisanjaPrometa_data()
    {
        QTest::addColumn<QString>("radnja");
        QTest::addColumn<QString>("nijeUradjeno");
        const QString cene = QStringLiteral("Cene nisu promenjene.");
        QTest::newRow("kartica") << "kartica" << cene;
        QTest::newRow("Primeni") << "primeni" << cene;
        QTest::newRow("Ponisti") << "ponisti" << cene;
        QTest::newRow("www uključen") << "www+" << cene;
        QTest::newRow("www isključen") << "www-" << cene;
        QTest::newRow("kupac dostave") << "dostava" << QStringLiteral("Dostava nije upisana.");
    }

    void posleBrisanjaPrometa()
    {
        QFETCH(QString, radnja);
        QFETCH(QString, nijeUradjeno);
        Poruke::Snimac snimac;
        PODESAVANJA().VOZACI_KUSUR_POM = QStringLiteral("0");
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10), (5, 'Iva', '888', 20)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon) VALUES (7, 'Jovan', 'Glavna 1', '064123')"));
        TFNaplata* f = ekran();
        if (radnja == QLatin1String("www-"))
            f->CheckBox1->setChecked(true);   // the old bill's surcharge, gone with the reset

        Racun15::posleBrisanjaPrometa(db, POSLEDNJI);
        if (radnja == QLatin1String("ponisti"))
            QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 20, 5).ok());
        if (radnja == QLatin1String("www-"))
            QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
        const auto stanje = [this] {
            return vrednost(QStringLiteral(
                       "SELECT CONCAT_WS('|', COALESCE(SlojeviCena, ''), VipKartica, COALESCE(SifraKomintenta, 0),"
                       " KucnaDostava, COALESCE(NAPOMENA, '')) FROM zaduzenje WHERE BrojDokumenta = 15")).toString()
                   + vrednost(QStringLiteral(
                       "SELECT GROUP_CONCAT(CONCAT_WS('/', RBR, Cena, Popust) ORDER BY RBR) FROM zaduzenjestavke"))
                         .toString();
        };
        const QString pre = stanje();
        snimac.obrisi();

        if (radnja == QLatin1String("kartica")) {
            tapni(f->GradBtn20);
            f->Edit6->setText(QStringLiteral("777"));
            QTest::keyClick(f->Edit6, Qt::Key_Return);
        } else if (radnja == QLatin1String("primeni")) {
            tapni(f->GradBtn20);
            f->Edit7->setValue(10);
            tapni(f->GradBtn21);
        } else if (radnja == QLatin1String("ponisti")) {
            tapni(f->GradBtn20);
            tapni(f->GradBtn22);
        } else if (radnja == QLatin1String("www+")) {
            f->CheckBox1->setChecked(true);
        } else if (radnja == QLatin1String("www-")) {
            f->CheckBox1->setChecked(false);
        } else {
            tapni(f->GradBtn17);
            f->DBGrid4->selectRow(0);
            tapni(f->GradBtn24);
        }
        QCOMPARE(snimac.poslednji(), NaplataPosao::porukaGeneracija(RACUN, nijeUradjeno));
        QCOMPARE(stanje(), pre);
        if (f->isVisible())
            tapni(f->GradBtn12);
    }
};

QTEST_MAIN(TstNaplataEkranVip)
#include "tst_naplata_ekran_vip.moc"
