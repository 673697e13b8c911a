// The settings record: the loader, the service screen's passes over the
// settings file, what the sales screen shows from the record, and the
// company copies from the database.

#include "kod/baza/baza.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ini.h"
#include "platforma/pokretac.h"
#include "platforma/rezolucija.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Polje = QString (*)(const Podesavanja&);
using Izmena = void (*)(ObrazacServisa&);
// QFETCH needs a registered metatype for each column type, so the two function-pointer types and
// the three enums used as test columns are declared here.
Q_DECLARE_METATYPE(Polje)
Q_DECLARE_METATYPE(Izmena)
Q_DECLARE_METATYPE(TabelaPodesavanja::Prolaz)
Q_DECLARE_METATYPE(Rezolucija::Trenutak)
Q_DECLARE_METATYPE(Rezolucija::Nacin)

namespace {

// The sentinel "<nema>" stands in for a missing key or an unset optional. An empty string stays
// distinct from it, so "written empty" and "not written at all" compare differently. For example,
// zapamti_data's DG_SERVIS row expects "<nema>" because the save writes no such key.
const QString NEMA = QStringLiteral("<nema>");

// Written by a Windows workstation: CR LF, folders with backslashes.
const QByteArray WINDOWS_FAJL =
    "[TipKase]\r\nrbr=2\r\n"
    "[NE_FIS_ISEC]\r\nrbr=4\r\n"
    "[PutanjaFK]\r\ntxt=C:\\HCP\\To_FP\\\r\n"
    "[Dravun]\r\ntxt=C:\\Program Files\\Dravun\\dravun.exe\r\n"
    "[Prijava_Exit]\r\ntxt=C:\\Quelmari\\exit.exe /s\r\n"
    "[Putanja_BU]\r\ntxt=D:\\backup\\\r\n"
    "[STAMPAC_Kasa]\r\ntxt=2\r\n"
    "[PrinterKasa]\r\ntxt=\\\\server\\Epson TM-T20\r\n"
    "[BrojKase]\r\ntxt=3\r\n"
    "[LOUNGE1]\r\ntxt=Bašta\r\n"
    "[DG_SERVIS]\r\nrbr=0\r\n"
    "[RezolucijaX_R]\r\ntxt=1024\r\n";

} // namespace

