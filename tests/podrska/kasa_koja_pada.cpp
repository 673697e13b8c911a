/*
 * Lets a test stop one till partway through a payment and then look at what it left behind. The
 * parent process opens two connections and seeds bill 15 on table 3 with otvori and pocni, then
 * calls zaustavi. That starts this same program with ARGUMENT; its main recognises the call with
 * jeste and hands it to radi. radi pays every payment part but the last, then hooks the chosen
 * point of the last payment to call stani, which prints "STALA" and blocks. zaustavi waits for
 * exactly that line. zahtevKase and zahtevDela build the payment requests both sides use, and
 * gatewayUzima clears finished files the way the gateway would.
 */
#include "podrska/kasa_koja_pada.h"

#include "kod/baza/baza.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/formati.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/racun15.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

using NaplataPosao::Ishod;

namespace KasaKojaPada {

namespace {

// The argument that makes the program the till that is killed mid-payment.
const char* const ARGUMENT = "--kasa-koja-pada";

[[noreturn]] void stani()
{
    // The explicit flush matters because stdout to a pipe is buffered, and the parent waits for
    // this line.
    std::fputs("STALA\n", stdout);
    std::fflush(stdout);
    // pause returns after any handled signal, so the loop keeps the process parked until it is
    // killed.
    for (;;)
        ::pause();
}

} // namespace

void otvori(const QTemporaryDir& dir, QSqlDatabase& db1, QSqlDatabase& db2)
{
    Putanje::postaviKoren(dir.filePath(QStringLiteral("koren")));
    Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
    db1 = TestBaza::otvori();
    // db1 is the main connection and db2 a second one named "kasa2", standing for the other till.
    db2 = TestBaza::jos(QStringLiteral("kasa2"));
}

bool pocni(const QTemporaryDir& dir, const QSqlDatabase& db)
{
    TestBaza::isprazni(db);
    // Two tills and table 3 holding bill 15, with the document counter set to 20 and generation 0,
    // and waiter 1 whose code is "11".
    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15)"));
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20, Generacija = 0"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
    Racun15::upisi(db);
    for (const char* ime : {"dom1", "dom2", "fk1", "fk2"}) {
        QDir d(dir.filePath(QString::fromLatin1(ime)));
        // Each data and gateway folder is made empty again. removeRecursively also succeeds when
        // the folder did not exist, and a failure in either step makes the whole setup return
        // false.
        if (!d.removeRecursively() || !QDir().mkpath(d.path()))
            return false;
    }
    return true;
}

bool jeste(int argc, char** argv)
{
    // ARGUMENT must be first, with at least the four positional arguments after it that radi reads
    // without checking.
    return argc > 5 && qstrcmp(argv[1], ARGUMENT) == 0;
}

QString stampano(const QString& dom)
{
    return dom + QStringLiteral("/stampano.txt");
}

// Arguments: its data folder, path root, gateway folder, where it stops,
// and optionally its device family, its payments and "bezgotovinski".
int radi(int argc, char** argv)
{
    // argv[2] is the data folder, argv[3] the path root, argv[4] the gateway folder and argv[5]
    // the stop point. argv[6] is the device family (default "2"), argv[7] the comma-separated
    // payment parts (default "C"), and argv[8] may be "bezgotovinski".
    Putanje::postaviPodatke(QString::fromLocal8Bit(argv[2]));
    Putanje::postaviKoren(QString::fromLocal8Bit(argv[3]));
    Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
    const QSqlDatabase db = TestBaza::jos(QStringLiteral("kasa1"));
    const QString tacka = QString::fromLocal8Bit(argv[5]);
    const QString fk = QString::fromLocal8Bit(argv[4]);
    const QString tipKase = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QStringLiteral("2");
    const QStringList placanja = (argc > 7 ? QString::fromLocal8Bit(argv[7]) : QStringLiteral("C")).split(u',');
    const bool bezgotovinski = argc > 8 && qstrcmp(argv[8], "bezgotovinski") == 0;
    const QString dom = QString::fromLocal8Bit(argv[2]);
    const auto zahtev = [&](const QString& deo) {
        NaplataPosao::Zahtev z = zahtevDela(db, 1, fk, tipKase, deo);
        if (bezgotovinski) {
            // The bill printed in place of the receipt: each print a line.
            z.bezgotovinski = QStringLiteral("1");
            // Each print appends the report's name as one line to stampano.txt in the data folder,
            // so the parent can count what was printed.
            z.stampa.stampaj = [dom](Izvestaj& izv, const SankPosao::Stampac&, int) {
                QFile f(stampano(dom));
                return f.open(QIODevice::Append) && f.write(izv.ime().toUtf8() + '\n') > 0 && f.flush();
            };
        }
        return z;
    };
    if (bezgotovinski)
        Izvestaj::postaviFolder(QDir(TestBaza::izvor(QStringLiteral("/../izvestaji"))).absolutePath());
    // All parts but the last are paid fully first. "T2" pays round 2, a part starting with 'P'
    // pays the split, and anything else pays the whole bill. With "T1,C", round 1 is paid, then
    // the whole bill stops.
    for (QString deo : placanja.first(placanja.size() - 1)) {
        const bool kvar = deo.endsWith(u'!');
        if (kvar) {
            deo.chop(1);
            // A trailing '!' makes the step after delivery throw code 2013, and that part must
            // then end NeEvidentirano, not Naplaceno.
            NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        }
        const Ishod r = NaplataPosao::naplati(db, zahtev(deo));
        NaplataPosao::posleIsporuke = nullptr;
        if (r.stanje != (kvar ? Ishod::Stanje::NeEvidentirano : Ishod::Stanje::Naplaceno)) {
            std::fprintf(stdout, "NIJE PLATILA %s: %s\n", qPrintable(deo), qPrintable(r.poruka));
            return 1;
        }
        // Earlier parts' files are taken away as the gateway would, so only the last payment's
        // files are left in the folder.
        gatewayUzima(fk);
    }
    // The receipt file (HCP's article file goes first).
    const auto naRacunu = [](const QString& ime) {
        // The HCP article file is let through, and the first other file, the receipt, stops the
        // till.
        if (!ime.startsWith(UredjajFajl::HcpArt.prefiks))
            stani();
    };
    // Stop points in TACKE order: before the receipt is renamed, after it is renamed, after
    // delivery, and otherwise after the database write.
    if (tacka == TACKE.at(0))
        UredjajFajl::preImenovanja = naRacunu;
    else if (tacka == TACKE.at(1))
        UredjajFajl::posleImenovanja = naRacunu;
    else if (tacka == TACKE.at(2))
        NaplataPosao::posleIsporuke = [] { stani(); };
    else
        NaplataPosao::posleUpisa = [] { stani(); };
    const Ishod r = NaplataPosao::naplati(db, zahtev(placanja.last()));
    // Reaching this line means the hook never fired, which the parent sees as output other than
    // "STALA".
    std::fprintf(stdout, "NIJE ZASTALA: %s\n", qPrintable(r.poruka));
    return 1;
}

