// A receipt that left a till which died before its settlement was recorded,
// met by "Izdati računi": the bill is put on hold at another till (which
// settles no receipt and so ends nothing), then re-issued, or re-issued and
// collected.  The re-issue tells the payment screen's warning before any
// file is written, the user may stop there, and what it sends ends the
// receipt's intent at every till.

#include "kod/baza/baza.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/naplata/slanje_racuna.h"
#include "kod/uredjaj/ct/ct.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_koja_pada.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

const QString NAVOD = KasaKojaPada::NAVOD_CEO_RACUN;

// How the bill on hold is settled after the hold.
enum class Kraj { Ponovi, PonoviINaplati, Ekran };

// An answerer that records every text and answers each question with `da`.
class Odgovori : public Poruke::Odgovarac {
public:
    bool da = true;
    QStringList tekstovi;
    void poruka(Poruke::Vrsta, const QString& tekst) override { tekstovi << tekst; }
    bool pitanje(const QString& tekst) override
    {
        tekstovi << tekst;
        return da;
    }
};

} // namespace

Q_DECLARE_METATYPE(Kraj)

class TstIzdatiRacuniDnevnik : public KasaKojaPada::Test {
    Q_OBJECT

    int otvorenih() { return broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")); }
    QStringList fajlovi(int k) const { return QDir(fk(k)).entryList(QDir::Files, QDir::Name); }

    // Till 1 is killed after its receipt of the whole bill 15 left, before
    // its settlement committed; till 2 puts the bill on hold (house account
    // 100) from the payment screen.  `jednaCena`: the article sold at two
    // prices on the bill gets one first (the screen re-issues no such bill).
    // `padKase` false: the bill is put on hold with no receipt before it.
    bool naCekanju(bool jednaCena = false, bool padKase = true)
    {
        kasa(1);
        QProcess dete;
        if (padKase && !KasaKojaPada::zaustavi(dete, dom(1), fk(1), KasaKojaPada::TACKE.at(2)))
            return false;
        dete.kill();
        dete.waitForFinished();
        kasa(2);
        if (jednaCena)
            Baza::izvrsi(db2, QStringLiteral(
                "UPDATE zaduzenjestavke s JOIN (SELECT SifraRobe, MIN(Cena) AS C FROM zaduzenjestavke"
                " WHERE BrojDokumenta = 15 GROUP BY SifraRobe) m ON m.SifraRobe = s.SifraRobe"
                " SET s.Cena = m.C WHERE s.BrojDokumenta = 15"));
        CekanjePosao::Zahtev z;
        z.kod = 100;
        z.racun = Racun15::RACUN;
        z.sto = Racun15::STO;
        z.kasa = 2;
        z.konobar = 1;
        z.izdao = 1;
        z.iznos = Formati::izPara(NaplataPosao::stavke(db2, Racun15::RACUN, Opseg::CeoRacun, 0).ukupno);
        const CekanjePosao::Rezultat r = CekanjePosao::stavi(db2, z);
        if (!r.ok)
            qWarning("the hold did not go through: %s", qPrintable(r.poruka));
        return r.ok;
    }

    IzdatiRacuniPosao::Zahtev ponovi(QStringList* upozorenja, bool dalje, const QString& tipKase = QStringLiteral("2"))
    {
        IzdatiRacuniPosao::Zahtev z;
        z.brojDokumenta = Racun15::RACUN;
        z.brojKase = 2;
        z.tipKase = tipKase;
        z.putanjaFk = fk(2);
        z.potvrdi = [this, upozorenja, dalje](const QString& t) {
            // Asked before any file of the re-issue is written.
            if (!fajlovi(2).isEmpty())
                qWarning("files written before the warning: %s", qPrintable(fajlovi(2).join(u' ')));
            *upozorenja << t + (fajlovi(2).isEmpty() ? QString() : QStringLiteral(" (after a file)"));
            return dalje;
        };
        return z;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KasaKojaPada::otvori(m_dir, db1, db2);
    }

    void init() { QVERIFY(KasaKojaPada::pocni(m_dir, db1)); }

    // The hold ends nothing: the bill on hold is warned at both tills.  The
    // re-issue warns before anything is written and, stopped there, leaves
    // everything as it was; gone on, it ends the intent (and so does the
    // collection after it), at till 2 and at till 1 started again.
    void naCekanjuPaPonovi_data()
    {
        QTest::addColumn<Kraj>("kraj");
        QTest::newRow("hold, then re-issue") << Kraj::Ponovi;
        QTest::newRow("hold, then re-issue and collection") << Kraj::PonoviINaplati;
        QTest::newRow("hold, then the screen's re-issue and collection") << Kraj::Ekran;
    }

    void naCekanjuPaPonovi()
    {
        QFETCH(Kraj, kraj);
        QVERIFY(naCekanju(kraj == Kraj::Ekran));
        const QString upozorenje = KasaKojaPada::upozorenje(Racun15::RACUN, {NAVOD});
        QCOMPARE(otvorenih(), 1);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), upozorenje);

