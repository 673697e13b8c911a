// A restore takes the file's rows only, into the tables the schema makes:
// the file's definitions count for their columns' names and order alone, a
// plain dump of the dump tool (its trigger and routine blocks) comes back,
// the tills' own state and counters stay the live ones.  (A killed, a large
// and a changed restore: tst_vracanje_tok; the refusals of a file's
// counters: tst_vracanje_provera; the start's count of the kept sums:
// tst_brojanje_start.)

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

class TstVracanje : public KucaBekapa::Test {
    Q_OBJECT

    QByteArray m_pun;   // the house's backup the missing tables are taken from


    // The file's block of the table `t` (its definition and rows) taken
    // out, as a backup made before the table was there lacks it.
    static void bezTabele(QByteArray& d, const QString& t)
    {
        const QByteArray naslov = "-- Table structure for table `";
        const qsizetype od = d.indexOf(naslov + t.toUtf8() + '`');
        QVERIFY2(od > 0, qPrintable(t));
        qsizetype kraj = d.indexOf(naslov, od + 1);
        if (kraj < 0)
            kraj = d.indexOf("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */", od);
        QVERIFY(kraj > od);
        d.remove(od, kraj - od);
    }
    QString zauzeca()
    {
        return Baza::vrednost(m_db, QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT(Racunar, ':', Folder, '=', BrojKase) ORDER BY Racunar, Folder)"
            " FROM zauzece_foldera")).toString();
    }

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

    // A backup made by the previous version lacks the tables added since:
    // the receipts kept for their repeat, the receipts' journal, the folder
    // claims and some kept sums.  It comes back whole: the business rows
    // are the file's, the tables it lacks are empty (the claims are the
    // running tills'), and every kept sum is counted anew from the rows,
    // equal to a recount.
    void staraVerzija_data()
    {
        QTest::addColumn<QStringList>("nema");
        QTest::newRow("the previous version's backup")
            << QStringList{"isporuceni_racun", "zauzece_foldera", "naplata_dnevnik", "naplata_dnevnik_stavke",
                           "prodaja_dan", "zbirovi_brojanje"};
        QTest::newRow("no kept sum at all")
            << QStringList{"lager_stanje", "kartica_robe", "kartica_mesec", "kartica_godina", "kartica_promene",
                           "prodaja_minut", "prodaja_sat", "prodaja_dan", "prodaja_mesec", "promet_stolova",
                           "promet_stolova_robe", "promet_stolova_robe_mesec", "promet_stola_stavke",
                           "promet_stola_stavke_mesec", "promet_operatera", "prodaja_promene",
                           "prodaja_racuni_promene"};
    }
    void staraVerzija()
    {
        QFETCH(QStringList, nema);
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase) VALUES ('SANK', '/fk', 1)"));
        QByteArray d = procitaj(bekap(QStringLiteral("stara.sql")));
        for (const QString& t : nema)
            bezTabele(d, t);
        if (QTest::currentTestFailed())
            return;
        const QString fajl = m_dir.filePath(QStringLiteral("stara.sql"));
        upisi(fajl, d);
        // What the restore must give: the tables the file lacks empty, the
        // kept sums counted anew (their triggers made again).
        for (const QString& t : nema)
            if (!t.startsWith(QLatin1String("zauzece")))
                Baza::izvrsi(m_db, QStringLiteral("DELETE FROM %1").arg(t));
        bezOkidaca(TestBaza::imeBaze());
        Shema::obnoviOkidace(m_db);
        const QString pre = otisak();
        QVERIFY(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM prodaja_dan")).toInt() > 0);
        QVERIFY(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM lager_stanje")).toInt() > 0);
        // What happened since the backup.
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 2"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (3, 5, 0)"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO isporuceni_racun (BrojDokumenta, BrojKase, Porodica, Kada, Stavke)"
                                          " VALUES (2, 1, 'H', '2026-12-02 05:31:00', '[]')"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(zauzeca(), QStringLiteral("SANK:/fk=1"));
        QCOMPARE(radneBaze(), QStringList());
    }

    // A backup made before the receipts' journal kept the items of each
    // receipt a row each: its open intents get them from the items their
    // rows list (the bills that hold those items warn after the restore as
    // before), a settled intent gets none.
    void dnevnikBezStavki()
    {
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna, Oznaka, Stavke, Naplacen)"
            " SELECT '2026-12-02 05:31:00', 2, 2, 'RAC_100002.xml', 'otvoren', JSON_ARRAYAGG(RBR), 0"
            " FROM zaduzenjestavke WHERE BrojDokumenta = 2"
            " UNION ALL SELECT '2026-12-01 10:16:30', 1, 2, 'RAC_100003.xml', 'naplacen', JSON_ARRAYAGG(RBR), 1"
            " FROM zaduzenjestavke WHERE BrojDokumenta = 1"));
        Shema::stavkeDnevnika(m_db);
        const auto stavke = [this] {
            return Baza::vrednost(m_db, QStringLiteral(
                "SELECT GROUP_CONCAT(CONCAT(d.Oznaka, ':', z.BrojDokumenta, ':', s.Naplacena) ORDER BY s.Stavka)"
                " FROM naplata_dnevnik_stavke s JOIN naplata_dnevnik d ON d.rbr = s.Dnevnik"
                " JOIN zaduzenjestavke z ON z.RBR = s.Stavka")).toString();
        };
        QCOMPARE(stavke(), QStringLiteral("otvoren:2:0"));
        QByteArray d = procitaj(bekap(QStringLiteral("bez_stavki.sql")));
        bezTabele(d, QStringLiteral("naplata_dnevnik_stavke"));
        if (QTest::currentTestFailed())
            return;
        const QString fajl = m_dir.filePath(QStringLiteral("bez_stavki.sql"));
        upisi(fajl, d);
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM naplata_dnevnik_stavke"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(stavke(), QStringLiteral("otvoren:2:0"));
        QCOMPARE(radneBaze(), QStringList());
    }

    // A file without a table of business data is refused naming it (not
    // the tables it may lack), and nothing changes: a file that lacks the
    // bills' items never leaves them an empty table.  Every table of the
    // schema is tried but those a file may lack: the kept sums counted anew,
    // the receipts kept for a repeat and their journal, the tills' folder
    // claims, the deletion log's archive, the restore's lock.
    void nemaPoslovneTabele_data()
    {
        QTest::addColumn<QString>("tabela");
        const QStringList mozeDaNema{
            "lager_stanje", "kartica_robe", "kartica_mesec", "kartica_godina", "kartica_promene",
            "prodaja_minut", "prodaja_sat", "prodaja_dan", "prodaja_mesec", "promet_stolova",
            "promet_stolova_robe", "promet_stolova_robe_mesec", "promet_stola_stavke",
            "promet_stola_stavke_mesec", "promet_operatera", "prodaja_promene", "prodaja_racuni_promene",
            "isporuceni_racun", "naplata_dnevnik", "naplata_dnevnik_stavke", "zauzece_foldera",
            "zaduzenjestavkedelete_arhiva",
            "zbirovi_brojanje", "brava_vracanja"};
        for (const QString& t : Shema::imenaTabela())
            if (!mozeDaNema.contains(t))
                QTest::addRow("%s", qPrintable(t)) << t;
    }
    void nemaPoslovneTabele()
    {
        QFETCH(QString, tabela);
        // One backup for every row: a refused file changes nothing.
        if (m_pun.isEmpty()) {
            napuniKucu();
            racuniKuce();
            m_pun = procitaj(bekap(QStringLiteral("pun.sql")));
        }
        QByteArray d = m_pun;
        for (const QString& t : {tabela, QStringLiteral("isporuceni_racun"), QStringLiteral("zauzece_foldera")})
            bezTabele(d, t);
        if (QTest::currentTestFailed())
            return;
        odbijen(QStringLiteral("bez.sql"), d, QStringLiteral("u fajlu nema tabela %1").arg(tabela));
    }

    // A value wider than the schema's column (the file's definition wider
    // too) refuses the file naming its statement, and nothing changes: the
    // rows go in under the program's strict mode, the dump's own SQL_MODE
    // line (which would turn it off, and the value would come back cut) is
    // not sent as it stands.
    void siriOdKolone()
    {
        napuniKucu();
        QByteArray d = procitaj(bekap(QStringLiteral("siri.sql")));
        const auto zameni = [&d](const QByteArray& od, const QByteArray& u) {
            QVERIFY2(d.count(od) == 1, od.constData());
            d.replace(od, u);
        };
        zameni("  `konobar` varchar(50) DEFAULT NULL,", "  `konobar` varchar(80) DEFAULT NULL,");
        zameni("(1,'Ana',", "(1,'" + QByteArray(60, 'x') + "',");
        if (QTest::currentTestFailed())
            return;
        const int linija = int(d.left(d.indexOf("INSERT INTO `konobar` VALUES")).count('\n')) + 1;
        odbijen(QStringLiteral("siri.sql"), d,
                QStringLiteral("naredba u liniji %1 nije izvršena (Data too long for column 'konobar' at row 1)").arg(linija));
    }

    // A file whose counter or key leaves a table no room for its next row
    // (after it every item, or every new bill, would fail) is refused naming
    // the table, and nothing changes; a high counter with room is taken.
    void nemaMestaZaRed_data()
    {
        QTest::addColumn<QByteArray>("tabela");
        QTest::addColumn<bool>("brojac");   // the definition's counter; otherwise the first row's key
        QTest::addColumn<qint64>("vrednost");
        QTest::addColumn<QString>("greska");   // empty: restored
        const QString granica = QStringLiteral(", a kolona RBR prima najviše 2147483647");
        QTest::newRow("the items' counter at the limit")
            << QByteArray("zaduzenjestavke") << true << qint64(2147483647)
            << QStringLiteral("tabela zaduzenjestavke nema mesta za sledeći red: brojač u fajlu je 2147483647") + granica;
        QTest::newRow("the bills' counter past the limit")
            << QByteArray("zaduzenje") << true << qint64(2147483648)
            << QStringLiteral("tabela zaduzenje nema mesta za sledeći red: brojač u fajlu je 2147483648") + granica;
        QTest::newRow("an item's key at the limit")
            << QByteArray("zaduzenjestavke") << false << qint64(2147483647)
            << QStringLiteral("tabela zaduzenjestavke nema mesta za sledeći red: red u fajlu ima ključ 2147483647") + granica;
        QTest::newRow("a bill's key one short of the limit")
            << QByteArray("zaduzenje") << false << qint64(2147483646)
            << QStringLiteral("tabela zaduzenje nema mesta za sledeći red: red u fajlu ima ključ 2147483646") + granica;
        QTest::newRow("a high counter with room") << QByteArray("zaduzenjestavke") << true << qint64(2147000000)
                                                  << QString();
        QTest::newRow("a high key with room") << QByteArray("zaduzenje") << false << qint64(2147000000) << QString();
    }
    void nemaMestaZaRed()
    {
        QFETCH(QByteArray, tabela);
        QFETCH(bool, brojac);
        QFETCH(qint64, vrednost);
        QFETCH(QString, greska);
        napuniKucu();
        racuniKuce();
        QByteArray d = procitaj(bekap(QStringLiteral("granica.sql")));
        const QByteArray v = QByteArray::number(vrednost);
        if (brojac) {
            const qsizetype od = d.indexOf("CREATE TABLE `" + tabela + "` (");
            const qsizetype kraj = d.indexOf("\n) ENGINE=", od);
            const qsizetype brojacOd = d.indexOf(" AUTO_INCREMENT=", kraj);
            QVERIFY(od > 0 && kraj > od && brojacOd > kraj && brojacOd < d.indexOf('\n', kraj + 1));
            const qsizetype cifre = brojacOd + 16;
            qsizetype i = cifre;
            while (i < d.size() && std::isdigit(static_cast<unsigned char>(d.at(i))))
                ++i;
            d.replace(cifre, i - cifre, v);
        } else {
            const QByteArray unos = "INSERT INTO `" + tabela + "` VALUES";
            const qsizetype red = d.indexOf('(', d.indexOf(unos));
            QVERIFY2(d.indexOf(unos) > 0 && d.mid(red, 3) == "(1,", unos.constData());
            d.replace(red + 1, 1, v);
        }
        if (!greska.isEmpty()) {
            odbijen(QStringLiteral("granica.sql"), d, greska);
            return;
        }
        const QString fajl = m_dir.filePath(QStringLiteral("granica.sql"));
        upisi(fajl, d);
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(radneBaze(), QStringList());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QVERIFY(Baza::vrednost(m_db, QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES"
                                                    " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :T"),
                               {{QStringLiteral("T"), QString::fromLatin1(tabela)}}).toLongLong() >= 2147000000);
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

    // The device file counters are the live ones: a file number handed to
    // the gateway after the backup was made is never handed out again (the
    // gateway would refuse a name it still holds, or the device would take
    // a number twice).  A till registered since keeps its row.
    void brojaciUredjaja()
    {
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO cmd (Broj_Kase, BrojCMD, BrojCMDServis, HCPArt, HCPRac, HCPKom,"
                                          " HCPTxt, EIBon) VALUES (1, 5, 6, 100002, 100003, 100004, 100005, 7)"
                                          " ON DUPLICATE KEY UPDATE BrojCMD = 5, BrojCMDServis = 6, HCPArt = 100002,"
                                          " HCPRac = 100003, HCPKom = 100004, HCPTxt = 100005, EIBon = 7"));
        const QString fajl = bekap(QStringLiteral("brojaci.sql"));
        QVERIFY(procitaj(fajl).contains("INSERT INTO `cmd` VALUES"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE cmd SET BrojCMD = 15, BrojCMDServis = 16, HCPArt = 100012,"
                                          " HCPRac = 100013, HCPKom = 100014, HCPTxt = 100015, EIBon = 17"
                                          " WHERE Broj_Kase = 1"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt) VALUES (2, 100021)"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS(':', Broj_Kase, BrojCMD, BrojCMDServis, HCPArt, HCPRac, HCPKom,"
                     " HCPTxt, EIBon) ORDER BY Broj_Kase) FROM cmd")).toString(),
                 QStringLiteral("1:15:16:100012:100013:100014:100015:17,2:0:0:100021:100000:100000:100000:0"));
        QCOMPARE(radneBaze(), QStringList());
    }
};

QTEST_MAIN(TstVracanje)
#include "tst_vracanje.moc"
