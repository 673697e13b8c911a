#include "kod/posao/kraj_dana/pregledi_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/shema.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace PreglediPosao {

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

// The bills of a window of days are read through the index on their date
// (ix_zaduzenje_datum) also when the window spans weeks: left to itself the
// server reads every bill of the year from a month on (its estimate of a
// range of a tenth of the rows), some ten times slower.  The key holds
// what QPromet_Robe reads of a bill, so that view reads no bill row.  `linija` is the
// query's FROM line, which names zaduzenje first.
void poDatumuRacuna(Upit& u, int linija)
{
    QString l = u.linija(linija);
    const QString ime = QStringLiteral("zaduzenje ");
    const int i = l.indexOf(ime);
    if (i >= 0)
        l.insert(i + ime.size(), QStringLiteral("FORCE INDEX (ix_zaduzenje_datum) "));
    u.setLine(linija, l);
}

} // namespace

// The catalogue's QPromet_Robe with the items summed by article and price
// before the articles are joined: a month is some 200,000 items and a few
// thousand sums, and the article columns the query reads depend on the
// article alone.  Rows, columns and their types as the catalogue's query
// gives them; equal values ordered by article and price.
Upit upitPoDatumu(const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
    PoslovniDan::postaviRacune(u, 6, p);
    poDatumuRacuna(u, 4);
    u.setLine(1, QStringLiteral("Select P.PRODATO, P.Cena, P.SifraRobe,"));
    u.setLine(2, QStringLiteral("((P.Cena) * (P.PRODATO)) as UKUPNO,"));
    u.setLine(3, QStringLiteral("LOWER(artikli.Naziv) as Naziv, artikli.Kolicina_Lager AS KOL, artikli.JM AS JM,"
                                " artikli.Barkod, artikli.VrstaArtikli, artikli.usluznakolicina\n"
                                "From (Select SUM(zaduzenjestavke.Kolicina) as PRODATO, zaduzenjestavke.Cena,"
                                " zaduzenjestavke.SifraRobe"));
    u.setLine(5, QString());
    u.setLine(8, QStringLiteral("Group by zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena) AS P"
                                " Inner Join artikli On P.SifraRobe = artikli.rbr"));
    u.setLine(9, QStringLiteral("Order by UKUPNO desc, P.SifraRobe, P.Cena"));
    return u;
}

Skup poDatumu(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = upitPoDatumu(p);
    return otvori(u, db);
}

