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

// The columns a source of the items' sums gives robaIzZbira().
const QString KOLONE_ZBIRA = QStringLiteral("SifraRobe, BezCene, Cena, Kolicina, Komada, Redova");

// The rows and columns of QPromet_Robe from kept sums of items (`izvor`:
// a SELECT of KOLONE_ZBIRA), quantities summed exactly, largest value first
// and equal values by article and price.
QString robaIzZbira(const QString& izvor)
{
    return QStringLiteral(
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
        "Order by UKUPNO desc, t.SifraRobe, t.BezCene, t.Cena").arg(izvor);
}

// The kept sums per date and part of the day (Deo 0 before 06:00, 1 from
// 06:00) read for a window: the parts from the first instant's to the one
// before the end's (E1, E2: the parts of those instants).  None when the
// window does not start and end at 00:00 or 06:00 (every window of
// business days does).
struct Delovi {
    int od = 0, doDela = 0;
};

std::optional<Delovi> delovi(const PoslovniDan::Prozor& p)
{
    const auto deo = [](const QDateTime& v) -> std::optional<int> {
        if (!v.isValid())
            return std::nullopt;
        if (v.time() == QTime(0, 0))
            return 0;
        if (v.time() == QTime(6, 0))
            return 1;
        return std::nullopt;
    };
    const auto e1 = deo(p.od), e2 = deo(p.doIskljucivo);
    if (!e1 || !e2)
        return std::nullopt;
    return Delovi{*e1, *e2};
}

// The condition on the sums' table (`t`: its name or alias with the dot).
QString uslovDelova(const QString& t = QString())
{
    return QStringLiteral("%1Datum >= :DOD and %1Datum <= :DDO and (%1Datum, %1Deo) >= (:DOD, :E1)"
                          " and (%1Datum, %1Deo) < (:DDO, :E2)").arg(t);
}

void postaviDelove(Upit& u, const PoslovniDan::Prozor& p, const Delovi& d)
{
    u.postavi(QStringLiteral("DOD"), p.od.date(), TipParametra::Datum);
    u.postavi(QStringLiteral("DDO"), p.doIskljucivo.date(), TipParametra::Datum);
    u.postavi(QStringLiteral("E1"), d.od);
    u.postavi(QStringLiteral("E2"), d.doDela);
}

// The calendar months [first, kraj) a window of whole parts holds whole:
// month [first, next first) is whole when its first part (first day,
// before 06:00) is in the window and the next month's first day is not
// after the window's end.  None when it holds no whole month.
std::optional<std::pair<QDate, QDate>> meseci(const PoslovniDan::Prozor& p, const Delovi& d)
{
    const QDate a = p.od.date(), b = p.doIskljucivo.date();
    const QDate prvi = a.day() == 1 && d.od == 0 ? a : QDate(a.year(), a.month(), 1).addMonths(1);
    const QDate kraj(b.year(), b.month(), 1);
    if (!(prvi < kraj))
        return std::nullopt;
    return std::pair{prvi, kraj};
}

// A source of kept sums per month (`mesecno`, column Mesec) and per date
// and part of the day (`dnevno`) for a window of whole parts: the whole
// months from the first, the parts of the days before and after them from
// the second (`kolone`: the columns read, `uslov`: a condition on both).
Upit izvorMeseciIDana(const QString& spoljni, const QString& kolone, const QString& mesecno, const QString& dnevno,
                      const QString& uslov, const PoslovniDan::Prozor& p, const Delovi& d)
{
    const auto m = meseci(p, d);
    QString izvor = QStringLiteral("Select %1 from %2 Where %3%4").arg(kolone, dnevno, uslov, uslovDelova());
    if (m)
        izvor = QStringLiteral("Select %1 from %2 Where %3Mesec >= :M1 and Mesec < :M2\n Union All ")
                    .arg(kolone, mesecno, uslov)
                + izvor + QStringLiteral(" and (Datum < :M1 or Datum >= :M2)");
    Upit u(spoljni.arg(izvor));
    postaviDelove(u, p, d);
    if (m) {
        u.postavi(QStringLiteral("M1"), m->first, TipParametra::Datum);
        u.postavi(QStringLiteral("M2"), m->second, TipParametra::Datum);
    }
    return u;
}

