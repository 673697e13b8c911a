// The start reads the count marks and the triggers' names, never the ledger:
// it makes missing triggers before the till sells and finishes a count left
// marked (killed between any two of its statements) while the till sells, a
// slice at a time with the till's orders and settlements beside it; a till
// closed mid-count leaves its mark to the next start, and a count another
// till runs is left to it.  (The running till's count carrying on through
// trouble and beside a restore, and its connection without the till's
// bound on an answer: tst_brojanje_pozadina.)

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "platforma/sat.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/prodaja_kase.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

using ProdajaKase::prodaj;

// A till in a thread of its own, on its own connection with the till's
// bound, taking orders and settling them through the floor's work (the
// functions the screens call) until told to stop: how many actions it
// ran and what it was told when one did not go through.
class Prodaja {
public:
    Prodaja(int konobar, const QString& fk)
        : m_nit([this, konobar, fk] {
              const QString ime = QStringLiteral("kasa_prodaje");
              {
                  PostavkeVeze p = TestBaza::veza();
                  p.cekanje = Baza::CEKANJE_ODGOVORA;
                  const QSqlDatabase db = Baza::otvori(ime, p);
                  int sto = 0;
                  do {
                      sto = sto % 4 + 1;
                      for (const QString& g : prodaj(db, sto, konobar, fk, m_akcija % 3 == 2))
                          zabelezi(g);
                  } while (!m_stani);
              }
              QSqlDatabase::removeDatabase(ime);
          })
    {
    }
    ~Prodaja() { stani(); }
    void stani()
    {
        m_stani = true;
        if (m_nit.joinable())
            m_nit.join();
    }
    int akcija() const { return m_akcija; }
    QStringList odbijeno() const
    {
        QMutexLocker l(&m_brava);
        return m_odbijeno;
    }

private:
    void zabelezi(const QString& poruka)
    {
        ++m_akcija;
        if (poruka.isEmpty())
            return;
        QMutexLocker l(&m_brava);
        m_odbijeno << poruka;
    }
    std::atomic<bool> m_stani{false};
    std::atomic<int> m_akcija{0};
    mutable QMutex m_brava;
    QStringList m_odbijeno;
    std::thread m_nit;
};

} // namespace

class TstBrojanjeStart : public KucaBekapa::Test {
    Q_OBJECT

    // The house with bills, four tables, a waiter, a beer on a button and
    // a gateway folder: every kind of kept sums left marked, a stock card
    // trigger missing (a restore killed before it made it).  The folder.
    QString kucaZaProdaju(int* konobar)
    {
        napuniKucu();
        racuniKuce();
        const QString fk = m_dir.filePath(QStringLiteral("fk_prodaja"));
        *konobar = ProdajaKase::pripremi(m_db, fk);
        for (const char* vrsta : {"lager", "prodaja", "kartica"})
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('%1')").arg(vrsta));
        Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER promet_kartica_ai"));
        return fk;
    }

private slots:
    void initTestCase() { pripremi(); }


