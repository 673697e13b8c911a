// Backup and CSV export: the weekday names, a dump that replaces the
// weekday's file only when it succeeded and is its owner's only, a restore
// that brings a dump back whole or changes nothing while another till
// works, local files never read through a connection, and CSV bytes as the
// server's INTO OUTFILE writes them.  (The restore's reading of a file:
// tst_bekap_fajl, tst_bekap_citanje; other databases and older dumps:
// tst_bekap_baze; a restore's rows into the schema's tables: tst_vracanje;
// a killed restore: tst_vracanje_prekid.)

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/ceo_fajl.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/bekap_okvir.h"
#include "podrska/testbaza.h"
#include "podrska/pun_disk.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <thread>

using namespace BekapPosao;

class TstBekap : public BekapOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremiKucu(); }
    void init() { pocniKucu(); }
    void cleanup() { pospremiKucu(); }

    void imena_data()
    {
        QTest::addColumn<QDate>("dan");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("ime");
        QTest::newRow("Wednesday") << QDate(2024, 5, 8) << "" << "sreda.sql";
        QTest::newRow("Saturday with year") << QDate(2024, 5, 11) << "2024" << "subota2024.sql";
        QTest::newRow("Sunday") << QDate(2024, 5, 12) << "" << "nedelja.sql";
        QTest::newRow("Monday") << QDate(2024, 5, 13) << "" << "ponedeljak.sql";
    }
    void imena()
    {
        QFETCH(QDate, dan);
        QFETCH(QString, godina);
        QFETCH(QString, ime);
        QCOMPARE(imeFajla(dan, godina), ime);
    }

    // A dump that fails keeps last week's file; one that succeeds replaces it.
    void neuspeoDumpCuvaPrethodni()
    {
        // A folder of its own: other tests' backups are no concern here.
        const QString mapa = m_dir.filePath(QStringLiteral("neuspeo/"));
        QDir(mapa).removeRecursively();
        QVERIFY(QDir().mkpath(mapa));
        const QString fajl = mapa + QStringLiteral("sreda.sql");
        Rezultat r = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), mapa, QStringLiteral("sreda.sql"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(jeDump(fajl));
        const QByteArray prethodni = procitaj(fajl);
        QVERIFY(prethodni.contains("Kafa"));

        r = napravi(TestBaza::veza(), QStringLiteral("nema_takve_baze"), QString(), mapa, QStringLiteral("sreda.sql"));
        QVERIFY(!r.ok);
        QVERIFY(!r.greska.isEmpty());
        QCOMPARE(procitaj(fajl), prethodni);
        QCOMPARE(QDir(mapa).entryList(QDir::Files), QStringList{"sreda.sql"});

        PostavkeVeze losa = TestBaza::veza();
        losa.lozinka = QStringLiteral("pogresna");
        losa.korisnik = QStringLiteral("nepoznat");
        QVERIFY(!napravi(losa, TestBaza::imeBaze(), QString(), mapa, QStringLiteral("sreda.sql")).ok);
        QCOMPARE(procitaj(fajl), prethodni);
        // A missing backup folder is reported.
        QVERIFY(!napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), m_dir.filePath(QStringLiteral("nema/")),
                         QStringLiteral("sreda.sql")).ok);
    }

    // The account goes in a 0600 option file, never on the command line;
    // the dump runs in one snapshot into a temporary name.
    void poziv()
    {
        Pokretac::Snimac snimac;
        PostavkeVeze v = TestBaza::veza();
        v.lozinka = QStringLiteral("tajna\"lozinka");
        napravi(v, TestBaza::imeBaze(), QString(), folder(), QStringLiteral("x.sql"));
        QCOMPARE(snimac.pozivi.size(), 1);
        const Pokretac::Poziv& p = snimac.pozivi.first();
        QVERIFY(p.program.endsWith(QLatin1String("mariadb-dump")) || p.program.endsWith(QLatin1String("mysqldump")));
        QVERIFY(p.argumenti.first().startsWith(QLatin1String("--defaults-extra-file=")));
        QVERIFY(p.argumenti.contains(QStringLiteral("--single-transaction")));
        QCOMPARE(p.argumenti.last(), TestBaza::imeBaze());
        for (const QString& a : p.argumenti)
            QVERIFY(!a.contains(QLatin1String("tajna")));
        QVERIFY(p.argumenti.contains(QStringLiteral("--result-file=") + folder() + QStringLiteral("x.sql.~dump")));
        // The recorder wrote nothing: no file appears.
        QVERIFY(!QFile::exists(folder() + QStringLiteral("x.sql")));
    }

    // The round trip: a backup, changes, the restore -- every table and
    // trigger as it was, the stock balance kept again by its triggers, the
    // file its owner's only, no scratch database left.
    void povratak()
    {
        napuniKucu();
        // The stock card's changes folded into its sums: the restore counts
        // the sums anew from the movements, with nothing left to fold.
        Shema::saberiKarticu(m_db);
        // A staff number given and its row deleted: not given again after
        // the restore.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (9, 'Privremeni')"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 9"));
        const QString fajl = folder() + QStringLiteral("petak.sql");
        QFile::remove(fajl);
        const Rezultat b = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder(), QStringLiteral("petak.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));
        const QFileDevice::Permissions drugi = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(fajl) & drugi, QFileDevice::Permissions());
        const QString pre = otisak();
        const QString sesijaPre = sesija();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET Naziv = 'Promenjeno' WHERE rbr = 1"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        Baza::izvrsi(m_db, QStringLiteral("UPDATE uplate SET Uplata = Dug"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (2, 7, 0)"));
        QVERIFY(otisak() != pre);

        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(sesija(), sesijaPre);
        QCOMPARE(radneBaze(), QStringList());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(Naziv, '|') FROM artikli WHERE rbr = 31")).toString(),
                 QStringLiteral("Bife 'Zora|"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT(Naziv, '|') FROM artikli WHERE rbr = 32")).toString(),
                 QStringLiteral("Putanja C:\\|"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES"
                                                     " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'konobar'")).toInt(),
                 10);
        // The stock balance follows its movements again.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (1, 5, 0)"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT Stanje FROM lager_stanje WHERE SifraRobe = 1")).toDouble(), 12.0);
    }

    // A huge file that is not a whole dump is refused from its head and
    // tail, without reading it whole (sparse files of 1.5 GB: the memory
    // stays far below).
    void velikiFajl_data()
    {
        QTest::addColumn<QByteArray>("pocetak");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("no header") << QByteArray() << QStringLiteral("to nije backup ovog programa");
        QTest::newRow("a header, no closing line") << m_dump.left(m_dump.indexOf("\n\n") + 2)
                                                   << QStringLiteral("fajl nije ceo");
    }
    void velikiFajl()
    {
        QFETCH(QByteArray, pocetak);
        QFETCH(QString, razlog);
        const QString fajl = m_dir.filePath(QStringLiteral("veliki.sql"));
        upisi(fajl, pocetak);
        QVERIFY(QFile::resize(fajl, qint64(1536) << 20));
        const long pre = najviseMemorije();
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(razlog), qPrintable(r.greska));
        QVERIFY2(najviseMemorije() - pre < 100, qPrintable(QStringLiteral("%1 MB more").arg(najviseMemorije() - pre)));
        QFile::remove(fajl);
    }

    // Another till's open transaction holds a table the swap moves: the
    // restore's connection waits CEKANJE_ZAMENE seconds for it, then the
    // restore gives up and says another till works; the live database
    // keeps its data and the triggers the swap had already dropped.
    void drugaKasaRadi()
    {
        {
            const QSqlDatabase v = otvoriVezuVracanja(QStringLiteral("zamena"), TestBaza::veza());
            QCOMPARE(Baza::vrednost(v, QStringLiteral("SELECT CONCAT(@@session.lock_wait_timeout, '|',"
                                                      " @@session.innodb_lock_wait_timeout)")).toString(),
                     QStringLiteral("%1|%1").arg(CEKANJE_ZAMENE));
        }
        QSqlDatabase::database(QStringLiteral("zamena"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("zamena"));
        napuniKucu();
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        // The stock card's sums as the triggers' set-up counts them anew.
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        QVERIFY(pre.contains(QStringLiteral("promet_lager_ai")));
        QSqlDatabase kasa = TestBaza::jos(QStringLiteral("kasa"));
        {
            Transakcija t(kasa);
            Baza::izvrsi(kasa, QStringLiteral("SELECT COUNT(*) FROM konobar"));
            const Rezultat r = vrati(m_db, fajl);
            QVERIFY(!r.ok);
            QVERIFY2(r.greska.contains(QStringLiteral("druga kasa upravo radi sa bazom")), qPrintable(r.greska));
            QVERIFY2(r.greska.endsWith(QStringLiteral(". Baza nije promenjena.")), qPrintable(r.greska));
        }
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
        kasa.close();
    }

    // While one restore holds its lock, a second one is refused and
    // changes nothing; once it is released the restore runs.
    void drugoVracanje()
    {
        napuniKucu();
        const QString fajl = dumpKuce(QStringLiteral("kuca.sql"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const QString pre = otisak();
        QSqlDatabase prvo = TestBaza::jos(QStringLiteral("prvo"));
        const QVariantMap brava{{QStringLiteral("B"), imeBraveVracanja(TestBaza::imeBaze())}};
        QCOMPARE(Baza::vrednost(prvo, QStringLiteral("SELECT GET_LOCK(:B, 0)"), brava).toInt(), 1);
        Rezultat r = vrati(m_db, fajl);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("drugo vraćanje backup-a je u toku")), qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        Baza::izvrsi(prvo, QStringLiteral("DO RELEASE_LOCK(:B)"), brava);
        r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM konobar")).toInt(), 3);
        prvo.close();
    }

    // A backup an editor saved with a UTF-8 byte-order mark comes back.
    void oznakaRedosleda()
    {
        napuniKucu();
        Shema::saberiKarticu(m_db);
        const QString pre = otisak();
        const QString fajl = m_dir.filePath(QStringLiteral("bom.sql"));
        upisi(fajl, "\xEF\xBB\xBF" + procitaj(bekap(QStringLiteral("bom.sql"))));
        QVERIFY(jeDump(fajl));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
    }

    // Two backups into the same file started together: both succeed and
    // the file is one whole dump, no temporary file left.
    void dvaBekapaZajedno()
    {
        const QString f = m_dir.filePath(QStringLiteral("zajedno/"));
        QVERIFY(QDir().mkpath(f));
        Rezultat a, b;
        std::thread prvi([&] { a = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), f, QStringLiteral("utorak.sql")); });
        std::thread drugi([&] { b = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), f, QStringLiteral("utorak.sql")); });
        prvi.join();
        drugi.join();
        QVERIFY2(a.ok, qPrintable(a.greska));
        QVERIFY2(b.ok, qPrintable(b.greska));
        const QByteArray fajl = procitaj(f + QStringLiteral("utorak.sql"));
        QVERIFY(fajl.startsWith("/*M!999999") || fajl.startsWith("-- MariaDB dump"));
        QCOMPARE(fajl.count("-- MariaDB dump"), 1);
        const QByteArray kraj = fajl.trimmed();
        QVERIFY(kraj.mid(kraj.lastIndexOf('\n') + 1).startsWith("-- Dump completed"));
        QCOMPARE(QDir(f).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("utorak.sql")});
    }

    // No connection the program opens reads a file of this machine for
    // the server: LOAD DATA LOCAL INFILE is refused, also after the
    // connection is reopened, and the connection stays usable.
    void lokalniFajlOdbijen()
    {
        const QString izvor = m_dir.filePath(QStringLiteral("tajna.txt"));
        upisi(izvor, "tajna\n");
        const QString naredba = QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE notes (note1)").arg(izvor);
        {
            // The server itself allows it: without the program's set-up the
            // file would be read.
            QSqlDatabase sirova = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("sirova"));
            const PostavkeVeze v = TestBaza::veza();
            sirova.setHostName(v.host);
            sirova.setPort(v.port);
            sirova.setUserName(v.korisnik);
            sirova.setPassword(v.lozinka);
            sirova.setDatabaseName(v.baza);
            QVERIFY(sirova.open());
            QSqlQuery q(sirova);
            const bool procitano = q.exec(naredba);
            sirova.close();
            if (!procitano)
                QSKIP(qPrintable(QStringLiteral("the server refuses local files itself: ") + q.lastError().text()));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM notes WHERE note1 = 'tajna'")).toInt(), 1);
            Baza::izvrsi(m_db, QStringLiteral("DELETE FROM notes WHERE note1 = 'tajna'"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sirova"));
        for (int ponovo = 0; ponovo < 2; ++ponovo) {
            if (ponovo)
                Baza::obnovi(m_db);
            QSqlQuery q(m_db);
            QVERIFY(!q.exec(naredba));
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM notes WHERE note1 = 'tajna'")).toInt(), 0);
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT 1")).toInt(), 1);
        }
        QSqlDatabase druga = Baza::druga(m_db, QStringLiteral("druga"));
        QSqlQuery q(druga);
        QVERIFY(!q.exec(naredba));
    }

    // "Copy" puts a whole copy over the target or leaves the target as it
    // was.
    void kopija()
    {
        const QString izvor = m_dir.filePath(QStringLiteral("izvor.sql"));
        const QString cilj = m_dir.filePath(QStringLiteral("cilj.sql"));
        upisi(izvor, QByteArray(3 << 20, 'x') + "kraj");
        upisi(cilj, "stari");
        QString greska;
        QVERIFY2(kopiraj(izvor, cilj, &greska), qPrintable(greska));
        QCOMPARE(procitaj(cilj), procitaj(izvor));

        upisi(cilj, "stari");
        QVERIFY(!kopiraj(m_dir.filePath(QStringLiteral("nema.sql")), cilj, &greska));
        QVERIFY(!kopiraj(cilj, cilj, &greska));
        QVERIFY(!kopiraj(izvor, m_dir.filePath(QStringLiteral("nema/folder/cilj.sql")), &greska));
        QCOMPARE(procitaj(cilj), QByteArray("stari"));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cilj.sql*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cilj.sql")});

        // A full disk at any step of the copy's write: refused with the
        // system's reason, the old target whole, nothing left beside it.
        for (const CeoFajl::Korak korak : PunDisk::KORACI) {
            const PunDisk::Kvar kvar(korak);
            greska.clear();
            QVERIFY(!kopiraj(izvor, cilj, &greska));
            QCOMPARE(greska, PunDisk::razlog());
            QCOMPARE(procitaj(cilj), QByteArray("stari"));
            QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cilj.sql*")}, QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("cilj.sql")});
        }
    }

    // The catalogue export, byte for byte: text in quotes with '"' and '\'
    // escaped, numbers bare, NULL as \N, LF line ends.
    void csvSifarnik()
    {
        Izvoz z;
        z.polja = QStringList{"rbr", "Naziv", "MPCena", "Barkod"};
        z.fajl = m_dir.filePath(QStringLiteral("sifarnik.csv"));
        QFile::remove(z.fajl);
        const Rezultat r = izvezi(m_db, z);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(procitaj(z.fajl),
                 QByteArray("1;\"Kafa\";120.5;\\N\n"
                            "2;\"Sok \\\"Jabuka\\\"; 0,2\";150;\"860\"\n"
                            "3;\"C:\\\\Put\";99.9;\"\"\n"));
        // The file is never overwritten.
        QVERIFY(!izvezi(m_db, z).ok);
    }

    // The same bytes as the server's INTO OUTFILE, in the one folder the
    // test server writes files to (a server the program runs on writes none).
    void csvKaoServer()
    {
        const QString folder = Baza::vrednost(m_db, QStringLiteral("SELECT @@secure_file_priv")).toString();
        if (folder.isEmpty())
            QSKIP("the server writes files nowhere");
        const QString serverski = QDir(folder).filePath(QStringLiteral("qm_csv_%1.csv").arg(QCoreApplication::applicationPid()));
        QFile::remove(serverski);
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT rbr, Naziv, MPCena, Barkod, VrstaArtikli INTO OUTFILE '%1'"
                                   " FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\\n'"
                                   " FROM artikli").arg(serverski)))
            QSKIP(qPrintable(QStringLiteral("the server may not write files: ") + q.lastError().text()));
        Izvoz z;
        z.polja = QStringList{"rbr", "Naziv", "MPCena", "Barkod", "VrstaArtikli"};
        z.separator = QLatin1Char(',');
        z.fajl = m_dir.filePath(QStringLiteral("klijent.csv"));
        QFile::remove(z.fajl);
        QVERIFY(izvezi(m_db, z).ok);
        QCOMPARE(procitaj(z.fajl), procitaj(serverski));
        QFile::remove(serverski);
    }

    void csvPromet()
    {
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, IzlazKol, Cena) VALUES"
            " ('2024-05-10', 200, 1, 2, 120.5), ('2024-05-11', 200, 1, 1, 120.5), ('2024-05-10', 200, 3, 1, 99.9)"));
        Izvoz z;
        z.promet = true;
        z.polja = QStringList{"promet.SifraRobe", "promet.IzlazKol"};
        z.dan = QDate(2024, 5, 10);
        z.vrsta = VrstaPrometa::Artikli;
        z.fajl = m_dir.filePath(QStringLiteral("artikli-promet.csv"));
        QFile::remove(z.fajl);
        QVERIFY(izvezi(m_db, z).ok);
        QCOMPARE(procitaj(z.fajl), QByteArray("1;2\n"));
    }

    void csvOdbija_data()
    {
        QTest::addColumn<QStringList>("polja");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no field") << QStringList() << "Izaberite polja za export u csv fajl";
        QTest::newRow("not on the list") << QStringList{"Naziv", "lozinka FROM konobar --"}
                                         << "Polje \"lozinka FROM konobar --\" se ne izvozi.";
    }
    void csvOdbija()
    {
        QFETCH(QStringList, polja);
        QFETCH(QString, poruka);
        Izvoz z;
        z.polja = polja;
        z.fajl = m_dir.filePath(QStringLiteral("odbijeno.csv"));
        const Rezultat r = izvezi(m_db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, poruka);
        QVERIFY(!QFile::exists(z.fajl));
    }
};

QTEST_MAIN(TstBekap)
#include "tst_bekap.moc"
