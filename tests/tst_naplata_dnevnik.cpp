// The journal of receipts issued for a bill the database did not record,
// across tills: till 1's receipt reaches the database as soon as it can and
// makes till 2 warn before it pays that bill again; the settlement ends the
// warning at every till; a database that cannot be reached keeps the lines
// for the next try; after the database's documents were deleted, no line of
// the old bills warns about a new bill of the same number.  A till killed
// after its receipt reached the gateway and before the settlement committed
// leaves its journal line all the same: the restarted till and every other
// till warn before the bill is paid again.

#include "kod/baza/baza.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/formati.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using NaplataPosao::Ishod;

namespace {

const QString UPOZORENJE_KASA1 = QStringLiteral(
    "Pažnja: za račun 15 je već izdat fiskalni račun (RAC_100001.xml na kasi 1), a naplata nije evidentirana u bazi.\n"
    "Proverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo.");

// The argument that makes this program the till that is killed mid-payment.
const char* const KASA_KOJA_PADA = "--kasa-koja-pada";

NaplataPosao::Zahtev zahtevKase(int k, const QString& fk)
{
    NaplataPosao::Zahtev z;
    z.racun = Racun15::RACUN;
    z.sto = Racun15::STO;
    z.brojKase = k;
    z.konobar = 1;
    z.iznosi.ukupno = z.iznosi.gotovina = Formati::uPare(Racun15::UKUPNO);
    z.tipKase = QStringLiteral("2");
    z.bezgotovinski = QStringLiteral("0");
    z.glavnaKnjiga = QStringLiteral("0");
    z.putanjaFk = fk;
    return z;
}

// The till in its own process (this program with KASA_KOJA_PADA, its data
// folder, path root and gateway folder): it pays bill 15, says so on its
// output once the receipt is in the gateway folder, and waits there, before
// the commit, until it is killed.
int kasaKojaPada(char** argv)
{
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[2]));
    Putanje::postaviKoren(QString::fromLocal8Bit(argv[3]));
    Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
    const QSqlDatabase db = TestBaza::jos(QStringLiteral("kasa1"));
    NaplataPosao::posleIsporuke = [] {
        std::fputs("ISPORUCENO\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    };
    const Ishod r = NaplataPosao::naplati(db, zahtevKase(1, QString::fromLocal8Bit(argv[4])));
    std::fprintf(stdout, "NIJE ZASTALA: %s\n", qPrintable(r.poruka));
    return 1;
}

} // namespace

class TstNaplataDnevnik : public QObject {
    Q_OBJECT

    QSqlDatabase db1, db2;     // till 1's and till 2's connections
    QTemporaryDir m_dir;

