// Bytes of the device files: the HCP article file, receipt file, text
// document and customer display command, the Galeb receipt packet and the
// GP 350 receipt text, against expected files and single lines.

#include "kod/uredjaj/galeb/galeb.h"
#include "kod/uredjaj/gp350/gp350.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "platforma/skup.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QXmlStreamReader>

namespace {

// Reads the expected bytes from the folder `folder` (default "hcp") under the path TestBaza::izvor
// gives for "/golden/". A missing file ends the whole run with qFatal rather than failing one
// comparison. The raw bytes are returned, so comparisons against them are byte for byte, line
// endings and UTF-8 encoding included.
QByteArray ocekivano(const QString& ime, const QString& folder = QStringLiteral("hcp"))
{
    // For example, ocekivano("ABC_stavke.xml", "galeb") opens galeb/ABC_stavke.xml under that
    // path.
    QFile f(TestBaza::izvor(QStringLiteral("/golden/")) + folder + u'/' + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

// Lines of a file; every line must end with CR LF, the last one included.
QStringList redovi(const QByteArray& b)
{
    // A file without a final CR LF yields one marker line instead of its lines, so any comparison
    // or value(n) lookup fails with a readable value.
    if (!b.endsWith("\r\n"))
        return {QStringLiteral("<no CR LF at the end>")};
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty last element, which removeLast drops. A
    // bare LF or CR inside a line stays in that line.
    QStringList l = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

// Sets only code, name, tariff, price and quantity; every other HcpStavka field keeps its default.
HcpStavka stavka(int sifra, const QString& naziv, const QString& tarifa, double cena, double kolicina)
{
    HcpStavka s;
    s.sifra = sifra;
    s.naziv = naziv;
    s.tarifa = tarifa;
    s.cena = cena;
    s.kolicina = kolicina;
    return s;
}

// The rows of both expected receipt files: the PLU/BCR switch, para rounding
// halves to even, a name cut inside Serbian letters, a name to escape.
QList<HcpStavka> stavkeRacuna()
{
    // Codes 31999 and 32000 fall on either side of the PLU/BCR switch shown in redArtikla. Price
    // 0.125 gives 12 para and 1.005 gives 100.
    return {
        stavka(7, QStringLiteral("Coca Cola 0,25"), QStringLiteral("3"), 150, 2),
        stavka(31999, QStringLiteral("Espresso"), QStringLiteral("3"), 123.45, 0.5),
        stavka(32000, QStringLiteral("Kisela voda"), QStringLiteral("4"), 0.125, 1),
        stavka(32001, QStringLiteral("Pizza capricciosa sa dodatnim sižćčevapi"), QStringLiteral("3"), 1.005, 3),
        stavka(12, QStringLiteral("Čaj\t\"Kamilica\" & med <vruć>"), QStringLiteral("3"), 99.5, 1.25),
    };
}

// Rows of the expected Galeb packet: code and name cut to 32 characters
// together, escapes, a control character.
QList<HcpStavka> stavkeGaleba()
{
    // Tariff "0" and the trailing \x01 go through the packet, which galebPaket also parses as XML.
    return {
        stavka(7, QStringLiteral("Kafa"), QStringLiteral("3"), 150, 2),
        stavka(12345, QStringLiteral("Pljeskavica punjena sa kajmako"), QStringLiteral("4"), 99.5, 0.5),
        stavka(32000, QStringLiteral("Čaj \"Lipa\" & med <vruć>\x01"), QStringLiteral("0"), 0.125, 1),
    };
}

// Amounts are in para: 100000 is printed as 1000 and 50 as 0.5. The argument order is cash, card,
// cheque.
HcpPlacanje iznosi(qint64 gotovina, qint64 kartica, qint64 cek)
{
    HcpPlacanje p;
    p.gotovina = gotovina;
    p.kartica = kartica;
    p.cek = cek;
    return p;
}

} // namespace

// Each slot compares device output either with a whole expected file or with one line taken by
// index from redovi.
class TstHcp : public QObject {
    Q_OBJECT

private slots:
    // The payment is 1000 cash, 24.36 card and 0.50 cheque, the same as iznosi(100000, 2436, 50).
    void artikliIRacun()
    {
        QCOMPARE(Hcp::artikli(stavkeRacuna()), ocekivano(QStringLiteral("ART_stavke.xml")));
        HcpPlacanje p;
        p.gotovina = 100000;
        p.kartica = 2436;
        p.cek = 50;
        QCOMPARE(Hcp::racun(stavkeRacuna(), p), ocekivano(QStringLiteral("RAC_stavke.xml")));
    }

    // One article as its DATA line of the article file and of the receipt file.
    void redArtikla_data()
    {
        QTest::addColumn<int>("sifra");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("kolicina");
        // art is the DATA line of the article file and rac the DATA line of the receipt file for
        // the same article.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("rac");

        // Exactly one of PLU and BCR holds the code and the other holds -1. PRC is the price as a
        // whole number of para, while the receipt line writes the price and quantity in units with
        // no trailing zeros.
        const QString a = QStringLiteral("    <DATA PLU=\"%1\" DESC=\"Kafa\" VAT=\"3\" BCR=\"%2\" PRC=\"%3\" DEP=\"1\" MES=\"0\" />");
        const QString r = QStringLiteral("    <DATA BCR=\"%1\" PRC=\"%2\" AMN=\"%3\" />");
        // 31999 is the highest code written in PLU in these rows, and 32000 is the lowest written
        // in BCR.
        QTest::newRow("31999 in PLU") << 31999 << 123.45 << 1.0 << a.arg("31999", "-1", "12345") << r.arg("31999", "123.45", "1");
        QTest::newRow("32000 in BCR") << 32000 << 150.0 << 0.5 << a.arg("-1", "32000", "15000") << r.arg("32000", "150", "0.5");
        QTest::newRow("1 in PLU") << 1 << 80.0 << 2.0 << a.arg("1", "-1", "8000") << r.arg("1", "80", "2");
        // Half para round to the even neighbour: 12.5 gives 12, 37.5 gives 38 and 62.5 gives 62.
        QTest::newRow("para 0.125 half to even") << 5 << 0.125 << 1.0 << a.arg("5", "-1", "12") << r.arg("5", "0.125", "1");
        QTest::newRow("para 0.375 half to even") << 5 << 0.375 << 1.0 << a.arg("5", "-1", "38") << r.arg("5", "0.375", "1");
        QTest::newRow("para 0.625 half to even") << 5 << 0.625 << 1.0 << a.arg("5", "-1", "62") << r.arg("5", "0.625", "1");
        // As a double, 1.005 is slightly below 1.005, so 100.4999… para rounds to 100. The receipt
        // line still reads 1.005.
        QTest::newRow("para 1.005 stored below") << 5 << 1.005 << 1.0 << a.arg("5", "-1", "100") << r.arg("5", "1.005", "1");
        // 1234567.89 becomes 123456789 para, with no digit grouping in either line.
        QTest::newRow("no grouping") << 40000 << 1234567.89 << 1000.0
                                     << a.arg("-1", "40000", "123456789") << r.arg("40000", "1234567.89", "1000");
        // 0.1 + 0.2 is 0.30000000000000004 as a double. It must still print as 0.3 and give PRC
        // 30.
        QTest::newRow("sum of tenths") << 5 << 0.1 + 0.2 << 0.1 + 0.2 << a.arg("5", "-1", "30") << r.arg("5", "0.3", "0.3");
        QTest::newRow("small quantity") << 5 << 99.9 << 0.001 << a.arg("5", "-1", "9990") << r.arg("5", "99.9", "0.001");
    }

    // Index 2 is the DATA line: index 0 is the XML declaration and index 1 the opening tag.
    // value() returns an empty string when the line is missing, so a short file fails the
    // comparison instead of crashing.
    void redArtikla()
    {
        QFETCH(int, sifra);
        QFETCH(double, cena);
        QFETCH(double, kolicina);
        QFETCH(QString, art);
        QFETCH(QString, rac);
        const QList<HcpStavka> s{stavka(sifra, QStringLiteral("Kafa"), QStringLiteral("3"), cena, kolicina)};
        QCOMPARE(redovi(Hcp::artikli(s)).value(2), art);
        QCOMPARE(redovi(Hcp::racun(s, {})).value(2), rac);
    }

    // DESC: the first 34 characters of the name, as the slip shows them.
    void naziv_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("desc");
        // Cut after 34 characters: "Sendvic sa sunkom, sirom i povrcem" is exactly 34.
        QTest::newRow("40 characters") << QStringLiteral("Sendvic sa sunkom, sirom i povrcem XXXXX")
                                       << QStringLiteral("Sendvic sa sunkom, sirom i povrcem");
        // Exactly 34 characters stay whole even though ž takes two UTF-8 bytes. The cut counts
        // characters, not bytes.
        QTest::newRow("34 ending in ž") << QStringLiteral("Pizza capricciosa sa dodatnim sižž")
                                        << QStringLiteral("Pizza capricciosa sa dodatnim sižž");
        // "Pizza capricciosa sa dodatnim " is 30 characters, so the cut keeps "sižć" and drops
        // "čevapi".
        QTest::newRow("č ć ž at the cut") << QStringLiteral("Pizza capricciosa sa dodatnim sižćčevapi")
                                          << QStringLiteral("Pizza capricciosa sa dodatnim sižć");
        // c followed by a combining caron is one letter on the slip, written
        // as the code page's č.
        QTest::newRow("combining caron") << QStringLiteral("Pizza capricciosa sa dodatnim sic\u030Cc\u030Cevapi")
                                         << QStringLiteral("Pizza capricciosa sa dodatnim sičč");
        // CR and LF each become one blank, so CR LF leaves two blanks.
        QTest::newRow("line breaks become blanks") << QStringLiteral("Kafa\r\nsa mlekom") << QStringLiteral("Kafa  sa mlekom");
        // The cut comes first, keeping the 34 characters "…s&<>" and dropping the quote and x.
        // Escaping then lengthens the kept text past 34.
        QTest::newRow("escaped after the cut") << QStringLiteral("Pizza capricciosa sa dodatnim s&<>\"x")
                                               << QStringLiteral("Pizza capricciosa sa dodatnim s&amp;&lt;&gt;");
        QTest::newRow("plain stays") << QStringLiteral("Čorba (teleća) 0,3l - 1/2 porcije")
                                     << QStringLiteral("Čorba (teleća) 0,3l - 1/2 porcije");
        QTest::newRow("empty") << QString() << QString();
    }

    // Price 1 gives PRC 100, and the code of 1 puts it in PLU with BCR -1.
    void naziv()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, desc);
        const QString red = redovi(Hcp::artikli({stavka(1, naziv, QStringLiteral("3"), 1, 1)})).value(2);
        QCOMPARE(red, QStringLiteral("    <DATA PLU=\"1\" DESC=\"%1\" VAT=\"3\" BCR=\"-1\" PRC=\"100\" DEP=\"1\" MES=\"0\" />").arg(desc));
    }

