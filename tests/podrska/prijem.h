#pragma once
// The goods-receipt tests' house: two suppliers, a stock article, two raw
// materials, an own product and a service; the supplier the quick receipt
// screen is given, and the answer to the partner picker.

#include "kod/posao/ljudi/partneri_posao.h"

#include <QSqlDatabase>
#include <QString>

namespace PrijemTest {

// Article rbr with kind, service quantity, retail and purchase price.
void artikal(const QSqlDatabase& db, int rbr, const QString& naziv, int vrsta, double usluzna, double mp, double nab,
             int aktivan = 1);

// Suppliers 1 "Vino Zupa" and 2 "Apatin"; articles 10 "Pivo" (stock), 20
// "Brasno" and 21 "Secer" (raw materials), 30 "Pizza", 40 "Dostava".
void kuca(const QSqlDatabase& db);

// The supplier of the quick receipts' screen tests.
PartneriPosao::Izbor vinoZupa();

// Answers the partner picker the screen is about to open: chooses the
// partner named `ime` (none when `ime` is empty: the picker is closed).
void uPartnerima(const QString& ime, bool* otvoren);

} // namespace PrijemTest
