// A living till keeps its gateway folder's claim across every reopened
// connection; one that falls silent loses it within its session's limit.
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "podrska/veza_okvir.h"

#include <QSemaphore>
#include <QThread>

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
        // A delivery's case keeps no session from the timer meanwhile (its
        // first keep-alive is 20 s away): the delivery alone takes the lock.
        ZauzeceFoldera::postaviKasu(KASA, {}, db, isporukom ? ZauzeceFoldera::TISINA : 3);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(db, KASA).ok);
        QCOMPARE(drziFolder(), drziKasa(KASA));
        const int prva = sesijaBrave;

        if (restart) {
            QVERIFY2(restartuj(), qPrintable(m_server->greska()));
        } else {
            ubij(prva);
        }
        if (isporukom) {
            QTRY_COMPARE(drziFolder(), slobodan(KASA));
            const Isporuka d = isporuci(db, KASA);
            QVERIFY2(d.ok, qPrintable(d.greska));
        } else {
            // The keep-alive finds the session gone and takes the lock in a new one.
            QTRY_VERIFY(sesijaBrave != prva);
        }
        QCOMPARE(drziFolder(), drziKasa(KASA));
        QVERIFY(sesijaBrave != prva);
        drugaKasaOdbijena();
    }

    // The server ends the session that holds a delivering till's lock in
    // the middle of a delivery, and a second till given the same folder
    // starts right then and takes it as a gone till's: the first till's
    // file does not leave (it finds its lock's session gone before the
    // file's rename, takes its lock back and reads the claim again), it is
    // refused from then on, and no name reaches the gateway twice.
    void ubijenaSesijaUTokuIsporuke()
    {
        // Till 2's numbers go on where till 1 is writing: a file of both
        // tills in the same instant would take the same name.
        Baza::izvrsi(admin, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPKom) VALUES (2, 100002)"));
        const QSqlDatabase kasa2 = TestBaza::jos(QStringLiteral("kasa2"));
        QStringList primljeno;   // every name the gateway took, in order
        bool upala = false;
        const auto vrati = qScopeGuard([] {
            UredjajFajl::preImenovanja = nullptr;
            UredjajFajl::posleImenovanja = nullptr;
            ZauzeceFoldera::postaviKasu(0);
        });
        UredjajFajl::posleImenovanja = [&](const QString& ime) {
            primljeno << ime;
            QFile::remove(m_fk + u'/' + ime);
        };
        UredjajFajl::preImenovanja = [&](const QString& ime) {
            if (upala || ime != QLatin1String("KOM_100003.xml"))
                return;
            upala = true;
            ubij(sesijaBrave);
            QTRY_COMPARE(drziFolder(), slobodan(KASA));
            ZauzeceFoldera::postaviKasu(2, {}, kasa2);
            QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
            QVERIFY(isporuci(kasa2, 2).ok);
            ZauzeceFoldera::postaviKasu(KASA, {}, db);
        };
        ZauzeceFoldera::postaviKasu(KASA, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(db, KASA).ok);
        QVERIFY(isporuci(db, KASA).ok);
        for (int i = 0; i < 3; ++i) {
            const Isporuka d = isporuci(db, KASA);
            QVERIFY(!d.ok);
            QVERIFY2(d.greska.contains(QStringLiteral("piše i kasa 2")), qPrintable(d.greska));
        }
        QVERIFY(upala);
        ZauzeceFoldera::postaviKasu(2, {}, kasa2);
        QVERIFY(isporuci(kasa2, 2).ok);
        QCOMPARE(drziFolder(), drziKasa(2));

        QStringList dvaPuta;
        for (const QString& ime : std::as_const(primljeno))
            if (primljeno.count(ime) > 1 && !dvaPuta.contains(ime))
                dvaPuta << ime;
        QCOMPARE(dvaPuta, QStringList());
        QCOMPARE(primljeno, (QStringList{"KOM_100001.xml", "KOM_100002.xml", "KOM_100003.xml", "KOM_100004.xml"}));
    }

    // The server ends the session that holds a delivering till's lock in
    // the middle of a delivery, and another session takes that lock before
    // the till can take it back: the file does not leave, with the reason.
    void ubijenaSesijaBravaZauzeta()
    {
        const auto vrati = qScopeGuard([this] {
            UredjajFajl::preImenovanja = nullptr;
            ZauzeceFoldera::postaviKasu(0);
            Baza::izvrsi(admin, QStringLiteral("DO RELEASE_ALL_LOCKS()"));
        });
        bool upala = false;
        UredjajFajl::preImenovanja = [&](const QString&) {
            if (upala)
                return;
            upala = true;
            ubij(sesijaBrave);
            QTRY_COMPARE(drziFolder(), slobodan(KASA));
            QCOMPARE(Baza::vrednost(admin, QStringLiteral(
                         "SELECT GET_LOCK(CONCAT('qm_kasa_', SHA1(CONCAT_WS(CHAR(10), DATABASE(), :R, :K))), 0)"),
                                    {{QStringLiteral("R"), QSysInfo::machineHostName()}, {QStringLiteral("K"), KASA}})
                         .toInt(),
                     1);
        };
        ZauzeceFoldera::postaviKasu(KASA, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        const Isporuka d = isporuci(db, KASA);
        QVERIFY(upala);
        QVERIFY(!d.ok);
        QVERIFY2(d.greska.contains(QStringLiteral("nije mogla ponovo da uzme svoju bravu")), qPrintable(d.greska));
        QCOMPARE(fajlova(), 1);   // the claim alone
    }

    // A second run of the same till (its number, this computer) while
    // another session holds the till's lock: nothing of this run leaves,
    // with the reason; once that session lets the lock go, the delivery
    // takes it and goes.
    void drugaSesijaDrziBravu()
    {
        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("ista_kasa"));
        const auto vrati = qScopeGuard([&] {
            ZauzeceFoldera::postaviKasu(0);
            Baza::izvrsi(druga, QStringLiteral("DO RELEASE_ALL_LOCKS()"));
        });
        const QString brava = QStringLiteral("CONCAT('qm_kasa_', SHA1(CONCAT_WS(CHAR(10), DATABASE(), :R, :K)))");
        const QVariantMap p{{QStringLiteral("R"), QSysInfo::machineHostName()}, {QStringLiteral("K"), KASA}};
        QCOMPARE(Baza::vrednost(druga, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(brava), p).toInt(), 1);
        const int sesija = idVeze(druga);
        ZauzeceFoldera::postaviKasu(KASA, {}, db);
        ZauzeceFoldera::prijavi(m_fk);
        for (int i = 0; i < 2; ++i) {
            const Isporuka d = isporuci(db, KASA);
            QVERIFY(!d.ok);
            QVERIFY2(d.greska.contains(QStringLiteral("drži druga veza (%1)").arg(sesija)), qPrintable(d.greska));
            QCOMPARE(fajlova(), 1);   // the claim alone
        }
        Baza::izvrsi(druga, QStringLiteral("DO RELEASE_LOCK(%1)").arg(brava), p);
        const Isporuka d = isporuci(db, KASA);
        QVERIFY2(d.ok, qPrintable(d.greska));
        QCOMPARE(drziFolder(), drziKasa(KASA));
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
            proksi.utisaj(false);
            ZauzeceFoldera::postaviKasu(0);
        });
        ZauzeceFoldera::postaviKasu(KASA, {}, kasa);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QVERIFY(isporuci(kasa, KASA).ok);
        const int stara = sesijaBrave;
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
        QCOMPARE(tisinaBrave.load(), 2);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT @@SESSION.wait_timeout")).toInt(),
                 broj(QStringLiteral("SELECT @@GLOBAL.wait_timeout")));
        const int sesija = sesijaBrave;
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
            proksi.utisaj(false);
            ZauzeceFoldera::postaviKasu(0);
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

    // The program's till lets its folders go a minute after it fell silent:
    // the session that holds its lock has that idle limit, the till's other
    // connections the server's.
    void kasaPustaFolderPosleMinuta()
    {
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        tisinaBrave = 0;
        ZauzeceFoldera::postaviKasu(KASA, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QCOMPARE(tisinaBrave.load(), 60);
        QCOMPARE(Baza::vrednost(Baza::druga(db, Baza::imeSamostalne(db)),
                                QStringLiteral("SELECT @@SESSION.wait_timeout")).toInt(),
                 broj(QStringLiteral("SELECT @@GLOBAL.wait_timeout")));
    }

    // A till that starts again while the server still keeps a session of
    // its own from before (its network was cut; the server has not yet
    // ended that session, which holds the till's lock) cannot take its lock
    // at start; once that session is gone it takes the lock before its next
    // delivery, and a second till given the folder is refused.
    void staraSesijaKaseDrziBravu()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase pre = krozProksi(proksi, QStringLiteral("kasa_pre"));
        const auto vrati = qScopeGuard([&] {
            proksi.utisaj(false);
            ZauzeceFoldera::postaviKasu(0);
        });
        ZauzeceFoldera::postaviKasu(KASA, {}, pre);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        const int stara = sesijaBrave;
        proksi.utisaj(true);
        proksi.utisaj(false, false);
        ZauzeceFoldera::postaviKasu(0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(stara)),
                 1);

        ZauzeceFoldera::postaviKasu(KASA, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        // The server ends the old session (its idle limit).
        ubij(stara);
        QTRY_COMPARE(drziFolder(), slobodan(KASA));
        const Isporuka d = isporuci(db, KASA);
        QVERIFY2(d.ok, qPrintable(d.greska));
        QCOMPARE(drziFolder(), drziKasa(KASA));
        drugaKasaOdbijena();
    }

    // A till closed while its server is silent ends within a few seconds
    // (its statements' answer bound is 20 s): what did not reach the server
    // is of a till whose lock the server lets go with that session's limit,
    // and the next till given the folder claims it.  On a working network
    // the close gives the claim and the lock up on the server at once.  The
    // till runs on a thread of its own (as the program's GUI thread), with
    // the program's answer bound, so this one waits on its close.
    void zatvaranjeNaTihojMrezi_data()
    {
        QTest::addColumn<bool>("tiho");
        QTest::newRow("a silent network") << true;
        QTest::newRow("a working network") << false;
    }
    void zatvaranjeNaTihojMrezi()
    {
        QFETCH(bool, tiho);
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const auto vrati = qScopeGuard([&] {
            proksi.utisaj(false);
            ZauzeceFoldera::postaviKasu(0);
        });
        QSemaphore prijavljena, zatvori;
        QString prijava;
        std::atomic<bool> zatvorena{false};
        std::unique_ptr<QThread> kasa(QThread::create([&] {
            const QString ime = QStringLiteral("zatvaranje_kasa");
            try {
                PostavkeVeze p = proksi.postavke();
                p.cekanje = Baza::CEKANJE_ODGOVORA;
                const QSqlDatabase veza = Baza::otvori(ime, p);
                ZauzeceFoldera::postaviKasu(KASA, {}, veza, 3);
                prijava = ZauzeceFoldera::prijavi(m_fk);
            } catch (const BazaGreska& e) {
                prijava = e.poruka();
            }
            prijavljena.release();
            zatvori.acquire();
            ZauzeceFoldera::odjavi();
            zatvorena = true;
            ZauzeceFoldera::postaviKasu(0);
            for (const QString& i : {ime, Baza::imeSamostalne(QSqlDatabase::database(ime, false))}) {
                QSqlDatabase::database(i, false).close();
                QSqlDatabase::removeDatabase(i);
            }
        }));
        const auto kraj = qScopeGuard([&] {
            zatvori.release();
            proksi.utisaj(false);
            kasa->wait();
        });
        kasa->start();
        QVERIFY(prijavljena.tryAcquire(1, 60000));
        QCOMPARE(prijava, QString());
        QCOMPARE(drziFolder(), drziKasa(KASA));
        const int sesija = sesijaBrave;
        const auto sesijaTraje = [&] {
            return broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(sesija));
        };

        if (tiho)
            proksi.utisaj(true);
        zatvori.release();
        QTRY_VERIFY_WITH_TIMEOUT(zatvorena.load(), 12000);
        QVERIFY(!QFile::exists(m_fk + u'/' + ZauzeceFoldera::IME));
        if (tiho) {
            // The server never heard the close: the claim stays, the session
            // that holds the till's lock ends within its limit.
            proksi.utisaj(false, false);
            QTRY_COMPARE_WITH_TIMEOUT(drziFolder(), slobodan(KASA), 30000);
        } else {
            QCOMPARE(drziFolder(), QStringLiteral("Folder ne drži nijedna kasa."));
            QTRY_COMPARE(sesijaTraje(), 0);
        }
        Baza::izvrsi(admin, QStringLiteral("INSERT IGNORE INTO cmd (Broj_Kase) VALUES (2)"));
        ZauzeceFoldera::postaviKasu(2, {}, db);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());
        QCOMPARE(drziFolder(), drziKasa(2));
    }

    // A till whose network falls silent goes on answering: only its lock's
    // thread waits for the network, and this thread's events run on while
    // the keep-alive's interval and the connection's read limit pass many
    // times.  Counted against a clock of another thread: that clock never
    // passes a whole second without a tick of this thread's timer.
    void tihaMrezaNeZaustavljaKasu()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase tiha = krozProksi(proksi, QStringLiteral("tiha_mreza"));
        const auto vrati = qScopeGuard([&] {
            proksi.utisaj(false);
            ZauzeceFoldera::postaviKasu(0);
        });
        // A keep-alive every second; each waits up to 2 s for an answer.
        ZauzeceFoldera::postaviKasu(KASA, {}, tiha, 3);
        QCOMPARE(ZauzeceFoldera::prijavi(m_fk), QString());

        std::atomic<int> tikova{0};
        QTimer tik;
        tik.setInterval(20);
        connect(&tik, &QTimer::timeout, this, [&tikova] { ++tikova; });
        tik.start();
        // Quarter-seconds on a thread of their own, and the longest run of
        // them without a tick here.
        std::atomic<int> cetvrti{0}, najduze{0};
        int bez = 0, poslednji = 0;   // the clock's thread only
        QThread nit;
        QTimer sat;
        sat.setInterval(250);
        sat.moveToThread(&nit);
        connect(&sat, &QTimer::timeout, &sat, [&] {
            const int t = tikova;
            bez = t == poslednji ? bez + 1 : 0;
            poslednji = t;
            najduze = std::max(najduze.load(), bez);
            ++cetvrti;
        });
        connect(&nit, &QThread::started, &sat, qOverload<>(&QTimer::start));
        const auto stani = qScopeGuard([&] {
            QMetaObject::invokeMethod(&sat, &QTimer::stop, Qt::BlockingQueuedConnection);
            nit.quit();
            nit.wait();
        });
        nit.start();

        proksi.utisaj(true);
        QTRY_VERIFY_WITH_TIMEOUT(cetvrti >= 24, 60000);
        QVERIFY2(najduze < 4, qPrintable(QStringLiteral("no tick here for %1 quarter-seconds").arg(najduze.load())));
    }

};

QTEST_GUILESS_MAIN(TstVezaFolder)
#include "tst_veza_folder.moc"
