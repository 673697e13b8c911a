#pragma once
// The work of one article tap on the sales screen, without widgets: the
// item on the open bill of the table (the bill opened first when the table
// has none), the stock check before it, the guest name of a round and the
// price change of an article on the open bill.
//
// Every write runs in one short transaction of its own and trusts nothing
// the screen read at an earlier tap: the table row is locked first
// (`sto` → `zaduzenje` → `artikli` → `broj`), and the bill is checked to be
// still open and still on that table before anything is written.

#include "kod/baza/akcija.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/javljanje.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace UnosPosao {

// Messages of the order entry.
inline const QString NASLOV_NEDOZVOLJENO = QStringLiteral("Nedozvoljen operacija");
inline const QString PORUKA_BEZ_ARTIKLA = QStringLiteral("Nije odredjen artikal. Nije dozvoljen unos.");
inline const QString PORUKA_BEZ_CENE = QStringLiteral("Nije odredjena cena. Nije dozvoljen unos.");
inline const QString PORUKA_DVE_CENE =
    QStringLiteral("Nije dozvoljeno unositi dve cene za jedan uartikal u istom računu");
inline const QString PORUKA_RACUN_NIJE_NAPRAVLJEN =
    QStringLiteral("Račun nije napravljen. Pozovite tehničku podršku");
inline const QString PORUKA_STAVKA_NIJE_UNETA =
    QStringLiteral("Stavka nije uneta. Pozovite tehničku podršku");
inline const QString PORUKA_CENA_NULA = QStringLiteral("Cena ne moze da bude 0");
// The connection went while the item was being committed; read again, the
// item is not on the bill / could not be read.
inline const QString PORUKA_NIJE_UNETA_VEZA =
    QStringLiteral("Veza sa bazom je bila prekinuta; stavka nije uneta. Pokušajte ponovo.");
inline const QString PORUKA_NEIZVESNA_STAVKA =
    QStringLiteral("Veza sa bazom je prekinuta dok se stavka upisivala, pa nije poznato da li je uneta. "
                   "Proverite račun kada veza bude uspostavljena.");
// The bill the screen showed was paid, moved, merged or deleted at another
// till meanwhile: the view is to be read again.
inline const QString PORUKA_RACUN_PROMENJEN = Baza::porukaPromenjen(QStringLiteral("Stavka nije uneta."));

// How the tap treats the stock (first character of the `IDEMINUS` setting).
enum class ProveraLagera {
    Bez,      // "0": sell without the check
    Proveri,  // "1": check first
    Nista,    // anything else: nothing is inserted
};
ProveraLagera proveraIzPodesavanja(const QString& ideminus);

// One tap on an article button in sale mode.
struct Zahtev {
    int sto = 0;                  // sto.Sro of the open table
    int racun = 0;                // bill the screen believes is open (0: none)
    int kasa = 0;                 // till number (BROJKASA)
    int konobar = 0;              // konobar.rbr of the claiming waiter (KONOBAR_POM)
    QString imeKonobara;          // the claiming waiter's name (KONOBAR)
    int dugme = 0;                // article button number 1..1680
    QString kolicina = QStringLiteral("1");   // KOLICINA as typed ("0" counts as "1")
    QString popust = QStringLiteral("0");     // POPUST in percent as typed
    Opseg opseg = Opseg::CeoRacun;            // SSEL
    int turaIzabrana = 0;         // TURADODAJ: round of a round button or row tap
    bool novaTura = false;        // NOVRAC: "Nova tura" armed
    int turaTekucegReda = 0;      // round of the bill grid's current row (0: none)
    QString gost;                 // guest name of the bill grid's current row
    bool istiKonobar = false;     // same-waiter rule (ISTI_KONOBAR "1")
    ProveraLagera lager = ProveraLagera::Bez;
    // The waiter's daily discount limit; none for the administrator or when
    // the limit is off.  A discount is refused once the limit is used up.
    std::optional<OgranicenjePopusta> ogranicenjePopusta;
    // Customer display of the article (NEFISKALNI "1"/"4" and not cashless).
    bool displej = false;
};