        // Stopped at the warning: no file, not counted, the intent open.
        QStringList upozorenja;
        IzdatiRacuniPosao::Ishod r = IzdatiRacuniPosao::ponovi(db2, ponovi(&upozorenja, false));
        QVERIFY(!r.ok);
        QVERIFY(r.odustao);
        QCOMPARE(upozorenja, QStringList{upozorenje});
        QCOMPARE(fajlovi(2), QStringList());
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun")), 0);
        QCOMPARE(otvorenih(), 1);

        upozorenja.clear();
        if (kraj == Kraj::Ekran) {
            Odgovori odgovori;
            Poruke::Odgovarac* prethodni = Poruke::postaviOdgovarac(&odgovori);
            const auto vrati = qScopeGuard([prethodni] { Poruke::postaviOdgovarac(prethodni); });
            Podesavanja& p = PODESAVANJA();
            p.TIPKASA = QStringLiteral("2");
            p.PUTANJA_FK = fk(2);
            p.BROJKASA = QStringLiteral("2");
            p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
            TFIzdatiRacun* f = TFIzdatiRacun::instanca();
            f->pripremi(db2, false);
            f->show();
            f->OPCIJA13->click();
            f->hide();
            QCOMPARE(odgovori.tekstovi, (QStringList{IzdatiRacuniPosao::PITANJE, upozorenje,
                                                     IzdatiRacuniPosao::PITANJE_CEKANJE}));
            QCOMPARE(broj(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        } else {
            r = IzdatiRacuniPosao::ponovi(db2, ponovi(&upozorenja, true));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QVERIFY(r.naCekanju);
            QCOMPARE(upozorenja, QStringList{upozorenje});
            if (kraj == Kraj::PonoviINaplati) {
                const Baza::Ishod c = IzdatiRacuniPosao::naplatiCekanje(db2, Racun15::RACUN, QStringLiteral("0"),
                                                                         Sat::sada());
                QVERIFY2(c.ok, qPrintable(c.poruka));
            }
        }
        QVERIFY(!fajlovi(2).isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(otvorenih(), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), QString());
        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, Racun15::RACUN), QString());
    }

    // Till 2 re-issues bill 15, on hold, and its connection ends after the
    // receipt left, before the re-issue is recorded: its session killed, or
    // ended by the server for sitting idle past the limit (a second here).
    // The intent written before the file left stays: the message says the
    // receipt is out, nothing is counted or kept, and the next re-issue and
    // the collection of those items are warned first ("no" does nothing).
    // A collection refused, or stopped, leaves this till's file as it was;
    // the re-issue or the collection that goes through ends the intent in
    // the database and settles the receipt in this till's file.
    void ponovoIzdatNeupisan_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<bool>("tiha");
        QTest::addColumn<Kraj>("kraj");
        QTest::newRow("HCP, the session killed, re-issued again") << QStringLiteral("2") << false << Kraj::Ponovi;
        QTest::newRow("HCP, the idle limit, collected") << QStringLiteral("2") << true << Kraj::PonoviINaplati;
        QTest::newRow("CT, the session killed, collected") << QStringLiteral("1") << false << Kraj::PonoviINaplati;
        QTest::newRow("CT, the idle limit, re-issued again") << QStringLiteral("1") << true << Kraj::Ponovi;
    }

    void ponovoIzdatNeupisan()
    {
        QFETCH(QString, tipKase);
        QFETCH(bool, tiha);
        QFETCH(Kraj, kraj);
        QVERIFY(naCekanju(false, false));
        QCOMPARE(otvorenih(), 0);
        const bool ct = tipKase == u"1";
        const QString fisctt = Putanje::mapirajFolder(Ct::FOLDER);
        QVERIFY(QDir(fisctt).removeRecursively() && QDir().mkpath(fisctt));
        Sat::preskociPauze(true);
        Ct::posleKomande = [fisctt] {
            QFile f(fisctt + QStringLiteral("/MainOut.dat"));
            if (f.open(QIODevice::WriteOnly))
                f.write("0\r\n");
        };
        const auto vrati = qScopeGuard([] {
            Ct::posleKomande = nullptr;
            SlanjeRacuna::posleIsporuke = nullptr;
            Sat::preskociPauze(false);
        });
        const QString fajl = ct ? Ct::RACUN : QStringLiteral("RAC_100001.xml");

        // Till 2's connection for this re-issue, its idle limit a second
        // when the server is to end it for sitting idle.
        const int pre = Baza::detalj::tihaTransakcija;
        if (tiha)
            Baza::detalj::tihaTransakcija = 1;
        QSqlDatabase veza = TestBaza::jos(QStringLiteral("kasa2_pada"));
        Baza::detalj::tihaTransakcija = pre;
        const int id = Baza::vrednost(veza, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
        SlanjeRacuna::posleIsporuke = [&] {
            if (!tiha)
                Baza::izvrsi(db1, QStringLiteral("KILL CONNECTION %1").arg(id));
            QTRY_COMPARE_WITH_TIMEOUT(
                broj(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)), 0,
                30000);
        };
        QStringList upozorenja;
        IzdatiRacuniPosao::Ishod r = IzdatiRacuniPosao::ponovi(veza, ponovi(&upozorenja, true, tipKase));
        SlanjeRacuna::posleIsporuke = nullptr;
        QVERIFY(!r.ok);
        QCOMPARE(otvorenih(), 1);
        QCOMPARE(r.poruka, IzdatiRacuniPosao::porukaNeEvidentirano(Racun15::RACUN, fajl));
        QCOMPARE(upozorenja, QStringList());
        if (ct)
            QVERIFY(QFile::exists(fisctt + u'/' + Ct::RACUN));
        else
            QCOMPARE(fajlovi(2), (QStringList{QStringLiteral("ART_100001.xml"), fajl}));
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM isporuceni_racun")), 0);
        QCOMPARE(otvorenih(), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik_stavke WHERE Naplacena = 0")),
                 int(Racun15::stavke().size()));
        QCOMPARE(NaplataDnevnik::neevidentirani(Racun15::RACUN), QStringList{fajl});
        const QString upozorenje = KasaKojaPada::upozorenje(
            Racun15::RACUN, {fajl + QStringLiteral(" na kasi 2: ponovo izdat račun, iznos 3,577.50")});
        QCOMPARE(NaplataDnevnik::upozorenje(db1, Racun15::RACUN), upozorenje);

        // The next re-issue warns first; "no" sends and counts nothing.
        KasaKojaPada::gatewayUzima(fk(2));
        r = IzdatiRacuniPosao::ponovi(db2, ponovi(&upozorenja, false, tipKase));
        QVERIFY(r.odustao);
        QCOMPARE(upozorenja, QStringList{upozorenje});
        QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(fajlovi(2), QStringList());

        // So does the collection; stopped, or refused (a list read before a
        // restore), it leaves the bill on hold, the intent open and this
        // till's file as it was.
        QStringList pitanja;
        const auto pitaj = [&pitanja](bool dalje) {
            return [&pitanja, dalje](const QString& t) {
                pitanja << t;
                return dalje;
            };
        };
        Baza::Ishod c = IzdatiRacuniPosao::naplatiCekanje(db2, Racun15::RACUN, QStringLiteral("0"), Sat::sada(), {},
                                                          pitaj(false));
        QVERIFY(!c.ok);
        QCOMPARE(c.poruka, QString());
        QCOMPARE(pitanja, QStringList{upozorenje});
        const int g = NaplataDnevnik::generacija(db2);
        c = IzdatiRacuniPosao::naplatiCekanje(db2, Racun15::RACUN, QStringLiteral("0"), Sat::sada(), g + 1,
                                              pitaj(true));
        QVERIFY(!c.ok);
        QCOMPARE(c.poruka, IzdatiRacuniPosao::porukaGeneracijaNaplate(Racun15::RACUN));
        QVERIFY(broj(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = 15")) != 0);
        QCOMPARE(otvorenih(), 1);
        QCOMPARE(NaplataDnevnik::neevidentirani(Racun15::RACUN), QStringList{fajl});

        // Gone on: the intent ends at every till, and in this till's file.
        upozorenja.clear();
        if (kraj == Kraj::Ponovi) {
            r = IzdatiRacuniPosao::ponovi(db2, ponovi(&upozorenja, true, tipKase));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QCOMPARE(upozorenja, QStringList{upozorenje});
            QCOMPARE(broj(QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        } else {
            pitanja.clear();
            c = IzdatiRacuniPosao::naplatiCekanje(db2, Racun15::RACUN, QStringLiteral("0"), Sat::sada(), g,
                                                  pitaj(true));
            QVERIFY2(c.ok, qPrintable(c.poruka));
            QCOMPARE(pitanja, QStringList{upozorenje});
            QCOMPARE(broj(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        }
        QCOMPARE(otvorenih(), 0);
        QCOMPARE(NaplataDnevnik::neevidentirani(Racun15::RACUN), QStringList());
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), QString());
    }

    // The collection on its own (the amount on hold turned into cash) ends
    // the intent of the items it settles as well.
    void naplataCekanja()
    {
        QVERIFY(naCekanju());
        QCOMPARE(otvorenih(), 1);
        const Baza::Ishod c = IzdatiRacuniPosao::naplatiCekanje(db2, Racun15::RACUN, QStringLiteral("1"), Sat::sada());
        QVERIFY2(c.ok, qPrintable(c.poruka));
        QCOMPARE(otvorenih(), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), QString());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (KasaKojaPada::jeste(argc, argv))
        return KasaKojaPada::radi(argc, argv);
    TstIzdatiRacuniDnevnik t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_izdati_racuni_dnevnik.moc"
