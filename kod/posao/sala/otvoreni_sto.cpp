/*
 * Reads tables and their open bills for the sales screen, and copies an item on a bill.
 * PregledRacuna keeps one bill's grid rows, its rounds and its totals. ucitaj loads the whole bill
 * and must come first; ucitajTuru then narrows the grid to one round. Totals come either from the
 * loaded rows or from a fresh sum of the same rows in the database. The colour helpers map a round
 * number onto an 18-entry palette, and a row's sank value onto grid and panel colours.
 * ocistiPodelu and ponovi each write inside one action, locking the table, the bill or the stock
 * rows before they change anything.
 */
#include "kod/posao/sala/otvoreni_sto.h"

#include "kod/baza/baza.h"
#include "kod/baza/generacija.h"
#include "kod/baza/katalog.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/boje.h"
#include "platforma/formati.h"
#include "platforma/pare.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace OtvoreniSto {

namespace {

// This replaces QGrid's filter line; Podeli = 0 leaves out the items set aside for a split.
const QString WHERE_CEO = QStringLiteral(
    "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Podeli = 0");
const QString WHERE_TURA = QStringLiteral(
    "Where ZaduzenjeStavke.BrojDokumenta = :BD and ZaduzenjeStavke.Podeli = 0  and ZaduzenjeStavke.Tura = :T");
// These are line indices in QGrid's text: the filter line is replaced and the column line is
// extended.
constexpr int LINIJA_WHERE_QGRID = 6;
constexpr int LINIJA_KOLONE_QGRID = 3;
// With the whole bill: how many of its items are set aside for a split
// (one evaluation for the statement, not per row).
const QString PODELA_UZ_GRID = QStringLiteral(
    ", (SELECT COUNT(*) FROM zaduzenjestavke qm_p WHERE qm_p.BrojDokumenta = :BD AND qm_p.Podeli = 1) AS QM_PODELA");

// Round palette, blue-green-red: the panel colour and the grid colour.
struct BojaTure {
    quint32 panel;
    quint32 grid;
};
// Indexed by round number, so rounds 0 to 17 have a colour and any other round has none.
constexpr BojaTure PALETA[] = {
    {0xC0DCC0, 0xC0DCC0}, {0xD9E8D9, 0xD9E8D9}, {0xE6F0E6, 0xE6F0E6}, {0xC0C0C0, 0xC0C0C0},
    {0xDADADA, 0xDADADA}, {0xEEEEEE, 0xEEEEEE}, {0xFF7777, 0xFF9F9F}, {0xFFB0B0, 0xFFB0B0},
    {0xFFD9D9, 0xFFD9D9}, {0xC78F58, 0xC78F58}, {0xDAB58F, 0xDAB58F}, {0xEFDFCF, 0xEFDFCF},
    {0x3976AC, 0x3976AC}, {0x7CAAD3, 0x7CAAD3}, {0xCBDDED, 0xCBDDED}, {0x96A448, 0x96A448},
    {0xBFCA86, 0xBFCA86}, {0xD3DBAC, 0xD3DBAC},
};

// Builds named bind values from Latin-1 names for the statements below.
QVariantMap p(std::initializer_list<std::pair<const char*, QVariant>> vrednosti)
{
    QVariantMap m;
    for (const auto& [ime, v] : vrednosti)
        m.insert(QString::fromLatin1(ime), v);
    return m;
}

} // namespace

QString porukaDveCene(const QString& artikal)
{
    return QStringLiteral("Imate dve cene za artikal : ") + artikal + QStringLiteral("\r\n")
           + QStringLiteral("Na jednom racunu jedan artikal ne moze imati dve cene.");
}

std::optional<Sto> procitaj(const QSqlDatabase& db, int sro)
{
    Upit q = Katalog::upit(QStringLiteral("QSto"));
    q.postavi(QStringLiteral("S"), sro);
    const Skup& s = q.otvori(db);
    // No row means the table number is unknown.
    if (s.prazan())
        return std::nullopt;
    return Sto{sro, s.vrednost(0, QStringLiteral("Racun")).toInt(),
               s.vrednost(0, QStringLiteral("Prikazi")).toInt()};
}

