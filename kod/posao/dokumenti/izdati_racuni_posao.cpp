#include "kod/posao/dokumenti/izdati_racuni_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "kod/posao/zajednicko/izdati_racun.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QSqlQuery>

namespace IzdatiRacuniPosao {

namespace {

constexpr int GRANICA = 2;

// The families whose re-issue sends a receipt to the device (Galeb and no
// device send none).
const QString SA_RACUNOM = QStringLiteral("1234678");

HcpPlacanje placanje(double kes, double kartica, double cek)
{
    HcpPlacanje p;
    p.gotovina = Formati::uPare(kes);
    p.kartica = Formati::uPare(kartica);
    p.cek = Formati::uPare(cek);
    return p;
}

// The stored items as the families' common writers take them.
QList<HcpStavka> redovi(const QList<PonovljeniRacun::Stavka>& stavke)
{
    QList<HcpStavka> r;
    for (const PonovljeniRacun::Stavka& s : stavke) {
        HcpStavka h;
        h.sifra = s.sifra;
        h.naziv = s.naziv;
        h.tarifa = s.tarifa;
        h.cena = s.cena;
        h.kolicina = s.kolicina;
        r << h;
    }
    return r;
}

QVariant tarifaBroj(const QString& tarifa)
{
    bool ok = false;
    const int t = tarifa.trimmed().toInt(&ok);
    return ok ? QVariant(t) : QVariant(QMetaType::fromType<int>());
}

// The items the bill holds (zaduzenjestavke.RBR): what its receipt settles.
QList<int> brojeviStavki(const QSqlDatabase& db, int brojDokumenta)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B ORDER BY RBR"), {{QStringLiteral("B"), brojDokumenta}});
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

} // namespace

QString porukaDveCene(const QString& roba)
{
    return QStringLiteral("Imate dve cene za artikal : ") + roba
        + QStringLiteral("\r\nNa jednom racunu jedan artikal ne moze imati dve cene.");
}

namespace {

QString posleCitanja(int brojDokumenta, const QString& nijeUradjeno)
{
    return QStringLiteral("Posle čitanja liste baza je vraćena iz backup-a ili je promet obrisan, pa račun %1 više "
                          "nije račun koji je prikazan. %2")
        .arg(brojDokumenta)
        .arg(nijeUradjeno);
}

} // namespace

QString porukaGeneracija(int brojDokumenta)
{
    return posleCitanja(brojDokumenta, QStringLiteral("Fiskalni račun nije ponovo izdat."));
}

QString porukaGeneracijaNaplate(int brojDokumenta)
{
    return posleCitanja(brojDokumenta, QStringLiteral("Iznos na čekanju nije naplaćen."));
}

QString porukaNeEvidentirano(int brojDokumenta, const QString& fajl)
{
    return QStringLiteral("Fiskalni račun za račun %1 je ponovo izdat (%2), ali to nije evidentirano u bazi.\n"
                          "Ne izdajte ga ponovo pre nego što proverite fiskalni uređaj. Pozovite tehničku podršku.")
        .arg(brojDokumenta)
        .arg(fajl);
}

QString porukaPromenjen(int brojDokumenta)
{
    return Baza::porukaPromenjen(QStringLiteral("Račun %1").arg(brojDokumenta), QStringLiteral("storniran ili naplaćen"),
                                 QStringLiteral("Promena nije izvršena."));
}

Skup stavke(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QIzdatiRacunStavke"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

QList<PonovljeniRacun::Stavka> stavkeRacuna(const QSqlDatabase& db, int brojDokumenta)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT zaduzenjestavke.SifraRobe, zaduzenjestavke.Tarifa, zaduzenjestavke.Cena, zaduzenjestavke.Kolicina,"
        " artikli.Naziv, zaduzenjestavke.ImeRobe, artikli.barkod"
        " FROM zaduzenjestavke LEFT JOIN artikli ON zaduzenjestavke.SifraRobe = artikli.rbr"
        " WHERE zaduzenjestavke.BrojDokumenta = :BD ORDER BY zaduzenjestavke.RBR"),
        {{QStringLiteral("BD"), brojDokumenta}});
    QList<PonovljeniRacun::Stavka> r;
    while (q.next()) {
        PonovljeniRacun::Stavka s;
        s.sifra = q.value(0).toInt();
        s.tarifa = q.value(1).toString();
        s.cena = q.value(2).toDouble();
        s.kolicina = q.value(3).toDouble();
        s.naziv = q.value(4).toString();
        s.imeRobe = q.value(5).toString();
        s.barkod = q.value(6).toString();
        r << s;
    }
    return r;
}