// All test files live in one temporary directory that exists for the whole run. Each call to fajl
// makes a new numbered file, so rows and tests never read one another's files.
class TstPodesavanja : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The counter is pre-incremented and never reset. The first file is therefore Lotvar1.ini, and
    // every later call, across all rows, gets a fresh name.
    int m_broj = 0;

    // A new file with the given bytes (a null QByteArray: no file at all).
    QString fajl(const QByteArray& bajtovi)
    {
        const QString put = m_dir.filePath(QStringLiteral("Lotvar%1.ini").arg(++m_broj));
        // A null QByteArray() writes no file, while an empty QByteArray("") creates a zero-byte
        // file. bezDatoteke depends on the first case and the "fresh" rows on the second.
        if (!bajtovi.isNull()) {
            QFile f(put);
            // A short write counts as failure. qFatal stops the whole run rather than letting a
            // row test a half-written file.
            if (!f.open(QIODevice::WriteOnly) || f.write(bajtovi) != bajtovi.size())
                qFatal("cannot write %s", qPrintable(put));
        }
        // The path is returned even when no file was created, so callers can test the loader on a
        // file that is absent.
        return put;
    }

    static QByteArray sadrzaj(const QString& put)
    {
        QFile f(put);
        // A missing or unreadable file yields an empty array. The later startsWith and contains
        // checks then fail instead of crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static unsigned mod(const QString& put)
    {
        struct stat st {};
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits; a regular file reported as 0100600 gives 0600. A failed stat returns 0,
        // so a 0600u comparison fails on a missing file.
        return ::stat(QFile::encodeName(put).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    // The service screen opened on the file, then "Zapamti" after `izmena`.
    QString posleZapamti(const QByteArray& bajtovi, Izmena izmena, Podesavanja* zapis = nullptr)
    {
        const QString put = fajl(bajtovi);
        // As in the program: the loader at start-up, then the service screen.
        Podesavanja p;
        // This follows the program's order: the start-up loader fills the record first, then the
        // service screen reads the same path into the designed form. Each pass gets its own
        // IniFajl on that path.
        ucitaj(IniFajl(put), p);
        ObrazacServisa o = ObrazacServisa::dizajn();
        ucitajServis(IniFajl(put), p, o);
        // izmena may be nullptr (the rows' nista), in which case the form is saved exactly as the
        // service screen loaded it.
        if (izmena)
            izmena(o);
        IniFajl ini(put);
        QString greska;
        // The leading :: is required here. Inside a member function, unqualified lookup would find
        // the slot TstPodesavanja::zapamti first and hide the free function.
        if (!::zapamti(ini, p, o, &greska))
            qFatal("save failed: %s", qPrintable(greska));
        if (zapis) {
            *zapis = p;
            // The reload runs on a copy of the record taken after the save. Fields the reload pass
            // does not read keep their start-up values, which is what ponovnoUcitavanje checks.
            ponovoUcitaj(IniFajl(put), *zapis, o);
        }
        return put;
    }

private slots:
    // QtTest runs each *_data slot before the slot of the same name, then runs that slot once per
    // row added.
    void redosledProlaza_data();
    void redosledProlaza();
    void dvostrukaCitanja();
    void ucitavanje_data();
    void ucitavanje();
    void bezDatoteke();
    void prikaz_data();
    void prikaz();
    void rezolucija_data();
    void rezolucija();
    void promenaRezolucije();
    void dozvole_data();
    void dozvole();
    void zapamti_data();
    void zapamti();
    void zapamtiNeDiraOstalo();
    void ponovnoUcitavanje();
    void ipApi();
    void dozvolaSeUpisuje();
    void izborStampaca();
    void veza();
    void firma();
};

// Each row holds one pass's full key order, joined by spaces. LOUNGE1 and LOUNGE2 appear twice in
// the loader, service and reload rows because those passes read each key twice.
void TstPodesavanja::redosledProlaza_data()
{
    using TabelaPodesavanja::Prolaz;
    QTest::addColumn<Prolaz>("prolaz");
    QTest::addColumn<QString>("ocekivano");

    // This run of keys is shared by the service, Zapamti and reload rows. The loader row spells
    // the same run out inline.
    const QString srednji =
        "OveriBrisanje VIP_KARTICA SLIKA_LOUNGE STAMPAJ_STORNO OGRANICI_POPUST UKUPNO_NA_SANK "
        "KALKULATOR_NAPLATA DOPUNA_QUELMARI HAPPY_HOUR BEZGOTOVIN_RAC API_I_INFOSYS WIN_STYLE FLAT_ICONS "
        "COMMAND_BAR UREDI_CENE SEOSKO_DOM Debug_HCP_FP Print_Cekanje NA_CEKANJU GlavnaKnjiga ISTI_KONOBAR";
    const QString dostava =
        "IDEMINUS DOSTAVA STAMPAJ_DOSTAVA VOZACI_KUSUR DOSTAVA_PRINT_Z DOSTAVA_WWW STRETCH_IMAGE "
        "PROVERA_PRISUTNOSTI SALJI_EMAIL";
    // Only the loader and service rows contain the permission flags. Zapamti and reload leave them
    // out, and a flag reaches the file through upisiDozvolu instead.
    const QString dozvole =
        "DG_GOT_RAC DG_KART_ROBE DG_PRIJ_ROB DG_UPLOAD DG_IZDAT_RAC DG_BACKUP DG_PREGL_STOR DG_STOR_RAC "
        "DG_PROM_ART DG_PROMET DG_LOUNGE DG_ZADUZENJE_KONOBARA DG_SERVIS DG_ARTIKLI DG_NAMES_STO "
        "DG_PROM_STO DG_REZERV DG_FAKT";

    QTest::newRow("loader") << Prolaz::Ucitavanje << QString(
        "TipKase RAC_PON R_VREME NE_FIS_ISEC CENE_NE_FIS_ISEC HCP_START Dravun POPUST_LIMIT SANK_KOPIJE "
        "Prijava_Exit LOUNGE1 LOUNGE2 LOUNGE1 LOUNGE2 WINTAST OveriBrisanje VIP_KARTICA SLIKA_LOUNGE "
        "STAMPAJ_STORNO OGRANICI_POPUST UKUPNO_NA_SANK KALKULATOR_NAPLATA DOPUNA_QUELMARI HAPPY_HOUR "
        "BEZGOTOVIN_RAC API_I_INFOSYS WIN_STYLE FLAT_ICONS COMMAND_BAR UREDI_CENE SEOSKO_DOM Debug_HCP_FP "
        "Print_Cekanje NA_CEKANJU GlavnaKnjiga ISTI_KONOBAR IP_API NaplataLounge PutanjaFK BrojKase "
        + dozvole + " STAMPAC_Kasa STAMPAC_Kuhinja STAMPAC_Izvestaj STAMPAC_Ukupno hostpc RezolucijaX_R "
        "RezolucijaY_R RezolucijaX RezolucijaY " + dostava);
    QTest::newRow("service screen creation") << Prolaz::Servis << QString(
        "TipKase RAC_PON R_VREME NE_FIS_ISEC CENE_NE_FIS_ISEC LOUNGE1 LOUNGE2 LOUNGE1 LOUNGE2 WINTAST "
        + srednji + " " + dostava + " PrinterKasa PrinterKuhinja PrinterIzvestaji PrinterUkupno BrojKase "
        "hostpc RezolucijaX_R RezolucijaY_R RezolucijaX RezolucijaY Dravun POPUST_LIMIT SANK_KOPIJE "
        "IME_BAZE GODINA_PRG PutanjaFK Python Prijava_Exit Putanja_MariaDB Putanja_BU " + dozvole);
    // In the save order, each printer's name key is written right before its position key, and
    // both lobby keys are written once.
    QTest::newRow("Zapamti") << Prolaz::Zapamti << QString(
        "TipKase RAC_PON NE_FIS_ISEC CENE_NE_FIS_ISEC R_VREME " + srednji + " " + dostava
        + " NaplataLounge BrojKase PrinterKasa STAMPAC_Kasa PrinterKuhinja STAMPAC_Kuhinja "
        "PrinterIzvestaji STAMPAC_Izvestaj PrinterUkupno STAMPAC_Ukupno Putanja_MariaDB Putanja_BU "
        "LOUNGE1 LOUNGE2 WINTAST hostpc PutanjaFK Python Prijava_Exit RezolucijaX_R RezolucijaY_R "
        "RezolucijaX RezolucijaY Dravun POPUST_LIMIT SANK_KOPIJE IME_BAZE GODINA_PRG");
    QTest::newRow("reload") << Prolaz::Ponovo << QString(
        "TipKase RAC_PON R_VREME NE_FIS_ISEC CENE_NE_FIS_ISEC " + srednji + " " + dostava
        + " NaplataLounge hostpc RezolucijaX RezolucijaY BrojKase LOUNGE1 LOUNGE2 LOUNGE1 LOUNGE2 WINTAST");
    // The data-module pass is the only one that reads portpc.
    QTest::newRow("data module") << Prolaz::Veza
                                 << QString("hostpc portpc Putanja_MariaDB Putanja_BU IME_BAZE GODINA_PRG");
}

void TstPodesavanja::redosledProlaza()
{
    QFETCH(TabelaPodesavanja::Prolaz, prolaz);
    QFETCH(QString, ocekivano);
    // Comparing the whole order as one joined string lets a single QCOMPARE show where two
    // sequences first diverge.
    QCOMPARE(TabelaPodesavanja::redosled(prolaz).join(u' '), ocekivano);
}

// Where a setting is read twice in one pass, the two reads go to different
// places: the first LOUNGE pair of the service screen into its edits, the
// second into the record; the loader's second pair into the captions.
void TstPodesavanja::dvostrukaCitanja()
{
    using namespace TabelaPodesavanja;
    // In the service order, five keys come before the lobbies, so indices 5 and 6 are the first
    // LOUNGE1/LOUNGE2 pair and 7 and 8 are the second.
    const auto servis = prolaz(Prolaz::Servis);
    QVERIFY(servis[5]->kontrola && servis[6]->kontrola);
    QVERIFY(servis[7]->tekst == &Podesavanja::LOUNGE1_POM);
    QVERIFY(servis[8]->tekst == &Podesavanja::LOUNGE2_POM);
    // In the reload order, 5 leading keys plus 21 shared keys plus 9 delivery keys, then
    // NaplataLounge, hostpc, RezolucijaX, RezolucijaY and BrojKase, add up to 40. So 40 and 41 are
    // the first pair and 42 is the second LOUNGE1.
    const auto ponovo = prolaz(Prolaz::Ponovo);
    QVERIFY(ponovo[40]->kontrola && ponovo[41]->kontrola);
    QVERIFY(ponovo[42]->tekst == &Podesavanja::LOUNGE1_POM);
    // In the loader, ten keys precede the first LOUNGE1. Index 10 feeds the record, and indices 12
    // and 13 are the repeated pair.
    const auto ucitavanje = prolaz(Prolaz::Ucitavanje);
    QVERIFY(ucitavanje[10]->tekst == &Podesavanja::LOUNGE1_POM);
    QVERIFY(ucitavanje[12]->tekst == &Podesavanja::LOUNGE1_NATPIS);
    QVERIFY(ucitavanje[13]->tekst == &Podesavanja::LOUNGE2_NATPIS);
}

// The unary + turns each captureless lambda into a plain function pointer so it fits the Polje
// column.
void TstPodesavanja::ucitavanje_data()
{
    QTest::addColumn<QByteArray>("bajtovi");
    QTest::addColumn<Polje>("polje");
    QTest::addColumn<QString>("ocekivano");

    // An empty but existing file loads successfully. A missing text key then reads as the caption
    // "Quelmari", while the printer position reads 0 and the printer name reads empty.
    const QByteArray prazan("");
    QTest::newRow("fresh: switch reads the caption") << prazan << +[](const Podesavanja& p) { return p.TIPKASA; } << "Quelmari";
    QTest::newRow("fresh: copies read the caption") << prazan << +[](const Podesavanja& p) { return p.SANK_KOPIJE_POM; } << "Quelmari";
    QTest::newRow("fresh: flag reads the caption") << prazan << +[](const Podesavanja& p) { return p.P_DG_SERVIS; } << "Quelmari";
    QTest::newRow("fresh: lobby caption") << prazan << +[](const Podesavanja& p) { return p.LOUNGE1_NATPIS; } << "Quelmari";
    QTest::newRow("fresh: printer position 0") << prazan << +[](const Podesavanja& p) { return QString::number(p.PRT_KUHINJA); } << "0";
    QTest::newRow("fresh: no printer name") << prazan << +[](const Podesavanja& p) { return p.PRT_KASA_IME; } << "";

    // A missing TipKase does not stop the load: NE_FIS_ISEC after it is still read as "1".
    const QByteArray bezTipa = "[NE_FIS_ISEC]\nrbr=1\n[BrojKase]\ntxt=2\n";
    QTest::newRow("no TipKase") << bezTipa << +[](const Podesavanja& p) { return p.TIPKASA; } << "Quelmari";
    QTest::newRow("no TipKase: rest read") << bezTipa << +[](const Podesavanja& p) { return p.NEFISKALNI; } << "1";

    // Values read after the printer positions show the load went on.
    const QByteArray losiBrojevi =
        "[STAMPAC_Kasa]\ntxt=Epson\n[STAMPAC_Kuhinja]\ntxt=\n[STAMPAC_Izvestaj]\ntxt= 3 \n"
        "[STAMPAC_Ukupno]\ntxt=2.5\n[hostpc]\ntxt=server\n[RezolucijaX_R]\ntxt=1024x\n[SALJI_EMAIL]\ntxt=1\n";
    // Each printer position is parsed independently. "Epson" gives 0, an empty value gives 0, " 3
    // " is trimmed to 3, and "2.5" gives 0. None of these stops the keys after them.
    QTest::newRow("printer not a number") << losiBrojevi << +[](const Podesavanja& p) { return QString::number(p.PRT_KASA); } << "0";
    QTest::newRow("printer empty") << losiBrojevi << +[](const Podesavanja& p) { return QString::number(p.PRT_KUHINJA); } << "0";
    QTest::newRow("printer with blanks") << losiBrojevi << +[](const Podesavanja& p) { return QString::number(p.PRT_IZVESTAJ); } << "3";
    QTest::newRow("printer fraction") << losiBrojevi << +[](const Podesavanja& p) { return QString::number(p.PRT_UKUPNO); } << "0";
    QTest::newRow("after printers: host") << losiBrojevi << +[](const Podesavanja& p) { return p.HOSTPOM; } << "server";
    QTest::newRow("after printers: resolution text kept") << losiBrojevi << +[](const Podesavanja& p) { return p.RX; } << "1024x";
    QTest::newRow("after printers: last read") << losiBrojevi << +[](const Podesavanja& p) { return p.SALJI_EMAIL_POM; } << "1";

    // The CR LF file reads back without the CRs. Backslashes are taken literally, so the network
    // printer name keeps both leading backslashes, and the UTF-8 bytes of "Bašta" come back as the
    // same text.
    QTest::newRow("windows: gateway folder") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.PUTANJA_FK; } << "C:\\HCP\\To_FP\\";
    QTest::newRow("windows: program path") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.DRAVUN_POM; } << "C:\\Program Files\\Dravun\\dravun.exe";
    QTest::newRow("windows: command line") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.PRIJAVA_POM; } << "C:\\Quelmari\\exit.exe /s";
    QTest::newRow("windows: network printer name") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.PRT_KASA_IME; } << "\\\\server\\Epson TM-T20";
    QTest::newRow("windows: printer position") << WINDOWS_FAJL << +[](const Podesavanja& p) { return QString::number(p.PRT_KASA); } << "2";
    QTest::newRow("windows: till") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.BROJKASA; } << "3";
    QTest::newRow("windows: lobby name") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.LOUNGE1_POM; } << "Bašta";
    QTest::newRow("windows: lobby caption") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.LOUNGE1_NATPIS; } << "Bašta";
    QTest::newRow("windows: flag") << WINDOWS_FAJL << +[](const Podesavanja& p) { return p.P_DG_SERVIS; } << "0";
}

