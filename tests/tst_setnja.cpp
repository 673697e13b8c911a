// The demo house walked as a new user walks it, by touch only: the first
// start, the stand-in gateway of ./run, a round on a table, "Šank", the
// payment, the X and Z reports, and the next day's first sale, which the
// file numbers starting again after the Z report must not stop.  With
// QM_SNIMCI set, each step's screen is saved there as a picture.

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/sala/dugmad_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/servis/demo_kuca.h"
#include "kod/posao/servis/prvi_start.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/modalno.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "test_putanje.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class TstSetnja : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dom;
    std::unique_ptr<TDM> m_dm;
    QStringList m_tajne;
    QString m_prolaz;   // the gateway folder
    int m_korak = 0;

    static QString skripta() { return QStringLiteral(QM_TEST_IZVOR "/../skripte/prolaz.sh"); }

    QString tajna(const QString& pocetak) const
    {
        for (const QString& p : m_tajne)
            if (p.startsWith(pocetak))
                return p.mid(pocetak.size());
        return QString();
    }

    void snimi(QWidget* w, const char* ime)
    {
        const QByteArray folder = qgetenv("QM_SNIMCI");
        if (!folder.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(QString::fromLocal8Bit(folder)).arg(++m_korak, 2, 10,
                                                                                              QLatin1Char('0')).arg(QLatin1String(ime)));
    }

    // Ana claims table `sto` with her code on the pop-up's keypad.
    void zaduzi(TFRacun* f, int sto)
    {
        const QString sifra = tajna(QStringLiteral("Šifra konobara Ana: "));
        QVERIFY(Modalno::uModalnom([f, sto] { f->S1Click(sto); }, [&](QWidget* d) {
            snimi(d, "sifra");
            for (const QChar c : sifra)
                d->findChild<QPushButton*>(Modalno::tasterSifre(c))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        }));
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
    }

    // A round of `artikli`, "Šank", then the payment in cash.
    void prodaj(TFRacun* f, int sto, const QList<const char*>& artikli, Poruke::Snimac& poruke)
    {
        zaduzi(f, sto);
        if (QTest::currentTestFailed())
            return;
        for (const char* naziv : artikli) {
            const int d = Sala::dugmeArtikla(m_dm->veza(), QString::fromUtf8(naziv));
            QVERIFY2(d > 0 && f->dugmad()->dugmeWidget(d), naziv);
            f->dugmad()->dugmeWidget(d)->click();
        }
        snimi(f, "racun");
        f->OPCIJA12->click();   // "Šank"
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        if (f->Notebook1->currentWidget() != f->Racuni)
            zaduzi(f, sto);
        if (QTest::currentTestFailed())
            return;
        const int racun = STANJE().RACUN;
        QVERIFY(racun > 0);
        QVERIFY(Modalno::uModalnom([f] { f->OPCIJA13->click(); }, [&](QWidget* d) {
            auto* n = qobject_cast<TFNaplata*>(d);
            snimi(n, "naplata");
            n->GradBtn9->click();    // "Račun"
            n->GradBtn13->click();   // "Završi račun"
        }));
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        QCOMPARE(Sala::broj(m_dm->veza(), QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = :B"),
                            {{QStringLiteral("B"), racun}}),
                 1);
        if (f->Notebook1->currentWidget() != f->Stolovi)
            f->OPCIJA5->click();
    }

    QStringList arhivirano() const
    {
        QStringList r;
        const QDir a(m_prolaz + QStringLiteral("_arhiva"));
        for (const QString& dan : a.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            r << QDir(a.filePath(dan)).entryList(QDir::Files);
        return r;
    }

private slots:
    void initTestCase()
    {
        m_dom = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dom->isValid());
        Putanje::postaviPodatke(m_dom->path());
        Putanje::postaviKoren(QString());
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(20, 0)));
        QVERIFY(DemoKuca::prazna(TestBaza::otvori()));
        PrviStart::Zahtev z;
        z.serverFolder = QStringLiteral(QM_TESTDB_DIR);
        z.baza = TestBaza::imeBaze();
        const PrviStart::Rezultat r = PrviStart::pokreni(z);
        QVERIFY2(r.ok, qPrintable(r.greska));
        m_tajne = r.poruke;
        m_dm = std::make_unique<TDM>();
        QString greska;
        QVERIFY2(m_dm->DataModuleCreate(Putanje::iniFajl(), &greska), qPrintable(greska));
        // As ./run does on the demo house.
        m_prolaz = Putanje::mapirajFolder(PODESAVANJA().PUTANJA_FK);
        if (m_prolaz.endsWith(u'/'))
            m_prolaz.chop(1);
        QCOMPARE(QProcess::execute(skripta(), {QStringLiteral("start"), m_prolaz}), 0);
    }

    void cleanupTestCase()
    {
        if (!m_prolaz.isEmpty())
            QProcess::execute(skripta(), {QStringLiteral("stop"), m_prolaz});
        m_dm.reset();
    }

    void danZIzvestajISutra()
    {
        Poruke::Snimac poruke;
        {
            STANJE() = StanjeProdaje();
            TFRacun f;
            FRacun = &f;
            f.pokreni(Sesija{QStringLiteral("administrator"), 1, true});
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            snimi(&f, "mapa");
            prodaj(&f, 3, {"Espresso", "Jelen 0.5", "Pljeskavica"}, poruke);
            if (QTest::currentTestFailed())
                return;

            // "Završi smenu": the X report says it was sent, the Z report
            // goes out after its question.
            QVERIFY(Modalno::uModalnom([&f] { f.OPCIJA20->click(); }, [&](QWidget* d) {
                auto* k = qobject_cast<TFKrajDana*>(d);
                snimi(k, "kraj-dana");
                k->OPCIJA21->click();
                k->OPCIJA22->click();
                snimi(k, "z-izvestaj");
                k->close();
            }));
            QCOMPARE(poruke.tekstovi, (QStringList{
                QStringLiteral("Posata je komanda za presek stanja. Ocekujte izvestaj na kasi"),
                QStringLiteral("Zelite da uradite DNEVNI IZVESTAJ?")}));
            poruke.obrisi();
            FRacun = nullptr;
        }
        // The gateway took every file the evening delivered.
        QTRY_VERIFY(QDir(m_prolaz).entryList(QDir::Files).isEmpty());
        QVERIFY(arhivirano().contains(QStringLiteral("TXT_100001.xml")));

        // The next morning: the numbers start again at 100001, and sell.
        Sat::postavi(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        STANJE() = StanjeProdaje();
        TFRacun f;
        FRacun = &f;
        f.pokreni(Sesija{QStringLiteral("administrator"), 1, true});
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        prodaj(&f, 5, {"Espresso"}, poruke);
        FRacun = nullptr;
        QTRY_VERIFY(QDir(m_prolaz).entryList(QDir::Files).isEmpty());
        QVERIFY2(arhivirano().contains(QStringLiteral("TXT_100001-2.xml")), qPrintable(arhivirano().join(u' ')));
    }
};

QTEST_MAIN(TstSetnja)
#include "tst_setnja.moc"
