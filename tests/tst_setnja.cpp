// The demo house walked as a new user walks it, by touch only (every step a
// tap on a shown control, every number typed on the screen's own keys): the
// first start, the stand-in gateway of ./run, the login, a round on a table
// chosen on the map, "Šank", the payment, the X and Z reports, and the next
// day's login and first sale, which the file numbers starting again after
// the Z report must not stop.  With QM_SNIMCI set, each step's screen is
// saved there as a picture.

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/demo_start.h"
#include "podrska/modalno.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "podrska/test_folderi.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// The step's control tapped; the test stops where a user could not.
#define TAPNI(w)                                                                                                      \
    do {                                                                                                              \
        const QString g_ = Modalno::tapni(w);                                                                         \
        QVERIFY2(g_.isEmpty(), qPrintable(g_));                                                                       \
    } while (false)
#define CIFRE(prozor, cifre)                                                                                          \
    do {                                                                                                              \
        const QString g_ = Modalno::tapniCifre(prozor, cifre);                                                        \
        QVERIFY2(g_.isEmpty(), qPrintable(g_));                                                                       \
    } while (false)

// The program's two windows of one start: the login and the sales screen,
// on a fresh sales state.
struct Kasa {
    static bool nova()
    {
        STANJE() = StanjeProdaje();
        return true;
    }
    bool m_nova = nova();
    TFPrijava p;
    TFRacun f;
    Kasa()
    {
        FPrijava = &p;
        FRacun = &f;
    }
    ~Kasa()
    {
        FRacun = nullptr;
        FPrijava = nullptr;
    }
};

