// A restore keeps the kept sums a file brought whole: the program's own
// backup dumps the sums, the changes not folded in yet and the rows they
// count in one snapshot.  A kind of sums is counted anew only when the file
// did not bring it whole: a table or a column of it missing (an older
// version's file), its mark among the file's (a backup taken while it was
// counted), or its totals not the rows' -- and then in the scratch database
// before the swap, so no till ever meets a count of the restored house.
// (A restore's course otherwise: tst_vracanje_tok; a killed one:
// tst_vracanje_prekid.)

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QRegularExpression>
#include <QtTest>

using namespace BekapPosao;

class TstVracanjeZbirovi : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database, nor a hook, to the next test.
    void cleanup()
    {
        Shema::detalj::prekidBrojanja = {};
        ukloniRadneBaze();
    }

    // The house with sales and stock movements folded into their sums and
    // more of them waiting in the changes tables, backed up, the file
    // changed as the row says, and restored over the house gone on since:
    // only the kinds named are counted, before the swap (the stage seen,
    // their changes left waiting folded into the count, nothing counted
    // after the swap), no mark is left, every reader reads the kept sums at
    // once, and every kept sum is a plain count's.
    void celiZbirovi_data()
    {
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QStringList>("broje");
        QTest::newRow("the program's own backup") << "" << QStringList();
        QTest::newRow("a file without prodaja_dan") << "bez prodaja_dan" << QStringList{"prodaja"};
        QTest::newRow("a file whose marks mark kartica") << "oznaka kartica" << QStringList{"kartica"};
        QTest::newRow("a file with a row of prodaja_dan changed") << "izmenjen prodaja_dan" << QStringList{"prodaja"};
        QTest::newRow("a file with a stock balance changed") << "izmenjen lager" << QStringList{"lager"};
        QTest::newRow("a file with a card change waiting changed") << "izmenjena promena kartice" << QStringList{"kartica"};
        QTest::newRow("an older file without a column of lager_stanje") << "bez kolone" << QStringList{"lager"};
        QTest::newRow("an older file without the marks' table") << "bez oznaka"
                                                                 << QStringList{"lager", "prodaja", "kartica"};
    }
    void celiZbirovi()
    {
        QFETCH(QString, fajl);
        QFETCH(QStringList, broje);
        napuniKucu();
        racuniKuce();
        Shema::saberiProdaju(m_db);
        Shema::saberiKarticu(m_db);
        // What waits in the changes tables: a bill and movements since the
        // last fold.
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
            " STO, Naplaceno) VALUES (3, '2026-12-03', '20:10:00', '2026-12-03 20:10:00', 450, 450, 1, 4, 1)"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno) VALUES"
            " (3, 1, 3, 100, 4, 1), (3, 2, 1.5, 100, 4, 1)"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol, TipDok)"
                                          " VALUES (1, '2026-12-03', 100, 0, 3, 1), (2, '2026-12-03', 90, 12, 0, 100)"));
        for (const char* t : {"prodaja_dan", "lager_stanje", "kartica_robe", "prodaja_promene", "prodaja_racuni_promene",
                              "kartica_promene"})
            QVERIFY2(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt() > 0, t);

        // The file's change made in the house before its backup (a sums
        // row, a mark) or in its text (a table, a column an older version
        // lacks).
        if (fajl == QLatin1String("izmenjen prodaja_dan"))
            Baza::izvrsi(m_db, QStringLiteral("UPDATE prodaja_dan SET Kolicina = Kolicina + 1 ORDER BY Datum, SifraRobe LIMIT 1"));
        if (fajl == QLatin1String("izmenjen lager"))
            Baza::izvrsi(m_db, QStringLiteral("UPDATE lager_stanje SET Stanje = Stanje - 1 WHERE SifraRobe = 1"));
        if (fajl == QLatin1String("izmenjena promena kartice"))
            Baza::izvrsi(m_db, QStringLiteral("UPDATE kartica_promene SET Izlaz = Izlaz + 2 ORDER BY Id LIMIT 1"));
        QByteArray d = procitaj(fajl == QLatin1String("oznaka kartica")
                                    ? bekapUzBrojanje(QStringLiteral("zbirovi.sql"), {QStringLiteral("kartica")})
                                    : bekap(QStringLiteral("zbirovi.sql")));
        if (fajl == QLatin1String("bez prodaja_dan"))
            bezTabele(d, QStringLiteral("prodaja_dan"));
        if (fajl == QLatin1String("bez oznaka"))
            bezTabele(d, QStringLiteral("zbirovi_brojanje"));
        if (fajl == QLatin1String("bez kolone"))
            bezKolone(d, "lager_stanje", "IzlazNivelacija");
        if (QTest::currentTestFailed())
            return;
        const QString put = m_dir.filePath(QStringLiteral("zbirovi.sql"));
        upisi(put, d);
        // The house goes on after the backup.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol, TipDok)"
                                          " VALUES (3, '2026-12-04', 150, 0, 1, 1)"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));

        QStringList posleZamene;
        Shema::detalj::prekidBrojanja = [&](const QString& vrsta, int kriska) {
            if (kriska >= 0 && !posleZamene.contains(vrsta))
                posleZamene << vrsta;
        };
        bool brojala = false;
        const Rezultat r = vrati(m_db, put, [&](const QString& faza, int) {
            brojala = brojala || faza == QLatin1String("brojanje zbirova");
        });
        Shema::detalj::prekidBrojanja = {};
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        QCOMPARE(posleZamene, QStringList());
        QCOMPARE(brojala, !broje.isEmpty());
        // A kind counted has its waiting changes in its count; one kept
        // whole keeps them waiting.
        for (const auto& [vrsta, promene] : {std::pair{"prodaja", "prodaja_promene"}, {"kartica", "kartica_promene"}})
            QVERIFY2(Baza::vrednost(m_db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(promene)))
                             .toBool() != broje.contains(QLatin1String(vrsta)),
                     promene);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        const Shema::CitanjeZbirova citanje(m_db);
        for (const QString& v : Shema::vrsteZbirova())
            QVERIFY2(citanje.cele(v), qPrintable(v));
        sumeKaoPrebrojane();
        QCOMPARE(radneBaze(), QStringList());
    }

    // The count before the swap failing half-way (a table of the scratch
    // database gone under it): the restore is refused and says the
    // database did not change, the live house is as it was, its sums
    // unmarked and whole, and no scratch database is left.
    void brojanjePuca()
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiProdaju(m_db);
        Shema::saberiKarticu(m_db);
        const QString fajl = bekapUzBrojanje(QStringLiteral("puca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const QString pre = otisak();
        const QString radna = TestBaza::imeBaze() + QStringLiteral("_#vracanje");
        bool pukla = false;
        const Rezultat r = vrati(m_db, fajl, [&](const QString& faza, int procenat) {
            if (faza == QLatin1String("brojanje zbirova") && procenat >= 50 && !pukla) {
                pukla = true;
                Baza::izvrsi(m_db, QStringLiteral("DROP TABLE `%1`.promet_stolova_robe").arg(radna));
            }
        });
        QVERIFY(pukla);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("Baza nije promenjena.")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(radneBaze(), QStringList());
        sumeKaoPrebrojane();
    }

private:
    // The column `kolona` (the last of its table, its key's line after it)
    // taken out of the file's definition of `tabela` and out of its rows, as
    // a backup made before the column was there lacks it.
    static void bezKolone(QByteArray& d, const QByteArray& tabela, const QByteArray& kolona)
    {
        const qsizetype od = d.indexOf("CREATE TABLE `" + tabela + "` (");
        QVERIFY(od > 0);
        const QByteArray linija = "  `" + kolona + "` ";
        const qsizetype k = d.indexOf(linija, od);
        QVERIFY(k > od);
        const qsizetype kraj = d.indexOf('\n', k);
        d.remove(k, kraj - k + 1);
        const QByteArray unos = "INSERT INTO `" + tabela + "` VALUES";
        const qsizetype u = d.indexOf(unos, od);
        QVERIFY(u > od);
        const qsizetype krajUnosa = d.indexOf(";\n", u);
        QString redovi = QString::fromUtf8(d.mid(u, krajUnosa - u));
        redovi.replace(QRegularExpression(QStringLiteral(",[^,()]*\\)")), QStringLiteral(")"));
        d.replace(u, krajUnosa - u, redovi.toUtf8());
    }
};

QTEST_MAIN(TstVracanjeZbirovi)
#include "tst_vracanje_zbirovi.moc"
