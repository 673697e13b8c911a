// The journal of receipts issued for a bill the database did not record,
// across tills: till 1's receipt reaches the database as soon as it can and
// makes till 2 warn before it pays that bill again; the settlement ends the
// warning at every till; a database that cannot be reached keeps the lines
// for the next try; after the database's documents were deleted, no line of
// the old bills warns about a new bill of the same number.  A till killed
// after its receipt reached the gateway and before the settlement committed
// leaves its journal line and its row in the database: every other till
// warns before the bill is paid again, also while that till stays down.  A
// torn last line of the journal is cut before the next line is added, and
// a journal that cannot be written stops the receipt.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_koja_pada.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <unistd.h>

using NaplataPosao::Ishod;

namespace {

const QString UPOZORENJE_KASA1 = KasaKojaPada::upozorenje(Racun15::RACUN, {KasaKojaPada::NAVOD_CEO_RACUN});

using KasaKojaPada::TACKE;
using KasaKojaPada::gatewayUzima;
using KasaKojaPada::zahtevDela;
using KasaKojaPada::zahtevKase;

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

    // Till 1 in its own process pays bill 15 (on the family `tipKase`, the
    // payments `placanja`, see kasaKojaPada) and stands at `tacka`.
    bool zaustavi(QProcess& dete, const QString& tacka, const QString& tipKase = QStringLiteral("2"),
                  const QString& placanja = QStringLiteral("C"))
    {
        return KasaKojaPada::zaustavi(dete, m_dir.filePath(QStringLiteral("dom1")), fk(1), tacka, tipKase, placanja);
    }

    // Lines of till 1's journal: bill 17's receipt kept after a failed
    // settlement, bill 16's being written when the power went, bill 15's
    // as the settlement writes it.
    static inline const QByteArray LINIJA17 =
        "2026-12-12 14:28:00\tNEEVIDENTIRAN\t17\t5\t1\tART_100008.xml\tRAC_100008.xml\tkvar\t0\n";
    static QByteArray linija16()
    {
        return "2026-12-12 14:29:00\tNEEVIDENTIRAN\t16\t4\t1\tART_100009.xml\tRAC_100009.xml\t"
            + NaplataDnevnik::RAZLOG_PREKID.toUtf8() + "\t0\tRAC_100009.xml.~5e1\n";
    }
    // What reached the disk of bill 16's line: `bajtova` bytes (below 0:
    // all but that many).
    static QByteArray pokidana(int bajtova)
    {
        const QByteArray l = linija16();
        return l.left(bajtova >= 0 ? bajtova : l.size() + bajtova);
    }
    static inline const QByteArray LINIJA15 =
        "2026-12-12 14:30:15\tNEEVIDENTIRAN\t15\t3\t1\tART_100001.xml\tRAC_100001.xml\tkvar\t0\n";