class TstSetnja : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dom;
    std::unique_ptr<TDM> m_dm;
    QStringList m_tajne;
    QString m_prolaz;   // the gateway folder
    int m_korak = 0;

    static QString skripta() { return TestBaza::izvor(QStringLiteral("/../skripte/prolaz.sh")); }

    QString tajna(const QString& pocetak) const { return DemoStart::vrednost(m_tajne, pocetak); }

    void snimi(QWidget* w, const char* ime)
    {
        const QByteArray folder = qgetenv("QM_SNIMCI");
        if (!folder.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(QString::fromLocal8Bit(folder)).arg(++m_korak, 2, 10,
                                                                                              QLatin1Char('0')).arg(QLatin1String(ime)));
    }

    // The login as administrator with the printed password, on the pad; the
    // sales screen takes over as in the program.
    void prijavi(TFPrijava& p, TFRacun& f)
    {
        connect(&p, &TFPrijava::prijavljen, &f, [&p, &f](const Sesija& s) {
            p.close();
            f.pokreni(s);
        });
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        snimi(&p, "prijava");
        TAPNI(p.GradBtn18);   // "Administrator"
        CIFRE(&p, tajna(QStringLiteral("Prijava \"administrator\", lozinka: ")));
        TAPNI(p.GradBtn10);   // "Potvrdi"
        QTRY_VERIFY(f.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

    // Ana claims table `sto`, tapped on the map, with her code on the
    // pop-up's keypad.
    void zaduzi(TFRacun* f, int sto)
    {
        const QString sifra = tajna(QStringLiteral("Šifra konobara Ana: "));
        QVERIFY(!sifra.isEmpty());
        QString greska;
        QVERIFY(Modalno::uModalnom([&] { greska = Modalno::tapni(f->Lounge1->ploca(sto)); }, [&](QWidget* d) {
            snimi(d, "sifra");
            greska = Modalno::tapniCifre(d, sifra);
            if (greska.isEmpty())
                greska = Modalno::tapni(d->findChild<QPushButton*>(QStringLiteral("GradBtn9")));   // "Zaduzi sto"
        }));
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
    }

    // The article's card, its group, then its button.
    void artikal(TFRacun* f, const char* naziv)
    {
        const int d = Sala::dugmeArtikla(m_dm->veza(), QString::fromUtf8(naziv));
        const std::optional<DugmadMapa::Mesto> m = DugmadMapa::mesto(d);
        QVERIFY2(m, naziv);
        TAPNI(m->karta == DugmadMapa::Karta::Pice ? f->OPCIJA10 : f->OPCIJA11);
        TAPNI(f->dugmad()->grupaWidget(m->karta, m->grupa));
        TAPNI(f->dugmad()->dugmeWidget(d));
    }

    // A round of `artikli`, "Šank", then the payment in cash.
    void prodaj(TFRacun* f, int sto, const QList<const char*>& artikli, Poruke::Snimac& poruke)
    {
        zaduzi(f, sto);
        if (QTest::currentTestFailed())
            return;
        for (const char* naziv : artikli) {
            artikal(f, naziv);
            if (QTest::currentTestFailed())
                return;
        }
        snimi(f, "racun");
        TAPNI(f->Panel9->OPCIJA12);   // "Šank"
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        if (f->Notebook1->currentWidget() != f->Racuni)
            zaduzi(f, sto);
        if (QTest::currentTestFailed())
            return;
        const int racun = STANJE().RACUN;
        QVERIFY(racun > 0);
        QString greska;
        QVERIFY(Modalno::uModalnom([&] { greska = Modalno::tapni(f->Panel9->OPCIJA13); }, [&](QWidget* d) {   // "Naplata"
            auto* n = qobject_cast<TFNaplata*>(d);
            snimi(n, "naplata");
            greska = Modalno::tapni(n->GradBtn9);   // "Račun"
            if (greska.isEmpty())
                greska = Modalno::tapni(n->GradBtn13);   // "Završi račun"
        }));
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
        QCOMPARE(Sala::broj(m_dm->veza(), QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = :B"),
                            {{QStringLiteral("B"), racun}}),
                 1);
        if (f->Notebook1->currentWidget() != f->Stolovi)
            TAPNI(f->Panel9->OPCIJA5);   // "Vrati na stolove"
    }

    // The device files still in the gateway folder (the till's claim on
    // the folder is no device file).
    QStringList neisporuceno() const
    {
        QStringList r = QDir(m_prolaz).entryList(QDir::Files);
        r.removeAll(ZauzeceFoldera::IME);
        return r;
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
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(20, 0)));
        DemoStart::Rezultat r = DemoStart::pokreni(*m_dom);
        QVERIFY2(r.greska.isEmpty(), qPrintable(r.greska));
        m_tajne = r.poruke;
        m_dm = std::move(r.dm);
        // As ./run does on the demo house: the gateway folder of the
        // settings the first start wrote.
        QVERIFY(ucitajDatoteku(PODESAVANJA(), Putanje::iniFajl()));
        m_prolaz = Putanje::mapirajFolder(PODESAVANJA().PUTANJA_FK);
        if (m_prolaz.endsWith(u'/'))
            m_prolaz.chop(1);
        QCOMPARE(QProcess::execute(skripta(), {QStringLiteral("start"), m_prolaz}), 0);
    }

    void cleanupTestCase()
    {
        if (!m_prolaz.isEmpty())
            QProcess::execute(skripta(), {QStringLiteral("stop"), m_prolaz});
        ZauzeceFoldera::postaviKasu(0);
        m_dm.reset();
    }

    void danZIzvestajISutra()
    {
        Poruke::Snimac poruke;
        {
            Kasa k;
            TFPrijava& p = k.p;
            TFRacun& f = k.f;
            // As the program does at start: this till claims its gateway folder.
            ZauzeceFoldera::postaviKasu(STANJE().BROJKASA.toInt());
            QVERIFY(ZauzeceFoldera::prijavi(PODESAVANJA().PUTANJA_FK).isEmpty());
            prijavi(p, f);
            if (QTest::currentTestFailed())
                return;
            snimi(&f, "mapa");
            prodaj(&f, 3, {"Espresso", "Jelen 0.5", "Pljeskavica"}, poruke);
            if (QTest::currentTestFailed())
                return;

            // "Završi smenu": the X report says it was sent, the Z report
            // goes out after its question.
            QString greska;
            QVERIFY(Modalno::uModalnom([&] { greska = Modalno::tapni(f.Panel1->OPCIJA20); }, [&](QWidget* d) {
                auto* kd = qobject_cast<TFKrajDana*>(d);
                snimi(kd, "kraj-dana");
                greska = Modalno::tapni(kd->OPCIJA21);   // "Presek stanja"
                if (greska.isEmpty())
                    greska = Modalno::tapni(kd->OPCIJA22);   // "Dnevni izveštaj"
                snimi(kd, "z-izvestaj");
                kd->close();
            }));
            QVERIFY2(greska.isEmpty(), qPrintable(greska));
            QCOMPARE(poruke.tekstovi, (QStringList{
                QStringLiteral("Posata je komanda za presek stanja. Ocekujte izvestaj na kasi"),
                QStringLiteral("Zelite da uradite DNEVNI IZVESTAJ?")}));
            poruke.obrisi();
        }
        // The gateway took every file the evening delivered.
        QTRY_VERIFY2(neisporuceno().isEmpty(), qPrintable(neisporuceno().join(u' ')));
        QVERIFY(arhivirano().contains(QStringLiteral("TXT_100001.xml")));

        // The next morning: the numbers start again at 100001, and sell.
        Sat::postavi(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        Kasa k;
        prijavi(k.p, k.f);
        if (QTest::currentTestFailed())
            return;
        prodaj(&k.f, 5, {"Espresso"}, poruke);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(neisporuceno().isEmpty(), qPrintable(neisporuceno().join(u' ')));
        QVERIFY2(arhivirano().contains(QStringLiteral("TXT_100001-2.xml")), qPrintable(arhivirano().join(u' ')));
    }
};

QTEST_MAIN(TstSetnja)
#include "tst_setnja.moc"
