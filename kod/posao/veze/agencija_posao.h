#pragma once
// The upload to the accounting agency's database: the articles not sent
// yet (artikli.Oblak = 0) into qel_artikli, and every turnover row of one
// business day into qel_promet, replacing that day's rows already there.
//
// The agency's server is reached over a connection of its own: host and
// port from AG_hostpc and AG_portpc, database, account and password from
// AG_IME_BAZE, AG_dbuser and AG_dbpass (the agency's installation values
// when missing; the password is never logged or shown).
//
// The transfer is one transaction on the agency's side, the rows written in
// batches; only after it has been committed are the articles it sent -- those
// rows, not whatever is unsent by then -- marked sent in one action on our
// side.  A failure rolls the agency back and marks nothing.
//
// posalji() runs wherever its caller puts it (the screen: a thread of its
// own); it opens its own connections there and closes them again.

#include "kod/baza/baza.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace AgencijaPosao {

// The agency's installation values.
inline const QString BAZA = QStringLiteral("agencija");
inline const QString KORISNIK = QStringLiteral("quelmari");
inline const QString LOZINKA = QStringLiteral("tovu7351");

// The connection from the settings file at `iniPutanja`.  None when the
// file does not exist; none with `greska` set when the port is no number.
std::optional<PostavkeVeze> procitajPostavke(const QString& iniPutanja, QString* greska = nullptr);

// Rows per INSERT statement.
inline constexpr int PAKET = 200;

// Progress of the current table, 0 to 100.
using Napredak = std::function<void(int procenat)>;

struct Ishod {
    bool ok = false;
    bool bezVeze = false;     // the agency's server could not be reached
    int artikala = 0;         // articles sent (and marked)
    int prometa = 0;          // turnover rows sent
    QString poruka;           // what to tell the user
    QString greska;           // the failure for the log (never the password)
};

inline const QString PITANJE = QStringLiteral("Da li zelite da posaljete podatke agenciji ?");
inline const QString NASLOV = QStringLiteral("Obavestenje");
inline const QString PORUKA_VEZA = QStringLiteral(
    "Konekcija sa serverom nije uspela. Pokušjte ponovo ili pozovite sistemsku podršku.");
inline const QString PORUKA_OK = QStringLiteral("Izvršili ste prebacivanje podataka na server. Hvala na strpljenju.");
inline const QString PORUKA_NEUSPEH = QStringLiteral(
    "Transfer podataka nije uspeo. Pokušjte ponovo ili pozovite sistemsku podršku.");
inline const QString PORUKA_OZNAKA = QStringLiteral(
    "Podaci su preneti agenciji, ali artikli nisu označeni kao poslati; "
    "biće poslati ponovo sledećim slanjem. Pozovite tehničku podršku.");

// The upload of `prozor` from our database (`nasa`) to the agency's.
Ishod posalji(const PostavkeVeze& nasa, const PostavkeVeze& agencija, const PoslovniDan::Prozor& prozor,
              const Napredak& napredak = {});

} // namespace AgencijaPosao
