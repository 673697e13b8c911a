// A restore killed in its count of the kept sums before the swap beside two
// tills that take orders and settle, each on a thread and connection of its
// own.  (Killed from the triggers' drop to their making again:
// tst_vracanje_prekid_prodaja.)

#include "podrska/vracanje_koje_stane.h"

#include <QtTest>

class TstVracanjePrekidProdajaBrojanje : public VracanjeKojeStane::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // The restore stopped in its count of each kind (the stock balance's
    // done, the sales', the card's), the tills held off meanwhile, then
    // killed: the tills sell on the live database as it was, and every
    // kept sum is a plain count's.
    void ubijenoBrojanjeUzProdaju_data()
    {
        QTest::addColumn<QString>("tacka");
        for (const char* t : {"brojanje zbirova 5", "brojanje zbirova 50", "brojanje zbirova 90"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void ubijenoBrojanjeUzProdaju()
    {
        QFETCH(QString, tacka);
        ubijenoUzProdaju(tacka, false);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VracanjeKojeStane::detePoArgumentima(argc, argv);
    TstVracanjePrekidProdajaBrojanje t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vracanje_prekid_prodaja_brojanje.moc"
