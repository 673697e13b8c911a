#pragma once
// The command file "racun.inp" of the Geneko fiscal devices ("4"): lettered
// records, one a line, CR LF.
//
// A receipt has no opening or closing record: an S sale record per item row,
// then a T payment record for each of cash, cheque and card that is not 0
// (in that order; kinds 2 cash, 1 cheque, 0 card).  The X and Z reports are
// one record each.  Every file goes through the work file
// "C:\kasa\racun.inp" into "racun.inp" of the gateway folder, with the work
// file's time.  No till counter, no answer.
//
// Item rows of every bill source are HcpStavka rows, as for the other
// families (see int_raster.h); the family has no rural household service.

#include "kod/uredjaj/zajednicko/komandni_fajl.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace Geneko {

inline const QString IME = QStringLiteral("racun.inp");
// Characters of the article name in the S record.
constexpr int NAZIV = 16;

// The receipt's bytes; refused when the first row's tariff has no VAT group.
SadrzajFajla racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);
// "X,[1],_______,_,__;" and "Z,[1],_______,_,__;".
QByteArray xIzvestaj();
QByteArray zIzvestaj();

// Writes the receipt of the rows and delivers it as "racun.inp" into
// `ciljniFolder` (the `PutanjaFK` setting), never over a file the gateway
// has not taken yet (UredjajFajl::napisiStalno).  `db` and `brojKase` are
// unused (no counter); they keep the call the same as the other families'.
Isporuka isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);
// A report record the same way.
Isporuka isporuciKomandu(const QString& ciljniFolder, const QByteArray& sadrzaj);

} // namespace Geneko
