// The administrator's database tools: the schema upgrade ("DB update" of
// the login form, "Alter DB" of the service screen), the deletion of the
// turnover and the VAT regime switch.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/ekrani/servis/kod_fservis_baza.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Tests the administrator's database tools against the shared test database and, for the upgrade,
// against a second database that StaraBaza creates and drops. The small helpers read counts and
// column descriptions through Baza, and uporno retries information_schema reads that fail on the
// server's temporary files. napuni fills a known turnover and stanje reduces it to one text line
// per fact, so each deletion test compares whole lists before and after. The test class prepares
// the till once, points the login form's version check at a closed port, and gets a fresh
// Poruke::Snimac per test. That recorder keeps every shown text and supplies the answers queued in
// odgovori to the questions.
QSqlDatabase db() { return DM->veza(); }

// Converts the query's single value to int; a NULL or non-numeric value gives 0, as
// QVariant::toInt does.
int broj(const QSqlDatabase& b, const QString& sql)
{
    return Baza::vrednost(b, sql).toInt();
}

int redova(const QSqlDatabase& b, const QString& tabela)
{
    return broj(b, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
}

// A read of information_schema (emptying the tables reads it too), tried
// again when it fails: the server builds the answer in a temporary file of
// the machine's shared temporary folder, and a file gone from under it
// meanwhile ("Error on delete of '/tmp/#sql-temptable-...'") fails the read.
template <typename F>
auto uporno(F citanje) -> decltype(citanje())
{
    // The counter starts at 1, so attempts one to four log a warning and wait, and the fifth
    // failure is rethrown: at most five tries and about 400 ms of waiting. Only BazaGreska is
    // caught; any other exception passes through at once.
    for (int i = 1;; ++i) {
        try {
            return citanje();
        } catch (const BazaGreska& e) {
            if (i == 5)
                throw;
            qWarning("information_schema, pokušaj %d: %s", i, qPrintable(e.poruka()));
            // qWait keeps the event loop running during the pause rather than blocking it.
            QTest::qWait(100);
        }
    }
}

// Every column of the connection's database as information_schema tells
// it; with `mesto` also its position in the table.
QStringList kolone(const QSqlDatabase& b, bool mesto = true)
{
    // Each row becomes nine fields joined by '|': table, column, type, nullability, default,
    // extra, collation, position and table collation. The default is COALESCEd to '<null>' so a
    // NULL default differs from an empty one. Sorting by table and column name makes the list
    // independent of the columns' physical order.
    return uporno([&] {
        QSqlQuery q = Baza::izvrsi(b, QStringLiteral(
            "SELECT c.TABLE_NAME, c.COLUMN_NAME, c.COLUMN_TYPE, c.IS_NULLABLE, COALESCE(c.COLUMN_DEFAULT, '<null>'),"
            " c.EXTRA, COALESCE(c.COLLATION_NAME, ''), c.ORDINAL_POSITION, t.TABLE_COLLATION"
            " FROM information_schema.COLUMNS c JOIN information_schema.TABLES t"
            " ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME"
            " WHERE c.TABLE_SCHEMA = DATABASE() ORDER BY c.TABLE_NAME, c.COLUMN_NAME"));
        QStringList r;
        while (q.next()) {
            QStringList red;
            // Index 7 is ORDINAL_POSITION; without `mesto` it is dropped, so a column re-added at
            // the end of its table compares equal to the same column in its schema place.
            for (int i = 0; i < 9; ++i)
                if (mesto || i != 7)
                    red << q.value(i).toString();
            r << red.join(QLatin1Char('|'));
        }
        return r;
    });
}

// A database of its own beside the test's, made by the schema and then
// changed by the test; dropped at the end.
class StaraBaza {
public:
    // The name is the test database's name plus "_stara". The first connection has no database
    // selected, so it can drop a leftover from an earlier run and create the database fresh. Only
    // then does a second connection open on it and build the full schema.
    StaraBaza()
    {
        PostavkeVeze p = TestBaza::veza();
        m_ime = TestBaza::imeBaze() + QStringLiteral("_stara");
        p.baza = QString();
        {
            // The admin handle lives in this inner block so it is destroyed before removeDatabase
            // below; Qt warns when a connection is removed while a handle to it still exists.
            QSqlDatabase admin = Baza::otvori(QStringLiteral("stara_priprema"), p);
            TestBaza::ukloniBazu(admin, m_ime);
            Baza::izvrsi(admin, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                                    .arg(m_ime));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stara_priprema"));
        p.baza = m_ime;
        m_db = Baza::otvori(QStringLiteral("stara"), p);
        Shema::napravi(m_db);
    }
    // The drop uses the database's own connection. The handle is then closed and reset before
    // removeDatabase, for the same reason as in the constructor.
    ~StaraBaza()
    {
        // A clean-up that fails is said and never ends the program.
        try {
            TestBaza::ukloniBazu(m_db, m_ime);
        } catch (const BazaGreska& e) {
            qWarning("%s", e.what());
        }
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("stara"));
    }
    // The reference is valid only while this object lives; each test keeps its StaraBaza on the
    // stack for the whole check.
    const QSqlDatabase& veza() const { return m_db; }

private:
    QString m_ime;
    QSqlDatabase m_db;
};

// The turnover of a small house: every table the deletion touches holds a
// row, the counters and the map are in use.
void napuni()
{
    // The values are chosen to be told apart after the deletion. Each counter in `broj` has its
    // own number, `sto` holds bill 17 and `soba` bill 16. The payment log holds bill 1, which
    // `brisanje` later asks about. `firma_sisPDV = 2` is the regime that `pdv` shows as "jeste".
    uporno([] { TestBaza::isprazni(db()); });
    const QStringList upiti{
        "INSERT INTO artikli (rbr, Naziv, Kolicina_Lager, Kolicina_D, PDV, Tarifa) VALUES"
        " (1, 'Kafa', 40, 2, 20, 3), (2, 'Sok', 12, 1, 20, 3), (3, 'Hleb', 5, 0, 10, 2)",
        "INSERT INTO normativ (SifraRobe, SifraRobeSirovina, Kolicina) VALUES (1, 3, 0.1)",
        "INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (1, 'Kafa', 1), (2, 'Sok', 2)",
        "INSERT INTO pice (Broj, Pice) VALUES (1, 'Topli')",
        "INSERT INTO hrana (Broj, Hrana) VALUES (1, 'Peciva')",
        "INSERT INTO partneri (ImeKomintenta) VALUES ('Firma d.o.o.')",
        "UPDATE broj SET BrojPrijemnica = 4, BrojOtpisa = 2, Nivelacija = 3, Artikal = 9, Gotovinski = 5,"
        " Faktura = 6, Zadyzenje = 17, PocStanje = 8, Predracun = 7",
        "INSERT INTO sto (Sro, Racun) VALUES (1, 17), (2, 0)",
        "INSERT INTO soba (soba, racun) VALUES (1, 16)",
        "INSERT INTO zaduzenje (BrojDokumenta, STO) VALUES (16, 0), (17, 1)",
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina) VALUES (16, 1, 2), (17, 2, 1)",
        "INSERT INTO zaduzenjestavkedelete (Artikal, BrDok) VALUES ('Kafa', 16)",
        "INSERT INTO promet (BrDok, TipDok, SifraRobe, IzlazKol) VALUES (16, 200, 1, 2)",
        "INSERT INTO otpis (BrojDokumenta) VALUES (2)",
        "INSERT INTO otpisstavke (BrojDokumenta, SifraRobe) VALUES (2, 1)",
        "INSERT INTO nivelacija (BrojNivelacije) VALUES (3)",
        "INSERT INTO nivelacijastavke (BrojNivelacije, SIfraRobe) VALUES (3, 1)",
        "INSERT INTO predracun (BrojDokumenta) VALUES (7)",
        "INSERT INTO predracunstavke (BrojDokumenta, SifraRobe) VALUES (7, 1)",
        "INSERT INTO prijemnica (BrojDokumenta) VALUES (4)",
        "INSERT INTO prijemnicastavke (BrojDokumenta, SifraRobe) VALUES (4, 1)",
        "INSERT INTO rezervacije (BrojStola, Ime) VALUES (2, 'Petrović')",
        "INSERT INTO uplate (Kupac, Uplata) VALUES (1, 100)",
        "INSERT INTO prilog (SifraArtikla, OpisPriloga) VALUES (1, 'Mleko')",
        "INSERT INTO nalozi (BrojNaloga) VALUES (1)",
        "INSERT INTO stavke (BrojNaloga, Konto) VALUES (1, '2040')",
        "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna) VALUES (NOW(), 1, 1, 'RAC_100004.txt')",
        "INSERT INTO cmd (Broj_Kase, HCPRac, BrojCMD) VALUES (1, 100005, 12)",
        "INSERT INTO konobar (konobar, lozinka) VALUES ('Marko', '11')",
        "UPDATE firma SET firma_naziv = 'Kafana', firma_sisPDV = 2",
        "INSERT INTO firmatekrac (Banka, TEKUCIRACUN) VALUES ('Banka', '160-1')",
    };
    // Statements run one by one in list order, on the same connection db() returns.
    for (const QString& sql : upiti)
        Baza::izvrsi(db(), sql);
}

