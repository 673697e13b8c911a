/*
 * Carries out the sales screen's article catalogue on the `artikli` table: the list by active
 * flag, a list row turned into an editor record, saving a new or changed article, deactivating and
 * reactivating, and the name field's filtering as it is typed. Saving and each activation change
 * run their writes inside one Baza::akcija. A refusal thrown in there (barcode taken, article on a
 * button) comes back as the Ishod's message rather than as an exception. obradiNaziv tests each
 * newly typed character with dozvoljenZnak.
 */
#include "kod/posao/roba/artikli_posao.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/roba/porez_artikla.h"
#include "kod/posao/zajednicko/granice.h"

#include <QSqlQuery>

namespace ArtikliPosao {

Skup lista(const QSqlDatabase& db, bool aktivni)
{
    Upit u = Katalog::upit(QStringLiteral("Qartikli"));
    u.setLine(10, QStringLiteral("Where VrstaArtikli <> 3"));
    u.setLine(11, aktivni ? QStringLiteral("and Aktivan = 1") : QStringLiteral("and Aktivan = 2"));
    return u.otvori(db);
}

QString jedinicaMere(const QString& jm)
{
    // Only these exact spellings are matched, so "kOm" or "Komad" returns empty and the editor
    // keeps the unit it already shows.
    if (jm == QLatin1String("Kom") || jm == QLatin1String("KOM") || jm == QLatin1String("kom"))
        return QStringLiteral("Kom");
    if (jm == QLatin1String("L"))
        return QStringLiteral("L");
    if (jm == QLatin1String("Kg") || jm == QLatin1String("KG") || jm == QLatin1String("kg"))
        return QStringLiteral("Kg");
    return {};
}

Artikal izReda(const Skup& s, int red)
{
    const auto v = [&](const char* k) { return s.vrednost(red, QString::fromLatin1(k)); };
    Artikal a;
    a.rbr = v("rbr").toInt();
    a.barKod = v("BarKod").toString();
    a.naziv = v("Naziv").toString();
    a.jm = jedinicaMere(v("JM").toString());
    const int vrsta = v("VrstaArtikli").toInt();
    // A raw material (3), or any kind other than 1, 2 and 4, loads as -1.
    a.vrsta = (vrsta == 1 || vrsta == 2 || vrsta == 4) ? vrsta : -1;
    const int sk = v("SankKuhinja").toInt();
    a.sankKuhinja = (sk >= 0 && sk <= 3) ? sk : -1;
    a.usluzna = v("UsluznaKolicina").toDouble();
    a.cena = v("MPCena").toDouble();
    a.nabavna = v("NabCena").toDouble();
    a.vikend = v("CenaVikend").toDouble();
    return a;
}

bool imaPromet(const QSqlDatabase& db, int rbr)
{
    return Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM promet WHERE SifraRobe = :S"),
                          {{QStringLiteral("S"), rbr}}).toInt() > 0;
}

