#pragma once
// Storno on the floor without widgets: one item taken off an open bill, the
// whole bill cancelled, the deletion password (checked and changed), and the
// storno slip.
//
// Every deletion runs in one transaction that locks the table row and the
// bill first and decides from what it reads there: whether the item is still
// on the bill, whether the password is needed for its slip state now, and
// whether it is the bill's last item (counted in the database, never from
// the screen's grid, which may hold only one round).  A bill that goes takes
// its items with it in the same transaction; a paid bill is never touched.

#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/izvestaj.h"
#include "platforma/javljanje.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

struct Podesavanja;

namespace StornoPosao {

inline const QString PORUKA_PODELA =
    QStringLiteral("Zapoceli ste deljenje racuna.\r\nNe mozete izbrisati stavku na racunu");
inline const QString PORUKA_NEMA_ARTIKLA = QStringLiteral("Nema artikla za brisanje ");
inline const QString PORUKA_BRISANJE = QStringLiteral("Brisanje nije izvrseno. Pozovite tehničku podršku");
inline const QString PORUKA_LOZINKA_NOVA = QStringLiteral("Password nije pravilno unešen.");
inline const QString PORUKA_LOZINKA_POGRESNA = QStringLiteral("Pogresna lozinka,pokusajte ponovo");
// A database whose deletion password was never set: deletions that need it
// are refused until the administrator sets one on the panel ("Password").
inline const QString PORUKA_LOZINKA_NIJE_POSTAVLJENA = QStringLiteral(
    "Lozinka za brisanje nije postavljena. Administrator treba da je postavi dugmetom \"Password\".");
inline const QString SABLON_LISTICA = QStringLiteral("LR_STORNO_STAMPAJ");

// What "Storno" does with the selected item, by `OveriBrisanje` (first
// character) and the item's slip state `Sank`.
enum class Korak {
    Obrisi,         // delete at once
    TraziLozinku,   // open the deletion-password panel
    Nista,          // nothing
};
Korak korak(const QString& overiBrisanje, int sank);

// The storno slip's values (VAR_..._STORNO), taken from the deleted item.
struct ListicStorna {
    QString artikal;
    double kolicina = 0;
    double cena = 0;
    double ukupno = 0;       // kolicina × cena, not rounded
    QString sto;
    QString konobar;         // the waiter who deleted it (KONOBAR)
};

// One item off the bill ("Storno" without the panel, or the panel's "Potvrdi").
struct Zahtev {
    int racun = 0;           // RACUN
    int sto = 0;             // BROJSTOLA
    int rbr = 0;             // zaduzenjestavke.RBR of the selected item
    QString konobar;         // KONOBAR: name of the waiter deleting it
    QString overiBrisanje;   // OveriBrisanje
    QString stampajStorno;   // STAMPAJ_STORNO
    // The password typed on the panel; none when "Storno" deletes at once.
    std::optional<QString> lozinka;
    // Told, before the item goes, the warning of a fiscal receipt that left
    // a till unrecorded carrying it (as the payment screen tells it); none:
    // nobody is told.
    Javljanje javljanje;
};

struct Rezultat : OtvoreniRacun::Rezultat {
    bool traziLozinku = false;   // nothing deleted: the password panel must open
    bool racunObrisan = false;   // the bill went with its last item: UNOS := 0
    bool stampaj = false;        // print the storno slip (listic)
    ListicStorna listic;         // the deleted item's values (when ok)
};

// Deletes the item.  Writes the log row for an item already announced
// (`Sank` ≠ 0).  An item a receipt's open intent carried (the receipt left a
// till, its settlement never recorded) is told about first, through
// `javljanje`, when this call deletes it; an intent none of whose items is
// left unsettled on a bill ends with the deletion.  The item must still be on the bill, the bill still open on
// the table, and no item of the bill set aside for a split.  When the
// setting asks for the password for the item's slip state as it is now and
// none was typed, nothing is deleted and traziLozinku is set.  A typed
// password is refused while none is set (PORUKA_LOZINKA_NIJE_POSTAVLJENA).
Rezultat obrisiStavku(const QSqlDatabase& db, const Zahtev& z);

// "Ceo račun" of the panel: the whole bill with every item, the table freed.
// Needs the deletion password, and is refused while none is set
// (PORUKA_LOZINKA_NIJE_POSTAVLJENA).  Logs (AdminBrisao 1) every item under
// `OveriBrisanje` "2", otherwise every item already announced.  The
// receipts that left a till unrecorded carrying its items are told about
// first, through `javljanje`, and their intents end with the bill.
Rezultat obrisiRacun(const QSqlDatabase& db, int racun, int sto, const QString& konobar,
                     const QString& overiBrisanje, const QString& lozinka, const Javljanje& javljanje = {});

// Whether a deletion password is set (`password.BrisanjeStavke` not
// empty).  Throws BazaGreska when it cannot be read.
bool lozinkaPostavljena(const QSqlDatabase& db);

// Whether `lozinka` is the deletion password.  A password still kept in
// clear that matches is replaced by its hash at once.  Throws BazaGreska
// when the password cannot be read.
bool proveriLozinku(const QSqlDatabase& db, const QString& lozinka);

// The change panel's "Potvrdi": the current password (typed on the panel)
// must match, the new one must be non-empty and typed twice alike; it is
// stored as its hash.  While none is set, the first is taken without a
// current one.
OtvoreniRacun::Rezultat promeniLozinku(const QSqlDatabase& db, const QString& trenutna,
                                       const QString& nova, const QString& ponovljena);

// The slip's values into the sales screen's variables and back out as the
// report engine asks for them (V_..._STORNO; invalid for any other name).
void zapamti(const ListicStorna& l, StanjeProdaje& s);
QVariant promenljiva(const StanjeProdaje& s, const QString& ime);

// The slip from its template with the variables of `s`, ready to print.
bool pripremiListic(Izvestaj& izvestaj, const StanjeProdaje& s);
// One copy on the bar printer (PRT_KASA_IME, else PRT_KASA) through the
// caller's `stampanje` (in design mode the program's opens the template
// editor instead); a template that does not load goes to `javljanje`.
Izvestaj::Ishod stampajListic(const StanjeProdaje& s, const Podesavanja& p, const Izvestaj::Stampanje& stampanje,
                              const Javljanje& javljanje);

} // namespace StornoPosao
