// A restore killed at any point leaves nothing that stops the next one:
// its marked scratch databases (and a live database without triggers) are
// cleared and the next restore runs.  (A restore's course otherwise:
// tst_vracanje_tok.)

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/vracanje_koje_stane.h"
#include "platforma/putanje.h"
#include <QTemporaryDir>
#include <QtTest>

using namespace BekapPosao;

class TstVracanjePrekid : public VracanjeKojeStane::Test {
    Q_OBJECT

    // Three orders on tables 1 to 3 at the till, the third settled, each
    // tried again after a refusal until `rokMs` ends: whether all three
    // went through; `odbijeno` the refusals.
    static bool prodajTri(TDM& dm, const Prodaja& p, int rokMs, QStringList& odbijeno)
    {
        int prodato = 0;
        const QDeadlineTimer rok(rokMs);
        while (prodato < 3 && !rok.hasExpired()) {
            const QStringList g = ProdajaKase::prodaj(dm.veza(), prodato + 1, p.konobar, p.fk, prodato == 2);
            if (g.join(QString()).isEmpty())
                ++prodato;
            else {
                odbijeno << g;
                QThread::msleep(50);
            }
        }
        return prodato == 3;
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

    // The mark a restore leaves when it is killed with the triggers down:
    // while it stands a till's order is refused with the restore's message
    // and nothing of it is written; while the restore lives (every kind's
    // lock held) the till's look leaves it alone; once the restore's
    // session is gone, the refusal wakes the look (its period far off),
    // which makes the triggers and deletes the mark, and the till sells
    // on.  No mark is left, nothing counted, every sum a plain count's.
    void okidaciDole()
    {
        const KratkiPogledi kratki;
        BrojanjePozadina::PERIODA_MS = 600000;
        const Kriske kriske;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("dole.sql"), false);
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;
        const QString ziva = TestBaza::imeBaze();
        const int kriskePre = kriske.broj;
        const QString imeVracanja = QStringLiteral("vracanje_dole");
        auto krajVracanja = qScopeGuard([&] { QSqlDatabase::removeDatabase(imeVracanja); });
        // What a till is told: the restore's message.
        const auto porukaVracanja = [](const QStringList& g) {
            return g.size() == 1 && g.front().endsWith(Baza::PORUKA_VRACANJE);
        };
        {
            const QSqlDatabase r = Baza::otvori(imeVracanja, TestBaza::veza());
            QVERIFY(Shema::zauzmiBrojanja(r, 0));
            Shema::oznaciBezOkidaca(r, ziva);
            bezOkidaca(ziva);
            const int racuna = Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")).toInt();
            const QStringList g = ProdajaKase::prodaj(dm.veza(), 1, p.konobar, p.fk, false);
            QVERIFY2(porukaVracanja(g), qPrintable(g.join(QLatin1Char('\n'))));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")).toInt(), racuna);
            // The look woken, the restore alive: nothing done.
            QVERIFY(dm.cekajBrojanje());
            QVERIFY(Shema::bezOkidaca(m_db));
            QVERIFY(okidaci(ziva).isEmpty());
        }
        // The restore's session ends, as a killed one's does.
        krajVracanja.dismiss();
        QSqlDatabase::removeDatabase(imeVracanja);
        QStringList odbijeno;
        QVERIFY2(prodajTri(dm, p, 30000, odbijeno), qPrintable(odbijeno.join(QLatin1Char('\n'))));
        for (const QString& g : std::as_const(odbijeno))
            QVERIFY2(porukaVracanja({g}), qPrintable(g));
        QCOMPARE(okidaci(ziva), p.okidaci);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QVERIFY(dm.cekajBrojanje());
        p.kasa.reset();
        QCOMPARE(kriske.broj.load(), kriskePre);
        sumeKaoPrebrojane();
    }

