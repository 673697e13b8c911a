// A settlement that does not go through: a receipt that cannot be delivered
// or that its writer refuses, a gateway that has not taken the last file, a
// database failure before and after the receipt left the till (the journal
// keeps it), two tills on one bill (and the repeat of the one refused) and
// on one gateway folder, a payment screen opened before the turnover reset.

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "kod/posao/sala/popust_posao.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/naplata_okvir.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "podrska/tihi_proksi.h"

#include <QtTest>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

class TstNaplataOdbijanje : public QObject, protected NaplataOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

    // A receipt that cannot be delivered stops the settlement; "Račun" may
    // be tapped again.
    void isporukaNeuspela()
    {
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.putanjaFk = m_dir.filePath(QStringLiteral("nema"));
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(!r.zakljucava());
        QVERIFY2(r.poruka.contains(QStringLiteral("nije isporučen")) && r.poruka.contains(QStringLiteral("nema")),
                 qPrintable(r.poruka));
        nistaNijePromenjeno(pre);
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // A statement of the settlement fails.  Before the receipt is handed to
    // the gateway (its device number): no receipt exists and nothing
    // changed.  After it (the posting, written after the delivery with the
    // rows other tills share): nothing of the settlement stays, the receipt
    // is out and its intent warns the next payment of the bill.
    void neuspehPreIsporuke_data()
    {
        QTest::addColumn<QString>("okidac");
        QTest::addColumn<bool>("izdat");
        QTest::newRow("the device number, before the delivery")
            << QStringLiteral("BEFORE UPDATE ON cmd FOR EACH ROW BEGIN SIGNAL SQLSTATE '45000'"
                              " SET MESSAGE_TEXT = 'kvar'; END")
            << false;
        QTest::newRow("the posting, after the delivery")
            << QStringLiteral("BEFORE INSERT ON promet FOR EACH ROW BEGIN IF NEW.TipDok = 201 THEN"
                              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kvar'; END IF; END")
            << true;
    }

    void neuspehPreIsporuke()
    {
        QFETCH(QString, okidac);
        QFETCH(bool, izdat);
        Baza::izvrsi(db, QStringLiteral("CREATE TRIGGER naplata_kvar ") + okidac);
        const auto bezKvara = qScopeGuard([this] {
            Baza::izvrsi(db, QStringLiteral("DROP TRIGGER IF EXISTS naplata_kvar"));
        });
        const QMap<int, double> pre = lager();
        const Ishod r = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        nistaNijePromenjeno(pre);
        if (!izdat) {
            QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
            QVERIFY(fajlovi(m_fk).isEmpty());
            QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
            return;
        }
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")).toInt(), 1);
        QVERIFY(NaplataDnevnik::upozorenje(db, 15).contains(QStringLiteral("RAC_100001.xml")));
    }

    // The database fails after the receipt was delivered (the connection is
    // lost before the commit): all of it rolls back, the receipt stays, the
    // journal keeps it, the message says so, and the next payment of the
    // bill warns until the bill is settled.
    void neuspehPosleIsporuke()
    {
        NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const QMap<int, double> pre = lager();
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        NaplataPosao::posleIsporuke = nullptr;

        QVERIFY2(snimac.poslednji().startsWith(QStringLiteral("Fiskalni račun je izdat (RAC_100001.xml), ali naplata"
                                                              " računa 15 nije evidentirana u bazi.")),
                 qPrintable(snimac.poslednji()));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(!f->naplaceno());
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);

        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::ReadOnly));
        const QStringList polja = QString::fromUtf8(dnevnik.readAll()).trimmed().split(u'\t');
        QCOMPARE(polja.mid(0, 7), QStringList({QStringLiteral("2026-12-12 14:30:15"), QStringLiteral("NEEVIDENTIRAN"),
                                               QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("1"),
                                               QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QVERIFY(polja.value(7).contains(QStringLiteral("kvar")));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).contains(QStringLiteral("RAC_100001.xml")));
        QVERIFY(NaplataDnevnik::upozorenje(16).isEmpty());

        // Settled later: the next receipt has new numbers, the warning ends.
        const Ishod r = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.isporuka.racun.ime, QStringLiteral("RAC_100002.xml"));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
    }

    // The cashless bill printed, and then the settlement stops before its
    // commit (the connection lost, a refusal under its locks): the print
    // stands for a receipt, so the till says so and locks "Račun", and the
    // intent stays with the reason and warns every till until the bill is
    // paid.
    void stampanPaNijeUpisan_data()
    {
        QTest::addColumn<bool>("odbijena");
        QTest::newRow("connection lost") << false;
        QTest::newRow("refused") << true;
    }
    void stampanPaNijeUpisan()
    {
        QFETCH(bool, odbijena);
        NaplataPosao::posleIsporuke = [odbijena] {
            if (odbijena)
                throw Baza::Odbijanje{QStringLiteral("odbijena"), {}};
            throw BazaGreska(QStringLiteral("kvar"), 2013);
        };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.bezgotovinski = QStringLiteral("1");
        Ishod r = NaplataPosao::naplati(db, z);
        NaplataPosao::posleIsporuke = nullptr;
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
        QVERIFY(r.zakljucava());
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Račun je odštampan umesto fiskalnog računa, ali naplata računa 15 "
                                                    "nije evidentirana u bazi.")),
                 qPrintable(r.poruka));
        QCOMPARE(m_stampano.size(), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT CONCAT_WS(' | ', FajlRacuna, Naplacen, Razlog) FROM naplata_dnevnik")),
                 QStringLiteral("štampani račun | 0 | %1").arg(odbijena ? QStringLiteral("odbijena") : QStringLiteral("kvar")));
        QVERIFY(NaplataDnevnik::upozorenje(db, RACUN).contains(QStringLiteral("(štampani račun na kasi 1: ceo račun")));

        // Paid after the warning: the intent ends.
        z.bezgotovinski = QStringLiteral("0");
        r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db, RACUN), QString());
    }

    // The network falls silent right after the receipt left (a cable
    // pulled beyond the switch: nothing passes, nothing is closed), the
    // till on the program's own bound on an answer.  The payment screen
    // tells the till that the receipt was issued and the payment not
    // recorded and keeps only "Završi račun"; the receipt warns from the
    // till's journal at once; nothing of the settlement stays.  Once the
    // server answers again the reason reaches the receipt's row by itself
    // (the line handed over from a thread of its own), and the database
    // warns every till.  (How long the screen was held is the settlement
    // benchmark's figure.)
    void tihaMrezaPosleIsporuke()
    {
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        PostavkeVeze p = TestBaza::veza();
        p.port = proksi.port();
        p.cekanje = Baza::CEKANJE_ODGOVORA;
        const QSqlDatabase tiha = Baza::otvori(QStringLiteral("tiha"), p);
        const QSqlDatabase kasa = db;
        const auto vrati = qScopeGuard([&] {
            db = kasa;
            SlanjeRacuna::posleIsporuke = nullptr;
            proksi.utisaj(false);
        });
        const QMap<int, double> pre = lager();
        Poruke::Snimac snimac;
        db = tiha;
        TFNaplata* f = ekran();
        db = kasa;
        SlanjeRacuna::posleIsporuke = [&proksi] { proksi.utisaj(true); };
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        SlanjeRacuna::posleIsporuke = nullptr;

        QVERIFY2(snimac.poslednji().startsWith(QStringLiteral("Fiskalni račun je izdat (RAC_100001.xml), ali naplata"
                                                              " računa 15 nije evidentirana u bazi.")),
                 qPrintable(snimac.poslednji()));
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).contains(QStringLiteral("RAC_100001.xml")));
        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::ReadOnly));
        const QString razlog = QString::fromUtf8(dnevnik.readAll()).trimmed().split(u'\t').value(7);
        QVERIFY(!razlog.isEmpty() && razlog != NaplataDnevnik::RAZLOG_PREKID);

        // The server answers again.
        proksi.utisaj(false);
        QTRY_COMPARE_WITH_TIMEOUT(Sala::tekst(db, QStringLiteral("SELECT Razlog FROM naplata_dnevnik WHERE Naplacen = 0")),
                                  razlog, 30000);
        QVERIFY(NaplataDnevnik::upozorenje(db, RACUN).contains(QStringLiteral("RAC_100001.xml")));
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);
        nistaNijePromenjeno(pre);
    }

    // Another till's rows meet this settlement's after its receipt left (a
    // deadlock, a lock wait): the settlement runs again and records the
    // receipt that left, without sending it twice, its intent closed.  The
    // cashless bill printed in place of the receipt likewise: printed once,
    // its intent closed.  An article renamed at another till between the
    // two runs: the receipt kept with the bill (what a repeat sends) is the
    // one that left.  A receipt that left is recorded by more runs than an
    // action has before it: 4 conflicts (all a plain action gets) and 11
    // still end recorded.
    void zastojPosleIsporuke_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("bezgotovinski");
        QTest::addColumn<bool>("preimenovan");
        QTest::addColumn<int>("zastoja");
        QTest::newRow("deadlock") << 1213 << false << false << 1;
        QTest::newRow("lock wait") << 1205 << false << false << 1;
        QTest::newRow("deadlock, an article renamed between the runs") << 1213 << false << true << 1;
        QTest::newRow("deadlock, the bill printed") << 1213 << true << false << 1;
        QTest::newRow("4 deadlocks") << 1213 << false << false << 4;
        QTest::newRow("11 lock waits") << 1205 << false << false << 11;
    }
    void zastojPosleIsporuke()
    {
        QFETCH(int, kod);
        QFETCH(bool, bezgotovinski);
        QFETCH(bool, preimenovan);
        QFETCH(int, zastoja);
        int puta = 0;
        NaplataPosao::posleIsporuke = [&puta, kod, zastoja] {
            if (puta++ < zastoja)
                throw BazaGreska(QStringLiteral("zastoj"), kod);
        };
        if (preimenovan)
            Baza::predPonavljanjem = [] {
                Baza::predPonavljanjem = nullptr;
                Sala::KasaUNiti kasa2(QStringLiteral("kasa2_naziv"), [](const QSqlDatabase& db2) {
                    Baza::izvrsi(db2, QStringLiteral("UPDATE artikli SET Naziv = 'Pica NOVA' WHERE rbr = 3"));
                });
                QCOMPARE(kasa2.zavrsi(), QString());
            };
        const auto bezKvara = qScopeGuard([] {
            NaplataPosao::posleIsporuke = nullptr;
            Baza::predPonavljanjem = nullptr;
        });
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        if (bezgotovinski)
            z.bezgotovinski = QStringLiteral("1");
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(puta, zastoja + 1);
        if (bezgotovinski) {
            QCOMPARE(m_stampano.size(), 1);
            QVERIFY(fajlovi(m_fk).isEmpty());
            QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
            QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT CONCAT_WS(' ', FajlRacuna, Naplacen) FROM naplata_dnevnik")),
                     QStringLiteral("štampani račun 15"));
            QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
            return;
        }
        const QString kept = Sala::tekst(db, QStringLiteral("SELECT Stavke FROM isporuceni_racun"));
        QVERIFY2(kept.contains(QStringLiteral("\"Pica\"")) && !kept.contains(QStringLiteral("NOVA")), qPrintable(kept));
        QCOMPARE(r.isporuka.racun.ime, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
    }

    // The same conflict after the receipt left, and another till acts on
    // the bill between the run that was rolled back (its row locks gone)
    // and the next: it pays the bill (cashless, no receipt of its own),
    // gives it a discount, or pays another round of it with a receipt of
    // its own.  The bill is held for the till whose receipt left: the other
    // till waits for it, nothing of its action done meanwhile, and is not
    // turned away; the next run records the receipt that left, once; then
    // the other till's action meets the bill as that settlement left it:
    // refused for the bill paid, its own round paid.
    void drugaKasaIzmedjuDvaPokusaja_data()
    {
        QTest::addColumn<int>("sta");          // till 2: 0 pays the bill, 1 a discount, 2 pays round 2
        QTest::addColumn<bool>("prolazi");     // till 2's action goes through
        QTest::newRow("till 2 pays the bill") << 0 << false;
        QTest::newRow("till 2 gives it a discount") << 1 << false;
        QTest::newRow("till 1 pays round 1, till 2 round 2") << 2 << true;
    }
    void drugaKasaIzmedjuDvaPokusaja()
    {
        QFETCH(int, sta);
        QFETCH(bool, prolazi);
        int puta = 0;   // till 1's runs after its delivery
        QThread* const kasa1 = QThread::currentThread();
        NaplataPosao::posleIsporuke = [&puta, kasa1] {
            if (QThread::currentThread() == kasa1 && puta++ == 0)
                throw BazaGreska(QStringLiteral("zastoj"), 1213);
        };
        QString drugaKasa;   // till 2's message; "ok" when its action went through
        std::unique_ptr<Sala::KasaUNiti> kasa2;
        Baza::predPonavljanjem = [&] {
            if (kasa2)
                return;
            kasa2 = Sala::uNiti(QStringLiteral("kasa2_izmedju"), [&](const QSqlDatabase& db2) {
                if (sta == 1) {
                    const Baza::Ishod r = PopustPosao::naCeoRacun(db2, STO, RACUN, 10);
                    drugaKasa = r.ok ? QStringLiteral("ok") : r.poruka;
                    return;
                }
                Zahtev z = sta == 2 ? zahtev(Opseg::Tura, 2, 620) : zahtev(Opseg::CeoRacun, 0, 3577.5);
                z.brojKase = 2;
                z.putanjaFk = m_fk2;
                if (sta == 0) {
                    z.tipKase = QStringLiteral("4");
                    z.bezgotovinski = QStringLiteral("1");
                }
                const Ishod r = NaplataPosao::naplati(db2, z);
                drugaKasa = r.naplaceno() ? QStringLiteral("ok") : r.poruka;
            });
            // Till 1 runs again once till 2 has met the held bill: ended,
            // or waiting for the bill to be let go.
            QDeadlineTimer rok(30000);
            while (!kasa2->isFinished() && !rok.hasExpired()
                   && broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                          " WHERE ID <> CONNECTION_ID() AND INFO LIKE '%GET_LOCK%'")) == 0)
                QThread::msleep(10);
        };
        const auto bezKvara = qScopeGuard([] {
            NaplataPosao::posleIsporuke = nullptr;
            Baza::predPonavljanjem = nullptr;
        });
        const QString cene = Sala::tekst(db, QStringLiteral(
            "SELECT GROUP_CONCAT(Cena, '/', Popust ORDER BY RBR) FROM zaduzenjestavke WHERE BrojDokumenta = 15"));
        const Ishod r = sta == 2 ? NaplataPosao::naplati(db, zahtev(Opseg::Tura, 1, 2650))
                                 : NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        QVERIFY(kasa2);
        QCOMPARE(kasa2->zavrsi(), QString());
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(puta, 2);
        QCOMPARE(fajlovi(m_fk), QStringList({QStringLiteral("ART_100001.xml"), QStringLiteral("RAC_100001.xml")}));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        if (prolazi) {
            QCOMPARE(drugaKasa, QStringLiteral("ok"));
            QCOMPARE(fajlovi(m_fk2).filter(QStringLiteral("RAC_")).size(), 1);
            // Rounds 1 and 2 each paid once, on a bill of its own; round 3 is left.
            QCOMPARE(otvoreneStavke(RACUN), QList<int>({7, 8}));
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")), 2);
            return;
        }
        QVERIFY2(!drugaKasa.isEmpty() && drugaKasa != QStringLiteral("ok") && drugaKasa != Baza::PORUKA_ZAKLJUCANO,
                 qPrintable(drugaKasa));
        QVERIFY(fajlovi(m_fk2).isEmpty());
        QCOMPARE(Sala::tekst(db, QStringLiteral(
                     "SELECT GROUP_CONCAT(Cena, '/', Popust ORDER BY RBR) FROM zaduzenjestavke WHERE BrojDokumenta = 15")),
                 cene);
    }

    // A bill held for the receipt another till delivered (its settlement
    // not ended) is seen by every locking read of the bill -- by its table
    // (the payment, the guard of every write to an open bill), by its
    // number (a round sent, the table opened, the bill moved), with other
    // bills (a merge): each a lock conflict; once let go, each reads it.
    void zauzetSvakoCitanje_data()
    {
        QTest::addColumn<QString>("citanje");
        for (const char* c : {"by its table", "by its number", "with another bill", "the guard of an open bill"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void zauzetSvakoCitanje()
    {
        QFETCH(QString, citanje);
        const auto procitaj = [&] {
            int kod = 0;
            Sala::KasaUNiti kasa2(QStringLiteral("kasa2_citanje"), [&](const QSqlDatabase& db2) {
                try {
                    Transakcija t(db2);
                    if (citanje == u"by its table")
                        OtvoreniRacun::zakljucajStoIRacun(db2, STO);
                    else if (citanje == u"by its number")
                        OtvoreniRacun::zakljucajRacun(db2, RACUN);
                    else if (citanje == u"with another bill")
                        OtvoreniRacun::zakljucajRacune(db2, {RACUN + 1, RACUN});
                    else
                        OtvoreniRacun::proveriOtvoren(db2, STO, RACUN);
                } catch (const BazaGreska& e) {
                    kod = e.kod();
                }
            });
            const QString g = kasa2.zavrsi();
            return g.isEmpty() ? kod : -1;
        };
        OtvoreniRacun::Zauzece zauzece(db);
        zauzece.zauzmi(RACUN);
        QCOMPARE(procitaj(), 1205);
        zauzece.pusti();
        QCOMPARE(procitaj(), 0);
    }

    // A GP 350 value that does not fit its column: no receipt, nothing
    // settled, no number taken.
    void gp350Odbijeno()
    {
        racun16(1234567.89, 1, QStringLiteral("3"), USLUGA);
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 1234567.89);
        z.racun = 16;
        z.sto = 4;
        z.tipKase = QStringLiteral("7");
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n"
                                          "Cena 1234567.89 artikla 6 ne staje u kolonu od 9 znakova na računu GP 350. "
                                          "Račun nije izdat."));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT BrojCMD FROM cmd WHERE Broj_Kase = 1")), 0);
    }

    // A receipt its writer refuses settles nothing and leaves nothing in the
    // gateway folder.
    void porodicaOdbija_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<double>("cena");
        QTest::addColumn<bool>("bezBona");    // no "C:\bon" on this till
        QTest::addColumn<QString>("poruka");  // after "Fiskalni račun nije izdat i račun nije naplaćen.\n"
        QTest::addColumn<int>("eiBon");
        QTest::newRow("INT Raster without its password")
            << "6" << "3" << 120.0 << false
            << "Fiskalni račun nije izdat: lozinka operatera za INT Raster mora imati jednu cifru "
               "(podešavanje INT_LOZINKA u Lotvar.ini)." << 0;
        QTest::newRow("Geneko, no VAT group on the first row")
            << "4" << "9" << 120.0 << false
            << "Fiskalni račun nije izdat: tarifa \"9\" artikla 7 Kafa nema poresku grupu fiskalnog uređaja. "
               "Proverite tarifu artikla." << 0;
        QTest::newRow("EI, quantity beyond its field")
            << "3" << "3" << 0.01 << false
            << "Fiskalni račun nije izdat: količina 100000 artikla 7 Kafa nije od 0 do 99,999.999." << 0;
        QTest::newRow("EI without C:\\bon") << "3" << "3" << 120.0 << true
                                             << "Radni fajl 00001.bon nije sačuvan: folder %1/c/bon ne postoji." << 1;
    }

    void porodicaOdbija()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, tarifa);
        QFETCH(double, cena);
        QFETCH(bool, bezBona);
        QFETCH(QString, poruka);
        QFETCH(int, eiBon);
        if (bezBona)
            QVERIFY(QDir(Putanje::koren() + QStringLiteral("/c/bon")).removeRecursively());
        const double kolicina = cena < 1 ? 100000 : 1;
        racun16(cena, kolicina, tarifa);
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, cena * kolicina);
        z.racun = 16;
        z.sto = 4;
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n")
                               + (poruka.contains(u'%') ? poruka.arg(Putanje::koren()) : poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QCOMPARE(lager(), pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT EIBon FROM cmd WHERE Broj_Kase = 1")), eiBon);
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // The gateway has not taken the file of that name yet (or another till
    // wrote it): the settlement stops with the message, nothing is replaced.
    void porodicaCeka_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("ime");
        QTest::newRow("EI, another till's bon") << "3" << "00001.bon";
        QTest::newRow("Geneko") << "4" << "racun.inp";
        QTest::newRow("INT Raster") << "6" << "komanda.txt";
        QTest::newRow("FP 600") << "8" << "komanda.txt";
    }

    void porodicaCeka()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, ime);
        lozinkeOperatera();
        tudjiFajl(ime);
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.tipKase = tipKase;
        const Ishod r = NaplataPosao::naplati(db, z);
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY(!r.zakljucava());
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\n") + zauzeto(ime));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList{ime});
        QCOMPARE(procitaj(m_fk + u'/' + ime), QByteArray("druga kasa"));
        QVERIFY(!QFile::exists(NaplataDnevnik::putanja()));
    }

    // A bon delivered and then not recorded: the journal keeps it for every
    // family, with no article file beside it.
    void neevidentiranJedanFajl()
    {
        NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        const QMap<int, double> pre = lager();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z.tipKase = QStringLiteral("3");
        const Ishod r = NaplataPosao::naplati(db, z);
        NaplataPosao::posleIsporuke = nullptr;
        QCOMPARE(r.stanje, Ishod::Stanje::NeEvidentirano);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun je izdat (00001.bon), ali naplata računa 15 nije "
                                                    "evidentirana u bazi.")),
                 qPrintable(r.poruka));
        nistaNijePromenjeno(pre);
        QCOMPARE(fajlovi(m_fk), QStringList{"00001.bon"});
        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::ReadOnly));
        const QStringList polja = QString::fromUtf8(dnevnik.readAll()).trimmed().split(u'\t');
        QCOMPARE(polja.mid(1, 6), QStringList({QStringLiteral("NEEVIDENTIRAN"), QStringLiteral("15"), QStringLiteral("3"),
                                               QStringLiteral("1"), QString(), QStringLiteral("00001.bon")}));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).contains(QStringLiteral("00001.bon")));

        // Settled later under the next bon; the warning ends.
        const Ishod d = NaplataPosao::naplati(db, z);
        QVERIFY2(d.naplaceno(), qPrintable(d.poruka));
        QCOMPARE(d.isporuka.racun.ime, QStringLiteral("00002.bon"));
        QVERIFY(NaplataDnevnik::upozorenje(RACUN).isEmpty());
    }

    // Two tills settle the same bill at once: one settles, the other is
    // refused before it writes a receipt.
    void dveKase_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::newRow("ceo racun") << int(Opseg::CeoRacun);
        QTest::newRow("tura") << int(Opseg::Tura);
    }

    void dveKase()
    {
        QFETCH(int, opseg);
        const QMap<int, double> pre = lager();
        Zahtev zahtevi[2];
        for (int k = 0; k < 2; ++k) {
            zahtevi[k] = zahtev(Opseg(opseg), 1, opseg == int(Opseg::Tura) ? 2650 : 3577.5);
            zahtevi[k].brojKase = k + 1;
            zahtevi[k].putanjaFk = k == 0 ? m_fk : m_fk2;
        }
        Ishod ishodi[2];
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = NaplataPosao::naplati(veza, zahtevi[k]);
        }), QStringList());
        QCOMPARE(int(ishodi[0].naplaceno()) + int(ishodi[1].naplaceno()), 1);
        const int d = ishodi[0].naplaceno() ? 1 : 0;   // the till that was refused
        QCOMPARE(ishodi[d].stanje, Ishod::Stanje::Odbijeno);
        QVERIFY2(ishodi[d].poruka.contains(QStringLiteral("već naplaćen"))
                     || ishodi[d].poruka.contains(QStringLiteral("promenjen")),
                 qPrintable(ishodi[d].poruka));
        QVERIFY(fajlovi(d == 0 ? m_fk : m_fk2).isEmpty());
        QCOMPARE(fajlovi(d == 0 ? m_fk2 : m_fk).size(), 2);
        QCOMPARE(broj(QStringLiteral("SELECT HCPArt + HCPRac FROM cmd WHERE Broj_Kase = :K"),
                      {{QStringLiteral("K"), d + 1}}), 200000);
        // Posted once.
        QCOMPARE(pre.value(PIVO) - lager().value(PIVO), opseg == int(Opseg::Tura) ? 3.0 : 6.25);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")), 1);
    }

    // Till 2 settles the bill by card while this till's payment screen shows
    // it: "Račun" is refused, and "Ponovi račun" on the locked screen is
    // refused too -- the screen's bill number and amounts send nothing.
    void drugaKasaEkran()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        Zahtev z2 = zahtev(Opseg::CeoRacun, 0, 3577.5, 3577.5);
        z2.brojKase = 2;
        z2.putanjaFk = m_fk2;
        bool kasa2 = false;
        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) {
            kasa2 = NaplataPosao::naplati(veza, z2).naplaceno();
        }), QStringList());
        QVERIFY(kasa2);

        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY(!f->naplaceno());
        QCOMPARE(snimac.poslednji(), QStringLiteral("Račun 15 je već naplaćen."));
        QVERIFY(f->Panel4->isVisible());
        snimac.obrisi();
        QTest::mouseClick(f->GradBtn18, Qt::LeftButton);
        QCOMPARE(snimac.tekstovi, (QStringList{NaplataPosao::PORUKA_PONOVI, IsporuceniRacun::porukaDrugaKasa(RACUN, 2)}));
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(fajlovi(m_fk2).size(), 2);
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);
    }

    // The payment screen was opened, then the turnover was reset and a new
    // bill 15 of the same amount opened on the same table: neither "Račun"
    // nor the hold touches it.
    void posleBrisanjaPrometa_data()
    {
        QTest::addColumn<bool>("cekanje");
        QTest::newRow("Račun") << false;
        QTest::newRow("Stavi na čekanje") << true;
    }

    void posleBrisanjaPrometa()
    {
        QFETCH(bool, cekanje);
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        Racun15::posleBrisanjaPrometa(db, 20);
        const QMap<int, double> pre = lager();

        if (cekanje) {
            f->Edit5->setText(QStringLiteral("3"));
            QCOMPARE(snimac.poslednji(), NaplataPosao::porukaGeneracija(
                                             RACUN, QStringLiteral("Račun nije stavljen na čekanje.")));
        } else {
            QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
            QCOMPARE(snimac.poslednji(), NaplataPosao::porukaGeneracija(RACUN, QStringLiteral("Račun nije naplaćen.")));
            QTest::mouseClick(f->GradBtn13, Qt::LeftButton);
        }
        QVERIFY(!f->naplaceno());
        nistaNijePromenjeno(pre);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1 OR Naplaceno = 1")), 0);
    }

    // The screen paid bill 15 and stays on it; the turnover is reset and
    // this till pays the new guest's bill 15.  "Ponovi račun" on the old
    // screen sends nothing: that receipt is not the one it paid.
    void ponoviPosleBrisanjaPrometa()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        QTest::mouseClick(f->GradBtn9, Qt::LeftButton);
        QVERIFY(f->naplaceno());
        const auto isprazni = [this] {
            for (const QString& ime : fajlovi(m_fk))
                QVERIFY(QFile::remove(QDir(m_fk).filePath(ime)));
        };
        isprazni();   // the gateway took the receipt

        Racun15::posleBrisanjaPrometa(db, 20);
        QVERIFY(NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5)).naplaceno());
        isprazni();
        snimac.obrisi();
        QTest::mouseClick(f->GradBtn18, Qt::LeftButton);
        QCOMPARE(snimac.tekstovi, (QStringList{NaplataPosao::PORUKA_PONOVI,
                                               NaplataPosao::porukaGeneracija(RACUN, QStringLiteral("Račun nije ponovljen."))}));
        QVERIFY(fajlovi(m_fk).isEmpty());
        QTest::mouseClick(f->GradBtn13, Qt::LeftButton);

        // The new bill's own repeat, from the work as a screen of its generation asks it.
        NaplataPosao::Ponavljanje p = ponavljanje(RACUN, zahtev(Opseg::CeoRacun, 0, 3577.5));
        p.generacija = NaplataDnevnik::generacija(db);
        QVERIFY(NaplataPosao::ponovi(db, p).ok);
        QVERIFY(!fajlovi(m_fk).isEmpty());
    }

    // Two tills settle the two parts the bill still holds at once, each
    // from the screen it opened while the other part was still there.
    // Whichever comes second takes the last items away: the open bill goes
    // with them and the table is free -- no empty bill stays on it.
    void dveKaseZadnjiDeo_data()
    {
        QTest::addColumn<int>("opseg1");
        QTest::addColumn<int>("tura1");
        QTest::addColumn<double>("ukupno1");
        QTest::addColumn<QList<int>>("podeli");    // items set aside for a split beforehand
        const int T = int(Opseg::Tura), P = int(Opseg::Podela);
        QTest::newRow("dve ture") << T << 1 << 2650.0 << QList<int>();
        QTest::newRow("podela i tura") << P << 0 << 3270.0 << QList<int>{1, 2, 3, 4, 5, 6};
    }

    void dveKaseZadnjiDeo()
    {
        QFETCH(int, opseg1);
        QFETCH(int, tura1);
        QFETCH(double, ukupno1);
        QFETCH(QList<int>, podeli);
        // Round 3 is paid first; rounds 1 and 2 (or the split part) are left.
        if (podeli.isEmpty()) {
            QVERIFY(NaplataPosao::naplati(db, zahtev(Opseg::Tura, 3, 307.5)).naplaceno());
            QVERIFY(QDir(m_fk).removeRecursively() && QDir().mkpath(m_fk));
        }
        oznaci(podeli);
        Zahtev zahtevi[2] = {zahtev(Opseg(opseg1), tura1, ukupno1),
                             podeli.isEmpty() ? zahtev(Opseg::Tura, 2, 620) : zahtev(Opseg::Tura, 3, 307.5)};
        zahtevi[1].brojKase = 2;
        zahtevi[1].putanjaFk = m_fk2;
        Ishod ishodi[2];
        QCOMPARE(Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = NaplataPosao::naplati(veza, zahtevi[k]);
        }), QStringList());
        for (const Ishod& i : ishodi)
            QVERIFY2(i.naplaceno(), qPrintable(i.poruka));

        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Naplaceno = 0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")), 8);
        // Each paid bill holds its own items.
        for (const Ishod& i : ishodi)
            QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = :B"),
                         {{QStringLiteral("B"), i.broj}}) > 0);
    }

    // Two tills whose settings name one gateway folder: their counters give
    // the same names.  The second waits for the gateway, then gives up:
    // its bill stays open, the first till's files stay as they were.
    void dveKaseJedanFolder_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::newRow("HCP") << "2";
        QTest::newRow("Galeb") << "5";
    }

    void dveKaseJedanFolder()
    {
        QFETCH(QString, tipKase);
        racun16(120);
        Zahtev z1 = zahtev(Opseg::CeoRacun, 0, 3577.5);
        z1.tipKase = tipKase;
        Zahtev z2 = zahtev(Opseg::CeoRacun, 0, 120);
        z2.tipKase = tipKase;
        z2.racun = 16;
        z2.sto = 4;
        z2.brojKase = 2;
        Ishod ishodi[2];
        const QMap<int, double> pre = lager();
        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) { ishodi[0] = NaplataPosao::naplati(veza, z1); }),
                 QStringList());
        QVERIFY2(ishodi[0].naplaceno(), qPrintable(ishodi[0].poruka));
        const QStringList prve = fajlovi(m_fk);
        QHash<QString, QByteArray> sadrzaj;
        for (const QString& f : prve)
            sadrzaj.insert(f, procitaj(m_fk + u'/' + f));

        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) { ishodi[1] = NaplataPosao::naplati(veza, z2); }),
                 QStringList());
        const Ishod& r = ishodi[1];
        QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\nFajl ")),
                 qPrintable(r.poruka));
        QVERIFY2(r.poruka.contains(QStringLiteral("nije isporučen u folder %1: tamo je još fajl istog imena").arg(m_fk))
                     && r.poruka.contains(QStringLiteral("još neka kasa ima isti folder za isporuku (PutanjaFK)")),
                 qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 16);
        QCOMPARE(fajlovi(m_fk), prve);
        for (const QString& f : prve)
            QCOMPARE(procitaj(m_fk + u'/' + f), sadrzaj.value(f));
        QCOMPARE(lager().value(KAFA), pre.value(KAFA) - 1);   // only the first bill's coffee
    }
};

QTEST_MAIN(TstNaplataOdbijanje)
#include "tst_naplata_odbijanje.moc"
