/*
 * Reads, checks and writes the workstation's settings file through one table of rows. Each row
 * ties a section of the file to a text or number member of Podesavanja, or to a control of the
 * service form (ObrazacServisa), and gives it a position in each pass; a position of 0 leaves the
 * row out of that pass. The load passes fill Podesavanja. The service and reload passes also fill
 * the form, and izZapisa then copies the switch records into it. zapamti writes the save pass back
 * from the form and the number members. prikazProdaje turns loaded settings into what the sales
 * screen shows, and PocetnaPodesavanja builds a first file from starting values plus the
 * connection.
 */
#include "kod/posao/zajednicko/podesavanja.h"

#include "kod/baza/katalog.h"
#include "platforma/ini.h"
#include "platforma/rezolucija.h"
#include "platforma/sat.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <cstring>

// A function-local static, so the whole process shares one Podesavanja, built on the first call.
Podesavanja& PODESAVANJA()
{
    static Podesavanja p;
    return p;
}

// Trims, then parses a whole int; anything unparsable gives 0, so 0 also means "not a number".
// Example: " 7 " gives 7, while "12a" and "" both give 0.
int celiBroj(const QString& tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Only the first character counts: "10" gives true, "0x" gives false, and "", "2" or "Da" give
// nullopt, which callers use to leave a default alone.
std::optional<bool> daNe(const QString& vrednost)
{
    if (vrednost.startsWith(u'1'))
        return true;
    if (vrednost.startsWith(u'0'))
        return false;
    return std::nullopt;
}

// A flag that is unset or unreadable counts as not allowed.
bool dozvoljeno(const QString& flag)
{
    return daNe(flag).value_or(false);
}

// Maps the first character of a TipKase value to a device caption; an empty value or any character
// outside '1'..'8' gives an empty string, which proveriKasu treats as unknown. posleZapamti only
// changes the spelling for '8'.
QString nazivUredjaja(const QString& tipkasa, bool posleZapamti)
{
    switch (tipkasa.isEmpty() ? u'\0' : tipkasa.at(0).unicode()) {
    case u'1': return QStringLiteral("Comtrade");
    case u'2': return QStringLiteral("HCP");
    case u'3': return QStringLiteral("EI partner");
    case u'4': return QStringLiteral("Geneko");
    case u'5': return QStringLiteral("Galeb");
    case u'6': return QStringLiteral("INT Raster");
    case u'7': return QStringLiteral("Galeb GP 350");
    case u'8': return posleZapamti ? QStringLiteral("INT Raster FP 600") : QStringLiteral("INT Raster FP600");
    default: return QString();
    }
}

// Returns the first problem as a message for the user, or an empty string when the file passes.
// BrojKase must be present and a whole number of 1 or more. TipKase may be missing, but when
// present it must be a known device.
QString proveriKasu(const IniFajl& ini)
{
    // U+FFFF serves as a sentinel, so a missing key is told apart from one written with an empty
    // value.
    static const QString NEMA = QStringLiteral("\uFFFF");
    const QString datoteka = QDir::toNativeSeparators(ini.putanja());
    const QString kasa = ini.procitaj(QStringLiteral("BrojKase"), QStringLiteral("txt"), NEMA);
    // No till number is no till: read as 0, two such tills would share the
    // device counters and claim each other's gateway folders unseen.
    if (kasa == NEMA)
        return QStringLiteral("Broj kase (BrojKase) nije upisan u datoteci podešavanja %1 (1, 2, 3...). "
                              "Popravite datoteku.")
            .arg(datoteka);
    {
        bool ok = false;
        // Example: " 3 " passes; "0" parses but fails n < 1; "abc" and "" fail the parse.
        const int n = kasa.trimmed().toInt(&ok);
        if (!ok || n < 1)
            return QStringLiteral("Broj kase \"%1\" (BrojKase) u datoteci podešavanja %2 nije broj kase "
                                  "(1, 2, 3...). Popravite datoteku.")
                .arg(kasa, datoteka);
    }
    // The value is trimmed before the lookup, so " 2" passes. A present but empty TipKase is
    // refused, because nazivUredjaja returns empty for it.
    const QString tip = ini.procitaj(QStringLiteral("TipKase"), QStringLiteral("rbr"), NEMA);
    if (tip != NEMA && nazivUredjaja(tip.trimmed()).isEmpty())
        return QStringLiteral("Vrsta fiskalnog uređaja \"%1\" (TipKase) u datoteci podešavanja %2 nije poznata "
                              "(1 do 8). Popravite datoteku.")
            .arg(tip, datoteka);
    return QString();
}

// ---------------------------------------------------------------------------

namespace TabelaPodesavanja {

namespace {

using P = Podesavanja;
// Short aliases that keep the table rows on one line; KONTROLA marks a row that feeds a form
// control rather than a Podesavanja member.
constexpr Kljuc Rbr = Kljuc::Rbr;
constexpr bool KONTROLA = true;

// The copies field holds one digit; "0", nothing or "F" (the first letter of
// the caption the old program read for a missing key) saves as one copy.
QString sankKopije(const QString& v)
{
    // Example: "", "0" and "F" each save as "1"; "3" saves as "3".
    return (v.isEmpty() || v == u"0" || v == u"F") ? QStringLiteral("1") : v;
}

// Most switches: "0" "Ne" (designed), "1" "Da".
constexpr const char* NE_DA = "01";

// Rows are matched to the file by section, and the key is "rbr" for Rbr rows and "txt" for the
// rest. `opcije` lists the accepted first characters of a switch, and `dizajn` is its starting
// form value. A section can have several rows, such as a record row for loading and a control row
// for the service and save passes. Within a pass the rows run by position, not by their order
// here.
const Red TABELA[] = {
    // Device and printing
    {.sekcija = "TipKase", .kljuc = Rbr, .tekst = &P::TIPKASA, .opcije = "12345678", .mesta = {.L = 1, .S = 1, .Z = 1, .R = 1}},
    {.sekcija = "RAC_PON", .kljuc = Rbr, .tekst = &P::RACUN_PONOVI, .opcije = "12", .dizajn = "1", .mesta = {.L = 2, .S = 2, .Z = 2, .R = 2}},
    {.sekcija = "R_VREME", .kljuc = Rbr, .tekst = &P::RADNO_VREME, .opcije = "12", .dizajn = "1", .mesta = {.L = 3, .S = 3, .Z = 5, .R = 3}},
    {.sekcija = "NE_FIS_ISEC", .kljuc = Rbr, .tekst = &P::NEFISKALNI, .opcije = "01234", .dizajn = "0", .mesta = {.L = 4, .S = 4, .Z = 3, .R = 4}},
    {.sekcija = "CENE_NE_FIS_ISEC", .kljuc = Rbr, .tekst = &P::CENE_NEFISKALNI, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 5, .S = 5, .Z = 4, .R = 5}},
    {.sekcija = "HCP_START", .tekst = &P::HCP_START_POM, .mesta = {.L = 6}},
    {.sekcija = "Debug_HCP_FP", .tekst = &P::DEBUG_HCP_FP_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 32, .S = 27, .Z = 22, .R = 22}},
    {.sekcija = "PutanjaFK", .tekst = &P::PUTANJA_FK, .mesta = {.L = 39}},
    {.sekcija = "PutanjaFK", .kontrola = KONTROLA, .mesta = {.S = 56, .Z = 52}},
    {.sekcija = "STAMPAC_Kasa", .broj = &P::PRT_KASA, .mesta = {.L = 59, .Z = 39}},
    {.sekcija = "STAMPAC_Kuhinja", .broj = &P::PRT_KUHINJA, .mesta = {.L = 60, .Z = 41}},
    {.sekcija = "STAMPAC_Izvestaj", .broj = &P::PRT_IZVESTAJ, .mesta = {.L = 61, .Z = 43}},
    {.sekcija = "STAMPAC_Ukupno", .broj = &P::PRT_UKUPNO, .mesta = {.L = 62, .Z = 45}},
    {.sekcija = "PrinterKasa", .kontrola = KONTROLA, .mesta = {.S = 41, .Z = 38}},
    {.sekcija = "PrinterKuhinja", .kontrola = KONTROLA, .mesta = {.S = 42, .Z = 40}},
    {.sekcija = "PrinterIzvestaji", .kontrola = KONTROLA, .mesta = {.S = 43, .Z = 42}},
    {.sekcija = "PrinterUkupno", .kontrola = KONTROLA, .mesta = {.S = 44, .Z = 44}},
    {.sekcija = "PrinterKasa", .tekst = &P::PRT_KASA_IME, .mesta = {.I = 1}},
    {.sekcija = "PrinterKuhinja", .tekst = &P::PRT_KUHINJA_IME, .mesta = {.I = 2}},
    {.sekcija = "PrinterIzvestaji", .tekst = &P::PRT_IZVESTAJ_IME, .mesta = {.I = 3}},
    {.sekcija = "PrinterUkupno", .tekst = &P::PRT_UKUPNO_IME, .mesta = {.I = 4}},

    // Workstation and floor
    {.sekcija = "BrojKase", .tekst = &P::BROJKASA, .mesta = {.L = 40, .R = 40}},
    {.sekcija = "BrojKase", .kontrola = KONTROLA, .mesta = {.S = 45, .Z = 37}},
    {.sekcija = "NaplataLounge", .tekst = &P::NAPLATA_POM, .opcije = "12345", .dizajn = "1", .mesta = {.L = 38, .Z = 36, .R = 36}},
    {.sekcija = "LOUNGE1", .tekst = &P::LOUNGE1_POM, .mesta = {.L = 11, .S = 8, .R = 43}},
    {.sekcija = "LOUNGE2", .tekst = &P::LOUNGE2_POM, .mesta = {.L = 12, .S = 9, .R = 44}},
    {.sekcija = "LOUNGE1", .tekst = &P::LOUNGE1_NATPIS, .mesta = {.L = 13}},
    {.sekcija = "LOUNGE2", .tekst = &P::LOUNGE2_NATPIS, .mesta = {.L = 14}},
    {.sekcija = "LOUNGE1", .kontrola = KONTROLA, .dizajn = "Lounge 1", .mesta = {.S = 6, .Z = 48, .R = 41}},
    {.sekcija = "LOUNGE2", .kontrola = KONTROLA, .dizajn = "Lounge 2", .mesta = {.S = 7, .Z = 49, .R = 42}},
    {.sekcija = "OveriBrisanje", .tekst = &P::BRISANJE_POM, .opcije = "012", .dizajn = "0", .mesta = {.L = 16, .S = 11, .Z = 6, .R = 6}},
    {.sekcija = "STAMPAJ_STORNO", .tekst = &P::STAMPAJ_STORNO_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 19, .S = 14, .Z = 9, .R = 9}},
    {.sekcija = "ISTI_KONOBAR", .tekst = &P::ISTI_KONOBAR_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 36, .S = 31, .Z = 26, .R = 26}},
    // The one switch whose first option ("Ne") is "1".
    {.sekcija = "IDEMINUS", .tekst = &P::IDEMINUS_POM, .opcije = "10", .dizajn = "1", .mesta = {.L = 68, .S = 32, .Z = 27, .R = 27}},
    {.sekcija = "OGRANICI_POPUST", .tekst = &P::OGRANICI_POPUST_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 20, .S = 15, .Z = 10, .R = 10}},
    {.sekcija = "POPUST_LIMIT", .tekst = &P::POPUST_LIMIT_POM, .mesta = {.L = 8}},
    {.sekcija = "POPUST_LIMIT", .kontrola = KONTROLA, .mesta = {.S = 52, .Z = 60}},
    {.sekcija = "UKUPNO_NA_SANK", .tekst = &P::UKUPNO_NA_SANK_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 21, .S = 16, .Z = 11, .R = 11}},
    {.sekcija = "SANK_KOPIJE", .tekst = &P::SANK_KOPIJE_POM, .mesta = {.L = 9}},
    {.sekcija = "SANK_KOPIJE", .kontrola = KONTROLA, .upis = sankKopije, .mesta = {.S = 53, .Z = 61}},
    {.sekcija = "UREDI_CENE", .tekst = &P::UREDI_CENE_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 30, .S = 25, .Z = 20, .R = 20}},
    {.sekcija = "HAPPY_HOUR", .tekst = &P::HAPPY_HOUR_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 24, .S = 19, .Z = 14, .R = 14}},
    {.sekcija = "SLIKA_LOUNGE", .tekst = &P::SLIKA_LOUNGE_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 18, .S = 13, .Z = 8, .R = 8}},
    {.sekcija = "STRETCH_IMAGE", .tekst = &P::STRETCH_IMAGE_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 74, .S = 38, .Z = 33, .R = 33}},
    {.sekcija = "PROVERA_PRISUTNOSTI", .tekst = &P::PROVERA_PRISUTNOSTI_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 75, .S = 39, .Z = 34, .R = 34}},
    {.sekcija = "Prijava_Exit", .tekst = &P::PRIJAVA_POM, .mesta = {.L = 10}},
    {.sekcija = "Prijava_Exit", .kontrola = KONTROLA, .mesta = {.S = 58, .Z = 54}},
    {.sekcija = "Dravun", .tekst = &P::DRAVUN_POM, .mesta = {.L = 7}},
    {.sekcija = "Dravun", .kontrola = KONTROLA, .mesta = {.S = 51, .Z = 59}},
    // The hidden field is never filled from the file, so "Zapamti" stores
    // what it holds: nothing, unless its folder button was used.
    {.sekcija = "WINTAST", .tekst = &P::WINTAST_POM, .mesta = {.L = 15, .S = 10, .R = 45}},
    {.sekcija = "WINTAST", .kontrola = KONTROLA, .mesta = {.Z = 50}},
    {.sekcija = "WIN_STYLE", .tekst = &P::WIN_STYLE_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 27, .S = 22, .Z = 17, .R = 17}},
    {.sekcija = "FLAT_ICONS", .tekst = &P::FLAT_ICONS_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 28, .S = 23, .Z = 18, .R = 18}},
    {.sekcija = "COMMAND_BAR", .tekst = &P::COMMAND_BAR_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 29, .S = 24, .Z = 19, .R = 19}},
    {.sekcija = "RezolucijaX_R", .tekst = &P::RX, .mesta = {.L = 64}},
    {.sekcija = "RezolucijaY_R", .tekst = &P::RY, .mesta = {.L = 65}},
    {.sekcija = "RezolucijaX", .tekst = &P::REZX, .mesta = {.L = 66, .R = 38}},
    {.sekcija = "RezolucijaY", .tekst = &P::REZY, .mesta = {.L = 67, .R = 39}},
    {.sekcija = "RezolucijaX_R", .kontrola = KONTROLA, .mesta = {.S = 47, .Z = 55}},
    {.sekcija = "RezolucijaY_R", .kontrola = KONTROLA, .mesta = {.S = 48, .Z = 56}},
    {.sekcija = "RezolucijaX", .kontrola = KONTROLA, .mesta = {.S = 49, .Z = 57}},
    {.sekcija = "RezolucijaY", .kontrola = KONTROLA, .mesta = {.S = 50, .Z = 58}},

    // Payment and delivery
    {.sekcija = "VIP_KARTICA", .tekst = &P::VIP_KARTICA_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 17, .S = 12, .Z = 7, .R = 7}},
    {.sekcija = "KALKULATOR_NAPLATA", .tekst = &P::KALKULATOR_NAPLATA_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 22, .S = 17, .Z = 12, .R = 12}},
    {.sekcija = "BEZGOTOVIN_RAC", .tekst = &P::BEZGOTOVIN_RAC_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 25, .S = 20, .Z = 15, .R = 15}},
    {.sekcija = "SEOSKO_DOM", .tekst = &P::SEOSKO_DOM_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 31, .S = 26, .Z = 21, .R = 21}},
    {.sekcija = "NA_CEKANJU", .tekst = &P::NA_CEKANJU_POM, .opcije = "012", .dizajn = "0", .mesta = {.L = 34, .S = 29, .Z = 24, .R = 24}},
    {.sekcija = "Print_Cekanje", .tekst = &P::PRINT_CEKANJE_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 33, .S = 28, .Z = 23, .R = 23}},
    {.sekcija = "GlavnaKnjiga", .tekst = &P::GLAVNA_KNJIGA_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 35, .S = 30, .Z = 25, .R = 25}},
    {.sekcija = "DOPUNA_QUELMARI", .tekst = &P::DOPUNA_QUELMARI_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 23, .S = 18, .Z = 13, .R = 13}},
    {.sekcija = "DOSTAVA", .tekst = &P::DOSTAVA_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 69, .S = 33, .Z = 28, .R = 28}},
    {.sekcija = "STAMPAJ_DOSTAVA", .tekst = &P::STAMPAJ_DOSTAVA_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 70, .S = 34, .Z = 29, .R = 29}},
    {.sekcija = "VOZACI_KUSUR", .tekst = &P::VOZACI_KUSUR_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 71, .S = 35, .Z = 30, .R = 30}},
    {.sekcija = "DOSTAVA_PRINT_Z", .tekst = &P::DOSTAVA_PRINT_Z_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 72, .S = 36, .Z = 31, .R = 31}},
    {.sekcija = "DOSTAVA_WWW", .tekst = &P::DOSTAVA_WWW_POM, .opcije = "012", .dizajn = "0", .mesta = {.L = 73, .S = 37, .Z = 32, .R = 32}},
    {.sekcija = "API_I_INFOSYS", .tekst = &P::API_I_INFOSYS_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 26, .S = 21, .Z = 16, .R = 16}},
    {.sekcija = "IP_API", .tekst = &P::IP_API_POM, .mesta = {.L = 37}},
    {.sekcija = "SALJI_EMAIL", .tekst = &P::SALJI_EMAIL_POM, .opcije = NE_DA, .dizajn = "0", .mesta = {.L = 76, .S = 40, .Z = 35, .R = 35}},

    // Connection and folders
    {.sekcija = "hostpc", .tekst = &P::HOSTPOM, .mesta = {.L = 63, .R = 37}},
    {.sekcija = "hostpc", .kontrola = KONTROLA, .mesta = {.S = 46, .Z = 51}},
    {.sekcija = "hostpc", .tekst = &P::HOSTPOM_A, .mesta = {.V = 1}},
    {.sekcija = "portpc", .tekst = &P::PORT_A, .mesta = {.V = 2}},
    {.sekcija = "Putanja_MariaDB", .tekst = &P::PUTANJA_MARIADB_POM, .mesta = {.V = 3}},
    {.sekcija = "Putanja_BU", .tekst = &P::PUTANJA_BU_POM, .mesta = {.V = 4}},
    {.sekcija = "IME_BAZE", .tekst = &P::IME_BAZE_POM, .mesta = {.V = 5}},
    {.sekcija = "GODINA_PRG", .tekst = &P::GODINA_PRG_POM, .mesta = {.V = 6}},
    {.sekcija = "IME_BAZE", .kontrola = KONTROLA, .mesta = {.S = 54, .Z = 62}},
    {.sekcija = "GODINA_PRG", .kontrola = KONTROLA, .mesta = {.S = 55, .Z = 63}},
    {.sekcija = "Putanja_MariaDB", .kontrola = KONTROLA, .mesta = {.S = 59, .Z = 46}},
    {.sekcija = "Putanja_BU", .kontrola = KONTROLA, .mesta = {.S = 60, .Z = 47}},
    {.sekcija = "Python", .kontrola = KONTROLA, .mesta = {.S = 57, .Z = 53}},

    // Permission flags: set only by the toggles of the service screen.
    {.sekcija = "DG_GOT_RAC", .kljuc = Rbr, .tekst = &P::P_DG_GOT_RAC, .opcije = NE_DA, .mesta = {.L = 41, .S = 61}},
    {.sekcija = "DG_KART_ROBE", .kljuc = Rbr, .tekst = &P::P_DG_KART_ROBE, .opcije = NE_DA, .mesta = {.L = 42, .S = 62}},
    {.sekcija = "DG_PRIJ_ROB", .kljuc = Rbr, .tekst = &P::P_DG_PRIJ_ROB, .opcije = NE_DA, .mesta = {.L = 43, .S = 63}},
    {.sekcija = "DG_UPLOAD", .kljuc = Rbr, .tekst = &P::P_DG_UPLOAD, .opcije = NE_DA, .mesta = {.L = 44, .S = 64}},
    {.sekcija = "DG_IZDAT_RAC", .kljuc = Rbr, .tekst = &P::P_DG_IZDAT_RAC, .opcije = NE_DA, .mesta = {.L = 45, .S = 65}},
    {.sekcija = "DG_BACKUP", .kljuc = Rbr, .tekst = &P::P_DG_BACKUP, .opcije = NE_DA, .mesta = {.L = 46, .S = 66}},
    {.sekcija = "DG_PREGL_STOR", .kljuc = Rbr, .tekst = &P::P_DG_PREGL_STOR, .opcije = NE_DA, .mesta = {.L = 47, .S = 67}},
    {.sekcija = "DG_STOR_RAC", .kljuc = Rbr, .tekst = &P::P_DG_STOR_RAC, .opcije = NE_DA, .mesta = {.L = 48, .S = 68}},
    {.sekcija = "DG_PROM_ART", .kljuc = Rbr, .tekst = &P::P_DG_PROM_ART, .opcije = NE_DA, .mesta = {.L = 49, .S = 69}},
    {.sekcija = "DG_PROMET", .kljuc = Rbr, .tekst = &P::P_DG_PROMET, .opcije = NE_DA, .mesta = {.L = 50, .S = 70}},
    {.sekcija = "DG_LOUNGE", .kljuc = Rbr, .tekst = &P::P_DG_LOUNGE, .opcije = NE_DA, .mesta = {.L = 51, .S = 71}},
    {.sekcija = "DG_ZADUZENJE_KONOBARA", .kljuc = Rbr, .tekst = &P::P_DG_ZADUZENJE_KONOBARA, .opcije = NE_DA, .mesta = {.L = 52, .S = 72}},
    {.sekcija = "DG_SERVIS", .kljuc = Rbr, .tekst = &P::P_DG_SERVIS, .opcije = NE_DA, .mesta = {.L = 53, .S = 73}},
    {.sekcija = "DG_ARTIKLI", .kljuc = Rbr, .tekst = &P::P_DG_ARTIKLI, .opcije = NE_DA, .mesta = {.L = 54, .S = 74}},
    {.sekcija = "DG_NAMES_STO", .kljuc = Rbr, .tekst = &P::P_DG_NAMES_STO, .opcije = NE_DA, .mesta = {.L = 55, .S = 75}},
    {.sekcija = "DG_PROM_STO", .kljuc = Rbr, .tekst = &P::P_DG_PROM_STO, .opcije = NE_DA, .mesta = {.L = 56, .S = 76}},
    {.sekcija = "DG_REZERV", .kljuc = Rbr, .tekst = &P::P_DG_REZERV, .opcije = NE_DA, .mesta = {.L = 57, .S = 77}},
    {.sekcija = "DG_FAKT", .kljuc = Rbr, .tekst = &P::P_DG_FAKT, .opcije = NE_DA, .mesta = {.L = 58, .S = 78}},
};

} // namespace

