#pragma once
// The journal of fiscal receipts that left a till for a bill the database
// did not record (the settlement rolled back after the delivery).
//
// A plain text file in the till's data folder, appended to (the database
// may be what failed), one line per event, fields separated by TAB:
//   <yyyy-MM-dd HH:mm:ss>  NEEVIDENTIRAN  <bill>  <table>  <till>  <article file>  <receipt file>  <reason>  <generation>  <temporary file>  <mark>  <items>  <what it carried>
//   <yyyy-MM-dd HH:mm:ss>  NAPLACEN       <bill>  <bill that holds the paid items>  <items>
//   <yyyy-MM-dd HH:mm:ss>  ODUSTAO        <bill>  <till>  <mark>
// (the article file only for HCP; empty for the families of one file).  The
// mark is the delivery's own (its row in the database has it too): a
// gateway of one fixed name (komanda.txt, racun.inp) gets every receipt
// under the same name, and each is still a receipt of its own.  The items
// (zaduzenjestavke.RBR, comma separated) are what the receipt settled: a
// round, a split part or the whole bill; NAPLACEN settles those of its
// items in the receipts that carried them, whatever bill held them (the
// items keep their numbers when a move takes them to another bill), and a
// receipt ends once NAPLACEN lines after it have settled every item it
// carried (a line written by an older version, without items or mark,
// ends or is ended by every settlement of its bill, and its mark is made
// from its time, bill, till and file).  ODUSTAO: the receipt's intent was given up while the
// database did not answer (its row may reach the database late); its row
// goes when the server answers again and at the next start.  The
// generation is the database's (broj.Generacija, counted up by a reset of
// its documents; a line without one is of generation 0): a line of another
// generation is of a bill that is gone, and neither warns nor is handed
// over, whatever bill now has its number.  The temporary file is the name
// the receipt file had in the gateway folder before its rename: still there
// at start, the receipt never left (oporavi).
// A last line without its line end was torn by a power cut in the middle
// of its write: it is cut off before the next line is added (a receipt's
// line is on the disk before its file leaves, so a torn one is of a
// receipt that never left; a torn settlement is in the database, which
// oporavi() reads), and a line that holds the start of a record after a
// torn one (written by an older version) is read from that start.
// Lines are rewritten only as a whole file written beside it and renamed.
// The table `naplata_dnevnik` gets each receipt's intent before the file
// leaves (otvori), with a row per item it carried in
// `naplata_dnevnik_stavke`, committed together; posalji() hands the lines the database
// has not seen yet over as soon as it is reachable again (the sales screen's
// clock timer and the opening of a payment), so every till warns before it
// pays such a bill again, not only the till that issued the receipt.  How
// far the file was handed over is kept beside it in
// naplata_dnevnik.poslato (a byte offset); handing a line over twice
// changes nothing.
//
// A receipt belongs to the items it carried, not to a bill number: the
// bill that holds any of them now not settled since (after a merge, a
// split part moved to a table, a move to a hotel room) is the bill that is
// warned, the warning naming the bill the receipt was issued for.  The
// warning ends once every item the receipt carried has been settled after
// it (or deleted): a settlement marks exactly its items in the rows per
// item of the receipts that carried them, in the same transaction, and
// ends those receipts none of whose items is left (razresiUBazi); the till
// that settled it writes NAPLACEN into its own file.  A round or split part
// never ends another part's receipt, nor the rest of a whole bill's: the
// other part still warns wherever it is, until it is settled too.  Both
// the warning and the settlement find the intents of their own items by
// the item: they cost the same however many intents are open, and a
// settlement never waits for another till's payment of other items.

#include "kod/uredjaj/hcp/hcp.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace NaplataDnevnik {

// <data folder>/naplata_dnevnik.txt
QString putanja();

// The database's generation of documents.  Throws BazaGreska.
int generacija(const QSqlDatabase& db);
// The same as a column of another read (a scalar subquery that locks
// nothing), so a bill and its generation come in one statement.
inline const QString KOLONA_GENERACIJE = QStringLiteral("(SELECT Generacija FROM broj LIMIT 1)");

