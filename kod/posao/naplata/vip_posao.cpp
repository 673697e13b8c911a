#include "kod/posao/naplata/vip_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "platforma/formati.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace VipPosao {

using Vrsta = Slojevi::Vrsta;
using Sloj = Slojevi::Sloj;

namespace {

// An open item's price and discount.
struct Cena {
    int rbr = 0;
    double cena = 0;
    double popust = 0;
};

// Every open item of the bill, locked (all rounds, the split part too).
QVector<Cena> otvoreneStavke(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT RBR, Cena, Popust FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0"
        " ORDER BY RBR FOR UPDATE"), {{QStringLiteral("B"), racun}});
    QVector<Cena> l;
    while (q.next())
        l << Cena{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble()};
    return l;
}

} // namespace

double promenjenaCena(double cena, double procenat)
{
    return Formati::izPara(Formati::uPare(cena + cena * procenat / 100.0));
}

std::optional<Kartica> kartica(const QSqlDatabase& db, const QString& brojKartice)
{
    Upit u = Katalog::upit(QStringLiteral("QVIP_NAPLATA"));
    u.postavi(QStringLiteral("IDK"), brojKartice.trimmed());
    const Skup& r = u.otvori(db);
    if (r.prazan())
        return std::nullopt;
    return Kartica{r.vrednost(0, QStringLiteral("id")).toInt(), r.vrednost(0, QStringLiteral("ime")).toString(),
                   r.vrednost(0, QStringLiteral("popust")).toDouble()};
}

bool Slojevi::ima(Vrsta v) const
{
    return std::any_of(m_slojevi.cbegin(), m_slojevi.cend(), [v](const Sloj& s) { return s.vrsta == v; });
}

double Slojevi::procenat(Vrsta v) const
{
    for (const Sloj& s : m_slojevi)
        if (s.vrsta == v)
            return s.procenat;
    return 0;
}

// One layer an object: {"v": "vip"|"www", "p": percentage, "s": [[rbr,
// price before, discount before, price after, discount after], ...]}.
QString Slojevi::uTekst() const
{
    if (m_slojevi.isEmpty())
        return {};
    QJsonArray l;
    for (const Sloj& s : m_slojevi) {
        QJsonArray st;
        for (const Stavka& x : s.stavke)
            st.append(QJsonArray{x.rbr, x.cenaPre, x.popustPre, x.cenaPosle, x.popustPosle});
        l.append(QJsonObject{{QStringLiteral("v"), s.vrsta == Vrsta::Vip ? QStringLiteral("vip") : QStringLiteral("www")},
                             {QStringLiteral("p"), s.procenat},
                             {QStringLiteral("s"), st}});
    }
    return QString::fromUtf8(QJsonDocument(l).toJson(QJsonDocument::Compact));
}

Slojevi Slojevi::izTeksta(const QString& tekst, int kartica)
{
    Slojevi r;
    for (const QJsonValue& v : QJsonDocument::fromJson(tekst.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        Sloj s;
        s.vrsta = o.value(QStringLiteral("v")).toString() == QLatin1String("www") ? Vrsta::Www : Vrsta::Vip;
        s.procenat = o.value(QStringLiteral("p")).toDouble();
        for (const QJsonValue& x : o.value(QStringLiteral("s")).toArray()) {
            const QJsonArray a = x.toArray();
            s.stavke << Stavka{a.at(0).toInt(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble(),
                               a.at(4).toDouble()};
        }
        r.m_slojevi << s;
    }
    if (r.ima(Vrsta::Vip))
        r.m_kartica = kartica;
    return r;
}

// The header's record of the layers.  The first row of the number: a sound
// bill has one.
Slojevi slojevi(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT SlojeviCena, VipKartica FROM zaduzenje WHERE BrojDokumenta = :B AND Naplaceno = 0 ORDER BY RBR"
        " LIMIT 1"), {{QStringLiteral("B"), racun}});
    if (!q.next())
        return {};
    return Slojevi::izTeksta(q.value(0).toString(), q.value(1).toInt());
}

namespace {

void upisiSlojeve(const QSqlDatabase& db, int racun, const Slojevi& s)
{
    const QString tekst = s.uTekst();
    OtvoreniRacun::ocekuj(Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenje SET SlojeviCena = :T, VipKartica = :K WHERE BrojDokumenta = :B AND Naplaceno = 0"),
        {{QStringLiteral("T"), tekst.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tekst)},
         {QStringLiteral("K"), s.kartica()}, {QStringLiteral("B"), racun}}));
}

} // namespace

StanjeRacuna stanje(const QSqlDatabase& db, int racun)
{
    StanjeRacuna r;
    r.slojevi = slojevi(db, racun);
    if (r.slojevi.kartica() != 0)
        r.imeKartice = Baza::vrednost(db, QStringLiteral("SELECT ime FROM vip WHERE id = :K"),
                                      {{QStringLiteral("K"), r.slojevi.kartica()}}).toString();
    return r;
}

