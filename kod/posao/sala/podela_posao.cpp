/*
 * Sets and clears the split mark `Podeli` on items of an open bill. `dodaj` and `vrati` screen the
 * grid's row and pass mark 1 or 0 to `oznaci`, while `ocisti` resets the whole bill. Each write
 * runs in OtvoreniRacun::izvrsi after proveriOtvoren and asks for the bill and split views to be
 * reread.
 */
#include "kod/posao/sala/podela_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"

#include <QSqlQuery>

namespace PodelaPosao {

using Baza::Odbijanje;

namespace {

Rezultat zaPodelu()
{
    Rezultat r;
    r.osvezi.racun = true;
    r.osvezi.podela = true;
    return r;
}

// Sets the mark of one item of the open bill; `dodaj` also requires the
// item to have been announced.
Rezultat oznaci(const QSqlDatabase& db, int racun, int sto, int rbr, int podeli)
{
    Rezultat r = zaPodelu();
    OtvoreniRacun::izvrsi(db, Baza::PORUKA_PROMENA, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        // The item row is locked; no row means it has left the bill, and that is refused as
        // changed.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Sank FROM zaduzenjestavke WHERE RBR=:R AND BrojDokumenta=:B FOR UPDATE"),
            {{QStringLiteral("R"), rbr}, {QStringLiteral("B"), racun}});
        if (!q.next())
            throw Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        // Only adding checks `Sank`: an item in state Nenajavljeno is refused with an empty
        // Odbijanje and stays unmarked.
        if (podeli == 1 && q.value(0).toInt() == Kod::Sank::Nenajavljeno)
            throw Odbijanje{};
        OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Podeli=:Podeli WHERE rbr=:R AND BrojDokumenta=:B"),
            {{QStringLiteral("Podeli"), podeli}, {QStringLiteral("R"), rbr}, {QStringLiteral("B"), racun}}));
    });
    return r;
}

} // namespace

Rezultat dodaj(const QSqlDatabase& db, int racun, int sto, int rbr)
{
    // An empty bill grid (rbr 0) gets a message and no database work.
    if (rbr <= 0) {
        Rezultat r;
        r.poruka = PORUKA_NEMA_STAVKI;
        r.naslov = OtvoreniRacun::NASLOV_NEDOZVOLJENO;
        return r;
    }
    return oznaci(db, racun, sto, rbr, 1);
}

Rezultat vrati(const QSqlDatabase& db, int racun, int sto, int rbr)
{
    if (rbr <= 0) {
        Rezultat r;
        r.zatvoriPodelu = true;
        return r;
    }
    return oznaci(db, racun, sto, rbr, 0);
}

Rezultat ocisti(const QSqlDatabase& db, int racun, int sto)
{
    Rezultat r = zaPodelu();
    OtvoreniRacun::izvrsi(db, Baza::PORUKA_PROMENA, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        // No row count is checked, so a bill without marks clears without error.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli=:Podeli WHERE BrojDokumenta=:B"),
                     {{QStringLiteral("Podeli"), 0}, {QStringLiteral("B"), racun}});
    });
    return r;
}

} // namespace PodelaPosao