// Whether the sums of sales a view reads (`tabele`) are whole (no count of
// them under way here or at another till, none waiting, or the count under
// way has made those whole): then what the triggers appended is folded in
// and the view reads the sums; otherwise it reads the bills' items, as the
// catalogue's queries do, so what it shows is right at any moment.
bool zbiroviProdaje(const QSqlDatabase& db, const QStringList& tabele)
{
    if (!Shema::CitanjeZbirova(db).cele(QStringLiteral("prodaja"), tabele))
        return false;
    Shema::saberiProdaju(db);
    return true;
}

} // namespace

// The date view from the kept sums: the calendar months the window holds
// whole from the sums per month (prodaja_mesec), the parts of the days
// before and after them from the sums per date and part of the day
// (prodaja_dan).  A window not made of whole parts runs the catalogue's
// QPromet_Robe with the items summed by article and price before the
// articles are joined, read through the index on the bill's date.
Upit upitPoDatumu(const PoslovniDan::Prozor& p, bool izZbira)
{
    if (const auto d = delovi(p); d && izZbira)
        return izvorMeseciIDana(robaIzZbira(QStringLiteral("%1")), KOLONE_ZBIRA, QStringLiteral("prodaja_mesec"),
                                QStringLiteral("prodaja_dan"), QString(), p, *d);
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
    const bool zbir = zbiroviProdaje(db, {QStringLiteral("prodaja_mesec"), QStringLiteral("prodaja_dan")});
    Upit u = upitPoDatumu(p, zbir);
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
Upit upitPoVremenu(const QString& od, const QString& doVremena, bool izZbira)
{
    const QString d1 = od.trimmed(), d2 = doVremena.trimmed();
    const auto n1 = minutTeksta(d1), n2 = minutTeksta(d2);
    if (!n1 || !n2 || !izZbira) {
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
    QString izvor = QStringLiteral("Select %1 from prodaja_minut Where %2").arg(KOLONE_ZBIRA,
        sati ? QStringLiteral("(Vreme >= :D1 and Vreme < :M1) or (Vreme > :M2 and Vreme <= :D2)")
             : QStringLiteral("Vreme >= :D1 and Vreme <= :D2"));
    if (sati)
        izvor = QStringLiteral("Select %1 from prodaja_sat Where Sat >= :S1 and Sat <= :S2\n Union All ").arg(KOLONE_ZBIRA) + izvor;
    Upit u(robaIzZbira(izvor));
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
    const bool zbir = zbiroviProdaje(db, {QStringLiteral("prodaja_minut"), QStringLiteral("prodaja_sat")});
    Upit u = upitPoVremenu(od, doVremena, zbir);
    return otvori(u, db);
}

// The turnover per table from the kept sums (promet_stolova): the rows and
// columns of Q_SVI_STOLOVI, values summed exactly, largest first and equal
// values by table.
Skup sviStolovi(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    if (const auto d = delovi(p); d && zbiroviProdaje(db, {QStringLiteral("promet_stolova")})) {
        Upit u(QStringLiteral(
            "Select IF(t.BezStola, NULL, t.STO) as STO, IF(t.Iznosa > 0, CAST(t.Iznos AS DOUBLE), NULL) as UKUPNO\n"
            "From (Select BezStola, STO, SUM(Iznos) as Iznos, SUM(Iznosa) as Iznosa, SUM(Redova) as Redova\n"
            " From promet_stolova Where %1 Group by BezStola, STO) as t\n"
            "Where t.Redova > 0\n"
            "Order by UKUPNO desc, t.BezStola desc, t.STO").arg(uslovDelova()));
        postaviDelove(u, p, *d);
        return otvori(u, db);
    }
    Upit u = Katalog::upit(QStringLiteral("Q_SVI_STOLOVI"));
    PoslovniDan::postaviRacune(u, 4, p);
    return otvori(u, db);
}

// The items of a table from the kept sums (promet_stola_stavke per day and
// part, promet_stola_stavke_mesec per month): the rows and columns of
// Q_BR_STOLA, quantities summed exactly, largest value first and equal
// values by article and price.  The statement's NaCekanju, the amount on
// hold of whichever bill of the group the server met first, is no figure
// of the list (its grid hides it): NULL here.  A window not made
// of whole parts runs the catalogue's query.
Upit upitStavkiStola(const PoslovniDan::Prozor& p, int sto, bool izZbira)
{
    if (const auto d = delovi(p); d && izZbira) {
        Upit u = izvorMeseciIDana(QStringLiteral(
            "Select CAST(NULL AS DOUBLE) as NaCekanju,"
            " (IF(t.Komada > 0, CAST(t.Kolicina AS DOUBLE), NULL) * artikli.usluznakolicina) as PRODATO,"
            " IF(t.BezCene, NULL, t.Cena) as Cena, t.SifraRobe,\n"
            "(IF(t.BezCene, NULL, t.Cena) * IF(t.Komada > 0, CAST(t.Kolicina AS DOUBLE), NULL)) as UKUPNO,\n"
            "LOWER(artikli.Naziv) as Naziv, artikli.Kolicina_Lager AS KOL, artikli.JM AS JM, artikli.Barkod\n"
            "From (Select u.SifraRobe, u.BezCene, u.Cena, SUM(u.Kolicina) as Kolicina, SUM(u.Komada) as Komada,"
            " SUM(u.Redova) as Redova\n"
            " From (%1) as u Group by u.SifraRobe, u.BezCene, u.Cena) as t\n"
            "Inner Join artikli On artikli.rbr = t.SifraRobe\n"
            "Where t.Redova > 0\n"
            "Order by UKUPNO desc, t.SifraRobe, t.BezCene, t.Cena"),
            KOLONE_ZBIRA, QStringLiteral("promet_stola_stavke_mesec"), QStringLiteral("promet_stola_stavke"),
            QStringLiteral("BezStola = 0 and STO = :STO_BR and "), p, *d);
        u.postavi(QStringLiteral("STO_BR"), sto);
        return u;
    }
    Upit u = Katalog::upit(QStringLiteral("Q_BR_STOLA"));
    PoslovniDan::postaviRacune(u, 6, p);
    u.postavi(QStringLiteral("STO_BR"), sto);
    return u;
}

Skup stavkeStola(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sto)
{
    const bool zbir = zbiroviProdaje(db, {QStringLiteral("promet_stola_stavke_mesec"), QStringLiteral("promet_stola_stavke")});
    Upit u = upitStavkiStola(p, sto, zbir);
    return otvori(u, db);
}

// The tables of an article from the kept sums (promet_stolova_robe per
// day and part, promet_stolova_robe_mesec per month): the rows and columns
// of Q_STO_ARTIKLI, quantities and values summed exactly, largest value
// first and equal values by table.  A window not made of whole parts runs
// the catalogue's query.
Upit upitStolovaArtikla(const PoslovniDan::Prozor& p, int sifraRobe, bool izZbira)
{
    if (const auto d = delovi(p); d && izZbira) {
        Upit u = izvorMeseciIDana(QStringLiteral(
            "Select IF(t.BezStola, NULL, t.STO) as STO, CAST(IF(t.BezStola, NULL, t.STO) AS CHAR) as STO_POM,\n"
            "(IF(t.Komada > 0, CAST(t.Kolicina AS DOUBLE), NULL) * artikli.usluznakolicina) as PRODATO,\n"
            "IF(t.Iznosa > 0, CAST(t.Iznos AS DOUBLE), NULL) as UKUPNO\n"
            "From (Select u.BezStola, u.STO, SUM(u.Kolicina) as Kolicina, SUM(u.Komada) as Komada,"
            " SUM(u.Iznos) as Iznos, SUM(u.Iznosa) as Iznosa, SUM(u.Redova) as Redova\n"
            " From (%1) as u Group by u.BezStola, u.STO) as t\n"
            "Inner Join artikli On artikli.rbr = :SR\n"
            "Where t.Redova > 0\n"
            "Order by UKUPNO desc, t.BezStola desc, t.STO"),
            QStringLiteral("BezStola, STO, Kolicina, Komada, Iznos, Iznosa, Redova"),
            QStringLiteral("promet_stolova_robe_mesec"), QStringLiteral("promet_stolova_robe"),
            QStringLiteral("SifraRobe = :SR and "), p, *d);
        u.postavi(QStringLiteral("SR"), sifraRobe);
        return u;
    }
    Upit u = Katalog::upit(QStringLiteral("Q_STO_ARTIKLI"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.postavi(QStringLiteral("SR"), sifraRobe);
    return u;
}

Skup stoloviArtikla(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sifraRobe)
{
    const bool zbir = zbiroviProdaje(db, {QStringLiteral("promet_stolova_robe_mesec"), QStringLiteral("promet_stolova_robe")});
    Upit u = upitStolovaArtikla(p, sifraRobe, zbir);
    return otvori(u, db);
}

Skup artikliZaStolove(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qartikli"));
    u.setLine(10, QStringLiteral("Where VrstaArtikli <> 3"));
    u.setLine(11, QStringLiteral("and Aktivan = 1"));
    return otvori(u, db);
}

namespace {

// The waiters' totals of QOperateri from the kept sums (promet_operatera,
// alias t): the bills' amounts summed exactly, rounded as the catalogue's.
const QString ZBIROVI_OPERATERA = QStringLiteral(
    "ROUND(CAST(SUM(t.Ukupno) - SUM(t.NaCekanju) AS DOUBLE), 2) as UK,\n"
    "ROUND(CAST(SUM(t.Kes) AS DOUBLE), 2) as GOT,\n"
    "ROUND(CAST(SUM(t.Kartica) AS DOUBLE), 2) as KART,\n"
    "ROUND(CAST(SUM(t.Cek) AS DOUBLE), 2) as CEKK,\n");

} // namespace

// Per collecting waiter: the sums of each waiter's number (none of a bill
// without one), then joined to the waiters and added up per waiter as
// QOperateri does (numbers no waiter has go together).
Skup operateri(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    if (const auto d = delovi(p); d && zbiroviProdaje(db, {QStringLiteral("promet_operatera")})) {
        Upit u(QStringLiteral(
            "Select %1konobar.konobar, konobar.rbr\n"
            "From (Select IF(BezKonobara, NULL, RacunNaplatio) as RacunNaplatio, SUM(Ukupno) as Ukupno,"
            " SUM(NaCekanju) as NaCekanju, SUM(Kes) as Kes, SUM(Kartica) as Kartica, SUM(Cek) as Cek\n"
            " From promet_operatera Where %2 Group by BezKonobara, RacunNaplatio Having SUM(Racuna) > 0) as t\n"
            "Left Join konobar On t.RacunNaplatio = konobar.rbr\n"
            "Group by konobar.konobar, konobar.rbr\n"
            "ORDER BY konobar.konobar").arg(ZBIROVI_OPERATERA, uslovDelova()));
        postaviDelove(u, p, *d);
        return otvori(u, db);
    }
    Upit u = Katalog::upit(QStringLiteral("QOperateri"));
    PoslovniDan::postaviRacune(u, 7, p);
    u.setLine(8, QString());
    poDatumuRacuna(u, 6);
    return otvori(u, db);
}

Skup operaterPoDanima(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int konobar)
{
    if (const auto d = delovi(p); d && zbiroviProdaje(db, {QStringLiteral("promet_operatera")})) {
        // The business day of a part: under "2" (windows from 06:00) the
        // part before 06:00 belongs to the day before.
        const QString dan = d->od == 0 ? QStringLiteral("t.Datum")
                                       : QStringLiteral("IF(t.Deo, t.Datum, t.Datum - INTERVAL 1 DAY)");
        Upit u(QStringLiteral(
            "Select %1konobar.konobar, %2 as DatumDokumenta\n"
            "From promet_operatera t Inner Join konobar On t.RacunNaplatio = konobar.rbr and t.BezKonobara = 0\n"
            "Where %3 and konobar.rbr = :K\n"
            "Group by konobar.konobar, %2 Having SUM(t.Racuna) > 0\n"
            "ORDER BY %2").arg(ZBIROVI_OPERATERA, dan, uslovDelova(QStringLiteral("t."))));
        postaviDelove(u, p, *d);
        u.postavi(QStringLiteral("K"), konobar);
        return otvori(u, db);
    }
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
// movement (QLager): the same rows, in the order QLager groups them.  (While
// the balances are counted anew, Upit::otvori reads them from the rows.)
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

// The stock card from its kept sums (kartica_robe): a row of them per group
// of movements the card shows, so the card reads as many rows as it shows
// however long the article's history.  The rows, columns, types and order
// of the catalogue's QLagerPromet1; the ins, outs and running balance are
// exact decimal sums (a binary sum's residue is gone).
Upit upitKarticeRobe(int sifraRobe)
{
    Upit u(QStringLiteral(
        "Select DatumDok, Cena, KnjigovCena, PDV, DATUM_P, CAST(ULAZ AS DOUBLE) as ULAZ, CAST(IZLAZ AS DOUBLE) as IZLAZ,"
        " CAST(LAGER AS DOUBLE) as LAGER\n"
        "from (Select DatumDok, Cena, KnjigovCena, PDV, DATUM_P, ULAZ, IZLAZ,"
        " SUM(ULAZ - IZLAZ) OVER (ORDER BY DatumDok, Cena, KnjigovCena, PDV ROWS UNBOUNDED PRECEDING) as LAGER\n"
        "from (Select IF(Nule & 1, NULL, Datum) as DatumDok, IF(Nule & 2, NULL, Cena) as Cena,"
        " IF(Nule & 4, NULL, KnjigovCena) as KnjigovCena, IF(Nule & 8, NULL, PDV) as PDV,"
        " IF(Nule & 1, NULL, cast(DATE_FORMAT(Datum,'%d.%m.%Y') as char)) as DATUM_P,"
        " IF(Ulaza > 0, Ulaz, NULL) as ULAZ, IF(Izlaza > 0, Izlaz, NULL) as IZLAZ\n"
        "from kartica_robe Where SifraRobe = :SR and Redova > 0) as P) as K\n"
        "Order by DatumDok, Cena, KnjigovCena, PDV"));
    u.postavi(QStringLiteral("SR"), sifraRobe);
    return u;
}

Skup karticaRobe(const QSqlDatabase& db, int sifraRobe)
{
    // (Read from the movements while its sums are not whole.)
    if (Shema::CitanjeZbirova(db).cele(QStringLiteral("kartica"), {QStringLiteral("kartica_robe")}))
        Shema::saberiKarticu(db);
    Upit u = upitKarticeRobe(sifraRobe);
    return otvori(u, db);
}

QString upitLagera(int vrsta)
{
    static const char* imena[] = {"Q_LR_LAger", "Q_LR_LAger1", "Q_LR_LAger2"};
    return QString::fromLatin1(imena[qBound(0, vrsta, 2)]);
}

// The printed list at a date from the kept sums of the stock card: an
// article's ins, outs and count of movements up to the date are those of
// the years before the date's year (kartica_godina), of the months of its
// year before its month (kartica_mesec) and of the days of its month up to
// the date (kartica_robe).  Each of the three is read from whichever side
// of the date is shorter: the years as the whole sums (lager_stanje) less
// the years after and the undated ones (the catalogue's `DatumDok <= :D`
// leaves those out too) when the date is nearer the end of the history
// (`doDatuma` false); the months as the year's sums less its later months;
// the days as the month's less its days after the date.  What the triggers
// appended since the last fold (kartica_promene) is read by the same
// statement, so the kept sums and the balances are of one moment: a
// movement booked meanwhile is counted once or not at all.  Every quantity
// is summed exactly (DECIMAL), as the sums keep it.  The book price is the
// highest up to the date: the first of the article's month sums from its
// highest book price that is of a month before (a few months a price),
// above it one of the date's month up to the date, or one appended since.
// The rows, columns and order of Q_LR_LAger, Q_LR_LAger1 and Q_LR_LAger2
// with their positive-stock line emptied.
Upit upitLageraNaDan(int vrsta, const QDate& dan, bool doDatuma)
{
    const int v = qBound(0, vrsta, 2);
    static const int vrste[] = {1, 3, 5};
    const QString lager = v == 2 ? QStringLiteral("round(L.LAGER, 3)") : QStringLiteral("L.LAGER");
    const QString vrednost = v == 2 ? QStringLiteral("(L.LAGER * L.MPCena)")
                                    : QStringLiteral("(L.LAGER * L.MPCena / L.UsluznaKolicina)");
    const QDate mesec(dan.year(), dan.month(), 1);
    const bool daniDo = dan.day() <= dan.daysInMonth() - dan.day();
    // The years before the date's year added, or the balance less the years
    // after it and the undated: the sums before the year or before the next.
    const QString godine = doDatuma
        ? QStringLiteral("Select SifraRobe, Ulaz, Izlaz, Redova from kartica_godina Where Godina < :Y and Nule = 0")
        : QStringLiteral("Select SifraRobe, Ulaz, Izlaz, Redova from lager_stanje\n"
                         " union all Select SifraRobe, -Ulaz, -Izlaz, -Redova from kartica_godina"
                         " Where Godina > :Y or (Godina = '1000-01-01' and Nule = 1)");
    // From there to the date's month (or the next when its later days are
    // taken): the months of the year before it added, or those from it on
    // taken -- whichever are fewer, the year's sums added or taken first to
    // start from the year's other end.
    const bool meseciDo = dan.month() <= 12 - dan.month();
    const QString godina = QStringLiteral("Select SifraRobe, %1Ulaz, %1Izlaz, %1Redova from kartica_godina"
                                          " Where Godina = :Y and Nule = 0\n union all ");
    const QString meseci = meseciDo
        ? (doDatuma ? QString() : godina.arg(QStringLiteral("-")))
              + QStringLiteral("Select SifraRobe, Ulaz, Izlaz, Redova from kartica_mesec FORCE INDEX (ix_kartica_mesec)"
                               " Where Mesec >= :Y and Mesec %1 :M and Nule & 1 = 0")
                    .arg(daniDo ? QStringLiteral("<") : QStringLiteral("<="))
        : (doDatuma ? godina.arg(QString()) : QString())
              + QStringLiteral("Select SifraRobe, -Ulaz, -Izlaz, -Redova from kartica_mesec FORCE INDEX (ix_kartica_mesec)"
                               " Where Mesec %1 :M and Mesec < :E and Nule & 1 = 0")
                    .arg(daniDo ? QStringLiteral(">=") : QStringLiteral(">"));
    // From there to the date: the month's days up to it added, or those
    // after it taken.
    const QString dani = daniDo
        ? QStringLiteral("Select SifraRobe, Ulaz, Izlaz, Redova from kartica_robe FORCE INDEX (ix_kartica_datum)"
                         " Where Datum >= :M and Datum <= :D and Nule & 1 = 0")
        : QStringLiteral("Select SifraRobe, -Ulaz, -Izlaz, -Redova from kartica_robe FORCE INDEX (ix_kartica_datum)"
                         " Where Datum > :D and Datum < :S and Nule & 1 = 0");
    // The appended changes: those up to the date added (to the months before
    // and the days), or the others taken (from the balance, which has them).
    const QString doDana = QStringLiteral("(Nule & 1 = 0 and Datum <= :D)");
    const QString promene = doDatuma
        ? QStringLiteral("Select SifraRobe, Ulaz, Izlaz, Redova from kartica_promene Where SifraRobe IS NOT NULL and %1")
              .arg(doDana)
        : QStringLiteral("Select SifraRobe, -Ulaz, -Izlaz, -Redova from kartica_promene"
                         " Where SifraRobe IS NOT NULL and not %1").arg(doDana);
    // The book prices the appended changes up to the date touch count what
    // the sums and the changes together hold of them up to the date; the
    // others the sums alone: the highest of the months before (its walk
    // passes over a touched price) ...
    const QString netaknuta = QStringLiteral(
        " and not exists (Select 1 from kartica_promene Where kartica_promene.SifraRobe = %1.SifraRobe"
        " and kartica_promene.KnjigovCena = %1.KnjigovCena and kartica_promene.Nule & 5 = 0"
        " and kartica_promene.Datum <= :D)");
    // ... above it, one of the date's month up to the date, read from the
    // days only when the month has one ...
    const QString knjigovMeseca = QStringLiteral(
        "CASE WHEN EXISTS (Select 1 from kartica_mesec FORCE INDEX (ix_kartica_mesec) Where kartica_mesec.Mesec = :M"
        " and kartica_mesec.SifraRobe = A.rbr and kartica_mesec.Nule = 0"
        " and kartica_mesec.KnjigovCena > COALESCE(A.KnjigovPre, -1e308) and kartica_mesec.Redova > 0)"
        " THEN (Select MAX(kartica_robe.KnjigovCena) from kartica_robe FORCE INDEX (PRIMARY) Where kartica_robe.SifraRobe = A.rbr"
        " and kartica_robe.Datum >= :M and kartica_robe.Datum <= :D and kartica_robe.Nule & 5 = 0"
        " and kartica_robe.Redova > 0%1) END").arg(netaknuta.arg(QStringLiteral("kartica_robe")));
    // ... and the touched ones that still have a movement up to the date.
    const QString dotaknute = QStringLiteral(
        "Select T.SifraRobe, MAX(T.KnjigovCena) as KnjigovPromena from (Select SifraRobe, KnjigovCena, SUM(Redova) as N"
        " from kartica_promene Where SifraRobe IS NOT NULL and Nule & 5 = 0 and Datum <= :D Group by SifraRobe, KnjigovCena) as T\n"
        " Where T.N + COALESCE((Select SUM(kartica_mesec.Redova) from kartica_mesec FORCE INDEX (PRIMARY)"
        " Where kartica_mesec.SifraRobe = T.SifraRobe and kartica_mesec.Nule = 0 and kartica_mesec.KnjigovCena = T.KnjigovCena"
        " and kartica_mesec.Mesec < :M), 0)"
        " + COALESCE((Select SUM(kartica_robe.Redova) from kartica_robe FORCE INDEX (PRIMARY)"
        " Where kartica_robe.SifraRobe = T.SifraRobe and kartica_robe.Datum >= :M and kartica_robe.Datum <= :D"
        " and kartica_robe.Nule & 5 = 0 and kartica_robe.KnjigovCena = T.KnjigovCena), 0) > 0\n"
        " Group by T.SifraRobe");
    const QString knjigov = QStringLiteral("GREATEST(COALESCE(L.KnjigovPre, L.KnjigovDana, L.KnjigovPromena),"
                                           " COALESCE(L.KnjigovDana, L.KnjigovPromena, L.KnjigovPre),"
                                           " COALESCE(L.KnjigovPromena, L.KnjigovPre, L.KnjigovDana))");
    Upit u(QStringLiteral(
        "Select L.VrstaArtikli, L.rbr, L.Naziv, L.MPCena, L.Cena,%1 L.Kolicina_Lager, L.JM, L.UsluznaKolicina, L.VART,"
        " %10 as KnjigovCena, L.UL, L.IZL, %2 as LAGER, %3 as VREDNOST\n"
        "from (Select A.*, %11 as KnjigovDana from (\n"
        "Select artikli.VrstaArtikli, artikli.rbr, artikli.Naziv, artikli.MPCena, artikli.Cena, artikli.NabCena,"
        " artikli.Kolicina_Lager, artikli.JM, artikli.UsluznaKolicina, %4,\n"
        "(Select kartica_mesec.KnjigovCena from kartica_mesec FORCE INDEX (PRIMARY)"
        " Where kartica_mesec.SifraRobe = artikli.rbr and kartica_mesec.Nule = 0 and kartica_mesec.Mesec < :M"
        " and kartica_mesec.Redova > 0%12 Order by kartica_mesec.KnjigovCena desc Limit 1) as KnjigovPre,"
        " KP.KnjigovPromena,\n"
        "CAST(K.UL AS DOUBLE) as UL,\n"
        "CAST(K.IZ AS DOUBLE) as IZL,\n"
        "CAST(K.UL - K.IZ AS DOUBLE) as LAGER\n"
        "from artikli Inner Join (Select SifraRobe, SUM(Ulaz) as UL, SUM(Izlaz) as IZ, SUM(Redova) as N"
        " from (\n %5\n union all %6\n union all %7\n union all %14) as P\n"
        " Group by SifraRobe) as K On K.SifraRobe = artikli.rbr\n"
        "Left Join (%13) as KP On KP.SifraRobe = artikli.rbr\n"
        "Where artikli.VrstaArtikli = %8 and K.N > 0) as A) as L\n"
        "Order by %9")
        .arg(v == 2 ? QStringLiteral(" L.NabCena,") : QString(), lager, vrednost,
             VRSTA.arg(v == 0 ? QString() : QStringLiteral("when 5 then 'Ostalo' ")), godine, meseci, dani,
             QString::number(vrste[v]), v == 0 ? QStringLiteral("L.rbr") : QStringLiteral("L.Naziv"))
        .arg(knjigov, knjigovMeseca, netaknuta.arg(QStringLiteral("kartica_mesec")), dotaknute, promene));
    u.postavi(QStringLiteral("D"), dan, TipParametra::Datum);
    u.postavi(QStringLiteral("M"), mesec, TipParametra::Datum);
    u.postavi(QStringLiteral("Y"), QDate(dan.year(), 1, 1), TipParametra::Datum);
    if (!daniDo)
        u.postavi(QStringLiteral("S"), mesec.addMonths(1), TipParametra::Datum);
    if (!meseciDo)
        u.postavi(QStringLiteral("E"), QDate(dan.year() + 1, 1, 1), TipParametra::Datum);
    return u;
}

bool manjeDoDatuma(const QSqlDatabase& db, const QDate& dan)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT MIN(Godina), MAX(Godina) FROM kartica_godina WHERE Godina > '1000-01-01'"));
    if (!q.next() || q.value(0).isNull())
        return true;
    return dan.year() - q.value(0).toDate().year() <= q.value(1).toDate().year() - dan.year();
}

Skup lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan)
{
    // While the card's sums are counted anew the catalogue's query adds up
    // the movements up to the date (one pass over them, where the card's
    // sums counted from the rows would take every movement three times);
    // while the balances are, the card's sums up to the date are read.
    const Shema::CitanjeZbirova zbirovi(db);
    if (!zbirovi.cele(QStringLiteral("kartica"))) {
        Upit u = Katalog::upit(upitLagera(vrsta));
        u.setLine(16, QString());
        u.postavi(QStringLiteral("D"), dan, TipParametra::Datum);
        return otvori(u, db);
    }
    Shema::saberiKarticu(db);
    Upit u = upitLageraNaDan(vrsta, dan, !zbirovi.cele(QStringLiteral("lager")) || manjeDoDatuma(db, dan));
    return otvori(u, db);
}

} // namespace PreglediPosao
