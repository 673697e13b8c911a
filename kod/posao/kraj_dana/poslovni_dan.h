#pragma once
// The business day: the one place that turns a chosen day and the setting
// R_VREME into the window of time the back office reads.
//
// Every window is half-open, [start, next start): "1" from 00:00:00 to the
// next 00:00:00, "2" from 06:00:00 to the next day's 06:00:00.  Consecutive
// days thus touch without a gap and without overlapping, so every sale
// belongs to exactly one business day -- also a bill stamped exactly at
// 06:00:00 (it opens the day that begins then) and a stock movement entered
// between 05:59:00 and 06:00:00.
//
// Bills are selected by their date and time (`zaduzenje.DatumDokumenta`,
// `VremeDokumenta`), stock movements by their entry time
// (`promet.VremeUneto`).

#include "kod/baza/upit.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace PoslovniDan {

struct Prozor {
    QDate dan;                 // the chosen business day
    QDateTime od;              // first instant of the day
    QDateTime doIskljucivo;    // first instant of the next day (not in this one)
    bool odPolunoci = true;    // "1": the day is the calendar date
};

// The window of `dan` under the setting `radnoVreme` (R_VREME, by its first
// character): "1" midnight to midnight, "2" 06:00 to 06:00.  None for any
// other value (the screens then load nothing).
std::optional<Prozor> prozor(const QDate& dan, const QString& radnoVreme);
// The business day in progress at `sada`: the day whose window holds it
// ("2": at 01:27 the day before's night is still running); under any other
// setting the calendar date.
QDate tekuciDan(const QDateTime& sada, const QString& radnoVreme);
// The 06:00 to 06:00 window whatever the setting says (the day summary).
Prozor odSest(const QDate& dan);

// A bill's date and time as one value (a missing time counts as 00:00:00).
inline const QString VREME_RACUNA =
    QStringLiteral("TIMESTAMP(zaduzenje.DatumDokumenta, IFNULL(zaduzenje.VremeDokumenta, '00:00:00'))");

// A bill's business day as an SQL date, for lists that add up per day:
// under "1" its calendar date, under "2" the date of the instant six hours
// before it (a bill at 05:59:59 belongs to the day before, one at 06:00:00
// to its own date) -- the same day prozor() gives it.
QString danRacuna(const Prozor& p);

// The condition line of a bill query ("WHere ..." on `zaduzenje`) for the
// window, with the names it binds: D and D1 (start and next start), DOD and
// DDO (the calendar dates the window touches, so the index on the date is
// used).
QString uslovRacuna();
// Replaces line `linija` of `u` with uslovRacuna() and binds the window.
void postaviRacune(Upit& u, int linija, const Prozor& p);

// The condition on a movement's entry time for the names `od` and `doIskljucivo`
// ("Promet.VremeUneto >= :D1 and Promet.VremeUneto < :D2"), and the binding.
QString uslovPrometa(const QString& od = QStringLiteral("D1"), const QString& doIskljucivo = QStringLiteral("D2"));
void postaviPromet(Upit& u, const Prozor& p, const QString& od = QStringLiteral("D1"),
                   const QString& doIskljucivo = QStringLiteral("D2"));

// The text the end-of-day screen shows for the setting; none for another value.
std::optional<QString> opis(const QString& radnoVreme);

} // namespace PoslovniDan
