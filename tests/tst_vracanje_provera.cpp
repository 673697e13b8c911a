// What a restore's check refuses before anything changes: a document
// counter that leaves no room for the next document, a file that is not a
// regular file, a statement the server would not take whole, and a file
// that grew after its check.

#include "kod/baza/baza.h"
#include "kod/baza/akcija_greska.h"
#include "kod/baza/brojaci.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/posao/servis/bekap_provera.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace BekapPosao;

class TstVracanjeProvera : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pripremi();
    }

    // A failed check leaves no scratch database to the next test.
    void cleanup()
    {
        ukloniRadneBaze();
    }

    // A file whose document counter has no room for the next document
    // (after it every new bill, or invoice, would fail) is refused naming
    // the counter; an invoice to a partner takes two numbers.  One with
    // room is restored, and its next document is numbered.
    void brojacDokumenta_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<qint64>("vrednost");
        QTest::addColumn<QString>("greska");   // empty: restored
        const auto nema = [](const char* kolona, qint64 v, int korak) {
            return QStringLiteral("tabela broj nema mesta za sledeći dokument: brojač %1 u fajlu je %2 (sledeći"
                                  " dokument je %3), a kolona %1 prima najviše 2147483647")
                .arg(QLatin1String(kolona)).arg(v).arg(v + korak);
        };
        QTest::newRow("bills at the limit") << "Zadyzenje" << qint64(2147483647) << nema("Zadyzenje", 2147483647, 1);
        QTest::newRow("bills one short of it") << "Zadyzenje" << qint64(2147483646) << QString();
        QTest::newRow("invoices one short of it") << "Faktura" << qint64(2147483646) << nema("Faktura", 2147483646, 2);
        QTest::newRow("invoices two short of it") << "Faktura" << qint64(2147483645) << QString();
        QTest::newRow("goods receipts at the limit") << "BrojPrijemnica" << qint64(2147483647)
                                                     << nema("BrojPrijemnica", 2147483647, 1);
    }
    void brojacDokumenta()
    {
        QFETCH(QString, kolona);
        QFETCH(qint64, vrednost);
        QFETCH(QString, greska);
        napuniKucu();
        Baza::izvrsi(m_db, QStringLiteral("UPDATE broj SET %1 = %2").arg(kolona).arg(vrednost));
        const QByteArray d = procitaj(bekap(QStringLiteral("brojac.sql")));
        if (!greska.isEmpty()) {
            odbijen(QStringLiteral("brojac.sql"), d, greska);
            return;
        }
        Baza::izvrsi(m_db, QStringLiteral("UPDATE broj SET %1 = 0").arg(kolona));
        const Rezultat r = vrati(m_db, m_dir.filePath(QStringLiteral("bu/brojac.sql")));
        QVERIFY2(r.ok, qPrintable(r.greska));
        if (kolona == QLatin1String("Zadyzenje")) {
            int broj = 0;
            Baza::akcijaIliGreska(m_db, [&] { broj = Brojaci::sledeciBroj(m_db, BrojDokumenta::Zadyzenje); });
            QCOMPARE(qint64(broj), vrednost + 1);
        } else {
            QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT %1 FROM broj").arg(kolona)).toLongLong(), vrednost);
        }
    }

    // Only a regular file is opened: a FIFO (opening it for reading would
    // wait for a writer, and the screen's question opens the file first)
    // or a folder chosen as the backup is refused at once, naming why.
    void nijeObicanFajl_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a FIFO") << true;
        QTest::newRow("a folder") << false;
    }
    void nijeObicanFajl()
    {
        QFETCH(bool, fifo);
        napuniKucu();
        const QString ime = fifo ? QStringLiteral("fifo.sql") : QStringLiteral("folder.sql");
        const QString put = m_dir.filePath(ime);
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(put).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(put));
        // A reader that opens the FIFO waiting for a writer (a blocking
        // open) would hang the test: once the restore has not come back for
        // long, the FIFO is opened for writing, which lets that reader go,
        // and the hang is told as the fault it is.  A restore that refuses
        // the FIFO without waiting comes back long before.
        std::mutex m;
        std::condition_variable cv;
        bool gotovo = false;
        bool pusten = false;
        std::thread cuvar;
        if (fifo)
            cuvar = std::thread([&] {
                std::unique_lock l(m);
                auto cekaj = std::chrono::seconds(60);
                while (!cv.wait_for(l, cekaj, [&] { return gotovo; })) {
                    const int fd = ::open(QFile::encodeName(put).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        pusten = true;
                        ::close(fd);
                    }
                    cekaj = std::chrono::seconds(1);
                }
            });
        const QString pre = otisak();
        const QString pitanje = pitanjeVracanja(put, TestBaza::imeBaze());
        const Rezultat r = vrati(m_db, put);
        {
            std::lock_guard l(m);
            gotovo = true;
        }
        cv.notify_all();
        if (cuvar.joinable())
            cuvar.join();
        QVERIFY2(!pusten, "the FIFO was opened waiting for a writer");
        QCOMPARE(pitanje, QStringLiteral("Vratiti bazu iz backup-a \"%1\"? Sve sadašnje promene biće zamenjene.").arg(put));
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, QStringLiteral("Backup \"%1\" nije vraćen: to nije običan fajl. Baza nije promenjena.").arg(ime));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }

    // What is restored is exactly what was checked: a statement appended
    // while the check still reads the file (past the end the check had
    // found complete) refuses it.
    void rastaoTokomProvere()
    {
        napuniKucu();
        const QString fajl = bekap(QStringLiteral("rastao.sql"));
        const QByteArray d = procitaj(fajl);
        Baza::izvrsi(m_db, QStringLiteral("DELETE FROM konobar WHERE rbr = 2"));
        const QString pre = otisak();
        const Rezultat r = vrati(m_db, fajl, [&](const QString& faza, int procenat) {
            if (faza == QLatin1String("provera fajla") && procenat == 0)
                upisi(fajl, d + "INSERT INTO `nalozi` VALUES (5,5,NULL,'x');\n");
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.greska, QStringLiteral("Backup \"rastao.sql\" nije vraćen: fajl je promenjen dok je proveravan."
                                          " Baza nije promenjena."));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }

    // A statement longer than the server takes (max_allowed_packet, below
    // the reader's own bound) refuses the file at its check, naming the
    // server's limit, rather than losing the connection half-way -- also
    // one a few bytes shorter than the limit in the file, which the
    // restore sends longer, its columns named.
    void predugaZaServer_data()
    {
        QTest::addColumn<int>("kraca");
        QTest::newRow("longer than the limit in the file") << 0;
        QTest::newRow("under the limit in the file, over it with its columns named") << 8;
    }
    void predugaZaServer()
    {
        QFETCH(int, kraca);
        namespace P = Provera::detalj;
        const qint64 paket = Baza::vrednost(m_db, QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
        QVERIFY(paket > 0);
        struct Granica {
            const qsizetype pre = P::najvecaNaredba;
            ~Granica() { P::najvecaNaredba = pre; }
        } granica;
        P::najvecaNaredba = std::max<qsizetype>(P::najvecaNaredba, paket + (qsizetype(2) << 20));
        napuniKucu();
        QByteArray d = procitaj(bekap(QStringLiteral("paket.sql")));
        const qsizetype umetak = d.lastIndexOf("UNLOCK TABLES;") + 14;
        QVERIFY(umetak > 14);
        const QByteArray pocetak = "INSERT INTO `nalozi` VALUES (1,1,NULL,'";
        const QByteArray naredba = pocetak + QByteArray(paket - kraca - pocetak.size() - 3 + (kraca ? 0 : 3), 'n') + "');";
        QVERIFY(naredba.size() <= paket || !kraca);
        d.insert(umetak, "\n" + naredba + "\n");
        const QString ime = QStringLiteral("paket.sql");
        upisi(m_dir.filePath(ime), d);
        d.clear();
        const QString pre = otisak();
        const Rezultat r = vrati(m_db, m_dir.filePath(ime));
        QVERIFY(!r.ok);
        const QString mb = QString::number(double(paket) / (1 << 20), 'g', 3);
        QVERIFY2(r.greska.endsWith(QStringLiteral(" je duža nego što server baze prima (max_allowed_packet = %1 MB)."
                                                  " Baza nije promenjena.").arg(mb)),
                 qPrintable(r.greska));
        QCOMPARE(otisak(), pre);
        QCOMPARE(radneBaze(), QStringList());
    }
};

QTEST_MAIN(TstVracanjeProvera)
#include "tst_vracanje_provera.moc"
