/*
 * Runs one simulated till against a shared database and seeds the floor it works on. Each Kasa
 * takes a connection in radi and then repeats korak: it reads a random table's open bill into a
 * Pogled, picks a weighted action and calls the matching work function, with pauza just before the
 * call so that zabelezi times only that call. The results feed per-till tallies (attempts,
 * refusals grouped by vrstaPoruke, entered and voided quantities, settlements, holds) that the
 * getters expose afterwards. Every random choice comes from m_rng, which is seeded from the run's
 * seed and the till number. brojiUpozorenja counts prefixed warnings in a shared map under a
 * mutex, and napuni must run before the tills so that the rows they rely on exist.
 */
#include "podrska/soak_kasa.h"

#include "kod/baza/kodovi.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/sala/podela_posao.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/prilog_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "podrska/sala.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <limits>

namespace Soak {

namespace {

// Reads an integer environment variable. An unset or non-numeric value gives the default
// unclamped; a readable one is clamped, so QM_SOAK_KASE=80 becomes 50.
int celobrojno(const char* ime, int podrazumevano, int najmanje, int najvise)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(ime, &ok);
    return ok ? std::clamp(v, najmanje, najvise) : podrazumevano;
}

} // namespace

// Each size starts from the struct's default and is overridden only when its variable is set.
Okvir Okvir::izOkruzenja()
{
    Okvir o;
    o.kase = celobrojno("QM_SOAK_KASE", o.kase, 1, 50);
    o.sekundi = celobrojno("QM_SOAK_SEKUNDI", o.sekundi, 1, 24 * 3600);
    o.operacija = celobrojno("QM_SOAK_OPERACIJA", o.operacija, 1, 100000000);
    // The table default depends on the till count just read, so it must follow the kase line: 10
    // tills give max(6, 15) = 15 tables, while 4 tills give max(6, 6) = 6.
    o.stolova = celobrojno("QM_SOAK_STOLOVA", std::max(6, o.kase * 3 / 2), 2, 200);
    // The seed goes through the int reader, so only seeds up to INT_MAX can be set from the
    // environment.
    o.seme = quint32(celobrojno("QM_SOAK_SEME", int(o.seme), 0, std::numeric_limits<int>::max()));
    return o;
}

// Linear search of ARTIKLI by number; an unknown number gives nullptr.
const ArtikalSale* artikal(int rbr)
{
    for (const ArtikalSale& a : ARTIKLI)
        if (a.rbr == rbr)
            return &a;
    return nullptr;
}

bool imaLager(int vrsta)
{
    // Only services keep no stock. napuni also requires a positive opening stock, so Pica (stock
    // 0) gets no stock either.
    return vrsta != Kod::Vrsta::Usluga;
}

QMutex g_upozorenjaBrava;
QMap<QString, int> g_upozorenja;
QtMessageHandler g_prethodni = nullptr;

// Groups messages that differ only in numbers. For example, "Na stanju 3 kom\nvise" becomes "Na
// stanju # kom". An empty first line becomes "(tiho)".
QString vrstaPoruke(const QString& poruka)
{
    QString prvi = poruka.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    prvi.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    return prvi.isEmpty() ? QStringLiteral("(tiho)") : prvi;
}

void brojiUpozorenja(QtMsgType tip, const QMessageLogContext& kontekst, const QString& tekst)
{
    // Only warnings carrying the work code's prefix are counted. Every other message goes to the
    // previous handler, if one was kept.
    if (tip == QtWarningMsg && tekst.startsWith(QLatin1String("Quelmari:"))) {
        // A bill another till holds for its delivered receipt is a lock
        // conflict too (OtvoreniRacun::Zauzece).
        static const QString zauzet = OtvoreniRacun::PORUKA_ZAUZET.section(QStringLiteral("%1"), 1);
        // The three lock kinds get fixed labels, matching DOZVOLJENE_GRESKE. The busy-bill text is
        // whatever follows the %1 placeholder in PORUKA_ZAUZET, so it matches whatever was filled
        // in. Anything else is grouped by vrstaPoruke.
        const QString vrsta = tekst.contains(QLatin1String("Deadlock found"))       ? QStringLiteral("zastoj (1213)")
                              : tekst.contains(QLatin1String("Lock wait timeout")) ? QStringLiteral("isteklo čekanje (1205)")
                              : tekst.contains(zauzet)                             ? QStringLiteral("račun zauzet (1205)")
                                                                                   : vrstaPoruke(tekst);
        // Handlers run on every till's thread at once, so the shared map is changed only under the
        // mutex.
        QMutexLocker brava(&g_upozorenjaBrava);
        ++g_upozorenja[vrsta];
        return;
    }
    if (g_prethodni)
        g_prethodni(tip, kontekst, tekst);
}

