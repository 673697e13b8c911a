#pragma once
// One user action is one transaction.  Every write of the program runs
// through Baza::akcija: the statements in a transaction of their own, a
// refusal or a failure rolls everything back, a lock conflict between tills
// is run again by itself before anybody is bothered with it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace Baza {

// Standard messages of the program.
inline const QString PORUKA_PROMENA = QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku");
inline const QString PORUKA_ZAKLJUCANO = QStringLiteral("Drugi korisnik upravo menja iste podatke. Pokušajte ponovo.");
// The server cannot be reached (stopped, restarting, the network down).
inline const QString PORUKA_NEMA_VEZE = QStringLiteral(
    "Nema veze sa bazom podataka. Proverite da li server radi; rad se nastavlja čim veza bude uspostavljena.");
// The connection went while the change was being committed.
inline const QString PORUKA_NEIZVESNO = QStringLiteral(
    "Veza sa bazom je prekinuta dok se promena upisivala, pa nije poznato da li je upisana. "
    "Proverite podatke pre nego što je ponovite.");

// A restore of the database from a backup runs at another till: the action
// was not done (nothing of it stays).
inline const QString PORUKA_VRACANJE = QStringLiteral(
    "U toku je vraćanje baze iz backup-a sa druge kase. Sačekajte da se završi i pokušajte ponovo.");

// What the user is told when what the screen showed was changed at another
// till meanwhile: "<sta> je u međuvremenu <kako> na drugoj kasi.", then
// `posledica` on a line of its own (what did not happen, or what to do).
QString porukaPromenjen(const QString& sta, const QString& kako, const QString& posledica);
// The same for the bill of the table the screen showed: paid, moved, merged
// or deleted at another till.
QString porukaPromenjen(const QString& posledica = QStringLiteral("Promena nije izvršena."));

// A refusal found inside an action (a check under the locks failed): the
// transaction is rolled back and nothing of the action stays.  An empty
// text ends the action silently.
struct Odbijanje {
    QString poruka;
    QString naslov;
};

// How an action ended.
struct Ishod {
    bool ok = false;          // committed
    bool odbijeno = false;    // refused by a check (Odbijanje), not a failure
    bool zakljucano = false;  // a lock conflict outlasted every retry
    bool vracanje = false;    // a restore of the database held it off (PORUKA_VRACANJE), or
                              // replaced what it acts on (PORUKA_VRACENA_AKCIJA, generacija.h)
    bool bezVeze = false;     // the server could not be reached; nothing of the action stays
    // The connection was lost during COMMIT: the action may or may not be
    // in the database.  The caller reads back what it changed before it
    // tells the user anything; `poruka` is PORUKA_NEIZVESNO meanwhile.
    bool neizvesno = false;
    QString poruka;           // what to tell the user; empty: nothing
    QString naslov;           // title of a warning box, when it has one
    QString greska;           // a failure's own text, for the log (never shown)
    explicit operator bool() const { return ok; }
};

// How many times an action runs when it keeps meeting a deadlock or a lock
// wait timeout, and the longest pause before the next run.
inline constexpr int POKUSAJA = 4;
// The same once the action has done a step it does not repeat and its runs
// after a conflict know it (ponovljivoPriZastoju): a receipt that left is
// recorded only by a run that gets through.
inline constexpr int POKUSAJA_POSLE = 12;
inline constexpr int NAJDUZA_PAUZA_MS = 120;
// How many times an action runs again on a reopened connection.
inline constexpr int OBNOVA = 2;

// The restore's lock.  A restore replaces every table with a backup's
// rows, so a write another till makes while it runs would be told saved and
// then be gone.  The restore therefore holds the one row of
// `brava_vracanja` (a table no restore swaps) for update from before it
// touches anything until it has ended, and every action reads that row in
// share mode as its first statement: the restore waits for the actions
// under way to end before it begins, and an action that begins while it
// runs waits CEKANJE_VRACANJA seconds at most and is then given up,
// nothing of it done, with PORUKA_VRACANJE (`vracanje`; never run again --
// a restore lasts longer than any retry).  A database without the table
// yet (a site upgraded by a version that did not have it) is read as one
// where no restore runs.  The same statement reads a restore's mark that
// the triggers are down (Shema::BEZ_OKIDACA): it stands only after that
// restore was killed, and the action is refused the same way, nothing of
// it done, until a till's look (woken by the refusal) has made the
// triggers again -- nothing is written past the kept sums.
inline constexpr int CEKANJE_VRACANJA = 3;
inline const QString TABELA_VRACANJA = QStringLiteral("brava_vracanja");
// The restore's own connections (named `ime`, and the ones made beside them
// under `ime` + "_..."), while the object lives: their actions do not read
// the restore's lock (the restore holds it on a connection of its own, and
// would wait for itself).
class VezaVracanja {
public:
    explicit VezaVracanja(const QString& ime);
    ~VezaVracanja();
    VezaVracanja(const VezaVracanja&) = delete;
    VezaVracanja& operator=(const VezaVracanja&) = delete;

private:
    QString m_ime;
};
// Whether the connection named `ime` is a running restore's own.
bool vezaVracanja(const QString& ime);

