/*
 * Reads files from outside with guards. otvoriObican opens a path without blocking, checks through
 * the open descriptor that it is a regular file, then hands that descriptor to a QFile. procitaj
 * reads a whole file but refuses one over a byte limit, checking both the size reported at open
 * and the bytes actually read. Both return failure as false or empty and put a Serbian reason into
 * the optional greska.
 */
#include "platforma/fajl_spolja.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FajlSpolja {

bool otvoriObican(QFile& f, const QString& put, QString* greska)
{
    const auto neuspeh = [&](const QString& razlog) {
        if (greska)
            *greska = razlog;
        return false;
    };
    // Opened without waiting, then looked at through the open handle: what
    // is read is what was looked at.
    const int fd = ::open(QFile::encodeName(put).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return neuspeh(QStringLiteral("fajl se ne može pročitati (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // fstat looks at the descriptor, not the path, so the file checked is the one that was opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return neuspeh(QStringLiteral("to nije običan fajl"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return neuspeh(QStringLiteral("fajl se ne može pročitati (%1)").arg(f.errorString()));
    }
    return true;
}

std::optional<QByteArray> procitaj(const QString& put, qint64 najvise, QString* greska)
{
    const auto neuspeh = [&](const QString& razlog) -> std::optional<QByteArray> {
        if (greska)
            *greska = razlog;
        return std::nullopt;
    };
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        return neuspeh(QStringLiteral("Fajl %1 se ne može pročitati (%2).").arg(QDir::toNativeSeparators(put), f.errorString()));
    // The size as it is now, and no byte past the limit even if it grows.
    if (f.size() > najvise)
        return neuspeh(QStringLiteral("Fajl %1 je prevelik (%2 bajtova, najviše %3); nije pročitan.")
                           .arg(QDir::toNativeSeparators(put))
                           .arg(f.size())
                           .arg(najvise));
    // Reading one byte past the limit catches growth after the size check. With najvise 1048576
    // and a file grown to 1048600 bytes, 1048577 bytes come back, and the file is refused without
    // reading the rest.
    QByteArray b = f.read(najvise + 1);
    if (f.error() != QFileDevice::NoError)
        return neuspeh(QStringLiteral("Fajl %1 se ne može pročitati (%2).").arg(QDir::toNativeSeparators(put), f.errorString()));
    if (b.size() > najvise)
        return neuspeh(QStringLiteral("Fajl %1 je prevelik (više od %2 bajtova); nije pročitan.")
                           .arg(QDir::toNativeSeparators(put))
                           .arg(najvise));
    return b;
}

} // namespace FajlSpolja