namespace {

// "hh:mm" (two digits each) as hh * 100 + mm: the order of the numbers is
// the order of such texts.
std::optional<int> minutTeksta(const QString& t)
{
    static const QRegularExpression oblik(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
    if (!oblik.match(t).hasMatch())
        return std::nullopt;
    return t.left(2).toInt() * 100 + t.mid(3, 2).toInt();
}

QString dveCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The kept sums (prodaja_sat, prodaja_minut) instead of every item of every
// bill: the hours the window holds whole from the hourly sums, the minutes
// before the first and after the last of them from the sums per minute.
// Every entry time is "hh:mm" with mm up to 59, so hour hh lies whole in
// the window when "hh:00" and "hh:59" do.  A window given otherwise than as
// "hh:mm" is compared as text by the catalogue's query itself, equal
// values ordered as here.
Upit upitPoVremenu(const QString& od, const QString& doVremena)
{
    const QString d1 = od.trimmed(), d2 = doVremena.trimmed();
    const auto n1 = minutTeksta(d1), n2 = minutTeksta(d2);
    if (!n1 || !n2) {
        Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
        u.setLine(6, QStringLiteral(
            "WHERE ((Substring(zaduzenje.UNETO,12,5)>=:D1) And (Substring(zaduzenje.UNETO,12,5)<=:D2))"));
        u.setLine(9, u.linija(9) + QStringLiteral(", zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena"));
        u.postavi(QStringLiteral("D1"), d1, TipParametra::Tekst);
        u.postavi(QStringLiteral("D2"), d2, TipParametra::Tekst);
        return u;
    }
    const int prviSat = (*n1 + 99) / 100;
    const int poslednjiSat = *n2 >= 59 ? (*n2 - 59) / 100 : -1;
    const bool sati = prviSat <= poslednjiSat;
    const QString kolone = QStringLiteral("SifraRobe, BezCene, Cena, Kolicina, Komada, Redova");
    QString izvor = QStringLiteral("Select %1 from prodaja_minut Where %2").arg(kolone,
        sati ? QStringLiteral("(Vreme >= :D1 and Vreme < :M1) or (Vreme > :M2 and Vreme <= :D2)")
             : QStringLiteral("Vreme >= :D1 and Vreme <= :D2"));
    if (sati)
        izvor = QStringLiteral("Select %1 from prodaja_sat Where Sat >= :S1 and Sat <= :S2\n Union All ").arg(kolone) + izvor;
    Upit u(QStringLiteral(
        "Select IF(t.Komada > 0, CAST(t.Kolicina AS DOUBLE), NULL) as PRODATO, IF(t.BezCene, NULL, t.Cena) as Cena,"
        " t.SifraRobe,\n"
        "(IF(t.BezCene, NULL, t.Cena) * IF(t.Komada > 0, CAST(t.Kolicina AS DOUBLE), NULL)) as UKUPNO,\n"
        "LOWER(artikli.Naziv) as Naziv, artikli.Kolicina_Lager AS KOL, artikli.JM AS JM, artikli.Barkod,"
        " artikli.VrstaArtikli, artikli.usluznakolicina\n"
        "From (Select u.SifraRobe, u.BezCene, u.Cena, SUM(u.Kolicina) as Kolicina, SUM(u.Komada) as Komada,"
        " SUM(u.Redova) as Redova\n"
        " From (%1) as u\n"
        " Group by u.SifraRobe, u.BezCene, u.Cena) as t\n"
        "Inner Join artikli On artikli.rbr = t.SifraRobe\n"
        "Where t.Redova > 0\n"
        "Order by UKUPNO desc, t.SifraRobe, t.BezCene, t.Cena").arg(izvor));
    u.postavi(QStringLiteral("D1"), d1, TipParametra::Tekst);
    u.postavi(QStringLiteral("D2"), d2, TipParametra::Tekst);
    if (sati) {
        u.postavi(QStringLiteral("S1"), dveCifre(prviSat), TipParametra::Tekst);
        u.postavi(QStringLiteral("S2"), dveCifre(poslednjiSat), TipParametra::Tekst);
        u.postavi(QStringLiteral("M1"), dveCifre(prviSat) + QStringLiteral(":00"), TipParametra::Tekst);
        u.postavi(QStringLiteral("M2"), dveCifre(poslednjiSat) + QStringLiteral(":59"), TipParametra::Tekst);
    }
    return u;
}

Skup poVremenu(const QSqlDatabase& db, const QString& od, const QString& doVremena)
{
    Shema::saberiProdaju(db);
    Upit u = upitPoVremenu(od, doVremena);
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
    u.setLine(10, QStringLiteral("Where VrstaArtikli <> 3"));
    u.setLine(11, QStringLiteral("and Aktivan = 1"));
    return otvori(u, db);
}

Skup operateri(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("QOperateri"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.setLine(8, QString());
    poDatumuRacuna(u, 6);
    return otvori(u, db);
}

Skup operaterPoDanima(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int konobar)
{
    Upit u = Katalog::upit(QStringLiteral("QOperateri1"));
    // Per business day, not per calendar date: under "2" the bills after
    // midnight belong to the day before.
    const QString dan = PoslovniDan::danRacuna(p);
    u.setLine(5, QStringLiteral("konobar.konobar, ") + dan + QStringLiteral(" as DatumDokumenta"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.setLine(8, QStringLiteral("and konobar.rbr = :K"));
    u.setLine(10, QStringLiteral("Group by konobar.konobar, ") + dan);
    u.setLine(11, QStringLiteral("ORDER BY ") + dan);
    u.postavi(QStringLiteral("K"), konobar);
    poDatumuRacuna(u, 6);
    return otvori(u, db);
}

namespace {

const QString VRSTA = QStringLiteral(
    "case artikli.VrstaArtikli when 1 then 'Artikal' when 2 then 'Sopstveni proizvod' when 3 then 'Sirovina'"
    " when 4 then 'Usluga' %1else '' end as VART");

} // namespace

// The stock of the kept balances (lager_stanje) instead of the sums of every
// movement (QLager): the same rows, in the order QLager groups them.
Upit upitSpiskaLagera(bool samoPozitivno)
{
    return Upit(QStringLiteral(
        "Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, LOWER(artikli.Naziv) as NAZ_P, artikli.MPCena,"
        " artikli.Cena, artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina, %1,\n"
        "CAST(lager_stanje.Ulaz AS DOUBLE) as UL, CAST(lager_stanje.Izlaz AS DOUBLE) as IZL,"
        " CAST(lager_stanje.Stanje AS DOUBLE) as LAGER\n"
        "from artikli Inner Join lager_stanje On artikli.rbr = lager_stanje.SifraRobe\n"
        "Where (artikli.VrstaArtikli = 1 or artikli.VrstaArtikli = 3) and lager_stanje.Redova > 0%2\n"
        "Order by artikli.VrstaArtikli, artikli.rbr")
        .arg(VRSTA.arg(QString()),
             samoPozitivno ? QStringLiteral(" and lager_stanje.Stanje > 0") : QString()));
}

Skup lager(const QSqlDatabase& db, bool samoPozitivno)
{
    Upit u = upitSpiskaLagera(samoPozitivno);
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
    return QString::fromLatin1(imena[qBound(0, vrsta, 2)]);
}

// The printed list at a date from the kept balances: an article's ins, outs
// and count of movements up to the date are its whole sums (lager_stanje)
// less those of its movements dated after the date (or undated: the
// catalogue's `DatumDok <= :D` leaves those out too), summed per article in
// one derived table that reads two ranges of ix_promet_datum (undated,
// after the date) from the index alone.  At a date far back, when fewer
// movements are dated up to it (`doDatuma`), the derived table sums those
// instead, one range of the same index.  Both sum each quantity exactly as
// lager_stanje keeps it (DECIMAL), so either side gives the same figures.
// The book price is the highest up to the date, the first of the article's
// prices from the top of ix_promet_knjigov that is dated up to it.  The
// rows, columns and order of Q_LR_LAger, Q_LR_LAger1 and Q_LR_LAger2 with
// their positive-stock line emptied.
Upit upitLageraNaDan(int vrsta, const QDate& dan, bool doDatuma)
{
    const int v = qBound(0, vrsta, 2);
    static const int vrste[] = {1, 3, 5};
    const QString lager = v == 2 ? QStringLiteral("round(L.LAGER, 3)") : QStringLiteral("L.LAGER");
    const QString vrednost = v == 2 ? QStringLiteral("(L.LAGER * L.MPCena)")
                                    : QStringLiteral("(L.LAGER * L.MPCena / L.UsluznaKolicina)");
    // The ins and outs up to the date, DECIMAL.
    const QString ulaz = doDatuma ? QStringLiteral("K.UL") : QStringLiteral("(lager_stanje.Ulaz - COALESCE(K.UL, 0))");
    const QString izlaz = doDatuma ? QStringLiteral("K.IZ") : QStringLiteral("(lager_stanje.Izlaz - COALESCE(K.IZ, 0))");
    Upit u(QStringLiteral(
        "Select L.VrstaArtikli, L.rbr, L.Naziv, L.MPCena, L.Cena,%1 L.Kolicina_Lager, L.JM, L.UsluznaKolicina, L.VART,"
        " L.KnjigovCena, L.UL, L.IZL, %2 as LAGER, %3 as VREDNOST\n"
        "from (Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.NabCena,"
        " artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina, %4,\n"
        "(Select promet.KnjigovCena from promet FORCE INDEX (ix_promet_knjigov) Where promet.SifraRobe = artikli.rbr"
        " and promet.DatumDok <= :D Order by promet.KnjigovCena desc Limit 1) as KnjigovCena,\n"
        "CAST(%5 AS DOUBLE) as UL,\n"
        "CAST(%6 AS DOUBLE) as IZL,\n"
        "CAST(%5 - %6 AS DOUBLE) as LAGER\n"
        "from artikli Inner Join lager_stanje On artikli.rbr = lager_stanje.SifraRobe\n"
        "%7 Join (Select promet.SifraRobe, SUM(CAST(COALESCE(promet.UlazKol, 0) AS DECIMAL(38,12))) as UL,"
        " SUM(CAST(COALESCE(promet.IzlazKol, 0) AS DECIMAL(38,12))) as IZ, COUNT(*) as N\n"
        " from promet FORCE INDEX (ix_promet_datum) Where %8\n"
        " Group by promet.SifraRobe) as K"
        " On K.SifraRobe = artikli.rbr\n"
        "Where artikli.VrstaArtikli = %9 and %10 > 0) as L\n"
        "Order by %11")
        .arg(v == 2 ? QStringLiteral(" L.NabCena,") : QString(), lager, vrednost,
             VRSTA.arg(v == 0 ? QString() : QStringLiteral("when 5 then 'Ostalo' ")), ulaz, izlaz,
             doDatuma ? QStringLiteral("Inner") : QStringLiteral("Left"),
             doDatuma ? QStringLiteral("promet.DatumDok <= :D")
                      : QStringLiteral("promet.DatumDok > :D or promet.DatumDok IS NULL"),
             QString::number(vrste[v]),
             doDatuma ? QStringLiteral("K.N") : QStringLiteral("lager_stanje.Redova - COALESCE(K.N, 0)"),
             v == 0 ? QStringLiteral("L.rbr") : QStringLiteral("L.Naziv")));
    u.postavi(QStringLiteral("D"), dan, TipParametra::Datum);
    return u;
}

bool manjeDoDatuma(const QSqlDatabase& db, const QDate& dan)
{
    const auto procena = [&](const QString& uslov) {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "EXPLAIN SELECT COUNT(*) FROM promet FORCE INDEX (ix_promet_datum) WHERE ") + uslov,
            {{QStringLiteral("D"), dan}});
        return q.next() ? q.value(QStringLiteral("rows")).toLongLong() : 0;
    };
    return procena(QStringLiteral("promet.DatumDok <= :D"))
           < procena(QStringLiteral("promet.DatumDok > :D or promet.DatumDok IS NULL"));
}

Skup lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan)
{
    Upit u = upitLageraNaDan(vrsta, dan, manjeDoDatuma(db, dan));
    return otvori(u, db);
}

} // namespace PreglediPosao
