/*
 * Carries out the end-of-day screen's work: page rights from the session and permission flags, the
 * business day's takings read through catalogue queries whose window line is rewritten, and X, Z,
 * periodic and finish-receipt commands for the fiscal device family named by the first character
 * of TIPKASA. Each device call returns an Isporuka that poslato or greska turns into a reported
 * error or a reason string. redom runs the Z report's steps in order and stops at the first
 * failure. The HCP gateway is started and stopped as an outside process through Pokretac.
 */
#include "kod/posao/kraj_dana/kraj_dana_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/shema.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/galeb/galeb_komande.h"
#include "kod/uredjaj/geneko/geneko.h"
#include "kod/uredjaj/hcp/hcp_komande.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QFile>
#include <QProcess>

#include <functional>

namespace KrajDanaPosao {

// ---------------------------------------------------------------------------

Prava prava(const Sesija& sesija, const Podesavanja& p)
{
    Prava r;
    const bool admin = sesija.administrator();
    // The administrator passes every flag; anybody else needs dozvoljeno(flag) to be true for that
    // page.
    auto moze = [admin](const QString& flag) { return admin || dozvoljeno(flag); };
    r.OPCIJA28 = moze(p.P_DG_PROMET);
    r.OPCIJA31 = moze(p.P_DG_PROM_ART);
    r.OPCIJA43 = moze(p.P_DG_KART_ROBE);
    r.OPCIJA53 = moze(p.P_DG_IZDAT_RAC);
    r.OPCIJA18 = moze(p.P_DG_STOR_RAC);
    r.OPCIJA35 = moze(p.P_DG_PREGL_STOR);
    r.OPCIJA40 = moze(p.P_DG_PRIJ_ROB);
    r.OPCIJA19 = moze(p.P_DG_BACKUP);
    r.OPCIJA37 = moze(p.P_DG_UPLOAD);
    r.zaposleniIKupci = admin;
    // fiskalno reads the same DG_BACKUP flag as OPCIJA19, so the fiscal reports and the HCP panel
    // appear exactly when "Backup i servisi" does.
    r.fiskalno = moze(p.P_DG_BACKUP);
    r.restore = admin;
    return r;
}

bool vidljivoIzdati(const Podesavanja& p)
{
    // Whole-string compare: "2" shows the page, while "20" or " 2" do not.
    return p.RACUN_PONOVI == QLatin1String("2");
}

bool vidljiviVozaci(const Podesavanja& p)
{
    // Only the first character counts, so "1" and "10" both show the drivers page.
    return p.VOZACI_KUSUR_POM.startsWith(QLatin1Char('1'));
}

std::optional<QString> natpisOpcije27(const QString& tipKase)
{
    // An empty type becomes a null QChar, which matches no case below and falls through to
    // "Zatvori račun".
    const QChar t = tipKase.isEmpty() ? QChar() : tipKase.at(0);
    if (t == QLatin1Char('1'))
        return QStringLiteral("Briši kontrl. bazu");
    if (t == QLatin1Char('2'))
        return QStringLiteral("Dodatak HCP");
    if (t == QLatin1Char('3') || t == QLatin1Char('4') || t == QLatin1Char('5'))
        return std::nullopt;
    if (t == QLatin1Char('6') || t == QLatin1Char('8'))
        return QStringLiteral("Završi račun");
    return QStringLiteral("Zatvori račun");
}

void obrisiGenerisane(bool svi)
{
    // These three are deleted on every call; svi adds the two that are kept on "Nazad u program".
    QStringList imena{QStringLiteral("Py_Prodati_Artikli.py"), QStringLiteral("Py_Sifarnik_Artikli.py"),
                      QStringLiteral("prodati_artikli.csv")};
    if (svi)
        imena << QStringLiteral("Py_Lager.py") << QStringLiteral("Py_Predlog_Primedba.py");
    for (const QString& ime : imena) {
        // An empty mapping skips the file, and a failed QFile::remove (for example a missing file)
        // is ignored.
        const QString put = Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Python\\") + ime);
        if (!put.isEmpty())
            QFile::remove(put);
    }
}

// ---------------------------------------------------------------------------

namespace {

// The line of the takings queries that holds the window.
constexpr int LINIJA_VREMENA = 4;

// With odPolunoci the line filters on the document's calendar date bound to :D; otherwise
// PoslovniDan::postaviRacune writes the time window onto the same line.
void postaviProzor(Upit& u, int linija, const PoslovniDan::Prozor& p)
{
    if (p.odPolunoci) {
        u.setLine(linija, QStringLiteral("WHere zaduzenje.DatumDokumenta = :D"));
        u.postavi(QStringLiteral("D"), p.dan, TipParametra::Datum);
    } else {
        PoslovniDan::postaviRacune(u, linija, p);
    }
}

} // namespace

Dan ucitajDan(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme)
{
    Dan r;
    const auto prozor = PoslovniDan::prozor(dan, radnoVreme);
    // A setting with no window returns a Dan with ucitan false and empty datasets, and no query
    // runs.
    if (!prozor)
        return r;
    r.prozor = *prozor;
    // The stock card's changes are folded in with the day (a day's
    // movements at most, when the screen opens daily), so the card's first
    // read never meets weeks of them.
    Shema::saberiKarticu(db);
    Upit svi = Katalog::upit(QStringLiteral("QKonobariSVI"));
    postaviProzor(svi, LINIJA_VREMENA, *prozor);
    r.konobari = svi.otvori(db);
    Upit brisanje = Katalog::upit(QStringLiteral("QKonobariBrisanje"));
    brisanje.setLine(6, QStringLiteral("and (zaduzenjestavkedelete.UNETO) < :D1"));
    brisanje.postavi(QStringLiteral("D"), prozor->od);
    brisanje.postavi(QStringLiteral("D1"), prozor->doIskljucivo);
    r.brisanje = brisanje.otvori(db);
    Upit ukupno = Katalog::upit(QStringLiteral("QKonobariSVIUkupno"));
    postaviProzor(ukupno, LINIJA_VREMENA, *prozor);
    r.ukupno = ukupno.otvori(db);
    r.ucitan = true;
    return r;
}

Skup racuniKonobara(const QSqlDatabase& db, const PoslovniDan::Prozor& prozor, int konobar)
{
    Upit u = Katalog::upit(QStringLiteral("QKonobariRacun"));
    postaviProzor(u, 3, prozor);
    u.postavi(QStringLiteral("K"), konobar);
    return u.otvori(db);
}

Skup stavkeRacuna(const QSqlDatabase& db, int brojDokumenta)
{
    Upit u = Katalog::upit(QStringLiteral("QKonobariRacunStavke"));
    u.postavi(QStringLiteral("BD"), brojDokumenta);
    return u.otvori(db);
}

// ---------------------------------------------------------------------------

namespace {

QChar porodica(const Uredjaj& u)
{
    // An empty TIPKASA gives a null QChar, which every switch below sends to its default branch.
    return u.tipKase.isEmpty() ? QChar() : u.tipKase.at(0);
}

// A file that went out; otherwise its reason is reported.
bool poslato(const Uredjaj& u, const Isporuka& i)
{
    if (!i.ok)
        javi(u.javljanje, Poruka::Vrsta::Greska, i.greska);
    return i.ok;
}

void obavesti(const Uredjaj& u, const QString& tekst)
{
    javi(u.javljanje, Poruka::Vrsta::Obavestenje, tekst);
}

const QString KASA = QStringLiteral("C:\\kasa\\");
const QString HCP_ODGOVORI = QStringLiteral("C:\\HCP\\FROM_FP\\");

} // namespace

bool isprazni(const QString& folder, const Javljanje& javljanje)
{
    // A refused folder is reported and nothing is deleted.
    if (!Putanje::smeDaSeIsprazni(folder)) {
        javi(javljanje, Poruka::Vrsta::Greska,
             QStringLiteral("Folder \"%1\" se ne prazni: putanja je prazna ili je koren.").arg(folder));
        return false;
    }
    Putanje::isprazniFolder(folder);   // a file that stays is skipped
    return true;
}

Ishod presekStanja(const Uredjaj& u)
{
    Ishod r;
    // Families 1 and 3, and any unknown one, send nothing and return ok true. For HCP, resetStorna
    // is set even when the command file failed.
    switch (porodica(u).unicode()) {
    case '2':
        if ((r.ok = poslato(u, HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, HcpKomande::PRESEK_STANJA))))
            obavesti(u, PORUKA_PRESEK);
        r.resetStorna = true;
        break;
    case '4':
        if ((r.ok = poslato(u, Geneko::isporuciKomandu(u.putanjaFK, Geneko::xIzvestaj()))))
            obavesti(u, PORUKA_PRESEK);
        break;
    case '5':
        if ((r.ok = poslato(u, GalebKomande::posaljiPaket(u.db, u.brojKase, GalebKomande::PRESEK))))
            obavesti(u, PORUKA_PRESEK);
        break;
    case '6':
    case '8':
        if ((r.ok = poslato(u, IntRaster::isporuciKomandu(u.putanjaFK, IntRaster::xIzvestaj()))))
            obavesti(u, PORUKA_PRESEK);
        break;
    case '7':
        if ((r.ok = poslato(u, GalebKomande::posaljiTekst(u.db, u.brojKase, u.putanjaFK, GalebKomande::REP_X))))
            obavesti(u, PORUKA_PRESEK);
        break;
    default:
        break;
    }
    return r;
}

