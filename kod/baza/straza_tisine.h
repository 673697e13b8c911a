#pragma once
// A chain of statements on the GUI thread that must not wait out a silent
// server one bound after another: the rest of a settlement whose receipt
// has left (its statements, the runner's reopening, the bill let go, the
// reason written on the second connection).
//
// While a StrazaTisine is armed on a thread, a statement of that thread on
// a bounded connection (Baza::ogranicena) that has waited PRAG_MS for its
// answer is looked at from a thread of its own: the server is asked on a
// connection of its own (StrazaVeze) whether it answers.  It answers: the
// statement waits on (a lock wait ends by its own bound), asked about again
// every PRAG_MS.  It does not within ODGOVOR_MS: the statement's socket is
// shut, so it fails at once as on a lost connection (its connection left
// closed), and the server counts as silent on this thread until the object
// ends: every later statement, COMMIT, rollback and reopening of this
// thread fails at once with PORUKA_NEMA_VEZE (2013) without waiting on the
// network; the next use after the object ends reopens as usual.  So the
// whole chain is bounded by PRAG_MS + ODGOVOR_MS and a little.
//
// Each silence found counts up tisina(): the idle till's keep-alive asks the
// server again at once after one (TDM::odrziVezu).

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace Baza {

class StrazaTisine {
public:
    static constexpr int PRAG_MS = 1000;
    static constexpr int ODGOVOR_MS = 1500;

    // Watches the statements on the server of `db`; not armed yet.
    explicit StrazaTisine(const QSqlDatabase& db);
    ~StrazaTisine();
    StrazaTisine(const StrazaTisine&) = delete;
    StrazaTisine& operator=(const StrazaTisine&) = delete;

    // From here on (this thread) until the object ends.  Armed twice: once.
    void naoruzaj();
    // Whether the server was found silent.
    bool tiho() const;

    struct Stanje;

private:
    std::shared_ptr<Stanje> m_s;
    QSqlDatabase m_db;
};

// Silences found so far by every StrazaTisine of the program.
quint64 tisina();

namespace detalj {
// Around one exchange with the server on `db` (a statement, a COMMIT, a
// reopening) on this thread.  With an armed watch that found the server
// silent the constructor closes `db` and throws PORUKA_NEMA_VEZE (2013,
// `sql`) at once; otherwise the exchange is watched (a bounded, open
// connection).  zavrsi() ends the watch: true when it shut the exchange's
// socket -- the caller lets its query go and calls presecena().  Without a
// watch armed on this thread it does nothing.
class Pracenje {
public:
    Pracenje(const QSqlDatabase& db, const QString& sql);
    ~Pracenje();
    Pracenje(const Pracenje&) = delete;
    Pracenje& operator=(const Pracenje&) = delete;
    bool zavrsi();

private:
    StrazaTisine::Stanje* m_s = nullptr;
};
// Closes `db` and throws PORUKA_NEMA_VEZE (2013, `sql`).
[[noreturn]] void presecena(const QSqlDatabase& db, const QString& sql);
// Whether a watch armed on this thread found the server silent.
bool tihoNaNiti();
} // namespace detalj

} // namespace Baza
