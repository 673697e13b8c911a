// The split part's marks: "Dodaj", "Vrati", "Ocisti ", and a bill that
// another till changes while the marks are set.

#include "kod/baza/baza.h"
#include "kod/posao/sala/podela_posao.h"
#include "platforma/ekran/poruke.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

class TstPodela : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    Poruke::Snimac* snimac = nullptr;
    int racun = 0;
    QList<int> rbr;   // items: Sank 0, Sank 1, Sank 2 (already split)

    int podeli(int r)
    {
        return Sala::broj(db, QStringLiteral("SELECT Podeli FROM zaduzenjestavke WHERE RBR=:R"), {{"R", r}});
    }
    QString oznake()
    {
        return Sala::tekst(db, QStringLiteral("SELECT GROUP_CONCAT(Podeli ORDER BY RBR SEPARATOR '') FROM zaduzenjestavke"));
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        snimac = new Poruke::Snimac;
    }
    void cleanupTestCase() { delete snimac; }

    void init()
    {
        const Sala::Osnova o = Sala::pocni(db, 3);
        racun = Sala::racun(db, 2, o.ana);
        rbr.clear();
        for (int sank : {0, 1, 2}) {
            Sala::Stavka s;
            s.artikal = o.kafa;
            s.sank = sank;
            s.podeli = sank == 2 ? 1 : 0;
            rbr << Sala::stavka(db, racun, s);
        }
    }

    // Only an item already sent to the bar or the kitchen goes into the split part.
    void dodaj_data()
    {
        QTest::addColumn<int>("stavka");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("posle");
        QTest::newRow("nenajavljena ostaje") << 0 << false << "001";
        QTest::newRow("najavljena ide u deo") << 1 << true << "011";
    }
    void dodaj()
    {
        QFETCH(int, stavka);
        QFETCH(bool, ok);
        QFETCH(QString, posle);
        const PodelaPosao::Rezultat r = PodelaPosao::dodaj(db, racun, 2, rbr[stavka]);
        QCOMPARE(r.ok, ok);
        QVERIFY(r.poruka.isEmpty());
        QVERIFY(r.osvezi.racun && r.osvezi.podela);
        QCOMPARE(oznake(), posle);
    }

    void dodajIzPraznogRacuna()
    {
        const PodelaPosao::Rezultat r = PodelaPosao::dodaj(db, racun, 2, 0);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Nemate artikle za prebacivanje \r\n u naplatu."));
        QCOMPARE(r.naslov, QStringLiteral("Nedozvoljen operacija"));
    }

    void vratiIOcisti()
    {
        QVERIFY(PodelaPosao::dodaj(db, racun, 2, rbr[1]).ok);
        QVERIFY(PodelaPosao::vrati(db, racun, 2, rbr[2]).ok);
        QCOMPARE(oznake(), QStringLiteral("010"));
        QVERIFY(PodelaPosao::dodaj(db, racun, 2, rbr[2]).ok);
        QVERIFY(PodelaPosao::ocisti(db, racun, 2).ok);
        QCOMPARE(oznake(), QStringLiteral("000"));

        // "Vrati" on an empty split part closes the split view.
        const PodelaPosao::Rezultat r = PodelaPosao::vrati(db, racun, 2, 0);
        QVERIFY(!r.ok);
        QVERIFY(r.zatvoriPodelu);
    }

    // A bill paid, moved or merged elsewhere keeps its marks as they were.
    void racunPromenjen_data()
    {
        QTest::addColumn<QString>("promena");
        QTest::newRow("naplacen") << "UPDATE zaduzenje SET Naplaceno=1";
        QTest::newRow("prebacen na drugi sto") << "UPDATE sto SET Racun=0 WHERE Sro=2";
        QTest::newRow("stavka spojena u drugi racun") << "UPDATE zaduzenjestavke SET BrojDokumenta=99";
    }
    void racunPromenjen()
    {
        QFETCH(QString, promena);
        Baza::izvrsi(db, promena);
        for (const PodelaPosao::Rezultat& r : {PodelaPosao::dodaj(db, racun, 2, rbr[1]),
                                              PodelaPosao::vrati(db, racun, 2, rbr[2])}) {
            QVERIFY(!r.ok);
            QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
        }
        QCOMPARE(oznake(), QStringLiteral("001"));
    }

    // Another till settles the bill while this one sets a mark: the mark
    // waits for the table and is refused on the paid bill.
    void naplataNaDrugojKasi()
    {
        PodelaPosao::Rezultat r;
        const QStringList naplata{"UPDATE zaduzenje SET Naplaceno=1", "UPDATE sto SET Racun=0 WHERE Sro=2"};
        QCOMPARE(Sala::dokDrugaKasaDrzi(db, 2, naplata, [&](const QSqlDatabase& veza) {
            r = PodelaPosao::dodaj(veza, racun, 2, rbr[1]);
        }), QString());
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
        QCOMPARE(podeli(rbr[1]), 0);
    }
};

QTEST_MAIN(TstPodela)
#include "tst_podela.moc"