QVector<StoNaTapu> procitajNaTapu(const QSqlDatabase& db, int sro, const QDate& datum, qint64* generacija)
{
    // One statement covers every table, ordered by number: the bill's issuer, waiter and driver
    // names, the table's reservation for `datum` (MAX over that day's names, so one per table) and
    // the generation value.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT sto.Sro, sto.Racun, sto.Prikazi, z.RacunIzdao, k.konobar, v.konobar, COALESCE(r.Ime, ''),"
        " sto.Sro = :S AND sto.Racun <> 0 AND EXISTS (SELECT 1 FROM zaduzenjestavke s"
        " WHERE s.BrojDokumenta = sto.Racun AND s.Podeli <> 0), ") + Baza::IZRAZ_GENERACIJE + QStringLiteral(
        " FROM sto LEFT JOIN zaduzenje z ON sto.Racun <> 0 AND z.BrojDokumenta = sto.Racun"
        " LEFT JOIN konobar k ON k.rbr = z.RacunIzdao LEFT JOIN konobar v ON v.rbr = z.Vozac"
        " LEFT JOIN (SELECT BrojStola, MAX(Ime) AS Ime FROM rezervacije WHERE Datum = :D GROUP BY BrojStola) r"
        " ON r.BrojStola = sto.Sro"
        " ORDER BY sto.Sro"),
        p({{"S", sro}, {"D", datum}}));
    QVector<StoNaTapu> stolovi;
    while (q.next()) {
        // Every row carries the same generation expression. The pointer keeps the last one read
        // and is left untouched when no row comes back.
        if (generacija)
            *generacija = q.value(8).toLongLong();
        const int broj = q.value(0).toInt();
        // A table that the joins return on more than one row is taken once, from its first row.
        if (!stolovi.isEmpty() && stolovi.constLast().sto.sro == broj)
            continue;
        StoNaTapu t;
        t.sto = Sto{broj, q.value(1).toInt(), q.value(2).toInt()};
        // A table without a bill keeps the defaults for issuer, waiter and driver.
        if (t.sto.racun != 0) {
            t.izdao = q.value(3).toInt();
            t.konobar = q.value(4).toString();
            t.vozac = q.value(5).toString();
        }
        t.rezervacija = q.value(6).toString();
        // Only table `sro` is tested for split items; every other table reads false.
        t.podeljen = q.value(7).toInt() != 0;
        stolovi.append(t);
    }
    return stolovi;
}

std::optional<int> ocistiPodelu(const QSqlDatabase& db, int sro, QString* poruka)
{
    int racun = 0;
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The table row is locked first and its bill after it; a negative result counts as no
        // bill.
        racun = std::max(0, OtvoreniRacun::zakljucajSto(db, sro));
        // The flags are cleared only while the bill is still open on this table. Otherwise the
        // action ends with nothing changed, and the bill number is still returned.
        if (racun != 0 && OtvoreniRacun::zakljucajRacun(db, racun).otvorenNa(sro))
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenjestavke SET Podeli = 0 WHERE BrojDokumenta = :B AND Podeli <> 0"),
                p({{"B", racun}}));
    });
    if (!i.ok) {
        if (poruka)
            *poruka = i.poruka;
        // A failure returns no value and, when asked, its message. Success returns the bill
        // number, or 0 for a table without one.
        return std::nullopt;
    }
    return racun;
}

// ---------------------------------------------------------------------------

void PregledRacuna::ucitaj(const QSqlDatabase& db, int racun)
{
    m_racun = racun;
    // A new load forgets the round shown and the split flag of the previous bill.
    m_turaGrida.reset();
    m_podeljen.reset();
    if (racun == 0) {
        isprazni();
        return;
    }
    Upit q = Katalog::upit(QStringLiteral("QGrid"));
    q.setLine(LINIJA_WHERE_QGRID, WHERE_CEO);
    // The split count and the state expression are the same on every row, so row 0 is read below.
    // With no items the split flag stays unset.
    q.setLine(LINIJA_KOLONE_QGRID, q.linija(LINIJA_KOLONE_QGRID) + PODELA_UZ_GRID + QStringLiteral(", ")
                                       + OtvoreniRacun::izrazStanja(QStringLiteral(":BD")) + QStringLiteral(" AS QM_STANJE"));
    q.postavi(QStringLiteral("BD"), racun);
    m_stavke = q.otvori(db);
    m_stanje.clear();
    if (!m_stavke.prazan()) {
        m_podeljen = m_stavke.vrednost(0, QStringLiteral("QM_PODELA")).toLongLong() > 0;
        m_stanje = m_stavke.vrednost(0, QStringLiteral("QM_STANJE")).toString();
    }
    m_ture.clear();
    const int k = m_stavke.kolona(QStringLiteral("Tura"));
    // Collects the distinct round numbers, which are sorted ascending after the loop.
    for (int i = 0; i < m_stavke.brojRedova(); ++i) {
        const int t = m_stavke.vrednost(i, k).toInt();
        if (!m_ture.contains(t))
            m_ture.append(t);
    }
    std::sort(m_ture.begin(), m_ture.end());
    // Totals over the whole bill come from the rows just loaded, without a second query.
    ukupnoIzGrida(std::nullopt);
}

