/*
 * Handles goods receipts: listing them and their items, adding items to an unposted receipt,
 * editing its header, deleting items, posting, the one-step quick receipt, and recomputing every
 * article's stock from its movements. Each write validates its input first and returns a refusal
 * naming the field (Polje) before any database work. The rest runs inside one action through the
 * local izvrsi, which turns both plain and field refusals into a Rezultat. Posting and the quick
 * receipt build a Knjizenje::Plan of movements, read the happy-hour state, lock the plan's
 * articles, post the plan and then set the received retail prices of stock articles. A header's
 * Proknjizeno flag separates editable receipts from posted ones, and every change to items checks
 * it under a row lock.
 */
#include "kod/posao/roba/prijem_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/roba/happy_hour_posao.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/roba/knjizenje.h"
#include "platforma/formati.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <optional>

namespace PrijemPosao {

namespace {

// Builds a parameter map from literal names, so each call site can list its bindings inline.
QVariantMap par(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap m;
    for (const auto& [k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// Every refusal made before database work goes through here: the result is marked refused and
// names the field it concerns.
Rezultat odbij(const QString& poruka, Polje polje)
{
    Rezultat r;
    r.odbijeno = true;
    r.poruka = poruka;
    r.polje = polje;
    return r;
}

// A refusal inside an action that names the field it is about.
struct OdbijanjePolja {
    QString poruka;
    Polje polje;
};

// A typed number within the bounds: empty text reads as 0 when `prazno0`.
std::optional<double> broj(const QString& tekst, bool prazno0 = true)
{
    // With prazno0 off, empty text goes to Formati::broj like any other text.
    if (prazno0 && tekst.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const double v = Formati::broj(tekst, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// A received quantity: not 0, from -10,000 to the program's largest
// quantity, at most three decimals.
QString proveriKolicinu(double k)
{
    // The sign is checked here against the receipt's lower limit, and only the magnitude goes to
    // Granice::kolicina. So -2.5 is judged on size and decimals exactly like 2.5.
    if (k < NAJMANJA_KOLICINA_PRIJEMA)
        return Granice::PORUKA_KOLICINA;
    return Granice::kolicina(std::fabs(k));
}

QString faktura(const QString& tekst)
{
    // The invoice number is cut to the column's size the same way on every write and in the
    // duplicate check, so both work on the stored form.
    return Formati::zaKolonu(tekst, NAJVISE_ZNAKOVA_FAKTURE);
}

// Whether the supplier already has a receipt with this invoice number,
// letter case ignored.
bool postojiFaktura(const QSqlDatabase& db, int dobavljac, const QString& brojFakture)
{
    // LOWER on both sides makes the comparison ignore letter case, whatever the column's
    // collation.
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM prijemnica WHERE SifraKomintenta = :K AND LOWER(BrojFakture) = LOWER(:F)"),
        par({{"K", dobavljac}, {"F", faktura(brojFakture)}})).toInt() > 0;
}

// Runs an action and turns its end into a Rezultat; a field refusal thrown
// inside keeps its field.
Rezultat izvrsi(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao)
{
    Rezultat r;
    Polje polje = Polje::Nista;
    // A field refusal is caught inside the action and rethrown as Baza::Odbijanje, the refusal
    // type used elsewhere in this file, so the action ends the same way. The field is kept in the
    // outer variable and reported only when the action did not succeed.
    const Baza::Ishod i = Baza::akcija(db, porukaGreske, [&] {
        try {
            posao();
        } catch (const OdbijanjePolja& o) {
            polje = o.polje;
            throw Baza::Odbijanje{o.poruka, QString()};
        }
    });
    r.ok = i.ok;
    r.odbijeno = i.odbijeno;
    r.poruka = i.poruka;
    r.polje = i.ok ? Polje::Nista : polje;
    return r;
}

// Locks the receipt's header and checks it is unposted.  Returns its
// number.
int zakljucajNeproknjizenu(const QSqlDatabase& db, const QString& uslov, const QVariantMap& p, const QString& ako)
{
    // FOR UPDATE holds the header until the action ends, so a posting at another till, which locks
    // the same row, waits and cannot slip in before the item change. ORDER BY RBR LIMIT 1 locks
    // and checks only the first matching header.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT BrojDokumenta, Proknjizeno FROM prijemnica WHERE %1 ORDER BY RBR LIMIT 1 FOR UPDATE").arg(uslov), p);
    // No matching header gives PORUKA_NEMA_PRIJEMNICE; a posted one gives the caller's own message
    // in ako.
    if (!q.next())
        throw Baza::Odbijanje{PORUKA_NEMA_PRIJEMNICE, QString()};
    if (q.value(1).toInt() != 0)
        throw Baza::Odbijanje{ako, QString()};
    return q.value(0).toInt();
}

void ocekuj(const QSqlQuery& q, int redova, const QString& sta)
{
    // A row count other than the expected one is an error, not a refusal: BazaGreska carries the
    // text sta.
    if (Baza::promenjeno(q) != redova)
        throw BazaGreska(sta);
}

// Whether happy hour is in force at `sada`, read with the lock the
// happy-hour switch takes: the `demo` row before the articles, as a price
// change takes them, so a receipt waits for a switch under way and sees its
// outcome.  The flag is the site's: the till that switched the prices set
// it, whatever this till's own setting, so it counts at every till while
// the hour's window is open.  A flag left on past the window's end (no till
// with the feature on to end it) counts as ended: the received price then
// sells at once, and the hour's end at such a till changes nothing more.
int happyUToku(const QSqlDatabase& db, const QTime& sada)
{
    const HappyHourPosao::Okno o = HappyHourPosao::procitaj(db, true);
    // Only a flag of 1 with sada inside the window counts. The result is 1 or 0, so it can be
    // bound straight into :HH of the price update.
    return o.happyHour == 1 && HappyHourPosao::uOknu(o.od, o.do_, sada) ? 1 : 0;
}

// A stock article takes the row's retail price as its retail and daily
// price, and per service unit as its selling price.  A happy price in force
// stays until happy hour ends, which puts the new daily price in its place.
void postaviCenu(const QSqlDatabase& db, int sifra, double cena, const std::optional<double>& nabCena, int happy)
{
    // Example: cena 120 on an article with UsluznaKolicina 4 sets MPCena and CenaDnevna to 120 and
    // Cena to 30. With happy 1 and a non-zero CenaHappy, MPCena keeps its current value. An
    // UsluznaKolicina of 0 or less leaves Cena as it is. NabCena is written only when nabCena is
    // given.
    QVariantMap p = par({{"C", cena}, {"R", sifra}, {"HH", happy}});
    if (nabCena)
        p.insert(QStringLiteral("N"), *nabCena);
    const QSqlQuery a = Baza::izvrsi(db, QStringLiteral(
        "UPDATE artikli SET MPCena = IF(:HH = 1 AND CenaHappy <> 0, MPCena, :C), CenaDnevna = :C,")
        + (nabCena ? QStringLiteral(" NabCena = :N,") : QString())
        + QStringLiteral(" Cena = CASE WHEN UsluznaKolicina > 0 THEN :C / UsluznaKolicina ELSE Cena END WHERE rbr = :R"), p);
    ocekuj(a, 1, QStringLiteral("Cena artikla %1 nije promenjena.").arg(sifra));
    // A price set since the last percentage change: its restore leaves it.
    CenePosao::zaboraviPrethodne(db, {sifra});
}

} // namespace

Skup prijemnice(const QSqlDatabase& db)
{
    // The receipt list comes from the catalogue query Qprijemnica, opened with no parameters.
    Upit u = Katalog::upit(QStringLiteral("Qprijemnica"));
    return u.otvori(db);
}

Skup stavke(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("Qprijemnicastavke"));
    // BD binds the receipt number; stavkeUnosa differs only in the catalogue query it opens.
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

Skup stavkeUnosa(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QprijemnicaGRID"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

Rezultat sacuvajStavku(const QSqlDatabase& db, int broj, const Zaglavlje& z, const Stavka& s, const QDate& danas)
{
    // Header fields are checked first, then the item, stopping at the first failure. For a new
    // receipt (broj 0) the duplicate invoice is checked here and again under lock inside the
    // action.
    if (z.dobavljac <= 0)
        return odbij(PORUKA_DOBAVLJAC, Polje::Dobavljac);
    if (z.brojFakture.trimmed().isEmpty())
        return odbij(PORUKA_FAKTURA, Polje::BrojFakture);
    try {
        if (broj == 0 && postojiFaktura(db, z.dobavljac, z.brojFakture))
            return odbij(PORUKA_ISTA_FAKTURA, Polje::BrojFakture);
    } catch (const BazaGreska& e) {
        // A database error during the early duplicate check becomes a refusal with no field rather
        // than escaping.
        return odbij(Baza::porukaZa(e, PORUKA_UNOS), Polje::Nista);
    }
    if (s.sifra <= 0)
        return odbij(PORUKA_ARTIKAL, Polje::Artikal);
    const auto kolicina = PrijemPosao::broj(s.kolicina);
    // A quantity that does not parse, or is 0, is refused before its bounds are checked.
    if (!kolicina || *kolicina == 0)
        return odbij(PORUKA_KOLICINA, Polje::Kolicina);
    if (const QString g = proveriKolicinu(*kolicina); !g.isEmpty())
        return odbij(g, Polje::Kolicina);
    const auto nabCena = PrijemPosao::broj(s.nabCena);
    if (!nabCena || !Granice::iznos(*nabCena).isEmpty())
        return odbij(Granice::PORUKA_IZNOS, Polje::Cena);
    // Granice::vrednost checks the line's quantity against its price, and its refusal points at
    // the quantity field.
    if (const QString g = Granice::vrednost(*kolicina, *nabCena); !g.isEmpty())
        return odbij(g, Polje::Kolicina);
    const auto vrednost = PrijemPosao::broj(z.vrednost);
    // The header value matters only when a new receipt is created; for an existing one it is
    // neither checked nor written.
    if (broj == 0 && (!vrednost || !Granice::iznos(*vrednost).isEmpty()))
        return odbij(Granice::PORUKA_IZNOS, Polje::Vrednost);
    // A zero purchase price is refused once with r.pitanje set. The same call with
    // pitajZaNultuNabavnu off stores it.
    if (s.pitajZaNultuNabavnu && *nabCena == 0) {
        Rezultat r = odbij(PITANJE_NABAVNA_NULA, Polje::Cena);
        r.pitanje = true;
        return r;
    }

    // The year is kept as exactly four characters: a three-digit year gains a leading zero, and a
    // longer one keeps its last four digits.
    const QString godina = QString::number(danas.year()).rightJustified(4, u'0').right(4);
    // For an existing receipt uzet stays broj. A new one takes its number from the counter inside
    // the action, and r.broj is set only on success.
    int uzet = broj;
    Rezultat r = izvrsi(db, PORUKA_UNOS, [&] {
        if (broj == 0) {
            // The counter's row lock orders the tills: the check below sees
            // every receipt stored before this one.
            uzet = Brojaci::sledeciBroj(db, BrojDokumenta::BrojPrijemnica);
            if (postojiFaktura(db, z.dobavljac, z.brojFakture))
                throw OdbijanjePolja{PORUKA_ISTA_FAKTURA, Polje::BrojFakture};
            const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "insert into prijemnica (BrojDokumenta, Godina, BrojFakture, DatumDokumenta, DatumFakture,"
                " SifraKomintenta, VrednostPrijemnice, VrednostRabata, VrednostPDV_Opsta, VrednostPDV_Posebna)"
                " values(:BrojDokumenta_P, :Godina_P, :BrojFakture_P, :DatumDokumenta_P, :DatumFakture_P,"
                " :SifraKomintenta_P, :VrednostPrijemnice_P, 0, 0, 0)"),
                par({{"BrojDokumenta_P", uzet}, {"Godina_P", godina}, {"BrojFakture_P", faktura(z.brojFakture)},
                     {"DatumDokumenta_P", z.datumDokumenta}, {"DatumFakture_P", z.datumFakture},
                     {"SifraKomintenta_P", z.dobavljac}, {"VrednostPrijemnice_P", *vrednost}}));
            ocekuj(q, 1, QStringLiteral("Prijemnica nije upisana."));
        } else {
            // An existing receipt must still be unposted, and its lock keeps it unposted until the
            // item is in.
            zakljucajNeproknjizenu(db, QStringLiteral("BrojDokumenta = :B"), par({{"B", broj}}), PORUKA_NEMA_IZMENE);
        }
        // Cena and StaraCena both take the row's price; FakturnaCena and the other amounts are
        // written as 0.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "insert into prijemnicastavke (BrojDokumenta, Godina, SifraRobe, Kolicina, Cena, FakturnaCena, NabCena,"
            " NabCena_sa_PDV, IznosPDV_Nabavka, Rabat, Vrednost_Rabata, PDV, Tarifa, StaraCena)"
            " values(:BrojDokumenta_P, :Godina_P, :SifraRobe_P, :Kolicina_P, :Cena_P, 0, :NabCena_P,"
            " 0, 0, 0, 0, :PDV_P, :Tarifa_P, :StaraCena_P)"),
            par({{"BrojDokumenta_P", uzet}, {"Godina_P", godina}, {"SifraRobe_P", s.sifra},
                 {"Kolicina_P", *kolicina}, {"Cena_P", s.cena}, {"NabCena_P", *nabCena}, {"PDV_P", s.pdv},
                 {"Tarifa_P", s.tarifa.toDouble()}, {"StaraCena_P", s.cena}}));
        ocekuj(q, 1, QStringLiteral("Stavka prijemnice nije upisana."));
    });
    if (r.ok) {
        r.broj = uzet;
        // The message tells a new receipt apart from an item added to an existing one.
        r.poruka = broj == 0 ? PORUKA_NOVA : PORUKA_STAVKA;
    }
    return r;
}

Rezultat izmeniZaglavlje(const QSqlDatabase& db, int broj, const Zaglavlje& z)
{
    if (z.dobavljac <= 0)
        return odbij(PORUKA_DOBAVLJAC, Polje::Dobavljac);
    if (z.brojFakture.trimmed().isEmpty())
        return odbij(PORUKA_FAKTURA, Polje::BrojFakture);
    const auto vrednost = PrijemPosao::broj(z.vrednost);
    if (!vrednost || !Granice::iznos(*vrednost).isEmpty())
        return odbij(Granice::PORUKA_IZNOS, Polje::Vrednost);
    Rezultat r = izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        // The update is guarded by Proknjizeno = 0, so a missing receipt and a posted one both
        // change no row and end as PORUKA_NEMA_IZMENE.
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "update prijemnica set BrojFakture = :BrojFakture, DatumDokumenta = :DatumDokumenta,"
            " DatumFakture = :DatumFakture, SifraKomintenta = :SifraKomintenta,"
            " VrednostPrijemnice = :VrednostPrijemnice where BrojDokumenta = :BR_DOK AND Proknjizeno = 0"),
            par({{"BrojFakture", faktura(z.brojFakture)}, {"DatumDokumenta", z.datumDokumenta},
                 {"DatumFakture", z.datumFakture}, {"SifraKomintenta", z.dobavljac},
                 {"VrednostPrijemnice", *vrednost}, {"BR_DOK", broj}}));
        if (Baza::promenjeno(q) == 0)
            throw Baza::Odbijanje{PORUKA_NEMA_IZMENE, QString()};
    });
    // broj is returned whether or not the change went through.
    r.broj = broj;
    return r;
}

