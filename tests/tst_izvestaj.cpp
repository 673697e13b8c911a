// Report templates and their preparation: the sales screen's templates,
// empty variables, number and date forms, bands and groups, the report's
// start, faults in a template, a missing one, and names that reach out of
// the templates folder.

#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThreadPool>
#include <QPrinter>
#include <QProgressBar>

#include <optional>

#include "kod/posao/ljudi/sesija.h"
#include "platforma/skup.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/izvestaj_urednik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "platforma/ekran/stampaci.h"
#include "podrska/izvestaj_okvir.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <functional>

// Tests of the Izvestaj class, where each slot loads a named template or sets a source directly,
// binds variables or datasets, calls pripremi(), and checks the plain text, the first-rows HTML,
// or the messages caught by a Poruke::Snimac. The IzvestajOkvir base supplies the setup:
// pripremi() runs once before all slots, pocni() before each, and zavrsi() after all. Data-driven
// slots pair with a _data function, and QFETCH reads its columns by name. The tests rely on one
// order of calls: load, then fill, then pripremi(), and only then tekst(), pocetak() or telo().
class TstIzvestaj : public QObject, protected IzvestajOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanupTestCase() { zavrsi(); }

    // Each row gives a template name and lines that must appear whole in the prepared text, with a
    // tab between columns. A name loads with or without the ".lrf" suffix, as the pre-bill row
    // shows.
    void sabloni_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QStringList>("linije");
        // This is the same 12.03.2024 14:05 that the "danas sa sata" row of formati expects from
        // DATUM and VREME.
        const QString kada = QStringLiteral("Datum: 12.03.2024   Vreme: 14:05:09");
        QTest::newRow("kuhinja") << "LRRacun_KUHINJA" << QStringList{
            "KUHINJA", "Sto: 7", kada, "Konobar: Marko", "Artikal\tKol.",
            "Pljeskavica + Pomfrit bez luka\t2", "Čorba\t1"};
        // The last line is the sum of the rows: 540.00 + 640.00 + 1,875.75 = 3,055.75.
        QTest::newRow("sank") << "LRRacun_SANK_IZBACI" << QStringList{
            "ŠANK", "Sto: 7", kada, "Konobar: Marko", "Kafa espreso\t3\t540.00",
            "Pivo 0,5 hladno\t2\t640.00", "Viski\t1.5\t1,875.75", "Ukupno\t3,055.75"};
        // Each round carries its own subtotal (360.00 + 150.00 = 510.00; 960.00 + 180.00 =
        // 1,140.00), and UKUPNO is their sum, 1,650.00.
        QTest::newRow("predracun po turama") << "LRRacun_RACUN.lrf" << QStringList{
            "PREDRAČUN", "Sto: 7", kada, "Konobar: Ana", "Tura 1", "Kafa\t2\t180.00\t360.00",
            "Voda\t1\t150.00\t150.00", "Tura 1:\t510.00", "Tura 2", "Pivo\t3\t320.00\t960.00",
            "Kafa\t1\t180.00\t180.00", "Tura 2:\t1,140.00", "UKUPNO\t1,650.00"};
        QTest::newRow("predracun dela racuna") << "LRRacun_RACUN_P" << QStringList{
            "PREDRAČUN", "deo računa", "Sto: 12", "Konobar: Ana", "Sok\t2\t220.00\t440.00",
            "Kafa\t1\t180.00\t180.00", "UKUPNO\t620.00"};
        QTest::newRow("storno") << "LR_STORNO_STAMPAJ" << QStringList{
            "STORNO", "Sto: 7", kada, "Artikal\tKafa espreso", "Količina\t2", "Cena\t180.00",
            "Ukupno\t360.00", "Stornirao: Ana"};
        QTest::newRow("dostava") << "LR_ULICA_DOSTAVA" << QStringList{
            "DOSTAVA", "Sto: 25", kada, "Adresa: Njegoševa 12", "Telefon: 064 123 456",
            "Ime: Petar", "Interfon 3", "Jovan", "Spremi za 18:30h", "- bez ljutog"};
        QTest::newRow("sifarnik A4") << "LRSifArt" << QStringList{
            "Šifarnik artikala", "Datum: 12.03.2024", "Šifra\tNaziv\tJM\tVrsta\tBar kod\tCena",
            "12\tKAFA\tKom\tArtikal\t8600001\t150.00", "13\tPivo\tL\tArtikal\t\t1,234.50",
            "101\tPljeskavica\tKom\tSopstveni proizvod\t\t650.00", "Ukupno artikala: 3"};
        QTest::newRow("sifarnik isecak") << "LRSifArt_SLIP" << QStringList{
            "ŠIFARNIK", "Datum: 12.03.2024", "12\tKAFA\t150.00", "13\tPivo\t1,234.50",
            "Ukupno artikala: 3"};
    }

    void sabloni()
    {
        QFETCH(QString, ime);
        QFETCH(QStringList, linije);
        // The recorder exists before the report is pointed at Poruke::javljanje(), so any message
        // from loading or preparing lands in snimac.tekstovi.
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj(ime));
        napuni(izv);
        QVERIFY(izv.pripremi());
        // Splitting into lines means an expected line must match a whole line, so a line with
        // extra text after "Ukupno\t3,055.75" would not pass.
        const QStringList tekst = izv.tekst().split(u'\n');
        for (const QString& linija : linije)
            QVERIFY2(tekst.contains(linija), qPrintable(linija + "\n--- u tekstu:\n" + tekst.join(u'\n')));
        // A template that prepares but still reports something fails here.
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    // A delivery without a customer note or comment leaves those lines out.
    void praznaPromenljivaIzostavljaRed()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LR_ULICA_DOSTAVA"));
        // Every name that starts with DOSTAVA_NAPOMENA, except DOSTAVA_NAPOMENA1, gets an empty
        // string, and all other names fall through to the fixture's promenljiva.
        izv.postaviPromenljive([](const QString& ime) {
            return ime.startsWith("DOSTAVA_NAPOMENA") && ime != "DOSTAVA_NAPOMENA1" ? QVariant("")
                                                                                     : promenljiva(ime);
        });
        QVERIFY(izv.pripremi());
        QVERIFY(!izv.tekst().contains("Interfon"));
        // "- " must be absent from the whole text, so no trace of the comment line may remain.
        QVERIFY(!izv.tekst().contains("- "));
        QVERIFY(izv.tekst().contains("Spremi za 18:30h"));
    }

    void formati_data()
    {
        // Columns: the value bound to x, a field written as {{name | format}}, and the plain text
        // expected from it.
        QTest::addColumn<QVariant>("vrednost");
        QTest::addColumn<QString>("polje");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("iznos") << QVariant(1234.5) << "{{x | #,##0.00}}" << "1,234.50";
        // Spaces around the pipe are optional. The result rounds to two decimals and groups
        // thousands: -1234567.891 gives -1,234,567.89.
        QTest::newRow("negativan iznos") << QVariant(-1234567.891) << "{{x|#,##0.00}}" << "-1,234,567.89";
        QTest::newRow("iznos iz teksta") << QVariant("1500") << "{{x | #,##0.00}}" << "1,500.00";
        // With ".###" trailing zeros go: 2.0 prints as "2", while 1234.5678 is rounded to
        // "1,234.568".
        QTest::newRow("kolicina cela") << QVariant(2.0) << "{{x | #,##0.###}}" << "2";
        QTest::newRow("kolicina tri decimale") << QVariant(1234.5678) << "{{x | #,##0.###}}" << "1,234.568";
        QTest::newRow("bez grupa") << QVariant(1234.5) << "{{x | 0.0}}" << "1234.5";
        QTest::newRow("celi sa grupama") << QVariant(1234567.0) << "{{x | #,##0}}" << "1,234,567";
        // The double 0.1 + 0.2 is not exactly 0.3, yet the general form must still print "0.3".
        QTest::newRow("opsti oblik") << QVariant(0.1 + 0.2) << "{{x}}" << "0.3";
        QTest::newRow("ceo broj") << QVariant(42) << "{{x}}" << "42";
        // Without a format, a date prints as dd.MM.yyyy.
        QTest::newRow("datum") << QVariant(QDate(2024, 3, 5)) << "{{x}}" << "05.03.2024";
        QTest::newRow("datum i vreme")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))) << "{{x | dd.MM.yyyy HH:mm}}"
            << "05.03.2024 07:08";
        // Text values are read as numbers or ISO dates before formatting, as this row and "iznos
        // iz teksta" show.
        QTest::newRow("datum iz teksta") << QVariant("2024-03-05") << "{{x | dd.MM.yyyy}}" << "05.03.2024";
        QTest::newRow("vreme") << QVariant(QTime(7, 8, 9)) << "{{x | HH:mm}}" << "07:08";
        // Characters in a value come out as literal text rather than markup, so "<c>" and "&amp;"
        // survive unchanged.
        QTest::newRow("html znaci") << QVariant("A & B <c>") << "{{x}}" << "A & B <c>";
        QTest::newRow("html znaci i slova") << QVariant("Čaj \"Đurđa\" <b>&amp;</b> ćž") << "{{x}}"
                                              << "Čaj \"Đurđa\" <b>&amp;</b> ćž";
        // An unbound variable gives nothing, leaving only the brackets around it.
        QTest::newRow("nepoznata promenljiva") << QVariant() << "[{{y}}]" << "[]";
        QTest::newRow("danas sa sata") << QVariant() << "{{DATUM}} {{VREME | HH:mm}}" << "12.03.2024 14:05";
    }

    void formati()
    {
        QFETCH(QVariant, vrednost);
        QFETCH(QString, polje);
        QFETCH(QString, tekst);
        // The field is wrapped in a paragraph and passed, with the row's value, to the fixture's
        // pripremiTekst.
        QCOMPARE(pripremiTekst("<p>" + polje + "</p>", vrednost), tekst);
    }

    // Bands of rows, runs of equal values as groups with their own sums and
    // counts, the current row outside a band, a dataset without rows.
    void trakeIGrupe()
    {
        // Only neighbouring rows with equal G form a group, so these rows make three groups: G=1
        // (a, b), G=2 (c) and G=1 again (d).
        Skup s({"G", "N", "V"}, {{1, "a", 1.0}, {1, "b", 2.0}, {2, "c", 3.0}, {1, "d", 4.5}});
        // This makes row index 2 ("c") current, which {{S.N}} outside any band prints.
        s.idiNa(2);
        Izvestaj izv;
        // Inside a group, {{#S}} walks only that group's rows, and ZBIR/BROJ cover only that
        // group: 1.0 + 2.0 gives "=3/2". Outside the band they cover all rows: 1 + 2 + 3 + 4.5 =
        // 10.50, and there are 4 rows.
        izv.postaviIzvor("grupe.lrf",
                         "papir: A4\n---\n<p>{{#S:G}}[{{G}}:{{#S}}{{N}},{{/S}}={{ZBIR S.V}}/{{BROJ S}}]{{/S:G}}"
                         "|{{ZBIR S.V | 0.00}}|{{BROJ S}}|{{S.N}}|{{^P}}prazno{{/P}}{{#P}}ima{{/P}}"
                         "|{{#P:X}}grupa{{/P:X}}|{{ZBIR P.X}}</p>");
        izv.postaviSkup("S", s);
        // A dataset with no rows: {{^P}} prints its text, both {{#P}} bands print nothing, and
        // ZBIR P.X gives 0.
        izv.postaviSkup("p", Skup({"X"}, {}));
        QVERIFY(izv.pripremi());
        QCOMPARE(izv.tekst(), "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]|10.50|4|c|prazno||0");
    }

    // The first rows of a report: the bands together print at most the
    // budget's rows and groups (each band one at least, so it never reads
    // as empty), while sums and counts still cover every row.
    void pocetak_data()
    {
        // Each row gives a budget, the expected plain text, and whether pocetak should report a
        // cut. Counting each group and each row once, the grouped band needs 3 + 4 and the last
        // band 4, so 11 in all. A budget of 10 drops "d" from the last band.
        QTest::addColumn<int>("redova");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("skraceno");
        const QString kraj = QStringLiteral("|10.50|4|prazno|");
        QTest::newRow("sve") << 100 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abcd" << false;
        QTest::newRow("tacno koliko treba") << 11 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abcd" << false;
        QTest::newRow("jedan manje") << 10 << "[1:a,b,=3/2][2:c,=3/1][1:d,=4.5/1]" + kraj + "abc" << true;
        QTest::newRow("dve grupe") << 2 << "[1:a,=3/2][2:c,=3/1]" + kraj + "a" << true;
        // Even with no budget, each band still shows its first entry, and the sums "=3/2" and
        // "10.50" still cover every row.
        QTest::newRow("nula") << 0 << "[1:a,=3/2]" + kraj + "a" << true;
    }

    void pocetak()
    {
        QFETCH(int, redova);
        QFETCH(QString, tekst);
        QFETCH(bool, skraceno);
        Izvestaj izv;
        izv.postaviIzvor("pocetak.lrf",
                         "papir: A4\n---\n<p>{{#S:G}}[{{G}}:{{#S}}{{N}},{{/S}}={{ZBIR S.V}}/{{BROJ S}}]{{/S:G}}"
                         "|{{ZBIR S.V | 0.00}}|{{BROJ S}}|{{^P}}prazno{{/P}}|{{#S}}{{N}}{{/S}}</p>");
        izv.postaviSkup("S", Skup({"G", "N", "V"}, {{1, "a", 1.0}, {1, "b", 2.0}, {2, "c", 3.0}, {1, "d", 4.5}}));
        izv.postaviSkup("P", Skup({"X"}, {}));
        // Before pripremi() there is nothing to cut, and pocetak returns an empty string.
        QCOMPARE(izv.pocetak(redova), QString());   // not prepared yet
        QVERIFY(izv.pripremi());
        // The flag starts opposite to the expected value, so the comparison proves that pocetak
        // wrote it.
        bool manje = !skraceno;
        const QString html = izv.pocetak(redova, &manje);
        QCOMPARE(manje, skraceno);
        QTextDocument dok;
        dok.setHtml(html);
        QCOMPARE(dok.toPlainText(), tekst);
        // When nothing is cut, the first rows are exactly the whole body, byte for byte.
        if (!skraceno)
            QCOMPARE(html, izv.telo());
    }

    void greskeUSablonu_data()
    {
        // Each source breaks one rule, either in the header above "---" or in a band of the body
        // that is left open or closed under another name.
        QTest::addColumn<QString>("izvor");
        QTest::newRow("bez granice") << "papir: A4\n<p>x</p>";
        QTest::newRow("nepoznat papir") << "papir: A5\n---\nx";
        QTest::newRow("nepoznat kljuc") << "boja: crvena\n---\nx";
        QTest::newRow("red bez dvotacke") << "papir A4\n---\nx";
        QTest::newRow("uska traka") << "papir: traka 5\n---\nx";
        QTest::newRow("ogroman font") << "font: DejaVu Sans, 200\n---\nx";
        QTest::newRow("nezatvorena traka") << "papir: A4\n---\n{{#S}}x";
        QTest::newRow("pogresno zatvorena") << "papir: A4\n---\n{{#S}}x{{/T}}";
    }

    void greskeUSablonu()
    {
        QFETCH(QString, izvor);
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        izv.postaviIzvor("los.lrf", izvor);
        QVERIFY(!izv.pripremi());
        // A failed preparation reports exactly one message, and that message names the file.
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY2(snimac.poslednji().contains("los.lrf"), qPrintable(snimac.poslednji()));
        QVERIFY(!izv.pripremljen());
        // A report left unprepared fails to print, and it fails to export without creating the PDF
        // file.
        QCOMPARE(IzvestajStampa::stampaj(izv, "bilo koji", 0), Izvestaj::Ishod::Neuspeh);
        QVERIFY(!izv.izveziPdf(pdfPutanja("los")));
        QVERIFY(!QFile::exists(pdfPutanja("los")));
    }

    void nedostajeSablon()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(!izv.ucitaj("LR_NEPOSTOJECI"));
        // The message names the full path the loader tried: the templates folder, the name, and
        // the added ".lrf".
        QVERIFY2(snimac.poslednji().contains(m_sabloni + "/LR_NEPOSTOJECI.lrf"), qPrintable(snimac.poslednji()));
        // Printing it anyway fails without telling the same thing twice.
        QCOMPARE(IzvestajStampa::stampaj(izv, "", -1), Izvestaj::Ishod::Neuspeh);
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Neuspeh);
        QVERIFY(!izv.izveziPdf(pdfPutanja("nepostojeci")));
        // The three failed uses after the failed load add no messages beyond the load's own.
        QCOMPARE(snimac.tekstovi.size(), 1);
    }

    void imeSaFolderomSeOdbija_data()
    {
        // Every name here is refused, whether it climbs up, goes down into a subfolder, uses a
        // backslash or a drive prefix, is absolute, or is empty.
        QTest::addColumn<QString>("ime");
        QTest::newRow("gore") << "../izvestaji/LRSifArt";
        QTest::newRow("podfolder") << "izvestaji/LRSifArt";
        QTest::newRow("windows") << "..\\LRSifArt";
        QTest::newRow("disk") << "C:LRSifArt";
        QTest::newRow("apsolutna") << (m_sabloni + "/LRSifArt.lrf");
        QTest::newRow("prazno") << "";
    }

    void imeSaFolderomSeOdbija()
    {
        QFETCH(QString, ime);
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(!izv.ucitaj(ime));
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY(snimac.poslednji().startsWith("Neispravno ime izveštaja"));
    }

    // A template lying in the current directory is not the program's.
    void tekuciFolderSeNeCita()
    {
        QTemporaryDir tekuci;
        QFile f(tekuci.filePath("LR_SAMO_OVDE.lrf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("papir: A4\n---\n<p>x</p>\n");
        f.close();
        const QString bio = QDir::currentPath();
        // A template that would load if the loader looked in the current directory.
        QDir::setCurrent(tekuci.path());
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        const bool ucitan = izv.ucitaj("LR_SAMO_OVDE");
        // The old directory comes back before any check, because a failing QVERIFY returns at once
        // and would leave the process in the temporary folder.
        QDir::setCurrent(bio);
        QVERIFY(!ucitan);
        // The message names the templates folder, so the file beside the process was not used.
        QVERIFY(snimac.poslednji().contains(m_sabloni));
    }
};

// QTEST_MAIN runs every private slot in order. The .moc include is needed because the Q_OBJECT
// class lives in a .cpp file.
QTEST_MAIN(TstIzvestaj)
#include "tst_izvestaj.moc"
