#pragma once
// Six back-office reports printed as HCP text documents on the fiscal
// printer: the operator turnover, the day summary, the drivers' deliveries,
// the stock list, the review of deletions and the article catalogue.
//
// Each has a builder (the file's bytes from its rows, for a given moment)
// and a writer that reads the rows and delivers the document through the
// one writer with the counter HCPTxt.  Windows come from PoslovniDan: the
// operator turnover and the drivers by R_VREME, the day summary always
// 06:00 to 06:00; all half-open.

#include "platforma/skup.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace FpIzvestaji {

inline const QString FOLDER_HCP = QStringLiteral("C:\\HCP\\To_FP\\");

// Operator turnover: rows konobar, BELO, KART, CEKK, UK.  Width 33, the
// closing line padded.
QByteArray prometOperatera(const Skup& operateri, const QDateTime& sada);
// Day summary: the day totals (UK, GOT, KART, CEKK, MZBIR), the operators
// (konobar, TOTALNO, BELO, KART, CEKK, CEKANJE), the top-ups (Naziv,
// kolicina), the deletions (Konobar_Obrisao, brisano_U, brisano_Z).
QByteArray danSaCekanjem(const Skup& ukupno, const Skup& operateri, const Skup& dopune, const Skup& brisanja,
                         const QDateTime& sada);
// Drivers: rows konobar, UK, KUSUR, VremeDokumenta.
QByteArray vozaci(const Skup& redovi, const QDate& dan, const QDateTime& sada);
// Stock list of the kind 0 articles, 1 raw materials, 2 other goods:
// company row (firma_naziv, PJ, firma_adresa, firma_pbroj, firma_grad) and
// rows rbr, Naziv, LAGER.  Width 33, dot closing line.
QByteArray lager(const Skup& firma, int vrsta, const Skup& redovi, const QDate& danas);
// Review of deletions: rows Artikal, Konobar_Obrisao, Kolicina, DAT_VREME
// (rows without an article name are left out).  Width by the slip printer.
QByteArray brisanja(const Skup& firma, const Skup& redovi, int sirina, const QDateTime& sada);
// Article catalogue: rows rbr, Naziv, MPCena.  Width by the slip printer.
QByteArray sifarnik(const Skup& firma, const Skup& artikli, int sirina, const QDate& danas);

// Sold goods of a day: goods (kind 1), own products (kind 2) and services
// (kind 4), each with its rows (SifraRobe, Naziv, PRODATO, Cena, Vrednost)
// and its total (Vrednost; no row or NULL: nothing after "UKUPNO : ", 0 in
// "TOTAL : ").  Width by the slip printer, dot closing line.
struct Prodato {
    Skup roba, robaUk, sp, spUk, usluge, uslugeUk;
};
QByteArray prodato(const Skup& firma, const Prodato& p, int sirina, const QDate& dan, const QDateTime& sada);

// The writers: read the rows, build, deliver.  Throws nothing; a database
// error or a failed delivery comes back in the result.
struct Okruzenje {
    QSqlDatabase db;
    int brojKase = 0;
    QString putanjaFK;       // PutanjaFK
    QString nefiskalni;      // NE_FIS_ISEC: the slip width
    QString radnoVreme;      // R_VREME
};
Isporuka napisiPrometOperatera(const Okruzenje& o, const QDate& dan);
Isporuka napisiDanSaCekanjem(const Okruzenje& o, const QDate& dan);
Isporuka napisiVozace(const Okruzenje& o, const QDate& dan);
Isporuka napisiLager(const Okruzenje& o, int vrsta);
// The review of deletions prints the rows its page shows (its filter
// applied): `redovi` as the grid has them.
Isporuka napisiBrisanja(const Okruzenje& o, const Skup& redovi);
Isporuka napisiSifarnik(const Okruzenje& o);
// The sales of `dan` (06:00 to the next 06:00, whatever R_VREME says).
Isporuka napisiProdato(const Okruzenje& o, const QDate& dan);

} // namespace FpIzvestaji
