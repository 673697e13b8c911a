#pragma once
// The floor of the tests of a till whose database goes away (tst_veza,
// tst_veza_tih, tst_veza_folder): a server of the program's own
// (TestBaza::PrivatniServer) that a test stops and starts under the till,
// the till's connection and the server's side, a table with a waiter and
// an article on a button, a gateway folder, and the till's roads on them.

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
#include <atomic>
#include <memory>

namespace VezaTest {

const QString NEMA_VEZE = QStringLiteral(
    "Nema veze sa bazom podataka. Proverite da li server radi; rad se nastavlja čim veza bude uspostavljena.");
const QString NEIZVESNO = QStringLiteral(
    "Veza sa bazom je prekinuta dok se promena upisivala, pa nije poznato da li je upisana. "
    "Proverite podatke pre nego što je ponovite.");

const int STO = 3, KASA = 1, PIVO = 1, DUGME_PIVO = 1;

// How a connection goes away under the till.
enum Nacin { Ubijena, Neaktivna };

// The session that holds a till's lock, as the lock's thread read it the
// last time it took the lock: its number and its idle limit in seconds.
inline std::atomic<int> sesijaBrave{0};
inline std::atomic<int> tisinaBrave{0};


class Okvir : public QObject {
protected:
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
        PostavkeVeze p = proksi.postavke();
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

    // The test program's initTestCase: the server, the folders, the connections.
    void pripremi()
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
        ZauzeceFoldera::posleBrave = [](const QSqlDatabase& veza) {
            QSqlQuery q = Baza::izvrsiJednom(veza, QStringLiteral("SELECT CONNECTION_ID(), @@SESSION.wait_timeout"));
            if (q.next()) {
                sesijaBrave = q.value(0).toInt();
                tisinaBrave = q.value(1).toInt();
            }
        };
    }

    // The test program's init: the floor anew.
    void pocni()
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

    // The test program's cleanupTestCase: the connections, then the server.
    void zavrsi()
    {
        if (!m_server)
            return;
        db = admin = QSqlDatabase();
        for (const QString& ime : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(ime);
        m_server.reset();
    }

    // The test program's cleanup.
    void pospremi()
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
};

} // namespace VezaTest
