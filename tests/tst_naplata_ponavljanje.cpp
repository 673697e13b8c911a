// "Ponovi račun" after a settlement: the receipt again through each
// family's repeat writer under new numbers, INT Raster's finish command
// before it, the repeats that have nothing to send, and the refused ones:
// a bill another till settled or held, one cancelled or put on hold after
// it was paid.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/dokumenti/storno_racuna_posao.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/sat.h"
#include "podrska/naplata_okvir.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QMutex>
#include <QThread>

#include <atomic>

class TstNaplataPonavljanje : public QObject, protected NaplataOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

    // INT Raster's repeat: the finish command, and the receipt once the
    // gateway has taken it -- both under "komanda.txt".  A gateway that does
    // not take the finish command stops the repeat; nothing is replaced.
    void intPonovi()
    {
        lozinkeOperatera();
        Zahtev z = zahtev(Opseg::Tura, 2, 620, 100);
        z.tipKase = QStringLiteral("6");
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        const QString komanda = m_fk + QStringLiteral("/komanda.txt");
        QVERIFY(QFile::remove(komanda));   // the gateway took the payment's receipt

        const NaplataPosao::Ponavljanje p = ponavljanje(n.broj, z);

        // The gateway reads each file a moment after it appears.
        Sat::preskociPauze(false);
        const auto pauze = qScopeGuard([] { Sat::preskociPauze(true); });
        QList<QByteArray> preuzeto;
        QMutex zakljucano;
        std::atomic<bool> radi{true};
        QThread* gateway = QThread::create([&] {
            while (radi) {
                if (QFileInfo::exists(komanda)) {
                    QThread::msleep(100);
                    const QByteArray b = procitaj(komanda);
                    QFile::remove(komanda);
                    QMutexLocker l(&zakljucano);
                    preuzeto << b;
                }
                QThread::msleep(10);
            }
        });
        gateway->start();
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker l(&zakljucano); return preuzeto.size() == 2; }(), 3000);
        radi = false;
        gateway->wait();
        delete gateway;
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(preuzeto, (QList<QByteArray>{ocekivano(QStringLiteral("int_raster/zavrsetak.txt")),
                                              ocekivano(QStringLiteral("int_raster/naplata_ponovi.txt"))}));

        // Nobody takes the finish command.
        Sat::preskociPauze(true);
        const NaplataPosao::IshodPonavljanja s = NaplataPosao::ponovi(db, p);
        QVERIFY(!s.ok);
        QCOMPARE(s.poruka, QStringLiteral("Račun nije ponovljen.\n") + zauzeto(QStringLiteral("komanda.txt")));
        QCOMPARE(fajlovi(m_fk), QStringList{"komanda.txt"});
        QCOMPARE(procitaj(komanda), ocekivano(QStringLiteral("int_raster/zavrsetak.txt")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Naplaceno = 1")), 1);
    }

    // "Ponovi račun" after paying round 2: the receipt of that round's new
    // bill (all its items) again, through the family's repeat writer, under
    // new committed numbers; the bill itself does not change.
    void ponovi_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QStringList>("imena");
        QTest::addColumn<QString>("golden");
        QTest::newRow("HCP") << "2" << QStringList{"ART_100002.xml", "RAC_100002.xml"} << "";
        QTest::newRow("Galeb") << "5" << QStringList{"ABC_2.xml"} << "galeb/ABC_ponovi.xml";
        QTest::newRow("GP 350") << "7" << QStringList{"Prodaja_2.txt"} << "gp350/Prodaja_ponovi.txt";
        QTest::newRow("EI partner") << "3" << QStringList{"00002.bon"} << "ei/naplata_ponovi.bon";
    }

    void ponovi()
    {
        QFETCH(QString, tipKase);
        QFETCH(QStringList, imena);
        QFETCH(QString, golden);
        Zahtev z = zahtev(Opseg::Tura, 2, 620, 100);
        z.tipKase = tipKase;
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        QCOMPARE(n.broj, POSLEDNJI + 1);
        const QStringList prve = fajlovi(m_fk);

        const NaplataPosao::Ponavljanje p = ponavljanje(n.broj, z);
        NaplataPosao::IshodPonavljanja r;
        // On the till's connection: the restore's lock shared, the bill
        // locked with its kept receipt and its items in one read, the
        // receipt's intent closed by its items (found, locked, its items
        // and itself settled), between the transaction's start and its
        // commit (the intent itself is written on the second connection).
        QCOMPARE(TestBaza::razgovora(db, [&] { r = NaplataPosao::ponovi(db, p); }), 8);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")).toInt(), 0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Opis LIKE 'ponovljen%'"))
                     .toInt(), 1);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.poruka, QString());
        QCOMPARE(sortirano(prve + imena), fajlovi(m_fk));
        if (golden.isEmpty()) {
            // HCP: the same two files as the payment's.
            for (int i = 0; i < 2; ++i)
                QCOMPARE(procitaj(m_fk + u'/' + imena[i]), procitaj(m_fk + u'/' + prve[i]));
        } else {
            QCOMPARE(procitaj(m_fk + u'/' + imena[0]), ocekivano(golden));
        }
        // The numbers stay used: the next receipt never takes the repeat's names.
        Zahtev z2 = zahtev(Opseg::Tura, 1, 2650);
        z2.tipKase = tipKase;
        const Ishod d = NaplataPosao::naplati(db, z2);
        QVERIFY2(d.naplaceno(), qPrintable(d.poruka));
        QVERIFY(!imena.contains(d.isporuka.racun.ime));
        QCOMPARE(fajlovi(m_fk).size(), 3 * imena.size());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 21")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 21")), 3);
    }

    // A repeat that has nothing to send, or a family that cannot.
    void ponoviNista_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("racun");
        QTest::addColumn<bool>("comtrade");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<bool>("naplacen");   // bill 15 settled beforehand
        QTest::newRow("before any settlement") << "5" << 0 << false << "Nema računa za ponavljanje." << false;
        // No receipt was issued for an open bill (a settlement that failed).
        QTest::newRow("open bill") << "5" << RACUN << false << "Nema računa za ponavljanje." << false;
        QTest::newRow("CT") << "1" << RACUN << true << "Comtrade kasa nije vise podrzana" << true;
        // Its receipt cannot be written: not even the finish command goes out.
        QTest::newRow("INT Raster without a password")
            << "6" << RACUN << false
            << "Račun nije ponovljen.\nFiskalni račun nije izdat: lozinka operatera za INT Raster mora imati jednu "
               "cifru (podešavanje INT_LOZINKA u Lotvar.ini)." << true;
        QTest::newRow("no device") << "0" << RACUN << false << "" << true;
    }

    void ponoviNista()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, racun);
        QFETCH(bool, comtrade);
        QFETCH(QString, poruka);
        QFETCH(bool, naplacen);
        if (naplacen) {
            // Settled here with a receipt of this family.
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 15"));
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1 WHERE BrojDokumenta = 15"));
            HcpStavka kafa;
            kafa.sifra = KAFA;
            kafa.naziv = QStringLiteral("Kafa");
            kafa.tarifa = QStringLiteral("3");
            kafa.cena = 1000;
            kafa.kolicina = 1;
            IsporuceniRacun::zapamti(db, {RACUN, 1, tipKase.at(0), {kafa}, {100000, 0, 0}}, Sat::sada());
        }
        NaplataPosao::Ponavljanje p;
        p.racun = racun;
        p.brojKase = 1;
        p.tipKase = tipKase;
        p.putanjaFk = m_fk;
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QVERIFY(!r.ok);
        QCOMPARE(r.comtrade, comtrade);
        QCOMPARE(r.poruka, poruka);
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT BrojCMD FROM cmd WHERE Broj_Kase = 1")), 0);
    }

    // Till 2 settles the bill by card; till 1, whose screen showed it, is
    // refused "Račun" and then "Ponovi račun": no file of till 1, whatever
    // its screen's amounts say.  The same for a bill till 2 put on hold.
    void drugaKasa_data()
    {
        QTest::addColumn<bool>("cekanje");
        QTest::newRow("settled at till 2") << false;
        QTest::newRow("held at till 2") << true;
    }

    void drugaKasa()
    {
        QFETCH(bool, cekanje);
        Zahtev z2 = zahtev(Opseg::CeoRacun, 0, 3577.5, 3577.5);
        z2.brojKase = 2;
        z2.putanjaFk = m_fk2;
        bool kasa2 = false;
        QCOMPARE(Sala::naKasama(1, [&](int, const QSqlDatabase& veza) {
            if (cekanje) {
                CekanjePosao::Zahtev c;
                c.kod = 3;
                c.racun = RACUN;
                c.sto = STO;
                c.kasa = 2;
                c.konobar = KONOBAR;
                c.iznos = 3577.5;
                kasa2 = CekanjePosao::stavi(veza, c).ok;
            } else {
                kasa2 = NaplataPosao::naplati(veza, z2).naplaceno();
            }
        }), QStringList());
        QVERIFY(kasa2);
        const QStringList druge = fajlovi(m_fk2);

        const Zahtev z1 = zahtev(Opseg::CeoRacun, 0, 3577.5);
        const Ishod n = NaplataPosao::naplati(db, z1);
        QCOMPARE(n.stanje, Ishod::Stanje::Odbijeno);
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, ponavljanje(RACUN, z1));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, cekanje ? IsporuceniRacun::porukaNaCekanju(RACUN) : IsporuceniRacun::porukaDrugaKasa(RACUN, 2));
        QVERIFY(fajlovi(m_fk).isEmpty());
        QCOMPARE(fajlovi(m_fk2), druge);
        QCOMPARE(broj(QStringLiteral("SELECT HCPArt + HCPRac FROM cmd WHERE Broj_Kase = 1")), 200000);

        // Till 2 repeats its own receipt: the card payment it delivered.
        if (!cekanje) {
            const NaplataPosao::IshodPonavljanja d = NaplataPosao::ponovi(db, ponavljanje(RACUN, z2));
            QVERIFY2(d.ok, qPrintable(d.poruka));
            QCOMPARE(procitaj(d.isporuka.racun.putanja), procitaj(m_fk2 + QStringLiteral("/RAC_100001.xml")));
        }
    }

    // A bill paid here and then cancelled or put on hold, on every family:
    // the repeat is refused with the reason, nothing is numbered or sent.
    // A bill this till settled without a receipt (cashless) has none to
    // repeat, also when a settlement with a receipt was refused before it
    // (its kept receipt went with it).
    void ponoviOdbijen_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<QString>("posle");   // "storno", "cekanje", "bezgotovinski"
        const QList<std::pair<QString, QString>> porodice{
            {"2", "HCP"}, {"5", "Galeb"}, {"7", "GP 350"}, {"3", "EI Partner"},
            {"4", "Geneko"}, {"6", "INT Raster"}, {"8", "FP 600"}};
        for (const auto& [tip, ime] : porodice) {
            QTest::addRow("%s, cancelled", qPrintable(ime)) << tip << "storno";
            QTest::addRow("%s, put on hold", qPrintable(ime)) << tip << "cekanje";
        }
        QTest::newRow("HCP, cashless") << "2" << "bezgotovinski";
        QTest::newRow("HCP, refused at its receipt, then cashless") << "2" << "odbijen";
    }

    void ponoviOdbijen()
    {
        QFETCH(QString, tipKase);
        QFETCH(QString, posle);
        lozinkeOperatera();
        Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5, 77.5);
        z.tipKase = tipKase;
        if (posle == QLatin1String("odbijen")) {
            // The gateway has not taken a receipt of that name yet.
            tudjiFajl(QStringLiteral("RAC_100001.xml"));
            const Ishod odbijen = NaplataPosao::naplati(db, z);
            QCOMPARE(odbijen.stanje, Ishod::Stanje::NijeUradjeno);
            QVERIFY(QFile::remove(m_fk + QStringLiteral("/RAC_100001.xml")));
        }
        if (posle == QLatin1String("bezgotovinski") || posle == QLatin1String("odbijen"))
            z.bezgotovinski = QStringLiteral("1");
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        QString poruka = IsporuceniRacun::porukaNijeIzdat(RACUN);
        if (posle == QLatin1String("storno")) {
            QVERIFY(StornoRacunaPosao::storniraj(db, RACUN, QDate(2026, 12, 12)).ok);
            poruka = IsporuceniRacun::porukaStorniran(RACUN);
        } else if (posle == QLatin1String("cekanje")) {
            Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET NaCekanju = Ukupno WHERE BrojDokumenta = 15"));
            poruka = IsporuceniRacun::porukaNaCekanju(RACUN);
        }
        const QStringList pre = fajlovi(m_fk);
        const QString brojaci = QStringLiteral(
            "SELECT CONCAT_WS(' ', BrojCMD, HCPArt, HCPRac, EIBon) FROM cmd WHERE Broj_Kase = 1");
        const QString brojeviPre = Baza::vrednost(db, brojaci).toString();
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, ponavljanje(RACUN, z));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(fajlovi(m_fk), pre);
        QCOMPARE(Baza::vrednost(db, brojaci).toString(), brojeviPre);
    }

    // The repeat goes through the receipt's one road: its connection lost
    // after the file left, its intent stays and says so; the next repeat
    // tells it first ("no" sends nothing), and the one that goes on closes
    // it.
    void ponoviNeupisan()
    {
        const Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        const QString otvorenih = QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0");
        NaplataPosao::Ponavljanje p = ponavljanje(n.broj, z);
        SlanjeRacuna::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 2013); };
        const auto bezKvara = qScopeGuard([] { SlanjeRacuna::posleIsporuke = nullptr; });
        NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        SlanjeRacuna::posleIsporuke = nullptr;
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Fiskalni račun je ponovljen (RAC_100002.xml), ali to nije evidentirano u bazi. "
                                          "Ne ponavljajte ga pre nego što proverite fiskalni uređaj."));
        QCOMPARE(Baza::vrednost(db, otvorenih).toInt(), 1);
        const QStringList posle = fajlovi(m_fk);

        QStringList pitanja;
        p.potvrdi = [&pitanja](const QString& t) {
            pitanja << t;
            return false;
        };
        r = NaplataPosao::ponovi(db, p);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QString());
        QCOMPARE(pitanja.size(), 1);
        QVERIFY2(pitanja.at(0).contains(QStringLiteral("RAC_100002.xml na kasi 1: ponovljen račun, iznos 3,577.50")),
                 qPrintable(pitanja.at(0)));
        QCOMPARE(fajlovi(m_fk), posle);

        p.potvrdi = [](const QString&) { return true; };
        r = NaplataPosao::ponovi(db, p);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(Baza::vrednost(db, otvorenih).toInt(), 0);
    }

    // Till 2 cancels the bill while till 1's repeat of its receipt is under
    // way: the cancellation waits until the repeat has left (the repeat
    // holds its bill), so no receipt of a cancelled bill is sent.
    void ponoviIStorno()
    {
        const Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        std::unique_ptr<Sala::KasaUNiti> storno;
        std::atomic<bool> stornoGotov{false};
        bool stornoCekao = false;
        Baza::Ishod stornoIshod;
        UredjajFajl::preImenovanja = [&](const QString& ime) {
            if (storno || !ime.startsWith(UredjajFajl::HcpRac.prefiks))
                return;
            // The repeat's receipt about to leave: till 2 cancels the bill.
            storno = Sala::uNiti(QStringLiteral("storno"), [&](const QSqlDatabase& veza) {
                stornoIshod = StornoRacunaPosao::storniraj(veza, RACUN, QDate(2026, 12, 12));
                stornoGotov = true;
            });
            const QDeadlineTimer rok(Sala::KasaUNiti::ROK_MS);
            bool ceka = false;
            while (!ceka && !stornoGotov && !rok.hasExpired())
                ceka = Sala::cekajBravu(db, 100);
            stornoCekao = ceka && !stornoGotov;
        };
        const auto bezKuke = qScopeGuard([] { UredjajFajl::preImenovanja = nullptr; });
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, ponavljanje(RACUN, z));
        UredjajFajl::preImenovanja = nullptr;
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(storno);
        QCOMPARE(storno->zavrsi(), QString());
        QVERIFY(stornoCekao);
        QVERIFY2(stornoIshod.ok, qPrintable(stornoIshod.poruka));
        // Cancelled now: no further repeat.
        const NaplataPosao::IshodPonavljanja posle = NaplataPosao::ponovi(db, ponavljanje(RACUN, z));
        QCOMPARE(posle.poruka, IsporuceniRacun::porukaStorniran(RACUN));
    }

    // A database made before the receipts were kept with their bills gets
    // their table from the schema step; its settlements keep theirs then.
    void staraBaza()
    {
        Baza::izvrsi(db, QStringLiteral("DROP TABLE isporuceni_racun"));
        Shema::napravi(db);
        const Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, ponavljanje(RACUN, z));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(procitaj(r.isporuka.racun.putanja), procitaj(n.isporuka.racun.putanja));
    }

    // The receipt went to one device family; the till now has another: the
    // other family's writer does not send it.
    void ponoviDrugiUredjaj()
    {
        const Zahtev z = zahtev(Opseg::CeoRacun, 0, 3577.5);
        QVERIFY(NaplataPosao::naplati(db, z).naplaceno());
        NaplataPosao::Ponavljanje p = ponavljanje(RACUN, z);
        p.tipKase = QStringLiteral("5");
        const QStringList pre = fajlovi(m_fk);
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, IsporuceniRacun::porukaDrugiUredjaj(RACUN));
        QCOMPARE(fajlovi(m_fk), pre);
    }
};

QTEST_MAIN(TstNaplataPonavljanje)
#include "tst_naplata_ponavljanje.moc"
