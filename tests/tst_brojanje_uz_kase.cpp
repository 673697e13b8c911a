// A count of the sales' kept sums beside tills that sell through the
// floor's and the payment's own work, each on a thread and connection of
// its own: whatever instant of the count a sale, a payment, a deletion or
// a fold commits at, the sums end equal to a plain count of the rows.
// (A count beside a till writing rows by hand: tst_brojanje.)

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/brojanje_okvir.h"
#include "podrska/prodaja_kase.h"
#include "podrska/testbaza.h"

#include <QSqlRecord>
#include <QtTest>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using BrojanjeOkvir::BezPrekida;
using BrojanjeOkvir::Kriske;

// What a till does: empty when it went through, otherwise what it was told.
using Posao = std::function<QString(const QSqlDatabase&)>;

// A till on a thread and connection of its own doing one job.  Held, the
// job's first action waits right before its COMMIT (its rows written, its
// locks taken) until it is let go.
class KasaNaNiti {
public:
    KasaNaNiti(Posao posao, bool drzi)
    {
        m_nit = std::thread([this, posao = std::move(posao), drzi] {
            const QString ime = QStringLiteral("kasa_na_niti");
            QString greska;
            {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                bool prvi = drzi;
                Baza::predPotvrdom = [this, &prvi](const QSqlDatabase&) {
                    if (!prvi)
                        return;
                    prvi = false;
                    std::unique_lock l(m_brava);
                    m_drzi = true;
                    m_promena.notify_all();
                    m_promena.wait(l, [this] { return m_pusti; });
                };
                try {
                    greska = posao(db);
                } catch (const BazaGreska& e) {
                    greska = e.poruka();
                }
                Baza::predPotvrdom = {};
            }
            for (const QString& i : {ime, Baza::imeSamostalne(QSqlDatabase::database(ime, false))}) {
                QSqlDatabase::database(i, false).close();
                QSqlDatabase::removeDatabase(i);
            }
            std::lock_guard l(m_brava);
            m_greska = greska;
            m_gotovo = true;
            m_promena.notify_all();
        });
    }
    ~KasaNaNiti() { zavrsi(); }

    // Until the held action has written its rows and waits before its
    // commit (or the job ended without one): whether it waits.
    bool cekaPotvrdu()
    {
        std::unique_lock l(m_brava);
        m_promena.wait(l, [this] { return m_drzi || m_gotovo; });
        return m_drzi;
    }
    // The held action let go, the job waited for: what it was told.
    QString zavrsi()
    {
        {
            std::lock_guard l(m_brava);
            m_pusti = true;
            m_promena.notify_all();
        }
        if (m_nit.joinable())
            m_nit.join();
        return m_greska;
    }

private:
    std::mutex m_brava;
    std::condition_variable m_promena;
    bool m_drzi = false;
    bool m_pusti = false;
    bool m_gotovo = false;
    QString m_greska;
    std::thread m_nit;
};

// The instants of a count of the sales' sums a till's action commits at.
enum class Trenutak {
    PrekoSnimka,    // written before the count's snapshot, committed after it
    PoCitanju,      // after a part's read, before its difference is added
                    // (the first batch)
    PosleRazlike,   // after the ledger's differences were added, before the
                    // sums counted from other sums
    PredOznakom,    // after the last slice and the fold, before the mark goes
};

const char* const POSLOVI[] = {"an order on a free table", "an order on an open bill", "a payment",
                               "an item deleted", "a fold"};

} // namespace

class TstBrojanjeUzKase : public BrojanjeOkvir::Test {
    Q_OBJECT

    QString m_fk;
    int m_konobar = 0;

    // The table the tills sell at and the one left free for a first item.
    static constexpr int STO = 1, SLOBODAN = 2, DRUGI = 3;

