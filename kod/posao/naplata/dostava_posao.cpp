/*
 * Home-delivery work of the payment screen: the change float a driver takes, customer rows in
 * partneri, the driver lookup, writing or clearing the delivery on an open bill, the ready-at time
 * typed key by key, and the delivery slip as a report template or as text for the device folder.
 * Each change of a bill goes through naRacunu, one action that first checks the bill is still open
 * on its table and then maps the outcome to an Ishod: written, no customer, bill changed or
 * database error. Amounts are compared in para after conversion by Formati.
 */
#include "kod/posao/naplata/dostava_posao.h"

#include "kod/baza/baza.h"
#include "platforma/skup.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "kod/baza/katalog.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/izvestaj.h"
#include "platforma/pokretac.h"

#include <QSqlQuery>

namespace DostavaPosao {

namespace {

// Amounts in para, the unit of Formati::uPare: HILJADA is 100000 para and LIMIT ten times that.
constexpr qint64 HILJADA = 100000;          // para
constexpr qint64 LIMIT = 10 * HILJADA;

QVariantMap b(int racun) { return {{QStringLiteral("B"), racun}}; }

// One change of an open bill in a transaction of its own, behind the guard.
Rezultat naRacunu(const QSqlDatabase& db, int sto, int racun, const std::function<bool()>& posao,
                  std::optional<int> generacija = {})
{
    // Starts true so a refusal from proveriOtvoren or a database error is not reported as a
    // missing customer; only posao returning false clears it.
    bool kupac = true;
    const QString porukaGeneracije =
        NaplataPosao::porukaGeneracija(racun, QStringLiteral("Dostava nije upisana."));
    const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The open-bill check runs before posao, so a bill paid, moved or reset meanwhile is
        // refused before anything is written.
        OtvoreniRacun::proveriOtvoren(db, sto, racun, generacija, porukaGeneracije);
        kupac = posao();
        if (!kupac)
            throw Baza::Odbijanje{PORUKA_BEZ_KUPCA, {}};
    });
    if (i.ok)
        return {Ishod::Upisano, {}};
    if (!kupac)
        return {Ishod::BezKupca, PORUKA_BEZ_KUPCA};
    if (i.odbijeno)
        return {Ishod::Promenjen, i.poruka == porukaGeneracije ? i.poruka : PORUKA_RACUN_PROMENJEN};
    return {Ishod::Greska, i.poruka};
}

bool kupacPostoji(const QSqlDatabase& db, int sifra)
{
    // Codes of 0 or less are refused without a query; an invalid value from the lookup counts as
    // no such customer.
    return sifra > 0
        && Baza::vrednost(db, QStringLiteral("SELECT 1 FROM partneri WHERE SifraKomintenta=:S"),
                          {{QStringLiteral("S"), sifra}}).isValid();
}

} // namespace

// ---------------------------------------------------------------- change float

QString Kusur::tekst() const
{
    // No para value means the total was above the limit, shown as NATPIS_PREKO_LIMITA, and iznos
    // then gives 0.
    return pare ? Formati::opsti(Formati::izPara(*pare)) : NATPIS_PREKO_LIMITA;
}

double Kusur::iznos() const
{
    return pare ? Formati::izPara(*pare) : 0.0;
}

Kusur kusur(double ukupno)
{
    // A total too big to count in para is above the limit too, never 0.
    const std::optional<qint64> pare = Formati::uParePoGranici(ukupno);
    // A total that does not fit in para, or is above LIMIT, gives an empty Kusur.
    if (!pare || *pare > LIMIT)
        return {};
    const qint64 p = *pare;
    // The total is rounded up to the next whole thousand and the difference is the change.
    // Example: 123450 para gives (123450 + 99999) / 100000 = 2, so the change is 200000 - 123450 =
    // 76550 para; exactly 100000 gives 0; 0 or less counts as one thousand.
    const qint64 hiljade = p <= 0 ? 1 : (p + HILJADA - 1) / HILJADA;
    return {hiljade * HILJADA - p};
}

