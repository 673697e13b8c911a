// Which kinds of kept sums a restored file brought whole.
//
// The program's own backup dumps every table in one snapshot
// (--single-transaction): the sums, the changes the triggers appended and
// the rows they count are of one moment, the triggers having written the
// sums and the changes in the same transactions as the rows.  So the
// restore checks a kind's sums rather than counting them anew: a file of an
// older version (a table or a column of the kind missing), a backup taken
// while a count of the kind was under way (its mark among the file's), or
// sums whose totals differ from the rows' leave the kind to be counted --
// there, before the swap, where nothing else writes (izbrojRadnu): the
// tills never read a restored house whose sums are still being counted.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/baza/shema_delovi.h"

#include <QSqlQuery>

namespace Shema {

QStringList celiZbiroviFajla(const QSqlDatabase& db, const QHash<QString, QStringList>& tabeleFajla)
{
    static const QString OZNAKE = QStringLiteral("zbirovi_brojanje");
    if (!tabeleFajla.contains(OZNAKE))
        return {};
    QStringList oznacene;
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Vrsta FROM zbirovi_brojanje"));
        while (q.next())
            oznacene << q.value(0).toString();
    }
    QHash<QString, QStringList> kolone;
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT LOWER(TABLE_NAME), COLUMN_NAME FROM information_schema.COLUMNS"
                                                      " WHERE TABLE_SCHEMA = DATABASE()"));
        while (q.next())
            kolone[q.value(0).toString()] << q.value(1).toString();
    }
    // Every column the schema gives the table is among those the file's
    // definition of it names.
    const auto uFajlu = [&](const char* t) {
        const QString tabela = QString::fromLatin1(t).toLower();
        if (!tabeleFajla.contains(tabela))
            return false;
        const QStringList& fajla = tabeleFajla[tabela];
        for (const QString& k : kolone.value(tabela))
            if (!fajla.contains(k, Qt::CaseInsensitive))
                return false;
        return true;
    };
    QStringList cele;
    for (const QString& v : vrsteZbirova()) {
        if (oznacene.contains(v))
            continue;
        const std::span<const DeoBrojanja> delovi = deloviVrste(v);
        bool cela = !delovi.empty();
        for (const DeoBrojanja& d : delovi)
            cela = cela && uFajlu(d.tabela) && (!d.promene || uFajlu(d.promene));
        for (const DeoBrojanja& d : delovi)
            cela = cela && ukupnoKaoRedovi(db, d);
        if (cela)
            cele << v;
    }
    return cele;
}

void izbrojRadnu(const QSqlDatabase& db, const QStringList& vrste, const std::function<void(int procenat)>& pre)
{
    qsizetype delova = 0, izbrojano = 0;
    for (const QString& v : vrste)
        delova += deloviVrste(v).size();
    for (const QString& v : vrste) {
        const std::span<const DeoBrojanja> delovi = deloviVrste(v);
        // The changes not folded in are in the rows the parts count: a
        // plain count leaves none waiting.
        QStringList promene;
        for (const DeoBrojanja& d : delovi)
            if (d.promene && !promene.contains(QLatin1String(d.promene)))
                promene << QString::fromLatin1(d.promene);
        for (const QString& p : promene)
            Baza::izvrsi(db, QStringLiteral("TRUNCATE TABLE %1").arg(p));
        // Each part emptied and filled by its own count, its groups kept in
        // memory as a count's are; a part counted from other sums after
        // them.
        for (const DeoBrojanja& d : delovi) {
            if (pre)
                pre(int(izbrojano++ * 100 / delova));
            Baza::izvrsi(db, QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(d.tabela)));
            Baza::izvrsi(db, grupeUMemoriji() + QString::fromLatin1(d.upis).arg(QStringLiteral("TRUE")));
        }
    }
    if (pre && delova > 0)
        pre(100);
}

} // namespace Shema
