#pragma once
// The test programs' database: a throwaway MariaDB server started by the
// "baza" fixture, and a database of each program's own on it.

#include "kod/baza/baza.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace TestBaza {

// Account, host and port of the fixture's server.
PostavkeVeze veza();

// Name of this program's database ("qmt_" + the test program's name).
QString imeBaze();

// Drops and creates this program's database, creates the schema and opens
// the connection `konekcija` to it.
QSqlDatabase otvori(const QString& konekcija = QStringLiteral("test"));

// Drops a test's database (this program's or a scratch one beside it); a
// leftover file in its folder is removed and the drop tried again.
void ukloniBazu(const QSqlDatabase& admin, const QString& baza);

// One more connection to the same database (a second till).
QSqlDatabase jos(const QString& konekcija);

// The round trips `posao` makes on the connection `db`: the statements the
// server answered on it (its session's Questions), the reading left out.
int razgovora(const QSqlDatabase& db, const std::function<void()>& posao);

// Empties every table and seeds the single-row tables again.
void isprazni(const QSqlDatabase& db);

// Writes a Lotvar.ini naming the fixture's server and this program's
// database into `folder`.
void upisiIni(const QString& folder);

// The same file for a sales-screen test: the connection and the sales
// screen's test values (till 1, stock check and limits off, the same-waiter
// rule on, slips printed), each section of `dodatno` in place of its
// default.  "DG_" flags and NE_FIS_ISEC are read by "rbr", the rest by "txt".
void upisiIniProdaje(const QString& folder, const QList<std::pair<QString, QString>>& dodatno = {});

// A MariaDB server of this test program's own (skripte/mariadb.sh, in the
// fixture's folder + "_" + the program's name, started fresh), for tests
// that stop and start the server under running tills: the fixture's server
// is shared by the programs running in parallel and is never stopped.
// While it lives, veza() -- hence otvori(), jos(), upisiIni() and Sala's
// tills -- names it.  Stopped when it goes out of scope.
class PrivatniServer {
public:
    PrivatniServer();
    ~PrivatniServer();
    PrivatniServer(const PrivatniServer&) = delete;
    PrivatniServer& operator=(const PrivatniServer&) = delete;

    // Started; otherwise greska() says why (no server binaries, ...).
    bool radi() const { return m_radi; }
    const QString& greska() const { return m_greska; }
    const QString& folder() const { return m_folder; }

    // Stops the server (waits for it to end) / starts it again on the same
    // port with the same data.  False with greska() when it did not.
    bool zaustavi();
    bool pokreni();

private:
    bool skripta(const QString& komanda);
    QString m_folder;
    QString m_greska;
    bool m_radi = false;
};

} // namespace TestBaza
