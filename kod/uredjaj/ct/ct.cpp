/*
 * Sends a receipt to the CT gateway through files and reads its answer. isporuci first brings the
 * till's blu_plu mirror up to date row by row through uOgledalu, which decides which articles go
 * into Artikli.xml. It then writes the articles, the receipt items and the payments, and the load
 * command with a pause when an article changed. Next it clears the old MainOut.dat and writes the
 * print command last. sacekajOdgovor then polls for MainOut.dat and maps its first line through
 * the odgovor table. The builders artikli, artRacun, placanja and mainIn only produce bytes, and
 * every file goes into folder().
 */
#include "kod/uredjaj/ct/ct.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/ceo_fajl.h"
#include "platforma/formati.h"
#include "platforma/fajl_spolja.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QDir>
#include <QFile>

namespace Ct {

// It stays empty unless something assigns it. isporuci calls it only after the print command was
// written, and only when it is set.
std::function<void()> posleKomande;

namespace {

// This is the first line of all three XML files; each builder then adds its own DOCTYPE and root
// element.
const QString DEKLARACIJA = QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>");

// The name is cleaned before it is cut to NAZIV (28) characters, because cleaning can lengthen it:
// each W becomes VV. Dep and Mes are always 0, and the tariff and barcode are XML-escaped.
QString plu(const Stavka& s)
{
    return QStringLiteral("    <Plu Des=\"%1\" Price=\"%2\" Vat=\"%3\" Dep=\"0\" Mes=\"0\">%4</Plu>")
        .arg(ocistiNaziv(s.naziv).left(NAZIV), Formati::opsti(s.cena), UredjajFajl::xml(s.tarifa),
             UredjajFajl::xml(s.barkod));
}

// Every path here is built on FOLDER as Putanje::mapirajFolder maps it, while the messages shown
// to the user still name FOLDER itself.
QString folder()
{
    return Putanje::mapirajFolder(FOLDER);
}

// The gateway reads these fixed names and leaves them in place: each is
// replaced whole (a temporary file renamed over it), never seen half
// written, and counts only once it is on the disk: a full disk refuses the
// receipt and leaves the previous file as it was.
bool upisi(const QString& ime, const QByteArray& bajtovi, QString* greska)
{
    QString razlog;
    if (!CeoFajl::upisi(folder() + u'/' + ime, bajtovi, &razlog)) {
        *greska = QStringLiteral("Fajl %1 nije upisan u %2: %3").arg(ime, FOLDER, razlog);
        return false;
    }
    return true;
}

// This till's mirror row of the article: inserted or repriced.  Whether
// the article must be sent.
bool uOgledalu(const QSqlDatabase& db, int brojKase, const Stavka& s)
{
    // The article is looked up by barcode (BC) and till (K); only the first row found is compared.
    Upit u = Katalog::upit(QStringLiteral("QBluPluCT"));
    u.postavi(QStringLiteral("BC"), s.barkod);
    u.postavi(QStringLiteral("K"), brojKase);
    bool salji = true;
    try {
        const Skup m = u.otvori(db);
        if (m.prazan()) {
            // With no row yet the article is new for this till and is inserted. A tariff that is
            // not a number is stored as VAT code 0, since toInt gives 0 on failure.
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO blu_plu (DESCRIPTION, PRICE, VAT_CODE, BAR_CODE, BrojKase)"
                " VALUES (:DESCRIPTION, :PRICE, :VAT_CODE, :BAR_CODE, :BrojKase)"),
                {{QStringLiteral("DESCRIPTION"), ocistiNaziv(s.naziv)},
                 {QStringLiteral("PRICE"), s.cena},
                 {QStringLiteral("VAT_CODE"), s.tarifa.trimmed().toInt()},
                 {QStringLiteral("BAR_CODE"), s.barkod},
                 {QStringLiteral("BrojKase"), brojKase}});
        } else if (Formati::uPare(m.vrednost(0, QStringLiteral("PRICE")).toDouble()) != Formati::uPare(s.cena)) {
            // When a row exists but its price differs once both sides go through Formati::uPare,
            // only the price is updated; the name and tariff stay as first stored.
            Baza::izvrsi(db, QStringLiteral(
                "UPDATE blu_plu SET PRICE = :PRICE WHERE BAR_CODE = :BAR_CODE AND BrojKase = :BrojKase"),
                {{QStringLiteral("PRICE"), s.cena},
                 {QStringLiteral("BAR_CODE"), s.barkod},
                 {QStringLiteral("BrojKase"), brojKase}});
        } else {
            // The price is the same after uPare, so the device already has this article and it is
            // left out of Artikli.xml.
            salji = false;
        }
    } catch (const BazaGreska& e) {
        // A database error is only logged. salji is still true at this point, so the article is
        // sent anyway and the receipt goes on.
        qWarning("Quelmari: CT ogledalo artikla %s: %s", qPrintable(s.barkod), qPrintable(e.poruka()));
    }
    return salji;
}

} // namespace

