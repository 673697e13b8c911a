/*
 * Turns the settings' width and height texts into a size to use, decides whether to switch the
 * display or size the window, and switches through xrandr launched by Pokretac, waiting for its
 * end.
 */
#include "platforma/rezolucija.h"

#include "platforma/pokretac.h"

#include <QGuiApplication>
#include <QStandardPaths>

namespace Rezolucija {

namespace {

// A whole positive number of pixels, 0 for anything else.
int piksela(const QString& tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    // A text that is not a whole number ("1024.5", "") or is not above zero gives 0, which
    // zaPromenu refuses.
    return ok && n > 0 ? n : 0;
}

const QString XRANDR = QStringLiteral("xrandr");

} // namespace

QSize zaPromenu(const QString& sirina, const QString& visina, QSize ekran)
{
    const int x = piksela(sirina);
    const int y = piksela(visina);
    // Either side already matching refuses the pair: 1024x600 on a 1024x768 display gives an empty
    // size.
    if (x == 0 || y == 0 || x == ekran.width() || y == ekran.height())
        return {};
    return QSize(x, y);
}

Odluka odluci(Trenutak t, const QString& sirina, const QString& visina, QSize ekran, bool menjac)
{
    const QSize v = zaPromenu(sirina, visina, ekran);
    if (v.isEmpty())
        return {};
    // The switch is checked before the moment, so it happens at start and at close alike; only the
    // window resize is limited to start.
    if (menjac)
        return {Nacin::Ekran, v};
    if (t == Trenutak::Start)
        return {Nacin::Prozor, v};
    return {};
}

bool menjacDostupan()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && !QStandardPaths::findExecutable(XRANDR).isEmpty();
}

bool promeni(QSize velicina)
{
    if (velicina.isEmpty())
        return false;
    Pokretac::Poziv p;
    p.program = XRANDR;
    p.argumenti = {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(velicina.width()).arg(velicina.height())};
    p.cekaj = true;
    const Pokretac::Rezultat r = Pokretac::pokreni(p, 10000);
    // Success needs both a started process and exit code 0.
    return r.pokrenut && r.izlaz == 0;
}

} // namespace Rezolucija
