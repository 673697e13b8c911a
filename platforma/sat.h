#pragma once
// "Now" for the whole program, and the pauses some device writers need.
// Tests set the clock and skip the pauses.

#include <QDateTime>

namespace Sat {

QDateTime sada();
inline QDate danas() { return sada().date(); }
inline QTime vreme() { return sada().time(); }

// Fixes "now" for tests (an invalid value lets the real clock run again).
void postavi(const QDateTime& trenutak);
// Moves a fixed clock on.
void pomeri(qint64 sekundi);

// Pause of the given length; does nothing while pauses are skipped.
void spavaj(int ms);
void preskociPauze(bool da);

} // namespace Sat
