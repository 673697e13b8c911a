#pragma once
// Command files of the INT Raster ("6") and INT Raster FP 600 ("8") fiscal
// devices: plain text, one numbered record a line, CR LF.
//
// A receipt reads: a 107 article record per item row, the 48 record that
// opens the receipt (the only line in which the two families differ: the
// operator password, one digit for "6", four for "8"), a 52 sale record per
// row in the same order, the 51 subtotal, a 53 payment record for each of
// cash, cheque and card that is not 0 (in that order), the 56 close record.
// Its work file is "C:\kasa\racun.txt"; the gateway reads "komanda.txt".
// The finish command (53 and 56 without fields) closes a receipt the device
// left open; it and the X and Z reports have the work file
// "C:\kasa\komanda.txt".  No till counter, no answer.
//
// Item rows of every bill source are HcpStavka rows: whole bill, round and
// repeat summed per article and price (Hcp::saberi), the split part and a
// re-issue one row per item, the rural household service one row of the
// service article at the bill total with quantity 1.

#include "kod/uredjaj/zajednicko/komandni_fajl.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace IntRaster {

// Where the receipt comes from, for the VAT group of tariff "1": "2" on the
// payment screen's receipts (bill, round, split, repeat, rural service),
// "1" on a re-issue of an issued bill.
enum class Izvor { Naplata, Reizdavanje };

// The device: family "6" or "8" (TIPKASA, by its first character) and the
// operator password of the 48 record.
struct Uredjaj {
    QString tipKase;
    QString lozinka;
};

// The operator password of each family is a value of the device's
// configuration, kept in the settings file: section INT_LOZINKA for "6",
// FP600_LOZINKA for "8", key `txt`.
inline const QString LOZINKA_INT = QStringLiteral("INT_LOZINKA");
inline const QString LOZINKA_FP600 = QStringLiteral("FP600_LOZINKA");
// The values a new till's settings file starts with (the devices' own
// operator passwords are set on the service screen).
inline const QString POCETNA_LOZINKA_INT = QStringLiteral("1");
inline const QString POCETNA_LOZINKA_FP600 = QStringLiteral("0000");
// Whether `lozinka` has the shape of the operator password of family `tip`
// ("6": one digit, "8": four digits).
bool ispravnaLozinka(QChar tip, const QString& lozinka);
// What the user is told when it has not: "... mora imati jednu cifru".
QString porukaLozinke(QChar tip);
// The device of the family `tipKase` with its password from the settings
// file (Putanje::iniFajl(), read at each call; blanks around it trimmed,
// empty when it is not there).
Uredjaj izPodesavanja(const QString& tipKase);

inline const QString RADNI_RACUN = QStringLiteral("racun.txt");
inline const QString RADNA_KOMANDA = QStringLiteral("komanda.txt");
inline const QString IME = QStringLiteral("komanda.txt");   // what the gateway reads
// Characters of the 107 record's name field: code, a blank, the name.
constexpr int NAZIV = 22;

// The receipt's bytes.  Refused (greska): a family other than "6"/"8", a
// password of another shape (the message names its setting), a first row
// whose tariff has no VAT group.
SadrzajFajla racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, const Uredjaj& uredjaj,
                   Izvor izvor = Izvor::Naplata);
// The finish command: "53,1,______,_,__;" and "56,1,______,_,__;".
QByteArray zavrsetak();
// X report "350,1,______,_,__;[E1];" and Z report "69,1,______,_,__;0;".
QByteArray xIzvestaj();
QByteArray zIzvestaj();

// Writes the receipt of the rows into "C:\kasa\racun.txt" and delivers it as
// "komanda.txt" into `ciljniFolder` (the `PutanjaFK` setting), never over a
// file the gateway has not taken yet (UredjajFajl::napisiStalno).  `db` and
// `brojKase` are unused (the family has no counter); they keep the call the
// same as the other families'.
Isporuka isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, const Uredjaj& uredjaj,
                       Izvor izvor = Izvor::Naplata);
// A command file (the finish command, an X or Z report) through
// "C:\kasa\komanda.txt" into "komanda.txt".
Isporuka isporuciKomandu(const QString& ciljniFolder, const QByteArray& sadrzaj);

} // namespace IntRaster
