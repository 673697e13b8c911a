// A fiscal receipt once, and its lines adding up to the bill.  "Ponovi
// račun" on every device family: the repeated receipt carries exactly the
// lines of the receipt it repeats -- lines that the one-rounding rule kept
// apart at payment stay apart -- so its lines, its payment and the settled
// bill row are one amount.  A gateway folder another till has claimed takes
// no receipt of this till.

#include "kod/baza/baza.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/naplata/isporuceni_racun.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/uredjaj/zajednicko/zauzece_foldera.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/pare.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/naplata_okvir.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QtTest>
#include <QMutex>
#include <QThread>

#include <atomic>

using NaplataPosao::Ishod;

namespace {

constexpr int RACUN = 16, STO = 4, POSLEDNJI = 20;
constexpr int PIVO = 1, VISKI = 2, KAFA = 7;

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A gateway that takes every receipt file out of its folder a moment after
// it appears, in the order they came (the claim file stays).
class Gateway {
public:
    explicit Gateway(const QString& folder)
        : m_folder(folder)
    {
        m_nit = QThread::create([this] {
            while (m_radi) {
                for (const QString& ime : QDir(m_folder).entryList(QDir::Files, QDir::Name)) {
                    if (ime.contains(QLatin1String(".~")) || ime == QLatin1String("quelmari.kasa"))
                        continue;
                    const QString put = m_folder + u'/' + ime;
                    const QByteArray b = procitaj(put);
                    QFile::remove(put);
                    QMutexLocker l(&m_brava);
                    m_preuzeto.append({ime, b});
                }
                QThread::msleep(5);
            }
        });
        m_nit->start();
    }
    ~Gateway()
    {
        m_radi = false;
        m_nit->wait();
        delete m_nit;
    }
    QList<std::pair<QString, QByteArray>> preuzeto()
    {
        QMutexLocker l(&m_brava);
        return m_preuzeto;
    }

private:
    QString m_folder;
    QThread* m_nit = nullptr;
    std::atomic<bool> m_radi{true};
    QMutex m_brava;
    QList<std::pair<QString, QByteArray>> m_preuzeto;
};

// The receipt's lines as the file shows them: the whole file, but for
// Galeb, whose repeat fills the payment slots in another order, the lines
// up to the end of the items, and for EI Partner the lines after the
// header that numbers the bon.
QByteArray linijeStavki(const QString& tipKase, const QByteArray& fajl)
{
    if (tipKase == QLatin1String("5"))
        return fajl.left(fajl.indexOf("KRAJBONA"));
    if (tipKase == QLatin1String("3"))
        return fajl.mid(fajl.indexOf("\r\n"));
    return fajl;
}

} // namespace

