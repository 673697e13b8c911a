// The turnover view by time of day reads the sums the schema keeps per
// minute and hour of the day (prodaja_minut, prodaja_sat).  Here it is
// compared with the catalogue's query over every item of every bill (the
// reference) after bills are opened, filled, paid, put on hold and taken
// back, cancelled, moved, split, re-timed and deleted, for windows at the
// exact minute, whole hours, an empty window and text that is not "hh:mm";
// a database made before the sums gets them counted once; tills writing at
// once leave them exact and never deadlock.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <algorithm>

namespace {

// The view as it read every item of every bill.
Skup referenca(const QSqlDatabase& db, const QString& od, const QString& doVremena)
{
    Upit u = Katalog::upit(QStringLiteral("QPromet_Robe"));
    u.setLine(6, QStringLiteral(
        "WHERE ((Substring(zaduzenje.UNETO,12,5)>=:D1) And (Substring(zaduzenje.UNETO,12,5)<=:D2))"));
    u.postavi(QStringLiteral("D1"), od.trimmed(), TipParametra::Tekst);
    u.postavi(QStringLiteral("D2"), doVremena.trimmed(), TipParametra::Tekst);
    return u.otvori(db);
}

using Red = QList<QVariant>;

QList<Red> redovi(const Skup& s)
{
    QList<Red> r;
    for (int i = 0; i < s.brojRedova(); ++i) {
        Red red;
        for (int k = 0; k < s.kolone().size(); ++k)
            red << s.vrednost(i, k);
        r << red;
    }
    return r;
}

// The view against the reference: the same columns and rows, largest value
// first and equal values by article and price (the reference leaves their
// order to the server); numbers equal within 1e-9 (an exact decimal sum
// against a binary sum of the rows), everything else equal.
QString razlika(const QSqlDatabase& db, const QString& od, const QString& doVremena)
{
    const Skup novi = PreglediPosao::poVremenu(db, od, doVremena);
    const Skup stari = referenca(db, od, doVremena);
    const QString gde = QStringLiteral("[%1 - %2] ").arg(od, doVremena);
    if (novi.kolone() != stari.kolone())
        return gde + novi.kolone().join(QLatin1Char(',')) + QStringLiteral(" <> ") + stari.kolone().join(QLatin1Char(','));
    const int ukupno = stari.kolone().indexOf(QStringLiteral("UKUPNO"));
    const int sifra = stari.kolone().indexOf(QStringLiteral("SifraRobe"));
    const int cena = stari.kolone().indexOf(QStringLiteral("Cena"));
    const auto redosled = [&](const Red& a, const Red& b) {
        // Values equal but for the residue of a binary sum are equal.
        const qint64 ua = qRound64(a[ukupno].toDouble() * 1e6), ub = qRound64(b[ukupno].toDouble() * 1e6);
        if (ua != ub)
            return ua > ub;
        if (a[sifra].toInt() != b[sifra].toInt())
            return a[sifra].toInt() < b[sifra].toInt();
        return a[cena].toDouble() < b[cena].toDouble();
    };
    QList<Red> s = redovi(stari);
    std::stable_sort(s.begin(), s.end(), redosled);
    QList<Red> n = redovi(novi);
    // (A window not given as "hh:mm" runs the catalogue's query, which
    // orders by the binary sums, residues and all.)
    static const QRegularExpression hhmm(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
    const bool zbirovi = hhmm.match(od.trimmed()).hasMatch() && hhmm.match(doVremena.trimmed()).hasMatch();
    if (zbirovi && !std::is_sorted(n.begin(), n.end(), redosled))
        return gde + QStringLiteral("not largest value first, then by article and price");
    std::stable_sort(n.begin(), n.end(), redosled);
    if (n.size() != s.size())
        return gde + QStringLiteral("%1 rows, reference %2").arg(n.size()).arg(s.size());
    for (int r = 0; r < s.size(); ++r)
        for (int k = 0; k < s[r].size(); ++k) {
            const QVariant& a = n[r][k];
            const QVariant& b = s[r][k];
            const bool broj = a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double;
            const bool isto = a.typeId() == b.typeId() && a.isNull() == b.isNull()
                              && (broj ? qAbs(a.toDouble() - b.toDouble()) < 1e-9 : a == b);
            if (!isto)
                return gde + QStringLiteral("row %1 %2: %3 <> %4").arg(r).arg(stari.kolone().at(k), a.toString(), b.toString());
        }
    return {};
}

// Every kept sum against the items' own, per minute and per hour.
QString zbiroviRazlika(const QSqlDatabase& db)
{
    Shema::saberiProdaju(db);
    const QString sveze = QStringLiteral(
        "SELECT SUBSTRING(z.UNETO, 12, %1) AS V, s.SifraRobe, s.Cena IS NULL AS B, COALESCE(s.Cena, 0) AS C,"
        " SUM(CAST(COALESCE(s.Kolicina, 0) AS DECIMAL(38,12))) AS K, COUNT(s.Kolicina) AS KO, COUNT(*) AS N"
        " FROM zaduzenje z JOIN zaduzenjestavke s ON s.BrojDokumenta = z.BrojDokumenta"
        " WHERE z.Storno = 0 AND z.NaCekanju = 0 AND z.UNETO IS NOT NULL AND s.SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4");
    QStringList r;
    for (const auto& [tabela, kolona, duzina] : {std::tuple{"prodaja_minut", "Vreme", 5}, std::tuple{"prodaja_sat", "Sat", 2}}) {
        const QString t = QString::fromLatin1(tabela), k = QString::fromLatin1(kolona);
        const QString sql = QStringLiteral(
            "SELECT COALESCE(GROUP_CONCAT(x), '') FROM ("
            " SELECT CONCAT(p.%2, '/', p.SifraRobe, '/', p.Cena) AS x FROM %1 p LEFT JOIN (%3) f"
            " ON f.V = p.%2 AND f.SifraRobe = p.SifraRobe AND f.B = p.BezCene AND f.C = p.Cena"
            " WHERE p.Redova <> COALESCE(f.N, 0) OR p.Komada <> COALESCE(f.KO, 0) OR p.Kolicina <> COALESCE(f.K, 0)"
            " UNION ALL SELECT CONCAT(f.V, '/', f.SifraRobe, '/', f.C, ' missing') FROM (%3) f LEFT JOIN %1 p"
            " ON f.V = p.%2 AND f.SifraRobe = p.SifraRobe AND f.B = p.BezCene AND f.C = p.Cena WHERE p.SifraRobe IS NULL) d")
            .arg(t, k, sveze.arg(duzina));
        const QString x = Sala::tekst(db, sql);
        if (!x.isEmpty())
            r << t + QStringLiteral(": ") + x;
    }
    return r.join(QStringLiteral("; "));
}

void sql(const QSqlDatabase& db, const QString& s, const QVariantMap& p = {})
{
    Baza::izvrsi(db, s, p);
}

// A bill `broj` entered at `uneto` with its items (article, quantity, price).
void racun(const QSqlDatabase& db, int broj, const QString& uneto,
           const QList<std::tuple<int, QVariant, QVariant>>& stavke, int naplaceno = 1)
{
    sql(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Naplaceno, UNETO)"
                           " VALUES (:B, DATE(:U), :N, :U)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("U"), uneto}, {QStringLiteral("N"), naplaceno}});
    for (const auto& [a, k, c] : stavke)
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, Naplaceno)"
                               " VALUES (:B, :A, :K, :C, :N)"),
            {{QStringLiteral("B"), broj}, {QStringLiteral("A"), a}, {QStringLiteral("K"), k},
             {QStringLiteral("C"), c}, {QStringLiteral("N"), naplaceno}});
}

