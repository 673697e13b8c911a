#pragma once
// The bill the payment tests settle: bill 15 on table 3, waiter 1 "Marko",
// eight items in three rounds over every article kind (goods, goods by the
// measure, own product with a recipe of two raw materials, raw material,
// service, "Ostalo"), one of them of a fractional quantity (1.25 beer at
// 150 = 187.50), 3,577.50 in all.

#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace Racun15 {

constexpr int RACUN = 15, STO = 3;
constexpr double UKUPNO = 3577.5;

// Rows {round, article, quantity, price}.
const QList<QVariantList>& stavke();

// Articles, recipes, the bill and its items (tables, tills and staff are the
// caller's).  Throws BazaGreska.
void upisi(const QSqlDatabase& db);

// The turnover reset (the generation counted up) and a new guest's bill
// that took number 15 on table 3 with the same items, the bill counter at
// `poslednji`: what a payment screen opened before the reset still shows
// by number.  Throws BazaGreska.
void posleBrisanjaPrometa(const QSqlDatabase& db, int poslednji);

} // namespace Racun15
