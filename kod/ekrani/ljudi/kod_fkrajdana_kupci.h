#pragma once
// The customers page "Kartica_Kupaca" of the end-of-day screen: the guest
// cards with the payments received ("Kartica gostiju"), the VIP cards
// ("VIP Gosti") and the supplier debts ("Dobavljaci"), each a sub-page
// chosen from the page's button bar.  Built into the page by izgradiKupce;
// its controls carry their names (findChild).

class TFKrajDana;

// Builds the customers page into FKrajDana's page "Kartica_Kupaca".
void izgradiKupce(TFKrajDana* f);