    // A live database left without its triggers (a restore killed right
    // after its swap) or with a kept sum out of step: the start and the
    // database step of ./run make the triggers again and count the sums
    // anew before the till sells; a sale then keeps the stock and the
    // movements together.
    void okidaciPriStartu_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("stanje");
        for (const bool start : {true, false}) {
            const QByteArray ko = start ? "start, " : "database step, ";
            QTest::newRow(ko + "no triggers") << start << "bez okidaca";
            QTest::newRow(ko + "a stock balance left by a killed count") << start << "oznaka";
        }
    }
    void okidaciPriStartu()
    {
        QFETCH(bool, start);
        QFETCH(QString, stanje);
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QStringList svi = okidaci(TestBaza::imeBaze());
        QVERIFY(svi.contains(QStringLiteral("promet_lager_ai")));
        if (stanje != QLatin1String("bez okidaca")) {
            // The balance as a count killed before it ended leaves it, with
            // its mark.
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM lager_stanje WHERE SifraRobe = 2"));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
        } else {
            bezOkidaca(TestBaza::imeBaze());
            // What the file's kept sums held: counted anew.
            Baza::izvrsi(m_db, QStringLiteral("UPDATE lager_stanje SET Stanje = 0"));
        }
        if (start) {
            startKase();
        } else {
            Shema::napravi(m_db);
        }
        QCOMPARE(okidaci(TestBaza::imeBaze()), svi);
        QCOMPARE(otisak(), pre);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (1, 0, 2), (2, 0, 1)"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(SifraRobe, '=', CAST(Stanje AS DOUBLE))"
                                                     " ORDER BY SifraRobe) FROM lager_stanje")).toString(),
                 QStringLiteral("1=5,2=3,4=4.5"));
    }

    // A restore or an upgrade killed after the stock and sales triggers
    // but before (one of) the stock card's: the start finds the card's
    // trigger missing, makes it and counts the card's sums, so the
    // movements written, changed and deleted while it was away are on the
    // card, its months and years.
    void okidacKarticePriStartu_data()
    {
        QTest::addColumn<QString>("okidac");
        for (const char* o : {"promet_kartica_ai", "promet_kartica_ad", "promet_kartica_au"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }
    void okidacKarticePriStartu()
    {
        QFETCH(QString, okidac);
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        const QStringList svi = okidaci(TestBaza::imeBaze());
        Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER `%1`").arg(okidac));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol)"
                                          " VALUES (2, '2026-11-05', 10, 7, 0)"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE promet SET UlazKol = UlazKol + 1 WHERE SifraRobe = 1 AND UlazKol > 0"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM promet WHERE SifraRobe = 4 AND UlazKol < 0"));
        startKase();
        QCOMPARE(okidaci(TestBaza::imeBaze()), svi);
        const QString posle = otisakSaberen();
        bezOkidaca(TestBaza::imeBaze());
        Shema::obnoviOkidace(m_db);
        QCOMPARE(otisakSaberen(), posle);
    }

    // A till sells (orders and settlements through the floor's work, with
    // the till's bound on a wait) through a start that must make a trigger
    // and count every kind of kept sums: no action of the till is refused
    // and the start does not fail.  While the start's trigger waits for a
    // transaction that still holds the ledger's table, it gives way to the
    // tills time and again instead of queueing them behind it.
    void kasaProdajeKrozStart()
    {
        int konobar = 0;
        const QString fk = kucaZaProdaju(&konobar);
        if (QTest::currentTestFailed())
            return;

        // A transaction of another till that touched the movements, open
        // until the start's trigger has given way to the tills once (or,
        // should it never, for a while).
        std::atomic<int> ustupio{0};
        std::atomic<bool> drzi{false};
        std::thread drzac([&] {
            const QString ime = QStringLiteral("kasa_drzi");
            try {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                Transakcija t(db);
                Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, UlazKol) VALUES (3, '2026-12-01', 1)"));
                drzi = true;
                QDeadlineTimer rok(20000);
                while (!ustupio && !rok.hasExpired())
                    QThread::msleep(5);
                t.commit();
            } catch (const BazaGreska& e) {
                drzi = true;
                qWarning("holder: %s", qPrintable(e.poruka()));
            }
            QSqlDatabase::removeDatabase(ime);
        });
        QTRY_VERIFY(drzi.load());
        Shema::detalj::cekanjeOkidaca = [&] { ++ustupio; };
        Prodaja prodaja(konobar, fk);
        QTRY_VERIFY(prodaja.akcija() > 3);
        // Every slice of the count has the till's actions beside it.
        Shema::detalj::prekidBrojanja = [&](const QString&, int) {
            const int pre = prodaja.akcija();
            QDeadlineTimer rok(30000);
            while (prodaja.akcija() == pre && !rok.hasExpired())
                QThread::msleep(1);
        };
        const auto bezKuka = qScopeGuard([] {
            Shema::detalj::prekidBrojanja = {};
            Shema::detalj::cekanjeOkidaca = {};
        });
        startKase();
        Shema::detalj::prekidBrojanja = {};
        const int tokom = prodaja.akcija();
        prodaja.stani();
        drzac.join();
        QCOMPARE(prodaja.odbijeno(), QStringList());
        QVERIFY(ustupio > 0);
        QVERIFY2(tokom > 10, qPrintable(QString::number(tokom)));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QVERIFY(okidaci(TestBaza::imeBaze()).contains(QStringLiteral("promet_kartica_ai")));
        sumeKaoPrebrojane();
    }

    // The till whose start must finish the counts a killed till left sells
    // at once: the start answers once the triggers are there, and the till
    // takes orders and settles bills on its own connection while the count
    // goes on a slice at a time (a sale beside every slice); nothing is
    // refused and every kept sum ends as a plain count gives it.
    void kasaProdajeDokBroji()
    {
        int konobar = 0;
        const QString fk = kucaZaProdaju(&konobar);
        if (QTest::currentTestFailed())
            return;
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        // Each slice waits for a sale of the till (a while at most: a start
        // that counts before it answers never sells beside it).
        std::atomic<int> prodato{0};
        std::atomic<int> kriski{0};
        std::atomic<bool> bezProdaje{false};
        Shema::detalj::prekidBrojanja = [&](const QString&, int n) {
            if (n < 0 || bezProdaje)
                return;
            ++kriski;
            const int pre = prodato;
            QDeadlineTimer rok(5000);
            while (prodato == pre && !rok.hasExpired())
                QThread::msleep(1);
            if (prodato == pre)
                bezProdaje = true;
        };
        const auto bezKuka = qScopeGuard([] { Shema::detalj::prekidBrojanja = {}; });
        TDM dm;
        QString greska;
        QVERIFY2(dm.DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QStringList odbijeno;
        int sto = 0;
        QDeadlineTimer rok(120000);
        while (Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt() > 0
               && !bezProdaje && !rok.hasExpired()) {
            sto = sto % 4 + 1;
            for (const QString& g : prodaj(dm.veza(), sto, konobar, fk, prodato % 3 == 2)) {
                if (!g.isEmpty())
                    odbijeno << g;
            }
            ++prodato;
        }
        QVERIFY(dm.cekajBrojanje());
        Shema::detalj::prekidBrojanja = {};
        QVERIFY2(odbijeno.isEmpty(), qPrintable(odbijeno.join(QLatin1Char('\n'))));
        QVERIFY2(!bezProdaje, "a slice of the count went without the till's sales beside it");
        QVERIFY2(kriski > 3 && prodato >= kriski, qPrintable(QStringLiteral("%1 %2").arg(kriski).arg(prodato)));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QVERIFY(okidaci(TestBaza::imeBaze()).contains(QStringLiteral("promet_kartica_ai")));
        sumeKaoPrebrojane();
    }

    // The till closed while its start's count goes on: the count stops
    // before its next slice and frees its lock, its mark stays, and the
    // next start counts that kind again whole.
    void zatvaranjeUsredBrojanja()
    {
        napuniKucu();
        racuniKuce();
        // Sums out of step, as rows written while the triggers were away
        // leave them.
        for (const QString& o : okidaci(TestBaza::imeBaze()))
            if (o.contains(QLatin1String("_zbir_")))
                Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER `%1`").arg(o));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
            " STO, Naplaceno) VALUES (900, '2026-11-03', '12:00:00', '2026-11-03 12:00:00', 100, 100, 1, 2, 1)"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO,"
                                          " Naplaceno) VALUES (900, 2, 1, 100, 2, 1)"));
        const QString ini = m_dir.filePath(QStringLiteral("start"));
        QDir().mkpath(ini);
        TestBaza::upisiIni(ini);
        std::atomic<bool> usred{false};
        std::atomic<bool> zatvara{false};
        std::atomic<int> posleZatvaranja{0};
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (zatvara) {
                ++posleZatvaranja;
                return;
            }
            if (v != QLatin1String("prodaja") || n != 1)
                return;
            usred = true;
            QDeadlineTimer rok(5000);
            while (!zatvara && !rok.hasExpired())
                QThread::msleep(1);
        };
        const auto bezKuka = qScopeGuard([] { Shema::detalj::prekidBrojanja = {}; });
        {
            TDM dm;
            QString greska;
            QVERIFY2(dm.DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
            QTRY_VERIFY(usred.load());
            zatvara = true;
        }
        Shema::detalj::prekidBrojanja = {};
        QCOMPARE(posleZatvaranja.load(), 0);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT GROUP_CONCAT(Vrsta) FROM zbirovi_brojanje")).toString(),
                 QStringLiteral("prodaja"));
        QTRY_COMPARE(Baza::vrednost(m_db, QStringLiteral(
                         "SELECT IS_FREE_LOCK(LEFT(CONCAT('quelmari-zbirovi:prodaja:', DATABASE()), 64))")).toInt(), 1);
        startKase();
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        sumeKaoPrebrojane();
    }

    // A mark whose count runs now at another till (its server lock held)
    // is that till's: a till starting meanwhile does not count the same
    // sums again; once that till is gone without clearing it, the next
    // start does.
    void brojanjeDrugeKase()
    {
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QString ime = QStringLiteral("druga_kasa");
        {
            const QSqlDatabase druga = Baza::otvori(ime, TestBaza::veza());
            QCOMPARE(Baza::vrednost(druga, QStringLiteral(
                         "SELECT GET_LOCK(LEFT(CONCAT('quelmari-zbirovi:lager:', DATABASE()), 64), 0)")).toInt(), 1);
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM lager_stanje WHERE SifraRobe = 2"));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
            const QString usred = otisak();
            startKase();
            QCOMPARE(otisak(), usred);
        }
        QSqlDatabase::database(ime, false).close();
        QSqlDatabase::removeDatabase(ime);
        // The server ends the closed session (and frees its lock) a moment
        // after the close; the next start comes once it has.
        QTRY_COMPARE(Baza::vrednost(m_db, QStringLiteral(
                         "SELECT IS_FREE_LOCK(LEFT(CONCAT('quelmari-zbirovi:lager:', DATABASE()), 64))")).toInt(), 1);
        startKase();
        QCOMPARE(otisak(), pre);
    }

    // A count of kept sums anew killed between any two of its statements
    // (a restore or an upgrade that made the sums' triggers, killed while
    // it counted): the next start counts that kind again, so every kept sum
    // -- the stock balance, the date and time views, the tables' and the
    // operators' turnover, the stock card with its month and year sums --
    // equals a plain count.  The rows were written while the triggers were
    // away, so the sums the count found were stale.
    void prekinutoBrojanje_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<QString>("prefiks");
        QTest::newRow("stock balance") << "lager" << "promet_lager_";
        QTest::newRow("sales sums: time, date, tables, operators") << "prodaja" << "_zbir_";
        QTest::newRow("stock card with month and year sums") << "kartica" << "promet_kartica_";
    }
    void prekinutoBrojanje()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, prefiks);
        napuniKucu();
        racuniKuce();
        struct Prekid {};
        int broj = 0;
        for (int korak = 0;; ++korak) {
            for (const QString& o : okidaci(TestBaza::imeBaze()))
                if (o.contains(prefiks))
                    Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER `%1`").arg(o));
            ++broj;
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol)"
                                              " VALUES (%1, '2026-11-0%2', 10, %2, 1)").arg(broj % 3 + 1).arg(broj % 9 + 1));
            Baza::izvrsi(m_db, QStringLiteral(
                "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes,"
                " RacunNaplatio, STO, Naplaceno) VALUES (%1, '2026-11-0%2', '12:00:00', '2026-11-0%2 12:0%2:00',"
                " 100, 100, %3, %2, 1)").arg(100 + broj).arg(broj % 9 + 1).arg(broj % 2 + 1));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO,"
                                              " Naplaceno) VALUES (%1, %2, 1, 100, %2, 1)").arg(100 + broj).arg(broj % 3 + 1));
            bool stao = false;
            Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
                if (v == vrsta && n == korak) {
                    stao = true;
                    throw Prekid{};
                }
            };
            try {
                Shema::obnoviOkidace(m_db);
            } catch (const Prekid&) {
            }
            Shema::detalj::prekidBrojanja = {};
            if (!stao)
                break;
            startKase();
            if (QTest::currentTestFailed())
                return;
            const QString posle = otisakSaberen();
            bezOkidaca(TestBaza::imeBaze());
            Shema::obnoviOkidace(m_db);
            QVERIFY2(otisakSaberen() == posle, qPrintable(QStringLiteral("stopped before statement %1").arg(korak)));
        }
        QVERIFY(broj > 2);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
    }
};

QTEST_MAIN(TstBrojanjeStart)
#include "tst_brojanje_start.moc"
