#pragma once
// The stock check before an article is sold: goods against their stock,
// own products against the stock of their recipe's raw materials, each
// less what open bills of every table have already ordered and what bills
// on hold not yet cashed hold (the hold writes no turnover).  Runs inside
// the item's own transaction and locks the stock rows it compares, so two
// tills cannot together sell more than there is.
//
// The stock is the ledger's: SUM(UlazKol) - SUM(IzlazKol) of the article's
// `promet` rows.  It is read from `lager_stanje`, which the schema's
// triggers on `promet` move in the very statement that inserts, changes or
// deletes a row (same transaction, the balance row locked while it moves),
// so it never differs from the sum, under any number of tills, and a tap
// reads one row instead of the article's whole history.

#include <QSqlDatabase>
#include <QString>

namespace Zaliha {

enum class Ishod {
    Prolazi,    // the item may be inserted
    Odbijeno,   // a shortage or a missing recipe: `poruka` says which
    Nista,      // a raw material: nothing is sold and nothing is said
};

struct Odluka {
    Ishod ishod = Ishod::Prolazi;
    QString poruka;
};

// The sold article: artikli.rbr, Naziv, VrstaArtikli, UsluznaKolicina.
struct Artikal {
    int rbr = 0;
    QString naziv;
    int vrsta = 0;
    double usluznaKolicina = 0;
};

// Whether `potrebno` exceeds `stanje`, read as decimals: noise of binary
// fractions (3 × 0.1 against 0.3) does not count.
bool premasuje(double potrebno, double stanje);

// "Nemate dovoljnu količinu za : <naziv> - <N>\r\n na lageru ima : <S>"
QString porukaNedostaje(const QString& naziv, double potrebno, double stanje);
QString porukaBezNormativa(const QString& naziv);

// Goods (VrstaArtikli Artikal, Ostalo): the article's own row is the stock
// row its check locks, and the check compares its own stock.
bool roba(int vrsta);

// The two sums of goods :A, as SQL expressions for a statement run after the
// article's `artikli` row was locked (never in the statement that waited for
// it): the stock (SUM(UlazKol) - SUM(IzlazKol)) and the quantity unpaid items
// and items of bills on hold hold, leaving out the item :IZ (one inserted in this transaction; 0: none).
extern const QString IZRAZ_STANJE;
extern const QString IZRAZ_ZADUZENO;

// The decision for goods on those sums: the same as proveri() gives.
Odluka odlukaRobe(const Artikal& a, double kolicina, double stanje, double zaduzeno);

// The check for `kolicina` units of the article.  Must run inside the
// caller's open transaction: the stock rows it compares (`artikli` rows of
// the article or of the recipe's raw materials) stay locked until it ends.
// Throws BazaGreska on a database failure.
Odluka proveri(const QSqlDatabase& db, const Artikal& a, double kolicina);

} // namespace Zaliha
