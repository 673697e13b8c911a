// The VIP card's discount and the web-order surcharge on the payment
// screen's bill: once per bill (kept on the bill, whichever till or opening
// asks), taken back to the prices the items had before, para rounding, the
// surcharge on and off, the two stacked, and a bill another till changed
// meanwhile; bills with layers merged into other bills (or their split
// part moved) at another till: each item keeps each layer once; "Ponovi"
// on a layered item: the copy is in the layers like the item it copies.

#include "kod/posao/naplata/vip_posao.h"
#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "platforma/formati.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <mutex>
#include <stdexcept>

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
    int ana = 0;

    // Two of Ana's bills: table 1 (beer 2 × 250, coffee 1 × 150, items 1
    // and 2) and table 2 (beer 1 × 250, coffee 2 × 150, items 3 and 4);
    // the cards 1 (10 %), 2 (12.5 %) and 3 (10 %, another holder).
    std::pair<int, int> dvaRacuna()
    {
        const Sala::Osnova o = Sala::pocni(db, 4);
        ana = o.ana;
        const int pivo = Sala::artikal(db, QStringLiteral("Pivo"), 250);
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO vip (id, ime, id_kartice, popust, indikator) VALUES (1, 'Petar Petrović', '0012345678', 10, 1),"
            " (2, 'Ana', '777', 12.5, 1), (3, 'Jovan', '888', 10, 1)"));
        const int izvor = Sala::racun(db, 1, ana);
        Sala::stavka(db, izvor, {.artikal = pivo, .kolicina = 2, .cena = 250});
        Sala::stavka(db, izvor, {.artikal = o.kafa, .kolicina = 1, .cena = 150});
        const int cilj = Sala::racun(db, 2, ana);
        Sala::stavka(db, cilj, {.artikal = pivo, .kolicina = 1, .cena = 250});
        Sala::stavka(db, cilj, {.artikal = o.kafa, .kolicina = 2, .cena = 150});
        return {izvor, cilj};
    }

    // "Cena/Popust" of the bill's items, in order.
    QStringList ceneRacuna(int racun)
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Cena, Popust FROM zaduzenjestavke WHERE BrojDokumenta = :B ORDER BY RBR"),
            {{QStringLiteral("B"), racun}});
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1/%2").arg(q.value(0).toDouble()).arg(q.value(1).toDouble());
        return l;
    }

    QString zapis(int racun)
    {
        return Sala::tekst(db, QStringLiteral("SELECT CONCAT_WS('|', VipKartica, SlojeviCena) FROM zaduzenje"
                                              " WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), racun}});
    }

    // The layers named by letters applied in their order: V card 1, A card
    // 2, J card 3 (the percentage of card 1), W the web surcharge.
    void primeni(const QSqlDatabase& veza, int sto, int racun, const QString& slojevi)
    {
        for (const QChar c : slojevi) {
            const VipPosao::Rezultat r = c == u'W' ? VipPosao::ukljuciWww(veza, sto, racun)
                : VipPosao::primeniVip(veza, sto, racun, c == u'A' ? 12.5 : 10, c == u'V' ? 1 : c == u'A' ? 2 : 3);
            QVERIFY2(r.ishod == VipPosao::Ishod::Promenjeno, qPrintable(QString(c)));
        }
    }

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

    // A discounted bill merged at another till into a plain one, then the
    // card read on the target: the target's own items get the discount, the
    // moved ones keep theirs (not twice); taking it off gives every item its
    // list price; the bill paid with the card records it as a bill
    // discounted at one table would.
    void spajanjePaKartica()
    {
        const auto [izvor, cilj] = dvaRacuna();
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        QVERIFY(VipPosao::procitajKarticu(db, 1, izvor, KARTICA).rezultat.ok());
        const PremestanjePosao::Rezultat m =
            PremestanjePosao::promeniSto(druga, {1, izvor, 2, ana, QStringLiteral("0")});
        QVERIFY2(m.ok, qPrintable(m.poruka));
        QVERIFY(m.spojeno);
        QCOMPARE(ceneRacuna(cilj), (QStringList{"225/10", "135/10", "250/0", "150/0"}));

        VipPosao::Citanje c = VipPosao::procitajKarticu(db, 2, cilj, KARTICA);
        QVERIFY(c.rezultat.ok());
        QVERIFY(c.oznaka.isEmpty());
        const QStringList saPopustom{"225/10", "135/10", "225/10", "135/10"};
        QCOMPARE(ceneRacuna(cilj), saPopustom);
        for (const QString& k : {KARTICA, QStringLiteral("777")}) {
            c = VipPosao::procitajKarticu(druga, 2, cilj, k);
            QCOMPARE(c.rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
            QCOMPARE(c.oznaka, QStringLiteral("Popust je već uključen"));
        }
        QCOMPARE(ceneRacuna(cilj), saPopustom);

        QVERIFY(VipPosao::ponistiVip(druga, 2, cilj).ok());
        QCOMPARE(ceneRacuna(cilj), (QStringList{"250/0", "150/0", "250/0", "150/0"}));
        QCOMPARE(zapis(cilj), QStringLiteral("0"));

        QVERIFY(VipPosao::procitajKarticu(db, 2, cilj, KARTICA).rezultat.ok());
        QCOMPARE(ceneRacuna(cilj), saPopustom);
        const NaplataPosao::Stavke st = NaplataPosao::stavke(druga, cilj, Opseg::CeoRacun, 0);
        QCOMPARE(st.ukupno, qint64(108000));   // 2 × 225 + 135 + 225 + 2 × 135
        QTemporaryDir fk;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (2)"));
        NaplataPosao::Zahtev z;
        z.racun = cilj;
        z.sto = 2;
        z.brojKase = 2;
        z.konobar = ana;
        z.iznosi.ukupno = z.iznosi.gotovina = st.ukupno;
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = fk.path();
        const NaplataPosao::Ishod r = NaplataPosao::naplati(druga, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.vip, std::optional<int>(1));
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Ukupno, VIP, (SELECT SUM(ROUND(Cena * Kolicina, 2)) FROM zaduzenjestavke WHERE BrojDokumenta = :B)"
            " FROM zaduzenje WHERE BrojDokumenta = :B2"), {{QStringLiteral("B"), cilj}, {QStringLiteral("B2"), cilj}});
        QVERIFY(q.next());
        QCOMPARE(Formati::uPare(q.value(0).toDouble()), st.ukupno);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(Formati::uPare(q.value(2).toDouble()), st.ukupno);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT vrednost FROM vip WHERE id = 1")), 1080);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT vrednost FROM vip WHERE id = 2")), 0);
    }

    // Bills with layers merged: a kind on one bill only, or on both with the
    // same percentage and card, goes with its items and each item keeps its
    // prices; taking every layer off the merged bill gives list prices, and
    // the card then gives each item its discount once.  Another card, or the
    // two kinds applied in opposite orders, refuses the merge: nothing moves.
    void spajanjeSlojeva_data()
    {
        QTest::addColumn<QString>("izvorSlojevi");
        QTest::addColumn<QString>("ciljSlojevi");
        QTest::addColumn<bool>("spaja");
        QTest::newRow("VIP u obican") << "V" << "" << true;
        QTest::newRow("obican u VIP") << "" << "V" << true;
        QTest::newRow("ista kartica") << "V" << "V" << true;
        QTest::newRow("druga kartica") << "V" << "A" << false;
        QTest::newRow("druga kartica, isti procenat") << "V" << "J" << false;
        QTest::newRow("VIP u WWW") << "V" << "W" << true;
        QTest::newRow("WWW i VIP u VIP") << "WV" << "V" << true;
        QTest::newRow("isti redosled") << "VW" << "VW" << true;
        QTest::newRow("suprotan redosled") << "VW" << "WV" << false;
        QTest::newRow("WWW u WWW") << "W" << "W" << true;
    }

    void spajanjeSlojeva()
    {
        QFETCH(QString, izvorSlojevi);
        QFETCH(QString, ciljSlojevi);
        QFETCH(bool, spaja);
        const auto [izvor, cilj] = dvaRacuna();
        primeni(db, 1, izvor, izvorSlojevi);
        primeni(db, 2, cilj, ciljSlojevi);
        const QStringList izvorPre = ceneRacuna(izvor), ciljPre = ceneRacuna(cilj);
        const QString zapisIzvora = zapis(izvor), zapisCilja = zapis(cilj);

        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        const PremestanjePosao::Rezultat m =
            PremestanjePosao::promeniSto(druga, {1, izvor, 2, ana, QStringLiteral("0")});
        if (!spaja) {
            QVERIFY(!m.ok);
            QCOMPARE(m.poruka, QStringLiteral("Računi imaju različit VIP popust ili WWW dodatak. Račun nije prebačen."));
            QCOMPARE(Sala::broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = 1")), izvor);
            QCOMPARE(ceneRacuna(izvor), izvorPre);
            QCOMPARE(ceneRacuna(cilj), ciljPre);
            QCOMPARE(zapis(izvor), zapisIzvora);
            QCOMPARE(zapis(cilj), zapisCilja);
            return;
        }
        QVERIFY2(m.ok, qPrintable(m.poruka));
        QCOMPARE(ceneRacuna(cilj), izvorPre + ciljPre);
        const VipPosao::Slojevi s = VipPosao::slojevi(druga, cilj);
        QCOMPARE(s.kartica(), (izvorSlojevi + ciljSlojevi).contains(u'V') ? 1 : 0);

        QVERIFY(VipPosao::ponistiVip(druga, 2, cilj).ok());
        QVERIFY(VipPosao::iskljuciWww(db, 2, cilj).ok());
        QCOMPARE(ceneRacuna(cilj), (QStringList{"250/0", "150/0", "250/0", "150/0"}));
        QCOMPARE(zapis(cilj), QStringLiteral("0"));
        QVERIFY(VipPosao::primeniVip(druga, 2, cilj, 10, 1).ok());
        QCOMPARE(ceneRacuna(cilj), (QStringList{"225/10", "135/10", "225/10", "135/10"}));
    }

    // The split part of a discounted bill moved to a free table at another
    // till: the new bill carries the discount of its items (taken off there,
    // they are at list price again; the card gives them nothing twice), the
    // source keeps the rest's.  Onto a bill with another card: refused.
    void podelaSaPopustom()
    {
        const auto [izvor, cilj] = dvaRacuna();
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        primeni(db, 1, izvor, QStringLiteral("V"));
        primeni(db, 2, cilj, QStringLiteral("A"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = 1"));
        const QStringList ciljPre = ceneRacuna(cilj);
        PremestanjePosao::Rezultat m =
            PremestanjePosao::podeluNaSto(druga, {1, izvor, 2, ana, 1, QStringLiteral("0")});
        QVERIFY(!m.ok);
        QCOMPARE(m.poruka, PremestanjePosao::PORUKA_RAZLICITI_SLOJEVI);
        QCOMPARE(ceneRacuna(cilj), ciljPre);

        m = PremestanjePosao::podeluNaSto(druga, {1, izvor, 3, ana, 1, QStringLiteral("0")});
        QVERIFY2(m.ok, qPrintable(m.poruka));
        const int novi = m.racun;
        QCOMPARE(ceneRacuna(novi), QStringList{"225/10"});
        QCOMPARE(VipPosao::procitajKarticu(db, 3, novi, KARTICA).rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
        QCOMPARE(VipPosao::procitajKarticu(db, 1, izvor, KARTICA).rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
        QCOMPARE(ceneRacuna(novi), QStringList{"225/10"});
        QCOMPARE(ceneRacuna(izvor), QStringList{"135/10"});
        QVERIFY(VipPosao::ponistiVip(druga, 3, novi).ok());
        QCOMPARE(ceneRacuna(novi), QStringList{"250/0"});
        QVERIFY(VipPosao::ponistiVip(druga, 1, izvor).ok());
        QCOMPARE(ceneRacuna(izvor), QStringList{"150/0"});
    }

    // The source's record of its layers names only the items it still
    // has once its split part went to another table.
    void podelaMenjaZapisIzvora()
    {
        const auto [izvor, cilj] = dvaRacuna();
        Q_UNUSED(cilj);
        primeni(db, 1, izvor, QStringLiteral("VW"));
        const int prva = Sala::broj(db, QStringLiteral("SELECT MIN(RBR) FROM zaduzenjestavke WHERE BrojDokumenta = :B"),
                                    {{QStringLiteral("B"), izvor}});
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = :R"),
                     {{QStringLiteral("R"), prva}});
        const PremestanjePosao::Rezultat m =
            PremestanjePosao::podeluNaSto(db, {1, izvor, 3, ana, 1, QStringLiteral("0")});
        QVERIFY2(m.ok, qPrintable(m.poruka));
        const auto stavke = [this](int racun) {
            QList<QList<int>> l;
            const VipPosao::Slojevi slojevi = VipPosao::slojevi(db, racun);
            for (const VipPosao::Slojevi::Sloj& s : slojevi.slojevi()) {
                QList<int> rbr;
                for (const VipPosao::Slojevi::Stavka& st : s.stavke)
                    rbr << st.rbr;
                l << rbr;
            }
            return l;
        };
        QCOMPARE(stavke(izvor), (QList<QList<int>>{{prva + 1}, {prva + 1}}));
        QCOMPARE(stavke(m.racun), (QList<QList<int>>{{prva}, {prva}}));
    }

    // "Ponovi" on an item with a price layer: the copy carries the layer
    // as the item does, so taking the layer back, reading the card again,
    // unticking or ticking the surcharge again treat it as the item, each
    // once.  Then the layer taken off and put on again: every item once.
    void ponoviNaSloju_data()
    {
        QTest::addColumn<QString>("sloj");
        QTest::addColumn<QString>("radnja");
        QTest::addColumn<QStringList>("posle");
        const QStringList lista{"250/0", "150/0", "250/0"};
        const QStringList vip{"225/10", "135/10", "225/10"};
        const QStringList www{"300/0", "180/0", "300/0"};
        QTest::newRow("VIP, Poništi") << "V" << "ponisti" << lista;
        QTest::newRow("VIP, kartica ponovo") << "V" << "kartica" << vip;
        QTest::newRow("WWW, odštiklirano") << "W" << "iskljuci" << lista;
        QTest::newRow("WWW, štiklirano ponovo") << "W" << "ukljuci" << www;
    }

    void ponoviNaSloju()
    {
        QFETCH(QString, sloj);
        QFETCH(QString, radnja);
        QFETCH(QStringList, posle);
        const auto [izvor, cilj] = dvaRacuna();
        Q_UNUSED(cilj);
        const bool vip = sloj == QStringLiteral("V");
        primeni(db, 1, izvor, sloj);
        const int pivo = Sala::broj(db, QStringLiteral("SELECT MIN(RBR) FROM zaduzenjestavke WHERE BrojDokumenta = :B"),
                                    {{QStringLiteral("B"), izvor}});
        const OtvoreniRacun::Rezultat p = OtvoreniSto::ponovi(db, izvor, 1, pivo, ana, QStringLiteral("0"), false);
        QVERIFY2(p.ok, qPrintable(p.poruka));
        const QStringList saSlojem = vip ? QStringList{"225/10", "135/10", "225/10"}
                                         : QStringList{"300/0", "180/0", "300/0"};
        QCOMPARE(ceneRacuna(izvor), saSlojem);

        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        if (radnja == QStringLiteral("ponisti"))
            QVERIFY(VipPosao::ponistiVip(druga, 1, izvor).ok());
        else if (radnja == QStringLiteral("kartica"))
            QCOMPARE(VipPosao::procitajKarticu(druga, 1, izvor, KARTICA).rezultat.ishod, VipPosao::Ishod::VecPrimenjen);
        else
            QVERIFY(VipPosao::wwwPromena(druga, 1, izvor, radnja == QStringLiteral("ukljuci"), QStringLiteral("2")).ok());
        QCOMPARE(ceneRacuna(izvor), posle);

        QVERIFY((vip ? VipPosao::ponistiVip(db, 1, izvor) : VipPosao::iskljuciWww(db, 1, izvor)).ok());
        QCOMPARE(ceneRacuna(izvor), (QStringList{"250/0", "150/0", "250/0"}));
        primeni(db, 1, izvor, sloj);
        QCOMPARE(ceneRacuna(izvor), saSlojem);
    }

    // The copy of a discounted item goes with a merge into a plain bill,
    // and as a split part to a free table, in the layer: taken back there,
    // it is at its list price like the item it copies.
    void ponoviPaSpajanjeIPodela()
    {
        auto [izvor, cilj] = dvaRacuna();
        primeni(db, 1, izvor, QStringLiteral("V"));
        const int pivo = Sala::broj(db, QStringLiteral("SELECT MIN(RBR) FROM zaduzenjestavke WHERE BrojDokumenta = :B"),
                                    {{QStringLiteral("B"), izvor}});
        QVERIFY(OtvoreniSto::ponovi(db, izvor, 1, pivo, ana, QStringLiteral("0"), false).ok);
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga"));
        const PremestanjePosao::Rezultat m =
            PremestanjePosao::promeniSto(druga, {1, izvor, 2, ana, QStringLiteral("0")});
        QVERIFY2(m.ok, qPrintable(m.poruka));
        QCOMPARE(ceneRacuna(cilj), (QStringList{"225/10", "135/10", "250/0", "150/0", "225/10"}));
        QVERIFY(VipPosao::ponistiVip(db, 2, cilj).ok());
        QCOMPARE(ceneRacuna(cilj), (QStringList{"250/0", "150/0", "250/0", "150/0", "250/0"}));

        // The copy alone as the split part, to a free table.
        primeni(db, 2, cilj, QStringLiteral("V"));
        QVERIFY(OtvoreniSto::ponovi(db, cilj, 2, pivo, ana, QStringLiteral("0"), false).ok);
        const int kopija = Sala::broj(db, QStringLiteral("SELECT MAX(RBR) FROM zaduzenjestavke"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = :R"),
                     {{QStringLiteral("R"), kopija}});
        const PremestanjePosao::Rezultat d =
            PremestanjePosao::podeluNaSto(druga, {2, cilj, 3, ana, 1, QStringLiteral("0")});
        QVERIFY2(d.ok, qPrintable(d.poruka));
        QCOMPARE(ceneRacuna(d.racun), QStringList{"225/10"});
        QVERIFY(VipPosao::ponistiVip(db, 3, d.racun).ok());
        QCOMPARE(ceneRacuna(d.racun), QStringList{"250/0"});
        QVERIFY(VipPosao::ponistiVip(db, 2, cilj).ok());
        QCOMPARE(ceneRacuna(cilj), (QStringList{"250/0", "150/0", "250/0", "150/0", "250/0"}));
    }

    // One till merges a discounted bill into another while a second reads
    // the same card on the target: whichever comes first, every item ends
    // with the discount once.
    void spajanjeIKarticaIstovremeno()
    {
        for (int krug = 0; krug < 10; ++krug) {
            const auto [izvor, cilj] = dvaRacuna();
            primeni(db, 1, izvor, QStringLiteral("V"));
            QCOMPARE(Sala::naKasama(2, [&, izvor = izvor, cilj = cilj](int k, const QSqlDatabase& veza) {
                if (k == 0) {
                    const PremestanjePosao::Rezultat m =
                        PremestanjePosao::promeniSto(veza, {1, izvor, 2, ana, QStringLiteral("0")});
                    if (!m.ok)
                        throw std::runtime_error(m.poruka.toStdString());
                } else if (!VipPosao::procitajKarticu(veza, 2, cilj, KARTICA).rezultat.ok()) {
                    throw std::runtime_error("kartica");
                }
            }), QStringList());
            QCOMPARE(ceneRacuna(cilj), (QStringList{"225/10", "135/10", "225/10", "135/10"}));
            QVERIFY(VipPosao::ponistiVip(db, 2, cilj).ok());
            QCOMPARE(ceneRacuna(cilj), (QStringList{"250/0", "150/0", "250/0", "150/0"}));
        }
    }
};

QTEST_MAIN(TstVip)
#include "tst_vip.moc"
