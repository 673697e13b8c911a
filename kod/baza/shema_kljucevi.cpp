// The schema's keys and indexes added to a database made before them:
// unique VIP card ids, the back office's covering indexes, the receipts'
// journal by item, and the keys the start adds to a database upgraded
// without the schema step.

#include "kod/baza/shema.h"

#include "kod/baza/akcija_greska.h"
#include "kod/baza/baza.h"

#include <QSqlQuery>

namespace Shema {

// ---------------------------------------------------------------------------
// Unique VIP card ids.  The payment screen finds a card by its id, so an id
// may belong to one card only (a switched-off card has none).  The key is
// added once; when the data already breaks it, the program refuses to start
// and names the cards to put right (no row is changed on its own).  (Staff
// codes are kept unique by the staff page under a lock, not by a key: a
// removed member keeps code "0", see kod/posao/ljudi/osoblje_posao.h.)

namespace {

// MariaDB: the key is already there (another till added it a moment ago).
constexpr int VEC_POSTOJI_KLJUC = 1061;

bool imaKljuc(const QSqlDatabase& db, const QString& tabela, const QString& kljuc)
{
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_NAME = :T AND INDEX_NAME = :K"),
        {{QStringLiteral("T"), tabela}, {QStringLiteral("K"), kljuc}}).toInt() > 0;
}

// The key's columns in order, "A,B,C"; empty when there is no such key.
QString kolonePoKljucu(const QSqlDatabase& db, const QString& tabela, const QString& kljuc)
{
    return Baza::vrednost(db, QStringLiteral(
        "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX SEPARATOR ',') FROM information_schema.STATISTICS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :T AND INDEX_NAME = :K"),
        {{QStringLiteral("T"), tabela}, {QStringLiteral("K"), kljuc}}).toString();
}

void dodajKljuc(const QSqlDatabase& db, const QString& sql)
{
    try {
        Baza::izvrsi(db, sql);
    } catch (const BazaGreska& e) {
        if (e.kod() != VEC_POSTOJI_KLJUC)
            throw;
    }
}

} // namespace

static QString porukaDupleKartice(const QStringList& kartice)
{
    return QStringLiteral(
        "Isti ID kartice ima više VIP korisnika (%1). Kasa ne može da ih razlikuje. Na strani "
        "\"VIP Gosti\" dajte svakom od njih drugi ID kartice (ili isključite višak), pa program pokrenite ponovo.")
        .arg(kartice.join(QStringLiteral("; ")));
}

void jedinstveniKodovi(const QSqlDatabase& db)
{
    if (!imaKljuc(db, QStringLiteral("vip"), QStringLiteral("ux_vip_kartica"))) {
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT(v.ime, ' (', v.id, ')') ORDER BY v.id SEPARATOR ', ')"
            " FROM vip v JOIN (SELECT id_kartice FROM vip WHERE id_kartice IS NOT NULL"
            " GROUP BY id_kartice HAVING COUNT(*) > 1) d ON d.id_kartice = v.id_kartice"
            " GROUP BY v.id_kartice ORDER BY MIN(v.id)"));
        QStringList kartice;
        while (q.next())
            kartice << q.value(0).toString();
        if (!kartice.isEmpty())
            throw BazaGreska(porukaDupleKartice(kartice));
        dodajKljuc(db, QStringLiteral("ALTER TABLE vip ADD UNIQUE KEY ux_vip_kartica (id_kartice)"));
    }
}

// ---------------------------------------------------------------------------
// The back office's covering indexes.  ix_promet_kartica holds every column
// the stock card groups and sums (QLagerPromet1) and the stock lists at a
// past date subtract (the movements after the date), so both read the
// index alone, in its order; it begins with the columns of the older
// ix_promet_roba (SifraRobe, DatumDok), which it replaces; its TipDok and
// VremeUneto let the daily book find an article's earliest counted date
// from the index alone.  ix_zaduzenje_datum holds what the turnover views
// read of a bill besides its date (Storno, NaCekanju, BrojDokumenta), so a
// window of weeks reads the index alone; ix_zaduzenje_cekanje finds the
// few bills with an amount on hold among years of bills (the issued-bills
// list's "Na čekanju", newest first by the row the key carries).  The keys
// of the total, the payments, the re-issue count, the collecting waiter and
// the partner give the issued-bills list each order it offers (and its
// searches by total and waiter) as a range read after the last row shown.
// ix_promet_lager (SifraRobe, UlazKol, IzlazKol) is dropped: the stock
// lists read lager_stanje, and an article's sum of movements is in
// ix_promet_kartica.
// ix_promet_knjigov gives the highest book price of an article up to a
// date from the top of the article's prices.  ix_stavke_racun holds the
// item columns the turnover views add up per bill (QPromet_Robe over a
// window of weeks reads the index alone); it begins with the column of the
// older ix_stavke_broj (BrojDokumenta), which it replaces.  ix_promet_unos
// holds what the daily book sums of the rows entered from a time on (its
// carry-over is the kept balance less those), and begins with the column of
// the older ix_promet_uneto (VremeUneto), which it replaces; ix_promet_datum
// what the stock lists at a date subtract, the movements dated after it, as
// one range.  ix_naplata_dnevnik_otvoreni puts the receipts' open intents
// first (a bill open and a settlement look at those alone) and replaces
// ix_naplata_dnevnik_racun (Racun, Naplacen).  The sales sums kept per
// article whose keys begin with another column get a key by article: a
// count anew deletes a slice of articles at a time under its lock, which
// then finds its rows at once (only the folds write these tables, never a
// till).  A database made
// before gets them once (the key is looked up first: a key that is there
// needs no lock on a table the tills are writing); a key of the same name
// with other columns is made anew.

