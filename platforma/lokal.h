#pragma once
// The number and date formats the whole program works with, whatever the
// desktop's language: thousands ",", decimal ".", two decimals, "HH:mm:ss",
// "dd.MM.yyyy".  Only this process is changed, never the desktop's settings.

#include <QLocale>

namespace Lokal {

void nametni();

// The locale every widget and conversion of the program uses after nametni().
QLocale programski();

inline const char* KRATAK_DATUM = "dd.MM.yyyy";
inline const char* FORMAT_VREMENA = "HH:mm:ss";

} // namespace Lokal
