#pragma once
// The settings record: what the workstation's settings file (Lotvar.ini)
// holds, copied into one program-wide record that every screen reads, plus
// the company data from the database.
//
// The file has one section per setting with a single key: `rbr` for TipKase,
// RAC_PON, R_VREME, NE_FIS_ISEC, CENE_NE_FIS_ISEC and the eighteen DG_
// permission flags, `txt` for every other.  Every value is text; readers of
// a switch look only at its first character.
//
// The file is read and written in four passes, each in a fixed order, all
// driven by one table (TabelaPodesavanja below):
//   - the loader at start-up (ucitaj), missing key = "Quelmari";
//   - the service screen's creation (ucitajServis), missing key = "FServis";
//   - the service screen's "Zapamti" (zapamti), which writes;
//   - the reload after "Zapamti" (ponovoUcitaj), missing key = "FServis".
// A missing key reads as the reading screen's caption on purpose: the value
// then matches no code of the setting and every reader takes its "none of
// my codes" path.  Two places differ from that, so the caption never ends
// up in the file (see ObrazacServisa) and never aborts the start-up (a
// printer position or resolution that is not a number reads as 0).

#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QVector>

#include <optional>
#include <span>

class IniFajl;

struct Podesavanja {
    // Device and printing
    QString TIPKASA;             // TipKase: fiscal device family "1".."8"
    QString NEFISKALNI;          // NE_FIS_ISEC: slip printer "0".."4"
    QString CENE_NEFISKALNI;     // CENE_NE_FIS_ISEC: prices on text tickets
    QString RACUN_PONOVI;        // RAC_PON: "1" no, "2" repeat receipt offered
    QString PUTANJA_FK;          // PutanjaFK: fiscal gateway's input folder
    QString HCP_START_POM;       // HCP_START: command line of the HCP gateway
    QString DEBUG_HCP_FP_POM;    // Debug_HCP_FP

    // Printers: position in the system printer list (STAMPAC_...) and the
    // name shown on the service screen (Printer...).  The name is what a
    // print looks for first; the position is the fallback.
    int PRT_KASA = 0;            // bar and receipt slips
    int PRT_KUHINJA = 0;         // kitchen tickets
    int PRT_IZVESTAJ = 0;        // reports (no print uses it)
    int PRT_UKUPNO = 0;          // pre-bills
    QString PRT_KASA_IME, PRT_KUHINJA_IME, PRT_IZVESTAJ_IME, PRT_UKUPNO_IME;

    // Workstation and floor
    QString BROJKASA;            // BrojKase: the till number (the sales screen's label BROJKASA)
    QString RADNO_VREME;         // R_VREME: "1" 00-00, "2" 06-06
    QString NAPLATA_POM;         // NaplataLounge: lobby where bills are made "1".."5"
    QString LOUNGE1_POM, LOUNGE2_POM;      // lobby names
    QString LOUNGE1_NATPIS;      // LOUNGE1 read again: caption of the sales screen's Label82
    QString LOUNGE2_NATPIS;      // LOUNGE2 read again: caption of the sales screen's OPCIJA32
    QString BRISANJE_POM;        // OveriBrisanje "0" never, "1" announced items, "2" always
    QString STAMPAJ_STORNO_POM;
    QString ISTI_KONOBAR_POM;
    QString IDEMINUS_POM;        // "1" stock check ("Ne"), "0" sell without it ("Da")
    QString OGRANICI_POPUST_POM;
    QString POPUST_LIMIT_POM;
    QString UKUPNO_NA_SANK_POM;
    QString SANK_KOPIJE_POM = QStringLiteral("1");
    QString UREDI_CENE_POM;
    QString HAPPY_HOUR_POM;
    QString SLIKA_LOUNGE_POM;
    QString STRETCH_IMAGE_POM;
    QString PROVERA_PRISUTNOSTI_POM;
    QString PRIJAVA_POM;         // Prijava_Exit: the attendance program
    QString DRAVUN_POM;
    QString WINTAST_POM;
    QString WIN_STYLE_POM;
    QString FLAT_ICONS_POM;
    QString COMMAND_BAR_POM;
    QString RX, RY;              // RezolucijaX_R, RezolucijaY_R: run resolution
    QString REZX, REZY;          // RezolucijaX, RezolucijaY: restored at close

