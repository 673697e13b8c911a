#include "kod/posao/sala/unos_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/shema.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace UnosPosao {

namespace {

constexpr int GOST = 20;   // zaduzenjestavke.Gost

// After a commit whose fate is unknown: whether the item `rbr` of the
// article `artikal` is on the bill.  Empty when it cannot be read.
std::optional<bool> stavkaUpisana(const QSqlDatabase& db, int rbr, int racun, int artikal)
{
    if (rbr == 0)
        return false;
    try {
        return Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke WHERE RBR = :R AND BrojDokumenta = :B AND SifraRobe = :A"),
            {{QStringLiteral("R"), rbr}, {QStringLiteral("B"), racun}, {QStringLiteral("A"), artikal}}).toInt() == 1;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: stavka posle prekinute veze: %s", qPrintable(e.poruka()));
        return std::nullopt;
    }
}

} // namespace

ProveraLagera proveraIzPodesavanja(const QString& ideminus)
{
    if (ideminus.startsWith(QLatin1Char('0')))
        return ProveraLagera::Bez;
    if (ideminus.startsWith(QLatin1Char('1')))
        return ProveraLagera::Proveri;
    return ProveraLagera::Nista;
}

double kolicina(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return 1.0;
    bool ok = false;
    const double k = Formati::broj(tekst, &ok);
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN();
    return k != 0 ? k : 1.0;
}

double popust(const QString& tekst)
{
    bool ok = false;
    const double p = Formati::broj(tekst, &ok);
    return ok ? p : 0.0;
}

double cenaSaPopustom(double mpCena, double procenat)
{
    // To millionths first, so the binary noise of the product does not
    // decide a half; then whole dinars, halves to the even neighbour.
    constexpr qint64 M = 1000000;
    const qint64 mikro = std::llround((mpCena - mpCena * procenat / 100.0) * double(M));
    qint64 q = mikro / M, r = mikro % M;
    if (r < 0) {
        r += M;
        --q;
    }
    if (2 * r > M || (2 * r == M && q % 2 != 0))
        ++q;
    // The highest price stays within the limit: 9,999,999.99 is 9,999,999,
    // not the 10,000,000 no item may hold.
    if (q * 100 > Granice::NAJVECA_CENA)
        q = Granice::NAJVECA_CENA / 100;
    return double(q);
}

