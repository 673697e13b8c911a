#pragma once

#include <functional>
// Settling a bill: the work of the payment screen's "Račun", without widgets.
//
// What is paid (the bill scope):
//  - the whole bill: its open items that are not set aside for a split;
//  - one round: those of the round;
//  - the split part: the items set aside for it (`Podeli` = 1).
//
// One settlement, in one transaction:
//  1. the table's row and then the bill's row are locked; a bill that is no
//     longer open on that table (another till paid it, moved it, put it on
//     hold), or a request read before the turnover was reset (`generacija`),
//     is refused before anything is written;
//  2. the bill's items are locked and the scope's items read again; their
//     total must still be the amount on the payment screen;
//  3. the fiscal receipt is written from exactly those items and delivered
//     into the gateway folder through SlanjeRacuna (its intent committed
//     before the file leaves); a receipt that cannot be delivered stops the
//     settlement with nothing changed.  Until here the settlement holds
//     only its own table, bill and items;
//  4. after the delivery the rows every till shares: the articles whose
//     stock moves are locked, a paid round or split part takes its new bill
//     number (`broj`), the items are posted to turnover and stock (unless
//     the main ledger is kept elsewhere) under the number of the bill that
//     holds them after the payment, exactly those items are settled, and
//     the receipt is kept with the bill (IsporuceniRacun: what a repeat
//     sends again) -- so one till's slow gateway never holds another
//     till's payment of other bills;
//  5. commit, which closes the receipt's intent.
// A paid round or split part becomes a bill of its own (round 1, paid) under
// the next bill number; the open bill keeps the rest and the table -- or,
// when the part was all the bill still held, is deleted and the table freed
// in the same transaction.  The whole bill frees the table -- unless items
// set aside for a split are still on it: then the paid items become a bill
// of their own, as a round does, and the open bill keeps the split part and
// the table.
//
// The receipt is journaled before it leaves: its line in the local journal
// and its row in the database (NaplataDnevnik::otvori) are on the disk and
// committed before the file reaches the gateway, and the row is closed by
// the settlement's commit, so a till that dies in between leaves both and
// every till warns before the bill is paid again; a journal that cannot be
// written stops the receipt, and nothing is settled.  A database failure after the
// receipt was delivered rolls everything back, keeps the line with the reason
// and says that a fiscal receipt was issued for a bill that was not recorded.
//
// A connection the server dropped before the commit is reopened and the
// settlement run again, as long as no receipt left the till; while the
// server is down nothing is done and the till says so.  When the connection
// goes during the commit itself, the items are read again: settled -- the
// settlement stands; not settled -- as a failure above; unreadable -- the
// user is told that it is not known (and a delivered receipt goes into the
// journal, so that nobody pays the bill again unwarned).
//
// The receipt of each device family (the family dispatch, pisac()):
//   "2" HCP: article file and receipt file; in cashless mode the bill is
//       printed from its template instead, on the receipt's road: its
//       intent written before the print, kept and warned as a receipt's
//       (SlanjeRacuna::STAMPANI_RACUN);
//   "5" Galeb: receipt packet;  "7" Galeb GP 350: receipt text;
//   "3" EI Partner: bon file;  "4" Geneko: "racun.inp";
//   "6" INT Raster, "8" INT Raster FP 600: "komanda.txt", with the operator
//       password from the settings file (IntRaster::izPodesavanja);
//   "1" CT: no longer supported; anything else: no device set.
// The same dispatch serves the repeat of the last receipt ("Ponovi račun";
// INT Raster sends its finish command first) and the rural household
// service (EI Partner and INT Raster only).

#include "kod/posao/sala/sank_posao.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/posao/sala/stanje_prodaje.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace NaplataPosao {

inline const QString PORUKA_NEDOVOLJNO = QStringLiteral("Nedovoljno za naplatu");
inline const QString PORUKA_NEPRAVILAN = QStringLiteral("Nepravilan iznos za naplatu");
inline const QString PORUKA_EVIDENCIJA =
    QStringLiteral("Evidentiranje računa u bazi nije izvršena. Pozovite tehničku podršku");
