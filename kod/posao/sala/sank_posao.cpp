#include "kod/posao/sala/sank_posao.h"

#include "kod/baza/baza.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/izvestaj.h"
#include "platforma/sat.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

#include <algorithm>

namespace SankPosao {

namespace {

const QString PORUKA_SANK = Baza::PORUKA_PROMENA;
const QString PORUKA_PREDRACUN =
    QStringLiteral("Promena u bazi nije izvršena. Pokusajte ponovo ili restartujte aplikaciju");

// How a ticket or a pre-bill goes out.
enum class Put { Nista, Predlozak, Tekst };

// What became of one ticket or pre-bill.
enum class Rezultat { Proizvedeno, Urednik, Neuspeh };

QChar prviZnak(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }
bool jedanOd(QChar c, const char* znaci)
{
    return c.unicode() > 0 && c.unicode() < 128 && QByteArray(znaci).contains(char(c.unicode()));
}

// An item as the slip states and totals need it.
struct Stavka {
    int rbr = 0;
    double cena = 0;
    double kolicina = 0;
};

// The bill's items under `uslov` (a condition of this file, values bound).
QList<Stavka> stavke(const QSqlDatabase& db, int racun, const QString& uslov, QVariantMap parametri = {})
{
    parametri.insert(QStringLiteral("B"), racun);
    QSqlQuery q = Baza::izvrsi(
        db, QStringLiteral("SELECT RBR, Cena, Kolicina FROM zaduzenjestavke WHERE BrojDokumenta = :B")
                + uslov + QStringLiteral(" ORDER BY RBR"),
        parametri);
    QList<Stavka> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble()});
    return r;
}

QList<int> brojevi(const QList<Stavka>& stavke)
{
    QList<int> r;
    r.reserve(stavke.size());
    for (const Stavka& s : stavke)
        r.append(s.rbr);
    return r;
}

// The items' total: each item's value rounded once.
qint64 zbir(const QList<Stavka>& stavke)
{
    qint64 r = 0;
    for (const Stavka& s : stavke)
        r = Pare::dodaj(r, Pare::vrednost(s.cena, s.kolicina));
    return r;
}

// ":RBR0, :RBR1, ..." with the values put into `parametri`.
QString listaRbr(const QList<int>& rbr, QVariantMap& parametri)
{
    QStringList imena;
    imena.reserve(rbr.size());
    for (int i = 0; i < rbr.size(); ++i) {
        const QString ime = QStringLiteral("RBR%1").arg(i);
        imena << QLatin1Char(':') + ime;
        parametri.insert(ime, rbr.at(i));
    }
    return imena.join(QStringLiteral(", "));
}

} // namespace

void samoStavke(Upit& upit, const QList<int>& rbr)
{
    for (int n = 1; n <= upit.brojLinija(); ++n) {
        if (!upit.linija(n).trimmed().startsWith(QLatin1String("where"), Qt::CaseInsensitive))
            continue;
        QVariantMap vrednosti;
        upit.setLine(n, upit.linija(n) + QStringLiteral(" and ZaduzenjeStavke.RBR in (")
                            + listaRbr(rbr, vrednosti) + QLatin1Char(')'));
        for (auto it = vrednosti.cbegin(); it != vrednosti.cend(); ++it)
            upit.postavi(it.key(), it.value());
        return;
    }
    throw BazaGreska(QStringLiteral("Upit %1 nema uslov.").arg(upit.ime()));
}

