#pragma once
// The receipts of an issued bill sent again from the issued-bills screen,
// for HCP (family "2": the article file and the receipt file) and Galeb
// GP 350 (family "7": the receipt text).  Same formats as the payment's,
// built from the stored bill:
//  - one line per stored item (an article ordered in two rounds gives two);
//  - the amounts stored on the bill (`Kes`, `Kartica`, `Cek`);
//  - HCP: the article file names the item by the name stored on it when it
//    was ordered (`ImeRobe`), the receipt file carries the price rounded
//    to two decimals;
//  - GP 350: the article's current name; the unit price and the three
//    amounts with two decimals and thousands separators ("1,500.00").
// File numbers come from the same counters as the payment's, committed
// before the file is named (UredjajFajl), so two re-issued receipts never
// share a name.

#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace PonovljeniRacun {

// One stored item of the issued bill.
struct Stavka {
    int sifra = 0;          // SifraRobe
    QString tarifa;         // Tarifa, as stored
    double cena = 0;        // Cena
    double kolicina = 0;    // Kolicina
    QString naziv;          // the article's current name (artikli.Naziv)
    QString imeRobe;        // the name stored on the item (zaduzenjestavke.ImeRobe)
    QString barkod;         // the article's bar code (artikli.barkod; CT)
};

// The HCP files' bytes.
QByteArray hcpArtikli(const QList<Stavka>& stavke);
QByteArray hcpRacun(const QList<Stavka>& stavke, const HcpPlacanje& placanje);
// The GP 350 text, or why it cannot be written (a value that does not fit
// its column, a tariff that is not one character).
SadrzajFajla gp350(const QList<Stavka>& stavke, const HcpPlacanje& placanje);

// Writes and delivers the files into the gateway folder `ciljniFolder`.
IsporukaRacuna isporuciHcp(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                           const QList<Stavka>& stavke, const HcpPlacanje& placanje);
IsporukaRacuna isporuciGp350(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                             const QList<Stavka>& stavke, const HcpPlacanje& placanje);

} // namespace PonovljeniRacun
