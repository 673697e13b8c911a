// A till that outlives its database going away: a connection the server
// killed, dropped for inactivity or lost in a restart is reopened with the
// program's session set-up; an order, a ticket and a settlement go on by
// themselves once the server is back, say so plainly while it is down and
// change nothing then; a commit whose fate is unknown is read back before
// the till says anything.  (A silent server: tst_veza_tih; the gateway
// folder's claim across reopened connections: tst_veza_folder.)
//
// The server here is this program's own (TestBaza::PrivatniServer): it is
// stopped and started under the till, which the shared fixture server never
// may be.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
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
#include <QDeadlineTimer>
#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include "podrska/veza_okvir.h"

using namespace VezaTest;

class TstVeza : public VezaTest::Okvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { pospremi(); }
    void cleanupTestCase() { zavrsi(); }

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
    // it is, otherwise not -- with the receipt already out (or the cashless
    // bill printed in its place), the journal's "issued, not recorded".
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
        QCOMPARE(n.stanje, upisano ? S::Naplaceno : S::NeEvidentirano);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)),
                 upisano ? 1 : 0);
        QCOMPARE(racunStola(), upisano ? 0 : racun);
        if (upisano) {
            QCOMPARE(n.poruka, QString());
            QCOMPARE(n.broj, racun);
        } else {
            QVERIFY2(n.poruka.startsWith(fiskalni ? QStringLiteral("Fiskalni račun je izdat (")
                                                  : QStringLiteral("Račun je odštampan umesto fiskalnog računa, ")),
                     qPrintable(n.poruka));
            QVERIFY(NaplataDnevnik::neevidentirani(racun).contains(fiskalni ? n.isporuka.racun.ime
                                                                            : QStringLiteral("štampani račun")));
        }
    }

    // The re-issue reads its own intent back after a lost COMMIT: closed
    // (committed) -- the re-issue stands; open -- the receipt is out and
    // unrecorded, its intent and the till's line stay and say so.
    void ponovoIzdatPosleIzgubljenePotvrde_data()
    {
        QTest::addColumn<bool>("upisano");
        QTest::newRow("committed") << true;
        QTest::newRow("not committed") << false;
    }
    void ponovoIzdatPosleIzgubljenePotvrde()
    {
        QFETCH(bool, upisano);
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        const NaplataPosao::Ishod n = naplati();
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        IzdatiRacuniPosao::Zahtev z;
        z.brojDokumenta = racun;
        z.brojKase = KASA;
        z.tipKase = QStringLiteral("2");
        z.putanjaFk = m_fk;
        izgubiPredPotvrdom(upisano);
        const IzdatiRacuniPosao::Ishod r = IzdatiRacuniPosao::ponovi(db, z);
        const QString otvorenih = QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0");
        QCOMPARE(r.ok, upisano);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)),
                 upisano ? 1 : 0);
        QCOMPARE(broj(otvorenih), upisano ? 0 : 1);
        if (upisano) {
            QCOMPARE(r.poruka, QString());
            QCOMPARE(NaplataDnevnik::neevidentirani(racun), QStringList());
        } else {
            QCOMPARE(r.poruka, IzdatiRacuniPosao::porukaNeEvidentirano(racun, r.isporuka.racun.ime));
            QCOMPARE(NaplataDnevnik::neevidentirani(racun), QStringList{r.isporuka.racun.ime});
        }
    }

    // The collection of a bill on hold reads itself back after a lost
    // COMMIT, as the payment and the re-issue do: committed -- it stands,
    // and is not offered again; not committed -- the hold is still there,
    // and the next try collects it.
    void cekanjePosleIzgubljenePotvrde_data()
    {
        QTest::addColumn<bool>("upisano");
        QTest::newRow("committed") << true;
        QTest::newRow("not committed") << false;
    }
    void cekanjePosleIzgubljenePotvrde()
    {
        QFETCH(bool, upisano);
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        const NaplataPosao::Ishod n = naplati(false);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        Baza::izvrsi(admin, QStringLiteral("UPDATE zaduzenje SET NaCekanju = Kes, Kes = 0 WHERE BrojDokumenta = %1")
                                .arg(racun));
        // What of the bill is cash and what still on hold.
        const QString kes = QStringLiteral("SELECT CONCAT(ROUND(Kes), '/', ROUND(NaCekanju)) FROM zaduzenje"
                                           " WHERE BrojDokumenta = %1").arg(racun);
        izgubiPredPotvrdom(upisano);
        Baza::Ishod r = IzdatiRacuniPosao::naplatiCekanje(db, racun, QStringLiteral("1"), Sat::sada(), std::nullopt, {});
        QCOMPARE(r.ok, upisano);
        QVERIFY(!r.neizvesno);
        QCOMPARE(r.poruka, upisano ? QString() : NaplataPosao::PORUKA_NIJE_NAPLACEN_VEZA);
        QCOMPARE(Baza::vrednost(admin, kes).toString(), upisano ? QStringLiteral("250/0") : QStringLiteral("0/250"));
        if (upisano)
            return;
        r = IzdatiRacuniPosao::naplatiCekanje(db, racun, QStringLiteral("1"), Sat::sada(), std::nullopt, {});
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(Baza::vrednost(admin, kes).toString(), QStringLiteral("250/0"));
    }

    // A till cut off (no reset) between two runs of its settlement, its
    // receipt already out: the server keeps the session that holds the bill
    // for that receipt, with no transaction open.  While it holds the bill
    // that session's idle limit is the claim's (OtvoreniRacun::Zauzece;
    // two seconds here, half a minute in the program), so the bill is let go
    // and another till's order on it goes through, where the server's own
    // limit would have held it for hours.
    void presecenaKasaPustaRacun()
    {
        QVERIFY(unesi().ok);
        const int racun = racunStola();
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        const QSqlDatabase tiha = krozProksi(proksi, QStringLiteral("tiha"));
        const QSqlDatabase kasa = db;
        const int pre = OtvoreniRacun::Zauzece::tisina;
        OtvoreniRacun::Zauzece::tisina = 2;
        int puta = 0;
        NaplataPosao::posleIsporuke = [&puta] {
            if (puta++ == 0)
                throw BazaGreska(QStringLiteral("zastoj"), 1213);
        };
        // The cable pulled and plugged back: the till's connection is gone
        // for it, the server keeps the session.
        Baza::predPonavljanjem = [&proksi] {
            proksi.utisaj(true, false);
            proksi.utisaj(false, false);
        };
        const auto vrati = qScopeGuard([&] {
            db = kasa;
            NaplataPosao::posleIsporuke = nullptr;
            Baza::predPonavljanjem = nullptr;
            OtvoreniRacun::Zauzece::tisina = pre;
            proksi.utisaj(false);
        });
        const int stavkiPre = stavki();
        db = tiha;
        const NaplataPosao::Ishod n = naplati(racun, true);
        db = kasa;
        Baza::predPonavljanjem = nullptr;
        QCOMPARE(n.stanje, NaplataPosao::Ishod::Stanje::NeEvidentirano);
        QCOMPARE(puta, 1);
        // Each try is an action of its own (retried a few times): waited
        // for by a deadline, not by counting steps.
        const QDeadlineTimer rok(30000);
        bool uneto = false;
        while (!(uneto = unesi(racun).ok) && !rok.hasExpired())
            QTest::qWait(100);
        QVERIFY(uneto);
        QCOMPARE(stavki(), stavkiPre + 1);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 0);
    }

    // The keep-alive of an idle till: a "SELECT 1" on the program's
    // connections; one the server dropped is reopened with its session.
    // (It waits for its watch on the server a moment at most, so an answer
    // slow on a busy machine is taken at a later call.)
    void odrzavanjeVeze()
    {
        TDM dm;
        dm.otvori(TestBaza::veza());
        const QSqlDatabase glavna = dm.veza();
        Brojaci::sledeciBrojUredjaja(glavna, KASA, BrojacUredjaja::HCPKom);
        const QSqlDatabase brojaci = QSqlDatabase::database(TDM::IME_VEZE + QStringLiteral("_brojaci"), false);
        const int id = idVeze(glavna), idBrojaca = idVeze(brojaci);
        QTRY_VERIFY(dm.odrziVezu());
        QCOMPARE(idVeze(glavna), id);
        ubij(id);
        ubij(idBrojaca);
        QTRY_VERIFY(dm.odrziVezu(0));
        QVERIFY(idVeze(glavna) != id);
        QVERIFY(idVeze(brojaci) != idBrojaca);
        sesijaPodesena(glavna);
        sesijaPodesena(brojaci);

        QVERIFY2(m_server->zaustavi(), qPrintable(m_server->greska()));
        QVERIFY(!dm.odrziVezu(0));
        QVERIFY2(m_server->pokreni(), qPrintable(m_server->greska()));
        admin = TestBaza::jos(QStringLiteral("admin"));
        QTRY_VERIFY(dm.odrziVezu(0));
        sesijaPodesena(dm.veza());
    }

    // The keep-alive leaves a connection of another thread to that thread
    // (the till's folder lock): it never asks for it from the GUI thread.
    void odrzavanjeBezTudjihNiti()
    {
        TDM dm;
        dm.otvori(TestBaza::veza());
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        ZauzeceFoldera::postaviKasu(KASA, {}, dm.veza());
        const QString brava = QStringLiteral("%1_brava_kase_%2").arg(TDM::IME_VEZE).arg(KASA);
        QTRY_VERIFY(QSqlDatabase::connectionNames().contains(brava));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to the calling thread")));
        QTRY_VERIFY(dm.odrziVezu(0));
    }

};

QTEST_GUILESS_MAIN(TstVeza)
#include "tst_veza.moc"
