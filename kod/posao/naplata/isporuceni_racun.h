#pragma once
// The fiscal receipt a settlement delivered, kept with the bill.
//
// The settlement writes it in its own transaction, so it is in the
// database exactly when the settlement is:
// the bill that holds the paid items, the till that issued it, the device
// family, the receipt's lines as the writer got them (names, tariffs,
// prices, quantities, in the receipt's order: a split part by round and
// entry, the rural household service as its one service line) and the
// payments it carried.
//
// "Ponovi račun" sends exactly that again, and only from the till that
// issued it, for a bill that is still paid, not cancelled and not on hold:
// its lines are the payment's by construction, whatever became of the
// items, the articles or the payment screen since.

#include "kod/uredjaj/hcp/hcp.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace IsporuceniRacun {

struct Racun {
    int broj = 0;            // the bill that holds the paid items
    int brojKase = 0;        // the till that delivered it
    QChar porodica;          // TIPKASA's first character
    QList<HcpStavka> redovi; // the receipt's lines, in its order
    HcpPlacanje placanje;    // what it carried as paid
};

// What zaPonavljanje reads of the bill besides: the items it holds
// (zaduzenjestavke.RBR), its table and the database's generation.
struct Stanje {
    QList<int> stavke;
    int sto = 0;
    int generacija = 0;
};

// Keeps `r`, issued at `kada`, inside the caller's transaction (the
// settlement's).  Throws BazaGreska.
void zapamti(const QSqlDatabase& db, const Racun& r, const QDateTime& kada);

// A column for a read of `zaduzenje` (its own name, not aliased): the till
// that delivered the bill's last kept receipt, NULL when none is kept.
QString kolonaKase();

// Why a repeat is refused.
inline const QString PORUKA_NEMA = QStringLiteral("Nema računa za ponavljanje.");
QString porukaStorniran(int broj);
QString porukaNaCekanju(int broj);
QString porukaDrugaKasa(int broj, int kasa);
QString porukaNijeIzdat(int broj);
QString porukaDrugiUredjaj(int broj);

// Inside the repeat's transaction: the bill `broj` locked, and the receipt
// this till (`brojKase`, family `porodica`) delivered for it, the last one
// when there were several.  A bill that is not paid, is cancelled or on
// hold, whose last receipt another till delivered, for which this till
// delivered none, or whose receipt went to another device family throws
// Baza::Odbijanje with the reason; so does a repeat asked by a screen that
// read the bill before a turnover reset (`generacija` other than
// broj.Generacija now: `porukaGeneracije`).  Throws BazaGreska.
// With `stanje` the bill's Stanje comes in the same read.
Racun zaPonavljanje(const QSqlDatabase& db, int broj, int brojKase, QChar porodica,
                    std::optional<int> generacija = {}, const QString& porukaGeneracije = {},
                    Stanje* stanje = nullptr);

} // namespace IsporuceniRacun
