#include "kod/ekrani/kod_fracun.h"

// ---------------------------------------------------------------------------
// The screens the map's buttons open that live in sections of their own

void TFRacun::otvoriGotovinski(int /*mod*/)
{
    // The invoice screen, cash (1) or bank transfer (2).
}

void TFRacun::otvoriServis()
{
    // The service screen.
}

void TFRacun::otvoriDownloads()
{
    // The downloads screen.
}