Snimanje snimi(const QSqlDatabase& db, const Artikal& a, const QString& izmenaBc, bool bezCena)
{
    Snimanje r;
    const auto odbij = [&](const QString& poruka, Polje polje) {
        r.ishod.odbijeno = true;
        r.ishod.poruka = poruka;
        r.polje = polje;
        return r;
    };
    // Written as a negation so that 0, negatives and NaN are all refused.
    if (!(a.usluzna > 0))
        return odbij(PORUKA_USLUZNA, Polje::Usluzna);
    if (const QString g = Granice::kolicina(a.usluzna); !g.isEmpty())
        return odbij(g, Polje::Usluzna);
    if (a.naziv.isEmpty())
        return odbij(PORUKA_NAZIV, Polje::Naziv);
    const bool novi = a.rbr == 0;
    // A change made with `bezCena` writes no prices, so its prices are not checked against their
    // bounds.
    if (novi || !bezCena) {
        for (const double c : {a.cena, a.nabavna, a.vikend})
            if (const QString g = Granice::iznos(c); !g.isEmpty())
                return odbij(g, Polje::Cena);
    }
    const QString barKod = a.barKod.trimmed().left(ZNAKOVA_BARKODA);
    // The lookup is skipped for an empty barcode and for the article's own loaded one; " 123 " and
    // "123" count as the same after trimming.
    const bool proveriBarKod = !barKod.isEmpty() && barKod != izmenaBc.trimmed();
    QVariantMap p{
        {QStringLiteral("BarKod"), barKod},
        {QStringLiteral("NAZ"), a.naziv.left(ZNAKOVA_NAZIVA)},
        {QStringLiteral("VA"), a.vrsta},
        {QStringLiteral("USLKOL"), a.usluzna},
        {QStringLiteral("SK"), a.sankKuhinja},
        {QStringLiteral("JEDM"), a.jm},
    };
    r.ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        if (novi) {
            // :MPC is bound twice in the insert, so the new article's daily price equals its
            // retail price.
            p.insert(QStringLiteral("MPC"), a.cena);
            p.insert(QStringLiteral("NABC"), a.nabavna);
            p.insert(QStringLiteral("CENAVIK"), a.vikend);
            const PorezArtikla::Porez porez = PorezArtikla::novogArtikla(db);
            p.insert(QStringLiteral("PDV"), porez.pdv);
            p.insert(QStringLiteral("TAR"), porez.tarifa);
            const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "insert into artikli (BarKod, Naziv, VrstaArtikli, UsluznaKolicina, SankKuhinja, JM, MPCena,"
                " NabCena, CenaDnevna, CenaVikend, PDV, Tarifa) values (:BarKod, :NAZ, :VA, :USLKOL, :SK, :JEDM, :MPC,"
                " :NABC, :MPC, :CENAVIK, :PDV, :TAR)"), p);
            // The new article's code; it also lets the barcode lookup below exclude this row.
            r.rbr = q.lastInsertId().toInt();
        } else {
            p.insert(QStringLiteral("S"), a.rbr);
            if (bezCena) {
                Baza::izvrsi(db, QStringLiteral(
                    "UPDATE artikli SET BarKod = :BarKod, Naziv = :NAZ, VrstaArtikli = :VA, UsluznaKolicina = :USLKOL,"
                    " SankKuhinja = :SK, JM = :JEDM WHERE rbr = :S"), p);
            } else {
                // The happy-hour switch takes the `demo` row first and the
                // articles after it; so does a price change.
                const bool happy = Baza::vrednost(db, QStringLiteral(
                    "SELECT HappyHour FROM demo LIMIT 1 FOR UPDATE")).toInt() == 1;
                p.insert(QStringLiteral("MPC"), a.cena);
                p.insert(QStringLiteral("NabCena"), a.nabavna);
                p.insert(QStringLiteral("CenaVikend"), a.vikend);
                p.insert(QStringLiteral("HH"), happy ? 1 : 0);
                Baza::izvrsi(db, QStringLiteral(
                    "UPDATE artikli SET BarKod = :BarKod, Naziv = :NAZ, VrstaArtikli = :VA, UsluznaKolicina = :USLKOL,"
                    " SankKuhinja = :SK, JM = :JEDM,"
                    " MPCena = IF(:HH = 1 AND CenaHappy <> 0, ROUND(CAST(CenaHappy AS DECIMAL(14,4)), 2), :MPC),"
                    " CenaDnevna = :MPC, CenaVikend = :CenaVikend, NabCena = :NabCena WHERE rbr = :S"), p);
                // A price saved since the last percentage change, even
                // unchanged: its restore leaves it.
                CenePosao::zaboraviPrethodne(db, {a.rbr});
            }
            r.rbr = a.rbr;
        }
        // Looked up after the row is written, with a locking read: a till
        // giving the same barcode to another article at the same moment
        // holds that row, so one of the two waits and then sees the other.
        if (proveriBarKod
            && Baza::vrednost(db, QStringLiteral(
                   "SELECT COUNT(*) FROM artikli WHERE BarKod = :B AND rbr <> :R FOR UPDATE"),
                   {{QStringLiteral("B"), barKod}, {QStringLiteral("R"), r.rbr}}).toInt() > 0)
            throw Baza::Odbijanje{PORUKA_BARKOD, {}};
    });
    // The barcode refusal is only recognisable by its message, so the field is chosen by comparing
    // the message text.
    if (!r.ishod && r.ishod.poruka == PORUKA_BARKOD)
        r.polje = Polje::BarKod;
    // A failed save reports no article code, not even the existing one.
    if (!r.ishod)
        r.rbr = 0;
    else if (novi || !bezCena)
        for (const double c : {a.cena, a.vikend})
            if (r.napomena.isEmpty())
                r.napomena = CenePosao::napomenaPara(c);
    return r;
}

