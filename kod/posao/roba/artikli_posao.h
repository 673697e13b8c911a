#pragma once
// The sales screen's own article catalogue: the list of articles (every kind
// but raw materials, active or deactivated), an article loaded into the
// editor, saving a new or a changed article, deactivating and reactivating
// articles, and the rules of the name field.  Articles are never deleted:
// deactivation sets `Aktivan` to 2.  The price percentage, the article list
// prints and the recipes are the back office's work (CenePosao,
// IzvestajiPosao::sifarnik, FpIzvestaji::napisiSifarnik, NormativiPosao).

#include "kod/baza/akcija.h"
#include "platforma/skup.h"

#include <QSqlDatabase>
#include <QString>

namespace ArtikliPosao {

inline const QString PORUKA_USLUZNA = QStringLiteral("Uslužna količina ne može biti 0");
inline const QString PORUKA_NAZIV = QStringLiteral("Unesite naziv artikla");
inline const QString PORUKA_BARKOD = QStringLiteral("Barkod je vec dodeljen");
inline const QString PORUKA_NA_DUGMETU = QStringLiteral(
    "Artikal je označen na polju za izadavanje računa. Uklonite artikal sa polja, zatmi obrišite artikal");
inline const QString PITANJE_BRISANJE = QStringLiteral("Da li sigurni da zelite da obrišete artikal iz šifarnika?");
inline const QString PITANJE_AKTIVIRANJE = QStringLiteral("Da li sigurni da zelite da aktivirate artikal iz šifarnika?");
inline const QString PORUKA_ZNAKOVI = QStringLiteral(
    "U naziv artikla ne mozete unositi sledece karaktere : \n"
    "!,@,#,$,%,^,&,*,(,),{,},[,],;,,,<,>,\\,|,?, \n"
    "Znake navoda, kao i slova š,Š,đ,Đ,č,Č,ć,Ć,ž,Ž\n"
    "Ograničenje je zbog isoravnosti naziva aertikala i proizvoda koji se šalju na fiskalni uredjaj.");
// The usage label: after "Izmena", and after "Otkazi" of a change.
inline const QString NEMA_PROMET = QStringLiteral("Nema promet. Mozete izvrsite promenu naziva");
inline const QString IMA_PROMET = QStringLiteral("Ima promet. Ako menjate naziv, \nmorate obrisati artikle iz kase");
inline const QString NEMA_PROMET_KRATKO = QStringLiteral("Nema promet");
inline const QString IMA_PROMET_KRATKO = QStringLiteral("Ima promet, morate obrisati artikle iz kase");

inline constexpr int ZNAKOVA_NAZIVA = 17;   // the name field
inline constexpr int ZNAKOVA_BARKODA = 12;  // artikli.BarKod

// The list: active (`Aktivan` 1) or deactivated (2) articles of every kind
// but raw materials, by code; the catalogue's `Qartikli` with its kind line
// "Where VrstaArtikli <> 3" and its active line.  Columns of `artikli`,
// NAZ_P (the name in lower case).  Throws BazaGreska.
Skup lista(const QSqlDatabase& db, bool aktivni);

// An article as the editor holds it.
struct Artikal {
    int rbr = 0;                 // 0: a new article
    QString barKod;
    QString naziv;
    QString jm = QStringLiteral("Kom");   // "Kom", "L", "Kg"
    int vrsta = 1;               // 1, 2, 4
    int sankKuhinja = 1;         // 1, 2, 3, 0
    double usluzna = 1;
    double cena = 0;             // MPCena, and CenaDnevna when saved
    double nabavna = 0;
    double vikend = 0;
};

// Row `red` of the list as the editor loads it.  A unit, kind or station
// outside the editor's choices comes back empty / -1, so that the editor
// keeps the choice it shows.
Artikal izReda(const Skup& lista, int red);
// The editor's unit for a stored unit ("KOM", "kg", ...); empty when none.
QString jedinicaMere(const QString& jm);

// Whether the article has stock movements (`promet` rows).  Throws BazaGreska.
bool imaPromet(const QSqlDatabase& db, int rbr);

// Which field a refused save points at.
enum class Polje { Nijedno, Usluzna, Naziv, BarKod, Cena };

struct Snimanje {
    Baza::Ishod ishod;
    Polje polje = Polje::Nijedno;
    int rbr = 0;                 // the article saved (a new one's code)
    QString napomena;            // saved with a sale price with paras: CenePosao::napomenaPara
};

// "Snimi": a new article (`a.rbr` 0) or a change of article `a.rbr`, in one
// action.  A service quantity not above 0: PORUKA_USLUZNA; an empty name:
// PORUKA_NAZIV (a name of blanks passes); a price outside its bounds: the
// bound's message.  A barcode other than `izmenaBc` (the one loaded) that
// another article holds: PORUKA_BARKOD, looked up under the locks after the
// row is written, so two tills cannot give one barcode to two articles.
// `bezCena` (GlavnaKnjiga "1"): a change leaves the prices as they are.
// The daily price takes the entered price with the current price; while
// happy hour is on, an article with a happy price keeps selling at it.
// Never throws.
Snimanje snimi(const QSqlDatabase& db, const Artikal& a, const QString& izmenaBc, bool bezCena);

// "Obriši artikal": `Aktivan` := 2; an article on an article button is
// refused with PORUKA_NA_DUGMETU (checked under the article's lock).
Baza::Ishod deaktiviraj(const QSqlDatabase& db, int rbr);
bool naDugmetu(const QSqlDatabase& db, int rbr);   // throws BazaGreska
// Double tap on the list: `Aktivan` := 1.
Baza::Ishod aktiviraj(const QSqlDatabase& db, int rbr);

// The name field while it is typed into: `staro` the text before the
// change, `novo` after it.  Characters the fiscal device cannot take are
// dropped (`odbijeno`: show PORUKA_ZNAKOVI), a letter a-z typed at the start
// or after a blank becomes upper case, and so does a first letter a-z.
struct Naziv {
    QString tekst;
    bool odbijeno = false;
};
Naziv obradiNaziv(const QString& staro, const QString& novo);
bool dozvoljenZnak(QChar c);

} // namespace ArtikliPosao
