#pragma once
// Bon files of the EI Partner fiscal devices ("3"): fixed-width records
// without separators, CR LF, named after the till's bon counter `cmd.EIBon`
// ("00042.bon").
//
//  100 header   "100", date ddMMyyyy, time HHmmss, bon number (5), "03"
//  200 item     "200", name (20), price in para (9), quantity in thousandths
//               (8), "00", article code (13, left), "0", tariff as stored (1)
//  300 payment  "300", amount in para (11), kind "00" cash, "01" cheque,
//               "02" card; one for each amount that is not 0, in that order
//
// Numbers are zero-padded on the left, texts blank-padded on the right and
// cut.  Price and quantity round to the nearest integer, halves to even;
// amounts come in para and are written as they are.  A number that does
// not fit its field refuses the bon.
//
// Item rows of every bill source are HcpStavka rows, as for the other
// families (see int_raster.h); the rural household service is one row of
// the service article with the bill total as price (Formati::izPara of the
// total in para) and quantity 1.

#include "kod/uredjaj/zajednicko/komandni_fajl.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace EiPartner {

// The bon files: the till's counter `EIBon`, five digits, "C:\bon\".
inline const UredjajFajl::Vrsta Bon{BrojacUredjaja::EIBon, QString(), QStringLiteral(".bon"), 5,
                                    QStringLiteral("C:\\bon\\")};
// The largest bon number the five digits hold.
constexpr int NAJVECI_BROJ = 99999;
// Characters of the article name in the 200 record.
constexpr int NAZIV = 20;

// "00042.bon"
QString imeBona(int broj);

// The bon's bytes, stamped `vreme`.  Refused (greska): a number outside
// 1..99999, a price, quantity or amount that does not fit its field (a
// negative one neither).
SadrzajFajla bon(int broj, const QDateTime& vreme, const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);

// Checks the rows, takes the till's next bon number (committed on its own,
// so a number handed to the gateway is never used again), writes the bon
// stamped Sat::sada() into "C:\bon\" (the folder is not created: a till
// without it is not set up for this family) and delivers it under its name
// into `ciljniFolder` (the `PutanjaFK` setting) with the work file's time,
// never over a bon of that name the gateway has not taken yet (all of it
// UredjajFajl).  A bon refused for its rows takes no number.
Isporuka isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);

} // namespace EiPartner
