#include "kod/posao/roba/zaliha.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/shema.h"
#include "kod/posao/roba/knjizenje.h"
#include "platforma/formati.h"

#include <QHash>
#include <QList>
#include <QVariantList>
#include <cmath>

namespace Zaliha {

namespace {

const QString P_A = QStringLiteral("A");

// Locks the stock rows to be compared, in ascending order (every till takes
// them in the same order).
void zakljucaj(const QSqlDatabase& db, QList<int> artikli)
{
    std::sort(artikli.begin(), artikli.end());
    artikli.erase(std::unique(artikli.begin(), artikli.end()), artikli.end());
    QVariantMap p;
    const QString in = Knjizenje::lista(QStringLiteral("A"), artikli, p);
    Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli WHERE rbr IN (%1) ORDER BY rbr FOR UPDATE").arg(in), p);
}

// Stock of the goods and what open bills hold of them.
Odluka roba(const QSqlDatabase& db, const Artikal& a, double kolicina)
{
    // The lock first, the sums in a statement of their own after it: a
    // statement reads what was committed when it began, so sums read in the
    // statement that waited for the lock would miss what the till holding
    // it had just sold.
    zakljucaj(db, {a.rbr});
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT ") + IZRAZ_STANJE + QStringLiteral(", ") + IZRAZ_ZADUZENO,
                               {{P_A, a.rbr}, {QStringLiteral("IZ"), 0}});
    q.next();
    return odlukaRobe(a, kolicina, q.value(0).toDouble(), q.value(1).toDouble());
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
    if (linije.isEmpty())
        return {Ishod::Odbijeno, porukaBezNormativa(a.naziv)};
    zakljucaj(db, sirovine);

    // Per raw material, in the order the recipe first names it: what this
    // sale needs of it over every line naming it (posting consumes each
    // line), its stock, and what unpaid items use of it through every line
    // of their recipes; one statement for the whole recipe.
    QList<int> razlicite;
    QHash<int, double> trazi;
    QHash<int, QString> naziv;
    for (const Linija& l : linije) {
        if (!trazi.contains(l.sirovina)) {
            razlicite.append(l.sirovina);
            naziv.insert(l.sirovina, l.naziv);
        }
        trazi[l.sirovina] += kolicina * l.kolicina;
    }
    QVariantMap p;
    const QString in = Knjizenje::lista(QStringLiteral("M"), razlicite, p);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT m.rbr, ") + Shema::izrazStanjaRobe(QStringLiteral("m.rbr")) + QStringLiteral(" AS LAGER,"
        " (SELECT COALESCE(SUM(s.Kolicina * r.Kolicina), 0)"
        " FROM zaduzenjestavke s JOIN normativ r ON r.SifraRobe = s.SifraRobe"
        " WHERE s.Naplaceno = 0 AND r.SifraRobeSirovina = m.rbr)"
        " + (SELECT COALESCE(SUM(s.Kolicina * r.Kolicina), 0)"
        " FROM zaduzenjestavke s JOIN normativ r ON r.SifraRobe = s.SifraRobe"
        " WHERE s.Cekanje = 1 AND r.SifraRobeSirovina = m.rbr") + Shema::naCekanju() + QStringLiteral(") AS ZAD"
        " FROM (SELECT DISTINCT SifraRobeSirovina AS rbr FROM normativ WHERE SifraRobeSirovina IN (%1)) m")
        .arg(in), p);
    QHash<int, std::pair<double, double>> poSirovini;
    while (q.next())
        poSirovini.insert(q.value(0).toInt(), {q.value(1).toDouble(), q.value(2).toDouble()});
    for (int s : razlicite) {
        const double stanje = poSirovini.value(s).first;
        if (premasuje(trazi.value(s), stanje))
            return {Ishod::Odbijeno, porukaNedostaje(naziv.value(s), trazi.value(s), stanje)};
    }
    for (int s : razlicite) {
        const double stanje = poSirovini.value(s).first;
        const double potrebno = trazi.value(s) + poSirovini.value(s).second;
        if (premasuje(potrebno, stanje))
            return {Ishod::Odbijeno, porukaNedostaje(naziv.value(s), potrebno, stanje)};
    }
    return {};
}

} // namespace

// lager_stanje holds SUM(UlazKol) - SUM(IzlazKol) of the article's promet
// rows, moved by the schema's triggers in the statement that writes a row;
// no row, no movements: 0.
const QString IZRAZ_STANJE = Shema::izrazStanjaRobe(QStringLiteral(":A"));
const QString IZRAZ_ZADUZENO = Shema::izrazZaduzenogRobe(QStringLiteral(":A"), QStringLiteral(":IZ"));

bool roba(int vrsta)
{
    return vrsta == Kod::Vrsta::Artikal || vrsta == Kod::Vrsta::Ostalo;
}

Odluka odlukaRobe(const Artikal& a, double kolicina, double stanje, double zaduzeno)
{
    double potrebno = kolicina * a.usluznaKolicina;
    if (premasuje(potrebno, stanje))
        return {Ishod::Odbijeno, porukaNedostaje(a.naziv, potrebno, stanje)};
    potrebno += zaduzeno * a.usluznaKolicina;
    if (premasuje(potrebno, stanje))
        return {Ishod::Odbijeno, porukaNedostaje(a.naziv, potrebno, stanje)};
    return {};
}

bool premasuje(double potrebno, double stanje)
{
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
