#pragma once
// The two price changes of the payment screen, without widgets: the VIP
// card's discount and the web-order surcharge of 20 %.
//
// Both change the prices of every open item of the bill at once
// (committed), each in a transaction of its own behind the bill's guard;
// the bill's header records which are on.
// Prices are stored rounded to para (halves to even), so the receipt, the
// device's total and the payment agree.  Each change remembers, per item,
// the price and discount it found and the price it set; taking a change
// back gives every item what it had before that change, not the list price,
// so discounts given at entry and prices changed on the floor survive.  A
// price another till changed in between is left as that till set it.
//
// The changes stack: a surcharge on top of a VIP discount, or the other way
// round.  Taking back the lower one first takes back the ones above it,
// then applies them again on the restored prices.

#include "kod/baza/akcija.h"
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace VipPosao {

// Texts of the VIP panel.
inline const QString PORUKA_NEMA_KORISNIKA = QStringLiteral("Ne postoji korisnik");
inline const QString PORUKA_VEC_UKLJUCEN = QStringLiteral("Popust je već uključen");
inline const QString PORUKA_RACUN_PROMENJEN = Baza::porukaPromenjen(QStringLiteral("Cene nisu promenjene."));
inline const QString NATPIS_UKUPNO = QStringLiteral("Ukupno za naplatu");
inline const QString NATPIS_SA_POPUSTOM = QStringLiteral("Ukupno sa popustom : ");
inline const QString NATPIS_POVRATAK = QStringLiteral("Klik za vracanje na naplatu");

// The surcharge of a web order, in percent.
constexpr double POVISICA_WWW = 20.0;

// A price changed by `procenat` percent (negative: a discount), rounded to
// para with halves to even: 250 at -10 -> 225, 1000 at +20 -> 1200.
double promenjenaCena(double cena, double procenat);

// The card holder of a card number (`QVIP_NAPLATA`, first row; blanks
// around the number ignored).  Throws BazaGreska.
struct Kartica {
    int id = 0;
    QString ime;
    double popust = 0;        // as stored, with its decimals
};
std::optional<Kartica> kartica(const QSqlDatabase& db, const QString& brojKartice);

// The price layers on one open bill, kept on its header (`VipKartica`,
// `SlojeviCena`) with the items each layer changed, and read and written
// under the bill's guard, so every opening of the payment screen and every
// till sees the same: a layer is applied at most once per item, however
// often the screen opens, a payment fails, another till tries or bills are
// merged.
class Slojevi {
public:
    enum class Vrsta { Vip, Www };

    bool ima(Vrsta v) const;
    int kartica() const { return m_kartica; }     // vip.id of the card whose discount is on (0: none)
    double procenat(Vrsta v) const;                // the layer's percentage as applied (-10 for 10 % off)

    struct Stavka {
        int rbr = 0;
        double cenaPre = 0, popustPre = 0;
        double cenaPosle = 0, popustPosle = 0;
    };
    struct Sloj {
        Vrsta vrsta = Vrsta::Vip;
        double procenat = 0;  // applied to the price (-10 for a discount of 10 %)
        QVector<Stavka> stavke;
    };
    const QVector<Sloj>& slojevi() const { return m_slojevi; }

    // The header's text of the layers and back (empty text: no layer).
    QString uTekst() const;
    static Slojevi izTeksta(const QString& tekst, int kartica);

private:
    friend struct Izmena;
    friend void kopirajUSlojeve(const QSqlDatabase& db, int racun, int original, int kopija);
    int m_kartica = 0;
    QVector<Sloj> m_slojevi;
};

// The layers on the open bill as its header has them (inside a transaction
// the header is locked first).  Throws BazaGreska.
Slojevi slojevi(const QSqlDatabase& db, int racun);

// The layers on the bill as it is now (the payment screen shows them on
// opening), with the card holder's name.  Throws BazaGreska.
struct StanjeRacuna {
    Slojevi slojevi;
    QString imeKartice;
};
StanjeRacuna stanje(const QSqlDatabase& db, int racun);

// The bill's prices were set back to their list prices: the layers on it
// are gone with them.  Inside the caller's transaction, behind its guard.
void zaboraviSlojeve(const QSqlDatabase& db, int racun);

// Items `rbr` of the open bill `izvor` go to the open bill `cilj` (a merge
// into another table's bill, a split part moved): the records of their
// layers go with them onto `cilj`'s header, joined with its layer of the
// same kind (the card with them), so every item keeps each layer once and
// taking a layer back on `cilj` gives them back their prices.  False, and
// nothing written, when the two bills' layers cannot be one: a kind on both
// at another percentage or by another card, or the two kinds applied in
// opposite orders.  Inside the caller's transaction, both headers locked,
// before the items move.  Throws BazaGreska.
bool prenesiSlojeve(const QSqlDatabase& db, int izvor, int cilj, const QList<int>& rbr);

// Item `kopija` of the open bill was made as a copy of its item `original`
// ("Ponovi": the same price and discount): every layer that changed the
// original records the copy as it recorded the original, so taking a layer
// back gives the copy the price the original gets, and applying it again
// leaves the copy alone.  Inside the caller's transaction, behind the
// bill's guard.  Throws BazaGreska.
void kopirajUSlojeve(const QSqlDatabase& db, int racun, int original, int kopija);

enum class Ishod {
    Promenjeno,   // the prices changed (or there was nothing to take back)
    VecPrimenjen, // the same change is already on the bill: nothing changed
    Promenjen,    // the bill is no longer open on that table: PORUKA_RACUN_PROMENJEN
    Greska,       // database failure, rolled back: Baza::PORUKA_PROMENA or PORUKA_ZAKLJUCANO
};
struct Rezultat {
    Ishod ishod = Ishod::Greska;
    QString poruka;           // for a message box (Promenjen, Greska)
    bool ok() const { return ishod == Ishod::Promenjeno; }
};

// The VIP discount of `procenat` percent on every open item of the bill;
// `Popust` of each item becomes the percentage, and the bill keeps the card
// (`kartica`, vip.id; 0 for none) for its settlement.  With the discount
// already on the bill, the same card at the same percentage takes only the
// items that do not have it yet (merged in, or entered since); refused
// (VecPrimenjen) when every open item has it, or another card or
// percentage is on the bill.
Rezultat primeniVip(const QSqlDatabase& db, int sto, int racun, double procenat, int kartica = 0,
                    std::optional<int> generacija = {});
// Takes the VIP discount back ("Ponisti"), the card with it; nothing to do
// without one.
Rezultat ponistiVip(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija = {});

// The web-order surcharge on every open item of the bill (`Popust` is not
// touched); while it is on, only on the items that do not have it yet.
Rezultat ukljuciWww(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija = {});
// Takes the surcharge back; nothing to do without one.
Rezultat iskljuciWww(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija = {});

// A card read on the VIP panel (Enter in its card field).
struct Citanje {
    std::optional<Kartica> kartica;  // the holder found (nothing: no such card)
    Rezultat rezultat;
    // The panel's message label: "Ne postoji korisnik", "Popust je već
    // uključen", or empty.
    QString oznaka;
};
// No such card: PORUKA_NEMA_KORISNIKA, and a VIP discount already on the
// bill is taken back.  A discount already applied: PORUKA_VEC_UKLJUCEN and
// nothing changes (the second read does not replace the first card).
// Otherwise the card's discount is applied.
Citanje procitajKarticu(const QSqlDatabase& db, int sto, int racun, const QString& brojKartice,
                        std::optional<int> generacija = {});

// The web order box: `dostavaWww` is the setting DOSTAVA_WWW; only "2..."
// changes prices ("1..." marks the bill as a web order at settlement and
// nothing else).  Ticking applies the surcharge, unticking takes it back.
Rezultat wwwPromena(const QSqlDatabase& db, int sto, int racun, bool stiklirano, const QString& dostavaWww,
                    std::optional<int> generacija = {});

} // namespace VipPosao
