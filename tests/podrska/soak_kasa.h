#pragma once
// The soak's tills: many tills on one database through a busy evening, each
// a thread of its own with its own connection, till number, `cmd` row and
// gateway folder, driving the floor's work functions (the same ones the
// screens call) in a seeded random mix on a few shared tables.  What each
// till saw is kept for the checks of the books afterwards (tst_soak).

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <random>

namespace Soak {

// ---------------------------------------------------------------------------
// How big the evening is.

struct Okvir {
    int kase = 4;
    int sekundi = 10;
    int operacija = 20000;        // per till
    int stolova = 6;
    quint32 seme = 20260509;

    // The size set in the environment (bench/soak.sh), within bounds.
    static Okvir izOkruzenja();
};

// ---------------------------------------------------------------------------
// The floor as seeded.

struct ArtikalSale {
    int rbr;
    const char* naziv;
    int vrsta;            // artikli.VrstaArtikli
    int sankKuhinja;
    double usluzna;       // UsluznaKolicina
    double cena;          // MPCena
    double nabCena;
    double lager;         // opening stock (goods receipt), also the second counter
};

// Rakija is short on purpose: the stock check refuses once it is sold out.
inline constexpr ArtikalSale ARTIKLI[] = {
    {1, "Pivo 0,5", Kod::Vrsta::Artikal, Kod::SankKuhinja::Sank, 1, 250, 120, 100000},
    {2, "Viski", Kod::Vrsta::Artikal, Kod::SankKuhinja::Sank, 0.03, 400, 2500, 1000},
    {3, "Espresso", Kod::Vrsta::Ostalo, Kod::SankKuhinja::Sank, 1, 150, 40, 100000},
    {4, "Pica", Kod::Vrsta::SopstveniProizvod, Kod::SankKuhinja::Kuhinja, 1, 900, 0, 0},
    {5, "Brašno", Kod::Vrsta::Sirovina, Kod::SankKuhinja::Nista, 1, 60, 50, 100000},
    {6, "Sir", Kod::Vrsta::Sirovina, Kod::SankKuhinja::Nista, 1, 700, 500, 100000},
    {7, "Dostava", Kod::Vrsta::Usluga, Kod::SankKuhinja::Nista, 1, 200, 30, 0},
    {8, "Rakija", Kod::Vrsta::Artikal, Kod::SankKuhinja::Oba, 0.05, 300, 900, 3},
    {9, "Ćevapi", Kod::Vrsta::Artikal, Kod::SankKuhinja::Kuhinja, 1, 650, 300, 100000},
    {10, "Limunada", Kod::Vrsta::Ostalo, Kod::SankKuhinja::Oba, 1, 240, 60, 100000},
};

const ArtikalSale* artikal(int rbr);
// Whether an article of this kind keeps a stock.
bool imaLager(int vrsta);

// The pizza's recipe: raw material, quantity in one pizza.
inline const QList<QPair<int, double>> NORMATIV_PICE{{5, 0.2}, {6, 0.1}};

// Article buttons: button number, article, how often it is tapped.  Button 9
// is a raw material: the tap inserts nothing and says nothing.
struct DugmeSale {
    int rbr;
    int artikal;
    int tezina;
};
inline constexpr DugmeSale DUGMAD[] = {{1, 1, 30}, {2, 2, 8}, {3, 3, 20}, {4, 4, 10}, {5, 7, 3},
                                       {6, 8, 8},  {7, 9, 10}, {8, 10, 10}, {9, 5, 1}};

inline const QList<int> SOBE{201, 202};          // hotel rooms with an open bill
inline const QList<int> KONTA{Kod::Konto::Konobar, Kod::Konto::Kuca100, Kod::Konto::Kuca101, Kod::Konto::Kuca102,
                              Kod::Konto::Kuca105};
inline const QString LOZINKA_BRISANJA = QStringLiteral("4321");
constexpr int PRVI_KONOBAR = 20;          // konobar.rbr of till k's waiter: PRVI_KONOBAR + k
constexpr int POCETAK_BROJACA = 100000;   // cmd.HCP* before the first file

// Delivery, the VIP card, side dishes and guest names.
constexpr int KUPAC = 1;                  // partneri.SifraKomintenta of the delivery customer
constexpr int VOZAC = 90;                 // konobar.rbr of the driver
constexpr int VIP_KARTICA = 1;            // vip.id
inline const QString BROJ_KARTICE = QStringLiteral("4400");
constexpr double VIP_POPUST = 10;
// Side dishes: prilog.rbr, article, text.
struct PrilogSale {
    int rbr;
    int artikal;
    const char* opis;
};
inline constexpr PrilogSale PRILOZI[] = {{1, 4, "Bez luka"}, {2, 4, "Ljuto"}, {3, 9, "Kajmak"}, {4, 9, "Lepinja sa strane"}};
// Guest names a round gets, letters of every kind (they fit the column).
inline const QStringList GOSTI{QStringLiteral("Đorđe"), QStringLiteral("Ćira Čolić"), QStringLiteral("Žana"),
                               QStringLiteral("Ana")};

// The share of actions that must commit in a working evening (the rest
// are refusals a waiter meets: sold out, changed at another till, ...).
constexpr double NAJMANJE_IZVRSENO = 0.5;
// The only database errors a till may meet: lock conflicts between tills
// (each is retried and then told as "Drugi korisnik ...").
inline const QStringList DOZVOLJENE_GRESKE{QStringLiteral("zastoj (1213)"), QStringLiteral("isteklo čekanje (1205)"),
                                           QStringLiteral("račun zauzet (1205)")};

// ---------------------------------------------------------------------------
// What the tills share while they work.

// The first line of a message, numbers left out: one kind of refusal.
QString vrstaPoruke(const QString& poruka);

// What the work code reported through qWarning (database errors it rolled
// back on), counted by kind instead of printed: install brojiUpozorenja as
// the message handler, keeping the one before in g_prethodni.
extern QMutex g_upozorenjaBrava;
extern QMap<QString, int> g_upozorenja;
extern QtMessageHandler g_prethodni;
void brojiUpozorenja(QtMsgType tip, const QMessageLogContext& kontekst, const QString& tekst);

// ---------------------------------------------------------------------------
// One till.

struct Brojilo {
    int pokusaja = 0;
    int uspelo = 0;
    qint64 ms = 0;                 // time in the work functions
    QMap<QString, int> odbijeno;   // kind of refusal -> how many
};

// A settlement as the till saw it.
struct Naplata {
    int kasa = 0;
    int racun = 0;                 // the open bill paid from
    int broj = 0;                  // the bill that holds the paid items
    NaplataPosao::Iznosi iznosi;
    QString artikli, racunFajl;    // the receipt's two files
    qint64 ms = 0;                 // how long the call took
    NaplataPosao::Dostava dostava; // the delivery it was paid with
    std::optional<int> vip;        // the card it was paid with
};

// A bill put on hold as the till saw it.
struct Cekanje {
    int racun = 0;                 // the bill now on hold
    qint64 pare = 0;
    qint64 ms = 0;
};

// A receipt file delivered by a settlement that did not end as settled.
struct Isporuceno {
    int kasa = 0;
    int racun = 0;
    QString ime;
    NaplataPosao::Ishod::Stanje stanje;
};

struct StavkaPogleda {
    int rbr = 0;
    int tura = 0;
    int podeli = 0;
    int artikal = 0;
    double kolicina = 0;
};

// What the till's screen shows of a table: its bill and the open items.
struct Pogled {
    int sto = 0;
    int racun = 0;
    QList<StavkaPogleda> stavke;

