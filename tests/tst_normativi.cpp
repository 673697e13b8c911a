// Recipes: adding and deleting lines with their refusals, what a sale
// consumes after the recipe was edited (the posting and the stock check read
// the edited lines), and the recipes screen's main road.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/roba/kod_fnormativi.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/artikli_izbor_posao.h"
#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/roba/normativi_posao.h"
#include "kod/posao/roba/zaliha.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/modalno.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toInt();
}

double realan(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toDouble();
}

void artikal(int rbr, const QString& naziv, int vrsta, double lager, double nab, const QString& jm = QStringLiteral("Kg"))
{
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, Cena, NabCena, ULCena, PDV, Tarifa,"
        " Kolicina_Lager, Aktivan) VALUES (:R, :N, :V, 1, :J, 500, 500, :B, :B, 20, 3, :L, 1)"),
        {{QStringLiteral("R"), rbr}, {QStringLiteral("N"), naziv}, {QStringLiteral("V"), vrsta},
         {QStringLiteral("J"), jm}, {QStringLiteral("B"), nab}, {QStringLiteral("L"), lager}});
}

int linija(int proizvod, int sirovina, double kolicina)
{
    const NormativiPosao::Rezultat r = NormativiPosao::dodaj(db(), proizvod, sirovina, kolicina);
    if (!r.ok)
        qWarning() << r.poruka;
    return r.rbr;
}

} // namespace

