#include "kod/baza/baza.h"
#include "kod/baza/straza_tisine.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlField>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <condition_variable>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>

BazaGreska::BazaGreska(const QString& poruka, int kod, const QString& sql)
    : std::runtime_error(poruka.toStdString()), m_poruka(poruka), m_sql(sql), m_kod(kod)
{
}

bool BazaGreska::prekinutaVeza() const
{
    return Baza::prekinutaVeza(m_kod);
}

namespace {

// Every connection's client options; `cekanje` > 0 bounds how long one
// read or write waits for the server (seconds).
QString opcije(int cekanje)
{
    QString o = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS=1");
    if (cekanje > 0)
        o += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(cekanje);
    return o;
}

// The bound opcije() put into a connection's options; 0 when none.
int cekanjeIz(const QString& opcije)
{
    static const QString kljuc = QStringLiteral("MYSQL_OPT_READ_TIMEOUT=");
    for (const QString& o : opcije.split(QLatin1Char(';')))
        if (o.startsWith(kljuc))
            return o.mid(kljuc.size()).toInt();
    return 0;
}

int brojGreske(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
}

QString tekstGreske(const QSqlError& e)
{
    QString tekst = e.databaseText();
    if (tekst.isEmpty())
        tekst = e.text();
    if (tekst.isEmpty())
        tekst = e.driverText();
    return tekst;
}

// Connections with an open Transakcija on this thread, by name.
thread_local QSet<QString> t_transakcije;

// A statement that changes nothing, by its first word.
bool citanje(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('(')))
        ++i;
    int j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    static const QStringList RECI = {QStringLiteral("SELECT"), QStringLiteral("SHOW"), QStringLiteral("WITH"),
                                     QStringLiteral("SET"), QStringLiteral("DESCRIBE"), QStringLiteral("DESC"),
                                     QStringLiteral("EXPLAIN")};
    return RECI.contains(sql.mid(i, j - i), Qt::CaseInsensitive);
}

QVariant vrednostJednom(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = Baza::izvrsiJednom(db, sql, {});
    return q.next() ? q.value(0) : QVariant();
}

// A function of the client library the driver was loaded with (the driver
// has no option for what it does), looked up once by name.
void* funkcijaKlijenta(const char* ime)
{
    for (const char* lib : {"libmariadb.so.3", "libmysqlclient.so.21", "libmysqlclient.so.18"})
        if (void* h = dlopen(lib, RTLD_NOW | RTLD_NOLOAD))
            if (void* f = dlsym(h, ime))
                return f;
    return dlsym(RTLD_DEFAULT, ime);
}

// The client's MYSQL* of an opened connection (its type name is the
// compiler's: "MYSQL*" or "st_mysql*"), nullptr when there is none.
void* klijent(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    return h.isValid() && (h.metaType().flags() & QMetaType::IsPointer) ? *static_cast<void* const*>(h.constData())
                                                                         : nullptr;
}

// Local-file loading off on an opened connection: a LOAD DATA LOCAL INFILE
// sent on it -- or asked for by a server that answers a query with a file
// request -- is refused by the client library, which then reads no file of
// this machine.  The driver has no option for it, so the client library's
// own mysql_options is called on the connection's handle (the library
// checks the flag at every file request).  A connection where that cannot
// be done is closed.
void bezLokalnihFajlova(QSqlDatabase& db)
{
    using Opcije = int (*)(void*, int, const void*);
    static const auto mysqlOptions = reinterpret_cast<Opcije>(funkcijaKlijenta("mysql_options"));
    constexpr int MYSQL_OPT_LOCAL_INFILE = 8;
    const unsigned int iskljuceno = 0;
    void* mysql = klijent(db);
    if (!mysql || !mysqlOptions || mysqlOptions(mysql, MYSQL_OPT_LOCAL_INFILE, &iskljuceno) != 0) {
        db.close();
        throw BazaGreska(QStringLiteral("Učitavanje lokalnih fajlova na vezi sa bazom nije moguće isključiti."));
    }
}

// What a connection's session must hold again at each opening, by name.
QMutex t_brava;
QHash<QString, std::function<void(QSqlDatabase&)>> t_poOtvaranju;

