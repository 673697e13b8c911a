// Backup, restore and CSV export: the weekday names, a dump that replaces
// the weekday's file only when it succeeded and is its owner's only, a
// restore that brings a dump back whole or changes nothing, local files
// never read through a connection, and CSV bytes as the server's INTO
// OUTFILE writes them.  (A restore's rows into the schema's tables, a plain
// dump, a killed restore and the start after it: tst_vracanje.)

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <thread>

using namespace BekapPosao;

class TstBekap : public KucaBekapa::Test {
    Q_OBJECT

    QString nazivi()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT GROUP_CONCAT(Naziv ORDER BY rbr) FROM artikli"));
        q.next();
        return q.value(0).toString();
    }

    // The connection's session set-up.
    QString sesija()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT CONCAT_WS('|', @@session.time_zone, @@session.sql_mode, @@session.character_set_client,"
            " @@session.tx_isolation, @@session.unique_checks, @@session.foreign_key_checks)"));
        q.next();
        return q.value(0).toString();
    }
    // The dump of the full house (made once).
    QByteArray m_dump;

    // A database of the same family beside the live one (an archive, a
    // name a restore once used): a table with rows.
    QString susedna(const QString& sufiks)
    {
        const QString ime = TestBaza::imeBaze() + sufiks;
        TestBaza::ukloniBazu(m_db, ime);
        Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1`").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("CREATE TABLE `%1`.t (a INT PRIMARY KEY, b VARCHAR(20))").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO `%1`.t VALUES (1, 'arhiva'), (2, 'stara godina')").arg(ime));
        // Names a file may write unquoted after the database's name.
        Baza::izvrsi(m_db, QStringLiteral("CREATE SEQUENCE `%1`.`1s` START WITH 1000").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("CREATE TABLE `%1`.`1t` (a INT PRIMARY KEY)").arg(ime));
        return ime;
    }
    // Its tables' checksums ("" when the database is gone).
    QString otisakBaze(const QString& ime)
    {
        QStringList r;
        QSqlQuery t = Baza::izvrsi(m_db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES"
                                                        " WHERE TABLE_SCHEMA = :B ORDER BY TABLE_NAME"),
                                   {{QStringLiteral("B"), ime}});
        while (t.next()) {
            QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(ime, t.value(0).toString()));
            q.next();
            r << t.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        }
        return r.join(QLatin1Char(' '));
    }
    // The full house's dump written as `ime` (with `ispred` before it).
    QString dumpKuce(const QString& ime, const QByteArray& ispred = QByteArray())
    {
        const QString fajl = m_dir.filePath(ime);
        upisi(fajl, ispred + m_dump);
        return fajl;
    }
    // A backup of the live database as it is now.
    QStringList koloneArtikala()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS"
                                                        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'artikli'"
                                                        " ORDER BY COLUMN_NAME"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static long najviseMemorije()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss / 1024;   // MB
    }

private slots:
    void initTestCase()
    {
        pripremi();
        napuniKucu();
        const Rezultat r = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), m_dir.path() + QLatin1Char('/'),
                                   QStringLiteral("kuca.sql"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        m_dump = procitaj(r.fajl);
    }

    void init()
    {
        TestBaza::isprazni(m_db);
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, MPCena, Barkod) VALUES"
            " (1, 'Kafa', 1, 120.5, NULL), (2, 'Sok \"Jabuka\"; 0,2', 1, 150, '860'),"
            " (3, 'C:\\\\Put', 2, 99.9, '')"));
    }

    // A failed check leaves no neighbouring database to the next test.
    void cleanup()
    {
        for (const char* s : {"_arhiva", "_stari", "_vracanje", "_#vracanje", "_#stari"})
            TestBaza::ukloniBazu(m_db, TestBaza::imeBaze() + QLatin1String(s));
    }

    void imena_data()
    {
        QTest::addColumn<QDate>("dan");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("ime");
        QTest::newRow("Wednesday") << QDate(2024, 5, 8) << "" << "sreda.sql";
        QTest::newRow("Saturday with year") << QDate(2024, 5, 11) << "2024" << "subota2024.sql";
        QTest::newRow("Sunday") << QDate(2024, 5, 12) << "" << "nedelja.sql";
        QTest::newRow("Monday") << QDate(2024, 5, 13) << "" << "ponedeljak.sql";
    }
    void imena()
    {
        QFETCH(QDate, dan);
        QFETCH(QString, godina);
        QFETCH(QString, ime);
        QCOMPARE(imeFajla(dan, godina), ime);
    }

    // A dump that fails keeps last week's file; one that succeeds replaces it.
    void neuspeoDumpCuvaPrethodni()
    {
        const QString fajl = folder() + QStringLiteral("sreda.sql");
        QFile::remove(fajl);
        Rezultat r = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder(), QStringLiteral("sreda.sql"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(jeDump(fajl));
        const QByteArray prethodni = procitaj(fajl);
        QVERIFY(prethodni.contains("Kafa"));

        r = napravi(TestBaza::veza(), QStringLiteral("nema_takve_baze"), QString(), folder(), QStringLiteral("sreda.sql"));
        QVERIFY(!r.ok);
        QVERIFY(!r.greska.isEmpty());
        QCOMPARE(procitaj(fajl), prethodni);
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"sreda.sql"});

        PostavkeVeze losa = TestBaza::veza();
        losa.lozinka = QStringLiteral("pogresna");
        losa.korisnik = QStringLiteral("nepoznat");
        QVERIFY(!napravi(losa, TestBaza::imeBaze(), QString(), folder(), QStringLiteral("sreda.sql")).ok);
        QCOMPARE(procitaj(fajl), prethodni);
        // A missing backup folder is reported.
        QVERIFY(!napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), m_dir.filePath(QStringLiteral("nema/")),
                         QStringLiteral("sreda.sql")).ok);
    }

    // The account goes in a 0600 option file, never on the command line;
    // the dump runs in one snapshot into a temporary name.
    void poziv()
    {
        Pokretac::Snimac snimac;
        PostavkeVeze v = TestBaza::veza();
        v.lozinka = QStringLiteral("tajna\"lozinka");
        napravi(v, TestBaza::imeBaze(), QString(), folder(), QStringLiteral("x.sql"));
        QCOMPARE(snimac.pozivi.size(), 1);
        const Pokretac::Poziv& p = snimac.pozivi.first();
        QVERIFY(p.program.endsWith(QLatin1String("mariadb-dump")) || p.program.endsWith(QLatin1String("mysqldump")));
        QVERIFY(p.argumenti.first().startsWith(QLatin1String("--defaults-extra-file=")));
        QVERIFY(p.argumenti.contains(QStringLiteral("--single-transaction")));
        QCOMPARE(p.argumenti.last(), TestBaza::imeBaze());
        for (const QString& a : p.argumenti)
            QVERIFY(!a.contains(QLatin1String("tajna")));
        QVERIFY(p.argumenti.contains(QStringLiteral("--result-file=") + folder() + QStringLiteral("x.sql.~dump")));
        // The recorder wrote nothing: no file appears.
        QVERIFY(!QFile::exists(folder() + QStringLiteral("x.sql")));
    }

    // The round trip: a backup, changes, the restore -- every table and
    // trigger as it was, the stock balance kept again by its triggers, the
    // file its owner's only, no scratch database left.
    void povratak()
    {
        napuniKucu();
        // The stock card's changes folded into its sums: the restore counts
        // the sums anew from the movements, with nothing left to fold.
        Shema::saberiKarticu(m_db);
        // A staff number given and its row deleted: not given again after
        // the restore.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (9, 'Privremeni')"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 9"));
        const QString fajl = folder() + QStringLiteral("petak.sql");
        QFile::remove(fajl);
        const Rezultat b = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder(), QStringLiteral("petak.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));
        const QFileDevice::Permissions drugi = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(fajl) & drugi, QFileDevice::Permissions());
        const QString pre = otisak();
        const QString sesijaPre = sesija();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET Naziv = 'Promenjeno' WHERE rbr = 1"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE uplate SET Uplata = Dug"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (2, 7, 0)"));
        QVERIFY(otisak() != pre);

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(sesija(), sesijaPre);
        QCOMPARE(radneBaze(), QStringList());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(Naziv, '|') FROM artikli WHERE rbr = 31")).toString(),
                 QStringLiteral("Bife 'Zora|"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(Naziv, '|') FROM artikli WHERE rbr = 32")).toString(),
                 QStringLiteral("Putanja C:\\|"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES"
                                                     " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'konobar'")).toInt(),
                 10);
        // The stock balance follows its movements again.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (1, 5, 0)"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT Stanje FROM lager_stanje WHERE SifraRobe = 1")).toDouble(), 12.0);
    }

    // A cut or hostile file changes nothing: the live data, the till's
    // connection and its session as they were, no scratch database, and
    // the message says what was wrong and that nothing changed.
    void losFajl_data()
    {
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<QString>("razlog");
        const QByteArray d = m_dump;
        QVERIFY(d.contains("INSERT INTO `artikli`"));
        const qsizetype artikli = d.indexOf("INSERT INTO `artikli`");
        const qsizetype posleArtikala = d.indexOf("UNLOCK TABLES;", artikli) + 14;
        const qsizetype kraj = d.indexOf("-- Dump completed");
        const qsizetype konobar = d.indexOf("-- Table structure for table `konobar`");
        QVERIFY(artikli > 0 && posleArtikala > artikli && kraj > posleArtikala && konobar > 0);
        const QString necela = QStringLiteral("fajl nije ceo, nema završne linije \"-- Dump completed\"");
        QTest::newRow("cut before the articles' rows") << d.left(artikli) << necela;
        QTest::newRow("cut inside the articles' rows") << d.left(artikli + 200) << necela;
        QTest::newRow("cut after the articles' rows") << d.left(posleArtikala) << necela;
        QTest::newRow("cut after the last statement") << d.left(kraj) << necela;
        QTest::newRow("cut between two tables") << d.left(konobar) << necela;
        QTest::newRow("closing line cut") << d.left(kraj + 10) << necela;

        // Statements slipped in before the dump's closing lines.
        const qsizetype umetak = d.lastIndexOf("UNLOCK TABLES;") + 14;
        const auto sa = [&](const QByteArray& naredba) { return d.left(umetak) + "\n" + naredba + "\n" + d.mid(umetak); };
        const QString nije = QStringLiteral(" nije naredba backup-a");
        QTest::newRow("drop a table") << sa("DROP TABLE konobar;") << nije;
        QTest::newRow("drop a table as the dump does") << sa("DROP TABLE IF EXISTS `konobar`;")
                                                       << QStringLiteral(" briše tabelu koju je fajl već napravio");
        QTest::newRow("a table the program does not know")
            << sa("CREATE TABLE `nepoznata` (\n  `a` int(11) DEFAULT NULL\n) ENGINE=InnoDB;")
            << QStringLiteral("u fajlu je tabela nepoznata koju ovaj program ne poznaje");
        QTest::newRow("a name longer than the schema's column")
            << sa("INSERT INTO `konobar` VALUES (9,'" + QByteArray(60, 'x') + "','h9',NULL,0);")
            << QStringLiteral(" nije izvršena (Data too long");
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
        const qsizetype uKonobar = d.indexOf(konobari) + konobari.size();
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
        QTest::newRow("a hex literal of an odd number of digits")
            << sa("INSERT INTO `notes` VALUES (x'414',NULL,NULL);") << vrednost;
        QTest::newRow("empty") << QByteArray() << QStringLiteral("fajl je prazan");
        QTest::newRow("not a dump") << QByteArray("DELETE FROM artikli;\n")
                                    << QStringLiteral("to nije backup ovog programa");
    }
    void losFajl()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, razlog);
        napuniKucu();
        const QString pre = otisak();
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
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(radneBaze(), QStringList());
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/qm_klijent")));
    }

    // The literals of binary values the server reads, as it reads them: hex
    // and bit literals (the quote right after the letter), a character set
    // before a text or a hex literal.
    void binarniLiterali_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("hex") << QByteArray("x'4142'");
        QTest::newRow("hex, capital letter") << QByteArray("X'4142'");
        QTest::newRow("the dump's hex") << QByteArray("0x4142");
        QTest::newRow("bits") << QByteArray("b'0100000101000010'");
        QTest::newRow("character set and text") << QByteArray("_binary 'AB'");
        QTest::newRow("character set and hex") << QByteArray("_utf8mb4 x'4142'");
    }
    void binarniLiterali()
    {
        QFETCH(QByteArray, literal);
        const qsizetype od = m_dump.indexOf("INSERT INTO `notes` VALUES");
        const qsizetype kraj = m_dump.indexOf(";\n", od);
        QVERIFY(od > 0 && kraj > od);
        const QString fajl = dumpKuce(QStringLiteral("literal.sql"));
        upisi(fajl, m_dump.left(od) + "INSERT INTO `notes` VALUES (" + literal + ",NULL,NULL)" + m_dump.mid(kraj));
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT note1 FROM notes")).toString(), QStringLiteral("AB"));
        QCOMPARE(radneBaze(), QStringList());
    }

    // The connection the restore sends the file's rows on runs one
    // statement per call: a text with a second statement after ";" is
    // refused whole and nothing of it runs, where the driver's own
    // connection would run both.
    void jednaNaredbaPoPozivu()
    {
        Baza::izvrsi(m_db, QStringLiteral("UPDATE notes SET note1 = 'pre'"));
        const QString dve = QStringLiteral("UPDATE notes SET note1 = 'prva'; UPDATE notes SET note2 = 'druga'");
        {
            QSqlDatabase v = TestBaza::jos(QStringLiteral("jedna"));
            QSqlQuery q(v);
            QVERIFY2(q.exec(QStringLiteral("SELECT 1; SELECT 2")), "the driver's default runs several statements");
            v.close();
        }
        QSqlDatabase v = otvoriVezuPonavljanja(QStringLiteral("ponavljanje"), TestBaza::veza(), TestBaza::imeBaze());
        {
            QSqlQuery q(v);
            QVERIFY(!q.exec(QStringLiteral("SELECT 1; SELECT 2")));
            QVERIFY(!q.exec(dve));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT_WS('|', note1, note2) FROM notes")).toString(),
                     QStringLiteral("pre"));
            QVERIFY(q.exec(QStringLiteral("SELECT 1")));
        }
        v.close();
        v = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ponavljanje"));
    }

    // Files crafted so that the server would read other statements than the
    // check saw -- a session that ends texts elsewhere (sql_mode, character
    // set), a comment the server skips -- with a hidden statement on the
    // live database or a neighbouring one: each is refused, and every table
    // of both is unchanged.
    void podmetnutFajl_data()
    {
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<QString>("razlog");
        const QByteArray d = m_dump;
        const QByteArray ziva = TestBaza::imeBaze().toUtf8();
        const QByteArray arhiva = ziva + "_arhiva";
        const qsizetype umetak = d.lastIndexOf("UNLOCK TABLES;") + 14;
        const auto sa = [&](const QByteArray& naredbe) { return d.left(umetak) + "\n" + naredbe + "\n" + d.mid(umetak); };
        const QString podesavanje = QStringLiteral(" nije naredba backup-a (backup tako ne podešava vezu)");
        // 'p\' ends the text without backslash escapes; 中 (E4 B8 AD) and
        // the backslash are two characters of gbk (E4B8, AD5C).
        QTest::newRow("sql_mode without backslash escapes")
            << sa("SET sql_mode = 'NO_BACKSLASH_ESCAPES';\nINSERT INTO `notes` VALUES ('p\\',NULL,NULL);DROP DATABASE `"
                  + arhiva + "`;-- ',NULL,NULL);")
            << podesavanje;
        QTest::newRow("sql_mode in the dump's comment")
            << sa("/*!40101 SET SQL_MODE='NO_BACKSLASH_ESCAPES' */;\nINSERT INTO `notes` VALUES ('p\\',NULL,NULL);"
                  "UPDATE `" + ziva + "`.`uplate` SET Uplata = Dug;-- ',NULL,NULL);")
            << podesavanje;
        QTest::newRow("client character set gbk")
            << sa("/*!40101 SET character_set_client = gbk */;\nINSERT INTO `notes` VALUES ('\xE4\xB8\xAD\\',NULL,NULL);"
                  "UPDATE `" + ziva + "`.`uplate` SET Uplata = Dug;-- ',NULL,NULL);")
            << podesavanje;
        QTest::newRow("names gbk")
            << sa("/*!40101 SET NAMES gbk */;\nINSERT INTO `notes` VALUES ('\xE4\xB8\xAD\\',NULL,NULL);DELETE FROM `"
                  + arhiva + "`.`t`;-- ',NULL,NULL);")
            << podesavanje;
        QTest::newRow("a dump's setting with another value") << sa("/*!40101 SET NAMES latin1 */;") << podesavanje;
        QTest::newRow("a kept value changed")
            << sa("/*!40101 SET @OLD_SQL_MODE='NO_BACKSLASH_ESCAPES' */;") << podesavanje;
        QTest::newRow("a comment the server skips")
            << sa("INSERT INTO `notes` VALUES (/*!999999 '*/ NULL,NULL,NULL);DELETE FROM `" + ziva
                  + "`.`konobar`;-- '*/ ,NULL,NULL);")
            << QStringLiteral(" nije naredba backup-a (komentar koji server izvršava)");
        // "arhiva.1s" is a name of another database to the server (not
        // "arhiva" and the number .1).
        const QString druga = QStringLiteral(" imenuje drugu bazu");
        QTest::newRow("a default from its sequence")
            << sa("CREATE TABLE x (a BIGINT DEFAULT NEXTVAL(" + arhiva + ".1s));") << druga;
        QTest::newRow("its sequence set")
            << sa("CREATE TABLE w (a BIGINT DEFAULT SETVAL(" + arhiva + ".1s, 777000));") << druga;
        QTest::newRow("a key into its table")
            << sa("CREATE TABLE y (a INT, FOREIGN KEY (a) REFERENCES " + arhiva + ".1t (a));") << druga;
        QTest::newRow("a table like its table") << sa("CREATE TABLE z LIKE " + arhiva + ".1t;") << druga;
        const QByteArray notes = "CREATE TABLE `notes` (\n";
        QVERIFY(d.contains(notes));
        QByteArray uTabeli = d;
        uTabeli.replace(notes, notes + "  `note0` bigint DEFAULT NEXTVAL(" + arhiva + ".1s),\n");
        QTest::newRow("a known table's definition") << uTabeli << druga;
        QTest::newRow("a row's value from its sequence")
            << sa("INSERT INTO `notes` VALUES (NEXTVAL(" + arhiva + ".1s),NULL,NULL);") << druga;
        QTest::newRow("a hex literal's capital X")
            << sa("INSERT INTO `notes` VALUES (0X1F,NULL,NULL);") << QStringLiteral(" unosi nešto drugo osim vrednosti");
    }
    void podmetnutFajl()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, razlog);
        napuniKucu();
        const QString arhiva = susedna(QStringLiteral("_arhiva"));
        const QString pre = otisak();
        const QString arhivaPre = otisakBaze(arhiva);
        QVERIFY(!arhivaPre.isEmpty());
        const QString fajl = m_dir.filePath(QStringLiteral("podmetnut.sql"));
        upisi(fajl, sadrzaj);
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(!r.ok, "the restore was reported done");
        QVERIFY2(r.greska.contains(razlog), qPrintable(r.greska));
        QVERIFY2(r.greska.endsWith(QStringLiteral(". Baza nije promenjena.")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(otisakBaze(arhiva), arhivaPre);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT next_not_cached_value FROM `%1`.`1s`").arg(arhiva)).toInt(),
                 1000);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS"
                                                     " WHERE CONSTRAINT_SCHEMA = DATABASE()")).toInt(), 0);
        QCOMPARE(radneBaze(), QStringList());
        TestBaza::ukloniBazu(m_db, arhiva);
    }

    // Databases of the family with the names an earlier restore used stay
    // as they are; a scratch name that exists refuses the restore and is
    // left alone.
    void tudjeBaze_data()
    {
        QTest::addColumn<QString>("sufiks");
        QTest::addColumn<bool>("odbijeno");
        QTest::newRow("an archive named _stari") << "_stari" << false;
        QTest::newRow("an archive named _vracanje") << "_vracanje" << false;
        QTest::newRow("the scratch name exists") << "_#vracanje" << true;
        QTest::newRow("the name of the old tables exists") << "_#stari" << true;
    }
    void tudjeBaze()
    {
        QFETCH(QString, sufiks);
        QFETCH(bool, odbijeno);
        napuniKucu();
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const QString pre = otisak();
        const QString tudja = susedna(sufiks);
        const QString tudjaPre = otisakBaze(tudja);
        const Rezultat r = vrati(m_db, fajl);
        QCOMPARE(otisakBaze(tudja), tudjaPre);
        if (odbijeno) {
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(QStringLiteral("baza `%1` već postoji").arg(tudja)), qPrintable(r.greska));
            QCOMPARE(otisak(), pre);
        } else {
            QVERIFY2(r.ok, qPrintable(r.greska));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        }
        TestBaza::ukloniBazu(m_db, tudja);
        QCOMPARE(radneBaze(), QStringList());
    }

    // A dump of an older schema (a column of `artikli` missing) comes back
    // with the column added as the schema makes it, so articles save again;
    // a dump with a column the program does not know is refused.
    void stariDump_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("vracanje");
        QTest::addColumn<QString>("greska");
        QTest::newRow("a column the dump lacks")
            << "ALTER TABLE artikli DROP COLUMN Opis"
            << "ALTER TABLE artikli ADD COLUMN " + Shema::kolona(QStringLiteral("artikli"), QStringLiteral("Opis")) + " AFTER %1"
            << "";
        QTest::newRow("a column the program lacks")
            << "ALTER TABLE artikli ADD COLUMN Visak INT NULL" << "ALTER TABLE artikli DROP COLUMN Visak"
            << "tabela artikli u fajlu ima kolone koje ovaj program ne poznaje (Visak)";
    }
    void stariDump()
    {
        QFETCH(QString, izmena);
        QFETCH(QString, vracanje);
        QFETCH(QString, greska);
        napuniKucu();
        const QStringList kolone = koloneArtikala();
        const QString ispred = Baza::vrednost(m_db, QStringLiteral(
            "SELECT c.COLUMN_NAME FROM information_schema.COLUMNS c JOIN information_schema.COLUMNS o"
            " ON o.TABLE_SCHEMA = c.TABLE_SCHEMA AND o.TABLE_NAME = c.TABLE_NAME AND o.COLUMN_NAME = 'Opis'"
            " WHERE c.TABLE_SCHEMA = DATABASE() AND c.TABLE_NAME = 'artikli'"
            " AND c.ORDINAL_POSITION = o.ORDINAL_POSITION - 1")).toString();
        Baza::izvrsi(m_db, izmena);
        const QString fajl = bekap(QStringLiteral("stari.sql"));
        Baza::izvrsi(m_db, vracanje.contains(QLatin1String("%1")) ? vracanje.arg(ispred) : vracanje);
        QCOMPARE(koloneArtikala(), kolone);
        QVERIFY(!fajl.isEmpty());
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET Naziv = 'Promenjeno' WHERE rbr = 1"));
        const QString pre = otisak();
        const Rezultat r = vrati(m_db, fajl);
        QCOMPARE(koloneArtikala(), kolone);
        if (!greska.isEmpty()) {
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(greska), qPrintable(r.greska));
            QCOMPARE(otisak(), pre);
        } else {
            QVERIFY2(r.ok, qPrintable(r.greska));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT Naziv FROM artikli WHERE rbr = 1")).toString(),
                     QStringLiteral("Artikal 1"));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, Opis) VALUES (99, 'Novi', 1, 'opis')"));
            // The column back in its place for the tests after this one.
            Baza::izvrsi(m_db, QStringLiteral("ALTER TABLE artikli MODIFY COLUMN %1 AFTER %2")
                                   .arg(Shema::kolona(QStringLiteral("artikli"), QStringLiteral("Opis")), ispred));
        }
        QCOMPARE(radneBaze(), QStringList());
    }

    // The header names the database the dump was made from; the question
    // before the restore says so when it is not the one replaced.
    void bazaIzZaglavlja()
    {
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        QCOMPARE(bazaDumpa(fajl), TestBaza::imeBaze());
        const QString pitanje = QStringLiteral("Vratiti bazu iz backup-a \"%1\"? Sve sadašnje promene biće zamenjene.").arg(fajl);
        QCOMPARE(pitanjeVracanja(fajl, TestBaza::imeBaze()), pitanje);
        QCOMPARE(pitanjeVracanja(fajl, QStringLiteral("lotvar")),
                 QStringLiteral("Backup je napravljen iz baze \"%1\", a ne iz baze \"lotvar\". ").arg(TestBaza::imeBaze())
                     + pitanje);
        QCOMPARE(bazaDumpa(dumpKuce(QStringLiteral("bom.sql"), "\xEF\xBB\xBF")), TestBaza::imeBaze());
        QCOMPARE(bazaDumpa(m_dir.filePath(QStringLiteral("nema.sql"))), QString());
    }

    // A huge file that is not a whole dump is refused from its head and
    // tail, without reading it whole (sparse files of 1.5 GB: the memory
    // stays far below).
    void velikiFajl_data()
    {
        QTest::addColumn<QByteArray>("pocetak");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("no header") << QByteArray() << QStringLiteral("to nije backup ovog programa");
        QTest::newRow("a header, no closing line") << m_dump.left(m_dump.indexOf("\n\n") + 2)
                                                   << QStringLiteral("fajl nije ceo");
    }
    void velikiFajl()
    {
        QFETCH(QByteArray, pocetak);
        QFETCH(QString, razlog);
        const QString fajl = m_dir.filePath(QStringLiteral("veliki.sql"));
        upisi(fajl, pocetak);
        QVERIFY(QFile::resize(fajl, qint64(1536) << 20));
        const long pre = najviseMemorije();
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(razlog), qPrintable(r.greska));
        QVERIFY2(najviseMemorije() - pre < 100, qPrintable(QStringLiteral("%1 MB more").arg(najviseMemorije() - pre)));
        QFile::remove(fajl);
    }

    // Another till's open transaction holds a table the swap moves: the
    // restore's connection waits CEKANJE_ZAMENE seconds for it, then the
    // restore gives up and says another till works; the live database
    // keeps its data and the triggers the swap had already dropped.
    void drugaKasaRadi()
    {
        {
            const QSqlDatabase v = otvoriVezuVracanja(QStringLiteral("zamena"), TestBaza::veza());
            QCOMPARE(Baza::vrednost(v, QStringLiteral("SELECT CONCAT(@@session.lock_wait_timeout, '|',"
                                                      " @@session.innodb_lock_wait_timeout)")).toString(),
                     QStringLiteral("%1|%1").arg(CEKANJE_ZAMENE));
        }
        QSqlDatabase::database(QStringLiteral("zamena"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("zamena"));
        napuniKucu();
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        // The stock card's sums as the triggers' set-up counts them anew.
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        QVERIFY(pre.contains(QStringLiteral("promet_lager_ai")));
        QSqlDatabase kasa = TestBaza::jos(QStringLiteral("kasa"));
        {
            Transakcija t(kasa);
            Baza::izvrsi(kasa, QStringLiteral("SELECT COUNT(*) FROM konobar"));
            const Rezultat r = vrati(m_db, fajl);
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(QStringLiteral("druga kasa upravo radi sa bazom")), qPrintable(r.greska));
            QVERIFY2(r.greska.endsWith(QStringLiteral(". Baza nije promenjena.")), qPrintable(r.greska));
        }
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
        kasa.close();
    }

    // While one restore holds its lock, a second one is refused and
    // changes nothing; once it is released the restore runs.
    void drugoVracanje()
    {
        napuniKucu();
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const QString pre = otisak();
        QSqlDatabase prvo = TestBaza::jos(QStringLiteral("prvo"));
        const QVariantMap brava{{QStringLiteral("B"), imeBraveVracanja(TestBaza::imeBaze())}};
        QCOMPARE(Baza::vrednost(prvo, QStringLiteral("SELECT GET_LOCK(:B, 0)"), brava).toInt(), 1);
        Rezultat r = vrati(m_db, fajl);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("drugo vraćanje backup-a je u toku")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        Baza::izvrsi(prvo, QStringLiteral("DO RELEASE_LOCK(:B)"), brava);
        r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        prvo.close();
    }

    // A backup an editor saved with a UTF-8 byte-order mark comes back.
    void oznakaRedosleda()
    {
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QString fajl = m_dir.filePath(QStringLiteral("bom.sql"));
        upisi(fajl, "\xEF\xBB\xBF" + procitaj(bekap(QStringLiteral("bom.sql"))));
        QVERIFY(jeDump(fajl));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
    }

    // Two backups into the same file started together: both succeed and
    // the file is one whole dump, no temporary file left.
    void dvaBekapaZajedno()
    {
        const QString f = m_dir.filePath(QStringLiteral("zajedno/"));
        QVERIFY(QDir().mkpath(f));
        Rezultat a, b;
        std::thread prvi([&] { a = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), f, QStringLiteral("utorak.sql")); });
        std::thread drugi([&] { b = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), f, QStringLiteral("utorak.sql")); });
        prvi.join();
        drugi.join();
        QVERIFY2(a.ok, qPrintable(a.greska));
        QVERIFY2(b.ok, qPrintable(b.greska));
        const QByteArray fajl = procitaj(f + QStringLiteral("utorak.sql"));
        QVERIFY(fajl.startsWith("/*M!999999") || fajl.startsWith("-- MariaDB dump"));
        QCOMPARE(fajl.count("-- MariaDB dump"), 1);
        const QByteArray kraj = fajl.trimmed();
        QVERIFY(kraj.mid(kraj.lastIndexOf('\n') + 1).startsWith("-- Dump completed"));
        QCOMPARE(QDir(f).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("utorak.sql")});
    }

    // No connection the program opens reads a file of this machine for
    // the server: LOAD DATA LOCAL INFILE is refused, also after the
    // connection is reopened, and the connection stays usable.
    void lokalniFajlOdbijen()
    {
        const QString izvor = m_dir.filePath(QStringLiteral("tajna.txt"));
        upisi(izvor, "tajna\n");
        const QString naredba = QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE notes (note1)").arg(izvor);
        {
            // The server itself allows it: without the program's set-up the
            // file would be read.
            QSqlDatabase sirova = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("sirova"));
            const PostavkeVeze v = TestBaza::veza();
            sirova.setHostName(v.host);
            sirova.setPort(v.port);
            sirova.setUserName(v.korisnik);
            sirova.setPassword(v.lozinka);
            sirova.setDatabaseName(v.baza);
            QVERIFY(sirova.open());
            QSqlQuery q(sirova);
            const bool procitano = q.exec(naredba);
            sirova.close();
            if (!procitano)
                QSKIP(qPrintable(QStringLiteral("the server refuses local files itself: ") + q.lastError().text()));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM notes WHERE note1 = 'tajna'")).toInt(), 1);
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM notes WHERE note1 = 'tajna'"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sirova"));
        for (int ponovo = 0; ponovo < 2; ++ponovo) {
            if (ponovo)
                Baza::obnovi(m_db);
            QSqlQuery q(m_db);
            QVERIFY(!q.exec(naredba));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM notes WHERE note1 = 'tajna'")).toInt(), 0);
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT 1")).toInt(), 1);
        }
        QSqlDatabase druga = Baza::druga(m_db, QStringLiteral("druga"));
        QSqlQuery q(druga);
        QVERIFY(!q.exec(naredba));
    }

    // "Copy" puts a whole copy over the target or leaves the target as it
    // was.
    void kopija()
    {
        const QString izvor = m_dir.filePath(QStringLiteral("izvor.sql"));
        const QString cilj = m_dir.filePath(QStringLiteral("cilj.sql"));
        upisi(izvor, QByteArray(3 << 20, 'x') + "kraj");
        upisi(cilj, "stari");
        QString greska;
        QVERIFY2(kopiraj(izvor, cilj, &greska), qPrintable(greska));
        QCOMPARE(procitaj(cilj), procitaj(izvor));

        upisi(cilj, "stari");
        QVERIFY(!kopiraj(m_dir.filePath(QStringLiteral("nema.sql")), cilj, &greska));
        QVERIFY(!kopiraj(cilj, cilj, &greska));
        QVERIFY(!kopiraj(izvor, m_dir.filePath(QStringLiteral("nema/folder/cilj.sql")), &greska));
        QCOMPARE(procitaj(cilj), QByteArray("stari"));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cilj.sql*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cilj.sql")});
    }

    // The catalogue export, byte for byte: text in quotes with '"' and '\'
    // escaped, numbers bare, NULL as \N, LF line ends.
    void csvSifarnik()
    {
        Izvoz z;
        z.polja = QStringList{"rbr", "Naziv", "MPCena", "Barkod"};
        z.fajl = m_dir.filePath(QStringLiteral("sifarnik.csv"));
        QFile::remove(z.fajl);
        const Rezultat r = izvezi(m_db, z);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(procitaj(z.fajl),
                 QByteArray("1;\"Kafa\";120.5;\\N\n"
                            "2;\"Sok \\\"Jabuka\\\"; 0,2\";150;\"860\"\n"
                            "3;\"C:\\\\Put\";99.9;\"\"\n"));
        // The file is never overwritten.
        QVERIFY(!izvezi(m_db, z).ok);
    }

    // The same bytes as the server's INTO OUTFILE, in the one folder the
    // test server writes files to (a server the program runs on writes none).
    void csvKaoServer()
    {
        const QString folder = Baza::vrednost(m_db, QStringLiteral("SELECT @@secure_file_priv")).toString();
        if (folder.isEmpty())
            QSKIP("the server writes files nowhere");
        const QString serverski = QDir(folder).filePath(QStringLiteral("qm_csv_%1.csv").arg(QCoreApplication::applicationPid()));
        QFile::remove(serverski);
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT rbr, Naziv, MPCena, Barkod, VrstaArtikli INTO OUTFILE '%1'"
                                   " FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\\n'"
                                   " FROM artikli").arg(serverski)))
            QSKIP(qPrintable(QStringLiteral("the server may not write files: ") + q.lastError().text()));
        Izvoz z;
        z.polja = QStringList{"rbr", "Naziv", "MPCena", "Barkod", "VrstaArtikli"};
        z.separator = QLatin1Char(',');
        z.fajl = m_dir.filePath(QStringLiteral("klijent.csv"));
        QFile::remove(z.fajl);
        QVERIFY(izvezi(m_db, z).ok);
        QCOMPARE(procitaj(z.fajl), procitaj(serverski));
        QFile::remove(serverski);
    }

    void csvPromet()
    {
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, IzlazKol, Cena) VALUES"
            " ('2024-05-10', 200, 1, 2, 120.5), ('2024-05-11', 200, 1, 1, 120.5), ('2024-05-10', 200, 3, 1, 99.9)"));
        Izvoz z;
        z.promet = true;
        z.polja = QStringList{"promet.SifraRobe", "promet.IzlazKol"};
        z.dan = QDate(2024, 5, 10);
        z.vrsta = VrstaPrometa::Artikli;
        z.fajl = m_dir.filePath(QStringLiteral("artikli-promet.csv"));
        QFile::remove(z.fajl);
        QVERIFY(izvezi(m_db, z).ok);
        QCOMPARE(procitaj(z.fajl), QByteArray("1;2\n"));
    }

    void csvOdbija_data()
    {
        QTest::addColumn<QStringList>("polja");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no field") << QStringList() << "Izaberite polja za export u csv fajl";
        QTest::newRow("not on the list") << QStringList{"Naziv", "lozinka FROM konobar --"}
                                         << "Polje \"lozinka FROM konobar --\" se ne izvozi.";
    }
    void csvOdbija()
    {
        QFETCH(QStringList, polja);
        QFETCH(QString, poruka);
        Izvoz z;
        z.polja = polja;
        z.fajl = m_dir.filePath(QStringLiteral("odbijeno.csv"));
        const Rezultat r = izvezi(m_db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, poruka);
        QVERIFY(!QFile::exists(z.fajl));
    }
};

QTEST_MAIN(TstBekap)
#include "tst_bekap.moc"
