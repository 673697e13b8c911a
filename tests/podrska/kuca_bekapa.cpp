/*
 * Helpers for the backup and restore tests. napuni fills the test database with awkward rows, and
 * otisak reduces the database to one string: table checksums, the counter rows without their
 * generation, and the sorted trigger names. A test compares two such strings before and after a
 * backup or restore. Test keeps one temporary folder and one connection. pripremi must run first,
 * since it sets the data and root paths, opens m_db and makes the bu/ folder that bekap writes
 * into. A restore's scratch databases carry the test database's name with "_#vracanje" or
 * "_#stari"; radneBaze lists them and ukloniRadneBaze drops them.
 */
#include "podrska/kuca_bekapa.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/putanje.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace KucaBekapa {

void napuni(const QSqlDatabase& db)
{
    // The fill writes fixed keys (articles 1 to 32, waiters 1 to 3), so it starts from the emptied
    // database.
    TestBaza::isprazni(db);
    QStringList artikli;
    // Article i gets the price 100 + i; for example, article 7 costs 107.
    for (int i = 1; i <= 30; ++i)
        artikli << QStringLiteral("(%1, 'Artikal %1', 1, %2)").arg(i).arg(100 + i);
    // One name with a single apostrophe (the dump writes "\'"), one that
    // ends in a backslash (the dump writes "\\" before the quote).
    artikli << QStringLiteral("(31, 'Bife ''Zora', 1, 199.99)") << QStringLiteral("(32, 'Putanja C:\\\\', 1, 50)");
    // All 32 tuples go in one multi-row INSERT, joined by commas.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, MPCena) VALUES ")
                         + artikli.join(QStringLiteral(", ")));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka, Indikator) VALUES"
                                    " (1, 'Ana', 'h1', 1), (2, 'Bojan', 'h2', 0), (3, 'Ceca', 'h3', 0)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO uplate (Kupac, Dug, Uplata) VALUES (1, 500, 0), (2, 300, 100)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (1, 10, 0), (1, 0, 3), (2, 4, 0)"));
    // Numbers below zero, as a site keeps them: a debt written off, a stock
    // correction, a price lowered on a level change, a cancelled item, a
    // credit note.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO uplate (Kupac, Dug, Uplata) VALUES (3, -250.5, 0)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (4, 6, 0), (4, -1.5, 0)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO nivelacijastavke (BrojNivelacije, SIfraRobe, Kolicina, StaraCena,"
                                    " NovaCena) VALUES (1, 4, -2, 120, 99.5)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO)"
                                    " VALUES (50, 5, -1, 180, 2)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO dugovanja (BrojDokumenta, Partner, Iznos, KnjiznoOdobrenje)"
                                    " VALUES ('KO-1', 1, -1200, 1)"));
    // There is no WHERE, so every row of notes gets this text. The text mixes a semicolon, a
    // backslash, quotes of both kinds and a line break.
    Baza::izvrsi(db, QStringLiteral("UPDATE notes SET note1 = 'Beleška; \\ \"navodnici\" ''jednostruki''\nred'"));
}

QString otisak(const QSqlDatabase& db)
{
    QStringList r;
    QStringList tabele = Shema::imenaTabela();
    // broj is left out of the checksums because its Generacija column changes on a restore; its
    // other columns are read below instead.
    tabele.removeAll(QStringLiteral("broj"));
    // CHECKSUM TABLE gives one row per table, named schema.table. section('.', 1) keeps only the
    // table name, so a token reads "artikli=<checksum>" whatever the database is called.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("CHECKSUM TABLE ") + tabele.join(QStringLiteral(", ")));
    while (q.next())
        r << q.value(0).toString().section(QLatin1Char('.'), 1) + QLatin1Char('=') + q.value(1).toString();
    // The document counters, their generation aside (a restore moves it on).
    QSqlQuery k = Baza::izvrsi(db, QStringLiteral(
        "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'broj' AND COLUMN_NAME <> 'Generacija'"));
    // The one row holds every broj column but Generacija, in table order and joined by commas, and
    // it is pasted into the SELECT below.
    k.next();
    // Each broj row becomes its columns joined by commas (CONCAT_WS skips NULLs), and GROUP_CONCAT
    // joins the rows into one value.
    QSqlQuery b = Baza::izvrsi(db, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', %1)) FROM broj").arg(k.value(0).toString()));
    b.next();
    r << QStringLiteral("broj=") + b.value(0).toString();
    // The triggers are named by SHOW TRIGGERS' first column and sorted, so the fingerprint does
    // not depend on the order the server lists them in.
    QSqlQuery o = Baza::izvrsi(db, QStringLiteral("SHOW TRIGGERS"));
    QStringList okidaci;
    while (o.next())
        okidaci << o.value(0).toString();
    okidaci.sort();
    return r.join(QLatin1Char(' ')) + QStringLiteral(" okidači: ") + okidaci.join(QLatin1Char(','));
}

QStringList radneBaze(const QSqlDatabase& db)
{
    // Only the two scratch names a restore uses are looked for. An empty list means none is left
    // on the server.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"
                                                  " WHERE SCHEMA_NAME IN (:A, :B)"),
                               {{QStringLiteral("A"), TestBaza::imeBaze() + QStringLiteral("_#vracanje")},
                                {QStringLiteral("B"), TestBaza::imeBaze() + QStringLiteral("_#stari")}});
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString bekap(const QString& folder, const QString& ime)
{
    // Any older file of that name is removed first, so what lies at the path afterwards comes from
    // this backup.
    QFile::remove(folder + ime);
    const BekapPosao::Rezultat b = BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder, ime);
    if (!b.ok)
        qWarning("backup: %s", qPrintable(b.greska));
    return b.fajl;
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void upisi(const QString& put, const QByteArray& sadrzaj)
{
    QFile f(put);
    // A failed QVERIFY or QCOMPARE returns from this helper only. The test is marked failed, but
    // its caller keeps running.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(sadrzaj), sadrzaj.size());
}

