#include "kod/posao/dokumenti/dostava_www_posao.h"

#include "kod/baza/katalog.h"

namespace DostavaWwwPosao {

Skup racuni(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("QIzdatiRacun_WWW"));
    u.setLine(8, QStringLiteral("and Ukupno <> 0"));
    return u.otvori(db);
}

Skup stavke(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QIzdatiRacunStavke_www"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

Skup prodato(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("QPromet_Robe_www"));
    // Line 6 is the window's condition; the date bounds let the index on
    // the bill's date narrow the rows before the time is compared.
    PoslovniDan::postaviRacune(u, 6, p);
    return u.otvori(db);
}

IzvestajiPosao::Izlaz izvestaj(const Skup& prodato, const QString& datum, bool pos)
{
    IzvestajiPosao::Izlaz i;
    i.sablon = pos ? SABLON_POS : SABLON_A4;
    i.skupovi[QStringLiteral("QPromet_Robe_www")] = prodato;
    i.glavni = QStringLiteral("QPromet_Robe_www");
    i.promenljive[QStringLiteral("W_Datum")] = datum;
    return i;
}

} // namespace DostavaWwwPosao