class TstNaplataPonovi : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir m_dir;
    QString m_fk;

    int broj(const QString& sql, const QVariantMap& p = {}) { return Baza::vrednost(db, sql, p).toInt(); }

    // Bill 16 (round 1 for a round) paid 1.00 by card, the rest in cash.
    NaplataPosao::Zahtev zahtev(const QString& tipKase, Opseg opseg, double ukupno) const
    {
        NaplataPosao::Zahtev z;
        z.racun = RACUN;
        z.opseg = opseg;
        z.tura = 1;
        z.sto = STO;
        z.brojKase = 1;
        z.konobar = 1;
        z.iznosi.ukupno = Formati::uPare(ukupno);
        z.iznosi.kartica = 100;
        z.iznosi.gotovina = z.iznosi.ukupno - 100;
        z.tipKase = tipKase;
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = QStringLiteral("0");
        z.putanjaFk = m_fk;
        return z;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                           .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15))}, &db));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
        IniFajl ini(Putanje::iniFajl());
        ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral("3"));
        ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0042"));
        QVERIFY(ini.sacuvaj());
    }

    void init()
    {
        TestBaza::isprazni(db);
        QDir(m_fk).removeRecursively();
        QDir(Putanje::koren()).removeRecursively();
        QFile::remove(NaplataDnevnik::putanja());
        QVERIFY(QDir().mkpath(m_fk));
        QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
        Sat::preskociPauze(true);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15), (4, 16)"));
        Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
        Racun15::upisi(db);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, Tura) VALUES (16, 4, 1)"));
    }

    // Bills of para prices and fractional quantities whose lines the
    // settlement keeps apart (0.5 × 10.01 three times is 15.00, joined it
    // would be 15.02), beside lines it joins; the whole bill, a round and
    // the split part (its lines by round, also when they were entered in
    // another order); on every family.  The rural household service on the
    // families that issue it: its one service line again, not the items.
    void ponovljeniJeIsti_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<QList<QVariantList>>("stavke");   // {round, article, quantity, price, split}
        QTest::addColumn<double>("ukupno");
        QTest::addColumn<bool>("selo");
        const int C = int(Opseg::CeoRacun), T = int(Opseg::Tura), P = int(Opseg::Podela);
        const QList<QVariantList> tri{{1, KAFA, 0.5, 10.01, 0}, {1, KAFA, 0.5, 10.01, 0}, {2, KAFA, 0.5, 10.01, 0}};
        const QList<QVariantList> mesano{
            {1, KAFA, 0.5, 10.01, 0}, {1, PIVO, 0.5, 13.35, 0}, {1, VISKI, 1, 3, 0}, {1, KAFA, 0.5, 10.01, 0},
            {1, PIVO, 0.5, 13.35, 0}, {1, VISKI, 1, 3, 0}, {1, PIVO, 0.5, 13.35, 0}, {1, KAFA, 0.5, 10.01, 0}};
        const QList<QVariantList> deo{
            {1, PIVO, 0.5, 13.33, 1}, {1, PIVO, 0.5, 13.33, 1}, {1, PIVO, 0.5, 13.33, 1}, {1, KAFA, 1, 5, 0}};
        // Entered round 2 first: the split part's receipt lists round 1 first.
        const QList<QVariantList> deoPoTurama{
            {2, PIVO, 1, 150, 1}, {1, KAFA, 1, 120, 1}, {1, VISKI, 1, 300, 1}, {2, KAFA, 1, 5, 0}};
        const QList<std::pair<QString, QString>> porodice{
            {"2", "HCP"}, {"5", "Galeb"}, {"7", "GP 350"}, {"3", "EI Partner"},
            {"4", "Geneko"}, {"6", "INT Raster"}, {"8", "FP 600"}};
        for (const auto& [tip, ime] : porodice) {
            QTest::addRow("%s, 3 x 0.5 x 10.01", qPrintable(ime)) << tip << C << tri << 15.0 << false;
            QTest::addRow("%s, round of 2 x 0.5 x 10.01", qPrintable(ime)) << tip << T << tri << 10.0 << false;
            QTest::addRow("%s, mixed lines", qPrintable(ime)) << tip << C << mesano << 41.04 << false;
            QTest::addRow("%s, split part 3 x 0.5 x 13.33", qPrintable(ime)) << tip << P << deo << 19.98 << false;
            QTest::addRow("%s, split part entered round 2 first", qPrintable(ime))
                << tip << P << deoPoTurama << 570.0 << false;
            if (tip == "3" || tip == "6" || tip == "8")
                QTest::addRow("%s, rural household service", qPrintable(ime)) << tip << C << mesano << 41.04 << true;
        }
    }

    void ponovljeniJeIsti()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(QList<QVariantList>, stavke);
        QFETCH(double, ukupno);
        QFETCH(bool, selo);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                        " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        for (const QVariantList& s : stavke)
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, Tarifa, PDV, STO, Podeli)"
                " SELECT 16, :T, rbr, :K, :C, Tarifa, PDV, 4, :P FROM artikli WHERE rbr = :A"),
                {{QStringLiteral("T"), s.at(0)}, {QStringLiteral("A"), s.at(1)}, {QStringLiteral("K"), s.at(2)},
                 {QStringLiteral("C"), s.at(3)}, {QStringLiteral("P"), s.at(4)}});

        // The gateway takes each file; INT Raster's repeat waits for it to
        // take the finish command before the receipt goes.
        const bool intRaster = tipKase == QLatin1String("6") || tipKase == QLatin1String("8");
        Sat::preskociPauze(!intRaster);
        Gateway gateway(m_fk);
        const NaplataPosao::Zahtev z = zahtev(tipKase, Opseg(opseg), ukupno);
        const Ishod n = selo ? NaplataPosao::naplatiSelo(db, z) : NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        QCOMPARE(n.broj, opseg == int(Opseg::CeoRacun) ? RACUN : POSLEDNJI + 1);
        const int fajlova = n.isporuka.saArtiklima ? 2 : 1;
        QTRY_COMPARE(gateway.preuzeto().size(), fajlova);

        const NaplataPosao::Ponavljanje p = ponavljanje(n.broj, z);
        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, p);
        QVERIFY2(r.ok, qPrintable(r.poruka));
        // INT Raster sends its finish command before the receipt.
        const int zavrsetak = intRaster ? 1 : 0;
        QTRY_COMPARE(gateway.preuzeto().size(), 2 * fajlova + zavrsetak);
        auto f = gateway.preuzeto();
        const auto poImenu = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::sort(f.begin(), f.begin() + fajlova, poImenu);
        std::sort(f.begin() + fajlova + zavrsetak, f.end(), poImenu);
        for (int i = 0; i < fajlova; ++i)
            QCOMPARE(linijeStavki(tipKase, f.at(fajlova + zavrsetak + i).second),
                     linijeStavki(tipKase, f.at(i).second));

        // The lines the repeat writes, its payments and the bill row: one amount.
        const IsporuceniRacun::Racun ponovljen = IsporuceniRacun::zaPonavljanje(db, n.broj, 1, tipKase.at(0));
        qint64 zbir = 0;
        for (const HcpStavka& s : ponovljen.redovi)
            zbir = Pare::dodaj(zbir, Pare::vrednost(s.cena, s.kolicina));
        QCOMPARE(zbir, z.iznosi.ukupno);
        QCOMPARE(Formati::uPare(Baza::vrednost(db, QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = :B"),
                                               {{QStringLiteral("B"), n.broj}}).toDouble()),
                 z.iznosi.ukupno);
        QCOMPARE(ponovljen.placanje.gotovina, z.iznosi.gotovina);
        QCOMPARE(ponovljen.placanje.kartica, z.iznosi.kartica);
        QCOMPARE(ponovljen.placanje.cek, z.iznosi.cek);
    }

    // A bill re-issued from the issued-bills screen keeps the receipt in the
    // payment's form: the repeat afterwards sends the payment's lines (an
    // article of two rounds on one line), not one line per item.
    void ponoviPosleReizdavanja()
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, Tarifa, PDV, STO)"
            " SELECT 16, t.Tura, rbr, t.K, t.C, Tarifa, PDV, 4 FROM artikli JOIN (SELECT 1 AS Tura, 7 AS A, 1 AS K,"
            " 120 AS C UNION ALL SELECT 1, 1, 1, 150 UNION ALL SELECT 2, 7, 2, 120) t ON t.A = artikli.rbr"
            " ORDER BY t.Tura, t.A DESC"));
        const NaplataPosao::Zahtev z = zahtev(QStringLiteral("2"), Opseg::CeoRacun, 510);
        const Ishod n = NaplataPosao::naplati(db, z);
        QVERIFY2(n.naplaceno(), qPrintable(n.poruka));
        const QByteArray placeno = procitaj(n.isporuka.racun.putanja);
        QCOMPARE(placeno.count("<DATA BCR="), 2);

        IzdatiRacuniPosao::Zahtev iz;
        iz.brojDokumenta = RACUN;
        iz.brojKase = 1;
        iz.tipKase = QStringLiteral("2");
        iz.putanjaFk = m_fk;
        const IzdatiRacuniPosao::Ishod ponovo = IzdatiRacuniPosao::ponovi(db, iz);
        QVERIFY2(ponovo.ok, qPrintable(ponovo.poruka));

        const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(db, ponavljanje(RACUN, z));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QCOMPARE(procitaj(r.isporuka.racun.putanja), placeno);
    }

    // Another till has claimed the gateway folder: after the warning this
    // till settles nothing through it -- refused with the warning's text, no
    // file, no journal line, the bill open -- until the settings name
    // another folder.
    void tudjiFolder()
    {
        ZauzeceFoldera::postaviKasu(1);
        const auto bezKase = qScopeGuard([] { ZauzeceFoldera::postaviKasu(0); });
        QFile f(m_fk + u'/' + ZauzeceFoldera::IME);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kasa=2\nracunar=SANK\n");
        f.close();
        const QString upozorenje = ZauzeceFoldera::prijavi(m_fk);
        QVERIFY(upozorenje.contains(QStringLiteral("piše i kasa 2 (računar SANK)")));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena,"
                                        " Tarifa, STO) VALUES (16, 1, 7, 1, 120, '3', 4)"));
        for (const QString& tip : {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4")}) {
            const Ishod r = NaplataPosao::naplati(db, zahtev(tip, Opseg::CeoRacun, 120));
            QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
            QVERIFY2(r.poruka.startsWith(QStringLiteral("Fiskalni račun nije izdat i račun nije naplaćen.\nFajl "))
                         && r.poruka.endsWith(QStringLiteral(" nije isporučen.\n") + upozorenje),
                     qPrintable(r.poruka));
        }
        QCOMPARE(QDir(m_fk).entryList(QDir::Files), QStringList{ZauzeceFoldera::IME});
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 16")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), RACUN);
        QVERIFY(NaplataDnevnik::neevidentirani(RACUN).isEmpty());

        const QString fk2 = m_dir.filePath(QStringLiteral("fk2"));
        QVERIFY(QDir().mkpath(fk2));
        NaplataPosao::Zahtev z = zahtev(QStringLiteral("2"), Opseg::CeoRacun, 120);
        z.putanjaFk = fk2;
        const Ishod r = NaplataPosao::naplati(db, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(r.isporuka.racun.putanja, fk2 + QStringLiteral("/RAC_100002.xml"));
        QVERIFY(QDir(fk2).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(TstNaplataPonovi)
#include "tst_naplata_ponovi.moc"