void TstPodesavanja::ucitavanje()
{
    QFETCH(QByteArray, bajtovi);
    QFETCH(Polje, polje);
    QFETCH(QString, ocekivano);
    Podesavanja p;
    // A file that exists makes ucitajDatoteku return true and set datotekaProcitana, even when the
    // file is empty.
    QVERIFY(ucitajDatoteku(p, fajl(bajtovi)));
    QVERIFY(p.datotekaProcitana);
    QCOMPARE(polje(p), ocekivano);
}

// Without the file nothing is read: the record keeps its initial values and
// the sales screen its design.
void TstPodesavanja::bezDatoteke()
{
    Podesavanja p;
    QVERIFY(!ucitajDatoteku(p, fajl(QByteArray())));
    QVERIFY(!p.datotekaProcitana);
    // With no file, the record keeps its initial "1" for copies, whereas an empty file gives
    // "Quelmari". TIPKASA stays a null string.
    QCOMPARE(p.SANK_KOPIJE_POM, QStringLiteral("1"));
    QCOMPARE(p.TIPKASA, QString());
    const PrikazProdaje s = prikazProdaje(p, QSize(1920, 1080));
    // A record built without a file leaves every optional on the sales screen unset, including the
    // resolution switch, even against a 1920 × 1080 display.
    QVERIFY(!s.BROJKASA && !s.Label82 && !s.Label28 && !s.Panel1 && !s.ravneIkone && !s.rezolucija);
}

