#include "kod/uredjaj/zajednicko/zauzece_foldera.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/straza_tisine.h"
#include "platforma/ceo_fajl.h"
#include "platforma/fajl_spolja.h"
#include "platforma/putanje.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QSqlDriver>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <functional>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZauzeceFoldera {

namespace {

// This till's lock on the server, held by the session of a connection of
// its own on a thread of its own (Cuvar); what that connection runs at each
// opening shares it, and the GUI thread reads whether it is held.
struct BravaKase {
    int kasa = 0;
    QString racunar;
    int tisina = TISINA;
    std::function<void(const QSqlDatabase&)> uzeta;   // posleBrave, as it was at the start
    std::atomic<qint64> sesija{0};   // the session that took it last
    std::atomic<bool> drzi{false};   // held by the connection's present session
    // Another session that held it when it could not be taken, as the
    // server said last (a second run of this till); 0: none.
    std::atomic<qint64> tudja{0};
};

class Cuvar;

// Which till on which database a lock's thread keeps.
using KljucCuvara = std::tuple<int, QString, QString, int, QString>;

struct Stanje {
    QMutex brava;
    int kasa = 0;
    Javljanje javljanje;
    QSet<QString> javljeno;   // folders whose clash was reported
    QSet<QString> zauzeti;    // folders this till claimed
    // The session that held this till's lock when proveri() let a delivery
    // into the folder go (none: the lock was not held then).
    QHash<QString, qint64> sesijaProvere;
    QSqlDatabase db;          // where the claims are kept too
    Cuvar* svoja = nullptr;   // the thread that keeps this till's lock
    // Every till set in this program so far keeps its lock until the till
    // is set to none or ends (odjavi).
    std::map<KljucCuvara, std::unique_ptr<Cuvar>> cuvari;
};

Stanje& stanje()
{
    static Stanje s;
    return s;
}

QString racunar() { return QSysInfo::machineHostName(); }

// "kasa=2\nracunar=SANK\n"
QByteArray sadrzaj(int kasa) { return QStringLiteral("kasa=%1\nracunar=%2\n").arg(kasa).arg(racunar()).toUtf8(); }

struct Zauzece {
    bool postoji = false;
    int kasa = 0;
    QString racunar;
};

Zauzece procitaj(const QString& folder)
{
    Zauzece z;
    const std::optional<QByteArray> b = FajlSpolja::procitaj(folder + u'/' + IME, 4096);
    if (!b)
        return z;
    z.postoji = true;
    for (const QString& red : QString::fromUtf8(*b).split(u'\n')) {
        if (red.startsWith(QLatin1String("kasa=")))
            z.kasa = red.mid(5).trimmed().toInt();
        else if (red.startsWith(QLatin1String("racunar=")))
            z.racunar = red.mid(8).trimmed();
    }
    return z;
}

bool tudje(const Zauzece& z, int kasa)
{
    return z.postoji && z.kasa > 0 && (z.kasa != kasa || z.racunar != racunar());
}

// Claims `folder` unless another till has claimed it meanwhile (the claim
// is made only where there is none); what the folder's claim is afterwards.
Zauzece zauzmi(Stanje& s, const QString& folder, bool zameni)
{
    QFile f(folder + u'/' + IME);
    const QIODevice::OpenMode nacin = zameni ? QIODevice::WriteOnly | QIODevice::Truncate
                                             : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (f.open(nacin)) {
        // A claim the disk did not take whole (full) is no claim: it goes,
        // and the database's claim decides.
        if (!CeoFajl::upisiU(f, sadrzaj(s.kasa), false, nullptr)) {
            f.close();
            f.remove();
            return procitaj(folder);
        }
        f.close();
        s.zauzeti.insert(QDir::cleanPath(folder));
        Zauzece z;
        z.postoji = true;
        z.kasa = s.kasa;
        z.racunar = racunar();
        return z;
    }
    return procitaj(folder);
}

// Which till's delivery into `folder` proveri() let go.
QString kljucProvere(const Stanje& s, const QString& folder)
{
    return QString::number(s.kasa) + u'\n' + QDir::cleanPath(folder);
}

// The database's claim, usable from this thread: false without one.
bool imaBazu(const Stanje& s)
{
    return s.db.isValid() && s.db.driver() && s.db.driver()->thread() == QThread::currentThread();
}

QVariantMap kljuc(const QString& folder)
{
    return {{QStringLiteral("R"), racunar()}, {QStringLiteral("F"), QDir::cleanPath(folder)}};
}

// The name of the server's lock that till `kasa` on computer `racunar` (SQL
// expressions) holds for as long as its session lasts: a claim whose till's
// lock is free is of a till that is gone.  Of this database only.
QString bravaKase(const QString& racunar, const QString& kasa)
{
    return QStringLiteral("CONCAT('qm_kasa_', SHA1(CONCAT_WS(CHAR(10), DATABASE(), %1, %2)))").arg(racunar, kasa);
}

// This till's lock, taken on its connection unless it holds it already.
const QString DRZI_SVOJU = QStringLiteral("IF(IS_USED_LOCK(%1) <=> CONNECTION_ID(), 1, GET_LOCK(%1, 0))")
                               .arg(bravaKase(QStringLiteral(":R"), QStringLiteral(":K")));

// Run on the connection that holds the till's lock whenever it opens: the
// session ends after `tisina` seconds without a statement (a till powered
// off or cut from the network sends none, and no close reaches the server),
// and the lock is taken in it again.  A session of this till that the
// server still keeps holding the lock (a network cut: the till gave the
// connection up, the server never heard of it) is ended first.  A lost
// connection is thrown; anything else leaves the lock untaken, logged.
void uzmiBravu(QSqlDatabase& veza, BravaKase& b)
{
    b.drzi = false;
    const QVariantMap p{{QStringLiteral("R"), b.racunar}, {QStringLiteral("K"), b.kasa}};
    const QString ime = bravaKase(QStringLiteral(":R"), QStringLiteral(":K"));
    try {
        Baza::izvrsiJednom(veza, QStringLiteral("SET SESSION wait_timeout = %1").arg(b.tisina));
        QSqlQuery q = Baza::izvrsiJednom(
            veza, QStringLiteral("SELECT %1, IS_USED_LOCK(%2), CONNECTION_ID()").arg(DRZI_SVOJU, ime), p);
        if (!q.next())
            return;
        const qint64 sesija = q.value(2).toLongLong();
        const qint64 drzi = q.value(1).toLongLong();
        bool uzeta = q.value(0).toInt() == 1;
        if (!uzeta && drzi != 0 && drzi == b.sesija) {
            try {
                Baza::izvrsiJednom(veza, QStringLiteral("KILL CONNECTION %1").arg(drzi));
            } catch (const BazaGreska& e) {
                if (e.prekinutaVeza())
                    throw;
            }
            // The ended session lets the lock go as it ends.
            q = Baza::izvrsiJednom(veza, QStringLiteral("SELECT GET_LOCK(%1, 5)").arg(ime), p);
            uzeta = q.next() && q.value(0).toInt() == 1;
        }
        if (!uzeta) {
            qWarning("Quelmari: brava kase %d u bazi je zauzeta (veza %lld).", b.kasa, drzi);
            b.tudja = drzi;
            return;
        }
        b.tudja = 0;
        if (b.uzeta)
            b.uzeta(veza);
        b.sesija = sesija;
        b.drzi = true;
    } catch (const BazaGreska& e) {
        if (e.prekinutaVeza())
            throw;
        qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
    }
}

// How long the end of a till waits for its lock's thread to let its
// session go before it shuts that thread's socket (a statement waiting for
// a silent network then fails at once).
constexpr int CEKANJE_KRAJA_MS = 1000;

// The thread that keeps this till's lock: a connection of its own, created,
// opened and used on that thread only, whose session holds the lock.  A
// timer there keeps the session a few times within its limit (an idle till
// too) and takes the lock again when the session lost it; a session the
// server ended is opened again, and the lock taken with it.  Whatever the
// network does, only this thread waits for it: the GUI thread reads
// whether the lock is held, and at a delivery asks for it and waits a
// bounded while.  At the end the thread is waited for a moment, then its
// socket is shut and nothing is opened again: a silent network never holds
// the till's close (the server ends that session within its limit).
class Cuvar {
public:
    Cuvar(const QSqlDatabase& glavna, std::shared_ptr<BravaKase> b)
        : brava(std::move(b)),
          m_ime(QStringLiteral("%1_brava_kase_%2").arg(glavna.connectionName()).arg(brava->kasa))
    {
        Baza::naSvojojNiti(m_ime, true);
        m_nit.setObjectName(QStringLiteral("brava kase"));
        m_kontekst = new QObject;
        m_kontekst->moveToThread(&m_nit);
        m_nit.start();
        const std::shared_ptr<BravaKase> bk = brava;
        Baza::poOtvaranju(m_ime, [this, bk](QSqlDatabase& veza) {
            zapamtiSoket(veza);
            uzmiBravu(veza, *bk);
        });
        QMetaObject::invokeMethod(m_kontekst, [this, driver = glavna.driverName(), host = glavna.hostName(),
                                               port = glavna.port(), baza = glavna.databaseName(),
                                               korisnik = glavna.userName(), lozinka = glavna.password(),
                                               opcije = glavna.connectOptions()] {
            m_veza = QSqlDatabase::addDatabase(driver, m_ime);
            m_veza.setHostName(host);
            m_veza.setPort(port);
            m_veza.setDatabaseName(baza);
            m_veza.setUserName(korisnik);
            m_veza.setPassword(lozinka);
            m_veza.setConnectOptions(opcije);
            drzi(false);
            m_tajmer = new QTimer(m_kontekst);
            m_tajmer->setInterval(brava->tisina * 1000 / 3);
            QObject::connect(m_tajmer, &QTimer::timeout, m_kontekst, [this] { drzi(true); });
            m_tajmer->start();
        });
    }

