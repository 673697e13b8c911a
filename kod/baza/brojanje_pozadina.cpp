#include "kod/baza/brojanje_pozadina.h"

#include "kod/baza/shema.h"

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct BrojanjePozadina::Stanje {
    std::atomic<bool> stani{false};
    std::mutex brava;
    std::condition_variable promena;
    bool budi = false;
    bool mirno = false;   // the last look found nothing waiting
    bool kraj = false;
    std::thread nit;
};

namespace {

// How long a look waits for a kind's lock another till (or a restore)
// holds before it makes a missing trigger: briefly, then it looks again.
constexpr int CEKANJE_BRAVE = 2;

// One look: a missing trigger made, a count waiting done.  True when
// nothing is left waiting.  Throws BazaGreska.
bool pogledaj(const PostavkeVeze& p, const QString& ime, const std::function<bool()>& stani)
{
    const QString provera = ime + QStringLiteral("_provera");
    bool ceka = false;
    {
        PostavkeVeze s = p;
        if (s.cekanje == 0)
            s.cekanje = Baza::CEKANJE_ODGOVORA;
        QSqlDatabase db = QSqlDatabase::database(provera, false);
        if (!db.isValid() || !db.isOpen())
            db = Baza::otvori(provera, s);
        ceka = Shema::pripremiOkidace(db, {}, CEKANJE_BRAVE);
    }
    if (!ceka)
        return true;
    bool uspeh = false;
    {
        PostavkeVeze bez = p;
        bez.cekanje = 0;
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
        uspeh = Shema::dovrsiBrojanja(db, korak, stani);
    }
    QSqlDatabase::removeDatabase(ime);
    if (uspeh)
        qInfo("Quelmari: zbirovi su izbrojani.");
    return uspeh;
}

} // namespace

BrojanjePozadina::BrojanjePozadina(const PostavkeVeze& p, const QString& ime) : m_s(std::make_shared<Stanje>())
{
    Baza::naSvojojNiti(ime, true);
    Baza::naSvojojNiti(ime + QStringLiteral("_provera"), true);
    // The thread keeps the state alive: left behind at the end (stuck on a
    // silent network), it still has what it writes to.
    m_s->nit = std::thread([s = m_s, p, ime] {
        const auto stani = [&s] { return s->stani.load(); };
        while (!stani()) {
            bool mirno = false;
            bool greska = false;
            try {
                mirno = pogledaj(p, ime, stani);
            } catch (const BazaGreska& e) {
                // The mark stays; the count is taken up again at the next
                // look, on a connection opened anew.
                qWarning("Quelmari: brojanje zbirova: %s", qPrintable(e.poruka()));
                greska = true;
                for (const QString& i : {ime, ime + QStringLiteral("_provera")}) {
                    QSqlDatabase::database(i, false).close();
                    QSqlDatabase::removeDatabase(i);
                }
            }
            std::unique_lock l(s->brava);
            s->mirno = mirno && !greska;
            s->promena.notify_all();
            const int ms = greska || (!mirno && !stani()) ? BUDJENJE_MS.load() : PERIODA_MS.load();
            s->promena.wait_for(l, std::chrono::milliseconds(ms), [&s] { return s->budi || s->stani.load(); });
            s->budi = false;
        }
        for (const QString& i : {ime, ime + QStringLiteral("_provera")}) {
            QSqlDatabase::database(i, false).close();
            QSqlDatabase::removeDatabase(i);
            Baza::naSvojojNiti(i, false);
        }
        std::lock_guard l(s->brava);
        s->kraj = true;
        s->promena.notify_all();
    });
}

BrojanjePozadina::~BrojanjePozadina()
{
    m_s->stani = true;
    std::unique_lock l(m_s->brava);
    m_s->promena.notify_all();
    const bool gotovo = m_s->promena.wait_for(l, std::chrono::milliseconds(CEKANJE_KRAJA), [this] { return m_s->kraj; });
    l.unlock();
    if (gotovo)
        m_s->nit.join();
    else
        m_s->nit.detach();
}

bool BrojanjePozadina::cekaj()
{
    std::unique_lock l(m_s->brava);
    m_s->promena.wait(l, [this] { return m_s->mirno || m_s->kraj; });
    return m_s->mirno;
}

void BrojanjePozadina::probudi()
{
    std::lock_guard l(m_s->brava);
    m_s->mirno = false;
    m_s->budi = true;
    m_s->promena.notify_all();
}
