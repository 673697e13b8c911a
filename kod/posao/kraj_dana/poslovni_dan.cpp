/*
 * Builds a business day's window from a date and a starting hour, then turns that window into SQL
 * conditions and bound parameters. prozor picks the hour from the setting's first character and
 * napravi fills in the window. tekuciDan, danRacuna and the bill and movement helpers all read the
 * window's start and next start. postaviRacune replaces a query line and binds all four names that
 * line uses, so the two steps must stay together.
 */
#include "kod/posao/kraj_dana/poslovni_dan.h"

namespace PoslovniDan {

namespace {

Prozor napravi(const QDate& dan, int sat)
{
    Prozor p;
    p.dan = dan;
    p.od = QDateTime(dan, QTime(sat, 0));
    // The end is the same hour on the next day and is excluded, so consecutive windows meet
    // without overlapping.
    p.doIskljucivo = QDateTime(dan.addDays(1), QTime(sat, 0));
    p.odPolunoci = sat == 0;
    return p;
}

} // namespace

std::optional<Prozor> prozor(const QDate& dan, const QString& radnoVreme)
{
    if (radnoVreme.startsWith(QLatin1Char('1')))
        return napravi(dan, 0);
    if (radnoVreme.startsWith(QLatin1Char('2')))
        return napravi(dan, 6);
    return std::nullopt;
}

QDate tekuciDan(const QDateTime& sada, const QString& radnoVreme)
{
    const QDate danas = sada.date();
    const auto p = prozor(danas, radnoVreme);
    // Under "2" at 01:27, today's window starts at 06:00, which is later than now, so the day in
    // progress is yesterday.
    return p && sada < p->od ? danas.addDays(-1) : danas;
}

Prozor odSest(const QDate& dan)
{
    return napravi(dan, 6);
}

QString danRacuna(const Prozor& p)
{
    const int sat = p.od.time().hour();
    if (sat == 0)
        return QStringLiteral("zaduzenje.DatumDokumenta");
    // With sat 6 this shifts the bill's instant back six hours, so a bill at 05:59 on day N counts
    // for day N-1.
    return QStringLiteral("DATE(") + VREME_RACUNA + QStringLiteral(" - INTERVAL %1 HOUR)").arg(sat);
}

QString uslovRacuna()
{
    return QStringLiteral("WHere zaduzenje.DatumDokumenta >= :DOD and zaduzenje.DatumDokumenta <= :DDO and ")
        + VREME_RACUNA + QStringLiteral(" >= :D and ") + VREME_RACUNA + QStringLiteral(" < :D1");
}

void postaviRacune(Upit& u, int linija, const Prozor& p)
{
    u.setLine(linija, uslovRacuna());
    u.postavi(QStringLiteral("DOD"), p.od.date(), TipParametra::Datum);
    // Under "2" this is the next calendar date, so the date range covers both dates the window
    // touches. D and D1 then make the exact cut.
    u.postavi(QStringLiteral("DDO"), p.doIskljucivo.date(), TipParametra::Datum);
    u.postavi(QStringLiteral("D"), p.od, TipParametra::DatumVreme);
    u.postavi(QStringLiteral("D1"), p.doIskljucivo, TipParametra::DatumVreme);
}

QString uslovPrometa(const QString& od, const QString& doIskljucivo)
{
    return QStringLiteral("Promet.VremeUneto >= :%1 and Promet.VremeUneto < :%2").arg(od, doIskljucivo);
}

void postaviPromet(Upit& u, const Prozor& p, const QString& od, const QString& doIskljucivo)
{
    u.postavi(od, p.od, TipParametra::DatumVreme);
    u.postavi(doIskljucivo, p.doIskljucivo, TipParametra::DatumVreme);
}

std::optional<QString> opis(const QString& radnoVreme)
{
    if (radnoVreme.startsWith(QLatin1Char('1')))
        return QStringLiteral("Promet se prati od 00 : 00 do 00 : 00 ");
    if (radnoVreme.startsWith(QLatin1Char('2')))
        return QStringLiteral("Promet se prati od 06 : 00 do 06 : 00 ");
    return std::nullopt;
}

} // namespace PoslovniDan