namespace {

// The bill's table.  `zakljucaj`: the bill's row stays locked until the
// transaction ends, so tickets, pre-bills and payments of one bill run one
// after another on all tills.  -1 when the bill has no row.
int stoRacuna(const QSqlDatabase& db, int racun, bool zakljucaj)
{
    if (!zakljucaj) {
        const QVariant sto = Baza::vrednost(
            db, QStringLiteral("SELECT STO FROM zaduzenje WHERE BrojDokumenta = :B ORDER BY RBR LIMIT 1"),
            {{QStringLiteral("B"), racun}});
        return sto.isValid() ? sto.toInt() : -1;
    }
    // The table's row first, then the bill's: the order every writer of a
    // bill uses, so two tills never wait on each other in a circle.
    const QVariant sto = Baza::vrednost(
        db, QStringLiteral("SELECT STO FROM zaduzenje WHERE BrojDokumenta = :B ORDER BY RBR LIMIT 1"),
        {{QStringLiteral("B"), racun}});
    if (sto.isValid())
        OtvoreniRacun::zakljucajSto(db, sto.toInt());
    const OtvoreniRacun::Zaglavlje z = OtvoreniRacun::zakljucajRacun(db, racun);
    // The bill's items too, before anything is printed: the marking after
    // the print then waits for no lock, so no deadlock can end an action
    // whose ticket is already out.
    Baza::izvrsi(db, QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B FOR UPDATE"),
                 {{QStringLiteral("B"), racun}});
    return z.postoji ? z.sto : -1;
}

// What a run printed and which items it changes.
struct Oznaka {
    bool ok = true;
    bool proizvedeno = false;
    QList<int> rbr;                  // the items it read
    int stanje = Kod::Sank::Nenajavljeno;
    bool samoNenajavljene = false;   // only items still in state 0 change
    // Some of it went out and some did not: the items named in `rbr` (those
    // that went out) change all the same, and the run still reports failure.
    bool delimicno = false;
};

void oznaci(const QSqlDatabase& db, int racun, const Oznaka& o)
{
    if (o.rbr.isEmpty())
        return;
    QVariantMap par{{QStringLiteral("B"), racun}, {QStringLiteral("S"), o.stanje}};
    // An item deleted in the meantime is simply not there to change.
    Baza::izvrsi(db,
                 QStringLiteral("UPDATE zaduzenjestavke SET Sank = :S WHERE BrojDokumenta = :B")
                     + (o.samoNenajavljene ? QStringLiteral(" AND Sank = 0") : QString())
                     + QStringLiteral(" AND RBR IN (") + listaRbr(o.rbr, par) + QLatin1Char(')'),
                 par);
}

// Runs a read (Baza::citaj); a failure is told through `javljanje`.
Ishod citaj(const QString& poruka, const Javljanje& javljanje, const std::function<Ishod()>& posao)
{
    Ishod r;
    const Baza::Ishod i = Baza::citaj(poruka, [&] { r = posao(); });
    if (i)
        return r;
    javi(javljanje, Poruka::Vrsta::Greska, i.poruka);
    return {false, false};
}

// The work on the bill: given the bill's table (-1 when the bill has no
// row) and where its messages go, it says what it printed and which items
// change.
using Posao = std::function<Oznaka(int sto, const Javljanje& javljanje)>;

// Runs `posao` on the bill and changes the items it names.  In design mode
// the template editor is a dialog, so there is no transaction and nothing
// changes; otherwise it is one action that locks the bill's row from the
// reading to the commit, and a failed print or delivery leaves everything
// as it was.  The messages the run raises -- the report layer's too -- are
// held back and handed to `javljanje` once the transaction has ended.
Ishod naRacunu(const QSqlDatabase& db, int racun, bool dizajn, const QString& porukaBaze,
               const Javljanje& javljanje, const Posao& posao)
{
    if (dizajn) {
        return citaj(porukaBaze, javljanje, [&]() -> Ishod {
            const Oznaka o = posao(stoRacuna(db, racun, false), javljanje);
            return {o.ok, o.proizvedeno};
        });
    }
    QList<QPair<Poruka::Vrsta, QString>> poruke;
    const Javljanje zadrzi = [&poruke](Poruka::Vrsta vrsta, const QString& tekst) { poruke.append({vrsta, tekst}); };
    Oznaka o;
    const Baza::Ishod ishod = Baza::akcija(db, porukaBaze, [&] {
        // A run that is started again says only what its last run said.
        poruke.clear();
        o = posao(stoRacuna(db, racun, true), zadrzi);
        if (!o.ok && !o.delimicno)
            throw Baza::Odbijanje{};
        oznaci(db, racun, o);
    });
    for (const auto& [vrsta, tekst] : std::as_const(poruke))
        javi(javljanje, vrsta, tekst);
    if (ishod.ok)
        return {o.ok, o.proizvedeno};
    if (ishod.odbijeno)
        return {false, o.proizvedeno};
    if (!ishod.poruka.isEmpty())
        javi(javljanje, Poruka::Vrsta::Greska, ishod.poruka);
    return {false, false};
}

// A report from the template `predlozak` over the dataset `skup`: printed,
// or opened in the editor in design mode.
Rezultat izvestaj(const QString& predlozak, const QString& imeSkupa, const Skup& skup,
                  const Stampac& stampac, int kopije, bool dizajn, const Stampa& stampa,
                  const Javljanje& javljanje, const Postavke& p)
{
    Izvestaj izv;
    izv.postaviJavljanje(javljanje);
    if (!izv.ucitaj(predlozak))
        return Rezultat::Neuspeh;
    izv.postaviSkup(imeSkupa, skup);
    if (p.promenljive)
        izv.postaviPromenljive(p.promenljive);
    if (dizajn) {
        stampa.uredi(izv);
        return Rezultat::Urednik;
    }
    if (!izv.pripremi())
        return Rezultat::Neuspeh;
    // From here on the action is not run again: a ticket is out.
    Baza::nepovratno();
    return stampa.stampaj(izv, stampac, std::max(1, kopije)) ? Rezultat::Proizvedeno : Rezultat::Neuspeh;
}

// A text document delivered into the gateway folder.
Rezultat dostavi(const QSqlDatabase& db, const Postavke& p, const QByteArray& bajtovi,
                 const QString& sta, const Javljanje& javljanje)
{
    // From here on the action is not run again: the gateway may have the
    // document.
    Baza::nepovratno();
    const Isporuka i = UredjajFajl::napisi(db, p.brojKase.toInt(), UredjajFajl::HcpTxt, p.putanjaFk, bajtovi);
    if (i.ok)
        return Rezultat::Proizvedeno;
    javi(javljanje, Poruka::Vrsta::Greska, sta + QLatin1Char('\n') + i.greska);
    return Rezultat::Neuspeh;
}

// ---------------------------------------------------------------------------
// Text documents (width 33).

struct Isecak {
    QDateTime sada;
    QString sto;
    QString konobar;
    QString kasa;
};

Isecak isecak(const Postavke& p, int sto)
{
    return {Sat::sada(), QString::number(sto >= 0 ? sto : p.sto), p.konobar, p.brojKase};
}

void datumVreme(HcpTekst& t, const QDateTime& sada)
{
    t.red(QStringLiteral("Datum :") + Formati::datum(sada.date()))
        .red(QStringLiteral("Vreme :") + Formati::vreme(sada.time()));
}

void stoKonobar(HcpTekst& t, const Isecak& i)
{
    t.red(QStringLiteral("Poruceno za sto broj : ") + i.sto).red(QStringLiteral("Konobar : ") + i.konobar);
}

// The item's note (its side dishes, "kajmak, luk, ") in lines of their own
// under the item, indented, broken between words to the width.
void napomena(HcpTekst& t, const QString& opis)
{
    QString tekst = opis.simplified();
    while (tekst.endsWith(u',') || tekst.endsWith(u' '))
        tekst.chop(1);
    if (tekst.isEmpty())
        return;
    const QString uvlaka = QStringLiteral("  ");
    const int sirina = t.sirina() - int(uvlaka.size());
    QString red;
    for (QString rec : tekst.split(u' ')) {
        if (!red.isEmpty() && red.size() + 1 + rec.size() <= sirina) {
            red += u' ' + rec;
            continue;
        }
        if (!red.isEmpty())
            t.red(uvlaka + red);
        // A word longer than the line goes in pieces.
        while (rec.size() > sirina) {
            t.red(uvlaka + rec.left(sirina));
            rec = rec.mid(sirina);
        }
        red = rec;
    }
    t.red(uvlaka + red);
}

// Kitchen ticket, or bar ticket with or without prices; each item's note
// under it.
QByteArray tekstKarte(const Skup& redovi, const Isecak& i, bool kuhinja, bool cene)
{
    HcpTekst t;
    datumVreme(t, i.sada);
    t.red(kuhinja ? QStringLiteral("Poruceno za kuhinju :") : QStringLiteral("Poruceno za sank :"))
        .crta()
        .prazan();
    qint64 ukupno = 0;
    for (int r = 0; r < redovi.brojRedova(); ++r) {
        const QString naziv = redovi.vrednost(r, QStringLiteral("Naziv")).toString();
        const QString kolicina = Formati::opsti(redovi.vrednost(r, QStringLiteral("Kolicina")).toDouble());
        if (cene) {
            t.red(naziv + QStringLiteral(", ") + kolicina + QStringLiteral(", ")
                  + Formati::dveDecimale(redovi.vrednost(r, QStringLiteral("Cena")).toDouble()));
            ukupno += Formati::uPare(redovi.vrednost(r, QStringLiteral("UKP")).toDouble());
        } else {
            t.red(naziv + QStringLiteral("     ") + kolicina + QLatin1Char(' '));
        }
        napomena(t, redovi.vrednost(r, QStringLiteral("Opis")).toString());
    }
    t.crta();
    if (cene)
        t.red(QStringLiteral("Ukupno :") + Formati::opsti(Formati::izPara(ukupno)));
    stoKonobar(t, i);
    t.red(QStringLiteral("Broj kase : ") + i.kasa).red(QStringLiteral("Nefiskalni isecak"));
    return t.bajtovi(HcpZatvaranje::NavodnikDopunjen);
}

// Pre-bill of the whole bill or of a round.
QByteArray tekstPredracuna(const Skup& redovi, qint64 ukupno, const Isecak& i, bool tura)
{
    HcpTekst t;
    datumVreme(t, i.sada);
    t.crta()
        .red(tura ? QStringLiteral("Poruceno ") : QStringLiteral("Poruceno"))
        .red(QStringLiteral("Naziv, kol, Cena, UK"))
        .prazan();
    for (int r = 0; r < redovi.brojRedova(); ++r) {
        t.red(redovi.vrednost(r, QStringLiteral("Naziv")).toString() + QStringLiteral(", ")
              + Formati::opsti(redovi.vrednost(r, QStringLiteral("Kolicina")).toDouble()) + QStringLiteral(", ")
              + Formati::dveDecimale(redovi.vrednost(r, QStringLiteral("Cena")).toDouble()) + QStringLiteral(", ")
              + Formati::dveDecimale(redovi.vrednost(r, QStringLiteral("UKP")).toDouble()));
    }
    t.crta().red(QStringLiteral("Total : ") + Formati::dveDecimale(Formati::izPara(ukupno)));
    stoKonobar(t, i);
    t.crta()
        .red(QStringLiteral("Dobili ste poruzdbinu"))
        .red(QStringLiteral("prilikom placanja"))
        .redBezDopune(QStringLiteral("uzmite fiskalni racun"));
    return t.bajtovi(HcpZatvaranje::Navodnik);
}

// ---------------------------------------------------------------------------

// One of the two tickets.
struct Karta {
    QString upit;        // its rows
    QString predlozak;   // its template
    Put put;
    Stampac stampac;
    bool kuhinja;
    QString neposlato;   // message when it could not be delivered
    QString usmerenje;   // the article routings (SankKuhinja) it carries
};

// Of the items `rbr`, those the ticket `k` carries.
QList<int> naKarti(const QSqlDatabase& db, int racun, const Karta& k, const QList<int>& rbr)
{
    QVariantMap par{{QStringLiteral("B"), racun}};
    const QString lista = listaRbr(rbr, par);
    QSqlQuery q = Baza::izvrsi(
        db, QStringLiteral("SELECT s.RBR FROM zaduzenjestavke s JOIN artikli a ON s.SifraRobe = a.rbr"
                           " WHERE s.BrojDokumenta = :B AND a.SankKuhinja IN (%1) AND s.RBR IN (%2)")
                .arg(k.usmerenje, lista),
        par);
    QList<int> r;
    while (q.next())
        r.append(q.value(0).toInt());
    return r;
}

Ishod predracunDela(const QSqlDatabase& db, int racun, const Postavke& p, const Stampa& stampa)
{
    return citaj(PORUKA_PREDRACUN, stampa.javi, [&]() -> Ishod {
        Upit u = Katalog::upit(QStringLiteral("QGrid_Podeli"));
        u.postavi(QStringLiteral("BD"), racun);
        const Skup& skup = u.otvori(db);
        if (skup.prazan())
            return {};
        const Rezultat r = izvestaj(QStringLiteral("LRRacun_RACUN_P"), QStringLiteral("QGrid_Podeli"), skup,
                                    p.ukupno, 1, Izvestaj::dizajn(), stampa, stampa.javi, p);
        return {r != Rezultat::Neuspeh, r == Rezultat::Proizvedeno};
    });
}

} // namespace

