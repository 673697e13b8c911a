// The turnover views read the sums the schema keeps: the time view per
// minute and hour of the day (prodaja_minut, prodaja_sat), the views over
// business days per date and part of the day (by date: prodaja_dan, and
// per month prodaja_mesec; by table: promet_stolova; an article's tables:
// promet_stolova_robe and per month promet_stolova_robe_mesec; a table's
// items: promet_stola_stavke and _mesec; by waiter and a waiter's days:
// promet_operatera).  Here each is compared with the catalogue's query over every item of
// every bill (the reference) after bills are opened, filled, paid, put on
// hold and taken back, cancelled, moved, split, re-timed, re-dated and
// deleted, for windows at the exact minute, whole hours, an empty window
// and text that is not "hh:mm", and for single business days and ranges
// under both settings of the business day; a database made before the sums
// gets them counted once; tills writing at once leave them exact and never
// deadlock.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/shema.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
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

// A cell for sorting rows as a whole: numbers to the millionth (an exact
// decimal sum against a binary sum of the rows), NULL apart.
QString kljuc(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("~");
    if (v.typeId() == QMetaType::Double)
        return QString::number(qRound64(v.toDouble() * 1e6));
    return v.toString();
}

// A view over business days against its reference: the same columns of the
// same types, the same rows (numbers within 1e-6), and the view's rows in
// the order of its column `redosled` (descending when `opadajuce`).  A
// column in `bez` is left out of the rows (a value the statement takes
// from any one row of its group).
QString razlikaSkupova(const Skup& novi, const Skup& stari, const QString& gde, const QString& redosled, bool opadajuce,
                       const QString& bez = QString())
{
    if (novi.kolone() != stari.kolone())
        return gde + novi.kolone().join(QLatin1Char(',')) + QStringLiteral(" <> ") + stari.kolone().join(QLatin1Char(','));
    const auto celo = [](const Red& a, const Red& b) {
        for (int k = 0; k < a.size(); ++k)
            if (const int c = kljuc(a[k]).compare(kljuc(b[k])); c != 0)
                return c < 0;
        return false;
    };
    QList<Red> n = redovi(novi), s = redovi(stari);
    if (const int k = stari.kolone().indexOf(bez); k >= 0 && !bez.isEmpty())
        for (QList<Red>* l : {&n, &s})
            for (Red& r : *l)
                r[k] = QVariant();
    if (n.size() != s.size())
        return gde + QStringLiteral("%1 rows, reference %2").arg(n.size()).arg(s.size());
    const int r = novi.kolone().indexOf(redosled);
    for (int i = 1; i < n.size(); ++i) {
        const QVariant &a = n[i - 1][r], &b = n[i][r];
        const bool dobro = opadajuce ? (b.isNull() || (!a.isNull() && a.toDouble() >= b.toDouble() - 1e-6))
                                     : (!b.isNull() && (a.isNull() || kljuc(a) <= kljuc(b)));
        if (!dobro)
            return gde + QStringLiteral("rows %1, %2 out of order by %3").arg(i - 1).arg(i).arg(redosled);
    }
    std::sort(n.begin(), n.end(), celo);
    std::sort(s.begin(), s.end(), celo);
    for (int i = 0; i < s.size(); ++i)
        for (int k = 0; k < s[i].size(); ++k) {
            const QVariant &a = n[i][k], &b = s[i][k];
            const bool broj = a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double;
            const bool isto = a.typeId() == b.typeId() && a.isNull() == b.isNull()
                              && (broj ? qAbs(a.toDouble() - b.toDouble()) < 1e-6 : a == b);
            if (!isto)
                return gde + QStringLiteral("row %1 %2: %3 (%4) <> %5 (%6)").arg(i).arg(stari.kolone().at(k), a.toString(),
                    QString::fromLatin1(a.typeName()), b.toString(), QString::fromLatin1(b.typeName()));
        }
    return {};
}

