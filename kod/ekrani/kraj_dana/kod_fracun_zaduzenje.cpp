/*
 * Shows or hides the waiter/driver takings panel over the sales map. Opening places the panel at
 * the map's top right, prepares it and stops Timer2. Closing clears the code, refreshes the data
 * module and re-arms the timer.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/kraj_dana/panel_zaduzenja.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Waiter and driver takings: the panel over the map shown or hidden

void TFRacun::OPCIJA33Click()
{
    if (!pripremiOtvaranje(false, false, Skrivanje::Nista))
        return;
    // The driver switch is shown only when VOZACI_KUSUR_POM starts with '1'.
    Panel35->postaviVozace(PODESAVANJA().VOZACI_KUSUR_POM.startsWith(u'1'));
    if (QWidget* lobi = panelMape("P51"))
        lobi->hide();
    Panel17->Label112->clear();
    if (Panel35->isVisible()) {
        Panel35->hide();
        Panel35->Edit10->clear();
        if (DM)
            DM->osvezi();
        naoruzajTajmer();
        return;
    }
    // The panel sits 20 px in from the right edge of Stolovi and 10 px below Panel24.
    Panel35->move(Stolovi->width() - Panel35->width() - 20, Panel24->height() + 10);
    Panel35->show();
    Panel35->raise();
    Panel35->pripremi();
    Timer2->stop();
}
