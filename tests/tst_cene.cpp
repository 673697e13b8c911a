// Price maintenance and the menu calculator: cell edits of the price list,
// switching between the daily and the weekend list, the percentage change
// rounded to tens by the server, and the calculator's sums through recipes.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/artikli_posao.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/roba/normativi_posao.h"
#include "kod/posao/roba/happy_hour_posao.h"
#include "kod/posao/roba/prijem_posao.h"
#include "kod/ekrani/roba/kod_fkrajdana_cene.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace CenePosao;

namespace {

QSqlDatabase db() { return DM->veza(); }

double realan(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toDouble();
}

double cena(int rbr, const char* kolona)
{
    return realan(QStringLiteral("SELECT %1 FROM artikli WHERE rbr = :R").arg(QLatin1String(kolona)),
                  {{QStringLiteral("R"), rbr}});
}

void artikal(int rbr, const QString& naziv, int vrsta, double mp, double cenaUsluge, double dnevna, double vikend)
{
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, Cena, CenaDnevna, CenaVikend,"
        " NabCena, PDV, Tarifa, Aktivan) VALUES (:R, :N, :V, 1, 'Kom', :M, :C, :D, :W, 10, 20, 3, 1)"),
        {{QStringLiteral("R"), rbr}, {QStringLiteral("N"), naziv}, {QStringLiteral("V"), vrsta},
         {QStringLiteral("M"), mp}, {QStringLiteral("C"), cenaUsluge}, {QStringLiteral("D"), dnevna},
         {QStringLiteral("W"), vikend}});
}

} // namespace

