/*
 * Seeds bill 15 on table 3 with its seven articles, the pizza's recipe, and eight items in three
 * rounds. The total is 2650 + 620 + 307.50 = 3577.50. stavke() is the single list that
 * upisiRacun() inserts.
 */
#include "podrska/racun15.h"

#include "kod/baza/baza.h"
#include "kod/posao/servis/shema_alati_posao.h"

namespace Racun15 {

const QList<QVariantList>& stavke()
{
    // Each row is {round, article, quantity, price}.
    static const QList<QVariantList> s{
        {1, 1, 3, 150}, {1, 2, 2, 300}, {1, 3, 2, 800},
        {2, 1, 2, 160}, {2, 6, 1, 200}, {2, 4, 1, 100},
        {3, 7, 1, 120}, {3, 1, 1.25, 150},
    };
    return s;
}

namespace {

void upisiRacun(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (15, '2026-12-12', '12:00:00', 1, 1, 3, 1)"));
    for (const QVariantList& s : stavke()) {
        // Tariff and VAT are copied from the article row, so an item whose article has not been
        // inserted yet produces no row; upisi() therefore inserts the articles first.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
            " KONOBAR, STO, Sank) SELECT 15, :T, rbr, :K, :C, :C, Tarifa, PDV, 1, 3, 1 FROM artikli WHERE rbr = :A"),
            {{QStringLiteral("T"), s.at(0)}, {QStringLiteral("A"), s.at(1)},
             {QStringLiteral("K"), s.at(2)}, {QStringLiteral("C"), s.at(3)}});
    }
}

} // namespace

void posleBrisanjaPrometa(const QSqlDatabase& db, int poslednji)
{
    // After the turnover is reset, the counter, table 3 and the bill are set up again, so the bill
    // is open once more on a house that has no turnover.
    if (!ShemaAlati::obrisiPromet(db, false, false).ishod.ok)
        throw BazaGreska(QStringLiteral("the turnover was not reset"));
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = :P"), {{QStringLiteral("P"), poslednji}});
    Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 15 WHERE Sro = 3"));
    upisiRacun(db);
}

void upisi(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, NabCena, MPCena, PDV, Tarifa, Kolicina_Lager) VALUES"
        " (1, 'Pivo 0,5', 1, 1, 80, 150, 20, 3, 100),"
        " (2, 'Viski', 1, 0.03, 2000, 300, 20, 3, 10),"
        " (3, 'Pica', 2, 1, 0, 800, 10, 4, 0),"
        " (4, 'Brašno', 3, 1, 50, 60, 10, 4, 10),"
        " (5, 'Sir', 3, 1, 500, 700, 10, 4, 5),"
        " (6, 'Dostava', 4, 1, 30, 200, 20, 3, 0),"
        " (7, 'Kafa', 5, 1, 20, 120, 20, 3, 50)"));
    // One pizza uses 0.2 of flour (article 4) and 0.1 of cheese (article 5), so selling the two
    // pizzas on the bill uses 0.4 and 0.2 of them.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (3, 4, 0.2), (3, 5, 0.1)"));
    upisiRacun(db);
}

} // namespace Racun15
