// The stock card reads the sums the schema keeps per group of movements
// (kartica_robe).  Here it is compared with the catalogue's query over every
// movement of the article (QLagerPromet1) and its last balance with the
// article's stock today, after every way the movements change: sales,
// recipe consumption, receipts, price revaluations, storno, rows corrected
// (re-dated, re-priced, moved to another article, emptied to NULL) and
// deleted; a database made before the sums gets them counted once; tills
// booking at once while the back office reads the card lose no movement;
// two back offices folding the same waiting changes (of the card, of the
// turnover) at once count each once.

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kodovi.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/kraj_dana_posao.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "podrska/promet.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

namespace {

constexpr int ARTIKALA = 7;   // 1..6 and one without movements

void sql(const QSqlDatabase& db, const QString& s, const QVariantMap& p = {})
{
    Baza::izvrsi(db, s, p);
}

// The card against the catalogue's query over every movement: the same
// columns of the same types, the same rows in the same order, numbers
// within 1e-6 (an exact decimal sum against a binary one), NULLs alike; and
// the last balance is the article's stock today.
QString razlika(const QSqlDatabase& db, int sifra)
{
    const Skup novi = PreglediPosao::karticaRobe(db, sifra);
    Upit u = Katalog::upit(QStringLiteral("QLagerPromet1"));
    u.postavi(QStringLiteral("SR"), sifra);
    const Skup stari = u.otvori(db);
    const QString gde = QStringLiteral("article %1: ").arg(sifra);
    if (const QString r = Promet::razlika(novi, stari); !r.isEmpty())
        return gde + r;
    if (novi.brojRedova() > 0) {
        const QVariant lager = novi.vrednost(novi.brojRedova() - 1, QStringLiteral("LAGER"));
        const double danas = Baza::vrednost(db, QStringLiteral(
            "SELECT COALESCE((SELECT Stanje FROM lager_stanje WHERE SifraRobe = :A), 0)"), {{QStringLiteral("A"), sifra}}).toDouble();
        // (A NULL quantity leaves a NULL balance on the card, as the
        // catalogue's query does, but none in the stock.)
        const bool nule = Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM promet WHERE SifraRobe = :A AND (UlazKol IS NULL OR IzlazKol IS NULL)"),
            {{QStringLiteral("A"), sifra}}).toInt() > 0;
        if (!nule && qAbs(lager.toDouble() - danas) > 1e-6)
            return gde + QStringLiteral("last balance %1, stock today %2").arg(lager.toString()).arg(danas);
    }
    return {};
}

using Promet::knjizi;
using Promet::prodaj;
using Promet::storniraj;

const QDate DAN(2024, 5, 10);

QDateTime u(int dana, int sat = 12)
{
    return QDateTime(DAN.addDays(dana), QTime(sat, 0));
}

} // namespace

