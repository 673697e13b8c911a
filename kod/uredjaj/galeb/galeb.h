#pragma once
// The receipt packet of the Galeb fiscal gateway (device family "5"),
// "ABC_<BrojCMD>.xml": an XML data packet with a fixed metadata block, one
// ROW per item (code, tariff, "code name" cut to 32 characters, price and
// quantity in their shortest form), the closing row KRAJBONA and up to three
// payment rows PAY_1 to PAY_3, each only for an amount other than 0.  Which
// amount goes into which slot differs between the payment and the repeat
// (Redosled).  The packet waits 2000 ms between the work file and the
// delivery.  It counts with the till's `BrojCMD` (shared with the GP 350
// text, gp350.h); amounts are written as the payment screen's fields show
// them (two decimals).

#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Galeb {

inline const UredjajFajl::Vrsta Paket{BrojacUredjaja::BrojCMD, QStringLiteral("ABC_"), QStringLiteral(".xml"), 0, {}};
inline constexpr int PAUZA_MS = 2000;

// Characters of the "code name" text of an item row.
inline constexpr int NAZIV = 32;

// Amounts in the slots PAY_1, PAY_2, PAY_3.
enum class Redosled {
    Naplata,   // payment of a bill, a round or the split part: cheque, card, cash
    Ponovi,    // repeat of the last receipt: cash, cheque, card
};

// The packet's bytes.
QByteArray paket(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, Redosled redosled);

} // namespace Galeb
