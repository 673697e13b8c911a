// Start-up: one instance per workstation, the settings file, the forced
// formats, the keys a database upgraded without the schema step lacks, and
// the splash.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/akcija.h"
#include "kod/ekrani/zajednicko/kod_splash.h"
#include "kod/posao/servis/bekap_brava.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/ini.h"
#include "platforma/jedna_instanca.h"
#include "platforma/lokal.h"
#include "platforma/sat.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <QHostInfo>

class TstStart : public QObject {
    Q_OBJECT

    static QProcess* pokreni(const QString& home)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(TestBaza::lotvar(), {QStringLiteral("--home"), home});
        return p;
    }

private slots:
    void initTestCase() { TestBaza::otvori(); }

    void drugaInstancaIzlaziTiho()
    {
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        std::unique_ptr<QProcess> prva(pokreni(dir.path()));
        QVERIFY(prva->waitForStarted());
        // The lock holds the first instance's process id once it is taken
        // (a file still being written would read as a crashed run's).
        const auto drzi = [&] {
            QFile f(dir.path() + QStringLiteral("/Lotvar.lock"));
            return f.open(QIODevice::ReadOnly) && f.readLine().trimmed() == QByteArray::number(prva->processId());
        };
        QTRY_VERIFY_WITH_TIMEOUT(drzi(), 10000);
        std::unique_ptr<QProcess> druga(pokreni(dir.path()));
        QVERIFY(druga->waitForFinished(10000));
        QCOMPARE(druga->exitStatus(), QProcess::NormalExit);
        QCOMPARE(druga->exitCode(), 0);
        // No window, but a start from a terminal reads why it ended.
        QVERIFY(QString::fromUtf8(druga->readAllStandardError()).contains(JednaInstanca::PORUKA_RADI));
        QCOMPARE(prva->state(), QProcess::Running);
        prva->kill();
        prva->waitForFinished();
    }

    // A start while the run that holds the workstation's lock is closing
    // (its last work waits for a silent server) is told why; while that run
    // works, a start ends without a word.  The lock goes with its run.
    void drugaInstancaDokSeZatvara()
    {
        QTemporaryDir dir;
        QStringList javljeno;
        const Javljanje javi = [&javljeno](Poruka::Vrsta, const QString& tekst) { javljeno << tekst; };
        {
            JednaInstanca prva(dir.path());
            QVERIFY(prva.uzmi(javi));
            QVERIFY(!JednaInstanca(dir.path()).uzmi(javi));
            QCOMPARE(javljeno, QStringList());
            prva.zatvara();
            QVERIFY(!JednaInstanca(dir.path()).uzmi(javi));
            QCOMPARE(javljeno, QStringList{JednaInstanca::PORUKA_ZATVARA});
        }
        javljeno.clear();
        JednaInstanca posle(dir.path());
        QVERIFY(posle.uzmi(javi));
        QCOMPARE(javljeno, QStringList());
    }

    // The started till claims its gateway folder under its own number (the
    // number the sales screen reads from the settings file).
    void zauzimaFolderPrelaza()
    {
        QTemporaryDir dir;
        TestBaza::upisiIniProdaje(dir.path(), {{QStringLiteral("BrojKase"), QStringLiteral("2")},
                                               {QStringLiteral("PutanjaFK"), QStringLiteral("C:\\FK\\")}});
        const QString fk = dir.path() + QStringLiteral("/windows/c/fk");
        QVERIFY(QDir().mkpath(fk));
        std::unique_ptr<QProcess> p(pokreni(dir.path()));
        QVERIFY(p->waitForStarted());
        const auto zauzeto = [&] {
            QFile f(fk + QStringLiteral("/quelmari.kasa"));
            return f.open(QIODevice::ReadOnly) && f.readLine() == "kasa=2\n";
        };
        QTRY_VERIFY_WITH_TIMEOUT(zauzeto(), 60000);
        p->kill();
        p->waitForFinished();
    }

    // A lock left behind by a crashed run does not keep the till closed.
    void zaostaliKatanacNeSmeta()
    {
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        {
            QFile f(dir.path() + QStringLiteral("/Lotvar.lock"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("999999\nLotvar\n") + QHostInfo::localHostName().toUtf8() + "\n");
        }
        std::unique_ptr<QProcess> p(pokreni(dir.path()));
        QVERIFY(p->waitForStarted());
        QVERIFY(!p->waitForFinished(2500));
        p->kill();
        p->waitForFinished();
    }

    void bezDatotekePodesavanjaNemaVeze()
    {
        QTemporaryDir dir;
        TDM dm;
        QString greska;
        QVERIFY(!dm.DataModuleCreate(dir.path() + QStringLiteral("/Lotvar.ini"), &greska));
        QVERIFY2(greska.contains(dir.path()), qPrintable(greska));
        QVERIFY(greska.contains(QStringLiteral("localhost:3306")));
        QVERIFY(!QSqlDatabase::database(TDM::IME_VEZE, false).isOpen());
    }

    // A settings file that is there but gives nothing to connect with is
    // named with its reason; the program never falls back to the built-in
    // root@localhost in silence.
    void losaDatotekaPodesavanja_data()
    {
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<bool>("folder");   // a folder where the file should be: it cannot be read
        QTest::addColumn<QString>("razlog");
        QTest::newRow("empty") << QByteArray() << false
                               << "je prazna ili nema podešavanja veze sa bazom (hostpc, portpc, IME_BAZE, dbuser, dbpass)";
        QTest::newRow("other sections only") << QByteArray("[BrojKase]\r\ntxt=2\r\n") << false
                                             << "je prazna ili nema podešavanja veze sa bazom";
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0h\0o\0s\0t\0p\0c\0]\0\r\0\n\0", 22) << false
                                << "se ne može pročitati (zapisan je kao UTF-16; program čita UTF-8 ili Windows-1250)";
        QTest::newRow("unreadable") << QByteArray() << true << "se ne može pročitati (";
        QTest::newRow("too large") << QByteArray(2 << 20, 'x') << false << "je prevelik (2097152 bajtova";
        // A damaged account is not read as no account.
        QTest::newRow("NUL inside the user") << QByteArray("[hostpc]\r\ntxt=db1\r\n[dbuser]\r\ntxt=ka\0sa\r\n", 41)
                                             << false << "se ne može pročitati (red 4 ima bajt NUL usred teksta";
    }
    void losaDatotekaPodesavanja()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(bool, folder);
        QFETCH(QString, razlog);
        QTemporaryDir dir;
        const QString put = dir.path() + QStringLiteral("/Lotvar.ini");
        if (folder) {
            QVERIFY(QDir().mkpath(put));
        } else {
            QFile f(put);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(sadrzaj);
        }
        TDM dm;
        QString greska;
        QVERIFY(!dm.DataModuleCreate(put, &greska));
        QVERIFY2(greska.startsWith(QStringLiteral("Datoteka podešavanja %1 ").arg(put)), qPrintable(greska));
        QVERIFY2(greska.contains(razlog), qPrintable(greska));
        QVERIFY2(greska.contains(QStringLiteral("localhost:3306 kao root")), qPrintable(greska));
        QVERIFY(!QSqlDatabase::database(TDM::IME_VEZE, false).isOpen());
    }

    void postavkeVeze_data()
    {
        QTest::addColumn<QString>("sadrzaj");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("korisnik");
        QTest::addColumn<QString>("lozinka");
        QTest::newRow("prazan port") << "[hostpc]\r\ntxt=server1\r\n[portpc]\r\ntxt=\r\n" << true << "server1" << 3306
                                     << "root" << "xen47";
        QTest::newRow("sve zadato") << "[HOSTPC]\ntxt=10.0.0.5\n[portpc]\ntxt=3307\n[dbuser]\ntxt=kasa\n[dbpass]\ntxt=a;b\\c\n"
                                    << true << "10.0.0.5" << 3307 << "kasa" << "a;b\\c";
        QTest::newRow("port nije broj") << "[portpc]\ntxt=abc\n" << false << "" << 0 << "" << "";
    }

    void postavkeVeze()
    {
        QFETCH(QString, sadrzaj);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        QFile f(dir.path() + QStringLiteral("/Lotvar.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sadrzaj.toUtf8());
        f.close();
        const IniFajl ini(f.fileName());
        PostavkeVeze p;
        QString greska;
        QCOMPARE(TDM::procitajPostavke(ini, &p, &greska), ok);
        if (!ok) {
            QVERIFY(greska.contains(QStringLiteral("abc")));
            return;
        }
        QTEST(p.host, "host");
        QTEST(p.port, "port");
        QTEST(p.korisnik, "korisnik");
        QTEST(p.lozinka, "lozinka");
    }

    void podaciModulOtvaraBazu()
    {
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        TDM dm;
        QString greska;
        QVERIFY2(dm.DataModuleCreate(dir.path() + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
        QCOMPARE(dm.IME_BAZE_POM, TestBaza::imeBaze());
        QCOMPARE(Baza::vrednost(dm.veza(), QStringLiteral("SELECT DATABASE()")).toString(), TestBaza::imeBaze());
        // The start's long work done, its connection without a bound is
        // closed: nothing without a bound stays open beside the screens.
        QVERIFY(!QSqlDatabase::database(TDM::IME_VEZE + QStringLiteral("_dugo"), false).isOpen());
    }

    // A till started while another restores the database is told the
    // restore's message alone: its connection is fine.  Once the restore
    // has ended it starts.
    void startZaVremeVracanja()
    {
        QTemporaryDir dir;
        TestBaza::upisiIniProdaje(dir.path());
        const QString ini = dir.path() + QStringLiteral("/Lotvar.ini");
        {
            BekapPosao::BravaVracanja brava(TestBaza::veza());
            TDM dm;
            QString greska;
            QVERIFY(!dm.DataModuleCreate(ini, &greska));
            QCOMPARE(greska, Baza::PORUKA_VRACANJE);
        }
        TDM dm;
        QString greska;
        QVERIFY2(dm.DataModuleCreate(ini, &greska), qPrintable(greska));
    }

    // A key a start adds to a database upgraded without the schema step,
    // while another till's open transaction holds its table: the start
    // waits a few seconds, goes on without it, and the next start adds it.
    void kljucDokKasaDrziTabelu()
    {
        QSqlDatabase db = TestBaza::otvori(QStringLiteral("kljuc"));
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE zaduzenje DROP KEY ix_zaduzenje_cekanje"));
        const auto kljuc = [&db] {
            return Baza::vrednost(db, QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
                " AND TABLE_NAME = 'zaduzenje' AND INDEX_NAME = 'ix_zaduzenje_cekanje'")).toInt();
        };
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        const QString ini = dir.path() + QStringLiteral("/Lotvar.ini");
        {
            QSqlDatabase kasa = TestBaza::jos(QStringLiteral("kasa_drzi"));
            Baza::izvrsi(kasa, QStringLiteral("START TRANSACTION"));
            Baza::izvrsi(kasa, QStringLiteral("SELECT COUNT(*) FROM zaduzenje"));
            TDM dm;
            QString greska;
            QVERIFY2(dm.DataModuleCreate(ini, &greska), qPrintable(greska));
            QCOMPARE(kljuc(), 0);
            Baza::izvrsi(kasa, QStringLiteral("ROLLBACK"));
        }
        TDM dm;
        QString greska;
        QVERIFY2(dm.DataModuleCreate(ini, &greska), qPrintable(greska));
        QCOMPARE(kljuc(), 1);
    }

    // A site upgraded from the previous version by replacing the program
    // alone (nobody ran the schema step): its database lacks the key of an
    // older version's open intents by bill, the key of the bills on hold,
    // the mark (with its key) of the intents given their rows per item and
    // the receipts' journal's rows per item.  An ordinary start makes them,
    // so the payment and the list of held bills read by their keys from the
    // first sale; a receipt left open before the upgrade warns on the bill
    // that holds its items (and is marked), a settled one does not.  The
    // next start finds everything and changes nothing.
    void nadogradjenaBaza()
    {
        QSqlDatabase db = TestBaza::otvori(QStringLiteral("nadogradnja"));
        Baza::izvrsi(db, QStringLiteral("DROP TABLE naplata_dnevnik_stavke"));
        Baza::izvrsi(db, QStringLiteral("DROP TABLE brava_vracanja"));
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE naplata_dnevnik DROP KEY ix_naplata_dnevnik_otvoreni,"
                                        " DROP KEY ix_naplata_dnevnik_prevod, DROP COLUMN PoStavkama"));
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE zaduzenje DROP KEY ix_zaduzenje_cekanje"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, STO, Tura) VALUES (7, '2026-12-12', 3, 1)"));
        QList<int> stavke;
        for (int i = 0; i < 2; ++i)
            stavke << Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena) VALUES (7, 1, 1, 1, 5)"))
                          .lastInsertId().toInt();
        const QString json = QStringLiteral("[%1,%2]").arg(stavke.at(0)).arg(stavke.at(1));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna, Oznaka, Stavke, Opis, Naplacen) VALUES"
            " ('2026-12-12 14:30:15', 7, 2, 'RAC_100003.xml', 'otvoren', :S, 'ceo račun, iznos 10.00', 0),"
            " ('2026-12-12 14:20:00', 7, 2, 'RAC_100002.xml', 'naplacen', :S, 'ceo račun, iznos 10.00', 7)"),
            {{QStringLiteral("S"), json}});
        const auto stanje = [&db] {
            return Baza::vrednost(db, QStringLiteral(
                "SELECT CONCAT_WS(' | ', (SELECT GROUP_CONCAT(CONCAT(TABLE_NAME, '.', INDEX_NAME) ORDER BY 1)"
                " FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND SEQ_IN_INDEX = 1"
                " AND INDEX_NAME IN ('ix_naplata_dnevnik_otvoreni', 'ix_zaduzenje_cekanje', 'ix_naplata_dnevnik_stavka',"
                " 'ix_naplata_dnevnik_prevod')),"
                " (SELECT GROUP_CONCAT(CONCAT(d.Oznaka, ':', s.Naplacena) ORDER BY s.Stavka)"
                " FROM naplata_dnevnik_stavke s JOIN naplata_dnevnik d ON d.rbr = s.Dnevnik),"
                " (SELECT GROUP_CONCAT(CONCAT(Oznaka, ':', PoStavkama) ORDER BY Oznaka) FROM naplata_dnevnik"
                " WHERE Naplacen = 0))")).toString();
        };
        const QString posle = QStringLiteral(
            "naplata_dnevnik.ix_naplata_dnevnik_otvoreni,naplata_dnevnik.ix_naplata_dnevnik_prevod,"
            "naplata_dnevnik_stavke.ix_naplata_dnevnik_stavka,zaduzenje.ix_zaduzenje_cekanje"
            " | otvoren:0,otvoren:0 | otvoren:1");
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        for (int start = 0; start < 2; ++start) {
            TDM dm;
            QString greska;
            QVERIFY2(dm.DataModuleCreate(dir.path() + QStringLiteral("/Lotvar.ini"), &greska), qPrintable(greska));
            QCOMPARE(stanje(), posle);
            // The restore's lock every action shares is there with its row.
            QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM brava_vracanja")).toInt(), 1);
        }
        QCOMPARE(NaplataDnevnik::upozorenje(db, 7),
                 QStringLiteral("Pažnja: za račun 7 je već izdat fiskalni račun (RAC_100003.xml na kasi 2: ceo račun,"
                                " iznos 10.00), a naplata nije evidentirana u bazi.\nProverite na fiskalnom uređaju da"
                                " li je račun odštampan pre nego što ga izdate ponovo."));
    }

    // The file as a site's editor left it is read as written, and the till
    // number and device family are checked before the program starts: a
    // value that names no till or no family stops it with the value and the
    // file named.  A missing family stays as designed; a missing till
    // number is named (read as 0 it would be every such till's number).
    void brojKaseIUredjaj_data()
    {
        QTest::addColumn<QByteArray>("dodatak");   // after the connection sections
        QTest::addColumn<bool>("samoCR");          // the whole file with CR line ends
        QTest::addColumn<QString>("greska");       // "%1": the file; empty: it starts
        QTest::newRow("CR line ends") << QByteArray("[BrojKase]\r\ntxt=3\r\n[TipKase]\r\nrbr=5\r\n") << true << "";
        QTest::newRow("till number missing")
            << QByteArray() << false
            << "Broj kase (BrojKase) nije upisan u datoteci podešavanja %1 (1, 2, 3...). Popravite datoteku.";
        QTest::newRow("family missing") << QByteArray("[BrojKase]\r\ntxt=2\r\n") << false << "";
        QTest::newRow("family with blanks")
            << QByteArray("[BrojKase]\r\ntxt=2\r\n[TipKase]\r\nrbr = 8 \r\n") << false << "";
        QTest::newRow("till number a word")
            << QByteArray("[BrojKase]\r\ntxt=Kasa 2\r\n") << false
            << "Broj kase \"Kasa 2\" (BrojKase) u datoteci podešavanja %1 nije broj kase (1, 2, 3...). Popravite datoteku.";
        QTest::newRow("till number 0")
            << QByteArray("[BrojKase]\r\ntxt=0\r\n") << false
            << "Broj kase \"0\" (BrojKase) u datoteci podešavanja %1 nije broj kase (1, 2, 3...). Popravite datoteku.";
        QTest::newRow("till number empty")
            << QByteArray("[BrojKase]\r\ntxt=\r\n") << false
            << "Broj kase \"\" (BrojKase) u datoteci podešavanja %1 nije broj kase (1, 2, 3...). Popravite datoteku.";
        QTest::newRow("unknown family")
            << QByteArray("[BrojKase]\r\ntxt=1\r\n[TipKase]\r\nrbr=9\r\n") << false
            << "Vrsta fiskalnog uređaja \"9\" (TipKase) u datoteci podešavanja %1 nije poznata (1 do 8). Popravite datoteku.";
        QTest::newRow("family a word")
            << QByteArray("[BrojKase]\r\ntxt=1\r\n[TipKase]\r\nrbr=Galeb\r\n") << false
            << "Vrsta fiskalnog uređaja \"Galeb\" (TipKase) u datoteci podešavanja %1 nije poznata (1 do 8). Popravite datoteku.";
    }
    void brojKaseIUredjaj()
    {
        QFETCH(QByteArray, dodatak);
        QFETCH(bool, samoCR);
        QFETCH(QString, greska);
        QTemporaryDir dir;
        TestBaza::upisiIni(dir.path());
        const QString put = dir.path() + QStringLiteral("/Lotvar.ini");
        QFile f(put);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray sadrzaj = f.readAll() + dodatak;
        if (samoCR)
            sadrzaj.replace("\r\n", "\r");
        QVERIFY(f.resize(0));
        QCOMPARE(f.write(sadrzaj), sadrzaj.size());
        f.close();

        TDM dm;
        QString poruka;
        const bool ok = dm.DataModuleCreate(put, &poruka, [](const IniFajl& ini) {
            return procitajPriStartu(ini, PODESAVANJA());
        });
        if (greska.isEmpty()) {
            QVERIFY2(ok, qPrintable(poruka));
            QCOMPARE(Baza::vrednost(dm.veza(), QStringLiteral("SELECT DATABASE()")).toString(), TestBaza::imeBaze());
        } else {
            QVERIFY(!ok);
            QCOMPARE(poruka, greska.arg(put));
            QVERIFY(!QSqlDatabase::database(TDM::IME_VEZE, false).isOpen());
        }
    }

    void nametnutiFormati()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Lokal::nametni();
        const QLocale l;
        QCOMPARE(l.toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
        QCOMPARE(l.toDouble(QStringLiteral("1234.5")), 1234.5);
        QCOMPARE(QDate(2026, 12, 10).toString(QString::fromLatin1(Lokal::KRATAK_DATUM)), QStringLiteral("10.12.2026"));
        QCOMPARE(QString::asprintf("%.2f", 2.5), QStringLiteral("2.50"));
    }

    void splashPokazujeGodinu()
    {
        Sat::postavi(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        TFSplash s;
        QCOMPARE(s.Label2->text(), QStringLiteral("2007-2026"));
        Sat::postavi(QDateTime());
    }
};

QTEST_MAIN(TstStart)
#include "tst_start.moc"
