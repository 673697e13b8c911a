// The device file writer: numbers from the till's counters, the work file,
// delivery into the gateway folder and its failures, a name still taken in
// the gateway folder, fixed names, control characters in values and what
// the device's code page lacks, a second till on the same gateway folder,
// answers read with a limit.  Each test runs a second time with every
// delivery by the hard link of a file system without a no-replace rename.

#include "kod/baza/baza.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/hcp/hcp_tekst.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/prava_korisnika.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "podrska/test_folderi.h"

#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QThread>
#include <QtTest>
#include <QXmlStreamReader>
#include <atomic>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList sadrzajFoldera(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QDateTime vremeIzmene(const QString& put)
{
    return QFileInfo(put).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

class TstUredjajFajl : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_koren;
    QString m_fk;   // the gateway folder the tests deliver into, "C:\FK\"

    int brojac(const QString& kolona, int kasa = 1)
    {
        return Baza::vrednost(db, QStringLiteral("SELECT %1 FROM cmd WHERE Broj_Kase = :K").arg(kolona),
                              {{QStringLiteral("K"), kasa}})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        m_koren = m_dir.filePath(QStringLiteral("koren"));
        Putanje::postaviKoren(m_koren);
        m_fk = m_koren + QStringLiteral("/c/fk");
        // A taken name is looked at again without waiting (imeOslobodjeno waits).
        Sat::preskociPauze(true);
        db = TestBaza::otvori();
    }

    void init()
    {
        TestBaza::isprazni(db);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
        QDir(m_koren).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
    }

    // Every kind with its own counter and prefix; the gateway setting as a
    // Windows path with or without the closing separator, or a path of
    // this machine.
    void napisi_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("kolona");
        QTest::newRow("ART into C:\\FK\\") << 0 << "C:\\FK\\" << "c/fk" << "ART_100001.xml" << "HCPArt";
        QTest::newRow("RAC into C:\\FK") << 1 << "C:\\FK" << "c/fk" << "RAC_100001.xml" << "HCPRac";
        QTest::newRow("KOM into C:\\HCP\\To_FP\\") << 2 << "C:\\HCP\\To_FP\\" << "c/hcp/to_fp" << "KOM_100001.xml"
                                                  << "HCPKom";
        QTest::newRow("TXT into a folder of this machine") << 3 << "*/gw/" << "*/gw" << "TXT_100001.xml" << "HCPTxt";
    }

    void napisi()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, podesavanje);
        QFETCH(QString, folder);
        QFETCH(QString, ime);
        QFETCH(QString, kolona);
        const UredjajFajl::Vrsta vrste[] = {UredjajFajl::HcpArt, UredjajFajl::HcpRac, UredjajFajl::HcpKom,
                                            UredjajFajl::HcpTxt};
        // "*" stands for a folder outside the path map.
        const QString van = m_dir.filePath(QStringLiteral("van"));
        podesavanje.replace(u'*', van);
        folder = folder.startsWith(u'*') ? folder.replace(u'*', van) : m_koren + u'/' + folder;
        QVERIFY(QDir().mkpath(folder));

        const QByteArray sadrzaj = Hcp::displejArtikal(QStringLiteral("Ćevapi"), 650);
        const Isporuka r = UredjajFajl::napisi(db, 1, vrste[vrsta], podesavanje, sadrzaj);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.greska, QString());
        QCOMPARE(r.broj, 100001);
        QCOMPARE(r.ime, ime);
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/kasa/") + ime);
        QCOMPARE(r.putanja, folder + u'/' + ime);
        QCOMPARE(procitaj(r.radni), sadrzaj);
        QCOMPARE(procitaj(r.putanja), sadrzaj);
        QCOMPARE(sadrzajFoldera(folder), QStringList{ime});
        QCOMPARE(vremeIzmene(r.putanja), vremeIzmene(r.radni));
        for (const char* k : {"HCPArt", "HCPRac", "HCPKom", "HCPTxt"})
            QCOMPARE(brojac(k), kolona == QLatin1String(k) ? 100001 : 100000);
        QCOMPARE(brojac(kolona, 2), 100000);
        QFileDevice::Permissions citanje = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QCOMPARE(QFileInfo(r.putanja).permissions() & citanje, citanje);
    }

    // The two files of a receipt take their numbers from two counters; a
    // display command in between shifts neither.  After the day close the
    // numbers start again and a new file replaces the old one whole.
    void racun()
    {
        const QList<HcpStavka> stavke{{7, QStringLiteral("Kafa"), QStringLiteral("3"), 150, 2, 20}};
        HcpPlacanje p;
        p.gotovina = 30000;
        Hcp::IsporukaRacuna r = Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), stavke, p);
        QVERIFY2(r.ok(), qPrintable(r.greska()));
        QCOMPARE(r.artikli.ime, QStringLiteral("ART_100001.xml"));
        QCOMPARE(r.racun.ime, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(procitaj(r.artikli.putanja), Hcp::artikli(stavke));
        QCOMPARE(procitaj(r.racun.putanja), Hcp::racun(stavke, p));

        QVERIFY(UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), Hcp::displejMirovanje()).ok);
        r = Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), stavke, p);
        QVERIFY(r.ok());
        QCOMPARE(r.artikli.ime, QStringLiteral("ART_100002.xml"));
        QCOMPARE(r.racun.ime, QStringLiteral("RAC_100002.xml"));

        // The day close resets the counters and empties the folder.
        Baza::izvrsi(db, QStringLiteral("UPDATE cmd SET HCPKom=100000, HCPArt=100000, HCPRac=100000, HCPTxt=100000"));
        const QStringList pre = sadrzajFoldera(m_fk);
        for (const QString& f : pre)
            QVERIFY(QFile::remove(m_fk + u'/' + f));
        const QList<HcpStavka> druge{{8, QStringLiteral("Čaj"), QStringLiteral("3"), 120, 1, 20}};
        r = Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), druge, p);
        QVERIFY(r.ok());
        QCOMPARE(r.racun.ime, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(procitaj(r.racun.putanja), Hcp::racun(druge, p));
        QCOMPARE(procitaj(r.artikli.radni), Hcp::artikli(druge));
        QCOMPARE(pre, (QStringList{"ART_100001.xml", "ART_100002.xml", "KOM_100001.xml", "RAC_100001.xml",
                                   "RAC_100002.xml"}));
        QCOMPARE(sadrzajFoldera(m_fk), (QStringList{"ART_100001.xml", "RAC_100001.xml"}));
    }

    // A number once taken is never taken again: not after the caller's
    // transaction rolls back, not after a failed delivery.
    void brojSeNePonavlja()
    {
        {
            Transakcija t(db);   // a settlement that fails after the files were written
            QVERIFY(UredjajFajl::napisi(db, 1, UredjajFajl::HcpRac, QStringLiteral("C:\\FK\\"), "a").ok);
            t.rollback();
        }
        QCOMPARE(brojac(QStringLiteral("HCPRac")), 100001);
        const Isporuka neuspela = UredjajFajl::napisi(db, 1, UredjajFajl::HcpRac, QStringLiteral("C:\\Nema\\"), "b");
        QVERIFY(!neuspela.ok);
        QCOMPARE(neuspela.broj, 100002);
        const Isporuka r = UredjajFajl::napisi(db, 1, UredjajFajl::HcpRac, QStringLiteral("C:\\FK\\"), "c");
        QCOMPARE(r.ime, QStringLiteral("RAC_100003.xml"));
        QCOMPARE(sadrzajFoldera(m_fk), (QStringList{"RAC_100001.xml", "RAC_100003.xml"}));
        QCOMPARE(procitaj(m_fk + QStringLiteral("/RAC_100001.xml")), QByteArray("a"));
    }

    // A delivery that cannot be made is reported and leaves nothing in the
    // gateway folder.  `pripremi`: what the gateway folder holds beforehand.
    void isporukaNeuspela_data()
    {
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<QString>("pripremi");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("missing folder") << "C:\\Nema\\" << "" << "ne postoji";
        QTest::newRow("setting empty") << "  " << "" << "nije podešen";
        QTest::newRow("network path") << "\\\\server\\fk\\" << "" << "nije upotrebljiv";
        QTest::newRow("folder is a file") << "C:\\FK\\x" << "x" << "nije folder";
        QTest::newRow("the name is taken by a folder") << "C:\\FK\\" << "TXT_100001.xml/" << "nije isporučen u folder";
        QTest::newRow("folder not writable") << "C:\\FK\\" << "-w" << "nije isporučen u folder";
    }

    void isporukaNeuspela()
    {
        QFETCH(QString, podesavanje);
        QFETCH(QString, pripremi);
        QFETCH(QString, poruka);
        if (pripremi == QLatin1String("-w")) {
            QVERIFY(QFile::setPermissions(m_fk, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (pripremi.endsWith(u'/')) {
            QVERIFY(QDir(m_fk).mkdir(pripremi));
        } else if (!pripremi.isEmpty()) {
            QFile f(m_fk + u'/' + pripremi);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList pre = sadrzajFoldera(m_fk);

        const QByteArray sadrzaj = HcpTekst::dokument({QStringLiteral("Roba :")}, 33, HcpZatvaranje::Navodnik);
        std::optional<PravaKorisnika> korisnik;  // folder permissions bind root too
        if (pripremi == QLatin1String("-w")) {
            korisnik.emplace();
            QVERIFY2(korisnik->ok(), qPrintable(korisnik->greska()));
        }
        const Isporuka r = UredjajFajl::napisi(db, 1, UredjajFajl::HcpTxt, podesavanje, sadrzaj);
        korisnik.reset();
        QFile::setPermissions(m_fk, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(poruka), qPrintable(r.greska));
        QVERIFY2(r.greska.contains(QStringLiteral("TXT_100001.xml")), qPrintable(r.greska));
        QCOMPARE(r.putanja, QString());
        QCOMPARE(sadrzajFoldera(m_fk), pre);
        // The work file is there for whoever looks for the document.
        QCOMPARE(procitaj(r.radni), sadrzaj);
    }

    // A receipt whose article file was not delivered writes no receipt file,
    // but both numbers are used: the next receipt's files are numbered alike.
    void racunStajePosleArtikala()
    {
        const Hcp::IsporukaRacuna r =
            Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\Nema\\"), {{7, "Kafa", "3", 150, 1, 20}}, {});
        QVERIFY(!r.ok());
        QVERIFY(r.greska().contains(QStringLiteral("ART_100001.xml")));
        QVERIFY(!r.racun.ok);
        QCOMPARE(r.racun.putanja, QString());
        QCOMPARE(brojac(QStringLiteral("HCPRac")), 100001);
        const Hcp::IsporukaRacuna d =
            Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), {{7, "Kafa", "3", 150, 1, 20}}, {});
        QVERIFY2(d.ok(), qPrintable(d.greska()));
        QCOMPARE(d.artikli.ime, QStringLiteral("ART_100002.xml"));
        QCOMPARE(d.racun.ime, QStringLiteral("RAC_100002.xml"));
        QCOMPARE(sadrzajFoldera(m_fk), (QStringList{"ART_100002.xml", "RAC_100002.xml"}));
    }

    // A receipt file that does not go takes its article file back while the
    // gateway has not read it: the device gets no articles for a receipt
    // that never comes.  Both numbers stay used.
    void artikliPovuceni()
    {
        QFile tudji(m_fk + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(tudji.open(QIODevice::WriteOnly));
        tudji.close();
        const Hcp::IsporukaRacuna r =
            Hcp::isporuciRacun(db, 1, QStringLiteral("C:\\FK\\"), {{7, "Kafa", "3", 150, 1, 20}}, {});
        QVERIFY(!r.ok());
        QVERIFY(r.artikli.ok);
        QCOMPARE(r.artikli.putanja, QString());
        QVERIFY(r.greska().contains(QStringLiteral("RAC_100001.xml")));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"RAC_100001.xml"});
        QCOMPARE(brojac(QStringLiteral("HCPArt")), 100001);
        QCOMPARE(brojac(QStringLiteral("HCPRac")), 100001);
    }

    // Two tills on one gateway folder.  A till that finds its own claim (or
    // none) says nothing, and a claim the gateway took away is written again
    // by the next delivery.  A till that finds another till's claim --
    // another number, or its own number on another computer -- is told once
    // and delivers nothing there: each delivery is refused with the warning's
    // text, the other till's claim stays, also at its next start, until the
    // settings name another folder.  A till that ends gives its claims up.
    void drugaKasaUFolderu_data()
    {
        QTest::addColumn<QByteArray>("tudja");
        QTest::addColumn<QString>("ko");
        QTest::newRow("till 2") << QByteArray("kasa=2\nracunar=SANK\n") << "piše i kasa 2 (računar SANK)";
        QTest::newRow("till 1 on another computer")
            << QByteArray("kasa=1\nracunar=DRUGI-RACUNAR\n") << "piše i kasa 1 (računar DRUGI-RACUNAR)";
    }

    void drugaKasaUFolderu()
    {
        QFETCH(QByteArray, tudja);
        QFETCH(QString, ko);
        const QString zauzece = m_fk + u'/' + ZauzeceFoldera::IME;
        const QByteArray moja = "kasa=1\nracunar=" + QSysInfo::machineHostName().toUtf8() + '\n';
        QStringList javljeno;
        ZauzeceFoldera::postaviKasu(1, [&javljeno](Poruka::Vrsta, const QString& t) { javljeno << t; });
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        QCOMPARE(ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")), QString());
        QCOMPARE(procitaj(zauzece), moja);
        QVERIFY(UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "a").ok);
        // The gateway took the claim with the file.
        QVERIFY(QFile::remove(zauzece));
        QVERIFY(UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "a").ok);
        QCOMPARE(procitaj(zauzece), moja);
        QCOMPARE(javljeno, QStringList());
        const QStringList isporuceno = sadrzajFoldera(m_fk);

        // The other till starts on the same folder.
        QFile f(zauzece);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tudja);
        f.close();
        for (int i = 0; i < 2; ++i) {
            const Isporuka d = UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "b");
            QVERIFY(!d.ok);
            QCOMPARE(javljeno.size(), 1);
            QCOMPARE(d.greska, QStringLiteral("Fajl %1 nije isporučen.\n%2").arg(d.ime, javljeno.first()));
        }
        QVERIFY2(javljeno.first().contains(ko) && javljeno.first().contains(m_fk), qPrintable(javljeno.first()));
        QCOMPARE(sadrzajFoldera(m_fk), isporuceno);
        QCOMPARE(procitaj(zauzece), tudja);
        // This till starts again: told, and the claim stays the other till's.
        QCOMPARE(ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")), javljeno.first());
        QCOMPARE(procitaj(zauzece), tudja);
        QVERIFY(!UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "c").ok);

        // The settings name another folder.
        const QString fk2 = m_koren + QStringLiteral("/c/fk2");
        QVERIFY(QDir().mkpath(fk2));
        QVERIFY(UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK2\\"), "d").ok);
        QCOMPARE(procitaj(fk2 + u'/' + ZauzeceFoldera::IME), moja);

        // The till ends: its claim goes, the other till's stays.
        ZauzeceFoldera::odjavi();
        QVERIFY(!QFile::exists(fk2 + u'/' + ZauzeceFoldera::IME));
        QCOMPARE(procitaj(zauzece), tudja);
        QVERIFY(QDir(fk2).removeRecursively());
    }

    // Two tills of one computer on one gateway folder whose gateway takes
    // the claim file with the other files: the claim kept in the database
    // keeps the second till refused after the file is gone, while the first
    // delivers on and writes its claim file again.  Once the first ends, its
    // claim goes from both places and the second may claim the folder.
    void zauzeceUBazi()
    {
        const QString zauzece = m_fk + u'/' + ZauzeceFoldera::IME;
        const QByteArray moja = "kasa=1\nracunar=" + QSysInfo::machineHostName().toUtf8() + '\n';
        // This process is till `k`.
        const auto kasa = [this](int k) { ZauzeceFoldera::postaviKasu(k, {}, db); };
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        const auto isporuci = [this](int k) {
            return UredjajFajl::napisi(db, k, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "a");
        };
        kasa(1);
        QCOMPARE(ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")), QString());
        QVERIFY(isporuci(1).ok);
        kasa(2);
        const QString upozorenje = ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\"));
        QVERIFY2(upozorenje.contains(QStringLiteral("piše i kasa 1 (računar %1)").arg(QSysInfo::machineHostName())),
                 qPrintable(upozorenje));
        for (int i = 0; i < 2; ++i) {
            // The gateway took the claim file.
            QVERIFY(QFile::remove(zauzece));
            kasa(2);
            const Isporuka d = isporuci(2);
            QVERIFY(!d.ok);
            QCOMPARE(d.greska, QStringLiteral("Fajl %1 nije isporučen.\n%2").arg(d.ime, upozorenje));
            QVERIFY(!QFile::exists(zauzece));
            QCOMPARE(ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")), upozorenje);
            kasa(1);
            QVERIFY(isporuci(1).ok);
            QCOMPARE(procitaj(zauzece), moja);
        }
        QCOMPARE(QDir(m_fk).entryList({QStringLiteral("KOM_*")}, QDir::Files),
                 QStringList({QStringLiteral("KOM_100001.xml"), QStringLiteral("KOM_100002.xml"),
                              QStringLiteral("KOM_100003.xml")}));

        ZauzeceFoldera::odjavi();
        QVERIFY(!QFile::exists(zauzece));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zauzece_foldera")).toInt(), 0);
        // The gateway took the files; till 2 delivers there now.
        QVERIFY(QDir(m_fk).removeRecursively() && QDir().mkpath(m_fk));
        kasa(2);
        QVERIFY(isporuci(2).ok);
        QCOMPARE(Baza::vrednost(db, QStringLiteral(
                     "SELECT CONCAT_WS(' | ', Racunar, Folder, BrojKase) FROM zauzece_foldera")).toString(),
                 QStringLiteral("%1 | %2 | 2").arg(QSysInfo::machineHostName(), m_fk));
        ZauzeceFoldera::odjavi();
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zauzece_foldera")).toInt(), 0);
    }

    // Till 1 in a process of its own claims the gateway folder and is killed
    // holding it.  While it lives, till 2 given that folder is refused; once
    // its session is gone, till 2 claims the folder and delivers, and the
    // service screen shows who holds it.
    void ugasenaKasaPustaFolder()
    {
        const auto kasa2 = [this] { ZauzeceFoldera::postaviKasu(2, {}, db); };
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        const auto isporuci = [this] {
            return UredjajFajl::napisi(db, 2, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "a");
        };
        const QString racunar = QSysInfo::machineHostName();
        QProcess dete;
        dete.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dete.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--kasa-drzi-folder"), Putanje::podaci(), m_koren});
        QVERIFY(dete.waitForStarted());
        auto ubij = qScopeGuard([&dete] {
            dete.kill();
            dete.waitForFinished();
        });
        QByteArray izlaz;
        QDeadlineTimer rok(60000);
        while (!izlaz.contains('\n') && dete.state() == QProcess::Running && !rok.hasExpired()) {
            dete.waitForReadyRead(100);
            izlaz += dete.readAllStandardOutput();
        }
        QCOMPARE(izlaz, QByteArray("DRZI\n"));

        kasa2();
        QVERIFY(!ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")).isEmpty());
        QVERIFY(!isporuci().ok);
        QCOMPARE(ZauzeceFoldera::drzi(db, QStringLiteral("C:\\FK\\")),
                 QStringLiteral("Folder drži kasa 1 (računar %1).").arg(racunar));

        ubij.dismiss();
        dete.kill();   // SIGKILL: the till ends nothing itself
        QVERIFY(dete.waitForFinished());
        // The server ends the session once it sees the connection closed.
        QTRY_COMPARE_WITH_TIMEOUT(ZauzeceFoldera::drzi(db, QStringLiteral("C:\\FK\\")),
                                  QStringLiteral("Folder je držala kasa 1 (računar %1), koja više nije uključena: "
                                                 "folder je slobodan.").arg(racunar), 60000);
        kasa2();
        const Isporuka d = isporuci();
        QVERIFY2(d.ok, qPrintable(d.greska));
        QCOMPARE(procitaj(m_fk + u'/' + ZauzeceFoldera::IME), "kasa=2\nracunar=" + racunar.toUtf8() + '\n');
        QCOMPARE(ZauzeceFoldera::drzi(db, QStringLiteral("C:\\FK\\")),
                 QStringLiteral("Folder drži kasa 2 (računar %1).").arg(racunar));
        ZauzeceFoldera::odjavi();
        QCOMPARE(ZauzeceFoldera::drzi(db, QStringLiteral("C:\\FK\\")), QStringLiteral("Folder ne drži nijedna kasa."));
    }

    // Device answers are read with a limit: a huge answer file is refused
    // with a message at once instead of being read whole.
    void odgovorPrevelik()
    {
        const QString folder = Putanje::mapirajFolder(Hcp::FOLDER_ODGOVORA);
        QVERIFY(QDir().mkpath(folder));
        QFile mali(folder + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(mali.open(QIODevice::WriteOnly));
        mali.write("<OK/>\r\nDrugi red\r\n");
        mali.close();
        QStringList linije;
        QString greska;
        QVERIFY(Hcp::odgovor(QStringLiteral("RAC_100001.xml"), &linije, &greska));
        QCOMPARE(linije, (QStringList{"<OK/>", "Drugi red"}));

        QFile veliki(folder + QStringLiteral("/RAC_100002.xml"));
        QVERIFY(veliki.open(QIODevice::WriteOnly));
        QVERIFY(veliki.resize(qint64(200) << 20));   // sparse: no disk space taken
        veliki.close();
        QVERIFY(!Hcp::odgovor(QStringLiteral("RAC_100002.xml"), &linije, &greska));
        QVERIFY2(greska.contains(QStringLiteral("je prevelik (209715200 bajtova")), qPrintable(greska));

        // The CT gateway's answer, after the print command.
        const QString ct = Putanje::mapirajFolder(Ct::FOLDER);
        QVERIFY(QDir().mkpath(ct));
        Ct::posleKomande = [ct] {
            QFile f(ct + QStringLiteral("/MainOut.dat"));
            if (f.open(QIODevice::WriteOnly))
                f.resize(qint64(200) << 20);
        };
        const Ct::Ishod c = Ct::posalji(db, 1, {{QStringLiteral("867"), QStringLiteral("Cola"), 150, 1, QStringLiteral("3")}},
                                        15000, 0, 0);
        Ct::posleKomande = nullptr;
        QVERIFY(!c.odgovor);
        QVERIFY2(c.greska.contains(QStringLiteral("MainOut.dat nije pročitan")), qPrintable(c.greska));
        QVERIFY(c.greska.contains(QStringLiteral("je prevelik")));
    }

    // A name still taken in the gateway folder (the gateway has not read the
    // file, or another till writes there): the writer looks again, then
    // gives up; the file there stays as it was, nothing else is left.
    void imeZauzeto()
    {
        QFile tudji(m_fk + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(tudji.open(QIODevice::WriteOnly));
        tudji.write("druga kasa");
        tudji.close();

        const Isporuka r = UredjajFajl::napisi(db, 1, UredjajFajl::HcpRac, QStringLiteral("C:\\FK\\"), "moj");
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, QStringLiteral(
            "Fajl RAC_100001.xml nije isporučen u folder %1: tamo je još fajl istog imena koji program "
            "fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da li još neka kasa "
            "ima isti folder za isporuku (PutanjaFK).").arg(m_fk));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"RAC_100001.xml"});
        QCOMPARE(procitaj(m_fk + QStringLiteral("/RAC_100001.xml")), QByteArray("druga kasa"));
        QCOMPARE(procitaj(r.radni), QByteArray("moj"));
    }

    // The gateway takes the earlier file while the writer waits: delivered.
    void imeOslobodjeno()
    {
        Sat::preskociPauze(false);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(true); });
        const QString cilj = m_fk + QStringLiteral("/KOM_100001.xml");
        QFile stari(cilj);
        QVERIFY(stari.open(QIODevice::WriteOnly));
        stari.close();
        QThread* gateway = QThread::create([cilj] {
            QThread::msleep(250);
            QFile::remove(cilj);
        });
        gateway->start();
        const Isporuka r = UredjajFajl::napisi(db, 1, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "novi");
        gateway->wait();
        delete gateway;
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(procitaj(cilj), QByteArray("novi"));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"KOM_100001.xml"});
    }

    // The gateway takes the earlier file at the very instant the rename has
    // found its name taken: the writer looks again and delivers, a fixed
    // name and a numbered one alike.
    void imeOslobodjenoURenameu_data()
    {
        QTest::addColumn<QString>("ime");   // empty: the numbered RAC_100001.xml
        QTest::newRow("komanda.txt") << "komanda.txt";
        QTest::newRow("racun.inp") << "racun.inp";
        QTest::newRow("RAC_100001.xml") << "";
    }

    void imeOslobodjenoURenameu()
    {
        QFETCH(QString, ime);
        const QString cilj = m_fk + u'/' + (ime.isEmpty() ? QStringLiteral("RAC_100001.xml") : ime);
        QFile stari(cilj);
        QVERIFY(stari.open(QIODevice::WriteOnly));
        stari.write("prethodni");
        stari.close();
        int zauzeto = 0;
        UredjajFajl::posleZauzetogImena = [&](const QString& put) {
            QCOMPARE(put, cilj);
            if (++zauzeto == 1)
                QVERIFY(QFile::remove(put));   // the gateway took it
        };
        const auto bezKuke = qScopeGuard([] { UredjajFajl::posleZauzetogImena = nullptr; });
        const Isporuka r = ime.isEmpty()
            ? UredjajFajl::napisi(db, 1, UredjajFajl::HcpRac, QStringLiteral("C:\\FK\\"), "novi")
            : UredjajFajl::napisiStalno(ime, QStringLiteral("C:\\FK\\"), "novi");
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(zauzeto, 1);
        QCOMPARE(r.putanja, cilj);
        QCOMPARE(procitaj(cilj), QByteArray("novi"));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{QFileInfo(cilj).fileName()});
    }

    // The demo house's stand-in gateway (skripte/prolaz.sh) takes every
    // finished file into a dated archive folder beside the gateway folder,
    // so the same name after the counters start again is delivered too and
    // kept beside the first; a file still being written stays.
    void zamenaZaProlaz()
    {
        Sat::preskociPauze(false);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(true); });
        const QString skripta = TestBaza::izvor(QStringLiteral("/../skripte/prolaz.sh"));
        const QString arhiva = m_fk + QStringLiteral("_arhiva");
        QVERIFY(QProcess::execute(skripta, {QStringLiteral("start"), m_fk}) == 0);
        const auto stani = qScopeGuard([&] { QProcess::execute(skripta, {QStringLiteral("stop"), m_fk}); });
        QVERIFY(QFileInfo::exists(arhiva + QStringLiteral("/prolaz.pid")));

        QFile pisanje(m_fk + QStringLiteral("/TXT_100009.xml.~1a2b"));
        QVERIFY(pisanje.open(QIODevice::WriteOnly));
        pisanje.close();
        for (const QByteArray& sadrzaj : {QByteArray("prvi dan\r\n"), QByteArray("posle Z\r\n")}) {
            Baza::izvrsi(db, QStringLiteral("UPDATE cmd SET HCPTxt = 100000 WHERE Broj_Kase = 1"));
            const Isporuka r = UredjajFajl::napisi(db, 1, UredjajFajl::HcpTxt, QStringLiteral("C:\\FK\\"), sadrzaj);
            QVERIFY2(r.ok, qPrintable(r.greska));
            QCOMPARE(r.ime, QStringLiteral("TXT_100001.xml"));
        }
        const QString dan = arhiva + u'/' + QDate::currentDate().toString(Qt::ISODate);
        QTRY_COMPARE(sadrzajFoldera(dan), (QStringList{"TXT_100001-2.xml", "TXT_100001.xml"}));
        QCOMPARE(procitaj(dan + QStringLiteral("/TXT_100001.xml")), QByteArray("prvi dan\r\n"));
        QCOMPARE(procitaj(dan + QStringLiteral("/TXT_100001-2.xml")), QByteArray("posle Z\r\n"));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"TXT_100009.xml.~1a2b"});

        QCOMPARE(QProcess::execute(skripta, {QStringLiteral("stop"), m_fk}), 0);
        QVERIFY(!QFileInfo::exists(arhiva + QStringLiteral("/prolaz.pid")));
    }

    // A gateway that reads one fixed name: no counter; the next file waits
    // until the gateway has taken the previous one, and never replaces it.
    void stalnoIme()
    {
        Isporuka r = UredjajFajl::napisiStalno(QStringLiteral("komanda.txt"), QStringLiteral("C:\\FK\\"), "53;\r\n");
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.broj, 0);
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/kasa/komanda.txt"));
        QCOMPARE(r.putanja, m_fk + QStringLiteral("/komanda.txt"));

        r = UredjajFajl::napisiStalno(QStringLiteral("komanda.txt"), QStringLiteral("C:\\FK\\"), "56;\r\n");
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.startsWith(QStringLiteral("Fajl komanda.txt nije isporučen u folder %1: tamo je još fajl"
                                                    " istog imena").arg(m_fk)), qPrintable(r.greska));
        QCOMPARE(procitaj(m_fk + QStringLiteral("/komanda.txt")), QByteArray("53;\r\n"));
        QCOMPARE(sadrzajFoldera(m_fk), QStringList{"komanda.txt"});

        QVERIFY(QFile::remove(m_fk + QStringLiteral("/komanda.txt")));   // the gateway read it
        r = UredjajFajl::napisiStalno(QStringLiteral("komanda.txt"), QStringLiteral("C:\\FK\\"), "56;\r\n",
                                      {0, UredjajFajl::CEKANJE_STALNO, false}, QStringLiteral("C:\\bon\\"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/bon/komanda.txt"));
        QCOMPARE(procitaj(m_fk + QStringLiteral("/komanda.txt")), QByteArray("56;\r\n"));
        QCOMPARE(brojac(QStringLiteral("BrojCMD")), 0);
    }

    // A kind numbered with leading zeros and a work folder of its own.
    void vrstaSaNulama()
    {
        const UredjajFajl::Vrsta bon{BrojacUredjaja::EIBon, QString(), QStringLiteral(".bon"), 5,
                                     QStringLiteral("C:\\bon\\")};
        const Isporuka r = UredjajFajl::napisi(db, 1, bon, QStringLiteral("C:\\FK\\"), "x");
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(r.ime, QStringLiteral("%1.bon").arg(brojac(QStringLiteral("EIBon")), 5, 10, QLatin1Char('0')));
        QCOMPARE(r.radni, m_koren + QStringLiteral("/c/bon/") + r.ime);
    }

    // Every control character of a value becomes a blank, so a line stays a
    // line and the XML stays readable; ";" too in records.
    void kontrolniZnaci_data()
    {
        QTest::addColumn<QString>("vrednost");
        QTest::addColumn<QString>("ocisceno");
        QTest::addColumn<QString>("zapis");
        QTest::newRow("CR LF TAB") << "a\r\nb\tc" << "a  b c" << "a  b c";
        QTest::newRow("\\x01") << QStringLiteral("Ka\x01" "fa") << "Ka fa" << "Ka fa";
        QTest::newRow("ESC, DEL, C1") << QStringLiteral("\x1b[1mA\x7f\u0085") << " [1mA  " << " [1mA  ";
        QTest::newRow("semicolon") << "Sok;jabuka" << "Sok;jabuka" << "Sok jabuka";
        QTest::newRow("plain text stays") << "Čaj & med 0,2l" << "Čaj & med 0,2l" << "Čaj & med 0,2l";
        // What the device's code page cannot print never reaches its file.
        QTest::newRow("emoji") << QStringLiteral("Kafa \u2615 \U0001F600!") << "Kafa  !" << "Kafa  !";
        QTest::newRow("Serbian Cyrillic") << QStringLiteral("\u0402\u0443\u0440\u0452\u0435\u0432\u0430\u043A \u0459\u0443\u0442\u043E")
                                          << "Đurđevak ljuto" << "Đurđevak ljuto";
        QTest::newRow("a letter the code page lacks") << QStringLiteral("Pi\u00F1a colada cr\u00E8me") << "Pina colada creme"
                                                      << "Pina colada creme";
        QTest::newRow("euro and accents it has") << QStringLiteral("\u20AC 5 \u00E9t\u00E9 \u0141\u00F3d\u017A")
                                                 << QStringLiteral("\u20AC 5 \u00E9t\u00E9 \u0141\u00F3d\u017A")
                                                 << QStringLiteral("\u20AC 5 \u00E9t\u00E9 \u0141\u00F3d\u017A");
    }

    void kontrolniZnaci()
    {
        QFETCH(QString, vrednost);
        QFETCH(QString, ocisceno);
        QFETCH(QString, zapis);
        QCOMPARE(UredjajFajl::ocisti(vrednost), ocisceno);
        QCOMPARE(UredjajFajl::zapis(vrednost), zapis);
    }

    // A \x01 in an article name: the article file is still valid XML.
    void kontrolniZnakUXml()
    {
        const QList<HcpStavka> s{{7, QStringLiteral("Ka\x01" "fa \x02\x1f& <"), QStringLiteral("3"), 150, 1, 20}};
        for (const QByteArray& b : {Hcp::artikli(s), Hcp::racun(s, {})}) {
            QXmlStreamReader xml(b);
            QStringList opisi;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute("DESC"))
                    opisi << xml.attributes().value("DESC").toString();
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            if (!opisi.isEmpty())
                QCOMPARE(opisi, QStringList{QStringLiteral("Ka fa   & <")});
        }
    }

    void iznosPolja_data()
    {
        QTest::addColumn<qint64>("pare");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("whole") << qint64(150000) << "1500.00";
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("para") << qint64(2436) << "24.36";
        QTest::newRow("one para") << qint64(1) << "0.01";
        QTest::newRow("no grouping") << qint64(123456789) << "1234567.89";
        QTest::newRow("below 0") << qint64(-1050) << "-10.50";
    }

    void iznosPolja()
    {
        QFETCH(qint64, pare);
        QFETCH(QString, tekst);
        QCOMPARE(UredjajFajl::iznosPolja(pare), tekst);
    }

    // Without a `cmd` row the till has no numbers: nothing is written.
    void kasaBezReda()
    {
        const Isporuka r = UredjajFajl::napisi(db, 9, UredjajFajl::HcpKom, QStringLiteral("C:\\FK\\"), "x");
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("nije registrovana")), qPrintable(r.greska));
        QCOMPARE(r.ime, QString());
        QCOMPARE(sadrzajFoldera(m_fk), QStringList());
        QVERIFY(!QFileInfo::exists(UredjajFajl::radniFolder()));
    }

    // Tills writing at the same moment into one gateway folder: every file
    // under a name of its own, none overwriting another.
    void istovremeno()
    {
        const int niti = 4, poNiti = 25;
        QMutex zakljucano;
        QHash<QString, QByteArray> napisano;
        std::atomic<int> greske{0};
        QCOMPARE(Sala::naKasama(niti, [&](int n, const QSqlDatabase& veza) {
            for (int i = 0; i < poNiti; ++i) {
                const QByteArray b = HcpTekst::dokument({QStringLiteral("nit %1 red %2").arg(n).arg(i)}, 33,
                                                        HcpZatvaranje::Navodnik);
                const Isporuka r = UredjajFajl::napisi(veza, 1, UredjajFajl::HcpTxt, QStringLiteral("C:\\FK\\"), b);
                QMutexLocker l(&zakljucano);
                if (!r.ok || napisano.contains(r.ime)) {
                    qWarning("%s %s", qPrintable(r.ime), qPrintable(r.greska));
                    ++greske;
                }
                napisano.insert(r.ime, b);
            }
        }), QStringList());
        QCOMPARE(greske.load(), 0);
        QCOMPARE(napisano.size(), niti * poNiti);
        QCOMPARE(sadrzajFoldera(m_fk).size(), niti * poNiti);
        for (auto it = napisano.cbegin(); it != napisano.cend(); ++it)
            QCOMPARE(procitaj(m_fk + u'/' + it.key()), it.value());
        QCOMPARE(brojac(QStringLiteral("HCPTxt")), 100000 + niti * poNiti);
    }

    // The gateway never sees part of a file: a reader that keeps looking
    // into the folder while large files are delivered finds each of them
    // whole or not at all, and no temporary name stays behind.
    void nikadPolaFajla()
    {
        const QByteArray a(4 << 20, 'a'), b(4 << 20, 'b');
        std::atomic<bool> radi{true};
        std::atomic<int> procitano{0}, lose{0};
        QThread* citac = QThread::create([&] {
            while (radi) {
                for (const QString& ime : sadrzajFoldera(m_fk)) {
                    if (!ime.endsWith(QLatin1String(".xml")))
                        continue;
                    QFile f(m_fk + u'/' + ime);
                    if (!f.open(QIODevice::ReadOnly))
                        continue;
                    const QByteArray s = f.readAll();
                    ++procitano;
                    if (s != a && s != b)
                        ++lose;
                }
            }
        });
        citac->start();
        QStringList imena;
        for (int i = 0; i < 40; ++i) {
            const QString ime = QStringLiteral("TXT_%1.xml").arg(i);
            const Isporuka r = UredjajFajl::isporuci(ime, i % 2 ? b : a, QStringLiteral("C:\\FK\\"));
            QVERIFY(r.ok);
            QCOMPARE(r.putanja, m_fk + u'/' + ime);
            imena << ime;
        }
        radi = false;
        citac->wait();
        delete citac;
        QVERIFY(procitano.load() > 0);
        QCOMPARE(lose.load(), 0);
        imena.sort();
        QCOMPARE(sadrzajFoldera(m_fk), imena);
        QCOMPARE(procitaj(m_fk + QStringLiteral("/TXT_39.xml")), b);
    }

    void zadrzanoVreme()
    {
        const QDateTime t(QDate(2020, 1, 2), QTime(3, 4, 5, 678));
        const Isporuka r = UredjajFajl::isporuci(QStringLiteral("KOM_5.xml"), "x", QStringLiteral("C:\\FK\\"), t);
        QVERIFY(r.ok);
        QCOMPARE(vremeIzmene(r.putanja), t);
    }
};

