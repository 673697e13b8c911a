// One rounding from screen to receipt: each item's value is rounded to the
// para once, and the same bill's total is the same on every road -- the
// sales screen, the text pre-bill, the payment screen, the bill's row and
// the HCP receipt, whose payment is also the sum of its lines as the device
// computes them.  A table of bills with para prices, three-decimal
// quantities, VIP discounts, item and whole-bill discounts, a split part
// and a round; a bill worth 0.00 is paid too.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QRegularExpression>

namespace {

constexpr int RACUN = 15, STO = 3;

// An exact decimal text ("10.01", "0.333") as an integer of `decimala` places.
qint64 decimalno(const QString& t, int decimala)
{
    // Splits the text on the point and scales it to an integer of `decimala` places. The fraction
    // is padded with zeros and then cut to `decimala` digits, so extra digits are dropped, not
    // rounded. For example, "0.5" with 3 places gives 0 × 1000 + 500 = 500, and "10.01" with 2
    // places gives 1001.
    const QStringList d = t.split(u'.');
    const QString razlomak = d.value(1).leftJustified(decimala, u'0');
    // std::pow returns a double, so the scale is cast to qint64 before it multiplies the whole
    // part.
    return d.value(0).toLongLong() * qint64(std::pow(10, decimala)) + razlomak.left(decimala).toLongLong();
}

// A receipt line as the device computes it, in para: PRC × AMN in exact
// decimals, halves to even.
qint64 linija(const QString& prc, const QString& amn)
{
    // Para times thousandths leaves three extra places, so dividing by 1000 gives para and the
    // remainder decides the rounding. Take 10.01 × 0.5: 1001 × 500 = 500500, so q = 500 and r =
    // 500. A remainder of exactly 500 is a half, and q is even, so the line stays 500 (5.00).
    const qint64 n = decimalno(prc, 2) * decimalno(amn, 3);   // para × thousandths
    qint64 q = n / 1000;
    const qint64 r = n % 1000;
    // Halves go to the even para. With 10.03 × 0.5 = 501500, q is 501 (odd), so the line rounds up
    // to 502. Remainders above 500 always round up.
    if (r > 500 || (r == 500 && q % 2 != 0))
        ++q;
    return q;
}

} // namespace

