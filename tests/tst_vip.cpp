// The VIP card's discount and the web-order surcharge on the payment
// screen's bill: once per bill (kept on the bill, whichever till or opening
// asks), taken back to the prices the items had before, para rounding, the
// surcharge on and off, the two stacked, and a bill another till changed
// meanwhile.

#include "kod/posao/naplata/vip_posao.h"
#include "kod/baza/baza.h"
#include "kod/posao/sala/popust_posao.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <mutex>

namespace {

constexpr int STO = 3, RACUN = 12;
const QString KARTICA = QStringLiteral("0012345678");

// Three items: one at its list price, one discounted at entry (120 -> 100,
// Popust 16.6667) and one whose price makes para rounding show.
void seed(const QSqlDatabase& db)
{
    TestBaza::isprazni(db);
    const QStringList sql{
        "INSERT INTO sto (Sro, Racun) VALUES (3,12)",
        "INSERT INTO zaduzenje (BrojDokumenta, STO, Tura, Naplaceno) VALUES (12,3,1,0)",
        "INSERT INTO zaduzenjestavke (RBR, BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Popust, Tura) VALUES"
        " (1,12,1,2,250,250,0,1), (2,12,2,1,100,120,16.6667,1), (3,12,3,3,33.33,33.33,0,2)",
        "INSERT INTO vip (ime, id_kartice, popust, indikator) VALUES ('Petar Petrović','0012345678',10,1),"
        " ('Ana','777',12.5,1)",
    };
    for (const QString& s : sql)
        Baza::izvrsi(db, s);
}

// "Cena/Popust" of every item, in order.
QStringList cene(const QSqlDatabase& db)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Cena, Popust FROM zaduzenjestavke ORDER BY RBR"));
    QStringList l;
    while (q.next())
        l << QStringLiteral("%1/%2").arg(q.value(0).toDouble()).arg(q.value(1).toDouble());
    return l;
}

const QStringList POCETNE{"250/0", "100/16.6667", "33.33/0"};

} // namespace

