// A restore killed at any instant from its triggers' drop to its counts'
// end while two tills take orders beside it.  (Killed beside one till, and
// its leftovers: tst_vracanje_prekid.)

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/vracanje_koje_stane.h"
#include "platforma/putanje.h"
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TstVracanjePrekidProdaja : public VracanjeKojeStane::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // A restore killed at any instant from its triggers' drop to its
    // counts' end while two tills take orders (refused while the restore
    // holds them off, going through from the moment its triggers are back):
    // once the running till has looked, every trigger is there, no mark
    // is left and every kept sum is a plain count's -- every order is in
    // the rows a count read or in what a trigger added.
    void ubijenoVracanjeUzProdaju_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::newRow("after the live triggers were dropped") << "okidaci obrisani";
        QTest::newRow("right after the swap") << "tabele zamenjene";
        QTest::newRow("while the triggers were made again") << "okidaci prodaje";
        for (const char* t : {"lager 0", "prodaja 0", "prodaja 2", "kartica 1"})
            QTest::newRow(qPrintable(QStringLiteral("in a count, slice %1").arg(QLatin1String(t)))) << QString::fromLatin1(t);
        QTest::newRow("right after the counts") << "zbirovi izbrojani";
    }
    void ubijenoVracanjeUzProdaju()
    {
        QFETCH(QString, tacka);
        const KratkiPogledi kratki;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("ubijeno_uz_prodaju.sql"));
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;

        // Two tills taking orders on tables of their own, each on its own
        // connection, until told to stop.
        std::atomic<bool> dosta{false};
        std::atomic<int> prodato{0};
        std::atomic<int> pokusano{0};
        std::vector<std::thread> kase;
        for (int k = 0; k < 2; ++k)
            kase.emplace_back([&, k] {
                const QString ime = QStringLiteral("prodaje_%1").arg(k);
                {
                    const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                    while (!dosta) {
                        const int sto = 2 * k + 1 + prodato % 2;
                        ++pokusano;
                        if (ProdajaKase::prodaj(db, sto, p.konobar, p.fk, pokusano % 3 == 0).join(QString()).isEmpty())
                            ++prodato;
                        else
                            QThread::msleep(20);
                    }
                }
                QSqlDatabase::removeDatabase(ime);
            });
        const auto stanite = qScopeGuard([&] {
            dosta = true;
            for (std::thread& t : kase)
                t.join();
        });

        QProcess dete;
        const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
        // The tills go on beside the stopped restore for a moment.
        const int pre = pokusano;
        QTRY_VERIFY_WITH_TIMEOUT(pokusano > pre + 6, 30000);
        dete.kill();
        dete.waitForFinished();
        QCOMPARE(izlaz, QByteArray("STALA\n"));
        const int posleUbijanja = prodato;
        QTRY_VERIFY_WITH_TIMEOUT(prodato > posleUbijanja + 10, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                     && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                                .toInt() == 0,
                                 60000);
        dosta = true;
        for (std::thread& t : kase)
            t.join();
        kase.clear();
        // A look after the last order: nothing left waiting.
        dm.probudiBrojanje();
        QVERIFY(dm.cekajBrojanje());
        p.kasa.reset();
        sumeKaoPrebrojane();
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