    // Payment and delivery
    QString VIP_KARTICA_POM;
    QString KALKULATOR_NAPLATA_POM;
    QString BEZGOTOVIN_RAC_POM;
    QString SEOSKO_DOM_POM;
    QString NA_CEKANJU_POM;
    QString PRINT_CEKANJE_POM;
    QString GLAVNA_KNJIGA_POM;
    QString DOPUNA_QUELMARI_POM;
    QString DOSTAVA_POM;
    QString STAMPAJ_DOSTAVA_POM;
    QString VOZACI_KUSUR_POM;
    QString DOSTAVA_PRINT_Z_POM;
    QString DOSTAVA_WWW_POM;
    QString API_I_INFOSYS_POM;
    QString IP_API_POM;
    QString SALJI_EMAIL_POM;

    // Connection: the host as the loader read it, and the data module's
    // copies (empty default; an empty port reads as 3306).  The password is
    // not copied anywhere.
    QString HOSTPOM;
    QString HOSTPOM_A, PORT_A, IME_BAZE_POM, GODINA_PRG_POM, PUTANJA_MARIADB_POM, PUTANJA_BU_POM;

    // Permission flags: "1" allowed, "0" not (see dozvoljeno()).
    QString P_DG_GOT_RAC, P_DG_KART_ROBE, P_DG_PRIJ_ROB, P_DG_UPLOAD, P_DG_IZDAT_RAC, P_DG_BACKUP,
        P_DG_PREGL_STOR, P_DG_STOR_RAC, P_DG_PROM_ART, P_DG_PROMET, P_DG_LOUNGE,
        P_DG_ZADUZENJE_KONOBARA, P_DG_SERVIS, P_DG_ARTIKLI, P_DG_NAMES_STO, P_DG_PROM_STO,
        P_DG_REZERV, P_DG_FAKT;

    // Company copies (ucitajFirmu)
    QString FIRMA_NAZIV_POM, FIRMA_SEDISTE_POM, FIRMA_PJ_POM, FIRMA_GRAD_POM, FIRMA_PBROJ_POM;
    QString FIRMA_POM;           // name, address, tax number, telephone, then the first bank account
    int FIRMA_PDV_POM = 0;       // firma_sisPDV: 2 in the VAT system, 1 not

    // 1 when new rounds and discounts may be entered; the sales screen's
    // loader sets it.
    int MOZE_UNOS = 0;

    // Whether the loader found the file and read it (without the file the
    // record keeps its initial values and the sales screen its design).
    bool datotekaProcitana = false;
};

// The program's record.
Podesavanja& PODESAVANJA();

// Captions the readers pass as the default of a missing key.
inline const QString NATPIS_PRODAJA = QStringLiteral("Quelmari");
inline const QString NATPIS_SERVIS = QStringLiteral("FServis");

// A number kept as text (printer position, resolution): the whole number it
// spells, blanks around it allowed.  Anything else (a caption read for a
// missing key, an empty value, "1024x") reads as 0, so a bad value never
// stops the start-up.
int celiBroj(const QString& tekst);

// A switch or flag by its first character: '1' true, '0' false; any other
// value (a caption, empty) none, and the reader keeps its design.
std::optional<bool> daNe(const QString& vrednost);
// A waiter's right: granted only by a flag that says "1" (first character).
bool dozvoljeno(const QString& flag);

// The device family's name by the first character of TIPKASA; empty when it
// names no family.  Start-up writes the eighth as "INT Raster FP600", the
// service screen's "Zapamti" as "INT Raster FP 600".
QString nazivUredjaja(const QString& tipkasa, bool posleZapamti = false);

// The till number (BrojKase) and the device family (TipKase) as the file
// holds them, checked before the program starts: every bill and counter of
// this till carries the number, every receipt goes to the family's device.
// Empty when each is usable (a missing family is no family); otherwise the
// setting and its value named, the file with them.  A missing till number
// is refused too: read as 0 it would be every such till's number.
QString proveriKasu(const IniFajl& ini);

