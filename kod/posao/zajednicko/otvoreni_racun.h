#pragma once
// What every write to an open bill on the floor shares: the table rows
// locked first (ascending `Sro`), then the bill's header, the state checked
// again under those locks, guarded statements, and one short transaction
// per action whose outcome the screen shows.
//
// A refusal inside the transaction (the bill was paid, moved, merged or
// deleted at another till meanwhile; the same-waiter rule) is thrown as an
// Baza::Odbijanje: the transaction rolls back and nothing of the action stays.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace OtvoreniRacun {

inline const QString NASLOV_NEDOZVOLJENO = QStringLiteral("Nedozvoljen operacija");
// The bill the screen showed is no longer what it was.
inline const QString PORUKA_PROMENJEN = Baza::porukaPromenjen();
// A bill another till holds for the receipt it delivered (Zauzece): the
// lock conflict's text, for the log (%1: the bill).
inline const QString PORUKA_ZAUZET = QStringLiteral("Račun %1 upravo naplaćuje druga kasa.");
// Second line of the same-waiter refusal of a move ("Sto je zaduzio " +
// name + "\r\n" + this).
inline const QString ISTI_POMERA = QStringLiteral(" Nije moguce da drugi konobar pomera zasuzenje na drugi sto.");

// What the screen reads again after an action (also after a refusal).
struct Osvezi {
    bool racun = false;    // the bill grid and its total
    bool podela = false;   // the split grid and its total
    bool mapa = false;     // the table map: recolour and show it
    bool prilozi = false;  // the side-dish list
    bool soba = false;     // the room bill's items
};

struct Rezultat {
    bool ok = false;       // the action was committed
    QString poruka;        // what to tell the user; empty: nothing
    QString naslov;        // title of a warning box, when it has one
    Osvezi osvezi;
};


// Runs `posao` as one action (Baza::akcija: one transaction, lock
// conflicts run again, refusals and failures rolled back) and puts its
// outcome into `r`.  Committed: r.ok.  Never throws.
bool izvrsi(const QSqlDatabase& db, const QString& porukaGreske, Rezultat& r,
            const std::function<void()>& posao);

// Locks the table's row and returns its bill (`sto.Racun`, 0 free); -1 when
// the table does not exist.
int zakljucajSto(const QSqlDatabase& db, int sto);

// Locks the rows of several tables in ascending `Sro` (the order every till
// keeps) and returns each one's bill; a missing table is left out.
QMap<int, int> zakljucajStolove(const QSqlDatabase& db, QList<int> stolovi);

// The header of a bill, locked.
struct Zaglavlje {
    int broj = 0;
    bool postoji = false;
    int redova = 0;            // header rows of that number (one for a sound bill)
    bool naplacen = false;     // some row of that number is paid or cancelled
    int sto = 0;
    int racunIzdao = 0;        // konobar.rbr of whoever opened it
    QString izdao;             // that waiter's name ("" when none)
    bool otvorenNa(int s) const { return postoji && !naplacen && sto == s; }
};
Zaglavlje zakljucajRacun(const QSqlDatabase& db, int broj);
// The table's row and its bill's header rows in one locking read (the same
// locks, in the same order, as zakljucajSto then zakljucajRacun of the bill
// the table stands for), the opener's name read along.  `racun`: the
// table's bill, 0 free, -1 when the table does not exist.
// `kolone` adds columns to that read which lock nothing -- scalar
// subqueries, or columns of tables that `spoj` joins as a derived table
// ("LEFT JOIN (SELECT ...) x ON 1 = 1") -- with their parameters in `p`
// (":GSTO" is the table's); their values of the first row go to `dodatno`.
struct StoIRacun {
    int racun = -1;
    Zaglavlje zaglavlje;
    QVariantList dodatno;
};
StoIRacun zakljucajStoIRacun(const QSqlDatabase& db, int sto, const QStringList& kolone = {},
                             const QString& spoj = {}, QVariantMap p = {});

// Several bills, locked in ascending number; numbers of 0 or less are skipped.
QMap<int, Zaglavlje> zakljucajRacune(const QSqlDatabase& db, QList<int> brojevi);

