#include "kod/baza/generacija.h"

#include "kod/baza/baza.h"

#include <QHash>
#include <QMutex>

#include <optional>

namespace Baza {

namespace {

struct Pracena {
    const PracenjeGeneracije* pratilac = nullptr;
    qint64 poznata = 0;     // the generation the screens were read with
    bool receno = false;    // a move already told or made here: read again silently
};

QMutex s_brava;
QHash<QString, Pracena> s_pracene;   // by connection name

qint64 procitaj(const QSqlDatabase& db)
{
    QSqlQuery q = izvrsi(db, QStringLiteral("SELECT ") + IZRAZ_GENERACIJE);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// `posao` on the follower's record of `db`'s connection and the generation
// read now (or `procitana`, read by the caller), under the lock; nothing
// read when nobody follows it.
template <class F>
void uPracenoj(const QSqlDatabase& db, F&& posao, std::optional<qint64> procitana = {})
{
    {
        QMutexLocker l(&s_brava);
        if (!s_pracene.contains(db.connectionName()))
            return;
    }
    const qint64 g = procitana ? *procitana : procitaj(db);
    QMutexLocker l(&s_brava);
    const auto i = s_pracene.find(db.connectionName());
    if (i != s_pracene.end())
        posao(*i, g);
}

} // namespace

PracenjeGeneracije::PracenjeGeneracije(const QSqlDatabase& db) : m_db(db)
{
    const qint64 g = procitaj(db);
    QMutexLocker l(&s_brava);
    s_pracene.insert(db.connectionName(), Pracena{this, g, false});
}

PracenjeGeneracije::~PracenjeGeneracije()
{
    QMutexLocker l(&s_brava);
    const auto i = s_pracene.constFind(m_db.connectionName());
    if (i != s_pracene.constEnd() && i->pratilac == this)
        s_pracene.erase(i);
}

PracenjeGeneracije::Pogled PracenjeGeneracije::pogledaj()
{
    return pogledaj(procitaj(m_db));
}

PracenjeGeneracije::Pogled PracenjeGeneracije::pogledaj(qint64 g)
{
    QMutexLocker l(&s_brava);
    Pracena& p = s_pracene[m_db.connectionName()];
    p.pratilac = this;
    Pogled r = Pogled::Ista;
    if (g != p.poznata)
        r = Pogled::Promenjena;
    else if (p.receno)
        r = Pogled::Receno;
    p.poznata = g;
    p.receno = false;
    return r;
}

void PracenjeGeneracije::poznata(const QSqlDatabase& db)
{
    uPracenoj(db, [](Pracena& p, qint64 g) {
        p.receno = p.receno || p.poznata != g;
        p.poznata = g;
    });
}

namespace detalj {

namespace {

void proveri(const QSqlDatabase& veza, std::optional<qint64> procitana)
{
    uPracenoj(veza, [](Pracena& p, qint64 g) {
        if (p.poznata == g)
            return;
        // Told by the action's refusal: the screen's next look reads again
        // without telling it twice, and the till's next action goes on.
        p.poznata = g;
        p.receno = true;
        throw GeneracijaPomerena{};
    }, procitana);
}

} // namespace

void proveriGeneraciju(const QSqlDatabase& veza)
{
    proveri(veza, std::nullopt);
}

void proveriGeneraciju(const QSqlDatabase& veza, qint64 procitana)
{
    proveri(veza, procitana);
}

bool pracena(const QSqlDatabase& veza)
{
    QMutexLocker l(&s_brava);
    return s_pracene.contains(veza.connectionName());
}

} // namespace detalj

} // namespace Baza
