// Bounds of what a user enters: quantities, prices, an item's value,
// discounts, amounts of money and the driver's float, each refused with its
// text before anything is written; a total beyond what para can hold is
// never counted as 0; a guest name is cut on a character boundary.

#include "kod/baza/baza.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The expected refusal texts. Each test compares what the code returns against these exactly, so
// any change in wording there has to be made here too.
const QString KOLICINA = QStringLiteral("Količina mora biti između 0.001 i 99999, sa najviše tri decimale.");
const QString CENA = QStringLiteral("Cena mora biti između 0.01 i 9,999,999.99, sa najviše dve decimale.");
// The price change answers zero and negative prices with this text, while Granice::cena answers
// the same values with CENA.
const QString CENA_NULA = QStringLiteral("Cena ne moze da bude 0");
const QString VREDNOST =
    QStringLiteral("Vrednost stavke (količina puta cena) ne može biti veća od 9,999,999.99.");
const QString IZNOS = QStringLiteral("Iznos mora biti između 0 i 9,999,999.99, sa najviše dve decimale.");
const QString RACUN =
    QStringLiteral("Iznos za naplatu je veći od 9,999,999.99. Naplatite račun po turama ili ga podelite.");
const QString POPUST = QStringLiteral("Popust mora biti od 0 do 100 %.");
const QString KUSUR = QStringLiteral("Kusur vozača mora biti između 0 i 1,000.00.");

// Every bill in these tests is opened at this table. After a refused entry, its sto row must still
// show Racun 0.
constexpr int STO = 3;
// init binds these button numbers to articles, and tap passes one of them as the tapped button.
constexpr int DUGME_KAFA = 1, DUGME_USLUGA = 2, DUGME_SKUPO = 3, DUGME_NAJSKUPLJE = 4;
// NaN fails every comparison, so a range check refuses it only if it demands in-range values. The
// NaN rows require that refusal from each check.
const double NAN_ = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Each private slot is a test. QtTest calls initTestCase once, then init before every test
// function and before every data row, so each case starts from a fresh Sala state and four
// buttons.
class TstGranice : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    Sala::Osnova o;

    // Inserts a button row that maps number rbr to article artikal, with a fixed label.
    void dugme(int rbr, int artikal)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, 'x', :A)"),
                     {{"R", rbr}, {"A", artikal}});
    }
    // Counts every stored item. Each refused entry must leave it at 0.
    int stavki()
    {
        return Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke"));
    }
    // Builds an entry request as if waiter o.ana tapped button dugme at table STO with the typed
    // quantity text. racun defaults to 0, and gost passes an open bill instead.
    UnosPosao::Zahtev tap(int dugme, const QString& kolicina, int racun = 0)
    {
        UnosPosao::Zahtev z;
        z.sto = STO;
        z.racun = racun;
        z.kasa = 1;
        z.konobar = o.ana;
        z.imeKonobara = QStringLiteral("Ana");
        z.dugme = dugme;
        z.kolicina = kolicina;
        return z;
    }

