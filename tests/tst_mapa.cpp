// The table map: what each tile shows after a recolouring, read by table
// number; the look's colour texts; placement from the settings file; taps
// on a tile and on its reservation strip; a tile's picture after every
// change of what it shows.

#include "kod/baza/baza.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "platforma/ini.h"
#include "podrska/testbaza.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate DANAS(2024, 5, 10);

// Builds the named-parameter map for Baza::izvrsi from key/value pairs. Keys are converted as
// Latin-1, so they must be plain ASCII names such as "S". A repeated key replaces the earlier one,
// so the last value wins.
QVariantMap par(std::initializer_list<std::pair<const char*, QVariant>> v)
{
    QVariantMap m;
    for (const auto& [k, x] : v)
        m.insert(QString::fromLatin1(k), x);
    return m;
}

// Linear search by table number. It returns the first match, or nullptr when the number is absent.
// The pointer points into the vector, so it stays valid only while that vector is not changed or
// destroyed.
const Mapa::StanjeStola* nadji(const QVector<Mapa::StanjeStola>& s, int sro)
{
    for (const auto& x : s)
        if (x.sro == sro)
            return &x;
    return nullptr;
}

} // namespace

// Each test function starts from an emptied database (see init). The private helpers insert the
// exact rows that Mapa::ucitaj reads: tables, staff, bills and reservations.
class TstMapa : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Adds a table row. Racun 0 is read as a free table, and any other value as an occupied one.
    // Prikazi works as the table's lobby in these tests: prikaziLobi(s, 1) shows Prikazi 1 and
    // hides Prikazi 2, and 0 places the table in no lobby.
    void sto(int sro, int racun = 0, int prikazi = 1)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, :R, :P)"),
                     par({{"S", sro}, {"R", racun}, {"P", prikazi}}));
    }
    // Adds a staff member with a fixed password and returns its rbr. It reads the rbr back as
    // MAX(rbr), so it relies on each new row getting the largest rbr. Indikator 2 is used for the
    // driver rows below.
    int konobar(const QString& ime, int indikator = 0)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar, lozinka, Indikator) VALUES (:K, '0', :I)"),
                     par({{"K", ime}, {"I", indikator}}));
        return Baza::vrednost(db, QStringLiteral("SELECT MAX(rbr) FROM konobar")).toInt();
    }
    // Adds a bill (zaduzenje) for a table, naming who opened it and its driver, where 0 means no
    // driver. BrojDokumenta is what the table's Racun points at.
    void racun(int broj, int sto, int izdao, int vozac = 0)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, RacunIzdao, Vozac, Tura)"
                                        " VALUES (:B, :S, :I, :V, 1)"),
                     par({{"B", broj}, {"S", sto}, {"I", izdao}, {"V", vozac}}));
    }
    // Adds a reservation for four people, at 20:00 unless a time is given. Only reservations whose
    // Datum equals the day passed to Mapa::ucitaj should reach a tile.
    void rezervacija(int sto, const QString& ime, const QDate& dan, const QTime& vreme = QTime(20, 0))
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO rezervacije (BrojStola, Ime, Datum, Vreme, Broj)"
                                        " VALUES (:S, :I, :D, :V, 4)"),
                     par({{"S", sto}, {"I", ime}, {"D", dan}, {"V", vreme}}));
    }

