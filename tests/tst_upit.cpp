// The query layer: line-addressed texts, typed parameters, placeholders,
// the grid model and its literal filter.

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/baza/upit.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <stdexcept>

// Qt Test cases for the query class Upit, its result set Skup, the grid model SkupModel and the
// proxy SkupFilter, mostly checked through the values a real server returns. A single connection
// opened in initTestCase is kept in the member db and used by every slot that runs SQL.
// Data-driven slots take their rows from the matching _data function through QFETCH. Model and
// filter tests build Skup objects directly from column names and rows, so they need no server. The
// metatype declaration lets TipParametra be a column of those data tables.
Q_DECLARE_METATYPE(TipParametra)

class TstUpit : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    // Qt runs this once before any other slot, so every query below opens on this one connection.
    void initTestCase() { db = TestBaza::otvori(); }

    void linije()
    {
        // Lines are addressed from 1, and the empty QString still counts as a line.
        Upit u(QStringLiteral("Q"), {QStringLiteral("select 1 as a"), QString(), QStringLiteral("limit 1")});
        QCOMPARE(u.brojLinija(), 3);
        QCOMPARE(u.linija(1), QStringLiteral("select 1 as a"));
        QCOMPARE(u.linija(2), QString());
        u.setLine(2, QStringLiteral(", 2 as b"));
        // sql() joins the lines with "\n": "select 1 as a" + "\n" + ", 2 as b" + "\n" + "limit 1".
        QCOMPARE(u.sql(), QStringLiteral("select 1 as a\n, 2 as b\nlimit 1"));
        // Only 1..brojLinija() is valid, so 0 and 4 throw for a three-line query.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u.setLine(0, QString()));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u.setLine(4, QString()));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u.linija(4));
        // The copy is a separate query.
        Upit kopija = u;
        kopija.setLine(2, QString());
        QCOMPARE(u.linija(2), QStringLiteral(", 2 as b"));
        // vrednost reads the current row of the last open result, so it must follow otvori.
        u.otvori(db);
        QCOMPARE(u.vrednost(QStringLiteral("b")).toInt(), 2);
    }

    void tackaZarez_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row ends its statement with a semicolon followed by something different: nothing,
        // blanks, empty lines, or a blank before it and CRLF after.
        QTest::newRow("on the last line") << QStringLiteral("select 7 as x\nfrom dual;");
        QTest::newRow("then blanks") << QStringLiteral("select 7 as x;  ");
        QTest::newRow("then empty lines") << QStringLiteral("select 7 as x;\n\n");
        QTest::newRow("blank before") << QStringLiteral("select 7 as x ;\r\n");
    }
    void tackaZarez()
    {
        QFETCH(QString, sql);
        Upit u(sql);
        // No semicolon may remain anywhere in the stored text, whatever follows it.
        QVERIFY(!u.sql().contains(QLatin1Char(';')));
        // otvori returns the opened result, so vrednost can be chained onto it.
        QCOMPARE(u.otvori(db).vrednost(QStringLiteral("x")).toInt(), 7);
    }

    // Names without regard to case, a name used twice, quoted text, comments
    // and ":=" left alone.  (Results compare the parameters: a column that is
    // a bare parameter has no type when the statement is prepared.)
    void placeholderi()
    {
        Upit u(QStringLiteral("select (:A = 5) as a, (:a + 1 = 6) as b, ':A' as c, \":B\" as d, -- it's :C\n"
                              "(@v := 3) as e, 'it''s :A' as f, 'x\\':A' as g, (:B = 'b') as h, /* ' :D */ 'y' as i"));
        // A name spelled :A and :a is listed once, and C, which appears only in a comment, is not
        // listed.
        QCOMPARE(u.imenaUTekstu(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        // Setting a name that the text does not contain throws instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u.postavi(QStringLiteral("C"), 1));
        // Setting "a" also sets :A: A = 5 makes a = 1, and 5 + 1 = 6 makes b = 1.
        u.postavi(QStringLiteral("a"), 5);
        // param accepts the name with its leading colon and returns a reference that can be
        // assigned.
        u.param(QStringLiteral(":B")) = QStringLiteral("b");
        const Skup& s = u.otvori(db);
        QCOMPARE(s.vrednost(QStringLiteral("a")).toInt(), 1);
        QCOMPARE(s.vrednost(QStringLiteral("b")).toInt(), 1);
        QCOMPARE(s.vrednost(QStringLiteral("c")).toString(), QStringLiteral(":A"));
        QCOMPARE(s.vrednost(QStringLiteral("d")).toString(), QStringLiteral(":B"));
        QCOMPARE(s.vrednost(QStringLiteral("e")).toInt(), 3);
        QCOMPARE(s.vrednost(QStringLiteral("f")).toString(), QStringLiteral("it's :A"));
        QCOMPARE(s.vrednost(QStringLiteral("g")).toString(), QStringLiteral("x':A"));
        QCOMPARE(s.vrednost(QStringLiteral("h")).toInt(), 1);
        QCOMPARE(s.vrednost(QStringLiteral("i")).toString(), QStringLiteral("y"));
    }

    void parametri()
    {
        // X is declared as Ceo before any value is set.
        Upit u(QStringLiteral("Q"), {QStringLiteral("select (:X = 42) as x, (:X is null) as n")},
               {{QStringLiteral("X"), TipParametra::Ceo}});
        // A name that is neither declared nor in the text is a mistake.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u.postavi(QStringLiteral("Y"), 1));
        // One that a replaced line brings in is known from then on.
        u.setLine(1, QStringLiteral("select (:X = 42) as x, (:X is null) as n, (:Y = 't') as y"));
        // Y comes only from the text, so it gets type Netipiziran.
        u.postavi(QStringLiteral("Y"), QStringLiteral("t"));
        QCOMPARE(u.tip(QStringLiteral("Y")), TipParametra::Netipiziran);
        // Never set: NULL.
        QCOMPARE(u.otvori(db).vrednost(QStringLiteral("n")).toInt(), 1);
        QCOMPARE(u.vrednost(QStringLiteral("y")).toInt(), 1);
        // A value of another type keeps the declared type...
        u.postavi(QStringLiteral("X"), QStringLiteral(" 42 "));
        // The declared Ceo type converts " 42 " to 42 despite the blanks, so x = 1.
        QCOMPARE(u.otvori(db).vrednost(QStringLiteral("x")).toInt(), 1);
        u.postavi(QStringLiteral("X"), QStringLiteral("4a"));
        // "4a" cannot become an integer, so otvori throws and the query is not left open.
        QVERIFY_THROWS_EXCEPTION(BazaGreska, u.otvori(db));
        QVERIFY(!u.otvoren());
        // ...unless it is set as another type, which then stays.
        u.postavi(QStringLiteral("X"), QStringLiteral("42.0"), TipParametra::Tekst);
        QCOMPARE(u.tip(QStringLiteral("X")), TipParametra::Tekst);
        // Comparing with '42.0' as a string holds only because the value is bound as text; 42 as a
        // number would not equal that string.
        u.setLine(1, QStringLiteral("select (:X = '42.0') as x"));
        QCOMPARE(u.otvori(db).vrednost(QStringLiteral("x")).toInt(), 1);
    }

    void vezivanje_data()
    {
        QTest::addColumn<TipParametra>("tip");
        QTest::addColumn<QVariant>("ulaz");
        // Each row gives a type, an input and the value that zaVezivanje must produce for binding.
        QTest::addColumn<QVariant>("vezano");  // invalid: conversion refused
        // 2024-03-01 06:00:05.120 is shared by rows that show what each type keeps from it.
        const QDateTime dt(QDate(2024, 3, 1), QTime(6, 0, 5, 120));
        QTest::newRow("date drops the time") << TipParametra::Datum << QVariant(dt) << QVariant(QStringLiteral("2024-03-01"));
        QTest::newRow("date from program text") << TipParametra::Datum << QVariant(QStringLiteral("01.03.2024")) << QVariant(QStringLiteral("2024-03-01"));
        QTest::newRow("date-time keeps milliseconds") << TipParametra::DatumVreme << QVariant(dt) << QVariant(QStringLiteral("2024-03-01 06:00:05.120"));
        // A date alone becomes midnight for a date-time, but row 119 shows it is refused for a
        // time.
        QTest::newRow("date-time from a date") << TipParametra::DatumVreme << QVariant(QDate(2024, 3, 1)) << QVariant(QStringLiteral("2024-03-01 00:00:00.000"));
        QTest::newRow("date-time from text") << TipParametra::DatumVreme << QVariant(QStringLiteral("2024-03-01 06:00:00")) << QVariant(QStringLiteral("2024-03-01 06:00:00.000"));
        QTest::newRow("time from text") << TipParametra::Vreme << QVariant(QStringLiteral("06:05")) << QVariant(QStringLiteral("06:05:00"));
        // Hour 25 is out of range, so the conversion throws.
        QTest::newRow("bad time") << TipParametra::Vreme << QVariant(QStringLiteral("25:00")) << QVariant();
        QTest::newRow("time from a date") << TipParametra::Vreme << QVariant(QDate(2024, 3, 1)) << QVariant();
        QTest::newRow("time from date-time") << TipParametra::Vreme << QVariant(dt) << QVariant(QStringLiteral("06:00:05"));
        QTest::newRow("untyped date") << TipParametra::Netipiziran << QVariant(QDate(2024, 3, 1)) << QVariant(QStringLiteral("2024-03-01"));
        QTest::newRow("untyped number") << TipParametra::Netipiziran << QVariant(2.5) << QVariant(2.5);
        QTest::newRow("integer from text") << TipParametra::Ceo << QVariant(QStringLiteral("12")) << QVariant(qlonglong(12));
        QTest::newRow("integer from a date") << TipParametra::Ceo << QVariant(QDate(2024, 3, 1)) << QVariant();
        QTest::newRow("float from text") << TipParametra::Realan << QVariant(QStringLiteral("1.25")) << QVariant(1.25);
        // Only a point is taken as the decimal separator, so "1,25" is refused.
        QTest::newRow("float from bad text") << TipParametra::Realan << QVariant(QStringLiteral("1,25")) << QVariant();
        QTest::newRow("text from number") << TipParametra::Tekst << QVariant(7) << QVariant(QStringLiteral("7"));
        // Month 13 makes the date text invalid.
        QTest::newRow("bad date text") << TipParametra::Datum << QVariant(QStringLiteral("2024-13-01")) << QVariant();
    }
    void vezivanje()
    {
        QFETCH(TipParametra, tip);
        QFETCH(QVariant, ulaz);
        QFETCH(QVariant, vezano);
        // An invalid expected value marks a row where the conversion must throw.
        if (!vezano.isValid()) {
            QVERIFY_THROWS_EXCEPTION(BazaGreska, Upit::zaVezivanje(QStringLiteral("P"), tip, ulaz));
            return;
        }
        const QVariant v = Upit::zaVezivanje(QStringLiteral("P"), tip, ulaz);
        // The type is compared first, so a value with the right content but the wrong QVariant
        // type fails.
        QCOMPARE(v.typeId(), vezano.typeId());
        QCOMPARE(v, vezano);
    }

    // Server-side: a date parameter compares as a date, a date-time with its
    // time; against text joined by concat() the comparison is textual.
    void poredjenjeNaServeru_data()
    {
        QTest::addColumn<QString>("izraz");
        QTest::addColumn<TipParametra>("tip");
        QTest::addColumn<QVariant>("vrednost");
        QTest::addColumn<int>("ocekivano");
        const QDateTime sest(QDate(2024, 3, 1), QTime(6, 0));
        // The time 06:00 is dropped, so the date-only value equals DATE '2024-03-01'.
        QTest::newRow("date column = date from date-time")
            << "DATE '2024-03-01' = :P" << TipParametra::Datum << QVariant(sest) << 1;
        QTest::newRow("datetime column <= same second")
            << "TIMESTAMP '2024-03-01 06:00:00' <= :P" << TipParametra::DatumVreme << QVariant(sest) << 1;
        QTest::newRow("datetime column >= same second")
            << "TIMESTAMP '2024-03-01 06:00:00' >= :P" << TipParametra::DatumVreme << QVariant(sest) << 1;
        QTest::newRow("datetime column > earlier second")
            << "TIMESTAMP '2024-03-01 06:00:01' > :P" << TipParametra::DatumVreme << QVariant(sest) << 1;
        // concat gives the text "2024-03-01 06:00:00", and the bound "2024-03-01 06:00:00.000" is
        // longer with the same start, so the text compares lower: >= gives 0 and <= gives 1.
        QTest::newRow("joined text >= same second")
            << "concat(DATE '2024-03-01', ' ', TIME '06:00:00') >= :P" << TipParametra::DatumVreme << QVariant(sest) << 0;
        QTest::newRow("joined text <= same second")
            << "concat(DATE '2024-03-01', ' ', TIME '06:00:00') <= :P" << TipParametra::DatumVreme << QVariant(sest) << 1;
        QTest::newRow("date column = midnight date-time")
            << "DATE '2024-03-01' = :P" << TipParametra::DatumVreme << QVariant(QDate(2024, 3, 1)) << 1;
    }
    void poredjenjeNaServeru()
    {
        QFETCH(QString, izraz);
        QFETCH(TipParametra, tip);
        QFETCH(QVariant, vrednost);
        QFETCH(int, ocekivano);
        // The expression is wrapped as "select (expr) as r", with P declared using the row's type.
        Upit u(QStringLiteral("Q"), {QStringLiteral("select (") + izraz + QStringLiteral(") as r")},
               {{QStringLiteral("P"), tip}});
        u.postavi(QStringLiteral("P"), vrednost);
        QCOMPARE(u.otvori(db).vrednost(QStringLiteral("r")).toInt(), ocekivano);
    }

    void izvrsiIGreske()
    {
        // The table is emptied first so the inserted keys 1 and 2 cannot collide with earlier
        // rows.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM sto"));
        // :S appears twice and takes one value, so S = 1 inserts keys 1 and 2.
        Upit ins(QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (:S, 0), (:S + 1, 0);"));
        ins.postavi(QStringLiteral("S"), 1);
        // izvrsi returns the number of affected rows.
        QCOMPARE(ins.izvrsi(db), 2);
        Upit upd(QStringLiteral("UPDATE sto SET Racun = :R WHERE Sro >= :S"));
        upd.postavi(QStringLiteral("R"), 0);
        upd.postavi(QStringLiteral("S"), 1);
        QCOMPARE(upd.izvrsi(db), 2);  // matched rows, though nothing changed
        try {
            // Running the same insert again repeats keys 1 and 2, which must make the server
            // report a duplicate key.
            ins.izvrsi(db);
            QFAIL("duplicate key accepted");
        } catch (const BazaGreska& e) {
            QCOMPARE(e.kod(), 1062);
            // The error carries the statement text with its placeholders rather than the bound
            // values.
            QVERIFY(e.sql().contains(QStringLiteral(":S + 1")));
        }
        Upit los(QStringLiteral("select nema from sto"));
        // An unknown column makes otvori throw.
        QVERIFY_THROWS_EXCEPTION(BazaGreska, los.otvori(db));
    }

    void model()
    {
        // Naziv and naziv differ only in case, which the header check below relies on.
        Skup s({QStringLiteral("Naziv"), QStringLiteral("Cena"), QStringLiteral("Datum"), QStringLiteral("naziv")},
               {{QStringLiteral("kafa*"), 120.5, QDate(2024, 3, 1), QStringLiteral("a")},
                {QStringLiteral("Kafa"), 90.0, QDate(2024, 1, 9), QVariant()},
                {QStringLiteral("čaj o'neil"), 1000.0, QVariant(), QStringLiteral("b")}});
        SkupModel m;
        m.postavi(s);
        QCOMPARE(m.columnCount(), 4);
        // The second column whose name matches another regardless of case is shown with a "_1"
        // suffix.
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("naziv_1"));
        // The display text is 120.5 for the double, dd.MM.yyyy for a date, and empty for NULL.
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("120.5"));
        QCOMPARE(m.index(0, 2).data().toString(), QStringLiteral("01.03.2024"));
        QCOMPARE(m.index(1, 3).data().toString(), QString());
        // Title and format find their column regardless of case: "CENA" and "cena" both mean Cena.
        m.postaviNaslov(QStringLiteral("CENA"), QStringLiteral("Cena (din)"));
        m.postaviFormat(QStringLiteral("cena"), [](const QVariant& v) { return QStringLiteral("#") + v.toString(); });
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cena (din)"));
        // The formatter gets the raw 90.0, whose text is "90", and adds "#".
        QCOMPARE(m.index(1, 1).data().toString(), QStringLiteral("#90"));
        // VrednostRole returns the raw value, untouched by the formatter.
        QCOMPARE(m.index(1, 1).data(SkupModel::VrednostRole).toDouble(), 90.0);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("nacin");
        QTest::addColumn<QStringList>("ostaje");
        // The mode is stored in the table as an int and cast back to SkupFilter::Nacin in the
        // test.
        const int sadrzi = int(SkupFilter::Nacin::Sadrzi);
        const int pocinje = int(SkupFilter::Nacin::Pocinje);
        // The star matches only itself and is not a wildcard, so only "kafa*" stays.
        QTest::newRow("star is a character") << "Naziv" << "*" << sadrzi << QStringList{"kafa*"};
        QTest::newRow("question mark too") << "Naziv" << "?" << sadrzi << QStringList{};
        QTest::newRow("apostrophe") << "Naziv" << "o'n" << sadrzi << QStringList{"čaj o'neil"};
        QTest::newRow("any case") << "Naziv" << "KAFA" << sadrzi << QStringList{"kafa*", "Kafa"};
        // The plain letter c also matches č.
        QTest::newRow("č by its plain letter") << "Naziv" << "caj" << sadrzi << QStringList{"čaj o'neil"};
        // The prefix is tested on the displayed text "120.5", "90" and "1000", so the rows
        // starting with "1" stay.
        QTest::newRow("prefix") << "Cena" << "1" << pocinje << QStringList{"kafa*", "čaj o'neil"};
        QTest::newRow("contains on numbers") << "Cena" << "00" << sadrzi << QStringList{"čaj o'neil"};
        // Dates are filtered on their shown text: "01.03.2024" contains ".03." but "09.01.2024"
        // does not, and NULL shows nothing.
        QTest::newRow("program date text") << "Datum" << ".03." << sadrzi << QStringList{"kafa*"};
        QTest::newRow("empty text: all") << "Naziv" << "" << sadrzi << QStringList{"kafa*", "Kafa", "čaj o'neil"};
        QTest::newRow("unknown column: none") << "Nema" << "a" << sadrzi << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, tekst);
        QFETCH(int, nacin);
        QFETCH(QStringList, ostaje);
        Skup s({QStringLiteral("Naziv"), QStringLiteral("Cena"), QStringLiteral("Datum")},
               {{QStringLiteral("kafa*"), 120.5, QDate(2024, 3, 1)},
                {QStringLiteral("Kafa"), 90.0, QDate(2024, 1, 9)},
                {QStringLiteral("čaj o'neil"), 1000.0, QVariant()}});
        SkupModel m;
        m.postavi(s);
        SkupFilter f;
        f.setSourceModel(&m);
        // If filters accumulated, "zzz" on Cena would hide every row in every case.
        f.postaviFilter(QStringLiteral("Cena"), QStringLiteral("zzz"));  // replaced by the next one
        f.postaviFilter(kolona, tekst, SkupFilter::Nacin(nacin));
        QStringList redovi;
        // Column 0 (Naziv) is read in filter order to identify which rows remain.
        for (int i = 0; i < f.rowCount(); ++i)
            redovi << f.index(i, 0).data().toString();
        QCOMPARE(redovi, ostaje);
        // Removing the filter brings back all three rows.
        f.ukloniFilter();
        QCOMPARE(f.rowCount(), 3);
    }

    // The filter follows its column by name when the query is reopened.
    void filterPosleNovogSkupa()
    {
        SkupModel m;
        m.postavi(Skup({QStringLiteral("Naziv"), QStringLiteral("Cena")},
                       {{QStringLiteral("kafa"), 1.0}, {QStringLiteral("sok"), 2.0}}));
        SkupFilter f;
        f.setSourceModel(&m);
        // The lower-case name still finds Naziv, and only "sok" contains "ok".
        f.postaviFilter(QStringLiteral("naziv"), QStringLiteral("ok"));
        QCOMPARE(f.rowCount(), 1);
        // Naziv is now in column 1, and the filter finds it there by name: "sok" and "tok" contain
        // "ok".
        m.postavi(Skup({QStringLiteral("rbr"), QStringLiteral("Naziv")},
                       {{1, QStringLiteral("kafa")}, {2, QStringLiteral("sok")}, {3, QStringLiteral("tok")}}));
        QCOMPARE(f.rowCount(), 2);
        QCOMPARE(f.index(0, 1).data().toString(), QStringLiteral("sok"));
        // Without a column named Naziv, no row passes, as with an unknown column.
        m.postavi(Skup({QStringLiteral("rbr")}, {{1}}));
        QCOMPARE(f.rowCount(), 0);
    }

    void sortiranje()
    {
        // Numbers as numbers (a text sort would put 1000 before 90), NULL first.
        Skup s({QStringLiteral("Naziv"), QStringLiteral("Cena")},
               {{QStringLiteral("b"), 120.5}, {QStringLiteral("a"), 90.0}, {QStringLiteral("c"), 1000.0},
                {QStringLiteral("d"), QVariant()}});
        SkupModel m;
        m.postavi(s);
        SkupFilter f;
        f.setSourceModel(&m);
        // The lambda joins column k's shown values in the filter's current row order.
        const auto kolona = [&](int k) {
            QStringList l;
            for (int i = 0; i < f.rowCount(); ++i)
                l << f.index(i, k).data().toString();
            return l.join(QLatin1Char(','));
        };
        // The first click sorts ascending with NULL first: d, then 90, 120.5 and 1000.
        f.klikNaNaslov(1);
        QCOMPARE(kolona(0), QStringLiteral("d,a,b,c"));
        // A second click on the same column reverses the order and puts NULL last.
        f.klikNaNaslov(1);
        QCOMPARE(kolona(0), QStringLiteral("c,b,a,d"));
        f.klikNaNaslov(0);  // another column starts ascending
        QCOMPARE(kolona(0), QStringLiteral("a,b,c,d"));
        // poslednjaSortirana reports the column clicked most recently.
        QCOMPARE(f.poslednjaSortirana(), 0);
        f.klikNaNaslov(1);  // and the first keeps its own direction
        // Column 1 was left descending, and this third click on it gives ascending order again.
        QCOMPARE(kolona(0), QStringLiteral("d,a,b,c"));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is defined
// in this .cpp.
QTEST_MAIN(TstUpit)
#include "tst_upit.moc"