// Rbr gives "rbr"; any other key kind gives "txt".
QString imeKljuca(Kljuc k)
{
    return k == Kljuc::Rbr ? QStringLiteral("rbr") : QStringLiteral("txt");
}

// Picks the row's position for pass p; 0 means the row is not in that pass. The trailing return
// covers a value outside the listed enumerators.
int Red::mesto(Prolaz p) const
{
    switch (p) {
    case Prolaz::Ucitavanje: return mesta.L;
    case Prolaz::Servis: return mesta.S;
    case Prolaz::Zapamti: return mesta.Z;
    case Prolaz::Ponovo: return mesta.R;
    case Prolaz::Veza: return mesta.V;
    case Prolaz::ImenaStampaca: return mesta.I;
    }
    return 0;
}

// A view over the static table, valid for the whole run.
std::span<const Red> redovi()
{
    return TABELA;
}

// Keeps the rows with a position above 0 and sorts them ascending by it. Example: in the Servis
// pass the LOUNGE1 control (S = 6) comes before the LOUNGE1_POM record (S = 8). The pointers point
// into TABELA, so they never dangle.
QVector<const Red*> prolaz(Prolaz p)
{
    QVector<const Red*> r;
    for (const Red& red : TABELA)
        if (red.mesto(p) > 0)
            r.append(&red);
    std::sort(r.begin(), r.end(), [p](const Red* a, const Red* b) { return a->mesto(p) < b->mesto(p); });
    return r;
}