    // Payment lines: only amounts other than 0, in the order G, K, C.
    void placanje_data()
    {
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<qint64>("kartica");
        QTest::addColumn<qint64>("cek");
        QTest::addColumn<QStringList>("linije");
        // Payment amounts are in units with trailing zeros dropped: 100000 para is "1000", 102436
        // is "1024.36" and 1 is "0.01".
        const QString g = QStringLiteral("    <DATA PAY=\"G\" AMN=\"%1\"/>");
        const QString k = QStringLiteral("    <DATA PAY=\"K\" AMN=\"%1\"/>");
        const QString c = QStringLiteral("    <DATA PAY=\"C\" AMN=\"%1\"/>");
        QTest::newRow("cash alone") << qint64(100000) << qint64(0) << qint64(0) << QStringList{g.arg("1000")};
        QTest::newRow("card alone") << qint64(0) << qint64(102436) << qint64(0) << QStringList{k.arg("1024.36")};
        QTest::newRow("cheque alone") << qint64(0) << qint64(0) << qint64(1) << QStringList{c.arg("0.01")};
        QTest::newRow("cash and card") << qint64(92436) << qint64(10000) << qint64(0)
                                       << QStringList{g.arg("924.36"), k.arg("100")};
        QTest::newRow("all three, G K C") << qint64(50) << qint64(250) << qint64(1050)
                                          << QStringList{g.arg("0.5"), k.arg("2.5"), c.arg("10.5")};
        QTest::newRow("nothing paid") << qint64(0) << qint64(0) << qint64(0) << QStringList();
    }

