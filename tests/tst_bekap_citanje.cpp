// A backup file read as the server reads it: binary literals come back as
// the server reads them, one statement per call, a file crafted so that the
// server would read other statements than the check saw is refused.  (A
// file cut or holding a statement the dump tool never writes:
// tst_bekap_fajl.)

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

class TstBekapCitanje : public BekapOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremiKucu(); }
    void init() { pocniKucu(); }
    void cleanup() { pospremiKucu(); }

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
};

QTEST_MAIN(TstBekapCitanje)
#include "tst_bekap_citanje.moc"