// ---------------------------------------------------------------- customers

Skup kupci(const QSqlDatabase& db)
{
    Upit u = Katalog::upit(QStringLiteral("Q_DOS_UK_PART"));
    return u.otvori(db);
}

std::optional<Kupac> kupac(const QSqlDatabase& db, int sifra)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT SifraKomintenta, ImeKomintenta, adresa, telefon, napomena FROM partneri"
        " WHERE SifraKomintenta=:S"), {{QStringLiteral("S"), sifra}});
    if (!q.next())
        return std::nullopt;
    // Indexes follow the SELECT order: code, name, address, telephone, note.
    return Kupac{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                 q.value(3).toString(), q.value(4).toString()};
}

Nedostaje nedostaje(const NoviKupac& k)
{
    // Telephone is checked before address and text of blanks counts as missing; name and note are
    // not required.
    if (k.telefon.trimmed().isEmpty())
        return Nedostaje::Telefon;
    if (k.adresa.trimmed().isEmpty())
        return Nedostaje::Adresa;
    return Nedostaje::Nista;
}

namespace {

// Widths of the customer's columns in `partneri` (NAPOMENA also of the
// bill's notes): a longer text is cut.
constexpr int IME = 50, ADRESA = 70, TELEFON = 50, NAPOMENA = 100;

} // namespace

int upisiKupca(const QSqlDatabase& db, const NoviKupac& k)
{
    // An empty name is stored as "-", and each text is cut to its column width before the insert.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "insert into partneri (ImeKomintenta,adresa,telefon,napomena)"
        " values (:ImeKomintenta_P,:adresa_P,:telefon_P,:napomena)"),
        {{QStringLiteral("ImeKomintenta_P"), Formati::zaKolonu(k.ime.isEmpty() ? QStringLiteral("-") : k.ime, IME)},
         {QStringLiteral("adresa_P"), Formati::zaKolonu(k.adresa, ADRESA)},
         {QStringLiteral("telefon_P"), Formati::zaKolonu(k.telefon, TELEFON)},
         {QStringLiteral("napomena"), Formati::zaKolonu(k.napomena, NAPOMENA)}});
    QVariant id = q.lastInsertId();
    // When the driver gives no insert id the server's LAST_INSERT_ID() is read instead; 0 results
    // if neither yields a value.
    if (!id.isValid())
        id = Baza::vrednost(db, QStringLiteral("SELECT LAST_INSERT_ID()"));
    return id.toInt();
}

bool izmeniKupca(const QSqlDatabase& db, int sifra, PoljeKupca polje, const QString& vrednost)
{
    QString kolona;
    int sirina = 0;
    switch (polje) {
    // The comma operator sets both the column and its width in one statement.
    case PoljeKupca::Ime: kolona = QStringLiteral("ImeKomintenta"), sirina = IME; break;
    case PoljeKupca::Telefon: kolona = QStringLiteral("telefon"), sirina = TELEFON; break;
    case PoljeKupca::Adresa: kolona = QStringLiteral("adresa"), sirina = ADRESA; break;
    case PoljeKupca::Napomena: kolona = QStringLiteral("napomena"), sirina = NAPOMENA; break;
    }
    // The column name comes only from the switch above, so it is formatted into the statement
    // while the value stays a bound parameter.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("UPDATE partneri set %1 = :V Where SifraKomintenta = :S")
                                       .arg(kolona),
                               {{QStringLiteral("V"), Formati::zaKolonu(vrednost, sirina)}, {QStringLiteral("S"), sifra}});
    // false when no row was changed, for instance when no customer has that code.
    return Baza::promenjeno(q) > 0;
}

// ---------------------------------------------------------------- driver

