#pragma once
// Database access shared by every screen: session set-up, checked statements
// with named parameters, one RAII transaction per action.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

// Connection settings, read from Lotvar.ini (see TDM).
struct PostavkeVeze {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString baza = QStringLiteral("lotvar");
    QString korisnik = QStringLiteral("root");
    QString lozinka;
    // Seconds a statement may wait for the server's answer before the
    // connection counts as lost (a server that hangs, a network cut without
    // a reset); 0: no bound.  A bounded session gives up a lock wait before
    // that (ogranicenjeZakljucavanja).
    int cekanje = 0;
};

// A failed statement.  `kod` is the server's error number (1205 lock wait,
// 1213 deadlock, ...), 0 when unknown.
class BazaGreska : public std::runtime_error {
public:
    BazaGreska(const QString& poruka, int kod = 0, const QString& sql = QString());
    QString poruka() const { return m_poruka; }
    QString sql() const { return m_sql; }
    int kod() const { return m_kod; }
    // Deadlock or lock wait timeout: nothing was done, the user may try again.
    bool zakljucavanje() const { return m_kod == 1205 || m_kod == 1213; }
    // The connection is gone (the server dropped it, restarted, or cannot be
    // reached): see Baza::prekinutaVeza.
    bool prekinutaVeza() const;
    // The connection was lost while COMMIT was under way: whether the server
    // committed the transaction is not known.
    bool neizvesnaPotvrda() const { return m_neizvesno; }
    void postaviNeizvesnuPotvrdu() { m_neizvesno = true; }
private:
    QString m_poruka;
    QString m_sql;
    int m_kod;
    bool m_neizvesno = false;
};

