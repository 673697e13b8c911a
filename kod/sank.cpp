/*
 * Both calls only warn the user through Poruke::upozori, on the given parent, that this printing
 * is unavailable, and return false.
 */
#include "kod/sank.h"

#include "platforma/poruke.h"

namespace Sank {

bool posalji(const QSqlDatabase&, int, QWidget* roditelj)
{
    Poruke::upozori(QStringLiteral("Štampa za šank i kuhinju nije dostupna."), roditelj);
    return false;
}

bool predracun(const QSqlDatabase&, int, Opseg, int, QWidget* roditelj)
{
    Poruke::upozori(QStringLiteral("Štampa predračuna nije dostupna."), roditelj);
    return false;
}

} // namespace Sank
