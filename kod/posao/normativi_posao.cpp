/*
 * Reads and edits the recipe table `normativ`, where each line ties a product (SifraRobe) to a raw
 * material (SifraRobeSirovina) with a quantity. Both listings share one query helper that joins
 * `artikli` on either side of the line, so the same columns describe either a product's
 * ingredients or the products that use a raw material. Adding a line checks the raw material code
 * and the quantity before touching the database, then inserts inside Baza::akcija and reports
 * through Rezultat. Deleting goes through the same wrapper.
 */
#include "kod/posao/normativi_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/granice.h"

#include <QSqlQuery>

namespace NormativiPosao {

namespace {

// Name of the bound parameter that carries the article code in every query of this file.
const QString P_SF = QStringLiteral("SF");

// The recipe lines joined with the article on the other side of the line.
Skup linije(const QSqlDatabase& db, const QString& spoj, const QString& uslov, int sifra)
{
    // `spoj` and `uslov` are pasted into the SQL text, and only the fixed strings from recept and
    // gdeSeKoristi are passed for them; only the code is bound. Kinds 1 to 4 become A, P, S and U,
    // and any other kind becomes an empty VART. VRED is quantity × NabCena, which is NULL when the
    // LEFT JOIN finds no article.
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

// Active articles of kinds 2 and 3 (own product and raw material, per the VART labels) in code
// order. RBR_P gives the code as text and NAZ_P gives the lowered name.
Skup artikli(const QSqlDatabase& db)
{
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
    // The ingredient side is joined and the rows are filtered on the product, giving the product's
    // recipe.
    return linije(db, QStringLiteral("normativ.SifraRobeSirovina = artikli.rbr"), QStringLiteral("normativ.SifraRobe"),
                  proizvod);
}

Skup gdeSeKoristi(const QSqlDatabase& db, int sirovina)
{
    // This is the reverse join: the product side is joined and the rows are filtered on the raw
    // material.
    return linije(db, QStringLiteral("normativ.SifraRobe = artikli.rbr"), QStringLiteral("normativ.SifraRobeSirovina"),
                  sirovina);
}

double vrednostRecepta(const QSqlDatabase& db, int proizvod)
{
    // The sum uses ULCena, not the NabCena of the listing. A line whose raw material is gone adds
    // NULL, which SUM skips, and COALESCE gives 0 for a product without lines.
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COALESCE(SUM(normativ.Kolicina * artikli.ULCena), 0) FROM normativ"
        " LEFT JOIN artikli ON normativ.SifraRobeSirovina = artikli.rbr WHERE normativ.SifraRobe = :SF"),
        {{P_SF, proizvod}}).toDouble();
}

Rezultat dodaj(const QSqlDatabase& db, int proizvod, int sirovina, double kolicina)
{
    Rezultat r;
    // A code of 0 or less means that no raw material was picked.
    if (sirovina <= 0) {
        r.poruka = PORUKA_SIROVINA;
        return r;
    }
    // Zero is caught before Granice is consulted, and `r.kolicina` marks the quantity as the
    // cause.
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
        // The SELECT yields a row only when both articles exist with the expected kinds. Otherwise
        // no row goes in, and the action is refused with PORUKA_NEMA.
        if (q.numRowsAffected() != 1)
            throw Baza::Odbijanje{PORUKA_NEMA, {}};
        // The id of the new line is read only after exactly one row was inserted.
        r.rbr = q.lastInsertId().toInt();
    });
    r.ok = i.ok;
    r.poruka = i.poruka;
    return r;
}

// Deletes one recipe line by its own rbr. An rbr that no longer exists deletes nothing and is not
// told apart from a success.
Rezultat obrisi(const QSqlDatabase& db, int rbr)
{
    Rezultat r;
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM normativ WHERE rbr = :r"), {{QStringLiteral("r"), rbr}});
    });
    r.ok = i.ok;
    r.poruka = i.poruka;
    return r;
}

} // namespace NormativiPosao
