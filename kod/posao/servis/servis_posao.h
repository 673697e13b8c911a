#pragma once
// The service screen's work without widgets: the service password (entry
// and change), the slip routing of every article and "Zapamti" of the
// settings file.  The permission toggles write through upisiDozvolu
// (podesavanja.h).

#include "kod/baza/akcija.h"
#include "kod/posao/zajednicko/podesavanja.h"

#include <QSqlDatabase>
#include <QString>

namespace ServisPosao {

inline const QString PORUKA_POGRESNA = QStringLiteral("Lozinka je pogresno uneta. Probajte ponovo.");
inline const QString PORUKA_NOVA = QStringLiteral("Password nije pravilno unešes.");
inline const QString PORUKA_PROMENJENA = QStringLiteral("Promenili ste password za servis");

// Whether `lozinka` opens the service screen.  An empty entry never does.
// The stored service password is a salted hash; one still kept in clear is
// hashed at its first successful use.  While no service password is stored
// (a new database), the administrator's login password opens the screen,
// so the service password can be set there.  Throws BazaGreska.
bool proveriLozinku(const QSqlDatabase& db, const QString& lozinka);

// Whether a service password is stored at all.  Throws BazaGreska.
bool imaLozinku(const QSqlDatabase& db);

// "Potvrdi" of "Password service": the hash of `nova` becomes the service
// password.  Refused with PORUKA_NOVA when `nova` is empty or differs from
// `ponovljena`; nothing is stored then.  Committed: PORUKA_PROMENJENA in
// `poruka` (ok true).
Baza::Ishod promeniLozinku(const QSqlDatabase& db, const QString& nova, const QString& ponovljena);

// Slip routing of every article (artikli.SankKuhinja).
enum class Stampa { Bez, SveNaSank, SankKuhinja };
QString pitanje(Stampa s);
inline const QString NASLOV_PITANJA = QStringLiteral("Upozorenje");
Baza::Ishod usmeriStampu(const QSqlDatabase& db, Stampa s);

// The Galeb GP 350 family's exchange folders, "C:\Galeb_GP_350", its "To"
// and "From", each created when missing (through the path map).  Empty when
// all exist; otherwise "Cannot create " and the Windows path of the first
// one that could not be made.
QString napraviFoldereGaleba();

// "Zapamti" of the settings file: the keys the service screen owns written
// from `o` (every other key and section stays as it was, no caption is ever
// written), then the reload into `p` and `o`.  false, with the reason, when
// the file cannot be saved; the record is not reloaded then.
bool zapamtiDatoteku(const QString& putanja, Podesavanja& p, ObrazacServisa& o, QString* greska = nullptr);

// The operator passwords of the INT Raster ("6") and FP 600 ("8") devices
// as the settings file holds them (empty when missing).
struct LozinkeInt {
    QString intRaster;
    QString fp600;
};
LozinkeInt lozinkeInt(const QString& putanja);
// Checks the password of the chosen family `tipKase` (its shape: one digit
// for "6", four for "8"; other families check nothing) and writes each
// non-empty password that has its family's shape.  The message when the
// chosen family's password is wrong (nothing written) or the file cannot be
// saved; empty when done.
QString zapamtiLozinkeInt(const QString& putanja, const QString& tipKase, const LozinkeInt& l);

// The service screen's creation: the record and the controls from the file,
// only when it exists; returns whether it was read.
bool ucitajDatoteku(const QString& putanja, Podesavanja& p, ObrazacServisa& o);

} // namespace ServisPosao
