// Side dishes and item notes: entries appended to the note with their use
// counted, new entries, clearing the note, the note's length limit, and two
// tills adding to one item at once.

#include "kod/baza/baza.h"
#include "kod/posao/sala/prilog_posao.h"
#include "platforma/ekran/poruke.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QtTest>

// Tests side-dish entries on a bill item through PrilogPosao, checking each outcome against the
// stored rows rather than only the returned result. Before each test, init builds a new house with
// one coffee item on a bill and two entries "A" and "B", whose ids are kept in prilozi. The helper
// methods read and write the item's note (Opis in zaduzenjestavke) and an entry's use count
// (Frekvencija in prilog) directly. The tests cover appending, the note's length limit, new
// entries, clearing, a paid bill, and two threads on their own connections tapping the same item.
class TstPrilog : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    Poruke::Snimac* snimac = nullptr;
    int racun = 0, stavka = 0, kafa = 0;
    QMap<QString, int> prilozi;

    // The entry is stored with SifraArtikla 0, and its id comes from the insert's auto-increment
    // value; that id is what dodaj and frekvencija take.
    int prilog(const QString& tekst)
    {
        const QSqlQuery q = Baza::izvrsi(db, QStringLiteral("INSERT INTO prilog (SifraArtikla, OpisPriloga) VALUES (0, :T)"),
                                         {{"T", tekst}});
        return q.lastInsertId().toInt();
    }
    QString napomena()
    {
        return Sala::tekst(db, QStringLiteral("SELECT Opis FROM zaduzenjestavke WHERE RBR=:R"), {{"R", stavka}});
    }
    int frekvencija(int p)
    {
        return Sala::broj(db, QStringLiteral("SELECT Frekvencija FROM prilog WHERE rbr=:P"), {{"P", p}});
    }
    void postaviNapomenu(const QString& tekst)
    {
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Opis=:O WHERE RBR=:R"), {{"O", tekst}, {"R", stavka}});
    }

