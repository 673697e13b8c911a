/*
 * Builds the HCP end-of-day command files and delivers each through UredjajFajl::napisi under its
 * own counter. komanda wraps one DATA line in KOMANDE under ZAGLAVLJE; storniranje writes the row
 * of -1 values under the same header; artikalZamena writes the placeholder article under
 * UredjajFajl::XmlZaglavlje, the receipts' header.
 */
#include "kod/uredjaj/hcp/hcp_komande.h"

namespace HcpKomande {

QString periodicni(const QDate& od, const QDate& doDana)
{
    // FROM carries a four-digit year and TO a two-digit one.
    return QStringLiteral("<DATA CMD=\"PERIODICNI_IZVESTAJ\" FROM=\"%1\" TO=\"%2\" />")
        .arg(od.toString(QStringLiteral("ddMMyyyy")), doDana.toString(QStringLiteral("ddMMyy")));
}

QByteArray komanda(const QString& linija)
{
    return UredjajFajl::linije({ZAGLAVLJE, QStringLiteral("<KOMANDE>"), linija, QStringLiteral("</KOMANDE>")});
}

QByteArray storniranje()
{
    return UredjajFajl::linije({ZAGLAVLJE, QStringLiteral("<RACUN>"),
                                QStringLiteral("    <DATA BCR=\"-1\" PRC=\"-1\" AMN=\"-1\" />"),
                                QStringLiteral("</RACUN>")});
}

QByteArray artikalZamena()
{
    return UredjajFajl::linije(
        {UredjajFajl::XmlZaglavlje, QStringLiteral("<ARTICAL>"),
         QStringLiteral("    <DATA PLU=\"32000\" DESC=\"ARTIKAL JEDAN\" VAT=\"0\" BCR=\"-1\" PRC=\"1\" DEP=\"1\" MES=\"0\" />"),
         QStringLiteral("</ARTICAL>")});
}

Isporuka posaljiKomandu(const QSqlDatabase& db, int brojKase, const QString& putanjaFK, const QString& linija)
{
    return UredjajFajl::napisi(db, brojKase, UredjajFajl::HcpKom, putanjaFK, komanda(linija));
}

Isporuka posaljiStorniranje(const QSqlDatabase& db, int brojKase, const QString& putanjaFK)
{
    // The cancel file takes the receipt counter, so it uses up a RAC number like a receipt does.
    return UredjajFajl::napisi(db, brojKase, UredjajFajl::HcpRac, putanjaFK, storniranje());
}

Isporuka posaljiArtikalZamenu(const QSqlDatabase& db, int brojKase, const QString& putanjaFK)
{
    // The placeholder takes the article counter, sharing ART numbers with receipts' article files.
    return UredjajFajl::napisi(db, brojKase, UredjajFajl::HcpArt, putanjaFK, artikalZamena());
}

} // namespace HcpKomande
