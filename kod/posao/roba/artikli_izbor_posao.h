#pragma once
// The article picker's work: the list it shows, which kinds each caller
// accepts, the chosen article handed back as a value, and the quick entry of
// a new stock article or raw material.

#include "platforma/skup.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace ArtikliIzborPosao {

// Who opened the picker.
enum class Mod {
    Prijem = 1,       // goods receipts: every kind but own products and services
    Kalkulator = 2,   // menu calculator: own products only
    Normativ = 3,     // recipes: raw materials only
};

// The chosen article, as the caller fills its fields from it.
struct Artikal {
    int rbr = 0;
    QString naziv;
    int vrsta = 0;
    QString jm;
    double pdv = 0;
    double usluznaKolicina = 0;
    double mpCena = 0;
    double nabCena = 0;
    QVariant tarifa;
};

// Whether the mode accepts an article of kind `vrsta`.
bool prihvata(Mod mod, int vrsta);

// Kinds the list holds for the mode: stock articles and raw materials for
// the receipts, own products for the calculator, raw materials for recipes.
QList<int> vrsteZaMod(Mod mod);

// Active articles of the kinds, by code: rbr, RBR_P (the code as text),
// Naziv, NAZ_P (lower-case name), VrstaArtikli, VART (the kind's name), JM,
// Kolicina_Lager, PDV, UsluznaKolicina, MPCena, NabCena, CenaDnevna,
// CenaVikend, Tarifa.  For a goods receipt (`zaPrijem`) MPCena is the price
// the receipt stores as the daily price (PrijemPosao::CENA_PRIJEMA: during
// happy hour the daily price).  Throws BazaGreska.
Skup lista(const QSqlDatabase& db, const QList<int>& vrste, bool zaPrijem = false);

// The article of row `red` of a list.
Artikal izReda(const Skup& s, int red);

// Quick entry of a new article.
struct NoviArtikal {
    QString naziv;
    int vrsta = 1;                 // 1 "Artikal" or 3 "Sirovina"
    QString jm = QStringLiteral("Kom");
    QString usluznaKolicina = QStringLiteral("1");
    QString cena = QStringLiteral("0");
    QString nabCena = QStringLiteral("0");
    QString vikendCena = QStringLiteral("0");
};

inline constexpr int NAJVISE_ZNAKOVA_NAZIVA = 17;

// The service quantity a unit sets: "Kom" 1, "L" 0.03, "Kg" 0.1; "gr" and
// any other leave `trenutna`.
QString usluznaZaJM(const QString& jm, const QString& trenutna);

struct Rezultat {
    bool ok = false;
    QString poruka;                // the refusal or failure to show
    bool usluznaVracena = false;   // the service quantity was refused: reset it to 1
    int rbr = 0;                   // the new article
};

inline const QString PORUKA_USLUZNA = QStringLiteral("Uslužna količina ne može biti 0");
inline const QString PORUKA_NAZIV = QStringLiteral("Unesite naziv artikla");

// Checks and stores the new article in one action.  Never throws.
Rezultat sacuvaj(const QSqlDatabase& db, const NoviArtikal& a);

} // namespace ArtikliIzborPosao
