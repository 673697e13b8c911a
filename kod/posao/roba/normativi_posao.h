#pragma once
// Recipes of own products: the lines of a product's recipe (which raw
// material and how much of it one unit of the product consumes), where a raw
// material is used, and adding and deleting lines.  The stock check at order
// entry and the posting of a sale read the `normativ` table directly, so a
// line added or deleted here counts from the next order on.

#include "platforma/skup.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace NormativiPosao {

inline const QString PORUKA_SIROVINA = QStringLiteral("Izaberite artikal za normativ");
inline const QString PORUKA_KOLICINA = QStringLiteral("Odredite kolicinu normativa");
// The product or the raw material was deleted at another till meanwhile.
inline const QString PORUKA_NEMA = QStringLiteral("Artikal više ne postoji. Osvežite listu.");

// Own products and raw materials that are active, by code: rbr, RBR_P (the
// code as text), Naziv, NAZ_P (lower-case name), VrstaArtikli, VART (the
// kind's name), JM, UsluznaKolicina, MPCena, CenaVikend, Cena, PDV, NabCena.
// Throws BazaGreska.
Skup artikli(const QSqlDatabase& db);

// The recipe of product `proizvod`, line by line: rbr (the line), SifraRobe,
// SifraRobeSirovina, Naziv (the raw material), VART (its kind's letter),
// JM_1 (its unit), Kolicina, NABCena, VRED (Kolicina × NABCena).
// Throws BazaGreska.
Skup recept(const QSqlDatabase& db, int proizvod);

// The products whose recipes use raw material `sirovina`, one row per
// recipe line, with the same columns (Naziv, VART and JM_1 of the product).
// Throws BazaGreska.
Skup gdeSeKoristi(const QSqlDatabase& db, int sirovina);

// The value of a recipe: the sum of its lines' values (VRED of recept():
// Kolicina × the ingredient's NABCena).  (ULCena, which no screen writes,
// would leave it 0 beside lines of value.)  Throws BazaGreska.
double vrednostRecepta(const QSqlDatabase& db, int proizvod);

struct Rezultat {
    bool ok = false;
    QString poruka;              // the refusal or failure to show
    bool kolicina = false;       // the quantity was refused
    int rbr = 0;                 // the new line
};

// Adds the line "`kolicina` of `sirovina`" to the recipe of `proizvod`
// in one action; the unit is copied from the raw material.  No raw material
// (0): PORUKA_SIROVINA; quantity 0: PORUKA_KOLICINA; otherwise the quantity
// must be within the bounds of a quantity.  Never throws.
Rezultat dodaj(const QSqlDatabase& db, int proizvod, int sirovina, double kolicina);

// Deletes recipe line `rbr` in one action.  Never throws.
Rezultat obrisi(const QSqlDatabase& db, int rbr);

// Raw materials: entry and edit of name, unit and purchase price.
inline const QString PORUKA_NAZIV_SIROVINE = QStringLiteral("Unesite naziv sirovine");
inline constexpr int NAJVISE_ZNAKOVA_SIROVINE = 17;

// The units a raw material takes, in the order the screen offers them.
const QStringList& jedinice();

// The unit of `tekst` as the screen offers it ("KOM" and "kom" give "Kom",
// "l" gives "L", "KG" and "kg" give "Kg", "GR" and "Gr" give "gr"); any
// other text: empty.
QString jedinicaIz(const QString& tekst);

struct Sirovina {
    int rbr = 0;          // 0: a new raw material
    QString naziv;
    QString jm;
    double nabCena = 0;
};

// Raw material `rbr` as stored; nullopt when it is not an active raw
// material.  Throws BazaGreska.
std::optional<Sirovina> sirovina(const QSqlDatabase& db, int rbr);

// Stores a raw material in one action: a new one (rbr 0) with the name in
// upper case (at most 17 characters), unit one of jedinice(), service
// quantity 1, purchase price `nabCena` and every sales price 0; an existing
// one gets name, unit and purchase price.  Empty name:
// PORUKA_NAZIV_SIROVINE; a price that is not an amount: the bound's
// message; the raw material gone meanwhile: PORUKA_NEMA.  Never throws.
Rezultat sacuvajSirovinu(const QSqlDatabase& db, int rbr, const QString& naziv, const QString& jm,
                         const QString& nabCena);

} // namespace NormativiPosao