Rezultat unesi(const QSqlDatabase& db, const Zahtev& z)
{
    Rezultat r;
    r.racun = z.racun;
    const double procenat = popust(z.popust);
    const double kol = kolicina(z.kolicina);
    const QString gost = Formati::zaKolonu(z.gost, GOST);
    // The article behind the button is read with the guard, in its first
    // statement; its own refusals come first, as when it was read alone.
    ArtikalDugmeta a;
    // A refusal of the article itself (nothing written, nothing locked
    // matters): the result as it stands when it is found.
    std::optional<Rezultat> odbijenArtikal;
    auto odbij = [&r](const QString& poruka) {
        r.poruka = poruka;
        r.naslov = NASLOV_NEDOZVOLJENO;
        r.vrsta = Poruka::Vrsta::Upozorenje;
        return r;
    };
    // The checks of the article and of the discount; set r and return true
    // when the tap ends there.
    auto proveriArtikal = [&](const QSqlDatabase& veza) {
        r.artikal = a.rbr;
        r.racun = z.racun;
        // The display shows the article even when the tap is refused below.
        r.displej = z.displej ? Hcp::displejArtikal(a.naziv, a.mpCena) : QByteArray();
        if (a.natpis.isEmpty())
            return odbijenArtikal = odbij(PORUKA_BEZ_ARTIKLA), true;
        if (Formati::uPare(a.mpCena) == 0)
            return odbijenArtikal = odbij(PORUKA_BEZ_CENE), true;
        if (z.lager == ProveraLagera::Nista)
            return odbijenArtikal = r, true;
        if (procenat < 0 || procenat > 100)
            return odbijenArtikal = odbij(PopustPosao::PORUKA_OPSEG), true;
        const double cena = cenaSaPopustom(a.mpCena, procenat);
        // A quantity or an item's value out of bounds: the quantity goes back to 1.
        if (QString g = Granice::kolicina(kol); !g.isEmpty() || !(g = Granice::vrednost(kol, cena)).isEmpty()) {
            r.resetujKolicinu = true;
            return odbijenArtikal = odbij(g), true;
        }
        if (procenat > 0 && !PopustPosao::dozvoljeno(veza, z.ogranicenjePopusta, Sat::danas()))
            return odbijenArtikal = odbij(PopustPosao::PORUKA_OGRANICEN), true;
        return false;
    };
    // The article's columns read along with the guard (no locks), and the
    // locked stock row's key: a table joined outside whose columns the
    // statement never names is left out of the plan by the server (table
    // elimination), and its row would not be locked.
    static const QStringList KOLONE_ARTIKLA{
        QStringLiteral("x.Dugme"), QStringLiteral("x.rbr"), QStringLiteral("x.Naziv"),
        QStringLiteral("x.VrstaArtikli"), QStringLiteral("x.UsluznaKolicina"), QStringLiteral("x.JM"),
        QStringLiteral("x.PDV"), QStringLiteral("x.Tarifa"), QStringLiteral("x.MPCena"), QStringLiteral("x.ima"),
        QStringLiteral("qm_zaliha.rbr")};
    static const QString SPOJ_ARTIKLA = QStringLiteral(
        "LEFT JOIN (SELECT 1 AS ima, dugme.Dugme, artikli.rbr, artikli.Naziv, artikli.VrstaArtikli,"
        " artikli.UsluznaKolicina, artikli.JM, artikli.PDV, artikli.Tarifa, artikli.MPCena"
        " FROM dugme LEFT JOIN artikli ON dugme.SifraArtikla = artikli.rbr"
        " WHERE dugme.rbr = :DUGME LIMIT 1) x ON 1 = 1"
        // Goods under the stock check: the article's row is locked by the
        // same statement, after the table and the bill (its condition names
        // the bill's row, so the server reads it after that row), and the
        // stock is compared after the item went in.
        " LEFT JOIN artikli qm_zaliha ON :ZALIHA = 1 AND qm_zaliha.rbr = x.rbr"
        " AND x.VrstaArtikli IN (:ROBA, :OSTALO) AND COALESCE(z.RBR, 0) >= 0");

    bool novi = false;
    int rbrStavke = 0;   // the item inserted (zaduzenjestavke.RBR)
    // Filled by a refusal under the locks: the stock check's decision, or
    // the bill the table really has and whether the view is to be read again.
    std::optional<Zaliha::Odluka> odluka;
    bool osvezi = false;
    // Which message a failure gets depends on whether the bill was new.
    QString porukaGreske = PORUKA_STAVKA_NIJE_UNETA;
    const Baza::Ishod ishod = Baza::akcija(db, porukaGreske, [&] {
        r.racun = z.racun;
        novi = false;
        r.tura.reset();
        r.novaTuraPotrosena = false;
        r.dvostrukaCenaRbr = 0;
        rbrStavke = 0;
        odluka.reset();
        osvezi = false;
        odbijenArtikal.reset();
        const OtvoreniRacun::StoIRacun sr = OtvoreniRacun::zakljucajStoIRacun(
            db, z.sto, KOLONE_ARTIKLA, SPOJ_ARTIKLA,
            {{QStringLiteral("DUGME"), z.dugme}, {QStringLiteral("ZALIHA"), z.lager == ProveraLagera::Proveri ? 1 : 0},
             {QStringLiteral("ROBA"), Kod::Vrsta::Artikal}, {QStringLiteral("OSTALO"), Kod::Vrsta::Ostalo}});
        const QVariantList& x = sr.dodatno;
        a = ArtikalDugmeta();
        if (x.value(9).toInt() == 1) {
            a.natpis = x.value(0).toString();
            a.rbr = x.value(1).toInt();
            a.naziv = x.value(2).toString();
            a.vrsta = x.value(3).toInt();
            a.usluznaKolicina = x.value(4).toDouble();
            a.jm = x.value(5).toString();
            a.pdv = x.value(6).toDouble();
            a.tarifa = x.value(7).toString();
            a.mpCena = x.value(8).toDouble();
        }
        if (proveriArtikal(db))
            throw Baza::Odbijanje{};
        const double cena = cenaSaPopustom(a.mpCena, procenat);
        // The item's values, the same for a new bill and an existing one.
        const QVariantMap stavka{
            {QStringLiteral("SIFR"), a.rbr}, {QStringLiteral("KOLIC"), kol},
            {QStringLiteral("CENAMP"), cena}, {QStringLiteral("ROBAIME"), a.naziv},
            {QStringLiteral("TAR"), a.tarifa}, {QStringLiteral("POREZ"), a.pdv},
            {QStringLiteral("POPUS"), procenat}, {QStringLiteral("CENASTARA"), a.mpCena},
            {QStringLiteral("KONOB"), z.konobar}, {QStringLiteral("STO"), z.sto}};
        const int naStolu = sr.racun;
        // The bill the screen showed is gone from the table (paid, moved,
        // merged, deleted), or the table itself is: nothing is written.
        if (naStolu < 0 || (z.racun != 0 && naStolu != z.racun)) {
            r.racun = std::max(naStolu, 0);
            osvezi = true;
            throw Baza::Odbijanje{PORUKA_RACUN_PROMENJEN, {}};
        }
        const int racun = naStolu;
        novi = racun == 0;
        porukaGreske = novi ? PORUKA_RACUN_NIJE_NAPRAVLJEN : PORUKA_STAVKA_NIJE_UNETA;
        r.racun = racun;
        if (!novi) {
            // An open bill (maybe just opened at another till): its opener
            // decides under the same-waiter rule.
            const OtvoreniRacun::Zaglavlje& zg = sr.zaglavlje;
            if (!zg.otvorenNa(z.sto)) {
                osvezi = true;
                throw Baza::Odbijanje{PORUKA_RACUN_PROMENJEN, {}};
            }
            if (z.istiKonobar && zg.racunIzdao != z.konobar) {
                osvezi = true;
                throw Baza::Odbijanje{QStringLiteral("Sto je zaduzio ") + zg.izdao
                                          + QStringLiteral("\r\n")
                                          + QStringLiteral(" Nije moguce da drugi konobar dodaje pice na sto."),
                                      {}};
            }
        }
        const Zaliha::Artikal za{a.rbr, a.naziv, a.vrsta, a.usluznaKolicina};
        // Goods: their row was locked by the first statement, and the stock
        // is compared after the item went in.  Anything else is checked first.
        const bool robaPosle = z.lager == ProveraLagera::Proveri && Zaliha::roba(a.vrsta);
        // A shortage (or a raw material) refuses the tap.
        const auto zaliha = [&odluka](const Zaliha::Odluka& o) {
            if (o.ishod != Zaliha::Ishod::Prolazi) {
                odluka = o;
                throw Baza::Odbijanje{o.poruka, {}};
            }
        };
        if (z.lager == ProveraLagera::Proveri && !robaPosle)
            zaliha(Zaliha::proveri(db, za, kol));
        QVariantMap p = stavka;
        if (novi) {
            // The bill and its first item in one call (the table's row is
            // locked: no other till makes a bill on it meanwhile), the stock
            // of goods read after the insert.
            const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
            p.insert(QStringLiteral("BRD"), broj);
            p.insert(QStringLiteral("DATD"), Sat::danas());
            p.insert(QStringLiteral("VRD"), Sat::vreme());
            p.insert(QStringLiteral("BRKASE"), z.kasa);
            p.insert(QStringLiteral("ZALIHA"), robaPosle ? 1 : 0);
            double stanje = 0, zaduzeno = 0;
            {
                // Read out and let go before the next statement: the call's
                // answer ends with a status of its own.
                QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                    "CALL %1(:BRD, :STO, :DATD, :VRD, :BRKASE, :KONOB, :SIFR, :KOLIC, :CENAMP, :ROBAIME, :TAR,"
                    " :POREZ, :POPUS, :CENASTARA, :ZALIHA)").arg(Shema::PRVI_ARTIKAL), p);
                if (q.next()) {
                    rbrStavke = q.value(0).toInt();
                    stanje = q.value(1).toDouble();
                    zaduzeno = q.value(2).toDouble();
                }
            }
            // The table was not free after all: nothing was written.
            if (rbrStavke == 0)
                throw Baza::Odbijanje{OtvoreniRacun::PORUKA_PROMENJEN, {}};
            r.racun = broj;
            if (robaPosle)
                zaliha(Zaliha::odlukaRobe(za, kol, stanje, zaduzeno));
            // The first item of a bill: no other price, its round the first.
            return;
        }
        // The round the item goes to: the bill's last round (or the
        // round chosen), read by the insert itself (the bill's row is
        // locked: no other till adds to it meanwhile).  The item is an
        // insert of values: an INSERT ... SELECT would take the table's
        // auto-increment lock for the whole statement, and a till
        // waiting for that lock while another waits for its row is a
        // deadlock the server reports as "Failed to read auto-increment
        // value" (1467); subqueries inside VALUES leave it a simple insert.
        p.insert(QStringLiteral("BRD"), racun);
        p.insert(QStringLiteral("Gost"), gost);
        p.insert(QStringLiteral("FIKS"),
                 !z.novaTura && z.opseg == Opseg::Tura && z.turaIzabrana > 0 ? z.turaIzabrana : 0);
        p.insert(QStringLiteral("PLUS"), z.novaTura ? 1 : 0);
        rbrStavke = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe,"
            " Tarifa, PDV, Popust, StaraCena, KONOBAR, STO, Tura, Gost) VALUES (:BRD, :SIFR, :KOLIC,"
            " :CENAMP, :ROBAIME, :TAR, :POREZ, :POPUS, :CENASTARA, :KONOB, :STO,"
            " IF(:FIKS > 0, :FIKS, COALESCE((SELECT MAX(Tura) FROM zaduzenjestavke WHERE BrojDokumenta = :BRD"
            " AND Podeli = 0), (SELECT MAX(Tura) FROM zaduzenjestavke WHERE BrojDokumenta = :BRD), 1) + :PLUS),"
            " :Gost)"), p).lastInsertId().toInt();
        // Then the checks of what it may not be, under the locks: a refusal
        // takes it back with the transaction.  Two-price rule over the rows
        // the bill grid holds (the whole bill, or the round selected), the
        // round written and, for goods, the two sums of the stock check.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT s.Tura, p.RBR, p.Cena") + (robaPosle ? QStringLiteral(", ") + Zaliha::IZRAZ_STANJE
                                                                 + QStringLiteral(", ") + Zaliha::IZRAZ_ZADUZENO
                                                           : QString())
            + QStringLiteral(" FROM zaduzenjestavke s LEFT JOIN"
            " (SELECT RBR, Cena FROM zaduzenjestavke WHERE BrojDokumenta = :R AND Podeli = 0"
            " AND SifraRobe = :A AND (:T = 0 OR Tura = :T) AND RBR <> :IZ ORDER BY Tura, RBR LIMIT 1) p ON 1 = 1"
            " WHERE s.RBR = :IZ"),
            {{QStringLiteral("R"), r.racun}, {QStringLiteral("A"), a.rbr}, {QStringLiteral("IZ"), rbrStavke},
             {QStringLiteral("T"), z.opseg == Opseg::Tura ? z.turaIzabrana : 0}});
        if (!q.next())
            throw BazaGreska(PORUKA_STAVKA_NIJE_UNETA, 0, QStringLiteral("zaduzenjestavke"));
        if (robaPosle)
            zaliha(Zaliha::odlukaRobe(za, kol, q.value(3).toDouble(), q.value(4).toDouble()));
        if (!q.value(1).isNull() && Formati::uPare(q.value(2).toDouble()) != Formati::uPare(cena)) {
            r.dvostrukaCenaRbr = q.value(1).toInt();
            throw Baza::Odbijanje{PORUKA_DVE_CENE, {}};
        }
        r.tura = q.value(0).toInt();
        r.novaTuraPotrosena = z.novaTura;
    });
    // The connection went during the commit: whether the item is on the
    // bill is read again before anything is said.
    if (ishod.odbijeno && odbijenArtikal)
        return *odbijenArtikal;
    std::optional<bool> upisano = ishod.ok;
    if (ishod.neizvesno)
        upisano = stavkaUpisana(db, rbrStavke, r.racun, a.rbr);
    if (!upisano || (ishod.neizvesno && !*upisano)) {
        r.poruka = upisano ? PORUKA_NIJE_UNETA_VEZA : PORUKA_NEIZVESNA_STAVKA;
        r.vrsta = Poruka::Vrsta::Greska;
        r.osveziRacun = true;
        r.resetujKolicinu = r.resetujPopust = true;
        if (novi)
            r.racun = z.racun;
        return r;
    }
    if (!*upisano) {
        r.poruka = ishod.poruka;
        // A bill refused with its first item was never made.
        if (novi)
            r.racun = z.racun;
        if (odluka) {
            // Empty for a raw material: nothing is said.
            r.vrsta = Poruka::Vrsta::Obavestenje;
        } else if (ishod.odbijeno) {
            r.osveziRacun = osvezi;
            r.resetujPopust = true;
            r.resetujKolicinu = r.dvostrukaCenaRbr == 0;
        } else {
            r.vrsta = Poruka::Vrsta::Greska;
            r.osveziRacun = true;
            r.resetujKolicinu = r.resetujPopust = true;
        }
        return r;
    }
    r.ok = true;
    r.noviRacun = novi;
    r.osveziRacun = z.racun != r.racun;
    r.resetujKolicinu = r.resetujPopust = true;
    return r;
}

