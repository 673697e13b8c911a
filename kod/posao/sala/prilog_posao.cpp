/*
 * Adds a side-dish text to an item's note, adds a new side-dish list entry, and clears a note,
 * each inside OtvoreniRacun::izvrsi with its own failure message. dodaj and obrisi first call
 * OtvoreniRacun::proveriOtvoren to check that the bill is still open on its table. Every result
 * asks for the bill and the side-dish list to be refreshed.
 */
#include "kod/posao/sala/prilog_posao.h"

#include "kod/baza/baza.h"

#include <QSqlQuery>

namespace PrilogPosao {

using Baza::Odbijanje;

namespace {

// Characters as the database counts them.
int znakova(const QString& tekst)
{
    // Counts code points, not UTF-16 units, so a character outside the basic plane counts as one
    // here but as two in QString::size().
    return int(tekst.toUcs4().size());
}

Rezultat zaListu()
{
    Rezultat r;
    r.osvezi.racun = true;
    r.osvezi.prilozi = true;
    return r;
}

} // namespace

Rezultat dodaj(const QSqlDatabase& db, int racun, int sto, int rbr, int prilog)
{
    Rezultat r = zaListu();
    OtvoreniRacun::izvrsi(db, PORUKA_PRILOG, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        QSqlQuery p = Baza::izvrsi(db, QStringLiteral("SELECT COALESCE(OpisPriloga, '') FROM prilog WHERE rbr=:SA"),
                                   {{QStringLiteral("SA"), prilog}});
        // An unknown side-dish number is refused before the item is touched.
        if (!p.next())
            throw Odbijanje{PORUKA_PRILOG, {}};
        const QString dodatak = p.value(0).toString() + ODVAJAC;
        const QVariantMap stavka{{QStringLiteral("RB"), rbr}, {QStringLiteral("B"), racun}};
        QVariantMap param = stavka;
        param.insert(QStringLiteral("Opis"), dodatak);
        // The current note may be at most NAJVISE_NAPOMENA minus the appended text: with "luk, "
        // (5 characters), a note of up to 195 characters takes it, ending at exactly 200.
        param.insert(QStringLiteral("Najvise"), NAJVISE_NAPOMENA - znakova(dodatak));
        // Appended to the note as it is now, whatever this screen showed.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Opis = CONCAT(COALESCE(Opis, ''), :Opis)"
            " WHere zaduzenjestavke.rbr = :RB AND BrojDokumenta = :B"
            " AND CHAR_LENGTH(COALESCE(Opis, '')) <= :Najvise"), param);
        // A zero count can mean the item is gone or its note is too long, and the row count
        // decides which message is given.
        if (Baza::promenjeno(q) == 0) {
            const bool postoji = Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenjestavke WHERE rbr = :RB AND BrojDokumenta = :B"), stavka).toInt() > 0;
            throw Odbijanje{postoji ? PORUKA_PREDUGA_NAPOMENA : OtvoreniRacun::PORUKA_PROMENJEN, {}};
        }
        // The use count grows only when the note really changed.
        OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
            "UPDATE prilog SET Frekvencija = Frekvencija + 1 WHere prilog.rbr = :SA"),
            {{QStringLiteral("SA"), prilog}}));
    });
    return r;
}

Rezultat novi(const QSqlDatabase& db, int sifraArtikla, const QString& tekst)
{
    Rezultat r = zaListu();
    // Checked before any transaction, so an over-long text returns the message with nothing
    // written.
    if (znakova(tekst) > NAJVISE_PRILOG) {
        r.poruka = PORUKA_PREDUG_PRILOG;
        return r;
    }
    OtvoreniRacun::izvrsi(db, PORUKA_UNOS, r, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "insert into Prilog (SifraArtikla, OpisPriloga)values(:SifraArtikla, :OpisPriloga)"),
            {{QStringLiteral("SifraArtikla"), sifraArtikla}, {QStringLiteral("OpisPriloga"), tekst}});
    });
    return r;
}

Rezultat obrisi(const QSqlDatabase& db, int racun, int sto, int rbr)
{
    Rezultat r = zaListu();
    OtvoreniRacun::izvrsi(db, PORUKA_UKLONJEN, r, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Opis = :Opis WHere zaduzenjestavke.rbr = :RB AND BrojDokumenta = :B"),
            {{QStringLiteral("Opis"), QString(QLatin1String(""))}, {QStringLiteral("RB"), rbr}, {QStringLiteral("B"), racun}}));
    });
    return r;
}

} // namespace PrilogPosao
