// A till that outlives its database going away: a connection the server
// killed, dropped for inactivity or lost in a restart is reopened with the
// program's session set-up; an order, a ticket and a settlement go on by
// themselves once the server is back, say so plainly while it is down and
// change nothing then; a commit whose fate is unknown is read back before
// the till says anything.  A living till keeps its gateway folder's claim
// across every reopened connection; one that falls silent loses it within
// its session's limit.
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"
#include "podrska/tihi_proksi.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString NEMA_VEZE = QStringLiteral(
    "Nema veze sa bazom podataka. Proverite da li server radi; rad se nastavlja čim veza bude uspostavljena.");
const QString NEIZVESNO = QStringLiteral(
    "Veza sa bazom je prekinuta dok se promena upisivala, pa nije poznato da li je upisana. "
    "Proverite podatke pre nego što je ponovite.");

const int STO = 3, KASA = 1, PIVO = 1, DUGME_PIVO = 1;

// How a connection goes away under the till.
enum Nacin { Ubijena, Neaktivna };

} // namespace

class TstVeza : public QObject {
    Q_OBJECT
    std::unique_ptr<TestBaza::PrivatniServer> m_server;
    QSqlDatabase db;       // the till
    QSqlDatabase admin;    // the server's side: kills, looks
    QTemporaryDir m_dir;
    QString m_fk;          // the gateway folder
    int m_konobar = 0;

    int broj(const QString& sql, const QVariantMap& p = {}) { return Baza::vrednost(admin, sql, p).toInt(); }
    int idVeze(const QSqlDatabase& veza) { return Baza::vrednost(veza, QStringLiteral("SELECT CONNECTION_ID()")).toInt(); }
    void ubij(int id) { Baza::izvrsi(admin, QStringLiteral("KILL CONNECTION %1").arg(id)); }
    int fajlova() const { return int(QDir(m_fk).entryList(QDir::Files).size()); }

