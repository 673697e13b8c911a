// A server that stops answering (hung, or the network cut without a
// reset) holds a till no longer than its connections' bound.
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "podrska/veza_okvir.h"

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
