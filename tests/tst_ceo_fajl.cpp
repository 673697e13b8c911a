// A full disk under the files a device, the receipts' journal or a later
// start relies on: the write, the flush of its buffered bytes and the sync
// each fail as a full disk makes them fail (the writer's seam), and, where
// this machine lets a test mount one, a real full file system.  The
// re-issue is refused on HCP (the family that always refused) and on CT
// with its old files whole; the journal, rewritten or added to, keeps its
// old bytes; the settings file keeps its old content.

#include "kod/baza/baza.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using namespace IzdatiRacuniPosao;

namespace {

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool upisiFajl(const QString& put, const QByteArray& b)
{
    QFile f(put);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

const QStringList CT_FAJLOVI{QStringLiteral("Artikli.xml"), QStringLiteral("ArtRacun.xml"),
                             QStringLiteral("Placanja.xml"), QStringLiteral("MainIn.dat")};

// A tmpfs of a few pages mounted on `folder` for as long as it lives, and
// filled to its last byte by fill().
class MaliDisk {
public:
    explicit MaliDisk(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_ok = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        if (!m_ok)
            m_greska = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~MaliDisk()
    {
        if (m_ok)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    bool ok() const { return m_ok; }
    QString greska() const { return m_greska; }
    // Nothing more fits.
    bool napuni()
    {
        QFile f(m_folder + QStringLiteral("/.punilo"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray blok(512, 'x');
        while (f.write(blok) == blok.size()) {
        }
        while (f.write("x", 1) == 1) {
        }
        return true;
    }

private:
    QString m_folder;
    bool m_ok = false;
    QString m_greska;
};

// A device that gives `dobrih` bytes of its `velicina` and then fails, as
// a backup's source whose disk goes bad half-way.
class PokvarenIzvor : public QIODevice {
public:
    PokvarenIzvor(qint64 velicina, qint64 dobrih) : m_velicina(velicina), m_dobrih(dobrih) {}
    qint64 size() const override { return m_velicina; }

protected:
    qint64 readData(char* data, qint64 najvise) override
    {
        if (pos() >= m_dobrih) {
            setErrorString(QString::fromLocal8Bit(std::strerror(EIO)));
            return -1;
        }
        const qint64 n = std::min(najvise, m_dobrih - pos());
        std::memset(data, 'y', size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_velicina, m_dobrih;
};

} // namespace

class TstCeoFajl : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase db;
    QString m_fk;

    int broj(const QString& sql) { return Baza::vrednost(db, sql).toInt(); }

    // Bill 40, paid 300.00 in cash: one Coca Cola.
    void racun40()
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, Tarifa, PDV, barkod)"
            " VALUES (7, 'Coca Cola', 1, 1, 3, 20, '867')"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno, STO)"
            " VALUES (40, '2026-12-12', '12:00:00', 300, 300, 1, 2)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, ImeRobe,"
            " Naplaceno) VALUES (40, 1, 7, 2, 150, 150, 3, 'Coca Cola', 1)"));
    }

    Zahtev zahtev(const QString& tip)
    {
        Zahtev z;
        z.brojDokumenta = 40;
        z.brojKase = 1;
        z.tipKase = tip;
        z.putanjaFk = m_fk;
        return z;
    }

    // Nothing of the re-issue is recorded: not counted, not kept as this
    // till's receipt.
    void nistaZabelezeno()
    {
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun")), 0);
    }

    // The HCP re-issue on a disk that takes nothing: refused with the
    // system's reason, no file in the gateway folder, nothing recorded.
    void hcpOdbijen(const QString& razlog)
    {
        racun40();
        const Ishod r = ponovi(db, zahtev(QStringLiteral("2")));
        QVERIFY(!r.ok);
        QVERIFY2(r.poruka.contains(razlog), qPrintable(r.poruka));
        QCOMPARE(QDir(m_fk).entryList({QStringLiteral("*.xml*")}, QDir::Files), QStringList());
        nistaZabelezeno();
    }

    // The CT re-issue on a disk that takes nothing: refused with the
    // system's reason, the gateway's four files as the last receipt left
    // them.
    void ctOdbijen(const QString& razlog)
    {
        racun40();
        const QString ct = Putanje::mapirajFolder(Ct::FOLDER);
        const Ishod r = ponovi(db, zahtev(QStringLiteral("1")));
        QVERIFY(!r.ok);
        QVERIFY2(r.poruka.contains(razlog), qPrintable(r.poruka));
        for (const QString& ime : CT_FAJLOVI)
            QCOMPARE(procitaj(ct + u'/' + ime), "staro " + ime.toUtf8());
        // The collection that follows a re-issue is not offered.
        QVERIFY(!r.naCekanju);
        // Nothing of it is recorded: CT's files leave before the re-issue's
        // record, as every other family's file does.
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun")), 0);
    }

    void ctStariFajlovi()
    {
        const QString ct = Putanje::mapirajFolder(Ct::FOLDER);
        QVERIFY(QDir().mkpath(ct));
        for (const QString& ime : CT_FAJLOVI)
            QVERIFY(upisiFajl(ct + u'/' + ime, "staro " + ime.toUtf8()));
    }

    // Two receipts in the journal, the first to be rewritten.
    NaplataDnevnik::Otvoren dveNamere()
    {
        const QDateTime t(QDate(2026, 12, 12), QTime(14, 0));
        const NaplataDnevnik::Otvoren a = NaplataDnevnik::otvori(
            db, 40, 2, 1, QString(), QStringLiteral("RAC_1.xml"), QString(), t, 0, {{1}, QStringLiteral("tura 1")});
        const NaplataDnevnik::Otvoren b = NaplataDnevnik::otvori(
            db, 41, 3, 1, QString(), QStringLiteral("RAC_2.xml"), QString(), t, 0, {{2}, QStringLiteral("tura 1")});
        if (!a.ok() || !b.ok())
            qFatal("the journal was not written");
        return a;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                           .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)),
                                           .preskociPauze = true}, &db));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
    }

    void init()
    {
        TestBaza::isprazni(db);
        QDir(m_fk).removeRecursively();
        QDir(Putanje::koren()).removeRecursively();
        QFile::remove(NaplataDnevnik::putanja());
        QVERIFY(QDir().mkpath(m_fk));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt, HCPRac) VALUES (1, 5, 9)"));
        Ct::posleKomande = [] {
            QFile f(Putanje::mapirajFolder(Ct::FOLDER) + QStringLiteral("/MainOut.dat"));
            if (f.open(QIODevice::WriteOnly))
                f.write("0\r\n");
        };
    }

    void cleanup()
    {
        CeoFajl::kvar = nullptr;
        Ct::posleKomande = nullptr;
    }

    // Each step of a write failing as on a full disk, under each writer.
    void kvar_data()
    {
        QTest::addColumn<int>("korak");
        QTest::addColumn<QString>("pisac");
        const std::pair<CeoFajl::Korak, const char*> koraci[] = {{CeoFajl::Korak::Upis, "write"},
                                                                 {CeoFajl::Korak::Praznjenje, "flush"},
                                                                 {CeoFajl::Korak::Sinhronizacija, "sync"}};
        for (const auto& [korak, ime] : koraci)
            for (const char* pisac : {"HCP re-issue", "CT re-issue", "journal rewritten", "journal added to",
                                      "settings file"})
                QTest::addRow("%s: %s", pisac, ime) << int(korak) << QString::fromLatin1(pisac);
    }

    void kvar()
    {
        QFETCH(int, korak);
        QFETCH(QString, pisac);
        const QString razlog = QString::fromLocal8Bit(std::strerror(ENOSPC));
        const auto pun = [korak](CeoFajl::Korak k, const QString&) { return int(k) == korak ? ENOSPC : 0; };

        if (pisac == u"HCP re-issue") {
            CeoFajl::kvar = pun;
            hcpOdbijen(razlog);
        } else if (pisac == u"CT re-issue") {
            ctStariFajlovi();
            CeoFajl::kvar = pun;
            ctOdbijen(razlog);
        } else if (pisac.startsWith(u"journal")) {
            const NaplataDnevnik::Otvoren prva = dveNamere();
            const QByteArray pre = procitaj(NaplataDnevnik::putanja());
            CeoFajl::kvar = pun;
            QString greska;
            if (pisac == u"journal rewritten") {
                QVERIFY(!NaplataDnevnik::zadrzi(db, prva, QStringLiteral("Veza sa bazom je prekinuta."), &greska));
            } else {
                const NaplataDnevnik::Otvoren treca = NaplataDnevnik::otvori(
                    db, 42, 4, 1, QString(), QStringLiteral("RAC_3.xml"), QString(), QDateTime::currentDateTime(), 0,
                    {{3}, QStringLiteral("tura 1")}, &greska);
                QVERIFY(!treca.ok());
                // The receipt must not leave: no row for it either.
                QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Racun = 42")), 0);
            }
            QVERIFY2(greska.contains(razlog), qPrintable(greska));
            QCOMPARE(procitaj(NaplataDnevnik::putanja()), pre);
        } else {
            const QString put = m_dir.filePath(QStringLiteral("dom/proba.ini"));
            QVERIFY(upisiFajl(put, "[A]\r\nb=1\r\n"));
            IniFajl ini(put);
            ini.upisi(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("2"));
            CeoFajl::kvar = pun;
            QString greska;
            QVERIFY(!ini.sacuvaj(&greska));
            QVERIFY2(greska.contains(razlog), qPrintable(greska));
            QCOMPARE(procitaj(put), QByteArray("[A]\r\nb=1\r\n"));
        }
        // No temporary file is left beside any of them.
        for (const QString& folder : {m_fk, Putanje::mapirajFolder(Ct::FOLDER), Putanje::podaci()})
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*.~*")}, QDir::Files), QStringList());
    }

    // A real full file system (a small tmpfs, where the test may mount
    // one): the gateway folders of HCP and CT, and the data folder with the
    // journal.
    void punDisk()
    {
        const QString razlog = QString::fromLocal8Bit(std::strerror(ENOSPC));
        {
            MaliDisk disk(m_fk);
            if (!disk.ok())
                QSKIP(qPrintable(QStringLiteral("no tmpfs to fill here (%1); the seam covers it").arg(disk.greska())));
            QVERIFY(disk.napuni());
            hcpOdbijen(razlog);
        }
        TestBaza::isprazni(db);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt, HCPRac) VALUES (1, 5, 9)"));
        {
            MaliDisk disk(Putanje::mapirajFolder(Ct::FOLDER));
            QVERIFY(disk.ok());
            ctStariFajlovi();
            QVERIFY(disk.napuni());
            ctOdbijen(razlog);
        }
        {
            const QString podaci = Putanje::podaci();
            const QString mali = m_dir.filePath(QStringLiteral("mali"));
            MaliDisk disk(mali);
            QVERIFY(disk.ok());
            Putanje::postaviPodatke(mali);
            const auto nazad = qScopeGuard([podaci] { Putanje::postaviPodatke(podaci); });
            const NaplataDnevnik::Otvoren prva = dveNamere();
            const QByteArray pre = procitaj(NaplataDnevnik::putanja());
            QVERIFY(disk.napuni());
            QString greska;
            QVERIFY(!NaplataDnevnik::zadrzi(db, prva, QStringLiteral("Veza sa bazom je prekinuta."), &greska));
            QVERIFY2(greska.contains(razlog), qPrintable(greska));
            QCOMPARE(procitaj(NaplataDnevnik::putanja()), pre);
        }
    }

    // More than the file system holds (100 KB onto 64 KB), written as one
    // part (bytes in memory) and as a copy of a device (the backup's copy,
    // a download): the write stops short, and that is a full disk, never a
    // whole file; the old file stays.
    void veciOdDiska_data()
    {
        QTest::addColumn<bool>("kopija");
        QTest::newRow("bytes in memory") << false;
        QTest::newRow("a copy of a device") << true;
    }
    void veciOdDiska()
    {
        QFETCH(bool, kopija);
        const QString mali = m_dir.filePath(QStringLiteral("veci"));
        MaliDisk disk(mali);
        if (!disk.ok())
            QSKIP(qPrintable(QStringLiteral("no tmpfs to fill here (%1)").arg(disk.greska())));
        const QString put = mali + QStringLiteral("/fajl");
        QVERIFY(upisiFajl(put, "staro"));
        const QByteArray veliki(100 * 1024, 'x');
        QString greska;
        bool ok = false;
        if (kopija) {
            QBuffer izvor;
            izvor.setData(veliki);
            QVERIFY(izvor.open(QIODevice::ReadOnly));
            ok = CeoFajl::upisi(put, CeoFajl::kopija(izvor), &greska);
        } else {
            ok = CeoFajl::upisi(put, veliki, &greska);
        }
        QVERIFY(!ok);
        QVERIFY2(greska.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(greska));
        QCOMPARE(procitaj(put), QByteArray("staro"));
        QCOMPARE(QDir(mali).entryList({QStringLiteral("*.~*")}, QDir::Files), QStringList());
    }

    // A copy whose source fails half-way (after its first part) is no
    // whole file: the reason is the source's, the old file stays.
    void izvorPuca()
    {
        const QString put = m_dir.filePath(QStringLiteral("dom/kopija"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("dom"))));
        QVERIFY(upisiFajl(put, "staro"));
        PokvarenIzvor izvor(3 << 20, 3 << 19);
        QVERIFY(izvor.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QString greska;
        QVERIFY(!CeoFajl::upisi(put, CeoFajl::kopija(izvor), &greska));
        QCOMPARE(greska, QString::fromLocal8Bit(std::strerror(EIO)));
        QCOMPARE(procitaj(put), QByteArray("staro"));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("dom"))).entryList({QStringLiteral("kopija.~*")}, QDir::Files),
                 QStringList());
    }

    // A till claims its gateway folder on a full disk: no empty claim file
    // is left (it would read as no till's), the database's claim decides,
    // so a second till given the folder is told before it delivers.
    void zauzeceNaPunomDisku()
    {
        MaliDisk disk(m_fk);
        if (!disk.ok())
            QSKIP(qPrintable(QStringLiteral("no tmpfs to fill here (%1)").arg(disk.greska())));
        QVERIFY(disk.napuni());
        const QSqlDatabase db2 = TestBaza::jos(QStringLiteral("kasa2"));
        const auto vrati = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        ZauzeceFoldera::postaviKasu(1, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(!QFile::exists(m_fk + u'/' + ZauzeceFoldera::IME));
        ZauzeceFoldera::postaviKasu(2, {}, db2);
        const QString upozorenje = ZauzeceFoldera::proveri(m_fk);
        QVERIFY2(upozorenje.contains(QStringLiteral("piše i kasa 1")), qPrintable(upozorenje));
    }
};

QTEST_MAIN(TstCeoFajl)
#include "tst_ceo_fajl.moc"