    // The till whose data folder (and so whose journal) is in use.
    void kasa(int k) { Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom%1").arg(k))); }
    QString fk(int k) const { return m_dir.filePath(QStringLiteral("fk%1").arg(k)); }

    int broj(const QString& sql) { return Baza::vrednost(db1, sql).toInt(); }

    NaplataPosao::Zahtev zahtev(int k) { return zahtevKase(k, fk(k)); }

    // Till `k` settles bill 15; the connection is lost right after the
    // receipt was delivered.
    void naplataBezEvidencije(int k, const QSqlDatabase& db)
    {
        kasa(k);
        NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const Ishod r = NaplataPosao::naplati(db, zahtev(k));
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        db1 = TestBaza::otvori();
        db2 = TestBaza::jos(QStringLiteral("kasa2"));
    }

    void init()
    {
        TestBaza::isprazni(db1);
        for (int k : {1, 2}) {
            QVERIFY(QDir(m_dir.filePath(QStringLiteral("dom%1").arg(k))).removeRecursively());
            QVERIFY(QDir(fk(k)).removeRecursively());
            QVERIFY(QDir().mkpath(fk(k)));
            QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("dom%1").arg(k))));
        }
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15)"));
        Baza::izvrsi(db1, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
        Racun15::upisi(db1);
    }

    // Till 1's receipt makes till 2 warn once it reached the database; till
    // 2's settlement then ends the warning at both tills.
    void drugaKasaUpozorava()
    {
        naplataBezEvidencije(1, db1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), UPOZORENJE_KASA1);
        QVERIFY(NaplataDnevnik::imaNeposlatih());

        kasa(2);
        QVERIFY(!NaplataDnevnik::imaNeposlatih());
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());   // not handed over yet

        kasa(1);
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QVERIFY(!NaplataDnevnik::imaNeposlatih());
        QVERIFY(NaplataDnevnik::posalji(db1));   // nothing twice
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 1);
        QCOMPARE(Baza::vrednost(db1, QStringLiteral(
                     "SELECT CONCAT_WS(' ', Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Naplacen)"
                     " FROM naplata_dnevnik")).toString(),
                 QStringLiteral("2026-12-12 14:30:15 15 3 1 ART_100001.xml RAC_100001.xml 0"));

        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 16), QString());

        // Till 2 settles the bill after the warning.
        const Ishod r = NaplataPosao::naplati(db2, zahtev(2));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik")), 15);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        // Till 1's own file still lists the receipt; the database knows better.
        kasa(1);
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList{QStringLiteral("RAC_100001.xml")});
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
    }

    // The database cannot be reached: the lines stay in the file, this till
    // still warns from it, and they go over at the next try.
    void bazaNedostupna()
    {
        naplataBezEvidencije(1, db1);
        QString greska;
        QVERIFY(!NaplataDnevnik::posalji(QSqlDatabase(), &greska));
        QVERIFY(!greska.isEmpty());
        QVERIFY(NaplataDnevnik::imaNeposlatih());
        QCOMPARE(NaplataDnevnik::upozorenje(QSqlDatabase(), 15), UPOZORENJE_KASA1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);

        QVERIFY(NaplataDnevnik::posalji(db1));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);
    }

    // Till 1 settled the bill before its journal reached the database: the
    // receipt arrives already settled, and nobody warns.
    void naplacenPrePredaje()
    {
        naplataBezEvidencije(1, db1);
        const Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QVERIFY(NaplataDnevnik::posalji(db1));
        QCOMPARE(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik")), 15);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
    }

    // Till 1 is killed after its receipt reached the gateway folder and
    // before its settlement committed.  The bill is still open; the
    // restarted till warns from its journal, hands it to the database, and
    // till 2 warns before it pays the bill again; that settlement ends the
    // warning everywhere.
    void kasaUbijenaPosleIsporuke()
    {
        kasa(1);
        QProcess dete;
        dete.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dete.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(KASA_KOJA_PADA), m_dir.filePath(QStringLiteral("dom1")),
                    Putanje::koren(), fk(1)});
        QVERIFY(dete.waitForStarted());
        QByteArray izlaz;
        QDeadlineTimer rok(60000);
        while (!izlaz.contains("\n") && dete.state() == QProcess::Running && !rok.hasExpired()) {
            dete.waitForReadyRead(100);
            izlaz += dete.readAllStandardOutput();
        }
        dete.kill();   // SIGKILL: nothing after the delivery runs
        QVERIFY(dete.waitForFinished());
        QCOMPARE(izlaz, QByteArray("ISPORUCENO\n"));
        QCOMPARE(dete.exitStatus(), QProcess::CrashExit);
        QCOMPARE(QDir(fk(1)).entryList({QStringLiteral("*.xml")}, QDir::Files),
                 QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        // The restarted till.
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), UPOZORENJE_KASA1);
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(Baza::vrednost(db1, QStringLiteral(
                     "SELECT CONCAT_WS(' | ', BrojKase, FajlArtikala, FajlRacuna, Naplacen, Razlog)"
                     " FROM naplata_dnevnik WHERE Racun = 15")).toString(),
                 QStringLiteral("1 | ART_100001.xml | RAC_100001.xml | 0 | ") + NaplataDnevnik::RAZLOG_PREKID);

        // Till 2 opens the bill: warned before it issues a second receipt.
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);
        const Ishod r = NaplataPosao::naplati(db2, zahtev(2));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(QDir(fk(2)).entryList({QStringLiteral("*.xml")}, QDir::Files),
                 QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        kasa(1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
    }

    // A receipt that never reached the gateway (a file of its name is still
    // there) leaves no line behind, and a settlement that commits none either.
    void uspehBezZapisa()
    {
        kasa(1);
        Sat::preskociPauze(true);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(false); });
        QFile tudji(fk(1) + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(tudji.open(QIODevice::WriteOnly));
        tudji.close();
        Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(NaplataDnevnik::neevidentirani(15).isEmpty());
        r = NaplataPosao::naplati(db1, zahtev(1));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
        QVERIFY(!NaplataDnevnik::imaNeposlatih());
    }

    // The documents deleted at till 1 ("Brisanje prometa"): the old bill 15's
    // receipts, handed over (till 1) or not yet (till 2), no longer warn
    // about the new bill 15 at either till, and till 2's line is not handed
    // over; a receipt of the new bill warns as before.
    void posleBrisanjaPrometa()
    {
        naplataBezEvidencije(1, db1);
        QVERIFY(NaplataDnevnik::posalji(db1));
        naplataBezEvidencije(2, db2);
        kasa(1);
        const ShemaAlati::Brisanje b = ShemaAlati::obrisiPromet(db1, true, false);
        QVERIFY2(b.ishod.ok, qPrintable(b.poruka));
        Baza::izvrsi(db1, QStringLiteral("UPDATE sto SET Racun = 15 WHERE Sro = 3"));
        Racun15::upisi(db1);

        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
        kasa(2);
        QVERIFY(NaplataDnevnik::imaNeposlatih());
        QVERIFY(NaplataDnevnik::posalji(db2));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());

        naplataBezEvidencije(2, db2);
        QVERIFY(NaplataDnevnik::upozorenje(db2, 15).contains(QStringLiteral("na kasi 2")));
        QVERIFY(NaplataDnevnik::posalji(db2));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 1);
        kasa(1);
        QVERIFY(NaplataDnevnik::upozorenje(db1, 15).contains(QStringLiteral("na kasi 2")));
        QVERIFY(!NaplataDnevnik::upozorenje(db1, 15).contains(QStringLiteral("na kasi 1")));
    }

    // Receipts of two tills for one bill are listed with their tills; a
    // journal started anew is handed over from its beginning.
    void dveKaseINoviDnevnik()
    {
        naplataBezEvidencije(1, db1);
        QVERIFY(NaplataDnevnik::posalji(db1));
        // The file moved away: the next receipt starts a new one.
        QVERIFY(QFile::rename(NaplataDnevnik::putanja(), NaplataDnevnik::putanja() + QStringLiteral(".staro")));
        naplataBezEvidencije(1, db1);
        QVERIFY(NaplataDnevnik::imaNeposlatih());
        naplataBezEvidencije(2, db2);
        QVERIFY(NaplataDnevnik::posalji(db2));
        kasa(1);
        QVERIFY(NaplataDnevnik::posalji(db1));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 3);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15),
                 QStringLiteral("Pažnja: za račun 15 je već izdat fiskalni račun (RAC_100001.xml na kasi 1, "
                                "RAC_100001.xml na kasi 2, RAC_100002.xml na kasi 1), a naplata nije evidentirana u "
                                "bazi.\nProverite na fiskalnom uređaju da li je račun odštampan pre nego što ga "
                                "izdate ponovo."));
    }

    // The settlement stops after the receipt left the till, by a failure or
    // by a refusal under its locks: either way the receipt is out, so the
    // till says so and locks "Račun", and the line keeps the reason and
    // reaches the database and till 2 at once.
    void zaustavljenPosleIsporuke_data()
    {
        QTest::addColumn<bool>("odbijena");
        QTest::addColumn<QString>("razlog");   // what the database's line says, in part
        QTest::newRow("connection lost") << false << QStringLiteral("kvar");
        QTest::newRow("refused") << true << QStringLiteral("Račun 15 je u međuvremenu promenjen na drugoj kasi.");
    }

    void zaustavljenPosleIsporuke()
    {
        QFETCH(bool, odbijena);
        QFETCH(QString, razlog);
        kasa(1);
        NaplataPosao::posleIsporuke = [odbijena, razlog] {
            if (odbijena)
                throw Baza::Odbijanje{razlog, {}};
            throw BazaGreska(razlog, 2013);
        };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        NaplataPosao::posleIsporuke = nullptr;
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
        QVERIFY(r.zakljucava());
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun je izdat (RAC_100001.xml), ali naplata računa 15"
                                                    " nije evidentirana u bazi.")),
                 qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        QVERIFY(NaplataDnevnik::imaNeposlatih());
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        const QString red = Baza::vrednost(db1, QStringLiteral(
            "SELECT CONCAT_WS(' | ', BrojKase, FajlRacuna, Naplacen, Razlog) FROM naplata_dnevnik WHERE Racun = 15"))
                                .toString();
        QVERIFY2(red.startsWith(QStringLiteral("1 | RAC_100001.xml | 0 | ")) && red.contains(razlog), qPrintable(red));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 4 && qstrcmp(argv[1], KASA_KOJA_PADA) == 0)
        return kasaKojaPada(argv);
    TstNaplataDnevnik t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_naplata_dnevnik.moc"
