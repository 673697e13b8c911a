#include "kod/posao/roba/cene_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/roba/normativi_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "platforma/formati.h"
#include "platforma/izvestaj.h"

#include <QSqlQuery>

namespace CenePosao {

namespace {

constexpr int ZNAKOVA_NAZIVA = 17;

Rezultat izvrsi(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao)
{
    const Baza::Ishod i = Baza::akcija(db, porukaGreske, posao);
    return {i.ok, i.poruka};
}

} // namespace

Skup cenovnik(const QSqlDatabase& db)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT rbr, Naziv, UsluznaKolicina, PDV, MPCena, CenaVikend, CenaDnevna, NabCena, CenaHappy"
        " FROM artikli WHERE Aktivan = 1 ORDER BY rbr"));
    return Skup::izUpita(q);
}

QString napomenaPara(double cena)
{
    const double naRacunu = UnosPosao::cenaSaPopustom(cena, 0);
    if (Formati::uPare(naRacunu) == Formati::uPare(cena))
        return {};
    return QStringLiteral("Cena %1 ima pare: na računu će biti %2 (cene se na računu zaokružuju na ceo dinar).")
        .arg(Formati::dveDecimale(cena), Formati::dveDecimale(naRacunu));
}

Rezultat sacuvajCenu(const QSqlDatabase& db, int rbr, Kolona kolona, const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return {false, PORUKA_PRAZNA_CENA};
    bool ok = false;
    const double cena = Formati::broj(tekst.trimmed(), &ok);
    if (!ok)
        return {false, PORUKA_IZMENA};
    if (const QString g = Granice::iznos(cena); !g.isEmpty())
        return {false, g};
    QString sql;
    switch (kolona) {
    case Kolona::MPCena: sql = QStringLiteral("UPDATE artikli SET MPCena = :C, CenaDnevna = :C WHERE rbr = :rbr"); break;
    case Kolona::Vikend: sql = QStringLiteral("UPDATE artikli SET CenaVikend = :C WHERE rbr = :rbr"); break;
    case Kolona::Dnevna: sql = QStringLiteral("UPDATE artikli SET CenaDnevna = :C WHERE rbr = :rbr"); break;
    case Kolona::Nabavna: sql = QStringLiteral("UPDATE artikli SET NabCena = :C WHERE rbr = :rbr"); break;
    case Kolona::Happy: sql = QStringLiteral("UPDATE artikli SET CenaHappy = :C WHERE rbr = :rbr"); break;
    }
    Rezultat r = izvrsi(db, PORUKA_IZMENA, [&] {
        Baza::izvrsi(db, sql, {{QStringLiteral("C"), cena}, {QStringLiteral("rbr"), rbr}});
        // A price typed since the last percentage change, even the very
        // price the change set: its restore leaves it.
        if (kolona == Kolona::MPCena || kolona == Kolona::Dnevna)
            zaboraviPrethodne(db, {rbr});
    });
    if (r.ok && kolona != Kolona::Nabavna)
        r.poruka = napomenaPara(cena);
    return r;
}

Rezultat prebaci(const QSqlDatabase& db, Cenovnik c)
{
    const QString sql = c == Cenovnik::Dnevni
        ? QStringLiteral("UPDATE artikli SET MPCena = CenaDnevna WHERE VrstaArtikli = :A OR VrstaArtikli = :P")
        : QStringLiteral("UPDATE artikli SET MPCena = CenaVikend WHERE VrstaArtikli = :A OR VrstaArtikli = :P");
    return izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, sql, {{QStringLiteral("A"), Kod::Vrsta::Artikal}, {QStringLiteral("P"), Kod::Vrsta::SopstveniProizvod}});
        // The last change is now this one: the restore goes back to the daily prices.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM cene_prethodne"));
    });
}

