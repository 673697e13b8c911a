// Settling a bill: the whole bill, a round and the split part with their
// receipt files (HCP, Galeb, GP 350, EI Partner, Geneko, INT Raster and FP
// 600), turnover, stock and table; refusals,
// failures after the receipt left the till, two tills on one bill and on one
// gateway folder, the repeat of a receipt, the rural household service, the
// cashless print, and the payment screen.

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QMutex>
#include <QThread>

#include <atomic>

using NaplataPosao::Ishod;
using NaplataPosao::Zahtev;

namespace {

constexpr int RACUN = 15;       // the open bill
constexpr int STO = 3;          // its table
constexpr int POSLEDNJI = 20;   // broj.Zadyzenje before the payment
constexpr int KONOBAR = 1;

// Articles.
constexpr int PIVO = 1, VISKI = 2, PICA = 3, BRASNO = 4, SIR = 5, USLUGA = 6, KAFA = 7;

// The bill's items (RBR in insertion order):
//  round 1: 1 beer 3 × 150, 2 whisky 2 × 300, 3 pizza 2 × 800
//  round 2: 4 beer 2 × 160, 5 service 1 × 200, 6 flour sold directly 1 × 100
//  round 3: 7 coffee 1 × 120, 8 beer 1.25 × 150 (187.50)
const QList<QVariantList>& STAVKE = Racun15::stavke();

// A promet row as the tests compare it.
QString red(int tip, int sifra, double ulaz, double izlaz, double nab, double knjig, double cena)
{
    return QStringLiteral("%1 %2 ul=%3 iz=%4 nab=%5 knj=%6 cena=%7")
        .arg(tip).arg(sifra)
        .arg(Formati::opsti(ulaz), Formati::opsti(izlaz), Formati::opsti(nab), Formati::opsti(knjig),
             Formati::opsti(cena));
}

QStringList sortirano(QStringList l)
{
    l.sort();
    return l;
}

QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TstNaplata : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_fk;        // gateway folder of till 1
    QString m_fk2;       // gateway folder of till 2
    QStringList m_stampano;   // template@printer: text of each bill printed

    SankPosao::Stampa stampa(bool uspeh = true)
    {
        SankPosao::Stampa st;
        st.stampaj = [this, uspeh](Izvestaj& izv, const SankPosao::Stampac& s, int kopije) {
            m_stampano << QStringLiteral("%1@%2 x%3\n%4").arg(izv.ime(), s.ime).arg(kopije).arg(izv.tekst());
            return uspeh;
        };
        st.uredi = [this](Izvestaj& izv) { m_stampano << QStringLiteral("urednik ") + izv.ime(); };
        return st;
    }

    int broj(const QString& sql, const QVariantMap& p = {})
    {
        return Baza::vrednost(db, sql, p).toInt();
    }

    QStringList fajlovi(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    QMap<int, double> lager()
    {
        QMap<int, double> m;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, Kolicina_Lager FROM artikli"));
        while (q.next())
            m.insert(q.value(0).toInt(), q.value(1).toDouble());
        return m;
    }

    QStringList promet(int brDok)
    {
        QStringList l;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT TipDok, SifraRobe, UlazKol, IzlazKol, NabCena, KnjigovCena, Cena FROM promet WHERE BrDok = :B"),
            {{QStringLiteral("B"), brDok}});
        while (q.next())
            l << red(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                     q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble());
        return sortirano(l);
    }

