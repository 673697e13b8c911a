#pragma once
// Floor data for the tests of the sales screen's work: staff, articles,
// tables, open bills with their items, hotel rooms' bills; and tills in
// threads of their own, with the wait for one to block on a lock.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QDeadlineTimer>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <latch>
#include <memory>

namespace Sala {

// What the waiter reads when the bill was changed at another till, as the
// screen shows it (the second line says what did not happen).
inline QString promenjenNaDrugojKasi(const QString& posledica = QStringLiteral("Promena nije izvršena."))
{
    return QStringLiteral("Račun ovog stola je u međuvremenu naplaćen, prebačen, spojen ili obrisan na drugoj kasi.\r\n")
        + posledica;
}

// Tables 1..n, all free.
void stolovi(const QSqlDatabase& db, int n);

// An empty database with free tables 1..`stolova`, the waiters "Ana" and
// "Bora" and the article "Kafa" at 150.
struct Osnova {
    int ana = 0, bora = 0, kafa = 0;
};
Osnova pocni(const QSqlDatabase& db, int stolova);

// A waiter (Indikator 0); returns konobar.rbr.
int konobar(const QSqlDatabase& db, const QString& ime, const QString& lozinka = QStringLiteral("1"));

// An article; returns artikli.rbr.
int artikal(const QSqlDatabase& db, const QString& naziv, double cena = 100);

// A new open bill on table `sto` (next number of broj.Zadyzenje, sto.Racun
// set), opened by `konobar`; returns its number.
int racun(const QSqlDatabase& db, int sto, int konobar, int kasa = 1);

struct Stavka {
    int artikal = 0;
    double kolicina = 1;
    double cena = 100;
    int tura = 1;
    int sank = 0;
    int podeli = 0;
    int konobar = 0;
    QString opis;
};
// An item of `racun` on its table; returns its RBR.
int stavka(const QSqlDatabase& db, int racun, const Stavka& s);

// An unpaid bill of hotel room `brojSobe` (zaduzenje.SOBA_OPIS), kept by the
// hotel side; returns its number (taken from broj.Zadyzenje).
int racunSobe(const QSqlDatabase& db, int brojSobe, int soba);

// The article button (dugme.rbr) of the article named `naziv`; 0 when none.
int dugmeArtikla(const QSqlDatabase& db, const QString& naziv);

// First column of the first row as an int / a string.
int broj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {});
QString tekst(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {});

// A till in a thread of its own: a connection of its own named `ime`,
// opened with the program's session set-up, on which `posao` runs; the
// connection, and the one the device counters open beside it, are closed
// and removed when it ends.  A database error or any other exception that
// escapes `posao` is kept as the till's failure.  The thread starts at once.
//
// With `polazak`, the till opens its connection, arrives at the latch and
// runs `posao` once every till has arrived (tills released together).
class KasaUNiti final : public QThread {
public:
    using Posao = std::function<void(const QSqlDatabase&)>;
    // How long a till may take before it counts as stuck.
    static constexpr int ROK_MS = 120000;

    KasaUNiti(const QString& ime, Posao posao, std::latch* polazak = nullptr);
    // Waits for the end.  A till still running after ROK_MS stops the
    // program (its thread cannot be left behind); a failure nobody asked
    // zavrsi() for fails the current test.
    ~KasaUNiti() override;

    // Waits until `rok` for the end: empty when `posao` ran through, else
    // "<ime>: <failure>", or that the till did not end in time.
    QString zavrsi(QDeadlineTimer rok = QDeadlineTimer(ROK_MS));

    const QString& ime() const { return m_ime; }

protected:
    void run() override;

private:
    QString m_ime;
    Posao m_posao;
    std::latch* m_polazak;
    QString m_kvar;          // written by the thread before it ends
    bool m_procitan = false;
};

// A till in a thread (see KasaUNiti); join it with zavrsi().
std::unique_ptr<KasaUNiti> uNiti(const QString& ime, KasaUNiti::Posao posao);

// `broj` tills "kasa0".."kasa<broj-1>", each on its own connection, all
// released at the same moment; till k runs posao(k, its connection).
// Waits for every one; returns their failures (empty when all ran through).
QStringList naKasama(int broj, const std::function<void(int, const QSqlDatabase&)>& posao,
                     int ms = KasaUNiti::ROK_MS);

// Waits until `koliko` other connections to this database have each been
// running one statement for a while (blocked on a row lock); false after `ms`.
bool cekajBravu(const QSqlDatabase& db, int ms = 10000, int koliko = 1);

// Another till holds the row of table `sto` and makes `promena` while a
// second till runs `posao` (in a thread, on its own connection); the first
// commits once the second waits for the lock.  Empty when it went so, else
// what went otherwise (the second till never waited, or failed).
QString dokDrugaKasaDrzi(const QSqlDatabase& db, int sto, const QStringList& promena,
                         KasaUNiti::Posao posao);

} // namespace Sala
