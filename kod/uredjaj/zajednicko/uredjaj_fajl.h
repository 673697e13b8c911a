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
//  3. the work file is saved in the work folder `C:\kasa\` or the kind's own
//     (through the path map; the folder is created when it is missing,
//     unless the format says it must be there already);
//  4. the file is delivered into the gateway folder under a temporary name and
//     renamed there, so the gateway never sees half a file, with the work
//     file's modification time;
//  5. a delivery never replaces a file that is still in the gateway folder.
//     The gateway takes every file it reads out of the folder, and the day
//     close empties it, so a name that is taken means the gateway has not
//     read the earlier file yet, or another till (counters are per till)
//     writes into the same folder.  The writer looks again a few times,
//     pausing through Sat::spavaj, and then gives up with a message that
//     names the folder and the likely cause;
//  6. any failure comes back to the caller in the result, with its reason.
//
// Gateways that read one fixed name ("komanda.txt", "racun.inp") take their
// files through napisiStalno(): no counter, and the next file waits until
// the gateway has taken the previous one.  The work file may have a name of
// its own ("racun.txt" delivered as "komanda.txt").
//
// Text helpers shared by the formats live here too: values from data lose
// their control characters, are cut and padded by characters (never by
// bytes, never splitting a letter) and are escaped for XML.

#include "kod/baza/brojaci.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Result of a write or a delivery.
struct Isporuka {
    bool ok = false;
    int broj = 0;          // number from the till's counter (0 when none was taken)
    QString ime;           // file name without folder, "RAC_100001.xml"
    QString radni;         // work file on this machine (empty when not saved)
    QString putanja;       // delivered file on this machine (empty on failure)
    QString greska;        // why it failed, for the user; empty on success
};

// A file's bytes as a format builds them, or why the file cannot be written.
struct SadrzajFajla {
    QByteArray bajtovi;
    QString greska;        // for the user; empty when the bytes are good
    bool ok() const { return greska.isEmpty(); }
};

// The files of one receipt.  HCP writes an article file and then the
// receipt file; the other families write the receipt file alone, and
// `artikli` stays empty.
struct IsporukaRacuna {
    Isporuka artikli;
    Isporuka racun;
    bool saArtiklima = false;
    bool ok() const { return racun.ok && (!saArtiklima || artikli.ok); }
    QString greska() const { return saArtiklima && !artikli.ok ? artikli.greska : racun.greska; }
};

