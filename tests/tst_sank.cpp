// "Šank" and "Ukupno": kitchen and bar tickets and pre-bills, as text
// documents for the fiscal printer and through report templates, and the
// slip states they leave on the bill's items.

#include "kod/baza/baza.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/ekrani/sala/sank.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/ljudi/sesija.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const int RACUN = 7;

// What the first start writes into a section of the settings.
QString pocetno(const QString& sekcija)
{
    for (const PocetnaPodesavanja::Vrednost& v : PocetnaPodesavanja::vrednosti(PocetnaPodesavanja::Veza{}))
        if (v.sekcija == sekcija)
            return v.vrednost;
    return QStringLiteral("<none>");
}

QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/sank/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

// Prints and template editors, recorded in place of the printers.
struct LazniStampac {
    struct Stampano {
        QString sablon;
        QString stampac;
        int kopije = 0;
        QString tekst;
    };
    QList<Stampano> stampano;
    QStringList urednik;
    std::function<void()> tokom;   // runs once, at the first print

    SankPosao::Stampa stampa()
    {
        SankPosao::Stampa s;
        s.stampaj = [this](Izvestaj& izv, const SankPosao::Stampac& st, int kopije) {
            if (tokom)
                std::exchange(tokom, nullptr)();
            stampano.append({izv.ime(), st.ime, kopije, izv.tekst()});
            return true;
        };
        s.uredi = [this](Izvestaj& izv) { urednik << izv.ime(); };
        s.javi = Poruke::javljanje();   // into the test's recorder
        return s;
    }
    QStringList gde() const
    {
        QStringList r;
        for (const auto& s : stampano)
            r << s.sablon + QLatin1Char('@') + s.stampac;
        return r;
    }
};

enum Akcija { Karte, CeoRacun, Tura2, DeoRacuna };

// Records the messages and, for each, whether the bill's row was free when
// it came: a message box must never keep the other tills waiting on it.
class SnimacZakljucavanja : public Poruke::Snimac {
public:
    explicit SnimacZakljucavanja(const QSqlDatabase& druga) : m_druga(druga) {}
    QList<bool> slobodan;

    void poruka(Poruka::Vrsta vrsta, const QString& tekst) override
    {
        bool ok = true;
        try {
            Transakcija t(m_druga);
            Baza::izvrsi(m_druga, QStringLiteral("SELECT RBR FROM zaduzenje WHERE BrojDokumenta = 7 FOR UPDATE NOWAIT"));
        } catch (const BazaGreska&) {
            ok = false;
        }
        slobodan << ok;
        Snimac::poruka(vrsta, tekst);
    }

private:
    QSqlDatabase m_druga;
};

} // namespace