// The document tables the deletion empties.
const QStringList DOKUMENTI{
    "zaduzenje", "zaduzenjestavke", "zaduzenjestavkedelete", "promet", "otpis", "otpisstavke", "nivelacija",
    "nivelacijastavke", "predracun", "predracunstavke", "prijemnica", "prijemnicastavke", "rezervacije",
    "uplate", "prilog", "nalozi", "stavke", "naplata_dnevnik",
};

// What the deletion changes or must leave, in one line per fact.
QStringList stanje()
{
    // Counts come first, one "table=n" line per DOKUMENTI entry in that list's order. Then each
    // query adds a line labelled by its table. GROUP_CONCAT over an empty table yields NULL, which
    // toString turns into "", so emptied articles show as "artikli=". COALESCE turns a cleared
    // name into '-'.
    QStringList r;
    for (const QString& t : DOKUMENTI)
        r << t + QLatin1Char('=') + QString::number(redova(db(), t));
    const QStringList upiti{
        "SELECT CONCAT_WS(',', BrojPrijemnica, BrojOtpisa, Nivelacija, Artikal, Gotovinski, Faktura, Zadyzenje,"
        " PocStanje, Predracun) FROM broj",
        "SELECT GROUP_CONCAT(CONCAT(Sro, ':', Racun) ORDER BY Sro) FROM sto",
        "SELECT GROUP_CONCAT(racun) FROM soba",
        "SELECT GROUP_CONCAT(CONCAT(rbr, ':', Kolicina_Lager, ':', Kolicina_D) ORDER BY rbr) FROM artikli",
        "SELECT COUNT(*) FROM normativ",
        "SELECT GROUP_CONCAT(CONCAT(rbr, ':', COALESCE(Dugme, '-'), ':', SifraArtikla) ORDER BY rbr) FROM dugme",
        "SELECT GROUP_CONCAT(COALESCE(Pice, '-')) FROM pice",
        "SELECT GROUP_CONCAT(COALESCE(Hrana, '-')) FROM hrana",
        "SELECT COUNT(*) FROM partneri",
        "SELECT CONCAT_WS(',', HCPRac, BrojCMD) FROM cmd",
        "SELECT COUNT(*) FROM konobar",
        "SELECT firma_naziv FROM firma",
        "SELECT COUNT(*) FROM firmatekrac",
        "SELECT COUNT(*) FROM lager_stanje WHERE Stanje <> 0",
    };
    for (const QString& sql : upiti)
        r << sql.section(QStringLiteral(" FROM "), 1).section(QLatin1Char(' '), 0, 0) + QLatin1Char('=') + Baza::vrednost(db(), sql).toString();
    return r;
}

} // namespace

