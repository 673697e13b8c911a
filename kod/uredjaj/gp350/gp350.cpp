/*
 * Builds the GP 350 receipt text: one fixed-column line per item row, then the CASH, CARD and CHEK
 * lines. An item line is the code, a one-character tariff, the name padded or cut to NAZIV, the
 * price and the quantity, joined with nothing between them. kolona appends a number padded on the
 * right or records why it is too wide. The first row that fails stops the build, leaving bajtovi
 * empty and greska set.
 */
#include "kod/uredjaj/gp350/gp350.h"

#include "platforma/formati.h"

namespace Gp350 {

namespace {

// A number in its column, or the reason it does not fit.
bool kolona(const QString& tekst, int sirina, const QString& sta, int sifra, QString* red, QString* greska)
{
    // A 17-digit code against SIFRA 16 is refused rather than cut.
    if (tekst.size() > sirina) {
        *greska = QStringLiteral("%1 %2 artikla %3 ne staje u kolonu od %4 znakova na računu GP 350. "
                                 "Račun nije izdat.")
                      .arg(sta, tekst).arg(sifra).arg(sirina);
        return false;
    }
    *red += tekst.leftJustified(sirina, u' ');
    return true;
}

} // namespace

Racun racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    Racun r;
    QStringList l;
    for (const HcpStavka& s : stavke) {
        QString red;
        if (!kolona(QString::number(s.sifra), SIFRA, QStringLiteral("Šifra"), s.sifra, &red, &r.greska))
            return r;
        // An empty tariff is refused too, since it would pull every later column one place left.
        const QString tarifa = UredjajFajl::zapis(s.tarifa);
        if (tarifa.size() != 1) {
            r.greska = QStringLiteral("Artikal %1 nema tarifu od jednog znaka (\"%2\") za račun GP 350. "
                                      "Račun nije izdat.").arg(s.sifra).arg(tarifa);
            return r;
        }
        red += tarifa;
        red += UredjajFajl::poravnaj(UredjajFajl::zapis(s.naziv), NAZIV);
        if (!kolona(Formati::opsti(s.cena), CENA, QStringLiteral("Cena"), s.sifra, &red, &r.greska)
            || !kolona(Formati::opsti(s.kolicina), KOLICINA, QStringLiteral("Količina"), s.sifra, &red, &r.greska))
            return r;
        l << red;
    }
    // These three lines are written even when an amount is 0, each behind a fixed-width label.
    l << QStringLiteral("CASH          ") + UredjajFajl::iznosPolja(placanje.gotovina)
      << QStringLiteral("CARD          ") + UredjajFajl::iznosPolja(placanje.kartica)
      << QStringLiteral("CHEK          ") + UredjajFajl::iznosPolja(placanje.cek);
    r.bajtovi = UredjajFajl::linije(l);
    return r;
}

} // namespace Gp350