// What the start-up keeps of the settings file before it connects: the
// data module's copies (ucitajVezu), then the till and family checked
// (proveriKasu, whose refusal it returns).
QString procitajPriStartu(const IniFajl& ini, Podesavanja& p);

// ---------------------------------------------------------------------------
// The service screen's controls as far as "Zapamti" writes them: for each
// setting it writes (section name, without regard to case), the value its
// control holds -- the chosen option's value for a switch, the text for an
// edit or a name label.  A setting with no value here is a switch with
// nothing chosen: "Zapamti" leaves its key as it is.
//
// A missing key never reaches a control as the caption: the control keeps
// its design text (empty; "Lounge 1"/"Lounge 2" for the lobby names), and a
// caption stored by an old program counts as missing.  Otherwise "Zapamti"
// would save "FServis" as the database host, the gateway folder or a
// program path.
class ObrazacServisa {
public:
    // Every control as designed: switches on their designed option (TipKase
    // has none), edits and labels on their design text.
    static ObrazacServisa dizajn();

    std::optional<QString> vrednost(const QString& sekcija) const;
    void postavi(const QString& sekcija, const QString& vrednost);
    void ponisti(const QString& sekcija);

    // The switches from the record (the service screen's creation, and again
    // after "Zapamti"): each one whose value's first character is one of its
    // options takes it; any other value leaves the control as it is.
    // `iUredjaj` false leaves the device family (after "Zapamti").
    void izZapisa(const Podesavanja& p, bool iUredjaj = true);

private:
    QHash<QString, QString> m_vrednosti;   // folded section name -> value
};

// ---------------------------------------------------------------------------
// The table of settings: one row per place a setting is read into or written
// from, with its position in each pass.
namespace TabelaPodesavanja {

enum class Kljuc { Txt, Rbr };
QString imeKljuca(Kljuc k);

enum class Prolaz {
    Ucitavanje,     // the loader at start-up (76 reads)
    Servis,         // the service screen's creation (78 reads)
    Zapamti,        // "Zapamti" (63 writes)
    Ponovo,         // the reload after "Zapamti" (45 reads)
    Veza,           // the data module's connection copies (6 reads, empty default)
    ImenaStampaca,  // the loader's reads of the printer names (after its 76)
};

// Position (1-based) of a row in each pass; 0: not in that pass.
struct Mesta {
    quint8 L = 0, S = 0, Z = 0, R = 0, V = 0, I = 0;
};

struct Red {
    const char* sekcija;
    Kljuc kljuc = Kljuc::Txt;
    // Where a read goes -- exactly one of: a text of the record, an integer
    // of the record (a non-number reads as 0), the setting's control.
    QString Podesavanja::*tekst = nullptr;
    int Podesavanja::*broj = nullptr;
    bool kontrola = false;
    // A switch: its options' values in item order ("01", "10", "12345").
    const char* opcije = nullptr;
    // The designed option of a switch, or the design text of a control.
    const char* dizajn = nullptr;
    // "Zapamti" of a row writes the control's value (ObrazacServisa), an
    // integer row writes the record's integer; `upis` converts the value
    // before it is written.
    QString (*upis)(const QString&) = nullptr;
    Mesta mesta;

    int mesto(Prolaz p) const;
};

std::span<const Red> redovi();

// The rows of a pass, in its order.
QVector<const Red*> prolaz(Prolaz p);
// Their section names, in the same order.
QStringList redosled(Prolaz p);

} // namespace TabelaPodesavanja

// ---------------------------------------------------------------------------
// The passes.

// The loader's reading of the file into the record (its 76 reads with
// "Quelmari" for a missing key, then the printer names with "" for one).
void ucitaj(const IniFajl& ini, Podesavanja& p);
// The same from the settings file at `putanja`, only when the file exists;
// returns whether it was read (otherwise nothing changes).
bool ucitajDatoteku(Podesavanja& p, const QString& putanja);

// The data module's connection copies, empty for a missing key.
void ucitajVezu(const IniFajl& ini, Podesavanja& p);

// The company copies from the `firma` row and the first bank account of
// `firmatekrac` (no row: empty texts, FIRMA_PDV_POM 0).  Throws BazaGreska.
void ucitajFirmu(Podesavanja& p, const QSqlDatabase& db);

