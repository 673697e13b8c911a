#pragma once
// Files of the HCP fiscal gateway for a receipt and for the customer display.
//
// A receipt is two files, written in this order by the same writer
// (UredjajFajl::napisi):
//  - the article file "ART_<HCPArt>.xml": the articles of the receipt;
//  - the receipt file "RAC_<HCPRac>.xml": the items and the payments.
// Both are built from the same item rows.  Where the rows come from:
//  - payment of the whole bill or of one round: the scope's items, summed
//    per article, tariff, price and VAT rate, by article code (saberi());
//  - the split part: the marked items one by one, by round and item number;
//  - repeat of a receipt: all items of the stored bill, summed as for a payment.
//
// Customer display: "KOM_<HCPKom>.xml" shows the article just rung up or the
// idle text.

#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class Skup;

// One item row of a receipt.
struct HcpStavka {
    int sifra = 0;         // SifraRobe (artikli.rbr)
    QString naziv;         // artikli.Naziv, as stored
    QString tarifa;        // Tarifa, as stored ("3", "4", "0", ...)
    double cena = 0;       // Cena: unit price
    double kolicina = 0;   // Kolicina
    double pdv = 0;        // PDV: only tells rows apart when they are summed
};

// Payment amounts in para; a line is written for each one that is not 0.
struct HcpPlacanje {
    qint64 gotovina = 0;   // cash ("Gotovina"), PAY="G"
    qint64 kartica = 0;    // card ("Kartica"), PAY="K"
    qint64 cek = 0;        // cheque ("Ček"), PAY="C"
};

namespace Hcp {

// Codes from this one on go in BCR of the article file, smaller ones in PLU.
constexpr int BCR_OD = 32000;
// Characters of the article name in the article file, and of a display row.
constexpr int NAZIV_ARTIKLA = 34;
constexpr int RED_DISPLEJA = 20;

// Rows summed per article, tariff, price and VAT rate, ordered by article
// code (rows of one code keep the order they first appeared in).
QList<HcpStavka> saberi(const QList<HcpStavka>& redovi);

// Item rows of a query result with the columns SifraRobe, Naziv, Tarifa,
// Cena, Kolicina and optionally PDV, in the result's order.
QList<HcpStavka> izSkupa(const Skup& skup);

// "ART_<n>.xml"
QByteArray artikli(const QList<HcpStavka>& stavke);
// "RAC_<n>.xml"
QByteArray racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);

// "KOM_<n>.xml": the article's name and retail price (`MPCena`), each on a
// row of 20 characters.
QByteArray displejArtikal(const QString& naziv, double mpCena);
// "KOM_<n>.xml": the idle text.
QByteArray displejMirovanje();

// Both files of one receipt (saArtiklima is set).
using IsporukaRacuna = ::IsporukaRacuna;

// Writes and delivers the article file and then the receipt file of the rows
// into the gateway folder `ciljniFolder` (the `PutanjaFK` setting).  Both
// numbers are taken before either file is written, so the two counters
// stay in step whatever becomes of the delivery (ART_n always goes with
// RAC_n after the day close).  The receipt file is written only after the
// article file was delivered; when the receipt file does not go, the
// article file is taken back if the gateway has not read it yet (its
// `putanja` is then empty).
IsporukaRacuna isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                             const QList<HcpStavka>& stavke, const HcpPlacanje& placanje);

// The gateway's answer folder `C:\HCP\From_FP\`: the answer to a file
// carries that file's name.
inline const QString FOLDER_ODGOVORA = QStringLiteral("C:\\HCP\\From_FP\\");
// The lines of the answer to the file `ime`; false when there is no such
// answer or it cannot be read, or it is past FajlSpolja::NAJVISE (then
// `greska` says so; the file is not read).
bool odgovor(const QString& ime, QStringList* linije, QString* greska = nullptr);

} // namespace Hcp
