/*
 * Builds the Geneko receipt and report records and hands them to the gateway through
 * UredjajFajl::napisiStalno. racun maps each row's tariff to a VAT group with
 * KomandniFajl::grupePdv, writes one S record per row and then one T record per non-zero payment.
 * isporuciRacun stops at a refused receipt and otherwise delivers the bytes through
 * isporuciKomandu.
 */
#include "kod/uredjaj/geneko/geneko.h"

#include "platforma/formati.h"

namespace Geneko {

namespace {

// The amount arrives in para and becomes a money value through Formati::izPara before formatting;
// kind '2' gives a record that begins "T,1,______,_,__;2;".
QString placanje(char vrsta, qint64 pare)
{
    return QStringLiteral("T,1,______,_,__;%1;%2;;;;")
        .arg(QString(QLatin1Char(vrsta)), Formati::opsti(Formati::izPara(pare)));
}

} // namespace

SadrzajFajla racun(const QList<HcpStavka>& stavke, const HcpPlacanje& p)
{
    SadrzajFajla r;
    // Keyed by tariff character: tariffs 0 and 1 both print as group 1, 3 as 4 and 4 as 5.
    const QMap<QChar, QString> tabela{{u'0', QStringLiteral("1")},
                                      {u'1', QStringLiteral("1")},
                                      {u'3', QStringLiteral("4")},
                                      {u'4', QStringLiteral("5")}};
    // The groups come back one per row, in the order of `stavke`, so grupe.at(i) below belongs to
    // stavke.at(i); a refusal lands in r.greska and makes r.ok() false.
    const QStringList grupe = KomandniFajl::grupePdv(stavke, tabela, &r.greska);
    if (!r.ok())
        return r;

    QStringList l;
    for (qsizetype i = 0; i < stavke.size(); ++i) {
        const HcpStavka& s = stavke.at(i);
        l << QStringLiteral("S,1,______,_,__;%1;%2;%3;1;1;%4;0;%5;")
                 .arg(KomandniFajl::skrati(s.naziv, NAZIV), Formati::opsti(s.cena), Formati::opsti(s.kolicina),
                      grupe.at(i), QString::number(s.sifra));
    }
    // Cash, cheque, card is the fixed order; a zero amount writes no record.
    if (p.gotovina != 0)
        l << placanje('2', p.gotovina);
    if (p.cek != 0)
        l << placanje('1', p.cek);
    if (p.kartica != 0)
        l << placanje('0', p.kartica);
    r.bajtovi = UredjajFajl::linije(l);
    return r;
}

QByteArray xIzvestaj()
{
    return UredjajFajl::linije({QStringLiteral("X,[1],_______,_,__;")});
}

QByteArray zIzvestaj()
{
    return UredjajFajl::linije({QStringLiteral("Z,[1],_______,_,__;")});
}

Isporuka isporuciRacun(const QSqlDatabase& /*db*/, int /*brojKase*/, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    const SadrzajFajla s = racun(stavke, placanje);
    if (!s.ok()) {
        Isporuka r;
        r.ime = IME;
        r.greska = s.greska;
        return r;
    }
    return isporuciKomandu(ciljniFolder, s.bajtovi);
}

Isporuka isporuciKomandu(const QString& ciljniFolder, const QByteArray& sadrzaj)
{
    return UredjajFajl::napisiStalno(IME, ciljniFolder, sadrzaj);
}

} // namespace Geneko
