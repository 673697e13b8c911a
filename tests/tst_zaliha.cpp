// The stock check against the ledger's formula on a generated house: the
// stock of an article is SUM(UlazKol) - SUM(IzlazKol) of its promet rows,
// less what unpaid items hold.  The check reads the balance the triggers
// keep; here it is compared with the sums themselves after inserts,
// corrections and deletions of ledger rows, settlements of several tills at
// once, items cancelled and bills put on hold.

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/roba/zaliha.h"
#include "kod/baza/shema.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

namespace {

constexpr int ARTIKALA = 40;

struct Formula {
    double stanje = 0;
    double zaduzeno = 0;
};

// The formula, straight from the rows, summed exactly (a binary sum's last
// digit depends on the order the server happens to read the rows in).
Formula formula(const QSqlDatabase& db, int artikal)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(CAST(UlazKol AS DECIMAL(38,12))), 0) - COALESCE(SUM(CAST(IzlazKol AS DECIMAL(38,12))), 0)"
        " FROM promet WHERE SifraRobe = :A),"
        " (SELECT COALESCE(SUM(Kolicina), 0) FROM zaduzenjestavke WHERE Naplaceno = 0 AND SifraRobe = :A)"),
        {{QStringLiteral("A"), artikal}});
    q.next();
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