    // A one-item receipt has the declaration, <RACUN> and the item line at indexes 0 to 2, and the
    // closing tag last. mid(3, size - 4) takes only the payment lines; with two payments the size
    // is 6, giving mid(3, 2).
    void placanje()
    {
        QFETCH(qint64, gotovina);
        QFETCH(qint64, kartica);
        QFETCH(qint64, cek);
        QFETCH(QStringList, linije);
        HcpPlacanje p;
        p.gotovina = gotovina;
        p.kartica = kartica;
        p.cek = cek;
        const QStringList r = redovi(Hcp::racun({stavka(1, QStringLiteral("Kafa"), QStringLiteral("3"), 1, 1)}, p));
        QCOMPARE(r.mid(3, r.size() - 4), linije);
        QCOMPARE(r.last(), QStringLiteral("</RACUN>"));
    }

    // An empty item list still writes the declaration and both tags. The receipt also keeps its
    // payment line.
    void prazanIzvor()
    {
        const QString h = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
        QCOMPARE(QString::fromUtf8(Hcp::artikli({})), h + QStringLiteral("<ARTICAL>\r\n</ARTICAL>\r\n"));
        HcpPlacanje p;
        p.gotovina = 100000;
        QCOMPARE(QString::fromUtf8(Hcp::racun({}, p)),
                 h + QStringLiteral("<RACUN>\r\n    <DATA PAY=\"G\" AMN=\"1000\"/>\r\n</RACUN>\r\n"));
    }

