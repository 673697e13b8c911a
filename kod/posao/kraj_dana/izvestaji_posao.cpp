/*
 * Assembles the data for the back office's report templates. Each function opens catalogue queries
 * over a PoslovniDan window, or takes sets already read, and returns an Izlaz with the template,
 * its datasets and its variables. dodaj files each set under its query name and the template's
 * dataset name, and the first set added becomes the main one that Izlaz::prazan checks. napuni
 * then loads the template into an Izvestaj and gives it the sets and a variable resolver. put
 * decides from the slip setting whether a template, the fiscal printer or nothing prints.
 */
#include "kod/posao/kraj_dana/izvestaji_posao.h"

#include "kod/baza/katalog.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"

namespace IzvestajiPosao {

namespace {

const QString DATUM = QStringLiteral("dd.MM.yyyy");

// A dataset under its query's name and the screen's report data set name.
void dodaj(Izlaz& i, const QString& upit, const QString& skupIzvestaja, const Skup& s)
{
    // With a report name the set is stored under both names, so the template finds it by either.
    // The first call decides glavni, so the order of dodaj calls matters, as in operateriPeriod.
    i.skupovi[upit] = s;
    if (!skupIzvestaja.isEmpty())
        i.skupovi[skupIzvestaja] = s;
    if (i.glavni.isEmpty())
        i.glavni = upit;
}

// The bill window on line `linija` of a query whose condition runs over two
// lines (the second emptied).
void racuniNaDveLinije(Upit& u, int linija, const PoslovniDan::Prozor& p)
{
    PoslovniDan::postaviRacune(u, linija, p);
    // The line after the window is emptied, so the window alone bounds the rows.
    u.setLine(linija + 1, QString());
}

} // namespace

bool Izlaz::prazan() const
{
    const auto it = skupovi.find(glavni);
    // An Izlaz whose main set was never added counts as empty, just like one whose main set has no
    // rows.
    return it == skupovi.end() || it->second.prazan();
}

const Skup& Izlaz::skup(const QString& ime) const
{
    // Unknown names get a reference to one static empty set, so the reference stays valid for the
    // caller.
    static const Skup nista;
    const auto it = skupovi.find(ime);
    return it == skupovi.end() ? nista : it->second;
}

bool napuni(Izvestaj& r, const Izlaz& i)
{
    // A template that fails to load returns false before any set or variable is handed over.
    if (!r.ucitaj(i.sablon))
        return false;
    for (const auto& [ime, s] : i.skupovi)
        r.postaviSkup(ime, s);
    // The variables are copied into the resolver, so it does not depend on i. Lookup is a
    // case-insensitive linear scan: 'p_a_datum' finds P_A_Datum, and an unknown name gives an
    // invalid QVariant.
    const auto promenljive = i.promenljive;
    r.postaviPromenljive([promenljive](const QString& ime) -> QVariant {
        for (const auto& [k, v] : promenljive)
            if (k.compare(ime, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    });
    return true;
}

Put put(const QString& nefiskalni)
{
    // Only the first character counts. '0', '2' or '3' go to a template, '1' or '4' go to the
    // fiscal printer, and anything else or an empty setting prints nothing. For example, '42' goes
    // to the fiscal printer.
    const QChar c = nefiskalni.isEmpty() ? QChar() : nefiskalni.at(0);
    if (c == u'0' || c == u'2' || c == u'3')
        return Put::Sablon;
    if (c == u'1' || c == u'4')
        return Put::FiskalniPrinter;
    return Put::Nista;
}

Izlaz prometOperatera(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Izlaz i;
    i.sablon = QStringLiteral("LRPromOper");
    Upit u = Katalog::upit(QStringLiteral("QKonobarPromet"));
    PoslovniDan::postaviRacune(u, 4, p);
    dodaj(i, QStringLiteral("QKonobarPromet"), QStringLiteral("frDSQKonobarPromet"), u.otvori(db));
    i.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
    return i;
}

Izlaz prometOperateraCekanje(const QSqlDatabase& db, const QDate& dan)
{
    // This variant uses the fixed 06:00 window whatever R_VREME says; the operators' set is added
    // first, so it is the main one.
    const PoslovniDan::Prozor p = PoslovniDan::odSest(dan);
    Izlaz i;
    i.sablon = QStringLiteral("LRPromOper_C");
    Upit op = Katalog::upit(QStringLiteral("QKonobariSVI_Cekanje"));
    racuniNaDveLinije(op, 5, p);
    dodaj(i, QStringLiteral("QKonobariSVI_Cekanje"), QStringLiteral("fr_QKonobariSVI_Cekanje"), op.otvori(db));
    Upit br = Katalog::upit(QStringLiteral("QKonobariBrisanje"));
    // Only the upper-bound line of the deletions query is replaced; D and D1 are the window's
    // start and exclusive end.
    br.setLine(6, QStringLiteral("and (zaduzenjestavkedelete.UNETO) < :D1"));
    br.postavi(QStringLiteral("D"), p.od);
    br.postavi(QStringLiteral("D1"), p.doIskljucivo);
    dodaj(i, QStringLiteral("QKonobariBrisanje"), QStringLiteral("fr_QKonobariBrisanje"), br.otvori(db));
    Upit uk = Katalog::upit(QStringLiteral("QKonobariSVI_Uk_Cekanje"));
    racuniNaDveLinije(uk, 5, p);
    dodaj(i, QStringLiteral("QKonobariSVI_Uk_Cekanje"), QStringLiteral("fr_QKonobariSVI_Uk_Cekanje"), uk.otvori(db));
    i.promenljive[QStringLiteral("P_A_Datum")] = dan.toString(DATUM);
    return i;
}

Izlaz naCekanju(const QSqlDatabase& db, const QDate& dan)
{
    const PoslovniDan::Prozor p = PoslovniDan::odSest(dan);
    Izlaz i;
    i.sablon = QStringLiteral("F_LR_Prodata_Roba");
    Upit k = Katalog::upit(QStringLiteral("Q_Kuhinja"));
    racuniNaDveLinije(k, 5, p);
    dodaj(i, QStringLiteral("Q_Kuhinja"), QStringLiteral("fr_Q_Kuhinja"), k.otvori(db));
    Upit k2 = Katalog::upit(QStringLiteral("Q_Kuhinja2"));
    racuniNaDveLinije(k2, 4, p);
    const Skup ukupno = k2.otvori(db);
    // The total set goes in under its query name only, and its UKP from row 0 is also passed as
    // P_A_UKUPNO.
    dodaj(i, QStringLiteral("Q_Kuhinja2"), QString(), ukupno);
    i.promenljive[QStringLiteral("P_A_Datum")] = dan.toString(DATUM);
    i.promenljive[QStringLiteral("P_A_OPIS_IZV")] = QStringLiteral("Na čekanju");
    i.promenljive[QStringLiteral("P_A_UKUPNO")] = ukupno.vrednost(0, QStringLiteral("UKP"));
    return i;
}

Izlaz vozaci(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Izlaz i;
    i.sablon = QStringLiteral("LR_Vozaci");
    Upit u = Katalog::upit(QStringLiteral("QVozaci_SVI"));
    PoslovniDan::postaviRacune(u, 4, p);
    dodaj(i, QStringLiteral("QVozaci_SVI"), QStringLiteral("fr_QVozaci_SVI"), u.otvori(db));
    i.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
    return i;
}

// Q_LR_DPU with its carried-over part from the kept balances: every row of
// an article the book counts (TipDok <> 300) entered before the day is its
// whole sums (lager_stanje) less the sums of the rows it leaves out
// (UlazNivelacija, IzlazNivelacija) less those of its counted rows entered
// from the day's start on or without an entry time, which the server reads
// as one range of ix_promet_unos, from the index alone; the earliest date is the first of the
// article's entries of ix_promet_kartica that the part counts (the key
// holds TipDok and VremeUneto: no row is read).  Only
// articles with such later rows get a carried-over row: the book shows an
// article only with the day's outputs or inputs, which are among them.
// The day's part, the totals and the order are the catalogue's.  (While
// the balances are counted anew, Upit::otvori reads them from the rows.)
Upit upitDpu(const PoslovniDan::Prozor& p)
{
    Upit u = Katalog::upit(QStringLiteral("Q_LR_DPU"));
    int unija = 6;
    while (unija < u.brojLinija() && !u.linija(unija).startsWith(QStringLiteral("UNION ")))
        ++unija;
    // Inputs less outputs, each taken as the kept balance less levelling less the counted rows
    // from the day on. Example: Ulaz 100, K.UL 20, Izlaz 60, K.IZ 15 and no levelling give 80 - 45
    // = 35. Kind 4 carries 0, and %1 fills PRENETO, UKUPNO and kolicina1 alike.
    const QString prenos = QStringLiteral(
        "IF (artikli.VrstaArtikli <> 4 , CAST(lager_stanje.Ulaz - lager_stanje.UlazNivelacija - K.UL"
        " - (lager_stanje.Izlaz - lager_stanje.IzlazNivelacija - K.IZ) AS DOUBLE), 0)");
    u.setLine(5, QStringLiteral(
        "Select K.SifraRobe as SifraRobe, 0 as IZLAZ,\n"
        "(Select promet.DatumDok from promet FORCE INDEX (ix_promet_kartica) Where promet.SifraRobe = K.SifraRobe"
        " and promet.DatumDok IS NOT NULL and promet.TipDok <> 300 and promet.VremeUneto < :D2"
        " Order by promet.DatumDok Limit 1) as DATUM,\n"
        "artikli.rbr as rbr, artikli.VrstaArtikli as VrstaArtikli, artikli.Naziv as Naziv, artikli.JM as JM,"
        " (artikli.PDV) as PROCENAT, artikli.MPCena as MPCena,\n"
        "%1 as PRENETO, 0 as ULAZ, %1 as UKUPNO, %1 as kolicina1, 0 as PICE, 0 as JELO\n"
        "From (Select promet.SifraRobe, CAST(COALESCE(SUM(promet.UlazKol), 0) AS DECIMAL(38,12)) as UL,"
        " CAST(COALESCE(SUM(promet.IzlazKol), 0) AS DECIMAL(38,12)) as IZ\n"
        " From promet Where promet.TipDok <> 300 and (promet.VremeUneto >= :D2 or promet.VremeUneto IS NULL)\n"
        " Group by promet.SifraRobe) as K\n"
        "Inner join artikli on K.SifraRobe = artikli.rbr Inner join lager_stanje on lager_stanje.SifraRobe = K.SifraRobe\n"
        "Where artikli.VrstaArtikli <> 3")
                     .arg(prenos));
    for (int n = 6; n < unija; ++n)
        u.setLine(n, QString());
    u.postavi(QStringLiteral("D2"), p.od, TipParametra::DatumVreme);
    u.postavi(QStringLiteral("D3"), p.od, TipParametra::DatumVreme);
    u.postavi(QStringLiteral("D4"), p.doIskljucivo, TipParametra::DatumVreme);
    return u;
}

Izlaz dpu(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    Izlaz i;
    i.sablon = QStringLiteral("LRDPU");
    Upit u = upitDpu(p);
    dodaj(i, QStringLiteral("Q_LR_DPU"), QStringLiteral("frDBDataSet6"), u.otvori(db));
    i.promenljive[QStringLiteral("DATUM_DPU_PROM")] = p.dan.toString(DATUM);
    i.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
    return i;
}

Izlaz prodato(const QSqlDatabase& db, const PoslovniDan::Prozor& p, const QString& sablon)
{
    Izlaz i;
    i.sablon = sablon;
    Upit u = Katalog::upit(QStringLiteral("Q_LR_Prodato"));
    u.setLine(11, QStringLiteral("WHere (") + PoslovniDan::uslovPrometa() + QStringLiteral(")"));
    PoslovniDan::postaviPromet(u, p);
    u.postavi(QStringLiteral("T"), 200);
    u.postavi(QStringLiteral("R"), 0);
    dodaj(i, QStringLiteral("Q_LR_Prodato"), QStringLiteral("frDBDataSet2"), u.otvori(db));
    i.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
    return i;
}

QVector<Izlaz> prodatoPopustiStorno(const QSqlDatabase& db, const PoslovniDan::Prozor& p)
{
    QVector<Izlaz> r;
    const struct {
        const char* upit;
        const char* skup;
        const char* sablon;
    } zaduzenja[] = {{"Q_Prodato_zaduzenje", "MEM_Prodato_zaduzenje", "LR_Prodato_Z"},
                     {"Q_Prodato_zaduzenje_popust", "MEM_Prodato_zaduzenje_popust", "LR_Prodato_Z_popust"}};
    // The vector holds two charge reports bound by the window's calendar date, then the deletion
    // review bounded by UNETO within the window, in that order.
    for (const auto& z : zaduzenja) {
        Izlaz i;
        i.sablon = QString::fromLatin1(z.sablon);
        Upit u = Katalog::upit(QString::fromLatin1(z.upit));
        u.postavi(QStringLiteral("D1"), p.dan, TipParametra::Datum);
        dodaj(i, QString::fromLatin1(z.upit), QString::fromLatin1(z.skup), u.otvori(db));
        i.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
        r.append(i);
    }
    Izlaz b;
    b.sablon = QStringLiteral("LR_Storno_Z");
    Upit u = Katalog::upit(QStringLiteral("Q_Brisano"));
    u.setLine(5, QStringLiteral("Where (zaduzenjestavkedelete.UNETO >= :D1 and zaduzenjestavkedelete.UNETO < :D2)"));
    PoslovniDan::postaviPromet(u, p);
    dodaj(b, QStringLiteral("Q_Brisano"), QStringLiteral("MEM_Brisano"), u.otvori(db));
    b.promenljive[QStringLiteral("P_A_Datum")] = p.dan.toString(DATUM);
    r.append(b);
    return r;
}

Izlaz prodatoPeriod(const Skup& prometRobe, const QDate& od, const QDate& doDana)
{
    Izlaz i;
    i.sablon = QStringLiteral("LR_PRODATO_PERIOD");
    // No query runs here: the caller's set is filed as given, and DATUM_KONOBAR repeats the end
    // date.
    dodaj(i, QStringLiteral("QPromet_Robe"), QStringLiteral("fr_QPromet_Robe"), prometRobe);
    i.promenljive[QStringLiteral("DATUM1_PP")] = od.toString(DATUM);
    i.promenljive[QStringLiteral("DATUM2_PP")] = doDana.toString(DATUM);
    i.promenljive[QStringLiteral("DATUM_KONOBAR")] = doDana.toString(DATUM);
    return i;
}

Izlaz operateriPeriod(const Skup& operateri, const Skup& poDanima, const QDate& od, const QDate& doDana,
                      const QString& operater, bool poDanimaPrikaz)
{
    Izlaz i;
    i.sablon = poDanimaPrikaz ? QStringLiteral("LR_PRODATO_PERIOD_Operater_Dani")
                              : QStringLiteral("LR_PRODATO_PERIOD_Operater_UK");
    // The order of dodaj sets glavni. With the per-day view the per-day set is the main one, so an
    // empty per-day set makes the output empty; otherwise the operators' set is the main one.
    if (poDanimaPrikaz)
        dodaj(i, QStringLiteral("QOperateri1"), QStringLiteral("fr_QOperateri1"), poDanima);
    dodaj(i, QStringLiteral("QOperateri"), QStringLiteral("fr_QOperateri"), operateri);
    if (!poDanimaPrikaz)
        dodaj(i, QStringLiteral("QOperateri1"), QStringLiteral("fr_QOperateri1"), poDanima);
    i.promenljive[QStringLiteral("D_1")] = od.toString(DATUM);
    i.promenljive[QStringLiteral("D_2")] = doDana.toString(DATUM);
    i.promenljive[QStringLiteral("V_Operater1")] = operater;
    return i;
}

Izlaz lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan, bool slip)
{
    static const char* skupovi[] = {"frDBDataSet9", "frDBDataSet10", "frDBDataSet14"};
    static const char* a4[] = {"LRLager", "LRLager1", "LRLager2"};
    static const char* pos[] = {"LRLagerPOS", "LRLagerPOS1", "LRLagerPOS2"};
    // The clamped vrsta picks the template, dataset name and query together. For example, 7 uses
    // LRLager2 or LRLagerPOS2 with frDBDataSet14.
    const int v = qBound(0, vrsta, 2);
    Izlaz i;
    i.sablon = QString::fromLatin1(slip ? pos[v] : a4[v]);
    dodaj(i, PreglediPosao::upitLagera(v), QString::fromLatin1(skupovi[v]), PreglediPosao::lagerNaDan(db, v, dan));
    i.promenljive[QStringLiteral("DAT_LAGER")] = dan.toString(DATUM);
    return i;
}

Izlaz pregledStorniranja(const Skup& brisanja, bool slip)
{
    Izlaz i;
    i.sablon = slip ? QStringLiteral("LR_Pregled_Storniranja_POS") : QStringLiteral("LR_Pregled_Storniranja");
    dodaj(i, QStringLiteral("Qzaduzenjestavkedelete"), QStringLiteral("fr_Qzaduzenjestavkedelete"), brisanja);
    return i;
}

Izlaz sifarnik(const QSqlDatabase& db, bool slip)
{
    Izlaz i;
    // slip picks only the template; the data come from the same catalogue query either way.
    i.sablon = slip ? QStringLiteral("LRSifArt_SLIP") : QStringLiteral("LRSifArt");
    Upit u = Katalog::upit(QStringLiteral("Qartikli_email"));
    dodaj(i, QStringLiteral("Qartikli_email"), QStringLiteral("frDBDataSet1"), u.otvori(db));
    return i;
}

} // namespace IzvestajiPosao
