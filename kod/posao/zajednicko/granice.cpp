#include "kod/posao/zajednicko/granice.h"

#include "platforma/formati.h"

#include <cmath>

namespace Granice {

namespace {

// Whether `v` has at most `mesta` decimals.  A typed "0.1" is a hair off in
// binary, so the check allows a millionth of the last place.
bool decimale(double v, int mesta)
{
    const double skalirano = v * std::pow(10.0, mesta);
    return std::fabs(skalirano - std::nearbyint(skalirano)) < 1e-6;
}

} // namespace

QString kolicina(double k)
{
    // Written so that NaN fails the test.
    if (!(k >= NAJMANJA_KOLICINA && k <= NAJVECA_KOLICINA) || !decimale(k, DECIMALA_KOLICINE))
        return PORUKA_KOLICINA;
    return {};
}

QString cena(double dinari)
{
    const std::optional<qint64> p = Formati::uParePoGranici(dinari);
    if (!p || *p < NAJMANJA_CENA || *p > NAJVECA_CENA || !decimale(dinari, DECIMALA_IZNOSA))
        return PORUKA_CENA;
    return {};
}

QString vrednost(double kolicina, double cena)
{
    const std::optional<qint64> p = Formati::uParePoGranici(kolicina * cena);
    if (!p || *p > NAJVECI_IZNOS || *p < -NAJVECI_IZNOS)
        return PORUKA_VREDNOST;
    return {};
}

QString iznos(double dinari)
{
    const std::optional<qint64> p = Formati::uParePoGranici(dinari);
    if (!p || !decimale(dinari, DECIMALA_IZNOSA))
        return PORUKA_IZNOS;
    return iznosUParama(*p);
}

QString iznosUParama(qint64 pare)
{
    if (pare < 0 || pare > NAJVECI_IZNOS)
        return PORUKA_IZNOS;
    return {};
}

} // namespace Granice
