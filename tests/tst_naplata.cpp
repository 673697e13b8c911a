// Settling a bill: the whole bill, a round and the split part with their
// receipt files (HCP, Galeb, GP 350, EI Partner, Geneko, INT Raster and FP
// 600), turnover, stock and table; a delivery paid in parts, the rural
// household service, the cashless print, and the payment screen.

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/naplata_okvir.h"
#include "podrska/racun15.h"

#include <QtTest>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// The open bill's item rows as Racun15::stavke() gives them. The checks below take the first value
// of each row as that item's starting round, indexed by RBR minus one, so RBR 1 is the list's
// first entry.
const QList<QVariantList>& STAVKE = Racun15::stavke();

} // namespace

// NaplataOkvir is inherited, not held, so its helpers (zahtev, oznaci, lager, fajlovi, broj,
// promet, red) and its members db, m_fk and m_stampano are used here unqualified.
class TstNaplata : public QObject, protected NaplataOkvir {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before any test function, so pripremi runs a single time for
    // the whole class.
    void initTestCase() { pripremi(); }
    // QtTest calls init before every test function and before every data row, so each row of a
    // data-driven test starts after its own pocni call.
    void init() { pocni(); }

    // Each scope, with the posting rules of every article kind, the new bill
    // of a round or split part, and what the open bill keeps.
    void naplata_data()
    {
        // The scope travels as an int because the data column is int; the test turns it back with
        // Opseg(opseg) when it builds the request.
        QTest::addColumn<int>("opseg");
        // The round handed to zahtev; rows whose scope is not a round pass 0.
        QTest::addColumn<int>("tura");
        QTest::addColumn<QList<int>>("podeli");      // items set aside for a split beforehand
        // The general-ledger and cashless switches stay the strings "0" or "1" and are copied
        // straight into the request's fields of the same names.
        QTest::addColumn<QString>("glavnaKnjiga");
        QTest::addColumn<QString>("bezgotovinski");
        // The scope's total given to the request; with a card part of 100 it also fixes the
        // expected cash as ukupno minus 100.
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<QList<int>>("placeno");     // the items the payment settles
        // Whether the paid items must end up on a new bill numbered POSLEDNJI + 1 rather than on
        // RACUN, and whether the "Zadyzenje" counter must rise to that number.
        QTest::addColumn<bool>("noviRacun");
        QTest::addColumn<int>("tura1");              // round of the moved items afterwards (0: as before)
        // Expected turnover rows built with red(); they are compared after sortirano, so their
        // order here does not matter, and their count must match the promet table exactly.
        QTest::addColumn<QStringList>("prometRedovi");
        QTest::addColumn<QVariantMap>("lagerManje"); // article -> stock decrease
        QTest::addColumn<int>("redovaRacuna");       // item lines on the receipt (-1: no receipt)
        QTest::addColumn<QStringList>("pivoNa150");  // quantities of the receipt's lines of beer at 150

        // The whole bill's expected turnover. The two beer quantities, 4.25 and 2, add up to the
        // 6.25 decrease in lagerCelo.
        const QStringList celo{
            red(200, PIVO, 0, 4.25, 80, 150, 150),     // 3 + 1.25 at 150, summed
            red(200, PIVO, 0, 2, 80, 160, 160),        // another price, its own row
            red(200, VISKI, 0, 0.06, 2000, 300, 300),  // serving quantity 0.03
            red(101, PICA, 2, 0, 0, 0, 800),           // own product: production input
            red(200, PICA, 0, 2, 0, 0, 800),           // and sale
            red(201, BRASNO, 0, 0.4, 50, 50, 60),      // recipe lines
            red(201, SIR, 0, 0.2, 500, 500, 700),
            red(200, USLUGA, 0, 1, 0, 0, 200),         // service: no purchase price
            red(200, KAFA, 0, 1, 20, 120, 120),        // "Ostalo" as goods
        };                                             // flour sold directly: nothing
        // Only articles listed here may lose stock. Any article left out, such as the pizza or the
        // service, is expected to decrease by 0.
        const QVariantMap lagerCelo{{QString::number(PIVO), 6.25}, {QString::number(VISKI), 0.06},
                                    {QString::number(BRASNO), 0.4}, {QString::number(SIR), 0.2},
                                    {QString::number(KAFA), 1}};
        // Short int aliases of the three scopes, needed because the data column holds ints.
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);

