#pragma once
// A till that sells on a house the count and restore tests fill: four
// tables, a waiter, a beer on a button, the till's row, an empty gateway
// folder; an order (and a cash settlement) through the floor's work, the
// functions the screens call.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace ProdajaKase {

inline constexpr int PIVO = 1, DUGME = 1, KASA = 1;

// The house `db` made ready to sell (its other rows kept), the gateway
// folder `fk` emptied: the waiter's number.  Throws BazaGreska.
int pripremi(const QSqlDatabase& db, const QString& fk);

// An order of a beer on table `sto`, and with `naplati` the table's bill
// settled in cash: per action, empty when it went through, otherwise what
// the till was told.
QStringList prodaj(const QSqlDatabase& db, int sto, int konobar, const QString& fk, bool naplati);

// The bill open on table `sto` settled in cash: empty when it went through,
// otherwise what the till was told.
QString naplati(const QSqlDatabase& db, int sto, int konobar, const QString& fk);

// Tills that take orders until stopped (or destroyed), each on a thread and
// a connection that thread opened (closed with its second connection when
// it ends): till `k` orders a beer on table `sto(k, pokusano)`, every third
// order settled with the table's bill; `posle` (or none) is called on the
// till's thread after each order.  What went through is counted.
class Prodavci {
public:
    Prodavci(int kasa, int konobar, const QString& fk, const std::function<int(int k, int pokusano)>& sto,
             const std::function<void(const QSqlDatabase&, int k)>& posle = {});
    ~Prodavci() { stani(); }
    void stani();

    std::atomic<int> pokusano{0};
    std::atomic<int> prodato{0};
    std::atomic<int> naplaceno{0};

private:
    std::atomic<bool> m_dosta{false};
    std::vector<std::thread> m_niti;
};

} // namespace ProdajaKase
