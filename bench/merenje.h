#pragma once
// What the benchmarks measure of one action, run after run: the wall time,
// the CPU time of the thread that ran it (the client's own work: a loaded
// machine stretches the wall time, not this) and the round trips to the
// server; one line with the median, the p95, the median as a multiple of a
// "SELECT 1" of the same run and the verdict on the p95.

#include "kod/baza/baza.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace Bench {

// The calling thread's CPU time in ms.
inline double cpuNiti()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Round trips since the last reading: statements the server answered
// (Questions: text queries, COMMIT, prepared executes) plus prepares and
// resets of prepared statements, on every connection; the reading itself
// is left out.  The benchmark's server serves nobody else.
class Brojac {
public:
    explicit Brojac(const QSqlDatabase& db) : m_db(db) { procitaj(); }
    qint64 procitaj()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT SUM(VARIABLE_VALUE) FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN"
            " ('QUESTIONS', 'COM_STMT_PREPARE', 'COM_STMT_RESET')"));
        q.next();
        const qint64 sada = q.value(0).toLongLong();
        const qint64 razlika = sada - m_prosli - 1;
        m_prosli = sada;
        return razlika;
    }
private:
    QSqlDatabase m_db;
    qint64 m_prosli = 0;
};

struct Merenje {
    Merenje(const QString& ime, double cilj = 0, int ciljPuta = 0, double ciljCpu = 0)
        : ime(ime), cilj(cilj), ciljPuta(ciljPuta), ciljCpu(ciljCpu) {}

    QString ime;
    double cilj = 0;          // ms for the p95, 0: none
    int ciljPuta = 0;         // round trips, 0: none
    double ciljCpu = 0;       // ms of the thread's CPU time for the p95, 0: none
    QList<double> ms;
    QList<double> cpu;        // ms of the thread's CPU time
    QList<qint64> puta;
    bool brojano = false;     // round trips counted (a Brojac given)

    static double kvantil(QList<double> s, double q)
    {
        std::sort(s.begin(), s.end());
        return s.isEmpty() ? 0 : s.at(std::min<qsizetype>(s.size() - 1, qsizetype(q * (s.size() - 1) + 0.5)));
    }
    double kvantil(double q) const { return kvantil(ms, q); }
    qint64 putaMedijana() const
    {
        QList<qint64> p = puta;
        std::sort(p.begin(), p.end());
        return p.isEmpty() ? 0 : p.at(p.size() / 2);
    }
    bool uspelo() const
    {
        return (cilj <= 0 || kvantil(0.95) < cilj) && (ciljPuta <= 0 || putaMedijana() <= ciljPuta)
               && (ciljCpu <= 0 || kvantil(cpu, 0.95) < ciljCpu);
    }
    // One line; `select1`: the median of "SELECT 1" in ms (0: unknown).
    void ispisi(double select1, int sirina = 9) const
    {
        const double med = kvantil(0.5), p95 = kvantil(0.95);
        QString cilj;
        if (this->cilj > 0)
            cilj = QStringLiteral("p95 < %1 ms %2").arg(this->cilj).arg(p95 < this->cilj ? "ok" : "MISSED");
        if (ciljPuta > 0)
            cilj += QStringLiteral("%1<= %2 round trips %3").arg(cilj.isEmpty() ? "" : ", ").arg(ciljPuta)
                        .arg(putaMedijana() <= ciljPuta ? "ok" : "MISSED");
        if (ciljCpu > 0)
            cilj += QStringLiteral("%1cpu p95 < %2 ms %3").arg(cilj.isEmpty() ? "" : ", ").arg(ciljCpu)
                        .arg(kvantil(this->cpu, 0.95) < ciljCpu ? "ok" : "MISSED");
        const QString putaTekst = brojano ? QString::number(putaMedijana()) : QStringLiteral("-");
        std::printf("%-*s median %8.2f ms  p95 %8.2f ms  cpu %7.2f/%7.2f ms  x%7.1f SELECT 1  round trips %4s"
                    "  (%lld runs)  %s\n",
                    sirina, qPrintable(ime), med, p95, kvantil(this->cpu, 0.5), kvantil(this->cpu, 0.95),
                    select1 > 0 ? med / select1 : 0, qPrintable(putaTekst),
                    static_cast<long long>(ms.size()), qPrintable(cilj));
        std::fflush(stdout);
    }
    // One run of `posao`, timed and counted (`b` may be null: no count).
    void jednom(Brojac* b, const std::function<void()>& posao)
    {
        if (b) {
            b->procitaj();
            brojano = true;
        }
        const double c = cpuNiti();
        QElapsedTimer t;
        t.start();
        posao();
        ms << t.nsecsElapsed() / 1e6;
        cpu << cpuNiti() - c;
        puta << (b ? b->procitaj() : 0);
    }
};

// Runs `posao` n times, timing each run and counting its round trips;
// `priprema` runs before each, untimed and uncounted.
inline void meri(Merenje& m, Brojac* b, int n, const std::function<void(int)>& posao,
                 const std::function<void(int)>& priprema = {})
{
    for (int i = 0; i < n; ++i) {
        if (priprema)
            priprema(i);
        m.jednom(b, [&] { posao(i); });
    }
}

// A house is filled without the triggers that keep sums (balances, sales)
// on the tables it writes, and Shema::napravi then makes them again and
// counts each sum once from the rows: a trigger per row would cost the fill
// more than the whole count.
inline void bezOkidacaZbira(const QSqlDatabase& db)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"
        " AND EVENT_OBJECT_TABLE IN ('promet', 'zaduzenje', 'zaduzenjestavke')"));
    QStringList imena;
    while (q.next())
        imena << q.value(0).toString();
    for (const QString& i : imena)
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS `%1`").arg(i));
}

// The secondary keys of some tables dropped while a house is filled and
// made again by vrati(), all of a table's in one statement: the server then
// reads the table once and sorts each key, where keeping them while filling
// costs a search in every key for every row written (and a disk read for
// most of them once the keys outgrow the server's memory).  Unique keys
// stay.
class BezKljuceva {
public:
    BezKljuceva(const QSqlDatabase& db, const QStringList& tabele) : m_db(db)
    {
        for (const QString& t : tabele) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SHOW CREATE TABLE `%1`").arg(t));
            if (!q.next())
                continue;
            QStringList bez, sa;
            for (const QString& red : q.value(1).toString().split(u'\n')) {
                QString r = red.trimmed();
                if (!r.startsWith(QLatin1String("KEY ")))
                    continue;
                if (r.endsWith(u','))
                    r.chop(1);
                bez << QStringLiteral("DROP KEY ") + r.section(u' ', 1, 1);
                sa << QStringLiteral("ADD ") + r;
            }
            if (bez.isEmpty())
                continue;
            Baza::izvrsi(db, QStringLiteral("ALTER TABLE `%1` %2").arg(t, bez.join(QStringLiteral(", "))));
            m_vrati << QStringLiteral("ALTER TABLE `%1` %2").arg(t, sa.join(QStringLiteral(", ")));
        }
    }
    void vrati()
    {
        for (const QString& sql : std::exchange(m_vrati, {}))
            Baza::izvrsi(m_db, sql);
    }

private:
    QSqlDatabase m_db;
    QStringList m_vrati;
};

} // namespace Bench
