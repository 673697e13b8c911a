/*
 * A valid g_fiksno replaces the real clock for sada(), pomeri moves only that fixed value, and
 * g_preskoci turns every spavaj into a no-op.
 */
#include "platforma/sat.h"

#include <QThread>

namespace Sat {

namespace {
QDateTime g_fiksno;
bool g_preskoci = false;
}

QDateTime sada()
{
    return g_fiksno.isValid() ? g_fiksno : QDateTime::currentDateTime();
}

void postavi(const QDateTime& trenutak) { g_fiksno = trenutak; }

void pomeri(qint64 sekundi)
{
    // While the real clock runs, moving it does nothing.
    if (g_fiksno.isValid())
        g_fiksno = g_fiksno.addSecs(sekundi);
}

void spavaj(int ms)
{
    if (!g_preskoci && ms > 0)
        QThread::msleep(ms);
}

void preskociPauze(bool da) { g_preskoci = da; }

} // namespace Sat
