#pragma once
// The work behind "Šank" and "Ukupno", without widgets.
//
// "Šank" sends the bill's items not yet on a ticket (slip state 0) to the
// kitchen and the bar: one kitchen and one bar ticket, each only when it has
// lines, printed from a report template or written as an HCP text document
// for the fiscal printer, by the slip printer setting `NEFISKALNI`:
//
//   NEFISKALNI   kitchen ticket                  bar ticket
//   "0" "2" "3"  LRRacun_KUHINJA on PRT_KUHINJA  LRRacun_SANK_IZBACI on PRT_KASA
//   "1"          text document                   text document
//   "4"          LRRacun_KUHINJA on PRT_KUHINJA  text document
//
// The items it read become state 1; only those: an item another till adds
// while the tickets print stays 0 and goes out with the next "Šank".
//
// "Ukupno" prints the pre-bill of the whole bill, of one round or of the
// split part: LRRacun_RACUN (LRRacun_RACUN_P for the split part, whatever
// the slip printer) on PRT_UKUPNO, or for "1" and "4" a text document.  The
// items a pre-bill of the whole bill or a round printed become state 2; the
// split part's pre-bill changes nothing.
//
// Every run that changes slip states is one action (Baza::akcija) that
// holds the bill's row locked from the reading of its items until the
// commit, so two tills never print the same items twice.  A lock conflict
// before the first ticket is run again by itself; once a ticket has been
// printed or a text document delivered, never (the kitchen would get the
// order twice).  Nothing changes when a ticket or pre-bill was not produced
// (a printer or gateway fault, a template that does not load): the caller's
// javljanje is told why once the transaction has ended, so no message box
// keeps the other tills waiting on the bill.  When one ticket went out and
// the other did not, the items of the one that failed stay unannounced and
// the rest become state 1, so the next "Šank" does not print the ticket
// that went out again; the run reports the failure and prints no pre-bill.  In report design mode
// (Izvestaj::dizajn()) the template editor opens instead of a print, outside
// any transaction, and no slip state changes.

#include "kod/baza/upit.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/javljanje.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class Izvestaj;

namespace SankPosao {

// A printer as the settings keep it: the stored name, then the position.
struct Stampac {
    QString ime;
    int indeks = -1;
    // A printer was chosen for the role (the service screen stores its name).
    bool izabran() const { return !ime.trimmed().isEmpty(); }
};

// What a ticket or pre-bill run takes from the settings record and the
// sales screen.
struct Postavke {
    QString nefiskalni;          // NEFISKALNI: slip printer
    QString ceneNefiskalni;      // CENE_NEFISKALNI: "1" prices on the bar ticket text
    int kopije = 1;              // copies of a printed ticket (SANK_KOPIJE_POM)
    bool ukupnoNaSank = false;   // UKUPNO_NA_SANK_POM: pre-bill after the tickets
    QString putanjaFk;           // PUTANJA_FK: the gateway folder
    Stampac kuhinja;             // PRT_KUHINJA
    Stampac kasa;                // PRT_KASA: bar tickets
    Stampac ukupno;              // PRT_UKUPNO: pre-bills
    QString brojKase;            // the till number as the slips show it
    QString konobar;             // the waiter's name as the slips show it
    int sto = 0;                 // the table, for a bill whose row is gone
    // What a template asks for by name (the delivery and storno values of
    // the sales screen); none: nothing is answered.
    std::function<QVariant(const QString& ime)> promenljive;

    // From PODESAVANJA() and STANJE().  A copy count that is not a whole
    // number of at least 1 (absent from the settings file, "0", "2.5")
    // prints one copy.
    static Postavke izPrograma();
};

// Where prepared reports and messages go: the caller's.  The program prints
// on its printers, opens the template editor and shows message boxes
// (Sank::stampa); tests give their own.
struct Stampa {
    // Prints `kopije` copies of the prepared report; false when it did not
    // (told through the report's javljanje, which is this run's).
    std::function<bool(Izvestaj& izvestaj, const Stampac& stampac, int kopije)> stampaj;
    // In report design mode: the template editor on the prepared report.
    std::function<void(Izvestaj& izvestaj)> uredi;
    // What the user is told; called only while no transaction holds the bill.
    Javljanje javi;
};

struct Ishod {
    bool ok = true;             // false: nothing changed, the user was told why
    bool proizvedeno = false;   // a ticket or pre-bill was printed or delivered
};

// The query limited to the items `rbr` (a condition added to its "where"
// line): what a ticket or a printed bill shows is exactly what it marks or
// settles, whatever another till adds meanwhile.  Throws BazaGreska.
void samoStavke(Upit& upit, const QList<int>& rbr);

// The sales screen's report variables: DOSTAVA_* as home delivery last set
// them, the storno slip's V_..._STORNO; invalid for any other name.
QVariant promenljiva(const StanjeProdaje& s, const QString& ime);

// "Šank" for the bill `racun`: the tickets, the items' new state, the
// pre-bill when `ukupnoNaSank` is set and a ticket was produced, and the
// customer display's idle text for "1" and "4".
Ishod posalji(const QSqlDatabase& db, int racun, const Postavke& postavke, const Stampa& stampa);

// "Ukupno": the pre-bill of the whole bill, of the round `tura` or of the
// split part (the split part's through its template, or as the fiscal
// printer's text where the whole bill's goes there).
Ishod predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, const Postavke& postavke,
                const Stampa& stampa);

// The customer display's idle text, for the slip printers "1" and "4"
// (nothing for the others).  A failed delivery goes to `javi`.
bool displejMirovanje(const QSqlDatabase& db, const Postavke& postavke, const Javljanje& javi);

} // namespace SankPosao