void TstPodesavanja::prikaz_data()
{
    QTest::addColumn<QByteArray>("bajtovi");
    QTest::addColumn<QString>("uredjaj");     // NEMA: the label keeps its design text "HCP"
    QTest::addColumn<QSize>("rezolucija");    // invalid: not switched
    QTest::addColumn<int>("strana");          // -1: lobby page left as designed

    QTest::newRow("fresh file") << QByteArray("") << NEMA << QSize() << -1;
    QTest::newRow("no TipKase") << QByteArray("[BrojKase]\ntxt=1\n") << NEMA << QSize() << -1;
    QTest::newRow("CT") << QByteArray("[TipKase]\nrbr=1\n") << "Comtrade" << QSize() << -1;
    QTest::newRow("FP600 at start") << QByteArray("[TipKase]\nrbr=8\n") << "INT Raster FP600" << QSize() << -1;
    // Only the first character of TipKase selects the device, so "2x" still shows "HCP". Of the
    // shown rows, 1 gives Comtrade, 8 gives the FP600, and 9 leaves the label alone.
    QTest::newRow("first character") << QByteArray("[TipKase]\nrbr=2x\n") << "HCP" << QSize() << -1;
    QTest::newRow("family 9") << QByteArray("[TipKase]\nrbr=9\n") << NEMA << QSize() << -1;
    // Against 1920 × 1080, a stored 1024 × 768 differs in both sides and switches. 1920 × 768
    // matches in width and does not switch. "1024x" is not a number and does not switch.
    QTest::newRow("both differ: switch")
        << QByteArray("[RezolucijaX_R]\ntxt=1024\n[RezolucijaY_R]\ntxt=768\n") << NEMA << QSize(1024, 768) << -1;
    QTest::newRow("width matches: no switch")
        << QByteArray("[RezolucijaX_R]\ntxt=1920\n[RezolucijaY_R]\ntxt=768\n") << NEMA << QSize() << -1;
    QTest::newRow("resolution not a number")
        << QByteArray("[RezolucijaX_R]\ntxt=1024x\n[RezolucijaY_R]\ntxt=768\n") << NEMA << QSize() << -1;
    // NaplataLounge 1 selects page 0 and 2 selects page 1. Any other value, such as 3, leaves the
    // page as designed.
    QTest::newRow("lobby 1") << QByteArray("[NaplataLounge]\ntxt=1\n") << NEMA << QSize() << 0;
    QTest::newRow("lobby 2") << QByteArray("[NaplataLounge]\ntxt=2\n") << NEMA << QSize() << 1;
    QTest::newRow("lobby 3 keeps the page") << QByteArray("[NaplataLounge]\ntxt=3\n") << NEMA << QSize() << -1;
}

void TstPodesavanja::prikaz()
{
    QFETCH(QByteArray, bajtovi);
    QFETCH(QString, uredjaj);
    QFETCH(QSize, rezolucija);
    QFETCH(int, strana);
    Podesavanja p;
    QVERIFY(ucitajDatoteku(p, fajl(bajtovi)));
    const PrikazProdaje s = prikazProdaje(p, QSize(1920, 1080));
    // value_or maps an unset optional to the row's sentinel, so a single comparison checks both
    // "set to this" and "left alone".
    QCOMPARE(s.Label28.value_or(NEMA), uredjaj);
    QCOMPARE(s.rezolucija.value_or(QSize()), rezolucija);
    QCOMPARE(s.Notebook6.value_or(-1), strana);
    // The till number is compared with the record's own value in every row, not with a column.
    QCOMPARE(s.BROJKASA.value_or(NEMA), p.BROJKASA);
}

