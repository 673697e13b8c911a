#include "kod/posao/naplata/naplata_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/straza_tisine.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/baza/katalog.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/uredjaj/ei_partner/ei_partner.h"
#include "kod/uredjaj/galeb/galeb.h"
#include "kod/uredjaj/geneko/geneko.h"
#include "kod/uredjaj/gp350/gp350.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/skup.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/izvestaj.h"
#include "platforma/sat.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>
#include <memory>

namespace NaplataPosao {

std::function<void()> posleIsporuke;
std::function<void()> posleUpisa;

Provera proveri(const Iznosi& i)
{
    if (i.ukupno == 0)
        return Provera::Nula;
    if (i.ukupno < 0 || i.gotovina < 0 || i.cek < 0 || i.kartica < 0)
        return Provera::Nepravilan;
    if (i.gotovina + i.cek + i.kartica != i.ukupno)
        return Provera::Nedovoljno;
    return Provera::Ispravno;
}

QString granice(const Iznosi& i)
{
    if (i.ukupno > Granice::NAJVECI_IZNOS)
        return Granice::PORUKA_RACUN;
    for (const qint64 deo : {i.gotovina, i.cek, i.kartica})
        if (deo > Granice::NAJVECI_IZNOS)
            return Granice::PORUKA_IZNOS;
    return {};
}

QString porukaGeneracija(int racun, const QString& nijeUradjeno)
{
    return QStringLiteral("%1 Posle otvaranja naplate baza je vraćena iz backup-a ili je promet obrisan, pa račun "
                          "%2 više nije račun koji je prikazan. Zatvorite naplatu i otvorite je ponovo.")
        .arg(nijeUradjeno)
        .arg(racun);
}

Dostava dostava(const QString& oznaka, const QString& kusur, const QString& vozaciKusur, int vozac)
{
    Dostava d;
    if (oznaka.trimmed().isEmpty())
        return d;
    d.kucna = 1;
    if (vozaciKusur.startsWith(u'0')) {
        d.vozac = vozac;
    } else if (vozaciKusur.startsWith(u'1')) {
        d.vozac = vozac;
        d.vozacKusur = Formati::broj(kusur);
    }
    return d;
}

double kusurDela(const QSqlDatabase& db, int racun, int stavkiDela, double kusur)
{
    if (kusur == 0)
        return 0;
    return Baza::vrednost(db, QStringLiteral(
               "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0"),
               {{QStringLiteral("B"), racun}}).toInt() > stavkiDela
        ? 0
        : kusur;
}

namespace {

// The receipt's rows from the items `s` (read by round and entry): the
// split part one row per item, the whole bill and a round joined per
// article and price where the one-rounding rule lets them join.
Stavke izStavki(const Skup& s, bool poStavci)
{
    Stavke r;
    r.redovi = Hcp::izSkupa(s);
    if (!poStavci)
        r.redovi = Hcp::saberi(r.redovi);
    for (int i = 0; i < s.brojRedova(); ++i)
        r.rbr << s.vrednost(i, QStringLiteral("RBR")).toInt();
    // Each row's value rounded once (the rows join only where that changes
    // no value), kept within the para bounds.
    for (const HcpStavka& red : r.redovi)
        r.ukupno = Pare::dodaj(r.ukupno, Pare::vrednost(red.cena, red.kolicina));
    return r;
}

const QString STAVKE_RACUNA = QStringLiteral(
    "SELECT zaduzenjestavke.RBR, zaduzenjestavke.SifraRobe, zaduzenjestavke.Tarifa, zaduzenjestavke.Cena,"
    " zaduzenjestavke.Kolicina, zaduzenjestavke.PDV, zaduzenjestavke.Podeli, artikli.Naziv"
    " FROM zaduzenjestavke LEFT JOIN artikli ON zaduzenjestavke.SifraRobe = artikli.rbr"
    " WHERE zaduzenjestavke.BrojDokumenta = :B");
const QString STAVKE_SQL = STAVKE_RACUNA + QStringLiteral(" AND zaduzenjestavke.Naplaceno = :N");
const QString STAVKE_RED = QStringLiteral(" ORDER BY zaduzenjestavke.Tura, zaduzenjestavke.RBR");

} // namespace

namespace {

// The scope's items; `kolone` go before the items' own columns.
Skup skupStavki(const QSqlDatabase& db, int racun, Opseg opseg, int tura, const QString& kolone = QString())
{
    QString sql = STAVKE_SQL + QStringLiteral(" AND zaduzenjestavke.Podeli = :P");
    if (!kolone.isEmpty())
        sql.insert(int(qstrlen("SELECT ")), kolone + QStringLiteral(", "));
    QVariantMap p{{QStringLiteral("B"), racun}, {QStringLiteral("N"), 0},
                  {QStringLiteral("P"), opseg == Opseg::Podela ? 1 : 0}};
    if (opseg == Opseg::Tura) {
        sql += QStringLiteral(" AND zaduzenjestavke.Tura = :T");
        p.insert(QStringLiteral("T"), tura);
    }
    QSqlQuery q = Baza::izvrsi(db, sql + STAVKE_RED, p);
    return Skup::izUpita(q);
}

} // namespace

Stavke stavke(const QSqlDatabase& db, int racun, Opseg opseg, int tura)
{
    return izStavki(skupStavki(db, racun, opseg, tura), opseg == Opseg::Podela);
}

QList<HcpStavka> redoviRacuna(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, STAVKE_RACUNA + STAVKE_RED, {{QStringLiteral("B"), racun}});
    return izStavki(Skup::izUpita(q), false).redovi;
}