// Section names in pass order, duplicates kept: the Servis pass lists LOUNGE1 twice, once for the
// control and once for the record.
QStringList redosled(Prolaz p)
{
    QStringList imena;
    for (const Red* r : prolaz(p))
        imena.append(QString::fromLatin1(r->sekcija));
    return imena;
}

} // namespace TabelaPodesavanja

// ---------------------------------------------------------------------------

namespace {

using namespace TabelaPodesavanja;

// Table sections are plain Latin-1 literals.
QString sekcija(const Red& r)
{
    return QString::fromLatin1(r.sekcija);
}

// The two captions are the defaults that load passes give missing keys, so a value equal to one of
// them means "not in the file". It is never put into the form and never written back.
bool natpis(const QString& v)
{
    return v == NATPIS_PRODAJA || v == NATPIS_SERVIS;
}

// One read of a pass.  The record takes the value, `podrazumevano` when the
// key is missing; a control takes only a value the file really holds.
void procitaj(const Red& r, const IniFajl& ini, const QString& podrazumevano, Podesavanja& p,
              ObrazacServisa* o)
{
    // Control rows go to the form only; number rows and text rows go to Podesavanja through their
    // member pointers. A row with none of the three reads nothing.
    const QString sek = sekcija(r);
    const QString kljuc = imeKljuca(r.kljuc);
    if (r.kontrola) {
        // A sentinel no line of a file can hold tells a missing key apart
        // from an empty value.
        static const QString NEMA = QStringLiteral("\uFFFF");
        // Controls ignore `podrazumevano`: a missing key leaves the form entry as it was.
        const QString v = ini.procitaj(sek, kljuc, NEMA);
        // `o` is null in the load passes, so control rows read nothing there.
        if (o && v != NEMA && !natpis(v))
            o->postavi(sek, v);
    } else if (r.broj) {
        // The old loader stopped the whole start-up on a position that was
        // not a number (a missing key reads as the caption); a non-number
        // reads as 0 here and the load goes on.
        p.*r.broj = celiBroj(ini.procitaj(sek, kljuc, podrazumevano));
    } else if (r.tekst) {
        // A missing key stores `podrazumevano`, which is one of the captions in most passes and ""
        // in the connection and printer-name passes.
        p.*r.tekst = ini.procitaj(sek, kljuc, podrazumevano);
    }
}

// Runs procitaj over the rows of one pass in position order; leaving `o` null skips every control
// row.
void citajProlaz(Prolaz prolaz, const IniFajl& ini, const QString& podrazumevano, Podesavanja& p,
                 ObrazacServisa* o = nullptr)
{
    for (const Red* r : TabelaPodesavanja::prolaz(prolaz))
        procitaj(*r, ini, podrazumevano, p, o);
}

} // namespace

