// The kept sums' folds: what the tills' triggers appended to the changes
// tables is added into the sums a batch at a time and deleted.

#include "kod/baza/shema.h"

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema_delovi.h"

#include <QSqlQuery>
#include <QStringList>

#include <span>

namespace Shema {

namespace {

// What the card's sums take from a batch of changes (%1: their Ids).
const char* const SABERI_PROMENE_KARTICE[] = {
    "INSERT INTO " QM_KARTICA_KOLONE
    " SELECT SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, SUM(Ulaz), SUM(Izlaz), SUM(Ulaza), SUM(Izlaza), SUM(Redova)"
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"
    " ON DUPLICATE KEY UPDATE kartica_robe.Ulaz = kartica_robe.Ulaz + VALUES(Ulaz),"
    " kartica_robe.Izlaz = kartica_robe.Izlaz + VALUES(Izlaz), kartica_robe.Ulaza = kartica_robe.Ulaza + VALUES(Ulaza),"
    " kartica_robe.Izlaza = kartica_robe.Izlaza + VALUES(Izlaza), kartica_robe.Redova = kartica_robe.Redova + VALUES(Redova)",
    QM_KARTICA_MESEC_KOLONE QM_KARTICA_MESEC
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 4, 3, 2 ORDER BY 1, 4, 3, 2"
    " ON DUPLICATE KEY UPDATE kartica_mesec.Ulaz = kartica_mesec.Ulaz + VALUES(Ulaz),"
    " kartica_mesec.Izlaz = kartica_mesec.Izlaz + VALUES(Izlaz), kartica_mesec.Redova = kartica_mesec.Redova + VALUES(Redova)",
    QM_KARTICA_GODINA_KOLONE QM_KARTICA_GODINA("Datum")
    " FROM kartica_promene WHERE Id IN (%1) AND SifraRobe IS NOT NULL GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"
    " ON DUPLICATE KEY UPDATE kartica_godina.Ulaz = kartica_godina.Ulaz + VALUES(Ulaz),"
    " kartica_godina.Izlaz = kartica_godina.Izlaz + VALUES(Izlaz), kartica_godina.Redova = kartica_godina.Redova + VALUES(Redova)",
};

// What the sums take from a batch of changes (%1: their Ids).  The items'
// sums count the items with an article of the bills not on hold (the
// time view those with an entry time, the date view those with a date);
// the tables' sums (also per article, and a table's items) every item of
// a dated bill.
#define QM_ZBIR_DODAJ(t) " ON DUPLICATE KEY UPDATE " t ".Kolicina = " t ".Kolicina + VALUES(Kolicina), " \
    t ".Komada = " t ".Komada + VALUES(Komada), " t ".Redova = " t ".Redova + VALUES(Redova)"
#define QM_ZBIR_STOLA_ROBE(t) QM_ZBIR_DODAJ(t) ", " t ".Iznos = " t ".Iznos + VALUES(Iznos), " \
    t ".Iznosa = " t ".Iznosa + VALUES(Iznosa)"
const char* const SABERI_STAVKE[] = {
    "INSERT INTO prodaja_minut (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Vreme, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Vreme IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_minut"),
    "INSERT INTO prodaja_sat (Sat, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT LEFT(Vreme, 2), SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Vreme IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_sat"),
    "INSERT INTO prodaja_dan (Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Datum, Deo, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5" QM_ZBIR_DODAJ("prodaja_dan"),
    "INSERT INTO prodaja_mesec (Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada),"
    " SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND Cekanje = 0 AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_DODAJ("prodaja_mesec"),
    "INSERT INTO promet_stolova (Datum, Deo, BezStola, STO, Iznos, Iznosa, Redova)"
    " SELECT Datum, Deo, STO IS NULL, COALESCE(STO, 0), SUM(Iznos), SUM(Iznosa), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"
    " ON DUPLICATE KEY UPDATE promet_stolova.Iznos = promet_stolova.Iznos + VALUES(Iznos),"
    " promet_stolova.Iznosa = promet_stolova.Iznosa + VALUES(Iznosa),"
    " promet_stolova.Redova = promet_stolova.Redova + VALUES(Redova)",
    "INSERT INTO promet_stolova_robe (SifraRobe, Datum, Deo, BezStola, STO, Kolicina, Komada, Iznos, Iznosa, Redova)"
    " SELECT SifraRobe, Datum, Deo, STO IS NULL, COALESCE(STO, 0), SUM(Kolicina), SUM(Komada), SUM(Iznos), SUM(Iznosa),"
    " SUM(Redova) FROM prodaja_promene WHERE Id IN (%1) AND Datum IS NOT NULL AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5" QM_ZBIR_STOLA_ROBE("promet_stolova_robe"),
    "INSERT INTO promet_stolova_robe_mesec (SifraRobe, Mesec, BezStola, STO, Kolicina, Komada, Iznos, Iznosa, Redova)"
    " SELECT SifraRobe, Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, STO IS NULL, COALESCE(STO, 0), SUM(Kolicina),"
    " SUM(Komada), SUM(Iznos), SUM(Iznosa), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4" QM_ZBIR_STOLA_ROBE("promet_stolova_robe_mesec"),
    "INSERT INTO promet_stola_stavke (BezStola, STO, Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT STO IS NULL, COALESCE(STO, 0), Datum, Deo, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada),"
    " SUM(Redova) FROM prodaja_promene WHERE Id IN (%1) AND Datum IS NOT NULL AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7" QM_ZBIR_DODAJ("promet_stola_stavke"),
    "INSERT INTO promet_stola_stavke_mesec (BezStola, STO, Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
    " SELECT STO IS NULL, COALESCE(STO, 0), Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena,"
    " SUM(Kolicina), SUM(Komada), SUM(Redova) FROM prodaja_promene"
    " WHERE Id IN (%1) AND Datum IS NOT NULL AND SifraRobe IS NOT NULL"
    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6" QM_ZBIR_DODAJ("promet_stola_stavke_mesec"),
};
#undef QM_ZBIR_STOLA_ROBE
#undef QM_ZBIR_DODAJ
const char* const SABERI_RACUNE[] = {
    "INSERT INTO promet_operatera (Datum, Deo, BezKonobara, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)"
    " SELECT Datum, Deo, RacunNaplatio IS NULL, COALESCE(RacunNaplatio, 0), SUM(Ukupno), SUM(NaCekanju), SUM(Kes),"
    " SUM(Kartica), SUM(Cek), SUM(Racuna) FROM prodaja_racuni_promene WHERE Id IN (%1)"
    " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"
    " ON DUPLICATE KEY UPDATE promet_operatera.Ukupno = promet_operatera.Ukupno + VALUES(Ukupno),"
    " promet_operatera.NaCekanju = promet_operatera.NaCekanju + VALUES(NaCekanju),"
    " promet_operatera.Kes = promet_operatera.Kes + VALUES(Kes),"
    " promet_operatera.Kartica = promet_operatera.Kartica + VALUES(Kartica),"
    " promet_operatera.Cek = promet_operatera.Cek + VALUES(Cek),"
    " promet_operatera.Racuna = promet_operatera.Racuna + VALUES(Racuna)",
};

