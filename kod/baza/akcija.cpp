#include "kod/baza/akcija.h"
#include "kod/baza/akcija_greska.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojanje_pozadina.h"
#include "kod/baza/generacija.h"
#include "kod/baza/shema.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <optional>

namespace Baza {

namespace {

// The action running on this thread: whether it may still be run again.
thread_local bool* t_ponovljivo = nullptr;
thread_local bool* t_zastoj = nullptr;   // the action runs again after a lock conflict
thread_local bool* t_posle = nullptr;    // it runs again after a step it does not repeat
// The named lock of another session the run met (cekajTudjuBravu).
thread_local QString* t_tudjaBrava = nullptr;

// "Failed to read auto-increment value from storage engine": InnoDB gives it
// for an insert whose wait for the table's auto-increment lock ended in a
// deadlock or a lock wait timeout; the transaction is rolled back like theirs.
constexpr int AUTO_INCREMENT = 1467;

// A conflict with another till: nothing stays, the action may run again.
bool prolazna(const BazaGreska& e)
{
    return e.zakljucavanje() || e.kod() == AUTO_INCREMENT;
}

// The running restores' own connections (VezaVracanja).
QMutex s_vezeVracanjaBrava;
QSet<QString> s_vezeVracanja;

// The restore's lock was not given within CEKANJE_VRACANJA seconds, or a
// restore's mark that the triggers are down stands (Shema::BEZ_OKIDACA).
struct VracanjeUToku {};

// The restore's lock read in share mode in the transaction open on `veza`,
// its first statement (see akcija.h), and then the documents' generation
// looked at (generacija.h): on a connection whose generation is followed,
// read in the same statement (the rows of `broj` are not locked by it: a
// locking read locks only the rows of its outer tables).  Throws
// VracanjeUToku, GeneracijaPomerena; BazaGreska for any other failure,
// which the caller handles as its own statement's.
void podeliBravuVracanja(const QSqlDatabase& veza)
{
    if (vezaVracanja(veza.connectionName())) {
        detalj::proveriGeneraciju(veza);
        return;
    }
    const bool pracena = detalj::pracena(veza);
    std::optional<qint64> generacija;
    // The mark that a restore's triggers are down read with the lock, in
    // the same statement (not locked: the subquery's table is not the
    // outer one).  It stands only once that restore is gone (it holds the
    // lock while the mark is there): nothing may be written until a look
    // has made the triggers again, which the first refusal wakes.
    bool bezOkidaca = false;
    const auto procitaj = [&](bool saOznakom) {
        QSqlQuery q = izvrsi(veza, QStringLiteral("SELECT Id, %4%3 FROM %1 LOCK IN SHARE MODE WAIT %2")
                                       .arg(TABELA_VRACANJA).arg(CEKANJE_VRACANJA)
                                       .arg(pracena ? QStringLiteral(", ") + IZRAZ_GENERACIJE : QString(),
                                            saOznakom ? QStringLiteral("EXISTS (SELECT 1 FROM zbirovi_brojanje"
                                                                       " WHERE Vrsta = '%1')").arg(Shema::BEZ_OKIDACA)
                                                      : QStringLiteral("0")));
        if (q.next()) {
            bezOkidaca = q.value(1).toBool();
            if (pracena)
                generacija = q.value(2).toLongLong();
        }
    };
    try {
        try {
            procitaj(true);
        } catch (const BazaGreska& e) {
            // A database without the marks' table has no such mark.
            if (e.kod() != 1146)
                throw;
            procitaj(false);
        }
    } catch (const BazaGreska& e) {
        // 1146: no such table (a database the schema step has not brought
        // to this version: no restore of this version has run on it).
        // Only a restore holds the row for update (1205).
        if (e.kod() == 1205)
            throw VracanjeUToku{};
        if (e.kod() != 1146)
            throw;
    }
    if (bezOkidaca) {
        BrojanjePozadina::probudiSve();
        throw VracanjeUToku{};
    }
    if (generacija)
        detalj::proveriGeneraciju(veza, *generacija);
    else
        detalj::proveriGeneraciju(veza);
}

// A statement that writes, by its first word.
bool upis(const QString& sql)
{
    const QString s = sql.trimmed();
    for (const char* rec : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (s.startsWith(QLatin1String(rec), Qt::CaseInsensitive))
            return true;
    return false;
}

// Waits, outside a transaction, for another session to let the named lock
// `ime` (an SQL expression) go, within the session's lock-wait bound: taken
// and let go at once.  Whether it was let go.
bool sacekajBravu(const QSqlDatabase& veza, const QString& ime)
{
    try {
        return vrednost(veza, QStringLiteral("SELECT IF(GET_LOCK(%1, @@SESSION.innodb_lock_wait_timeout) = 1,"
                                             " RELEASE_LOCK(%1), 0)").arg(ime)).toInt() == 1;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: čekanje na bravu: %s", qPrintable(e.poruka()));
        return false;
    }
}

} // namespace

VezaVracanja::VezaVracanja(const QString& ime) : m_ime(ime)
{
    QMutexLocker l(&s_vezeVracanjaBrava);
    s_vezeVracanja.insert(m_ime);
}

VezaVracanja::~VezaVracanja()
{
    QMutexLocker l(&s_vezeVracanjaBrava);
    s_vezeVracanja.remove(m_ime);
}

bool vezaVracanja(const QString& ime)
{
    QMutexLocker l(&s_vezeVracanjaBrava);
    for (const QString& v : std::as_const(s_vezeVracanja))
        if (ime == v || ime.startsWith(v + QLatin1Char('_')))
            return true;
    return false;
}

thread_local std::function<void(const QSqlDatabase&)> predPotvrdom;
thread_local std::function<void()> predPonavljanjem;

QString porukaPromenjen(const QString& sta, const QString& kako, const QString& posledica)
{
    return sta + QStringLiteral(" je u međuvremenu ") + kako + QStringLiteral(" na drugoj kasi.\r\n") + posledica;
}

QString porukaPromenjen(const QString& posledica)
{
    return porukaPromenjen(QStringLiteral("Račun ovog stola"), QStringLiteral("naplaćen, prebačen, spojen ili obrisan"),
                           posledica);
}

void nepovratno()
{
    if (t_ponovljivo)
        *t_ponovljivo = false;
    if (t_zastoj)
        *t_zastoj = false;
}

void cekajTudjuBravu(const QString& ime)
{
    if (t_tudjaBrava)
        *t_tudjaBrava = ime;
}

void ponovljivoPriZastoju()
{
    if (t_zastoj)
        *t_zastoj = true;
    if (t_posle)
        *t_posle = true;
}

Ishod akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao)
{
    Ishod r;
    bool ponovljivo = true;
    bool zastoj = true;
    bool posle = false;
    bool* const prethodno = t_ponovljivo;
    bool* const prethodniZastoj = t_zastoj;
    bool* const prethodnoPosle = t_posle;
    QString tudjaBrava;
    QString* const prethodnaBrava = t_tudjaBrava;
    t_ponovljivo = &ponovljivo;
    t_zastoj = &zastoj;
    t_posle = &posle;
    t_tudjaBrava = &tudjaBrava;
    struct Vrati {
        bool* p;
        bool* z;
        bool* ps;
        QString* b;
        ~Vrati()
        {
            t_ponovljivo = p;
            t_zastoj = z;
            t_posle = ps;
            t_tudjaBrava = b;
        }
    } vrati{prethodno, prethodniZastoj, prethodnoPosle, prethodnaBrava};

    // The handle every copy shares: reopened in place.
    QSqlDatabase veza = db;
    const auto obnovljena = [&veza, &r] {
        try {
            obnovi(veza);
            return true;
        } catch (const BazaGreska& e) {
            r.greska = e.poruka();
            return false;
        }
    };
    int zastoja = 0;
    int zastojaPosle = 0;
    int cekanjaBrave = 0;
    int obnova = 0;
    for (;;) {
        tudjaBrava.clear();
        if (!veza.isOpen() && !obnovljena()) {
            r.bezVeze = true;
            r.poruka = PORUKA_NEMA_VEZE;
            return r;
        }
        try {
            Transakcija t(veza);
            podeliBravuVracanja(veza);
            posao();
            if (predPotvrdom)
                predPotvrdom(veza);
            t.commit();
            r.ok = true;
            return r;
        } catch (const VracanjeUToku&) {
            qWarning("Quelmari: akcija nije izvršena: vraćanje baze je u toku");
            r.vracanje = true;
            r.poruka = PORUKA_VRACANJE;
            return r;
        } catch (const detalj::GeneracijaPomerena&) {
            // A restore replaced the database since the till read what
            // the action acts on (generacija.h).
            r.vracanje = true;
            r.poruka = PORUKA_VRACENA_AKCIJA;
            return r;
        } catch (const Odbijanje& o) {
            r.odbijeno = true;
            r.poruka = o.poruka;
            r.naslov = o.naslov;
            return r;
        } catch (const BazaGreska& e) {
            if (e.prekinutaVeza()) {
                qWarning("Quelmari: veza %s sa bazom je prekinuta: %s", qPrintable(veza.connectionName()),
                         qPrintable(e.poruka()));
                const bool nova = obnovljena();
                if (e.neizvesnaPotvrda()) {
                    r.neizvesno = true;
                    r.bezVeze = !nova;
                    r.greska = e.poruka();
                    r.poruka = PORUKA_NEIZVESNO;
                    return r;
                }
                if (!nova) {
                    r.bezVeze = true;
                    r.poruka = PORUKA_NEMA_VEZE;
                    return r;
                }
                // The server rolled the transaction back with the connection.
                if (ponovljivo && obnova++ < OBNOVA)
                    continue;
                r.greska = e.poruka();
                r.poruka = porukaGreske;
                return r;
            }
            // Another session's named lock: the next run once it is let
            // go (this run rolled back, nothing held meanwhile).
            if (prolazna(e) && zastoj && !tudjaBrava.isEmpty() && cekanjaBrave++ < POKUSAJA) {
                if (sacekajBravu(veza, tudjaBrava)) {
                    if (predPonavljanjem)
                        predPonavljanjem();
                    continue;
                }
                qWarning("Quelmari: %s", qPrintable(e.poruka()));
                r.zakljucano = true;
                r.poruka = PORUKA_ZAKLJUCANO;
                r.greska = e.poruka();
                return r;
            }
            // What left the till is recorded only by a run that gets
            // through: more runs after it than before it.
            if (prolazna(e) && zastoj
                && (posle ? ++zastojaPosle < POKUSAJA_POSLE : ++zastoja < POKUSAJA)) {
                // Whoever held the rows is finishing; give it a moment, and
                // do not wake up in step with the other loser.
                const int najduza = posle ? NAJDUZA_PAUZA_MS : NAJDUZA_PAUZA_MS / (POKUSAJA - zastoja);
                QThread::msleep(QRandomGenerator::global()->bounded(10, najduza));
                if (predPonavljanjem)
                    predPonavljanjem();
                continue;
            }
            qWarning("Quelmari: %s", qPrintable(e.poruka()));
            r.zakljucano = prolazna(e);
            r.poruka = r.zakljucano ? PORUKA_ZAKLJUCANO : porukaGreske;
            r.greska = e.poruka();
            return r;
        } catch (const std::exception& e) {
            r.greska = QString::fromUtf8(e.what());
            qWarning("Quelmari: %s", qPrintable(r.greska));
            r.poruka = porukaGreske;
            return r;
        }
    }
}

Ishod citaj(const QString& porukaGreske, const std::function<void()>& posao)
{
    Ishod r;
    try {
        posao();
        r.ok = true;
    } catch (const BazaGreska& e) {
        if (e.sql().isEmpty())
            qWarning("Quelmari: čitanje: %s", qPrintable(e.poruka()));
        else
            qWarning("Quelmari: čitanje: %s (%s)", qPrintable(e.poruka()), qPrintable(e.sql().left(200)));
        r.bezVeze = e.prekinutaVeza();
        r.zakljucano = e.zakljucavanje();
        r.poruka = porukaZa(e, porukaGreske);
        r.greska = e.poruka();
    }
    return r;
}

void akcijaIliGreska(const QSqlDatabase& db, const std::function<void()>& posao)
{
    std::optional<BazaGreska> poslednja;
    const Ishod i = akcija(db, QString(), [&] {
        poslednja.reset();
        try {
            posao();
        } catch (const BazaGreska& e) {
            poslednja = e;
            throw;
        }
    });
    if (i)
        return;
    if (poslednja)
        throw *poslednja;
    throw BazaGreska(i.greska.isEmpty() ? i.poruka : i.greska);
}

QString imeSamostalne(const QSqlDatabase& db)
{
    return db.connectionName() + QStringLiteral("_brojaci");
}

namespace {

// `posao` on the second connection of `db`, run again after a dropped
// connection or a lock conflict (see samostalno).  With `podeli` it first
// waits out a restore under way (see samostalno).
template <typename F>
auto naDrugoj(const QSqlDatabase& db, bool podeli, F&& posao)
{
    QSqlDatabase druga = Baza::druga(db, imeSamostalne(db));
    for (int pokusaj = 1;; ++pokusaj) {
        try {
            if (podeli)
                podeliBravuVracanja(druga);
            return posao(druga);
        } catch (const VracanjeUToku&) {
            throw BazaGreska(PORUKA_VRACANJE);
        } catch (const BazaGreska& e) {
            // A connection the server dropped is reopened (PORUKA_NEMA_VEZE
            // when the server is down) and the statement sent once more.
            if (e.prekinutaVeza() && pokusaj <= OBNOVA) {
                Baza::obnovi(druga);
                continue;
            }
            if (e.zakljucavanje() && pokusaj < POKUSAJA) {
                QThread::msleep(10 * pokusaj);
                continue;
            }
            if (e.zakljucavanje())
                throw BazaGreska(PORUKA_ZAKLJUCANO, e.kod());
            throw;
        }
    }
}

} // namespace

QSqlQuery samostalno(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    // A write outside an action first waits out a restore under way.  Inside
    // an action on `db` the action holds the restore's lock already (and a
    // second share of it could wait behind a restore that waits for this
    // very action).  The look is a statement of its own, the write stays
    // one statement in autocommit (its LAST_INSERT_ID is the caller's
    // answer, which a COMMIT after it would clear): a restore that takes
    // its lock between the two copies the tills' own rows (tabeleKasa)
    // from the live database only long after, and whatever else such a
    // write touched is as a write made just before the restore.
    const bool podeli = upis(sql) && !uTransakciji(db.connectionName());
    return naDrugoj(db, podeli, [&](const QSqlDatabase& druga) { return Baza::izvrsi(druga, sql, parametri); });
}

void samostalnoZajedno(const QSqlDatabase& db, const std::function<void(const QSqlDatabase&)>& posao)
{
    naDrugoj(db, !uTransakciji(db.connectionName()), [&](const QSqlDatabase& druga) {
        Transakcija t(druga);
        posao(druga);
        t.commit();
    });
}

} // namespace Baza
