#include "kod/baza/shema.h"

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"
#include "kod/baza/shema_delovi.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QList>
#include <QSqlQuery>

#include <span>
#include <tuple>

namespace Shema {

std::function<void(const QString&, int)> detalj::prekidBrojanja;
std::function<void(const QString&, qint64)> detalj::kriskaBrojanja;
std::function<void()> detalj::cekanjeOkidaca;
std::function<void()> detalj::citanjeOkidaca;
qint64 detalj::redovaPoDelu = 5000;

const QString PRVI_ARTIKAL = QStringLiteral("qm_prvi_artikal_3");

const QString& naCekanju()
{
    static const QString SQL = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM zaduzenje z WHERE z.BrojDokumenta = s.BrojDokumenta"
        " AND z.NaCekanju <> 0 AND z.Storno = 0)");
    return SQL;
}

QString izrazZaduzenogRobe(const QString& artikal, const QString& izuzeta)
{
    return QStringLiteral(
        "((SELECT COALESCE(SUM(Kolicina), 0) FROM zaduzenjestavke WHERE Naplaceno = 0 AND SifraRobe = %1 AND RBR <> %2)"
        " + (SELECT COALESCE(SUM(s.Kolicina), 0) FROM zaduzenjestavke s WHERE s.Cekanje = 1 AND s.SifraRobe = %1")
        .arg(artikal, izuzeta) + naCekanju() + QStringLiteral("))");
}

