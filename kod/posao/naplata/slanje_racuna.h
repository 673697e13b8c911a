#pragma once
// The one road of a fiscal receipt to the device.  Every action that sends
// items to it -- the payment, the payment screen's repeat, the issued
// bills' re-issue -- sends through a Slanje, so its receipt is journaled
// before it leaves and closed by the action's own commit, whichever road it
// took; the collection of a bill on hold, which settles what its re-issue
// sent, takes the same steps without a delivery of its own:
//
//  1. before its action the road looks at the open intents of its items
//     (pogledaj): a receipt that left a till unrecorded is told, and the
//     user goes on or stops with nothing written;
//  2. inside the action, once every check under its locks has passed, the
//     receipt is delivered (posalji): right before its file leaves, its
//     intent -- the line in the till's journal and the row with its items,
//     committed on the second connection -- is written
//     (NaplataDnevnik::otvori); an intent that cannot be written stops the
//     receipt;
//  3. after the delivery, still in the action, the rows other tills share
//     (stock, kept sums, counters) are written by the road, and zatvori()
//     settles the items in every open intent that carried them, this
//     delivery's among them: the action's commit closes its intent.  A
//     lock conflict there runs the action again without sending twice;
//     the payment holds its bill off the other tills meanwhile
//     (OtvoreniRacun::Zauzece), so the next run finds what the receipt
//     carried;
//  4. after the action (zavrsi): committed, the journal line goes and this
//     till's file learns of the settlement; nothing left the till, the
//     intent goes; the receipt left and the commit did not happen (the
//     session killed, ended for sitting idle, a refusal), the intent stays
//     with the reason and warns the next payment, repeat, re-issue or
//     collection of those items at every till.
//
// A family whose files do not go through UredjajFajl's delivery (CT) has
// its intent written before its first file (posalji's `unapred`); so has
// the bill printed in place of the receipt (cashless HCP), under the name
// STAMPANI_RACUN: its intent warns and is closed as a receipt's.

#include "kod/baza/akcija.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace SlanjeRacuna {

// The receipt's name in the intent of a bill printed in its place.
inline const QString STAMPANI_RACUN = QStringLiteral("štampani račun");

// The question of step 1: true goes on.
using Potvrda = std::function<bool(const QString& upozorenje)>;

// Step 1, outside a transaction: the warning of the open intents that
// carried any item bill `racun` holds (NaplataDnevnik::upozorenje), asked
// through `potvrdi`.  true: none, or the user goes on; without a question
// true.
bool pogledaj(const QSqlDatabase& db, int racun, const Potvrda& potvrdi);

// What the intent says of the receipt.
struct Namera {
    int racun = 0;       // the bill it is issued for
    int sto = 0;         // its table
    int brojKase = 0;
    int generacija = 0;  // the database's (broj.Generacija), read in the action
    QDateTime kada;
    NaplataDnevnik::Sadrzaj sadrzaj;   // its items and how the warning names them
};

// How the action ended for the receipt (zavrsi).
enum class Kraj {
    Upisano,          // committed (read back after a commit whose answer was lost)
    NijeUradjeno,     // not committed, and no receipt left the till
    NeEvidentirano,   // the receipt left, the action was not recorded: its intent stays
    Neizvesno,        // the receipt left, and whether the commit happened cannot be read: its intent stays
};

class Slanje {
public:
    explicit Slanje(const QSqlDatabase& db);

    // Inside the action, at each of its runs: what the receipt carries.
    void namera(const Namera& n);
    // Step 2: Baza::nepovratno(), then `isporuci` (the family's writer)
    // under a guard that writes the intent right before the receipt's file
    // leaves (HCP's article file goes first and carries none; a delivery
    // tried again keeps the intent written).  With `unapred` (the receipt's
    // file name) the intent is written before `isporuci` runs, and a failure
    // to write it refuses the receipt without calling it.  The delivery's
    // result: not ok, nothing left the till.  Once the receipt has left, a
    // lock conflict in the rest of the action runs it again, and that run's
    // posalji() sends nothing: it hands back the delivery that left, for the
    // same bill and items (otherwise it refuses, and the intent stays).
    IsporukaRacuna posalji(const std::function<IsporukaRacuna()>& isporuci, const QString& unapred = {});
    // Step 3, inside the action: the items settled, on bill `broj`, in
    // every open intent that carried them (NaplataDnevnik::razresiUBazi),
    // also when nothing was delivered.  Throws BazaGreska.
    void zatvori(int broj);
    // Whether the receipt left the till (its intent is written), and the
    // last delivery's result (also when the action ended right after it).
    bool poslato() const { return m_poslato; }
    const IsporukaRacuna& isporuka() const { return m_isporuka; }

    // Step 4, after the action.  A commit whose answer was lost is read
    // back from this delivery's intent (closed by the commit).  `razlog` is
    // what the intent keeps when the receipt left unrecorded (empty: the
    // action's own failure or refusal).
    Kraj zavrsi(const Baza::Ishod& ishod, const QString& razlog = {});
    // The same in parts, for a road that reads its own outcome back: the
    // receipt did not leave (the intent goes); it left and the action did
    // not commit (the intent stays with `razlog`); the action committed on
    // bill `broj` (the line goes, this till's file learns of the settlement).
    void odustani();
    bool zadrzi(const QString& razlog, QString* greska = nullptr);
    void upisano(int broj);

private:
    bool otvori(const QString& artikli, const QString& fajl, const QString& privremeni, QString* greska);

    QSqlDatabase m_db;
    Namera m_namera;
    NaplataDnevnik::Otvoren m_dnevnik;
    IsporukaRacuna m_isporuka;
    int m_broj = 0;   // the bill the items were settled on (zatvori)
    bool m_poslato = false;
    // A run after the receipt left read other items or another bill than
    // it carried (the rows let go between two runs).
    bool m_drugaNamera = false;
};

// Called right after a delivery went out, before the rest of the action;
// tests end the till's session there.  Empty in the program.
extern std::function<void()> posleIsporuke;

} // namespace SlanjeRacuna