// A receipt being delivered for bill `racun` by a settlement that has not
// committed yet.  Right before the file leaves (from the delivery's
// StrazaIsporuke) its intent is written where every till sees it: the line
// (reason: the till stopped before the settlement was recorded) on the disk
// in the till's file, and the row in `naplata_dnevnik` committed on the
// second connection (Baza::samostalno).  When either cannot be written
// nothing is left of it, the result is not ok and `greska` says why: the
// receipt must not leave (the connection lost with the row on its way: the
// line becomes ODUSTAO, see posalji and oporavi).  The settlement then
// settles its items in every open intent that carried them, this one
// included, in its own transaction (razresiUBazi), so its commit closes
// this one and a rollback leaves it open.  A till that dies after it leaves the line and
// the open row: every till warns before the bill is paid again, also while
// that till stays down.  The line goes with the commit (ukloni) or with a
// delivery that did not happen (odustani, the row too); when the settlement
// fails after the delivery both stay with the reason (zadrzi).  The lines
// of settlements under way are not handed to the database (their rows are
// there already).
struct Otvoren {
    QByteArray red;   // the line as written; empty when none was written
    int rbr = 0;      // its row in naplata_dnevnik (its own: no other delivery shares it)
    bool ok() const { return !red.isEmpty(); }
};
// What a receipt carried: the items it settles (zaduzenjestavke.RBR) and how
// the warning names it ("tura 2, iznos 620.00").
struct Sadrzaj {
    QList<int> stavke;
    QString opis;
};
// The reason the line carries until the settlement ends.
inline const QString RAZLOG_PREKID =
    QStringLiteral("Kasa je prekinuta posle isporuke fiskalnog računa, pre nego što je naplata upisana u bazi.");
Otvoren otvori(const QSqlDatabase& db, int racun, int sto, int brojKase, const QString& artikli, const QString& fajl,
               const QString& privremeni, const QDateTime& kada, int generacija, const Sadrzaj& sadrzaj,
               QString* greska = nullptr);
// The settlement committed: the line goes (its row was closed by the commit).
void ukloni(const Otvoren& o);
// The receipt did not leave: the line and the row go.  After the
// settlement's transaction was rolled back (it may hold the row).
void odustani(const QSqlDatabase& db, const Otvoren& o);
// The receipt left and the settlement did not commit: the line and the row
// stay with `razlog` (the row's reason best effort: the line carries it to
// the database again when it is handed over; a server that does not answer
// gets it from posaljiKasnije).
bool zadrzi(const QSqlDatabase& db, const Otvoren& o, const QString& razlog, QString* greska = nullptr);

// At start, before the first payment, with the gateway folder `ciljniFolder`
// this till has claimed (a Windows path through the path map, or a path of
// this machine; empty when the folder is another till's: it is not looked
// at): what a till killed in the middle of a payment left is put right.
//  - A receipt whose file is still under its temporary name in the gateway
//    folder (killed before or inside the rename) was never issued: its row
//    and line go, and then the temporary file (a till stopped in between
//    finds the file alone, taken below; a row the database could not drop
//    keeps its line and file for the next start).  Every other temporary file
//    of the writer ("KOM_100007.xml.~3fa9c2") in the folder goes too: the
//    folder is this till's alone (the caller has claimed it), and a rename
//    that did not happen never will.
//  - An intent this till gave up (ODUSTAO): its row, if the server wrote
//    it after all, goes, and then its line.
//  - A receipt whose row the database shows settled (killed after the
//    commit, before its line went) gets the settlement in the file too, so
//    it is never handed over, or warned about from the file, as unsettled.
// The database not reachable: only the other temporary files.  Never throws.
void oporavi(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder);

// The items `stavke` of bill `racun` were settled (now on bill `broj`): in
// the receipts of this till's file that carried any of them those items
// are settled, whatever bill they were issued for, and a receipt all of
// whose items are settled stops warning.  Written only when this till's
// file has such a receipt not recorded.
bool upisiNaplacen(int racun, int broj, const QList<int>& stavke, const QDateTime& kada, QString* greska = nullptr);

