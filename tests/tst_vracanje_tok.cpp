// A restore's course: a backup far larger than the reader's buffer comes
// back whole, telling its stages; a file changed after its check is
// refused.  (A restore killed at any point: tst_vracanje_prekid.)

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/servis/bekap_provera.h"
#include "platforma/putanje.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cctype>

using namespace BekapPosao;

class TstVracanjeTok : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // A backup far larger than the reader's buffer (a thousand statements
    // of rows, 115 times the buffer) comes back whole, read a statement at a
    // time with the buffer never past its bound; the restore tells each
    // stage as it begins -- the wait for the other tills' writes, the
    // file's check and its rows with their progress growing to the whole,
    // the kept sums' check, then the swap -- and a
    // statement longer than the bound refuses the file.
    void velikiBekap()
    {
        namespace P = Provera::detalj;
        struct Granica {
            const qsizetype pre = P::najvecaNaredba;
            ~Granica() { P::najvecaNaredba = pre; }
        } granica;
        const qsizetype bafer = qsizetype(64) << 10;
        napuniKucu();
        QByteArray d = procitaj(bekap(QStringLiteral("veliki.sql")));
        const qsizetype umetak = d.lastIndexOf("UNLOCK TABLES;") + 14;
        QVERIFY(umetak > 14);
        QByteArray redovi;
        int rbr = 1000000;
        for (int i = 0; i < 1000; ++i) {
            redovi += "INSERT INTO `nalozi` VALUES ";
            for (int k = 0; k < 60; ++k)
                redovi += (k ? ",(" : "(") + QByteArray::number(++rbr) + ",7,'2026-12-01','" + QByteArray(100, 'n') + "')";
            redovi += ";\n";
        }
        const QString fajl = m_dir.filePath(QStringLiteral("veliki.sql"));
        upisi(fajl, d.left(umetak) + '\n' + redovi + d.mid(umetak));
        QVERIFY(QFileInfo(fajl).size() > 100 * bafer);

        P::najvecaNaredba = bafer;
        P::najveciBafer = 0;
        QList<std::pair<QString, int>> javljeno;
        const Rezultat r = vrati(m_db, fajl, [&](const QString& faza, int procenat) { javljeno.append({faza, procenat}); });
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY2(P::najveciBafer > 0 && P::najveciBafer <= bafer, qPrintable(QString::number(P::najveciBafer)));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM nalozi WHERE BrojNaloga = 7")).toInt(), 60000);
        QStringList faze;
        for (const auto& [faza, procenat] : javljeno)
            if (faze.isEmpty() || faze.last() != faza)
                faze << faza;
        // (The program's own backup: its kept sums whole, none counted.)
        QCOMPARE(faze, (QStringList{"čekanje da kase završe upis", "provera fajla", "tabele", "indeksi i kolone", "redovi iz fajla", "provera redova",
                                    "provera zbirova", "zamena tabela"}));
        for (const char* merena : {"provera fajla", "redovi iz fajla"}) {
            QList<int> p;
            for (const auto& [faza, procenat] : javljeno)
                if (faza == QLatin1String(merena))
                    p << procenat;
            QVERIFY2(p.size() > 50 && p.first() == 0 && p.last() == 100, merena);
            for (qsizetype i = 1; i < p.size(); ++i)
                QVERIFY2(p.at(i) > p.at(i - 1), merena);
        }

        upisi(fajl, d.left(umetak) + "\nINSERT INTO `nalozi` VALUES (1,1,NULL,'" + QByteArray(bafer, 'n') + "');\n"
                        + d.mid(umetak));
        const Rezultat duga = vrati(m_db, fajl);
        QVERIFY(!duga.ok);
        QVERIFY2(duga.greska.contains(QStringLiteral(" je duža od 0.0625 MB")), qPrintable(duga.greska));
        QCOMPARE(radneBaze(), QStringList());
    }

    // The file read a second time to send its rows is the file checked:
    // changed in between (a value of the same length, a statement added),
    // it is refused and the database keeps what it had.
    void promenjenPosleProvere_data()
    {
        QTest::addColumn<QByteArray>("od");
        QTest::addColumn<QByteArray>("u");
        QTest::newRow("a value of the same length") << QByteArray("'Bojan'") << QByteArray("'Bojna'");
        QTest::newRow("a statement added") << QByteArray("UNLOCK TABLES;")
                                           << QByteArray("UNLOCK TABLES;\nINSERT INTO `nalozi` VALUES (5,5,NULL,'x');");
    }
    void promenjenPosleProvere()
    {
        QFETCH(QByteArray, od);
        QFETCH(QByteArray, u);
        napuniKucu();
        const QString fajl = bekap(QStringLiteral("promenjen.sql"));
        QByteArray d = procitaj(fajl);
        QVERIFY2(d.contains(od), od.constData());
        const QString pre = otisak();
        const Rezultat r = vrati(m_db, fajl, [&](const QString& faza, int) {
            if (faza == QLatin1String("tabele"))
                upisi(fajl, QByteArray(d).replace(od, u));
        });
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("fajl je promenjen posle provere")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }
};

QTEST_MAIN(TstVracanjeTok)
#include "tst_vracanje_tok.moc"
