// The restore's lock and the tills connected (bekap_brava.h).

#include "kod/posao/servis/bekap_brava.h"

#include "kod/baza/akcija.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_provera.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"

#include <QAtomicInteger>
#include <QSqlQuery>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace BekapPosao {

// Defined empty here, so drziBravu skips the CONNECTION_ID query unless a caller assigns it before
// the lock is taken.
std::function<void(qint64)> detalj::sesijaBrave;

// Shared through a shared_ptr by the BravaVracanja object and its thread; every field except nit
// is read and written only under m. trazeno and odgovoreno work as a ticket counter: drzi() raises
// trazeno, and the thread answers by setting odgovoreno to the trazeno it saw before its ping.
struct BravaVracanja::Stanje {
    std::mutex m;
    std::condition_variable cv;
    bool spremno = false;       // the lock taken, or its failure known
    // True only while the thread's connection is believed to hold the row lock; cleared on a
    // failed take, a failed ping, and when the thread ends.
    bool drzi = false;
    bool kraj = false;          // asked to let go
    quint64 trazeno = 0;        // checks asked for (drzi())
    quint64 odgovoreno = 0;     // checks answered
    // Published together with spremno; the constructor copies it to rethrow when the take failed.
    std::optional<BazaGreska> greska;
    // Runs drziBravu; joined by the constructor on failure, otherwise by the destructor.
    std::thread nit;
};

namespace {

// How often the lock's connection says it lives.
constexpr auto KUCAJ = std::chrono::seconds(5);

// Each lock needs its own name in Qt's connection registry; the atomic counter gives concurrent
// constructors distinct names, e.g. "vracanje-brava-1", then "vracanje-brava-2".
QString imeVeze()
{
    static QAtomicInteger<quint64> broj;
    return QStringLiteral("vracanje-brava-%1").arg(++broj);
}

// The lock's thread: the connection opened, the lock taken and kept until
// asked to let go; each statement sent once (a reopened connection would
// not hold it).
void drziBravu(const std::shared_ptr<BravaVracanja::Stanje>& s, const PostavkeVeze& veza)
{
    // Kept outside the block so removeDatabase runs only after the QSqlDatabase handle v has been
    // destroyed.
    const QString ime = imeVeze();
    {
        QSqlDatabase v;
        // Publishes the outcome of taking the lock exactly once per thread; the constructor is
        // blocked on spremno until then.
        const auto javi = [&s](bool drzi, std::optional<BazaGreska> greska) {
            std::lock_guard l(s->m);
            s->drzi = drzi;
            s->greska = std::move(greska);
            s->spremno = true;
            s->cv.notify_all();
        };
        try {
            v = Baza::otvori(ime, veza);
            // Lets the server end this session, and with it the row lock, once its transaction has
            // sat idle ZIVOT seconds; the pings below keep it from going idle that long.
            Baza::izvrsiJednom(v, QStringLiteral("SET SESSION idle_transaction_timeout = %1").arg(ZIVOT));
            // A site upgraded by a start that did not make the schema's new
            // tables yet: the restore's lock and its row, as the schema step
            // makes them.
            Baza::izvrsiJednom(v, Shema::tabela(Baza::TABELA_VRACANJA));
            // Makes sure the row exists without failing when it already does, so FOR UPDATE has
            // something to lock.
            Baza::izvrsiJednom(v, QStringLiteral("INSERT IGNORE INTO %1 () VALUES ()").arg(Baza::TABELA_VRACANJA));
            // The row lock lasts only inside an open transaction, which stays open until the
            // ROLLBACK at the end.
            Baza::izvrsiJednom(v, QStringLiteral("START TRANSACTION"));
            // WAIT bounds the wait to CEKANJE_KASA seconds; the server's lock-wait timeout error
            // 1205 is what the constructor turns into a refusal.
            Baza::izvrsiJednom(v, QStringLiteral("SELECT Id FROM %1 FOR UPDATE WAIT %2")
                                      .arg(Baza::TABELA_VRACANJA).arg(CEKANJE_KASA));
            if (detalj::sesijaBrave) {
                QSqlQuery q = Baza::izvrsiJednom(v, QStringLiteral("SELECT CONNECTION_ID()"));
                q.next();
                detalj::sesijaBrave(q.value(0).toLongLong());
            }
            // Success is published only after every statement above succeeded; any BazaGreska
            // publishes drzi false instead, so the loop below is skipped.
            javi(true, std::nullopt);
        } catch (const BazaGreska& e) {
            javi(false, e);
        }
        // wait_for returns on a request, on kraj, or after KUCAJ; in the request and timeout cases
        // a ping follows, so with no requests the connection is still pinged every five seconds.
        std::unique_lock l(s->m);
        while (s->drzi && !s->kraj) {
            s->cv.wait_for(l, KUCAJ, [&s] { return s->kraj || s->trazeno != s->odgovoreno; });
            if (s->kraj)
                break;
            // Snapshot before unlocking: a request arriving during the ping is newer than this
            // answer, keeps trazeno != odgovoreno, and gets its own ping next round.
            const quint64 trazeno = s->trazeno;
            // Unlocked during the query so drzi() and the destructor are not blocked on the
            // network.
            l.unlock();
            bool zivi = true;
            try {
                Baza::izvrsiJednom(v, QStringLiteral("SELECT 1"));
            } catch (const BazaGreska& e) {
                qWarning("Quelmari: brava vraćanja: %s", qPrintable(e.poruka()));
                zivi = false;
            }
            l.lock();
            s->drzi = s->drzi && zivi;
            s->odgovoreno = trazeno;
            s->cv.notify_all();
        }
        // Wakes any drzi() still waiting, with false, whether the loop ended by kraj or by a lost
        // connection.
        s->drzi = false;
        s->odgovoreno = s->trazeno;
        s->cv.notify_all();
        l.unlock();
        // Not open when Baza::otvori failed; ROLLBACK releases the row lock, and its failure is
        // only logged because the connection is closed anyway.
        if (v.isOpen()) {
            try {
                Baza::izvrsiJednom(v, QStringLiteral("ROLLBACK"));
            } catch (const BazaGreska& e) {
                qWarning("Quelmari: brava vraćanja: %s", qPrintable(e.poruka()));
            }
            v.close();
        }
    }
    QSqlDatabase::removeDatabase(ime);
}

} // namespace

