#pragma once
// A screen runs its work's action and shows what came of it.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QWidget;

namespace Ekran {

// Shows the message of an action that did not commit: a refusal as a
// warning, a failure as an error.  Nothing for a committed action or an
// empty message.
void prikazi(const Baza::Ishod& ishod, QWidget* roditelj = nullptr);

// Baza::akcija, its message shown; true when committed.
bool akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao,
            QWidget* roditelj = nullptr);

} // namespace Ekran