namespace {


// Every change of a promet row moves lager_stanje by the same amount in the
// same statement, hence the same transaction: the balance cannot be out of
// step with the rows, whoever writes them.
#define QM_LAGER_DODAJ \
    " ON DUPLICATE KEY UPDATE Stanje = Stanje + VALUES(Stanje), Ulaz = Ulaz + VALUES(Ulaz)," \
    " Izlaz = Izlaz + VALUES(Izlaz), Redova = Redova + VALUES(Redova)," \
    " UlazNivelacija = UlazNivelacija + VALUES(UlazNivelacija), IzlazNivelacija = IzlazNivelacija + VALUES(IzlazNivelacija)"
// The row's values: (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija,
// IzlazNivelacija), `z` the sign.  IF on a NULL TipDok takes the row as left
// out, as the book's `TipDok <> 300` does.
#define QM_LAGER_RED(r, z) \
    "(" r ".SifraRobe, " z "(COALESCE(" r ".UlazKol, 0) - COALESCE(" r ".IzlazKol, 0)), " z "COALESCE(" r ".UlazKol, 0), " \
    z "COALESCE(" r ".IzlazKol, 0), " z "1, IF(" r ".TipDok <> 300, 0, " z "COALESCE(" r ".UlazKol, 0)), " \
    "IF(" r ".TipDok <> 300, 0, " z "COALESCE(" r ".IzlazKol, 0)))"
#define QM_LAGER_UNOS " INSERT INTO lager_stanje (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija, IzlazNivelacija) VALUES "
const char* const OKIDACI[][2] = {
    {"promet_lager_ai",
     "CREATE TRIGGER promet_lager_ai AFTER INSERT ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("NEW", "")
         QM_LAGER_DODAJ},
    {"promet_lager_ad",
     "CREATE TRIGGER promet_lager_ad AFTER DELETE ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("OLD", "-")
         QM_LAGER_DODAJ},
    {"promet_lager_au",
     "CREATE TRIGGER promet_lager_au AFTER UPDATE ON promet FOR EACH ROW" QM_LAGER_UNOS QM_LAGER_RED("OLD", "-")
         ", " QM_LAGER_RED("NEW", "") QM_LAGER_DODAJ},
};
#undef QM_LAGER_UNOS
#undef QM_LAGER_RED
#undef QM_LAGER_DODAJ

// The kept sums of sales (prodaja_minut, prodaja_sat, prodaja_dan,
// prodaja_mesec, promet_stolova, promet_operatera) move with every change of what they
// count: an item written, changed in bill, article, price, quantity or
// table, or deleted; a bill made, deleted, or changed in number, storno,
// hold, the minute of its entry time, its date or part of the day, and for
// the waiters' sums in its collecting waiter, amounts or representation.
// A change of anything else (printed, a note) does nothing.  The triggers
// only append what changed to prodaja_promene and prodaja_racuni_promene,
// in the same statement; they never update a shared row.  (Updating the
// sums in place made tills deadlock: two bills of one minute or hour take
// the sums' rows in the order their items are written, and a waiter writes
// them in any order.)  An item's bill is read by a plain SELECT, without a
// lock (an item written at one till does not wait for a bill another till
// holds): the changes stay exact because the writers of one bill take
// turns on its row (kod/posao/zajednicko/otvoreni_racun.h).  Each sum
// takes from the changes what it counts (saberiProdaju).
// An item is appended with its bill when the bill is not storno.
#define QM_PRODAJA_BROJI(h) "(" h ".Storno = 0)"
// The bill's date and time as the business-day windows read it.
#define QM_PRODAJA_VREME(h) "TIMESTAMP(" h ".DatumDokumenta, IFNULL(" h ".VremeDokumenta, '00:00:00'))"
#define QM_PRODAJA_DATUM(h) "DATE(" QM_PRODAJA_VREME(h) ")"
#define QM_PRODAJA_DEO(h) "IFNULL(HOUR(" QM_PRODAJA_VREME(h) ") >= 6, 0)"
// The bill's columns of a change: entry minute, date, part of the day, hold.
#define QM_PRODAJA_RACUN_KOLONE(h) \
    "SUBSTRING(" h ".UNETO, 12, 5), " QM_PRODAJA_DATUM(h) ", " QM_PRODAJA_DEO(h) ", IF(" h ".NaCekanju = 0, 0, 1)"
// The item's columns, `z` the sign.
#define QM_PRODAJA_STAVKA_KOLONE(s, z) \
    s ".SifraRobe, " s ".Cena IS NULL, COALESCE(" s ".Cena, 0), " z "CAST(COALESCE(" s ".Kolicina, 0) AS DECIMAL(38,12)), " \
    z "(" s ".Kolicina IS NOT NULL), " z "1, " s ".STO, " z "CAST(COALESCE(" s ".Cena * " s ".Kolicina, 0) AS DECIMAL(38,12)), " \
    z "(" s ".Cena * " s ".Kolicina IS NOT NULL)"
#define QM_PRODAJA_KOLONE \
    " INSERT INTO prodaja_promene (Vreme, Datum, Deo, Cekanje, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova, STO, Iznos, Iznosa)"
// The pairs of bill `h` and item `s` that `izvor` (FROM ...) gives.
#define QM_PRODAJA_UNOS(h, s, z, izvor) \
    QM_PRODAJA_KOLONE " SELECT " QM_PRODAJA_RACUN_KOLONE(h) ", " QM_PRODAJA_STAVKA_KOLONE(s, z) " " izvor ";"
// The item `s` (NEW or OLD) with its bill: the bill read by a plain SELECT
// into variables, then one row; a number used by two bills counts pair by
// pair.  (The trigger declares the variables.)
#define QM_PRODAJA_STAVKA(s, z) \
    " SELECT COUNT(*), MIN(SUBSTRING(z.UNETO, 12, 5)), MIN(" QM_PRODAJA_DATUM("z") "), MIN(" QM_PRODAJA_DEO("z") ")," \
    " MIN(IF(z.NaCekanju = 0, 0, 1)) INTO n, v, d, e, c FROM zaduzenje z" \
    " WHERE z.BrojDokumenta = " s ".BrojDokumenta AND " QM_PRODAJA_BROJI("z") ";" \
    " IF n = 1 THEN" QM_PRODAJA_KOLONE " VALUES (v, d, e, c, " QM_PRODAJA_STAVKA_KOLONE(s, z) ");" \
    " ELSEIF n > 1 THEN" QM_PRODAJA_UNOS("z", s, z, "FROM zaduzenje z WHERE z.BrojDokumenta = " s ".BrojDokumenta AND " QM_PRODAJA_BROJI("z")) \
    " END IF;"
#define QM_PRODAJA_PROMENLJIVE " BEGIN DECLARE v CHAR(5); DECLARE d DATE; DECLARE e, c TINYINT; DECLARE n INT;"
// The bill `h` (NEW or OLD) with its items, when it counts.
#define QM_PRODAJA_RACUN(h, z) \
    " IF " QM_PRODAJA_BROJI(h) " THEN" \
    QM_PRODAJA_UNOS(h, "s", z, "FROM zaduzenjestavke s WHERE s.BrojDokumenta = " h ".BrojDokumenta") \
    " END IF;"
// The bill `h` for the waiters' sums: not storno, not representation, dated.
#define QM_PRODAJA_IZNOS(h, kolona, z) z "CAST(COALESCE(" h "." kolona ", 0) AS DECIMAL(38,12)), "
#define QM_PRODAJA_NAPLATA(h, z) \
    " IF " h ".Storno = 0 AND " h ".Reprezentacija = 0 AND " h ".DatumDokumenta IS NOT NULL THEN" \
    " INSERT INTO prodaja_racuni_promene (Datum, Deo, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)" \
    " VALUES (" QM_PRODAJA_DATUM(h) ", " QM_PRODAJA_DEO(h) ", " h ".RacunNaplatio, " QM_PRODAJA_IZNOS(h, "Ukupno", z) \
    QM_PRODAJA_IZNOS(h, "NaCekanju", z) QM_PRODAJA_IZNOS(h, "Kes", z) QM_PRODAJA_IZNOS(h, "Kartica", z) \
    QM_PRODAJA_IZNOS(h, "Cek", z) z "1); END IF;"
// What the items' sums read of a bill, and what the waiters' sums read.
#define QM_PRODAJA_ISTO(a, b) "(" a " <=> " b ")"
#define QM_PRODAJA_ISTI_DAN \
    QM_PRODAJA_ISTO(QM_PRODAJA_DATUM("OLD"), QM_PRODAJA_DATUM("NEW")) " AND " \
    QM_PRODAJA_ISTO(QM_PRODAJA_DEO("OLD"), QM_PRODAJA_DEO("NEW"))
#define QM_PRODAJA_ISTE_STAVKE \
    "OLD.BrojDokumenta <=> NEW.BrojDokumenta AND OLD.Storno <=> NEW.Storno AND (OLD.NaCekanju = 0) <=> (NEW.NaCekanju = 0)" \
    " AND SUBSTRING(OLD.UNETO, 12, 5) <=> SUBSTRING(NEW.UNETO, 12, 5) AND " QM_PRODAJA_ISTI_DAN
#define QM_PRODAJA_ISTA_NAPLATA \
    "OLD.Storno <=> NEW.Storno AND OLD.Reprezentacija <=> NEW.Reprezentacija AND OLD.RacunNaplatio <=> NEW.RacunNaplatio" \
    " AND OLD.Ukupno <=> NEW.Ukupno AND OLD.NaCekanju <=> NEW.NaCekanju AND OLD.Kes <=> NEW.Kes" \
    " AND OLD.Kartica <=> NEW.Kartica AND OLD.Cek <=> NEW.Cek AND " QM_PRODAJA_ISTI_DAN
// (Named apart from the triggers of older schemas, which napraviOkidace
// drops.)
const char* const OKIDACI_PRODAJE[][2] = {
    {"zaduzenjestavke_zbir_ai",
     "CREATE TRIGGER zaduzenjestavke_zbir_ai AFTER INSERT ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
         QM_PRODAJA_STAVKA("NEW", "") " END"},
    {"zaduzenjestavke_zbir_ad",
     "CREATE TRIGGER zaduzenjestavke_zbir_ad AFTER DELETE ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
         QM_PRODAJA_STAVKA("OLD", "-") " END"},
    {"zaduzenjestavke_zbir_au",
     "CREATE TRIGGER zaduzenjestavke_zbir_au AFTER UPDATE ON zaduzenjestavke FOR EACH ROW" QM_PRODAJA_PROMENLJIVE
     " IF NOT (OLD.BrojDokumenta <=> NEW.BrojDokumenta AND OLD.SifraRobe <=> NEW.SifraRobe AND OLD.Cena <=> NEW.Cena"
     " AND OLD.Kolicina <=> NEW.Kolicina AND OLD.STO <=> NEW.STO) THEN" QM_PRODAJA_STAVKA("OLD", "-")
         QM_PRODAJA_STAVKA("NEW", "") " END IF; END"},
    {"zaduzenje_zbir_ai",
     "CREATE TRIGGER zaduzenje_zbir_ai AFTER INSERT ON zaduzenje FOR EACH ROW BEGIN" QM_PRODAJA_RACUN("NEW", "")
         QM_PRODAJA_NAPLATA("NEW", "") " END"},
    {"zaduzenje_zbir_ad",
     "CREATE TRIGGER zaduzenje_zbir_ad AFTER DELETE ON zaduzenje FOR EACH ROW BEGIN" QM_PRODAJA_RACUN("OLD", "-")
         QM_PRODAJA_NAPLATA("OLD", "-") " END"},
    {"zaduzenje_zbir_au",
     "CREATE TRIGGER zaduzenje_zbir_au AFTER UPDATE ON zaduzenje FOR EACH ROW BEGIN"
     " IF NOT (" QM_PRODAJA_ISTE_STAVKE ") THEN" QM_PRODAJA_RACUN("OLD", "-") QM_PRODAJA_RACUN("NEW", "") " END IF;"
     " IF NOT (" QM_PRODAJA_ISTA_NAPLATA ") THEN" QM_PRODAJA_NAPLATA("OLD", "-") QM_PRODAJA_NAPLATA("NEW", "")
     " END IF; END"},
};
// The triggers of older databases: those that updated the sums in place,
// and those that kept the time view's sums alone.
const char* const STARI_OKIDACI_PRODAJE[] = {
    "zaduzenjestavke_prodaja_ai", "zaduzenjestavke_prodaja_ad", "zaduzenjestavke_prodaja_au",
    "zaduzenje_prodaja_ai",       "zaduzenje_prodaja_ad",       "zaduzenje_prodaja_au",
    "zaduzenjestavke_promene_ai", "zaduzenjestavke_promene_ad", "zaduzenjestavke_promene_au",
    "zaduzenje_promene_ai",       "zaduzenje_promene_ad",       "zaduzenje_promene_au",
};
// In the order counted: a part counted from another's sums after it, and the
// cheaper first, so the readers of most tables have them whole sooner.
const DeoBrojanja SABERI_PRODAJU[] = {
    {"promet_operatera",
     "INSERT INTO promet_operatera (Datum, Deo, BezKonobara, RacunNaplatio, Ukupno, NaCekanju, Kes, Kartica, Cek, Racuna)"
     " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", RacunNaplatio IS NULL,"
     " COALESCE(RacunNaplatio, 0), SUM(CAST(COALESCE(Ukupno, 0) AS DECIMAL(38,12))),"
     " SUM(CAST(COALESCE(NaCekanju, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(Kes, 0) AS DECIMAL(38,12))),"
     " SUM(CAST(COALESCE(Kartica, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(Cek, 0) AS DECIMAL(38,12))), COUNT(*)"
     " FROM zaduzenje WHERE Storno = 0 AND Reprezentacija = 0 AND DatumDokumenta IS NOT NULL AND %1"
     " GROUP BY 1, 2, 3, 4",
     "prodaja_racuni_promene"},
    {"promet_stolova",
     "INSERT INTO promet_stolova (Datum, Deo, BezStola, STO, Iznos, Iznosa, Redova)"
     " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", zaduzenjestavke.STO IS NULL,"
     " COALESCE(zaduzenjestavke.STO, 0),"
     " SUM(CAST(COALESCE(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
     " COUNT(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina), COUNT(*)"
     " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
     " WHERE zaduzenje.Storno = 0 AND zaduzenje.DatumDokumenta IS NOT NULL AND %1 GROUP BY 1, 2, 3, 4",
     "prodaja_promene"},
    {"prodaja_minut",
     "INSERT INTO prodaja_minut (Vreme, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT SUBSTRING(zaduzenje.UNETO, 12, 5), zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena IS NULL,"
     " COALESCE(zaduzenjestavke.Cena, 0), SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
     " COUNT(zaduzenjestavke.Kolicina), COUNT(*)"
     " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
     " WHERE zaduzenje.Storno = 0 AND zaduzenje.NaCekanju = 0 AND zaduzenje.UNETO IS NOT NULL"
     " AND zaduzenjestavke.SifraRobe IS NOT NULL AND %1 GROUP BY 1, 2, 3, 4",
     "prodaja_promene"},
    {"prodaja_sat",
     "INSERT INTO prodaja_sat (Sat, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT LEFT(Vreme, 2), SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada), SUM(Redova)"
     " FROM prodaja_minut WHERE %1 GROUP BY 1, 2, 3, 4"},
    {"prodaja_dan",
     "INSERT INTO prodaja_dan (Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ", zaduzenjestavke.SifraRobe,"
     " zaduzenjestavke.Cena IS NULL, COALESCE(zaduzenjestavke.Cena, 0),"
     " SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))), COUNT(zaduzenjestavke.Kolicina), COUNT(*)"
     " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
     " WHERE zaduzenje.Storno = 0 AND zaduzenje.NaCekanju = 0 AND zaduzenje.DatumDokumenta IS NOT NULL"
     " AND zaduzenjestavke.SifraRobe IS NOT NULL AND %1 GROUP BY 1, 2, 3, 4, 5",
     "prodaja_promene"},
    {"prodaja_mesec",
     "INSERT INTO prodaja_mesec (Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena, SUM(Kolicina), SUM(Komada),"
     " SUM(Redova) FROM prodaja_dan WHERE %1 GROUP BY 1, 2, 3, 4"},
    {"promet_stola_stavke",
     "INSERT INTO promet_stola_stavke (BezStola, STO, Datum, Deo, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT zaduzenjestavke.STO IS NULL, COALESCE(zaduzenjestavke.STO, 0), " QM_PRODAJA_DATUM("zaduzenje") ", "
     QM_PRODAJA_DEO("zaduzenje") ", zaduzenjestavke.SifraRobe, zaduzenjestavke.Cena IS NULL,"
     " COALESCE(zaduzenjestavke.Cena, 0), SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
     " COUNT(zaduzenjestavke.Kolicina), COUNT(*)"
     " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
     " WHERE zaduzenje.Storno = 0 AND zaduzenje.DatumDokumenta IS NOT NULL AND zaduzenjestavke.SifraRobe IS NOT NULL"
     " AND %1 GROUP BY 1, 2, 3, 4, 5, 6, 7",
     "prodaja_promene"},
    {"promet_stola_stavke_mesec",
     "INSERT INTO promet_stola_stavke_mesec (BezStola, STO, Mesec, SifraRobe, BezCene, Cena, Kolicina, Komada, Redova)"
     " SELECT BezStola, STO, Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, SifraRobe, BezCene, Cena, SUM(Kolicina),"
     " SUM(Komada), SUM(Redova) FROM promet_stola_stavke WHERE %1 GROUP BY 1, 2, 3, 4, 5, 6"},
    {"promet_stolova_robe",
     "INSERT INTO promet_stolova_robe (SifraRobe, Datum, Deo, BezStola, STO, Kolicina, Komada, Iznos, Iznosa, Redova)"
     " SELECT zaduzenjestavke.SifraRobe, " QM_PRODAJA_DATUM("zaduzenje") ", " QM_PRODAJA_DEO("zaduzenje") ","
     " zaduzenjestavke.STO IS NULL, COALESCE(zaduzenjestavke.STO, 0),"
     " SUM(CAST(COALESCE(zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))), COUNT(zaduzenjestavke.Kolicina),"
     " SUM(CAST(COALESCE(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina, 0) AS DECIMAL(38,12))),"
     " COUNT(zaduzenjestavke.Cena * zaduzenjestavke.Kolicina), COUNT(*)"
     " FROM zaduzenje INNER JOIN zaduzenjestavke ON zaduzenjestavke.BrojDokumenta = zaduzenje.BrojDokumenta"
     " WHERE zaduzenje.Storno = 0 AND zaduzenje.DatumDokumenta IS NOT NULL AND zaduzenjestavke.SifraRobe IS NOT NULL"
     " AND %1 GROUP BY 1, 2, 3, 4, 5",
     "prodaja_promene"},
    {"promet_stolova_robe_mesec",
     "INSERT INTO promet_stolova_robe_mesec (SifraRobe, Mesec, BezStola, STO, Kolicina, Komada, Iznos, Iznosa, Redova)"
     " SELECT SifraRobe, Datum - INTERVAL (DAYOFMONTH(Datum) - 1) DAY, BezStola, STO, SUM(Kolicina), SUM(Komada),"
     " SUM(Iznos), SUM(Iznosa), SUM(Redova) FROM promet_stolova_robe WHERE %1 GROUP BY 1, 2, 3, 4"},
};
#undef QM_PRODAJA_ISTA_NAPLATA
#undef QM_PRODAJA_ISTE_STAVKE
#undef QM_PRODAJA_ISTI_DAN
#undef QM_PRODAJA_ISTO
#undef QM_PRODAJA_NAPLATA
#undef QM_PRODAJA_IZNOS
#undef QM_PRODAJA_RACUN
#undef QM_PRODAJA_PROMENLJIVE
#undef QM_PRODAJA_STAVKA
#undef QM_PRODAJA_UNOS
#undef QM_PRODAJA_KOLONE
#undef QM_PRODAJA_STAVKA_KOLONE
#undef QM_PRODAJA_RACUN_KOLONE
#undef QM_PRODAJA_DEO
#undef QM_PRODAJA_DATUM
#undef QM_PRODAJA_VREME
#undef QM_PRODAJA_BROJI

// A database whose lager_stanje was made before it kept all of Ulaz, Izlaz,
// Redova and the price changes' sums gets the columns, and its triggers
// (which keep fewer) are dropped to be made again below with the sums
// counted anew.
void dopuniLagerStanje(const QSqlDatabase& db)
{
    QSqlQuery k = Baza::izvrsi(db, QStringLiteral(
        "SHOW COLUMNS FROM lager_stanje WHERE Field IN ('Ulaz', 'Izlaz', 'Redova', 'UlazNivelacija', 'IzlazNivelacija')"));
    int ima = 0;
    while (k.next())
        ++ima;
    if (ima == 5)
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE lager_stanje ADD COLUMN IF NOT EXISTS Ulaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Izlaz DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Redova INT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS UlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS IzlazNivelacija DECIMAL(38,12) NOT NULL DEFAULT 0"));
    for (const auto& o : OKIDACI)
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(o[0])));
}

