#pragma once
// The CT fiscal device (family "1") through its gateway, which watches the
// folder `FisCTT`: the article file `Artikli.xml`, the receipt items
// `ArtRacun.xml`, the payments `Placanja.xml`, the control line `MainIn.dat`
// ("1" load the articles, "2" print the receipt), and the gateway's answer
// `MainOut.dat`, whose first line is a status code.  Only the issued-bills
// screen writes them (a re-issue).
//
// The till keeps a mirror of the articles programmed into its device
// (`blu_plu`, per till), so only new or repriced articles are sent.
//
// The answer is read only after the gateway wrote it for this receipt:
// MainOut.dat is deleted before the print command, then looked for until it
// appears or the wait runs out, so the screen never shows the previous
// receipt's result.

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace Ct {

inline const QString FOLDER = QStringLiteral("C:\\Program Files\\Java\\jre1.5.0\\FisCTT\\");
inline const QString PORUKA_NEMA_ODGOVORA =
    QStringLiteral("File c:\\Program Files\\java\\jre1.5.0\\FisCTT\\MainOut.dat not found");
// Characters of the cleaned name in `Artikli.xml`.
inline constexpr int NAZIV = 28;
// How long the answer is waited for: looks and the pause before each.
inline constexpr int POKUSAJA_ODGOVORA = 50, RAZMAK_ODGOVORA_MS = 200;
// The pause after the load command.
inline constexpr int PAUZA_UCITAVANJA_MS = 2000;

// The name as the device takes it: " & < > become a blank, Q W X Y and
// q w x y become "Ku" "VV" "Ks" "I" and "ku" "vv" "ks" "i".
QString ocistiNaziv(const QString& naziv);

// One item row of the receipt.
struct Stavka {
    QString barkod;
    QString naziv;
    double cena = 0;
    double kolicina = 0;
    QString tarifa;
};

// The files' bytes (lines ended by CR LF).  `artikli`: the articles to
// program (new or repriced); `stavke`: every item row.
QByteArray artikli(const QList<Stavka>& artikli);
QByteArray artRacun(const QList<Stavka>& stavke);
QByteArray placanja(qint64 gotovina, qint64 kartica, qint64 cek);
QByteArray mainIn(char komanda);

// The text the screen shows for an answer code, and whether it is the
// success (green) or a failure (red).  Empty for a code not in the table.
struct Odgovor {
    QString tekst;
    bool uspeh = false;
};
std::optional<Odgovor> odgovor(const QString& kod);

struct Ishod {
    bool ok = false;             // the files were written
    QString greska;              // why not (for the user)
    bool ucitaniArtikli = false; // the load command went first
    bool bezOdgovora = false;    // no answer in time: PORUKA_NEMA_ODGOVORA
    std::optional<Odgovor> odgovor;
};

// Whether the gateway folder is there to take the files; false with the
// reason in `greska`.
bool dostupan(QString* greska);

// The file that carries the receipt's items (the name its intent is journaled under).
inline const QString RACUN = QStringLiteral("ArtRacun.xml");

// Writes the receipt of `stavke` with the three amounts (para), keeps this
// till's mirror up to date (inside the caller's transaction when one is
// open, so the mirror goes with the re-issue that sent it; otherwise each
// change on its own; a change that fails is passed over and the article is
// sent all the same), sends the load command when an article changed, then
// the print command (`ok`).  Never throws.
Ishod isporuci(const QSqlDatabase& db, int brojKase, const QList<Stavka>& stavke, qint64 gotovina,
               qint64 kartica, qint64 cek);
// After isporuci: waits for the device's answer (`odgovor`, `bezOdgovora`);
// outside any transaction.
void sacekajOdgovor(Ishod& r);
// Both.  Never throws.
Ishod posalji(const QSqlDatabase& db, int brojKase, const QList<Stavka>& stavke, qint64 gotovina,
              qint64 kartica, qint64 cek);

// Called after the print command was written; tests write the gateway's
// answer there.  Empty in the program.
extern std::function<void()> posleKomande;

} // namespace Ct
