#pragma once
// Happy hour: during a daily window (`demo.HappyFrom`, `demo.HappyTo`) the
// selling price of every article with a happy price (`CenaHappy` <> 0) is
// that price; when the window ends every article sells at its daily price
// (`CenaDnevna`) again.  The switch is made in the database for all tills:
// the flag `demo.HappyHour` changes by a guarded update in the same
// transaction as the prices, so of several tills that see the edge at once
// exactly one switches and the others only follow.
//
// Each check reads the window from the database, so a window changed on one
// till counts on every till at its next check.  A window whose start is
// later than its end runs across midnight.  A till with the feature switched
// off (setting HAPPY_HOUR "0") switches nothing: the prices are the business
// of the tills that have it on.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace HappyHourPosao {

inline const QString PORUKA_POCEO = QStringLiteral("Poceo je Happy hour.");
inline const QString PORUKA_ZAVRSEN = QStringLiteral("Happy hour je zavrsen. Radite sa dnevnim cenama");
inline const QString PORUKA_GRESKA_POCETAK = QStringLiteral(
    "Promena u bazi nije izvršena. Cene nisu prebacene na -Happy hour-. Pozovite tehničku podršku");
inline const QString PORUKA_GRESKA_KRAJ = QStringLiteral(
    "Promena u bazi nije izvršena. Cene nisu vracene na -Dnevne cene-. Pozovite tehničku podršku");

// Both ends count (seconds included); `od` later than `do_` runs across
// midnight; an invalid end never opens.
bool uOknu(const QTime& od, const QTime& do_, const QTime& sada);

struct Okno {
    QTime od, do_;               // invalid when not set
    int happyHour = 0;           // demo.HappyHour
    bool postoji = false;        // the demo row is there
};
// With `zakljucaj` the row is read FOR UPDATE, the lock the switch takes
// first.  Throws BazaGreska.
Okno procitaj(const QSqlDatabase& db, bool zakljucaj = false);

// "   Happy hour : 17:00 - 19:00" (the happy-hour bars' caption).
QString natpis(const QString& od, const QString& do_);
QString natpis(const Okno& o);

enum class Promena { Nista, Pocetak, Kraj };

struct Provera {
    bool uOknu = false;          // the window is open now (bar colour)
    Promena promena = Promena::Nista;   // what this till switched
    bool ok = true;              // false: the switch failed (poruka tells)
    QString poruka;              // PORUKA_POCEO / _ZAVRSEN / an error; empty: nothing
    bool happyCene = false;      // happy prices are in force after the check
    Okno okno;
};

// The check of the timer, the start and "Promeni": reads the window,
// switches when this till is the first to see the edge.  Never throws.
Provera proveri(const QSqlDatabase& db, bool ukljuceno, const QTime& sada);

// A time of the window as typed: "17:30", "7:30", "17.30" or "1730";
// invalid otherwise.
QTime vremeIzTeksta(const QString& tekst);

// "Promeni": the window from two typed times.  A text that is not a time:
// Baza::PORUKA_PROMENA, nothing changed.
Baza::Ishod promeniOkno(const QSqlDatabase& db, const QString& od, const QString& do_);

} // namespace HappyHourPosao