Rezultat promeniZaProcenat(const QSqlDatabase& db, Cenovnik c, int procenat)
{
    if (procenat == 0)
        return {false, PORUKA_PROCENAT};
    if (procenat < NAJMANJI_PROCENAT || procenat > NAJVECI_PROCENAT)
        return {false, PORUKA_OPSEG};
    // The new price of column x, rounded to tens by the server.
    const auto nova = [](const char* x) {
        return QStringLiteral("ROUND((%1 + (%1 * :P / 100)), -1)").arg(QLatin1String(x));
    };
    const QString najveca = QString::number(double(Granice::NAJVECA_CENA) / 100, 'f', 2);
    const QVariantMap p{{QStringLiteral("P"), procenat}};
    return izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        // The happy-hour switch takes the `demo` row before the articles;
        // so does the daily change, which must not scale a happy price in
        // force nor be undone when happy hour ends.
        QVariantMap pp = p;
        if (c == Cenovnik::Dnevni)
            pp.insert(QStringLiteral("HH"), Baza::vrednost(db, QStringLiteral(
                "SELECT HappyHour FROM demo LIMIT 1 FOR UPDATE")).toInt() == 1 ? 1 : 0);
        const QString preko = c == Cenovnik::Vikend
            ? nova("CenaVikend") + QStringLiteral(" > ") + najveca
            : nova("MPCena") + QStringLiteral(" > ") + najveca + QStringLiteral(" OR ") + nova("Cena")
                  + QStringLiteral(" > ") + najveca + QStringLiteral(" OR ") + nova("CenaDnevna")
                  + QStringLiteral(" > ") + najveca;
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM artikli WHERE ") + preko, p).toInt() > 0)
            throw Baza::Odbijanje{PORUKA_PREVELIKA, {}};
        if (c == Cenovnik::Vikend) {
            Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET CenaVikend = ") + nova("CenaVikend"), p);
            return;
        }
        // The articles before the kept prices, as a goods receipt takes them.
        Baza::izvrsi(db, QStringLiteral("SELECT COUNT(*) FROM artikli FOR UPDATE"));
        // The prices replaced, kept for the restore; a happy price in force
        // is kept as the daily price it stands in for.
        // With them the prices it sets: the retail price of a happy price in
        // force is the new daily price, which happy hour's end puts there.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM cene_prethodne"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO cene_prethodne (rbr, MPCena, Cena, CenaDnevna, MPCenaNova, CenaNova, CenaDnevnaNova)"
            " SELECT rbr, IF(:HH = 1 AND CenaHappy <> 0, CenaDnevna, MPCena), Cena, CenaDnevna,"
            " IF(:HH = 1 AND CenaHappy <> 0, ") + nova("CenaDnevna") + QStringLiteral(", ") + nova("MPCena")
                         + QStringLiteral("), ") + nova("Cena") + QStringLiteral(", ") + nova("CenaDnevna")
                         + QStringLiteral(" FROM artikli"), pp);
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET MPCena = IF(:HH = 1 AND CenaHappy <> 0, MPCena, ")
                         + nova("MPCena") + QStringLiteral("), Cena = ") + nova("Cena")
                         + QStringLiteral(", CenaDnevna = ") + nova("CenaDnevna"), pp);
    });
}

Rezultat upuniVikendDnevnim(const QSqlDatabase& db)
{
    return izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET CenaVikend = MPCena"));
    });
}

void zaboraviPrethodne(const QSqlDatabase& db, const QList<int>& sifre)
{
    for (const int sifra : sifre)
        Baza::izvrsi(db, QStringLiteral("DELETE FROM cene_prethodne WHERE rbr = :R"), {{QStringLiteral("R"), sifra}});
}

