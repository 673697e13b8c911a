#pragma once
// The screens' part of the reports: the print on one of this machine's
// printers, the print preview and the template editor, and the design mode
// that turns every print and preview into the editor.
//
// Messages go to the report's javljanje.  A report whose owner set none
// shows them in message boxes over `roditelj` for the length of the call.

#include "platforma/izvestaj.h"

#include <memory>

class QPrinter;
class QWidget;

namespace IzvestajStampa {

// Prints `kopije` copies on the printer chosen by its stored name and,
// failing that, by its stored position (Stampaci::izaberi; an empty name and
// a negative position: the default printer).  In design mode the template
// editor opens instead.  No such printer: a message, Neuspeh.
Izvestaj::Ishod stampaj(Izvestaj& izvestaj, const QString& imeStampaca, int indeksStampaca, int kopije = 1,
                        QWidget* roditelj = nullptr);

// Paints `kopije` copies of the prepared report on a printer (or PDF file)
// set up already; false, reported, when it did not go.  A long report is
// laid out and painted by a worker: meanwhile a busy window with a moving
// bar shows over `roditelj` and the screen repaints, while the user's input
// and the screen's timers wait (a print may be part of an action that holds
// its transaction); the call returns when the print is done, as for a short
// one.  A `roditelj` closed meanwhile gets no message: it shows over no
// window.
bool odstampaj(Izvestaj& izvestaj, std::shared_ptr<QPrinter> stampac, int kopije = 1, QWidget* roditelj = nullptr);

// The print preview, or the template editor in design mode.
Izvestaj::Ishod pregled(Izvestaj& izvestaj, QWidget* roditelj = nullptr);

// Opens the template editor on the report (modal).
void uredi(Izvestaj& izvestaj, QWidget* roditelj = nullptr);

// stampaj() over `roditelj`, for the work that prints a report it loaded.
Izvestaj::Stampanje stampanje(QWidget* roditelj);

} // namespace IzvestajStampa
