// Two tills paying at once while receipts' intents are open: till 1 stands
// inside its payment of bill 15 (its receipt delivered, its intent and the
// rows of its items written, its settlement not committed: its locks
// held), and till 2's payment of another bill goes through meanwhile, with
// a receipt of its own or cashless: a payment reads and locks only the
// intents of its own items.  Till 1 held inside its delivery (a gateway
// slow to take the file) holds none of the rows tills share, so till 2's
// payment of the same articles does not wait for it either.  The bill
// printed in place of the receipt (cashless HCP) leaves an intent as a
// receipt does: a till frozen or killed after the print, before its
// commit, is warned about at the other till, which issues nothing.

#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/putanje.h"
#include "podrska/kasa_koja_pada.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

using NaplataPosao::Ishod;

namespace {

// Table 4 holds bill 21: two juices, an article bill 15 does not have.
constexpr int STO = 4, RACUN = 21;

} // namespace

class TstNaplataDnevnikKase : public KasaKojaPada::Test {
    Q_OBJECT

    // A house with a history of paid bills, the counts the server plans by
    // brought up to date.
    void istorija()
    {
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura, Naplaceno)"
            " SELECT 1000 + seq, '2026-12-01', '12:00:00', 1, 1, 99, 1, 1 FROM seq_1_to_300"));
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
            " KONOBAR, STO, Sank, Naplaceno) SELECT 1000 + seq, 1, 7, 1, 120, 120, 3, 20, 1, 99, 1, 1 FROM seq_1_to_300"));
        Baza::izvrsi(db1, QStringLiteral("ANALYZE TABLE zaduzenje, zaduzenjestavke"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KasaKojaPada::otvori(m_dir, db1, db2);
    }

    void init()
    {
        QVERIFY(KasaKojaPada::pocni(m_dir, db1));
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (4, 0)"));
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, NabCena, MPCena, PDV, Tarifa, Kolicina_Lager)"
            " VALUES (8, 'Sok', 1, 1, 40, 100, 20, 3, 50)"));
        QCOMPARE(Sala::racun(db1, STO, 1), RACUN);
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
            " KONOBAR, STO, Sank) SELECT 21, 1, rbr, 2, 100, 100, Tarifa, PDV, 1, 4, 1 FROM artikli WHERE rbr = 8"));
    }

    // Till 1 stands after its delivery, before its commit, holding its
    // locks (its intent's row and its items' rows among them).  Till 2
    // opens bill 21 (no warning) and pays it; its payment ends while till 1
    // still stands there, the bill settled; till 1's bill is not.  On a
    // house with a history and on a new site with only these two bills,
    // where the server would sooner read a table whole than by its key
    // (here made to, its key by the bill's number taken away): the
    // payment's locking reads go by their keys whatever the house.
    //
    // Till 1 held inside its delivery (its gateway slow to take the file)
    // holds no row another till's payment needs: bill 21 of the same beer
    // is paid meanwhile, its stock and kept sums written, as fast as alone.
    void drugaKasaNeCeka_data()
    {
        QTest::addColumn<bool>("bezgotovinski");
        QTest::addColumn<int>("kuca");   // 0 a history, 1 a new site, 2 items read whole
        QTest::addColumn<QString>("tacka");
        QTest::addColumn<int>("artikal");
        const QString posle = KasaKojaPada::TACKE.at(2), uIsporuci = KasaKojaPada::TACKE.at(0);
        QTest::newRow("a fiscal receipt") << false << 0 << posle << 8;
        QTest::newRow("cashless") << true << 0 << posle << 8;
        QTest::newRow("a fiscal receipt, a new site") << false << 1 << posle << 8;
        QTest::newRow("a fiscal receipt, the items read whole") << false << 2 << posle << 8;
        QTest::newRow("cashless, the items read whole") << true << 2 << posle << 8;
        QTest::newRow("till 1's delivery held, the same beer") << false << 0 << uIsporuci << 1;
        QTest::newRow("till 1's delivery held, the same beer, cashless") << true << 0 << uIsporuci << 1;
    }

    void drugaKasaNeCeka()
    {
        QFETCH(bool, bezgotovinski);
        QFETCH(int, kuca);
        QFETCH(QString, tacka);
        QFETCH(int, artikal);
        if (kuca == 0)
            istorija();
        else
            Baza::izvrsi(db1, QStringLiteral("ANALYZE TABLE zaduzenje, zaduzenjestavke, sto"));
        if (kuca == 2)
            Baza::izvrsi(db1, QStringLiteral("ALTER TABLE zaduzenjestavke DROP KEY ix_stavke_racun"));
        const auto kljuc = qScopeGuard([&] {
            if (kuca == 2)
                Baza::izvrsi(db1, QStringLiteral(
                    "ALTER TABLE zaduzenjestavke ADD KEY ix_stavke_racun (BrojDokumenta, SifraRobe, Cena, Kolicina)"));
        });
        Baza::izvrsi(db1, QStringLiteral("UPDATE zaduzenjestavke SET SifraRobe = :A WHERE BrojDokumenta = 21"),
                     {{QStringLiteral("A"), artikal}});
        const int lager = broj(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = %1").arg(artikal));
        kasa(1);
        QProcess dete;
        QVERIFY(KasaKojaPada::zaustavi(dete, dom(1), fk(1), tacka));
        auto ubij = qScopeGuard([&dete] {
            dete.kill();
            dete.waitForFinished();
        });
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 1);

        kasa(2);
        NaplataPosao::Zahtev z = KasaKojaPada::zahtevKase(2, fk(2));
        z.racun = RACUN;
        z.sto = STO;
        z.iznosi.ukupno = z.iznosi.gotovina = NaplataPosao::stavke(db2, RACUN, Opseg::CeoRacun, 0).ukupno;
        if (bezgotovinski) {
            z.tipKase = QStringLiteral("4");
            z.bezgotovinski = QStringLiteral("1");
        }
        QCOMPARE(NaplataDnevnik::upozorenje(db2, RACUN), QString());
        Ishod r;
        Sala::KasaUNiti kasa2(QStringLiteral("kasa2_placa"), [&](const QSqlDatabase& db) {
            // A wait for till 1's locks ends the payment soon (refused),
            // not after the server's usual minute.
            Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 5"));
            r = NaplataPosao::naplati(db, z);
        });
        QCOMPARE(kasa2.zavrsi(), QString());
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        // Till 1 still stands inside its payment.
        QCOMPARE(dete.state(), QProcess::Running);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 21")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = %1").arg(artikal)), lager - 2);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 1);
    }

    // Till 1 in cashless mode prints bill 15 in place of the receipt and
    // then stands before its commit: frozen (its session and locks held)
    // or killed.  Till 2 opening the bill is warned about the printed bill;
    // while till 1 holds it, till 2's payment is refused and issues
    // nothing; the warning stays until the bill is paid, also after till 1
    // started again.  One document for the sale.
    void stampanUmestoRacuna_data()
    {
        QTest::addColumn<bool>("ubijena");
        QTest::newRow("till 1 frozen after the print") << false;
        QTest::newRow("till 1 killed after the print") << true;
    }

    void stampanUmestoRacuna()
    {
        QFETCH(bool, ubijena);
        kasa(1);
        QProcess dete;
        QVERIFY(KasaKojaPada::zaustavi(dete, dom(1), fk(1), KasaKojaPada::TACKE.at(2), QStringLiteral("2"),
                                       QStringLiteral("C"), true));
        auto ubij = qScopeGuard([&dete] {
            dete.kill();
            dete.waitForFinished();
        });
        QFile stampano(KasaKojaPada::stampano(dom(1)));
        QVERIFY(stampano.open(QIODevice::ReadOnly));
        QCOMPARE(stampano.readAll(), QByteArray("LRRacun_RACUN.lrf\n"));
        if (ubijena) {
            ubij.dismiss();
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        const QString upozorenje =
            KasaKojaPada::upozorenje(Racun15::RACUN, {QStringLiteral("štampani račun na kasi 1: ceo račun, iznos 3,577.50")});

        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), upozorenje);
        if (!ubijena) {
            Ishod r;
            Sala::KasaUNiti kasa2(QStringLiteral("kasa2_stampan"), [&](const QSqlDatabase& db) {
                Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
                r = NaplataPosao::naplati(db, KasaKojaPada::zahtevKase(2, fk(2)));
            });
            QCOMPARE(kasa2.zavrsi(), QString());
            QCOMPARE(r.stanje, Ishod::Stanje::NijeUradjeno);
            QCOMPARE(r.poruka, Baza::PORUKA_ZAKLJUCANO);
            QCOMPARE(QDir(fk(2)).entryList(QDir::Files), QStringList());
            QCOMPARE(dete.state(), QProcess::Running);
            ubij.dismiss();
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        // Till 1 starts again: its printed bill still warns, at both tills.
        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, Racun15::RACUN), upozorenje);
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, Racun15::RACUN), upozorenje);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 1);
    }
};

int main(int argc, char** argv)
{
    // The cashless till prints its bill (a text document needs the GUI's fonts).
    QGuiApplication app(argc, argv);
    if (KasaKojaPada::jeste(argc, argv))
        return KasaKojaPada::radi(argc, argv);
    TstNaplataDnevnikKase t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_naplata_dnevnik_kase.moc"