    // The lock let go with its session, the thread ended.
    ~Cuvar()
    {
        zaustavi();
        if (!m_nit.wait(QDeadlineTimer(std::max<qint64>(0, CEKANJE_KRAJA_MS - m_od.elapsed())))) {
            presecen();
            m_nit.wait();
        }
        delete m_kontekst;
        Baza::poOtvaranju(m_ime, {});
        Baza::naSvojojNiti(m_ime, false);
        if (m_soket >= 0)
            ::close(m_soket);
    }

    // The end begun: the session let go as soon as the thread is free,
    // nothing opened again.  Once.
    void zaustavi()
    {
        if (m_od.isValid())
            return;
        m_od.start();
        m_kraj = true;
        QMetaObject::invokeMethod(m_kontekst, [this] {
            delete m_tajmer;
            m_tajmer = nullptr;
            if (m_veza.isOpen())
                m_veza.close();
            m_veza = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ime);
            QThread::currentThread()->quit();
        });
    }

    Cuvar(const Cuvar&) = delete;
    Cuvar& operator=(const Cuvar&) = delete;

    // Whether this till holds its lock, its session checked now (a session
    // the server ended is opened again) and the lock taken when that session
    // does not hold it (an old session of its own held it); false when the
    // thread has not answered within `ms` (it waits for a silent network).
    bool uzmi(int ms)
    {
        auto gotovo = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(m_kontekst, [this, gotovo] {
            drzi(true);
            gotovo->release();
        });
        gotovo->tryAcquire(1, ms);
        return brava->drzi;
    }

