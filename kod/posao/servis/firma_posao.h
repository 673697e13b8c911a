#pragma once
// The company that runs the site (the single row of `firma`), its bank
// accounts (`firmatekrac`) and the registration of this workstation as a
// till (its row of counters in `cmd`).
//
// The service screen shows the company data each time it is shown, read
// fresh, and its "Zapamti" writes back only the fields the user changed
// since then: a till that saves without touching them never undoes what
// another till stored meanwhile.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <array>

namespace FirmaPosao {

// The company fields in the order of the screen's Edit2 .. Edit11.
inline constexpr int BROJ_POLJA = 10;
struct Kolona {
    const char* ime;     // column of `firma`
    int duzina;          // its width in characters
};
inline constexpr std::array<Kolona, BROJ_POLJA> KOLONE{{
    {"firma_naziv", 50}, {"firma_adresa", 50}, {"firma_pbroj", 5}, {"firma_grad", 50},
    {"firma_telefon", 50}, {"firma_email", 50}, {"firma_pib", 11}, {"firma_matbroj", 11},
    {"firma_sifdel", 11}, {"firma_vlasnik", 30},
}};

struct Podaci {
    std::array<QString, BROJ_POLJA> polja;   // Edit2 .. Edit11
    int sisPDV = 0;                          // 2 in the VAT system, 1 not, 0 no row
    bool operator==(const Podaci&) const = default;
};

// The `firma` row as it is now (no row: empty fields).  Throws BazaGreska.
Podaci ucitaj(const QSqlDatabase& db);

// The texts as they are stored: PIB and the registration number trimmed,
// the others as typed; each cut to its column's width.
Podaci zaUpis(const Podaci& uneto);

// The required fields, checked in the order of the screen: the index (into
// `polja`) of the first one that is blank after trimming, -1 when all are
// filled.  The activity code (Edit10) may stay empty.
int prviPrazan(const Podaci& p);
// The message naming the required field `i`.
QString porukaPraznog(int i);

inline const QString PORUKA_KASA_ZAUZETA = QStringLiteral(
    "Kasa broj %1 je upravo registrovana sa druge kase. Proverite broj kase i pokušajte ponovo.");
inline const QString PORUKA_BROJ_KASE = QStringLiteral("Broj kase mora biti od 1 do 10.");

// "Zapamti" of the company data and the till, as one action:
//  - the columns whose field differs between `ucitano` (what the screen
//    showed) and `uneto` (what it holds now) are written, nothing else;
//  - the till `brojKase` ("1" to "10") is registered when `cmd` holds no
//    row for it; an existing row is left as it is.  Two tills registering
//    the same number at once: the unique key of `cmd.Broj_Kase` lets one
//    insert, the other is refused with PORUKA_KASA_ZAUZETA and nothing of
//    its action stays.
// The caller checks the required fields first (prviPrazan).
// Any other failure: Baza::PORUKA_PROMENA.
Baza::Ishod sacuvaj(const QSqlDatabase& db, const Podaci& ucitano, const Podaci& uneto,
                    const QString& brojKase);

// Whether the till `brojKase` has its row in `cmd`.  Throws BazaGreska.
bool registrovana(const QSqlDatabase& db, int brojKase);

// Bank accounts.
struct Racun {
    int rbr = 0;
    QString banka;
    QString racun;
};
QVector<Racun> racuni(const QSqlDatabase& db);   // in rbr order; throws BazaGreska
Baza::Ishod dodajRacun(const QSqlDatabase& db, const QString& banka, const QString& racun);
Baza::Ishod obrisiRacun(const QSqlDatabase& db, int rbr);

inline const QString PITANJE_BRISANJE = QStringLiteral("Da li zelite da obrisete tekuci racun ?");
inline const QString NASLOV_BRISANJE = QStringLiteral("Obavestenje");

} // namespace FirmaPosao