inline const QString PORUKA_COMTRADE = QStringLiteral("Comtrade kasa nije vise podrzana");
// The connection went during the commit, and the bill read afterwards
// shows the settlement did not happen.
inline const QString PORUKA_NIJE_NAPLACEN_VEZA =
    QStringLiteral("Veza sa bazom je bila prekinuta; račun nije naplaćen. Pokušajte ponovo.");
inline const QString PORUKA_PONOVI = QStringLiteral("Da li sigurni da zelite da ponovite račun?");
// The repeat failed on the database before anything was sent.
inline const QString PORUKA_NIJE_PONOVLJEN = QStringLiteral("Račun nije ponovljen. Pokušajte ponovo.");
inline const QString PORUKA_SELO_TURA =
    QStringLiteral("Usluga seoskog domacinstva moze da se naplati samo kroz zaduzenje celog stola.");
inline const QString PORUKA_SELO_NEMA = QStringLiteral("Ne postoji definisana usluga \"Usl.Seoskog Dom.\".");
inline const QString NAZIV_SELO = QStringLiteral("Usl.Seoskog Dom.");
inline const QString PORUKA_NEMA_ODGOVORA = QStringLiteral("Ne postoji fajl za citanje");
// The payment screen after its own settlement, or after a receipt that left
// without being recorded: only "Završi račun" is left, and what is asked of
// the bill besides is refused with what happened at this till.
inline const QString PORUKA_NAPLACEN_OVDE =
    QStringLiteral("Račun je naplaćen na ovoj kasi. Promena nije izvršena; izaberite \"Završi račun\".");
inline const QString PORUKA_IZDAT_OVDE = QStringLiteral(
    "Fiskalni račun je izdat na ovoj kasi, a naplata nije evidentirana. Promena nije izvršena; "
    "izaberite \"Završi račun\".");
inline const QString PORUKA_ODBIJENA_OVDE =
    QStringLiteral("Naplata je na ovoj kasi odbijena. Promena nije izvršena; izaberite \"Završi račun\".");

// The payment screen's amounts, in para.
struct Iznosi {
    qint64 ukupno = 0;     // amount to pay
    qint64 gotovina = 0;   // cash
    qint64 cek = 0;        // cheque
    qint64 kartica = 0;    // card
};

enum class Provera {
    Nula,          // nothing to pay: "Račun" does nothing
    Nepravilan,    // a part below 0
    Nedovoljno,    // the parts do not add up to the amount, either way
    Ispravno,
};
Provera proveri(const Iznosi& i);

// The amounts against their bounds (Granice): the amount to pay above the
// largest amount gives Granice::PORUKA_RACUN, a part above it
// Granice::PORUKA_IZNOS; empty when they are within.  Negative parts are
// proveri()'s.
QString granice(const Iznosi& i);

// The turnover was reset (broj.Generacija counted up) after the screen read
// the bill `racun`: the bill of that number now is another one.  What was
// not done (`nijeUradjeno`, "Račun nije naplaćen.") comes first.
QString porukaGeneracija(int racun, const QString& nijeUradjeno);

// Delivery values of the settled bill.
struct Dostava {
    int kucna = 0;          // KucnaDostava
    double vozacKusur = 0;  // Vozac_Kusur: the driver's change float
    int vozac = 0;          // Vozac: konobar.rbr of the driver
};
// The delivery rule: no delivery marker, no delivery; otherwise a home
// delivery by the driver, with the change float when the drivers take one
// (`VOZACI_KUSUR` "1"; a float that is not a number counts as 0).
Dostava dostava(const QString& oznaka, const QString& kusur, const QString& vozaciKusur, int vozac);
// The float is counted once per delivery: it goes with the bill that
// closes it.  A part of the open bill `racun` (its `stavkiDela` items) that
// leaves other unpaid items on it carries 0; the last part carries `kusur`.
// Runs inside the settlement, the bill's items locked.  Throws BazaGreska.
double kusurDela(const QSqlDatabase& db, int racun, int stavkiDela, double kusur);

