#pragma once
// Stock movements booked as the program books them, for the tests of the
// stock card and the stock lists, and the comparison of a list with the
// catalogue's query it stands for.

#include "platforma/skup.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

namespace Promet {

// A sale at the till: the bill's items {article, quantity} at `cena`, VAT
// 20, booked as the settlement books them (an own product's raw materials
// by recipe).  Throws BazaGreska.
void prodaj(const QSqlDatabase& db, int brDok, const QDateTime& kada, const QList<std::pair<int, double>>& stavke,
            double cena = 100);

// Rows of one kind (receipt, revaluation, write-off) booked as the back
// office books them, at the price and book price `cena`.
void knjizi(const QSqlDatabase& db, int brDok, const QDateTime& kada, int tipDok, int sifra, double ulaz, double izlaz,
            double cena);

// The storno of the sale `brDok`.
void storniraj(const QSqlDatabase& db, int brDok);

// Empty when `novi` holds the columns of `stari` with the same types, the
// same rows in the same order, NULLs alike and numbers within 1e-6 (an
// exact decimal sum against a binary one); else where they differ first.
QString razlika(const Skup& novi, const Skup& stari);

} // namespace Promet
