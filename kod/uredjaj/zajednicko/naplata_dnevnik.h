#pragma once
// The journal of fiscal receipts that left a till for a bill the database
// did not record (the settlement rolled back after the delivery).
//
// First a plain text file in the till's data folder, only ever appended to
// (the database may be what failed), one line per event, fields separated
// by TAB:
//   <yyyy-MM-dd HH:mm:ss>  NEEVIDENTIRAN  <bill>  <table>  <till>  <article file>  <receipt file>  <reason>  <generation>
//   <yyyy-MM-dd HH:mm:ss>  NAPLACEN       <bill>  <bill that holds the paid items>
// (the article file only for HCP; empty for the families of one file).  The
// generation is the database's (broj.Generacija, counted up by a reset of
// its documents; a line without one is of generation 0): a line of another
// generation is of a bill that is gone, and neither warns nor is handed
// over, whatever bill now has its number.
// Then the table `naplata_dnevnik`: posalji() hands the lines the database
// has not seen yet over as soon as it is reachable again (the sales screen's
// clock timer and the opening of a payment), so every till warns before it
// pays such a bill again, not only the till that issued the receipt.  How
// far the file was handed over is kept beside it in
// naplata_dnevnik.poslato (a byte offset); handing a line over twice
// changes nothing.
//
// The warning ends once the bill has been settled after the receipt: the
// settlement marks the bill's rows in the same transaction (razresiUBazi),
// and the till that settled it writes NAPLACEN into its own file.

#include "kod/uredjaj/hcp/hcp.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace NaplataDnevnik {

// <data folder>/naplata_dnevnik.txt
QString putanja();

// The database's generation of documents.  Throws BazaGreska.
int generacija(const QSqlDatabase& db);

// A receipt being delivered for bill `racun` by a settlement that has not
// committed yet.  Its line (reason: the till stopped before the settlement
// was recorded) is in the file and on the disk before the file leaves
// (otvori, from the delivery's StrazaIsporuke), and goes with the commit or
// with a delivery that did not happen (ukloni); when the settlement fails
// after the delivery it stays with the reason (zadrzi).  A till that dies in
// between leaves the line: it and every till it is handed to warn before the
// bill is paid again, as after a failed commit.  The lines of settlements
// under way are not handed to the database.
struct Otvoren {
    QByteArray red;   // the line as written; empty when none was written
    bool ok() const { return !red.isEmpty(); }
};
// The reason the line carries until the settlement ends.
inline const QString RAZLOG_PREKID =
    QStringLiteral("Kasa je prekinuta posle isporuke fiskalnog računa, pre nego što je naplata upisana u bazu.");
Otvoren otvori(int racun, int sto, int brojKase, const QString& artikli, const QString& fajl,
               const QDateTime& kada, int generacija, QString* greska = nullptr);
void ukloni(const Otvoren& o);
bool zadrzi(const Otvoren& o, const QString& razlog, QString* greska = nullptr);

// Bill `racun` was settled (its paid items now on bill `broj`).  Written only
// when the bill has receipts not recorded in this till's file.
bool upisiNaplacen(int racun, int broj, const QDateTime& kada, QString* greska = nullptr);

// Receipt files issued at this till for bill `racun` and not recorded since
// its last settlement here, oldest first (the file alone, every generation).
QStringList neevidentirani(int racun);

// The warning for the next payment of bill `racun` from this till's file
// alone; empty when there is none.
QString upozorenje(int racun);

// The warning for the next payment of bill `racun`: the receipts of every
// till that the database holds for the bill and not settled since, and
// those of this till's file of the database's generation it has not been
// handed yet.  Read outside a transaction; when the database cannot be
// read, this till's file alone.
QString upozorenje(const QSqlDatabase& db, int racun);

// Whether the file holds lines the database has not been handed yet (reads
// two file sizes, never the database).
bool imaNeposlatih();

// Hands the lines the database has not seen over in one action: a receipt
// of the database's generation becomes a row of `naplata_dnevnik` (already
// settled when the file says the bill was settled after it).  true when nothing is left to hand over;
// false with the reason in `greska` when the database refused (the lines
// stay for the next try).
bool posalji(const QSqlDatabase& db, QString* greska = nullptr);

// Inside a settlement's transaction: the rows of bill `racun` stop warning,
// its paid items being on bill `broj`.  Throws BazaGreska.
void razresiUBazi(const QSqlDatabase& db, int racun, int broj);

} // namespace NaplataDnevnik
