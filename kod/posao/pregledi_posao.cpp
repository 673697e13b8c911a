/*
 * Builds the report queries for turnover, tables, operators and stock from named queries in
 * Katalog, rewriting fixed lines of each one and binding parameters before opening it. Most
 * date-bounded reports take a business-day window from period. PoslovniDan::postaviRacune writes
 * the bill condition into the line number given, so each number is tied to that catalog query's
 * layout.
 */
#include "kod/posao/pregledi_posao.h"

#include "kod/baza/katalog.h"

namespace PreglediPosao {

// If either day yields no window, there is no period. Otherwise the period starts where the first
// day's window starts and ends, exclusively, where the last day's window ends. Example: the 1st to
// the 3rd covers three business days.
std::optional<PoslovniDan::Prozor> period(const QDate& od, const QDate& doDana, const QString& radnoVreme)
{
    auto p = PoslovniDan::prozor(od, radnoVreme);
    const auto kraj = PoslovniDan::prozor(doDana, radnoVreme);
    if (!p || !kraj)
        return std::nullopt;
    p->doIskljucivo = kraj->doIskljucivo;
    return p;
}

namespace {

Skup otvori(Upit& u, const QSqlDatabase& db)
{
    return u.otvori(db);
}

} // namespace

Skup poDatumu(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
    PoslovniDan::postaviRacune(u, 6, p);
    return otvori(u, db);
}

Skup poVremenu(const QSqlDatabase& db, const QString& od, const QString& doVremena)
{
    Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
    // Characters 12 to 16 of UNETO are compared as text with the trimmed bounds, so the bounds
    // must use the same fixed-width form as that slice. No date is involved, so every day in the
    // data counts.
    u.setLine(6, QStringLiteral(
        "WHERE ((Substring(zaduzenje.UNETO,12,5)>=:D1) And (Substring(zaduzenje.UNETO,12,5)<=:D2))"));
    u.postavi(QStringLiteral("D1"), od.trimmed(), TipParametra::Tekst);
    u.postavi(QStringLiteral("D2"), doVremena.trimmed(), TipParametra::Tekst);
    return otvori(u, db);
}

Skup sviStolovi(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("Q_SVI_STOLOVI"));
    PoslovniDan::postaviRacune(u, 4, p);
    return otvori(u, db);
}

Skup stavkeStola(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sto)
{
    Upit u = Katalog::upit(QStringLiteral("Q_BR_STOLA"));
    PoslovniDan::postaviRacune(u, 6, p);
    u.postavi(QStringLiteral("STO_BR"), sto);
    return otvori(u, db);
}

Skup stoloviArtikla(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sifraRobe)
{
    Upit u = Katalog::upit(QStringLiteral("Q_STO_ARTIKLI"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.postavi(QStringLiteral("SR"), sifraRobe);
    return otvori(u, db);
}

Skup artikliZaStolove(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qartikli"));
    // Every active article except kind 3, the raw materials in the article kind labels.
    u.setLine(10, QStringLiteral("Where VrstaArtikli <> 3"));
    u.setLine(11, QStringLiteral("and Aktivan = 1"));
    return otvori(u, db);
}

Skup operateri(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("QOperateri"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.setLine(8, QString());
    return otvori(u, db);
}

Skup operaterPoDanima(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int konobar)
{
    Upit u = Katalog::upit(QStringLiteral("QOperateri1"));
    // Per business day, not per calendar date: under "2" the bills after
    // midnight belong to the day before.
    const QString dan = PoslovniDan::danRacuna(p);
    // The same business-day expression is selected, grouped and ordered on, so each row's date is
    // the day its bills were grouped under.
    u.setLine(5, QStringLiteral("konobar.konobar, ") + dan + QStringLiteral(" as DatumDokumenta"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.setLine(8, QStringLiteral("and konobar.rbr = :K"));
    u.setLine(10, QStringLiteral("Group by konobar.konobar, ") + dan);
    u.setLine(11, QStringLiteral("ORDER BY ") + dan);
    u.postavi(QStringLiteral("K"), konobar);
    return otvori(u, db);
}

Skup lager(const QSqlDatabase& db, bool samoPozitivno)
{
    Upit u = Katalog::upit(QStringLiteral("QLager"));
    // When true, only articles whose stock in minus stock out is above zero remain. When false,
    // the line is emptied and every article is listed.
    u.setLine(14, samoPozitivno ? QStringLiteral("Having (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) > 0   ")
                                : QString());
    return otvori(u, db);
}

Skup karticaRobe(const QSqlDatabase& db, int sifraRobe)
{
    Upit u = Katalog::upit(QStringLiteral("QLagerPromet1"));
    u.postavi(QStringLiteral("SR"), sifraRobe);
    return otvori(u, db);
}

QString upitLagera(int vrsta)
{
    static const char* imena[] = {"Q_LR_LAger", "Q_LR_LAger1", "Q_LR_LAger2"};
    // vrsta is clamped to 0..2, so 5 opens Q_LR_LAger2 and −1 opens Q_LR_LAger.
    return QString::fromLatin1(imena[qBound(0, vrsta, 2)]);
}

Skup lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan)
{
    Upit u = Katalog::upit(upitLagera(vrsta));
    u.setLine(16, QString());
    u.postavi(QStringLiteral("D"), dan, TipParametra::Datum);
    return otvori(u, db);
}

} // namespace PreglediPosao
