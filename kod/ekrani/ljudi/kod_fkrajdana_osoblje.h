#pragma once
// The staff page "Konobari_UNOS" of the end-of-day screen: staff records
// ("Zaposleni") and the payout for a period ("Isplata").  Built into the
// page by izgradiOsoblje; its controls carry their names (findChild).

class TFKrajDana;

// Builds the staff page into FKrajDana's page "Konobari_UNOS".
void izgradiOsoblje(TFKrajDana* f);
