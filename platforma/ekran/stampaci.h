#pragma once
// Which printer a print goes to.  The settings keep, for every printer role,
// the printer's name and its position in the system's printer list (the
// position is what the Windows program used).  The name is looked up first,
// so a printer list that changed order (printers added or removed on the
// print server) does not send the kitchen's tickets to the bar.

#include <QString>
#include <QStringList>

namespace Stampaci {

// The chosen printer out of `dostupni`:
//  - the printer called `ime`, when the list holds it (exact name first, then
//    without regard to case); a stored name the list no longer holds gives
//    "" (no printer), never the printer now at the old position;
//  - without a stored name, the printer at position `indeks` of the list;
//  - otherwise, for a negative `indeks` (the old program's "default
//    printer"), `podrazumevani`;
//  - otherwise "": no printer.
QString izaberi(const QString& ime, int indeks, const QStringList& dostupni,
                const QString& podrazumevani = QString());

// The printers of this machine and its default printer.
QStringList dostupni();
QString podrazumevani();

// izaberi() over the printers of this machine.
QString izaberi(const QString& ime, int indeks);

} // namespace Stampaci
