// Quantity and discount dialogs: the quantity text for the next item, the
// discount for the next item, and the discount on the whole open bill.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/raspored.h"
#include "podrska/testbaza.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Number of the bill every dialog here is prepared for; DRUGI is a second open bill whose items
// must come out unchanged.
constexpr int RACUN = 501;
constexpr int DRUGI = 502;
// The tables the two open bills lie on; STO_PRAZAN is free.
constexpr int STO = 7;
constexpr int STO_DRUGI = 8;
constexpr int STO_PRAZAN = 9;

// Expected when the dialog's database change fails, as with a whole-bill discount whose text is
// empty or not a number.
const QString PORUKA_PROMENA = QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku");
// Taken from the Sala helper so the expected text follows what it builds; expected when the bill
// was paid or moved elsewhere, or when the table holds no bill.
const QString PORUKA_DRUGA_KASA = Sala::promenjenNaDrugojKasi();
// Shown for a discount above 100 or a text that is not a number; the dialog then stays open.
const QString PORUKA_OPSEG = QStringLiteral("Popust mora biti od 0 do 100 %.");
// Shown when the waiter's daily discount has reached the limit passed to pripremi.
const QString PORUKA_OGRANICEN = QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru.");

// Helpers and dialogs share the data module's connection, which initTestCase opens, so the dialogs
// see the rows the helpers insert.
QSqlDatabase db() { return DM->veza(); }

// A bill; one on a table (sto > 0) is the table's bill.
void racun(int broj, int naplaceno = 0, const QDate& dan = QDate(2024, 3, 1), int naplatio = 0, int storno = 0,
           int sto = 0)
{
    // The defaults give an open (Naplaceno 0), not cancelled bill on the day init sets the clock
    // to, settled by nobody (0) and on no table.
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Naplaceno, RacunNaplatio, Storno, STO)"
        " VALUES (:B, :D, :N, :K, :S, :T)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("D"), dan}, {QStringLiteral("N"), naplaceno},
         {QStringLiteral("K"), naplatio}, {QStringLiteral("S"), storno}, {QStringLiteral("T"), sto}});
    // Only a positive table number points that table's row at the bill; with sto 0 no table claims
    // the bill, so discount jobs for a table refuse it.
    if (sto > 0)
        Baza::izvrsi(db(), QStringLiteral("UPDATE sto SET Racun=:B WHERE Sro=:T"),
                     {{QStringLiteral("B"), broj}, {QStringLiteral("T"), sto}});
}

// The bill RACUN on table STO, as the sales screen has it.
void racunNaStolu(int naplaceno = 0)
{
    // Only the paid flag varies; ceoRacunOdbijen passes 1 to get a paid bill that still sits on
    // STO.
    racun(RACUN, naplaceno, QDate(2024, 3, 1), 0, 0, STO);
}

// cena is the current price and staraCena the price before any discount, which "Ponisti popust"
// restores; popust is the item's percent and naplaceno 1 marks an already paid item.
void stavka(int racun, double cena, double staraCena, double popust = 0, int naplaceno = 0, double kolicina = 1)
{
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, Kolicina, Cena, StaraCena, Popust, Naplaceno)"
        " VALUES (:B, :K, :C, :S, :P, :N)"),
        {{QStringLiteral("B"), racun}, {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena},
         {QStringLiteral("S"), staraCena}, {QStringLiteral("P"), popust}, {QStringLiteral("N"), naplaceno}});
}

// Price and discount of each item of a bill, in item order.
QList<QPair<double, double>> stavke(int racun)
{
    QList<QPair<double, double>> r;
    // Ordered by RBR, which the inserts leave to the database, so tests compare items by position
    // in the order they were added.
    QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
        "SELECT Cena, Popust FROM zaduzenjestavke WHERE BrojDokumenta=:B ORDER BY RBR"), {{QStringLiteral("B"), racun}});
    while (q.next())
        r.append({q.value(0).toDouble(), q.value(1).toDouble()});
    return r;
}

// Prices only, for tests where the discount column does not matter.
QList<double> cene(int racun)
{
    QList<double> r;
    for (const auto& s : stavke(racun))
        r.append(s.first);
    return r;
}

} // namespace

