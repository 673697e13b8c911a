#pragma once
// The folder chooser of every screen: the toolkit's own dialog (the same on
// every system, finger-sized), its captions in the program's language, the
// usual folders at its side and no menus.

#include <QString>

class QFileDialog;
class QWidget;

namespace IzborFoldera {

// Captions of the dialog.
inline const QString NASLOV = QStringLiteral("Izaberite folder");
inline const QString TRAZI_U = QStringLiteral("Traži u:");
inline const QString FOLDER = QStringLiteral("Folder:");
inline const QString VRSTA = QStringLiteral("Vrsta:");
inline const QString IZABERI = QStringLiteral("Izaberi");
inline const QString OTKAZI = QStringLiteral("Otkaži");

// The dialog, built and not shown; `pocetni` is the folder it opens in
// (the program's root of the Windows drives when empty).
QFileDialog* napravi(QWidget* roditelj, const QString& pocetni = QString());

// Shows the dialog; the chosen folder ("/" separators, no closing one),
// empty when cancelled.
QString izaberi(QWidget* roditelj, const QString& pocetni = QString());

} // namespace IzborFoldera