class TstKarticaRobe : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    void sveKartice(const char* gde)
    {
        for (int a = 1; a <= ARTIKALA; ++a) {
            const QString r = razlika(db, a);
            QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(": ") + r));
        }
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM kartica_promene")).toInt(), 0);
    }

    // Every way the movements change, each followed by the cards.
    void istorija()
    {
        // Opening stock, receipts at two prices on one day, sales of goods
        // and of an own product (its input and its raw materials by recipe).
        knjizi(db, 1, u(-30, 8), Kod::TipDok::Prijemnica, 1, 50, 0, 100);
        knjizi(db, 2, u(-30, 9), Kod::TipDok::Prijemnica, 1, 0.1, 0, 110);
        knjizi(db, 3, u(-30, 9), Kod::TipDok::Prijemnica, 3, 10, 0, 20);
        knjizi(db, 4, u(-30, 9), Kod::TipDok::Prijemnica, 4, 5, 0, 30);
        prodaj(db, 101, u(0), {{1, 2}, {2, 1}, {5, 3}});
        prodaj(db, 102, u(0, 23), {{1, 0.2}, {2, 2}});
        prodaj(db, 103, u(1), {{1, 0.3}, {6, 1}});
        prodaj(db, 104, u(1), {{1, 1}}, 120);
        sveKartice("receipts and sales");

        // A revaluation and a write-off; a storno of a sale with a recipe.
        knjizi(db, 5, u(2), Kod::TipDok::Nivelacija, 1, 0, 0, 130);
        knjizi(db, 6, u(2), Kod::TipDok::Otpis, 3, 0, 0.5, 20);
        storniraj(db, 102);
        storniraj(db, 103);
        sveKartice("revaluation, write-off, storno");

        // Rows corrected: re-dated (into a group that exists and out of one),
        // re-priced, moved to another article, quantity emptied and set
        // again, undated, without price or VAT; a change of nothing the card
        // shows; rows deleted.
        sql(db, QStringLiteral("UPDATE promet SET DatumDok = DatumDok - INTERVAL 1 DAY WHERE BrDok = 104"));
        sql(db, QStringLiteral("UPDATE promet SET Cena = 99.5, KnjigovCena = 90 WHERE BrDok = 2"));
        sql(db, QStringLiteral("UPDATE promet SET SifraRobe = 6 WHERE BrDok = 101 AND SifraRobe = 5"));
        sql(db, QStringLiteral("UPDATE promet SET IzlazKol = NULL WHERE BrDok = 101 AND SifraRobe = 6"));
        sql(db, QStringLiteral("UPDATE promet SET IzlazKol = 2.5 WHERE BrDok = 101 AND SifraRobe = 6"));
        sql(db, QStringLiteral("INSERT INTO promet (DatumDok, BrDok, TipDok, UlazKol, IzlazKol, SifraRobe, Cena, KnjigovCena, PDV)"
                               " VALUES (NULL, 7, 100, 3, 0, 4, 30, 30, 20), ('2024-05-12', 8, 100, 1, 0, 4, NULL, 30, NULL),"
                               " ('2024-05-12', 9, 100, 2, 0, 4, 0, 30, 0), ('2024-05-12', 10, 100, 1, 0, 4, NULL, NULL, NULL)"));
        sql(db, QStringLiteral("UPDATE promet SET Kasa = 5, STO = 3, VremeUneto = NOW() WHERE SifraRobe = 1"));
        sql(db, QStringLiteral("DELETE FROM promet WHERE BrDok = 3"));
        sql(db, QStringLiteral("UPDATE promet SET DatumDok = NULL WHERE BrDok = 4"));
        sveKartice("rows corrected and deleted");

        // A NULL quantity on the card (the group's sum and the balance from
        // it are NULL, as the catalogue has them).
        sql(db, QStringLiteral("UPDATE promet SET UlazKol = NULL WHERE BrDok = 9"));
        sveKartice("a NULL quantity");
        sql(db, QStringLiteral("UPDATE promet SET UlazKol = 2 WHERE BrDok = 9"));
        sveKartice("the quantity set again");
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
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, NabCena, Kolicina_Lager) VALUES"
            " (1, 'Kafa', 1, 1, 'kom', 40, 0), (2, 'Pica', 2, 1, 'kom', 0, 0), (3, 'Brasno', 3, 1, 'kg', 10, 0),"
            " (4, 'Sir', 3, 1, 'kg', 20, 0), (5, 'Sok', 1, 1, 'kom', 30, 0), (6, 'Vino', 1, 0.75, 'l', 50, 0),"
            " (7, 'Nista', 1, 1, 'kom', 0, 0)"));
        sql(db, QStringLiteral("INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (2, 3, 0.25), (2, 4, 0.1)"));
    }

    // Every write path against the catalogue's query over every movement.
    void kaoReferenca()
    {
        istorija();
    }

    // The card reads its groups from the kept sums, not the movements: a sum
    // put off by hand shows on the card.
    void citaZbirove()
    {
        knjizi(db, 1, u(0), Kod::TipDok::Prijemnica, 1, 5, 0, 100);
        Shema::saberiKarticu(db);
        sql(db, QStringLiteral("UPDATE kartica_robe SET Ulaz = Ulaz + 1 WHERE SifraRobe = 1"));
        const Skup k = PreglediPosao::karticaRobe(db, 1);
        QCOMPARE(k.brojRedova(), 1);
        QCOMPARE(k.vrednost(0, QStringLiteral("ULAZ")).toDouble(), 6.0);
        QCOMPARE(k.vrednost(0, QStringLiteral("DATUM_P")).toString(), QStringLiteral("10.05.2024"));
    }

    // Reading a day on the end-of-day screen folds the card's changes in.
    void danSabira()
    {
        prodaj(db, 101, u(0), {{1, 2}, {2, 1}});
        const QString naCekanju = QStringLiteral("SELECT COUNT(*) FROM kartica_promene");
        QVERIFY(Baza::vrednost(db, naCekanju).toInt() > 0);
        QVERIFY(KrajDanaPosao::ucitajDan(db, DAN, QStringLiteral("1")).ucitan);
        QCOMPARE(Baza::vrednost(db, naCekanju).toInt(), 0);
        sveKartice("a day read");
    }

    // A database made before the sums (no tables, no triggers) gets them
    // once, counted from the movements (a change left in a changes table of
    // its own is not counted twice); a missing trigger is made again and the
    // sums counted anew, whatever they held.
    void postojecaBaza()
    {
        for (const char* o : {"promet_kartica_ai", "promet_kartica_ad", "promet_kartica_au"})
            sql(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(o)));
        sql(db, QStringLiteral("DROP TABLE kartica_robe, kartica_promene"));
        knjizi(db, 1, u(-3), Kod::TipDok::Prijemnica, 1, 20, 0, 100);
        prodaj(db, 101, u(0), {{1, 2}, {2, 1}});
        prodaj(db, 102, u(0), {{1, 0.5}});
        Shema::napravi(db);
        sveKartice("schema made on an older database");
        istorija();

        sql(db, QStringLiteral("DROP TRIGGER promet_kartica_au"));
        sql(db, QStringLiteral("UPDATE promet SET IzlazKol = IzlazKol + 1 WHERE SifraRobe = 1"));
        sql(db, QStringLiteral("UPDATE kartica_robe SET Ulaz = Ulaz + 1, Redova = Redova + 1"));
        sql(db, QStringLiteral("INSERT INTO kartica_promene (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, Ulaz, Izlaz,"
                               " Ulaza, Izlaza, Redova) VALUES (1, '2024-05-10', 100, 0, 20, 0, 7, 0, 1, 1, 1)"));
        Shema::napravi(db);
        sveKartice("a missing trigger made again");
    }

    // Two back offices fold the same waiting changes at once while a third
    // connection holds the sum's row: the first locks the changes and waits
    // for the sum, the second waits for the changes, finds them folded and
    // adds nothing.  Each change is counted once.
    void dvaSabiranjaIstovremeno_data()
    {
        QTest::addColumn<bool>("kartica");
        QTest::newRow("kartica robe") << true;
        QTest::newRow("promet operatera") << false;
    }

    void dvaSabiranjaIstovremeno()
    {
        QFETCH(bool, kartica);
        // One change folded (the sum's row is there), five more waiting.
        const auto promena = [&](int i) {
            if (kartica)
                knjizi(db, i, u(0), Kod::TipDok::Prijemnica, 1, 1, 0, 100);
            else
                sql(db, QStringLiteral(
                    "INSERT INTO prodaja_racuni_promene (Datum, Deo, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica,"
                    " Cek, Racuna) VALUES ('2024-05-10', 0, 1, 100, 0, 100, 0, 0, 1)"));
        };
        const auto saberi = [kartica](const QSqlDatabase& veza) {
            kartica ? Shema::saberiKarticu(veza) : Shema::saberiProdaju(veza);
        };
        const QString zbir = kartica ? QStringLiteral("SELECT SUM(Ulaz) FROM kartica_robe WHERE SifraRobe = 1")
                                     : QStringLiteral("SELECT SUM(Racuna) FROM promet_operatera");
        promena(1);
        saberi(db);
        for (int i = 2; i <= 6; ++i)
            promena(i);

        QString kvar;
        {
            QSqlDatabase drzi = TestBaza::jos(QStringLiteral("drzi_zbir"));
            Transakcija t(drzi);
            Baza::izvrsi(drzi, QStringLiteral("SELECT * FROM %1 FOR UPDATE")
                                   .arg(kartica ? QStringLiteral("kartica_robe") : QStringLiteral("promet_operatera")));
            auto prvi = Sala::uNiti(QStringLiteral("sabira1"), saberi);
            auto drugi = Sala::uNiti(QStringLiteral("sabira2"), saberi);
            if (!Sala::cekajBravu(db, 10000, 2))
                kvar = QStringLiteral("the two folds did not both wait");
            t.commit();
            for (auto* k : {prvi.get(), drugi.get()})
                if (const QString z = k->zavrsi(); !z.isEmpty())
                    kvar = z;
            drzi.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("drzi_zbir"));
        QVERIFY2(kvar.isEmpty(), qPrintable(kvar));
        QCOMPARE(Baza::vrednost(db, zbir).toInt(), 6);
        if (kartica)
            sveKartice("two back offices folding");
    }

    // Four tills book sales and receipts of the same articles on the same
    // day at once while a fifth reads the cards (folding the changes in):
    // every movement is on the cards, none twice.
    void kaseIstovremeno()
    {
        std::atomic<bool> gotovo{false};
        std::atomic<int> pisu{4};
        QCOMPARE(Sala::naKasama(5, [&](int k, const QSqlDatabase& veza) {
            if (k == 4) {
                while (!gotovo.load())
                    for (int a = 1; a <= 3; ++a)
                        PreglediPosao::karticaRobe(veza, a);
                return;
            }
            // The reader stops when the last writer ends, however it ends.
            struct Kraj {
                std::atomic<int>& pisu;
                std::atomic<bool>& gotovo;
                ~Kraj() { if (--pisu == 0) gotovo = true; }
            } kraj{pisu, gotovo};
            for (int i = 0; i < 30; ++i) {
                for (int pokusaj = 0;; ++pokusaj) {
                    try {
                        if (i % 3 == 0)
                            knjizi(veza, 1000 * (k + 1) + i, u(0, 8), Kod::TipDok::Prijemnica, 1 + (k + i) % 3, 1.5, 0, 100);
                        else
                            prodaj(veza, 1000 * (k + 1) + i, u(i % 2),
                                   k % 2 ? QList<std::pair<int, double>>{{3, 0.1}, {2, 1}, {1, 1}}
                                         : QList<std::pair<int, double>>{{1, 0.2}, {2, 1}, {3, 1}});
                        break;
                    } catch (const BazaGreska& e) {
                        if (!e.zakljucavanje() || pokusaj > 5)
                            throw;
                    }
                }
            }
        }), QStringList());
        sveKartice("four tills and the back office");
    }
};

QTEST_GUILESS_MAIN(TstKarticaRobe)
#include "tst_kartica_robe.moc"