    void upisiDnevnik(const QByteArray& b)
    {
        QFile f(NaplataDnevnik::putanja());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(b), b.size());
    }

    // How much of bill 16's line reached the disk.
    static void redoviPokidanih()
    {
        QTest::addColumn<int>("bajtova");
        QTest::newRow("one byte") << 1;
        QTest::newRow("inside the time") << 12;
        QTest::newRow("the time and its tab") << 20;
        QTest::newRow("inside the kind") << 27;
        QTest::newRow("up to the bill") << 36;
        QTest::newRow("the bill and its tab") << 37;
        QTest::newRow("inside the reason") << 90;
        QTest::newRow("inside the temporary name") << -4;
        QTest::newRow("all but the line end") << -1;
    }

    // The warning about bill 15 listing `navodi` ("racun.inp na kasi 1: tura 1, iznos 2,650.00").
    static QString upozorenjeZa(const QStringList& navodi) { return KasaKojaPada::upozorenje(Racun15::RACUN, navodi); }

    Ishod plati(int k, const QString& tipKase, const QString& deo)
    {
        kasa(k);
        const QSqlDatabase& db = k == 1 ? db1 : db2;
        return NaplataPosao::naplati(db, zahtevDela(db, k, fk(k), tipKase, deo));
    }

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
        KasaKojaPada::otvori(m_dir, db1, db2);
    }

    void init()
    {
        QVERIFY(KasaKojaPada::pocni(m_dir, db1));
        for (int k : {1, 2}) {
            // The operator passwords INT Raster and FP 600 sign their receipts with.
            IniFajl ini(m_dir.filePath(QStringLiteral("dom%1/Lotvar.ini").arg(k)));
            ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral("3"));
            ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0042"));
            QVERIFY(ini.sacuvaj());
        }
    }

    // Till 1's receipt makes till 2 warn at once: its intent reached the
    // database before the file left; handing the journal over adds nothing.
    // Till 2's settlement then ends the warning at both tills.
    void drugaKasaUpozorava()
    {
        naplataBezEvidencije(1, db1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), UPOZORENJE_KASA1);
        QVERIFY(NaplataDnevnik::imaNeposlatih());

        kasa(2);
        QVERIFY(!NaplataDnevnik::imaNeposlatih());
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);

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
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 1);   // the receipt's intent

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

    // Till 1 is killed in the middle of paying bill 15 and stays down.
    // While it stands at the point, its receipt's intent is on its disk and
    // in the database whenever the receipt may have left.  Till 2 opens the
    // bill meanwhile: warned before it issues a second receipt, unless the
    // settlement committed.  Till 1 restarts: a receipt that never left (its
    // file still under the temporary name) is cleared without a warning, a
    // settled one is recorded in its file; a receipt that left warns until
    // the bill is paid, and that payment ends the warning everywhere.
    void kasaUbijena_data()
    {
        QTest::addColumn<QString>("tacka");
        QTest::addColumn<bool>("izdat");    // the receipt reached the gateway folder
        QTest::addColumn<bool>("upisan");   // the settlement committed
        // Delivered by a hard link whose temporary name was not removed yet
        // (a file system without a rename that never replaces).
        QTest::addColumn<bool>("link");
        QTest::newRow("between the journal and the rename") << TACKE.at(0) << false << false << false;
        QTest::newRow("right after the rename") << TACKE.at(1) << true << false << false;
        QTest::newRow("between the link and removing the temporary name") << TACKE.at(1) << true << false << true;
        QTest::newRow("after the delivery, before the commit") << TACKE.at(2) << true << false << false;
        QTest::newRow("after the commit") << TACKE.at(3) << true << true << false;
    }

    void kasaUbijena()
    {
        QFETCH(QString, tacka);
        QFETCH(bool, izdat);
        QFETCH(bool, upisan);
        QFETCH(bool, link);
        kasa(1);
        QProcess dete;
        QVERIFY(zaustavi(dete, tacka));
        auto ubij = qScopeGuard([&dete] {
            dete.kill();   // SIGKILL: nothing after the point runs
            dete.waitForFinished();
        });
        const QStringList racuni = QDir(fk(1)).entryList({QStringLiteral("RAC_*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(racuni.size(), 1);
        if (izdat)
            QCOMPARE(racuni.first(), QStringLiteral("RAC_100001.xml"));
        else
            QVERIFY2(racuni.first().startsWith(QStringLiteral("RAC_100001.xml.~")), qPrintable(racuni.first()));
        QCOMPARE(Baza::vrednost(db2, QStringLiteral(
                     "SELECT CONCAT_WS(' ', Racun, BrojKase, FajlRacuna, Naplacen) FROM naplata_dnevnik")).toString(),
                 QStringLiteral("15 1 RAC_100001.xml %1").arg(upisan ? 15 : 0));
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList{QStringLiteral("RAC_100001.xml")});
        ubij.dismiss();
        dete.kill();   // SIGKILL: nothing after the point runs
        QVERIFY(dete.waitForFinished());
        QCOMPARE(dete.exitStatus(), QProcess::CrashExit);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), upisan ? 1 : 0);

        // Till 2 while till 1 stays down: it cannot know whether the receipt left.
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upisan ? QString() : UPOZORENJE_KASA1);

        // Till 1 starts again; a command file's rename killed earlier left
        // its temporary file too.
        kasa(1);
        if (link) {
            // The receipt's temporary name, as its journal line holds it.
            QFile f(NaplataDnevnik::putanja());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QList<QByteArray> polja = f.readAll().trimmed().split('\n').last().split('\t');
            QCOMPARE(polja.size(), 13);
            QVERIFY2(polja.at(9).startsWith("RAC_100001.xml.~"), polja.at(9).constData());
            QCOMPARE(::link(QFile::encodeName(fk(1) + QStringLiteral("/RAC_100001.xml")).constData(),
                            QFile::encodeName(fk(1) + u'/' + QString::fromUtf8(polja.at(9))).constData()), 0);
        }
        QFile kom(fk(1) + QStringLiteral("/KOM_100003.xml.~ab12"));
        QVERIFY(kom.open(QIODevice::WriteOnly));
        kom.close();
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        const QStringList ostalo = izdat ? QStringList{QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}
                                         : QStringList{QStringLiteral("ART_100001.xml")};
        QCOMPARE(QDir(fk(1)).entryList(QDir::Files | QDir::Hidden), ostalo);
        const bool upozorava = izdat && !upisan;
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorava ? UPOZORENJE_KASA1 : QString());
        QCOMPARE(NaplataDnevnik::upozorenje(15).isEmpty(), !upozorava);   // its file alone
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), upozorava ? 1 : 0);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorava ? UPOZORENJE_KASA1 : QString());
        if (upisan)
            return;

        // Till 2 pays the bill (after the warning when the receipt left).
        const Ishod r = NaplataPosao::naplati(db2, zahtev(2));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        kasa(1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
    }

    // Till 1 was killed before the rename of its receipt and starts while
    // the database cannot be reached: the receipt's row cannot go, so its
    // line and its temporary file stay too (the evidence that it never
    // left).  The next start with the database clears all three, and no
    // till warns.
    void oporavakBezBaze()
    {
        kasa(1);
        {
            QProcess dete;
            QVERIFY(zaustavi(dete, TACKE.at(0)));
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        const QStringList privremeni = QDir(fk(1)).entryList({QStringLiteral("RAC_100001.xml.~*")}, QDir::Files);
        QCOMPARE(privremeni.size(), 1);
        NaplataDnevnik::oporavi(QSqlDatabase(), 1, fk(1));
        QCOMPARE(QDir(fk(1)).entryList({QStringLiteral("RAC_*")}, QDir::Files), privremeni);
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList{QStringLiteral("RAC_100001.xml")});

        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QCOMPARE(QDir(fk(1)).entryList({QStringLiteral("RAC_*")}, QDir::Files), QStringList());
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
    }

    // A database whose journal rows were one per till, file name and bill
    // gets the rows of their own from the schema step: its row keeps
    // warning, the line of that receipt (written by the older version, with
    // no mark of its own) handed over again finds it, and the settlement of
    // its whole bill ends it (nothing says what it carried: a round settled
    // leaves the rest warning); a settlement of another bill, with a
    // receipt or cashless, does not.
    void staraBaza()
    {
        // The table as a new site has it again afterwards: the functions
        // that run next test the schema's own keys.
        const auto nova = qScopeGuard([this] {
            Baza::izvrsi(db1, QStringLiteral("DROP TABLE IF EXISTS naplata_dnevnik"));
            Shema::napraviTabele(db1);
        });
        Baza::izvrsi(db1, QStringLiteral("DROP TABLE naplata_dnevnik"));
        Baza::izvrsi(db1, QStringLiteral(
            "CREATE TABLE naplata_dnevnik (rbr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Kada DATETIME NOT NULL,"
            " Racun INT NOT NULL, STO INT DEFAULT 0, BrojKase INT NOT NULL, FajlArtikala VARCHAR(100) NULL,"
            " FajlRacuna VARCHAR(100) NOT NULL, Razlog TEXT NULL, Naplacen INT NOT NULL DEFAULT 0,"
            " UNIQUE KEY ux_naplata_dnevnik (BrojKase, FajlRacuna, Racun), KEY ix_naplata_dnevnik_racun (Racun, Naplacen))"));
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog)"
            " VALUES ('2026-12-12 14:30:15', 15, 3, 1, 'ART_100001.xml', 'RAC_100001.xml', 'kvar')"));
        Shema::napraviTabele(db1);
        kasa(1);
        upisiDnevnik(LINIJA15);
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 1);
        const QString upozorenje = upozorenjeZa({QStringLiteral("RAC_100001.xml na kasi 1")});
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorenje);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);

        // Two receipts of one fixed name now have a row each.
        for (const QString& oznaka : {QStringLiteral("a"), QStringLiteral("b")})
            Baza::izvrsi(db1, QStringLiteral(
                "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna, Oznaka) VALUES (NOW(), 16, 1, 'racun.inp', :O)"),
                {{QStringLiteral("O"), oznaka}});

        // The settlement of another bill (21 with a receipt, 22 cashless)
        // leaves it as it is, at every till.
        for (int racun : {21, 22}) {
            const int sto = racun - 17;
            const QVariantMap p{{QStringLiteral("B"), racun}, {QStringLiteral("S"), sto}};
            Baza::izvrsi(db1, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (:S, :B)"), p);
            Baza::izvrsi(db1, QStringLiteral(
                "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
                " VALUES (:B, '2026-12-12', '12:00:00', 1, 1, :S, 1)"), p);
            Baza::izvrsi(db1, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
                " KONOBAR, STO, Sank) SELECT :B, 1, rbr, 1, 120, 120, Tarifa, PDV, 1, :S, 1 FROM artikli WHERE rbr = 7"), p);
            kasa(2);
            gatewayUzima(fk(2));
            NaplataPosao::Zahtev z = zahtev(2);
            z.racun = racun;
            z.sto = sto;
            z.iznosi.ukupno = z.iznosi.gotovina = NaplataPosao::stavke(db2, racun, Opseg::CeoRacun, 0).ukupno;
            if (racun == 22) {
                z.tipKase = QStringLiteral("4");
                z.bezgotovinski = QStringLiteral("1");
            }
            const Ishod r = NaplataPosao::naplati(db2, z);
            QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
            QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
            kasa(1);
            QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorenje);
        }
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0 AND Racun = 15")), 1);

        Ishod r = plati(2, QStringLiteral("2"), QStringLiteral("T2"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        gatewayUzima(fk(2));
        r = plati(2, QStringLiteral("2"), QStringLiteral("C"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
    }

    // A power cut tore the last line of till 1's journal: the line of bill
    // 16, whose receipt therefore never left, reached the disk up to a byte
    // count.  The next receipt's line (bill 15, the till killed after its
    // delivery) does not continue it: bill 15 is warned, also from the file
    // alone, bill 16 is not, and bill 17's whole line before it still warns.
    void pokidanaLinija_data() { redoviPokidanih(); }

    void pokidanaLinija()
    {
        QFETCH(int, bajtova);
        kasa(1);
        upisiDnevnik(LINIJA17 + pokidana(bajtova));
        QProcess dete;
        QVERIFY(zaustavi(dete, TACKE.at(2)));
        dete.kill();
        QVERIFY(dete.waitForFinished());

        QVERIFY(NaplataDnevnik::upozorenje(15).contains(QStringLiteral("RAC_100001.xml")));
        QCOMPARE(NaplataDnevnik::upozorenje(16), QString());
        QVERIFY(NaplataDnevnik::upozorenje(17).contains(QStringLiteral("RAC_100008.xml")));
        QFile f(NaplataDnevnik::putanja());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linije = f.readAll().split('\n');
        QCOMPARE(linije.size(), 3);
        QCOMPARE(linije.at(0) + '\n', LINIJA17);
        QVERIFY2(linije.at(1).startsWith("2026-12-12 14:30:15\tNEEVIDENTIRAN\t15\t3\t1\tART_100001.xml\tRAC_100001.xml\t"),
                 linije.at(1).constData());
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), UPOZORENJE_KASA1);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 16), QString());
        QVERIFY(NaplataDnevnik::upozorenje(db2, 17).contains(QStringLiteral("RAC_100008.xml na kasi 1")));
    }

    // A journal written by a version that appended to a torn line: the line
    // is read from the start of the record it holds, so the receipt of bill
    // 15 warns and bill 16's torn start is not taken for a receipt.
    void nastavljenaLinija_data() { redoviPokidanih(); }

    void nastavljenaLinija()
    {
        QFETCH(int, bajtova);
        kasa(1);
        upisiDnevnik(LINIJA17 + pokidana(bajtova) + LINIJA15);
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList{QStringLiteral("RAC_100001.xml")});
        QCOMPARE(NaplataDnevnik::neevidentirani(16), QStringList());
        QCOMPARE(NaplataDnevnik::neevidentirani(17), QStringList{QStringLiteral("RAC_100008.xml")});
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(Baza::vrednost(db1, QStringLiteral(
                     "SELECT GROUP_CONCAT(Racun ORDER BY Racun) FROM naplata_dnevnik")).toString(),
                 QStringLiteral("15,17"));
    }

    // The journal cannot be written -- its file, or its table -- so the
    // receipt does not leave: nothing is delivered, nothing settled, the
    // message says why, and "Račun" may be tapped again.
    void dnevnikNeUpisiv_data()
    {
        QTest::addColumn<bool>("uBazi");
        QTest::newRow("the till's file") << false;
        QTest::newRow("the database") << true;
    }

    void dnevnikNeUpisiv()
    {
        QFETCH(bool, uBazi);
        kasa(1);
        if (uBazi)
            Baza::izvrsi(db1, QStringLiteral(
                "CREATE TRIGGER dnevnik_kvar BEFORE INSERT ON naplata_dnevnik FOR EACH ROW"
                " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'dnevnik zaključan'"));
        else
            QVERIFY(QDir().mkpath(NaplataDnevnik::putanja()));   // no file can be written there, also as root
        const auto popravi = qScopeGuard([this] {
            Baza::izvrsi(db1, QStringLiteral("DROP TRIGGER IF EXISTS dnevnik_kvar"));
            QDir(NaplataDnevnik::putanja()).removeRecursively();
        });
        const Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(!r.zakljucava());
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n"
                                                    "Fajl RAC_100001.xml nije isporučen"))
                     && r.poruka.contains(uBazi ? QStringLiteral("dnevnik fiskalnih računa u bazi nije upisan: "
                                                                 "dnevnik zaključan")
                                                : NaplataDnevnik::putanja()),
                 qPrintable(r.poruka));
        QCOMPARE(QDir(fk(1)).entryList({QStringLiteral("RAC_*")}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
        if (uBazi)
            QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList());
    }

    // A delivery refused after its intent was written (the gateway has not
    // taken a file of its name) takes back its own row alone: till 2's
    // intent, written in the meantime, still warns.
    void odbijenaIsporukaBriseSvoj()
    {
        kasa(1);
        Sat::preskociPauze(true);
        QFile tudji(fk(1) + QStringLiteral("/RAC_100001.xml"));
        QVERIFY(tudji.open(QIODevice::WriteOnly));
        tudji.close();
        UredjajFajl::preImenovanja = [this](const QString& ime) {
            if (ime.startsWith(QStringLiteral("RAC_")))
                Baza::izvrsi(db2, QStringLiteral(
                    "INSERT INTO naplata_dnevnik (Kada, Racun, BrojKase, FajlRacuna, Oznaka) VALUES"
                    " (NOW(), 15, 2, 'RAC_100005.xml', 'kasa2')"));
        };
        const auto vrati = qScopeGuard([] {
            UredjajFajl::preImenovanja = nullptr;
            Sat::preskociPauze(false);
        });
        const Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(Baza::vrednost(db1, QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS(' ', BrojKase, FajlRacuna, Naplacen)) FROM naplata_dnevnik")).toString(),
                 QStringLiteral("2 RAC_100005.xml 0"));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenjeZa({QStringLiteral("RAC_100005.xml na kasi 2")}));
    }

    // The server went silent while the receipt's intent was on its way: the
    // till gave the receipt up (nothing delivered, nothing settled), and the
    // row the server wrote all the same goes when it answers again, or at
    // the till's next start: no till warns of a receipt that never left.
    void namereOdustala_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("the server answers again") << false;
        QTest::newRow("the next start") << true;
    }

    void namereOdustala()
    {
        QFETCH(bool, start);
        kasa(1);
        NaplataDnevnik::posleNamere = [] { throw BazaGreska(QStringLiteral("Lost connection"), 2013); };
        auto bezKvara = qScopeGuard([] { NaplataDnevnik::posleNamere = nullptr; });
        Ishod r = NaplataPosao::naplati(db1, zahtev(1));
        bezKvara.dismiss();
        NaplataDnevnik::posleNamere = nullptr;
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(QDir(fk(1)).entryList({QStringLiteral("RAC_*")}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 1);
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList());

        if (start) {
            NaplataDnevnik::oporavi(db1, 1, fk(1));
        } else {
            QVERIFY(NaplataDnevnik::imaNeposlatih());
            QString greska;
            QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        }
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());

        // A start leaves nothing of it; the bill is paid as any other.
        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
        gatewayUzima(fk(1));
        r = NaplataPosao::naplati(db1, zahtev(1));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
    }

    // The whole bill's receipt left and was not recorded; then the bill is
    // paid in parts at the same till (the split part, rounds), in either
    // order: a part's settlement settles its own items alone, so the
    // receipt still warns about the rest of the bill, in the till's file
    // (read alone) as in the database and at the other till, until the last
    // part is paid.
    void deloviCelogRacuna_data()
    {
        QTest::addColumn<QStringList>("delovi");
        QTest::newRow("the split part, then the rest") << QStringList{"P", "C"};
        QTest::newRow("rounds 1 and 2, then round 3") << QStringList{"T1", "T2", "T3"};
        QTest::newRow("round 3, then rounds 2 and 1") << QStringList{"T3", "T2", "T1"};
    }

    void deloviCelogRacuna()
    {
        QFETCH(QStringList, delovi);
        naplataBezEvidencije(1, db1);
        if (delovi.contains(QStringLiteral("P")))
            Baza::izvrsi(db1, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 15 AND Tura = 3"));
        for (qsizetype i = 0; i < delovi.size(); ++i) {
            kasa(1);
            gatewayUzima(fk(1));
            const Ishod r = plati(1, QStringLiteral("2"), delovi.at(i));
            QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
            const bool poslednji = i == delovi.size() - 1;
            const QString upozorenje = poslednji ? QString() : UPOZORENJE_KASA1;
            QCOMPARE(NaplataDnevnik::neevidentirani(15),
                     poslednji ? QStringList() : QStringList{QStringLiteral("RAC_100001.xml")});
            QCOMPARE(NaplataDnevnik::upozorenje(15), upozorenje);   // its file alone
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), poslednji ? 0 : 1);
            QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorenje);
            kasa(2);
            QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        }
    }

    // A cashless settlement issues no receipt of its own; of a bill whose
    // receipt left unrecorded it ends that receipt's warning like any other.
    void bezgotovinskaZatvara()
    {
        naplataBezEvidencije(1, db1);
        kasa(2);
        NaplataPosao::Zahtev z = zahtevDela(db2, 2, fk(2), QStringLiteral("4"), QStringLiteral("C"));
        z.bezgotovinski = QStringLiteral("1");
        const Ishod r = NaplataPosao::naplati(db2, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(QDir(fk(2)).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik")), 15);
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
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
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
                 QStringLiteral("Pažnja: za račun 15 je već izdat fiskalni račun (RAC_100001.xml na kasi 1: ceo račun, "
                                "iznos 3,577.50; RAC_100002.xml na kasi 1: ceo račun, iznos 3,577.50; RAC_100001.xml "
                                "na kasi 2: ceo račun, iznos 3,577.50), a naplata nije evidentirana u bazi.\nProverite "
                                "na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo."));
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

    // Bill 15 paid in parts: till 1 is killed after the receipt of one part
    // (a round or the split part) left, before its settlement committed.
    // Till 2, warned about what that receipt carried, pays another part:
    // that settlement ends no receipt but its own, so every till still warns
    // about the first part, also after till 1 started again, until the part
    // itself is paid.
    void deoNeZatvaraDrugi_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("deo");     // what till 1 paid when it was killed
        QTest::addColumn<QString>("drugi");   // what till 2 pays after the warning
        QTest::addColumn<QString>("navod");   // how the warning names till 1's receipt
        QTest::newRow("HCP, round 1, then round 2")
            << "2" << "T1" << "T2" << "RAC_100001.xml na kasi 1: tura 1, iznos 2,650.00";
        QTest::newRow("HCP, the split part, then round 1")
            << "2" << "P" << "T1" << "RAC_100001.xml na kasi 1: deo računa, iznos 307.50";
        QTest::newRow("Geneko, round 2, then round 1")
            << "4" << "T2" << "T1" << "racun.inp na kasi 1: tura 2, iznos 620.00";
        QTest::newRow("INT Raster, the split part, then round 2")
            << "6" << "P" << "T2" << "komanda.txt na kasi 1: deo računa, iznos 307.50";
        QTest::newRow("FP 600, round 3, then round 1")
            << "8" << "T3" << "T1" << "komanda.txt na kasi 1: tura 3, iznos 307.50";
    }

    void deoNeZatvaraDrugi()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, deo);
        QFETCH(QString, drugi);
        QFETCH(QString, navod);
        if (deo == QLatin1String("P"))
            Baza::izvrsi(db1, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 15 AND Tura = 3"));
        kasa(1);
        {
            QProcess dete;
            QVERIFY(zaustavi(dete, TACKE.at(2), tipKase, deo));
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        const QString upozorenje = upozorenjeZa({navod});
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);

        Ishod r = plati(2, tipKase, drugi);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0 AND BrojKase = 1")), 1);

        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorenje);
        QCOMPARE(NaplataDnevnik::upozorenje(15), upozorenje);   // its file alone

        // The part itself paid (after the warning): nobody warns.
        gatewayUzima(fk(2));
        r = plati(2, tipKase, deo);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        kasa(1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
    }

    // A gateway of one fixed name gets every receipt of till 1 under it.
    // Round 1's receipt left and was not recorded (the connection lost); the
    // gateway took it; round 2's receipt is then under way when till 1 is
    // killed: before its rename, or after its delivery.  Each delivery has
    // its row: till 2 warns about both; till 1 started again clears round
    // 2's receipt that never left and leaves round 1's warning alone; a
    // settlement of round 3 ends neither; each round's own ends its own.
    void istoImeDveIsporuke_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QString>("tacka");
        for (const auto& [porodica, tip, fajl] : {std::tuple{"Geneko", "4", "racun.inp"},
                                                  std::tuple{"INT Raster", "6", "komanda.txt"},
                                                  std::tuple{"FP 600", "8", "komanda.txt"}}) {
            QTest::addRow("%s, before the rename", porodica) << tip << fajl << TACKE.at(0);
            QTest::addRow("%s, after the delivery", porodica) << tip << fajl << TACKE.at(2);
        }
    }

    void istoImeDveIsporuke()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, fajl);
        QFETCH(QString, tacka);
        const bool izdat = tacka != TACKE.at(0);
        kasa(1);
        {
            QProcess dete;
            QVERIFY(zaustavi(dete, tacka, tipKase, QStringLiteral("T1!,T2")));
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        const QString prvi = fajl + QStringLiteral(" na kasi 1: tura 1, iznos 2,650.00");
        const QString drugi = fajl + QStringLiteral(" na kasi 1: tura 2, iznos 620.00");
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 2);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenjeZa({prvi, drugi}));

        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        // The start took back the row of the receipt that never left, no other.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), izdat ? 2 : 1);
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        const QStringList posleStarta = izdat ? QStringList{prvi, drugi} : QStringList{prvi};
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), upozorenjeZa(posleStarta));
        QCOMPARE(NaplataDnevnik::upozorenje(15), upozorenjeZa(posleStarta));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenjeZa(posleStarta));

        Ishod r = plati(2, tipKase, QStringLiteral("T3"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenjeZa(posleStarta));
        gatewayUzima(fk(2));
        r = plati(2, tipKase, QStringLiteral("T2"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenjeZa({prvi}));
        gatewayUzima(fk(2));
        r = plati(2, tipKase, QStringLiteral("T1"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        kasa(1);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
    }

    // The gateway of one fixed name has not taken round 1's receipt yet when
    // round 2 is paid: round 2's delivery is refused, and round 1's settled
    // receipt does not warn again at any till.
    void istoImeOdbijeno_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::newRow("Geneko") << "4";
        QTest::newRow("INT Raster") << "6";
        QTest::newRow("FP 600") << "8";
    }

    void istoImeOdbijeno()
    {
        QFETCH(QString, tipKase);
        Sat::preskociPauze(true);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(false); });
        Ishod r = plati(1, tipKase, QStringLiteral("T1"));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        r = plati(1, tipKase, QStringLiteral("T2"));
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (KasaKojaPada::jeste(argc, argv))
        return KasaKojaPada::radi(argc, argv);
    TstNaplataDnevnik t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_naplata_dnevnik.moc"
