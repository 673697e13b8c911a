#pragma once
// Price maintenance and the menu calculator of the back office: the price
// list of the active articles with cell-by-cell edits, switching the retail
// price between the daily and the weekend list, changing every daily or
// weekend price by a percentage (rounded to tens by the server), and a
// scratch sum of own products and, through their recipes, of the raw
// materials they consume.

#include "platforma/skup.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class Izvestaj;

namespace CenePosao {

inline const QString PORUKA_IZMENA = QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku");
inline const QString PORUKA_PRAZNA_CENA = QStringLiteral("Polje cene je prazno. Upišite cenu, pa potvrdite.");
inline const QString PORUKA_PROCENAT = QStringLiteral("Oznacite procenat za promenu cena");
inline const QString PORUKA_OPSEG = QStringLiteral("Procenat mora biti ceo broj između -100 i 99.");
inline const QString PORUKA_PREVELIKA = QStringLiteral(
    "Posle promene neka cena bila bi veća od 9,999,999.99. Izmena nije izvršena.");

inline constexpr int NAJMANJI_PROCENAT = -100;
inline constexpr int NAJVECI_PROCENAT = 99;

// Active articles by code: rbr, Naziv, UsluznaKolicina, PDV, MPCena,
// CenaVikend, CenaDnevna, NabCena, CenaHappy.  Throws BazaGreska.
Skup cenovnik(const QSqlDatabase& db);

// A sale price with paras is sold at whole dinars: each item's price is
// rounded, halves to the even neighbour (UnosPosao::cenaSaPopustom).  For
// such a price, the note that says what the bill will carry ("185.50" ->
// 186.00); empty for a price in whole dinars.
QString napomenaPara(double cena);

// The editable price columns of the grid.
enum class Kolona {
    MPCena = 5,       // the retail price; the daily price takes the same
    Vikend = 6,
    Dnevna = 7,
    Nabavna = 8,
    Happy = 9,
};

struct Rezultat {
    bool ok = false;
    QString poruka;   // what to show; empty: nothing
};

// Stores the text of a price cell for article `rbr` in one action.  A text
// that is not a number: PORUKA_IZMENA; a price outside 0 to 9,999,999.99:
// the bound's message.  A sale price (all but the purchase price) stored
// with paras: ok, with napomenaPara() as `poruka`.  Never throws.
Rezultat sacuvajCenu(const QSqlDatabase& db, int rbr, Kolona kolona, const QString& tekst);

enum class Cenovnik { Dnevni, Vikend };

// Copies the daily or weekend price into the retail price of stock articles
// and own products.  Never throws.
Rezultat prebaci(const QSqlDatabase& db, Cenovnik c);

// Every daily (retail, per-service-unit and the daily list `CenaDnevna`) or
// weekend price `procenat` percent higher (lower when negative), rounded to
// a multiple of 10 by the server's ROUND(x, -1); one action, the percentage
// a bound parameter.  While happy hour is on, a happy price in force stays
// (its daily price changes and comes back when happy hour ends).  The
// prices it replaced are kept for vratiPrethodne().
// 0: PORUKA_PROCENAT; outside -100..99: PORUKA_OPSEG; a price that would
// pass 9,999,999.99: PORUKA_PREVELIKA, nothing changed.  Never throws.
Rezultat promeniZaProcenat(const QSqlDatabase& db, Cenovnik c, int procenat);

// The weekend prices take the retail prices.  Never throws.
Rezultat upuniVikendDnevnim(const QSqlDatabase& db);

// "Vrati na prethodne cene": the retail, per-unit and daily prices the last
// daily percentage change replaced come back, an article's three together,
// where they are still what the change set (a happy price in force stays
// until happy hour ends).  Every other article -- a price typed since in a
// price cell, the daily cell or the article editor, one a goods receipt
// posted, none kept (no such change, or the list switched since) -- sells
// at its daily price: retail the daily price, the price per service unit
// the daily price divided by the service quantity (kept as it is where
// that quantity is not above 0).  Never throws.
Rezultat vratiPrethodne(const QSqlDatabase& db);

// A goods receipt set these articles' prices: the restore leaves them
// (also a price equal to the one the change set).  Inside the caller's
// action, after the articles' row locks.  Throws BazaGreska.
void zaboraviPrethodne(const QSqlDatabase& db, const QList<int>& sifre);

// The menu calculator: nothing of it is stored.
class KalkulatorMenija {
public:
    struct Red {
        int sifra = 0;
        QString naziv;      // at most 17 characters
        QString jm;         // raw materials only
        double kolicina = 0;
    };

    inline static const QString PORUKA_ARTIKAL = QStringLiteral("Izaberite artikal");

    // Adds `kolicina` of own product `sifra` and, for each of its recipe
    // lines, the line's quantity × `kolicina` of the raw material.  The
    // quantity within the bounds of a quantity.  Returns the refusal, empty
    // when added.  Throws BazaGreska.
    QString dodaj(const QSqlDatabase& db, int sifra, const QString& naziv, double kolicina);
    void isprazni();

    const QList<Red>& proizvodi() const { return m_proizvodi; }
    const QList<Red>& sirovine() const { return m_sirovine; }
    // The two lists as datasets for the print templates: Sifra, Naziv,
    // kolicina (and JM for the raw materials).
    Skup skupProizvoda() const;
    Skup skupSirovina() const;

    // The calculator's prints: the product list ("LR_Kalkulator_HRANA",
    // dataset MEM_Kalk_HRANA) or the raw-material list
    // ("LR_Kalkulator_NORMATIV", dataset MEM_Kalk_NORM), on A4 or, with
    // `pos`, on the till's roll ("_POS").
    enum class Lista { Proizvodi, Sirovine };
    static QString sablon(Lista lista, bool pos);
    // Loads the template into `r` and hands it the list; false when the
    // template does not load (reported to the report's javljanje).
    bool napuni(Izvestaj& r, Lista lista, bool pos) const;

private:
    QList<Red> m_proizvodi;
    QList<Red> m_sirovine;
};

} // namespace CenePosao
