// Home delivery: the driver's change float and what the bill stores of it,
// the delivery slip (template and HCP text document), customers, the
// driver lookup, the delivery data on the bill, and the delivery screen's
// main road offscreen.

#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/baza/baza.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/pokretac.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "podrska/kasa_za_test.h"
#include "podrska/modalno.h"
#include "podrska/raspored.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Match the table 7 and bill 20 that seed creates.
constexpr int STO = 7, RACUN = 20;
// Customer codes as seed inserts them.
constexpr int ANA = 1, PETAR = 2, ZORAN = 3;
// Staff member 1, the driver (Indikator 2) whose code is "111".
constexpr int MARKO = 1;
// Fixed time handed to the clock and to tekstProdaje, so the slip text matches the golden file.
const QDateTime SADA(QDate(2026, 3, 14), QTime(18, 5, 9));
const QString ADRESA = QStringLiteral("Bulevar kralja Aleksandra 73/II stan 14");
// Its ampersand and quotes go into the XML slip text, which is compared byte for byte with the
// golden file.
const QString KOMENTAR = QStringLiteral("bez luka & \"ljuto\"");

// A missing golden file stops the whole run through qFatal instead of failing one test.
QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/dostava/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

// An open bill of one item on table 7, three customers (two share the
// start of a phone number), three staff members (one removed).
void seed(const QSqlDatabase& db, double ukupno = 1250.5)
{
    // Starts from an empty database each time; kusurNaRacunu calls seed again with its own total.
    TestBaza::isprazni(db);
    // Till number 1; staff 1 is the driver with code 111, 2 a waiter with 222, 3 has Indikator 1
    // and code 333, which the driver lookup rejects.
    const QStringList sql{
        "INSERT INTO cmd (Broj_Kase) VALUES (1)",
        "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta, Indikator) VALUES"
        " (1,'Marko','111','Vozac',2), (2,'Jovan','222','Konobar',0), (3,'Stari','333','Konobar',1)",
        "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon, napomena) VALUES"
        " (1,'Ana','Njegoševa 1','064111222','')",
        "INSERT INTO sto (Sro, Racun) VALUES (7,20)",
        "INSERT INTO zaduzenje (BrojDokumenta, STO, Tura, BrKase, RacunIzdao, Naplaceno) VALUES (20,7,1,1,2,0)",
    };
    for (const QString& s : sql)
        Baza::izvrsi(db, s);
    // Customer 2's phone holds both "064" and "123", customer 1's only "064", customer 3's
    // neither: the phone searches rely on this.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, adresa, telefon, napomena) VALUES"
        " (2,'Petar Petrović',:A,'064/123-456','Interfon 3'), (3,'Zoran','Knez Mihailova 2','011222333','')"),
        {{QStringLiteral("A"), ADRESA}});
    // One item of quantity 1 at price ukupno, so the bill's total is ukupno; the default 1250.5
    // gives the 749.5 float seen on the screen.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tura) VALUES (20,1,1,:C,:C,1)"),
        {{QStringLiteral("C"), ukupno}});
}

// Slip data matching customer 2 and driver 1, as the screen would gather it.
DostavaPosao::Slip slip()
{
    DostavaPosao::Slip s;
    s.sto = QStringLiteral("7");
    s.ime = QStringLiteral("Petar Petrović");
    s.adresa = ADRESA;
    s.telefon = QStringLiteral("064/123-456");
    s.napomena = QStringLiteral("Interfon 3");
    s.vreme = QStringLiteral("12:30");
    s.komentar = KOMENTAR;
    s.vozac = QStringLiteral("Marko");
    return s;
}

// The column name is spliced into the SQL, so it comes only from the tests' own literals.
QVariant kolona(const QSqlDatabase& db, const QString& k)
{
    return Baza::vrednost(db, QStringLiteral("SELECT %1 FROM zaduzenje WHERE BrojDokumenta=20").arg(k));
}

} // namespace

