// A count of kept sums anew never keeps the tills from selling: it takes
// the ledger's tables a slice at a time, a till writes between any two
// slices without waiting, and the sums end equal to a plain count.  A
// database of the version before the count marks is brought up without a
// count (its triggers kept its sums); a count killed at any point --
// right after a trigger is made, too -- is finished by the next start,
// beside the till's selling.  (The start's reading of the marks:
// tst_brojanje_start; a count on big houses, one article holding most of
// the ledger, and a restore beside it: tst_brojanje_velika_kuca.)

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "podrska/brojanje_okvir.h"
#include "podrska/testbaza.h"

#include <QtTest>

namespace {

using BrojanjeOkvir::BezPrekida;
using BrojanjeOkvir::Kasa;
using BrojanjeOkvir::Kriske;

struct Prekid {};

const char* const PREFIKSI[][2] = {
    {"lager", "promet_lager_"}, {"prodaja", "_zbir_"}, {"kartica", "promet_kartica_"}};

} // namespace

class TstBrojanje : public BrojanjeOkvir::Test {
    Q_OBJECT

    // The triggers of the kind with `prefiks` dropped and rows written
    // meanwhile: that kind's sums are stale until counted.
    void bezOkidacaVrste(const QString& prefiks)
    {
        for (const QString& o : okidaci(TestBaza::imeBaze()))
            if (o.contains(prefiks))
                Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER `%1`").arg(o));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, DatumDok, Cena, UlazKol, IzlazKol) VALUES"
                                          " (3, '2026-11-04', 10, 5, 0), (7, '2026-10-02', 12, 0, 2)"));
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
            " STO, Naplaceno) VALUES (70, '2026-11-04', '12:00:00', '2026-11-04 12:04:00', 90, 90, 2, 6, 1)"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO,"
                                          " Naplaceno) VALUES (70, 9, 3, 30, 6, 1), (70, NULL, 1, 0, NULL, 1)"));
    }

