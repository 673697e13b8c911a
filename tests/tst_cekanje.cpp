// Bills on hold and on account: the waiter's account and a house account,
// the whole bill, a round and the split part; the second stock counter; the
// refusals when the bill changed under the screen; two tills booking one
// bill.

#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/baza/baza.h"
#include "kod/ekrani/sala/sank.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>


namespace {

constexpr int STO = 5, RACUN = 40, KASA = 1, KONOBAR = 1;
// Articles: goods, a measure of spirits, an own product with a recipe of
// two raw materials, a service.
constexpr int PIVO = 1, RAKIJA = 2, PICA = 3, BRASNO = 4, SIR = 5, USLUGA = 6;

void seed(const QSqlDatabase& db)
{
    TestBaza::isprazni(db);
    const QStringList sql{
        "INSERT INTO cmd (Broj_Kase) VALUES (1)",
        "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES"
        " (1,'Marko','111','Konobar',0), (6,'Kuca 100','',' ',0), (7,'Kuca 101','',' ',0),"
        " (8,'Kuca 102','',' ',0), (9,'Kuca 105','',' ',0)",
        "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, MPCena, Kolicina_Lager, Kolicina_D) VALUES"
        " (1,'Pivo',1,1,250,100,100), (2,'Rakija',1,0.03,150,100,100), (3,'Pica',2,1,800,100,100),"
        " (4,'Brasno',3,1,0,100,100), (5,'Sir',3,1,0,100,100), (6,'Usluga',4,1,200,100,100)",
        "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (3,4,0.2), (3,5,0.1)",
        "INSERT INTO sto (Sro, Racun) VALUES (5,40)",
        "INSERT INTO zaduzenje (BrojDokumenta, BrKase, STO, Tura, RacunIzdao, Naplaceno) VALUES (40,1,5,1,1,0)",
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tura, STO, Podeli) VALUES"
        " (40,1,3,250,250,1,5,0), (40,2,2,150,150,1,5,1), (40,3,2,800,800,2,5,0), (40,1,1,250,250,2,5,0),"
        " (40,6,1,200,200,3,5,1)",
        "UPDATE broj SET Zadyzenje=40",
    };
    for (const QString& s : sql)
        Baza::izvrsi(db, s);
}

// The split marks go away for the whole bill and a round (the sales screen
// clears them when a table is opened); the split part keeps them.
void bezPodele(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli=0"));
}

double drugiLager(const QSqlDatabase& db, int artikal)
{
    return Baza::vrednost(db, QStringLiteral("SELECT Kolicina_D FROM artikli WHERE rbr=:R"),
                          {{QStringLiteral("R"), artikal}}).toDouble();
}

int broj(const QSqlDatabase& db, const QString& sql)
{
    return Baza::vrednost(db, sql).toInt();
}

CekanjePosao::Zahtev zahtev(int kod, Opseg opseg, double iznos, int tura = 0)
{
    CekanjePosao::Zahtev z;
    z.kod = kod;
    z.opseg = opseg;
    z.racun = RACUN;
    z.sto = STO;
    z.kasa = KASA;
    z.tura = tura;
    z.konobar = KONOBAR;
    z.izdao = KONOBAR;
    z.iznos = iznos;
    return z;
}

} // namespace