    // Bill and repeat rows: one row per article, tariff, price and VAT rate,
    // quantities summed, by article code; two prices stay two rows.
    void saberi()
    {
        // Pivo, tariff 3, at 250 appears twice (quantities 1 and 2.5), and Kafa at 150 twice (1
        // and 2). Kafa at 120 and Pivo under tariff 4 differ in price or tariff, so each stays its
        // own row.
        const QList<HcpStavka> stavke{
            stavka(30, QStringLiteral("Pivo"), QStringLiteral("3"), 250, 1),
            stavka(4, QStringLiteral("Kafa"), QStringLiteral("3"), 150, 1),
            stavka(30, QStringLiteral("Pivo"), QStringLiteral("3"), 250, 2.5),
            stavka(4, QStringLiteral("Kafa"), QStringLiteral("3"), 120, 1),
            stavka(4, QStringLiteral("Kafa"), QStringLiteral("3"), 150, 2),
            stavka(30, QStringLiteral("Pivo"), QStringLiteral("4"), 250, 1),
        };
        const QList<HcpStavka> z = Hcp::saberi(stavke);
        QStringList opis;
        for (const HcpStavka& s : z)
            opis << QStringLiteral("%1 %2 %3 %4").arg(s.sifra).arg(s.tarifa).arg(s.cena).arg(s.kolicina);
        // The rows come out with code 4 before code 30. Within one code they keep the order of
        // first appearance here: Kafa 150 (first seen before 120), and Pivo tariff 3 before tariff
        // 4.
        QCOMPARE(opis, (QStringList{"4 3 150 3", "4 3 120 1", "30 3 250 3.5", "30 4 250 1"}));
    }

