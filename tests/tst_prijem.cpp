// Goods receipts and the article picker: numbers and movements from several
// tills, posting of stock articles and raw materials, the stock as the stock
// check reads it, refusals on posted receipts, the quick receipt's work, the
// picker handing back its choice, and the receipts page's main road (the
// quick receipt screen: tst_brzi_prijem).

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/roba/kod_fkrajdana_prijem.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/artikli_izbor_posao.h"
#include "kod/posao/roba/prijem_posao.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/prijem.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace PrijemPosao;
using PrijemTest::uPartnerima;

namespace {

// The one connection every helper and check in this file uses, taken from the data module that
// initTestCase opens, so all tests read and write the same test database.
QSqlDatabase db() { return DM->veza(); }

// Returns the first value of a query as an int, with named parameters bound from `p` (":R" in the
// SQL is bound by the key "R"); the counts and numbers the tests compare come through here.
int broj(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toInt();
}

// Same as broj but as a double, for quantities and prices such as 7.25 or 95.5, which an int would
// cut off.
double realan(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toDouble();
}


// A receipt header with fixed dates: document 2024-05-09 and invoice 2024-05-08. The posting test
// expects the movements to carry the document date, 2024-05-09, and not the day of posting. The
// value is "0".
Zaglavlje zaglavlje(int dobavljac, const QString& faktura)
{
    Zaglavlje z;
    z.datumDokumenta = QDate(2024, 5, 9);
    z.datumFakture = QDate(2024, 5, 8);
    z.brojFakture = faktura;
    z.dobavljac = dobavljac;
    z.vrednost = QStringLiteral("0");
    return z;
}

// An item for article `sifra`. The quantity and purchase price stay text, so the tests can pass
// "abc", "0.00" or "-10000.001" and see the checks refuse them. The retail price defaults to 0 and
// the purchase price to "0"; the VAT and tariff are fixed, and the posting test expects that
// tariff on the movements.
Stavka stavka(int sifra, const QString& kolicina, double cena = 0, const QString& nab = QStringLiteral("0"))
{
    Stavka s;
    s.sifra = sifra;
    s.kolicina = kolicina;
    s.cena = cena;
    s.nabCena = nab;
    s.pdv = 20;
    s.tarifa = 3;
    return s;
}


// What the stock check says of selling `kolicina` of a stock article.
bool mozeDaSeProda(int rbr, double kolicina)
{
    // The check runs inside a transaction that is rolled back at once, so asking whether a sale
    // would pass leaves nothing behind in the database for the next assertion.
    Transakcija t(db());
    // The stock check reads the movements, not the stock column the picker shows. In the posting
    // test the column is set to 3 and then grows to 15, yet the check allows 12 and refuses 12.5.
    const Zaliha::Odluka o = Zaliha::proveri(db(), {rbr, QStringLiteral("x"), Kod::Vrsta::Artikal, 1}, kolicina);
    t.rollback();
    return o.ishod == Zaliha::Ishod::Prolazi;
}


} // namespace

