// The back-office reports printed on the fiscal printer: each document's
// bytes against a file written by hand, and the writers' numbers, folders
// and windows against the database.

#include "kod/baza/baza.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace FpIzvestaji;

namespace {

// qFatal stops the whole run when an expected file is missing, instead of failing one comparison.
QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/fp/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    // A missing output yields the text "<missing>", so the contains() checks fail rather than pass
    // on empty data.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One fixed moment is passed to every document and to Sat, so the printed timestamps match the
// hand-written files.
const QDateTime SADA(QDate(2024, 5, 10), QTime(19, 30, 0));

Skup firma()
{
    return Skup({"firma_naziv", "PJ", "firma_adresa", "firma_pbroj", "firma_grad"},
                {{"Kafana Lotos", "Centar", "Glavna 1", "11000", "Beograd"}});
}

} // namespace

class TstFpIzvestaji : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The data folder and root are pointed into the temporary directory, so the writers and
        // the mapped HCP folder create their files only there.
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        m_db = TestBaza::otvori();
        // Sat::postavi fixes the clock the writers read, matching the timestamps passed to the
        // builders directly.
        Sat::postavi(SADA);
    }

    void prometOperatera()
    {
        const Skup s({"konobar", "BELO", "KART", "CEKK", "UK"},
                     {{"Marko", 1500.0, 250.5, 0.0, 1750.5}, {"Ana", 0.0, 0.0, 300.0, 300.0}});
        QCOMPARE(FpIzvestaji::prometOperatera(s, SADA), ocekivano("TXT_promet_operatera.xml"));
    }

    void danSaCekanjem()
    {
        const Skup uk({"UK", "GOT", "KART", "CEKK", "MZBIR"}, {{2050.5, 1500.0, 250.5, 300.0, 120.0}});
        const Skup op({"konobar", "TOTALNO", "BELO", "KART", "CEKK", "CEKANJE"},
                      {{"Marko", 1870.5, 1500.0, 250.5, 0.0, 120.0}});
        const Skup dop({"Naziv", "kolicina"}, {{"Kafa", 2.0}});
        const Skup br({"Konobar_Obrisao", "brisano_U", "brisano_Z"}, {{"Ana", 150.0, 0.0}});
        QCOMPARE(FpIzvestaji::danSaCekanjem(uk, op, dop, br, SADA), ocekivano("TXT_dan_cekanje.xml"));
    }

    // "Total : " sums the change taken, not the bills.
    void vozaci()
    {
        const Skup s({"konobar", "UK", "KUSUR", "VremeDokumenta"},
                     {{"Pera", 1200.0, 200.0, QTime(20, 15)}, {"Pera", 800.0, 50.5, QTime(21, 0)}});
        QCOMPARE(FpIzvestaji::vozaci(s, QDate(2024, 5, 9), SADA), ocekivano("TXT_vozaci.xml"));
    }

    void lager()
    {
        const Skup s({"rbr", "Naziv", "LAGER"}, {{7, "Brasno", 12.5}});
        QCOMPARE(FpIzvestaji::lager(firma(), 1, s, SADA.date()), ocekivano("TXT_lager.xml"));
    }

    // Sold goods at 33 and 19: goods and own products with their formats,
    // an empty services section with nothing after "UKUPNO : ", the total
    // in the plain form.
    void prodato_data()
    {
        QTest::addColumn<int>("sirina");
        QTest::addColumn<QString>("fajl");
        QTest::newRow("33") << 33 << "TXT_prodato.xml";
        QTest::newRow("19") << 19 << "TXT_prodato_19.xml";
    }
    void prodato()
    {
        QFETCH(int, sirina);
        QFETCH(QString, fajl);
        const QStringList kolone{"SifraRobe", "Naziv", "PRODATO", "Cena", "Vrednost"};
        Prodato p;
        p.roba = Skup(kolone, {{1, "Kafa", 1234.5, 100.0, 123450.0}, {4, "Sok", 2.0, 150.0, 300.0}});
        p.robaUk = Skup({"Vrednost"}, {{123750.0}});
        p.sp = Skup(kolone, {{2, "Pica", 1.5, 500.0, 750.0}});
        p.spUk = Skup({"Vrednost"}, {{750.0}});
        p.usluge = Skup(kolone, {});
        // A null total makes the empty services section print nothing after "UKUPNO : ", as its
        // comment above says.
        p.uslugeUk = Skup({"Vrednost"}, {{QVariant()}});
        const Skup f({"firma_naziv", "firma_pib"}, {{"Kafana Lotos", "100200300"}});
        QCOMPARE(FpIzvestaji::prodato(f, p, sirina, QDate(2024, 5, 9), SADA), ocekivano(fajl));
    }

    // Width 19: the short heading; a row without an article is left out.
    void brisanja()
    {
        const Skup s({"Artikal", "Konobar_Obrisao", "Kolicina", "DAT_VREME"},
                     {{"Kafa", "Ana", 2.0, "2024-05-10 18:05:"}, {"", "Ana", 1.0, "2024-05-10 18:06:"}});
        QCOMPARE(FpIzvestaji::brisanja(firma(), s, 19, SADA), ocekivano("TXT_brisanja.xml"));
    }

    // Width 31; "&" escaped after the line was cut.
    void sifarnik()
    {
        const Skup s({"rbr", "Naziv", "MPCena"}, {{1, "Kafa", 120.5}, {12, "Sok & voda sa limunom i mentom", 150.0}});
        QCOMPARE(FpIzvestaji::sifarnik(firma(), s, 31, SADA.date()), ocekivano("TXT_sifarnik.xml"));
    }

    // The writers: HCPTxt numbers in a row, into "C:\HCP\To_FP\" or PutanjaFK;
    // the operator turnover by the half-open window; no drivers: "Total : 0".
    void pisci()
    {
        // The database is emptied first, so only the rows inserted here feed the written reports.
        TestBaza::isprazni(m_db);
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (1, 'Marko')"));
        // One charge of 100 on the 10th and one of 40 on the 11th, both at 06:00; only the 100
        // belongs to the 10th, which the "Ukupno : 100 " check relies on.
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, RacunNaplatio, Naplaceno)"
            " VALUES (1, '2024-05-10', '06:00:00', 100, 100, 1, 1), (2, '2024-05-11', '06:00:00', 40, 40, 1, 1)"));
        const QString izlaz = m_dir.filePath(QStringLiteral("fk/"));
        QDir().mkpath(izlaz);
        QDir().mkpath(Putanje::mapirajFolder(FOLDER_HCP));
        Okruzenje o{m_db, 1, izlaz, QStringLiteral("1"), QStringLiteral("2")};
        QVERIFY(napisiSifarnik(o).ok);
        // A second call must take the next number, giving TXT_100001 and TXT_100002.
        const Isporuka drugi = napisiSifarnik(o);
        QVERIFY(drugi.ok);
        // The numbered files land in the mapped HCP folder, not in the folder given to Okruzenje.
        QCOMPARE(QDir(Putanje::mapirajFolder(FOLDER_HCP)).entryList(QDir::Files),
                 (QStringList{"TXT_100001.xml", "TXT_100002.xml"}));
        const Isporuka p = napisiPrometOperatera(o, QDate(2024, 5, 10));
        QVERIFY2(p.ok, qPrintable(p.greska));
        QVERIFY(procitaj(p.putanja).contains("Ukupno : 100 "));
        const Isporuka v = napisiVozace(o, QDate(2024, 5, 10));
        QVERIFY(v.ok);
        QVERIFY(procitaj(v.putanja).contains("Total : 0 "));
        const Isporuka d = napisiDanSaCekanjem(o, QDate(2024, 5, 10));
        QVERIFY2(d.ok, qPrintable(d.greska));
        QVERIFY(procitaj(d.putanja).contains("UKUPAN PROMET : 100 "));
        // An empty set and zero must still produce a written report, not a failure.
        QVERIFY(napisiBrisanja(o, Skup()).ok);
        QVERIFY(napisiLager(o, 0).ok);

        // Sold goods of one day 06:00 to 06:00: a sale at 06:00 the next day
        // belongs to the next; a service shows in its own section only and
        // counts once.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli) VALUES"
                                          " (1, 'Kafa', 1), (2, 'Pica', 2), (3, 'Dostava', 4)"));
        // The sale at exactly 06:00 on the 10th and the one at 05:59:59 on the 11th fall in the
        // day; the one at 06:00 on the 11th does not, so the total is 200 + 500 + 50 = 750.
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO promet (DatumDok, TipDok, SifraRobe, IzlazKol, Cena, UsluznaKolicina, VremeUneto) VALUES"
            " ('2024-05-10', 200, 1, 2, 100, 1, '2024-05-10 06:00:00'),"
            " ('2024-05-10', 200, 2, 1, 500, 1, '2024-05-11 05:59:59'),"
            " ('2024-05-10', 200, 3, 1, 50, 1, '2024-05-10 12:00:00'),"
            " ('2024-05-11', 200, 1, 7, 100, 1, '2024-05-11 06:00:00')"));
        const Isporuka s = napisiProdato(o, QDate(2024, 5, 10));
        QVERIFY2(s.ok, qPrintable(s.greska));
        const QString t = QString::fromUtf8(procitaj(s.putanja));
        // Kafa shows 2 × 100.00 = 200.00; the 7 sold on the 11th must not be added.
        QVERIFY2(t.contains(QStringLiteral("-1 Kafa")) && t.contains(QStringLiteral("2, 100.00, 200.00")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("-2 Pica")), qPrintable(t));
        // The service must appear only once, in its own section.
        QCOMPARE(t.count(QStringLiteral("-3 Dostava")), 1);
        QVERIFY2(t.contains(QStringLiteral("TOTAL : 750 ")), qPrintable(t));
        // The sold-goods report also goes to the mapped HCP folder.
        QVERIFY(s.putanja.startsWith(Putanje::mapirajFolder(FOLDER_HCP)));
    }
};

QTEST_MAIN(TstFpIzvestaji)
#include "tst_fp_izvestaji.moc"
