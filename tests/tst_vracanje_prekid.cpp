// A restore killed at any point leaves nothing that stops the next one:
// its marked scratch databases (and a live database without triggers) are
// cleared and the next restore runs.  (A restore's course otherwise:
// tst_vracanje_tok.)

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/putanje.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace BekapPosao;

class TstVracanjePrekid : public KucaBekapa::Test {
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
};

QTEST_MAIN(TstVracanjePrekid)
#include "tst_vracanje_prekid.moc"