ZaEkran zaEkran(const QSqlDatabase& db, int racun, Opseg opseg, int tura)
{
    // One statement: the generation and the items it belongs with.
    const Skup s = skupStavki(db, racun, opseg, tura, NaplataDnevnik::KOLONA_GENERACIJE + QStringLiteral(" AS Generacija"));
    ZaEkran r;
    r.stavke = izStavki(s, opseg == Opseg::Podela);
    // No items, nothing to settle; the generation all the same.
    r.generacija = s.prazan() ? NaplataDnevnik::generacija(db) : s.vrednost(0, QStringLiteral("Generacija")).toInt();
    return r;
}

bool ostaloZaNaplatu(const QSqlDatabase& db, int sto, int racun)
{
    return Baza::vrednost(db, QStringLiteral(
               "SELECT COUNT(*) FROM sto JOIN zaduzenje ON zaduzenje.BrojDokumenta = sto.Racun"
               " JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
               " WHERE sto.Sro = :S AND sto.Racun = :B AND zaduzenje.Naplaceno = 0"
               " AND zaduzenjestavke.Naplaceno = 0"),
                          {{QStringLiteral("S"), sto}, {QStringLiteral("B"), racun}})
               .toInt()
           > 0;
}

namespace {

// One reading of the clock for everything the settlement stores, to the second.
QDateTime trenutak()
{
    const QDateTime s = Sat::sada();
    const QTime t = s.time();
    return QDateTime(s.date(), QTime(t.hour(), t.minute(), t.second()));
}

void proveriPromenjeno(const QSqlQuery& q, int ocekivano, const QString& sta)
{
    if (Baza::promenjeno(q) != ocekivano)
        throw BazaGreska(QStringLiteral("%1: promenjeno %2 umesto %3 redova.")
                             .arg(sta).arg(Baza::promenjeno(q)).arg(ocekivano));
}

// The settlement statements.  `broj` is the bill that holds the paid items
// afterwards: the open bill itself when the whole bill is paid, otherwise a
// new one.
void zaduzi(const QSqlDatabase& db, const Zahtev& z, const Stavke& s, int broj, const QDateTime& sada,
            std::optional<int> kartica)
{
    const bool noviRacun = broj != z.racun;
    const bool vip = kartica.has_value();
    QVariantMap p{
        {QStringLiteral("DatumDokumenta_P"), sada.date()},
        {QStringLiteral("VremeDokumenta_P"), sada.time()},
        {QStringLiteral("Ukupno_P"), Formati::izPara(z.iznosi.ukupno)},
        {QStringLiteral("Kes_P"), Formati::izPara(z.iznosi.gotovina)},
        {QStringLiteral("Kartica_P"), Formati::izPara(z.iznosi.kartica)},
        {QStringLiteral("Cek_P"), Formati::izPara(z.iznosi.cek)},
        {QStringLiteral("Vozac_Kusur"), z.dostava.vozacKusur},
        {QStringLiteral("RacunNaplatio_P"), z.konobar},
        {QStringLiteral("KucnaDostava_P"), z.dostava.kucna},
        {QStringLiteral("Dostava_www"), z.dostavaWww ? 1 : 0},
        {QStringLiteral("Vozac"), z.dostava.vozac},
        {QStringLiteral("VIP_P"), vip ? 1 : 0},
    };
    if (noviRacun) {
        p.insert(QStringLiteral("Vozac_Kusur"), kusurDela(db, z.racun, int(s.rbr.size()), z.dostava.vozacKusur));
        p.insert(QStringLiteral("N"), broj);
        p.insert(QStringLiteral("BRKASE"), z.brojKase);
        p.insert(QStringLiteral("BRSTOLA"), z.sto);
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, Ukupno, Kes, Kartica,"
            " Cek, Vozac_Kusur, RacunIzdao, STO, Tura, RacunNaplatio, Naplaceno, KucnaDostava, Dostava_www, Vozac, VIP)"
            " VALUES (:N, :DatumDokumenta_P, :VremeDokumenta_P, :BRKASE, :Ukupno_P, :Kes_P, :Kartica_P, :Cek_P,"
            " :Vozac_Kusur, :RacunNaplatio_P, :BRSTOLA, 1, :RacunNaplatio_P, 1, :KucnaDostava_P, :Dostava_www,"
            " :Vozac, :VIP_P)"), p),
            1, QStringLiteral("Novi račun %1").arg(broj));
    } else {
        p.insert(QStringLiteral("B"), z.racun);
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET DatumDokumenta = :DatumDokumenta_P, VremeDokumenta = :VremeDokumenta_P,"
            " Ukupno = :Ukupno_P, Kes = :Kes_P, Kartica = :Kartica_P, Cek = :Cek_P, Vozac_Kusur = :Vozac_Kusur,"
            " Naplaceno = 1, RacunNaplatio = :RacunNaplatio_P, KucnaDostava = :KucnaDostava_P,"
            " Dostava_www = :Dostava_www, Vozac = :Vozac, VIP = :VIP_P"
            " WHERE BrojDokumenta = :B AND Naplaceno = 0"), p),
            1, QStringLiteral("Račun %1").arg(z.racun));
    }
    if (vip) {
        // The card keeps the amount of its last bill.
        Baza::izvrsi(db, QStringLiteral("UPDATE vip SET vrednost = :vrednost WHERE id = :S"),
                     {{QStringLiteral("vrednost"), qint64(std::nearbyint(Formati::izPara(z.iznosi.ukupno)))},
                      {QStringLiteral("S"), *kartica}});
    }

    QVariantMap ps{{QStringLiteral("B"), z.racun}};
    const QString rbr = Knjizenje::lista(QStringLiteral("R"), s.rbr, ps);
    QString sql;
    if (!noviRacun) {
        sql = QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1");
    } else {
        ps.insert(QStringLiteral("N"), broj);
        sql = z.opseg == Opseg::Podela
            ? QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = :N, Naplaceno = 1, Tura = 1")
            : QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = :N, Naplaceno = 1");
    }
    proveriPromenjeno(Baza::izvrsi(db, sql + QStringLiteral(
        " WHERE BrojDokumenta = :B AND Naplaceno = 0 AND RBR IN (%1)").arg(rbr), ps),
        int(s.rbr.size()), QStringLiteral("Stavke računa %1").arg(z.racun));

    if (!noviRacun) {
        proveriPromenjeno(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = :S AND Racun = :B"),
                                       {{QStringLiteral("S"), z.sto}, {QStringLiteral("B"), z.racun}}),
                          1, QStringLiteral("Sto %1").arg(z.sto));
    } else {
        // A round or split part that was all the bill still held: the bill
        // it leaves behind is gone and the table free.
        OtvoreniRacun::zatvoriPrazan(db, z.sto, z.racun);
    }
}