const QStringList PROZORI[] = {
    {"10:00", "22:00"}, {"00:00", "23:59"}, {"10:15", "10:15"}, {"10:16", "11:14"}, {"09:59", "10:00"},
    {"11:00", "11:59"}, {"11:01", "12:58"}, {"10:15", "12:00"}, {"00:00", "00:00"}, {"23:59", "23:59"},
    {"22:00", "10:00"}, {" 10:00 ", "22:00 "}, {"10:60", "99:99"}, {"10:00", "24:00"}, {"9:00", "22:00"},
    {"10", "11:30"}, {"", ""},
};

} // namespace

class TstPreglediVreme : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    void sviProzori(const char* gde)
    {
        for (const QStringList& p : PROZORI) {
            const QString r = razlika(db, p[0], p[1]);
            QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(": ") + r));
        }
        const QString z = zbiroviRazlika(db);
        QVERIFY2(z.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(": ") + z));
    }

    // Bills over several dates at the edges of minutes and hours, then
    // every kind of change the tills and the back office make.
    void istorija()
    {
        racun(db, 1, QStringLiteral("2024-05-10 10:15:00"), {{1, 2, 100}, {2, 0.1, 250.5}, {1, 1, 100}});
        racun(db, 2, QStringLiteral("2024-04-01 10:15:59"), {{1, 0.2, 100}, {3, 1, 80}});
        racun(db, 3, QStringLiteral("2024-05-11 11:00:00"), {{2, 3, 250.5}, {4, 1, QVariant()}});
        racun(db, 4, QStringLiteral("2024-05-11 11:59:59"), {{5, QVariant(), 900}, {1, 4, 120}});
        racun(db, 5, QStringLiteral("2024-05-12 00:00:10"), {{1, 1, 100}, {9, 5, 10}});   // no such article
        racun(db, 6, QStringLiteral("2024-05-12 23:59:30"), {{3, 2, 80}, {4, 1, 150}});
        racun(db, 7, QStringLiteral("2024-05-13 12:59:00"), {{2, 1, 250.5}}, 0);          // open
        racun(db, 8, QStringLiteral("2024-05-13 09:59:59"), {{5, 0.75, 900}});
        racun(db, 9, QStringLiteral("2024-05-13 22:00:00"), {{1, 10, 100}});
        racun(db, 10, QStringLiteral("2024-05-13 13:30:00"), {{3, 1, 80}, {3, 2, 80}});
        sviProzori("bills written");

        // An item tapped onto the open bill, its price and quantity changed.
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena) VALUES (7, 4, 2, 150)"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET Cena = ROUND(Cena - Cena * 10 / 100) WHERE BrojDokumenta = 7"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET Kolicina = Kolicina + 1 WHERE BrojDokumenta = 7 AND SifraRobe = 4"));
        // Paid (nothing counted changes), then put on hold and taken back.
        sql(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1, Ukupno = 500 WHERE BrojDokumenta = 7"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1, Opis = 'x' WHERE BrojDokumenta = 7"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET NaCekanju = 500 WHERE BrojDokumenta = 2"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET NaCekanju = 500 WHERE BrojDokumenta = 8"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET Kes = NaCekanju, NaCekanju = 0 WHERE BrojDokumenta = 8"));
        // Cancelled; an item deleted; a bill deleted with its items.
        sql(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 3"));
        sql(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 1 AND SifraRobe = 2"));
        sql(db, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta = 6"));
        sql(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 6"));
        sviProzori("items and bills changed");

        // Moved to another bill, split onto a new one, re-timed, renumbered;
        // items whose bill comes later; a second header of one number.
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = 9 WHERE BrojDokumenta = 10 AND Kolicina = 2"));
        racun(db, 11, QStringLiteral("2024-05-14 10:15:30"), {});
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = 11, Tura = 1 WHERE BrojDokumenta = 4 AND SifraRobe = 1"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET UNETO = '2024-05-14 11:00:00' WHERE BrojDokumenta = 9"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET UNETO = '2024-06-01 10:15:45' WHERE BrojDokumenta = 1"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET UNETO = NULL WHERE BrojDokumenta = 5"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET BrojDokumenta = 12 WHERE BrojDokumenta = 10"));
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena) VALUES (13, 2, 2, 250.5)"));
        racun(db, 13, QStringLiteral("2024-05-15 21:59:59"), {{3, 1, 80}});
        racun(db, 9, QStringLiteral("2024-05-15 10:16:00"), {});
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena) VALUES (9, 4, 1, 150)"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET Kolicina = 2 WHERE BrojDokumenta = 9 AND SifraRobe = 4"));
        sviProzori("moved, split, re-timed");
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
            "INSERT INTO artikli (rbr, Naziv, BarKod, VrstaArtikli, UsluznaKolicina, JM, Kolicina_Lager) VALUES"
            " (1, 'Kafa', '111', 1, 1, 'kom', 5), (2, 'Pica', NULL, 2, 1, 'kom', 0), (3, 'Sok', '333', 1, 1, 'kom', 0),"
            " (4, 'Vino', '444', 1, 0.75, 'l', 2), (5, 'Pivo', '555', 1, 1, 'kom', 0)"));
    }

    // Every write path the tills and the back office take, against the
    // reference for every window.
    void kaoReferenca()
    {
        istorija();
    }

    // A database made before the sums (no tables, no triggers) gets them
    // once, counted from the rows; a missing trigger is made again and the
    // sums counted anew, whatever they held.
    void postojecaBaza()
    {
        for (const char* o : {"zaduzenjestavke_promene_ai", "zaduzenjestavke_promene_ad", "zaduzenjestavke_promene_au",
                              "zaduzenje_promene_ai", "zaduzenje_promene_ad", "zaduzenje_promene_au"})
            sql(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(o)));
        sql(db, QStringLiteral("DROP TABLE prodaja_minut, prodaja_sat, prodaja_promene"));
        racun(db, 1, QStringLiteral("2024-05-10 10:15:00"), {{1, 2, 100}, {2, 0.1, 250.5}});
        racun(db, 2, QStringLiteral("2024-05-11 11:30:00"), {{1, 0.2, 100}, {3, 1, QVariant()}});
        racun(db, 3, QStringLiteral("2024-05-11 11:31:00"), {{4, 1, 150}});
        sql(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 3"));
        // A trigger of an older schema that updated the sums in place goes.
        sql(db, QStringLiteral("CREATE TRIGGER zaduzenjestavke_prodaja_ai AFTER INSERT ON zaduzenjestavke"
                               " FOR EACH ROW UPDATE prodaja_sat SET Redova = Redova + 1"));
        Shema::napravi(db);
        sviProzori("schema made on an older database");
        istorija();

        sql(db, QStringLiteral("DROP TRIGGER zaduzenje_promene_au"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 1"));
        sql(db, QStringLiteral("UPDATE prodaja_sat SET Kolicina = Kolicina + 1"));
        Shema::napravi(db);
        sviProzori("a missing trigger made again");
    }

    // Four tills at once: bills opened in the same minutes with the same
    // articles in different orders, filled, paid, put on hold, cancelled,
    // moved and deleted.  Each change is one transaction run once, without
    // the runner's retries: the sums' triggers only append, so these tills
    // never wait for one another, and a deadlock between them fails here
    // instead of hiding in a retry (in-place sums deadlocked on two bills of
    // one minute written in different article orders).
    void kaseIstovremeno()
    {
        QCOMPARE(Sala::naKasama(4, [](int k, const QSqlDatabase& veza) {
            const auto jednom = [&](const std::function<void()>& posao) {
                Transakcija t(veza);
                posao();
                t.commit();
            };
            for (int i = 0; i < 30; ++i) {
                const int broj = 1000 * (k + 1) + i;
                const QString uneto = QStringLiteral("2024-05-10 %1:%2:00").arg(10 + i % 3).arg(i % 2 ? 59 : 0, 2, 10, QLatin1Char('0'));
                jednom([&] {
                    racun(veza, broj, uneto, {}, 0);
                    for (int j = 0; j < 4; ++j) {
                        const int a = 1 + (k % 2 ? 3 - j : j + i) % 5;
                        sql(veza, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena)"
                                                 " VALUES (:B, :A, :K, 100)"),
                            {{QStringLiteral("B"), broj}, {QStringLiteral("A"), a}, {QStringLiteral("K"), 0.1 * (j + 1)}});
                    }
                });
                jednom([&] {
                    const QVariantMap b{{QStringLiteral("B"), broj}};
                    switch (i % 5) {
                    case 0: sql(veza, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = :B"), b); break;
                    case 1: sql(veza, QStringLiteral("UPDATE zaduzenje SET NaCekanju = 10 WHERE BrojDokumenta = :B"), b); break;
                    case 2: sql(veza, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = :B"), b); break;
                    case 3:
                        sql(veza, QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = :B - 3 WHERE BrojDokumenta = :B"), b);
                        break;
                    default: sql(veza, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta = :B - 4"), b);
                    }
                });
            }
        }), QStringList());
        sviProzori("four tills");
    }
};

QTEST_GUILESS_MAIN(TstPreglediVreme)
#include "tst_pregledi_vreme.moc"
