/*
 * Builds EI Partner bon files as fixed-width text records and delivers them. bon turns a number, a
 * time, the item rows and the payment into a header record, one 200 record per item and one 300
 * record per non-zero amount. It refuses the whole bon with a message when any field does not fit.
 * isporuciRacun checks the rows with a trial bon first, then takes a number from the till's
 * counter and writes the real bon through UredjajFajl.
 */
#include "kod/uredjaj/ei_partner/ei_partner.h"

#include "kod/baza/baza.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <cmath>

namespace EiPartner {

namespace {

// `v` zero-padded to `sirina` digits; empty when it is not a whole number
// from 0 to the largest the width holds.
QString cifre(double v, int sirina)
{
    if (!std::isfinite(v) || v < 0 || v >= std::pow(10.0, sirina))
        return {};
    // Example: cifre(1250, 9) gives "000001250", while cifre(1e9, 9) and cifre(-1, 9) both give an
    // empty string.
    return QString::number(static_cast<qint64>(v)).rightJustified(sirina, u'0');
}

QString artikal(const HcpStavka& s)
{
    // This is used only in error messages: the article code, then its name.
    return QStringLiteral("%1 %2").arg(s.sifra).arg(UredjajFajl::zapis(s.naziv).trimmed());
}

} // namespace

QString imeBona(int broj)
{
    return Bon.ime(broj);
}

SadrzajFajla bon(int broj, const QDateTime& vreme, const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    SadrzajFajla r;
    // The check comes first so the five-digit field of the header never gets a number that
    // overflows it.
    if (broj < 1 || broj > NAJVECI_BROJ) {
        r.greska = QStringLiteral("Fiskalni račun nije izdat: broj bona %1 nije od 1 do %2.").arg(broj).arg(NAJVECI_BROJ);
        return r;
    }
    QStringList l;
    // Example: bon 42 is written as "00042" after the date and time.
    l << QStringLiteral("100") + vreme.toString(u"ddMMyyyyHHmmss")
             + QString::number(broj).rightJustified(5, u'0') + QStringLiteral("03");
    for (const HcpStavka& s : stavke) {
        // Halves to even on the binary value: 0.125 -> 12, 0.375 -> 38.
        const QString cena = cifre(std::nearbyint(s.cena * 100.0), 9);
        // Example: price 12.5 gives 1250, written "000001250", and quantity 0.5 gives 500, written
        // "00000500".
        const QString kolicina = cifre(std::nearbyint(s.kolicina * 1000.0), 8);
        if (cena.isEmpty()) {
            r.greska = QStringLiteral("Fiskalni račun nije izdat: cena %1 artikla %2 nije od 0 do 9,999,999.99.")
                           .arg(Formati::opsti(s.cena), artikal(s));
            return r;
        }
        if (kolicina.isEmpty()) {
            r.greska = QStringLiteral("Fiskalni račun nije izdat: količina %1 artikla %2 nije od 0 do 99,999.999.")
                           .arg(Formati::opsti(s.kolicina), artikal(s));
            return r;
        }
        // The code is cut to 13 characters by leftJustified's truncate flag. The name and tariff
        // are padded and cut by KomandniFajl::poravnaj.
        l << QStringLiteral("200") + KomandniFajl::poravnaj(s.naziv, NAZIV) + cena + kolicina + QStringLiteral("00")
                 + QString::number(s.sifra).leftJustified(13, u' ', true) + u'0'
                 + KomandniFajl::poravnaj(s.tarifa, 1);
    }
    const std::pair<const char*, qint64> placanja[] = {
        {"00", placanje.gotovina}, {"01", placanje.cek}, {"02", placanje.kartica}};
    for (const auto& [vrsta, pare] : placanja) {
        // A zero amount writes no record, so a bon paid only in cash has a single 300 line.
        if (pare == 0)
            continue;
        // 99999999999 para is the largest amount that eleven digits hold.
        if (pare < 0 || pare > Q_INT64_C(99999999999)) {
            r.greska = QStringLiteral("Fiskalni račun nije izdat: iznos %1 nije od 0 do 999,999,999.99.")
                           .arg(Formati::dveDecimale(Formati::izPara(pare)));
            return r;
        }
        l << QStringLiteral("300") + QString::number(pare).rightJustified(11, u'0') + QLatin1String(vrsta);
    }
    r.bajtovi = UredjajFajl::linije(l);
    return r;
}

Isporuka isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                       const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    Isporuka r;
    // Rows that cannot make a bon take no number.
    const SadrzajFajla provera = bon(1, Sat::sada(), stavke, placanje);
    if (!provera.ok()) {
        r.greska = provera.greska;
        return r;
    }
    try {
        // The counter advances only after the trial bon has passed.
        r.broj = UredjajFajl::sledeciBroj(db, brojKase, Bon);
    } catch (const BazaGreska& e) {
        r.greska = QStringLiteral("Broj bona nije dodeljen: %1").arg(e.poruka());
        return r;
    }
    // The bon is built again with the real number and a fresh time. The range check in bon also
    // refuses a counter value past 99999.
    const SadrzajFajla s = bon(r.broj, Sat::sada(), stavke, placanje);
    if (!s.ok()) {
        r.greska = s.greska;
        return r;
    }
    UredjajFajl::Opcije o;
    o.napraviRadni = false;
    return UredjajFajl::napisiPod(r.broj, Bon, ciljniFolder, s.bajtovi, o);
}

} // namespace EiPartner