// ---------------------------------------------------------------------------
// One till.

Kasa::Kasa(int broj, const Okvir& okvir, const QString& folder)
    : m_broj(broj), m_okvir(okvir), m_folder(folder), m_rng(okvir.seme + 7919u * quint32(broj))
{
    // The waiter number and name match the konobar row that napuni inserts for till k
    // (PRVI_KONOBAR + k, "Konobar k").
    m_konobar = PRVI_KONOBAR + broj;
    m_ime = QStringLiteral("Konobar %1").arg(broj);
}

// The connection must belong to the calling thread. The session timeout set here applies to every
// statement this till runs.
void Kasa::radi(const QSqlDatabase& db, const QDeadlineTimer& rok)
{
    // A wait longer than this is a fault worth seeing within the run.
    Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));
    // The actions read m_db rather than taking a parameter. The guard clears it on any exit,
    // including an exception, so the till keeps no handle to the connection after radi.
    m_db = db;
    const auto pusti = qScopeGuard([this] { m_db = QSqlDatabase(); });
    // Stops at whichever comes first, the operation count or the deadline. An action that is
    // already running finishes, so the run can overshoot the deadline by one action.
    for (int i = 0; i < m_okvir.operacija && !rok.hasExpired(); ++i)
        korak();
}

// Sleeps up to 2.5 ms on 40 % of actions, so the view read in korak can go stale while other tills
// work.
void Kasa::pauza()
{
    if (novcic(0.4))
        QThread::usleep(ulong(slucajan(0, 2500)));
    // Restarting the stopwatch here means zabelezi measures only the work call that follows. Each
    // action therefore calls pauza right before its call.
    m_sat.start();
}

void Kasa::zabelezi(const QString& akcija, bool ok, const QString& poruka)
{
    // operator[] creates the counter on the first use of an action name.
    Brojilo& b = m_akcije[akcija];
    ++b.pokusaja;
    // restart() returns the time since pauza and starts timing anew.
    b.ms += m_sat.restart();
    if (ok)
        ++b.uspelo;
    else
        ++b.odbijeno[vrstaPoruke(poruka)];
}

// A table without an open bill yields racun 0 and no items. Otherwise the view holds only unpaid
// items, ordered by round and then row.
Pogled Kasa::procitaj(int sto)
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

// Picks uniformly among the other tables. With 6 tables and sto 3 it draws 1..5 and shifts 3..5 up
// to 4..6, so 3 is never chosen. This needs at least 2 tables, the lower clamp in izOkruzenja.
int Kasa::drugiSto(int sto)
{
    int cilj = slucajan(1, m_okvir.stolova - 1);
    return cilj >= sto ? cilj + 1 : cilj;
}

void Kasa::korak()
{
    // An empty table allows only entry, which opens a bill there.
    const Pogled p = procitaj(slucajan(1, m_okvir.stolova));
    if (p.racun == 0) {
        unos(p);
        return;
    }
    // The enum order must match TEZINE index for index, since the distribution returns an index.
    enum { Unos, Ponovi, Cena, Sank, Predracun, Podela, Premesti, PodeluNaSto, NaSobu, Storno, StornoRacuna,
           Cekanje, Naplati, Popust, Dostava, Vip, Prilog, Gost };
    // The weights sum to 117, so payment (20) is picked about 17 % of the time and entry (26)
    // about 22 %.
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
    // Naplati is the only value without its own case, so the default branch covers it.
    default: naplati(p); break;
    }
}