// For each table row, one bill is written and reduced by VIP or discount. Its total is then taken
// from the sales screen, the text pre-bill, the payment list, the stored bill row and the receipt
// file, and every one must equal the same expected para.
class TstZaokruzivanje : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    // The temporary directory holds both the data path and the root. m_fk sits under the root, and
    // the pre-bill and receipt files are read from there.
    QTemporaryDir m_dir;
    QString m_koren, m_fk;

    // Reads a single value from the database and turns it into para through Formati::uPare.
    qint64 pare(const QString& sql, const QVariantMap& p = {})
    {
        return Formati::uPare(Baza::vrednost(db, sql, p).toDouble());
    }

    // "sifra cena kolicina [tura] [podeli]" per item, items apart by ";".
    void upisi(const QString& stavke)
    {
        // RBR numbers the items from 1 in text order. The round (tura) defaults to 1 and the split
        // flag (podeli) to 0. `ture` keeps the highest round seen, so the bill header's Tura is
        // the last round. The "tura" row, with rounds 1, 2, 2, 2, gives a header Tura of 2.
        int rbr = 0;
        int ture = 1;
        for (const QString& s : stavke.split(u';')) {
            const QStringList d = s.simplified().split(u' ');
            const int tura = d.value(3, QStringLiteral("1")).toInt();
            ture = std::max(ture, tura);
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (RBR, BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
                " Tura, Podeli, KONOBAR, STO) VALUES (:R, :B, :S, :K, :C, :C, '3', 20, :T, :P, 1, :STO)"),
                {{QStringLiteral("R"), ++rbr}, {QStringLiteral("B"), RACUN}, {QStringLiteral("S"), d.value(0).toInt()},
                 {QStringLiteral("K"), d.value(2).toDouble()}, {QStringLiteral("C"), d.value(1).toDouble()},
                 {QStringLiteral("T"), tura}, {QStringLiteral("P"), d.value(4, QStringLiteral("0")).toInt()},
                 {QStringLiteral("STO"), STO}});
        }
        // The header is inserted after its items, unpaid (Naplaceno 0), on till 1 at table STO.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, STO, BrKase, RacunIzdao, Tura, Naplaceno) VALUES (:B, :S, 1, 1, :T, 0)"),
            {{QStringLiteral("B"), RACUN}, {QStringLiteral("S"), STO}, {QStringLiteral("T"), ture}});
    }

    // The sales screen's total of the scope.
    qint64 naEkranu(Opseg opseg, int tura)
    {
        // A split part's total is the sum of the rows of the split grid query for this bill.
        if (opseg == Opseg::Podela) {
            Upit u = Katalog::upit(QStringLiteral("QGrid_Podeli"));
            u.postavi(QStringLiteral("BD"), RACUN);
            return Pare::zbirRedova(u.otvori(db));
        }
        // The bill's total as loaded must equal the total read on its own. On a mismatch the
        // method returns -1, which matches no expected value, so the comparison fails.
        OtvoreniSto::PregledRacuna p;
        p.ucitaj(db, RACUN);
        const qint64 ceo = p.ukupno();
        p.ukupnoCelog(db);
        if (p.ukupno() != ceo)
            return -1;   // the grid's total and the total read alone differ
        // For a round, the round's total read alone must agree with the total after loading that
        // round.
        if (opseg == Opseg::Tura) {
            p.ukupnoTure(db, tura);
            const qint64 red = p.ukupno();
            p.ucitajTuru(db, tura);
            return p.ukupno() == red ? red : -1;
        }
        return ceo;
    }

    // The text pre-bill's "Total : ".
    qint64 naPredracunu(Opseg opseg, int tura)
    {
        // The printer callback reports success without printing and messages are ignored. The
        // figure is read afterwards from the newest TXT_*.xml file in m_fk.
        SankPosao::Postavke p;
        p.nefiskalni = QStringLiteral("1");
        p.ceneNefiskalni = QStringLiteral("1");
        p.putanjaFk = QStringLiteral("C:\\FK\\");
        p.brojKase = QStringLiteral("1");
        p.konobar = QStringLiteral("Marko");
        SankPosao::Stampa s;
        s.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return true; };
        s.javi = [](Poruka::Vrsta, const QString&) {};
        if (!SankPosao::predracun(db, RACUN, opseg, tura, p, s).ok)
            return -1;
        QDir fk(m_fk);
        // Files are listed by name and the last one is taken. It is removed after reading, so a
        // later call does not see it again.
        const QStringList f = fk.entryList({QStringLiteral("TXT_*.xml")}, QDir::Files, QDir::Name);
        if (f.isEmpty())
            return -1;
        QFile fajl(fk.filePath(f.last()));
        if (!fajl.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Total : ([0-9.,-]+)")).match(QString::fromLatin1(fajl.readAll()));
        fk.remove(f.last());
        // Commas are stripped as group separators, so "1,234.56" becomes 123456 para. A missing
        // file, a failed open or no match gives -1.
        return m.hasMatch() ? decimalno(m.captured(1).remove(u','), 2) : -1;
    }

