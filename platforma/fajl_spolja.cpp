#include "platforma/fajl_spolja.h"

#include <QDir>
#include <QFile>

namespace FajlSpolja {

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
