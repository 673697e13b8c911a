// The start reads the count marks and the triggers' names, never the ledger:
// it makes missing triggers and finishes a count left marked (killed before
// any of its statements) before the till sells, on a connection without the
// till's bound on an answer, and leaves a count another till runs to it.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QtTest>

class TstBrojanjeStart : public KucaBekapa::Test {
    Q_OBJECT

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

    // The count a start finishes runs on a connection without the till's
    // bound on an answer: on a big house it takes longer than the bound,
    // and a bounded connection would give it up at every start.  The
    // session that holds the count's lock is the one counting.
    void brojanjePriStartuBezGranice()
    {
        napuniKucu();
        racuniKuce();
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('lager')"));
        int sesija = 0;
        Shema::detalj::prekidBrojanja = [&](const QString& vrsta, int) {
            if (vrsta == QLatin1String("lager") && !sesija)
                sesija = Baza::vrednost(m_db, QStringLiteral(
                    "SELECT IS_USED_LOCK(LEFT(CONCAT('quelmari-zbirovi:', 'lager', ':', DATABASE()), 64))")).toInt();
        };
        const auto bezPrekida = qScopeGuard([] { Shema::detalj::prekidBrojanja = {}; });
        QStringList brojale;
        bool ogranicena = false;
        startKase({}, [&](TDM& dm) {
            for (const QString& ime : QSqlDatabase::connectionNames()) {
                const QSqlDatabase veza = QSqlDatabase::database(ime, false);
                if (ime.startsWith(TDM::IME_VEZE) && veza.isOpen()
                    && Baza::vrednost(veza, QStringLiteral("SELECT CONNECTION_ID()")).toInt() == sesija)
                    brojale << veza.connectOptions();
            }
            ogranicena = dm.veza().connectOptions().contains(QLatin1String("READ_TIMEOUT"));
        });
        QVERIFY(sesija > 0);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(brojale.size(), 1);
        QVERIFY2(!brojale.first().contains(QLatin1String("READ_TIMEOUT")), qPrintable(brojale.first()));
        QVERIFY(ogranicena);
    }
};

QTEST_MAIN(TstBrojanjeStart)
#include "tst_brojanje_start.moc"