// The changes table of a database made when it fed the time view alone
// gets the columns of the other sums (its rows, if any, are counted anew
// with the triggers that replace the old ones).
void dopuniProdajaPromene(const QSqlDatabase& db)
{
    QSqlQuery k = Baza::izvrsi(db, QStringLiteral("SHOW COLUMNS FROM prodaja_promene WHERE Field = 'Iznosa'"));
    if (k.next())
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE prodaja_promene MODIFY Vreme CHAR(5) NULL, MODIFY SifraRobe INT NULL,"
        " ADD COLUMN IF NOT EXISTS Datum DATE NULL, ADD COLUMN IF NOT EXISTS Deo TINYINT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Cekanje TINYINT NOT NULL DEFAULT 0, ADD COLUMN IF NOT EXISTS STO INT NULL,"
        " ADD COLUMN IF NOT EXISTS Iznos DECIMAL(38,12) NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS Iznosa INT NOT NULL DEFAULT 0"));
}

// The price layers of an open bill (the VIP card's discount, the web
// surcharge) are kept on its header: a database made before gets the two
// columns, looked up first so that a database that has them takes no lock.
void dopuniZaduzenje(const QSqlDatabase& db)
{
    if (Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = 'zaduzenje' AND COLUMN_NAME IN ('VipKartica', 'SlojeviCena')")).toInt() == 2)
        return;
    Baza::izvrsi(db, QStringLiteral(
        "ALTER TABLE zaduzenje ADD COLUMN IF NOT EXISTS VipKartica INT NOT NULL DEFAULT 0,"
        " ADD COLUMN IF NOT EXISTS SlojeviCena TEXT NULL"));
}

// A database made before gets the prices a percentage change set beside
// those it replaced (its kept rows, without them, restore as they did) and
// the generation of its documents (its journal lines are of generation 0)
// and the receipt journal's rows of their own; looked up first so that a
// database that has them takes no lock.
void dopuniKolone(const QSqlDatabase& db)
{
    const auto ima = [&db](const char* tabela, const char* kolona) {
        return Baza::vrednost(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = :T AND COLUMN_NAME = :K"),
            {{QStringLiteral("T"), QString::fromLatin1(tabela)}, {QStringLiteral("K"), QString::fromLatin1(kolona)}})
            .toInt() == 1;
    };
    if (!ima("cene_prethodne", "CenaDnevnaNova"))
        Baza::izvrsi(db, QStringLiteral(
            "ALTER TABLE cene_prethodne ADD COLUMN IF NOT EXISTS MPCenaNova DOUBLE NULL,"
            " ADD COLUMN IF NOT EXISTS CenaNova DOUBLE NULL, ADD COLUMN IF NOT EXISTS CenaDnevnaNova DOUBLE NULL"));
    if (!ima("broj", "Generacija"))
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE broj ADD COLUMN IF NOT EXISTS Generacija INT NOT NULL DEFAULT 0"));
    if (!ima("naplata_dnevnik", "Oznaka")) {
        // The journal's rows were one per till, file name and bill (a
        // gateway of one fixed name shared one between its receipts); each
        // delivery now has its own, by its mark.  The rows kept get the mark
        // their lines are given (NaplataDnevnik::staraOznaka), so a line
        // handed over again finds its row.
        Baza::izvrsi(db, QStringLiteral(
            "ALTER TABLE naplata_dnevnik ADD COLUMN IF NOT EXISTS Oznaka VARCHAR(40) NULL,"
            " ADD COLUMN IF NOT EXISTS Stavke TEXT NULL, ADD COLUMN IF NOT EXISTS Opis VARCHAR(200) NULL,"
            " DROP INDEX IF EXISTS ux_naplata_dnevnik"));
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE naplata_dnevnik SET Oznaka = SHA1(CONCAT_WS(CHAR(9), DATE_FORMAT(Kada, '%Y-%m-%d %H:%i:%s'),"
            " Racun, BrojKase, FajlRacuna)) WHERE Oznaka IS NULL"));
    }
    Baza::izvrsi(db, QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS ux_naplata_dnevnik_isporuka ON naplata_dnevnik (BrojKase, Oznaka)"));
}

// The kinds of kept sums, as their marks in zbirovi_brojanje name them.
const char* const LAGER = "lager";
const char* const PRODAJA = "prodaja";
const char* const KARTICA = "kartica";

QVariantMap vrstaBrojanja(const char* vrsta) { return {{QStringLiteral("V"), QString::fromLatin1(vrsta)}}; }

// `posao` under the lock of counts of `vrsta`: tills that make their schema
// at once take turns (the second finds the first one's triggers and sums).
// With `cekanje` 0 a lock another till holds is not waited for: false, and
// nothing is done.
constexpr int DUGO_CEKANJE = 86400;
template <typename F>
bool podBravomBrojanja(const QSqlDatabase& db, const char* vrsta, F&& posao, int cekanje = DUGO_CEKANJE)
{
    if (Baza::vrednost(db, QStringLiteral("SELECT GET_LOCK(%1, %2)").arg(bravaBrojanja(":V")).arg(cekanje),
                       vrstaBrojanja(vrsta))
            .toInt() != 1) {
        if (cekanje == 0)
            return false;
        throw BazaGreska(QStringLiteral("Zbirovi (%1) se već broje na drugoj kasi.").arg(QLatin1String(vrsta)));
    }
    const auto pusti = [&] {
        Baza::izvrsi(db, QStringLiteral("DO RELEASE_LOCK(%1)").arg(bravaBrojanja(":V")), vrstaBrojanja(vrsta));
    };
    try {
        posao();
    } catch (...) {
        pusti();
        throw;
    }
    pusti();
    return true;
}

// Whether a count of `vrsta` is marked.
bool oznaceno(const QSqlDatabase& db, const char* vrsta)
{
    return Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM zbirovi_brojanje WHERE Vrsta = :V)"),
                          vrstaBrojanja(vrsta)).toBool();
}

