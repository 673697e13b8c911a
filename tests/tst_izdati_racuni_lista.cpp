// The issued-bills list read a page at a time: every order offered, each
// search and filter, by the narrowed key and by the order's key; a list
// scrolled while another till settles and cancels bills; the list staying
// on a re-issued bill past its first page; the search fields typed by the
// on-screen keyboard and the page buttons.

#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScroller>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace IzdatiRacuniPosao;

namespace {

// The house of the orders: ties on every column, bills without a date,
// waiters of equal names (Ana, ana), a waiter's and a partner's row that is
// gone, bills without a partner, cancelled bills.
void kuca(const QSqlDatabase& db, int racuna)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Marko'), (3, 'ana'), (4, 'Zoran')"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO partneri (SifraKomintenta, ImeKomintenta) VALUES (1, 'Zeta'), (2, 'Alfa'), (3, 'alfa')"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek, NaCekanju,"
        " IZDATO_KOL, STO, Naplaceno, RacunNaplatio, SifraKomintenta, Storno)"
        " SELECT seq, IF(seq % 17 = 0, NULL, DATE('2026-12-01') + INTERVAL seq % 5 DAY), SEC_TO_TIME(36000 + (seq % 3) * 60),"
        " (seq % 7) * 10.5, (seq % 4) * 100, seq % 3, seq % 2, IF(seq % 11 = 0, 50, 0), seq % 3, seq % 6, seq % 2,"
        " seq % 6, IF(seq % 4 = 0, NULL, seq % 5), IF(seq % 13 = 0, 1, 0) FROM seq_1_to_%1").arg(racuna));
}

// The bills of the list `p` as every page after the last one gives them.
QList<QVariantMap> sveStrane(const QSqlDatabase& db, const Pregled& p, int koliko)
{
    QList<QVariantMap> r;
    Nastavak n;
    for (int i = 0; i < 1000; ++i) {
        const Strana s = racuni(db, p, n, koliko);
        for (int k = 0; k < s.racuni.brojRedova(); ++k) {
            QVariantMap red;
            for (const QString& c : s.racuni.kolone())
                red.insert(c.toLower(), s.racuni.vrednost(k, c));
            r << red;
        }
        if (!s.jos)
            break;
        n = s.nastavak;
    }
    return r;
}

// -1, 0, 1 as the list's order puts a before b by the column `kolona`
// (NULL first, names without regard to case).
int uporedi(const QString& kolona, const QVariantMap& a, const QVariantMap& b)
{
    const auto vrednost = [](const QVariant& x, const QVariant& y) {
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull() ? 0 : x.isNull() ? -1 : 1;
        if (x.typeId() == QMetaType::QString)
            return QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) < 0 ? -1
                 : QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) > 0 ? 1 : 0;
        return QVariant::compare(x, y) == QPartialOrdering::Less ? -1 : QVariant::compare(x, y) == QPartialOrdering::Greater ? 1 : 0;
    };
    const QString c = kolona.toLower();
    QStringList kolone{c};
    if (c == u"datum_p" || c == u"dat" || c == u"datumdokumenta" || c == u"vremedokumenta")
        kolone = {QStringLiteral("datumdokumenta"), QStringLiteral("vremedokumenta")};
    else if (c == u"uk_p")
        kolone = {QStringLiteral("ukupno")};
    else if (c == u"ime_p")
        kolone = {QStringLiteral("imekomintenta")};
    for (const QString& k : kolone)
        if (const int v = vrednost(a.value(k), b.value(k)); v != 0)
            return v;
    return 0;
}

} // namespace