    // A restore that marks the triggers down, drops them and is killed
    // while a look is between its read of the marks and its read of the
    // triggers' names: the look makes the triggers as the mark's, marking
    // and counting nothing.
    void okidaciDoleUsredPogleda()
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        const QStringList sviOkidaci = okidaci(TestBaza::imeBaze());
        const Kriske kriske;
        Shema::detalj::citanjeOkidaca = [this] {
            Shema::detalj::citanjeOkidaca = {};
            Shema::oznaciBezOkidaca(m_db, TestBaza::imeBaze());
            bezOkidaca(TestBaza::imeBaze());
        };
        auto vrati = qScopeGuard([] { Shema::detalj::citanjeOkidaca = {}; });
        QVERIFY(!Shema::pripremiOkidace(m_db, {}, 2));
        QCOMPARE(okidaci(TestBaza::imeBaze()), sviOkidaci);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(kriske.broj.load(), 0);
        sumeKaoPrebrojane();
    }

    // A restore killed at any of its stages while a till runs: once the
    // restore's lock went with its session the till sells (orders and a
    // settlement; refused while the triggers are down), and without a
    // start of its own the live database has every trigger again, no mark,
    // nothing counted after the kill, and every kept sum a plain count's.
    // A backup whose kept sums are whole (none counted before the swap) the
    // same.  Killed in its count before the swap, it leaves the live
    // database as it was.
    void ubijenoVracanje_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::addColumn<bool>("oznacen");   // the file's marks: every kind counted before the swap
        QTest::addColumn<bool>("utihne");    // frozen, not killed: its till powered off, its sessions silent
        QTest::newRow("killed while the rows were sent") << "redovi iz fajla" << true << false;
        QTest::newRow("killed after the live triggers were dropped") << "okidaci obrisani" << true << false;
        QTest::newRow("killed right after the swap") << "tabele zamenjene" << true << false;
        QTest::newRow("killed while the triggers were made again") << "okidaci prodaje" << true << false;
        QTest::newRow("killed with the triggers back, their mark not yet deleted") << "okidaci napravljeni" << true << false;
        QTest::newRow("killed while the sums were counted") << "brojanje zbirova" << true << false;
        QTest::newRow("sums whole, killed after the live triggers were dropped") << "okidaci obrisani" << false << false;
        QTest::newRow("sums whole, killed while the triggers were made again") << "okidaci prodaje" << false << false;
        QTest::newRow("gone silent after the live triggers were dropped") << "okidaci obrisani" << false << true;
        QTest::newRow("gone silent with the triggers back, their mark not yet deleted")
            << "okidaci napravljeni" << false << true;
    }
    void ubijenoVracanje()
    {
        QFETCH(QString, tacka);
        QFETCH(bool, oznacen);
        QFETCH(bool, utihne);
        const KratkiPogledi kratki;
        const Kriske kriske;
        Prodaja p;
        kasaNaKuci(p, QStringLiteral("ubijeno.sql"), oznacen);
        if (QTest::currentTestFailed())
            return;
        TDM& dm = *p.kasa;

        QProcess dete;
        const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
        // Frozen, its sessions end by the server's bounds (BekapPosao::ZIVOT).
        const KrajVracanja kraj(dete, utihne);
        QCOMPARE(izlaz, QByteArray("STALA\n"));
        const int kriskePre = kriske.broj;

        QStringList odbijeno;
        QVERIFY2(prodajTri(dm, p, utihne ? 120000 : 30000, odbijeno), qPrintable(odbijeno.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                     && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                                .toInt() == 0,
                                 30000);
        QVERIFY(dm.cekajBrojanje());
        // The till closed: its count never meets the plain count below.
        p.kasa.reset();
        // Nothing was written past a sum: nothing counted after the kill.
        QCOMPARE(kriske.broj.load(), kriskePre);
        sumeKaoPrebrojane();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VracanjeKojeStane::detePoArgumentima(argc, argv);
    TstVracanjePrekid t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_vracanje_prekid.moc"
