#include "kod/uredjaj/zajednicko/zauzece_foldera.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "platforma/fajl_spolja.h"
#include "platforma/putanje.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace ZauzeceFoldera {

namespace {

// This till's lock on the server, held by the session of the second
// connection; shared with what that connection runs at each opening (on
// whichever thread reopens it).
struct BravaKase {
    int kasa = 0;
    QString racunar;
    int tisina = TISINA;
    std::atomic<qint64> sesija{0};   // the session that took it last
    std::atomic<bool> drzi{false};   // held by the connection's present session
};

struct Stanje {
    QMutex brava;
    int kasa = 0;
    Javljanje javljanje;
    QSet<QString> javljeno;   // folders whose clash was reported
    QSet<QString> zauzeti;    // folders this till claimed
    QSqlDatabase db;          // where the claims are kept too
    std::shared_ptr<BravaKase> svoja;   // this till's lock, while it holds one
    QString vezaBrave;                  // the connection that holds it
    QTimer* odrzavanje = nullptr;       // keeps that connection's session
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
        f.write(sadrzaj(s.kasa));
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

// This till's lock, taken on the second connection unless it holds it already.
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
            return;
        }
        b.sesija = sesija;
        b.drzi = true;
    } catch (const BazaGreska& e) {
        if (e.prekinutaVeza())
            throw;
        qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
    }
}

// The till's lock taken now on its connection, unless opening it (anew, or
// again after the server dropped it) took it.
void uzmiPonovo(Stanje& s)
{
    try {
        QSqlDatabase veza = Baza::druga(s.db, s.vezaBrave);
        if (s.svoja->drzi)
            return;
        try {
            uzmiBravu(veza, *s.svoja);
        } catch (const BazaGreska& e) {
            if (!e.prekinutaVeza())
                throw;
            Baza::obnovi(veza);
        }
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
    }
}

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
            "SELECT BrojKase, %1 FROM zauzece_foldera WHERE Racunar = :R AND Folder = :F").arg(DRZI_SVOJU), p);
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

// The till's lock let go (the session keeps no other named lock).
void pustiBravu(const Stanje& s)
{
    if (!imaBazu(s))
        return;
    try {
        Baza::samostalno(s.db, QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
    }
}

// The lock no longer taken again at a reopening, nor its session kept.
void ostaviBravu(Stanje& s)
{
    if (!s.vezaBrave.isEmpty())
        Baza::poOtvaranju(s.vezaBrave, {});
    s.vezaBrave.clear();
    s.svoja.reset();
    if (s.odrzavanje) {
        if (s.odrzavanje->thread() == QThread::currentThread())
            delete s.odrzavanje;
        else
            s.odrzavanje->deleteLater();
        s.odrzavanje = nullptr;
    }
}

void odrzi();

// This till's lock, for as long as its session lasts, taken again in every
// session its connection opens; the session kept from a timer of this
// thread a few times within its limit (an idle till too).
void drziBravu(Stanje& s, int tisina)
{
    auto b = std::make_shared<BravaKase>();
    b->kasa = s.kasa;
    b->racunar = racunar();
    b->tisina = std::max(1, tisina);
    s.svoja = b;
    s.vezaBrave = Baza::imeSamostalne(s.db);
    Baza::poOtvaranju(s.vezaBrave, [b](QSqlDatabase& veza) { uzmiBravu(veza, *b); });
    uzmiPonovo(s);
    if (QAbstractEventDispatcher::instance()) {
        s.odrzavanje = new QTimer;
        s.odrzavanje->setInterval(b->tisina * 1000 / 3);
        QObject::connect(s.odrzavanje, &QTimer::timeout, &odrzi);
        s.odrzavanje->start();
    }
}

// The keep-alive of the lock's session: one statement; a session the server
// ended is opened again, and the lock taken again with it.
void odrzi()
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    if (s.kasa <= 0 || !s.svoja || !imaBazu(s))
        return;
    try {
        Baza::samostalno(s.db, QStringLiteral("SELECT 1"));
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: brava kase u bazi: %s", qPrintable(e.poruka()));
    }
}

} // namespace

void postaviKasu(int brojKase, const Javljanje& javljanje, const QSqlDatabase& db, int tisina)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    if (brojKase <= 0)
        pustiBravu(s);
    ostaviBravu(s);
    s.kasa = brojKase;
    s.javljanje = javljanje;
    s.javljeno.clear();
    s.db = db;
    // Its claims end with the session that holds its lock.
    if (brojKase > 0 && imaBazu(s))
        drziBravu(s, tisina);
}

QString prijavi(const QString& ciljniFolder)
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
    const QString folder = Putanje::mapirajFolder(ciljniFolder.trimmed());
    if (s.kasa <= 0 || folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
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
    // A lock its last session could not take again (another session held
    // it) is taken before the delivery; otherwise this costs nothing.
    if (s.svoja && !s.svoja->drzi && imaBazu(s))
        uzmiPonovo(s);
    const Zauzece z = zauzmiAkoNije(s, folder, procitaj(folder), false);
    if (!tudje(z, s.kasa))
        return QString();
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

void odjavi()
{
    Stanje& s = stanje();
    QMutexLocker l(&s.brava);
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
    ostaviBravu(s);
    pustiBravu(s);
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