bool zaustavi(QProcess& dete, const QString& dom, const QString& fk, const QString& tacka, const QString& tipKase,
              const QString& placanja, bool bezgotovinski)
{
    dete.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The argument order matches what radi reads. Standard error is forwarded, so only stdout
    // carries the child's report line.
    QStringList argumenti{QString::fromLatin1(ARGUMENT), dom, Putanje::koren(), fk, tacka, tipKase, placanja};
    if (bezgotovinski)
        argumenti << QStringLiteral("bezgotovinski");
    dete.start(QCoreApplication::applicationFilePath(), argumenti);
    if (!dete.waitForStarted()) {
        qWarning("the till did not start: %s", qPrintable(dete.errorString()));
        return false;
    }
    QByteArray izlaz;
    QDeadlineTimer rok(60000);
    // Reads until a full line arrives, the child exits, or 60 seconds pass. The child is left
    // running, parked in stani.
    while (!izlaz.contains("\n") && dete.state() == QProcess::Running && !rok.hasExpired()) {
        dete.waitForReadyRead(100);
        izlaz += dete.readAllStandardOutput();
    }
    // Only the exact line counts; "NIJE PLATILA" or "NIJE ZASTALA" from radi, or nothing at all,
    // makes this false.
    if (izlaz != QByteArray("STALA\n")) {
        qWarning("the till did not stop at %s: %s", qPrintable(tacka), izlaz.constData());
        return false;
    }
    return true;
}

NaplataPosao::Zahtev zahtevKase(int k, const QString& fk)
{
    NaplataPosao::Zahtev z;
    z.racun = Racun15::RACUN;
    z.sto = Racun15::STO;
    z.brojKase = k;
    z.konobar = 1;
    // A cash payment of the whole bill: total and cash are both Racun15::UKUPNO converted with
    // Formati::uPare.
    z.iznosi.ukupno = z.iznosi.gotovina = Formati::uPare(Racun15::UKUPNO);
    z.tipKase = QStringLiteral("2");
    z.bezgotovinski = QStringLiteral("0");
    z.glavnaKnjiga = QStringLiteral("0");
    z.putanjaFk = fk;
    return z;
}

NaplataPosao::Zahtev zahtevDela(const QSqlDatabase& db, int k, const QString& fk, const QString& tipKase,
                                const QString& deo)
{
    NaplataPosao::Zahtev z = zahtevKase(k, fk);
    z.tipKase = tipKase;
    z.opseg = deo.startsWith(u'T') ? Opseg::Tura : deo.startsWith(u'P') ? Opseg::Podela : Opseg::CeoRacun;
    z.tura = z.opseg == Opseg::Tura ? deo.mid(1).toInt() : 0;
    // The amount is recomputed from the items in the chosen scope, so paying one round charges
    // only that round's total.
    z.iznosi.ukupno = z.iznosi.gotovina = NaplataPosao::stavke(db, z.racun, z.opseg, z.tura).ukupno;
    return z;
}

void gatewayUzima(const QString& fk)
{
    // Hidden files are included; only names that UredjajFajl::privremenoIme marks as temporary are
    // left in place.
    for (const QString& ime : QDir(fk).entryList(QDir::Files | QDir::Hidden))
        if (!UredjajFajl::privremenoIme(ime))
            QFile::remove(fk + u'/' + ime);
}

QString upozorenje(int racun, const QStringList& navodi)
{
    // No navodi gives an empty string. Otherwise the bill number and the navodi, joined by "; ",
    // are put into the warning text.
    return navodi.isEmpty()
        ? QString()
        : QStringLiteral("Pažnja: za račun %1 je već izdat fiskalni račun (%2), a naplata nije evidentirana u "
                         "bazi.\nProverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate "
                         "ponovo.").arg(racun).arg(navodi.join(QStringLiteral("; ")));
}

void Test::kasa(int k)
{
    // Switches the data folder to till k's own folder, so what follows acts as that till.
    Putanje::postaviPodatke(dom(k));
}

QString Test::dom(int k) const
{
    return m_dir.filePath(QStringLiteral("dom%1").arg(k));
}

QString Test::fk(int k) const
{
    return m_dir.filePath(QStringLiteral("fk%1").arg(k));
}

int Test::broj(const QString& sql)
{
    // Reads one integer through db1, the first connection.
    return Baza::vrednost(db1, sql).toInt();
}

} // namespace KasaKojaPada
