// The printed stock list at a date reads the card's kept sums per month
// (kartica_mesec) and per day (kartica_robe), or the balance less the later
// months, and what waits to be folded (kartica_promene).  Here every way
// of reading it is compared with the catalogue's query over every movement
// (Q_LR_LAger, Q_LR_LAger1, Q_LR_LAger2) at dates before the first
// movement, inside a month, on a month's first and last day, today and in
// the future, after every way the movements change; an older database gets
// the month sums counted once; tills booking while the back office reads
// lose no movement and count none twice.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "podrska/promet.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <atomic>

namespace {

void sql(const QSqlDatabase& db, const QString& s, const QVariantMap& p = {})
{
    Baza::izvrsi(db, s, p);
}

// The dates every list is read at (either half of a month, of a year, of
// the history): before the first movement, its day, the middle of a month,
// a month's last and first day (a leap February), the day of a higher book
// price and the next, the last day of a month, today, a month with
// nothing, the second half of the year, a year's last and first day, the
// future.
const QList<QDate> DANI = {
    QDate(2023, 11, 19), QDate(2023, 11, 20), QDate(2023, 12, 31), QDate(2024, 1, 15), QDate(2024, 2, 14),
    QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2024, 4, 15), QDate(2024, 4, 16), QDate(2024, 4, 30),
    QDate(2024, 5, 10), QDate(2024, 6, 30), QDate(2024, 8, 31), QDate(2024, 11, 15), QDate(2024, 12, 31),
    QDate(2025, 1, 1), QDate(2025, 3, 5), QDate(2026, 7, 1)};

Skup referenca(const QSqlDatabase& db, int vrsta, const QDate& dan)
{
    Upit u = Katalog::upit(PreglediPosao::upitLagera(vrsta));
    u.setLine(16, QString());
    u.postavi(QStringLiteral("D"), dan, TipParametra::Datum);
    return u.otvori(db);
}

// Both ways of reading (from the months before, from the balance less the
// later ones) at every date and of every kind, against the reference.
// Nothing is folded here: what waits is read by the statement itself.
QString obeStrane(const QSqlDatabase& db, const QList<QDate>& dani = DANI)
{
    for (int vrsta = 0; vrsta < 3; ++vrsta)
        for (const QDate& d : dani) {
            const Skup ref = referenca(db, vrsta, d);
            for (const bool doDatuma : {true, false}) {
                Upit u = PreglediPosao::upitLageraNaDan(vrsta, d, doDatuma);
                const QString r = Promet::razlika(u.otvori(db), ref);
                if (!r.isEmpty())
                    return QStringLiteral("kind %1 at %2 %3: %4").arg(vrsta).arg(d.toString(Qt::ISODate),
                        doDatuma ? QStringLiteral("from the months before") : QStringLiteral("from the balance"), r);
            }
        }
    return {};
}

// The month sums against the movements grouped by month and book price,
// and the year sums against them grouped by year (the groups whose
// movements all went left out): how many differ.
int mesecneRazlike(const QSqlDatabase& db)
{
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT 1 FROM ("
        " SELECT IF(DatumDok IS NULL, DATE '1000-01-01', MAKEDATE(YEAR(DatumDok), 1)) AS g, SifraRobe, DatumDok IS NULL AS n,"
        " SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12))) AS u, SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))) AS i,"
        " COUNT(*) AS r FROM promet WHERE SifraRobe IS NOT NULL GROUP BY 1, 2, 3"
        " UNION ALL SELECT Godina, SifraRobe, Nule, Ulaz, Izlaz, Redova FROM kartica_godina WHERE Redova <> 0"
        ") AS s GROUP BY g, SifraRobe, n, u, i, r HAVING COUNT(*) <> 2) AS d")).toInt()
        + Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT 1 FROM ("
        " SELECT SifraRobe, IF(DatumDok IS NULL, DATE '1000-01-01', DatumDok - INTERVAL DAYOFMONTH(DatumDok) - 1 DAY) AS m,"
        " COALESCE(KnjigovCena, 0) AS k, (DatumDok IS NULL) | (KnjigovCena IS NULL) << 2 AS n,"
        " SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12))) AS u, SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))) AS i,"
        " COUNT(*) AS r FROM promet WHERE SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4"
        " UNION ALL SELECT SifraRobe, Mesec, KnjigovCena, Nule, Ulaz, Izlaz, Redova FROM kartica_mesec WHERE Redova <> 0"
        ") AS s GROUP BY SifraRobe, m, k, n, u, i, r HAVING COUNT(*) <> 2) AS d")).toInt();
}

// Noon of a day of 2024.
QDateTime u(int mesec, int dan)
{
    return QDateTime(QDate(2024, mesec, dan), QTime(12, 0));
}

using Promet::knjizi;
using Promet::prodaj;
using Promet::storniraj;

} // namespace

