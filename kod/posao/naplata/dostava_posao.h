#pragma once
// Home delivery without widgets: the delivery customers, the driver and his
// change float, the delivery data on the bill, and the delivery slip (a
// report template, or an HCP text document for the fiscal printer).
//
// The delivery screen of the sales screen (TFDostava) and the delivery
// panel of the payment screen both work through here.  Every change of a
// bill runs in a transaction of its own behind the bill's guard
// (OtvoreniRacun::proveriOtvoren): a bill paid, moved or merged at another till
// meanwhile is left alone and the caller is told.

#include "kod/baza/akcija.h"
#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "platforma/skup.h"
#include "platforma/izvestaj.h"
#include "platforma/javljanje.h"

namespace DostavaPosao {

// Captions and messages.
inline const QString NATPIS_DOSTAVA = QStringLiteral("Dostava");
inline const QString NATPIS_VOZAC = QStringLiteral("Vozač");
inline const QString NATPIS_ODREDITE_VOZACA = QStringLiteral("Odredite vozača");
inline const QString NATPIS_NEMA_ZAPOSLENOG = QStringLiteral("Ne postoji zaposleni");
inline const QString NATPIS_UNESITE_TELEFON = QStringLiteral("Unesite br. tel.");
inline const QString NATPIS_UNESITE_ADRESU = QStringLiteral("Unesite adresu");
inline const QString NATPIS_PREKO_LIMITA = QStringLiteral("Dostava preko 10,000.00 rsd");
inline const QString PRAZNO_VREME = QStringLiteral("__:__");
inline const QString NAPOMENA_DOSTAVE = QStringLiteral("Dostava hrane");
inline const QString PORUKA_SAMO_CEO = QStringLiteral("Dostava moze da se radi samo za cela zaduženja.");
inline const QString PORUKA_ODREDITE_VOZACA = QStringLiteral("Odredite vozaca dostave");
inline const QString PORUKA_BEZ_KUPCA = QStringLiteral("Izaberite kupca za dostavu.");
inline const QString PORUKA_BROJAC =
    QStringLiteral("Promena u bazi nije izvršena. Pokusajte ponovo ili restartujte aplikaciju");
inline const QString PORUKA_KUSUR = QStringLiteral("Kusur vozača mora biti između 0 i 1,000.00.");
inline const QString PORUKA_RACUN_PROMENJEN = Baza::porukaPromenjen(QStringLiteral("Dostava nije upisana."));

// ---------------------------------------------------------------- change float

// The driver's change float: what he takes so that the customer's payment,
// rounded up to the next thousand, can be changed.  Kept as a number; the
// text is only what the screens show.
struct Kusur {
    std::optional<qint64> pare;   // none: the bill is above 10,000.00
    // "0", "999.5", "250"; NATPIS_PREKO_LIMITA above the limit.
    QString tekst() const;
    bool preko() const { return !pare.has_value(); }
    // The number the bill stores: 0 above the limit (no float is set for it).
    double iznos() const;
};

// The float for a bill total: the distance to the next full thousand
// (1000 for a total of 0, 0 for a whole thousand) up to 10,000.00.  The
// settlement's delivery rule (NaplataPosao::dostava) reads tekst() back as
// the same number, and the over-limit text as 0.
Kusur kusur(double ukupno);

// ---------------------------------------------------------------- customers

struct Kupac {
    int sifra = 0;
    QString ime, adresa, telefon, napomena;
};

// Every customer with the sum of its bills (`Q_DOS_UK_PART`).  Throws BazaGreska.
Skup kupci(const QSqlDatabase& db);
std::optional<Kupac> kupac(const QSqlDatabase& db, int sifra);

struct NoviKupac {
    QString ime, adresa, telefon, napomena;
};
enum class Nedostaje { Nista, Telefon, Adresa };
// Phone first, then address (blank text counts as missing).
Nedostaje nedostaje(const NoviKupac& k);
// Stores the customer (name "-" when empty; each text cut to its column's
// width) and returns its code, the one the database gave this row.  Throws
// BazaGreska.
int upisiKupca(const QSqlDatabase& db, const NoviKupac& k);

// One field of a customer (the delivery screen's edit panel, modes 1 to 4),
// cut to its column's width.
enum class PoljeKupca { Ime = 1, Telefon = 2, Adresa = 3, Napomena = 4 };
// Throws BazaGreska; false when no such customer.
bool izmeniKupca(const QSqlDatabase& db, int sifra, PoljeKupca polje, const QString& vrednost);

// ---------------------------------------------------------------- driver

struct Vozac {
    int rbr = 0;
    QString ime;
};
// The staff member with this staff code; removed staff and an empty code
// are never found.  Throws BazaGreska.
std::optional<Vozac> vozac(const QSqlDatabase& db, const QString& sifra);

// The staff code tried when a delivery is confirmed without a driver.
inline const QString SIFRA_PODRAZUMEVANOG_VOZACA = QStringLiteral("999");

// ---------------------------------------------------------------- the bill

enum class Ishod {
    Upisano,
    Promenjen,   // the bill is no longer open on that table: PORUKA_RACUN_PROMENJEN
    BezKupca,    // no customer chosen, or it is gone: PORUKA_BEZ_KUPCA
    Greska,      // database failure (rolled back): Baza::PORUKA_PROMENA or PORUKA_ZAKLJUCANO
    Odbijeno,    // a value out of its bounds (PORUKA_KUSUR); nothing written
};
struct Rezultat {
    Ishod ishod = Ishod::Greska;
    QString poruka;   // empty when Upisano
    bool ok() const { return ishod == Ishod::Upisano; }
};

// Delivery on the payment screen: the customer onto the open bill
// (`SifraKomintenta`, `NAPOMENA` "Dostava hrane", `KucnaDostava` 1).  A
// customer code of 0 (none chosen) is refused.  With `generacija` (the
// payment screen's, read with the bill), a bill of that number after a
// turnover reset is refused (Promenjen, NaplataPosao::porukaGeneracija).
Rezultat upisiKupcaNaRacun(const QSqlDatabase& db, int sto, int racun, int kupac,
                           std::optional<int> generacija = {});

// Delivery data of a bill (the delivery screen of the sales screen).
struct PodaciDostave {
    int kupac = 0;
    int vozac = 0;            // konobar.rbr, 0 none
    double kusur = 0;         // the float as a number
    QString spremiZa;         // ready-at time "hh:mm" or "__:__"
    QString komentar;
};
// Refused without a customer, as above, and with a float that is not one
// kusur() gives (0 to 1,000.00, whole para): PORUKA_KUSUR.
Rezultat upisiDostavu(const QSqlDatabase& db, int sto, int racun, const PodaciDostave& d);
// Takes the delivery off the bill: no customer, notes "0", no driver, no
// float, not a home delivery.
Rezultat obrisiDostavu(const QSqlDatabase& db, int sto, int racun);

// The bill's total (its items not set aside for a split, every round);
// none when the bill has no such item.  Throws BazaGreska.
std::optional<double> ukupnoRacuna(const QSqlDatabase& db, int racun);

// The delivery a bill has now (a driver set), with its customer and driver.
struct DostavaNaRacunu {
    PodaciDostave podaci;
    Kupac kupac;
    QString imeVozaca;
};
std::optional<DostavaNaRacunu> dostava(const QSqlDatabase& db, int racun);

// ---------------------------------------------------------------- ready-at time

// One key of the time pad on the ready-at text: on "__:__" the key's
// character alone; otherwise appended while the text is shorter than five,
// and a ":" after the first character ("1", "12:", "12:3", "12:34").
QString dodajZnak(const QString& vreme, const QString& znak);

// ---------------------------------------------------------------- slip

struct Slip {
    QString sto;              // STRING_DOSTAVA
    QString ime, adresa, telefon;
    QString napomena;         // the customer's note
    QString vreme;            // ready-at time as typed ("__:__" when none typed; empty: no such line)
    QString komentar;
    QString vozac;            // driver text of the slip
};

// The report variables of the template LR_ULICA_DOSTAVA (DOSTAVA_ADR,
// DOSTAVA_TEL, DOSTAVA_IME, DOSTAVA_STO, DOSTAVA_NAPOMENA,
// DOSTAVA_NAPOMENA1 "Spremi za <time>h" (empty when the slip has no time,
// as the payment screen's has not), DOSTAVA_NAPOMENA2, DOSTAVA_VOZAC); an
// invalid value for any other name.
QVariant promenljiva(const Slip& s, const QString& ime);

// The slip as an HCP text document, 33 characters wide.
// Delivery screen: the table, date and time, customer, note, driver,
// ready-at time and comment.
QByteArray tekstProdaje(const Slip& s, const QDateTime& sada);
// Payment screen: the customer, and the driver line when the driver takes a
// float (`saVozacem`).
QByteArray tekstNaplate(const Slip& s, bool saVozacem);

// Loads the template LR_ULICA_DOSTAVA into `r` and answers its variables
// from the slip.  false when the template is missing (the reason went to
// the report's javljanje).
bool ucitajSablon(Izvestaj& r, const Slip& s);

enum class NacinSlipa { Sablon, Tekst, Nista };
// By the first character of NEFISKALNI: "0", "2", "3" the template; "1"
// the text document; anything else nothing.
NacinSlipa nacin(const QString& nefiskalni);

// Where a slip goes: the settings this till prints with.
struct Stampa {
    QString nefiskalni;       // NEFISKALNI
    int kasa = 0;             // till number
    QString putanjaFk;        // PUTANJA_FK
    QString stampac;          // PRT_KASA's name
    int indeksStampaca = 0;   // PRT_KASA
    static Stampa izPodesavanja();
};

// Prints the slip the way `s.nefiskalni` says: the template with the
// slip's variables on the till's slip printer (through `stampanje`, the
// caller's printing), or `tekst` (tekstProdaje or tekstNaplate) as a text
// document numbered by the till's `HCPTxt` counter and delivered into the
// gateway folder.  false when it failed (the reason went to `javljanje`).
bool stampaj(const QSqlDatabase& db, const Stampa& s, const Slip& slip, const QByteArray& tekst,
             const Izvestaj::Stampanje& stampanje, const Javljanje& javljanje);

// The map search the map buttons open (its start page; nothing of the
// customer is passed).
inline const QString ADRESA_MAPE = QStringLiteral("https://www.openstreetmap.org/");
void otvoriMapu();

} // namespace DostavaPosao