bool naDugmetu(const QSqlDatabase& db, int rbr)
{
    return Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM dugme WHERE SifraArtikla = :R"),
                          {{QStringLiteral("R"), rbr}}).toInt() > 0;
}

Baza::Ishod deaktiviraj(const QSqlDatabase& db, int rbr)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        // The article's row first: an assignment to a button takes it too.
        Baza::izvrsi(db, QStringLiteral("SELECT rbr FROM artikli WHERE rbr = :R FOR UPDATE"), {{QStringLiteral("R"), rbr}});
        if (naDugmetu(db, rbr))
            throw Baza::Odbijanje{PORUKA_NA_DUGMETU, {}};
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Aktivan = :A WHERE rbr = :R"),
                     {{QStringLiteral("A"), Kod::Aktivan::Obrisan}, {QStringLiteral("R"), rbr}});
    });
}

Baza::Ishod aktiviraj(const QSqlDatabase& db, int rbr)
{
    return Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Aktivan = :A WHERE rbr = :R"),
                     {{QStringLiteral("A"), Kod::Aktivan::Da}, {QStringLiteral("R"), rbr}});
    });
}

bool dozvoljenZnak(QChar c)
{
    // Also refuses the Serbian letters with diacritics, which the fiscal device cannot take.
    static const QString zabranjeni = QStringLiteral("><\"#$%*()+=!?|\\^@;'&,][{}šŠđĐčČćĆžŽ");
    return !zabranjeni.contains(c);
}

Naziv obradiNaziv(const QString& staro, const QString& novo)
{
    // What was typed: the part of `novo` between what it shares with
    // `staro` at the start and at the end.
    int pocetak = 0;
    // Example: staro "Pivo" and novo "Pi3vo" give pocetak 2.
    while (pocetak < staro.size() && pocetak < novo.size() && staro[pocetak] == novo[pocetak])
        ++pocetak;
    int kraj = 0;
    // The bounds keep the shared end from overlapping the shared start. In the "Pi3vo" example
    // kraj stops at 2, so the typed part is novo.mid(2, 1), which is "3".
    while (kraj < staro.size() - pocetak && kraj < novo.size() - pocetak
           && staro[staro.size() - 1 - kraj] == novo[novo.size() - 1 - kraj])
        ++kraj;
    Naziv n;
    n.tekst = novo.left(pocetak);
    const auto malo = [](QChar c) { return c >= u'a' && c <= u'z'; };
    // Only the typed part is filtered and capitalised; the unchanged start and end are kept
    // exactly as they were.
    for (const QChar c : novo.mid(pocetak, novo.size() - pocetak - kraj)) {
        if (!dozvoljenZnak(c)) {
            n.odbijeno = true;
            continue;
        }
        // A pasted "coca cola" into an empty field becomes "Coca Cola": each a-z letter at the
        // start or after a blank is raised.
        n.tekst += (malo(c) && (n.tekst.isEmpty() || n.tekst.back() == u' ')) ? c.toUpper() : c;
    }
    n.tekst += novo.right(kraj);
    // Covers a first letter that came from the unchanged start, such as when the text before it is
    // deleted.
    if (!n.tekst.isEmpty() && malo(n.tekst[0]))
        n.tekst[0] = n.tekst[0].toUpper();
    return n;
}

} // namespace ArtikliPosao
