// Many tills on one database through a busy evening.  Each till is a thread
// of its own with its own connection, till number, `cmd` row and gateway
// folder; it drives the floor's work functions (the same ones the screens
// call) in a seeded random mix on a few shared tables, so that tills collide
// on purpose: claim and add rounds, repeat an item, change a price, "Šank",
// pre-bills, split marks, moves and merges (to tables and hotel rooms),
// storno, bills on hold and payments of the whole bill, a round or the split
// part; discounts on the whole bill, delivery data, a VIP card's discount
// (paid with the card or taken back), side dishes on items, guest names of
// rounds, and the same-waiter rule on some taps.  Afterwards the books are
// checked, each rule on its own: bills and tables, items, totals, receipt
// files and their names, turnover and stock, delivery and card data as
// paid, side-dish counts, notes and guest names, that nothing was left half
// done -- and that the evening was a working one: enough of the actions
// committed, and no database error but a lock conflict.
//
// Short form by default: 4 tills for 10 seconds.  Longer runs are set from
// the environment (bench/soak.sh):
//   QM_SOAK_KASE       tills (threads)                     4
//   QM_SOAK_SEKUNDI    how long the tills work             10
//   QM_SOAK_OPERACIJA  most operations per till            20000
//   QM_SOAK_STOLOVA    shared tables                       tills × 3 / 2, at least 6
//   QM_SOAK_SEME       seed of the mix                     20260509

#include "kod/baza/baza.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/sala/podela_posao.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/prilog_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/naplata/vip_posao.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace {

// ---------------------------------------------------------------------------
// How big the evening is.

int celobrojno(const char* ime, int podrazumevano, int najmanje, int najvise)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(ime, &ok);
    return ok ? std::clamp(v, najmanje, najvise) : podrazumevano;
}

struct Okvir {
    int kase = 4;
    int sekundi = 10;
    int operacija = 20000;        // per till
    int stolova = 6;
    quint32 seme = 20260509;