    QList<int> ture() const
    {
        QList<int> t;
        for (const StavkaPogleda& s : stavke)
            if (!t.contains(s.tura))
                t << s.tura;
        return t;
    }
    QList<int> rbr(int podeli) const
    {
        QList<int> r;
        for (const StavkaPogleda& s : stavke)
            if (s.podeli == podeli)
                r << s.rbr;
        return r;
    }
};

class Kasa {
public:
    Kasa(int broj, const Okvir& okvir, const QString& folder);

    int broj() const { return m_broj; }
    const QString& folder() const { return m_folder; }

    // Works on its own connection until the deadline or its operation count.
    void radi(const QSqlDatabase& db, const QDeadlineTimer& rok);

    const QMap<QString, Brojilo>& akcije() const { return m_akcije; }
    const QList<Naplata>& naplate() const { return m_naplate; }
    const QList<Isporuceno>& isporuceno() const { return m_isporuceno; }
    const QList<Cekanje>& cekanja() const { return m_cekanja; }
    const QMap<int, double>& uneto() const { return m_uneto; }
    int unetihStavki() const { return m_unetihStavki; }
    // Items whose insert lost its connection at the commit with the
    // database unreadable afterwards: the till cannot know whether they are in.
    const QMap<int, double>& neizvesno() const { return m_neizvesno; }
    int neizvesnihStavki() const { return m_neizvesnihStavki; }
    const QMap<QString, double>& stornirano() const { return m_stornirano; }
    int storniranihStavki() const { return m_storniranihStavki; }
    int neisporucenih() const { return m_neisporucenih; }

private:
    bool novcic(double verovatnoca) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < verovatnoca; }
    int slucajan(int od, int doUkljucivo) { return std::uniform_int_distribution<int>(od, doUkljucivo)(m_rng); }
    template <typename T>
    T jedan(const QList<T>& l) { return l.at(slucajan(0, int(l.size()) - 1)); }