class TstCene : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 5)));
    }

    void init()
    {
        TestBaza::isprazni(db());
        // This till runs happy hour (the goods receipts heed it).
        PODESAVANJA().HAPPY_HOUR_POM = QStringLiteral("1");
        artikal(1, QStringLiteral("Pivo"), Kod::Vrsta::Artikal, 123, 246, 100, 130);
        artikal(2, QStringLiteral("Pizza"), Kod::Vrsta::SopstveniProizvod, 150, 75, 140, 160);
        artikal(3, QStringLiteral("Brasno"), Kod::Vrsta::Sirovina, 0, 0, 50, 60);
        artikal(4, QStringLiteral("Sok"), Kod::Vrsta::Artikal, 165, 175, 0, 125);
    }

    void procenat_data()
    {
        QTest::addColumn<int>("cenovnik");
        QTest::addColumn<int>("procenat");
        QTest::addColumn<QList<double>>("mp");       // MPCena of 1, 2, 4 after the change
        QTest::addColumn<QList<double>>("usluga");   // Cena of 1, 2, 4
        QTest::addColumn<QList<double>>("vikend");   // CenaVikend of 1, 2, 4
        // 123 + 10 % = 135.3 -> 140; 150 -> 165 -> 160 (the server rounds a
        // half of a DOUBLE to even), 246 -> 270.6 -> 270, 75 -> 82.5 -> 80.
        QTest::newRow("dnevne +10") << 0 << 10 << QList<double>{140, 160, 180} << QList<double>{270, 80, 190}
                                    << QList<double>{130, 160, 125};
        QTest::newRow("dnevne -100") << 0 << -100 << QList<double>{0, 0, 0} << QList<double>{0, 0, 0}
                                     << QList<double>{130, 160, 125};
        // 130 - 5 % = 123.5 -> 120; 160 -> 152 -> 150; 125 -> 118.75 -> 120.
        QTest::newRow("vikend -5") << 1 << -5 << QList<double>{123, 150, 165} << QList<double>{246, 75, 175}
                                   << QList<double>{120, 150, 120};
    }

    // One statement changes every article's prices, rounded to tens on the
    // server; the daily entry changes the daily list with them, the weekend entry
    // touches only the weekend price.
    void procenat()
    {
        QFETCH(int, cenovnik);
        QFETCH(int, procenat);
        QFETCH(QList<double>, mp);
        QFETCH(QList<double>, usluga);
        QFETCH(QList<double>, vikend);
        QVERIFY(promeniZaProcenat(db(), cenovnik == 0 ? Cenovnik::Dnevni : Cenovnik::Vikend, procenat).ok);
        const int sifre[] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(cena(sifre[i], "MPCena"), mp[i]);
            QCOMPARE(cena(sifre[i], "Cena"), usluga[i]);
            QCOMPARE(cena(sifre[i], "CenaVikend"), vikend[i]);
        }
        QCOMPARE(cena(1, "CenaDnevna"), cenovnik == 0 ? 100.0 + procenat : 100.0);
    }

    // Refusals change nothing; the percentage goes to the server as a
    // parameter, never as text of the statement.
    void procenatOdbija()
    {
        QCOMPARE(promeniZaProcenat(db(), Cenovnik::Dnevni, 0).poruka, QStringLiteral("Oznacite procenat za promenu cena"));
        QCOMPARE(promeniZaProcenat(db(), Cenovnik::Dnevni, 100).poruka, PORUKA_OPSEG);
        QCOMPARE(promeniZaProcenat(db(), Cenovnik::Vikend, -101).poruka, PORUKA_OPSEG);
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET CenaVikend = 9000000 WHERE rbr = 3"));
        QCOMPARE(promeniZaProcenat(db(), Cenovnik::Vikend, 20).poruka, PORUKA_PREVELIKA);
        QCOMPARE(cena(1, "CenaVikend"), 130.0);
        QCOMPARE(cena(1, "MPCena"), 123.0);
    }

    // The list switch copies the daily or weekend price into the retail
    // price of stock articles and own products; raw materials and the
    // per-service-unit price stay.
    void prebacivanje()
    {
        QVERIFY(prebaci(db(), Cenovnik::Vikend).ok);
        QCOMPARE(cena(1, "MPCena"), 130.0);
        QCOMPARE(cena(2, "MPCena"), 160.0);
        QCOMPARE(cena(3, "MPCena"), 0.0);
        QCOMPARE(cena(1, "Cena"), 246.0);
        QVERIFY(prebaci(db(), Cenovnik::Dnevni).ok);
        QCOMPARE(cena(1, "MPCena"), 100.0);
        QCOMPARE(cena(2, "MPCena"), 140.0);
        QVERIFY(upuniVikendDnevnim(db()).ok);
        QCOMPARE(cena(2, "CenaVikend"), 140.0);
    }

    // A cell edit: the retail price sets the daily price too; each other
    // column its own; a text that is not a number or a price out of bounds
    // changes nothing.
    void celija()
    {
        QVERIFY(sacuvajCenu(db(), 1, Kolona::MPCena, QStringLiteral("210.5")).ok);
        QCOMPARE(cena(1, "MPCena"), 210.5);
        QCOMPARE(cena(1, "CenaDnevna"), 210.5);
        QCOMPARE(cena(1, "Cena"), 246.0);
        QVERIFY(sacuvajCenu(db(), 1, Kolona::Vikend, QStringLiteral("220")).ok);
        QVERIFY(sacuvajCenu(db(), 1, Kolona::Dnevna, QStringLiteral("199")).ok);
        QVERIFY(sacuvajCenu(db(), 1, Kolona::Nabavna, QStringLiteral("90")).ok);
        QVERIFY(sacuvajCenu(db(), 1, Kolona::Happy, QStringLiteral("99.5")).ok);
        QCOMPARE(cena(1, "CenaVikend"), 220.0);
        QCOMPARE(cena(1, "CenaDnevna"), 199.0);
        QCOMPARE(cena(1, "MPCena"), 210.5);
        QCOMPARE(cena(1, "NabCena"), 90.0);
        QCOMPARE(cena(1, "CenaHappy"), 99.5);

        QCOMPARE(sacuvajCenu(db(), 1, Kolona::MPCena, QStringLiteral("12a")).poruka,
                 QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku"));
        for (const char* prazno : {"", "  "})
            QCOMPARE(sacuvajCenu(db(), 1, Kolona::Vikend, QString::fromLatin1(prazno)).poruka, PORUKA_PRAZNA_CENA);
        QCOMPARE(sacuvajCenu(db(), 1, Kolona::MPCena, QStringLiteral("-5")).poruka, Granice::PORUKA_IZNOS);
        QCOMPARE(sacuvajCenu(db(), 1, Kolona::MPCena, QStringLiteral("1.005")).poruka, Granice::PORUKA_IZNOS);
        QCOMPARE(cena(1, "MPCena"), 210.5);
    }

    // A sale price typed with paras is stored as typed; the page says what
    // the bill will carry (whole dinars, halves to even).  A price in whole
    // dinars or a purchase price says nothing.
    void cenaSaParama_data()
    {
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("poruke");
        const QString n = QStringLiteral("Cena %1 ima pare: na računu će biti %2 (cene se na računu zaokružuju na ceo dinar).");
        QTest::newRow("retail 185.50") << 5 << "185.50" << QStringList{n.arg("185.50", "186.00")};
        QTest::newRow("weekend 186.5") << 6 << "186.5" << QStringList{n.arg("186.50", "186.00")};
        QTest::newRow("daily 185.49") << 7 << "185.49" << QStringList{n.arg("185.49", "185.00")};
        QTest::newRow("happy 99.99") << 9 << "99.99" << QStringList{n.arg("99.99", "100.00")};
        QTest::newRow("whole dinars") << 5 << "185" << QStringList();
        QTest::newRow("purchase price") << 8 << "185.50" << QStringList();
    }
    void cenaSaParama()
    {
        QFETCH(int, kolona);
        QFETCH(QString, tekst);
        QFETCH(QStringList, poruke);
        Poruke::Snimac snimac;
        QWidget tab;
        StranaCena s(db(), &tab);
        s.PROC_UPUNI_StringGrid_2();
        s.StringGrid2->item(0, kolona)->setText(tekst);
        QCOMPARE(snimac.tekstovi, poruke);
        const char* const kolone[] = {"MPCena", "CenaVikend", "CenaDnevna", "NabCena", "CenaHappy"};
        QCOMPARE(qRound64(cena(1, kolone[kolona - 5]) * 100), qRound64(tekst.toDouble() * 100));   // CenaHappy is a FLOAT
    }

    // The same product twice sums into one row; a raw material used by two
    // products is listed once with the sum; a product without a recipe adds
    // only itself.
    // An article's whole name shows in the price grid, a long one too.
    void naziviCeli()
    {
        artikal(5, QStringLiteral("Kisela voda Knjaz Miloš 0.25"), Kod::Vrsta::Artikal, 180, 180, 180, 180);
        QWidget tab;
        StranaCena s(db(), &tab);
        s.PROC_UPUNI_StringGrid_2();
        QCOMPARE(s.StringGrid2->rowCount(), 5);
        for (int r = 0; r < s.StringGrid2->rowCount(); ++r) {
            const QString naziv = s.StringGrid2->item(r, 2)->text();
            QVERIFY2(s.StringGrid2->fontMetrics().horizontalAdvance(naziv) < s.StringGrid2->columnWidth(2),
                     qPrintable(naziv));
        }
    }

    // The price tab: the grid lists the active articles; a changed cell is
    // stored at once, a bad one is refused and keeps its text; a letter is
    // refused as it is typed; the percentage asks for a value first.
    void strana()
    {
        Poruke::Snimac poruke;
        QWidget tab;
        StranaCena s(db(), &tab);
        s.PROC_UPUNI_StringGrid_2();
        QCOMPARE(s.StringGrid2->rowCount(), 4);
        QCOMPARE(s.Label197->text(), QStringLiteral("4"));
        QCOMPARE(s.StringGrid2->item(0, 0)->text(), QStringLiteral(" 1"));
        QCOMPARE(s.StringGrid2->item(1, 2)->text(), QStringLiteral("Pizza"));
        s.StringGrid2->item(1, 5)->setText(QStringLiteral("155"));
        QCOMPARE(cena(2, "MPCena"), 155.0);
        QCOMPARE(cena(2, "CenaDnevna"), 155.0);
        QCOMPARE(s.StringGrid2->item(1, 7)->text(), QStringLiteral("155"));   // the grid shows the daily price it took
        s.StringGrid2->item(1, 6)->setText(QStringLiteral("x"));
        QCOMPARE(poruke.poslednji(), QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku"));
        QCOMPARE(s.StringGrid2->item(1, 6)->text(), QStringLiteral("x"));
        QCOMPARE(cena(2, "CenaVikend"), 160.0);

        s.StringGrid2->setCurrentCell(0, 5);
        QTest::keyClick(s.StringGrid2, Qt::Key_A);
        QCOMPARE(poruke.poslednji(), QStringLiteral("Mozete unositi samo brojeve"));

        s.OPCIJA106->click();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Oznacite procenat za promenu cena"));
        QVERIFY(!s.PopupMenu6->isVisible());
        s.Uvecaj_DnevneClick();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Oznacite procenat za promenu cena"));
        s.FloatSpinEdit12->setValue(10);
        s.OPCIJA106->click();
        QVERIFY(s.PopupMenu6->isVisible());
        QCOMPARE(s.PopupMenu6->actions().size(), 4);
        s.PopupMenu6->hide();

        // First, previous, next and last row.
        s.SpeedButton126->click();
        QCOMPARE(s.StringGrid2->currentRow(), 3);
        s.SpeedButton125->click();
        QCOMPARE(s.StringGrid2->currentRow(), 3);
        s.SpeedButton124->click();
        QCOMPARE(s.StringGrid2->currentRow(), 2);
        s.SpeedButton123->click();
        QCOMPARE(s.StringGrid2->currentRow(), 0);
        s.SpeedButton124->click();
        QCOMPARE(s.StringGrid2->currentRow(), 0);
        s.SpeedButton125->click();
        QCOMPARE(s.StringGrid2->currentRow(), 1);
        s.Uvecaj_DnevneClick();
        QCOMPARE(cena(1, "MPCena"), 140.0);
        QCOMPARE(s.StringGrid2->item(0, 5)->text(), QStringLiteral("140"));
        s.SpeedButton93Click();
        QCOMPARE(s.Label101->text(), QStringLiteral("Radite sa vikend cenama"));
        QCOMPARE(cena(1, "MPCena"), 130.0);
    }

    // "Vrati na prethodne cene": retail back to the daily price, the
    // per-unit price the daily price by the service quantity; a service
    // quantity of 0 keeps the per-unit price instead of making it NULL.
    // Asks first.
    void prethodneCene()
    {
        Poruke::Snimac poruke;
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET UsluznaKolicina = 0.5 WHERE rbr = 2"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET UsluznaKolicina = 0 WHERE rbr = 4"));
        QWidget tab;
        StranaCena s(db(), &tab);
        poruke.odgovori = {false};
        s.Prethodne_Cene->trigger();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Da li sigurni da zelite da vratite na poslednje upamcene cene?"));
        QCOMPARE(cena(1, "MPCena"), 123.0);
        poruke.odgovori = {true};
        s.Prethodne_Cene->trigger();
        const QList<std::tuple<int, double, double>> ocekivano{{1, 100, 100}, {2, 140, 280}, {3, 50, 50}, {4, 0, 175}};
        for (const auto& [rbr, mp, c] : ocekivano) {
            QCOMPARE(cena(rbr, "MPCena"), mp);
            QCOMPARE(cena(rbr, "Cena"), c);
        }
        QCOMPARE(s.StringGrid2->item(1, 5)->text(), QStringLiteral("140"));
    }

    // On the price tab, after +10 % (Pivo 123 -> 140), the price written
    // into a cell by "Upiši u ćeliju" counts as typed even when it is the
    // very price the cell shows: the restore leaves that article and brings
    // the others back.
    void vracanjePosleUpisaUCeliju_data()
    {
        QTest::addColumn<QString>("upis");
        QTest::newRow("the price the change set") << "140";
        QTest::newRow("another price") << "200";
    }

    void vracanjePosleUpisaUCeliju()
    {
        QFETCH(QString, upis);
        Poruke::Snimac poruke;
        QWidget tab;
        StranaCena s(db(), &tab);
        s.PROC_UPUNI_StringGrid_2();
        s.FloatSpinEdit12->setValue(10);
        poruke.odgovori = {true};
        s.Uvecaj_DnevneClick();
        QCOMPARE(cena(1, "MPCena"), 140.0);
        QVERIFY(cena(2, "MPCena") != 150.0);
        QCOMPARE(s.StringGrid2->item(0, 5)->text(), QStringLiteral("140"));

        s.StringGrid2->setCurrentCell(0, 5);
        s.Edit_Cena->setText(upis);
        s.Upisi_Cenu->click();
        QCOMPARE(cena(1, "MPCena"), upis.toDouble());

        poruke.odgovori = {true};
        s.Prethodne_Cene->trigger();
        QCOMPARE(cena(1, "MPCena"), upis.toDouble());
        QCOMPARE(cena(1, "CenaDnevna"), upis.toDouble());
        QCOMPARE(cena(2, "MPCena"), 150.0);
        QCOMPARE(cena(2, "CenaDnevna"), 140.0);
    }

    // A daily percentage change is undone exactly: the restore brings back
    // the retail, per-unit and daily prices the last change replaced, once;
    // after a list switch it goes back to the daily prices as before.
    void vracanjeProcenta()
    {
        const auto cene = [] {
            QStringList l;
            for (int rbr : {1, 2, 3, 4})
                l << QStringLiteral("%1:%2/%3/%4").arg(rbr).arg(cena(rbr, "MPCena")).arg(cena(rbr, "Cena"))
                         .arg(cena(rbr, "CenaDnevna"));
            return l.join(u' ');
        };
        const QString pocetne = cene();
        QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, 10).ok);
        QCOMPARE(cena(1, "MPCena"), 140.0);
        QVERIFY(vratiPrethodne(db()).ok);
        QCOMPARE(cene(), pocetne);
        QCOMPARE(cena(1, "MPCena"), 123.0);

        // Two changes: the restore undoes the last one.
        QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, 10).ok);
        const QString posle = cene();
        QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, 10).ok);
        QVERIFY(vratiPrethodne(db()).ok);
        QCOMPARE(cene(), posle);

        // A list switch since: back to the daily prices.
        QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, -50).ok);
        QVERIFY(prebaci(db(), Cenovnik::Vikend).ok);
        QVERIFY(vratiPrethodne(db()).ok);
        QCOMPARE(cena(1, "MPCena"), cena(1, "CenaDnevna"));
    }

    // "Vrati na prethodne cene" after +10 % (123 -> 140): what the change
    // set and nobody changed since goes back; a price typed since (price
    // cell, daily cell, article editor) or posted by a goods receipt, also
    // the very price the change set, stays, and retail is the daily price,
    // the per-unit price the daily price by the service quantity.  A happy
    // price in force stays until happy hour ends (also with nothing kept).
    // The other articles come back as the change found them.
    void vracanjePosleIzmene_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<bool>("happy");      // happy hour on after the change
        QTest::addColumn<QString>("posle");   // MPCena/Cena/CenaDnevna of article 5 after the restore
        QTest::addColumn<QString>("posleHappy");   // ... after happy hour ends
        QTest::newRow("nothing typed") << "" << false << "123/123/123" << "";
        QTest::newRow("200 in the price cell") << "celija" << false << "200/200/200" << "";
        QTest::newRow("the changed price typed in the price cell") << "celija140" << false << "140/140/140" << "";
        QTest::newRow("saved unchanged in the article editor") << "editor140" << false << "140/140/140" << "";
        QTest::newRow("300 in the daily cell") << "dnevna" << false << "300/300/300" << "";
        QTest::newRow("the changed price typed in the daily cell") << "dnevna140" << false << "140/140/140" << "";
        QTest::newRow("250 in the article editor") << "editor" << false << "250/250/250" << "";
        QTest::newRow("quick receipt at the changed price") << "brzi" << false << "140/140/140" << "";
        QTest::newRow("receipt posted at the changed price") << "prijemnica" << false << "140/140/140" << "";
        QTest::newRow("quick receipt at 190") << "brzi190" << false << "190/190/190" << "";
        QTest::newRow("during happy hour, nothing typed") << "" << true << "99.99/123/123" << "123/123/123";
        QTest::newRow("during happy hour, 300 in the daily cell") << "dnevna" << true << "99.99/300/300"
                                                                  << "300/300/300";
        QTest::newRow("during happy hour, no change kept") << "bez promene" << true << "99.99/123/123"
                                                           << "123/123/123";
        // A goods receipt during happy hour sets the daily price; the happy
        // price stays in force until the hour ends.
        QTest::newRow("during happy hour, quick receipt at 190") << "brzi190" << true << "99.99/190/190"
                                                                 << "190/190/190";
        QTest::newRow("during happy hour, receipt posted at the changed price") << "prijemnica" << true
                                                                                << "99.99/140/140" << "140/140/140";
    }

    void vracanjePosleIzmene()
    {
        QFETCH(QString, izmena);
        QFETCH(bool, happy);
        QFETCH(QString, posle);
        QFETCH(QString, posleHappy);
        artikal(5, QStringLiteral("Kafa"), Kod::Vrsta::Artikal, 123, 123, 123, 130);
        const auto cene = [](int rbr) {
            return QStringLiteral("%1/%2/%3").arg(cena(rbr, "MPCena")).arg(cena(rbr, "Cena")).arg(cena(rbr, "CenaDnevna"));
        };
        const QString pizza = cene(2);
        if (izmena != QStringLiteral("bez promene")) {
            QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, 10).ok);
            QCOMPARE(cene(5), QStringLiteral("140/140/140"));
        }
        if (happy) {
            Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET CenaHappy = 99.99 WHERE rbr = 5"));
            QVERIFY(HappyHourPosao::promeniOkno(db(), QStringLiteral("17:00"), QStringLiteral("19:00")).ok);
            QCOMPARE(HappyHourPosao::proveri(db(), true, QTime(18, 0)).promena, HappyHourPosao::Promena::Pocetak);
        }
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO partneri (SifraKomintenta, ImeKomintenta, SisPDV) VALUES (1, 'Apatin', 1)"));
        // Goods received inside the hour's window.
        const QDateTime uSatu(QDate(2024, 5, 10), QTime(18, 0));
        if (izmena.startsWith(QStringLiteral("celija"))) {
            QVERIFY(sacuvajCenu(db(), 5, Kolona::MPCena, izmena == QStringLiteral("celija") ? QStringLiteral("200")
                                                                                            : QStringLiteral("140")).ok);
        } else if (izmena.startsWith(QStringLiteral("dnevna"))) {
            QVERIFY(sacuvajCenu(db(), 5, Kolona::Dnevna, izmena == QStringLiteral("dnevna") ? QStringLiteral("300")
                                                                                            : QStringLiteral("140")).ok);
        } else if (izmena.startsWith(QStringLiteral("editor"))) {
            ArtikliPosao::Artikal a;
            a.rbr = 5;
            a.naziv = QStringLiteral("Kafa");
            a.cena = izmena == QStringLiteral("editor") ? 250 : 140;
            a.nabavna = 10;
            a.vikend = 130;
            const ArtikliPosao::Snimanje r = ArtikliPosao::snimi(db(), a, QString(), false);
            QVERIFY2(r.ishod.ok, qPrintable(r.ishod.poruka));
        } else if (izmena == QStringLiteral("prijemnica")) {
            PrijemPosao::Zaglavlje z;
            z.datumDokumenta = z.datumFakture = QDate(2024, 5, 10);
            z.brojFakture = QStringLiteral("F-1");
            z.dobavljac = 1;
            z.vrednost = QStringLiteral("0");
            PrijemPosao::Stavka s;
            s.sifra = 5;
            s.kolicina = QStringLiteral("2");
            s.cena = 140;
            s.nabCena = QStringLiteral("90");
            s.pdv = 20;
            s.tarifa = 3;
            PrijemPosao::Rezultat r = PrijemPosao::sacuvajStavku(db(), 0, z, s, QDate(2024, 5, 10));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            r = PrijemPosao::proknjizi(db(), Baza::vrednost(db(), QStringLiteral("SELECT RBR FROM prijemnica")).toInt(),
                                       uSatu);
            QVERIFY2(r.ok, qPrintable(r.poruka));
        } else if (izmena.startsWith(QStringLiteral("brzi"))) {
            PrijemPosao::BrziPrijem p;
            p.datum = QDate(2024, 5, 10);
            p.dobavljac = 1;
            p.brojFakture = QStringLiteral("B-1");
            p.vrednost = QStringLiteral("100");
            p.redovi = {{5, QStringLiteral("2"), izmena == QStringLiteral("brzi") ? QStringLiteral("140") : QStringLiteral("190")}};
            const PrijemPosao::Rezultat r = PrijemPosao::brziPrijem(db(), p, uSatu);
            QVERIFY2(r.ok, qPrintable(r.poruka));
        }
        QVERIFY(vratiPrethodne(db()).ok);
        QCOMPARE(cene(5), posle);
        if (izmena != QStringLiteral("bez promene"))
            QCOMPARE(cene(2), pizza);
        if (happy) {
            QCOMPARE(HappyHourPosao::proveri(db(), true, QTime(19, 30)).promena, HappyHourPosao::Promena::Kraj);
            QCOMPARE(cene(5), posleHappy);
        }
    }

    // A daily change made during happy hour, restored while it lasts or
    // after its end: the happy price in force is neither changed nor
    // restored while happy hour lasts, and what the day ends with is the
    // price from before the change (its end puts the daily price in force).
    void vracanjeHappyHour_data()
    {
        QTest::addColumn<bool>("krajPre");   // happy hour ends before the restore
        QTest::addColumn<QString>("posleVracanja");
        QTest::newRow("restore during happy hour") << false << "99.99/75/140";
        QTest::newRow("happy hour ends, then restore") << true << "140/75/140";
    }

    void vracanjeHappyHour()
    {
        QFETCH(bool, krajPre);
        QFETCH(QString, posleVracanja);
        const auto pizza = [] {
            return QStringLiteral("%1/%2/%3").arg(cena(2, "MPCena")).arg(cena(2, "Cena")).arg(cena(2, "CenaDnevna"));
        };
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET CenaHappy = 99.99 WHERE rbr = 2"));
        QVERIFY(HappyHourPosao::promeniOkno(db(), QStringLiteral("17:00"), QStringLiteral("19:00")).ok);
        QCOMPARE(HappyHourPosao::proveri(db(), true, QTime(18, 0)).promena, HappyHourPosao::Promena::Pocetak);
        QCOMPARE(pizza(), QStringLiteral("99.99/75/140"));
        // 75 + 10 % = 82.5 -> 80, 140 -> 154 -> 150; the happy price stays.
        QVERIFY(promeniZaProcenat(db(), Cenovnik::Dnevni, 10).ok);
        QCOMPARE(pizza(), QStringLiteral("99.99/80/150"));
        if (krajPre) {
            QCOMPARE(HappyHourPosao::proveri(db(), true, QTime(19, 30)).promena, HappyHourPosao::Promena::Kraj);
            QCOMPARE(pizza(), QStringLiteral("150/80/150"));
        }
        QVERIFY(vratiPrethodne(db()).ok);
        QCOMPARE(pizza(), posleVracanja);
        HappyHourPosao::proveri(db(), true, QTime(19, 30));
        QCOMPARE(pizza(), QStringLiteral("140/75/140"));
    }

    // The calculator's print buttons offer A4 and the till's printer.
    void meniStampe()
    {
        QWidget tab;
        StranaKalkulatora s(db(), &tab);
        for (const auto& [dugme, meni] : {std::pair{s.SpeedButton96, s.PopupMenu4}, std::pair{s.SpeedButton98, s.PopupMenu5}}) {
            dugme->click();
            QVERIFY(meni->isVisible());
            QStringList natpisi;
            for (const QAction* a : meni->actions())
                natpisi << a->text();
            QCOMPARE(natpisi, (QStringList{QStringLiteral("Štampaj A4"), QStringLiteral("Štampaj POS Printer")}));
            meni->hide();
        }
    }

    void kalkulator()
    {
        QVERIFY(NormativiPosao::dodaj(db(), 2, 3, 0.25).ok);
        artikal(5, QStringLiteral("Palacinka sa dzemom i orasima"), Kod::Vrsta::SopstveniProizvod, 200, 200, 0, 0);
        QVERIFY(NormativiPosao::dodaj(db(), 5, 3, 0.1).ok);
        artikal(6, QStringLiteral("Kafa"), Kod::Vrsta::SopstveniProizvod, 100, 100, 0, 0);
        KalkulatorMenija k;
        QCOMPARE(k.dodaj(db(), 0, QString(), 1), QStringLiteral("Izaberite artikal"));
        QCOMPARE(k.dodaj(db(), 2, QStringLiteral("Pizza"), 0), Granice::PORUKA_KOLICINA);
        QCOMPARE(k.dodaj(db(), 2, QStringLiteral("Pizza"), 2), QString());
        QCOMPARE(k.dodaj(db(), 2, QStringLiteral("Pizza"), 3), QString());
        QCOMPARE(k.dodaj(db(), 5, QStringLiteral("Palacinka sa dzemom i orasima"), 4), QString());
        QCOMPARE(k.dodaj(db(), 6, QStringLiteral("Kafa"), 1), QString());
        QCOMPARE(k.proizvodi().size(), 3);
        QCOMPARE(k.proizvodi()[0].kolicina, 5.0);
        QCOMPARE(k.proizvodi()[1].naziv, QStringLiteral("Palacinka sa dzem"));
        QCOMPARE(k.sirovine().size(), 1);
        QCOMPARE(k.sirovine()[0].naziv, QStringLiteral("Brasno"));
        QCOMPARE(k.sirovine()[0].jm, QStringLiteral("Kom"));
        QCOMPARE(k.sirovine()[0].kolicina, 5 * 0.25 + 4 * 0.1);
        QCOMPARE(k.skupSirovina().vrednost(0, QStringLiteral("kolicina")).toDouble(), 1.65);

        // The four prints, as prepared.
        using L = KalkulatorMenija::Lista;
        const QList<std::tuple<L, bool, QString>> stampe{
            {L::Proizvodi, false, QStringLiteral(
                "KALKULATOR MENIJA - PROIZVODI\nDatum: 10.05.2024\n--------------------------------\n"
                "Šifra\tNaziv\tKoličina\n2\tPizza\t5\n5\tPalacinka sa dzem\t4\n6\tKafa\t1\n\n"
                "--------------------------------\nBroj stavki: 3")},
            {L::Proizvodi, true, QStringLiteral(
                "KALKULATOR - PROIZVODI\n10.05.2024\n--------------------------------\n"
                "Šifra\tNaziv\tKol.\n2\tPizza\t5\n5\tPalacinka sa dzem\t4\n6\tKafa\t1\n\n"
                "--------------------------------")},
            {L::Sirovine, false, QStringLiteral(
                "KALKULATOR MENIJA - SIROVINE\nDatum: 10.05.2024\n--------------------------------\n"
                "Šifra\tNaziv\tJM\tKoličina\n3\tBrasno\tKom\t1.65\n\n"
                "--------------------------------\nBroj stavki: 1")},
            {L::Sirovine, true, QStringLiteral(
                "KALKULATOR - SIROVINE\n10.05.2024\n--------------------------------\n"
                "Naziv\tJM\tKol.\nBrasno\tKom\t1.65\n\n--------------------------------")},
        };
        for (const auto& [lista, pos, ocekivano] : stampe) {
            Izvestaj r;
            QVERIFY(k.napuni(r, lista, pos));
            QString greska;
            QVERIFY2(r.pripremi(&greska), qPrintable(greska));
            QCOMPARE(r.tekst(), ocekivano);
        }
        k.isprazni();
        Izvestaj prazan;
        QVERIFY(k.napuni(prazan, L::Sirovine, true));
        QVERIFY(prazan.pripremi());
        QVERIFY(prazan.tekst().contains(QStringLiteral("Nema stavki.")));
        QVERIFY(k.proizvodi().isEmpty() && k.sirovine().isEmpty());
    }
};

QTEST_MAIN(TstCene)
#include "tst_cene.moc"
