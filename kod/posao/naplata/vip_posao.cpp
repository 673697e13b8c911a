#include "kod/posao/naplata/vip_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "platforma/formati.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>

#include <algorithm>
#include <functional>

namespace VipPosao {

using Vrsta = IzmeneCena::Vrsta;
using Sloj = IzmeneCena::Sloj;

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

bool IzmeneCena::ima(Vrsta v) const
{
    return std::any_of(m_slojevi.cbegin(), m_slojevi.cend(), [v](const Sloj& s) { return s.vrsta == v; });
}

void IzmeneCena::zaboravi(int racun)
{
    m_racun = racun;
    m_slojevi.clear();
}

// The database side of the changes.  Works on a copy of the layers, which
// replaces the payment screen's only when the transaction committed.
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
            IzmeneCena::Stavka st;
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
        for (const IzmeneCena::Stavka& st : sloj.stavke)
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE zaduzenjestavke SET Cena = :C, Popust = :P"
                " WHERE RBR = :R AND BrojDokumenta = :B AND Naplaceno = 0 AND ABS(Cena - :POSLE) < 0.005"),
                {{QStringLiteral("C"), st.cenaPre}, {QStringLiteral("P"), st.popustPre},
                 {QStringLiteral("R"), st.rbr}, {QStringLiteral("B"), racun},
                 {QStringLiteral("POSLE"), st.cenaPosle}});
    }

    // `posao` changes the bill's prices and the copy of the layers.
    static Rezultat uTransakciji(const QSqlDatabase& db, int sto, int racun, IzmeneCena& izmene,
                                 const std::function<void(QVector<Sloj>&)>& posao)
    {
        QVector<Sloj> slojevi;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            slojevi = izmene.m_slojevi;
            OtvoreniRacun::proveriOtvoren(db, sto, racun);
            posao(slojevi);
        });
        if (i.odbijeno)
            return {Ishod::Promenjen, PORUKA_RACUN_PROMENJEN};
        if (!i.ok)
            return {Ishod::Greska, i.poruka};
        izmene.m_slojevi = slojevi;
        return {Ishod::Promenjeno, {}};
    }

    static Rezultat dodaj(const QSqlDatabase& db, int sto, int racun, Vrsta vrsta, double procenat,
                          IzmeneCena& izmene)
    {
        if (izmene.racun() != racun)
            izmene.zaboravi(racun);
        if (izmene.ima(vrsta))
            return {Ishod::VecPrimenjen, {}};
        return uTransakciji(db, sto, racun, izmene, [&](QVector<Sloj>& slojevi) {
            QVector<Cena> stavke = otvoreneStavke(db, racun);
            slojevi << primeni(db, vrsta, procenat, stavke, nullptr);
        });
    }

    static Rezultat skini(const QSqlDatabase& db, int sto, int racun, Vrsta vrsta, IzmeneCena& izmene)
    {
        if (izmene.racun() != racun)
            izmene.zaboravi(racun);
        int dole = -1;
        for (int i = 0; i < izmene.m_slojevi.size(); ++i)
            if (izmene.m_slojevi.at(i).vrsta == vrsta)
                dole = i;
        if (dole < 0)
            return {Ishod::Promenjeno, {}};
        return uTransakciji(db, sto, racun, izmene, [&](QVector<Sloj>& slojevi) {
            for (int i = slojevi.size() - 1; i >= dole; --i)
                vrati(db, racun, slojevi.at(i));
            const QVector<Sloj> iznad = slojevi.mid(dole + 1);
            slojevi.resize(dole);
            QVector<Cena> stavke = otvoreneStavke(db, racun);
            for (const Sloj& s : iznad) {
                QSet<int> samo;
                for (const IzmeneCena::Stavka& st : s.stavke)
                    samo.insert(st.rbr);
                slojevi << primeni(db, s.vrsta, s.procenat, stavke, &samo);
            }
        });
    }
};

Rezultat primeniVip(const QSqlDatabase& db, int sto, int racun, double procenat, IzmeneCena& izmene)
{
    return Izmena::dodaj(db, sto, racun, Vrsta::Vip, -std::clamp(procenat, 0.0, 100.0), izmene);
}

Rezultat ponistiVip(const QSqlDatabase& db, int sto, int racun, IzmeneCena& izmene)
{
    return Izmena::skini(db, sto, racun, Vrsta::Vip, izmene);
}

Rezultat ukljuciWww(const QSqlDatabase& db, int sto, int racun, IzmeneCena& izmene)
{
    const Rezultat r = Izmena::dodaj(db, sto, racun, Vrsta::Www, POVISICA_WWW, izmene);
    // Ticking a box that is already on changes nothing and is no refusal.
    return r.ishod == Ishod::VecPrimenjen ? Rezultat{Ishod::Promenjeno, {}} : r;
}

Rezultat iskljuciWww(const QSqlDatabase& db, int sto, int racun, IzmeneCena& izmene)
{
    return Izmena::skini(db, sto, racun, Vrsta::Www, izmene);
}

Citanje procitajKarticu(const QSqlDatabase& db, int sto, int racun, const QString& brojKartice,
                        IzmeneCena& izmene)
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
        c.rezultat = ponistiVip(db, sto, racun, izmene);
        return c;
    }
    if (izmene.racun() == racun && izmene.ima(Vrsta::Vip)) {
        c.oznaka = PORUKA_VEC_UKLJUCEN;
        c.rezultat = {Ishod::VecPrimenjen, {}};
        return c;
    }
    c.rezultat = primeniVip(db, sto, racun, k->popust, izmene);
    if (c.rezultat.ok())
        c.kartica = k;
    return c;
}

Rezultat wwwPromena(const QSqlDatabase& db, int sto, int racun, bool stiklirano, const QString& dostavaWww,
                    IzmeneCena& izmene)
{
    if (!dostavaWww.startsWith(QLatin1Char('2')))
        return {Ishod::Promenjeno, {}};
    return stiklirano ? ukljuciWww(db, sto, racun, izmene) : iskljuciWww(db, sto, racun, izmene);
}

} // namespace VipPosao