QStringList Test::okidaci(const QString& baza)
{
    // The query goes through information_schema and not SHOW TRIGGERS, so any database can be
    // asked, not only the connected one. It is sorted by name.
    QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS"
                                                    " WHERE TRIGGER_SCHEMA = :B ORDER BY TRIGGER_NAME"),
                               {{QStringLiteral("B"), baza}});
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void Test::bezOkidaca(const QString& baza)
{
    for (const QString& o : okidaci(baza))
        Baza::izvrsi(m_db, QStringLiteral("DROP TRIGGER `%1`.`%2`").arg(baza, o));
}

void Test::racuniKuce()
{
    // This makes two paid bills: bill 1 of 300 at table 4 (2 × 100 + 1 × 100) and bill 2 of 150 at
    // table 5. Only bill 1 gets a delivered receipt and a journal line.
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, RacunNaplatio, STO,"
        " Naplaceno) VALUES (1, '2026-12-01', '10:15:00', 300, 300, 1, 4, 1),"
        " (2, '2026-12-02', '05:30:00', 150, 150, 2, 5, 1)"));
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno) VALUES"
        " (1, 1, 2, 100, 4, 1), (1, 2, 1, 100, 4, 1), (2, 3, 1, 150, 5, 1)"));
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO isporuceni_racun (BrojDokumenta, BrojKase, Porodica, Kada, Stavke, Gotovina)"
        " VALUES (1, 1, 'H', '2026-12-01 10:16:00', '[]', 30000)"));
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna) VALUES"
        " ('2026-12-01 10:16:00', 1, 1, 'RAC_100001.xml')"));
}

void Test::startKase(const Shema::Korak& korak, const std::function<void(TDM&)>& posle)
{
    // The start reads Lotvar.ini from its own folder under m_dir, which TestBaza::upisiIni writes.
    const QString ini = m_dir.filePath(QStringLiteral("start"));
    QDir().mkpath(ini);
    TestBaza::upisiIni(ini);
    TDM dm;
    QString greska;
    // `greska` carries the start's reason into the failure message.
    QVERIFY2(dm.DataModuleCreate(ini + QStringLiteral("/Lotvar.ini"), &greska, {}, korak), qPrintable(greska));
    // The count the start left to do, which the till's selling goes beside.
    QVERIFY(dm.cekajBrojanje());
    if (posle)
        posle(dm);
}

QString Test::bekapUzBrojanje(const QString& ime, const QStringList& vrste)
{
    // INSERT IGNORE turns a duplicate-key error into a skipped row instead of a failed query.
    for (const QString& v : vrste)
        Baza::izvrsi(m_db, QStringLiteral("INSERT IGNORE INTO zbirovi_brojanje (Vrsta) VALUES (:V)"),
                     {{QStringLiteral("V"), v}});
    const QString fajl = bekap(ime);
    // The marks are cleared once the file is written, so the live database is as it was, while the
    // backup keeps the marks.
    Baza::izvrsi(m_db, QStringLiteral("DELETE FROM zbirovi_brojanje"));
    return fajl;
}