private slots:
    // Opens the test database once, and every later step uses it.
    void initTestCase()
    {
        db = TestBaza::otvori();
    }

    // Sala::pocni resets the state. Then the button table is emptied and refilled: o.kafa, a
    // service article at 150, one at 5,000,000 and one at 9,999,999.99.
    void init()
    {
        o = Sala::pocni(db, 10);
        Baza::izvrsi(db, QStringLiteral("DELETE FROM dugme"));
        dugme(DUGME_KAFA, o.kafa);
        const int usluga = Sala::artikal(db, QStringLiteral("Usluga"), 150);
        // The service article gets VrstaArtikli 4. The fifteen-nines entry row and the dialog test
        // tap its button.
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET VrstaArtikli = 4 WHERE rbr = :R"), {{"R", usluga}});
        dugme(DUGME_USLUGA, usluga);
        // At 5,000,000 a quantity of 2 makes 10,000,000.00, one para past 9,999,999.99, which the
        // "skupo dva puta" row expects refused.
        dugme(DUGME_SKUPO, Sala::artikal(db, QStringLiteral("Skupo"), 5000000));
        dugme(DUGME_NAJSKUPLJE, Sala::artikal(db, QStringLiteral("Najskuplje"), 9999999.99));
    }

    // The checks themselves, at and around each bound.
    void provere_data()
    {
        // provera names the Granice function to call, a and b are its arguments (b is read only by
        // vrednost), and poruka is the expected text, empty for acceptance.
        QTest::addColumn<QString>("provera");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("poruka");
        const auto red = [](const char* ime, const char* p, double a, double b, const QString& poruka) {
            QTest::newRow(ime) << QString::fromLatin1(p) << a << b << poruka;
        };
        // Pairs around each bound: 0.001 is accepted and 0.0009 just under it is refused; 99999 is
        // accepted and 99999.001 is refused.
        red("kolicina najmanja", "kolicina", 0.001, 0, QString());
        red("kolicina ispod", "kolicina", 0.0009, 0, KOLICINA);
        red("kolicina nula", "kolicina", 0, 0, KOLICINA);
        red("kolicina negativna", "kolicina", -1, 0, KOLICINA);
        red("kolicina najveca", "kolicina", 99999, 0, QString());
        red("kolicina preko", "kolicina", 99999.001, 0, KOLICINA);
        // Three decimals pass and a fourth (2.1255) is refused, even though the value is in range.
        red("kolicina tri decimale", "kolicina", 2.125, 0, QString());
        red("kolicina cetiri decimale", "kolicina", 2.1255, 0, KOLICINA);
        red("kolicina NaN", "kolicina", NAN_, 0, KOLICINA);
        red("cena najmanja", "cena", 0.01, 0, QString());
        red("cena nula", "cena", 0, 0, CENA);
        red("cena negativna", "cena", -5, 0, CENA);
        red("cena najveca", "cena", 9999999.99, 0, QString());
        red("cena preko", "cena", 10000000, 0, CENA);
        // 1.005 carries a third decimal, so it must be refused rather than rounded to a
        // two-decimal price.
        red("cena tri decimale", "cena", 1.005, 0, CENA);
        // 1e300 is beyond any count of para a qint64 holds. The check must refuse it instead of
        // converting it.
        red("cena van para", "cena", 1e300, 0, CENA);
        // 99999 × 99.99 = 9,998,900.01 is within the bound. 99999 × 150 = 14,999,850 is past it.
        red("vrednost na granici", "vrednost", 99999, 99.99, QString());
        red("vrednost preko", "vrednost", 99999, 150, VREDNOST);
        // 999999999999999 × 150 is about 1.5e17 dinars, or 1.5e19 para, past qint64's roughly
        // 9.22e18. It must still come back as VREDNOST and not as a wrapped small value.
        red("vrednost prelivanje", "vrednost", 999999999999999.0, 150, VREDNOST);
        // Unlike a price, an amount of 0 is accepted.
        red("iznos nula", "iznos", 0, 0, QString());
        red("iznos najveci", "iznos", 9999999.99, 0, QString());
        red("iznos preko", "iznos", 10000000, 0, IZNOS);
        red("iznos negativan", "iznos", -0.01, 0, IZNOS);
        red("iznos tri decimale", "iznos", 12.345, 0, IZNOS);
    }
    void provere()
    {
        QFETCH(QString, provera);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, poruka);
        // Any provera other than kolicina, cena or vrednost falls through to Granice::iznos.
        const QString r = provera == QLatin1String("kolicina") ? Granice::kolicina(a)
                          : provera == QLatin1String("cena")   ? Granice::cena(a)
                          : provera == QLatin1String("vrednost") ? Granice::vrednost(a, b)
                                                                 : Granice::iznos(a);
        QCOMPARE(r, poruka);
    }

    // The order entry: a refused quantity or value writes nothing, opens no
    // bill and puts the quantity back to 1.
    void unos_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<double>("upisano");
        // Fifteen nines on the 150 service is refused by the quantity bound, before its value is
        // even considered.
        QTest::newRow("15 devetki na usluzi") << DUGME_USLUGA << "999999999999999" << KOLICINA << 0.0;
        QTest::newRow("negativna") << DUGME_KAFA << "-2" << KOLICINA << 0.0;
        QTest::newRow("cetiri decimale") << DUGME_KAFA << "1.2345" << KOLICINA << 0.0;
        QTest::newRow("ispod najmanje") << DUGME_KAFA << "0.0004" << KOLICINA << 0.0;
        QTest::newRow("preko najvece") << DUGME_KAFA << "100000" << KOLICINA << 0.0;
        // On o.kafa, 66667 is the first quantity whose value passes 9,999,999.99, while 66666
        // below stays within it.
        QTest::newRow("vrednost preko") << DUGME_KAFA << "66667" << VREDNOST << 0.0;
        QTest::newRow("skupo dva puta") << DUGME_SKUPO << "2" << VREDNOST << 0.0;
        // Malformed texts of the digit-and-dot pad are no quantity.
        QTest::newRow("1.2.3") << DUGME_KAFA << "1.2.3" << KOLICINA << 0.0;
        QTest::newRow("dve tacke") << DUGME_KAFA << ".." << KOLICINA << 0.0;
        QTest::newRow("1..5") << DUGME_KAFA << "1..5" << KOLICINA << 0.0;
        // The highest price sells: its whole-dinar rounding stays within it.
        QTest::newRow("najvisa cena") << DUGME_NAJSKUPLJE << "1" << QString() << 1.0;
        // A typed "0" is entered as one piece, although Granice::kolicina(0) itself refuses zero.
        QTest::newRow("nula je jedan") << DUGME_KAFA << "0" << QString() << 1.0;
        QTest::newRow("najmanja") << DUGME_KAFA << "0.001" << QString() << 0.001;
        QTest::newRow("vrednost na granici") << DUGME_KAFA << "66666" << QString() << 66666.0;
    }
    void unos()
    {
        QFETCH(int, dugme);
        QFETCH(QString, kolicina);
        QFETCH(QString, poruka);
        QFETCH(double, upisano);
        // upisano is the stored Kolicina, not a price, and is read only for accepted rows.
        const UnosPosao::Rezultat r = UnosPosao::unesi(db, tap(dugme, kolicina));
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(r.ok, poruka.isEmpty());
        // The quantity is reset on every outcome, accepted or refused.
        QVERIFY(r.resetujKolicinu);
        if (poruka.isEmpty()) {
            QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kolicina FROM zaduzenjestavke")).toDouble(), upisano);
        } else {
            // On refusal, nothing may exist: no item, no zaduzenje row, and the table still has no
            // bill.
            QCOMPARE(stavki(), 0);
            QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 0);
            QCOMPARE(Sala::broj(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = :S"), {{"S", STO}}), 0);
        }
    }

    // The price change on the open bill: refused before the bill is touched.
    void promenaCene_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("cena");
        QTest::addColumn<QString>("poruka");
        // Columns: the item's quantity, the new price and the expected text. The item is always
        // added at 150, so a refused change must leave 150.
        QTest::newRow("nula") << 1.0 << 0.0 << CENA_NULA;
        QTest::newRow("negativna") << 1.0 << -5.0 << CENA_NULA;
        QTest::newRow("tri decimale") << 1.0 << 1.005 << CENA;
        QTest::newRow("preko najvece") << 1.0 << 10000000.0 << CENA;
        QTest::newRow("van para") << 1.0 << 1e300 << CENA;
        QTest::newRow("NaN") << 1.0 << NAN_ << CENA;
        QTest::newRow("najveca na jednoj") << 1.0 << 9999999.99 << QString();
        // 2 × 9,999,999.99 = 19,999,999.98, so the change is checked against the item's value as
        // well as the price alone.
        QTest::newRow("najveca na dve") << 2.0 << 9999999.99 << VREDNOST;
        QTest::newRow("obicna") << 3.0 << 120.5 << QString();
    }
    void promenaCene()
    {
        QFETCH(double, kolicina);
        QFETCH(double, cena);
        QFETCH(QString, poruka);
        const int racun = Sala::racun(db, STO, o.ana);
        Sala::stavka(db, racun, {o.kafa, kolicina, 150});
        QString p;
        const bool ok = UnosPosao::promeniCenu(db, STO, racun, o.kafa, cena, std::nullopt, &p);
        QCOMPARE(p, poruka);
        QCOMPARE(ok, poruka.isEmpty());
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Cena FROM zaduzenjestavke")).toDouble(),
                 ok ? cena : 150.0);
    }

    // The guest name is cut to its column's 20 characters, an emoji at the
    // cut kept whole, never stored as "?".
    void gost()
    {
        // 19 a's plus 😀 makes 20 code points though 21 UTF-16 units, so the emoji is kept. In
        // "b🇷🇸" the b is the 20th, and the flag's two code points are dropped together.
        const QString a19(19, u'a');
        const int racun = Sala::racun(db, STO, o.ana);
        Sala::stavka(db, racun, {o.kafa, 1, 150});
        QVERIFY(UnosPosao::postaviGosta(db, STO, racun, 1, a19 + QStringLiteral("😀 i drugi")));
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT Gost FROM zaduzenjestavke")), a19 + QStringLiteral("😀"));
        QVERIFY(UnosPosao::postaviGosta(db, STO, racun, 1, a19 + QStringLiteral("b🇷🇸")));
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT Gost FROM zaduzenjestavke")), a19 + QStringLiteral("b"));

        // The next item of the round takes the name, cut the same way.
        UnosPosao::Zahtev z = tap(DUGME_KAFA, QStringLiteral("1"), racun);
        // The thumb would be the 20th code point, but its skin-tone modifier belongs to it, so the
        // whole pair is dropped and only the 19 a's remain.
        z.gost = a19 + QStringLiteral("👍🏽");
        QVERIFY(UnosPosao::unesi(db, z).ok);
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT Gost FROM zaduzenjestavke ORDER BY RBR DESC LIMIT 1")), a19);
    }

    void popust()
    {
        const int racun = Sala::racun(db, STO, o.ana);
        Sala::stavka(db, racun, {o.kafa, 1, 150});
        // Below 0, above 100 and NaN are each refused with POPUST, and the item price stays 150.
        for (const double p : {-1.0, 100.5, NAN_}) {
            const Baza::Ishod i = PopustPosao::naCeoRacun(db, STO, racun, p);
            QVERIFY(!i.ok);
            QCOMPARE(i.poruka, POPUST);
        }
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Cena FROM zaduzenjestavke")).toDouble(), 150.0);
        // 100 % is the inclusive upper bound and brings the price to 0.
        QVERIFY(PopustPosao::naCeoRacun(db, STO, racun, 100).ok);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Cena FROM zaduzenjestavke")).toDouble(), 0.0);
    }

    void iznosi_data()
    {
        QTest::addColumn<qint64>("ukupno");
        QTest::addColumn<qint64>("gotovina");
        QTest::addColumn<qint64>("kartica");
        QTest::addColumn<QString>("poruka");
        // Amounts are in para. A total of exactly NAJVECI_IZNOS paid in cash passes.
        QTest::newRow("na granici") << Granice::NAJVECI_IZNOS << Granice::NAJVECI_IZNOS << qint64(0) << QString();
        // One para over the bound is answered with the bill-level RACUN text, not IZNOS.
        QTest::newRow("racun preko") << Granice::NAJVECI_IZNOS + 1 << Granice::NAJVECI_IZNOS + 1 << qint64(0) << RACUN;
        // The total of 15000 para (150.00) is within the bound, but the card's 1,000,000,000 para
        // (10,000,000.00) is not, so the single amount is refused with IZNOS.
        QTest::newRow("kartica preko") << qint64(15000) << qint64(-999985001) << qint64(1000000000) << IZNOS;
        // NAJVISE_PARA, the total stavke reports for an out-of-bounds item, is refused too.
        QTest::newRow("van para") << Formati::NAJVISE_PARA << Formati::NAJVISE_PARA << qint64(0) << RACUN;
    }
    void iznosi()
    {
        QFETCH(qint64, ukupno);
        QFETCH(qint64, gotovina);
        QFETCH(qint64, kartica);
        QFETCH(QString, poruka);
        NaplataPosao::Zahtev z;
        z.iznosi = {ukupno, gotovina, 0, kartica};
        // granice checks the amounts alone. Whenever it refuses, naplati must return the same text
        // and must not report zakljucava.
        QCOMPARE(NaplataPosao::granice(z.iznosi), poruka);
        if (poruka.isEmpty())
            return;
        z.racun = 1;
        z.sto = STO;
        z.tipKase = QStringLiteral("2");
        const NaplataPosao::Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.poruka, poruka);
        QVERIFY(!r.zakljucava());
    }

    // An item stored before these bounds (999999999999999 of a service at
    // 150) once counted as 0 para: the bill read 150.00 and settled.  Now
    // the scope's total is beyond every amount and cannot be paid.
    void prevelikaStavka()
    {
        const int racun = Sala::racun(db, STO, o.ana);
        Sala::stavka(db, racun, {o.kafa, 1, 150});
        // Written directly through Sala::stavka, so the entry checks never see it.
        Sala::stavka(db, racun, {o.kafa, 999999999999999.0, 150, 2});
        // ignoreMessage both requires the "izvan granica" warning and keeps it out of the output;
        // the test fails if stavke does not emit it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("izvan granica")));
        const NaplataPosao::Stavke s = NaplataPosao::stavke(db, racun, Opseg::CeoRacun, 0);
        QCOMPARE(s.ukupno, Formati::NAJVISE_PARA);

        NaplataPosao::Zahtev z;
        z.racun = racun;
        z.sto = STO;
        z.tipKase = QStringLiteral("2");
        // Paying 150.00, the total a 0 para count would have shown, must be refused and leave
        // Naplaceno at 0.
        z.iznosi = {15000, 15000, 0, 0};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("izvan granica")));
        const NaplataPosao::Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY(!r.naplaceno());
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = :B"),
                            {{"B", racun}}), 0);
        // Paying the reported total is refused as well, with RACUN, so the bill cannot be settled
        // at all.
        z.iznosi = {s.ukupno, s.ukupno, 0, 0};
        QCOMPARE(NaplataPosao::naplati(db, z).poruka, RACUN);
    }

    void kusur()
    {
        // Values past any amount and NaN report preko. A zero float gives the text "1000".
        QVERIFY(DostavaPosao::kusur(2e20).preko());
        QVERIFY(DostavaPosao::kusur(NAN_).preko());
        QCOMPARE(DostavaPosao::kusur(0).tekst(), QStringLiteral("1000"));

        const int racun = Sala::racun(db, STO, o.ana);
        Sala::stavka(db, racun, {o.kafa, 1, 150});
        const int kupac = Baza::izvrsi(db, QStringLiteral("INSERT INTO partneri (ImeKomintenta) VALUES ('Kupac')"))
                              .lastInsertId().toInt();
        // Each refused float: -1 below 0, 1000.01 above 1,000.00, 0.001 with a third decimal, and
        // NaN. None may mark the bill for delivery.
        for (const double k : {-1.0, 1000.01, 0.001, NAN_}) {
            DostavaPosao::PodaciDostave d;
            d.kupac = kupac;
            d.kusur = k;
            const DostavaPosao::Rezultat r = DostavaPosao::upisiDostavu(db, STO, racun, d);
            QCOMPARE(r.ishod, DostavaPosao::Ishod::Odbijeno);
            QCOMPARE(r.poruka, KUSUR);
        }
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT KucnaDostava FROM zaduzenje WHERE BrojDokumenta = :B"),
                            {{"B", racun}}), 0);
        DostavaPosao::PodaciDostave d;
        d.kupac = kupac;
        d.kusur = 850;
        QVERIFY(DostavaPosao::upisiDostavu(db, STO, racun, d).ok());
    }

    // The quantity dialog refuses 999999999999999 where it is typed: the
    // message, the dialog still open, KOLICINA as it was; the tap after it
    // with the same text inserts nothing either.
    void dijalogKolicine()
    {
        // poruke.tekstovi collects the messages the dialog raises, in order.
        Poruke::Snimac poruke;
        TFKolicina d;
        QSignalSpy postavljena(&d, &TFKolicina::kolicinaPostavljena);
        d.show();
        d.GradBtn10->click();
        // Every button labelled 9 is clicked fifteen times, which types fifteen nines into Edit1.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("9"))
                for (int i = 0; i < 15; ++i)
                    b->click();
        QCOMPARE(d.Edit1->text(), QStringLiteral("999999999999999"));
        // GradBtn9 confirms the text. The refusal shows KOLICINA, keeps the dialog open, emits no
        // kolicinaPostavljena and leaves KOLICINA() at "1".
        d.GradBtn9->click();
        QCOMPARE(poruke.tekstovi, QStringList{KOLICINA});
        QVERIFY(d.isVisible());
        QCOMPARE(postavljena.size(), 0);
        QCOMPARE(d.KOLICINA(), QStringLiteral("1"));

        // The text still in Edit1 is refused by the order entry too, so nothing is inserted.
        const UnosPosao::Rezultat r = UnosPosao::unesi(db, tap(DUGME_USLUGA, d.Edit1->text()));
        QCOMPARE(r.poruka, KOLICINA);
        QCOMPARE(stavki(), 0);

        // Malformed texts are refused where they are typed as well.
        for (const char* t : {"1.2.3", "..", "1..5"}) {
            // Each malformed text adds one more KOLICINA message and keeps the dialog open.
            d.Edit1->setText(QString::fromLatin1(t));
            d.GradBtn9->click();
            QCOMPARE(poruke.tekstovi.last(), KOLICINA);
            QVERIFY(d.isVisible());
        }
        QCOMPARE(postavljena.size(), 0);

        d.Edit1->setText(QStringLiteral("2.5"));
        d.GradBtn9->click();
        // Four messages: the fifteen nines and the three malformed texts. 2.5 adds none, is taken
        // as the quantity and closes the dialog.
        QCOMPARE(poruke.tekstovi.size(), 4);
        QCOMPARE(d.KOLICINA(), QStringLiteral("2.5"));
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(TstGranice)
#include "tst_granice.moc"
