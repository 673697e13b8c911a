#pragma once
// The documents' generation (broj.Generacija) a till's screens were read
// with.  A restore of a backup moves it past the file's and the live one
// (bekap_vracanje.cpp): whatever a till showed before -- its map, an open
// bill, its lists -- may be gone from the database, and so is everything
// entered since the backup was made.  A till that follows its generation on
// a connection learns of the move at its next action on it, or its next
// look, whichever comes first:
// - an action (Baza::akcija) reads the generation right after the
//   restore's lock, so an action that waited for a restore and got through
//   after its swap is refused too, nothing of it done (`vracanje`,
//   PORUKA_VRACENA_AKCIJA: every action refused so says so);
// - a look (PracenjeGeneracije::pogledaj) tells the screen to read what it
//   shows again, and whether the user is still to be told (once).

#include <QSqlDatabase>
#include <QString>

namespace Baza {

// What a till is told once after a restore at another till.  A reset of
// the turnover there moves the generation too, and the two cannot be told
// apart from here, so the text names both.
inline const QString PORUKA_VRACENA = QStringLiteral(
    "Baza je na drugoj kasi vraćena iz backup-a (ili je promet obrisan). Sve što je uneto posle tog backup-a "
    "više ne postoji; stolovi, računi i spiskovi su ponovo učitani.");
// An action the restore left with nothing to act on: not done.
inline const QString PORUKA_VRACENA_AKCIJA = PORUKA_VRACENA + QStringLiteral("\r\nPromena nije izvršena.");

// The generation as a column of a caller's statement.
inline const QString IZRAZ_GENERACIJE = QStringLiteral("(SELECT COALESCE(MAX(Generacija), 0) FROM broj)");

// Follows the generation on `db`'s connection while the object lives (the
// sales screen's).  One follower per connection: a newer one takes over.
class PracenjeGeneracije {
public:
    // Reads the generation now.  Throws BazaGreska.
    explicit PracenjeGeneracije(const QSqlDatabase& db);
    ~PracenjeGeneracije();
    PracenjeGeneracije(const PracenjeGeneracije&) = delete;
    PracenjeGeneracije& operator=(const PracenjeGeneracije&) = delete;

    enum class Pogled {
        Ista,         // nothing moved since the last look
        Promenjena,   // moved, nobody told yet: tell, and read again
        Receno,       // moved and already told (an action refused by it), or
                      // moved by this till itself: read again, say nothing
    };
    // The generation read now; whatever it is, it is the screen's from
    // here on.  Throws BazaGreska.
    Pogled pogledaj();
    // The same with the generation the caller read in a statement of its
    // own (IZRAZ as one of its columns), so a look costs no round trip.
    Pogled pogledaj(qint64 generacija);

    // This till moved the generation on `db`'s connection itself (its own
    // restore, its reset of the turnover): its user knows, its actions go
    // on, and its screens read again at their next look.  Nothing when
    // nobody follows it.  Throws BazaGreska.
    static void poznata(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
};

namespace detalj {
// Thrown inside an action by proveriGeneraciju: the followed generation moved.
struct GeneracijaPomerena {};
// The generation of `veza` compared with the one its follower knows (none
// following: nothing read).  Throws GeneracijaPomerena, BazaGreska.
void proveriGeneraciju(const QSqlDatabase& veza);
// The same with the generation the caller read in a statement of its own
// (IZRAZ_GENERACIJE as one of its columns): no round trip.  Throws
// GeneracijaPomerena.
void proveriGeneraciju(const QSqlDatabase& veza, qint64 procitana);
// Whether a follower follows the generation on `veza`'s connection.
bool pracena(const QSqlDatabase& veza);
} // namespace detalj

} // namespace Baza