Rezultat obrisiStavku(const QSqlDatabase& db, int rbrStavke)
{
    return izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        // The header is found through the item. An item already deleted yields no header and
        // PORUKA_NEMA_PRIJEMNICE; a posted receipt gives PORUKA_NEMA_BRISANJA.
        zakljucajNeproknjizenu(db, QStringLiteral(
            "BrojDokumenta = (SELECT BrojDokumenta FROM prijemnicastavke WHERE RBR = :R)"),
            par({{"R", rbrStavke}}), PORUKA_NEMA_BRISANJA);
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("DELETE FROM prijemnicastavke WHERE RBR = :R"),
                                         par({{"R", rbrStavke}}));
        ocekuj(q, 1, QStringLiteral("Stavka prijemnice nije obrisana."));
    });
}

Rezultat proknjizi(const QSqlDatabase& db, int rbr, const QDateTime& sada)
{
    // Stays 0 unless the whole action ran, so a failed posting reports number 0.
    int proknjizen = 0;
    Rezultat r = izvrsi(db, PORUKA_KNJIZENJE, [&] {
        // The guarded update locks the header: one posting wins.
        QSqlQuery z = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrojDokumenta, DatumDokumenta, Storno FROM prijemnica WHERE RBR = :R FOR UPDATE"),
            par({{"R", rbr}}));
        if (!z.next())
            throw Baza::Odbijanje{PORUKA_NEMA_PRIJEMNICE, QString()};
        const int brojDok = z.value(0).toInt();
        const QDate datum = z.value(1).toDate();
        // A header with Storno 1 posts as a cancelling receipt; any other value posts as a plain
        // one.
        const int tip = z.value(2).toInt() == 1 ? Kod::TipDok::PrijemnicaStorno : Kod::TipDok::Prijemnica;
        const QSqlQuery u = Baza::izvrsi(db, QStringLiteral(
            "UPDATE prijemnica SET Proknjizeno = 1 WHERE RBR = :R AND Proknjizeno = 0"), par({{"R", rbr}}));
        // A receipt already posted changes no row here and is refused.
        if (Baza::promenjeno(u) == 0)
            throw Baza::Odbijanje{PORUKA_VEC_PROKNJIZENA, QString()};

        // The receipt's items, read here (never through a filtered list).
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "SELECT s.SifraRobe, s.Kolicina, s.Cena, s.NabCena, s.PDV, s.Tarifa, a.VrstaArtikli, a.NabCena"
            " FROM prijemnicastavke s LEFT JOIN artikli a ON a.rbr = s.SifraRobe"
            " WHERE s.BrojDokumenta = :B ORDER BY s.RBR"), par({{"B", brojDok}}));
        Knjizenje::Plan plan;
        QList<std::pair<int, std::pair<double, double>>> cene;   // stock articles: code, (price, purchase price)
        while (s.next()) {
            Knjizenje::Red red;
            red.tipDok = tip;
            red.sifra = s.value(0).toInt();
            red.ulaz = s.value(1).toDouble();
            red.cena = s.value(2).toDouble();
            red.pdv = s.value(4).toDouble();
            red.tarifa = int(std::lround(s.value(5).toDouble()));
            const int vrsta = s.value(6).toInt();
            // A stock article is booked at the received price and purchase price, and its prices
            // are queued to be set after posting. A raw material is booked at its article's stored
            // purchase price. Any other kind keeps the defaults of Knjizenje::Red and leaves stock
            // alone.
            if (vrsta == Kod::Vrsta::Artikal) {
                red.knjigovCena = red.cena;
                red.nabCena = s.value(3).toDouble();
                cene.append({red.sifra, {red.cena, red.nabCena}});
            } else if (vrsta == Kod::Vrsta::Sirovina) {
                red.knjigovCena = s.value(7).toDouble();
                red.nabCena = red.knjigovCena;
            }
            plan.promet << red;
            if (vrsta == Kod::Vrsta::Artikal || vrsta == Kod::Vrsta::Sirovina)
                plan.lager[red.sifra] -= red.ulaz;   // the stock goes up
        }
        // Happy hour is read only when some price will be set, and before Knjizenje::zakljucaj,
        // keeping the lock order of happy hour first, then articles.
        const int happy = cene.isEmpty() ? 0 : happyUToku(db, sada.time());
        Knjizenje::zakljucaj(db, plan);
        // The movement takes the receipt's own date with the current time of day.
        Knjizenje::proknjizi(db, plan, {brojDok, 0, QDateTime(datum, sada.time())});
        for (const auto& [sifra, c] : cene)
            postaviCenu(db, sifra, c.first, c.second, happy);
        proknjizen = brojDok;
    });
    r.broj = proknjizen;
    return r;
}

