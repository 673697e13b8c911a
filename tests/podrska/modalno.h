#pragma once

#include <QString>

#include <functional>

class QWidget;

// A screen's modal windows driven as a user drives them.
namespace Modalno {

// Runs `otvori`, which opens a modal window and waits in it; once the window
// is up, `u` runs on it.  A window `u` leaves open is then closed (rejected).
// Returns whether a modal window came up.
bool uModalnom(const std::function<void()>& otvori, const std::function<void(QWidget*)>& u);

// Before the application is made: an offscreen screen of 1280 × 1024 (the
// tills' smallest), its description written into `folder`.  false when it
// cannot be written.
bool ekran1280(const QString& folder);

// The name of the staff-code pop-up's key for the digit `c`.
QString tasterSifre(QChar c);

} // namespace Modalno