    static Okvir izOkruzenja()
    {
        Okvir o;
        o.kase = celobrojno("QM_SOAK_KASE", o.kase, 1, 50);
        o.sekundi = celobrojno("QM_SOAK_SEKUNDI", o.sekundi, 1, 24 * 3600);
        o.operacija = celobrojno("QM_SOAK_OPERACIJA", o.operacija, 1, 100000000);
        o.stolova = celobrojno("QM_SOAK_STOLOVA", std::max(6, o.kase * 3 / 2), 2, 200);
        o.seme = quint32(celobrojno("QM_SOAK_SEME", int(o.seme), 0, std::numeric_limits<int>::max()));
        return o;
    }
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
const ArtikalSale ARTIKLI[] = {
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

const ArtikalSale* artikal(int rbr)
{
    for (const ArtikalSale& a : ARTIKLI)
        if (a.rbr == rbr)
            return &a;
    return nullptr;
}

bool imaLager(int vrsta)
{
    return vrsta != Kod::Vrsta::Usluga;
}

// The pizza's recipe: raw material, quantity in one pizza.
const QList<QPair<int, double>> NORMATIV_PICE{{5, 0.2}, {6, 0.1}};

// Article buttons: button number, article, how often it is tapped.  Button 9
// is a raw material: the tap inserts nothing and says nothing.
struct DugmeSale {
    int rbr;
    int artikal;
    int tezina;
};
const DugmeSale DUGMAD[] = {{1, 1, 30}, {2, 2, 8}, {3, 3, 20}, {4, 4, 10}, {5, 7, 3},
                            {6, 8, 8},  {7, 9, 10}, {8, 10, 10}, {9, 5, 1}};

const QList<int> SOBE{201, 202};          // hotel rooms with an open bill
const QList<int> KONTA{Kod::Konto::Konobar, Kod::Konto::Kuca100, Kod::Konto::Kuca101, Kod::Konto::Kuca102,
                       Kod::Konto::Kuca105};
const QString LOZINKA_BRISANJA = QStringLiteral("4321");
constexpr int PRVI_KONOBAR = 20;          // konobar.rbr of till k's waiter: PRVI_KONOBAR + k
constexpr int POCETAK_BROJACA = 100000;   // cmd.HCP* before the first file

// Delivery, the VIP card, side dishes and guest names.
constexpr int KUPAC = 1;                  // partneri.SifraKomintenta of the delivery customer
constexpr int VOZAC = 90;                 // konobar.rbr of the driver
constexpr int VIP_KARTICA = 1;            // vip.id
const QString BROJ_KARTICE = QStringLiteral("4400");
constexpr double VIP_POPUST = 10;
// Side dishes: prilog.rbr, article, text.
struct PrilogSale {
    int rbr;
    int artikal;
    const char* opis;
};
const PrilogSale PRILOZI[] = {{1, 4, "Bez luka"}, {2, 4, "Ljuto"}, {3, 9, "Kajmak"}, {4, 9, "Lepinja sa strane"}};
// Guest names a round gets, letters of every kind (they fit the column).
const QStringList GOSTI{QStringLiteral("Đorđe"), QStringLiteral("Ćira Čolić"), QStringLiteral("Žana"),
                        QStringLiteral("Ana")};

// The share of actions that must commit in a working evening (the rest
// are refusals a waiter meets: sold out, changed at another till, ...).
constexpr double NAJMANJE_IZVRSENO = 0.5;
// The only database errors a till may meet: lock conflicts between tills
// (each is retried and then told as "Drugi korisnik ...").
const QStringList DOZVOLJENE_GRESKE{QStringLiteral("zastoj (1213)"), QStringLiteral("isteklo čekanje (1205)")};

// ---------------------------------------------------------------------------
// What the tills share while they work.

// The first line of a message, numbers left out: one kind of refusal.
QString vrstaPoruke(const QString& poruka)
{
    QString prvi = poruka.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    prvi.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    return prvi.isEmpty() ? QStringLiteral("(tiho)") : prvi;
}

// What the work code reported through qWarning (database errors it rolled
// back on), counted by kind instead of printed.
QMutex g_upozorenjaBrava;
QMap<QString, int> g_upozorenja;
QtMessageHandler g_prethodni = nullptr;

void brojiUpozorenja(QtMsgType tip, const QMessageLogContext& kontekst, const QString& tekst)
{
    if (tip == QtWarningMsg && tekst.startsWith(QLatin1String("Quelmari:"))) {
        const QString vrsta = tekst.contains(QLatin1String("Deadlock found"))       ? QStringLiteral("zastoj (1213)")
                              : tekst.contains(QLatin1String("Lock wait timeout")) ? QStringLiteral("isteklo čekanje (1205)")
                                                                                   : vrstaPoruke(tekst);
        QMutexLocker brava(&g_upozorenjaBrava);
        ++g_upozorenja[vrsta];
        return;
    }
    if (g_prethodni)
        g_prethodni(tip, kontekst, tekst);
}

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
    Kasa(int broj, const Okvir& okvir, const QString& folder)
        : m_broj(broj), m_okvir(okvir), m_folder(folder), m_rng(okvir.seme + 7919u * quint32(broj))
    {
        m_konobar = PRVI_KONOBAR + broj;
        m_ime = QStringLiteral("Konobar %1").arg(broj);
    }

    int broj() const { return m_broj; }
    const QString& folder() const { return m_folder; }

    // Works on its own connection until the deadline or its operation count.
    void radi(const QSqlDatabase& db, const QDeadlineTimer& rok)
    {
        // A wait longer than this is a fault worth seeing within the run.
        Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));
        m_db = db;
        const auto pusti = qScopeGuard([this] { m_db = QSqlDatabase(); });
        for (int i = 0; i < m_okvir.operacija && !rok.hasExpired(); ++i)
            korak();
    }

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
    void pauza()
    {
        if (novcic(0.4))
            QThread::usleep(ulong(slucajan(0, 2500)));
        m_sat.start();
    }

    void zabelezi(const QString& akcija, bool ok, const QString& poruka = QString())
    {
        Brojilo& b = m_akcije[akcija];
        ++b.pokusaja;
        b.ms += m_sat.restart();
        if (ok)
            ++b.uspelo;
        else
            ++b.odbijeno[vrstaPoruke(poruka)];
    }

    Pogled procitaj(int sto)
    {
        Pogled p;
        p.sto = sto;
        const std::optional<OtvoreniSto::Sto> s = OtvoreniSto::procitaj(m_db, sto);
        p.racun = s ? s->racun : 0;
        if (p.racun == 0)
            return p;
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT RBR, Tura, Podeli, SifraRobe, Kolicina FROM zaduzenjestavke WHERE BrojDokumenta = :B"
            " AND Naplaceno = 0 ORDER BY Tura, RBR"), {{QStringLiteral("B"), p.racun}});
        while (q.next())
            p.stavke.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                             q.value(4).toDouble()});
        return p;
    }

    int drugiSto(int sto)
    {
        int cilj = slucajan(1, m_okvir.stolova - 1);
        return cilj >= sto ? cilj + 1 : cilj;
    }

    void korak()
    {
        const Pogled p = procitaj(slucajan(1, m_okvir.stolova));
        if (p.racun == 0) {
            unos(p);
            return;
        }
        enum { Unos, Ponovi, Cena, Sank, Predracun, Podela, Premesti, PodeluNaSto, NaSobu, Storno, StornoRacuna,
               Cekanje, Naplati, Popust, Dostava, Vip, Prilog, Gost };
        static const int TEZINE[] = {26, 3, 2, 12, 5, 10, 6, 3, 1, 6, 1, 5, 20, 3, 3, 3, 5, 3};
        std::discrete_distribution<int> izbor(std::begin(TEZINE), std::end(TEZINE));
        switch (izbor(m_rng)) {
        case Unos: unos(p); break;
        case Ponovi: ponovi(p); break;
        case Cena: cena(p); break;
        case Sank: sank(p); break;
        case Predracun: predracun(p); break;
        case Podela: podela(p); break;
        case Premesti: premesti(p); break;
        case PodeluNaSto: podeluNaSto(p); break;
        case NaSobu: naSobu(p); break;
        case Storno: storno(p); break;
        case StornoRacuna: stornoRacuna(p); break;
        case Cekanje: cekanje(p); break;
        case Popust: popust(p); break;
        case Dostava: dostava(p); break;
        case Vip: vip(p); break;
        case Prilog: prilog(p); break;
        case Gost: gost(p); break;
        default: naplati(p); break;
        }
    }

    // A round of one to four taps on article buttons.
    void unos(const Pogled& p)
    {
        static const int TEZINE = [] {
            int s = 0;
            for (const DugmeSale& d : DUGMAD)
                s += d.tezina;
            return s;
        }();
        static const QStringList KOLICINE{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("0.5"), QStringLiteral("3")};
        int racun = p.racun;
        bool novaTura = racun != 0 && novcic(0.35);
        const int tapova = slucajan(1, 4);
        pauza();
        for (int i = 0; i < tapova; ++i) {
            int n = slucajan(1, TEZINE);
            const DugmeSale* d = std::begin(DUGMAD);
            while (n > d->tezina) {
                n -= d->tezina;
                ++d;
            }
            UnosPosao::Zahtev z;
            z.sto = p.sto;
            z.racun = racun;
            z.kasa = m_broj;
            z.konobar = m_konobar;
            z.imeKonobara = m_ime;
            z.dugme = d->rbr;
            z.kolicina = jedan(KOLICINE);
            z.popust = novcic(0.05) ? QStringLiteral("10") : QStringLiteral("0");
            z.novaTura = novaTura;
            // Now and then the same-waiter rule: only the bill's opener adds to it.
            z.istiKonobar = novcic(0.25);
            z.lager = UnosPosao::ProveraLagera::Proveri;
            z.displej = true;
            const UnosPosao::Rezultat r = UnosPosao::unesi(m_db, z);
            zabelezi(QStringLiteral("unos"), r.ok, r.poruka);
            if (!r.displej.isEmpty() && !UnosPosao::posaljiDispleju(m_db, m_broj, m_folder, r.displej))
                ++m_neisporucenih;
            if (r.ok) {
                m_uneto[d->artikal] += UnosPosao::kolicina(z.kolicina);
                ++m_unetihStavki;
                racun = r.racun;
                if (z.istiKonobar)
                    proveriIstogKonobara(r.racun);
                if (r.novaTuraPotrosena)
                    novaTura = false;
            } else {
                if (r.poruka == UnosPosao::PORUKA_NEIZVESNA_STAVKA) {
                    m_neizvesno[d->artikal] += UnosPosao::kolicina(z.kolicina);
                    ++m_neizvesnihStavki;
                }
                if (r.osveziRacun)
                    racun = r.racun;   // the screen reads the table again
            }
        }
    }

    // "Ponovi" on a row of the bill grid.
    void ponovi(const Pogled& p)
    {
        if (p.stavke.isEmpty())
            return;
        const StavkaPogleda s = jedan(p.stavke);
        pauza();
        const OtvoreniRacun::Rezultat r =
            OtvoreniSto::ponovi(m_db, p.racun, p.sto, s.rbr, m_konobar, QStringLiteral("0"), false);
        zabelezi(QStringLiteral("ponovi"), r.ok, r.poruka);
        if (r.ok) {
            m_uneto[s.artikal] += s.kolicina;
            ++m_unetihStavki;
        } else if (r.poruka == Baza::PORUKA_NEIZVESNO) {
            m_neizvesno[s.artikal] += s.kolicina;
            ++m_neizvesnihStavki;
        }
    }

    // A price typed on the floor for an article of the bill: the list price
    // or a tenth off it.
    void cena(const Pogled& p)
    {
        if (p.stavke.isEmpty())
            return;
        const ArtikalSale* a = artikal(jedan(p.stavke).artikal);
        if (!a)
            return;
        pauza();
        QString poruka;
        const bool ok = UnosPosao::promeniCenu(m_db, p.sto, p.racun, a->rbr,
                                               novcic(0.5) ? a->cena : UnosPosao::cenaSaPopustom(a->cena, 10),
                                               std::nullopt, &poruka);
        zabelezi(QStringLiteral("promena cene"), ok, poruka);
    }

    SankPosao::Postavke postavke(int sto) const
    {
        SankPosao::Postavke p;
        p.nefiskalni = QStringLiteral("1");        // tickets and pre-bills as HCP text documents
        p.ceneNefiskalni = QStringLiteral("1");
        p.putanjaFk = m_folder;
        p.brojKase = QString::number(m_broj);
        p.konobar = m_ime;
        p.sto = sto;
        return p;
    }

    // A ticket or pre-bill run, with what it told the user.
    void stampa(const QString& akcija, const std::function<SankPosao::Ishod(const SankPosao::Stampa&)>& posao)
    {
        QStringList poruke;
        SankPosao::Stampa s;
        s.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return true; };
        s.uredi = [](Izvestaj&) {};
        s.javi = [&poruke](Poruka::Vrsta, const QString& tekst) { poruke << tekst; };
        const SankPosao::Ishod i = posao(s);
        if (!i.ok)
            ++m_neisporucenih;
        zabelezi(akcija, i.ok, poruke.join(QLatin1Char('\n')));
    }

    void sank(const Pogled& p)
    {
        pauza();
        stampa(QStringLiteral("šank"), [&](const SankPosao::Stampa& s) {
            return SankPosao::posalji(m_db, p.racun, postavke(p.sto), s);
        });
    }

    void predracun(const Pogled& p)
    {
        const QList<int> ture = p.ture();
        const bool tura = ture.size() > 1 && novcic(0.5);
        const int t = tura ? jedan(ture) : 0;
        pauza();
        stampa(QStringLiteral("predračun"), [&](const SankPosao::Stampa& s) {
            return SankPosao::predracun(m_db, p.racun, tura ? Opseg::Tura : Opseg::CeoRacun, t, postavke(p.sto), s);
        });
    }

    void podela(const Pogled& p)
    {
        const QList<int> van = p.rbr(0), u = p.rbr(1);
        pauza();
        PodelaPosao::Rezultat r;
        if (novcic(0.05)) {
            // The table opened again: an unfinished split does not survive it.
            try {
                OtvoreniSto::ocistiPodelu(m_db, p.sto);
                zabelezi(QStringLiteral("otvaranje stola"), true);
            } catch (const BazaGreska& e) {
                greskaBaze(QStringLiteral("otvaranje stola"), e);
            }
        } else if (novcic(0.05)) {
            r = PodelaPosao::ocisti(m_db, p.racun, p.sto);
            zabelezi(QStringLiteral("podela: očisti"), r.ok, r.poruka);
        } else if (!van.isEmpty() && (u.isEmpty() || novcic(0.7))) {
            r = PodelaPosao::dodaj(m_db, p.racun, p.sto, jedan(van));
            zabelezi(QStringLiteral("podela: dodaj"), r.ok, r.poruka);
        } else if (!u.isEmpty()) {
            r = PodelaPosao::vrati(m_db, p.racun, p.sto, jedan(u));
            zabelezi(QStringLiteral("podela: vrati"), r.ok, r.poruka);
        }
    }

    // A move of the table's bill (or its split part) to another table.
    template <typename Zahtev>
    Zahtev naDrugiSto(const Pogled& p)
    {
        Zahtev z;
        z.izvor = p.sto;
        z.racun = p.racun;
        z.cilj = drugiSto(p.sto);
        z.konobar = m_konobar;
        z.istiKonobar = QStringLiteral("0");   // any waiter may move any bill
        return z;
    }

    void premesti(const Pogled& p)
    {
        const auto z = naDrugiSto<PremestanjePosao::ZahtevStola>(p);
        pauza();
        const PremestanjePosao::Rezultat r = PremestanjePosao::promeniSto(m_db, z);
        zabelezi(QStringLiteral("premesti sto"), r.ok, r.poruka);
    }

    void podeluNaSto(const Pogled& p)
    {
        if (p.rbr(1).isEmpty())
            return;
        auto z = naDrugiSto<PremestanjePosao::ZahtevPodele>(p);
        z.kasa = m_broj;
        pauza();
        const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSto(m_db, z);
        zabelezi(QStringLiteral("podela na sto"), r.ok, r.poruka);
    }

    void naSobu(const Pogled& p)
    {
        PremestanjePosao::ZahtevSobe z;
        z.sto = p.sto;
        z.racun = p.racun;
        z.brojSobe = jedan(SOBE);
        z.konobar = m_konobar;
        z.istiKonobar = QStringLiteral("0");
        pauza();
        if (!p.rbr(1).isEmpty() && novcic(0.5)) {
            const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSobu(m_db, z);
            zabelezi(QStringLiteral("podela na sobu"), r.ok, r.poruka);
        } else {
            const PremestanjePosao::Rezultat r = PremestanjePosao::naSobu(m_db, z);
            zabelezi(QStringLiteral("na sobu"), r.ok, r.poruka);
        }
    }

    // One item off the bill; the password panel when the item was announced.
    void storno(const Pogled& p)
    {
        if (p.stavke.isEmpty())
            return;
        StornoPosao::Zahtev z;
        z.racun = p.racun;
        z.sto = p.sto;
        z.rbr = jedan(p.stavke).rbr;
        z.konobar = m_ime;
        z.overiBrisanje = QStringLiteral("1");
        z.stampajStorno = QStringLiteral("0");
        pauza();
        StornoPosao::Rezultat r = StornoPosao::obrisiStavku(m_db, z);
        if (r.traziLozinku) {
            zabelezi(QStringLiteral("storno"), false, QStringLiteral("(traži lozinku)"));
            z.lozinka = LOZINKA_BRISANJA;
            r = StornoPosao::obrisiStavku(m_db, z);
        }
        zabelezi(QStringLiteral("storno"), r.ok, r.poruka);
        if (r.ok) {
            m_stornirano[r.listic.artikal] += r.listic.kolicina;
            ++m_storniranihStavki;
        }
    }

    void stornoRacuna(const Pogled& p)
    {
        pauza();
        const StornoPosao::Rezultat r =
            StornoPosao::obrisiRacun(m_db, p.racun, p.sto, m_ime, QStringLiteral("2"), LOZINKA_BRISANJA);
        zabelezi(QStringLiteral("storno računa"), r.ok, r.poruka);
    }

    // The scope the payment screen is opened for, and its amount as shown.
    struct Obim {
        Opseg opseg = Opseg::CeoRacun;
        int tura = 0;
        NaplataPosao::Stavke stavke;
    };
    std::optional<Obim> obim(const Pogled& p, bool ceo = false)
    {
        Obim o;
        const QList<int> ture = p.ture();
        if (ceo)
            ;
        else if (!p.rbr(1).isEmpty() && novcic(0.5))
            o.opseg = Opseg::Podela;
        else if (ture.size() > 1 && novcic(0.35))
            o.opseg = Opseg::Tura;
        if (o.opseg == Opseg::Tura)
            o.tura = jedan(ture);
        try {
            o.stavke = NaplataPosao::stavke(m_db, p.racun, o.opseg, o.tura);
        } catch (const BazaGreska& e) {
            greskaBaze(QStringLiteral("čitanje naplate"), e);
            return std::nullopt;
        }
        if (o.stavke.rbr.isEmpty())
            return std::nullopt;
        return o;
    }

    void cekanje(const Pogled& p)
    {
        const std::optional<Obim> o = obim(p);
        if (!o)
            return;
        CekanjePosao::Zahtev z;
        z.kod = jedan(KONTA);
        z.opseg = o->opseg;
        z.racun = p.racun;
        z.sto = p.sto;
        z.kasa = m_broj;
        z.tura = o->tura;
        z.konobar = m_konobar;
        z.izdao = m_konobar;
        z.iznos = Formati::izPara(o->stavke.ukupno);
        pauza();
        QElapsedTimer sat;
        sat.start();
        const CekanjePosao::Rezultat r = CekanjePosao::stavi(m_db, z);
        static const char* const IMENA[] = {"čekanje: ceo račun", "čekanje: tura", "čekanje: podela"};
        zabelezi(QString::fromUtf8(IMENA[int(o->opseg)]), r.ok, r.poruka);
        if (r.ok)
            m_cekanja.append({r.racun, o->stavke.ukupno, sat.elapsed()});
    }

    // The payment screen for the table's bill; with a card, the whole bill
    // paid with it.
    void naplati(const Pogled& p, std::optional<int> kartica = std::nullopt)
    {
        const std::optional<Obim> o = obim(p, kartica.has_value());
        if (!o)
            return;
        NaplataPosao::Zahtev z;
        z.racun = p.racun;
        z.opseg = o->opseg;
        z.tura = o->tura;
        z.sto = p.sto;
        z.brojKase = m_broj;
        z.konobar = m_konobar;
        z.iznosi.ukupno = o->stavke.ukupno;
        const qint64 u = z.iznosi.ukupno;
        switch (slucajan(0, 3)) {
        case 0: z.iznosi.kartica = u; break;
        case 1: z.iznosi.kartica = std::uniform_int_distribution<qint64>(0, u)(m_rng); break;
        case 2: z.iznosi.cek = u / 2; break;
        default: break;
        }
        z.iznosi.gotovina = u - z.iznosi.kartica - z.iznosi.cek;
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = m_folder;
        // A delivery on the bill goes with the whole bill, as the payment
        // screen reads it.
        if (o->opseg == Opseg::CeoRacun) {
            try {
                if (const auto d = DostavaPosao::dostava(m_db, p.racun))
                    z.dostava = NaplataPosao::dostava(QStringLiteral("1"), QString::number(d->podaci.kusur),
                                                      QStringLiteral("1"), d->podaci.vozac);
            } catch (const BazaGreska& e) {
                greskaBaze(QStringLiteral("čitanje dostave"), e);
                return;
            }
        }
        pauza();
        QElapsedTimer sat;
        sat.start();
        const NaplataPosao::Ishod i = NaplataPosao::naplati(m_db, z);
        static const char* const IMENA[] = {"naplata: ceo račun", "naplata: tura", "naplata: podela"};
        zabelezi(QString::fromUtf8(IMENA[int(o->opseg)]), i.naplaceno(), i.poruka);
        if (i.naplaceno()) {
            m_naplate.append({m_broj, p.racun, i.broj, z.iznosi, i.isporuka.artikli.ime, i.isporuka.racun.ime,
                              sat.elapsed(), z.dostava, i.vip});
            return;
        }
        for (const Isporuka* f : {&i.isporuka.artikli, &i.isporuka.racun})
            if (f->ok)
                m_isporuceno.append({m_broj, p.racun, f->ime, i.stanje});
    }

    // "Popust na ceo racun" of 10 %, or the discounts taken back.
    void popust(const Pogled& p)
    {
        pauza();
        if (novcic(0.6)) {
            const Baza::Ishod i = PopustPosao::naCeoRacun(m_db, p.sto, p.racun, 10);
            zabelezi(QStringLiteral("popust: ceo račun"), i.ok, i.poruka);
        } else {
            const Baza::Ishod i = PopustPosao::ponisti(m_db, p.sto, p.racun);
            zabelezi(QStringLiteral("popust: poništi"), i.ok, i.poruka);
        }
    }

    // The delivery screen: the customer, the driver and his float on the
    // bill, or the delivery taken off it.
    void dostava(const Pogled& p)
    {
        pauza();
        if (novcic(0.7)) {
            DostavaPosao::PodaciDostave d;
            d.kupac = KUPAC;
            d.vozac = VOZAC;
            d.kusur = novcic(0.5) ? 500 : 0;
            d.spremiZa = QStringLiteral("20:15");
            d.komentar = QStringLiteral("Zvono ne radi");
            const DostavaPosao::Rezultat r = DostavaPosao::upisiDostavu(m_db, p.sto, p.racun, d);
            zabelezi(QStringLiteral("dostava: upiši"), r.ok(), r.poruka);
        } else {
            const DostavaPosao::Rezultat r = DostavaPosao::obrisiDostavu(m_db, p.sto, p.racun);
            zabelezi(QStringLiteral("dostava: obriši"), r.ok(), r.poruka);
        }
    }

    // The VIP panel of the payment screen: the card read, its discount on
    // the bill, then either the bill paid with the card or the discount
    // taken back.
    void vip(const Pogled& p)
    {
        std::optional<VipPosao::Kartica> k;
        try {
            k = VipPosao::kartica(m_db, BROJ_KARTICE);
        } catch (const BazaGreska& e) {
            greskaBaze(QStringLiteral("vip: kartica"), e);
            return;
        }
        if (!k) {
            zabelezi(QStringLiteral("vip: kartica"), false, VipPosao::PORUKA_NEMA_KORISNIKA);
            return;
        }
        pauza();
        const VipPosao::Rezultat r = VipPosao::primeniVip(m_db, p.sto, p.racun, k->popust, k->id);
        // Another till's discount already on the bill: this one gives none.
        zabelezi(QStringLiteral("vip: popust"), r.ok(),
                 r.ishod == VipPosao::Ishod::VecPrimenjen ? VipPosao::PORUKA_VEC_UKLJUCEN : r.poruka);
        if (!r.ok())
            return;
        if (const Pogled sada = procitaj(p.sto); sada.racun == p.racun && novcic(0.6)) {
            naplati(sada, k->id);
            return;
        }
        const VipPosao::Rezultat n = VipPosao::ponistiVip(m_db, p.sto, p.racun);
        zabelezi(QStringLiteral("vip: poništi"), n.ok(), n.poruka);
    }

    // A side dish onto an item's note (its count goes up), or the note cleared.
    void prilog(const Pogled& p)
    {
        if (p.stavke.isEmpty())
            return;
        const StavkaPogleda s = jedan(p.stavke);
        pauza();
        if (novcic(0.85)) {
            const PrilogSale& pr = PRILOZI[slucajan(0, int(std::size(PRILOZI)) - 1)];
            const PrilogPosao::Rezultat r = PrilogPosao::dodaj(m_db, p.racun, p.sto, s.rbr, pr.rbr);
            zabelezi(QStringLiteral("prilog: dodaj"), r.ok, r.poruka);
            if (r.ok)
                ++m_prilozi[pr.rbr];
        } else {
            const PrilogPosao::Rezultat r = PrilogPosao::obrisi(m_db, p.racun, p.sto, s.rbr);
            zabelezi(QStringLiteral("prilog: obriši"), r.ok, r.poruka);
        }
    }

    // "Gost": a guest name onto a round.
    void gost(const Pogled& p)
    {
        const QList<int> ture = p.ture();
        if (ture.isEmpty())
            return;
        pauza();
        QString poruka;
        const bool ok = UnosPosao::postaviGosta(m_db, p.sto, p.racun, jedan(ture), jedan(GOSTI), &poruka);
        zabelezi(QStringLiteral("gost"), ok, poruka);
    }

    // Right after a tap under the same-waiter rule: the bill it landed on
    // was opened by this till's waiter (a bill merged away since is gone).
    void proveriIstogKonobara(int racun)
    {
        try {
            const QVariant izdao = Baza::vrednost(m_db, QStringLiteral(
                "SELECT RacunIzdao FROM zaduzenje WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), racun}});
            if (izdao.isValid() && izdao.toInt() != m_konobar)
                m_prekrsaji << QStringLiteral("kasa %1: konobar %2 dodao na račun %3 koji je otvorio konobar %4"
                                              " (pravilo istog konobara)")
                                   .arg(m_broj).arg(m_konobar).arg(racun).arg(izdao.toInt());
        } catch (const BazaGreska& e) {
            greskaBaze(QStringLiteral("isti konobar"), e);
        }
    }

    // A database error the till's own reads met (the work functions report
    // theirs through qWarning).
    void greskaBaze(const QString& akcija, const BazaGreska& e)
    {
        zabelezi(akcija, false, e.poruka());
        if (!e.zakljucavanje())
            m_greskeBaze << QStringLiteral("kasa %1, %2: %3").arg(m_broj).arg(akcija, e.poruka());
    }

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

// ---------------------------------------------------------------------------
// Reading the books.

bool isto(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a) + std::fabs(b));
}