QString ocistiNaziv(const QString& naziv)
{
    QString r;
    // Example, for a name that ocisti leaves as it is: "Whisky & Co" becomes "VVhiski   Co", with
    // the & turned into a blank between the two blanks already there.
    for (const QChar c : UredjajFajl::ocisti(naziv)) {
        switch (c.unicode()) {
        case u'"': case u'&': case u'<': case u'>': r += u' '; break;
        case u'Q': r += QStringLiteral("Ku"); break;
        case u'W': r += QStringLiteral("VV"); break;
        case u'X': r += QStringLiteral("Ks"); break;
        case u'Y': r += u'I'; break;
        case u'q': r += QStringLiteral("ku"); break;
        case u'w': r += QStringLiteral("vv"); break;
        case u'x': r += QStringLiteral("ks"); break;
        case u'y': r += u'i'; break;
        default: r += c; break;
        }
    }
    return r;
}

// An empty list still gives a complete file holding only the root element, and isporuci writes it
// that way when no article changed.
QByteArray artikli(const QList<Stavka>& artikli)
{
    QStringList l{DEKLARACIJA, QStringLiteral("<!DOCTYPE Artikli SYSTEM \"Artikli.dtd\">"), QStringLiteral("<Artikli>")};
    for (const Stavka& s : artikli)
        l << plu(s);
    l << QStringLiteral("</Artikli>");
    return UredjajFajl::linije(l);
}

// Rows carry only the quantity and the barcode; an article's price is sent only in Artikli.xml.
QByteArray artRacun(const QList<Stavka>& stavke)
{
    QStringList l{DEKLARACIJA, QStringLiteral("<!DOCTYPE ArtRacun SYSTEM \"ArtRAcun.dtd\">"), QStringLiteral("<ArtRacun>")};
    for (const Stavka& s : stavke)
        l << QStringLiteral("<Plu kol=\"%1\">%2</Plu>").arg(Formati::opsti(s.kolicina), UredjajFajl::xml(s.barkod));
    l << QStringLiteral("</ArtRacun>");
    return UredjajFajl::linije(l);
}

QByteArray placanja(qint64 gotovina, qint64 kartica, qint64 cek)
{
    QStringList l{DEKLARACIJA, QStringLiteral("<!DOCTYPE Placanja SYSTEM \"Placanja.dtd\">"), QStringLiteral("<Placanja>")};
    // All three rows are always written, zero amounts included, in the order cash, card, cheque
    // with kinds 1, 3, 2. Amounts arrive in para and pass through Formati::izPara before
    // Formati::opsti formats them.
    const std::pair<qint64, char> redovi[] = {{gotovina, '1'}, {kartica, '3'}, {cek, '2'}};
    for (const auto& [iznos, vrsta] : redovi)
        l << QStringLiteral("    <Vrsta kol=\"%1\">%2</Vrsta>")
                 .arg(Formati::opsti(Formati::izPara(iznos)), QString(QLatin1Char(vrsta)));
    l << QStringLiteral("</Placanja>");
    return UredjajFajl::linije(l);
}

QByteArray mainIn(char komanda)
{
    // MainIn.dat holds the command character as its only line, and each write replaces the
    // previous command.
    return UredjajFajl::linije({QString(QLatin1Char(komanda))});
}

