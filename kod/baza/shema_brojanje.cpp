// A count of kept sums anew, a slice at a time, beside selling tills.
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

QString izRedova(const DeoBrojanja& d, const QString& uslov)
{
    const Upis u = razlozi(d.upis);
    return QStringLiteral("WITH %1 (%2) AS (%3)\n").arg(u.tabela, u.kolone.join(QStringLiteral(", ")), u.citanje.arg(uslov));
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
