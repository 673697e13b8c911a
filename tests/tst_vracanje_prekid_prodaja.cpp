// A restore killed at any instant from its triggers' drop to its end while
// two tills take orders beside it: here from the drop to the triggers made
// again, and right before it ends.  (In its count before the swap:
// tst_vracanje_prekid_prodaja_brojanje; killed beside one till, and its
// leftovers: tst_vracanje_prekid.)

#include "podrska/vracanje_koje_stane.h"

#include <QtTest>

class TstVracanjePrekidProdaja : public VracanjeKojeStane::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // A restore killed while it holds the tills off, and right before it
    // ends (refused while it holds them, going through from the moment its
    // triggers are back): every order is in the rows a count read or in
    // what a trigger added.
    void ubijenoVracanjeUzProdaju_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::addColumn<bool>("prodajeUzVracanje");
        QTest::newRow("after the live triggers were dropped") << "okidaci obrisani" << false;
        QTest::newRow("right after the swap") << "tabele zamenjene" << false;
        QTest::newRow("while the triggers were made again") << "okidaci prodaje" << false;
        QTest::newRow("the triggers back, their mark not yet deleted") << "okidaci napravljeni" << false;
        QTest::newRow("right before it ends") << "zbirovi izbrojani" << true;
    }
    void ubijenoVracanjeUzProdaju()
    {
        QFETCH(QString, tacka);
        QFETCH(bool, prodajeUzVracanje);
        ubijenoUzProdaju(tacka, prodajeUzVracanje);
    }

    // The restore's till goes silent (its process frozen, its sessions
    // never closed) with the triggers down: the server ends its sessions
    // within their bounds, a till's look makes the triggers again, and both
    // tills order and settle on; nothing counted, every sum a plain count's.
    void utihloVracanjeUzProdaju()
    {
        ubijenoUzProdaju(QStringLiteral("okidaci obrisani"), false, true);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VracanjeKojeStane::detePoArgumentima(argc, argv);
    TstVracanjePrekidProdaja t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vracanje_prekid_prodaja.moc"