std::optional<Odgovor> odgovor(const QString& kod)
{
    // The keys are matched against the trimmed first line of MainOut.dat, exactly as written.
    static const QHash<QString, QString> tabela{
        {QStringLiteral("0"), QStringLiteral("Račun je naplaćen.\r\nOčekujte fiskalni isečak")},
        {QStringLiteral("2"), QStringLiteral("Nije dobro unet artikal.")},
        {QStringLiteral("100"), QStringLiteral(" Ne pravilan barCode .")},
        {QStringLiteral("101"), QStringLiteral("Ne pravilno formiran  \r\n naziv artikla.")},
        {QStringLiteral("102"), QStringLiteral("ne pravilno formirana  \r\n cena")},
        {QStringLiteral("103"), QStringLiteral("ne pravilno formirana  \r\n poreska stopa")},
        {QStringLiteral("104"), QStringLiteral("ne pravilno formirano  \r\n odeljenje")},
        {QStringLiteral("105"), QStringLiteral("ne pravilno formirana  \r\n jedinica mere")},
        {QStringLiteral("106"), QStringLiteral("ne pravilan format  \r\n kolicine")},
        {QStringLiteral("108"), QStringLiteral("dostignut maks broj \r\n programiranih artikala")},
        {QStringLiteral("109"), QStringLiteral("Greska pri brisanju")},
        {QStringLiteral("110"), QStringLiteral("Za izvrsenje operacije mora \r\n se uraditi dnevni izvestaj")},
        {QStringLiteral("112"),
         QStringLiteral(" Greska na stampacu \r\n ( podignuta glava stampaca, \r\n nedostaje papir itd) ")},
        {QStringLiteral("47"), QStringLiteral(" Ne definisana  \r\n poreska stopa ")},
        {QStringLiteral("8"), QStringLiteral(" nepravilno uneta  \r\n vrednost ")},
        {QStringLiteral("3"), QStringLiteral(" vrednost kolicina * cena \r\n je prevelika za racun ")},
        {QStringLiteral("1"), QStringLiteral(" nemogucnost izvrsenja  \r\n operacije ")},
        {QStringLiteral("-1"), QStringLiteral(" no connection ")},
        {QStringLiteral("-2"), QStringLiteral("ne inicijalizovan port")},
        {QStringLiteral("-3"), QStringLiteral("ne postoji port")},
        {QStringLiteral("-4"), QStringLiteral(" zauzet port ")},
        {QStringLiteral("-5"), QStringLiteral("ne mogucnost  \r\n komunikacije sa portom")},
        {QStringLiteral("-6"), QStringLiteral(" ne podrzavanje rada  \r\n javax.comm paketa ")},
        {QStringLiteral("-21"), QStringLiteral("greska u uredjaju")},
        {QStringLiteral("-22"), QStringLiteral(" postoji zapocet  \r\n racun operacija odbijena ")},
        {QStringLiteral("-23"), QStringLiteral(" ne moze se stornirati  \r\n racun mora se ponistiti ")},
        {QStringLiteral("-25"), QStringLiteral("Ne pravilno  \r\n formirani podaci")},
        {QStringLiteral("-26"), QStringLiteral("Ne postoji file  \r\n ( isbrisan) corrupted")},
        {QStringLiteral("-27"), QStringLiteral(" ne pravilan  \r\n format xml file ")},
        {QStringLiteral("-28"), QStringLiteral("Ne postoji \r\n  definicija artikla")},
        {QStringLiteral("-29"), QStringLiteral("Ne pravilno \r\n  formiran racun")},
        {QStringLiteral("-30"), QStringLiteral("prevelik broj  \r\n artikala za jedan racun")},
        {QStringLiteral("-31"), QStringLiteral(" prevelik broj stavki  \r\n placanja za jedan racun ")},
        {QStringLiteral("-33"), QStringLiteral("ne pravilan format \r\n  vrste placanja")},
        {QStringLiteral("-34"), QStringLiteral("ne pravilan format  \r\n vrednosti placanja")},
        {QStringLiteral("-35"), QStringLiteral("ne validna vrednost \r\n  com porta")},
        {QStringLiteral("-37"), QStringLiteral("U kasi nema racuna")},
        {QStringLiteral("-38"), QStringLiteral("ne pravilno setovana  \r\n brzina prenosa")},
    };
    // A code missing from the table gives no Odgovor at all, so sacekajOdgovor leaves odgovor
    // empty while bezOdgovora stays false.
    const auto it = tabela.constFind(kod);
    if (it == tabela.cend())
        return std::nullopt;
    // Only the code "0" counts as success; every other listed code is shown as a failure.
    return Odgovor{it.value(), kod == u"0"};
}

bool dostupan(QString* greska)
{
    // Only the folder's presence is checked. greska may be null when the caller wants just the
    // answer.
    if (QDir(folder()).exists())
        return true;
    if (greska)
        *greska = QStringLiteral("Fajl Artikli.xml nije upisan: ne postoji folder %1").arg(FOLDER);
    return false;
}

