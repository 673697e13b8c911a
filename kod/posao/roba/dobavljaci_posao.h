#pragma once
// The supplier debts of the back office without widgets: the supplier
// ledger `dugovanja` (one row per supplier document: a debt, a payment or
// both), each supplier's balance ΣIznos − ΣUplata, the documents entered
// here and the printed supplier cards.

#include "platforma/skup.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace DobavljaciPosao {

inline const QString PORUKA_BEZ_DATUMA = QStringLiteral("Odredite datum dokumenta");
inline const QString PORUKA_BEZ_DOBAVLJACA = QStringLiteral("Izaberite dobavljaca");
inline const QString PORUKA_BEZ_BROJA = QStringLiteral("Unesite broj fakture");
inline const QString PORUKA_UNETO = QStringLiteral("Izvrsili ste unos");

// Bounds of the two amount fields.
inline constexpr double NAJVECA_UPLATA = 1000000;
inline constexpr double NAJVECI_DUG = 10000000;

// One row per supplier with documents, by name (`QDug`; a supplier whose
// partner row is gone is listed with an empty name).  Throws BazaGreska.
Skup spisak(const QSqlDatabase& db);
// The supplier's documents (`QDugovanje`).  Throws BazaGreska.
Skup dokumenti(const QSqlDatabase& db, int partner);

// The printed cards up to the date `d` (documents dated after it are left
// out): every supplier (`Q_DOB_SINT`) or one (`Q_DOB_ANAL`).
// Throw BazaGreska.
Skup sintetika(const QSqlDatabase& db, const QDate& d);
Skup analitika(const QSqlDatabase& db, const QDate& d, int partner);

struct Dokument {
    QDate datum;            // invalid: empty
    int partner = 0;        // 0: none chosen
    QString broj;           // as typed
    double uplata = 0;      // payment made
    double dugovanje = 0;   // debt
};
// Records the document.  Both amounts may be 0 or negative.  Refusals in
// the panel's order; a database failure: greskaBaze with
// StranaUnosa::PORUKA_UNOS_NIJE.  kljuc: the supplier.  Never throws.
StranaUnosa::Rezultat sacuvaj(const QSqlDatabase& db, const Dokument& d);

} // namespace DobavljaciPosao
