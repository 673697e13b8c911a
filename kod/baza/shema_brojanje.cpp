// A count of kept sums anew beside selling tills, a part at a time.
//
// A part is counted in one statement -- one snapshot of the database under
// READ COMMITTED, read without locking: the rows it counts are read once,
// grouped as a plain count groups them, and what is kept for the same keys
// (the sums, and the changes the triggers appended that no fold has moved
// in yet) is taken away: what is left is how far the kept sums are off,
// kept in a table of the session.  Then that difference is added to the
// sums, a batch at a time in short transactions of their own, as a fold
// adds a change, and rows left at nothing are dropped (a plain count has
// none).  Every write after the snapshot reaches the sums through the
// triggers and the folds, as every write before it is in the count: so the
// sums equal a plain count once the part is done, whatever the tills wrote
// meanwhile.  A part counted from other sums (an hour's from the minutes',
// a month's from the days') is counted the same way once the sums it reads
// are whole.  A till never waits for the count's reading; what it may meet
// is a batch that adds the difference (a few rows of the sums), and that
// one gives way: it waits for a lock only briefly and tries again.

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/baza/shema_delovi.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

namespace Shema {


namespace {

// The columns of the sums that a change adds to; the others are the key.
bool vrednostZbira(const QString& kolona)
{
    static const QSet<QString> V = {
        QStringLiteral("Kolicina"), QStringLiteral("Komada"),   QStringLiteral("Redova"),
        QStringLiteral("Iznos"),    QStringLiteral("Iznosa"),   QStringLiteral("Ukupno"),
        QStringLiteral("NaCekanju"), QStringLiteral("Kes"),     QStringLiteral("Kartica"),
        QStringLiteral("Cek"),      QStringLiteral("Racuna"),   QStringLiteral("Ulaz"),
        QStringLiteral("Izlaz"),    QStringLiteral("Ulaza"),    QStringLiteral("Izlaza"),
        QStringLiteral("Stanje"),   QStringLiteral("UlazNivelacija"), QStringLiteral("IzlazNivelacija")};
    return V.contains(kolona);
}

// A part's count (its `upis`) taken apart: the sums table, its columns in
// the order written, which of them are the key, and the SELECT that counts.
struct Upis {
    QString tabela;
    QStringList kolone;
    QStringList kljucevi;
    QStringList vrednosti;
    QString citanje;
};

Upis razlozi(const char* upis)
{
    const QString u = QString::fromLatin1(upis);
    static const QString POCETAK = QStringLiteral("INSERT INTO ");
    Upis r;
    const qsizetype zagrada = u.indexOf(QLatin1Char('('));
    const qsizetype kraj = u.indexOf(QLatin1Char(')'), zagrada);
    r.tabela = u.mid(POCETAK.size(), zagrada - POCETAK.size()).trimmed();
    for (const QString& k : u.mid(zagrada + 1, kraj - zagrada - 1).split(QLatin1Char(','))) {
        r.kolone << k.trimmed();
        (vrednostZbira(r.kolone.last()) ? r.vrednosti : r.kljucevi) << r.kolone.last();
    }
    r.citanje = u.mid(kraj + 1).trimmed();
    return r;
}

// A lock conflict of the count's own short transaction: it gives way (a
// lock is waited for briefly, then the transaction is tried again after a
// pause), as often as it takes; a till is never refused for it.
void ustupajuci(const QSqlDatabase& db, const std::function<void()>& posao)
{
    const int pre = Baza::vrednost(db, QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt();
    Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    const auto vrati = [&] {
        Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(pre));
    };
    try {
        for (int pokusaj = 1;; ++pokusaj) {
            try {
                Baza::akcijaIliGreska(db, posao);
                break;
            } catch (const BazaGreska& e) {
                if (!e.zakljucavanje() || pokusaj >= 60)
                    throw;
                QThread::msleep(QRandomGenerator::global()->bounded(20, 200));
            }
        }
    } catch (...) {
        vrati();
        throw;
    }
    vrati();
}

// What a part's count makes of the rows less what is kept, for one
// statement: "WITH n (...) AS (`citanje`)[, p (...) AS (the unfolded
// changes)]" and the rows of n (its columns `izRedova`) with those of the
// sums and the changes negated (their columns `cuvano`), UNION ALL.
std::pair<QString, QString> redoviManjeCuvanog(const Upis& u, const DeoBrojanja& d, const QString& citanje,
                                               const QString& izRedova, const QString& cuvano)
{
    const QString kolone = u.kolone.join(QStringLiteral(", "));
    QString sa = QStringLiteral("WITH n (%1) AS (%2)").arg(kolone, citanje);
    QString delovi = QStringLiteral("SELECT %1 FROM n UNION ALL SELECT %2 FROM %3").arg(izRedova, cuvano, u.tabela);
    if (d.promene) {
        sa += QStringLiteral(", p (%1) AS (%2)").arg(kolone, promeneZbira(QString::fromLatin1(d.promene), u.tabela));
        delovi += QStringLiteral(" UNION ALL SELECT %1 FROM p").arg(cuvano);
    }
    return {sa, delovi};
}

} // namespace

QString elementIzRedova(const DeoBrojanja& d, const QString& uslov)
{
    const Upis u = razlozi(d.upis);
    return QStringLiteral("%1 (%2) AS (%3)").arg(u.tabela, u.kolone.join(QStringLiteral(", ")), u.citanje.arg(uslov));
}

bool ukupnoKaoRedovi(const QSqlDatabase& db, const DeoBrojanja& d)
{
    const Upis u = razlozi(d.upis);
    QStringList minus, razlika;
    for (const QString& v : u.vrednosti) {
        minus << QStringLiteral("-%1").arg(v);
        razlika << QStringLiteral("COALESCE(SUM(%1), 0) <> 0").arg(v);
    }
    // The count's SELECT without its grouping (its last clause; the
    // session's sql_mode lets it name the key columns) gives the grand
    // totals at once: its values are sums and counts.  No sort of the
    // groups, one pass over the rows.
    QString citanje = u.citanje.arg(QStringLiteral("TRUE"));
    if (const qsizetype g = citanje.lastIndexOf(QStringLiteral(" GROUP BY ")); g > 0)
        citanje.truncate(g);
    const auto [sa, delovi] =
        redoviManjeCuvanog(u, d, citanje, u.vrednosti.join(QStringLiteral(", ")), minus.join(QStringLiteral(", ")));
    return !Baza::vrednost(db, QStringLiteral("%1 SELECT %2 FROM (%3) AS x")
                                   .arg(sa, razlika.join(QStringLiteral(" OR ")), delovi)).toBool();
}

QString bravaBrojanja(const char* vrsta)
{
    return QStringLiteral("LEFT(CONCAT('quelmari-zbirovi:', %1, ':', DATABASE()), 64)").arg(QLatin1String(vrsta));
}

QString bravaIzbrojanog(const QString& tabela)
{
    return QStringLiteral("LEFT(CONCAT('quelmari-izbrojano:', '%1', ':', DATABASE()), 64)").arg(tabela);
}

QString izbrojaniDelovi()
{
    // A part is whole while the session that counts its kind (the kind's
    // lock) holds the part's lock too: a lock freed with a killed count's
    // session, or held by another session, vouches for nothing.
    QStringList t;
    for (const QString& v : vrsteZbirova()) {
        const QByteArray vrsta = '\'' + v.toLatin1() + '\'';
        for (const DeoBrojanja& d : deloviVrste(v))
            t << QStringLiteral("IF(Vrsta = %1 AND IS_USED_LOCK(%2) IS NOT NULL AND IS_USED_LOCK(%2) <=> IS_USED_LOCK(%3),"
                                " '%4', NULL)")
                     .arg(QString::fromLatin1(vrsta), bravaIzbrojanog(QString::fromLatin1(d.tabela)),
                          bravaBrojanja(vrsta.constData()), QString::fromLatin1(d.tabela));
    }
    return QStringLiteral("CONCAT_WS(',', %1)").arg(t.join(QStringLiteral(", ")));
}

bool skiniOznakuPodBravom(const QSqlDatabase& db, const QString& vrsta)
{
    return Baza::promenjeno(Baza::izvrsi(
               db, QStringLiteral("DELETE FROM zbirovi_brojanje WHERE Vrsta = :V AND IS_USED_LOCK(%1) <=> CONNECTION_ID()")
                       .arg(bravaBrojanja(":V")),
               {{QStringLiteral("V"), vrsta}})) != 0;
}

const QStringList& vrsteZbirova()
{
    static const QStringList V = {QStringLiteral("lager"), QStringLiteral("prodaja"), QStringLiteral("kartica")};
    return V;
}

bool zauzmiBrojanja(const QSqlDatabase& db, int cekanje)
{
    QStringList uzete;
    for (const QString& v : vrsteZbirova()) {
        if (Baza::vrednost(db, QStringLiteral("SELECT GET_LOCK(%1, %2)").arg(bravaBrojanja(":V")).arg(cekanje),
                           {{QStringLiteral("V"), v}}).toInt() != 1) {
            for (const QString& u : uzete)
                Baza::izvrsi(db, QStringLiteral("DO RELEASE_LOCK(%1)").arg(bravaBrojanja(":V")), {{QStringLiteral("V"), u}});
            return false;
        }
        uzete << v;
    }
    return true;
}

void pustiBrojanja(const QSqlDatabase& db)
{
    for (const QString& v : vrsteZbirova())
        Baza::izvrsi(db, QStringLiteral("DO RELEASE_LOCK(%1)").arg(bravaBrojanja(":V")), {{QStringLiteral("V"), v}});
}

void oznaciSvaBrojanja(const QSqlDatabase& db, const QString& baza)
{
    QString b = baza;
    b.replace(QLatin1Char('`'), QStringLiteral("``"));
    for (const QString& v : vrsteZbirova())
        Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO `%1`.zbirovi_brojanje (Vrsta) VALUES (:V)").arg(b),
                     {{QStringLiteral("V"), v}});
}