// Locks the table and the bill the screen showed on it and checks that the
// bill is still open and still on that table; refuses with PORUKA_PROMENJEN
// otherwise.
Zaglavlje proveriOtvoren(const QSqlDatabase& db, int sto, int racun);
// The same for a screen that read the bill with the database's generation
// (broj.Generacija, counted up by a turnover reset): once the turnover was
// reset a bill of that number is another one, refused with
// `porukaGeneracije`; the generation is read in the locking statement.
// Without `generacija` as the above.
Zaglavlje proveriOtvoren(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija,
                         const QString& porukaGeneracije);

// The same-waiter rule (`ISTI_KONOBAR`, first character): "1" lets only the
// waiter who opened the bill act on it; "0" lets everyone; anything else
// lets no one (silent refusal).  `drugiRed` is the refusal's second line.
void proveriKonobara(const Zaglavlje& z, int konobar, const QString& istiKonobar, const QString& drugiRed);

// A guarded statement: refuses with PORUKA_PROMENJEN unless it touched at
// least `najmanje` rows.
void ocekuj(const QSqlQuery& q, int najmanje = 1);

// The state of a bill's items as one text the server computes: their
// number and a sum of checksums of every column of every item (split part
// included).  Two reads that give the same text saw the same items.  `broj`
// is the SQL of the bill's number in the statement the expression goes into.
QString izrazStanja(const QString& broj);

// A bill whose receipt has left while its settlement is still being
// written: from the delivery until the settlement has ended, committed or
// not, no other till writes to it, also between the settlement's runs
// after a lock conflict (its row locks go with each rollback, the claim
// stays).  The claim is a named lock of the server held by the delivering
// till's session, so a till that dies lets it go with its session.  Every
// locking read of a bill's header above sees it: another till's claim is a
// lock conflict (BazaGreska 1205) whose action runs again once the claim is
// let go, waited for within its lock-wait bound (Baza::cekajTudjuBravu),
// and only then is refused with Baza::PORUKA_ZAKLJUCANO.
//
// zauzmi() is called inside the action, under the bill's row lock (read by
// the guard above, which has checked that no other till holds the bill);
// taken again by the same session it stays one claim.  The object lets the
// bill go when it is destroyed (after the action), or by pusti(): called as
// the action's last statement, before its COMMIT (its row locks still keep
// the other tills off the bill), so a till that gets the bill's rows at that
// commit finds no claim.
//
// A till cut off while no transaction of its is open (between two runs, or
// right after the settlement) leaves a session the server keeps for its
// idle limit, hours by default: while the claim is held the session's limit
// is `tisina` seconds (TISINA, the limit of a transaction left idle; tests
// make it short), its usual one again
// once it is let go.
class Zauzece {
public:
    static constexpr int TISINA = Baza::TIHA_TRANSAKCIJA;
    static inline int tisina = TISINA;

    explicit Zauzece(const QSqlDatabase& db) : m_db(db) {}
    ~Zauzece() { pusti(); }
    Zauzece(const Zauzece&) = delete;
    Zauzece& operator=(const Zauzece&) = delete;
    void zauzmi(int racun);
    void pusti();

private:
    QSqlDatabase m_db;
    int m_racun = 0;
};
// The claim's name for the bill whose number is the SQL `broj`.
QString imeZauzeca(const QString& broj);

// Locks every item of bill `racun` (split part included), its header
// locked before (so no item joins or leaves it meanwhile), and returns how
// many are not settled.  The items are found by a read that locks nothing
// and locked by their primary key: on a table of a few rows the server
// would sooner read a locking read by the bill's number through the whole
// table, waiting for the items another till's settlement holds.  Throws
// BazaGreska.
int zakljucajStavke(const QSqlDatabase& db, int racun);

// Number of the bill's items (all of them, split part included).
int brojStavki(const QSqlDatabase& db, int racun);

// After items of the open bill `racun` went to another bill: when none is
// left, its header is deleted and table `sto` freed, in the same
// transaction, so no empty bill stays open on the table.  True when it was.
bool zatvoriPrazan(const QSqlDatabase& db, int sto, int racun);

} // namespace OtvoreniRacun