// Each test starts from an emptied database refilled by PrijemTest::kuca, with a fresh message
// recorder. The clock and paths are set once for the whole run.
class TstPrijem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened once in initTestCase on the test database and kept for the run; db() reaches it
    // through DM.
    std::unique_ptr<TDM> m_dm;
    // Records every message and question the screens show. It also hands out the answers in
    // `odgovori`; it is recreated in init, so `poslednji`, `tekstovi` and `odgovori` start empty
    // in each test.
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Data and root paths point into the temporary directory, so nothing the screens write
        // lands outside it. The directory is removed with the test object.
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        // A fixed clock, 2024-05-10 19:30:05, makes Sat::sada() in the refusal and return steps
        // repeatable.
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 5)));
        Sat::preskociPauze(true);
    }

    void init()
    {
        // Emptying and reseeding before each test keeps the receipt counter at 0. That is why
        // several tests expect receipt number 1 and a counter of 1.
        TestBaza::isprazni(db());
        PrijemTest::kuca(db());
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup()
    {
        // Only the tests that build the receipts page set FKrajDana; deleting a null pointer does
        // nothing, so the other tests pass through here unharmed.
        delete FKrajDana;
        m_poruke.reset();
    }

    // Two tills store receipts at the same moment: every receipt gets a
    // number of its own, from 1 up without a gap, and each keeps its own
    // items (none lands on the other till's receipt).
    void dveKaseNumerisu()
    {
        // 8 receipts per till, 2 tills: 16 receipts and 32 items in all.
        constexpr int PO_KASI = 8;
        // Each till runs the lambda on its own connection. A failure is thrown with its message,
        // and the comparison with an empty list expects no till to report one.
        QCOMPARE(Sala::naKasama(2, [](int k, const QSqlDatabase& veza) {
            for (int i = 0; i < PO_KASI; ++i) {
                const QString f = QStringLiteral("K%1-%2").arg(k).arg(i);
                // Number 0 opens a new receipt. The result's `broj` is the number given to it, and
                // the second item is stored under that number.
                const Rezultat r = sacuvajStavku(veza, 0, zaglavlje(1, f), stavka(10, QStringLiteral("1"), 200, QStringLiteral("80")),
                                                 QDate(2024, 5, 10));
                if (!r.ok)
                    throw std::runtime_error(r.poruka.toStdString());
                const Rezultat d = sacuvajStavku(veza, r.broj, zaglavlje(1, f), stavka(20, QStringLiteral("2")), QDate(2024, 5, 10));
                if (!d.ok)
                    throw std::runtime_error(d.poruka.toStdString());
            }
        }), QStringList());
        // 16 distinct numbers with a maximum of 16 means numbers 1 to 16, none repeated and none
        // skipped.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(DISTINCT BrojDokumenta) FROM prijemnica")), 2 * PO_KASI);
        QCOMPARE(broj(QStringLiteral("SELECT MAX(BrojDokumenta) FROM prijemnica")), 2 * PO_KASI);
        // The shared counter ends at the last number given out, 16.
        QCOMPARE(broj(QStringLiteral("SELECT BrojPrijemnica FROM broj")), 2 * PO_KASI);
        // Each receipt: its two items, the stock article first.
        QCOMPARE(broj(QStringLiteral(
            "SELECT COUNT(*) FROM prijemnica p WHERE (SELECT COUNT(*) FROM prijemnicastavke s"
            " WHERE s.BrojDokumenta = p.BrojDokumenta) <> 2")), 0);
        // The year comes from the date passed to sacuvajStavku, 2024.
        QCOMPARE(broj(QStringLiteral("SELECT Godina FROM prijemnica LIMIT 1")), 2024);
    }

    // Quick receipts of two tills at once: unique numbers, every movement
    // booked, the stock as the stock check reads it is the sum; the same
    // invoice of one supplier from both tills is stored once.
    void dveKaseBrziPrijem()
    {
        // 6 per till, 2 tills: 12 quick receipts.
        constexpr int PO_KASI = 6;
        QCOMPARE(Sala::naKasama(2, [](int k, const QSqlDatabase& veza) {
            for (int i = 0; i < PO_KASI; ++i) {
                BrziPrijem p;
                p.datum = QDate(2024, 5, 10);
                p.dobavljac = 2;
                p.brojFakture = QStringLiteral("B%1-%2").arg(k).arg(i);
                p.vrednost = QStringLiteral("100");
                // Three rows, but the count below expects two kind-100 movements per receipt. The
                // row for 20 with an empty quantity yields none, and 12 × 2 = 24.
                p.redovi = {{10, QStringLiteral("3")}, {20, QString()}, {21, QStringLiteral("1.5")}};
                const Rezultat r = brziPrijem(veza, p, QDateTime(p.datum, QTime(12, 0)));
                if (!r.ok)
                    throw std::runtime_error(r.poruka.toStdString());
            }
        }), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(DISTINCT BrojDokumenta) FROM prijemnica")), 2 * PO_KASI);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 100")), 2 * 2 * PO_KASI);
        // Article 10 gets 3 on each of 12 receipts: 36.
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 10")), 3.0 * 2 * PO_KASI);
        // The check allows exactly the 36 received and refuses 36.5, so none of the concurrent
        // movements was lost.
        QVERIFY(mozeDaSeProda(10, 36));
        QVERIFY(!mozeDaSeProda(10, 36.5));

        QList<Rezultat> r(2);
        QCOMPARE(Sala::naKasama(2, [&r](int k, const QSqlDatabase& veza) {
            BrziPrijem p;
            p.datum = QDate(2024, 5, 10);
            p.dobavljac = 1;
            // The same invoice in another letter case from each till, for the same supplier, at
            // the same moment.
            p.brojFakture = k == 0 ? QStringLiteral("ista-1") : QStringLiteral("ISTA-1");
            p.redovi = {{10, QStringLiteral("1")}};
            r[k] = brziPrijem(veza, p, QDateTime(p.datum, QTime(12, 0)));
        }), QStringList());
        // Exactly one till succeeds; the other gets the duplicate-invoice refusal, and only one
        // receipt of supplier 1 exists.
        QCOMPARE(int(r[0].ok) + int(r[1].ok), 1);
        QCOMPARE((r[0].ok ? r[1] : r[0]).poruka, QStringLiteral("Uneli ste isti broj fakture za izabranog dobavljaca"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnica WHERE SifraKomintenta = 1")), 1);
    }

    // Posting one stock article and one raw material: two rows of kind 100
    // under the receipt's number and date; the stock article takes the
    // item's prices, the raw material keeps its own; both stocks grow.
    void knjizenjeArtiklaISirovine()
    {
        // Article 10, 12 units, retail price 240, purchase price 95.5; number 0 opens receipt 1.
        Rezultat r = sacuvajStavku(db(), 0, zaglavlje(1, QStringLiteral("F-1")), stavka(10, QStringLiteral("12"), 240, QStringLiteral("95.5")),
                                   QDate(2024, 5, 10));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.broj, 1);
        QCOMPARE(r.poruka, QStringLiteral("Otvorili ste novu prijemnicu"));
        // Raw material 20 with 4.25 units and purchase price 70. The movement below expects 60,
        // the raw material's own price, not 70.
        r = sacuvajStavku(db(), 1, zaglavlje(1, QStringLiteral("F-1")), stavka(20, QStringLiteral("4.25"), 0, QStringLiteral("70")),
                          QDate(2024, 5, 10));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.poruka, QStringLiteral("Uneli ste stavku u prijemnicu"));
        // Stored but not yet posted, the receipt adds nothing the stock check can sell.
        QVERIFY(!mozeDaSeProda(10, 1));

        // The stock the article picker shows before the posting.
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET Kolicina_Lager = 3 WHERE rbr IN (10, 20)"));
        // Finds the article in the receipt picker's list and returns its stock, or -1 when the
        // picker leaves it out.
        const auto uBiracu = [](int sifra) {
            const Skup s = ArtikliIzborPosao::lista(
                db(), ArtikliIzborPosao::vrsteZaMod(ArtikliIzborPosao::Mod::Prijem));
            for (int i = 0; i < s.brojRedova(); ++i)
                if (s.vrednost(i, QStringLiteral("rbr")).toInt() == sifra)
                    return s.vrednost(i, QStringLiteral("Kolicina_Lager")).toDouble();
            return -1.0;
        };
        QCOMPARE(uBiracu(10), 3.0);

        const int rbr = broj(QStringLiteral("SELECT RBR FROM prijemnica WHERE BrojDokumenta = 1"));
        // Posting goes by the receipt's RBR, not its document number. The posting time supplies
        // the clock time of VremeUneto, 21:15:00, while the date stays the document's, 2024-05-09.
        r = proknjizi(db(), rbr, QDateTime(QDate(2024, 5, 10), QTime(21, 15, 0)));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        // The posting raises the stock the picker shows by what came in.
        QCOMPARE(uBiracu(10), 15.0);
        QCOMPARE(uBiracu(20), 7.25);
        QCOMPARE(broj(QStringLiteral("SELECT Proknjizeno FROM prijemnica WHERE RBR = :R"), {{QStringLiteral("R"), rbr}}), 1);
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT SifraRobe, TipDok, BrDok, DatumDok, UlazKol, IzlazKol, NabCena, Cena, KnjigovCena, Tarifa,"
            " DATE_FORMAT(VremeUneto, '%Y-%m-%d %H:%i:%s') FROM promet ORDER BY SifraRobe"));
        // Both rows carry kind 100, receipt 1 and the document date. The article's book price is
        // its retail price, 240. The raw material's Cena is 0 and its book price is its purchase
        // price, 60.
        const QList<QVariantList> ocekivano{
            {10, 100, 1, QDate(2024, 5, 9), 12.0, 0.0, 95.5, 240.0, 240.0, 3, QStringLiteral("2024-05-09 21:15:00")},
            {20, 100, 1, QDate(2024, 5, 9), 4.25, 0.0, 60.0, 0.0, 60.0, 3, QStringLiteral("2024-05-09 21:15:00")},
        };
        for (const QVariantList& o : ocekivano) {
            QVERIFY(q.next());
            // Compared as text, so 12.0 and a stored 12 match the same way on every driver.
            for (int i = 0; i < o.size(); ++i)
                QCOMPARE(q.value(i).toString(), o.at(i).toString());
        }
        QVERIFY(!q.next());
        // Stock article: retail, daily, purchase price and the price per service unit.
        q = Baza::izvrsi(db(), QStringLiteral("SELECT MPCena, CenaDnevna, NabCena, Cena FROM artikli WHERE rbr = 10"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 240.0);
        QCOMPARE(q.value(1).toDouble(), 240.0);
        QCOMPARE(q.value(2).toDouble(), 95.5);
        // 480 is 240 per service unit: 240 / 0.5, the service quantity of article 10 that the
        // receipts page test also relies on (200 × 2 / 0.5).
        QCOMPARE(q.value(3).toDouble(), 480.0);
        q = Baza::izvrsi(db(), QStringLiteral("SELECT MPCena, CenaDnevna, NabCena FROM artikli WHERE rbr = 20"));
        QVERIFY(q.next());
        // The raw material's purchase price stays 60 and its retail price stays 0; the item's 70
        // does not reach the article.
        QCOMPARE(q.value(2).toDouble(), 60.0);
        QCOMPARE(q.value(0).toDouble(), 0.0);
        // The stock as the stock check reads it.
        QVERIFY(mozeDaSeProda(10, 12));
        QVERIFY(!mozeDaSeProda(10, 12.5));
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) - SUM(IzlazKol) FROM promet WHERE SifraRobe = 20")), 4.25);

        // A posted receipt refuses everything.
        r = proknjizi(db(), rbr, Sat::sada());
        QVERIFY(!r.ok && r.odbijeno);
        QCOMPARE(r.poruka, QStringLiteral("Prijemnica je vec poroknjizena"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 2);
        // Deleting an item, changing the header and adding an item are each refused on a posted
        // receipt. The item count and invoice number below show nothing changed.
        r = obrisiStavku(db(), broj(QStringLiteral("SELECT MIN(RBR) FROM prijemnicastavke")));
        QCOMPARE(r.poruka, QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljeno btisanje"));
        r = izmeniZaglavlje(db(), 1, zaglavlje(2, QStringLiteral("F-2")));
        QCOMPARE(r.poruka, QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljena izmena"));
        r = sacuvajStavku(db(), 1, zaglavlje(1, QStringLiteral("F-1")), stavka(21, QStringLiteral("1")), QDate(2024, 5, 10));
        QCOMPARE(r.poruka, QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljena izmena"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnicastavke")), 2);
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT BrojFakture FROM prijemnica")).toString(), QStringLiteral("F-1"));
    }

    // A reversed receipt posts its movements as a reversal, an ordinary one
    // as a receipt.
    void knjizenjeStorna_data()
    {
        // `storno` is written to the receipt before posting; `tipDok` is the movement kind
        // expected for every row.
        QTest::addColumn<int>("storno");
        QTest::addColumn<int>("tipDok");
        QTest::newRow("receipt") << 0 << 100;
        QTest::newRow("reversed") << 1 << 110;
    }
    void knjizenjeStorna()
    {
        QFETCH(int, storno);
        QFETCH(int, tipDok);
        // A negative quantity for the article is accepted and posted in both rows of the data.
        Rezultat r = sacuvajStavku(db(), 0, zaglavlje(1, QStringLiteral("F-9")), stavka(10, QStringLiteral("-2"), 240, QStringLiteral("95.5")),
                                   QDate(2024, 5, 10));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        r = sacuvajStavku(db(), r.broj, zaglavlje(1, QStringLiteral("F-9")), stavka(20, QStringLiteral("1"), 0, QStringLiteral("70")),
                          QDate(2024, 5, 10));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        // Without a WHERE clause this marks every receipt; only one exists here.
        Baza::izvrsi(db(), QStringLiteral("UPDATE prijemnica SET Storno = :S"), {{QStringLiteral("S"), storno}});
        r = proknjizi(db(), broj(QStringLiteral("SELECT RBR FROM prijemnica")), QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 2);
        // Both movements take the same kind, 100 for a receipt and 110 for a reversal, so posting
        // chooses the kind by receipt and not by item.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = :T"), {{QStringLiteral("T"), tipDok}}), 2);
    }

    // The checks of an item, in their order, and the invoice number of the
    // same supplier in any letter case.
    void proveraStavke_data()
    {
        // Each row triggers one check, and the checks before it pass. The message shows which
        // check runs first, for example "no article" only with a supplier and an invoice given.
        QTest::addColumn<int>("dobavljac");
        QTest::addColumn<QString>("faktura");
        QTest::addColumn<int>("sifra");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no supplier") << 0 << "X" << 10 << "1" << "Izaberite dobavljaca";
        // An invoice of blanks counts as none.
        QTest::newRow("no invoice") << 1 << "  " << 10 << "1" << "Unesite broj fakture";
        // Matched against 'Stara-7' of supplier 1, inserted by the test, despite the case.
        QTest::newRow("same invoice, other case") << 1 << "stara-7" << 10 << "1"
                                                  << "Uneli ste isti broj fakture za izabranog dobavljaca";
        QTest::newRow("no article") << 1 << "X" << 0 << "1" << "Izaberite artikal";
        QTest::newRow("quantity 0") << 1 << "X" << 10 << "0" << "Unesite kolicinu";
        QTest::newRow("quantity not a number") << 1 << "X" << 10 << "abc" << "Unesite kolicinu";
        // The range runs up to 99999, so 1000000 is refused.
        QTest::newRow("quantity too large")
            << 1 << "X" << 10 << "1000000" << "Količina mora biti između 0.001 i 99999, sa najviše tri decimale.";
        // The duplicate check is per supplier: supplier 2 may reuse supplier 1's invoice number in
        // any case.
        QTest::newRow("other supplier, same invoice") << 2 << "STARA-7" << 10 << "1" << "Otvorili ste novu prijemnicu";
        // A return to the supplier goes down to -10,000 and no further.
        QTest::newRow("quantity -10000") << 1 << "X" << 10 << "-10000" << "Otvorili ste novu prijemnicu";
        QTest::newRow("quantity below -10000")
            << 1 << "X" << 10 << "-10000.001" << "Količina mora biti između 0.001 i 99999, sa najviše tri decimale.";
    }
    void proveraStavke()
    {
        QFETCH(int, dobavljac);
        QFETCH(QString, faktura);
        QFETCH(int, sifra);
        QFETCH(QString, kolicina);
        QFETCH(QString, poruka);
        // The inserted receipt 5 is there for the duplicate rows. It does not move the counter, so
        // a new receipt still gets number 1.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO prijemnica (BrojDokumenta, BrojFakture, SifraKomintenta) VALUES (5, 'Stara-7', 1)"));
        const Rezultat r = sacuvajStavku(db(), 0, zaglavlje(dobavljac, faktura), stavka(sifra, kolicina), QDate(2024, 5, 10));
        QCOMPARE(r.poruka, poruka);
        // A refused item opens no receipt and leaves the counter at 0; an accepted one adds a
        // receipt and sets the counter to 1.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnica")), r.ok ? 2 : 1);
        QCOMPARE(broj(QStringLiteral("SELECT BrojPrijemnica FROM broj")), r.ok ? 1 : 0);
    }

    // The quick receipt of raw materials: one receipt with its items, two
    // movements, the stocks up, prices untouched, one debt row, posted.
    // A supplier must be chosen; a negative quantity lowers the stock.
    void brziPrijemSirovina()
    {
        BrziPrijem p;
        p.datum = QDate(2024, 5, 3);
        // The default invoice number is the moment as year-month-day in two digits each, an
        // underscore, then the time: 2026-12-11 14:05:09 gives "201211_14:05:09".
        p.brojFakture = podrazumevaniBrojFakture(QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9)));
        QCOMPARE(p.brojFakture, QStringLiteral("201211_14:05:09"));
        p.vrednost = QStringLiteral("1234.5");
        p.redovi = {{20, QStringLiteral("10")}, {21, QStringLiteral("2.5")}};
        // Without a supplier the quick receipt is refused and stores no receipt.
        Rezultat r = brziPrijem(db(), p, QDateTime(QDate(2024, 5, 10), QTime(8, 0, 1)));
        QCOMPARE(r.poruka, QStringLiteral("Izaberite dobavljaca"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnica")), 0);

        p.dobavljac = 2;
        // The quick receipt opens, fills and posts the receipt in one call: Proknjizeno is 1 with
        // no separate proknjizi.
        r = brziPrijem(db(), p, QDateTime(QDate(2024, 5, 10), QTime(8, 0, 1)));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.poruka, QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(broj(QStringLiteral("SELECT Proknjizeno FROM prijemnica WHERE BrojDokumenta = 1")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnicastavke WHERE BrojDokumenta = 1")), 2);
        // The movements take the receipt date, 2024-05-03, with the clock time of the moment
        // passed in, 08:00:01, not its date.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 100 AND BrDok = 1 AND DatumDok = '2024-05-03'"
                                     " AND VremeUneto = '2024-05-03 08:00:01'")), 2);
        // The quick receipt carries the article's own purchase price, 90, into the movement and
        // leaves the article's price as it was.
        QCOMPARE(realan(QStringLiteral("SELECT NabCena FROM promet WHERE SifraRobe = 21")), 90.0);
        QCOMPARE(realan(QStringLiteral("SELECT NabCena FROM artikli WHERE rbr = 21")), 90.0);
        // One debt row for the supplier: its document number is the invoice number, the amount is
        // the entered value 1234.5, and nothing is paid.
        QSqlQuery d = Baza::izvrsi(db(), QStringLiteral("SELECT BrojDokumenta, Partner, Iznos, Uplata FROM dugovanja"));
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toString(), QStringLiteral("201211_14:05:09"));
        QCOMPARE(d.value(1).toInt(), 2);
        QCOMPARE(d.value(2).toDouble(), 1234.5);
        QCOMPARE(d.value(3).toDouble(), 0.0);
        QVERIFY(!d.next());

        p.brojFakture = QStringLiteral("povrat");
        p.redovi = {{10, QStringLiteral("5")}};
        QVERIFY(brziPrijem(db(), p, Sat::sada()).ok);
        p.brojFakture = QStringLiteral("povrat-2");
        // A negative quantity is a return; received 5, returned 2, so 3 can be sold and 3.5
        // cannot.
        p.redovi = {{10, QStringLiteral("-2")}};
        QVERIFY(brziPrijem(db(), p, Sat::sada()).ok);
        QVERIFY(mozeDaSeProda(10, 3));
        QVERIFY(!mozeDaSeProda(10, 3.5));
        // The quick receipt leaves the article's retail and purchase prices at their seeded 200
        // and 80.
        QCOMPARE(realan(QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = 10")), 200.0);
        QCOMPARE(realan(QStringLiteral("SELECT NabCena FROM artikli WHERE rbr = 10")), 80.0);
    }

    // The recomputation: every article's stock from its movements, 0 for
    // one without any.
    void preracunLagera()
    {
        // Every stock is set wrong first, so the recomputation must overwrite each one.
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET Kolicina_Lager = 99"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (SifraRobe, TipDok, UlazKol, IzlazKol) VALUES (10, 100, 10, 0), (10, 200, 0, 2.5)"));
        // Article 10: 10 in − 2.5 out = 7.5. Article 20 has no movements, so its 99 becomes 0.
        QVERIFY(preracunajLager(db()).ok);
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 10")), 7.5);
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 20")), 0.0);
    }

    // Which kinds each caller of the picker accepts.
    void prihvataPicker()
    {
        using ArtikliIzborPosao::Mod;
        // Asks each mode about kinds 1 to 5. Receipts accept 1, 3 and 5; the calculator accepts
        // only 2.
        const int sve[] = {1, 2, 3, 4, 5};
        QList<int> prijem, kalk;
        for (int v : sve) {
            if (ArtikliIzborPosao::prihvata(Mod::Prijem, v))
                prijem << v;
            if (ArtikliIzborPosao::prihvata(Mod::Kalkulator, v))
                kalk << v;
        }
        QCOMPARE(prijem, (QList<int>{1, 3, 5}));
        QCOMPARE(kalk, (QList<int>{2}));
    }

    // The picker returns the chosen article to its caller: a raw material
    // with its prices in mode 1, an own product in mode 2; each picker has
    // its own list and filter.
    void pickerVracaIzbor()
    {
        Tfartikli f(db(), ArtikliIzborPosao::Mod::Prijem);
        auto* grid = f.findChild<QTableView*>(QStringLiteral("DBGrid3"));
        // Three rows in receipt mode, the stock article and the raw materials, which fit the kinds
        // the receipt mode accepts.
        QCOMPARE(grid->model()->rowCount(), 3);   // stock article and raw materials
        // The filter ignores the leading blanks and the letter case: "  SEC" leaves only Secer.
        f.Edit4->setText(QStringLiteral("  SEC"));
        QCOMPARE(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Choosing stores the current row in izbor(), which carries the code, name, purchase price
        // and kind back to the caller.
        f.SpeedButton26Click();
        QVERIFY(f.izbor().has_value());
        QCOMPARE(f.izbor()->rbr, 21);
        QCOMPARE(f.izbor()->naziv, QStringLiteral("Secer"));
        QCOMPARE(f.izbor()->nabCena, 90.0);
        QCOMPARE(f.izbor()->vrsta, int(Kod::Vrsta::Sirovina));

        Tfartikli k(db(), ArtikliIzborPosao::Mod::Kalkulator);
        auto* g2 = k.findChild<QTableView*>(QStringLiteral("DBGrid3"));
        // The calculator picker lists one article, 30, and uses a model of its own. Filtering one
        // picker cannot change what another shows.
        QCOMPARE(g2->model()->rowCount(), 1);
        QVERIFY(g2->model() != grid->model());
        g2->setCurrentIndex(g2->model()->index(0, 0));
        k.SpeedButton26Click();
        QCOMPARE(k.izbor()->rbr, 30);
    }

    // Quick entry of a new article in the picker.
    void pickerNoviArtikal()
    {
        Tfartikli f(db(), ArtikliIzborPosao::Mod::Prijem);
        // The new-article button switches to the entry page, index 1.
        f.SpeedButton16Click();
        QCOMPARE(f.Notebook1->currentIndex(), 1);
        f.Edit1->setText(QStringLiteral("Kisela voda"));
        // Choosing the unit "L" puts 0.03 into the service quantity field.
        f.RadioGroup1.at(1)->click();   // "L"
        QCOMPARE(f.CalcEdit2->text(), QStringLiteral("0.03"));
        f.CalcEdit2->setText(QStringLiteral("0"));
        // A service quantity of 0 is refused, and the field is reset to 1. The save below stores
        // that 1.
        f.OPCIJA24Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Uslužna količina ne može biti 0"));
        QCOMPARE(f.CalcEdit2->text(), QStringLiteral("1"));
        f.Edit1->clear();
        // An empty name is refused before anything is stored.
        f.OPCIJA24Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Unesite naziv artikla"));
        f.Edit1->setText(QStringLiteral("Kisela voda"));
        f.RadioGroup2_Sirovina->click();
        f.CalcEdit3->setText(QStringLiteral("120"));
        f.CalcEdit4->setText(QStringLiteral("45.5"));
        // A successful save returns to the list, page 0.
        f.OPCIJA24Click();
        QCOMPARE(f.Notebook1->currentIndex(), 0);
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT VrstaArtikli, JM, UsluznaKolicina, MPCena, CenaDnevna, NabCena, SankKuhinja, Aktivan FROM artikli"
            " WHERE Naziv = 'Kisela voda'"));
        QVERIFY(q.next());
        // The raw-material choice is stored as kind 3. Retail and daily price both take the
        // entered 120, purchase 45.5; SankKuhinja is 0 and the article is active.
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(q.value(1).toString(), QStringLiteral("L"));
        QCOMPARE(q.value(2).toDouble(), 1.0);
        QCOMPARE(q.value(3).toDouble(), 120.0);
        QCOMPARE(q.value(4).toDouble(), 120.0);
        QCOMPARE(q.value(5).toDouble(), 45.5);
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toInt(), 1);
        // Back on the list, the new article is chosen by "Izaberi".
        QVERIFY(f.SpeedButton26->isVisibleTo(&f));
        // The new article is already the current row of the list, so choosing without moving the
        // cursor returns it.
        f.SpeedButton26->click();
        QCOMPARE(f.izbor()->naziv, QStringLiteral("Kisela voda"));
    }

    // A price field reached by the keyboard's "Enter" from the field before
    // it, not tapped: the keys type over the price it holds (120 -> 150,
    // never 120150).
    void pickerCenaPosleEntera()
    {
        Tfartikli f(db(), ArtikliIzborPosao::Mod::Prijem);
        // The window must be shown and active, because the field is reached by a real mouse click
        // and the keyboard opens as a modal.
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.SpeedButton16Click();
        f.Edit1->setText(QStringLiteral("Kisela voda"));
        f.CalcEdit3->setText(QStringLiteral("120"));
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        // Clicking the name field records which field the on-screen keyboard types into.
        QCOMPARE(TASTATURA, int(Tfartikli::KOD_NOVI_NAZIV));
        QStringList koraci;
        // A zero timer fires from inside the keyboard's modal loop, once the keyboard is open. If
        // the active modal is not the keyboard, it does nothing, and the compare of `koraci`
        // fails.
        QTimer::singleShot(0, &f, [&koraci] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            // Two Enters move the keyboard from the name field on to the price field. The field it
            // types into at that point is recorded, and KOD_CENA is expected.
            k->taster(QStringLiteral("Enter"))->click();
            k->taster(QStringLiteral("Enter"))->click();
            koraci << QString::number(TASTATURA);
            // The keys replace the 120 the field held, giving 150, not 120150.
            for (const QChar c : QStringLiteral("150"))
                k->taster(QString(c))->click();
            k->taster(QStringLiteral("Zavrsi"))->click();
        });
        // GradBtnT opens the keyboard and returns only after "Zavrsi" closes it, so the checks
        // below see the finished text.
        f.GradBtnT->click();
        QCOMPARE(koraci, QStringList{QString::number(Tfartikli::KOD_CENA)});
        QCOMPARE(f.CalcEdit3->text(), QStringLiteral("150"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("Kisela voda"));
        // Saving stores the typed 150 as the retail price, and the name stays untouched.
        f.OPCIJA24Click();
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT MPCena FROM artikli WHERE Naziv = 'Kisela voda'")).toDouble(),
                 150.0);
    }

    // The receipts page: a new receipt through its fields, the picker's
    // choice in the item fields, the list, posting with the question.
    void stranaPrijema()
    {
        // The receipts page lives inside the end-of-day window. FKrajDana must point at it, and
        // cleanup deletes it.
        auto* f = new TFKrajDana;
        FKrajDana = f;
        auto* s = f->Notebook1->findChild<StranaPrijema*>();
        QVERIFY(s);
        QList<ArtikliIzborPosao::Artikal> izbori;
        // Replaces the article picker with a queue: each open takes the next prepared choice, or
        // none when the queue is empty.
        s->izborArtikla = [&izbori](QWidget*) -> std::optional<ArtikliIzborPosao::Artikal> {
            if (izbori.isEmpty())
                return std::nullopt;
            return izbori.takeFirst();
        };
        s->SpeedButton16->click();
        QCOMPARE(s->Notebook2->currentWidget()->objectName(), QStringLiteral("UNOS"));
        // Posting stays disabled on the entry page and is enabled only on the list.
        QVERIFY(!s->SpeedButton40->isEnabled());
        // A refused field's caption turns red and bold.
        const auto istaknut = [s](const char* polje) {
            const QLabel* l = s->findChild<QLabel*>(QStringLiteral("Natpis_") + QLatin1String(polje));
            return l->font().bold() && l->styleSheet() == QStringLiteral("color: red;");
        };
        // Storing with nothing filled stops at the supplier: its caption is marked, and the
        // invoice's is not yet.
        s->OPCIJA41->click();
        QCOMPARE(s->Poruka->text(), QStringLiteral("Izaberite dobavljaca"));
        QVERIFY(istaknut("GradBtn28"));
        QVERIFY(!istaknut("Edit16"));
        // The supplier comes from the partner picker, Enter in the date
        // opens it; closing it without a choice keeps what was there.
        bool otvoren = false;
        // Prepares the partner picker to choose "Vino Zupa" and to set `otvoren` when it opens.
        uPartnerima(QStringLiteral("Vino Zupa"), &otvoren);
        QTest::keyClick(s->DateEdit2, Qt::Key_Return);
        QVERIFY(otvoren);
        QCOMPARE(s->PARTSIFRA_N->text(), QStringLiteral("1"));
        QCOMPARE(s->PARTNAZIV_N->text(), QStringLiteral("Vino Zupa"));
        otvoren = false;
        // An empty name closes the partner picker without a choice; supplier 1 stays.
        uPartnerima(QString(), &otvoren);
        s->GradBtn28->click();
        QVERIFY(otvoren);
        QCOMPARE(s->PARTSIFRA_N->text(), QStringLiteral("1"));
        s->OPCIJA41->click();
        // The next refusal moves the mark: the supplier caption is cleared and the invoice caption
        // is marked.
        QCOMPARE(s->Poruka->text(), QStringLiteral("Unesite broj fakture"));
        QVERIFY(!istaknut("GradBtn28"));
        QVERIFY(istaknut("Edit16"));
        s->Edit16->setText(QStringLiteral("INV-9"));
        s->FloatSpinEdit1->setText(QStringLiteral("191"));
        // A real receipt-mode picker supplies the first row, Pivo (article 10). Its choice is
        // queued for the page's picker hook.
        Tfartikli picker(db(), ArtikliIzborPosao::Mod::Prijem);
        auto* g = picker.findChild<QTableView*>(QStringLiteral("DBGrid3"));
        g->setCurrentIndex(g->model()->index(0, 0));
        picker.SpeedButton26Click();
        izbori << *picker.izbor();
        s->GradBtn21->click();
        QCOMPARE(s->ARTIKAL_N->text(), QStringLiteral("Pivo"));
        // The item fields show the article's retail price, 200, and its purchase price, 80. The
        // purchase price is then typed over as 95.5.
        QCOMPARE(s->CENAJM_N->text(), QStringLiteral("200"));
        QCOMPARE(s->NAB_CENA->text(), QStringLiteral("80"));
        s->NAB_CENA->setText(QStringLiteral("95.5"));
        s->FloatSpinEdit2->setText(QStringLiteral("2"));
        s->OPCIJA41->click();
        QCOMPARE(s->Poruka->text(), QStringLiteral("Uneli ste stavku u prijemnicu"));
        // The first item opens receipt 1; the page keeps that number, shows the value 191.00 and
        // clears the item fields for the next item.
        QCOMPARE(s->BRPRIM->text(), QStringLiteral("1"));
        QCOMPARE(s->UNOSPRIJEM, 1);
        QCOMPARE(s->Label91->text(), QStringLiteral("1"));
        QCOMPARE(s->FloatSpinEdit9->text(), QStringLiteral("191.00"));
        QCOMPARE(s->ARTSIF_N->text(), QString());   // item fields cleared

        // The list shows the one receipt and its value, and enables posting.
        s->SpeedButton23->click();
        QVERIFY(s->SpeedButton40->isEnabled());
        QCOMPARE(s->DBGrid11->model()->rowCount(), 1);
        QCOMPARE(s->FloatSpinEdit11->text(), QStringLiteral("191.00"));
        // The first question is answered no: nothing is posted. The second click posts receipt 1
        // with its one movement.
        m_poruke->odgovori = {false};
        s->SpeedButton40->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Želite da proknjižite prijemnicu?"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 0);
        s->SpeedButton40->click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 100 AND BrDok = 1")), 1);
        QVERIFY(mozeDaSeProda(10, 2));
        // After posting, the item button and a second posting show the refusals of proknjizi and
        // sacuvajStavku as messages.
        s->SpeedButton43->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Prijemnica je poroknjizena. Nije dozvoljena izmena"));
        s->SpeedButton40->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Prijemnica je vec poroknjizena"));

        // The item's retail value: price × quantity / service quantity; an
        // article without a service quantity shows no value, not 0.00.
        const auto vrednostMP = [s] {
            const QAbstractItemModel* m = s->DBGrid12->model();
            for (int k = 0; k < m->columnCount(); ++k)
                if (m->headerData(k, Qt::Horizontal).toString() == QStringLiteral("Vrecnost MP"))
                    return m->index(0, k).data().toString();
            return QStringLiteral("?");
        };
        QCOMPARE(vrednostMP(), QStringLiteral("800.00"));   // 200 × 2 / 0.5
        // With service quantity 0 the value cannot be divided out, and after the list is reloaded
        // the cell is empty.
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET UsluznaKolicina = 0 WHERE rbr = 10"));
        s->SpeedButton23->click();
        QCOMPARE(vrednostMP(), QString());
    }

    // A purchase price of 0 is a question, asked after every other check
    // and before anything is stored; any other price is stored at once.
    void nabavnaNula_data()
    {
        QTest::addColumn<QString>("nabavna");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<bool>("pitanje");
        QTest::addColumn<QString>("poruka");
        // Both "0" and "0.00" count as a zero price. A row with quantity 0 shows that the quantity
        // refusal comes before the question.
        QTest::newRow("0") << "0" << "2" << true << PITANJE_NABAVNA_NULA;
        QTest::newRow("0.00") << "0.00" << "2" << true << PITANJE_NABAVNA_NULA;
        QTest::newRow("80") << "80" << "2" << false << PORUKA_NOVA;
        QTest::newRow("0, no quantity: the refusal first") << "0" << "0" << false << PORUKA_KOLICINA;
    }
    void nabavnaNula()
    {
        QFETCH(QString, nabavna);
        QFETCH(QString, kolicina);
        QFETCH(bool, pitanje);
        QFETCH(QString, poruka);
        Stavka s = stavka(10, kolicina, 200, nabavna);
        // With the flag on, a zero price stops with `pitanje` set and stores nothing; the counter
        // stays 0.
        s.pitajZaNultuNabavnu = true;
        Rezultat r = sacuvajStavku(db(), 0, zaglavlje(1, QStringLiteral("F-0")), s, QDate(2024, 5, 10));
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(r.pitanje, pitanje);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnicastavke")), r.ok ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT BrojPrijemnica FROM broj")), r.ok ? 1 : 0);
        if (!pitanje)
            return;
        // The yes: the same item with the question off is stored, price 0.
        s.pitajZaNultuNabavnu = false;
        r = sacuvajStavku(db(), 0, zaglavlje(1, QStringLiteral("F-0")), s, QDate(2024, 5, 10));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', Kolicina, NabCena) FROM prijemnicastavke")),
                 QStringLiteral("2|0"));
    }

    // The receipts page asks before storing an item without a purchase
    // price: "no" keeps the item in its fields with the price to be typed,
    // "yes" stores it.
    void stranaPitaZaNabavnu_data()
    {
        QTest::addColumn<bool>("odgovor");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void stranaPitaZaNabavnu()
    {
        QFETCH(bool, odgovor);
        auto* f = new TFKrajDana;
        FKrajDana = f;
        auto* s = f->Notebook1->findChild<StranaPrijema*>();
        QVERIFY(s);
        // The window is shown and active because the "no" row checks where the focus lands.
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The picker hook returns no choice; the article is set directly through postaviArtikal.
        s->izborArtikla = [](QWidget*) { return std::optional<ArtikliIzborPosao::Artikal>(); };
        s->SpeedButton16->click();
        s->postaviDobavljaca(1, QStringLiteral("Vino Zupa"));
        s->Edit16->setText(QStringLiteral("INV-0"));
        ArtikliIzborPosao::Artikal a;
        a.rbr = 30;
        a.naziv = QStringLiteral("Pizza");
        a.jm = QStringLiteral("Kom");
        a.usluznaKolicina = 1;
        a.mpCena = 700;
        a.nabCena = 0;
        // An article whose purchase price is 0 puts "0" into the purchase price field, which makes
        // storing ask the question.
        s->postaviArtikal(a);
        QCOMPARE(s->NAB_CENA->text(), QStringLiteral("0"));
        s->FloatSpinEdit2->setText(QStringLiteral("3"));
        m_poruke->odgovori = {odgovor};
        s->OPCIJA41->click();
        // Exactly one message is shown, the question, whatever the answer.
        QCOMPARE(m_poruke->tekstovi, QStringList{PITANJE_NABAVNA_NULA});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnicastavke")), odgovor ? 1 : 0);
        if (odgovor) {
            QCOMPARE(s->Poruka->text(), PORUKA_STAVKA);
            QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', SifraRobe, Kolicina, NabCena) FROM prijemnicastavke")),
                     QStringLiteral("30|3|0"));
            return;
        }
        // On "no" the article and quantity stay in their fields. The focus goes to the purchase
        // price with its "0" selected, so the first key typed replaces it, and the keyboard
        // targets that field.
        QCOMPARE(s->ARTSIF_N->text(), QStringLiteral("30"));
        QCOMPARE(s->FloatSpinEdit2->text(), QStringLiteral("3"));
        QTRY_VERIFY(s->NAB_CENA->hasFocus());
        QCOMPARE(s->NAB_CENA->selectedText(), QStringLiteral("0"));
        QCOMPARE(TASTATURA, int(StranaPrijema::KOD_NAB_CENA));
        // A price typed: stored without a question.
        s->NAB_CENA->setText(QStringLiteral("250"));
        // The recorded messages are cleared, so the empty list below proves that no question was
        // asked for the typed price.
        m_poruke->obrisi();
        s->OPCIJA41->click();
        QCOMPARE(m_poruke->tekstovi, QStringList());
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', SifraRobe, Kolicina, NabCena) FROM prijemnicastavke")),
                 QStringLiteral("30|3|250"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot above in
// order, with init and cleanup around each.
QTEST_MAIN(TstPrijem)
#include "tst_prijem.moc"
