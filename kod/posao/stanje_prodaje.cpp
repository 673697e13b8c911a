/*
 * One StanjeProdaje, created on first call and shared by all callers.
 */
#include "kod/posao/stanje_prodaje.h"

StanjeProdaje& STANJE()
{
    static StanjeProdaje s;
    return s;
}
