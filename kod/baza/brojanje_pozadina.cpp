#include "kod/baza/brojanje_pozadina.h"

#include "kod/baza/shema.h"

#include <QSqlDatabase>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct BrojanjePozadina::Stanje {
    std::atomic<bool> stani{false};
    std::mutex brava;
    std::condition_variable kraj;
    bool gotovo = false;
    bool uspeh = false;
    std::thread nit;
};

BrojanjePozadina::BrojanjePozadina(const PostavkeVeze& p, const QString& ime) : m_s(std::make_shared<Stanje>())
{
    Baza::naSvojojNiti(ime, true);
    // The thread keeps the state alive: left behind at the end (stuck on a
    // silent network), it still has what it writes to.
    m_s->nit = std::thread([s = m_s, p, ime] {
        bool uspeh = false;
        {
            PostavkeVeze bez = p;
            bez.cekanje = 0;
            try {
                const QSqlDatabase db = Baza::otvori(ime, bez);
                qInfo("Quelmari: zbirovi se broje ponovo, kasa radi za to vreme.");
                // How far it is, in the log a tenth at a time.
                int javljeno = -1;
                const auto korak = [&javljeno](const QString& opis, int procenat) {
                    if (procenat < 0 || procenat / 10 == javljeno / 10)
                        return;
                    javljeno = procenat;
                    qInfo("Quelmari: %s %d%%", qPrintable(opis), procenat);
                };
                uspeh = Shema::dovrsiBrojanja(db, korak, [&s] { return s->stani.load(); });
                qInfo(uspeh ? "Quelmari: zbirovi su izbrojani."
                            : "Quelmari: brojanje zbirova je zaustavljeno; nastavlja se pri sledećem startu.");
            } catch (const BazaGreska& e) {
                // The mark stays: the next start (this till's or another's)
                // counts that kind again.
                qWarning("Quelmari: brojanje zbirova: %s", qPrintable(e.poruka()));
            }
        }
        QSqlDatabase::removeDatabase(ime);
        Baza::naSvojojNiti(ime, false);
        std::lock_guard l(s->brava);
        s->gotovo = true;
        s->uspeh = uspeh;
        s->kraj.notify_all();
    });
}

BrojanjePozadina::~BrojanjePozadina()
{
    m_s->stani = true;
    std::unique_lock l(m_s->brava);
    const bool gotovo = m_s->kraj.wait_for(l, std::chrono::milliseconds(CEKANJE_KRAJA), [this] { return m_s->gotovo; });
    l.unlock();
    if (gotovo)
        m_s->nit.join();
    else
        m_s->nit.detach();
}

bool BrojanjePozadina::cekaj()
{
    std::unique_lock l(m_s->brava);
    m_s->kraj.wait(l, [this] { return m_s->gotovo; });
    return m_s->uspeh;
}