Rezultat preracunajLager(const QSqlDatabase& db)
{
    QList<int> sifre;
    try {
        // Codes are read once, outside any action. Each article is then recomputed in its own
        // action, so a failure stops the run with the earlier articles already stored.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli ORDER BY rbr"));
        while (q.next())
            sifre << q.value(0).toInt();
    } catch (const BazaGreska& e) {
        return odbij(Baza::porukaZa(e, PORUKA_LAGER), Polje::Nista);
    }
    for (int sifra : sifre) {
        // The row first, then its movements: a sale that moved it has
        // committed before the sum is read.
        const Baza::Ishod i = Baza::akcija(db, PORUKA_LAGER, [&] {
            Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli WHERE rbr = :R FOR UPDATE"), par({{"R", sifra}}));
            // Stock is the sum of in quantities minus the sum of out quantities; COALESCE gives 0
            // for an article with no movements.
            const double stanje = Baza::vrednost(db, QStringLiteral(
                "SELECT COALESCE(SUM(UlazKol), 0) - COALESCE(SUM(IzlazKol), 0) FROM promet WHERE SifraRobe = :R"),
                par({{"R", sifra}})).toDouble();
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Kolicina_Lager = :K WHERE rbr = :R"),
                         par({{"K", stanje}, {"R", sifra}}));
        });
        // The first failed article ends the whole run with its message. Articles added after the
        // code list was read are not covered.
        if (!i.ok) {
            Rezultat r;
            r.poruka = i.poruka;
            return r;
        }
    }
    Rezultat r;
    r.ok = true;
    return r;
}

