/*
 * Runs one locking read of an issued bill's header rows and turns an empty result into a refusal
 * before any change is made.
 */
#include "kod/posao/zajednicko/izdati_racun.h"

#include "kod/baza/baza.h"

namespace IzdatiRacun {

QSqlQuery zakljucaj(const QSqlDatabase& db, int broj, const QString& kolone, const QString& poruka)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT %1 FROM zaduzenje WHERE BrojDokumenta = :B AND Storno = 0 ORDER BY RBR FOR UPDATE").arg(kolone),
        {{QStringLiteral("B"), broj}});
    if (!q.next())
        throw Baza::Odbijanje{poruka, {}};
    return q;
}

} // namespace IzdatiRacun