// The mark of a count of `vrsta` begun.
void oznaciBrojanje(const QSqlDatabase& db, const char* vrsta)
{
    Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO zbirovi_brojanje (Vrsta) VALUES (:V)"), vrstaBrojanja(vrsta));
}

void javi(const Korak& korak, const char* opis, int procenat = -1)
{
    if (korak)
        korak(QString::fromUtf8(opis), procenat);
}

// A count of kept sums anew: its kind, its parts in the order they are
// counted (a part counted from another's sums after it), and the stage it
// is told as.
struct Brojanje {
    const char* vrsta;
    std::span<const DeoBrojanja> delovi;
    const char* opis;
    // The fold of what the triggers appended (none: the stock balance).
    void (*saberiPromene)(const QSqlDatabase&) = nullptr;
};

// The sums of a kind counted anew from the rows, a part at a time
// (izbrojDeo: no lock on the ledger, the sums made equal to the part's
// count beside the tills' writes, which the triggers keep reaching every
// sum, counted or not yet), a part counted from another's sums after it.
// Once all are counted every sum equals a plain count.  The mark is there
// before the first statement (written again here) and deleted after the
// last: a count killed between two leaves it, and the next start counts
// the kind again.  How far it is goes to `korak`.
// A count stopped between two slices (the till closing): its mark stays.
struct Zaustavljeno {};

