#pragma once
// Backup, restore and the CSV export of the services page.
//
// Backup: the database server's dump tool (mariadb-dump) started through
// the launcher with an argument list, never a shell or a batch file.  The
// account goes in an option file readable by this user only (mode 0600),
// removed afterwards, so no password stands on a command line or in a
// script.  The dump runs in one consistent snapshot (--single-transaction),
// so the tills keep working meanwhile; it goes to a temporary file in the
// backup folder that replaces the weekday's file only when the dump
// succeeded, so a failed dump never empties last week's backup.  It reaches
// the server and database the program itself uses.  The file holds password
// hashes, staff codes and customers: it is readable by this user only
// (0600), and the backup folder the program makes is this user's (0700).
//
// Restore (bekap_vracanje.cpp, the file's check in bekap_provera.cpp): the
// whole database becomes the file's rows or nothing changes.  Only a whole
// dump of the dump tool's forms is taken; its rows go into a scratch
// database the program's schema step makes, are compared, and swapped in
// with one RENAME TABLE.  The
// screen lets only the administrator start it, after a confirmation, and
// runs it beside its thread.
//
// CSV export: the rows are read by an ordinary query and the file is
// written on this machine, byte for byte as the server's SELECT ... INTO
// OUTFILE writes it (fields by the chosen separator, text and dates in
// double quotes, "\" escapes, NULL as \N, lines ended by LF).  The fields
// come only from the fixed lists below and every value is a parameter; the
// file name never enters the statement.

#include "kod/baza/baza.h"

#include <QByteArray>
#include <QDate>
#include <QFileDevice>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

