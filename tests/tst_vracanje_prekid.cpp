// A restore killed at any point leaves nothing that stops the next one:
// its marked scratch databases (and a live database without triggers) are
// cleared and the next restore runs.  (A restore's course otherwise:
// tst_vracanje_tok.)

#include "kod/baza/baza.h"
#include "kod/baza/brojanje_pozadina.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/putanje.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/prodaja_kase.h"
#include "podrska/testbaza.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace BekapPosao;

namespace {

// The argument that makes the program a restore that stops at a point
// until it is killed.
const char* const VRACANJE_KOJE_STANE = "--vracanje-koje-stane";

[[noreturn]] void stani()
{
    std::fputs("STALA\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// The restore of `fajl` (arguments: the point, the file) that stops at
// the point: a stage as it begins ("redovi iz fajla"), a point of the
// swap (BekapPosao::detalj::tackaVracanja), "okidaci prodaje" once the
// first trigger of the sales' sums is made again after the swap, or
// "brojanje" in the count of the sales' sums after it.
int vracanjeKojeStane(char** argv)
{
    const QString tacka = QString::fromLocal8Bit(argv[2]);
    // Slices of a few rows: a count of the house has several.
    Shema::detalj::redovaPoDelu = 3;
    BekapPosao::detalj::tackaVracanja = [&](const QString& t) {
        if (t == tacka)
            stani();
    };
    Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
        if (v == QLatin1String("prodaja")
            && ((tacka == QLatin1String("okidaci prodaje") && n < 0) || (tacka == QLatin1String("brojanje") && n == 1)))
            stani();
        // A slice of a kind's count, or its end ("kraj lager"): the kind
        // and the slice, or the end when the next slice would be.
        if (tacka == v + QLatin1Char(' ') + QString::number(n))
            stani();
    };
    const Rezultat r = vrati(TestBaza::veza(), QString::fromLocal8Bit(argv[3]), [&](const QString& faza, int procenat) {
        if (faza == tacka && procenat > 0)
            stani();
    });
    std::fprintf(stdout, "NIJE STALA: %s\n", qPrintable(r.greska));
    return 1;
}

} // namespace

class TstVracanjePrekid : public KucaBekapa::Test {
    Q_OBJECT

    // A till's background count that looks every 300 ms while a test runs.
    struct KratkiPogledi {
        KratkiPogledi() { BrojanjePozadina::PERIODA_MS = BrojanjePozadina::BUDJENJE_MS = 300; }
        ~KratkiPogledi()
        {
            BrojanjePozadina::PERIODA_MS = 30000;
            BrojanjePozadina::BUDJENJE_MS = 3000;
        }
    };
    // The full house made ready to sell, its backup, and a till running on
    // it: what the tests of a killed restore beside a till share.
    struct Prodaja {
        QString fk;
        int konobar = 0;
        QStringList okidaci;
        QString fajl;
        std::unique_ptr<TDM> kasa;
    };
    void kasaNaKuci(Prodaja& p, const QString& bekapKuce)
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        p.fk = m_dir.filePath(QStringLiteral("fk_prodaja"));
        p.konobar = ProdajaKase::pripremi(m_db, p.fk);
        p.okidaci = okidaci(TestBaza::imeBaze());
        p.fajl = bekap(bekapKuce);
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        p.kasa = std::make_unique<TDM>();
        QString greska;
        QVERIFY2(p.kasa->DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QVERIFY(p.kasa->cekajBrojanje());
    }
    // The restore of `fajl` in a process of its own that stops at `tacka`:
    // what it said once it stopped (or ended).
    static QByteArray vracanjeStaje(QProcess& dete, const QString& tacka, const QString& fajl)
    {
        dete.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dete.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(VRACANJE_KOJE_STANE), tacka, fajl});
        QByteArray izlaz;
        if (!dete.waitForStarted())
            return izlaz;
        QDeadlineTimer rok(120000);
        while (!izlaz.contains("\n") && dete.state() == QProcess::Running && !rok.hasExpired()) {
            dete.waitForReadyRead(100);
            izlaz += dete.readAllStandardOutput();
        }
        return izlaz;
    }