        // Whole bill: all eight items are settled on the existing bill and no new bill is made.
        // Seven receipt lines appear because the two beer items at 150 merge into one line of
        // 4.25.
        QTest::newRow("ceo racun") << C << 0 << QList<int>() << "0" << "0" << 3577.5
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << celo << lagerCelo << 7
                                   << QStringList{"4.25"};
        // Round 2 moves items 4, 5 and 6 to a new bill. Only the beer at 160 and the service reach
        // turnover, stock loses 2 beers, and no receipt line is beer at 150.
        QTest::newRow("tura 2") << T << 2 << QList<int>() << "0" << "0" << 620.0 << QList<int>{4, 5, 6} << true << 0
                                << QStringList{red(200, PIVO, 0, 2, 80, 160, 160), red(200, USLUGA, 0, 1, 0, 0, 200)}
                                << QVariantMap{{QString::number(PIVO), 2}} << 3 << QStringList();
        // Split of items 1, 7 and 8: 3 × 150 + 1.25 × 150 + 120 = 757.5. The moved items take
        // round 1 on the new bill, and the two beer lines stay separate on the receipt.
        QTest::newRow("podela") << P << 0 << QList<int>{1, 7, 8} << "0" << "0" << 757.5 << QList<int>{1, 7, 8}
                                << true << 1
                                << QStringList{red(200, PIVO, 0, 3, 80, 150, 150), red(200, PIVO, 0, 1.25, 80, 150, 150),
                                               red(200, KAFA, 0, 1, 20, 120, 120)}
                                << QVariantMap{{QString::number(PIVO), 4.25}, {QString::number(KAFA), 1}}
                                << 3 << QStringList{"3", "1.25"};   // one line per item, not summed
        // Coffee is set aside for a split: the whole bill is everything else;
        // the open bill keeps the coffee and the table.
        QStringList bezKafe = celo;
        // The coffee row is the last entry of celo, so dropping it leaves the whole bill's
        // turnover without the split part.
        bezKafe.removeLast();
        // The stock expectation loses the coffee in the same way, since the coffee is not sold
        // here.
        QVariantMap lagerBezKafe = lagerCelo;
        lagerBezKafe.remove(QString::number(KAFA));
        // The whole bill beside a split pays 3577.5 − 120 = 3457.5 on a new bill. The items are
        // all but 7, and the receipt has six lines, one fewer than the whole bill's.
        QTest::newRow("ceo racun uz podelu") << C << 0 << QList<int>{7} << "0" << "0" << 3457.5
                                             << QList<int>{1, 2, 3, 4, 5, 6, 8} << true << 0 << bezKafe
                                             << lagerBezKafe << 6 << QStringList{"4.25"};
        // With the general ledger on, the receipt is still written with its seven lines, but no
        // turnover rows and no stock change are expected.
        QTest::newRow("GlavnaKnjiga 1") << C << 0 << QList<int>() << "1" << "0" << 3577.5
                                        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << QStringList()
                                        << QVariantMap() << 7 << QStringList{"4.25"};
        // Cashless mode keeps the whole bill's turnover and stock decrease. redovaRacuna −1 sends
        // the check to the printed-bill branch instead of the receipt files.
        QTest::newRow("bezgotovinski") << C << 0 << QList<int>() << "0" << "1" << 3577.5
                                       << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << celo << lagerCelo << -1
                                       << QStringList();
    }

    // Settles one scope and then checks every place it leaves a trace, in order: the bill header,
    // its items, the open remainder, turnover, stock, and the receipt or print.
    void naplata()
    {
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(QList<int>, podeli);
        QFETCH(QString, glavnaKnjiga);
        QFETCH(QString, bezgotovinski);
        QFETCH(double, ukupno);
        QFETCH(QList<int>, placeno);
        QFETCH(bool, noviRacun);
        QFETCH(int, tura1);
        QFETCH(QStringList, prometRedovi);
        QFETCH(QVariantMap, lagerManje);
        QFETCH(int, redovaRacuna);
        QFETCH(QStringList, pivoNa150);

        // The split marks must be in place before the stock snapshot and the payment, because the
        // Podela scope and the "whole bill beside a split" row both depend on them.
        oznaci(podeli);
        // Stock snapshot taken before the payment; the decrease per article is checked against it
        // afterwards.
        const QMap<int, double> pre = lager();
        // The last argument is the card part: the header must show Kartica 100 and Kes equal to
        // ukupno − 100.
        Zahtev z = zahtev(Opseg(opseg), tura, ukupno, 100);
        z.glavnaKnjiga = glavnaKnjiga;
        z.bezgotovinski = bezgotovinski;
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        // A successful settlement must not carry any message.
        QVERIFY(r.poruka.isEmpty());
        const int novi = noviRacun ? POSLEDNJI + 1 : RACUN;
        QCOMPARE(r.broj, novi);
        // The "Zadyzenje" counter rises only when a new bill number is taken; otherwise it stays
        // at POSLEDNJI.
        QCOMPARE(broj(QStringLiteral("SELECT Zadyzenje FROM broj")), noviRacun ? POSLEDNJI + 1 : POSLEDNJI);

        // The bill that holds the paid items.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Naplaceno, Ukupno, Kes, Kartica, Cek, RacunNaplatio, STO, Tura, BrKase, DatumDokumenta,"
            " VremeDokumenta FROM zaduzenje WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), novi}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Money is compared after Formati::uPare, which turns an amount into whole para (1024.36
        // gives 102436), so floating-point noise cannot fail the comparison.
        QCOMPARE(Formati::uPare(q.value(1).toDouble()), Formati::uPare(ukupno));
        QCOMPARE(Formati::uPare(q.value(2).toDouble()), Formati::uPare(ukupno - 100));
        QCOMPARE(q.value(3).toDouble(), 100.0);
        QCOMPARE(q.value(4).toDouble(), 0.0);
        QCOMPARE(q.value(5).toInt(), KONOBAR);
        QCOMPARE(q.value(6).toInt(), STO);
        // The settled bill is expected to show round 1 and till 1.
        QCOMPARE(q.value(7).toInt(), 1);
        QCOMPARE(q.value(8).toInt(), 1);
        // The expected document date and time; turnover rows must carry the same moment below.
        QCOMPARE(q.value(9).toDate(), QDate(2026, 12, 12));
        QCOMPARE(q.value(10).toTime(), QTime(14, 30, 15));

        // Its items, and what stays open.
        QList<int> naNovom;
        // The new bill's items, listed in RBR order so the collected list can be compared directly
        // with placeno.
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR, Naplaceno, Tura, Podeli FROM zaduzenjestavke WHERE BrojDokumenta = :B ORDER BY RBR"),
            {{QStringLiteral("B"), novi}});
        while (q.next()) {
            naNovom << q.value(0).toInt();
            QCOMPARE(q.value(1).toInt(), 1);
            // The item's starting round, read from the fixture; an item keeps it unless the row
            // names a new round in tura1.
            const int pocetna = STAVKE.at(q.value(0).toInt() - 1).at(0).toInt();
            QCOMPARE(q.value(2).toInt(), tura1 ? tura1 : pocetna);
            // The split mark survives settlement: marked items keep Podeli 1 and all others keep
            // 0.
            QCOMPARE(q.value(3).toInt(), podeli.contains(q.value(0).toInt()) ? 1 : 0);
        }
        QCOMPARE(naNovom, placeno);
        // The open remainder is the complement of placeno over the eight items. For round 2 that
        // is 1, 2, 3, 7 and 8.
        QList<int> ostalo;
        for (int i = 1; i <= STAVKE.size(); ++i) {
            if (!placeno.contains(i))
                ostalo << i;
        }
        QCOMPARE(otvoreneStavke(RACUN), ostalo);
        // The original bill stays open exactly when its items were moved to a new bill.
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), noviRacun ? 0 : 1);
        // The table keeps pointing at the old bill while items remain open, and is cleared to 0
        // once the bill is settled whole.
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), noviRacun ? RACUN : 0);

        // Turnover under the bill that holds the items, nothing under the other.
        QCOMPARE(promet(novi), sortirano(prometRedovi));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), prometRedovi.size());
        // DISTINCT collapses the rows, so the loop checks that every turnover row shares one date,
        // one table and one entry moment.
        q = Baza::izvrsi(db, QStringLiteral("SELECT DISTINCT DatumDok, STO, VremeUneto FROM promet"));
        while (q.next()) {
            QCOMPARE(q.value(0).toDate(), QDate(2026, 12, 12));
            QCOMPARE(q.value(1).toInt(), STO);
            QCOMPARE(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        }
        const QMap<int, double> posle = lager();
        // Every article in the snapshot is checked, so an article that is not listed must keep its
        // stock. The 1e-9 tolerance covers fractional quantities such as 0.06.
        for (auto it = pre.cbegin(); it != pre.cend(); ++it) {
            const double manje = lagerManje.value(QString::number(it.key()), 0.0).toDouble();
            QVERIFY2(qAbs(it.value() - posle.value(it.key()) - manje) < 1e-9,
                     qPrintable(QStringLiteral("artikal %1").arg(it.key())));
        }

        // The receipt: the article file and the receipt file of exactly the paid items.
        if (redovaRacuna < 0) {
            // Cashless HCP: the bill printed from its template in place of the receipt.
            QVERIFY(fajlovi(m_fk).isEmpty());
            QCOMPARE(m_stampano.size(), 1);
            // The print job names the whole-bill template and one copy; the split part uses a
            // different template, checked in a later test.
            QVERIFY2(m_stampano[0].startsWith(QStringLiteral("LRRacun_RACUN.lrf@Racuni x1\n")), qPrintable(m_stampano[0]));
            QVERIFY(m_stampano[0].contains(QStringLiteral("Pica")));
            // The receipt-file checks below do not apply to a printed bill.
            return;
        }
        // Only two files may appear, the article file and the receipt file, both numbered 100001.
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QFile f(m_fk + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString racun = QString::fromUtf8(f.readAll());
        // Each <DATA BCR= element is one item line, so counting them checks that a merged or split
        // beer line has the right count.
        QCOMPARE(racun.count(QStringLiteral("<DATA BCR=")), redovaRacuna);
        QStringList pivo;
        // Collects the quantity of every line with BCR "1" at price 150, in file order, to tell
        // summed beer lines from separate ones.
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("<DATA BCR=\"1\" PRC=\"150\" AMN=\"([^\"]*)\"")).globalMatch(racun))
            pivo << m.captured(1);
        QCOMPARE(pivo, pivoNa150);
        // The card part appears as payment K of 100, and the cash part as payment G of ukupno −
        // 100, written with Formati::opsti.
        QVERIFY(racun.contains(QStringLiteral("<DATA PAY=\"K\" AMN=\"100\"/>")));
        QVERIFY(racun.contains(QStringLiteral("<DATA PAY=\"G\" AMN=\"%1\"/>").arg(Formati::opsti(ukupno - 100))));
        QCOMPARE(r.isporuka.racun.ime, QStringLiteral("RAC_100001.xml"));
    }

    // The amounts: compared in para; the parts must add up to the amount and
    // the amount must still be the scope's total.
    void iznosi_data()
    {
        // Each row splits a bill of 1024.36 into cash, cheque and card, and gives the expected
        // outcome and message.
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<double>("gotovina");
        QTest::addColumn<double>("cek");
        QTest::addColumn<double>("kartica");
        QTest::addColumn<bool>("naplaceno");
        QTest::addColumn<QString>("poruka");

        const QString nedovoljno = QStringLiteral("Nedovoljno za naplatu");
        // Card 100 and cash 924.36 add up to exactly 1024.36.
        QTest::newRow("kartica 100") << 1024.36 << 1024.36 - 100 << 0.0 << 100.0 << true << QString();
        // 24.36 + 500 + 500 = 1024.36, so all three parts together settle the bill.
        QTest::newRow("sve tri") << 1024.36 << 24.36 << 500.0 << 500.0 << true << QString();
        // Paying 1124.36 against 1024.36 is refused with the same message as paying too little.
        QTest::newRow("preplata") << 1024.36 << 1024.36 << 0.0 << 100.0 << false << nedovoljno;
        // One para short, 1024.35, is enough to be refused.
        QTest::newRow("manjak") << 1024.36 << 1024.35 << 0.0 << 0.0 << false << nedovoljno;
        // The parts add up (−10 + 1034.36), but negative cash is refused with its own message.
        QTest::newRow("gotovina ispod 0") << 1024.36 << -10.0 << 0.0 << 1034.36 << false
                                          << QStringLiteral("Nepravilan iznos za naplatu");
        // The request claims a total of 1000 while the bill now holds 1024.36, so the message must
        // quote the current total with a thousands separator.
        QTest::newRow("racun promenjen") << 1000.0 << 1000.0 << 0.0 << 0.0 << false
                                         << QStringLiteral("za naplatu je sada 1,024.36");
    }

    void iznosi()
    {
        QFETCH(double, ukupno);
        QFETCH(double, gotovina);
        QFETCH(double, cek);
        QFETCH(double, kartica);
        QFETCH(bool, naplaceno);
        QFETCH(QString, poruka);

        // A bill of 1024.36 on table 4: 1000 + 2 × 12.18.
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 16 WHERE Sro = 4"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, Tura) VALUES (16, 4, 1)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, Tarifa, STO)"
            " VALUES (16, 1, 6, 1, 1000, '3', 4), (16, 1, 7, 2, 12.18, '3', 4)"));
        // No card part is passed here; the three parts are set directly, in para, just below.
        Zahtev z = zahtev(Opseg::CeoRacun, 0, ukupno);
        z.racun = 16;
        z.sto = 4;
        z.iznosi.gotovina = Formati::uPare(gotovina);
        z.iznosi.cek = Formati::uPare(cek);
        z.iznosi.kartica = Formati::uPare(kartica);
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.naplaceno(), naplaceno);
        // A refusal only needs to contain the expected text; a success must carry no text at all.
        QVERIFY2(poruka.isEmpty() ? r.poruka.isEmpty() : r.poruka.contains(poruka), qPrintable(r.poruka));
        // The outcome is all or nothing: a refused payment leaves the bill open, the table
        // pointing at it, and no files.
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), naplaceno ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), naplaceno ? 0 : 16);
        QCOMPARE(fajlovi(m_fk).size(), naplaceno ? 2 : 0);
        if (naplaceno) {
            // The stored parts must add up to 102436 para, whichever way the amount was split.
            QCOMPARE(Formati::uPare(Baza::vrednost(db, QStringLiteral(
                "SELECT Kes + Cek + Kartica FROM zaduzenje WHERE BrojDokumenta = 16")).toDouble()), 102436);
        }
    }

    // CT and a till without a device family write nothing and settle
    // nothing, in every scope.
    void uredjaji_data()
    {
        // Till type codes are strings; "1" is the CT family here, and "Quelmari" is a value no
        // family takes.
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<QString>("poruka");

        const QString ct = QStringLiteral("Comtrade kasa nije vise podrzana");
        QTest::newRow("CT ceo racun") << "1" << int(Opseg::CeoRacun) << ct;
        QTest::newRow("CT tura") << "1" << int(Opseg::Tura) << ct;
        QTest::newRow("CT podela") << "1" << int(Opseg::Podela) << ct;
        QTest::newRow("nije podesen") << "Quelmari" << int(Opseg::CeoRacun) << QStringLiteral("nije podešen");
    }

    void uredjaji()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(QString, poruka);

        const QMap<int, double> pre = lager();
        // Item 1 is marked so that the split scope has something to settle.
        oznaci({1});
        // The whole-bill total 3127.5 is 3577.5 − 450, because item 1 is set aside for the split.
        Zahtev z = zahtev(Opseg(opseg), 1, opseg == int(Opseg::Podela) ? 450 : opseg == int(Opseg::Tura) ? 2200 : 3127.5);
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        // Every unsupported case must report NijePodrzano, and the outcome must lock (zakljucava).
        QCOMPARE(r.stanje, Ishod::Stanje::NijePodrzano);
        QVERIFY2(r.poruka.contains(poruka), qPrintable(r.poruka));
        QVERIFY(r.zakljucava());
        // Clears the marks placed by oznaci so that only changes made by naplati could show up in
        // the comparison with the snapshot.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 0"));
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        // The HCP counter stays at 100000; a settled HCP bill is the one that produces
        // RAC_100001.xml.
        QCOMPARE(broj(QStringLiteral("SELECT HCPRac FROM cmd WHERE Broj_Kase = 1")), 100000);
    }

    // A delivery bill paid by money in parts (a round, the split part, the
    // whole bill beside its split part): the driver's float is counted once,
    // on the bill that closes the delivery; every part before it carries 0.
    void kusurDostaveUDelovima_data()
    {
        QTest::addColumn<QList<int>>("podeli");      // items set aside for a split beforehand
        QTest::addColumn<QList<int>>("opsezi");      // the payments in order; the last one closes the bill
        QTest::addColumn<QList<int>>("ture");
        QTest::addColumn<QList<double>>("iznosi");
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);
        // In every row the parts add up to the whole 3577.5, here 620 + 2957.5, which is the
        // driver's total checked at the end.
        QTest::newRow("tura pa ostatak") << QList<int>() << QList<int>{T, C} << QList<int>{2, 0}
                                         << QList<double>{620, 2957.5};
        // 757.5 + 2820 = 3577.5.
        QTest::newRow("podela pa ostatak") << QList<int>{1, 7, 8} << QList<int>{P, C} << QList<int>{0, 0}
                                           << QList<double>{757.5, 2820};
        // The whole bill beside the split is paid first (3457.5), and the coffee split part of 120
        // closes the bill.
        QTest::newRow("ceo racun uz podelu pa podela") << QList<int>{7} << QList<int>{C, P} << QList<int>{0, 0}
                                                       << QList<double>{3457.5, 120};
        // Three rounds paid out of order: 307.5 + 2650 + 620 = 3577.5.
        QTest::newRow("tri ture") << QList<int>() << QList<int>{T, T, T} << QList<int>{3, 1, 2}
                                  << QList<double>{307.5, 2650, 620};
    }

    void kusurDostaveUDelovima()
    {
        QFETCH(QList<int>, podeli);
        QFETCH(QList<int>, opsezi);
        QFETCH(QList<int>, ture);
        QFETCH(QList<double>, iznosi);
        // Matches the rbr of the driver inserted next, whose password "22" loads his takings at
        // the end.
        constexpr int VOZAC = 2;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta) VALUES (2, 'Pera', '22', 'Vozac')"));
        oznaci(podeli);
        QList<int> racuni;
        for (int i = 0; i < opsezi.size(); ++i) {
            Zahtev z = zahtev(Opseg(opsezi[i]), ture[i], iznosi[i]);
            // Every part is marked as a delivery by driver 2 with a float of 250; only the last
            // part may keep the 250.
            z.dostava = {1, 250, VOZAC};
            const Ishod r = NaplataPosao::naplati(db, z);
            QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
            racuni << r.broj;
            // The gateway folder is emptied after each payment, so every payment starts from an
            // empty folder.
            QVERIFY(QDir(m_fk).removeRecursively() && QDir().mkpath(m_fk));
        }
        // After the last part, no bill is left open and the table is free.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
        for (int i = 0; i < racuni.size(); ++i) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT KucnaDostava, Vozac, Vozac_Kusur, Ukupno FROM zaduzenje WHERE BrojDokumenta = :B"),
                {{QStringLiteral("B"), racuni[i]}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toInt(), VOZAC);
            // The float of 250 sits only on the bill that closed the delivery; every earlier part
            // carries 0.
            QCOMPARE(q.value(2).toDouble(), i + 1 == racuni.size() ? 250.0 : 0.0);
            QCOMPARE(Formati::uPare(q.value(3).toDouble()), Formati::uPare(iznosi[i]));
        }
        // The driver's takings of the day: the float once, beside the bills' total.
        const auto v = ZaduzenjeKonobaraPosao::ucitaj(db, ZaduzenjeKonobaraPosao::Ko::Vozac, QStringLiteral("22"),
                                                      QDate(2026, 12, 12));
        // The day's takings must count the float once, beside the bills' full 3577.5.
        QVERIFY(v);
        QCOMPARE(v->rbr, VOZAC);
        QCOMPARE(v->kusur, 250.0);
        QCOMPARE(v->ukupno, 3577.5);
    }

    // The families of one receipt file for each bill source: the file in
    // the gateway folder and the work file are the expected ones, the bill
    // settled, the family's counter (if it has one) raised once.
    void porodice_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<QList<int>>("podeli");
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("radni");     // the work file under the path root
        // The cmd counter named here must rise to 1; an empty string means neither BrojCMD nor
        // EIBon may move.
        QTest::addColumn<QString>("brojac");    // the cmd counter it raises
        QTest::addColumn<QString>("golden");
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);
        // The split part used by every split row: items 1, 7 and 8, worth 757.5.
        const QList<int> deo{1, 7, 8};
        QTest::newRow("Galeb ceo racun") << "5" << C << 0 << QList<int>() << 3577.5 << "ABC_1.xml" << "c/kasa/ABC_1.xml"
                                         << "BrojCMD" << "galeb/ABC_celo.xml";
        QTest::newRow("Galeb tura 2") << "5" << T << 2 << QList<int>() << 620.0 << "ABC_1.xml" << "c/kasa/ABC_1.xml"
                                      << "BrojCMD" << "galeb/ABC_tura.xml";
        QTest::newRow("Galeb podela") << "5" << P << 0 << deo << 757.5 << "ABC_1.xml" << "c/kasa/ABC_1.xml"
                                      << "BrojCMD" << "galeb/ABC_podela.xml";
        QTest::newRow("GP 350 ceo racun") << "7" << C << 0 << QList<int>() << 3577.5 << "Prodaja_1.txt"
                                          << "c/kasa/Prodaja_1.txt" << "BrojCMD" << "gp350/Prodaja_celo.txt";
        QTest::newRow("GP 350 podela") << "7" << P << 0 << deo << 757.5 << "Prodaja_1.txt" << "c/kasa/Prodaja_1.txt"
                                       << "BrojCMD" << "gp350/Prodaja_podela.txt";
        QTest::newRow("EI ceo racun") << "3" << C << 0 << QList<int>() << 3577.5 << "00001.bon" << "c/bon/00001.bon"
                                      << "EIBon" << "ei/naplata_celo.bon";
        QTest::newRow("EI podela") << "3" << P << 0 << deo << 757.5 << "00001.bon" << "c/bon/00001.bon" << "EIBon"
                                   << "ei/naplata_podela.bon";
        QTest::newRow("Geneko ceo racun") << "4" << C << 0 << QList<int>() << 3577.5 << "racun.inp"
                                          << "c/kasa/racun.inp" << "" << "geneko/naplata_celo.inp";
        QTest::newRow("Geneko tura 2") << "4" << T << 2 << QList<int>() << 620.0 << "racun.inp" << "c/kasa/racun.inp"
                                       << "" << "geneko/naplata_tura.inp";
        QTest::newRow("INT Raster ceo racun") << "6" << C << 0 << QList<int>() << 3577.5 << "komanda.txt"
                                              << "c/kasa/racun.txt" << "" << "int_raster/naplata_celo.txt";
        QTest::newRow("FP 600 podela") << "8" << P << 0 << deo << 757.5 << "komanda.txt" << "c/kasa/racun.txt" << ""
                                       << "int_raster/naplata_podela_fp600.txt";
    }

    void porodice()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(QList<int>, podeli);
        QFETCH(double, ukupno);
        QFETCH(QString, ime);
        QFETCH(QString, radni);
        QFETCH(QString, brojac);
        QFETCH(QString, golden);
        lozinkeOperatera();
        oznaci(podeli);
        Zahtev z = zahtev(Opseg(opseg), tura, ukupno, 100);
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        // The whole bill settles on RACUN; a round or a split part takes a new number.
        QCOMPARE(r.broj, opseg == int(Opseg::CeoRacun) ? RACUN : POSLEDNJI + 1);
        QCOMPARE(r.isporuka.racun.ime, ime);
        // These families write no article file: the gateway folder holds only the receipt, and its
        // content must match the expected file.
        QVERIFY(!r.isporuka.saArtiklima);
        QCOMPARE(fajlovi(m_fk), QStringList{ime});
        QCOMPARE(procitaj(m_fk + u'/' + ime), ocekivano(golden));
        // The work copy lies under Putanje::koren() at the row's path and must have the same
        // content as the gateway file.
        QCOMPARE(r.isporuka.racun.radni, Putanje::koren() + u'/' + radni);
        QCOMPARE(procitaj(r.isporuka.racun.radni), ocekivano(golden));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = :B"),
                      {{QStringLiteral("B"), r.broj}}), 1);
        // Eight settled items for a whole bill, three for a round or a split part.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Naplaceno = 1")),
                 opseg == int(Opseg::CeoRacun) ? 8 : 3);
        // Both counters are checked in each row, so a family that raised the wrong counter fails
        // as well.
        for (const QString& b : {QStringLiteral("BrojCMD"), QStringLiteral("EIBon")})
            QCOMPARE(broj(QStringLiteral("SELECT %1 FROM cmd WHERE Broj_Kase = 1").arg(b)), b == brojac ? 1 : 0);
        // The HCP counter stays untouched for every family except HCP.
        QCOMPARE(broj(QStringLiteral("SELECT HCPRac FROM cmd WHERE Broj_Kase = 1")), 100000);
    }

    // The rural household service: the refusals in their order and the
    // families that cannot issue it.
    void selo_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<bool>("artikal");
        QTest::addColumn<double>("gotovina");
        QTest::addColumn<double>("kartica");
        QTest::addColumn<int>("stanje");
        QTest::addColumn<QString>("poruka");
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura);
        // The two refusal states: NijeUradjeno for wrong input, NijePodrzano for families that
        // cannot issue the service.
        const int nije = int(Ishod::Stanje::NijeUradjeno), np = int(Ishod::Stanje::NijePodrzano);
        // The rows are ordered as the checks are met; each one is set up so that only the rule it
        // names fails.
        QTest::newRow("round") << "3" << T << true << 2650.0 << 0.0 << nije
                               << "Usluga seoskog domacinstva moze da se naplati samo kroz zaduzenje celog stola.";
        // Without the "Usl.Seoskog Dom." article the service cannot be issued, even with correct
        // amounts.
        QTest::newRow("no article") << "3" << C << false << 3577.5 << 0.0 << nije
                                    << "Ne postoji definisana usluga \"Usl.Seoskog Dom.\".";
        // Cash −100 plus card 3677.5 adds up to the total but is still refused.
        QTest::newRow("cash below 0") << "3" << C << true << -100.0 << 3677.5 << nije << "Nepravilan iznos za naplatu";
        QTest::newRow("too much") << "3" << C << true << 6000.0 << 0.0 << nije << "Nedovoljno za naplatu";
        // 3000 + 500 = 3500 falls short of 3577.5.
        QTest::newRow("too little") << "3" << C << true << 3000.0 << 500.0 << nije << "Nedovoljno za naplatu";
        QTest::newRow("HCP") << "2" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za HCP uredjaje";
        QTest::newRow("Geneko") << "4" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za Geneko uredjaje";
        QTest::newRow("Galeb") << "5" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za Galeb uredjaje";
        // GP 350 names no family in its message; the text is expected exactly as it stands.
        QTest::newRow("GP 350") << "7" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za - uredjaje";
        QTest::newRow("CT") << "1" << C << true << 3577.5 << 0.0 << np << "Comtrade kasa nije vise podrzana";
    }

    void selo()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(bool, artikal);
        QFETCH(double, gotovina);
        QFETCH(double, kartica);
        QFETCH(int, stanje);
        QFETCH(QString, poruka);
        // The service article is added as rbr 9, with tax rate code 4, only for the rows that need
        // it.
        if (artikal)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                            " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg(opseg), opseg == int(Opseg::Tura) ? 1 : 0, opseg == int(Opseg::Tura) ? 2650 : 3577.5);
        z.tipKase = tipKase;
        z.iznosi.gotovina = Formati::uPare(gotovina);
        z.iznosi.kartica = Formati::uPare(kartica);
        // The rural household service has its own entry point, naplatiSelo, not naplati.
        const Ishod r = NaplataPosao::naplatiSelo(db, z);
        QCOMPARE(int(r.stanje), stanje);
        QCOMPARE(r.poruka, poruka);
        // Only an unsupported family locks the outcome; a wrong input leaves it open for another
        // attempt.
        QCOMPARE(r.zakljucava(), stanje == int(Ishod::Stanje::NijePodrzano));
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        // No refusal may touch the second stock counter Kolicina_D.
        QCOMPARE(broj(QStringLiteral("SELECT COALESCE(SUM(Kolicina_D), 0) FROM artikli")), 0);
    }

    // The rural household service through INT Raster: one receipt of the
    // service article at the bill's total.
    void seloNaplaceno()
    {
        lozinkeOperatera();
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                        " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        const QMap<int, double> pre = lager();
        // With a card part of 77.5, cash comes to 3577.5 − 77.5 = 3500, stored as 350000 para.
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5, 77.5);
        z.tipKase = QStringLiteral("6");
        // The general ledger is switched on, yet a turnover row must still be written for the
        // service.
        z.glavnaKnjiga = QStringLiteral("1");   // the service is booked all the same
        const Ishod r = NaplataPosao::naplatiSelo(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.broj, RACUN);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
        QCOMPARE(Formati::uPare(Baza::vrednost(db, QStringLiteral(
                     "SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble()), 350000);
        QCOMPARE(otvoreneStavke(RACUN), QList<int>());
        // One turnover row: the service at the bill's total.
        QCOMPARE(promet(RACUN), QStringList{red(200, 9, 0, 1, 0, 0, 3577.5)});
        // The turnover row takes its tax rate code from the service article.
        QCOMPARE(broj(QStringLiteral("SELECT Tarifa FROM promet")), 4);
        QCOMPARE(broj(QStringLiteral("SELECT UsluznaKolicina FROM promet")), 1);
        // The goods move the second counter only.
        QCOMPARE(lager(), pre);
        // −6.25 and −0.4 equal the whole bill's beer and flour decreases in the naplata rows.
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kolicina_D FROM artikli WHERE rbr = 1")).toDouble(), -6.25);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kolicina_D FROM artikli WHERE rbr = 4")).toDouble(), -0.4);
        // The receipt: one item, the service at the total.
        QCOMPARE(fajlovi(m_fk), QStringList{"komanda.txt"});
        QCOMPARE(procitaj(m_fk + QStringLiteral("/komanda.txt")), ocekivano(QStringLiteral("int_raster/naplata_seosko.txt")));
    }

    // Cashless mode on a family other than HCP: nothing to write or print,
    // the bill is settled; CT still settles nothing.
    void bezgotovinskiBezPisca()
    {
        // Round 2 of 620 is tried twice: first on CT, then on type "6".
        Zahtev z = zahtev(Opseg::Tura, 2, 620);
        z.bezgotovinski = QStringLiteral("1");
        z.tipKase = QStringLiteral("1");
        // Cashless mode does not exempt CT: it is still NijePodrzano and nothing is settled.
        QCOMPARE(NaplataPosao::naplati(db, z).stanje, Ishod::Stanje::NijePodrzano);
        z.tipKase = QStringLiteral("6");
        // Type "6" settles the round on a new bill without writing or printing anything.
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.broj, POSLEDNJI + 1);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QVERIFY(m_stampano.isEmpty());
    }

    // Cashless HCP: the split part printed from its own template; a print
    // that fails settles nothing.
    void bezgotovinskiStampa()
    {
        // Items 1, 7 and 8 are marked so that the split part is 757.5.
        oznaci({1, 7, 8});
        Zahtev z = zahtev(Opseg::Podela, 0, 757.5);
        z.bezgotovinski = QStringLiteral("1");
        Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(m_stampano.size(), 1);
        // The split part prints from the _P template, one copy.
        QVERIFY2(m_stampano[0].startsWith(QStringLiteral("LRRacun_RACUN_P.lrf@Racuni x1\n")), qPrintable(m_stampano[0]));
        QVERIFY(fajlovi(m_fk).isEmpty());

        // The print record and the stock snapshot are reset so the second attempt is judged on its
        // own.
        m_stampano.clear();
        const QMap<int, double> pre = lager();
        z = zahtev(Opseg::Tura, 2, 620);
        z.bezgotovinski = QStringLiteral("1");
        // stampa(false) makes the print fail: the attempt is still recorded, but the round must
        // stay open.
        z.stampa = stampa(false);
        r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Račun nije odštampan i nije naplaćen.")), qPrintable(r.poruka));
        QCOMPARE(m_stampano.size(), 1);
        // After the split took 1, 7 and 8, items 2 to 6 stay open, including round 2's items.
        QCOMPARE(otvoreneStavke(RACUN), QList<int>({2, 3, 4, 5, 6}));
        QCOMPARE(lager(), pre);
    }

    // The payment screen's main road: card on the keypad, "Račun", "Završi račun".
    void ekranGlavniPut()
    {
        // Snimac records every message the screen shows, so an empty record means no error popped
        // up.
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        // Edit1 shows the amount due, and Edit2 the cash, which starts at the full amount.
        QCOMPARE(f->Edit1->value(), 3577.5);
        QCOMPARE(f->Edit2->value(), 3577.5);
        // The item grid is hidden for the whole bill, and "Završi račun" stays disabled until the
        // bill is settled.
        QVERIFY(f->DBGrid1->isHidden());
        QVERIFY(!f->GradBtn13->isEnabled());
        QCOMPARE(f->BROJSTOLA->text(), QStringLiteral("Broj stola 3"));

        // "Kartica" sends the keypad to the card field; 1 followed by three btn10 taps types 1000.
        QTest::mouseClick(f->GradBtn14, Qt::LeftButton);   // "Kartica"
        for (const char* c : {"btn1", "btn10", "btn10", "btn10"})
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(c)), Qt::LeftButton);
        QCOMPARE(f->Edit4->value(), 1000.0);
        // Cash falls to 3577.5 − 1000 = 2577.5.
        QCOMPARE(f->Edit2->value(), 2577.5);

        // A second tap on "Račun" cannot issue a second receipt.
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        // The second tap must not write another receipt; the file count of two below proves it.
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(f->BR_RACUN_PONOVI, RACUN);
        QCOMPARE(f->HCP_RACUN_POM, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(fajlovi(m_fk).size(), 2);
        // After settling, "Račun" and "Odustani" are disabled, "Završi račun" is enabled and
        // Panel4 is shown.
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(!f->GradBtn12->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(f->Panel4->isVisible());
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kartica FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble(),
                 1000.0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble(),
                 2577.5);

        // Closing the screen hides it, returns the selection to the whole bill and frees table 3.
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);   // "Završi račun"
        QVERIFY(f->isHidden());
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
    }

    // A round on the screen: its items listed, its new bill remembered for a
    // repeat; the keypad and the change on the way.
    void ekranTura()
    {
        Poruke::Snimac snimac;
        // Round 1 is chosen before the screen opens, so the screen shows that round's 2650 and its
        // three items.
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 1;
        TFNaplata* f = ekran();
        QCOMPARE(f->Edit1->value(), 2650.0);
        QVERIFY(!f->DBGrid1->isHidden());
        QCOMPARE(f->DBGrid1->rowCount(), 3);
        // The checkbox and GradBtn20 are hidden in the round scope.
        QVERIFY(f->CheckBox1->isHidden());
        QVERIFY(f->GradBtn20->isHidden());

        const auto tapni = [f](const char* ime) {
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(ime)), Qt::LeftButton);
        };
        tapni("GradBtn14");   // card 1000
        for (const char* c : {"btn1", "btn10", "btn10", "btn10"})
            tapni(c);
        // Switching to the cheque starts a new number while the card keeps its 1000.
        tapni("GradBtn15");   // cheque starts a new number; the card stays
        tapni("btn5");
        tapni("btnDecimal");  // "." does nothing
        QCOMPARE(f->Edit3->value(), 5.0);
        QCOMPARE(f->Edit4->value(), 1000.0);
        // 2650 − 5 − 1000 = 1645 in cash.
        QCOMPARE(f->Edit2->value(), 1645.0);
        tapni("GradBtn14");   // card above the amount: cash below 0
        for (const char* c : {"btn9", "btn9", "btn9", "btn9"})
            tapni(c);
        // A card of 9999 drives cash to −7354, which is shown in red.
        QCOMPARE(f->Edit2->value(), 2650.0 - 5 - 9999);
        QVERIFY(f->Edit2->styleSheet().contains(QStringLiteral("#ff9b9b")));
        tapni("GradBtn9");
        // "Račun" refuses negative cash and stays enabled for another try.
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nepravilan iznos za naplatu"));
        QVERIFY(f->GradBtn9->isEnabled());
        // "Poništi" resets all parts: cash back to 2650, cheque and card to 0.
        tapni("GradBtn10");   // "Poništi"
        QCOMPARE(f->Edit2->value(), 2650.0);
        QCOMPARE(f->Edit3->value(), 0.0);
        QCOMPARE(f->Edit4->value(), 0.0);
        f->Edit8->setValue(3000);
        // Given 3000 against 2650, the change is 350; given 2000, it stays at 0 and never goes
        // negative.
        QCOMPARE(f->Edit9->value(), 350.0);
        f->Edit8->setValue(2000);
        QCOMPARE(f->Edit9->value(), 0.0);

        // The earlier refusal is cleared so the settlement is judged on its own messages.
        snimac.obrisi();
        tapni("GradBtn9");
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        // The round settles on a new bill, which is kept for a repeat print.
        QCOMPARE(f->BR_RACUN_PONOVI, POSLEDNJI + 1);
        tapni("GradBtn13");
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        // Other rounds are still open, so table 3 keeps the original bill.
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), RACUN);
    }

    // "Račun" with nothing to pay does nothing; overpaying shows the label.
    void ekranBezNaplate()
    {
        Poruke::Snimac snimac;
        STANJE().SSEL = Opseg::Tura;
        // No items are in round 9, so the amount due is 0.
        STANJE().TURADODAJ = 9;   // no such round: nothing to pay
        TFNaplata* f = ekran();
        QCOMPARE(f->Edit1->value(), 0.0);
        // With nothing to pay, "Račun" shows no message, writes no file and stays enabled.
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY(snimac.tekstovi.isEmpty());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(fajlovi(m_fk).isEmpty());
        QTest::mouseClick(f->GradBtn12, Qt::LeftButton);   // "Odustani"
        QVERIFY(f->isHidden());

        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        QVERIFY(f->Label8->isHidden());
        // Cash of 4000 exceeds the 3577.5 due.
        f->Edit2->setValue(4000);
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        // Overpaying shows Label8 on a running timer and settles nothing.
        QVERIFY(!f->Label8->isHidden());
        QVERIFY(f->Timer1->isActive());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(snimac.tekstovi.isEmpty());
        QVERIFY(fajlovi(m_fk).isEmpty());
        QTest::mouseClick(f->GradBtn12, Qt::LeftButton);
        QVERIFY(!f->naplaceno());
    }
};

// QTEST_MAIN builds the application object that the widget tests need and runs every private slot
// in order.
QTEST_MAIN(TstNaplata)
#include "tst_naplata.moc"