// The views over business days against the catalogue's queries over every
// item of every bill, for a window.
QString razlikaPerioda(const QSqlDatabase& db, const PoslovniDan::Prozor& p, const QString& gde)
{
    QStringList r;
    const auto dodaj = [&](const QString& x) {
        if (!x.isEmpty())
            r << x;
    };
    Upit d = Katalog::upit(QStringLiteral("QPromet_Robe"));
    PoslovniDan::postaviRacune(d, 6, p);
    dodaj(razlikaSkupova(PreglediPosao::poDatumu(db, p), d.otvori(db), gde + QStringLiteral(" by date: "),
                         QStringLiteral("UKUPNO"), true));
    Upit s = Katalog::upit(QStringLiteral("Q_SVI_STOLOVI"));
    PoslovniDan::postaviRacune(s, 4, p);
    dodaj(razlikaSkupova(PreglediPosao::sviStolovi(db, p), s.otvori(db), gde + QStringLiteral(" tables: "),
                         QStringLiteral("UKUPNO"), true));
    // A table's items and an article's tables, of every table and article
    // the bills hold (and of none).
    for (const QVariant& sto : {QVariant(0), QVariant(1), QVariant(2), QVariant(3), QVariant(5), QVariant(7), QVariant(8)}) {
        Upit t = Katalog::upit(QStringLiteral("Q_BR_STOLA"));
        PoslovniDan::postaviRacune(t, 6, p);
        t.postavi(QStringLiteral("STO_BR"), sto);
        dodaj(razlikaSkupova(PreglediPosao::stavkeStola(db, p, sto.toInt()), t.otvori(db),
                             gde + QStringLiteral(" table %1: ").arg(sto.toInt()), QStringLiteral("UKUPNO"), true,
                             QStringLiteral("NaCekanju")));
    }
    for (int a : {1, 2, 3, 4, 5, 6, 9}) {
        Upit t = Katalog::upit(QStringLiteral("Q_STO_ARTIKLI"));
        PoslovniDan::postaviRacune(t, 7, p);
        t.postavi(QStringLiteral("SR"), a);
        dodaj(razlikaSkupova(PreglediPosao::stoloviArtikla(db, p, a), t.otvori(db),
                             gde + QStringLiteral(" tables of article %1: ").arg(a), QStringLiteral("UKUPNO"), true));
    }
    Upit o = Katalog::upit(QStringLiteral("QOperateri"));
    PoslovniDan::postaviRacune(o, 7, p);
    o.setLine(8, QString());
    dodaj(razlikaSkupova(PreglediPosao::operateri(db, p), o.otvori(db), gde + QStringLiteral(" waiters: "),
                         QStringLiteral("konobar"), false));
    for (int k : {1, 2, 3}) {
        Upit od = Katalog::upit(QStringLiteral("QOperateri1"));
        const QString dan = PoslovniDan::danRacuna(p);
        od.setLine(5, QStringLiteral("konobar.konobar, ") + dan + QStringLiteral(" as DatumDokumenta"));
        PoslovniDan::postaviRacune(od, 7, p);
        od.setLine(8, QStringLiteral("and konobar.rbr = :K"));
        od.setLine(10, QStringLiteral("Group by konobar.konobar, ") + dan);
        od.setLine(11, QStringLiteral("ORDER BY ") + dan);
        od.postavi(QStringLiteral("K"), k);
        dodaj(razlikaSkupova(PreglediPosao::operaterPoDanima(db, p, k), od.otvori(db),
                             gde + QStringLiteral(" waiter %1 by day: ").arg(k), QStringLiteral("DatumDokumenta"), false));
    }
    return r.join(QStringLiteral("; "));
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

// A bill `broj` entered, dated and timed at `uneto` with its items
// (article, quantity, price), on table broj % 4, collected by waiter
// broj % 3 (1, 2; 0 has no waiter), paid by cash or card by the number.
void racun(const QSqlDatabase& db, int broj, const QString& uneto,
           const QList<std::tuple<int, QVariant, QVariant>>& stavke, int naplaceno = 1)
{
    sql(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Naplaceno, UNETO,"
                           " RacunNaplatio, Ukupno, Kes, Kartica) VALUES (:B, DATE(:U), TIME(:U), :N, :U, :B % 3,"
                           " :B * 100.1, IF(:B % 2, :B * 100.1, 0), IF(:B % 2, 0, :B * 100.1))"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("U"), uneto}, {QStringLiteral("N"), naplaceno}});
    for (const auto& [a, k, c] : stavke)
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, Naplaceno, STO)"
                               " VALUES (:B, :A, :K, :C, :N, :B % 4)"),
            {{QStringLiteral("B"), broj}, {QStringLiteral("A"), a}, {QStringLiteral("K"), k},
             {QStringLiteral("C"), c}, {QStringLiteral("N"), naplaceno}});
}

