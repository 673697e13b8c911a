#pragma once
// Table reservations without widgets: the reservations of a date, a new
// reservation and its deletion.
//
// A table holds at most one reservation per date.  The check runs in the
// insert itself, under the lock of the table's `sto` row, so two tills
// booking the same table for the same date at the same moment are kept
// apart: one gets the table, the other "Sto je vec rezervisan".  Rows a
// filter hides on the screen count as well.

#include "platforma/skup.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace RezervacijePosao {

inline const QString PORUKA_GOST = QStringLiteral("Unesite gosta");
inline const QString PORUKA_STO = QStringLiteral("Unesite broj stola");
inline const QString PORUKA_GOSTIJU = QStringLiteral("Unesite broj gostiju");
inline const QString PORUKA_ZAUZET = QStringLiteral("Sto je vec rezervisan");

inline constexpr int NAJVISE_IME = 14;       // the guest field
inline constexpr int NAJVISE_CIFARA = 3;     // table and guests
inline constexpr int NAJVISE_TELEFON = 30;

// What the screen's entry fields hold, as typed.
struct Unos {
    QDate datum;         // reservation date
    QString vreme;       // "HH:mm" (blanks where nothing was typed)
    QString sto;         // table number, digits
    QString ime;         // guest
    QString gosti;       // number of guests, digits
    QString telefon;
};

// The time field's text as a time: "HH:mm", also "HHmm" or "HH.mm" (the
// on-screen keyboard has no colon); invalid for anything else.
QTime vreme(const QString& tekst);

// Which field a refusal points at.
enum class Polje { Nijedno, Ime, Sto, Gostiju };

struct Rezultat {
    bool ok = false;
    QString poruka;      // for the message label (red, 3 s); empty when none
    Polje polje = Polje::Nijedno;
    QString greska;      // for a message box (a failed change)
};

// The reservations of `datum` (Qrezervacije_PRIKAZ), ordered by time.
// Throws BazaGreska.
Skup zaDatum(const QSqlDatabase& db, const QDate& datum);

// "Snimi": the missing fields first, then the insert with its check.
// `konobar` is who entered it (konobar.rbr), 0 for nobody (stored as NULL).
Rezultat snimi(const QSqlDatabase& db, const Unos& u, int konobar = 0);

// "Obriši": the reservation `rbr`; 0 deletes nothing.
Rezultat obrisi(const QSqlDatabase& db, int rbr);

} // namespace RezervacijePosao