class TstLagerNaDan : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Both ways with the changes waiting, then the list as the screen reads
    // it (folding first), then both ways again over the folded sums.
    void proveri(const char* gde)
    {
        QString r = obeStrane(db);
        QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(", waiting: ") + r));
        for (int vrsta = 0; vrsta < 3; ++vrsta)
            for (const QDate& d : DANI) {
                r = Promet::razlika(PreglediPosao::lagerNaDan(db, vrsta, d), referenca(db, vrsta, d));
                QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("%1, list of kind %2 at %3: %4")
                                                     .arg(QLatin1String(gde)).arg(vrsta).arg(d.toString(Qt::ISODate), r)));
            }
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM kartica_promene")).toInt(), 0);
        r = obeStrane(db);
        QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(", folded: ") + r));
        QCOMPARE(mesecneRazlike(db), 0);
    }

    // Every way the movements change over half a year, each followed by
    // the lists.
    void istorija()
    {
        knjizi(db, 20, QDateTime(QDate(2023, 11, 20), QTime(9, 0)), Kod::TipDok::Prijemnica, 1, 7, 0, 95);
        knjizi(db, 1, u(1, 15), Kod::TipDok::Prijemnica, 1, 50, 0, 100);
        knjizi(db, 2, u(1, 31), Kod::TipDok::Prijemnica, 3, 10, 0, 20);
        knjizi(db, 3, u(2, 1), Kod::TipDok::Prijemnica, 4, 5, 0, 30);
        knjizi(db, 4, u(2, 14), Kod::TipDok::Prijemnica, 6, 12.5, 0, 8);
        knjizi(db, 5, u(2, 29), Kod::TipDok::Prijemnica, 1, 0.1, 0, 90);
        prodaj(db, 101, u(2, 29), {{1, 2}, {2, 1}, {6, 0.2}});
        prodaj(db, 102, u(3, 1), {{1, 0.2}, {2, 2}});
        prodaj(db, 103, u(3, 16), {{1, 0.3}, {5, 1}});
        prodaj(db, 104, u(5, 10), {{1, 1}, {2, 1}});
        knjizi(db, 6, u(7, 2), Kod::TipDok::Prijemnica, 5, 4, 0, 60);   // after today
        prodaj(db, 105, u(9, 10), {{1, 3}, {5, 1}});
        knjizi(db, 21, u(11, 15), Kod::TipDok::Prijemnica, 3, 8, 0, 22);
        prodaj(db, 106, QDateTime(QDate(2025, 3, 5), QTime(12, 0)), {{1, 1.5}, {2, 1}});
        proveri("receipts and sales");

        // A revaluation to a higher book price in the middle of a month, a
        // write-off on a month's last day, a storno of a sale with a recipe.
        knjizi(db, 7, u(4, 16), Kod::TipDok::Nivelacija, 1, 0, 0, 130);
        knjizi(db, 8, u(4, 30), Kod::TipDok::Otpis, 3, 0, 0.5, 20);
        storniraj(db, 102);
        proveri("revaluation, write-off, storno");

        // Re-dated across months and to the month's other half, re-priced
        // (a book price higher than any, back in February), undated, a
        // movement without a book price, deleted.
        sql(db, QStringLiteral("UPDATE promet SET DatumDok = '2024-05-02' WHERE BrDok = 103"));
        sql(db, QStringLiteral("UPDATE promet SET DatumDok = '2024-04-15' WHERE BrDok = 7"));
        sql(db, QStringLiteral("UPDATE promet SET KnjigovCena = 150 WHERE BrDok = 5"));
        sql(db, QStringLiteral("UPDATE promet SET DatumDok = NULL WHERE BrDok = 3"));
        sql(db, QStringLiteral("INSERT INTO promet (DatumDok, BrDok, TipDok, UlazKol, IzlazKol, SifraRobe, Cena, KnjigovCena, PDV)"
                               " VALUES (NULL, 9, 100, 3, 0, 4, 30, 400, 20), ('2024-03-01', 10, 100, 1, 0, 4, 30, NULL, 20),"
                               " ('2024-06-30', 11, 100, 2, NULL, 3, 25, 500, 20)"));
        sql(db, QStringLiteral("DELETE FROM promet WHERE BrDok = 2"));
        proveri("rows re-dated, re-priced, undated and deleted");

        // The highest book price goes (its only movement deleted): the next
        // one shows again, also in a month that had only it.
        sql(db, QStringLiteral("DELETE FROM promet WHERE BrDok = 5"));
        sql(db, QStringLiteral("UPDATE promet SET KnjigovCena = 80 WHERE BrDok = 7"));
        proveri("highest book price deleted");
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
    }

    void init()
    {
        TestBaza::isprazni(db);
        sql(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, NabCena, Kolicina_Lager) VALUES"
            " (1, 'Kafa', 1, 1, 'kom', 150, 40, 0), (2, 'Pica', 2, 1, 'kom', 500, 0, 0), (3, 'Brasno', 3, 1, 'kg', 30, 10, 0),"
            " (4, 'Sir', 3, 1, 'kg', 60, 20, 0), (5, 'Sok', 1, 1, 'kom', 120, 30, 0), (6, 'Salvete', 5, 1, 'kom', 20, 5, 0),"
            " (7, 'Nista', 1, 1, 'kom', 10, 0, 0)"));
        sql(db, QStringLiteral("INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (2, 3, 0.25), (2, 4, 0.1)"));
    }

    // Every write path, every date, both ways, waiting and folded.
    void kaoReferenca()
    {
        istorija();
    }

    // A database whose card sums were kept before the month and year sums
    // (kartica_mesec, kartica_godina or both missing, changes waiting) gets
    // them counted once from the card's; the waiting changes are folded into
    // all of them afterwards, not counted twice.  When the card's triggers
    // were missing, all are counted anew.
    void postojecaBaza_data()
    {
        QTest::addColumn<QString>("nema");
        QTest::newRow("bez meseci i godina") << "kartica_mesec, kartica_godina";
        QTest::newRow("bez godina") << "kartica_godina";
        QTest::newRow("bez meseci") << "kartica_mesec";
    }

    void postojecaBaza()
    {
        QFETCH(QString, nema);
        knjizi(db, 1, u(1, 15), Kod::TipDok::Prijemnica, 1, 50, 0, 100);
        prodaj(db, 101, u(2, 29), {{1, 2}, {2, 1}});
        Shema::saberiKarticu(db);
        sql(db, QStringLiteral("DROP TABLE ") + nema);
        prodaj(db, 102, u(3, 1), {{1, 0.5}});
        knjizi(db, 2, u(4, 16), Kod::TipDok::Nivelacija, 1, 0, 0, 130);
        Shema::napravi(db);
        Shema::napravi(db);
        QVERIFY(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM kartica_promene")).toInt() > 0);
        proveri("month sums counted on an older database");

        sql(db, QStringLiteral("DROP TRIGGER promet_kartica_au"));
        sql(db, QStringLiteral("UPDATE promet SET IzlazKol = IzlazKol + 1 WHERE SifraRobe = 1"));
        sql(db, QStringLiteral("UPDATE kartica_mesec SET Ulaz = Ulaz + 1, Redova = Redova + 1"));
        sql(db, QStringLiteral("UPDATE kartica_godina SET Izlaz = Izlaz + 1"));
        Shema::napravi(db);
        proveri("a missing trigger made again");
    }

    // Two tills book sales and receipts (today and back-dated) while a third
    // folds and reads: in one snapshot, whatever part of the changes is
    // folded, the list equals the reference both ways; at the end too.
    void kaseIstovremeno()
    {
        const QList<QDate> dani{QDate(2024, 3, 10), QDate(2024, 5, 9), QDate(2024, 5, 10), QDate(2024, 5, 31)};
        knjizi(db, 1, u(3, 1), Kod::TipDok::Prijemnica, 1, 100, 0, 100);
        std::atomic<bool> gotovo{false};
        std::atomic<int> pisu{2};
        std::atomic<int> citanja{0};
        const QStringList kvarovi = Sala::naKasama(3, [&](int k, const QSqlDatabase& veza) {
            if (k == 2) {
                while (!gotovo.load() || citanja.load() == 0) {
                    PreglediPosao::lagerNaDan(veza, 0, dani.at(citanja % dani.size()));
                    // (One snapshot for the list and its reference: the
                    // connection reads each statement's own otherwise.)
                    Baza::izvrsi(veza, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    Baza::izvrsi(veza, QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
                    const QString r = obeStrane(veza, dani);
                    Baza::izvrsi(veza, QStringLiteral("COMMIT"));
                    if (!r.isEmpty())
                        throw std::runtime_error(r.toStdString());
                    ++citanja;
                }
                return;
            }
            struct Kraj {
                std::atomic<int>& pisu;
                std::atomic<bool>& gotovo;
                ~Kraj() { if (--pisu == 0) gotovo = true; }
            } kraj{pisu, gotovo};
            for (int i = 0; i < 40; ++i) {
                for (int pokusaj = 0;; ++pokusaj) {
                    try {
                        if (i % 4 == 0)
                            knjizi(veza, 1000 * (k + 1) + i, u(4 + i % 2, 1 + i % 28), Kod::TipDok::Prijemnica,
                                   1 + k, 1.5, 0, 100 + i);
                        else
                            prodaj(veza, 1000 * (k + 1) + i, u(5, 10),
                                   k ? QList<std::pair<int, double>>{{5, 0.1}, {1, 1}} : QList<std::pair<int, double>>{{1, 0.2}, {5, 1}});
                        break;
                    } catch (const BazaGreska& e) {
                        if (!e.zakljucavanje() || pokusaj > 5)
                            throw;
                    }
                }
            }
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(QLatin1Char('\n'))));
        QVERIFY(citanja.load() > 0);
        const QString r = obeStrane(db, dani);
        QVERIFY2(r.isEmpty(), qPrintable(r));
        Shema::saberiKarticu(db);
        QCOMPARE(mesecneRazlike(db), 0);
    }
};

QTEST_GUILESS_MAIN(TstLagerNaDan)
#include "tst_lager_na_dan.moc"