void zaboraviSlojeve(const QSqlDatabase& db, int racun)
{
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenje SET SlojeviCena = NULL, VipKartica = 0 WHERE BrojDokumenta = :B AND Naplaceno = 0"),
        {{QStringLiteral("B"), racun}});
}

// The database side of the changes: the bill's layers are read under its
// guard, changed with its prices and written back in the same transaction.
struct Izmena {
    // Applies one change to `stavke` (the bill's open items as they are
    // now; their prices are updated in place) and returns its layer.
    // `samo`: only these items (a layer applied again), every item when null.
    static Sloj primeni(const QSqlDatabase& db, Vrsta vrsta, double procenat,
                        QVector<Cena>& stavke, const QSet<int>* samo)
    {
        Sloj sloj{vrsta, procenat, {}};
        for (Cena& s : stavke) {
            if (samo && !samo->contains(s.rbr))
                continue;
            Slojevi::Stavka st;
            st.rbr = s.rbr;
            st.cenaPre = s.cena;
            st.popustPre = s.popust;
            st.cenaPosle = promenjenaCena(s.cena, procenat);
            st.popustPosle = vrsta == Vrsta::Vip ? -procenat : s.popust;
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Cena = :C, Popust = :P WHERE RBR = :R"),
                         {{QStringLiteral("C"), st.cenaPosle}, {QStringLiteral("P"), st.popustPosle},
                          {QStringLiteral("R"), st.rbr}});
            s.cena = st.cenaPosle;
            s.popust = st.popustPosle;
            sloj.stavke << st;
        }
        return sloj;
    }

    // Gives the layer's items their prices before it, where the price is
    // still the one the layer set.
    static void vrati(const QSqlDatabase& db, int racun, const Sloj& sloj)
    {
        for (const Slojevi::Stavka& st : sloj.stavke)
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenjestavke SET Cena = :C, Popust = :P"
                " WHERE RBR = :R AND BrojDokumenta = :B AND Naplaceno = 0 AND ABS(Cena - :POSLE) < 0.005"),
                {{QStringLiteral("C"), st.cenaPre}, {QStringLiteral("P"), st.popustPre},
                 {QStringLiteral("R"), st.rbr}, {QStringLiteral("B"), racun},
                 {QStringLiteral("POSLE"), st.cenaPosle}});
    }

    // `posao` changes the bill's prices and its layers; false from it: nothing
    // to do (VecPrimenjen), nothing written.
    static Rezultat uTransakciji(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija,
                                 const std::function<bool(Slojevi&)>& posao)
    {
        bool uradjeno = false;
        const QString porukaGeneracije =
            NaplataPosao::porukaGeneracija(racun, QStringLiteral("Cene nisu promenjene."));
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            OtvoreniRacun::proveriOtvoren(db, sto, racun, generacija, porukaGeneracije);
            Slojevi s = slojevi(db, racun);
            uradjeno = posao(s);
            if (uradjeno)
                upisiSlojeve(db, racun, s);
        });
        if (i.odbijeno)
            return {Ishod::Promenjen, i.poruka == porukaGeneracije ? i.poruka : PORUKA_RACUN_PROMENJEN};
        if (!i.ok)
            return {Ishod::Greska, i.poruka};
        return {uradjeno ? Ishod::Promenjeno : Ishod::VecPrimenjen, {}};
    }

    // Takes back the layers from index `od` up (the top one first) and
    // returns them, lowest first; the bill keeps those below.
    static QVector<Sloj> skiniOd(const QSqlDatabase& db, int racun, Slojevi& s, int od)
    {
        QVector<Sloj>& slojevi = s.m_slojevi;
        for (int i = slojevi.size() - 1; i >= od; --i)
            vrati(db, racun, slojevi.at(i));
        const QVector<Sloj> skinuti = slojevi.mid(od);
        slojevi.resize(od);
        return skinuti;
    }

    // Applies the layers taken back again, each on the items it had.
    static void vratiNa(const QSqlDatabase& db, Slojevi& s, const QVector<Sloj>& slojevi, QVector<Cena>& stavke)
    {
        for (const Sloj& sl : slojevi) {
            QSet<int> samo;
            for (const Slojevi::Stavka& st : sl.stavke)
                samo.insert(st.rbr);
            s.m_slojevi << primeni(db, sl.vrsta, sl.procenat, stavke, &samo);
        }
    }

    // A layer of this kind already on the bill takes the open items it does
    // not have yet (items that came with a merge or were entered since), at
    // its own percentage and card only: another card, or the same one at
    // another percentage, is refused as "already on".  The layers above it
    // are taken back first and applied again after, so every item carries
    // its layers in the bill's order.
    static Rezultat dodaj(const QSqlDatabase& db, int sto, int racun, Vrsta vrsta, double procenat, int kartica,
                          std::optional<int> generacija)
    {
        return uTransakciji(db, sto, racun, generacija, [&](Slojevi& s) {
            int i = 0;
            while (i < s.m_slojevi.size() && s.m_slojevi.at(i).vrsta != vrsta)
                ++i;
            if (i == s.m_slojevi.size()) {
                QVector<Cena> stavke = otvoreneStavke(db, racun);
                s.m_slojevi << primeni(db, vrsta, procenat, stavke, nullptr);
                if (vrsta == Vrsta::Vip)
                    s.m_kartica = kartica;
                return true;
            }
            if (!istiSloj(s, s.m_slojevi.at(i), procenat, kartica))
                return false;
            QSet<int> ima;
            for (const Slojevi::Stavka& st : s.m_slojevi.at(i).stavke)
                ima.insert(st.rbr);
            QSet<int> nove;
            for (const Cena& c : otvoreneStavke(db, racun))
                if (!ima.contains(c.rbr))
                    nove.insert(c.rbr);
            if (nove.isEmpty())
                return false;
            const QVector<Sloj> iznad = skiniOd(db, racun, s, i + 1);
            QVector<Cena> stavke = otvoreneStavke(db, racun);
            s.m_slojevi[i].stavke += primeni(db, vrsta, procenat, stavke, &nove).stavke;
            vratiNa(db, s, iznad, stavke);
            return true;
        });
    }

    static bool istiSloj(const Slojevi& s, const Sloj& sloj, double procenat, int kartica)
    {
        return std::abs(sloj.procenat - procenat) < 1e-9 && (sloj.vrsta != Vrsta::Vip || s.m_kartica == kartica);
    }

    static Rezultat skini(const QSqlDatabase& db, int sto, int racun, Vrsta vrsta, std::optional<int> generacija)
    {
        const Rezultat r = uTransakciji(db, sto, racun, generacija, [&](Slojevi& s) {
            int dole = -1;
            for (int i = 0; i < s.m_slojevi.size(); ++i)
                if (s.m_slojevi.at(i).vrsta == vrsta)
                    dole = i;
            if (dole < 0)
                return false;
            const QVector<Sloj> skinuti = skiniOd(db, racun, s, dole);
            QVector<Cena> stavke = otvoreneStavke(db, racun);
            vratiNa(db, s, skinuti.mid(1), stavke);
            if (vrsta == Vrsta::Vip)
                s.m_kartica = 0;
            return true;
        });
        // Nothing to take back is no refusal.
        return r.ishod == Ishod::VecPrimenjen ? Rezultat{Ishod::Promenjeno, {}} : r;
    }

    // The layers of the moved items (`rbr`, items of `izvor`) joined with
    // those of `cilj` (and what `izvor` keeps).  Ne when they cannot be one
    // list: a kind on both at another percentage or card, or two kinds in
    // opposite orders.
    enum class Spajanje { Nista, Spojeno, Ne };
    static Spajanje spoji(const Slojevi& izvor, Slojevi& cilj, const QSet<int>& rbr, Slojevi& ostatak)
    {
        ostatak.m_kartica = izvor.m_kartica;
        QVector<Sloj> prenose;
        for (const Sloj& sl : izvor.m_slojevi) {
            Sloj ide{sl.vrsta, sl.procenat, {}}, ostaje{sl.vrsta, sl.procenat, {}};
            for (const Slojevi::Stavka& st : sl.stavke)
                (rbr.contains(st.rbr) ? ide : ostaje).stavke << st;
            if (!ide.stavke.isEmpty())
                prenose << ide;
            if (!ostaje.stavke.isEmpty())
                ostatak.m_slojevi << ostaje;
        }
        if (!ostatak.ima(Vrsta::Vip))
            ostatak.m_kartica = 0;
        if (prenose.isEmpty())
            return Spajanje::Nista;

        const auto vrste = [](const QVector<Sloj>& l) {
            QVector<Vrsta> v;
            for (const Sloj& sl : l)
                v << sl.vrsta;
            return v;
        };
        const QVector<Vrsta> vi = vrste(prenose), vc = vrste(cilj.m_slojevi);
        // The order of the longer list, the other's kinds after it; both
        // must keep their own order in it.
        QVector<Vrsta> red = vi.size() > vc.size() ? vi : vc;
        for (Vrsta v : (vi.size() > vc.size() ? vc : vi))
            if (!red.contains(v))
                red << v;
        const auto uRedu = [&red](const QVector<Vrsta>& v) {
            int poslednji = -1;
            for (Vrsta x : v) {
                const int i = int(red.indexOf(x));
                if (i < poslednji)
                    return false;
                poslednji = i;
            }
            return true;
        };
        if (!uRedu(vi) || !uRedu(vc))
            return Spajanje::Ne;

        QVector<Sloj> spojeno;
        for (Vrsta v : red) {
            const auto nadji = [v](const QVector<Sloj>& l) -> const Sloj* {
                for (const Sloj& sl : l)
                    if (sl.vrsta == v)
                        return &sl;
                return nullptr;
            };
            const Sloj* i = nadji(prenose);
            const Sloj* c = nadji(cilj.m_slojevi);
            if (i && c && !istiSloj(cilj, *c, i->procenat, izvor.m_kartica))
                return Spajanje::Ne;
            Sloj sl = c ? *c : *i;
            if (i && c)
                sl.stavke += i->stavke;
            spojeno << sl;
        }
        if (!cilj.ima(Vrsta::Vip) && izvor.ima(Vrsta::Vip)
            && std::any_of(prenose.cbegin(), prenose.cend(), [](const Sloj& sl) { return sl.vrsta == Vrsta::Vip; }))
            cilj.m_kartica = izvor.m_kartica;
        cilj.m_slojevi = spojeno;
        return Spajanje::Spojeno;
    }
};