namespace UredjajFajl {

// A kind of device file: its counter and how its number becomes a name.
struct Vrsta {
    BrojacUredjaja brojac;
    QString prefiks;       // "ART_"
    QString nastavak;      // ".xml"
    int cifara = 0;        // the number padded with leading zeros to this many digits (0: as it is)
    QString radni;         // its work folder as a Windows path; empty: "C:\kasa\"
    QString ime(int broj) const
    {
        return prefiks + QStringLiteral("%1").arg(broj, cifara, 10, QLatin1Char('0')) + nastavak;
    }
};

inline const Vrsta HcpArt{BrojacUredjaja::HCPArt, QStringLiteral("ART_"), QStringLiteral(".xml"), 0, {}};
inline const Vrsta HcpRac{BrojacUredjaja::HCPRac, QStringLiteral("RAC_"), QStringLiteral(".xml"), 0, {}};
inline const Vrsta HcpKom{BrojacUredjaja::HCPKom, QStringLiteral("KOM_"), QStringLiteral(".xml"), 0, {}};
inline const Vrsta HcpTxt{BrojacUredjaja::HCPTxt, QStringLiteral("TXT_"), QStringLiteral(".xml"), 0, {}};

// How long a delivery waits for the gateway to take a file of the same name.
struct Cekanje {
    int pokusaja = 0;      // how many more times the name is looked at
    int razmakMs = 0;      // pause before each look (Sat::spavaj; tests skip it)
};
// Numbered files: the name should never be taken, so the wait is short.
inline constexpr Cekanje CEKANJE_BROJ{10, 200};
// A fixed name: the gateway reads the previous file first (a few seconds).
inline constexpr Cekanje CEKANJE_STALNO{25, 200};

// How a file is written.
struct Opcije {
    int pauzaMs = 0;                 // pause between the work file and the delivery (Galeb: 2000)
    Cekanje cekanje = CEKANJE_BROJ;  // a taken name in the gateway folder
    bool zadrziVreme = true;         // the delivered file keeps the work file's time
    bool napraviRadni = true;        // a missing work folder is created (false: refused)
};

// First line of the HCP XML files (no blank before "?>").
inline const QString XmlZaglavlje =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

// The work folder `C:\kasa\` on this machine (ends with "/").
QString radniFolder();

// The next number of the kind's counter for the till, committed on its own
// (see Brojaci::sledeciBrojUredjaja).  Throws BazaGreska.
int sledeciBroj(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta);

// Takes the next number of the kind's counter for the till, saves the work
// file and delivers it into `ciljniFolder`.  `ciljniFolder` is the setting's
// value as typed (`PutanjaFK`, "C:\HCP\To_FP\", or a path of this machine),
// with or without a separator at the end.  A till without a `cmd` row, a
// database error, a work file that cannot be saved and a failed delivery all
// give ok == false; a number already taken stays used.  The caller's own
// open transaction must not have touched the till's `cmd` row: the second
// connection would wait for that row lock.
Isporuka napisi(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta,
                const QString& ciljniFolder, const QByteArray& sadrzaj, const Opcije& opcije = {});

// The same with a number already taken by sledeciBroj() (the files of one
// receipt take all their numbers before the first is written, so a failed
// delivery leaves the same gap in each counter).
Isporuka napisiPod(int broj, const Vrsta& vrsta, const QString& ciljniFolder, const QByteArray& sadrzaj,
                   const Opcije& opcije = {});

// A file whose gateway always reads the same name `ime` ("komanda.txt",
// "racun.inp"): no counter; the work file is `radniFolder` (a Windows path,
// "C:\kasa\" when empty) + `radnoIme` (`ime` when empty), and the delivery
// waits for the gateway to take a previous file of that name (by default
// CEKANJE_STALNO), then gives up without replacing it.
Isporuka napisiStalno(const QString& ime, const QString& ciljniFolder, const QByteArray& sadrzaj,
                      Opcije opcije = {0, CEKANJE_STALNO, true}, const QString& radniFolder = QString(),
                      const QString& radnoIme = QString());

// Delivers `sadrzaj` as `ime` into `ciljniFolder` (mapped as above): written
// under a temporary name in that folder, given the modification time
// `vremeIzmene` (when valid) and renamed to `ime` only while no file of that
// name is there; a taken name is looked at again as `cekanje` says and then
// refused.  The folder is not created: a missing gateway folder is a
// configuration fault the user must see.  The thread's StrazaIsporuke is
// called right before the rename.  On failure nothing is left in the
// folder and nothing there is replaced.
Isporuka isporuci(const QString& ime, const QByteArray& sadrzaj, const QString& ciljniFolder,
                  const QDateTime& vremeIzmene = QDateTime(), const Cekanje& cekanje = CEKANJE_BROJ);

// Called with the file's path each time its rename finds the name taken,
// before the writer looks again; tests use it to have the gateway take the
// earlier file at that instant.  Empty in the program.
extern std::function<void(const QString& cilj)> posleZauzetogImena;

// What must happen right before a file reaches a gateway: called with the
// file's name and the name of its temporary file beside it (no folder) once
// its bytes are on the disk under the temporary name, before the rename that
// delivers it.  false refuses the delivery, with the reason in `greska`.
// The settlement journals its receipt here (NaplataDnevnik).
using PreIsporuke = std::function<bool(const QString& ime, const QString& privremeni, QString* greska)>;

// While it lives, every delivery of this thread calls `posao` first (the
// guards of one thread nest; the innermost one is called).
class StrazaIsporuke {
public:
    explicit StrazaIsporuke(PreIsporuke posao);
    ~StrazaIsporuke();
    StrazaIsporuke(const StrazaIsporuke&) = delete;
    StrazaIsporuke& operator=(const StrazaIsporuke&) = delete;

    // The thread's innermost guard for the file `ime` (true without one).
    static bool pre(const QString& ime, const QString& privremeni, QString* greska);

private:
    PreIsporuke m_posao;
    StrazaIsporuke* m_prethodna;
};

// Called with the file's name right before and right after the rename that
// delivers it; tests stop a till there.  Empty in the program.
extern std::function<void(const QString& ime)> preImenovanja;
extern std::function<void(const QString& ime)> posleImenovanja;

// Every delivery takes the road of a file system without a rename that
// never replaces: the hard link under the file's name, then the temporary
// name removed.  Tests set it to run the deliveries through that road; off
// in the program.
extern std::atomic<bool> samoLinkom;

// Whether `ime` (no folder) is the name of a file the writer was still
// writing under a temporary name beside its final one.
bool privremenoIme(const QString& ime);

// Lines to file bytes: UTF-8 without byte-order mark, every line (the last
// one too) followed by CR LF.
QByteArray linije(const QStringList& redovi);

// Every control character inside a value (CR, LF, TAB, \x01, DEL, ...)
// becomes a blank: the files are read line by line, and XML allows none
// of them.
QString ocisti(const QString& tekst);
// ocisti() and then ";" becomes a blank too: for `;`-separated and
// fixed-width records, where it would shift the fields.
QString zapis(const QString& tekst);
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

// An amount as the payment screen's amount fields show it: two decimals,
// "." decimal, no grouping ("1500.00", "0.00", "24.36").
QString iznosPolja(qint64 pare);

} // namespace UredjajFajl
