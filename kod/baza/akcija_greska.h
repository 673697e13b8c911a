#pragma once
// An action for work whose callers take failures as BazaGreska (the
// schema's set-up, the installer, the time view's sums).

#include <QSqlDatabase>

#include <functional>

namespace Baza {

// Runs `posao` through Baza::akcija (one transaction, a lock conflict run
// again, a dropped connection reopened); when it did not commit, the last
// run's BazaGreska is thrown, or one with the action's text (a refusal, a
// failed COMMIT).
void akcijaIliGreska(const QSqlDatabase& db, const std::function<void()>& posao);

} // namespace Baza