    // What a reopened connection must have: the program's session.
    void sesijaPodesena(const QSqlDatabase& veza)
    {
        QSqlQuery q = Baza::izvrsi(veza, QStringLiteral(
            "SELECT @@sql_mode, @@tx_isolation, @@character_set_client"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(),
                 QStringLiteral("STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("READ-COMMITTED"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("utf8mb4"));
        // CLIENT_FOUND_ROWS: a row matched but left as it was counts.
        QCOMPARE(Baza::promenjeno(Baza::izvrsi(veza, QStringLiteral("UPDATE broj SET Zadyzenje = Zadyzenje"))), 1);
    }

    bool restartuj() { return m_server->zaustavi() && m_server->pokreni(); }

    // A till's connection `ime` through the relay, its answer bound to 2 s.
    static QSqlDatabase krozProksi(const TihiProksi& proksi, const QString& ime)
    {
        PostavkeVeze p = TestBaza::veza();
        p.host = QStringLiteral("127.0.0.1");
        p.port = proksi.port();
        p.cekanje = 2;
        return Baza::otvori(ime, p);
    }

    // A device file of till `kasa` into the gateway folder.
    Isporuka isporuci(const QSqlDatabase& veza, int kasa)
    {
        return UredjajFajl::napisi(veza, kasa, UredjajFajl::HcpKom, m_fk, "a");
    }
    // Who holds the gateway folder, as the service screen tells it.
    QString drziFolder() { return ZauzeceFoldera::drzi(admin, m_fk); }
    static QString drziKasa(int kasa)
    {
        return QStringLiteral("Folder drži kasa %1 (računar %2).").arg(kasa).arg(QSysInfo::machineHostName());
    }
    static QString slobodan(int kasa)
    {
        return QStringLiteral("Folder je držala kasa %1 (računar %2), koja više nije uključena: folder je slobodan.")
            .arg(kasa)
            .arg(QSysInfo::machineHostName());
    }
    // Till 2 on another connection is given the same gateway folder: refused
    // at its start and at its delivery, the folder stays till 1's.
    void drugaKasaOdbijena()
    {
        Baza::izvrsi(admin, QStringLiteral("INSERT IGNORE INTO cmd (Broj_Kase) VALUES (2)"));
        const QSqlDatabase kasa2 = TestBaza::jos(QStringLiteral("kasa2"));
        ZauzeceFoldera::postaviKasu(2, {}, kasa2);
        const QString upozorenje = ZauzeceFoldera::prijavi(m_fk);
        QVERIFY2(upozorenje.contains(QStringLiteral("piše i kasa 1")), qPrintable(upozorenje));
        QVERIFY(!isporuci(kasa2, 2).ok);
        QCOMPARE(drziFolder(), drziKasa(1));
    }

    // A tap on "Pivo" for table STO, whose bill the screen shows as `racun`
    // (-1: as it is now).
    UnosPosao::Rezultat unesi(int racun = -1)
    {
        UnosPosao::Zahtev z;
        z.sto = STO;
        z.racun = racun >= 0 ? racun : racunStola();
        z.kasa = KASA;
        z.konobar = m_konobar;
        z.imeKonobara = QStringLiteral("Ana");
        z.dugme = DUGME_PIVO;
        return UnosPosao::unesi(db, z);
    }

    int racunStola() { return broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = %1").arg(STO)); }
    int stavki() { return broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")); }
    // Device file numbers taken so far.
    int brojeviFajlova() { return broj(QStringLiteral("SELECT HCPTxt + HCPKom + HCPArt + HCPRac FROM cmd")); }

    // "Šank" with text documents into the gateway folder; the messages it gives.
    QStringList sank(int racun = -1)
    {
        SankPosao::Postavke p;
        p.nefiskalni = QStringLiteral("1");
        p.putanjaFk = m_fk;
        p.brojKase = QString::number(KASA);
        p.konobar = QStringLiteral("Ana");
        p.sto = STO;
        QStringList poruke;
        SankPosao::Stampa s;
        s.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return false; };
        s.uredi = [](Izvestaj&) {};
        s.javi = [&poruke](Poruka::Vrsta, const QString& tekst) { poruke << tekst; };
        SankPosao::posalji(db, racun >= 0 ? racun : racunStola(), p, s);
        return poruke;
    }

    // The whole bill of table STO, in cash, cashless or with a receipt.
    qint64 zaNaplatu(int racun)
    {
        return broj(QStringLiteral("SELECT ROUND(SUM(Cena * Kolicina) * 100) FROM zaduzenjestavke"
                                   " WHERE BrojDokumenta = %1 AND Naplaceno = 0").arg(racun));
    }
    NaplataPosao::Ishod naplati(bool fiskalni = true) { return naplati(racunStola(), fiskalni); }
    NaplataPosao::Ishod naplati(int racun, bool fiskalni, qint64 pare = -1)
    {
        NaplataPosao::Zahtev z;
        z.racun = racun;
        z.sto = STO;
        z.brojKase = KASA;
        z.konobar = m_konobar;
        z.iznosi.ukupno = z.iznosi.gotovina = pare >= 0 ? pare : zaNaplatu(racun);
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = fiskalni ? QStringLiteral("0") : QStringLiteral("1");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = m_fk;
        // Cashless: the bill goes to the pre-bill printer, here one that
        // always prints.
        z.stampa.stampaj = [](Izvestaj&, const SankPosao::Stampac&, int) { return true; };
        z.stampa.uredi = [](Izvestaj&) {};
        return NaplataPosao::naplati(db, z);
    }

    // Loses the action's connection right before its COMMIT; with `upisi`
    // the transaction is committed first, so only the answer is lost.
    void izgubiPredPotvrdom(bool upisi)
    {
        Baza::predPotvrdom = [this, upisi](const QSqlDatabase& veza) {
            if (veza.connectionName() != db.connectionName())
                return;
            Baza::predPotvrdom = nullptr;
            const int id = idVeze(veza);
            if (upisi)
                Baza::izvrsi(veza, QStringLiteral("COMMIT"));
            ubij(id);
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<TestBaza::PrivatniServer>();
        if (!m_server->radi())
            QSKIP(qPrintable(QStringLiteral("no private database server: ") + m_server->greska()));
        Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("koren")));
        Sat::preskociPauze(true);
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
        QVERIFY(QDir().mkpath(m_fk));
        db = TestBaza::otvori(QStringLiteral("kasa"));
        admin = TestBaza::jos(QStringLiteral("admin"));
    }

    void init()
    {
        Baza::predPotvrdom = nullptr;
        TestBaza::isprazni(admin);
        Sala::stolovi(admin, 4);
        m_konobar = Sala::konobar(admin, QStringLiteral("Ana"));
        Baza::izvrsi(admin, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, SankKuhinja, MPCena, Tarifa, PDV)"
            " VALUES (:R, 'Pivo', 1, 1, 250, 3, 20)"), {{QStringLiteral("R"), PIVO}});
        Baza::izvrsi(admin, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:D, 'Pivo', :A)"),
                     {{QStringLiteral("D"), DUGME_PIVO}, {QStringLiteral("A"), PIVO}});
        Baza::izvrsi(admin, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (:K)"), {{QStringLiteral("K"), KASA}});
        QDir(m_fk).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
    }

    void cleanup()
    {
        Baza::predPotvrdom = nullptr;
        // A failed case must not leave the next one without its server.
        m_server->pokreni();
        // Nor a till's lock held by a connection of an earlier till.
        ZauzeceFoldera::postaviKasu(0);
        for (const QString& ime : QSqlDatabase::connectionNames()) {
            const QSqlDatabase veza = QSqlDatabase::database(ime, false);
            if (veza.isOpen())
                Baza::citaj(QString(), [&] { Baza::izvrsi(veza, QStringLiteral("DO RELEASE_ALL_LOCKS()")); });
        }
    }

    void greskeKojeZnaceDaVezeNema_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("prekinuta");
        for (int kod : {2006, 2013, 2002, 2003, 2055, 1927, 4031, 1053})
            QTest::addRow("%d", kod) << kod << true;
        // a statement's own fault, a lock, a refused account: the connection stands
        for (int kod : {0, 1205, 1213, 1062, 1146, 1045, 1064})
            QTest::addRow("%d", kod) << kod << false;
    }
    void greskeKojeZnaceDaVezeNema()
    {
        QFETCH(int, kod);
        QFETCH(bool, prekinuta);
        QCOMPARE(Baza::prekinutaVeza(kod), prekinuta);
        QCOMPARE(BazaGreska(QStringLiteral("x"), kod).prekinutaVeza(), prekinuta);
        QCOMPARE(Baza::porukaZa(BazaGreska(QStringLiteral("x"), kod), QStringLiteral("inače")),
                 prekinuta ? NEMA_VEZE : kod == 1205 || kod == 1213
                     ? QStringLiteral("Drugi korisnik upravo menja iste podatke. Pokušajte ponovo.")
                     : QStringLiteral("inače"));
    }

