// The grid kit of the back-office lists: sorting by a title click, row
// colours by state (the colour numbers of the lists converted from
// blue-green-red), literal type-to-filter through the proxy, and column
// widths measured on the rows on screen.

#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"
#include "platforma/boje.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {

Skup lista()
{
    return Skup({QStringLiteral("BrojDokumenta"), QStringLiteral("IME_P"), QStringLiteral("Proknjizeno"),
                 QStringLiteral("Slika")},
                {{3, QStringLiteral("mlekara*"), 0, QByteArray("b")},
                 {1, QStringLiteral("o'hara"), 1, QByteArray("a")},
                 {2, QStringLiteral("Pekara"), 2, QVariant()},
                 {10, QStringLiteral("pekara"), 0, QByteArray("c")}});
}

// The list with a name in č ć đ š ž.
Skup listaSaKvacicama()
{
    Skup s = lista();
    s.dodaj(Skup(s.kolone(), {{4, QStringLiteral("ćevapdžinica pekara"), 0, QVariant()}}));
    return s;
}

QList<int> kolona(const QAbstractItemModel& m, int k)
{
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.index(i, k).data(SkupModel::VrednostRole).toInt();
    return r;
}

} // namespace

class TstMreza : public QObject {
    Q_OBJECT

private slots:
    void sortiranje()
    {
        SkupModel m;
        m.postavi(lista());
        SkupFilter f;
        f.setSourceModel(&m);
        f.klikNaNaslov(0);
        QCOMPARE(kolona(f, 0), (QList<int>{1, 2, 3, 10}));   // numbers as numbers
        QCOMPARE(f.oznaka(0), 0);
        f.klikNaNaslov(0);
        QCOMPARE(kolona(f, 0), (QList<int>{10, 3, 2, 1}));
        QCOMPARE(f.oznaka(0), 1);
        // Another column: ascending first, the first column's mark cleared.
        f.klikNaNaslov(2);
        QCOMPARE(kolona(f, 2), (QList<int>{0, 0, 1, 2}));
        QCOMPARE(f.oznaka(2), 0);
        QCOMPARE(f.oznaka(0), -1);
        // Each column keeps its own direction: the first one's next click descends.
        f.klikNaNaslov(0);
        QCOMPARE(kolona(f, 0), (QList<int>{1, 2, 3, 10}));
        // A blob column: nothing changes.
        f.klikNaNaslov(3);
        QCOMPARE(f.poslednjaSortirana(), 0);
        QCOMPARE(kolona(f, 0), (QList<int>{1, 2, 3, 10}));
    }

    // A title click on the grid sorts; the grid then stands on its first
    // row.  The titles a finger taps are a finger high.
    void klikNaGridu()
    {
        SkupModel m;
        m.postavi(lista());
        SkupFilter f;
        f.setSourceModel(&m);
        QTableView g;
        Mreza::podesi(&g, &f, true, Mreza::Podebljano::Uvek);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY2(g.horizontalHeader()->height() >= StilDodira::NAJMANJE,
                 qPrintable(QString::number(g.horizontalHeader()->height())));
        emit g.horizontalHeader()->sectionClicked(0);
        QCOMPARE(kolona(f, 0), (QList<int>{1, 2, 3, 10}));
        QCOMPARE(g.currentIndex().row(), 0);
    }

