#pragma once
// A file from outside read with a limit: device answers and the settings
// file are a few kilobytes, so anything much larger is not theirs and is
// refused with its reason instead of being read whole into memory.

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

namespace FajlSpolja {

// The limit of device answers and the settings file.
constexpr qint64 NAJVISE = 1 << 20;

// The bytes of `put` when it can be read and is at most `najvise` bytes;
// otherwise nothing and the reason in `greska` ("Fajl X je prevelik ...",
// "Fajl X se ne može pročitati ...").
std::optional<QByteArray> procitaj(const QString& put, qint64 najvise = NAJVISE, QString* greska = nullptr);

// `f` opened for reading on `put` when it is a regular file: a FIFO, a
// device or a folder is refused without waiting (opening a FIFO for
// reading waits for a writer, and reading a device may never end), and so
// is a name that changed to one between a look and the open.  False with
// the reason in `greska` ("to nije običan fajl", "fajl se ne može pročitati
// (...)").
bool otvoriObican(QFile& f, const QString& put, QString* greska = nullptr);

} // namespace FajlSpolja