Skup artikliZaPrijem(const QSqlDatabase& db, int vrsta)
{
    // The price column comes from the CENA_PRIJEMA expression under the name MPCena. Only active
    // articles of the given kind are listed.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "Select artikli.rbr, artikli.Naziv, ") + CENA_PRIJEMA + QStringLiteral(" AS MPCena, artikli.UsluznaKolicina,"
        " artikli.JM, artikli.PDV, artikli.kolicina_lager From artikli where Aktivan = 1 and VrstaArtikli = :VA"
        " Order by rbr"),
        par({{"VA", vrsta}}));
    return Skup::izUpita(q);
}

Rezultat brziPrijem(const QSqlDatabase& db, const BrziPrijem& p, const QDateTime& sada)
{
    // The whole receipt is checked before any database work, in this order: date, supplier,
    // invoice, value, then each row in turn. The first bad field is refused.
    if (!p.datum.isValid())
        return odbij(PORUKA_DATUM, Polje::Datum);
    if (p.dobavljac <= 0)
        return odbij(PORUKA_DOBAVLJAC, Polje::Dobavljac);
    if (p.brojFakture.trimmed().isEmpty())
        return odbij(PORUKA_FAKTURA, Polje::BrojFakture);
    const auto vrednost = broj(p.vrednost);
    if (!vrednost || !Granice::iznos(*vrednost).isEmpty())
        return odbij(Granice::PORUKA_IZNOS, Polje::Vrednost);
    struct Primljeno { int sifra; double kolicina; std::optional<double> cena, pdv; int vrsta; };
    QList<Primljeno> primljeno;
    for (const BrziRed& red : p.redovi) {
        // A row with an empty quantity is skipped, not refused. If every quantity is empty, the
        // receipt and its debt are still stored, with no items.
        if (red.kolicina.trimmed().isEmpty())
            continue;
        const auto k = broj(red.kolicina, false);
        if (!k || *k == 0)
            return odbij(Granice::PORUKA_KOLICINA, Polje::Kolicina);
        if (const QString g = proveriKolicinu(*k); !g.isEmpty())
            return odbij(g, Polje::Kolicina);
        // A row's own kind wins over the list's. When both are 0, the row's article is not checked
        // against a kind below.
        Primljeno pr{red.sifra, *k, std::nullopt, std::nullopt, red.vrsta ? red.vrsta : p.vrsta};
        if (red.cena) {
            pr.cena = broj(*red.cena, false);
            if (!pr.cena || !Granice::iznos(*pr.cena).isEmpty())
                return odbij(PORUKA_CENA_MP, Polje::Cena);
        }
        if (red.pdv) {
            pr.pdv = broj(*red.pdv, false);
            // A typed VAT rate must lie from 0 to 100 inclusive.
            if (!pr.pdv || *pr.pdv < 0 || *pr.pdv > 100)
                return odbij(PORUKA_PDV, Polje::Cena);
        }
        primljeno.append(pr);
    }
    try {
        // This early duplicate check gives a quick answer; it is repeated inside the action after
        // the counter is taken.
        if (postojiFaktura(db, p.dobavljac, p.brojFakture))
            return odbij(PORUKA_ISTA_FAKTURA, Polje::BrojFakture);
    } catch (const BazaGreska& e) {
        return odbij(Baza::porukaZa(e, PORUKA_UNOS), Polje::Nista);
    }

    const QString godina = QString::number(sada.date().year()).rightJustified(4, u'0').right(4);
    int uzet = 0;
    Rezultat r = izvrsi(db, PORUKA_UNOS, [&] {
        // The articles and their prices as they stand now, read by code.
        struct Podaci { int vrsta = 0; double mpCena = 0, nabCena = 0, pdv = 0; QVariant tarifa; bool aktivan = false; };
        QHash<int, Podaci> artikli;
        QList<int> sifre;
        // Each code is read once, even when several rows share it.
        for (const Primljeno& pr : primljeno)
            if (!sifre.contains(pr.sifra))
                sifre << pr.sifra;
        if (!sifre.isEmpty()) {
            QVariantMap v;
            // Knjizenje::lista fills v with the bindings for the IN list and returns its
            // placeholder text.
            const QString in = Knjizenje::lista(QStringLiteral("A"), sifre, v);
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT rbr, VrstaArtikli, %1, NabCena, PDV, Tarifa, Aktivan FROM artikli WHERE rbr IN (%2)")
                .arg(CENA_PRIJEMA, in), v);
            while (q.next())
                artikli.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                                                    q.value(4).toDouble(), q.value(5), q.value(6).toInt() == 1});
        }
        Knjizenje::Plan plan;
        QList<std::pair<int, double>> cene;   // stock articles: code, the row's retail price
        for (const Primljeno& pr : primljeno) {
            // A code missing from artikli refuses the whole receipt; when the row has a kind, the
            // message names the row's code.
            if (!artikli.contains(pr.sifra))
                throw Baza::Odbijanje{pr.vrsta ? PORUKA_ARTIKAL_LISTE.arg(pr.sifra) : PORUKA_ARTIKAL, QString()};
            const Podaci& a = artikli.value(pr.sifra);
            // The code cell can be edited: only an article of the list's
            // own kind takes the row (and with kind 1 its prices).
            if (pr.vrsta && (a.vrsta != pr.vrsta || !a.aktivan))
                throw Baza::Odbijanje{PORUKA_ARTIKAL_LISTE.arg(pr.sifra), QString()};
            Knjizenje::Red red;
            red.tipDok = Kod::TipDok::Prijemnica;
            red.sifra = pr.sifra;
            red.ulaz = pr.kolicina;
            // A typed price or VAT rate overrides the article's own. The tarifa of every quick row
            // is 0.
            red.cena = pr.cena.value_or(a.mpCena);
            red.knjigovCena = red.cena;
            // No purchase price is entered here: the article's stays.
            red.nabCena = a.nabCena;
            red.pdv = pr.pdv.value_or(a.pdv);
            red.tarifa = 0;
            plan.promet << red;
            if (a.vrsta == Kod::Vrsta::Artikal || a.vrsta == Kod::Vrsta::Sirovina)
                plan.lager[pr.sifra] -= pr.kolicina;
            if (a.vrsta == Kod::Vrsta::Artikal)
                cene.append({pr.sifra, red.cena});
        }
        // Lock order: happy hour, articles, then the counter.
        const int happy = cene.isEmpty() ? 0 : happyUToku(db, sada.time());
        Knjizenje::zakljucaj(db, plan);
        // The number is taken only after the articles are locked, following the lock order above.
        uzet = Brojaci::sledeciBroj(db, BrojDokumenta::BrojPrijemnica);
        if (postojiFaktura(db, p.dobavljac, p.brojFakture))
            throw OdbijanjePolja{PORUKA_ISTA_FAKTURA, Polje::BrojFakture};
        // The header is stored already posted, so this file's edit and delete calls refuse it.
        // DatumFakture is not written.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "insert into prijemnica (BrojDokumenta, Godina, BrojFakture, DatumDokumenta, SifraKomintenta,"
            " VrednostPrijemnice, Proknjizeno) values(:BrojDokumenta_P, :Godina_P, :BrojFakture_P,"
            " :DatumDokumenta_P, :SifraKomintenta_P, :VrednostPrijemnice, 1)"),
            par({{"BrojDokumenta_P", uzet}, {"Godina_P", godina}, {"BrojFakture_P", faktura(p.brojFakture)},
                 {"DatumDokumenta_P", p.datum}, {"SifraKomintenta_P", p.dobavljac},
                 {"VrednostPrijemnice", *vrednost}}));
        ocekuj(q, 1, QStringLiteral("Prijemnica nije upisana."));
        for (const Knjizenje::Red& red : std::as_const(plan.promet)) {
            // Quick-receipt items carry only code, quantity and VAT rate.
            q = Baza::izvrsi(db, QStringLiteral(
                "insert into prijemnicastavke (BrojDokumenta, Godina, SifraRobe, Kolicina, PDV)"
                "values(:BrojDokumenta_P, :Godina_P, :SifraRobe_P, :Kolicina_P, :PDV_P)"),
                par({{"BrojDokumenta_P", uzet}, {"Godina_P", godina}, {"SifraRobe_P", red.sifra},
                     {"Kolicina_P", red.ulaz}, {"PDV_P", red.pdv}}));
            ocekuj(q, 1, QStringLiteral("Stavka prijemnice nije upisana."));
        }
        // A debt to the supplier is recorded under the invoice number, for the receipt's value,
        // with nothing paid.
        q = Baza::izvrsi(db, QStringLiteral(
            "insert into dugovanja (BrojDokumenta, DatumDokumenta, Partner, Iznos, Uplata)"
            " values(:BrojDokumenta, :DatumDokumenta, :Partner, :Iznos, 0)"),
            par({{"BrojDokumenta", faktura(p.brojFakture)}, {"DatumDokumenta", p.datum},
                 {"Partner", p.dobavljac}, {"Iznos", *vrednost}}));
        ocekuj(q, 1, QStringLiteral("Dug dobavljaču nije upisan."));
        Knjizenje::proknjizi(db, plan, {uzet, 0, QDateTime(p.datum, sada.time())});
        // Prices are set only for stock articles and without a purchase price, since none is
        // entered here.
        for (const auto& [sifra, c] : cene)
            postaviCenu(db, sifra, c, std::nullopt, happy);
    });
    if (r.ok) {
        r.broj = uzet;
        r.poruka = PORUKA_PRIJEM;
    }
    return r;
}

QString podrazumevaniBrojFakture(const QDateTime& sada)
{
    // Characters 6–7, then 3–4, then 0–1 of the dd.MM.yyyy text are joined, followed by an
    // underscore and the formatted time.
    const QString d = Formati::datum(sada.date());   // dd.MM.yyyy
    return d.mid(6, 2) + d.mid(3, 2) + d.left(2) + u'_' + Formati::vreme(sada.time());
}

} // namespace PrijemPosao
