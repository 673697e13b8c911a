// Goods receipts during happy hour: the price a receipt shows and stores is
// the daily price, the one that sells after the hour, on the quick receipt
// and on the receipts page; the happy price stays in force until the hour
// ends, whichever till receives the goods; a flag left set past the hour's
// window does not keep a received price out of the selling price; a receipt
// waits for a switch of the prices under way and keeps its outcome.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/roba/kod_f_prijem_robe.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/roba/kod_fkrajdana_prijem.h"
#include "kod/posao/roba/artikli_izbor_posao.h"
#include "kod/posao/roba/happy_hour_posao.h"
#include "kod/posao/roba/prijem_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/prijem.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace PrijemPosao;

namespace {

QSqlDatabase db() { return DM->veza(); }

constexpr int PIVO = 10;   // daily 280, happy 200

qint64 para(const char* kolona)
{
    return qRound64(Baza::vrednost(db(), QStringLiteral("SELECT %1 FROM artikli WHERE rbr = :R").arg(QLatin1String(kolona)),
                                   {{QStringLiteral("R"), PIVO}}).toDouble() * 100);
}

// The hour from 11:00 to 11:30, started at 11:13 by a till with the
// feature on: the beer sells at its happy price.
void happyUToku()
{
    Baza::izvrsi(db(), QStringLiteral("DELETE FROM demo"));
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO demo (HappyHour, HappyFrom, HappyTo) VALUES (0, '11:00:00', '11:30:00')"));
    Baza::izvrsi(db(), QStringLiteral(
        "UPDATE artikli SET MPCena = 280, Cena = 280, CenaDnevna = 280, CenaHappy = 200 WHERE rbr = :R"),
        {{QStringLiteral("R"), PIVO}});
    QCOMPARE(HappyHourPosao::proveri(db(), true, QTime(11, 13)).promena, HappyHourPosao::Promena::Pocetak);
    QCOMPARE(para("MPCena"), 20000);
}

// The hour's end seen by a till with the feature on.
qint64 posleKraja()
{
    HappyHourPosao::proveri(db(), true, QTime(11, 31));
    return para("MPCena");
}

BrziPrijem prijem(const QString& faktura, const std::optional<QString>& cena)
{
    BrziPrijem p;
    p.datum = QDate(2026, 12, 14);
    p.dobavljac = 1;
    p.brojFakture = faktura;
    p.vrednost = QStringLiteral("1000");
    BrziRed r{PIVO, QStringLiteral("5")};
    r.cena = cena;
    p.redovi = {r};
    return p;
}

} // namespace

