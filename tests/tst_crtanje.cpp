// The lobby drawing editor: the triangle's corners, the flood fill (bounded
// by a drawn shape, a no-op on the same colour, a whole large picture
// without recursion), the saved file's name, and the editor over the map.

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/raspored/platno_crtanja.h"
#include "kod/posao/raspored/crtanje_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void klik(QWidget* w, QPoint t)
{
    for (const QEvent::Type tip : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tip, QPointF(t), w->mapToGlobal(QPointF(t)), Qt::LeftButton,
                      tip == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void prevuci(QWidget* w, QPoint a, QPoint b)
{
    QMouseEvent p(QEvent::MouseButtonPress, QPointF(a), w->mapToGlobal(QPointF(a)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QMouseEvent m(QEvent::MouseMove, QPointF(b), w->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &m);
    QMouseEvent r(QEvent::MouseButtonRelease, QPointF(b), w->mapToGlobal(QPointF(b)), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &r);
}

QImage bela(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(Qt::white);
    return i;
}

} // namespace

class TstCrtanje : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;

    // Folders, database, data module and the sales settings a sales screen
    // starts from.
    bool pripremi()
    {
        if (!m_dir.isValid())
            return false;
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset();   // the old module lets go of the connection first
        m_dm = std::make_unique<TDM>();
        m_dm->otvori(TestBaza::veza());
        TestBaza::upisiIniProdaje(m_dir.path());
        STANJE() = StanjeProdaje();
        return true;
    }

private slots:
    void trougao_data()
    {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<QPoint>("vrh");
        QTest::addColumn<QPoint>("levo");
        QTest::addColumn<QPoint>("desno");
        QTest::newRow("nadole desno") << QPoint(100, 50) << QPoint(200, 150) << QPoint(150, 50) << QPoint(100, 150)
                                      << QPoint(200, 150);
        // Half of an odd or negative width is cut toward zero.
        QTest::newRow("neparno") << QPoint(10, 10) << QPoint(15, 20) << QPoint(12, 10) << QPoint(10, 20)
                                 << QPoint(15, 20);
        QTest::newRow("nalevo") << QPoint(100, 50) << QPoint(95, 80) << QPoint(98, 50) << QPoint(100, 80)
                                << QPoint(95, 80);
    }
    void trougao()
    {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        const Crtanje::Trougao t = Crtanje::trougao(a, b);
        QTEST(t.vrh, "vrh");
        QTEST(t.levo, "levo");
        QTEST(t.desno, "desno");
    }

    // The fill inside a drawn triangle stays inside it; the outline and
    // the outside keep their colours.
    void popunaUnutarTrougla()
    {
        QImage s = bela(300, 200);
        Crtanje::nacrtaj(s, Crtanje::Alat::Trougao, QPoint(100, 50), QPoint(200, 150), QPen(Qt::black, 1));
        QCOMPARE(s.pixelColor(150, 50), QColor(Qt::black));
        QCOMPARE(s.pixelColor(100, 150), QColor(Qt::black));
        QCOMPARE(s.pixelColor(150, 150), QColor(Qt::black));
        const qint64 n = Crtanje::popuni(s, QPoint(150, 120), Qt::red);
        QVERIFY(n > 2000 && n < 5000);   // about half of 100 × 100
        QCOMPARE(s.pixelColor(150, 120), QColor(Qt::red));
        QCOMPARE(s.pixelColor(150, 60), QColor(Qt::red));
        QCOMPARE(s.pixelColor(150, 150), QColor(Qt::black));
        QCOMPARE(s.pixelColor(110, 60), QColor(Qt::white));
        QCOMPARE(s.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(s.pixelColor(250, 180), QColor(Qt::white));
        int crvenih = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                crvenih += s.pixelColor(x, y) == QColor(Qt::red);
        QCOMPARE(crvenih, int(n));
    }

    // The same colour, or a point outside: nothing changes, at once.
    void istaBojaIliVan()
    {
        QImage s = bela(50, 50);
        const QImage pre = s;
        QCOMPARE(Crtanje::popuni(s, QPoint(5, 5), Qt::white), qint64(0));
        QCOMPARE(Crtanje::popuni(s, QPoint(50, 5), Qt::red), qint64(0));
        QCOMPARE(Crtanje::popuni(s, QPoint(-1, 0), Qt::red), qint64(0));
        QCOMPARE(s, pre);
    }

    // A whole large picture, and a one-pixel-wide winding path through
    // it: every pixel of the area, without a deep stack.
    void velikaPopuna()
    {
        QImage s = bela(4000, 3000);
        QCOMPARE(Crtanje::popuni(s, QPoint(1999, 1500), Qt::blue), qint64(4000) * 3000);
        QCOMPARE(s.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(s.pixelColor(3999, 2999), QColor(Qt::blue));

        // A serpentine: black walls every other row, open at alternating ends.
        QImage z = bela(2001, 2001);
        {
            QPainter p(&z);
            p.setPen(Qt::black);
            for (int y = 1; y < 2001; y += 2)
                p.drawLine(y % 4 == 1 ? 0 : 1, y, y % 4 == 1 ? 1999 : 2000, y);
        }
        const qint64 n = Crtanje::popuni(z, QPoint(0, 0), Qt::green);
        QCOMPARE(n, qint64(2001) * 1001 + 1000);
        QCOMPARE(z.pixelColor(0, 2000), QColor(Qt::green));
    }

    void imeFajla_data()
    {
        QTest::addColumn<QString>("izabrano");
        QTest::addColumn<QString>("fajl");
        QTest::newRow("bez nastavka") << QStringLiteral("/tmp/sala") << QStringLiteral("/tmp/sala.png");
        QTest::newRow(".png") << QStringLiteral("/tmp/sala.png") << QStringLiteral("/tmp/sala.png");
        QTest::newRow(".PNG") << QStringLiteral("/tmp/sala.PNG") << QStringLiteral("/tmp/sala.PNG.png");
    }
    void imeFajla()
    {
        QFETCH(QString, izabrano);
        QTEST(Crtanje::imeFajla(izabrano), "fajl");
    }

    // The editor over the map: opens from the current background, draws a
    // triangle and fills it, saves as PNG, refuses a missing file, closes.
    void urednikNaMapi()
    {
        QVERIFY(pripremi());
        Poruke::Snimac poruke;
        TFRacun f;
        FRacun = &f;
        f.pokreni(Sesija{QStringLiteral("administrator"), 1, true});
        QVERIFY(f.Panel54->isHidden());
        f.Image6Click();
        QVERIFY(f.Panel54->isVisible());
        PlatnoCrtanja* c = f.MyCanvas;
        QVERIFY(c);
        QCOMPARE(c->slika().pixelColor(5, 5), QColor(Qt::white));

        f.ToolTriangle->click();
        prevuci(c, QPoint(100, 50), QPoint(200, 150));
        QCOMPARE(c->slika().pixelColor(150, 50), QColor(Qt::black));
        f.LineColorColorChanged(Qt::red);
        f.ToolFill->click();
        klik(c, QPoint(150, 120));
        QCOMPARE(c->slika().pixelColor(150, 120), QColor(Qt::red));
        QCOMPARE(c->slika().pixelColor(20, 20), QColor(Qt::white));
        f.ToolColorDropper->click();
        klik(c, QPoint(150, 50));
        QCOMPARE(f.LineColor->property("boja").value<QColor>(), QColor(Qt::black));

        const QString ime = m_dir.filePath(QStringLiteral("lobi"));
        f.izaberiCrtezZaSnimanje = [&](QWidget*) { return ime; };
        f.btnSaveClick();
        const QImage sacuvano(ime + QStringLiteral(".png"));
        QCOMPARE(sacuvano.pixelColor(150, 120), QColor(Qt::red));

        f.izaberiCrtezZaOtvaranje = [&](QWidget*) { return m_dir.filePath(QStringLiteral("nema.png")); };
        f.btnOpenClick();
        QCOMPARE(poruke.poslednji(), QStringLiteral("File is not found. You will have to open an existing file."));

        f.Image6Click();
        QVERIFY(f.Panel54->isHidden());
        QVERIFY(!f.MyCanvas);
        FRacun = nullptr;
    }

    // The start page's scribble pad: the pencil draws on its page, the pen's
    // width and colour take effect, "New" gives a white page of the screen's
    // size again.  The editor's pen is not touched.
    void skicaNaPocetnoj()
    {
        QVERIFY(pripremi());
        Poruke::Snimac poruke;
        TFRacun f;
        FRacun = &f;
        f.pokreni(Sesija{QStringLiteral("konobar"), 0, true});
        PlatnoCrtanja* c = f.PaintBox1;
        QVERIFY(c);
        QCOMPARE(c->parentWidget(), f.Pocetna);
        QCOMPARE(c->slika().size(), QGuiApplication::primaryScreen()->size());
        QCOMPARE(c->alat(), Crtanje::Alat::Olovka);
        QCOMPARE(f.SpinEdit1->value(), 1);

        prevuci(c, QPoint(10, 20), QPoint(60, 20));
        QCOMPARE(c->slika().pixelColor(35, 20), QColor(Qt::black));
        QCOMPARE(c->slika().pixelColor(35, 23), QColor(Qt::white));

        f.SpinEdit1->setValue(9);
        f.izaberiBojuLinije = [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(Qt::red)); };
        f.ColorButton1->click();
        prevuci(c, QPoint(10, 80), QPoint(60, 80));
        QCOMPARE(c->slika().pixelColor(35, 83), QColor(Qt::red));
        QCOMPARE(c->slika().pixelColor(35, 20), QColor(Qt::black));
        QCOMPARE(f.LineColor->property("boja").value<QColor>(), QColor(Qt::black));

        f.btnNew->click();
        QCOMPARE(c->slika().size(), QGuiApplication::primaryScreen()->size());
        QCOMPARE(c->slika().pixelColor(35, 20), QColor(Qt::white));
        QCOMPARE(c->slika().pixelColor(35, 80), QColor(Qt::white));
        // The pen keeps its colour on the new page.
        prevuci(c, QPoint(10, 120), QPoint(60, 120));
        QCOMPARE(c->slika().pixelColor(35, 120), QColor(Qt::red));
        FRacun = nullptr;
    }
};

QTEST_MAIN(TstCrtanje)
#include "tst_crtanje.moc"
