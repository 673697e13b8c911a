#pragma once
// Goods receipts: the receipts page (entry, header edit, item delete,
// posting) and the quick goods-receipt screen (store and post at once, with
// the supplier's debt), and the recomputation of the articles' stock.
//
// Every write is one action.  A new receipt takes its number from
// broj.BrojPrijemnica inside its own action and keeps it; the same action
// checks the supplier's invoice number against the stored receipts after
// the counter's row lock, so two tills can neither share a number nor store
// one invoice twice.  A posted receipt (Proknjizeno = 1) is never changed:
// every change locks the header and checks it first.  Posting reads the
// receipt's items from the database and books them as `promet` rows of
// kind 100 through Knjizenje, as the sale books its rows.

#include "platforma/skup.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <QVariant>

namespace PrijemPosao {

inline const QString PORUKA_DOBAVLJAC = QStringLiteral("Izaberite dobavljaca");
inline const QString PORUKA_FAKTURA = QStringLiteral("Unesite broj fakture");
inline const QString PORUKA_ISTA_FAKTURA = QStringLiteral("Uneli ste isti broj fakture za izabranog dobavljaca");
inline const QString PORUKA_ARTIKAL = QStringLiteral("Izaberite artikal");
inline const QString PORUKA_KOLICINA = QStringLiteral("Unesite kolicinu");
inline const QString PORUKA_DATUM = QStringLiteral("Unesite datum");
inline const QString PORUKA_UNOS = QStringLiteral("Unos nije izvrsen. Pozovite tehničku podršku");
inline const QString PORUKA_NOVA = QStringLiteral("Otvorili ste novu prijemnicu");
inline const QString PORUKA_STAVKA = QStringLiteral("Uneli ste stavku u prijemnicu");
inline const QString PORUKA_NEMA_IZMENE = QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljena izmena");
inline const QString PORUKA_NEMA_BRISANJA = QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljeno btisanje");
inline const QString PORUKA_VEC_PROKNJIZENA = QStringLiteral("Prijemnica je vec poroknjizena");
inline const QString PORUKA_KNJIZENJE = QStringLiteral("Knjiženje nije izvrseno. Pozovite tehničku podršku");
inline const QString PORUKA_LAGER = QStringLiteral("problemu formiranju lagera. Pozovite tehničku podršku");
inline const QString PORUKA_PRIJEM = QStringLiteral("Izvrsili ste prijem ");
inline const QString PORUKA_NEMA_PRIJEMNICE = QStringLiteral("Prijemnica više ne postoji.");
inline const QString PITANJE_NABAVNA_NULA =
    QStringLiteral("Nabavna cena je 0. Da li želite da snimite stavku bez nabavne cene?");

inline constexpr int NAJVISE_ZNAKOVA_FAKTURE = 25;
inline constexpr double NAJMANJA_KOLICINA_PRIJEMA = -10000;

// The field a refusal points at (the screen colours or focuses it).
enum class Polje { Nista, Datum, Dobavljac, BrojFakture, Artikal, Kolicina, Cena, Vrednost };

struct Rezultat {
    bool ok = false;
    bool odbijeno = false;   // refused by a check (shown in the page's label), not a failure
    QString poruka;      // the text to show (refusal, failure or success)
    Polje polje = Polje::Nista;
    int broj = 0;        // the receipt's number (a new one: the number it took)
    // Nothing stored: the item passed every check but wants the user's yes
    // first (`poruka` is the question); sent again with the question off.
    bool pitanje = false;
};

// Lists (catalogue queries).  Throw BazaGreska.
Skup prijemnice(const QSqlDatabase& db);                    // Qprijemnica
Skup stavke(const QSqlDatabase& db, int brojDokumenta);     // Qprijemnicastavke
Skup stavkeUnosa(const QSqlDatabase& db, int brojDokumenta); // QprijemnicaGRID

// The receipt header as entered.
struct Zaglavlje {
    QDate datumDokumenta;
    QString brojFakture;
    QDate datumFakture;
    int dobavljac = 0;          // partneri.SifraKomintenta; 0: none chosen
    QString vrednost;           // invoice value as typed
};

// One item as entered (article fields as the picker handed them over).
struct Stavka {
    int sifra = 0;              // 0: no article chosen
    QString kolicina;
    double cena = 0;            // retail price per unit of measure
    QString nabCena;            // purchase price as typed
    double pdv = 0;
    QVariant tarifa;
    // A purchase price of 0 is not stored before the user says so: the item
    // comes back as a question (PITANJE_NABAVNA_NULA).
    bool pitajZaNultuNabavnu = false;
};

// Stores one item.  `broj` 0: a new receipt, whose header is stored in the
// same action under the next number; otherwise the item goes onto that
// receipt, which must still be unposted.  `danas` gives the year.
Rezultat sacuvajStavku(const QSqlDatabase& db, int broj, const Zaglavlje& z, const Stavka& s, const QDate& danas);

// Stores the header of an unposted receipt.
Rezultat izmeniZaglavlje(const QSqlDatabase& db, int broj, const Zaglavlje& z);

// Deletes an item of an unposted receipt (prijemnicastavke.RBR).
Rezultat obrisiStavku(const QSqlDatabase& db, int rbrStavke);

// Posts the receipt prijemnica.RBR = `rbr`: a `promet` row per item, the
// stock moved, a stock article's prices taken from the item; marked posted.
// `sada` gives the time of the movements' entry time.
Rezultat proknjizi(const QSqlDatabase& db, int rbr, const QDateTime& sada);

// Recomputes every article's running stock from its movements, one article
// per short action (no till waits for more than one article's row).
Rezultat preracunajLager(const QSqlDatabase& db);

// The quick goods-receipt screen.  A row's code, retail price and VAT rate
// are its grid cells as the user left them (checked here); without a value
// the article's own is used.
struct BrziRed {
    int sifra = 0;
    QString kolicina;           // empty: not received
    std::optional<QString> cena;   // "Cena MP": a stock article's new prices
    std::optional<QString> pdv;    // "PDV"
    // The kind of the list the row was typed in (1 or 3): the row must be
    // an active article of that kind (PORUKA_ARTIKAL_LISTE); 0: the
    // receipt's `vrsta`.
    int vrsta = 0;
};
inline const QString PORUKA_CENA_MP =
    QStringLiteral("Cena MP mora biti broj između 0 i 9,999,999.99, sa najviše dve decimale.");
inline const QString PORUKA_PDV = QStringLiteral("PDV mora biti broj između 0 i 100.");
struct BrziPrijem {
    QDate datum;
    int dobavljac = 0;
    QString brojFakture;
    QString vrednost;
    QList<BrziRed> redovi;
    // The kind of the rows that name none (1 or 3): a received row must be
    // an active article of its kind (PORUKA_ARTIKAL_LISTE); 0 checks nothing.
    int vrsta = 0;
};
inline const QString PORUKA_ARTIKAL_LISTE =
    QStringLiteral("Šifra %1 nije aktivan artikal ove liste. Ispravite šifru u tabeli.");

// Active articles of kind `vrsta` (1 or 3) for the quick screen's grid:
// rbr, Naziv, MPCena, UsluznaKolicina, JM, PDV, kolicina_lager.  MPCena is
// the price a receipt stores as the daily price: during happy hour the
// daily price (the one that sells after the hour), not the happy price in
// force (CENA_PRIJEMA).
Skup artikliZaPrijem(const QSqlDatabase& db, int vrsta);

// The retail price a goods receipt shows and stores for an article of
// `artikli`: its selling price, or during happy hour (the flag set and the
// article with a happy price) its daily price.
inline const QString CENA_PRIJEMA = QStringLiteral(
    "IF((SELECT HappyHour FROM demo LIMIT 1) = 1 AND artikli.CenaHappy <> 0, artikli.CenaDnevna, artikli.MPCena)");

// Stores the receipt with the received rows, its supplier debt and its
// movements, posted, in one action.
Rezultat brziPrijem(const QSqlDatabase& db, const BrziPrijem& p, const QDateTime& sada);

// The default invoice number of a new quick receipt: the first two digits
// of the year, month, day, "_" and the time ("201211_14:05:09").
QString podrazumevaniBrojFakture(const QDateTime& sada);

} // namespace PrijemPosao
