// A restore killed at any point leaves nothing that stops the next one:
// its marked scratch databases (and a live database without triggers) are
// cleared and the next restore runs.  (A restore's course otherwise:
// tst_vracanje_tok.)

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/vracanje_koje_stane.h"
#include "platforma/putanje.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace BekapPosao;

class TstVracanjePrekid : public VracanjeKojeStane::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // A restore killed at any point leaves its marked scratch databases
    // (and at the swap a live database without triggers): the next restore
    // clears them and runs.  The old tables stay while the live database
    // lacks a table, and the restore says so.
    void prekinutoVracanje_data()
    {
        QTest::addColumn<QString>("faza");
        QTest::newRow("killed while the scratch database was made") << "napravljena";
        QTest::newRow("killed while the rows were sent") << "redovi";
        QTest::newRow("killed right before the swap") << "pre zamene";
        QTest::newRow("killed right after the swap") << "posle zamene";
        QTest::newRow("the live database lacks a table") << "bez tabele";
    }
    void prekinutoVracanje()
    {
        QFETCH(QString, faza);
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QString fajl = bekap(QStringLiteral("prekinuto.sql"));
        const QString ziva = TestBaza::imeBaze();
        const QString radna = ziva + QStringLiteral("_#vracanje");
        const QString stara = ziva + QStringLiteral("_#stari");
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        radnaBaza(radna, faza != QLatin1String("napravljena"));
        if (faza != QLatin1String("napravljena"))
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO `%1`.konobar (rbr, konobar) VALUES (7, 'Pola')").arg(radna));
        if (faza == QLatin1String("pre zamene") || faza == QLatin1String("posle zamene")
            || faza == QLatin1String("bez tabele")) {
            radnaBaza(stara, false);
            bezOkidaca(ziva);
        }
        if (faza == QLatin1String("posle zamene")) {
            QStringList premestanja;
            for (const QString& t : Shema::imenaTabela())
                premestanja << QStringLiteral("`%1`.`%3` TO `%2`.`%3`").arg(ziva, stara, t)
                            << QStringLiteral("`%1`.`%3` TO `%2`.`%3`").arg(radna, ziva, t);
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE ") + premestanja.join(QStringLiteral(", ")));
        }
        if (faza == QLatin1String("bez tabele"))
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE `%1`.konobar TO `%2`.konobar").arg(ziva, stara));

        const Rezultat r = vrati(m_db, fajl);
        if (faza == QLatin1String("bez tabele")) {
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(QStringLiteral("nedostaju tabele konobar")), qPrintable(r.greska));
            QCOMPARE(radneBaze(), QStringList{stara});
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE `%1`.konobar TO `%2`.konobar").arg(stara, ziva));
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }

    // A restore killed at any of its stages while a till runs: once the
    // restore's lock went with its session the till sells (orders and a
    // settlement), and without a start of its own the live database has
    // every trigger again and every kept sum a plain count's -- also where
    // the till sold before a trigger was back.  A backup whose kept sums
    // are whole (none counted) the same: killed before the restore deleted
    // their marks, it leaves them to the running till.  Killed in its count
    // before the swap, it leaves the live database as it was.
    void ubijenoVracanje_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::addColumn<bool>("oznacen");   // the file's marks: every kind counted before the swap
        QTest::newRow("killed while the rows were sent") << "redovi iz fajla" << true;
        QTest::newRow("killed after the live triggers were dropped") << "okidaci obrisani" << true;
        QTest::newRow("killed right after the swap") << "tabele zamenjene" << true;
        QTest::newRow("killed while the triggers were made again") << "okidaci prodaje" << true;
        QTest::newRow("killed while the sums were counted") << "brojanje zbirova" << true;
        QTest::newRow("sums whole, killed after the live triggers were dropped") << "okidaci obrisani" << false;
        QTest::newRow("sums whole, killed while the triggers were made again") << "okidaci prodaje" << false;
    }
    void ubijenoVracanje()
    {
        QFETCH(QString, tacka);
        QFETCH(bool, oznacen);
        const KratkiPogledi kratki;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("ubijeno.sql"), oznacen);
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;

        QProcess dete;
        const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
        dete.kill();
        dete.waitForFinished();
        QCOMPARE(izlaz, QByteArray("STALA\n"));

        int prodato = 0;
        QStringList odbijeno;
        QDeadlineTimer rokProdaje(30000);
        while (prodato < 3 && !rokProdaje.hasExpired()) {
            const QStringList g = ProdajaKase::prodaj(dm.veza(), prodato + 1, p.konobar, p.fk, prodato == 2);
            if (g.join(QString()).isEmpty())
                ++prodato;
            else {
                odbijeno << g;
                QThread::msleep(100);
            }
        }
        QVERIFY2(prodato == 3, qPrintable(odbijeno.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                     && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                                .toInt() == 0,
                                 30000);
        QVERIFY(dm.cekajBrojanje());
        // The till closed: its count never meets the plain count below.
        p.kasa.reset();
        sumeKaoPrebrojane();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VracanjeKojeStane::detePoArgumentima(argc, argv);
    TstVracanjePrekid t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vracanje_prekid.moc"
