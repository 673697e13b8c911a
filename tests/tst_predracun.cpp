// Pro-forma invoices (numbers under two tills, refusals, a failure that
// gives the number back, the printed pro-forma, the screen driven through
// its controls) and the web-delivery reports (bill list, sold articles of a
// business day, their prints).

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracuni_www.h"
#include "kod/ekrani/dokumenti/kod_fpredracun.h"
#include "kod/ekrani/dokumenti/kod_fprodato_www.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/dokumenti/dostava_www_posao.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/dokumenti/predracun_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inserts a partner whose address, postal code, city, phone and PIB are fixed and only the name
// varies; stampaPredracuna expects exactly these fixed values in the printed header.
int partner(const QSqlDatabase& db, const QString& ime)
{
    return Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO partneri (ImeKomintenta, adresa, PBroj, Grad, telefon, PIB)"
        " VALUES (:I, 'Glavna 1', '11000', 'Beograd', '011 123', '012345678')"),
        {{QStringLiteral("I"), ime}}).lastInsertId().toInt();
}

// Creates the article through Sala::artikal, then writes Tarifa and PDV into its row and copies
// the same values into the returned struct, so by default the row and the struct agree (tax class
// 3 at 20%).
ArtikliIzborPosao::Artikal artikal(const QSqlDatabase& db, const QString& naziv, double cena, int tarifa = 3,
                                   double pdv = 20)
{
    ArtikliIzborPosao::Artikal a;
    a.rbr = Sala::artikal(db, naziv, cena);
    // Without this update the row would keep whatever Sala::artikal gives it, and only the struct
    // would carry the tax class and rate passed in.
    Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Tarifa = :T, PDV = :P WHERE rbr = :R"),
                 {{QStringLiteral("T"), tarifa}, {QStringLiteral("P"), pdv}, {QStringLiteral("R"), a.rbr}});
    a.naziv = naziv;
    a.mpCena = cena;
    a.pdv = pdv;
    // Only the struct holds this copy, so a caller can later change a.tarifa without touching the
    // row, as odbijanjaIGreska does.
    a.tarifa = tarifa;
    a.vrsta = 1;
    return a;
}

// Builds one entry for PredracunPosao::snimi. In these tests broj 0 with an empty godina asks for
// a new pro-forma, and a number and year returned by an earlier save add the line to that
// document.
PredracunPosao::Unos unos(int broj, const QString& godina, int partner, const ArtikliIzborPosao::Artikal& a,
                          double kolicina)
{
    PredracunPosao::Unos u;
    u.broj = broj;
    u.godina = godina;
    u.partner = partner;
    u.artikal = a;
    u.kolicina = kolicina;
    return u;
}

// The prepared text of a report.
QString tekst(const IzvestajiPosao::Izlaz& i)
{
    // napuni loads the report's definition and data, and pripremi lays it out. Each failure
    // returns a marked text with the error, so a failing QCOMPARE shows the cause instead of an
    // empty string.
    Izvestaj r;
    if (!IzvestajiPosao::napuni(r, i))
        return QStringLiteral("<nije učitan: %1>").arg(r.greska());
    QString greska;
    if (!r.pripremi(&greska))
        return QStringLiteral("<greška: %1>").arg(greska);
    return r.tekst();
}

// A settled bill; returns its number.
int racun(const QSqlDatabase& db, int broj, const QString& datum, const QString& vreme, double ukupno, int www,
          int storno, int naplatio)
{
    // Inserts one settled bill: Kes is bound to the same value as Ukupno, and Naplaceno is always
    // 1. The www and storno flags and the waiter come from the caller.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Dostava_www, Storno,"
        " Naplaceno, RacunNaplatio) VALUES (:B, :D, :V, :U, :U, :W, :S, 1, :N)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("D"), datum}, {QStringLiteral("V"), vreme},
         {QStringLiteral("U"), ukupno}, {QStringLiteral("W"), www}, {QStringLiteral("S"), storno},
         {QStringLiteral("N"), naplatio}});
    // The caller chooses the bill number, and it is returned unchanged so items can be attached to
    // it.
    return broj;
}

void stavka(const QSqlDatabase& db, int racun, int artikal, const QString& ime, double kolicina, double cena)
{
    // Items are tied to their bill only through BrojDokumenta and are always marked as paid.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, Naplaceno)"
        " VALUES (:B, :A, :I, :K, :C, 1)"),
        {{QStringLiteral("B"), racun}, {QStringLiteral("A"), artikal}, {QStringLiteral("I"), ime},
         {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena}});
}