void Kasa::unos(const Pogled& p)
{
    // The button weights sum to 100.
    static const int TEZINE = [] {
        int s = 0;
        for (const DugmeSale& d : DUGMAD)
            s += d.tezina;
        return s;
    }();
    // Repeating "1" three times out of six makes one piece the most common quantity.
    static const QStringList KOLICINE{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                      QStringLiteral("2"), QStringLiteral("0.5"), QStringLiteral("3")};
    int racun = p.racun;
    // A new round is asked for only on an existing bill, 35 % of the time.
    bool novaTura = racun != 0 && novcic(0.35);
    const int tapova = slucajan(1, 4);
    pauza();
    for (int i = 0; i < tapova; ++i) {
        // Walks the buttons, subtracting weights until the draw fits. For n = 45: 45 > 30 leaves
        // 15, 15 > 8 leaves 7, and 7 ≤ 20 stops at button 3.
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
        // A failed send to the display does not fail the entry. It only adds to the undelivered
        // count.
        if (!r.displej.isEmpty() && !UnosPosao::posaljiDispleju(m_db, m_broj, m_folder, r.displej))
            ++m_neisporucenih;
        if (r.ok) {
            m_uneto[d->artikal] += UnosPosao::kolicina(z.kolicina);
            ++m_unetihStavki;
            // The first successful tap may open the bill. Carrying its number makes the later taps
            // of the round add to that same bill.
            racun = r.racun;
            if (z.istiKonobar)
                proveriIstogKonobara(r.racun);
            // Once a tap has used the new-round request, the remaining taps stay in that round.
            if (r.novaTuraPotrosena)
                novaTura = false;
        } else {
            // An insert whose outcome is unknown is kept apart from m_uneto, so the quantity
            // checks can allow either outcome.
            if (r.poruka == UnosPosao::PORUKA_NEIZVESNA_STAVKA) {
                m_neizvesno[d->artikal] += UnosPosao::kolicina(z.kolicina);
                ++m_neizvesnihStavki;
            }
            if (r.osveziRacun)
                racun = r.racun;   // the screen reads the table again
        }
    }
}

void Kasa::ponovi(const Pogled& p)
{
    if (p.stavke.isEmpty())
        return;
    // A repeated row is counted with the quantity and article of the row picked.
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

void Kasa::cena(const Pogled& p)
{
    if (p.stavke.isEmpty())
        return;
    // Items whose article is not in ARTIKLI are skipped.
    const ArtikalSale* a = artikal(jedan(p.stavke).artikal);
    if (!a)
        return;
    pauza();
    QString poruka;
    // Half of the time the list price, otherwise the list price with 10 off through
    // cenaSaPopustom.
    const bool ok = UnosPosao::promeniCenu(m_db, p.sto, p.racun, a->rbr,
                                           novcic(0.5) ? a->cena : UnosPosao::cenaSaPopustom(a->cena, 10),
                                           std::nullopt, &poruka);
    zabelezi(QStringLiteral("promena cene"), ok, poruka);
}

SankPosao::Postavke Kasa::postavke(int sto) const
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

// The print and edit callbacks do nothing and report success, so the outcome depends only on the
// work function. Everything it tells the user becomes the refusal text.
void Kasa::stampa(const QString& akcija, const std::function<SankPosao::Ishod(const SankPosao::Stampa&)>& posao)
{
    QStringList poruke;
    SankPosao::Stampa s;
    s.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return true; };
    s.uredi = [](Izvestaj&) {};
    s.javi = [&poruke](Poruka::Vrsta, const QString& tekst) { poruke << tekst; };
    const SankPosao::Ishod i = posao(s);
    // A failed run counts both as a refusal and as an undelivered run.
    if (!i.ok)
        ++m_neisporucenih;
    zabelezi(akcija, i.ok, poruke.join(QLatin1Char('\n')));
}

void Kasa::sank(const Pogled& p)
{
    pauza();
    stampa(QStringLiteral("šank"), [&](const SankPosao::Stampa& s) {
        return SankPosao::posalji(m_db, p.racun, postavke(p.sto), s);
    });
}

