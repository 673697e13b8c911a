#pragma once
// The database's tables.  `napravi` creates every table that is missing
// (never touches one that exists) and gives the single-row tables their row.

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace Shema {

// CREATE TABLE IF NOT EXISTS for every table, in creation order.
const QStringList& tabele();
// The tables' names, in the same order.
const QStringList& imenaTabela();

// Told the description of each stage of napravi as it begins, and while a
// count of kept sums runs how far it is (procenat 0..100; -1 for a stage
// that is not measured): on a large house a count takes minutes, and the
// start, the restore and ./run show it.
using Korak = std::function<void(const QString& opis, int procenat)>;

// Creates what is missing and seeds the single-row tables.  Throws BazaGreska,
// also before creating anything when the database holds tables whose names
// are not all lower case (tabeleSaVelikimSlovima; porukaVelikaSlova).
void napravi(const QSqlDatabase& db, const Korak& korak = {});

// The part of napravi that makes the tables, their keys and columns, but
// no trigger, procedure or row: a restore's scratch database, whose rows
// come from the file (a trigger could not move with its table to the live
// database; the live one's are made after the swap).  Throws BazaGreska.
void napraviTabele(const QSqlDatabase& db, const Korak& korak = {});

// Tables of the connection's database whose names have a capital letter:
// made on a server started with lower_case_table_names=0, they cannot be
// opened on this one (=1), which looks for their lower-case names.
QStringList tabeleSaVelikimSlovima(const QSqlDatabase& db);

// The open intents of the receipts' journal (naplata_dnevnik) that lack
// their rows per item (naplata_dnevnik_stavke: a database, or a backup,
// made before the journal kept them) get them from the items their row
// lists: an item settled already counts as settled, and an intent with
// none of its items left unsettled ends.  Part of the schema step and of
// every start (one read by the key of the rows not yet looked at, which
// does not grow with the open intents of this version); a restore of such
// a backup runs it too; a look at a bill's intents when that bill has
// such an intent (NaplataDnevnik::upozorenje).  Throws BazaGreska.
void stavkeDnevnika(const QSqlDatabase& db);
// The open intents that have their items in their row alone ("FROM ... WHERE ...", alias d).
inline const QString NAMERE_BEZ_STAVKI = QStringLiteral(
    " FROM naplata_dnevnik d WHERE d.Naplacen = 0 AND d.Stavke IS NOT NULL"
    " AND NOT EXISTS (SELECT 1 FROM naplata_dnevnik_stavke x WHERE x.Dnevnik = d.rbr)");
// stavkeDnevnika's read: the open intents with items not yet looked at, by
// their key, each with 1 when it has its items in its row alone.
inline constexpr const char* NAMERE_ZA_PREVOD =
    "SELECT d.rbr, NOT EXISTS (SELECT 1 FROM naplata_dnevnik_stavke x WHERE x.Dnevnik = d.rbr)"
    " FROM naplata_dnevnik d WHERE d.PoStavkama = 0 AND d.Naplacen = 0 AND d.Stavke IS NOT NULL";

// At start, before the till sells: the keys every payment and the list of
// held bills read by, and the journal's rows per item, made where a
// database upgraded without the schema step lacks them; one read of
// information_schema when all are there.  The open intents a till of the
// version before the rows per item wrote (their items in the row alone)
// get their rows per item at every start (stavkeDnevnika).  A key is built while the other
// tills work (in place, the table not locked); one whose table another
// till holds for more than a few seconds is left for the next start.
// Throws BazaGreska.
void kljuceviStarta(const QSqlDatabase& db);

// What the user reads when the database `baza` holds such `tabele`.
QString porukaVelikaSlova(const QString& baza, const QStringList& tabele);

// The CREATE TABLE IF NOT EXISTS statement of the table `ime` (letter case
// ignored).  Throws BazaGreska when the schema has no such table.
QString tabela(const QString& ime);

// The definition of the column `kolona` of the table `tabela` as the
// schema makes it ("Opis VARCHAR(200) NULL"), letter case ignored, for an
// ALTER TABLE ... ADD COLUMN that gives an older database the same column
// a new one has.  Throws BazaGreska when the schema has no such column.
QString kolona(const QString& tabela, const QString& kolona);

// The schema's own upgrade of one table, for the service screen's steps:
// the table `tabela` made where it is missing, or with `kolona` that column
// added where it is missing, both as the schema defines them.  Throws
// BazaGreska (a table or column the schema has not among them).
void dopuni(const QSqlDatabase& db, const QString& tabela, const QString& kolona = {});

// The table `tabela`'s numbering (AUTO_INCREMENT) set back to 1 after its
// rows were deleted (the server takes the next free value past the rows
// left).  Throws BazaGreska (a table the schema has not among them).
void brojanjeIspocetka(const QSqlDatabase& db, const QString& tabela);

// Names of the single-row tables (updated without a condition).
const QStringList& jednoredne();

// The triggers that keep the stock balance (lager_stanje) and the stock
// card's sums (kartica_robe, and per month and year kartica_mesec and
// kartica_godina) with its movements, and the sums of sales (prodaja_minut, prodaja_sat, prodaja_dan,
// prodaja_mesec, promet_stolova, promet_operatera) with the bills and items, made where
// missing, and the procedure of the first item (PRVI_ARTIKAL); when any
// trigger of a kind was missing its
// sums are counted anew from the rows.  A restored dump (its tables dropped and
// made again) needs this before the first sale.
// With `odlozi` the counts are left marked (dovrsiBrojanja does them); with
// `celi` nothing was written while a trigger was missing (a restore's sums
// swapped in, or its live ones under BEZ_OKIDACA): no mark, no count.
void obnoviOkidace(const QSqlDatabase& db, const Korak& korak = {}, bool odlozi = false, bool celi = false);

// Every count of kept sums anew (the schema step, a restore, an upgrade)
// marks its kind in zbirovi_brojanje before its first statement and clears
// the mark in its last, so a count killed half-way stays marked.
// At the start, before the till sells: a trigger missing (dropped by hand,
// or of a kind an older version did not keep) is made again as
// obnoviOkidace does, with its sums counted anew -- where a restore's mark
// BEZ_OKIDACA stands, made again and nothing counted -- and a count left
// marked is done again whole
// (a slice at a time: the other tills sell meanwhile), how far it is told
// to `korak`.  Nothing is made when all is in order: one read of the
// marks, one of the triggers' names, whatever the size of the house.  A
// database the schema step has not brought to this version gets the step
// (napravi; the sums its triggers kept are not counted).  Throws
// BazaGreska.
void proveriOkidace(const QSqlDatabase& db, const Korak& korak = {});

// proveriOkidace in two halves, for a till that sells while it counts.
// pripremiOkidace: what must be there before the till sells -- a missing
// trigger made again (its kind marked, the rows before it not yet
// counted; under a killed restore's BEZ_OKIDACA, nothing marked and the
// mark deleted, or nothing done while the restore still holds the kinds'
// locks), the schema step for a database of an older version -- and
// whether a count is left waiting (a mark no till's lock holds; never when
// the triggers' names could not be read: the marks wait).  Short
// whatever the size of the house.  `cekanje`: seconds a kind's lock held
// elsewhere (a restore, another till making the same trigger) is waited
// for before a missing trigger is made; past it BazaGreska.
bool pripremiOkidace(const QSqlDatabase& db, const Korak& korak = {}, int cekanje = 86400);
// Every kind left marked and not counted now at another till counted anew,
// a slice at a time, beside the tills' writes (the triggers are there).
// `stani` is asked before each slice: true stops the count there (its mark
// stays: the next start counts the kind again) and false is answered;
// true once every kind waiting is counted.  Throws BazaGreska.
bool dovrsiBrojanja(const QSqlDatabase& db, const Korak& korak = {}, const std::function<bool()>& stani = {});

// The kinds of kept sums as their marks name them: "lager" (lager_stanje),
// "prodaja" (the sums of sales), "kartica" (the stock card's sums).
const QStringList& vrsteZbirova();
// What a reader of kept sums -- a view, a printed report, a mail, the stock
// check -- reads while a kind of them is counted anew (here or at another
// till, or a count waits: the kind's mark is there): the sums of that kind
// are not whole, so the rows they count are read in their place.  The one
// place where that is decided: every statement Upit::otvori runs goes
// through citanjeZbirova, a reader that chooses its own statement by it
// asks cele(), and the stock check's SQL is izrazStanjaRobe.
class CitanjeZbirova {
public:
    // One read of the marks (none on a database made before them).
    explicit CitanjeZbirova(const QSqlDatabase& db);
    // Whether the kept sums of the kind `vrsta` are whole; with `tabele`,
    // whether those tables of it are (the kind whole, or the count under
    // way has made them whole).
    bool cele(const QString& vrsta) const;
    bool cele(const QString& vrsta, const QStringList& tabele) const;
    // The statement `sql` as it reads kept sums now: every table of kept
    // sums it names whose kind is counted, and which the count under way
    // has not made whole yet, is read as a plain count of the rows makes it
    // (a WITH element of the table's name in front, with the tables it is
    // counted from; an index hint on such a table dropped).  A statement
    // that reads the kind's changes not folded in yet reads every table of
    // the kind so, and those changes as none.  `sql` itself when nothing
    // is to be read from the rows.
    QString upit(const QString& sql) const;

private:
    QStringList m_broje;
    // The tables a count under way has made whole (izbrojaniDelovi).
    QSet<QString> m_izbrojani;
};
// citanjeZbirova(db, sql): CitanjeZbirova(db).upit(sql), the marks read
// only when `sql` names a table of kept sums.
QString citanjeZbirova(const QSqlDatabase& db, const QString& sql);
// Whether `sql` names a table of kept sums (or their changes).
bool citaZbirove(const QString& sql);
// Every kind's count lock taken on the session of `db`, each waited for
// `cekanje` seconds at most (false when one was not had: none kept), and
// let go again.  A restore holds them from before its mark BEZ_OKIDACA
// until the triggers are back and the mark is gone, so no till counts the
// sums it is about to replace; the server lets them go with a killed
// restore's session, and its mark is then free.
bool zauzmiBrojanja(const QSqlDatabase& db, int cekanje);
void pustiBrojanja(const QSqlDatabase& db);
// Every kind marked for a count in the database `baza`.
void oznaciSvaBrojanja(const QSqlDatabase& db, const QString& baza);
// The triggers are down: the mark (in zbirovi_brojanje, beside the kinds')
// a restore writes in the live database and in its scratch one, under
// every kind's lock (zauzmiBrojanja), before it drops the live triggers,
// and deletes once it has made them again.  While it stands every action
// refuses (Baza::akcija, as during the restore), so nothing is written
// past the sums and none needs a count.  A restore killed in between
// leaves it with the kinds' locks free: the next look of a running till
// (pripremiOkidace, woken by the first action refused) makes the triggers
// under those locks and deletes it, counting nothing.
inline const QString BEZ_OKIDACA = QStringLiteral("okidaci");
void oznaciBezOkidaca(const QSqlDatabase& db, const QString& baza);
// Whether it stands, and the mark deleted, in the database of `db`.
bool bezOkidaca(const QSqlDatabase& db);
void skiniBezOkidaca(const QSqlDatabase& db);
// The kinds of kept sums (vrsteZbirova) a restored file brought whole, read
// in its database on `db` (a restore's scratch one, the file's rows in,
// none of the restore's own marks yet): every sums and changes table of the
// kind among the file's (`tabeleFajla`: each table the file makes, lower
// case, with the columns its definition names) with every column the
// schema gives it, the file's marks (zbirovi_brojanje, which the file must
// hold) not marking it, and each part's grand totals over its rows equal to
// those of its sums and its changes not folded in yet.  Throws BazaGreska.
QStringList celiZbiroviFajla(const QSqlDatabase& db, const QHash<QString, QStringList>& tabeleFajla);
// The sums of the kinds `vrste` counted anew in the database of `db` while
// nothing else writes it (a restore's scratch one, before the swap): each
// kind's changes not folded in and its sums emptied, each part filled by a
// plain count of the rows (a part counted from other sums after them).
// `pre` is told before each part how far the count is, 0 to 99, and 100
// at its end.  Throws BazaGreska.
void izbrojRadnu(const QSqlDatabase& db, const QStringList& vrste, const std::function<void(int procenat)>& pre = {});

// The stock of goods as SQL expressions over the schema's tables, for the
// stock check and for the procedure of the first item: the kept balance of
// the article `artikal` (SUM(UlazKol) - SUM(IzlazKol) of its movements, 0
// without any), and the quantity its unpaid items and the items of bills on
// hold not yet cashed hold, leaving out the item `izuzeta` (0: none).  Both
// arguments are SQL: a parameter (":A") or a variable.
QString izrazStanjaRobe(const QString& artikal);
QString izrazZaduzenogRobe(const QString& artikal, const QString& izuzeta);
// The condition that the item `s` is on a bill on hold not yet cashed
// (" AND EXISTS ..."): the hold wrote no turnover, so until the bill is
// cashed its items are held like unpaid ones.
const QString& naCekanju();

// The procedure that writes the first item on a free table (made with the
// triggers): CALL PRVI_ARTIKAL(bill number, table, date, time, till,
// waiter, article, quantity, price, name, tax rate, VAT, discount, price
// before discount, 1 to read the stock); it answers one row: the item's
// RBR (0 when the table was no longer free and nothing was written), the
// article's stock and what other bills hold of it (0 when not read).
extern const QString PRVI_ARTIKAL;

// Moves what the triggers appended to prodaja_promene and
// prodaja_racuni_promene into the sums of sales; the views call it before
// they read them.  Throws BazaGreska when it could not.
void saberiProdaju(const QSqlDatabase& db);

// Moves what the triggers appended to kartica_promene into the stock card's
// sums (kartica_robe, kartica_mesec, kartica_godina); the card and the stock
// list at a date call it before they read them.  Throws
// BazaGreska when it could not.
void saberiKarticu(const QSqlDatabase& db);

namespace detalj {
// Told before each slice of a count of kept sums anew ("lager",
// "prodaja", "kartica"; 0 the first slice) -- a slice is a part's read of
// its rows or a batch of the difference it adds -- once more before its
// mark is cleared, and with -1 right after each of the count's triggers is
// made (before its first slice).  On the count's own thread when a start
// left it to one.  Tests stop a count there (by throwing), as a kill
// would, or write as a till meanwhile; empty otherwise.
extern std::function<void(const QString& vrsta, int naredba)> prekidBrojanja;
// How many rows of the difference a batch of a count adds at most (tests
// make it small, to have many batches on a small house).
extern qint64 redovaPoDelu;
// Told before each slice of a count the sums table it counts and, for a
// batch of the difference, its rows (0 before the part's read); tests look
// at the slices.  Empty otherwise.
extern std::function<void(const QString& tabela, qint64 redova)> kriskaBrojanja;
// Told each time a trigger's making gave way to the tills (its wait for the
// table ran out, or a deadlock) before it tries again; empty otherwise.
extern std::function<void()> cekanjeOkidaca;
// Told right before a look reads the triggers' names; tests throw there,
// as a failed read of the server's trigger view does.  Empty otherwise.
extern std::function<void()> citanjeOkidaca;
} // namespace detalj

} // namespace Shema
