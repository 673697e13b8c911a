/*
 * Returns the one sales-screen state object that lives for the whole run.
 */
#include "kod/posao/sala/stanje_prodaje.h"

StanjeProdaje& STANJE()
{
    static StanjeProdaje s;
    return s;
}