void Kasa::predracun(const Pogled& p)
{
    const QList<int> ture = p.ture();
    // A single round is printed only when there are at least two, and then half of the time. Round
    // 0 stands for the whole bill.
    const bool tura = ture.size() > 1 && novcic(0.5);
    const int t = tura ? jedan(ture) : 0;
    pauza();
    stampa(QStringLiteral("predračun"), [&](const SankPosao::Stampa& s) {
        return SankPosao::predracun(m_db, p.racun, tura ? Opseg::Tura : Opseg::CeoRacun, t, postavke(p.sto), s);
    });
}

void Kasa::podela(const Pogled& p)
{
    // van holds the rows outside the split (Podeli 0) and u the rows in it (Podeli 1).
    const QList<int> van = p.rbr(0), u = p.rbr(1);
    pauza();
    PodelaPosao::Rezultat r;
    // 5 % reopen the table, then 5 % of the rest clear the split. After that a row moves into the
    // split when there are rows outside it and either none inside or a 70 % draw. Otherwise a row
    // moves back. With no rows at all, nothing is recorded.
    if (novcic(0.05)) {
        // The table opened again: an unfinished split does not survive it.
        try {
            OtvoreniSto::ocistiPodelu(m_db, p.sto);
            zabelezi(QStringLiteral("otvaranje stola"), true);
        } catch (const BazaGreska& e) {
            greskaBaze(QStringLiteral("otvaranje stola"), e);
        }
    } else if (novcic(0.05)) {
        // r is filled only by the PodelaPosao branches; the reopen branch records its own result.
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

template <typename Zahtev>
Zahtev Kasa::naDrugiSto(const Pogled& p)
{
    // Fills the fields that moving the table and moving its split have in common, with a target
    // table other than the source.
    Zahtev z;
    z.izvor = p.sto;
    z.racun = p.racun;
    z.cilj = drugiSto(p.sto);
    z.konobar = m_konobar;
    z.istiKonobar = QStringLiteral("0");   // any waiter may move any bill
    return z;
}

void Kasa::premesti(const Pogled& p)
{
    const auto z = naDrugiSto<PremestanjePosao::ZahtevStola>(p);
    pauza();
    const PremestanjePosao::Rezultat r = PremestanjePosao::promeniSto(m_db, z);
    zabelezi(QStringLiteral("premesti sto"), r.ok, r.poruka);
}

void Kasa::podeluNaSto(const Pogled& p)
{
    // Only a bill with rows in its split has a part to move.
    if (p.rbr(1).isEmpty())
        return;
    auto z = naDrugiSto<PremestanjePosao::ZahtevPodele>(p);
    z.kasa = m_broj;
    pauza();
    const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSto(m_db, z);
    zabelezi(QStringLiteral("podela na sto"), r.ok, r.poruka);
}

void Kasa::naSobu(const Pogled& p)
{
    PremestanjePosao::ZahtevSobe z;
    z.sto = p.sto;
    z.racun = p.racun;
    // SOBE lists the rooms napuni opened bills for.
    z.brojSobe = jedan(SOBE);
    z.konobar = m_konobar;
    z.istiKonobar = QStringLiteral("0");
    pauza();
    // With a split present, half of the moves send only the split part to the room.
    if (!p.rbr(1).isEmpty() && novcic(0.5)) {
        const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSobu(m_db, z);
        zabelezi(QStringLiteral("podela na sobu"), r.ok, r.poruka);
    } else {
        const PremestanjePosao::Rezultat r = PremestanjePosao::naSobu(m_db, z);
        zabelezi(QStringLiteral("na sobu"), r.ok, r.poruka);
    }
}

void Kasa::storno(const Pogled& p)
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
    // The first try goes without the password. When asked for it, that try counts as one refusal
    // and the second try sends the deletion password that napuni stored.
    if (r.traziLozinku) {
        zabelezi(QStringLiteral("storno"), false, QStringLiteral("(traži lozinku)"));
        z.lozinka = LOZINKA_BRISANJA;
        r = StornoPosao::obrisiStavku(m_db, z);
    }
    zabelezi(QStringLiteral("storno"), r.ok, r.poruka);
    if (r.ok) {
        // Keyed by what the deletion slip names, which the books are checked against.
        m_stornirano[r.listic.artikal] += r.listic.kolicina;
        ++m_storniranihStavki;
    }
}

void Kasa::stornoRacuna(const Pogled& p)
{
    pauza();
    const StornoPosao::Rezultat r =
        StornoPosao::obrisiRacun(m_db, p.racun, p.sto, m_ime, QStringLiteral("2"), LOZINKA_BRISANJA);
    zabelezi(QStringLiteral("storno računa"), r.ok, r.poruka);
}

std::optional<Kasa::Obim> Kasa::obim(const Pogled& p, bool ceo)
{
    Obim o;
    const QList<int> ture = p.ture();
    // With ceo the scope stays the whole bill. Otherwise a split scope is taken half of the time
    // when a split exists; failing that, one round is taken 35 % of the time when there are at
    // least two.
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
    // A scope with no payable items gives nothing to pay, and the caller returns without
    // recording.
    if (o.stavke.rbr.isEmpty())
        return std::nullopt;
    return o;
}

void Kasa::cekanje(const Pogled& p)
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
    // The amount is handed over as text converted from para, as the screen shows it.
    z.iznos = Formati::izPara(o->stavke.ukupno);
    pauza();
    // The stopwatch covers only the hold call; its time is kept with the hold.
    QElapsedTimer sat;
    sat.start();
    const CekanjePosao::Rezultat r = CekanjePosao::stavi(m_db, z);
    // The name is chosen by the scope's integer value, one name per scope.
    static const char* const IMENA[] = {"čekanje: ceo račun", "čekanje: tura", "čekanje: podela"};
    zabelezi(QString::fromUtf8(IMENA[int(o->opseg)]), r.ok, r.poruka);
    if (r.ok)
        m_cekanja.append({r.racun, o->stavke.ukupno, sat.elapsed()});
}

