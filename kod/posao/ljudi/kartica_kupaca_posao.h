#pragma once
// The guest cards of the back office without widgets: the partner ledger
// `uplate` (debts written by bank-transfer invoices and their storno,
// payments and advances written here), each partner's balance, and the
// payments recorded from bank statements.
//
// Balance of a partner: ΣDug − (ΣAvans + ΣUplata).  A partner counts as
// settled when the debts and what was paid differ by nothing in whole
// dinars: round(round(ΣDug) − round(ΣAvans + ΣUplata)) = 0, as the list's
// query decides it on the server.

#include "platforma/skup.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace KarticaKupacaPosao {

// The settlement choice of the partner list, in its order.
enum class Stanje { NePlaceni, Placeni, Svi };
// The list query's seventh line for the choice.
QString linijaFiltera(Stanje s);

// One row per partner with ledger rows, by name (`QUplate_Gost`).
// Throws BazaGreska.
Skup gosti(const QSqlDatabase& db, Stanje s);
// Totals of every partner (`QSaldo`: D, A, U, S).  Throws BazaGreska.
Skup ukupno(const QSqlDatabase& db);
// The partner's invoiced bills (`QUplate_Zaduzenje`) and its payments and
// advances (`QUplate`).  Throw BazaGreska.
Skup racuni(const QSqlDatabase& db, int kupac);
Skup uplate(const QSqlDatabase& db, int kupac);

// The printed cards: the synthetic one for every partner, the analytic
// one for `kupac`; with `doDatuma` only partners (rows) whose first payment
// date is not after it.  Throw BazaGreska.
Skup sintetika(const QSqlDatabase& db, const std::optional<QDateTime>& doDatuma);
Skup analitika(const QSqlDatabase& db, int kupac, const std::optional<QDateTime>& doDatuma);

inline const QString PORUKA_BEZ_KUPCA = QStringLiteral("Ne postoji faktura");
inline const QString PORUKA_BEZ_IZVODA = QStringLiteral("Unesite broj izvoda");
inline const QString PORUKA_BEZ_DATUMA = QStringLiteral("Odredite datum izvoda");
inline const QString PORUKA_BEZ_IZNOSA = QStringLiteral("Unesite vrednost uplate");
inline const QString PORUKA_UPLATA = QStringLiteral("Uneli ste uplatu po izvodu");
inline const QString AVANS = QStringLiteral("Avans");

// Bounds of the amount field.
inline constexpr double NAJMANJA_UPLATA = -1000000;
inline constexpr double NAJVECA_UPLATA = 1000000;

struct Uplata {
    QString kupac;        // the panel's partner code as text (empty: none)
    QString izvod;        // statement number ("Avans" for an advance)
    QDate datum;          // statement date (invalid: empty)
    double iznos = 0;     // negative: a correction
    bool avans = false;
};
// Records a payment (or an advance) for the partner: one row with the
// amount in Uplata (or Avans) and the other 0.  Refusals in the panel's
// order; a failure of the database: greskaBaze with Baza::PORUKA_PROMENA.
// kljuc: the partner.  Never throws.
StranaUnosa::Rezultat sacuvajUplatu(const QSqlDatabase& db, const Uplata& u);

} // namespace KarticaKupacaPosao
