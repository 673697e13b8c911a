#include "platforma/pare.h"

#include "platforma/formati.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Pare {

namespace {

// `v` × `jedinica` when that is a whole number (within a double's noise).
std::optional<double> celih(double v, double jedinica)
{
    const double x = v * jedinica;
    const double c = std::nearbyint(x);
    if (!(std::fabs(x - c) <= 1e-7 * std::max(1.0, std::fabs(c))))
        return std::nullopt;
    return c;
}

} // namespace

qint64 vrednost(double cena, double kolicina)
{
    const std::optional<double> pare = celih(cena, 100.0);
    const std::optional<double> hiljaditi = celih(kolicina, 1000.0);
    // Para × thousandths stays well inside qint64 for every value the entry
    // limits allow; anything larger takes the general road.
    if (!pare || !hiljaditi || std::fabs(*pare) * std::fabs(*hiljaditi) >= 9e18)
        return Formati::uPare(cena * kolicina);
    const qint64 n = static_cast<qint64>(*pare) * static_cast<qint64>(*hiljaditi);
    const qint64 a = n < 0 ? -n : n;
    qint64 q = a / 1000;
    const qint64 r = a % 1000;
    if (r > 500 || (r == 500 && q % 2 != 0))
        ++q;
    return std::clamp(n < 0 ? -q : q, -Formati::NAJVISE_PARA, Formati::NAJVISE_PARA);
}

qint64 dodaj(qint64 zbir, qint64 vrednost)
{
    return std::clamp(zbir + vrednost, -Formati::NAJVISE_PARA, Formati::NAJVISE_PARA);
}

bool spojivo(double cena, double kolicina1, double kolicina2)
{
    return vrednost(cena, kolicina1 + kolicina2) == vrednost(cena, kolicina1) + vrednost(cena, kolicina2);
}

} // namespace Pare