    // The waiter's hand between reading the screen and tapping: a stale view
    // on purpose, now and then.
    void pauza();

    void zabelezi(const QString& akcija, bool ok, const QString& poruka = QString());

    Pogled procitaj(int sto);

    int drugiSto(int sto);

    void korak();

    // A round of one to four taps on article buttons.
    void unos(const Pogled& p);

    // "Ponovi" on a row of the bill grid.
    void ponovi(const Pogled& p);

    // A price typed on the floor for an article of the bill: the list price
    // or a tenth off it.
    void cena(const Pogled& p);

    SankPosao::Postavke postavke(int sto) const;

    // A ticket or pre-bill run, with what it told the user.
    void stampa(const QString& akcija, const std::function<SankPosao::Ishod(const SankPosao::Stampa&)>& posao);

    void sank(const Pogled& p);

    void predracun(const Pogled& p);

    void podela(const Pogled& p);

    // A move of the table's bill (or its split part) to another table.
    template <typename Zahtev>
    Zahtev naDrugiSto(const Pogled& p);

    void premesti(const Pogled& p);

    void podeluNaSto(const Pogled& p);

    void naSobu(const Pogled& p);

    // One item off the bill; the password panel when the item was announced.
    void storno(const Pogled& p);

    void stornoRacuna(const Pogled& p);

    // The scope the payment screen is opened for, and its amount as shown.
    struct Obim {
        Opseg opseg = Opseg::CeoRacun;
        int tura = 0;
        NaplataPosao::Stavke stavke;
    };
    std::optional<Obim> obim(const Pogled& p, bool ceo = false);

    void cekanje(const Pogled& p);

    // The payment screen for the table's bill; with a card, the whole bill
    // paid with it.
    void naplati(const Pogled& p, std::optional<int> kartica = std::nullopt);

    // "Popust na ceo racun" of 10 %, or the discounts taken back.
    void popust(const Pogled& p);

    // The delivery screen: the customer, the driver and his float on the
    // bill, or the delivery taken off it.
    void dostava(const Pogled& p);

    // The VIP panel of the payment screen: the card read, its discount on
    // the bill, then either the bill paid with the card or the discount
    // taken back.
    void vip(const Pogled& p);

    // A side dish onto an item's note (its count goes up), or the note cleared.
    void prilog(const Pogled& p);

    // "Gost": a guest name onto a round.
    void gost(const Pogled& p);

    // Right after a tap under the same-waiter rule: the bill it landed on
    // was opened by this till's waiter (a bill merged away since is gone).
    void proveriIstogKonobara(int racun);

    // A database error the till's own reads met (the work functions report
    // theirs through qWarning).
    void greskaBaze(const QString& akcija, const BazaGreska& e);

public:
    const QMap<int, int>& prilozi() const { return m_prilozi; }
    const QStringList& prekrsaji() const { return m_prekrsaji; }
    const QStringList& greskeBaze() const { return m_greskeBaze; }

private:
    int m_broj;
    Okvir m_okvir;
    QString m_folder;
    std::mt19937 m_rng;
    int m_konobar = 0;
    QString m_ime;
    QSqlDatabase m_db;
    QElapsedTimer m_sat;

    QMap<QString, Brojilo> m_akcije;
    QList<Naplata> m_naplate;
    QList<Isporuceno> m_isporuceno;
    QList<Cekanje> m_cekanja;
    QMap<int, double> m_uneto;             // article -> quantity entered
    int m_unetihStavki = 0;
    QMap<int, double> m_neizvesno;         // article -> quantity whose insert may or may not be in
    int m_neizvesnihStavki = 0;
    QMap<QString, double> m_stornirano;    // article name -> quantity taken off one by one
    int m_storniranihStavki = 0;
    int m_neisporucenih = 0;               // ticket, pre-bill or display runs that failed
    QMap<int, int> m_prilozi;              // side dish -> times added
    QStringList m_prekrsaji;               // rules the till saw broken while it worked
    QStringList m_greskeBaze;              // database errors of the till's own reads
};

// The floor the tills work on: their `cmd` rows and waiters, the house
// accounts, tables and hotel rooms, articles with their opening stock as a
// goods receipt, the pizza's recipe, article buttons, the delivery customer
// and driver, the VIP card, side dishes and the deletion password.
// Returns article -> opening stock.
QMap<int, double> napuni(const QSqlDatabase& db, const Okvir& okvir);

} // namespace Soak
