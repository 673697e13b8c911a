#pragma once
// The receipt text of the Galeb GP 350 fiscal gateway (device family "7"),
// "Prodaja_<BrojCMD>.txt": one fixed-column line per item (code 16, tariff
// 1, name 32, price 9, quantity 10 characters, nothing between them) and the
// lines CASH, CARD and CHEK, always all three, with the amounts as the
// payment screen's fields show them.  A code, price or quantity that does
// not fit its column refuses the receipt (a cut number would print a wrong
// amount), and so does a tariff that is not one character (it would shift
// the columns after it); a name is cut.  Only the split part's text waits
// 2000 ms before the delivery.  It counts with the till's `BrojCMD`, as the
// Galeb packet does.

#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Gp350 {

inline const UredjajFajl::Vrsta Tekst{BrojacUredjaja::BrojCMD, QStringLiteral("Prodaja_"), QStringLiteral(".txt"), 0, {}};

// Column widths of an item line.
inline constexpr int SIFRA = 16, NAZIV = 32, CENA = 9, KOLICINA = 10;

// The text's bytes, or why the receipt cannot be written.
using Racun = SadrzajFajla;

// The text's bytes, or the reason it cannot be written.
Racun racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);

} // namespace Gp350
