/*
 * Decides whether a quantity of an article may be sold, given its stock. Goods and "Ostalo"
 * compare the article's stock with the needed quantity, first alone and then together with what
 * unpaid bill items hold. Own products run the same two checks for each raw material of their
 * recipe. Raw materials give Ishod::Nista. Before reading, each check locks the compared `artikli`
 * rows with FOR UPDATE. A refusal carries the text from porukaNedostaje or porukaBezNormativa.
 */
#include "kod/posao/zaliha.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "platforma/formati.h"

#include <QList>
#include <QVariantList>
#include <cmath>

namespace Zaliha {

namespace {

// Name of the bind parameter `:A` in the queries below.
const QString P_A = QStringLiteral("A");

// Locks the stock rows to be compared, in ascending order (every till takes
// them in the same order).
void zakljucaj(const QSqlDatabase& db, QList<int> artikli)
{
    std::sort(artikli.begin(), artikli.end());
    // The list is deduplicated so that a raw material listed twice in a recipe is locked only
    // once.
    artikli.erase(std::unique(artikli.begin(), artikli.end()), artikli.end());
    for (int rbr : artikli)
        Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli WHERE rbr = :A FOR UPDATE"), {{P_A, rbr}});
}

// Stock of the goods and what open bills hold of them.
Odluka roba(const QSqlDatabase& db, const Artikal& a, double kolicina)
{
    zakljucaj(db, {a.rbr});
    // COALESCE turns an article with no `promet` rows, or no unpaid items, into 0, so this scalar
    // SELECT always yields one row for next() to reach.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(UlazKol), 0) - COALESCE(SUM(IzlazKol), 0)"
        " FROM promet WHERE SifraRobe = :A) AS LAGER,"
        " (SELECT COALESCE(SUM(Kolicina), 0) FROM zaduzenjestavke"
        " WHERE Naplaceno = 0 AND SifraRobe = :A) AS KOL"), {{P_A, a.rbr}});
    q.next();
    const double stanje = q.value(0).toDouble();
    const double zaduzeno = q.value(1).toDouble();
    // Both this quantity and the quantity on unpaid items are scaled by usluznaKolicina. For
    // example, kolicina 2 with usluznaKolicina 0.5 needs 1. With stock 3 and 4 already on unpaid
    // items, 1 + 4*0.5 = 3 does not exceed 3, so the sale passes.
    double potrebno = kolicina * a.usluznaKolicina;
    // This first check uses this sale alone, so the message names only what this sale needs.
    if (premasuje(potrebno, stanje))
        return {Ishod::Odbijeno, porukaNedostaje(a.naziv, potrebno, stanje)};
    potrebno += zaduzeno * a.usluznaKolicina;
    if (premasuje(potrebno, stanje))
        return {Ishod::Odbijeno, porukaNedostaje(a.naziv, potrebno, stanje)};
    return {};
}

struct Linija {
    int sirovina = 0;
    double kolicina = 0;
    QString naziv;
};

// Own product: every raw material of the recipe against its stock, first
// alone, then with what the recipes of the articles on open bills use of it.
Odluka proizvod(const QSqlDatabase& db, const Artikal& a, double kolicina)
{
    QList<Linija> linije;
    QList<int> sirovine;
    QSqlQuery n = Baza::izvrsi(db, QStringLiteral(
        "SELECT normativ.SifraRobeSirovina, normativ.Kolicina, artikli.Naziv"
        " FROM normativ LEFT JOIN artikli ON normativ.SifraRobeSirovina = artikli.rbr"
        " WHERE normativ.SifraRobe = :A ORDER BY normativ.rbr"), {{P_A, a.rbr}});
    while (n.next()) {
        linije.append({n.value(0).toInt(), n.value(1).toDouble(), n.value(2).toString()});
        sirovine.append(linije.last().sirovina);
    }
    // An own product with no recipe lines is refused rather than passed.
    if (linije.isEmpty())
        return {Ishod::Odbijeno, porukaBezNormativa(a.naziv)};
    zakljucaj(db, sirovine);

    // Per raw material: its stock and what unpaid items use of it through
    // their recipe (the first line of that recipe naming it).
    QList<double> stanja, zaduzeno;
    for (const Linija& l : linije) {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT (SELECT COALESCE(SUM(UlazKol), 0) - COALESCE(SUM(IzlazKol), 0)"
            " FROM promet WHERE SifraRobe = :M) AS LAGER,"
            " (SELECT COALESCE(SUM(s.Kolicina * r.Kolicina), 0)"
            " FROM zaduzenjestavke s JOIN normativ r ON r.SifraRobe = s.SifraRobe"
            " WHERE s.Naplaceno = 0 AND r.SifraRobeSirovina = :M"
            " AND r.rbr = (SELECT MIN(p.rbr) FROM normativ p"
            " WHERE p.SifraRobe = s.SifraRobe AND p.SifraRobeSirovina = :M)) AS ZAD"),
            {{QStringLiteral("M"), l.sirovina}});
        q.next();
        stanja.append(q.value(0).toDouble());
        zaduzeno.append(q.value(1).toDouble());
    }
    // Every raw material is checked alone before any is checked with the unpaid items. A shortage
    // of this sale alone is therefore reported first, even when it belongs to a later line.
    for (int i = 0; i < linije.size(); ++i) {
        const double potrebno = kolicina * linije[i].kolicina;
        if (premasuje(potrebno, stanja[i]))
            return {Ishod::Odbijeno, porukaNedostaje(linije[i].naziv, potrebno, stanja[i])};
    }
    for (int i = 0; i < linije.size(); ++i) {
        // Here zaduzeno is already in raw-material units (item quantity times recipe quantity), so
        // it is added without further scaling.
        const double potrebno = kolicina * linije[i].kolicina + zaduzeno[i];
        if (premasuje(potrebno, stanja[i]))
            return {Ishod::Odbijeno, porukaNedostaje(linije[i].naziv, potrebno, stanja[i])};
    }
    return {};
}

} // namespace

bool premasuje(double potrebno, double stanje)
{
    // The tolerance is relative, with a floor of 1. For example, needing 1000.0000001 against a
    // stock of 1000 differs by 1e-7, below 1e-9*1000 = 1e-6, so it does not exceed.
    const double mera = std::max({1.0, std::fabs(potrebno), std::fabs(stanje)});
    return potrebno - stanje > 1e-9 * mera;
}

QString porukaNedostaje(const QString& naziv, double potrebno, double stanje)
{
    return QStringLiteral("Nemate dovoljnu količinu za : ") + naziv + QStringLiteral(" - ")
           + Formati::opsti(potrebno) + QStringLiteral("\r\n") + QStringLiteral(" na lageru ima : ")
           + Formati::opsti(stanje);
}

QString porukaBezNormativa(const QString& naziv)
{
    return QStringLiteral("Nemate normative za : ") + naziv;
}

Odluka proveri(const QSqlDatabase& db, const Artikal& a, double kolicina)
{
    // The article's kind selects the check.
    switch (a.vrsta) {
    case Kod::Vrsta::Sirovina:
        return {Ishod::Nista, QString()};
    case Kod::Vrsta::Artikal:
    case Kod::Vrsta::Ostalo:
        return roba(db, a, kolicina);
    case Kod::Vrsta::SopstveniProizvod:
        return proizvod(db, a, kolicina);
    default:
        return {};
    }
}

} // namespace Zaliha