    // Fields are taken from named columns; the PDV column fills pdv, which stavka never sets.
    void izSkupa()
    {
        const Skup s({"SifraRobe", "Naziv", "Tarifa", "Cena", "Kolicina", "PDV"},
                     {{32000, "Kisela voda", "4", 0.125, 3.0, 10.0}, {7, QVariant(), "3", 150.0, 1.0, 20.0}});
        const QList<HcpStavka> l = Hcp::izSkupa(s);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].sifra, 32000);
        QCOMPARE(l[0].naziv, QStringLiteral("Kisela voda"));
        QCOMPARE(l[0].tarifa, QStringLiteral("4"));
        QCOMPARE(l[0].cena, 0.125);
        QCOMPARE(l[0].kolicina, 3.0);
        QCOMPARE(l[0].pdv, 10.0);
        // A null QVariant in Naziv gives a null QString, not an error.
        QCOMPARE(l[1].naziv, QString());
    }

    // Both display commands are checked whole: one article with its price, and the idle command
    // with no arguments.
    void displej()
    {
        QCOMPARE(Hcp::displejArtikal(QStringLiteral("Sok od sveze visnjčćža 0,2"), 1234.5),
                 ocekivano(QStringLiteral("KOM_artikal.xml")));
        QCOMPARE(Hcp::displejMirovanje(), ocekivano(QStringLiteral("KOM_mirovanje.xml")));
    }

    // Both display rows: exactly 20 characters.
    void displejRedovi_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<double>("cena");
        QTest::addColumn<QString>("red1");
        QTest::addColumn<QString>("red2");
        // Each row is right-padded with blanks to 20 characters, and a whole price prints without
        // decimals.
        QTest::newRow("short name, whole price") << QStringLiteral("Čaj") << 80.0
                                                 << QStringLiteral("Čaj                 ")
                                                 << QStringLiteral("80                  ");
        // The 25-character name is cut to its first 20, which end in a blank after "0,33".
        QTest::newRow("long name") << QStringLiteral("Coca Cola Zero 0,33 litra") << 250.0
                                   << QStringLiteral("Coca Cola Zero 0,33 ")
                                   << QStringLiteral("250                 ");
        QTest::newRow("20 exactly, decimals") << QStringLiteral("Domaća kafa sa mleko") << 99.9
                                              << QStringLiteral("Domaća kafa sa mleko")
                                              << QStringLiteral("99.9                ");
        // The 12-character name gets 8 blanks first, and only then are & and the quotes escaped,
        // so the written row is longer than 20. 1e6 prints as 1000000, not in exponent form.
        QTest::newRow("escaped after padding") << QStringLiteral("Rum & \"Cola\"") << 1e6
                                               << QStringLiteral("Rum &amp; &quot;Cola&quot;        ")
                                               << QStringLiteral("1000000             ");
    }

    void displejRedovi()
    {
        QFETCH(QString, naziv);
        QFETCH(double, cena);
        QFETCH(QString, red1);
        QFETCH(QString, red2);
        const QStringList r = redovi(Hcp::displejArtikal(naziv, cena));
        // The command document has four lines: declaration, opening tag, the DATA command at index
        // 2, and the closing tag.
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[2], QStringLiteral("<DATA CMD=\"DISPLEJ\" RED_1=\"%1\" RED_2=\"%2\" />").arg(red1, red2));
    }

    // A kitchen ticket: every kind of line, the padded closing line.
    void tekstGolden()
    {
        // sirinaZa("1") is 33 (see sirina). The builder calls chain, and the closing line is
        // padded with NavodnikDopunjen.
        HcpTekst t(HcpTekst::sirinaZa(QStringLiteral("1")));
        t.red(QStringLiteral("Datum :12.12.2025"))
            .red(QStringLiteral("Vreme :13:05:09"))
            .red(QStringLiteral("Poruceno za kuhinju :"))
            .crta()
            .prazan()
            .red(QStringLiteral("Ćevapi\tu lepinji     2 "))
            .red(QStringLiteral("Pljeskavica punjena sirom i slaninom     1 "))
            .red(QStringLiteral("Palacinke sa nutelom i plazmom,čćž     1 "))
            .red(QStringLiteral("Sok \"Jabuka\" & <led>     2 "))
            .crta()
            .red(QStringLiteral("Poruceno za sto broj : 5"))
            .red(QStringLiteral("Konobar : Marko"))
            .red(QStringLiteral("Broj kase : 1"))
            .red(QStringLiteral("Nefiskalni isecak"));
        QCOMPARE(t.bajtovi(HcpZatvaranje::NavodnikDopunjen), ocekivano(QStringLiteral("TXT_kuhinja.xml")));
    }

    // Galeb: the payment fills PAY_1 cheque, PAY_2 card, PAY_3 cash; the
    // repeat PAY_1 cash, PAY_2 cheque, PAY_3 card.
    void galebPaket()
    {
        // Cash is 24.36, card 1000 and cheque 0.50, so each of the three slots gets a different
        // amount in both orders.
        const HcpPlacanje p = iznosi(2436, 100000, 50);
        QCOMPARE(Galeb::paket(stavkeGaleba(), p, Galeb::Redosled::Naplata),
                 ocekivano(QStringLiteral("ABC_stavke.xml"), QStringLiteral("galeb")));
        QCOMPARE(Galeb::paket(stavkeGaleba(), p, Galeb::Redosled::Ponovi),
                 ocekivano(QStringLiteral("ABC_stavke_ponovi.xml"), QStringLiteral("galeb")));
        // The payment packet must also parse as XML, with the row holding \x01, quotes, & and <
        // included. Any parse error is shown in the failure message.
        QXmlStreamReader xml(Galeb::paket(stavkeGaleba(), p, Galeb::Redosled::Naplata));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    // Payment rows only for amounts other than 0, in slot order.
    void galebPlacanje_data()
    {
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<qint64>("kartica");
        QTest::addColumn<qint64>("cek");
        QTest::addColumn<bool>("ponovi");
        QTest::addColumn<QStringList>("placanja");
        // Payment rows write CENA with exactly two decimals and a zero quantity of 0.000.
        const QString r = QStringLiteral("    <ROW ART_ID=\"PAY_%1\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"%2\" KOLICINA=\"0.000\" />");
        QTest::newRow("cash only, payment") << qint64(150000) << qint64(0) << qint64(0) << false
                                            << QStringList{r.arg(3).arg("1500.00")};
        QTest::newRow("cash only, repeat") << qint64(150000) << qint64(0) << qint64(0) << true
                                           << QStringList{r.arg(1).arg("1500.00")};
        // Card 0.01 and cheque 999.99: in the payment order the cheque takes PAY_1 and the card
        // PAY_2. In the repeat order they shift to PAY_2 and PAY_3, always listed by slot number.
        QTest::newRow("card and cheque, payment") << qint64(0) << qint64(1) << qint64(99999) << false
                                                  << QStringList{r.arg(1).arg("999.99"), r.arg(2).arg("0.01")};
        QTest::newRow("card and cheque, repeat") << qint64(0) << qint64(1) << qint64(99999) << true
                                                 << QStringList{r.arg(2).arg("999.99"), r.arg(3).arg("0.01")};
        QTest::newRow("nothing") << qint64(0) << qint64(0) << qint64(0) << false << QStringList();
    }

    // With no items, the KRAJBONA row sits at index 13, the payment rows follow, and two closing
    // tags end the file. The payments are mid(14, size - 16); with one payment the size is 17,
    // giving mid(14, 1).
    void galebPlacanje()
    {
        QFETCH(qint64, gotovina);
        QFETCH(qint64, kartica);
        QFETCH(qint64, cek);
        QFETCH(bool, ponovi);
        QFETCH(QStringList, placanja);
        const QStringList l = redovi(Galeb::paket({}, iznosi(gotovina, kartica, cek),
                                                   ponovi ? Galeb::Redosled::Ponovi : Galeb::Redosled::Naplata));
        QCOMPARE(l.value(13), QStringLiteral("      <ROW ART_ID=\"KRAJBONA\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"0.00\" KOLICINA=\"0.000\" />"));
        QCOMPARE(l.mid(14, l.size() - 16), placanja);
        QCOMPARE(l.mid(l.size() - 2), (QStringList{"</ROWDATA>", "</DATAPACKET>"}));
    }

    // GP 350: a plain sale line, a cut name, ";" and TAB as blanks, a
    // price of exactly nine characters; the three payment lines always.
    void gp350()
    {
        // The third row's price 1234567.8 is exactly nine characters. Its quantity 1000.125 is
        // eight, within the ten-character quantity column.
        const QList<HcpStavka> s{
            stavka(12, QStringLiteral("Limun"), QStringLiteral("3"), 150, 2),
            stavka(7, QStringLiteral("Ćevapi u lepinji sa lukom i kajmakom"), QStringLiteral("4"), 99.5, 0.25),
            stavka(31999, QStringLiteral("Sok;jabuka\tčaša"), QStringLiteral("0"), 1234567.8, 1000.125),
        };
        // Only cash is paid, yet the expected file holds all three payment lines.
        const Gp350::Racun r = Gp350::racun(s, iznosi(150000, 0, 0));
        QVERIFY2(r.ok(), qPrintable(r.greska));
        QCOMPARE(r.bajtovi, ocekivano(QStringLiteral("Prodaja_stavke.txt"), QStringLiteral("gp350")));
        // Fixed-width columns: code, one-character tariff, name, then the price padded to 9 ("150"
        // and six blanks) and the quantity padded to 10.
        QCOMPARE(redovi(r.bajtovi).first(), QStringLiteral("12              3Limun                           150      2         "));
    }

    // A value that does not fit its column refuses the receipt: a cut
    // number would print another amount.
    void gp350Odbijeno_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QString>("greska");
        // "12345678.9" is ten characters, one more than the price column allows.
        QTest::newRow("price of 10 characters") << 12345678.9 << 1.0 << "3"
            << "Cena 12345678.9 artikla 7 ne staje u kolonu od 9 znakova na računu GP 350. Račun nije izdat.";
        // A tiny price also fails: "0.00123456" is ten characters.
        QTest::newRow("price with many decimals") << 0.00123456 << 1.0 << "3"
            << "Cena 0.00123456 artikla 7 ne staje u kolonu od 9 znakova na računu GP 350. Račun nije izdat.";
        // "1234567.125" is eleven characters against a quantity column of ten.
        QTest::newRow("quantity of 11 characters") << 1.0 << 1234567.125 << "3"
            << "Količina 1234567.125 artikla 7 ne staje u kolonu od 10 znakova na računu GP 350. Račun nije izdat.";
        // The tariff must be exactly one character, so an empty one is refused and quoted as "" in
        // the message.
        QTest::newRow("no tariff") << 1.0 << 1.0 << ""
            << "Artikal 7 nema tarifu od jednog znaka (\"\") za račun GP 350. Račun nije izdat.";
    }

    // A refused receipt yields the message naming article 7 and no bytes at all, so nothing
    // partial can be sent.
    void gp350Odbijeno()
    {
        QFETCH(double, cena);
        QFETCH(double, kolicina);
        QFETCH(QString, tarifa);
        QFETCH(QString, greska);
        const Gp350::Racun r = Gp350::racun({stavka(7, QStringLiteral("Kafa"), tarifa, cena, kolicina)}, {});
        QVERIFY(!r.ok());
        QCOMPARE(r.greska, greska);
        QVERIFY(r.bajtovi.isEmpty());
    }

    void sirina_data()
    {
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<int>("sirina");
        // Only "0", "1", "2" and "4" are listed; "1" and "4" give 33, and every other text here
        // also gives 33.
        QTest::newRow("0") << "0" << 31;
        QTest::newRow("1") << "1" << 33;
        QTest::newRow("2") << "2" << 19;
        QTest::newRow("4") << "4" << 33;
        QTest::newRow("3, not defined") << "3" << 33;
        // "20" gives 33, not the 19 of "2", because the whole text is compared and not its first
        // character.
        QTest::newRow("20, whole text compared") << "20" << 33;
        QTest::newRow("empty") << "" << 33;
    }

    void sirina()
    {
        QFETCH(QString, nefiskalni);
        QFETCH(int, sirina);
        QCOMPARE(HcpTekst::sirinaZa(nefiskalni), sirina);
    }

    // One text line at each width: padded, cut by characters, escaped last.
    void tekstRed_data()
    {
        QTest::addColumn<int>("sirina");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("red");
        // "PIB : 101234567" is 15 characters and gets 18 blanks to reach 33.
        QTest::newRow("tax number at 33") << 33 << "PIB : 101234567" << "PIB : 101234567                  ";
        QTest::newRow("company name of 40 cut to 33") << 33 << "Ugostiteljska radnja Kod dva jelena d.o."
                                                      << "Ugostiteljska radnja Kod dva jele";
        QTest::newRow("article at 19") << 19 << "-12-Espresso sa mlekom" << "-12-Espresso sa mle";
        QTest::newRow("article at 31") << 31 << "-12 Espresso sa mlekom" << "-12 Espresso sa mlekom         ";
        // The 18-character text gets one blank; each of č, ć, ž counts as one character.
        QTest::newRow("č ć ž at 19") << 19 << "-7-Pileći file ćžč" << "-7-Pileći file ćžč ";
        // 20 characters cut to 19, which drops the final ž.
        QTest::newRow("cut inside č ć ž at 19") << 19 << "-7-Pileći fileta čćž" << "-7-Pileći fileta čć";
        QTest::newRow("empty") << 19 << "" << "                   ";
        // The 12 characters are padded to 19 (7 blanks) before the quotes are escaped, so each
        // quote counts as one character.
        QTest::newRow("quote counts one") << 19 << "Sok \"Jabuka\"" << "Sok &quot;Jabuka&quot;       ";
        // CR and LF become two blanks, making exactly 19 characters, so nothing is added or cut.
        QTest::newRow("line break inside") << 19 << "Napomena:\r\nbez leda" << "Napomena:  bez leda";
    }

    void tekstRed()
    {
        QFETCH(int, sirina);
        QFETCH(QString, tekst);
        QFETCH(QString, red);
        HcpTekst t(sirina);
        t.red(tekst);
        QCOMPARE(t.redovi(), QStringList{red});
    }

    // prazan gives a row of width blanks and crta a row of width underscores. redBezDopune cuts to
    // the width but does not pad: "kraj" stays four characters.
    void tekstPosebniRedovi()
    {
        HcpTekst t(19);
        t.prazan().crta().redBezDopune(QStringLiteral("uzmite fiskalni racun")).redBezDopune(QStringLiteral("kraj"));
        QCOMPARE(t.redovi(), (QStringList{QString(19, u' '), QString(19, u'_'), "uzmite fiskalni rac", "kraj"}));
    }

    // The three closing lines and the envelope around them.
    void zatvaranje_data()
    {
        QTest::addColumn<int>("zatvaranje");
        QTest::addColumn<int>("sirina");
        QTest::addColumn<QString>("kraj");
        // Navodnik writes the closing quote and tag alone. NavodnikDopunjen pads that line with
        // blanks to the width (3 + 30 at 33, 3 + 16 at 19), and Tacka puts a dot before it.
        QTest::newRow("plain") << int(HcpZatvaranje::Navodnik) << 33 << "\"/>";
        QTest::newRow("plain padded to 33") << int(HcpZatvaranje::NavodnikDopunjen) << 33
                                            << "\"/>                              ";
        QTest::newRow("plain padded to 19") << int(HcpZatvaranje::NavodnikDopunjen) << 19 << "\"/>                ";
        QTest::newRow("dot") << int(HcpZatvaranje::Tacka) << 19 << ".\"/>";
    }

    void zatvaranje()
    {
        QFETCH(int, zatvaranje);
        QFETCH(int, sirina);
        QFETCH(QString, kraj);
        // dokument wraps the lines as the declaration, <NEFISKALNI_TEKST>, and the DATA tag with
        // the TXT value opened and left on its own line. Then come each text line, the closing
        // line and the end tag, each followed by CR LF.
        const QByteArray b = HcpTekst::dokument({QStringLiteral("Roba :")}, sirina, HcpZatvaranje(zatvaranje));
        // "Roba :" is six characters, so it is padded by width - 6 blanks.
        const QString red = QStringLiteral("Roba :") + QString(sirina - 6, u' ');
        QCOMPARE(QString::fromUtf8(b),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                "<NEFISKALNI_TEKST>\r\n<DATA TXT=\"\r\n")
                     + red + QStringLiteral("\r\n") + kraj + QStringLiteral("\r\n</NEFISKALNI_TEKST>\r\n"));
    }
};

// The generated main runs every private slot of TstHcp in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstHcp)
#include "tst_hcp.moc"
