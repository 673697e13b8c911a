// A report's ways out: PDF, the growing slip, copies, text and HTML export,
// the printer's choice, and the template editor of the design mode.
// (The preview: tst_izvestaj_pregled; printing in the background:
// tst_izvestaj_stampa.)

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
#include "platforma/ceo_fajl.h"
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
#include "podrska/pun_disk.h"

#include <functional>

// Tests of what leaves an Izvestaj. PDF export is checked by page width, page count and text, read
// back through the fixture's procitajPdf. Copies go to a QPdfWriter, and text and HTML export are
// checked, including a missing folder and a full disk at each write step. Printer choice goes
// through Stampaci::izaberi, and design mode is checked, in which printing opens an
// IzvestajUrednik. Izvestaj::postaviDizajn and Izvestaj::postaviFolder are called on the class,
// not on one report, so their state is shared across slots. Setup comes from IzvestajOkvir, as
// pripremi, pocni and zavrsi.
class TstIzvestajIzlaz : public QObject, protected IzvestajOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanupTestCase() { zavrsi(); }
    void pdf_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("artikala");
        // The expected page width: 80 / 25.4 * 72 ≈ 226.8 pt for an 80 mm slip, and 595 pt for A4.
        QTest::addColumn<double>("sirina");   // pt
        QTest::addColumn<bool>("viseStrana");
        QTest::addColumn<QStringList>("redovi");
        QTest::newRow("isecak 80 mm") << "LRRacun_SANK_IZBACI" << 3 << 80 / 25.4 * 72 << false
                                      << QStringList{"Sto: 7", "Kafa espreso 3 540.00", "Viski 1.5 1,875.75",
                                                     "Ukupno 3,055.75"};
        // A list of 120 items is long enough to need more than one A4 page.
        QTest::newRow("A4 na vise strana") << "LRSifArt" << 120 << 595.0 << true
                                           << QStringList{"Šifarnik artikala", "12 KAFA Kom Artikal 8600001 150.00",
                                                          "Pljeskavica", "Artikal 119"};
    }

    void pdf()
    {
        QFETCH(QString, ime);
        QFETCH(int, artikala);
        QFETCH(double, sirina);
        QFETCH(bool, viseStrana);
        QFETCH(QStringList, redovi);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(ime));
        napuni(izv, artikala);
        QVERIFY(izv.izveziPdf(pdfPutanja(ime)));
        const Pdf pdf = procitajPdf(pdfPutanja(ime));
        QVERIFY(!pdf.strane.isEmpty());
        QCOMPARE(pdf.strane.size() > 1, viseStrana);
        // Every page, not only the first, must be within 1 pt of the expected width.
        for (const QRectF& strana : pdf.strane)
            QVERIFY2(qAbs(strana.width() - sirina) < 1, qPrintable(QString::number(strana.width())));
        for (const QString& red : redovi)
            QVERIFY2(bezRazmaka(pdf.tekst).contains(bezRazmaka(red)), qPrintable(red + " | " + pdf.tekst));
    }

    // A slip is one page exactly as long as its content: more rows, longer page.
    void isecakRasteSaRedovima()
    {
        double visine[2] = {};
        for (int i = 0; i < 2; ++i) {
            Izvestaj izv;
            QVERIFY(izv.ucitaj("LRSifArt_SLIP"));
            // The first run has 3 rows and the second 60, written to the same path. Each must fit
            // on a single page.
            napuni(izv, i == 0 ? 3 : 60);
            QVERIFY(izv.izveziPdf(pdfPutanja("slip")));
            const Pdf pdf = procitajPdf(pdfPutanja("slip"));
            QCOMPARE(pdf.strane.size(), 1);
            visine[i] = pdf.strane.first().height();
            QVERIFY(bezRazmaka(pdf.tekst).contains(bezRazmaka("Ukupno artikala: " + QString::number(i == 0 ? 3 : 60))));
        }
        // The first page must be more than 50 pt tall, and the 60-row page must be taller than the
        // 3-row page.
        QVERIFY(visine[0] > 50 && visine[0] < visine[1]);
    }

    void kopije_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("artikala");
        QTest::addColumn<int>("kopija");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("jedan isecak") << "LRRacun_KUHINJA" << 3 << 1 << "KUHINJA";
        QTest::newRow("tri isecka") << "LRRacun_KUHINJA" << 3 << 3 << "KUHINJA";
        // Zero copies print as one.
        QTest::newRow("nula znaci jedan") << "LRRacun_KUHINJA" << 3 << 0 << "KUHINJA";
        QTest::newRow("dve kopije vise strana") << "LRSifArt" << 120 << 2 << "Šifarnik artikala";
    }

    // Copies come out whole, one after the other.
    void kopije()
    {
        QFETCH(QString, ime);
        QFETCH(int, artikala);
        QFETCH(int, kopija);
        QFETCH(QString, naslov);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(ime));
        napuni(izv, artikala);
        QVERIFY(izv.izveziPdf(pdfPutanja("jedna")));
        // One copy's page count is the unit that the copies' total is compared against.
        const int straneJedne = int(procitajPdf(pdfPutanja("jedna")).strane.size());
        {
            // The writer leaves scope before the file is read back, so it has finished the file.
            QPdfWriter pisac(pdfPutanja("kopije"));
            QVERIFY(izv.stampaj(pisac, kopija));
        }
        const Pdf pdf = procitajPdf(pdfPutanja("kopije"));
        const int ocekivano = std::max(1, kopija);
        QCOMPARE(pdf.strane.size(), straneJedne * ocekivano);
        // The title appears once per copy even when a copy spans several pages, so copies are
        // whole and not interleaved.
        QCOMPARE(int(bezRazmaka(pdf.tekst).count(bezRazmaka(naslov))), ocekivano);
    }

    void izvoz()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRRacun_RACUN"));
        napuni(izv);
        const QString txt = m_dir.filePath("predracun.txt");
        const QString html = m_dir.filePath("predracun.html");
        QVERIFY(izv.izveziTekst(txt));
        QVERIFY(izv.izveziHtml(html));
        QFile t(txt);
        QVERIFY(t.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(t.readAll());
        QVERIFY(tekst.contains("Pivo\t3\t320.00\t960.00\r\n"));
        // The text file uses "\r\n" line ends, with one after the last line as well.
        QCOMPARE(tekst, izv.tekst().replace("\n", "\r\n") + "\r\n");
        QFile h(html);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString strana = QString::fromUtf8(h.readAll());
        QVERIFY(strana.contains("<meta charset=\"utf-8\">"));
        QTextDocument ponovo;
        ponovo.setHtml(strana);
        QVERIFY(ponovo.toPlainText().contains("PREDRAČUN"));
        QVERIFY(ponovo.toPlainText().contains("1,650.00"));
        QVERIFY(snimac.tekstovi.isEmpty());

        // A file in a folder that does not exist cannot be written, and the message names that
        // path.
        const QString nemoguce = m_dir.filePath("nema/folder/izvestaj.txt");
        QVERIFY(!izv.izveziTekst(nemoguce));
        QVERIFY(snimac.poslednji().contains(nemoguce));

        // A full disk at any step: not saved, with the system's reason,
        // and the file saved before is left whole.
        const QByteArray pre = [&] {
            QFile f(txt);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        for (const CeoFajl::Korak korak : PunDisk::KORACI) {
            // The full-disk fault lasts one iteration and hits a different write step each time.
            const PunDisk::Kvar kvar(korak);
            QVERIFY(!izv.izveziTekst(txt));
            QVERIFY(snimac.poslednji().contains(PunDisk::razlog()));
            QFile f(txt);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), pre);
        }
    }

    void izborStampaca_data()
    {
        // Columns: the saved name, the saved index, the printers on offer, the system default, and
        // the expected choice.
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QStringList>("dostupni");
        QTest::addColumn<QString>("podrazumevani");
        QTest::addColumn<QString>("izabran");
        const QStringList tri{"Sank", "Kuhinja", "Kancelarija"};
        // A name that matches wins over the index. Surrounding spaces and letter case are ignored.
        QTest::newRow("ime pre indeksa") << "Kuhinja" << 0 << tri << "Sank" << "Kuhinja";
        QTest::newRow("ime bez obzira na velika slova") << " kuhinja " << 2 << tri << "" << "Kuhinja";
        QTest::newRow("bez imena po indeksu") << "" << 2 << tri << "" << "Kancelarija";
        // A name that no longer exists gives nothing, even when the index would still be valid.
        QTest::newRow("nestalo ime nije zamenjeno") << "Stari" << 1 << tri << "" << "";
        // An index past the list gives nothing, even though a default exists.
        QTest::newRow("indeks van liste") << "Stari" << 3 << tri << "Sank" << "";
        // With no name and a negative index, the default is taken.
        QTest::newRow("negativan indeks podrazumevani") << "" << -1 << tri << "Kancelarija" << "Kancelarija";
        QTest::newRow("nema podrazumevanog") << "Stari" << -1 << tri << "" << "";
        QTest::newRow("nema stampaca") << "Kuhinja" << 0 << QStringList{} << "" << "";
    }

    void izborStampaca()
    {
        QFETCH(QString, ime);
        QFETCH(int, indeks);
        QFETCH(QStringList, dostupni);
        QFETCH(QString, podrazumevani);
        QFETCH(QString, izabran);
        QCOMPARE(Stampaci::izaberi(ime, indeks, dostupni, podrazumevani), izabran);
    }

    void nepostojeciStampac()
    {
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LR_STORNO_STAMPAJ"));
        napuni(izv);
        // A missing printer yields one message. It names the template file and, depending on
        // whether this machine has any printers, either the missing printer or the lack of any.
        QCOMPARE(IzvestajStampa::stampaj(izv, "Nepostojeći štampač", 9999, 1), Izvestaj::Ishod::Neuspeh);
        QCOMPARE(snimac.tekstovi.size(), 1);
        const bool nemaNijednog = Stampaci::dostupni().isEmpty();
        QVERIFY2(snimac.poslednji().contains(nemaNijednog ? "nema nijednog" : "Nepostojeći štampač"),
                 qPrintable(snimac.poslednji()));
        QVERIFY(snimac.poslednji().contains("LR_STORNO_STAMPAJ.lrf"));
    }

    void dizajnSamoAdministrator()
    {
        const Sesija konobar{"konobar", 0, true};
        const Sesija administrator{"administrator", 1, true};
        QString odbijanje;
        // Turning design mode on is refused unless the second argument is true. The refusal text
        // goes into odbijanje, and design mode stays off.
        QVERIFY(!Izvestaj::postaviDizajn(true, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QCOMPARE(odbijanje, QStringLiteral("Dizajn izveštaja može da uključi samo administrator."));
        odbijanje.clear();
        QVERIFY(Izvestaj::postaviDizajn(true, administrator.administrator(), &odbijanje));
        QVERIFY(Izvestaj::dizajn());
        // Turning design mode off needs no administrator, and it leaves odbijanje empty.
        QVERIFY(Izvestaj::postaviDizajn(false, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QVERIFY(odbijanje.isEmpty());
    }

    // In design mode a print and a preview open the editor and print nothing.
    void dizajnOtvaraUrednik()
    {
        // This leaves design mode on for this slot.
        QVERIFY(Izvestaj::postaviDizajn(true, true));
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRRacun_KUHINJA"));
        napuni(izv);
        for (int put = 0; put < 2; ++put) {
            QString uUredniku;
            // When the editor window opens, its source text is captured for the check below.
            kadSeOtvori([&](QWidget* prozor) {
                if (auto* urednik = qobject_cast<IzvestajUrednik*>(prozor))
                    uUredniku = urednik->findChild<QPlainTextEdit*>("izvor")->toPlainText();
            });
            // The first pass prints to a missing printer with 2 copies, and the second opens a
            // preview. Both must open the editor and report nothing, not even the missing printer.
            const auto ishod =
                put == 0 ? IzvestajStampa::stampaj(izv, "Nepostojeći", 9999, 2) : IzvestajStampa::pregled(izv);
            QCOMPARE(ishod, Izvestaj::Ishod::Urednik);
            QVERIFY(uUredniku.contains("{{#QGrid_KUHINJA}}"));
        }
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
    }

    // The editor shows each change with the screen's data, reports template
    // errors beside the preview, and saves into the template's file.
    void urednik()
    {
        QTemporaryDir folder;
        // The template is copied into a temporary folder and the class is pointed there, so saving
        // does not change the shared templates.
        QVERIFY(QFile::copy(m_sabloni + "/LR_STORNO_STAMPAJ.lrf", folder.filePath("LR_STORNO_STAMPAJ.lrf")));
        Izvestaj::postaviFolder(folder.path());
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LR_STORNO_STAMPAJ"));
        napuni(izv);
        IzvestajUrednik urednik(izv);
        auto* izvor = urednik.findChild<QPlainTextEdit*>("izvor");
        auto* pregled = urednik.findChild<QPrintPreviewWidget*>("pregled");
        auto* greska = urednik.findChild<QLabel*>("greska");
        QCOMPARE(pregled->pageCount(), 1);

        const QString izmenjen = izvor->toPlainText().replace("<b>STORNO</b>", "<b>STORNO!</b>");
        izvor->setPlainText(izmenjen);
        // QTRY_VERIFY polls until the condition holds, so the editor may rebuild the text later in
        // the event loop.
        QTRY_VERIFY(izv.tekst().split(u'\n').contains("STORNO!"));
        QVERIFY(greska->isHidden());
        QVERIFY(izv.tekst().contains("Artikal\tKafa espreso"));

        urednik.findChild<QPushButton*>("snimi")->click();
        QFile f(folder.filePath("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The save button writes the source exactly as edited into the template's file.
        QCOMPARE(QString::fromUtf8(f.readAll()), izmenjen);

        izvor->setPlainText(izmenjen + "{{#V_STO_STORNO}}");
        // An unclosed band makes osvezi fail. The error shows in the editor's label and names the
        // file, and nothing goes to the message recorder.
        QVERIFY(!urednik.osvezi());
        QVERIFY(!greska->isHidden());
        QVERIFY(greska->text().contains("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(snimac.tekstovi.isEmpty());
    }
};

// QTEST_MAIN runs every private slot in order. The .moc include is needed because the Q_OBJECT
// class lives in a .cpp file.
QTEST_MAIN(TstIzvestajIzlaz)
#include "tst_izvestaj_izlaz.moc"