// What the receipt of `z` carries, as the warning about it names it: the
// round, the split part or the whole bill, and its amount.
NaplataDnevnik::Sadrzaj sadrzajRacuna(const Zahtev& z, const QList<int>& stavke)
{
    const QString iznos = Formati::dveDecimale(Formati::izPara(z.iznosi.ukupno));
    switch (z.opseg) {
    case Opseg::Tura:
        return {stavke, QStringLiteral("tura %1, iznos %2").arg(z.tura).arg(iznos)};
    case Opseg::Podela:
        return {stavke, QStringLiteral("deo računa, iznos %1").arg(iznos)};
    case Opseg::CeoRacun:
        break;
    }
    return {stavke, QStringLiteral("ceo račun, iznos %1").arg(iznos)};
}

// What left the till: the fiscal receipt, or the bill printed in its place.
QString izdato(const Ishod& r)
{
    return r.isporuka.racun.ime == SlanjeRacuna::STAMPANI_RACUN
        ? QStringLiteral("Račun je odštampan umesto fiskalnog računa")
        : QStringLiteral("Fiskalni račun je izdat (%1)").arg(r.isporuka.racun.ime);
}

QString nijeEvidentirano(const Zahtev& z, const Ishod& r, const QString& dnevnik)
{
    QString t = QStringLiteral(
        "%1, ali naplata računa %2 nije evidentirana u bazi.\n"
        "Račun je ostao otvoren. Ne izdajte ga ponovo pre nego što proverite fiskalni uređaj. "
        "Pozovite tehničku podršku.")
        .arg(izdato(r))
        .arg(z.racun);
    if (!dnevnik.isEmpty())
        t += QStringLiteral("\nZapis u dnevnik naplate nije uspeo: %1").arg(dnevnik);
    return t;
}

QString neizvesnaNaplata(const Zahtev& z, const Ishod& r)
{
    QString t = QStringLiteral("Veza sa bazom je prekinuta dok se naplata računa %1 upisivala, pa nije poznato "
                               "da li je račun naplaćen. Proverite račun kada veza bude uspostavljena.")
                    .arg(z.racun);
    if (r.isporuka.ok())
        t += QStringLiteral("\n%1; ne izdajte ga ponovo pre te provere.").arg(izdato(r));
    return t;
}

