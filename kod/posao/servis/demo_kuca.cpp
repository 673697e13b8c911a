/*
 * Fills an empty database with a demo house: the floor plan, staff with their codes, priced
 * articles with an opening goods receipt, recipes, side options, button groups, company data, a
 * loyalty card and a delivery customer. posadiIsporuceno writes only the placeholder rows and
 * reserved staff rows that posadi also covers; posadi writes the full demo. Both run their writes
 * in one Baza::akcija, lock the single "broj" row first and write nothing when prazna finds a row
 * in any of the TABELE_KUCE tables. After posadiIsporuceno has run, that check is no longer empty,
 * so a later posadi on the same database writes nothing. The table layout from stolovi is also
 * written to an ini file by upisiRaspored, and napraviSlikePartnera draws four card images beside
 * it.
 */
#include "kod/posao/servis/demo_kuca.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/posao/sala/dugmad_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "kod/posao/raspored/raspored_posao.h"
#include "platforma/ini.h"
#include "platforma/sat.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>

namespace DemoKuca {

namespace {

using DugmadMapa::Karta;

// Named bind values for Baza calls; a key given twice keeps the later value, since
// QVariantMap::insert replaces.
QVariantMap par(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap m;
    for (const auto& [k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// The floor: the hall with the window row, the middle row, two tables by the
// bar and two long tables at the back; the garden in two columns.
QVector<Sto> napraviStolove()
{
    // Hall tables 1..12 go to lobby 1 and garden tables 21..28 to lobby 2; for example, hall table
    // 2 sits at x 180, y 40, and hall table 12 is the long one at (320, 480), 230 wide.
    QVector<Sto> s;
    // Garden row tops: step i puts the odd table in the left column at x 700 and the even one at x
    // 840, so i = 2 gives table 25 at (700, 320) and table 26 at (840, 320).
    const int red[] = {40, 180, 320, 460};
    for (int i = 0; i < 4; ++i)
        s.append({1 + i, 1, QRect(40 + i * 140, 40, 90, 90)});
    for (int i = 0; i < 4; ++i)
        s.append({5 + i, 1, QRect(40 + i * 140, 190, 90, 90)});
    s.append({9, 1, QRect(40, 340, 90, 90)});
    s.append({10, 1, QRect(180, 340, 90, 90)});
    s.append({11, 1, QRect(40, 480, 230, 90)});
    s.append({12, 1, QRect(320, 480, 230, 90)});
    for (int i = 0; i < 4; ++i) {
        s.append({21 + 2 * i, 2, QRect(700, red[i], 90, 90)});
        s.append({22 + 2 * i, 2, QRect(840, red[i], 90, 90)});
    }
    return s;
}

// One row of the article seed: vrsta and sankKuhinja go straight to the artikli columns, and
// karta, grupa and slot pick the sales button through DugmadMapa::dugme.
struct Artikal {
    const char* naziv;
    int vrsta;
    int sankKuhinja;
    const char* jm;
    double usluzna;      // stock taken by one sold unit
    double cena;         // MPCena
    double nabavna;      // NabCena
    char tarifa;
    double zaliha;       // opening stock (goods receipt)
    Karta karta;
    int grupa;           // 0: no button
    int slot;
};

constexpr int A = Kod::Vrsta::Artikal;
constexpr int P = Kod::Vrsta::SopstveniProizvod;
constexpr int S = Kod::Vrsta::Sirovina;
constexpr int SANK = Kod::SankKuhinja::Sank;
constexpr int KUH = Kod::SankKuhinja::Kuhinja;
constexpr char OPSTA = Kod::Tarifa::Opsta;
constexpr char POSEBNA = Kod::Tarifa::Posebna;
constexpr Karta PI = Karta::Pice;
constexpr Karta HR = Karta::Hrana;

// Names must be unique, because posadi keys the new article numbers by name and NORMATIVI and
// PRILOZI refer to articles only by name. Rows with zaliha 0 get no receipt line, and rows with
// grupa 0 get no button. For example, "Točeno pivo 0.5" sells 0.5 l a unit and adds 50 × 120 =
// 6000 to the receipt value.
const Artikal ARTIKLI[] = {
    // Drinks card: 1 hot drinks, 2 soft drinks, 3 beer, 4 spirits and wine
    {"Espresso", P, SANK, "kom", 1, 180, 0, OPSTA, 0, PI, 1, 1},
    {"Kapućino", P, SANK, "kom", 1, 220, 0, OPSTA, 0, PI, 1, 2},
    {"Čaj", A, SANK, "kom", 1, 160, 40, OPSTA, 100, PI, 1, 3},
    {"Limunada", P, SANK, "kom", 1, 250, 0, OPSTA, 0, PI, 1, 4},
    {"Coca-Cola 0.25", A, SANK, "kom", 1, 250, 95, OPSTA, 48, PI, 2, 1},
    {"Schweppes 0.25", A, SANK, "kom", 1, 260, 100, OPSTA, 24, PI, 2, 2},
    {"Kisela voda 0.25", A, SANK, "kom", 1, 180, 55, OPSTA, 48, PI, 2, 3},
    {"Voda 0.5", A, SANK, "kom", 1, 170, 50, OPSTA, 48, PI, 2, 4},
    {"Ceđena pomorandža", A, SANK, "kom", 1, 320, 120, OPSTA, 30, PI, 2, 5},
    {"Jelen 0.5", A, SANK, "kom", 1, 280, 110, OPSTA, 40, PI, 3, 1},
    {"Lav 0.5", A, SANK, "kom", 1, 280, 110, OPSTA, 40, PI, 3, 2},
    {"Točeno pivo 0.5", A, SANK, "l", 0.5, 300, 120, OPSTA, 50, PI, 3, 3},
    {"Šljivovica 0.03", A, SANK, "l", 0.03, 220, 60, OPSTA, 2.1, PI, 4, 1},
    {"Vranac 0.187", A, SANK, "kom", 1, 450, 180, OPSTA, 24, PI, 4, 2},
    {"Tamjanika 0.2", A, SANK, "l", 0.2, 400, 150, OPSTA, 7.5, PI, 4, 3},
    // Menu: 1 grill, 2 dishes, 3 salads and sides, 4 desserts
    {"Pljeskavica", A, KUH, "kom", 1, 650, 260, OPSTA, 40, HR, 1, 1},
    {"Ćevapi 10 kom", A, KUH, "kom", 1, 700, 280, OPSTA, 40, HR, 1, 2},
    {"Karađorđeva", A, KUH, "kom", 1, 1100, 450, OPSTA, 20, HR, 2, 1},
    {"Pileći file", A, KUH, "kom", 1, 850, 340, OPSTA, 30, HR, 2, 2},
    {"Pica Capricciosa", A, KUH, "kom", 1, 900, 330, OPSTA, 25, HR, 2, 3},
    {"Pomfrit", P, KUH, "kom", 1, 250, 0, OPSTA, 0, HR, 3, 1},
    {"Šopska salata", P, KUH, "kom", 1, 380, 0, OPSTA, 0, HR, 3, 2},
    {"Hleb", A, KUH, "kom", 1, 60, 20, POSEBNA, 60, HR, 3, 3},
    {"Palačinke", A, KUH, "kom", 1, 350, 120, OPSTA, 30, HR, 4, 1},
    // Raw materials of the recipes: no button, no price
    {"Kafa u zrnu", S, 0, "kg", 1, 0, 2400, OPSTA, 5, PI, 0, 0},
    {"Mleko", S, 0, "l", 1, 0, 120, POSEBNA, 20, PI, 0, 0},
    {"Limun", S, 0, "kom", 1, 0, 25, OPSTA, 60, PI, 0, 0},
    {"Šećer", S, 0, "kg", 1, 0, 110, OPSTA, 10, PI, 0, 0},
    {"Krompir", S, 0, "kg", 1, 0, 80, OPSTA, 25, PI, 0, 0},
    {"Paradajz", S, 0, "kg", 1, 0, 160, OPSTA, 10, PI, 0, 0},
};

// Raw material used per sold unit of the product, in the raw material's unit: one Kapućino takes
// 0.008 kg of coffee and 0.1 l of milk.
const struct {
    const char* proizvod;
    const char* sirovina;
    double kolicina;
} NORMATIVI[] = {
    {"Espresso", "Kafa u zrnu", 0.008},
    {"Kapućino", "Kafa u zrnu", 0.008},
    {"Kapućino", "Mleko", 0.1},
    {"Limunada", "Limun", 0.5},
    {"Limunada", "Šećer", 0.02},
    {"Pomfrit", "Krompir", 0.25},
    {"Šopska salata", "Paradajz", 0.2},
};

const struct {
    const char* artikal;
    const char* opis;
} PRILOZI[] = {
    {"Pljeskavica", "Kajmak"},        {"Pljeskavica", "Luk"},
    {"Pljeskavica", "Bez luka"},      {"Pljeskavica", "Urnebes"},
    {"Ćevapi 10 kom", "Kajmak"},      {"Ćevapi 10 kom", "Luk"},
    {"Ćevapi 10 kom", "Bez luka"},    {"Karađorđeva", "Tartar sos"},
    {"Pileći file", "Grilovano povrće"}, {"Pica Capricciosa", "Ljuto"},
    {"Palačinke", "Plazma"},          {"Palačinke", "Orasi"},
};

// Index g is written as group number g + 1, which is the grupa number the ARTIKLI rows use on the
// same card.
const char* const GRUPE_PICA[] = {"Topli napici", "Sokovi", "Pivo", "Rakija i vino"};
const char* const GRUPE_HRANE[] = {"Roštilj", "Jela", "Salate i prilozi", "Dezerti"};

// Staff rows: 1..4 waiters, 5 the default driver of deliveries, 6..9 the
// house accounts of the payment screen, 10 and 11 drivers.
struct Clan {
    int rbr;
    const char* ime;
    int indikator;
    const char* opis;
};
// rbr is unique and keys the sifre hash in posadi; rows 6..9 are removed, so they never appear in
// the returned staff list.
const Clan OSOBLJE[] = {
    {1, "Ana", Kod::Osoblje::Aktivan, "Konobar"},
    {2, "Bojan", Kod::Osoblje::Aktivan, "Konobar"},
    {3, "Milica", Kod::Osoblje::Aktivan, "Konobar"},
    {4, "Stefan", Kod::Osoblje::Aktivan, "Konobar"},
    {5, "Dostava", Kod::Osoblje::Vozac, "Vozač"},
    {6, "Račun kuće 100", Kod::Osoblje::Uklonjen, "Račun kuće"},
    {7, "Račun kuće 101", Kod::Osoblje::Uklonjen, "Račun kuće"},
    {8, "Račun kuće 102", Kod::Osoblje::Uklonjen, "Račun kuće"},
    {9, "Račun kuće 105", Kod::Osoblje::Uklonjen, "Račun kuće"},
    {10, "Marko", Kod::Osoblje::Vozac, "Vozač"},
    {11, "Nikola", Kod::Osoblje::Vozac, "Vozač"},
};

// Rows 5..9 every house has from its start, an empty one too: the default
// driver of deliveries with the code the delivery screen falls back on, and
// the house accounts the payment screen books to (removed: code "0", never
// listed).  Staff added later come after them.
constexpr int PODRAZUMEVANI_VOZAC = 5;

// Drivers 10 and 11 fall outside this range and get random codes like the waiters.
bool rezervisan(const Clan& o)
{
    return o.rbr >= PODRAZUMEVANI_VOZAC && o.rbr <= OsobljePosao::POSLEDNJI_RED_KUCE;
}

// Row 5 gets the delivery screen's fallback code, and every other reserved row gets "0".
QString sifraRezervisanog(const Clan& o)
{
    return o.rbr == PODRAZUMEVANI_VOZAC ? DostavaPosao::SIFRA_PODRAZUMEVANOG_VOZACA : QStringLiteral("0");
}

// The lozinka column receives the staff member's code in plain text, as chosen by the caller.
void upisiClana(const QSqlDatabase& db, const Clan& o, const QString& sifra)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES (:R, :K, :L, :O, :I)"),
        par({{"R", o.rbr}, {"K", QString::fromUtf8(o.ime)}, {"L", sifra},
             {"O", QString::fromUtf8(o.opis)}, {"I", o.indikator}}));
}

// Tables whose rows mean a house is there.
const char* const TABELE_KUCE[] = {
    "sto", "konobar", "artikli", "dugme", "pice", "hrana", "zaduzenje", "zaduzenjestavke",
    "promet", "prijemnica", "normativ", "prilog", "partneri", "vip", "cmd", "lobi_opis", "rezervacije",
};

// Draws four-digit codes from 1000 to 9999 with the system generator until one is not yet in
// `zauzete`, then records it there, so no two calls sharing one set return the same code. With
// 9000 possible values and about a dozen draws, a repeat is rare.
QString slucajnaSifra(QSet<QString>& zauzete)
{
    for (;;) {
        const QString s = QString::number(QRandomGenerator::system()->bounded(1000, 10000));
        if (!zauzete.contains(s)) {
            zauzete.insert(s);
            return s;
        }
    }
}

} // namespace

// A function-local static: built once on first call, and C++ guarantees that initialisation
// happens only once across threads.
const QVector<Sto>& stolovi()
{
    static const QVector<Sto> s = napraviStolove();
    return s;
}

// One section per table, named S plus its number: table 12 gives S12 with Top 480, Left 320, Width
// 230 and Height 90.
void upisiRaspored(IniFajl& ini)
{
    for (const Sto& s : stolovi()) {
        const QString sek = QStringLiteral("S%1").arg(s.sro);
        ini.upisi(sek, QStringLiteral("Top"), QString::number(s.polozaj.top()));
        ini.upisi(sek, QStringLiteral("Left"), QString::number(s.polozaj.left()));
        ini.upisi(sek, QStringLiteral("Width"), QString::number(s.polozaj.width()));
        ini.upisi(sek, QStringLiteral("Height"), QString::number(s.polozaj.height()));
    }
}

// One query joins an EXISTS per table with OR, so it yields 1 as soon as any listed table has a
// row, and the house counts as empty only when the result is 0.
bool prazna(const QSqlDatabase& db)
{
    QStringList delovi;
    for (const char* t : TABELE_KUCE)
        delovi << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(t));
    return Baza::vrednost(db, QStringLiteral("SELECT ") + delovi.join(QStringLiteral(" OR "))).toInt() == 0;
}

namespace {

// Rows 1..n of `tabela` in one statement: `redovi(i)` gives row i's values.
void redovi(const QSqlDatabase& db, const QString& tabela, int n, const std::function<QString(int)>& red)
{
    // The row values are spliced into the SQL text rather than bound, so red(i) must return ready
    // SQL literals. With n = 3 and rows "i, '', 0" the statement ends in VALUES (1, '', 0),(2, '',
    // 0),(3, '', 0).
    QStringList v;
    v.reserve(n);
    for (int i = 1; i <= n; ++i)
        v << QLatin1Char('(') + red(i) + QLatin1Char(')');
    Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 VALUES %2").arg(tabela, v.join(QLatin1Char(','))));
}

} // namespace

// Gives placeholder rows only: hidden tables and panels, unnamed lobbies and groups, empty
// buttons, and the reserved staff rows with their fixed codes.
Isporuka posadiIsporuceno(const QSqlDatabase& db)
{
    Isporuka r;
    r.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // Cleared on each entry, so the flag is true only when this run of the action reached its
        // end.
        r.posadjeno = false;
        // The single counter row orders two installers on one database.
        Baza::izvrsi(db, QStringLiteral("SELECT * FROM broj FOR UPDATE"));
        if (!prazna(db))
            return;
        const auto broj = [](int i) { return QString::number(i); };
        // Every table starts hidden (lobby Nijedan) with no bill, each lobby is described as '0',
        // and each button is blank and linked to article 0.
        redovi(db, QStringLiteral("sto (Sro, Racun, Prikazi)"), Raspored::BROJ_STOLOVA,
               [&](int i) { return broj(i) + QStringLiteral(", 0, %1").arg(Kod::Lobi::Nijedan); });
        redovi(db, QStringLiteral("lobi_opis (prikazi, opis)"), Raspored::BROJ_LOBIJA,
               [&](int i) { return broj(i) + QStringLiteral(", '0'"); });
        redovi(db, QStringLiteral("sto_panel (panel, prikazi)"), Raspored::BROJ_PANELA,
               [&](int i) { return broj(i) + QStringLiteral(", %1").arg(Kod::Lobi::Nijedan); });
        redovi(db, QStringLiteral("dugme (rbr, Dugme, SifraArtikla)"), DugmadMapa::BROJ_DUGMADI,
               [&](int i) { return broj(i) + QStringLiteral(", '', 0"); });
        redovi(db, QStringLiteral("pice (Broj, Pice)"), DugmadMapa::GRUPA,
               [&](int i) { return broj(i) + QStringLiteral(", ''"); });
        redovi(db, QStringLiteral("hrana (Broj, Hrana)"), DugmadMapa::GRUPA,
               [&](int i) { return broj(i) + QStringLiteral(", ''"); });
        for (const Clan& o : OSOBLJE)
            if (rezervisan(o))
                upisiClana(db, o, sifraRezervisanog(o));
        r.posadjeno = true;
    });
    // A failed action is rolled back, so the flag is dropped even if the lambda itself finished.
    if (!r.ishod)
        r.posadjeno = false;
    return r;
}

