#pragma once
// The issued-bills screen's work ("Izdati računi"): the bill list, and the
// re-issue of a bill's fiscal receipt ("Ponovi račun") through the
// configured family's writer, with the turn of a bill on hold into a cash
// bill and its posting.
//
// - The re-issue is counted on the bill (`IZDATO_KOL`) by a guarded update
//   in the same action that delivers the receipt: two tills never both
//   re-issue past the limit, and a receipt that was not delivered is not
//   counted.  The limit (2) is lifted only by the administrator's password.
// - One sale, one device: a bill whose receipt another till issued (kept in
//   IsporuceniRacun, by its payment or an earlier re-issue) is refused,
//   naming that till; a receipt this till re-issued (every family that
//   sends one, CT included) is kept there the same way, with its lines in
//   the form a payment of the whole bill keeps them, so the payment
//   screen's repeat of it carries the payment's form.  The receipt of a
//   bill on hold carries the cash it is collected in.
// - A list read before a turnover reset ("Brisanje prometa" starts the
//   numbers again) re-issues nothing: the generation it read is compared
//   under the bill's lock.
// - A bill on hold becomes a cash bill by a guarded update (`NaCekanju <> 0`),
//   so two tills never convert it twice, dated at the collection (it counts
//   on the day the money comes in); its items are posted by the sale's
//   own routine (Knjizenje), and an item sold at another price than its
//   old one adds a line to the day's price revaluation, valued at the stock
//   read inside the same transaction.

#include "kod/baza/akcija.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "platforma/skup.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/uredjaj/zajednicko/ponovljeni_racun.h"

