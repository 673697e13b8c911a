/*
 * Reads and changes recipe lines in the normativ table and raw-material rows in artikli, each call
 * working on its own against the given connection. Reads run plain queries and return a Skup or a
 * single value. The writers dodaj, obrisi and sacuvajSirovinu first refuse bad input without
 * touching the database, then write inside one Baza::akcija and copy its outcome into a Rezultat.
 * The two recipe listings share one query that differs only in which side of a line is joined to
 * artikli and which side is filtered.
 */
#include "kod/posao/roba/normativi_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/porez_artikla.h"
#include "kod/posao/zajednicko/granice.h"
#include "platforma/formati.h"

#include <QSqlQuery>

namespace NormativiPosao {

namespace {

// Name of the code parameter that every recipe query binds to :SF.
const QString P_SF = QStringLiteral("SF");

// The recipe lines joined with the article on the other side of the line.
Skup linije(const QSqlDatabase& db, const QString& spoj, const QString& uslov, int sifra)
{
    // spoj picks the join and uslov the filtered column; both are pasted into the SQL as text,
    // while the code itself stays a bound parameter. Rows are ordered by product, then by line
    // number, so each product's lines stay together.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT normativ.rbr, normativ.SifraRobe, normativ.SifraRobeSirovina, artikli.Naziv,"
        " CASE artikli.VrstaArtikli WHEN 1 THEN 'A' WHEN 2 THEN 'P' WHEN 3 THEN 'S' WHEN 4 THEN 'U' ELSE '' END AS VART,"
        " artikli.JM AS JM_1, normativ.Kolicina, artikli.NabCena AS NABCena,"
        " (normativ.Kolicina * artikli.NabCena) AS VRED"
        " FROM normativ LEFT JOIN artikli ON %1 WHERE %2 = :SF ORDER BY normativ.SifraRobe, normativ.rbr")
        .arg(spoj, uslov), {{P_SF, sifra}});
    return Skup::izUpita(q);
}

} // namespace

Skup artikli(const QSqlDatabase& db)
{
    // Only kinds 2 and 3 and only active rows are listed. RBR_P and NAZ_P are text copies of the
    // code and a lower-case name, given alongside the originals.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, CAST(rbr AS CHAR) AS RBR_P, Naziv, LOWER(Naziv) AS NAZ_P, VrstaArtikli,"
        " CASE VrstaArtikli WHEN 1 THEN 'Artikal' WHEN 2 THEN 'Sopstveni proizvod' WHEN 3 THEN 'Sirovina'"
        " WHEN 4 THEN 'Usluga' WHEN 5 THEN 'Ostalo' ELSE '' END AS VART,"
        " JM, UsluznaKolicina, MPCena, CenaVikend, Cena, PDV, NabCena"
        " FROM artikli WHERE (VrstaArtikli = 2 OR VrstaArtikli = 3) AND Aktivan = 1 ORDER BY rbr"));
    return Skup::izUpita(q);
}

Skup recept(const QSqlDatabase& db, int proizvod)
{
    return linije(db, QStringLiteral("normativ.SifraRobeSirovina = artikli.rbr"), QStringLiteral("normativ.SifraRobe"),
                  proizvod);
}

Skup gdeSeKoristi(const QSqlDatabase& db, int sirovina)
{
    // Mirrors recept(): it joins on the product side and filters on the raw material, so each row
    // names the product that uses it.
    return linije(db, QStringLiteral("normativ.SifraRobe = artikli.rbr"), QStringLiteral("normativ.SifraRobeSirovina"),
                  sirovina);
}

double vrednostRecepta(const QSqlDatabase& db, int proizvod)
{
    // COALESCE gives 0 for a product with no lines. A line whose raw material no longer exists
    // joins to NULL and adds nothing to SUM.
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COALESCE(SUM(normativ.Kolicina * artikli.NABCena), 0) FROM normativ"
        " LEFT JOIN artikli ON normativ.SifraRobeSirovina = artikli.rbr WHERE normativ.SifraRobe = :SF"),
        {{P_SF, proizvod}}).toDouble();
}

Rezultat dodaj(const QSqlDatabase& db, int proizvod, int sirovina, double kolicina)
{
    Rezultat r;
    // The checks run in this order and stop at the first failure, before any database work. Only
    // the quantity refusals set r.kolicina.
    if (sirovina <= 0) {
        r.poruka = PORUKA_SIROVINA;
        return r;
    }
    if (kolicina == 0) {
        r.poruka = PORUKA_KOLICINA;
        r.kolicina = true;
        return r;
    }
    // A negative line would add to the ingredient's stock on every sale.
    if (const QString g = Granice::kolicina(kolicina); !g.isEmpty()) {
        r.poruka = g;
        r.kolicina = true;
        return r;
    }
    QString poruka = Baza::PORUKA_PROMENA;
    const Baza::Ishod i = Baza::akcija(db, poruka, [&] {
        // The unit comes from the raw material as it is stored; a product or
        // raw material deleted meanwhile adds nothing.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, JM, Kolicina)"
            " SELECT p.rbr, s.rbr, s.JM, :K FROM artikli p, artikli s"
            " WHERE p.rbr = :P AND p.VrstaArtikli = :VP AND s.rbr = :S AND s.VrstaArtikli = :VS"),
            {{QStringLiteral("K"), kolicina}, {QStringLiteral("P"), proizvod}, {QStringLiteral("S"), sirovina},
             {QStringLiteral("VP"), Kod::Vrsta::SopstveniProizvod}, {QStringLiteral("VS"), Kod::Vrsta::Sirovina}});
        // Any count other than one gives PORUKA_NEMA: a code of the wrong kind, a missing code, or
        // a proizvod of 0. r.rbr is set only after a row went in.
        if (q.numRowsAffected() != 1)
            throw Baza::Odbijanje{PORUKA_NEMA, {}};
        r.rbr = q.lastInsertId().toInt();
    });
    r.ok = i.ok;
    r.poruka = i.poruka;
    return r;
}