bool posaljiDispleju(const QSqlDatabase& db, int kasa, const QString& folder, const QByteArray& displej)
{
    if (displej.isEmpty())
        return true;
    const Isporuka i = UredjajFajl::napisi(db, kasa, UredjajFajl::HcpKom, folder, displej);
    if (!i.ok)
        qWarning("Quelmari: %s", qPrintable(i.greska));
    return i.ok;
}

namespace {

// A write to the open bill of the table (the guard first: table, then bill,
// still open there); refusals and failures become the message in `poruka`.
template <typename F>
bool naOtvorenomRacunu(const QSqlDatabase& db, int sto, int racun, QString* poruka, F&& posao)
{
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        OtvoreniRacun::proveriOtvoren(db, sto, racun);
        posao();
    });
    if (!i.ok && poruka)
        *poruka = i.poruka;
    return i.ok;
}

} // namespace

bool postaviGosta(const QSqlDatabase& db, int sto, int racun, int tura, const QString& gost, QString* poruka)
{
    return naOtvorenomRacunu(db, sto, racun, poruka, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Gost = :Gost WHERE BrojDokumenta = :BD AND Tura = :T"),
            {{QStringLiteral("Gost"), Formati::zaKolonu(gost, GOST)}, {QStringLiteral("BD"), racun},
             {QStringLiteral("T"), tura}});
    });
}