// ---------------------------------------------------------------------------

ObrazacServisa ObrazacServisa::dizajn()
{
    // Builds the starting form. Every row saved by the Zapamti pass that is not a number gets its
    // `dizajn` value, or an empty value if it is a control with none. Other rows get no key, so
    // zapamti skips them. Example: the LOUNGE1 control starts as "Lounge 1". Number rows are
    // written from Podesavanja, so they need no form entry.
    ObrazacServisa o;
    for (const Red& r : redovi()) {
        if (r.mesta.Z == 0 || r.broj)
            continue;
        if (r.dizajn)
            o.postavi(sekcija(r), QString::fromUtf8(r.dizajn));
        else if (r.kontrola)
            o.postavi(sekcija(r), QString());
    }
    return o;
}

std::optional<QString> ObrazacServisa::vrednost(const QString& sekcija) const
{
    // Keys are case-folded, so "LOUNGE1" and "lounge1" are one entry. A missing key gives nullopt,
    // which is not the same as an empty value.
    const auto it = m_vrednosti.constFind(sekcija.toCaseFolded());
    if (it == m_vrednosti.constEnd())
        return std::nullopt;
    return it.value();
}

void ObrazacServisa::postavi(const QString& sekcija, const QString& vrednost)
{
    // Replaces any earlier value of the same section.
    m_vrednosti.insert(sekcija.toCaseFolded(), vrednost);
}

