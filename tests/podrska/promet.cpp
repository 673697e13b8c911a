/*
 * Books stock movements through the same Knjizenje functions that the program uses, each in its
 * own transaction, and compares two result sets cell by cell.
 */
#include "podrska/promet.h"

#include "kod/baza/baza.h"
#include "kod/posao/roba/knjizenje.h"

namespace Promet {

void prodaj(const QSqlDatabase& db, int brDok, const QDateTime& kada, const QList<std::pair<int, double>>& stavke,
            double cena)
{
    QList<HcpStavka> s;
    for (const auto& [sifra, kolicina] : stavke) {
        HcpStavka h;
        h.sifra = sifra;
        h.kolicina = kolicina;
        h.cena = cena;
        h.pdv = 20;
        h.tarifa = QStringLiteral("3");
        s << h;
    }
    // The transaction is committed only after planning, locking and booking, so a throw in between
    // leaves no partial posting.
    Transakcija t(db);
    // Planning expands the bill's items into stock rows, for example an own product into its raw
    // materials, and the articles in the plan are locked before booking.
    const Knjizenje::Plan p = Knjizenje::plan(db, s);
    Knjizenje::zakljucaj(db, p);
    Knjizenje::proknjizi(db, p, {brDok, 1, kada});
    t.commit();
}

void knjizi(const QSqlDatabase& db, int brDok, const QDateTime& kada, int tipDok, int sifra, double ulaz, double izlaz,
            double cena)
{
    Knjizenje::Red r;
    r.tipDok = tipDok;
    r.sifra = sifra;
    r.ulaz = ulaz;
    r.izlaz = izlaz;
    r.cena = cena;
    r.knjigovCena = cena;
    r.pdv = 20;
    Knjizenje::Plan p;
    // A single hand-built row is booked without planning or locking, with the book price equal to
    // the price.
    p.promet << r;
    Transakcija t(db);
    Knjizenje::proknjizi(db, p, {brDok, 0, kada});
    t.commit();
}

void storniraj(const QSqlDatabase& db, int brDok)
{
    Transakcija t(db);
    const Knjizenje::Plan p = Knjizenje::planStorna(db, brDok);
    Knjizenje::zakljucaj(db, p);
    Knjizenje::storniraj(db, p, brDok);
    t.commit();
}

QString razlika(const Skup& novi, const Skup& stari)
{
    // Columns are compared first, then the row count, then each cell in order, and only the first
    // difference is reported.
    if (novi.kolone() != stari.kolone())
        return novi.kolone().join(QLatin1Char(',')) + QStringLiteral(" <> ") + stari.kolone().join(QLatin1Char(','));
    if (novi.brojRedova() != stari.brojRedova())
        return QStringLiteral("%1 rows, reference %2").arg(novi.brojRedova()).arg(stari.brojRedova());
    for (int r = 0; r < stari.brojRedova(); ++r)
        for (int k = 0; k < stari.kolone().size(); ++k) {
            const QVariant a = novi.vrednost(r, k), b = stari.vrednost(r, k);
            // When either value is a Double, a difference below 1e-6 counts as equal, so 0.1 + 0.2
            // matches 0.3; the types must still be the same, so a Double against an integer
            // differs.
            const bool broj = a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double;
            const bool isto = a.typeId() == b.typeId() && a.isNull() == b.isNull()
                              && (broj ? qAbs(a.toDouble() - b.toDouble()) < 1e-6 : a == b);
            if (!isto)
                return QStringLiteral("row %1 %2: %3 (%4) <> %5 (%6)").arg(r).arg(stari.kolone().at(k), a.toString(),
                    QString::fromLatin1(a.typeName()), b.toString(), QString::fromLatin1(b.typeName()));
        }
    return {};
}

} // namespace Promet
