// Issued bills and their re-issue: the re-issue files of HCP and GP 350
// against hand-written files, the counters and the repeat limit, the
// families' dispatch, two tills re-issuing or collecting one bill, and the
// turn of a bill on hold into cash with its posting and revaluation.

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/ponovljeni_racun.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace IzdatiRacuniPosao;

namespace {

QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A CT gateway folder whose device answers every receipt at once (0: paid).
void ctOdgovara()
{
    const QString fisctt = Putanje::mapirajFolder(Ct::FOLDER);
    QDir().mkpath(fisctt);
    Ct::posleKomande = [fisctt] {
        QFile f(fisctt + QStringLiteral("/MainOut.dat"));
        if (f.open(QIODevice::WriteOnly))
            f.write("0\r\n");
    };
}

// The bill 40 of the re-issue files: an article renamed since the sale and
// ordered in two rounds, codes on both sides of 32000, a price of three
// decimals.
QList<PonovljeniRacun::Stavka> stavke()
{
    return {
        {7, QStringLiteral("3"), 150, 2, QStringLiteral("Coca Cola 0,33"), QStringLiteral("Coca Cola 0,25"), {}},
        {7, QStringLiteral("3"), 150, 1, QStringLiteral("Coca Cola 0,33"), QStringLiteral("Coca Cola 0,25"), {}},
        {31999, QStringLiteral("3"), 123.456, 1, QStringLiteral("Espresso dupli"), QStringLiteral("Espresso"), {}},
        {32000, QStringLiteral("4"), 1234.5, 0.5, QStringLiteral("Kisela voda"), QStringLiteral("Kisela voda"), {}},
    };
}

} // namespace