QString broj(double v)
{
    return Formati::opsti(std::round(v * 1e6) / 1e6);
}

// Every row of `sql`, its columns joined by " | ".
QStringList redovi(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {})
{
    QStringList r;
    QSqlQuery q = Baza::izvrsi(db, sql, p);
    const int kolona = q.record().count();
    while (q.next()) {
        QStringList k;
        for (int i = 0; i < kolona; ++i)
            k << q.value(i).toString();
        r << k.join(QStringLiteral(" | "));
    }
    return r;
}

// Every row of each query in turn.
QStringList redovi(const QSqlDatabase& db, std::initializer_list<QString> upiti)
{
    QStringList r;
    for (const QString& sql : upiti)
        r += redovi(db, sql);
    return r;
}

// A receipt file as the gateway reads it.
struct Isecak {
    bool procitan = false;
    QMap<QPair<int, qint64>, double> stavke;   // (article, price in para) -> quantity
    qint64 zbir = 0;                           // para: Σ price × quantity
    qint64 gotovina = 0, kartica = 0, cek = 0;
};

Isecak procitajIsecak(const QString& putanja)
{
    Isecak r;
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    static const QRegularExpression STAVKA(QStringLiteral("<DATA BCR=\"(\\d+)\" PRC=\"([^\"]*)\" AMN=\"([^\"]*)\""));
    static const QRegularExpression PLACANJE(QStringLiteral("<DATA PAY=\"(.)\" AMN=\"([^\"]*)\""));
    r.procitan = true;
    for (const QByteArray& red : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(red);
        if (const auto m = STAVKA.match(t); m.hasMatch()) {
            const qint64 cena = Formati::uPare(m.captured(2).toDouble());
            const double kolicina = m.captured(3).toDouble();
            r.stavke[{m.captured(1).toInt(), cena}] += kolicina;
            r.zbir += Formati::uPare(Formati::izPara(cena) * kolicina);
        } else if (const auto m = PLACANJE.match(t); m.hasMatch()) {
            const qint64 iznos = Formati::uPare(m.captured(2).toDouble());
            (m.captured(1) == u"G" ? r.gotovina : m.captured(1) == u"K" ? r.kartica : r.cek) += iznos;
        }
    }
    return r;
}