namespace Baza {

// Opens a QMYSQL connection under `ime` and sets its session up: utf8mb4,
// strict mode without ONLY_FULL_GROUP_BY and ANSI_QUOTES, READ COMMITTED.
// Refuses a server whose table names are case-sensitive.  Throws BazaGreska.
QSqlDatabase otvori(const QString& ime, const PostavkeVeze& p);

// The same session settings on an already opened connection.
void podesiSesiju(QSqlDatabase& db);

// A till's connections wait this long for an answer (PostavkeVeze::cekanje);
// their lock waits end before it, as a lock wait (1205) the runner retries.
inline constexpr int CEKANJE_ODGOVORA = 20;
int ogranicenjeZakljucavanja(int cekanje);

// How long (seconds) a transaction may sit idle, the server waiting for its
// next statement, before the server ends the connection and rolls it back:
// a till cut off inside a transaction (power, cable, Wi-Fi) frees the rows
// it held within this, not when the server hears the close hours later.
// Every connection's session set-up gives it to the server
// (idle_transaction_timeout); a living till never sits idle in a
// transaction (no dialog, no wait on a device inside one), and the next use
// of a connection so ended reopens it (Baza::akcija runs the action again).
// Tests make it short.
inline constexpr int TIHA_TRANSAKCIJA = 30;
namespace detalj {
extern int tihaTransakcija;
}

// A connection to the same server and database as `db` whose statements
// wait as long as they take (no PostavkeVeze::cekanje): for the work that
// runs for minutes on a big house -- counting the kept sums anew, the
// schema's upgrade, deleting the turnover.  Created on first use under
// db's name + "_dugo", with the same session set-up.  Throws BazaGreska.
QSqlDatabase bezGranice(const QSqlDatabase& db);
// Closes bezGranice(db)'s connection once the work that needed it is done:
// no connection without a bound stays open on the GUI thread.
void zatvoriBezGranice(const QSqlDatabase& db);

// A second connection to the same server and database (own transactions),
// created on first use under `ime` and opened with the same session set-up.
// One the server dropped earlier (closed after a failed reopening) is
// opened again in place, so every copy of its handle stays good.
QSqlDatabase druga(const QSqlDatabase& glavna, const QString& ime);

// One statement per call on the opened connection `db`: a text that holds a
// second statement after a ";" is refused whole by the server (a syntax
// error), so nothing of it runs.  For connections that run statements read
// from a file.  Lasts until the connection is closed (a reopening has it
// again); a connection where it cannot be done is closed.  Throws BazaGreska.
void jednaNaredba(QSqlDatabase& db);

// Server and client error numbers that mean the connection is gone rather
// than the statement wrong: 2006 server gone away, 2013 and 2055 lost
// connection, 2002 and 2003 cannot connect, 1927 connection killed, 4031
// disconnected for inactivity, 1053 server shutting down.
bool prekinutaVeza(int kod);

// Closes `db` and opens it again in place (same handle, same options,
// CLIENT_FOUND_ROWS included) with the session set-up of podesiSesiju.
// Every copy of the handle uses the new connection.  Throws BazaGreska:
// PORUKA_NEMA_VEZE with the driver's error number when the server cannot be
// reached (the connection stays closed and the next use tries again).
void obnovi(QSqlDatabase& db);

// What the session of the connection named `ime` must hold again whenever
// it opens (a named lock of the server, a limit of its own): run by obnovi
// after the session set-up, hence on every reopening of that connection,
// on the thread that reopens it.  Its statements go through izvrsiJednom
// (never through a call that reopens); a lost connection it meets ends the
// opening as a server that cannot be reached does.  An empty `posao` takes
// it off.
void poOtvaranju(const QString& ime, std::function<void(QSqlDatabase&)> posao);

// The connection named `ime` belongs to a thread of its own (the till's
// folder lock, a count left by the start), which opens and uses it alone:
// the GUI thread's keep-alive leaves it to that thread.  `da` false takes
// the mark off.
void naSvojojNiti(const QString& ime, bool da);
bool naSvojojNiti(const QString& ime);

// One statement on the opened connection `db` as it is: never reopened,
// never sent again.  For what runs while a connection opens.  Throws
// BazaGreska.
QSqlQuery izvrsiJednom(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri = {});

// The same with a bound of `ms` milliseconds on the whole statement, for
// the GUI thread's keep-alive (a connection's read bound is fixed when it
// opens): past the bound the connection's socket is shut, the statement
// fails as on a lost connection and `db` is left closed, `preseceno` true
// (the next use reopens it).  Throws BazaGreska.
QSqlQuery izvrsiUzRok(const QSqlDatabase& db, const QString& sql, int ms, bool* preseceno = nullptr);

// The socket of the opened connection `db` (-1 when none), for a thread
// that must end another thread's wait on it: ::shutdown on it (or on a
// dup() of it, which stays the caller's to close) ends the wait at once.
int soket(const QSqlDatabase& db);

// Whether `db` waits a bounded time for the server's answer
// (PostavkeVeze::cekanje); bezGranice's connections do not.
bool ogranicena(const QSqlDatabase& db);

// The settings `db` was opened with, its bound included: for a connection
// of another thread to the same server and database.
PostavkeVeze postavke(const QSqlDatabase& db);

// Whether an explicit transaction (Transakcija, hence every action) is open
// on the connection named `ime` on this thread.
bool uTransakciji(const QString& ime);

// Runs `sql` with `parametri` by name (":S" or "S" keys) as one statement
// of the text protocol: each ":S" outside quotes and comments becomes the
// value as the driver writes it (detalj::literal), so a statement is one
// round trip, never a prepare, execute and close.  A name without a value
// is NULL.  Throws BazaGreska on failure; the query is positioned before
// the first row.
// Outside a transaction a statement that meets a dropped connection is run
// once more on the reopened one (a closed connection is reopened first);
// inside one the failure goes to the action runner, which decides.
QSqlQuery izvrsi(const QSqlDatabase& db, const QString& sql,
                 const QVariantMap& parametri = {});

// Runs `posao`, which sends the statement `sql`, outside a transaction:
// a closed connection is reopened before it, and when a read (a statement
// that starts with SELECT, SHOW, WITH, SET, DESCRIBE or EXPLAIN: it changes
// nothing) meets a dropped connection, the connection is reopened and the
// read runs once more.  Inside a transaction it only runs `posao`.  For
// readers that build their own statements (Upit).
template <typename F>
auto procitaj(const QSqlDatabase& db, const QString& sql, F&& posao) -> decltype(posao());

// Throws the driver's error of a failed statement as BazaGreska (server
// error number kept).
[[noreturn]] void baci(const QSqlError& e, const QString& sql);

// What the user is told of a failed statement outside an action:
// PORUKA_NEMA_VEZE when the connection is gone and could not be reopened,
// PORUKA_ZAKLJUCANO for a lock conflict, `inace` otherwise.
QString porukaZa(const BazaGreska& e, const QString& inace);

// Runs `sql` and returns the first column of the first row (invalid when none).
QVariant vrednost(const QSqlDatabase& db, const QString& sql,
                  const QVariantMap& parametri = {});

// Rows the last statement touched.  Connections are opened with
// CLIENT_FOUND_ROWS, so an UPDATE counts the rows its WHERE matched even when
// a value did not change: a guarded update ("... AND Storno=0") that returns
// 0 means the row was not in the expected state.
int promenjeno(const QSqlQuery& q);

namespace detalj {
// A value as a literal of the statement's text, written by the driver
// (QSqlDriver::formatValue: quotes doubled, backslashes escaped): NULL for
// a null value, 1/0 for a bool, integers as they are, a double in its
// shortest exact form with an exponent (so the server reads a DOUBLE, as
// the bound value was), dates and times as quoted text ("yyyy-MM-dd",
// "HH:mm:ss[.zzz]", "yyyy-MM-dd HH:mm:ss[.zzz]"), anything else as quoted
// text.  Throws BazaGreska for a double that is not a finite number.
QString literal(const QSqlDatabase& db, const QVariant& v);
// The text with every ":Ime" outside quotes, backticks and comments
// replaced by what `zamena` gives for the name (in order of appearance);
// comments are dropped.
QString zameniImena(const QString& sql, const std::function<QString(const QString&)>& zamena);
// Before a statement: reopens a closed connection outside a transaction.
void pripremi(const QSqlDatabase& db);
// After a failed statement: whether it may run again (a read outside a
// transaction, the connection reopened); false when the failure stands.
// Throws PORUKA_NEMA_VEZE when the connection cannot be reopened.
bool obnoviPosleGreske(const QSqlDatabase& db, const QString& sql, const BazaGreska& e);
} // namespace detalj

template <typename F>
auto procitaj(const QSqlDatabase& db, const QString& sql, F&& posao) -> decltype(posao())
{
    detalj::pripremi(db);
    try {
        return posao();
    } catch (const BazaGreska& e) {
        if (!detalj::obnoviPosleGreske(db, sql, e))
            throw;
    }
    return posao();
}

} // namespace Baza

// One explicit transaction per action.  Rolls back unless commit() was
// called; never spans a user's tap or a dialog.  A COMMIT that fails because
// the connection was lost throws a BazaGreska with neizvesnaPotvrda().
class Transakcija {
public:
    explicit Transakcija(const QSqlDatabase& db);
    ~Transakcija();
    Transakcija(const Transakcija&) = delete;
    Transakcija& operator=(const Transakcija&) = delete;
    void commit();
    void rollback();
    bool aktivna() const { return m_aktivna; }
private:
    void zavrsi();
    void rollbackVeze();
    QSqlDatabase m_db;
    bool m_aktivna = false;
};

// The runner of every action (one transaction, retries, refusals).
#include "kod/baza/akcija.h"