namespace {

// One step of the day close: what the user is told did not run, and the
// work (empty on success, else why it failed).
struct Korak {
    QString naziv;
    // Returns an empty string on success, or the reason shown to the user.
    std::function<QString()> radi;
};

QString greska(const Isporuka& i)
{
    return i.ok ? QString() : i.greska;
}

QString brojaci(const Uredjaj& u, const QString& sql)
{
    // The update runs inside Baza::akcija; a failure comes back as the action's message, which
    // becomes the step's reason.
    const Baza::Ishod i = Baza::akcija(u.db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(u.db, sql, {{QStringLiteral("BrK"), u.brojKase}});
    });
    return i.ok ? QString() : i.poruka;
}

Korak praznjenje(const Uredjaj& u, const QString& naziv, const QString& folder)
{
    // u is captured by reference, so the Korak must not outlive the Uredjaj; folder is copied.
    // isprazni's result is not used, so a refused folder is reported but the close goes on.
    return {naziv, [&u, folder] {
                isprazni(folder, u.javljanje);
                return QString();
            }};
}

// Runs the steps in order.  The first that fails stops the close: one
// message gives its reason and names every step that did not run, with the
// backup and the reload the caller leaves out then.
bool redom(const Uredjaj& u, const QList<Korak>& koraci)
{
    // Example: steps A, B, C with B failing give "reason\n\nDnevni izveštaj je prekinut. Nije
    // urađeno: C, bekap baze, osvežavanje prikaza dana.", and A's effects stay in place.
    for (qsizetype i = 0; i < koraci.size(); ++i) {
        const QString g = koraci.at(i).radi();
        if (g.isEmpty())
            continue;
        QStringList nisu;
        for (qsizetype j = i + 1; j < koraci.size(); ++j)
            nisu << koraci.at(j).naziv;
        nisu << KORAK_BEKAP << KORAK_OSVEZAVANJE;
        javi(u.javljanje, Poruka::Vrsta::Greska, porukaPrekida(g, nisu));
        return false;
    }
    return true;
}

} // namespace

