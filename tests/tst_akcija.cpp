// The one runner of every write: what stays after a refusal, a failure and
// a lock conflict, and when a conflict is run again.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "podrska/testbaza.h"

#include <QtTest>

#include <stdexcept>

namespace {

const QString ZAKLJUCANO = QStringLiteral("Drugi korisnik upravo menja iste podatke. Pokušajte ponovo.");

} // namespace

class TstAkcija : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QSqlDatabase druga;

    int brojBrojeva()
    {
        return Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM konobar WHERE konobar LIKE 'akcija%'")).toInt();
    }
    void upisi(const QString& ime)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES (:K)"), {{QStringLiteral("K"), ime}});
    }

    // The second till holds the only row of `firma` locked; the first waits
    // at most one second for it.
    void drugaDrziRed()
    {
        QVERIFY(druga.transaction());
        Baza::izvrsi(druga, QStringLiteral("SELECT * FROM firma FOR UPDATE"));
    }
    void zakljucajFirmu() { Baza::izvrsi(db, QStringLiteral("SELECT * FROM firma FOR UPDATE")); }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        druga = TestBaza::jos(QStringLiteral("druga"));
        Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    }

    void init()
    {
        druga.rollback();
        TestBaza::isprazni(db);
    }

    // Each way an action can end, what it tells and what stays of it.
    void ishodi_data()
    {
        QTest::addColumn<int>("kraj");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("odbijeno");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<int>("ostalo");
        QTest::newRow("commit") << 0 << true << false << QString() << 2;
        QTest::newRow("refusal") << 1 << false << true << QStringLiteral("Sto je zauzet.") << 0;
        QTest::newRow("silent refusal") << 2 << false << true << QString() << 0;
        QTest::newRow("failed statement, message of the branch taken")
            << 3 << false << false << QStringLiteral("Druga grana nije upisana.") << 0;
        QTest::newRow("anything else thrown")
            << 4 << false << false << QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku") << 0;
    }
    void ishodi()
    {
        QFETCH(int, kraj);
        QFETCH(bool, ok);
        QFETCH(bool, odbijeno);
        QFETCH(QString, poruka);
        QFETCH(int, ostalo);
        QString porukaGreske = QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku");
        const Baza::Ishod i = Baza::akcija(db, porukaGreske, [&] {
            upisi(QStringLiteral("akcija 1"));
            upisi(QStringLiteral("akcija 2"));
            switch (kraj) {
            case 1: throw Baza::Odbijanje{QStringLiteral("Sto je zauzet."), {}};
            case 2: throw Baza::Odbijanje{};
            case 3:
                porukaGreske = QStringLiteral("Druga grana nije upisana.");
                Baza::izvrsi(db, QStringLiteral("INSERT INTO nepostojeca_tabela VALUES (1)"));
                break;
            case 4: throw std::runtime_error("kvar");
            }
        });
        QCOMPARE(i.ok, ok);
        QCOMPARE(i.odbijeno, odbijeno);
        QCOMPARE(i.poruka, poruka);
        QVERIFY(!i.zakljucano);
        QCOMPARE(brojBrojeva(), ostalo);
        // The connection is usable and outside any transaction afterwards.
        QVERIFY(db.transaction());
        QVERIFY(db.rollback());
    }

    // A lock wait that ends while the runner pauses: the action runs again
    // from the start and commits once; the user hears nothing.
    void sukobSePonavlja()
    {
        drugaDrziRed();
        int pokusaja = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++pokusaja;
            upisi(QStringLiteral("akcija %1").arg(pokusaja));
            if (pokusaja == 2)
                druga.rollback();   // the other till finishes its work
            zakljucajFirmu();
        });
        QVERIFY(i.ok);
        QVERIFY(i.poruka.isEmpty());
        QCOMPARE(pokusaja, 2);
        // Nothing of the first run stayed.
        QCOMPARE(brojBrojeva(), 1);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT konobar FROM konobar WHERE konobar LIKE 'akcija%'"))
                     .toString(),
                 QStringLiteral("akcija 2"));
    }

    // "Failed to read auto-increment value" is InnoDB's word for a deadlock
    // or lock wait met at a table's auto-increment lock: run again like them.
    void autoIncrementSePonavlja()
    {
        int pokusaja = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++pokusaja;
            upisi(QStringLiteral("akcija %1").arg(pokusaja));
            if (pokusaja == 1)
                throw BazaGreska(QStringLiteral("Failed to read auto-increment value from storage engine"), 1467);
        });
        QVERIFY(i.ok);
        QVERIFY(i.poruka.isEmpty());
        QCOMPARE(pokusaja, 2);
        QCOMPARE(brojBrojeva(), 1);
    }

    // A conflict that lasts: a few runs, then the user is told to try again,
    // and nothing stays.
    void trajniSukob()
    {
        drugaDrziRed();
        int pokusaja = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++pokusaja;
            upisi(QStringLiteral("akcija"));
            zakljucajFirmu();
        });
        QVERIFY(!i.ok);
        QVERIFY(i.zakljucano);
        QCOMPARE(i.poruka, ZAKLJUCANO);
        QCOMPARE(pokusaja, Baza::POKUSAJA);
        QCOMPARE(brojBrojeva(), 0);
    }

    // Once an action has printed or delivered something, a conflict ends it:
    // running it again would print the order twice.
    void nepovratnoSeNePonavlja()
    {
        drugaDrziRed();
        int pokusaja = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++pokusaja;
            Baza::nepovratno();
            zakljucajFirmu();
        });
        QVERIFY(!i.ok);
        QCOMPARE(i.poruka, ZAKLJUCANO);
        QCOMPARE(pokusaja, 1);

        // The next action starts with retries allowed again.
        druga.rollback();
        QVERIFY(Baza::akcija(db, Baza::PORUKA_PROMENA, [&] { zakljucajFirmu(); }).ok);
    }

    // While a restore holds its lock, an action waits a moment and is given
    // up with the restore's message, run once, nothing of it done; so is a
    // write on the second connection outside an action.  The restore's own
    // connections, and an action that began before the restore took its
    // lock (its write on the second connection included), go through.
    void vracanjeDrziAkcije()
    {
        QVERIFY(druga.transaction());
        Baza::izvrsi(druga, QStringLiteral("SELECT Id FROM brava_vracanja FOR UPDATE"));
        int pokusaja = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++pokusaja;
            upisi(QStringLiteral("akcija"));
        });
        QVERIFY(!i.ok);
        QVERIFY(i.vracanje);
        QCOMPARE(i.poruka, Baza::PORUKA_VRACANJE);
        QCOMPARE(pokusaja, 0);
        try {
            Baza::samostalno(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('akcija samostalno')"));
            QFAIL("samostalno se upisalo dok je vraćanje u toku");
        } catch (const BazaGreska& e) {
            QCOMPARE(e.poruka(), Baza::PORUKA_VRACANJE);
        }
        // A read on the second connection is no write.
        QCOMPARE(Baza::samostalno(db, QStringLiteral("SELECT 7")).next(), true);
        QCOMPARE(brojBrojeva(), 0);
        {
            const Baza::VezaVracanja svoja(db.connectionName());
            QVERIFY(Baza::akcija(db, Baza::PORUKA_PROMENA, [&] { upisi(QStringLiteral("akcija vracanja")); }).ok);
        }
        druga.rollback();
        QCOMPARE(brojBrojeva(), 1);

        // An action holds the lock in share from its start: a restore's
        // lock waits for it, and its own write on the second connection
        // goes through meanwhile.
        const Baza::Ishod j = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            QVERIFY(druga.transaction());
            QSqlQuery q(druga);
            QVERIFY(!q.exec(QStringLiteral("SELECT Id FROM brava_vracanja FOR UPDATE NOWAIT")));
            druga.rollback();
            Baza::samostalno(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('akcija samostalno')"));
            upisi(QStringLiteral("akcija 2"));
        });
        QVERIFY2(j.ok, qPrintable(j.poruka));
        QCOMPARE(brojBrojeva(), 3);
    }

    // A read outside an action ends as an action does: the caller's message
    // for a server error, the lock message for a conflict, the server's own
    // text only for the log; what it was filling keeps what it had.  A
    // connection the server killed is reopened and the read runs again,
    // with nothing told.
    void citanje_data()
    {
        QTest::addColumn<int>("kraj");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<bool>("zakljucano");
        QTest::newRow("read") << 0 << QString() << false;
        QTest::newRow("server error") << 1 << QStringLiteral("Lista nije pročitana.") << false;
        QTest::newRow("lock conflict") << 2 << ZAKLJUCANO << true;
        QTest::newRow("killed connection") << 3 << QString() << false;
    }
    void citanje()
    {
        QFETCH(int, kraj);
        QFETCH(QString, poruka);
        QFETCH(bool, zakljucano);
        upisi(QStringLiteral("akcija 1"));
        if (kraj == 2)
            drugaDrziRed();
        if (kraj == 3) {
            const int id = Baza::vrednost(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            Baza::izvrsi(druga, QStringLiteral("KILL CONNECTION %1").arg(id));
        }
        int procitano = -1;
        const Baza::Ishod i = Baza::citaj(QStringLiteral("Lista nije pročitana."), [&] {
            if (kraj == 1)
                Baza::izvrsi(db, QStringLiteral("SELECT * FROM nepostojeca_tabela"));
            if (kraj == 2)
                zakljucajFirmu();
            procitano = brojBrojeva();
        });
        QCOMPARE(i.ok, poruka.isEmpty());
        QCOMPARE(i.poruka, poruka);
        QCOMPARE(i.zakljucano, zakljucano);
        QVERIFY(!i.bezVeze);
        QVERIFY(!i.odbijeno);
        QCOMPARE(procitano, i.ok ? 1 : -1);
        QCOMPARE(i.greska.isEmpty(), i.ok);
        if (kraj == 3)   // a new session: this test's lock wait again
            Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    }
};

QTEST_GUILESS_MAIN(TstAkcija)
#include "tst_akcija.moc"