void izbrojDeo(const QSqlDatabase& db, const DeoBrojanja& d, const std::function<void(qint64 redova)>& pre,
               const std::function<void()>& uSeriji)
{
    const Upis u = razlozi(d.upis);
    const QString kolone = u.kolone.join(QStringLiteral(", "));
    const QString kljucevi = u.kljucevi.join(QStringLiteral(", "));
    QStringList minus, zbir, razlika, dodaj, nula, isti;
    for (const QString& v : u.vrednosti) {
        minus << QStringLiteral("-%1").arg(v);
        zbir << QStringLiteral("SUM(%1)").arg(v);
        razlika << QStringLiteral("SUM(%1) <> 0").arg(v);
        dodaj << QStringLiteral("%1 = %2.%1 + VALUES(%1)").arg(v, u.tabela);
        nula << QStringLiteral("z.%1 = 0").arg(v);
    }
    for (const QString& k : u.kljucevi)
        isti << QStringLiteral("z.%1 <=> n.%1").arg(k);
    const QString kept = QStringLiteral("%1, %2").arg(kljucevi, minus.join(QStringLiteral(", ")));
    // The session's tables: the difference to add, numbered in the order of
    // the sums' key (for batches), and the rows left at nothing.
    const QString r = QStringLiteral("qm_razlika_") + u.tabela;
    const auto ukloni = [&] {
        Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1, qm_nule").arg(r));
    };
    ukloni();
    Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE %1 (qm_n BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY)"
                                    " SELECT * FROM %2 LIMIT 0").arg(r, u.tabela));
    pre(0);
    const auto [sa, delovi] = redoviManjeCuvanog(u, d, u.citanje.arg(QStringLiteral("TRUE")), kolone, kept);
    // One statement under READ COMMITTED: one snapshot of the database, its
    // rows read once and without a lock (an INSERT ... SELECT at this level
    // reads as a plain SELECT does), its groups kept in memory.
    Baza::izvrsi(db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    Baza::izvrsi(db, grupeUMemoriji()
                         + QStringLiteral("INSERT INTO %1 (%2) %3 SELECT %4, %5 FROM (%6) AS x GROUP BY %4 HAVING %7"
                                          " ORDER BY %4")
                               .arg(r, kolone, sa, kljucevi, zbir.join(QStringLiteral(", ")), delovi,
                                    razlika.join(QStringLiteral(" OR "))));
    // The difference added, a batch at a time in short transactions that
    // give way to the tills, then the rows left at nothing dropped (a plain
    // count has none).
    const qint64 n = Baza::vrednost(db, QStringLiteral("SELECT COALESCE(MAX(qm_n), 0) FROM %1").arg(r)).toLongLong();
    const qint64 serija = std::max<qint64>(1, detalj::redovaPoDelu);
    for (qint64 od = 0; od < n; od += serija) {
        pre(std::min(serija, n - od));
        ustupajuci(db, [&] {
            uSeriji();
            Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE qm_n > %4 AND qm_n <= %5"
                                            " ORDER BY qm_n ON DUPLICATE KEY UPDATE %6")
                                 .arg(u.tabela, kolone, r).arg(od).arg(od + serija)
                                 .arg(dodaj.join(QStringLiteral(", "))));
        });
    }
    Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE qm_nule SELECT %1 FROM %2 z WHERE %3")
                         .arg(kljucevi, u.tabela, nula.join(QStringLiteral(" AND "))));
    if (Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM qm_nule)")).toBool())
        ustupajuci(db, [&] {
            uSeriji();
            Baza::izvrsi(db, QStringLiteral("DELETE z FROM %1 z INNER JOIN qm_nule n ON %2 WHERE %3")
                                 .arg(u.tabela, isti.join(QStringLiteral(" AND ")), nula.join(QStringLiteral(" AND "))));
        });
    ukloni();
}

} // namespace Shema