class TstVip : public QObject {
    Q_OBJECT

    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
    }

    void init()
    {
        seed(db);
    }

    void promenjenaCena_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("procenat");
        QTest::addColumn<double>("nova");
        QTest::newRow("VIP 10 %") << 250.0 << -10.0 << 225.0;
        QTest::newRow("WWW 20 %") << 1000.0 << 20.0 << 1200.0;
        QTest::newRow("na paru") << 33.33 << -10.0 << 30.0;          // 29.997
        QTest::newRow("WWW na paru") << 19.99 << 20.0 << 23.99;      // 23.988
        QTest::newRow("popust sa decimalama") << 250.0 << -12.5 << 218.75;
        QTest::newRow("popust 15 %") << 99.99 << -15.0 << 84.99;     // 84.9915
    }

    void promenjenaCena()
    {
        QFETCH(double, cena);
        QFETCH(double, procenat);
        QFETCH(double, nova);
        QCOMPARE(VipPosao::promenjenaCena(cena, procenat), nova);
    }

    // The card's 10 % once; a second read is refused; "Ponisti" gives back
    // what the items had before, the entry discount included.
    void vipJednomPaPonisti()
    {
        VipPosao::Citanje c = VipPosao::procitajKarticu(db, STO, RACUN, QStringLiteral("  ") + KARTICA);
        QVERIFY(c.rezultat.ok());
        QVERIFY(c.kartica);
        QCOMPARE(c.kartica->ime, QStringLiteral("Petar Petrović"));
        QCOMPARE(c.kartica->popust, 10.0);
        QVERIFY(c.oznaka.isEmpty());
        QCOMPARE(cene(db), (QStringList{"225/10", "90/10", "30/10"}));
        QVERIFY(VipPosao::slojevi(db, RACUN).ima(VipPosao::Slojevi::Vrsta::Vip));

        for (const QString& kartica : {KARTICA, QStringLiteral("777")}) {
            c = VipPosao::procitajKarticu(db, STO, RACUN, kartica);
            QCOMPARE(c.rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
            QCOMPARE(c.oznaka, QStringLiteral("Popust je već uključen"));
            QVERIFY(!c.kartica);
            QCOMPARE(cene(db), (QStringList{"225/10", "90/10", "30/10"}));
        }

        QVERIFY(VipPosao::ponistiVip(db, STO, RACUN).ok());
        QCOMPARE(cene(db), POCETNE);
        QVERIFY(!VipPosao::slojevi(db, RACUN).ima(VipPosao::Slojevi::Vrsta::Vip));
        // Taking back what is not there changes nothing.
        QVERIFY(VipPosao::ponistiVip(db, STO, RACUN).ok());
        QCOMPARE(cene(db), POCETNE);
    }

    // The discount as the card stores it, decimals included.
    void popustSaDecimalama()
    {
        const VipPosao::Citanje c = VipPosao::procitajKarticu(db, STO, RACUN, QStringLiteral("777"));
        QVERIFY(c.rezultat.ok());
        QCOMPARE(cene(db), (QStringList{"218.75/12.5", "87.5/12.5", "29.16/12.5"}));   // 29.16375
        // Stored to the para, so the bill's total is the sum the receipt shows.
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT SUM(Kolicina*Cena) FROM zaduzenjestavke")).toDouble(),
                 2 * 218.75 + 87.5 + 3 * 29.16);
    }

    // An unknown card: the message, and a discount already applied is taken back.
    void nepoznataKartica()
    {
        VipPosao::Citanje c = VipPosao::procitajKarticu(db, STO, RACUN, QStringLiteral("000"));
        QCOMPARE(c.oznaka, QStringLiteral("Ne postoji korisnik"));
        QVERIFY(!c.kartica);
        QCOMPARE(cene(db), POCETNE);

        QVERIFY(VipPosao::procitajKarticu(db, STO, RACUN, KARTICA).rezultat.ok());
        c = VipPosao::procitajKarticu(db, STO, RACUN, QStringLiteral("000"));
        QCOMPARE(c.oznaka, QStringLiteral("Ne postoji korisnik"));
        QCOMPARE(cene(db), POCETNE);
    }

    void www_data()
    {
        QTest::addColumn<QString>("dostavaWww");
        QTest::addColumn<QStringList>("stiklirano");
        QTest::newRow("2") << "2" << QStringList{"300/0", "120/16.6667", "40/0"};
        QTest::newRow("1 ne menja cene") << "1" << POCETNE;
        QTest::newRow("0") << "0" << POCETNE;
    }

    // The surcharge on ticking and off on unticking; ticking twice adds it once.
    void www()
    {
        QFETCH(QString, dostavaWww);
        QFETCH(QStringList, stiklirano);
        QVERIFY(VipPosao::wwwPromena(db, STO, RACUN, true, dostavaWww).ok());
        QCOMPARE(cene(db), stiklirano);
        QVERIFY(VipPosao::wwwPromena(db, STO, RACUN, true, dostavaWww).ok());
        QCOMPARE(cene(db), stiklirano);
        QVERIFY(VipPosao::wwwPromena(db, STO, RACUN, false, dostavaWww).ok());
        QCOMPARE(cene(db), POCETNE);
        QVERIFY(VipPosao::wwwPromena(db, STO, RACUN, false, dostavaWww).ok());
        QCOMPARE(cene(db), POCETNE);
    }

    // A bill of 1000.00 as a web order: 1200.00 to pay, and back.
    void wwwRacunHiljadu()
    {
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE RBR<>1"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Kolicina=4 WHERE RBR=1"));
        const QString ukupno = QStringLiteral("SELECT ROUND(SUM(Kolicina*Cena),2) FROM zaduzenjestavke");
        QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
        QCOMPARE(Baza::vrednost(db, ukupno).toDouble(), 1200.0);
        QVERIFY(VipPosao::iskljuciWww(db, STO, RACUN).ok());
        QCOMPARE(Baza::vrednost(db, ukupno).toDouble(), 1000.0);
    }

    // Either order of the two changes; taking back the lower one keeps the
    // upper one on the restored prices.
    void naslagane_data()
    {
        QTest::addColumn<bool>("vipPrvi");
        QTest::addColumn<bool>("ponistiVip");
        QTest::addColumn<QStringList>("posle");
        const QStringList samoWww{"300/0", "120/16.6667", "40/0"};
        const QStringList samoVip{"225/10", "90/10", "30/10"};
        QTest::newRow("VIP, WWW, VIP nazad") << true << true << samoWww;
        QTest::newRow("VIP, WWW, WWW nazad") << true << false << samoVip;
        QTest::newRow("WWW, VIP, WWW nazad") << false << false << samoVip;
        QTest::newRow("WWW, VIP, VIP nazad") << false << true << samoWww;
    }

    void naslagane()
    {
        QFETCH(bool, vipPrvi);
        QFETCH(bool, ponistiVip);
        QFETCH(QStringList, posle);
        if (vipPrvi) {
            QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 10).ok());
            QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
            QCOMPARE(cene(db), (QStringList{"270/10", "108/10", "36/10"}));
        } else {
            QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
            QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 10).ok());
            QCOMPARE(cene(db), (QStringList{"270/10", "108/10", "36/10"}));
        }
        QVERIFY((ponistiVip ? VipPosao::ponistiVip(db, STO, RACUN)
                            : VipPosao::iskljuciWww(db, STO, RACUN)).ok());
        QCOMPARE(cene(db), posle);
        QVERIFY((ponistiVip ? VipPosao::iskljuciWww(db, STO, RACUN)
                            : VipPosao::ponistiVip(db, STO, RACUN)).ok());
        QCOMPARE(cene(db), POCETNE);
    }

    // A price another till set after the discount stays as it set it; an
    // item entered after the discount keeps its own price.
    void tudjaIzmenaOstaje()
    {
        QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 10).ok());
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE zaduzenjestavke SET Cena=200, Popust=20 WHERE RBR=1"));
        Baza::izvrsi(druga, QStringLiteral(
            "INSERT INTO zaduzenjestavke (RBR, BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tura)"
            " VALUES (4,12,4,1,80,80,2)"));
        QVERIFY(VipPosao::ponistiVip(db, STO, RACUN).ok());
        QCOMPARE(cene(db), (QStringList{"200/20", "100/16.6667", "33.33/0", "80/0"}));
    }

    // A bill paid or moved at another till meanwhile keeps its prices.
    void racunPromenjen_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::newRow("naplacen") << "UPDATE zaduzenje SET Naplaceno=1";
        QTest::newRow("sto oslobodjen") << "UPDATE sto SET Racun=0";
    }

    void racunPromenjen()
    {
        QFETCH(QString, izmena);
        QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
        Baza::izvrsi(db, izmena);
        const QStringList sada = cene(db);
        for (const VipPosao::Rezultat& r : {VipPosao::primeniVip(db, STO, RACUN, 10),
                                            VipPosao::iskljuciWww(db, STO, RACUN)}) {
            QCOMPARE(r.ishod, VipPosao::Ishod::Promenjen);
            QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi(QStringLiteral("Cene nisu promenjene.")));
        }
        QCOMPARE(cene(db), sada);
    }

    // The bill knows its layers: another connection (another till, or the
    // payment screen opened again) cannot apply the same one twice, and
    // takes back what the first applied.
    void jednomPoRacunu()
    {
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        QVERIFY(VipPosao::procitajKarticu(db, STO, RACUN, KARTICA).rezultat.ok());
        const VipPosao::Citanje c = VipPosao::procitajKarticu(druga, STO, RACUN, QStringLiteral("777"));
        QCOMPARE(c.rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
        QCOMPARE(c.oznaka, QStringLiteral("Popust je već uključen"));
        QCOMPARE(VipPosao::primeniVip(druga, STO, RACUN, 10, 2).ishod, VipPosao::Ishod::VecPrimenjen);
        QCOMPARE(cene(db), (QStringList{"225/10", "90/10", "30/10"}));

        QVERIFY(VipPosao::ukljuciWww(db, STO, RACUN).ok());
        QVERIFY(VipPosao::ukljuciWww(druga, STO, RACUN).ok());
        QCOMPARE(cene(db), (QStringList{"270/10", "108/10", "36/10"}));

        const VipPosao::StanjeRacuna st = VipPosao::stanje(druga, RACUN);
        QCOMPARE(st.slojevi.kartica(), 1);
        QCOMPARE(st.imeKartice, QStringLiteral("Petar Petrović"));
        QCOMPARE(st.slojevi.procenat(VipPosao::Slojevi::Vrsta::Vip), -10.0);
        QVERIFY(st.slojevi.ima(VipPosao::Slojevi::Vrsta::Www));

        QVERIFY(VipPosao::ponistiVip(druga, STO, RACUN).ok());
        QCOMPARE(cene(db), (QStringList{"300/0", "120/16.6667", "40/0"}));
        QCOMPARE(VipPosao::slojevi(db, RACUN).kartica(), 0);
        QVERIFY(VipPosao::iskljuciWww(druga, STO, RACUN).ok());
        QCOMPARE(cene(db), POCETNE);
        QVERIFY(Baza::vrednost(db, QStringLiteral("SELECT SlojeviCena FROM zaduzenje")).isNull());
    }

    // Two tills read a card on one bill at the same moment: one discount,
    // the other till is told it is on.
    void dveKaseIstovremeno()
    {
        std::mutex m;
        QList<VipPosao::Ishod> ishodi;
        const QStringList greske = Sala::naKasama(2, [&](int k, const QSqlDatabase& kasa) {
            const VipPosao::Citanje c =
                VipPosao::procitajKarticu(kasa, STO, RACUN, k == 0 ? KARTICA : QStringLiteral("777"));
            const std::lock_guard l(m);
            ishodi << c.rezultat.ishod;
        });
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        QCOMPARE(ishodi.count(VipPosao::Ishod::Promenjeno), 1);
        QCOMPARE(ishodi.count(VipPosao::Ishod::VecPrimenjen), 1);
        const int kartica = VipPosao::slojevi(db, RACUN).kartica();
        QCOMPARE(cene(db), kartica == 1 ? (QStringList{"225/10", "90/10", "30/10"})
                                        : (QStringList{"218.75/12.5", "87.5/12.5", "29.16/12.5"}));
    }

    // Back to the list prices ("Poništi" of the whole-bill discount): the
    // layers went with the prices, so the card gives its discount again.
    void listaCenaBriseSlojeve()
    {
        QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 10, 1).ok());
        QVERIFY(PopustPosao::ponisti(db, STO, RACUN).ok);
        QCOMPARE(VipPosao::slojevi(db, RACUN).kartica(), 0);
        QVERIFY(VipPosao::primeniVip(db, STO, RACUN, 10, 1).ok());
        QCOMPARE(cene(db), (QStringList{"225/10", "108/10", "30/10"}));
    }
};

QTEST_MAIN(TstVip)
#include "tst_vip.moc"