private slots:
    void initTestCase()
    {
        pripremi();
    }

    // A till writes a bill, its item and its stock movement before every
    // slice of a count, and once more after each trigger the count made,
    // on a connection that waits for a lock at most a second: every write
    // goes through (the count holds no lock between its slices), and the
    // sums end equal to a plain count, those written meanwhile included.
    // Both counts that must run: the start finishing a count left marked,
    // and the schema step counting a kind whose triggers were missing (a
    // restore's closing count).
    void kasaProdajeTokomBrojanja_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<QString>("prefiks");
        QTest::addColumn<bool>("start");
        for (const auto& [vrsta, prefiks] : PREFIKSI)
            for (const bool start : {false, true})
                QTest::newRow(QByteArray(vrsta) + (start ? ", a marked count at the start" : ", triggers made again"))
                    << QString::fromLatin1(vrsta) << QString::fromLatin1(prefiks) << start;
    }
    void kasaProdajeTokomBrojanja()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, prefiks);
        QFETCH(bool, start);
        napuniKucu();
        racuniKuce();
        // A batch of the difference a row: slices enough for the stock
        // balance's one part too.
        const Kriske male(1);
        if (start) {
            // The kind's sums as a count killed half-way leaves them, with
            // its mark.
            const QString zbir = vrsta == QLatin1String("lager")     ? QStringLiteral("lager_stanje")
                                 : vrsta == QLatin1String("prodaja") ? QStringLiteral("prodaja_dan")
                                                                     : QStringLiteral("kartica_robe");
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM %1 WHERE SifraRobe IN (1, 2)").arg(zbir));
            Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                         {{QStringLiteral("V"), vrsta}});
        } else {
            bezOkidacaVrste(prefiks);
        }
        Kasa kasa(QStringLiteral("kasa"), 500, 1);
        QStringList odbijeno;
        int kriski = 0;
        const BezPrekida bezPrekida;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != vrsta)
                return;
            kriski = std::max(kriski, n);
            if (const QString g = kasa.prodaj(); !g.isEmpty())
                odbijeno << QStringLiteral("%1: %2").arg(n).arg(g);
        };
        if (start)
            startKase();
        else
            Shema::obnoviOkidace(m_db);
        Shema::detalj::prekidBrojanja = {};
        QCOMPARE(odbijeno, QStringList());
        QVERIFY2(kriski >= 3, qPrintable(QString::number(kriski)));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        const QString posle = otisakSaberen();
        kaoPrebrojano(posle);
    }

    // The version before the count marks kept its sums with the same
    // triggers: bringing its database up (at the start, which shows the
    // stages on the splash) makes the table of marks and counts nothing.
    // A count left marked is then finished at the next start; a count tells
    // how far it is from 0 to 100.
    void nadogradnjaBezBrojanja()
    {
        napuniKucu();
        racuniKuce();
        const QString pre = otisakSaberen();
        Baza::izvrsi(m_db, QStringLiteral("DROP TABLE zbirovi_brojanje"));
        QStringList brojano;
        const BezPrekida bezPrekida;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int) {
            if (!brojano.contains(v))
                brojano << v;
        };
        QStringList faze;
        startKase([&](const QString& opis, int) {
            if (!faze.contains(opis))
                faze << opis;
        });
        QCOMPARE(brojano, QStringList());
        QVERIFY2(faze.contains(QStringLiteral("tabele")), qPrintable(faze.join(QLatin1Char(','))));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        QCOMPARE(otisakSaberen(), pre);

        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('prodaja')"));
        const Kriske male(2);
        QList<int> procenti;
        startKase();
        QCOMPARE(brojano, QStringList{QStringLiteral("prodaja")});
        QCOMPARE(otisakSaberen(), pre);
        // How far a count is goes from 0 to 100 (the log of the start's
        // count, the tools).
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('prodaja')"));
        QVERIFY(Shema::dovrsiBrojanja(m_db, [&](const QString& opis, int procenat) {
            if (opis == QLatin1String("zbirovi prodaje") && procenat >= 0)
                procenti << procenat;
        }));
        QVERIFY2(procenti.size() > 3 && procenti.first() == 0 && procenti.last() == 100,
                 qPrintable(QString::number(procenti.size())));
        for (qsizetype i = 1; i < procenti.size(); ++i)
            QVERIFY(procenti.at(i) >= procenti.at(i - 1));
        QCOMPARE(otisakSaberen(), pre);
    }

    // Two counters meet between two slices: the first one's session lost
    // its kind's lock (a server restart, a broken network), a second till
    // takes the mark up and counts the kind whole; the first then stops
    // before its next slice, its difference not added a second time, and
    // the sums are a plain count's.
    void dvaBrojacaMedjuKriskama_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<QString>("zbir");
        QTest::newRow("lager") << "lager" << "lager_stanje SET Stanje = Stanje + 5, Ulaz = Ulaz + 5";
        QTest::newRow("prodaja") << "prodaja" << "prodaja_dan SET Kolicina = Kolicina + 5";
        QTest::newRow("kartica") << "kartica" << "kartica_robe SET Ulaz = Ulaz + 5";
    }
    void dvaBrojacaMedjuKriskama()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, zbir);
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        Baza::izvrsi(m_db, QStringLiteral("UPDATE %1 WHERE SifraRobe = 1").arg(zbir));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                     {{QStringLiteral("V"), vrsta}});
        const Kriske male(2);
        const QString ime = QStringLiteral("druga_kasa_broji");
        const auto kraj = qScopeGuard([&] { QSqlDatabase::removeDatabase(ime); });
        const QSqlDatabase druga = Baza::otvori(ime, TestBaza::veza());
        const BezPrekida bezPrekida;
        bool drugaBroji = false;
        bool drugaIzbrojala = false;
        Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
            if (v != vrsta || n != 1 || drugaBroji || drugaIzbrojala)
                return;
            Baza::izvrsi(m_db, QStringLiteral("DO RELEASE_LOCK(LEFT(CONCAT('quelmari-zbirovi:', :V, ':', DATABASE()), 64))"),
                         {{QStringLiteral("V"), vrsta}});
            drugaBroji = true;
            drugaIzbrojala = Shema::dovrsiBrojanja(druga);
            drugaBroji = false;
        };
        QString greska;
        try {
            Shema::dovrsiBrojanja(m_db);
        } catch (const BazaGreska& e) {
            greska = e.poruka();
        }
        Shema::detalj::prekidBrojanja = {};
        QVERIFY(drugaIzbrojala);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 0);
        kaoPrebrojano(otisakSaberen());
        QVERIFY2(greska.contains(QStringLiteral("izgubilo vezu")), qPrintable(greska));
    }

    // A count whose session lost its kind's lock after its last slice (its
    // last statements run again on a session reopened without it) while
    // another till took the kind up, found the sums off again and was
    // killed: the mark is not the first count's to take away, and the next
    // count makes the sums a plain count's.
    void oznakaIdeSaBravom_data() { dvaBrojacaMedjuKriskama_data(); }
    void oznakaIdeSaBravom()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, zbir);
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                     {{QStringLiteral("V"), vrsta}});
        const QString brava = QStringLiteral("LEFT(CONCAT('quelmari-zbirovi:', :V, ':', DATABASE()), 64)");
        const QString ime = QStringLiteral("druga_kasa_broji");
        const auto kraj = qScopeGuard([&] { QSqlDatabase::removeDatabase(ime); });
        bool preuzeto = false;
        QString greska;
        {
            const QSqlDatabase druga = Baza::otvori(ime, TestBaza::veza());
            try {
                Shema::dovrsiBrojanja(m_db, [&](const QString&, int procenat) {
                    if (procenat != 100 || preuzeto)
                        return;
                    preuzeto = true;
                    Baza::izvrsi(m_db, QStringLiteral("DO RELEASE_LOCK(%1)").arg(brava), {{QStringLiteral("V"), vrsta}});
                    Baza::izvrsi(druga, QStringLiteral("DO GET_LOCK(%1, 0)").arg(brava), {{QStringLiteral("V"), vrsta}});
                    Baza::izvrsi(druga, QStringLiteral("UPDATE %1 WHERE SifraRobe = 1").arg(zbir));
                });
            } catch (const BazaGreska& e) {
                greska = e.poruka();
            }
            QVERIFY(preuzeto);
            // The other till killed before it counted.
        }
        QSqlDatabase::removeDatabase(ime);
        // The server ends the killed till's session, and frees its lock, in
        // its own time.
        QTRY_COMPARE_WITH_TIMEOUT(Baza::vrednost(m_db, QStringLiteral("SELECT IS_FREE_LOCK(%1)").arg(brava),
                                                 {{QStringLiteral("V"), vrsta}}).toInt(), 1, 30000);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje")).toInt(), 1);
        QVERIFY2(greska.contains(QStringLiteral("izgubilo vezu")), qPrintable(greska));
        QVERIFY(Shema::dovrsiBrojanja(m_db));
        kaoPrebrojano(otisakSaberen());
    }

    // A restore's database whose card has its sums but lacks the month's
    // (a file of an older version): making its month and year sums from the
    // card's keeps the card's own count left marked, which then makes the
    // card's sums a plain count's.
    void karticaBezMesecaOstajeOznacena()
    {
        napuniKucu();
        racuniKuce();
        Shema::saberiKarticu(m_db);
        Baza::izvrsi(m_db, QStringLiteral("UPDATE kartica_robe SET Ulaz = Ulaz + 5 WHERE SifraRobe = 1"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM kartica_mesec"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO zbirovi_brojanje (Vrsta) VALUES ('kartica')"));
        Shema::obnoviOkidace(m_db, {}, true);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT GROUP_CONCAT(Vrsta) FROM zbirovi_brojanje")).toString(),
                 QStringLiteral("kartica"));
        QVERIFY(Shema::dovrsiBrojanja(m_db));
        kaoPrebrojano(otisakSaberen());
    }

    // A count killed right after it made one of its triggers (before its
    // first slice): its mark, written before the first trigger, makes the
    // next start count the kind, so rows written while the triggers were
    // away are counted -- even when it was the last trigger, and the start
    // finds them all in place.
    void prekidPosleOkidaca_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<QString>("prefiks");
        for (const auto& [vrsta, prefiks] : PREFIKSI)
            QTest::newRow(vrsta) << QString::fromLatin1(vrsta) << QString::fromLatin1(prefiks);
    }
    void prekidPosleOkidaca()
    {
        QFETCH(QString, vrsta);
        QFETCH(QString, prefiks);
        napuniKucu();
        racuniKuce();
        const BezPrekida bezPrekida;
        int okidaca = 0;
        for (int posle = 1;; ++posle) {
            bezOkidacaVrste(prefiks);
            int napravljeno = 0;
            Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
                if (v == vrsta && n == -1 && ++napravljeno == posle)
                    throw Prekid{};
            };
            bool stao = false;
            try {
                Shema::obnoviOkidace(m_db);
            } catch (const Prekid&) {
                stao = true;
            }
            Shema::detalj::prekidBrojanja = {};
            if (!stao)
                break;
            okidaca = posle;
            startKase();
            if (QTest::currentTestFailed())
                return;
            const QString posleStarta = otisakSaberen();
            QVERIFY2(posleStarta == prebrojano(), qPrintable(QStringLiteral("stopped after trigger %1").arg(posle)));
        }
        QVERIFY(okidaca >= 3);
    }
};

QTEST_MAIN(TstBrojanje)
#include "tst_brojanje.moc"
