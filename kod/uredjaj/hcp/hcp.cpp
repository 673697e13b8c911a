/*
 * Builds the HCP gateway's XML files and delivers a receipt as an article file followed by a
 * receipt file. fajl puts element lines between the XML header and a root element, and every
 * builder here goes through it. saberi merges rows and izSkupa reads them from a query result.
 * isporuciRacun takes both counters, writes ART then RAC, and removes the article file again when
 * the receipt file did not go. odgovor reads the gateway's answer to a file by its name.
 */
#include "kod/uredjaj/hcp/hcp.h"

#include "kod/baza/baza.h"
#include "platforma/skup.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/fajl_spolja.h"
#include "platforma/putanje.h"

#include <QFile>

#include <algorithm>

namespace Hcp {

namespace {

using UredjajFajl::xml;

// Header, opening root tag, the given lines, closing root tag, joined by UredjajFajl::linije.
QByteArray fajl(const QString& koren, const QStringList& redovi)
{
    QStringList sve{UredjajFajl::XmlZaglavlje, u'<' + koren + u'>'};
    sve += redovi;
    sve << QStringLiteral("</") + koren + u'>';
    return UredjajFajl::linije(sve);
}

QString displej(const QString& red1, const QString& red2)
{
    // Each row is padded or cut to RED_DISPLEJA before escaping, so the width counts characters as
    // shown, not entities.
    return QStringLiteral("<DATA CMD=\"DISPLEJ\" RED_1=\"%1\" RED_2=\"%2\" />")
        .arg(xml(UredjajFajl::poravnaj(red1, RED_DISPLEJA)), xml(UredjajFajl::poravnaj(red2, RED_DISPLEJA)));
}

} // namespace

// A row joins another only when the joined line is worth what the two were
// (Pare::spojivo): 10.01 × 0.5 three times stays three lines of 5.00, not
// one of 15.02, so a receipt's lines add up to the bill's total.
QList<HcpStavka> saberi(const QList<HcpStavka>& redovi)
{
    QList<HcpStavka> zbir;
    for (const HcpStavka& s : redovi) {
        // A row merges only with an earlier row of equal code, tariff, price and VAT whose joined
        // line keeps its value; the quantities are then added.
        auto isti = std::find_if(zbir.begin(), zbir.end(), [&](const HcpStavka& z) {
            return z.sifra == s.sifra && z.tarifa == s.tarifa && z.cena == s.cena && z.pdv == s.pdv
                   && Pare::spojivo(z.cena, z.kolicina, s.kolicina);
        });
        if (isti == zbir.end())
            zbir << s;
        else
            isti->kolicina += s.kolicina;
    }
    // stable_sort, not sort, so rows of one code that could not merge stay in the order they first
    // appeared.
    std::stable_sort(zbir.begin(), zbir.end(),
                     [](const HcpStavka& a, const HcpStavka& b) { return a.sifra < b.sifra; });
    return zbir;
}

QList<HcpStavka> izSkupa(const Skup& skup)
{
    QList<HcpStavka> l;
    // Without a PDV column every row keeps pdv 0, so VAT never keeps rows apart.
    const bool imaPdv = skup.imaKolonu(QStringLiteral("PDV"));
    for (int i = 0; i < skup.brojRedova(); ++i) {
        HcpStavka s;
        s.sifra = skup.vrednost(i, QStringLiteral("SifraRobe")).toInt();
        s.naziv = skup.vrednost(i, QStringLiteral("Naziv")).toString();
        s.tarifa = skup.vrednost(i, QStringLiteral("Tarifa")).toString();
        s.cena = skup.vrednost(i, QStringLiteral("Cena")).toDouble();
        s.kolicina = skup.vrednost(i, QStringLiteral("Kolicina")).toDouble();
        if (imaPdv)
            s.pdv = skup.vrednost(i, QStringLiteral("PDV")).toDouble();
        l << s;
    }
    return l;
}

QByteArray artikli(const QList<HcpStavka>& stavke)
{
    QStringList redovi;
    for (const HcpStavka& s : stavke) {
        const QString sifra = QString::number(s.sifra);
        // Code 32000 is written as PLU="-1" BCR="32000", code 150 as PLU="150" BCR="-1".
        const bool bcr = s.sifra >= BCR_OD;
        // PRC here is an integer in para (Formati::uPare), while the receipt file writes decimal
        // prices.
        redovi << QStringLiteral("    <DATA PLU=\"%1\" DESC=\"%2\" VAT=\"%3\" BCR=\"%4\" PRC=\"%5\" DEP=\"1\" MES=\"0\" />")
                      .arg(bcr ? QStringLiteral("-1") : sifra, xml(UredjajFajl::skrati(s.naziv, NAZIV_ARTIKLA)),
                           xml(s.tarifa), bcr ? sifra : QStringLiteral("-1"),
                           QString::number(Formati::uPare(s.cena)));
    }
    return fajl(QStringLiteral("ARTICAL"), redovi);
}

// BCR in the receipt file is always the article code, whichever attribute the article file used.
QByteArray racun(const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    QStringList redovi;
    for (const HcpStavka& s : stavke)
        redovi << QStringLiteral("    <DATA BCR=\"%1\" PRC=\"%2\" AMN=\"%3\" />")
                      .arg(QString::number(s.sifra), Formati::opsti(s.cena), Formati::opsti(s.kolicina));
    // The gateway's payment element has no blank before "/>".
    const std::pair<char, qint64> placanja[] = {
        {'G', placanje.gotovina}, {'K', placanje.kartica}, {'C', placanje.cek}};
    for (const auto& [nacin, iznos] : placanja) {
        if (iznos != 0)
            redovi << QStringLiteral("    <DATA PAY=\"%1\" AMN=\"%2\"/>")
                          .arg(QString(QLatin1Char(nacin)), Formati::opsti(Formati::izPara(iznos)));
    }
    return fajl(QStringLiteral("RACUN"), redovi);
}

QByteArray displejArtikal(const QString& naziv, double mpCena)
{
    return fajl(QStringLiteral("CMD"), {displej(naziv, Formati::opsti(mpCena))});
}

QByteArray displejMirovanje()
{
    return fajl(QStringLiteral("CMD"), {displej(QStringLiteral("   Fiskalne kase"), QStringLiteral("   Zundermal RS"))});
}

IsporukaRacuna isporuciRacun(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder,
                             const QList<HcpStavka>& stavke, const HcpPlacanje& placanje)
{
    IsporukaRacuna r;
    r.saArtiklima = true;
    int brojArtikala = 0, brojRacuna = 0;
    // Both numbers are taken before any file is written; if one cannot be taken, nothing is
    // written and the reason is in r.artikli.greska.
    try {
        brojArtikala = UredjajFajl::sledeciBroj(db, brojKase, UredjajFajl::HcpArt);
        brojRacuna = UredjajFajl::sledeciBroj(db, brojKase, UredjajFajl::HcpRac);
    } catch (const BazaGreska& e) {
        r.artikli.greska = QStringLiteral("Brojevi fajlova računa nisu dodeljeni: %1").arg(e.poruka());
        return r;
    }
    r.artikli = UredjajFajl::napisiPod(brojArtikala, UredjajFajl::HcpArt, ciljniFolder, artikli(stavke));
    // Name and number are set first, so a receipt file that is never attempted still reports which
    // RAC it would have been.
    r.racun.broj = brojRacuna;
    r.racun.ime = UredjajFajl::HcpRac.ime(brojRacuna);
    // The receipt file is built and written only after the article file was delivered.
    if (r.artikli.ok)
        r.racun = UredjajFajl::napisiPod(brojRacuna, UredjajFajl::HcpRac, ciljniFolder, racun(stavke, placanje));
    // A receipt that did not go takes its article file back while the
    // gateway has not read it yet: the device gets no articles for a receipt
    // that never comes.  One the gateway took already is harmless (article
    // data only); its number stays used either way.
    if (r.artikli.ok && !r.racun.ok && !r.artikli.putanja.isEmpty() && QFile::remove(r.artikli.putanja))
        r.artikli.putanja.clear();
    return r;
}

bool odgovor(const QString& ime, QStringList* linije, QString* greska)
{
    // An empty name or one holding a path separator would leave the answer folder, so it counts as
    // no answer.
    if (ime.isEmpty() || ime.contains(u'/') || ime.contains(u'\\'))
        return false;
    const QString put = Putanje::mapirajFolder(FOLDER_ODGOVORA) + u'/' + ime;
    if (!QFile::exists(put))
        return false;
    // A file past FajlSpolja::NAJVISE or one that cannot be read yields no value, with greska set
    // by the reader.
    const std::optional<QByteArray> b = FajlSpolja::procitaj(put, FajlSpolja::NAJVISE, greska);
    if (!b)
        return false;
    QString tekst = QString::fromUtf8(*b);
    // Removing CR makes CR LF and LF files split the same way.
    tekst.remove(u'\r');
    QStringList l = tekst.split(u'\n');
    // The empty piece after a final line break is dropped: "OK\r\n" gives ["OK"], and an empty
    // file gives no lines.
    if (tekst.isEmpty() || tekst.endsWith(u'\n'))
        l.removeLast();
    *linije = l;
    return true;
}

} // namespace Hcp
