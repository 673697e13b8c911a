#include "platforma/ekran/stampaci.h"

#include <QPrinterInfo>

namespace Stampaci {

QString izaberi(const QString& ime, int indeks, const QStringList& dostupni,
                const QString& podrazumevani)
{
    const QString trazeno = ime.trimmed();
    if (!trazeno.isEmpty()) {
        if (dostupni.contains(trazeno))
            return trazeno;
        for (const QString& s : dostupni)
            if (s.compare(trazeno, Qt::CaseInsensitive) == 0)
                return s;
        // A named printer that is gone is not replaced by whatever now
        // stands at its old position: that is how tickets reach the wrong
        // printer.  The caller says which printer is missing.
        return QString();
    }
    if (indeks >= 0 && indeks < dostupni.size())
        return dostupni.at(indeks);
    if (indeks < 0)
        return podrazumevani;
    return QString();
}

QStringList dostupni() { return QPrinterInfo::availablePrinterNames(); }

QString podrazumevani() { return QPrinterInfo::defaultPrinterName(); }

QString izaberi(const QString& ime, int indeks)
{
    return izaberi(ime, indeks, dostupni(), podrazumevani());
}

} // namespace Stampaci
