#pragma once
// What the tests of counting kept sums anew share (tst_brojanje,
// tst_brojanje_velika_kuca, tst_brojanje_citaoci): a till that sells on a
// connection of its own with its own bound on a lock wait, the slices a
// count is cut into, the count's hooks cleared, a house whose hot article
// holds most rows, and a count's sums set against a plain count's.

#include "kod/baza/shema.h"
#include "podrska/kuca_bekapa.h"

#include <QString>
#include <QStringList>
#include <QThread>

namespace BrojanjeOkvir {

// A till on a connection of its own that waits for a lock at most
// `cekanje` seconds: a write kept out for longer fails as a lock wait.
// Called from another thread (a count's slice at a start runs on the
// start's own thread), it sells on a connection of that thread.
class Kasa {
public:
    Kasa(const QString& ime, int broj, int cekanje);
    ~Kasa();
    // A bill with an item and its stock movement, as a sale writes them:
    // empty when written, otherwise the server's error.  `kaoAkcija`: in
    // one action, as a till's sale (held off by a restore: its message,
    // Baza::PORUKA_VRACANJE).
    QString prodaj(bool kaoAkcija = false);

private:
    void otvori(const QString& ime);
    QString m_ime;
    int m_broj;
    int m_cekanje;
    QThread* const m_nit = QThread::currentThread();
    QStringList m_imena;
};

// The slices a count is cut into, restored when the test ends.
struct Kriske {
    const qint64 pre = Shema::detalj::redovaPoDelu;
    explicit Kriske(qint64 n) { Shema::detalj::redovaPoDelu = n; }
    ~Kriske() { Shema::detalj::redovaPoDelu = pre; }
};
// The count's hooks cleared when the test ends.
struct BezPrekida {
    ~BezPrekida()
    {
        Shema::detalj::prekidBrojanja = {};
        Shema::detalj::kriskaBrojanja = {};
    }
};

class Test : public KucaBekapa::Test {
protected:
    // The kept sums as a plain count of the rows makes them (every trigger
    // made again, every sum counted whole) -- the database left so.
    QString prebrojano();
    // `posle` equals what a plain count leaves; the tables that differ named.
    void kaoPrebrojano(const QString& posle);
    // Ten months of bills, items and stock movements where one article (7)
    // holds nine rows in ten.
    void kucaVrucegArtikla();
};

} // namespace BrojanjeOkvir
