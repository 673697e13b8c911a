// Structure comes only from the schema step.  A house made as the first
// start makes it (the demo house and the empty site), after every password
// and setting the program stores has been stored through the program, has
// the tables and columns the schema step makes in a new database, and its
// backup restores whole; an older database's columns are brought back to
// the schema's by the start's schema step.  The VAT rate a new article
// takes is tst_struktura_pdv's.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/dokumenti/storno_racuna_posao.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/servis/prvi_start.h"
#include "kod/posao/servis/servis_posao.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/putanje.h"
#include "podrska/demo_start.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/novi_artikal.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The tables and columns of the database `baza` as information_schema
// tells them: each column's type with its width, nullability, default and
// collation, each table's engine and collation, each key's columns.
QStringList opis(const QSqlDatabase& db, const QString& baza)
{
    QStringList r;
    const QVariantMap b{{QStringLiteral("B"), baza}};
    const auto redovi = [&](const QString& sql, int kolona) {
        QSqlQuery q = Baza::izvrsi(db, sql, b);
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < kolona; ++i)
                red << q.value(i).toString();
            r << red.join(QLatin1Char('|'));
        }
    };
    redovi(QStringLiteral("SELECT 'tabela', TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES"
                          " WHERE TABLE_SCHEMA = :B ORDER BY TABLE_NAME"), 4);
    redovi(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE,"
                          " IFNULL(COLUMN_DEFAULT, '<null>'), EXTRA, IFNULL(COLLATION_NAME, '')"
                          " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = :B ORDER BY TABLE_NAME, ORDINAL_POSITION"),
           8);
    redovi(QStringLiteral("SELECT 'kljuc', TABLE_NAME, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME"
                          " FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = :B"
                          " ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"), 6);
    return r;
}

// What differs between two descriptions, for the failure's message.
QString razlika(const QStringList& ima, const QStringList& treba)
{
    QStringList r;
    for (const QString& s : ima)
        if (!treba.contains(s))
            r << QStringLiteral("+ ") + s;
    for (const QString& s : treba)
        if (!ima.contains(s))
            r << QStringLiteral("- ") + s;
    return r.join(QLatin1Char('\n'));
}

} // namespace