bool prenesiSlojeve(const QSqlDatabase& db, int izvor, int cilj, const QList<int>& rbr)
{
    const Slojevi i = slojevi(db, izvor);
    if (i.slojevi().isEmpty())
        return true;
    Slojevi c = slojevi(db, cilj);
    Slojevi ostatak;
    const Izmena::Spajanje sp = Izmena::spoji(i, c, QSet<int>(rbr.cbegin(), rbr.cend()), ostatak);
    if (sp != Izmena::Spajanje::Spojeno)
        return sp == Izmena::Spajanje::Nista;
    upisiSlojeve(db, cilj, c);
    upisiSlojeve(db, izvor, ostatak);
    return true;
}

void kopirajUSlojeve(const QSqlDatabase& db, int racun, int original, int kopija)
{
    Slojevi s = slojevi(db, racun);
    bool ima = false;
    for (Sloj& sl : s.m_slojevi) {
        for (const Slojevi::Stavka& st : std::as_const(sl.stavke)) {
            if (st.rbr == original) {
                Slojevi::Stavka k = st;
                k.rbr = kopija;
                sl.stavke << k;
                ima = true;
                break;
            }
        }
    }
    if (ima)
        upisiSlojeve(db, racun, s);
}

Rezultat primeniVip(const QSqlDatabase& db, int sto, int racun, double procenat, int kartica,
                    std::optional<int> generacija)
{
    return Izmena::dodaj(db, sto, racun, Vrsta::Vip, -std::clamp(procenat, 0.0, 100.0), kartica, generacija);
}

