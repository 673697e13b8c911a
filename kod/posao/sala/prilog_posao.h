#pragma once
// Side dishes and item notes without widgets: a tap on an entry of the
// side-dish list appends its text to the note `Opis` of the selected item
// and counts the use; a new entry goes into the list; a tap on the note
// clears it.
//
// The note grows in the database (CONCAT on the row as it is when the
// statement runs), so two tills adding to one item both keep their part;
// a note that would outgrow its column is refused with a message.

#include "kod/posao/zajednicko/otvoreni_racun.h"

#include <QSqlDatabase>
#include <QString>

namespace PrilogPosao {

using Rezultat = OtvoreniRacun::Rezultat;

inline constexpr int NAJVISE_NAPOMENA = 200;   // zaduzenjestavke.Opis
inline constexpr int NAJVISE_PRILOG = 100;     // prilog.OpisPriloga
inline const QString ODVAJAC = QStringLiteral(", ");

inline const QString PORUKA_PRILOG = QStringLiteral("Prilog nije evidentiran. Pozovite tehničku podršku");
inline const QString PORUKA_UNOS = QStringLiteral("Unos nije izvršen. Pozovite tehničku podršku");
inline const QString PORUKA_UKLONJEN = QStringLiteral("Prilog nije uklonjen. Pozovite tehničku podršku");
inline const QString PORUKA_PREDUGA_NAPOMENA = QStringLiteral(
    "Napomena stavke može imati najviše 200 znakova.\r\nPrilog nije dodat.");
inline const QString PORUKA_PREDUG_PRILOG = QStringLiteral(
    "Opis priloga može imati najviše 100 znakova.\r\nUnos nije izvršen.");

// A tap on list entry `prilog` (prilog.rbr) for item `rbr` of the open bill.
Rezultat dodaj(const QSqlDatabase& db, int racun, int sto, int rbr, int prilog);

// Enter in the search field: a new list entry with the text as typed, for
// the selected item's article.  The item's note does not change.
Rezultat novi(const QSqlDatabase& db, int sifraArtikla, const QString& tekst);

// A tap on the note: item `rbr`'s whole note cleared.
Rezultat obrisi(const QSqlDatabase& db, int racun, int sto, int rbr);

} // namespace PrilogPosao
