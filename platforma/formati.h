#pragma once
// The program's fixed number, date and time texts: "." decimal, "," thousands,
// dates "dd.MM.yyyy", times "HH:mm:ss".  They never depend on the locale of
// the machine or the process.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace Formati {

// General form: at most 15 significant digits, "." decimal, no grouping,
// no trailing zeros and no exponent ("1234.5", "0.00001", "100").
QString opsti(double v);

// "#,##0.00": "1,234.50".
QString dveDecimale(double v);

// "#,##0.###": "1,234.5", "2", "0.333".
QString doTriDecimale(double v);

// Amount in dinars to para (hundredths), halves to even on the binary value:
// 0.125 -> 12, 0.375 -> 38, 1.005 -> 100 (1.005 is stored a hair below).
// A value that is not a number or does not fit gives 0.
qint64 uPare(double dinari);
double izPara(qint64 pare);

QString datum(const QDate& d);              // dd.MM.yyyy
QString vreme(const QTime& t);              // HH:mm:ss
QString datumVreme(const QDateTime& dt);    // dd.MM.yyyy HH:mm:ss
QString sqlDatum(const QDate& d);           // yyyy-MM-dd

// An amount as typed: blanks around it ignored, "." decimal, "," only as a
// thousands separator in whole groups of three ("1,500.25"; "1,5" is refused).
// No exponent.  Empty or malformed text: 0 with *ok = false.
double broj(const QString& tekst, bool* ok = nullptr);

} // namespace Formati