class TstDostava : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    // Holds the till's files for the run; m_fk is the gateway folder slips are written into.
    QTemporaryDir m_dir;
    QString m_fk;
    std::unique_ptr<Poruke::Snimac> m_poruke;

    // A missing file gives an empty array, so comparing with QByteArray() asserts nothing was
    // written.
    QByteArray isporuceno(const QString& ime)
    {
        QFile f(m_fk + QLatin1Char('/') + ime);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The customer list's row of a customer (-1 when it is not shown).
    static int redKupca(TFDostava& f, int sifra)
    {
        // Rows are matched by the value role of column 0, which holds the customer code.
        QAbstractItemModel* m = f.DBGrid4->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(SkupModel::VrednostRole).toInt() == sifra)
                return r;
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Prepares the till's folders and the test database, and hands back the connection.
        QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                           .izvestaji = true}, &db));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
    }

    // Fresh data, an empty gateway folder and the settings the slip path reads: text slip on, till
    // 1, the gateway folder in the temporary directory.
    void init()
    {
        seed(db);
        QDir(m_fk).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        m_poruke.reset(new Poruke::Snimac);
        Sat::postavi(SADA);
        Podesavanja& p = PODESAVANJA();
        p.NEFISKALNI = QStringLiteral("1");
        p.DOSTAVA_PRINT_Z_POM = QStringLiteral("1");
        p.BROJKASA = QStringLiteral("1");
        p.PUTANJA_FK = m_fk;
        // Clears the sale state the delivery screen writes its DOS_ fields into.
        STANJE() = StanjeProdaje();
    }

    void cleanup()
    {
        m_poruke.reset();
        Sat::postavi(QDateTime());
    }

    // ------------------------------------------------------------ change float

    void kusur_data()
    {
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("iznos");
        // The float tops the total up to the next thousand: 1000.5 gives 2000 − 1000.5 = 999.5 and
        // 2750 gives 250; a whole thousand gives 0.
        QTest::newRow("1000") << 1000.0 << "0" << 0.0;
        QTest::newRow("1000.50") << 1000.5 << "999.5" << 999.5;
        QTest::newRow("1000.01") << 1000.01 << "999.99" << 999.99;
        QTest::newRow("2000") << 2000.0 << "0" << 0.0;
        QTest::newRow("2750") << 2750.0 << "250" << 250.0;
        QTest::newRow("999.99") << 999.99 << "0.01" << 0.01;
        QTest::newRow("10000") << 10000.0 << "0" << 0.0;
        // Exactly 10000 still gives 0; above it the text becomes the notice and the amount 0.
        QTest::newRow("10000.01") << 10000.01 << QStringLiteral("Dostava preko 10,000.00 rsd") << 0.0;
        QTest::newRow("25000") << 25000.0 << QStringLiteral("Dostava preko 10,000.00 rsd") << 0.0;
    }

    void kusur()
    {
        QFETCH(double, ukupno);
        QFETCH(QString, tekst);
        QFETCH(double, iznos);
        // The same float must come out of the settlement's delivery rule when it reads the shown
        // text.
        const DostavaPosao::Kusur k = DostavaPosao::kusur(ukupno);
        QCOMPARE(k.tekst(), tekst);
        QCOMPARE(k.iznos(), iznos);
        // The settlement's delivery rule reads what the screen shows as the
        // same number.
        QCOMPARE(NaplataPosao::dostava(DostavaPosao::NATPIS_DOSTAVA, k.tekst(), QStringLiteral("1"), MARKO).vozacKusur,
                 iznos);
    }

    // The bill's settlement stores the float as a number; a delivery above
    // 10,000.00 is settled too, without a float.
    void kusurNaRacunu_data()
    {
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<double>("vozacKusur");
        QTest::newRow("1000") << 1000.0 << 0.0;
        QTest::newRow("1000.50") << 1000.5 << 999.5;
        QTest::newRow("10000.01") << 10000.01 << 0.0;
    }

    void kusurNaRacunu()
    {
        QFETCH(double, ukupno);
        QFETCH(double, vozacKusur);
        seed(db, ukupno);
        // The request the waiting-settlement job takes for bill 20 on table 7 at till 1.
        CekanjePosao::Zahtev z;
        z.kod = 3;
        z.racun = RACUN;
        z.sto = STO;
        z.kasa = 1;
        z.konobar = 2;
        z.izdao = 2;
        z.iznos = ukupno;
        // Built from the screen's text, so above 10000 the rule reads the notice rather than a
        // number.
        z.dostava = NaplataPosao::dostava(DostavaPosao::NATPIS_DOSTAVA, DostavaPosao::kusur(ukupno).tekst(),
                                          QStringLiteral("1"), MARKO);
        // Settles the bill: it becomes paid and keeps the delivery's driver, float and flag.
        const CekanjePosao::Rezultat r = CekanjePosao::stavi(db, z);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(kolona(db, QStringLiteral("Naplaceno")).toInt(), 1);
        // For 10000.01 the bill is still a delivery with driver 1, but its stored float is 0.
        QCOMPARE(kolona(db, QStringLiteral("Vozac_Kusur")).toDouble(), vozacKusur);
        QCOMPARE(kolona(db, QStringLiteral("Vozac")).toInt(), MARKO);
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 1);
    }

    // ------------------------------------------------------------ slip

    void tekstSlipa_data()
    {
        QTest::addColumn<QString>("oblik");
        QTest::addColumn<QString>("fajl");
        // "prodaja" goes through tekstProdaje with the time; "naplata" and "naplata-" through
        // tekstNaplate with the driver line on or off.
        QTest::newRow("prodaja") << "prodaja" << "TXT_prodaja.xml";
        QTest::newRow("naplata sa vozacem") << "naplata" << "TXT_naplata.xml";
        QTest::newRow("naplata bez vozaca") << "naplata-" << "TXT_naplata_bez_vozaca.xml";
    }

    void tekstSlipa()
    {
        QFETCH(QString, oblik);
        QFETCH(QString, fajl);
        DostavaPosao::Slip s = slip();
        QByteArray b;
        if (oblik == QLatin1String("prodaja")) {
            b = DostavaPosao::tekstProdaje(s, SADA);
        } else {
            // The payment screen hands the driver already labelled.
            s.vozac = QStringLiteral("Dostavio : Marko");
            b = DostavaPosao::tekstNaplate(s, oblik == QLatin1String("naplata"));
        }
        QCOMPARE(b, ocekivano(fajl));
    }

    // NEFISKALNI "1": the text document, numbered by the till's counter,
    // delivered into the gateway folder; "4" and others print nothing.
    void slipKaoTekst_data()
    {
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<bool>("napisan");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("4") << "4" << false;
        QTest::newRow("9") << "9" << false;
    }

    void slipKaoTekst()
    {
        QFETCH(QString, nefiskalni);
        QFETCH(bool, napisan);
        // Read from the settings init set, so the till is 1 and the folder is m_fk.
        DostavaPosao::Stampa s = DostavaPosao::Stampa::izPodesavanja();
        s.nefiskalni = nefiskalni;
        QCOMPARE(s.kasa, 1);
        // stampaj returns true for "4" and "9" too, though they write nothing.
        QVERIFY(DostavaPosao::stampaj(db, s, slip(), DostavaPosao::tekstProdaje(slip(), SADA),
                                            IzvestajStampa::stampanje(nullptr), Poruke::javljanje()));
        // The document is named by the counter: it moves from 100000 to 100001 when one is written
        // and stays when none is.
        QCOMPARE(isporuceno(QStringLiteral("TXT_100001.xml")),
                 napisan ? ocekivano(QStringLiteral("TXT_prodaja.xml")) : QByteArray());
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT HCPTxt FROM cmd")).toInt(), napisan ? 100001 : 100000);
        QVERIFY(m_poruke->tekstovi.isEmpty());
    }

    void slipNacin_data()
    {
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<int>("nacin");
        // Template slip, text document, or no slip at all.
        const int sablon = int(DostavaPosao::NacinSlipa::Sablon), tekst = int(DostavaPosao::NacinSlipa::Tekst),
                  nista = int(DostavaPosao::NacinSlipa::Nista);
        // "0", "2" and "3" print the template, "1" the text document, "4" and empty print nothing.
        QTest::newRow("0") << "0" << sablon;
        QTest::newRow("1") << "1" << tekst;
        QTest::newRow("2") << "2" << sablon;
        QTest::newRow("3") << "3" << sablon;
        QTest::newRow("4") << "4" << nista;
        QTest::newRow("prazno") << "" << nista;
    }

    void slipNacin()
    {
        QFETCH(QString, nefiskalni);
        QFETCH(int, nacin);
        QCOMPARE(int(DostavaPosao::nacin(nefiskalni)), nacin);
    }

    // A gateway folder that is not there: the user is told, nothing pretends
    // to have printed.
    void slipBezFoldera()
    {
        DostavaPosao::Stampa s = DostavaPosao::Stampa::izPodesavanja();
        // A folder that does not exist: stampaj returns false and shows exactly one message.
        s.putanjaFk = m_dir.filePath(QStringLiteral("nema"));
        QVERIFY(!DostavaPosao::stampaj(db, s, slip(), DostavaPosao::tekstProdaje(slip(), SADA),
                                            IzvestajStampa::stampanje(nullptr), Poruke::javljanje()));
        QCOMPARE(m_poruke->tekstovi.size(), 1);
    }

    // The template's variables; the payment screen's slip has no ready-at line.
    void slipSablon_data()
    {
        // The payment screen passes no ready-at time.
        QTest::addColumn<QString>("vreme");
        QTest::addColumn<bool>("spremiZa");
        QTest::newRow("prodaja") << "12:30" << true;
        QTest::newRow("naplata") << QString() << false;
    }

    void slipSablon()
    {
        QFETCH(QString, vreme);
        QFETCH(bool, spremiZa);
        DostavaPosao::Slip s = slip();
        s.vreme = vreme;
        Izvestaj r;
        // The template is loaded with the slip's data and prepared before its text is read.
        QVERIFY(DostavaPosao::ucitajSablon(r, s));
        QVERIFY(r.pripremi());
        const QString t = r.tekst();
        for (const QString& deo : {ADRESA, QStringLiteral("064/123-456"), QStringLiteral("Petar Petrović"),
                                   QStringLiteral("Interfon 3"), KOMENTAR, QStringLiteral("Marko"),
                                   QStringLiteral("Sto: 7")})
            QVERIFY2(t.contains(deo), qPrintable(deo + QStringLiteral(" not in:\n") + t));
        // The ready-at line appears exactly when a time is given.
        QCOMPARE(t.contains(QStringLiteral("Spremi za 12:30h")), spremiZa);
        QVERIFY2(t.contains(QStringLiteral("Spremi za")) == spremiZa, qPrintable(t));
    }

    // ------------------------------------------------------------ customers, driver

    // The new customer is the row the database gave, even when another
    // customer has the same phone; a customer without a name is "-".
    void noviKupac()
    {
        // Name, address, phone and note: the name is empty and the phone equals customer 1's.
        const DostavaPosao::NoviKupac k{QString(), QStringLiteral("Nova 5"), QStringLiteral("064111222"), QString()};
        int sifra = 0;
        // akcija runs the write and, should it fail, reports with Baza::PORUKA_PROMENA; true means
        // it went through.
        QVERIFY(Ekran::akcija(db, Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(db, k); }));
        // Code 4, the next after seed's three customers.
        QCOMPARE(sifra, 4);
        const std::optional<DostavaPosao::Kupac> upisan = DostavaPosao::kupac(db, sifra);
        QVERIFY(upisan);
        QCOMPARE(upisan->ime, QStringLiteral("-"));
        QCOMPARE(upisan->adresa, QStringLiteral("Nova 5"));
        QCOMPARE(upisan->telefon, QStringLiteral("064111222"));
    }

    // Texts longer than their columns are cut on a character boundary, at
    // entry and at a correction, never refused by the database.
    void dugiTekstoviKupca()
    {
        // 48 plain letters and 3 accented ones make 51 characters; cut to 50, the last accented
        // one goes.
        const QString ime = QString(48, u'a') + QStringLiteral("ččć");
        const QString adresa = QString(75, u'b');
        const DostavaPosao::NoviKupac k{ime, adresa, QString(55, u'1'), QString(120, u'n')};
        int sifra = 0;
        QVERIFY(Ekran::akcija(db, Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(db, k); }));
        const std::optional<DostavaPosao::Kupac> upisan = DostavaPosao::kupac(db, sifra);
        QVERIFY(upisan);
        // Address cut from 75 to 70, phone from 55 to 50; the 120-character note is stored without
        // being checked here.
        QCOMPARE(upisan->ime, QString(48, u'a') + QStringLiteral("čč"));
        QCOMPARE(upisan->adresa, QString(70, u'b'));
        QCOMPARE(upisan->telefon, QString(50, u'1'));
        // A correction is cut the same way: 60 letters become 50.
        QVERIFY(DostavaPosao::izmeniKupca(db, sifra, DostavaPosao::PoljeKupca::Ime, QString(60, u'z')));
        QCOMPARE(DostavaPosao::kupac(db, sifra)->ime, QString(50, u'z'));
    }

    void noviKupacNedostaje_data()
    {
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<int>("nedostaje");
        QTest::addColumn<QString>("telefonNatpis");
        QTest::addColumn<QString>("adresaNatpis");
        // A phone of spaces counts as missing; the missing field's label turns into a prompt while
        // the other keeps its name.
        QTest::newRow("bez telefona") << " " << "Nova 5" << int(DostavaPosao::Nedostaje::Telefon)
                                      << QStringLiteral("Unesite br. tel.") << "Adresa";
        QTest::newRow("bez adrese") << "0641" << "" << int(DostavaPosao::Nedostaje::Adresa) << "Telefon"
                                    << QStringLiteral("Unesite adresu");
    }

    void noviKupacNedostaje()
    {
        QFETCH(QString, telefon);
        QFETCH(QString, adresa);
        QFETCH(int, nedostaje);
        QFETCH(QString, telefonNatpis);
        QFETCH(QString, adresaNatpis);
        // Checked through nedostaje directly, then through the screen's save key.
        QCOMPARE(int(DostavaPosao::nedostaje({QStringLiteral("Ime"), adresa, telefon, QString()})), nedostaje);
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.Edit10->setText(telefon);
        f.Edit12->setText(adresa);
        f.OPCIJA26->click();
        QCOMPARE(f.Label24->text(), telefonNatpis);
        QCOMPARE(f.Label26->text(), adresaNatpis);
        // The refused save added no customer to seed's three.
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM partneri")).toInt(), 3);
    }

    // "Snimi" on the screen: the new customer becomes the chosen one by its
    // code, although Ana has the same phone and comes first.
    void noviKupacNaEkranu()
    {
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        // Enter in the phone field opens the entry row: its keys lie whole.
        QTest::keyClick(f.Edit10, Qt::Key_Return);
        QVERIFY(f.Edit11->isVisible());
        const QString izvan = Raspored::dugmeIzvan(&f);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        f.Edit10->setText(QStringLiteral("064111222"));
        f.Edit12->setText(QStringLiteral("Nova 5"));
        f.Edit11->setText(QStringLiteral("Mila"));
        f.Edit14->setText(QStringLiteral("drugi sprat"));
        f.OPCIJA26->click();
        // The saved customer, code 4, is chosen, not customer 1 who has the same phone.
        QCOMPARE(f._SIFRA->text(), QStringLiteral("4"));
        QCOMPARE(f._IME->text(), QStringLiteral("Ime : Mila"));
        QCOMPARE(f._KOMENTAR->text(), QStringLiteral("Napomena : drugi sprat"));
        // The list's current row moves to the new customer.
        QCOMPARE(redKupca(f, 4), f.DBGrid4->currentIndex().row());
        // The entry fields are cleared after a save.
        QVERIFY(f.Edit10->text().isEmpty());
        QVERIFY(f.Edit12->text().isEmpty());
    }

    // Typing a part of a phone shows every customer whose phone contains it.
    void pretragaPoTelefonu()
    {
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        // With no filter all three customers show; "064" leaves customers 1 and 2.
        QCOMPARE(f.DBGrid4->model()->rowCount(), 3);
        QTest::keyClicks(f.Edit10, QStringLiteral("064"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 2);
        QCOMPARE(redKupca(f, ZORAN), -1);
        f.Edit10->clear();
        QCOMPARE(f.DBGrid4->model()->rowCount(), 3);
        // The address field filters too: "Knez" leaves only customer 3, in row 0.
        QTest::keyClicks(f.Edit12, QStringLiteral("Knez"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        QCOMPARE(redKupca(f, ZORAN), 0);
    }

    void vozac_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<int>("rbr");
        // Code 111 finds the driver; " 222 " is trimmed and finds a waiter, who may drive as well;
        // 333 (Indikator 1), an unknown code, an empty code and a quote trick find no one.
        QTest::newRow("vozac") << "111" << MARKO;
        QTest::newRow("konobar") << " 222 " << 2;
        QTest::newRow("uklonjen") << "333" << 0;
        QTest::newRow("nepoznat") << "444" << 0;
        QTest::newRow("prazno") << "" << 0;
        QTest::newRow("navodnik") << "1' OR '1'='1" << 0;
    }

    void vozac()
    {
        QFETCH(QString, sifra);
        QFETCH(int, rbr);
        const std::optional<DostavaPosao::Vozac> v = DostavaPosao::vozac(db, sifra);
        // No driver found compares as 0.
        QCOMPARE(v ? v->rbr : 0, rbr);
    }

    // ------------------------------------------------------------ the bill

    // Nothing is stored without a customer, nor on a bill another till
    // settled or moved.
    void racunOdbija_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<int>("kupac");
        QTest::addColumn<int>("ishod");
        QTest::addColumn<QString>("poruka");
        const QString bezKupca = QStringLiteral("Izaberite kupca za dostavu.");
        const QString promenjen = Sala::promenjenNaDrugojKasi(QStringLiteral("Dostava nije upisana."));
        // Code 0 and a code missing from partneri both count as no customer.
        QTest::newRow("bez kupca") << "" << 0 << int(DostavaPosao::Ishod::BezKupca) << bezKupca;
        QTest::newRow("nepostojeci kupac") << "" << 99 << int(DostavaPosao::Ishod::BezKupca) << bezKupca;
        // A paid bill, or a table no longer pointing at the bill, is reported as changed at
        // another till.
        QTest::newRow("naplacen") << "UPDATE zaduzenje SET Naplaceno=1" << PETAR << int(DostavaPosao::Ishod::Promenjen)
                                  << promenjen;
        QTest::newRow("prebacen") << "UPDATE sto SET Racun=0" << PETAR << int(DostavaPosao::Ishod::Promenjen)
                                  << promenjen;
    }

    void racunOdbija()
    {
        QFETCH(QString, izmena);
        QFETCH(int, kupac);
        QFETCH(int, ishod);
        QFETCH(QString, poruka);
        // The change is made before the writes, as another till would have made it.
        if (!izmena.isEmpty())
            Baza::izvrsi(db, izmena);
        DostavaPosao::PodaciDostave d;
        d.kupac = kupac;
        d.vozac = MARKO;
        // Both write paths must refuse with the same outcome and message.
        for (const DostavaPosao::Rezultat& r : {DostavaPosao::upisiDostavu(db, STO, RACUN, d),
                                                DostavaPosao::upisiKupcaNaRacun(db, STO, RACUN, kupac)}) {
            QCOMPARE(int(r.ishod), ishod);
            QCOMPARE(r.poruka, poruka);
        }
        // Nothing was written: the customer column stays NULL and the delivery flag 0.
        QVERIFY(kolona(db, QStringLiteral("SifraKomintenta")).isNull());
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 0);
    }

    // The payment screen's delivery: the customer onto the bill.
    void kupacNaRacun()
    {
        // Puts the customer, the "Dostava hrane" note and the delivery flag on the bill.
        QVERIFY(DostavaPosao::upisiKupcaNaRacun(db, STO, RACUN, PETAR).ok());
        QCOMPARE(kolona(db, QStringLiteral("SifraKomintenta")).toInt(), PETAR);
        QCOMPARE(kolona(db, QStringLiteral("NAPOMENA")).toString(), QStringLiteral("Dostava hrane"));
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 1);
    }

    void vremeSpremanja_data()
    {
        QTest::addColumn<QString>("tasteri");
        QTest::addColumn<QString>("vreme");
        // Pad keys fill PRAZNO_VREME: four digits give "12:30" and a fifth is ignored once the
        // time is full; one digit shows alone, two get the colon after them.
        QTest::newRow("cetiri cifre") << "1230" << "12:30";
        QTest::newRow("peta ne menja") << "12305" << "12:30";
        QTest::newRow("jedna") << "9" << "9";
        QTest::newRow("dve") << "09" << "09:";
    }

    void vremeSpremanja()
    {
        QFETCH(QString, tasteri);
        QFETCH(QString, vreme);
        QString t = DostavaPosao::PRAZNO_VREME;
        for (const QChar c : tasteri)
            t = DostavaPosao::dodajZnak(t, QString(c));
        QCOMPARE(t, vreme);
    }

    // ------------------------------------------------------------ the screen

    // The main road: find the customer by phone, pick him, the ready-at
    // time on the pad, a comment, the driver by his (masked) code and Enter:
    // the delivery is on the bill, the slip in the gateway folder.
    void glavniPut()
    {
        // The spy catches zatvoreno, sent with the way the screen ended and a flag.
        TFDostava f;
        QSignalSpy zatvoreno(&f, &TFDostava::zatvoreno);
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        QCOMPARE(f.RACUN_label->text(), QStringLiteral("20"));
        QCOMPARE(f._SIFRA->text(), QStringLiteral("0"));
        QCOMPARE(f.Label28->text(), QStringLiteral("Vozač"));
        // Before a driver the float reads "0.00", the time shows its placeholder and the code
        // field is masked.
        QCOMPARE(f.Label29->text(), QStringLiteral("0.00"));
        QCOMPARE(f.Label7->text(), QStringLiteral("__:__"));
        QCOMPARE(f.Edit13->echoMode(), QLineEdit::Password);

        // "123" leaves only customer 2.
        QTest::keyClicks(f.Edit10, QStringLiteral("123"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        // Choosing a row fills the customer labels.
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(redKupca(f, PETAR), 1));
        QCOMPARE(f._SIFRA->text(), QStringLiteral("2"));
        QCOMPARE(f._ADRESA->text(), QStringLiteral("Adresa : ") + ADRESA);
        QCOMPARE(f._KOMENTAR->text(), QStringLiteral("Napomena : Interfon 3"));

        // OPCIJA8 opens the time pad; GB1, GB2, GB3 and GB0 give 12:30, and GradBtn27 closes it.
        f.OPCIJA8->click();
        QVERIFY(f.Panel5->isVisible());
        for (const char* t : {"GB1", "GB2", "GB3", "GB0"})
            f.findChild<QPushButton*>(QLatin1String(t))->click();
        QCOMPARE(f.Label7->text(), QStringLiteral("12:30"));
        f.GradBtn27->click();
        QVERIFY(!f.Panel5->isVisible());
        f.Edit3->setText(KOMENTAR);

        // GradBtn26 asks for the driver's code.
        f.GradBtn26->click();
        QCOMPARE(f.Label28->text(), QStringLiteral("Odredite vozača"));
        QTest::keyClicks(f.Edit13, QStringLiteral("111"));
        // The code field never shows the typed digits.
        QVERIFY(!f.Edit13->displayText().contains(QStringLiteral("111")));
        // Enter in the code field stores the delivery, writes the slip and closes the screen in
        // one step.
        QTest::keyClick(f.Edit13, Qt::Key_Return);

        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('\n'))));
        QCOMPARE(f.Label28->text(), QStringLiteral("Marko"));
        // The float: 2000 − 1250.5 = 749.5.
        QCOMPARE(f.Label29->text(), QStringLiteral("749.5"));
        QVERIFY(f.Edit13->text().isEmpty());
        QCOMPARE(zatvoreno.size(), 1);
        // The screen ends with a driver and a true flag.
        QCOMPARE(zatvoreno.first().at(0).value<TFDostava::Kraj>(), TFDostava::Kraj::SaVozacem);
        QCOMPARE(zatvoreno.first().at(1).toBool(), true);
        QVERIFY(!f.isVisible());

        QCOMPARE(kolona(db, QStringLiteral("SifraKomintenta")).toInt(), PETAR);
        QCOMPARE(kolona(db, QStringLiteral("Vozac")).toInt(), MARKO);
        QCOMPARE(kolona(db, QStringLiteral("Vozac_Kusur")).toDouble(), 749.5);
        QCOMPARE(kolona(db, QStringLiteral("NAPOMENA")).toString(), QStringLiteral("Dostava hrane"));
        // The time goes to NAPOMENA1 and the comment to NAPOMENA2; the bill stays unpaid.
        QCOMPARE(kolona(db, QStringLiteral("NAPOMENA1")).toString(), QStringLiteral("12:30"));
        QCOMPARE(kolona(db, QStringLiteral("NAPOMENA2")).toString(), KOMENTAR);
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 1);
        QCOMPARE(kolona(db, QStringLiteral("Naplaceno")).toInt(), 0);

        const StanjeProdaje& s = STANJE();
        // The sale state keeps the slip's texts, the time as "Spremi za 12:30h".
        QCOMPARE(s.DOS_IME_POM, QStringLiteral("Petar Petrović"));
        QCOMPARE(s.DOS_NAPOMENA1_POM, QStringLiteral("Spremi za 12:30h"));
        QCOMPARE(s.DOS_VOZAC_POM, QStringLiteral("Marko"));
        QCOMPARE(s.DOS_VOZAC_RBR, MARKO);
        // With NEFISKALNI "1" the slip is the text document, first by the counter.
        QCOMPARE(isporuceno(QStringLiteral("TXT_100001.xml")), ocekivano(QStringLiteral("TXT_prodaja.xml")));

        // Opened again, the screen shows the delivery the bill has.
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        QCOMPARE(f._SIFRA->text(), QStringLiteral("2"));
        // Reopened, the driver label carries the "Vozac : " prefix instead of the prompt.
        QCOMPARE(f.Label28->text(), QStringLiteral("Vozac : Marko"));
        QCOMPARE(f.Label29->text(), QStringLiteral("749.5"));
        QCOMPARE(f.kusur().iznos(), 749.5);
        QCOMPARE(f.Label7->text(), QStringLiteral("12:30"));
        QCOMPARE(f.Edit3->text(), KOMENTAR);
        QCOMPARE(redKupca(f, PETAR), f.DBGrid4->currentIndex().row());
    }

    // Confirming with no customer chosen is refused and stores nothing.
    void potvrdaBezKupca()
    {
        TFDostava f;
        QSignalSpy zatvoreno(&f, &TFDostava::zatvoreno);
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        // GradBtn24 confirms without any customer chosen.
        f.GradBtn24->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Izaberite kupca za dostavu.")});
        QCOMPARE(zatvoreno.size(), 0);
        QVERIFY(f.isVisible());
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 0);
        // No slip was written either.
        QCOMPARE(isporuceno(QStringLiteral("TXT_100001.xml")), QByteArray());
    }

    // Without a driver the installation's default driver is taken; when it
    // does not exist, the screen asks for a driver instead of storing a
    // delivery without one.
    void podrazumevaniVozac_data()
    {
        QTest::addColumn<bool>("postoji");
        QTest::newRow("postoji") << true;
        QTest::newRow("ne postoji") << false;
    }

    void podrazumevaniVozac()
    {
        QFETCH(bool, postoji);
        // The default driver is a staff member with the driver Indikator 2 and the code
        // SIFRA_PODRAZUMEVANOG_VOZACA; here staff 4.
        if (postoji)
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES (4,'Dostava',:L,2)"),
                {{QStringLiteral("L"), DostavaPosao::SIFRA_PODRAZUMEVANOG_VOZACA}});
        TFDostava f;
        // Prepared with the last flag true, unlike the other screen tests.
        QVERIFY(f.pripremi(db, {STO, RACUN, true}));
        f.show();
        // Customer 1 is chosen; no driver code is typed.
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(redKupca(f, ANA), 0));
        f.GradBtn24->click();
        if (postoji) {
            QVERIFY(m_poruke->tekstovi.isEmpty());
            QCOMPARE(kolona(db, QStringLiteral("Vozac")).toInt(), 4);
            // The float is stored as with a typed driver: 749.5.
            QCOMPARE(kolona(db, QStringLiteral("Vozac_Kusur")).toDouble(), 749.5);
            QCOMPARE(STANJE().DOS_VOZAC_POM, QStringLiteral("Dostava"));
        } else {
            // Without that staff member nothing is stored and the screen stays open.
            QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Odredite vozaca dostave")});
            QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 0);
            QVERIFY(f.isVisible());
        }
    }

    // "Poništi" and "Završi": a bill left without a customer loses its
    // delivery data.
    void zavrsiBezKupca()
    {
        // A delivery is stored first, so the screen opens with customer 2 shown.
        DostavaPosao::PodaciDostave d;
        d.kupac = PETAR;
        d.vozac = MARKO;
        d.kusur = 749.5;
        d.spremiZa = QStringLiteral("12:30");
        QVERIFY(DostavaPosao::upisiDostavu(db, STO, RACUN, d).ok());
        TFDostava f;
        QSignalSpy zatvoreno(&f, &TFDostava::zatvoreno);
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        QCOMPARE(f._SIFRA->text(), QStringLiteral("2"));
        // OPCIJA29 clears the chosen customer and the driver label goes back to its prompt.
        f.OPCIJA29->click();
        QCOMPARE(f._SIFRA->text(), QStringLiteral("0"));
        QCOMPARE(f.Label28->text(), QStringLiteral("Vozač"));
        // GradBtn25 ends the screen, reported as ended without a customer.
        f.GradBtn25->click();
        QCOMPARE(zatvoreno.size(), 1);
        QCOMPARE(zatvoreno.first().at(0).value<TFDostava::Kraj>(), TFDostava::Kraj::BezKupca);
        QVERIFY(kolona(db, QStringLiteral("SifraKomintenta")).isNull());
        QCOMPARE(kolona(db, QStringLiteral("Vozac")).toInt(), 0);
        QCOMPARE(kolona(db, QStringLiteral("Vozac_Kusur")).toDouble(), 0.0);
        QCOMPARE(kolona(db, QStringLiteral("KucnaDostava")).toInt(), 0);
        // The bill no longer has any delivery.
        QVERIFY(!DostavaPosao::dostava(db, RACUN));
    }

    // The whole delivery by touch: the on-screen keyboard types into the
    // field chosen last (the phone when none), "Vozač" brings the driver's
    // own digit pad, and its "OK" is Enter in the code field.
    void naDodir()
    {
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        TASTATURA = 0;
        // Types `tekst` on the keyboard the "T" key opens, then closes it.
        const auto kucaj = [&](const QString& tekst) {
            bool bilo = false;
            // The zero timer fires inside the keyboard's modal loop that tapni starts; bilo shows
            // the keyboard opened, and without a modal keyboard the lambda does nothing and the
            // check fails.
            QTimer::singleShot(0, this, [&] {
                auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
                if (!k)
                    return;
                bilo = true;
                for (const QChar c : tekst)
                    k->taster(QString(c))->click();
                k->Taster47Click();
            });
            // tapni returns an empty string when the tap went through.
            QCOMPARE(Modalno::tapni(f.TasterT), QString());
            QVERIFY(bilo);
        };
        kucaj(QStringLiteral("123"));
        QCOMPARE(f.Edit10->text(), QStringLiteral("123"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(redKupca(f, PETAR), 1));
        QCOMPARE(f._SIFRA->text(), QStringLiteral("2"));

        // Clicking the comment field makes it the one the keyboard types into.
        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        kucaj(QStringLiteral("42"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("42"));
        QCOMPARE(f.Edit10->text(), QStringLiteral("123"));   // the search stays as typed

        QCOMPARE(Modalno::tapni(f.GradBtn26), QString());
        QVERIFY(f.PanelVozaca->isVisible());
        // "1112" then VZBrisi removes the last digit, leaving 111, the driver's code.
        QCOMPARE(Modalno::tapniCifre(&f, QStringLiteral("1112")), QString());
        QCOMPARE(Modalno::tapni(f.findChild<QPushButton*>(QStringLiteral("VZBrisi"))), QString());
        QVERIFY(!f.Edit13->displayText().contains(QStringLiteral("111")));
        // VZOK acts as Enter in the code field and completes the delivery.
        QCOMPARE(Modalno::tapni(f.findChild<QPushButton*>(QStringLiteral("VZOK"))), QString());

        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('\n'))));
        QVERIFY(!f.isVisible());
        QCOMPARE(kolona(db, QStringLiteral("SifraKomintenta")).toInt(), PETAR);
        QCOMPARE(kolona(db, QStringLiteral("Vozac")).toInt(), MARKO);
        QCOMPARE(kolona(db, QStringLiteral("NAPOMENA2")).toString(), QStringLiteral("42"));
    }

    // A driver code that matches no one (a removed staff member included).
    void nepoznatVozac()
    {
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        f.GradBtn26->click();
        // 333 belongs to staff 3, whom the lookup rejects; PROC_Edit13_ENTER is called as Enter
        // would call it.
        f.Edit13->setText(QStringLiteral("333"));
        f.PROC_Edit13_ENTER();
        QCOMPARE(f.Label28->text(), QStringLiteral("Ne postoji zaposleni"));
        QVERIFY(f.Label29->text().isEmpty());
        // After an unknown code the float label is empty and the code field cleared.
        QVERIFY(f.Edit13->text().isEmpty());
    }

    // A bill without items opens nothing.
    void prazanRacun()
    {
        // With no items the screen refuses to prepare.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke"));
        TFDostava f;
        QVERIFY(!f.pripremi(db, {STO, RACUN, false}));
    }

    // A field of a customer edited from the list.
    void izmenaPolja()
    {
        TFDostava f;
        QVERIFY(f.pripremi(db, {STO, RACUN, false}));
        f.show();
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(redKupca(f, ZORAN), 0));
        // Editing opens Panel3 holding the field's current value; OPCIJA28 saves and closes it.
        f.izmeniPolje(QStringLiteral("adresa"));
        QVERIFY(f.Panel3->isVisible());
        QCOMPARE(f.CASE_DBGRID4_POM, 3);
        QCOMPARE(f.Edit1->text(), QStringLiteral("Knez Mihailova 2"));
        f.Edit1->setText(QStringLiteral("Knez Mihailova 20"));
        f.OPCIJA28->click();
        QVERIFY(!f.Panel3->isVisible());
        QCOMPARE(DostavaPosao::kupac(db, ZORAN)->adresa, QStringLiteral("Knez Mihailova 20"));
        // The saved address shows on the screen as well as in the database.
        QCOMPARE(f._ADRESA->text(), QStringLiteral("Adresa : Knez Mihailova 20"));
    }

    void mapa()
    {
        // The recorder keeps each launch instead of starting anything; the map key needs no
        // pripremi.
        Pokretac::Snimac snimac;
        TFDostava f;
        f.SpeedButton1->click();
        QCOMPARE(snimac.pozivi.size(), 1);
        // One launch, with ADRESA_MAPE as its only argument.
        QCOMPARE(snimac.pozivi.first().argumenti, QStringList{DostavaPosao::ADRESA_MAPE});
    }
};

QTEST_MAIN(TstDostava)
#include "tst_dostava.moc"
