// A restore takes the file's rows only, into the tables the schema makes:
// the file's definitions count for their columns' names and order alone, a
// plain dump of the dump tool (its trigger and routine blocks) comes back,
// the tills' own state stays the live one and each device file counter is
// the larger of the live one and the file's.  (A backup of an
// earlier version: tst_vracanje_stari; a file refused whole:
// tst_vracanje_odbijanje; a killed restore: tst_vracanje_prekid; a large
// and a changed restore: tst_vracanje_tok; the refusals of a file's
// counters: tst_vracanje_provera; the start's count of the kept sums:
// tst_brojanje_start.)

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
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

using namespace BekapPosao;

class TstVracanje : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pripremi();
    }

    // A failed check leaves no scratch database to the next test.
    void cleanup()
    {
        ukloniRadneBaze();
    }

    // A restore into a database that has none of the program's tables yet
    // (a new server): the file's rows come back whole, its triggers made,
    // the documents' generation past the file's (the new database has none).
    void novaBaza()
    {
        napuniKucu();
        Shema::saberiKarticu(m_db);
        Baza::izvrsi(m_db, QStringLiteral("UPDATE broj SET Generacija = 4"));
        const QString fajl = bekap(QStringLiteral("nova.sql"));
        const QString kuca = otisak();
        const QString nova = TestBaza::imeBaze() + QStringLiteral("_nova");
        const auto ukloni = [&] {
            for (const char* s : {"", "_#vracanje", "_#stari"})
                TestBaza::ukloniBazu(m_db, nova + QLatin1String(s));
        };
        ukloni();
        const auto kraj = qScopeGuard([&] {
            QSqlDatabase::removeDatabase(QStringLiteral("nova"));
            ukloni();
        });
        Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(nova));
        PostavkeVeze p = TestBaza::veza();
        p.baza = nova;
        const Rezultat r = vrati(p, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        {
            const QSqlDatabase db = Baza::otvori(QStringLiteral("nova"), p);
            QCOMPARE(KucaBekapa::otisak(db), kuca);
            QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Generacija FROM broj")).toInt(), 5);
        }
    }

    // A backup contributes rows only: the tables are the schema's, whatever
    // the file's definitions say -- a price column the file declares an
    // integer keeps its decimals, a planted CHECK and another engine do not
    // arrive.
    void samoRedovi()
    {
        napuniKucu();
        QByteArray d = procitaj(bekap(QStringLiteral("redovi.sql")));
        const auto zameni = [&d](const QByteArray& od, const QByteArray& u) {
            QVERIFY2(d.contains(od), od.constData());
            d.replace(od, u);
        };
        zameni("  `MPCena` double DEFAULT 0,", "  `MPCena` int(11) DEFAULT 0,");
        const qsizetype zaduzenje = d.indexOf("CREATE TABLE `zaduzenje` (");
        const qsizetype kraj = d.indexOf("\n) ENGINE=", zaduzenje);
        QVERIFY(zaduzenje > 0 && kraj > zaduzenje);
        d.insert(kraj, ",\n  CONSTRAINT `planirano` CHECK (`Ukupno` < 1000)");
        const qsizetype konobar = d.indexOf("CREATE TABLE `konobar` (");
        const qsizetype engine = d.indexOf(") ENGINE=InnoDB", konobar);
        QVERIFY(konobar > 0 && engine > konobar);
        d.replace(engine, 15, ") ENGINE=MyISAM");
        const QString fajl = m_dir.filePath(QStringLiteral("redovi.sql"));
        upisi(fajl, d);
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET MPCena = 1 WHERE rbr = 31"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = 31")).toDouble(), 199.99);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT DATA_TYPE FROM information_schema.COLUMNS"
                                                     " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'artikli'"
                                                     " AND COLUMN_NAME = 'MPCena'")).toString(),
                 QStringLiteral("double"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM information_schema.CHECK_CONSTRAINTS"
                                                     " WHERE CONSTRAINT_SCHEMA = DATABASE()")).toInt(), 0);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT ENGINE FROM information_schema.TABLES"
                                                     " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'konobar'"))
                     .toString(), QStringLiteral("InnoDB"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, Ukupno) VALUES (900, 1500)"));
        QCOMPARE(radneBaze(), QStringList());
    }

    // A plain dump of the database by the dump tool -- its trigger and
    // routine blocks between DELIMITER lines included -- comes back whole:
    // the blocks are skipped and the schema makes its own triggers.
    void obicanDump()
    {
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        QString alat = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
        if (alat.isEmpty())
            alat = QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
        QVERIFY2(!alat.isEmpty(), "the dump tool is not on the path");
        const PostavkeVeze v = TestBaza::veza();
        const QString fajl = m_dir.filePath(QStringLiteral("obican.sql"));
        QFile::remove(fajl);
        QProcess p;
        p.start(alat, {QStringLiteral("--host=") + v.host, QStringLiteral("--port=%1").arg(v.port),
                       QStringLiteral("--protocol=TCP"), QStringLiteral("--user=") + v.korisnik,
                       QStringLiteral("--password=") + v.lozinka, QStringLiteral("--routines"),
                       QStringLiteral("--result-file=") + fajl, TestBaza::imeBaze()});
        QVERIFY(p.waitForFinished(-1));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QByteArray d = procitaj(fajl);
        QVERIFY(d.contains("DELIMITER ;;"));
        QVERIFY(d.contains("TRIGGER promet_lager_ai"));
        QVERIFY(d.contains("PROCEDURE `" + Shema::PRVI_ARTIKAL.toUtf8() + "`"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (2, 7, 0)"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }

    // The folder claims are the state of the tills running now: a claim
    // the file holds (a till renumbered since, one that no longer runs)
    // would refuse a running till's deliveries with no till to give it up.
    // The file's claims are skipped; the live ones stay.
    void zauzecaFoldera()
    {
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase) VALUES"
                                          " ('SANK', '/fk/a', 7), ('BAR', '/fk/b', 3)"));
        const QString fajl = bekap(QStringLiteral("zauzeca.sql"));
        QVERIFY(procitaj(fajl).contains("INSERT INTO `zauzece_foldera` VALUES"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM zauzece_foldera"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase, Kada) VALUES"
                                          " ('SANK', '/fk/a', 2, '2026-12-14 08:00:00')"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(zauzeca(), QStringLiteral("SANK:/fk/a=2"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT Kada FROM zauzece_foldera")).toDateTime(),
                 QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        QCOMPARE(radneBaze(), QStringList());
    }

    // Each device file counter after a restore is the larger of the live
    // one and the file's: no file name or bon number a gateway got before
    // the backup was made or after it is handed out again -- a live
    // database gone on past the file, one behind it, and a new server's,
    // which has no counters at all.  A till only one of them knows keeps
    // its row, and the next numbers come after the larger.
    void brojaciUredjaja_data()
    {
        QTest::addColumn<QString>("ziva");    // till 1's counters after the backup; empty: a new server
        QTest::addColumn<QString>("posle");
        QTest::newRow("the live counters past the file's")
            << "15, 16, 100012, 100013, 100014, 100015, 17"
            << "1:15:16:100012:100013:100014:100015:17,2:0:0:100021:100000:100000:100000:0";
        QTest::newRow("the live counters behind the file's")
            << "1, 16, 100001, 100013, 100000, 100015, 0"
            << "1:5:16:100002:100013:100004:100015:7,2:0:0:100021:100000:100000:100000:0";
        QTest::newRow("a new server") << QString() << "1:5:6:100002:100003:100004:100005:7";
    }
    void brojaciUredjaja()
    {
        QFETCH(QString, ziva);
        QFETCH(QString, posle);
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO cmd (Broj_Kase, BrojCMD, BrojCMDServis, HCPArt, HCPRac, HCPKom,"
                                          " HCPTxt, EIBon) VALUES (1, 5, 6, 100002, 100003, 100004, 100005, 7)"
                                          " ON DUPLICATE KEY UPDATE BrojCMD = 5, BrojCMDServis = 6, HCPArt = 100002,"
                                          " HCPRac = 100003, HCPKom = 100004, HCPTxt = 100005, EIBon = 7"));
        const QString fajl = bekap(QStringLiteral("brojaci.sql"));
        QVERIFY(procitaj(fajl).contains("INSERT INTO `cmd` VALUES"));
        PostavkeVeze p = TestBaza::veza();
        const QString nova = TestBaza::imeBaze() + QStringLiteral("_nova");
        const auto ukloni = [&] {
            for (const char* s : {"", "_#vracanje", "_#stari"})
                TestBaza::ukloniBazu(m_db, nova + QLatin1String(s));
        };
        const auto kraj = qScopeGuard([&] {
            QSqlDatabase::removeDatabase(QStringLiteral("nova"));
            ukloni();
        });
        if (ziva.isEmpty()) {
            ukloni();
            Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(nova));
            p.baza = nova;
        } else {
            Baza::izvrsi(m_db, QStringLiteral("REPLACE INTO cmd (Broj_Kase, BrojCMD, BrojCMDServis, HCPArt, HCPRac,"
                                              " HCPKom, HCPTxt, EIBon) VALUES (1, %1)").arg(ziva));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt) VALUES (2, 100021)"));
        }
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));

        const Rezultat r = vrati(p, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        const QSqlDatabase db = ziva.isEmpty() ? Baza::otvori(QStringLiteral("nova"), p) : m_db;
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(Baza::vrednost(db, QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS(':', Broj_Kase, BrojCMD, BrojCMDServis, HCPArt, HCPRac, HCPKom,"
                     " HCPTxt, EIBon) ORDER BY Broj_Kase) FROM cmd")).toString(),
                 posle);
        // The next receipt's file and bon number come after the larger.
        const QStringList t1 = posle.section(QLatin1Char(','), 0, 0).split(QLatin1Char(':'));
        QCOMPARE(Brojaci::sledeciBrojUredjaja(db, 1, BrojacUredjaja::HCPRac), t1.at(4).toInt() + 1);
        QCOMPARE(Brojaci::sledeciBrojUredjaja(db, 1, BrojacUredjaja::EIBon), t1.at(7).toInt() + 1);
        QCOMPARE(radneBaze(), QStringList());
    }
};

QTEST_MAIN(TstVracanje)
#include "tst_vracanje.moc"