// Receipt files issued at this till for bill `racun` and not recorded since
// its last settlement here, oldest first (the file alone, every generation).
QStringList neevidentirani(int racun);

// The warning for the next payment of bill `racun` from this till's file
// alone; empty when there is none.
QString upozorenje(int racun);

// The warning for the next payment of bill `racun`: the receipts of every
// till that the database holds open and that carried any item the bill
// holds now not settled since (a row of an older version: issued for the
// bill), each naming the bill it was issued for when that is another, and
// those of this till's file of the database's generation it has not been
// handed yet, the same way.  One read while no receipt of this till's file
// is open (the bill open's road).  Read outside a transaction; when the
// database cannot be read, this till's file alone, by bill number.
QString upozorenje(const QSqlDatabase& db, int racun);

// Whether the file holds lines the database has not been handed yet (reads
// two file sizes, never the database).
bool imaNeposlatih();

// Hands the lines the database has not seen over in one action: a receipt
// of the database's generation becomes a row of `naplata_dnevnik` with its
// rows per item (settled as far as the file says they were settled after
// it); the row of an
// intent given up (ODUSTAO) goes, if the server wrote it.  true when nothing is left to hand over;
// false with the reason in `greska` when the database refused (the lines
// stay for the next try).
bool posalji(const QSqlDatabase& db, QString* greska = nullptr);

// posalji() from a thread and a connection of its own (to the server and
// database of `db`, each answer waited for a few seconds at most), tried
// again every PREDAJA_MS until the database has every line or the program
// ends: what a server that fell silent could not take (the reason of a
// receipt left unrecorded) reaches it once it answers, and the GUI thread
// never waits for it.  One such thread at a time; asked again while it
// runs, it hands over once more before it ends.
inline constexpr int PREDAJA_MS = 2000;
void posaljiKasnije(const QSqlDatabase& db);

// Inside a settlement's transaction: the items `stavke`, on bill `broj`
// now, are settled in every open intent that carried them, whatever bill
// it was issued for (a fiscal settlement: after its receipt's row was
// written, otvori), and an intent none of whose items is left unsettled
// (or on a bill at all) ends; a row of an older version (no items) of
// bill `racun` ends once no item of that bill is left unsettled (its whole
// bill: a round or split part settled leaves it warning).  An intent that carried other items too (another round,
// another split part) warns on about them.  Reads and locks by their keys
// only the rows of the intents that carried these items (and the older
// rows of bill `racun`).  Throws BazaGreska.
void razresiUBazi(const QSqlDatabase& db, int racun, int broj, const QList<int>& stavke);

// Inside a deletion's transaction, after the items `stavke` of bill
// `racun` were deleted (a storno, the whole bill): every open intent that
// carried any of them, none of whose items is left unsettled on a bill,
// ends (Naplacen: the bill), and a row of an older version of the bill once
// no item of the bill is left unsettled; an intent with items still on a
// bill warns on about them.  Reads and locks as razresiUBazi.  Throws
// BazaGreska.
void obrisane(const QSqlDatabase& db, int racun, const QList<int>& stavke);

// The warning of upozorenje(db, racun) for the items `stavke` of the bill
// alone: the open intents that carried any of them (and the rows of an
// older version of the bill); empty when none did.  Before such an item is
// deleted.
QString upozorenjeStavki(const QSqlDatabase& db, int racun, const QList<int>& stavke);

// Called in otvori right after the server answered the intent's row; tests
// lose the connection there (the row written, its answer lost).  Empty in
// the program.
extern std::function<void()> posleNamere;

// The mark of a line written by an older version (none of its own): made
// from what made its row one of a kind then.  The schema step gives the
// rows of those versions the same.
QString staraOznaka(const QDateTime& kada, int racun, int brojKase, const QString& fajl);

} // namespace NaplataDnevnik