class TstIzdatiRacuni : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase db;
    QString m_fk;

    int broj(const QString& sql, const QVariantMap& p = {}) { return Baza::vrednost(db, sql, p).toInt(); }

    // Bill 40 as stavke() has it, paid as given.
    void racun40(double kes, double kartica, double cek, double naCekanju = 0, int izdato = 0)
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, Tarifa, PDV) VALUES"
            " (7, 'Coca Cola 0,33', 1, 1, 3, 20), (31999, 'Espresso dupli', 1, 1, 3, 20),"
            " (32000, 'Kisela voda', 1, 1, 4, 10)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " NaCekanju, IZDATO_KOL, Naplaceno, STO) VALUES (40, '2026-12-12', '12:00:00', 1190.71, :K, :KA, :C, :N, :I, 1, 2)"),
            {{QStringLiteral("K"), kes}, {QStringLiteral("KA"), kartica}, {QStringLiteral("C"), cek},
             {QStringLiteral("N"), naCekanju}, {QStringLiteral("I"), izdato}});
        int tura = 1;
        for (const PonovljeniRacun::Stavka& s : stavke())
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, ImeRobe,"
                " Naplaceno) VALUES (40, :T, :S, :K, :C, :C, :TA, :I, 1)"),
                {{QStringLiteral("T"), tura++}, {QStringLiteral("S"), s.sifra}, {QStringLiteral("K"), s.kolicina},
                 {QStringLiteral("C"), s.cena}, {QStringLiteral("TA"), s.tarifa}, {QStringLiteral("I"), s.imeRobe}});
    }

    Zahtev zahtev(const QString& tip, bool otkljucano = false)
    {
        Zahtev z;
        z.brojDokumenta = 40;
        z.brojKase = 1;
        z.tipKase = tip;
        z.putanjaFk = m_fk;
        z.otkljucano = otkljucano;
        return z;
    }

    QStringList fajlovi() const { return QDir(m_fk).entryList(QDir::Files, QDir::Name); }

    // The operator passwords of INT Raster (3) and FP 600 (1234) in the settings file.
    static bool lozinkeInt()
    {
        QDir().mkpath(Putanje::podaci());
        QFile ini(Putanje::iniFajl());
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return ini.write("[INT_LOZINKA]\r\ntxt=3\r\n[FP600_LOZINKA]\r\ntxt=1234\r\n") > 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                           .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)),
                                           .preskociPauze = true}, &db));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
    }

    void init()
    {
        TestBaza::isprazni(db);
        QDir(m_fk).removeRecursively();
        QDir(Putanje::koren()).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt, HCPRac, BrojCMD) VALUES (1, 5, 9, 20)"));
    }

    // The re-issue files against files written by hand.
    void golden()
    {
        HcpPlacanje kartica;
        kartica.kartica = 119071;
        QCOMPARE(PonovljeniRacun::hcpArtikli(stavke()), ocekivano(QStringLiteral("hcp/ART_ponovi.xml")));
        QCOMPARE(PonovljeniRacun::hcpRacun(stavke(), kartica), ocekivano(QStringLiteral("hcp/RAC_ponovi.xml")));
        HcpPlacanje gotovina;
        gotovina.gotovina = 150000;
        const SadrzajFajla t = PonovljeniRacun::gp350(stavke(), gotovina);
        QVERIFY2(t.ok(), qPrintable(t.greska));
        QCOMPARE(t.bajtovi, ocekivano(QStringLiteral("gp350/Prodaja_izdat.txt")));
    }

    // Each family from the stored bill: the files under the next committed
    // numbers of their own counters, the re-issue counted.
    void porodice_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QStringList>("fajlovi");
        QTest::addColumn<bool>("zatvori");
        QTest::newRow("HCP") << "2" << QStringList{"ART_6.xml", "RAC_10.xml"} << true;
        QTest::newRow("GP 350") << "7" << QStringList{"Prodaja_21.txt"} << false;
        QTest::newRow("Galeb: nothing written") << "5" << QStringList{} << false;
    }
    void porodice()
    {
        QFETCH(QString, tip);
        QFETCH(QStringList, fajlovi);
        QFETCH(bool, zatvori);
        racun40(0, 1190.71, 0);
        const Ishod r = ponovi(db, zahtev(tip));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(r.zatvori, zatvori);
        QCOMPARE(this->fajlovi(), fajlovi);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 1);
        if (tip == u"2") {
            QCOMPARE(procitaj(m_fk + QStringLiteral("/ART_6.xml")), ocekivano(QStringLiteral("hcp/ART_ponovi.xml")));
            QCOMPARE(procitaj(m_fk + QStringLiteral("/RAC_10.xml")), ocekivano(QStringLiteral("hcp/RAC_ponovi.xml")));
            // The next re-issue takes the next numbers: never the same name.
            QVERIFY(ponovi(db, zahtev(tip)).ok);
            QCOMPARE(this->fajlovi(), (QStringList{"ART_6.xml", "ART_7.xml", "RAC_10.xml", "RAC_11.xml"}));
            QCOMPARE(broj(QStringLiteral("SELECT HCPArt FROM cmd")), 7);
        }
    }

    // One sale, one device, on every family: the re-issue that sends a
    // receipt is kept as this till's (CT's too), so another till re-issues
    // that sale no more; Galeb sends none and keeps none.
    void zapamcen_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("zapamcen");
        QTest::newRow("CT") << "1" << true;
        QTest::newRow("HCP") << "2" << true;
        QTest::newRow("EI Partner") << "3" << true;
        QTest::newRow("Geneko") << "4" << true;
        QTest::newRow("Galeb") << "5" << false;
        QTest::newRow("INT Raster") << "6" << true;
        QTest::newRow("GP 350") << "7" << true;
        QTest::newRow("FP 600") << "8" << true;
    }
    void zapamcen()
    {
        QFETCH(QString, tip);
        QFETCH(bool, zapamcen);
        ctOdgovara();
        const auto bezOdgovora = qScopeGuard([] { Ct::posleKomande = nullptr; });
        QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
        QVERIFY(lozinkeInt());
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (2)"));
        racun40(1190.71, 0, 0);

        const Ishod r = ponovi(db, zahtev(tip));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun WHERE BrojDokumenta = 40 AND BrojKase = 1"
                                     " AND Porodica = :P"), {{QStringLiteral("P"), tip}}),
                 zapamcen ? 1 : 0);

        const QString fk2 = m_dir.filePath(QStringLiteral("fk2"));
        QDir(fk2).removeRecursively();
        QVERIFY(QDir().mkpath(fk2));
        Zahtev z2 = zahtev(tip, true);
        z2.brojKase = 2;
        z2.putanjaFk = fk2;
        const Ishod druga = ponovi(db, z2);
        if (zapamcen) {
            QCOMPARE(druga.poruka, IsporuceniRacun::porukaDrugaKasa(40, 1));
            QCOMPARE(QDir(fk2).entryList(QDir::Files), QStringList());
            QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 1);
        } else {
            QVERIFY2(druga.ok, qPrintable(druga.poruka));
        }
    }

    // INT Raster and FP 600: the re-issue receipt alone (no finish command
    // before it), tariff "1" in VAT group "1" as a re-issue has it.
    void intRaster_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QByteArray>("otvaranje");
        QTest::newRow("INT Raster") << "6" << QByteArray("48,1,______,_,__;1;3;1;");
        QTest::newRow("FP 600") << "8" << QByteArray("48,1,______,_,__;1;1234;1;");
    }
    void intRaster()
    {
        QFETCH(QString, tip);
        QFETCH(QByteArray, otvaranje);
        QVERIFY(lozinkeInt());
        racun40(1000, 190.71, 0);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Tarifa='1' WHERE SifraRobe=31999"));
        const Ishod r = ponovi(db, zahtev(tip));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(fajlovi(), QStringList{QStringLiteral("komanda.txt")});
        const QByteArray ocekivano = "107,1,______,_,__;4;4;7;150;7 Coca Cola 0,33;1;[NB];0;0;\r\n"
                                     "107,1,______,_,__;4;4;7;150;7 Coca Cola 0,33;1;[NB];0;0;\r\n"
                                     "107,1,______,_,__;4;1;31999;123.456;31999 Espresso dupli;1;[NB];0;0;\r\n"
                                     "107,1,______,_,__;4;5;32000;1234.5;32000 Kisela voda;1;[NB];0;0;\r\n"
                                     + otvaranje + "\r\n"
                                     "52,1,______,_,__;7;2;\r\n"
                                     "52,1,______,_,__;7;1;\r\n"
                                     "52,1,______,_,__;31999;1;\r\n"
                                     "52,1,______,_,__;32000;0.5;\r\n"
                                     "51,1,______,_,__;\r\n"
                                     "53,1,______,_,__;0;1000;\r\n"
                                     "53,1,______,_,__;2;190.71\r\n"
                                     "56,1,______,_,__;\r\n";
        QCOMPARE(procitaj(m_fk + QStringLiteral("/komanda.txt")), ocekivano);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 1);
    }

    // The checks before the question, and the limit under the lock.
    void provere()
    {
        racun40(1190.71, 0, 0, 0, 2);
        QCOMPARE(proveri(db, 40, false), QStringLiteral("Pokušali ste da izbacite račun dva puta. Pozovite programera!"));
        QCOMPARE(proveri(db, 40, true), QString());
        Ishod r = ponovi(db, zahtev(QStringLiteral("2")));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, PORUKA_DVA_PUTA);
        QCOMPARE(fajlovi(), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT HCPArt FROM cmd")), 5);
        r = ponovi(db, zahtev(QStringLiteral("7"), true));
        QVERIFY(r.ok);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 3);

        // One article at two prices: refused by its stored name.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Cena = 160 WHERE Tura = 2"));
        QCOMPARE(proveri(db, 40, true), QStringLiteral("Imate dve cene za artikal : Coca Cola 0,25\r\n"
                                                       "Na jednom racunu jedan artikal ne moze imati dve cene."));
        // A cancelled bill is not re-issued.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Storno = 1"));
        QVERIFY(!ponovi(db, zahtev(QStringLiteral("5"), true)).ok);
    }

    // A turnover reset after the list was read: the number is another
    // bill's now, so neither the re-issue nor the collection of the hold
    // touches it; under the generation read now both go.
    void generacija()
    {
        racun40(0, 0, 0, 1190.71);
        const int g = NaplataDnevnik::generacija(db);
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Generacija = Generacija + 1"));
        Zahtev z = zahtev(QStringLiteral("2"));
        z.generacija = g;
        Ishod r = ponovi(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, porukaGeneracija(40));
        QCOMPARE(fajlovi(), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 0);
        QCOMPARE(naplatiCekanje(db, 40, QStringLiteral("0"), Sat::sada(), g).poruka, porukaGeneracijaNaplate(40));
        QCOMPARE(broj(QStringLiteral("SELECT NaCekanju <> 0 FROM zaduzenje WHERE BrojDokumenta = 40")), 1);

        z.generacija = g + 1;
        r = ponovi(db, z);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(naplatiCekanje(db, 40, QStringLiteral("0"), Sat::sada(), g + 1).ok);

        // The screen re-issues under the generation its list was read with;
        // the refusal reads the list again, and then it goes.
        Podesavanja& p = PODESAVANJA();
        p.TIPKASA = QStringLiteral("2");
        p.PUTANJA_FK = m_fk;
        p.BROJKASA = QStringLiteral("1");
        Poruke::Snimac snimac;
        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        f->pripremi(db, false);
        f->show();
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Generacija = Generacija + 1"));
        f->OPCIJA13->click();
        QCOMPARE(snimac.tekstovi, (QStringList{PITANJE, porukaGeneracija(40)}));
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 1);
        f->OPCIJA13->click();
        QCOMPARE(snimac.tekstovi.size(), 3);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 2);
        f->hide();
    }

    // A receipt that could not be delivered (its gateway folder missing) is
    // neither counted nor kept as issued, so another till may re-issue it.
    void neisporuceno_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::newRow("HCP") << "2";
        QTest::newRow("CT") << "1";
    }
    void neisporuceno()
    {
        QFETCH(QString, tip);
        racun40(1190.71, 0, 0);
        Zahtev z = zahtev(tip);
        z.putanjaFk = m_dir.filePath(QStringLiteral("nema"));
        QVERIFY(!QDir(Putanje::mapirajFolder(Ct::FOLDER)).exists());
        const Ishod r = ponovi(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun")), 0);
        QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun nije ponovo izdat.")), qPrintable(r.poruka));
        z.brojKase = 2;
        z.tipKase = QStringLiteral("5");
        QVERIFY2(ponovi(db, z).ok, "another till re-issues it");
    }

    // Two tills: one re-issue past the limit, one turn of the hold into cash.
    void dveKase()
    {
        racun40(0, 0, 0, 1190.71, 1);
        Ishod ishodi[2];
        QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = ponovi(veza, zahtev(QStringLiteral("5")));
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(int(ishodi[0].ok) + int(ishodi[1].ok), 1);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 2);

        Baza::Ishod naplate[2];
        kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            naplate[k] = naplatiCekanje(veza, 40, QStringLiteral("0"), Sat::sada());
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(int(naplate[0].ok) + int(naplate[1].ok), 1);
        QCOMPARE((naplate[0].ok ? naplate[1] : naplate[0]).poruka, porukaPromenjen(40));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 40")).toDouble(),
                 1190.71);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 40 AND TipDok = 200")), 4);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 7")).toDouble(), -3.0);
    }

    // One sale, one device: the receipt another till issued -- at its
    // payment, or by a re-issue that collected a bill on hold -- is
    // re-issued only there; this till's own goes again.
    void drugaKasa_data()
    {
        QTest::addColumn<int>("izdalaKasa");   // the till that issued the receipt first (0: none kept)
        QTest::addColumn<bool>("cekanje");
        QTest::addColumn<QString>("tipDruge");  // the family of till 2's re-issue
        QTest::newRow("paid at till 2") << 2 << false << "2";
        QTest::newRow("held, collected by a re-issue at till 2") << 2 << true << "2";
        QTest::newRow("held, collected by a CT re-issue at till 2") << 2 << true << "1";
        QTest::newRow("paid here") << 1 << false << "2";
        QTest::newRow("no receipt kept (an older bill)") << 0 << false << "2";
    }
    void drugaKasa()
    {
        QFETCH(int, izdalaKasa);
        QFETCH(bool, cekanje);
        QFETCH(QString, tipDruge);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase, HCPArt, HCPRac, BrojCMD) VALUES (2, 50, 90, 20)"));
        racun40(cekanje ? 0 : 1190.71, 0, 0, cekanje ? 1190.71 : 0);
        const QString fk2 = m_dir.filePath(QStringLiteral("fk2"));
        QDir(fk2).removeRecursively();
        QVERIFY(QDir().mkpath(fk2));
        if (cekanje) {
            ctOdgovara();
            const auto bezOdgovora = qScopeGuard([] { Ct::posleKomande = nullptr; });
            Zahtev z2 = zahtev(tipDruge);
            z2.brojKase = 2;
            z2.putanjaFk = fk2;
            const Ishod r2 = ponovi(db, z2);
            QVERIFY2(r2.ok, qPrintable(r2.poruka));
            if (tipDruge == u"2")
                QCOMPARE(QDir(fk2).entryList(QDir::Files).size(), 2);
            QVERIFY(naplatiCekanje(db, 40, QStringLiteral("0"), Sat::sada()).ok);
        } else if (izdalaKasa > 0) {
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO isporuceni_racun (BrojDokumenta, BrojKase, Porodica, Kada, Stavke, Gotovina)"
                " VALUES (40, :K, '2', '2026-12-12 12:00:00', '[]', 119071)"), {{QStringLiteral("K"), izdalaKasa}});
        }
        const int izdato = broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40"));

        const Ishod r = ponovi(db, zahtev(QStringLiteral("2")));
        if (izdalaKasa == 2) {
            QVERIFY(!r.ok);
            QCOMPARE(r.poruka, IsporuceniRacun::porukaDrugaKasa(40, 2));
            QCOMPARE(fajlovi(), QStringList());
            QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), izdato);
            QCOMPARE(broj(QStringLiteral("SELECT HCPArt FROM cmd WHERE Broj_Kase = 1")), 5);
        } else {
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QCOMPARE(fajlovi(), (QStringList{"ART_6.xml", "RAC_10.xml"}));
            // Kept as this till's: another till's re-issue of it is refused.
            Zahtev z2 = zahtev(QStringLiteral("2"));
            z2.brojKase = 2;
            z2.putanjaFk = fk2;
            z2.otkljucano = true;
            QCOMPARE(ponovi(db, z2).poruka, IsporuceniRacun::porukaDrugaKasa(40, 1));
        }
    }

    // A bill on a house account collected the next day: the re-issued
    // receipt carries the cash it is collected in, and the collection
    // counts on the day it happens -- the bill's own day, closed by its Z,
    // does not change.
    void cekanjeSutradan()
    {
        racun40(0, 0, 0, 1190.71);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET RacunNaplatio = 6 WHERE BrojDokumenta = 40"));
        const auto dani = [this] {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT Datum, ROUND(SUM(Kes), 2), ROUND(SUM(NaCekanju), 2) FROM prodaja_racuni_promene"
                " GROUP BY Datum HAVING SUM(Racuna) <> 0 ORDER BY Datum"));
            QStringList l;
            while (q.next())
                l << QStringLiteral("%1 kes=%2 cekanje=%3").arg(q.value(0).toDate().toString(Qt::ISODate))
                         .arg(q.value(1).toDouble()).arg(q.value(2).toDouble());
            return l;
        };
        QCOMPARE(dani(), QStringList{QStringLiteral("2026-12-12 kes=0 cekanje=1190.71")});
        const QDateTime sutra(QDate(2026, 12, 13), QTime(11, 5, 0));
        Sat::postavi(sutra);
        const auto nazad = qScopeGuard([] { Sat::postavi(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15))); });

        const Ishod r = ponovi(db, zahtev(QStringLiteral("2")));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.naCekanju);
        HcpPlacanje gotovina;
        gotovina.gotovina = 119071;
        QCOMPARE(procitaj(m_fk + QStringLiteral("/RAC_10.xml")), PonovljeniRacun::hcpRacun(stavke(), gotovina));
        QVERIFY(procitaj(m_fk + QStringLiteral("/RAC_10.xml")).contains("<DATA PAY=\"G\" AMN=\"1190.71\"/>"));

        QVERIFY(naplatiCekanje(db, 40, QStringLiteral("0"), Sat::sada()).ok);
        QCOMPARE(dani(), QStringList{QStringLiteral("2026-12-13 kes=1190.71 cekanje=0")});
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT DatumDokumenta FROM zaduzenje WHERE BrojDokumenta = 40")).toDate(),
                 sutra.date());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 40 AND DatumDok = '2026-12-13'")), 4);
        QCOMPARE(broj(QStringLiteral("SELECT RacunNaplatio FROM zaduzenje WHERE BrojDokumenta = 40")), 6);
    }

    // The hold becomes cash, posted by the sale's routine (every article
    // kind as a sale), and an item sold at a changed price is revalued at
    // the stock after the sale; one revaluation document a day.
    void cekanje()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Nivelacija = 4"));
        Racun15::upisi(db);
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1, NaCekanju = 3577.5 WHERE BrojDokumenta = 15"));
        // The beer of round 2 was sold at 160 instead of 150.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET StaraCena = 150 WHERE Tura = 2 AND SifraRobe = 1"));
        const Baza::Ishod r = naplatiCekanje(db, 15, QStringLiteral("0"), Sat::sada());
        QVERIFY2(r.ok, qPrintable(r.poruka + r.greska));
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 15")).toDouble(), 3577.5);
        QCOMPARE(broj(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        // As a sale: beer 6.25, whisky 2 × 0.03, flour and cheese by the recipe, Kafa 1.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, Kolicina_Lager FROM artikli ORDER BY rbr"));
        QStringList lager;
        while (q.next())
            lager << QStringLiteral("%1=%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
        QCOMPARE(lager, (QStringList{"1=93.75", "2=9.94", "3=0", "4=9.6", "5=4.8", "6=0", "7=49"}));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 15 AND TipDok IN (101, 200, 201)")), 10);
        QCOMPARE(broj(QStringLiteral("SELECT Nivelacija FROM broj")), 5);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM nivelacija WHERE BrojNivelacije = 5 AND Datum = '2026-12-12'")), 1);
        q = Baza::izvrsi(db, QStringLiteral(
            "SELECT SIfraRobe, Kolicina, StaraCena, NovaCena FROM nivelacijastavke WHERE BrojNivelacije = 5"));
        QVERIFY(q.next());
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toInt()).arg(q.value(1).toDouble())
                     .arg(q.value(2).toDouble()).arg(q.value(3).toDouble()), QStringLiteral("1 2 150 160"));
        QVERIFY(!q.next());
        QCOMPARE(Baza::vrednost(db, QStringLiteral(
            "SELECT Cena FROM promet WHERE TipDok = 300 AND BrDok = 5 AND SifraRobe = 1")).toDouble(), 937.5);

        // A second bill the same day adds to that document; the next day starts another.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, NaCekanju, Naplaceno) VALUES (16, 160, 1), (17, 160, 1)"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV)"
            " VALUES (16, 1, 1, 160, 150, '3', 20), (17, 1, 1, 160, 150, '3', 20)"));
        QVERIFY(naplatiCekanje(db, 16, QStringLiteral("0"), Sat::sada()).ok);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM nivelacija")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM nivelacijastavke WHERE BrojNivelacije = 5")), 2);
        QVERIFY(naplatiCekanje(db, 17, QStringLiteral("0"), Sat::sada().addDays(1)).ok);
        QCOMPARE(broj(QStringLiteral("SELECT Nivelacija FROM broj")), 6);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM nivelacijastavke WHERE BrojNivelacije = 6")), 1);
    }

    // With the general ledger on, the hold becomes cash and nothing is posted.
    void cekanjeBezKnjizenja()
    {
        racun40(0, 0, 0, 1190.71);
        QVERIFY(naplatiCekanje(db, 40, QStringLiteral("1"), Sat::sada()).ok);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 40")).toDouble(),
                 1190.71);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Kolicina_Lager) FROM artikli")), 0);
    }

    // The CT name cleaning table.
    void ctNaziv_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("ocisceno");
        QTest::newRow("ampersand between blanks") << "Xtra Whisky & Cola" << "Kstra VVhiski   Cola";
        QTest::newRow("every replaced letter") << "QWXYqwxy" << "KuVVKsIkuvvksi";
        QTest::newRow("quote and brackets") << "\"Sok\" <0,2>" << " Sok   0,2 ";
        QTest::newRow("letters of our own stay") << "Ćevapi šopska" << "Ćevapi šopska";
    }
    void ctNaziv()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, ocisceno);
        QCOMPARE(Ct::ocistiNaziv(naziv), ocisceno);
    }

    // The answer codes: known codes give their text (green only for 0),
    // others change nothing.
    void ctOdgovor_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("poznat");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("uspeh");
        QTest::newRow("0") << "0" << true << "Račun je naplaćen.\r\nOčekujte fiskalni isečak" << true;
        QTest::newRow("112") << "112" << true
                             << " Greska na stampacu \r\n ( podignuta glava stampaca, \r\n nedostaje papir itd) "
                             << false;
        QTest::newRow("101") << "101" << true << "Ne pravilno formiran  \r\n naziv artikla." << false;
        QTest::newRow("-28") << "-28" << true << "Ne postoji \r\n  definicija artikla" << false;
        QTest::newRow("-1") << "-1" << true << " no connection " << false;
        QTest::newRow("7 is not in the table") << "7" << false << "" << false;
        QTest::newRow("empty") << "" << false << "" << false;
    }
    void ctOdgovor()
    {
        QFETCH(QString, kod);
        QFETCH(bool, poznat);
        QFETCH(QString, tekst);
        QFETCH(bool, uspeh);
        const std::optional<Ct::Odgovor> o = Ct::odgovor(kod);
        QCOMPARE(o.has_value(), poznat);
        if (o) {
            QCOMPARE(o->tekst, tekst);
            QCOMPARE(o->uspeh, uspeh);
        }
    }

    // A CT re-issue: the four files, the mirror, and the answer read only
    // once the gateway wrote it for this receipt.
    void ctPonovi()
    {
        const QString fisctt = Putanje::mapirajFolder(Ct::FOLDER);
        QVERIFY(QDir().mkpath(fisctt));
        racun40(750, 0, 0);
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET barkod = CONCAT('86', rbr)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE artikli SET Naziv = 'Xtra Whisky & Cola dupli sa ledom' WHERE rbr = 7"));
        // Another till's mirror stays; this till's is emptied first.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO blu_plu (BAR_CODE, PRICE, BrojKase) VALUES ('867', 150, 2), ('867', 150, 1)"));
        // The previous receipt's answer.
        QFile staro(fisctt + QStringLiteral("/MainOut.dat"));
        QVERIFY(staro.open(QIODevice::WriteOnly));
        staro.write("112\r\n");
        staro.close();

        Ishod r = ponovi(db, zahtev(QStringLiteral("1")));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.ct);
        QVERIFY(r.ct->bezOdgovora);
        QVERIFY(!r.ct->odgovor);
        QVERIFY(r.ct->ucitaniArtikli);
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 1);
        const QByteArray h = "<?xml version=\"1.0\" standalone=\"no\"?>\r\n";
        QCOMPARE(procitaj(fisctt + QStringLiteral("/Artikli.xml")),
                 h + "<!DOCTYPE Artikli SYSTEM \"Artikli.dtd\">\r\n<Artikli>\r\n"
                     "    <Plu Des=\"Kstra VVhiski   Cola dupli s\" Price=\"150\" Vat=\"3\" Dep=\"0\" Mes=\"0\">867</Plu>\r\n"
                     "    <Plu Des=\"Espresso dupli\" Price=\"123.456\" Vat=\"3\" Dep=\"0\" Mes=\"0\">8631999</Plu>\r\n"
                     "    <Plu Des=\"Kisela voda\" Price=\"1234.5\" Vat=\"4\" Dep=\"0\" Mes=\"0\">8632000</Plu>\r\n"
                     "</Artikli>\r\n");
        QCOMPARE(procitaj(fisctt + QStringLiteral("/ArtRacun.xml")),
                 h + "<!DOCTYPE ArtRacun SYSTEM \"ArtRAcun.dtd\">\r\n<ArtRacun>\r\n"
                     "<Plu kol=\"2\">867</Plu>\r\n<Plu kol=\"1\">867</Plu>\r\n"
                     "<Plu kol=\"1\">8631999</Plu>\r\n<Plu kol=\"0.5\">8632000</Plu>\r\n</ArtRacun>\r\n");
        QCOMPARE(procitaj(fisctt + QStringLiteral("/Placanja.xml")),
                 h + "<!DOCTYPE Placanja SYSTEM \"Placanja.dtd\">\r\n<Placanja>\r\n"
                     "    <Vrsta kol=\"750\">1</Vrsta>\r\n    <Vrsta kol=\"0\">3</Vrsta>\r\n"
                     "    <Vrsta kol=\"0\">2</Vrsta>\r\n</Placanja>\r\n");
        QCOMPARE(procitaj(fisctt + QStringLiteral("/MainIn.dat")), QByteArray("2\r\n"));
        // The mirror: the whole cleaned name, once per article.
        QCOMPARE(Sala::tekst(db, QStringLiteral("SELECT DESCRIPTION FROM blu_plu WHERE BAR_CODE = '867' AND BrojKase = 1")),
                 QStringLiteral("Kstra VVhiski   Cola dupli sa ledom"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM blu_plu WHERE BrojKase = 1")), 3);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM blu_plu WHERE BrojKase = 2")), 1);

        // The gateway answers this time.
        Ct::posleKomande = [fisctt] {
            QFile f(fisctt + QStringLiteral("/MainOut.dat"));
            if (f.open(QIODevice::WriteOnly))
                f.write("0\r\n");
        };
        r = ponovi(db, zahtev(QStringLiteral("1")));
        Ct::posleKomande = nullptr;
        QVERIFY(r.ok && r.ct && r.ct->odgovor);
        QCOMPARE(r.ct->odgovor->tekst, QStringLiteral("Račun je naplaćen.\r\nOčekujte fiskalni isečak"));
        QVERIFY(r.ct->odgovor->uspeh);

        // Articles all in the mirror at their prices: no load command; one repriced: loaded again.
        QList<Ct::Stavka> stavke{{QStringLiteral("867"), QStringLiteral("Cola"), 150, 1, QStringLiteral("3")}};
        Ct::Ishod c = Ct::posalji(db, 1, stavke, 15000, 0, 0);
        QVERIFY(c.ok);
        QVERIFY(!c.ucitaniArtikli);
        QCOMPARE(procitaj(fisctt + QStringLiteral("/Artikli.xml")),
                 h + "<!DOCTYPE Artikli SYSTEM \"Artikli.dtd\">\r\n<Artikli>\r\n</Artikli>\r\n");
        stavke[0].cena = 160;
        c = Ct::posalji(db, 1, stavke, 16000, 0, 0);
        QVERIFY(c.ucitaniArtikli);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT PRICE FROM blu_plu WHERE BAR_CODE = '867' AND BrojKase = 1")).toDouble(),
                 160.0);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT PRICE FROM blu_plu WHERE BAR_CODE = '867' AND BrojKase = 2")).toDouble(),
                 150.0);

        // No FisCTT folder: nothing written, the mirror untouched.
        QVERIFY(QDir(fisctt).removeRecursively());
        c = Ct::posalji(db, 1, {{QStringLiteral("999"), QStringLiteral("Novo"), 1, 1, QStringLiteral("3")}}, 100, 0, 0);
        QVERIFY(!c.ok);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM blu_plu WHERE BAR_CODE = '999'")), 0);
    }

    // The bill list's colours: a bill with an amount on hold light grey,
    // another white, a re-issue count above both; the web label.
    void bojeILink_data()
    {
        QTest::addColumn<double>("naCekanju");
        QTest::addColumn<int>("izdato");
        QTest::addColumn<QColor>("boja");
        QTest::newRow("on hold") << 1190.71 << 0 << QColor(0xE2, 0xE2, 0xE2);
        QTest::newRow("paid") << 0.0 << 0 << QColor(Qt::white);
        QTest::newRow("on hold, twice") << 1190.71 << 2 << QColor(0xC0, 0xDC, 0xC0);
        QTest::newRow("paid, three times") << 0.0 << 3 << QColor(0xC0, 0xC0, 0xC0);
    }
    void bojeILink()
    {
        QFETCH(double, naCekanju);
        QFETCH(int, izdato);
        QFETCH(QColor, boja);
        racun40(naCekanju == 0 ? 1190.71 : 0, 0, 0, naCekanju, izdato);
        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        f->pripremi(db, false);
        f->show();
        QAbstractItemModel* m = f->DBGrid4->model();
        QCOMPARE(m->rowCount(), 1);
        for (int k = 0; k < m->columnCount(); k += 3)
            QCOMPARE(m->index(0, k).data(Qt::BackgroundRole).value<QColor>(), boja);

        Pokretac::Snimac pozivi;
        QTest::mouseClick(f->Label55, Qt::LeftButton);
        QCOMPARE(pozivi.pozivi.size(), 1);
        QCOMPARE(pozivi.pozivi.at(0).argumenti, QStringList{QStringLiteral("https://www.quelmari.rs")});
        f->hide();
    }

    // A house of more bills than a page: the list opens on the newest bill
    // with one page read, scrolling to its end reads the next, and the
    // search and a title tap's order are the server's, so they reach a bill
    // no page has shown yet.
    void strane()
    {
        const int racuna = STRANA + 50;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Marko')"));
        // Bill n of total n, collected by Marko when n is odd; bill 1 a month older.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno, RacunNaplatio)"
            " SELECT seq, IF(seq = 1, '2026-11-12', '2026-12-12'), '12:00:00', seq, seq, 1, 1 + seq % 2"
            " FROM seq_1_to_%1").arg(racuna));
        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        const auto posle = qScopeGuard([f] {
            for (QLineEdit* e : {f->Edit22, f->Edit23, f->Edit24})
                e->clear();
            f->hide();
        });
        f->pripremi(db, false);
        f->show();
        QAbstractItemModel* m = f->DBGrid4->model();
        const auto* racuni = qobject_cast<SkupModel*>(qobject_cast<QSortFilterProxyModel*>(m)->sourceModel());
        const int kolonaBroja = racuni->kolona(QStringLiteral("BrojDokumenta"));
        const int ukupno = racuni->kolona(QStringLiteral("Ukupno"));
        const auto bd = [m, kolonaBroja](int red) { return m->index(red, kolonaBroja).data(SkupModel::VrednostRole).toInt(); };
        QCOMPARE(m->rowCount(), STRANA);
        QCOMPARE(bd(f->DBGrid4->currentIndex().row()), racuna);
        f->DBGrid4->scrollToBottom();
        QTRY_COMPARE(m->rowCount(), racuna);
        QCOMPARE(bd(racuna - 1), 1);

        // The search: the old bill's date, totals beginning with "19",
        // Marko's bills; the typed text taken literally.
        f->pripremi(db, false);
        QCOMPARE(m->rowCount(), STRANA);
        f->Edit22->setText(QStringLiteral("12.11.2026"));
        QTRY_COMPARE(m->rowCount(), 1);
        QCOMPARE(bd(f->DBGrid4->currentIndex().row()), 1);
        f->Edit22->setText(QStringLiteral(".11."));
        QTRY_COMPARE(m->rowCount(), 1);
        QTest::mouseClick(f->Edit23, Qt::LeftButton);
        QCOMPARE(f->Edit22->text(), QString());
        QCOMPARE(m->rowCount(), STRANA);
        f->Edit23->setText(QStringLiteral("19"));
        QTRY_COMPARE(m->rowCount(), 11);
        f->Edit23->setText(QStringLiteral("1%"));
        QTRY_COMPARE(m->rowCount(), 0);
        QTest::mouseClick(f->Edit24, Qt::LeftButton);
        f->Edit24->setText(QStringLiteral("Mark"));
        QTRY_COMPARE(m->rowCount(), racuna / 2);
        f->Edit24->setText(QStringLiteral("mark"));
        QTRY_COMPARE(m->rowCount(), racuna / 2);
        f->Edit24->setText(QStringLiteral("mark%"));
        QTRY_COMPARE(m->rowCount(), 0);
        QTest::mouseClick(f->Edit24, Qt::LeftButton);
        QCOMPARE(m->rowCount(), STRANA);

        // A tap on the total's title: the smallest first, then the largest.
        emit f->DBGrid4->horizontalHeader()->sectionClicked(ukupno);
        QCOMPARE(bd(0), 1);
        QCOMPARE(bd(f->DBGrid4->currentIndex().row()), 1);
        emit f->DBGrid4->horizontalHeader()->sectionClicked(ukupno);
        QCOMPARE(bd(0), racuna);
        f->DBGrid4->scrollToBottom();
        QTRY_COMPARE(m->rowCount(), racuna);
        QCOMPARE(bd(racuna - 1), 1);
    }

    // The screen: the limit, its lifting by the administrator's password,
    // the re-issue and the hold turned into cash, the hold filter.
    void ekran()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES ('administrator', :A, 1)"),
                     {{QStringLiteral("A"), Lozinke::hesiraj(QStringLiteral("4711"), 1000)}});
        racun40(0, 0, 0, 1190.71, 2);
        Podesavanja& p = PODESAVANJA();
        p.TIPKASA = QStringLiteral("7");
        p.PUTANJA_FK = m_fk;
        p.BROJKASA = QStringLiteral("1");
        p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
        Poruke::Snimac snimac;
        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        f->pripremi(db, false);
        f->show();
        QCOMPARE(f->DBGrid4->model()->rowCount(), 1);
        QCOMPARE(f->DBGrid5->model()->rowCount(), 4);

        f->OPCIJA13->click();
        QCOMPARE(snimac.tekstovi, QStringList{PORUKA_DVA_PUTA});
        QCOMPARE(fajlovi(), QStringList());

        snimac.obrisi();
        f->EditLozinka->setText(QStringLiteral("2026"));
        f->OtkljucajLimit->click();
        QCOMPARE(snimac.tekstovi, QStringList{"Unesite tačnu lozinku"});
        QVERIFY(!f->otkljucano());
        f->EditLozinka->setText(QStringLiteral("4711"));
        f->OtkljucajLimit->click();
        QVERIFY(f->otkljucano());
        QCOMPARE(f->Label1->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));

        snimac.obrisi();
        f->OPCIJA13->click();
        QCOMPARE(snimac.tekstovi, (QStringList{PITANJE, PITANJE_CEKANJE}));
        // The question names the keys it is answered on.
        QVERIFY(PITANJE_CEKANJE.contains(QStringLiteral("\"Da\"")) && PITANJE_CEKANJE.contains(QStringLiteral("\"Ne\"")));
        QCOMPARE(snimac.naslovi, (QStringList{NASLOV_PITANJA, NASLOV_PITANJA}));
        QCOMPARE(fajlovi(), QStringList{"Prodaja_21.txt"});
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 40")), 3);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT Kes FROM zaduzenje WHERE BrojDokumenta = 40")).toDouble(),
                 1190.71);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 40")), 4);

        f->CheckBox1->click();
        QCOMPARE(f->DBGrid4->model()->rowCount(), 0);
        f->CheckBox1->click();
        QCOMPARE(f->DBGrid4->model()->rowCount(), 1);
        // Shown again, the override is off.
        f->GradBtn12->click();
        QVERIFY(f->isHidden());
        f->show();
        QVERIFY(!f->otkljucano());
        f->hide();
    }
};

QTEST_MAIN(TstIzdatiRacuni)
#include "tst_izdati_racuni.moc"
