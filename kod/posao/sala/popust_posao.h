#pragma once
// The discount's work without widgets: the typed percent, the waiter's
// daily limit, and the two writes on the whole open bill ("Popust na ceo
// racun", "Ponisti popust").
//
// Both writes go through the open-bill guard: the table row is locked,
// then the bill, and the bill must still be open on that table, or the
// action is refused with the "changed at another till" message and nothing
// is written.  Only the bill's unpaid items change.

#include "kod/baza/akcija.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The daily discount limit of a waiter (none for the administrator or when
// the limit is off).
struct OgranicenjePopusta {
    double iznos = 0;   // dinars of discount a waiter may give in a day
    int konobar = 0;    // konobar.rbr of the waiter
};

namespace PopustPosao {

inline const QString PORUKA_OGRANICEN = QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru.");
inline const QString PORUKA_OPSEG = QStringLiteral("Popust mora biti od 0 do 100 %.");

// A typed discount: a number from 0 to 100; none otherwise.
std::optional<double> procenat(const QString& tekst);

// Discounts the waiter gave on the day: over the paid items of bills of that
// day, not cancelled, that the waiter settled, the sum of quantity × price
// before discount less quantity × price (0 when there are none).
double dato(const QSqlDatabase& db, const QDate& dan, int konobar);

// Whether the waiter may still give a discount today.
bool dozvoljeno(const QSqlDatabase& db, const std::optional<OgranicenjePopusta>& o, const QDate& dan);

// The discount on every unpaid item of bill `racun` on table `sto`:
// `Popust` := procenat, and the price reduced by it from the current price,
// rounded to whole dinars by the server's ROUND.  One action.  A percent
// outside 0..100 is refused with PORUKA_OPSEG before anything runs.
Baza::Ishod naCeoRacun(const QSqlDatabase& db, int sto, int racun, double procenat);

// Cancels the discounts of the unpaid items of bill `racun` on table `sto`:
// every price back to the price before any discount and `Popust` to 0.
// One action.
Baza::Ishod ponisti(const QSqlDatabase& db, int sto, int racun);

} // namespace PopustPosao