// Turns one column of a result set into text, row by row, through SkupModel::tekst. For example,
// 300 and 450.5 come out as "300" and "450.5", which is the form the expected lists use.
QStringList kolona(const Skup& s, const QString& k)
{
    QStringList l;
    for (int r = 0; r < s.brojRedova(); ++r)
        l << SkupModel::tekst(s.vrednost(r, k));
    return l;
}

} // namespace

class TstPredracun : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QSqlDatabase m_druga;   // a second till

private slots:
    // Runs once for the whole class: the report folder and both connections stay set for every
    // test.
    void initTestCase()
    {
        // This must come before any report is filled or previewed, so that tekst() and the
        // screen's print can load report definitions.
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
        m_db = TestBaza::otvori();
        // This is a second named connection to the same data; pro-formas saved through it show up
        // in counts and lists read through m_db.
        m_druga = TestBaza::jos(QStringLiteral("druga"));
    }

    void init()
    {
        // Emptying before every test is what lets the checks expect the first new pro-forma to be
        // number 1 and the counter to rise from the emptied state.
        TestBaza::isprazni(m_db);
        // Pins the program's clock so that anything reading the current time during a test sees
        // the same moment.
        Sat::postavi(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    }

    // Two tills create pro-formas at the same moment, each adding a second
    // line to the one it created: every pro-forma has its own number, and
    // both its lines are of the till that created it.
    void dveKaseDajuRazlicneBrojeve()
    {
        const int p = partner(m_db, QStringLiteral("Ana doo"));
        const QList<ArtikliIzborPosao::Artikal> a{artikal(m_db, QStringLiteral("Kafa"), 150),
                                                  artikal(m_db, QStringLiteral("Sok"), 200)};
        // Starting from the emptied counter, 2 tills making 6 documents each must leave the
        // counter at exactly 12 and produce 12 distinct numbers.
        constexpr int PO_KASI = 6;
        // The lambda runs once per till, with k being 0 or 1 and with that till's own connection.
        // Anything thrown comes back as a message in the list, and an empty list means no till
        // failed.
        const QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& db) {
            for (int i = 0; i < PO_KASI; ++i) {
                // Each till uses only its own article a[k]. Because of this, a document mixing
                // lines from both tills would fail the one-distinct-article check below.
                const auto r = PredracunPosao::snimi(db, unos(0, {}, p, a[k], 1), QDate(2026, 3, 14));
                if (!r)
                    throw std::runtime_error(r.poruka.toStdString());
                // The second line is saved with the number and year just returned. If the result
                // is not ok or comes back under another number, the throw ends that till's loop
                // and reports it.
                const auto d = PredracunPosao::snimi(db, unos(r.broj, r.godina, p, a[k], 2), QDate(2026, 3, 14));
                if (!d || d.broj != r.broj)
                    throw std::runtime_error("druga stavka nije na svom predračunu");
            }
        });
        // All collected till failures are joined into the failure message, so every broken till is
        // shown at once.
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        // The counter must equal the number of documents made: a skipped or reused number would
        // change this value.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT Predracun FROM broj")), 2 * PO_KASI);
        // The distinct numbers and the header rows must both be 12, so no number was given out
        // twice and no extra header was written.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(DISTINCT BrojDokumenta) FROM predracun")), 2 * PO_KASI);
        // A header count above 12 would mean a second line started a new document instead of
        // joining its own.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracun")), 2 * PO_KASI);
        // Each pro-forma: two lines, one article, quantities 1 and 2.
        QCOMPARE(Sala::broj(m_db, QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT BrojDokumenta FROM predracunstavke GROUP BY Godina, BrojDokumenta"
            " HAVING COUNT(*) = 2 AND COUNT(DISTINCT SifraRobe) = 1 AND SUM(Kolicina) = 3) x")), 2 * PO_KASI);
        // No line may point to a year and number without a header row.
        QCOMPARE(Sala::broj(m_db, QStringLiteral(
            "SELECT COUNT(*) FROM predracunstavke s LEFT JOIN predracun p"
            " ON p.Godina = s.Godina AND p.BrojDokumenta = s.BrojDokumenta WHERE p.rbr IS NULL")), 0);
    }

    // What is refused before anything is written, and a failure on the
    // first line: nothing stays, the number is given back and the counter
    // row is free at once for the next till.
    void odbijanjaIGreska_data()
    {
        // The partner column is used as a flag: 0 saves with no partner, and any other value uses
        // the partner created in the test.
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("artikal");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<int>("tarifa");
        QTest::addColumn<QString>("poruka");
        // The expected text includes a trailing space, and the comparison is exact.
        QTest::newRow("bez partnera") << 0 << true << 1.0 << 3 << QStringLiteral("Izaberite partnera ");
        QTest::newRow("bez artikla") << 1 << false << 1.0 << 3 << QStringLiteral("Izaberite artikal");
        // Both zero and negative quantities are refused with the same Granice message.
        QTest::newRow("količina 0") << 1 << true << 0.0 << 3 << Granice::PORUKA_KOLICINA;
        QTest::newRow("negativna količina") << 1 << true << -2.0 << 3 << Granice::PORUKA_KOLICINA;
        // A tax class the line's column cannot hold: the line's insert fails
        // after the counter and the header.
        QTest::newRow("stavka ne prolazi") << 1 << true << 1.0 << 12
                                           << QStringLiteral("Predračun nije naprvljen. Pozovite tehničku podršku");
    }
    // Each row sets the counter to 7 before saving. After the refusal or failure, the counter must
    // still read 7, no header or line may be left, and a save through the second till must get 8.
    void odbijanjaIGreska()
    {
        QFETCH(int, partner);
        QFETCH(bool, artikal);
        QFETCH(double, kolicina);
        QFETCH(int, tarifa);
        QFETCH(QString, poruka);
        // The :: prefix reaches the namespace helpers, because the QFETCH locals partner and
        // artikal hide them.
        const int p = ::partner(m_db, QStringLiteral("Ana doo"));
        ArtikliIzborPosao::Artikal a = ::artikal(m_db, QStringLiteral("Kafa"), 150);
        // The bad tax class is set only on the struct; the article's row keeps class 3.
        a.tarifa = tarifa;
        // An empty struct stands for an entry with no article chosen.
        if (!artikal)
            a = {};
        // 7 is an arbitrary starting value, so that a number taken and not given back would show
        // up as a difference.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE broj SET Predracun = 7"));
        // Passing 0 as the partner is how the "bez partnera" row leaves the partner out.
        const auto r = PredracunPosao::snimi(m_db, unos(0, {}, partner ? p : 0, a, kolicina), QDate(2026, 3, 14));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        // The counter is back at 7 even in the row where the counter and header were written
        // before the line failed.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT Predracun FROM broj")), 7);
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracun")), 0);
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracunstavke")), 0);
        // The counter row is not left locked: another till takes the next number at once.
        QSqlDatabase druga = m_druga;
        // A MySQL/InnoDB session setting that limits lock waits on the second connection to 1
        // second. If the failed save had left the counter row locked, the save below would fail
        // quickly instead of waiting.
        Baza::izvrsi(druga, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        // The second save must succeed, so the tax class goes back to 3. For "bez artikla", a new
        // article replaces the emptied struct.
        a.tarifa = 3;
        if (!artikal)
            a = ::artikal(m_db, QStringLiteral("Sok"), 200);
        const auto d = PredracunPosao::snimi(druga, unos(0, {}, p, a, 1), QDate(2026, 3, 14));
        QVERIFY2(d.ok, qPrintable(d.poruka));
        // 8 is the number given back by the failed save (7) plus one.
        QCOMPARE(d.broj, 8);
        // The year comes from the date passed to snimi, 14.03.2026.
        QCOMPARE(d.godina, QStringLiteral("2026"));
    }

    // A line on a pro-forma of an earlier year goes to that document; the
    // partner changed on the page takes effect with the line; the note is
    // cut to its column; a deleted last line leaves the header.
    void dopunaNapomenaBrisanje()
    {
        const int ana = partner(m_db, QStringLiteral("Ana doo"));
        const int bora = partner(m_db, QStringLiteral("Bora doo"));
        const auto kafa = artikal(m_db, QStringLiteral("Kafa"), 150);
        // Saved with a date of 30.12.2025, so the document's year is "2025" while the clock says
        // 2026.
        const auto stari = PredracunPosao::snimi(m_db, unos(0, {}, ana, kafa, 1), QDate(2025, 12, 30));
        QVERIFY(stari.ok);
        QCOMPARE(stari.godina, QStringLiteral("2025"));
        // Adds a line to the 2025 document on a 2026 date, naming Bora: the line stays in 2025 and
        // the header's partner becomes Bora.
        const auto d = PredracunPosao::snimi(m_db, unos(stari.broj, stari.godina, bora, kafa, 3), QDate(2026, 3, 14));
        QVERIFY2(d.ok, qPrintable(d.poruka));
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracunstavke WHERE Godina = '2025'")), 2);
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT SifraKomintenta FROM predracun")), bora);
        // 150 × 1 + 150 × 3 = 600, covering both lines of the 2025 document.
        QCOMPARE(PredracunPosao::ukupno(m_db, stari.broj, stari.godina), 600.0);

        // The note is 120 characters of a non-ASCII letter; only 100 characters are stored, so the
        // cut is by character count.
        QVERIFY(PredracunPosao::sacuvajNapomenu(m_db, stari.broj, stari.godina, QString(120, u'ž')).ok);
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT NAPOMENA FROM predracun")), QString(100, u'ž'));

        // All lines are read first and then deleted one by one by their rbr.
        const Skup s = PredracunPosao::stavke(m_db, stari.broj, stari.godina);
        for (int r = 0; r < s.brojRedova(); ++r)
            QVERIFY(PredracunPosao::obrisiStavku(m_db, s.vrednost(r, QStringLiteral("rbr")).toInt()).ok);
        const Skup spisak = PredracunPosao::spisak(m_db);
        // The header survives after its last line is deleted, and its UKUPNO comes back null
        // rather than 0 when it has no lines.
        QCOMPARE(spisak.brojRedova(), 1);
        QVERIFY(spisak.vrednost(0, QStringLiteral("UKUPNO")).isNull());

        // Another line on a document that is gone is refused.
        const auto nema = PredracunPosao::snimi(m_db, unos(99, QStringLiteral("2026"), ana, kafa, 1), QDate(2026, 3, 14));
        // Number 99 of 2026 was never created, so adding a line to it is refused.
        QVERIFY(!nema.ok);
        QCOMPARE(nema.poruka, QStringLiteral("Predračun više ne postoji."));
        // No lines remain: the refused line was not written, and the deletions above held.
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracunstavke")), 0);
    }

    // The printed pro-forma: partner, lines grouped by article and price,
    // the VAT split and the total.
    void stampaPredracuna()
    {
        const int p = partner(m_db, QStringLiteral("Ana doo"));
        const auto kafa = artikal(m_db, QStringLiteral("Kafa"), 150);
        // Hleb uses tax class 4 at 10%, so the print has a second VAT group.
        const auto hleb = artikal(m_db, QStringLiteral("Hleb"), 108, 4, 10);
        const auto r = PredracunPosao::snimi(m_db, unos(0, {}, p, kafa, 2), QDate(2026, 3, 14));
        QVERIFY(r.ok);
        QVERIFY(PredracunPosao::snimi(m_db, unos(r.broj, r.godina, p, hleb, 1), QDate(2026, 3, 14)).ok);
        // Kafa is saved twice at the same price (2 and 1), and the print groups it into one row: 3
        // × 150 = 450.
        QVERIFY(PredracunPosao::snimi(m_db, unos(r.broj, r.godina, p, kafa, 1), QDate(2026, 3, 14)).ok);
        QVERIFY(PredracunPosao::sacuvajNapomenu(m_db, r.broj, r.godina, QStringLiteral("Rok 8 dana")).ok);
        // VAT is taken out of the gross prices: 450 / 1.2 = 375 base + 75 VAT, and 108 / 1.1 =
        // 98.18 base + 9.82 VAT. The total is 450 + 108 = 558, and with no untaxed lines "Bez
        // PDV-a" is 0.00.
        QCOMPARE(tekst(PredracunPosao::izvestaj(m_db, r.broj, r.godina)),
                 QStringLiteral("PREDRAČUN br. 1\n"
                                "Datum: 14.03.2026\n"
                                "Ana doo\nGlavna 1\n11000 Beograd\nTelefon: 011 123\nPIB: 012345678\n"
                                "Šifra\tNaziv\tPDV\tKoličina\tCena\tVrednost\n"
                                "1\tKafa\t20%\t3\t150.00\t450.00\n"
                                "2\tHleb\t10%\t1\t108.00\t108.00\n\n"
                                "Osnovica (opšta stopa):\t375.00\tPDV:\t75.00\n"
                                "Osnovica (posebna stopa):\t98.18\tPDV:\t9.82\n"
                                "Bez PDV-a:\t0.00\t\t\n"
                                "Ukupno za uplatu: 558.00\n"
                                "Napomena: Rok 8 dana"));
    }

    // The web bills: not reversed, total not 0, only web orders; their items.
    void racuniDostave()
    {
        const int ana = Sala::konobar(m_db, QStringLiteral("Ana"));
        const int kafa = Sala::artikal(m_db, QStringLiteral("Kafa"), 150);
        // Bill 1 is a web bill with a non-zero total and is not reversed, so it is listed.
        racun(m_db, 1, QStringLiteral("2026-03-14"), QStringLiteral("10:00:00"), 300, 1, 0, ana);
        stavka(m_db, 1, kafa, QStringLiteral("Kafa"), 2, 150);
        // Bills 2 (total 0), 3 (reversed) and 4 (not a web bill) each break one condition and are
        // left out.
        racun(m_db, 2, QStringLiteral("2026-03-14"), QStringLiteral("11:00:00"), 0, 1, 0, ana);
        racun(m_db, 3, QStringLiteral("2026-03-14"), QStringLiteral("12:00:00"), 150, 1, 1, ana);
        racun(m_db, 4, QStringLiteral("2026-03-14"), QStringLiteral("13:00:00"), 150, 0, 0, ana);
        // Bill 5 is on the next day and is still listed, so this list is not limited to one day.
        racun(m_db, 5, QStringLiteral("2026-03-15"), QStringLiteral("09:00:00"), 450.5, 1, 0, ana);
        const Skup s = DostavaWwwPosao::racuni(m_db);
        QCOMPARE(kolona(s, QStringLiteral("BrojDokumenta")), (QStringList{"1", "5"}));
        QCOMPARE(kolona(s, QStringLiteral("konobar")), (QStringList{"Ana", "Ana"}));
        QCOMPARE(kolona(s, QStringLiteral("DATUM_P")), (QStringList{"14.03.2026", "15.03.2026"}));
        // The total text keeps 450.5 without padding to two decimals.
        QCOMPARE(kolona(s, QStringLiteral("UK_P")), (QStringList{"300", "450.5"}));
        const Skup st = DostavaWwwPosao::stavke(m_db, 1);
        // UKP of bill 1's only item is 2 × 150 = 300.
        QCOMPARE(kolona(st, QStringLiteral("UKP")), QStringList{"300"});
    }

    // Sold articles on web bills of one business day: two prices give two
    // rows, largest value first; reversed and ordinary bills are left out;
    // the day from 06:00 ends at the next 06:00 (a bill at 05:59:30 belongs
    // to it, one at 06:00:00 to the next day).  And the two prints.
    void prodatoDostave()
    {
        const int ana = Sala::konobar(m_db, QStringLiteral("Ana"));
        const int kafa = Sala::artikal(m_db, QStringLiteral("Kafa"), 150);
        const int sok = Sala::artikal(m_db, QStringLiteral("Sok"), 200);
        // Every article gets UsluznaKolicina 1 and unit 'Kom'; the unit appears as "Kom" in the
        // wide print.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET UsluznaKolicina = 1, JM = 'Kom'"));
        racun(m_db, 1, QStringLiteral("2026-03-14"), QStringLiteral("05:59:59"), 150, 1, 0, ana);
        stavka(m_db, 1, kafa, QStringLiteral("Kafa"), 1, 150);
        racun(m_db, 2, QStringLiteral("2026-03-14"), QStringLiteral("06:00:00"), 300, 1, 0, ana);
        stavka(m_db, 2, kafa, QStringLiteral("Kafa"), 2, 150);
        racun(m_db, 3, QStringLiteral("2026-03-14"), QStringLiteral("22:00:00"), 520, 1, 0, ana);
        stavka(m_db, 3, kafa, QStringLiteral("Kafa"), 1, 120);
        stavka(m_db, 3, sok, QStringLiteral("Sok"), 2, 200);
        racun(m_db, 4, QStringLiteral("2026-03-15"), QStringLiteral("05:59:30"), 200, 1, 0, ana);
        stavka(m_db, 4, sok, QStringLiteral("Sok"), 1, 200);
        racun(m_db, 5, QStringLiteral("2026-03-15"), QStringLiteral("06:00:00"), 200, 1, 0, ana);
        stavka(m_db, 5, sok, QStringLiteral("Sok"), 1, 200);
        racun(m_db, 6, QStringLiteral("2026-03-14"), QStringLiteral("12:00:00"), 200, 1, 1, ana);
        stavka(m_db, 6, sok, QStringLiteral("Sok"), 1, 200);
        racun(m_db, 7, QStringLiteral("2026-03-14"), QStringLiteral("12:00:00"), 200, 0, 0, ana);
        stavka(m_db, 7, sok, QStringLiteral("Sok"), 1, 200);

        // Window "2" for 14.03 takes bills 2, 3 and 4, and leaves out bill 1 (05:59:59 on 14.03),
        // bill 5, reversed bill 6 and non-web bill 7. Sok: 2 + 1 = 3 × 200 = 600; Kafa at 150: 2 →
        // 300; Kafa at 120: 1 → 120.
        const Skup s = DostavaWwwPosao::prodato(m_db, *PoslovniDan::prozor(QDate(2026, 3, 14), QStringLiteral("2")));
        // Names come back in lower case although the articles were created as "Kafa" and "Sok".
        QCOMPARE(kolona(s, QStringLiteral("Naziv")), (QStringList{"sok", "kafa", "kafa"}));
        QCOMPARE(kolona(s, QStringLiteral("Cena")), (QStringList{"200", "150", "120"}));
        QCOMPARE(kolona(s, QStringLiteral("PRODATO")), (QStringList{"3", "2", "1"}));
        QCOMPARE(kolona(s, QStringLiteral("UKUPNO")), (QStringList{"600", "300", "120"}));
        // Window "1" for the same date takes bills 1–3 and not bill 4. Kafa at 150: 1 + 2 = 3 →
        // 450; Sok: 2 → 400; Kafa at 120 → 120.
        const Skup ponoc = DostavaWwwPosao::prodato(m_db, *PoslovniDan::prozor(QDate(2026, 3, 14), QStringLiteral("1")));
        QCOMPARE(kolona(ponoc, QStringLiteral("UKUPNO")), (QStringList{"450", "400", "120"}));

        // With false, the wide print has code and unit columns. The grand total is 600 + 300 + 120
        // = 1,020.00, with a thousands separator.
        QCOMPARE(tekst(DostavaWwwPosao::izvestaj(s, QStringLiteral("14.03.2026"), false)),
                 QStringLiteral("Prodato - Dostava www\n"
                                "Dan: 14.03.2026\n"
                                "Šifra\tNaziv\tJM\tProdato\tCena\tUkupno\n"
                                "2\tsok\tKom\t3\t200.00\t600.00\n"
                                "1\tkafa\tKom\t2\t150.00\t300.00\n"
                                "1\tkafa\tKom\t1\t120.00\t120.00\n\n"
                                "Ukupno: 1,020.00"));
        // With true, the narrow print keeps only name, quantity and amount between dashed rules,
        // and the same total.
        QCOMPARE(tekst(DostavaWwwPosao::izvestaj(s, QStringLiteral("14.03.2026"), true)),
                 QStringLiteral("PRODATO - DOSTAVA WWW\n"
                                "Dan: 14.03.2026\n"
                                "--------------------------------\n"
                                "Naziv\tKol.\tIznos\n"
                                "sok\t3\t600.00\n"
                                "kafa\t2\t300.00\n"
                                "kafa\t1\t120.00\n\n"
                                "--------------------------------\n"
                                "Ukupno: 1,020.00"));
        // No bills fall on 20.03, so the set is empty and the narrow print reports itself empty.
        const Skup prazno = DostavaWwwPosao::prodato(m_db, *PoslovniDan::prozor(QDate(2026, 3, 20), QStringLiteral("2")));
        QVERIFY(DostavaWwwPosao::izvestaj(prazno, QStringLiteral("20.03.2026"), true).prazan());
    }

    // The web bills screen opens on the newest bill with its items and day;
    // the total filter matches from the start; "Artikli" shows that day's
    // sold articles.
    void ekranDostave()
    {
        const int ana = Sala::konobar(m_db, QStringLiteral("Ana"));
        const int kafa = Sala::artikal(m_db, QStringLiteral("Kafa"), 150);
        racun(m_db, 1, QStringLiteral("2026-03-13"), QStringLiteral("10:00:00"), 150, 1, 0, ana);
        stavka(m_db, 1, kafa, QStringLiteral("Kafa"), 1, 150);
        racun(m_db, 2, QStringLiteral("2026-03-14"), QStringLiteral("10:00:00"), 1500, 1, 0, ana);
        stavka(m_db, 2, kafa, QStringLiteral("Kafa"), 10, 150);
        // The setting is written before pripremi, so the screen opens with this value.
        PODESAVANJA().RADNO_VREME = QStringLiteral("1");
        TFIzdatiRacuni_WWW f;
        f.pripremi(m_db);
        f.show();
        // Both web bills are listed, and the newest one (14.03) is selected: its day is shown and
        // its single item is listed.
        QCOMPARE(f.DBGrid4->model()->rowCount(), 2);
        QCOMPARE(f.Label2->text(), QStringLiteral("14.03.2026"));
        QCOMPARE(f.DBGrid5->model()->rowCount(), 1);
        // The filter matches from the start of the total: "15" and "150" keep both 150 and 1500,
        // and only "1500" narrows the list to bill 2.
        f.Edit23->setText(QStringLiteral("15"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 2);
        f.Edit23->setText(QStringLiteral("150"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 2);
        f.Edit23->setText(QStringLiteral("1500"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        // The filter is cleared before the sold-articles screen is opened.
        f.Edit23->clear();
        f.GradBtn13->click();
        // The screen is reached through instanca() rather than created by the test.
        TFProdato_WWW* p = TFProdato_WWW::instanca();
        QVERIFY(p->isVisible());
        QCOMPARE(p->Label1->text(), QStringLiteral("14.03.2026"));
        // Only bill 2 of 14.03 counts: 10 × 150 = 1500. Bill 1 of 13.03 is outside the day.
        QCOMPARE(kolona(p->prodato(), QStringLiteral("UKUPNO")), QStringList{QStringLiteral("1500")});
        p->GradBtn12->click();
    }

    // The end-of-day screen reaches the three screens: "Predracun" on the
    // customers page, "Računi" and "Prodati artikli" under "Prodato
    // Dostava www".
    void ulaziSaKrajaDana()
    {
        // Data and root paths point into a temporary directory. f is deleted at the end of the
        // test, before dir is destroyed at the end of its scope.
        QTemporaryDir dir;
        Putanje::postaviPodatke(dir.path());
        Putanje::postaviKoren(dir.filePath(QStringLiteral("win")));
        // The data module is opened on the test connection before the end-of-day screen is
        // prepared.
        TDM dm;
        dm.otvori(TestBaza::veza());
        PODESAVANJA().RADNO_VREME = QStringLiteral("1");
        // Created on the heap and deleted explicitly at the end.
        auto* f = new TFKrajDana;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        // GradBtn23 is clicked before the button is looked up and clicked.
        f->GradBtn23->click();
        auto* predracun = f->findChild<QPushButton*>(QStringLiteral("SpeedButton_predracun"));
        QVERIFY(predracun);
        QCOMPARE(predracun->text(), QStringLiteral("Predracun"));
        predracun->click();
        QVERIFY(TFPredRacun::instanca()->isVisible());
        // The pro-forma screen opens on its first page.
        QCOMPARE(TFPredRacun::instanca()->Notebook3->currentIndex(), 0);
        TFPredRacun::instanca()->GradBtn12->click();
        auto* meni = f->findChild<QMenu*>(QStringLiteral("MenuItem14"));
        QVERIFY(meni);
        QCOMPARE(meni->title(), QStringLiteral("Prodato Dostava www"));
        auto* racuni = f->findChild<QAction*>(QStringLiteral("MenuItem15"));
        auto* artikli = f->findChild<QAction*>(QStringLiteral("MenuItem16"));
        QVERIFY(racuni && artikli);
        QCOMPARE(racuni->text(), QStringLiteral("Računi"));
        QCOMPARE(artikli->text(), QStringLiteral("Prodati artikli"));
        racuni->trigger();
        QVERIFY(TFIzdatiRacuni_WWW::instanca()->isVisible());
        TFIzdatiRacuni_WWW::instanca()->GradBtn12->click();
        artikli->trigger();
        QVERIFY(TFProdato_WWW::instanca()->isVisible());
        // The sold-articles screen shows the date taken from the end-of-day screen's date field.
        QCOMPARE(TFProdato_WWW::instanca()->Label1->text(), f->DateEdit1->date().toString(QStringLiteral("dd.MM.yyyy")));
        delete f;
    }

    // The screen: "Unos", a partner, two articles with their quantities,
    // "Snimi" twice -- one pro-forma with two lines; "Štampa" on the entry
    // page prints that pro-forma even after another till made a newer one.
    void ekranPravi()
    {
        // Collects each shown message text in tekstovi, which the checks below compare and count.
        Poruke::Snimac poruke;
        const int p = partner(m_db, QStringLiteral("Ana doo"));
        const auto kafa = artikal(m_db, QStringLiteral("Kafa"), 150);
        artikal(m_db, QStringLiteral("Sok"), 200);
        TFPredRacun f;
        // Replaces the partner picker with one that returns Ana without any dialog.
        f.izaberiPartnera = [p](QWidget*) {
            PartneriPosao::Izbor i;
            i.sifra = p;
            i.ime = QStringLiteral("Ana doo");
            return std::optional<PartneriPosao::Izbor>(i);
        };
        QString odstampano;
        // Replaces the preview: the report is prepared and its text kept for checking instead of
        // being shown.
        f.pregled = [&](Izvestaj& r) {
            QVERIFY(r.pripremi());
            odstampano = r.tekst();
        };
        f.pripremi(m_db);
        f.show();
        // Finds the first cell of the article grid whose text equals the name and makes it
        // current. If no cell matches, the test is failed.
        auto izaberi = [&](const QString& naziv) {
            auto* m = f.DBGrid2->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int c = 0; c < m->columnCount(); ++c) {
                    if (m->index(r, c).data().toString() == naziv) {
                        f.DBGrid2->setCurrentIndex(m->index(r, c));
                        return;
                    }
                }
            }
            QFAIL("nema artikla");
        };

        // SpeedButton16 starts a new entry, as the label "Unos - novi" confirms.
        f.findChild<QPushButton*>(QStringLiteral("SpeedButton16"))->click();
        QCOMPARE(f.Label43->text(), QStringLiteral("Unos - novi"));
        // Without a partner nothing is saved.
        izaberi(QStringLiteral("Kafa"));
        // The first save has an article but no partner, so it only produces the partner message.
        f.OPCIJA86->click();
        QCOMPARE(poruke.tekstovi, QStringList{QStringLiteral("Izaberite partnera ")});
        // GradBtn59 calls the replaced picker and fills in Ana.
        f.findChild<QPushButton*>(QStringLiteral("GradBtn59"))->click();
        QCOMPARE(f.PARTNAZIV_N2->text(), QStringLiteral("Ana doo"));
        izaberi(QStringLiteral("Kafa"));
        QCOMPARE(f.LabelArtikal->text(), QStringLiteral("Kafa"));
        f.CalcEdit2->setText(QStringLiteral("2"));
        f.OPCIJA86->click();
        // The first successful save creates pro-forma 1.
        QCOMPARE(f.BROJ_RAC->text(), QStringLiteral("1"));
        QCOMPARE(f.unosPrijem(), 1);
        izaberi(QStringLiteral("Sok"));
        f.CalcEdit2->setText(QStringLiteral("1"));
        f.OPCIJA86->click();
        // The second save keeps number 1, so Sok joins the same document.
        QCOMPARE(f.BROJ_RAC->text(), QStringLiteral("1"));
        QCOMPARE(f.DBGrid10->model()->rowCount(), 2);
        // 2 × 150 + 1 × 200 = 500.
        QCOMPARE(f.LabelUkupno->text(), QStringLiteral("Ukupno : 500.00"));
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracun")), 1);
        QCOMPARE(Sala::broj(m_db, QStringLiteral(
            "SELECT COUNT(*) FROM predracunstavke WHERE BrojDokumenta = 1 AND Godina = '2026'")), 2);
        // Still one message: neither successful save produced any.
        QCOMPARE(poruke.tekstovi.size(), 1);

        // Another till creates pro-forma 2 meanwhile.
        QVERIFY(PredracunPosao::snimi(m_druga, unos(0, {}, p, kafa, 9),
                                      QDate(2026, 3, 14)).ok);
        // Štampa prints the document being entered (1, total 500), not the newer document 2 made
        // by the other till (9 × 150).
        f.SpeedButton24->click();
        QVERIFY2(odstampano.startsWith(QStringLiteral("PREDRAČUN br. 1\n")), qPrintable(odstampano));
        QVERIFY(odstampano.contains(QStringLiteral("Ukupno za uplatu: 500.00")));

        // The list shows both, the newest chosen; "Izmena" goes back to 1.
        f.SpeedButton23->click();
        // Both pro-formas are listed: 1 from this screen and 2 from the other till.
        QCOMPARE(f.DBGrid6->model()->rowCount(), 2);
        // Row 0 is pro-forma 1: its detail grid shows its 2 lines, while pro-forma 2 has only one.
        f.DBGrid6->setCurrentIndex(f.DBGrid6->model()->index(0, 0));
        QCOMPARE(f.DBGrid7->model()->rowCount(), 2);
        // Izmena reloads the selected pro-forma 1 into the entry page for adding lines.
        f.SpeedButton43->click();
        QCOMPARE(f.Label43->text(), QStringLiteral("Izmena - dopuna"));
        QCOMPARE(f.BROJ_RAC->text(), QStringLiteral("1"));
        // "Storno" on the entry page deletes its last line.
        f.SpeedButton17->click();
        // Storno removed one of the two lines, both on screen and in the data.
        QCOMPARE(f.DBGrid10->model()->rowCount(), 1);
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM predracunstavke WHERE BrojDokumenta = 1")), 1);
    }
};

// Creates the application and runs the slots in declaration order, calling init before each one.
QTEST_MAIN(TstPredracun)
#include "tst_predracun.moc"