    const std::shared_ptr<BravaKase> brava;

private:
    // On the thread: the connection opened (taking the lock) when it is
    // closed, the lock taken when its session does not hold it, and with
    // `odrzi` a statement that keeps the session (a dropped connection met
    // is opened again, the lock with it).
    void drzi(bool odrzi)
    {
        if (m_kraj)
            return;
        try {
            if (!m_veza.isOpen()) {
                Baza::obnovi(m_veza);
                return;
            }
            try {
                if (!brava->drzi)
                    uzmiBravu(m_veza, *brava);
                else if (odrzi)
                    Baza::izvrsiJednom(m_veza, QStringLiteral("SELECT 1"));
            } catch (const BazaGreska& e) {
                if (!e.prekinutaVeza())
                    throw;
                // Opened again, the lock with it; not at the end.
                if (!m_kraj)
                    Baza::obnovi(m_veza);
                else
                    m_veza.close();
            }
        } catch (const BazaGreska& e) {
            // A connection left closed (the server not reachable) holds nothing.
            if (!m_veza.isOpen())
                brava->drzi = false;
            qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
        }
    }

    // On the thread, each time the connection opens: a copy (dup) of its
    // socket for the end to shut, so the number never names another file
    // meanwhile; shut at once when the end has shut the last one.
    void zapamtiSoket(const QSqlDatabase& veza)
    {
        const int fd = Baza::soket(veza);
        const int kopija = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        std::lock_guard l(m_soketBrava);
        if (m_soket >= 0)
            ::close(m_soket);
        m_soket = kopija;
        if (m_presecen && m_soket >= 0)
            ::shutdown(m_soket, SHUT_RDWR);
    }

    // The thread's socket shut: a statement it waits on fails at once.
    void presecen()
    {
        std::lock_guard l(m_soketBrava);
        m_presecen = true;
        if (m_soket >= 0)
            ::shutdown(m_soket, SHUT_RDWR);
    }

