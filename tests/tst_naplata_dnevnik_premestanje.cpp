// A receipt that left a till which died before its settlement was recorded
// belongs to the items it carried: a move of those items to another bill
// (onto an occupied table, to a free table, a split part to a free or an
// occupied table, the whole bill or the split part to a hotel room) takes
// the warning along to the bill that holds them now, at every till, naming
// the bill the receipt was issued for; the settlement of that bill settles
// those items, and the receipt's intent ends once all it carried is settled
// (a split part's settlement, fiscal or cashless, leaves the rest warning).

#include "kod/baza/baza.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_koja_pada.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QProcess>
#include <QtTest>

using NaplataPosao::Ishod;

namespace {

// The roads that take the items of bill 15 (table 3) elsewhere.
enum class Put { Spajanje, SlobodanSto, DeoNaSlobodan, DeoNaZauzet, NaSobu, DeoNaSobu };

// Table 4 holds bill 21 (one coffee), table 5 is free, room 101's open bill is 22.
constexpr int ZAUZET = 4, SLOBODAN = 5, SOBA = 101;
constexpr int RACUN_ZAUZETOG = 21, RACUN_SOBE = 22;

const QString NAVOD = KasaKojaPada::NAVOD_CEO_RACUN;

} // namespace

Q_DECLARE_METATYPE(Put)

class TstNaplataDnevnikPremestanje : public KasaKojaPada::Test {
    Q_OBJECT

    // Till 2 pays the whole bill `racun` of table `sto` (HCP, cash; or
    // cashless, no fiscal receipt).
    Ishod platiCeo(int racun, int sto, bool bezgotovinski = false)
    {
        kasa(2);
        NaplataPosao::Zahtev z = KasaKojaPada::zahtevKase(2, fk(2));
        z.racun = racun;
        z.sto = sto;
        z.iznosi.ukupno = z.iznosi.gotovina = NaplataPosao::stavke(db2, racun, Opseg::CeoRacun, 0).ukupno;
        if (bezgotovinski) {
            z.tipKase = QStringLiteral("4");
            z.bezgotovinski = QStringLiteral("1");
        }
        KasaKojaPada::gatewayUzima(fk(2));
        return NaplataPosao::naplati(db2, z);
    }

    // How the warning of bill `racun` names till 1's receipt of the whole
    // bill 15.
    static QString navod(int racun)
    {
        return racun == Racun15::RACUN
            ? NAVOD
            : QStringLiteral("RAC_100001.xml na kasi 1, izdat za račun 15: ceo račun, iznos 3,577.50");
    }

