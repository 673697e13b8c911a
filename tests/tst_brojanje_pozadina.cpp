// The count a running till carries on beside its selling, on a thread and
// a connection of its own: it goes on by itself through a lost session or
// a row of the sums held by another till, gives way between two slices to
// a restore begun at another till, and runs without the till's bound on an
// answer, its session the one holding the count's lock; it never outlives
// its till (a slice under way at the close is cut).  Every kept sum ends
// as a plain count gives it.  (The start's reading of the marks and
// triggers: tst_brojanje_start.)

#include "kod/baza/baza.h"
#include "kod/baza/brojanje_pozadina.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// The warnings of every thread, while a test listens.
QMutex g_brava;
QStringList g_upozorenja;
QtMessageHandler g_prethodni = nullptr;
void zapamtiUpozorenje(QtMsgType tip, const QMessageLogContext& kontekst, const QString& poruka)
{
    if (tip == QtWarningMsg) {
        QMutexLocker l(&g_brava);
        g_upozorenja << poruka;
    }
    if (g_prethodni)
        g_prethodni(tip, kontekst, poruka);
}
bool upozoreno(const QString& deo)
{
    QMutexLocker l(&g_brava);
    for (const QString& u : std::as_const(g_upozorenja))
        if (u.contains(deo))
            return true;
    return false;
}

// The connection of the running till's count (one till runs).
QString vezaBrojanja()
{
    for (const QString& ime : QSqlDatabase::connectionNames())
        if (ime.startsWith(TDM::IME_BROJANJA) && !ime.endsWith(QLatin1String("_provera")))
            return ime;
    return {};
}

} // namespace