class TstIzdatiRacuniLista : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase db;
    bool m_bezKljuceva = false;   // keys of the list dropped by the test

    int broj(const QString& sql) { return Baza::vrednost(db, sql).toInt(); }

    // The screen's list: its model and the bill of a row.
    struct Ekran {
        TFIzdatiRacun* f;
        QAbstractItemModel* m;
        int kolonaBroja;
        int bd(int red) const { return m->index(red, kolonaBroja).data(SkupModel::VrednostRole).toInt(); }
        int tekuci() const { return bd(f->DBGrid4->currentIndex().row()); }
        QList<int> svi() const
        {
            QList<int> r;
            for (int i = 0; i < m->rowCount(); ++i)
                r << bd(i);
            return r;
        }
    };
    Ekran ekran()
    {
        TFIzdatiRacun* f = TFIzdatiRacun::instanca();
        f->pripremi(db, false);
        f->show();
        QAbstractItemModel* m = f->DBGrid4->model();
        const auto* racuni = qobject_cast<SkupModel*>(qobject_cast<QSortFilterProxyModel*>(m)->sourceModel());
        return {f, m, racuni->kolona(QStringLiteral("BrojDokumenta"))};
    }
    void tapni(const Ekran& e, const QString& kolona)
    {
        const auto* racuni = qobject_cast<SkupModel*>(qobject_cast<QSortFilterProxyModel*>(e.m)->sourceModel());
        emit e.f->DBGrid4->horizontalHeader()->sectionClicked(racuni->kolona(kolona));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                           .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)),
                                           .preskociPauze = true}, &db));
    }

    void init() { TestBaza::isprazni(db); }

    void cleanup()
    {
        pragSuzenja = 5000;
        if (std::exchange(m_bezKljuceva, false))
            Baza::izvrsi(db, QStringLiteral(
                "ALTER TABLE zaduzenje ADD KEY ix_zaduzenje_ukupno (Ukupno), ADD KEY ix_zaduzenje_naplatio (RacunNaplatio)"));
        if (TFIzdatiRacun* f = TFIzdatiRacun::instanca(); f->isVisible()) {
            for (QLineEdit* e : {f->Edit22, f->Edit23, f->Edit24})
                e->clear();
            f->hide();
        }
        delete TFIzdatiRacun::instanca();
    }

    // Every order offered, both ways, read a page of 7 at a time under each
    // filter and search, through the search's key (few rows) and through
    // the order's key (the threshold lowered): each bill the filter keeps
    // once, in the order of the tapped column.  A search that nothing can
    // match gives an empty list.
    void redosledi_data()
    {
        QTest::addColumn<int>("prag");
        QTest::addColumn<bool>("naCekanju");
        QTest::addColumn<bool>("bezNule");
        QTest::addColumn<int>("pretraga");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("uslov");   // what the filter keeps, as the screen shows the columns
        using P = Pregled::Pretraga;
        for (int prag : {5000, 0}) {
            const QByteArray s = prag ? " (by the search's key)" : " (by the order's key)";
            QTest::newRow("all" + s) << prag << false << false << int(P::Nema) << "" << "TRUE";
            QTest::newRow("on hold" + s) << prag << true << false << int(P::Nema) << "" << "z.NaCekanju <> 0";
            QTest::newRow("total not 0" + s) << prag << false << true << int(P::Nema) << "" << "z.Ukupno <> 0";
            QTest::newRow("date 03.12" + s) << prag << false << false << int(P::Datum) << "03.12"
                                                 << "DATE_FORMAT(z.DatumDokumenta, '%d.%m.%Y') LIKE '%03.12%'";
            QTest::newRow("total 2" + s) << prag << false << false << int(P::Ukupno) << "2"
                                         << "CAST(z.Ukupno AS CHAR) LIKE '2%'";
            QTest::newRow("total 31.5" + s) << prag << false << true << int(P::Ukupno) << "31.5"
                                            << "CAST(z.Ukupno AS CHAR) LIKE '31.5%' AND z.Ukupno <> 0";
            QTest::newRow("waiter na" + s) << prag << false << false << int(P::Konobar) << "na"
                                           << "LOWER(k.konobar) LIKE '%na%'";
            QTest::newRow("waiter An, on hold" + s) << prag << true << false << int(P::Konobar) << "An"
                                                    << "LOWER(k.konobar) LIKE '%an%' AND z.NaCekanju <> 0";
        }
        QTest::newRow("no total begins with 1%") << 5000 << false << false << int(P::Ukupno) << "1%" << "FALSE";
        QTest::newRow("no total begins with 05") << 5000 << false << false << int(P::Ukupno) << "05" << "FALSE";
        QTest::newRow("no date holds 2025") << 5000 << false << false << int(P::Datum) << "2025" << "FALSE";
        QTest::newRow("no waiter is marc") << 5000 << false << false << int(P::Konobar) << "marc" << "FALSE";
        QTest::newRow("no waiter is ma%") << 5000 << false << false << int(P::Konobar) << "ma%" << "FALSE";
    }

    void redosledi()
    {
        QFETCH(int, prag);
        QFETCH(bool, naCekanju);
        QFETCH(bool, bezNule);
        QFETCH(int, pretraga);
        QFETCH(QString, tekst);
        QFETCH(QString, uslov);
        kuca(db, 90);
        pragSuzenja = prag;
        QSet<int> ocekivano;
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT z.BrojDokumenta FROM zaduzenje z LEFT JOIN konobar k ON z.RacunNaplatio = k.rbr"
            " WHERE z.Storno = 0 AND %1").arg(uslov));
        while (q.next())
            ocekivano.insert(q.value(0).toInt());
        QCOMPARE(ocekivano.isEmpty(), uslov == u"FALSE");

        Pregled p;
        p.naCekanju = naCekanju;
        p.bezNule = bezNule;
        p.pretraga = Pregled::Pretraga(pretraga);
        p.tekst = tekst;
        const QStringList kolone = racuni(db, Pregled{}, {}, 1).racuni.kolone();
        QStringList ponudjeni{QString()};
        for (const QString& k : kolone)
            if (redosled(k))
                ponudjeni << k;
        for (const char* k : {"BrojDokumenta", "DATUM_P", "UK_P", "Kartica", "IZDATO_KOL", "STO", "konobar", "IME_P"})
            QVERIFY2(ponudjeni.contains(QString::fromLatin1(k)), k);
        // Every other column sorts too, without a key: through the search's
        // few rows; over a search wider than pragSuzenja nothing is read and
        // the screen is told to narrow it.
        QStringList bezKljuca;
        for (const QString& k : kolone)
            if (!redosled(k) && sortira(db, k))
                bezKljuca << k;
        for (const char* k : {"BrKase", "SOBA", "Vozac", "NAPOMENA", "UNETO", "Reprezentacija", "VIP", "PGRAD",
                              "Opis_mesta"})
            QVERIFY2(bezKljuca.contains(QString::fromLatin1(k)), k);
        QVERIFY(!sortira(db, QStringLiteral("nema_je")));
        if (prag == 0 && uslov != u"FALSE") {
            for (const QString& k : std::as_const(bezKljuca)) {
                p.kolona = k;
                const Strana s = racuni(db, p, {}, 7);
                QVERIFY2(s.suzi && s.racuni.brojRedova() == 0, qPrintable(k));
            }
        } else {
            ponudjeni << bezKljuca;
        }
        for (const QString& k : std::as_const(ponudjeni)) {
            for (bool opadajuce : {false, true}) {
                if (k.isEmpty() && opadajuce)
                    continue;
                p.kolona = k;
                p.opadajuce = opadajuce;
                const QList<QVariantMap> redovi = sveStrane(db, p, 7);
                const QString ime = QStringLiteral("%1 %2").arg(k.isEmpty() ? QStringLiteral("newest") : k,
                                                                 opadajuce ? QStringLiteral("desc") : QStringLiteral("asc"));
                QSet<int> procitano;
                for (const QVariantMap& r : redovi) {
                    const int bd = r.value(QStringLiteral("brojdokumenta")).toInt();
                    QVERIFY2(!procitano.contains(bd), qPrintable(QStringLiteral("%1: bill %2 twice").arg(ime).arg(bd)));
                    procitano.insert(bd);
                }
                QVERIFY2(procitano == ocekivano, qPrintable(ime));
                for (int i = 1; i < redovi.size(); ++i) {
                    const int v = k.isEmpty() ? (redovi.at(i - 1).value(QStringLiteral("rbr")).toInt()
                                                 > redovi.at(i).value(QStringLiteral("rbr")).toInt() ? -1 : 1)
                                              : uporedi(k, redovi.at(i - 1), redovi.at(i));
                    QVERIFY2(opadajuce ? v >= 0 : v <= 0,
                             qPrintable(QStringLiteral("%1 at row %2").arg(ime).arg(i)));
                }
            }
        }
    }

    // A tap on every title of the screen.  Over a list wider than a column
    // without a key can sort, the tap says to narrow the search and the
    // list stays; the same taps on a narrow search sort by every column,
    // the second tap the other way.
    void tapNaSvakiNaslov()
    {
        kuca(db, 60);
        pragSuzenja = 25;
        Poruke::Snimac snimac;
        const Ekran e = ekran();
        const auto* racuni = qobject_cast<SkupModel*>(qobject_cast<QSortFilterProxyModel*>(e.m)->sourceModel());
        const int rbr = racuni->kolona(QStringLiteral("RBR"));
        QList<int> kolone;
        for (int k = 0; k < racuni->columnCount(); ++k)
            if (!e.f->DBGrid4->isColumnHidden(k) && !racuni->binarna(k))
                kolone << k;
        QVERIFY(kolone.size() > 50);
        QVERIFY(e.f->DBGrid4->horizontalHeader()->height() >= StilDodira::NAJMANJE);
        const auto ime = [racuni](int k) { return racuni->skup().kolone().at(k); };
        // The row `red` of the screen as uporedi() reads it.
        const auto red = [&](int r) {
            QVariantMap m;
            for (int k = 0; k < racuni->columnCount(); ++k)
                if (!m.contains(ime(k).toLower()))
                    m.insert(ime(k).toLower(), e.m->index(r, k).data(SkupModel::VrednostRole));
            return m;
        };
        const auto tapni = [&](int k) { emit e.f->DBGrid4->horizontalHeader()->sectionClicked(k); };

        for (const int k : std::as_const(kolone)) {
            snimac.obrisi();
            const QList<int> pre = e.svi();
            tapni(k);
            if (redosled(ime(k))) {
                QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(ime(k)));
            } else {
                QVERIFY2(snimac.tekstovi == QStringList{PORUKA_SUZI.arg(ime(k))}, qPrintable(ime(k)));
                QCOMPARE(e.svi(), pre);
            }
        }

        const int markovih = broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE RacunNaplatio = 2 AND Storno = 0"));
        QVERIFY(markovih > 2 && markovih <= pragSuzenja);
        e.f->Edit24->setText(QStringLiteral("marko"));
        QTRY_COMPARE(e.m->rowCount(), markovih);
        for (const int k : std::as_const(kolone)) {
            // A column sorted above goes on the other way.
            const bool prvo = redosled(ime(k));
            for (const bool opadajuce : {prvo, !prvo}) {
                snimac.obrisi();
                tapni(k);
                QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(ime(k)));
                QCOMPARE(e.m->rowCount(), markovih);
                for (int i = 1; i < e.m->rowCount(); ++i) {
                    int v = uporedi(ime(k), red(i - 1), red(i));
                    // A column without a key: its ties by the bill's row.
                    if (v == 0 && !redosled(ime(k)))
                        v = e.m->index(i - 1, rbr).data(SkupModel::VrednostRole).toInt()
                                < e.m->index(i, rbr).data(SkupModel::VrednostRole).toInt() ? -1 : 1;
                    QVERIFY2(opadajuce ? v >= 0 : v <= 0,
                             qPrintable(QStringLiteral("%1 %2 at row %3").arg(ime(k)).arg(opadajuce).arg(i)));
                }
            }
        }
    }

    // The date and total searches at the ends of their ranges: the newest
    // day (today, and its year) holds its bills; a total whose leading
    // digits give a range that ends exactly at the largest total.
    void krajeviPretrage_data()
    {
        QTest::addColumn<int>("pretraga");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QList<double>>("ukupno");    // the bills' totals, on the dates below
        QTest::addColumn<QList<double>>("nadjeni");
        using P = Pregled::Pretraga;
        QTest::newRow("today") << int(P::Datum) << "12.12.2026" << QList<double>{1, 2, 3} << QList<double>{3};
        QTest::newRow("the year") << int(P::Datum) << "2026" << QList<double>{1, 2, 3} << QList<double>{1, 2, 3};
        QTest::newRow("largest 10") << int(P::Ukupno) << "1" << QList<double>{1, 5, 10} << QList<double>{1, 10};
        QTest::newRow("largest 60") << int(P::Ukupno) << "6" << QList<double>{6, 7, 60} << QList<double>{6, 60};
        QTest::newRow("largest 500") << int(P::Ukupno) << "5" << QList<double>{5, 50, 499, 500}
                                     << QList<double>{5, 50, 500};
    }
    void krajeviPretrage()
    {
        QFETCH(int, pretraga);
        QFETCH(QString, tekst);
        QFETCH(QList<double>, ukupno);
        QFETCH(QList<double>, nadjeni);
        // The last bill on the newest day, today; the others a day apart before it.
        for (int i = 0; i < ukupno.size(); ++i)
            Baza::izvrsi(db, QStringLiteral(
                "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Ukupno, Naplaceno) VALUES (:B, :D, :U, 1)"),
                {{QStringLiteral("B"), i + 1}, {QStringLiteral("D"), QDate(2026, 12, 12).addDays(i + 1 - ukupno.size())},
                 {QStringLiteral("U"), ukupno.at(i)}});
        Pregled p;
        p.pretraga = Pregled::Pretraga(pretraga);
        p.tekst = tekst;
        QList<double> r;
        for (const QVariantMap& red : sveStrane(db, p, 2))
            r << red.value(QStringLiteral("ukupno")).toDouble();
        std::sort(r.begin(), r.end());
        QCOMPARE(r, nadjeni);
    }

    // The screen reads page after page as the list scrolls to its end,
    // past the third.
    void triStrane()
    {
        const int racuna = 2 * STRANA + 30;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Ukupno, Naplaceno)"
            " SELECT seq, '2026-12-12', seq, 1 FROM seq_1_to_%1").arg(racuna));
        const Ekran e = ekran();
        QCOMPARE(e.m->rowCount(), STRANA);
        for (int strana = 2; strana <= 3; ++strana) {
            e.f->DBGrid4->scrollToBottom();
            QTRY_COMPARE(e.m->rowCount(), std::min(racuna, strana * STRANA));
        }
        QCOMPARE(e.bd(racuna - 1), 1);
        const QList<int> svi = e.svi();
        QCOMPARE(QSet<int>(svi.cbegin(), svi.cend()).size(), racuna);
    }

    // The waiter search as typed by touch, which has neither capitals nor
    // č ć đ š ž: any case, those letters found by their plain ones (đ by
    // "d" and by its usual plain spelling "dj"), stray blanks ignored.
    void pretragaKonobara_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QList<int>>("konobari");
        QTest::newRow("lower case") << "milica" << QList<int>{2};
        QTest::newRow("capitals") << "MILICA" << QList<int>{2};
        QTest::newRow("plain letters") << "dorde" << QList<int>{3};
        QTest::newRow("plain letters inside the name") << "scekic" << QList<int>{3};
        QTest::newRow("the marks typed") << "Đorđe Šćekić" << QList<int>{3};
        QTest::newRow("dj for đ") << "djordje" << QList<int>{3};
        QTest::newRow("dj for đ, capitals") << "DJORDJE SCEKIC" << QList<int>{3};
        QTest::newRow("stray blanks") << " milica  " << QList<int>{2};
        QTest::newRow("several") << "i" << QList<int>{2, 3};
        QTest::newRow("none") << "zj" << QList<int>{};
    }
    void pretragaKonobara()
    {
        QFETCH(QString, tekst);
        QFETCH(QList<int>, konobari);
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Milica'), (3, 'Đorđe Šćekić')"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, Ukupno, Naplaceno, RacunNaplatio)"
            " SELECT seq, '2026-12-01', seq, 1, seq % 3 + 1 FROM seq_1_to_9"));
        Pregled p;
        p.pretraga = Pregled::Pretraga::Konobar;
        p.tekst = tekst;
        QList<int> nadjeni;
        for (const QVariantMap& r : sveStrane(db, p, 4)) {
            const int k = r.value(QStringLiteral("racunnaplatio")).toInt();
            if (!nadjeni.contains(k))
                nadjeni << k;
        }
        std::sort(nadjeni.begin(), nadjeni.end());
        QCOMPARE(nadjeni, konobari);
        QCOMPARE(sveStrane(db, p, 4).size(), 3 * konobari.size());
    }

    // A database upgraded without the schema step lacks the list's newer
    // keys: its orders and searches read all the same.
    void bezKljuceva()
    {
        kuca(db, 40);
        Baza::izvrsi(db, QStringLiteral("ALTER TABLE zaduzenje DROP KEY ix_zaduzenje_ukupno, DROP KEY ix_zaduzenje_naplatio"));
        // Made again in cleanup().
        m_bezKljuceva = true;
        const QSqlDatabase stara = TestBaza::jos(QStringLiteral("bez_kljuceva"));
        for (int prag : {5000, 0}) {
            pragSuzenja = prag;
            Pregled p;
            p.kolona = QStringLiteral("Ukupno");
            QCOMPARE(sveStrane(stara, p, 7).size(), broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE Storno = 0")));
            p.kolona = QStringLiteral("konobar");
            p.pretraga = Pregled::Pretraga::Ukupno;
            p.tekst = QStringLiteral("2");
            QCOMPARE(sveStrane(stara, p, 7).size(), broj(QStringLiteral(
                "SELECT COUNT(*) FROM zaduzenje WHERE Storno = 0 AND CAST(Ukupno AS CHAR) LIKE '2%'")));
        }
    }

    // A list sorted by the total, its first page shown; meanwhile another
    // till cancels a bill of that page, settles one whose total moves it
    // from the first page to the rest and one that moves from the rest to
    // the first page.  Scrolled to its end the list shows every bill that
    // is not cancelled once: none twice, none left out.
    void drugaKasaUToku()
    {
        const int racuna = STRANA + 60;
        // Bill n of total n, in the order of the bills.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno)"
            " SELECT seq, '2026-12-12', '12:00:00', seq, seq, 1 FROM seq_1_to_%1").arg(racuna));
        const Ekran e = ekran();
        tapni(e, QStringLiteral("Ukupno"));
        QCOMPARE(e.m->rowCount(), STRANA);
        QCOMPARE(e.bd(0), 1);

        const QSqlDatabase druga = TestBaza::jos(QStringLiteral("kasa2"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 10"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE zaduzenje SET Ukupno = 5000, Kes = 5000 WHERE BrojDokumenta = 20"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE zaduzenje SET Ukupno = 0.5, Kes = 0.5 WHERE BrojDokumenta = 230"));
        e.f->DBGrid4->scrollToBottom();
        QTRY_VERIFY(e.m->rowCount() >= racuna - 2);
        e.f->DBGrid4->scrollToBottom();
        QApplication::processEvents();
        const QList<int> svi = e.svi();
        QSet<int> jednom;
        for (int bd : svi) {
            QVERIFY2(!jednom.contains(bd), qPrintable(QStringLiteral("bill %1 twice").arg(bd)));
            jednom.insert(bd);
        }
        // Bill 10 was shown before it was cancelled; bill 230 now sorts
        // among the rows shown before and was never on a page.
        for (int bd = 1; bd <= racuna; ++bd)
            QVERIFY2(jednom.contains(bd) || bd == 230, qPrintable(QStringLiteral("bill %1 left out").arg(bd)));
        QCOMPARE(svi.size(), racuna - 1);
    }

    // "Ponovi račun" on a bill the list reached only past its first page:
    // the list is read again and stays on that bill (newest first and in a
    // title's order), so a second tap re-issues the same bill.
    void ponoviNaStrani_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::newRow("newest first") << QString();
        QTest::newRow("by the total") << QStringLiteral("Ukupno");
    }
    void ponoviNaStrani()
    {
        QFETCH(QString, kolona);
        const int racuna = 2 * STRANA + 50;
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno)"
            " SELECT seq, '2026-12-12', '12:00:00', seq, seq, 1 FROM seq_1_to_%1").arg(racuna));
        Podesavanja& p = PODESAVANJA();
        p.TIPKASA = QStringLiteral("5");
        p.BROJKASA = QStringLiteral("1");
        Poruke::Snimac snimac;
        const Ekran e = ekran();
        if (!kolona.isEmpty())
            tapni(e, kolona);
        e.f->DBGrid4->scrollToBottom();
        QTRY_VERIFY(e.m->rowCount() > STRANA);
        const int red = STRANA + 30;
        e.f->DBGrid4->setCurrentIndex(e.m->index(red, 0));
        const int izabran = e.bd(red);
        e.f->OPCIJA13->click();
        QCOMPARE(snimac.tekstovi, QStringList{PITANJE});
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = %1")
                                        .arg(izabran)).toInt(), 1);
        QCOMPARE(e.tekuci(), izabran);
        e.f->OPCIJA13->click();
        QCOMPARE(e.tekuci(), izabran);
        QCOMPARE(Baza::vrednost(db, QStringLiteral("SELECT IZDATO_KOL FROM zaduzenje WHERE BrojDokumenta = %1")
                                        .arg(izabran)).toInt(), 2);
        QCOMPARE(broj(QStringLiteral("SELECT SUM(IZDATO_KOL) FROM zaduzenje")), 2);
    }

    // Each search field typed through its "T" and the on-screen keyboard
    // searches the list (once the typing pauses); "▼" and "▲" move the list
    // a page; the list scrolls by a drag.
    void tastaturaIStrane()
    {
        const int racuna = STRANA + 50;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar) VALUES (1, 'Ana'), (2, 'Marko')"));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno, RacunNaplatio)"
            " SELECT seq, IF(seq = 1, '2026-11-12', '2026-12-12'), '12:00:00', seq, seq, 1, 1 + seq % 2"
            " FROM seq_1_to_%1").arg(racuna));
        const Ekran e = ekran();
        QVERIFY(QScroller::hasScroller(e.f->DBGrid4->viewport()));
        QCOMPARE(e.m->rowCount(), STRANA);
        const auto kucaj = [this](QPushButton* t, const QString& tekst) {
            QTimer::singleShot(0, this, [tekst] {
                auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
                if (!k)
                    return;
                for (const QChar c : tekst)
                    k->Taster1Click(QString(c));
                k->Taster47Click();
            });
            t->click();
        };
        kucaj(e.f->TastaturaDatum, QStringLiteral(".11."));
        QCOMPARE(e.f->Edit22->text(), QStringLiteral(".11."));
        QTRY_COMPARE(e.m->rowCount(), 1);
        QCOMPARE(e.bd(0), 1);
        kucaj(e.f->TastaturaUkupno, QStringLiteral("19"));
        QCOMPARE(e.f->Edit22->text(), QString());
        QCOMPARE(e.f->Edit23->text(), QStringLiteral("19"));
        QTRY_COMPARE(e.m->rowCount(), 11);
        kucaj(e.f->TastaturaKonobar, QStringLiteral("Mark"));
        QCOMPARE(e.f->Edit23->text(), QString());
        QTRY_COMPARE(e.m->rowCount(), racuna / 2);
        QCOMPARE(e.f->findChild<QTimer*>(QStringLiteral("TimerPretrage"))->isActive(), false);
        QTest::mouseClick(e.f->Edit24, Qt::LeftButton);
        QCOMPARE(e.m->rowCount(), STRANA);

        // A page down from the newest bill, and back.
        e.f->DBGrid4->setCurrentIndex(e.m->index(0, 0));
        const int naEkranu = e.f->DBGrid4->viewport()->height() / e.f->DBGrid4->verticalHeader()->defaultSectionSize();
        QVERIFY(naEkranu > 1);
        e.f->StranaDole->click();
        QCOMPARE(e.f->DBGrid4->currentIndex().row(), naEkranu);
        e.f->StranaDole->click();
        QCOMPARE(e.f->DBGrid4->currentIndex().row(), 2 * naEkranu);
        e.f->StranaGore->click();
        QCOMPARE(e.f->DBGrid4->currentIndex().row(), naEkranu);
        // Past the rows read: the next page comes.
        e.f->DBGrid4->setCurrentIndex(e.m->index(STRANA - 1, 0));
        e.f->StranaDole->click();
        QCOMPARE(e.m->rowCount(), racuna);
        QCOMPARE(e.f->DBGrid4->currentIndex().row(), std::min(racuna - 1, STRANA - 1 + naEkranu));
    }
};

QTEST_MAIN(TstIzdatiRacuniLista)
#include "tst_izdati_racuni_lista.moc"