// The plain codes and password are returned only in Rezultat; the database stores the codes as
// given and only a hash of the password.
Rezultat posadi(const QSqlDatabase& db, int brojKase)
{
    Rezultat r;
    // The codes and the password first: hashing is slow, and nothing may
    // stay locked meanwhile.  The default driver keeps the code the
    // delivery screen falls back on.
    QSet<QString> zauzete{DostavaPosao::SIFRA_PODRAZUMEVANOG_VOZACA, QStringLiteral("0")};
    QHash<int, QString> sifre;
    // Every member, removed ones too, gets an entry, because upisiClana writes a code for each
    // row.
    for (const Clan& o : OSOBLJE)
        sifre.insert(o.rbr, rezervisan(o) ? sifraRezervisanog(o) : slucajnaSifra(zauzete));
    // Drawn from the same set, so the deletion password never equals a staff code.
    const QString lozinka = slucajnaSifra(zauzete);
    // Hashed before the action starts, so the slow hash runs while no lock is held.
    const QString hes = Lozinke::hesiraj(lozinka);
    const QString vip = QStringLiteral("7001");
    const QString vipIme = QStringLiteral("Petar Petrović");

    bool posadjeno = false;
    r.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // Cleared on each entry, for the same reason as in posadiIsporuceno.
        posadjeno = false;
        // The single counter row orders two installers on one database.
        Baza::izvrsi(db, QStringLiteral("SELECT * FROM broj FOR UPDATE"));
        if (!prazna(db))
            return;
        // Read once, so every receipt and stock row of this run carries the same date and time.
        const QDate danas = Sat::danas();
        const QDateTime sada = Sat::sada();

        // Lobbies and tables
        for (int l = Kod::Lobi::Prvi; l <= Kod::Lobi::Poslednji; ++l)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (:P, :O)"),
                         par({{"P", l}, {"O", l == 1 ? LOBI_1 : l == 2 ? LOBI_2 : QStringLiteral("0")}}));
        for (const Sto& s : stolovi())
            Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, 0, :P)"),
                         par({{"S", s.sro}, {"P", s.lobi}}));
        // Numbers large enough to read across the room.
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE demo SET Oblik_Stola = :O, Font_Size_Stola = 16, Font_Ime_Stola = 'DejaVu Sans'"),
            par({{"O", Kod::OblikStola::Kvadrat}}));

        // Staff
        for (const Clan& o : OSOBLJE)
            upisiClana(db, o, sifre.value(o.rbr));

        // Articles, one goods receipt for the opening stock
        QHash<QString, int> sifra;
        const int prijemnica = 1;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO prijemnica (BrojDokumenta, Godina, BrojFakture, DatumDokumenta, DatumFakture, Proknjizeno)"
            " VALUES (:B, :G, 'Početno stanje', :D, :D, 1)"),
            par({{"B", prijemnica}, {"G", QString::number(danas.year())}, {"D", danas}}));
        double vrednost = 0;
        for (const Artikal& a : ARTIKLI) {
            // The POSEBNA rate is 10 percent and every other tarifa uses PdvOpsta; the tarifa
            // character is then stored as the integer its digit reads as.
            const double pdv = a.tarifa == POSEBNA ? 10.0 : Kod::Tarifa::PdvOpsta;
            const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO artikli (Naziv, VrstaArtikli, SankKuhinja, UsluznaKolicina, JM, PDV, Tarifa,"
                " MPCena, Cena, CenaDnevna, CenaVikend, NabCena, Kolicina_Lager, Aktivan)"
                " VALUES (:N, :V, :SK, :U, :JM, :PDV, :T, :C, :C, :C, :C, :NC, :Z, :AK)"),
                par({{"N", QString::fromUtf8(a.naziv)}, {"V", a.vrsta}, {"SK", a.sankKuhinja}, {"U", a.usluzna},
                     {"JM", QString::fromUtf8(a.jm)}, {"PDV", pdv}, {"T", QString(QChar::fromLatin1(a.tarifa)).toInt()},
                     {"C", a.cena}, {"NC", a.nabavna}, {"Z", a.zaliha}, {"AK", Kod::Aktivan::Da}}));
            // The new article's generated number is stored by name, so the recipe and side rows
            // below can find it.
            const int rbr = q.lastInsertId().toInt();
            sifra.insert(QString::fromUtf8(a.naziv), rbr);
            if (a.zaliha > 0) {
                // One map feeds both inserts below, so the receipt line and the stock entry carry
                // the same quantity, prices, tax and document.
                const QVariantMap p = par({{"B", prijemnica}, {"G", QString::number(danas.year())}, {"A", rbr},
                                           {"K", a.zaliha}, {"NC", a.nabavna}, {"C", a.cena}, {"PDV", pdv},
                                           {"T", QString(QChar::fromLatin1(a.tarifa)).toInt()}, {"D", danas},
                                           {"U", sada}, {"KA", brojKase}, {"TD", Kod::TipDok::Prijemnica}});
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO prijemnicastavke (BrojDokumenta, Godina, SifraRobe, Kolicina, Cena, FakturnaCena,"
                    " NabCena, PDV, Tarifa) VALUES (:B, :G, :A, :K, :C, :NC, :NC, :PDV, :T)"), p);
                // Stock enters as UlazKol with IzlazKol 0, and the book price is the purchase
                // price.
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO promet (DatumDok, BrDok, TipDok, UsluznaKolicina, UlazKol, IzlazKol, SifraRobe,"
                    " NabCena, Cena, KnjigovCena, PDV, Tarifa, Kasa, VremeUneto)"
                    " VALUES (:D, :B, :TD, 1, :K, 0, :A, :NC, :C, :NC, :PDV, :T, :KA, :U)"), p);
                // The receipt value is the sum of zaliha × nabavna over the stocked articles, at
                // purchase price.
                vrednost += a.zaliha * a.nabavna;
            }
            if (a.grupa > 0) {
                // Card, group and slot give the button number, and the button's caption is derived
                // from the article name.
                const int dugme = DugmadMapa::dugme(a.karta, a.grupa, a.slot);
                Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :D, :A)"),
                             par({{"R", dugme}, {"D", DugmadMapa::natpis(QString::fromUtf8(a.naziv))}, {"A", rbr}}));
            }
        }
        // Rounded to two decimals through whole hundredths: 12345.678 becomes qRound64(1234567.8)
        // = 1234568, and then 12345.68.
        Baza::izvrsi(db, QStringLiteral("UPDATE prijemnica SET VrednostPrijemnice = :V WHERE BrojDokumenta = :B"),
                     par({{"V", qRound64(vrednost * 100) / 100.0}, {"B", prijemnica}}));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET BrojPrijemnica = :B"), par({{"B", prijemnica}}));
        // INSERT ... SELECT copies the unit of measure from the raw material's own article row.
        for (const auto& n : NORMATIVI) {
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, JM, Kolicina)"
                " SELECT :P, rbr, JM, :K FROM artikli WHERE rbr = :S"),
                par({{"P", sifra.value(QString::fromUtf8(n.proizvod))},
                     {"S", sifra.value(QString::fromUtf8(n.sirovina))}, {"K", n.kolicina}}));
        }
        // Each side option starts with frequency 0.
        for (const auto& p : PRILOZI)
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO prilog (SifraArtikla, OpisPriloga, Frekvencija) VALUES (:A, :O, 0)"),
                par({{"A", sifra.value(QString::fromUtf8(p.artikal))}, {"O", QString::fromUtf8(p.opis)}}));
        for (int g = 0; g < int(std::size(GRUPE_PICA)); ++g)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO pice (Broj, Pice) VALUES (:B, :N)"),
                         par({{"B", g + 1}, {"N", QString::fromUtf8(GRUPE_PICA[g])}}));
        for (int g = 0; g < int(std::size(GRUPE_HRANE)); ++g)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO hrana (Broj, Hrana) VALUES (:B, :N)"),
                         par({{"B", g + 1}, {"N", QString::fromUtf8(GRUPE_HRANE[g])}}));

        // The till, the company, the deletion password, a card and a customer
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:K)"), par({{"K", brojKase}}));
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE firma SET firma_naziv = 'Kafana Lotvar (demo)', firma_adresa = 'Kralja Petra 1',"
            " firma_pbroj = '11000', firma_grad = 'Beograd', firma_sediste = 'Beograd',"
            " firma_pib = '100000001', firma_sisPDV = :S"), par({{"S", Kod::SistemPdv::Jeste}}));
        // Only the hash is stored; the plain password leaves this function in r.lozinkaBrisanja.
        Baza::izvrsi(db, QStringLiteral("UPDATE password SET BrisanjeStavke = :L"), par({{"L", hes}}));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO vip (ime, id_kartice, popust, vrednost, indikator) VALUES (:I, :K, 10, 0, :A)"),
            par({{"I", vipIme}, {"K", vip}, {"A", Kod::Vip::Aktivan}}));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO partneri (ImeKomintenta, adresa, Grad, PBroj, telefon, napomena)"
            " VALUES ('Jovana Jovanović', 'Njegoševa 12', 'Beograd', '11000', '0641234567', 'Interfon 12, treći sprat')"));
        posadjeno = true;
    });
    // Success needs both a committed action and a lambda that got past the emptiness check.
    r.posadjeno = r.ishod.ok && posadjeno;
    if (!r.posadjeno)
        return r;
    // House accounts are skipped, while the default driver (row 5, a driver) is listed.
    for (const auto& o : OSOBLJE) {
        if (o.indikator == Kod::Osoblje::Uklonjen)
            continue;
        r.osoblje.append({o.rbr, QString::fromUtf8(o.ime), sifre.value(o.rbr), o.indikator == Kod::Osoblje::Vozac});
    }
    // The comparator ranks only a non-driver before a driver, and stable_sort keeps the OSOBLJE
    // order within each kind, so the list reads waiters 1..4, then drivers 5, 10 and 11.
    std::stable_sort(r.osoblje.begin(), r.osoblje.end(),
                     [](const Osoba& a, const Osoba& b) { return !a.vozac && b.vozac; });
    r.lozinkaBrisanja = lozinka;
    r.vipKartica = vip;
    r.vipIme = vipIme;
    return r;
}