Rezultat vratiPrethodne(const QSqlDatabase& db)
{
    return izvrsi(db, Baza::PORUKA_PROMENA, [&] {
        // The happy-hour switch takes the `demo` row before the articles,
        // the articles before the kept prices (as a goods receipt does).
        const int hh = Baza::vrednost(db, QStringLiteral("SELECT HappyHour FROM demo LIMIT 1 FOR UPDATE")).toInt() == 1;
        Baza::izvrsi(db, QStringLiteral("SELECT COUNT(*) FROM artikli FOR UPDATE"));
        const QVariantMap p{{QStringLiteral("HH"), hh}};
        // A happy price in force stays until happy hour ends, which puts
        // the daily price in its place.
        const QString mpCena = QStringLiteral("IF(:HH = 1 AND a.CenaHappy <> 0, a.MPCena, %1)");
        // What the last percentage change set and nobody changed since goes
        // back as the change found it: retail, per-unit and daily price
        // together.  A price typed since (price cell, daily cell, article
        // editor) or posted by a goods receipt took its article out of the
        // keeping; so does a price that no longer equals the one the change
        // set, whoever set it.
        Baza::izvrsi(db, QStringLiteral(
            "DELETE p FROM cene_prethodne p JOIN artikli a ON a.rbr = p.rbr WHERE"
            " (p.CenaNova IS NOT NULL AND ABS(a.Cena - p.CenaNova) >= 0.005)"
            " OR (p.CenaDnevnaNova IS NOT NULL AND ABS(a.CenaDnevna - p.CenaDnevnaNova) >= 0.005)"
            " OR (p.MPCenaNova IS NOT NULL AND NOT (:HH = 1 AND a.CenaHappy <> 0)"
            "     AND ABS(a.MPCena - p.MPCenaNova) >= 0.005)"), p);
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli a JOIN cene_prethodne p ON p.rbr = a.rbr"
                                        " SET a.MPCena = ") + mpCena.arg(QStringLiteral("p.MPCena"))
                         + QStringLiteral(", a.Cena = p.Cena, a.CenaDnevna = p.CenaDnevna"), p);
        // Every other article: retail is the daily price, the per-unit
        // price the daily price by the service quantity (a service quantity
        // of 0 would make it NULL: kept as it is).
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli a LEFT JOIN cene_prethodne p ON p.rbr = a.rbr"
                                        " SET a.MPCena = ") + mpCena.arg(QStringLiteral("a.CenaDnevna"))
                         + QStringLiteral(", a.Cena = IF(a.UsluznaKolicina > 0, a.CenaDnevna / a.UsluznaKolicina, a.Cena)"
                                          " WHERE p.rbr IS NULL"), p);
        Baza::izvrsi(db, QStringLiteral("DELETE FROM cene_prethodne"));
    });
}

QString KalkulatorMenija::dodaj(const QSqlDatabase& db, int sifra, const QString& naziv, double kolicina)
{
    if (sifra <= 0)
        return PORUKA_ARTIKAL;
    if (const QString g = Granice::kolicina(kolicina); !g.isEmpty())
        return g;
    const Skup recept = NormativiPosao::recept(db, sifra);
    const auto dodajU = [](QList<Red>& lista, int s, const QString& n, const QString& jm, double k) {
        for (Red& r : lista) {
            if (r.sifra == s) {
                r.kolicina += k;
                return;
            }
        }
        lista.append({s, Formati::zaKolonu(n, ZNAKOVA_NAZIVA), jm, k});
    };
    dodajU(m_proizvodi, sifra, naziv, QString(), kolicina);
    for (int i = 0; i < recept.brojRedova(); ++i) {
        dodajU(m_sirovine, recept.vrednost(i, QStringLiteral("SifraRobeSirovina")).toInt(),
               recept.vrednost(i, QStringLiteral("Naziv")).toString(), recept.vrednost(i, QStringLiteral("JM_1")).toString(),
               recept.vrednost(i, QStringLiteral("Kolicina")).toDouble() * kolicina);
    }
    return {};
}

void KalkulatorMenija::isprazni()
{
    m_proizvodi.clear();
    m_sirovine.clear();
}

Skup KalkulatorMenija::skupProizvoda() const
{
    QVector<QVector<QVariant>> redovi;
    for (const Red& r : m_proizvodi)
        redovi.append({r.sifra, r.naziv, r.kolicina});
    return Skup({QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("kolicina")}, redovi);
}

Skup KalkulatorMenija::skupSirovina() const
{
    QVector<QVector<QVariant>> redovi;
    for (const Red& r : m_sirovine)
        redovi.append({r.sifra, r.naziv, r.jm, r.kolicina});
    return Skup({QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("JM"), QStringLiteral("kolicina")},
                redovi);
}

QString KalkulatorMenija::sablon(Lista lista, bool pos)
{
    const QString ime = lista == Lista::Proizvodi ? QStringLiteral("LR_Kalkulator_HRANA")
                                                  : QStringLiteral("LR_Kalkulator_NORMATIV");
    return pos ? ime + QStringLiteral("_POS") : ime;
}

bool KalkulatorMenija::napuni(Izvestaj& r, Lista lista, bool pos) const
{
    if (!r.ucitaj(sablon(lista, pos)))
        return false;
    if (lista == Lista::Proizvodi)
        r.postaviSkup(QStringLiteral("MEM_Kalk_HRANA"), skupProizvoda());
    else
        r.postaviSkup(QStringLiteral("MEM_Kalk_NORM"), skupSirovina());
    return true;
}

} // namespace CenePosao
