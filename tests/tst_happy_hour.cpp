// Happy hour: the window's edges on a set clock (both ends count, a window
// across midnight opens), the switch of prices made once for all tills,
// nothing switched by a till with the feature off, a daily
// price changed during happy hour surviving its end, and the sales screen's
// bars and messages.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/posao/roba/artikli_posao.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/roba/happy_hour_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

using namespace HappyHourPosao;

namespace {

QSqlDatabase db() { return DM->veza(); }

qint64 para(int rbr, const char* kolona = "MPCena")
{
    return qRound64(Baza::vrednost(db(), QStringLiteral("SELECT %1 FROM artikli WHERE rbr = :R").arg(QLatin1String(kolona)),
                                   {{QStringLiteral("R"), rbr}}).toDouble() * 100);
}

int zastavica() { return Baza::vrednost(db(), QStringLiteral("SELECT HappyHour FROM demo")).toInt(); }

void okno(const char* od, const char* do_)
{
    Baza::izvrsi(db(), QStringLiteral("UPDATE demo SET HappyFrom = :F, HappyTo = :T"),
                 {{QStringLiteral("F"), QString::fromLatin1(od)}, {QStringLiteral("T"), QString::fromLatin1(do_)}});
}

int artikal(const QString& naziv, double dnevna, double happy)
{
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO artikli (Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, CenaDnevna, CenaHappy, Aktivan)"
        " VALUES (:N, 1, 1, 'Kom', :D, :D, :H, 1)"),
        {{QStringLiteral("N"), naziv}, {QStringLiteral("D"), dnevna}, {QStringLiteral("H"), happy}});
    return Baza::vrednost(db(), QStringLiteral("SELECT MAX(rbr) FROM artikli")).toInt();
}

Provera u(const char* vreme, bool ukljuceno = true)
{
    return proveri(db(), ukljuceno, QTime::fromString(QString::fromLatin1(vreme), QStringLiteral("HH:mm:ss")));
}

} // namespace

