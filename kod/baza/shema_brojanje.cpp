// A count of kept sums anew, a slice at a time, beside selling tills.
//
// A part counted from the ledger (izbrojIzKnjige) reads the whole ledger in
// one snapshot of the database (a transaction of repeatable read, which
// takes no lock), a range of its row key at a time, so a slice reads only
// the rows it counts whatever the article, and the sums of the ranges are
// added up in a table of the session.  In the same snapshot they are set
// against the kept sums and the changes not folded in yet; the difference
// is then added to the sums in short transactions that give way to the
// tills.  A part counted from other sums (an hour's from the minutes', a
// month's from the days') is counted a slice of its own key at a time,
// each slice in one statement, once the sums it reads are whole:
//
// A slice takes no lock on the ledger.  In one statement -- one snapshot of
// the database under READ COMMITTED, read without locking -- it counts the
// slice's sums from the rows as a plain count would and takes away what is
// kept for the same keys (the sums, and the changes the triggers appended
// that no fold has moved in yet): what is left is how far the kept sums are
// off.  Then, in a short transaction of its own, that difference is added
// to the sums, as a fold adds a change, and rows left at nothing are
// dropped (a plain count has none).  Every write after the snapshot reaches
// the sums through the triggers and the folds, as every write before it is
// in the count: so the sums equal a plain count once every slice is done,
// whatever the tills wrote meanwhile.  A till never waits for a slice's
// count; what it may meet is the short transaction that adds the
// difference (a few rows of the sums), and that one gives way: it waits for
// a lock only briefly and tries again.

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/baza/shema_delovi.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

QString literalKljuca(const QVariant& k)
{
    switch (k.typeId()) {
    case QMetaType::QDate:
        return k.toDate().toString(QStringLiteral("''yyyy-MM-dd''"));
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // A minute of the day ("HH:mm") or a date as text ("yyyy-MM-dd"),
        // read from the rows: digits, colons and dashes only.
        QString t = k.toString();
        t.remove(QRegularExpression(QStringLiteral("[^0-9:-]")));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    default:
        return QString::number(k.toLongLong());
    }
}

// Where the slices of a part are cut: after each key (a number, a date or
// a minute; with the second key, the pair) at which about redovaPoDelu
// counted rows more have gathered.  A NULL key is never a cut: it goes with
// the first slice.
} // namespace

KriskeDela kriskeDela(const QSqlDatabase& db, const QString& raspodela, bool dvaKljuca)
{
    KriskeDela r;
    QList<RezBrojanja>& g = r.rezovi;
    qint64 n = 0;
    QSqlQuery q = Baza::izvrsi(db, raspodela);
    const int broj = dvaKljuca ? 2 : 1;
    while (q.next()) {
        n += q.value(broj).toLongLong();
        const QVariant k1 = q.value(0);
        const QVariant k2 = dvaKljuca ? q.value(1) : QVariant();
        if (!k1.isNull() && (!dvaKljuca || !k2.isNull()) && n >= detalj::redovaPoDelu) {
            g.append({literalKljuca(k1), dvaKljuca ? literalKljuca(k2) : QString()});
            r.redova.append(n);
            n = 0;
        }
    }
    r.redova.append(n);
    return r;
}