void PregledRacuna::ucitajTuru(const QSqlDatabase& db, int tura)
{
    // This needs a bill loaded by ucitaj(); the round list and the split flag are kept from that
    // load.
    if (m_racun == 0)
        return;
    Upit q = Katalog::upit(QStringLiteral("QGrid"));
    q.setLine(LINIJA_WHERE_QGRID, WHERE_TURA);
    q.postavi(QStringLiteral("BD"), m_racun);
    q.postavi(QStringLiteral("T"), tura);
    m_stavke = q.otvori(db);
    // The round's query has no state column, so the state is cleared rather than left over from
    // the whole bill.
    m_stanje.clear();
    m_turaGrida = tura;
    ukupnoIzGrida(tura);
}

void PregledRacuna::ukupnoTure(const QSqlDatabase& db, int tura)
{
    // Sums from the database without replacing the grid rows.
    if (m_racun != 0)
        citajUkupno(db, tura);
}

void PregledRacuna::ukupnoCelog(const QSqlDatabase& db)
{
    if (m_racun != 0)
        citajUkupno(db, std::nullopt);
}

void PregledRacuna::citajUkupno(const QSqlDatabase& db, std::optional<int> tura)
{
    // The rows QGridUkupno sums, each item's value rounded once.
    QVariantMap par{{QStringLiteral("B"), m_racun}};
    // These are the same rows as the grid: split items are left out, and only one round is taken
    // when one is given.
    QString sql = QStringLiteral(
        "SELECT Cena, StaraCena, Kolicina FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Podeli = 0");
    if (tura) {
        sql += QStringLiteral(" AND Tura = :T");
        par.insert(QStringLiteral("T"), *tura);
    }
    QSqlQuery q = Baza::izvrsi(db, sql, par);
    const Skup s = Skup::izUpita(q);
    m_ukupno = Pare::zbirRedova(s);
    m_ukupnoStaro = Pare::zbirRedova(s, QStringLiteral("StaraCena"));
    // Records whether the totals belong to one round or to the whole bill, so a caller can tell
    // which scope they hold.
    m_turaUkupno = tura;
}

void PregledRacuna::ukupnoIzGrida(std::optional<int> tura)
{
    m_ukupno = Pare::zbirRedova(m_stavke);
    m_ukupnoStaro = Pare::zbirRedova(m_stavke, QStringLiteral("StaraCena"));
    m_turaUkupno = tura;
}

void PregledRacuna::isprazni()
{
    m_racun = 0;
    m_stanje.clear();
    m_stavke = Skup();
    m_ukupno = m_ukupnoStaro = 0;
    m_ture.clear();
    m_turaUkupno.reset();
    m_turaGrida.reset();
    m_podeljen.reset();
}

int PregledRacuna::poslednjaTura() const
{
    // An empty grid gives 0; otherwise the result is the round of the last row in QGrid's order.
    if (m_stavke.prazan())
        return 0;
    return m_stavke.vrednost(m_stavke.brojRedova() - 1, QStringLiteral("Tura")).toInt();
}

int brojTura(const QSqlDatabase& db, int racun)
{
    Upit q = Katalog::upit(QStringLiteral("QGrid_Broji_Ture"));
    q.postavi(QStringLiteral("BD"), racun);
    // The count of rows the catalogue query returns for the bill.
    return q.otvori(db).brojRedova();
}

std::optional<QString> dveCene(const QSqlDatabase& db, int racun)
{
    Upit q = Katalog::upit(QStringLiteral("Q_DupleCene"));
    q.postavi(QStringLiteral("BD"), racun);
    const Skup& s = q.otvori(db);
    // A count of 1 or less means no article has two prices. Otherwise the article's name is
    // returned for porukaDveCene.
    if (s.prazan() || s.vrednost(0, QStringLiteral("broj")).toInt() <= 1)
        return std::nullopt;
    return s.vrednost(0, QStringLiteral("Roba")).toString();
}

// ---------------------------------------------------------------------------

std::optional<QColor> bojaTure(int tura, bool panel)
{
    if (tura < 0 || tura >= int(std::size(PALETA)))
        return std::nullopt;
    return Boje::izBgr(panel ? PALETA[tura].panel : PALETA[tura].grid);
}

QColor bojaReda(int sank, int tura, double cena, double staraCena)
{
    // sank 0 is white; 1 and 2 take the round's grid colour, or an invalid QColor past the
    // palette; any other value compares the prices.
    switch (sank) {
    case 0:
        return QColor(Qt::white);
    case 1:
    case 2:
        return bojaTure(tura, false).value_or(QColor());
    default:
        // Prices are compared after Formati::uPare, so 2.50 against 2.5 counts as equal and takes
        // the second colour; any difference in money gives the first.
        return Boje::izBgr(Formati::uPare(cena) != Formati::uPare(staraCena) ? 0xDFFFFF : 0xE6F0E6);
    }
}