void saberiPoDelovima(const QSqlDatabase& db, const Brojanje& b, const Korak& korak,
                      const std::function<bool()>& stani = {})
{
    oznaciBrojanje(db, b.vrsta);
    const QString vrsta = QString::fromLatin1(b.vrsta);
    // The count holds its kind's lock from its mark to its end.  A session
    // lost between two slices (the server restarted, the network broke) is
    // reopened by the next statement without it, and another till may
    // count the kind now: this count stops, its mark kept, and is taken up
    // again under the lock (brojanje_pozadina.h).
    // A restore under way at another till (its server lock, named as
    // BekapPosao::imeBrave names it) replaces the sums: the count gives way
    // between two slices, its mark kept, and is taken up after it.
    const QString drziBravu = QStringLiteral(
        "SELECT IS_USED_LOCK(%1) <=> CONNECTION_ID(), COALESCE(IS_USED_LOCK(LEFT(CONCAT('quelmari-vracanje:',"
        " DATABASE()), 64)) = CONNECTION_ID(), IS_FREE_LOCK(LEFT(CONCAT('quelmari-vracanje:', DATABASE()), 64)))")
                                  .arg(bravaBrojanja(":V"));
    qsizetype k = 0;
    qsizetype deo = 0;
    // Before each slice of the count: its part's read, or a batch of the
    // difference it adds.
    const auto preKriske = [&](const DeoBrojanja& d, qint64 redova) {
        if (stani && stani())
            throw Zaustavljeno{};
        QSqlQuery brave = Baza::izvrsi(db, drziBravu, vrstaBrojanja(b.vrsta));
        if (!brave.next() || !brave.value(0).toBool())
            throw BazaGreska(QStringLiteral("Brojanje zbirova (%1) je izgubilo vezu sa bazom.").arg(vrsta));
        if (!brave.value(1).toBool())
            throw BazaGreska(QStringLiteral("Brojanje zbirova (%1) čeka da se završi vraćanje backup-a.").arg(vrsta));
        if (detalj::prekidBrojanja)
            detalj::prekidBrojanja(vrsta, int(k));
        javi(korak, b.opis, int(deo * 100 / std::max<qsizetype>(1, b.delovi.size())));
        if (detalj::kriskaBrojanja)
            detalj::kriskaBrojanja(QString::fromLatin1(d.tabela), redova);
        ++k;
    };
    // Inside each transaction that adds to the sums: the lock still this
    // session's, so a count that lost it (another till counts the kind now)
    // never adds its difference a second time.
    const QString imaBravu = QStringLiteral("SELECT IS_USED_LOCK(%1) <=> CONNECTION_ID()").arg(bravaBrojanja(":V"));
    const auto uSeriji = [&] {
        if (!Baza::vrednost(db, imaBravu, vrstaBrojanja(b.vrsta)).toBool())
            throw BazaGreska(QStringLiteral("Brojanje zbirova (%1) je izgubilo vezu sa bazom.").arg(vrsta));
    };
    // Each part whole is told to the readers by its lock, held by this
    // session beside its kind's lock (izbrojaniDelovi) until the count
    // ends, whichever way: a count stopped, given way or killed vouches for
    // nothing after it.
    QStringList delovi;
    for (const DeoBrojanja& d : b.delovi)
        delovi << QStringLiteral("RELEASE_LOCK(%1)").arg(bravaIzbrojanog(QString::fromLatin1(d.tabela)));
    const QString pustiDelove = QStringLiteral("DO ") + delovi.join(QStringLiteral(", "));
    Baza::izvrsi(db, pustiDelove);
    const auto pusti = qScopeGuard([&] {
        try {
            // Never a session opened again: a lost one took the locks along.
            if (db.isOpen())
                Baza::izvrsiJednom(db, pustiDelove);
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: brojanje zbirova: %s", qPrintable(e.poruka()));
        }
    });
    for (const DeoBrojanja& d : b.delovi) {
        izbrojDeo(db, d, [&](qint64 redova) { preKriske(d, redova); }, uSeriji);
        Baza::izvrsi(db, QStringLiteral("DO GET_LOCK(%1, 0)").arg(bravaIzbrojanog(QString::fromLatin1(d.tabela))));
        ++deo;
    }
    // What the triggers appended meanwhile folded in, as a view does before
    // it reads: the sums are left as a plain count leaves them.
    if (b.saberiPromene)
        b.saberiPromene(db);
    if (detalj::prekidBrojanja)
        detalj::prekidBrojanja(vrsta, int(k));
    javi(korak, b.opis, 100);
    // The mark goes only with the count that holds its kind's lock to its
    // end: a session lost after the last slice (its statements since run
    // again on a session reopened without the lock) leaves the mark to the
    // till that counts the kind now, which may not be done.
    if (!skiniOznakuPodBravom(db, vrsta) && !Baza::vrednost(db, imaBravu, vrstaBrojanja(b.vrsta)).toBool())
        throw BazaGreska(QStringLiteral("Brojanje zbirova (%1) je izgubilo vezu sa bazom.").arg(vrsta));
}

// A statement that makes a trigger on a ledger table needs the table to
// itself for a moment: it waits until every open transaction that touched
// the table has ended, and while it waits every till's statement on the
// table queues behind it.  So it waits at most KRATKO_CEKANJE seconds for
// the table, then lets the tills go on and tries again after a pause -- a
// deadlock the same -- as long as it takes (a till gone silent inside a
// transaction is ended by the server within TIHA_TRANSAKCIJA); a start
// never fails for it.
constexpr int KRATKO_CEKANJE = 2;
void naTabeli(const QSqlDatabase& db, const QString& sql)
{
    const int pre = Baza::vrednost(db, QStringLiteral("SELECT @@SESSION.lock_wait_timeout")).toInt();
    Baza::izvrsi(db, QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(KRATKO_CEKANJE));
    const auto vrati = [&] {
        Baza::izvrsi(db, QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(pre));
    };
    QElapsedTimer od;
    od.start();
    for (;;) {
        try {
            Baza::izvrsi(db, sql);
            break;
        } catch (const BazaGreska& e) {
            if (!e.zakljucavanje() || od.hasExpired(15 * 60 * 1000)) {
                vrati();
                throw;
            }
            if (detalj::cekanjeOkidaca)
                detalj::cekanjeOkidaca();
            QThread::msleep(QRandomGenerator::global()->bounded(100, 600));
        }
    }
    vrati();
}

