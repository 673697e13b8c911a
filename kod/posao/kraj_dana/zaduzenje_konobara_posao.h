#pragma once
// Waiter and driver takings without widgets: what a waiter settled, or a
// driver delivered, over one business day, split into cash, card and
// cheque, and for a driver the change float he carried.  Nothing is
// written.
//
// The day runs from 06:00 to the next day's 06:00 whatever the business-day
// setting says, as the half-open window of PoslovniDan: a bill stamped
// exactly at 06:00 belongs to the day that begins then, never to two days.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace ZaduzenjeKonobaraPosao {

enum class Ko { Konobar, Vozac };

struct Zaduzenje {
    int rbr = 0;             // konobar.rbr of the staff member
    QString ime;
    double ukupno = 0;       // UK
    double gotovina = 0;     // BELO
    double kartica = 0;      // KART
    double cek = 0;          // CEKK
    double kusur = 0;        // KUSUR (drivers)
};

// The staff member the typed code names (a waiter: QKonobar, a driver:
// QVozaci) and his totals over the business day `dan`; none when the code
// is empty or names nobody.  No bills: zero totals.  Throws BazaGreska.
std::optional<Zaduzenje> ucitaj(const QSqlDatabase& db, Ko ko, const QString& kod, const QDate& dan);

} // namespace ZaduzenjeKonobaraPosao
