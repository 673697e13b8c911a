// The turnover views, the stock page and the day's reports from templates:
// windows by business day, the per-table sums, the stock card's running
// balance, the daily book's carried-over balance, and the prepared text of
// every report these pages print.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace PreglediPosao;

namespace {

// Every helper and test below runs its statements on this one connection, so rows inserted by one
// helper are visible to the next query in the same test.
QSqlDatabase db() { return DM->veza(); }

// The fixed business date, 10.05.2024. initTestCase sets the prepared till's clock to 19:30 on it,
// and expected texts such as "Dan: 10.05.2024" or "Na dan: 09.05.2024" follow from it.
const QDate DAN(2024, 5, 10);

// Bill numbers are handed out from here. init resets it to 0, so the first bill of each test is
// number 1; tests rely on that when they update BrojDokumenta = 1 or BrojDokumenta = 4 directly.
int brojRacuna = 0;

// A settled bill with its items (sifra, kolicina, cena) on table `sto`.
void racun(const QDate& datum, const QTime& vreme, const QVector<std::tuple<int, double, double>>& stavke,
           int sto = 1, int konobar = 1, int storno = 0, int reprezentacija = 0, int vozac = 0)
{
    // Pre-increment gives 1, 2, 3 and so on. The same number is written to every item and to the
    // head, which is what joins them.
    const int broj = ++brojRacuna;
    // The head's total is the sum of quantity times price over the items. For example {{1, 2,
    // 100}, {2, 3, 50}} gives 200 + 150 = 350.
    double ukupno = 0;
    for (const auto& [s, k, c] : stavke) {
        ukupno += k * c;
        // Each item is stored as paid (Naplaceno 1) with its entry time taken from the bill's date
        // and time. The name comes from a subquery on artikli, so a code with no article row (9 in
        // poDatumuKaoUpit) gets a NULL name.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, STO, Naplaceno, UNETO)"
            " VALUES (:B, :S, :K, :C, (SELECT Naziv FROM artikli WHERE rbr = :S), :T, 1, :U)"),
            {{QStringLiteral("B"), broj}, {QStringLiteral("S"), s}, {QStringLiteral("K"), k}, {QStringLiteral("C"), c},
             {QStringLiteral("T"), sto}, {QStringLiteral("U"), QDateTime(datum, vreme)}});
    }
    // Ukupno and Kes are both bound to :U, so each bill is paid in full in cash on register 1.
    // VremeDokumenta is stored as HH:mm:ss text. Vozac_Kusur is 10 only when a driver is given,
    // which is the "10.00" the drivers' print shows.
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, RacunNaplatio, Naplaceno,"
        " BrKase, STO, Storno, Reprezentacija, Vozac, Vozac_Kusur, UNETO)"
        " VALUES (:B, :D, :V, :U, :U, :K, 1, 1, :T, :S, :R, :VO, :KU, :UN)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("D"), datum}, {QStringLiteral("V"), vreme.toString(QStringLiteral("HH:mm:ss"))},
         {QStringLiteral("U"), ukupno}, {QStringLiteral("K"), konobar}, {QStringLiteral("T"), sto},
         {QStringLiteral("S"), storno}, {QStringLiteral("R"), reprezentacija}, {QStringLiteral("VO"), vozac},
         {QStringLiteral("KU"), vozac ? 10 : 0}, {QStringLiteral("UN"), QDateTime(datum, vreme)}});
}

// A stock movement.
void promet(int sifra, const QDateTime& uneto, double ulaz, double izlaz, double cena = 100, int tip = 200)
{
    // DatumDok takes only the date part of `uneto`, while VremeUneto keeps the full timestamp; the
    // window tests depend on the time part of the latter. Tests pass tip 100 on receipts, and 300
    // where their comments name a price change.
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, IzlazKol, Cena, UsluznaKolicina, VremeUneto)"
        " VALUES (:D, :T, :S, :U, :I, :C, 1, :V)"),
        {{QStringLiteral("D"), uneto.date()}, {QStringLiteral("T"), tip}, {QStringLiteral("S"), sifra},
         {QStringLiteral("U"), ulaz}, {QStringLiteral("I"), izlaz}, {QStringLiteral("C"), cena},
         {QStringLiteral("V"), uneto}});
}

// napuni runs first, and pripremi only if it succeeds. On failure both error texts are folded into
// "<greska: ...>", so a QVERIFY2 that prints the text shows the cause instead of an empty report.
QString tekst(const IzvestajiPosao::Izlaz& i)
{
    Izvestaj r;
    QString greska;
    if (!IzvestajiPosao::napuni(r, i) || !r.pripremi(&greska))
        return QStringLiteral("<greska: ") + r.greska() + greska + QStringLiteral(">");
    return r.tekst();
}

// The optional window is dereferenced unchecked. Callers pass only "1" or "2" here; periodPoDanu
// shows that "3" yields no window at all.
PoslovniDan::Prozor prozor(const QDate& d, const char* rv = "2")
{
    return *PoslovniDan::prozor(d, QString::fromLatin1(rv));
}

// The same columns and rows; numbers that are doubles within 1e-9 (a kept
// decimal balance against a binary sum of the rows).
void istiRedovi(const Skup& novi, const Skup& s, const QString& opis)
{
    // Columns are compared first, then the row count, so the cell loop can index both sets by the
    // same row and column.
    QCOMPARE(novi.kolone(), s.kolone());
    QCOMPARE(novi.brojRedova(), s.brojRedova());
    for (int r = 0; r < s.brojRedova(); ++r)
        for (int k = 0; k < s.kolone().size(); ++k) {
            const QVariant a = novi.vrednost(r, k), b = s.vrednost(r, k);
            // A cell counts as a number when either side is a Double. In that case nulls must
            // match and the values must lie within 1e-9: 0.1 + 0.2 against 0.3 differs by about
            // 5.6e-17 and passes. Any other cell needs exact QVariant equality.
            const bool broj = a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double;
            QVERIFY2(broj ? a.isNull() == b.isNull() && qAbs(a.toDouble() - b.toDouble()) < 1e-9 : a == b,
                     qPrintable(QStringLiteral("%1 row %2 %3: %4 <> %5")
                                    .arg(opis).arg(r).arg(s.kolone().at(k), a.toString(), b.toString())));
        }
}

} // namespace

// Each slot starts from a database that init has emptied and refilled with the same waiters,
// articles and settings. The screen tests assign the page they build to FKrajDana, and cleanup
// deletes it.
class TstPregledi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed to TestKasa::pripremi together with m_dir and kept for the whole run, so whatever it
    // owns lives until the class is destroyed.
    std::unique_ptr<TDM> m_dm;