// The scope's items as the receipt carries them.
struct Stavke {
    // Whole bill and round: summed per article, tariff, price and VAT rate,
    // by article code; split part: one row per item, by round and entry.
    QList<HcpStavka> redovi;
    QList<int> rbr;          // the items themselves (zaduzenjestavke.RBR)
    qint64 ukupno = 0;       // para: the sum over the rows of price × quantity
};
// Reads the scope's items (outside a transaction to show them, inside the
// settlement to settle them).  Throws BazaGreska.
Stavke stavke(const QSqlDatabase& db, int racun, Opseg opseg, int tura);

// Every item of bill `racun` as the receipt of a settlement of the whole
// bill carries them (read by round and entry, joined per article and price):
// the form a receipt kept for the bill has.  Throws BazaGreska.
QList<HcpStavka> redoviRacuna(const QSqlDatabase& db, int racun);

// What the payment screen shows of the scope: its items and the database's
// generation (broj.Generacija, for Zahtev::generacija), read in one
// statement, so the generation is the one those items belong to.  Throws
// BazaGreska.
struct ZaEkran {
    Stavke stavke;
    int generacija = 0;
};
ZaEkran zaEkran(const QSqlDatabase& db, int racun, Opseg opseg, int tura);

// Whether bill `racun` still stands open on table `sto` with an item not
// settled (in the bill proper or its split part): false once another till
// settled, moved or emptied it.  Throws BazaGreska.
bool ostaloZaNaplatu(const QSqlDatabase& db, int sto, int racun);

// Where the rows of a receipt come from; the writers differ by it.
enum class IzvorRacuna {
    Racun,    // the whole bill or one round
    Podela,   // the split part
    Ponovi,   // the repeat of the last settled bill
    Selo,     // the rural household service: one service article at the bill's total
};

// What a family's writer gets.
struct ZahtevRacuna {
    IzvorRacuna izvor = IzvorRacuna::Racun;
    int brojKase = 0;
    QString putanjaFk;         // PutanjaFK: the gateway folder
    QList<HcpStavka> redovi;   // the receipt's rows, in the source's order
    Iznosi iznosi;             // the payment screen's amounts
};

using PisacRacuna = std::function<IsporukaRacuna(const QSqlDatabase& db, const ZahtevRacuna& z)>;

// The family's writer for a source (TIPKASA by its first character), or
// why the family cannot write it (`pisi` empty, `poruka` for the user).
struct Pisac {
    PisacRacuna pisi;
    QString poruka;
    bool comtrade = false;   // "1": the CT message
};
Pisac pisac(const QString& tipKase, IzvorRacuna izvor);

struct Zahtev {
    int racun = 0;           // the open bill
    Opseg opseg = Opseg::CeoRacun;
    int tura = 0;            // the round being paid (round scope)
    int sto = 0;             // its table (sto.Sro)
    int brojKase = 0;        // this till
    int konobar = 0;         // konobar.rbr of the waiter who claimed the table
    Iznosi iznosi;
    // The database's generation (broj.Generacija) read before the screen
    // read the bill: a settlement under another one is refused with
    // porukaGeneracija().  Empty: not compared.
    std::optional<int> generacija;
    QString tipKase;         // TIPKASA: device family, by its first character
    QString bezgotovinski;   // BEZGOTOVIN_RAC: "1" cashless (no fiscal receipt)
    QString glavnaKnjiga;    // GlavnaKnjiga: "0" posts to turnover and stock
    QString putanjaFk;       // PutanjaFK: the gateway folder
    Dostava dostava;
    bool dostavaWww = false; // "Dostava WWW" ticked
    // Cashless mode of HCP: the bill's template is printed on PRT_UKUPNO
    // through this (SankPosao::Stampa of the caller) in place of the receipt.
    SankPosao::Stampa stampa;
    SankPosao::Stampac stampacUkupno;
};