void ObrazacServisa::ponisti(const QString& sekcija)
{
    // Removing the key makes zapamti skip that section, so the file keeps what it has.
    m_vrednosti.remove(sekcija.toCaseFolded());
}

// Switch rows are records with no control of their own, so this is how their choices enter the
// form. Each row that has options, a record and a save position gets the record's first character,
// if that character is among its options; otherwise the form entry is left alone. The DG_ rows
// have no save position and are skipped.
void ObrazacServisa::izZapisa(const Podesavanja& p, bool iUredjaj)
{
    for (const Red& r : redovi()) {
        if (!r.opcije || !r.tekst || r.mesta.Z == 0)
            continue;
        // With iUredjaj false, the form's TipKase entry stays as it is.
        if (!iUredjaj && qstrcmp(r.sekcija, "TipKase") == 0)
            continue;
        const QString& v = p.*r.tekst;
        // Example: ISTI_KONOBAR_POM "1x" with options "01" puts "1"; "2" leaves the entry alone.
        // The '\0' check matters because strchr finds the terminator when searching for '\0', so
        // an empty or non-ASCII value would otherwise count as a match.
        const char prvi = (!v.isEmpty() && v.at(0).unicode() < 128) ? char(v.at(0).unicode()) : '\0';
        if (prvi != '\0' && std::strchr(r.opcije, prvi))
            postavi(sekcija(r), v.left(1));
    }
}