// The article codes and prices (para) of an article file.
QMap<int, qint64> procitajArtikle(const QString& putanja)
{
    QMap<int, qint64> r;
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    static const QRegularExpression RED(QStringLiteral("PLU=\"(-?\\d+)\".*BCR=\"(-?\\d+)\" PRC=\"(\\d+)\""));
    for (const QByteArray& red : f.readAll().split('\n')) {
        const auto m = RED.match(QString::fromUtf8(red));
        if (m.hasMatch())
            r.insert(m.captured(1) != u"-1" ? m.captured(1).toInt() : m.captured(2).toInt(), m.captured(3).toLongLong());
    }
    return r;
}

// A bill as the database keeps it.
struct RacunKnjige {
    int broj = 0;
    int sto = 0;
    int soba = 0;
    bool naplacen = false;
    qint64 ukupno = 0, kes = 0, kartica = 0, cek = 0, naCekanju = 0;
    QDateTime vreme;                         // the payment's (or hold's) time
    QMap<QPair<int, qint64>, double> stavke; // (article, price in para) -> quantity
    qint64 zbirStavki = 0;
    int brojStavki = 0;
    int kucna = 0, vozac = 0, vip = 0;       // KucnaDostava, Vozac, VIP
    qint64 vozacKusur = 0;
    bool cekanje() const { return naCekanju != 0; }
};

} // namespace

