#pragma once
// The value of a bill's items in para, one rule for every total of a bill.
//
// Each item's value is its price × quantity rounded once to the para,
// halves to even -- as a fiscal device computes a receipt line.  Every total
// of a bill (the sales screen, the pre-bill, the payment screen, the bill's
// row, the payment written on the receipt) is the sum of those values, so
// they all agree, and a receipt's payment is the sum of its lines.

#include <QString>
#include <QtGlobal>

namespace Pare {

// One item's value.  A price in para and a quantity in thousandths (what
// the till stores) are multiplied exactly: 10.01 × 0.5 = 5.005 -> 5.00,
// 0.01 × 1.5 = 0.015 -> 0.02.  Other values go through
// Formati::uPare(cena × kolicina).
qint64 vrednost(double cena, double kolicina);

// A running total: `zbir` + `vrednost`, kept within ±Formati::NAJVISE_PARA.
qint64 dodaj(qint64 zbir, qint64 vrednost);

// The total of a bill's item rows, read from a dataset (`kolona(ime)`,
// `vrednost(red, kolona)`, `brojRedova()`): the sum of each row's value of
// `kolonaCene` × Kolicina.
template <typename Redovi>
qint64 zbirRedova(const Redovi& redovi, const QString& kolonaCene = QStringLiteral("Cena"))
{
    const int c = redovi.kolona(kolonaCene);
    const int k = redovi.kolona(QStringLiteral("Kolicina"));
    qint64 r = 0;
    for (int i = 0; i < redovi.brojRedova(); ++i)
        r = dodaj(r, vrednost(redovi.vrednost(i, c).toDouble(), redovi.vrednost(i, k).toDouble()));
    return r;
}

// Whether two lines of one price may be written as one: true when the
// joined line's value is the sum of the two (always so for whole
// quantities at para prices), so joining them changes no total.
bool spojivo(double cena, double kolicina1, double kolicina2);

} // namespace Pare
