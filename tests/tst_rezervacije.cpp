// The work behind the map's side buttons: reservations (missing fields,
// one reservation per table and date, also for two tills at once, the time
// field, deletion), waiter and driver takings over a business day that
// crosses midnight, and the shared note pads edited at two tills.

#include "kod/baza/baza.h"
#include "kod/posao/raspored/beleske_posao.h"
#include "kod/posao/raspored/rezervacije_posao.h"
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QMutex>
#include <QtTest>

using RezervacijePosao::Polje;

class TstRezervacije : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    static RezervacijePosao::Unos unos(int sto, const QDate& datum, const QString& ime = QStringLiteral("Petrović"))
    {
        RezervacijePosao::Unos u;
        u.datum = datum;
        u.vreme = QStringLiteral("20:30");
        u.sto = QString::number(sto);
        u.ime = ime;
        u.gosti = QStringLiteral("4");
        u.telefon = QStringLiteral("064 123 456");
        return u;
    }
    int rezervacija(int sto, const QDate& d)
    {
        return Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM rezervacije WHERE BrojStola=:S AND Datum=:D"),
                          {{"S", sto}, {"D", d}});
    }

    // A settled bill: date and time, amounts, who settled it, the driver.
    struct Racun {
        QString datum, vreme;
        double kes = 0, kartica = 0, cek = 0;
        int naplatio = 0, vozac = 0;
        double kusur = 0;
        int storno = 0, reprezentacija = 0, soba = 0;
        double naCekanju = 0;
    };
    void racun(const Racun& r)
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " NaCekanju, Vozac_Kusur, Reprezentacija, Storno, Naplaceno, RacunNaplatio, Vozac, SOBA)"
            " VALUES (1, :D, :V, :U, :K, :KA, :C, :NC, :KU, :R, :S, 1, :N, :VO, :SO)"),
            {{"D", r.datum}, {"V", r.vreme}, {"U", r.kes + r.kartica + r.cek}, {"K", r.kes}, {"KA", r.kartica},
             {"C", r.cek}, {"NC", r.naCekanju}, {"KU", r.kusur}, {"R", r.reprezentacija}, {"S", r.storno},
             {"N", r.naplatio}, {"VO", r.vozac}, {"SO", r.soba}});
    }
    int osoba(const QString& ime, const QString& kod, int indikator, const QString& mesto = QString())
    {
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO konobar (konobar, lozinka, Indikator, Opis_mesta) VALUES (:K, :L, :I, :O)"),
            {{"K", ime}, {"L", kod}, {"I", indikator}, {"O", mesto.isEmpty() ? QVariant() : QVariant(mesto)}});
        return q.lastInsertId().toInt();
    }

