#pragma once
// The display mode the till runs in.  A Windows till switched the display
// to the setting's size at start and back at close; here the display is
// switched where this desktop lets a program do it (X11 with xrandr), and
// where it does not the sales window takes the setting's size on the
// display as it is.  Nothing is switched when the sizes are not whole
// numbers or either one already matches the display.

#include <QSize>
#include <QString>

namespace Rezolucija {

enum class Trenutak { Start, Zatvaranje };

enum class Nacin {
    Nista,    // the display and the window stay as they are
    Ekran,    // the display is switched to `velicina`
    Prozor,   // the window takes `velicina` (no switch possible here)
};

struct Odluka {
    Nacin nacin = Nacin::Nista;
    QSize velicina;
};

// `sirina`, `visina`: the settings' texts (RezolucijaX_R × RezolucijaY_R at
// start, RezolucijaX × RezolucijaY at close); `ekran`: the display's size
// now; `menjac`: this desktop can switch the display mode.  At close
// without a switch nothing is done: the window goes anyway.
Odluka odluci(Trenutak t, const QString& sirina, const QString& visina, QSize ekran, bool menjac);

// The size to switch to: both texts whole positive numbers, each different
// from the display's size now.  An empty size otherwise.
QSize zaPromenu(const QString& sirina, const QString& visina, QSize ekran);

// Whether this desktop lets the program switch the display mode: an X11
// session with the xrandr tool on the path.
bool menjacDostupan();

// Switches the display to `velicina` (xrandr through the launcher, never a
// shell).  false when the display refused the mode or the tool failed: the
// display then stays as it was.
bool promeni(QSize velicina);

} // namespace Rezolucija
