// The end-of-day screen and its work: the business-day window, the day's
// takings, the rights, every family's reports and day close with their
// counters and folders, and the screen's main roads.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/dokumenti/kod_fkrajdana_storno.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/kraj_dana/kraj_dana_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/galeb/galeb_komande.h"
#include "kod/uredjaj/hcp/hcp_komande.h"
#include "platforma/boje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/testbaza.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QTimer>
#include <QFileDialog>
#include <QApplication>
#include <QtTest>

using namespace KrajDanaPosao;

namespace {

// The connection every helper and test below works on.
QSqlDatabase db() { return DM->veza(); }

// Plain files only, sorted by name as text, so "CMD_1.xml" comes before "CMD_13.xml" and lists
// compare in a fixed order.
QStringList fajlovi(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened reads as "<missing>", so comparing it with expected bytes, even an
// empty array, fails visibly.
QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Reads a counter column of till 1's cmd row; the column name is pasted into the SQL text, so it
// must be one of the names the tests pass.
int brojac(const QString& kolona)
{
    return Baza::vrednost(db(), QStringLiteral("SELECT %1 FROM cmd WHERE Broj_Kase = 1").arg(kolona)).toInt();
}

// A settled bill of waiter `konobar` at `datum` `vreme`.
void racun(int broj, const QDate& datum, const QTime& vreme, double ukupno, int konobar = 1, int kasa = 1)
{
    // Kes is bound to the same :U as Ukupno, so every bill is all cash; the time goes in as
    // HH:mm:ss text, and no items are written.
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, RacunNaplatio, Naplaceno, BrKase)"
        " VALUES (:B, :D, :V, :U, :U, :K, 1, :KA)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("D"), datum}, {QStringLiteral("V"), vreme.toString(QStringLiteral("HH:mm:ss"))},
         {QStringLiteral("U"), ukupno}, {QStringLiteral("K"), konobar}, {QStringLiteral("KA"), kasa}});
}

} // namespace

// End-of-day tests: initTestCase sets up the folders, the database, the data module and a fixed
// clock once; init empties the tables and folders and resets the shared settings before each test;
// cleanup deletes the screen a test left in FKrajDana. Device work is checked through the files
// written into the gateway folder and the reports collected in m_javljeno, screen work through the
// message texts recorded in m_poruke.
class TstKrajDana : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owned here and opened on the test connection once, for all tests.
    std::unique_ptr<TDM> m_dm;
    // Replaced in init and dropped in cleanup, so each test sees only its own messages; tekstovi
    // holds what was shown, podrazumevano the answer given to questions.
    std::unique_ptr<Poruke::Snimac> m_poruke;
    // Reports from device work, in order; an error report starts with "! ".
    QStringList m_javljeno;
    // A path with a trailing slash, so tests append a file name directly.
    QString m_gateway;

    // A till-1 device of family tip, writing into m_gateway and reporting into m_javljeno.
    Uredjaj uredjaj(const QString& tip)
    {
        Uredjaj u;
        u.db = db();
        u.brojKase = 1;
        u.tipKase = tip;
        u.putanjaFK = m_gateway;
        u.javljanje = [this](Poruka::Vrsta v, const QString& t) {
            // The prefix lets tests tell a failure from a notice without a separate field.
            m_javljeno << (v == Poruka::Vrsta::Greska ? QStringLiteral("! ") : QString()) + t;
        };
        return u;
    }
    QString win(const QString& put) const { return Putanje::mapirajFolder(put); }

