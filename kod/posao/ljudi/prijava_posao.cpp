/*
 * Handles login to the back office against the `pristup` table. It covers checking a name and
 * password, creating the two built-in logins with fresh passwords on first start, changing a
 * password, and creating the working folder. Passwords are stored only as hashes from Lozinke; the
 * clear text of a new login is returned once, to be handed out.
 */
#include "kod/posao/ljudi/prijava_posao.h"

#include "kod/baza/kodovi.h"

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/posao/ljudi/lozinke.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QSqlQuery>

namespace PrijavaPosao {

namespace {

const QString TABELA = QStringLiteral("pristup");
const QString KOLONA = QStringLiteral("Lozinka");

} // namespace

Rezultat proveri(const QSqlDatabase& db, const QString& ime, const QString& lozinka)
{
    Rezultat r;
    // With duplicate names, the row with the lowest OsobaID wins. A NULL password reads as empty.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Ime, COALESCE(Lozinka, ''), Indikator FROM pristup WHERE Ime=:I ORDER BY OsobaID LIMIT 1"),
        {{QStringLiteral("I"), ime}});
    // An unknown name returns the default Rezultat, with no session.
    if (!q.next())
        return r;
    const QString sacuvano = q.value(1).toString();
    Sesija s;
    s.ime = q.value(0).toString();
    s.indikator = q.value(2).toInt();
    s.prijavljen = true;
    // The result is released before the check, because the check may write a hash over a password
    // still stored in clear.
    q.finish();
    const Lozinke::Mesto mesto{TABELA, KOLONA, QStringLiteral("Ime=:I"), {{QStringLiteral("I"), ime}}};
    if (!Lozinke::proveri(db, lozinka, sacuvano, mesto)) {
        r.ishod = Ishod::PogresnaLozinka;
        return r;
    }
    r.ishod = Ishod::Prijavljen;
    r.sesija = s;
    return r;
}

QList<QPair<QString, QString>> napraviIdentitete(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> nove;
    const struct { const char* ime; int indikator; } identiteti[] = {{Kod::Pristup::Administrator, 1},
                                                                    {Kod::Pristup::Konobar, 0}};
    Baza::akcijaIliGreska(db, [&] {
        // Cleared at the start of the body, so the list holds only what the body's last run
        // inserted.
        nove.clear();
        for (const auto& i : identiteti) {
            const QString ime = QString::fromLatin1(i.ime);
            const QVariantMap p{{QStringLiteral("I"), ime}};
            // An existing login is left as it is, so this can run on every start and only fills in
            // what is missing.
            if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM pristup WHERE Ime=:I FOR UPDATE"), p).toInt() > 0)
                continue;
            const QString lozinka = Lozinke::nova();
            // OsobaID is the indikator plus one, which gives 2 for the administrator and 1 for the
            // waiter login.
            Baza::izvrsi(db, QStringLiteral("INSERT INTO pristup (OsobaID, Ime, Lozinka, Indikator) "
                                            "VALUES (:O, :I, :L, :N)"),
                         {{QStringLiteral("O"), i.indikator + 1}, {QStringLiteral("I"), ime},
                          {QStringLiteral("L"), Lozinke::hesiraj(lozinka)}, {QStringLiteral("N"), i.indikator}});
            nove.append({ime, lozinka});
        }
    });
    return nove;
}

bool ispravnaNova(const QString& nova, const QString& ponovljena)
{
    return !nova.isEmpty() && nova == ponovljena;
}

Baza::Ishod promeni(const QSqlDatabase& db, const QString& ime, const QString& nova)
{
    // Hashing is slow: done before the transaction, so nothing stays locked meanwhile.
    const QString hes = Lozinke::hesiraj(nova);
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("UPDATE pristup SET Lozinka=:L WHERE Ime=:I"),
                                         {{QStringLiteral("L"), hes}, {QStringLiteral("I"), ime}});
        // Each hash has a fresh salt, so it always differs from the stored one, and zero changed
        // rows can only mean no login has that name.
        if (Baza::promenjeno(q) == 0)
            throw Baza::Odbijanje{PORUKA_NEMA, {}};
    });
}

bool napraviRadniFolder()
{
    const QString folder = Putanje::mapirajFolder(RADNI_FOLDER);
    // False when the path map gives no folder or the folder cannot be created.
    return !folder.isEmpty() && QDir().mkpath(folder);
}

} // namespace PrijavaPosao