// The run resolution at start and the one restored at close, against the
// display's 1920 × 1080: switched where the desktop can switch, otherwise
// the window sized at start and nothing at close.
void TstPodesavanja::rezolucija_data()
{
    using T = Rezolucija::Trenutak;
    using N = Rezolucija::Nacin;
    QTest::addColumn<Rezolucija::Trenutak>("trenutak");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("menjac");
    QTest::addColumn<Rezolucija::Nacin>("nacin");
    QTest::addColumn<QSize>("velicina");

    // Against 1920 × 1080 at start: when both sides differ, the result is Ekran if the desktop can
    // switch and Prozor with the same size if not. A size larger than the display still switches.
    QTest::newRow("start: both differ, switch") << T::Start << "1024" << "768" << true << N::Ekran << QSize(1024, 768);
    QTest::newRow("start: both differ, no switch") << T::Start << "1024" << "768" << false << N::Prozor << QSize(1024, 768);
    QTest::newRow("start: larger than the display") << T::Start << "2560" << "1440" << true << N::Ekran << QSize(2560, 1440);
    // A single matching side is enough to do nothing, whether it is the width (1920) or the height
    // (1080).
    QTest::newRow("start: width matches") << T::Start << "1920" << "768" << true << N::Nista << QSize();
    QTest::newRow("start: height matches") << T::Start << "1024" << "1080" << false << N::Nista << QSize();
    QTest::newRow("start: both match") << T::Start << "1920" << "1080" << true << N::Nista << QSize();
    // Blanks around a number are trimmed, so " 1280 " and "1024" give a 1280 × 1024 window.
    QTest::newRow("start: blanks around") << T::Start << " 1280 " << "1024" << false << N::Prozor << QSize(1280, 1024);
    // Text that is not a positive number gives Nista. That covers "1024x", the missing-key
    // caption, the zeros of a first start, a negative width, and empty values.
    QTest::newRow("start: not a number") << T::Start << "1024x" << "768" << true << N::Nista << QSize();
    QTest::newRow("start: key missing") << T::Start << "Quelmari" << "Quelmari" << false << N::Nista << QSize();
    QTest::newRow("start: first-start zeros") << T::Start << "0" << "0" << true << N::Nista << QSize();
    QTest::newRow("start: negative") << T::Start << "-1024" << "768" << false << N::Nista << QSize();
    QTest::newRow("start: empty") << T::Start << "" << "" << false << N::Nista << QSize();
    // At close, only a desktop that can switch restores a resolution. Without a switch the window
    // is not resized again.
    QTest::newRow("close: both differ, switch") << T::Zatvaranje << "1280" << "1024" << true << N::Ekran << QSize(1280, 1024);
    QTest::newRow("close: both differ, no switch") << T::Zatvaranje << "1280" << "1024" << false << N::Nista << QSize();
    QTest::newRow("close: one matches") << T::Zatvaranje << "1920" << "1024" << true << N::Nista << QSize();
    QTest::newRow("close: not a number") << T::Zatvaranje << "FServis" << "1024" << true << N::Nista << QSize();
}

void TstPodesavanja::rezolucija()
{
    QFETCH(Rezolucija::Trenutak, trenutak);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, menjac);
    QFETCH(Rezolucija::Nacin, nacin);
    QFETCH(QSize, velicina);
    // odluci works from the raw texts, the display size and whether switching is possible, and
    // returns the way (nacin) and the size.
    const Rezolucija::Odluka o = Rezolucija::odluci(trenutak, x, y, QSize(1920, 1080), menjac);
    QCOMPARE(o.nacin, nacin);
    QCOMPARE(o.velicina, velicina);
}

// The switch goes through the launcher as xrandr's own arguments; a mode
// the display refuses (the tool fails) reports false.
void TstPodesavanja::promenaRezolucije()
{
    // While this recorder exists, each launch is added to pozivi and answered with its odgovor.
    Pokretac::Snimac pozivi;
    QVERIFY(Rezolucija::promeni(QSize(1024, 768)));
    QCOMPARE(pozivi.pozivi.size(), 1);
    QCOMPARE(pozivi.pozivi.at(0).program, QStringLiteral("xrandr"));
    QCOMPARE(pozivi.pozivi.at(0).argumenti, QStringList({QStringLiteral("-s"), QStringLiteral("1024x768")}));
    // The call is marked cekaj, so promeni's result follows the tool's reply.
    QVERIFY(pozivi.pozivi.at(0).cekaj);
    // Each of the two replies set here makes promeni report false.
    pozivi.odgovor = {true, 1, {}};
    QVERIFY(!Rezolucija::promeni(QSize(1024, 768)));
    pozivi.odgovor = {false, -1, QStringLiteral("nema")};
    QVERIFY(!Rezolucija::promeni(QSize(1024, 768)));
    // An invalid size reports false without launching anything: the count stays at 3, which is the
    // first call plus the two refused ones.
    QVERIFY(!Rezolucija::promeni(QSize()));
    QCOMPARE(pozivi.pozivi.size(), 3);
}

void TstPodesavanja::dozvole_data()
{
    QTest::addColumn<QByteArray>("vrednost");
    QTest::addColumn<bool>("dozvoljeno");
    QTest::addColumn<int>("daNe");     // -1 none

    // Only a first character of '1' allows. daNe gives 1 or 0 from the first character, and
    // nothing for an empty value, for "Da", or for a missing key.
    QTest::newRow("1") << QByteArray("1") << true << 1;
    QTest::newRow("0") << QByteArray("0") << false << 0;
    QTest::newRow("first character 1") << QByteArray("10") << true << 1;
    QTest::newRow("first character 0") << QByteArray("01") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << -1;
    QTest::newRow("other") << QByteArray("Da") << false << -1;
    QTest::newRow("missing key") << QByteArray() << false << -1;
}