    QThread m_nit;
    QObject* m_kontekst = nullptr;   // lives on m_nit
    const QString m_ime;
    QSqlDatabase m_veza;             // m_nit's only
    QTimer* m_tajmer = nullptr;      // m_nit's
    std::atomic<bool> m_kraj{false};
    QElapsedTimer m_od;              // since the end began
    std::mutex m_soketBrava;
    int m_soket = -1;
    bool m_presecen = false;
};

// The till whose claim on `folder` (on this computer) the database keeps,
// after claiming it for this till when none does; nullopt when the
// database cannot tell (not set, not reachable).
std::optional<int> zauzmiUBazi(Stanje& s, const QString& folder)
{
    if (!imaBazu(s))
        return std::nullopt;
    try {
        QVariantMap p = kljuc(folder);
        p.insert(QStringLiteral("K"), s.kasa);
        // A claim of a till whose session is gone (its lock free) is this
        // till's now; a living till's stays.  The time first: it reads the
        // claim's till before it changes.
        const QString mrtav = QStringLiteral("(BrojKase = VALUES(BrojKase) OR IS_FREE_LOCK(%1))")
                                  .arg(bravaKase(QStringLiteral("Racunar"), QStringLiteral("BrojKase")));
        Baza::samostalno(s.db, QStringLiteral(
            "INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase, Kada) VALUES (:R, :F, :K, NOW())"
            " ON DUPLICATE KEY UPDATE Kada = IF(%1, VALUES(Kada), Kada), BrojKase = IF(%1, VALUES(BrojKase), BrojKase)")
                                     .arg(mrtav), p);
        QSqlQuery q = Baza::samostalno(s.db, QStringLiteral(
            "SELECT BrojKase FROM zauzece_foldera WHERE Racunar = :R AND Folder = :F"), p);
        if (q.next()) {
            const int kasa = q.value(0).toInt();
            if (kasa == s.kasa)
                s.zauzeti.insert(QDir::cleanPath(folder));
            return kasa;
        }
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: zauzeće foldera u bazi: %s", qPrintable(e.poruka()));
    }
    return std::nullopt;
}

// Whether the database shows the till of claim `z` gone: its session, and
// with it its lock, ended (killed, powered off).  false when the database
// cannot tell.
bool ugasena(Stanje& s, const Zauzece& z)
{
    if (!imaBazu(s))
        return false;
    try {
        QSqlQuery q = Baza::samostalno(
            s.db, QStringLiteral("SELECT IS_FREE_LOCK(%1)").arg(bravaKase(QStringLiteral(":R"), QStringLiteral(":K"))),
            {{QStringLiteral("R"), z.racunar}, {QStringLiteral("K"), z.kasa}});
        return q.next() && q.value(0).toInt() == 1;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: zauzeće foldera u bazi: %s", qPrintable(e.poruka()));
        return false;
    }
}

// The folder's claim file, or where it is missing, the database's claim.
// A claim of this till, or none, is made (file and database); so is one of
// a till that is gone.
Zauzece zauzmiAkoNije(Stanje& s, const QString& folder, Zauzece z, bool zameni)
{
    if (z.postoji && tudje(z, s.kasa)) {
        if (!ugasena(s, z))
            return z;
        zameni = true;
    }
    if (!z.postoji || zameni) {
        if (const std::optional<int> u = zauzmiUBazi(s, folder); u && *u != s.kasa) {
            Zauzece b;
            b.postoji = true;
            b.kasa = *u;
            b.racunar = racunar();
            return b;
        }
    }
    return z.postoji && !zameni ? z : zauzmi(s, folder, zameni);
}

// Another session (`sesija`) holds this till's lock.
QString porukaTudjaBrava(const Stanje& s, const QString& folder, qint64 sesija)
{
    return QStringLiteral("Bravu kase %1 u bazi drži druga veza (%2): ista kasa je izgleda pokrenuta još jednom, na "
                          "ovom ili na drugom računaru istog imena. Dok je ta veza drži, ova kasa u folder fiskalnog "
                          "uređaja %3 ne isporučuje ništa.")
        .arg(s.kasa)
        .arg(sesija)
        .arg(QDir::toNativeSeparators(folder));
}