class TstNormativi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = QDateTime(QDate(2024, 5, 10), QTime(19, 30, 5)),
                                                 .preskociPauze = true}));
    }

    void init()
    {
        TestBaza::isprazni(db());
        artikal(20, QStringLiteral("Brasno"), Kod::Vrsta::Sirovina, 10, 60);
        artikal(21, QStringLiteral("Secer"), Kod::Vrsta::Sirovina, 1, 90, QStringLiteral("gr"));
        artikal(30, QStringLiteral("Pizza"), Kod::Vrsta::SopstveniProizvod, 0, 0);
        artikal(31, QStringLiteral("Palacinka"), Kod::Vrsta::SopstveniProizvod, 0, 0);
        artikal(10, QStringLiteral("Pivo"), Kod::Vrsta::Artikal, 5, 80);
        // The stock as the stock check reads it: received goods.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (TipDok, SifraRobe, UlazKol) VALUES (100, 20, 10), (100, 21, 1)"));
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup() { m_poruke.reset(); }

    static Zaliha::Odluka proveri(double kolicina)
    {
        Transakcija t(db());
        const Zaliha::Odluka o = Zaliha::proveri(db(), {30, QStringLiteral("Pizza"), Kod::Vrsta::SopstveniProizvod, 1},
                                                 kolicina);
        t.rollback();
        return o;
    }

    void dodavanjeOdbija_data()
    {
        QTest::addColumn<int>("proizvod");
        QTest::addColumn<int>("sirovina");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("bez sirovine") << 30 << 0 << 1.0 << QStringLiteral("Izaberite artikal za normativ");
        QTest::newRow("kolicina 0") << 30 << 20 << 0.0 << QStringLiteral("Odredite kolicinu normativa");
        QTest::newRow("negativna") << 30 << 20 << -0.5 << Granice::PORUKA_KOLICINA;
        QTest::newRow("cetiri decimale") << 30 << 20 << 0.0005 << Granice::PORUKA_KOLICINA;
        QTest::newRow("artikal nije sirovina") << 30 << 10 << 1.0 << NormativiPosao::PORUKA_NEMA;
        QTest::newRow("sirovina nije proizvod") << 20 << 21 << 1.0 << NormativiPosao::PORUKA_NEMA;
        QTest::newRow("obrisana sirovina") << 30 << 99 << 1.0 << NormativiPosao::PORUKA_NEMA;
    }

    // Every refusal says why and writes nothing.
    void dodavanjeOdbija()
    {
        QFETCH(int, proizvod);
        QFETCH(int, sirovina);
        QFETCH(double, kolicina);
        QFETCH(QString, poruka);
        const NormativiPosao::Rezultat r = NormativiPosao::dodaj(db(), proizvod, sirovina, kolicina);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ")), 0);
    }

    // Lines carry the raw material's unit; the same raw material twice gives
    // two lines; the recipe and where-used views and the recipe's value.
    void dodavanjeIPregled()
    {
        QVERIFY(linija(30, 20, 0.25) > 0);
        QVERIFY(linija(30, 21, 15) > 0);
        QVERIFY(linija(30, 20, 0.1) > 0);
        QVERIFY(linija(31, 20, 0.05) > 0);
        const Skup r = NormativiPosao::recept(db(), 30);
        QCOMPARE(r.brojRedova(), 3);
        QCOMPARE(r.vrednost(1, QStringLiteral("Naziv")).toString(), QStringLiteral("Secer"));
        QCOMPARE(r.vrednost(1, QStringLiteral("JM_1")).toString(), QStringLiteral("gr"));
        QCOMPARE(r.vrednost(1, QStringLiteral("VART")).toString(), QStringLiteral("S"));
        QCOMPARE(r.vrednost(0, QStringLiteral("VRED")).toDouble(), 15.0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ WHERE SifraRobe = 30 AND JM = 'gr'")), 1);
        QCOMPARE(NormativiPosao::vrednostRecepta(db(), 30), 0.35 * 60 + 15 * 90);
        QCOMPARE(NormativiPosao::vrednostRecepta(db(), 31), 0.05 * 60);
        // The footer's value is its lines' sum, whatever ULCena holds (no
        // screen writes it).
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET ULCena = 0"));
        double zbir = 0;
        for (int i = 0; i < r.brojRedova(); ++i)
            zbir += r.vrednost(i, QStringLiteral("VRED")).toDouble();
        QCOMPARE(NormativiPosao::vrednostRecepta(db(), 30), zbir);

        const Skup g = NormativiPosao::gdeSeKoristi(db(), 20);
        QCOMPARE(g.brojRedova(), 3);
        QCOMPARE(g.vrednost(0, QStringLiteral("Naziv")).toString(), QStringLiteral("Pizza"));
        QCOMPARE(g.vrednost(2, QStringLiteral("Naziv")).toString(), QStringLiteral("Palacinka"));
        QCOMPARE(g.vrednost(2, QStringLiteral("VART")).toString(), QStringLiteral("P"));
    }

    // A product sold after its recipe was edited consumes exactly the
    // edited lines: one raw-material row per line, sold quantity × line
    // quantity, and the stock goes down by the same; a deleted line takes
    // nothing.  The stock check reads the same lines.
    void prodajaPosleIzmene()
    {
        linija(30, 20, 0.5);
        const int secer = linija(30, 21, 2);
        linija(30, 20, 0.25);
        // 4 × 2 of the sugar line is more than there is.
        QCOMPARE(proveri(4).poruka, Zaliha::porukaNedostaje(QStringLiteral("Secer"), 8, 1));
        QVERIFY(NormativiPosao::obrisi(db(), secer).ok);
        QVERIFY(linija(30, 21, 0.125) > 0);
        QCOMPARE(int(proveri(4).ishod), int(Zaliha::Ishod::Prolazi));

        const QList<HcpStavka> stavke{{30, QStringLiteral("Pizza"), QStringLiteral("3"), 500, 4, 20}};
        {
            Transakcija t(db());
            const Knjizenje::Plan p = Knjizenje::plan(db(), stavke);
            Knjizenje::zakljucaj(db(), p);
            Knjizenje::proknjizi(db(), p, {777, 1, QDateTime(QDate(2024, 5, 10), QTime(19, 0))});
            t.commit();
        }
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 201 AND BrDok = 777")), 3);
        QCOMPARE(realan(QStringLiteral("SELECT SUM(IzlazKol) FROM promet WHERE TipDok = 201 AND SifraRobe = 20")), 3.0);
        QCOMPARE(realan(QStringLiteral("SELECT SUM(IzlazKol) FROM promet WHERE TipDok = 201 AND SifraRobe = 21")), 0.5);
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 20")), 7.0);
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 21")), 0.5);

        // With every line deleted the stock check refuses the product.
        for (int i = 0; i < 3; ++i)
            QVERIFY(NormativiPosao::obrisi(db(), broj(QStringLiteral("SELECT MIN(rbr) FROM normativ"))).ok);
        const Zaliha::Odluka o = proveri(1);
        QCOMPARE(o.poruka, QStringLiteral("Nemate normative za : Pizza"));
    }

    // A raw material named on two lines of one recipe is checked against
    // the sum of both, as the posting consumes both; open bills count with
    // every line too.
    void istaSirovinaDvaPuta()
    {
        linija(30, 20, 0.6);
        linija(30, 21, 0.001);
        linija(30, 20, 0.6);
        // 9 × 1.2 = 10.8 of the 10 there are: each line alone (5.4) would pass.
        QCOMPARE(proveri(9).poruka, Zaliha::porukaNedostaje(QStringLiteral("Brasno"), 10.8, 10));
        QCOMPARE(int(proveri(8).ishod), int(Zaliha::Ishod::Prolazi));
        // One pizza on an open bill holds 1.2 more.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenjestavke (SifraRobe, Kolicina, Naplaceno) VALUES (30, 1, 0)"));
        QCOMPARE(proveri(8).poruka, Zaliha::porukaNedostaje(QStringLiteral("Brasno"), 10.8, 10));
        QCOMPARE(int(proveri(7).ishod), int(Zaliha::Ishod::Prolazi));
    }

    // The picker in recipe mode lists and accepts raw materials only.
    void izborSirovina()
    {
        using ArtikliIzborPosao::Mod;
        QCOMPARE(ArtikliIzborPosao::vrsteZaMod(Mod::Normativ), QList<int>{Kod::Vrsta::Sirovina});
        QVERIFY(ArtikliIzborPosao::prihvata(Mod::Normativ, Kod::Vrsta::Sirovina));
        for (int v : {Kod::Vrsta::Artikal, Kod::Vrsta::SopstveniProizvod, Kod::Vrsta::Usluga, Kod::Vrsta::Ostalo})
            QVERIFY(!ArtikliIzborPosao::prihvata(Mod::Normativ, v));
    }

    // The screen: a product shows its recipe and the entry panel; a missing
    // quantity is refused and marked; a line is added, the chosen raw
    // material cleared; deleting asks first; a raw material shows where it
    // is used, without the entry panel.
    void ekran()
    {
        linija(30, 21, 2);
        TFNormativi f(db());
        f.show();
        QVERIFY(f.postaviNa(30));
        QCOMPARE(f.DBGrid8->model()->rowCount(), 1);
        QVERIFY(f.Panel17->isVisibleTo(&f));
        QCOMPARE(f.Label18->text(), QStringLiteral("Normativi"));
        QCOMPARE(f.VRED_ARTIKLA->text(), QStringLiteral("180.00"));

        f.OPCIJA30Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Izaberite artikal za normativ"));
        f.SIFRA_S->setText(QStringLiteral("20"));
        f.CalcEdit6->setText(QStringLiteral("0"));
        f.OPCIJA30Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Odredite kolicinu normativa"));
        QVERIFY(f.Label_Kolicina->styleSheet().contains(QStringLiteral("red")));
        f.CalcEdit6->setText(QStringLiteral("0.3"));
        f.OPCIJA30Click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ WHERE SifraRobe = 30")), 2);
        QCOMPARE(f.tekuci(), 30);
        QCOMPARE(f.DBGrid8->model()->rowCount(), 2);
        QCOMPARE(f.DBGrid8->currentIndex().row(), 1);
        QVERIFY(f.SIFRA_S->text().isEmpty());
        QCOMPARE(f.CalcEdit6->text(), QStringLiteral("0"));

        m_poruke->odgovori = {false};
        f.SpeedButton27Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Želite da obrisete normativ?"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ")), 2);
        m_poruke->odgovori = {true};
        f.SpeedButton27Click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ WHERE SifraRobeSirovina = 20")), 0);

        QVERIFY(f.postaviNa(21));
        QCOMPARE(f.Label18->text(), QStringLiteral("Secer se nalazi u artiklima"));
        QCOMPARE(f.DBGrid8->model()->rowCount(), 1);
        QVERIFY(!f.Panel17->isVisibleTo(&f));
        QVERIFY(!f.SpeedButton27->isVisibleTo(&f));
    }

    // The raw-material chooser: its name search filters the recipe grid
    // below too (until the next line is added); on the search, numeric-pad
    // "+" opens a new raw material named as typed and "0" the change of the
    // highlighted one; a pick fills the entry.
    void izborSirovine_data()
    {
        QTest::addColumn<int>("taster");
        QTest::addColumn<bool>("tastatura");   // the numeric pad's key
        QTest::addColumn<QString>("strana");   // the raw-material page's title, empty: still the recipes
        QTest::addColumn<QString>("naziv");    // its name field
        QTest::newRow("izbor") << int(Qt::Key_Return) << false << "" << "";
        QTest::newRow("plus") << int(Qt::Key_Plus) << true << "Unos" << "BRA";
        QTest::newRow("nula") << int(Qt::Key_0) << false << "Izmena" << "BRASNO";
        QTest::newRow("nula na tastaturi brojeva") << int(Qt::Key_0) << true << "" << "";
    }

    void izborSirovine()
    {
        QFETCH(int, taster);
        QFETCH(bool, tastatura);
        QFETCH(QString, strana);
        QFETCH(QString, naziv);
        linija(30, 20, 2);
        linija(30, 21, 0.1);
        TFNormativi f(db());
        f.show();
        QVERIFY(f.postaviNa(30));
        QCOMPARE(f.DBGrid8->model()->rowCount(), 2);
        int uIzboru = -1;
        QVERIFY(Modalno::uModalnom([&f] { f.SpeedButton25->click(); }, [&](QWidget* d) {
            auto* izbor = qobject_cast<Tfartikli*>(d);
            QVERIFY(izbor);
            QTest::keyClicks(izbor->Edit4, QStringLiteral("bra"));
            QCOMPARE(izbor->DBGrid3->model()->rowCount(), 1);
            uIzboru = f.DBGrid8->model()->rowCount();
            QTest::keyClick(taster == Qt::Key_Return ? static_cast<QWidget*>(izbor->DBGrid3) : izbor->Edit4,
                            Qt::Key(taster), tastatura ? Qt::KeypadModifier : Qt::NoModifier);
            if (strana.isEmpty() && taster == Qt::Key_0) {
                // The numeric pad's 0 is typed into the search.
                QCOMPARE(izbor->Edit4->text(), QStringLiteral("bra0"));
                QVERIFY(izbor->isVisible());
            }
        }));
        QCOMPARE(uIzboru, 1);   // the search filtered the recipe
        if (!strana.isEmpty()) {
            QCOMPARE(f.Strane->currentWidget(), f.StranaSirovine);
            QCOMPARE(f.Label_sirovina->text(), strana);
            QCOMPARE(f.Edit1->text(), naziv);
            return;
        }
        QCOMPARE(f.Strane->currentIndex(), 0);
        if (taster != Qt::Key_Return)
            return;
        QCOMPARE(f.SIFRA_S->text(), QStringLiteral("20"));
        QCOMPARE(f.DBGrid8->model()->rowCount(), 1);
        f.CalcEdit6->setText(QStringLiteral("0.5"));
        f.OPCIJA30Click();
        QCOMPARE(f.DBGrid8->model()->rowCount(), 3);
        QCOMPARE(f.DBGrid8->currentIndex().row(), 2);
    }

    // A read that fails leaves the screen as it was and usable: the one
    // message, the recipe shown before stays, nothing changes in the
    // database; once the table is back the same tap reads it.  A connection
    // the server dropped is reopened by the read itself, with nothing told.
    void citanjeNeUspe()
    {
        linija(30, 21, 2);
        linija(31, 20, 0.5);
        TFNormativi f(db());
        f.show();
        QVERIFY(f.postaviNa(30));
        QCOMPARE(f.VRED_ARTIKLA->text(), QStringLiteral("180.00"));
        const int artikala = f.DBGrid2->model()->rowCount();
        m_poruke->obrisi();

        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE normativ TO normativ_van"));
        QVERIFY(f.postaviNa(31));
        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE normativ_van TO normativ"));
        QCOMPARE(m_poruke->tekstovi, QStringList{Baza::PORUKA_PROMENA});
        QCOMPARE(m_poruke->vrste, QList<Poruke::Vrsta>{Poruke::Vrsta::Greska});
        QCOMPARE(f.DBGrid2->model()->rowCount(), artikala);
        QCOMPARE(f.DBGrid8->model()->rowCount(), 1);
        QCOMPARE(f.VRED_ARTIKLA->text(), QStringLiteral("180.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM normativ")), 2);

        m_poruke->obrisi();
        QVERIFY(f.postaviNa(31));
        QCOMPARE(f.VRED_ARTIKLA->text(), QStringLiteral("30.00"));
        const int id = broj(QStringLiteral("SELECT CONNECTION_ID()"));
        QSqlDatabase admin = TestBaza::jos(QStringLiteral("admin"));
        Baza::izvrsi(admin, QStringLiteral("KILL CONNECTION %1").arg(id));
        QVERIFY(f.postaviNa(30));
        QCOMPARE(f.VRED_ARTIKLA->text(), QStringLiteral("180.00"));
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
    }

    void sirovinaOdbija_data()
    {
        QTest::addColumn<int>("rbr");
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("prazan naziv") << 0 << QStringLiteral("   ") << QStringLiteral("10") << QStringLiteral("Unesite naziv sirovine");
        QTest::newRow("cena nije broj") << 0 << QStringLiteral("So") << QStringLiteral("1x") << Granice::PORUKA_IZNOS;
        QTest::newRow("negativna cena") << 0 << QStringLiteral("So") << QStringLiteral("-5") << Granice::iznos(-5);
        QTest::newRow("izmena proizvoda") << 30 << QStringLiteral("So") << QStringLiteral("1") << NormativiPosao::PORUKA_NEMA;
        QTest::newRow("izmena obrisane") << 99 << QStringLiteral("So") << QStringLiteral("1") << NormativiPosao::PORUKA_NEMA;
    }

    // A refused raw material writes nothing, and the edit touches raw
    // materials only.
    void sirovinaOdbija()
    {
        QFETCH(int, rbr);
        QFETCH(QString, naziv);
        QFETCH(QString, cena);
        QFETCH(QString, poruka);
        const int bilo = broj(QStringLiteral("SELECT COUNT(*) FROM artikli"));
        const NormativiPosao::Rezultat r = NormativiPosao::sacuvajSirovinu(db(), rbr, naziv, QStringLiteral("Kg"), cena);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli")), bilo);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE Naziv = 'SO'")), 0);
    }

    // The stored unit chooses the screen's unit in any letter case; other
    // texts choose none.
    void jedinice()
    {
        const QList<std::pair<const char*, const char*>> slucajevi{
            {"Kom", "Kom"}, {"KOM", "Kom"}, {"kom", "Kom"}, {"L", "L"}, {"l", "L"}, {"KG", "Kg"}, {"kg", "Kg"},
            {"GR", "gr"}, {"Gr", "gr"}, {"gr", "gr"}, {"kut", ""}, {"", ""}};
        for (const auto& [ulaz, izlaz] : slucajevi)
            QCOMPARE(NormativiPosao::jedinicaIz(QString::fromLatin1(ulaz)), QString::fromLatin1(izlaz));
    }

    // The raw-material page driven as a till does it: "Unos", the name and
    // the price typed on the on-screen keyboard, the unit touched, "Unesi";
    // the page stays ready for the next one.  "Izmena" loads the raw
    // material, stores name, unit and price and nothing else.
    void ekranSirovine()
    {
        TFNormativi f(db());
        f.show();
        TFTastatura* k = TFTastatura::instanca();
        // A product without a chosen raw material: nothing to edit.
        QVERIFY(f.postaviNa(30));
        QVERIFY(!f.SpeedButton43->isEnabled());
        f.SpeedButton16->click();
        QCOMPARE(f.Strane->currentWidget(), f.StranaSirovine);
        QCOMPARE(f.Label_sirovina->text(), QStringLiteral("Unos"));
        QCOMPARE(f.OPCIJA24->text(), QStringLiteral("Unesi"));
        QCOMPARE(f.CalcEdit4->text(), QStringLiteral("0"));

        // Nothing typed: refused.
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Unesite naziv sirovine"));

        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(TFNormativi::KOD_NAZIV_SIROVINE));
        for (const QString& c : QStringLiteral("maslinovo ulje extra").split(QString()))
            if (!c.isEmpty())
                c == QStringLiteral(" ") ? k->Taster34Click() : k->Taster1Click(c);
        // Upper case, and no more than 17 characters.
        QCOMPARE(f.Edit1->text(), QStringLiteral("MASLINOVO ULJE EX"));
        // The keyboard's Enter goes on to the price.
        k->Taster46Click();
        QCOMPARE(TASTATURA, int(TFNormativi::KOD_NAB_CENA));
        f.RadioGroup1[1]->click();
        QVERIFY(f.RadioGroup1[1]->isChecked());
        f.CalcEdit4->clear();
        QTest::mouseClick(f.CalcEdit4, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(TFNormativi::KOD_NAB_CENA));
        for (const char* c : {"4", "5", ".", "5"})
            k->Taster1Click(QString::fromLatin1(c));
        f.OPCIJA24->click();
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT rbr, VrstaArtikli, UsluznaKolicina, SankKuhinja, JM, MPCena, NabCena, CenaDnevna, CenaVikend"
            " FROM artikli WHERE Naziv = 'MASLINOVO ULJE EX'"));
        QVERIFY(q.next());
        const int nova = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), int(Kod::Vrsta::Sirovina));
        QCOMPARE(q.value(2).toDouble(), 1.0);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("L"));
        QCOMPARE(q.value(5).toDouble(), 0.0);
        QCOMPARE(q.value(6).toDouble(), 45.5);
        QCOMPARE(q.value(7).toDouble(), 0.0);
        QCOMPARE(q.value(8).toDouble(), 0.0);
        QVERIFY(!q.next());
        // Ready for the next raw material.
        QCOMPARE(f.Strane->currentWidget(), f.StranaSirovine);
        QVERIFY(f.Edit1->text().isEmpty());
        QCOMPARE(f.CalcEdit4->text(), QStringLiteral("0"));

        // Esc goes back to the recipes, from any control of the page; the
        // new raw material is listed.
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
        QCOMPARE(f.Strane->currentIndex(), 0);
        QVERIFY(f.isVisible());
        f.SpeedButton16->click();
        f.RadioGroup1[2]->setFocus();
        QTest::keyClick(f.RadioGroup1[2], Qt::Key_Escape);
        QCOMPARE(f.Strane->currentIndex(), 0);
        QVERIFY(f.isVisible());
        QVERIFY(f.postaviNa(nova));
        QCOMPARE(f.sirovinaZaIzmenu(), nova);
        QVERIFY(f.SpeedButton43->isEnabled());

        // Edit: loaded from the database, unit "gr" from "GR".
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET JM = 'GR' WHERE rbr = :R"), {{QStringLiteral("R"), nova}});
        f.SpeedButton43->click();
        QCOMPARE(f.Label_sirovina->text(), QStringLiteral("Izmena"));
        QCOMPARE(f.OPCIJA24->text(), QStringLiteral("Izmeni"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("MASLINOVO ULJE EX"));
        QCOMPARE(f.CalcEdit4->text(), QStringLiteral("45.50"));
        QVERIFY(f.RadioGroup1[3]->isChecked());
        f.Edit1->clear();
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        for (const char* c : {"u", "l", "j", "e"})
            k->Taster1Click(QString::fromLatin1(c));
        f.RadioGroup1[2]->click();
        f.CalcEdit4->setText(QStringLiteral("50"));
        QTest::keyClick(f.CalcEdit4, Qt::Key_Return);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE rbr = :R AND Naziv = 'ULJE' AND JM = 'Kg'"
                                     " AND NabCena = 50 AND VrstaArtikli = 3 AND MPCena = 0"),
                      {{QStringLiteral("R"), nova}}),
                 1);
        // "Otkazi" in edit mode reloads what is stored.
        f.Edit1->setText(QStringLiteral("NESTO"));
        f.OPCIJA25->click();
        QCOMPARE(f.Edit1->text(), QStringLiteral("ULJE"));
        f.OPCIJA_Nazad->click();
        QCOMPARE(f.Strane->currentIndex(), 0);
        QCOMPARE(f.tekuci(), nova);

        // The page fits a 1280 x 1024 till.
        QVERIFY(f.minimumSizeHint().width() <= 1280);
        QVERIFY(f.minimumSizeHint().height() <= 1024);
    }
};

QTEST_MAIN(TstNormativi)
#include "tst_normativi.moc"