// After a commit whose fate is unknown: whether the settlement is in the
// database -- exactly the items it settled, settled under `broj`.  Empty
// when the database cannot be read.
std::optional<bool> naplataUpisana(const QSqlDatabase& db, int broj, const QList<int>& rbr)
{
    if (broj == 0 || rbr.isEmpty())
        return false;
    try {
        QVariantMap p{{QStringLiteral("N"), broj}};
        const QString lista = Knjizenje::lista(QStringLiteral("R"), rbr, p);
        const int n = Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :N AND Naplaceno = 1 AND RBR IN (%1)")
            .arg(lista), p).toInt();
        return n == rbr.size();
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: naplata posle prekinute veze: %s", qPrintable(e.poruka()));
        return std::nullopt;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The family dispatch.

namespace {

HcpPlacanje placanje(const Iznosi& i)
{
    HcpPlacanje p;
    p.gotovina = i.gotovina;
    p.kartica = i.kartica;
    p.cek = i.cek;
    return p;
}

// A receipt of a single file.
IsporukaRacuna jedanFajl(const Isporuka& i)
{
    IsporukaRacuna r;
    r.racun = i;
    return r;
}

// A receipt refused before anything was written or counted.
IsporukaRacuna odbijen(const QString& ime, const QString& greska)
{
    Isporuka r;
    r.ime = ime;
    r.greska = greska;
    return jedanFajl(r);
}

IsporukaRacuna hcp(const QSqlDatabase& db, const ZahtevRacuna& z)
{
    return Hcp::isporuciRacun(db, z.brojKase, z.putanjaFk, z.redovi, placanje(z.iznosi));
}

IsporukaRacuna galeb(const QSqlDatabase& db, const ZahtevRacuna& z)
{
    // The repeat fills the payment slots in another order than the payment.
    const Galeb::Redosled redosled =
        z.izvor == IzvorRacuna::Ponovi ? Galeb::Redosled::Ponovi : Galeb::Redosled::Naplata;
    UredjajFajl::Opcije o;
    o.pauzaMs = Galeb::PAUZA_MS;
    return jedanFajl(UredjajFajl::napisi(db, z.brojKase, Galeb::Paket, z.putanjaFk,
                                         Galeb::paket(z.redovi, placanje(z.iznosi), redosled), o));
}

IsporukaRacuna gp350(const QSqlDatabase& db, const ZahtevRacuna& z)
{
    const Gp350::Racun t = Gp350::racun(z.redovi, placanje(z.iznosi));
    if (!t.ok())
        return odbijen(QString(), t.greska);   // before a number is taken
    UredjajFajl::Opcije o;
    // Only the split part's text waits before the delivery.
    o.pauzaMs = z.izvor == IzvorRacuna::Podela ? Galeb::PAUZA_MS : 0;
    return jedanFajl(UredjajFajl::napisi(db, z.brojKase, Gp350::Tekst, z.putanjaFk, t.bajtovi, o));
}

IsporukaRacuna eiPartner(const QSqlDatabase& db, const ZahtevRacuna& z)
{
    return jedanFajl(EiPartner::isporuciRacun(db, z.brojKase, z.putanjaFk, z.redovi, placanje(z.iznosi)));
}

IsporukaRacuna geneko(const QSqlDatabase& db, const ZahtevRacuna& z)
{
    return jedanFajl(Geneko::isporuciRacun(db, z.brojKase, z.putanjaFk, z.redovi, placanje(z.iznosi)));
}

// INT Raster and FP 600.  The repeat first closes a receipt the device may
// have left open (the finish command); the receipt then waits until the
// gateway has taken that file.  A receipt that cannot be written sends
// neither.
IsporukaRacuna intRaster(const QSqlDatabase& db, const ZahtevRacuna& z, const QString& tipKase)
{
    const IntRaster::Uredjaj uredjaj = IntRaster::izPodesavanja(tipKase);
    const HcpPlacanje p = placanje(z.iznosi);
    if (z.izvor == IzvorRacuna::Ponovi) {
        const SadrzajFajla provera = IntRaster::racun(z.redovi, p, uredjaj);
        if (!provera.ok())
            return odbijen(IntRaster::IME, provera.greska);
        const Isporuka zavrsetak = IntRaster::isporuciKomandu(z.putanjaFk, IntRaster::zavrsetak());
        if (!zavrsetak.ok)
            return jedanFajl(zavrsetak);
    }
    return jedanFajl(IntRaster::isporuciRacun(db, z.brojKase, z.putanjaFk, z.redovi, p, uredjaj));
}

} // namespace

Pisac pisac(const QString& tipKase, IzvorRacuna izvor)
{
    const bool selo = izvor == IzvorRacuna::Selo;
    const auto nijeUradjeno = [](const QString& uredjaji) {
        Pisac p;
        p.poruka = QStringLiteral("Nije uradjena opcija za %1 uredjaje").arg(uredjaji);
        return p;
    };
    Pisac p;
    switch (tipKase.isEmpty() ? u'\0' : tipKase.at(0).unicode()) {
    case u'1':
        p.poruka = PORUKA_COMTRADE;
        p.comtrade = true;
        return p;
    case u'2':
        if (selo)
            return nijeUradjeno(QStringLiteral("HCP"));
        p.pisi = hcp;
        return p;
    case u'5':
        if (selo)
            return nijeUradjeno(QStringLiteral("Galeb"));
        p.pisi = galeb;
        return p;
    case u'7':
        if (selo)
            return nijeUradjeno(QStringLiteral("-"));
        p.pisi = gp350;
        return p;
    case u'4':
        if (selo)
            return nijeUradjeno(QStringLiteral("Geneko"));
        p.pisi = geneko;
        return p;
    case u'3':
        p.pisi = eiPartner;
        return p;
    case u'6':
    case u'8':
        p.pisi = [tipKase](const QSqlDatabase& db, const ZahtevRacuna& z) { return intRaster(db, z, tipKase); };
        return p;
    default:
        // No device set: the repeat and the rural service do nothing.
        if (izvor == IzvorRacuna::Racun || izvor == IzvorRacuna::Podela)
            p.poruka = QStringLiteral("Tip fiskalnog uređaja nije podešen. Račun nije naplaćen.");
        return p;
    }
}

// ---------------------------------------------------------------------------
// The settlement.

namespace {

// What a settlement issues in place of the items' own posting and receipt:
// the rural household service.
struct Selo {
    int rbr = 0;             // the service article
    QString naziv;
    QString tarifa;          // as the receipt carries it
    QVariant tarifaBroj;     // as turnover stores it
    double pdv = 0;
};

// The cashless print of HCP: the bill from its template, prepared inside
// the settlement from exactly the rows it settles.
std::unique_ptr<Izvestaj> racunZaStampu(const QSqlDatabase& db, const Zahtev& z, const Stavke& s)
{
    const bool deo = z.opseg == Opseg::Podela;
    const QString ime = deo ? QStringLiteral("QGrid_Podeli") : QStringLiteral("QGrid_RACUN");
    Upit u = Katalog::upit(ime);
    u.postavi(QStringLiteral("BD"), z.racun);
    SankPosao::samoStavke(u, s.rbr);
    auto izv = std::make_unique<Izvestaj>();
    if (!izv->ucitaj(deo ? QStringLiteral("LRRacun_RACUN_P") : QStringLiteral("LRRacun_RACUN")))
        return izv;
    izv->postaviSkup(ime, u.otvori(db));
    return izv;
}

// The cashless print as the receipt's delivery (SlanjeRacuna::posalji).
IsporukaRacuna odstampaj(const Zahtev& z, Izvestaj& izv)
{
    IsporukaRacuna r;
    r.racun.ime = SlanjeRacuna::STAMPANI_RACUN;
    r.racun.ok = z.stampa.stampaj && z.stampa.stampaj(izv, z.stampacUkupno, 1);
    if (!r.racun.ok)
        r.racun.greska = izv.greska();
    return r;
}

Ishod naplatiNacinom(const QSqlDatabase& db, const Zahtev& z, const std::optional<Selo>& selo)
{
    Ishod r;
    r.poruka = granice(z.iznosi);
    if (!r.poruka.isEmpty())
        return r;
    switch (proveri(z.iznosi)) {
    case Provera::Nula:
        // Items worth 0.00 together (a few para rounded away) are settled
        // like any other bill; nothing on the scope, or the rural service of
        // 0, does nothing.
        if (selo)
            return r;
        try {
            if (stavke(db, z.racun, z.opseg, z.tura).rbr.isEmpty())
                return r;
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: stavke računa %d: %s", z.racun, qPrintable(e.poruka()));
        }
        break;
    case Provera::Nepravilan:
        r.poruka = PORUKA_NEPRAVILAN;
        return r;
    case Provera::Nedovoljno:
        r.poruka = PORUKA_NEDOVOLJNO;
        return r;
    case Provera::Ispravno:
        break;
    }

    // The family's writer; a family that cannot write this receipt settles nothing.
    const IzvorRacuna izvor = selo ? IzvorRacuna::Selo
                                   : z.opseg == Opseg::Podela ? IzvorRacuna::Podela : IzvorRacuna::Racun;
    const Pisac p = pisac(z.tipKase, izvor);
    // Cashless mode writes no receipt (HCP prints the bill instead), so the
    // families "2" to "8" settle without their writer.
    const bool fiskalni = selo || !z.bezgotovinski.startsWith(u'1');
    const QChar porodica = z.tipKase.isEmpty() ? QChar() : z.tipKase.at(0);
    if (!p.pisi && (fiskalni || porodica < u'2' || porodica > u'8')) {
        r.stanje = Ishod::Stanje::NijePodrzano;
        r.poruka = p.poruka;
        return r;
    }
    const bool stampa = !fiskalni && z.tipKase.startsWith(u'2');
    const bool knjizi = z.glavnaKnjiga.startsWith(u'0');
    const QDateTime sada = trenutak();

    if (stampa && Izvestaj::dizajn()) {
        // Design mode opens the template editor on the bill, outside the
        // settlement (a dialog never waits inside a transaction); the bill
        // is settled all the same, nothing is printed.
        try {
            std::unique_ptr<Izvestaj> izv = racunZaStampu(db, z, stavke(db, z.racun, z.opseg, z.tura));
            if (izv->greska().isEmpty() && z.stampa.uredi)
                z.stampa.uredi(*izv);
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: račun za štampu %d: %s", z.racun, qPrintable(e.poruka()));
        }
    }

    bool izdat = false;   // the receipt left, or the bill that stands for it was printed
    // Once the receipt has left, the rest here never waits out a silent
    // server: the line on the disk warns already, the reason follows later.
    Baza::StrazaTisine tisina(db);
    SlanjeRacuna::Slanje slanje(db);   // the receipt's road, its intent with it
    OtvoreniRacun::Zauzece zauzece(db);   // the bill held off the other tills once its receipt leaves
    int broj = 0;
    QList<int> placeno;   // the items this run settles
    ZahtevRacuna zr;      // the receipt as it left
    int generacija = 0;   // the database's generation (NaplataDnevnik)
    const Baza::Ishod ishod = Baza::akcija(db, PORUKA_EVIDENCIJA, [&] {
        broj = 0;
        placeno.clear();
        r.stanje = Ishod::Stanje::Odbijeno;

        // The table first, then the bill (the order every till keeps), in
        // one locking read; the bill's price layers and the database's
        // generation come along (read, not locked).
        const OtvoreniRacun::StoIRacun sr = OtvoreniRacun::zakljucajStoIRacun(
            db, z.sto, {QStringLiteral("z.SlojeviCena"), QStringLiteral("z.VipKartica"),
                        NaplataDnevnik::KOLONA_GENERACIJE});
        const int naStolu = sr.racun;
        // A screen opened before the turnover was reset shows a bill that is
        // gone, whatever now has its number.
        if (z.generacija && *z.generacija != sr.dodatno.value(2).toInt())
            throw Baza::Odbijanje{porukaGeneracija(z.racun, QStringLiteral("Račun nije naplaćen.")), {}};
        // A table that holds another bill now: this bill's own header says
        // what became of it.
        const OtvoreniRacun::Zaglavlje zg =
            naStolu == z.racun ? sr.zaglavlje : OtvoreniRacun::zakljucajRacun(db, z.racun);
        if (zg.redova != 1)
            throw Baza::Odbijanje{QStringLiteral("Račun %1 ne postoji.").arg(z.racun), {}};
        if (zg.naplacen)
            throw Baza::Odbijanje{QStringLiteral("Račun %1 je već naplaćen.").arg(z.racun), {}};
        if (naStolu != z.racun)
            throw Baza::Odbijanje{
                QStringLiteral("Račun %1 više nije otvoren na stolu %2.").arg(z.racun).arg(z.sto), {}};

        // The bill's items locked, with the number still open; then what is
        // paid of them now.
        const int otvorenih = OtvoreniRacun::zakljucajStavke(db, z.racun);
        const Stavke s = stavke(db, z.racun, z.opseg, z.tura);
        if (s.rbr.isEmpty() || s.ukupno != z.iznosi.ukupno)
            throw Baza::Odbijanje{
                Baza::porukaPromenjen(QStringLiteral("Račun %1").arg(z.racun), QStringLiteral("promenjen"),
                                      QStringLiteral("Iznos za naplatu je sada %1. Zatvorite naplatu i otvorite je ponovo.")
                                          .arg(Formati::dveDecimale(Formati::izPara(s.ukupno)))),
                {}};
        bool noviRacun = z.opseg != Opseg::CeoRacun;
        // A split part still on the bill stays open on the table.
        if (!noviRacun)
            noviRacun = otvorenih > s.rbr.size();
        r.stanje = Ishod::Stanje::NijeUradjeno;
        // The printed bill is read while the items are still where they are.
        std::unique_ptr<Izvestaj> izv;
        if (stampa && !Izvestaj::dizajn()) {
            izv = racunZaStampu(db, z, s);
            if (!izv->greska().isEmpty() || !izv->pripremi())
                throw Baza::Odbijanje{QStringLiteral("Račun nije odštampan i nije naplaćen.\n%1")
                                          .arg(izv->greska()), {}};
        }
        // The card of a whole bill is the one whose discount the bill carries.
        r.vip.reset();
        if (z.opseg == Opseg::CeoRacun)
            if (const int k = VipPosao::Slojevi::izTeksta(sr.dodatno.value(0).toString(), sr.dodatno.value(1).toInt())
                                  .kartica();
                k != 0)
                r.vip = k;
        // The generation a journal line of this receipt carries.
        generacija = sr.dodatno.value(2).toInt();
        slanje.namera({z.racun, z.sto, z.brojKase, generacija, sada, sadrzajRacuna(z, s.rbr)});

        // The receipt leaves (or the bill is printed) while this settlement
        // holds only its own table, bill and items: the rows every till
        // shares -- stock, kept sums, counters -- are written after it, so
        // no till waits on this till's gateway.  The intent committed
        // before the file leaves keeps a receipt whose settlement is not
        // recorded after it warned at every till.  A run after the receipt
        // left keeps the lines that left (an article renamed meanwhile).
        if (fiskalni && !slanje.poslato()) {
            zr.izvor = izvor;
            zr.brojKase = z.brojKase;
            zr.putanjaFk = z.putanjaFk;
            zr.iznosi = z.iznosi;
            if (selo) {
                HcpStavka usluga;
                usluga.sifra = selo->rbr;
                usluga.naziv = selo->naziv;
                usluga.tarifa = selo->tarifa;
                usluga.cena = Formati::izPara(z.iznosi.ukupno);
                usluga.kolicina = 1;
                usluga.pdv = selo->pdv;
                zr.redovi = {usluga};
            } else {
                zr.redovi = s.redovi;
            }
        }
        if (fiskalni) {
            // From here until the settlement ends no other till writes to
            // the bill: a run after a lock conflict finds it as it was.
            zauzece.zauzmi(z.racun);
            r.isporuka = slanje.posalji([&] { return p.pisi(db, zr); });
            if (!r.isporuka.ok()) {
                // Not delivered: no receipt to warn about (its intent goes
                // once this transaction is rolled back).
                throw Baza::Odbijanje{QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n%1")
                                          .arg(r.isporuka.greska()),
                                      {}};
            }
            izdat = true;
        } else if (izv) {
            // The printed bill stands for the receipt and goes its road: its
            // intent written before the print, the bill held from there on,
            // printed once whatever runs follow a lock conflict.
            zauzece.zauzmi(z.racun);
            r.isporuka = slanje.posalji([&] { return odstampaj(z, *izv); }, SlanjeRacuna::STAMPANI_RACUN);
            if (!r.isporuka.ok())
                throw Baza::Odbijanje{QStringLiteral("Račun nije odštampan i nije naplaćen.\n%1")
                                          .arg(r.isporuka.greska()), {}};
            izdat = true;
        }
        if (izdat)
            tisina.naoruzaj();

        // Articles are locked before the bill number is taken: the same order
        // as order entry (sto, zaduzenje, artikli, broj), so the two never
        // wait on each other.
        Knjizenje::Plan plan;
        if (knjizi || selo) {
            plan = Knjizenje::plan(db, s.redovi);
            Knjizenje::zakljucaj(db, plan);
        }
        broj = noviRacun ? Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje) : z.racun;
        placeno = s.rbr;
        if (selo) {
            // The items move only the second stock counter; turnover gets the
            // service article at the bill's total.
            for (auto it = plan.lager.cbegin(); it != plan.lager.cend(); ++it)
                Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Kolicina_D=Kolicina_D - :Kolicina_D_P WHERE rbr=:R"),
                             {{QStringLiteral("Kolicina_D_P"), it.value()}, {QStringLiteral("R"), it.key()}});
            Knjizenje::Plan usluga;
            Knjizenje::Red red;
            red.tipDok = 200;
            red.sifra = selo->rbr;
            red.usluznaKolicina = 1;
            red.izlaz = 1;
            red.cena = Formati::izPara(z.iznosi.ukupno);
            red.pdv = selo->pdv;
            red.tarifa = selo->tarifaBroj;
            usluga.promet << red;
            Knjizenje::proknjizi(db, usluga, {broj, z.sto, sada});
        } else if (knjizi) {
            Knjizenje::proknjizi(db, plan, {broj, z.sto, sada});
        }
        zaduzi(db, z, s, broj, sada, r.vip);
        // The receipt stays with the bill: a repeat sends these lines again.
        if (fiskalni)
            IsporuceniRacun::zapamti(db, {broj, z.brojKase, porodica, zr.redovi, placanje(z.iznosi)}, sada);
        // Receipts issued earlier for what this settles stop warning with
        // it, and so does this one's intent; those of another round or
        // split part of the bill warn on.
        slanje.zatvori(broj);

        if (posleIsporuke)
            posleIsporuke();
        // The claim goes with the commit: its row locks hold the bill until
        // then, and a till that gets them finds the bill let go.
        zauzece.pusti();
    });
    zauzece.pusti();
    if (!izdat)
        slanje.odustani();
    // The connection went during the commit: the bill is read again and
    // the till says what is true.
    std::optional<bool> upisano = ishod.ok;
    if (ishod.neizvesno)
        upisano = naplataUpisana(db, broj, placeno);
    if (!upisano) {
        r.poruka = neizvesnaNaplata(z, r);
        r.stanje = izdat ? Ishod::Stanje::NeEvidentirano : Ishod::Stanje::NijeUradjeno;
        if (izdat) {
            // Until somebody looks, every payment of this bill is warned.
            QString greska;
            if (!slanje.zadrzi(ishod.greska, &greska))
                qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
        }
        return r;
    }
    if (!*upisano) {
        r.poruka = ishod.neizvesno ? PORUKA_NIJE_NAPLACEN_VEZA : ishod.poruka;
        if (ishod.odbijeno && !izdat)
            return r;
        // A refusal after the receipt left is kept like a failed commit:
        // the receipt is out, so its line carries the refusal's text and
        // goes to the database and the other tills at once.
        const QString& razlog = ishod.odbijeno ? ishod.poruka : ishod.greska;
        if (izdat) {
            QString greska;
            slanje.zadrzi(razlog, &greska);
            r.stanje = Ishod::Stanje::NeEvidentirano;
            r.poruka = nijeEvidentirano(z, r, greska);
        } else {
            r.stanje = Ishod::Stanje::NijeUradjeno;
        }
        return r;
    }

    r.stanje = Ishod::Stanje::Naplaceno;
    r.broj = broj;
    if (posleUpisa)
        posleUpisa();
    slanje.upisano(broj);
    return r;
}

} // namespace

