/*
 * Builds the Galeb receipt packet as XML lines: a fixed header and field metadata, one ROW per
 * item, the closing KRAJBONA row, and the payment rows. The caller's Redosled only decides which
 * amount fills which PAY slot. Writing the bytes to disk is left to the caller.
 */
#include "kod/uredjaj/galeb/galeb.h"

#include "platforma/formati.h"

namespace Galeb {

QByteArray paket(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje, Redosled redosled)
{
    using UredjajFajl::xml;
    QStringList l{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"),
        QStringLiteral("<DATAPACKET Version=\"2.0\">"),
        QStringLiteral("<METADATA>"),
        QStringLiteral("<FIELDS>"),
        QStringLiteral("<FIELD attrname=\"ART_ID\" fieldtype=\"string\" WIDTH=\"20\" />"),
        QStringLiteral("<FIELD attrname=\"TAX_ID\" fieldtype=\"string\" WIDTH=\"1\" />"),
        QStringLiteral("<FIELD attrname=\"PLU_NAZIV\" fieldtype=\"string\" WIDTH=\"40\" />"),
        QStringLiteral("<FIELD attrname=\"CENA\" fieldtype=\"fixedFMT\" DECIMALS=\"2\" WIDTH=\"15\" />"),
        QStringLiteral("<FIELD attrname=\"KOLICINA\" fieldtype=\"fixedFMT\" DECIMALS=\"3\" WIDTH=\"15\" />"),
        QStringLiteral("</FIELDS>"),
        QStringLiteral("<PARAMS LCID=\"0\" />"),
        QStringLiteral("</METADATA>"),
        QStringLiteral("<ROWDATA>"),
    };
    for (const HcpStavka& s : stavke) {
        const QString sifra = QString::number(s.sifra);
        // The code appears twice: alone in ART_ID, and in front of the name in PLU_NAZIV, where
        // the joined text is cut to NAZIV (32) characters.
        l << QStringLiteral("    <ROW ART_ID=\"%1\" TAX_ID=\"%2\" PLU_NAZIV=\"%3\" CENA=\"%4\" KOLICINA=\"%5\" />")
                 .arg(sifra, xml(s.tarifa), xml(UredjajFajl::skrati(sifra + u' ' + s.naziv, NAZIV)),
                      Formati::opsti(s.cena), Formati::opsti(s.kolicina));
    }
    // This row is always written, even with no items, and it comes before any payment row.
    l << QStringLiteral("      <ROW ART_ID=\"KRAJBONA\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"0.00\" KOLICINA=\"0.000\" />");
    const qint64 naplata[] = {placanje.cek, placanje.kartica, placanje.gotovina};
    const qint64 ponovi[] = {placanje.gotovina, placanje.cek, placanje.kartica};
    // Slot numbers follow the position in the chosen array, not the count of rows written. A
    // Naplata with cheque 0, card 500 and cash 1000 writes PAY_2 and PAY_3 and no PAY_1.
    const qint64* slotovi = redosled == Redosled::Naplata ? naplata : ponovi;
    for (int i = 0; i < 3; ++i) {
        if (slotovi[i] != 0)
            l << QStringLiteral("    <ROW ART_ID=\"PAY_%1\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"%2\" KOLICINA=\"0.000\" />")
                     .arg(i + 1)
                     .arg(UredjajFajl::iznosPolja(slotovi[i]));
    }
    l << QStringLiteral("</ROWDATA>") << QStringLiteral("</DATAPACKET>");
    return UredjajFajl::linije(l);
}

} // namespace Galeb