bool promeniCenu(const QSqlDatabase& db, int sto, int racun, int sifraRobe, double cena,
                 const std::optional<OgranicenjePopusta>& ogranicenje, QString* poruka)
{
    const std::optional<qint64> pare = Formati::uParePoGranici(cena);
    const QString odbijeno = pare && *pare <= 0 ? PORUKA_CENA_NULA : Granice::cena(cena);
    if (!odbijeno.isEmpty()) {
        if (poruka)
            *poruka = odbijeno;
        return false;
    }
    return naOtvorenomRacunu(db, sto, racun, poruka, [&] {
        const QVariantMap p{{QStringLiteral("B"), racun}, {QStringLiteral("SR"), sifraRobe},
                            {QStringLiteral("P"), *pare}};
        // The new price times an item's quantity stays within an item's value.
        if (Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B AND SifraRobe = :SR"
                " AND Naplaceno = 0 AND ROUND(ABS(Kolicina) * :P) > :NAJVISE"),
                {{QStringLiteral("B"), racun}, {QStringLiteral("SR"), sifraRobe}, {QStringLiteral("P"), *pare},
                 {QStringLiteral("NAJVISE"), Granice::NAJVECI_IZNOS}}).toInt() > 0)
            throw Baza::Odbijanje{Granice::PORUKA_VREDNOST, {}};
        // Below the price before discount it is a discount, under the limit.
        if (ogranicenje
            && Baza::vrednost(db, QStringLiteral(
                   "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B AND SifraRobe = :SR"
                   " AND Naplaceno = 0 AND ROUND(StaraCena * 100) > :P"), p).toInt() > 0
            && !PopustPosao::dozvoljeno(db, ogranicenje, Sat::danas()))
            throw Baza::Odbijanje{PopustPosao::PORUKA_OGRANICEN, {}};
        OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Cena = :Cena WHERE BrojDokumenta = :B AND SifraRobe = :SR"
            " AND Naplaceno = 0"),
            {{QStringLiteral("Cena"), cena}, {QStringLiteral("B"), racun}, {QStringLiteral("SR"), sifraRobe}}));
    });
}

} // namespace UnosPosao
