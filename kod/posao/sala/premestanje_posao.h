#pragma once
// Moving bills on the floor without widgets: the whole bill of a table to
// another table (onto a free table it moves, onto an occupied one it is
// merged into that table's bill), the whole bill or the split part to a
// hotel room's open bill, and the split part to another table.
//
// Each move is one transaction.  It locks the rows of both tables in
// ascending `Sro`, then the bills, and decides from what it reads there:
// the source bill must still be open on its table (not paid, moved or
// merged at another till meanwhile), and whether the target table is free
// is `sto.Racun` read under the lock, never what the map showed.  The
// same-waiter rule applies to the source and, when it has a bill, to the
// target.  Every move records in `RacunPrebacio` who did it.
//
// The rooms' open bills are kept by the hotel side, outside this program;
// a room's open bill is the unpaid `zaduzenje` row whose `SOBA_OPIS` is the
// room number.

#include "kod/posao/zajednicko/otvoreni_racun.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace PremestanjePosao {

inline const QString PORUKA_RACUN_NIJE_NAPRAVLJEN =
    QStringLiteral("Račun nije napravljen. Pozovite tehničku podršku");

// A merge of a delivery bill into a bill with a delivery of its own.
inline const QString PORUKA_DVE_DOSTAVE = QStringLiteral(
    "Oba računa imaju kućnu dostavu. Račun nije prebačen.");

// A merge or a split part moved onto a bill whose VIP discount or web
// surcharge differs from the moved items' (another card or percentage).
inline const QString PORUKA_RAZLICITI_SLOJEVI = QStringLiteral(
    "Računi imaju različit VIP popust ili WWW dodatak. Račun nije prebačen.");

struct Rezultat : OtvoreniRacun::Rezultat {
    // Nothing done and the move mode keeps waiting for a target (the source
    // tapped again as target, no valid staff code).
    bool cekajCilj = false;
    bool spojeno = false;     // merged into (or joined) the target's bill
    int racun = 0;            // the bill that now holds the moved items
    int tura = 0;             // merge: the round the moved items got
};

// "Promeni sto": the whole bill `racun` of table `izvor` to table `cilj`.
struct ZahtevStola {
    int izvor = 0;            // BROJ_STOLA_POM
    int racun = 0;            // RACUN_NA_KON: the source bill the screen showed
    int cilj = 0;             // STOPRIMI
    int konobar = 0;          // konobar.rbr of the code typed in the pop-up
    QString istiKonobar;      // ISTI_KONOBAR
};
// A free target takes the bill as it is (number, rounds).  An occupied
// target keeps its bill: the source's items join it in one new round after
// the target's highest, and the source's header goes; a home delivery on
// the source (customer, driver, float, ready-at time) goes to the target's
// bill, and is refused (PORUKA_DVE_DOSTAVE) when that bill has one too.
// The price layers of the moved items (VIP discount, web surcharge) go to
// the target's header with them (VipPosao::prenesiSlojeve); layers that
// cannot be one are refused (PORUKA_RAZLICITI_SLOJEVI) and nothing moves.
Rezultat promeniSto(const QSqlDatabase& db, const ZahtevStola& z);

// A room's open bill and its guest, as `QSoba` shows it.
struct RacunSobe {
    int racun = 0;            // zaduzenje.BrojDokumenta
    int soba = 0;             // zaduzenje.SOBA
    QString gost, mesto, zemlja;
};
// The first open bill of room `brojSobe`; none when the room has none.
std::optional<RacunSobe> racunSobe(const QSqlDatabase& db, int brojSobe);

struct ZahtevSobe {
    int sto = 0;              // the table whose bill (or split part) moves
    int racun = 0;            // that bill (RACUN)
    int brojSobe = 0;         // the room number typed
    int konobar = 0;          // konobar.rbr of the code typed in the pop-up
    QString istiKonobar;      // ISTI_KONOBAR
};
// "Na sobu" of the pop-up: every item of the bill to the room's open bill;
// the table is freed and the bill's header goes.  A room without an open
// bill ends the action silently.
Rezultat naSobu(const QSqlDatabase& db, const ZahtevSobe& z);
// "Na sobu" of the split panel: the split part to the room's open bill (the
// items keep their split marks and rounds); the rest stays on the table.
// Nothing set aside, or nothing else left on the bill (the bill grid is
// empty: the whole bill goes with naSobu), ends the action silently.
Rezultat podeluNaSobu(const QSqlDatabase& db, const ZahtevSobe& z);

// "Na sto" of the split panel, then the tapped table.
struct ZahtevPodele {
    int izvor = 0;            // the table of the split bill
    int racun = 0;            // RACUN_POM_PODELI
    int cilj = 0;             // the tapped table
    int konobar = 0;          // KONOBAR_POM
    int kasa = 0;             // BROJKASA, for a new bill
    QString istiKonobar;      // ISTI_KONOBAR
};
// A free target gets a new bill (next number of `broj.Zadyzenje`, opened by
// the waiter); an occupied target's bill takes the items.  The moved items
// lose their split marks and keep their rounds, and take their price
// layers along as a merge does (PORUKA_RAZLICITI_SLOJEVI).  The source bill keeps its
// other items and stays on its table.
Rezultat podeluNaSto(const QSqlDatabase& db, const ZahtevPodele& z);

} // namespace PremestanjePosao