QString porukaPrekida(const QString& razlog, const QStringList& nisuUradjeni)
{
    // Both arguments go into one arg call, so a "%1" inside the reason is not substituted again.
    return QStringLiteral("%1\n\nDnevni izveštaj je prekinut. Nije urađeno: %2.")
        .arg(razlog, nisuUradjeni.join(QStringLiteral(", ")));
}

Ishod dnevniIzvestaj(const Uredjaj& u)
{
    // A file delivered, then its message.
    const auto sObavestenjem = [&u](const Isporuka& i, const QString& poruka) {
        if (i.ok)
            obavesti(u, poruka);
        return greska(i);
    };
    Ishod r;
    // Shared by the Galeb and GP 350 closes: zeroes this till's BrojCMD and BrojCMDServis.
    const QString nula = QStringLiteral("UPDATE cmd SET BrojCMD=0, BrojCMDServis=0 WHERE Broj_Kase = :BrK");
    switch (porodica(u).unicode()) {
    case '2':
        // Set before the steps run, so the storno page is reset even when the HCP close stops
        // partway.
        r.resetStorna = true;
        r.ok = redom(u, {
            {QStringLiteral("komanda DNEVNI_IZVESTAJ"),
             [&] { return greska(HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, HcpKomande::DNEVNI_IZVESTAJ)); }},
            {QStringLiteral("brisanje artikala iz kase"),
             [&] { return greska(HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, HcpKomande::OBRISI_SVE_ARTIKLE)); }},
            {QStringLiteral("zamenski artikal"),
             [&] { return greska(HcpKomande::posaljiArtikalZamenu(u.db, u.brojKase, u.putanjaFK)); }},
            praznjenje(u, QStringLiteral("pražnjenje foldera C:\\kasa"), KASA),
            praznjenje(u, QStringLiteral("pražnjenje foldera odgovora"), HCP_ODGOVORI),
            {QStringLiteral("ponovno brisanje artikala iz kase"),
             [&] { return greska(HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, HcpKomande::OBRISI_SVE_ARTIKLE)); }},
            {QStringLiteral("vraćanje brojača fajlova"),
             [&] {
                 // HCP counters restart at 100000 rather than at zero as the other families do.
                 return brojaci(u, QStringLiteral("UPDATE cmd SET HCPKom=100000, HCPArt=100000, HCPRac=100000, "
                                                  "HCPTxt=100000  WHERE Broj_Kase = :BrK"));
             }},
        });
        return r;
    case '4':
        r.ok = redom(u, {{QStringLiteral("komanda Z izveštaja"),
                          [&] { return sObavestenjem(Geneko::isporuciKomandu(u.putanjaFK, Geneko::zIzvestaj()),
                                                     PORUKA_DNEVNI_GENEKO); }}});
        return r;
    case '5':
        r.ok = redom(u, {
            {QStringLiteral("komanda dnevnog izveštaja"),
             [&] { return greska(GalebKomande::posaljiPaket(u.db, u.brojKase, GalebKomande::DNEVNI)); }},
            praznjenje(u, QStringLiteral("pražnjenje foldera C:\\kasa"), KASA),
            praznjenje(u, QStringLiteral("pražnjenje foldera odgovora"), GalebKomande::ODGOVORI_GALEB),
            {QStringLiteral("vraćanje brojača fajlova"), [&] { return brojaci(u, nula); }},
            {QStringLiteral("brisanje artikala iz kase"),
             [&] {
                 // Waits PAUZA_GALEB_MS (3000 ms) after the counters are zeroed, before the delete
                 // packet.
                 Sat::spavaj(PAUZA_GALEB_MS);
                 return greska(GalebKomande::posaljiPaket(u.db, u.brojKase, GalebKomande::BRISANJE));
             }},
        });
        return r;
    case '6':
    case '8':
        r.ok = redom(u, {{QStringLiteral("komanda Z izveštaja"),
                          [&] { return sObavestenjem(IntRaster::isporuciKomandu(u.putanjaFK, IntRaster::zIzvestaj()),
                                                     PORUKA_DNEVNI); }}});
        return r;
    case '7':
        // GP 350: REP-Z, then DEL-ART, each announced on delivery, then both folders are emptied
        // and the counters zeroed.
        r.ok = redom(u, {
            {QStringLiteral("komanda REP-Z"),
             [&] {
                 return sObavestenjem(GalebKomande::posaljiTekst(u.db, u.brojKase, u.putanjaFK, GalebKomande::REP_Z),
                                      PORUKA_DNEVNI);
             }},
            {QStringLiteral("komanda DEL-ART"),
             [&] {
                 return sObavestenjem(GalebKomande::posaljiTekst(u.db, u.brojKase, u.putanjaFK, GalebKomande::DEL_ART),
                                      PORUKA_BRISANJE);
             }},
            praznjenje(u, QStringLiteral("pražnjenje foldera odgovora"), GalebKomande::ODGOVORI_GP350),
            praznjenje(u, QStringLiteral("pražnjenje foldera C:\\kasa"), KASA),
            {QStringLiteral("vraćanje brojača fajlova"), [&] { return brojaci(u, nula); }},
        });
        return r;
    default:
        // Families with no close sequence send nothing and report ok, so the caller's backup and
        // reload still run.
        return r;
    }
}