class TstStruktura : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QTemporaryDir m_bekapi;
    // The schema step's own database, made once: what every house must be.
    QStringList m_shema;

    QString ime() const { return TestBaza::imeBaze(); }
    QString sveza() const { return ime() + QStringLiteral("_shema"); }

    // The live database against the schema's: equal, or the difference.
    QString odstupanje() const
    {
        const QStringList ziva = opis(m_db, ime());
        return ziva == m_shema ? QString() : razlika(ziva, m_shema);
    }

    // A new article through each screen that makes one, and its rate and
    // tariff as "PDV/Tarifa".
    static QString noviArtikal(const QSqlDatabase& db, const QString& ekran, const QString& naziv)
    {
        return TestArtikal::novi(db, ekran, naziv);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_bekapi.isValid());
        m_db = TestBaza::otvori();
        TestBaza::ukloniBazu(m_db, sveza());
        Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                               .arg(sveza()));
        PostavkeVeze p = TestBaza::veza();
        p.baza = sveza();
        {
            const QSqlDatabase s = Baza::otvori(QStringLiteral("shema"), p);
            Shema::napravi(s);
            m_shema = opis(m_db, sveza());
        }
        QSqlDatabase::database(QStringLiteral("shema"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("shema"));
        TestBaza::ukloniBazu(m_db, sveza());
    }

    void cleanup()
    {
        for (const char* s : {"_#vracanje", "_#stari"})
            TestBaza::ukloniBazu(m_db, ime() + QLatin1String(s));
    }

    // A house made by the first start (the demo house; the empty site of
    // "./run --prazna"), then every password and setting the program
    // stores, each through its own work: the structure stays the schema's
    // after each of them.  The program's own backup of that house, restored
    // by the program's restore over a changed house, gives every table back
    // as it was (the kept sums counted anew from the rows), and the site
    // stays out of the VAT system: a new article is untaxed.
    void kucaPrvogStarta_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("the demo house") << true;
        QTest::newRow("an empty site (--prazna)") << false;
    }
    void kucaPrvogStarta()
    {
        QFETCH(bool, demo);
        QTemporaryDir dom;
        QVERIFY(dom.isValid());
        Putanje::postaviPodatke(dom.path());
        Putanje::postaviKoren(QString());
        m_db = TestBaza::otvori();
        PrviStart::Zahtev z;
        z.serverFolder = TestBaza::folderServera();
        z.baza = ime();
        z.demo = demo;
        const PrviStart::Rezultat start = PrviStart::pokreni(z);
        QVERIFY2(start.ok, qPrintable(start.greska));
        QCOMPARE(odstupanje(), QString());

        QString administrator = DemoStart::vrednost(start.poruke, QStringLiteral("Prijava \"administrator\", lozinka: "));
        const QString brisanje = DemoStart::vrednost(start.poruke, QStringLiteral("Lozinka za brisanje stavki: "));
        QVERIFY(!administrator.isEmpty());
        QCOMPARE(brisanje.isEmpty(), !demo);
        const struct {
            const char* put;
            std::function<bool()> posao;
        } putevi[] = {
            {"service password", [&] { return bool(ServisPosao::promeniLozinku(m_db, "k9k9", "k9k9")); }},
            {"a service password kept in clear, hashed at its first use",
             [&] {
                 Baza::izvrsi(m_db, QStringLiteral("UPDATE password SET Servis = '5151'"));
                 return ServisPosao::proveriLozinku(m_db, QStringLiteral("5151"));
             }},
            {"deletion password",
             [&] { return StornoPosao::promeniLozinku(m_db, brisanje, "d7d7", "d7d7").ok; }},
            {"a deletion password kept in clear, hashed at its first use",
             [&] {
                 Baza::izvrsi(m_db, QStringLiteral("UPDATE password SET BrisanjeStavke = '6161'"));
                 return StornoPosao::proveriLozinku(m_db, QStringLiteral("6161"));
             }},
            {"login passwords",
             [&] {
                 administrator = QStringLiteral("a1a1a1");
                 return bool(PrijavaPosao::promeni(m_db, QStringLiteral("administrator"), administrator))
                     && bool(PrijavaPosao::promeni(m_db, QStringLiteral("konobar"), QStringLiteral("b2b2b2")));
             }},
            {"a login password kept in clear, hashed at its first use",
             [&] {
                 Baza::izvrsi(m_db, QStringLiteral("UPDATE pristup SET Lozinka = '7171' WHERE Ime = 'konobar'"));
                 return PrijavaPosao::proveri(m_db, QStringLiteral("konobar"), QStringLiteral("7171")).ishod
                     == PrijavaPosao::Ishod::Prijavljen;
             }},
            {"the VAT regime switched out of the system",
             [&] { return ShemaAlati::promeniPdv(m_db, false).ok; }},
            {"the deletion log reset into its archive",
             [&] {
                 Baza::izvrsi(m_db, QStringLiteral(
                     "INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO,"
                     " BrDok, STO) VALUES ('Pivo', -2, 150, 'Ana', 'Ana', '2026-12-12 10:00:00', 4, 3)"));
                 return bool(StornoRacunaPosao::resetujBrisanja(m_db, administrator));
             }},
        };
        for (const auto& p : putevi) {
            QVERIFY2(p.posao(), p.put);
            const QString o = odstupanje();
            QVERIFY2(o.isEmpty(), qPrintable(QStringLiteral("%1:\n%2").arg(QLatin1String(p.put), o)));
        }
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete_arhiva")).toInt(), 1);

        // The program's backup, then the house changed, then its restore.
        Shema::saberiProdaju(m_db);
        Shema::saberiKarticu(m_db);
        const QString pre = KucaBekapa::otisak(m_db);
        const QString fajl = KucaBekapa::bekap(m_bekapi.path() + u'/', QStringLiteral("ponedeljak2026.sql"));
        QVERIFY(!fajl.isEmpty());
        QVERIFY(bool(PrijavaPosao::promeni(m_db, QStringLiteral("administrator"), QStringLiteral("c3c3c3"))));
        QVERIFY(ShemaAlati::promeniPdv(m_db, true).ok);
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM zaduzenjestavkedelete_arhiva"));

        const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        Shema::saberiProdaju(m_db);
        Shema::saberiKarticu(m_db);
        QCOMPARE(KucaBekapa::otisak(m_db), pre);
        QCOMPARE(odstupanje(), QString());
        QVERIFY(ServisPosao::proveriLozinku(m_db, QStringLiteral("5151")));
        QVERIFY(StornoPosao::proveriLozinku(m_db, QStringLiteral("6161")));
        QCOMPARE(PrijavaPosao::proveri(m_db, QStringLiteral("administrator"), administrator).ishod,
                 PrijavaPosao::Ishod::Prijavljen);
        QCOMPARE(noviArtikal(m_db, QStringLiteral("picker"), QStringLiteral("Posle vracanja")), QStringLiteral("0/0"));

        // And the till sells at once: the new article on a button, tapped
        // on a free table by a waiter of the house, opens a bill.
        Baza::izvrsi(m_db, QStringLiteral("UPDATE dugme SET Dugme = 'Posle', SifraArtikla ="
                                          " (SELECT MAX(rbr) FROM artikli) WHERE rbr = 1"));
        UnosPosao::Zahtev tap;
        tap.sto = 1;
        tap.kasa = 1;
        tap.konobar = Baza::vrednost(m_db, QStringLiteral("SELECT MIN(rbr) FROM konobar")).toInt();
        tap.imeKonobara = Baza::vrednost(m_db, QStringLiteral("SELECT konobar FROM konobar WHERE rbr = :R"),
                                         {{QStringLiteral("R"), tap.konobar}}).toString();
        tap.dugme = 1;
        const UnosPosao::Rezultat prodaja = UnosPosao::unesi(m_db, tap);
        QVERIFY2(prodaja.ok && prodaja.noviRacun, qPrintable(prodaja.poruka));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(ImeRobe, '/', PDV) FROM zaduzenjestavke"
                                                     " WHERE BrojDokumenta = :B"), {{QStringLiteral("B"), prodaja.racun}})
                     .toString(), QStringLiteral("Posle vracanja/0"));
    }

    // A database an older version changed at run time gets the schema's
    // structure from the start's schema step, its rows kept.
    void starijaBaza_data()
    {
        QTest::addColumn<QStringList>("izmene");
        QTest::addColumn<int>("arhiva");   // rows of the deletion log's archive
        QTest::newRow("password columns of the schema before the hashes")
            << QStringList{"ALTER TABLE password MODIFY Servis VARCHAR(50) NULL, MODIFY Storno VARCHAR(50) NULL,"
                           " MODIFY BrisanjeStavke VARCHAR(50) NULL",
                           "ALTER TABLE pristup MODIFY Lozinka VARCHAR(20) NULL"} << 0;
        QTest::newRow("the defaults the VAT switch set")
            << QStringList{"ALTER TABLE artikli ALTER PDV SET DEFAULT 0", "ALTER TABLE artikli ALTER Tarifa SET DEFAULT 0"} << 0;
        QTest::newRow("no archive of the deletion log")
            << QStringList{"DROP TABLE zaduzenjestavkedelete_arhiva"} << 0;
        QTest::newRow("the archive the reset made")
            << QStringList{"DROP TABLE zaduzenjestavkedelete_arhiva",
                           "CREATE TABLE zaduzenjestavkedelete_arhiva (ArhivaRbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                           " rbr INT DEFAULT 0, Artikal VARCHAR(50) NULL, Kolicina DOUBLE DEFAULT 0, Cena DOUBLE DEFAULT 0,"
                           " Konobar_Izneo VARCHAR(50) NULL, Konobar_Obrisao VARCHAR(50) NULL, UNETO DATETIME NULL,"
                           " BrDok INT DEFAULT 0, STO INT DEFAULT 0, SOBA INT DEFAULT 0, Sank INT DEFAULT 0,"
                           " AdminBrisao INT DEFAULT 0, Arhivirano DATETIME NULL)"
                           " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci",
                           "INSERT INTO zaduzenjestavkedelete_arhiva (Artikal, Kolicina) VALUES ('Pivo', 2)"} << 1;
    }
    void starijaBaza()
    {
        QFETCH(QStringList, izmene);
        QFETCH(int, arhiva);
        m_db = TestBaza::otvori();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE password SET Servis = '1234', BrisanjeStavke = '4321'"));
        for (const QString& sql : izmene)
            Baza::izvrsi(m_db, sql);
        Shema::napravi(m_db);
        QCOMPARE(odstupanje(), QString());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete_arhiva")).toInt(),
                 arhiva);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(Servis, '/', BrisanjeStavke) FROM password"))
                     .toString(), QStringLiteral("1234/4321"));
    }
};

QTEST_MAIN(TstStruktura)
#include "tst_struktura.moc"
