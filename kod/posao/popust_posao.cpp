/*
 * Applies and cancels percentage discounts on the open items of a bill, and checks a waiter's
 * daily discount limit. Both bill updates first lock the bill's header row and refuse a bill that
 * is missing or already settled, so the check and the updates share the caller's transaction.
 */
#include "kod/posao/popust_posao.h"

#include "kod/baza/baza.h"
#include "platforma/formati.h"

#include <QSqlQuery>

namespace PopustPosao {

namespace {

// FOR UPDATE keeps the header row locked until the caller's transaction ends, so the bill cannot
// be settled between this check and the updates. A missing bill and a nonzero Naplaceno throw
// alike.
void proveriOtvoren(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta=:B FOR UPDATE"), {{QStringLiteral("B"), racun}});
    if (!q.next() || q.value(0).toInt() != 0)
        throw BazaGreska(QStringLiteral("Račun %1 nije otvoren.").arg(racun));
}

} // namespace

std::optional<double> procenat(const QString& tekst)
{
    bool ok = false;
    // Both ends are allowed: "100" gives 100, while "100.5" or text that does not parse gives
    // none.
    const double v = Formati::broj(tekst, &ok);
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
    // Both sides go through Formati::uPare before the strict comparison, so a day's total that
    // equals the limit already refuses.
    return Formati::uPare(dato(db, dan, o->konobar)) < Formati::uPare(o->iznos);
}

void naCeoRacun(const QSqlDatabase& db, int racun, double procenat)
{
    proveriOtvoren(db, racun);
    const QVariantMap b{{QStringLiteral("B"), racun}};
    // Popust must be written first because the next UPDATE reads it. Example: Cena 250 at 10 gives
    // ROUND(250 − 25) = 225.
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Popust=:POPUST_P Where BrojDokumenta=:B AND Naplaceno=0"),
        {{QStringLiteral("POPUST_P"), procenat}, {QStringLiteral("B"), racun}});
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Cena = ROUND((Cena - Cena * Popust/100))"
        " Where BrojDokumenta=:B AND Naplaceno=0"), b);
}

void ponisti(const QSqlDatabase& db, int racun)
{
    proveriOtvoren(db, racun);
    // The price is restored from StaraCena, so two stacked discounts are undone in one step.
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Cena = StaraCena, Popust = 0 Where BrojDokumenta=:B AND Naplaceno=0"),
        {{QStringLiteral("B"), racun}});
}

} // namespace PopustPosao
