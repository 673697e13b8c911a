// A restore beside other databases and from older dumps: the databases
// of the same family beside the live one are left as they are, a dump of
// an older version or of another database name comes back into the live
// one.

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

class TstBekapBaze : public BekapOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremiKucu(); }
    void init() { pocniKucu(); }
    void cleanup() { pospremiKucu(); }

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
};

QTEST_MAIN(TstBekapBaze)
#include "tst_bekap_baze.moc"