bool podebljan(int sank)
{
    return sank >= 0 && sank <= 2;
}

IzborTure tapTure(int brojTura, int tura)
{
    IzborTure r;
    // A bill of one round is shown whole; with more rounds, the tap selects the round.
    r.opseg = brojTura == 1 ? Opseg::CeoRacun : Opseg::Tura;
    r.tura = tura;
    r.panel = bojaTure(tura, true);
    return r;
}

IzborTure tapReda(int brojTura, int turaReda, int sank)
{
    IzborTure r;
    r.opseg = brojTura == 1 ? Opseg::CeoRacun : Opseg::Tura;
    r.tura = turaReda;
    // A sank other than 0 or 1 leaves the panel as IzborTure holds it.
    if (sank == 0)
        r.panel = QColor(Qt::white);
    else if (sank == 1)
        r.panel = bojaTure(turaReda, true);
    return r;
}

// ---------------------------------------------------------------------------

OtvoreniRacun::Rezultat ponovi(const QSqlDatabase& db, int racun, int sro, int rbrStavke, int konobar,
                               const QString& istiKonobar, bool proveraLagera)
{
    OtvoreniRacun::Rezultat r;
    OtvoreniRacun::izvrsi(db, PORUKA_RACUN_NIJE_NAPRAVLJEN, r, [&] {
        // Refuses unless the bill is still open on the table, then applies the waiter rule with
        // this message.
        const OtvoreniRacun::Zaglavlje z = OtvoreniRacun::proveriOtvoren(db, sro, racun);
        OtvoreniRacun::proveriKonobara(z, konobar, istiKonobar,
                                       QStringLiteral(" Nije moguce da drugi konobar dodaje pice na sto."));
        // The item as it stands on the bill; the copy is a plain insert of
        // its values (an INSERT ... SELECT would hold the table's
        // auto-increment lock while it reads).
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "SELECT s.SifraRobe, s.Kolicina, s.Cena, s.ImeRobe, s.Tarifa, s.PDV, s.Popust, s.StaraCena, s.STO,"
            " s.Tura, a.Naziv, a.VrstaArtikli, a.UsluznaKolicina"
            " FROM zaduzenjestavke s LEFT JOIN artikli a ON a.rbr = s.SifraRobe"
            " WHERE s.RBR = :R AND s.BrojDokumenta = :B"),
            p({{"R", rbrStavke}, {"B", racun}}));
        // The item is gone or belongs to another bill, so the repeat is refused as changed.
        if (!s.next())
            throw Baza::Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
        const double kolicina = s.value(1).toDouble();
        // The same stock check as a tap on the article's button.
        if (proveraLagera && !s.value(10).isNull()) {
            // The Artikal fields come from columns 0, 10, 11 and 12; the stock rows the check
            // compares stay locked until the action ends, past the insert below.
            const Zaliha::Odluka o = Zaliha::proveri(
                db, {s.value(0).toInt(), s.value(10).toString(), s.value(11).toInt(), s.value(12).toDouble()},
                kolicina);
            if (o.ishod == Zaliha::Ishod::Odbijeno)
                throw Baza::Odbijanje{o.poruka, {}};
            // A raw material gives a refusal without a message, so nothing is copied and nothing
            // is said.
            if (o.ishod == Zaliha::Ishod::Nista)
                throw Baza::Odbijanje{};
        }
        // The copy keeps the original's quantity, prices, table and round but takes the repeating
        // waiter. lastInsertId gives its RBR for the price layers.
        const int kopija = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, Tarifa, PDV,"
            " Popust, StaraCena, KONOBAR, STO, Tura) VALUES (:B, :SR, :K, :C, :I, :T, :PDV, :PO, :SC, :KONOB,"
            " :STO, :TURA)"),
            p({{"B", racun}, {"SR", s.value(0)}, {"K", kolicina}, {"C", s.value(2)}, {"I", s.value(3)},
               {"T", s.value(4)}, {"PDV", s.value(5)}, {"PO", s.value(6)}, {"SC", s.value(7)},
               {"KONOB", konobar}, {"STO", s.value(8)}, {"TURA", s.value(9)}})).lastInsertId().toInt();
        // The copy carries the price layers of its original (VIP discount,
        // web surcharge) and is in their records as the original is, so each
        // is taken back from it, and applied to it, once.
        VipPosao::kopirajUSlojeve(db, racun, rbrStavke, kopija);
    });
    return r;
}

} // namespace OtvoreniSto
