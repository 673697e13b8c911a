#pragma once
// The work of the discount dialog (TFPopust), without widgets: the typed
// discount, the waiter's daily discount limit, and the discount on every
// open item of a bill and its cancelling.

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

// The discount on every open item of the bill: `Popust` := procenat, and the
// price reduced by it from the current price, rounded to whole dinars by the
// server's ROUND.  Refuses (BazaGreska) a bill that is no longer open.  Runs
// inside the caller's transaction.
void naCeoRacun(const QSqlDatabase& db, int racun, double procenat);

// Cancels the discounts of the bill's open items: every price back to the
// price before any discount and `Popust` to 0.  Refuses (BazaGreska) a bill
// that is no longer open.  Runs inside the caller's transaction.
void ponisti(const QSqlDatabase& db, int racun);

} // namespace PopustPosao