namespace {

// The slice `i` of the cuts `g` as a condition on the part's key in the
// counted rows (`uIzvoru`) or in the sums: the first takes a NULL key and
// everything up to the first cut, the last everything past the last one.
// With a second key, the cut is the pair: after (a1, a2) is k1 > a1, or
// k1 = a1 and k2 > a2; the first key's range is said plainly too, with
// what `uzOd` and `uzDo` add, for an index to find the rows.
QString uslov(const DeoBrojanja& d, bool uIzvoru, const QList<RezBrojanja>& g, qsizetype i)
{
    const QString k1 = QString::fromLatin1(uIzvoru ? d.izvor : d.kljuc);
    const QString k2 = QString::fromLatin1(uIzvoru ? d.izvor2 : d.kljuc2);
    const bool dva = d.kljuc2 != nullptr;
    QStringList u;
    if (i > 0) {
        const RezBrojanja& r = g.at(i - 1);
        if (dva)
            u << QStringLiteral("%1 >= %2").arg(k1, r.k1)
              << QStringLiteral("(%1 > %2 OR %3 > %4)").arg(k1, r.k1, k2, r.k2);
        else
            u << QStringLiteral("%1 > %2").arg(k1, r.k1);
        if (uIzvoru && d.uzOd)
            u << QString::fromLatin1(d.uzOd).arg(r.k1);
    }
    if (i < g.size()) {
        const RezBrojanja& r = g.at(i);
        const QString doReza = dva ? QStringLiteral("%1 <= %2 AND (%1 < %2 OR %3 <= %4)").arg(k1, r.k1, k2, r.k2)
                                   : QStringLiteral("%1 <= %2").arg(k1, r.k1);
        u << (i == 0 ? QStringLiteral("(%1 IS NULL OR (%2))").arg(k1, doReza) : doReza);
        if (uIzvoru && d.uzDo)
            u << QString::fromLatin1(d.uzDo).arg(r.k1);
    }
    return u.isEmpty() ? QStringLiteral("TRUE") : u.join(QStringLiteral(" AND "));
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

} // namespace

QString elementIzRedova(const DeoBrojanja& d, const QString& uslov)
{
    const Upis u = razlozi(d.upis);
    return QStringLiteral("%1 (%2) AS (%3)").arg(u.tabela, u.kolone.join(QStringLiteral(", ")), u.citanje.arg(uslov));
}

bool ukupnoKaoRedovi(const QSqlDatabase& db, const DeoBrojanja& d)
{
    const Upis u = razlozi(d.upis);
    const QString kolone = u.kolone.join(QStringLiteral(", "));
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
    QString sa = QStringLiteral("WITH n (%1) AS (%2)").arg(kolone, citanje);
    QString delovi = QStringLiteral("SELECT %1 FROM n UNION ALL SELECT %2 FROM %3")
                         .arg(u.vrednosti.join(QStringLiteral(", ")), minus.join(QStringLiteral(", ")), u.tabela);
    if (d.promene) {
        sa += QStringLiteral(", p (%1) AS (%2)").arg(kolone, promeneZbira(QString::fromLatin1(d.promene), u.tabela));
        delovi += QStringLiteral(" UNION ALL SELECT %1 FROM p").arg(minus.join(QStringLiteral(", ")));
    }
    return !Baza::vrednost(db, QStringLiteral("%1 SELECT %2 FROM (%3) AS x")
                                   .arg(sa, razlika.join(QStringLiteral(" OR ")), delovi)).toBool();
}

namespace {

// What the SELECT `citaj` gives (the columns `kolone` in their order), read
// as a plain SELECT -- in a snapshot of repeatable read without a lock, where
// an INSERT ... SELECT would take shared locks on what it reads and make the
// tills' writes wait -- and added into the session's table `u` (`dodaj`: its
// ON DUPLICATE KEY UPDATE), a batch of rows at a time.  Exact decimals.
void dodajProcitano(const QSqlDatabase& db, const QString& citaj, const QString& u, const QString& kolone,
                    const QStringList& dodaj)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(citaj))
        Baza::baci(q.lastError(), citaj);
    const int n = q.record().count();
    QStringList redovi;
    while (q.next()) {
        QStringList r;
        for (int c = 0; c < n; ++c) {
            const QVariant v = q.value(c);
            r << (v.isNull() ? QStringLiteral("NULL")
                             : Baza::detalj::literal(db, v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                                         : v.toString()));
        }
        redovi << QLatin1Char('(') + r.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    q.finish();
    for (qsizetype od = 0; od < redovi.size(); od += 1000)
        Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON DUPLICATE KEY UPDATE %4")
                             .arg(u, kolone, redovi.mid(od, 1000).join(QStringLiteral(", ")),
                                  dodaj.join(QStringLiteral(", "))));
}

} // namespace

QString bravaBrojanja(const char* vrsta)
{
    return QStringLiteral("LEFT(CONCAT('quelmari-zbirovi:', %1, ':', DATABASE()), 64)").arg(QLatin1String(vrsta));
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

QList<qint64> rezoviKnjige(const QSqlDatabase& db, const char* knjiga)
{
    const QString k = QString::fromLatin1(knjiga);
    const QString tabela = k.section(QLatin1Char('.'), 0, 0);
    const QString kolona = k.section(QLatin1Char('.'), 1);
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT %2 FROM (SELECT %2, ROW_NUMBER() OVER (ORDER BY %2) AS n FROM %1) AS r WHERE n % %3 = 0 ORDER BY %2")
        .arg(tabela, kolona).arg(std::max<qint64>(1, detalj::redovaPoDelu)));
    QList<qint64> r;
    while (q.next())
        r.append(q.value(0).toLongLong());
    return r;
}