void TstPodesavanja::dozvole()
{
    QFETCH(QByteArray, vrednost);
    QFETCH(bool, dozvoljeno);
    QFETCH(int, daNe);
    // A null value writes a file with only DG_FAKT, so DG_SERVIS is missing and reads as the
    // caption, which is neither yes nor no.
    const QByteArray bajtovi = vrednost.isNull() ? QByteArray("[DG_FAKT]\r\nrbr=1\r\n")
                                                 : "[DG_SERVIS]\r\nrbr=" + vrednost + "\r\n";
    Podesavanja p;
    QVERIFY(ucitajDatoteku(p, fajl(bajtovi)));
    // QFETCH declared locals named dozvoljeno and daNe, which hide the free functions, so the
    // calls need the :: prefix.
    QCOMPARE(::dozvoljeno(p.P_DG_SERVIS), dozvoljeno);
    const std::optional<bool> d = ::daNe(p.P_DG_SERVIS);
    QCOMPARE(d ? int(*d) : -1, daNe);
}

void TstPodesavanja::zapamti_data()
{
    QTest::addColumn<QByteArray>("bajtovi");
    QTest::addColumn<Izmena>("izmena");
    QTest::addColumn<QString>("sekcija");
    QTest::addColumn<QString>("kljuc");
    QTest::addColumn<QString>("ocekivano");

    // A fresh file: every switch gets its designed option, the controls that
    // read nothing their design text -- never the caption.
    const QByteArray svez = "[TipKase]\r\nrbr=2\r\n[BrojKase]\r\ntxt=1\r\n";
    // A null izmena makes posleZapamti save the form exactly as loaded.
    const Izmena nista = nullptr;
    // Expected values after saving a fresh file. "<nema>" marks keys this save never writes:
    // DG_SERVIS, HCP_START and IP_API, none of which appear in the Zapamti order.
    const struct { const char* sekcija; const char* kljuc; const char* vrednost; } svezi[] = {
        {"TipKase", "rbr", "2"}, {"RAC_PON", "rbr", "1"}, {"R_VREME", "rbr", "1"},
        {"NE_FIS_ISEC", "rbr", "0"}, {"CENE_NE_FIS_ISEC", "rbr", "0"}, {"IDEMINUS", "txt", "1"},
        {"NaplataLounge", "txt", "1"}, {"OveriBrisanje", "txt", "0"}, {"DOSTAVA_WWW", "txt", "0"},
        {"SALJI_EMAIL", "txt", "0"}, {"BrojKase", "txt", "1"}, {"LOUNGE1", "txt", "Lounge 1"},
        {"LOUNGE2", "txt", "Lounge 2"}, {"SANK_KOPIJE", "txt", "1"}, {"STAMPAC_Kasa", "txt", "0"},
        {"PrinterKasa", "txt", ""}, {"hostpc", "txt", ""}, {"PutanjaFK", "txt", ""}, {"Dravun", "txt", ""},
        {"WINTAST", "txt", ""}, {"IME_BAZE", "txt", ""}, {"DG_SERVIS", "rbr", "<nema>"},
        {"HCP_START", "txt", "<nema>"}, {"IP_API", "txt", "<nema>"},
    };
    // addRow formats names such as "fresh TipKase", so each key gets its own row.
    for (const auto& s : svezi)
        QTest::addRow("fresh %s", s.sekcija) << svez << nista << s.sekcija << s.kljuc << s.vrednost;

    // With no device family in the file or the form, the save writes no TipKase key at all.
    QTest::newRow("no family chosen: no key") << QByteArray("") << nista << "TipKase" << "rbr" << NEMA;
    QTest::newRow("family chosen")
        << QByteArray("") << +[](ObrazacServisa& o) { o.postavi("TipKase", "7"); } << "TipKase" << "rbr" << "7";
    // Clearing the slip-printer switch on the form still leaves the file's value 4 in place.
    QTest::newRow("slip printer cleared: key kept")
        << QByteArray("[NE_FIS_ISEC]\nrbr=4\n") << +[](ObrazacServisa& o) { o.ponisti("NE_FIS_ISEC"); }
        << "NE_FIS_ISEC" << "rbr" << "4";
    QTest::newRow("switch as read")
        << QByteArray("[VOZACI_KUSUR]\ntxt=1\n") << nista << "VOZACI_KUSUR" << "txt" << "1";
    // A stored 7 is not one of the switch's options, so the save writes the designed 0 instead.
    QTest::newRow("switch not an option: designed")
        << QByteArray("[VOZACI_KUSUR]\ntxt=7\n") << nista << "VOZACI_KUSUR" << "txt" << "0";
    // A copy count of 0, or a non-number such as "F", is saved as 1. A valid 3 is kept.
    QTest::newRow("copies 0 saves 1")
        << QByteArray("[SANK_KOPIJE]\ntxt=0\n") << nista << "SANK_KOPIJE" << "txt" << "1";
    QTest::newRow("copies F saves 1")
        << QByteArray("") << +[](ObrazacServisa& o) { o.postavi("SANK_KOPIJE", "F"); } << "SANK_KOPIJE" << "txt" << "1";
    QTest::newRow("copies kept")
        << QByteArray("[SANK_KOPIJE]\ntxt=3\n") << nista << "SANK_KOPIJE" << "txt" << "3";
    // The keyboard field is always written empty, whatever path the file held before.
    QTest::newRow("hidden keyboard field empties")
        << QByteArray("[WINTAST]\ntxt=C:\\osk.exe\n") << nista << "WINTAST" << "txt" << "";
    // "FServis" read from the file is treated as a caption, not a value, so hostpc is saved empty.
    // zapamti() also checks that the text appears nowhere in the file.
    QTest::newRow("stored caption is no value")
        << QByteArray("[hostpc]\ntxt=FServis\n") << nista << "hostpc" << "txt" << "";
    // Typing the caption text "Quelmari" does not overwrite the stored path; the old value is
    // saved again.
    QTest::newRow("typed caption not written")
        << QByteArray("[Dravun]\ntxt=C:\\d.exe\n") << +[](ObrazacServisa& o) { o.postavi("Dravun", "Quelmari"); }
        << "Dravun" << "txt" << "C:\\d.exe";
    QTest::newRow("path literal")
        << QByteArray("") << +[](ObrazacServisa& o) { o.postavi("PutanjaFK", "C:\\HCP\\To_FP\\"); }
        << "PutanjaFK" << "txt" << "C:\\HCP\\To_FP\\";
}