// ---------------------------------------------------------------------------

void ucitaj(const IniFajl& ini, Podesavanja& p)
{
    // Missing keys in the load pass read as the sales caption, which natpis recognises later.
    citajProlaz(Prolaz::Ucitavanje, ini, NATPIS_PRODAJA, p);
    // The printer names are not codes: a missing one is no name.
    citajProlaz(Prolaz::ImenaStampaca, ini, QString(), p);
    // prikazProdaje copies the file-based fields only once this is set.
    p.datotekaProcitana = true;
}

bool ucitajDatoteku(Podesavanja& p, const QString& putanja)
{
    // When the file is absent, nothing in `p` changes, including datotekaProcitana.
    const IniFajl ini(putanja);
    if (!ini.postoji())
        return false;
    ucitaj(ini, p);
    return true;
}

// Reads host, port, database, year and folders, with "" for missing keys; a blank or whitespace
// port becomes "3306".
void ucitajVezu(const IniFajl& ini, Podesavanja& p)
{
    citajProlaz(Prolaz::Veza, ini, QString(), p);
    if (p.PORT_A.trimmed().isEmpty())
        p.PORT_A = QStringLiteral("3306");
}

// The connection fields are filled even when the till check fails; the returned text is empty only
// when BrojKase and TipKase pass.
QString procitajPriStartu(const IniFajl& ini, Podesavanja& p)
{
    ucitajVezu(ini, p);
    return proveriKasu(ini);
}

// Reads the company header and the bill text from two catalog queries on `db`. FIRMA_POM joins the
// first query's SVE with the second's TEK_RAC. The VAT flag goes through toInt, so a non-number
// reads as 0. `f` and `r` refer into the Upit objects, so they are used only while those live.
void ucitajFirmu(Podesavanja& p, const QSqlDatabase& db)
{
    Upit firma = Katalog::upit(QStringLiteral("Qfirma"));
    Upit racuni = Katalog::upit(QStringLiteral("Qfirmatekrac"));
    const Skup& f = firma.otvori(db);
    const Skup& r = racuni.otvori(db);
    const auto tekst = [](const Skup& s, const char* kolona) {
        return s.vrednost(QString::fromLatin1(kolona)).toString();
    };
    p.FIRMA_NAZIV_POM = tekst(f, "firma_naziv");
    p.FIRMA_SEDISTE_POM = tekst(f, "firma_sediste");
    p.FIRMA_PJ_POM = tekst(f, "PJ");
    p.FIRMA_GRAD_POM = tekst(f, "firma_grad");
    p.FIRMA_PBROJ_POM = tekst(f, "firma_pbroj");
    p.FIRMA_POM = tekst(f, "SVE") + tekst(r, "TEK_RAC");
    p.FIRMA_PDV_POM = f.vrednost(QStringLiteral("firma_sisPDV")).toInt();
}

void ucitajServis(const IniFajl& ini, Podesavanja& p, ObrazacServisa& o)
{
    // Controls go into the form and records into `p`, with missing keys reading as the service
    // caption.
    citajProlaz(Prolaz::Servis, ini, NATPIS_SERVIS, p, &o);
    // Must run after the pass: it copies the switch records just read into the form, device
    // included.
    o.izZapisa(p);
}

// For each row of the save pass in position order: numbers come from Podesavanja, everything else
// from the form. A missing form key leaves the file's key untouched. The row's `upis` adjusts the
// value, and a caption is never written. The file is saved once at the end, and the result and
// `greska` are those of that save.
bool zapamti(IniFajl& ini, const Podesavanja& p, const ObrazacServisa& o, QString* greska)
{
    for (const Red* r : prolaz(Prolaz::Zapamti)) {
        const QString sek = sekcija(*r);
        std::optional<QString> v;
        if (r->broj)
            v = QString::number(p.*r->broj);
        else
            v = o.vrednost(sek);
        if (!v)
            continue;   // a switch with nothing chosen keeps its key
        // Runs before the caption check. Example: SANK_KOPIJE left empty in the form becomes "1"
        // and is written.
        if (r->upis)
            v = r->upis(*v);
        if (natpis(*v))
            continue;   // a caption is no setting's value
        ini.upisi(sek, imeKljuca(r->kljuc), *v);
    }
    return ini.sacuvaj(greska);
}

void ponovoUcitaj(const IniFajl& ini, Podesavanja& p, ObrazacServisa& o)
{
    // Same as the service read but over the Ponovo pass; the device choice already in the form is
    // kept.
    citajProlaz(Prolaz::Ponovo, ini, NATPIS_SERVIS, p, &o);
    o.izZapisa(p, false);
}

namespace {

// One key written and the file saved at once.
bool upisiJedan(const QString& putanja, const QString& sek, Kljuc kljuc, const QString& vrednost,
                QString* greska)
{
    // Opens the file again on each call, so each write is saved on its own.
    IniFajl ini(putanja);
    ini.upisi(sek, imeKljuca(kljuc), vrednost);
    return ini.sacuvaj(greska);
}

} // namespace

bool upisiIpApi(const QString& putanja, const QString& host, QString* greska)
{
    // Stored trimmed, under the txt key.
    return upisiJedan(putanja, QStringLiteral("IP_API"), Kljuc::Txt, host.trimmed(), greska);
}

