#pragma once
// Posting a paid bill to turnover (`promet`) and stock (`artikli.Kolicina_Lager`).
//
// What each article kind (`artikli.VrstaArtikli`) books for a paid item row:
//  - 1 "Artikal" and 5 "Ostalo": a sale row (TipDok 200) out sold quantity ×
//    serving quantity, purchase price and book price from the article and
//    the item; the article's stock goes down by the same amount;
//  - 2 "Sopstveni proizvod": a production input row (101) and a sale row
//    (200) of the product, both sold quantity × serving quantity; then for
//    each recipe line (`normativ`) a raw-material row (201) out sold quantity
//    × the line's quantity, and the ingredient's stock goes down by that; the
//    product's own stock does not move;
//  - 4 "Usluga": a sale row out the sold quantity itself, purchase price 0;
//    no stock;
//  - 3 "Sirovina" sold directly, and anything else: nothing.
// Columns a row does not fill keep their default 0.
//
// The work comes in two halves, so that a settlement can do everything that
// may wait or fail before its fiscal receipt leaves the till:
//  - plan(): reads the articles and recipes and works out every row and every
//    stock change (no writes);
//  - zakljucaj(): takes the row locks of the articles whose stock moves, in
//    ascending order (two tills settling bills with the same articles never
//    wait on each other crosswise);
//  - proknjizi(): writes the rows under the bill's number and moves the stock.
// All of it runs inside the caller's transaction and never commits.

#include "kod/uredjaj/hcp/hcp.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QVariant>
#include <QVariantMap>

namespace Knjizenje {

// One `promet` row as planned.
struct Red {
    int tipDok = 0;
    int sifra = 0;               // SifraRobe
    double usluznaKolicina = 0;
    double ulaz = 0;             // UlazKol
    double izlaz = 0;            // IzlazKol
    double nabCena = 0;
    double knjigovCena = 0;
    double cena = 0;
    double pdv = 0;
    QVariant tarifa;             // the tariff as a number; NULL when it is none
};

struct Plan {
    QList<Red> promet;
    QMap<int, double> lager;     // article -> how much its stock goes down
    bool prazan() const { return promet.isEmpty() && lager.isEmpty(); }
};

// Where and when the rows are booked.
struct Dokument {
    int brDok = 0;               // the bill's number
    int sto = 0;                 // the table
    QDateTime trenutak;          // the settlement's one clock reading
};

// The rows and stock changes of the paid item rows (article code, tariff,
// price, quantity and VAT rate of each row; as they go on the receipt).
// Recipe lines whose ingredient no longer exists are not booked.  Throws
// BazaGreska.
Plan plan(const QSqlDatabase& db, const QList<HcpStavka>& stavke);

// Placeholders ":<prefiks>0, :<prefiks>1, ..." for an IN list of numbers,
// their values bound into `p`: the statement's text depends only on how
// many there are.
QString lista(const QString& prefiks, const QList<int>& vrednosti, QVariantMap& p);

// Locks the articles whose stock the plan moves.  Throws BazaGreska.
void zakljucaj(const QSqlDatabase& db, const Plan& p);

// Books the plan.  Throws BazaGreska.
void proknjizi(const QSqlDatabase& db, const Plan& p, const Dokument& d);

// The reverse of a bill's posting (its storno), read back from the rows
// proknjizi() wrote under the bill's number, so that it gives back exactly
// what the sale took even when an article's serving quantity, recipe or
// prices changed since:
//  - every row of the bill with TipDok 101, 200 or 201 goes (in `promet`);
//  - a raw-material row (201) gives its IzlazKol back to the ingredient;
//  - a sale row (200) gives its IzlazKol back when it is the sale of goods
//    ("Artikal", "Ostalo"); a product's sale row (its bill also holds its
//    production input 101) and a service's move no stock.
// A bill posted without turnover (general ledger off) has no rows, and its
// storno moves nothing.  `lager` says how much each article's stock goes up.
// Throws BazaGreska.
Plan planStorna(const QSqlDatabase& db, int brDok);

// Books the reverse: removes the bill's rows and returns the stock.  Lock
// the articles first (zakljucaj).  Throws BazaGreska.
void storniraj(const QSqlDatabase& db, const Plan& p, int brDok);

} // namespace Knjizenje