// Runs `posao` in a transaction and commits when it returns.
// - The restore's lock read in share mode first (see above): a restore
//   under way, PORUKA_VRACANJE after CEKANJE_VRACANJA seconds.  Then, on a
//   connection whose till follows the documents' generation, the
//   generation: one a restore moved since, PORUKA_VRACENA_AKCIJA
//   (generacija.h), nothing done.
// - Odbijanje: rolled back; its text.
// - Deadlock (1213) or lock wait timeout (1205): rolled back and run again
//   from the start after a short randomised pause, POKUSAJA times in all
//   (POKUSAJA_POSLE more once ponovljivoPriZastoju() was called); a named
//   lock of another session the run met (cekajTudjuBravu) is waited for in
//   place of the pause;
//   then PORUKA_ZAKLJUCANO.  An action that has already done something
//   outside the database (see nepovratno()) is not run again.
// - The connection is gone (Baza::prekinutaVeza: the server restarted,
//   dropped an idle connection, killed it): the server rolled the
//   transaction back.  The connection is reopened in place with the same
//   session set-up and the action runs again on it, OBNOVA times at most --
//   unless it has called nepovratno(), then `porukaGreske`.  A server that
//   cannot be reached: `bezVeze`, PORUKA_NEMA_VEZE, nothing done; the next
//   action tries to reopen again, so work resumes once the server is back.
//   A connection left closed by such a try is reopened before the action.
// - The connection lost during COMMIT: never run again (it may be in the
//   database); `neizvesno`, PORUKA_NEIZVESNO, the connection reopened when
//   the server answers.
// - Any other failure: rolled back; `porukaGreske` as it reads at that
//   moment (`posao` may change the variable it refers to when the message
//   depends on the branch taken).
// - Anything else thrown: rolled back, `porukaGreske`.
// Never throws.
Ishod akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao);

// A read outside an action, the counterpart of akcija for what only reads:
// `posao` runs as it is (a statement outside a transaction reopens a dropped
// connection and runs once more by itself, see Baza::izvrsi).  A BazaGreska
// it throws is logged and ends it as a failed action ends: `bezVeze` and
// PORUKA_NEMA_VEZE while the server cannot be reached, `zakljucano` and
// PORUKA_ZAKLJUCANO for a lock conflict, `porukaGreske` otherwise; the
// server's own text only in `greska`, for the log.  Never throws a
// BazaGreska.  Screens run their reads through Ekran::citaj, which shows the
// message.
Ishod citaj(const QString& porukaGreske, const std::function<void()>& posao);

// One statement committed on its own on the second connection of `db`
// (the till's own, in autocommit, created on first use), whatever becomes of
// the transaction open on `db`: what must be in the database before
// something leaves the till -- a device file's number, the intent of a
// receipt.  A connection the server dropped is reopened and the statement
// sent once more (it must be safe to send twice: the first may have been
// committed before its answer was lost); a lock conflict is tried again a
// few times and then thrown as PORUKA_ZAKLJUCANO; the server unreachable:
// PORUKA_NEMA_VEZE.  The statement must not wait for a row the open
// transaction on `db` holds.  A write (INSERT, UPDATE, DELETE, REPLACE)
// outside an action on `db` first reads the restore's lock in share mode,
// as an action does (a restore under way: PORUKA_VRACANJE); inside an
// action the action holds it already.
// Throws BazaGreska.
QSqlQuery samostalno(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri = {});
// Statements committed together on the second connection of `db`, as
// samostalno commits one: `posao` runs them on the connection it is given,
// in a transaction of its own.  A dropped connection runs `posao` whole
// once more (each of its statements must be safe to run twice: the first
// run may have been committed before its answer was lost), a lock conflict
// a few times; the same rule for the rows the open transaction on `db`
// holds.  Throws BazaGreska.
void samostalnoZajedno(const QSqlDatabase& db, const std::function<void(const QSqlDatabase&)>& posao);
// The name of that second connection of `db`.
QString imeSamostalne(const QSqlDatabase& db);

// Called on this thread right before an action's COMMIT, with the action's
// connection; tests lose the connection there.  Empty in the program.
extern thread_local std::function<void(const QSqlDatabase&)> predPotvrdom;

// Called on this thread after a run of an action was rolled back for a lock
// conflict, before it runs again; tests let another till act there.  Empty
// in the program.
extern thread_local std::function<void()> predPonavljanjem;

// Called by a check inside an action right before it throws the lock
// conflict of a named lock of the server that another session holds (a
// bill held for another till's receipt; `ime` is the lock's name as an SQL
// expression): the run is rolled back, so it holds nothing while it waits,
// and the next run begins once that session has let the lock go, waited
// for within the session's lock-wait bound (innodb_lock_wait_timeout) --
// such a lock lives only as long as the other till's action.  Not let go
// within the bound: PORUKA_ZAKLJUCANO.  Outside an action it does nothing.
void cekajTudjuBravu(const QString& ime);

// Called by an action right before it does something a rollback cannot
// take back (prints a ticket, delivers a file to a gateway): from then on a
// lock conflict ends the action instead of running it again.  Outside an
// action it does nothing.
void nepovratno();
// Called after such a step by an action whose next runs know it was done
// and do not do it again (a receipt that left: its runs after a lock
// conflict record it without sending it twice): a lock conflict then runs
// the action again as before the step.  A dropped connection still ends it.
void ponovljivoPriZastoju();

} // namespace Baza