    // Till 2 moves bill 15 of table 3 by the road `put` (the split part:
    // round 3); the bill that holds the moved items.
    int premesti(Put put)
    {
        const bool deo = put == Put::DeoNaSlobodan || put == Put::DeoNaZauzet || put == Put::DeoNaSobu;
        if (deo)
            Baza::izvrsi(db2, QStringLiteral(
                "UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 15 AND Tura = 3"));
        const PremestanjePosao::ZahtevSobe soba{Racun15::STO, Racun15::RACUN, SOBA, 1, QStringLiteral("0")};
        const auto naSto = [](int cilj) {
            return PremestanjePosao::ZahtevStola{Racun15::STO, Racun15::RACUN, cilj, 1, QStringLiteral("0")};
        };
        const auto deoNaSto = [](int cilj) {
            return PremestanjePosao::ZahtevPodele{Racun15::STO, Racun15::RACUN, cilj, 1, 2, QStringLiteral("0")};
        };
        PremestanjePosao::Rezultat r;
        switch (put) {
        case Put::Spajanje: r = PremestanjePosao::promeniSto(db2, naSto(ZAUZET)); break;
        case Put::SlobodanSto: r = PremestanjePosao::promeniSto(db2, naSto(SLOBODAN)); break;
        case Put::DeoNaSlobodan: r = PremestanjePosao::podeluNaSto(db2, deoNaSto(SLOBODAN)); break;
        case Put::DeoNaZauzet: r = PremestanjePosao::podeluNaSto(db2, deoNaSto(ZAUZET)); break;
        case Put::NaSobu: r = PremestanjePosao::naSobu(db2, soba); break;
        case Put::DeoNaSobu: r = PremestanjePosao::podeluNaSobu(db2, soba); break;
        }
        if (!r.ok)
            qWarning("the move did not go through: %s", qPrintable(r.poruka));
        return r.ok ? r.racun : 0;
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
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (4, 0), (5, 0)"));
        QCOMPARE(Sala::racun(db1, ZAUZET, 1), RACUN_ZAUZETOG);
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, StaraCena, Tarifa, PDV,"
            " KONOBAR, STO, Sank) SELECT 21, 1, rbr, 1, 120, 120, Tarifa, PDV, 1, 4, 1 FROM artikli WHERE rbr = 7"));
        QCOMPARE(Sala::racunSobe(db1, SOBA, 7), RACUN_SOBE);
    }

    // Till 1 is killed after its receipt of the whole bill 15 left, before
    // the settlement committed, and stays down; till 2 moves the bill's
    // items.  The bill that holds any of them now is warned at both tills
    // (till 1 started again too), the part left on bill 15 as well; till 2
    // pays a table's bill after the warning, and that ends the receipt's
    // intent: no till warns any more, nothing stays open.
    void premestanje_data()
    {
        QTest::addColumn<Put>("put");
        QTest::addColumn<bool>("ostaje");   // bill 15 keeps some of the items
        QTest::newRow("onto an occupied table") << Put::Spajanje << false;
        QTest::newRow("to a free table") << Put::SlobodanSto << false;
        QTest::newRow("split part to a free table") << Put::DeoNaSlobodan << true;
        QTest::newRow("split part to an occupied table") << Put::DeoNaZauzet << true;
        QTest::newRow("whole bill to a hotel room") << Put::NaSobu << false;
        QTest::newRow("split part to a hotel room") << Put::DeoNaSobu << true;
    }

    void premestanje()
    {
        QFETCH(Put, put);
        QFETCH(bool, ostaje);
        kasa(1);
        {
            QProcess dete;
            QVERIFY(KasaKojaPada::zaustavi(dete, dom(1), fk(1), KasaKojaPada::TACKE.at(2)));
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), KasaKojaPada::upozorenje(15, {NAVOD}));

        const int cilj = premesti(put);
        QVERIFY(cilj > 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, cilj), KasaKojaPada::upozorenje(cilj, {navod(cilj)}));
        if (cilj != 15)
            QCOMPARE(NaplataDnevnik::upozorenje(db2, 15),
                     ostaje ? KasaKojaPada::upozorenje(15, {NAVOD}) : QString());
        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, cilj), KasaKojaPada::upozorenje(cilj, {navod(cilj)}));

        // Till 2 pays after the warning: a table's bill that holds the
        // moved items, or what the room left on table 3.  What the receipt
        // carried that is still elsewhere warns on there (the rest of bill
        // 15 after its split part was paid, the room's part), until it is
        // paid too; then nothing stays open.
        const bool soba = cilj == RACUN_SOBE;
        if (soba && !ostaje)
            return;   // the hotel side settles the room's bill
        const int sto = put == Put::SlobodanSto || put == Put::DeoNaSlobodan ? SLOBODAN : ZAUZET;
        Ishod r = soba ? platiCeo(15, Racun15::STO) : platiCeo(cilj, sto);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        const int ostatak = !ostaje ? 0 : soba ? RACUN_SOBE : 15;
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), ostatak ? 1 : 0);
        for (int racun : {15, cilj}) {
            const QString u = racun == ostatak ? KasaKojaPada::upozorenje(racun, {navod(racun)}) : QString();
            QCOMPARE(NaplataDnevnik::upozorenje(db2, racun), u);
            kasa(1);
            QCOMPARE(NaplataDnevnik::upozorenje(db1, racun), u);
            kasa(2);
        }
        if (ostatak != 15)
            return;
        r = platiCeo(15, Racun15::STO);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        for (int racun : {15, cilj}) {
            QCOMPARE(NaplataDnevnik::upozorenje(db2, racun), QString());
            kasa(1);
            QCOMPARE(NaplataDnevnik::upozorenje(db1, racun), QString());
            kasa(2);
        }
    }

    // Till 1 is killed after its receipt of the whole bill 15 left, before
    // the settlement committed; till 2 moves round 3 as a split part to
    // table 5 and settles either part first, with a fiscal receipt or
    // cashless (the road for a receipt found printed on the device): the
    // other part still warns at both tills (naming bill 15, for which the
    // receipt was issued), and its own settlement then ends the intent.
    void deoIOstatak_data()
    {
        QTest::addColumn<bool>("deoPrvi");
        QTest::addColumn<bool>("bezgotovinski");
        QTest::newRow("the split part first, fiscal") << true << false;
        QTest::newRow("the split part first, cashless") << true << true;
        QTest::newRow("the rest first, fiscal") << false << false;
        QTest::newRow("the rest first, cashless") << false << true;
    }

    void deoIOstatak()
    {
        QFETCH(bool, deoPrvi);
        QFETCH(bool, bezgotovinski);
        kasa(1);
        {
            QProcess dete;
            QVERIFY(KasaKojaPada::zaustavi(dete, dom(1), fk(1), KasaKojaPada::TACKE.at(2)));
            dete.kill();
            QVERIFY(dete.waitForFinished());
        }
        kasa(2);
        const int deo = premesti(Put::DeoNaSlobodan);
        QVERIFY(deo > 0 && deo != 15);
        for (int racun : {deo, 15})
            QCOMPARE(NaplataDnevnik::upozorenje(db2, racun), KasaKojaPada::upozorenje(racun, {navod(racun)}));

        const auto plati = [&](int racun) {
            return platiCeo(racun, racun == deo ? SLOBODAN : Racun15::STO, bezgotovinski);
        };
        const int prvi = deoPrvi ? deo : 15, drugi = deoPrvi ? 15 : deo;
        Ishod r = plati(prvi);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0 AND BrojKase = 1")), 1);
        const QString upozorenje = KasaKojaPada::upozorenje(drugi, {navod(drugi)});
        QCOMPARE(NaplataDnevnik::upozorenje(db2, drugi), upozorenje);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, prvi), QString());
        kasa(1);
        NaplataDnevnik::oporavi(db1, 1, fk(1));
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, drugi), upozorenje);

        r = plati(drugi);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
        for (int racun : {deo, 15}) {
            QCOMPARE(NaplataDnevnik::upozorenje(db2, racun), QString());
            kasa(1);
            QCOMPARE(NaplataDnevnik::upozorenje(db1, racun), QString());
            kasa(2);
        }
    }

    // Till 1's own journal holds a receipt of round 3 that the database
    // does not have (its row lost with a restore): once round 3 was moved
    // as a split part onto table 4, till 1 warns on bill 21 from its file,
    // not on bill 15, and so does till 2 once the line is handed over; its
    // settlement of bill 21 ends the line and the row.
    void dnevnikKaseSledStavke()
    {
        QSqlQuery q = Baza::izvrsi(db1, QStringLiteral(
            "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = 15 AND Tura = 3 ORDER BY RBR"));
        QStringList stavke;
        while (q.next())
            stavke << q.value(0).toString();
        QCOMPARE(stavke.size(), 2);
        kasa(1);
        QFile f(NaplataDnevnik::putanja());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("2026-12-12 14:28:00\tNEEVIDENTIRAN\t15\t3\t1\tART_100008.xml\tRAC_100008.xml\tkvar\t0\t\toznaka\t"
                + stavke.join(u',').toUtf8() + "\ttura 3, iznos 307.50\n");
        f.close();
        const QString upozorenje = KasaKojaPada::upozorenje(
            RACUN_ZAUZETOG, {QStringLiteral("RAC_100008.xml na kasi 1, izdat za račun 15: tura 3, iznos 307.50")});
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15),
                 KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100008.xml na kasi 1: tura 3, iznos 307.50")}));

        QCOMPARE(premesti(Put::DeoNaZauzet), RACUN_ZAUZETOG);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, RACUN_ZAUZETOG), upozorenje);
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15), QString());
        // Handed over, it warns at till 2 too, by its items.
        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, RACUN_ZAUZETOG), upozorenje);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());

        NaplataPosao::Zahtev z = KasaKojaPada::zahtevKase(1, fk(1));
        z.racun = RACUN_ZAUZETOG;
        z.sto = ZAUZET;
        z.iznosi.ukupno = z.iznosi.gotovina = NaplataPosao::stavke(db1, z.racun, Opseg::CeoRacun, 0).ukupno;
        const Ishod r = NaplataPosao::naplati(db1, z);
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList());
        QCOMPARE(NaplataDnevnik::upozorenje(db1, RACUN_ZAUZETOG), QString());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")), 0);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (KasaKojaPada::jeste(argc, argv))
        return KasaKojaPada::radi(argc, argv);
    TstNaplataDnevnikPremestanje t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_naplata_dnevnik_premestanje.moc"
