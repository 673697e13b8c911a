// A restore killed in the slices of its counts beside two tills that take
// orders and settle, each on a thread and connection of its own.  (Killed
// from the triggers' drop to their making again: tst_vracanje_prekid_prodaja.)

#include "podrska/vracanje_koje_stane.h"

#include <QtTest>

class TstVracanjePrekidProdajaBrojanje : public VracanjeKojeStane::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // The restore stopped in a slice of each kind's count, the tills'
    // orders going through beside it, then killed: once the running till
    // has looked, every kept sum is a plain count's.
    void ubijenoBrojanjeUzProdaju_data()
    {
        QTest::addColumn<QString>("tacka");
        for (const char* t : {"lager 0", "prodaja 0", "prodaja 2", "kartica 1"})
            QTest::newRow(qPrintable(QStringLiteral("in a count, slice %1").arg(QLatin1String(t)))) << QString::fromLatin1(t);
    }
    void ubijenoBrojanjeUzProdaju()
    {
        QFETCH(QString, tacka);
        ubijenoUzProdaju(tacka, true);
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