struct Ishod {
    enum class Stanje {
        Naplaceno,       // settled and committed
        Odbijeno,        // refused: the bill or the amounts are not what was shown; nothing written
        NijePodrzano,    // the device family cannot settle here; nothing written
        NijeUradjeno,    // stopped before the receipt left the till (delivery, database); may be tried again
        NeEvidentirano,  // the receipt was delivered, the database rolled back
    };
    Stanje stanje = Stanje::NijeUradjeno;
    int broj = 0;                  // the number of the bill that holds the paid items
    QString poruka;                // what the user is told; empty on success
    IsporukaRacuna isporuka;       // the receipt files (not taken without a receipt)
    // The VIP card the paid whole bill recorded: the card whose discount
    // the bill carries (VipPosao), whichever till or opening applied it.
    std::optional<int> vip;

    bool naplaceno() const { return stanje == Stanje::Naplaceno; }
    // Whether the payment screen locks on "Završi račun" (otherwise "Račun" may be tapped again).
    bool zakljucava() const { return stanje != Stanje::NijeUradjeno; }
};

// The whole settlement (see above).  Shows nothing; the caller shows
// `poruka`.  Never throws.
Ishod naplati(const QSqlDatabase& db, const Zahtev& z);

// Called after the receipt was delivered and before the commit; tests use
// it to make the database fail at that point.  Empty in the program.
extern std::function<void()> posleIsporuke;
// Called after the settlement committed and before its journal line goes;
// tests stop a till there.  Empty in the program.
extern std::function<void()> posleUpisa;

// "Ponovi račun": the receipt that this till delivered for the bill `racun`
// (the bill last settled on the payment screen) sent to the device again
// through the family's repeat writer: the lines and payments kept with the
// bill by its settlement (IsporuceniRacun), so the repeat carries what the
// payment did.  Refused with the reason, nothing sent: a bill not paid,
// cancelled or on hold, settled by another till, one for which this till
// delivered no receipt, a receipt of another device family.  Nothing in
// the bill changes; the file numbers are committed like every other.  The
// receipt goes through SlanjeRacuna as the payment's: its intent is
// written before it leaves and closed by the repeat's commit.
struct Ponavljanje {
    int racun = 0;
    int brojKase = 0;
    QString tipKase;
    QString putanjaFk;
    // The generation the screen read with the bill (ZaEkran::generacija):
    // after a turnover reset the repeat is refused with porukaGeneracija().
    // Empty: not compared.
    std::optional<int> generacija;
    // Asked first when a receipt of the bill's items left a till
    // unrecorded (SlanjeRacuna::pogledaj): false stops with nothing sent
    // and no text.  Empty: not asked.
    std::function<bool(const QString& upozorenje)> potvrdi;
};
struct IshodPonavljanja {
    bool ok = false;         // written and delivered
    bool comtrade = false;   // family "1": only its message
    QString poruka;          // what the user is told (empty when ok or nothing to do)
    IsporukaRacuna isporuka;
};
// Never throws.
IshodPonavljanja ponovi(const QSqlDatabase& db, const Ponavljanje& p);

// "Usluga seoskog dom." (the rural household service): the whole bill as
// one receipt for the service article "Usl.Seoskog Dom." at the bill's
// total.  Refused, with nothing written: a round or the split part
// (PORUKA_SELO_TURA), no such article (PORUKA_SELO_NEMA), a part below 0
// (PORUKA_NEPRAVILAN), parts that are not the total (PORUKA_NEDOVOLJNO,
// stanje NijeUradjeno); a total of 0 does nothing.  A family that cannot
// issue it gives its message and stanje NijePodrzano (the screen locks all
// the same).  Otherwise as naplati() for the whole bill, but the items move
// only the second stock counter `Kolicina_D` and turnover gets one row of
// the service article at the total (always, whatever GlavnaKnjiga says).
Ishod naplatiSelo(const QSqlDatabase& db, const Zahtev& z);

} // namespace NaplataPosao