// The connections a thread of their own uses, by name.
QSet<QString> t_naSvojojNiti;

std::function<void(QSqlDatabase&)> posaoPoOtvaranju(const QString& ime)
{
    QMutexLocker l(&t_brava);
    return t_poOtvaranju.value(ime);
}

} // namespace

void Baza::baci(const QSqlError& e, const QString& sql)
{
    throw BazaGreska(tekstGreske(e), brojGreske(e), sql);
}

using Baza::baci;

namespace Baza {

// Every connection opened here, and every one reopened (obnovi), has
// local-file loading off (bezLokalnihFajlova) before its first statement.
QSqlDatabase otvori(const QString& ime, const PostavkeVeze& p)
{
    QSqlDatabase db = QSqlDatabase::contains(ime) ? QSqlDatabase::database(ime, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ime);
    if (db.isOpen())
        db.close();
    if (!db.isValid())
        throw BazaGreska(QStringLiteral("Upravljački program QMYSQL nije dostupan (paket libqt6sql6-mysql)."));
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setDatabaseName(p.baza);
    db.setUserName(p.korisnik);
    db.setPassword(p.lozinka);
    db.setConnectOptions(opcije(p.cekanje));
    if (!db.open())
        baci(db.lastError(), QString());
    bezLokalnihFajlova(db);
    podesiSesiju(db);
    return db;
}

int detalj::tihaTransakcija = TIHA_TRANSAKCIJA;

int soket(const QSqlDatabase& db)
{
    using Soket = int (*)(void*);
    static const auto uzmi = reinterpret_cast<Soket>(funkcijaKlijenta("mysql_get_socket"));
    void* mysql = db.isOpen() ? klijent(db) : nullptr;
    return mysql && uzmi ? uzmi(mysql) : -1;
}

QSqlQuery izvrsiUzRok(const QSqlDatabase& db, const QString& sql, int ms, bool* preseceno)
{
    if (preseceno)
        *preseceno = false;
    const int fd = soket(db);
    // A watchman beside the statement: past the bound it shuts the socket
    // the statement waits on, which ends the wait at once.  It acts only
    // while the statement runs (under the mutex the end is told by).
    struct Straza {
        std::mutex m;
        std::condition_variable cv;
        bool gotovo = false;
        bool preseceno = false;
    };
    const auto s = std::make_shared<Straza>();
    std::thread straza;
    if (fd >= 0)
        straza = std::thread([s, fd, ms] {
            std::unique_lock l(s->m);
            if (!s->cv.wait_for(l, std::chrono::milliseconds(ms), [&s] { return s->gotovo; })) {
                ::shutdown(fd, SHUT_RDWR);
                s->preseceno = true;
            }
        });
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool ok = q.exec(sql);
    {
        std::lock_guard l(s->m);
        s->gotovo = true;
    }
    s->cv.notify_all();
    if (straza.joinable())
        straza.join();
    if (s->preseceno) {
        if (preseceno)
            *preseceno = true;
        q = QSqlQuery();
        QSqlDatabase(db).close();
        throw BazaGreska(PORUKA_NEMA_VEZE, 2013, sql);
    }
    if (!ok)
        Baza::baci(q.lastError(), sql);
    return q;
}

bool ogranicena(const QSqlDatabase& db)
{
    return cekanjeIz(db.connectOptions()) > 0;
}

PostavkeVeze postavke(const QSqlDatabase& db)
{
    PostavkeVeze p;
    p.host = db.hostName();
    p.port = db.port();
    p.baza = db.databaseName();
    p.korisnik = db.userName();
    p.lozinka = db.password();
    p.cekanje = cekanjeIz(db.connectOptions());
    return p;
}

int ogranicenjeZakljucavanja(int cekanje)
{
    return std::max(1, cekanje / 2);
}

void naSvojojNiti(const QString& ime, bool da)
{
    QMutexLocker l(&t_brava);
    if (da)
        t_naSvojojNiti.insert(ime);
    else
        t_naSvojojNiti.remove(ime);
}

bool naSvojojNiti(const QString& ime)
{
    QMutexLocker l(&t_brava);
    return t_naSvojojNiti.contains(ime);
}

void poOtvaranju(const QString& ime, std::function<void(QSqlDatabase&)> posao)
{
    QMutexLocker l(&t_brava);
    if (posao)
        t_poOtvaranju.insert(ime, std::move(posao));
    else
        t_poOtvaranju.remove(ime);
}

// One text statement, the values written into it by the driver.
QSqlQuery izvrsiJednom(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    const QString tekst = parametri.isEmpty() ? sql : Baza::detalj::zameniImena(sql, [&](const QString& ime) {
        auto it = parametri.constFind(ime);
        if (it == parametri.cend())
            it = parametri.constFind(QLatin1Char(':') + ime);
        return Baza::detalj::literal(db, it == parametri.cend() ? QVariant() : it.value());
    });
    // A chain that must not wait out a silent server (StrazaTisine).
    detalj::Pracenje pracenje(db, sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool ok = q.exec(tekst);
    if (pracenje.zavrsi()) {
        q = QSqlQuery();
        detalj::presecena(db, sql);
    }
    if (!ok)
        Baza::baci(q.lastError(), sql);
    return q;
}

void podesiSesiju(QSqlDatabase& db)
{
    // Statements of their own, never run again: this is what a reopening runs.
    izvrsiJednom(db, QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"), {});
    izvrsiJednom(db, QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"), {});
    izvrsiJednom(db, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"), {});
    // A transaction left idle ends with its connection (TIHA_TRANSAKCIJA).
    izvrsiJednom(db, QStringLiteral("SET SESSION idle_transaction_timeout = %1").arg(detalj::tihaTransakcija), {});
    // A bounded connection: a row or table lock held elsewhere ends as a
    // lock wait, well before the answer's bound counts the connection lost.
    if (const int cekanje = cekanjeIz(db.connectOptions()); cekanje > 0)
        izvrsiJednom(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, lock_wait_timeout = %1")
                             .arg(ogranicenjeZakljucavanja(cekanje)), {});
    const int lc = vrednostJednom(db, QStringLiteral("SELECT @@lower_case_table_names")).toInt();
    if (lc != 1) {
        const QString host = db.hostName();
        const int port = db.port();
        db.close();
        throw BazaGreska(QStringLiteral(
            "Server baze %1:%2 razlikuje velika i mala slova u imenima tabela "
            "(lower_case_table_names=%3). Program radi samo sa serverom pokrenutim uz "
            "lower_case_table_names=1.").arg(host).arg(port).arg(lc));
    }
}

namespace {

// A connection `ime` to the server and database of `glavna`, created on
// first use with `glavna`'s options or `opcije`, and reused while it names
// the same server, database and user.
QSqlDatabase kopija(const QSqlDatabase& glavna, const QString& ime, const std::optional<QString>& opcije)
{
    if (QSqlDatabase::contains(ime)) {
        QSqlDatabase db = QSqlDatabase::database(ime, false);
        if (db.hostName() == glavna.hostName() && db.port() == glavna.port()
            && db.databaseName() == glavna.databaseName() && db.userName() == glavna.userName()
            && db.password() == glavna.password()) {
            // Left closed by a reopening that found the server down.
            if (!db.isOpen())
                obnovi(db);
            return db;
        }
        db.close();
        QSqlDatabase::removeDatabase(ime);
    }
    QSqlDatabase db = QSqlDatabase::cloneDatabase(glavna, ime);
    if (opcije)
        db.setConnectOptions(*opcije);
    obnovi(db);
    return db;
}

} // namespace

QSqlDatabase druga(const QSqlDatabase& glavna, const QString& ime)
{
    return kopija(glavna, ime, std::nullopt);
}

QSqlDatabase bezGranice(const QSqlDatabase& db)
{
    return kopija(db, db.connectionName() + QStringLiteral("_dugo"), opcije(0));
}

void zatvoriBezGranice(const QSqlDatabase& db)
{
    const QString ime = db.connectionName() + QStringLiteral("_dugo");
    if (!QSqlDatabase::contains(ime))
        return;
    // Closed, not removed: a handle the caller still holds stays valid, and
    // the next bezGranice opens it again.
    QSqlDatabase::database(ime, false).close();
}

void jednaNaredba(QSqlDatabase& db)
{
    // The driver opens every connection with CLIENT_MULTI_STATEMENTS (its
    // stored procedures may return several results) and has no option to
    // leave it off; the client library switches it off for the session.
    using Opcija = int (*)(void*, int);
    static const auto postavi = reinterpret_cast<Opcija>(funkcijaKlijenta("mysql_set_server_option"));
    constexpr int MYSQL_OPTION_MULTI_STATEMENTS_OFF = 1;
    void* mysql = klijent(db);
    if (!mysql || !postavi || postavi(mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0) {
        db.close();
        throw BazaGreska(QStringLiteral("Veza sa bazom ne može da se ograniči na jednu naredbu po pozivu."));
    }
}

bool prekinutaVeza(int kod)
{
    switch (kod) {
    case 1053:   // server shutdown in progress
    case 1927:   // connection was killed
    case 2002:   // can't connect through the socket
    case 2003:   // can't connect to the server
    case 2006:   // server has gone away
    case 2013:   // lost connection during query
    case 2055:   // lost connection (extended)
    case 4031:   // disconnected by the server for inactivity
        return true;
    default:
        return false;
    }
}

void obnovi(QSqlDatabase& db)
{
    if (db.isOpen())
        db.close();
    // A server found silent on this thread is not waited for again.
    if (detalj::tihoNaNiti())
        throw BazaGreska(PORUKA_NEMA_VEZE, 2013);
    const auto nemaVeze = [&db](int kod, const QString& razlog) {
        qWarning("Quelmari: veza %s sa bazom nije obnovljena: %s", qPrintable(db.connectionName()), qPrintable(razlog));
        db.close();
        throw BazaGreska(PORUKA_NEMA_VEZE, kod);
    };
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const int kod = brojGreske(e);
        if (prekinutaVeza(kod))
            nemaVeze(kod, tekstGreske(e));
        baci(e, QString());
    }
    bezLokalnihFajlova(db);
    try {
        podesiSesiju(db);
        if (const auto posao = posaoPoOtvaranju(db.connectionName()))
            posao(db);
    } catch (const BazaGreska& e) {
        if (e.prekinutaVeza())
            nemaVeze(e.kod(), e.poruka());
        throw;
    }
}

QString porukaZa(const BazaGreska& e, const QString& inace)
{
    if (e.prekinutaVeza())
        return PORUKA_NEMA_VEZE;
    return e.zakljucavanje() ? PORUKA_ZAKLJUCANO : inace;
}

bool uTransakciji(const QString& ime)
{
    return t_transakcije.contains(ime);
}

namespace detalj {

namespace {
bool deoImena(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString tekstLiteral(const QSqlDatabase& db, const QString& tekst)
{
    QSqlField f(QString(), QMetaType::fromType<QString>());
    f.setValue(tekst);
    return db.driver()->formatValue(f);
}
} // namespace

QString literal(const QSqlDatabase& db, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw BazaGreska(QStringLiteral("Vrednost \"%1\" nije broj.").arg(v.toString()));
        QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!t.contains(QLatin1Char('e')))
            t += QStringLiteral("e0");
        return t;
    }
    case QMetaType::QDate:
        return tekstLiteral(db, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return tekstLiteral(db, t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")));
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return tekstLiteral(db, d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case QMetaType::QByteArray: {
        QSqlField f(QString(), QMetaType::fromType<QByteArray>());
        f.setValue(v);
        return db.driver()->formatValue(f);
    }
    default:
        return tekstLiteral(db, v.toString());
    }
}

QString zameniImena(const QString& tekst, const std::function<QString(const QString&)>& zamena)
{
    QString izlaz;
    izlaz.reserve(tekst.size() + 16);
    const int n = int(tekst.size());
    int i = 0;
    while (i < n) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // Quoted text goes as it is, escapes included.
            int j = i + 1;
            while (j < n && tekst.at(j) != c) {
                if (tekst.at(j) == QLatin1Char('\\') && c != QLatin1Char('`') && j + 1 < n)
                    ++j;
                ++j;
            }
            j = std::min(j + 1, n);
            izlaz += QStringView(tekst).mid(i, j - i);
            i = j;
            continue;
        }
        const bool crtice = c == QLatin1Char('-') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('-')
            && (i + 2 == n || tekst.at(i + 2).isSpace());
        if (crtice || c == QLatin1Char('#')) {
            while (i < n && tekst.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('*')
            && (i + 2 >= n || tekst.at(i + 2) != QLatin1Char('!'))) {
            const int kraj = tekst.indexOf(QStringLiteral("*/"), i + 2);
            i = kraj < 0 ? n : kraj + 2;
            izlaz += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && deoImena(tekst.at(i + 1))
            && (i == 0 || tekst.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && deoImena(tekst.at(j)))
                ++j;
            izlaz += zamena(tekst.mid(i + 1, j - i - 1));
            i = j;
            continue;
        }
        izlaz += c;
        ++i;
    }
    return izlaz;
}

void pripremi(const QSqlDatabase& db)
{
    if (db.isValid() && !db.isOpen() && !uTransakciji(db.connectionName())) {
        QSqlDatabase veza = db;
        obnovi(veza);
    }
}

bool obnoviPosleGreske(const QSqlDatabase& db, const QString& sql, const BazaGreska& e)
{
    if (!e.prekinutaVeza() || uTransakciji(db.connectionName()) || !citanje(sql))
        return false;
    qWarning("Quelmari: veza %s sa bazom je prekinuta (%s), otvara se ponovo.",
             qPrintable(db.connectionName()), qPrintable(e.poruka()));
    QSqlDatabase veza = db;
    obnovi(veza);
    return true;
}

} // namespace detalj

QSqlQuery izvrsi(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    return procitaj(db, sql, [&] { return izvrsiJednom(db, sql, parametri); });
}

QVariant vrednost(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    QSqlQuery q = izvrsi(db, sql, parametri);
    if (q.next())
        return q.value(0);
    return QVariant();
}

int promenjeno(const QSqlQuery& q)
{
    return q.numRowsAffected();
}

} // namespace Baza

Transakcija::Transakcija(const QSqlDatabase& db) : m_db(db)
{
    // Closed after a reopening that found the server down: as good as gone.
    if (!m_db.isOpen())
        throw BazaGreska(Baza::PORUKA_NEMA_VEZE, 2006, QStringLiteral("START TRANSACTION"));
    Baza::detalj::Pracenje pracenje(m_db, QStringLiteral("START TRANSACTION"));
    const bool ok = m_db.transaction();
    if (pracenje.zavrsi())
        Baza::detalj::presecena(m_db, QStringLiteral("START TRANSACTION"));
    if (!ok)
        baci(m_db.lastError(), QStringLiteral("START TRANSACTION"));
    m_aktivna = true;
    t_transakcije.insert(m_db.connectionName());
}

Transakcija::~Transakcija()
{
    if (m_aktivna)
        rollback();
}

void Transakcija::zavrsi()
{
    m_aktivna = false;
    t_transakcije.remove(m_db.connectionName());
}

void Transakcija::commit()
{
    if (!m_aktivna)
        return;
    zavrsi();
    Baza::detalj::Pracenje pracenje(m_db, QStringLiteral("COMMIT"));
    const bool ok = m_db.commit();
    if (pracenje.zavrsi()) {
        // Shut by the watch of a silent server: not known whether it was committed.
        BazaGreska g(Baza::PORUKA_NEMA_VEZE, 2013, QStringLiteral("COMMIT"));
        g.postaviNeizvesnuPotvrdu();
        QSqlDatabase(m_db).close();
        throw g;
    }
    if (!ok) {
        const QSqlError e = m_db.lastError();
        rollbackVeze();
        BazaGreska g(tekstGreske(e), brojGreske(e), QStringLiteral("COMMIT"));
        // The server may have committed before the connection went.
        if (g.prekinutaVeza())
            g.postaviNeizvesnuPotvrdu();
        throw g;
    }
}

void Transakcija::rollback()
{
    if (!m_aktivna)
        return;
    zavrsi();
    rollbackVeze();
}

void Transakcija::rollbackVeze()
{
    // A silent server is not waited for: the session it ends rolls back.
    if (Baza::detalj::tihoNaNiti()) {
        m_db.close();
        return;
    }
    m_db.rollback();
}