void TstPodesavanja::zapamti()
{
    QFETCH(QByteArray, bajtovi);
    QFETCH(Izmena, izmena);
    QFETCH(QString, sekcija);
    QFETCH(QString, kljuc);
    QFETCH(QString, ocekivano);
    const QString put = posleZapamti(bajtovi, izmena);
    QCOMPARE(IniFajl(put).procitaj(sekcija, kljuc, NEMA), ocekivano);
    // After every save the file is readable and writable by its owner only.
    QCOMPARE(mod(put), 0600u);
    QVERIFY(!sadrzaj(put).contains("FServis"));
}

// "Zapamti" writes its own keys and nothing else: the sections it does not
// write keep their bytes, the file its CR LF ends.
void TstPodesavanja::zapamtiNeDiraOstalo()
{
    // The comment line and keys the save does not touch must survive byte for byte at the start of
    // the file. That includes a value containing ';'.
    const QByteArray pre =
        "; Lotvar\r\n"
        "[HCP_START]\r\ntxt=C:\\HCP\\FRG.exe -start\r\n"
        "[IP_API]\r\ntxt=10.0.0.7\r\n"
        "[portpc]\r\ntxt=3307\r\n"
        "[dbuser]\r\ntxt=kasa\r\n"
        "[dbpass]\r\ntxt=t@jna;lozinka\r\n"
        "[AG_hostpc]\r\ntxt=agencija.example\r\n"
        "[AG_portpc]\r\ntxt=3306\r\n";
    // Flags and sections of Top/Left/Width/Height keys, placed after the settings the save
    // rewrites, must still appear as one unbroken block.
    const QByteArray izmedju =
        "[DG_SERVIS]\r\nrbr=0\r\n"
        "[DG_LOUNGE]\r\nrbr=1\r\n"
        "[S1]\r\nTop=120\r\nLeft=40\r\nWidth=70\r\nHeight=70\r\n"
        "[S200]\r\nTop=0\r\nLeft=0\r\nWidth=70\r\nHeight=70\r\n"
        "[P1]\r\nTop=10\r\nLeft=10\r\nWidth=300\r\nHeight=20\r\n"
        "[H1]\r\nTop=5\r\nLeft=5\r\nWidth=50\r\nHeight=50\r\n";
    // VIP_KARTICA comes after the untouched block, so changing its value in place must leave that
    // block intact.
    const QByteArray bajtovi = pre + WINDOWS_FAJL + izmedju + "[VIP_KARTICA]\r\ntxt=0\r\n";

    const QString put = posleZapamti(bajtovi, +[](ObrazacServisa& o) {
        o.postavi("TipKase", "5");
        o.postavi("VIP_KARTICA", "1");
    });
    const QByteArray posle = sadrzaj(put);
    QVERIFY(posle.startsWith(pre));
    QVERIFY(posle.contains(izmedju));
    // The save adds no blank lines, and every LF it writes is preceded by a CR.
    QVERIFY(!posle.contains("\n\n") && posle.count('\n') == posle.count("\r\n"));

    const IniFajl ini(put);
    QCOMPARE(ini.procitaj("TipKase", "rbr"), QStringLiteral("5"));
    QCOMPARE(ini.procitaj("VIP_KARTICA", "txt"), QStringLiteral("1"));
    QCOMPARE(ini.procitaj("PutanjaFK", "txt"), QStringLiteral("C:\\HCP\\To_FP\\"));
    QCOMPARE(ini.procitaj("PrinterKasa", "txt"), QStringLiteral("\\\\server\\Epson TM-T20"));
    QCOMPARE(ini.procitaj("STAMPAC_Kasa", "txt"), QStringLiteral("2"));   // the record's position
    // The search is case-insensitive and finds DG_SERVIS only once, so the save adds no second
    // copy of that section.
    QCOMPARE(ini.sekcije().filter(QStringLiteral("DG_SERVIS"), Qt::CaseInsensitive).size(), 1);
    QCOMPARE(mod(put), 0600u);
}

// The reload refreshes only its own settings; the others wait for the next
// start.
void TstPodesavanja::ponovnoUcitavanje()
{
    Podesavanja p;
    posleZapamti("[PutanjaFK]\ntxt=C:\\stari\\\n[BrojKase]\ntxt=1\n", +[](ObrazacServisa& o) {
        o.postavi("VIP_KARTICA", "1");
        o.postavi("BrojKase", "4");
        o.postavi("hostpc", "server");
        o.postavi("PutanjaFK", "C:\\novi\\");
        o.postavi("LOUNGE1", "Terasa");
    }, &p);
    QCOMPARE(p.VIP_KARTICA_POM, QStringLiteral("1"));
    QCOMPARE(p.BROJKASA, QStringLiteral("4"));
    QCOMPARE(p.HOSTPOM, QStringLiteral("server"));
    QCOMPARE(p.LOUNGE1_POM, QStringLiteral("Terasa"));
    // PutanjaFK is not in the reload order, so the record keeps the start-up path while the file
    // now holds the new one.
    QCOMPARE(p.PUTANJA_FK, QStringLiteral("C:\\stari\\"));   // as the start-up read it
    // The file has no DG_SERVIS key. The record's flag ends as "FServis", and neither the save nor
    // the reload replaces it.
    QCOMPARE(p.P_DG_SERVIS, QStringLiteral("FServis"));
}

void TstPodesavanja::ipApi()
{
    const QString put = fajl(WINDOWS_FAJL);
    // Leading and trailing blanks and the tab are trimmed. The new section goes after the existing
    // bytes, which therefore remain an untouched prefix.
    QVERIFY(upisiIpApi(put, QStringLiteral("  192.168.1.20 \t")));
    const QByteArray posle = sadrzaj(put);
    QVERIFY(posle.startsWith(WINDOWS_FAJL));
    QCOMPARE(IniFajl(put).procitaj("IP_API", "txt"), QStringLiteral("192.168.1.20"));
    QCOMPARE(mod(put), 0600u);
}