Ishod periodicniIzvestaj(const Uredjaj& u, const QDate& od, const QDate& doDana)
{
    Ishod r;
    switch (porodica(u).unicode()) {
    case '2':
        r.ok = poslato(u, HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, HcpKomande::periodicni(od, doDana)));
        break;
    case '5':
        r.ok = poslato(u, GalebKomande::posaljiPaket(u.db, u.brojKase, GalebKomande::periodicni(od, doDana)));
        break;
    case '7':
        r.ok = poslato(u, GalebKomande::posaljiTekst(u.db, u.brojKase, u.putanjaFK, GalebKomande::period(od, doDana)));
        break;
    default:
        // Returns before any announcement; ok stays true, although nothing was sent.
        return r;
    }
    if (r.ok)
        obavesti(u, PORUKA_PERIODICNI);
    return r;
}

Ishod zavrsiRacun(const Uredjaj& u)
{
    Ishod r;
    const QChar t = porodica(u);
    // Only INT Raster and FP 600 have the finish command; the others get ok true with nothing
    // sent.
    if (t == QLatin1Char('6') || t == QLatin1Char('8')) {
        if ((r.ok = poslato(u, IntRaster::isporuciKomandu(u.putanjaFK, IntRaster::zavrsetak()))))
            obavesti(u, PORUKA_ZAVRSETAK);
    }
    return r;
}

