#include "platforma/lokal.h"

#include <clocale>

namespace Lokal {

QLocale programski()
{
    // English (United States) has exactly the separators wanted: "," for
    // thousands and "." for decimals.  Dates and times are always formatted
    // with the explicit patterns above.
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

void nametni()
{
    QLocale::setDefault(programski());
    // The C library's own conversions (strtod, printf) stay on "." too.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace Lokal
