// A server that stops answering (hung, or the network cut without a
// reset) holds a till no longer than its connections' bound.
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "podrska/veza_okvir.h"

#include "kod/baza/straza_veze.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <thread>

using namespace VezaTest;

class TstVezaTih : public VezaTest::Okvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { pospremi(); }
    void cleanupTestCase() { zavrsi(); }

    // A server that stops answering (hung, or the network cut without a
    // reset) holds the till no longer than its bound: an order and a
    // settlement come back with what happened -- nothing changed, or the
    // receipt that left stays warned -- and the till carries on once the
    // server answers again.
    void tihServer_data()
    {
        QTest::addColumn<QString>("kada");
        QTest::newRow("order") << "unos";
        QTest::newRow("settlement, before its receipt") << "naplata";
        QTest::newRow("settlement, after its receipt left") << "posle isporuke";
    }
    void tihServer()
    {
        QFETCH(QString, kada);
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase tiha = krozProksi(proksi, QStringLiteral("tiha"));
        QCOMPARE(Baza::vrednost(tiha, QStringLiteral("SELECT @@innodb_lock_wait_timeout")).toInt(),
                 Baza::ogranicenjeZakljucavanja(2));
        const QSqlDatabase kasa = db;
        db = tiha;
        const auto vrati = qScopeGuard([&] {
            db = kasa;
            NaplataPosao::posleIsporuke = nullptr;
            proksi.utisaj(false);
        });
        const int stavkiPre = stavki(), fajlovaPre = fajlova();
        // (Earlier cases' bills of the same number may have left lines.)
        const qsizetype upozorenja = NaplataDnevnik::neevidentirani(racun).size();

        using S = NaplataPosao::Ishod::Stanje;
        if (kada == QLatin1String("unos")) {
            proksi.utisaj(true);
            const UnosPosao::Rezultat r = unesi(racun);
            QVERIFY(!r.ok);
            QCOMPARE(r.poruka, NEMA_VEZE);
            QCOMPARE(stavki(), stavkiPre);
        } else if (kada == QLatin1String("naplata")) {
            proksi.utisaj(true);
            const NaplataPosao::Ishod n = naplati(racun, true);
            QCOMPARE(n.stanje, S::NijeUradjeno);
            QCOMPARE(fajlova(), fajlovaPre);
            QCOMPARE(NaplataDnevnik::neevidentirani(racun).size(), upozorenja);
        } else {
            NaplataPosao::posleIsporuke = [&] { proksi.utisaj(true); };
            const NaplataPosao::Ishod n = naplati(racun, true);
            QCOMPARE(n.stanje, S::NeEvidentirano);
            QVERIFY(!n.poruka.isEmpty());
            QVERIFY(fajlova() > fajlovaPre);
            QCOMPARE(NaplataDnevnik::neevidentirani(racun).size(), upozorenja + 1);
        }
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 0);

        // The server answers again: the till goes on by itself.
        NaplataPosao::posleIsporuke = nullptr;
        proksi.utisaj(false);
        QVERIFY(unesi(racun).ok);
        QCOMPARE(stavki(), stavkiPre + 1);
        sesijaPodesena(tiha);
    }

    // A till cut off (no reset: a pulled cable, a dead switch) while its
    // settlement's transaction holds the sold article's row: the server
    // ends the session once it has sat idle for the limit every
    // connection's set-up gives it, so another till's payment of a bill
    // with that article goes through within its own bound instead of being
    // refused until the server hears the close.  The cut till's next use
    // reopens its connection, with its session set-up.  (The limit is a
    // second here; the program's is TIHA_TRANSAKCIJA.)
    void presecenaKasaPustaRedove()
    {
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const int pre = Baza::detalj::tihaTransakcija;
        Baza::detalj::tihaTransakcija = 1;
        QSqlDatabase tiha = krozProksi(proksi, QStringLiteral("tiha"));
        Baza::detalj::tihaTransakcija = pre;
        PostavkeVeze p = TestBaza::veza();
        p.cekanje = 2;
        const QSqlDatabase druga = Baza::otvori(QStringLiteral("druga_kasa"), p);
        const QSqlDatabase kasa = db;
        const auto vrati = qScopeGuard([&] {
            db = kasa;
            proksi.utisaj(false);
        });
        {
            auto t = std::make_unique<Transakcija>(tiha);
            QCOMPARE(Baza::vrednost(tiha, QStringLiteral("SELECT rbr FROM artikli WHERE rbr = %1 FOR UPDATE").arg(PIVO))
                         .toInt(), PIVO);
            proksi.utisaj(true, false);
            db = druga;
            const NaplataPosao::Ishod n = naplati(racun, true);
            db = kasa;
            QVERIFY2(n.stanje == NaplataPosao::Ishod::Stanje::Naplaceno, qPrintable(n.poruka));
            QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 1);
            proksi.utisaj(false);
            t.reset();
        }
        QCOMPARE(Baza::vrednost(tiha, QStringLiteral("SELECT @@idle_transaction_timeout")).toInt(),
                 Baza::TIHA_TRANSAKCIJA);
        sesijaPodesena(tiha);
    }

    // An action whose transaction the server ended half-way for sitting
    // idle (the connection gone from the server) runs again whole on the
    // reopened connection: nothing of its first run stays, its second run
    // does all of it.
    void akcijaPosleTiheTransakcije()
    {
        const int pre = Baza::detalj::tihaTransakcija;
        Baza::detalj::tihaTransakcija = 1;
        PostavkeVeze p = TestBaza::veza();
        p.cekanje = 2;
        const QSqlDatabase kasa2 = Baza::otvori(QStringLiteral("kasa_tiha"), p);
        Baza::detalj::tihaTransakcija = pre;
        const int cena = broj(QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(PIVO));
        int puta = 0;
        const Baza::Ishod i = Baza::akcija(kasa2, QStringLiteral("greška"), [&] {
            ++puta;
            Baza::izvrsi(kasa2, QStringLiteral("UPDATE artikli SET MPCena = MPCena + 1 WHERE rbr = %1").arg(PIVO));
            if (puta == 1) {
                const int id = idVeze(kasa2);
                QTRY_COMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                                      .arg(id)), 0);
            }
            Baza::izvrsi(kasa2, QStringLiteral("UPDATE artikli SET MPCena = MPCena + 1 WHERE rbr = %1").arg(PIVO));
        });
        QVERIFY2(i.ok, qPrintable(i.poruka + QLatin1Char(' ') + i.greska));
        QCOMPARE(puta, 2);
        QCOMPARE(broj(QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(PIVO)), cena + 2);
    }

    // An idle till on a network that falls silent (a cable pulled beyond the
    // switch, no reset) for longer than the keep-alive's period: the sales
    // screen's clock runs the keep-alive on the GUI thread, and that thread's
    // event loop never stops for long -- its connections carry the program's
    // own bound (CEKANJE_ODGOVORA), and the start's long work left one
    // without any (bezGranice), which no keep-alive may touch.  The
    // keep-alive says the server is lost, and once the network speaks again
    // the till comes back by itself.  The period is short here (the clock
    // calls it every 100 ms, at most every 300 ms).
    void tihaMrezaNeZaustavljaEkran()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        TDM dm;
        dm.otvori(proksi.postavke());
        Brojaci::sledeciBrojUredjaja(dm.veza(), KASA, BrojacUredjaja::HCPKom);
        Baza::bezGranice(dm.veza());
        // (The watch's first answer may take a moment on a busy machine.)
        QTRY_VERIFY(dm.odrziVezu(0));

        // Should the GUI thread be held anyway, the network speaks again
        // after a while from another thread, so the test ends (and fails).
        std::atomic<bool> gotovo{false};
        std::thread spas([&] {
            QDeadlineTimer rok(20000);
            while (!gotovo.load() && !rok.hasExpired())
                QThread::msleep(20);
            if (!gotovo.load())
                proksi.utisaj(false);
        });
        const auto kraj = qScopeGuard([&] {
            gotovo = true;
            spas.join();
            proksi.utisaj(false);
        });

        // The GUI thread's ticks: the longest gap between two of them.
        QElapsedTimer sat;
        sat.start();
        qint64 poslednji = 0, najduzi = 0;
        QTimer tik;
        tik.setInterval(50);
        connect(&tik, &QTimer::timeout, [&] {
            najduzi = std::max(najduzi, sat.elapsed() - poslednji);
            poslednji = sat.elapsed();
        });
        int poziva = 0, bezVeze = 0;
        QTimer kazaljka;
        kazaljka.setInterval(100);
        connect(&kazaljka, &QTimer::timeout, [&] {
            ++poziva;
            if (!dm.odrziVezu(300))
                ++bezVeze;
        });
        proksi.utisaj(true, false);
        poslednji = sat.elapsed();
        tik.start();
        kazaljka.start();
        // Silent for many of the keep-alive's periods, each a try.
        QTRY_VERIFY_WITH_TIMEOUT(sat.elapsed() > 3000, 120000);
        tik.stop();
        kazaljka.stop();
        // (A hold that ended the wait above left no tick after it.)
        najduzi = std::max(najduzi, sat.elapsed() - poslednji);
        // A bound on blocking, not a speed: a keep-alive that waited on the
        // silent network would hold the loop 20 s (the connections' bound)
        // or for ever (the one without a bound); one that asks the server
        // beside the GUI thread holds it well under a second.
        QVERIFY2(najduzi < 3000, qPrintable(QStringLiteral("the GUI thread stopped for %1 ms").arg(najduzi)));
        QVERIFY(bezVeze > 0);
        QVERIFY(!dm.vezaRadi());

        // The network speaks again: the till comes back by itself.
        proksi.utisaj(false);
        QTRY_VERIFY_WITH_TIMEOUT(dm.odrziVezu(300), 30000);
        QCOMPARE(Baza::vrednost(dm.veza(), QStringLiteral("SELECT 1")).toInt(), 1);
        sesijaPodesena(dm.veza());
    }

    // The keep-alive's period spares its asks only while the server
    // answers: right after an ask the server did not answer, the next call
    // within the period asks again and says the server is still silent
    // (never "fine" for the rest of the period); once the server answers,
    // the till's connection answered the keep-alive itself.
    void odrzavanjePosleNeuspeha()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        TDM dm;
        dm.otvori(proksi.postavke());
        const auto kraj = qScopeGuard([&] { proksi.utisaj(false); });
        QTRY_VERIFY(dm.odrziVezu(0));
        proksi.utisaj(true, false);
        QTRY_VERIFY_WITH_TIMEOUT(!dm.odrziVezu(0), 30000);
        QVERIFY(!dm.odrziVezu());
        QVERIFY(!dm.vezaRadi());
        proksi.utisaj(false);
        QTRY_VERIFY_WITH_TIMEOUT(dm.odrziVezu(), 30000);
        QVERIFY(dm.vezaRadi());
        // (A statement never sent twice: the connection itself is good.)
        QSqlQuery q = Baza::izvrsiJednom(dm.veza(), QStringLiteral("SELECT 1"));
        QVERIFY(q.next());
    }

    // The watch's connection dropped by the server (its idle limit, a
    // restart, a kill): the next question opens it again at once and finds
    // the server answering -- one lost connection is no silent server.
    void strazaPosleIzgubljeneVeze()
    {
        const auto sesije = [this] {
            QSqlQuery q = Baza::izvrsi(admin, QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST"));
            QSet<int> r;
            while (q.next())
                r << q.value(0).toInt();
            return r;
        };
        const QSet<int> ranije = sesije();
        // It asks only when asked here.
        StrazaVeze straza(TestBaza::veza(), QStringLiteral("straza-test"), 0);
        QVERIFY(straza.odgovara(20000));
        const QSet<int> nove = sesije() - ranije;
        QCOMPARE(nove.size(), 1);
        const int id = *nove.begin();
        ubij(id);
        QTRY_VERIFY(!sesije().contains(id));
        QVERIFY(straza.odgovara(20000));
        QVERIFY(straza.radi());
    }

    // The keep-alive's bound ends the statement it bounds: one the server
    // does not answer within it (a sleep far past the bound and the
    // connection's own) is cut there, its connection closed and the caller
    // told the server is lost, without waiting for the statement's end.
    void rokPresecaNaredbu()
    {
        std::atomic<bool> gotovo{false};
        std::atomic<int> sesija{0};
        bool preseceno = false;
        QString greska;
        std::thread nit([&] {
            const QString ime = QStringLiteral("rok-test");
            {
                QSqlDatabase v = Baza::otvori(ime, TestBaza::veza());
                sesija = Baza::vrednost(v, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
                try {
                    Baza::izvrsiUzRok(v, QStringLiteral("SELECT SLEEP(120)"), 300, &preseceno);
                } catch (const BazaGreska& e) {
                    greska = e.poruka();
                }
            }
            QSqlDatabase::removeDatabase(ime);
            gotovo = true;
        });
        // Should the bound not cut it, the sleep is ended from here, so the
        // test ends (and fails).
        const auto kraj = qScopeGuard([&] {
            if (!gotovo.load() && sesija.load() != 0)
                Baza::izvrsi(admin, QStringLiteral("KILL QUERY %1").arg(sesija.load()));
            nit.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(gotovo.load(), 20000);
        QVERIFY(preseceno);
        QCOMPARE(greska, Baza::PORUKA_NEMA_VEZE);
    }

    // The till's own connections carry the bound, the second one (counters,
    // the receipts' journal) too; the work that runs for minutes gets one
    // without it.
    void granicaVezaKase()
    {
        TDM dm;
        dm.otvori(TestBaza::veza());
        const QSqlDatabase glavna = dm.veza();
        Brojaci::sledeciBrojUredjaja(glavna, KASA, BrojacUredjaja::HCPKom);
        const QSqlDatabase brojaci = QSqlDatabase::database(TDM::IME_VEZE + QStringLiteral("_brojaci"), false);
        const QString granica = QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(Baza::CEKANJE_ODGOVORA);
        QVERIFY(glavna.connectOptions().contains(granica));
        QVERIFY(brojaci.connectOptions().contains(granica));
        const QSqlDatabase duga = Baza::bezGranice(glavna);
        QVERIFY(!duga.connectOptions().contains(QStringLiteral("TIMEOUT=%1").arg(Baza::CEKANJE_ODGOVORA)));
        QCOMPARE(Baza::vrednost(duga, QStringLiteral("SELECT @@innodb_lock_wait_timeout")).toInt(),
                 Baza::vrednost(admin, QStringLiteral("SELECT @@GLOBAL.innodb_lock_wait_timeout")).toInt());
        sesijaPodesena(duga);
        QVERIFY(!dm.postavke().cekanje);   // what is handed on (restore, backup) has no bound
    }

};

QTEST_GUILESS_MAIN(TstVezaTih)
#include "tst_veza_tih.moc"