    void bojeStanja_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<QColor>("boja");
        QTest::newRow("not booked: $C6FFFF") << 0 << QColor(0xFF, 0xFF, 0xC6);
        QTest::newRow("booked: white") << 1 << QColor(Qt::white);
        QTest::newRow("outside the rule") << 2 << QColor();
    }
    void bojeStanja()
    {
        QFETCH(int, red);
        QFETCH(QColor, boja);
        SkupModel m;
        m.postavi(lista());
        m.postaviBojenje(QStringLiteral("proknjizeno"),
                         SkupModel::poStanju({{QStringLiteral("0"), Boje::izBgr(13041663)},
                                              {QStringLiteral("1"), Boje::izBgr(16777215)}}));
        for (int k = 0; k < m.columnCount(); ++k) {
            const QModelIndex i = m.index(red, k);
            QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), boja);
            QVERIFY(!i.data(Qt::ForegroundRole).isValid());
            QCOMPARE(i.data(SkupModel::UStanjuRole).toBool(), boja.isValid());
        }
    }

    // The deletion list colours the text: Sank 1 $C0DCC0, 0 white.
    void bojaTeksta()
    {
        SkupModel m;
        m.postavi(Skup({QStringLiteral("Sank")}, {{0}, {1}, {2}}));
        m.postaviBojenje(QStringLiteral("Sank"),
                         SkupModel::poStanju({{QStringLiteral("0"), Boje::izBgr(16777215)},
                                              {QStringLiteral("1"), Boje::izBgr(12639424)}}),
                         SkupModel::Bojenje::Tekst);
        QCOMPARE(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(!m.index(2, 0).data(Qt::ForegroundRole).isValid());
        QVERIFY(!m.index(1, 0).data(Qt::BackgroundRole).isValid());
        // The rule removed: no colours.
        m.postaviBojenje(QString(), {});
        QVERIFY(!m.index(1, 0).data(Qt::ForegroundRole).isValid());
    }

    // Every column as wide as its title and its longest value, also after
    // the list is read again with longer values.
    void sirinaKolona()
    {
        const QString dugo = QStringLiteral("2026-12-13 03:15:42 Konobar zadužio sto broj 12");
        SkupModel m;
        m.postavi(Skup({QStringLiteral("DatumDokumenta"), QStringLiteral("Konobar")},
                       {{QStringLiteral("2026-12-13 03:15:42"), QStringLiteral("Ana")}}));
        SkupFilter f;
        f.setSourceModel(&m);
        QTableView g;
        Mreza::podesi(&g, &f, true);
        g.resize(900, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QFontMetrics fm(g.font());
        const QFontMetrics naslov(g.horizontalHeader()->font());
        const auto stane = [&](int k, const QString& tekst, const QFontMetrics& m) {
            return g.columnWidth(k) >= m.horizontalAdvance(tekst);
        };
        QVERIFY(stane(0, QStringLiteral("2026-12-13 03:15:42"), fm));
        QVERIFY(stane(0, QStringLiteral("DatumDokumenta"), naslov));
        QVERIFY(stane(1, QStringLiteral("Konobar"), naslov));
        m.postavi(Skup({QStringLiteral("DatumDokumenta"), QStringLiteral("Konobar")},
                       {{QStringLiteral("1"), dugo}, {QStringLiteral("2"), QStringLiteral("Ana")}}));
        QVERIFY2(stane(1, dugo, fm), qPrintable(QString::number(g.columnWidth(1))));
        // Titles given once the list is read (the back-office lists name
        // their columns after the first read).
        const QString naslovKolone = QStringLiteral("Proknjiženo u magacinu");
        Mreza::kolone(&g, &m, {{QStringLiteral("Konobar"), QStringLiteral("Konobar")},
                               {QStringLiteral("DatumDokumenta"), naslovKolone}});
        QVERIFY2(stane(0, naslovKolone, naslov), qPrintable(QString::number(g.columnWidth(0))));
    }

    // The chosen row is drawn bold: its values fit their columns whichever
    // row is chosen, the longest value's or another's.
    void podebljanRedStane_data()
    {
        QTest::addColumn<int>("prvi");     // the row chosen when the grid is laid out
        QTest::addColumn<int>("zatim");    // the row chosen after
        QTest::newRow("najduzi izabran posle") << 0 << 1;
        QTest::newRow("najduzi izabran odmah") << 1 << 1;
        QTest::newRow("najduzi pa drugi") << 1 << 0;
    }

    void podebljanRedStane()
    {
        QFETCH(int, prvi);
        QFETCH(int, zatim);
        const QStringList vrednosti{QStringLiteral("Ana"), QStringLiteral("WWMMWWMMWWMM 4711")};
        SkupModel m;
        m.postavi(Skup({QStringLiteral("konobar"), QStringLiteral("lozinka")},
                       {{vrednosti.at(0), QStringLiteral("12")}, {QStringLiteral("Marko"), vrednosti.at(1)}}));
        SkupFilter f;
        f.setSourceModel(&m);
        QTableView g;
        Mreza::podesi(&g, &f, true, Mreza::Podebljano::Uvek);
        g.resize(900, 300);
        g.setCurrentIndex(f.index(prvi, 0));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setCurrentIndex(f.index(zatim, 0));
        QApplication::processEvents();
        QFont podebljan = g.font();
        podebljan.setBold(true);
        const int margina = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
        const int ima = g.columnWidth(1) - (g.showGrid() ? 1 : 0) - 2 * margina;
        const int treba = QFontMetrics(podebljan).horizontalAdvance(vrednosti.at(1));
        QVERIFY2(treba <= ima, qPrintable(QStringLiteral("needs %1, has %2").arg(treba).arg(ima)));
    }

    // A list of thousands of rows (years of a busy article's stock card):
    // the columns are measured on the rows on screen and a bounded sample
    // round them, never on every row, and whatever the list scrolls to,
    // the rows on screen show their text uncut.
    void sirinaDugeListe_data()
    {
        QTest::addColumn<int>("dugRed");     // the row with the longest text
        QTest::addColumn<int>("skrolDo");    // the row scrolled to (-1: none)
        QTest::newRow("on the first screen") << 5 << -1;
        QTest::newRow("far down, scrolled to") << 2500 << 2500;
        QTest::newRow("the last row, scrolled to") << 2999 << 2999;
    }
    void sirinaDugeListe()
    {
        QFETCH(int, dugRed);
        QFETCH(int, skrolDo);
        struct Merac : QStyledItemDelegate {
            mutable int puta = 0;
            QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
            {
                ++puta;
                return QStyledItemDelegate::sizeHint(o, i);
            }
        };
        const QString dugo = QStringLiteral("Prijemnica 2026/0815 od dobavljača Vinarija Zvonko Bogdan");
        QVector<QVector<QVariant>> redovi;
        for (int r = 0; r < 3000; ++r)
            redovi << QVector<QVariant>{r, r == dugRed ? dugo : QStringLiteral("Racun %1").arg(r)};
        SkupModel m;
        SkupFilter f;
        f.setSourceModel(&m);
        QTableView g;
        Mreza::podesi(&g, &f, false);
        auto* merac = new Merac;
        merac->setParent(&g);
        g.setItemDelegate(merac);
        g.resize(600, 500);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        m.postavi(Skup({QStringLiteral("Broj"), QStringLiteral("Opis")}, redovi));
        QCoreApplication::processEvents();
        // A read measures a few screens' worth of cells, not the list.
        QVERIFY2(merac->puta <= 5 * Mreza::UZORAK_SIRINE * 2, qPrintable(QString::number(merac->puta)));
        if (skrolDo >= 0) {
            g.scrollTo(f.index(skrolDo, 1), QAbstractItemView::PositionAtBottom);
            QCoreApplication::processEvents();
        }
        const QRect red = g.visualRect(f.index(dugRed, 1));
        QVERIFY(red.isValid() && g.viewport()->rect().intersects(red));
        const QFontMetrics fm(g.font());
        QVERIFY2(g.columnWidth(1) >= fm.horizontalAdvance(dugo),
                 qPrintable(QStringLiteral("%1 < %2").arg(g.columnWidth(1)).arg(fm.horizontalAdvance(dugo))));
    }

    // Typed text is taken literally; emptying the field shows every row.
    void filterPolje_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("nacin");
        QTest::addColumn<QList<int>>("redovi");
        QTest::newRow("contains") << "ekar" << 0 << QList<int>{3, 2, 10, 4};
        QTest::newRow("any case") << "PEK" << 0 << QList<int>{2, 10, 4};
        QTest::newRow("plain letters find č ć đ š ž") << "cevap" << 0 << QList<int>{4};
        QTest::newRow("the marks typed") << "ĆEVAP" << 0 << QList<int>{4};
        QTest::newRow("prefix") << "pe" << 1 << QList<int>{10};
        QTest::newRow("asterisk is a letter") << "a*" << 0 << QList<int>{3};
        QTest::newRow("apostrophe") << "o'h" << 0 << QList<int>{1};
        QTest::newRow("stray blanks after") << "pekara " << 0 << QList<int>{2, 10, 4};
        QTest::newRow("stray blanks before") << "  pekara" << 0 << QList<int>{2, 10, 4};
    }

    // A name searched as it is typed by touch: đ by "dj", "d" or itself,
    // blanks around the text ignored.
    void pretragaImena_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QList<int>>("redovi");
        QTest::newRow("dj") << "djordje" << QList<int>{3};
        QTest::newRow("d") << "dorde" << QList<int>{3};
        QTest::newRow("the letter") << "Đorđe" << QList<int>{3};
        QTest::newRow("dj inside") << "djokic" << QList<int>{4};
        QTest::newRow("d for dj") << "nada" << QList<int>{5};
        QTest::newRow("blank after") << "ana " << QList<int>{1, 2};
        QTest::newRow("blank before") << " ana" << QList<int>{1, 2};
    }
    void pretragaImena()
    {
        QFETCH(QString, tekst);
        QFETCH(QList<int>, redovi);
        SkupModel m;
        m.postavi(Skup({QStringLiteral("rbr"), QStringLiteral("IME_P")},
                       {{1, QStringLiteral("Ana")},
                        {2, QStringLiteral("Anabela")},
                        {3, QStringLiteral("Đorđe Čolić")},
                        {4, QStringLiteral("Đokić i sin")},
                        {5, QStringLiteral("Nadja")}}));
        SkupFilter f;
        f.setSourceModel(&m);
        QLineEdit e;
        Mreza::filterPolje(&e, &f, QStringLiteral("IME_P"), SkupFilter::Nacin::Sadrzi);
        e.setText(tekst);
        QCOMPARE(kolona(f, 0), redovi);
    }
    void filterPolje()
    {
        QFETCH(QString, tekst);
        QFETCH(int, nacin);
        QFETCH(QList<int>, redovi);
        SkupModel m;
        m.postavi(listaSaKvacicama());
        SkupFilter f;
        f.setSourceModel(&m);
        QLineEdit e;
        Mreza::filterPolje(&e, &f, QStringLiteral("IME_P"), SkupFilter::Nacin(nacin));
        e.setText(tekst);
        QCOMPARE(kolona(f, 0), redovi);
        e.setText(QString());
        QCOMPARE(f.rowCount(), 5);
        // A click on the field empties it and removes the filter.
        e.setText(tekst);
        QTest::mouseClick(&e, Qt::LeftButton);
        QCOMPARE(e.text(), QString());
        QCOMPARE(f.rowCount(), 5);
    }
};

QTEST_MAIN(TstMreza)
#include "tst_mreza.moc"