namespace {

// Till 1 in a process of its own (this program with "--kasa-drzi-folder",
// its data folder and path root): it claims the gateway folder C:\FK\,
// says so on its output and runs until it is killed.
int kasaDrziFolder(char** argv)
{
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[2]));
    Putanje::postaviKoren(QString::fromLocal8Bit(argv[3]));
    const QSqlDatabase db = TestBaza::jos(QStringLiteral("kasa1"));
    ZauzeceFoldera::postaviKasu(1, {}, db);
    if (!ZauzeceFoldera::prijavi(QStringLiteral("C:\\FK\\")).isEmpty())
        return 1;
    std::fputs("DRZI\n", stdout);
    std::fflush(stdout);
    // A living till: its timers run (the keep-alive of its lock's session).
    return QCoreApplication::exec();
}

} // namespace

// Every test twice: the second time each delivery takes the road of a file
// system without a rename that never replaces (the hard link, then the
// temporary name removed).
int main(int argc, char** argv)
{
    QTEST_MAIN_SETUP()
    if (argc > 3 && qstrcmp(argv[1], "--kasa-drzi-folder") == 0)
        return kasaDrziFolder(argv);
    int r = 0;
    for (const bool samoLinkom : {false, true}) {
        UredjajFajl::samoLinkom = samoLinkom;
        TstUredjajFajl t;
        r += QTest::qExec(&t, argc, argv);
    }
    return r;
}
#include "tst_uredjaj_fajl.moc"