// The triggers of a kept sum, once.  One that is there already refuses to
// be made again (1359); when any was missing, or a count of these sums was
// left marked (killed half-way), the sums are counted anew from the rows
// (saberiPoDelovima), so rows written before a trigger existed are counted
// too.  The mark is written before the first trigger is made: a till
// killed after making them and before counting leaves it.  When nothing
// was to be counted, the mark goes again.  All of it under the kind's
// lock (podBravomBrojanja), so the start tells the mark of a count under
// way at another till from a killed one's.  (information_schema is
// not asked: its trigger view takes the server's temporary tables, which
// tills making their schema at the same moment trip over.)  The sums are
// of the rows' decimals, as the triggers add them: exact in any order.
void okidaciZbira(const QSqlDatabase& db, std::span<const char* const[2]> okidaci, const Brojanje& brojanje,
                  const Korak& korak, bool odlozi, int cekanje, bool celi)
{
    podBravomBrojanja(db, brojanje.vrsta, [&] {
        // Sums nothing was written past (`celi`: a restore's, BEZ_OKIDACA):
        // the triggers alone, the marks as they are.
        const bool zapoceto = !celi && oznaceno(db, brojanje.vrsta);
        if (!celi)
            oznaciBrojanje(db, brojanje.vrsta);
        bool novi = false;
        for (const auto& o : okidaci) {
            try {
                naTabeli(db, QString::fromLatin1(o[1]));
                novi = true;
            } catch (const BazaGreska& e) {
                if (e.kod() != 1359)
                    throw;
                continue;
            }
            if (detalj::prekidBrojanja)
                detalj::prekidBrojanja(QString::fromLatin1(brojanje.vrsta), -1);
        }
        if (celi)
            return;
        // Deferred, the count is left marked (dovrsiBrojanja does it).
        if (novi || zapoceto) {
            if (!odlozi)
                saberiPoDelovima(db, brojanje, korak);
        } else
            Baza::izvrsi(db, QStringLiteral("DELETE FROM zbirovi_brojanje WHERE Vrsta = :V"),
                         vrstaBrojanja(brojanje.vrsta));
    }, cekanje);
}

// The stock card's sums (kartica_robe) follow every change of a movement in
// what the card shows: an article, date, price, book price, VAT rate or
// quantity written, changed or deleted.  As with the sales' sums, the
// triggers only append to kartica_promene (two tills booking the same
// article on the same day never wait on one shared row), and saberiKarticu
// folds the changes in.
// The movement `r` (NEW or OLD) as a change, `z` the sign.
#define QM_KARTICA_RED(r, z) \
    "(" r ".SifraRobe, COALESCE(" r ".DatumDok, '1000-01-01'), COALESCE(" r ".Cena, 0), COALESCE(" r ".KnjigovCena, 0)," \
    " COALESCE(" r ".PDV, 0), (" r ".DatumDok IS NULL) | (" r ".Cena IS NULL) << 1 | (" r ".KnjigovCena IS NULL) << 2" \
    " | (" r ".PDV IS NULL) << 3, " z "CAST(COALESCE(" r ".UlazKol, 0) AS DECIMAL(38,12)), " \
    z "CAST(COALESCE(" r ".IzlazKol, 0) AS DECIMAL(38,12)), " z "(" r ".UlazKol IS NOT NULL), " \
    z "(" r ".IzlazKol IS NOT NULL), " z "1)"
#define QM_KARTICA_UNOS \
    " INSERT INTO kartica_promene (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, Ulaz, Izlaz, Ulaza, Izlaza, Redova) VALUES "
const char* const OKIDACI_KARTICE[][2] = {
    {"promet_kartica_ai",
     "CREATE TRIGGER promet_kartica_ai AFTER INSERT ON promet FOR EACH ROW" QM_KARTICA_UNOS QM_KARTICA_RED("NEW", "")},
    {"promet_kartica_ad",
     "CREATE TRIGGER promet_kartica_ad AFTER DELETE ON promet FOR EACH ROW" QM_KARTICA_UNOS QM_KARTICA_RED("OLD", "-")},
    {"promet_kartica_au",
     "CREATE TRIGGER promet_kartica_au AFTER UPDATE ON promet FOR EACH ROW BEGIN"
     " IF NOT (OLD.SifraRobe <=> NEW.SifraRobe AND OLD.DatumDok <=> NEW.DatumDok AND OLD.Cena <=> NEW.Cena"
     " AND OLD.KnjigovCena <=> NEW.KnjigovCena AND OLD.PDV <=> NEW.PDV AND OLD.UlazKol <=> NEW.UlazKol"
     " AND OLD.IzlazKol <=> NEW.IzlazKol) THEN" QM_KARTICA_UNOS QM_KARTICA_RED("OLD", "-") ", " QM_KARTICA_RED("NEW", "")
     "; END IF; END"},
};
#undef QM_KARTICA_UNOS
#undef QM_KARTICA_RED
// The month sums counted from the card's (kartica_robe counted or folded).
#define QM_KARTICA_MESECI QM_KARTICA_MESEC_KOLONE QM_KARTICA_MESEC " FROM kartica_robe GROUP BY 1, 4, 3, 2"
#define QM_KARTICA_GODINE QM_KARTICA_GODINA_KOLONE QM_KARTICA_GODINA("Mesec") " FROM kartica_mesec GROUP BY 1, 2, 3"
const DeoBrojanja SABERI_KARTICE[] = {
    {"kartica_robe",
     "INSERT INTO " QM_KARTICA_KOLONE
     " SELECT SifraRobe, COALESCE(DatumDok, '1000-01-01'), COALESCE(Cena, 0), COALESCE(KnjigovCena, 0), COALESCE(PDV, 0),"
     " (DatumDok IS NULL) | (Cena IS NULL) << 1 | (KnjigovCena IS NULL) << 2 | (PDV IS NULL) << 3,"
     " SUM(CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12))), SUM(CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12))),"
     " COUNT(UlazKol), COUNT(IzlazKol), COUNT(*) FROM promet WHERE SifraRobe IS NOT NULL AND %1"
     " GROUP BY SifraRobe, DatumDok, Cena, KnjigovCena, PDV",
     "kartica_promene"},
    {"kartica_mesec",
     QM_KARTICA_MESEC_KOLONE QM_KARTICA_MESEC " FROM kartica_robe WHERE %1 GROUP BY 1, 4, 3, 2"},
    {"kartica_godina",
     QM_KARTICA_GODINA_KOLONE QM_KARTICA_GODINA("Mesec") " FROM kartica_mesec WHERE %1 GROUP BY 1, 2, 3"},
};
// The stock balance: one part.
const DeoBrojanja SABERI_LAGER[] = {
    {"lager_stanje",
     "INSERT INTO lager_stanje (SifraRobe, Stanje, Ulaz, Izlaz, Redova, UlazNivelacija, IzlazNivelacija)"
     " SELECT SifraRobe, SUM(u) - SUM(i), SUM(u), SUM(i), COUNT(*), SUM(IF(TipDok <> 300, 0, u)),"
     " SUM(IF(TipDok <> 300, 0, i)) FROM (SELECT SifraRobe, TipDok,"
     " CAST(COALESCE(UlazKol, 0) AS DECIMAL(38,12)) AS u, CAST(COALESCE(IzlazKol, 0) AS DECIMAL(38,12)) AS i"
     " FROM promet WHERE %1) AS p GROUP BY SifraRobe",
     nullptr},
};


