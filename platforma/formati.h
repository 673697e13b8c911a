#pragma once
// The program's fixed number, date and time texts: "." decimal, "," thousands,
// dates "dd.MM.yyyy", times "HH:mm:ss".  They never depend on the locale of
// the machine or the process.

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QString>
#include <QTime>

#include <optional>

namespace Formati {

// General form: at most 15 significant digits, "." decimal, no grouping,
// no trailing zeros and no exponent ("1234.5", "0.00001", "100").
QString opsti(double v);

// "#,##0.00": "1,234.50".
QString dveDecimale(double v);

// "#,##0.###": "1,234.5", "2", "0.333".
QString doTriDecimale(double v);

// The largest amount in para the program keeps: 2^53, so that every para
// up to it is exact in a double and a sum of many stays far from the end of
// qint64.
inline constexpr qint64 NAJVISE_PARA = Q_INT64_C(9007199254740992);

// Amount in dinars to para (hundredths), halves to even on the binary value:
// 0.125 -> 12, 0.375 -> 38, 1.005 -> 100 (1.005 is stored a hair below).
// None when the value is not a number or its para fall outside
// ±NAJVISE_PARA: the caller refuses it and says why.
std::optional<qint64> uParePoGranici(double dinari);

// The same for a value the entry paths have already bounded (a stored
// price, a bill total).  One outside the bounds is never 0: it becomes the
// nearest bound (±NAJVISE_PARA; a value that is not a number +NAJVISE_PARA),
// so a total built from it can never match a payment, and the log says so.
qint64 uPare(double dinari);
double izPara(qint64 pare);

QString datum(const QDate& d);              // dd.MM.yyyy
QString vreme(const QTime& t);              // HH:mm:ss
QString datumVreme(const QDateTime& dt);    // dd.MM.yyyy HH:mm:ss
QString sqlDatum(const QDate& d);           // yyyy-MM-dd

// A value of a dataset as a grid or a report shows it: numbers in the
// general form, dates and times as above, NULL as an empty text.
QString vrednost(const QVariant& v);

// An amount as typed: blanks around it ignored, "." decimal, "," only as a
// thousands separator in whole groups of three ("1,500.25"; "1,5" is refused).
// No exponent.  Empty or malformed text: 0 with *ok = false.
double broj(const QString& tekst, bool* ok = nullptr);

// A text cut to at most `znakova` characters as a database column counts
// them (code points), at a boundary between the characters a reader sees
// (grapheme clusters): an emoji, a letter with its accent or a flag is kept
// whole or left out whole, never split into "?".
QString zaKolonu(const QString& tekst, int znakova);

// A text as a search compares it: lower case, the letters without their
// marks ("Đorđe Šuković" -> "dorde sukovic"), since the on-screen keyboard
// has neither capitals nor č ć đ š ž; "dj", the usual plain spelling of đ,
// folds to "d" as đ does ("djordje" -> "dorde").
QString zaPretragu(const QString& tekst);
// Whether `tekst` holds `trazeno` as a search typed by touch finds it.
bool sadrzi(const QString& tekst, const QString& trazeno);

} // namespace Formati