QString proveri(const QSqlDatabase& db, int brojDokumenta, bool otkljucano)
{
    Upit u = Katalog::upit(QStringLiteral("Q_DupleCene"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    const Skup d = u.otvori(db);
    if (!d.prazan() && d.vrednost(0, QStringLiteral("broj")).toInt() > 1)
        return porukaDveCene(d.vrednost(0, QStringLiteral("Roba")).toString());
    const int izdato = Baza::vrednost(db, QStringLiteral(
        "SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = :BD"), {{QStringLiteral("BD"), brojDokumenta}}).toInt();
    if (!otkljucano && izdato >= GRANICA)
        return PORUKA_DVA_PUTA;
    return {};
}

Ishod ponovi(const QSqlDatabase& db, const Zahtev& z)
{
    Ishod r;
    // A receipt that left a till unrecorded carried items of this bill: the
    // user hears it before anything is written, as the payment screen tells
    // it, and decides.
    if (!SlanjeRacuna::pogledaj(db, z.brojDokumenta, z.potvrdi)) {
        r.odustao = true;
        return r;
    }
    const QChar porodica = z.tipKase.isEmpty() ? QChar() : z.tipKase.at(0);
    const QDateTime sada = Sat::sada();
    SlanjeRacuna::Slanje slanje(db);
    std::optional<Ct::Ishod> ct;
    const Baza::Ishod i = Baza::akcija(db, PORUKA_EVIDENCIJA, [&] {
        r = Ishod();
        ct.reset();
        const QVariantMap b{{QStringLiteral("B"), z.brojDokumenta}};
        // The till that issued its last kept receipt comes along, and the
        // database's generation (read, not locked): a list read before a
        // turnover reset shows another bill of this number.
        const QSqlQuery q = IzdatiRacun::zakljucaj(
            db, z.brojDokumenta,
            QStringLiteral("Kes, Kartica, Cek, NaCekanju, ") + IsporuceniRacun::kolonaKase() + QStringLiteral(", ")
                + NaplataDnevnik::KOLONA_GENERACIJE + QStringLiteral(", STO"),
            porukaPromenjen(z.brojDokumenta));
        const int generacija = q.value(5).toInt();
        if (z.generacija && *z.generacija != generacija)
            throw Baza::Odbijanje{porukaGeneracija(z.brojDokumenta), {}};
        // A bill on hold is collected in cash with this receipt (its amount
        // on hold becomes `Kes` when the collection is confirmed): the
        // receipt carries that payment.
        const HcpPlacanje p = placanje(q.value(0).toDouble() + q.value(3).toDouble(), q.value(1).toDouble(),
                                       q.value(2).toDouble());
        r.naCekanju = q.value(3).toDouble() != 0;
        // One sale, one device: the receipt another till issued is re-issued
        // only there.
        if (!q.value(4).isNull() && q.value(4).toInt() != z.brojKase)
            throw Baza::Odbijanje{IsporuceniRacun::porukaDrugaKasa(z.brojDokumenta, q.value(4).toInt()), {}};
        // Counted once per re-issue; the limit holds against another till too.
        const QSqlQuery u = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET IZDATO_KOL = (IZDATO_KOL + 1) WHERE BrojDokumenta=:B AND Storno = 0%1")
            .arg(z.otkljucano ? QString() : QStringLiteral(" AND IZDATO_KOL < %1").arg(GRANICA)), b);
        if (Baza::promenjeno(u) != 1)
            throw Baza::Odbijanje{PORUKA_DVA_PUTA, {}};
        const QList<PonovljeniRacun::Stavka> s = stavkeRacuna(db, z.brojDokumenta);
        // What the receipt carries is settled by it: its own intent, and
        // those of an earlier receipt of these items, end with this
        // transaction (below).
        const QList<int> stavke = brojeviStavki(db, z.brojDokumenta);
        slanje.namera({z.brojDokumenta, q.value(6).toInt(), z.brojKase, generacija, sada,
                       {stavke, QStringLiteral("ponovo izdat račun, iznos %1")
                                    .arg(Formati::dveDecimale(Formati::izPara(p.gotovina + p.kartica + p.cek)))}});

        switch (porodica.unicode()) {
        case u'1': {
            // CT: a gateway folder that is not there fails before anything
            // is recorded, as every other family's failed delivery does.
            QString greska;
            if (!Ct::dostupan(&greska))
                throw Baza::Odbijanje{QStringLiteral("Fiskalni račun nije ponovo izdat.\n%1").arg(greska), {}};
            QList<Ct::Stavka> ctStavke;
            for (const PonovljeniRacun::Stavka& st : s)
                ctStavke << Ct::Stavka{st.barkod, st.naziv, st.cena, st.kolicina, st.tarifa};
            // Its files do not go through the common delivery: the intent
            // is written before the first of them.
            r.isporuka = slanje.posalji(
                [&] {
                    // Every article of the re-issued bill is defined in the device again.
                    Baza::izvrsi(db, QStringLiteral("delete from blu_plu where BrojKase = :BK"),
                                 {{QStringLiteral("BK"), z.brojKase}});
                    ct = Ct::isporuci(db, z.brojKase, ctStavke, p.gotovina, p.kartica, p.cek);
                    IsporukaRacuna ir;
                    ir.racun.ok = ct->ok;
                    ir.racun.ime = Ct::RACUN;
                    ir.racun.greska = ct->greska;
                    return ir;
                },
                Ct::RACUN);
            break;
        }
        case u'2':
            r.isporuka = slanje.posalji([&] { return PonovljeniRacun::isporuciHcp(db, z.brojKase, z.putanjaFk, s, p); });
            r.zatvori = true;
            break;
        case u'7':
            r.isporuka =
                slanje.posalji([&] { return PonovljeniRacun::isporuciGp350(db, z.brojKase, z.putanjaFk, s, p); });
            break;
        case u'6':
        case u'8':
            // The re-issue receipt alone, with the re-issue's VAT groups:
            // no finish command before it.
            r.isporuka = slanje.posalji([&] {
                IsporukaRacuna ir;
                ir.racun = IntRaster::isporuciRacun(db, z.brojKase, z.putanjaFk, redovi(s), p,
                                                    IntRaster::izPodesavanja(z.tipKase), IntRaster::Izvor::Reizdavanje);
                return ir;
            });
            break;
        case u'3':
        case u'4': {
            NaplataPosao::ZahtevRacuna zr;
            zr.izvor = NaplataPosao::IzvorRacuna::Ponovi;
            zr.brojKase = z.brojKase;
            zr.putanjaFk = z.putanjaFk;
            zr.redovi = redovi(s);
            zr.iznosi.gotovina = p.gotovina;
            zr.iznosi.kartica = p.kartica;
            zr.iznosi.cek = p.cek;
            zr.iznosi.ukupno = p.gotovina + p.kartica + p.cek;
            const NaplataPosao::Pisac pisac = NaplataPosao::pisac(z.tipKase, NaplataPosao::IzvorRacuna::Ponovi);
            r.isporuka = slanje.posalji([&] { return pisac.pisi(db, zr); });
            break;
        }
        default:
            // Galeb ("5") and no device: nothing is written, the re-issue counts.
            r.isporuka.racun.ok = true;
            break;
        }
        if (!r.isporuka.ok())
            throw Baza::Odbijanje{QStringLiteral("Fiskalni račun nije ponovo izdat.\n%1").arg(r.isporuka.greska()),
                                  {}};
        // The receipt this till issued, kept with the bill as a payment's
        // is, in the payment's form.
        if (SA_RACUNOM.contains(porodica))
            IsporuceniRacun::zapamti(
                db, {z.brojDokumenta, z.brojKase, porodica, NaplataPosao::redoviRacuna(db, z.brojDokumenta), p},
                sada);
        slanje.zatvori(z.brojDokumenta);
    });
    switch (slanje.zavrsi(i)) {
    case SlanjeRacuna::Kraj::Upisano:
        break;
    case SlanjeRacuna::Kraj::NeEvidentirano:
    case SlanjeRacuna::Kraj::Neizvesno:
        if (slanje.poslato()) {
            // The receipt is out: its intent warns every till before these
            // items are sent again.
            r.ok = false;
            r.isporuka = slanje.isporuka();
            r.poruka = porukaNeEvidentirano(z.brojDokumenta, r.isporuka.racun.ime);
            r.zatvori = false;
            r.naCekanju = false;
            return r;
        }
        [[fallthrough]];
    case SlanjeRacuna::Kraj::NijeUradjeno:
        r.ok = false;
        r.poruka = i.poruka;
        r.zatvori = false;
        r.naCekanju = false;
        return r;
    }
    r.ok = true;
    if (ct) {
        // The device's answer, outside the transaction.
        Ct::sacekajOdgovor(*ct);
        r.ct = ct;
    }
    return r;
}

Baza::Ishod naplatiCekanje(const QSqlDatabase& db, int brojDokumenta, const QString& glavnaKnjiga,
                           const QDateTime& sada, std::optional<int> generacija, const SlanjeRacuna::Potvrda& potvrdi)
{
    const QDateTime trenutak(sada.date(), QTime(sada.time().hour(), sada.time().minute(), sada.time().second()));
    const QString vremeUneto = trenutak.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An unrecorded receipt of these items is told first, as before a re-issue.
    if (!SlanjeRacuna::pogledaj(db, brojDokumenta, potvrdi)) {
        Baza::Ishod stao;
        stao.odbijeno = true;
        return stao;
    }
    SlanjeRacuna::Slanje slanje(db);
    double uKes = 0;   // the amount on hold this collection turns into cash
    Baza::Ishod ishod = Baza::akcija(db, PORUKA_CEKANJE, [&] {
        const QVariantMap b{{QStringLiteral("BD"), brojDokumenta}};
        QSqlQuery z = Baza::izvrsi(db, QStringLiteral("SELECT STO, ") + NaplataDnevnik::KOLONA_GENERACIJE
                                           + QStringLiteral(", NaCekanju FROM zaduzenje WHERE BrojDokumenta = :BD FOR UPDATE"), b);
        const bool ima = z.next();
        if (ima && generacija && *generacija != z.value(1).toInt())
            throw Baza::Odbijanje{porukaGeneracijaNaplate(brojDokumenta), {}};
        const int sto = ima ? z.value(0).toInt() : 0;
        uKes = ima ? z.value(2).toDouble() : 0;
        const QSqlQuery u = Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET Kes = NaCekanju, NaCekanju = 0, DatumDokumenta = :D, VremeDokumenta = :V"
            " WHERE BrojDokumenta = :BD AND NaCekanju <> 0 AND Storno = 0"),
            {{QStringLiteral("BD"), brojDokumenta}, {QStringLiteral("D"), trenutak.date()},
             {QStringLiteral("V"), trenutak.time()}});
        if (Baza::promenjeno(u) != 1)
            throw Baza::Odbijanje{porukaPromenjen(brojDokumenta), {}};
        // The money for the items comes in: an earlier receipt's intents of
        // them end here too.
        slanje.namera({brojDokumenta, sto, 0, 0, trenutak, {brojeviStavki(db, brojDokumenta), QString()}});
        slanje.zatvori(brojDokumenta);
        if (!glavnaKnjiga.startsWith(u'0'))
            return;

        // The items, posted as a sale posts them.
        struct Nivelisano {
            int sifra;
            double kolicina, cena, staraCena, pdv;
            QString tarifa;
        };
        QList<HcpStavka> redovi;
        QList<Nivelisano> nivelacija;
        QSqlQuery s = Baza::izvrsi(db, QStringLiteral(
            "SELECT SifraRobe, Tarifa, Cena, Kolicina, PDV, StaraCena FROM zaduzenjestavke"
            " WHERE BrojDokumenta = :BD ORDER BY RBR"), b);
        while (s.next()) {
            HcpStavka h;
            h.sifra = s.value(0).toInt();
            h.tarifa = s.value(1).toString();
            h.cena = s.value(2).toDouble();
            h.kolicina = s.value(3).toDouble();
            h.pdv = s.value(4).toDouble();
            redovi << h;
            const double stara = s.value(5).toDouble();
            if (Formati::uPare(stara) != Formati::uPare(h.cena))
                nivelacija << Nivelisano{h.sifra, h.kolicina, h.cena, stara, h.pdv, h.tarifa};
        }
        const Knjizenje::Plan plan = Knjizenje::plan(db, redovi);
        // Every article whose stock moves or is valued, in ascending order.
        Knjizenje::Plan brava = plan;
        for (const Nivelisano& n : nivelacija)
            brava.lager[n.sifra] += 0;
        Knjizenje::zakljucaj(db, brava);
        Knjizenje::proknjizi(db, plan, {brojDokumenta, sto, trenutak});
        if (nivelacija.isEmpty())
            return;

        // At most one revaluation document a day: the counter's row orders the tills.
        Baza::izvrsi(db, QStringLiteral("SELECT Nivelacija FROM broj FOR UPDATE"));
        QSqlQuery zadnja = Baza::izvrsi(db, QStringLiteral(
            "SELECT BrojNivelacije, Datum FROM nivelacija ORDER BY rbr DESC LIMIT 1"));
        int broj = 0;
        if (zadnja.next() && !(zadnja.value(1).toDate() < trenutak.date())) {
            broj = zadnja.value(0).toInt();
        } else {
            Baza::izvrsi(db, QStringLiteral("UPDATE Broj SET Nivelacija=Nivelacija + 1"));
            broj = Baza::vrednost(db, QStringLiteral("SELECT Nivelacija FROM broj")).toInt();
            Baza::izvrsi(db, QStringLiteral("insert into nivelacija (BrojNivelacije, Datum) values (:N, :Datum_P)"),
                         {{QStringLiteral("N"), broj}, {QStringLiteral("Datum_P"), trenutak.date()}});
        }
        for (const Nivelisano& n : nivelacija) {
            // The stock as this transaction sees it, after the sale above.
            const double lager = Baza::vrednost(db, QStringLiteral(
                "SELECT Kolicina_Lager FROM artikli WHERE rbr = :R"), {{QStringLiteral("R"), n.sifra}}).toDouble();
            Baza::izvrsi(db, QStringLiteral(
                "insert into nivelacijastavke (BrojNivelacije, SIfraRobe, Kolicina, StaraCena, NovaCena, StaraCenaMP,"
                " NovaCenaMP, TarifnaGrupa, PDV) values (:N, :S, :K, :SC, :NC, :SC, :NC, :T, :P)"),
                {{QStringLiteral("N"), broj}, {QStringLiteral("S"), n.sifra}, {QStringLiteral("K"), n.kolicina},
                 {QStringLiteral("SC"), n.staraCena}, {QStringLiteral("NC"), n.cena},
                 {QStringLiteral("T"), tarifaBroj(n.tarifa)}, {QStringLiteral("P"), n.pdv}});
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO promet (DatumDok, BrDok, TipDok, SifraRobe, Cena, PDV, Tarifa, VremeUneto)"
                " VALUES (:D, :N, :TD, :S, :C, :P, :T, :V)"),
                {{QStringLiteral("D"), trenutak.date()}, {QStringLiteral("N"), broj},
                 {QStringLiteral("TD"), Kod::TipDok::Nivelacija}, {QStringLiteral("S"), n.sifra},
                 {QStringLiteral("C"), n.cena * lager - lager * n.staraCena}, {QStringLiteral("P"), n.pdv},
                 {QStringLiteral("T"), tarifaBroj(n.tarifa)}, {QStringLiteral("V"), vremeUneto}});
        }
    });
    if (ishod.neizvesno) {
        // The commit's answer was lost: the bill read back says whether this
        // collection is in -- its hold turned into cash at its own moment.
        try {
            const bool upisano = Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = :BD AND NaCekanju = 0 AND Storno = 0"
                " AND Kes = :K AND DatumDokumenta = :D AND VremeDokumenta = :V"),
                {{QStringLiteral("BD"), brojDokumenta}, {QStringLiteral("K"), uKes},
                 {QStringLiteral("D"), trenutak.date()}, {QStringLiteral("V"), trenutak.time()}}).toInt() == 1;
            ishod.neizvesno = false;
            ishod.ok = upisano;
            ishod.poruka = upisano ? QString() : NaplataPosao::PORUKA_NIJE_NAPLACEN_VEZA;
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: naplata računa na čekanju posle prekinute veze: %s", qPrintable(e.poruka()));
        }
    }
    slanje.zavrsi(ishod);
    return ishod;
}

} // namespace IzdatiRacuniPosao
