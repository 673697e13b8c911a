#pragma once
// Floor data for the tests of the sales screen's work: staff, articles,
// tables, open bills with their items, hotel rooms' bills; and a second till
// in a thread of its own, with the wait for it to block on a lock.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Sala {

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

// First column of the first row as an int / a string.
int broj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {});
QString tekst(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {});

// Runs `posao` in a new thread on a connection of its own named `ime` (a
// second till); the connection is closed and removed when it ends.  The
// thread is started; wait() on it.
std::unique_ptr<QThread> uNiti(const QString& ime, std::function<void(const QSqlDatabase&)> posao);

// Waits until another connection to this database has been running one
// statement for a while (blocked on a row lock); false after `ms`.
bool cekajBravu(const QSqlDatabase& db, int ms = 10000);

// Another till holds the row of table `sto` and makes `promena` while a
// second till runs `posao` (in a thread, on its own connection); the first
// commits once the second waits for the lock.  false when it never waited.
bool dokDrugaKasaDrzi(const QSqlDatabase& db, int sto, const QStringList& promena,
                      std::function<void(const QSqlDatabase&)> posao);

} // namespace Sala
