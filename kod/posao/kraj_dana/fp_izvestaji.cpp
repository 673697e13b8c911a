/*
 * Turns rows already read into the bytes of HCP text documents for the fiscal printer, and reads
 * and delivers those documents. Each builder fills an HcpTekst line by line at a fixed width and
 * returns its bytes with a chosen closing style, reading cells by column name through the local
 * helpers. Each writer binds its catalogue queries to a PoslovniDan window and opens them inside
 * napisi. It builds with the current moment from Sat and hands the bytes to UredjajFajl::napisi. A
 * database error while reading stops before anything is written.
 */
#include "kod/posao/kraj_dana/fp_izvestaji.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "kod/posao/veze/email_posao.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

namespace FpIzvestaji {

namespace {

QString broj(const QVariant& v)
{
    return Formati::opsti(v.toDouble());
}

QString tekst(const Skup& s, int red, const char* kolona)
{
    const QVariant v = s.vrednost(red, QString::fromLatin1(kolona));
    // A QTime cell is written as HH:mm:ss so no fraction of a second is printed; every other type
    // uses QVariant's own string conversion.
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    return v.toString();
}

QString b(const Skup& s, int red, const char* kolona)
{
    // This is the shorthand behind most report lines: the cell is read by column name and printed
    // through broj.
    return broj(s.vrednost(red, QString::fromLatin1(kolona)));
}

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString vreme(const QDateTime& t)
{
    return t.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QByteArray prometOperatera(const Skup& operateri, const QDateTime& sada)
{
    // The header holds the date and time, then comes a five-line block with a rule for each
    // operator row. An empty set prints only the header and the footer. This is the one document
    // here whose closing line is padded.
    HcpTekst t(33);
    t.red(QStringLiteral("Datum : ") + datum(sada.date())).red(QStringLiteral("Vreme : ") + vreme(sada)).crta();
    t.red(QStringLiteral("Promet operatera :")).crta();
    for (int i = 0; i < operateri.brojRedova(); ++i) {
        t.red(tekst(operateri, i, "konobar"));
        t.red(QStringLiteral("Gotovina : ") + b(operateri, i, "BELO"));
        t.red(QStringLiteral("Kartica : ") + b(operateri, i, "KART"));
        t.red(QStringLiteral("Cek : ") + b(operateri, i, "CEKK"));
        t.red(QStringLiteral("Ukupno : ") + b(operateri, i, "UK"));
        t.crta();
    }
    t.red(QStringLiteral("Nefiskalni isecak")).prazan();
    return t.bajtovi(HcpZatvaranje::NavodnikDopunjen);
}

QByteArray danSaCekanjem(const Skup& ukupno, const Skup& operateri, const Skup& dopune, const Skup& brisanja,
                         const QDateTime& sada)
{
    HcpTekst t(33);
    t.red(QStringLiteral("Datum : ") + datum(sada.date())).red(QStringLiteral("Vreme : ") + vreme(sada)).crta();
    // Only row 0 of ukupno is printed; any further rows are ignored.
    t.red(QStringLiteral("UKUPAN PROMET : ") + b(ukupno, 0, "UK"));
    t.red(QStringLiteral("Got. : ") + b(ukupno, 0, "GOT"));
    t.red(QStringLiteral("Kart. : ") + b(ukupno, 0, "KART"));
    t.red(QStringLiteral("Cek : ") + b(ukupno, 0, "CEKK"));
    t.red(QStringLiteral("Ceka. : ") + b(ukupno, 0, "MZBIR"));
    t.crta().red(QStringLiteral("Promet operatera :")).crta();
    for (int i = 0; i < operateri.brojRedova(); ++i) {
        t.red(QStringLiteral("-") + tekst(operateri, i, "konobar") + QStringLiteral("- UK. : ") + b(operateri, i, "TOTALNO"));
        t.red(QStringLiteral("Got. : ") + b(operateri, i, "BELO"));
        t.red(QStringLiteral("Kart. : ") + b(operateri, i, "KART"));
        t.red(QStringLiteral("Cek : ") + b(operateri, i, "CEKK"));
        t.red(QStringLiteral("Ceka. : ") + b(operateri, i, "CEKANJE"));
        t.crta();
    }
    t.red(QStringLiteral("DOPUNA :"));
    for (int i = 0; i < dopune.brojRedova(); ++i)
        t.red(QStringLiteral("-") + tekst(dopune, i, "Naziv") + QStringLiteral("- Kol : ") + b(dopune, i, "kolicina"));
    t.crta().prazan().red(QStringLiteral("BRISANJE :"));
    for (int i = 0; i < brisanja.brojRedova(); ++i)
        t.red(QStringLiteral("-") + tekst(brisanja, i, "Konobar_Obrisao") + QStringLiteral(" - U : ")
              + b(brisanja, i, "brisano_U") + QStringLiteral(" - Z : ") + b(brisanja, i, "brisano_Z"));
    t.crta().red(QStringLiteral("Nefiskalni isecak"));
    return t.bajtovi(HcpZatvaranje::Navodnik);
}

QByteArray vozaci(const Skup& redovi, const QDate& dan, const QDateTime& sada)
{
    HcpTekst t(33);
    t.red(QStringLiteral("Datum :") + datum(sada.date())).red(QStringLiteral("Vreme :") + vreme(sada));
    t.red(QStringLiteral("Vozaci za datum :") + datum(dan)).crta().prazan();
    for (int i = 0; i < redovi.brojRedova(); ++i) {
        t.red(QStringLiteral("- ") + tekst(redovi, i, "konobar") + QStringLiteral(", UK: ") + b(redovi, i, "UK")
              + QStringLiteral(", KUSUR: ") + b(redovi, i, "KUSUR"));
        t.red(QStringLiteral("  Vreme : ") + tekst(redovi, i, "VremeDokumenta"));
    }
    // The total sums KUSUR over all rows through Skup::zbir, not UK. For example, rows with KUSUR
    // 200 and 350 print Total : 550.
    t.crta().red(QStringLiteral("Total : ") + broj(redovi.zbir(QStringLiteral("KUSUR"))));
    return t.bajtovi(HcpZatvaranje::Navodnik);
}

QByteArray lager(const Skup& firma, int vrsta, const Skup& redovi, const QDate& danas)
{
    static const char* naslovi[] = {"Lager artikala", "Lager sirovina", "Lager - ostalo"};
    HcpTekst t(33);
    t.red(tekst(firma, 0, "firma_naziv")).red(tekst(firma, 0, "PJ")).red(tekst(firma, 0, "firma_adresa"));
    t.red(tekst(firma, 0, "firma_pbroj") + QLatin1Char(' ') + tekst(firma, 0, "firma_grad"));
    t.crta().prazan().prazan();
    // vrsta is clamped to 0..2, here and in napisiLager. So 5 prints the 'Lager - ostalo' title
    // and -1 prints the articles' title.
    t.red(QString::fromLatin1(naslovi[qBound(0, vrsta, 2)]));
    t.red(QStringLiteral("Datum stampe : ") + datum(danas)).crta();
    for (int i = 0; i < redovi.brojRedova(); ++i) {
        t.red(QStringLiteral("-") + tekst(redovi, i, "rbr") + QLatin1Char(' ') + tekst(redovi, i, "Naziv"));
        t.red(QStringLiteral("Kolicina :") + b(redovi, i, "LAGER"));
    }
    t.prazan().crta().prazan().prazan().prazan();
    return t.bajtovi(HcpZatvaranje::Tacka);
}

QByteArray brisanja(const Skup& firma, const Skup& redovi, int sirina, const QDateTime& sada)
{
    HcpTekst t(sirina);
    t.prazan().red(QStringLiteral("Datum stampe : ") + datum(sada.date()));
    t.red(QStringLiteral("Vreme stampe : ") + vreme(sada)).prazan();
    t.red(tekst(firma, 0, "firma_naziv")).prazan().crta();
    // Width 19 is the narrow slip and gets the short title; any other width gets the long one.
    t.red(sirina == 19 ? QStringLiteral("Pregled brisanja") : QStringLiteral("Pregled brisanja operatera"));
    t.crta().prazan();
    for (int i = 0; i < redovi.brojRedova(); ++i) {
        const QString artikal = tekst(redovi, i, "Artikal");
        // Rows with an empty article name are skipped whole, so they leave no blank line either.
        if (artikal.isEmpty())
            continue;
        t.red(QStringLiteral("-") + artikal + QLatin1Char(' ') + tekst(redovi, i, "Konobar_Obrisao"));
        t.red(b(redovi, i, "Kolicina") + QLatin1Char('/') + tekst(redovi, i, "DAT_VREME"));
        t.prazan();
    }
    t.prazan();
    return t.bajtovi(HcpZatvaranje::Tacka);
}

QByteArray sifarnik(const Skup& firma, const Skup& artikli, int sirina, const QDate& danas)
{
    HcpTekst t(sirina);
    t.red(QStringLiteral("Datum : ") + datum(danas)).prazan().red(tekst(firma, 0, "firma_naziv")).crta();
    t.red(QStringLiteral("Sifarnik")).crta().prazan();
    for (int i = 0; i < artikli.brojRedova(); ++i)
        t.red(QStringLiteral("-") + tekst(artikli, i, "rbr") + QLatin1Char(' ') + tekst(artikli, i, "Naziv")
              + QStringLiteral("- ") + b(artikli, i, "MPCena"));
    t.crta().prazan().prazan();
    return t.bajtovi(HcpZatvaranje::Tacka);
}

QByteArray prodato(const Skup& firma, const Prodato& p, int sirina, const QDate& dan, const QDateTime& sada)
{
    // A narrow slip also joins code and name with '-' instead of a space and drops one space from
    // the own-products title.
    const bool uzak = sirina == 19;
    // A missing total row and a NULL Vrednost both become nullopt. That prints nothing after
    // 'UKUPNO : ' and adds 0 to the grand total.
    const auto ukupno = [](const Skup& uk) {
        const QVariant v = uk.prazan() ? QVariant() : uk.vrednost(0, QStringLiteral("Vrednost"));
        return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    using Oblik = QString (*)(double);
    HcpTekst t(sirina);
    double total = 0;
    // Each section prints its rows, then its own total, which is added to total on the way.
    // Example: goods 120.5, own products with no total row and services 30 give TOTAL 150.5 in
    // Formati::opsti form.
    const auto odeljak = [&](const QString& naslov, const Skup& redovi, const Skup& uk, Oblik kolicina, Oblik cena,
                             Oblik zbir) {
        t.red(naslov).prazan();
        for (int i = 0; i < redovi.brojRedova(); ++i) {
            t.red(QStringLiteral("-") + tekst(redovi, i, "SifraRobe") + (uzak ? u'-' : u' ') + tekst(redovi, i, "Naziv"));
            t.red(kolicina(redovi.vrednost(i, QStringLiteral("PRODATO")).toDouble()) + QStringLiteral(", ")
                  + cena(redovi.vrednost(i, QStringLiteral("Cena")).toDouble()) + QStringLiteral(", ")
                  + cena(redovi.vrednost(i, QStringLiteral("Vrednost")).toDouble()));
        }
        const std::optional<double> u = ukupno(uk);
        total += u.value_or(0);
        t.prazan().red(QStringLiteral("UKUPNO : ") + (u ? zbir(*u) : QString())).crta().prazan();
    };
    t.prazan().red(QStringLiteral("Datum stampe : ") + datum(sada.date()));
    t.red(QStringLiteral("Vreme stampe : ") + vreme(sada)).prazan();
    t.red(tekst(firma, 0, "firma_naziv")).red(QStringLiteral("PIB : ") + tekst(firma, 0, "firma_pib")).prazan().crta();
    t.red(QStringLiteral("Pregled prodaje")).red(QStringLiteral("na dan : ") + datum(dan)).crta().prazan();
    odeljak(QStringLiteral("Roba :"), p.roba, p.robaUk, Formati::doTriDecimale, Formati::dveDecimale,
            Formati::dveDecimale);
    // Own products: their quantities plain, prices and values as the goods'.
    odeljak(uzak ? QStringLiteral("Sopstveni proizvod:") : QStringLiteral("Sopstveni proizvod :"), p.sp, p.spUk,
            Formati::opsti, Formati::dveDecimale, Formati::dveDecimale);
    odeljak(QStringLiteral("Usluge :"), p.usluge, p.uslugeUk, Formati::opsti, Formati::opsti, Formati::opsti);
    t.prazan().crta().red(QStringLiteral("TOTAL : ") + Formati::opsti(total)).crta().prazan().prazan();
    return t.bajtovi(HcpZatvaranje::Tacka);
}

// ---------------------------------------------------------------------------

namespace {

// Runs `citaj` (which reads and builds) and delivers the document.
template <typename F>
Isporuka napisi(const Okruzenje& o, const QString& folder, F&& citaj)
{
    Isporuka r;
    QByteArray bajtovi;
    // Only reading and building are guarded. A BazaGreska becomes a result with Baza::porukaZa's
    // text and no file, while the delivery's own outcome is returned as it comes.
    try {
        bajtovi = citaj();
    } catch (const BazaGreska& e) {
        r.greska = Baza::porukaZa(e, e.poruka());
        return r;
    }
    return UredjajFajl::napisi(o.db, o.brojKase, UredjajFajl::HcpTxt, folder, bajtovi);
}

// The window lines of the bill queries whose condition stands on one line.
void jednaLinija(Upit& u, const PoslovniDan::Prozor& p)
{
    if (p.odPolunoci) {
        u.setLine(4, QStringLiteral("WHere zaduzenje.DatumDokumenta = :D"));
        u.postavi(QStringLiteral("D"), p.dan, TipParametra::Datum);
    } else {
        PoslovniDan::postaviRacune(u, 4, p);
    }
}

// Two lines: ">= :D" and "< :D1" on the bill's date and time.
void dveLinije(Upit& u, int prva, const QString& pre, const QString& posle, const PoslovniDan::Prozor& p)
{
    // Example: pre 'Where (' and posle ')' give 'Where (<VREME_RACUNA> >= :D' and 'and
    // <VREME_RACUNA> < :D1)', as Q_Kuhinja needs. D and D1 are the window's start and its
    // exclusive end.
    u.setLine(prva, pre + PoslovniDan::VREME_RACUNA + QStringLiteral(" >= :D"));
    u.setLine(prva + 1, QStringLiteral("and ") + PoslovniDan::VREME_RACUNA + QStringLiteral(" < :D1") + posle);
    u.postavi(QStringLiteral("D"), p.od, TipParametra::DatumVreme);
    u.postavi(QStringLiteral("D1"), p.doIskljucivo, TipParametra::DatumVreme);
}

Skup firma(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Qfirma"));
    return u.otvori(db);
}

} // namespace

Isporuka napisiPrometOperatera(const Okruzenje& o, const QDate& dan)
{
    const auto p = PoslovniDan::prozor(dan, o.radnoVreme);
    // With no window the writer returns an unsuccessful result with this message and never touches
    // the database.
    if (!p)
        return Isporuka{false, 0, {}, {}, {}, QStringLiteral("Radno vreme nije podešeno (R_VREME).")};
    return napisi(o, o.putanjaFK, [&] {
        Upit u = Katalog::upit(QStringLiteral("QKonobarPromet"));
        jednaLinija(u, *p);
        return prometOperatera(u.otvori(o.db), Sat::sada());
    });
}

Isporuka napisiDanSaCekanjem(const Okruzenje& o, const QDate& dan)
{
    const PoslovniDan::Prozor p = PoslovniDan::odSest(dan);
    return napisi(o, o.putanjaFK, [&] {
        Upit op = Katalog::upit(QStringLiteral("QKonobariSVI_Cekanje"));
        dveLinije(op, 5, QStringLiteral("WHere "), QString(), p);
        Upit uk = Katalog::upit(QStringLiteral("QKonobariSVI_Uk_Cekanje"));
        dveLinije(uk, 5, QStringLiteral("WHere "), QString(), p);
        Upit dop = Katalog::upit(QStringLiteral("Q_Kuhinja"));
        dveLinije(dop, 5, QStringLiteral("Where ("), QStringLiteral(")"), p);
        Upit br = Katalog::upit(QStringLiteral("QKonobariBrisanje"));
        br.setLine(6, QStringLiteral("and (zaduzenjestavkedelete.UNETO) < :D1"));
        br.postavi(QStringLiteral("D"), p.od);
        br.postavi(QStringLiteral("D1"), p.doIskljucivo);
        // All four sets are opened before building, so a failure in any one of them gives the
        // error result and no partial document.
        const Skup ukupno = uk.otvori(o.db);
        const Skup operateri = op.otvori(o.db);
        const Skup dopune = dop.otvori(o.db);
        const Skup brisanja = br.otvori(o.db);
        return danSaCekanjem(ukupno, operateri, dopune, brisanja, Sat::sada());
    });
}

Isporuka napisiVozace(const Okruzenje& o, const QDate& dan)
{
    const auto p = PoslovniDan::prozor(dan, o.radnoVreme);
    if (!p)
        return Isporuka{false, 0, {}, {}, {}, QStringLiteral("Radno vreme nije podešeno (R_VREME).")};
    return napisi(o, o.putanjaFK, [&] {
        Upit u = Katalog::upit(QStringLiteral("QVozaci_SVI"));
        jednaLinija(u, *p);
        return vozaci(u.otvori(o.db), dan, Sat::sada());
    });
}

Isporuka napisiLager(const Okruzenje& o, int vrsta)
{
    static const char* upiti[] = {"Q_LR_LAger", "Q_LR_LAger1", "Q_LR_LAger2"};
    return napisi(o, FOLDER_HCP, [&] {
        Upit u = Katalog::upit(QString::fromLatin1(upiti[qBound(0, vrsta, 2)]));
        // The stock date parameter and the printed date both come from Sat::danas(), not from a
        // chosen day.
        u.postavi(QStringLiteral("D"), Sat::danas(), TipParametra::Datum);
        return lager(firma(o.db), vrsta, u.otvori(o.db), Sat::danas());
    });
}

Isporuka napisiBrisanja(const Okruzenje& o, const Skup& redovi)
{
    // The rows passed in are printed, so the page's filter carries over; only the company row is
    // read here.
    return napisi(o, FOLDER_HCP,
                  [&] { return brisanja(firma(o.db), redovi, HcpTekst::sirinaZa(o.nefiskalni), Sat::sada()); });
}

Isporuka napisiSifarnik(const Okruzenje& o)
{
    return napisi(o, FOLDER_HCP, [&] {
        Upit u = Katalog::upit(QStringLiteral("Qartikli_email"));
        return sifarnik(firma(o.db), u.otvori(o.db), HcpTekst::sirinaZa(o.nefiskalni), Sat::danas());
    });
}

Isporuka napisiProdato(const Okruzenje& o, const QDate& dan)
{
    return napisi(o, FOLDER_HCP, [&] {
        // The window is computed inside the reader, always 06:00 to 06:00, and each section reads
        // its rows and its total from a pair of catalogue queries over it.
        const PoslovniDan::Prozor w = PoslovniDan::odSest(dan);
        Prodato p;
        p.roba = EmailPosao::prodato(o.db, "QProdatoROBA", 5, w);
        p.robaUk = EmailPosao::prodato(o.db, "QProdatoROBA_UK", 3, w);
        p.usluge = EmailPosao::prodato(o.db, "QProdatoUSLUGE", 5, w);
        p.uslugeUk = EmailPosao::prodato(o.db, "QProdatoUSLUGE_UK", 3, w);
        // Own products are kind 2 only here: services have their own
        // section and count once in the total.
        p.sp = EmailPosao::prodato(o.db, "QProdatoROBA", 5, w,
                                   {6, QStringLiteral("and (TipDok = :T) and Artikli.VrstaArtikli = 2")});
        p.spUk = EmailPosao::prodato(o.db, "QProdatoROBA_UK", 3, w,
                                     {4, QStringLiteral("and (TipDok = :T) and artikli.Vrstaartikli = 2")});
        return prodato(firma(o.db), p, HcpTekst::sirinaZa(o.nefiskalni), dan, Sat::sada());
    });
}

} // namespace FpIzvestaji
