/*
 * Starts outside programs either detached or waited for with a time limit, and opens addresses
 * with the desktop's handler. While a Snimac exists, the most recently constructed one records
 * every call and returns its preset answer instead of starting anything.
 */
#include "platforma/pokretac.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QFileInfo>

namespace Pokretac {

namespace {
Snimac* g_snimac = nullptr;
}

Snimac::Snimac() { g_snimac = this; }
Snimac::~Snimac()
{
    // Only the current recorder clears the pointer, so destroying an older one leaves a newer one
    // installed.
    if (g_snimac == this)
        g_snimac = nullptr;
}

Rezultat pokreni(const Poziv& poziv, int msCekanja)
{
    if (g_snimac) {
        g_snimac->pozivi.append(poziv);
        return g_snimac->odgovor;
    }
    Rezultat r;
    if (poziv.program.isEmpty()) {
        r.greska = QStringLiteral("Nije zadat program.");
        return r;
    }
    QProcess p;
    if (!poziv.folder.isEmpty())
        p.setWorkingDirectory(poziv.folder);
    if (!poziv.okruzenje.isEmpty()) {
        // The extra variables are layered on the full system environment, replacing any of the
        // same name.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [ime, vrednost] : poziv.okruzenje)
            env.insert(ime, vrednost);
        p.setProcessEnvironment(env);
    }
    if (!poziv.cekaj) {
        qint64 pid = 0;
        p.setProgram(poziv.program);
        p.setArguments(poziv.argumenti);
        r.pokrenut = p.startDetached(&pid);
        if (!r.pokrenut)
            r.greska = QStringLiteral("Program %1 nije moguće pokrenuti.").arg(poziv.program);
        return r;
    }
    // The child's output goes to this process's own output rather than being buffered unread.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(poziv.program, poziv.argumenti);
    if (!p.waitForStarted()) {
        r.greska = QStringLiteral("Program %1 nije moguće pokrenuti: %2").arg(poziv.program, p.errorString());
        return r;
    }
    r.pokrenut = true;
    if (!p.waitForFinished(msCekanja)) {
        // On timeout the child is killed and given two seconds to end before the failure is
        // returned.
        p.kill();
        p.waitForFinished(2000);
        r.greska = QStringLiteral("Program %1 nije završio rad na vreme.").arg(poziv.program);
        return r;
    }
    // A crash gives -1 in place of an exit code.
    r.izlaz = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

Rezultat otvori(const QString& adresa)
{
    if (g_snimac) {
        g_snimac->pozivi.append(Poziv{QStringLiteral("<otvori>"), {adresa}, {}, false, {}});
        return g_snimac->odgovor;
    }
    Rezultat r;
    const QUrl url = QFileInfo::exists(adresa) ? QUrl::fromLocalFile(adresa) : QUrl(adresa);
    r.pokrenut = QDesktopServices::openUrl(url);
    if (!r.pokrenut)
        r.greska = QStringLiteral("Nije moguće otvoriti %1").arg(adresa);
    return r;
}

} // namespace Pokretac
