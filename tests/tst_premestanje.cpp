// Moving bills: to a free table, merged into an occupied one, the whole
// bill or the split part to a hotel room, the split part to another table;
// the same-waiter rule; and tills that change the same tables at once.

#include "kod/baza/baza.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <atomic>

using PremestanjePosao::Rezultat;

class TstPremestanje : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    Poruke::Snimac* snimac = nullptr;
    int ana = 0, bora = 0, kafa = 0;

    int n(const QString& sql, const QVariantMap& p = {}) { return Sala::broj(db, sql, p); }
    int racunStola(int sto) { return n(QStringLiteral("SELECT Racun FROM sto WHERE Sro=:S"), {{"S", sto}}); }
    int zaglavlja(int racun)
    {
        return n(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", racun}});
    }
    int stavkiRacuna(int racun, const QString& uslov = QStringLiteral("1"))
    {
        return n(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=:B AND ") + uslov,
                 {{"B", racun}});
    }
    QString ture(int racun)
    {
        return Sala::tekst(db, QStringLiteral(
            "SELECT GROUP_CONCAT(Tura ORDER BY RBR SEPARATOR ',') FROM zaduzenjestavke WHERE BrojDokumenta=:B"),
            {{"B", racun}});
    }
    // A bill of `konobar` on `sto` with one item per round given; marks `podeli` on the first ones.
    int racunSa(int sto, int konobar, const QList<int>& tureStavki, int podeljenih = 0)
    {
        const int racun = Sala::racun(db, sto, konobar);
        for (int i = 0; i < tureStavki.size(); ++i) {
            Sala::Stavka s;
            s.artikal = kafa;
            s.tura = tureStavki[i];
            s.sank = 1;
            s.konobar = konobar;
            s.podeli = i < podeljenih ? 1 : 0;
            Sala::stavka(db, racun, s);
        }
        return racun;
    }
    // Every open bill of a table is the one its table row names.
    void bezSirocadi()
    {
        QCOMPARE(n(QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenje z LEFT JOIN sto s ON s.Sro = z.STO"
            " WHERE z.Naplaceno = 0 AND z.STO > 0 AND (s.Racun IS NULL OR s.Racun <> z.BrojDokumenta)")), 0);
        QCOMPARE(n(QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke s LEFT JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.RBR IS NULL")), 0);
    }
    PremestanjePosao::ZahtevStola naSto(int izvor, int racun, int cilj, int konobar,
                                        const QString& isti = QStringLiteral("0")) const
    {
        return {izvor, racun, cilj, konobar, isti};
    }
    PremestanjePosao::ZahtevPodele podelu(int izvor, int racun, int cilj, int konobar,
                                          const QString& isti = QStringLiteral("0")) const
    {
        return {izvor, racun, cilj, konobar, 2, isti};
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        snimac = new Poruke::Snimac;
        Sat::postavi(QDateTime(QDate(2024, 5, 1), QTime(21, 30, 15)));
    }
    void cleanupTestCase() { delete snimac; }

    void init()
    {
        const Sala::Osnova o = Sala::pocni(db, 6);
        ana = o.ana;
        bora = o.bora;
        kafa = o.kafa;
    }

    void naSlobodanSto()
    {
        const int racun = racunSa(1, ana, {1, 2, 2});
        const Rezultat r = PremestanjePosao::promeniSto(db, naSto(1, racun, 3, bora));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(!r.spojeno);
        QCOMPARE(r.racun, racun);
        QCOMPARE(racunStola(1), 0);
        QCOMPARE(racunStola(3), racun);
        QCOMPARE(n(QStringLiteral("SELECT STO FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", racun}}), 3);
        QCOMPARE(n(QStringLiteral("SELECT RacunPrebacio FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", racun}}), bora);
        QCOMPARE(n(QStringLiteral("SELECT RacunIzdao FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", racun}}), ana);
        QCOMPARE(stavkiRacuna(racun, QStringLiteral("STO=3 AND RacunPrebacio=") + QString::number(bora)
                                         + QStringLiteral(" AND KONOBAR=") + QString::number(ana)), 3);
        QCOMPARE(ture(racun), QStringLiteral("1,2,2"));
        bezSirocadi();
    }

    // Merged items form one round after the target's highest; they keep
    // their keys; the source header goes, the target header stays as it was.
    void spajanje_data()
    {
        QTest::addColumn<QList<int>>("izvorTure");
        QTest::addColumn<QList<int>>("ciljTure");
        QTest::addColumn<int>("tura");
        QTest::newRow("izvor do 2, cilj do 4") << QList<int>{1, 2} << QList<int>{1, 2, 3, 4} << 5;
        QTest::newRow("izvor do 4, cilj do 1") << QList<int>{1, 4} << QList<int>{1} << 2;
        QTest::newRow("cilj bez stavki") << QList<int>{3} << QList<int>{} << 1;
    }
    void spajanje()
    {
        QFETCH(QList<int>, izvorTure);
        QFETCH(QList<int>, ciljTure);
        QFETCH(int, tura);
        const int izvor = racunSa(1, ana, izvorTure);
        const int cilj = racunSa(2, ana, ciljTure);
        const QString rbrPre = Sala::tekst(db, QStringLiteral(
            "SELECT GROUP_CONCAT(RBR ORDER BY RBR) FROM zaduzenjestavke WHERE BrojDokumenta=:B"), {{"B", izvor}});

        const Rezultat r = PremestanjePosao::promeniSto(db, naSto(1, izvor, 2, bora));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.spojeno);
        QCOMPARE(r.racun, cilj);
        QCOMPARE(r.tura, tura);
        QCOMPARE(zaglavlja(izvor), 0);
        QCOMPARE(stavkiRacuna(izvor), 0);
        QCOMPARE(racunStola(1), 0);
        QCOMPARE(racunStola(2), cilj);
        QCOMPARE(stavkiRacuna(cilj), int(izvorTure.size() + ciljTure.size()));
        QCOMPARE(Sala::tekst(db, QStringLiteral(
            "SELECT GROUP_CONCAT(RBR ORDER BY RBR) FROM zaduzenjestavke WHERE BrojDokumenta=:B AND Tura=:T"
            " AND STO=2 AND RacunPrebacio=:K"), {{"B", cilj}, {"T", tura}, {"K", bora}}), rbrPre);
        QCOMPARE(n(QStringLiteral("SELECT RacunPrebacio FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", cilj}}), 0);
        bezSirocadi();
    }

    // A delivery bill merged into another table's bill: customer, driver,
    // float and ready-at time go with it; a target with a delivery of its
    // own refuses the merge and nothing moves.
    void spajanjeDostave()
    {
        const int izvor = racunSa(1, ana, {1});
        const int cilj = racunSa(2, ana, {1});
        const QString DOSTAVA = QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta = 7, Vozac = :V, Vozac_Kusur = 630, NAPOMENA = 'Dostava hrane',"
            " NAPOMENA1 = '20:15', NAPOMENA2 = 'bez luka', KucnaDostava = 1 WHERE BrojDokumenta = :B");
        Baza::izvrsi(db, DOSTAVA, {{"V", bora}, {"B", izvor}});
        const QString POLJA = QStringLiteral(
            "SELECT CONCAT_WS('|', SifraKomintenta, Vozac, Vozac_Kusur, NAPOMENA1, NAPOMENA2, KucnaDostava)"
            " FROM zaduzenje WHERE BrojDokumenta = :B");
        const QString dostava = Sala::tekst(db, POLJA, {{"B", izvor}});

        const int drugi = racunSa(3, ana, {1});
        Baza::izvrsi(db, DOSTAVA, {{"V", bora}, {"B", drugi}});
        Rezultat r = PremestanjePosao::promeniSto(db, naSto(1, izvor, 3, ana));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, PremestanjePosao::PORUKA_DVE_DOSTAVE);
        QCOMPARE(racunStola(1), izvor);
        QCOMPARE(stavkiRacuna(izvor), 1);

        r = PremestanjePosao::promeniSto(db, naSto(1, izvor, 2, ana));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.spojeno);
        QCOMPARE(Sala::tekst(db, POLJA, {{"B", cilj}}), dostava);
        QCOMPARE(zaglavlja(izvor), 0);
        bezSirocadi();
    }

    void cekaCilj()
    {
        const int racun = racunSa(1, ana, {1});
        for (const auto& z : {naSto(1, racun, 1, ana), naSto(1, racun, 2, 0)}) {
            const Rezultat r = PremestanjePosao::promeniSto(db, z);
            QVERIFY(!r.ok);
            QVERIFY(r.cekajCilj);
            QVERIFY(r.poruka.isEmpty());
        }
        QCOMPARE(racunStola(1), racun);
    }

    // The same-waiter rule holds for the source and for an occupied target.
    void istiKonobar_data()
    {
        QTest::addColumn<QString>("isti");
        QTest::addColumn<int>("ko");          // 1 Ana, 2 Bora
        QTest::addColumn<bool>("ciljBorin");  // the target holds Bora's bill
        QTest::addColumn<bool>("podela");     // the split part moves
        QTest::addColumn<QString>("poruka");
        const QString anin = QStringLiteral("Sto je zaduzio Ana\r\n Nije moguce da drugi konobar pomera zasuzenje na drugi sto.");
        const QString borin = QStringLiteral("Sto je zaduzio Bora\r\n Nije moguce da drugi konobar pomera zasuzenje na drugi sto.");
        QTest::newRow("tudji izvor") << "1" << 2 << false << false << anin;
        QTest::newRow("tudji cilj") << "1" << 1 << true << false << borin;
        QTest::newRow("svoj na slobodan") << "1" << 1 << false << false << QString();
        QTest::newRow("pravilo iskljuceno") << "0" << 2 << true << false << QString();
        QTest::newRow("nepoznato podesavanje") << "x" << 1 << false << false << QString();
        QTest::newRow("deo racuna, tudji izvor") << "1" << 2 << false << true << anin;
        QTest::newRow("deo racuna, tudji cilj") << "1" << 1 << true << true << borin;
        QTest::newRow("deo racuna, svoj na slobodan") << "1" << 1 << false << true << QString();
    }
    void istiKonobar()
    {
        QFETCH(QString, isti);
        QFETCH(int, ko);
        QFETCH(bool, ciljBorin);
        QFETCH(bool, podela);
        QFETCH(QString, poruka);
        const int izvor = racunSa(1, ana, {1, 1}, podela ? 1 : 0);
        const int cilj = ciljBorin ? racunSa(2, bora, {1}) : 0;
        const int konobar = ko == 1 ? ana : bora;
        const Rezultat r = podela ? PremestanjePosao::podeluNaSto(db, podelu(1, izvor, 2, konobar, isti))
                                  : PremestanjePosao::promeniSto(db, naSto(1, izvor, 2, konobar, isti));
        const bool ok = poruka.isEmpty() && isti != QLatin1String("x");
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.poruka, poruka);
        if (!ok) {
            QCOMPARE(racunStola(1), izvor);
            QCOMPARE(racunStola(2), cilj);
            QCOMPARE(stavkiRacuna(izvor), 2);
        }
        bezSirocadi();
    }

    // A source bill paid or moved at another till, or a target whose bill is
    // no longer open, is refused; a paid header is never deleted.
    void promenjeno_data()
    {
        QTest::addColumn<QString>("promena");
        QTest::addColumn<bool>("naplacenIzvor");
        QTest::newRow("izvor naplacen, sto ga jos drzi") << "UPDATE zaduzenje SET Naplaceno=1 WHERE STO=1" << true;
        QTest::newRow("izvor prebacen") << "UPDATE sto SET Racun=0 WHERE Sro=1" << false;
        QTest::newRow("racun cilja naplacen") << "UPDATE zaduzenje SET Naplaceno=1 WHERE STO=2" << false;
    }
    void promenjeno()
    {
        QFETCH(QString, promena);
        QFETCH(bool, naplacenIzvor);
        const int izvor = racunSa(1, ana, {1, 2});
        const int cilj = racunSa(2, ana, {1});
        Baza::izvrsi(db, promena);
        for (bool podela : {false, true}) {
            if (podela)
                Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli=1 WHERE Tura=2"));
            const Rezultat r = podela ? PremestanjePosao::podeluNaSto(db, podelu(1, izvor, 2, ana))
                                      : PremestanjePosao::promeniSto(db, naSto(1, izvor, 2, ana));
            QVERIFY(!r.ok);
            QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
            QCOMPARE(zaglavlja(izvor), 1);
            QCOMPARE(stavkiRacuna(izvor), 2);
            QCOMPARE(stavkiRacuna(cilj), 1);
            QCOMPARE(n(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", izvor}}),
                     naplacenIzvor ? 1 : 0);
        }
    }

    // Another till opens a bill on the target while this one moves onto it:
    // the target's table row decides, so the bill is merged (or refused by
    // the rule), never put beside the other and orphaning it.
    void ciljZauzetUMedjuvremenu_data()
    {
        QTest::addColumn<bool>("podela");
        QTest::addColumn<QString>("isti");
        QTest::addColumn<bool>("ok");
        QTest::newRow("ceo racun") << false << "0" << true;
        QTest::newRow("ceo racun, tudji sto") << false << "1" << false;
        QTest::newRow("deo racuna") << true << "0" << true;
        QTest::newRow("deo racuna, tudji sto") << true << "1" << false;
    }
    void ciljZauzetUMedjuvremenu()
    {
        QFETCH(bool, podela);
        QFETCH(QString, isti);
        QFETCH(bool, ok);
        const int izvor = racunSa(1, ana, {1, 1, 2}, podela ? 2 : 0);
        const int drugi = izvor + 1;   // the number the other till takes
        const QStringList otvaranje{
            "UPDATE broj SET Zadyzenje = Zadyzenje + 1",
            QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, RacunIzdao, STO, Tura) VALUES (%1, %2, 3, 1)").arg(drugi).arg(bora),
            QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, STO, Tura, Sank) VALUES (%1, %2, 3, 1, 1)").arg(drugi).arg(kafa),
            QStringLiteral("UPDATE sto SET Racun=%1 WHERE Sro=3").arg(drugi)};
        Rezultat r;
        QCOMPARE(Sala::dokDrugaKasaDrzi(db, 3, otvaranje, [&](const QSqlDatabase& veza) {
            r = podela ? PremestanjePosao::podeluNaSto(veza, podelu(1, izvor, 3, ana, isti))
                       : PremestanjePosao::promeniSto(veza, naSto(1, izvor, 3, ana, isti));
        }), QString());
        QCOMPARE(r.ok, ok);
        QCOMPARE(racunStola(3), drugi);
        const int preneto = podela ? 2 : 3;
        QCOMPARE(stavkiRacuna(drugi), ok ? 1 + preneto : 1);
        if (ok) {
            QVERIFY(r.spojeno);
            QCOMPARE(r.racun, drugi);
        }
        QCOMPARE(racunStola(1), ok && !podela ? 0 : izvor);
        QCOMPARE(n(QStringLiteral("SELECT Zadyzenje FROM broj")), drugi);   // no second bill opened
        bezSirocadi();
    }

    // The source bill is paid at another till while this one moves it.
    void izvorNaplacenUMedjuvremenu_data()
    {
        QTest::addColumn<int>("kuda");   // 0 table, 1 room, 2 split part to a table, 3 split part to a room
        QTest::newRow("na sto") << 0;
        QTest::newRow("na sobu") << 1;
        QTest::newRow("deo na sto") << 2;
        QTest::newRow("deo na sobu") << 3;
    }
    void izvorNaplacenUMedjuvremenu()
    {
        QFETCH(int, kuda);
        const int izvor = racunSa(1, ana, {1, 2}, 1);
        const int soba = Sala::racunSobe(db, 101, 7);
        const QStringList naplata{QStringLiteral("UPDATE zaduzenje SET Naplaceno=1 WHERE BrojDokumenta=%1").arg(izvor),
                                  "UPDATE sto SET Racun=0 WHERE Sro=1"};
        Rezultat r;
        QCOMPARE(Sala::dokDrugaKasaDrzi(db, 1, naplata, [&](const QSqlDatabase& veza) {
            const PremestanjePosao::ZahtevSobe zs{1, izvor, 101, ana, QStringLiteral("0")};
            switch (kuda) {
            case 0: r = PremestanjePosao::promeniSto(veza, naSto(1, izvor, 2, ana)); break;
            case 1: r = PremestanjePosao::naSobu(veza, zs); break;
            case 2: r = PremestanjePosao::podeluNaSto(veza, podelu(1, izvor, 2, ana)); break;
            default: r = PremestanjePosao::podeluNaSobu(veza, zs); break;
            }
        }), QString());
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
        QCOMPARE(zaglavlja(izvor), 1);
        QCOMPARE(stavkiRacuna(izvor), 2);
        QCOMPARE(stavkiRacuna(soba), 0);
        QCOMPARE(racunStola(2), 0);
    }

    // Two tills move two bills onto one free table at the same time, or two
    // bills onto each other's table: whichever comes second finds the table
    // as the first left it, so both moves go through and one bill ends up
    // with every item.
    void dveKaseIstovremeno_data()
    {
        QTest::addColumn<bool>("unakrsno");
        QTest::newRow("oba na sto 3") << false;
        QTest::newRow("1 na 2 i 2 na 1") << true;
    }
    void dveKaseIstovremeno()
    {
        QFETCH(bool, unakrsno);
        for (int krug = 0; krug < 15; ++krug) {
            init();
            const int a = racunSa(1, ana, {1, 2});
            const int b = racunSa(2, ana, {1});
            std::atomic<int> uspelo{0};
            // till k moves the bill of table k + 1
            const int racun[] = {a, b};
            const int cilj[] = {unakrsno ? 2 : 3, unakrsno ? 1 : 3};
            QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
                if (PremestanjePosao::promeniSto(veza, naSto(k + 1, racun[k], cilj[k], ana)).ok)
                    ++uspelo;
            }), QStringList());
            QCOMPARE(uspelo.load(), 2);
            QCOMPARE(n(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno=0")), 1);
            QCOMPARE(n(QStringLiteral("SELECT COUNT(*) FROM sto WHERE Racun<>0")), 1);
            QCOMPARE(n(QStringLiteral("SELECT COUNT(DISTINCT BrojDokumenta) FROM zaduzenjestavke")), 1);
            QCOMPARE(n(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")), 3);
            bezSirocadi();
        }
    }

    // The room's open bill is the unpaid bill of that room that was checked;
    // the table's items go there and the table is freed.
    void naSobu()
    {
        const int racun = racunSa(1, ana, {1, 2});
        const int soba = Sala::racunSobe(db, 101, 7);
        // A room row of the hotel side that names some other bill changes nothing.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO soba (soba, racun, Br_Sobe) VALUES (7, 999, '101')"));
        const std::optional<PremestanjePosao::RacunSobe> rs = PremestanjePosao::racunSobe(db, 101);
        QVERIFY(rs);
        QCOMPARE(rs->racun, soba);
        QCOMPARE(rs->soba, 7);

        const Rezultat r = PremestanjePosao::naSobu(db, {1, racun, 101, bora, QStringLiteral("0")});
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.racun, soba);
        QCOMPARE(zaglavlja(racun), 0);
        QCOMPARE(racunStola(1), 0);
        QCOMPARE(stavkiRacuna(soba, QStringLiteral("STO=0 AND SOBA=7 AND RacunPrebacio=") + QString::number(bora)), 2);
        QCOMPARE(ture(soba), QStringLiteral("1,2"));
        QCOMPARE(stavkiRacuna(999), 0);
    }

    // A room without an open bill, or whose only open row has no number,
    // ends the move without a word and changes nothing.
    void sobaBezRacuna_data()
    {
        QTest::addColumn<QString>("soba");
        QTest::addColumn<bool>("podela");
        QTest::newRow("nema racuna") << "" << false;
        QTest::newRow("racun 0") << "INSERT INTO zaduzenje (BrojDokumenta, SOBA, SOBA_OPIS) VALUES (0, 7, 101)" << false;
        QTest::newRow("naplacen racun") << "INSERT INTO zaduzenje (BrojDokumenta, SOBA, SOBA_OPIS, Naplaceno) VALUES (50, 7, 101, 1)" << false;
        QTest::newRow("deo, racun 0") << "INSERT INTO zaduzenje (BrojDokumenta, SOBA, SOBA_OPIS) VALUES (0, 7, 101)" << true;
    }
    void sobaBezRacuna()
    {
        QFETCH(QString, soba);
        QFETCH(bool, podela);
        const int racun = racunSa(1, ana, {1, 2}, 1);
        if (!soba.isEmpty())
            Baza::izvrsi(db, soba);
        QVERIFY(!PremestanjePosao::racunSobe(db, 101));
        const PremestanjePosao::ZahtevSobe z{1, racun, 101, ana, QStringLiteral("0")};
        const Rezultat r = podela ? PremestanjePosao::podeluNaSobu(db, z) : PremestanjePosao::naSobu(db, z);
        QVERIFY(!r.ok);
        QVERIFY(r.poruka.isEmpty());
        QCOMPARE(stavkiRacuna(racun), 2);
        QCOMPARE(stavkiRacuna(0), 0);
        QCOMPARE(racunStola(1), racun);
    }

    void podeluNaSobu()
    {
        const int racun = racunSa(1, ana, {1, 2, 2}, 2);
        const int soba = Sala::racunSobe(db, 101, 7);
        const Rezultat r = PremestanjePosao::podeluNaSobu(db, {1, racun, 101, bora, QStringLiteral("0")});
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.racun, soba);
        QCOMPARE(stavkiRacuna(soba, QStringLiteral("Podeli=1 AND STO=0 AND SOBA=7")), 2);
        QCOMPARE(ture(soba), QStringLiteral("1,2"));
        QCOMPARE(stavkiRacuna(racun), 1);
        QCOMPARE(racunStola(1), racun);
        QCOMPARE(zaglavlja(racun), 1);
    }

    // Every item set aside: the bill grid is empty and nothing would stay
    // on the table, so the split part does not go to the room (the whole
    // bill goes with "Na sobu"); nothing moves, no empty bill is left.
    void podeluNaSobuSveStavke()
    {
        const int racun = racunSa(1, ana, {1, 2}, 2);
        const int soba = Sala::racunSobe(db, 101, 7);
        const Rezultat r = PremestanjePosao::podeluNaSobu(db, {1, racun, 101, bora, QStringLiteral("0")});
        QVERIFY(!r.ok);
        QVERIFY(r.poruka.isEmpty());
        QCOMPARE(stavkiRacuna(racun), 2);
        QCOMPARE(stavkiRacuna(soba), 0);
        QCOMPARE(racunStola(1), racun);
    }

    // The split part to a table: a free one gets a new bill of the waiter,
    // an occupied one's bill takes the items; the marks go, rounds stay.
    void podeluNaSto_data()
    {
        QTest::addColumn<bool>("zauzet");
        QTest::newRow("slobodan") << false;
        QTest::newRow("zauzet") << true;
    }
    void podeluNaSto()
    {
        QFETCH(bool, zauzet);
        const int izvor = racunSa(1, ana, {1, 3, 2}, 2);
        const int postojeci = zauzet ? racunSa(4, ana, {1}) : 0;
        const Rezultat r = PremestanjePosao::podeluNaSto(db, podelu(1, izvor, 4, bora));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.spojeno, zauzet);
        const int cilj = zauzet ? postojeci : izvor + 1;
        QCOMPARE(r.racun, cilj);
        QCOMPARE(racunStola(4), cilj);
        QCOMPARE(stavkiRacuna(cilj, QStringLiteral("Podeli=0 AND STO=4 AND RacunPrebacio=") + QString::number(bora)),
                 2);
        QCOMPARE(ture(cilj), zauzet ? QStringLiteral("1,3,1") : QStringLiteral("1,3"));
        QCOMPARE(stavkiRacuna(izvor), 1);
        QCOMPARE(racunStola(1), izvor);
        if (!zauzet) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura, Naplaceno FROM zaduzenje"
                " WHERE BrojDokumenta=:B"), {{"B", cilj}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toDate(), QDate(2024, 5, 1));
            QCOMPARE(q.value(1).toTime(), QTime(21, 30, 15));
            QCOMPARE(q.value(2).toInt(), 2);
            QCOMPARE(q.value(3).toInt(), bora);
            QCOMPARE(q.value(4).toInt(), 4);
            QCOMPARE(q.value(5).toInt(), 1);
            QCOMPARE(q.value(6).toInt(), 0);
            QVERIFY(!q.next());
        }
        bezSirocadi();
    }

    // Nothing set aside, everything set aside, or the same table: nothing moves.
    void podeluNista_data()
    {
        QTest::addColumn<int>("podeljenih");
        QTest::addColumn<int>("cilj");
        QTest::newRow("prazan deo") << 0 << 4;
        QTest::newRow("ceo racun u delu") << 2 << 4;
        QTest::newRow("isti sto") << 1 << 1;
    }
    void podeluNista()
    {
        QFETCH(int, podeljenih);
        QFETCH(int, cilj);
        const int izvor = racunSa(1, ana, {1, 2}, podeljenih);
        const Rezultat r = PremestanjePosao::podeluNaSto(db, podelu(1, izvor, cilj, ana));
        QVERIFY(!r.ok);
        QVERIFY(r.poruka.isEmpty());
        QCOMPARE(stavkiRacuna(izvor, QStringLiteral("Podeli=1")), podeljenih);
        QCOMPARE(stavkiRacuna(izvor), 2);
        QCOMPARE(racunStola(4), 0);
        QCOMPARE(n(QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 1);
    }
};

QTEST_MAIN(TstPremestanje)
#include "tst_premestanje.moc"
