#pragma once
// The test programs' database: a throwaway MariaDB server started by the
// "baza" fixture, and a database of each program's own on it.

#include "kod/baza/baza.h"

#include <QSqlDatabase>
#include <QString>

namespace TestBaza {

// Account, host and port of the fixture's server.
PostavkeVeze veza();

// Name of this program's database ("qmt_" + the test program's name).
QString imeBaze();

// Drops and creates this program's database, creates the schema and opens
// the connection `konekcija` to it.
QSqlDatabase otvori(const QString& konekcija = QStringLiteral("test"));

// One more connection to the same database (a second till).
QSqlDatabase jos(const QString& konekcija);

// Empties every table and seeds the single-row tables again.
void isprazni(const QSqlDatabase& db);

// Writes a Lotvar.ini naming the fixture's server and this program's
// database into `folder`.
void upisiIni(const QString& folder);

} // namespace TestBaza