#include <functional>
#include <optional>

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace IzdatiRacuniPosao {

inline const QString PORUKA_DVA_PUTA = QStringLiteral("Pokušali ste da izbacite račun dva puta. Pozovite programera!");
inline const QString NASLOV_PITANJA = QStringLiteral("Ponovi fiskalni račun za kasu");
inline const QString PITANJE = QStringLiteral("Potvrdi ponovni izlazak računa");
inline const QString PITANJE_CEKANJE = QStringLiteral(
    "Ukoliko je fiskalni račun izdat, klikom na \"Da\", napravite promet u bazi. Ukoliko nije, kliknite \"Ne\", "
    "i proverite fiskalni printer i ponovite izdavanje fiskalnog računa");
inline const QString PORUKA_CEKANJE = QStringLiteral("Račun nije naprvljen. Pozovite tehničku podršku");
inline const QString PORUKA_EVIDENCIJA =
    QStringLiteral("Evidentiranje računa u bazi nije izvršena. Pozovite tehničku podršku");
// The receipt `fajl` left for bill `brojDokumenta` and the re-issue was not
// recorded: its intent warns the next re-issue, payment or collection.
QString porukaNeEvidentirano(int brojDokumenta, const QString& fajl);
// "Imate dve cene za artikal : <name>\r\nNa jednom racunu jedan artikal ne moze imati dve cene."
QString porukaDveCene(const QString& roba);
// The bill was cancelled, or its amount on hold collected, at another till.
QString porukaPromenjen(int brojDokumenta);
// The database was restored from a backup, or its turnover reset, after the
// list was read: the number is another bill's.  The re-issue's refusal and
// the collection's.
QString porukaGeneracija(int brojDokumenta);
QString porukaGeneracijaNaplate(int brojDokumenta);

// The bill list (QIzdatiRacun: the bills that are not cancelled), read a
// page at a time as the screen shows it, the newest bill first: a house of
// years of bills opens as fast as an empty one.  Filters, the search and the
// order are the server's, so a page holds exactly the rows the screen shows
// next.  Every order offered is served by a key of `zaduzenje` and each
// next page is read after the last row shown (never by skipping rows), so
// a bill settled or cancelled at another till meanwhile moves no other
// bill between pages.  A search is narrowed first to the rows of its own
// key (the waiters whose name holds the text, the days whose date does, the
// ranges of totals that begin with it): one that matches nothing reads no
// bill, and one that matches a few reads only those.
struct Pregled {
    bool bezNule = false;     // without the bills of total 0
    bool naCekanju = false;   // only those with an amount on hold
    // The search field: one column's text -- the date (DATUM_P
    // "dd.mm.yyyy") containing it, the total (UK_P) beginning with it,
    // both taken literally; the waiter (konobar) whose name holds it in any
    // case, č ć đ š ž found by their plain letters.
    enum class Pretraga { Nema, Datum, Ukupno, Konobar };
    Pretraga pretraga = Pretraga::Nema;
    QString tekst;
    // Sorted by the list's column of this name (its title tapped; one that
    // sortira() offers), then by the bill's row; empty: the newest bill
    // first.
    QString kolona;
    bool opadajuce = false;
};
// Whether a title tap on the list's column `kolona` sorts by it: the bill's
// columns that have a key, the date and total as text (by the date and the
// total), the waiter's and the partner's name.
bool redosled(const QString& kolona);
// Whether a title tap on the column sorts at all: the orders above, and
// every other column of the list within a search narrow enough (see
// Strana::suzi).
bool sortira(const QSqlDatabase& db, const QString& kolona);
inline const QString PORUKA_SUZI = QStringLiteral(
    "Previše računa za ređanje po koloni \"%1\". Suzite pretragu (datum, iznos ili konobar), "
    "pa ponovo dodirnite naslov kolone.");
// A search (or "Na čekanju") whose key holds at most this many bills is
// read whole through that key and sorted by the server; a broader one reads
// the order's key and filters its rows.  Tests lower it to take the second
// road on a small house.
inline int pragSuzenja = 5000;
// Rows of a page.
inline constexpr int STRANA = 200;
// Where the next page starts: after the last row read, by the values of
// the order's columns there.  Empty: the first page.
struct Nastavak {
    bool prazan() const { return rbr == 0; }
    int rbr = 0;              // zaduzenje.RBR of the last row read
    QVariantList kljuc;       // its values of the order's columns
    int nacin = 0;            // how the pages of this list are read (kept from the first)
};
struct Strana {
    Skup racuni;
    int generacija = 0;   // broj.Generacija, read in the same statement
    bool jos = false;     // more rows follow
    // The order asked for has no key and the search holds more bills than
    // pragSuzenja: nothing is read; the screen asks for a narrower search.
    bool suzi = false;
    Nastavak nastavak;    // where the page after this one starts
};
// `koliko` rows after `posle`.  Throws BazaGreska.
Strana racuni(const QSqlDatabase& db, const Pregled& p, const Nastavak& posle = {}, int koliko = STRANA);
// The items of one bill (QIzdatiRacunStavke).  Throws BazaGreska.
Skup stavke(const QSqlDatabase& db, int brojDokumenta);

// The items of the bill for a re-issue, in item order.  Throws BazaGreska.
QList<PonovljeniRacun::Stavka> stavkeRacuna(const QSqlDatabase& db, int brojDokumenta);

// The checks before the question: one article at two prices, the repeat
// limit (a bill re-issued twice) unless `otkljucano`.  Empty when the bill
// may be re-issued, else the message.  Throws BazaGreska.
QString proveri(const QSqlDatabase& db, int brojDokumenta, bool otkljucano);

struct Zahtev {
    int brojDokumenta = 0;
    int brojKase = 0;
    QString tipKase;          // TIPKASA, by its first character
    QString putanjaFk;        // PutanjaFK
    bool otkljucano = false;  // the repeat limit lifted by the administrator
    // The database's generation the list was read with (Strana::generacija):
    // after a turnover reset the re-issue is refused with porukaGeneracija().
    // Empty: not compared.
    std::optional<int> generacija;
    // Asked before anything is written when a receipt that left a till
    // unrecorded carried items of this bill (the payment screen's warning,
    // NaplataDnevnik::upozorenje): true goes on, false stops with nothing
    // done.  Empty: the re-issue goes on.
    std::function<bool(const QString& upozorenje)> potvrdi;
};

struct Ishod {
    bool ok = false;          // counted (and the receipt delivered where the family writes one)
    bool odustao = false;     // stopped at the warning: nothing written
    QString poruka;           // what the user is told; empty when ok or stopped
    IsporukaRacuna isporuka;  // the files written
    bool naCekanju = false;   // the bill has an amount on hold: offer its turn into cash
    bool zatvori = false;     // HCP: the screen closes after the re-issue
    std::optional<Ct::Ishod> ct;  // CT: its files and the device's answer
};

// The re-issue (after the user confirmed), through SlanjeRacuna as a
// payment's receipt: the open intents of the bill's items asked about
// first (`potvrdi`), its own intent written before its file leaves (CT:
// before its first file), and closed by its commit together with those of
// an earlier receipt of the same items; this till's file is told after the
// commit.  A commit lost after the file left (the session killed, ended for
// sitting idle) leaves its intent, and the message porukaNeEvidentirano().
// Never throws.
Ishod ponovi(const QSqlDatabase& db, const Zahtev& z);

// The bill on hold becomes a cash bill (`Kes` = the amount on hold) dated
// `sada`; with `glavnaKnjiga` "0" its items are posted and revalued.  `sada`
// dates the postings.  With `generacija` (the list's) a bill of another
// generation is refused with porukaGeneracijaNaplate().  Failure:
// PORUKA_CEKANJE, nothing changed.  Before anything is written the open
// intents of its items are told through `potvrdi` (SlanjeRacuna::pogledaj):
// "no" stops it (not ok, refused, no text).  The items it settles close the
// journal's open intents that carried them, and this till's file learns of
// it after the commit.  A commit whose answer was lost is read back from
// the bill: in, ok; not in, NaplataPosao::PORUKA_NIJE_NAPLACEN_VEZA;
// unreadable, `neizvesno` as the runner left it.
Baza::Ishod naplatiCekanje(const QSqlDatabase& db, int brojDokumenta, const QString& glavnaKnjiga,
                           const QDateTime& sada, std::optional<int> generacija = {},
                           const SlanjeRacuna::Potvrda& potvrdi = {});

} // namespace IzdatiRacuniPosao