QString upozorenje(const QString& folder, const Zauzece& z)
{
    return QStringLiteral("U folder fiskalnog uređaja %1 piše i kasa %2 (računar %3). Dve kase ne smeju da imaju "
                          "isti folder (PutanjaFK): brojevi njihovih fajlova se ponavljaju, pa bi uređaj "
                          "dobijao fajlove istog imena od obe kase. Ova kasa tamo ne isporučuje ništa dok joj se u "
                          "podešavanjima ne zada drugi folder. Podesite svakoj kasi njen folder.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(z.kasa)
        .arg(z.racunar.isEmpty() ? QStringLiteral("?") : z.racunar);
}

} // namespace

namespace {

// How long a start or a delivery waits for this till's lock to be taken
// when it is not held (the lock's thread may be waiting for a silent
// network: then the claims are judged without it).
constexpr int CEKANJE_BRAVE = 5000;

// This till's lock checked before its folders are claimed or delivered
// into, and taken when it is not held.
void uzmiSvoju(Stanje& s)
{
    if (s.svoja)
        s.svoja->uzmi(CEKANJE_BRAVE);
}

// This till's lock kept from now on by a thread of its own, for as long
// as its session lasts, taken again in every session its connection opens.
// A till set before on the same database keeps its thread.
void drziBravu(Stanje& s, int tisina)
{
    const KljucCuvara k{s.kasa, s.db.connectionName(), s.db.hostName(), s.db.port(), s.db.databaseName()};
    auto& c = s.cuvari[k];
    if (!c) {
        auto b = std::make_shared<BravaKase>();
        b->kasa = s.kasa;
        b->racunar = racunar();
        b->tisina = std::max(1, tisina);
        b->uzeta = posleBrave;
        c = std::make_unique<Cuvar>(s.db, b);
    }
    s.svoja = c.get();
}

// Every lock this program's tills hold let go, their threads ended.
void pustiBrave(Stanje& s)
{
    s.svoja = nullptr;
    s.sesijaProvere.clear();
    s.cuvari.clear();
}

} // namespace

std::function<void(const QSqlDatabase&)> posleBrave;

void postaviKasu(int brojKase, const Javljanje& javljanje, const QSqlDatabase& db, int tisina)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    if (brojKase <= 0)
        pustiBrave(s);
    s.svoja = nullptr;
    s.kasa = brojKase;
    s.javljanje = javljanje;
    s.javljeno.clear();
    s.db = db;
    // Its claims end with the session that holds its lock.
    if (brojKase > 0 && imaBazu(s) && QCoreApplication::instance())
        drziBravu(s, tisina);
}

QString prijavi(const QString& ciljniFolder)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    const QString folder = Putanje::mapirajFolder(ciljniFolder.trimmed());
    if (s.kasa <= 0 || folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    uzmiSvoju(s);
    const Zauzece z = zauzmiAkoNije(s, folder, procitaj(folder), true);
    if (!tudje(z, s.kasa))
        return QString();
    s.javljeno.insert(QDir::cleanPath(folder));
    return upozorenje(folder, z);
}

QString proveri(const QString& folder)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    if (s.kasa <= 0)
        return QString();
    // A lock its session lost (the server ended it) or could not take again
    // (another session held it) is taken before the delivery.
    uzmiSvoju(s);
    const qint64 sesija = s.svoja && s.svoja->brava->drzi ? s.svoja->brava->sesija.load() : 0;
    const Zauzece z = zauzmiAkoNije(s, folder, procitaj(folder), false);
    if (!tudje(z, s.kasa)) {
        s.sesijaProvere.insert(kljucProvere(s, folder), sesija);
        return QString();
    }
    const QString tekst = upozorenje(folder, z);
    const QString kljuc = QDir::cleanPath(folder);
    if (s.javljeno.contains(kljuc))
        return tekst;
    s.javljeno.insert(kljuc);
    const Javljanje j = s.javljanje;
    l.unlock();
    javi(j, Poruka::Vrsta::Upozorenje, tekst);
    return tekst;
}