private slots:
    void initTestCase()
    {
        // Runs once. The till's clock is set to 19:30 on DAN and reports are switched on; if
        // preparation fails, every slot is skipped.
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = QDateTime(DAN, QTime(19, 30, 0)),
                                                 .izvestaji = true}));
    }

    void init()
    {
        // Before every slot: the tables are emptied and the bill counter is reset. The database
        // then gets register 1, three waiters (rbr 3, "Vozač Pera", serves as the driver) and five
        // articles. Article 2, Pica, is kind 2, which lagerIKartica calls an own product. Article
        // 3, Brasno, is kind 3, called raw material.
        TestBaza::isprazni(db());
        brojRacuna = 0;
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '1'), (2, 'Ana', '2'), (3, 'Vozač Pera', '3')"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, NabCena, Aktivan) VALUES"
            " (1, 'Kafa', 1, 1, 'kom', 100, 40, 1), (2, 'Pica', 2, 1, 'kom', 500, 200, 1),"
            " (3, 'Brasno', 3, 1, 'kg', 80, 50, 1), (4, 'Sok', 1, 1, 'kom', 150, 60, 1), (5, 'Vino', 1, 1, 'l', 900, 400, 1)"));
        Podesavanja& p = PODESAVANJA();
        // Reassigning default Podesavanja drops what earlier slots changed (TIPKASA,
        // SALJI_EMAIL_POM, FIRMA_NAZIV_POM in adresaNaLageru). Only the register number and
        // working time "2" are then set.
        p = Podesavanja();
        p.BROJKASA = QStringLiteral("1");
        p.RADNO_VREME = QStringLiteral("2");
    }

    void cleanup()
    {
        // Frees the screen a screen test assigned to FKrajDana; `delete` on a null pointer does
        // nothing.
        delete FKrajDana;
    }

    // A table's turnover adds each item's price x quantity, also when its
    // items carry different prices.
    void stolovi()
    {
        // Table 5: bill 1 is 2×100 + 3×50 = 350 and bill 2 is 1×120, so 470 in all. Table 7: 100,
        // while the storno bill of 900 stays out, so the table shows 100.
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {2, 3, 50}}, 5);
        racun(DAN, QTime(13, 0), {{1, 1, 120}}, 5);
        racun(DAN, QTime(14, 0), {{1, 1, 100}}, 7);
        racun(DAN, QTime(15, 0), {{1, 9, 100}}, 7, 1, 1);   // storno
        const auto p = prozor(DAN);
        const Skup s = sviStolovi(db(), p);
        QCOMPARE(s.brojRedova(), 2);
        QCOMPARE(s.vrednost(0, QStringLiteral("STO")).toInt(), 5);
        QCOMPARE(s.vrednost(0, QStringLiteral("UKUPNO")).toDouble(), 470.0);
        QCOMPARE(s.vrednost(1, QStringLiteral("UKUPNO")).toDouble(), 100.0);
        // Article 1 at table 5 sold 2 + 1 = 3 pieces for 200 + 120 = 320. STO_POM carries the
        // table number as text.
        const Skup a = stoloviArtikla(db(), p, 1);
        QCOMPARE(a.vrednost(0, QStringLiteral("STO")).toInt(), 5);
        QCOMPARE(a.vrednost(0, QStringLiteral("PRODATO")).toDouble(), 3.0);
        QCOMPARE(a.vrednost(0, QStringLiteral("UKUPNO")).toDouble(), 320.0);
        QCOMPARE(a.vrednost(0, QStringLiteral("STO_POM")).toString(), QStringLiteral("5"));
        const Skup jedan = stavkeStola(db(), p, 5);
        // Table 5's items fall into three rows: (1, 100), (2, 50) and (1, 120), because the two
        // prices of article 1 stay apart. Their sum is still 470.
        QCOMPARE(jedan.brojRedova(), 3);   // by article and price
        QCOMPARE(jedan.zbir(QStringLiteral("UKUPNO")), 470.0);
        QVERIFY(stavkeStola(db(), p, 6).prazan());
    }

    // A range of days is the half-open window of its business days: a bill
    // at 05:59:59 belongs to the day before, one at 06:00:00 to its own day.
    void periodPoDanu_data()
    {
        // Under "2" the day runs from 06:00 to 06:00. DAN alone covers bills 2 and 4 (6 pcs); the
        // day before covers only bill 1; DAN to DAN+1 covers 2 + 4 + 8 = 14. Under "1", midnight
        // to midnight, DAN gives 1 + 2 = 3 and two days give 15. A start after the end gives 0.
        QTest::addColumn<QString>("radnoVreme");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("doDana");
        QTest::addColumn<double>("prodato");
        // Bills: 10.05 05:59:59 (1 pc), 10.05 06:00:00 (2), 11.05 05:59:59 (4), 11.05 06:00:00 (8).
        QTest::newRow("06-06 jedan dan") << "2" << DAN << DAN << 6.0;
        QTest::newRow("06-06 dan pre") << "2" << DAN.addDays(-1) << DAN.addDays(-1) << 1.0;
        QTest::newRow("06-06 dva dana") << "2" << DAN << DAN.addDays(1) << 14.0;
        QTest::newRow("00-00 jedan dan") << "1" << DAN << DAN << 3.0;
        QTest::newRow("00-00 dva dana") << "1" << DAN << DAN.addDays(1) << 15.0;
        QTest::newRow("pocetak posle kraja") << "2" << DAN.addDays(1) << DAN << 0.0;
    }
    void periodPoDanu()
    {
        QFETCH(QString, radnoVreme);
        QFETCH(QDate, od);
        QFETCH(QDate, doDana);
        QFETCH(double, prodato);
        racun(DAN, QTime(5, 59, 59), {{1, 1, 100}});
        racun(DAN, QTime(6, 0, 0), {{1, 2, 100}});
        racun(DAN.addDays(1), QTime(5, 59, 59), {{1, 4, 100}});
        racun(DAN.addDays(1), QTime(6, 0, 0), {{1, 8, 100}});
        // Every piece costs 100, so the table sums must equal the quantity times 100. The last
        // check shows that working time "3" yields no window.
        const auto p = period(od, doDana, radnoVreme);
        QVERIFY(p);
        QCOMPARE(poDatumu(db(), *p).zbir(QStringLiteral("PRODATO")), prodato);
        QCOMPARE(sviStolovi(db(), *p).zbir(QStringLiteral("UKUPNO")), prodato * 100);
        QVERIFY(!period(od, doDana, QStringLiteral("3")));
    }

    // A window over several months: the months it holds whole are read
    // from the sums per month, the days before and after them from the
    // sums per day -- never the whole month of the window's start or end,
    // which holds sales outside the window.
    void prozorPrekoMeseci_data()
    {
        // Under "2" the 01.03 05:30 bill falls on 29.02, the 15.05 05:59:59 bill on 14.05, and the
        // 01.06 03:00 bill on 31.05. The first row therefore gives 2 + 4 + 8 + 16 = 30. To 31.05
        // adds 32 + 64 + 128, giving 254. Starting on 02.03 drops the 2, giving 252. Under "1",
        // 29.02 to 14.05 gives 1 + 2 + 4 + 8 = 15, and April alone gives 4.
        QTest::addColumn<QString>("radnoVreme");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("doDana");
        QTest::addColumn<double>("prodato");
        // Bills: 01.03 05:30 (1 pc), 01.03 06:00 (2), 10.04 (4), 10.05 (8),
        // 15.05 05:59:59 (16), 15.05 06:00 (32), 20.05 (64), 01.06 03:00 (128).
        QTest::newRow("06-06, ends mid-month") << "2" << QDate(2024, 3, 1) << QDate(2024, 5, 14) << 30.0;
        QTest::newRow("06-06, to the month's end") << "2" << QDate(2024, 3, 1) << QDate(2024, 5, 31) << 254.0;
        QTest::newRow("06-06, starts mid-month") << "2" << QDate(2024, 3, 2) << QDate(2024, 5, 31) << 252.0;
        QTest::newRow("00-00, ends mid-month") << "1" << QDate(2024, 2, 29) << QDate(2024, 5, 14) << 15.0;
        QTest::newRow("00-00, one whole month") << "1" << QDate(2024, 4, 1) << QDate(2024, 4, 30) << 4.0;
    }
    void prozorPrekoMeseci()
    {
        QFETCH(QString, radnoVreme);
        QFETCH(QDate, od);
        QFETCH(QDate, doDana);
        QFETCH(double, prodato);
        racun(QDate(2024, 3, 1), QTime(5, 30), {{1, 1, 100}});
        racun(QDate(2024, 3, 1), QTime(6, 0), {{1, 2, 100}});
        racun(QDate(2024, 4, 10), QTime(12, 0), {{1, 4, 100}});
        racun(QDate(2024, 5, 10), QTime(12, 0), {{1, 8, 100}});
        racun(QDate(2024, 5, 15), QTime(5, 59, 59), {{1, 16, 100}});
        racun(QDate(2024, 5, 15), QTime(6, 0), {{1, 32, 100}});
        racun(QDate(2024, 5, 20), QTime(12, 0), {{1, 64, 100}});
        racun(QDate(2024, 6, 1), QTime(3, 0), {{1, 128, 100}});
        const auto p = period(od, doDana, radnoVreme);
        QVERIFY(p);
        QCOMPARE(poDatumu(db(), *p).zbir(QStringLiteral("PRODATO")), prodato);
        QCOMPARE(sviStolovi(db(), *p).zbir(QStringLiteral("UKUPNO")), prodato * 100);
    }

    // The date view sums the items before it joins the articles: the same
    // rows and columns as the catalogue's query over every item, with two
    // prices of one article, equal values, an article that no longer
    // exists, quantities of no value, bills cancelled, on hold and outside
    // the window.
    void poDatumuKaoUpit()
    {
        // Bills 1 to 4 lie inside DAN's window. Bill 5 is storno, bill 6 is put on hold just
        // below, bill 7 belongs to the day before and bill 8 to the day after.
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {2, 1, 500}, {4, 1, 150}});
        racun(DAN, QTime(13, 0), {{1, 1, 120}, {5, 0.5, 900}, {9, 3, 10}});
        racun(DAN, QTime(14, 0), {{4, 3, 150}, {1, 0.25, 100}, {3, 2, 50}});
        racun(DAN, QTime(15, 0), {{3, 2, 50}});
        racun(DAN, QTime(16, 0), {{1, 5, 100}}, 1, 1, 1);                    // cancelled
        racun(DAN, QTime(17, 0), {{2, 4, 500}});                             // on hold
        // brojRacuna is 6 at this point, so only the bill just inserted is marked as on hold.
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenje SET NaCekanju = 2000 WHERE BrojDokumenta = %1").arg(brojRacuna));
        racun(DAN, QTime(5, 59, 59), {{1, 7, 100}});                         // the day before
        racun(DAN.addDays(1), QTime(6, 0), {{2, 7, 500}});                   // the day after
        // Bill 4 is the 15:00 bill that holds only article 3. Its quantity becomes NULL, while
        // bill 3 keeps 2 of article 3 at the same price of 50.
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavke SET Kolicina = NULL WHERE SifraRobe = 3 AND BrojDokumenta = 4"));
        // The three windows are DAN alone, DAN-1 to DAN+1 (bills 7 and 8 included), and a window
        // with no bills, which must give an empty set on both sides.
        for (const auto& [od, doDana] : {std::pair{DAN, DAN}, std::pair{DAN.addDays(-1), DAN.addDays(1)}, std::pair{DAN.addDays(3), DAN.addDays(4)}}) {
            const auto p = *period(od, doDana, QStringLiteral("2"));
            Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
            PoslovniDan::postaviRacune(u, 6, p);
            u.setLine(9, u.linija(9) + QStringLiteral(", zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena"));
            istiRedovi(poDatumu(db(), p), u.otvori(db()), od.toString(Qt::ISODate));
        }
        // Bills 1 to 4 hold seven code and price pairs, one of them code 9, which has no article
        // row; the view gives six rows.
        QCOMPARE(poDatumu(db(), prozor(DAN)).brojRedova(), 6);
    }

    // The time view compares the entry's hour and minute as text over all
    // dates, both ends included, without wrapping round midnight.
    void poVremenuTekst()
    {
        // Only the hour and minute are compared. 10:00 is in, since both ends count. The bill 30
        // days back at 22:00:59 is in, because its "22:00" equals the end. 22:01 and 09:59 are
        // out, so the sum is 1 + 2 = 3.
        racun(DAN, QTime(10, 0), {{1, 1, 100}});
        racun(DAN.addDays(-30), QTime(22, 0, 59), {{1, 2, 100}});
        racun(DAN, QTime(22, 1), {{1, 4, 100}});
        racun(DAN, QTime(9, 59), {{1, 8, 100}});
        QCOMPARE(poVremenu(db(), QStringLiteral("10:00"), QStringLiteral("22:00")).zbir(QStringLiteral("PRODATO")), 3.0);
        // A range whose start is after its end returns nothing rather than running across
        // midnight.
        QVERIFY(poVremenu(db(), QStringLiteral("22:00"), QStringLiteral("10:00")).prazan());
    }

    // Operators: totals per collecting waiter without storno and
    // representation; one waiter per date.
    void operateriPerioda()
    {
        // Over DAN and DAN+1 under "1", Marko (1) has 200 + 100 = 300, because his storno and
        // representation bills are left out. Ana (2) has 500, which makes 800 in the print.
        racun(DAN, QTime(12, 0), {{1, 2, 100}}, 1, 1);
        racun(DAN.addDays(1), QTime(12, 0), {{1, 1, 100}}, 1, 1);
        racun(DAN, QTime(13, 0), {{1, 5, 100}}, 1, 2);
        racun(DAN, QTime(14, 0), {{1, 5, 100}}, 1, 1, 1);       // storno
        racun(DAN, QTime(15, 0), {{1, 5, 100}}, 1, 1, 0, 1);    // representation
        const auto p = *period(DAN, DAN.addDays(1), QStringLiteral("1"));
        const Skup o = operateri(db(), p);
        QCOMPARE(o.brojRedova(), 2);
        QCOMPARE(o.vrednost(0, QStringLiteral("konobar")).toString(), QStringLiteral("Ana"));
        QCOMPARE(o.vrednost(0, QStringLiteral("UK")).toDouble(), 500.0);
        QCOMPARE(o.vrednost(1, QStringLiteral("UK")).toDouble(), 300.0);
        // Marko per date gives 200 on DAN and 100 on DAN+1. In the per-day print that becomes
        // "11.05.2024\t100.00\t0.00\t100.00".
        const Skup d = operaterPoDanima(db(), p, 1);
        QCOMPARE(d.brojRedova(), 2);
        QCOMPARE(d.vrednost(0, QStringLiteral("GOT")).toDouble(), 200.0);
        QCOMPARE(d.vrednost(1, QStringLiteral("DatumDokumenta")).toDate(), DAN.addDays(1));

        // The last argument switches between the totals print and the per-day print; the per-day
        // one names the waiter passed in, here Marko.
        const QString uk = tekst(IzvestajiPosao::operateriPeriod(o, d, DAN, DAN.addDays(1), QStringLiteral("Marko"), false));
        QVERIFY2(uk.contains(QStringLiteral("Od 10.05.2024 do 11.05.2024")), qPrintable(uk));
        QVERIFY2(uk.contains(QStringLiteral("Ana")) && uk.contains(QStringLiteral("Ukupno: 800.00")), qPrintable(uk));
        const QString dani = tekst(IzvestajiPosao::operateriPeriod(o, d, DAN, DAN.addDays(1), QStringLiteral("Marko"), true));
        QVERIFY2(dani.contains(QStringLiteral("Marko")) && dani.contains(QStringLiteral("11.05.2024\t100.00\t0.00\t100.00")),
                 qPrintable(dani));
    }

    // One waiter per day follows the business day: under "2" a bill at
    // 05:59:59 belongs to the day before, one at 06:00:00 to its own date;
    // under "1" both to their calendar date.
    void operaterPoDanu_data()
    {
        // Under "2", 10.05 05:59:59 falls on 09.05 (100). 11.05 05:59:59 falls on 10.05 (200).
        // 11.05 06:00 (50) and 12.05 00:30 (4) fall on 11.05, which gives 54. Under "1" the dates
        // stay as they are: 100, 200 + 50 = 250, and 4. Ana's 1000 never appears, because only
        // waiter 1 is asked for.
        QTest::addColumn<QString>("radnoVreme");
        QTest::addColumn<QStringList>("dani");
        QTest::newRow("06-06") << QStringLiteral("2")
                               << QStringList{"09.05.2024 100", "10.05.2024 200", "11.05.2024 54"};
        QTest::newRow("00-00") << QStringLiteral("1")
                               << QStringList{"10.05.2024 100", "11.05.2024 250", "12.05.2024 4"};
    }
    void operaterPoDanu()
    {
        QFETCH(QString, radnoVreme);
        QFETCH(QStringList, dani);
        racun(DAN, QTime(5, 59, 59), {{1, 1, 100}});
        racun(DAN.addDays(1), QTime(5, 59, 59), {{1, 2, 100}});
        racun(DAN.addDays(1), QTime(6, 0, 0), {{1, 1, 50}});
        racun(DAN.addDays(2), QTime(0, 30, 0), {{1, 1, 4}});
        racun(DAN, QTime(23, 0), {{1, 1, 1000}}, 1, 2);   // another waiter
        const auto p = *period(DAN.addDays(-1), DAN.addDays(2), radnoVreme);
        const Skup d = operaterPoDanima(db(), p, 1);
        QStringList redovi;
        for (int i = 0; i < d.brojRedova(); ++i)
            redovi << d.vrednost(i, QStringLiteral("DatumDokumenta")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                          + u' ' + QString::number(d.vrednost(i, QStringLiteral("UK")).toDouble());
        QCOMPARE(redovi, dani);
        // The print per day shows the same days.
        const QString t = tekst(IzvestajiPosao::operateriPeriod(operateri(db(), p), d, DAN.addDays(-1), DAN.addDays(2),
                                                                QStringLiteral("Marko"), true));
        // The first expected day is split into date and amount. The amount is formatted with two
        // decimals to match the print, for example "09.05.2024\t100.00\t0.00\t100.00".
        const QString prvi = dani.first().section(u' ', 0, 0);
        const QString iznos = QString::number(dani.first().section(u' ', 1).toDouble(), 'f', 2);
        QVERIFY2(t.contains(prvi + u'\t' + iznos + QStringLiteral("\t0.00\t") + iznos), qPrintable(t));
    }

    // Stock from the movements; the card's running balance over grouped rows.
    void lagerIKartica()
    {
        // Kafa's stock is +10 − 3 − 2 − 4 = 1. The two outputs on DAN-2 share a day and a price,
        // so the card shows them as one row. Brasno ends at 0. Pica's output leaves it off the
        // list, and Sok has no movements.
        promet(1, QDateTime(DAN.addDays(-3), QTime(9, 0)), 10, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-2), QTime(20, 0)), 0, 3);
        promet(1, QDateTime(DAN.addDays(-2), QTime(21, 0)), 0, 2);   // same day and price: one row
        promet(1, QDateTime(DAN, QTime(9, 0)), 0, 4, 120);
        promet(3, QDateTime(DAN, QTime(9, 0)), 2, 2, 80, 100);       // raw material, balance 0
        promet(2, QDateTime(DAN, QTime(9, 0)), 0, 1, 500);           // own product: not a stock article
        // The full list has Kafa and Brasno, the latter at 0. The positive-only list keeps just
        // Kafa.
        Skup svi = lager(db(), false);
        QCOMPARE(svi.brojRedova(), 2);
        QVERIFY(svi.nadji(QStringLiteral("rbr"), 1));
        QCOMPARE(svi.vrednost(QStringLiteral("LAGER")).toDouble(), 1.0);
        QVERIFY(!svi.nadji(QStringLiteral("rbr"), 4));   // no movements
        const Skup poz = lager(db(), true);
        QCOMPARE(poz.brojRedova(), 1);

        // The card's three rows run 10 in, then 5 out leaving 5, then 4 out leaving 1. The last
        // row's date is shown as dd.MM.yyyy.
        const Skup k = karticaRobe(db(), 1);
        QCOMPARE(k.brojRedova(), 3);
        QCOMPARE(k.vrednost(0, QStringLiteral("LAGER")).toDouble(), 10.0);
        QCOMPARE(k.vrednost(1, QStringLiteral("IZLAZ")).toDouble(), 5.0);
        QCOMPARE(k.vrednost(1, QStringLiteral("LAGER")).toDouble(), 5.0);
        QCOMPARE(k.vrednost(2, QStringLiteral("LAGER")).toDouble(), 1.0);
        QCOMPARE(k.vrednost(2, QStringLiteral("DATUM_P")).toString(), QStringLiteral("10.05.2024"));

        // The printed list at a past date ignores later movements and keeps a zero stock.
        const Skup ranije = lagerNaDan(db(), 0, DAN.addDays(-1));
        QCOMPARE(ranije.brojRedova(), 1);
        QCOMPARE(ranije.vrednost(0, QStringLiteral("LAGER")).toDouble(), 5.0);
        // Kind 1 lists raw materials, and Brasno stays on it with a zero balance.
        const Skup sirovine = lagerNaDan(db(), 1, DAN);
        QCOMPARE(sirovine.brojRedova(), 1);
        QCOMPARE(sirovine.vrednost(0, QStringLiteral("LAGER")).toDouble(), 0.0);
        const QString t = tekst(IzvestajiPosao::lagerNaDan(db(), 0, DAN.addDays(-1), false));
        QVERIFY2(t.contains(QStringLiteral("Na dan: 09.05.2024")) && t.contains(QStringLiteral("1\tKafa\tkom\t10\t5\t5\t100.00\t500.00")),
                 qPrintable(t));
        const QString pos = tekst(IzvestajiPosao::lagerNaDan(db(), 1, DAN, true));
        QVERIFY2(pos.contains(QStringLiteral("LAGER SIROVINA")) && pos.contains(QStringLiteral("3\tBrasno\t0")), qPrintable(pos));
    }

    // The stock lists read the kept balances less later movements; they give
    // the rows of the catalogue's full sums (QLager, Q_LR_LAger*) after
    // corrections, deletions, an article moved to another code, fractional
    // quantities, an undated movement and movements after the date.
    void lagerIzStanjaKaoZbir()
    {
        // At DAN, Kafa is 10.5 − 1.75 (the 2.25 corrected below) − 1 (Sok's output moved to code
        // 1) = 7.75. The 4 in and 1 out on DAN+2 come after the date. Vino has only its DAN+1
        // receipt left after the deletion, so it is absent at DAN.
        promet(1, QDateTime(DAN.addDays(-5), QTime(9, 0)), 10.5, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-3), QTime(20, 0)), 0, 2.25);
        promet(1, QDateTime(DAN.addDays(2), QTime(9, 0)), 4, 1);          // after the date
        promet(3, QDateTime(DAN.addDays(-4), QTime(9, 0)), 7, 0, 80, 100);
        promet(3, QDateTime(DAN.addDays(-1), QTime(9, 0)), 0, 7);          // raw material back to 0
        promet(4, QDateTime(DAN.addDays(-2), QTime(9, 0)), 3, 0, 150, 100);
        promet(4, QDateTime(DAN.addDays(-2), QTime(10, 0)), 0, 1);
        promet(5, QDateTime(DAN.addDays(-2), QTime(9, 0)), 6, 0, 900, 100); // all deleted below
        promet(5, QDateTime(DAN.addDays(1), QTime(9, 0)), 2, 0, 900, 100);  // only after the date
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET IzlazKol = 1.75 WHERE SifraRobe = 1 AND IzlazKol = 2.25"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET SifraRobe = 1 WHERE SifraRobe = 4 AND IzlazKol = 1"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET KnjigovCena = 55 WHERE SifraRobe = 1 AND UlazKol = 10.5"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET KnjigovCena = 70 WHERE SifraRobe = 1 AND UlazKol = 4"));
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM promet WHERE SifraRobe = 5 AND DatumDok < :D"), {{QStringLiteral("D"), DAN}});
        // A Sok receipt with no DatumDok and no entry time, the undated case the lists must treat
        // the same as the full sums.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, IzlazKol, UsluznaKolicina) VALUES (NULL, 100, 4, 5, 0, 1)"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, NabCena, Aktivan) VALUES"
            " (6, 'Salvete', 5, 1, 'kom', 30, 10, 1)"));
        // A sixth article of kind 5 with fractional quantities, 2.5 in and 0.4 out.
        promet(6, QDateTime(DAN.addDays(-6), QTime(9, 0)), 2.5, 0.4, 10, 100);

        const auto isti = [](const Skup& novi, Upit& stari, const QString& opis) { istiRedovi(novi, stari.otvori(db()), opis); };
        Upit svi = Katalog::upit(QStringLiteral("QLager"));
        isti(lager(db(), false), svi, QStringLiteral("QLager"));
        Upit poz = Katalog::upit(QStringLiteral("QLager"));
        poz.setLine(14, QStringLiteral("Having (SUM(promet.UlazKol) - SUM(promet.IzlazKol)) > 0"));
        isti(lager(db(), true), poz, QStringLiteral("QLager positive"));
        // Kinds 0 to 2 are each checked at four dates: before any movement, between movements, on
        // DAN, and after all of them. Each list is checked against the catalogue's full sum.
        for (int vrsta = 0; vrsta < 3; ++vrsta)
            for (const QDate& d : {DAN.addDays(-7), DAN.addDays(-3), DAN, DAN.addDays(5)}) {
                Upit u = Katalog::upit(upitLagera(vrsta));
                u.setLine(16, QString());
                u.postavi(QStringLiteral("D"), d, TipParametra::Datum);
                isti(lagerNaDan(db(), vrsta, d), u, upitLagera(vrsta) + d.toString(Qt::ISODate));
                // Either side of the date, whichever the server estimates shorter.
                for (const bool doDatuma : {false, true}) {
                    // Both forms of the split query, counting up to the date or subtracting what
                    // came after it, must give the same rows as the reference.
                    Upit strana = upitLageraNaDan(vrsta, d, doDatuma);
                    isti(strana.otvori(db()), u, upitLagera(vrsta) + d.toString(Qt::ISODate)
                                                     + (doDatuma ? QStringLiteral(" up to") : QStringLiteral(" after")));
                }
            }
        Skup danas = lagerNaDan(db(), 0, DAN);
        QVERIFY(danas.nadji(QStringLiteral("rbr"), 1));
        QCOMPARE(danas.vrednost(QStringLiteral("LAGER")).toDouble(), 7.75);
        // KnjigovCena comes from the 10.5 receipt (55). The 70 belongs to the receipt after the
        // date.
        QCOMPARE(danas.vrednost(QStringLiteral("KnjigovCena")).toDouble(), 55.0);
        QVERIFY(!danas.nadji(QStringLiteral("rbr"), 5));
    }

    // 0.1 + 0.2 received and 0.3 sold leave no stock: the kept balance is
    // exact, where a binary sum of the movements leaves a residue above 0.
    void lagerTacnoNula()
    {
        // In binary, 0.1 + 0.2 − 0.3 is about 5.6e-17. A plain sum would keep Kafa on the
        // positive-only list; the kept balance gives exactly 0, so that list is empty.
        promet(1, QDateTime(DAN.addDays(-2), QTime(9, 0)), 0.1, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-2), QTime(10, 0)), 0.2, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-1), QTime(9, 0)), 0, 0.3);
        const Skup svi = lager(db(), false);
        QCOMPARE(svi.brojRedova(), 1);
        QCOMPARE(svi.vrednost(0, QStringLiteral("LAGER")).toDouble(), 0.0);
        QVERIFY(lager(db(), true).prazan());
        QCOMPARE(lagerNaDan(db(), 0, DAN).vrednost(0, QStringLiteral("LAGER")).toDouble(), 0.0);
        // Both forms of the split query must also return exactly 0, not a tiny residue.
        for (const bool doDatuma : {false, true}) {
            Upit u = upitLageraNaDan(0, DAN, doDatuma);
            QCOMPARE(u.otvori(db()).vrednost(0, QStringLiteral("LAGER")).toDouble(), 0.0);
        }
    }

    // The daily book carries over every movement before the day, also those
    // of years long gone, and takes the day's movements in [start, next start).
    void dpu()
    {
        // DAN's window runs from 10.05 06:00 to 11.05 06:00. The carry-over is 50 from 2014 minus
        // 5 on DAN-1, which is 45. The day's output is 2 + 1 = 3 pieces, or 300 at 100 each,
        // leaving 42. The 7 at 11.05 06:00 belongs to the next day.
        promet(1, QDateTime(QDate(2014, 3, 1), QTime(10, 0)), 50, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-1), QTime(23, 0)), 0, 5);
        promet(1, QDateTime(DAN, QTime(6, 0)), 0, 2);
        promet(1, QDateTime(DAN.addDays(1), QTime(5, 59, 30)), 0, 1);   // still the day (06:00 to 06:00)
        promet(1, QDateTime(DAN.addDays(1), QTime(6, 0)), 0, 7);        // the next day
        promet(4, QDateTime(DAN, QTime(12, 0)), 6, 0, 150, 100);         // input only
        const auto i = IzvestajiPosao::dpu(db(), prozor(DAN));
        // frDBDataSet6 is the set the template reads. Sok appears with input only, 6 pieces.
        Skup s = i.skup(QStringLiteral("frDBDataSet6"));
        QCOMPARE(s.brojRedova(), 2);
        QVERIFY(s.nadji(QStringLiteral("rbr"), 1));
        QCOMPARE(s.vrednost(QStringLiteral("PRENETO")).toDouble(), 45.0);
        QCOMPARE(s.vrednost(QStringLiteral("IZLAZ")).toDouble(), 3.0);
        QCOMPARE(s.vrednost(QStringLiteral("PICE")).toDouble(), 300.0);
        QCOMPARE(s.vrednost(QStringLiteral("KRAJ_DANA")).toDouble(), 42.0);
        QVERIFY(s.nadji(QStringLiteral("rbr"), 4));
        QCOMPARE(s.vrednost(QStringLiteral("ULAZ")).toDouble(), 6.0);
        const QString t = tekst(i);
        QVERIFY2(t.contains(QStringLiteral("Dan: 10.05.2024")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("1\tKafa\tkom\t20\t100.00\t45\t0\t45\t3\t300.00\t0.00\t42")), qPrintable(t));
    }

    // The book's carry-over from the kept balances gives the catalogue's rows
    // and text: price changes (TipDok 300) and rows without a TipDok left
    // out, rows without an entry time, entry times after the date of the
    // document, corrections of quantity, kind, time and article, deletions,
    // services and raw materials, and days before, at and after the movements.
    void dpuIzStanjaKaoZbir()
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, NabCena, Aktivan) VALUES"
            " (6, 'Dostava', 4, 1, 'kom', 200, 0, 1)"));
        // For Kafa at DAN the carry-over counts 50 (2014), plus 3 and minus 1.5 (DAN-4, turned
        // from 300 into 200 below), minus 3.75 (corrected from 4.25), minus 1.25 (no DatumDok,
        // entered 08.05), which is 46.5. The output of 2 on DAN-1 becomes a price change and drops
        // out.
        promet(1, QDateTime(QDate(2014, 3, 1), QTime(10, 0)), 50, 0, 100, 100);
        promet(1, QDateTime(DAN.addDays(-4), QTime(9, 0)), 3, 1.5, 120, 300);      // price change
        promet(1, QDateTime(DAN.addDays(-2), QTime(21, 0)), 0, 4.25);
        promet(1, QDateTime(DAN.addDays(-1), QTime(22, 0)), 0, 2);                // made a price change below
        promet(1, QDateTime(DAN, QTime(8, 0)), 0, 3, 110);
        promet(1, QDateTime(DAN, QTime(9, 0)), 0, 1, 100, 300);
        promet(1, QDateTime(DAN.addDays(1), QTime(7, 0)), 0, 6);
        promet(2, QDateTime(DAN.addDays(-3), QTime(12, 0)), 0, 2, 500);
        promet(2, QDateTime(DAN, QTime(13, 0)), 0, 1.5, 500);
        promet(3, QDateTime(DAN, QTime(10, 0)), 5, 2, 80);                         // raw material
        promet(4, QDateTime(DAN, QTime(12, 0)), 6, 0, 150, 100);
        promet(4, QDateTime(DAN.addDays(-1), QTime(12, 0)), 0, 9, 150);            // deleted below
        promet(5, QDateTime(DAN, QTime(11, 0)), 2, 2, 900, 300);                   // only a price change
        promet(6, QDateTime(DAN.addDays(-5), QTime(11, 0)), 0, 1, 200);
        promet(6, QDateTime(DAN, QTime(11, 0)), 0, 2, 200);                        // service
        // Rows are read by entry time. The one dated 01.04 but entered 11.05 02:00 falls inside
        // DAN's day, and the one entered 12.05 after it. A row with no TipDok and one with no
        // entry time stay out, as the catalogue query leaves them out.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, IzlazKol, Cena, UsluznaKolicina, VremeUneto) VALUES"
            " ('2024-04-01', 200, 1, 0, 0.5, 100, 1, '2024-05-11 02:00:00'),"     // dated early, entered in the day
            " ('2024-03-01', 200, 1, 0, 7, 100, 1, '2024-05-12 09:00:00'),"       // dated early, entered after it
            " (NULL, 200, 1, 0, 1.25, 100, 1, '2024-05-08 09:00:00'),"
            " ('2024-05-07', NULL, 1, 4, 0, 100, 1, '2024-05-07 09:00:00'),"       // no kind: left out
            " ('2024-05-06', 100, 1, 8, 0, 100, 1, NULL),"                         // no entry time: left out
            " ('2024-05-06', 200, 4, 0, 0.75, 150, 1, '2024-05-06 10:00:00')"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET IzlazKol = 3.75 WHERE SifraRobe = 1 AND IzlazKol = 4.25"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET TipDok = 300 WHERE SifraRobe = 1 AND IzlazKol = 2"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET TipDok = 200 WHERE SifraRobe = 1 AND IzlazKol = 1.5"));
        Baza::izvrsi(db(), QStringLiteral(
            "UPDATE promet SET VremeUneto = '2024-05-10 07:00:00' WHERE SifraRobe = 2 AND IzlazKol = 2"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE promet SET SifraRobe = 2 WHERE SifraRobe = 4 AND IzlazKol = 0.75"));
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM promet WHERE SifraRobe = 4 AND IzlazKol = 9"));

        // The dates cover the first movement's date, the days around the movements, and days after
        // all of them, including DAN+2, after the latest entry.
        for (const QDate& d : {QDate(2014, 3, 1), DAN.addDays(-4), DAN.addDays(-1), DAN, DAN.addDays(1), DAN.addDays(2)}) {
            const PoslovniDan::Prozor p = prozor(d);
            Upit stari = Katalog::upit(QStringLiteral("Q_LR_DPU"));
            // The reference takes the window's start as both D2 and D3 and its exclusive end as
            // D4.
            stari.postavi(QStringLiteral("D2"), p.od, TipParametra::DatumVreme);
            stari.postavi(QStringLiteral("D3"), p.od, TipParametra::DatumVreme);
            stari.postavi(QStringLiteral("D4"), p.doIskljucivo, TipParametra::DatumVreme);
            const Skup s = stari.otvori(db());
            const auto i = IzvestajiPosao::dpu(db(), p);
            istiRedovi(i.skup(QStringLiteral("frDBDataSet6")), s, d.toString(Qt::ISODate));
            // A copy whose two sets are replaced by the reference rows must print the same text,
            // so the template sees no difference between the two sources.
            auto k = i;
            k.skupovi[QStringLiteral("Q_LR_DPU")] = s;
            k.skupovi[QStringLiteral("frDBDataSet6")] = s;
            QCOMPARE(tekst(i), tekst(k));
        }
        Skup danas = IzvestajiPosao::dpu(db(), prozor(DAN)).skup(QStringLiteral("frDBDataSet6"));
        QVERIFY(danas.nadji(QStringLiteral("rbr"), 1));
        QCOMPARE(danas.vrednost(QStringLiteral("PRENETO")).toDouble(), 50 + 3 - 1.5 - 3.75 - 1.25);
        // DATUM carries the date of Kafa's earliest movement, 01.03.2014. Vino has only a price
        // change and Brasno is a raw material, so neither row exists.
        QCOMPARE(danas.vrednost(QStringLiteral("DATUM")).toDate(), QDate(2014, 3, 1));
        QVERIFY(!danas.nadji(QStringLiteral("rbr"), 5));
        QVERIFY(!danas.nadji(QStringLiteral("rbr"), 3));
    }

    // Operator, waiting variant, items on hold and drivers, by the window.
    void operateriIVozaci()
    {
        // Under "2", DAN's window holds bill 1 (Marko, 200) and bill 2 (Ana, 50, with driver 3 at
        // 05:00 on the 11th), which makes 250. Bill 3 at 06:00 on the 11th is the next day.
        racun(DAN, QTime(12, 0), {{1, 2, 100}}, 1, 1);
        racun(DAN.addDays(1), QTime(5, 0), {{1, 1, 50}}, 1, 2, 0, 0, 3);
        racun(DAN.addDays(1), QTime(6, 0), {{1, 9, 100}}, 1, 2);   // next business day
        // Bill 1's items are marked as on hold, which naCekanju prints as
        // "Kafa\t2\t100.00\t200.00".
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavke SET Cekanje = 1 WHERE BrojDokumenta = 1"));
        // Two deleted items, one inside DAN's window and one at its exclusive end, 11.05 06:00.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO, Sank)"
                                          " VALUES ('Kafa', 2, 100, 'Marko', 'Ana', '2024-05-10 15:00:00', 1),"
                                          " ('Sok', 1, 150, 'Marko', 'Ana', '2024-05-11 06:00:00', 1)"));
        const auto op = IzvestajiPosao::prometOperatera(db(), prozor(DAN));
        QCOMPARE(op.skup(QStringLiteral("frDSQKonobarPromet")).brojRedova(), 2);
        const QString t = tekst(op);
        QVERIFY2(t.contains(QStringLiteral("Dan: 10.05.2024")) && t.contains(QStringLiteral("Marko"))
                     && t.contains(QStringLiteral("Ukupno: 250.00")), qPrintable(t));
        // Five days on no bill falls inside the window, and the result is empty.
        QVERIFY(IzvestajiPosao::prometOperatera(db(), prozor(DAN.addDays(5))).prazan());

        const QString c = tekst(IzvestajiPosao::prometOperateraCekanje(db(), DAN));
        QVERIFY2(c.contains(QStringLiteral("Naplaćeno\t250.00")) && c.contains(QStringLiteral("Ana\t200.00\t0.00")),
                 qPrintable(c));

        const auto k = IzvestajiPosao::naCekanju(db(), DAN);
        const QString kt = tekst(k);
        QVERIFY2(kt.contains(QStringLiteral("Na čekanju")) && kt.contains(QStringLiteral("Kafa\t2\t100.00\t200.00"))
                     && kt.contains(QStringLiteral("Ukupno: 200.00")), qPrintable(kt));

        const auto v = IzvestajiPosao::vozaci(db(), prozor(DAN));
        QCOMPARE(v.skup(QStringLiteral("fr_QVozaci_SVI")).brojRedova(), 1);
        const QString vt = tekst(v);
        // The driver row shows the bill's time, its amount of 50.00 and the 10.00 change the
        // helper wrote for a driver.
        QVERIFY2(vt.contains(QStringLiteral("Vozač Pera")) && vt.contains(QStringLiteral("05:00:00\t50.00\t10.00")), qPrintable(vt));
        // Under "1" DAN's window ends at midnight, so the 05:00 bill on the 11th is outside.
        QVERIFY(IzvestajiPosao::vozaci(db(), prozor(DAN, "1")).prazan());   // the driver's bill is on the 11th
    }

    // Sold articles from the movements; sold with and without discount and
    // the deleted items.
    void prodato()
    {
        // DAN's window holds Kafa 2 × 100 and Pica 1 × 500 at 05:59 on the 11th, which makes 700.
        // The 9 at 06:00 is the next day, and the raw material stays off, so two rows remain.
        promet(1, QDateTime(DAN, QTime(6, 0)), 0, 2, 100);
        promet(2, QDateTime(DAN.addDays(1), QTime(5, 59)), 0, 1, 500);
        promet(1, QDateTime(DAN.addDays(1), QTime(6, 0)), 0, 9, 100);   // next day
        promet(3, QDateTime(DAN, QTime(9, 0)), 0, 1, 80, 201);          // raw material
        const auto a4 = IzvestajiPosao::prodato(db(), prozor(DAN), QStringLiteral("LRProdato"));
        QCOMPARE(a4.skup(QStringLiteral("frDBDataSet2")).brojRedova(), 2);
        const QString t = tekst(a4);
        QVERIFY2(t.contains(QStringLiteral("Artikal")) && t.contains(QStringLiteral("Sopstveni proizvod"))
                     && t.contains(QStringLiteral("1\tKafa\t2\t100.00\t200.00")) && t.contains(QStringLiteral("Ukupno: 700.00")),
                 qPrintable(t));
        // The purchase price variant uses NabCena: 2 × 40 = 80.
        const QString nab = tekst(IzvestajiPosao::prodato(db(), prozor(DAN), QStringLiteral("LRProdatoNabCena")));
        QVERIFY2(nab.contains(QStringLiteral("1\tKafa\t2\t40.00\t80.00")), qPrintable(nab));
        QVERIFY2(tekst(IzvestajiPosao::prodato(db(), prozor(DAN), QStringLiteral("LRProdato_SLIP"))).contains(QStringLiteral("Pica\t1\t500.00")),
                 "slip");
        QVERIFY(IzvestajiPosao::prodato(db(), prozor(DAN.addDays(-3)), QStringLiteral("LRProdato_SLIP")).prazan());

        // Kafa is sold twice on DAN, 2 and 1, so the first of the three reports shows 3 for
        // 300.00. Sok's 10 discount shows in the second report.
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {4, 1, 150}});
        racun(DAN, QTime(2, 0), {{1, 1, 100}});   // the calendar date counts here
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavke SET Popust = 10 WHERE SifraRobe = 4"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO)"
                                          " VALUES ('Kafa', 1, 100, 'Marko', 'Ana', '2024-05-10 15:00:00'),"
                                          " ('Sok', 1, 150, 'Marko', 'Ana', '2024-05-11 06:00:00')"));
        // Three reports come out in a fixed order: sold, discounted, deleted. Only the deletion at
        // 15:00 lies in the window, so "Stavki: 1".
        const auto tri = IzvestajiPosao::prodatoPopustiStorno(db(), prozor(DAN));
        QCOMPARE(tri.size(), 3);
        QCOMPARE(tri[0].sablon, QStringLiteral("LR_Prodato_Z"));
        QVERIFY2(tekst(tri[0]).contains(QStringLiteral("Kafa\t3\t300.00")), qPrintable(tekst(tri[0])));
        QVERIFY2(tekst(tri[1]).contains(QStringLiteral("Sok\t10\t1\t150.00")), qPrintable(tekst(tri[1])));
        const QString st = tekst(tri[2]);
        QVERIFY2(st.contains(QStringLiteral("15:00:00 Marko / Ana\t1\t100.00")) && st.contains(QStringLiteral("Stavki: 1")),
                 qPrintable(st));
    }

    // Every template of these pages loads and prepares, also without rows.
    void sabloni_data()
    {
        QTest::addColumn<QString>("ime");
        // Each template is only loaded and prepared with no data, so a template that cannot cope
        // with empty sets fails here.
        for (const char* s : {"LRPromOper", "LRPromOper_C", "F_LR_Prodata_Roba", "LR_Vozaci", "LRDPU", "LRProdato",
                              "LRProdato_SLIP", "LRProdatoNabCena", "LR_Prodato_Z", "LR_Prodato_Z_popust", "LR_Storno_Z",
                              "LR_PRODATO_PERIOD", "LR_PRODATO_PERIOD_Operater_UK", "LR_PRODATO_PERIOD_Operater_Dani",
                              "LRLager", "LRLager1", "LRLager2", "LRLagerPOS", "LRLagerPOS1", "LRLagerPOS2", "LRSifArt",
                              "LRSifArt_SLIP", "LR_Pregled_Storniranja", "LR_Pregled_Storniranja_POS"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void sabloni()
    {
        QFETCH(QString, ime);
        Izvestaj r;
        QVERIFY(r.ucitaj(ime));
        QString greska;
        QVERIFY2(r.pripremi(&greska), qPrintable(greska));
    }

    // The deletion review prints the rows the page hands it, A4 and slip.
    void pregledStorniranja()
    {
        // The rows are built by hand in the page's column order. A quantity of 2.0 prints as "2"
        // and 1.5 as "1.5", while prices print with two decimals.
        const Skup s({"Artikal", "Cena", "Kolicina", "DAT_VREME", "Konobar_Izneo", "Konobar_Obrisao", "STO", "SOBA",
                      "ADMIN_O", "SANK_O"},
                     {{"Kafa", 120.0, 2.0, "2024-05-10 12:00:", "Marko", "Ana", 3, 0, " ", "Zaduzeno"},
                      {"Sok", 90.5, 1.5, "2024-05-10 13:15:", "Marko", "Ana", 4, 0, "Admin", "B"}});
        const QString a4 = tekst(IzvestajiPosao::pregledStorniranja(s, false));
        QVERIFY2(a4.contains(QStringLiteral("Pregled storniranja artikala iz zaduženja")), qPrintable(a4));
        QVERIFY2(a4.contains(QStringLiteral("2024-05-10 12:00:\tKafa\t2\t120.00\tMarko\tAna\t3"))
                     && a4.contains(QStringLiteral("2024-05-10 13:15:\tSok\t1.5\t90.50\tMarko\tAna\t4\tAdmin"))
                     && a4.contains(QStringLiteral("Stavki: 2")),
                 qPrintable(a4));
        const QString pos = tekst(IzvestajiPosao::pregledStorniranja(s, true));
        QVERIFY2(pos.contains(QStringLiteral("PREGLED STORNO OPERATERA"))
                     && pos.contains(QStringLiteral("\nSok\n2024-05-10 13:15: Marko / Ana Admin\t1.5\t90.50")),
                 qPrintable(pos));
        // The same columns with no rows must still prepare, with the empty-list line and a count
        // of 0.
        const QString prazno = tekst(IzvestajiPosao::pregledStorniranja(Skup(s.kolone(), {}), true));
        QVERIFY2(prazno.contains(QStringLiteral("Nema obrisanih stavki.")) && prazno.contains(QStringLiteral("Stavki: 0")),
                 qPrintable(prazno));
    }

    // The stock page's catalogue panel: the agency's address shown, changed
    // through its panel (trimmed), the change cancelled; the stock list's
    // navigator moves the list and closes the panel.
    void adresaNaLageru()
    {
        // firma gets a single row, so the address query reads that row.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM firma"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO firma (firma_naziv, firma_email, firma_email_agencija)"
                                          " VALUES ('Kafana', 'kafana@lokal', 'agencija@lokal')"));
        promet(1, QDateTime(DAN, QTime(9, 0)), 10, 0, 100, 100);
        promet(4, QDateTime(DAN, QTime(9, 0)), 5, 0, 100, 100);
        // Snimac collects the messages the page would show, so the checks at the end can demand
        // that none appeared.
        Poruke::Snimac poruke;
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        // Index 2 of Notebook1 is the page StranaLagera sits on in these tests.
        f->Notebook1->setCurrentIndex(2);
        auto* l = f->findChild<StranaLagera*>();
        QVERIFY(l);
        auto adresa = [] {
            return Baza::vrednost(db(), QStringLiteral("SELECT firma_email_agencija FROM firma")).toString();
        };
        // GradBtn20 opens the catalogue panel, and Label103 shows the stored agency address.
        // Clicking the label opens the change row with the current address in Edit10.
        QVERIFY(l->Panel46->isHidden());
        l->GradBtn20->click();
        QVERIFY(!l->Panel46->isHidden());
        QCOMPARE(l->Label103->text(), QStringLiteral("agencija@lokal"));
        QVERIFY(l->Panel50->isHidden());
        l->Label103->click();
        QVERIFY(!l->Panel50->isHidden());
        QCOMPARE(l->Edit10->text(), QStringLiteral("agencija@lokal"));
        // The leading and trailing spaces are dropped when OPCIJA81 saves, which the database and
        // the label then both show.
        l->Edit10->setText(QStringLiteral("  knjige@lokal "));
        l->OPCIJA81->click();
        QVERIFY(l->Panel50->isHidden());
        QCOMPARE(adresa(), QStringLiteral("knjige@lokal"));
        QCOMPARE(l->Label103->text(), QStringLiteral("knjige@lokal"));
        // A change followed by OPCIJA82 leaves the stored address and the label as they were.
        l->Label103->click();
        l->Edit10->setText(QStringLiteral("drugo@lokal"));
        l->OPCIJA82->click();
        QVERIFY(l->Panel50->isHidden());
        QCOMPARE(adresa(), QStringLiteral("knjige@lokal"));
        QCOMPARE(l->Label103->text(), QStringLiteral("knjige@lokal"));
        // The panel closes on a second press of "Šifarnik".
        l->GradBtn20->click();
        QVERIFY(l->Panel46->isHidden());

        // "Štampa - FP": the catalogue on the fiscal printer of the HCP
        // family only; another family gets nothing.
        const QString hcp = Putanje::mapirajFolder(FpIzvestaji::FOLDER_HCP);
        QVERIFY(QDir().mkpath(hcp));
        QAction* fp = f->findChild<QAction*>(QStringLiteral("MenuItem9"));
        QVERIFY(fp);
        PODESAVANJA().TIPKASA = QStringLiteral("6");
        fp->trigger();
        QCOMPARE(QDir(hcp).entryList(QDir::Files).size(), 0);
        PODESAVANJA().TIPKASA = QStringLiteral("2");
        fp->trigger();
        QCOMPARE(QDir(hcp).entryList(QDir::Files).size(), 1);
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));

        // "Štampa - FP (HCP)" of "Prodato na dan": the day's sales, HCP only.
        QAction* prodato = f->findChild<QAction*>(QStringLiteral("MenuItem6"));
        QVERIFY(prodato);
        QCOMPARE(prodato->text(), QStringLiteral("Štampa - FP (HCP)"));
        PODESAVANJA().TIPKASA = QStringLiteral("8");
        prodato->trigger();
        QCOMPARE(QDir(hcp).entryList(QDir::Files).size(), 1);
        PODESAVANJA().TIPKASA = QStringLiteral("2");
        prodato->trigger();
        const QStringList fajlovi = QDir(hcp).entryList(QDir::Files, QDir::Name);
        QCOMPARE(fajlovi.size(), 2);
        QFile tekst(hcp + u'/' + fajlovi.last());
        QVERIFY(tekst.open(QIODevice::ReadOnly));
        QVERIFY(tekst.readAll().contains("Pregled prodaje"));
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));

        // Reopening the panel and then using the navigator: last moves to row 1 and closes the
        // panel. Next at the last row stays, previous at row 0 stays.
        l->GradBtn20->click();
        QCOMPARE(l->DBGrid8->model()->rowCount(), 2);
        QCOMPARE(l->DBGrid8->currentIndex().row(), 0);
        auto taster = [f](const char* ime) { return f->findChild<QPushButton*>(QString::fromLatin1(ime)); };
        taster("DBNavigator3_poslednji")->click();
        QCOMPARE(l->DBGrid8->currentIndex().row(), 1);
        QVERIFY(l->Panel46->isHidden());
        taster("DBNavigator3_sledeci")->click();
        QCOMPARE(l->DBGrid8->currentIndex().row(), 1);
        taster("DBNavigator3_prethodni")->click();
        QCOMPARE(l->DBGrid8->currentIndex().row(), 0);
        taster("DBNavigator3_prethodni")->click();
        QCOMPARE(l->DBGrid8->currentIndex().row(), 0);
        // The list's filter field: the keyboard's code 11, a click closes the panel.
        QCOMPARE(Tastatura::polje(11), l->Edit1);
        l->GradBtn20->click();
        QVERIFY(!l->Panel46->isHidden());
        QTest::mouseClick(l->Edit1, Qt::LeftButton);
        QVERIFY(l->Panel46->isHidden());
        QCOMPARE(TASTATURA, 11);
        // With the panel and its change row open the page still fits a
        // 1280-wide till.
        l->GradBtn20->click();
        l->Label103->click();
        // Measured with both the panel and its change row open, then both closed again.
        QVERIFY2(f->minimumSizeHint().width() <= 1280, qPrintable(QString::number(f->minimumSizeHint().width())));
        l->OPCIJA82->click();
        l->GradBtn20->click();
        QVERIFY(poruke.tekstovi.isEmpty());

        // The stock list by mail ("Pošalji na email" of its print menu) goes
        // to the agency's address, which the page then shows.
        l->Label103->setText(QString());
        PODESAVANJA().SALJI_EMAIL_POM = QStringLiteral("1");
        PODESAVANJA().FIRMA_NAZIV_POM = QStringLiteral("Kafana");
        // Pokretac::Snimac records launches instead of running them. The first argument of the
        // single launch is the path of the written script.
        Pokretac::Snimac snimac;
        l->PopupMenu3->findChild<QAction*>(QStringLiteral("MenuItem17"))->trigger();
        QCOMPARE(snimac.pozivi.size(), 1);
        QFile skripta(snimac.pozivi.first().argumenti.value(0));
        QVERIFY(skripta.open(QIODevice::ReadOnly));
        const QString t = QString::fromUtf8(skripta.readAll());
        QVERIFY2(t.contains(QStringLiteral(",\"knjige@lokal\",msg.as_string())"))
                     && t.contains(QStringLiteral("subject = \"Lager artikala - Kafana - \"")),
                 qPrintable(t));
        QCOMPARE(l->Label103->text(), QStringLiteral("knjige@lokal"));
        QVERIFY(poruke.tekstovi.isEmpty());
    }

    // The period print hands the page's rows and dates to the template.
    void prodatoPerioda()
    {
        racun(DAN, QTime(12, 0), {{1, 2, 100}});
        const Skup s = poDatumu(db(), prozor(DAN));
        const QString t = tekst(IzvestajiPosao::prodatoPeriod(s, DAN, DAN.addDays(2)));
        QVERIFY2(t.contains(QStringLiteral("Od 10.05.2024 do 12.05.2024")) && t.contains(QStringLiteral("1\tkafa\tkom\t2\t100.00\t200.00")),
                 qPrintable(t));
    }

    // The page's main roads offscreen: the views, the table keypad, the stock card.
    // A view whose read fails: the one message, not the server's text; the
    // rows shown before stay and the screen goes on; the next press reads.
    void citanjeNeUspe()
    {
        // Two articles on table 3 fill the date view with two rows before anything fails.
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {2, 1, 500}}, 3);
        Poruke::Snimac poruke;
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        auto* s = f->findChild<StranaPrometa*>();
        QVERIFY(s);
        QCOMPARE(s->DBGrid35->model()->rowCount(), 2);
        // Messages from opening the page are dropped, so only the failed press is judged.
        poruke.obrisi();
        racun(DAN, QTime(13, 0), {{4, 1, 150}}, 4);
        // (The view reads the kept sums and the articles, not the items.)
        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE artikli TO artikli_van"));
        s->OPCIJA59->click();
        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE artikli_van TO artikli"));
        // Exactly one message, the fixed PORUKA_PROMENA text, and the grid keeps its two earlier
        // rows.
        QCOMPARE(poruke.tekstovi, QStringList{Baza::PORUKA_PROMENA});
        QCOMPARE(s->DBGrid35->model()->rowCount(), 2);
        poruke.obrisi();
        s->OPCIJA59->click();
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(QLatin1Char('|'))));
        // Sok from the 13:00 bill adds a third article row.
        QCOMPARE(s->DBGrid35->model()->rowCount(), 3);
    }

    // A double tap on the title of any of the stock page's three tabs
    // switches the list to the articles in stock and back; the three titles
    // show the state alike.
    void samoPozitivnoSaSvakogNaslova_data()
    {
        // Each tab has its own title widget. The double-click is tried on each one, while all
        // three colours are read together.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("Lager") << 0 << "Panel15";
        QTest::newRow("Kalkulacija menija") << 1 << "Panel107";
        QTest::newRow("Cene") << 2 << "Panel108";
    }

    void samoPozitivnoSaSvakogNaslova()
    {
        QFETCH(int, tab);
        QFETCH(QString, naslov);
        // Kafa holds 10 and Sok's 5 in and 5 out leave 0, so the list has two rows and one row
        // when only positive stock is shown.
        promet(1, QDateTime(DAN, QTime(9, 0)), 10, 0, 100, 100);
        promet(4, QDateTime(DAN, QTime(9, 0)), 5, 0, 100, 100);
        promet(4, QDateTime(DAN, QTime(12, 0)), 0, 5, 120);
        Poruke::Snimac poruke;
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->Notebook1->setCurrentIndex(2);
        auto* l = f->findChild<StranaLagera*>();
        QVERIFY(l);
        QCOMPARE(l->DBGrid8->model()->rowCount(), 2);
        l->PageControl2->setCurrentIndex(tab);
        auto* n = f->findChild<QWidget*>(naslov);
        QVERIFY(n);
        // The title must lie inside the screen's own window for the double-click to reach the
        // page.
        QCOMPARE(n->window(), f);
        const auto boja = [l] {
            QSet<QRgb> b;
            for (QWidget* w : {l->Panel15, l->Panel107, l->Panel108})
                b.insert(w->palette().color(QPalette::Window).rgb());
            return b;
        };
        // All three titles start in one colour. After the switch they share another, and after the
        // second double-click the first colour comes back.
        const QSet<QRgb> belo = boja();
        QCOMPARE(belo.size(), 1);
        QTest::mouseDClick(n, Qt::LeftButton);
        QCOMPARE(l->DBGrid8->model()->rowCount(), 1);
        QCOMPARE(boja().size(), 1);
        QVERIFY(boja() != belo);
        QTest::mouseDClick(n, Qt::LeftButton);
        QCOMPARE(l->DBGrid8->model()->rowCount(), 2);
        QCOMPARE(boja(), belo);
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'|')));
    }

    void ekran()
    {
        // Table 3 sells 2 × 100 + 500 = 700, the one row DBGrid40 shows. Kafa's card gets a
        // receipt of 10 and outputs of 2 and 0.008 at the same price on the same day.
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {2, 1, 500}}, 3);
        promet(1, QDateTime(DAN, QTime(9, 0)), 10, 0, 100, 100);
        promet(1, QDateTime(DAN, QTime(12, 0)), 0, 2, 120);
        promet(1, QDateTime(DAN, QTime(13, 0)), 0, 0.008, 120);   // 8 g: to the gram on the card
        Poruke::Snimac poruke;
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        auto* s = f->findChild<StranaPrometa*>();
        QVERIFY(s);
        QCOMPARE(s->DBGrid35->model()->rowCount(), 2);
        s->OPCIJA61->click();
        QCOMPARE(s->Label165->text(), QStringLiteral("Pregled po stolovima"));
        QVERIFY(s->OPCIJA44->isHidden());
        QCOMPARE(s->DBGrid40->model()->rowCount(), 1);
        QCOMPARE(s->DBGrid40->model()->index(0, 1).data().toString(), QStringLiteral("700.00"));
        // Table keypad: previous at 1 does nothing; clearing and closing shows the table before.
        s->CheckBox3->click();
        QCOMPARE(s->Label18->text(), QStringLiteral("3"));
        s->OPCIJA68->click();
        QCOMPARE(s->Label19->text(), QStringLiteral("1"));
        s->OPCIJA70->click();
        s->OPCIJA70->click();
        QCOMPARE(s->Label180->text(), QStringLiteral("Sto br. : 3"));
        QCOMPARE(s->DBGrid41->model()->rowCount(), 2);
        // Label19Click opens Panel37, GradBtn46 closes it, and the number still reads 3. After
        // OPCIJA71 and OPCIJA70 it reads 200.
        s->Label19Click();
        QVERIFY(!s->Panel37->isHidden());
        s->GradBtn46->click();
        s->Label19Click();
        QCOMPARE(s->Label19->text(), QStringLiteral("3"));
        s->OPCIJA71->click();
        s->OPCIJA70->click();
        QCOMPARE(s->Label19->text(), QStringLiteral("200"));
        // The wheel over the number: down the previous table, up the next.
        auto tocak = [s](int y) {
            QWheelEvent e(QPointF(5, 5), s->Label19->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, y), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(s->Label19, &e);
        };
        tocak(-120);
        QCOMPARE(s->Label19->text(), QStringLiteral("199"));
        QCOMPARE(s->Label180->text(), QStringLiteral("Sto br. : 199"));
        // From 199 the first turn up gives 200, and the second leaves 200.
        tocak(120);
        tocak(120);
        QCOMPARE(s->Label19->text(), QStringLiteral("200"));
        s->OPCIJA69->click();
        tocak(-120);
        QCOMPARE(s->Label19->text(), QStringLiteral("1"));
        // The date view's navigator moves its list.
        s->OPCIJA59->click();
        QCOMPARE(s->DBGrid35->model()->rowCount(), 2);
        f->findChild<QPushButton*>(QStringLiteral("DBNavigator_promet_poslednji"))->click();
        QCOMPARE(s->DBGrid35->currentIndex().row(), 1);
        f->findChild<QPushButton*>(QStringLiteral("DBNavigator_promet_prvi"))->click();
        QCOMPARE(s->DBGrid35->currentIndex().row(), 0);
        QVERIFY(poruke.tekstovi.isEmpty());

        // Stock page: the list and the card of the first article.
        f->Notebook1->setCurrentIndex(2);
        auto* l = f->findChild<StranaLagera*>();
        QVERIFY(l);
        QCOMPARE(l->DBGrid8->model()->rowCount(), 1);
        QCOMPARE(l->DBGrid9->model()->rowCount(), 2);
        // Cells are found by header text, so the check does not depend on column positions.
        const auto celijaKartice = [l](int red, const QString& naslov) {
            const QAbstractItemModel* m = l->DBGrid9->model();
            for (int k = 0; k < m->columnCount(); ++k)
                if (m->headerData(k, Qt::Horizontal).toString() == naslov)
                    return m->index(red, k).data().toString();
            return QStringLiteral("<no column %1>").arg(naslov);
        };
        // The two outputs of the same day and price make one card row of 2.008, shown to the gram.
        QCOMPARE(celijaKartice(0, QStringLiteral("Ulaz")) + u'|' + celijaKartice(1, QStringLiteral("Izlaz")),
                 QStringLiteral("10|2.008"));
        // With "09.05" typed into Edit5 the card shows no rows. A click on the field brings back
        // both.
        l->Edit5->setText(QStringLiteral("09.05"));
        QCOMPARE(l->DBGrid9->model()->rowCount(), 0);
        QTest::mouseClick(l->Edit5, Qt::LeftButton);
        QCOMPARE(l->DBGrid9->model()->rowCount(), 2);
    }

    // "Po stolovima": the table's items list shows the article, its name
    // and unit, the quantity sold, the price and the value, in that order
    // -- not the amount on hold, the stock or the bar code the statement
    // also carries -- for the first table shown and after another is chosen.
    void stavkeStolaKolone()
    {
        racun(DAN, QTime(12, 0), {{1, 2, 100}, {2, 1, 500}}, 3);
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        auto* s = f->findChild<StranaPrometa*>();
        QVERIFY(s);
        // Headers are walked in visual order through logicalIndex, skipping hidden sections, so
        // the result is what the user sees left to right.
        const auto vidljive = [s] {
            const QHeaderView* h = s->DBGrid41->horizontalHeader();
            QStringList naslovi;
            for (int v = 0; v < h->count(); ++v) {
                const int k = h->logicalIndex(v);
                if (!h->isSectionHidden(k))
                    naslovi << s->DBGrid41->model()->headerData(k, Qt::Horizontal).toString();
            }
            return naslovi;
        };
        const QStringList ocekivano{"Sifra", "Naziv", "JM", "Prodato", "Cena", "UKUPNO"};
        // The columns are checked once when the table view opens, and again after OPCIJA70 twice
        // loads table 3's two items.
        s->OPCIJA61->click();
        QCOMPARE(vidljive(), ocekivano);
        s->OPCIJA70->click();
        s->OPCIJA70->click();
        QCOMPARE(s->Label180->text(), QStringLiteral("Sto br. : 3"));
        QCOMPARE(s->DBGrid41->model()->rowCount(), 2);
        QCOMPARE(vidljive(), ocekivano);
    }
};

QTEST_MAIN(TstPregledi)
#include "tst_pregledi.moc"
