// What the readers of kept sums read while a kind of them is counted anew.
//
// A count of a kind (shema_brojanje.cpp) leaves its kept sums off the rows
// until its last batch: a reader then reads, in the place of each sums
// table of that kind, what a plain count of the rows makes of it -- the
// same SELECT the count runs, as an element of a WITH named as the table,
// so the reader's statement stays as it is.  A table counted from another
// table's sums (a month's from the days') reads the element of that table
// before it; the changes the triggers appended and no fold has moved in yet
// are part of the kept sums, not of the rows: read as none.

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/baza/shema_delovi.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace Shema {

namespace {

// The tables a kind's readers read: its sums, and the changes not folded in
// yet (those of the parts counted from the ledger).
QStringList tabeleVrste(const QString& vrsta, bool promene)
{
    QStringList t;
    for (const DeoBrojanja& d : deloviVrste(vrsta)) {
        const QString ime = QString::fromLatin1(promene ? d.promene : d.tabela);
        if (!ime.isEmpty() && !t.contains(ime))
            t << ime;
    }
    return t;
}

QRegularExpression imena(const QStringList& tabele)
{
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(tabele.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression& sviZbirovi()
{
    static const QRegularExpression r = [] {
        QStringList t;
        for (const QString& v : vrsteZbirova())
            t << tabeleVrste(v, false) << tabeleVrste(v, true);
        return imena(t);
    }();
    return r;
}

} // namespace

bool citaZbirove(const QString& sql)
{
    return sviZbirovi().match(sql).hasMatch();
}

CitanjeZbirova::CitanjeZbirova(const QSqlDatabase& db)
{
    try {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Vrsta, %1 FROM zbirovi_brojanje").arg(izbrojaniDelovi()));
        while (q.next()) {
            m_broje << q.value(0).toString();
            for (const QString& t : q.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                m_izbrojani << t;
        }
    } catch (const BazaGreska& e) {
        // A database the schema step has not brought to the marks yet: its
        // triggers kept its sums.
        if (e.kod() != 1146)
            throw;
    }
}

bool CitanjeZbirova::cele(const QString& vrsta) const
{
    return !m_broje.contains(vrsta);
}

bool CitanjeZbirova::cele(const QString& vrsta, const QStringList& tabele) const
{
    return cele(vrsta) || std::all_of(tabele.begin(), tabele.end(), [this](const QString& t) {
               return m_izbrojani.contains(t);
           });
}

QString CitanjeZbirova::upit(const QString& sql) const
{
    QStringList elementi;
    QString tekst = sql;
    for (const QString& v : vrsteZbirova()) {
        if (cele(v))
            continue;
        const QStringList zbirovi = tabeleVrste(v, false);
        const QStringList promene = tabeleVrste(v, true);
        if (!imena(zbirovi + promene).match(tekst).hasMatch())
            continue;
        // The tables the count under way has made whole are read as they
        // are kept, the others from the rows -- unless the statement reads
        // the changes not folded in yet itself: those belong to every table
        // of the kind alike, so then all of them are read from the rows.
        const bool citaPromene = imena(promene).match(tekst).hasMatch();
        QStringList menja;
        for (const QString& t : zbirovi)
            if (citaPromene || !m_izbrojani.contains(t))
                menja << t;
        // (The elements of the tables the statement names not, those
        // counted from them, are read only where one it names reads them.)
        if (menja.isEmpty() || (!citaPromene && !imena(menja).match(tekst).hasMatch()))
            continue;
        // The balances while the card's sums are whole: those count the
        // same movements, a few rows an article (what they do not keep,
        // the price changes' part, taken from the rows).
        static const QRegularExpression NIVELACIJA(QStringLiteral("Nivelacija"), QRegularExpression::CaseInsensitiveOption);
        if (v == QLatin1String("lager") && cele(QStringLiteral("kartica")) && !NIVELACIJA.match(tekst).hasMatch())
            elementi << QStringLiteral(
                "lager_stanje (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija, IzlazNivelacija) AS"
                " (SELECT SifraRobe, SUM(Ulaz) - SUM(Izlaz), SUM(Ulaz), SUM(Izlaz), SUM(Redova), 0, 0"
                " FROM (SELECT SifraRobe, Ulaz, Izlaz, Redova FROM kartica_mesec UNION ALL SELECT SifraRobe, Ulaz, Izlaz,"
                " Redova FROM kartica_promene WHERE SifraRobe IS NOT NULL) AS k GROUP BY SifraRobe)");
        else
            for (const DeoBrojanja& d : deloviVrste(v))
                if (menja.contains(QString::fromLatin1(d.tabela)))
                    elementi << elementIzRedova(d, QStringLiteral("TRUE"));
        // (Without RECURSIVE, the table's name inside its own element is
        // the table.)
        if (citaPromene) {
            for (const QString& p : promene)
                elementi << QStringLiteral("%1 AS (SELECT * FROM %1 WHERE FALSE)").arg(p);
            menja << promene;
        }
        // An element has no index to name.
        static const QString SAVET = QStringLiteral("\\s+(?:FORCE|USE|IGNORE)\\s+INDEX\\s*\\([^)]*\\)");
        tekst.replace(QRegularExpression(QStringLiteral("\\b(%1)\\b%2").arg(menja.join(QLatin1Char('|')), SAVET),
                                         QRegularExpression::CaseInsensitiveOption),
                      QStringLiteral("\\1"));
    }
    if (elementi.isEmpty())
        return sql;
    static const QRegularExpression SA(QStringLiteral("^\\s*WITH\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = SA.match(tekst);
    // The rows' groups kept in memory (GRUPE_U_MEMORIJI): a year's groups
    // written to disk and read back take several times as long.
    const QString pocetak = grupeUMemoriji() + QStringLiteral("\nWITH ") + elementi.join(QStringLiteral(",\n"));
    return m.hasMatch() ? pocetak + QStringLiteral(",\n") + tekst.mid(m.capturedEnd())
                        : pocetak + QLatin1Char('\n') + tekst;
}

QString citanjeZbirova(const QSqlDatabase& db, const QString& sql)
{
    return citaZbirove(sql) ? CitanjeZbirova(db).upit(sql) : sql;
}

QString izrazStanjaRobe(const QString& artikal)
{
    // The same decision in SQL, for the stock check inside a statement and
    // the first item's procedure: while the balances are counted anew
    // (their mark there) the kept one may be the part counted so far; the
    // stock card's sums count the same movements (its month sums, a few
    // rows an article, and its changes not folded in yet), and while those
    // are counted too, the article's movements are summed.
    return QStringLiteral(
        "IF(EXISTS (SELECT 1 FROM zbirovi_brojanje WHERE Vrsta = 'lager'),"
        " IF(EXISTS (SELECT 1 FROM zbirovi_brojanje WHERE Vrsta = 'kartica'),"
        " (SELECT COALESCE(SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12)) - CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))), 0)"
        " FROM promet WHERE SifraRobe = %1),"
        " (SELECT COALESCE(SUM(Ulaz) - SUM(Izlaz), 0) FROM kartica_mesec WHERE SifraRobe = %1)"
        " + (SELECT COALESCE(SUM(Ulaz) - SUM(Izlaz), 0) FROM kartica_promene WHERE SifraRobe = %1)),"
        " COALESCE((SELECT Stanje FROM lager_stanje WHERE SifraRobe = %1), 0))").arg(artikal);
}

} // namespace Shema