private slots:
    // Data and root paths go into the temporary directory, and the clock is fixed so documents are
    // stamped with a known time.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        m_koren = m_dir.filePath(QStringLiteral("koren"));
        Putanje::postaviKoren(m_koren);
        m_fk = m_koren + QStringLiteral("/c/fk");
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        Sat::preskociPauze(true);
        db = TestBaza::otvori();
    }

    void init()
    {
        // Each row starts from an empty database and an empty root. It then seeds till 1, table 3
        // holding bill 15, waiter 1 and three articles, matching RACUN and STO.
        TestBaza::isprazni(db);
        QDir(m_koren).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        for (const char* sql : {
                 "INSERT INTO cmd (Broj_Kase) VALUES (1)",
                 "INSERT INTO sto (Sro, Racun) VALUES (3, 15)",
                 "UPDATE broj SET Zadyzenje = 20",
                 "INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')",
                 "INSERT INTO artikli (rbr, Naziv, MPCena, PDV, Tarifa) VALUES (1, 'Pivo', 150, 20, 3),"
                 " (2, 'Vino', 100, 20, 3), (3, 'Kafa', 120, 20, 3)"})
            Baza::izvrsi(db, QString::fromLatin1(sql));
    }

    void istiZbirSvuda_data()
    {
        QTest::addColumn<QString>("stavke");
        QTest::addColumn<double>("vip");        // percent, 0: none
        QTest::addColumn<double>("popust");     // whole-bill discount, 0: none
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<qint64>("ukupno");     // para
        // Opseg is stored as int, because the column types are declared with plain ints.
        const int ceo = int(Opseg::CeoRacun);
        // Whole quantities at para prices: one line per article, as always.
        QTest::newRow("obican") << "1 150 3; 1 150 2; 2 99.99 1" << 0.0 << 0.0 << ceo << 0 << qint64(84999);
        // 10.01 × 0.5 = 5.005 -> 5.00 each: 15.00, not 10.01 × 1.5 = 15.02.
        QTest::newRow("para cene") << "1 10.01 0.5; 1 10.01 0.5; 1 10.01 0.5" << 0.0 << 0.0 << ceo << 0 << qint64(1500);
        // 19.99 × 0.333 = 6.65667 -> 6.66 each.
        QTest::newRow("0.333") << "2 19.99 0.333; 2 19.99 0.333; 2 19.99 0.333" << 0.0 << 0.0 << ceo << 0 << qint64(1998);
        // 123.45 × 0.005 = 0.61725 -> 0.62 each.
        QTest::newRow("0.005") << "3 123.45 0.005; 3 123.45 0.005" << 0.0 << 0.0 << ceo << 0 << qint64(124);
        // 99.99 -> 92.49 × 3 = 277.47; 45.55 -> 42.13 × 0.5 = 21.065 -> 21.06.
        QTest::newRow("VIP 7.5 %") << "1 99.99 3; 2 45.55 0.5" << 7.5 << 0.0 << ceo << 0 << qint64(29853);
        // 250 -> 218.75; 19.99 -> 17.49 × 0.5 = 8.745 -> 8.74 each.
        QTest::newRow("VIP 12.5 %") << "1 250 1; 2 19.99 0.5; 2 19.99 0.5" << 12.5 << 0.0 << ceo << 0 << qint64(23623);
        // An item discounted at entry to 83.33: × 0.5 = 41.665 -> 41.66 each.
        QTest::newRow("popust na stavku") << "1 83.33 0.5; 1 83.33 0.5" << 0.0 << 0.0 << ceo << 0 << qint64(8332);
        // 10 % off to whole dinars: 150 -> 135 × 0.333 = 44.955 -> 44.96; 99.99 -> 90 × 0.5.
        QTest::newRow("popust na ceo racun") << "1 150 0.333; 2 99.99 0.5" << 0.0 << 10.0 << ceo << 0 << qint64(8996);
        // Only the first two items carry the split flag. Each is 10.01 × 0.5 = 5.00, so the split
        // part is 10.00, and the 100 item is left out.
        QTest::newRow("podela") << "1 10.01 0.5 1 1; 1 10.01 0.5 1 1; 2 100 1" << 0.0 << 0.0 << int(Opseg::Podela)
                                << 0 << qint64(1000);
        // Round 2 holds two 10.01 × 0.5 items at 5.00 each plus 0.01 × 0.5, which rounds to 0.00,
        // for 10.00 in total. The round-1 item is excluded.
        QTest::newRow("tura") << "1 10.01 0.5 1; 1 10.01 0.5 2; 1 10.01 0.5 2; 2 0.01 0.5 2" << 0.0 << 0.0
                              << int(Opseg::Tura) << 2 << qint64(1000);
        // 0.01 × 0.5 = 0.005 -> 0.00 each: nothing to pay, and the bill is paid.
        QTest::newRow("0.01 x 0.5 tri puta") << "1 0.01 0.5; 1 0.01 0.5; 1 0.01 0.5" << 0.0 << 0.0 << ceo << 0
                                             << qint64(0);
    }

    void istiZbirSvuda()
    {
        QFETCH(QString, stavke);
        QFETCH(double, vip);
        QFETCH(double, popust);
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(qint64, ukupno);
        const Opseg o = Opseg(opseg);
        // VIP and the whole-bill discount are applied before any total is read, so every path sees
        // the reduced prices.
        upisi(stavke);
        if (vip != 0)
            QVERIFY(VipPosao::primeniVip(db, STO, RACUN, vip).ok());
        if (popust != 0)
            QVERIFY(PopustPosao::naCeoRacun(db, STO, RACUN, popust).ok);

        QCOMPARE(naEkranu(o, tura), ukupno);
        // The pre-bill is not compared for a split part.
        if (o != Opseg::Podela)
            QCOMPARE(naPredracunu(o, tura), ukupno);
        const NaplataPosao::Stavke s = NaplataPosao::stavke(db, RACUN, o, tura);
        QCOMPARE(s.ukupno, ukupno);

        NaplataPosao::Zahtev z;
        z.racun = RACUN;
        z.opseg = o;
        z.tura = tura;
        z.sto = STO;
        z.brojKase = 1;
        z.konobar = 1;
        // The whole expected total is paid in cash, so the payment only goes through if it agrees
        // with the bill.
        z.iznosi.ukupno = ukupno;
        z.iznosi.gotovina = ukupno;
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = m_fk;
        const NaplataPosao::Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        // The stored bill row, found by the number the payment returned, must hold the same total.
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = :N"),
                      {{QStringLiteral("N"), r.broj}}), ukupno);

        // The receipt: its lines as the device computes them, and its payment.
        QFile rac(r.isporuka.racun.ime.isEmpty() ? QString() : QDir(m_fk).filePath(QFileInfo(r.isporuka.racun.ime).fileName()));
        // With no receipt name the file name is empty and the open fails, so a missing receipt
        // fails the row here.
        QVERIFY2(rac.open(QIODevice::ReadOnly), qPrintable(rac.fileName()));
        const QString tekst = QString::fromUtf8(rac.readAll());
        qint64 linije = 0, placeno = 0;
        // Each PRC/AMN pair is one receipt line, rounded as the device does. Their sum must equal
        // the total, and so must the sum of the G, K and C payment amounts.
        auto it = QRegularExpression(QStringLiteral("PRC=\"([0-9.]+)\" AMN=\"([0-9.]+)\"")).globalMatch(tekst);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            linije += linija(m.captured(1), m.captured(2));
        }
        auto pl = QRegularExpression(QStringLiteral("PAY=\"[GKC]\" AMN=\"([0-9.]+)\"")).globalMatch(tekst);
        while (pl.hasNext())
            placeno += decimalno(pl.next().captured(1), 2);
        QCOMPARE(linije, ukupno);
        QCOMPARE(placeno, ukupno);
    }

    // The one rule itself: exact decimals, halves to even.
    void vrednost_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<qint64>("pare");
        QTest::newRow("10.01 x 0.5") << 10.01 << 0.5 << qint64(500);
        QTest::newRow("10.03 x 0.5") << 10.03 << 0.5 << qint64(502);
        QTest::newRow("0.01 x 1.5") << 0.01 << 1.5 << qint64(2);
        QTest::newRow("0.01 x 0.5") << 0.01 << 0.5 << qint64(0);
        QTest::newRow("1.005 x 1") << 1.005 << 1.0 << qint64(100);     // not a para price: the general road
        QTest::newRow("storno") << 10.01 << -0.5 << qint64(-500);
        QTest::newRow("najveca cena") << 9999999.99 << 1.0 << qint64(999999999);
    }

    void vrednost()
    {
        QFETCH(double, cena);
        QFETCH(double, kolicina);
        QFETCH(qint64, pare);
        // Checks the single value rule directly: the line value in para for a price and a
        // quantity.
        QCOMPARE(Pare::vrednost(cena, kolicina), pare);
    }
};

QTEST_MAIN(TstZaokruzivanje)
#include "tst_zaokruzivanje.moc"
