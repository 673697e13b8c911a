// A receipt's intent belongs to the items it carried: deleting them tells
// the intent's warning first and ends the intent once none of its items is
// left; the rows of the version before the rows per item (items listed in
// the row alone) get their rows per item at every start and every look at
// a bill's intents, an item settled already counting as settled; a row of an older
// version, without items, ends with its whole bill only, in the database
// and in the till's file; two tills settling two parts of one intent at the
// same instant end it; the hand-over of the file's lines keeps which items
// were settled; the file's warning names a receipt only where items it
// carried are still unsettled.

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/putanje.h"
#include "podrska/kasa_koja_pada.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

const QDateTime KADA(QDate(2026, 12, 12), QTime(14, 28));

// Deletions at till 2: the whole bill, or one item at a time.
enum class Brisanje { Stavka, CeoRacun };

} // namespace

Q_DECLARE_METATYPE(Brisanje)

class TstNaplataDnevnikStavke : public KasaKojaPada::Test {
    Q_OBJECT

    // The items of bill 15 (of round `tura`; 0: all), in order.
    QList<int> stavke(int tura = 0)
    {
        QSqlQuery q = Baza::izvrsi(db1, QStringLiteral(
            "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = 15 AND (:T = 0 OR Tura = :T) ORDER BY RBR"),
            {{QStringLiteral("T"), tura}});
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }

    static QString tekst(const QList<int>& l)
    {
        QStringList r;
        for (int s : l)
            r << QString::number(s);
        return r.join(u',');
    }

    // Till 1's receipt `fajl` carrying `sta` left, and its settlement was
    // never recorded: its line in till 1's file, its row for every till.
    NaplataDnevnik::Otvoren namera(const QList<int>& sta, const QString& fajl = QStringLiteral("RAC_100001.xml"))
    {
        kasa(1);
        const NaplataDnevnik::Otvoren o = NaplataDnevnik::otvori(db1, 15, 3, 1, QString(), fajl, QString(), KADA, 0,
                                                                 {sta, QStringLiteral("ceo račun")});
        if (!o.ok())
            qFatal("the intent was not written");
        return o;
    }

    int otvorenih() { return broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik WHERE Naplacen = 0")); }

    // Till `k`'s own file as it is.
    void fajl(int k, const QByteArray& sadrzaj)
    {
        kasa(k);
        QFile f(NaplataDnevnik::putanja());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(sadrzaj), sadrzaj.size());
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
        Baza::izvrsi(db1, QStringLiteral("DELETE FROM password"));
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES ('4711')"));
    }

    // Till 1's receipt of the whole bill 15 left unrecorded; till 2 deletes
    // the bill's items.  Each deletion tells the receipt's warning first;
    // the intent stays open while an item it carried is still on the bill,
    // and ends with the last one, so the items entered again warn nowhere
    // and nothing stays open for good.
    void storno_data()
    {
        QTest::addColumn<Brisanje>("brisanje");
        QTest::newRow("one item at a time") << Brisanje::Stavka;
        QTest::newRow("the whole bill") << Brisanje::CeoRacun;
    }

    void storno()
    {
        QFETCH(Brisanje, brisanje);
        const QList<int> sve = stavke();
        namera(sve);
        kasa(2);
        const QString upozorenje = NaplataDnevnik::upozorenje(db2, 15);
        QVERIFY(!upozorenje.isEmpty());
        QStringList javljeno;
        const Javljanje javljanje = [&javljeno](Poruka::Vrsta, const QString& t) { javljeno << t; };

        if (brisanje == Brisanje::CeoRacun) {
            const StornoPosao::Rezultat r = StornoPosao::obrisiRacun(
                db2, 15, Racun15::STO, QStringLiteral("Marko"), QStringLiteral("0"), QStringLiteral("4711"), javljanje);
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QCOMPARE(javljeno, QStringList{upozorenje});
        } else {
            for (qsizetype i = 0; i < sve.size(); ++i) {
                QCOMPARE(otvorenih(), 1);
                StornoPosao::Zahtev z;
                z.racun = 15;
                z.sto = Racun15::STO;
                z.rbr = sve.at(i);
                z.konobar = QStringLiteral("Marko");
                z.overiBrisanje = QStringLiteral("0");
                z.javljanje = javljanje;
                const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db2, z);
                QVERIFY2(r.ok, qPrintable(r.poruka));
                QCOMPARE(javljeno.size(), int(i + 1));
                QCOMPARE(javljeno.last(), upozorenje);
            }
        }
        QCOMPARE(otvorenih(), 0);
        QVERIFY(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik")) != 0);
    }