class TstSank : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QSqlDatabase m_druga;   // another till's connection, on this thread
    QTemporaryDir m_dir;
    QString m_koren;
    QString m_fk;
    LazniStampac m_stampac;

    // A bill of table 5 (waiter Marko, till 1) in two rounds:
    //   RBR article (routing)            qty  price  round  state
    //    1  Ćevapi u lepinji (kitchen)    1    650     1      0
    //    2  Espresso (bar)                2    150     1      0
    //    3  Vranac Pro Corde (bar)        0.5  2500    1      0
    //    4  Kisela voda (bar)             1    180     1      1
    //    5  Ćevapi u lepinji (kitchen)    2    650     2      0
    //    6  Limunada sa đumbirom (both)   1    240     2      0
    //    7  Couvert (no ticket)           2    100     2      0
    //    8  Pljeskavica punjena sirom i   1    890     2      0
    //       slaninom (kitchen)
    //    9  Kisela voda (bar)             1    180     2      2
    void napuni()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, SankKuhinja, MPCena) VALUES "
            "(1, 'Ćevapi u lepinji', 2, 650), (2, 'Espresso', 1, 150), (3, 'Vranac Pro Corde', 1, 2500),"
            "(4, 'Limunada sa đumbirom', 3, 240), (5, 'Kisela voda', 1, 180), (6, 'Couvert', 0, 100),"
            "(7, 'Pljeskavica punjena sirom i slaninom', 2, 890)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, STO, BrKase, RacunIzdao, Tura) VALUES (7, 5, 1, 1, 2)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (RBR, BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tura, Sank,"
            " KONOBAR, STO) VALUES "
            "(1, 7, 1, 1, 650, 650, 1, 0, 1, 5), (2, 7, 2, 2, 150, 150, 1, 0, 1, 5),"
            "(3, 7, 3, 0.5, 2500, 2500, 1, 0, 1, 5), (4, 7, 5, 1, 180, 180, 1, 1, 1, 5),"
            "(5, 7, 1, 2, 650, 650, 2, 0, 1, 5), (6, 7, 4, 1, 240, 240, 2, 0, 1, 5),"
            "(7, 7, 6, 2, 100, 100, 2, 0, 1, 5), (8, 7, 7, 1, 890, 890, 2, 0, 1, 5),"
            "(9, 7, 5, 1, 180, 180, 2, 2, 1, 5)"));
    }

    SankPosao::Postavke postavke(const QString& nefiskalni) const
    {
        SankPosao::Postavke p;
        p.nefiskalni = nefiskalni;
        p.ceneNefiskalni = QStringLiteral("1");
        p.putanjaFk = QStringLiteral("C:\\FK\\");
        p.kuhinja = {QStringLiteral("Kuhinja"), 1};
        p.kasa = {QStringLiteral("Šank"), 0};
        p.ukupno = {QStringLiteral("Ukupno"), 2};
        p.brojKase = QStringLiteral("1");
        p.konobar = QStringLiteral("Marko");
        return p;
    }

    SankPosao::Ishod pokreni(int akcija, const SankPosao::Postavke& p, const SankPosao::Stampa& s)
    {
        switch (akcija) {
        case Karte: return SankPosao::posalji(db, RACUN, p, s);
        case CeoRacun: return SankPosao::predracun(db, RACUN, Opseg::CeoRacun, 0, p, s);
        case Tura2: return SankPosao::predracun(db, RACUN, Opseg::Tura, 2, p, s);
        default: return SankPosao::predracun(db, RACUN, Opseg::Podela, 0, p, s);
        }
    }

    // Slip states of the bill's items by RBR.
    QList<int> stanja()
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Sank FROM zaduzenjestavke ORDER BY RBR"));
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }

    QStringList uFolderu() const { return QDir(m_fk).entryList(QDir::Files, QDir::Name); }

    QByteArray fajl(const QString& ime) const
    {
        QFile f(m_fk + QLatin1Char('/') + ime);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Another till adds an item (Kisela voda, bar) to the bill on its own
    // connection, while this till's tickets or pre-bill are being printed.
    void dodajSaDrugeKase()
    {
        Sala::KasaUNiti druga(QStringLiteral("druga_kasa"), [](const QSqlDatabase& veza) {
            Baza::izvrsi(veza, QStringLiteral(
                "INSERT INTO zaduzenjestavke (RBR, BrojDokumenta, SifraRobe, Kolicina, Cena, Tura, KONOBAR, STO)"
                " VALUES (10, 7, 5, 1, 180, 2, 1, 5)"));
        });
        QCOMPARE(druga.zavrsi(), QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        m_koren = m_dir.filePath(QStringLiteral("koren"));
        Putanje::postaviKoren(m_koren);
        m_fk = m_koren + QStringLiteral("/c/fk");
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
        Sat::postavi(QDateTime(QDate(2025, 12, 12), QTime(13, 5, 9)));
        db = TestBaza::otvori();
        m_druga = TestBaza::jos(QStringLiteral("provera"));
    }

    void init()
    {
        TestBaza::isprazni(db);
        napuni();
        QDir(m_koren).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        m_stampac = {};
        Izvestaj::postaviDizajn(false, false);
    }

    // Text tickets for slip printer "1": the kitchen's, then the bar's with
    // or without prices, then the display's idle text.  The items the
    // tickets read become state 1, routing 0 included; items already
    // announced or on a pre-bill keep their state.
    void karteTekst_data()
    {
        QTest::addColumn<QString>("cene");
        QTest::addColumn<QString>("sank");
        QTest::newRow("with prices") << "1" << "TXT_sank_cene.xml";
        QTest::newRow("without prices") << "0" << "TXT_sank.xml";
        QTest::newRow("setting absent") << "Quelmari" << "TXT_sank.xml";
    }

    void karteTekst()
    {
        QFETCH(QString, cene);
        QFETCH(QString, sank);
        Poruke::Snimac snimac;
        SankPosao::Postavke p = postavke(QStringLiteral("1"));
        p.ceneNefiskalni = cene;
        const SankPosao::Ishod ishod = SankPosao::posalji(db, RACUN, p, m_stampac.stampa());
        QVERIFY(ishod.ok);
        QVERIFY(snimac.tekstovi.isEmpty());
        QCOMPARE(uFolderu(), QStringList({"KOM_100001.xml", "TXT_100001.xml", "TXT_100002.xml"}));
        QCOMPARE(fajl("TXT_100001.xml"), ocekivano("TXT_kuhinja.xml"));
        QCOMPARE(fajl("TXT_100002.xml"), ocekivano(sank));
        QCOMPARE(fajl("KOM_100001.xml"), Hcp::displejMirovanje());
        QCOMPARE(stanja(), QList<int>({1, 1, 1, 1, 1, 1, 1, 1, 2}));
        QVERIFY(m_stampac.stampano.isEmpty());
    }

    // The items' notes (their side dishes) reach the kitchen and the bar on
    // the text tickets: lines of their own under the item, indented, broken
    // between words to the width; an item with a note is a line apart from
    // the same article without one.
    void karteTekstSaPrilozima()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Opis = 'kajmak, ' WHERE RBR = 5"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Opis = 'bez šećera, ' WHERE RBR = 2"));
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE zaduzenjestavke SET Opis = 'luk, ljuta paprika, urnebes, pavlaka, bez lepinje, ' WHERE RBR = 8"));
        SankPosao::Postavke p = postavke(QStringLiteral("1"));
        p.ceneNefiskalni = QStringLiteral("0");
        Poruke::Snimac snimac;
        QVERIFY(SankPosao::posalji(db, RACUN, p, m_stampac.stampa()).ok);
        QVERIFY(snimac.tekstovi.isEmpty());
        QCOMPARE(fajl("TXT_100001.xml"), ocekivano("TXT_kuhinja_prilozi.xml"));
        QCOMPARE(fajl("TXT_100002.xml"), ocekivano("TXT_sank_prilozi.xml"));
    }

    // Text pre-bills for slip printers "1" and "4": the whole bill, or one
    // round whose total is the sum of its items' price × quantity.  Every
    // item of the bill becomes state 2.
    void predracunTekst_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<QString>("zlatni");
        QTest::addColumn<QList<int>>("posle");
        QTest::newRow("whole bill") << int(CeoRacun) << "1" << "TXT_predracun.xml"
                                    << QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2});
        QTest::newRow("round 2") << int(Tura2) << "4" << "TXT_predracun_tura.xml"
                                 << QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2});
        // The split part's (items 4 and 9 set aside) where the whole bill's
        // goes, as the first start sets a till up: no pre-bill printer, the
        // fiscal printer's text.  It changes no state.
        QTest::newRow("split part, as the first start sets it up")
            << int(DeoRacuna) << pocetno(QStringLiteral("NE_FIS_ISEC")) << "TXT_predracun_deo.xml"
            << QList<int>({0, 0, 0, 1, 0, 0, 0, 0, 2});
    }

    void predracunTekst()
    {
        QFETCH(int, akcija);
        QFETCH(QString, nefiskalni);
        QFETCH(QString, zlatni);
        QFETCH(QList<int>, posle);
        if (akcija == DeoRacuna)
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR IN (4, 9)"));
        Poruke::Snimac snimac;
        SankPosao::Postavke p = postavke(nefiskalni);
        if (akcija == DeoRacuna)
            p.ukupno = {};
        QVERIFY(pokreni(akcija, p, m_stampac.stampa()).ok);
        QVERIFY(snimac.tekstovi.isEmpty());
        QCOMPARE(uFolderu(), QStringList({"TXT_100001.xml"}));
        QCOMPARE(fajl("TXT_100001.xml"), ocekivano(zlatni));
        QCOMPARE(stanja(), posle);
    }

    // Through the report templates: each ticket or pre-bill on its printer,
    // its prepared text from the bill's rows.
    void predlosci_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<QStringList>("gde");
        QTest::addColumn<QStringList>("sadrzi");
        QTest::addColumn<QStringList>("nesadrzi");
        QTest::addColumn<QStringList>("fajlovi");
        QTest::addColumn<QList<int>>("posle");
        QTest::newRow("tickets, 0")
            << int(Karte) << "0" << QStringList({"LRRacun_KUHINJA.lrf@Kuhinja", "LRRacun_SANK_IZBACI.lrf@Šank"})
            << QStringList({"KUHINJA", "Sto: 5", "Konobar: Marko", "Ćevapi u lepinji\t3",
                            "Pljeskavica punjena sirom i slaninom\t1", "Limunada sa đumbirom\t1", "ŠANK",
                            "Espresso\t2\t300.00", "Vranac Pro Corde\t0.5\t1,250.00", "Ukupno\t1,790.00"})
            << QStringList({"Kisela voda", "Couvert"}) << QStringList()
            << QList<int>({1, 1, 1, 1, 1, 1, 1, 1, 2});
        QTest::newRow("tickets, 4: kitchen printed, bar as text")
            << int(Karte) << "4" << QStringList({"LRRacun_KUHINJA.lrf@Kuhinja"})
            << QStringList({"KUHINJA", "Ćevapi u lepinji\t3"}) << QStringList({"Espresso"})
            << QStringList({"KOM_100001.xml", "TXT_100001.xml"}) << QList<int>({1, 1, 1, 1, 1, 1, 1, 1, 2});
        QTest::newRow("whole bill") << int(CeoRacun) << "3" << QStringList({"LRRacun_RACUN.lrf@Ukupno"})
                                    << QStringList({"PREDRAČUN", "Sto: 5", "Tura 1", "Tura 2", "Espresso",
                                                    "Kisela voda\t1\t180.00\t180.00", "UKUPNO\t5,190.00"})
                                    << QStringList() << QStringList() << QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2});
        QTest::newRow("round 2") << int(Tura2) << "2" << QStringList({"LRRacun_RACUN.lrf@Ukupno"})
                                 << QStringList({"Tura 2", "Ćevapi u lepinji\t2\t650.00\t1,300.00", "UKUPNO\t2,810.00"})
                                 << QStringList({"Tura 1", "Espresso"}) << QStringList()
                                 << QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2});
        // The split part with a slip printer goes to the printer through
        // its own template, and changes no state.
        QTest::newRow("split part") << int(DeoRacuna) << "0" << QStringList({"LRRacun_RACUN_P.lrf@Ukupno"})
                                    << QStringList({"deo računa", "Kisela voda\t1\t180.00\t180.00", "UKUPNO\t360.00"})
                                    << QStringList({"Espresso"}) << QStringList() << QList<int>({0, 0, 0, 1, 0, 0, 0, 0, 2});
        // With the fiscal printer's text for the rest, a printer chosen for
        // pre-bills still takes the split part.
        QTest::newRow("split part, 1, a pre-bill printer")
            << int(DeoRacuna) << "1" << QStringList({"LRRacun_RACUN_P.lrf@Ukupno"})
            << QStringList({"deo računa", "UKUPNO\t360.00"}) << QStringList({"Espresso"}) << QStringList()
            << QList<int>({0, 0, 0, 1, 0, 0, 0, 0, 2});
    }

    void predlosci()
    {
        QFETCH(int, akcija);
        QFETCH(QString, nefiskalni);
        QFETCH(QStringList, gde);
        QFETCH(QStringList, sadrzi);
        QFETCH(QStringList, nesadrzi);
        QFETCH(QStringList, fajlovi);
        QFETCH(QList<int>, posle);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR IN (4, 9)"));
        Poruke::Snimac snimac;
        QVERIFY(pokreni(akcija, postavke(nefiskalni), m_stampac.stampa()).ok);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
        QCOMPARE(m_stampac.gde(), gde);
        QString tekst;
        for (const auto& s : std::as_const(m_stampac.stampano)) {
            QCOMPARE(s.kopije, 1);
            tekst += s.tekst + QLatin1Char('\n');
        }
        for (const QString& s : sadrzi)
            QVERIFY2(tekst.contains(s), qPrintable(s + " not in:\n" + tekst));
        for (const QString& s : nesadrzi)
            QVERIFY2(!tekst.contains(s), qPrintable(s + " in:\n" + tekst));
        QCOMPARE(uFolderu(), fajlovi);
        QCOMPARE(stanja(), posle);
    }

    // Copies of a printed ticket from the setting: a count under 1 or one
    // that is not a whole number prints one copy.
    void kopije_data()
    {
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<int>("kopije");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("blanks around 2") << " 2 " << 2;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("-2") << "-2" << 1;
        QTest::newRow("2.5") << "2.5" << 1;
        QTest::newRow("absent from the file") << NATPIS_PRODAJA << 1;
    }

    void kopije()
    {
        QFETCH(QString, podesavanje);
        QFETCH(int, kopije);
        const QString pre = PODESAVANJA().SANK_KOPIJE_POM;
        PODESAVANJA().SANK_KOPIJE_POM = podesavanje;
        SankPosao::Postavke p = SankPosao::Postavke::izPrograma();
        PODESAVANJA().SANK_KOPIJE_POM = pre;
        p.nefiskalni = QStringLiteral("0");
        p.ukupnoNaSank = true;
        Poruke::Snimac snimac;
        QVERIFY(SankPosao::posalji(db, RACUN, p, m_stampac.stampa()).ok);
        QVERIFY(snimac.tekstovi.isEmpty());
        QCOMPARE(m_stampac.stampano.size(), 3);
        QCOMPARE(m_stampac.stampano.at(0).kopije, kopije);
        QCOMPARE(m_stampac.stampano.at(1).kopije, kopije);
        QCOMPARE(m_stampac.stampano.at(2).sablon, QStringLiteral("LRRacun_RACUN.lrf"));
        QCOMPARE(m_stampac.stampano.at(2).kopije, 1);   // the pre-bill after them
    }

    // An item another till adds while the tickets or the pre-bill print is
    // neither on them nor marked: it goes out with the next "Šank".
    void samoOdstampaneStavke_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QList<int>>("posle");
        QTest::newRow("tickets") << int(Karte) << QList<int>({1, 1, 1, 1, 1, 1, 1, 1, 2, 0});
        QTest::newRow("pre-bill") << int(CeoRacun) << QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2, 0});
    }

    void samoOdstampaneStavke()
    {
        QFETCH(int, akcija);
        QFETCH(QList<int>, posle);
        Poruke::Snimac snimac;
        m_stampac.tokom = [this] { dodajSaDrugeKase(); };
        QVERIFY(pokreni(akcija, postavke(QStringLiteral("0")), m_stampac.stampa()).ok);
        QVERIFY(!m_stampac.tokom);
        for (const auto& s : std::as_const(m_stampac.stampano))
            QVERIFY2(s.sablon == QLatin1String("LRRacun_RACUN.lrf") || !s.tekst.contains(QLatin1String("Kisela voda")),
                     qPrintable(s.tekst));
        QCOMPARE(stanja(), posle);

        // The next "Šank" sends exactly that item.
        m_stampac = {};
        QVERIFY(SankPosao::posalji(db, RACUN, postavke(QStringLiteral("0")), m_stampac.stampa()).ok);
        QCOMPARE(m_stampac.gde(), QStringList({"LRRacun_SANK_IZBACI.lrf@Šank"}));
        QVERIFY(m_stampac.stampano.at(0).tekst.contains(QLatin1String("Kisela voda\t1")));
        QCOMPARE(stanja().last(), 1);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
    }

    // With the pre-bill after the tickets: both tickets, then one pre-bill of
    // the whole bill; with nothing new to announce, no ticket and no pre-bill.
    void predracunPosleKarata_data()
    {
        QTest::addColumn<bool>("novih");
        QTest::newRow("new items") << true;
        QTest::newRow("nothing new") << false;
    }

    void predracunPosleKarata()
    {
        QFETCH(bool, novih);
        if (!novih)
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Sank = 1 WHERE Sank = 0 AND RBR <> 7"));
        SankPosao::Postavke p = postavke(QStringLiteral("1"));
        p.ukupnoNaSank = true;
        Poruke::Snimac snimac;
        QVERIFY(SankPosao::posalji(db, RACUN, p, m_stampac.stampa()).ok);
        QVERIFY(snimac.tekstovi.isEmpty());
        if (novih) {
            QCOMPARE(uFolderu(), QStringList({"KOM_100001.xml", "TXT_100001.xml", "TXT_100002.xml", "TXT_100003.xml"}));
            QVERIFY(fajl("TXT_100001.xml").contains("Poruceno za kuhinju :"));
            QVERIFY(fajl("TXT_100002.xml").contains("Poruceno za sank :"));
            QCOMPARE(fajl("TXT_100003.xml"), ocekivano("TXT_predracun.xml"));
            QCOMPARE(stanja(), QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 2}));
        } else {
            // The item of no ticket is announced all the same.
            QCOMPARE(uFolderu(), QStringList({"KOM_100001.xml"}));
            QCOMPARE(stanja(), QList<int>({1, 1, 1, 1, 1, 1, 1, 1, 2}));
        }
    }

    // In report design mode the template editor opens instead of the print,
    // no slip state changes, and no pre-bill follows tickets that were not
    // printed.
    void dizajnNistaNeMenja_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<QStringList>("urednik");
        QTest::newRow("tickets") << int(Karte) << "0"
                                 << QStringList({"LRRacun_KUHINJA.lrf", "LRRacun_SANK_IZBACI.lrf"});
        QTest::newRow("whole bill") << int(CeoRacun) << "2" << QStringList({"LRRacun_RACUN.lrf"});
        QTest::newRow("round") << int(Tura2) << "3" << QStringList({"LRRacun_RACUN.lrf"});
        QTest::newRow("split part") << int(DeoRacuna) << "2" << QStringList({"LRRacun_RACUN_P.lrf"});
    }

    void dizajnNistaNeMenja()
    {
        QFETCH(int, akcija);
        QFETCH(QString, nefiskalni);
        QFETCH(QStringList, urednik);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = 4"));
        QVERIFY(Izvestaj::postaviDizajn(true, true));
        const QList<int> pre = stanja();
        SankPosao::Postavke p = postavke(nefiskalni);
        p.ukupnoNaSank = true;
        Poruke::Snimac snimac;
        const SankPosao::Ishod ishod = pokreni(akcija, p, m_stampac.stampa());
        Izvestaj::postaviDizajn(false, false);
        QVERIFY(ishod.ok);
        QVERIFY(!ishod.proizvedeno);
        QCOMPARE(m_stampac.urednik, urednik);
        QVERIFY(m_stampac.stampano.isEmpty());
        QVERIFY(uFolderu().filter(QStringLiteral("TXT_")).isEmpty());
        QCOMPARE(stanja(), pre);
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    // A ticket or pre-bill that could not be delivered or printed changes no
    // state and is told.  The printer's own message waits for the end of
    // the transaction.
    void neuspehNistaNeMenja_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<bool>("bezFoldera");
        QTest::addColumn<bool>("praviStampaci");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("kitchen text") << int(Karte) << "1" << true << false << "Porudžbina za kuhinju nije poslata.";
        QTest::newRow("kitchen printer") << int(Karte) << "0" << false << true << "LRRacun_KUHINJA.lrf";
        QTest::newRow("pre-bill text") << int(CeoRacun) << "1" << true << false << "Predračun nije poslat.";
        QTest::newRow("split part's pre-bill text") << int(DeoRacuna) << "1" << true << false << "Predračun nije poslat.";
        QTest::newRow("round printer") << int(Tura2) << "2" << false << true << "LRRacun_RACUN.lrf";
    }

    void neuspehNistaNeMenja()
    {
        QFETCH(int, akcija);
        QFETCH(QString, nefiskalni);
        QFETCH(bool, bezFoldera);
        QFETCH(bool, praviStampaci);
        QFETCH(QString, poruka);
        if (bezFoldera)
            QVERIFY(QDir(m_fk).removeRecursively());
        if (akcija == DeoRacuna)
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR IN (4, 9)"));
        const QList<int> pre = stanja();
        SankPosao::Postavke p = postavke(nefiskalni);
        p.ukupnoNaSank = true;
        p.kuhinja.ime = p.kasa.ime = p.ukupno.ime = QStringLiteral("Nepostojeći štampač");
        p.kuhinja.indeks = p.kasa.indeks = p.ukupno.indeks = 9999;
        if (akcija == DeoRacuna)
            p.ukupno = {};   // no pre-bill printer: the split part as text
        SnimacZakljucavanja snimac(m_druga);
        const SankPosao::Ishod ishod =
            pokreni(akcija, p, praviStampaci ? Sank::stampa(nullptr) : m_stampac.stampa());
        QVERIFY(!ishod.ok);
        QVERIFY(!snimac.tekstovi.isEmpty());
        QVERIFY2(snimac.tekstovi.first().contains(poruka), qPrintable(snimac.tekstovi.join(" | ")));
        QVERIFY(!snimac.slobodan.contains(false));
        QCOMPARE(stanja(), pre);
        // No pre-bill after failed tickets.
        if (akcija == Karte)
            QVERIFY(snimac.tekstovi.filter(QRegularExpression(QStringLiteral("LRRacun_RACUN|Predračun"))).isEmpty());
    }

    // One ticket out, the other not: what went out is announced, the failed
    // ticket's items (an article of both tickets included) stay 0, no
    // pre-bill follows, and the next "Šank" prints only the failed ticket.
    void delimicanNeuspeh_data()
    {
        QTest::addColumn<QString>("nefiskalni");
        QTest::addColumn<bool>("kuhinjaPada");
        QTest::addColumn<QList<int>>("posle");
        QTest::addColumn<QString>("poruka");
        // RBR 1, 5, 8 kitchen; 2, 3 bar; 6 both; 7 no ticket; 4 and 9 were announced.
        QTest::newRow("bar text fails after the kitchen print")
            << "4" << false << QList<int>{1, 0, 0, 1, 1, 0, 1, 1, 2} << "Porudžbina za šank nije poslata.";
        QTest::newRow("kitchen print fails, the bar's goes out")
            << "0" << true << QList<int>{0, 1, 1, 1, 0, 0, 1, 0, 2} << "LRRacun_KUHINJA.lrf";
    }

    void delimicanNeuspeh()
    {
        QFETCH(QString, nefiskalni);
        QFETCH(bool, kuhinjaPada);
        QFETCH(QList<int>, posle);
        QFETCH(QString, poruka);
        if (!kuhinjaPada)
            QVERIFY(QDir(m_fk).removeRecursively());
        SankPosao::Postavke p = postavke(nefiskalni);
        p.ukupnoNaSank = true;
        SankPosao::Stampa s = m_stampac.stampa();
        if (kuhinjaPada) {
            const auto stampaj = s.stampaj;
            s.stampaj = [stampaj](Izvestaj& izv, const SankPosao::Stampac& st, int kopije) {
                if (izv.ime().contains(QLatin1String("KUHINJA"))) {
                    izv.javljanje()(Poruka::Vrsta::Greska, izv.ime() + QStringLiteral(" nije odštampan."));
                    return false;
                }
                return stampaj(izv, st, kopije);
            };
        }
        Poruke::Snimac snimac;
        const SankPosao::Ishod ishod = SankPosao::posalji(db, RACUN, p, s);
        QVERIFY(!ishod.ok);
        QVERIFY(ishod.proizvedeno);
        QCOMPARE(stanja(), posle);
        QVERIFY2(!snimac.tekstovi.filter(poruka).isEmpty(), qPrintable(snimac.tekstovi.join(" | ")));
        QCOMPARE(m_stampac.gde().filter(QStringLiteral("LRRacun_RACUN")), QStringList());

        // The next "Šank", with everything working, prints again only what
        // the failed ticket carried: the article of both tickets goes to the
        // other one a second time, nothing else does.
        QVERIFY(QDir().mkpath(m_fk));
        m_stampac = {};
        QVERIFY(SankPosao::posalji(db, RACUN, postavke(QStringLiteral("0")), m_stampac.stampa()).ok);
        QCOMPARE(m_stampac.gde(), QStringList({"LRRacun_KUHINJA.lrf@Kuhinja", "LRRacun_SANK_IZBACI.lrf@Šank"}));
        const QString kuhinja = m_stampac.stampano.at(0).tekst;
        const QString sank = m_stampac.stampano.at(1).tekst;
        QVERIFY2(kuhinja.contains(QLatin1String("Limunada")), qPrintable(kuhinja));
        QCOMPARE(kuhinja.contains(QStringLiteral("Ćevapi")), kuhinjaPada);
        QVERIFY2(sank.contains(QLatin1String("Limunada")), qPrintable(sank));
        QCOMPARE(sank.contains(QLatin1String("Espresso")), !kuhinjaPada);
        QVERIFY(stanja().count(0) == 0);
    }

    // The bill's items are locked before the first ticket goes out: another
    // till that reaches for them while the tickets print waits (here: gives
    // up), and the run, which then waits for nothing, ends as it should --
    // both tickets once, the slip states changed, nothing to tell.
    void zakljucanoPosleStampe()
    {
        const QList<int> pre = stanja();
        bool cekala = false;
        m_stampac.tokom = [this, &cekala] {
            Baza::izvrsi(m_druga, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            QVERIFY(m_druga.transaction());
            try {
                Baza::izvrsi(m_druga, QStringLiteral(
                    "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = 7 FOR UPDATE"));
            } catch (const BazaGreska& e) {
                cekala = e.zakljucavanje();
            }
            m_druga.rollback();
        };
        SnimacZakljucavanja snimac(m_druga);
        const SankPosao::Ishod ishod = SankPosao::posalji(db, RACUN, postavke(QStringLiteral("0")), m_stampac.stampa());
        Baza::izvrsi(m_druga, QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
        QVERIFY(cekala);
        QVERIFY(ishod.ok);
        QCOMPARE(m_stampac.gde(), QStringList({"LRRacun_KUHINJA.lrf@Kuhinja", "LRRacun_SANK_IZBACI.lrf@Šank"}));
        QVERIFY(stanja() != pre);
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    // "Šank" in article-button definition mode ends that mode, prints
    // nothing and puts the idle text on the display.
    void definisanjeDugmadi()
    {
        PODESAVANJA().NEFISKALNI = QStringLiteral("1");
        PODESAVANJA().PUTANJA_FK = QStringLiteral("C:\\FK\\");
        STANJE().BROJKASA = QStringLiteral("1");
        STANJE().DUGMEUNOS = 1;
        const QList<int> pre = stanja();
        Poruke::Snimac snimac;
        QVERIFY(Sank::posalji(db, RACUN, nullptr));
        QCOMPARE(STANJE().DUGMEUNOS, 0);
        QCOMPARE(uFolderu(), QStringList({"KOM_100001.xml"}));
        QCOMPARE(stanja(), pre);
        QVERIFY(snimac.tekstovi.isEmpty());
    }

    // Tickets and pre-bills printed from templates answer the delivery's
    // variables as home delivery last set them, the way the sales screen's
    // own reports do.
    void sabloniSaDostavom_data()
    {
        QTest::addColumn<int>("akcija");
        QTest::addColumn<QString>("sablon");
        QTest::newRow("kitchen ticket") << int(Karte) << "LRRacun_KUHINJA";
        QTest::newRow("bar ticket") << int(Karte) << "LRRacun_SANK_IZBACI";
        QTest::newRow("pre-bill") << int(CeoRacun) << "LRRacun_RACUN";
        QTest::newRow("split pre-bill") << int(DeoRacuna) << "LRRacun_RACUN_P";
    }

    void sabloniSaDostavom()
    {
        QFETCH(int, akcija);
        QFETCH(QString, sablon);
        const QString folder = m_dir.filePath(QStringLiteral("sabloni"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* ime : {"LRRacun_KUHINJA", "LRRacun_SANK_IZBACI", "LRRacun_RACUN", "LRRacun_RACUN_P"}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(ime) + QStringLiteral(".lrf"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("papir: traka 80\n---\n<p>%1|{{DOSTAVA_ADR}}|{{DOSTAVA_TEL}}|{{DOSTAVA_VOZAC}}"
                                   "|{{DOSTAVA_NAPOMENA1}}|{{DOSTAVA_STO}}</p>\n").arg(QLatin1String(ime)).toUtf8());
        }
        const QString staro = Izvestaj::folder();
        Izvestaj::postaviFolder(folder);
        const StanjeProdaje sacuvano = STANJE();
        StanjeProdaje& st = STANJE();
        st.DOS_ADR_POM = QStringLiteral("Glavna 1");
        st.DOS_TEL_POM = QStringLiteral("064123");
        st.DOS_VOZAC_POM = QStringLiteral("Pera");
        st.DOS_NAPOMENA1_POM = QStringLiteral("Spremi za 20:15h");
        st.STRING_DOSTAVA = QStringLiteral("5");
        SankPosao::Postavke p = postavke(QStringLiteral("0"));
        p.promenljive = SankPosao::Postavke::izPrograma().promenljive;
        // What a print reads is what the screen had when it asked for it.
        st.DOS_ADR_POM = QStringLiteral("Druga 2");
        if (akcija == DeoRacuna)
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET PODELI = 1 WHERE RBR = 2"));
        const SankPosao::Ishod ishod = pokreni(akcija, p, m_stampac.stampa());
        Izvestaj::postaviFolder(staro);
        STANJE() = sacuvano;
        QVERIFY(ishod.ok);
        bool nadjen = false;
        for (const auto& s : std::as_const(m_stampac.stampano)) {
            if (s.sablon != sablon + QStringLiteral(".lrf"))
                continue;
            nadjen = true;
            QVERIFY2(s.tekst.contains(sablon + QStringLiteral("|Glavna 1|064123|Pera|Spremi za 20:15h|5")),
                     qPrintable(s.tekst));
        }
        QVERIFY(nadjen);
    }
};

QTEST_MAIN(TstSank)
#include "tst_sank.moc"
