/*
 * Lists, saves and switches off VIP cards. sacuvaj checks mode, name, the trimmed card ID, that no
 * other row has that ID, then the discount, and only after all of these writes inside
 * Baza::akcija. A duplicate key the database raises during the write becomes the same refusal as
 * the earlier count check. iskljuci clears the discount and ID of an active row. Both turn the
 * action's outcome into a StranaUnosa::Rezultat that tells database failures apart from refusals.
 */
#include "kod/posao/ljudi/vip_kartice_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"

namespace VipKarticePosao {

using StranaUnosa::Mod;
using StranaUnosa::Rezultat;

namespace {
// The server's duplicate-key error code, raised by the unique key on id_kartice when two saves
// both pass the count check.
constexpr int DUPLIKAT = 1062;
} // namespace

Skup spisak(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QVIP"));
    return q.otvori(db);
}

Rezultat sacuvaj(const QSqlDatabase& db, const Unos& u)
{
    if (u.mod == Mod::Nista)
        return StranaUnosa::odbij(StranaUnosa::PORUKA_BEZ_MODA, QStringLiteral("DBGrid15"));
    if (u.ime.isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_IMENA, QStringLiteral("Edit17"));
    const QString kartica = u.kartica.trimmed();
    if (kartica.isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_ID, QStringLiteral("Edit22"));
    const bool unos = u.mod == Mod::Unos;
    // A new card passes 0 as the row to skip; an edit skips its own row, so keeping the card's
    // current ID does not count as a duplicate.
    const int osim = unos ? 0 : u.id;
    // Checked before the discount, as the page always did.
    try {
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM vip WHERE id_kartice = :K AND id <> :I"),
                           {{QStringLiteral("K"), kartica}, {QStringLiteral("I"), osim}}).toInt() > 0)
            return StranaUnosa::odbij(PORUKA_ID_POSTOJI, QStringLiteral("Edit22"));
    } catch (const BazaGreska& e) {
        // A failed count query yields a database-error result with no field to focus.
        Rezultat r;
        r.poruka = Baza::porukaZa(e, StranaUnosa::PORUKA_UNOS_NIJE);
        r.greskaBaze = true;
        return r;
    }
    // The accepted range is 1 to NAJVECI_POPUST inclusive: 0 and 61 are refused, 60 passes.
    if (u.popust <= 0 || u.popust > NAJVECI_POPUST)
        return StranaUnosa::odbij(PORUKA_BEZ_POPUSTA, QStringLiteral("Edit12"));

    Rezultat r;
    const Baza::Ishod ishod = Baza::akcija(db, StranaUnosa::PORUKA_UNOS_NIJE, [&] {
        try {
            if (unos) {
                QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                    "insert into vip (ime,id_kartice,popust,indikator)values (:ime,:id_kartice,:popust,1)"),
                    {{QStringLiteral("ime"), u.ime}, {QStringLiteral("id_kartice"), kartica},
                     {QStringLiteral("popust"), u.popust}});
                r.kljuc = q.lastInsertId().toInt();
            } else {
                QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                    "UPDATE vip SET ime=:ime,id_kartice=:id_kartice,popust=:popust Where id = :S AND indikator = 1"),
                    {{QStringLiteral("ime"), u.ime}, {QStringLiteral("id_kartice"), kartica},
                     {QStringLiteral("popust"), u.popust}, {QStringLiteral("S"), u.id}});
                // Anything but exactly one changed row is refused, which covers a card switched
                // off or gone since the page read it; the title is trimmed of its trailing space
                // for the message.
                if (Baza::promenjeno(q) != 1)
                    throw Baza::Odbijanje{NASLOV_NEAKTIVAN.trimmed(), {}};
                r.kljuc = u.id;
            }
        } catch (const BazaGreska& e) {
            // Only the duplicate-key error becomes a refusal, so greskaBaze stays false for it;
            // every other database error is rethrown for akcija to report.
            if (e.kod() == DUPLIKAT)
                throw Baza::Odbijanje{PORUKA_ID_POSTOJI, {}};
            throw;
        }
    });
    r.ok = ishod.ok;
    if (ishod.ok) {
        r.poruka = unos ? PORUKA_UNET : PORUKA_IZMENJEN;
    } else {
        r.poruka = ishod.poruka;
        r.greskaBaze = !ishod.odbijeno;
        // Only the ID refusal points at a field; the inactive-card refusal leaves polje empty.
        if (ishod.poruka == PORUKA_ID_POSTOJI)
            r.polje = QStringLiteral("Edit22");
    }
    return r;
}

Rezultat iskljuci(const QSqlDatabase& db, int id)
{
    Rezultat r;
    r.kljuc = id;
    const Baza::Ishod ishod = Baza::akcija(db, StranaUnosa::PORUKA_UNOS_NIJE, [&] {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "UPDATE vip SET indikator=0, popust = 0, id_kartice = null Where id = :S AND indikator = 1"),
            {{QStringLiteral("S"), id}});
        // A card already off matches no row and gets an empty refusal, so the result is not marked
        // as a database error.
        if (Baza::promenjeno(q) != 1)
            throw Baza::Odbijanje{};
    });
    r.ok = ishod.ok;
    r.poruka = ishod.ok ? PORUKA_ISKLJUCEN : ishod.poruka;
    // greskaBaze is set only for a failure that was not a refusal.
    r.greskaBaze = !ishod.ok && !ishod.odbijeno;
    return r;
}

} // namespace VipKarticePosao
