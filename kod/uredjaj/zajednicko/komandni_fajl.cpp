/*
 * Cuts and pads record fields after UredjajFajl::zapis and picks each row's VAT group, carrying
 * the previous row's group over a tariff not in the table.
 */
#include "kod/uredjaj/zajednicko/komandni_fajl.h"

namespace KomandniFajl {

QString skrati(const QString& tekst, int n)
{
    return UredjajFajl::skrati(UredjajFajl::zapis(tekst), n);
}

QString poravnaj(const QString& tekst, int n)
{
    return UredjajFajl::poravnaj(UredjajFajl::zapis(tekst), n);
}

QStringList grupePdv(const QList<HcpStavka>& stavke, const QMap<QChar, QString>& grupe, QString* greska)
{
    QStringList l;
    QString prethodna;
    for (const HcpStavka& s : stavke) {
        // An empty tariff has no first character and counts as not in the table; the first row
        // needs a group, or the receipt is refused.
        const auto g = s.tarifa.isEmpty() ? grupe.cend() : grupe.constFind(s.tarifa.at(0));
        if (g != grupe.cend()) {
            prethodna = *g;
        } else if (prethodna.isEmpty()) {
            *greska = QStringLiteral("Fiskalni račun nije izdat: tarifa \"%1\" artikla %2 %3 nema poresku grupu "
                                     "fiskalnog uređaja. Proverite tarifu artikla.")
                          .arg(UredjajFajl::zapis(s.tarifa).trimmed(), QString::number(s.sifra),
                               UredjajFajl::zapis(s.naziv).trimmed());
            return {};
        }
        l << prethodna;
    }
    return l;
}

} // namespace KomandniFajl