std::optional<Vozac> vozac(const QSqlDatabase& db, const QString& sifra)
{
    const QString s = sifra.trimmed();
    // A code of blanks only returns none without a query; the lookup uses the trimmed code.
    if (s.isEmpty())
        return std::nullopt;
    Upit u = Katalog::upit(QStringLiteral("QVozac"));
    u.postavi(QStringLiteral("L"), s);
    const Skup& r = u.otvori(db);
    if (r.prazan())
        return std::nullopt;
    return Vozac{r.vrednost(0, QStringLiteral("rbr")).toInt(), r.vrednost(0, QStringLiteral("konobar")).toString()};
}

// ---------------------------------------------------------------- the bill

Rezultat upisiKupcaNaRacun(const QSqlDatabase& db, int sto, int racun, int kupac, std::optional<int> generacija)
{
    // A code of 0 or less is refused before any action starts. Only this write passes the screen's
    // generation on to the open-bill check.
    if (kupac <= 0)
        return {Ishod::BezKupca, PORUKA_BEZ_KUPCA};
    return naRacunu(db, sto, racun, [&] {
        if (!kupacPostoji(db, kupac))
            return false;
        // Only an unpaid bill is updated: it gets the customer, the fixed delivery note in
        // NAPOMENA and KucnaDostava = 1.
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta=:SifraKomintenta_P, NAPOMENA = :NAPOMENA, KucnaDostava = 1"
            " Where zaduzenje.BrojDokumenta = :B AND Naplaceno = 0"),
            {{QStringLiteral("SifraKomintenta_P"), kupac}, {QStringLiteral("NAPOMENA"), NAPOMENA_DOSTAVE},
             {QStringLiteral("B"), racun}});
        return true;
    }, generacija);
}

Rezultat upisiDostavu(const QSqlDatabase& db, int sto, int racun, const PodaciDostave& d)
{
    const std::optional<qint64> kusurUParama = Formati::uParePoGranici(d.kusur);
    // The change must convert to para, lie between 0 and one thousand inclusive, and pass
    // Granice::iznos: 1000.00 passes, 1000.01 is 100001 para and is refused.
    if (!kusurUParama || *kusurUParama < 0 || *kusurUParama > HILJADA || !Granice::iznos(d.kusur).isEmpty())
        return {Ishod::Odbijeno, PORUKA_KUSUR};
    if (d.kupac <= 0)
        return {Ishod::BezKupca, PORUKA_BEZ_KUPCA};
    // No generation is passed here, so the default empty one applies and only the open-bill check
    // guards this write.
    return naRacunu(db, sto, racun, [&] {
        if (!kupacPostoji(db, d.kupac))
            return false;
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta=:SifraKomintenta_P, Vozac_Kusur = :Vozac_Kusur, Vozac = :Vozac,"
            " NAPOMENA = :NAPOMENA, NAPOMENA1 = :NAPOMENA1, NAPOMENA2 = :NAPOMENA2, KucnaDostava = 1"
            " Where zaduzenje.BrojDokumenta = :B AND Naplaceno = 0"),
            {{QStringLiteral("SifraKomintenta_P"), d.kupac}, {QStringLiteral("Vozac_Kusur"), d.kusur},
             {QStringLiteral("Vozac"), d.vozac}, {QStringLiteral("NAPOMENA"), NAPOMENA_DOSTAVE},
             {QStringLiteral("NAPOMENA1"), Formati::zaKolonu(d.spremiZa, NAPOMENA)},
             {QStringLiteral("NAPOMENA2"), Formati::zaKolonu(d.komentar, NAPOMENA)},
             {QStringLiteral("B"), racun}});
        return true;
    });
}

Rezultat obrisiDostavu(const QSqlDatabase& db, int sto, int racun)
{
    // Resets customer, driver, change and the three notes to their empty values and unmarks home
    // delivery; posao always returns true, so this path never yields BezKupca.
    return naRacunu(db, sto, racun, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta = NULL, Vozac_Kusur = 0, Vozac = 0,"
            " NAPOMENA = '0', NAPOMENA1 = '0', NAPOMENA2 = '0', KucnaDostava = 0"
            " Where zaduzenje.BrojDokumenta = :B AND Naplaceno = 0"), b(racun));
        return true;
    });
}

