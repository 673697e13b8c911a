#pragma once
// Windows-1250, the code page of the old program's workstations and of the
// fiscal devices' text (Latin letters with the Central European accents,
// č ć đ š ž among them).  Our own table, so the result does not depend on
// which codecs the Qt of the machine carries.

#include <QByteArray>
#include <QString>

namespace KodnaStrana {

// Bytes of Windows-1250 as text; bytes the code page leaves undefined
// become U+FFFD.
QString izWindows1250(const QByteArray& bajtovi);

// Whether the code page has the character (and it is no control character).
bool uWindows1250(char32_t c);

// The text with only what the code page can print: a letter it lacks
// becomes its plain letter when it has one ("ñ" -> "n"), Serbian Cyrillic
// becomes its Latin letters ("Ђ" -> "Đ", "љ" -> "lj"), anything else
// (emoji, other scripts, symbols) is dropped.  Control characters stay for
// the caller to handle.
QString zaUredjaj(const QString& tekst);

} // namespace KodnaStrana
