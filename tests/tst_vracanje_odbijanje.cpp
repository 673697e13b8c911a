// What a restore refuses whole, changing nothing: a file without a table of
// business data, a value wider than the schema's column, a counter or key
// that leaves a table no room for its next row (a high one with room is
// taken).

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/servis/bekap_provera.h"
#include "platforma/putanje.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cctype>

using namespace BekapPosao;

class TstVracanjeOdbijanje : public KucaBekapa::Test {
    Q_OBJECT

    QByteArray m_pun;   // the house's backup the missing tables are taken from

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
};

QTEST_MAIN(TstVracanjeOdbijanje)
#include "tst_vracanje_odbijanje.moc"
