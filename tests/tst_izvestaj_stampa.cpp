// A report printed in the background, from the preview and directly.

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

class TstIzvestajStampa : public QObject, protected IzvestajOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanupTestCase() { zavrsi(); }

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
};

QTEST_MAIN(TstIzvestajStampa)
#include "tst_izvestaj_stampa.moc"
