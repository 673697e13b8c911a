#include "platforma/ekran/izvestaj_rad.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QThreadPool>

namespace IzvestajRad {

namespace {

// The fonts and the printers' back end go away with the application: no
// worker may still paint then.
void cekajNaKraju()
{
    static bool povezano = false;
    if (povezano || !qApp)
        return;
    povezano = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { QThreadPool::globalInstance()->waitForDone(); });
}

} // namespace

bool dug(const Izvestaj& izvestaj)
{
    bool skraceno = false;
    izvestaj.pocetak(REDOVA_ODMAH, &skraceno);
    return skraceno;
}

QString nijeOdstampan(const Izvestaj& izvestaj, const QPrinter& stampac)
{
    const QString ime = stampac.outputFileName().isEmpty() ? stampac.printerName() : stampac.outputFileName();
    return QStringLiteral("Izveštaj %1 nije odštampan na štampaču \"%2\".").arg(izvestaj.ime(), ime);
}

void pokreni(std::function<std::function<void()>()> posao)
{
    cekajNaKraju();
    QThreadPool::globalInstance()->start([posao = std::move(posao)] {
        std::function<void()> nastavak = posao();
        if (nastavak)
            QMetaObject::invokeMethod(qApp, std::move(nastavak), Qt::QueuedConnection);
    });
}

std::shared_ptr<Stampa> stampaj(const Izvestaj& izvestaj, std::shared_ptr<QPrinter> stampac, int kopije,
                                std::function<void(bool uspeh)> nastavak)
{
    auto stampa = std::make_shared<Stampa>();
    pokreni([telo = izvestaj.telo(), strana = izvestaj.strana(), stampac = std::move(stampac), kopije, stampa,
             nastavak = std::move(nastavak)]() mutable -> std::function<void()> {
        const bool uspeh = Izvestaj::stampaj(telo, strana, *stampac, kopije);
        stampa->uspeh = uspeh;
        stampa->gotovo.release();
        // The printer goes back with the outcome: it is let go on the
        // screen's thread, where it was made.
        return [nastavak = std::move(nastavak), stampac = std::move(stampac), uspeh] {
            if (nastavak)
                nastavak(uspeh);
        };
    });
    return stampa;
}

} // namespace IzvestajRad