    // A storno of an item no open intent carried tells nothing, and an
    // intent of other items stays open.
    void stornoTudjeStavke()
    {
        namera(stavke(1));
        kasa(2);
        QStringList javljeno;
        StornoPosao::Zahtev z;
        z.racun = 15;
        z.sto = Racun15::STO;
        z.rbr = stavke(2).first();
        z.konobar = QStringLiteral("Marko");
        z.overiBrisanje = QStringLiteral("0");
        z.javljanje = [&javljeno](Poruka::Vrsta, const QString& t) { javljeno << t; };
        QVERIFY(StornoPosao::obrisiStavku(db2, z).ok);
        QCOMPARE(javljeno, QStringList());
        QCOMPARE(otvorenih(), 1);
    }

    // A row of the version before the rows per item (its items listed in
    // the row alone).
    void stariRed(const QList<int>& sta)
    {
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog, Naplacen,"
            " Oznaka, Stavke, Opis) VALUES (:T, 15, 3, 1, '', 'RAC_100007.xml', 'kvar', 0, 'stara', :S, 'ceo račun')"),
            {{QStringLiteral("T"), KADA}, {QStringLiteral("S"), u'[' + tekst(sta) + u']'}});
    }

    // A till of the version before the rows per item (still running while
    // the site is upgraded) writes its intent with its items in the row
    // alone, after this database got its rows per item: the next start of
    // a till, or the next look at the bill's intents (the payment screen
    // opening it), gives it its rows, so it warns on its bill and ends with
    // it.
    void redPrethodneVerzije_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("the next start") << true;
        QTest::newRow("the next look at the bill") << false;
    }
    void redPrethodneVerzije()
    {
        QFETCH(bool, start);
        const QList<int> sve = stavke();
        stariRed(sve);
        kasa(2);
        if (start) {
            Shema::kljuceviStarta(db2);
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik_stavke")), int(sve.size()));
        }
        const QString upozorenje = KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100007.xml na kasi 1: ceo račun")});
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik_stavke")), int(sve.size()));
        // Once more: nothing more is made.
        Shema::kljuceviStarta(db2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik_stavke")), int(sve.size()));

        KasaKojaPada::gatewayUzima(fk(2));
        const NaplataPosao::Ishod r = NaplataPosao::naplati(db2, KasaKojaPada::zahtevKase(2, fk(2)));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(otvorenih(), 0);
    }

    // Thousands of open intents of this version (tills that died after a
    // delivery, elsewhere in the house) and one of the version before: the
    // start gives that one its rows per item and finds it by its key, so
    // what a start reads does not grow with the open intents of this
    // version -- with one to give its rows, and with none.
    void startCitaPoKljucu()
    {
        kasa(2);
        // The rows the server's handlers read on till 2's session.
        const auto citanja = [this] {
            return Baza::vrednost(db2, QStringLiteral(
                "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN"
                " ('HANDLER_READ_KEY', 'HANDLER_READ_NEXT', 'HANDLER_READ_PREV', 'HANDLER_READ_RND',"
                " 'HANDLER_READ_RND_NEXT', 'HANDLER_READ_FIRST', 'HANDLER_READ_LAST')")).toLongLong();
        };
        const auto start = [&] {
            const qint64 pre = citanja();
            Shema::kljuceviStarta(db2);
            return citanja() - pre;
        };
        // Open intents `od`..`do` of this version, as a delivery writes
        // them: marked, with a row per item.
        const auto otvorene = [this](int od, int doN) {
            Baza::izvrsi(db1, QStringLiteral(
                "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlRacuna, Razlog, Naplacen, Oznaka, Stavke,"
                " Opis, PoStavkama) SELECT NOW(), 1000000 + seq, 0, 2, CONCAT('RAC_', seq, '.xml'), 'kvar', 0,"
                " CONCAT('ova-', seq), JSON_ARRAY(100000000 + seq), 'ceo račun', 1 FROM seq_%1_to_%2").arg(od).arg(doN));
            Baza::izvrsi(db1, QStringLiteral(
                "INSERT INTO naplata_dnevnik_stavke (Dnevnik, Stavka) SELECT rbr, Racun + 99000000"
                " FROM naplata_dnevnik WHERE Racun BETWEEN 1000000 + %1 AND 1000000 + %2").arg(od).arg(doN));
        };
        otvorene(1, 10);
        start();
        const qint64 malo = start();
        otvorene(11, 3000);
        const QList<int> sve = stavke();
        stariRed(sve);
        const qint64 saStarom = start();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM naplata_dnevnik_stavke s JOIN naplata_dnevnik d"
                                     " ON d.rbr = s.Dnevnik WHERE d.Oznaka = 'stara'")), int(sve.size()));
        QCOMPARE(otvorenih(), 3001);
        const qint64 bezStare = start();
        QVERIFY2(saStarom - malo < 500 && bezStare - malo < 200,
                 qPrintable(QStringLiteral("rows read: %1 with 10 open, %2 with 3,000 and one to give its rows, %3 with 3,000")
                                .arg(malo).arg(saStarom).arg(bezStare)));
        // The start's own statement reads by the key.
        QSqlQuery e = Baza::izvrsi(db2, QStringLiteral("EXPLAIN ") + QString::fromLatin1(Shema::NAMERE_ZA_PREVOD));
        QVERIFY(e.next());
        QCOMPARE(e.value(QStringLiteral("key")).toString(), QStringLiteral("ix_naplata_dnevnik_prevod"));
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15),
                 KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100007.xml na kasi 1: ceo račun")}));
    }

    // Such a row whose items were settled meanwhile (round 1 paid at a
    // till that did not know the row by its items): those items count as
    // settled, so the paid round's bill warns of nothing; an intent with
    // nothing left ends, one with round 2 left warns on bill 15 until that
    // is paid.
    void stariRedPlacenihStavki_data()
    {
        QTest::addColumn<bool>("iTura2");   // the row carried round 2 too
        QTest::newRow("all it carried paid") << false;
        QTest::newRow("round 2 still open") << true;
    }
    void stariRedPlacenihStavki()
    {
        QFETCH(bool, iTura2);
        const QList<int> tura1 = stavke(1), tura2 = stavke(2);
        kasa(2);
        KasaKojaPada::gatewayUzima(fk(2));
        NaplataPosao::Ishod r = NaplataPosao::naplati(
            db2, KasaKojaPada::zahtevDela(db2, 2, fk(2), QStringLiteral("2"), QStringLiteral("T1")));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        const int placen = r.broj;
        stariRed(iTura2 ? tura1 + tura2 : tura1);
        Shema::kljuceviStarta(db2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, placen), QString());
        QCOMPARE(otvorenih(), iTura2 ? 1 : 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15),
                 iTura2 ? KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100007.xml na kasi 1: ceo račun")})
                        : QString());
        if (!iTura2) {
            QCOMPARE(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik")), placen);
            return;
        }
        KasaKojaPada::gatewayUzima(fk(2));
        r = NaplataPosao::naplati(db2, KasaKojaPada::zahtevDela(db2, 2, fk(2), QStringLiteral("2"), QStringLiteral("T2")));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(otvorenih(), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, placen), QString());
    }

    // A receipt of an older version (no items) of bill 15, in the database
    // and in till 2's file: till 2 pays round 2 on a bill of its own, and
    // the rest of bill 15 still warns, from the database and from the file
    // alone; the payment of the rest ends it in both.
    void stariRedIDeo()
    {
        const QString oznaka = NaplataDnevnik::staraOznaka(KADA, 15, 2, QStringLiteral("RAC_100007.xml"));
        Baza::izvrsi(db1, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog, Naplacen,"
            " Oznaka) VALUES (:T, 15, 3, 2, 'ART_100007.xml', 'RAC_100007.xml', 'kvar', 0, :O)"),
            {{QStringLiteral("T"), KADA}, {QStringLiteral("O"), oznaka}});
        fajl(2, "2026-12-12 14:28:00\tNEEVIDENTIRAN\t15\t3\t2\tART_100007.xml\tRAC_100007.xml\tkvar\n");
        const QString upozorenje = KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100007.xml na kasi 2")});
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);

        KasaKojaPada::gatewayUzima(fk(2));
        NaplataPosao::Ishod r = NaplataPosao::naplati(
            db2, KasaKojaPada::zahtevDela(db2, 2, fk(2), QStringLiteral("2"), QStringLiteral("T2")));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(otvorenih(), 1);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), upozorenje);
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList{"RAC_100007.xml"});

        KasaKojaPada::gatewayUzima(fk(2));
        r = NaplataPosao::naplati(db2, KasaKojaPada::zahtevDela(db2, 2, fk(2), QStringLiteral("2"), QStringLiteral("C")));
        QVERIFY2(r.naplaceno(), qPrintable(r.poruka));
        QCOMPARE(otvorenih(), 0);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 15), QString());
        QCOMPARE(NaplataDnevnik::neevidentirani(15), QStringList());
    }

    // Two tills settle the two rounds a receipt carried at the same
    // instant: the second waits for the first on the intent's row, reads
    // its items as the first left them, and the intent ends.
    void dvaDelaIstovremeno()
    {
        const QList<int> tura1 = stavke(1), tura2 = stavke(2);
        const NaplataDnevnik::Otvoren o = namera(tura1 + tura2);
        // Till 1's settlement of round 1, not committed yet.
        Transakcija prva(db1);
        NaplataDnevnik::razresiUBazi(db1, 15, 21, tura1);

        std::atomic<bool> gotovo{false};
        QString greska;
        QThread* druga = QThread::create([&] {
            {
                QSqlDatabase veza = TestBaza::jos(QStringLiteral("druga_kasa"));
                try {
                    Transakcija t(veza);
                    NaplataDnevnik::razresiUBazi(veza, 15, 22, tura2);
                    t.commit();
                } catch (const BazaGreska& e) {
                    greska = e.poruka();
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("druga_kasa"));
            gotovo = true;
        });
        druga->start();
        // Till 2 is at the intent's row, waiting, or (without the wait)
        // done already.
        QTRY_VERIFY_WITH_TIMEOUT(gotovo || Baza::vrednost(db1, QStringLiteral(
                                     "SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                     " WHERE ID <> CONNECTION_ID() AND INFO LIKE 'UPDATE naplata_dnevnik %'")).toInt() > 0,
                                 30000);
        prva.commit();
        QVERIFY(druga->wait(30000));
        delete druga;
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QVERIFY(broj(QStringLiteral("SELECT Naplacen FROM naplata_dnevnik WHERE rbr = %1").arg(o.rbr)) != 0);
        QCOMPARE(otvorenih(), 0);
    }

    // A receipt of round 1 in till 1's file that the database never had,
    // its first item settled since (the file says so): the hand-over gives
    // its rows per item as the file has them, and the file's warning names
    // it on the bill that holds its other items, not on the one that holds
    // the settled item.
    void fajlNaplaceneStavke()
    {
        const QList<int> tura1 = stavke(1);
        QCOMPARE(tura1.size(), 3);
        fajl(1, "2026-12-12 14:28:00\tNEEVIDENTIRAN\t15\t3\t1\tART_100008.xml\tRAC_100008.xml\tkvar\t0\t\toznaka\t"
                    + tekst(tura1).toUtf8() + "\ttura 1\n"
                    "2026-12-12 14:29:00\tNAPLACEN\t15\t21\t" + QByteArray::number(tura1.first()) + "\n");
        // The settled item is on bill 21 now.
        Baza::izvrsi(db1, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, Naplaceno, STO) VALUES (21, 1, 3)"));
        Baza::izvrsi(db1, QStringLiteral("UPDATE zaduzenjestavke SET BrojDokumenta = 21, Naplaceno = 1 WHERE RBR = %1")
                              .arg(tura1.first()));
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 21), QString());
        QCOMPARE(NaplataDnevnik::upozorenje(db1, 15),
                 KasaKojaPada::upozorenje(15, {QStringLiteral("RAC_100008.xml na kasi 1: tura 1")}));

        QString greska;
        QVERIFY2(NaplataDnevnik::posalji(db1, &greska), qPrintable(greska));
        QSqlQuery q = Baza::izvrsi(db1, QStringLiteral(
            "SELECT s.Stavka, s.Naplacena FROM naplata_dnevnik_stavke s JOIN naplata_dnevnik d ON d.rbr = s.Dnevnik"
            " WHERE d.Oznaka = 'oznaka' ORDER BY s.Stavka"));
        QStringList redovi;
        while (q.next())
            redovi << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        QCOMPARE(redovi, (QStringList{QStringLiteral("%1:21").arg(tura1.at(0)), QStringLiteral("%1:0").arg(tura1.at(1)),
                                      QStringLiteral("%1:0").arg(tura1.at(2))}));
        kasa(2);
        QCOMPARE(NaplataDnevnik::upozorenje(db2, 21), QString());
        QVERIFY(!NaplataDnevnik::upozorenje(db2, 15).isEmpty());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (KasaKojaPada::jeste(argc, argv))
        return KasaKojaPada::radi(argc, argv);
    TstNaplataDnevnikStavke t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_naplata_dnevnik_stavke.moc"
