// A report's preview: its pages painted as they come, a long report shown
// from its first rows while the rest is laid out, and closing it while it
// prepares or by a tap.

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

class TstIzvestajPregled : public QObject, protected IzvestajOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanupTestCase() { zavrsi(); }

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
};

QTEST_MAIN(TstIzvestajPregled)
#include "tst_izvestaj_pregled.moc"