Ishod isporuci(const QSqlDatabase& db, int brojKase, const QList<Stavka>& stavke, qint64 gotovina,
               qint64 kartica, qint64 cek)
{
    Ishod r;
    // A missing folder ends the call here, before any mirror row is touched.
    if (!dostupan(&r.greska))
        return r;
    QList<Stavka> noviIliPromenjeni;
    // Mirror rows are written before any file is sent, so a later failed write leaves the mirror
    // already updated. Example: three items, one of them repriced, give one row in Artikli.xml,
    // three in ArtRacun.xml, and the load command.
    for (const Stavka& s : stavke) {
        if (uOgledalu(db, brojKase, s))
            noviIliPromenjeni << s;
    }
    r.ucitaniArtikli = !noviIliPromenjeni.isEmpty();
    const QString odgovorFajl = folder() + QStringLiteral("/MainOut.dat");
    // The || chain stops at the first failing write, leaving its message in r.greska and the later
    // files unwritten. Artikli.xml is written even when it holds no article.
    if (!upisi(QStringLiteral("Artikli.xml"), artikli(noviIliPromenjeni), &r.greska)
        || !upisi(QStringLiteral("ArtRacun.xml"), artRacun(stavke), &r.greska)
        || !upisi(QStringLiteral("Placanja.xml"), placanja(gotovina, kartica, cek), &r.greska))
        return r;
    if (r.ucitaniArtikli) {
        // The load and the print command both go into MainIn.dat. The pause of PAUZA_UCITAVANJA_MS
        // (2000 ms) lies between '1' and the write of '2' that replaces it.
        if (!upisi(QStringLiteral("MainIn.dat"), mainIn('1'), &r.greska))
            return r;
        Sat::spavaj(PAUZA_UCITAVANJA_MS);
    }
    // The previous answer goes before the print command, so what is read
    // below can only be this receipt's.
    if (QFile::exists(odgovorFajl) && !QFile::remove(odgovorFajl)) {
        r.greska = QStringLiteral("Stari odgovor kase %1MainOut.dat se ne može obrisati.").arg(FOLDER);
        return r;
    }
    if (!upisi(QStringLiteral("MainIn.dat"), mainIn('2'), &r.greska))
        return r;
    // From here ok means every file and the print command were written; the answer is not known
    // yet.
    r.ok = true;
    if (posleKomande)
        posleKomande();
    return r;
}

void sacekajOdgovor(Ishod& r)
{
    // Nothing was sent, so there is nothing to wait for and r is left untouched.
    if (!r.ok)
        return;
    const QString odgovorFajl = folder() + QStringLiteral("/MainOut.dat");
    // There are POKUSAJA_ODGOVORA + 1 looks with a pause only between them. That makes 51 looks
    // and 50 pauses of 200 ms, about 10 s in all before giving up.
    for (int i = 0; i <= POKUSAJA_ODGOVORA; ++i) {
        if (QFile::exists(odgovorFajl)) {
            // An answer is one short line: a file past the limit is not read.
            QString greska;
            const std::optional<QByteArray> b = FajlSpolja::procitaj(odgovorFajl, FajlSpolja::NAJVISE, &greska);
            if (!b) {
                r.greska = QStringLiteral("Odgovor kase %1MainOut.dat nije pročitan: %2").arg(FOLDER, greska);
                return;
            }
            // Only the first line counts. trimmed drops the CR of a CR LF ending and any
            // surrounding blanks, so "-22\r\n" gives the code "-22".
            const qsizetype kraj = b->indexOf('\n');
            const QString kod = QString::fromUtf8(kraj < 0 ? *b : b->left(kraj)).trimmed();
            // The first file seen ends the wait, whether or not its code is known.
            r.odgovor = odgovor(kod);
            return;
        }
        if (i < POKUSAJA_ODGOVORA)
            Sat::spavaj(RAZMAK_ODGOVORA_MS);
    }
    // This is reached only when no look found the file. greska stays empty, so this flag alone
    // reports the missing answer.
    r.bezOdgovora = true;
}

Ishod posalji(const QSqlDatabase& db, int brojKase, const QList<Stavka>& stavke, qint64 gotovina,
              qint64 kartica, qint64 cek)
{
    // The files are written and then waited for in one call; only isporuci uses the database.
    Ishod r = isporuci(db, brojKase, stavke, gotovina, kartica, cek);
    sacekajOdgovor(r);
    return r;
}

} // namespace Ct
