// A living till keeps its gateway folder's claim across every reopened
// connection; one that falls silent loses it within its session's limit.
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "podrska/veza_okvir.h"

using namespace VezaTest;

class TstVezaFolder : public VezaTest::Okvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { pospremi(); }
    void cleanupTestCase() { zavrsi(); }

    // A living till keeps its gateway folder when the connection that holds
    // its lock is opened anew -- its session killed, the server restarted --
    // whether a delivery or its keep-alive opens it: it takes its lock again,
    // and a second till given the same folder is refused.
    void ponovoPovezanaKasaDrziFolder_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("isporukom");
        QTest::newRow("session killed, a delivery") << false << true;
        QTest::newRow("session killed, idle") << false << false;
        QTest::newRow("server restarted, a delivery") << true << true;
        QTest::newRow("server restarted, idle") << true << false;
    }
    void ponovoPovezanaKasaDrziFolder()
    {
        QFETCH(bool, restart);
        QFETCH(bool, isporukom);
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        ZauzeceFoldera::postaviKasu(KASA, {}, db, 3);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(db, KASA).ok);
        QCOMPARE(drziFolder(), drziKasa(KASA));

        if (restart) {
            QVERIFY2(restartuj(), qPrintable(m_server->greska()));
        } else {
            const QSqlDatabase brava = QSqlDatabase::database(Baza::imeSamostalne(db), false);
            ubij(idVeze(brava));
        }
        QTRY_COMPARE(drziFolder(), slobodan(KASA));
        if (isporukom) {
            const Isporuka d = isporuci(db, KASA);
            QVERIFY2(d.ok, qPrintable(d.greska));
            QCOMPARE(drziFolder(), drziKasa(KASA));
        } else {
            QTRY_COMPARE(drziFolder(), drziKasa(KASA));
        }
        drugaKasaOdbijena();
    }

    // A network cut the server never learnt of: the till gave its
    // connection up, the server still keeps the session that holds the
    // till's lock.  Once the network is back, the till ends that session of
    // its own and takes its lock in the new one before its delivery.
    void prekinutaMrezaKasaDrziFolder()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase kasa = krozProksi(proksi, QStringLiteral("prekinuta_kasa"));
        const auto vrati = qScopeGuard([&] {
            ZauzeceFoldera::postaviKasu(0);
            proksi.utisaj(false);
        });
        ZauzeceFoldera::postaviKasu(KASA, {}, kasa);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(kasa, KASA).ok);
        const int stara = idVeze(QSqlDatabase::database(Baza::imeSamostalne(kasa), false));
        const auto sesija = [&] {
            return broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(stara));
        };

        proksi.utisaj(true);
        QVERIFY(!isporuci(kasa, KASA).ok);
        proksi.utisaj(false, false);
        QCOMPARE(sesija(), 1);
        QCOMPARE(drziFolder(), drziKasa(KASA));

        const Isporuka d = isporuci(kasa, KASA);
        QVERIFY2(d.ok, qPrintable(d.greska));
        QCOMPARE(sesija(), 0);
        QCOMPARE(drziFolder(), drziKasa(KASA));
        drugaKasaOdbijena();
    }

    // An idle till keeps the session that holds its lock within that
    // session's limit (the limit is that session's alone): the same session
    // still holds the lock after several keep-alives, well past the limit.
    void mirnaKasaDrziSesiju()
    {
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        ZauzeceFoldera::postaviKasu(KASA, {}, db, 2);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        const QSqlDatabase brava = QSqlDatabase::database(Baza::imeSamostalne(db), false);
        QCOMPARE(Baza::vrednost(brava, QStringLiteral("SELECT @@SESSION.wait_timeout")).toInt(), 2);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT @@SESSION.wait_timeout")).toInt(),
                 broj(QStringLiteral("SELECT @@GLOBAL.wait_timeout")));
        const int sesija = idVeze(brava);
        // The statements that session has run (the server numbers each one);
        // 0 once it is gone.
        QSet<int> upiti;
        const auto josUpita = [&] {
            upiti.insert(broj(QStringLiteral("SELECT QUERY_ID FROM information_schema.PROCESSLIST WHERE ID = %1")
                                  .arg(sesija)));
            return upiti.contains(0) || upiti.size() > 6;
        };
        // Six keep-alives take twice the limit.
        QTRY_VERIFY_WITH_TIMEOUT(josUpita(), 60000);
        QVERIFY(!upiti.contains(0));
        QCOMPARE(drziFolder(), drziKasa(KASA));
    }

    // A till whose network falls silent (no close reaches the server) lets
    // its gateway folder go within its session's limit; the next till given
    // the folder claims it and delivers.
    void tihaKasaPustaFolder()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase tiha = krozProksi(proksi, QStringLiteral("tiha_kasa"));
        const auto vrati = qScopeGuard([&] {
            ZauzeceFoldera::postaviKasu(0);
            proksi.utisaj(false);
        });
        ZauzeceFoldera::postaviKasu(KASA, {}, tiha, 2);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(tiha, KASA).ok);
        QCOMPARE(drziFolder(), drziKasa(KASA));

        proksi.utisaj(true);
        QTRY_COMPARE_WITH_TIMEOUT(drziFolder(), slobodan(KASA), 60000);
        Baza::izvrsi(admin, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (2)"));
        ZauzeceFoldera::postaviKasu(2, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        // The gateway took till 1's file.
        for (const QString& f : QDir(m_fk).entryList({QStringLiteral("KOM_*")}, QDir::Files))
            QVERIFY(QFile::remove(m_fk + u'/' + f));
        const Isporuka d = isporuci(db, 2);
        QVERIFY2(d.ok, qPrintable(d.greska));
        QCOMPARE(drziFolder(), drziKasa(2));
    }

};

QTEST_GUILESS_MAIN(TstVezaFolder)
#include "tst_veza_folder.moc"