class TstPrijemHappy : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        Sat::postavi(QDateTime(QDate(2026, 12, 14), QTime(11, 13)));
        Sat::preskociPauze(true);
    }

    void init()
    {
        TestBaza::isprazni(db());
        PrijemTest::kuca(db());
        PODESAVANJA().HAPPY_HOUR_POM = QStringLiteral("1");
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup()
    {
        delete FKrajDana;
        m_poruke.reset();
    }

    // "Prijem robe" → "Prijem" at 11:13: the grid's "Cena MP" shows the
    // daily price; left as it is, "Snimi" keeps it as the daily price, the
    // happy price sells until 11:30 and the daily price after.
    void brziPrijemEkran()
    {
        happyUToku();
        TF_Prijem_Robe f;
        f.show();
        f.postaviDobavljaca(PrijemTest::vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton4->click();
        int red = -1;
        for (int r = 0; r < f.StringGrid1->rowCount(); ++r)
            if (f.StringGrid1->item(r, TF_Prijem_Robe::KOLONA_SIFRA)->text().trimmed() == QString::number(PIVO))
                red = r;
        QVERIFY(red >= 0);
        QCOMPARE(f.StringGrid1->item(red, TF_Prijem_Robe::KOLONA_CENA)->text(), QStringLiteral("280"));
        f.Edit1->setText(QStringLiteral("F-1"));
        f.CalcEdit3->setText(QStringLiteral("1000"));
        f.StringGrid1->item(red, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("5"));
        f.OPCIJA24->click();
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM prijemnica")), 1);
        QCOMPARE(para("CenaDnevna"), 28000);
        QCOMPARE(para("MPCena"), 20000);
        QCOMPARE(posleKraja(), 28000);
    }

    // The receipts page: the article picker of a receipt shows the daily
    // price, the item takes it, and its posting keeps it as the daily price.
    void knjizenaPrijemnicaEkran()
    {
        happyUToku();
        auto* f = new TFKrajDana;
        FKrajDana = f;
        auto* s = f->Notebook1->findChild<StranaPrijema*>();
        QVERIFY(s);
        std::optional<ArtikliIzborPosao::Artikal> izbor;
        s->izborArtikla = [&izbor](QWidget*) { return izbor; };
        s->SpeedButton16->click();
        s->postaviDobavljaca(1, QStringLiteral("Vino Zupa"));
        s->Edit16->setText(QStringLiteral("F-2"));
        s->FloatSpinEdit1->setText(QStringLiteral("400"));
        Tfartikli picker(db(), ArtikliIzborPosao::Mod::Prijem);
        auto* g = picker.findChild<QTableView*>(QStringLiteral("DBGrid3"));
        int red = -1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toInt() == PIVO)
                red = r;
        QVERIFY(red >= 0);
        g->setCurrentIndex(g->model()->index(red, 0));
        picker.SpeedButton26Click();
        QVERIFY(picker.izbor().has_value());
        izbor = picker.izbor();
        s->GradBtn21->click();
        QCOMPARE(s->CENAJM_N->text(), QStringLiteral("280"));
        s->NAB_CENA->setText(QStringLiteral("90"));
        s->FloatSpinEdit2->setText(QStringLiteral("4"));
        s->OPCIJA41->click();
        QCOMPARE(s->Poruka->text(), QStringLiteral("Uneli ste stavku u prijemnicu"));
        const int rbr = Sala::broj(db(), QStringLiteral("SELECT RBR FROM prijemnica"));
        QVERIFY(proknjizi(db(), rbr, Sat::sada()).ok);
        QCOMPARE(para("CenaDnevna"), 28000);
        QCOMPARE(para("MPCena"), 20000);
        QCOMPARE(posleKraja(), 28000);
    }

    // A receipt without a price cell takes the daily price too; one with a
    // new price makes it the daily price and the hour's end puts it in force.
    void brziPrijemCena_data()
    {
        QTest::addColumn<std::optional<QString>>("cena");
        QTest::addColumn<qint64>("dnevna");
        QTest::newRow("no price given") << std::optional<QString>() << qint64(28000);
        QTest::newRow("a new price") << std::optional<QString>(QStringLiteral("300")) << qint64(30000);
    }
    void brziPrijemCena()
    {
        QFETCH(std::optional<QString>, cena);
        QFETCH(qint64, dnevna);
        happyUToku();
        QVERIFY(brziPrijem(db(), prijem(QStringLiteral("F-3"), cena), Sat::sada()).ok);
        QCOMPARE(para("CenaDnevna"), dnevna);
        QCOMPARE(para("MPCena"), 20000);
        QCOMPARE(posleKraja(), dnevna);
    }

    // Another till runs the hour and this one, where the goods are
    // received, has the feature off: on both roads the happy price stays
    // in force while the hour's window is open, and the received price is
    // the daily one, in force when that till ends the hour.  A flag left
    // set past the window's end (no till to end it) counts as ended: the
    // received price sells at once.  An article without a happy price
    // takes the received price at once, the hour running or not.
    void iskljucenaKasa_data()
    {
        QTest::addColumn<bool>("knjizena");
        QTest::addColumn<QTime>("kada");
        QTest::addColumn<bool>("saHappy");
        QTest::addColumn<qint64>("mp");
        for (const bool knjizena : {false, true}) {
            const char* put = knjizena ? "posted receipt" : "quick receipt";
            QTest::addRow("%s, hour runs", put) << knjizena << QTime(11, 13) << true << qint64(20000);
            QTest::addRow("%s, flag left after the window", put) << knjizena << QTime(11, 40) << true << qint64(35000);
            QTest::addRow("%s, hour runs, no happy price", put) << knjizena << QTime(11, 13) << false << qint64(35000);
        }
    }
    void iskljucenaKasa()
    {
        QFETCH(bool, knjizena);
        QFETCH(QTime, kada);
        QFETCH(bool, saHappy);
        QFETCH(qint64, mp);
        happyUToku();
        if (!saHappy)
            Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET CenaHappy = 0, MPCena = 280 WHERE rbr = :R"),
                         {{QStringLiteral("R"), PIVO}});
        PODESAVANJA().HAPPY_HOUR_POM = QStringLiteral("0");
        const QDateTime sada(QDate(2026, 12, 14), kada);
        if (knjizena) {
            Zaglavlje z;
            z.datumDokumenta = sada.date();
            z.brojFakture = QStringLiteral("F-4");
            z.datumFakture = sada.date();
            z.dobavljac = 1;
            z.vrednost = QStringLiteral("1000");
            Stavka st;
            st.sifra = PIVO;
            st.kolicina = QStringLiteral("5");
            st.cena = 350;
            st.nabCena = QStringLiteral("90");
            st.pdv = 20;
            st.tarifa = 3;
            const Rezultat r = sacuvajStavku(db(), 0, z, st, sada.date());
            QVERIFY2(r.ok, qPrintable(r.poruka));
            const int rbr = Sala::broj(db(), QStringLiteral("SELECT RBR FROM prijemnica"));
            QVERIFY(proknjizi(db(), rbr, sada).ok);
        } else {
            QVERIFY(brziPrijem(db(), prijem(QStringLiteral("F-4"), QStringLiteral("350")), sada).ok);
        }
        QCOMPARE(para("CenaDnevna"), 35000);
        QCOMPARE(para("MPCena"), mp);
        // The hour's end at a till with the feature on: the received price.
        QCOMPARE(posleKraja(), 35000);
    }

    // A receipt while another till's switch to happy prices is under way
    // waits for it and keeps its outcome: the happy price sells, the
    // received price is the daily one.
    void cekaPrebacivanje()
    {
        Baza::izvrsi(db(), QStringLiteral("UPDATE demo SET HappyHour = 0, HappyFrom = '11:00:00', HappyTo = '11:30:00'"));
        Baza::izvrsi(db(), QStringLiteral(
            "UPDATE artikli SET MPCena = 280, CenaDnevna = 280, CenaHappy = 99.99 WHERE rbr = :R"),
            {{QStringLiteral("R"), PIVO}});
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("prebacivanje"));
        QVERIFY(druga.transaction());
        Baza::izvrsi(druga, QStringLiteral("UPDATE demo SET HappyHour = 1 WHERE HappyHour = 0"));
        Baza::izvrsi(druga, QStringLiteral(
            "UPDATE artikli SET MPCena = ROUND(CAST(CenaHappy AS DECIMAL(14,4)), 2) WHERE CenaHappy <> 0"));
        Rezultat r;
        auto kasa = Sala::uNiti(QStringLiteral("prijem"), [&r](const QSqlDatabase& veza) {
            r = brziPrijem(veza, prijem(QStringLiteral("F-5"), QStringLiteral("190")), Sat::sada());
        });
        // The receipt waits on a row the switch holds: a locking read of
        // this database's running longer than any that finds its row free.
        QTRY_VERIFY_WITH_TIMEOUT(Sala::broj(db(), QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID()"
            " AND COMMAND = 'Query' AND INFO LIKE '%FOR UPDATE%' AND TIME_MS > 300")) > 0, 60000);
        QVERIFY(druga.commit());
        QCOMPARE(kasa->zavrsi(), QString());
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(para("MPCena"), 9999);
        QCOMPARE(para("CenaDnevna"), 19000);
    }
};

QTEST_MAIN(TstPrijemHappy)
#include "tst_prijem_happy.moc"
