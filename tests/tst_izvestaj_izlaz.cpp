// A report's ways out: PDF, the growing slip, copies, text and HTML export,
// the printer's choice, the preview (long reports, closing while it
// prepares), printing in the background, and the template editor of the
// design mode.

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
        QTest::addColumn<double>("sirina");   // pt
        QTest::addColumn<bool>("viseStrana");
        QTest::addColumn<QStringList>("redovi");
        QTest::newRow("isecak 80 mm") << "LRRacun_SANK_IZBACI" << 3 << 80 / 25.4 * 72 << false
                                      << QStringList{"Sto: 7", "Kafa espreso 3 540.00", "Viski 1.5 1,875.75",
                                                     "Ukupno 3,055.75"};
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
            napuni(izv, i == 0 ? 3 : 60);
            QVERIFY(izv.izveziPdf(pdfPutanja("slip")));
            const Pdf pdf = procitajPdf(pdfPutanja("slip"));
            QCOMPARE(pdf.strane.size(), 1);
            visine[i] = pdf.strane.first().height();
            QVERIFY(bezRazmaka(pdf.tekst).contains(bezRazmaka("Ukupno artikala: " + QString::number(i == 0 ? 3 : 60))));
        }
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
        const int straneJedne = int(procitajPdf(pdfPutanja("jedna")).strane.size());
        {
            QPdfWriter pisac(pdfPutanja("kopije"));
            QVERIFY(izv.stampaj(pisac, kopija));
        }
        const Pdf pdf = procitajPdf(pdfPutanja("kopije"));
        const int ocekivano = std::max(1, kopija);
        QCOMPARE(pdf.strane.size(), straneJedne * ocekivano);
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

        const QString nemoguce = m_dir.filePath("nema/folder/izvestaj.txt");
        QVERIFY(!izv.izveziTekst(nemoguce));
        QVERIFY(snimac.poslednji().contains(nemoguce));
    }

    void izborStampaca_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QStringList>("dostupni");
        QTest::addColumn<QString>("podrazumevani");
        QTest::addColumn<QString>("izabran");
        const QStringList tri{"Sank", "Kuhinja", "Kancelarija"};
        QTest::newRow("ime pre indeksa") << "Kuhinja" << 0 << tri << "Sank" << "Kuhinja";
        QTest::newRow("ime bez obzira na velika slova") << " kuhinja " << 2 << tri << "" << "Kuhinja";
        QTest::newRow("bez imena po indeksu") << "" << 2 << tri << "" << "Kancelarija";
        QTest::newRow("nestalo ime nije zamenjeno") << "Stari" << 1 << tri << "" << "";
        QTest::newRow("indeks van liste") << "Stari" << 3 << tri << "Sank" << "";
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
        QCOMPARE(IzvestajStampa::stampaj(izv, "Nepostojeći štampač", 9999, 1), Izvestaj::Ishod::Neuspeh);
        QCOMPARE(snimac.tekstovi.size(), 1);
        const bool nemaNijednog = Stampaci::dostupni().isEmpty();
        QVERIFY2(snimac.poslednji().contains(nemaNijednog ? "nema nijednog" : "Nepostojeći štampač"),
                 qPrintable(snimac.poslednji()));
        QVERIFY(snimac.poslednji().contains("LR_STORNO_STAMPAJ.lrf"));
    }

    // The preview lays the report out in pages and paints only the pages
    // on the screen: a long list shows its first page without painting the
    // rest, and scrolling to the end paints the last one.
    void pregledPrikazujeStrane()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, 1500);
        QVERIFY(izv.spremno());
        IzvestajPregled pregled(izv);
        QTRY_VERIFY_WITH_TIMEOUT(!pregled.pripremaTraje(), 120000);
        pregled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pregled));
        QTRY_VERIFY(pregled.naslikanoStrana() > 0);
        const int strana = pregled.brojStrana();
        QVERIFY2(strana > 10, qPrintable(QString::number(strana)));
        QVERIFY2(pregled.naslikanoStrana() <= 3, qPrintable(QString::number(pregled.naslikanoStrana())));
        auto* natpis = pregled.findChild<QLabel*>("strana");
        QCOMPARE(natpis->text(), QStringLiteral("1 / %1").arg(strana));

        auto* strane = pregled.findChild<QAbstractScrollArea*>("strane");
        const int pre = pregled.naslikanoStrana();
        strane->verticalScrollBar()->setValue(strane->verticalScrollBar()->maximum());
        QTRY_VERIFY(pregled.naslikanoStrana() > pre);
        QCOMPARE(natpis->text(), QStringLiteral("%1 / %1").arg(strana));
        QVERIFY2(pregled.naslikanoStrana() <= pre + 3, qPrintable(QString::number(pregled.naslikanoStrana())));

        // The print paints the same layout: as many pages in the PDF.
        QVERIFY(izv.izveziPdf(pdfPutanja("strane")));
        QCOMPARE(procitajPdf(pdfPutanja("strane")).strane.size(), strana);
    }

    // A long report's preview shows the pages of its first rows at once
    // (laid out before the event loop turns again, from a number of rows
    // that does not grow with the report), and then the whole report's
    // pages: page for page the print's, with the table's head on every page
    // and the totals at the end.
    void pregledDugogIzvestaja_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<int>("redova");
        QTest::newRow("sirine kolona zadate") << "LRSifArt" << 1500;
        QTest::newRow("sirine po sadrzaju, polozeno") << "LRDPU" << 1500;
    }

    void pregledDugogIzvestaja()
    {
        QFETCH(QString, sablon);
        QFETCH(int, redova);
        Izvestaj izv;
        QVERIFY(izv.ucitaj(sablon));
        napuni(izv, redova);
        izv.postaviSkup("Q_LR_DPU", dpu(redova));
        QVERIFY(izv.spremno());
        QPrinter stampac(QPrinter::HighResolution);
        const Izvestaj::Raspored stampa = izv.rasporedi(stampac);
        const QStringList ocekivano = tekstStrana(stampa.dokument.get());
        QVERIFY2(ocekivano.size() > 20, qPrintable(QString::number(ocekivano.size())));
        QVERIFY(ocekivano.last().contains("Ukupno"));

        IzvestajPregled pregled(izv);
        QSignalSpy sve(&pregled, &IzvestajPregled::sveStrane);
        QVERIFY(pregled.pripremaTraje());
        const int redovaOdmah = redoviTabela(pregled.dokument());
        QVERIFY2(redovaOdmah <= 70, qPrintable(QString::number(redovaOdmah)));
        const QStringList prve = tekstStrana(pregled.dokument());
        QVERIFY2(pregled.brojStrana() >= 1 && pregled.brojStrana() < prve.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(pregled.brojStrana()).arg(prve.size())));
        for (int i = 0; i < pregled.brojStrana(); ++i)
            QCOMPARE(prve.at(i), ocekivano.at(i));
        auto* natpis = pregled.findChild<QLabel*>("strana");
        QCOMPARE(natpis->text(), QStringLiteral("1 / …"));
        pregled.show();
        QTRY_VERIFY(pregled.naslikanoStrana() > 0);

        QVERIFY(sve.count() == 1 || sve.wait(120000));
        QVERIFY(!pregled.pripremaTraje());
        QCOMPARE(tekstStrana(pregled.dokument()), ocekivano);
        QCOMPARE(pregled.brojStrana(), ocekivano.size());
        QCOMPARE(natpis->text(), QStringLiteral("1 / %1").arg(ocekivano.size()));
    }

    // The screen stays responsive while a long report is laid out: the
    // preview is up and closes by its key before the layout is done, and
    // the layout finishing after it is gone changes nothing.
    void pregledSeZatvaraDokSePriprema()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, 3000);
        bool tokomPripreme = false;
        QTimer::singleShot(0, [&tokomPripreme] {
            auto* dijalog = qobject_cast<IzvestajPregled*>(QApplication::activeModalWidget());
            QAction* a = dijalog ? dijalog->findChild<QAction*>(QStringLiteral("Zatvori")) : nullptr;
            if (!a)
                return;
            tokomPripreme = dijalog->pripremaTraje() && dijalog->brojStrana() > 0;
            a->trigger();
        });
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Odstampano);
        QVERIFY(tokomPripreme);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const QWidgetList prozori = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(prozori.begin(), prozori.end(),
                             [](QWidget* w) { return qobject_cast<IzvestajPregled*>(w) != nullptr; }));
    }

    // A long report is printed by a worker, from the preview's "Štampaj" and
    // by a direct print alike: the PDF has the pages and the text of the
    // print made on the screen's thread; meanwhile the busy sign is up and
    // the screen's thread turns (the preview's timers run; a direct print's
    // caller waits with its busy window repainted, the timers after it); the
    // owner closed during the print neither stops it nor gets its outcome,
    // and a file that cannot be written is reported, never taken for a
    // print.  A short report prints at once.
    void stampaUPozadini_data()
    {
        QTest::addColumn<bool>("izPregleda");
        QTest::addColumn<int>("redova");
        QTest::addColumn<bool>("zatvori");
        QTest::addColumn<bool>("upisiv");
        for (const bool izPregleda : {true, false}) {
            const char* put = izPregleda ? "pregled" : "neposredno";
            QTest::addRow("%s", put) << izPregleda << 1500 << false << true;
            QTest::addRow("%s, zatvoren tokom stampe", put) << izPregleda << 1500 << true << true;
            QTest::addRow("%s, fajl se ne upisuje", put) << izPregleda << 1500 << false << false;
            QTest::addRow("%s, zatvoren, fajl se ne upisuje", put) << izPregleda << 1500 << true << false;
            QTest::addRow("%s, kratak", put) << izPregleda << 10 << false << true;
            QTest::addRow("%s, kratak, fajl se ne upisuje", put) << izPregleda << 10 << false << false;
        }
    }

    void stampaUPozadini()
    {
        QFETCH(bool, izPregleda);
        QFETCH(int, redova);
        QFETCH(bool, zatvori);
        QFETCH(bool, upisiv);
        const bool dug = redova > 1000;
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv, redova);
        QVERIFY(izv.spremno());
        static int broj = 0;
        const QString ime = QStringLiteral("pozadina%1").arg(++broj);
        const QString put = upisiv ? pdfPutanja(ime) : m_dir.filePath("nema/" + ime + ".pdf");
        const auto pdfStampac = [](const QString& fajl) {
            auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(fajl);
            return p;
        };
        Pdf ocekivano;
        if (upisiv) {
            QVERIFY(izv.stampaj(*pdfStampac(pdfPutanja(ime + "_odmah")), 1));
            ocekivano = procitajPdf(pdfPutanja(ime + "_odmah"));
            QVERIFY2(ocekivano.strane.size() > (dug ? 20 : 0), qPrintable(QString::number(ocekivano.strane.size())));
        }

        std::optional<bool> ishod;    // unknown when the preview was closed before the end
        bool tokomStampe = false;     // the event loop turned during the print, its busy sign up
        if (izPregleda) {
            auto* pregled = new IzvestajPregled(izv);
            // Whatever ends the test, the print ends inside it.
            const auto pospremi = qScopeGuard([&pregled] {
                delete pregled;
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::processEvents();
            });
            pregled->show();
            QSignalSpy kraj(pregled, &IzvestajPregled::odstampano);
            pregled->odstampaj(pdfStampac(put));
            QCOMPARE(pregled->stampaTraje(), dug);
            if (dug) {
                QTimer::singleShot(0, pregled, [&] {
                    tokomStampe = pregled->stampaTraje() && pregled->findChild<QLabel*>("stampa")->isVisible()
                                  && pregled->findChild<QProgressBar*>("priprema")->isVisible();
                });
            }
            if (zatvori) {
                QTRY_VERIFY(tokomStampe);
                QVERIFY(pregled->stampaTraje());
                delete pregled;
                pregled = nullptr;
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::processEvents();
            } else {
                QVERIFY(kraj.count() == 1 || kraj.wait(120000));
                ishod = kraj.first().first().toBool();
                QVERIFY(!pregled->stampaTraje());
                QTRY_VERIFY(!pregled->findChild<QLabel*>("stampa")->isVisible());
            }
        } else {
            // The caller waits for a long print: the busy window is painted
            // as its bar moves, while the screen's timers wait for the end.
            auto* vlasnik = new QWidget;
            vlasnik->show();
            QPointer<QWidget> ziv(vlasnik);
            QObject straza;   // the checks run only while this test looks
            int slika = 0;
            Brojac crtanje(QEvent::Paint, slika);
            int otkucaja = 0;
            QTimer tajmer;
            tajmer.setInterval(0);
            connect(&tajmer, &QTimer::timeout, &straza, [&otkucaja] { ++otkucaja; });
            tajmer.start();
            if (dug) {
                QMetaObject::invokeMethod(&straza, [&] {
                    QWidget* znak = QApplication::activeModalWidget();
                    tokomStampe = znak && znak->objectName() == "stampa" && znak->isVisible();
                    if (auto* traka = znak ? znak->findChild<QProgressBar*>() : nullptr)
                        traka->installEventFilter(&crtanje);
                    if (zatvori)
                        delete ziv.data();
                }, Qt::QueuedConnection);
            }
            ishod = IzvestajStampa::odstampaj(izv, pdfStampac(put), 1, vlasnik);
            QCOMPARE(otkucaja, 0);
            QCOMPARE(ziv.isNull(), zatvori);
            delete ziv.data();
            QVERIFY(!QApplication::activeModalWidget());
            if (dug && !zatvori)
                QVERIFY2(slika >= 2, qPrintable(QString::number(slika)));
            QTRY_VERIFY(otkucaja > 0);
        }
        QCOMPARE(tokomStampe, dug);

        if (upisiv) {
            QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
            QVERIFY(ishod.value_or(true));
            const Pdf pdf = procitajPdf(put);
            QCOMPARE(pdf.strane, ocekivano.strane);
            QCOMPARE(pdf.tekst, ocekivano.tekst);
        } else {
            QVERIFY(!ishod.value_or(false));
            QCOMPARE(snimac.tekstovi.size(), 1);
            QCOMPARE(snimac.poslednji(), QStringLiteral("Izveštaj LRSifArt.lrf nije odštampan na štampaču \"%1\".").arg(put));
            QVERIFY(!QFile::exists(put));
        }
    }

    // The preview closes by its own "Zatvori" key (no title bar needed).
    void pregledSeZatvaraDodirom()
    {
        Izvestaj izv;
        QVERIFY(izv.ucitaj("LRSifArt"));
        napuni(izv);
        bool zatvoren = false;
        QTimer::singleShot(0, [&zatvoren] {
            auto* dijalog = qobject_cast<IzvestajPregled*>(QApplication::activeModalWidget());
            QAction* a = dijalog ? dijalog->findChild<QAction*>(QStringLiteral("Zatvori")) : nullptr;
            if (a) {
                a->trigger();
                zatvoren = !dijalog->isVisible();
            } else if (dijalog) {
                dijalog->close();
            }
        });
        QCOMPARE(IzvestajStampa::pregled(izv), Izvestaj::Ishod::Odstampano);
        QVERIFY(zatvoren);
    }

    void dizajnSamoAdministrator()
    {
        const Sesija konobar{"konobar", 0, true};
        const Sesija administrator{"administrator", 1, true};
        QString odbijanje;
        QVERIFY(!Izvestaj::postaviDizajn(true, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QCOMPARE(odbijanje, QStringLiteral("Dizajn izveštaja može da uključi samo administrator."));
        odbijanje.clear();
        QVERIFY(Izvestaj::postaviDizajn(true, administrator.administrator(), &odbijanje));
        QVERIFY(Izvestaj::dizajn());
        QVERIFY(Izvestaj::postaviDizajn(false, konobar.administrator(), &odbijanje));
        QVERIFY(!Izvestaj::dizajn());
        QVERIFY(odbijanje.isEmpty());
    }

    // In design mode a print and a preview open the editor and print nothing.
    void dizajnOtvaraUrednik()
    {
        QVERIFY(Izvestaj::postaviDizajn(true, true));
        Poruke::Snimac snimac;
        Izvestaj izv;
        izv.postaviJavljanje(Poruke::javljanje());
        QVERIFY(izv.ucitaj("LRRacun_KUHINJA"));
        napuni(izv);
        for (int put = 0; put < 2; ++put) {
            QString uUredniku;
            kadSeOtvori([&](QWidget* prozor) {
                if (auto* urednik = qobject_cast<IzvestajUrednik*>(prozor))
                    uUredniku = urednik->findChild<QPlainTextEdit*>("izvor")->toPlainText();
            });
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
        QTRY_VERIFY(izv.tekst().split(u'\n').contains("STORNO!"));
        QVERIFY(greska->isHidden());
        QVERIFY(izv.tekst().contains("Artikal\tKafa espreso"));

        urednik.findChild<QPushButton*>("snimi")->click();
        QFile f(folder.filePath("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), izmenjen);

        izvor->setPlainText(izmenjen + "{{#V_STO_STORNO}}");
        QVERIFY(!urednik.osvezi());
        QVERIFY(!greska->isHidden());
        QVERIFY(greska->text().contains("LR_STORNO_STAMPAJ.lrf"));
        QVERIFY(snimac.tekstovi.isEmpty());
    }
};

QTEST_MAIN(TstIzvestajIzlaz)
#include "tst_izvestaj_izlaz.moc"