Ishod naplati(const QSqlDatabase& db, const Zahtev& z)
{
    return naplatiNacinom(db, z, std::nullopt);
}

Ishod naplatiSelo(const QSqlDatabase& db, const Zahtev& z)
{
    Ishod r;
    if (z.opseg != Opseg::CeoRacun) {
        r.poruka = PORUKA_SELO_TURA;
        return r;
    }
    Selo selo;
    try {
        Upit u = Katalog::upit(QStringLiteral("Qartikli_SEOSKO_DOM"));
        const Skup& a = u.otvori(db);
        if (a.prazan()) {
            r.poruka = PORUKA_SELO_NEMA;
            return r;
        }
        selo.rbr = a.vrednost(0, QStringLiteral("rbr")).toInt();
        selo.naziv = a.vrednost(0, QStringLiteral("Naziv")).toString();
        const QVariant tarifa = a.vrednost(0, QStringLiteral("Tarifa"));
        selo.tarifa = tarifa.isNull() ? QString() : tarifa.toString();
        selo.tarifaBroj = tarifa;
        selo.pdv = a.vrednost(0, QStringLiteral("PDV")).toDouble();
    } catch (const BazaGreska& e) {
        r.poruka = e.zakljucavanje() ? Baza::PORUKA_ZAKLJUCANO : PORUKA_EVIDENCIJA;
        qWarning("Quelmari: usluga seoskog domaćinstva: %s", qPrintable(e.poruka()));
        return r;
    }
    return naplatiNacinom(db, z, selo);
}