    // Items of a bill still open (RBR).
    QList<int> otvoreneStavke(int racun)
    {
        QList<int> l;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0 ORDER BY RBR"),
            {{QStringLiteral("B"), racun}});
        while (q.next())
            l << q.value(0).toInt();
        return l;
    }

    void oznaci(const QList<int>& rbr)
    {
        for (int r : rbr)
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = :R"),
                         {{QStringLiteral("R"), r}});
    }

    Zahtev zahtev(Opseg opseg, int tura, double ukupno, double kartica = 0)
    {
        Zahtev z;
        z.racun = RACUN;
        z.opseg = opseg;
        z.tura = tura;
        z.sto = STO;
        z.brojKase = 1;
        z.konobar = KONOBAR;
        z.iznosi.ukupno = Formati::uPare(ukupno);
        z.iznosi.kartica = Formati::uPare(kartica);
        z.iznosi.gotovina = Formati::uPare(ukupno - kartica);
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = m_fk;
        z.stampa = stampa();
        z.stampacUkupno = {QStringLiteral("Racuni"), 2};
        return z;
    }

    // Nothing of the bill changed: still open on its table with every item,
    // no turnover, the stock and the bill counter as seeded.
    void nistaNijePromenjeno(const QMap<int, double>& lagerPre)
    {
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), RACUN);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 1);
        QCOMPARE(otvoreneStavke(RACUN), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Zadyzenje FROM broj")), POSLEDNJI);
        QCOMPARE(lager(), lagerPre);
    }

    // The INT Raster and FP 600 operator passwords in the settings file.
    void lozinkeOperatera()
    {
        IniFajl ini(Putanje::iniFajl());
        ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral(" 3 "));
        ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0042"));
        QVERIFY(ini.sacuvaj());
    }

    // A file put into the gateway folder by someone else (the gateway has
    // not taken it).
    void tudjiFajl(const QString& ime)
    {
        QFile f(m_fk + u'/' + ime);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("druga kasa");
    }

    // Why a file was not delivered while one of its name waits in the
    // gateway folder.
    QString zauzeto(const QString& ime) const
    {
        return QStringLiteral("Fajl %1 nije isporučen u folder %2: tamo je još fajl istog imena koji program "
                              "fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da li još "
                              "neka kasa ima isti folder za isporuku (PutanjaFK).").arg(ime, m_fk);
    }

    // Bill 16 on table 4: one item (coffee unless said otherwise).
    void racun16(double cena, double kolicina = 1, const QString& tarifa = QStringLiteral("3"), int artikal = KAFA)
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 16 WHERE Sro = 4"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, Tura) VALUES (16, 4, 1)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, Tarifa, STO)"
            " VALUES (16, 1, :A, :K, :C, :T, 4)"),
            {{QStringLiteral("A"), artikal}, {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena},
             {QStringLiteral("T"), tarifa}});
    }

    // The settings and sales-screen state the payment screen reads.
    void podesi()
    {
        Podesavanja& p = PODESAVANJA();
        p.TIPKASA = QStringLiteral("2");
        p.BEZGOTOVIN_RAC_POM = QStringLiteral("0");
        p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
        p.PUTANJA_FK = m_fk;
        p.KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        p.RACUN_PONOVI = QStringLiteral("2");
        p.VIP_KARTICA_POM = QStringLiteral("1");
        p.DOSTAVA_WWW_POM = QStringLiteral("1");
        p.NEFISKALNI = QStringLiteral("0");
        StanjeProdaje& s = STANJE();
        s.BROJSTOLA = STO;
        s.BROJKASA = QStringLiteral("1");
        s.KONOBAR_POM = KONOBAR;
        s.KONOBAR = QStringLiteral("Marko");
        s.SSEL = Opseg::CeoRacun;
        s.TURADODAJ = 0;
    }

    // The payment screen as "Naplata" shows it for the current scope.
    TFNaplata* ekran()
    {
        const StanjeProdaje& s = STANJE();
        TFNaplata* f = TFNaplata::instanca();
        f->pripremi(db, RACUN, s.SSEL, s.TURADODAJ, NaplataPosao::stavke(db, RACUN, s.SSEL, s.TURADODAJ));
        f->show();
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        m_fk = m_dir.filePath(QStringLiteral("fk1"));
        m_fk2 = m_dir.filePath(QStringLiteral("fk2"));
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15, 250)));
        Sat::preskociPauze(true);
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
        db = TestBaza::otvori();
    }

    void init()
    {
        TestBaza::isprazni(db);
        for (const QString& f : {m_fk, m_fk2, Putanje::koren()}) {
            QDir(f).removeRecursively();
        }
        QVERIFY(QDir().mkpath(m_fk));
        QVERIFY(QDir().mkpath(m_fk2));
        QFile::remove(NaplataDnevnik::putanja());
        QFile::remove(Putanje::iniFajl());
        QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
        podesi();
        m_stampano.clear();

        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15), (4, 0)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
        Racun15::upisi(db);
    }

    // Each scope, with the posting rules of every article kind, the new bill
    // of a round or split part, and what the open bill keeps.
    void naplata_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<QList<int>>("podeli");      // items set aside for a split beforehand
        QTest::addColumn<QString>("glavnaKnjiga");
        QTest::addColumn<QString>("bezgotovinski");
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<QList<int>>("placeno");     // the items the payment settles
        QTest::addColumn<bool>("noviRacun");
        QTest::addColumn<int>("tura1");              // round of the moved items afterwards (0: as before)
        QTest::addColumn<QStringList>("prometRedovi");
        QTest::addColumn<QVariantMap>("lagerManje"); // article -> stock decrease
        QTest::addColumn<int>("redovaRacuna");       // item lines on the receipt (-1: no receipt)
        QTest::addColumn<QStringList>("pivoNa150");  // quantities of the receipt's lines of beer at 150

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
        const QVariantMap lagerCelo{{QString::number(PIVO), 6.25}, {QString::number(VISKI), 0.06},
                                    {QString::number(BRASNO), 0.4}, {QString::number(SIR), 0.2},
                                    {QString::number(KAFA), 1}};
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);

        QTest::newRow("ceo racun") << C << 0 << QList<int>() << "0" << "0" << 3577.5
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << celo << lagerCelo << 7
                                   << QStringList{"4.25"};
        QTest::newRow("tura 2") << T << 2 << QList<int>() << "0" << "0" << 620.0 << QList<int>{4, 5, 6} << true << 0
                                << QStringList{red(200, PIVO, 0, 2, 80, 160, 160), red(200, USLUGA, 0, 1, 0, 0, 200)}
                                << QVariantMap{{QString::number(PIVO), 2}} << 3 << QStringList();
        QTest::newRow("podela") << P << 0 << QList<int>{1, 7, 8} << "0" << "0" << 757.5 << QList<int>{1, 7, 8}
                                << true << 1
                                << QStringList{red(200, PIVO, 0, 3, 80, 150, 150), red(200, PIVO, 0, 1.25, 80, 150, 150),
                                               red(200, KAFA, 0, 1, 20, 120, 120)}
                                << QVariantMap{{QString::number(PIVO), 4.25}, {QString::number(KAFA), 1}}
                                << 3 << QStringList{"3", "1.25"};   // one line per item, not summed
        // Coffee is set aside for a split: the whole bill is everything else;
        // the open bill keeps the coffee and the table.
        QStringList bezKafe = celo;
        bezKafe.removeLast();
        QVariantMap lagerBezKafe = lagerCelo;
        lagerBezKafe.remove(QString::number(KAFA));
        QTest::newRow("ceo racun uz podelu") << C << 0 << QList<int>{7} << "0" << "0" << 3457.5
                                             << QList<int>{1, 2, 3, 4, 5, 6, 8} << true << 0 << bezKafe
                                             << lagerBezKafe << 6 << QStringList{"4.25"};
        QTest::newRow("GlavnaKnjiga 1") << C << 0 << QList<int>() << "1" << "0" << 3577.5
                                        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << QStringList()
                                        << QVariantMap() << 7 << QStringList{"4.25"};
        QTest::newRow("bezgotovinski") << C << 0 << QList<int>() << "0" << "1" << 3577.5
                                       << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << 0 << celo << lagerCelo << -1
                                       << QStringList();
    }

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

        oznaci(podeli);
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg(opseg), tura, ukupno, 100);
        z.glavnaKnjiga = glavnaKnjiga;
        z.bezgotovinski = bezgotovinski;
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QVERIFY(r.poruka.isEmpty());
        const int novi = noviRacun ? POSLEDNJI + 1 : RACUN;
        QCOMPARE(r.broj, novi);
        QCOMPARE(broj(QStringLiteral("SELECT Zadyzenje FROM broj")), noviRacun ? POSLEDNJI + 1 : POSLEDNJI);

        // The bill that holds the paid items.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Naplaceno, Ukupno, Kes, Kartica, Cek, RacunNaplatio, STO, Tura, BrKase, DatumDokumenta,"
            " VremeDokumenta FROM zaduzenje WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), novi}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(Formati::uPare(q.value(1).toDouble()), Formati::uPare(ukupno));
        QCOMPARE(Formati::uPare(q.value(2).toDouble()), Formati::uPare(ukupno - 100));
        QCOMPARE(q.value(3).toDouble(), 100.0);
        QCOMPARE(q.value(4).toDouble(), 0.0);
        QCOMPARE(q.value(5).toInt(), KONOBAR);
        QCOMPARE(q.value(6).toInt(), STO);
        QCOMPARE(q.value(7).toInt(), 1);
        QCOMPARE(q.value(8).toInt(), 1);
        QCOMPARE(q.value(9).toDate(), QDate(2026, 12, 12));
        QCOMPARE(q.value(10).toTime(), QTime(14, 30, 15));

        // Its items, and what stays open.
        QList<int> naNovom;
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT RBR, Naplaceno, Tura, Podeli FROM zaduzenjestavke WHERE BrojDokumenta = :B ORDER BY RBR"),
            {{QStringLiteral("B"), novi}});
        while (q.next()) {
            naNovom << q.value(0).toInt();
            QCOMPARE(q.value(1).toInt(), 1);
            const int pocetna = STAVKE.at(q.value(0).toInt() - 1).at(0).toInt();
            QCOMPARE(q.value(2).toInt(), tura1 ? tura1 : pocetna);
            QCOMPARE(q.value(3).toInt(), podeli.contains(q.value(0).toInt()) ? 1 : 0);
        }
        QCOMPARE(naNovom, placeno);
        QList<int> ostalo;
        for (int i = 1; i <= STAVKE.size(); ++i) {
            if (!placeno.contains(i))
                ostalo << i;
        }
        QCOMPARE(otvoreneStavke(RACUN), ostalo);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), noviRacun ? 0 : 1);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), noviRacun ? RACUN : 0);

        // Turnover under the bill that holds the items, nothing under the other.
        QCOMPARE(promet(novi), sortirano(prometRedovi));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), prometRedovi.size());
        q = Baza::izvrsi(db, QStringLiteral("SELECT DISTINCT DatumDok, STO, VremeUneto FROM promet"));
        while (q.next()) {
            QCOMPARE(q.value(0).toDate(), QDate(2026, 12, 12));
            QCOMPARE(q.value(1).toInt(), STO);
            QCOMPARE(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        }
        const QMap<int, double> posle = lager();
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
            QVERIFY2(m_stampano[0].startsWith(QStringLiteral("LRRacun_RACUN.lrf@Racuni x1\n")), qPrintable(m_stampano[0]));
            QVERIFY(m_stampano[0].contains(QStringLiteral("Pica")));
            return;
        }
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QFile f(m_fk + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString racun = QString::fromUtf8(f.readAll());
        QCOMPARE(racun.count(QStringLiteral("<DATA BCR=")), redovaRacuna);
        QStringList pivo;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("<DATA BCR=\"1\" PRC=\"150\" AMN=\"([^\"]*)\"")).globalMatch(racun))
            pivo << m.captured(1);
        QCOMPARE(pivo, pivoNa150);
        QVERIFY(racun.contains(QStringLiteral("<DATA PAY=\"K\" AMN=\"100\"/>")));
        QVERIFY(racun.contains(QStringLiteral("<DATA PAY=\"G\" AMN=\"%1\"/>").arg(Formati::opsti(ukupno - 100))));
        QCOMPARE(r.isporuka.racun.ime, QStringLiteral("RAC_100001.xml"));
    }

    // The amounts: compared in para; the parts must add up to the amount and
    // the amount must still be the scope's total.
    void iznosi_data()
    {
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<double>("gotovina");
        QTest::addColumn<double>("cek");
        QTest::addColumn<double>("kartica");
        QTest::addColumn<bool>("naplaceno");
        QTest::addColumn<QString>("poruka");

        const QString nedovoljno = QStringLiteral("Nedovoljno za naplatu");
        QTest::newRow("kartica 100") << 1024.36 << 1024.36 - 100 << 0.0 << 100.0 << true << QString();
        QTest::newRow("sve tri") << 1024.36 << 24.36 << 500.0 << 500.0 << true << QString();
        QTest::newRow("preplata") << 1024.36 << 1024.36 << 0.0 << 100.0 << false << nedovoljno;
        QTest::newRow("manjak") << 1024.36 << 1024.35 << 0.0 << 0.0 << false << nedovoljno;
        QTest::newRow("gotovina ispod 0") << 1024.36 << -10.0 << 0.0 << 1034.36 << false
                                          << QStringLiteral("Nepravilan iznos za naplatu");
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
        Zahtev z = zahtev(Opseg::CeoRacun, 0, ukupno);
        z.racun = 16;
        z.sto = 4;
        z.iznosi.gotovina = Formati::uPare(gotovina);
        z.iznosi.cek = Formati::uPare(cek);
        z.iznosi.kartica = Formati::uPare(kartica);
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.naplaceno(), naplaceno);
        QVERIFY2(poruka.isEmpty() ? r.poruka.isEmpty() : r.poruka.contains(poruka), qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), naplaceno ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), naplaceno ? 0 : 16);
        QCOMPARE(fajlovi(m_fk).size(), naplaceno ? 2 : 0);
        if (naplaceno) {
            QCOMPARE(Formati::uPare(Baza::vrednost(db, QStringLiteral(
                "SELECT Kes + Cek + Kartica FROM zaduzenje WHERE BrojDokumenta = 16")).toDouble()), 102436);
        }
    }

    // CT and a till without a device family write nothing and settle
    // nothing, in every scope.
    void uredjaji_data()
    {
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
        oznaci({1});
        Zahtev z = zahtev(Opseg(opseg), 1, opseg == int(Opseg::Podela) ? 450 : opseg == int(Opseg::Tura) ? 2200 : 3127.5);
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijePodrzano);
        QVERIFY2(r.poruka.contains(poruka), qPrintable(r.poruka));
        QVERIFY(r.zakljucava());
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 0"));
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT HCPRac FROM cmd WHERE Broj_Kase = 1")), 100000);
    }

    // A receipt that cannot be delivered stops the settlement; "Račun" may
    // be tapped again.
    void isporukaNeuspela()
    {
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.putanjaFk = m_dir.filePath(QStringLiteral("nema"));
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(!r.zakljucava());
        QVERIFY2(r.poruka.contains(QStringLiteral("nije isporučen")) && r.poruka.contains(QStringLiteral("nema")),
                 qPrintable(r.poruka));
        nistaNijePromenjeno(pre);
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // A statement of the settlement fails: it fails before the receipt is
    // handed to the gateway, so no receipt exists and nothing changed.
    void neuspehPreIsporuke()
    {
        Baza::izvrsi(db, QStringLiteral(
            "CREATE TRIGGER promet_kvar BEFORE INSERT ON promet FOR EACH ROW"
            " BEGIN IF NEW.TipDok = 201 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kvar'; END IF; END"));
        const auto bezKvara = qScopeGuard([this] {
            Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS promet_kvar"));
        });
        const QMap<int, double> pre = lager();
        const Ishod r = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // The database fails after the receipt was delivered (the connection is
    // lost before the commit): all of it rolls back, the receipt stays, the
    // journal keeps it, the message says so, and the next payment of the
    // bill warns until the bill is settled.
    void neuspehPosleIsporuke()
    {
        NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const QMap<int, double> pre = lager();
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        NaplataPosao::posleIsporuke = nullptr;

        QVERIFY2(snimac.poslednji().startsWith(QStringLiteral("Fiskalni račun je izdat (RAC_100001.xml), ali naplata"
                                                              " računa 15 nije evidentirana u bazi.")),
                 qPrintable(snimac.poslednji()));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(!f->naplaceno());
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);

        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::ReadOnly));
        const QStringList polja = QString::fromUtf8(dnevnik.readAll()).trimmed().split(u'\t');
        QCOMPARE(polja.mid(0, 7), QStringList({QStringLiteral("2026-12-12 14:30:15"), QStringLiteral("NEEVIDENTIRAN"),
                                               QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("1"),
                                               QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QVERIFY(polja.value(7).contains(QStringLiteral("kvar")));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).contains(QStringLiteral("RAC_100001.xml")));
        QVERIFY(NaplataDnevnik::upozorenje(16).isEmpty());

        // Settled later: the next receipt has new numbers, the warning ends.
        const Ishod r = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.isporuka.racun.ime, QStringLiteral("RAC_100002.xml"));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
    }

    // Two tills settle the same bill at once: one settles, the other is
    // refused before it writes a receipt.
    void dveKase_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::newRow("ceo racun") << int(Opseg::CeoRacun);
        QTest::newRow("tura") << int(Opseg::Tura);
    }

    void dveKase()
    {
        QFETCH(int, opseg);
        const QMap<int, double> pre = lager();
        Zahtev zahtevi[2];
        for (int k = 0; k < 2; ++k) {
            zahtevi[k] = zahtev(Opseg(opseg), 1, opseg == int(Opseg::Tura) ? 2650 : 3577.5);
            zahtevi[k].brojKase = k + 1;
            zahtevi[k].putanjaFk = k == 0 ? m_fk : m_fk2;
        }
        Ishod ishodi[2];
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = NaplataPosao::naplati(veza, zahtevi[k]);
        }), QStringList());
        QCOMPARE(int(ishodi[0].naplaceno()) + int(ishodi[1].naplaceno()), 1);
        const int d = ishodi[0].naplaceno() ? 1 : 0;   // the till that was refused
        QCOMPARE(ishodi[d].stanje, Ishod::Stanje::Odbijeno);
        QVERIFY2(ishodi[d].poruka.contains(QStringLiteral("već naplaćen"))
                     || ishodi[d].poruka.contains(QStringLiteral("promenjen")),
                 qPrintable(ishodi[d].poruka));
        QVERIFY(fajlovi(d == 0 ? m_fk : m_fk2).isEmpty());
        QCOMPARE(fajlovi(d == 0 ? m_fk2 : m_fk).size(), 2);
        QCOMPARE(broj(QStringLiteral("SELECT HCPArt + HCPRac FROM cmd WHERE Broj_Kase = :K"),
                      {{QStringLiteral("K"), d + 1}}), 200000);
        // Posted once.
        QCOMPARE(pre.value(PIVO) - lager().value(PIVO), opseg == int(Opseg::Tura) ? 3.0 : 6.25);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")), 1);
    }

    // Two tills settle the two parts the bill still holds at once, each
    // from the screen it opened while the other part was still there.
    // Whichever comes second takes the last items away: the open bill goes
    // with them and the table is free -- no empty bill stays on it.
    void dveKaseZadnjiDeo_data()
    {
        QTest::addColumn<int>("opseg1");
        QTest::addColumn<int>("tura1");
        QTest::addColumn<double>("ukupno1");
        QTest::addColumn<QList<int>>("podeli");    // items set aside for a split beforehand
        const int T = int(Opseg::Tura), P = int(Opseg::Podela);
        QTest::newRow("dve ture") << T << 1 << 2650.0 << QList<int>();
        QTest::newRow("podela i tura") << P << 0 << 3270.0 << QList<int>{1, 2, 3, 4, 5, 6};
    }

    void dveKaseZadnjiDeo()
    {
        QFETCH(int, opseg1);
        QFETCH(int, tura1);
        QFETCH(double, ukupno1);
        QFETCH(QList<int>, podeli);
        // Round 3 is paid first; rounds 1 and 2 (or the split part) are left.
        if (podeli.isEmpty()) {
            QVERIFY(NaplataPosao::naplati(db, zahtev(Opseg::Tura, 3, 307.5)).naplaceno());
            QVERIFY(QDir(m_fk).removeRecursively() && QDir().mkpath(m_fk));
        }
        oznaci(podeli);
        Zahtev zahtevi[2] = {zahtev(Opseg(opseg1), tura1, ukupno1),
                             podeli.isEmpty() ? zahtev(Opseg::Tura, 2, 620) : zahtev(Opseg::Tura, 3, 307.5)};
        zahtevi[1].brojKase = 2;
        zahtevi[1].putanjaFk = m_fk2;
        Ishod ishodi[2];
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = NaplataPosao::naplati(veza, zahtevi[k]);
        }), QStringList());
        for (const Ishod& i : ishodi)
            QVERIFY2(i.naplaceno(), qPrintable(i.poruka));

        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")), 8);
        // Each paid bill holds its own items.
        for (const Ishod& i : ishodi)
            QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B"),
                         {{QStringLiteral("B"), i.broj}}) > 0);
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
        QTest::newRow("tura pa ostatak") << QList<int>() << QList<int>{T, C} << QList<int>{2, 0}
                                         << QList<double>{620, 2957.5};
        QTest::newRow("podela pa ostatak") << QList<int>{1, 7, 8} << QList<int>{P, C} << QList<int>{0, 0}
                                           << QList<double>{757.5, 2820};
        QTest::newRow("ceo racun uz podelu pa podela") << QList<int>{7} << QList<int>{C, P} << QList<int>{0, 0}
                                                       << QList<double>{3457.5, 120};
        QTest::newRow("tri ture") << QList<int>() << QList<int>{T, T, T} << QList<int>{3, 1, 2}
                                  << QList<double>{307.5, 2650, 620};
    }

    void kusurDostaveUDelovima()
    {
        QFETCH(QList<int>, podeli);
        QFETCH(QList<int>, opsezi);
        QFETCH(QList<int>, ture);
        QFETCH(QList<double>, iznosi);
        constexpr int VOZAC = 2;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO konobar (rbr, konobar, lozinka, Opis_mesta) VALUES (2, 'Pera', '22', 'Vozac')"));
        oznaci(podeli);
        QList<int> racuni;
        for (int i = 0; i < opsezi.size(); ++i) {
            Zahtev z = zahtev(Opseg(opsezi[i]), ture[i], iznosi[i]);
            z.dostava = {1, 250, VOZAC};
            const Ishod r = NaplataPosao::naplati(db, z);
            QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
            racuni << r.broj;
            QVERIFY(QDir(m_fk).removeRecursively() && QDir().mkpath(m_fk));
        }
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
        for (int i = 0; i < racuni.size(); ++i) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT KucnaDostava, Vozac, Vozac_Kusur, Ukupno FROM zaduzenje WHERE BrojDokumenta = :B"),
                {{QStringLiteral("B"), racuni[i]}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toInt(), VOZAC);
            QCOMPARE(q.value(2).toDouble(), i + 1 == racuni.size() ? 250.0 : 0.0);
            QCOMPARE(Formati::uPare(q.value(3).toDouble()), Formati::uPare(iznosi[i]));
        }
        // The driver's takings of the day: the float once, beside the bills' total.
        const auto v = ZaduzenjeKonobaraPosao::ucitaj(db, ZaduzenjeKonobaraPosao::Ko::Vozac, QStringLiteral("22"),
                                                      QDate(2026, 12, 12));
        QVERIFY(v);
        QCOMPARE(v->rbr, VOZAC);
        QCOMPARE(v->kusur, 250.0);
        QCOMPARE(v->ukupno, 3577.5);
    }

    // A GP 350 value that does not fit its column: no receipt, nothing
    // settled, no number taken.
    void gp350Odbijeno()
    {
        racun16(1234567.89, 1, QStringLiteral("3"), USLUGA);
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 1234567.89);
        z.racun = 16;
        z.sto = 4;
        z.tipKase = QStringLiteral("7");
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n"
                                          "Cena 1234567.89 artikla 6 ne staje u kolonu od 9 znakova na računu GP 350. "
                                          "Račun nije izdat."));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT BrojCMD FROM cmd WHERE Broj_Kase = 1")), 0);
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
        QTest::addColumn<QString>("brojac");    // the cmd counter it raises
        QTest::addColumn<QString>("golden");
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);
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
        QCOMPARE(r.broj, opseg == int(Opseg::CeoRacun) ? RACUN : POSLEDNJI + 1);
        QCOMPARE(r.isporuka.racun.ime, ime);
        QVERIFY(!r.isporuka.saArtiklima);
        QCOMPARE(fajlovi(m_fk), QStringList{ime});
        QCOMPARE(procitaj(m_fk + u'/' + ime), ocekivano(golden));
        QCOMPARE(r.isporuka.racun.radni, Putanje::koren() + u'/' + radni);
        QCOMPARE(procitaj(r.isporuka.racun.radni), ocekivano(golden));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = :B"),
                      {{QStringLiteral("B"), r.broj}}), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Naplaceno = 1")),
                 opseg == int(Opseg::CeoRacun) ? 8 : 3);
        for (const QString& b : {QStringLiteral("BrojCMD"), QStringLiteral("EIBon")})
            QCOMPARE(broj(QStringLiteral("SELECT %1 FROM cmd WHERE Broj_Kase = 1").arg(b)), b == brojac ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT HCPRac FROM cmd WHERE Broj_Kase = 1")), 100000);
    }

    // A receipt its writer refuses settles nothing and leaves nothing in the
    // gateway folder.
    void porodicaOdbija_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<double>("cena");
        QTest::addColumn<bool>("bezBona");    // no "C:\bon" on this till
        QTest::addColumn<QString>("poruka");  // after "Fiskalni račun nije izdat i račun nije naplaćen.\n"
        QTest::addColumn<int>("eiBon");
        QTest::newRow("INT Raster without its password")
            << "6" << "3" << 120.0 << false
            << "Fiskalni račun nije izdat: lozinka operatera za INT Raster mora imati jednu cifru "
               "(podešavanje INT_LOZINKA u Lotvar.ini)." << 0;
        QTest::newRow("Geneko, no VAT group on the first row")
            << "4" << "9" << 120.0 << false
            << "Fiskalni račun nije izdat: tarifa \"9\" artikla 7 Kafa nema poresku grupu fiskalnog uređaja. "
               "Proverite tarifu artikla." << 0;
        QTest::newRow("EI, quantity beyond its field")
            << "3" << "3" << 0.01 << false
            << "Fiskalni račun nije izdat: količina 100000 artikla 7 Kafa nije od 0 do 99,999.999." << 0;
        QTest::newRow("EI without C:\\bon") << "3" << "3" << 120.0 << true
                                             << "Radni fajl 00001.bon nije sačuvan: folder %1/c/bon ne postoji." << 1;
    }

    void porodicaOdbija()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, tarifa);
        QFETCH(double, cena);
        QFETCH(bool, bezBona);
        QFETCH(QString, poruka);
        QFETCH(int, eiBon);
        if (bezBona)
            QVERIFY(QDir(Putanje::koren() + QStringLiteral("/c/bon")).removeRecursively());
        const double kolicina = cena < 1 ? 100000 : 1;
        racun16(cena, kolicina, tarifa);
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, cena * kolicina);
        z.racun = 16;
        z.sto = 4;
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n")
                               + (poruka.contains(u'%') ? poruka.arg(Putanje::koren()) : poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QCOMPARE(lager(), pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT EIBon FROM cmd WHERE Broj_Kase = 1")), eiBon);
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // The gateway has not taken the file of that name yet (or another till
    // wrote it): the settlement stops with the message, nothing is replaced.
    void porodicaCeka_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("ime");
        QTest::newRow("EI, another till's bon") << "3" << "00001.bon";
        QTest::newRow("Geneko") << "4" << "racun.inp";
        QTest::newRow("INT Raster") << "6" << "komanda.txt";
        QTest::newRow("FP 600") << "8" << "komanda.txt";
    }

    void porodicaCeka()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, ime);
        lozinkeOperatera();
        tudjiFajl(ime);
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(!r.zakljucava());
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n") + zauzeto(ime));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList{ime});
        QCOMPARE(procitaj(m_fk + u'/' + ime), QByteArray("druga kasa"));
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // A bon delivered and then not recorded: the journal keeps it for every
    // family, with no article file beside it.
    void neevidentiranJedanFajl()
    {
        NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.tipKase = QStringLiteral("3");
        const Ishod r = NaplataPosao::naplati(db, z);
        NaplataPosao::posleIsporuke = nullptr;
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun je izdat (00001.bon), ali naplata računa 15 nije "
                                                    "evidentirana u bazi.")),
                 qPrintable(r.poruka));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList{"00001.bon"});
        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::ReadOnly));
        const QStringList polja = QString::fromUtf8(dnevnik.readAll()).trimmed().split(u'\t');
        QCOMPARE(polja.mid(1, 6), QStringList({QStringLiteral("NEEVIDENTIRAN"), QStringLiteral("15"), QStringLiteral("3"),
                                               QStringLiteral("1"), QString(), QStringLiteral("00001.bon")}));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).contains(QStringLiteral("00001.bon")));

        // Settled later under the next bon; the warning ends.
        const Ishod d = NaplataPosao::naplati(db, z);
        QVERIFY2(d.naplaceno(), qPrintable(d.poruka));
        QCOMPARE(d.isporuka.racun.ime, QStringLiteral("00002.bon"));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
    }

    // INT Raster's repeat: the finish command, and the receipt once the
    // gateway has taken it -- both under "komanda.txt".  A gateway that does
    // not take the finish command stops the repeat; nothing is replaced.
    void intPonovi()
    {
        lozinkeOperatera();
        Zahtev z = zahtev(Opseg::Tura, 2, 620, 100);
        z.tipKase = QStringLiteral("6");
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        const QString komanda = m_fk + QStringLiteral("/komanda.txt");
        QVERIFY(QFile::remove(komanda));   // the gateway took the payment's receipt

        NaplataPosao::Ponavljanje p;
        p.racun = n.broj;
        p.brojKase = 1;
        p.tipKase = QStringLiteral("6");
        p.putanjaFk = m_fk;
        p.iznosi = z.iznosi;

        // The gateway reads each file a moment after it appears.
        Sat::preskociPauze(false);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(true); });
        QList<QByteArray> preuzeto;
        QMutex zakljucano;
        std::atomic<bool> radi{true};
        QThread* gateway = QThread::create([&] {
            while (radi) {
                if (QFileInfo::exists(komanda)) {
                    QThread::msleep(100);
                    const QByteArray b = procitaj(komanda);
                    QFile::remove(komanda);
                    QMutexLocker l(&zakljucano);
                    preuzeto << b;
                }
                QThread::msleep(10);
            }
        });
        gateway->start();
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker l(&zakljucano); return preuzeto.size() == 2; }(), 3000);
        radi = false;
        gateway->wait();
        delete gateway;
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(preuzeto, (QList<QByteArray>{ocekivano(QStringLiteral("int_raster/zavrsetak.txt")),
                                              ocekivano(QStringLiteral("int_raster/naplata_ponovi.txt"))}));

        // Nobody takes the finish command.
        Sat::preskociPauze(true);
        const NaplataPosao::IshodPonavljanja s = NaplataPosao::ponovi(db, p);
        QVERIFY(!s.ok);
        QCOMPARE(s.poruka, QStringLiteral("Račun nije ponovljen.\n") + zauzeto(QStringLiteral("komanda.txt")));
        QCOMPARE(fajlovi(m_fk), QStringList{"komanda.txt"});
        QCOMPARE(procitaj(komanda), ocekivano(QStringLiteral("int_raster/zavrsetak.txt")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")), 1);
    }

    // "Ponovi račun" after paying round 2: the receipt of that round's new
    // bill (all its items) again, through the family's repeat writer, under
    // new committed numbers; the bill itself does not change.
    void ponovi_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QStringList>("imena");
        QTest::addColumn<QString>("golden");
        QTest::newRow("HCP") << "2" << QStringList{"ART_100002.xml", "RAC_100002.xml"} << "";
        QTest::newRow("Galeb") << "5" << QStringList{"ABC_2.xml"} << "galeb/ABC_ponovi.xml";
        QTest::newRow("GP 350") << "7" << QStringList{"Prodaja_2.txt"} << "gp350/Prodaja_ponovi.txt";
        QTest::newRow("EI partner") << "3" << QStringList{"00002.bon"} << "ei/naplata_ponovi.bon";
    }

    void ponovi()
    {
        QFETCH(QString, tipKase);
        QFETCH(QStringList, imena);
        QFETCH(QString, golden);
        Zahtev z = zahtev(Opseg::Tura, 2, 620, 100);
        z.tipKase = tipKase;
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        QCOMPARE(n.broj, POSLEDNJI + 1);
        const QStringList prve = fajlovi(m_fk);

        NaplataPosao::Ponavljanje p;
        p.racun = n.broj;
        p.brojKase = 1;
        p.tipKase = tipKase;
        p.putanjaFk = m_fk;
        p.iznosi = z.iznosi;
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.poruka, QString());
        QCOMPARE(sortirano(prve + imena), fajlovi(m_fk));
        if (golden.isEmpty()) {
            // HCP: the same two files as the payment's.
            for (int i = 0; i < 2; ++i)
                QCOMPARE(procitaj(m_fk + u'/' + imena[i]), procitaj(m_fk + u'/' + prve[i]));
        } else {
            QCOMPARE(procitaj(m_fk + u'/' + imena[0]), ocekivano(golden));
        }
        // The numbers stay used: the next receipt never takes the repeat's names.
        Zahtev z2 = zahtev(Opseg::Tura, 1, 2650);
        z2.tipKase = tipKase;
        const Ishod d = NaplataPosao::naplati(db, z2);
        QVERIFY2(d.naplaceno(), qPrintable(d.poruka));
        QVERIFY(!imena.contains(d.isporuka.racun.ime));
        QCOMPARE(fajlovi(m_fk).size(), 3 * imena.size());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 21")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 21")), 3);
    }

    // A repeat that has nothing to send, or a family that cannot.
    void ponoviNista_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("racun");
        QTest::addColumn<bool>("comtrade");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<bool>("naplacen");   // bill 15 settled beforehand
        QTest::newRow("before any settlement") << "5" << 0 << false << "Nema računa za ponavljanje." << false;
        // No receipt was issued for an open bill (a settlement that failed).
        QTest::newRow("open bill") << "5" << RACUN << false << "Nema računa za ponavljanje." << false;
        QTest::newRow("CT") << "1" << RACUN << true << "Comtrade kasa nije vise podrzana" << true;
        // Its receipt cannot be written: not even the finish command goes out.
        QTest::newRow("INT Raster without a password")
            << "6" << RACUN << false
            << "Račun nije ponovljen.\nFiskalni račun nije izdat: lozinka operatera za INT Raster mora imati jednu "
               "cifru (podešavanje INT_LOZINKA u Lotvar.ini)." << true;
        QTest::newRow("no device") << "0" << RACUN << false << "" << true;
    }

    void ponoviNista()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, racun);
        QFETCH(bool, comtrade);
        QFETCH(QString, poruka);
        QFETCH(bool, naplacen);
        if (naplacen) {
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 15"));
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1 WHERE BrojDokumenta = 15"));
        }
        NaplataPosao::Ponavljanje p;
        p.racun = racun;
        p.brojKase = 1;
        p.tipKase = tipKase;
        p.putanjaFk = m_fk;
        p.iznosi.ukupno = p.iznosi.gotovina = 100000;
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QVERIFY(!r.ok);
        QCOMPARE(r.comtrade, comtrade);
        QCOMPARE(r.poruka, poruka);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT BrojCMD FROM cmd WHERE Broj_Kase = 1")), 0);
    }

    // Two tills whose settings name one gateway folder: their counters give
    // the same names.  The second waits for the gateway, then gives up:
    // its bill stays open, the first till's files stay as they were.
    void dveKaseJedanFolder_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::newRow("HCP") << "2";
        QTest::newRow("Galeb") << "5";
    }

    void dveKaseJedanFolder()
    {
        QFETCH(QString, tipKase);
        racun16(120);
        Zahtev z1 = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z1.tipKase = tipKase;
        Zahtev z2 = zahtev(Opseg::CeoRacun, 0, 120);
        z2.tipKase = tipKase;
        z2.racun = 16;
        z2.sto = 4;
        z2.brojKase = 2;
        Ishod ishodi[2];
        const QMap<int, double> pre = lager();
        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) { ishodi[0] = NaplataPosao::naplati(veza, z1); }),
                 QStringList());
        QVERIFY2(ishodi[0].naplaceno(), qPrintable(ishodi[0].poruka));
        const QStringList prve = fajlovi(m_fk);
        QHash<QString, QByteArray> sadrzaj;
        for (const QString& f : prve)
            sadrzaj.insert(f, procitaj(m_fk + u'/' + f));

        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) { ishodi[1] = NaplataPosao::naplati(veza, z2); }),
                 QStringList());
        const Ishod& r = ishodi[1];
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\nFajl ")),
                 qPrintable(r.poruka));
        QVERIFY2(r.poruka.contains(QStringLiteral("nije isporučen u folder %1: tamo je još fajl istog imena").arg(m_fk))
                     && r.poruka.contains(QStringLiteral("još neka kasa ima isti folder za isporuku (PutanjaFK)")),
                 qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QCOMPARE(fajlovi(m_fk), prve);
        for (const QString& f : prve)
            QCOMPARE(procitaj(m_fk + u'/' + f), sadrzaj.value(f));
        QCOMPARE(lager().value(KAFA), pre.value(KAFA) - 1);   // only the first bill's coffee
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
        const int nije = int(Ishod::Stanje::NijeUradjeno), np = int(Ishod::Stanje::NijePodrzano);
        QTest::newRow("round") << "3" << T << true << 2650.0 << 0.0 << nije
                               << "Usluga seoskog domacinstva moze da se naplati samo kroz zaduzenje celog stola.";
        QTest::newRow("no article") << "3" << C << false << 3577.5 << 0.0 << nije
                                    << "Ne postoji definisana usluga \"Usl.Seoskog Dom.\".";
        QTest::newRow("cash below 0") << "3" << C << true << -100.0 << 3677.5 << nije << "Nepravilan iznos za naplatu";
        QTest::newRow("too much") << "3" << C << true << 6000.0 << 0.0 << nije << "Nedovoljno za naplatu";
        QTest::newRow("too little") << "3" << C << true << 3000.0 << 500.0 << nije << "Nedovoljno za naplatu";
        QTest::newRow("HCP") << "2" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za HCP uredjaje";
        QTest::newRow("Geneko") << "4" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za Geneko uredjaje";
        QTest::newRow("Galeb") << "5" << C << true << 3577.5 << 0.0 << np << "Nije uradjena opcija za Galeb uredjaje";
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
        if (artikal)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                            " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg(opseg), opseg == int(Opseg::Tura) ? 1 : 0, opseg == int(Opseg::Tura) ? 2650 : 3577.5);
        z.tipKase = tipKase;
        z.iznosi.gotovina = Formati::uPare(gotovina);
        z.iznosi.kartica = Formati::uPare(kartica);
        const Ishod r = NaplataPosao::naplatiSelo(db, z);
        QCOMPARE(int(r.stanje), stanje);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(r.zakljucava(), stanje == int(Ishod::Stanje::NijePodrzano));
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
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
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5, 77.5);
        z.tipKase = QStringLiteral("6");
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
        QCOMPARE(broj(QStringLiteral("SELECT Tarifa FROM promet")), 4);
        QCOMPARE(broj(QStringLiteral("SELECT UsluznaKolicina FROM promet")), 1);
        // The goods move the second counter only.
        QCOMPARE(lager(), pre);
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
        Zahtev z = zahtev(Opseg::Tura, 2, 620);
        z.bezgotovinski = QStringLiteral("1");
        z.tipKase = QStringLiteral("1");
        QCOMPARE(NaplataPosao::naplati(db, z).stanje, Ishod::Stanje::NijePodrzano);
        z.tipKase = QStringLiteral("6");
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
        oznaci({1, 7, 8});
        Zahtev z = zahtev(Opseg::Podela, 0, 757.5);
        z.bezgotovinski = QStringLiteral("1");
        Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(m_stampano.size(), 1);
        QVERIFY2(m_stampano[0].startsWith(QStringLiteral("LRRacun_RACUN_P.lrf@Racuni x1\n")), qPrintable(m_stampano[0]));
        QVERIFY(fajlovi(m_fk).isEmpty());

        m_stampano.clear();
        const QMap<int, double> pre = lager();
        z = zahtev(Opseg::Tura, 2, 620);
        z.bezgotovinski = QStringLiteral("1");
        z.stampa = stampa(false);
        r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Račun nije odštampan i nije naplaćen.")), qPrintable(r.poruka));
        QCOMPARE(m_stampano.size(), 1);
        QCOMPARE(otvoreneStavke(RACUN), QList<int>({2, 3, 4, 5, 6}));
        QCOMPARE(lager(), pre);
    }

    // The payment screen's main road: card on the keypad, "Račun", "Završi račun".
    void ekranGlavniPut()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        QCOMPARE(f->Edit1->value(), 3577.5);
        QCOMPARE(f->Edit2->value(), 3577.5);
        QVERIFY(f->DBGrid1->isHidden());
        QVERIFY(!f->GradBtn13->isEnabled());
        QCOMPARE(f->BROJSTOLA->text(), QStringLiteral("Broj stola 3"));

        QTest::mouseClick(f->GradBtn14, Qt::LeftButton);   // "Kartica"
        for (const char* c : {"btn1", "btn10", "btn10", "btn10"})
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(c)), Qt::LeftButton);
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), 2577.5);

        // A second tap on "Račun" cannot issue a second receipt.
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(f->BR_RACUN_PONOVI, RACUN);
        QCOMPARE(f->HCP_RACUN_POM, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(fajlovi(m_fk).size(), 2);
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(!f->GradBtn12->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(f->Panel4->isVisible());
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kartica FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble(),
                 1000.0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble(),
                 2577.5);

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
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 1;
        TFNaplata* f = ekran();
        QCOMPARE(f->Edit1->value(), 2650.0);
        QVERIFY(!f->DBGrid1->isHidden());
        QCOMPARE(f->DBGrid1->rowCount(), 3);
        QVERIFY(f->CheckBox1->isHidden());
        QVERIFY(f->GradBtn20->isHidden());

        const auto tapni = [f](const char* ime) {
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(ime)), Qt::LeftButton);
        };
        tapni("GradBtn14");   // card 1000
        for (const char* c : {"btn1", "btn10", "btn10", "btn10"})
            tapni(c);
        tapni("GradBtn15");   // cheque starts a new number; the card stays
        tapni("btn5");
        tapni("btnDecimal");  // "." does nothing
        QCOMPARE(f->Edit3->value(), 5.0);
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), 1645.0);
        tapni("GradBtn14");   // card above the amount: cash below 0
        for (const char* c : {"btn9", "btn9", "btn9", "btn9"})
            tapni(c);
        QCOMPARE(f->Edit2->value(), 2650.0 - 5 - 9999);
        QVERIFY(f->Edit2->styleSheet().contains(QStringLiteral("#ff9b9b")));
        tapni("GradBtn9");
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nepravilan iznos za naplatu"));
        QVERIFY(f->GradBtn9->isEnabled());
        tapni("GradBtn10");   // "Poništi"
        QCOMPARE(f->Edit2->value(), 2650.0);
        QCOMPARE(f->Edit3->value(), 0.0);
        QCOMPARE(f->Edit4->value(), 0.0);
        f->Edit8->setValue(3000);
        QCOMPARE(f->Edit9->value(), 350.0);
        f->Edit8->setValue(2000);
        QCOMPARE(f->Edit9->value(), 0.0);

        snimac.obrisi();
        tapni("GradBtn9");
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(f->BR_RACUN_PONOVI, POSLEDNJI + 1);
        tapni("GradBtn13");
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), RACUN);
    }

    // "Račun" with nothing to pay does nothing; overpaying shows the label.
    void ekranBezNaplate()
    {
        Poruke::Snimac snimac;
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 9;   // no such round: nothing to pay
        TFNaplata* f = ekran();
        QCOMPARE(f->Edit1->value(), 0.0);
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY(snimac.tekstovi.isEmpty());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(fajlovi(m_fk).isEmpty());
        QTest::mouseClick(f->GradBtn12, Qt::LeftButton);   // "Odustani"
        QVERIFY(f->isHidden());

        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        QVERIFY(f->Label8->isHidden());
        f->Edit2->setValue(4000);
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY(!f->Label8->isHidden());
        QVERIFY(f->Timer1->isActive());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(snimac.tekstovi.isEmpty());
        QVERIFY(fajlovi(m_fk).isEmpty());
        QTest::mouseClick(f->GradBtn12, Qt::LeftButton);
        QVERIFY(!f->naplaceno());
    }
};

QTEST_MAIN(TstNaplata)
#include "tst_naplata.moc"