class TstSoak : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    Okvir m_okvir;
    Poruke::Snimac m_poruke;                 // no message box ever opens
    std::vector<std::unique_ptr<Kasa>> m_kase;
    QStringList m_kvarovi;                   // what stopped a till before its time
    QMap<int, RacunKnjige> m_racuni;         // every bill after the run
    QMap<int, double> m_pocetniLager;        // article -> opening stock
    double m_trajanje = 0;
    QMap<QString, qint64> m_zakljucavanja;   // server lock counters during the run

    // ---- seeding

    void napuni()
    {
        for (int k = 1; k <= m_okvir.kase; ++k) {
            Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:K)"), {{QStringLiteral("K"), k}});
            Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES (:R, :I, :L, 0)"),
                         {{QStringLiteral("R"), PRVI_KONOBAR + k}, {QStringLiteral("I"), QStringLiteral("Konobar %1").arg(k)},
                          {QStringLiteral("L"), QString::number(1000 + k)}});
        }
        for (int kod : KONTA) {
            const int red = Kod::Konto::redKonobara(kod);
            if (red > 0)
                Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, Indikator) VALUES (:R, :I, 0)"),
                             {{QStringLiteral("R"), red}, {QStringLiteral("I"), QStringLiteral("Kuća %1").arg(kod)}});
        }
        Sala::stolovi(db, m_okvir.stolova);
        for (int i = 0; i < SOBE.size(); ++i)
            Sala::racunSobe(db, SOBE.at(i), i + 1);

        for (const ArtikalSale& a : ARTIKLI) {
            const bool lager = imaLager(a.vrsta) && a.lager > 0;
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, UsluznaKolicina, MPCena, NabCena, PDV,"
                " Tarifa, Kolicina_Lager, Kolicina_D) VALUES (:R, :N, :V, :SK, :U, :C, :NC, 20, 3, :L, :L)"),
                {{QStringLiteral("R"), a.rbr}, {QStringLiteral("N"), QString::fromUtf8(a.naziv)},
                 {QStringLiteral("V"), a.vrsta}, {QStringLiteral("SK"), a.sankKuhinja},
                 {QStringLiteral("U"), a.usluzna}, {QStringLiteral("C"), a.cena}, {QStringLiteral("NC"), a.nabCena},
                 {QStringLiteral("L"), lager ? a.lager : 0.0}});
            m_pocetniLager.insert(a.rbr, lager ? a.lager : 0.0);
            // The opening stock is a goods receipt: the stock check reads it from turnover.
            if (lager)
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO promet (DatumDok, BrDok, TipDok, UlazKol, SifraRobe, NabCena, VremeUneto)"
                    " VALUES (CURDATE(), 0, :T, :L, :R, :NC, NOW())"),
                    {{QStringLiteral("T"), Kod::TipDok::Prijemnica}, {QStringLiteral("L"), a.lager},
                     {QStringLiteral("R"), a.rbr}, {QStringLiteral("NC"), a.nabCena}});
        }
        for (const auto& [sirovina, kolicina] : NORMATIV_PICE)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (4, :S, :K)"),
                         {{QStringLiteral("S"), sirovina}, {QStringLiteral("K"), kolicina}});
        for (const DugmeSale& d : DUGMAD)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :D, :A)"),
                         {{QStringLiteral("R"), d.rbr}, {QStringLiteral("D"), QString::fromUtf8(artikal(d.artikal)->naziv).left(17)},
                          {QStringLiteral("A"), d.artikal}});
        // Delivery: a customer and a driver; a VIP card; side dishes.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon)"
                                        " VALUES (:K, 'Milica Đurić', 'Njegoševa 12', '011 555 123')"),
                     {{QStringLiteral("K"), KUPAC}});
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES (:R, 'Vozač', '999', 0)"),
                     {{QStringLiteral("R"), VOZAC}});
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (:I, 'Stalni gost', :K, :P)"),
                     {{QStringLiteral("I"), VIP_KARTICA}, {QStringLiteral("K"), BROJ_KARTICE},
                      {QStringLiteral("P"), VIP_POPUST}});
        for (const PrilogSale& pr : PRILOZI)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO prilog (rbr, SifraArtikla, OpisPriloga, Frekvencija) VALUES (:R, :A, :O, 0)"),
                         {{QStringLiteral("R"), pr.rbr}, {QStringLiteral("A"), pr.artikal},
                          {QStringLiteral("O"), QString::fromUtf8(pr.opis)}});
        // The deletion password, kept as its hash (few rounds: the tills check it often).
        StornoPosao::obezbediKolonu(db);
        Baza::izvrsi(db, QStringLiteral("UPDATE password SET BrisanjeStavke = :H"),
                     {{QStringLiteral("H"), Lozinke::hesiraj(LOZINKA_BRISANJA, 1000)}});
    }

    // ---- the evening

    // The server's lock counters (for the whole server: other test programs
    // may share it).
    QMap<QString, qint64> brojaciZakljucavanja()
    {
        QMap<QString, qint64> m;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SHOW GLOBAL STATUS WHERE Variable_name IN ('Innodb_deadlocks', 'Innodb_row_lock_waits',"
            " 'Innodb_row_lock_time_max')"));
        while (q.next())
            m.insert(q.value(0).toString(), q.value(1).toLongLong());
        return m;
    }

    void radi()
    {
        for (int k = 1; k <= m_okvir.kase; ++k) {
            const QString folder = m_dir.filePath(QStringLiteral("fk%1").arg(k));
            QVERIFY(QDir().mkpath(folder));
            m_kase.push_back(std::make_unique<Kasa>(k, m_okvir, folder));
        }
        m_zakljucavanja = brojaciZakljucavanja();
        g_prethodni = qInstallMessageHandler(brojiUpozorenja);
        const QDeadlineTimer rok(qint64(m_okvir.sekundi) * 1000);
        QElapsedTimer sat;
        sat.start();
        std::vector<std::unique_ptr<Sala::KasaUNiti>> niti;
        for (auto& k : m_kase) {
            Kasa* kasa = k.get();
            niti.push_back(Sala::uNiti(QStringLiteral("soak_kasa%1").arg(kasa->broj()),
                                       [kasa, rok](const QSqlDatabase& veza) { radiKrozRestart(*kasa, veza, rok); }));
        }
        restartUToku(rok);
        // A till's last step ends within its lock wait; far past that it is stuck.
        const QDeadlineTimer kraj = rok + 120000;
        for (auto& n : niti)
            if (const QString kvar = n->zavrsi(kraj); !kvar.isEmpty())
                m_kvarovi << kvar;
        m_trajanje = sat.elapsed() / 1000.0;
        qInstallMessageHandler(g_prethodni);
        const QMap<QString, qint64> posle = brojaciZakljucavanja();
        for (auto it = posle.cbegin(); it != posle.cend(); ++it)
            if (!it.key().endsWith(QLatin1String("_max")))
                m_zakljucavanja[it.key()] = it.value() - m_zakljucavanja.value(it.key());
            else
                m_zakljucavanja[it.key()] = it.value();
    }

    void izvestaj()
    {
        QMap<QString, Brojilo> ukupno;
        for (const auto& k : m_kase)
            for (auto it = k->akcije().cbegin(); it != k->akcije().cend(); ++it) {
                Brojilo& b = ukupno[it.key()];
                b.pokusaja += it->pokusaja;
                b.uspelo += it->uspelo;
                b.ms += it->ms;
                for (auto o = it->odbijeno.cbegin(); o != it->odbijeno.cend(); ++o)
                    b.odbijeno[o.key()] += o.value();
            }
        int pokusaja = 0, uspelo = 0;
        for (const Brojilo& b : std::as_const(ukupno)) {
            pokusaja += b.pokusaja;
            uspelo += b.uspelo;
        }
        qInfo("soak: seme %u, %d kasa, %d stolova, %.1f s", m_okvir.seme, m_okvir.kase, m_okvir.stolova, m_trajanje);
        qInfo("soak: %d operacija (%.0f op/s), %d izvršeno (%.0f op/s)", pokusaja, pokusaja / m_trajanje, uspelo,
              uspelo / m_trajanje);
        for (auto it = ukupno.cbegin(); it != ukupno.cend(); ++it) {
            qInfo("soak: %-22s %6d pokušaja %6d izvršeno %7.1f ms", qPrintable(it.key()), it->pokusaja, it->uspelo,
                  double(it->ms) / std::max(1, it->pokusaja));
            for (auto o = it->odbijeno.cbegin(); o != it->odbijeno.cend(); ++o)
                qInfo("soak:     odbijeno %5d × %s", o.value(), qPrintable(o.key()));
        }
        for (auto it = g_upozorenja.cbegin(); it != g_upozorenja.cend(); ++it)
            qInfo("soak: upozorenje radnog koda %5d × %s", it.value(), qPrintable(it.key()));
        qInfo("soak: server: zastoja %lld (i ponovljeni), čekanja na bravu %lld, najduže čekanje od pokretanja servera %lld ms",
              m_zakljucavanja.value(QStringLiteral("Innodb_deadlocks")),
              m_zakljucavanja.value(QStringLiteral("Innodb_row_lock_waits")),
              m_zakljucavanja.value(QStringLiteral("Innodb_row_lock_time_max")));
    }

    // Every bill with its items, read once after the run.
    void procitajKnjige()
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrojDokumenta, STO, SOBA_OPIS, Naplaceno, Ukupno, Kes, Kartica, Cek, NaCekanju,"
            " TIMESTAMP(DatumDokumenta, VremeDokumenta), KucnaDostava, Vozac, VIP, Vozac_Kusur FROM zaduzenje"));
        while (q.next()) {
            RacunKnjige r;
            r.broj = q.value(0).toInt();
            r.sto = q.value(1).toInt();
            r.soba = q.value(2).toInt();
            r.naplacen = q.value(3).toInt() != 0;
            r.ukupno = Formati::uPare(q.value(4).toDouble());
            r.kes = Formati::uPare(q.value(5).toDouble());
            r.kartica = Formati::uPare(q.value(6).toDouble());
            r.cek = Formati::uPare(q.value(7).toDouble());
            r.naCekanju = Formati::uPare(q.value(8).toDouble());
            r.vreme = q.value(9).toDateTime();
            r.kucna = q.value(10).toInt();
            r.vozac = q.value(11).toInt();
            r.vip = q.value(12).toInt();
            r.vozacKusur = Formati::uPare(q.value(13).toDouble());
            m_racuni.insert(r.broj, r);   // a number twice is its own rule's fault
        }
        q = Baza::izvrsi(db, QStringLiteral("SELECT BrojDokumenta, SifraRobe, Cena, Kolicina FROM zaduzenjestavke"));
        while (q.next()) {
            auto it = m_racuni.find(q.value(0).toInt());
            if (it == m_racuni.end())
                continue;
            const double cena = q.value(2).toDouble(), kolicina = q.value(3).toDouble();
            it->stavke[{q.value(1).toInt(), Formati::uPare(cena)}] += kolicina;
            it->zbirStavki += Formati::uPare(cena * kolicina);
            ++it->brojStavki;
        }
    }

    // Settled through the payment (not on hold).
    QList<RacunKnjige> naplaceni() const
    {
        QList<RacunKnjige> l;
        for (const RacunKnjige& r : m_racuni)
            if (r.naplacen && !r.cekanje())
                l << r;
        return l;
    }

    QMap<int, const Naplata*> naplatePoBroju(QStringList* dvaput = nullptr) const
    {
        QMap<int, const Naplata*> m;
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                if (m.contains(n.broj) && dvaput)
                    *dvaput << QStringLiteral("račun %1 naplaćen dvaput: kasa %2 (%3) i kasa %4 (%5)")
                                   .arg(n.broj).arg(m[n.broj]->kasa).arg(m[n.broj]->racunFajl).arg(n.kasa).arg(n.racunFajl);
                m.insert(n.broj, &n);
            }
        return m;
    }

    QString folder(int kasa) const { return m_kase.at(kasa - 1)->folder(); }

    // Receipt files the journal lists as issued for a bill that was not
    // recorded: "<till>/<file>" -> the bill and the reason.
    QMap<QString, QString> uDnevniku() const
    {
        QMap<QString, QString> m;
        QFile f(NaplataDnevnik::putanja());
        if (!f.open(QIODevice::ReadOnly))
            return m;
        while (!f.atEnd()) {
            const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(u'\t');
            if (p.value(1) != u"NEEVIDENTIRAN")
                continue;
            const QString opis = QStringLiteral("račun %1 sto %2: %3").arg(p.value(2), p.value(3), p.value(7));
            m.insert(p.value(4) + u'/' + p.value(5), opis);
            m.insert(p.value(4) + u'/' + p.value(6), opis);
        }
        return m;
    }

    static void prijavi(const QString& pravilo, const QStringList& prekrsaji)
    {
        if (prekrsaji.isEmpty())
            return;
        constexpr int NAJVISE = 40;
        QString t = QStringLiteral("%1: %2 prekršaja\n  ").arg(pravilo).arg(prekrsaji.size());
        t += prekrsaji.mid(0, NAJVISE).join(QStringLiteral("\n  "));
        if (prekrsaji.size() > NAJVISE)
            t += QStringLiteral("\n  ... i još %1").arg(prekrsaji.size() - NAJVISE);
        QFAIL(qPrintable(t));
    }

    // ---- the server restarted mid-run
    //
    // The evening runs on a server of the soak's own, so that it can be
    // stopped and started under the tills without touching the shared test
    // server; the tills meet it gone, say so, reconnect and go on.  Without
    // a server of its own the soak runs on the shared one and skips the
    // restart.

    std::unique_ptr<TestBaza::PrivatniServer> m_server;
    bool m_restartovan = false;

    void vlastitiServer()
    {
        m_server = std::make_unique<TestBaza::PrivatniServer>();
        if (!m_server->radi()) {
            qInfo("soak: bez sopstvenog servera (%s), bez restarta", qPrintable(m_server->greska()));
            m_server.reset();
        }
    }

    // Halfway through the evening: stop the server, leave it down a moment,
    // start it again.
    void restartUToku(const QDeadlineTimer& rok)
    {
        if (!m_server)
            return;
        QThread::msleep(quint64(std::max<qint64>(0, rok.remainingTime() / 2)));
        QElapsedTimer sat;
        sat.start();
        s_restart.storeRelease(RestartUToku);
        const bool zaustavljen = m_server->zaustavi();
        QThread::msleep(300);
        const bool pokrenut = m_server->pokreni();
        m_restartovan = zaustavljen && pokrenut;
        s_nazad = QDeadlineTimer(ZaOporavak);
        s_restart.storeRelease(RestartGotov);
        qInfo("soak: server restartovan za %lld ms%s", qint64(sat.elapsed()),
              m_restartovan ? "" : qPrintable(QStringLiteral(" -- neuspešno: ") + m_server->greska()));
    }

    // A till goes on after the server came back: what stopped it mid-step
    // was the server being away, nothing of its own.
    // On a loaded machine the restart can outlast the evening: a till whose
    // time ran out while the server was away, or before its connection came
    // back, simply ends.  A connection still lost well after the server is
    // back is a fault.
    static void radiKrozRestart(Kasa& kasa, const QSqlDatabase& veza, const QDeadlineTimer& rok)
    {
        for (;;) {
            try {
                kasa.radi(veza, rok);
                return;
            } catch (const BazaGreska& e) {
                if (!e.prekinutaVeza())
                    throw;
                if (rok.hasExpired()) {
                    const int restart = s_restart.loadAcquire();
                    if (restart == RestartUToku || (restart == RestartGotov && !s_nazad.hasExpired()))
                        return;
                    throw;
                }
                QThread::msleep(50);
            }
        }
    }

    enum { BezRestarta, RestartUToku, RestartGotov };
    static constexpr qint64 ZaOporavak = 30000; // ms after the restart for connections to come back
    static inline QAtomicInt s_restart = BezRestarta;
    static inline QDeadlineTimer s_nazad; // written before s_restart becomes RestartGotov

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_okvir = Okvir::izOkruzenja();
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        QVERIFY(QDir().mkpath(Putanje::podaci()));
        vlastitiServer();
        db = TestBaza::otvori();
        napuni();
        radi();
        izvestaj();
        procitajKnjige();
    }

    void kaseZavrsileRad()
    {
        prijavi(QStringLiteral("kase završile rad"), m_kvarovi);
    }

    // ---- a working evening

    // Refusals are part of the floor's work (sold out, changed at another
    // till); an evening where most actions fail is a broken one, whatever
    // its books say.
    void dovoljnoIzvrseno()
    {
        int pokusaja = 0, uspelo = 0;
        for (const auto& k : m_kase)
            for (const Brojilo& b : k->akcije()) {
                pokusaja += b.pokusaja;
                uspelo += b.uspelo;
            }
        QVERIFY2(pokusaja > 0, "kase nisu ništa pokušale");
        const double udeo = double(uspelo) / pokusaja;
        QVERIFY2(udeo >= NAJMANJE_IZVRSENO,
                 qPrintable(QStringLiteral("izvršeno %1 od %2 akcija (%3 %), najmanje %4 %")
                                .arg(uspelo).arg(pokusaja).arg(udeo * 100, 0, 'f', 1).arg(NAJMANJE_IZVRSENO * 100)));
    }

    void nemaGresakaBazeOsimZakljucavanja()
    {
        QStringList l;
        // While the server restarts, connections drop and are opened again
        // and the tills are told there is no connection: those are the
        // errors allowed then.
        const auto bezVeze = [this](const QString& tekst) {
            return m_restartovan
                && (tekst.contains(Baza::PORUKA_NEMA_VEZE) || tekst.contains(QLatin1String("sa bazom je prekinuta"))
                    || tekst.contains(QLatin1String("sa bazom nije obnovljena")));
        };
        for (auto it = g_upozorenja.cbegin(); it != g_upozorenja.cend(); ++it)
            if (!DOZVOLJENE_GRESKE.contains(it.key()) && !bezVeze(it.key()))
                l << QStringLiteral("%1 × %2").arg(it.value()).arg(it.key());
        for (const auto& k : m_kase)
            for (const QString& g : k->greskeBaze())
                if (!bezVeze(g))
                    l << g;
        prijavi(QStringLiteral("nema greške baze osim zaključavanja"), l);
    }

    void pravilaKasa()
    {
        QStringList l;
        for (const auto& k : m_kase)
            l += k->prekrsaji();
        prijavi(QStringLiteral("pravila kasa poštovana dok su radile"), l);
    }

    // A paid bill carries the delivery and the card the till paid it with;
    // the card keeps the amount of one of the bills paid with it.
    void dostavaIKarticaKaoNaplaceno()
    {
        QStringList l;
        QSet<qint64> kartica;
        // The driver's float is counted once per delivery: a part paid while
        // other items stay open carries none, so the bills paid from one open
        // bill carry at most its float together.
        QHash<int, std::pair<qint64, qint64>> kusurDostave;   // open bill: float, sum carried
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                const RacunKnjige r = m_racuni.value(n.broj);
                const int vip = n.vip ? 1 : 0;
                const qint64 kusur = Formati::uPare(n.dostava.vozacKusur);
                if (kusur != 0) {
                    auto& [najvise, nosi] = kusurDostave[n.racun];
                    najvise = std::max(najvise, kusur);
                    nosi += r.vozacKusur;
                }
                if (r.kucna != n.dostava.kucna || r.vozac != n.dostava.vozac
                    || (r.vozacKusur != kusur && r.vozacKusur != 0) || r.vip != vip)
                    l << QStringLiteral("račun %1: kasa %2 naplatila dostavu %3/vozač %4/kusur %5/VIP %6, u bazi %7/%8/%9/%10")
                             .arg(n.broj).arg(n.kasa).arg(n.dostava.kucna).arg(n.dostava.vozac)
                             .arg(Formati::uPare(n.dostava.vozacKusur)).arg(vip).arg(r.kucna).arg(r.vozac)
                             .arg(r.vozacKusur).arg(r.vip);
                if (n.vip)
                    kartica << qint64(std::nearbyint(Formati::izPara(n.iznosi.ukupno)));
            }
        for (auto it = kusurDostave.cbegin(); it != kusurDostave.cend(); ++it)
            if (it.value().second > it.value().first)
                l << QStringLiteral("dostava računa %1: kusur %2 nose računi ukupno %3 puta")
                         .arg(it.key()).arg(it.value().first).arg(double(it.value().second) / it.value().first);
        const qint64 vrednost = Baza::vrednost(db, QStringLiteral("SELECT vrednost FROM vip WHERE id = :I"),
                                               {{QStringLiteral("I"), VIP_KARTICA}}).toLongLong();
        if (kartica.isEmpty() ? vrednost != 0 : !kartica.contains(vrednost)) {
            QStringList iznosi;
            for (qint64 v : std::as_const(kartica))
                iznosi << QString::number(v);
            l << QStringLiteral("kartica pamti %1, a njome su naplaćeni iznosi %2").arg(vrednost).arg(iznosi.join(u' '));
        }
        // An open bill's delivery is all there or not at all.
        l += redovi(db, QStringLiteral(
            "SELECT CONCAT('otvoren račun ', BrojDokumenta, ': dostava ', KucnaDostava, ', kupac ',"
            " COALESCE(SifraKomintenta, 'nema'), ', vozač ', Vozac) FROM zaduzenje WHERE Naplaceno = 0"
            " AND SOBA_OPIS = 0 AND ((KucnaDostava <> 0) <> (SifraKomintenta IS NOT NULL)"
            " OR (KucnaDostava <> 0 AND Vozac NOT IN (0, %1)))").arg(VOZAC));
        prijavi(QStringLiteral("dostava i kartica kakve su naplaćene"), l);
    }

    // Every side dish counted as often as the tills added it; every note is
    // made of side dishes; every guest name is one a till gave.
    void priloziNapomeneIGosti()
    {
        QStringList l;
        QMap<int, int> dodato;
        for (const auto& k : m_kase)
            for (auto it = k->prilozi().cbegin(); it != k->prilozi().cend(); ++it)
                dodato[it.key()] += it.value();
        QSet<QString> opisi;
        for (const PrilogSale& pr : PRILOZI) {
            opisi << QString::fromUtf8(pr.opis);
            const int f = Baza::vrednost(db, QStringLiteral("SELECT Frekvencija FROM prilog WHERE rbr = :R"),
                                         {{QStringLiteral("R"), pr.rbr}}).toInt();
            if (f != dodato.value(pr.rbr))
                l << QStringLiteral("prilog %1 (%2): dodat %3 puta, Frekvencija %4").arg(pr.rbr)
                         .arg(QString::fromUtf8(pr.opis)).arg(dodato.value(pr.rbr)).arg(f);
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR, Opis, Gost FROM zaduzenjestavke WHERE COALESCE(Opis, '') <> '' OR COALESCE(Gost, '') <> ''"));
        while (q.next()) {
            const QString opis = q.value(1).toString();
            if (!opis.isEmpty()) {
                if (!opis.endsWith(PrilogPosao::ODVAJAC))
                    l << QStringLiteral("stavka %1: napomena \"%2\"").arg(q.value(0).toInt()).arg(opis);
                for (const QString& deo : opis.split(PrilogPosao::ODVAJAC, Qt::SkipEmptyParts))
                    if (!opisi.contains(deo))
                        l << QStringLiteral("stavka %1: napomena \"%2\" ima \"%3\"").arg(q.value(0).toInt()).arg(opis, deo);
            }
            const QString gost = q.value(2).toString();
            if (!gost.isEmpty() && !GOSTI.contains(gost))
                l << QStringLiteral("stavka %1: gost \"%2\"").arg(q.value(0).toInt()).arg(gost);
        }
        prijavi(QStringLiteral("prilozi, napomene i gosti"), l);
    }

    // Discounts, card discounts and typed prices leave every price positive
    // and in whole para, every discount between 0 and 100 %.
    void ceneStavki()
    {
        prijavi(QStringLiteral("cene stavki"), redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', RBR, ' računa ', BrojDokumenta, ': cena ', Cena, ', popust ', Popust)"
            " FROM zaduzenjestavke WHERE Cena <= 0 OR ABS(Cena * 100 - ROUND(Cena * 100)) > 1e-6"
            " OR Popust < 0 OR Popust > 100")));
    }

    void serverRestartovanUToku()
    {
        if (!m_server)
            QSKIP("no server of the soak's own");
        QVERIFY2(m_restartovan, qPrintable(m_server->greska()));
    }

    void brojeviRacunaJedinstveni()
    {
        prijavi(QStringLiteral("brojevi računa jedinstveni"), redovi(db, {
            QStringLiteral(
                "SELECT BrojDokumenta, COUNT(*), GROUP_CONCAT(CONCAT('RBR ', RBR, ' sto ', STO, ' naplaćeno ', Naplaceno))"
                " FROM zaduzenje GROUP BY BrojDokumenta HAVING COUNT(*) > 1"),
            QStringLiteral(
                "SELECT CONCAT('broj ', BrojDokumenta, ' van brojača ', (SELECT Zadyzenje FROM broj)) FROM zaduzenje"
                " WHERE BrojDokumenta <= 0 OR BrojDokumenta > (SELECT Zadyzenje FROM broj)")}));
    }

    void stoImenujeOtvorenRacunSvogStola()
    {
        prijavi(QStringLiteral("sto imenuje otvoren račun svog stola"), redovi(db, {
            QStringLiteral(
                "SELECT CONCAT('sto ', s.Sro, ' -> račun ', s.Racun), COALESCE(GROUP_CONCAT(CONCAT('sto ', z.STO,"
                " ' naplaćeno ', z.Naplaceno, ' soba ', z.SOBA_OPIS)), 'nema računa')"
                " FROM sto s LEFT JOIN zaduzenje z ON z.BrojDokumenta = s.Racun WHERE s.Racun <> 0"
                " GROUP BY s.Sro, s.Racun"
                " HAVING COUNT(z.RBR) <> 1 OR SUM(z.Naplaceno = 0 AND z.STO = s.Sro AND z.SOBA_OPIS = 0) <> 1"),
            QStringLiteral(
                "SELECT CONCAT('račun ', Racun, ' na stolovima ', GROUP_CONCAT(Sro)) FROM sto WHERE Racun <> 0"
                " GROUP BY Racun HAVING COUNT(*) > 1")}));
    }

    void otvorenRacunImaStoIliSobu()
    {
        prijavi(QStringLiteral("otvoren račun ima sto ili sobu"), redovi(db, QStringLiteral(
            "SELECT CONCAT('račun ', z.BrojDokumenta, ' sto ', z.STO, ' soba ', z.SOBA_OPIS, ' stavki ',"
            " (SELECT COUNT(*) FROM zaduzenjestavke s WHERE s.BrojDokumenta = z.BrojDokumenta))"
            " FROM zaduzenje z WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0"
            " AND NOT EXISTS (SELECT 1 FROM sto s WHERE s.Racun = z.BrojDokumenta AND s.Sro = z.STO)")));
    }

    void stavkaPripadaRacunu()
    {
        prijavi(QStringLiteral("stavka pripada postojećem računu"), redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' račun ', s.BrojDokumenta, ' artikal ', s.SifraRobe, ' sto ', s.STO)"
            " FROM zaduzenjestavke s WHERE NOT EXISTS"
            " (SELECT 1 FROM zaduzenje z WHERE z.BrojDokumenta = s.BrojDokumenta)")));
    }

    void nistaDodatoPosleNaplate()
    {
        QStringList l = redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' otvorena na naplaćenom računu ', s.BrojDokumenta)"
            " FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND s.Naplaceno = 0"));
        // The payment reads the clock when it starts and may then wait for
        // the bill's locks: an item is late only beyond that wait.
        QMap<int, qint64> trajanje;
        for (const auto& k : m_kase) {
            for (const Naplata& n : k->naplate())
                trajanje.insert(n.broj, n.ms);
            for (const Cekanje& c : k->cekanja())
                trajanje.insert(c.racun, c.ms);
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT s.RBR, s.UNETO, z.BrojDokumenta, TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta),"
            " TIMESTAMPDIFF(SECOND, TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta), s.UNETO)"
            " FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND s.UNETO > TIMESTAMP(z.DatumDokumenta, z.VremeDokumenta)"));
        while (q.next()) {
            const int racun = q.value(2).toInt();
            if (q.value(4).toLongLong() > trajanje.value(racun) / 1000 + 1)
                l << QStringLiteral("stavka %1 uneta %2, posle naplate računa %3 u %4 (naplata trajala %5 ms)")
                         .arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(racun).arg(q.value(3).toString())
                         .arg(trajanje.value(racun));
        }
        prijavi(QStringLiteral("ništa dodato posle naplate"), l);
    }

    void naplacenRacunSeSlaze()
    {
        QStringList l;
        for (const RacunKnjige& r : std::as_const(m_racuni)) {
            if (!r.naplacen)
                continue;
            const qint64 placeno = r.kes + r.kartica + r.cek + r.naCekanju;
            if (r.ukupno != r.zbirStavki || r.ukupno != placeno || r.brojStavki == 0)
                l << QStringLiteral("račun %1: ukupno %2, stavke %3 (%4), plaćanja %5 (gotovina %6, kartica %7, ček %8,"
                                    " na čekanju %9)")
                         .arg(r.broj).arg(r.ukupno).arg(r.zbirStavki).arg(r.brojStavki).arg(placeno).arg(r.kes)
                         .arg(r.kartica).arg(r.cek).arg(r.naCekanju);
        }
        l += redovi(db, QStringLiteral(
            "SELECT CONCAT('stavka ', s.RBR, ' računa ', z.BrojDokumenta, ': Cekanje ', s.Cekanje, ', račun na čekanju ',"
            " z.NaCekanju) FROM zaduzenjestavke s JOIN zaduzenje z ON z.BrojDokumenta = s.BrojDokumenta"
            " WHERE z.Naplaceno <> 0 AND (s.Cekanje <> 0) <> (z.NaCekanju <> 0)"));
        prijavi(QStringLiteral("naplaćen račun: ukupno = stavke = plaćanja (u parama)"), l);
    }

    void naplacenRacunImaJedanIsecak()
    {
        QStringList l;
        const QMap<int, const Naplata*> poBroju = naplatePoBroju(&l);
        for (const RacunKnjige& r : naplaceni()) {
            const Naplata* n = poBroju.value(r.broj);
            if (!n) {
                l << QStringLiteral("račun %1 (sto %2, ukupno %3) naplaćen bez isečka").arg(r.broj).arg(r.sto).arg(r.ukupno);
                continue;
            }
            const QString put = folder(n->kasa) + u'/' + n->racunFajl;
            const Isecak i = procitajIsecak(put);
            if (!i.procitan) {
                l << QStringLiteral("račun %1: isečak %2 ne postoji").arg(r.broj).arg(put);
                continue;
            }
            QStringList razlike;
            if (i.stavke.keys() != r.stavke.keys())
                razlike << QStringLiteral("artikli");
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it)
                if (!isto(it.value(), i.stavke.value(it.key())))
                    razlike << QStringLiteral("artikal %1 po %2: račun %3, isečak %4")
                                   .arg(it.key().first).arg(it.key().second).arg(broj(it.value()))
                                   .arg(broj(i.stavke.value(it.key())));
            if (i.zbir != r.ukupno)
                razlike << QStringLiteral("zbir isečka %1, račun %2").arg(i.zbir).arg(r.ukupno);
            if (i.gotovina != r.kes || i.kartica != r.kartica || i.cek != r.cek)
                razlike << QStringLiteral("plaćanja isečka %1/%2/%3, račun %4/%5/%6")
                               .arg(i.gotovina).arg(i.kartica).arg(i.cek).arg(r.kes).arg(r.kartica).arg(r.cek);
            QMap<int, qint64> ocekivaniArtikli;
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it)
                ocekivaniArtikli.insert(it.key().first, it.key().second);
            const QMap<int, qint64> artikli = procitajArtikle(folder(n->kasa) + u'/' + n->artikli);
            if (artikli.keys() != ocekivaniArtikli.keys())
                razlike << QStringLiteral("fajl artikala %1 ne odgovara").arg(n->artikli);
            if (!razlike.isEmpty())
                l << QStringLiteral("račun %1, kasa %2, %3: %4").arg(r.broj).arg(n->kasa).arg(n->racunFajl)
                         .arg(razlike.join(QStringLiteral("; ")));
        }
        for (auto it = poBroju.cbegin(); it != poBroju.cend(); ++it) {
            const RacunKnjige r = m_racuni.value(it.key());
            if (!r.naplacen || r.cekanje())
                l << QStringLiteral("kasa %1 javila naplatu računa %2 (iz %3, %4), a u bazi nije naplaćen")
                         .arg(it.value()->kasa).arg(it.key()).arg(it.value()->racun).arg(it.value()->racunFajl);
        }
        prijavi(QStringLiteral("svaki naplaćen račun ima tačno jedan isečak"), l);
    }

    void svakiIsecakImaRacunIliZapis()
    {
        QSet<QString> poznati;     // "<till>/<file>"
        for (const auto& k : m_kase) {
            for (const Naplata& n : k->naplate())
                poznati << QStringLiteral("%1/%2").arg(n.kasa).arg(n.racunFajl)
                        << QStringLiteral("%1/%2").arg(n.kasa).arg(n.artikli);
        }
        const QMap<QString, QString> dnevnik = uDnevniku();
        // The article list of a settlement that stopped before its receipt
        // file could be numbered (the database went away between the two):
        // no receipt was issued.
        QSet<QString> bezRacuna;
        for (const auto& k : m_kase)
            for (const Isporuceno& i : k->isporuceno())
                if (i.stanje == NaplataPosao::Ishod::Stanje::NijeUradjeno && i.ime.startsWith(QLatin1String("ART_")))
                    bezRacuna << QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime);
        QStringList l;
        for (const auto& k : m_kase) {
            for (const Isporuceno& i : k->isporuceno())
                if (!dnevnik.contains(QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime))
                    && !bezRacuna.contains(QStringLiteral("%1/%2").arg(i.kasa).arg(i.ime)))
                    l << QStringLiteral("kasa %1: %2 za račun %3 isporučen (stanje %4), a nije u dnevniku")
                             .arg(i.kasa).arg(i.ime).arg(i.racun).arg(int(i.stanje));
            const QStringList fajlovi =
                QDir(k->folder()).entryList({QStringLiteral("RAC_*"), QStringLiteral("ART_*")}, QDir::Files);
            for (const QString& f : fajlovi) {
                const QString kljuc = QStringLiteral("%1/%2").arg(k->broj()).arg(f);
                if (!poznati.contains(kljuc) && !dnevnik.contains(kljuc) && !bezRacuna.contains(kljuc))
                    l << QStringLiteral("kasa %1: %2 nije ni isečak naplaćenog računa ni u dnevniku").arg(k->broj()).arg(f);
            }
        }
        prijavi(QStringLiteral("svaki isečak pripada naplaćenom računu ili zapisu u dnevniku"), l);
    }

    void imenaFajlovaSeNePonavljaju()
    {
        static const QRegularExpression IME(QStringLiteral("^(ART|RAC|KOM|TXT)_(\\d+)\\.xml$"));
        static const QStringList KOLONE{QStringLiteral("HCPArt"), QStringLiteral("HCPRac"), QStringLiteral("HCPKom"),
                                        QStringLiteral("HCPTxt")};
        static const QStringList PREFIKSI{QStringLiteral("ART"), QStringLiteral("RAC"), QStringLiteral("KOM"),
                                          QStringLiteral("TXT")};
        QStringList l;
        for (const auto& k : m_kase) {
            const QStringList brojaci = redovi(db, QStringLiteral(
                "SELECT CONCAT_WS(',', HCPArt, HCPRac, HCPKom, HCPTxt) FROM cmd WHERE Broj_Kase = :K"),
                {{QStringLiteral("K"), k->broj()}}).value(0).split(u',');
            QMap<QString, QSet<int>> brojevi;
            for (const QString& f : QDir(k->folder()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                const auto m = IME.match(f);
                if (!m.hasMatch()) {
                    l << QStringLiteral("kasa %1: nepoznat fajl %2 (nedovršena isporuka?)").arg(k->broj()).arg(f);
                    continue;
                }
                brojevi[m.captured(1)] << m.captured(2).toInt();
            }
            int isporucenoArt = int(k->naplate().size()), isporucenoRac = isporucenoArt;
            for (const Isporuceno& i : k->isporuceno())
                ++(i.ime.startsWith(u"ART") ? isporucenoArt : isporucenoRac);
            for (int v = 0; v < PREFIKSI.size(); ++v) {
                const QString& prefiks = PREFIKSI.at(v);
                const int brojac = brojaci.value(v).toInt();
                const QSet<int>& s = brojevi.value(prefiks);
                for (int n : s)
                    if (n <= POCETAK_BROJACA || n > brojac)
                        l << QStringLiteral("kasa %1: %2_%3 van brojača %4 = %5").arg(k->broj()).arg(prefiks).arg(n)
                                 .arg(KOLONE.at(v)).arg(brojac);
                // A receipt delivered twice under one name leaves fewer files than deliveries.
                const int isporuceno = prefiks == u"ART" ? isporucenoArt : prefiks == u"RAC" ? isporucenoRac : -1;
                if (isporuceno >= 0 && isporuceno != s.size())
                    l << QStringLiteral("kasa %1: %2 isporuka %3, fajlova %4").arg(k->broj()).arg(prefiks)
                             .arg(isporuceno).arg(s.size());
                // Tickets and display files: a number taken and no file is a failed
                // delivery, or a name written twice.
                if (isporuceno < 0 && k->neisporucenih() == 0) {
                    QStringList rupe;
                    for (int n = POCETAK_BROJACA + 1; n <= brojac; ++n)
                        if (!s.contains(n))
                            rupe << QString::number(n);
                    if (!rupe.isEmpty())
                        l << QStringLiteral("kasa %1: %2 brojevi bez fajla (a nijedna isporuka nije pala): %3")
                                 .arg(k->broj()).arg(prefiks).arg(rupe.mid(0, 20).join(u' '));
                }
            }
        }
        prijavi(QStringLiteral("ime fajla se ne ponavlja po kasi i brojaču"), l);
    }

    void prometOdgovaraNaplacenom()
    {
        // (bill, kind, article, price in para or -1) -> (in, out)
        using Kljuc = std::tuple<int, int, int, qint64>;
        QMap<Kljuc, QPair<double, double>> ocekivano, knjizeno;
        for (const RacunKnjige& r : naplaceni()) {
            for (auto it = r.stavke.cbegin(); it != r.stavke.cend(); ++it) {
                const ArtikalSale* a = artikal(it.key().first);
                if (!a)
                    continue;
                const double kol = it.value();
                const qint64 cena = it.key().second;
                switch (a->vrsta) {
                case Kod::Vrsta::Artikal:
                case Kod::Vrsta::Ostalo:
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol * a->usluzna;
                    break;
                case Kod::Vrsta::SopstveniProizvod:
                    ocekivano[{r.broj, Kod::TipDok::UlazProizvoda, a->rbr, cena}].first += kol * a->usluzna;
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol * a->usluzna;
                    for (const auto& [sirovina, k] : NORMATIV_PICE)
                        ocekivano[{r.broj, Kod::TipDok::Sirovina, sirovina, -1}].second += kol * k;
                    break;
                case Kod::Vrsta::Usluga:
                    ocekivano[{r.broj, Kod::TipDok::Prodaja, a->rbr, cena}].second += kol;
                    break;
                default:
                    break;
                }
            }
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrDok, TipDok, SifraRobe, Cena, UlazKol, IzlazKol FROM promet WHERE TipDok IN (:A, :B, :C)"),
            {{QStringLiteral("A"), Kod::TipDok::Prodaja}, {QStringLiteral("B"), Kod::TipDok::UlazProizvoda},
             {QStringLiteral("C"), Kod::TipDok::Sirovina}});
        while (q.next()) {
            const int tip = q.value(1).toInt();
            const qint64 cena = tip == Kod::TipDok::Sirovina ? -1 : Formati::uPare(q.value(3).toDouble());
            QPair<double, double>& k = knjizeno[{q.value(0).toInt(), tip, q.value(2).toInt(), cena}];
            k.first += q.value(4).toDouble();
            k.second += q.value(5).toDouble();
        }
        QStringList l;
        std::set<Kljuc> kljucevi;
        for (auto it = ocekivano.cbegin(); it != ocekivano.cend(); ++it)
            kljucevi.insert(it.key());
        for (auto it = knjizeno.cbegin(); it != knjizeno.cend(); ++it)
            kljucevi.insert(it.key());
        for (const Kljuc& k : kljucevi) {
            const QPair<double, double> o = ocekivano.value(k), s = knjizeno.value(k);
            if (!isto(o.first, s.first) || !isto(o.second, s.second))
                l << QStringLiteral("račun %1 vrsta %2 artikal %3 cena %4: očekivano ulaz %5 izlaz %6, knjiženo ulaz %7"
                                    " izlaz %8%9")
                         .arg(std::get<0>(k)).arg(std::get<1>(k)).arg(std::get<2>(k)).arg(std::get<3>(k))
                         .arg(broj(o.first), broj(o.second), broj(s.first), broj(s.second))
                         .arg(m_racuni.contains(std::get<0>(k)) ? QString() : QStringLiteral(" (nema tog računa)"));
        }
        prijavi(QStringLiteral("promet (200) odgovara naplaćenim stavkama"), l);
    }

    void lagerOdgovaraKretanju()
    {
        QStringList l;
        // The stock against its movements.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT a.rbr, a.Naziv, a.VrstaArtikli, a.Kolicina_Lager,"
            " (SELECT COALESCE(SUM(p.UlazKol), 0) - COALESCE(SUM(p.IzlazKol), 0) FROM promet p WHERE p.SifraRobe = a.rbr)"
            " FROM artikli a ORDER BY a.rbr"));
        while (q.next()) {
            if (!imaLager(q.value(2).toInt()))
                continue;
            const double lager = q.value(3).toDouble(), kretanje = q.value(4).toDouble();
            if (!isto(lager, kretanje))
                l << QStringLiteral("%1 %2: Kolicina_Lager %3, promet %4").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(lager), broj(kretanje));
            if (kretanje < -1e-9)
                l << QStringLiteral("%1 %2: prodato više nego što je bilo (%3)").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(kretanje));
        }
        // The second counter against the items put on hold.
        QMap<int, double> drugi = m_pocetniLager;
        q = Baza::izvrsi(db, QStringLiteral("SELECT SifraRobe, Kolicina FROM zaduzenjestavke WHERE Cekanje <> 0"));
        while (q.next()) {
            const ArtikalSale* a = artikal(q.value(0).toInt());
            const double kol = q.value(1).toDouble();
            if (!a)
                continue;
            if (a->vrsta == Kod::Vrsta::Artikal || a->vrsta == Kod::Vrsta::Ostalo)
                drugi[a->rbr] -= kol * a->usluzna;
            else if (a->vrsta == Kod::Vrsta::SopstveniProizvod)
                for (const auto& [sirovina, k] : NORMATIV_PICE)
                    drugi[sirovina] -= kol * k;
        }
        q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, Naziv, Kolicina_D FROM artikli ORDER BY rbr"));
        while (q.next())
            if (!isto(q.value(2).toDouble(), drugi.value(q.value(0).toInt())))
                l << QStringLiteral("%1 %2: Kolicina_D %3, očekivano %4").arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), broj(q.value(2).toDouble()), broj(drugi.value(q.value(0).toInt())));
        prijavi(QStringLiteral("lager odgovara kretanju robe"), l);
    }

    void nistaNijeOstaloNedovrseno()
    {
        QStringList l = redovi(db, {
            QStringLiteral(
                "SELECT CONCAT('otvoren račun ', z.BrojDokumenta, ' ima naplaćenu stavku ', s.RBR, ' (čekanje ',"
                " s.Cekanje, ')') FROM zaduzenje z JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
                " WHERE z.Naplaceno = 0 AND (s.Naplaceno <> 0 OR s.Cekanje <> 0)"),
            QStringLiteral(
                "SELECT CONCAT('otvoren račun ', z.BrojDokumenta, ' stola ', z.STO, ' nema stavki')"
                " FROM zaduzenje z WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0"
                " AND NOT EXISTS (SELECT 1 FROM zaduzenjestavke s WHERE s.BrojDokumenta = z.BrojDokumenta)"),
            QStringLiteral(
                "SELECT CONCAT('stavka ', s.RBR, ' računa ', z.BrojDokumenta, ' stola ', z.STO, ' kaže sto ', s.STO)"
                " FROM zaduzenje z JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
                " WHERE z.Naplaceno = 0 AND z.SOBA_OPIS = 0 AND s.STO <> z.STO"),
            QStringLiteral(
                "SELECT CONCAT('promet ', p.TipDok, ' za račun ', p.BrDok, ' koji nije naplaćen')"
                " FROM promet p WHERE p.TipDok <> %1 AND NOT EXISTS (SELECT 1 FROM zaduzenje z"
                " WHERE z.BrojDokumenta = p.BrDok AND z.Naplaceno <> 0 AND z.NaCekanju = 0)")
                .arg(Kod::TipDok::Prijemnica)});
        l += m_poruke.tekstovi;   // a message shown outside the ticket runs
        // A receipt that left the till for a bill the database then rolled back.
        // The server restart may take a commit's answer with it after the
        // receipt left: that receipt is in the journal by design, and only
        // then; any other journal entry is a receipt for a failed settlement.
        const auto prekinuto = [this](const QString& razlog) {
            return m_restartovan
                && (razlog.contains(Baza::PORUKA_NEMA_VEZE) || razlog.contains(QLatin1String("Lost connection"))
                    || razlog.contains(QLatin1String("gone away")) || razlog.contains(QLatin1String("prekinut")));
        };
        const QMap<QString, QString> dnevnik = uDnevniku();
        for (auto it = dnevnik.cbegin(); it != dnevnik.cend(); ++it)
            if (it.key().contains(QLatin1String("/RAC_")) && !prekinuto(it.value()))
                l << QStringLiteral("isečak %1 izdat, a naplata nije evidentirana (%2)").arg(it.key(), it.value());
        prijavi(QStringLiteral("ništa nije ostalo nedovršeno"), l);
    }

    void stavkeNisuIzgubljeneNiUdvostrucene()
    {
        QMap<QString, double> uneto, neizvesno, ima, obrisano;
        int unetih = 0, neizvesnih = 0, obrisanih = 0;
        for (const auto& k : m_kase) {
            for (auto it = k->uneto().cbegin(); it != k->uneto().cend(); ++it)
                uneto[QString::fromUtf8(artikal(it.key())->naziv)] += it.value();
            for (auto it = k->neizvesno().cbegin(); it != k->neizvesno().cend(); ++it)
                neizvesno[QString::fromUtf8(artikal(it.key())->naziv)] += it.value();
            neizvesnih += k->neizvesnihStavki();
            for (auto it = k->stornirano().cbegin(); it != k->stornirano().cend(); ++it)
                obrisano[it.key()] += it.value();
            unetih += k->unetihStavki();
            obrisanih += k->storniranihStavki();
        }
        int ostalo = 0;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT a.Naziv, SUM(s.Kolicina), COUNT(*) FROM zaduzenjestavke s JOIN artikli a ON a.rbr = s.SifraRobe"
            " GROUP BY a.Naziv"));
        while (q.next()) {
            ima[q.value(0).toString()] += q.value(1).toDouble();
            ostalo += q.value(2).toInt();
        }
        // Whole bills cancelled: every item is in the deletion log.
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Artikal, SUM(Kolicina), COUNT(*) FROM zaduzenjestavkedelete WHERE AdminBrisao = 1 GROUP BY Artikal"));
        while (q.next()) {
            obrisano[q.value(0).toString()] += q.value(1).toDouble();
            obrisanih += q.value(2).toInt();
        }
        QStringList l;
        // An insert whose outcome the till could not learn may be in or not.
        if (ostalo + obrisanih < unetih || ostalo + obrisanih > unetih + neizvesnih)
            l << QStringLiteral("stavki uneto %1 (neizvesno još %2), u bazi %3, obrisano %4")
                     .arg(unetih).arg(neizvesnih).arg(ostalo).arg(obrisanih);
        QSet<QString> imena;
        for (const QString& n : uneto.keys() + ima.keys() + obrisano.keys())
            imena << n;
        for (const QString& n : imena)
            if (!isto(uneto.value(n), ima.value(n) + obrisano.value(n))
                && !(neizvesno.value(n) > 0 && ima.value(n) + obrisano.value(n) > uneto.value(n) - 1e-6
                     && ima.value(n) + obrisano.value(n) < uneto.value(n) + neizvesno.value(n) + 1e-6))
                l << QStringLiteral("%1: uneto %2 (neizvesno još %3), u bazi %4, obrisano %5")
                         .arg(n, broj(uneto.value(n)), broj(neizvesno.value(n)), broj(ima.value(n)),
                              broj(obrisano.value(n)));
        prijavi(QStringLiteral("stavke nisu izgubljene ni udvostručene"), l);
    }

    void novacOdgovaraKasama()
    {
        QStringList l;
        qint64 kase = 0, baza = 0;
        for (const auto& k : m_kase)
            for (const Naplata& n : k->naplate()) {
                kase += n.iznosi.ukupno;
                const RacunKnjige r = m_racuni.value(n.broj);
                if (r.kes != n.iznosi.gotovina || r.kartica != n.iznosi.kartica || r.cek != n.iznosi.cek)
                    l << QStringLiteral("račun %1: kasa %2 naplatila %3/%4/%5, u bazi %6/%7/%8").arg(n.broj).arg(n.kasa)
                             .arg(n.iznosi.gotovina).arg(n.iznosi.kartica).arg(n.iznosi.cek)
                             .arg(r.kes).arg(r.kartica).arg(r.cek);
            }
        for (const RacunKnjige& r : naplaceni())
            baza += r.ukupno;
        if (kase != baza)
            l << QStringLiteral("kase naplatile %1 para, u bazi %2").arg(kase).arg(baza);
        qint64 cekanjeKase = 0, cekanjeBaza = 0;
        for (const auto& k : m_kase)
            for (const Cekanje& c : k->cekanja()) {
                cekanjeKase += c.pare;
                if (m_racuni.value(c.racun).naCekanju != c.pare)
                    l << QStringLiteral("račun %1 stavljen na čekanje za %2, u bazi %3").arg(c.racun).arg(c.pare)
                             .arg(m_racuni.value(c.racun).naCekanju);
            }
        for (const RacunKnjige& r : std::as_const(m_racuni))
            if (r.naplacen)
                cekanjeBaza += r.naCekanju;
        if (cekanjeKase != cekanjeBaza)
            l << QStringLiteral("na čekanje stavljeno %1 para, u bazi %2").arg(cekanjeKase).arg(cekanjeBaza);
        prijavi(QStringLiteral("novac odgovara kasama"), l);
    }
};

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