    // A bill with two beers open on STO and SLOBODAN free.
    void stoloviZaProdaju()
    {
        if (const int r = Baza::vrednost(m_db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = %1").arg(SLOBODAN))
                              .toInt();
            r != 0)
            QCOMPARE(ProdajaKase::naplati(m_db, SLOBODAN, m_konobar, m_fk), QString());
        for (int i = Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke s INNER JOIN sto"
                                                         " ON s.BrojDokumenta = sto.Racun WHERE sto.Sro = %1")
                                             .arg(STO)).toInt();
             i < 2; ++i)
            QCOMPARE(ProdajaKase::prodaj(m_db, STO, m_konobar, m_fk, false), QStringList{QString()});
    }

    // The beers of each article the daily sales keep (a fold first) against
    // the items of the bills they count: the articles that differ.
    QStringList razlikaProdajeDana()
    {
        Shema::saberiProdaju(m_db);
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT SifraRobe, SUM(k) FROM (SELECT SifraRobe, Kolicina AS k FROM prodaja_dan"
            " UNION ALL SELECT s.SifraRobe, -s.Kolicina FROM zaduzenje z"
            " INNER JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
            " WHERE z.Storno = 0 AND z.NaCekanju = 0 AND z.DatumDokumenta IS NOT NULL AND s.SifraRobe IS NOT NULL) AS x"
            " GROUP BY SifraRobe HAVING SUM(k) <> 0"));
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1: %2").arg(q.value(0).toString(), q.value(1).toString());
        return r;
    }

    // The sales' sums' rows at nothing dropped: a fold after the count
    // leaves the row a payment moved away from at nothing, which holds what
    // no row holds (a plain count has none).
    void bezNula()
    {
        Shema::saberiProdaju(m_db);
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT TABLE_NAME, GROUP_CONCAT(CONCAT(COLUMN_NAME, ' = 0') SEPARATOR ' AND ') FROM information_schema.COLUMNS"
            " WHERE TABLE_SCHEMA = DATABASE() AND COLUMN_KEY <> 'PRI' AND (TABLE_NAME LIKE 'prodaja\\_%'"
            " OR TABLE_NAME LIKE 'promet\\_stol%' OR TABLE_NAME = 'promet_operatera') AND TABLE_NAME NOT LIKE '%promene'"
            " GROUP BY TABLE_NAME"));
        QStringList brisanja;
        while (q.next())
            brisanja << QStringLiteral("DELETE FROM %1 WHERE %2").arg(q.value(0).toString(), q.value(1).toString());
        QVERIFY(brisanja.size() >= 9);
        for (const QString& b : std::as_const(brisanja))
            Baza::izvrsi(m_db, b);
    }
    // What a till does in these tests, in the order of POSLOVI: an order on
    // the free table, an order on the open bill, its payment, the deletion
    // of its last item, a fold of the changes.
    std::vector<Posao> posloviKase()
    {
        const int racun = Baza::vrednost(m_db, QStringLiteral("SELECT Racun FROM sto WHERE Sro = %1").arg(STO)).toInt();
        const int stavka = Baza::vrednost(m_db, QStringLiteral("SELECT MAX(RBR) FROM zaduzenjestavke"
                                                               " WHERE BrojDokumenta = %1").arg(racun)).toInt();
        const QString fk = m_fk;
        const int konobar = m_konobar;
        return {
            [=](const QSqlDatabase& db) {
                return ProdajaKase::prodaj(db, SLOBODAN, konobar, fk, false).join(QString());
            },
            [=](const QSqlDatabase& db) { return ProdajaKase::prodaj(db, STO, konobar, fk, false).join(QString()); },
            [=](const QSqlDatabase& db) { return ProdajaKase::naplati(db, STO, konobar, fk); },
            [=](const QSqlDatabase& db) {
                StornoPosao::Zahtev z;
                z.racun = racun;
                z.sto = STO;
                z.rbr = stavka;
                z.konobar = QStringLiteral("Ana");
                z.overiBrisanje = QStringLiteral("0");
                z.stampajStorno = QStringLiteral("0");
                const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db, z);
                return r.ok ? QString() : r.poruka;
            },
            [](const QSqlDatabase& db) {
                Shema::saberiProdaju(db);
                return QString();
            },
        };
    }

    // Every kind marked and every trigger dropped, as a restore killed
    // after its drop leaves the live database: the triggers there before.
    QStringList kaoUbijenoVracanje()
    {
        const QStringList svi = okidaci(TestBaza::imeBaze());
        Shema::zauzmiBrojanja(m_db, 0);
        Shema::oznaciSvaBrojanja(m_db, TestBaza::imeBaze());
        bezOkidaca(TestBaza::imeBaze());
        Shema::pustiBrojanja(m_db);
        return svi;
    }
    // The triggers `svi` back, no mark left, and every kept sum a plain
    // count's.
    void sveNaMestu(const QStringList& svi)
    {
        QCOMPARE(okidaci(TestBaza::imeBaze()), svi);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(razlikaProdajeDana(), QStringList());
        bezNula();
        kaoPrebrojano(otisakSaberen());
    }