Postavke Postavke::izPrograma()
{
    const Podesavanja& pod = PODESAVANJA();
    const StanjeProdaje& st = STANJE();
    Postavke p;
    p.nefiskalni = pod.NEFISKALNI;
    p.ceneNefiskalni = pod.CENE_NEFISKALNI;
    p.kopije = std::max(1, celiBroj(pod.SANK_KOPIJE_POM));
    p.ukupnoNaSank = prviZnak(pod.UKUPNO_NA_SANK_POM) == u'1';
    p.putanjaFk = pod.PUTANJA_FK;
    p.kuhinja = {pod.PRT_KUHINJA_IME, pod.PRT_KUHINJA};
    p.kasa = {pod.PRT_KASA_IME, pod.PRT_KASA};
    p.ukupno = {pod.PRT_UKUPNO_IME, pod.PRT_UKUPNO};
    p.brojKase = st.BROJKASA.isEmpty() ? pod.BROJKASA : st.BROJKASA;
    p.konobar = st.KONOBAR;
    p.sto = st.BROJSTOLA;
    p.promenljive = [st](const QString& ime) { return promenljiva(st, ime); };
    return p;
}

QVariant promenljiva(const StanjeProdaje& s, const QString& ime)
{
    // The delivery's values, as home delivery last set them.
    const QString i = ime.trimmed().toUpper();
    const std::pair<const char*, const QString*> dostava[] = {
        {"DOSTAVA_ADR", &s.DOS_ADR_POM},           {"DOSTAVA_TEL", &s.DOS_TEL_POM},
        {"DOSTAVA_IME", &s.DOS_IME_POM},           {"DOSTAVA_STO", &s.STRING_DOSTAVA},
        {"DOSTAVA_NAPOMENA", &s.DOS_NAPOMENA_POM}, {"DOSTAVA_NAPOMENA1", &s.DOS_NAPOMENA1_POM},
        {"DOSTAVA_NAPOMENA2", &s.DOS_NAPOMENA2_POM}, {"DOSTAVA_VOZAC", &s.DOS_VOZAC_POM},
    };
    for (const auto& [naziv, vrednost] : dostava) {
        if (i == QLatin1String(naziv))
            return *vrednost;
    }
    return StornoPosao::promenljiva(s, ime);
}