// Drives TFKolicina, TFPopust and the PopustPosao jobs against the test database; each slot starts
// from emptied tables and a fixed clock set in init.
class TstDijalozi : public QObject {
    Q_OBJECT

    std::unique_ptr<TDM> m_dm;
    // Records each message the code under test shows; rebuilt in init and dropped in cleanup, so
    // tekstovi starts empty in every test.
    std::unique_ptr<Poruke::Snimac> m_poruke;

    // The discount dialog on the test bill, shown as the sales screen shows it.
    static std::unique_ptr<TFPopust> popust(const std::optional<OgranicenjePopusta>& o = std::nullopt)
    {
        // pripremi ties the dialog to table STO and bill RACUN before it is shown; the optional
        // limit caps the discount the waiter may still give today.
        auto d = std::make_unique<TFPopust>();
        d->pripremi(STO, RACUN, o);
        d->show();
        return d;
    }

    // GradBtn12 applies the typed percent to every open item of the bill at once, unlike GradBtn9,
    // which only sets the dialog's POPUST.
    static void naCeoRacun(TFPopust& d, const QString& tekst)
    {
        d.Edit1->setText(tekst);
        d.GradBtn12->click();
    }

private slots:
    void initTestCase()
    {
        // Opened once per run; every slot then works on this one connection.
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
    }

