#pragma once
// The check of a file to restore (bekap_vracanje.cpp): what the server will
// read, statement by statement, before anything is touched.
//
// The file is split at the semicolons outside quotes and comments exactly as
// the server splits it when its session is the program's own (utf8mb4, no
// NO_BACKSLASH_ESCAPES, no ANSI_QUOTES) -- the restore's connection has
// that session and runs one statement per call.  Each statement must be of
// a form the backup's own dump writes: the dump tool's session statements
// byte for byte, DROP TABLE IF EXISTS, CREATE TABLE with plain options,
// LOCK/UNLOCK TABLES, ALTER TABLE ... DISABLE/ENABLE KEYS as the dump
// writes it, INSERT INTO ... VALUES of literals only; no name of another
// database, no file read, no client command.  Every table of the schema
// must be in it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QIODevice;

namespace BekapPosao::Provera {

// One statement of the file: where it lies, its first line.
struct Naredba {
    qsizetype od = 0;
    qsizetype duzina = 0;
    int linija = 0;
    bool izvrsni = false;   // holds a comment whose text the server runs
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
    QList<QByteArray> tabele;            // in the order the file makes them
    QHash<QByteArray, qint64> redova;    // rows the file puts in each
};

// The engines a restored table may have (lower case).
const QSet<QByteArray>& masine();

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

// Every statement of the file (without a byte-order mark) checked.
// Throws Odbijanje.
Plan proveriFajl(const QByteArray& s);

} // namespace BekapPosao::Provera
