// A restore and the other tills: while it runs no till's write is taken
// and then dropped by the swap (an order waits and is refused with the
// restore's message, a payment delivers no receipt), its confirmation names
// the tills connected, and what a till read before it (a list, a payment
// screen, a line of its journal) counts as stale afterwards.

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/posao/servis/bekap_brava.h"
#include "kod/posao/servis/bekap_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/sat.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/naplata_okvir.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSysInfo>
#include <QtTest>

#include <atomic>

class TstVracanjeKase : public QObject, protected NaplataOkvir {
    Q_OBJECT

    // The house as it is now, backed up.
    QString bekap(const QString& ime)
    {
        const BekapPosao::Rezultat r = BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(),
                                                           m_dir.path() + QLatin1Char('/'), ime);
        if (!r.ok)
            qFatal("backup: %s", qPrintable(r.greska));
        return r.fajl;
    }

    int generacija() { return broj(QStringLiteral("SELECT Generacija FROM broj")); }

    // A restore of `fajl` that runs `usred` once, while it holds the other
    // tills off (when the file's rows begin to go in).
    BekapPosao::Rezultat vrati(const QString& fajl, const std::function<void()>& usred)
    {
        bool bilo = false;
        return BekapPosao::vrati(db, fajl, [&](const QString& faza, int) {
            if (!bilo && faza == QLatin1String("redovi iz fajla")) {
                bilo = true;
                usred();
            }
        });
    }

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

    // A till keeps entering orders while another restores a backup.  Every
    // order it was told was entered once the restore held the tills off is
    // there afterwards; those tried while it ran were refused with the
    // restore's message, and nothing of them stays.
    void naruzbineKrozVracanje()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (1, 'Kafa', :A)"),
                     {{QStringLiteral("A"), KAFA}});
        const QString fajl = bekap(QStringLiteral("naruzbine.sql"));

        // The restore's stage: 0 before it holds the tills off, 1 while it
        // runs, 2 once it has returned.
        std::atomic<int> faza{0};
        std::atomic<int> pokusajaUToku{0};
        std::atomic<bool> kraj{false};
        QMutex m;
        QList<int> uneto;       // the quantity of each order told entered, begun while faza >= 1
        QStringList odbijeno;   // why the orders begun while it ran were refused
        auto kasa = Sala::uNiti(QStringLiteral("kasa2"), [&](const QSqlDatabase& veza) {
            UnosPosao::Zahtev z;
            z.sto = 4;
            z.kasa = 2;
            z.konobar = KONOBAR;
            z.dugme = 1;
            int posle = 0;
            for (int n = 1; posle < 3; ++n) {
                const int pocetak = faza.load();
                if (kraj.load())
                    ++posle;
                z.kolicina = QString::number(n);
                const UnosPosao::Rezultat r = UnosPosao::unesi(veza, z);
                if (r.ok)
                    z.racun = r.racun;
                else if (r.osveziRacun)
                    z.racun = 0;
                QMutexLocker l(&m);
                if (pocetak >= 1 && r.ok)
                    uneto << n;
                if (pocetak == 1) {
                    if (!r.ok)
                        odbijeno << r.poruka;
                    ++pokusajaUToku;
                }
            }
        });
        const BekapPosao::Rezultat r = vrati(fajl, [&] {
            faza = 1;
            // The till tries twice while the restore holds it off.
            QDeadlineTimer rok(60000);
            while (pokusajaUToku.load() < 2 && !rok.hasExpired())
                QThread::msleep(5);
        });
        faza = 2;
        kraj = true;
        QCOMPARE(kasa->zavrsi(), QString());
        QVERIFY2(r.ok, qPrintable(r.greska));
        QVERIFY(!uneto.isEmpty());
        for (int n : std::as_const(uneto))
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE SifraRobe = :A AND Kolicina = :K"),
                          {{QStringLiteral("A"), KAFA}, {QStringLiteral("K"), n}}) == 1,
                     qPrintable(QStringLiteral("porudžbina %1 nije u bazi").arg(n)));
        // Tried twice while the restore held it off (a try begun as the
        // restore ended may meet the restored bill instead).
        QVERIFY(pokusajaUToku.load() >= 2);
        QVERIFY2(odbijeno.count(Baza::PORUKA_VRACANJE) >= 2, qPrintable(odbijeno.join(QLatin1Char('|'))));
    }

    // A payment tapped while a restore runs waits a moment and is refused
    // with the restore's message: no receipt leaves for a sale the swap
    // would drop.  The bill is as the backup has it afterwards.
    void naplataZaVremeVracanja()
    {
        const QString fajl = bekap(QStringLiteral("naplata.sql"));
        NaplataPosao::Ishod placeno;
        const BekapPosao::Rezultat r = vrati(fajl, [&] {
            placeno = NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5));
        });
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(placeno.stanje, Ishod::Stanje::NijeUradjeno);
        QCOMPARE(placeno.poruka, Baza::PORUKA_VRACANJE);
        QCOMPARE(fajlovi(m_fk), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(otvoreneStavke(RACUN), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        // Once it has ended the till pays as ever.
        QCOMPARE(NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3577.5)).stanje, Ishod::Stanje::Naplaceno);
    }

    // The connection that holds the other tills off ended before the swap
    // (killed: the server let the tills go, and they may have written
    // since): the restore refuses and changes nothing, and the tills work
    // at once.
    void bravaPrekinutaPreZamene()
    {
        const QString fajl = bekap(QStringLiteral("brava.sql"));
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 15 AND RBR = 8"));
        const QString pre = KucaBekapa::otisak(db);
        // The lock's session, as the restore's lock thread tells it.
        std::atomic<qint64> sesija{0};
        BekapPosao::detalj::sesijaBrave = [&sesija](qint64 id) { sesija = id; };
        const auto bezKuke = qScopeGuard([] { BekapPosao::detalj::sesijaBrave = {}; });
        bool ubijena = false;
        const BekapPosao::Rezultat r = BekapPosao::vrati(db, fajl, [&](const QString& faza, int) {
            if (ubijena || faza != QStringLiteral("zamena tabela"))
                return;
            ubijena = true;
            QVERIFY(sesija != 0);
            Baza::izvrsi(db, QStringLiteral("KILL %1").arg(sesija.load()));
        });
        QVERIFY(ubijena);
        QVERIFY(!r.ok);
        QVERIFY2(r.greska.contains(QStringLiteral("veza koja je držala druge kase van baze je prekinuta")),
                 qPrintable(r.greska));
        QCOMPARE(KucaBekapa::otisak(db), pre);
        QCOMPARE(KucaBekapa::radneBaze(db), QStringList());
        QCOMPARE(NaplataPosao::naplati(db, zahtev(Opseg::CeoRacun, 0, 3390)).stanje, Ishod::Stanje::Naplaceno);
    }

    // The restore's confirmation names the tills the folder claims show
    // running (their lock held), not one whose till is gone, nor this one.
    void povezaneKase()
    {
        QCOMPARE(BekapPosao::povezaneKase(db), QStringLiteral("Sa bazom sada nije povezana nijedna druga kasa."));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase) VALUES"
                                        " ('BAR', '/fk/b', 3), ('SANK', '/fk/s', 7), ('BAR', '/fk/c', 3)"));
        // Till 3 runs (it holds its lock); till 7 is gone.
        {
            QSqlDatabase druga = TestBaza::jos(QStringLiteral("kasa3"));
            Baza::izvrsi(druga, QStringLiteral(
                "SELECT GET_LOCK(CONCAT('qm_kasa_', SHA1(CONCAT_WS(CHAR(10), DATABASE(), 'BAR', 3))), 0)"));
            QCOMPARE(BekapPosao::povezaneKase(db),
                     QStringLiteral("Sa bazom su sada povezane kase: kasa 3 (računar BAR). Dok traje vraćanje, njihovi"
                                    " upisi se ne primaju: kase čekaju ili dobijaju poruku da je vraćanje u toku."));
            druga.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kasa3"));
        // The server ends the closed session (and frees its lock) a moment
        // after the close.
        QTRY_COMPARE(BekapPosao::povezaneKase(db), QStringLiteral("Sa bazom sada nije povezana nijedna druga kasa."));
    }

    // The generation of the documents after a restore is past both the
    // file's and the live one, also where the file has no row of the
    // counters (-1).
    void generacijaPosleVracanja_data()
    {
        QTest::addColumn<int>("uFajlu");
        QTest::addColumn<int>("ziva");
        QTest::newRow("ista") << 3 << 3;
        QTest::newRow("brisan promet posle backup-a") << 2 << 5;
        QTest::newRow("backup druge baze") << 6 << 1;
        QTest::newRow("backup bez reda brojaca") << -1 << 4;
    }
    void generacijaPosleVracanja()
    {
        QFETCH(int, uFajlu);
        QFETCH(int, ziva);
        if (uFajlu < 0) {
            Baza::izvrsi(db, QStringLiteral("DELETE FROM broj"));
        } else {
            Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Generacija = %1").arg(uFajlu));
        }
        const QString fajl = bekap(QStringLiteral("generacija.sql"));
        if (uFajlu < 0)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO broj (Generacija) VALUES (0)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Generacija = %1").arg(ziva));
        const BekapPosao::Rezultat r = BekapPosao::vrati(db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        QCOMPARE(generacija(), std::max(uFajlu, ziva) + 1);
    }

    // What a till read before a restore: the issued bills' list (its
    // re-issue and its collection of a bill on hold), the payment screen
    // (its payment): refused as after a turnover reset, nothing written.
    void procitanoPreVracanja()
    {
        // Bill 40: paid, on hold.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, NaCekanju, Naplaceno, STO)"
            " VALUES (40, '2026-12-12', '12:00:00', 120, 120, 1, 2)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, ImeRobe,"
            " Naplaceno) VALUES (40, 1, :A, 1, 120, 120, '3', 'Kafa', 1)"), {{QStringLiteral("A"), KAFA}});
        const QString fajl = bekap(QStringLiteral("procitano.sql"));
        // The list and the payment screen read.
        const int g = generacija();
        NaplataPosao::Zahtev placanje = zahtev(Opseg::CeoRacun, 0, 3577.5);
        placanje.generacija = g;

        const BekapPosao::Rezultat r = BekapPosao::vrati(db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));

        IzdatiRacuniPosao::Zahtev ponovo;
        ponovo.brojDokumenta = 40;
        ponovo.brojKase = 1;
        ponovo.tipKase = QStringLiteral("2");
        ponovo.putanjaFk = m_fk;
        ponovo.generacija = g;
        const IzdatiRacuniPosao::Ishod izdat = IzdatiRacuniPosao::ponovi(db, ponovo);
        QVERIFY(!izdat.ok);
        // Each refusal says the database was read before the restore, and what did not happen.
        QCOMPARE(izdat.poruka, QStringLiteral("Posle čitanja liste baza je vraćena iz backup-a ili je promet obrisan, "
                                              "pa račun 40 više nije račun koji je prikazan. Fiskalni račun nije "
                                              "ponovo izdat."));
        QCOMPARE(IzdatiRacuniPosao::naplatiCekanje(db, 40, QStringLiteral("0"), Sat::sada(), g).poruka,
                 QStringLiteral("Posle čitanja liste baza je vraćena iz backup-a ili je promet obrisan, pa račun 40 "
                                "više nije račun koji je prikazan. Iznos na čekanju nije naplaćen."));
        QCOMPARE(broj(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = 40")), 120);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 0);

        const NaplataPosao::Ishod placeno = NaplataPosao::naplati(db, placanje);
        QVERIFY(placeno.stanje != Ishod::Stanje::Naplaceno);
        QCOMPARE(placeno.poruka, QStringLiteral("Račun nije naplaćen. Posle otvaranja naplate baza je vraćena iz "
                                                "backup-a ili je promet obrisan, pa račun 15 više nije račun koji je "
                                                "prikazan. Zatvorite naplatu i otvorite je ponovo."));
        QCOMPARE(fajlovi(m_fk), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
    }

    // A receipt of this till that left after the backup was made and was
    // never recorded: after the restore its items' numbers go to a new
    // bill's items, and its line in the till's journal warns about none of
    // them, nor is it handed to the database.
    void dnevnikPreVracanja()
    {
        const QString fajl = bekap(QStringLiteral("dnevnik.sql"));
        racun16(120);
        const int stavka = broj(QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = 16"));
        QString greska;
        const NaplataDnevnik::Otvoren o = NaplataDnevnik::otvori(
            db, 16, 4, 1, QString(), QStringLiteral("RAC_100001.xml"), QStringLiteral("RAC_100001.xml.~1"),
            QDateTime::currentDateTime(), generacija(), {{stavka}, QStringLiteral("ceo račun, iznos 120.00")}, &greska);
        QVERIFY2(o.ok(), qPrintable(greska));
        QVERIFY(!NaplataDnevnik::upozorenje(db, 16).isEmpty());

        const BekapPosao::Rezultat r = BekapPosao::vrati(db, fajl);
        QVERIFY2(r.ok, qPrintable(r.greska));
        // A new bill whose item takes the same number.
        racun16(150);
        QCOMPARE(broj(QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = 16")), stavka);
        QCOMPARE(NaplataDnevnik::upozorenje(db, 16), QString());
        QVERIFY(NaplataDnevnik::posalji(db, &greska));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik")), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db, 16), QString());
    }
};

QTEST_MAIN(TstVracanjeKase)
#include "tst_vracanje_kase.moc"
