#pragma once
// Bills on hold and on account ("Stavi na čekanje"), without widgets.
//
// Instead of money the bill, one round or the split part is charged to an
// account: the serving waiter (code 3) or a house account (100, 101, 102,
// 105, kept as the `konobar` rows 6 to 9).  It is closed like a paid bill
// (the whole bill frees the table; a round or the split part becomes a bill
// of its own under the next bill number) with its amount in `NaCekanju`
// and its items marked `Cekanje` = 1; no fiscal receipt is written and
// nothing goes to turnover: the goods move the second stock counter
// `Kolicina_D`.
//
// The booking is the payment's settlement without the receipt and without
// turnover (NaplataPosao): one transaction, the table row and the bill row
// locked, the bill still open on that table, the scope's items read again
// (the whole bill and a round: those not set aside for a split) and adding
// up to the amount the screen showed, and exactly those rows booked.  A
// whole bill whose split part is still on it is booked as a bill of its own
// and the split part keeps the table; a round or split part that was all
// the bill still held leaves no empty bill behind: the open bill is deleted
// and the table freed in the same transaction.  A bill another till paid,
// booked or changed meanwhile is refused and nothing is written.

#include "kod/baza/akcija.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/javljanje.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace CekanjePosao {

// Messages of a failed booking: the waiter's account, a house account.
inline const QString PORUKA_KONOBAR =
    QStringLiteral("Evidentiranje računa u bazi nije izvršena. Pozovite tehničku podršku");
inline const QString PORUKA_KUCA = QStringLiteral("Evidentiranje pogrešna. Pozovite tehničku podršku");
// The bill was paid, booked, moved or changed at another till since the
// screen read it.
inline const QString PORUKA_RACUN_PROMENJEN =
    Baza::porukaPromenjen(QStringLiteral("Račun nije stavljen na čekanje."));
// Nothing to hold: an amount of 0 is paid with "Račun" (its goods then reach
// the stock ledger), never put on hold, where the amount is what marks a
// bill as held for the stock check, the collection and the day's sums.
inline const QString PORUKA_NULA =
    QStringLiteral("Račun sa iznosom 0 se ne stavlja na čekanje. Naplatite ga sa \"Račun\".");
// The booking stands, only its pre-bill did not print.
inline const QString PORUKA_PREDRACUN =
    QStringLiteral("Račun je stavljen na čekanje, ali predračun nije odštampan.");

struct Zahtev {
    int kod = 0;                  // account code: 3, 100, 101, 102 or 105
    Opseg opseg = Opseg::CeoRacun;
    int racun = 0;                // the open bill (RACUN)
    int sto = 0;                  // its table (BROJSTOLA)
    int kasa = 0;                 // till number (BROJKASA)
    int tura = 0;                 // a round: the round of the bill grid's current row
    int konobar = 0;              // KONOBAR_POM: konobar.rbr of the waiter who claimed the table
    int izdao = 0;                // konobar.rbr of the last staff code (issuer of a new bill)
    double iznos = 0;             // the amount the payment screen shows (Edit1)
    // The database's generation read before the screen read the bill: a
    // booking under another one (the turnover was reset meanwhile) is
    // refused with NaplataPosao::porukaGeneracija().  Empty: not compared.
    std::optional<int> generacija;
    NaplataPosao::Dostava dostava;  // the delivery rule's values (NaplataPosao::dostava)
    bool dostavaWww = false;      // "Dostava WWW" ticked
};

struct Rezultat {
    bool ok = false;
    QString poruka;               // why nothing was booked (empty when ok)
    int racun = 0;                // the bill now on hold: the open bill or the new one
    Opseg opseg = Opseg::CeoRacun;
    bool stoSlobodan = false;     // the table is free: nothing of the bill is left open
};

// `RacunNaplatio` of an account code: the waiter for 3, the house rows 6 to
// 9 for 100, 101, 102, 105; 0 for any other code.
int racunNaplatio(int kod, int konobar);
// The message of a failed booking for that code.
QString poruka(int kod);

// The caption of each account the hold panel offers, in the order of
// KODOVI: the serving waiter's name `konobar` for 3, the house rows' names
// for the others; the code itself where there is no name.  Throws BazaGreska.
inline constexpr int KODOVI[] = {3, 100, 101, 102, 105};
QStringList naziviRacuna(const QSqlDatabase& db, const QString& konobar);

// The booking.  Items worth 0 together are refused with PORUKA_NULA,
// nothing written.  Never throws and shows nothing.
Rezultat stavi(const QSqlDatabase& db, const Zahtev& z);

// Prints the pre-bill of the bill `racun`: of the whole bill, or of its
// split part (Opseg::Podela).  false when it did not print (the printing
// has told the user why).  Given by the caller: the program prints through
// the sales screen's "Ukupno".
using Predracun = std::function<bool(int racun, Opseg opseg)>;

// The pre-bill of a bill just put on hold (`Print_Cekanje` "1"), of the
// bill that now holds the booked items: the whole bill's pre-bill of the
// bill itself or of a round's new bill, the split pre-bill of a split
// part's new bill (its items keep their split mark).  When it fails
// `javljanje` is told that the bill is on hold and only the pre-bill is
// missing.
bool stampajPredracun(const Rezultat& r, const Predracun& predracun, const Javljanje& javljanje);

// "Stavi na čekanje" with a code: the booking, its message to `javljanje`
// when it fails, and the pre-bill when `predracun` is given (setting
// Print_Cekanje "1").
Rezultat knjizi(const QSqlDatabase& db, const Zahtev& z, const Predracun& predracun, const Javljanje& javljanje);

// Whether a double click on the payment screen's background switches the
// keypad look (`NA_CEKANJU` "0" or "1") and whether it also toggles the
// account-code panel ("1").
struct DvoklikPozadine {
    bool izgled = false;
    bool panel = false;
};
DvoklikPozadine dvoklik(const QString& naCekanju);

} // namespace CekanjePosao
