#pragma once
// Report and service commands of the two Galeb families, numbered by the
// till's `BrojCMDServis` (committed before the file is named):
//  - Galeb ("5"): the command packet "CMD_<n>.xml", an XML data packet with
//    one ROW, delivered into the gateway's fixed folder
//    "C:\MetaLINE\Exch\Lnk\To_FP\";
//  - Galeb GP 350 ("7"): the command text "CMD_<n>.txt", one line,
//    delivered into `PutanjaFK`.

#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace GalebKomande {

inline const UredjajFajl::Vrsta Paket{BrojacUredjaja::BrojCMDServis, QStringLiteral("CMD_"), QStringLiteral(".xml"), 0, {}};
inline const UredjajFajl::Vrsta Tekst{BrojacUredjaja::BrojCMDServis, QStringLiteral("CMD_"), QStringLiteral(".txt"), 0, {}};

inline const QString FOLDER_GALEB = QStringLiteral("C:\\MetaLINE\\Exch\\Lnk\\To_FP\\");
inline const QString ODGOVORI_GALEB = QStringLiteral("C:\\MetaLINE\\Exch\\Lnk\\From_FP\\");
inline const QString ODGOVORI_GP350 = QStringLiteral("c:\\Galeb_GP_350\\From\\");

// The ROW lines of the packet.
inline const QString PRESEK = QStringLiteral("<ROW KOMANDA=\"80\" TEKST=\"Presek stanja\" />");
inline const QString DNEVNI = QStringLiteral("<ROW KOMANDA=\"90\" TEKST=\"Dnevni izvestaj\" />");
inline const QString BRISANJE = QStringLiteral("<ROW KOMANDA=\"140\" TEKST=\"Brisanje artikala iz FP\" />");
// Row 100: the period as ddMMyy-ddMMyy.
QString periodicni(const QDate& od, const QDate& doDana);

// The GP 350 lines.
inline const QString REP_X = QStringLiteral("REP-X");
inline const QString REP_Z = QStringLiteral("REP-Z");
inline const QString DEL_ART = QStringLiteral("DEL-ART");
// "PERIOD ddMMyy ddMMyy".
QString period(const QDate& od, const QDate& doDana);

QByteArray paket(const QString& red);
QByteArray tekst(const QString& linija);

Isporuka posaljiPaket(const QSqlDatabase& db, int brojKase, const QString& red);
Isporuka posaljiTekst(const QSqlDatabase& db, int brojKase, const QString& putanjaFK, const QString& linija);

} // namespace GalebKomande
