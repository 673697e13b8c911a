#pragma once
// The register of partners (`partneri`) and what the partner picker hands
// back: guests and companies that are invoiced or owe the house money, and
// suppliers.  The picker returns the chosen partner to its caller; each
// caller puts the values it needs into its own fields.

#include "platforma/skup.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace PartneriPosao {

// Texts of the partner screen.
inline const QString NASLOV = QStringLiteral("Gosti - Partneri");
inline const QString NASLOV_UNOS = QStringLiteral("Unos partnera");
inline const QString NASLOV_IZMENA = QStringLiteral("Izmena partnera");
inline const QString PORUKA_BEZ_NAZIVA = QStringLiteral("Unesite naziv partnera");
inline const QString PORUKA_UNET = QStringLiteral("Uneli ste novog partnera");
inline const QString PORUKA_IZMENJEN = QStringLiteral("Izvrsili ste izmenu na partneru");

// Every partner by name (`Qpartneri`).  Throws BazaGreska.
Skup spisak(const QSqlDatabase& db);

// The partner the picker returns (a row of `Qpartneri`).
struct Izbor {
    int sifra = 0;
    QString ime;
    QString adresaP;   // ADRESA_P: the one-line postal address (empty when a part is missing)
    QString pibP;      // PIB_P: "PIB : " and the tax number (empty without one)
    int sisPdv = 0;    // SisPDV: in the VAT system
    QString sifraTekst() const { return QString::number(sifra); }
};
// The partner of row `red` of a Qpartneri dataset.
Izbor izbor(const Skup& spisak, int red);

// The nine fields of the entry form, as typed.
struct Podaci {
    QString ime, adresa, pbroj, grad, telefon, email, pib, napomena, matbr;
};
// A partner's stored values, for the edit form.  Throws BazaGreska.
std::optional<Podaci> procitaj(const QSqlDatabase& db, int sifra);

// Saves the form: new partner (mode Unos) or the partner `sifra` (Izmena);
// the country is always "Srbija".  Refusals: PORUKA_BEZ_MODA,
// PORUKA_BEZ_NAZIVA (field "Edit6").  kljuc: the partner's code.
// Never throws.
StranaUnosa::Rezultat sacuvaj(const QSqlDatabase& db, StranaUnosa::Mod mod, int sifra, const Podaci& p);


// The typing aid of the name, address and town fields: a letter typed into
// an empty field or after a blank becomes upper case.
QString velikoSlovo(const QString& tekstPre, const QString& znak);

} // namespace PartneriPosao
