#pragma once
// The staff page of the back office without widgets: the staff list
// (`konobar`), new and changed staff members, removal, photos, the hours of
// a period from the attendance records (`tbl_promet`, written by the
// outside attendance program) and the pay for them.
//
// Staff codes (`lozinka`) are what the tills claim tables with: unique
// among the staff that are not removed -- checked in the database under a
// lock every save of a code takes (brava), so two back offices saving the
// same code at once cannot both succeed -- never empty, and never shown in
// the clear on the page's list.
//
// Hours are summed in seconds and written as hours:minutes:seconds with as
// many hour digits as needed, so a long period is not cut at the server's
// TIME limit (838:59:59).

#include "platforma/skup.h"
#include "kod/posao/ljudi/sesija.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace OsobljePosao {

// The roles of the role choice, in its order.
enum class Uloga { Konobar, Kuvar, Manager, Obezbedjenje, Vozaci };
struct OpisUloge {
    QString natpis;        // the role choice's caption
    QString opisMesta;     // konobar.Opis_mesta
    int indikator;         // konobar.Indikator: 0 waiter, 2 any other role
    QString naslovUnos;    // title of the new mode after choosing the role
    QString porukaUneto;   // message after a new staff member is saved
};
const OpisUloge& opis(Uloga u);
inline constexpr int BROJ_ULOGA = 5;

inline const QString NASLOV_UNOS = QStringLiteral("Unos");
inline const QString NASLOV_IZMENA = QStringLiteral("Izmena");
// The edit title by role; none for drivers (the title stays as it was).
std::optional<QString> naslovIzmene(Uloga u);

inline const QString PORUKA_BEZ_ULOGE = QStringLiteral("Izaberite opis radnog mesta");
inline const QString PORUKA_BEZ_IMENA = QStringLiteral("Unesite naziv konobara");
inline const QString PORUKA_BEZ_KODA = QStringLiteral("Unesite lozinku");
inline const QString PORUKA_KOD_ZAUZET = QStringLiteral("Lozinka je rezervisana, pokusajte drugu");
inline const QString PORUKA_PRIJAVLJEN_IZMENA =
    QStringLiteral("Zaposleni je prijavljen da je došao na radno mesto. Odjavite ga i izvršite izmenu.");
inline const QString PORUKA_PRIJAVLJEN_BRISANJE =
    QStringLiteral("Zaposleni je prijavljen da je došao na radno mesto. Odjavite ga i izvršite brisanje.");
inline const QString PORUKA_IZMENJEN = QStringLiteral("Izvrsili ste izmenu");
inline const QString PITANJE_BRISANJE = QStringLiteral("Želite da obrišete zaposlenog");
inline const QString PORUKA_OBRISAN = QStringLiteral("Izvrsili ste brisanje zaposlenog");

// The listed staff (`QKonobar_U`: every row not removed, by name).
// Throws BazaGreska.
Skup spisak(const QSqlDatabase& db);

// How a staff code shows on the page: one "*" per character.
QString maskiran(const QString& kod);

// Whether the staff member has an open attendance row (on duty now).
// Throws BazaGreska.
bool naDuznosti(const QSqlDatabase& db, int rbr);

// The lock of the staff codes: a named lock of the server for this
// database, held by a save from its check to its commit.  false when
// another save still holds it after `sekundi`.  Throws BazaGreska.
bool zakljucajKodove(const QSqlDatabase& db, int sekundi = 10);
void otkljucajKodove(const QSqlDatabase& db);

// The `konobar` rows of the house accounts 100, 101, 102, 105
// (Kod::Konto::redKonobara): never a staff member's.
inline constexpr int PRVI_RED_KUCE = 6, POSLEDNJI_RED_KUCE = 9;

struct Unos {
    StranaUnosa::Mod mod = StranaUnosa::Mod::Nista;
    std::optional<Uloga> uloga;
    QString ime;
    QString kod;           // as typed; blanks only count as empty
    int rbr = 0;           // the edited row (Izmena)
};
// Saves a new staff member or the name and code of the edited one (never
// the role).  Refusals in the page's order; a code another listed staff
// member has -- checked under the codes' lock, so also against a save at
// the same moment on another till -- is PORUKA_KOD_ZAUZET (field
// "Edit15").  kljuc: the row's rbr; a new staff member never takes one of
// the house accounts' rows (PRVI_RED_KUCE..POSLEDNJI_RED_KUCE),
// also where they are not there yet.  Never throws.
StranaUnosa::Rezultat sacuvaj(const QSqlDatabase& db, const Unos& u);

// Removes a staff member (code "0", Indikator 1; the row stays for old
// bills).  Refused with PORUKA_PRIJAVLJEN_BRISANJE while on duty.
StranaUnosa::Rezultat ukloni(const QSqlDatabase& db, int rbr);

// ---------------------------------------------------------------------------
// Hours and pay.

// Seconds as "HH:MM:SS", the hours with more than two digits when needed.
QString tekstSati(qint64 sekundi);

// Hours of every staff member over completed shifts (pro_Akcija 2) that
// began in [d1, d2] (dates): columns pro_Zaposleni, konobar, rbr, SEKUNDI,
// VREME (tekstSati of SEKUNDI).  Throws BazaGreska.
Skup sati(const QSqlDatabase& db, const QDate& d1, const QDate& d2);
// The completed shifts of one staff member in the period
// (`Q_Vreme_Zap_Anal`).  Throws BazaGreska.
Skup smene(const QSqlDatabase& db, const QDate& d1, const QDate& d2, int rbr);

// The pay for the hours text `vreme` at `stopa` an hour: the hours before
// the first ":" (two to four digits, otherwise none) plus the minutes after
// it as a fraction of an hour; seconds are not paid.
// "125:30:00" at 300 -> 37650.
std::optional<double> plata(const QString& vreme, double stopa);

// ---------------------------------------------------------------------------
// Photos.

// Where the photo of `rbr` is written (C:\Quelmari\images\exit\<rbr>.png
// through the path map).
QString putanjaSlike(int rbr);
// Reads the picture `izvor` in any format the program reads (PNG, JPEG,
// BMP, GIF, ...) and stores it as the PNG photo of `rbr`, replacing the
// old one only when the new one is written whole.  false with the reason.
bool sacuvajSliku(int rbr, const QString& izvor, QString* greska);

// ---------------------------------------------------------------------------
// The outside program of the page titles (setting Dravun): started through
// the launcher for the administrator only; false when it was not started.
bool pokreniDravun(const Sesija& sesija, const QString& komandnaLinija);

} // namespace OsobljePosao
