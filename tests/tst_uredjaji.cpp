// Receipt files of the INT Raster, Geneko and EI Partner devices: bytes of
// every family and bill source against expected files, and the records'
// edge cases (payments, VAT groups, names, the operator's password, the EI
// fields).  The code page is tst_uredjaji_kodna_strana's, the delivery into
// the gateway folder tst_uredjaji_isporuka's.

#include "kod/uredjaj/ei_partner/ei_partner.h"
#include "kod/uredjaj/geneko/geneko.h"
#include "kod/uredjaj/int_raster/int_raster.h"
#include "platforma/formati.h"
#include "platforma/sat.h"
#include "podrska/uredjaji_okvir.h"

#include <QtTest>

// Checks the receipt bytes that IntRaster, Geneko and EiPartner build, through Qt Test data-driven
// pairs where each name_data function fills a table of rows and the matching function with the
// same name runs once per row. The golden pair compares whole outputs against expected files,
// while the others split the bytes into records with redovi and check single fields: payments, VAT
// groups, name cleaning, the operator password and the EI fixed-width numbers. Refusals are
// checked through the greska text and empty bajtovi of the returned SadrzajFajla. Shared setup and
// teardown come from UredjajiOkvir's pripremi, pocni and zavrsi.
class TstUredjaji : public QObject, public UredjajiOkvir {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before any test function, and init and cleanup around every
    // test function, so each row starts from what pocni sets up.
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { zavrsi(); }