bool upisiDozvolu(const QString& putanja, const QString& flag, bool dozvoljeno, QString* greska)
{
    // Only DG_ rows that are rbr-keyed text records of the load pass count, matched
    // case-insensitively. Anything else gets an error message and no write. The key is written
    // under the section as the caller spelled it.
    const bool poznat = std::any_of(redovi().begin(), redovi().end(), [&flag](const Red& r) {
        return r.tekst && r.mesta.L > 0 && r.kljuc == Kljuc::Rbr
            && QString::fromLatin1(r.sekcija).startsWith(u"DG_")
            && flag.compare(QLatin1String(r.sekcija), Qt::CaseInsensitive) == 0;
    });
    if (!poznat) {
        if (greska)
            *greska = QStringLiteral("Nepoznata dozvola \"%1\".").arg(flag);
        return false;
    }
    return upisiJedan(putanja, flag, Kljuc::Rbr, dozvoljeno ? QStringLiteral("1") : QStringLiteral("0"),
                      greska);
}

void izaberiStampac(Podesavanja& p, ObrazacServisa& o, UlogaStampaca uloga, int pozicija,
                    const QString& ime)
{
    struct Mesto { int Podesavanja::*broj; QString Podesavanja::*ime; const char* sekcija; };
    // Indexed by int(uloga), so the rows follow the roles' numeric values; each ties the position
    // member, the name member and the form section of one role.
    static const Mesto MESTA[] = {
        {&Podesavanja::PRT_KASA, &Podesavanja::PRT_KASA_IME, "PrinterKasa"},
        {&Podesavanja::PRT_KUHINJA, &Podesavanja::PRT_KUHINJA_IME, "PrinterKuhinja"},
        {&Podesavanja::PRT_IZVESTAJ, &Podesavanja::PRT_IZVESTAJ_IME, "PrinterIzvestaji"},
        {&Podesavanja::PRT_UKUPNO, &Podesavanja::PRT_UKUPNO_IME, "PrinterUkupno"},
    };
    const Mesto& m = MESTA[int(uloga)];
    p.*m.broj = pozicija;
    p.*m.ime = ime;
    // The name goes into the form under the Printer section, so zapamti writes it; the position is
    // written from the STAMPAC_ number member.
    o.postavi(QString::fromLatin1(m.sekcija), ime);
}

// ---------------------------------------------------------------------------

PrikazProdaje prikazProdaje(const Podesavanja& p, QSize ekran)
{
    PrikazProdaje r;
    // Without a loaded file the till number, captions, device name, command bar and icon style
    // keep the defaults of PrikazProdaje.
    if (p.datotekaProcitana) {
        r.BROJKASA = p.BROJKASA;
        r.Label82 = p.LOUNGE1_NATPIS;
        r.OPCIJA32 = p.LOUNGE2_NATPIS;
        const QString uredjaj = nazivUredjaja(p.TIPKASA);
        if (!uredjaj.isEmpty())
            r.Label28 = uredjaj;
        // COMMAND_BAR "1" hides the panel and "0" shows it; any other value leaves the default.
        if (const auto sakrij = daNe(p.COMMAND_BAR_POM))
            r.Panel1 = !*sakrij;
        r.ravneIkone = daNe(p.FLAT_ICONS_POM);
    }
    r.Label100 = p.FIRMA_NAZIV_POM;

    // A run resolution that is not a number switches nothing.
    if (const QSize v = Rezolucija::zaPromenu(p.RX, p.RY, ekran); !v.isEmpty())
        r.rezolucija = v;

    // NaplataLounge "1" selects page 0 and "2" page 1; "3" to "5" or anything else leaves the
    // default.
    if (p.NAPLATA_POM.startsWith(u'1'))
        r.Notebook6 = 0;
    else if (p.NAPLATA_POM.startsWith(u'2'))
        r.Notebook6 = 1;
    // Unset or unreadable switches pass through as nullopt, so the screen keeps its own default.
    r.prirodnaVelicina = daNe(p.STRETCH_IMAGE_POM);
    r.happyHour = daNe(p.HAPPY_HOUR_POM);
    return r;
}

// ---------------------------------------------------------------------------

