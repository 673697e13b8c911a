#pragma once
// A screen runs its work's action and shows what came of it.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace Ekran {

// Shows the message of an action that did not commit: a refusal as a
// warning, a failure as an error.  Nothing for a committed action or an
// empty message.
void prikazi(const Baza::Ishod& ishod, QWidget* roditelj = nullptr);

// Baza::akcija, its message shown; true when committed.
bool akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao,
            QWidget* roditelj = nullptr);

// A screen's read (filling a grid, looking a row up, checking a password)
// through Baza::citaj: a failure is logged and its one message shown over
// `roditelj` -- PORUKA_NEMA_VEZE while the server is away, PORUKA_ZAKLJUCANO
// for a lock conflict, `porukaGreske` (PORUKA_PROMENA when not given)
// otherwise.  True when the read went through; the screen keeps what it
// showed before and stays usable either way.
bool citaj(QWidget* roditelj, const QString& porukaGreske, const std::function<void()>& posao);
bool citaj(QWidget* roditelj, const std::function<void()>& posao);

// The same for a read that gives a value: the value, or nothing when the
// read failed (its message shown).
template <class F>
auto procitaj(QWidget* roditelj, F&& posao) -> std::optional<std::invoke_result_t<F&>>
{
    std::optional<std::invoke_result_t<F&>> r;
    citaj(roditelj, [&] { r.emplace(posao()); });
    return r;
}

} // namespace Ekran
