/*
 * Opening a payment always warns that payment is unavailable and returns false.
 */
#include "kod/naplata.h"

#include "platforma/poruke.h"

namespace Naplata {

bool otvori(const QSqlDatabase&, int, QWidget* roditelj)
{
    Poruke::upozori(QStringLiteral("Naplata nije dostupna."), roditelj);
    return false;
}

} // namespace Naplata