Rezultat ponistiVip(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija)
{
    return Izmena::skini(db, sto, racun, Vrsta::Vip, generacija);
}

Rezultat ukljuciWww(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija)
{
    const Rezultat r = Izmena::dodaj(db, sto, racun, Vrsta::Www, POVISICA_WWW, 0, generacija);
    // Ticking a box that is already on changes nothing and is no refusal.
    return r.ishod == Ishod::VecPrimenjen ? Rezultat{Ishod::Promenjeno, {}} : r;
}

Rezultat iskljuciWww(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija)
{
    return Izmena::skini(db, sto, racun, Vrsta::Www, generacija);
}

Citanje procitajKarticu(const QSqlDatabase& db, int sto, int racun, const QString& brojKartice,
                        std::optional<int> generacija)
{
    Citanje c;
    std::optional<Kartica> k;
    try {
        k = kartica(db, brojKartice);
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: %s", qPrintable(e.poruka()));
        c.rezultat = {Ishod::Greska, e.zakljucavanje() ? Baza::PORUKA_ZAKLJUCANO : Baza::PORUKA_PROMENA};
        return c;
    }
    if (!k) {
        c.oznaka = PORUKA_NEMA_KORISNIKA;
        c.rezultat = ponistiVip(db, sto, racun, generacija);
        return c;
    }
    c.rezultat = primeniVip(db, sto, racun, k->popust, k->id, generacija);
    if (c.rezultat.ishod == Ishod::VecPrimenjen)
        c.oznaka = PORUKA_VEC_UKLJUCEN;
    else if (c.rezultat.ok())
        c.kartica = k;
    return c;
}

Rezultat wwwPromena(const QSqlDatabase& db, int sto, int racun, bool stiklirano, const QString& dostavaWww,
                    std::optional<int> generacija)
{
    if (!dostavaWww.startsWith(QLatin1Char('2')))
        return {Ishod::Promenjeno, {}};
    return stiklirano ? ukljuciWww(db, sto, racun, generacija) : iskljuciWww(db, sto, racun, generacija);
}

} // namespace VipPosao