class TstHappyHour : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    int m_pivo = 0;   // daily 200, happy 149.99
    int m_sok = 0;    // daily 100, no happy price

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.preskociPauze = true}));
    }

    void init()
    {
        TestBaza::isprazni(db());
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM demo"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO demo (HappyHour, HappyFrom, HappyTo) VALUES (0, '17:00:00', '19:00:00')"));
        m_pivo = artikal(QStringLiteral("Pivo"), 200, 149.99);
        m_sok = artikal(QStringLiteral("Sok"), 100, 0);
    }

    void cleanup() { Sat::postavi(QDateTime()); }

    void granice_data()
    {
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("do_");
        QTest::addColumn<QString>("sada");
        QTest::addColumn<bool>("otvoreno");
        QTest::newRow("sekund pre") << "17:00" << "19:00" << "16:59:59" << false;
        QTest::newRow("prvi minut") << "17:00" << "19:00" << "17:00:00" << true;
        QTest::newRow("poslednji minut") << "17:00" << "19:00" << "19:00:00" << true;
        QTest::newRow("sekund posle") << "17:00" << "19:00" << "19:00:01" << false;
        QTest::newRow("preko ponoci, uvece") << "23:00" << "01:00" << "23:30:00" << true;
        QTest::newRow("preko ponoci, posle ponoci") << "23:00" << "01:00" << "00:59:59" << true;
        QTest::newRow("preko ponoci, posle kraja") << "23:00" << "01:00" << "01:00:01" << false;
        QTest::newRow("preko ponoci, pre pocetka") << "23:00" << "01:00" << "22:59:59" << false;
        QTest::newRow("bez okna") << "" << "19:00" << "18:00:00" << false;
    }

    void granice()
    {
        QFETCH(QString, od);
        QFETCH(QString, do_);
        QFETCH(QString, sada);
        QFETCH(bool, otvoreno);
        QCOMPARE(uOknu(QTime::fromString(od, QStringLiteral("HH:mm")), QTime::fromString(do_, QStringLiteral("HH:mm")),
                       QTime::fromString(sada, QStringLiteral("HH:mm:ss"))),
                 otvoreno);
    }

    // Through a whole window on the program's clock: the switch at the
    // first second inside, happy prices in para, the last second still
    // happy, the daily prices back a second after.
    void krozOkno()
    {
        const auto proveriU = [](const char* vreme) {
            Sat::postavi(QDateTime(QDate(2026, 5, 8), QTime::fromString(QString::fromLatin1(vreme), QStringLiteral("HH:mm:ss"))));
            return proveri(db(), true, Sat::vreme());
        };
        Provera p = proveriU("16:59:59");
        QCOMPARE(p.promena, Promena::Nista);
        QVERIFY(!p.uOknu);
        QCOMPARE(para(m_pivo), 20000);

        p = proveriU("17:00:00");
        QCOMPARE(p.promena, Promena::Pocetak);
        QCOMPARE(p.poruka, QStringLiteral("Poceo je Happy hour."));
        QCOMPARE(natpis(p.okno), QStringLiteral("   Happy hour : 17:00 - 19:00"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(m_pivo)).toDouble(), 149.99);
        QCOMPARE(para(m_sok), 10000);
        QCOMPARE(zastavica(), 1);

        p = proveriU("19:00:00");
        QCOMPARE(p.promena, Promena::Nista);
        QVERIFY(p.uOknu);
        QCOMPARE(para(m_pivo), 14999);

        p = proveriU("19:00:01");
        QCOMPARE(p.promena, Promena::Kraj);
        QCOMPARE(p.poruka, QStringLiteral("Happy hour je zavrsen. Radite sa dnevnim cenama"));
        QCOMPARE(para(m_pivo), 20000);
        QCOMPARE(zastavica(), 0);
    }

    void prekoPonoci()
    {
        okno("23:00:00", "01:00:00");
        QCOMPARE(u("23:30:00").promena, Promena::Pocetak);
        QCOMPARE(u("00:59:00").promena, Promena::Nista);
        QCOMPARE(para(m_pivo), 14999);
        QCOMPARE(u("01:00:01").promena, Promena::Kraj);
        QCOMPARE(para(m_pivo), 20000);
    }

    // A till with the feature off beside one with it on: it switches
    // nothing at either edge, so the prices do not flip between the tills.
    void iskljucenaKasaNeMenja()
    {
        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("happy_druga"));
        const auto iskljucena = [&](const char* vreme) {
            return proveri(druga, false, QTime::fromString(QString::fromLatin1(vreme), QStringLiteral("HH:mm:ss")));
        };
        QCOMPARE(u("18:00:00").promena, Promena::Pocetak);
        for (const char* vreme : {"18:01:00", "18:02:00", "18:03:00"}) {
            const Provera p = iskljucena(vreme);
            QCOMPARE(p.promena, Promena::Nista);
            QVERIFY(p.poruka.isEmpty());
            QCOMPARE(u(vreme).promena, Promena::Nista);
        }
        QCOMPARE(para(m_pivo), 14999);
        QCOMPARE(zastavica(), 1);
        // Nor does it start happy hour.
        QCOMPARE(u("19:30:00").promena, Promena::Kraj);
        QCOMPARE(iskljucena("18:30:00").promena, Promena::Nista);
        QCOMPARE(para(m_pivo), 20000);
        QCOMPARE(zastavica(), 0);
    }

    void unetoVreme_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("vreme");
        QTest::newRow("dvotacka") << "17:30" << "17:30";
        QTest::newRow("jedna cifra") << "7:05" << "07:05";
        QTest::newRow("tacka") << "17.30" << "17:30";
        QTest::newRow("bez znaka") << "1730" << "17:30";
        QTest::newRow("prazno") << "  :  " << "";
        QTest::newRow("25 sati") << "25:00" << "";
        QTest::newRow("slova") << "ab:cd" << "";
    }

    void unetoVreme()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, vreme);
        QCOMPARE(vremeIzTeksta(tekst).toString(QStringLiteral("HH:mm")), vreme);
    }

    // Every check reads the window the database holds; a window that is
    // not a time changes nothing.
    void oknoIzBaze()
    {
        QVERIFY(promeniOkno(db(), QStringLiteral("20:00"), QStringLiteral("21:30")).ok);
        QCOMPARE(u("18:00:00").promena, Promena::Nista);
        QCOMPARE(u("21:30:00").promena, Promena::Pocetak);
        const Baza::Ishod i = promeniOkno(db(), QStringLiteral("  :  "), QStringLiteral("21:30"));
        QVERIFY(!i.ok);
        QCOMPARE(i.poruka, QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT TIME_FORMAT(HappyFrom, '%H:%i') FROM demo")).toString(),
                 QStringLiteral("20:00"));
    }

    // Tills that reach the edge together: one of them switches, the others
    // find the flag set and leave the prices alone.
    void dveKase()
    {
        for (int krug = 0; krug < 5; ++krug) {
            for (const auto& [vreme, ocekivano, cena] : {std::tuple{"17:30:00", Promena::Pocetak, 14999},
                                                        std::tuple{"19:30:00", Promena::Kraj, 20000}}) {
                std::atomic<int> promena{0};
                const QStringList kvarovi = Sala::naKasama(3, [&, v = vreme, o = ocekivano](int, const QSqlDatabase& k) {
                    const Provera p = proveri(k, true, QTime::fromString(QString::fromLatin1(v), QStringLiteral("HH:mm:ss")));
                    if (!p.ok)
                        throw std::runtime_error(p.poruka.toStdString());
                    if (p.promena == o)
                        ++promena;
                });
                QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
                QCOMPARE(promena.load(), 1);
                QCOMPARE(para(m_pivo), qint64(cena));
            }
        }
    }

    // A daily price changed while happy hour is on (in the editor or by the
    // percentage) is what the end of happy hour restores; the happy price
    // stays in force until then.
    void dnevnaCenaPreziviKraj()
    {
        QCOMPARE(u("18:00:00").promena, Promena::Pocetak);
        ArtikliPosao::Artikal a;
        a.rbr = m_pivo;
        a.naziv = QStringLiteral("Pivo");
        a.cena = 250;
        QVERIFY(ArtikliPosao::snimi(db(), a, QString(), false).ishod.ok);
        QCOMPARE(para(m_pivo), 14999);
        QCOMPARE(para(m_pivo, "CenaDnevna"), 25000);
        QVERIFY(CenePosao::promeniZaProcenat(db(), CenePosao::Cenovnik::Dnevni, 10).ok);
        QCOMPARE(para(m_pivo), 14999);
        QCOMPARE(para(m_sok), 11000);
        QCOMPARE(para(m_sok, "CenaDnevna"), 11000);
        QCOMPARE(u("19:30:00").promena, Promena::Kraj);
        QCOMPARE(para(m_pivo), 28000);   // 250 + 10 % = 275, to tens (halves to even)
        QCOMPARE(para(m_sok), 11000);
    }

    // The sales screen: bars with the window, the message of the switch.
    void ekran()
    {
        Sat::postavi(QDateTime(QDate(2026, 5, 8), QTime(18, 0)));
        TestBaza::upisiIniProdaje(m_dir.path(), {{QStringLiteral("HAPPY_HOUR"), QStringLiteral("1")}});
        STANJE() = StanjeProdaje();
        Poruke::Snimac poruke;
        TFRacun f;
        FRacun = &f;
        QCOMPARE(poruke.tekstovi, QStringList{QStringLiteral("Poceo je Happy hour.")});
        QCOMPARE(f.Panel24->Label130->text(), QStringLiteral("   Happy hour : 17:00 - 19:00"));
        QCOMPARE(f.MaskEdit1->text(), QStringLiteral("17:00"));
        QCOMPARE(para(m_pivo), 14999);
        // The idle timer does not take the map away while the window is
        // typed on the on-screen keyboard; "Promeni" arms it again.
        f.naoruzajTajmer();
        f.Label130Click();
        QVERIFY(f.Panel62->isVisible() || !f.isVisible());
        QVERIFY(!f.Timer2->isActive());
        f.MaskEdit2->setText(QStringLiteral("17:30"));
        f.SpeedButton1716->click();
        QVERIFY(f.Timer2->isActive());
        QCOMPARE(poruke.poslednji(), QStringLiteral("Happy hour je zavrsen. Radite sa dnevnim cenama"));
        QCOMPARE(f.Label136->text(), QStringLiteral("   Happy hour : 17:00 - 17:30"));
        QCOMPARE(para(m_pivo), 20000);
        FRacun = nullptr;
    }

    // The period panel closed by the focus leaving it: the idle timer runs
    // again, as after "Promeni".
    void panelZatvorenFokusom()
    {
        Sat::postavi(QDateTime(QDate(2026, 5, 8), QTime(12, 0)));
        TestBaza::upisiIniProdaje(m_dir.path(), {{QStringLiteral("HAPPY_HOUR"), QStringLiteral("1")}});
        STANJE() = StanjeProdaje();
        Poruke::Snimac poruke;
        TFRacun f;
        FRacun = &f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.naoruzajTajmer();
        f.Label130Click();
        QVERIFY(f.Panel62->isVisible());
        QTRY_VERIFY(f.MaskEdit1->hasFocus());
        QVERIFY(!f.Timer2->isActive());
        // Another field of the window takes the focus (the bill's filter
        // when a table opens, say).
        auto* drugo = new QLineEdit(&f);
        drugo->show();
        drugo->setFocus();
        QTRY_VERIFY(!f.Panel62->isVisible());
        QVERIFY(f.Timer2->isActive());
        FRacun = nullptr;
    }
};

QTEST_MAIN(TstHappyHour)
#include "tst_happy_hour.moc"
