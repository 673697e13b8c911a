/*
 * Parses a typed discount, checks a waiter's daily discount limit against what that waiter already
 * gave, and writes or cancels a discount on the unpaid items of an open bill. `dozvoljeno` builds
 * on `dato`. Each of the two writes runs as one Baza::akcija that first calls
 * OtvoreniRacun::proveriOtvoren, so it acts on the bill only while the bill is still open on the
 * given table.
 */
#include "kod/posao/sala/popust_posao.h"

#include "kod/baza/baza.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "platforma/formati.h"

#include <QSqlQuery>

namespace PopustPosao {

std::optional<double> procenat(const QString& tekst)
{
    bool ok = false;
    const double v = Formati::broj(tekst, &ok);
    // Unparsable text or a value such as 150 or -5 gives none; 0 and 100 are both accepted.
    if (!ok || v < 0 || v > 100)
        return std::nullopt;
    return v;
}

double dato(const QSqlDatabase& db, const QDate& dan, int konobar)
{
    return Baza::vrednost(db, QStringLiteral(
        "select (SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.StaraCena)"
        " - SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)) as razlika, konobar.konobar"
        " from (zaduzenje inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)"
        " Inner join konobar On konobar.rbr = zaduzenje.RacunNaplatio"
        " where zaduzenjestavke.Naplaceno = 1 and zaduzenje.Storno = 0"
        " and zaduzenje.DatumDokumenta = :D and zaduzenje.RacunNaplatio = :K"
        " group by konobar.konobar"),
        {{QStringLiteral("D"), dan}, {QStringLiteral("K"), konobar}}).toDouble();
}

bool dozvoljeno(const QSqlDatabase& db, const std::optional<OgranicenjePopusta>& o, const QDate& dan)
{
    if (!o)
        return true;
    // Compared in para and strictly: with a limit of 1000 and 1000 already given, no more discount
    // is allowed.
    return Formati::uPare(dato(db, dan, o->konobar)) < Formati::uPare(o->iznos);
}

// An open bill may have no unpaid item at all, so neither statement below
// has rows it must change: the guard is what refuses a bill that moved on.
Baza::Ishod naCeoRacun(const QSqlDatabase& db, int sto, int racun, double procenat)
{
    // Written as a negated range test so that a NaN percent is refused too.
    if (!(procenat >= 0 && procenat <= 100)) {
        Baza::Ishod odbijeno;
        odbijeno.odbijeno = true;
        odbijeno.poruka = PORUKA_OPSEG;
        return odbijeno;
    }
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        const QVariantMap b{{QStringLiteral("B"), racun}};
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Popust=:POPUST_P Where BrojDokumenta=:B AND Naplaceno=0"),
            {{QStringLiteral("POPUST_P"), procenat}, {QStringLiteral("B"), racun}});
        // Runs after `Popust` is set and uses the new value. The base is the current price, so 10
        // % on 1000 gives 900, and 10 % applied again gives 810.
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Cena = ROUND((Cena - Cena * Popust/100))"
            " Where BrojDokumenta=:B AND Naplaceno=0"), b);
    });
}

Baza::Ishod ponisti(const QSqlDatabase& db, int sto, int racun)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Cena = StaraCena, Popust = 0 Where BrojDokumenta=:B AND Naplaceno=0"),
            {{QStringLiteral("B"), racun}});
        // The list prices are back: no VIP discount or surcharge is on the bill.
        VipPosao::zaboraviSlojeve(db, racun);
    });
}

} // namespace PopustPosao
