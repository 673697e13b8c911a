#pragma once
// Command files of the HCP gateway written by the end-of-day screen:
//  - the command file "KOM_<HCPKom>.xml": one DATA element with a command
//    (reports, deleting the device's articles, service queries);
//  - the receipt-cancel file "RAC_<HCPRac>.xml": one item row of -1 values,
//    which cancels a receipt the device left open;
//  - the placeholder article file "ART_<HCPArt>.xml": one article (PLU
//    32000, "ARTIKAL JEDAN") the device keeps after the day close.
// Each takes its counter's next number, committed before the file is named,
// and goes through the one writer (UredjajFajl::napisi) into the gateway
// folder `PutanjaFK`.

#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace HcpKomande {

// First line of the command and cancel files (a blank before "?>", unlike
// the receipts).
inline const QString ZAGLAVLJE =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");

// The command lines.
inline const QString PRESEK_STANJA = QStringLiteral("<DATA CMD=\"PRESEK_STANJA\"/>");
inline const QString DNEVNI_IZVESTAJ = QStringLiteral("<DATA CMD=\"DNEVNI_IZVESTAJ\"/>");
inline const QString OBRISI_SVE_ARTIKLE = QStringLiteral("<DATA CMD=\"OBRISI_SVE_ARTIKLE\"/>");
inline const QString PRODATI_ARTIKLI = QStringLiteral("<DATA CMD=\"PRODATI_ARTIKLI\"/>");
inline const QString ARTIKLI = QStringLiteral("<DATA CMD=\"ARTIKLI\"/>");
inline const QString ZURNAL = QStringLiteral("<DATA CMD=\"ZURNAL\"/>");
inline const QString PORESKE_STOPE = QStringLiteral("<DATA CMD=\"PORESKE_STOPE\"/>");
inline const QString PROVERI_FISKALNI_DAN = QStringLiteral("<DATA CMD=\"PROVERI_FISKALNI_DAN\"/>");
inline const QString FISKALNI_PODACI = QStringLiteral("<DATA CMD=\"FISKALNI_PODACI\"/>");
inline const QString STANJE_RACUNA = QStringLiteral("<DATA CMD=\"STANJE_RACUNA\"/>");
inline const QString STANJE_KASE = QStringLiteral("<DATA CMD=\"STANJE_KASE\"/>");
inline const QString PROCITAJ_FISKALNI_DAN = QStringLiteral("<DATA CMD=\"PROCITAJ_FISKALNI_DAN\" NO=\"2\" />");
// The periodic report: FROM as ddMMyyyy, TO as ddMMyy (what the gateway reads).
QString periodicni(const QDate& od, const QDate& doDana);

// The files' bytes.
QByteArray komanda(const QString& linija);
QByteArray storniranje();
QByteArray artikalZamena();

// Writes and delivers each file (the counter taken first).
Isporuka posaljiKomandu(const QSqlDatabase& db, int brojKase, const QString& putanjaFK, const QString& linija);
Isporuka posaljiStorniranje(const QSqlDatabase& db, int brojKase, const QString& putanjaFK);
Isporuka posaljiArtikalZamenu(const QSqlDatabase& db, int brojKase, const QString& putanjaFK);

} // namespace HcpKomande