Rezultat obrisi(const QSqlDatabase& db, int rbr)
{
    Rezultat r;
    // No row count is read here, so deleting a line that is already gone also ends ok.
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM normativ WHERE rbr = :r"), {{QStringLiteral("r"), rbr}});
    });
    r.ok = i.ok;
    r.poruka = i.poruka;
    return r;
}

const QStringList& jedinice()
{
    static const QStringList j{QStringLiteral("Kom"), QStringLiteral("L"), QStringLiteral("Kg"), QStringLiteral("gr")};
    return j;
}

QString jedinicaIz(const QString& tekst)
{
    // Surrounding spaces are dropped and letter case is ignored, but the returned text uses the
    // listed spelling, so " kg " gives "Kg".
    const QString t = tekst.trimmed();
    for (const QString& j : jedinice()) {
        if (t.compare(j, Qt::CaseInsensitive) == 0)
            return j;
    }
    return QString();
}

std::optional<Sirovina> sirovina(const QSqlDatabase& db, int rbr)
{
    // The filters on kind and Aktivan mean nullopt covers both a missing code and one that is not
    // an active raw material.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, Naziv, JM, NabCena FROM artikli WHERE rbr = :R AND VrstaArtikli = :V AND Aktivan = 1"),
        {{QStringLiteral("R"), rbr}, {QStringLiteral("V"), Kod::Vrsta::Sirovina}});
    if (!q.next())
        return std::nullopt;
    return Sirovina{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()};
}

Rezultat sacuvajSirovinu(const QSqlDatabase& db, int rbr, const QString& naziv, const QString& jm,
                         const QString& nabCena)
{
    Rezultat r;
    const QString ime = Formati::zaKolonu(naziv.trimmed().toUpper(), NAJVISE_ZNAKOVA_SIROVINE);
    if (ime.isEmpty()) {
        r.poruka = PORUKA_NAZIV_SIROVINE;
        return r;
    }
    bool ok = false;
    // An empty price means 0. Text that does not parse leaves ok false and is refused with
    // Granice::PORUKA_IZNOS, skipping the bounds check; a parsed value must still pass
    // Granice::iznos.
    const double cena = nabCena.trimmed().isEmpty() ? 0 : Formati::broj(nabCena.trimmed(), &ok);
    if (const QString g = (ok || nabCena.trimmed().isEmpty()) ? Granice::iznos(cena) : Granice::PORUKA_IZNOS;
        !g.isEmpty()) {
        r.poruka = g;
        return r;
    }
    // Unlike jedinicaIz, contains() compares with letter case, so "kg" is not found and is stored
    // as "Kom", the first unit.
    const QString jedinica = jedinice().contains(jm) ? jm : jedinice().first();
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // An rbr of 0 or less inserts a new row, and its tax is read by PorezArtikla::novogArtikla
        // inside this same action.
        if (rbr <= 0) {
            const PorezArtikla::Porez porez = PorezArtikla::novogArtikla(db);
            const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "insert into artikli (Naziv,VrstaArtikli,UsluznaKolicina,SankKuhinja,JM,MPCena,NabCena,CenaDnevna,CenaVikend,"
                "PDV,Tarifa) values (:NAZ,:VA,1,:SK,:JEDM,0,:NABC,0,0,:PDV,:TAR)"),
                {{QStringLiteral("NAZ"), ime}, {QStringLiteral("VA"), Kod::Vrsta::Sirovina},
                 {QStringLiteral("SK"), Kod::SankKuhinja::Nista}, {QStringLiteral("JEDM"), jedinica},
                 {QStringLiteral("NABC"), cena}, {QStringLiteral("PDV"), porez.pdv},
                 {QStringLiteral("TAR"), porez.tarifa}});
            r.rbr = q.lastInsertId().toInt();
            return;
        }
        // Only a raw material is edited here: a code that meanwhile belongs
        // to nothing, or to another kind, changes nothing.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE artikli SET Naziv = :Naziv, JM = :JM, NabCena = :NabCena WHERE rbr = :RB AND VrstaArtikli = :VA"),
            {{QStringLiteral("Naziv"), ime}, {QStringLiteral("JM"), jedinica}, {QStringLiteral("NabCena"), cena},
             {QStringLiteral("RB"), rbr}, {QStringLiteral("VA"), Kod::Vrsta::Sirovina}});
        if (q.numRowsAffected() != 1)
            throw Baza::Odbijanje{PORUKA_NEMA, {}};
        r.rbr = rbr;
    });
    r.ok = i.ok;
    r.poruka = i.poruka;
    return r;
}

} // namespace NormativiPosao
