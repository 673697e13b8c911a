// What a restore's check refuses before anything changes: a document
// counter that leaves no room for the next document, a file that is not a
// regular file, a statement the server would not take whole, and a file
// that grew after its check.

#include "kod/baza/baza.h"
#include "kod/baza/akcija_greska.h"
#include "kod/baza/brojaci.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QtTest>

using namespace BekapPosao;

class TstVracanjeProvera : public KucaBekapa::Test {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pripremi();
    }

    void cleanup()
    {
        for (const char* s : {"_#vracanje", "_#stari"})
            TestBaza::ukloniBazu(m_db, TestBaza::imeBaze() + QLatin1String(s));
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
};

QTEST_MAIN(TstVracanjeProvera)
#include "tst_vracanje_provera.moc"
