#pragma once
// The guard of every back-office change to an issued bill (its storno, a
// re-issue, an invoice made of it): the bill's header rows locked first
// (the bill before articles and counters, the order every till keeps) and
// the bill still there and not cancelled, checked under that lock.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace IzdatiRacun {

// Locks the header rows of bill `broj` that are not cancelled (in RBR
// order) and returns the read positioned on the first of them, `kolone`
// being its columns ("Cek, SifraKomintenta").  When there is none (the bill
// was cancelled or deleted at another till meanwhile) the action is refused
// with `poruka` (Baza::Odbijanje).
QSqlQuery zakljucaj(const QSqlDatabase& db, int broj, const QString& kolone, const QString& poruka);

} // namespace IzdatiRacun
