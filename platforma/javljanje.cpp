/*
 * Hands a message to the callback when set, else logs a warning.
 */
#include "platforma/javljanje.h"

#include <QDebug>

void javi(const Javljanje& javljanje, Poruka::Vrsta vrsta, const QString& tekst)
{
    if (javljanje)
        javljanje(vrsta, tekst);
    else
        qWarning("Quelmari: %s", qPrintable(tekst));
}
