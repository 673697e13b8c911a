#include "kod/baza/brojanje_pozadina.h"

#include "kod/baza/shema.h"

#include <QSqlDatabase>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

struct BrojanjePozadina::Stanje {
    std::atomic<bool> stani{false};
    std::mutex brava;
    std::condition_variable promena;
    bool budi = false;
    bool mirno = false;   // the last look found nothing waiting
    bool kraj = false;
    // A copy (dup) of each open connection's socket, by the connection's
    // name: the owner ends a statement the thread waits on by shutting it
    // (presecen), and the copy is the thread's until it closes it, so the
    // number never names another file meanwhile.
    std::map<QString, int> soketi;
    bool presecen = false;
    std::thread nit;
};

namespace {

// Every object's state while it lives (probudiSve).
std::mutex s_sviBrava;
std::vector<std::weak_ptr<BrojanjePozadina::Stanje>> s_svi;

using Stanje = std::shared_ptr<BrojanjePozadina::Stanje>;

// The socket of the connection `db` just opened, kept (a copy) for the
// owner to shut; a connection opened after the owner shut them is shut at
// once.
void zapamtiSoket(const Stanje& s, const QSqlDatabase& db)
{
    const int fd = Baza::soket(db);
    const int kopija = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    std::lock_guard l(s->brava);
    if (const auto i = s->soketi.find(db.connectionName()); i != s->soketi.end()) {
        ::close(i->second);
        s->soketi.erase(i);
    }
    if (kopija < 0)
        return;
    if (s->presecen)
        ::shutdown(kopija, SHUT_RDWR);
    s->soketi.emplace(db.connectionName(), kopija);
}

// The connection named `ime` closed and taken off, its socket's copy with it.
void zatvori(const Stanje& s, const QString& ime)
{
    QSqlDatabase::database(ime, false).close();
    QSqlDatabase::removeDatabase(ime);
    std::lock_guard l(s->brava);
    if (const auto i = s->soketi.find(ime); i != s->soketi.end()) {
        ::close(i->second);
        s->soketi.erase(i);
    }
}

// How long a look waits for a kind's lock another till (or a restore)
// holds before it makes a missing trigger: briefly, then it looks again.
constexpr int CEKANJE_BRAVE = 2;

// One look: a missing trigger made, a count waiting done.  True when
// nothing is left waiting.  Throws BazaGreska.
bool pogledaj(const Stanje& st, const PostavkeVeze& p, const QString& ime, const std::function<bool()>& stani)
{
    const QString provera = ime + QStringLiteral("_provera");
    bool ceka = false;
    {
        PostavkeVeze s = p;
        if (s.cekanje == 0)
            s.cekanje = Baza::CEKANJE_ODGOVORA;
        QSqlDatabase db = QSqlDatabase::database(provera, false);
        if (!db.isValid() || !db.isOpen()) {
            db = Baza::otvori(provera, s);
            zapamtiSoket(st, db);
        }
        ceka = Shema::pripremiOkidace(db, {}, CEKANJE_BRAVE);
    }
    if (!ceka)
        return true;
    bool uspeh = false;
    {
        PostavkeVeze bez = p;
        bez.cekanje = 0;
        const QSqlDatabase db = Baza::otvori(ime, bez);
        zapamtiSoket(st, db);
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
    zatvori(st, ime);
    if (uspeh)
        qInfo("Quelmari: zbirovi su izbrojani.");
    return uspeh;
}

} // namespace

BrojanjePozadina::BrojanjePozadina(const PostavkeVeze& p, const QString& ime) : m_s(std::make_shared<Stanje>())
{
    {
        std::lock_guard l(s_sviBrava);
        s_svi.push_back(m_s);
    }
    const QStringList imena{ime, ime + QStringLiteral("_provera")};
    for (const QString& i : imena) {
        Baza::naSvojojNiti(i, true);
        // A connection the thread reopens (Baza::obnovi) gives its socket
        // to the owner too.
        Baza::poOtvaranju(i, [s = m_s](QSqlDatabase& db) { zapamtiSoket(s, db); });
    }
    m_s->nit = std::thread([s = m_s, p, ime, imena] {
        const auto stani = [&s] { return s->stani.load(); };
        while (!stani()) {
            bool mirno = false;
            bool greska = false;
            try {
                mirno = pogledaj(s, p, ime, stani);
            } catch (const BazaGreska& e) {
                // The mark stays; the count is taken up again at the next
                // look, on a connection opened anew.
                if (!stani())
                    qWarning("Quelmari: brojanje zbirova: %s", qPrintable(e.poruka()));
                greska = true;
                for (const QString& i : imena)
                    zatvori(s, i);
            }
            std::unique_lock l(s->brava);
            s->mirno = mirno && !greska;
            s->promena.notify_all();
            const int ms = greska || (!mirno && !stani()) ? BUDJENJE_MS.load() : PERIODA_MS.load();
            s->promena.wait_for(l, std::chrono::milliseconds(ms), [&s] { return s->budi || s->stani.load(); });
            s->budi = false;
        }
        for (const QString& i : imena) {
            zatvori(s, i);
            Baza::poOtvaranju(i, {});
            Baza::naSvojojNiti(i, false);
        }
        std::lock_guard l(s->brava);
        s->kraj = true;
        s->promena.notify_all();
    });
}

BrojanjePozadina::~BrojanjePozadina()
{
    {
        std::lock_guard l(s_sviBrava);
        std::erase_if(s_svi, [this](const std::weak_ptr<Stanje>& w) { return w.expired() || w.lock() == m_s; });
    }
    m_s->stani = true;
    std::unique_lock l(m_s->brava);
    m_s->promena.notify_all();
    // A slice still under way after CEKANJE_KRAJA (a part's read takes
    // seconds on a year's rows; or one stuck on a silent network) has its
    // connections' sockets shut: its statement fails at once and the thread
    // ends.  Its mark stays, and the next start counts the kind again.  It is always waited
    // for: nothing of it outlives the till.
    if (!m_s->promena.wait_for(l, std::chrono::milliseconds(CEKANJE_KRAJA.load()), [this] { return m_s->kraj; })) {
        m_s->presecen = true;
        for (const auto& [ime, fd] : m_s->soketi)
            ::shutdown(fd, SHUT_RDWR);
        m_s->promena.wait(l, [this] { return m_s->kraj; });
    }
    l.unlock();
    m_s->nit.join();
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

void BrojanjePozadina::probudiSve()
{
    std::vector<std::shared_ptr<Stanje>> svi;
    {
        std::lock_guard l(s_sviBrava);
        for (const auto& w : s_svi)
            if (auto s = w.lock())
                svi.push_back(std::move(s));
    }
    for (const auto& s : svi) {
        std::lock_guard l(s->brava);
        s->mirno = false;
        s->budi = true;
        s->promena.notify_all();
    }
}