    void init()
    {
        // Empties each table the tests write to, so rows from one data row never reach the next.
        for (const char* t : {"zaduzenje", "zaduzenjestavke", "konobar", "sto"})
            Baza::izvrsi(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The sto table was just emptied; the helper is given STO_PRAZAN, the highest table number
        // these tests use.
        Sala::stolovi(db(), STO_PRAZAN);
        m_poruke.reset(new Poruke::Snimac);
        // With the clock fixed, Sat::danas() is the same day racun dates bills with by default,
        // which the daily-limit test relies on.
        Sat::postavi(QDateTime(QDate(2024, 3, 1), QTime(20, 0)));
    }

    void cleanup()
    {
        // Dropped before the next init builds a fresh recorder; the clock is reset so no fixed
        // time leaks into later tests.
        m_poruke.reset();
        Sat::postavi(QDateTime());
    }

    void kolicina_data()
    {
        // Every text that reads as zero, including empty, a lone point and surrounding spaces,
        // must give "1"; any other text passes through as typed, so "005" stays "005".
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<QString>("kolicina");
        // The row name quotes the text so the empty and space rows get names of their own.
        for (const char* nula : {"", ".", "0", ".0", "0.", "0.0", "00", "0.00", "000.", " 0 "})
            QTest::newRow(qPrintable(QStringLiteral("nula '%1'").arg(QLatin1String(nula)))) << nula << "1";
        QTest::newRow("2.5") << "2.5" << "2.5";
        QTest::newRow("0.5") << "0.5" << "0.5";
        QTest::newRow("10") << "10" << "10";
        QTest::newRow("005") << "005" << "005";
        QTest::newRow("0.01") << "0.01" << "0.01";
    }

    void kolicina()
    {
        QFETCH(QString, uneto);
        QFETCH(QString, kolicina);
        TFKolicina d;
        // Confirming must emit kolicinaPostavljena exactly once, carrying the same text KOLICINA()
        // returns.
        QSignalSpy postavljena(&d, &TFKolicina::kolicinaPostavljena);
        d.show();
        d.Edit1->setText(uneto);
        d.GradBtn9->click();
        QCOMPARE(d.KOLICINA(), kolicina);
        QCOMPARE(postavljena.size(), 1);
        QCOMPARE(postavljena.first().first().toString(), kolicina);
        // Confirming hides the dialog but leaves the typed text in the field.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.Edit1->text(), uneto);   // kept for the next use
    }

    // The two dialogs' keys lie whole inside them and apart.
    void dugmadUnutar()
    {
        // dugmeIzvan returns an empty string when no key sticks out or overlaps; otherwise its
        // text becomes the failure message.
        TFKolicina k;
        k.show();
        QString izvan = Raspored::dugmeIzvan(&k);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        const auto p = popust();
        izvan = Raspored::dugmeIzvan(p.get());
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
    }

    void kolicinaTasteri()
    {
        TFKolicina d;
        QCOMPARE(d.size(), QSize(435, 540));   // taller than the old form: four rows of keys
        QCOMPARE(d.Edit1->text(), QStringLiteral("1"));
        // Typing stops at 20 characters.
        QCOMPARE(d.Edit1->maxLength(), 20);
        // Pressed before the keys, GradBtn10 clears the starting "1": without it the result would
        // read "12.5" instead of "2.5".
        d.GradBtn10->click();
        for (const char* t : {"2", ".", "5"}) {
            QPushButton* b = nullptr;
            // Keys are found by caption; if two share one, the last found is used.
            for (QPushButton* x : d.findChildren<QPushButton*>())
                if (x->text() == QLatin1String(t))
                    b = x;
            QVERIFY(b);
            b->click();
        }
        QCOMPARE(d.Edit1->text(), QStringLiteral("2.5"));
    }

    void popustPotvrdi_data()
    {
        // An empty text is accepted as 0, 0 to 100 inclusive pass unchanged, and 150 and "1a" are
        // refused with the range message.
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<QString>("popust");     // empty: refused
        QTest::newRow("prazno") << "" << "0";
        QTest::newRow("15") << "15" << "15";
        QTest::newRow("100") << "100" << "100";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("150") << "150" << "";
        QTest::newRow("nije broj") << "1a" << "";
    }

    void popustPotvrdi()
    {
        QFETCH(QString, uneto);
        QFETCH(QString, popust);
        auto d = TstDijalozi::popust();
        QSignalSpy postavljen(d.get(), &TFPopust::popustPostavljen);
        d->Edit1->setText(uneto);
        d->GradBtn9->click();
        // On refusal the message appears once, the dialog stays open, POPUST keeps "0" and no
        // signal goes out.
        if (popust.isEmpty()) {
            QCOMPARE(m_poruke->tekstovi, QStringList{PORUKA_OPSEG});
            QVERIFY(d->isVisible());
            QCOMPARE(d->POPUST(), QStringLiteral("0"));
            QCOMPARE(postavljen.size(), 0);
        } else {
            QVERIFY(m_poruke->tekstovi.isEmpty());
            QVERIFY(!d->isVisible());
            QCOMPARE(d->POPUST(), popust);
            QCOMPARE(postavljen.size(), 1);
        }
    }

    // Each whole-bill discount reduces the current prices of the bill's open
    // items, rounded to whole dinars as the server's ROUND rounds; other
    // bills and paid items stay as they were.
    void ceoRacun_data()
    {
        // Prices before, percents applied one after another through separate dialogs, and the
        // expected prices after.
        QTest::addColumn<QList<double>>("pre");
        QTest::addColumn<QStringList>("popusti");
        QTest::addColumn<QList<double>>("posle");
        QTest::newRow("10 % na 150") << QList<double>{150} << QStringList{"10"} << QList<double>{135};
        // The second 10 % works on the 135 the first left: 135 less 10 % is 121.5, stored as 122,
        // so rounds compound on the current price.
        QTest::newRow("dva puta 10 %") << QList<double>{150} << QStringList{"10", "10"} << QList<double>{122};
        // 112.5 exactly: the server rounds a half of a DOUBLE to the even neighbour.
        QTest::newRow("polovina") << QList<double>{125} << QStringList{"10"} << QList<double>{112};
        // 90 % of 135 is 121.5, and the even neighbour 122 lies upward this time.
        QTest::newRow("polovina naviše") << QList<double>{135} << QStringList{"10"} << QList<double>{122};
        // 25 % off: 150 gives 112.5, stored as the even 112; 99 gives 74.25, stored as 74; 40
        // gives exactly 30.
        QTest::newRow("više stavki") << QList<double>{150, 99, 40} << QStringList{"25"} << QList<double>{112, 74, 30};
        // Edge percents: 0 leaves the price, 100 takes it to 0.
        QTest::newRow("0 %") << QList<double>{150} << QStringList{"0"} << QList<double>{150};
        QTest::newRow("100 %") << QList<double>{150} << QStringList{"100"} << QList<double>{0};
    }

    void ceoRacun()
    {
        QFETCH(QList<double>, pre);
        QFETCH(QStringList, popusti);
        QFETCH(QList<double>, posle);
        racunNaStolu();
        // A second open bill on another table, whose item must keep its 150.
        racun(DRUGI, 0, QDate(2024, 3, 1), 0, 0, STO_DRUGI);
        for (double c : pre)
            stavka(RACUN, c, c);
        stavka(RACUN, 80, 80, 0, 1);   // already paid: not this bill's open work
        stavka(DRUGI, 150, 150);
        for (const QString& p : popusti) {
            // Each percent gets a fresh dialog, as the sales screen opens one per discount.
            auto d = popust();
            QSignalSpy promenjen(d.get(), &TFPopust::racunPromenjen);
            naCeoRacun(*d, p);
            QVERIFY(!d->isVisible());
            // racunPromenjen fires once for each applied discount.
            QCOMPARE(promenjen.size(), 1);
        }
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        // The paid item comes last by RBR and keeps its 80.
        QCOMPARE(cene(RACUN), posle + QList<double>{80});
        // Each open item stores only the last percent entered, not a sum of the rounds: two 10 %
        // rounds leave Popust 10.
        for (qsizetype i = 0; i < posle.size(); ++i)
            QCOMPARE(stavke(RACUN).at(i).second, popusti.last().toDouble());
        // The paid item's discount stays 0.
        QCOMPARE(stavke(RACUN).last().second, 0.0);
        QCOMPARE(cene(DRUGI), QList<double>{150});
    }

    // "Ponisti popust" gives every item back its price before any discount
    // and takes its discount off.
    void ponisti()
    {
        racunNaStolu();
        // Already 10 % off when entered: current price 90, price before any discount 100.
        stavka(RACUN, 90, 100, 10);    // discounted when entered
        stavka(RACUN, 200, 200);
        stavka(RACUN, 45.5, 50.5, 10, 0, 2);
        auto d = popust();
        naCeoRacun(*d, QStringLiteral("20"));
        // 20 % off the current prices: 90 gives 72, 200 gives 160, 45.5 gives 36.4, stored as 36;
        // the quantity 2 of the third item does not enter the price.
        QCOMPARE(cene(RACUN), (QList<double>{72, 160, 36}));
        d = popust();
        QSignalSpy promenjen(d.get(), &TFPopust::racunPromenjen);
        // GradBtn13 is "Ponisti popust".
        d->GradBtn13->click();
        QCOMPARE(promenjen.size(), 1);
        QVERIFY(!d->isVisible());
        const auto s = stavke(RACUN);
        // Prices go back to StaraCena rather than to the prices before the 20 % round, so the
        // first item gets 100, not 90.
        QCOMPARE(s, (QList<QPair<double, double>>{{100, 0}, {200, 0}, {50.5, 0}}));
        QVERIFY(m_poruke->tekstovi.isEmpty());
    }

    // A refused whole-bill discount leaves every item as it was.
    void ceoRacunOdbijen_data()
    {
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<int>("naplaceno");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<bool>("otvoren");     // the dialog stays open
        // Unlike popustPotvrdi, where an empty text means 0, an empty or non-numeric whole-bill
        // discount fails as a database change and the dialog closes; only a value above 100 keeps
        // it open.
        QTest::newRow("nije broj") << "abc" << 0 << PORUKA_PROMENA << false;
        QTest::newRow("prazno") << "" << 0 << PORUKA_PROMENA << false;
        QTest::newRow("preko 100") << "150" << 0 << PORUKA_OPSEG << true;
        QTest::newRow("račun naplaćen") << "10" << 1 << PORUKA_DRUGA_KASA << false;
    }

    void ceoRacunOdbijen()
    {
        QFETCH(QString, uneto);
        QFETCH(int, naplaceno);
        QFETCH(QString, poruka);
        QFETCH(bool, otvoren);
        // naplaceno 1 gives a paid bill that still sits on STO, which must be refused with the
        // other till's message.
        racunNaStolu(naplaceno);
        stavka(RACUN, 90, 100, 10);
        stavka(RACUN, 150, 150);
        // Snapshot of prices and discounts, to prove the refusal changed nothing.
        const auto pre = stavke(RACUN);
        auto d = popust();
        QSignalSpy promenjen(d.get(), &TFPopust::racunPromenjen);
        naCeoRacun(*d, uneto);
        QCOMPARE(m_poruke->tekstovi, QStringList{poruka});
        QCOMPARE(stavke(RACUN), pre);
        QCOMPARE(d->isVisible(), otvoren);
        // racunPromenjen is sent whenever the dialog closes, even on refusal; only a dialog that
        // stays open sends none.
        QCOMPARE(promenjen.size(), otvoren ? 0 : 1);
    }

    // Another till pays the bill or moves it to another table while the
    // discount waits for the table: the discount is refused with the other
    // till's message and no item changes.  When the other till changes
    // nothing, the discount waits and then goes through.
    void drugaKasa_data()
    {
        QTest::addColumn<bool>("ponistava");          // "Ponisti popust" instead of the discount
        QTest::addColumn<QStringList>("promena");     // what the other till does under its lock
        QTest::addColumn<QList<double>>("cenePosle"); // empty: refused, nothing changes
        // The literals match RACUN (501), STO (7) and STO_PRAZAN (9): pay the bill and its items
        // and free its table.
        const QStringList naplacen{QStringLiteral("UPDATE zaduzenje SET Naplaceno=1 WHERE BrojDokumenta=501"),
                                   QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno=1 WHERE BrojDokumenta=501"),
                                   QStringLiteral("UPDATE sto SET Racun=0 WHERE Sro=7")};
        // Move the bill from table 7 to table 9, updating both table rows.
        const QStringList premesten{QStringLiteral("UPDATE zaduzenje SET STO=9 WHERE BrojDokumenta=501"),
                                    QStringLiteral("UPDATE sto SET Racun=0 WHERE Sro=7"),
                                    QStringLiteral("UPDATE sto SET Racun=501 WHERE Sro=9")};
        // A statement that changes nothing, so the job must wait for the lock and then succeed.
        const QStringList nista{QStringLiteral("SELECT 1")};
        QTest::newRow("popust, naplaćen") << false << naplacen << QList<double>{};
        QTest::newRow("popust, premešten") << false << premesten << QList<double>{};
        // 20 % on 90 and 150 gives 72 and 120; the cancel rows give back 100 and 150 instead.
        QTest::newRow("popust, bez promene") << false << nista << QList<double>{72, 120};
        QTest::newRow("poništi, naplaćen") << true << naplacen << QList<double>{};
        QTest::newRow("poništi, premešten") << true << premesten << QList<double>{};
        QTest::newRow("poništi, bez promene") << true << nista << QList<double>{100, 150};
    }

    void drugaKasa()
    {
        QFETCH(bool, ponistava);
        QFETCH(QStringList, promena);
        QFETCH(QList<double>, cenePosle);
        racunNaStolu();
        stavka(RACUN, 90, 100, 10);
        stavka(RACUN, 150, 150);
        const auto pre = stavke(RACUN);
        Baza::Ishod ishod;
        // The job runs on the connection the helper hands in while the other till holds its lock;
        // an empty string returned means the helper itself worked, and ishod is set by then.
        QCOMPARE(Sala::dokDrugaKasaDrzi(db(), STO, promena, [&](const QSqlDatabase& veza) {
            ishod = ponistava ? PopustPosao::ponisti(veza, STO, RACUN) : PopustPosao::naCeoRacun(veza, STO, RACUN, 20);
        }), QString());
        // Expected prices given: the job must have gone through.
        if (!cenePosle.isEmpty()) {
            QVERIFY2(ishod.ok, qPrintable(ishod.poruka));
            QCOMPARE(cene(RACUN), cenePosle);
            return;
        }
        // A refusal is not ok, is flagged odbijeno, carries the other till's message and leaves
        // the items as the snapshot had them.
        QVERIFY(!ishod.ok);
        QVERIFY(ishod.odbijeno);
        QCOMPARE(ishod.poruka, PORUKA_DRUGA_KASA);
        QCOMPARE(stavke(RACUN), pre);
    }

    // On a table that has no bill (or a bill the screen never showed) there
    // is nothing to discount.
    void bezRacunaNaStolu()
    {
        racunNaStolu();
        stavka(RACUN, 150, 150);
        // Three refusals: the free table with a real bill, the bill's table with bill number 0,
        // and cancel on the free table.
        for (const Baza::Ishod& i : {PopustPosao::naCeoRacun(db(), STO_PRAZAN, RACUN, 10),
                                     PopustPosao::naCeoRacun(db(), STO, 0, 10),
                                     PopustPosao::ponisti(db(), STO_PRAZAN, RACUN)}) {
            QVERIFY(i.odbijeno);
            QCOMPARE(i.poruka, PORUKA_DRUGA_KASA);
        }
        // None of the three touched the item's 150.
        QCOMPARE(cene(RACUN), QList<double>{150});
    }

    // The waiter's daily limit counts the discounts of paid, not cancelled
    // bills of the day that the waiter settled.
    void ogranicenje_data()
    {
        // bezOgranicenja passes no limit at all; dozvoljeno says whether a 10 % discount may be
        // given.
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("bezOgranicenja");
        QTest::addColumn<bool>("dozvoljeno");
        // The waiter has given 500 today: a limit of 500 is reached, 500.01 leaves room, and with
        // no limit the 1.0 is never used.
        QTest::newRow("dostignut") << 500.0 << false << false;
        QTest::newRow("ispod") << 500.01 << false << true;
        QTest::newRow("administrator") << 1.0 << true << true;
    }

    void ogranicenje()
    {
        QFETCH(double, limit);
        QFETCH(bool, bezOgranicenja);
        QFETCH(bool, dozvoljeno);
        // Waiter 3 is the one limited; waiter 4 owns a bill that must not count.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (3, 'Mika'), (4, 'Pera')"));
        const QDate danas = Sat::danas();
        // Paid today and settled by waiter 3, on no table.
        racun(601, 1, danas, 3);
        stavka(601, 800, 1000, 20, 1);              // 200
        stavka(601, 100, 200, 50, 1, 3);            // 300
        racun(602, 1, danas, 3, 1);                 // cancelled
        stavka(602, 0, 1000, 100, 1);
        racun(603, 1, danas.addDays(-1), 3);        // yesterday
        stavka(603, 0, 1000, 100, 1);
        racun(604, 1, danas, 4);                    // another waiter
        stavka(604, 0, 1000, 100, 1);
        // 500 is (1000 − 800) × 1 plus (200 − 100) × 3 from bill 601 alone; each excluded bill
        // would add another 1000.
        QCOMPARE(PopustPosao::dato(db(), danas, 3), 500.0);

        racunNaStolu();
        stavka(RACUN, 150, 150);
        const std::optional<OgranicenjePopusta> o =
            bezOgranicenja ? std::nullopt : std::optional<OgranicenjePopusta>(OgranicenjePopusta{limit, 3});
        const QStringList odbijeno = dozvoljeno ? QStringList() : QStringList{PORUKA_OGRANICEN};

        auto d = popust(o);
        d->Edit1->setText(QStringLiteral("10"));
        d->GradBtn9->click();
        // A refused percent leaves POPUST at "0".
        QCOMPARE(d->POPUST(), dozvoljeno ? QStringLiteral("10") : QStringLiteral("0"));
        QCOMPARE(m_poruke->tekstovi, odbijeno);

        // Messages are cleared between the three parts so each is checked alone.
        m_poruke->obrisi();
        d = popust(o);
        naCeoRacun(*d, QStringLiteral("10"));
        // Allowed: 10 % off 150 gives 135; refused: the price stays 150.
        QCOMPARE(cene(RACUN), QList<double>{dozvoljeno ? 135.0 : 150.0});
        QCOMPARE(m_poruke->tekstovi, odbijeno);

        // No discount is always allowed.
        m_poruke->obrisi();
        d = popust(o);
        d->Edit1->setText(QStringLiteral("0"));
        d->GradBtn9->click();
        QCOMPARE(d->POPUST(), QStringLiteral("0"));
        QVERIFY(m_poruke->tekstovi.isEmpty());
    }
};

QTEST_MAIN(TstDijalozi)
#include "tst_dijalozi.moc"