bool blizu(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

class TstZaliha : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    Zaliha::Artikal artikal(int rbr)
    {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Naziv, VrstaArtikli, UsluznaKolicina FROM artikli WHERE rbr = :R"), {{QStringLiteral("R"), rbr}});
        q.next();
        return {rbr, q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble()};
    }

    Zaliha::Odluka proveri(int rbr, double kolicina)
    {
        Zaliha::Odluka o;
        Transakcija t(db);
        o = Zaliha::proveri(db, artikal(rbr), kolicina);
        t.rollback();
        return o;
    }

    // Every article: the balance equals the sums, and the check passes the
    // last unit and refuses one hundredth more with the formula's figures.
    void uporediSaFormulom(const char* gde)
    {
        // The kept sums and counts of the stock lists, every article at once.
        const QString razlike = Sala::tekst(db, QStringLiteral(
            "SELECT COALESCE(GROUP_CONCAT(l.SifraRobe), '') FROM lager_stanje l LEFT JOIN (SELECT SifraRobe,"
            " COALESCE(SUM(UlazKol), 0) AS U, COALESCE(SUM(IzlazKol), 0) AS I, COUNT(*) AS N FROM promet"
            " GROUP BY SifraRobe) p ON p.SifraRobe = l.SifraRobe WHERE ABS(l.Ulaz - COALESCE(p.U, 0)) > 1e-9"
            " OR ABS(l.Izlaz - COALESCE(p.I, 0)) > 1e-9 OR ABS(l.Stanje - l.Ulaz + l.Izlaz) > 1e-9"
            " OR l.Redova <> COALESCE(p.N, 0)"));
        QVERIFY2(razlike.isEmpty(), qPrintable(QStringLiteral("%1: sums differ for %2").arg(QLatin1String(gde), razlike)));
        for (int a = 1; a <= ARTIKALA; ++a) {
            const Formula f = formula(db, a);
            const double stanje = Sala::tekst(db, QStringLiteral(
                "SELECT COALESCE((SELECT Stanje FROM lager_stanje WHERE SifraRobe = :A), 0)"),
                {{QStringLiteral("A"), a}}).toDouble();
            QVERIFY2(blizu(stanje, f.stanje), qPrintable(QStringLiteral("%1: article %2 balance %3, sums %4")
                                                           .arg(QLatin1String(gde)).arg(a).arg(stanje).arg(f.stanje)));
            const Zaliha::Artikal art = artikal(a);
            const double slobodno = f.stanje / art.usluznaKolicina - f.zaduzeno;
            if (slobodno > 0.01) {
                const Zaliha::Odluka prolazi = proveri(a, std::floor(slobodno * 100) / 100);
                QVERIFY2(prolazi.ishod == Zaliha::Ishod::Prolazi,
                         qPrintable(QLatin1String(gde) + QStringLiteral(": ") + prolazi.poruka));
            }
            const double vise = std::max(0.0, std::ceil(slobodno * 100) / 100) + 0.01;
            const Zaliha::Odluka odbijeno = proveri(a, vise);
            QCOMPARE(odbijeno.ishod, Zaliha::Ishod::Odbijeno);
            const double prvo = vise * art.usluznaKolicina;
            const double potrebno = Zaliha::premasuje(prvo, f.stanje) ? prvo : prvo + f.zaduzeno * art.usluznaKolicina;
            QCOMPARE(odbijeno.poruka, Zaliha::porukaNedostaje(art.naziv, potrebno, f.stanje));
        }
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        Baza::izvrsi(db, QStringLiteral("SET SESSION max_recursive_iterations = 1000000"));
        // Goods sold by the piece, by the measure (0.03 of a bottle) and by
        // weight; the first three carry half of the history.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, MPCena, Tarifa, PDV)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " SELECT i, CONCAT('Artikal ', i), 1, CASE i %% 3 WHEN 0 THEN 0.03 WHEN 1 THEN 1 ELSE 0.25 END,"
            " 100, 3, 20 FROM n").arg(ARTIKALA).replace(QStringLiteral("%%"), QStringLiteral("%")));
        // A ledger of 30,000 rows: receipts in, sales out.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, IzlazKol)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
            " SELECT CURDATE() - INTERVAL (i MOD 700) DAY, IF(i MOD 10 = 0, 1, 200),"
            " IF(i MOD 2 = 0, 1 + i MOD 3, 1 + i MOD %1),"
            " IF(i MOD 10 = 0, 40 + (i MOD 7) * 0.5, 0),"
            " IF(i MOD 10 = 0, 0, CASE i MOD 4 WHEN 0 THEN 0.03 WHEN 1 THEN 1 WHEN 2 THEN 0.25 ELSE 2 END)"
            " FROM n").arg(ARTIKALA));
    }

    void posleUnosa() { uporediSaFormulom("inserted"); }

    // Corrections of ledger rows: a quantity changed, a row moved to
    // another article, rows deleted.
    void posleIspravki()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE promet SET IzlazKol = IzlazKol * 2 WHERE rbr MOD 97 = 0"));
        Baza::izvrsi(db, QStringLiteral("UPDATE promet SET SifraRobe = 1 + (SifraRobe MOD %1) WHERE rbr MOD 89 = 0")
                             .arg(ARTIKALA));
        Baza::izvrsi(db, QStringLiteral("UPDATE promet SET UlazKol = NULL WHERE rbr MOD 1009 = 0"));
        Baza::izvrsi(db, QStringLiteral("DELETE FROM promet WHERE rbr MOD 83 = 0"));
        uporediSaFormulom("corrected");
    }

    // Unpaid items: bills on tables, some items cancelled, a bill on hold
    // (its items stay unpaid and keep their stock).
    void posleStornaICekanja()
    {
        for (int r = 1; r <= 30; ++r) {
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
                " VALUES (:B, :A, :K, 100, :B, 0), (:B, :C, 2, 100, :B, 0)"),
                {{QStringLiteral("B"), 5000 + r}, {QStringLiteral("A"), 1 + r % ARTIKALA},
                 {QStringLiteral("C"), 1 + (r * 7) % ARTIKALA}, {QStringLiteral("K"), 1 + r % 4}});
        }
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta MOD 5 = 0"));   // storno
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Cekanje = 1 WHERE BrojDokumenta MOD 7 = 0"));
        uporediSaFormulom("storno and hold");
    }

    // Several tills post settlements of the same articles at once while
    // others correct rows: the balance stays the sums.
    void kaseIstovremeno()
    {
        QCOMPARE(Sala::naKasama(4, [](int k, const QSqlDatabase& veza) {
            for (int i = 0; i < 40; ++i) {
                QList<HcpStavka> stavke;
                for (int j = 0; j < 4; ++j) {
                    HcpStavka s;
                    s.sifra = 1 + (k + i + j * 3) % 6;
                    s.kolicina = 1 + j;
                    s.cena = 100;
                    s.pdv = 20;
                    s.tarifa = QStringLiteral("3");
                    stavke << s;
                }
                for (int pokusaj = 0;; ++pokusaj) {
                    try {
                        Transakcija t(veza);
                        const Knjizenje::Plan p = Knjizenje::plan(veza, stavke);
                        Knjizenje::zakljucaj(veza, p);
                        Knjizenje::proknjizi(veza, p, {90000 + 100 * k + i, 1, QDateTime::currentDateTime()});
                        if (i % 5 == 0)
                            Baza::izvrsi(veza, QStringLiteral(
                                "DELETE FROM promet WHERE BrDok = :B AND SifraRobe = :A"),
                                {{QStringLiteral("B"), 90000 + 100 * k + i}, {QStringLiteral("A"), stavke[0].sifra}});
                        t.commit();
                        break;
                    } catch (const BazaGreska& e) {
                        if (!e.zakljucavanje() || pokusaj > 5)
                            throw;
                    }
                }
            }
        }), QStringList());
        uporediSaFormulom("four tills");
    }

    // A database that had ledger rows before the triggers gets its balances
    // summed when the schema is made again.
    void shemaPonovoSabira()
    {
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER promet_lager_ai"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol) VALUES (2, 5.5)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE lager_stanje SET Stanje = 0"));
        Shema::napravi(db);
        uporediSaFormulom("schema made again");
    }

    // A database whose balances kept Stanje only gets the sums and counts of
    // the stock lists, counted from the rows, and triggers that keep them.
    void shemaDopunjujeStanje()
    {
        for (const char* o : {"promet_lager_ai", "promet_lager_ad", "promet_lager_au"})
            Baza::izvrsi(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(o)));
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE lager_stanje DROP COLUMN Ulaz, DROP COLUMN Izlaz, DROP COLUMN Redova"));
        Baza::izvrsi(db, QStringLiteral(
            "CREATE TRIGGER promet_lager_ai AFTER INSERT ON promet FOR EACH ROW"
            " INSERT INTO lager_stanje (SifraRobe, Stanje) VALUES (NEW.SifraRobe, NEW.UlazKol - NEW.IzlazKol)"
            " ON DUPLICATE KEY UPDATE Stanje = Stanje + VALUES(Stanje)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (3, 4.25, 1)"));
        Shema::napravi(db);
        Baza::izvrsi(db, QStringLiteral("DELETE FROM promet WHERE SifraRobe = 3 AND UlazKol = 4.25"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (2, 0, 0.5)"));
        uporediSaFormulom("balances completed");
    }
};

QTEST_GUILESS_MAIN(TstZaliha)
#include "tst_zaliha.moc"
