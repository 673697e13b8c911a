#pragma once
// The sales screen hands a bill to the payment screen here.

#include "kod/posao/sala/stanje_prodaje.h"

#include <QSqlDatabase>

class QWidget;

namespace Naplata {

// "Naplata": opens the payment screen for the current table's bill in the
// scope of STANJE().SSEL.  true when something was settled (the sales
// screen then reloads the map).
bool otvori(const QSqlDatabase& db, int racun, QWidget* roditelj);

} // namespace Naplata