Ishod posalji(const QSqlDatabase& db, int racun, const Postavke& p, const Stampa& stampa)
{
    const QChar nf = prviZnak(p.nefiskalni);
    const Karta karte[] = {
        {QStringLiteral("QGrid_KUHINJA"), QStringLiteral("LRRacun_KUHINJA"),
         jedanOd(nf, "0234") ? Put::Predlozak : nf == u'1' ? Put::Tekst : Put::Nista, p.kuhinja, true,
         QStringLiteral("Porudžbina za kuhinju nije poslata."), QStringLiteral("2, 3")},
        {QStringLiteral("QGrid_SANK"), QStringLiteral("LRRacun_SANK_IZBACI"),
         jedanOd(nf, "023") ? Put::Predlozak : jedanOd(nf, "14") ? Put::Tekst : Put::Nista, p.kasa, false,
         QStringLiteral("Porudžbina za šank nije poslata."), QStringLiteral("1, 3")},
    };
    // Any value but "1" leaves the prices off (an unknown one would
    // otherwise give a bar ticket without its lines).
    const bool cene = prviZnak(p.ceneNefiskalni) == u'1';
    const bool dizajn = Izvestaj::dizajn()
        && std::any_of(std::begin(karte), std::end(karte), [](const Karta& k) { return k.put == Put::Predlozak; });

    Ishod ishod = naRacunu(db, racun, dizajn, PORUKA_SANK, stampa.javi, [&](int sto, const Javljanje& javljanje) {
        Oznaka o;
        o.rbr = brojevi(stavke(db, racun, QStringLiteral(" AND Sank = 0")));
        o.stanje = Kod::Sank::Najavljeno;
        o.samoNenajavljene = true;
        if (o.rbr.isEmpty())
            return o;
        const Isecak i = isecak(p, sto);
        // Items of no ticket (routing 0, or a slip printer that prints
        // nothing) are read and announced with the others.  A ticket that
        // does not go out keeps its items unannounced, and only those: the
        // other ticket is still printed, and what it carried is not printed
        // again by the next "Šank".
        QList<int> neposlate;
        for (const Karta& k : karte) {
            if (k.put == Put::Nista)
                continue;
            Upit u = Katalog::upit(k.upit);
            u.postavi(QStringLiteral("BD"), racun);
            samoStavke(u, o.rbr);
            const Skup& skup = u.otvori(db);
            if (skup.prazan())
                continue;
            const Rezultat r = k.put == Put::Predlozak
                ? izvestaj(k.predlozak, k.upit, skup, k.stampac, p.kopije, dizajn, stampa, javljanje, p)
                : dostavi(db, p, tekstKarte(skup, i, k.kuhinja, cene && !k.kuhinja), k.neposlato, javljanje);
            if (r == Rezultat::Neuspeh) {
                o.ok = false;
                neposlate += naKarti(db, racun, k, o.rbr);
                continue;
            }
            o.proizvedeno = o.proizvedeno || r == Rezultat::Proizvedeno;
        }
        if (!o.ok) {
            // Nothing went out: nothing changes.  Otherwise what went out
            // is announced.
            o.delimicno = o.proizvedeno;
            o.rbr.removeIf([&](int rbr) { return neposlate.contains(rbr); });
        }
        return o;
    });

    // The pre-bill comes after both tickets, as its own action.
    if (ishod.ok && ishod.proizvedeno && p.ukupnoNaSank)
        ishod.ok = predracun(db, racun, Opseg::CeoRacun, 0, p, stampa).ok;
    if (!displejMirovanje(db, p, stampa.javi))
        ishod.ok = false;
    return ishod;
}