struct Rezultat {
    bool ok = false;              // an item was inserted
    // Why nothing was inserted (empty when ok, or when nothing is to be
    // shown: a raw material tapped, an unknown stock mode).
    QString poruka;
    QString naslov;               // title of the warning box, when it has one
    Poruka::Vrsta vrsta = Poruka::Vrsta::Upozorenje;
    bool osveziRacun = false;     // the bill changed under the screen: reload the view
    int racun = 0;                // the bill the item landed on (or the table's bill)
    bool noviRacun = false;       // this tap opened the bill
    std::optional<int> tura;      // round written on the item (none: column default)
    int artikal = 0;              // artikli.rbr behind the button (ART_POM), 0 none
    int dvostrukaCenaRbr = 0;     // two-price refusal: the item row to show
    bool novaTuraPotrosena = false; // NOVRAC consumed: clear it and "Nova tura"
    bool resetujKolicinu = false; // KOLICINA back to "1"
    bool resetujPopust = false;   // POPUST back to "0"
    QByteArray displej;           // customer display file to send, empty when none
};

// The article behind a button, as `Qartikli_PARAMETRI` gives it (read by
// unesi() along with the guard).
struct ArtikalDugmeta {
    QString natpis;               // dugme.Dugme
    int rbr = 0;                  // 0 when the button names no article
    QString naziv;
    int vrsta = 0;
    double usluznaKolicina = 0;
    QString jm;
    double pdv = 0;
    QString tarifa;
    double mpCena = 0;
};

// Quantity as typed: "0" and empty count as 1; a malformed text ("1.2.3",
// "..", "1..5") is no quantity: NaN, which Granice::kolicina refuses.
double kolicina(const QString& tekst);
// Discount in percent as typed: malformed counts as 0.
double popust(const QString& tekst);

// Price of an item: MPCena less the discount, rounded to whole dinars with
// halves to the even neighbour (99.5 → 100, 100.5 → 100, 250 at 10 % → 225);
// never above the highest price (9,999,999.99 → 9,999,999).
double cenaSaPopustom(double mpCena, double procenat);

// The tap: checks (a quantity and the item's value out of Granice's bounds
// are refused with its text, KOLICINA back to "1"), stock check (inside the insert's transaction), the new
// bill when the table has none, the item.  Never throws; shows nothing.
// While the server is down: Baza::PORUKA_NEMA_VEZE, nothing written.  When
// the connection goes during the commit the item is looked up again: there
// -- the tap succeeded; not there -- PORUKA_NIJE_UNETA_VEZA; unreadable --
// PORUKA_NEIZVESNA_STAVKA; the view is read again in both.
Rezultat unesi(const QSqlDatabase& db, const Zahtev& z);

// Sends the customer display file of a tap (Rezultat::displej) through the
// device file writer into the gateway folder; false when it failed.
bool posaljiDispleju(const QSqlDatabase& db, int kasa, const QString& folder, const QByteArray& displej);

// The guest name of a round: every item of round `tura` of the bill.  The
// name is cut to the column's 20 characters, never inside one.  Refuses (false, `poruka`) a
// bill that is no longer open or no longer on the table.
bool postaviGosta(const QSqlDatabase& db, int sto, int racun, int tura, const QString& gost, QString* poruka = nullptr);

// The price of every open item of the article on the bill (every round).
// A price of 0 or less is refused with PORUKA_CENA_NULA, one out of
// Granice::cena with its text, and one that makes an item's value (its
// quantity × price) too big with Granice::PORUKA_VREDNOST.  A price below an
// item's price before discount is a discount: under a daily limit it is
// refused once the limit is used up (PopustPosao::PORUKA_OGRANICEN).
// Refuses a bill that is no longer open or no longer on the table.
bool promeniCenu(const QSqlDatabase& db, int sto, int racun, int sifraRobe, double cena,
                 const std::optional<OgranicenjePopusta>& ogranicenje, QString* poruka = nullptr);

} // namespace UnosPosao