// The service screen's creation: the record and the controls from the file
// ("FServis" for a missing key), then the switches from the record.
void ucitajServis(const IniFajl& ini, Podesavanja& p, ObrazacServisa& o);

// "Zapamti": writes its 63 keys in order into `ini` and saves the file (at
// once, atomically, mode 0600).  Every other key and section stays as it
// was.  A value that is a caption ("Quelmari", "FServis") is never written:
// that key keeps what it holds.  false, with the reason in `greska`, when
// the file cannot be saved.
bool zapamti(IniFajl& ini, const Podesavanja& p, const ObrazacServisa& o, QString* greska = nullptr);

// The reload after "Zapamti" ("FServis" for a missing key), then the
// switches from the record, the device family excepted.
void ponovoUcitaj(const IniFajl& ini, Podesavanja& p, ObrazacServisa& o);

// The export screen's host of the accounting service: the trimmed text into
// IP_API (key txt) of the settings file, saved at once.  The record keeps
// its IP_API_POM until the next start.
bool upisiIpApi(const QString& putanja, const QString& host, QString* greska = nullptr);

// A permission toggle of the service screen: "1" or "0" into the flag's
// section (DG_..., key rbr), saved at once.  The record keeps its P_DG_
// value until the next start.  false for a name that is no flag.
bool upisiDozvolu(const QString& putanja, const QString& flag, bool dozvoljeno,
                  QString* greska = nullptr);

// The service screen's printer choice: position and name take effect in the
// record at once (a print looks for the name first, so both must change
// together); the name label's text goes to the file with "Zapamti".
enum class UlogaStampaca { Kasa, Kuhinja, Izvestaj, Ukupno };
void izaberiStampac(Podesavanja& p, ObrazacServisa& o, UlogaStampaca uloga, int pozicija,
                    const QString& ime);

// ---------------------------------------------------------------------------
// What the sales screen shows from the record when it is created.  Every
// "none" leaves that control as designed.
struct PrikazProdaje {
    // Only when the file was read:
    std::optional<QString> BROJKASA;      // till-number label
    std::optional<QString> Label82;       // lobby-1 label
    std::optional<QString> OPCIJA32;      // lobby button
    std::optional<QString> Label28;       // device label (design text "HCP")
    std::optional<bool> Panel1;           // command bar shown
    std::optional<bool> ravneIkone;       // flat (true) or raised buttons
    // Always:
    QString Label100;                     // company name
    std::optional<QSize> rezolucija;      // switch the display to this mode
    std::optional<int> Notebook6;         // lobby page (0 first, 1 second)
    std::optional<bool> prirodnaVelicina; // Image1/Image10 at natural size, or stretched keeping proportions
    std::optional<bool> happyHour;        // happy-hour panels shown and prices applied, or hidden
};

// `ekran`: the display's current size.  The display is switched only when a
// positive run resolution differs from it in both width and height.
PrikazProdaje prikazProdaje(const Podesavanja& p, QSize ekran);

// ---------------------------------------------------------------------------
// The settings file of a new till: every section of the table above with the
// value a small bar starts with (what each choice means is in README.md),
// the connection to the database server the installer started, and its
// account.  One value per section, in the table's order.
namespace PocetnaPodesavanja {

struct Veza {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString baza = QStringLiteral("lotvar");
    QString korisnik;
    QString lozinka;
};

struct Vrednost {
    QString sekcija;
    QString kljuc;        // "rbr" or "txt", as the table reads the section
    QString vrednost;
};

// Every section of the table once, then the account (dbuser, dbpass).
QVector<Vrednost> vrednosti(const Veza& veza, int brojKase = 1);

// The sections whose values name folders this till works in (the gateway's
// input folder, the backup folder), with their values.
QVector<Vrednost> folderi();

// Writes vrednosti() into `ini` and saves it (atomically, mode 0600), a
// section named in `zamene` with the value given there.
// Sections the file already holds keep their place; their keys take the
// new values.  false, with the reason in `greska`, when it cannot be saved.
bool napisi(IniFajl& ini, const Veza& veza, int brojKase, QString* greska = nullptr,
            const QHash<QString, QString>& zamene = {});

} // namespace PocetnaPodesavanja