private slots:
    // The connection is opened once for the whole run.
    void initTestCase() { db = TestBaza::otvori(); }
    // Runs before every test function, so rows from one test never reach the next.
    void init() { TestBaza::isprazni(db); }

    // Hex texts after "$" are read with red in the low byte. So "$00FF8000" gives red 0x00, green
    // 0x80, blue 0xFF. Decimal 16777215 is 0xFFFFFF, which is white. Surrounding spaces are
    // allowed. Empty text, words, a bare "$", negative numbers and a non-zero top byte give no
    // colour.
    void boja_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ima");
        QTest::addColumn<QColor>("boja");
        QTest::newRow("podrazumevana slobodna") << "$00CECECE" << true << QColor(0xCE, 0xCE, 0xCE);
        QTest::newRow("hex: plava, zelena, crvena") << "$00FF8000" << true << QColor(0x00, 0x80, 0xFF);
        QTest::newRow("crvena decimalno") << "255" << true << QColor(255, 0, 0);
        QTest::newRow("bela decimalno") << "16777215" << true << QColor(255, 255, 255);
        QTest::newRow("razmaci") << " 255 " << true << QColor(255, 0, 0);
        QTest::newRow("prazno") << "" << false << QColor();
        QTest::newRow("tekst") << "Quelmari" << false << QColor();
        QTest::newRow("samo dolar") << "$" << false << QColor();
        QTest::newRow("negativna") << "-1" << false << QColor();
        QTest::newRow("sistemska boja") << "$8000000F" << false << QColor();
    }
    void boja()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, ima);
        QFETCH(QColor, boja);
        // An empty optional has no colour to compare, so the colour is only checked when one is
        // expected.
        const auto b = Mapa::boja(tekst);
        QCOMPARE(b.has_value(), ima);
        if (ima)
            QCOMPARE(*b, boja);
    }

    // What a recolouring gives a tile, by state and look.
    void prikaz_data()
    {
        QTest::addColumn<int>("racun");
        QTest::addColumn<QString>("slobodna");
        QTest::addColumn<QString>("zauzeta");
        QTest::addColumn<QColor>("boja");
        QTest::addColumn<bool>("natpisi");     // captions set at all
        QTest::addColumn<QString>("natpis");
        QTest::addColumn<QString>("donji");
        // The look strings store the bytes reversed, so "$00C8B5F9" becomes QColor(0xF9, 0xB5,
        // 0xC8). A free tile shows its number as the caption with an empty lower line. An occupied
        // tile shows the opener's name, with the number below it.
        const QColor slobodna(0xCE, 0xCE, 0xCE), zauzeta(0xF9, 0xB5, 0xC8);
        QTest::newRow("slobodan") << 0 << "$00CECECE" << "$00C8B5F9" << slobodna << true << "7" << "";
        QTest::newRow("zauzet") << 44 << "$00CECECE" << "$00C8B5F9" << zauzeta << true << "Marko" << "7";
        // When the look for the tile's state is empty or unreadable, the tile falls back to silver
        // when free or red when occupied. In that case both captions are left unset rather than
        // filled.
        QTest::newRow("slobodan, bez boje: srebrna") << 0 << "" << "$00C8B5F9" << QColor(0xC0, 0xC0, 0xC0) << false << "" << "";
        QTest::newRow("zauzet, bez boje: crvena") << 44 << "$00CECECE" << "" << QColor(255, 0, 0) << false << "" << "";
        QTest::newRow("neispravna boja kao prazna") << 44 << "$00CECECE" << "plava" << QColor(255, 0, 0) << false << "" << "";
    }
    void prikaz()
    {
        QFETCH(int, racun);
        QFETCH(QString, slobodna);
        QFETCH(QString, zauzeta);
        QFETCH(QColor, boja);
        QFETCH(bool, natpisi);
        QFETCH(QString, natpis);
        QFETCH(QString, donji);
        // Only the bill number and the look change between rows. The table number 7 and the opener
        // "Marko" stay fixed, which is why "7" and "Marko" appear as expected captions.
        Mapa::StanjeStola s;
        s.sro = 7;
        s.racun = racun;
        s.konobar = QStringLiteral("Marko");
        Mapa::Izgled iz;
        iz.slobodna = slobodna;
        iz.zauzeta = zauzeta;
        const Mapa::PrikazStola p = Mapa::prikaz(s, iz);
        QCOMPARE(p.boja, boja);
        QCOMPARE(p.natpis.has_value(), natpisi);
        QCOMPARE(p.donji.has_value(), natpisi);
        if (natpisi) {
            QCOMPARE(*p.natpis, natpis);
            QCOMPARE(*p.donji, donji);
        }
    }

    void vozacDostava()
    {
        Mapa::StanjeStola s;
        s.sro = 1;
        s.racun = 5;
        s.vozac = QStringLiteral("Dostava");
        // A driver named "Dostava" gets BOJA_DOSTAVE as its text colour, and any other driver gets
        // white. The default look is enough for this.
        QCOMPARE(Mapa::prikaz(s, {}).vozacTekst, Mapa::BOJA_DOSTAVE);
        s.vozac = QStringLiteral("Pera");
        QCOMPARE(Mapa::prikaz(s, {}).vozacTekst, QColor(Qt::white));
    }

    // Tables are read by number, whatever order the rows come in; rows
    // without a tile are left out.
    void ucitajPoBrojuStola()
    {
        const int marko = konobar(QStringLiteral("Marko"));
        const int vozac = konobar(QStringLiteral("Dostava"), 2);
        // The rows are inserted out of order: 5, 2, 201, 0, 1, 3. The expected result is 1, 2, 3,
        // 5, so the rows come back sorted and tables 0 and 201 are dropped.
        sto(5, 105, 2);
        sto(2);
        sto(201, 301);
        sto(0);
        sto(1, 101);
        sto(3, 103);
        // Table 5's bill names both an opener and a driver. Table 1's opener has no staff row, and
        // table 3 points at bill 103, which has no row at all.
        racun(105, 5, marko, vozac);
        racun(101, 1, 999);   // an opener with no staff row
        // Table 2 has two reservations today, and table 5 has one for tomorrow, which must not
        // show.
        rezervacija(2, QStringLiteral("Anić"), DANAS);
        rezervacija(2, QStringLiteral("Zorić"), DANAS);
        rezervacija(5, QStringLiteral("Sutra"), DANAS.addDays(1));

        const auto s = Mapa::ucitaj(db, DANAS);
        QList<int> brojevi;
        for (const auto& x : s)
            brojevi << x.sro;
        QCOMPARE(brojevi, (QList<int>{1, 2, 3, 5}));

        const auto* pet = nadji(s, 5);
        QCOMPARE(pet->racun, 105);
        QCOMPARE(pet->prikazi, 2);
        QCOMPARE(pet->izdao, marko);
        QCOMPARE(pet->konobar, QStringLiteral("Marko"));
        QCOMPARE(pet->vozac, QStringLiteral("Dostava"));
        // The reservation for tomorrow is left out, so table 5 shows none.
        QVERIFY(pet->rezervacija.isEmpty());
        QCOMPARE(nadji(s, 2)->rezervacija, QStringLiteral("Zorić"));   // the name that sorts last
        QVERIFY(nadji(s, 2)->konobar.isEmpty());
        QVERIFY(nadji(s, 1)->zauzet());
        QVERIFY(nadji(s, 1)->konobar.isEmpty());
        // A table whose bill row is missing is still occupied, with no name.
        QVERIFY(nadji(s, 3)->zauzet());
        QVERIFY(nadji(s, 3)->vozac.isEmpty());
    }

    void tablaPrimeniILobi()
    {
        const int marko = konobar(QStringLiteral("Marko"));
        sto(1, 0, 1);
        sto(2, 102, 1);
        sto(3, 0, 2);
        racun(102, 2, marko);
        rezervacija(1, QStringLiteral("Petrović"), DANAS);

        // Table 1 is free but reserved, table 2 is occupied by Marko, and table 3 is in lobby 2.
        TablaStolova t;
        Mapa::Izgled iz;
        iz.slobodna = QStringLiteral("$00CECECE");
        iz.zauzeta = QStringLiteral("$00C8B5F9");
        const auto s = Mapa::ucitaj(db, DANAS);
        t.primeni(s, iz);
        QCOMPARE(t.ploca(2)->natpis(), QStringLiteral("Marko"));
        QCOMPARE(t.ploca(2)->donji(), QStringLiteral("2"));
        QCOMPARE(t.ploca(2)->boja(), *Mapa::boja(iz.zauzeta));
        QCOMPARE(t.ploca(1)->natpis(), QStringLiteral("1"));
        // A reserved free tile keeps its number as the caption and puts the guest's name in the
        // upper strip (gornji).
        QCOMPARE(t.ploca(1)->gornji(), QStringLiteral("Petrović"));
        QVERIFY(t.ploca(1)->donji().isEmpty());

        // Only tiles whose table is in lobby 1 stay visible. Tile 4 has no table row, so it stays
        // hidden in every mode.
        t.prikaziLobi(s, 1);
        QVERIFY(!t.ploca(1)->isHidden());
        QVERIFY(!t.ploca(2)->isHidden());
        QVERIFY(t.ploca(3)->isHidden());
        QVERIFY(t.ploca(4)->isHidden());   // no table row
        // Passing no lobby shows every table that has a row.
        t.prikaziLobi(s, std::nullopt);
        QVERIFY(!t.ploca(3)->isHidden());
        QVERIFY(t.ploca(4)->isHidden());

        // Paid at another till: free at the next recolouring.
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 2"));
        // The tile only changes after a fresh read is passed to primeni. The old state list still
        // shows table 2 as occupied.
        t.primeni(Mapa::ucitaj(db, DANAS), iz);
        QCOMPARE(t.ploca(2)->natpis(), QStringLiteral("2"));
        QVERIFY(t.ploca(2)->donji().isEmpty());
    }

    // A lobby without tables (a new site's map: every table in no lobby)
    // says how tables are placed; a table shown in any way takes the text
    // off, and the text never takes a tap meant for the map.
    void praznaMapaUputstvo()
    {
        for (int n = 1; n <= 3; ++n)
            sto(n, 0, 0);
        TablaStolova t;
        // The map is given a fixed size and shown, so the hint has real geometry to check and to
        // click on.
        t.resize(1000, 700);
        t.show();
        const auto s = Mapa::ucitaj(db, DANAS);
        t.prikaziLobi(s, 1);
        QVERIFY(t.uputstvo()->isVisible());
        QVERIFY(t.uputstvo()->text().contains(QStringLiteral("Namesti stolove")));
        // Because the hint ignores the mouse, the click on its centre reaches the map and counts
        // as a background tap.
        QVERIFY(t.uputstvo()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(t.rect().contains(t.uputstvo()->geometry()));
        QSignalSpy pozadina(&t, &TablaStolova::pozadinaTapnuta);
        QTest::mouseClick(&t, Qt::LeftButton, {}, t.uputstvo()->geometry().center());
        QCOMPARE(pozadina.size(), 1);

        t.ploca(2)->show();   // the arrangement's "Prikaži"
        QVERIFY(!t.uputstvo()->isVisible());
        // The hint follows the tiles' visibility directly, not only calls to prikaziLobi.
        t.ploca(2)->hide();
        QVERIFY(t.uputstvo()->isVisible());
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Prikazi = 1 WHERE Sro = 3"));
        t.prikaziLobi(Mapa::ucitaj(db, DANAS), 1);
        QVERIFY(!t.uputstvo()->isVisible());
    }

    // The hint's every line is inside its frame, and the frame is no taller
    // than its text, on the map's usual sizes (a 1280 x 1024 screen's map is
    // about 1280 wide) and on narrow ones, however the map was sized before.
    void uputstvoStajeUOkvir_data()
    {
        // Each row's sizes are applied in turn, so a later size checks that the hint fits again
        // after the map was resized from an earlier one.
        QTest::addColumn<QList<QSize>>("velicine");
        QTest::newRow("1280x1024") << QList<QSize>{{1280, 816}};
        QTest::newRow("1024x768") << QList<QSize>{{1024, 560}};
        QTest::newRow("uska") << QList<QSize>{{360, 600}};
        QTest::newRow("uska pa siroka") << QList<QSize>{{500, 600}, {1280, 816}};
        QTest::newRow("siroka pa uska") << QList<QSize>{{1280, 816}, {420, 600}, {800, 400}};
    }
    void uputstvoStajeUOkvir()
    {
        QFETCH(QList<QSize>, velicine);
        TablaStolova t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // An empty state list leaves lobby 1 with no tiles, so the hint is shown.
        t.prikaziLobi({}, 1);
        QLabel* u = t.uputstvo();
        QVERIFY(u->isVisible());
        for (const QSize& v : std::as_const(velicine)) {
            t.resize(v);
            // A resize of a shown window can reach the widget later, so the size is awaited before
            // the geometry is measured.
            QTRY_COMPARE(t.size(), v);
            QVERIFY(t.rect().contains(u->geometry()));
            // border 1 + padding 16 on each side, as its style sheet says
            const int okvir = 17;
            // The text is measured wrapped at the frame's inner width, with a very tall limit, so
            // the result is only the height the text needs. For a 400 px wide label, that inner
            // width is 366 px.
            const QRect tekst = QFontMetrics(u->font()).boundingRect(
                QRect(0, 0, u->width() - 2 * okvir, 100000), Qt::AlignCenter | Qt::TextWordWrap, u->text());
            QVERIFY2(tekst.height() <= u->height() - 2 * okvir,
                     qPrintable(QStringLiteral("%1 px wide: the text needs %2 px, the frame holds %3 px")
                                    .arg(v.width())
                                    .arg(tekst.height())
                                    .arg(u->height() - 2 * okvir)));
            // The height must match heightForWidth, so the frame is exactly as tall as its wrapped
            // text needs.
            QCOMPARE(u->height(), u->heightForWidth(u->width()));
        }
    }

    void polozaj()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("Lotvar.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Left and Top become x and y, so S3 gives QRect(200, 100, 90, 70) with the fallback
        // height. The lower-case section and key [s4] height are still found for "S4". The
        // unreadable Top=x keeps the fallback y of 2. S5 has no section, so it keeps the whole
        // fallback.
        f.write("[S3]\r\nTop=100\r\nLeft=200\r\nWidth=90\r\n[s4]\r\nheight=50\r\nTop=x\r\n");
        f.close();
        const IniFajl ini(f.fileName());
        QCOMPARE(Mapa::polozaj(ini, QStringLiteral("S3"), QRect(1, 2, 70, 70)), QRect(200, 100, 90, 70));
        QCOMPARE(Mapa::polozaj(ini, QStringLiteral("S4"), QRect(1, 2, 70, 70)), QRect(1, 2, 70, 50));
        QCOMPARE(Mapa::polozaj(ini, QStringLiteral("S5"), QRect(1, 2, 70, 70)), QRect(1, 2, 70, 70));

        TablaStolova t;
        // Tile 3 is placed from its section. Tile 7 has none, so it keeps pocetniPolozaj(7).
        t.postaviPolozaje(ini);
        QCOMPARE(t.ploca(3)->geometry(), QRect(200, 100, 90, 70));
        QCOMPARE(t.ploca(7)->geometry(), Mapa::pocetniPolozaj(7));
    }

    // A tap on a tile is the tap of its table; on the reservation strip,
    // the reservation's.
    // A tile drawn once keeps its picture until what it shows changes: after
    // each change it looks exactly as a tile drawn fresh in that state.
    void slikaPloce_data()
    {
        // Rows 0 to 3 change only what the tile shows. Row 4 changes its look through
        // postaviIzgled, and row 5 resizes it to 110 x 80.
        QTest::addColumn<int>("promena");
        QTest::newRow("colour") << 0;
        QTest::newRow("caption and number") << 1;
        QTest::newRow("reservation strip") << 2;
        QTest::newRow("driver marker") << 3;
        QTest::newRow("round shape, another font") << 4;
        QTest::newRow("size") << 5;
    }
    void slikaPloce()
    {
        QFETCH(int, promena);
        Mapa::PrikazStola pre;
        pre.boja = QColor(0xCE, 0xCE, 0xCE);
        pre.natpis = QStringLiteral("7");
        pre.donji = QString();
        Mapa::PrikazStola posle = pre;
        switch (promena) {
        case 0: posle.boja = QColor(0xF9, 0xB5, 0xC8); break;
        case 1: posle.natpis = QStringLiteral("Marko"); posle.donji = QStringLiteral("7"); break;
        case 2: posle.gornji = QStringLiteral("Petrović"); break;
        case 3: posle.vozac = QStringLiteral("Dostava"); posle.vozacTekst = Qt::white; break;
        default: break;
        }
        QFont drugi(QStringLiteral("Verdana"));
        drugi.setPixelSize(14);
        // The size is set before primeni, and the look changes only on the changed pass, so both
        // tiles reach the same final state by different paths.
        const auto postavi = [&](PlocaStola& t, bool promenjena) {
            t.resize(promenjena && promena == 5 ? QSize(110, 80) : QSize(70, 70));
            if (promenjena && promena == 4)
                t.postaviIzgled(2, drugi, Qt::blue);
            t.primeni(promenjena ? posle : pre);
        };
        QWidget roditelj;
        // Both tiles share a parent. ploca is drawn first in the old state and then changed, while
        // sveza is only ever drawn in the new state. Equal pictures show that nothing from the
        // first drawing is left behind.
        PlocaStola ploca(7, &roditelj), sveza(7, &roditelj);
        postavi(ploca, false);
        const QImage prva = ploca.grab().toImage();
        postavi(ploca, true);
        postavi(sveza, true);
        const QImage druga = ploca.grab().toImage();
        QCOMPARE(druga, sveza.grab().toImage());
        // Each change must alter the picture, otherwise the equality above would prove nothing.
        QVERIFY(druga != prva);
    }

    void tapovi()
    {
        TablaStolova t;
        t.resize(1600, 800);
        t.show();
        QSignalSpy sto(&t, &TablaStolova::stoTapnut);
        QSignalSpy rez(&t, &TablaStolova::rezervacijaTapnuta);
        QSignalSpy pozadina(&t, &TablaStolova::pozadinaTapnuta);
        Mapa::StanjeStola s;
        s.sro = 12;
        s.rezervacija = QStringLiteral("Ilić");
        // Only table 12 gets a state, and it has a reservation. Tile 13 keeps no reservation, so
        // its top edge is not a strip.
        t.primeni({s}, {});
        // The click at y 5 falls on tile 12's reservation strip, and the one at y 50 falls on its
        // body. The same y 5 on tile 13 is a plain table tap.
        QTest::mouseClick(t.ploca(12), Qt::LeftButton, {}, QPoint(35, 5));
        QTest::mouseClick(t.ploca(12), Qt::LeftButton, {}, QPoint(35, 50));
        QTest::mouseClick(t.ploca(13), Qt::LeftButton, {}, QPoint(35, 5));
        // This is the far corner of the large map, where the click hits no tile and is counted as
        // a background tap.
        QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(1590, 790));
        QCOMPARE(rez.size(), 1);
        QCOMPARE(rez.at(0).at(0).toInt(), 12);
        QCOMPARE(sto.size(), 2);
        QCOMPARE(sto.at(0).at(0).toInt(), 12);
        QCOMPARE(sto.at(1).at(0).toInt(), 13);
        QCOMPARE(pozadina.size(), 1);
    }

    // A recolouring reads every table, its bill's opener and driver and
    // the day's reservations in one statement, however many tables there are.
    void ucitajJednimCitanjem()
    {
        const int marko = konobar(QStringLiteral("Marko"));
        const int vozac = konobar(QStringLiteral("Dostava"), 2);
        // Every third table of 40 is occupied, with bill 100 + n. Of those, the even ones have the
        // driver, so table 6 has a driver and table 9 has none.
        for (int n = 1; n <= 40; ++n)
            sto(n, n % 3 == 0 ? 100 + n : 0);
        for (int n = 3; n <= 40; n += 3)
            racun(100 + n, n, marko, n % 2 == 0 ? vozac : 0);
        rezervacija(4, QStringLiteral("Anić"), DANAS);
        QVector<Mapa::StanjeStola> s;
        // razgovora counts the statements run inside the lambda. Loading all 40 tables, their
        // bills and reservations must take exactly one.
        QCOMPARE(TestBaza::razgovora(db, [&] { s = Mapa::ucitaj(db, DANAS); }), 1);
        QCOMPARE(s.size(), 40);
        QCOMPARE(nadji(s, 4)->rezervacija, QStringLiteral("Anić"));
        QCOMPARE(nadji(s, 6)->vozac, QStringLiteral("Dostava"));
        QCOMPARE(nadji(s, 9)->konobar, QStringLiteral("Marko"));
        QVERIFY(nadji(s, 9)->vozac.isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstMapa)
#include "tst_mapa.moc"