// The stock card's triggers, and its sums counted once when any was missing.
// A database whose card sums were kept before the month and year sums
// were gets these counted once from the card's (what waits in
// kartica_promene is folded into all of them later); looked at again under
// the lock, so two tills starting at once count them once.
void napraviOkidaceKartice(const QSqlDatabase& db, const Korak& korak, bool odlozi, int cekanje, bool celi)
{
    okidaciZbira(db, OKIDACI_KARTICE,
                 {KARTICA, SABERI_KARTICE, "zbirovi kartice robe", &saberiKarticu},
                 korak, odlozi, cekanje, celi);
    static const QString NEMA_ZBIROVA = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM kartica_robe)"
        " AND NOT (EXISTS (SELECT 1 FROM kartica_mesec) AND EXISTS (SELECT 1 FROM kartica_godina))");
    if (!Baza::vrednost(db, NEMA_ZBIROVA).toBool())
        return;
    // Marked as a count of the card's sums: killed half-way, the next start
    // counts them all.
    podBravomBrojanja(db, KARTICA, [&] {
        Baza::izvrsi(db, QStringLiteral(
            "LOCK TABLES kartica_robe READ, kartica_mesec WRITE, kartica_godina WRITE, zbirovi_brojanje WRITE"));
        try {
            if (Baza::vrednost(db, NEMA_ZBIROVA).toBool()) {
                // A count of the card's sums left marked (a restore's, a
                // killed one's) counts the card itself too: its mark stays.
                const bool bilo = oznaceno(db, KARTICA);
                oznaciBrojanje(db, KARTICA);
                for (const char* sql : {"DELETE FROM kartica_mesec", QM_KARTICA_MESECI, "DELETE FROM kartica_godina",
                                        QM_KARTICA_GODINE})
                    Baza::izvrsi(db, QString::fromLatin1(sql));
                if (!bilo)
                    Baza::izvrsi(db, QStringLiteral("DELETE FROM zbirovi_brojanje WHERE Vrsta = :V"),
                                 vrstaBrojanja(KARTICA));
            }
        } catch (...) {
            Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
            throw;
        }
        Baza::izvrsi(db, QStringLiteral("UNLOCK TABLES"));
    }, cekanje);
}
#undef QM_KARTICA_GODINE
#undef QM_KARTICA_MESECI

// The first item on a free table in one round trip, inside the tap's own
// transaction (the table's row locked and the bill's number taken before):
// the table names the bill, the bill's header and its item are written;
// when the table is no longer free nothing is.  Answers one row: the item's
// RBR (0: nothing written) and, with p_zaliha, the article's stock and what
// the other unpaid items and the bills on hold hold of it, read after the
// insert (the article's row was locked before, by the tap's first read).
// Its name carries its version: a changed body is a new procedure, made
// beside the old one by whichever till starts first.
void napraviProceduru(const QSqlDatabase& db)
{
    static const QString SQL = QStringLiteral(
        "CREATE PROCEDURE IF NOT EXISTS %1(p_broj INT, p_sto INT, p_datum DATE, p_vreme TIME, p_kasa INT,"
        " p_konobar INT, p_sifra INT, p_kolicina DOUBLE, p_cena DOUBLE, p_ime VARCHAR(40), p_tarifa VARCHAR(1),"
        " p_pdv DOUBLE, p_popust DOUBLE, p_stara DOUBLE, p_zaliha INT)"
        " SQL SECURITY INVOKER"
        " BEGIN"
        " DECLARE v_rbr INT DEFAULT 0;"
        " UPDATE sto SET Racun = p_broj WHERE Sro = p_sto AND Racun = 0;"
        " IF ROW_COUNT() = 1 THEN"
        " INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (p_broj, p_datum, p_vreme, p_kasa, p_konobar, p_sto, 1);"
        " INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, ImeRobe, Tarifa, PDV, Popust,"
        " StaraCena, KONOBAR, STO) VALUES (p_broj, p_sifra, p_kolicina, p_cena, p_ime, p_tarifa, p_pdv, p_popust,"
        " p_stara, p_konobar, p_sto);"
        " SET v_rbr = LAST_INSERT_ID();"
        " END IF;"
        " IF p_zaliha = 1 AND v_rbr <> 0 THEN SELECT v_rbr, %2, %3;"
        " ELSE SELECT v_rbr, 0, 0;"
        " END IF;"
        " END").arg(PRVI_ARTIKAL, izrazStanjaRobe(QStringLiteral("p_sifra")),
                    izrazZaduzenogRobe(QStringLiteral("p_sifra"), QStringLiteral("v_rbr")));
    Baza::izvrsi(db, SQL);
}

// The stock balances (lager_stanje) and the kept sums of sales.
// The counts of kept sums, in the order they are made.
const Brojanje BROJANJA[] = {
    {LAGER, SABERI_LAGER, "zbirovi stanja robe"},
    {PRODAJA, SABERI_PRODAJU, "zbirovi prodaje", &saberiProdaju},
    {KARTICA, SABERI_KARTICE, "zbirovi kartice robe", &saberiKarticu},
};

// The stock balances (lager_stanje) and the kept sums of sales.  `odlozi`:
// the counts a new trigger or a mark calls for are left marked, not done.
// `cekanje`: seconds a kind's lock held at another till is waited for.
// `celi`: the sums are whole (nothing was written while a trigger was
// missing): the triggers made, nothing marked or counted.
void napraviOkidace(const QSqlDatabase& db, const Korak& korak = {}, bool odlozi = false, int cekanje = DUGO_CEKANJE,
                    bool celi = false)
{
    javi(korak, "zbirovi stanja robe");
    dopuniLagerStanje(db);
    okidaciZbira(db, OKIDACI, BROJANJA[0], korak, odlozi, cekanje, celi);
    dopuniProdajaPromene(db);
    for (const char* o : STARI_OKIDACI_PRODAJE)
        Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(o)));
    javi(korak, "zbirovi prodaje");
    okidaciZbira(db, OKIDACI_PRODAJE, BROJANJA[1], korak, odlozi, cekanje, celi);
    javi(korak, "zbirovi kartice robe");
    napraviOkidaceKartice(db, korak, odlozi, cekanje, celi);
    napraviProceduru(db);
}

// Whether a count left marked waits for a till (its lock free: no till
// counts it now).
bool cekaBrojanje(const QSqlDatabase& db)
{
    return Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM zbirovi_brojanje WHERE Vrsta <> %2"
                                             " AND IS_FREE_LOCK(%1))")
                                  .arg(bravaBrojanja("Vrsta"), Baza::detalj::literal(db, BEZ_OKIDACA))).toBool();
}

} // namespace

void obnoviOkidace(const QSqlDatabase& db, const Korak& korak, bool odlozi, bool celi)
{
    napraviOkidace(db, korak, odlozi, DUGO_CEKANJE, celi);
}

void oznaciBezOkidaca(const QSqlDatabase& db, const QString& baza)
{
    QString b = baza;
    b.replace(QLatin1Char('`'), QStringLiteral("``"));
    Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO `%1`.zbirovi_brojanje (Vrsta) VALUES (:V)").arg(b),
                 {{QStringLiteral("V"), BEZ_OKIDACA}});
}

bool bezOkidaca(const QSqlDatabase& db)
{
    try {
        return Baza::vrednost(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM zbirovi_brojanje WHERE Vrsta = :V)"),
                              {{QStringLiteral("V"), BEZ_OKIDACA}}).toBool();
    } catch (const BazaGreska& e) {
        // A database without the marks' table (a new server's) has none.
        if (e.kod() != 1146)
            throw;
        return false;
    }
}

void skiniBezOkidaca(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral("DELETE FROM zbirovi_brojanje WHERE Vrsta = :V"), {{QStringLiteral("V"), BEZ_OKIDACA}});
}

