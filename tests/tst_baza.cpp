// Database foundation: schema, session, transactions and the counters that
// several tills take at the same time.

#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/shema.h"
#include "platforma/ekran/poruke.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Test slots share the one connection in db, opened once in initTestCase, and init runs
// TestBaza::isprazni on it before every slot, so no slot depends on rows another one left.
class TstBaza : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Builds a text fingerprint of the current database's schema: one line per column, then one
    // line per indexed column prefixed "ix|". The ORDER BY clauses fix the line order, so two
    // calls on an unchanged schema return equal strings and a schema change shows up as a string
    // difference.
    QString opisSeme()
    {
        QStringList redovi;
        // IFNULL turns a missing column default into '<null>', so a NULL default and an
        // empty-string default give different lines.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, "
            "IFNULL(COLUMN_DEFAULT,'<null>'), EXTRA, CHARACTER_SET_NAME FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
        while (q.next()) {
            QStringList r;
            // Eight matches the eight columns selected above; the values are joined with '|' into
            // one line.
            for (int i = 0; i < 8; ++i)
                r << q.value(i).toString();
            redovi << r.join(QLatin1Char('|'));
        }
        // Each index column is its own row, with SEQ_IN_INDEX giving its place, so a key rebuilt
        // over other columns or in another order changes the fingerprint.
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME FROM information_schema.STATISTICS "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
        while (q.next())
            redovi << QStringLiteral("ix|%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                          q.value(2).toString(), q.value(3).toString(),
                                                          q.value(4).toString());
        return redovi.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
    }

    void init() { TestBaza::isprazni(db); }

    // Running Shema::napravi on a schema that already exists must change nothing, and the
    // single-row tables must still hold exactly one row rather than gaining a second.
    void shemaDvaputIsta()
    {
        const QString pre = opisSeme();
        Shema::napravi(db);
        QCOMPARE(opisSeme(), pre);
        for (const QString& t : Shema::jednoredne())
            QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 1);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT naziv FROM magacini")).toString(),
                 QStringLiteral("Maloprodaja"));
        // Every table holds Serbian letters.
        QVERIFY(!pre.contains(QStringLiteral("latin1")));
    }

    // A database made before gets the keys of a new one: keys of an older
    // make (other columns) made anew, dropped keys gone, rows kept.
    void shemaNadogradjujeKljuceve()
    {
        // The ALTERs below give promet the older kartica key and an extra lager key, reorder the
        // zaduzenje date key, and drop both a key and its column from naplata_dnevnik. The check
        // at 83 shows they changed the schema; napravi must then bring it back to the fingerprint
        // taken here.
        const QString novo = opisSeme();
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, UlazKol, VremeUneto) VALUES (CURDATE(), 100, 7, 3, NOW())"));
        Baza::izvrsi(db, QStringLiteral(
            "ALTER TABLE promet DROP KEY ix_promet_kartica,"
            " ADD KEY ix_promet_kartica (SifraRobe, DatumDok, Cena, KnjigovCena, PDV, UlazKol, IzlazKol),"
            " ADD KEY ix_promet_lager (SifraRobe, UlazKol, IzlazKol)"));
        Baza::izvrsi(db, QStringLiteral(
            "ALTER TABLE zaduzenje DROP KEY ix_zaduzenje_datum, ADD KEY ix_zaduzenje_datum (DatumDokumenta, VremeDokumenta)"));
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE naplata_dnevnik DROP KEY ix_naplata_dnevnik_prevod, DROP COLUMN PoStavkama"));
        QVERIFY(opisSeme() != novo);
        Shema::napravi(db);
        QCOMPARE(opisSeme(), novo);
        // The row inserted before the ALTERs must survive, and FORCE INDEX makes the read go
        // through the rebuilt kartica key.
        QCOMPARE(Baza::vrednost(db, QStringLiteral(
                     "SELECT UlazKol FROM promet FORCE INDEX (ix_promet_kartica) WHERE SifraRobe = 7 AND TipDok = 100"))
                     .toDouble(), 3.0);
    }

    void sesija()
    {
        // With lower_case_table_names=1 the server matches table names without regard to case,
        // which the query at 109 ("Konobar" against the inserted "konobar") and the one at 130
        // rely on.
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT @@lower_case_table_names")).toInt(), 1);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT @@session.tx_isolation")).toString(),
                 QStringLiteral("READ-COMMITTED"));
        // The mode must contain strict mode and leave out ONLY_FULL_GROUP_BY and ANSI_QUOTES; the
        // last would make double quotes name identifiers instead of strings.
        const QString mode = Baza::vrednost(db, QStringLiteral("SELECT @@session.sql_mode")).toString();
        QVERIFY(mode.contains(QStringLiteral("STRICT_TRANS_TABLES")));
        QVERIFY(!mode.contains(QStringLiteral("ONLY_FULL_GROUP_BY")));
        QVERIFY(!mode.contains(QStringLiteral("ANSI_QUOTES")));
        // A transaction left idle ends with its connection.
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT @@session.idle_transaction_timeout")).toInt(),
                 Baza::TIHA_TRANSAKCIJA);
        // Strict mode: an over-long value is an error, never cut silently.
        QVERIFY_THROWS_EXCEPTION(BazaGreska, Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO sto (Sro, Rezervacija) VALUES (1, REPEAT('x', 21))")));
        // Serbian letters survive the round trip.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES (:K)"),
                     {{QStringLiteral("K"), QStringLiteral("Đorđe Čačić Žižić")}});
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT konobar FROM Konobar")).toString(),
                 QStringLiteral("Đorđe Čačić Žižić"));
    }

    // Only key fields are inserted, so every other column read back must come from its schema
    // default: zeros, a NULL customer, a filled UNETO time and warehouse 1.
    void noviRacunImaPodrazumevaneVrednosti()
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura) "
            "VALUES (7, CURDATE(), CURTIME(), 1, 3, 12, 1)"));
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Naplaceno, Storno, NaCekanju, SifraKomintenta, UNETO, magacin FROM Zaduzenje WHERE BrojDokumenta=7"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toDouble(), 0.0);
        QVERIFY(q.value(3).isNull());
        QVERIFY(q.value(4).toDateTime().isValid());
        QCOMPARE(q.value(5).toInt(), 1);

        // Both spellings of a table name reach one table.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO ZaduzenjeStavke (BrojDokumenta, SifraRobe, Kolicina) VALUES (7, 1, 2)"));
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT Sank, Podeli, Naplaceno, Cekanje, Obrisano, Tura, Gost FROM zaduzenjestavke WHERE BrojDokumenta=7"));
        QVERIFY(q.next());
        // The first five selected columns, Sank through Obrisano, default to 0; Tura defaults to 1
        // and Gost to NULL.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(q.value(i).toInt(), 0);
        QCOMPARE(q.value(5).toInt(), 1);
        QVERIFY(q.value(6).isNull());
    }

    // The second statement fails on a missing table, so akcija must return false, show the one
    // recorded message and undo the first insert, leaving sto with 0 rows. An action without an
    // error returns true and keeps its row.
    void akcijaVracaSveNaGresku()
    {
        Poruke::Snimac snimac;
        const bool ok = Ekran::akcija(db, Baza::PORUKA_PROMENA, [this] {
            Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (5, 0)"));
            Baza::izvrsi(db, QStringLiteral("INSERT INTO nepostojeca_tabela VALUES (1)"));
        });
        QVERIFY(!ok);
        QCOMPARE(snimac.tekstovi, QStringList{QStringLiteral("Promena u bazi nije izvršena. Pozovite tehničku podršku")});
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM sto")).toInt(), 0);

        QVERIFY(Ekran::akcija(db, Baza::PORUKA_PROMENA, [this] {
            Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (5, 0)"));
        }));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM sto")).toInt(), 1);
    }

    void brojDokumentaSamoUTransakciji()
    {
        // Outside a transaction the counter throws instead of handing out a number.
        QVERIFY_THROWS_EXCEPTION(BazaGreska, Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje));
        {
            // The Transakcija leaves this block without commit; the test then expects the same
            // number 1 again, so an uncommitted number is given back.
            Transakcija t(db);
            QCOMPARE(Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje), 1);
            // not committed: the number goes back
        }
        Transakcija t(db);
        QCOMPARE(Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje), 1);
        // Each document kind counts on its own: Gotovinski also starts at 1 while Zadyzenje holds
        // 1.
        QCOMPARE(Brojaci::sledeciBroj(db, BrojDokumenta::Gotovinski), 1);
        t.commit();
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Zadyzenje FROM broj")).toInt(), 1);
    }

    // Several tills number bills at the same moment: every number once.
    void dveKaseNeDobijajuIstiBroj_data()
    {
        // One row tests the document counter with each transaction committed; the other tests the
        // device-file counter with each transaction rolled back.
        QTest::addColumn<bool>("uredjaj");
        QTest::newRow("racuni") << false;
        QTest::newRow("fajlovi uredjaja") << true;
    }

    void dveKaseNeDobijajuIstiBroj()
    {
        QFETCH(bool, uredjaj);
        // The device counter below is asked for till 1, so that till gets a cmd row here;
        // brojUredjajaNepoznateKase shows that a till without one throws.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        const int kasa = 4, poKasi = 40;
        QList<QList<int>> brojevi(kasa);
        // Sala::naKasama runs the lambda once per till, each with its own connection, and is
        // expected to return an empty list. brojevi[k] is touched only by till k.
        QCOMPARE(Sala::naKasama(kasa, [&](int k, const QSqlDatabase& veza) {
            for (int i = 0; i < poKasi; ++i) {
                if (uredjaj) {
                    Transakcija t(veza);   // a settlement that fails afterwards
                    brojevi[k] << Brojaci::sledeciBrojUredjaja(veza, 1, BrojacUredjaja::HCPRac);
                    // The rollback stands for a settlement that fails after taking its number. The
                    // test still expects 160 distinct numbers running from 100001 to 100160, so a
                    // device number stays taken after a rollback.
                    t.rollback();
                } else {
                    Transakcija t(veza);
                    brojevi[k] << Brojaci::sledeciBroj(veza, BrojDokumenta::Zadyzenje);
                    t.commit();
                }
            }
        }), QStringList());
        QSet<int> svi;
        for (const auto& l : brojevi)
            for (int n : l)
                svi.insert(n);
        // 4 tills × 40 numbers = 160 distinct values. With a minimum of 1 and a maximum of 160 (or
        // 100001 and 100160), the range also has no gaps.
        QCOMPARE(svi.size(), kasa * poKasi);
        const int pocetak = uredjaj ? 100001 : 1;
        QCOMPARE(*std::min_element(svi.begin(), svi.end()), pocetak);
        QCOMPARE(*std::max_element(svi.begin(), svi.end()), pocetak + kasa * poKasi - 1);
    }

    void brojUredjajaNepoznateKase()
    {
        // Till 9 has no cmd row in the emptied database.
        QVERIFY_THROWS_EXCEPTION(BazaGreska, Brojaci::sledeciBrojUredjaja(db, 9, BrojacUredjaja::HCPTxt));
    }

    // A server that tells table names apart by case is refused.  Tables
    // made on it keep their capitals on disk; served later with
    // lower_case_table_names=1 they are out of sight, and the schema step
    // refuses the database instead of making empty lower-case twins.
    void serverSaVelikimSlovimaOdbijen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString skripta = TestBaza::izvor(QStringLiteral("/../skripte/mariadb.sh"));
        // Runs the server script with a command, a data folder and the database name qmx, setting
        // the server's name-case mode through QM_LOWER_CASE. Only a normal exit with code 0 within
        // 120 s counts as success; otherwise stderr is logged.
        const auto server = [&](const QString& komanda, const QString& lowerCase) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QM_LOWER_CASE"), lowerCase);
            p.setProcessEnvironment(env);
            p.start(skripta, {komanda, dir.path(), QStringLiteral("qmx")});
            const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            if (!ok)
                qWarning("mariadb.sh %s: %s", qPrintable(komanda), p.readAllStandardError().constData());
            return ok;
        };
        QVERIFY(server(QStringLiteral("fresh"), QStringLiteral("0")));
        PostavkeVeze v;
        v.host = QStringLiteral("127.0.0.1");
        {
            // After "fresh", the script leaves the port in the file port, and the account in konto
            // with the user on the first line and the password on the second.
            QFile f(dir.path() + QStringLiteral("/port"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            v.port = f.readAll().trimmed().toInt();
            QFile k(dir.path() + QStringLiteral("/konto"));
            QVERIFY(k.open(QIODevice::ReadOnly));
            const QList<QByteArray> l = k.readAll().split('\n');
            v.korisnik = QString::fromUtf8(l.value(0));
            v.lozinka = QString::fromUtf8(l.value(1));
        }
        v.baza = QStringLiteral("qmx");
        QString poruka;
        try {
            // The server was started with case-sensitive names, so opening it through Baza::otvori
            // must throw with a message that names the setting.
            Baza::otvori(QStringLiteral("velika_slova"), v);
        } catch (const BazaGreska& e) {
            poruka = e.poruka();
        }
        QVERIFY2(poruka.contains(QStringLiteral("lower_case_table_names=0")), qPrintable(poruka));

        // What an older program made there: one table with capitals, one without.
        {
            // A plain QMYSQL connection, which skips Baza::otvori's refusal, creates what an older
            // program would have: Artikli with a capital and sto all in lower case.
            QSqlDatabase stara = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("stara"));
            stara.setHostName(v.host);
            stara.setPort(v.port);
            stara.setDatabaseName(v.baza);
            stara.setUserName(v.korisnik);
            stara.setPassword(v.lozinka);
            QVERIFY2(stara.open(), qPrintable(stara.lastError().text()));
            Baza::izvrsi(stara, QStringLiteral("CREATE TABLE Artikli (rbr INT, Naziv VARCHAR(40)) ENGINE=InnoDB"));
            Baza::izvrsi(stara, QStringLiteral("INSERT INTO Artikli VALUES (1, 'Kafa')"));
            Baza::izvrsi(stara, QStringLiteral("CREATE TABLE sto (Sro INT) ENGINE=InnoDB"));
            stara.close();
        }
        // removeDatabase comes after the QSqlDatabase object left its scope, because Qt warns
        // about removing a connection that is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("stara"));
        QVERIFY(server(QStringLiteral("stop"), QStringLiteral("0")));
        // The same data folder is served again, now with lower_case_table_names=1.
        QVERIFY(server(QStringLiteral("start"), QStringLiteral("1")));

        QString odbijeno;
        QStringList tabele;
        {
            // nova lives only in this block, so the close at 288 happens after the handle is gone.
            const QSqlDatabase nova = Baza::otvori(QStringLiteral("velika_slova"), v);
            // Only Artikli is reported; sto is already lower case and does not count.
            QCOMPARE(Shema::tabeleSaVelikimSlovima(nova), QStringList{QStringLiteral("Artikli")});
            try {
                Shema::napravi(nova);
            } catch (const BazaGreska& e) {
                odbijeno = e.poruka();
            }
            QSqlQuery q = Baza::izvrsi(nova, QStringLiteral(
                "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"));
            while (q.next())
                tabele << q.value(0).toString();
        }
        QSqlDatabase::database(QStringLiteral("velika_slova"), false).close();
        // The stop result is not checked, so a failed stop does not mask the comparisons below.
        server(QStringLiteral("stop"), QStringLiteral("1"));
        QCOMPARE(odbijeno, QStringLiteral(
            "Baza qmx ima tabele sa velikim slovima u imenu (Artikli). Napravljene su na serveru koji razlikuje "
            "velika i mala slova u imenima tabela, a ovaj server (lower_case_table_names=1) ih ne vidi. "
            "Program ne pravi nove prazne tabele pored njih: imena tih tabela treba promeniti u mala slova "
            "(RENAME TABLE na serveru pokrenutom uz lower_case_table_names=0), pa program pokrenuti ponovo."));
        // Nothing was made beside them.
        QCOMPARE(tabele, (QStringList{QStringLiteral("Artikli"), QStringLiteral("sto")}));
    }
};

// QTEST_MAIN supplies main, which runs the private slots in the order they are declared, with init
// before each one.
QTEST_MAIN(TstBaza)
#include "tst_baza.moc"