private slots:
    void initTestCase()
    {
        pripremi();
        napuniKucu();
        racuniKuce();
        m_fk = m_dir.filePath(QStringLiteral("fk_prodaja"));
        m_konobar = ProdajaKase::pripremi(m_db, m_fk);
    }

    // The sales' sums left short and marked, as a killed count leaves them,
    // and counted while a till, at one instant of the count, orders on a
    // free table or on an open bill, pays a bill (its items reach the sums
    // through the bill's trigger), deletes an item, or folds the changes in:
    // the sums end equal to a plain count, and every item of a counted bill
    // is in the daily sales.
    void prodajaUTrenucimaBrojanja_data()
    {
        QTest::addColumn<int>("trenutak");
        QTest::addColumn<int>("posao");
        const std::pair<Trenutak, const char*> trenuci[] = {
            {Trenutak::PrekoSnimka, "open across the snapshot"},
            {Trenutak::PoCitanju, "between a read and its difference"},
            {Trenutak::PosleRazlike, "after the ledger's differences"},
            {Trenutak::PredOznakom, "before the mark goes"}};
        for (const auto& [t, opis] : trenuci)
            for (int p = 0; p < int(std::size(POSLOVI)); ++p)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(POSLOVI[p]), QLatin1String(opis))))
                    << int(t) << p;
    }
    void prodajaUTrenucimaBrojanja()
    {
        QFETCH(int, trenutak);
        QFETCH(int, posao);
        stoloviZaProdaju();
        if (QTest::currentTestFailed())
            return;
        const std::vector<Posao> poslovi = posloviKase();
        // Something to fold, for the fold, and items written after the open
        // bill's.
        QCOMPARE(ProdajaKase::prodaj(m_db, STO, m_konobar, m_fk, false), QStringList{QString()});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ProdajaKase::prodaj(m_db, DRUGI, m_konobar, m_fk, i == 2).join(QString()), QString());
        // The sums as a count killed half-way leaves them.
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM prodaja_dan WHERE SifraRobe = 2"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM prodaja_minut WHERE SifraRobe = 3"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('prodaja')"));

        const Kriske male(2);
        const BezPrekida bezPrekida;
        const Trenutak t = Trenutak(trenutak);
        std::unique_ptr<KasaNaNiti> kasa;
        if (t == Trenutak::PrekoSnimka) {
            kasa = std::make_unique<KasaNaNiti>(poslovi[posao], true);
            QVERIFY(kasa->cekaPotvrdu());
        }
        QString greska;
        bool bilo = false;
        int kriski = 0;
        const auto sad = [&] {
            if (bilo)
                return;
            bilo = true;
            if (!kasa)
                kasa = std::make_unique<KasaNaNiti>(poslovi[posao], false);
            greska = kasa->zavrsi();
        };
        Shema::detalj::kriskaBrojanja = [&](const QString& tabela, qint64 redova) {
            ++kriski;
            if ((t == Trenutak::PrekoSnimka && kriski == 1) || (t == Trenutak::PoCitanju && redova > 0)
                || (t == Trenutak::PosleRazlike && tabela == QLatin1String("prodaja_sat")))
                sad();
        };
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v == QLatin1String("prodaja") && t == Trenutak::PredOznakom && n > 0 && n == kriski)
                sad();
        };
        QVERIFY(Shema::dovrsiBrojanja(m_db));
        Shema::detalj::kriskaBrojanja = {};
        Shema::detalj::prekidBrojanja = {};
        QVERIFY(bilo);
        QCOMPARE(greska, QString());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(razlikaProdajeDana(), QStringList());
        bezNula();
        kaoPrebrojano(otisakSaberen());
    }

    // A restore killed after it dropped the triggers leaves every kind
    // marked: a till writes without a trigger, and its transaction is still
    // open when the running till looks.  The look makes the triggers (each
    // waits for the tables that transaction wrote: it commits while the
    // look waits, or at the count's first slice when the look did not wait
    // for it) and counts: the sale is in the rows the count reads or in
    // what a trigger adds, never in neither.
    void prodajaBezOkidacaPrekoPogleda_data()
    {
        QTest::addColumn<int>("posao");
        for (int p = 0; p < int(std::size(POSLOVI)) - 1; ++p)
            QTest::newRow(POSLOVI[p]) << p;
    }
    void prodajaBezOkidacaPrekoPogleda()
    {
        QFETCH(int, posao);
        stoloviZaProdaju();
        if (QTest::currentTestFailed())
            return;
        const std::vector<Posao> poslovi = posloviKase();
        const QStringList sviOkidaci = kaoUbijenoVracanje();

        const Kriske male(2);
        const BezPrekida bezPrekida;
        KasaNaNiti kasa(poslovi[posao], true);
        QVERIFY(kasa.cekaPotvrdu());
        QString greska;
        bool pusteno = false;
        const auto pusti = [&] {
            if (!pusteno)
                greska = kasa.zavrsi();
            pusteno = true;
        };
        Shema::detalj::cekanjeOkidaca = pusti;
        const auto bezCekanja = qScopeGuard([] { Shema::detalj::cekanjeOkidaca = {}; });
        Shema::detalj::kriskaBrojanja = [&](const QString&, qint64) { pusti(); };
        // The running till's look, as BrojanjePozadina makes it.
        if (Shema::pripremiOkidace(m_db, {}, 2))
            QVERIFY(Shema::dovrsiBrojanja(m_db));
        Shema::detalj::cekanjeOkidaca = {};
        Shema::detalj::kriskaBrojanja = {};
        pusti();
        QCOMPARE(greska, QString());
        // What the till wrote after the look reaches the sums through the
        // triggers; the look after it finds nothing to do.
        QVERIFY(!Shema::pripremiOkidace(m_db, {}, 2));
        sveNaMestu(sviOkidaci);
    }

    // The same, the look unable to read the triggers' names (the server's
    // trigger view refused): it counts nothing and the marks stay, so the
    // sale a till makes meanwhile, still without a trigger, is read from the
    // rows; the next look makes the triggers and counts.
    void pogledBezImenaOkidaca()
    {
        stoloviZaProdaju();
        if (QTest::currentTestFailed())
            return;
        const QStringList sviOkidaci = kaoUbijenoVracanje();
        const Kriske male(2);
        const BezPrekida bezPrekida;
        Shema::detalj::citanjeOkidaca = [] { throw BazaGreska(QStringLiteral("Can't create/write to file")); };
        const auto bezGreske = qScopeGuard([] { Shema::detalj::citanjeOkidaca = {}; });
        if (Shema::pripremiOkidace(m_db, {}, 2))
            QVERIFY(Shema::dovrsiBrojanja(m_db));
        Shema::detalj::citanjeOkidaca = {};
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(),
                 int(Shema::vrsteZbirova().size()));
        QCOMPARE(ProdajaKase::prodaj(m_db, STO, m_konobar, m_fk, true), (QStringList{QString(), QString()}));
        if (Shema::pripremiOkidace(m_db, {}, 2))
            QVERIFY(Shema::dovrsiBrojanja(m_db));
        sveNaMestu(sviOkidaci);
    }

    // A restore done whole beside three tills that order, settle and fold
    // the changes on threads and connections of their own, of a backup
    // taken while every kind was counted: the restore counts them before
    // its swap and none after it (no till meets its count), the tills'
    // orders from its triggers on reach the sums, and after it every kept
    // sum is a plain count's, without any look (none is left marked).
    void vracanjeUzKase()
    {
        napuniKucu();
        kucaVrucegArtikla();
        m_konobar = ProdajaKase::pripremi(m_db, m_fk);
        // The house's bills hold the numbers below.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE broj SET Zadyzenje = 5000"));
        Shema::saberiKarticu(m_db);
        // Taken while every kind is marked: the restore counts them all
        // before its swap (a backup whose sums are whole counts none).
        const QString fajl = bekapUzBrojanje(QStringLiteral("uz_kase.sql"));
        QVERIFY(!fajl.isEmpty());
        // The third till folds the changes in after every fifth order.
        ProdajaKase::Prodavci kase(3, m_konobar, m_fk, [](int k, int) { return 1 + k; },
                                   [](const QSqlDatabase& db, int k) {
                                       static thread_local int n = 0;
                                       if (k == 2 && ++n % 5 == 0)
                                           try {
                                               Shema::saberiProdaju(db);
                                           } catch (const BazaGreska&) {
                                               // Refused while the restore holds the tills.
                                           }
                                   });
        std::atomic<int>& prodato = kase.prodato;
        std::atomic<int>& naplaceno = kase.naplaceno;
        const Kriske male(4);
        int kriski = 0;
        Shema::detalj::kriskaBrojanja = [&kriski](const QString&, qint64) { ++kriski; };
        const auto bezKriski = qScopeGuard([] { Shema::detalj::kriskaBrojanja = {}; });
        for (int n = 0; n < 3; ++n) {
            bool brojala = false;
            const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl, [&](const QString& faza, int) {
                brojala = brojala || faza == QLatin1String("brojanje zbirova");
            });
            QVERIFY2(r.ok, qPrintable(r.greska));
            QVERIFY(brojala);
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
            const int pre = prodato, naplacenoPre = naplaceno;
            QTRY_VERIFY_WITH_TIMEOUT(prodato > pre + 20 && naplaceno > naplacenoPre + 5, 30000);
        }
        kase.stani();
        QCOMPARE(kriski, 0);
        QCOMPARE(razlikaProdajeDana(), QStringList());
        bezNula();
        kaoPrebrojano(otisakSaberen());
    }
};

QTEST_MAIN(TstBrojanjeUzKase)
#include "tst_brojanje_uz_kase.moc"