// A toggle writes its flag at once and nothing else; a name that is no
// flag writes nothing.
void TstPodesavanja::dozvolaSeUpisuje()
{
    const QString put = fajl(WINDOWS_FAJL);
    // The flag name is matched regardless of case, and the value is written as "1" or "0" under
    // rbr.
    QVERIFY(upisiDozvolu(put, QStringLiteral("dg_servis"), true));
    QVERIFY(upisiDozvolu(put, QStringLiteral("DG_FAKT"), false));
    const IniFajl ini(put);
    QCOMPARE(ini.procitaj("DG_SERVIS", "rbr"), QStringLiteral("1"));
    QCOMPARE(ini.procitaj("DG_FAKT", "rbr"), QStringLiteral("0"));
    QCOMPARE(ini.procitaj("PutanjaFK", "txt"), QStringLiteral("C:\\HCP\\To_FP\\"));
    // TipKase is not a permission flag, so the call returns false and the file keeps rbr=2.
    QVERIFY(!upisiDozvolu(put, QStringLiteral("TipKase"), true));
    QCOMPARE(IniFajl(put).procitaj("TipKase", "rbr"), QStringLiteral("2"));
    QCOMPARE(mod(put), 0600u);
}

// The printer chosen on the service screen: position and name change in the
// record together, the name reaches the file with "Zapamti".
void TstPodesavanja::izborStampaca()
{
    const QString put = fajl(WINDOWS_FAJL);
    Podesavanja p;
    ucitaj(IniFajl(put), p);
    ObrazacServisa o = ObrazacServisa::dizajn();
    ucitajServis(IniFajl(put), p, o);
    // Choosing the kitchen printer sets position and name together and leaves the till printer's
    // name as it was read.
    izaberiStampac(p, o, UlogaStampaca::Kuhinja, 4, QStringLiteral("Kuhinja HP"));
    QCOMPARE(p.PRT_KUHINJA, 4);
    QCOMPARE(p.PRT_KUHINJA_IME, QStringLiteral("Kuhinja HP"));
    QCOMPARE(p.PRT_KASA_IME, QStringLiteral("\\\\server\\Epson TM-T20"));
    IniFajl ini(put);
    // After the save, the kitchen pair is in the file and the till printer's name still matches
    // the original Windows file.
    QVERIFY(::zapamti(ini, p, o));
    const IniFajl posle(put);
    QCOMPARE(posle.procitaj("STAMPAC_Kuhinja", "txt"), QStringLiteral("4"));
    QCOMPARE(posle.procitaj("PrinterKuhinja", "txt"), QStringLiteral("Kuhinja HP"));
    QCOMPARE(posle.procitaj("PrinterKasa", "txt"), QStringLiteral("\\\\server\\Epson TM-T20"));
}

void TstPodesavanja::veza()
{
    Podesavanja p;
    // An empty portpc becomes "3306". A missing IME_BAZE reads as a null string here, unlike the
    // loader's caption.
    ucitajVezu(IniFajl(fajl("[hostpc]\ntxt=db.local\n[portpc]\ntxt=\n[Putanja_BU]\ntxt=D:\\bu\\\n")), p);
    QCOMPARE(p.HOSTPOM_A, QStringLiteral("db.local"));
    QCOMPARE(p.PORT_A, QStringLiteral("3306"));
    QCOMPARE(p.PUTANJA_BU_POM, QStringLiteral("D:\\bu\\"));
    QCOMPARE(p.IME_BAZE_POM, QString());
}

void TstPodesavanja::firma()
{
    const QSqlDatabase db = TestBaza::otvori();
    // The UPDATE has no WHERE clause and sets these values on every firma row of the test
    // database.
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE firma SET firma_naziv='Kafana Zora', firma_adresa='Glavna 1', firma_pbroj='11000', "
        "firma_grad='Beograd', firma_sediste='Zemun', PJ='PJ 2', firma_pib='012345678', "
        "firma_telefon='011 123', firma_sisPDV=1"));
    Podesavanja p;
    ucitajFirmu(p, db);
    QCOMPARE(p.FIRMA_NAZIV_POM, QStringLiteral("Kafana Zora"));
    QCOMPARE(p.FIRMA_PJ_POM, QStringLiteral("PJ 2"));
    QCOMPARE(p.FIRMA_SEDISTE_POM, QStringLiteral("Zemun"));
    QCOMPARE(p.FIRMA_PBROJ_POM, QStringLiteral("11000"));
    QCOMPARE(p.FIRMA_PDV_POM, 1);
    // The summary line joins name, ", ul. : " address, postal code and city, ", PIB : ", and ",
    // Telefon : " phone, ending with a blank. The seat and PJ are not included.
    const QString sve = QStringLiteral(
        "Kafana Zora, ul. : Glavna 1 11000 Beograd, PIB : 012345678, Telefon : 011 123 ");
    QCOMPARE(p.FIRMA_POM, sve);
    // The sales screen's Label100 shows only the firm's name, even with an invalid display size.
    QCOMPARE(prikazProdaje(p, QSize()).Label100, QStringLiteral("Kafana Zora"));

    Baza::izvrsi(db, QStringLiteral("INSERT INTO firmatekrac (Banka, TEKUCIRACUN) VALUES "
                                    "('Banka A', '160-1'), ('Banka B', '205-2')"));
    // Reading again replaces the summary rather than adding to it. Of the two inserted accounts,
    // only Banka A's is appended as ", Tek.rac. : 160-1 - Banka A".
    ucitajFirmu(p, db);
    QCOMPARE(p.FIRMA_POM, sve + QStringLiteral(", Tek.rac. : 160-1 - Banka A"));
}

QTEST_MAIN(TstPodesavanja)
#include "tst_podesavanja.moc"
