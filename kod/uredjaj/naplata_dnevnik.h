#pragma once
// The till's journal of fiscal receipts that left the till for a bill the
// database did not record (the settlement rolled back after the delivery).
// A plain text file in the data folder, only ever appended to, one line per
// event, fields separated by TAB:
//   <yyyy-MM-dd HH:mm:ss>  NEEVIDENTIRAN  <bill>  <table>  <till>  <article file>  <receipt file>  <reason>
//   <yyyy-MM-dd HH:mm:ss>  NAPLACEN       <bill>  <bill that holds the paid items>
// The next payment of such a bill warns about the receipts already issued;
// once the bill has been settled after them, the warning ends.

#include "kod/uredjaj/hcp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace NaplataDnevnik {

// <data folder>/naplata_dnevnik.txt
QString putanja();

// A receipt delivered for bill `racun` that was not recorded.  false, with
// the reason in `greska`, when the line could not be written.
bool upisiNeevidentiran(int racun, int sto, int brojKase, const Hcp::IsporukaRacuna& isporuka,
                        const QString& razlog, const QDateTime& kada, QString* greska = nullptr);

// Bill `racun` was settled (its paid items now on bill `broj`).  Written only
// when the bill has receipts not recorded.
bool upisiNaplacen(int racun, int broj, const QDateTime& kada, QString* greska = nullptr);

// Receipt files issued for bill `racun` and not recorded since its last
// settlement, oldest first.
QStringList neevidentirani(int racun);

// The warning for the next payment of bill `racun`; empty when there is none.
QString upozorenje(int racun);

} // namespace NaplataDnevnik