    // A connection the server killed or dropped for inactivity: the next
    // read or action runs on a new connection with the program's session,
    // and the action is there exactly once.
    void ispaloVezuObnavljaSledeci_data()
    {
        QTest::addColumn<int>("nacin");
        QTest::addColumn<QString>("sta");
        for (const auto& [nacin, ime] : {std::pair{Ubijena, "killed"}, std::pair{Neaktivna, "idle timeout"}})
            for (const char* sta : {"read", "named query", "action"})
                QTest::addRow("%s, %s", ime, sta) << int(nacin) << QString::fromLatin1(sta);
    }
    void ispaloVezuObnavljaSledeci()
    {
        QFETCH(int, nacin);
        QFETCH(QString, sta);
        const int pre = idVeze(db);
        if (nacin == Ubijena) {
            ubij(pre);
        } else {
            Baza::izvrsi(db, QStringLiteral("SET SESSION wait_timeout = 1"));
            QTRY_COMPARE_WITH_TIMEOUT(broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                                          " WHERE ID = %1").arg(pre)), 0, 10000);
        }
        if (sta == u"read") {
            QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Naziv FROM artikli")).toString(), QStringLiteral("Pivo"));
        } else if (sta == u"named query") {
            Upit u = Katalog::upit(QStringLiteral("QSto_LOBI"));
            u.otvori(db);
        } else {
            const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
                Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('Bora')"));
            });
            QVERIFY2(i.ok, qPrintable(i.greska));
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE konobar = 'Bora'")), 1);
        }
        QVERIFY(idVeze(db) != pre);
        sesijaPodesena(db);
    }

    // The server restarts between two taps: the order, the ticket and the
    // settlement each go through on the first try, on new connections (the
    // device counters' one too).
    void posleRestartaRadSeNastavlja()
    {
        const int brojevi = brojeviFajlova();
        QVERIFY(unesi().ok);
        QCOMPARE(sank(), QStringList());
        QCOMPARE(fajlova(), 2);   // bar ticket, customer display
        QVERIFY2(restartuj(), qPrintable(m_server->greska()));

        const UnosPosao::Rezultat u = unesi();
        QVERIFY2(u.ok, qPrintable(u.poruka));
        QCOMPARE(stavki(), 2);
        QVERIFY2(restartuj(), qPrintable(m_server->greska()));
        QCOMPARE(sank(), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Sank = 1")), 2);
        QCOMPARE(fajlova(), 4);
        QVERIFY2(restartuj(), qPrintable(m_server->greska()));
        const NaplataPosao::Ishod n = naplati();
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        QCOMPARE(racunStola(), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(n.broj)), 1);
        QCOMPARE(fajlova(), 6);   // and the receipt's two files
        // every device file number once, in order
        QCOMPARE(brojeviFajlova(), brojevi + 6);
    }

    // While the server is down each says so and nothing changes; once it is
    // back, the same taps go through without the program being restarted.
    void dokServerNeRadiKazeToINistaNeMenja()
    {
        const int brojevi = brojeviFajlova();
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        const qint64 pare = zaNaplatu(racun);
        QVERIFY2(m_server->zaustavi(), qPrintable(m_server->greska()));

        const UnosPosao::Rezultat u = unesi(racun);
        QVERIFY(!u.ok);
        QCOMPARE(u.poruka, NEMA_VEZE);
        // the ticket, then the customer display's idle text
        const QStringList poruke = sank(racun);
        QCOMPARE(poruke.value(0), NEMA_VEZE);
        QCOMPARE(poruke.size(), 2);
        QVERIFY2(poruke.value(1).endsWith(NEMA_VEZE), qPrintable(poruke.value(1)));
        const NaplataPosao::Ishod n = naplati(racun, true, pare);
        QCOMPARE(n.stanje, NaplataPosao::Ishod::Stanje::NijeUradjeno);
        QCOMPARE(n.poruka, NEMA_VEZE);
        QCOMPARE(fajlova(), 0);
        // A read says the same.
        try {
            Baza::vrednost(db, QStringLiteral("SELECT 1"));
            QFAIL("a read on a stopped server went through");
        } catch (const BazaGreska& e) {
            QCOMPARE(e.poruka(), NEMA_VEZE);
        }
        const auto citaj = [this] {
            return Baza::citaj(Baza::PORUKA_PROMENA, [this] { Baza::vrednost(db, QStringLiteral("SELECT 1")); });
        };
        const Baza::Ishod c = citaj();
        QVERIFY(!c.ok);
        QVERIFY(c.bezVeze);
        QCOMPARE(c.poruka, NEMA_VEZE);
        // The device counter connection as well.
        try {
            Brojaci::sledeciBrojUredjaja(db, KASA, BrojacUredjaja::HCPTxt);
            QFAIL("a device number was taken on a stopped server");
        } catch (const BazaGreska& e) {
            QCOMPARE(e.poruka(), NEMA_VEZE);
        }

        QVERIFY2(m_server->pokreni(), qPrintable(m_server->greska()));
        admin = TestBaza::jos(QStringLiteral("admin"));
        QVERIFY(citaj().ok);
        QCOMPARE(stavki(), 1);
        QCOMPARE(racunStola(), racun);
        QCOMPARE(brojeviFajlova(), brojevi);

        QVERIFY(unesi().ok);
        QCOMPARE(sank(), QStringList());
        const NaplataPosao::Ishod n2 = naplati();
        QVERIFY2(n2.naplaceno(), qPrintable(n2.poruka));
        QCOMPARE(stavki(), 2);
        QCOMPARE(racunStola(), 0);
        QCOMPARE(fajlova(), 4);
        sesijaPodesena(db);
    }

    // The device counter connection killed on its own: the next number is
    // the next one, on a new connection.
    void brojacUredjajaPosleUbijeneVeze()
    {
        const int prvi = Brojaci::sledeciBrojUredjaja(db, KASA, BrojacUredjaja::HCPTxt);
        const QSqlDatabase brojaci = QSqlDatabase::database(db.connectionName() + QStringLiteral("_brojaci"), false);
        const int id = idVeze(brojaci);
        ubij(id);
        QCOMPARE(Brojaci::sledeciBrojUredjaja(db, KASA, BrojacUredjaja::HCPTxt), prvi + 1);
        QVERIFY(idVeze(brojaci) != id);
        sesijaPodesena(brojaci);
    }

    // An action that already did something outside the database (a receipt
    // out) is not run again on the reopened connection.
    void nepovratnaAkcijaSeNePonavlja()
    {
        int puta = 0;
        const Baza::Ishod i = Baza::akcija(db, QStringLiteral("Nije upisano."), [&] {
            ++puta;
            Baza::nepovratno();
            ubij(idVeze(db));
            Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('Bora')"));
        });
        QCOMPARE(puta, 1);
        QVERIFY(!i.ok && !i.neizvesno && !i.bezVeze);
        QCOMPARE(i.poruka, QStringLiteral("Nije upisano."));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE konobar = 'Bora'")), 0);
        sesijaPodesena(db);
    }

    // The connection lost during the COMMIT: the runner does not run it
    // again and says it does not know; whether it is in the database is the
    // server's (committed or not).
    void izgubljenaPotvrda_data()
    {
        QTest::addColumn<bool>("upisano");
        QTest::newRow("committed, answer lost") << true;
        QTest::newRow("lost before the commit") << false;
    }
    void izgubljenaPotvrda()
    {
        QFETCH(bool, upisano);
        izgubiPredPotvrdom(upisano);
        int puta = 0;
        const Baza::Ishod i = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
            ++puta;
            Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('Bora')"));
        });
        QCOMPARE(puta, 1);
        QVERIFY(!i.ok);
        QVERIFY(i.neizvesno);
        QVERIFY(!i.bezVeze);
        QCOMPARE(i.poruka, NEIZVESNO);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE konobar = 'Bora'")), upisano ? 1 : 0);
        sesijaPodesena(db);
    }

    // Order entry reads the bill back after a lost COMMIT and tells the truth.
    void unosPosleIzgubljenePotvrde_data()
    {
        QTest::addColumn<bool>("upisano");
        QTest::addColumn<bool>("noviRacun");
        QTest::newRow("committed, new bill") << true << true;
        QTest::newRow("committed, open bill") << true << false;
        QTest::newRow("not committed, new bill") << false << true;
        QTest::newRow("not committed, open bill") << false << false;
    }
    void unosPosleIzgubljenePotvrde()
    {
        QFETCH(bool, upisano);
        QFETCH(bool, noviRacun);
        if (!noviRacun)
            QVERIFY(unesi().ok);
        const int pre = stavki();
        izgubiPredPotvrdom(upisano);
        const UnosPosao::Rezultat r = unesi();
        QCOMPARE(r.ok, upisano);
        QCOMPARE(r.poruka, upisano ? QString()
                                   : QStringLiteral("Veza sa bazom je bila prekinuta; stavka nije uneta. Pokušajte ponovo."));
        QCOMPARE(stavki(), pre + (upisano ? 1 : 0));
        QCOMPARE(r.racun, racunStola());
        if (upisano)
            QCOMPARE(r.noviRacun, noviRacun);
    }

    // The server goes down during the COMMIT and stays down: the item cannot
    // be read back, and the till says it does not know.
    void unosKadSeNeMozeProveriti()
    {
        Baza::predPotvrdom = [this](const QSqlDatabase& veza) {
            if (veza.connectionName() != db.connectionName())
                return;
            Baza::predPotvrdom = nullptr;
            m_server->zaustavi();
        };
        const UnosPosao::Rezultat r = unesi();
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Veza sa bazom je prekinuta dok se stavka upisivala, pa nije poznato "
                                          "da li je uneta. Proverite račun kada veza bude uspostavljena."));
        QVERIFY(r.osveziRacun);
        QVERIFY2(m_server->pokreni(), qPrintable(m_server->greska()));
        admin = TestBaza::jos(QStringLiteral("admin"));
        // the server rolled it back when it stopped
        QCOMPARE(stavki(), 0);
        QVERIFY(unesi().ok);
    }

    // The settlement reads the bill back after a lost COMMIT: settled when
    // it is, otherwise not -- with the receipt already out, the journal's
    // "issued, not recorded".
    void naplataPosleIzgubljenePotvrde_data()
    {
        QTest::addColumn<bool>("upisano");
        QTest::addColumn<bool>("fiskalni");
        QTest::newRow("committed, receipt") << true << true;
        QTest::newRow("committed, cashless") << true << false;
        QTest::newRow("not committed, receipt") << false << true;
        QTest::newRow("not committed, cashless") << false << false;
    }
    void naplataPosleIzgubljenePotvrde()
    {
        QFETCH(bool, upisano);
        QFETCH(bool, fiskalni);
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        izgubiPredPotvrdom(upisano);
        const NaplataPosao::Ishod n = naplati(fiskalni);
        using S = NaplataPosao::Ishod::Stanje;
        QCOMPARE(n.stanje, upisano ? S::Naplaceno : fiskalni ? S::NeEvidentirano : S::NijeUradjeno);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)),
                 upisano ? 1 : 0);
        QCOMPARE(racunStola(), upisano ? 0 : racun);
        if (upisano) {
            QCOMPARE(n.poruka, QString());
            QCOMPARE(n.broj, racun);
        } else if (fiskalni) {
            QVERIFY2(n.poruka.startsWith(QStringLiteral("Fiskalni račun je izdat (")), qPrintable(n.poruka));
            QVERIFY(!NaplataDnevnik::neevidentirani(racun).isEmpty());
        } else {
            QCOMPARE(n.poruka, QStringLiteral("Veza sa bazom je bila prekinuta; račun nije naplaćen. Pokušajte ponovo."));
        }
    }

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

    // The keep-alive of an idle till: a "SELECT 1" on the program's
    // connections; one the server dropped is reopened with its session.
    void odrzavanjeVeze()
    {
        TDM dm;
        dm.otvori(TestBaza::veza());
        const QSqlDatabase glavna = dm.veza();
        Brojaci::sledeciBrojUredjaja(glavna, KASA, BrojacUredjaja::HCPKom);
        const QSqlDatabase brojaci = QSqlDatabase::database(TDM::IME_VEZE + QStringLiteral("_brojaci"), false);
        const int id = idVeze(glavna), idBrojaca = idVeze(brojaci);
        QVERIFY(dm.odrziVezu());
        QCOMPARE(idVeze(glavna), id);
        ubij(id);
        ubij(idBrojaca);
        QVERIFY(dm.odrziVezu(0));
        QVERIFY(idVeze(glavna) != id);
        QVERIFY(idVeze(brojaci) != idBrojaca);
        sesijaPodesena(glavna);
        sesijaPodesena(brojaci);

        QVERIFY2(m_server->zaustavi(), qPrintable(m_server->greska()));
        QVERIFY(!dm.odrziVezu(0));
        QVERIFY2(m_server->pokreni(), qPrintable(m_server->greska()));
        admin = TestBaza::jos(QStringLiteral("admin"));
        QVERIFY(dm.odrziVezu(0));
        sesijaPodesena(dm.veza());
    }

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

    void cleanupTestCase()
    {
        if (!m_server)
            return;
        db = admin = QSqlDatabase();
        for (const QString& ime : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(ime);
        m_server.reset();
    }
};

QTEST_GUILESS_MAIN(TstVeza)
#include "tst_veza.moc"