void Kasa::naplati(const Pogled& p, std::optional<int> kartica)
{
    // Paying with a card always takes the whole bill.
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
    // Splits the total among card, cheque and cash: all by card, a random card share from 0 to the
    // total, half by cheque, or all cash. Cash takes the remainder. For u = 1001 in case 2 the
    // cheque is 500 and cash 501.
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
        // Reading the delivery is a read of this till's own, so a database error ends the action
        // before any payment.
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
    // Only a settled payment is kept, with the amounts, the receipt's file names and how long the
    // call took.
    if (i.naplaceno()) {
        m_naplate.append({m_broj, p.racun, i.broj, z.iznosi, i.isporuka.artikli.ime, i.isporuka.racun.ime,
                          sat.elapsed(), z.dostava, i.vip});
        return;
    }
    // An article file whose receipt did not go is taken back while the
    // gateway has not read it (its path cleared): it is no delivery.
    for (const Isporuka* f : {&i.isporuka.artikli, &i.isporuka.racun})
        if (f->ok && !f->putanja.isEmpty())
            m_isporuceno.append({m_broj, p.racun, f->ime, i.stanje});
}

void Kasa::popust(const Pogled& p)
{
    pauza();
    // 60 % give 10 % off the whole bill; the rest take the bill's discounts back.
    if (novcic(0.6)) {
        const Baza::Ishod i = PopustPosao::naCeoRacun(m_db, p.sto, p.racun, 10);
        zabelezi(QStringLiteral("popust: ceo račun"), i.ok, i.poruka);
    } else {
        const Baza::Ishod i = PopustPosao::ponisti(m_db, p.sto, p.racun);
        zabelezi(QStringLiteral("popust: poništi"), i.ok, i.poruka);
    }
}

