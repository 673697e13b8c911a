/*
 * Writes a file whole, so that a reader finds either the old contents or the new ones and never a
 * partial file. privremeni creates a new file beside the target with a random suffix, sets its
 * permissions, runs the Pisac that fills it, stamps its modification time and, when asked, syncs
 * it to disk. upisi then renames that file over the target. Any failed step removes the temporary
 * file. The kvar hook lets tests fail a chosen step with a chosen errno.
 */
#include "platforma/ceo_fajl.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace CeoFajl {

// Test seam: when set, it is asked before each step with the step and the file's name, and a
// nonzero answer is taken as the errno of that step failing.
std::function<int(Korak, const QString&)> kvar;

namespace {

QString razlog(int greska)
{
    return QString::fromLocal8Bit(std::strerror(greska));
}

// Whether the test seam fails `korak` of `f`; its reason in `greska`.
bool pokvaren(Korak korak, const QFile& f, QString* greska)
{
    if (!kvar)
        return false;
    const int e = kvar(korak, f.fileName());
    if (e == 0)
        return false;
    *greska = razlog(e);
    return true;
}

QString greskaFajla(const QFile& f, int e)
{
    // Qt's own error comes first, then errno, and EIO when errno was left at 0, so a failure still
    // carries a reason.
    return f.error() != QFileDevice::NoError ? f.errorString() : razlog(e != 0 ? e : EIO);
}

void naDiskFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail for anything but a folder, and a folder that cannot be
    // opened is simply not synced.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);   // a folder that cannot be synced (not supported there) stays as it is
    ::close(fd);
}

} // namespace

bool upisiU(QFile& f, const QByteArray& sadrzaj, bool naDisk, QString* greska)
{
    QString g;
    const auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = zasto;
        return false;
    };
    // errno is cleared so that a short write which sets no errno reports EIO rather than an older
    // value.
    errno = 0;
    if (pokvaren(Korak::Upis, f, &g))
        return neuspeh(g);
    if (f.write(sadrzaj) != sadrzaj.size())
        return neuspeh(greskaFajla(f, errno));
    if (pokvaren(Korak::Praznjenje, f, &g))
        return neuspeh(g);
    errno = 0;
    if (!f.flush())
        return neuspeh(greskaFajla(f, errno));
    if (!naDisk)
        return true;
    if (pokvaren(Korak::Sinhronizacija, f, &g))
        return neuspeh(g);
    // flush only hands Qt's buffer to the kernel, while fdatasync waits until the data is on the
    // device.
    if (::fdatasync(f.handle()) != 0)
        return neuspeh(razlog(errno));
    return true;
}

QString privremeni(const QString& putanja, const QByteArray& sadrzaj, const Opcije& opcije, QString* greska)
{
    return privremeni(putanja, [&sadrzaj](QFile& f, QString* g) { return upisiU(f, sadrzaj, false, g); }, opcije,
                      greska);
}

QString privremeni(const QString& putanja, const Pisac& pisac, const Opcije& opcije, QString* greska)
{
    // Each try uses a fresh random name, and after 20 names in use the call gives up.
    for (int pokusaj = 0; pokusaj < 20; ++pokusaj) {
        const QString ime =
            putanja + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 16);
        QFile f(ime);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a name that already exists leads to another try, while other open errors, such
            // as a missing folder or missing rights, end at once.
            if (f.error() == QFileDevice::OpenError && QFileInfo::exists(ime))
                continue;   // that name is someone else's: another one
            if (greska)
                *greska = f.errorString();
            return QString();
        }
        QString g;
        bool ok = true;
        // Empty permissions mean that the file keeps the ones it was created with.
        if (opcije.dozvole != QFileDevice::Permissions() && !f.setPermissions(opcije.dozvole)) {
            g = f.errorString();
            ok = false;
        }
        ok = ok && pisac(f, &g);
        // The time is set after the writer has run, since writing would change it again.
        if (ok && opcije.vreme.isValid() && !f.setFileTime(opcije.vreme, QFileDevice::FileModificationTime)) {
            g = f.errorString();
            ok = false;
        }
        if (ok && opcije.naDisk) {
            if (pokvaren(Korak::Sinhronizacija, f, &g))
                ok = false;
            else if (::fdatasync(f.handle()) != 0) {
                g = razlog(errno);
                ok = false;
            }
        }
        if (!ok) {
            f.close();
            f.remove();
            if (greska)
                *greska = g;
            return QString();
        }
        f.close();
        return ime;
    }
    if (greska)
        *greska = QStringLiteral("privremeni fajl nije moguće napraviti");
    return QString();
}

Pisac kopija(QIODevice& ulaz)
{
    return [&ulaz](QFile& f, QString* greska) {
        constexpr qint64 DEO = 1 << 20;
        while (!ulaz.atEnd()) {
            const QByteArray deo = ulaz.read(DEO);
            // An empty read before atEnd is taken as a read error rather than the end of the
            // input.
            if (deo.isEmpty()) {
                if (greska)
                    *greska = ulaz.errorString();
                return false;
            }
            if (!upisiU(f, deo, false, greska))
                return false;
        }
        return true;
    };
}

bool upisi(const QString& ime, const QByteArray& sadrzaj, QString* greska, const Opcije& opcije)
{
    return upisi(ime, [&sadrzaj](QFile& f, QString* g) { return upisiU(f, sadrzaj, false, g); }, greska, opcije);
}

bool upisi(const QString& ime, const Pisac& pisac, QString* greska, const Opcije& opcije)
{
    Opcije o = opcije;
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo link(ime);
    const QString putanja = link.isSymLink() ? link.symLinkTarget() : ime;
    const QFileInfo stari(putanja);
    // A replaced file keeps its old permissions unless the caller chose others.
    if (o.dozvole == QFileDevice::Permissions() && stari.exists())
        o.dozvole = QFile::permissions(putanja);
    QString g;
    const QString privremen = privremeni(putanja, pisac, o, &g);
    if (privremen.isEmpty()) {
        if (greska)
            *greska = g;
        return false;
    }
    // The temporary file sits in the target's folder, so rename replaces the target in one step;
    // if it fails, the target stays untouched and the temporary file is removed.
    if (std::rename(QFile::encodeName(privremen).constData(), QFile::encodeName(putanja).constData()) != 0) {
        if (greska)
            *greska = razlog(errno);
        QFile::remove(privremen);
        return false;
    }
    // Syncing the folder makes the rename itself last across a power loss.
    if (o.naDisk)
        naDiskFolder(stari.absolutePath());
    return true;
}

} // namespace CeoFajl
