#pragma once
// Bounds of every number a user enters: a quantity, a price, an item's
// value, an amount of money.  The columns are DOUBLE, so what bounds them is
// the para total: within these limits an item is at most 10^12 para and a
// bill of thousands of items stays far below Formati::NAJVISE_PARA, and
// every value keeps the decimals the bill, the receipt and the device show.
//
// Each check returns the text the user reads, empty when the value is
// within its bounds.

#include <QString>
#include <QtGlobal>

namespace Granice {

inline constexpr double NAJMANJA_KOLICINA = 0.001;
inline constexpr double NAJVECA_KOLICINA = 99999;
inline constexpr int DECIMALA_KOLICINE = 3;
// Prices, an item's value, amounts of money: in para.
inline constexpr qint64 NAJMANJA_CENA = 1;               // 0.01
inline constexpr qint64 NAJVECA_CENA = 999999999;        // 9,999,999.99
inline constexpr qint64 NAJVECI_IZNOS = 999999999;       // 9,999,999.99
inline constexpr int DECIMALA_IZNOSA = 2;

inline const QString PORUKA_KOLICINA =
    QStringLiteral("Količina mora biti između 0.001 i 99999, sa najviše tri decimale.");
inline const QString PORUKA_CENA =
    QStringLiteral("Cena mora biti između 0.01 i 9,999,999.99, sa najviše dve decimale.");
inline const QString PORUKA_VREDNOST =
    QStringLiteral("Vrednost stavke (količina puta cena) ne može biti veća od 9,999,999.99.");
inline const QString PORUKA_IZNOS =
    QStringLiteral("Iznos mora biti između 0 i 9,999,999.99, sa najviše dve decimale.");
inline const QString PORUKA_RACUN =
    QStringLiteral("Iznos za naplatu je veći od 9,999,999.99. Naplatite račun po turama ili ga podelite.");

// From 0.001 to 99999, at most three decimals.
QString kolicina(double k);
// From 0.01 to 9,999,999.99, at most two decimals.
QString cena(double dinari);
// An item's quantity × price: at most 9,999,999.99.
QString vrednost(double kolicina, double cena);
// An amount of money typed or handed over: from 0 to 9,999,999.99, at
// most two decimals.
QString iznos(double dinari);
// The same in para.
QString iznosUParama(qint64 pare);

} // namespace Granice