// Runs its private slots in declaration order against one shared database, so each test that
// depends on data sets it up first; the deletion tests call napuni.
class TstServisBaza : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by TestKasa::pripremi together with m_dir, which holds the till's files for the whole
    // run.
    std::unique_ptr<TDM> m_dm;
    // Made anew in init and destroyed in cleanup, so recorded texts and queued answers never carry
    // from one test into the next.
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm));
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // The login form asks the maker's server for its version: a port
        // nobody listens on.
        QTcpServer zatvoren;
        // Port 0 lets the system pick a free port; closing the server right after leaves that port
        // with no listener, so a connection attempt is refused at once rather than timing out.
        QVERIFY(zatvoren.listen(QHostAddress::LocalHost, 0));
        const QByteArray adresa = "http://127.0.0.1:" + QByteArray::number(zatvoren.serverPort());
        zatvoren.close();
        QFile ini(Putanje::iniFajl());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Opening with WriteOnly truncates the ini file, so this section with CRLF line endings is
        // its whole content.
        ini.write("[FAJL_SERVER]\r\ntxt=" + adresa + "\r\n");
        ini.close();
    }

    void init() { m_poruke.reset(new Poruke::Snimac); }
    void cleanup() { m_poruke.reset(); }

    // ------------------------------------------------------------ upgrade

    // On a database the program made the upgrade finds everything in place:
    // twice run, the same columns, the same log, no second row.
    void nadogradnja_dvaput()
    {
        uporno([] { TestBaza::isprazni(db()); });
        // The snapshot includes column positions, so equality after both runs shows that nothing
        // was added, moved or redefined.
        const QStringList pre = kolone(db());
        const ShemaAlati::Nadogradnja prva = ShemaAlati::nadogradi(db());
        QVERIFY2(prva.ok, qPrintable(prva.greska));
        QCOMPARE(kolone(db()), pre);
        const ShemaAlati::Nadogradnja druga = ShemaAlati::nadogradi(db());
        QVERIFY2(druga.ok, qPrintable(druga.greska));
        QCOMPARE(kolone(db()), pre);
        // Both runs log the same 45 lines on an already complete database, so a step writes its
        // line whether or not it had anything to change.
        QCOMPARE(druga.linije, prva.linije);
        QCOMPARE(prva.linije.size(), 45);
        QCOMPARE(prva.linije.first(), QStringLiteral("table -magacini- created"));
        QCOMPARE(prva.linije.at(19), QStringLiteral("table tbl_zaposleni - created"));
        QCOMPARE(prva.linije.at(24), QStringLiteral("table -notes- created"));
        QCOMPARE(prva.linije.at(35), QStringLiteral("table Soba column -Kapacitet- added"));
        QCOMPARE(prva.linije.last(), QStringLiteral("table demo column -HappyTo- added"));
        // One row each after two runs: the seeded rows of `magacini` and `notes` are not inserted
        // a second time.
        QCOMPARE(redova(db(), QStringLiteral("magacini")), 1);
        QCOMPARE(redova(db(), QStringLiteral("notes")), 1);
    }

    // An older database without some tables and columns comes out with
    // them as a new database has them (a column added at the end of its
    // table, otherwise the same), and with the rows of `magacini` and
    // `notes` that the program needs.
    void nadogradnja_stare_baze()
    {
        StaraBaza stara;
        // Taken before the drops and without positions, because the upgrade puts re-added columns
        // at the end of their tables.
        const QStringList nova = kolone(stara.veza(), false);
        const QStringList izmene{
            "DROP TABLE tbl_promet", "DROP TABLE notes", "DROP TABLE magacini",
            "ALTER TABLE artikli DROP COLUMN Opis, DROP COLUMN HappyHour, DROP COLUMN magacin",
            "ALTER TABLE demo DROP COLUMN HappyTo, DROP COLUMN Boja_Stola",
            "ALTER TABLE zaduzenjestavke DROP COLUMN Gost",
            "ALTER TABLE partneri DROP COLUMN MatBr",
            "ALTER TABLE dugovanja DROP COLUMN Uplata",
        };
        for (const QString& sql : izmene)
            Baza::izvrsi(stara.veza(), sql);
        QStringList dnevnik;
        const ShemaAlati::Nadogradnja r =
            ShemaAlati::nadogradi(stara.veza(), [&](const QString& l) { dnevnik << l; });
        QVERIFY2(r.ok, qPrintable(r.greska));
        // The callback gets every line as it is made, in the same order as the result's own list.
        QCOMPARE(dnevnik, r.linije);
        QCOMPARE(kolone(stara.veza(), false), nova);
        QCOMPARE(redova(stara.veza(), QStringLiteral("notes")), 1);
        // GROUP_CONCAT of the names equals "Maloprodaja" only if exactly one row exists; a second
        // row would add a comma and another name.
        QCOMPARE(Baza::vrednost(stara.veza(), QStringLiteral("SELECT GROUP_CONCAT(naziv) FROM magacini")).toString(),
                 QStringLiteral("Maloprodaja"));
    }

    // A step that fails ends the upgrade there; the log tells how far it came.
    void nadogradnja_staje_na_gresci()
    {
        StaraBaza stara;
        // With this table gone, one upgrade step fails. In the full run, index 35 holds the Soba
        // "Kapacitet" line. Here the log stops after 36 lines with that line last, so the failing
        // step is the 37th and writes no line.
        Baza::izvrsi(stara.veza(), QStringLiteral("DROP TABLE knjiga_gostiju"));
        const ShemaAlati::Nadogradnja r = ShemaAlati::nadogradi(stara.veza());
        QVERIFY(!r.ok);
        QVERIFY(!r.greska.isEmpty());
        QCOMPARE(r.linije.size(), 36);
        QCOMPARE(r.linije.last(), QStringLiteral("table Soba column -Kapacitet- added"));
    }

    // Every column the upgrades name is one the schema makes.
    void nadogradnja_kolone_iz_sheme()
    {
        // The column lookup ignores case: "kapacitet" returns the definition spelled "Kapacitet".
        // An unknown column or table throws BazaGreska rather than returning an empty definition.
        QCOMPARE(Shema::kolona(QStringLiteral("Soba"), QStringLiteral("kapacitet")),
                 QStringLiteral("Kapacitet TINYINT NOT NULL DEFAULT 1"));
        QCOMPARE(Shema::kolona(QStringLiteral("dugovanja"), QStringLiteral("Uplata")),
                 QStringLiteral("Uplata DECIMAL(18,2) DEFAULT 0"));
        QCOMPARE(Shema::kolona(QStringLiteral("demo"), QStringLiteral("Font_Ime_Stola")),
                 QStringLiteral("Font_Ime_Stola VARCHAR(30) NOT NULL DEFAULT 'Verdana'"));
        QVERIFY_THROWS_EXCEPTION(BazaGreska, Shema::kolona(QStringLiteral("demo"), QStringLiteral("Nema")));
        QVERIFY_THROWS_EXCEPTION(BazaGreska, Shema::tabela(QStringLiteral("nema")));
    }

    void alter_db()
    {
        QList<QLabel*> labele;
        // One label per step; the checks read labels 0, 4, 9 and 13, so ALTER_KORAKA is at least
        // 14 here.
        for (int i = 0; i < ShemaAlati::ALTER_KORAKA; ++i)
            labele << new QLabel;
        // The guard frees the parentless labels even when a failed QVERIFY returns from the test
        // early.
        const auto brisi = qScopeGuard([&] { qDeleteAll(labele); });
        // Runs on the shared test database with a null parent, so any message goes through the
        // recorder with no window.
        QVERIFY(ServisBaza::alterDB(nullptr, db(), labele));
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Uspešno je izvršen update baze")});
        QCOMPARE(labele.at(0)->text(), QStringLiteral("table zaduzenjestavke column -Gost- added"));
        QCOMPARE(labele.at(4)->text(), QStringLiteral("table -notes- created"));
        QCOMPARE(labele.at(9)->text(), QStringLiteral("table demo column -Boja_Stola- added"));
        QCOMPARE(labele.at(13)->text(), QStringLiteral("table zaduzenjestavke column -Opis- added"));

        // A failure: the labels of the steps done keep their lines.
        StaraBaza stara;
        // Without `tbl_promet` the steps stop at the second one: label 0 gets its line and label 1
        // stays empty.
        Baza::izvrsi(stara.veza(), QStringLiteral("DROP TABLE tbl_promet"));
        // Clearing the texts of the first run means any text found afterwards was written by the
        // failing run.
        for (QLabel* l : labele)
            l->clear();
        m_poruke->obrisi();
        QVERIFY(!ServisBaza::alterDB(nullptr, stara.veza(), labele));
        QCOMPARE(m_poruke->tekstovi,
                 QStringList{QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku")});
        QCOMPARE(labele.at(0)->text(), QStringLiteral("table zaduzenjestavke column -Gost- added"));
        QCOMPARE(labele.at(1)->text(), QString());
    }

    // "DB update" on the login form runs only with the administrator's
    // password typed on the pad; then it logs every step and ends the program.
    void db_update_na_prijavi()
    {
        // Indikator 1 marks the administrator row, whose password is the one the update accepts;
        // the waiter row has Indikator 0.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM pristup"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES ('konobar', '1234', 0), ('administrator', '9876', 1)"));
        TFPrijava f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // The waiter's password does not do.
        f.GradBtn15->click();
        f.Edit1->setText(QStringLiteral("1234"));
        // Clicking Label19 starts the update. With the wrong password the form stays open, Panel8
        // stays hidden, the log stays empty, Edit1 is cleared and no message box appears.
        QTest::mouseClick(f.Label19, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QVERIFY(!f.Panel8->isVisible());
        QCOMPARE(f.Memo3->toPlainText(), QString());
        QCOMPARE(f.KOMENTAR->text(), QStringLiteral("Za DB update izaberite Administrator i unesite njegovu lozinku"));
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(m_poruke->tekstovi.isEmpty());

        f.GradBtn18->click();
        f.Edit1->setText(QStringLiteral("9876"));
        QTest::mouseClick(f.Label19, Qt::LeftButton);
        // The shared database is already upgraded, so the log has the same 45 lines, first and
        // last, as the direct runs of nadogradnja_dvaput.
        const QStringList log = f.Memo3->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(log.size(), 45);
        QCOMPARE(log.first(), QStringLiteral("table -magacini- created"));
        QCOMPARE(log.last(), QStringLiteral("table demo column -HappyTo- added"));
        QCOMPARE(f.Label20->text(), QStringLiteral("Database has been updated"));
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Pokrenite ponovo aplikaciju")});
        QVERIFY(!f.isVisible());
    }

    // ------------------------------------------------------------ deletion

    void brisanje_data()
    {
        // The four rows cover every pair of "also delete articles" and "also delete partners".
        QTest::addColumn<bool>("artikli");
        QTest::addColumn<bool>("partneri");
        QTest::newRow("samo promet") << false << false;
        QTest::newRow("i artikli") << true << false;
        QTest::newRow("i partneri") << false << true;
        QTest::newRow("sve") << true << true;
    }

    void brisanje()
    {
        QFETCH(bool, artikli);
        QFETCH(bool, partneri);
        // napuni runs for every data row, so each combination starts from the same turnover.
        napuni();
        const ShemaAlati::Brisanje r = ShemaAlati::obrisiPromet(db(), artikli, partneri);
        QVERIFY2(r.ishod.ok, qPrintable(r.ishod.greska));
        QVERIFY(r.brojaci);
        QVERIFY(r.poruka.isEmpty());

        QStringList ocekivano;
        for (const QString& t : DOKUMENTI)
            ocekivano << t + QStringLiteral("=0");
        // All counters become 0 except PocStanje 8 and Predracun 7. Tables keep their rows with
        // bills cleared, e.g. "1:17" becomes "1:0". Kept articles have their stock zeroed:
        // "1:40:2" becomes "1:0:0". Deleted articles leave buttons that keep their rows with no
        // name and article 0, and `pice` and `hrana` keep a row whose name is NULL. `cmd`, waiters
        // and company data stay untouched.
        ocekivano << "broj=0,0,0,0,0,0,0,8,7" << "sto=1:0,2:0" << "soba=0"
                  << (artikli ? "artikli=" : "artikli=1:0:0,2:0:0,3:0:0")
                  << (artikli ? "normativ=0" : "normativ=1")
                  << (artikli ? "dugme=1:-:0,2:-:0" : "dugme=1:Kafa:1,2:Sok:2")
                  << (artikli ? "pice=-" : "pice=Topli") << (artikli ? "hrana=-" : "hrana=Peciva")
                  << (partneri ? "partneri=0" : "partneri=1")
                  << "cmd=100005,12" << "konobar=1" << "firma=Kafana" << "firmatekrac=1" << "lager_stanje=0";
        QCOMPARE(stanje(), ocekivano);

        // The numbering starts again: the next bill is number 1 on row 1,
        // with no warning of a receipt the old bill 1 had.
        QCOMPARE(broj(db(), QStringLiteral("SELECT Zadyzenje + 1 FROM broj")), 1);
        // The payment log row for bill 1 is gone, so a new bill 1 gets no warning.
        QCOMPARE(NaplataDnevnik::upozorenje(db(), 1), QString());
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta) VALUES (1)"));
        // The new row gets RBR 1, so the auto-increment was reset too; in MySQL a plain DELETE
        // would have left it above the rows napuni made.
        QCOMPARE(broj(db(), QStringLiteral("SELECT MAX(RBR) FROM zaduzenje")), 1);
        if (artikli) {
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO artikli (Naziv) VALUES ('Novi')"));
            QCOMPARE(broj(db(), QStringLiteral("SELECT MAX(rbr) FROM artikli")), 1);
        }
    }

    // A statement that fails half-way leaves the database as it was.
    void brisanje_greska_data()
    {
        // Two ways to make `stavke` fail during the deletion: a trigger that raises an error on
        // each row deleted, or a rename that leaves the table missing. `popravka` undoes each one.
        // napuni puts a row in `stavke`, so the trigger does fire.
        QTest::addColumn<QString>("kvar");
        QTest::addColumn<QString>("popravka");
        QTest::newRow("okidač") << "CREATE TRIGGER stavke_stoj BEFORE DELETE ON stavke FOR EACH ROW"
                                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stoj'"
                                << "DROP TRIGGER stavke_stoj";
        QTest::newRow("tabela preimenovana") << "RENAME TABLE stavke TO stavke_stara"
                                             << "RENAME TABLE stavke_stara TO stavke";
    }

    void brisanje_greska()
    {
        QFETCH(QString, kvar);
        QFETCH(QString, popravka);
        napuni();
        const QStringList pre = stanje();
        Baza::izvrsi(db(), kvar);
        // The guard repairs the shared database even if a QVERIFY returns early, so the tests that
        // follow find `stavke` in place.
        auto popravi = qScopeGuard([&] { Baza::izvrsi(db(), popravka); });
        const ShemaAlati::Brisanje r = ShemaAlati::obrisiPromet(db(), true, true);
        QVERIFY(!r.ishod.ok);
        QVERIFY(!r.brojaci);
        QCOMPARE(r.poruka, QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku"));
        // The repair runs here, not at scope end, because stanje counts `stavke` and would fail on
        // the renamed table.
        popravi.dismiss();
        Baza::izvrsi(db(), popravka);
        QCOMPARE(stanje(), pre);
    }

    // The screen asks twice; anything but two Yes deletes nothing.
    void brisanje_pita()
    {
        napuni();
        const QStringList pre = stanje();
        // The first round answers No to the first question; the second answers Yes, then No. Each
        // time the number of recorded texts equals the number of answers, so no question is asked
        // after a No.
        for (const QList<bool>& odgovori : {QList<bool>{false}, QList<bool>{true, false}}) {
            m_poruke->obrisi();
            m_poruke->odgovori = odgovori;
            // The flags keep the articles and delete the partners, as the row counts after the two
            // Yes answers confirm.
            QVERIFY(!ServisBaza::brisanjePrometa(nullptr, db(), false, true));
            QCOMPARE(m_poruke->tekstovi.size(), odgovori.size());
            QCOMPARE(stanje(), pre);
        }
        m_poruke->obrisi();
        m_poruke->odgovori = {true, true};
        QVERIFY(ServisBaza::brisanjePrometa(nullptr, db(), false, true));
        QCOMPARE(m_poruke->tekstovi,
                 (QStringList{QStringLiteral("Da li želite da resetujete bazu?"),
                              QStringLiteral("Biće obrisani svi računi, prijemnice, otpisi, nivelacije, predračuni, "
                                             "uplate, rezervacije i prilozi, šifarnik partnera. Brisanje se ne može "
                                             "opozvati. Da li ste sigurni?")}));
        QCOMPARE(redova(db(), QStringLiteral("zaduzenje")), 0);
        QCOMPARE(redova(db(), QStringLiteral("partneri")), 0);
        QCOMPARE(redova(db(), QStringLiteral("artikli")), 3);
    }

    // ------------------------------------------------------------ VAT regime

    void pdv()
    {
        napuni();
        const auto artikli = [] {
            return Baza::vrednost(db(), QStringLiteral(
                "SELECT GROUP_CONCAT(CONCAT(rbr, ':', PDV, ':', Tarifa) ORDER BY rbr) FROM artikli")).toString();
        };
        const auto podrazumevano = [] {
            return uporno([] {
                return Baza::vrednost(db(), QStringLiteral(
                    "SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ':', COLUMN_DEFAULT) ORDER BY COLUMN_NAME)"
                    " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'artikli'"
                    " AND COLUMN_NAME IN ('PDV', 'Tarifa')")).toString();
            });
        };
        QLabel natpis;

        // The regime it already has: nothing written, the reduced rate stays.
        QVERIFY(!ServisBaza::promeniPdv(nullptr, db(), true, &natpis));
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Da li zelite da promenite poresku obavezu ?")});
        QCOMPARE(artikli(), QStringLiteral("1:20:3,2:20:3,3:10:2"));
        QCOMPARE(natpis.text(), QStringLiteral("jeste"));

        // No to the question: nothing.
        m_poruke->odgovori = {false};
        QVERIFY(!ServisBaza::promeniPdv(nullptr, db(), false, &natpis));
        QCOMPARE(broj(db(), QStringLiteral("SELECT firma_sisPDV FROM firma")), 2);
        QCOMPARE(artikli(), QStringLiteral("1:20:3,2:20:3,3:10:2"));

        // Leaving the regime sets the company value to 1 and every article's PDV and Tarifa to 0.
        QVERIFY(ServisBaza::promeniPdv(nullptr, db(), false, &natpis));
        QCOMPARE(natpis.text(), QStringLiteral("nije"));
        QCOMPARE(broj(db(), QStringLiteral("SELECT firma_sisPDV FROM firma")), 1);
        QCOMPARE(artikli(), QStringLiteral("1:0:0,2:0:0,3:0:0"));
        // The regime is the company row's; the table stays the schema's.
        QCOMPARE(podrazumevano(), QStringLiteral("PDV:20,Tarifa:3"));

        // Entering the regime gives every article 20 and 3, the column defaults, so Hleb's earlier
        // reduced rate of 10:2 does not come back.
        QVERIFY(ServisBaza::promeniPdv(nullptr, db(), true, &natpis));
        QCOMPARE(natpis.text(), QStringLiteral("jeste"));
        QCOMPARE(broj(db(), QStringLiteral("SELECT firma_sisPDV FROM firma")), 2);
        QCOMPARE(artikli(), QStringLiteral("1:20:3,2:20:3,3:20:3"));
        QCOMPARE(podrazumevano(), QStringLiteral("PDV:20,Tarifa:3"));
    }
};

// Creates the application object the forms need, then runs the private slots in order; `brisanje`
// and `brisanje_greska` run once for each of their data rows.
QTEST_MAIN(TstServisBaza)
#include "tst_servis_baza.moc"