// Business days and ranges of them (from, to), under "1" and "2".
const std::pair<QDate, QDate> PERIODI[] = {
    {{2024, 5, 10}, {2024, 5, 10}}, {{2024, 5, 11}, {2024, 5, 11}}, {{2024, 5, 12}, {2024, 5, 12}},
    {{2024, 5, 13}, {2024, 5, 13}}, {{2024, 5, 15}, {2024, 5, 15}}, {{2024, 5, 16}, {2024, 5, 16}},
    {{2024, 5, 11}, {2024, 5, 14}}, {{2024, 4, 1}, {2024, 6, 30}}, {{2024, 1, 1}, {2024, 12, 31}},
    {{2024, 7, 1}, {2024, 7, 31}}, {{2024, 5, 14}, {2024, 5, 11}}, {{2024, 5, 31}, {2024, 5, 31}},
    {{2024, 5, 1}, {2024, 5, 31}}, {{2024, 4, 30}, {2024, 6, 1}}, {{2024, 5, 2}, {2024, 6, 30}},
};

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
        for (const QString& rv : {QStringLiteral("1"), QStringLiteral("2")})
            for (const auto& [od, doDana] : PERIODI) {
                const QString r = razlikaPerioda(db, *PreglediPosao::period(od, doDana, rv),
                    QStringLiteral("[%1 %2 - %3]").arg(rv, od.toString(Qt::ISODate), doDana.toString(Qt::ISODate)));
                QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(gde) + QStringLiteral(": ") + r));
            }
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

        // Re-dated across 06:00 and to another day, undated, untimed;
        // collected by another waiter and paid anew; representation;
        // items moved to another table and onto no table.
        sql(db, QStringLiteral("UPDATE zaduzenje SET DatumDokumenta = '2024-05-16', VremeDokumenta = '05:59:59'"
                               " WHERE BrojDokumenta = 12"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET VremeDokumenta = '06:00:00' WHERE BrojDokumenta = 2"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET VremeDokumenta = NULL WHERE BrojDokumenta = 4"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET DatumDokumenta = NULL WHERE BrojDokumenta = 13"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET RacunNaplatio = 2, Kes = 0, Kartica = Ukupno WHERE BrojDokumenta = 9"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET RacunNaplatio = NULL WHERE BrojDokumenta = 11"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET Reprezentacija = 1 WHERE BrojDokumenta = 8"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET STO = 7 WHERE BrojDokumenta = 9"));
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET STO = NULL WHERE BrojDokumenta = 2"));
        sql(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO)"
                               " VALUES (11, NULL, 1, 40, 3), (11, 2, NULL, 40, 5)"));
        // The first nights of months (before 06:00 the day before's under "2").
        racun(db, 14, QStringLiteral("2024-06-01 03:00:00"), {{1, 3, 100}, {4, 1, 150}});
        racun(db, 15, QStringLiteral("2024-05-01 02:00:00"), {{3, 2, 80}});
        sviProzori("re-dated, re-collected, moved between tables");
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
        sql(db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Bojan')"));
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
        for (const char* o : {"zaduzenjestavke_zbir_ai", "zaduzenjestavke_zbir_ad", "zaduzenjestavke_zbir_au",
                              "zaduzenje_zbir_ai", "zaduzenje_zbir_ad", "zaduzenje_zbir_au"})
            sql(db, QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(o)));
        sql(db, QStringLiteral("DROP TABLE prodaja_minut, prodaja_sat, prodaja_promene, prodaja_racuni_promene,"
                               " prodaja_dan, prodaja_mesec, promet_stolova, promet_stolova_robe,"
                               " promet_stolova_robe_mesec, promet_stola_stavke, promet_stola_stavke_mesec,"
                               " promet_operatera"));
        racun(db, 1, QStringLiteral("2024-05-10 10:15:00"), {{1, 2, 100}, {2, 0.1, 250.5}});
        racun(db, 2, QStringLiteral("2024-05-11 11:30:00"), {{1, 0.2, 100}, {3, 1, QVariant()}});
        racun(db, 3, QStringLiteral("2024-05-11 11:31:00"), {{4, 1, 150}});
        sql(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 3"));
        // A trigger of an older schema that updated the sums in place goes,
        // and so does one that fed the time view alone, its changes table
        // (with a change in it) getting the columns of the other sums.
        sql(db, QStringLiteral("CREATE TRIGGER zaduzenjestavke_prodaja_ai AFTER INSERT ON zaduzenjestavke"
                               " FOR EACH ROW UPDATE prodaja_sat SET Redova = Redova + 1"));
        sql(db, QStringLiteral("CREATE TABLE prodaja_promene (Id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                               " Vreme CHAR(5) NOT NULL, SifraRobe INT NOT NULL, BezCene TINYINT NOT NULL,"
                               " Cena DOUBLE NOT NULL, Kolicina DECIMAL(38,12) NOT NULL, Komada INT NOT NULL,"
                               " Redova INT NOT NULL)"));
        sql(db, QStringLiteral("INSERT INTO prodaja_promene (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
                               " VALUES ('10:15', 1, 0, 100, 2, 1, 1)"));
        sql(db, QStringLiteral("CREATE TRIGGER zaduzenje_promene_ai AFTER INSERT ON zaduzenje FOR EACH ROW"
                               " INSERT INTO prodaja_promene (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
                               " VALUES ('10:15', 1, 0, 100, 2, 1, 1)"));
        Shema::napravi(db);
        sviProzori("schema made on an older database");
        istorija();

        sql(db, QStringLiteral("DROP TRIGGER zaduzenje_zbir_au"));
        sql(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 1"));
        sql(db, QStringLiteral("UPDATE prodaja_sat SET Kolicina = Kolicina + 1"));
        sql(db, QStringLiteral("UPDATE promet_stolova SET Iznos = Iznos + 1"));
        sql(db, QStringLiteral("UPDATE prodaja_mesec SET Kolicina = Kolicina + 1"));
        Shema::napravi(db);
        sviProzori("a missing trigger made again");

        // A database that kept the other sums before the tables' sums per
        // article: these made and every sum counted anew, changes waiting
        // to be folded included.
        sql(db, QStringLiteral("DROP TABLE promet_stolova_robe, promet_stolova_robe_mesec, promet_stola_stavke,"
                               " promet_stola_stavke_mesec"));
        racun(db, 20, QStringLiteral("2024-05-12 12:00:00"), {{1, 2, 100}, {4, 1, 150}});
        sql(db, QStringLiteral("UPDATE zaduzenjestavke SET STO = 3 WHERE BrojDokumenta = 14"));
        Shema::napravi(db);
        sviProzori("tables' sums per article made on an older database");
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
