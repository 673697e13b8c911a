#pragma once
// The one writer of device files.  Every command file, receipt file, text
// document and customer display command of the program goes through it:
//
//  1. the file number comes from the till's counter in `cmd`, raised and
//     committed on a second connection before the file is named.  Left to
//     the caller's transaction, a settlement rolled back after its receipt
//     was delivered would give the counter back, and the next receipt would
//     take the same name and overwrite a file the gateway already had; this
//     way a failed action leaves a gap in the numbers, never a repeat.  The
//     same holds for display commands and text documents;
//  2. the bytes are built in memory by the format's builder (lines ended by
//     CR LF, UTF-8 without a byte-order mark);
//  3. the work file is saved in the work folder `C:\kasa\` (through the path
//     map; the folder is created when it is missing);
//  4. the file is delivered into the gateway folder under a temporary name and
//     renamed there, so the gateway never sees half a file, with the work
//     file's modification time;
//  5. any failure comes back to the caller in the result, with its reason.
//
// Text helpers shared by the formats live here too: values from data lose
// their line breaks and tabs, are cut and padded by characters (never by
// bytes, never splitting a letter) and are escaped for XML.

#include "kod/baza/brojaci.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Result of a write or a delivery.
struct Isporuka {
    bool ok = false;
    int broj = 0;          // number from the till's counter (0 when none was taken)
    QString ime;           // file name without folder, "RAC_100001.xml"
    QString radni;         // work file on this machine (empty when not saved)
    QString putanja;       // delivered file on this machine (empty on failure)
    QString greska;        // why it failed, for the user; empty on success
};

namespace UredjajFajl {

// A kind of device file: its counter and how its number becomes a name.
struct Vrsta {
    BrojacUredjaja brojac;
    QString prefiks;       // "ART_"
    QString nastavak;      // ".xml"
    QString ime(int broj) const { return prefiks + QString::number(broj) + nastavak; }
};

inline const Vrsta HcpArt{BrojacUredjaja::HCPArt, QStringLiteral("ART_"), QStringLiteral(".xml")};
inline const Vrsta HcpRac{BrojacUredjaja::HCPRac, QStringLiteral("RAC_"), QStringLiteral(".xml")};
inline const Vrsta HcpKom{BrojacUredjaja::HCPKom, QStringLiteral("KOM_"), QStringLiteral(".xml")};
inline const Vrsta HcpTxt{BrojacUredjaja::HCPTxt, QStringLiteral("TXT_"), QStringLiteral(".xml")};

// First line of the HCP XML files (no blank before "?>").
inline const QString XmlZaglavlje =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

// The work folder `C:\kasa\` on this machine (ends with "/").
QString radniFolder();

// Takes the next number of the kind's counter for the till, saves the work
// file and delivers it into `ciljniFolder`.  `ciljniFolder` is the setting's
// value as typed (`PutanjaFK`, "C:\HCP\To_FP\", or a path of this machine),
// with or without a separator at the end.  A till without a `cmd` row, a
// database error, a work file that cannot be saved and a failed delivery all
// give ok == false; a number already taken stays used.  The caller's own
// open transaction must not have touched the till's `cmd` row: the second
// connection would wait for that row lock.
Isporuka napisi(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta,
                const QString& ciljniFolder, const QByteArray& sadrzaj);

// Delivers `sadrzaj` as `ime` into `ciljniFolder` (mapped as above): written
// under a temporary name in that folder, given the modification time
// `vremeIzmene` (when valid) and renamed over a file of the same name.  The
// folder is not created: a missing gateway folder is a configuration fault
// the user must see.  On failure nothing is left in the folder.
Isporuka isporuci(const QString& ime, const QByteArray& sadrzaj, const QString& ciljniFolder,
                  const QDateTime& vremeIzmene = QDateTime());

// Lines to file bytes: UTF-8 without byte-order mark, every line (the last
// one too) followed by CR LF.
QByteArray linije(const QStringList& redovi);

// CR, LF and TAB inside a value become a blank (the files are read line by line).
QString ocisti(const QString& tekst);
// ocisti() and then & < > " escaped for XML attributes and element text;
// text without them stays as it is.
QString xml(const QString& tekst);

// Length in characters as the slip or the display shows them (a letter with
// its accents is one character, whatever its bytes), after ocisti().
int duzina(const QString& tekst);
// The first `n` characters of ocisti(tekst).
QString skrati(const QString& tekst, int n);
// ocisti(tekst) cut to `n` characters or padded with blanks on the right to
// exactly `n`.
QString poravnaj(const QString& tekst, int n);

} // namespace UredjajFajl
