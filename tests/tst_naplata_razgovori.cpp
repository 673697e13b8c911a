// The payment road's conversations with the database: the screen opened
// for a bill, "Račun" settling it with an HCP receipt, and the hold
// accounts' panel -- each a fixed number of statements, whatever the bill
// holds, so a read repeated or an item read one by one shows at once.

#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "podrska/naplata_ekran_okvir.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QFrame>
#include <QPushButton>

class TstNaplataRazgovori : public QObject, protected NaplataEkranOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { TFNaplata::instanca()->hide(); }

    // The screen's opening reads the items (with the generation), the price
    // layers and the delivery; the settlement shares the restore's lock,
    // locks table and bill in one read, finds the items and locks them by
    // their key, reads them once more under the locks, holds the bill for
    // its receipt (taken, with its session's idle limit, before the receipt
    // leaves; let go right before the commit), books,
    // keeps the receipt with the bill and writes, and settles its items in
    // the receipts' intents that carried them (its own receipt's among
    // them: found by the items, locked, the items settled, the intents left
    // with none ended).  The whole bill
    // against one round (a bill of its own, with its number from the
    // counter).
    void naplata_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<int>("otvaranje");   // statements of the screen's opening
        QTest::addColumn<int>("racun");       // statements of "Račun"
        QTest::newRow("ceo racun") << int(Opseg::CeoRacun) << 0 << 3 << 23;
        QTest::newRow("tura") << int(Opseg::Tura) << 2 << 3 << 23;
    }
    void naplata()
    {
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(int, otvaranje);
        QFETCH(int, racun);
        STANJE().SSEL = Opseg(opseg);
        STANJE().TURADODAJ = tura;
        TFNaplata* f = nullptr;
        QCOMPARE(TestBaza::razgovora(db, [&] { f = ekran(); }), otvaranje);
        QCOMPARE(TestBaza::razgovora(db, [&] { tapni(f->GradBtn9); }), racun);
        QVERIFY(f->naplaceno());
    }

    // The hold accounts' names are read as their panel shows, not at every
    // opening of the screen; hidden again, nothing is read.
    void naziviRacunaNaPrikaz()
    {
        TFNaplata* f = ekran();
        QCOMPARE(TestBaza::razgovora(db, [&] { tapni(f->GradBtn23); }), 1);
        QVERIFY(f->Panel10->isVisible());
        QCOMPARE(f->btn15->text(), QStringLiteral("Marko"));
        QCOMPARE(TestBaza::razgovora(db, [&] { tapni(f->GradBtn23); }), 0);
        QVERIFY(f->Panel10->isHidden());
    }
};

QTEST_MAIN(TstNaplataRazgovori)
#include "tst_naplata_razgovori.moc"
