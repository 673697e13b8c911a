/*
 * Builds the files for re-sending a stored bill's receipt. hcpRedovi turns the stored items into
 * HCP rows with the stored name and the price rounded to two decimals, and the HCP builders and
 * delivery take those rows. gp350 builds the GP 350 text one line per item in fixed-width columns
 * and stops at the first value that does not fit. isporuciGp350 writes and delivers only when that
 * text was built.
 */
#include "kod/uredjaj/zajednicko/ponovljeni_racun.h"

#include "kod/baza/baza.h"
#include "kod/uredjaj/gp350/gp350.h"
#include "platforma/formati.h"

namespace PonovljeniRacun {

namespace {

// The price rounded to two decimals, as the re-issued receipt carries it.
double naDveDecimale(double cena)
{
    // The price is turned into hundredths and back, so it keeps at most two decimals.
    return Formati::izPara(Formati::uPare(cena));
}

// The HCP rows: the stored name, the price in hundredths.
QList<HcpStavka> hcpRedovi(const QList<Stavka>& stavke)
{
    QList<HcpStavka> r;
    for (const Stavka& s : stavke) {
        HcpStavka h;
        h.sifra = s.sifra;
        h.naziv = s.imeRobe;
        h.tarifa = s.tarifa;
        h.cena = naDveDecimale(s.cena);
        h.kolicina = s.kolicina;
        r << h;
    }
    return r;
}

// Pads `tekst` with spaces to `sirina` and appends it to `red`: width 5 and "12" give "12   ". A
// longer text is never cut: `red` is left as it was, and `greska` names the field, the value, the
// article and the width.
bool kolona(const QString& tekst, int sirina, const QString& sta, int sifra, QString* red, QString* greska)
{
    if (tekst.size() > sirina) {
        *greska = QStringLiteral("%1 %2 artikla %3 ne staje u kolonu od %4 znakova na računu GP 350. "
                                 "Račun nije izdat.")
                      .arg(sta, tekst).arg(sifra).arg(sirina);
        return false;
    }
    *red += tekst.leftJustified(sirina, u' ');
    return true;
}

// Only the receipt member is set; the other members keep their defaults.
IsporukaRacuna jedanFajl(const Isporuka& i)
{
    IsporukaRacuna r;
    r.racun = i;
    return r;
}

} // namespace

QByteArray hcpArtikli(const QList<Stavka>& stavke)
{
    return Hcp::artikli(hcpRedovi(stavke));
}

QByteArray hcpRacun(const QList<Stavka>& stavke, const HcpPlacanje& placanje)
{
    return Hcp::racun(hcpRedovi(stavke), placanje);
}

SadrzajFajla gp350(const QList<Stavka>& stavke, const HcpPlacanje& placanje)
{
    SadrzajFajla r;
    QStringList l;
    for (const Stavka& s : stavke) {
        QString red;
        if (!kolona(QString::number(s.sifra), Gp350::SIFRA, QStringLiteral("Šifra"), s.sifra, &red, &r.greska))
            return r;
        const QString tarifa = UredjajFajl::zapis(s.tarifa);
        // An empty tariff, or one longer than a single character, stops the receipt.
        if (tarifa.size() != 1) {
            r.greska = QStringLiteral("Artikal %1 nema tarifu od jednog znaka (\"%2\") za račun GP 350. "
                                      "Račun nije izdat.").arg(s.sifra).arg(tarifa);
            return r;
        }
        red += tarifa;
        // The name is not checked by kolona, so its length never stops the receipt.
        red += UredjajFajl::poravnaj(UredjajFajl::zapis(s.naziv), Gp350::NAZIV);
        if (!kolona(Formati::dveDecimale(s.cena), Gp350::CENA, QStringLiteral("Cena"), s.sifra, &red, &r.greska)
            || !kolona(Formati::opsti(s.kolicina), Gp350::KOLICINA, QStringLiteral("Količina"), s.sifra, &red,
                       &r.greska))
            return r;
        l << red;
    }
    // The payment amounts are in hundredths.
    const auto iznos = [](qint64 pare) { return Formati::dveDecimale(Formati::izPara(pare)); };
    l << QStringLiteral("CASH          ") + iznos(placanje.gotovina)
      << QStringLiteral("CARD          ") + iznos(placanje.kartica)
      << QStringLiteral("CHEK          ") + iznos(placanje.cek);
    r.bajtovi = UredjajFajl::linije(l);
    return r;
}

IsporukaRacuna isporuciHcp(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                           const QList<Stavka>& stavke, const HcpPlacanje& placanje)
{
    return Hcp::isporuciRacun(db, brojKase, ciljniFolder, hcpRedovi(stavke), placanje);
}

IsporukaRacuna isporuciGp350(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                             const QList<Stavka>& stavke, const HcpPlacanje& placanje)
{
    const SadrzajFajla t = gp350(stavke, placanje);
    if (!t.ok()) {
        Isporuka i;
        // No file is written, and the delivery carries only the reason.
        i.greska = t.greska;   // before a number is taken
        return jedanFajl(i);
    }
    return jedanFajl(UredjajFajl::napisi(db, brojKase, Gp350::Tekst, ciljniFolder, t.bajtovi));
}

} // namespace PonovljeniRacun