QString Test::otisakSaberen()
{
    // Pending changes are folded into the kept sums first, so two fingerprints compare the sums
    // themselves and not how much was still pending.
    Shema::saberiProdaju(m_db);
    Shema::saberiKarticu(m_db);
    return otisak();
}

void Test::sumeKaoPrebrojane()
{
    // First comes the fingerprint with the sums as the triggers kept them. The second is taken
    // after the triggers are dropped and made anew by obnoviOkidace.
    const QStringList posle = otisakSaberen().split(QLatin1Char(' '));
    bezOkidaca(TestBaza::imeBaze());
    Shema::obnoviOkidace(m_db);
    const QStringList prebrojano = otisakSaberen().split(QLatin1Char(' '));
    // Each token of the first fingerprint that the second lacks goes into the failure message. The
    // size comparison also catches a differing count of tokens.
    QStringList razlika;
    for (const QString& t : posle)
        if (!prebrojano.contains(t))
            razlika << t;
    QVERIFY2(razlika.isEmpty() && posle.size() == prebrojano.size(), qPrintable(razlika.join(QLatin1Char(' '))));
}

void Test::odbijen(const QString& ime, const QByteArray& d, const QString& razlog)
{
    const QString fajl = m_dir.filePath(ime);
    upisi(fajl, d);
    // The house is changed after the file is written (waiter 2 deleted), so a restore that did go
    // through would show in the fingerprint.
    Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
    // The sums are folded before the fingerprint, so pending sums cannot make the two reads
    // differ.
    Shema::saberiKarticu(m_db);
    const QString pre = otisak();

    const BekapPosao::Rezultat r = BekapPosao::vrati(m_db, fajl);
    QVERIFY(!r.ok);
    QCOMPARE(r.greska, QStringLiteral("Backup \"%1\" nije vraćen: %2. Baza nije promenjena.").arg(ime, razlog));
    QCOMPARE(otisak(), pre);
    // A refused restore must also leave no scratch database behind.
    QCOMPARE(radneBaze(), QStringList());
}

void Test::bezTabele(QByteArray& d, const QString& t)
{
    const QByteArray naslov = "-- Table structure for table `";
    // The dump starts each table's block with a comment line naming the table. The block runs up
    // to the next such line.
    const qsizetype od = d.indexOf(naslov + t.toUtf8() + '`');
    // Requiring od > 0 means a heading found at offset 0 also counts as missing.
    QVERIFY2(od > 0, qPrintable(t));
    qsizetype kraj = d.indexOf(naslov, od + 1);
    // The last table has no next heading, so its block ends at the dump's closing TIME_ZONE line.
    if (kraj < 0)
        kraj = d.indexOf("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */", od);
    QVERIFY(kraj > od);
    d.remove(od, kraj - od);
}

QString Test::zauzeca()
{
    // The pairs are ordered by computer, then folder, for example "A:x=1,A:y=2". With no rows,
    // GROUP_CONCAT gives NULL, which toString turns into an empty string.
    return Baza::vrednost(m_db, QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT(Racunar, ':', Folder, '=', BrojKase) ORDER BY Racunar, Folder)"
        " FROM zauzece_foldera")).toString();
}

void Test::ukloniRadneBaze()
{
    // Both scratch names are handed to ukloniBazu every time, whether or not a test left them.
    for (const char* s : {"_#vracanje", "_#stari"})
        TestBaza::ukloniBazu(m_db, TestBaza::imeBaze() + QLatin1String(s));
}

void Test::pripremi()
{
    QVERIFY(m_dir.isValid());
    // The data folder is the temporary folder itself and the Windows root is its win subfolder.
    Putanje::postaviPodatke(m_dir.path());
    Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
    m_db = TestBaza::otvori();
    // bu/ is made once here; bekap writes every file into it.
    QDir().mkpath(folder());
}

void Test::radnaBaza(const QString& baza, bool tabele)
{
    // The COMMENT carries the restore's own mark. The name is pasted with arg() because DDL takes
    // no bound name.
    Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1` COMMENT :O").arg(baza),
                 {{QStringLiteral("O"), BekapPosao::oznakaVracanja()}});
    if (!tabele)
        return;
    // A separate connection named "radna" opens on the scratch database with the test's other
    // settings, so napraviTabele works there.
    PostavkeVeze p = TestBaza::veza();
    p.baza = baza;
    {
        const QSqlDatabase u = Baza::otvori(QStringLiteral("radna"), p);
        Shema::napraviTabele(u);
    }
    // The block above has already let go of the last handle. QSqlDatabase::removeDatabase warns
    // while a copy of the connection is still alive.
    QSqlDatabase::database(QStringLiteral("radna"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("radna"));
}

} // namespace KucaBekapa
