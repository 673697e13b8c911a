#include "kod/baza/straza_veze.h"

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using Sat = std::chrono::steady_clock;

struct StrazaVeze::Stanje {
    mutable std::mutex brava;
    std::condition_variable cv;
    bool kraj = false;
    bool gotovo = false;        // the thread has ended
    quint64 trazeno = 1;        // questions asked (the first as the thread starts)
    quint64 odgovoreno = 0;     // questions answered
    bool odgovorio = true;      // the server's answer to the last one (none yet: fine)
    Sat::time_point postavljeno = Sat::now();   // when the question under way was asked
    std::thread nit;
};

StrazaVeze::StrazaVeze(const PostavkeVeze& p, const QString& ime, int periodMs) : m_s(std::make_shared<Stanje>())
{
    Baza::naSvojojNiti(ime, true);
    // The thread keeps the state alive: left behind at the end (stuck on a
    // silent network until its bound), it still has what it writes to.
    m_s->nit = std::thread([s = m_s, p, ime, periodMs] {
        {
            QSqlDatabase db;
            std::unique_lock l(s->brava);
            while (true) {
                const auto pitano = [&s] { return s->kraj || s->trazeno != s->odgovoreno; };
                if (periodMs <= 0) {
                    s->cv.wait(l, pitano);
                } else if (!s->cv.wait_for(l, std::chrono::milliseconds(s->odgovorio ? periodMs
                                                                                       : PERIOD_BEZ_VEZE_MS),
                                           pitano)) {
                    // Its own question, every period.
                    ++s->trazeno;
                    s->postavljeno = Sat::now();
                }
                if (s->kraj)
                    break;
                const quint64 pitanje = s->trazeno;
                l.unlock();
                bool odgovorio = true;
                // A connection the server dropped since (a restart, its
                // idle limit) is opened again at once.
                for (int pokusaj = 0;; ++pokusaj) {
                    const bool bilaOtvorena = db.isOpen();
                    try {
                        if (!bilaOtvorena)
                            db = Baza::otvori(ime, p);
                        Baza::izvrsiJednom(db, QStringLiteral("SELECT 1"));
                        break;
                    } catch (const BazaGreska& e) {
                        if (db.isValid())
                            db.close();
                        if (bilaOtvorena && pokusaj == 0 && e.prekinutaVeza())
                            continue;
                        qWarning("Quelmari: server baze ne odgovara: %s", qPrintable(e.poruka()));
                        odgovorio = false;
                        break;
                    }
                }
                l.lock();
                s->odgovorio = odgovorio;
                s->odgovoreno = pitanje;
                s->cv.notify_all();
            }
            l.unlock();
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(ime);
        Baza::naSvojojNiti(ime, false);
        std::lock_guard l(s->brava);
        s->gotovo = true;
        s->cv.notify_all();
    });
}

StrazaVeze::~StrazaVeze()
{
    std::unique_lock l(m_s->brava);
    m_s->kraj = true;
    m_s->cv.notify_all();
    const bool gotovo = m_s->cv.wait_for(l, std::chrono::milliseconds(CEKANJE_KRAJA), [this] { return m_s->gotovo; });
    l.unlock();
    if (gotovo)
        m_s->nit.join();
    else
        m_s->nit.detach();
}

bool StrazaVeze::odgovara(int ms)
{
    std::unique_lock l(m_s->brava);
    // A question under way is not asked again: its answer is awaited.
    if (m_s->trazeno == m_s->odgovoreno) {
        ++m_s->trazeno;
        m_s->postavljeno = Sat::now();
    }
    const quint64 pitanje = m_s->trazeno;
    m_s->cv.notify_all();
    return m_s->cv.wait_for(l, std::chrono::milliseconds(ms), [this, pitanje] { return m_s->odgovoreno >= pitanje; })
        && m_s->odgovorio;
}

bool StrazaVeze::radi() const
{
    std::lock_guard l(m_s->brava);
    if (m_s->trazeno != m_s->odgovoreno && Sat::now() - m_s->postavljeno >= std::chrono::milliseconds(TISINA_MS))
        return false;
    return m_s->odgovorio;
}