bool pripremiOkidace(const QSqlDatabase& db, const Korak& korak, int cekanje)
{
    // Two short reads, whatever the size of the house: a count left marked
    // by a till that is gone (its lock free; another till's count under way
    // is that till's to finish) and the triggers' names.  Never a count
    // over the rows.
    bool zapoceto = false;
    try {
        zapoceto = cekaBrojanje(db);
    } catch (const BazaGreska& e) {
        // A database the schema step has not brought to this version yet:
        // the step runs now (its triggers kept its sums: none is counted).
        if (e.kod() != 1146)
            throw;
        napravi(db, korak);
        return false;
    }
    QStringList ima;
    try {
        if (detalj::citanjeOkidaca)
            detalj::citanjeOkidaca();
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"
            " UNION ALL SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"));
        while (q.next())
            ima << q.value(0).toString();
    } catch (const BazaGreska& e) {
        // The trigger view takes the server's temporary tables, which a till
        // making its schema at this moment may hold: that till makes them.
        // Nothing is counted before the triggers are known to be there (a
        // count ended while one is missing would clear its mark, and what a
        // till writes after it would reach no sum): the marks wait for the
        // next look.
        qWarning("Quelmari: okidači nisu provereni: %s", qPrintable(e.poruka()));
        return false;
    }
    bool nema = false;
    for (std::span<const char* const[2]> okidaci : {std::span<const char* const[2]>(OKIDACI),
                                                    std::span<const char* const[2]>(OKIDACI_PRODAJE),
                                                    std::span<const char* const[2]>(OKIDACI_KARTICE)})
        for (const auto& o : okidaci)
            nema = nema || !ima.contains(QString::fromLatin1(o[0]), Qt::CaseInsensitive);
    // The first item's procedure of this version, made beside an older one.
    if (!ima.contains(PRVI_ARTIKAL, Qt::CaseInsensitive))
        napraviProceduru(db);
    // Read after the names: a restore commits it before it drops a trigger,
    // so a trigger found missing by its drop is always found with it.
    if (bezOkidaca(db)) {
        // A restore's drop of the triggers: nothing has been written since
        // (every action refuses while the mark stands), so the triggers are
        // made and no sum counted.  Under every kind's lock: a restore that
        // runs holds them from before its mark until after its deletion,
        // so one that was killed is told from one under way; the latter
        // is left to end (false: nothing for this look).
        // (The names read above may be older than a restore that ran
        // since: every trigger is made again, one there refusing.)
        if (!zauzmiBrojanja(db, cekanje))
            return false;
        try {
            napraviOkidace(db, korak, true, cekanje, true);
            skiniBezOkidaca(db);
        } catch (...) {
            pustiBrojanja(db);
            throw;
        }
        pustiBrojanja(db);
        return cekaBrojanje(db);
    }
    if (!nema)
        return zapoceto;
    // The triggers first, their kinds marked: every row a till writes from
    // here on reaches the sums, and the count that follows takes in the
    // rows written before.
    napraviOkidace(db, korak, true, cekanje);
    return cekaBrojanje(db);
}

bool dovrsiBrojanja(const QSqlDatabase& db, const Korak& korak, const std::function<bool()>& stani)
{
    try {
        for (const Brojanje& b : BROJANJA) {
            // A kind counted now at another till is that till's (its lock
            // held): never waited for.  Looked at under the lock: a till
            // that counted it meanwhile cleared the mark.
            podBravomBrojanja(db, b.vrsta, [&] {
                if (oznaceno(db, b.vrsta))
                    saberiPoDelovima(db, b, korak, stani);
            }, 0);
        }
    } catch (const Zaustavljeno&) {
        return false;
    }
    return true;
}

std::span<const DeoBrojanja> deloviVrste(const QString& vrsta)
{
    for (const Brojanje& b : BROJANJA)
        if (vrsta == QLatin1String(b.vrsta))
            return b.delovi;
    return {};
}

void proveriOkidace(const QSqlDatabase& db, const Korak& korak)
{
    if (pripremiOkidace(db, korak))
        dovrsiBrojanja(db, korak);
}

QStringList tabeleSaVelikimSlovima(const QSqlDatabase& db)
{
    // Only the name is asked for: the server then lists the files of the
    // database's folder without opening a table, so a table it cannot
    // open under its lower-case name is listed all the same.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND BINARY TABLE_NAME <> BINARY LOWER(TABLE_NAME) ORDER BY TABLE_NAME"));
    QStringList imena;
    while (q.next())
        imena << q.value(0).toString();
    return imena;
}

namespace {

// The tables with their keys and the columns this version adds to an older
// database's.
void tabeleIKljucevi(const QSqlDatabase& db, const Korak& korak = {})
{
    // Tables made on a server that told names apart by case are out of
    // sight here: making empty ones beside them would lose their data.
    if (const QStringList velika = tabeleSaVelikimSlovima(db); !velika.isEmpty())
        throw BazaGreska(porukaVelikaSlova(Baza::vrednost(db, QStringLiteral("SELECT DATABASE()")).toString(),
                                           velika));
    javi(korak, "tabele");
    for (const QString& sql : tabele())
        Baza::izvrsi(db, sql);
    javi(korak, "indeksi i kolone");
    for (const char* sql : indeksi())
        Baza::izvrsi(db, QString::fromLatin1(sql));
    dopuniZaduzenje(db);
    dopuniKolone(db);
    uskladiKolone(db);
    pokrivajuciIndeksi(db);
}

} // namespace

void napraviTabele(const QSqlDatabase& db, const Korak& korak)
{
    tabeleIKljucevi(db, korak);
    jedinstveniKodovi(db);
}

void napravi(const QSqlDatabase& db, const Korak& korak)
{
    // A database whose sales sums were kept before the tables' sums per
    // article and the tables' items were gets its sales triggers made again
    // below, and with them every sales sum counted anew from the rows (these
    // included).  A database of a version that did not mark its counts gets
    // its table of marks and no count: the sums its triggers kept are in
    // step (a kind whose triggers are missing is counted, as always).
    const bool bezStolovaRobe = Baza::vrednost(db, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_NAME = 'prodaja_promene') AND (SELECT COUNT(*) FROM information_schema.TABLES"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('promet_stolova_robe_mesec', 'promet_stola_stavke_mesec')) < 2"))
        .toBool();
    tabeleIKljucevi(db, korak);
    if (bezStolovaRobe)
        for (const auto& o : OKIDACI_PRODAJE)
            Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(o[0])));
    napraviOkidace(db, korak);
    javi(korak, "početni redovi");
    // Each single-row table gets its row once; a second run adds nothing.
    // Tills starting at once take the rows' locks in the same order; one
    // that meets a lock conflict runs the set-up again.
    Baza::akcijaIliGreska(db, [&] {
        for (const QString& tabela : jednoredne()) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 FOR UPDATE").arg(tabela);
            if (Baza::vrednost(db, sql).toInt() > 0)
                continue;
            if (tabela == QLatin1String("demo"))
                // A new database starts with the table look's default colours
                // (the columns' own default "1" is near black: unreadable tiles).
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO demo (Boja_Stola, Font_Boja_Stola, Boja_Stola_Zauzet) "
                    "VALUES ('$00CECECE', '$000B0B0B', '$00C8B5F9')"));
            else
                Baza::izvrsi(db, QStringLiteral("INSERT INTO %1 () VALUES ()").arg(tabela));
        }
        if (Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM magacini FOR UPDATE")).toInt() == 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO magacini (naziv) VALUES ('Maloprodaja')"));
    });
    jedinstveniKodovi(db);
}

} // namespace Shema