void izbrojIzKnjige(const QSqlDatabase& db, const QList<const DeoBrojanja*>& delovi,
                    const QHash<QString, QList<qint64>>& rezovi,
                    const std::function<void(const DeoBrojanja&, qint64 redova)>& pre)
{
    // The session's tables, made before the snapshot: the sums of the
    // ranges counted so far, and the difference to add (numbered in the
    // order of the sums' key, for batches).
    const auto zbir = [](const Upis& u) { return QStringLiteral("qm_zbir_") + u.tabela; };
    const auto razlika = [](const Upis& u) { return QStringLiteral("qm_razlika_") + u.tabela; };
    const auto ukloni = [&] {
        for (const DeoBrojanja* d : delovi) {
            const Upis u = razlozi(d->upis);
            Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1, %2").arg(zbir(u), razlika(u)));
        }
    };
    ukloni();
    for (const DeoBrojanja* d : delovi) {
        const Upis u = razlozi(d->upis);
        Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE %1 LIKE %2").arg(zbir(u), u.tabela));
        Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE %1 (qm_n INT NOT NULL AUTO_INCREMENT PRIMARY KEY)"
                                        " SELECT * FROM %2 LIMIT 0").arg(razlika(u), u.tabela));
    }
    Baza::izvrsi(db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    Baza::izvrsi(db, QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
    try {
        for (const DeoBrojanja* d : delovi) {
            const Upis u = razlozi(d->upis);
            const QString kolone = u.kolone.join(QStringLiteral(", "));
            QStringList dodaj;
            for (const QString& v : u.vrednosti)
                dodaj << QStringLiteral("%1 = %2.%1 + VALUES(%1)").arg(v, zbir(u));
            const QString kljuc = QString::fromLatin1(d->knjiga);
            const QList<qint64> g = rezovi.value(kljuc);
            // The ledger read by its row key's range, never by another of
            // its indexes (one that gives the groups in order would be read
            // whole, however small the range).
            QString citanje = u.citanje;
            citanje.replace(QRegularExpression(QStringLiteral("\\b(FROM|JOIN) (%1)\\b").arg(kljuc.section(QLatin1Char('.'), 0, 0))),
                            QStringLiteral("\\1 \\2 FORCE INDEX (PRIMARY)"));
            for (qsizetype i = 0; i <= g.size(); ++i) {
                QStringList opseg;
                if (i > 0)
                    opseg << QStringLiteral("%1 > %2").arg(kljuc).arg(g.at(i - 1));
                if (i < g.size())
                    opseg << QStringLiteral("%1 <= %2").arg(kljuc).arg(g.at(i));
                if (pre)
                    pre(*d, detalj::redovaPoDelu);
                dodajProcitano(db, citanje.arg(opseg.isEmpty() ? QStringLiteral("TRUE")
                                                                : opseg.join(QStringLiteral(" AND "))),
                               zbir(u), kolone, dodaj);
            }
            // Set against what is kept, in the same snapshot: the sums (a
            // large table read in parts) and the changes not folded in yet.
            const QString kljucevi = u.kljucevi.join(QStringLiteral(", "));
            QStringList minus;
            for (const QString& v : u.vrednosti)
                minus << QStringLiteral("-%1").arg(v);
            const QString kept = QStringLiteral("%1, %2").arg(kljucevi, minus.join(QStringLiteral(", ")));
            constexpr qint64 DEO_ZBIRA = 100000;
            const qint64 kepta = Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tabela)).toLongLong();
            for (qint64 od = 0; od < kepta; od += DEO_ZBIRA)
                dodajProcitano(db, QStringLiteral("SELECT %1 FROM (SELECT *, ROW_NUMBER() OVER (ORDER BY %2) AS qm_n FROM %3)"
                                                  " AS z WHERE qm_n > %4 AND qm_n <= %5")
                                       .arg(kept, kljucevi, u.tabela).arg(od).arg(od + DEO_ZBIRA),
                               zbir(u), kolone, dodaj);
            if (d->promene)
                dodajProcitano(db, QStringLiteral("WITH p (%1) AS (%2) SELECT %3 FROM p")
                                       .arg(kolone, promeneZbira(QString::fromLatin1(d->promene), u.tabela), kept),
                               zbir(u), kolone, dodaj);
        }
        Baza::izvrsi(db, QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            Baza::izvrsi(db, QStringLiteral("ROLLBACK"));
            ukloni();
        } catch (const BazaGreska&) {
        }
        throw;
    }
    // The differences added, a batch at a time, and the rows left at
    // nothing dropped (a plain count has none).
    for (const DeoBrojanja* d : delovi) {
        const Upis u = razlozi(d->upis);
        const QString kolone = u.kolone.join(QStringLiteral(", "));
        const QString kljucevi = u.kljucevi.join(QStringLiteral(", "));
        QStringList ima;
        for (const QString& v : u.vrednosti)
            ima << QStringLiteral("%1 <> 0").arg(v);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY %5")
                             .arg(razlika(u), kolone, zbir(u), ima.join(QStringLiteral(" OR ")), kljucevi));
        QStringList dodaj, nula, isti;
        for (const QString& v : u.vrednosti) {
            dodaj << QStringLiteral("%1 = %2.%1 + VALUES(%1)").arg(v, u.tabela);
            nula << QStringLiteral("z.%1 = 0").arg(v);
        }
        for (const QString& k : u.kljucevi)
            isti << QStringLiteral("z.%1 <=> n.%1").arg(k);
        const qint64 n = Baza::vrednost(db, QStringLiteral("SELECT COALESCE(MAX(qm_n), 0) FROM %1").arg(razlika(u)))
                             .toLongLong();
        const qint64 serija = std::max<qint64>(1, detalj::redovaPoDelu);
        for (qint64 od = 0; od < n; od += serija)
            ustupajuci(db, [&] {
                Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE qm_n > %4 AND qm_n <= %5"
                                                " ORDER BY qm_n ON DUPLICATE KEY UPDATE %6")
                                     .arg(u.tabela, kolone, razlika(u)).arg(od).arg(od + serija)
                                     .arg(dodaj.join(QStringLiteral(", "))));
            });
        Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS qm_nule"));
        Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE qm_nule SELECT %1 FROM %2 z WHERE %3")
                             .arg(kljucevi, u.tabela, nula.join(QStringLiteral(" AND "))));
        if (Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM qm_nule)")).toBool())
            ustupajuci(db, [&] {
                Baza::izvrsi(db, QStringLiteral("DELETE z FROM %1 z INNER JOIN qm_nule n ON %2 WHERE %3")
                                     .arg(u.tabela, isti.join(QStringLiteral(" AND ")), nula.join(QStringLiteral(" AND "))));
            });
        Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS qm_nule"));
    }
    ukloni();
}

