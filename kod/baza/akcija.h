#pragma once
// One user action is one transaction.  Every write of the program runs
// through Baza::akcija: the statements in a transaction of their own, a
// refusal or a failure rolls everything back, a lock conflict between tills
// is run again by itself before anybody is bothered with it.

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace Baza {

// Standard messages of the program.
inline const QString PORUKA_PROMENA = QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku");
inline const QString PORUKA_ZAKLJUCANO = QStringLiteral("Drugi korisnik upravo menja iste podatke. Pokušajte ponovo.");

// What the waiter is told when the bill the screen showed was paid, moved,
// merged or deleted at another till meanwhile; `posledica` is the second
// line (what did not happen).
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
    QString poruka;           // what to tell the user; empty: nothing
    QString naslov;           // title of a warning box, when it has one
    QString greska;           // a failure's own text, for the log (never shown)
    explicit operator bool() const { return ok; }
};

// How many times an action runs when it keeps meeting a deadlock or a lock
// wait timeout, and the longest pause before the next run.
inline constexpr int POKUSAJA = 4;
inline constexpr int NAJDUZA_PAUZA_MS = 120;

// Runs `posao` in a transaction and commits when it returns.
// - Odbijanje: rolled back; its text.
// - Deadlock (1213) or lock wait timeout (1205): rolled back and run again
//   from the start after a short randomised pause, POKUSAJA times in all;
//   then PORUKA_ZAKLJUCANO.  An action that has already done something
//   outside the database (see nepovratno()) is not run again.
// - Any other failure: rolled back; `porukaGreske` as it reads at that
//   moment (`posao` may change the variable it refers to when the message
//   depends on the branch taken).
// - Anything else thrown: rolled back, `porukaGreske`.
// Never throws.
Ishod akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao);

// Called by an action right before it does something a rollback cannot
// take back (prints a ticket, delivers a file to a gateway): from then on a
// lock conflict ends the action instead of running it again.  Outside an
// action it does nothing.
void nepovratno();

} // namespace Baza