class TstBrojanjePozadina : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }


    // A running till's count that meets trouble carries on by itself, no
    // start needed: its session killed between two slices (a server
    // restart, a network break) -- it reopens and counts again; a row of
    // the sums held for 4 s by another till (a payment waiting on its
    // device) -- it waits and tries again.  The till keeps running
    // meanwhile, and every kept sum ends as a plain count gives it.
    void brojanjeKrozNevolju_data()
    {
        QTest::addColumn<QString>("nevolja");
        QTest::newRow("session killed between slices") << "sesija";
        QTest::newRow("a row of the sums held 4 s") << "red";
    }
    void brojanjeKrozNevolju()
    {
        QFETCH(QString, nevolja);
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        // The balance of article 1 off, as rows written while its trigger
        // was away leave it, and every kind marked.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE lager_stanje SET Stanje = Stanje + 5 WHERE SifraRobe = 1"));
        for (const QString& v : Shema::vrsteZbirova())
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('%1')").arg(v));
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        BrojanjePozadina::BUDJENJE_MS = 200;
        const auto vrati = qScopeGuard([] {
            BrojanjePozadina::BUDJENJE_MS = 3000;
            Shema::detalj::prekidBrojanja = {};
        });
        std::atomic<int> nevolja1{0};
        std::atomic<bool> drzi{false};
        std::atomic<bool> pusti{false};
        std::thread drzac;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != QLatin1String("lager") || n != 0 || nevolja1++ > 0)
                return;
            if (nevolja == QLatin1String("sesija")) {
                // Killed from another session, as a server restart ends it.
                const int id = Baza::vrednost(QSqlDatabase::database(vezaBrojanja(), false),
                                              QStringLiteral("SELECT CONNECTION_ID()")).toInt();
                {
                    const QSqlDatabase u = Baza::otvori(QStringLiteral("ubica"), TestBaza::veza());
                    Baza::izvrsi(u, QStringLiteral("KILL CONNECTION %1").arg(id));
                }
                QSqlDatabase::removeDatabase(QStringLiteral("ubica"));
                return;
            }
            drzac = std::thread([&] {
                const QString ime = QStringLiteral("kasa_drzi_red");
                {
                    const QSqlDatabase d = Baza::otvori(ime, TestBaza::veza());
                    Transakcija t(d);
                    Baza::izvrsi(d, QStringLiteral("SELECT * FROM lager_stanje WHERE SifraRobe = 1 FOR UPDATE"));
                    drzi = true;
                    QThread::msleep(4000);
                    t.commit();
                }
                QSqlDatabase::removeDatabase(ime);
                pusti = true;
            });
            QDeadlineTimer rok(10000);
            while (!drzi && !rok.hasExpired())
                QThread::msleep(1);
        };
        auto kasa = std::make_unique<TDM>();
        TDM& dm = *kasa;
        QString greska;
        QVERIFY2(dm.DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QTRY_VERIFY_WITH_TIMEOUT(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt()
                                     == 0, 60000);
        QVERIFY(dm.cekajBrojanje());
        if (drzac.joinable())
            drzac.join();
        QCOMPARE(nevolja1.load() > 0, true);
        if (nevolja == QLatin1String("red"))
            QVERIFY(pusti.load());
        Shema::detalj::prekidBrojanja = {};
        kasa.reset();
        sumeKaoPrebrojane();
    }

    // A restore begun while a running till counts kept sums: the count
    // gives way between two slices (its mark kept), the restore takes the
    // kinds' locks and goes through, and the sums end counted.
    void vracanjeUzBrojanje()
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        const QString fajl = bekap(QStringLiteral("uz_brojanje.sql"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        const qint64 redova = Shema::detalj::redovaPoDelu;
        Shema::detalj::redovaPoDelu = 1;
        BrojanjePozadina::BUDJENJE_MS = 200;
        std::atomic<bool> vracanje{false};
        std::atomic<int> kriski{0};
        // Slow slices once the restore has begun: a count that does not
        // give way holds its lock far longer than the restore waits.
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != QLatin1String("lager") || n < 0)
                return;
            ++kriski;
            if (n == 0) {
                QDeadlineTimer rok(20000);
                while (!vracanje && !rok.hasExpired())
                    QThread::msleep(5);
            }
            if (vracanje)
                QThread::msleep(2000);
        };
        const auto vrati = qScopeGuard([redova] {
            Shema::detalj::prekidBrojanja = {};
            Shema::detalj::redovaPoDelu = redova;
            BrojanjePozadina::BUDJENJE_MS = 3000;
        });
        auto kasa = std::make_unique<TDM>();
        QString greska;
        QVERIFY2(kasa->DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QTRY_VERIFY(kriski > 0);
        const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl, [&](const QString& faza, int) {
            if (faza.startsWith(QStringLiteral("čekanje")))
                vracanje = true;
        });
        QVERIFY2(r.ok, qPrintable(r.greska));
        Shema::detalj::prekidBrojanja = {};
        QTRY_VERIFY_WITH_TIMEOUT(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt()
                                     == 0, 60000);
        QVERIFY(kasa->cekajBrojanje());
        kasa.reset();
        sumeKaoPrebrojane();
    }

    // A till closed while its count's slice waits on the server far
    // longer than the close waits (as on a silent network): the slice is
    // cut and the count's thread has ended once the till has.  Tills
    // started one after another in one process (the tools, the bench)
    // count on connections of their own, and the sums end as a plain count
    // gives them.
    void zatvaranjeUsredKriske()
    {
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE lager_stanje SET Stanje = Stanje + 5 WHERE SifraRobe = 1"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        BrojanjePozadina::CEKANJE_KRAJA = 300;
        BrojanjePozadina::BUDJENJE_MS = 200;
        const auto vrati = qScopeGuard([] {
            BrojanjePozadina::CEKANJE_KRAJA = 1000;
            BrojanjePozadina::BUDJENJE_MS = 3000;
            Shema::detalj::prekidBrojanja = {};
        });
        std::atomic<int> uKrisci{0};
        std::atomic<bool> duga{true};
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != QLatin1String("lager") || n != 0 || !duga.exchange(false))
                return;
            ++uKrisci;
            const auto izasla = qScopeGuard([&] { --uKrisci; });
            try {
                Baza::izvrsiJednom(QSqlDatabase::database(vezaBrojanja(), false), QStringLiteral("SELECT SLEEP(8)"));
            } catch (const BazaGreska&) {
            }
        };
        for (int i = 0; i < 3; ++i) {
            auto kasa = std::make_unique<TDM>();
            QString greska;
            QVERIFY2(kasa->DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
            if (i == 0) {
                QTRY_VERIFY(uKrisci > 0);
                kasa.reset();
                QCOMPARE(uKrisci.load(), 0);
                // The cut slice's session ends at the server once its
                // statement does, and its lock with it.
                QTRY_VERIFY_WITH_TIMEOUT(Baza::vrednost(m_db, QStringLiteral(
                    "SELECT IS_FREE_LOCK(LEFT(CONCAT('quelmari-zbirovi:', 'lager', ':', DATABASE()), 64))")).toBool(),
                                         30000);
            } else {
                QVERIFY(kasa->cekajBrojanje());
            }
        }
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        sumeKaoPrebrojane();
    }

    // A look that finds a trigger missing (a restore killed after it
    // dropped them) while another session holds the kind's lock for long
    // (a count of minutes at another till) gives up after its short bound
    // and looks again: it never queues behind the holder.  Once the lock is
    // free, the trigger is made and the kind counted.
    void pogledNeCekaBravu()
    {
        napuniKucu();
        racuniKuce();
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        BrojanjePozadina::PERIODA_MS = 200;
        BrojanjePozadina::BUDJENJE_MS = 200;
        {
            QMutexLocker l(&g_brava);
            g_upozorenja.clear();
        }
        g_prethodni = qInstallMessageHandler(zapamtiUpozorenje);
        const QString ime = QStringLiteral("druga_kasa_broji");
        const auto vrati = qScopeGuard([&] {
            qInstallMessageHandler(g_prethodni);
            g_prethodni = nullptr;
            BrojanjePozadina::PERIODA_MS = 30000;
            BrojanjePozadina::BUDJENJE_MS = 3000;
            QSqlDatabase::removeDatabase(ime);
        });
        auto kasa = std::make_unique<TDM>();
        QString greska;
        QVERIFY2(kasa->DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QVERIFY(kasa->cekajBrojanje());
        const QString brava = QStringLiteral("LEFT(CONCAT('quelmari-zbirovi:', 'lager', ':', DATABASE()), 64)");
        {
            const QSqlDatabase druga = Baza::otvori(ime, TestBaza::veza());
            QCOMPARE(Baza::vrednost(druga, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(brava)).toInt(), 1);
            Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER promet_lager_ai"));
            kasa->probudiBrojanje();
            // Given up while the lock is still held: the look waits for it
            // only briefly.
            QTRY_VERIFY_WITH_TIMEOUT(upozoreno(QStringLiteral("se već broje na drugoj kasi")), 30000);
            QCOMPARE(Baza::vrednost(druga, QStringLiteral("SELECT IS_USED_LOCK(%1) = CONNECTION_ID()").arg(brava)).toInt(), 1);
            Baza::izvrsi(druga, QStringLiteral("DO RELEASE_LOCK(%1)").arg(brava));
        }
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()).contains(QStringLiteral("promet_lager_ai")), 30000);
        kasa->probudiBrojanje();
        QVERIFY(kasa->cekajBrojanje());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        kasa.reset();
        sumeKaoPrebrojane();
    }

    // The count a start finishes runs on a connection without the till's
    // bound on an answer: on a big house it takes longer than the bound,
    // and a bounded connection would give it up at every start.  The
    // session that holds the count's lock is the one counting.
    void brojanjePriStartuBezGranice()
    {
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
        // Read on the counting thread, through its own connection.
        int sesija = 0;
        int brojala = 0;
        QString opcije;
        Shema::detalj::prekidBrojanja = [&](const QString& vrsta, int) {
            if (vrsta != QLatin1String("lager") || sesija)
                return;
            const QSqlDatabase veza = QSqlDatabase::database(vezaBrojanja(), false);
            if (!veza.isOpen())
                return;
            sesija = Baza::vrednost(veza, QStringLiteral(
                "SELECT IS_USED_LOCK(LEFT(CONCAT('quelmari-zbirovi:', 'lager', ':', DATABASE()), 64))")).toInt();
            brojala = Baza::vrednost(veza, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            opcije = veza.connectOptions();
        };
        const auto bezPrekida = qScopeGuard([] { Shema::detalj::prekidBrojanja = {}; });
        bool ogranicena = false;
        startKase({}, [&](TDM& dm) {
            ogranicena = dm.veza().connectOptions().contains(QLatin1String("READ_TIMEOUT"));
        });
        QVERIFY(sesija > 0);
        QCOMPARE(brojala, sesija);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QVERIFY2(!opcije.contains(QLatin1String("READ_TIMEOUT")), qPrintable(opcije));
        QVERIFY(ogranicena);
    }
};

QTEST_MAIN(TstBrojanjePozadina)
#include "tst_brojanje_pozadina.moc"
