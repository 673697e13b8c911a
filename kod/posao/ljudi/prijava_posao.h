#pragma once
// The login's work without widgets: the password check of a login identity
// (a row of `pristup`), the password change, and the work folder a
// successful login creates.

#include "kod/baza/akcija.h"
#include "kod/posao/ljudi/sesija.h"

#include <QSqlDatabase>
#include <QList>
#include <QPair>
#include <QString>

namespace PrijavaPosao {

inline const QString PORUKA_POGRESNA = QStringLiteral("Pogresna lozinka,pokusajte ponovo");
inline const QString PORUKA_NEMA = QStringLiteral("Ne postoji registrovani korisnik");
inline const QString PORUKA_NOVA = QStringLiteral("Password nije pravilno unešes.");
inline const QString PORUKA_FOLDER = QStringLiteral("Cannot create C:\\kasa");

// The work folder of the fiscal device files.
inline const QString RADNI_FOLDER = QStringLiteral("C:\\kasa");

enum class Ishod { Prijavljen, PogresnaLozinka, NemaKorisnika };

struct Rezultat {
    Ishod ishod = Ishod::NemaKorisnika;
    Sesija sesija;   // filled only for Prijavljen
};

// Checks `lozinka` against the identity `ime`.  No row for `ime` refuses,
// whatever is typed.  A password still kept in clear that matches is
// replaced by its hash before the result is returned (when that write fails
// the login still counts; the next one tries again).  Throws BazaGreska
// when the identity cannot be read.
Rezultat proveri(const QSqlDatabase& db, const QString& ime, const QString& lozinka);

// Whether a new password and its repetition may be stored: equal and not empty.
bool ispravnaNova(const QString& nova, const QString& ponovljena);

// Stores the hash of `nova` as the password of `ime`, as one action.  Refused
// with PORUKA_NEMA when no row of `ime` exists (nothing written).
Baza::Ishod promeni(const QSqlDatabase& db, const QString& ime, const QString& nova);

// A new database has no login identities.  Creates each of "administrator"
// (Indikator 1) and "konobar" (Indikator 0) that is missing, with a random
// six-digit password stored as its hash, and returns the pairs (identity,
// password) it created so the installer can tell them once.  Existing rows
// are never touched.  Throws BazaGreska.
QList<QPair<QString, QString>> napraviIdentitete(const QSqlDatabase& db);

// Creates the work folder (through the path map) when it is missing.
bool napraviRadniFolder();

} // namespace PrijavaPosao
