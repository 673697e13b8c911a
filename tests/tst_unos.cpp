// Order entry: an article tap puts one item on the table's bill, opening the
// bill first; the stock check; the guest name and the price change; and what
// two tills doing it at the same moment must not break.

#include "kod/baza/baza.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <atomic>
#include <cmath>
#include <limits>

using namespace UnosPosao;

namespace {

// Each button n is created in init to point at article n, so these names serve both as article
// codes and as button numbers.
const int PIVO = 1, VISKI = 2, PICA = 3, BRASNO = 4, USLUGA = 5, SOK = 6;
const int ANA = 1, BOJAN = 2;

// Reads the first column of a one-value query as int. A NULL result, such as SUM over no rows,
// converts to 0.
int broj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db, sql, p).toInt();
}

} // namespace

class TstUnos : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Tarifa 3 and PDV 20 are fixed for every article; prviArtikalOtvaraRacun expects them copied
    // onto the item. UsluznaKolicina defaults to 1 per unit.
    void artikal(int rbr, const QString& naziv, int vrsta, double mpCena, double usluzna = 1)
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, MPCena, UsluznaKolicina, Tarifa, PDV)"
            " VALUES (:R, :N, :V, :C, :U, 3, 20)"),
            {{"R", rbr}, {"N", naziv}, {"V", vrsta}, {"C", mpCena}, {"U", usluzna}});
    }
    void dugme(int rbr, const QString& natpis, int artikal)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :D, :A)"),
                     {{"R", rbr}, {"D", natpis}, {"A", artikal}});
    }
    // One stock entry. The lager tests sum these rows as the article's stock.
    void ulaz(int artikal, double kolicina)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol) VALUES (:A, :K)"),
                     {{"A", artikal}, {"K", kolicina}});
    }
    // An open bill of another table holding `kolicina` of the article.
    void zaduzeno(int artikal, double kolicina)
    {
        // Document 900 on table 99 with Naplaceno left unset stands for an unpaid bill of another
        // table holding units of the article.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO) VALUES (900, :A, :K, 1, 99)"),
            {{"A", artikal}, {"K", kolicina}});
    }

    // Defaults are till 1, waiter Ana, table 5. racun 0 means the screen knows no bill, so the
    // first tap on a free table opens one.
    Zahtev zahtev(int dugmeBr, int racun = 0, int sto = 5)
    {
        Zahtev z;
        z.sto = sto;
        z.racun = racun;
        z.kasa = 1;
        z.konobar = ANA;
        z.imeKonobara = QStringLiteral("Ana");
        z.dugme = dugmeBr;
        return z;
    }

    int stavke(int racun)
    {
        return broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :R"), {{"R", racun}});
    }

    // A bill of table 5 with one item of beer in round 1 and one in round 2.
    int racunSaDveTure()
    {
        // The first tap opens bill 42 (the counter starts at 41). The second, with novaTura, puts
        // beer into round 2 of the same bill.
        Rezultat r = unesi(db, zahtev(1));
        Zahtev z = zahtev(1, r.racun);
        z.novaTura = true;
        unesi(db, z);
        return r.racun;
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        // A fixed clock makes the header's date and time equal the values checked in
        // prviArtikalOtvaraRacun.
        Sat::postavi(QDateTime(QDate(2024, 3, 15), QTime(21, 30, 5)));
    }

    void init()
    {
        // Every table a tap writes to or reads is emptied, so each test starts from free tables
        // and a known counter.
        for (const char* t : {"zaduzenje", "zaduzenjestavke", "sto", "artikli", "dugme", "promet",
                              "normativ", "konobar"})
            Baza::izvrsi(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // With the counter at 41, the first bill opened in any test gets number 42, which most
        // checks rely on.
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 41"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Bojan')"));
        // Forty free tables (Racun 0). dveKaseIstiSlobodanSto uses the first 30, and
        // dveKaseNeProdajuViseOdLagera uses tables up to 25.
        for (int s = 1; s <= 40; ++s)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (:S, 0)"), {{"S", s}});
        // The articles' kinds as the lager rows treat them: 1 is goods checked directly, 2 a
        // product checked through its recipe, 3 a raw material never sold, 4 a service never
        // checked, 5 other goods checked directly.
        artikal(PIVO, QStringLiteral("Pivo"), 1, 250);
        // Each whisky takes 0.03 from stock. With 16 on other bills, one more needs (16 + 1) ×
        // 0.03 = 0.51 against 0.5.
        artikal(VISKI, QStringLiteral("Viski"), 1, 300, 0.03);
        artikal(PICA, QStringLiteral("Pica"), 2, 900);
        artikal(BRASNO, QStringLiteral("Brasno"), 3, 80);
        artikal(USLUGA, QStringLiteral("Couvert"), 4, 100);
        artikal(SOK, QStringLiteral("Sok"), 5, 99.5);
        dugme(1, QStringLiteral("Pivo"), PIVO);
        dugme(2, QStringLiteral("Viski"), VISKI);
        dugme(3, QStringLiteral("Pica"), PICA);
        dugme(4, QStringLiteral("Brasno"), BRASNO);
        dugme(5, QStringLiteral("Couvert"), USLUGA);
        dugme(6, QStringLiteral("Sok"), SOK);
    }

    void cenaSaPopustom_data()
    {
        QTest::addColumn<double>("mpCena");
        QTest::addColumn<double>("popust");
        QTest::addColumn<double>("cena");
        // Halves go to the even neighbour: 99.5 → 100, 100.5 → 100, 101.5 → 102.
        QTest::newRow("99.5 na parni 100") << 99.5 << 0.0 << 100.0;
        QTest::newRow("100.5 na parni 100") << 100.5 << 0.0 << 100.0;
        QTest::newRow("101.5 na parni 102") << 101.5 << 0.0 << 102.0;
        QTest::newRow("250 sa 10 %") << 250.0 << 10.0 << 225.0;
        // 105 × 0.9 = 94.5, which also goes to the even 94; 115 × 0.9 = 103.5 goes to 104.
        QTest::newRow("105 sa 10 % je 94.5") << 105.0 << 10.0 << 94.0;
        QTest::newRow("115 sa 10 % je 103.5") << 115.0 << 10.0 << 104.0;
        QTest::newRow("99.49 dole") << 99.49 << 0.0 << 99.0;
        QTest::newRow("99.51 gore") << 99.51 << 0.0 << 100.0;
        QTest::newRow("ceo popust") << 250.0 << 100.0 << 0.0;
        // 0.7 × 150 is a hair below 105 in binary: 150 − 105 = 45 whole
        QTest::newRow("sum binarnog razlomka") << 150.0 << 70.0 << 45.0;
        // 1.5 × (1 − 0.333) = 1.0005, which rounds to 1.
        QTest::newRow("33.3 % od 1.5 je 1.0005") << 1.5 << 33.3 << 1.0;
    }
    void cenaSaPopustom()
    {
        QFETCH(double, mpCena);
        QFETCH(double, popust);
        QFETCH(double, cena);
        QCOMPARE(UnosPosao::cenaSaPopustom(mpCena, popust), cena);
    }

    void tekstovi_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("popust");
        // Both "0" and an empty text mean a quantity of 1, while their discount stays 0.
        QTest::newRow("nula je jedan") << "0" << 1.0 << 0.0;
        QTest::newRow("prazno") << "" << 1.0 << 0.0;
        QTest::newRow("decimalno") << "2.5" << 2.5 << 2.5;
        // A malformed text is no quantity (the bounds check refuses NaN).
        const double nijeKolicina = std::numeric_limits<double>::quiet_NaN();
        // A malformed text yields NaN as the quantity, but 0 as the discount.
        QTest::newRow("nije broj") << "x" << nijeKolicina << 0.0;
        QTest::newRow("1.2.3") << "1.2.3" << nijeKolicina << 0.0;
        QTest::newRow("dve tacke") << ".." << nijeKolicina << 0.0;
        // Surrounding spaces are ignored: " 10 " gives 10 for both quantity and discount.
        QTest::newRow("deset") << " 10 " << 10.0 << 10.0;
    }
    void tekstovi()
    {
        QFETCH(QString, tekst);
        QFETCH(double, kolicina);
        QFETCH(double, popust);
        // NaN never compares equal, so QCOMPARE cannot match it and isnan is checked instead.
        if (std::isnan(kolicina))
            QVERIFY(std::isnan(UnosPosao::kolicina(tekst)));
        else
            QCOMPARE(UnosPosao::kolicina(tekst), kolicina);
        QCOMPARE(UnosPosao::popust(tekst), popust);
    }

    void proveraIzPodesavanja()
    {
        // "0" turns the check off, "1 Ne" turns it on, and "" or "2" give Nista. odbijenDodir
        // shows that Nista refuses the tap with no message.
        QCOMPARE(UnosPosao::proveraIzPodesavanja("0"), ProveraLagera::Bez);
        QCOMPARE(UnosPosao::proveraIzPodesavanja("1 Ne"), ProveraLagera::Proveri);
        QCOMPARE(UnosPosao::proveraIzPodesavanja(""), ProveraLagera::Nista);
        QCOMPARE(UnosPosao::proveraIzPodesavanja("2"), ProveraLagera::Nista);
    }

    // First tap on a free table: the counter rises by one and the table, the
    // header and the item all carry the new number.
    void prviArtikalOtvaraRacun()
    {
        Zahtev z = zahtev(6);
        z.kolicina = "2.5";
        // Till 3 differs from the default so that BrKase in the header is shown to come from the
        // request.
        z.kasa = 3;
        const Rezultat r = unesi(db, z);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.noviRacun);
        // 42 = counter 41 + 1. The same number is stored in broj, sto and both tables below.
        QCOMPARE(r.racun, 42);
        QCOMPARE(r.artikal, SOK);
        // A new bill returns no round. Its header and item still start at round 1.
        QVERIFY(!r.tura.has_value());
        QVERIFY(r.resetujKolicinu && r.resetujPopust);
        QCOMPARE(broj(db, "SELECT Zadyzenje FROM broj"), 42);
        QCOMPARE(broj(db, "SELECT Racun FROM sto WHERE Sro = 5"), 42);
        QSqlQuery h = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura, Naplaceno FROM zaduzenje"));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toInt(), 42);
        QCOMPARE(h.value(1).toDate(), QDate(2024, 3, 15));
        QCOMPARE(h.value(2).toTime(), QTime(21, 30, 5));
        QCOMPARE(h.value(3).toInt(), 3);
        QCOMPARE(h.value(4).toInt(), ANA);
        QCOMPARE(h.value(5).toInt(), 5);
        QCOMPARE(h.value(6).toInt(), 1);
        QCOMPARE(h.value(7).toInt(), 0);
        QVERIFY(!h.next());
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, Tarifa, PDV, Popust, StaraCena,"
            " KONOBAR, STO, Tura, Gost, Sank, Podeli, Naplaceno FROM zaduzenjestavke"));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toInt(), 42);
        QCOMPARE(s.value(1).toInt(), SOK);
        QCOMPARE(s.value(2).toDouble(), 2.5);
        // Cena holds the rounded price while StaraCena keeps the list price 99.5.
        QCOMPARE(s.value(3).toDouble(), 100.0);   // 99.5 to the even neighbour
        QCOMPARE(s.value(4).toString(), QStringLiteral("Sok"));
        // Tarifa is compared as text.
        QCOMPARE(s.value(5).toString(), QStringLiteral("3"));
        QCOMPARE(s.value(6).toDouble(), 20.0);
        QCOMPARE(s.value(7).toDouble(), 0.0);
        QCOMPARE(s.value(8).toDouble(), 99.5);
        QCOMPARE(s.value(9).toInt(), ANA);
        QCOMPARE(s.value(10).toInt(), 5);
        QCOMPARE(s.value(11).toInt(), 1);
        // No guest was given, so Gost stays NULL.
        QVERIFY(s.value(12).isNull());
        // Sank, Podeli and Naplaceno are checked as one sum.
        QCOMPARE(s.value(13).toInt() + s.value(14).toInt() + s.value(15).toInt(), 0);
    }

    void popustNaStavci()
    {
        Zahtev z = zahtev(1);
        z.popust = "10";
        const Rezultat r = unesi(db, z);
        QVERIFY(r.ok);
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral("SELECT Cena, Popust, StaraCena FROM zaduzenjestavke"));
        QVERIFY(s.next());
        // 250 less 10 % is 225, and StaraCena keeps 250 as the base of the discount.
        QCOMPARE(s.value(0).toDouble(), 225.0);
        QCOMPARE(s.value(1).toDouble(), 10.0);
        QCOMPARE(s.value(2).toDouble(), 250.0);
    }

    // The round of an item on an existing bill, whatever view is open: never
    // NULL, and the guest of the grid's current row travels with it.
    void turaStavke_data()
    {
        QTest::addColumn<bool>("novaTura");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("izabrana");
        QTest::addColumn<int>("tura");
        // The bill from racunSaDveTure has rounds 1 and 2. In the whole-bill view an item joins
        // the last round, 2.
        QTest::newRow("ceo racun: poslednja tura") << false << int(Opseg::CeoRacun) << 0 << 2;
        // novaTura opens round 3 whatever view or selected round is given.
        QTest::newRow("nova tura") << true << int(Opseg::CeoRacun) << 0 << 3;
        QTest::newRow("nova tura iz ture") << true << int(Opseg::Tura) << 1 << 3;
        QTest::newRow("izabrana tura") << false << int(Opseg::Tura) << 1 << 1;
        // In the round view with no round chosen (0), the item falls back to the last round.
        QTest::newRow("tura bez izbora") << false << int(Opseg::Tura) << 0 << 2;
        // In the split view, the chosen round 1 is ignored and the last round is used.
        QTest::newRow("podela otvorena") << false << int(Opseg::Podela) << 1 << 2;
    }
    void turaStavke()
    {
        QFETCH(bool, novaTura);
        QFETCH(int, opseg);
        QFETCH(int, izabrana);
        QFETCH(int, tura);
        const int racun = racunSaDveTure();
        QCOMPARE(broj(db, "SELECT MAX(Tura) FROM zaduzenjestavke"), 2);
        Zahtev z = zahtev(1, racun);
        z.novaTura = novaTura;
        z.opseg = Opseg(opseg);
        z.turaIzabrana = izabrana;
        // The name has 29 characters. Only its first 20 are stored, as the Gost check below shows.
        z.gost = QStringLiteral("Marko sa terase i prijatelji");
        const Rezultat r = unesi(db, z);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(!r.noviRacun);
        QCOMPARE(r.racun, racun);
        QCOMPARE(r.tura.value(), tura);
        QCOMPARE(r.novaTuraPotrosena, novaTura);
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "SELECT Tura, Gost FROM zaduzenjestavke ORDER BY RBR DESC LIMIT 1"));
        QVERIFY(s.next());
        QVERIFY(!s.value(0).isNull());
        QCOMPARE(s.value(0).toInt(), tura);
        QCOMPARE(s.value(1).toString(), QStringLiteral("Marko sa terase i pr"));
        // Two items from racunSaDveTure plus this one.
        QCOMPARE(stavke(racun), 3);
        // Adding to an existing bill must not write a second header.
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenje"), 1);
    }

    // A second price of an article already on the bill (in the rows the
    // grid holds) is refused; the same price passes.
    void dveCene_data()
    {
        QTest::addColumn<QString>("popust");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("izabrana");
        QTest::addColumn<bool>("odbijeno");
        // The first beer sits at 250 in round 1. The second tap adds 3 more at the price the
        // discount gives.
        QTest::newRow("ista cena") << "0" << int(Opseg::CeoRacun) << 0 << false;
        // 250 less 10 % = 225, a second price for beer on the same bill, so it is refused.
        QTest::newRow("popust 10 na racunu") << "10" << int(Opseg::CeoRacun) << 0 << true;
        QTest::newRow("popust 10 u turi sa pivom") << "10" << int(Opseg::Tura) << 1 << true;
        // Round 3 holds no rows, so the grid shows no beer and the lower price passes.
        QTest::newRow("popust 10 u turi bez piva") << "10" << int(Opseg::Tura) << 3 << false;
        // 250 × 0.999 = 249.75 rounds back to 250, the same price, so the item is accepted.
        QTest::newRow("popust koji ne menja cenu") << "0.1" << int(Opseg::CeoRacun) << 0 << false;
    }
    void dveCene()
    {
        QFETCH(QString, popust);
        QFETCH(int, opseg);
        QFETCH(int, izabrana);
        QFETCH(bool, odbijeno);
        const Rezultat prvi = unesi(db, zahtev(1));
        QVERIFY(prvi.ok);
        const int prvaStavka = broj(db, "SELECT RBR FROM zaduzenjestavke");
        Zahtev z = zahtev(1, prvi.racun);
        z.popust = popust;
        z.kolicina = "3";
        z.opseg = Opseg(opseg);
        z.turaIzabrana = izabrana;
        const Rezultat r = unesi(db, z);
        QCOMPARE(r.ok, !odbijeno);
        QCOMPARE(stavke(prvi.racun), odbijeno ? 1 : 2);
        if (odbijeno) {
            QCOMPARE(r.poruka, QStringLiteral("Nije dozvoljeno unositi dve cene za jedan uartikal u istom računu"));
            // The refusal names the existing item's RBR, so the screen can point at the
            // conflicting row.
            QCOMPARE(r.dvostrukaCenaRbr, prvaStavka);
            // The discount entry is reset after the refusal, while the quantity entry is kept.
            QVERIFY(r.resetujPopust);
            QVERIFY(!r.resetujKolicinu);
        }
    }

    // Taps that end before anything is written.
    void odbijenDodir_data()
    {
        QTest::addColumn<QString>("natpis");
        QTest::addColumn<int>("artikal");
        QTest::addColumn<double>("cena");
        QTest::addColumn<QString>("ideminus");
        QTest::addColumn<QString>("poruka");
        const QString bezCene = QStringLiteral("Nije odredjena cena. Nije dozvoljen unos.");
        QTest::newRow("prazan natpis") << "" << PIVO << 250.0 << "0"
                                       << QStringLiteral("Nije odredjen artikal. Nije dozvoljen unos.");
        // The label remains, but article 77 has no row in artikli, so the refusal reports a
        // missing price rather than a missing article.
        QTest::newRow("natpis bez artikla") << "Staro" << 77 << 250.0 << "0" << bezCene;
        QTest::newRow("cena nula") << "Pivo" << PIVO << 0.0 << "0" << bezCene;
        // A price of 0.004 is refused like a price of 0.
        QTest::newRow("cena ispod pare") << "Pivo" << PIVO << 0.004 << "0" << bezCene;
        // "x" maps to Nista, which refuses the tap without any message.
        QTest::newRow("nepoznat nacin") << "Pivo" << PIVO << 250.0 << "x" << QString();
    }
    void odbijenDodir()
    {
        QFETCH(QString, natpis);
        QFETCH(int, artikal);
        QFETCH(double, cena);
        QFETCH(QString, ideminus);
        QFETCH(QString, poruka);
        // Only button 1 and article 1 are altered; the other buttons keep their setup.
        Baza::izvrsi(db, QStringLiteral("UPDATE dugme SET Dugme = :D, SifraArtikla = :A WHERE rbr = 1"),
                     {{"D", natpis}, {"A", artikal}});
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET MPCena = :C WHERE rbr = 1"), {{"C", cena}});
        Zahtev z = zahtev(1);
        z.lager = UnosPosao::proveraIzPodesavanja(ideminus);
        z.kolicina = "4";
        const Rezultat r = unesi(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        if (!poruka.isEmpty())
            QCOMPARE(r.naslov, NASLOV_NEDOZVOLJENO);
        QVERIFY(!r.resetujKolicinu && !r.resetujPopust);
        // Nothing is written: no header, and the counter is still 41.
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenje"), 0);
        QCOMPARE(broj(db, "SELECT Zadyzenje FROM broj"), 41);
    }

    // The display shows the article before the checks, so a refused tap
    // shows it too; cashless or other printers send nothing.
    void displej()
    {
        Zahtev z = zahtev(1);
        // With displej false, even an accepted tap returns no display text.
        QVERIFY(unesi(db, z).displej.isEmpty());
        z.displej = true;
        // No stock entries exist, so the check refuses the beer. The display text must still name
        // it with its list price 250.
        z.lager = ProveraLagera::Proveri;   // no stock: refused
        const Rezultat r = unesi(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.displej, Hcp::displejArtikal(QStringLiteral("Pivo"), 250));
    }

    // The discount limit holds at the tap too; the administrator has none.
    void ogranicenjePopusta_data()
    {
        QTest::addColumn<double>("dato");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("popust");
        QTest::addColumn<bool>("ok");
        QTest::newRow("ispod granice") << 499.99 << false << "10" << true;
        // A limit already used up refuses any further discount, even a small one.
        QTest::newRow("granica dostignuta") << 500.0 << false << "10" << false;
        // A tap with no discount passes even when the limit is used up.
        QTest::newRow("bez popusta") << 500.0 << false << "0" << true;
        QTest::newRow("administrator") << 900.0 << true << "10" << true;
    }
    void ogranicenjePopusta()
    {
        QFETCH(double, dato);
        QFETCH(bool, administrator);
        QFETCH(QString, popust);
        QFETCH(bool, ok);
        // A cashed bill 7 of today, cashed by Ana, with one item whose StaraCena is `dato` and
        // whose Cena is 0. It stands for the discount Ana has already given today.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Naplaceno, RacunNaplatio) VALUES (7, '2024-03-15', 1, 1)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Kolicina, StaraCena, Cena, Naplaceno) VALUES (7, 1, :S, 0, 1)"),
            {{"S", dato}});
        Zahtev z = zahtev(1);
        z.popust = popust;
        // The limit is 500 for Ana. The administrator gets no limit at all.
        if (!administrator)
            z.ogranicenjePopusta = OgranicenjePopusta{500, ANA};
        const Rezultat r = unesi(db, z);
        QCOMPARE(r.ok, ok);
        if (!ok)
            QCOMPARE(r.poruka, QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru."));
    }

    // The stock check: goods against their stock less what open bills hold,
    // own products through their recipe, raw materials never sold.
    void lager_data()
    {
        QTest::addColumn<bool>("otvoren");               // the bill open before the tap
        QTest::addColumn<int>("dugmeBr");
        QTest::addColumn<QList<double>>("ulazi");        // stock entries of the checked article
        QTest::addColumn<double>("naRacunima");          // ordered on other open bills
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("poruka");
        const QString nedostaje = QStringLiteral("Nemate dovoljnu količinu za : ");
        for (const bool otvoren : {false, true}) {
            // Each row name gets the bill state as a suffix, keeping names unique across both
            // passes. The first column, otvoren, is filled in here.
            const auto red = [otvoren](const char* ime) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromUtf8(ime) + (otvoren ? QStringLiteral(" (otvoren racun)")
                                                                                  : QStringLiteral(" (novi racun)"))))
                       << otvoren;
            };
            red("poslednjih 10 komada") << 1 << QList<double>{10} << 0.0 << "10" << true << QString();
            red("11 od 10") << 1 << QList<double>{10} << 0.0 << "11" << false
                << nedostaje + "Pivo - 11\r\n na lageru ima : 10";
            red("8 na drugim stolovima") << 1 << QList<double>{10} << 8.0 << "3" << false
                << nedostaje + "Pivo - 11\r\n na lageru ima : 10";
            red("7 na drugim stolovima") << 1 << QList<double>{10} << 7.0 << "3" << true << QString();
            red("bez prometa") << 1 << QList<double>{} << 0.0 << "1" << false
                << nedostaje + "Pivo - 1\r\n na lageru ima : 0";
            red("mera viskija preko") << 2 << QList<double>{0.5} << 16.0 << "1" << false
                << nedostaje + "Viski - 0.51\r\n na lageru ima : 0.5";
            red("mera viskija tacno") << 2 << QList<double>{0.2, 0.3} << 15.0 << "1" << true << QString();
            red("3 x 0.1 prema 0.3") << 6 << QList<double>{0.1, 0.1, 0.1} << 0.0 << "0.3" << true << QString();
            red("0.3 prema 0.1 + 0.2") << 6 << QList<double>{0.3} << 0.2 << "0.1" << true << QString();
            red("ostalo bez lagera") << 6 << QList<double>{} << 0.0 << "1" << false
                << nedostaje + "Sok - 1\r\n na lageru ima : 0";
            red("pica 3: 0.6 + 0.4 = 1.0") << 3 << QList<double>{1.0} << 2.0 << "3" << true << QString();
            red("pica 4: 0.8 + 0.4 > 1.0") << 3 << QList<double>{1.0} << 2.0 << "4" << false
                << nedostaje + "Brasno - 1.2\r\n na lageru ima : 1";
            red("pica 6: 1.2 > 1.0 odmah") << 3 << QList<double>{1.0} << 0.0 << "6" << false
                << nedostaje + "Brasno - 1.2\r\n na lageru ima : 1";
            red("sirovina: nista") << 4 << QList<double>{} << 0.0 << "1" << false << QString();
            red("usluga bez provere") << 5 << QList<double>{} << 0.0 << "1" << true << QString();
        }
    }
    void lager()
    {
        QFETCH(bool, otvoren);
        QFETCH(int, dugmeBr);
        QFETCH(QList<double>, ulazi);
        QFETCH(double, naRacunima);
        QFETCH(QString, kolicina);
        QFETCH(bool, ok);
        QFETCH(QString, poruka);
        // The pizza takes 0.2 of flour; its unpaid items reserve flour.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (3, 4, 0.2)"));
        // The article whose stock is written: flour for the pizza, whisky, juice, and beer
        // otherwise. Buttons 4 and 5 get no entries anyway.
        const int provereni = dugmeBr == 3 ? BRASNO : dugmeBr == 2 ? VISKI : dugmeBr == 6 ? SOK : PIVO;
        for (double u : ulazi)
            ulaz(provereni, u);
        if (naRacunima > 0)
            zaduzeno(dugmeBr == 3 ? PICA : provereni, naRacunima);
        // Paid items and other articles do not count.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Naplaceno) VALUES (800, :A, 50, 1)"),
            {{"A", dugmeBr == 3 ? PICA : provereni}});
        // Service items on another bill must not count against any checked article.
        zaduzeno(USLUGA, 40);
        // On an open bill the item goes in first and the stock is compared
        // after it; on a free table the bill is made with it.
        Zahtev prvi = zahtev(5);
        prvi.popust = "5";
        // The opening item is the service (button 5), which is never stock-checked, so it consumes
        // no stock.
        const int racun = otvoren ? unesi(db, prvi).racun : 0;
        QCOMPARE(racun, otvoren ? 42 : 0);
        Zahtev z = zahtev(dugmeBr, racun);
        z.lager = ProveraLagera::Proveri;
        z.kolicina = kolicina;
        z.popust = "5";
        const Rezultat r = unesi(db, z);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.poruka, poruka);
        // A refused first item leaves no bill and no number behind.
        QCOMPARE(r.racun, ok || otvoren ? 42 : 0);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenje"), ok || otvoren ? 1 : 0);
        QCOMPARE(broj(db, "SELECT Zadyzenje FROM broj"), ok || otvoren ? 42 : 41);
        QCOMPARE(broj(db, "SELECT Racun FROM sto WHERE Sro = 5"), ok || otvoren ? 42 : 0);
        // Bill 42 holds the opening service item, if one was made, plus the checked item when
        // accepted.
        QCOMPARE(stavke(42), (otvoren ? 1 : 0) + (ok ? 1 : 0));
        if (!ok)
            QVERIFY(!r.resetujKolicinu && !r.resetujPopust);
    }

    void proizvodBezNormativa()
    {
        Zahtev z = zahtev(3);
        z.lager = ProveraLagera::Proveri;
        const Rezultat r = unesi(db, z);
        QVERIFY(!r.ok);
        // The pizza is checked through its recipe, and with no normativ rows it is refused by
        // name.
        QCOMPARE(r.poruka, QStringLiteral("Nemate normative za : Pica"));
    }

    void premasuje_data()
    {
        QTest::addColumn<double>("potrebno");
        QTest::addColumn<double>("stanje");
        QTest::addColumn<bool>("premasuje");
        // 0.1 + 0.1 + 0.1 is 0.30000000000000004 in binary, yet it does not exceed 0.3.
        QTest::newRow("3 x 0.1 prema 0.3") << 0.1 + 0.1 + 0.1 << 0.3 << false;
        QTest::newRow("jednako") << 10.0 << 10.0 << false;
        // One thousandth over the stock does count as exceeding it.
        QTest::newRow("hiljaditi deo preko") << 0.501 << 0.5 << true;
        QTest::newRow("negativan lager") << 1.0 << -3.0 << true;
        // 0.01 over a million also counts as exceeding the stock.
        QTest::newRow("velike kolicine") << 1e6 + 0.01 << 1e6 << true;
    }
    void premasuje()
    {
        QFETCH(double, potrebno);
        QFETCH(double, stanje);
        QFETCH(bool, premasuje);
        QCOMPARE(Zaliha::premasuje(potrebno, stanje), premasuje);
    }

    // The screen's bill is gone from the table: paid, moved, merged or
    // deleted at another till.  Nothing lands on it, nothing new is opened.
    void racunPromenjenNaDrugojKasi_data()
    {
        QTest::addColumn<QStringList>("druga");
        QTest::addColumn<int>("naStolu");
        // naStolu is the bill table 5 names after the other till is done. ostaje is the number of
        // items left in the database.
        QTest::addColumn<int>("ostaje");              // items left in the database
        QTest::newRow("naplacen") << QStringList{
            "UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 42",
            "UPDATE zaduzenjestavke SET Naplaceno = 1 WHERE BrojDokumenta = 42",
            "UPDATE sto SET Racun = 0 WHERE Sro = 5"} << 0 << 1;
        QTest::newRow("naplacen, sto jos nije oslobodjen") << QStringList{
            "UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 42"} << 42 << 1;
        QTest::newRow("premesten na sto 7") << QStringList{
            "UPDATE zaduzenje SET STO = 7 WHERE BrojDokumenta = 42",
            "UPDATE sto SET Racun = 42 WHERE Sro = 7",
            "UPDATE sto SET Racun = 0 WHERE Sro = 5"} << 0 << 1;
        QTest::newRow("spojen sa racunom 50") << QStringList{
            "INSERT INTO zaduzenje (BrojDokumenta, STO) VALUES (50, 5)",
            "UPDATE zaduzenjestavke SET BrojDokumenta = 50 WHERE BrojDokumenta = 42",
            "DELETE FROM zaduzenje WHERE BrojDokumenta = 42",
            "UPDATE sto SET Racun = 50 WHERE Sro = 5"} << 50 << 1;
        QTest::newRow("storniran") << QStringList{
            "DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 42",
            "DELETE FROM zaduzenje WHERE BrojDokumenta = 42",
            "UPDATE sto SET Racun = 0 WHERE Sro = 5"} << 0 << 0;
    }
    void racunPromenjenNaDrugojKasi()
    {
        QFETCH(QStringList, druga);
        QFETCH(int, naStolu);
        QFETCH(int, ostaje);
        const Rezultat prvi = unesi(db, zahtev(1));
        QCOMPARE(prvi.racun, 42);

        // The other till holds the table while it changes the bill; this
        // till's tap waits for it and then finds the bill gone.
        Rezultat r;
        // dokDrugaKasaDrzi runs `druga` while holding table 5 and runs the callback on its own
        // connection. Its empty result is required.
        QCOMPARE(Sala::dokDrugaKasaDrzi(db, 5, druga, [&](const QSqlDatabase& veza) {
            // The screen still shows bill 42 when it taps.
            r = unesi(veza, zahtev(1, 42));
        }), QString());
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi(QStringLiteral("Stavka nije uneta.")));
        // osveziRacun tells the screen to reload. r.racun reports what the table now holds: 0
        // free, 42 paid but not yet freed, 50 after the merge.
        QVERIFY(r.osveziRacun);
        QCOMPARE(r.racun, naStolu);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke"), ostaje);
        // The counter stays at 42, so no bill is opened even where the table became free.
        QCOMPARE(broj(db, "SELECT Zadyzenje FROM broj"), 42);
    }

    // Two tills put the first item on the same free table at the same
    // moment: one bill with both items, no orphan bill, the table names it;
    // with the stock check the article's row is locked along with the table.
    void dveKaseIstiSlobodanSto_data()
    {
        QTest::addColumn<bool>("lager");
        QTest::newRow("bez provere lagera") << false;
        QTest::newRow("sa proverom lagera") << true;
    }
    void dveKaseIstiSlobodanSto()
    {
        QFETCH(bool, lager);
        const int stolova = 30, kasa = 3;
        ulaz(PIVO, 1000);
        ulaz(VISKI, 1000);
        std::atomic<int> greske{0}, novih{0};
        // Each till runs the callback with its own connection. Counters are atomic because the
        // tills run concurrently, and the empty list required means no till failed.
        QCOMPARE(Sala::naKasama(kasa, [&](int k, const QSqlDatabase& veza) {
            for (int s = 1; s <= stolova; ++s) {
                // Tills 0 and 2 tap beer and till 1 taps whisky. All three walk tables 1 to 30 in
                // the same order with racun 0, each believing the table free.
                Zahtev z = zahtev(1 + k % 2, 0, s);
                z.kasa = k + 1;
                z.konobar = k + 1;
                z.lager = lager ? ProveraLagera::Proveri : ProveraLagera::Bez;
                const Rezultat r = unesi(veza, z);
                if (!r.ok) {
                    qWarning("%s", qPrintable(r.poruka));
                    ++greske;
                }
                if (r.noviRacun)
                    ++novih;
            }
        }), QStringList());
        QCOMPARE(greske.load(), 0);
        // Exactly one tap per table may report a new bill, so the count equals the number of
        // tables.
        QCOMPARE(novih.load(), stolova);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenje"), stolova);
        QCOMPARE(broj(db, "SELECT COUNT(DISTINCT BrojDokumenta) FROM zaduzenje"), stolova);
        // 41 + 30 = 71: the counter rose once per table, with no number lost to a losing till.
        QCOMPARE(broj(db, "SELECT Zadyzenje FROM broj"), 41 + stolova);
        // every table names its bill, every bill holds one item of each till
        const QVariantMap n{{"N", stolova}}, k{{"K", kasa}};
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM sto s JOIN zaduzenje z ON z.BrojDokumenta = s.Racun AND z.STO = s.Sro"
                          " WHERE s.Sro <= :N", n), stolova);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"),
                 stolova * kasa);
        // Waiters are k + 1, so three distinct KONOBAR values on a bill prove each till's item
        // landed on the one bill.
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM (SELECT BrojDokumenta FROM zaduzenjestavke GROUP BY BrojDokumenta"
                          " HAVING COUNT(DISTINCT KONOBAR) = :K) x", k), stolova);
    }

    // With the same-waiter rule, the till that lost the race is refused
    // against the bill's opener, not against what its map showed.
    void istiKonobarProveravaOtvaraca()
    {
        const Rezultat prvi = unesi(db, zahtev(1));   // Ana opens table 5
        QVERIFY(prvi.ok);
        Zahtev z = zahtev(1);                         // Bojan still saw it free
        z.konobar = BOJAN;
        z.imeKonobara = QStringLiteral("Bojan");
        z.istiKonobar = true;
        Rezultat r = unesi(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Sto je zaduzio Ana\r\n Nije moguce da drugi konobar dodaje pice na sto."));
        QCOMPARE(r.racun, prvi.racun);
        z.racun = prvi.racun;                         // and on the bill itself
        QVERIFY(!unesi(db, z).ok);
        QCOMPARE(stavke(prvi.racun), 1);
        z.istiKonobar = false;                        // without the rule he adds to Ana's bill
        z.racun = 0;
        r = unesi(db, z);
        QVERIFY(r.ok);
        QVERIFY(!r.noviRacun);
        QVERIFY(r.osveziRacun);
        QCOMPARE(r.racun, prvi.racun);
        QCOMPARE(stavke(prvi.racun), 2);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenje"), 1);
    }

    // Check and insert in one transaction: taps of several tills on the last
    // units never sell more than there is, each till on tables of its own
    // (every tap a new bill) or all of them on the same tables.
    void dveKaseNeProdajuViseOdLagera_data()
    {
        QTest::addColumn<bool>("istiStolovi");
        QTest::newRow("svaka kasa svoje stolove") << false;
        QTest::newRow("iste stolove") << true;
    }
    void dveKaseNeProdajuViseOdLagera()
    {
        QFETCH(bool, istiStolovi);
        ulaz(PIVO, 7);
        std::atomic<int> prodato{0};
        QCOMPARE(Sala::naKasama(3, [&](int k, const QSqlDatabase& veza) {
            for (int i = 0; i < 5; ++i) {
                // With istiStolovi all tills use tables 1 to 5. Otherwise till k uses 10k + 1 to
                // 10k + 5, that is 1–5, 11–15 and 21–25.
                Zahtev z = zahtev(1, 0, istiStolovi ? i + 1 : 10 * k + i + 1);
                z.lager = ProveraLagera::Proveri;
                if (unesi(veza, z).ok)
                    ++prodato;
            }
        }), QStringList());
        // Fifteen taps of one unit each against 7 units in stock: exactly 7 may pass.
        QCOMPARE(prodato.load(), 7);
        QCOMPARE(broj(db, "SELECT SUM(Kolicina) FROM zaduzenjestavke"), 7);
    }

    // Another till's order of the last unit, not committed yet, holds the
    // article's row: a tap of it on another table waits for that order and
    // then finds the unit gone, whatever the table (free, or with a bill).
    void zalihaCekaTudjuPorudzbinu_data()
    {
        QTest::addColumn<bool>("otvorenRacun");
        QTest::newRow("slobodan sto") << false;
        QTest::newRow("otvoren racun") << true;
    }
    void zalihaCekaTudjuPorudzbinu()
    {
        QFETCH(bool, otvorenRacun);
        ulaz(PIVO, 1);
        Zahtev z = zahtev(1, 0, 6);
        z.lager = ProveraLagera::Proveri;
        if (otvorenRacun) {
            // A second unit lets the setup tap take one while one is still left for the other
            // till's order.
            ulaz(PIVO, 1);
            const Rezultat prvi = unesi(db, z);
            QVERIFY2(prvi.ok, qPrintable(prvi.poruka));
            z.racun = prvi.racun;
        }
        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("unos_porudzbina"));
        auto t = std::make_unique<Transakcija>(druga);
        // FOR UPDATE locks the article row inside the open transaction t, so the tap's own check
        // on the article must wait.
        QCOMPARE(Baza::vrednost(druga, QStringLiteral("SELECT rbr FROM artikli WHERE rbr = :A FOR UPDATE"),
                                {{"A", PIVO}}).toInt(), PIVO);
        // The uncommitted order takes the last unit on table 99.
        Baza::izvrsi(druga, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO) VALUES (900, :A, 1, 1, 99)"),
            {{"A", PIVO}});
        Rezultat r;
        // KasaUNiti runs the tap on its own connection while this thread keeps the lock.
        Sala::KasaUNiti kasa(QStringLiteral("unos_tap"), [&](const QSqlDatabase& veza) { r = unesi(veza, z); });
        // cekala must be true, meaning the tap was blocked on the lock before the commit below
        // released it.
        const bool cekala = Sala::cekajBravu(db);
        t->commit();
        t.reset();
        // zavrsi waits for the tap to finish; its empty result is required.
        QCOMPARE(kasa.zavrsi(), QString());
        QVERIFY(cekala);
        QVERIFY(!r.ok);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Nemate dovoljnu")), qPrintable(r.poruka));
        // Only the setup item from the open-bill row may stand on table 6; the waiting tap added
        // nothing.
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke WHERE STO = 6"), otvorenRacun ? 1 : 0);
    }

    // Round trips of a tap, the view the screen reads after it left out:
    // every one more is felt at every tap of a busy evening.
    void razgovoriDodira_data()
    {
        QTest::addColumn<bool>("otvoren");
        QTest::addColumn<bool>("lager");
        QTest::addColumn<int>("razgovora");
        QTest::newRow("prvi artikal") << false << false << 6;
        QTest::newRow("prvi artikal, lager") << false << true << 6;
        QTest::newRow("otvoren racun") << true << false << 6;
        QTest::newRow("otvoren racun, lager") << true << true << 6;
    }
    void razgovoriDodira()
    {
        QFETCH(bool, otvoren);
        QFETCH(bool, lager);
        QFETCH(int, razgovora);
        ulaz(PIVO, 10);
        // Button 5 is the service, so opening bill 42 takes none of the 10 beers.
        const int racun = otvoren ? unesi(db, zahtev(5)).racun : 0;
        Zahtev z = zahtev(1, racun);
        z.lager = lager ? ProveraLagera::Proveri : ProveraLagera::Bez;
        Rezultat r;
        // razgovora counts the round trips made during the callback. All four rows expect 6, so
        // neither the stock check nor an existing bill adds one.
        QCOMPARE(TestBaza::razgovora(db, [&] { r = unesi(db, z); }), razgovora);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(stavke(42), otvoren ? 2 : 1);
    }

    // The stock check's holes: "Ponovi" copies an item only when the stock
    // allows, and the items of a bill on hold keep their units away from the
    // other tills until the bill is cashed.
    void lagerPonoviICekanje()
    {
        // One unit, taken by the first tap. Every further request for beer then needs 2.
        ulaz(PIVO, 1);
        const QString nedostaje = QStringLiteral("Nemate dovoljnu količinu za : Pivo - 2\r\n na lageru ima : 1");
        Zahtev z = zahtev(1);
        z.lager = ProveraLagera::Proveri;
        const Rezultat prvi = unesi(db, z);
        QVERIFY(prvi.ok);
        z.racun = prvi.racun;
        QCOMPARE(unesi(db, z).poruka, nedostaje);
        const int rbr = broj(db, QStringLiteral("SELECT MAX(RBR) FROM zaduzenjestavke"));
        // Two refused copies in a row show that a refused copy leaves nothing that changes the
        // next attempt. The item count is still 1 afterwards.
        for (int i = 0; i < 2; ++i) {
            const OtvoreniRacun::Rezultat p =
                OtvoreniSto::ponovi(db, prvi.racun, 5, rbr, ANA, QStringLiteral("0"), true);
            QVERIFY(!p.ok);
            QCOMPARE(p.poruka, nedostaje);
        }
        QCOMPARE(stavke(prvi.racun), 1);
        // Without the check the copy goes in as before.
        QVERIFY(OtvoreniSto::ponovi(db, prvi.racun, 5, rbr, ANA, QStringLiteral("0"), false).ok);
        QCOMPARE(stavke(prvi.racun), 2);
        // Everything but the original item is removed, so the bill again holds exactly the one
        // unit in stock.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE RBR <> :R"), {{"R", rbr}});

        // The bill on hold at this till; another till cannot sell the unit.
        CekanjePosao::Zahtev c;
        c.kod = 3;
        c.racun = prvi.racun;
        c.sto = 5;
        c.kasa = 1;
        c.konobar = ANA;
        c.izdao = ANA;
        // 250 is the price of the single beer on the bill.
        c.iznos = 250;
        const CekanjePosao::Rezultat naCekanju = CekanjePosao::stavi(db, c);
        QVERIFY2(naCekanju.ok, qPrintable(naCekanju.poruka));
        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("unos_druga"));
        Zahtev d = zahtev(1, 0, 6);
        d.lager = ProveraLagera::Proveri;
        // On a fresh bill on table 6 the other connection needs 2, counting the held unit, so it
        // is refused.
        const Rezultat r = unesi(druga, d);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, nedostaje);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke WHERE STO = 6"), 0);
        // Cancelled, the hold holds nothing.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = :B"),
                     {{"B", prvi.racun}});
        QVERIFY(unesi(druga, d).ok);
    }

    // "Ponovi" asks the stock for the item's whole quantity: a copy of 3
    // with 2 free is refused; with 3 free it goes in.
    void lagerPonoviKolicinu()
    {
        ulaz(PIVO, 5);
        Zahtev z = zahtev(1);
        z.lager = ProveraLagera::Proveri;
        z.kolicina = QStringLiteral("3");
        const Rezultat r = unesi(db, z);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        const int rbr = broj(db, QStringLiteral("SELECT MAX(RBR) FROM zaduzenjestavke"));
        const OtvoreniRacun::Rezultat p = OtvoreniSto::ponovi(db, r.racun, 5, rbr, ANA, QStringLiteral("0"), true);
        QVERIFY(!p.ok);
        // 3 already on the bill plus a copy of 3 makes 6, against 5 in stock.
        QCOMPARE(p.poruka, QStringLiteral("Nemate dovoljnu količinu za : Pivo - 6\r\n na lageru ima : 5"));
        QCOMPARE(stavke(r.racun), 1);
        // One more entry brings the stock to 6, exactly what the copy needs.
        ulaz(PIVO, 1);
        QVERIFY(OtvoreniSto::ponovi(db, r.racun, 5, rbr, ANA, QStringLiteral("0"), true).ok);
        QCOMPARE(broj(db, "SELECT SUM(Kolicina) FROM zaduzenjestavke"), 6);
    }

    void gost()
    {
        const int racun = racunSaDveTure();
        QString poruka;
        // The guest is set on round 2 only; the round 1 item keeps a NULL guest.
        QVERIFY(postaviGosta(db, 5, racun, 2, QStringLiteral("Petar"), &poruka));
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke WHERE Gost = 'Petar' AND Tura = 2"), 1);
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke WHERE Gost IS NULL"), 1);
        // a bill no longer on the table
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0"));
        QVERIFY(!postaviGosta(db, 5, racun, 1, QStringLiteral("Jovan"), &poruka));
        QCOMPARE(poruka, Sala::promenjenNaDrugojKasi());
    }

    void promenaCene_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("dato");            // discounts the waiter gave today
        QTest::addColumn<bool>("ogranicen");
        QTest::addColumn<QString>("poruka");
        // A price of 0 and a negative price are refused with the same message.
        QTest::newRow("nula") << 0.0 << 0.0 << false << QStringLiteral("Cena ne moze da bude 0");
        QTest::newRow("negativna") << -5.0 << 0.0 << false << QStringLiteral("Cena ne moze da bude 0");
        QTest::newRow("180") << 180.0 << 0.0 << false << QString();
        // 100 already given under a limit of 500: a cut to 180 still passes.
        QTest::newRow("180 pod granicom") << 180.0 << 100.0 << true << QString();
        QTest::newRow("180 granica potrosena") << 180.0 << 500.0 << true
                                               << QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru.");
        // A raise to 300 is no discount, so it passes even with the limit used up.
        QTest::newRow("poskupljenje kad je granica potrosena") << 300.0 << 500.0 << true << QString();
        QTest::newRow("administrator") << 180.0 << 500.0 << false << QString();
    }
    void promenaCene()
    {
        QFETCH(double, cena);
        QFETCH(double, dato);
        QFETCH(bool, ogranicen);
        QFETCH(QString, poruka);
        const int racun = racunSaDveTure();
        // A juice on the same bill must keep its 100 while the beer's price changes.
        unesi(db, zahtev(6, racun));
        // one beer already paid with a round: it keeps its price
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1 WHERE Tura = 1"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Naplaceno, RacunNaplatio) VALUES (7, '2024-03-15', 1, 1)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Kolicina, StaraCena, Cena, Naplaceno) VALUES (7, 1, :S, 0, 1)"),
            {{"S", dato}});
        std::optional<OgranicenjePopusta> o;
        if (ogranicen)
            o = OgranicenjePopusta{500, ANA};
        QString p;
        // The arguments are table, bill, article, new price, optional limit, and an out-parameter
        // for the message.
        const bool ok = promeniCenu(db, 5, racun, PIVO, cena, o, &p);
        QCOMPARE(ok, poruka.isEmpty());
        QCOMPARE(p, poruka);
        const double nova = ok ? cena : 250.0;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Tura, Cena, StaraCena, Popust FROM zaduzenjestavke WHERE BrojDokumenta = :R AND SifraRobe = 1"
            " ORDER BY Tura"), {{"R", racun}});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toDouble(), 250.0);   // the paid one
        QVERIFY(q.next());
        // The unpaid beer takes the new price, or stays at 250 when refused. StaraCena keeps the
        // list price either way.
        QCOMPARE(q.value(1).toDouble(), nova);
        QCOMPARE(q.value(2).toDouble(), 250.0);
        QCOMPARE(broj(db, "SELECT Cena FROM zaduzenjestavke WHERE SifraRobe = 6"), 100);
    }

    void promenaCeneZatvorenogRacuna()
    {
        const int racun = racunSaDveTure();
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1"));
        QString p;
        // The bill is marked paid, so the change is refused with the changed-at-another-till
        // message and no item gets 180.
        QVERIFY(!promeniCenu(db, 5, racun, PIVO, 180, std::nullopt, &p));
        QCOMPARE(p, Sala::promenjenNaDrugojKasi());
        QCOMPARE(broj(db, "SELECT COUNT(*) FROM zaduzenjestavke WHERE Cena = 180"), 0);
    }
};

QTEST_MAIN(TstUnos)
#include "tst_unos.moc"