private slots:
    void initTestCase()
    {
        // All data and mapped Windows folders live under this temporary directory and go with it.
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        // The clock is fixed at 19:30, so the business day at each screen opening is known; pauses
        // are skipped so device steps run without waiting.
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
        Sat::preskociPauze(true);
    }

    void init()
    {
        // Every test starts from empty tables, one cmd row for till 1 holding the file counters,
        // and two staff rows.
        TestBaza::isprazni(db());
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '1'), (2, 'Ana', '2')"));
        m_javljeno.clear();
        // The mapped root is removed and the device folders created again, so no file from an
        // earlier test is seen.
        QDir(Putanje::koren()).removeRecursively();
        m_gateway = m_dir.filePath(QStringLiteral("gateway/"));
        QDir().mkpath(m_gateway);
        for (const char* f : {"C:\\MetaLINE\\Exch\\Lnk\\To_FP\\", "C:\\MetaLINE\\Exch\\Lnk\\From_FP\\",
                              "C:\\HCP\\FROM_FP\\", "c:\\Galeb_GP_350\\From\\", "C:\\kasa\\"})
            QDir().mkpath(win(QString::fromLatin1(f)));
        // The gateway lies outside the mapped root, so it is emptied separately.
        QDir(m_gateway).removeRecursively();
        QDir().mkpath(m_gateway);
        Podesavanja& p = PODESAVANJA();
        // The global settings are overwritten with a default-constructed copy, dropping whatever
        // an earlier test changed; till 1 and working time "2" (06:00 to 06:00) are then set
        // again.
        p = Podesavanja();
        p.BROJKASA = QStringLiteral("1");
        p.RADNO_VREME = QStringLiteral("2");
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup()
    {
        // Deletes the screen a test stored in FKrajDana, before the message recorder goes.
        delete FKrajDana;
        m_poruke.reset();
    }

    // Every bill belongs to exactly one business day: the 06:00 window is
    // [06:00, next 06:00), the midnight one the calendar date.
    void poslovniDan_data()
    {
        QTest::addColumn<QString>("radnoVreme");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QTime>("vreme");
        QTest::addColumn<int>("dan");   // 9, 10 or 11 May
        const QDate d(2024, 5, 10);
        // With "2", 05:59:59 still belongs to the day before: the day runs from 06:00 up to, not
        // including, the next 06:00.
        QTest::newRow("2: 05:59:59 is the day before") << "2" << d << QTime(5, 59, 59) << 9;
        QTest::newRow("2: 06:00:00 opens the day") << "2" << d << QTime(6, 0) << 10;
        QTest::newRow("2: the night after") << "2" << d.addDays(1) << QTime(5, 59, 59) << 10;
        QTest::newRow("2: next 06:00:00 is the next day") << "2" << d.addDays(1) << QTime(6, 0) << 11;
        // With "1" the business day is the calendar date, midnight included.
        QTest::newRow("1: midnight") << "1" << d << QTime(0, 0) << 10;
        QTest::newRow("1: last second") << "1" << d << QTime(23, 59, 59) << 10;
        QTest::newRow("1: next midnight is the next day") << "1" << d.addDays(1) << QTime(0, 0) << 11;
    }
    void poslovniDan()
    {
        QFETCH(QString, radnoVreme);
        QFETCH(QDate, datum);
        QFETCH(QTime, vreme);
        QFETCH(int, dan);
        // One bill of 100 at the instant under test.
        racun(1, datum, vreme, 100);
        // An item deleted at the same instant lies in the same day's list.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Obrisao, UNETO, Sank)"
                                          " VALUES ('Kafa', 1, 100, 'Ana', :U, 2)"),
                     {{QStringLiteral("U"), QDateTime(datum, vreme)}});
        // Each of the three days is loaded; only the expected one may hold the bill, the deletion
        // and the 100, and waiter 1's bills are listed through that day's window r.prozor.
        for (int d = 9; d <= 11; ++d) {
            const Dan r = ucitajDan(db(), QDate(2024, 5, d), radnoVreme);
            QVERIFY(r.ucitan);
            QCOMPARE(r.konobari.brojRedova(), d == dan ? 1 : 0);
            QCOMPARE(r.brisanje.brojRedova(), d == dan ? 1 : 0);
            // A day without bills still gives a UK row, reading 0.
            QCOMPARE(r.ukupno.vrednost(0, QStringLiteral("UK")).toDouble(), d == dan ? 100.0 : 0.0);
            QCOMPARE(racuniKonobara(db(), r.prozor, 1).brojRedova(), d == dan ? 1 : 0);
        }
        // An unknown working-time value such as "x" leaves the day unloaded.
        QVERIFY(!ucitajDan(db(), datum, QStringLiteral("x")).ucitan);
    }

    // The day's totals are every till's.
    void ukupnoSvihKasa()
    {
        const QDate d(2024, 5, 10);
        // Two bills at two tills, by two waiters: 100 + 250 = 350 in TOTALNO and one row per
        // waiter.
        racun(1, d, QTime(12, 0), 100, 1, 1);
        racun(2, d, QTime(12, 5), 250, 2, 2);
        const Dan r = ucitajDan(db(), d, QStringLiteral("2"));
        QCOMPARE(r.ukupno.vrednost(0, QStringLiteral("TOTALNO")).toDouble(), 350.0);
        QCOMPARE(r.konobari.brojRedova(), 2);
        // racun writes no items, so bill 1 has none.
        const Skup stavke = stavkeRacuna(db(), 1);
        QCOMPARE(stavke.brojRedova(), 0);
    }

    void prava_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("ocekivano");
        QTest::newRow("waiter, 0") << false << "0" << false;
        QTest::newRow("waiter, 1") << false << "1" << true;
        QTest::newRow("waiter, neither") << false << "Quelmari" << false;
        QTest::newRow("administrator, 0") << true << "0" << true;
    }
    void prava()
    {
        QFETCH(bool, admin);
        QFETCH(QString, flag);
        QFETCH(bool, ocekivano);
        Podesavanja p;
        // The same flag value goes on all nine rights, so one expectation covers them.
        for (QString* f : {&p.P_DG_KART_ROBE, &p.P_DG_PRIJ_ROB, &p.P_DG_UPLOAD, &p.P_DG_IZDAT_RAC, &p.P_DG_BACKUP,
                           &p.P_DG_PREGL_STOR, &p.P_DG_STOR_RAC, &p.P_DG_PROM_ART, &p.P_DG_PROMET})
            *f = flag;
        // An administrator's or a waiter's session, logged in.
        Sesija s{admin ? QStringLiteral("administrator") : QStringLiteral("konobar"), admin ? 1 : 0, true};
        const Prava r = KrajDanaPosao::prava(s, p);
        // For a waiter every option follows its flag and is true only for "1"; for the
        // administrator all are true even with "0".
        for (bool b : {r.OPCIJA28, r.OPCIJA31, r.OPCIJA43, r.OPCIJA53, r.OPCIJA18, r.OPCIJA35, r.OPCIJA40,
                       r.OPCIJA19, r.OPCIJA37, r.fiskalno})
            QCOMPARE(b, ocekivano);
        // These two follow the role alone, not any flag.
        QCOMPARE(r.zaposleniIKupci, admin);
        QCOMPARE(r.restore, admin);
        // A session that never logged in has no administrator's rights.
        QVERIFY(!KrajDanaPosao::prava(Sesija{QStringLiteral("administrator"), 1, false}, Podesavanja()).OPCIJA28);
    }

    // HCP: KOM n+1 DNEVNI_IZVESTAJ, KOM n+2 OBRISI_SVE_ARTIKLE, ART m+1,
    // KOM n+3 OBRISI_SVE_ARTIKLE; the work folder keeps only the last file,
    // the answer folder is emptied, the four counters are 100000.
    void hcpDnevni()
    {
        // The command counter at 100041 and the article counter at 100007, so the files written
        // are numbered from 100042 and 100008.
        Baza::izvrsi(db(), QStringLiteral("UPDATE cmd SET HCPKom = 100041, HCPArt = 100007, HCPRac = 100500, HCPTxt = 100900"));
        // Leftovers in the work folder and in the answer folder, which the daily report must
        // remove.
        QFile(win(QStringLiteral("C:\\kasa\\")) + QStringLiteral("/RAC_100500.xml")).open(QIODevice::WriteOnly);
        QFile(win(QStringLiteral("C:\\HCP\\FROM_FP\\")) + QStringLiteral("/KOM_100041.xml")).open(QIODevice::WriteOnly);
        const Ishod i = dnevniIzvestaj(uredjaj(QStringLiteral("2")));
        QVERIFY(i.ok);
        QVERIFY(i.resetStorna);
        // 100041 + 1, + 2 and + 3 for the three commands, and 100007 + 1 for the article file.
        QCOMPARE(fajlovi(m_gateway), (QStringList{"ART_100008.xml", "KOM_100042.xml", "KOM_100043.xml", "KOM_100044.xml"}));
        QCOMPARE(procitaj(m_gateway + "KOM_100042.xml"),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<KOMANDE>\r\n"
                            "<DATA CMD=\"DNEVNI_IZVESTAJ\"/>\r\n</KOMANDE>\r\n"));
        const QByteArray obrisi("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<KOMANDE>\r\n"
                                "<DATA CMD=\"OBRISI_SVE_ARTIKLE\"/>\r\n</KOMANDE>\r\n");
        QCOMPARE(procitaj(m_gateway + "KOM_100043.xml"), obrisi);
        QCOMPARE(procitaj(m_gateway + "KOM_100044.xml"), obrisi);
        QCOMPARE(procitaj(m_gateway + "ART_100008.xml"),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<ARTICAL>\r\n"
                            "    <DATA PLU=\"32000\" DESC=\"ARTIKAL JEDAN\" VAT=\"0\" BCR=\"-1\" PRC=\"1\" DEP=\"1\" MES=\"0\" />\r\n"
                            "</ARTICAL>\r\n"));
        // The order they went out in: by number, the article file after the second.
        QVERIFY(QFileInfo(m_gateway + "ART_100008.xml").lastModified() <= QFileInfo(m_gateway + "KOM_100044.xml").lastModified());
        // The work folder ends with the last command alone, the leftover gone.
        QCOMPARE(fajlovi(win(QStringLiteral("C:\\kasa\\"))), QStringList{"KOM_100044.xml"});
        QCOMPARE(fajlovi(win(QStringLiteral("C:\\HCP\\FROM_FP\\"))), QStringList());
        // All four counters are back at 100000 after the day's close.
        for (const char* k : {"HCPKom", "HCPArt", "HCPRac", "HCPTxt"})
            QCOMPARE(brojac(QString::fromLatin1(k)), 100000);
        QVERIFY(m_javljeno.isEmpty());
        // The next command file of the day is KOM_100001.
        QVERIFY(hcpServis(uredjaj(QStringLiteral("2")), HcpKomande::STANJE_KASE).ok);
        QVERIFY(QFile::exists(m_gateway + "KOM_100001.xml"));
    }

    // Galeb: the row-90 packet one above the last, the folders emptied, both
    // counters zeroed, then the row-140 packet numbered 1.
    void galebDnevni()
    {
        // The service counter at 12 numbers the daily-report packet, as CMD_13 = 12 + 1 shows;
        // BrojCMD does not.
        Baza::izvrsi(db(), QStringLiteral("UPDATE cmd SET BrojCMD = 55, BrojCMDServis = 12"));
        // A leftover answer file, to be removed.
        QFile(win(QStringLiteral("C:\\MetaLINE\\Exch\\Lnk\\From_FP\\")) + QStringLiteral("/x.xml")).open(QIODevice::WriteOnly);
        QVERIFY(dnevniIzvestaj(uredjaj(QStringLiteral("5"))).ok);
        const QString ulaz = win(GalebKomande::FOLDER_GALEB);
        // After the report at 13 the counters are zeroed, so the second packet is numbered 0 + 1.
        QCOMPARE(fajlovi(ulaz), (QStringList{"CMD_1.xml", "CMD_13.xml"}));
        QVERIFY(procitaj(ulaz + "/CMD_13.xml").contains("<ROW KOMANDA=\"90\" TEKST=\"Dnevni izvestaj\" />\r\n"));
        QCOMPARE(procitaj(ulaz + "/CMD_1.xml"),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
                            "<DATAPACKET Version=\"2.0\">\r\n<METADATA>\r\n<FIELDS>\r\n"
                            "<FIELD attrname=\"KOMANDA\" fieldtype=\"string\" WIDTH=\"3\" />\r\n"
                            "<FIELD attrname=\"TEKST\" fieldtype=\"string\" WIDTH=\"40\"/>\r\n"
                            "</FIELDS>\r\n<PARAMS LCID=\"0\" />\r\n</METADATA>\r\n<ROWDATA>\r\n"
                            "<ROW KOMANDA=\"140\" TEKST=\"Brisanje artikala iz FP\" />\r\n"
                            "</ROWDATA>\r\n</DATAPACKET>\r\n"));
        QCOMPARE(fajlovi(win(GalebKomande::ODGOVORI_GALEB)), QStringList());
        // The work folder keeps a copy of the last packet only.
        QCOMPARE(fajlovi(win(QStringLiteral("C:\\kasa\\"))), QStringList{"CMD_1.xml"});
        QCOMPARE(brojac(QStringLiteral("BrojCMD")), 0);
        // Zeroed, then raised to 1 by the second packet.
        QCOMPARE(brojac(QStringLiteral("BrojCMDServis")), 1);
        QVERIFY(m_javljeno.isEmpty());
    }

    // GP 350: REP-Z and DEL-ART with their messages in that order, then the
    // folders emptied and both counters zeroed.
    void gp350Dnevni()
    {
        // The same counters: the two commands take 12 + 1 and 12 + 2, after which both counters
        // are 0.
        Baza::izvrsi(db(), QStringLiteral("UPDATE cmd SET BrojCMD = 55, BrojCMDServis = 12"));
        // A leftover answer, to be removed.
        QFile(win(GalebKomande::ODGOVORI_GP350) + QStringLiteral("/a.txt")).open(QIODevice::WriteOnly);
        QVERIFY(dnevniIzvestaj(uredjaj(QStringLiteral("7"))).ok);
        QCOMPARE(fajlovi(m_gateway), (QStringList{"CMD_13.txt", "CMD_14.txt"}));
        QCOMPARE(procitaj(m_gateway + "CMD_13.txt"), QByteArray("REP-Z\r\n"));
        QCOMPARE(procitaj(m_gateway + "CMD_14.txt"), QByteArray("DEL-ART\r\n"));
        // Each command is announced once written, in the order sent.
        QCOMPARE(m_javljeno, (QStringList{"Posata je komanda za dnevni izvestaj. Ocekujte izvestaj na kasi",
                                          "Posata je komanda za brisanje artikala u kasi"}));
        QCOMPARE(fajlovi(win(GalebKomande::ODGOVORI_GP350)), QStringList());
        // Unlike families 2 and 5, nothing is kept in the work folder.
        QCOMPARE(fajlovi(win(QStringLiteral("C:\\kasa\\"))), QStringList());
        QCOMPARE(brojac(QStringLiteral("BrojCMD")), 0);
        QCOMPARE(brojac(QStringLiteral("BrojCMDServis")), 0);
    }

    // The families with one fixed file name, and those without a device action.
    void jednaKomanda_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("dnevni");
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QByteArray>("bajtovi");
        QTest::addColumn<QString>("poruka");
        // Families 6 and 8 write one fixed-name file for either report; family 4 uses another
        // fixed name.
        QTest::newRow("INT Raster X") << "6" << false << "komanda.txt" << QByteArray("350,1,______,_,__;[E1];\r\n")
                                      << "Posata je komanda za presek stanja. Ocekujte izvestaj na kasi";
        QTest::newRow("FP 600 Z") << "8" << true << "komanda.txt" << QByteArray("69,1,______,_,__;0;\r\n")
                                  << "Posata je komanda za dnevni izvestaj. Ocekujte izvestaj na kasi";
        QTest::newRow("Geneko X") << "4" << false << "racun.inp" << QByteArray("X,[1],_______,_,__;\r\n")
                                  << "Posata je komanda za presek stanja. Ocekujte izvestaj na kasi";
        QTest::newRow("Geneko Z") << "4" << true << "racun.inp" << QByteArray("Z,[1],_______,_,__;\r\n")
                                  << "Posata je komanda za dnevni izveštaj. Ocekujte izvestaj na kasi";
        // The numbered families write their first number with the counters as init leaves them:
        // KOM_100001 for family 2, CMD_1 for family 7.
        QTest::newRow("HCP X") << "2" << false << "KOM_100001.xml"
                               << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<KOMANDE>\r\n"
                                             "<DATA CMD=\"PRESEK_STANJA\"/>\r\n</KOMANDE>\r\n")
                               << "Posata je komanda za presek stanja. Ocekujte izvestaj na kasi";
        QTest::newRow("GP 350 X") << "7" << false << "CMD_1.txt" << QByteArray("REP-X\r\n")
                                  << "Posata je komanda za presek stanja. Ocekujte izvestaj na kasi";
        QTest::newRow("HCP X") << "2" << false << "KOM_100001.xml"
                               << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<KOMANDE>\r\n"
                                             "<DATA CMD=\"PRESEK_STANJA\"/>\r\n</KOMANDE>\r\n")
                               << "Posata je komanda za presek stanja. Ocekujte izvestaj na kasi";
        // Families 3 and 1 write nothing and report nothing, yet still succeed.
        QTest::newRow("EI Partner Z") << "3" << true << "" << QByteArray() << "";
        QTest::newRow("CT X") << "1" << false << "" << QByteArray() << "";
    }
    void jednaKomanda()
    {
        QFETCH(QString, tip);
        QFETCH(bool, dnevni);
        QFETCH(QString, fajl);
        QFETCH(QByteArray, bajtovi);
        QFETCH(QString, poruka);
        // dnevni picks the day close, otherwise the snapshot report.
        const Ishod i = dnevni ? dnevniIzvestaj(uredjaj(tip)) : presekStanja(uredjaj(tip));
        QVERIFY(i.ok);
        // Exactly the one expected file, or none.
        QCOMPARE(fajlovi(m_gateway), fajl.isEmpty() ? QStringList() : QStringList{fajl});
        if (!fajl.isEmpty())
            QCOMPARE(procitaj(m_gateway + fajl), bajtovi);
        // At most one report, the announcement, and only when a file was written.
        QCOMPARE(m_javljeno, poruka.isEmpty() ? QStringList() : QStringList{poruka});
    }

    // A gateway folder that is missing: the reason is reported, never "Posata je komanda".
    void neuspelaKopija()
    {
        // A gateway path that does not exist; nothing creates it here.
        m_gateway = m_dir.filePath(QStringLiteral("nema/"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE cmd SET HCPKom = 100041, HCPArt = 100007"));
        // Families 6, 4, 7 and 2 in that order; family 2 comes last, so its report is what stays
        // in m_javljeno after the loop.
        for (const char* tip : {"6", "4", "7", "2"}) {
            m_javljeno.clear();
            const Ishod i = dnevniIzvestaj(uredjaj(QString::fromLatin1(tip)));
            QVERIFY2(!i.ok, tip);
            // One error report each, never the success announcement.
            QCOMPARE(m_javljeno.size(), 1);
            QVERIFY2(m_javljeno.first().startsWith(QLatin1String("! ")), qPrintable(m_javljeno.first()));
            QVERIFY(!m_javljeno.first().contains(QLatin1String("Posata")));
        }
        // HCP stopped at its first file: no reset, the second file not taken.
        QCOMPARE(brojac(QStringLiteral("HCPKom")), 100042);
        // The message names what did not run, the backup and the reload too.
        QVERIFY2(m_javljeno.first().endsWith(QStringLiteral(
                     "\n\nDnevni izveštaj je prekinut. Nije urađeno: brisanje artikala iz kase, zamenski artikal, "
                     "pražnjenje foldera C:\\kasa, pražnjenje foldera odgovora, ponovno brisanje artikala iz kase, "
                     "vraćanje brojača fajlova, bekap baze, osvežavanje prikaza dana.")),
                 qPrintable(m_javljeno.first()));
        m_javljeno.clear();
        // Family 6 has fewer steps after its command, so only the backup and the reload are
        // listed.
        QVERIFY(!dnevniIzvestaj(uredjaj(QStringLiteral("6"))).ok);
        QVERIFY2(m_javljeno.first().endsWith(
                     QStringLiteral("Dnevni izveštaj je prekinut. Nije urađeno: bekap baze, osvežavanje prikaza dana.")),
                 qPrintable(m_javljeno.first()));
    }

    // On the screen: the HCP X report leaves the bill-storno page as it
    // opens; a day close that stopped says so and reloads nothing.
    void ekranHcpIzvestaji()
    {
        Podesavanja& p = PODESAVANJA();
        // Family 2 with a working gateway, so the snapshot report can be written.
        p.TIPKASA = QStringLiteral("2");
        p.PUTANJA_FK = m_gateway;
        racun(1, QDate(2024, 5, 10), QTime(12, 0), 120);
        auto* f = new TFKrajDana;
        // Stored in FKrajDana so cleanup deletes it.
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        auto* s = f->findChild<StranaStorna*>();
        QVERIFY(s);
        // The storno page is put into a changed state: the storno list on, a message shown and the
        // timer running.
        s->CheckBox2->click();
        QCOMPARE(s->Label7->text(), QStringLiteral("Stornirani računi"));
        s->Label8->setText(QStringLiteral("poruka"));
        f->Timer1->start();
        // The snapshot report must undo all of it, leaving the page as it opens, with bill 1 in
        // its grid.
        f->OPCIJA21->click();
        QVERIFY(!s->CheckBox2->isChecked());
        QCOMPARE(s->Label7->text(), QStringLiteral("Računi"));
        QVERIFY(s->Label8->text().isEmpty());
        QVERIFY(!f->Timer1->isActive());
        QCOMPARE(s->DBGrid6->model()->rowCount(), 1);

        // The gateway folder gone: the close stops at its first file.
        QCOMPARE(f->DBGrid3->model()->rowCount(), 1);
        racun(2, QDate(2024, 5, 10), QTime(13, 0), 80);
        // Pointing the gateway at a missing folder makes the day close fail at its first file.
        p.PUTANJA_FK = m_dir.filePath(QStringLiteral("nema/"));
        // Cleared so that only the close's question and its failure message are counted.
        m_poruke->obrisi();
        f->OPCIJA22->click();
        // The question, answered yes, then the failure message.
        QCOMPARE(m_poruke->tekstovi.size(), 2);
        QCOMPARE(m_poruke->tekstovi.first(), QStringLiteral("Zelite da uradite DNEVNI IZVESTAJ?"));
        QVERIFY2(m_poruke->tekstovi.last().contains(QStringLiteral("Dnevni izveštaj je prekinut.")),
                 qPrintable(m_poruke->tekstovi.last()));
        // Still one row for the day's staff after the failure.
        QCOMPARE(f->DBGrid3->model()->rowCount(), 1);

        // "Dodatak HCP" shows the service panel; the focus leaving it for
        // another control of the screen hides it.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->OPCIJA27->click();
        QVERIFY(f->Panel29->isVisible());
        // Opening the panel gives it its fixed width and the focus.
        QCOMPARE(f->Panel29->width(), 722);
        QTRY_COMPARE(QApplication::focusWidget(), f->Panel29);
        f->DBGrid3->setFocus();
        // The panel hides once focus leaves it, and its maximum width drops to 0.
        QTRY_VERIFY(f->Panel29->isHidden());
        QCOMPARE(f->Panel29->maximumWidth(), 0);
    }

    void periodicni_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QByteArray>("sadrzi");
        QTest::newRow("HCP") << "2" << "KOM_100001.xml"
                             << QByteArray("<DATA CMD=\"PERIODICNI_IZVESTAJ\" FROM=\"05012025\" TO=\"070125\" />\r\n");
        QTest::newRow("Galeb") << "5" << "" << QByteArray("<ROW KOMANDA=\"100\" TEKST=\"050125-070125\"/>\r\n");
        QTest::newRow("GP 350") << "7" << "CMD_1.txt" << QByteArray("PERIOD 050125 070125\r\n");
        QTest::newRow("INT Raster") << "6" << "" << QByteArray();
    }
    void periodicni()
    {
        QFETCH(QString, tip);
        QFETCH(QString, fajl);
        QFETCH(QByteArray, sadrzi);
        // The period covers three days; each family encodes the two bounds in its own format.
        QVERIFY(periodicniIzvestaj(uredjaj(tip), QDate(2025, 1, 5), QDate(2025, 1, 7)).ok);
        // Family 5 writes into its own command folder rather than the gateway.
        if (tip == QLatin1String("5")) {
            QVERIFY(procitaj(win(GalebKomande::FOLDER_GALEB) + "/CMD_1.xml").contains(sadrzi));
        } else {
            QCOMPARE(fajlovi(m_gateway), fajl.isEmpty() ? QStringList() : QStringList{fajl});
            if (!fajl.isEmpty())
                QVERIFY(procitaj(m_gateway + fajl).contains(sadrzi));
        }
        // The announcement comes only from the families that wrote a command.
        QCOMPARE(m_javljeno, sadrzi.isEmpty() ? QStringList()
                                              : QStringList{"Posata je komanda za PERIODICNI IZVESTAJ . Ocekujte izvestaj na kasi"});
    }

    // Service commands: consecutive numbers; the cancel file has one row of -1 values.
    void hcpServisi()
    {
        const Uredjaj u = uredjaj(QStringLiteral("6"));   // written whatever family is set
        QVERIFY(hcpServis(u, HcpKomande::STANJE_KASE).ok);
        QVERIFY(hcpServis(u, HcpKomande::STANJE_KASE).ok);
        QVERIFY(hcpServis(u, HcpKomande::PROCITAJ_FISKALNI_DAN).ok);
        QVERIFY(hcpStorniraj(u).ok);
        // The service commands take consecutive command numbers from 100001; the cancel file is
        // numbered by its own counter, from 100001 too.
        QCOMPARE(fajlovi(m_gateway), (QStringList{"KOM_100001.xml", "KOM_100002.xml", "KOM_100003.xml", "RAC_100001.xml"}));
        QVERIFY(procitaj(m_gateway + "KOM_100002.xml").contains("<KOMANDE>\r\n<DATA CMD=\"STANJE_KASE\"/>\r\n</KOMANDE>\r\n"));
        QVERIFY(procitaj(m_gateway + "KOM_100003.xml").contains("<DATA CMD=\"PROCITAJ_FISKALNI_DAN\" NO=\"2\" />"));
        QCOMPARE(procitaj(m_gateway + "RAC_100001.xml"),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<RACUN>\r\n"
                            "    <DATA BCR=\"-1\" PRC=\"-1\" AMN=\"-1\" />\r\n</RACUN>\r\n"));
        // No report for any of them.
        QVERIFY(m_javljeno.isEmpty());
    }

    void ciscenjeOdbija()
    {
        // An empty path, a drive root and the filesystem root are each refused: isprazni returns
        // false and reports once.
        for (const QString& f : {QString(), QStringLiteral("C:\\"), QStringLiteral("/")}) {
            m_javljeno.clear();
            QVERIFY(!isprazni(f, uredjaj(QString()).javljanje));
            QCOMPARE(m_javljeno.size(), 1);
        }
    }

    // The screen: rights at every showing, the day loaded for a waiter, the
    // close of the day refused without the flag, cancelled by the question.
    void ekranPrava()
    {
        Podesavanja& p = PODESAVANJA();
        // Among the rights flags only P_DG_PROMET is "1"; P_DG_BACKUP set to "0" keeps the day
        // close off.
        p.RACUN_PONOVI = QStringLiteral("1");
        p.P_DG_PROMET = QStringLiteral("1");
        p.P_DG_BACKUP = QStringLiteral("0");
        p.TIPKASA = QStringLiteral("6");
        racun(1, QDate(2024, 5, 10), QTime(12, 0), 120);
        // Another till's bill of the same day counts on this till's day page.
        racun(2, QDate(2024, 5, 10), QTime(12, 30), 350, 2, 2);
        auto* f = new TFKrajDana;
        FKrajDana = f;
        // A waiter's session, so the rights follow the flags.
        f->pripremi(Sesija{QStringLiteral("konobar"), 0, true});
        f->show();
        // The screen opens on its first page.
        QCOMPARE(f->Notebook1->currentIndex(), 0);
        QVERIFY(f->OPCIJA28->isEnabled());
        for (QPushButton* b : {f->OPCIJA31, f->OPCIJA43, f->OPCIJA18, f->OPCIJA35, f->OPCIJA19, f->OPCIJA40,
                               f->OPCIJA22, f->OPCIJA21})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // Hidden, not just disabled.
        QVERIFY(f->OPCIJA53->isHidden());
        // Working time "2" is shown as its 06:00 to 06:00 window.
        QCOMPARE(f->Label3->text(), QStringLiteral("Promet se prati od 06 : 00 do 06 : 00 "));
        // 120 + 350 = 470 over both tills; racun writes all of it as cash, so cards show 0.
        QCOMPARE(f->TOTALNO->text(), QStringLiteral("Total : 470"));
        QCOMPARE(f->GOT->text(), QStringLiteral("Gotovina : 470"));
        QCOMPARE(f->KART->text(), QStringLiteral("Kartica : 0"));
        QCOMPARE(f->DBGrid3->model()->rowCount(), 2);
        QCOMPARE(f->DBGrid4->model()->rowCount(), 1);
        // Column titles in words, in the order shown; the rest hidden.
        const auto naslovi = [](const QTableView* g) {
            QStringList l;
            const QHeaderView* h = g->horizontalHeader();
            for (int v = 0; v < h->count(); ++v)
                if (const int i = h->logicalIndex(v); !h->isSectionHidden(i))
                    l << g->model()->headerData(i, Qt::Horizontal).toString();
            return l.join(u'|');
        };
        QCOMPARE(naslovi(f->DBGrid3), QStringLiteral("Konobar|Ukupno|Gotovina|Kartica|Ček"));
        QCOMPARE(naslovi(f->DBGrid4), QStringLiteral("Račun|Sto|Vreme|Ukupno|Gotovina|Kartica|Ček"));
        QCOMPARE(naslovi(f->DBGrid5), QStringLiteral("Artikal|Količina|Cena|Iznos|Tura|Konobar"));
        // For a waiter this button leaves the page as it is; the administrator is taken to page 7
        // below.
        f->GradBtn22Click();
        QCOMPARE(f->Notebook1->currentIndex(), 0);
        // Without the flag the close is refused silently: no question, no file.
        f->OPCIJA22Click();
        QVERIFY(m_poruke->tekstovi.isEmpty());
        QCOMPARE(fajlovi(m_gateway), QStringList());

        // The flag given: the next showing enables it; "Cancel" writes nothing.
        p.P_DG_BACKUP = QStringLiteral("1");
        p.PUTANJA_FK = m_gateway;
        // Rights are read at each showing, so hiding and showing again picks up the flag.
        f->hide();
        f->show();
        QVERIFY(f->OPCIJA22->isEnabled());
        // The recorder now answers no, so the close stops after its question.
        m_poruke->podrazumevano = false;
        f->OPCIJA22Click();
        QCOMPARE(m_poruke->tekstovi, QStringList{"Zelite da uradite DNEVNI IZVESTAJ?"});
        QCOMPARE(fajlovi(m_gateway), QStringList());
        // The administrator may use every page.
        f->hide();
        // Switching to the administrator also goes through a hide and a show.
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        QVERIFY(f->OPCIJA31->isEnabled());
        f->GradBtn22Click();
        QCOMPARE(f->Notebook1->currentIndex(), 7);
    }

    // After midnight the screen opens on the business day in progress: at
    // 01:27 with days from 06:00 the night that began the evening before,
    // its bills of both dates; from midnight, the calendar date.  The
    // calendar speaks the program's language.
    void poslePonoci_data()
    {
        QTest::addColumn<QString>("radnoVreme");
        QTest::addColumn<QDate>("dan");
        QTest::addColumn<QString>("ukupno");
        // With "2", 01:27 still lies in the business day begun at 06:00 the evening before, so
        // both bills count, 120 + 350 = 470.
        QTest::newRow("06:00 to 06:00") << "2" << QDate(2024, 5, 10) << "Total : 470";
        // With "1" only the calendar day's bill at 01:10 counts, 350.
        QTest::newRow("midnight to midnight") << "1" << QDate(2024, 5, 11) << "Total : 350";
    }
    void poslePonoci()
    {
        QFETCH(QString, radnoVreme);
        QFETCH(QDate, dan);
        QFETCH(QString, ukupno);
        Podesavanja& p = PODESAVANJA();
        p.RADNO_VREME = radnoVreme;
        p.P_DG_PROMET = QStringLiteral("1");
        racun(1, QDate(2024, 5, 10), QTime(22, 0), 120);
        racun(2, QDate(2024, 5, 11), QTime(1, 10), 350);
        // The clock is moved to 01:27 only for the opening, then put back to the time initTestCase
        // set, so later tests see the usual evening.
        Sat::postavi(QDateTime(QDate(2024, 5, 11), QTime(1, 27)));
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("konobar"), 0, true});
        f->show();
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
        QCOMPARE(f->DateEdit1->date(), dan);
        // The day in progress is also the latest day that can be picked.
        QCOMPARE(f->DateEdit1->maximumDate(), dan);
        QCOMPARE(f->TOTALNO->text(), ukupno);
        const QLocale l = f->DateEdit1->calendarWidget()->locale();
        QCOMPARE(l.language(), QLocale::Serbian);
        QCOMPARE(l.script(), QLocale::LatinScript);
        // Month 5 in that locale.
        QCOMPARE(l.monthName(5), QStringLiteral("maj"));
    }

    // The device-dependent button by the family's first character: its
    // caption, or hidden (no value).
    void natpisOpcije27_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("natpis");   // "-": hidden
        QTest::newRow("CT") << "1" << "Briši kontrl. bazu";
        QTest::newRow("HCP") << "2" << "Dodatak HCP";
        QTest::newRow("EI Partner") << "3" << "-";
        QTest::newRow("Geneko") << "4" << "-";
        QTest::newRow("Galeb") << "5" << "-";
        QTest::newRow("INT Raster") << "6" << "Završi račun";
        QTest::newRow("Galeb GP 350") << "7" << "Zatvori račun";
        QTest::newRow("INT Raster FP 600") << "8" << "Završi račun";
        // Only the first character decides, so "8x" reads as "8".
        QTest::newRow("FP 600, more characters") << "8x" << "Završi račun";
        // Anything unmatched, an empty value included, gets the close-bill caption.
        QTest::newRow("unknown") << "9" << "Zatvori račun";
        QTest::newRow("empty") << "" << "Zatvori račun";
    }
    void natpisOpcije27()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, natpis);
        // value_or turns an absent caption into "-", so hidden families compare like captions.
        QCOMPARE(KrajDanaPosao::natpisOpcije27(tipKase).value_or(QStringLiteral("-")), natpis);
    }

    // The welcome panel: the partner pictures of the images folder (read at
    // every showing; a missing one leaves its place empty), the maker's
    // logo, and the links to the maker's web page.
    void dobrodoslica()
    {
        // Pictures are looked for under the mapped images folder.
        const QDir slike(win(QStringLiteral("C:\\Quelmari\\IMAGES\\")));
        QVERIFY(slike.mkpath(QStringLiteral(".")));
        QImage slika(40, 24, QImage::Format_RGB32);
        slika.fill(Qt::blue);
        // Pictures 1, 2 and 4 only; the third place stays empty.
        for (int i : {1, 2, 4})
            QVERIFY(slika.save(slike.filePath(QStringLiteral("partner%1.png").arg(i)), "PNG"));
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        QCOMPARE(f->Panel33->height(), 590);
        QVERIFY(f->Panel33->findChild<QLabel*>(QStringLiteral("Label_partneri"))->isVisible());
        QCOMPARE(f->Panel33->findChild<QLabel*>(QStringLiteral("Label_partneri"))->text(), QStringLiteral("Partneri"));
        QVERIFY(!f->Image13->pixmap().isNull());
        QVERIFY(!f->Image17->pixmap().isNull());
        // Image20 is the third place, empty while partner3.png is missing.
        QVERIFY(f->Image20->pixmap().isNull());
        QVERIFY(!f->Image21->pixmap().isNull());
        QCOMPARE(f->Logo->text(), QStringLiteral("Quelmari"));
        QVERIFY(f->Label149->isVisible() && f->Label55->isVisible());

        // The third picture arrives: the next showing has it.
        QVERIFY(slika.save(slike.filePath(QStringLiteral("partner3.png")), "PNG"));
        f->hide();
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        QVERIFY(!f->Image20->pixmap().isNull());

        // Records the launches the clicks ask for instead of opening anything.
        Pokretac::Snimac pozivi;
        for (QLabel* l : {f->Label149, f->Label55, f->Image22, f->Image23})
            QTest::mouseClick(l, Qt::LeftButton);
        // Each of the four links makes one launch, with the web address as its only argument.
        QCOMPARE(pozivi.pozivi.size(), 4);
        for (const Pokretac::Poziv& p : pozivi.pozivi)
            QCOMPARE(p.argumenti, QStringList{QStringLiteral("https://www.quelmari.rs")});
        f->OPCIJA28->click();
        // Leaving the welcome page collapses its panel to height 0.
        QCOMPARE(f->Panel33->height(), 0);
    }

    // The operator-report switch is back on the plain report at every
    // showing; "Prijem robe" reads the receipts again each time.
    void svakoPrikazivanje()
    {
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        auto* izvestaji = f->findChild<IzvestajiDana*>();
        QVERIFY(izvestaji);
        // A click turns the operator-report switch on and paints the panel white.
        QTest::mouseClick(f->Panel2, Qt::LeftButton);
        QVERIFY(izvestaji->panel2Beo);
        QCOMPARE(f->Panel2->palette().color(QPalette::Button), QColor(Qt::white));
        f->hide();
        // Showing again resets both the switch and the panel's colour.
        f->show();
        QVERIFY(!izvestaji->panel2Beo);
        QCOMPARE(f->Panel2->palette().color(QPalette::Button), Boje::izBgr(11454408));

        auto* prijemnice = f->findChild<QTableView*>(QStringLiteral("DBGrid11"));
        f->OPCIJA40->click();
        QCOMPARE(f->Notebook1->currentIndex(), 5);
        // No receipts exist yet.
        QCOMPARE(prijemnice->model()->rowCount(), 0);
        // A receipt stored at another till meanwhile.
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga_kasa"));
        Baza::izvrsi(druga, QStringLiteral("INSERT INTO prijemnica (BrojDokumenta, Godina, BrojFakture, DatumDokumenta,"
                                           " SifraKomintenta, VrednostPrijemnice) VALUES (1, '2024', 'F-1', '2024-05-10', 0, 10)"));
        // Leaving the page and coming back re-reads the receipts, so the new one shows.
        f->OPCIJA28->click();
        f->OPCIJA40->click();
        QCOMPARE(prijemnice->model()->rowCount(), 1);
    }

    // The bottom bar's captions are whole on their buttons, and the bar fits
    // a 1280-wide till.
    void donjaTraka()
    {
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        int sirina = 0;
        for (QPushButton* b : f->Panel1->findChildren<QPushButton*>()) {
            // Each caption plus 8 pixels of margin must fit its button, hidden buttons included.
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
            // Only buttons visible on the screen count toward the bar's width.
            if (b->isVisibleTo(f))
                sirina += b->width();
        }
        // At most 1240 pixels, leaving 40 of a 1280-wide screen.
        QVERIFY2(sirina <= 1240, qPrintable(QString::number(sirina)));
        delete f;
    }

    // The manual backup runs beside the screen's thread: the busy sign and a
    // disabled button meanwhile, then its outcome on the page; the file is
    // its owner's only.  A failure gives its reason in a message too.
    void rucniBekap()
    {
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        const QString folder = m_dir.filePath(QStringLiteral("bekap/"));
        QVERIFY(QDir().mkpath(folder));
        f->Label154->setText(QStringLiteral("/usr/bin/"));
        // The folder the backup writes into.
        f->Label156->setText(folder);
        // A database whose name fits the field (at most 10 characters).
        Baza::izvrsi(db(), QStringLiteral("CREATE DATABASE IF NOT EXISTS qmt_bk"));
        Baza::izvrsi(db(), QStringLiteral("CREATE TABLE IF NOT EXISTS qmt_bk.t (a INT)"));
        f->Edit31->setText(QStringLiteral("qmt_bk"));
        f->Edit35->setText(QStringLiteral("2024"));
        auto* znak = f->findChild<QProgressBar*>(QStringLiteral("ProgressBekap"));
        QVERIFY(znak);
        // The click starts the backup in the background and returns at once, so the busy state is
        // visible right after it.
        f->OPCIJA103->click();
        QVERIFY(!znak->isHidden());
        QVERIFY(!f->OPCIJA103->isEnabled());
        QCOMPARE(f->Label185->text(), QStringLiteral("Backup je u toku..."));
        // The file expected in the chosen folder, its name ending in the year text from Edit35.
        const QString fajl = QDir(folder).filePath(QStringLiteral("petak2024.sql"));
        // The outcome replaces the busy text on the page within 60 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f->Label185->text(), QStringLiteral("Backup je napravljen: %1").arg(fajl), 60000);
        QVERIFY(znak->isHidden());
        QVERIFY(f->OPCIJA103->isEnabled());
        // Said once, on the page: no box blocks the screen.
        QCOMPARE(m_poruke->tekstovi, QStringList());
        // Neither group nor others may read the file.
        QCOMPARE(QFile::permissions(fajl) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        m_poruke->obrisi();
        // A folder that does not exist makes the second run fail.
        f->Label156->setText(m_dir.filePath(QStringLiteral("nema/")));
        f->OPCIJA103->click();
        // The reason arrives as one message naming the folder.
        QTRY_COMPARE_WITH_TIMEOUT(m_poruke->tekstovi.size(), 1, 60000);
        QCOMPARE(m_poruke->tekstovi.first(),
                 QStringLiteral("Folder za backup \"%1\" ne postoji.").arg(m_dir.filePath(QStringLiteral("nema/"))));
        // The extra database made for this test is removed.
        TestBaza::ukloniBazu(db(), QStringLiteral("qmt_bk"));
        delete f;
    }

    // "Restore" runs beside the screen's thread: the busy sign and the
    // button off meanwhile, then its outcome in a message, with the day
    // page showing what the restored database holds.
    void vracanjeUPozadini()
    {
        racun(1, QDate(2024, 5, 10), QTime(12, 0), 120);
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->FormShow();
        // Loads the day page: one bill, 120.
        f->OPCIJA29Click();
        QCOMPARE(f->TOTALNO->text(), QStringLiteral("Total : 120"));
        const QString folder = m_dir.filePath(QStringLiteral("vracanje/"));
        QVERIFY(QDir().mkpath(folder));
        // A backup of the test database while it holds one bill and two staff rows.
        const BekapPosao::Rezultat b =
            BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder, QStringLiteral("kuca.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));
        // The database is then changed, a staff row removed and a second bill added, shown as 470.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        racun(2, QDate(2024, 5, 10), QTime(12, 30), 350);
        f->OPCIJA29Click();
        QCOMPARE(f->TOTALNO->text(), QStringLiteral("Total : 470"));
        // The file choice returns the backup made above without a dialog.
        f->izborFajla = [&b](bool) { return b.fajl; };
        auto* znak = f->findChild<QProgressBar*>(QStringLiteral("ProgressVracanje"));
        QVERIFY(znak);
        // The recorder answers the question with its default, letting the restore start in the
        // background.
        f->OPCIJA34Click();
        // The question names the file and the database, then notes that no other till is
        // connected.
        QCOMPARE(m_poruke->tekstovi, QStringList{BekapPosao::pitanjeVracanja(b.fajl, TestBaza::imeBaze())
                                                 + QStringLiteral("\r\n\r\nSa bazom sada nije povezana nijedna druga kasa.")});
        QVERIFY(!znak->isHidden());
        QVERIFY(!f->OPCIJA34->isEnabled());
        // Waits up to 60 seconds for the outcome message.
        QTRY_COMPARE_WITH_TIMEOUT(m_poruke->tekstovi.size(), 2, 60000);
        QCOMPARE(m_poruke->tekstovi.last(), QStringLiteral("Restauration done."));
        QVERIFY(znak->isHidden());
        QVERIFY(f->OPCIJA34->isEnabled());
        // Both staff rows are back, and the day page was reloaded to the restored single bill.
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 2);
        QCOMPARE(f->TOTALNO->text(), QStringLiteral("Total : 120"));
        delete f;
    }

    // "Restore" asks for the file in the program's language, in the folder
    // just chosen for the backup.
    void vracanjeBiraFajl()
    {
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->FormShow();
        const QString folder = m_dir.filePath(QStringLiteral("izabrani"));
        QVERIFY(QDir().mkpath(folder));
        // The folder just chosen for the backup, where the dialog must open.
        f->Label156->setText(folder + QLatin1Char('/'));
        QStringList vidjeno;
        // The single shot fires once the modal dialog's own event loop runs; it records the
        // dialog's texts, folder and mode, then rejects it. Without a modal file dialog nothing is
        // recorded and the comparison fails.
        QTimer::singleShot(0, f, [&vidjeno] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            vidjeno << d->windowTitle() << d->labelText(QFileDialog::LookIn) << d->labelText(QFileDialog::FileName)
                    << d->labelText(QFileDialog::Accept) << d->labelText(QFileDialog::Reject)
                    << d->directory().absolutePath() << QString::number(int(d->fileMode()));
            d->reject();
        });
        f->OPCIJA34Click();
        QCOMPARE(vidjeno, QStringList({QStringLiteral("Izaberite backup za vraćanje"), QStringLiteral("Traži u:"),
                                       QStringLiteral("Fajl:"), QStringLiteral("Izaberi"), QStringLiteral("Otkaži"),
                                       folder, QString::number(int(QFileDialog::ExistingFile))}));
        // Rejecting the dialog cancels the restore with one message.
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Restauration canceled.")});
        delete f;
    }

    // "Copy" on the services page, and its fields on the on-screen keyboard.
    void kopijaISluzbe()
    {
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        const QString izvor = m_dir.filePath(QStringLiteral("izvor.txt"));
        const QString cilj = m_dir.filePath(QStringLiteral("cilj.txt"));
        QFile ulaz(izvor);
        QVERIFY(ulaz.open(QIODevice::WriteOnly));
        ulaz.write("dnevni izvestaj");
        ulaz.close();
        QStringList odgovori{izvor, cilj};
        // Each file choice takes the next answer, first the source, then the target; once the list
        // runs out the empty answer stands for a cancelled dialog.
        f->izborFajla = [&odgovori](bool) { return odgovori.isEmpty() ? QString() : odgovori.takeFirst(); };
        f->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
        // One message naming both files.
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("File %1 successfully copied to %2").arg(izvor, cilj)});
        QFile kopija(cilj);
        QVERIFY(kopija.open(QIODevice::ReadOnly));
        QCOMPARE(kopija.readAll(), QByteArray("dnevni izvestaj"));

        // The save dialog cancelled.
        m_poruke->obrisi();
        // Only a source this time: the save dialog gets the empty answer and the copy fails.
        odgovori = QStringList{izvor};
        f->findChild<QPushButton*>(QStringLiteral("SpeedButton2_bekap"))->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Copying failed")});

        // Keyboard field numbers 60, 61 and 62 map to the three edits of the services page.
        QCOMPARE(Tastatura::polje(60), f->findChild<QLineEdit*>(QStringLiteral("Edit31")));
        QCOMPARE(Tastatura::polje(61), f->findChild<QLineEdit*>(QStringLiteral("Edit35")));
        QCOMPARE(Tastatura::polje(62), f->findChild<QLineEdit*>(QStringLiteral("Edit36")));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstKrajDana)
#include "tst_kraj_dana.moc"
