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

// A finger's tap in the middle of `w`: only on a control that is shown,
// enabled and not pushed out of its window; otherwise nothing is done and
// the reason is returned (empty after a tap).
QString tapni(QWidget* w);

// `cifre` tapped on the digit pad shown in `prozor` (the one shown key of
// each digit's caption); the reason when a key is missing or cannot be
// tapped.
QString tapniCifre(QWidget* prozor, const QString& cifre);

} // namespace Modalno
