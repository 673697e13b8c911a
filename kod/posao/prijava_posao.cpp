/*
 * Handles logins against `pristup`: checking a name and password, turning a stored plain password
 * into a hash on the first good login, creating the default administrator and waiter identities
 * with random passwords, and changing passwords. obezbediKolonu widens Lozinka to SIRINA_LOZINKE
 * before any hash is written. Every password write goes through upisiHes in its own transaction.
 */
#include "kod/posao/prijava_posao.h"

#include "kod/baza/kodovi.h"
#include <QRandomGenerator>

#include "kod/baza/baza.h"
#include "kod/posao/lozinke.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QSqlQuery>

namespace PrijavaPosao {

namespace {

// The width that Lozinka must have to hold a hash.
constexpr int SIRINA_LOZINKE = 255;

// With `stara` null the update is unconditional. With it, the row changes only while it still
// holds that value.
void upisiHes(const QSqlDatabase& db, const QString& ime, const QString& hes, const QString* stara)
{
    Transakcija t(db);
    QString sql = QStringLiteral("UPDATE pristup SET Lozinka=:L WHERE Ime=:I");
    QVariantMap p{{QStringLiteral("L"), hes}, {QStringLiteral("I"), ime}};
    if (stara) {
        // Only the value that was checked: a change made meanwhile on
        // another till stays.
        sql += QStringLiteral(" AND COALESCE(Lozinka, '')=:S");
        p.insert(QStringLiteral("S"), *stara);
    }
    Baza::izvrsi(db, sql, p);
    t.commit();
}

} // namespace

void obezbediKolonu(const QSqlDatabase& db)
{
    const QVariant sirina = Baza::vrednost(db, QStringLiteral(
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pristup' AND COLUMN_NAME = 'Lozinka'"));
    // An invalid result, meaning the column was not found, also leads to the ALTER. A width of 255
    // or more leaves the table alone.
    if (sirina.isValid() && sirina.toLongLong() >= SIRINA_LOZINKE)
        return;
    Baza::izvrsi(db, QStringLiteral("ALTER TABLE pristup MODIFY Lozinka VARCHAR(%1) NULL").arg(SIRINA_LOZINKE));
}

Rezultat proveri(const QSqlDatabase& db, const QString& ime, const QString& lozinka)
{
    Rezultat r;
    // Names may repeat, and the lowest OsobaID wins. COALESCE makes a NULL password read as an
    // empty one.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Ime, COALESCE(Lozinka, ''), Indikator FROM pristup WHERE Ime=:I ORDER BY OsobaID LIMIT 1"),
        {{QStringLiteral("I"), ime}});
    // An unknown name returns the default Rezultat untouched.
    if (!q.next())
        return r;
    const QString sacuvano = q.value(1).toString();
    Sesija s;
    s.ime = q.value(0).toString();
    s.indikator = q.value(2).toInt();
    s.prijavljen = true;
    // The read is finished before the further statements run on the same connection.
    q.finish();
    if (!Lozinke::odgovara(lozinka, sacuvano)) {
        r.ishod = Ishod::PogresnaLozinka;
        return r;
    }
    // The stored value is plain and matched the typed password, so the typed text is hashed and
    // written only if the stored text is unchanged.
    if (!Lozinke::jeHes(sacuvano)) {
        const QString hes = Lozinke::hesiraj(lozinka);
        try {
            obezbediKolonu(db);
            upisiHes(db, ime, hes, &sacuvano);
        } catch (const BazaGreska& e) {
            // A failed migration is only logged, and the login still succeeds with the old stored
            // value.
            qWarning("Quelmari: lozinka za %s nije prevedena u hes: %s", qPrintable(ime), qPrintable(e.poruka()));
        }
    }
    r.ishod = Ishod::Prijavljen;
    r.sesija = s;
    return r;
}

QList<QPair<QString, QString>> napraviIdentitete(const QSqlDatabase& db)
{
    obezbediKolonu(db);
    QList<QPair<QString, QString>> nove;
    Transakcija t(db);
    // OsobaID becomes indikator + 1, which is 2 for the administrator and 1 for the waiter.
    const struct { const char* ime; int indikator; } identiteti[] = {{Kod::Pristup::Administrator, 1},
                                                                    {Kod::Pristup::Konobar, 0}};
    for (const auto& i : identiteti) {
        const QString ime = QString::fromLatin1(i.ime);
        const QVariantMap p{{QStringLiteral("I"), ime}};
        // A name that already exists is skipped, so a repeated run creates nothing new. The row
        // lock is held until the commit.
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM pristup WHERE Ime=:I FOR UPDATE"), p).toInt() > 0)
            continue;
        // A six-digit password from 100000 to 999999. Only its hash is stored, and the plain text
        // is returned so it can be shown.
        const QString lozinka = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pristup (OsobaID, Ime, Lozinka, Indikator) "
                                        "VALUES (:O, :I, :L, :N)"),
                     {{QStringLiteral("O"), i.indikator + 1}, {QStringLiteral("I"), ime},
                      {QStringLiteral("L"), Lozinke::hesiraj(lozinka)}, {QStringLiteral("N"), i.indikator}});
        nove.append({ime, lozinka});
    }
    t.commit();
    return nove;
}

bool ispravnaNova(const QString& nova, const QString& ponovljena)
{
    // An empty password is refused, and the repeat must match exactly.
    return !nova.isEmpty() && nova == ponovljena;
}

bool promeni(const QSqlDatabase& db, const QString& ime, const QString& nova)
{
    // Hashing is slow: done before the transaction, so nothing stays locked meanwhile.
    const QString hes = Lozinke::hesiraj(nova);
    obezbediKolonu(db);
    // An unknown name returns false and nothing is written.
    if (!Baza::vrednost(db, QStringLiteral("SELECT 1 FROM pristup WHERE Ime=:I LIMIT 1"),
                        {{QStringLiteral("I"), ime}}).isValid())
        return false;
    upisiHes(db, ime, hes, nullptr);
    return true;
}

bool napraviRadniFolder()
{
    const QString folder = Putanje::mapirajFolder(RADNI_FOLDER);
    // An empty mapped path gives false. mkpath also returns true when the folder already exists.
    return !folder.isEmpty() && QDir().mkpath(folder);
}

} // namespace PrijavaPosao
