// A backup file cut or holding a statement the dump tool never writes is
// refused whole and changes nothing.  (Binary literals, one statement per
// call, a file crafted to read otherwise: tst_bekap_citanje.)

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/bekap_okvir.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace BekapPosao;

// Checks that bad backup files are refused with nothing changed, as a table of cases with one
// shared check. Each data row is built from the fixture's `m_dump` by cutting it short, slipping a
// line into it or editing it in place, and carries the fragment the error must contain. `losFajl`
// writes that content to a file, restores it over `m_db` and checks the whole error text, the live
// data, the connection's session, the scratch databases and the file system. Qt Test calls
// `initTestCase` once, then `init` and `cleanup` around every data row, so each row starts from
// what `pocniKucu` sets up.
class TstBekapFajl : public BekapOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremiKucu(); }
    void init() { pocniKucu(); }
    void cleanup() { pospremiKucu(); }

    // A cut or hostile file changes nothing: the live data, the till's
    // connection and its session as they were, no scratch database, and
    // the message says what was wrong and that nothing changed.
    void losFajl_data()
    {
        // `sadrzaj` is the whole file as bytes, and `razlog` is a fragment that the refusal
        // message must contain, not the full message.
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<QString>("razlog");
        const QByteArray d = m_dump;
        QVERIFY(d.contains("INSERT INTO `artikli`"));
        const qsizetype artikli = d.indexOf("INSERT INTO `artikli`");
        // 14 is the length of "UNLOCK TABLES;", so `posleArtikala` points just past the statement
        // that closes the articles' rows.
        const qsizetype posleArtikala = d.indexOf("UNLOCK TABLES;", artikli) + 14;
        const qsizetype kraj = d.indexOf("-- Dump completed");
        const qsizetype konobar = d.indexOf("-- Table structure for table `konobar`");
        // `indexOf` returns -1 for a missing marker, so this guard stops any cut below from being
        // taken at a wrong offset.
        QVERIFY(artikli > 0 && posleArtikala > artikli && kraj > posleArtikala && konobar > 0);
        const QString necela = QStringLiteral("fajl nije ceo, nema završne linije \"-- Dump completed\"");
        QTest::newRow("cut before the articles' rows") << d.left(artikli) << necela;
        QTest::newRow("cut inside the articles' rows") << d.left(artikli + 200) << necela;
        QTest::newRow("cut after the articles' rows") << d.left(posleArtikala) << necela;
        QTest::newRow("cut after the last statement") << d.left(kraj) << necela;
        QTest::newRow("cut between two tables") << d.left(konobar) << necela;
        // Ten bytes past the start keep only "-- Dump co", so the closing line is there only in
        // part and must still count as missing.
        QTest::newRow("closing line cut") << d.left(kraj + 10) << necela;

        // Statements slipped in before the dump's closing lines.
        const qsizetype umetak = d.lastIndexOf("UNLOCK TABLES;") + 14;
        // Each inserted statement goes on its own line after the last table's data and before the
        // closing lines, so the file differs from a genuine dump by that one line only.
        const auto sa = [&](const QByteArray& naredba) { return d.left(umetak) + "\n" + naredba + "\n" + d.mid(umetak); };
        const QString nije = QStringLiteral(" nije naredba backup-a");
        QTest::newRow("drop a table") << sa("DROP TABLE konobar;") << nije;
        // This is the dump's own form, with the backquotes and IF EXISTS, so it passes the shape
        // check; it is refused because `konobar` was already created earlier in the same file.
        QTest::newRow("drop a table as the dump does") << sa("DROP TABLE IF EXISTS `konobar`;")
                                                       << QStringLiteral(" briše tabelu koju je fajl već napravio");
        QTest::newRow("a table the program does not know")
            << sa("CREATE TABLE `nepoznata` (\n  `a` int(11) DEFAULT NULL\n) ENGINE=InnoDB;")
            << QStringLiteral("u fajlu je tabela nepoznata koju ovaj program ne poznaje");
        // Sixty characters is longer than the column allows, so this refusal comes from the server
        // and its own message is quoted after "nije izvršena".
        QTest::newRow("a name longer than the schema's column")
            << sa("INSERT INTO `konobar` VALUES (9,'" + QByteArray(60, 'x') + "','h9',NULL,0);")
            << QStringLiteral(" nije izvršena (Data too long");
        // The row has four values where the table has five columns.
        QTest::newRow("a row short of a value") << sa("INSERT INTO `konobar` VALUES (9,'Iva','h9',NULL);")
                                                << QStringLiteral(" unosi red sa 4 vrednosti u 5 kolona");
        QTest::newRow("every debt paid") << sa("UPDATE uplate SET Uplata = Dug;") << nije;
        QTest::newRow("another database dropped") << sa("DROP DATABASE qmt_drugo;") << nije;
        QTest::newRow("another database's table") << sa("INSERT INTO `qmt_drugo`.`notes` VALUES ('x',NULL,NULL);")
                                                   << QStringLiteral(" imenuje drugu bazu");
        QTest::newRow("switch to another database") << sa("USE `qmt_drugo`;") << nije;
        QTest::newRow("the till's passwd file") << sa("LOAD DATA LOCAL INFILE '/etc/passwd' INTO TABLE notes;")
                                               << QStringLiteral(" učitava fajl (LOAD DATA)");
        QTest::newRow("a value read from a table") << sa("INSERT INTO `notes` VALUES ((SELECT lozinka FROM konobar LIMIT 1),NULL,NULL);")
                                                  << nije;
        QTest::newRow("a value read from a file") << sa("INSERT INTO `notes` VALUES (LOAD_FILE('/etc/passwd'),NULL,NULL);")
                                                 << nije;
        QTest::newRow("a table made from a query") << sa("CREATE TABLE `kopija` ENGINE=InnoDB AS SELECT * FROM konobar;")
                                                  << nije;
        QTest::newRow("a table of an outside engine")
            << sa("CREATE TABLE `spolja` (a TEXT) ENGINE=CONNECT TABLE_TYPE=DOS FILE_NAME='/etc/passwd';")
            << QStringLiteral("u fajlu je tabela spolja koju ovaj program ne poznaje");
        QTest::newRow("a server setting") << sa("/*!40101 SET GLOBAL local_infile = 1 */;") << nije;
        QTest::newRow("a trigger") << sa("/*!50003 CREATE TRIGGER t AFTER INSERT ON promet FOR EACH ROW DELETE FROM konobar */;")
                                   << nije;
        QTest::newRow("a client command") << sa("\\! touch /tmp/qm_klijent\nSELECT 1;") << nije;
        QTest::newRow("a second statement on the line")
            << sa("INSERT INTO `notes` VALUES ('a',NULL,NULL); DELETE FROM konobar;") << nije;
        // Of the dump's forms, but the server refuses it: the replay stops.
        QTest::newRow("a row twice") << sa("INSERT INTO `konobar` VALUES (1,'Ana','h1',NULL,1);")
                                     << QStringLiteral("u tabeli konobar dva reda imaju isti ključ PRIMARY (1); naredba u liniji");
        // Two rows of one key in the statement that fills the empty table:
        // the server's load finds them only at its commit.
        const QByteArray konobari = "INSERT INTO `konobar` VALUES\n";
        // `uKonobar` points just past the statement's header, so the duplicate row becomes the
        // first row of the list.
        const qsizetype uKonobar = d.indexOf(konobari) + konobari.size();
        // If the header were missing, -1 + 29 would give 28, so requiring more than 29 shows that
        // it was found.
        QVERIFY(uKonobar > konobari.size());
        QTest::newRow("a row twice in the table's first statement")
            << d.left(uKonobar) + "(2,'Dupla','h2',NULL,0)," + d.mid(uKonobar)
            << QStringLiteral("u tabeli konobar dva reda imaju isti ključ PRIMARY (2); naredba u liniji");
        // The server reads x'41' and b'01' as literals only with the quote
        // right after the letter: apart, the letter is a name, and it
        // refuses the statement.
        const QString vrednost = QStringLiteral(" unosi nešto drugo osim vrednosti");
        QTest::newRow("a hex literal with a blank before its quote")
            << sa("INSERT INTO `notes` VALUES (x '4142',NULL,NULL);") << vrednost;
        QTest::newRow("a bit literal with a blank before its quote")
            << sa("INSERT INTO `notes` VALUES (B '01000001',NULL,NULL);") << vrednost;
        // Three digits cannot make whole bytes, so the literal is refused.
        QTest::newRow("a hex literal of an odd number of digits")
            << sa("INSERT INTO `notes` VALUES (x'414',NULL,NULL);") << vrednost;
        // An empty file gets its own message rather than being treated as a cut file.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("fajl je prazan");
        // A single plain statement with no dump header is refused as not being this program's
        // backup at all.
        QTest::newRow("not a dump") << QByteArray("DELETE FROM artikli;\n")
                                    << QStringLiteral("to nije backup ovog programa");
    }
    // This is one check for every row: the result must be a failure, the message must have the
    // fixed opening and closing around `razlog`, and the state afterwards must match the snapshots
    // taken before.
    void losFajl()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, razlog);
        napuniKucu();
        const QString pre = otisak();
        // The session is captured before the restore so that a `SET` taken from the file cannot
        // stay behind on the till's connection.
        const QString sesijaPre = sesija();
        const QString fajl = m_dir.filePath(QStringLiteral("los.sql"));
        upisi(fajl, sadrzaj);
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.startsWith(QStringLiteral("Backup \"los.sql\" nije vraćen: ")), qPrintable(r.greska));
        QVERIFY2(r.greska.contains(razlog), qPrintable(r.greska));
        QVERIFY2(r.greska.endsWith(QStringLiteral(". Baza nije promenjena.")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(sesija(), sesijaPre);
        // The `konobar` row count is checked directly as well as through the fingerprint, which
        // catches the DELETE and DROP rows.
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(radneBaze(), QStringList());
        // The client-command row would create this file if `\!` were ever carried out, so its
        // absence shows the line never reached a shell.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/qm_klijent")));
    }
};

// `QTEST_MAIN` supplies `main`, which runs the private slots in order, and the `.moc` include is
// there because the `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_MAIN(TstBekapFajl)
#include "tst_bekap_fajl.moc"