namespace {

// The journal's rows of the version before the rows per item, by their key
// (PoStavkama 0 among the open ones): the column and its key together.
const char* const PREVOD_DNEVNIKA =
    "ALTER TABLE naplata_dnevnik ADD COLUMN IF NOT EXISTS PoStavkama TINYINT NOT NULL DEFAULT 0,"
    " ADD KEY ix_naplata_dnevnik_prevod (PoStavkama, Naplacen)";

} // namespace

void pokrivajuciIndeksi(const QSqlDatabase& db)
{
    static const char* const kljucevi[][3] = {
        {"promet", "ix_promet_kartica",
         "ALTER TABLE promet ADD KEY ix_promet_kartica"
         " (SifraRobe, DatumDok, Cena, KnjigovCena, PDV, UlazKol, IzlazKol, TipDok, VremeUneto)"},
        {"promet", "ix_promet_knjigov", "ALTER TABLE promet ADD KEY ix_promet_knjigov (SifraRobe, KnjigovCena, DatumDok)"},
        {"promet", "ix_promet_unos",
         "ALTER TABLE promet ADD KEY ix_promet_unos (VremeUneto, TipDok, SifraRobe, UlazKol, IzlazKol)"},
        {"promet", "ix_promet_datum", "ALTER TABLE promet ADD KEY ix_promet_datum (DatumDok, SifraRobe, UlazKol, IzlazKol)"},
        {"zaduzenjestavke", "ix_stavke_racun",
         "ALTER TABLE zaduzenjestavke ADD KEY ix_stavke_racun (BrojDokumenta, SifraRobe, Cena, Kolicina)"},
        {"kartica_robe", "ix_kartica_datum", "ALTER TABLE kartica_robe ADD KEY ix_kartica_datum (Datum, SifraRobe, Ulaz, Izlaz, Redova)"},
        {"zaduzenje", "ix_zaduzenje_datum",
         "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_datum (DatumDokumenta, VremeDokumenta, Storno, NaCekanju, BrojDokumenta)"},
        {"naplata_dnevnik", "ix_naplata_dnevnik_otvoreni",
         "ALTER TABLE naplata_dnevnik ADD KEY ix_naplata_dnevnik_otvoreni (Naplacen, Racun)"},
        {"naplata_dnevnik", "ix_naplata_dnevnik_prevod", PREVOD_DNEVNIKA},
        {"zaduzenje", "ix_zaduzenje_cekanje", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_cekanje (NaCekanju)"},
        {"zaduzenje", "ix_zaduzenje_ukupno", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_ukupno (Ukupno)"},
        {"zaduzenje", "ix_zaduzenje_kes", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_kes (Kes)"},
        {"zaduzenje", "ix_zaduzenje_kartica", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_kartica (Kartica)"},
        {"zaduzenje", "ix_zaduzenje_cek", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_cek (Cek)"},
        {"zaduzenje", "ix_zaduzenje_izdato", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_izdato (IZDATO_KOL)"},
        {"zaduzenje", "ix_zaduzenje_naplatio", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_naplatio (RacunNaplatio)"},
        {"zaduzenje", "ix_zaduzenje_komintent", "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_komintent (SifraKomintenta)"},
        {"prodaja_minut", "ix_prodaja_minut_roba", "ALTER TABLE prodaja_minut ADD KEY ix_prodaja_minut_roba (SifraRobe)"},
        {"prodaja_sat", "ix_prodaja_sat_roba", "ALTER TABLE prodaja_sat ADD KEY ix_prodaja_sat_roba (SifraRobe)"},
        {"prodaja_dan", "ix_prodaja_dan_roba", "ALTER TABLE prodaja_dan ADD KEY ix_prodaja_dan_roba (SifraRobe)"},
        {"prodaja_mesec", "ix_prodaja_mesec_roba", "ALTER TABLE prodaja_mesec ADD KEY ix_prodaja_mesec_roba (SifraRobe)"},
        {"promet_stola_stavke", "ix_stola_stavke_roba",
         "ALTER TABLE promet_stola_stavke ADD KEY ix_stola_stavke_roba (SifraRobe)"},
        {"promet_stola_stavke_mesec", "ix_stola_stavke_mesec_roba",
         "ALTER TABLE promet_stola_stavke_mesec ADD KEY ix_stola_stavke_mesec_roba (SifraRobe)"},
    };
    static const char* const zamenjeni[][2] = {
        {"promet", "ix_promet_roba"}, {"zaduzenjestavke", "ix_stavke_broj"}, {"promet", "ix_promet_uneto"},
        {"promet", "ix_promet_lager"}, {"naplata_dnevnik", "ix_naplata_dnevnik_racun"}};
    for (const auto& k : kljucevi) {
        const QString sql = QString::fromLatin1(k[2]);
        const QString kolone = kolonePoKljucu(db, QString::fromLatin1(k[0]), QString::fromLatin1(k[1]));
        if (kolone.isEmpty())
            dodajKljuc(db, sql);
        else if (kolone.compare(sql.mid(sql.lastIndexOf(u'(') + 1).chopped(1).remove(u' '), Qt::CaseInsensitive) != 0)
            // A key of an older make: dropped and made anew in one statement.
            Baza::izvrsi(db, QString(sql).replace(QStringLiteral(" ADD KEY "),
                                                  QStringLiteral(" DROP KEY %1, ADD KEY ").arg(QString::fromLatin1(k[1]))));
    }
    for (const auto& z : zamenjeni)
        if (imaKljuc(db, QString::fromLatin1(z[0]), QString::fromLatin1(z[1])))
            Baza::izvrsi(db, QStringLiteral("ALTER TABLE %1 DROP KEY IF EXISTS %2")
                                 .arg(QString::fromLatin1(z[0]), QString::fromLatin1(z[1])));
    stavkeDnevnika(db);
}

// ---------------------------------------------------------------------------
// The receipts' journal by item.  An open intent of a database made before
// the journal kept its items a row each has them in its row alone (Stavke,
// a JSON array): it gets its rows per item, each unsettled unless its item
// is settled already (then on the bill that holds it), and an intent none
// of whose items is left unsettled on a bill ends, as a settlement ends it.
// Only the open intents not marked PoStavkama are looked at, by their key
// (ix_naplata_dnevnik_prevod): those of this version are marked as they
// are written, so the read does not grow with them.  Only those without a
// row per item get them (a second run adds nothing); every one with items
// looked at is marked (a row of an older version, without items, is left
// as it is: it ends with its bill).

namespace {

// The intents `skup` ("1,5,9"), which have their items in their row alone,
// given their rows per item; those with nothing left to settle end.
void prevediNamere(const QSqlDatabase& db, const QString& skup)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT IGNORE INTO naplata_dnevnik_stavke (Dnevnik, Stavka, Naplacena)"
        " SELECT d.rbr, j.Stavka, IF(COALESCE(z.Naplaceno, 0) <> 0, z.BrojDokumenta, 0) FROM naplata_dnevnik d"
        " JOIN JSON_TABLE(d.Stavke, '$[*]' COLUMNS (Stavka INT PATH '$')) AS j"
        " LEFT JOIN zaduzenjestavke z ON z.RBR = j.Stavka"
        " WHERE d.rbr IN (%1) AND d.Naplacen = 0"
        " AND NOT EXISTS (SELECT 1 FROM naplata_dnevnik_stavke x WHERE x.Dnevnik = d.rbr)").arg(skup));
    // Nothing of it left to settle: it ends on the bill its last items were
    // settled on (its own bill when they are all gone).
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE naplata_dnevnik d SET d.Naplacen = COALESCE((SELECT NULLIF(MAX(x.Naplacena), 0)"
        " FROM naplata_dnevnik_stavke x WHERE x.Dnevnik = d.rbr), d.Racun)"
        " WHERE d.rbr IN (%1) AND d.Naplacen = 0 AND NOT EXISTS (SELECT 1 FROM naplata_dnevnik_stavke s"
        " JOIN zaduzenjestavke z ON z.RBR = s.Stavka WHERE s.Dnevnik = d.rbr AND s.Naplacena = 0)").arg(skup));
}

} // namespace

void stavkeDnevnika(const QSqlDatabase& db)
{
    QStringList namere, bezStavki;
    QSqlQuery q = Baza::izvrsi(db, QString::fromLatin1(NAMERE_ZA_PREVOD));
    while (q.next()) {
        namere << QString::number(q.value(0).toInt());
        if (q.value(1).toInt() == 1)
            bezStavki << namere.last();
    }
    if (namere.isEmpty())
        return;
    if (!bezStavki.isEmpty())
        prevediNamere(db, bezStavki.join(u','));
    Baza::izvrsi(db, QStringLiteral("UPDATE naplata_dnevnik SET PoStavkama = 1 WHERE rbr IN (%1)").arg(namere.join(u',')));
}

// ---------------------------------------------------------------------------
// The keys a till's every payment and the lists of held bills read by, for
// a database upgraded without the schema step (the program replaced, the
// schema step never run): ix_naplata_dnevnik_otvoreni (an older version's
// intents by their bill), ix_naplata_dnevnik_prevod with its column (the
// intents the start gives their rows per item), ix_zaduzenje_cekanje (the
// bills on hold) and the journal's rows per item with their key.  One read of information_schema
// when they are all there.  A key is built in place while the tills read
// and write the table (LOCK=NONE); the table's metadata lock, which the
// build takes for a moment at its start and its end, is waited for a few
// seconds at most (a transaction of another till holds it meanwhile, and
// every till's next statement on the table would queue behind the wait):
// then the key is left for the next start.

namespace {

// Seconds the build of a key waits for its table's metadata lock.
constexpr int CEKANJE_KLJUCA = 5;

// ALGORITHM=INPLACE or LOCK=NONE refused (a table of another engine).
constexpr int NE_U_MESTU = 1845;
constexpr int NE_U_MESTU_RAZLOG = 1846;

void dodajUzRad(const QSqlDatabase& db, const QString& sql)
{
    const QString cekanje = QStringLiteral("SET STATEMENT lock_wait_timeout = %1 FOR ").arg(CEKANJE_KLJUCA);
    try {
        try {
            Baza::izvrsi(db, cekanje + sql + QStringLiteral(", ALGORITHM=INPLACE, LOCK=NONE"));
        } catch (const BazaGreska& e) {
            if (e.kod() != NE_U_MESTU && e.kod() != NE_U_MESTU_RAZLOG)
                throw;
            Baza::izvrsi(db, cekanje + sql);
        }
    } catch (const BazaGreska& e) {
        if (e.kod() == VEC_POSTOJI_KLJUC)
            return;
        if (!e.zakljucavanje())
            throw;
        qWarning("Quelmari: ključ nije dodat, tabelu drži druga kasa (%s): %s", qPrintable(sql), qPrintable(e.poruka()));
    }
}

} // namespace

void kljuceviStarta(const QSqlDatabase& db)
{
    static const char* const kljucevi[][3] = {
        {"naplata_dnevnik", "ix_naplata_dnevnik_otvoreni",
         "ALTER TABLE naplata_dnevnik ADD KEY IF NOT EXISTS ix_naplata_dnevnik_otvoreni (Naplacen, Racun)"},
        {"naplata_dnevnik", "ix_naplata_dnevnik_prevod", PREVOD_DNEVNIKA},
        {"zaduzenje", "ix_zaduzenje_cekanje", "ALTER TABLE zaduzenje ADD KEY IF NOT EXISTS ix_zaduzenje_cekanje (NaCekanju)"},
        {"naplata_dnevnik_stavke", "ix_naplata_dnevnik_stavka", nullptr},
        {"brava_vracanja", "PRIMARY", nullptr},
    };
    QStringList tabele, imena;
    for (const auto& k : kljucevi) {
        tabele << QStringLiteral("'%1'").arg(QLatin1String(k[0]));
        imena << QStringLiteral("'%1'").arg(QLatin1String(k[1]));
    }
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT DISTINCT CONCAT(TABLE_NAME, '.', INDEX_NAME) FROM information_schema.STATISTICS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1) AND INDEX_NAME IN (%2)")
                                       .arg(tabele.join(u','), imena.join(u',')));
    QStringList ima;
    while (q.next())
        ima << q.value(0).toString();
    for (const auto& k : kljucevi) {
        if (ima.contains(QStringLiteral("%1.%2").arg(QLatin1String(k[0]), QLatin1String(k[1])), Qt::CaseInsensitive))
            continue;
        if (k[2]) {
            dodajUzRad(db, QString::fromLatin1(k[2]));
        } else if (qstrcmp(k[0], "brava_vracanja") == 0) {
            // The restore's lock, which every action of the tills shares.
            Baza::izvrsi(db, tabela(QString::fromLatin1(k[0])));
            Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO brava_vracanja (Id) VALUES (1)"));
        } else {
            // The journal's rows per item: the table with its keys, and the
            // rows of the intents open now.
            Baza::izvrsi(db, tabela(QString::fromLatin1(k[0])));
            stavkeDnevnika(db);
        }
    }
    // A till of the version before the rows per item, still running while
    // the site is upgraded till by till, writes its intents with their items
    // in the row alone: they get their rows per item at every start (one
    // read by their key) and at every look at a bill's intents, so they
    // warn by the item and close.
    stavkeDnevnika(db);
}

} // namespace Shema
