#pragma once
// The work on a report that can take seconds — the whole layout of a long
// report, its print — runs on a worker thread of the global pool, so the
// screen stays responsive.  The worker gets copies of the filled body and
// its page set-up and a device of its own; it never touches the report or a
// widget.

#include "platforma/izvestaj.h"

#include <QSemaphore>

#include <atomic>
#include <functional>
#include <memory>

class QPrinter;

namespace IzvestajRad {

// Rows of a long report laid out at once for the preview's first pages: a
// page or two of a dense report (some 100 ms).  A report with more rows is
// laid out and printed by a worker.
constexpr int REDOVA_ODMAH = 60;

// The report (prepared) has more rows than are laid out at once.
bool dug(const Izvestaj& izvestaj);

// Runs `posao` on a worker thread, then the function it returns on the
// screen's thread, through the application object: a widget it reaches
// must be checked there (QPointer), it may be gone.  Work still running
// when the program ends is waited for before the application goes.
void pokreni(std::function<std::function<void()>()> posao);

// The message of a print that failed on `stampac` (named by its file when
// it prints to one).
QString nijeOdstampan(const Izvestaj& izvestaj, const QPrinter& stampac);

// A print running on a worker: `gotovo` is released on the worker when the
// print has ended, `uspeh` set before (for a caller that waits for it).
struct Stampa {
    QSemaphore gotovo;
    std::atomic<bool> uspeh = false;
};

// Paints `kopije` copies of the prepared report's body on `stampac` on a
// worker thread; then `nastavak` (when given) gets on the screen's thread
// whether it went.
std::shared_ptr<Stampa> stampaj(const Izvestaj& izvestaj, std::shared_ptr<QPrinter> stampac, int kopije,
                                std::function<void(bool uspeh)> nastavak);

} // namespace IzvestajRad