void Kasa::dostava(const Pogled& p)
{
    pauza();
    // 70 % write a delivery with a float of 500 or none; the rest delete it.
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

void Kasa::vip(const Pogled& p)
{
    std::optional<VipPosao::Kartica> k;
    try {
        // The card is read from the number napuni stored. A read error ends the action before the
        // pause.
        k = VipPosao::kartica(m_db, BROJ_KARTICE);
    } catch (const BazaGreska& e) {
        greskaBaze(QStringLiteral("vip: kartica"), e);
        return;
    }
    // A missing card is recorded as a refusal with the no-user message.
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
    // The table is read again after the discount, since the bill may have moved or been paid
    // meanwhile. Only the same bill is paid with the card, 60 % of the time.
    if (const Pogled sada = procitaj(p.sto); sada.racun == p.racun && novcic(0.6)) {
        naplati(sada, k->id);
        return;
    }
    // Otherwise the discount is taken back, so a card discount does not stay on an unpaid bill.
    const VipPosao::Rezultat n = VipPosao::ponistiVip(m_db, p.sto, p.racun);
    zabelezi(QStringLiteral("vip: poništi"), n.ok(), n.poruka);
}

void Kasa::prilog(const Pogled& p)
{
    if (p.stavke.isEmpty())
        return;
    const StavkaPogleda s = jedan(p.stavke);
    pauza();
    // 85 % add a random side dish to the chosen row and count it per dish; the rest clear the
    // row's note.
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

void Kasa::gost(const Pogled& p)
{
    const QList<int> ture = p.ture();
    // A bill with no open items has no round to name, so nothing happens.
    if (ture.isEmpty())
        return;
    pauza();
    QString poruka;
    const bool ok = UnosPosao::postaviGosta(m_db, p.sto, p.racun, jedan(ture), jedan(GOSTI), &poruka);
    zabelezi(QStringLiteral("gost"), ok, poruka);
}

void Kasa::proveriIstogKonobara(int racun)
{
    try {
        const QVariant izdao = Baza::vrednost(m_db, QStringLiteral(
            "SELECT RacunIzdao FROM zaduzenje WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), racun}});
        // An invalid value means the bill has no row any more, for example after a merge, and is
        // skipped. A different opener is listed as a rule seen broken.
        if (izdao.isValid() && izdao.toInt() != m_konobar)
            m_prekrsaji << QStringLiteral("kasa %1: konobar %2 dodao na račun %3 koji je otvorio konobar %4"
                                          " (pravilo istog konobara)")
                               .arg(m_broj).arg(m_konobar).arg(racun).arg(izdao.toInt());
    } catch (const BazaGreska& e) {
        greskaBaze(QStringLiteral("isti konobar"), e);
    }
}

void Kasa::greskaBaze(const QString& akcija, const BazaGreska& e)
{
    zabelezi(akcija, false, e.poruka());
    // Every error counts as a refusal, but only those that are not lock conflicts are listed as
    // database errors, since lock conflicts between tills are expected.
    if (!e.zakljucavanje())
        m_greskeBaze << QStringLiteral("kasa %1, %2: %3").arg(m_broj).arg(akcija, e.poruka());
}

// ---------------------------------------------------------------------------
// The floor as seeded.

QMap<int, double> napuni(const QSqlDatabase& db, const Okvir& okvir)
{
    QMap<int, double> pocetniLager;
    // Each till gets its cmd row and its waiter, numbered PRVI_KONOBAR + k with password 1000 + k.
    for (int k = 1; k <= okvir.kase; ++k) {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:K)"), {{QStringLiteral("K"), k}});
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES (:R, :I, :L, 0)"),
                     {{QStringLiteral("R"), PRVI_KONOBAR + k}, {QStringLiteral("I"), QStringLiteral("Konobar %1").arg(k)},
                      {QStringLiteral("L"), QString::number(1000 + k)}});
    }
    for (int kod : KONTA) {
        const int red = Kod::Konto::redKonobara(kod);
        // Only accounts whose waiter row is positive get a konobar row.
        if (red > 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, Indikator) VALUES (:R, :I, 0)"),
                         {{QStringLiteral("R"), red}, {QStringLiteral("I"), QStringLiteral("Kuća %1").arg(kod)}});
    }
    Sala::stolovi(db, okvir.stolova);
    // Room i gets the bill index i + 1.
    for (int i = 0; i < SOBE.size(); ++i)
        Sala::racunSobe(db, SOBE.at(i), i + 1);

    for (const ArtikalSale& a : ARTIKLI) {
        const bool lager = imaLager(a.vrsta) && a.lager > 0;
        // Kolicina_Lager and Kolicina_D start at the same opening stock; articles without stock
        // start at 0.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, UsluznaKolicina, MPCena, NabCena, PDV,"
            " Tarifa, Kolicina_Lager, Kolicina_D) VALUES (:R, :N, :V, :SK, :U, :C, :NC, 20, 3, :L, :L)"),
            {{QStringLiteral("R"), a.rbr}, {QStringLiteral("N"), QString::fromUtf8(a.naziv)},
             {QStringLiteral("V"), a.vrsta}, {QStringLiteral("SK"), a.sankKuhinja},
             {QStringLiteral("U"), a.usluzna}, {QStringLiteral("C"), a.cena}, {QStringLiteral("NC"), a.nabCena},
             {QStringLiteral("L"), lager ? a.lager : 0.0}});
        // The returned map holds the same opening stock per article, for comparison after the run.
        pocetniLager.insert(a.rbr, lager ? a.lager : 0.0);
        // The opening stock is a goods receipt: the stock check reads it from turnover.
        if (lager)
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO promet (DatumDok, BrDok, TipDok, UlazKol, SifraRobe, NabCena, VremeUneto)"
                " VALUES (CURDATE(), 0, :T, :L, :R, :NC, NOW())"),
                {{QStringLiteral("T"), Kod::TipDok::Prijemnica}, {QStringLiteral("L"), a.lager},
                 {QStringLiteral("R"), a.rbr}, {QStringLiteral("NC"), a.nabCena}});
    }
    // The recipe rows all belong to article 4, the pizza.
    for (const auto& [sirovina, kolicina] : NORMATIV_PICE)
        Baza::izvrsi(db, QStringLiteral("INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (4, :S, :K)"),
                     {{QStringLiteral("S"), sirovina}, {QStringLiteral("K"), kolicina}});
    // Each button is named after its article, cut to 17 characters. Every article in DUGMAD is in
    // ARTIKLI, so the lookup finds it.
    for (const DugmeSale& d : DUGMAD)
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :D, :A)"),
                     {{QStringLiteral("R"), d.rbr}, {QStringLiteral("D"), QString::fromUtf8(artikal(d.artikal)->naziv).left(17)},
                      {QStringLiteral("A"), d.artikal}});
    // Delivery: a customer and a driver; a VIP card; side dishes.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon)"
                                    " VALUES (:K, 'Milica Đurić', 'Njegoševa 12', '011 555 123')"),
                 {{QStringLiteral("K"), KUPAC}});
    // The driver is a konobar row numbered VOZAC, the one that delivery writes name.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES (:R, 'Vozač', '999', 0)"),
                 {{QStringLiteral("R"), VOZAC}});
    // The VIP row ties card number BROJ_KARTICE to the discount that the vip action applies.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (:I, 'Stalni gost', :K, :P)"),
                 {{QStringLiteral("I"), VIP_KARTICA}, {QStringLiteral("K"), BROJ_KARTICE},
                  {QStringLiteral("P"), VIP_POPUST}});
    for (const PrilogSale& pr : PRILOZI)
        Baza::izvrsi(db, QStringLiteral("INSERT INTO prilog (rbr, SifraArtikla, OpisPriloga, Frekvencija) VALUES (:R, :A, :O, 0)"),
                     {{QStringLiteral("R"), pr.rbr}, {QStringLiteral("A"), pr.artikal},
                      {QStringLiteral("O"), QString::fromUtf8(pr.opis)}});
    // The deletion password, kept as its hash (few rounds: the tills check it often).
    Baza::izvrsi(db, QStringLiteral("UPDATE password SET BrisanjeStavke = :H"),
                 {{QStringLiteral("H"), Lozinke::hesiraj(LOZINKA_BRISANJA, 1000)}});
    // The returned map holds all articles, including those without stock at 0.
    return pocetniLager;
}

} // namespace Soak