std::optional<double> ukupnoRacuna(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Cena, Kolicina FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Podeli = 0"), b(racun));
    const Skup s = Skup::izUpita(q);
    // A bill with no such items gives none rather than a total of 0.
    if (s.prazan())
        return std::nullopt;
    return Formati::izPara(Pare::zbirRedova(s));
}

std::optional<DostavaNaRacunu> dostava(const QSqlDatabase& db, int racun)
{
    // z.Vozac <> 0 means a bill without a driver has no delivery to show; the LEFT JOINs keep a
    // bill whose customer or driver row is missing, with empty texts, and only the first row by
    // RBR is read.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT z.SifraKomintenta, z.Vozac, z.Vozac_Kusur, z.NAPOMENA1, z.NAPOMENA2,"
        " p.ImeKomintenta, p.adresa, p.telefon, p.napomena, k.konobar"
        " FROM (zaduzenje z LEFT JOIN partneri p ON z.SifraKomintenta = p.SifraKomintenta)"
        " LEFT JOIN konobar k ON z.Vozac = k.rbr"
        " WHERE z.BrojDokumenta = :B AND z.Naplaceno = 0 AND z.Vozac <> 0 ORDER BY z.RBR"), b(racun));
    if (!q.next())
        return std::nullopt;
    DostavaNaRacunu d;
    d.podaci.kupac = q.value(0).toInt();
    d.podaci.vozac = q.value(1).toInt();
    d.podaci.kusur = q.value(2).toDouble();
    d.podaci.spremiZa = q.value(3).toString();
    d.podaci.komentar = q.value(4).toString();
    d.kupac = Kupac{d.podaci.kupac, q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                    q.value(8).toString()};
    d.imeVozaca = q.value(9).toString();
    return d;
}

// ---------------------------------------------------------------- ready-at time

QString dodajZnak(const QString& vreme, const QString& znak)
{
    // Trace from PRAZNO_VREME typing 1, 2, 3, 4: "1", "12:" (a colon follows the second digit),
    // "12:3", "12:34"; from five characters on further keys are ignored.
    if (vreme == PRAZNO_VREME)
        return znak;
    if (vreme.size() >= 5)
        return vreme;
    QString r = vreme + znak;
    if (vreme.size() == 1)
        r += QLatin1Char(':');
    return r;
}

// ---------------------------------------------------------------- slip

QVariant promenljiva(const Slip& s, const QString& ime)
{
    // Names compare without regard to case; an unknown name gives an invalid QVariant.
    const QString i = ime.toUpper();
    if (i == QLatin1String("DOSTAVA_ADR")) return s.adresa;
    if (i == QLatin1String("DOSTAVA_TEL")) return s.telefon;
    if (i == QLatin1String("DOSTAVA_IME")) return s.ime;
    if (i == QLatin1String("DOSTAVA_STO")) return s.sto;
    if (i == QLatin1String("DOSTAVA_NAPOMENA")) return s.napomena;
    if (i == QLatin1String("DOSTAVA_NAPOMENA1"))
        return s.vreme.isEmpty() ? QString() : QStringLiteral("Spremi za ") + s.vreme + QStringLiteral("h");
    if (i == QLatin1String("DOSTAVA_NAPOMENA2")) return s.komentar;
    if (i == QLatin1String("DOSTAVA_VOZAC")) return s.vozac;
    return {};
}

// The order-entry slip: blank lines, title, table, date and time, customer, driver, ready-at time
// and comment, closed by the quote mark form of HcpZatvaranje.
QByteArray tekstProdaje(const Slip& s, const QDateTime& sada)
{
    HcpTekst t;
    t.prazan().prazan();
    t.red(NATPIS_DOSTAVA).red(s.sto).crta();
    t.red(QStringLiteral("Datum : ") + Formati::datum(sada.date()));
    t.red(QStringLiteral("Vreme : ") + Formati::vreme(sada.time()));
    t.crta().prazan();
    t.red(QStringLiteral("Adresa : ") + s.adresa);
    t.red(QStringLiteral("Telefon : ") + s.telefon);
    t.red(QStringLiteral("Ime : ") + s.ime);
    t.red(QStringLiteral("Napomena : ") + s.napomena);
    t.prazan();
    t.red(s.vozac);
    t.red(QStringLiteral("Spremi za : ") + s.vreme);
    t.red(QStringLiteral("-") + s.komentar);
    t.prazan().crta().prazan();
    return t.bajtovi(HcpZatvaranje::Navodnik);
}