    // Every family and bill source against its expected file.
    void golden_data()
    {
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QByteArray>("bajtovi");
        using IntRaster::Izvor;

        const HcpPlacanje intPlacanje = pl(50000, 0, 19045);
        const QList<HcpStavka> reizdat{s(12, "Kafa", "1", 120, 1), s(12, "Kafa", "1", 120, 1),
                                       s(5, "Čaj od nane", "4", 90, 1)};
        const QList<HcpStavka> podela{s(12, "Kafa", "3", 120, 1), s(12, "Kafa", "3", 120, 1)};
        // The price goes in through Formati::izPara(180000), the 1800 that the INT row pays as
        // 1000 cash plus 800 cheque and the EI row pays as 1800 cash.
        const QList<HcpStavka> seosko{s(900, "Usl.Seoskog Dom.", "3", Formati::izPara(180000), 1)};
        QTest::newRow("INT bill") << "int_raster/racun.txt" << bajtovi(IntRaster::racun(intRacun(), intPlacanje, INT));
        // Passing Izvor::Naplata must give the same expected file as the call without a source, so
        // the default source and Naplata must produce identical bytes.
        QTest::newRow("INT repeat") << "int_raster/racun.txt"
                                    << bajtovi(IntRaster::racun(intRacun(), intPlacanje, INT, Izvor::Naplata));
        QTest::newRow("FP 600 bill") << "int_raster/racun_fp600.txt"
                                     << bajtovi(IntRaster::racun(intRacun(), intPlacanje, FP600));
        // An empty payment argument checks a bill with two equal rows and no payment records at
        // all.
        QTest::newRow("INT split, nothing paid") << "int_raster/racun_podela.txt"
                                                 << bajtovi(IntRaster::racun(podela, {}, INT));
        QTest::newRow("INT rural service") << "int_raster/racun_seosko.txt"
                                           << bajtovi(IntRaster::racun(seosko, pl(100000, 80000, 0), INT));
        // The cheque amount 33000 is the sum of the rows, 120 + 120 + 90 = 330.00, and the
        // Reizdavanje source switches the INT group table for tariff "1".
        QTest::newRow("INT re-issue") << "int_raster/racun_reizdavanje.txt"
                                      << bajtovi(IntRaster::racun(reizdat, pl(0, 33000, 0), INT, Izvor::Reizdavanje));
        // These three outputs are compared as returned, without going through bajtovi as the bill
        // results do.
        QTest::newRow("INT finish command") << "int_raster/zavrsetak.txt" << IntRaster::zavrsetak();
        QTest::newRow("INT X report") << "int_raster/x.txt" << IntRaster::xIzvestaj();
        QTest::newRow("INT Z report") << "int_raster/z.txt" << IntRaster::zIzvestaj();

        // The names carry a comma, a ";", a tab and Serbian letters, and one quantity is 0.25, so
        // the expected file also pins the name cleaning and fractional quantities.
        const QList<HcpStavka> gen{s(3, "Coca Cola 0,25 litra", "3", 150, 2), s(8, "Kafa;domaća", "0", 99.5, 1),
                                   s(9, "Čaj", "1", 80, 0.25), s(10, "Vino\tbelo", "X", 400, 1),
                                   s(11, "Rakija šljiva", "4", 200, 1)};
        const HcpPlacanje genPlacanje = pl(30000, 51950, 20000);
        QTest::newRow("Geneko bill") << "geneko/racun.inp" << bajtovi(Geneko::racun(gen, genPlacanje));
        // The same inputs built a second time must match the same file, so the output does not
        // depend on an earlier call.
        QTest::newRow("Geneko repeat") << "geneko/racun.inp" << bajtovi(Geneko::racun(gen, genPlacanje));
        QTest::newRow("Geneko split, nothing paid") << "geneko/racun_podela.inp"
                                                    << bajtovi(Geneko::racun(podela, {}));
        // The card amount 38000 is 120 × 1 + 130 × 2 = 380.00.
        QTest::newRow("Geneko re-issue")
            << "geneko/racun_reizdavanje.inp"
            << bajtovi(Geneko::racun({s(8, "Kafa", "1", 120, 1), s(14, "Espresso sa mlekom", "0", 130, 2)},
                                     pl(0, 0, 38000)));
        QTest::newRow("Geneko X report") << "geneko/x.inp" << Geneko::xIzvestaj();
        QTest::newRow("Geneko Z report") << "geneko/z.inp" << Geneko::zIzvestaj();

        const QList<HcpStavka> ei{s(15, "Kafa", "3", 120.5, 2), s(7, "Pivo Jelen 0,5l\tflaša", "4", 0.125, 0.25),
                                  s(32001, "Čaj od nane", "0", 0.375, 0.0625), s(9, "Sok", "1", 0.29, 0.1875)};
        // A fixed time keeps the EI bytes stable, whereas the tests below use Sat::sada() only
        // where they compare fields that do not depend on the time.
        const QDateTime t(QDate(2025, 3, 7), QTime(9, 5, 3));
        // Each expected EI file is named by the bon number in five digits, 42 giving 00042.bon.
        QTest::newRow("EI bill") << "ei/00042.bon" << bajtovi(EiPartner::bon(42, t, ei, pl(50000, 29, 25000)));
        QTest::newRow("EI split, nothing paid")
            << "ei/00007.bon"
            << bajtovi(EiPartner::bon(7, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)),
                                      {s(12, "Kafa", "3", 120, 1), s(12, "Kafa", "3", 120, 1)}, {}));
        // 99999 is the largest bon number accepted, as eiNeStaje refuses 100000.
        QTest::newRow("EI rural service, last number")
            << "ei/99999.bon"
            << bajtovi(EiPartner::bon(99999, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), seosko, pl(180000, 0, 0)));
    }

    void golden()
    {
        QFETCH(QString, fajl);
        QFETCH(QByteArray, bajtovi);
        // The whole byte array must equal the expected content read for that path, so any
        // difference in order, separators or line endings fails the row.
        QCOMPARE(bajtovi, ocekivano(fajl));
    }

    // The payment records between 51 and 56 (INT) and after the S records
    // (Geneko): only amounts other than 0, cash, cheque, card.
    void placanje_data()
    {
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<qint64>("cek");
        QTest::addColumn<qint64>("kartica");
        QTest::addColumn<QStringList>("intRedovi");
        QTest::addColumn<QStringList>("genRedovi");
        // Amounts are in para: 50000 is written "500" and 12050 "120.5", with no trailing zeros.
        QTest::newRow("500 cash, 120.5 card")
            << qint64(50000) << qint64(0) << qint64(12050)
            << QStringList{"53,1,______,_,__;0;500;", "53,1,______,_,__;2;120.5"}
            << QStringList{"T,1,______,_,__;2;500;;;;", "T,1,______,_,__;0;120.5;;;;"};
        QTest::newRow("cheque only") << qint64(0) << qint64(9999) << qint64(0)
                                     << QStringList{"53,1,______,_,__;1;99.99"}
                                     << QStringList{"T,1,______,_,__;1;99.99;;;;"};
        QTest::newRow("300 cash, 200 card") << qint64(30000) << qint64(0) << qint64(20000)
                                            << QStringList{"53,1,______,_,__;0;300;", "53,1,______,_,__;2;200"}
                                            << QStringList{"T,1,______,_,__;2;300;;;;", "T,1,______,_,__;0;200;;;;"};
        // INT numbers its methods 0 cash, 1 cheque, 2 card, while Geneko uses 2 cash, 1 cheque, 0
        // card, and both write cash first, then cheque, then card.
        QTest::newRow("all three") << qint64(1) << qint64(10) << qint64(123456789)
                                   << QStringList{"53,1,______,_,__;0;0.01;", "53,1,______,_,__;1;0.1",
                                                  "53,1,______,_,__;2;1234567.89"}
                                   << QStringList{"T,1,______,_,__;2;0.01;;;;", "T,1,______,_,__;1;0.1;;;;",
                                                  "T,1,______,_,__;0;1234567.89;;;;"};
        // With no amount above zero no payment record is written, leaving INT with only 51
        // followed directly by 56, and Geneko with only the S record.
        QTest::newRow("nothing") << qint64(0) << qint64(0) << qint64(0) << QStringList() << QStringList();
    }

    void placanje()
    {
        QFETCH(qint64, gotovina);
        QFETCH(qint64, cek);
        QFETCH(qint64, kartica);
        QFETCH(QStringList, intRedovi);
        QFETCH(QStringList, genRedovi);
        const QList<HcpStavka> st{s(1, "Kafa", "3", 1, 1)};
        // The single row at price 1 and tariff "3" gives a fixed head of four records, so only the
        // payment records after it change from row to row.
        const QStringList i = redovi(bajtovi(IntRaster::racun(st, pl(gotovina, cek, kartica), INT)));
        QCOMPARE(i.mid(0, 4), (QStringList{"107,1,______,_,__;4;4;1;1;1 Kafa;1;[NB];0;0;", "48,1,______,_,__;1;1;1;",
                                           "52,1,______,_,__;1;1;", "51,1,______,_,__;"}));
        // Records from the fifth on are the expected payments, and 56 must always close the list.
        QCOMPARE(i.mid(4), intRedovi + QStringList{"56,1,______,_,__;"});
        const QStringList g = redovi(bajtovi(Geneko::racun(st, pl(gotovina, cek, kartica))));
        // Geneko writes no head and no closing record here: the item line and the payment lines
        // make up the whole output.
        QCOMPARE(g, QStringList{"S,1,______,_,__;Kafa;1;1;1;1;4;0;1;"} + genRedovi);
    }

    // VAT group by tariff: the INT table differs between the payment's
    // receipts and a re-issue for tariff "1"; Geneko has one table.  An
    // unknown tariff takes the group of the row before it.
    void grupa_data()
    {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QString>("intNaplata");
        QTest::addColumn<QString>("intReizdavanje");
        QTest::addColumn<QString>("geneko");
        QTest::newRow("0") << "0" << "1" << "1" << "1";
        // Tariff "1" is the only row where the two INT tables differ, group 2 for a bill and group
        // 1 for a re-issue.
        QTest::newRow("1") << "1" << "2" << "1" << "1";
        QTest::newRow("3") << "3" << "4" << "4" << "4";
        QTest::newRow("4") << "4" << "5" << "5" << "5";
        // Only the first character is read, so "30" takes the group of "3", which is 4.
        QTest::newRow("first character counts") << "30" << "4" << "4" << "4";
        // "7" has no group of its own and takes 5 from the "Pivo" row, whose tariff "4" maps to 5.
        QTest::newRow("unknown after 4") << "7" << "5" << "5" << "5";
        QTest::newRow("empty after 4") << "" << "5" << "5" << "5";
    }

    void grupa()
    {
        QFETCH(QString, tarifa);
        QFETCH(QString, intNaplata);
        QFETCH(QString, intReizdavanje);
        QFETCH(QString, geneko);
        // The first row sets group 5 for an unknown tariff to carry over.
        const QList<HcpStavka> st{s(1, "Pivo", "4", 200, 1), s(2, "Kafa", tarifa, 100, 1)};
        // The group is the second field after the prefix, and "2 Kafa" is the article code, a
        // blank and the name.
        const QString red = QStringLiteral("107,1,______,_,__;4;%1;2;100;2 Kafa;1;[NB];0;0;");
        // value(1) picks the second row's item record, since the first record belongs to the
        // "Pivo" row.
        QCOMPARE(redovi(bajtovi(IntRaster::racun(st, {}, INT))).value(1), red.arg(intNaplata));
        QCOMPARE(redovi(bajtovi(IntRaster::racun(st, {}, INT, IntRaster::Izvor::Reizdavanje))).value(1),
                 red.arg(intReizdavanje));
        // Geneko has no re-issue argument: one call covers its only table.
        QCOMPARE(redovi(bajtovi(Geneko::racun(st, {}))).value(1),
                 QStringLiteral("S,1,______,_,__;Kafa;100;1;1;1;%1;0;2;").arg(geneko));
    }

    // An unknown tariff on the first row has no group to carry: the receipt
    // is refused, nothing is written.
    void nepoznataTarifaNaPrvomRedu()
    {
        const QList<HcpStavka> st{s(5, "Sok;jabuka", "9", 100, 1), s(6, "Kafa", "3", 100, 1)};
        // The ";" in "Sok;jabuka" appears as a blank in the message as well.
        const QString poruka = QStringLiteral("Fiskalni račun nije izdat: tarifa \"9\" artikla 5 Sok jabuka nema "
                                              "poresku grupu fiskalnog uređaja. Proverite tarifu artikla.");
        const SadrzajFajla i = IntRaster::racun(st, pl(20000, 0, 0), INT);
        QCOMPARE(i.greska, poruka);
        QCOMPARE(i.bajtovi, QByteArray());
        QCOMPARE(Geneko::racun(st, {}).greska, poruka);

        // The delivery functions must refuse before writing, leaving the folder checked through
        // m_fk empty after each of the two attempts.
        const Isporuka d = IntRaster::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), st, {}, INT);
        QVERIFY(!d.ok);
        QCOMPARE(d.greska, poruka);
        QCOMPARE(sadrzajFoldera(m_fk), QStringList());
        QVERIFY(!Geneko::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), st, {}).ok);
        QCOMPARE(sadrzajFoldera(m_fk), QStringList());
    }

    // Names from data never shift a field: control characters and ";"
    // become blanks, the cut counts letters.
    void naziv_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("intPolje");   // code 7, a blank, the name: 22 characters at most
        QTest::addColumn<QString>("genPolje");   // 16 characters
        QTest::addColumn<QString>("eiPolje");    // 20 characters, padded
        // The cut lengths are 22 for INT including "7 ", 16 for Geneko and 20 for EI, which pads
        // short names with blanks.
        QTest::newRow("25 characters") << "Pljeskavica sa kajmakom X" << "7 Pljeskavica sa kajma"
                                       << "Pljeskavica sa k" << "Pljeskavica sa kajma";
        QTest::newRow("short") << "Čaj" << "7 Čaj" << "Čaj" << "Čaj                 ";
        QTest::newRow("semicolons") << "a;b;;c" << "7 a b  c" << "a b  c" << "a b  c              ";
        // Each control character becomes one blank on its own, so CR LF gives two blanks, not one.
        QTest::newRow("CR LF TAB") << "a\r\nb\tc" << "7 a  b c" << "a  b c" << "a  b c              ";
        QTest::newRow("other control characters") << QStringLiteral("a\x01" "b\x1b" "c\x7f" "d\u0085e")
                                                   << "7 a b c d e" << "a b c d e" << "a b c d e           ";
        QTest::newRow("č ć ž at the cut") << "Ćevapčići u lepinji sa lukom" << "7 Ćevapčići u lepinji "
                                          << "Ćevapčići u lepi" << "Ćevapčići u lepinji ";
        // The base letter with the combining caron counts as one letter and appears in the field
        // as the single letter "č".
        QTest::newRow("combining caron counts one") << QStringLiteral("Sendvic\u030C sa sunkom i sirom")
                                                    << QStringLiteral("7 Sendvič sa sunkom i ")
                                                    << QStringLiteral("Sendvič sa sunko")
                                                    << QStringLiteral("Sendvič sa sunkom i ");
        // An empty name still leaves the INT field as the code and a blank, and the EI field as 20
        // blanks.
        QTest::newRow("empty") << "" << "7 " << "" << "                    ";
    }

    void naziv()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, intPolje);
        QFETCH(QString, genPolje);
        QFETCH(QString, eiPolje);
        const QList<HcpStavka> st{s(7, naziv, "3", 10, 1)};
        QCOMPARE(redovi(bajtovi(IntRaster::racun(st, {}, INT))).value(0),
                 QStringLiteral("107,1,______,_,__;4;4;7;10;%1;1;[NB];0;0;").arg(intPolje));
        QCOMPARE(redovi(bajtovi(Geneko::racun(st, {}))),
                 QStringList{QStringLiteral("S,1,______,_,__;%1;10;1;1;1;4;0;7;").arg(genPolje)});
        // The EI bon holds two records for one item and no payment; the second is the item.
        const QStringList e = redovi(bajtovi(EiPartner::bon(1, Sat::sada(), st, {})));
        QCOMPARE(e.size(), 2);
        // After "200" and the 20-character name come the price 10 as "000001000", the quantity 1
        // as "00001000", the code 7 padded to 13 characters and the tariff "3" last.
        QCOMPARE(e[1], QStringLiteral("200") + eiPolje + QStringLiteral("000001000" "00001000" "00" "7            " "0" "3"));
    }

    // The 48 record's password: one digit for INT Raster, four for FP 600.
    void lozinka_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<QString>("ishod");
        const QString jedna = QStringLiteral("Fiskalni račun nije izdat: lozinka operatera za INT Raster mora imati "
                                             "jednu cifru (podešavanje INT_LOZINKA u Lotvar.ini).");
        const QString cetiri = QStringLiteral("Fiskalni račun nije izdat: lozinka operatera za INT Raster FP 600 mora "
                                              "imati četiri cifre (podešavanje FP600_LOZINKA u Lotvar.ini).");
        QTest::newRow("6, one digit") << "6" << "3" << "48,1,______,_,__;1;3;1;";
        // Only the leading "8" of the type selects FP 600, as the plain "8" rows below get the FP
        // 600 message too.
        QTest::newRow("8, four digits") << "8 - INT Raster FP 600" << "0000" << "48,1,______,_,__;1;0000;1;";
        QTest::newRow("6, four digits") << "6" << "1234" << jedna;
        QTest::newRow("8, one digit") << "8" << "1" << cetiri;
        // Four characters are not enough: a ";" among them fails the four-digit rule.
        QTest::newRow("8, a separator inside") << "8" << "1;23" << cetiri;
        QTest::newRow("6, empty") << "6" << "" << jedna;
        QTest::newRow("not INT Raster") << "4" << "1" << "Fiskalni račun nije izdat: uređaj \"4\" nije INT Raster.";
    }

    void lozinka()
    {
        QFETCH(QString, tip);
        QFETCH(QString, lozinka);
        QFETCH(QString, ishod);
        // The {tip, lozinka} pair replaces the INT and FP600 arguments used elsewhere.
        const SadrzajFajla r = IntRaster::racun({s(1, "Kafa", "3", 1, 1)}, {}, {tip, lozinka});
        // The 48 record is the second record, so a successful result is compared by that line and
        // a refusal by its message.
        QCOMPARE(r.ok() ? redovi(r.bajtovi).value(1) : r.greska, ishod);
    }

    // EI fields: zero padding, halves to even, amounts straight from para,
    // the largest values each field holds.
    void eiBrojevi_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("polja");   // price and quantity fields
        // The price takes nine digits with two decimals and the quantity eight with three: 120.5
        // is "000012050" and 2 is "00002000".
        QTest::newRow("120.5 x 2") << 120.5 << 2.0 << "00001205000002000";
        QTest::newRow("quantity 0.25") << 1.0 << 0.25 << "00000010000000250";
        // Halves round to even: 0.125 becomes 0.12 and 0.0005 becomes 0.000.
        QTest::newRow("0.125 half down to even") << 0.125 << 0.0005 << "00000001200000000";
        QTest::newRow("0.375 half up to even") << 0.375 << 0.0015 << "00000003800000002";
        QTest::newRow("10.125 and 0.0625") << 10.125 << 0.0625 << "00000101200000062";
        // 0.1 + 0.2 is slightly above 0.3 as a double, and 0.29 slightly below, yet the fields
        // still read 0.300 and 0.29.
        QTest::newRow("0.29 stored below") << 0.29 << 0.1 + 0.2 << "00000002900000300";
        // 9999999.99 and 99999.999 fill every digit; eiNeStaje refuses anything larger.
        QTest::newRow("largest") << 9999999.99 << 99999.999 << "99999999999999999";
        QTest::newRow("zero") << 0.0 << 0.0 << "00000000000000000";
    }

    void eiBrojevi()
    {
        QFETCH(double, cena);
        QFETCH(double, kolicina);
        QFETCH(QString, polja);
        const QStringList e = redovi(bajtovi(EiPartner::bon(1, Sat::sada(), {s(15, "Kafa", "3", cena, kolicina)}, {})));
        // Offset 23 skips "200" and the 20-character name, so the 17 characters are the price
        // field followed by the quantity field.
        QCOMPARE(e.value(1).mid(23, 17), polja);
    }

    void eiPlacanje_data()
    {
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<qint64>("cek");
        QTest::addColumn<qint64>("kartica");
        QTest::addColumn<QStringList>("zapisi");
        // Each record is "3", the amount in para in 13 digits and a method in two digits: 00 cash,
        // 01 cheque, 02 card.
        QTest::newRow("500 cash, 250 card") << qint64(50000) << qint64(0) << qint64(25000)
                                            << QStringList{"3000000005000000", "3000000002500002"};
        QTest::newRow("cheque 0.29") << qint64(0) << qint64(29) << qint64(0) << QStringList{"3000000000002901"};
        // 99999999999 para is 999,999,999.99, the top of the range that eiNeStaje refuses one para
        // above.
        QTest::newRow("largest") << qint64(99999999999) << qint64(1) << qint64(0)
                                 << QStringList{"3009999999999900", "3000000000000101"};
        QTest::newRow("nothing: ends with the last item") << qint64(0) << qint64(0) << qint64(0) << QStringList();
    }

    void eiPlacanje()
    {
        QFETCH(qint64, gotovina);
        QFETCH(qint64, cek);
        QFETCH(qint64, kartica);
        QFETCH(QStringList, zapisi);
        const QStringList e =
            redovi(bajtovi(EiPartner::bon(1, Sat::sada(), {s(15, "Kafa", "3", 1, 1)}, pl(gotovina, cek, kartica))));
        // Payment records start at the third record, after the first record and the one item.
        QCOMPARE(e.mid(2), zapisi);
    }

    // A value the fixed field cannot hold refuses the bon.
    void eiNeStaje_data()
    {
        QTest::addColumn<int>("broj");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<QString>("poruka");
        // The message prints the rejected price as given, 1e7 as "10000000".
        QTest::newRow("price 10,000,000") << 1 << 1e7 << 1.0 << qint64(0)
                                          << "Fiskalni račun nije izdat: cena 10000000 artikla 15 Kafa nije od 0 do 9,999,999.99.";
        QTest::newRow("negative price") << 1 << -1.0 << 1.0 << qint64(0)
                                        << "Fiskalni račun nije izdat: cena -1 artikla 15 Kafa nije od 0 do 9,999,999.99.";
        QTest::newRow("quantity 100,000") << 1 << 1.0 << 100000.0 << qint64(0)
                                          << "Fiskalni račun nije izdat: količina 100000 artikla 15 Kafa nije od 0 do 99,999.999.";
        QTest::newRow("negative quantity") << 1 << 1.0 << -2.0 << qint64(0)
                                           << "Fiskalni račun nije izdat: količina -2 artikla 15 Kafa nije od 0 do 99,999.999.";
        // 100000000000 para is 1,000,000,000.00, one para above the largest amount the field
        // holds.
        QTest::newRow("amount 1,000,000,000") << 1 << 1.0 << 1.0 << qint64(100000000000)
                                              << "Fiskalni račun nije izdat: iznos 1,000,000,000.00 nije od 0 do 999,999,999.99.";
        // Bon numbers 0 and 100000 are both outside 1 to 99999.
        QTest::newRow("bon 100000") << 100000 << 1.0 << 1.0 << qint64(0)
                                    << "Fiskalni račun nije izdat: broj bona 100000 nije od 1 do 99999.";
        QTest::newRow("bon 0") << 0 << 1.0 << 1.0 << qint64(0)
                               << "Fiskalni račun nije izdat: broj bona 0 nije od 1 do 99999.";
    }

    void eiNeStaje()
    {
        QFETCH(int, broj);
        QFETCH(double, cena);
        QFETCH(double, kolicina);
        QFETCH(qint64, gotovina);
        QFETCH(QString, poruka);
        const SadrzajFajla r = EiPartner::bon(broj, Sat::sada(), {s(15, "Kafa", "3", cena, kolicina)}, pl(gotovina, 0, 0));
        QCOMPARE(r.greska, poruka);
        // A refused bon carries no bytes at all, not a partial file.
        QCOMPARE(r.bajtovi, QByteArray());
    }
};

// QTEST_MAIN supplies main for this test object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstUredjaji)
#include "tst_uredjaji.moc"
