#include "podrska/vracanje_koje_stane.h"

#include "kod/posao/servis/bekap_posao.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace VracanjeKojeStane {

namespace {

[[noreturn]] void stani()
{
    std::fputs("STALA\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// The restore of `fajl` (arguments: the point, the file) that stops at
// the point: a stage as it begins ("redovi iz fajla"), a point of the
// swap (BekapPosao::detalj::tackaVracanja), "okidaci prodaje" once the
// first trigger of the sales' sums is made again after the swap, or
// "brojanje" in the count of the sales' sums after it.
int vracanjeKojeStane(char** argv)
{
    const QString tacka = QString::fromLocal8Bit(argv[2]);
    // Slices of a few rows: a count of the house has several.
    Shema::detalj::redovaPoDelu = 3;
    BekapPosao::detalj::tackaVracanja = [&](const QString& t) {
        if (t == tacka)
            stani();
    };
    Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
        if (v == QLatin1String("prodaja")
            && ((tacka == QLatin1String("okidaci prodaje") && n < 0) || (tacka == QLatin1String("brojanje") && n == 1)))
            stani();
        // A slice of a kind's count, or its end ("kraj lager"): the kind
        // and the slice, or the end when the next slice would be.
        if (tacka == v + QLatin1Char(' ') + QString::number(n))
            stani();
    };
    const BekapPosao::Rezultat r = BekapPosao::vrati(TestBaza::veza(), QString::fromLocal8Bit(argv[3]), [&](const QString& faza, int procenat) {
        if (faza == tacka && procenat > 0)
            stani();
    });
    std::fprintf(stdout, "NIJE STALA: %s\n", qPrintable(r.greska));
    return 1;
}

} // namespace

void detePoArgumentima(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], ARGUMENT) == 0)
        std::exit(vracanjeKojeStane(argv));
}

} // namespace VracanjeKojeStane