namespace PocetnaPodesavanja {

namespace {

// What a small bar with one till chooses.  README.md explains every line.
// The connection sections and BrojKase are filled from the caller.
const struct {
    // Matched case-insensitively against table sections by pocetna.
    const char* sekcija;
    // Read as UTF-8, since some starting values are not ASCII.
    const char* vrednost;
} POCETNE[] = {
    // Device and printing: the HCP fiscal printer prints tickets and
    // pre-bills as text documents and drives the customer display.
    {"TipKase", "2"},
    // The issued bills on the end-of-day screen: bills on hold and on the
    // house accounts are collected there; a receipt repeated from the
    // payment screen asks the administrator's password.
    {"RAC_PON", "2"},
    {"R_VREME", "2"},
    {"NE_FIS_ISEC", "1"},
    {"CENE_NE_FIS_ISEC", "0"},
    {"HCP_START", ""},
    {"Debug_HCP_FP", "0"},
    {"PutanjaFK", "C:\\HCP\\To_FP\\"},
    {"STAMPAC_Kasa", "0"},
    {"STAMPAC_Kuhinja", "0"},
    {"STAMPAC_Izvestaj", "0"},
    {"STAMPAC_Ukupno", "0"},
    {"PrinterKasa", ""},
    {"PrinterKuhinja", ""},
    {"PrinterIzvestaji", ""},
    {"PrinterUkupno", ""},
    // Workstation and floor
    {"NaplataLounge", "1"},
    {"LOUNGE1", "Sala"},
    {"LOUNGE2", "Bašta"},
    {"OveriBrisanje", "1"},
    {"STAMPAJ_STORNO", "0"},
    {"ISTI_KONOBAR", "1"},
    {"IDEMINUS", "1"},
    {"OGRANICI_POPUST", "0"},
    {"POPUST_LIMIT", "0"},
    {"UKUPNO_NA_SANK", "0"},
    {"SANK_KOPIJE", "1"},
    {"UREDI_CENE", "0"},
    {"HAPPY_HOUR", "0"},
    {"SLIKA_LOUNGE", "0"},
    {"STRETCH_IMAGE", "0"},
    {"PROVERA_PRISUTNOSTI", "0"},
    {"Prijava_Exit", ""},
    {"Dravun", ""},
    {"WINTAST", ""},
    {"WIN_STYLE", "0"},
    {"FLAT_ICONS", "0"},
    {"COMMAND_BAR", "0"},
    {"RezolucijaX_R", "0"},
    {"RezolucijaY_R", "0"},
    {"RezolucijaX", "0"},
    {"RezolucijaY", "0"},
    // Payment and delivery
    {"VIP_KARTICA", "1"},
    {"KALKULATOR_NAPLATA", "1"},
    {"BEZGOTOVIN_RAC", "0"},
    {"SEOSKO_DOM", "0"},
    {"NA_CEKANJU", "1"},
    {"Print_Cekanje", "0"},
    {"GlavnaKnjiga", "0"},
    {"DOPUNA_QUELMARI", "0"},
    {"DOSTAVA", "1"},
    {"STAMPAJ_DOSTAVA", "1"},
    {"VOZACI_KUSUR", "1"},
    {"DOSTAVA_PRINT_Z", "0"},
    {"DOSTAVA_WWW", "0"},
    {"API_I_INFOSYS", "0"},
    {"IP_API", ""},
    {"SALJI_EMAIL", "0"},
    // Folders and programs of this machine
    {"Putanja_MariaDB", "/usr/bin/"},
    {"Putanja_BU", "C:\\Quelmari\\Backup\\"},
    {"Python", "/usr/bin/"},
    // What a waiter (the "konobar" login) may do; the administrator may all
    // but the two buttons that follow their flags for everyone.
    {"DG_GOT_RAC", "0"},
    {"DG_KART_ROBE", "0"},
    {"DG_PRIJ_ROB", "0"},
    {"DG_UPLOAD", "0"},
    {"DG_IZDAT_RAC", "1"},
    {"DG_BACKUP", "0"},
    {"DG_PREGL_STOR", "0"},
    {"DG_STOR_RAC", "0"},
    {"DG_PROM_ART", "0"},
    {"DG_PROMET", "1"},
    {"DG_LOUNGE", "1"},
    {"DG_ZADUZENJE_KONOBARA", "0"},
    {"DG_SERVIS", "0"},
    {"DG_ARTIKLI", "0"},
    {"DG_NAMES_STO", "0"},
    {"DG_PROM_STO", "1"},
    {"DG_REZERV", "1"},
    {"DG_FAKT", "0"},
};

// The folder sections that folderi() returns with their starting values.
const char* const FOLDERI[] = {"PutanjaFK", "Putanja_BU"};

// A linear, case-insensitive search. nullopt means the section has no starting value, which
// differs from the "" that several sections start with.
std::optional<QString> pocetna(const QString& sekcija)
{
    for (const auto& p : POCETNE)
        if (sekcija.compare(QLatin1String(p.sekcija), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(p.vrednost);
    return std::nullopt;
}

} // namespace

// One entry per distinct table section, in table order. Host, port, database, the current year and
// the till number come from the caller; everything else comes from POCETNE. A section with neither
// is logged and left out. Example: hostpc has three table rows but yields one entry, taken from
// `veza`.
QVector<Vrednost> vrednosti(const Veza& veza, int brojKase)
{
    const QHash<QString, QString> izVeze{
        {QStringLiteral("hostpc"), veza.host},
        {QStringLiteral("portpc"), QString::number(veza.port)},
        {QStringLiteral("ime_baze"), veza.baza},
        {QStringLiteral("godina_prg"), QString::number(Sat::danas().year())},
        {QStringLiteral("brojkase"), QString::number(brojKase)},
    };
    QVector<Vrednost> v;
    QSet<QString> vec;
    for (const Red& r : redovi()) {
        const QString sek = QString::fromLatin1(r.sekcija);
        // Sections are compared in lower case, so rows repeating a section are skipped after the
        // first one with a value.
        if (vec.contains(sek.toLower()))
            continue;
        // The izVeze keys are lower case, which is why the section is lowered before the lookup.
        std::optional<QString> vr = izVeze.contains(sek.toLower()) ? izVeze.value(sek.toLower()) : pocetna(sek);
        if (!vr) {
            qWarning("Quelmari: no starting value for the setting %s", r.sekcija);
            continue;
        }
        vec.insert(sek.toLower());
        v.append({sek, imeKljuca(r.kljuc), *vr});
    }
    // The credentials are txt keys outside the table, appended after every table section.
    v.append({QStringLiteral("dbuser"), QStringLiteral("txt"), veza.korisnik});
    v.append({QStringLiteral("dbpass"), QStringLiteral("txt"), veza.lozinka});
    return v;
}

QVector<Vrednost> folderi()
{
    QVector<Vrednost> v;
    // A folder without a starting value is written as "".
    for (const char* s : FOLDERI)
        v.append({QString::fromLatin1(s), QStringLiteral("txt"), pocetna(QString::fromLatin1(s)).value_or(QString())});
    return v;
}

// `zamene` replaces the starting value of a section, keyed by the table's exact spelling (the
// lookup is case-sensitive). Every value is written before a single save, and the result is that
// save's.
bool napisi(IniFajl& ini, const Veza& veza, int brojKase, QString* greska, const QHash<QString, QString>& zamene)
{
    for (const Vrednost& v : vrednosti(veza, brojKase))
        ini.upisi(v.sekcija, v.kljuc, zamene.value(v.sekcija, v.vrednost));
    return ini.sacuvaj(greska);
}

} // namespace PocetnaPodesavanja