// The payment slip carries only the customer's address, telephone and name, plus the driver when
// saVozacem is true.
QByteArray tekstNaplate(const Slip& s, bool saVozacem)
{
    HcpTekst t;
    t.red(NATPIS_DOSTAVA).crta().prazan();
    t.red(QStringLiteral("Adresa :") + s.adresa);
    t.red(QStringLiteral("Telefon :") + s.telefon);
    t.red(QStringLiteral("Ime :") + s.ime);
    t.prazan().crta();
    if (saVozacem)
        t.red(s.vozac);
    return t.bajtovi(HcpZatvaranje::Navodnik);
}

bool ucitajSablon(Izvestaj& r, const Slip& s)
{
    if (!r.ucitaj(QStringLiteral("LR_ULICA_DOSTAVA")))
        return false;
    // The lambda holds its own copy of the slip, so the template's variables stay valid after the
    // caller's Slip is gone.
    r.postaviPromenljive([s](const QString& ime) { return promenljiva(s, ime); });
    return true;
}

NacinSlipa nacin(const QString& nefiskalni)
{
    // Only the first character of the setting counts: "0", "2" and "3" print the template, "1"
    // writes text, anything else, empty included, prints nothing.
    const QChar c = nefiskalni.isEmpty() ? QChar() : nefiskalni.at(0);
    if (c == u'0' || c == u'2' || c == u'3')
        return NacinSlipa::Sablon;
    if (c == u'1')
        return NacinSlipa::Tekst;
    return NacinSlipa::Nista;
}

Stampa Stampa::izPodesavanja()
{
    const Podesavanja& p = PODESAVANJA();
    Stampa s;
    s.nefiskalni = p.NEFISKALNI;
    // A till number that is not a number becomes 0 through toInt.
    s.kasa = p.BROJKASA.trimmed().toInt();
    s.putanjaFk = p.PUTANJA_FK;
    s.stampac = p.PRT_KASA_IME;
    s.indeksStampaca = p.PRT_KASA;
    return s;
}

bool stampaj(const QSqlDatabase& db, const Stampa& s, const Slip& slip, const QByteArray& tekst,
             const Izvestaj::Stampanje& stampanje, const Javljanje& javljanje)
{
    switch (nacin(s.nefiskalni)) {
    case NacinSlipa::Sablon: {
        Izvestaj r;
        r.postaviJavljanje(javljanje);
        if (!ucitajSablon(r, slip))
            return false;
        // Only Neuspeh counts as a failed print; every other outcome returns true.
        return stampanje(r, s.stampac, s.indeksStampaca, 1) != Izvestaj::Ishod::Neuspeh;
    }
    case NacinSlipa::Tekst: {
        const Isporuka i = UredjajFajl::napisi(db, s.kasa, UredjajFajl::HcpTxt, s.putanjaFk, tekst);
        if (!i.ok) {
            qWarning("Quelmari: %s", qPrintable(i.greska));
            // The failure is logged and then reported, with PORUKA_BROJAC in place of the device
            // text when i.broj is 0.
            javi(javljanje, Poruka::Vrsta::Greska, i.broj == 0 ? PORUKA_BROJAC : i.greska);
        }
        return i.ok;
    }
    case NacinSlipa::Nista:
        break;
    }
    // NacinSlipa::Nista prints nothing and still counts as success.
    return true;
}

void otvoriMapu()
{
    // Opens ADRESA_MAPE through Pokretac; nothing is returned.
    Pokretac::otvori(ADRESA_MAPE);
}

} // namespace DostavaPosao