Ishod predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, const Postavke& p,
                const Stampa& stampa)
{
    const QChar nf = prviZnak(p.nefiskalni);
    const Put put = jedanOd(nf, "023") ? Put::Predlozak : jedanOd(nf, "14") ? Put::Tekst : Put::Nista;
    // The split part's pre-bill goes through its own template to the
    // pre-bill printer; only a till with no printer there sends it where
    // the whole bill's goes, as the fiscal printer's text.
    const bool deo = opseg == Opseg::Podela;
    if (deo && (put != Put::Tekst || p.ukupno.izabran()))
        return predracunDela(db, racun, p, stampa);
    if (put == Put::Nista)
        return {};
    const bool jednaTura = opseg == Opseg::Tura;
    const bool dizajn = put == Put::Predlozak && Izvestaj::dizajn();

    return naRacunu(db, racun, dizajn, PORUKA_PREDRACUN, stampa.javi, [&](int sto, const Javljanje& javljanje) {
        // The items it prints: the round's, or the whole bill's (the text
        // shows the bill proper, without a split part's items).
        QString uslov;
        QVariantMap par;
        if (jednaTura) {
            uslov = QStringLiteral(" AND Tura = :T");
            par.insert(QStringLiteral("T"), tura);
        } else if (deo) {
            uslov = QStringLiteral(" AND Podeli = 1");
        } else if (put == Put::Tekst) {
            uslov = QStringLiteral(" AND Podeli = 0");
        }
        const QList<Stavka> st = stavke(db, racun, uslov, par);
        Oznaka o;
        // A pre-bill of the whole bill or of one round marks every item of
        // the bill as it stands under the lock (what another till adds
        // afterwards is not touched); the split part's marks nothing, as
        // through its template.
        const QList<int> stampane = brojevi(st);
        if (!deo)
            o.rbr = uslov.isEmpty() ? stampane : brojevi(stavke(db, racun, QString(), {}));
        o.stanje = Kod::Sank::Predracun;
        if (st.isEmpty())
            return o;
        Rezultat r;
        if (put == Put::Predlozak) {
            Upit u = Katalog::upit(QStringLiteral("QGrid_RACUN"));
            u.postavi(QStringLiteral("BD"), racun);
            samoStavke(u, stampane);
            r = izvestaj(QStringLiteral("LRRacun_RACUN"), QStringLiteral("QGrid_RACUN"), u.otvori(db), p.ukupno,
                         1, dizajn, stampa, javljanje, p);
        } else {
            Upit u = Katalog::upit(jednaTura ? QStringLiteral("QGrid_TURA")
                                   : deo     ? QStringLiteral("QGrid_Podeli")
                                             : QStringLiteral("QGrid"));
            u.postavi(QStringLiteral("BD"), racun);
            if (jednaTura)
                u.postavi(QStringLiteral("T"), QString::number(tura));
            samoStavke(u, stampane);
            r = dostavi(db, p, tekstPredracuna(u.otvori(db), zbir(st), isecak(p, sto), jednaTura),
                        QStringLiteral("Predračun nije poslat."), javljanje);
        }
        o.ok = r != Rezultat::Neuspeh;
        o.proizvedeno = r == Rezultat::Proizvedeno;
        return o;
    });
}

bool displejMirovanje(const QSqlDatabase& db, const Postavke& p, const Javljanje& javljanje)
{
    if (!jedanOd(prviZnak(p.nefiskalni), "14"))
        return true;
    const Isporuka i =
        UredjajFajl::napisi(db, p.brojKase.toInt(), UredjajFajl::HcpKom, p.putanjaFk, Hcp::displejMirovanje());
    if (!i.ok)
        javi(javljanje, Poruka::Vrsta::Upozorenje, QStringLiteral("Tekst za displej kupca nije poslat.\n") + i.greska);
    return i.ok;
}

} // namespace SankPosao
