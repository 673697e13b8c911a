#pragma once
// The database's tables.  `napravi` creates every table that is missing
// (never touches one that exists) and gives the single-row tables their row.

#include <QSqlDatabase>
#include <QStringList>

namespace Shema {

// CREATE TABLE IF NOT EXISTS for every table, in creation order.
const QStringList& tabele();

// Creates what is missing and seeds the single-row tables.  Throws BazaGreska.
void napravi(const QSqlDatabase& db);

// Names of the single-row tables (updated without a condition).
const QStringList& jednoredne();

} // namespace Shema