private slots:
    void initTestCase() { db = TestBaza::otvori(); }

    void init() { Sala::pocni(db, 10); }

    // A missing field names itself and stores nothing; so does a time that
    // is no time (the database-change message).
    void nedostajePolje_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("sto");
        QTest::addColumn<QString>("gosti");
        QTest::addColumn<QString>("vreme");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("greska");
        QTest::newRow("gost") << "" << "5" << "2" << "20:00" << "Unesite gosta" << "";
        QTest::newRow("sto") << "Ana" << "" << "2" << "20:00" << "Unesite broj stola" << "";
        QTest::newRow("gostiju") << "Ana" << "5" << "" << "20:00" << "Unesite broj gostiju" << "";
        QTest::newRow("prazno vreme") << "Ana" << "5" << "2" << "  :  "
                                      << "" << "Promena u bazi nije izvršena. Pozovite tehničku podršku";
        QTest::newRow("25 sati") << "Ana" << "5" << "2" << "25:00"
                                 << "" << "Promena u bazi nije izvršena. Pozovite tehničku podršku";
    }
    void nedostajePolje()
    {
        QFETCH(QString, ime);
        QFETCH(QString, sto);
        QFETCH(QString, gosti);
        QFETCH(QString, vreme);
        QFETCH(QString, poruka);
        QFETCH(QString, greska);
        RezervacijePosao::Unos u = unos(5, QDate(2024, 5, 10), ime);
        u.sto = sto;
        u.gosti = gosti;
        u.vreme = vreme;
        const RezervacijePosao::Rezultat r = RezervacijePosao::snimi(db, u);
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(r.greska, greska);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM rezervacije")), 0);
    }

    // The time as the keyboard types it: without a colon, or with a dot.
    void vreme()
    {
        QCOMPARE(RezervacijePosao::vreme(QStringLiteral("20:30")), QTime(20, 30));
        QCOMPARE(RezervacijePosao::vreme(QStringLiteral("2030")), QTime(20, 30));
        QCOMPARE(RezervacijePosao::vreme(QStringLiteral("9.05")), QTime(9, 5));
        QVERIFY(!RezervacijePosao::vreme(QStringLiteral("20:3")).isValid());
    }

    // A stored reservation has every field; a second one for the same table
    // and date is refused, the same table another day and another table
    // the same day are not.
    void jednaPoStoluIDanu()
    {
        const QDate d(2024, 5, 10);
        QVERIFY(RezervacijePosao::snimi(db, unos(5, d)).ok);
        const Skup s = RezervacijePosao::zaDatum(db, d);
        QCOMPARE(s.brojRedova(), 1);
        QCOMPARE(s.vrednost(0, QStringLiteral("DATDAT")).toString(), QStringLiteral("10-05-2024"));
        QCOMPARE(s.vrednost(0, QStringLiteral("Vreme")).toTime(), QTime(20, 30));
        QCOMPARE(s.vrednost(0, QStringLiteral("Ime")).toString(), QStringLiteral("Petrović"));
        QCOMPARE(s.vrednost(0, QStringLiteral("Broj")).toInt(), 4);
        QCOMPARE(s.vrednost(0, QStringLiteral("Telefon")).toString(), QStringLiteral("064 123 456"));
        QVERIFY(s.vrednost(0, QStringLiteral("Konobar")).isNull());

        const RezervacijePosao::Rezultat drugi = RezervacijePosao::snimi(db, unos(5, d, QStringLiteral("Jovanović")));
        QVERIFY(!drugi.ok);
        QCOMPARE(drugi.poruka, QStringLiteral("Sto je vec rezervisan"));
        QCOMPARE(drugi.polje, Polje::Sto);
        QCOMPARE(rezervacija(5, d), 1);

        QVERIFY(RezervacijePosao::snimi(db, unos(5, d.addDays(1))).ok);
        QVERIFY(RezervacijePosao::snimi(db, unos(6, d)).ok);
        QCOMPARE(RezervacijePosao::zaDatum(db, d).brojRedova(), 2);
    }

    // Two tills book table 3 for the same evening at the same moment: one
    // gets the table, the other is told it is taken.
    void dveKaseIstiSto()
    {
        const QDate d(2024, 5, 11);
        QMutex m;
        QList<RezervacijePosao::Rezultat> ishodi;
        const QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            const auto r = RezervacijePosao::snimi(veza, unos(3, d, QStringLiteral("Gost %1").arg(k)));
            QMutexLocker l(&m);
            ishodi.append(r);
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(ishodi.size(), 2);
        QCOMPARE(int(ishodi.at(0).ok) + int(ishodi.at(1).ok), 1);
        const RezervacijePosao::Rezultat& odbijen = ishodi.at(0).ok ? ishodi.at(1) : ishodi.at(0);
        QCOMPARE(odbijen.poruka, QStringLiteral("Sto je vec rezervisan"));
        QVERIFY(odbijen.greska.isEmpty());
        QCOMPARE(rezervacija(3, d), 1);
    }

    // The second till waits on the table's row while the first books it,
    // and then reads the first one's reservation.
    void drugaKasaCeka()
    {
        const QDate d(2024, 5, 12);
        RezervacijePosao::Rezultat drugi;
        const QString ishod = Sala::dokDrugaKasaDrzi(
            db, 4,
            {QStringLiteral("INSERT INTO rezervacije (Datum, Vreme, BrojStola, Ime, Broj) VALUES ('2024-05-12', '19:00', 4, 'Prvi', 2)")},
            [&](const QSqlDatabase& veza) { drugi = RezervacijePosao::snimi(veza, unos(4, d)); });
        QVERIFY2(ishod.isEmpty(), qPrintable(ishod));
        QCOMPARE(drugi.poruka, QStringLiteral("Sto je vec rezervisan"));
        QCOMPARE(rezervacija(4, d), 1);
    }

    void brisanje()
    {
        const QDate d(2024, 5, 10);
        QVERIFY(RezervacijePosao::snimi(db, unos(5, d)).ok);
        QVERIFY(RezervacijePosao::snimi(db, unos(6, d)).ok);
        // An empty list has no current row: nothing is deleted.
        QVERIFY(RezervacijePosao::obrisi(db, 0).ok);
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM rezervacije")), 2);
        const int rbr = RezervacijePosao::zaDatum(db, d).vrednost(0, QStringLiteral("rbr")).toInt();
        QVERIFY(RezervacijePosao::obrisi(db, rbr).ok);
        QCOMPARE(rezervacija(5, d), 0);
        QCOMPARE(rezervacija(6, d), 1);
    }

    // A waiter's and a driver's takings for the business day of the 10th:
    // 06:00 on the 10th up to, not including, 06:00 on the 11th -- bills
    // after midnight belong to it, a bill at 06:00 on the 11th to the next
    // day only.  Bills on hold, storno, representation and room bills do
    // not count.
    void zaduzenje()
    {
        const int marko = osoba(QStringLiteral("Marko"), QStringLiteral("1111"), 0);
        const int vozac = osoba(QStringLiteral("Vlada"), QStringLiteral("2222"), 2, QStringLiteral("Vozac"));
        osoba(QStringLiteral("Bivši"), QStringLiteral("3333"), 1);
        osoba(QStringLiteral("Bivši vozač"), QStringLiteral("4444"), 1, QStringLiteral("Vozac"));

        racun({"2024-05-10", "05:59:59", 1000, 0, 0, marko});     // the 9th
        racun({"2024-05-10", "06:00:00", 100, 0, 0, marko});      // first instant of the 10th
        racun({"2024-05-10", "22:15:00", 200, 300, 0, marko});
        racun({"2024-05-11", "01:30:00", 0, 0, 400, marko});     // after midnight: still the 10th
        racun({"2024-05-11", "05:59:59", 50, 0, 0, marko});
        racun({"2024-05-11", "06:00:00", 7000, 0, 0, marko});    // the 11th
        Racun r{"2024-05-10", "20:00:00", 900, 0, 0, marko};
        r.storno = 1;
        racun(r);
        r = {"2024-05-10", "20:00:00", 900, 0, 0, marko};
        r.reprezentacija = 1;
        racun(r);
        r = {"2024-05-10", "20:00:00", 900, 0, 0, marko};
        r.soba = 1;
        racun(r);
        r = {"2024-05-10", "20:00:00", 900, 0, 0, marko};
        r.naCekanju = 900;
        racun(r);
        // The driver's deliveries, settled by the waiter.
        r = {"2024-05-10", "23:00:00", 600, 0, 0, marko, vozac, 1000};
        racun(r);
        r = {"2024-05-11", "00:30:00", 0, 450, 0, marko, vozac, 500};
        racun(r);
        r = {"2024-05-11", "07:00:00", 999, 0, 0, marko, vozac, 2000};
        racun(r);

        using ZaduzenjeKonobaraPosao::Ko;
        const auto k = ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("1111"), QDate(2024, 5, 10));
        QVERIFY(k);
        QCOMPARE(k->ime, QStringLiteral("Marko"));
        QCOMPARE(k->gotovina, 100.0 + 200 + 50 + 600);
        QCOMPARE(k->kartica, 300.0 + 450);
        QCOMPARE(k->cek, 400.0);
        QCOMPARE(k->ukupno, 100.0 + 200 + 300 + 400 + 50 + 600 + 450);

        const auto k11 = ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("1111"), QDate(2024, 5, 11));
        QCOMPARE(k11->gotovina, 7000.0 + 999);

        const auto v = ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Vozac, QStringLiteral("2222"), QDate(2024, 5, 10));
        QVERIFY(v);
        QCOMPARE(v->ime, QStringLiteral("Vlada"));
        QCOMPARE(v->gotovina, 600.0);
        QCOMPARE(v->kartica, 450.0);
        QCOMPARE(v->cek, 0.0);
        QCOMPARE(v->ukupno, 1050.0);
        QCOMPARE(v->kusur, 1500.0);

        // A day without bills: zeros for a staff member who exists.
        const auto prazno = ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("1111"), QDate(2024, 6, 1));
        QVERIFY(prazno);
        QCOMPARE(prazno->ukupno, 0.0);

        // Nobody: an unknown or empty code, a removed member, a waiter's
        // code on the driver page.
        QVERIFY(!ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("9999"), QDate(2024, 5, 10)));
        QVERIFY(!ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QString(), QDate(2024, 5, 10)));
        QVERIFY(!ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("3333"), QDate(2024, 5, 10)));
        QVERIFY(!ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Vozac, QStringLiteral("4444"), QDate(2024, 5, 10)));
        QVERIFY(!ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Vozac, QStringLiteral("1111"), QDate(2024, 5, 10)));
        // A driver (indicator 2) is found on the waiter page too.
        QVERIFY(ZaduzenjeKonobaraPosao::ucitaj(db, Ko::Konobar, QStringLiteral("2222"), QDate(2024, 5, 10)));
    }

    // Two tills edit one pad: the till that read the older text cannot
    // overwrite what the other wrote since; it gets the newer text.  Once
    // it has read that, its own text goes in.
    void beleskeDveKase()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE notes SET note1 = 'staro', note2 = 'druga', note3 = 'treća'"));
        const QSqlDatabase b = TestBaza::jos(QStringLiteral("kasa2"));
        const auto a = BeleskePosao::ucitaj(db);
        QCOMPARE(a[0], QStringLiteral("staro"));
        QCOMPARE(BeleskePosao::ucitaj(b)[2], QStringLiteral("treća"));

        const BeleskePosao::Rezultat prva = BeleskePosao::sacuvaj(b, 1, QStringLiteral("staro"), QStringLiteral("novo sa kase 2"));
        QVERIFY(prva.ok);
        const BeleskePosao::Rezultat druga = BeleskePosao::sacuvaj(db, 1, a[0], QStringLiteral("staro i moje"));
        QVERIFY(!druga.ok);
        QVERIFY(druga.novija);
        QVERIFY(druga.greska.isEmpty());
        QCOMPARE(druga.tekst, QStringLiteral("novo sa kase 2"));
        QCOMPARE(BeleskePosao::procitaj(db, 1), QStringLiteral("novo sa kase 2"));

        QVERIFY(BeleskePosao::sacuvaj(db, 1, druga.tekst, QStringLiteral("posle čitanja")).ok);
        QCOMPARE(BeleskePosao::procitaj(b, 1), QStringLiteral("posle čitanja"));
        // The other pads are untouched, and the same text typed at both
        // tills is no conflict.
        QCOMPARE(BeleskePosao::procitaj(db, 2), QStringLiteral("druga"));
        QVERIFY(BeleskePosao::sacuvaj(b, 2, QStringLiteral("x"), QStringLiteral("druga")).ok);
    }

    // Both tills save at the same moment from the same text: exactly one
    // text is in the database and the other till is told so.
    void beleskeIstovremeno()
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE notes SET note3 = 'pocetak'"));
        QMutex m;
        QList<BeleskePosao::Rezultat> ishodi;
        const QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            const auto r = BeleskePosao::sacuvaj(veza, 3, QStringLiteral("pocetak"), QStringLiteral("kasa %1").arg(k));
            QMutexLocker l(&m);
            ishodi.append(r);
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(int(ishodi.at(0).ok) + int(ishodi.at(1).ok), 1);
        const BeleskePosao::Rezultat& dobio = ishodi.at(0).ok ? ishodi.at(0) : ishodi.at(1);
        const BeleskePosao::Rezultat& izgubio = ishodi.at(0).ok ? ishodi.at(1) : ishodi.at(0);
        QVERIFY(izgubio.novija);
        QCOMPARE(izgubio.tekst, dobio.tekst);
        QCOMPARE(BeleskePosao::procitaj(db, 3), dobio.tekst);
    }
};

QTEST_GUILESS_MAIN(TstRezervacije)
#include "tst_rezervacije.moc"