private slots:
    void initTestCase() { pripremi(); }

    // A failed check leaves no scratch database to the next test.
    void cleanup() { ukloniRadneBaze(); }

    // A restore killed at any point leaves its marked scratch databases
    // (and at the swap a live database without triggers): the next restore
    // clears them and runs.  The old tables stay while the live database
    // lacks a table, and the restore says so.
    void prekinutoVracanje_data()
    {
        QTest::addColumn<QString>("faza");
        QTest::newRow("killed while the scratch database was made") << "napravljena";
        QTest::newRow("killed while the rows were sent") << "redovi";
        QTest::newRow("killed right before the swap") << "pre zamene";
        QTest::newRow("killed right after the swap") << "posle zamene";
        QTest::newRow("the live database lacks a table") << "bez tabele";
    }
    void prekinutoVracanje()
    {
        QFETCH(QString, faza);
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QString fajl = bekap(QStringLiteral("prekinuto.sql"));
        const QString ziva = TestBaza::imeBaze();
        const QString radna = ziva + QStringLiteral("_#vracanje");
        const QString stara = ziva + QStringLiteral("_#stari");
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        radnaBaza(radna, faza != QLatin1String("napravljena"));
        if (faza != QLatin1String("napravljena"))
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO `%1`.konobar (rbr, konobar) VALUES (7, 'Pola')").arg(radna));
        if (faza == QLatin1String("pre zamene") || faza == QLatin1String("posle zamene")
            || faza == QLatin1String("bez tabele")) {
            radnaBaza(stara, false);
            bezOkidaca(ziva);
        }
        if (faza == QLatin1String("posle zamene")) {
            QStringList premestanja;
            for (const QString& t : Shema::imenaTabela())
                premestanja << QStringLiteral("`%1`.`%3` TO `%2`.`%3`").arg(ziva, stara, t)
                            << QStringLiteral("`%1`.`%3` TO `%2`.`%3`").arg(radna, ziva, t);
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE ") + premestanja.join(QStringLiteral(", ")));
        }
        if (faza == QLatin1String("bez tabele"))
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE `%1`.konobar TO `%2`.konobar").arg(ziva, stara));

        const Rezultat r = vrati(m_db, fajl);
        if (faza == QLatin1String("bez tabele")) {
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(QStringLiteral("nedostaju tabele konobar")), qPrintable(r.greska));
            QCOMPARE(radneBaze(), QStringList{stara});
            Baza::izvrsi(m_db, QStringLiteral("RENAME TABLE `%1`.konobar TO `%2`.konobar").arg(stara, ziva));
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }

    // A restore killed at any of its stages while a till runs: once the
    // restore's lock went with its session the till sells (orders and a
    // settlement), and without a start of its own the live database has
    // every trigger again and every kept sum a plain count's -- also where
    // the till sold before a trigger was back.
    void ubijenoVracanje_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::newRow("killed while the rows were sent") << "redovi iz fajla";
        QTest::newRow("killed after the live triggers were dropped") << "okidaci obrisani";
        QTest::newRow("killed right after the swap") << "tabele zamenjene";
        QTest::newRow("killed while the triggers were made again") << "okidaci prodaje";
        QTest::newRow("killed while the sums were counted") << "brojanje";
    }
    void ubijenoVracanje()
    {
        QFETCH(QString, tacka);
        const KratkiPogledi kratki;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("ubijeno.sql"));
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;

        QProcess dete;
        const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
        dete.kill();
        dete.waitForFinished();
        QCOMPARE(izlaz, QByteArray("STALA\n"));

        int prodato = 0;
        QStringList odbijeno;
        QDeadlineTimer rokProdaje(30000);
        while (prodato < 3 && !rokProdaje.hasExpired()) {
            const QStringList g = ProdajaKase::prodaj(dm.veza(), prodato + 1, p.konobar, p.fk, prodato == 2);
            if (g.join(QString()).isEmpty())
                ++prodato;
            else {
                odbijeno << g;
                QThread::msleep(100);
            }
        }
        QVERIFY2(prodato == 3, qPrintable(odbijeno.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                     && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                                .toInt() == 0,
                                 30000);
        QVERIFY(dm.cekajBrojanje());
        // The till closed: its count never meets the plain count below.
        p.kasa.reset();
        sumeKaoPrebrojane();
    }

    // A restore killed at any instant from its triggers' drop to its
    // counts' end while two tills take orders (refused while the restore
    // holds them off, going through from the moment its triggers are back):
    // once the running till has looked, every trigger is there, no mark
    // is left and every kept sum is a plain count's -- every order is in
    // the rows a count read or in what a trigger added.
    void ubijenoVracanjeUzProdaju_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::newRow("after the live triggers were dropped") << "okidaci obrisani";
        QTest::newRow("right after the swap") << "tabele zamenjene";
        QTest::newRow("while the triggers were made again") << "okidaci prodaje";
        for (const char* t : {"lager 0", "prodaja 0", "prodaja 2", "kartica 1"})
            QTest::newRow(qPrintable(QStringLiteral("in a count, slice %1").arg(QLatin1String(t)))) << QString::fromLatin1(t);
        QTest::newRow("right after the counts") << "zbirovi izbrojani";
    }
    void ubijenoVracanjeUzProdaju()
    {
        QFETCH(QString, tacka);
        const KratkiPogledi kratki;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("ubijeno_uz_prodaju.sql"));
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;

        // Two tills taking orders on tables of their own, each on its own
        // connection, until told to stop.
        std::atomic<bool> dosta{false};
        std::atomic<int> prodato{0};
        std::atomic<int> pokusano{0};
        std::vector<std::thread> kase;
        for (int k = 0; k < 2; ++k)
            kase.emplace_back([&, k] {
                const QString ime = QStringLiteral("prodaje_%1").arg(k);
                {
                    const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                    while (!dosta) {
                        const int sto = 2 * k + 1 + prodato % 2;
                        ++pokusano;
                        if (ProdajaKase::prodaj(db, sto, p.konobar, p.fk, pokusano % 3 == 0).join(QString()).isEmpty())
                            ++prodato;
                        else
                            QThread::msleep(20);
                    }
                }
                QSqlDatabase::removeDatabase(ime);
            });
        const auto stanite = qScopeGuard([&] {
            dosta = true;
            for (std::thread& t : kase)
                t.join();
        });

        QProcess dete;
        const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
        // The tills go on beside the stopped restore for a moment.
        const int pre = pokusano;
        QTRY_VERIFY_WITH_TIMEOUT(pokusano > pre + 6, 30000);
        dete.kill();
        dete.waitForFinished();
        QCOMPARE(izlaz, QByteArray("STALA\n"));
        const int posleUbijanja = prodato;
        QTRY_VERIFY_WITH_TIMEOUT(prodato > posleUbijanja + 10, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                     && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                                .toInt() == 0,
                                 60000);
        dosta = true;
        for (std::thread& t : kase)
            t.join();
        kase.clear();
        // A look after the last order: nothing left waiting.
        dm.probudiBrojanje();
        QVERIFY(dm.cekajBrojanje());
        p.kasa.reset();
        sumeKaoPrebrojane();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], VRACANJE_KOJE_STANE) == 0)
        return vracanjeKojeStane(argv);
    TstVracanjePrekid t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vracanje_prekid.moc"
