#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/veze/kod_fdownloads.h"
#include "kod/ekrani/dokumenti/kod_fgotovinskiracun.h"
#include "kod/ekrani/servis/kod_fservis.h"


// ---------------------------------------------------------------------------
// The screens the map's buttons open that live in sections of their own

void TFRacun::otvoriGotovinski(int mod)
{
    // The invoice screen, cash (1) or bank transfer (2).
    TFGotovinskiRacun::otvori(this, mod);
}

void TFRacun::otvoriServis()
{
    // What "Zapamti" changed reaches the map at once: settings, pictures,
    // till number, device name, table look and the rights of the buttons.
    const QMetaObject::Connection veza =
        connect(TFServis::instanca(this), &TFServis::zapamceno, this, [this] {
            // The map stays on the lobby it shows, and so does its caption
            // (the loader would put lobby 1's name there).
            const QString lobi = Panel24->Label82->text();
            NAPUNI_PROC();
            Panel24->Label82->setText(lobi);
            ZAOKRUZI_STOLOVE();
            primeniPrava();
        });
    TFServis::otvori(this);
    disconnect(veza);
    naoruzajTajmer();
}

void TFRacun::otvoriDownloads()
{
    TFDownloads::otvori(this);
}
