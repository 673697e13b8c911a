// Storno on the floor: one item or the whole bill taken off, the deletion
// log, the deletion password (kept as a hash) and the storno slip; and what
// happens when another till changes the bill at the same moment.

#include "kod/baza/baza.h"
#include "kod/posao/sala/storno_posao.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QtTest>

using StornoPosao::Korak;

// Registers std::optional<QString> with Qt's meta-type system so that QTest::addColumn and QFETCH
// can carry the lozinka column of tabela. An empty optional there means no password was typed,
// which is not the same as a typed string.
Q_DECLARE_METATYPE(std::optional<QString>)

class TstStorno : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Created in initTestCase and deleted in cleanupTestCase; init clears it before every test
    // function and every data row.
    Poruke::Snimac* snimac = nullptr;
    // Ids of the waiter and the articles, filled again by init before every row.
    int ana = 0, kafa = 0, pivo = 0;

    // The deletion password that init writes before every row; the tables use it as the right
    // password.
    static inline const QString LOZINKA = QStringLiteral("1234");

    // Opens a bill on table `sto` for waiter ana through Sala::racun, then adds the items in
    // order. When `rbr` is given it collects each item's number in the same order, so rbr[0] is
    // the first item: in tabela that is the kafa whose sank is under test, and rbr[1] is the pivo.
    int racunSa(int sto, const QList<Sala::Stavka>& stavke, QList<int>* rbr = nullptr)
    {
        const int racun = Sala::racun(db, sto, ana);
        for (const Sala::Stavka& s : stavke) {
            const int r = Sala::stavka(db, racun, s);
            if (rbr)
                *rbr << r;
        }
        return racun;
    }
    // An item of 2 at 150, so 300 in all, as the slip's ukupno shows in tabela. artikal 0 means
    // kafa. `sank` is the slip state the rows are named by: 0 not announced, 1 announced, 2
    // pre-bill.
    Sala::Stavka st(int sank, int tura = 1, int artikal = 0) const
    {
        Sala::Stavka s;
        s.artikal = artikal ? artikal : kafa;
        s.kolicina = 2;
        s.cena = 150;
        s.sank = sank;
        s.tura = tura;
        s.konobar = ana;
        return s;
    }
    // First value of a query through Sala::broj; used both for counts and for single lookups such
    // as racunStola.
    int n(const QString& sql, const QVariantMap& p = {}) { return Sala::broj(db, sql, p); }
    int stavkiRacuna(int racun)
    {
        return n(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=:B"), {{"B", racun}});
    }
    int zaglavlja(int racun)
    {
        return n(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta=:B"), {{"B", racun}});
    }
    // The bill number stored on the table's row; the tests expect 0 once the bill is gone.
    int racunStola(int sto) { return n(QStringLiteral("SELECT Racun FROM sto WHERE Sro=:S"), {{"S", sto}}); }
    // Counts the whole deletion log with no filter by bill, so each test's expected count covers
    // every deletion it made.
    int logova() { return n(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete")); }
    // Writes the raw value to BrisanjeStavke of every password row. It takes a QVariant so that
    // lozinkaNijePostavljena can store NULL as well as an empty string.
    void postaviLozinku(const QVariant& vrednost)
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE password SET BrisanjeStavke=:L"), {{"L", vrednost}});
    }
    // Request with "Bora" as the one who deletes: the log's Konobar_Obrisao and the slip's konobar
    // expect him, while the item was brought by ana. `overi` is the deletion setting ("0", "1",
    // "2"). lozinka stays an empty optional unless a test sets it. stampajStorno "1" is what ties
    // r.stampaj to logging in tabela.
    StornoPosao::Zahtev zahtev(int racun, int sto, int rbr, const QString& overi) const
    {
        StornoPosao::Zahtev z;
        z.racun = racun;
        z.sto = sto;
        z.rbr = rbr;
        z.konobar = QStringLiteral("Bora");
        z.overiBrisanje = overi;
        z.stampajStorno = QStringLiteral("1");
        return z;
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        snimac = new Poruke::Snimac;
        // Fixed clock; listic looks for the date "01.05.2024" on the slip.
        Sat::postavi(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
        // Report folder that pripremiListic reads its layout from.
        Izvestaj::postaviFolder(TestBaza::izvor(QStringLiteral("/../izvestaji")));
    }
    void cleanupTestCase() { delete snimac; }

    void init()
    {
        // Fresh base data before every row; the waiter and kafa ids come back in the Osnova.
        const Sala::Osnova o = Sala::pocni(db, 5);
        ana = o.ana;
        kafa = o.kafa;
        // Beer at 250, a second article so that a bill keeps an item after the kafa goes.
        pivo = Sala::artikal(db, QStringLiteral("Pivo"), 250);
        postaviLozinku(LOZINKA);
        snimac->obrisi();
    }

    // The setting and the item's slip state decide: deleted at once, logged,
    // or the password asked for first.
    void tabela_data()
    {
        QTest::addColumn<QString>("overi");
        QTest::addColumn<int>("sank");
        QTest::addColumn<std::optional<QString>>("lozinka");
        QTest::addColumn<bool>("obrisano");
        QTest::addColumn<bool>("logovano");
        QTest::addColumn<bool>("trazi");
        QTest::addColumn<QString>("poruka");

        // In every row below, an item is logged exactly when it is deleted and its sank is not 0.
        // The password prompt is asked for only when nothing is deleted and no message is set.
        const std::optional<QString> bez;
        const std::optional<QString> prava = LOZINKA;
        const std::optional<QString> pogresna = QStringLiteral("9999");
        const QString nista;
        const QString pogresnaTekst = QStringLiteral("Pogresna lozinka,pokusajte ponovo");
        QTest::newRow("0, nenajavljena") << "0" << 0 << bez << true << false << false << nista;
        QTest::newRow("0, predracun") << "0" << 2 << bez << true << true << false << nista;
        QTest::newRow("1, nenajavljena") << "1" << 0 << bez << true << false << false << nista;
        // Under "1" an announced item without a password is left alone, and the till is told to
        // ask for the password.
        QTest::newRow("1, najavljena bez lozinke") << "1" << 1 << bez << false << false << true << nista;
        QTest::newRow("1, najavljena s lozinkom") << "1" << 1 << prava << true << true << false << nista;
        // A wrong password is refused with a message and does not ask again.
        QTest::newRow("1, predracun, pogresna") << "1" << 2 << pogresna << false << false << false << pogresnaTekst;
        QTest::newRow("2, nenajavljena bez lozinke") << "2" << 0 << bez << false << false << true << nista;
        // Under "2" even an item not yet announced needs the password; it is deleted but not
        // logged, since its sank is 0.
        QTest::newRow("2, nenajavljena s lozinkom") << "2" << 0 << prava << true << false << false << nista;
        QTest::newRow("2, najavljena s lozinkom") << "2" << 1 << prava << true << true << false << nista;
        // An unknown setting deletes nothing, asks nothing and gives no message.
        QTest::newRow("nepoznato podesavanje") << "x" << 1 << bez << false << false << false << nista;
    }
    void tabela()
    {
        QFETCH(QString, overi);
        QFETCH(int, sank);
        QFETCH(std::optional<QString>, lozinka);
        QFETCH(bool, obrisano);
        QFETCH(bool, logovano);
        QFETCH(bool, trazi);
        QFETCH(QString, poruka);

        QList<int> rbr;
        const int racun = racunSa(3, {st(sank), st(0, 1, pivo)}, &rbr);
        StornoPosao::Zahtev z = zahtev(racun, 3, rbr[0], overi);
        z.lozinka = lozinka;
        // Rows that carry a password skip this: korak decides the first tap, before any password
        // is typed.
        if (!lozinka)   // what the "Storno" tap decides from the grid agrees
            QCOMPARE(StornoPosao::korak(overi, sank) == Korak::TraziLozinku, trazi);

        const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db, z);
        QCOMPARE(r.ok, obrisano);
        QCOMPARE(r.traziLozinku, trazi);
        QCOMPARE(r.poruka, poruka);
        // Deleting one of two items never takes the bill with it.
        QCOMPARE(r.racunObrisan, false);
        // After a deletion only the pivo is left.
        QCOMPARE(stavkiRacuna(racun), obrisano ? 1 : 2);
        QCOMPARE(logova(), logovano ? 1 : 0);
        QCOMPARE(r.stampaj, logovano);   // STAMPAJ_STORNO "1": a slip for every logged item
        // Artikal is stored as the name, not the id. Konobar_Izneo is the waiter who brought the
        // item and Konobar_Obrisao the one who deleted it; BrDok is the bill and STO the table.
        // SOBA and AdminBrisao are 0 for a single item, unlike the whole bill in ceoRacun.
        if (logovano) {
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "SELECT Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, BrDok, STO, SOBA, AdminBrisao, Sank"
                " FROM zaduzenjestavkedelete"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Kafa"));
            QCOMPARE(q.value(1).toDouble(), 2.0);
            QCOMPARE(q.value(2).toDouble(), 150.0);
            QCOMPARE(q.value(3).toString(), QStringLiteral("Ana"));
            QCOMPARE(q.value(4).toString(), QStringLiteral("Bora"));
            QCOMPARE(q.value(5).toInt(), racun);
            QCOMPARE(q.value(6).toInt(), 3);
            QCOMPARE(q.value(7).toInt(), 0);
            QCOMPARE(q.value(8).toInt(), 0);
            QCOMPARE(q.value(9).toInt(), sank);
        }
        // The slip is filled whenever the item goes, even when it is not logged and r.stampaj is
        // false. ukupno is 2 × 150 = 300, and the table is given as text.
        if (obrisano) {
            QCOMPARE(r.listic.artikal, QStringLiteral("Kafa"));
            QCOMPARE(r.listic.kolicina, 2.0);
            QCOMPARE(r.listic.cena, 150.0);
            QCOMPARE(r.listic.ukupno, 300.0);
            QCOMPARE(r.listic.sto, QStringLiteral("3"));
            QCOMPARE(r.listic.konobar, QStringLiteral("Bora"));
        }
    }

    // The bill goes with its last item, counted in the database: the only
    // item of a round is not the last item of the bill.
    void poslednjaStavka_data()
    {
        QTest::addColumn<bool>("drugaTura");
        QTest::addColumn<bool>("racunObrisan");
        QTest::newRow("jedina stavka racuna") << false << true;
        QTest::newRow("jedina stavka svoje ture") << true << false;
    }
    void poslednjaStavka()
    {
        QFETCH(bool, drugaTura);
        QFETCH(bool, racunObrisan);
        QList<int> rbr;
        // The kafa is in round 2, announced. With drugaTura a round-1 pivo is put in front, so
        // rbr.last() is the kafa in both rows.
        QList<Sala::Stavka> stavke{st(1, 2)};
        if (drugaTura)
            stavke.prepend(st(1, 1, pivo));
        const int racun = racunSa(2, stavke, &rbr);
        // Setting "0" needs no password; sank 1 means the deletion is logged once.
        StornoPosao::Zahtev z = zahtev(racun, 2, rbr.last(), QStringLiteral("0"));

        const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db, z);
        QVERIFY(r.ok);
        QCOMPARE(r.racunObrisan, racunObrisan);
        // Header, items and the table's link go together; table 2 falls back to 0.
        QCOMPARE(zaglavlja(racun), racunObrisan ? 0 : 1);
        QCOMPARE(stavkiRacuna(racun), racunObrisan ? 0 : 1);
        QCOMPARE(racunStola(2), racunObrisan ? 0 : racun);
        QCOMPARE(logova(), 1);
    }

    void podelaZapoceta()
    {
        QList<int> rbr;
        // A second item marked as split.
        Sala::Stavka podeljena = st(1);
        podeljena.podeli = 1;
        const int racun = racunSa(1, {st(1), podeljena}, &rbr);
        // Deleting the other, unmarked item is refused because the bill holds a split item.
        // Nothing is deleted or logged.
        const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db, zahtev(racun, 1, rbr[0], QStringLiteral("0")));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Zapoceli ste deljenje racuna.\r\nNe mozete izbrisati stavku na racunu"));
        QCOMPARE(stavkiRacuna(racun), 2);
        QCOMPARE(logova(), 0);
    }

    // "Ceo račun": every item and the header go, the table is freed; the log
    // holds every item under "2" and the announced ones under "1".
    void ceoRacun_data()
    {
        QTest::addColumn<QString>("overi");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<bool>("obrisan");
        QTest::addColumn<int>("logova");
        QTest::newRow("2: svaka stavka") << "2" << LOZINKA << true << 5;
        QTest::newRow("1: najavljene stavke") << "1" << LOZINKA << true << 3;
        QTest::newRow("pogresna lozinka") << "2" << "12345" << false << 0;
    }
    void ceoRacun()
    {
        QFETCH(QString, overi);
        QFETCH(QString, lozinka);
        QFETCH(bool, obrisan);
        QFETCH(int, logova);
        // Five items with sank 0, 1, 2, 0, 1. Three of them have a non-zero sank, which gives the
        // 3 log rows under "1"; under "2" all 5 are logged.
        const int racun = racunSa(4, {st(0), st(1), st(2, 2), st(0, 2), st(1, 3, pivo)});

        const StornoPosao::Rezultat r =
            StornoPosao::obrisiRacun(db, racun, 4, QStringLiteral("Bora"), overi, lozinka);
        QCOMPARE(r.ok, obrisan);
        QCOMPARE(r.racunObrisan, obrisan);
        QCOMPARE(zaglavlja(racun), obrisan ? 0 : 1);
        QCOMPARE(stavkiRacuna(racun), obrisan ? 0 : 5);
        QCOMPARE(racunStola(4), obrisan ? 0 : racun);
        QCOMPARE(this->logova(), logova);
        // Each log row of a whole-bill storno carries AdminBrisao=1, while a single item has 0
        // (tabela). A wrong password writes none.
        QCOMPARE(n(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete WHERE AdminBrisao=1")), logova);
        if (!obrisan)
            QCOMPARE(r.poruka, QStringLiteral("Pogresna lozinka,pokusajte ponovo"));
    }

    // A bill another till paid, moved or emptied since the screen read it:
    // nothing is deleted, a paid header stays.
    void racunPromenjen_data()
    {
        QTest::addColumn<QString>("promena");
        QTest::addColumn<bool>("ceo");
        // Marks every header as paid.
        QTest::newRow("naplacen, stavka") << "UPDATE zaduzenje SET Naplaceno=1" << false;
        QTest::newRow("naplacen, ceo racun") << "UPDATE zaduzenje SET Naplaceno=1" << true;
        // Frees table 1 and gives table 5 the highest bill number in zaduzenje, so the bill no
        // longer belongs to the table the request names.
        QTest::newRow("premesten na drugi sto, stavka")
            << "UPDATE sto SET Racun=CASE Sro WHEN 1 THEN 0 WHEN 5 THEN (SELECT MAX(BrojDokumenta) FROM zaduzenje) END"
               " WHERE Sro IN (1, 5)" << false;
        QTest::newRow("premesten na drugi sto, ceo racun")
            << "UPDATE sto SET Racun=CASE Sro WHEN 1 THEN 0 WHEN 5 THEN (SELECT MAX(BrojDokumenta) FROM zaduzenje) END"
               " WHERE Sro IN (1, 5)" << true;
        // Removes the round-1 item, which is rbr[0], the very one the request names.
        QTest::newRow("stavka obrisana") << "DELETE FROM zaduzenjestavke WHERE Tura=1" << false;
    }
    void racunPromenjen()
    {
        QFETCH(QString, promena);
        QFETCH(bool, ceo);
        QList<int> rbr;
        const int racun = racunSa(1, {st(1, 1), st(1, 2)}, &rbr);
        Baza::izvrsi(db, promena);
        // Counted after the change, so the check shows the storno removed nothing more.
        const int stavkiPre = stavkiRacuna(racun);

        const StornoPosao::Rezultat r = ceo
            ? StornoPosao::obrisiRacun(db, racun, 1, QStringLiteral("Bora"), QStringLiteral("2"), LOZINKA)
            : StornoPosao::obrisiStavku(db, zahtev(racun, 1, rbr[0], QStringLiteral("0")));
        QVERIFY(!r.ok);
        // One message for paid, moved and emptied bills alike.
        QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
        QCOMPARE(zaglavlja(racun), 1);
        QCOMPARE(stavkiRacuna(racun), stavkiPre);
        QCOMPARE(logova(), 0);
    }

    // Another till works on the same bill and holds its table while this
    // till deletes: the deletion waits and then decides from what it finds.
    void drugaKasa_data()
    {
        QTest::addColumn<QStringList>("druga");
        QTest::addColumn<bool>("ceo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("racunObrisan");
        QTest::addColumn<bool>("trazi");
        QTest::addColumn<int>("stavki");
        const QStringList naplata{"UPDATE zaduzenje SET Naplaceno=1", "UPDATE sto SET Racun=0"};
        // The other till removes round 2, so the named item is now the last one and the bill goes
        // with it.
        QTest::newRow("brise drugu stavku: ova je poslednja")
            << QStringList{"DELETE FROM zaduzenjestavke WHERE Tura=2"} << false << true << true << false << 0;
        // The other till announces every item, so under "1" the named item now needs the password:
        // nothing is deleted and the prompt is asked for.
        QTest::newRow("salje na sank: treba lozinka")
            << QStringList{"UPDATE zaduzenjestavke SET Sank=1"} << false << false << false << true << 2;
        // The other till pays the bill and frees the table; the storno is refused and both items
        // stay.
        QTest::newRow("naplacuje") << naplata << false << false << false << false << 2;
        QTest::newRow("naplacuje, ceo racun") << naplata << true << false << false << false << 2;
    }
    void drugaKasa()
    {
        QFETCH(QStringList, druga);
        QFETCH(bool, ceo);
        QFETCH(bool, ok);
        QFETCH(bool, racunObrisan);
        QFETCH(bool, trazi);
        QFETCH(int, stavki);
        QList<int> rbr;
        // Two unannounced items on table 2, in rounds 1 and 2. The request names rbr[0] under "1",
        // so as read it needs no password.
        const int racun = racunSa(2, {st(0, 1), st(0, 2)}, &rbr);

        StornoPosao::Rezultat r;
        // Runs `druga` from another connection that holds table 2 while the lambda deletes over
        // `veza`. The empty QString it is compared with means no fault was reported.
        QCOMPARE(Sala::dokDrugaKasaDrzi(db, 2, druga, [&](const QSqlDatabase& veza) {
            r = ceo ? StornoPosao::obrisiRacun(veza, racun, 2, QStringLiteral("Bora"), QStringLiteral("1"), LOZINKA)
                    : StornoPosao::obrisiStavku(veza, zahtev(racun, 2, rbr[0], QStringLiteral("1")));
        }), QString());
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.racunObrisan, racunObrisan);
        QCOMPARE(r.traziLozinku, trazi);
        if (racunObrisan) {
            QCOMPARE(zaglavlja(racun), 0);
            QCOMPARE(racunStola(2), 0);
        } else {
            QCOMPARE(zaglavlja(racun), 1);   // a paid header is never deleted
        }
        QCOMPARE(stavkiRacuna(racun), stavki);
    }

    void promenaLozinke_data()
    {
        QTest::addColumn<QString>("trenutna");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("ponovljena");
        QTest::addColumn<QString>("poruka");
        // The new password typed twice the same replaces the old one.
        QTest::newRow("ista dva puta") << LOZINKA << "777" << "777" << QString();
        const QString nepravilna = QStringLiteral("Password nije pravilno unešen.");
        QTest::newRow("razlicite") << LOZINKA << "777" << "778" << nepravilna;
        // An empty new password is refused like a mismatch.
        QTest::newRow("prazna") << LOZINKA << "" << "" << nepravilna;
        // A wrong current password refuses the change with the same message a wrong deletion
        // password gives.
        QTest::newRow("pogresna trenutna") << "1" << "777" << "777" << QStringLiteral("Pogresna lozinka,pokusajte ponovo");
    }
    void promenaLozinke()
    {
        QFETCH(QString, trenutna);
        QFETCH(QString, nova);
        QFETCH(QString, ponovljena);
        QFETCH(QString, poruka);
        const OtvoreniRacun::Rezultat r = StornoPosao::promeniLozinku(db, trenutna, nova, ponovljena);
        QCOMPARE(r.ok, poruka.isEmpty());
        QCOMPARE(r.poruka, poruka);
        const QString sacuvano = Sala::tekst(db, QStringLiteral("SELECT BrisanjeStavke FROM password"));
        // The stored value never equals the new plain text, whether or not the change succeeded.
        QVERIFY(sacuvano != nova);
        // After a success only the new password checks; after a refusal the old one still does.
        QCOMPARE(StornoPosao::proveriLozinku(db, nova), poruka.isEmpty());
        QCOMPARE(StornoPosao::proveriLozinku(db, LOZINKA), !poruka.isEmpty());
    }

    // A deletion password never set (a new database): a deletion that needs
    // it is refused with a word to the administrator, even with the empty
    // field that would "match"; one that needs none goes as before; once the
    // panel's "Password" sets one, it works.
    void lozinkaNijePostavljena_data()
    {
        QTest::addColumn<QVariant>("sacuvano");
        // A NULL string and an empty string both count as not set.
        QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("prazno") << QVariant(QStringLiteral(""));
    }
    void lozinkaNijePostavljena()
    {
        QFETCH(QVariant, sacuvano);
        const QString nijePostavljena = QStringLiteral(
            "Lozinka za brisanje nije postavljena. Administrator treba da je postavi dugmetom \"Password\".");
        postaviLozinku(sacuvano);
        QVERIFY(!StornoPosao::lozinkaPostavljena(db));
        QList<int> rbr;
        const int racun = racunSa(4, {st(0), st(1), st(2)}, &rbr);

        // rbr.at(1) is the announced item, which under "1" needs the password. An engaged but
        // empty optional stands for an empty field.
        StornoPosao::Zahtev z = zahtev(racun, 4, rbr.at(1), QStringLiteral("1"));
        z.lozinka = QString();
        StornoPosao::Rezultat r = StornoPosao::obrisiStavku(db, z);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, nijePostavljena);
        // The whole bill under "2" is refused the same way.
        r = StornoPosao::obrisiRacun(db, racun, 4, QStringLiteral("Bora"), QStringLiteral("2"), QString());
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, nijePostavljena);
        // Neither refusal deleted or logged anything.
        QCOMPARE(stavkiRacuna(racun), 3);
        QCOMPARE(logova(), 0);

        // An item not yet announced needs no password under "1".
        QVERIFY(StornoPosao::obrisiStavku(db, zahtev(racun, 4, rbr.at(0), QStringLiteral("1"))).ok);
        QCOMPARE(stavkiRacuna(racun), 2);

        // With no password set, an empty current password is enough to set the first one.
        QCOMPARE(StornoPosao::promeniLozinku(db, QString(), QStringLiteral("4321"), QStringLiteral("4321")).poruka,
                 QString());
        QVERIFY(StornoPosao::lozinkaPostavljena(db));
        // z still names the announced item. With the new password it is deleted and logged, the
        // first log row of this test.
        z.lozinka = QStringLiteral("4321");
        QVERIFY(StornoPosao::obrisiStavku(db, z).ok);
        QCOMPARE(stavkiRacuna(racun), 1);
        QCOMPARE(logova(), 1);
    }

    // The slip reads the six storno variables the deletion left.
    void listic()
    {
        // A slip built by hand, with no deletion behind it.
        StornoPosao::ListicStorna l;
        l.artikal = QStringLiteral("Čorba");
        l.kolicina = 2;
        l.cena = 1234.5;
        l.ukupno = 2469;
        l.sto = QStringLiteral("3");
        l.konobar = QStringLiteral("Bora");
        StanjeProdaje s;
        // zapamti copies the slip into the sale state, and promenljiva reads a variable back by
        // name. A name that is not among them gives an invalid QVariant.
        StornoPosao::zapamti(l, s);
        QCOMPARE(StornoPosao::promenljiva(s, QStringLiteral("V_UKUPNO_STORNO")).toDouble(), 2469.0);
        QVERIFY(!StornoPosao::promenljiva(s, QStringLiteral("DOSTAVA_ADR")).isValid());

        Izvestaj iz;
        QVERIFY(StornoPosao::pripremiListic(iz, s));
        const QString tekst = iz.tekst();
        // Amounts get thousands commas and two decimals (1234.5 → "1,234.50"), and the date comes
        // from the fixed clock.
        for (const char* deo : {"STORNO", "Sto: 3", "Čorba", "1,234.50", "2,469.00", "Stornirao: Bora", "01.05.2024"})
            QVERIFY2(tekst.contains(QString::fromUtf8(deo)), deo);
    }
};

QTEST_MAIN(TstStorno)
#include "tst_storno.moc"
