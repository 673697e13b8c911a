#include "kod/baza/straza_tisine.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/straza_veze.h"

#include <QHash>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <utility>

namespace Baza {

namespace {

using Sat = std::chrono::steady_clock;

std::atomic<quint64> s_tisina{0};

// The watch armed on this thread.
thread_local StrazaTisine::Stanje* t_straza = nullptr;

// One question to the server per server, kept for the program's life: a
// connection of its own, asked on a thread of its own (left behind at the
// end like the keep-alive's), only when a settlement's statement waits --
// the screen's own watch is the one that asks by itself.
StrazaVeze& proba(const PostavkeVeze& p)
{
    static std::mutex brava;
    static auto* probe = new QHash<QString, StrazaVeze*>();
    const QString kljuc = QStringLiteral("%1:%2/%3@%4").arg(p.host).arg(p.port).arg(p.baza, p.korisnik);
    std::lock_guard l(brava);
    StrazaVeze*& s = (*probe)[kljuc];
    if (!s)
        s = new StrazaVeze(p, QStringLiteral("straza-tisine-%1").arg(probe->size()), 0);
    return *s;
}

} // namespace

struct StrazaTisine::Stanje {
    std::mutex m;
    std::condition_variable cv;
    PostavkeVeze p;
    bool kraj = false;
    bool tiho = false;
    // The exchange under way: its socket (-1: none) and since when.
    int fd = -1;
    quint64 razmena = 0;
    Sat::time_point sledeca;   // when it is looked at (again)
    bool preseceno = false;    // the watch shut its socket
    std::thread nit;

    void radi()
    {
        std::unique_lock l(m);
        while (!kraj) {
            if (fd < 0 || tiho) {
                cv.wait(l);
                continue;
            }
            if (Sat::now() < sledeca) {
                cv.wait_until(l, sledeca);
                continue;
            }
            const quint64 ova = razmena;
            l.unlock();
            const bool odgovara = proba(p).odgovara(ODGOVOR_MS);
            l.lock();
            if (kraj || fd < 0 || razmena != ova)
                continue;
            if (odgovara) {
                // Waiting for a lock, or a long statement: left to its bound.
                sledeca = Sat::now() + std::chrono::milliseconds(PRAG_MS);
                continue;
            }
            ::shutdown(fd, SHUT_RDWR);
            preseceno = true;
            tiho = true;
            ++s_tisina;
            qWarning("Quelmari: server baze ne odgovara; veza je presečena posle %d ms", PRAG_MS + ODGOVOR_MS);
        }
    }
};

StrazaTisine::StrazaTisine(const QSqlDatabase& db) : m_s(std::make_shared<Stanje>()), m_db(db) {}

StrazaTisine::~StrazaTisine()
{
    if (t_straza == m_s.get())
        t_straza = nullptr;
    {
        std::lock_guard l(m_s->m);
        m_s->kraj = true;
    }
    m_s->cv.notify_all();
    if (m_s->nit.joinable())
        m_s->nit.join();
}

void StrazaTisine::naoruzaj()
{
    if (m_s->nit.joinable())
        return;
    m_s->p = postavke(m_db);
    m_s->p.cekanje = std::max(1, ODGOVOR_MS / 1000);
    m_s->nit = std::thread([s = m_s.get()] { s->radi(); });
    t_straza = m_s.get();
}

bool StrazaTisine::tiho() const
{
    std::lock_guard l(m_s->m);
    return m_s->tiho;
}

quint64 tisina()
{
    return s_tisina.load();
}

namespace detalj {

bool tihoNaNiti()
{
    if (!t_straza)
        return false;
    std::lock_guard l(t_straza->m);
    return t_straza->tiho;
}

void presecena(const QSqlDatabase& db, const QString& sql)
{
    QSqlDatabase(db).close();
    throw BazaGreska(PORUKA_NEMA_VEZE, 2013, sql);
}

Pracenje::Pracenje(const QSqlDatabase& db, const QString& sql)
{
    StrazaTisine::Stanje* s = t_straza;
    if (!s)
        return;
    {
        std::lock_guard l(s->m);
        if (!s->tiho) {
            const int fd = db.isOpen() && ogranicena(db) ? soket(db) : -1;
            if (fd < 0)
                return;
            s->fd = fd;
            ++s->razmena;
            s->preseceno = false;
            s->sledeca = Sat::now() + std::chrono::milliseconds(StrazaTisine::PRAG_MS);
            m_s = s;
        }
    }
    if (!m_s)
        presecena(db, sql);
    s->cv.notify_all();
}

Pracenje::~Pracenje()
{
    zavrsi();
}

bool Pracenje::zavrsi()
{
    if (!m_s)
        return false;
    std::lock_guard l(m_s->m);
    m_s->fd = -1;
    const bool preseceno = std::exchange(m_s->preseceno, false);
    m_s = nullptr;
    return preseceno;
}

} // namespace detalj

} // namespace Baza