class TstCekanje : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    std::unique_ptr<Poruke::Snimac> m_poruke;

    // The pre-bill as the payment screen prints it.
    CekanjePosao::Predracun predracun()
    {
        return [this](int racun, Opseg opseg) { return Sank::predracun(db, racun, opseg, 0, nullptr); };
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
    }

    void init()
    {
        seed(db);
        m_poruke.reset(new Poruke::Snimac);
        Sat::postavi(QDateTime(QDate(2026, 3, 14), QTime(21, 15, 30)));
    }

    void cleanup()
    {
        m_poruke.reset();
        Sat::postavi(QDateTime());
    }

    void naCekanje_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<bool>("podela");        // items 2 and 5 stay set aside for a split
        QTest::addColumn<double>("iznos");
        QTest::addColumn<int>("naplatio");
        QTest::addColumn<int>("stavkiOstalo");   // open items left on bill 40
        QTest::addColumn<QList<double>>("lager"); // Kolicina_D of Pivo, Rakija, Pica, Brasno, Sir, Usluga

        const QList<double> ceo{96, 99.94, 100, 99.6, 99.8, 100};
        const QList<double> tura2{99, 100, 100, 99.6, 99.8, 100};
        const QList<double> podela{100, 99.94, 100, 100, 100, 100};
        const int t = int(Opseg::Tura), c = int(Opseg::CeoRacun), p = int(Opseg::Podela);
        QTest::newRow("konobar, ceo racun") << 3 << c << 0 << false << 3100.0 << KONOBAR << 0 << ceo;
        QTest::newRow("kuca 101, ceo racun") << 101 << c << 0 << false << 3100.0 << 7 << 0 << ceo;
        QTest::newRow("konobar, tura 2") << 3 << t << 2 << false << 1850.0 << KONOBAR << 3 << tura2;
        QTest::newRow("kuca 101, tura 2") << 101 << t << 2 << false << 1850.0 << 7 << 3 << tura2;
        QTest::newRow("kuca 100, podela") << 100 << p << 0 << true << 500.0 << 6 << 3 << podela;
        QTest::newRow("kuca 105, tura 1") << 105 << t << 1 << false << 1050.0 << 9 << 3
                                          << QList<double>{97, 99.94, 100, 100, 100, 100};
        QTest::newRow("kuca 102, ceo racun, podela ostaje") << 102 << c << 0 << true << 2600.0 << 8 << 2
                                                            << QList<double>{96, 100, 100, 99.6, 99.8, 100};
    }

    void naCekanje()
    {
        QFETCH(int, kod);
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(bool, podela);
        QFETCH(double, iznos);
        QFETCH(int, naplatio);
        QFETCH(int, stavkiOstalo);
        QFETCH(QList<double>, lager);
        const Opseg o = Opseg(opseg);
        if (!podela)
            bezPodele(db);
        // Only the whole bill with nothing left on it frees the table.
        const bool ceo = o == Opseg::CeoRacun && stavkiOstalo == 0;

        const CekanjePosao::Rezultat r = CekanjePosao::stavi(db, zahtev(kod, o, iznos, tura));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.racun, ceo ? RACUN : 41);
        QCOMPARE(r.stoSlobodan, ceo);

        // The bill on hold.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Naplaceno, Ukupno, NaCekanju, RacunNaplatio, Kes, Kartica, Cek, Tura, STO, BrKase,"
            " DatumDokumenta, VremeDokumenta FROM zaduzenje WHERE BrojDokumenta=:B"), {{QStringLiteral("B"), r.racun}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDouble(), iznos);
        QCOMPARE(q.value(2).toDouble(), iznos);
        QCOMPARE(q.value(3).toInt(), naplatio);
        QCOMPARE(q.value(4).toDouble(), 0.0);
        QCOMPARE(q.value(5).toDouble(), 0.0);
        QCOMPARE(q.value(6).toDouble(), 0.0);
        QCOMPARE(q.value(7).toInt(), 1);
        QCOMPARE(q.value(8).toInt(), STO);
        QCOMPARE(q.value(9).toInt(), KASA);
        QCOMPARE(q.value(10).toDate(), QDate(2026, 3, 14));
        QCOMPARE(q.value(11).toTime(), QTime(21, 15, 30));
        QVERIFY(!q.next());

        // Its items: on hold, their total the amount; a split part's items
        // start round 1 of the new bill.
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=%1"
                                         " AND (Naplaceno<>1 OR Cekanje<>1)").arg(r.racun)), 0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT SUM(Kolicina*Cena) FROM zaduzenjestavke"
                                                   " WHERE BrojDokumenta=%1").arg(r.racun)).toDouble(), iznos);
        if (o == Opseg::Podela)
            QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=41"
                                             " AND Tura<>1")), 0);

        // The open bill keeps the rest and the table; the whole bill frees it.
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=40"
                                         " AND Naplaceno=0 AND Cekanje=0")), stavkiOstalo);
        QCOMPARE(broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro=5")), ceo ? 0 : RACUN);
        if (!ceo)
            QCOMPARE(broj(db, QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta=40")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT Zadyzenje FROM broj")), ceo ? 40 : 41);

        // No turnover: the second stock counter moves, the running stock does not.
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM promet")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM artikli WHERE Kolicina_Lager<>100")), 0);
        const QList<int> artikli{PIVO, RAKIJA, PICA, BRASNO, SIR, USLUGA};
        for (int i = 0; i < artikli.size(); ++i)
            QVERIFY2(qAbs(drugiLager(db, artikli.at(i)) - lager.at(i)) < 1e-9,
                     qPrintable(QStringLiteral("article %1: %2").arg(artikli.at(i)).arg(drugiLager(db, artikli.at(i)))));
    }

    // The delivery rule's values and the web order go onto the bill on hold;
    // the driver's float is counted once, on the bill that closes the
    // delivery: a round that leaves the rest open carries none.
    void dostavaNaCekanju()
    {
        bezPodele(db);
        CekanjePosao::Zahtev z = zahtev(3, Opseg::Tura, 1050, 1);
        z.dostava = {1, 250, 2};
        z.dostavaWww = true;
        QVERIFY(CekanjePosao::stavi(db, z).ok);
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT KucnaDostava, Vozac_Kusur, Vozac, Dostava_www, RacunIzdao FROM zaduzenje WHERE BrojDokumenta=41"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDouble(), 0.0);
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toInt(), KONOBAR);
        // The rest of the bill closes the delivery and carries the float.
        z = zahtev(3, Opseg::CeoRacun, 2050);
        z.dostava = {1, 250, 2};
        const CekanjePosao::Rezultat ostatak = CekanjePosao::stavi(db, z);
        QVERIFY2(ostatak.ok, qPrintable(ostatak.poruka));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Vozac_Kusur FROM zaduzenje WHERE BrojDokumenta=:B"),
                                {{QStringLiteral("B"), RACUN}}).toDouble(), 250.0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT SUM(Vozac_Kusur) FROM zaduzenje WHERE Vozac=2")).toDouble(),
                 250.0);
    }

    // Whatever the screen read earlier, the booking goes by the database:
    // a bill that is no longer as the screen showed it is refused and
    // nothing is written.
    void odbijeno_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<double>("iznos");
        QTest::addColumn<QString>("poruka");
        const int c = int(Opseg::CeoRacun), t = int(Opseg::Tura), p = int(Opseg::Podela);
        const QString promenjen = Sala::promenjenNaDrugojKasi(QStringLiteral("Račun nije stavljen na čekanje."));
        QTest::newRow("naplacen na drugoj kasi")
            << "UPDATE zaduzenje SET Naplaceno=1 WHERE BrojDokumenta=40; UPDATE sto SET Racun=0"
            << 3 << c << 0 << 3100.0 << promenjen;
        QTest::newRow("naplacen, sto jos pokazuje racun")
            << "UPDATE zaduzenje SET Naplaceno=1 WHERE BrojDokumenta=40" << 101 << t << 2 << 1850.0 << promenjen;
        QTest::newRow("sto ima drugi racun") << "UPDATE sto SET Racun=77" << 3 << c << 0 << 3100.0 << promenjen;
        QTest::newRow("racun prebacen na drugi sto")
            << "UPDATE sto SET Racun=0; INSERT INTO sto (Sro, Racun) VALUES (6,40)" << 101 << c << 0 << 3100.0
            << promenjen;
        QTest::newRow("stavka dodata u medjuvremenu")
            << "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, Tura) VALUES (40,1,1,250,2)"
            << 3 << t << 2 << 1850.0 << promenjen;
        QTest::newRow("podela ponistena otvaranjem stola") << "UPDATE zaduzenjestavke SET Podeli=0"
                                                          << 100 << p << 0 << 500.0 << promenjen;
        QTest::newRow("prazna tura") << "" << 3 << t << 9 << 0.0 << promenjen;
        QTest::newRow("nepoznat kod") << "" << 104 << c << 0 << 3100.0
            << QStringLiteral("Evidentiranje pogrešna. Pozovite tehničku podršku");
    }

    void odbijeno()
    {
        QFETCH(QString, izmena);
        QFETCH(int, kod);
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(double, iznos);
        QFETCH(QString, poruka);
        if (Opseg(opseg) != Opseg::Podela)
            bezPodele(db);
        for (const QString& s : izmena.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Baza::izvrsi(db, s);
        const QString upit = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(',', BrojDokumenta, Naplaceno, Cekanje, Tura) ORDER BY RBR)"
            " FROM zaduzenjestavke");
        const QString pre = Baza::vrednost(db, upit).toString();

        const CekanjePosao::Rezultat r = CekanjePosao::stavi(db, zahtev(kod, Opseg(opseg), iznos, tura));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(Baza::vrednost(db, upit).toString(), pre);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE NaCekanju<>0")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM artikli WHERE Kolicina_D<>100")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT Zadyzenje FROM broj")), 40);
    }

    // Items worth 0 together (a 100 % discount) are not put on hold, where
    // an amount of 0 would free their stock and leave nothing to collect:
    // refused with its message, nothing written, the bill stays open and
    // its units stay counted against the stock of every till.
    void nulaNijeNaCekanju_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::newRow("ceo racun") << int(Opseg::CeoRacun) << 0;
        QTest::newRow("tura 2") << int(Opseg::Tura) << 2;
    }

    void nulaNijeNaCekanju()
    {
        QFETCH(int, opseg);
        QFETCH(int, tura);
        bezPodele(db);
        // Four units of beer in stock, all four on the bill at 0.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Cena = 0"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol) VALUES (1, 4)"));
        const CekanjePosao::Rezultat r = CekanjePosao::stavi(db, zahtev(3, Opseg(opseg), 0, tura));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, CekanjePosao::PORUKA_NULA);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno <> 0")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje <> 0 OR Naplaceno <> 0")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = 5")), RACUN);
        QCOMPARE(broj(db, QStringLiteral("SELECT Zadyzenje FROM broj")), 40);
        // Another till finds no beer to sell.
        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("cekanje_druga"));
        Transakcija t(druga);
        const Zaliha::Odluka o = Zaliha::proveri(druga, {1, QStringLiteral("Pivo"), Kod::Vrsta::Artikal, 1}, 1);
        t.rollback();
        QCOMPARE(o.ishod, Zaliha::Ishod::Odbijeno);
    }

    // The account's staff row and the message of a failed booking by code.
    void kodovi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("naplatio");
        QTest::addColumn<QString>("poruka");
        const QString kuca = QStringLiteral("Evidentiranje pogrešna. Pozovite tehničku podršku");
        QTest::newRow("3") << 3 << KONOBAR
                           << QStringLiteral("Evidentiranje računa u bazi nije izvršena. Pozovite tehničku podršku");
        QTest::newRow("100") << 100 << 6 << kuca;
        QTest::newRow("101") << 101 << 7 << kuca;
        QTest::newRow("102") << 102 << 8 << kuca;
        QTest::newRow("105") << 105 << 9 << kuca;
        QTest::newRow("200") << 200 << 0 << kuca;
    }

    void kodovi()
    {
        QFETCH(int, kod);
        QFETCH(int, naplatio);
        QFETCH(QString, poruka);
        QCOMPARE(CekanjePosao::racunNaplatio(kod, KONOBAR), naplatio);
        QCOMPARE(CekanjePosao::poruka(kod), poruka);
    }

    // The booking is committed before the pre-bill; a pre-bill that does not
    // print says so, never that the booking failed.
    void predracunPosleKnjizenja()
    {
        bezPodele(db);
        const CekanjePosao::Rezultat r = CekanjePosao::knjizi(db, zahtev(3, Opseg::CeoRacun, 3100), predracun(),
                                                                  Poruke::javljanje());
        QVERIFY(r.ok);
        QCOMPARE(broj(db, QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta=40")), 1);
        QVERIFY(!m_poruke->tekstovi.contains(
            QStringLiteral("Evidentiranje računa u bazi nije izvršena. Pozovite tehničku podršku")));
        if (!m_poruke->tekstovi.isEmpty())
            QCOMPARE(m_poruke->poslednji(), QStringLiteral("Račun je stavljen na čekanje, ali predračun nije odštampan."));
    }

    void neuspehSePrijavljuje()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=0"));
        QVERIFY(!CekanjePosao::knjizi(db, zahtev(101, Opseg::CeoRacun, 3100), predracun(), Poruke::javljanje()).ok);
        QCOMPARE(m_poruke->tekstovi, QStringList{Sala::promenjenNaDrugojKasi(QStringLiteral("Račun nije stavljen na čekanje."))});
    }

    void dvoklik_data()
    {
        QTest::addColumn<QString>("naCekanju");
        QTest::addColumn<bool>("izgled");
        QTest::addColumn<bool>("panel");
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("2") << "2" << false << false;
        QTest::newRow("prazno") << "" << false << false;
    }

    void dvoklik()
    {
        QFETCH(QString, naCekanju);
        QFETCH(bool, izgled);
        QFETCH(bool, panel);
        const CekanjePosao::DvoklikPozadine d = CekanjePosao::dvoklik(naCekanju);
        QCOMPARE(d.izgled, izgled);
        QCOMPARE(d.panel, panel);
    }

    // Two tills book the same bill at the same moment: one wins, the other
    // is refused, and the bill is booked once.
    void dveKaseIstiRacun_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::newRow("ceo racun") << int(Opseg::CeoRacun);
        QTest::newRow("tura") << int(Opseg::Tura);
    }

    void dveKaseIstiRacun()
    {
        QFETCH(int, opseg);
        const Opseg o = Opseg(opseg);
        bezPodele(db);
        const CekanjePosao::Zahtev z = zahtev(o == Opseg::CeoRacun ? 3 : 101, o,
                                              o == Opseg::CeoRacun ? 3100 : 1850, 2);
        QList<CekanjePosao::Rezultat> rezultati(2);
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            rezultati[k] = CekanjePosao::stavi(veza, z);
        }), QStringList());
        QCOMPARE(int(rezultati.at(0).ok) + int(rezultati.at(1).ok), 1);
        const CekanjePosao::Rezultat& gubitnik = rezultati.at(0).ok ? rezultati.at(1) : rezultati.at(0);
        QCOMPARE(gubitnik.poruka, Sala::promenjenNaDrugojKasi(QStringLiteral("Račun nije stavljen na čekanje.")));

        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno=1")), 1);
        QCOMPARE(broj(db, QStringLiteral("SELECT Zadyzenje FROM broj")), o == Opseg::CeoRacun ? 40 : 41);
        QCOMPARE(drugiLager(db, PIVO), o == Opseg::CeoRacun ? 96.0 : 99.0);
        QCOMPARE(drugiLager(db, BRASNO), 99.6);
    }

    // Two tills book the two parts the bill still holds at once (the split
    // part: items 1, 2 and 5; round 2), each from the screen it opened while
    // the other part was there.  The second takes the last items: the open
    // bill goes with them and the table is free, no empty bill left on it.
    void dveKaseZadnjiDeo()
    {
        bezPodele(db);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli=1 WHERE Tura IN (1, 3)"));
        const CekanjePosao::Zahtev zahtevi[2] = {zahtev(100, Opseg::Podela, 1250), zahtev(101, Opseg::Tura, 1850, 2)};
        QList<CekanjePosao::Rezultat> rezultati(2);
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            rezultati[k] = CekanjePosao::stavi(veza, zahtevi[k]);
        }), QStringList());
        QVERIFY2(rezultati.at(0).ok, qPrintable(rezultati.at(0).poruka));
        QVERIFY2(rezultati.at(1).ok, qPrintable(rezultati.at(1).poruka));
        QCOMPARE(int(rezultati.at(0).stoSlobodan) + int(rezultati.at(1).stoSlobodan), 1);

        QCOMPARE(broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro=5")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta=40")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno=0")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Naplaceno=0")), 0);
        QCOMPARE(broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje=1")), 5);
    }
};

QTEST_MAIN(TstCekanje)
#include "tst_cekanje.moc"
