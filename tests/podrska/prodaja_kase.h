#pragma once
// A till that sells on a house the count and restore tests fill: four
// tables, a waiter, a beer on a button, the till's row, an empty gateway
// folder; an order (and a cash settlement) through the floor's work, the
// functions the screens call.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ProdajaKase {

inline constexpr int PIVO = 1, DUGME = 1, KASA = 1;

// The house `db` made ready to sell (its other rows kept), the gateway
// folder `fk` emptied: the waiter's number.  Throws BazaGreska.
int pripremi(const QSqlDatabase& db, const QString& fk);

// An order of a beer on table `sto`, and with `naplati` the table's bill
// settled in cash: per action, empty when it went through, otherwise what
// the till was told.
QStringList prodaj(const QSqlDatabase& db, int sto, int konobar, const QString& fk, bool naplati);

// The bill open on table `sto` settled in cash: empty when it went through,
// otherwise what the till was told.
QString naplati(const QSqlDatabase& db, int sto, int konobar, const QString& fk);

} // namespace ProdajaKase
