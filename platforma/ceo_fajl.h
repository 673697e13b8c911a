#pragma once
// A file whose content a device, the receipts' journal or a later start
// relies on is written through here, and counts only once it is whole on
// the disk: a short write, a failed flush of the buffered bytes and a
// failed sync are each a failure, with the system's reason ("No space left
// on device").  The library's save-file class is not trusted for this: it
// reports a commit as done after its buffered bytes failed to reach the
// file, and a full disk then leaves an empty file under the old name.
//
// A whole file is written beside its name under a temporary one and renamed
// over it, so a failure (or a power cut) leaves the old file as it was.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <functional>

class QFile;
class QIODevice;

namespace CeoFajl {

// The steps a write of a file's bytes takes.
enum class Korak { Upis, Praznjenje, Sinhronizacija };

// Tests make a step fail here, as a full disk would: called with the step
// and the file's path before the step, a nonzero errno fails it with that
// reason.  Empty in the program.
extern std::function<int(Korak korak, const QString& putanja)> kvar;

struct Opcije {
    bool naDisk = true;                    // synced before it counts (false: a till's own scratch copy)
    QDateTime vreme;                       // the file's modification time (when valid)
    QFileDevice::Permissions dozvole = {}; // set before any byte is written (none: as a new file gets,
                                           // or those of the file it replaces)
};

// Writes `sadrzaj` at the current position of the open file `f`: the write
// (all of it), the flush and, with `naDisk`, the sync, each checked.  false
// with the reason in `greska`.
bool upisiU(QFile& f, const QByteArray& sadrzaj, bool naDisk, QString* greska);

// Writes a file's content into the open file it is given, in as many parts
// as it likes, each through upisiU() without the sync; false with the
// reason in its `greska`.
using Pisac = std::function<bool(QFile& f, QString* greska)>;

// The writer of what is left of the open device `ulaz` (read a part at a
// time, never whole in memory); a failed read fails it with the device's
// reason.  `ulaz` must outlive the write.
Pisac kopija(QIODevice& ulaz);

// A new file beside `putanja` (`<putanja>.~<hex>`) holding `sadrzaj` (or
// what `pisac` writes), whole as `opcije` say.  Its path, or empty with the
// reason in `greska` (nothing left behind).
QString privremeni(const QString& putanja, const QByteArray& sadrzaj, const Opcije& opcije, QString* greska);
QString privremeni(const QString& putanja, const Pisac& pisac, const Opcije& opcije, QString* greska);

// `putanja` holds `sadrzaj` (or what `pisac` writes, a file too large to be
// held in memory): the temporary file above renamed over it and the folder
// synced.  On failure the file is as it was before (or still missing) and
// no temporary file is left; the reason in `greska`.
bool upisi(const QString& putanja, const QByteArray& sadrzaj, QString* greska, const Opcije& opcije = {});
bool upisi(const QString& putanja, const Pisac& pisac, QString* greska, const Opcije& opcije = {});

} // namespace CeoFajl