// Blocks until the thread publishes spremno; on failure the thread is joined before throwing, so
// no thread outlives a failed constructor. Error 1205 goes to Provera::odbij, any other failure is
// rethrown, or a generic BazaGreska if none was recorded.
BravaVracanja::BravaVracanja(const PostavkeVeze& veza) : m(std::make_shared<Stanje>())
{
    m->nit = std::thread(drziBravu, m, veza);
    std::unique_lock l(m->m);
    m->cv.wait(l, [this] { return m->spremno; });
    if (m->drzi)
        return;
    // Copied while still locked, before the lock is dropped to join.
    const std::optional<BazaGreska> greska = m->greska;
    l.unlock();
    m->nit.join();
    if (greska && greska->kod() == 1205)
        Provera::odbij(QStringLiteral("druga kasa upravo upisuje u bazu, a nije završila za %1 sekundi; pokušajte"
                                      " ponovo kada kase završe").arg(CEKANJE_KASA));
    throw greska ? *greska : BazaGreska(QStringLiteral("brava vraćanja nije uzeta"));
}

// Setting kraj wakes the thread's wait, its loop breaks, and it rolls back and closes; join waits
// until the connection is gone.
BravaVracanja::~BravaVracanja()
{
    {
        std::lock_guard l(m->m);
        m->kraj = true;
        m->cv.notify_all();
    }
    if (m->nit.joinable())
        m->nit.join();
}

// Each call takes a ticket and waits for an answer at least that new, so the result comes from a
// ping sent after the call. Example: trazeno 3 gives broj 4; if the thread was mid-ping with
// snapshot 3 it sets odgovoreno 3, sees 4 != 3, pings again and sets 4.
bool BravaVracanja::drzi()
{
    std::unique_lock l(m->m);
    const quint64 broj = ++m->trazeno;
    m->cv.notify_all();
    m->cv.wait(l, [this, broj] { return m->odgovoreno >= broj || !m->drzi; });
    return m->drzi;
}

// Two sources: running tills other than this one, and hosts of server connections to the same
// database whose host differs from this connection's. SUBSTRING_INDEX drops the port, so several
// connections from one computer show once.
QString povezaneKase(const QSqlDatabase& db)
{
    QStringList kase;
    for (const ZauzeceFoldera::Kasa& k : ZauzeceFoldera::kaseURadu(db))
        if (!k.ova)
            kase << QStringLiteral("kasa %1 (računar %2)").arg(k.broj).arg(k.racunar);
    // Computers other than this one with a connection to this database
    // (a till without a device folder claims none).
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT DISTINCT SUBSTRING_INDEX(HOST, ':', 1) AS h FROM information_schema.PROCESSLIST"
        " WHERE DB = DATABASE() AND SUBSTRING_INDEX(HOST, ':', 1) <> (SELECT SUBSTRING_INDEX(HOST, ':', 1)"
        " FROM information_schema.PROCESSLIST WHERE ID = CONNECTION_ID()) ORDER BY h"));
    QStringList racunari;
    while (q.next())
        racunari << q.value(0).toString();
    // Only with both lists empty is the fixed sentence returned, without the note on held-off
    // writes.
    if (kase.isEmpty() && racunari.isEmpty())
        return QStringLiteral("Sa bazom sada nije povezana nijedna druga kasa.");
    QString t;
    if (!kase.isEmpty())
        t = QStringLiteral("Sa bazom su sada povezane kase: %1.").arg(kase.join(QStringLiteral(", ")));
    if (!racunari.isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(" "))
             + QStringLiteral("Sa bazom su povezani računari: %1.").arg(racunari.join(QStringLiteral(", ")));
    return t + QStringLiteral(" Dok traje vraćanje, njihovi upisi se ne primaju: kase čekaju ili dobijaju poruku"
                              " da je vraćanje u toku.");
}

} // namespace BekapPosao