void izbrojKrisku(const QSqlDatabase& db, const DeoBrojanja& d, const QList<RezBrojanja>& g, qsizetype i)
{
    const Upis u = razlozi(d.upis);
    const QString kolone = u.kolone.join(QStringLiteral(", "));
    const QString kljucevi = u.kljucevi.join(QStringLiteral(", "));
    QStringList minus, zbir, razlika, dodaj, nula;
    for (const QString& v : u.vrednosti) {
        minus << QStringLiteral("-%1").arg(v);
        zbir << QStringLiteral("SUM(%1)").arg(v);
        razlika << QStringLiteral("SUM(%1) <> 0").arg(v);
        dodaj << QStringLiteral("%1 = %2.%1 + VALUES(%1)").arg(v, u.tabela);
        nula << QStringLiteral("%1 = 0").arg(v);
    }
    const QString kept = QStringLiteral("%1, %2").arg(kljucevi, minus.join(QStringLiteral(", ")));
    const QString uZbiru = uslov(d, false, g, i);
    QString sa = QStringLiteral("WITH n (%1) AS (%2)").arg(kolone, u.citanje.arg(uslov(d, true, g, i)));
    QString delovi = QStringLiteral("SELECT %1 FROM n UNION ALL SELECT %2 FROM %3 WHERE %4")
                         .arg(kolone, kept, u.tabela, uZbiru);
    if (d.promene) {
        sa += QStringLiteral(", p (%1) AS (%2)").arg(kolone, promeneZbira(QString::fromLatin1(d.promene), u.tabela));
        delovi += QStringLiteral(" UNION ALL SELECT %1 FROM p WHERE %2").arg(kept, uZbiru);
    }
    Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS qm_razlika"));
    Baza::izvrsi(db, QStringLiteral("CREATE TEMPORARY TABLE qm_razlika SELECT * FROM %1 LIMIT 0").arg(u.tabela));
    // One statement: one snapshot, read without a lock.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO qm_razlika (%1) %2 SELECT %3, %4 FROM (%5) AS x GROUP BY %3 HAVING %6")
                         .arg(kolone, sa, kljucevi, zbir.join(QStringLiteral(", ")), delovi,
                              razlika.join(QStringLiteral(" OR "))));
    ustupajuci(db, [&] {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM qm_razlika ORDER BY %3"
                                        " ON DUPLICATE KEY UPDATE %4")
                             .arg(u.tabela, kolone, kljucevi, dodaj.join(QStringLiteral(", "))));
        Baza::izvrsi(db, QStringLiteral("DELETE FROM %1 WHERE %2 AND %3")
                             .arg(u.tabela, uZbiru, nula.join(QStringLiteral(" AND "))));
    });
    Baza::izvrsi(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS qm_razlika"));
}

} // namespace Shema