namespace BekapPosao {

// Backups and their folder: for this user only.
constexpr QFileDevice::Permissions SAMO_VLASNIK = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FOLDER_VLASNIKA = SAMO_VLASNIK | QFileDevice::ExeOwner;

// "Copy" on the services page: `izvor` copied over `cilj`.  The copy is
// written beside the target under a temporary name and put in its place
// only when it is complete, so a failed copy never leaves half a file where
// the old one was.  The same file, an unreadable source or an unwritable
// target: false and the reason in `greska` (for the log).
bool kopiraj(const QString& izvor, const QString& cilj, QString* greska = nullptr);

// The weekday's stem: "nedelja", "ponedeljak", ..., "subota".
QString danUNedelji(const QDate& d);
// "sreda.sql" (automatic backup) or "sreda2024.sql" (the manual one with a year).
QString imeFajla(const QDate& d, const QString& godina = QString());

// What a restore tells while it works: the stage, as the user reads it
// ("provera fajla", "redovi iz fajla", and the schema step's own: "tabele",
// "zbirovi prodaje", ...), and how far it has got in it, 0 to 100, growing;
// -1 for a stage with no measure.
using Napredak = std::function<void(const QString& faza, int procenat)>;

struct Rezultat {
    bool ok = false;
    QString fajl;      // the backup file on this machine
    QString greska;    // why it failed, for the user
};

// Dumps the database `baza` of the server `veza` into `folderBekapa` (a
// Windows path through the path map, or a path of this machine) as `ime`.
// The tool is looked for in `folderServera` (Putanja_MariaDB) first, then
// on the program path.  Waits for the dump to end; another backup into the
// same file that is under way (this program's or another's) is waited for
// first, so each writes a whole file.
Rezultat napravi(const PostavkeVeze& veza, const QString& baza, const QString& folderServera,
                 const QString& folderBekapa, const QString& ime);

// Whether `fajl` starts as a dump this backup writes (mariadb-dump's header,
// after a UTF-8 byte-order mark an editor may have put there).
bool jeDump(const QString& fajl);
// The database the dump's header names ("-- Host: ...  Database: lotvar"),
// empty when it names none.
QString bazaDumpa(const QString& fajl);
// The question before a restore of `fajl` over the database `baza`; it
// says so first when the dump was made from another database.
QString pitanjeVracanja(const QString& fajl, const QString& baza);
// Replaces the database `veza.baza` with the rows of the dump `fajl`, or
// changes nothing: the file is checked first (header and closing line in a
// bounded head and tail, then every statement of the dump's own forms, no
// other database, no file read, every table of the schema and none other
// -- an older version's file may lack the kept sums, the tills' state and
// the deletion log's archive (Provera::neobavezneTabele) --, no column the
// schema does not know), the
// scratch database `<db>_#vracanje` made by the program's schema step, the
// file's rows sent into it on a connection of its own
// (otvoriVezuPonavljanja), compared with the file (a table whose counter or
// key leaves no room for its next row refused, naming it), the running tills'
// folder claims kept from the live database (Provera::tabeleKasa) and each
// device file counter the larger of the file's and the live one, then
// the kept sums the file did not bring whole counted anew there, then
// every table swapped in at once and the triggers made again.  From its
// start (before the file's check) to its end the other tills are held off
// (bekap_brava.h: their actions under way are waited for CEKANJE_KASA
// seconds at most, then the restore is refused; an action begun meanwhile
// is refused with
// Baza::PORUKA_VRACANJE), and the documents' generation (broj.Generacija)
// goes past both the file's and the live one.  Opens its own connections, so
// it may run beside the screen's thread.  A refusal or failure: false,
// only the scratch databases it made dropped, and `greska` says what was
// wrong and that the database did not change.  Refused when another
// restore of the same database holds its lock (imeBraveVracanja), when a
// database of a scratch name exists that no restore made, and when another
// till holds a table the swap needs for more than CEKANJE_ZAMENE seconds.
// The scratch databases a killed restore left are cleared first.
// `napredak` is told, on the restore's own thread, each stage as it
// begins and how far it is (see Napredak).
//
// The file is read a statement at a time, twice (the check, then the
// rows sent), its memory bounded whatever its size
// (Provera::detalj::najvecaNaredba); the rows sent are the statements the
// check read, one by one, or the restore stops (a file changed meanwhile).
Rezultat vrati(const PostavkeVeze& veza, const QString& fajl, const Napredak& napredak = {});
// The same over the database and account of the connection `db` (which
// itself runs nothing).
Rezultat vrati(const QSqlDatabase& db, const QString& fajl, const Napredak& napredak = {});

namespace detalj {
// Told where a restore stands at the points a kill leaves most behind:
// "okidaci obrisani" (the live triggers dropped, right before the swap),
// "tabele zamenjene" (right after it, before the triggers are made again),
// "okidaci napravljeni" (the triggers back, their mark not yet deleted)
// and "zbirovi izbrojani" (the triggers back, their mark gone and the tills
// let go, right before it ends).  Tests stop a restore there; empty otherwise.
extern std::function<void(const QString& tacka)> tackaVracanja;
} // namespace detalj
// The server lock (GET_LOCK) a restore of `baza` holds while it runs.
QString imeBraveVracanja(const QString& baza);

// The comment a restore's scratch databases (`<db>_#vracanje`,
// `<db>_#stari`) are made with: one that has it and is there when a restore
// starts is a killed restore's, cleared by the next one.
QString oznakaVracanja();

// Seconds a restore's swap waits for a table another till holds.
constexpr int CEKANJE_ZAMENE = 4;
// The connection a restore takes its lock and swaps on, opened under
// `naziv`: the program's session, the waits for another till's locks
// (lock_wait_timeout, innodb_lock_wait_timeout) CEKANJE_ZAMENE seconds.
QSqlDatabase otvoriVezuVracanja(const QString& naziv, const PostavkeVeze& veza);
// The connection a restore makes its scratch database `baza` and sends the
// file's rows on, opened under `naziv`: `baza` its default database, one
// statement per call (Baza::jednaNaredba).
QSqlDatabase otvoriVezuPonavljanja(const QString& naziv, const PostavkeVeze& veza, const QString& baza);

// ---------------------------------------------------------------------------
// CSV export.

QStringList poljaSifarnika();   // "rbr", "Barkod", "Naziv", "VrstaArtikli", "JM", "PDV", "MPCena", "Kolicina_Lager"
QStringList poljaPrometa();     // "artikli.VrstaArtikli", "promet.SifraRobe", "promet.IzlazKol", "promet.Cena"

// The sales kinds: "Artikli" 1, "Proizvodi" 2, "Usluge" 4 (the services'
// kind; 3 would be raw materials, which are never sold).
enum class VrstaPrometa { Artikli = 1, Proizvodi = 2, Usluge = 4 };
QString prefiks(VrstaPrometa v);   // "artikli-", "proizvodi-", "usluge-"

struct Izvoz {
    bool promet = false;          // false: the catalogue
    QStringList polja;            // chosen fields, each from its list
    QChar separator = QLatin1Char(';');
    VrstaPrometa vrsta = VrstaPrometa::Artikli;
    QDate dan;                    // the sales day
    QString fajl;                 // the file on this machine
};

// The bytes INTO OUTFILE writes for the rows of the executed query `q`
// (OPTIONALLY ENCLOSED BY '"', ESCAPED BY '\', LINES TERMINATED BY '\n').
QByteArray csv(QSqlQuery& q, QChar separator);
// Runs the export.  Refused: no field, a field not on its list, an existing
// file (never overwritten, as the server refuses it too).
Rezultat izvezi(const QSqlDatabase& db, const Izvoz& izvoz);

} // namespace BekapPosao
