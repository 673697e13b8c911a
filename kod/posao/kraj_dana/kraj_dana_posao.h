#pragma once
// The work of the end-of-day screen: who may use which page, the day's
// takings by business day, the fiscal device's reports and the close of the
// fiscal day for every device family, the HCP service commands, and the
// generated files the screen clears away.
//
// Rights come from the session the login handed over and the permission
// flags: the administrator may use every page; anybody else a page only
// when its flag says "1".  The fiscal reports, the close of the day and the
// HCP service panel follow the flag of "Backup i servisi" (DG_BACKUP): the
// close of the day ends with the backup, and the service commands are the
// device's services.
//
// Device files go through the one writer (UredjajFajl, and the families'
// command modules); a file that could not be delivered is reported with its
// reason and stops the sequence it belongs to, never announced as sent.

#include "platforma/skup.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "kod/posao/ljudi/sesija.h"
#include "platforma/javljanje.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

struct Podesavanja;

namespace KrajDanaPosao {

// ---------------------------------------------------------------------------
// Rights and what the screen shows at every opening.

struct Prava {
    bool OPCIJA28 = false;   // "Dnevni promet"            DG_PROMET
    bool OPCIJA31 = false;   // "Pregledi prometa"         DG_PROM_ART
    bool OPCIJA43 = false;   // "Artikli proizvodi usluge" DG_KART_ROBE
    bool OPCIJA53 = false;   // "Izdati računi"            DG_IZDAT_RAC
    bool OPCIJA18 = false;   // "Storno računa"            DG_STOR_RAC
    bool OPCIJA35 = false;   // "Pregled storno oper."     DG_PREGL_STOR
    bool OPCIJA40 = false;   // "Prijem robe"              DG_PRIJ_ROB
    bool OPCIJA19 = false;   // "Backup i servisi"         DG_BACKUP
    bool OPCIJA37 = false;   // "Upload"                   DG_UPLOAD
    bool zaposleniIKupci = false;  // "Zaposleni", "Kupci / Dobavljači": the administrator only
    bool fiskalno = false;   // X, Z and periodic reports, OPCIJA27, HCP service panel (DG_BACKUP)
    bool restore = false;    // restore of a backup: the administrator only
};
Prava prava(const Sesija& sesija, const Podesavanja& p);

// "Izdati računi" is shown only for RAC_PON "2"; "Vozači" only for
// VOZACI_KUSUR "1" (first character).
bool vidljivoIzdati(const Podesavanja& p);
bool vidljiviVozaci(const Podesavanja& p);

// The device-dependent button by the family (first character of TIPKASA):
// its caption, or none when it is hidden.
std::optional<QString> natpisOpcije27(const QString& tipKase);

// Generated files in "c:\Quelmari\Python\" the screen deletes: on showing
// and on leaving the program (svi), on "Nazad u program" (the three the
// sales screen may still need are kept out).  A missing file is no error.
void obrisiGenerisane(bool svi);

// ---------------------------------------------------------------------------
// The day's takings.

struct Dan {
    bool ucitan = false;      // false for a business-day setting that names no window
    PoslovniDan::Prozor prozor;
    Skup konobari;            // QKonobariSVI: per collecting waiter
    Skup ukupno;              // QKonobariSVIUkupno: every till
    Skup brisanje;            // QKonobariBrisanje: deleted items per deleting waiter
};
// Reads the business day `dan` by R_VREME, every till (and folds the stock
// card's pending changes into its sums, Shema::saberiKarticu).  Throws
// BazaGreska.
Dan ucitajDan(const QSqlDatabase& db, const QDate& dan, const QString& radnoVreme);
// The settled bills one waiter collected in the window (QKonobariRacun).
Skup racuniKonobara(const QSqlDatabase& db, const PoslovniDan::Prozor& prozor, int konobar);
// The items of one bill (QKonobariRacunStavke).
Skup stavkeRacuna(const QSqlDatabase& db, int brojDokumenta);

// ---------------------------------------------------------------------------
// The fiscal device.

struct Uredjaj {
    QSqlDatabase db;
    int brojKase = 0;
    QString tipKase;          // TIPKASA: the family by its first character
    QString putanjaFK;        // PutanjaFK: the gateway's input folder
    Javljanje javljanje;
};

// Texts the user reads.
inline const QString PORUKA_PRESEK = QStringLiteral("Posata je komanda za presek stanja. Ocekujte izvestaj na kasi");
inline const QString PORUKA_DNEVNI_GENEKO =
    QStringLiteral("Posata je komanda za dnevni izveštaj. Ocekujte izvestaj na kasi");
inline const QString PORUKA_DNEVNI = QStringLiteral("Posata je komanda za dnevni izvestaj. Ocekujte izvestaj na kasi");
inline const QString PORUKA_BRISANJE = QStringLiteral("Posata je komanda za brisanje artikala u kasi");
inline const QString PORUKA_PERIODICNI =
    QStringLiteral("Posata je komanda za PERIODICNI IZVESTAJ . Ocekujte izvestaj na kasi");
inline const QString PORUKA_ZAVRSETAK = QStringLiteral(
    "Posata je komanda za zavrsetak racuna. Ocekujte izvestaj na kasi i nastavite sa sledecim racunom");
inline const QString PITANJE_DNEVNI = QStringLiteral("Zelite da uradite DNEVNI IZVESTAJ?");

// The pause of the Galeb close between zeroing the counters and the last
// packet (Sat::spavaj).
inline constexpr int PAUZA_GALEB_MS = 3000;

// Outcome of a report: whether its files went out, and whether the bill
// storno page is to be reset (HCP).
struct Ishod {
    bool ok = true;
    bool resetStorna = false;
};

// The X report ("Presek stanja").
Ishod presekStanja(const Uredjaj& u);
// The Z report's device sequence ("Dnevni izveštaj"), after the user's
// confirmation; the backup and the reload are the caller's, and run only
// when it is ok.  A step that fails stops the sequence: one message gives
// its reason and names the steps that did not run (porukaPrekida).
Ishod dnevniIzvestaj(const Uredjaj& u);
inline const QString KORAK_BEKAP = QStringLiteral("bekap baze");
inline const QString KORAK_OSVEZAVANJE = QStringLiteral("osvežavanje prikaza dana");
// "<razlog>\n\nDnevni izveštaj je prekinut. Nije urađeno: a, b, c."
QString porukaPrekida(const QString& razlog, const QStringList& nisuUradjeni);
// The periodic report for the period (HCP, Galeb, Galeb GP 350).
Ishod periodicniIzvestaj(const Uredjaj& u, const QDate& od, const QDate& doDana);
// The finish-receipt command of INT Raster and FP 600; nothing for the
// other families (the HCP panel is the screen's).
Ishod zavrsiRacun(const Uredjaj& u);

// HCP service panel: a command file with `linija` (HcpKomande), whatever
// family is configured; "Storniraj započet račun" writes the cancel file.
Ishod hcpServis(const Uredjaj& u, const QString& linija);
Ishod hcpStorniraj(const Uredjaj& u);
// Starts the HCP gateway (the command line HCP_START) / stops it.
void hcpGatewayStart(const QString& komandnaLinija, const Javljanje& javljanje);
void hcpGatewayStop(const Javljanje& javljanje);

// Empties a work or answer folder (a Windows path through the path map).
// A folder the path map refuses, the root or an empty path is refused and
// reported; a file that cannot be deleted is skipped.
bool isprazni(const QString& folder, const Javljanje& javljanje);

} // namespace KrajDanaPosao