// ---------------------------------------------------------------------------
// The repeat.

IshodPonavljanja ponovi(const QSqlDatabase& db, const Ponavljanje& p)
{
    IshodPonavljanja r;
    const Pisac pisi = pisac(p.tipKase, IzvorRacuna::Ponovi);
    if (!pisi.pisi) {
        r.comtrade = pisi.comtrade;
        r.poruka = pisi.poruka;
        return r;
    }
    // A receipt of these items that left unrecorded is told first.
    if (!SlanjeRacuna::pogledaj(db, p.racun, p.potvrdi))
        return r;
    ZahtevRacuna z;
    z.izvor = IzvorRacuna::Ponovi;
    z.brojKase = p.brojKase;
    z.putanjaFk = p.putanjaFk;
    SlanjeRacuna::Slanje slanje(db);
    bool poslato = false;
    const Baza::Ishod ishod = Baza::akcija(db, PORUKA_NIJE_PONOVLJEN, [&] {
        // What this till delivered for the bill, the bill locked until the
        // repeat has left.
        IsporuceniRacun::Stanje stanje;
        const IsporuceniRacun::Racun isporucen = IsporuceniRacun::zaPonavljanje(
            db, p.racun, p.brojKase, p.tipKase.at(0), p.generacija,
            porukaGeneracija(p.racun, QStringLiteral("Račun nije ponovljen.")), &stanje);
        if (isporucen.redovi.isEmpty())   // a receipt with payments and no items is no receipt
            throw Baza::Odbijanje{IsporuceniRacun::PORUKA_NEMA, {}};
        z.redovi = isporucen.redovi;
        z.iznosi.gotovina = isporucen.placanje.gotovina;
        z.iznosi.kartica = isporucen.placanje.kartica;
        z.iznosi.cek = isporucen.placanje.cek;
        z.iznosi.ukupno = z.iznosi.gotovina + z.iznosi.kartica + z.iznosi.cek;
        slanje.namera({p.racun, stanje.sto, p.brojKase, stanje.generacija, trenutak(),
                       {stanje.stavke, QStringLiteral("ponovljen račun, iznos %1")
                                              .arg(Formati::dveDecimale(Formati::izPara(z.iznosi.ukupno)))}});
        poslato = true;
        r.isporuka = slanje.posalji([&] { return pisi.pisi(db, z); });
        // Not delivered: nothing to record (the message below).
        if (!r.isporuka.ok())
            throw Baza::Odbijanje{QString(), {}};
        slanje.zatvori(p.racun);
    });
    const SlanjeRacuna::Kraj kraj = slanje.zavrsi(ishod);
    r.isporuka = slanje.isporuka();
    if (!poslato) {
        r.poruka = ishod.poruka;
        return r;
    }
    if (!r.isporuka.ok()) {
        r.poruka = QStringLiteral("Račun nije ponovljen.\n%1").arg(r.isporuka.greska());
        return r;
    }
    r.ok = kraj == SlanjeRacuna::Kraj::Upisano;
    if (!r.ok)
        r.poruka = QStringLiteral("Fiskalni račun je ponovljen (%1), ali to nije evidentirano u bazi. Ne ponavljajte ga "
                                  "pre nego što proverite fiskalni uređaj.")
                       .arg(r.isporuka.racun.ime);
    return r;
}

} // namespace NaplataPosao
