#pragma once
// The check of a file to restore (bekap_vracanje.cpp): what the server will
// read, statement by statement, before anything is touched.
//
// A backup contributes rows, never structure.  The file is split at the
// delimiters outside quotes and comments exactly as the server splits it
// when its session is the program's own (utf8mb4, no NO_BACKSLASH_ESCAPES,
// no ANSI_QUOTES), the dump tool's DELIMITER lines followed.  Each
// statement must be of a form the dump tool writes, and each has its part:
//  - the dump tool's session statements, byte for byte, are sent as they
//    stand (they set only the dump's own values: time zone, character set,
//    NO_AUTO_VALUE_ON_ZERO -- added to the program's strict sql_mode, so a
//    value the schema's column cannot hold refuses the file);
//  - CREATE TABLE of a table the schema knows is read for its columns'
//    names and order only, nothing else of it counts;
//  - INSERT INTO ... VALUES of plain literals is sent rebuilt from what was
//    read: the table, the columns the file's definition names, the values
//    and nothing between them;
//  - DROP TABLE IF EXISTS, LOCK/UNLOCK TABLES, ALTER TABLE ... DISABLE/ENABLE
//    KEYS as the dump writes them, and the dump tool's trigger and routine
//    blocks are skipped (the schema makes its own triggers).
// No name of another database, no file read, no client command other than
// DELIMITER.  Every table of the schema holding the house's data must be in
// the file (a backup of an older version lacks only tables whose rows are
// counted anew, are the tills' state or were empty then: neobavezneTabele); a table or a
// column the schema does not know refuses it.  The rows of the running
// tills' state (tabeleKasa) and of the restore's lock (Baza::TABELA_VRACANJA,
// which no restore swaps) are skipped.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class QIODevice;

namespace BekapPosao::Provera {

// What becomes of a statement of the file.
enum class Uloga {
    Preskoci,   // not sent
    Sesija,     // the dump tool's session statement, sent as it stands
    Redovi,     // rows, sent rebuilt (naredbaZaServer)
};

// One statement of the file: where it lies (from the file's start), its
// first line.
struct Naredba {
    qsizetype od = 0;
    qsizetype duzina = 0;
    int linija = 0;
    bool izvrsni = false;   // holds a comment whose text the server runs
    bool blok = false;      // ended by a DELIMITER other than ";"
    Uloga uloga = Uloga::Preskoci;
};

// Why a file is refused (what the user reads after "nije vraćen: ").
struct Odbijanje {
    QString razlog;
};
[[noreturn]] void odbij(const QString& razlog);
// "naredba u liniji 12"
QString linijaNaredbe(int linija);

// What a file holds after its check.
struct Plan {
    QList<Naredba> naredbe;
    QList<QByteArray> tabele;                    // in the order the file makes them (lower case)
    QHash<QByteArray, QList<QByteArray>> kolone; // the columns its definition names, in order
    QHash<QByteArray, qint64> redova;            // rows the file puts in each
    QHash<QByteArray, qint64> brojaci;           // AUTO_INCREMENT its definition gives
    QByteArray otisak;                           // hash of every statement's text, in order
};

// The file read a statement at a time, its memory bounded whatever the
// file's size: a buffer of what the current statement needs, read on as
// it goes.  The file is split at the delimiters outside quotes and
// comments; comments between statements are dropped; a DELIMITER line at a
// statement's start (the client's command the dump tool writes around
// trigger and routine blocks) changes the delimiter and is no statement; a
// file that ends inside a quote, a comment or a statement is refused, and
// so is a statement longer than detalj::najvecaNaredba.
class Citanje {
public:
    // From `od` bytes into `f` (past a byte-order mark).
    Citanje(QIODevice& f, qint64 od);
    // The next statement into `tekst` and `n` (uloga left Preskoci); false
    // at the file's end.  Throws Odbijanje.
    bool sledeca(QByteArray* tekst, Naredba* n);
    // Of the file's bytes, how far it has read.
    qint64 procitano() const { return m_pomak + m_b.size(); }

private:
    struct Jos {};   // the buffer ends before what is read does
    void dopuni();
    bool skeniraj(QByteArray* tekst, Naredba* n);

    QIODevice& m_f;
    QByteArray m_b;          // the file's bytes from m_pomak on
    qint64 m_pomak = 0;
    qsizetype m_i = 0;       // where the next statement's search starts in m_b
    int m_linija = 1;
    QByteArray m_granica = ";";
    bool m_kraj = false;     // m_b reaches the file's end
};

namespace detalj {
// The longest statement a file may hold, and so the most the reader's
// buffer holds (64 MiB: the server takes none longer than its largest
// packet).  Tests make it small.
extern qsizetype najvecaNaredba;
// The largest the buffer of any reader grew to (its allocation), for the
// tests to read.
extern qsizetype najveciBafer;
} // namespace detalj

// The engines a live table may have (lower case).
const QSet<QByteArray>& masine();

// The tables a backup may lack (lower case), each empty after the restore
// until counted anew or written again: a backup made by an older version
// has no table added since.  Every other table of the schema must be in it.
const QSet<QByteArray>& neobavezneTabele();

// The tables whose rows are the state of the tills running now, not of
// the moment the file was made (lower case): the file's rows of them are
// skipped and the live database's kept across the swap.
const QList<QByteArray>& tabeleKasa();

// How much of the file's start to skip: 3 for a UTF-8 byte-order mark
// (an editor's), 0 otherwise.
qsizetype bom(const QByteArray& pocetak);
// Whether the file's first bytes (after a byte-order mark) hold the dump
// tool's header within the first lines.
bool zaglavlje(const QByteArray& pocetak);
// The database the header names ("-- Host: ...    Database: lotvar"),
// empty when none.
QString bazaZaglavlja(const QByteArray& pocetak);

// The header and the closing line, read from a bounded head and tail of
// `f` only, so a file that is not a dump is refused before it is read.
// Returns the length of a byte-order mark to skip.  Throws Odbijanje.
qsizetype proveriKrajeve(QIODevice& f);

// Every statement of `f` from `od` (past a byte-order mark) checked, read
// a statement at a time; `procitano` is told how far it has read after
// each.  Throws Odbijanje.
Plan proveriFajl(QIODevice& f, qint64 od, const std::function<void(qint64)>& procitano = {});

// The statement the server gets for the checked statement `n`, whose text
// is `tekst`: the dump's own session statement as it stands; rows as
// "INSERT INTO `t` (`a`,`b`) VALUES (...),(...)" built from the tokens the
// check read, the columns those the file's definition of `t` names (or the
// statement's own list).
// Throws Odbijanje when `tekst` is not of the form its check found (the
// file changed since).
QByteArray naredbaZaServer(const QByteArray& tekst, const Naredba& n, const Plan& plan);

} // namespace BekapPosao::Provera