// One batch of the changes `promene` (the first SERIJA by Id, locked)
// added into the sums and deleted: how many it took.
constexpr int SERIJA = 5000;
qsizetype saberiSeriju(const QSqlDatabase& db, const QString& promene, std::span<const char* const> zbirovi)
{
    QStringList id;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Id FROM %1 ORDER BY Id LIMIT %2 FOR UPDATE").arg(promene).arg(SERIJA));
    while (q.next())
        id << q.value(0).toString();
    if (id.isEmpty())
        return 0;
    const QString lista = id.join(QLatin1Char(','));
    for (const char* z : zbirovi)
        Baza::izvrsi(db, QString::fromLatin1(z).arg(lista));
    Baza::izvrsi(db, QStringLiteral("DELETE FROM %1 WHERE Id IN (%2)").arg(promene, lista));
    return id.size();
}

// A batch at a time: the rows are locked in the order of their Id (a till
// still writing one is waited for; one rolled back is gone), and exactly
// those are added and deleted.  The tills only append, so they never wait
// here; two back offices folding at once take the rows in the same order.
void saberi(const QSqlDatabase& db, const QString& promene, std::span<const char* const> zbirovi)
{
    for (;;) {
        qsizetype n = 0;
        Baza::akcijaIliGreska(db, [&] { n = saberiSeriju(db, promene, zbirovi); });
        if (n < SERIJA)
            return;
    }
}

} // namespace

void saberiProdaju(const QSqlDatabase& db)
{
    // Whether anything waits, in one plain read (the view that finds
    // nothing pays one round trip).
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM prodaja_promene), EXISTS (SELECT 1 FROM prodaja_racuni_promene)"));
    if (!q.next())
        return;
    const bool stavke = q.value(0).toBool(), racuni = q.value(1).toBool();
    if (stavke)
        saberi(db, QStringLiteral("prodaja_promene"), SABERI_STAVKE);
    if (racuni)
        saberi(db, QStringLiteral("prodaja_racuni_promene"), SABERI_RACUNE);
}

void saberiKarticu(const QSqlDatabase& db)
{
    if (Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM kartica_promene)")).toBool())
        saberi(db, QStringLiteral("kartica_promene"), SABERI_PROMENE_KARTICE);
}

QString promeneZbira(const QString& promene, const QString& tabela)
{
    std::span<const char* const> zbirovi = SABERI_PROMENE_KARTICE;
    if (promene == QLatin1String("prodaja_promene"))
        zbirovi = SABERI_STAVKE;
    else if (promene == QLatin1String("prodaja_racuni_promene"))
        zbirovi = SABERI_RACUNE;
    const QString pocetak = QStringLiteral("INSERT INTO %1 (").arg(tabela);
    for (const char* z : zbirovi) {
        const QString sql = QString::fromLatin1(z);
        if (!sql.startsWith(pocetak))
            continue;
        const qsizetype od = sql.indexOf(QLatin1Char(')')) + 1;
        const qsizetype kraj = sql.indexOf(QStringLiteral(" ON DUPLICATE KEY UPDATE"));
        return sql.mid(od, kraj - od).arg(QStringLiteral("SELECT Id FROM %1").arg(promene));
    }
    throw BazaGreska(QStringLiteral("Zbir %1 nema promena u %2.").arg(tabela, promene));
}

} // namespace Shema