// Writes partner1.png to partner4.png into `folder`, keeps any that already exist, and stops at
// the first image it cannot save, filling `greska` if one is given.
bool napraviSlikePartnera(const QString& folder, QString* greska)
{
    // Four quiet colours, one card each: a frame, a band and the number.
    const QColor boje[] = {QColor(0x3b, 0x6e, 0x8f), QColor(0x5a, 0x8f, 0x5a), QColor(0x8f, 0x6a, 0x3b),
                           QColor(0x6e, 0x5a, 0x8f)};
    for (int i = 0; i < 4; ++i) {
        const QString put = QDir(folder).filePath(QStringLiteral("partner%1.png").arg(i + 1));
        if (QFileInfo::exists(put))
            continue;
        QImage slika(200, 120, QImage::Format_RGB32);
        slika.fill(Qt::white);
        QPainter p(&slika);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(boje[i], 3));
        p.setBrush(Qt::NoBrush);
        // The frame is inset by 3 px, so the 3 px pen is not cut off at the edges of the 200 × 120
        // image.
        p.drawRoundedRect(QRectF(3, 3, 194, 114), 12, 12);
        // A coloured band across the card, from y 84 to y 100.
        p.fillRect(QRectF(3, 84, 194, 16), boje[i]);
        // The card's number as dots: no font is needed (the first start
        // runs without a window system).
        p.setPen(Qt::NoPen);
        p.setBrush(boje[i]);
        // Card i + 1 shows i + 1 dots 30 px apart, centred on x 100: for i = 2 the dots sit at x
        // 70, 100 and 130.
        for (int t = 0; t <= i; ++t)
            p.drawEllipse(QPointF(100 - 15 * i + 30 * t, 45), 10, 10);
        p.end();
        if (!slika.save(put, "PNG")) {
            if (greska)
                *greska = QStringLiteral("Ne mogu da upišem sliku %1.").arg(put);
            return false;
        }
    }
    return true;
}

} // namespace DemoKuca
