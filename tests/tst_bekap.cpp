// Backup, restore and CSV export: the weekday names, a dump that replaces
// the weekday's file only when it succeeded, a restore that brings a dump
// back, and CSV bytes as the server's INTO OUTFILE writes them.

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace BekapPosao;

class TstBekap : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

    QString folder() const { return m_dir.filePath(QStringLiteral("bu/")); }
    QByteArray procitaj(const QString& put)
    {
        QFile f(put);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString nazivi()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT GROUP_CONCAT(Naziv ORDER BY rbr) FROM artikli"));
        q.next();
        return q.value(0).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        m_db = TestBaza::otvori();
        QDir().mkpath(folder());
    }

    void init()
    {
        TestBaza::isprazni(m_db);
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, MPCena, Barkod) VALUES"
            " (1, 'Kafa', 1, 120.5, NULL), (2, 'Sok \"Jabuka\"; 0,2', 1, 150, '860'),"
            " (3, 'C:\\\\Put', 2, 99.9, '')"));
    }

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
        const QString fajl = folder() + QStringLiteral("sreda.sql");
        QFile::remove(fajl);
        Rezultat r = napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder(), QStringLiteral("sreda.sql"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(jeDump(fajl));
        const QByteArray prethodni = procitaj(fajl);
        QVERIFY(prethodni.contains("Kafa"));

        r = napravi(TestBaza::veza(), QStringLiteral("nema_takve_baze"), QString(), folder(), QStringLiteral("sreda.sql"));
        QVERIFY(!r.ok);
        QVERIFY(!r.greska.isEmpty());
        QCOMPARE(procitaj(fajl), prethodni);
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"sreda.sql"});

        PostavkeVeze losa = TestBaza::veza();
        losa.lozinka = QStringLiteral("pogresna");
        losa.korisnik = QStringLiteral("nepoznat");
        QVERIFY(!napravi(losa, TestBaza::imeBaze(), QString(), folder(), QStringLiteral("sreda.sql")).ok);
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

    void restoreVracaDump()
    {
        const QString fajl = folder() + QStringLiteral("petak.sql");
        QFile::remove(fajl);
        QVERIFY(napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder(), QStringLiteral("petak.sql")).ok);
        const QString pre = nazivi();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE artikli SET Naziv = 'Promenjeno' WHERE rbr = 1"));
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM artikli WHERE rbr = 2"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO artikli (rbr, Naziv) VALUES (9, 'Novo')"));
        QVERIFY(nazivi() != pre);
        const Rezultat r = vrati(m_db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(nazivi(), pre);
        // The stock balance follows its movements again after the restore.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO promet (SifraRobe, UlazKol, IzlazKol) VALUES (1, 5, 0)"));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT Stanje FROM lager_stanje WHERE SifraRobe = 1")).toDouble(), 5.0);
        // Any other file is refused and runs nothing.
        QFile drugi(folder() + QStringLiteral("drugi.sql"));
        QVERIFY(drugi.open(QIODevice::WriteOnly));
        drugi.write("DELETE FROM artikli;\n");
        drugi.close();
        QVERIFY(!vrati(m_db, drugi.fileName()).ok);
        QCOMPARE(nazivi(), pre);
    }

    // "Copy" puts a whole copy over the target or leaves the target as it
    // was.
    void kopija()
    {
        const QString izvor = m_dir.filePath(QStringLiteral("izvor.sql"));
        const QString cilj = m_dir.filePath(QStringLiteral("cilj.sql"));
        const auto upisi = [](const QString& put, const QByteArray& sadrzaj) {
            QFile f(put);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(sadrzaj);
        };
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