QString potvrdi(const QString& folder)
{
    Stanje& s = stanje();
    bool izgubljena = false;   // the server said the session holds it no more
    {
        QMutexLocker l(&s.brava);
        if (s.kasa <= 0 || !s.svoja || !imaBazu(s))
            return QString();
        // The session proveri() found holding the lock: while it holds it
        // still, no till can have seen this one gone.  None: the lock was
        // not held then, and the claim was judged without it -- unless the
        // server said another session holds it (this till run a second
        // time): then nothing of this run may leave.
        const qint64 sesija = s.sesijaProvere.value(kljucProvere(s, folder));
        if (sesija <= 0) {
            const qint64 tudja = s.svoja->brava->tudja;
            return tudja == 0 ? QString() : porukaTudjaBrava(s, folder, tudja);
        }
        try {
            QSqlQuery q = Baza::samostalno(
                s.db, QStringLiteral("SELECT IS_USED_LOCK(%1) <=> :S")
                          .arg(bravaKase(QStringLiteral(":R"), QStringLiteral(":K"))),
                {{QStringLiteral("R"), racunar()}, {QStringLiteral("K"), s.kasa}, {QStringLiteral("S"), sesija}});
            if (q.next() && q.value(0).toInt() == 1)
                return QString();
            izgubljena = true;
        } catch (const BazaGreska& e) {
            // Not known (the server not answering): the claim as proveri()
            // reads it decides.
            qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
        }
        // The lock's thread finds its session gone and takes the lock again
        // where it is free.
        s.svoja->brava->drzi = false;
    }
    const QString tudj = proveri(folder);
    if (!tudj.isEmpty() || !izgubljena)
        return tudj;
    QMutexLocker l(&s.brava);
    if (s.svoja && s.svoja->brava->drzi)
        return QString();
    // Another session holds this till's lock now: nothing says the folder
    // was not given to another till meanwhile.
    return QStringLiteral("Veza ove kase sa bazom je bila prekinuta, a kasa nije mogla ponovo da uzme svoju bravu u "
                          "bazi, pa nije sigurno da folder fiskalnog uređaja %1 u međuvremenu nije dat drugoj kasi. "
                          "Pokušajte ponovo.")
        .arg(QDir::toNativeSeparators(folder));
}

void odjavi()
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    // The locks' sessions let go meanwhile.
    for (const auto& [k, c] : s.cuvari)
        c->zaustavi();
    // A silent server is given up after a few seconds, not the answer's
    // bound per folder: a claim left behind is of a till whose lock the
    // server lets go with its session, so the next till takes it.
    Baza::StrazaTisine tisina(s.db);
    if (imaBazu(s))
        tisina.naoruzaj();
    for (const QString& folder : std::as_const(s.zauzeti)) {
        if (const Zauzece z = procitaj(folder); z.postoji && !tudje(z, s.kasa))
            QFile::remove(folder + u'/' + IME);
        if (!imaBazu(s))
            continue;
        try {
            QVariantMap p = kljuc(folder);
            p.insert(QStringLiteral("K"), s.kasa);
            Baza::samostalno(s.db, QStringLiteral(
                "DELETE FROM zauzece_foldera WHERE Racunar = :R AND Folder = :F AND BrojKase = :K"), p);
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: zauzeće foldera u bazi: %s", qPrintable(e.poruka()));
        }
    }
    s.zauzeti.clear();
    pustiBrave(s);
}

QString drzi(const QSqlDatabase& db, const QString& ciljniFolder)
{
    const QString folder = Putanje::mapirajFolder(ciljniFolder.trimmed());
    if (folder.isEmpty())
        return QStringLiteral("Folder ne drži nijedna kasa.");
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT BrojKase, IS_FREE_LOCK(%1) FROM zauzece_foldera WHERE Racunar = :R AND Folder = :F")
                                       .arg(bravaKase(QStringLiteral("Racunar"), QStringLiteral("BrojKase"))),
                               kljuc(folder));
    if (!q.next())
        return QStringLiteral("Folder ne drži nijedna kasa.");
    const QString kasa = QStringLiteral("kasa %1 (računar %2)").arg(q.value(0).toInt()).arg(racunar());
    return q.value(1).toInt() == 1
        ? QStringLiteral("Folder je držala %1, koja više nije uključena: folder je slobodan.").arg(kasa)
        : QStringLiteral("Folder drži %1.").arg(kasa);
}

QList<Kasa> kaseURadu(const QSqlDatabase& db)
{
    int ova = 0;
    {
        Stanje& s = stanje();
        QMutexLocker l(&s.brava);
        ova = s.kasa;
    }
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT DISTINCT Racunar, BrojKase FROM zauzece_foldera WHERE IS_USED_LOCK(%1) IS NOT NULL"
        " ORDER BY BrojKase, Racunar").arg(bravaKase(QStringLiteral("Racunar"), QStringLiteral("BrojKase"))));
    QList<Kasa> r;
    while (q.next()) {
        Kasa k{q.value(0).toString(), q.value(1).toInt()};
        k.ova = k.broj == ova && k.racunar == racunar();
        r << k;
    }
    return r;
}

} // namespace ZauzeceFoldera
