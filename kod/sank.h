#pragma once
// Tickets for the bar and the kitchen, and pre-bills, as the sales screen
// asks for them.  The table, waiter and till come from STANJE() and the
// settings record.

#include "kod/stanje_prodaje.h"

#include <QSqlDatabase>

class QWidget;

namespace Sank {

// "Šank": the kitchen and bar tickets of the bill's items not yet announced;
// the printed items become announced.  false when nothing was done (the
// reason has been shown).
bool posalji(const QSqlDatabase& db, int racun, QWidget* roditelj);

// "Ukupno": the pre-bill of the whole bill, of one round or of the split part.
bool predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, QWidget* roditelj);

} // namespace Sank