Ishod hcpServis(const Uredjaj& u, const QString& linija)
{
    Ishod r;
    // Sent through HcpKomande whatever family TIPKASA names.
    r.ok = poslato(u, HcpKomande::posaljiKomandu(u.db, u.brojKase, u.putanjaFK, linija));
    return r;
}

Ishod hcpStorniraj(const Uredjaj& u)
{
    Ishod r;
    r.ok = poslato(u, HcpKomande::posaljiStorniranje(u.db, u.brojKase, u.putanjaFK));
    return r;
}

namespace {
void pokreniKomandu(const QStringList& delovi, const Javljanje& javljanje)
{
    // An empty command does nothing and reports nothing.
    if (delovi.isEmpty())
        return;
    Pokretac::Poziv p;
    p.program = delovi.first();
    p.argumenti = delovi.mid(1);
    const Pokretac::Rezultat r = Pokretac::pokreni(p);
    // Only a failure to start is reported; the program's exit code is not checked.
    if (!r.pokrenut)
        javi(javljanje, Poruka::Vrsta::Greska, r.greska);
}
} // namespace

void hcpGatewayStart(const QString& komandnaLinija, const Javljanje& javljanje)
{
    // splitCommand keeps quoted arguments with spaces together; a blank line gives an empty list
    // and starts nothing.
    pokreniKomandu(QProcess::splitCommand(komandnaLinija), javljanje);
}

void hcpGatewayStop(const Javljanje& javljanje)
{
    // /F ends the gateway by image name without asking it to close.
    pokreniKomandu({QStringLiteral("taskkill"), QStringLiteral("/IM"),
                    QStringLiteral("HCP_Fiscal_Residential_Gateway.exe"), QStringLiteral("/F")},
                   javljanje);
}

} // namespace KrajDanaPosao
