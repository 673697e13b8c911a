// A backup made by an earlier version, which lacks the tables added since
// (the receipts kept for their repeat, the receipts' journal and its items,
// the folder claims, kept sums): it comes back whole, the tables it lacks
// filled as the schema fills them.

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

using namespace BekapPosao;

class TstVracanjeStari : public KucaBekapa::Test {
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
    // before), a settled intent gets none.  Bill 2, whose receipt left
    // unrecorded, is open.
    void dnevnikBezStavki()
    {
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 0 WHERE BrojDokumenta = 2"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 0 WHERE BrojDokumenta = 2"));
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
};

QTEST_MAIN(TstVracanjeStari)
#include "tst_vracanje_stari.moc"
