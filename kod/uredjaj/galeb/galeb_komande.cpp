/*
 * Builds Galeb command lines and sends them. A ROW is wrapped into a KOMANDA/TEKST data packet and
 * written to FOLDER_GALEB under the Paket counter. A plain line goes through Tekst into the
 * caller's putanjaFK folder.
 */
#include "kod/uredjaj/galeb/galeb_komande.h"

#include "kod/uredjaj/hcp/hcp_komande.h"

namespace GalebKomande {

namespace {
QString ddmmyy(const QDate& d)
{
    // Dates are written as day, month and a two-digit year, with no separators.
    return d.toString(QStringLiteral("ddMMyy"));
}
} // namespace

QString periodicni(const QDate& od, const QDate& doDana)
{
    // The range becomes a single TEKST value, with the two dates joined by a hyphen.
    return QStringLiteral("<ROW KOMANDA=\"100\" TEKST=\"%1-%2\"/>").arg(ddmmyy(od), ddmmyy(doDana));
}

QString period(const QDate& od, const QDate& doDana)
{
    return QStringLiteral("PERIOD %1 %2").arg(ddmmyy(od), ddmmyy(doDana));
}

QByteArray paket(const QString& red)
{
    // red is inserted as given, without XML escaping, so the caller supplies the whole ROW
    // element.
    return UredjajFajl::linije({
        HcpKomande::ZAGLAVLJE,
        QStringLiteral("<DATAPACKET Version=\"2.0\">"),
        QStringLiteral("<METADATA>"),
        QStringLiteral("<FIELDS>"),
        QStringLiteral("<FIELD attrname=\"KOMANDA\" fieldtype=\"string\" WIDTH=\"3\" />"),
        QStringLiteral("<FIELD attrname=\"TEKST\" fieldtype=\"string\" WIDTH=\"40\"/>"),
        QStringLiteral("</FIELDS>"),
        QStringLiteral("<PARAMS LCID=\"0\" />"),
        QStringLiteral("</METADATA>"),
        QStringLiteral("<ROWDATA>"),
        red,
        QStringLiteral("</ROWDATA>"),
        QStringLiteral("</DATAPACKET>"),
    });
}

QByteArray tekst(const QString& linija)
{
    return UredjajFajl::linije({linija});
}

Isporuka posaljiPaket(const QSqlDatabase& db, int brojKase, const QString& red)
{
    return UredjajFajl::napisi(db, brojKase, Paket, FOLDER_GALEB, paket(red));
}

Isporuka posaljiTekst(const QSqlDatabase& db, int brojKase, const QString& putanjaFK, const QString& linija)
{
    return UredjajFajl::napisi(db, brojKase, Tekst, putanjaFK, tekst(linija));
}

} // namespace GalebKomande
