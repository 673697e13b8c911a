#pragma once
// What the entry pages of the back office share: the entry mode chosen with
// their "new" and "edit" buttons, and the outcome of a save that the page
// shows in its message label (or, for a database failure, in a box).

#include <QString>

namespace StranaUnosa {

enum class Mod { Nista = 0, Unos = 1, Izmena = 2 };

inline const QString PORUKA_BEZ_MODA = QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu");
inline const QString PORUKA_UNOS_NIJE = QStringLiteral("Unos nije izvrsen. Pozovite tehničku podršku");
inline const QString PORUKA_IZMENA_NIJE = QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku");

struct Rezultat {
    bool ok = false;
    QString poruka;        // for the page's message label (green on success, red otherwise)
    bool greskaBaze = false;  // a database failure: `poruka` goes into a message box
    QString polje;         // objectName of the field to focus after a refusal (empty: none)
    int kljuc = 0;         // the row written (its key), for positioning the list
    explicit operator bool() const { return ok; }
};

inline Rezultat odbij(const QString& poruka, const QString& polje = QString())
{
    Rezultat r;
    r.poruka = poruka;
    r.polje = polje;
    return r;
}

} // namespace StranaUnosa