private slots:
    void initTestCase()
    {
        db = TestBaza::otvori();
        snimac = new Poruke::Snimac;
    }
    void cleanupTestCase() { delete snimac; }

    void init()
    {
        // init runs before every test, so ids from the previous test are stale; prilozi is cleared
        // and refilled with the new ones. The counts of these entries start at 0, as the "A" row
        // of dodaj shows for B.
        const Sala::Osnova o = Sala::pocni(db, 3);
        kafa = o.kafa;
        racun = Sala::racun(db, 1, o.ana);
        Sala::Stavka s;
        s.artikal = kafa;
        stavka = Sala::stavka(db, racun, s);
        prilozi.clear();
        for (const QString& t : {QStringLiteral("A"), QStringLiteral("B")})
            prilozi.insert(t, prilog(t));
    }

    // Each tap appends the entry and ", " and counts one use of the entry.
    void dodaj_data()
    {
        QTest::addColumn<QStringList>("tapovi");
        QTest::addColumn<QString>("napomena");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("A") << QStringList{"A"} << "A, " << 1 << 0;
        QTest::newRow("A pa B") << QStringList{"A", "B"} << "A, B, " << 1 << 1;
        QTest::newRow("A dvaput") << QStringList{"A", "A"} << "A, A, " << 2 << 0;
    }
    void dodaj()
    {
        QFETCH(QStringList, tapovi);
        QFETCH(QString, napomena);
        QFETCH(int, a);
        QFETCH(int, b);
        for (const QString& t : tapovi) {
            const PrilogPosao::Rezultat r = PrilogPosao::dodaj(db, racun, 1, stavka, prilozi.value(t));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QVERIFY(r.osvezi.racun && r.osvezi.prilozi);
        }
        QCOMPARE(this->napomena(), napomena);
        QCOMPARE(frekvencija(prilozi.value("A")), a);
        QCOMPARE(frekvencija(prilozi.value("B")), b);
    }

    // The note holds 200 characters (not bytes): one that would grow past
    // them is refused with a message and neither note nor count changes.
    void duzinaNapomene_data()
    {
        QTest::addColumn<int>("vec");
        QTest::addColumn<QString>("unos");
        QTest::addColumn<bool>("ok");
        // Worked numbers: 191 x's plus "Pomfrit" (7) plus ", " (2) make exactly 200, which is
        // accepted, while 192 x's make 201 and are refused.
        QTest::newRow("tacno 200") << 191 << "Pomfrit" << true;
        QTest::newRow("201") << 192 << "Pomfrit" << false;
        // 193 + 5 + 2 = 200 characters, but the five accented letters take two bytes each in
        // UTF-8, giving 205 bytes. Passing shows the limit counts characters.
        QTest::newRow("200 sa kvacicama") << 193 << "Čćđžš" << true;
    }
    void duzinaNapomene()
    {
        QFETCH(int, vec);
        QFETCH(QString, unos);
        QFETCH(bool, ok);
        const QString pocetak(vec, QLatin1Char('x'));
        postaviNapomenu(pocetak);
        const int p = prilog(unos);
        const PrilogPosao::Rezultat r = PrilogPosao::dodaj(db, racun, 1, stavka, p);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.poruka, ok ? QString() : QStringLiteral("Napomena stavke može imati najviše 200 znakova.\r\nPrilog nije dodat."));
        // On refusal the note keeps only the prefix set by postaviNapomenu, and the entry's count
        // stays 0.
        QCOMPARE(napomena(), ok ? pocetak + unos + QStringLiteral(", ") : pocetak);
        QCOMPARE(frekvencija(p), ok ? 1 : 0);
    }

    // A new entry is stored as typed for the item's article and sorts after
    // the used ones; the note stays.
    void novi()
    {
        PrilogPosao::Rezultat r = PrilogPosao::novi(db, kafa, QStringLiteral(" Ljuto "));
        QVERIFY2(r.ok, qPrintable(r.poruka));
        QVERIFY(r.osvezi.prilozi);
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT SifraArtikla, OpisPriloga, Frekvencija FROM prilog ORDER BY rbr DESC LIMIT 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), kafa);
        QCOMPARE(q.value(1).toString(), QStringLiteral(" Ljuto "));
        QCOMPARE(q.value(2).toInt(), 0);
        QVERIFY(napomena().isEmpty());

        // 101 characters is one over the 100 limit. The count of 3 afterwards is A, B and " Ljuto
        // ", so the refused entry left no row.
        r = PrilogPosao::novi(db, kafa, QString(101, QLatin1Char('z')));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, QStringLiteral("Opis priloga može imati najviše 100 znakova.\r\nUnos nije izvršen."));
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT COUNT(*) FROM prilog")), 3);
    }

    void obrisi()
    {
        postaviNapomenu(QStringLiteral("A, B, "));
        QVERIFY(PrilogPosao::obrisi(db, racun, 1, stavka).ok);
        QCOMPARE(napomena(), QString());
        // The IS NULL test yields 0, so clearing stores an empty string, not NULL.
        QCOMPARE(Sala::broj(db, QStringLiteral("SELECT Opis IS NULL FROM zaduzenjestavke WHERE RBR=:R"), {{"R", stavka}}), 0);
    }

    void racunNaplacen()
    {
        postaviNapomenu(QStringLiteral("A, "));
        // Marking every bill row as paid makes both dodaj and obrisi fail with the other-till
        // message, and neither the note nor B's count moves.
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno=1"));
        for (const PrilogPosao::Rezultat& r : {PrilogPosao::dodaj(db, racun, 1, stavka, prilozi.value("B")),
                                               PrilogPosao::obrisi(db, racun, 1, stavka)}) {
            QVERIFY(!r.ok);
            QCOMPARE(r.poruka, Sala::promenjenNaDrugojKasi());
        }
        QCOMPARE(napomena(), QStringLiteral("A, "));
        QCOMPARE(frekvencija(prilozi.value("B")), 0);
    }

    // Two tills tap entries for the same item at the same time: every tap
    // stays in the note and in the counts.
    void dveKaseNaIstojStavci()
    {
        const int puta = 15;
        auto tapni = [&](const QString& kasa, const QString& t) {
            // t is captured by value because the thread outlives the temporary string passed to
            // tapni. puta and this stay valid until both threads have been waited on.
            return Sala::uNiti(kasa, [&, t](const QSqlDatabase& veza) {
                for (int i = 0; i < puta; ++i)
                    if (!PrilogPosao::dodaj(veza, racun, 1, stavka, prilozi.value(t)).ok)
                        qWarning("tap %s refused", qPrintable(t));
            });
        };
        auto prva = tapni(QStringLiteral("kasa1"), QStringLiteral("A"));
        auto druga = tapni(QStringLiteral("kasa2"), QStringLiteral("B"));
        // Both threads must finish before the note is read, or the counts below could see a
        // partial run.
        prva->wait();
        druga->wait();
        const QString n = napomena();
        QCOMPARE(n.count(QStringLiteral("A, ")), puta);
        QCOMPARE(n.count(QStringLiteral("B, ")), puta);
        // Each tap adds three characters ("A, " or "B, "), so 2 × 15 × 3 = 90. This shows no tap
        // was lost or written twice when the two connections appended at the same time.
        QCOMPARE(n.size(), 2 * puta * 3);
        QCOMPARE(frekvencija(prilozi.value("A")), puta);
        QCOMPARE(frekvencija(prilozi.value("B")), puta);
    }
};

QTEST_MAIN(TstPrilog)
#include "tst_prilog.moc"
