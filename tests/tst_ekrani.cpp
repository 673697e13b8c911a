// Every screen and dialog at 1280 × 1024, opened as the program opens them
// on the demo house of a first start: no shown button, key or entry field
// smaller than a finger, no caption or column title that does not fit.
// The few deliberate exceptions are listed below with their reasons.

#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/dokumenti/kod_fgotovinskiracun.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/raspored/kod_frezervacije.h"
#include "kod/ekrani/roba/kod_f_prijem_robe.h"
#include "kod/ekrani/roba/kod_fartikli.h"
#include "kod/ekrani/roba/kod_fnormativi.h"
#include "kod/ekrani/zajednicko/izbor_foldera.h"
#include "kod/ekrani/roba/kod_fkrajdana_cene.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/happy_hour_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/izvestaj_pregled.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/demo_start.h"
#include "podrska/modalno.h"
#include "podrska/raspored.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeView>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What is left as it is, on purpose (screen, start of the finding).
struct Izuzetak {
    const char* ekran;
    const char* nalaz;
    const char* zasto;
};
const Izuzetak IZUZECI[] = {
    // An article button draws its caption itself, in a smaller type or on
    // two lines, cut only as a last resort.
    {"", "caption Notebook3/SpeedButton", "article buttons fit their own captions"},
    {"", "caption Notebook5/SpeedButton", "article buttons fit their own captions"},
    // The deletion password panel keeps its digits in one row: it stays low
    // so the bill grid above it keeps six rows at 1280 x 1024.
    {"FRacun/storno", "digit pad Panel82/", "one low row under the bill grid"},
    // The sales screen's bill grid keeps the rows it is laid out with: six
    // bill rows and the deletion panel at 1280 x 1024.
    {"", "row Panel9/DBGrid1", "the bill's rows as the sales screen lays them out"},
    // The keyboard's top row is a typewriter's digit row, not a pad.
    {"FTastatura", "digit pad FTastatura/", "a keyboard's digit row"},
    {"FDostava/tastatura", "digit pad FTastatura/", "a keyboard's digit row"},
};

bool izuzet(const QString& ekran, const QString& nalaz)
{
    for (const Izuzetak& i : IZUZECI)
        if ((!*i.ekran || ekran == QLatin1String(i.ekran)) && nalaz.startsWith(QLatin1String(i.nalaz)))
            return true;
    return false;
}

} // namespace

class TstEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dom;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_racun;
    QStringList m_poruke1;   // the first start's passwords and codes
    QStringList m_nalazi;

    void proveri(QWidget* w, const QString& ekran)
    {
        // The whole window on the screen: what lies past its edge cannot be reached.
        const QSize prozor = w->window()->minimumSizeHint().expandedTo(w->window()->minimumSize());
        if (prozor.width() > 1280 || prozor.height() > 1024)
            m_nalazi << QStringLiteral("%1: window needs %2x%3").arg(ekran).arg(prozor.width()).arg(prozor.height());
        for (const QString& n : Raspored::premalo(w) + Raspored::brojcanici(w))
            if (!izuzet(ekran, n))
                m_nalazi << ekran + QStringLiteral(": ") + n;
        // A tab not chosen is drawn lower than its place (the chosen one
        // stands out above it): what a finger sees of it is a key high.
        for (QTabBar* tb : w->findChildren<QTabBar*>()) {
            if (tb->window() != w->window() || !tb->isVisibleTo(w) || tb->count() < 2)
                continue;
            const QImage slika = tb->grab().toImage();
            for (int i = 0; i < tb->count(); ++i) {
                if (i == tb->currentIndex() || !tb->isTabVisible(i))
                    continue;
                const QRect g = tb->tabRect(i);
                const int x = g.center().x() * slika.width() / std::max(1, tb->width());
                const QRgb pozadina = slika.pixel(x, 0);
                int vrh = 0;
                while (vrh < slika.height() - 1 && slika.pixel(x, vrh) == pozadina)
                    ++vrh;
                const int visina = (g.bottom() + 1) * slika.height() / std::max(1, tb->height()) - vrh;
                if (visina < Raspored::NAJMANJE)
                    m_nalazi << QStringLiteral("%1: tab %2 \"%3\" drawn %4 px high")
                                    .arg(ekran, tb->objectName().isEmpty() ? tb->parentWidget()->objectName() : tb->objectName(),
                                         tb->tabText(i)).arg(visina);
            }
        }
        // A page that scrolls runs down, never past its right edge: what
        // lies there (a column's title, its options) is cut off.
        for (QScrollArea* a : w->findChildren<QScrollArea*>())
            if (a->window() == w->window() && a->isVisibleTo(w) && a->horizontalScrollBar()->maximum() > 0)
                m_nalazi << QStringLiteral("%1: %2 runs %3 px past its right edge")
                                .arg(ekran, a->objectName()).arg(a->horizontalScrollBar()->maximum());
    }

    // The items of a pop-up menu (and of its submenus) a finger's height.
    void proveriMeni(QMenu* m, const QString& ekran)
    {
        QVERIFY2(m, qPrintable(ekran));
        m->ensurePolished();
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const int visina = m->actionGeometry(a).height();
            if (visina < 40)
                m_nalazi << QStringLiteral("%1: menu item \"%2\" %3 px high").arg(ekran, a->text()).arg(visina);
            if (a->menu())
                proveriMeni(a->menu(), ekran);
        }
    }

    // Every other menu `w` holds (a calendar's month menu too), each with its submenus.
    void ostaliMeniji(QWidget* w, const QString& ekran, const QList<QMenu*>& provereni)
    {
        for (QMenu* m : w->findChildren<QMenu*>()) {
            if (qobject_cast<QMenu*>(m->parentWidget()) || provereni.contains(m))
                continue;
            const QString ime = m->objectName().isEmpty() && m->parentWidget() ? m->parentWidget()->objectName()
                                                                               : m->objectName();
            proveriMeni(m, ekran + u'/' + ime);
        }
    }

    // Each page of every page stack and tab set the window shows, in turn,
    // and on each page the pages of the stacks and tab sets it holds.
    void svakaStrana(QWidget* w, const QString& ekran)
    {
        proveri(w, ekran);
        straneU(w, w, ekran);
    }

    void straneU(QWidget* w, QWidget* okvir, const QString& ekran)
    {
        // The page sets shown now, each with the name of its page i.
        QList<std::pair<QWidget*, std::function<QString(int)>>> skupovi;
        for (QStackedWidget* s : okvir->findChildren<QStackedWidget*>())
            if (s->isVisibleTo(w) && s->count() > 1 && !qobject_cast<QTabWidget*>(s->parentWidget()))
                skupovi.append({s, [s](int i) {
                                    return s->widget(i)->objectName().isEmpty() ? QString::number(i)
                                                                                : s->widget(i)->objectName();
                                }});
        for (QTabWidget* t : okvir->findChildren<QTabWidget*>())
            if (t->isVisibleTo(w) && t->count() > 1)
                skupovi.append({t, [t](int i) { return t->tabText(i); }});
        for (const auto& [skup, naziv] : skupovi) {
            auto* s = qobject_cast<QStackedWidget*>(skup);
            auto* t = qobject_cast<QTabWidget*>(skup);
            const int broj = s ? s->count() : t->count();
            const int bilo = s ? s->currentIndex() : t->currentIndex();
            for (int i = 0; i < broj; ++i) {
                if (i == bilo)
                    continue;
                s ? s->setCurrentIndex(i) : t->setCurrentIndex(i);
                const QString ime = ekran + u'/' + naziv(i);
                proveri(w, ime);
                straneU(w, s ? s->widget(i) : t->widget(i), ime);
            }
            s ? s->setCurrentIndex(bilo) : t->setCurrentIndex(bilo);
        }
    }

    // Every shown cell of a grid's rows shows its whole text, drawn bold as
    // the chosen row draws it (a time cut to "2026-12-14 11:16:" reads as
    // another time).
    void proveriCelije(QTableView* g, const QString& ekran)
    {
        QVERIFY2(g && g->model() && g->model()->rowCount() > 0, qPrintable(ekran));
        proveriCelije(g, QModelIndex(), [g](int k) { return g->columnWidth(k); },
                      [g](int k) { return g->isColumnHidden(k); }, 0, true, ekran);
    }
    void proveriCelije(QTreeView* g, const QString& ekran)
    {
        QVERIFY2(g && g->model() && g->model()->rowCount(g->rootIndex()) > 0, qPrintable(ekran));
        // A file's name stands after its icon; the chosen row is not bold.
        proveriCelije(g, g->rootIndex(), [g](int k) { return g->columnWidth(k); },
                      [g](int k) { return g->isColumnHidden(k); }, g->iconSize().width() + 4, false, ekran);
    }
    void proveriCelije(QAbstractItemView* g, const QModelIndex& koren, const std::function<int(int)>& sirina,
                       const std::function<bool(int)>& skrivena, int ikona, bool podebljano,
                       const QString& ekran)
    {
        QApplication::processEvents();
        const QAbstractItemModel* m = g->model();
        const int okvir = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int r = 0; r < m->rowCount(koren); ++r)
            for (int k = 0; k < m->columnCount(koren); ++k) {
                const QModelIndex i = m->index(r, k, koren);
                const QString t = i.data().toString();
                if (skrivena(k) || t.isEmpty())
                    continue;
                QFont f = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>().resolve(g->font()) : g->font();
                f.setBold(podebljano);
                const int treba = QFontMetrics(f).horizontalAdvance(t) + okvir
                                  + (i.data(Qt::DecorationRole).isValid() ? ikona : 0);
                if (treba > sirina(k))
                    m_nalazi << QStringLiteral("%1: cell %2 \"%3\" needs %4, has %5")
                                    .arg(ekran, g->objectName(), t).arg(treba).arg(sirina(k));
            }
    }

    void uModalnom(const std::function<void()>& otvori, const std::function<void(QWidget*)>& u)
    {
        QVERIFY(Modalno::uModalnom(otvori, u));
    }

    TFRacun* prodaja() { return m_racun.get(); }

    void zaduziSto(int sto)
    {
        const QString sifra = DemoStart::vrednost(m_poruke1, QStringLiteral("Šifra konobara Ana: "));
        QVERIFY(!sifra.isEmpty());
        uModalnom([this, sto] { prodaja()->S1Click(sto); }, [&](QWidget* d) {
            proveri(d, QStringLiteral("FKONOBARIznesi"));
            for (const QChar c : sifra)
                d->findChild<QPushButton*>(Modalno::tasterSifre(c))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        });
    }

    void dodajArtikle()
    {
        const QSqlDatabase db = m_dm->veza();
        for (const char* naziv : {"Espresso", "Jelen 0.5", "Pljeskavica"}) {
            const int d = Sala::dugmeArtikla(db, QString::fromUtf8(naziv));
            QVERIFY2(d > 0 && prodaja()->dugmad()->dugmeWidget(d), naziv);
            prodaja()->dugmad()->dugmeWidget(d)->click();
        }
    }

    void gotovo()
    {
        const QStringList n = m_nalazi;
        m_nalazi.clear();
        // One line each: a long list would be cut in the failure's text.
        for (const QString& x : n)
            qWarning("%s", qPrintable(x));
        QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("%1 findings, listed above").arg(n.size())));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
        m_dom = std::make_unique<QTemporaryDir>();
        DemoStart::Rezultat r = DemoStart::pokreni(*m_dom);
        QVERIFY2(r.greska.isEmpty(), qPrintable(r.greska));
        m_poruke1 = r.poruke;
        m_dm = std::move(r.dm);
        STANJE() = StanjeProdaje();
        m_poruke = std::make_unique<Poruke::Snimac>();
        m_racun = std::make_unique<TFRacun>();
        FRacun = m_racun.get();
        m_racun->pokreni(Sesija{QStringLiteral("administrator"), 1, true});
        QVERIFY(QTest::qWaitForWindowExposed(m_racun.get()));
    }

    void cleanupTestCase()
    {
        FRacun = nullptr;
        m_racun.reset();
        m_dm.reset();
    }

    void prijava()
    {
        TFPrijava p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        proveri(&p, QStringLiteral("FPrijava"));
        gotovo();
    }

    // The floor, the lobby toolbox and the drawing tools.
    void mapa()
    {
        TFRacun* f = prodaja();
        proveri(f, QStringLiteral("FRacun/mapa"));
        // The happy-hour bar, as the screen shows it while the feature is
        // on, beside the company name.
        QVERIFY(!f->Panel24->Label100->text().isEmpty());
        f->Panel24->Label130->setText(HappyHourPosao::natpis(QStringLiteral("17:00"), QStringLiteral("19:00")));
        f->Panel24->Panel61->show();
        proveri(f, QStringLiteral("FRacun/happy hour"));
        f->Panel24->Panel61->hide();
        f->Panel1->OPCIJA32->click();
        proveri(f, QStringLiteral("FRacun/lobi"));
        f->Panel1->OPCIJA32->click();
        proveriMeni(f->PopupMenu2, QStringLiteral("FRacun/Meni"));
        ostaliMeniji(f, QStringLiteral("FRacun"), {f->PopupMenu2});
        // The drawing editor's tools, and the start page with its scribble pad.
        emit f->Panel24->crtanjeTapnuto();
        proveri(f, QStringLiteral("FRacun/crtanje"));
        emit f->Panel24->crtanjeTapnuto();
        emit f->Panel24->naPocetnu();
        proveri(f, QStringLiteral("FRacun/pocetna"));
        f->OPCIJA5Click();
        gotovo();
    }

    // A claimed table with a round, its panels and dialogs.
    void racun()
    {
        TFRacun* f = prodaja();
        zaduziSto(3);
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        dodajArtikle();
        proveri(f, QStringLiteral("FRacun/racun"));
        f->Panel9->Prilozi->OPCIJA38->click();   // the side dishes' list
        proveri(f, QStringLiteral("FRacun/prilozi"));
        f->Panel9->Prilozi->OPCIJA38->click();

        f->Panel9->OPCIJA12->click();  // "Šank": an item sent asks for the deletion password
        if (f->Notebook1->currentWidget() != f->Racuni)
            zaduziSto(3);
        f->Panel9->OPCIJA2->click();   // "Storno": the deletion password panel
        proveri(f, QStringLiteral("FRacun/storno"));
        f->Panel9->Panel22->GradBtn13->click();

        f->Panel9->OPCIJA7->click();   // "Podeli račun": the split view
        proveri(f, QStringLiteral("FRacun/podela"));
        f->Panel14->OPCIJA102->click();   // an item in the split part: its rows
        QVERIFY(f->Panel14->DBGrid4->model()->rowCount() > 0);
        proveri(f, QStringLiteral("FRacun/podela/stavka"));
        f->Panel14->OPCIJA105->click();

        uModalnom([f] { f->Panel9->OPCIJA8->click(); }, [this](QWidget* d) { proveri(d, QStringLiteral("FKolicina")); });
        uModalnom([f] { f->Panel9->OPCIJA6->click(); }, [this](QWidget* d) { proveri(d, QStringLiteral("FPopust")); });
        TASTATURA = 0;
        uModalnom([] { TFTastatura::otvori(); }, [this](QWidget* d) { proveri(d, QStringLiteral("FTastatura")); });

        // The payment screen and its panels.
        uModalnom([f] { f->Panel9->OPCIJA13->click(); }, [this](QWidget* d) {
            auto* n = qobject_cast<TFNaplata*>(d);
            QVERIFY(n);
            proveri(n, QStringLiteral("FNaplata"));
            n->GradBtn23->click();
            proveri(n, QStringLiteral("FNaplata/cekanje"));
            n->GradBtn23->click();
            n->GradBtn20->click();
            proveri(n, QStringLiteral("FNaplata/vip"));
            n->GradBtn20->click();
            n->GradBtn12->click();
        });

        // The delivery screen: its pads, the entry row and, a field chosen,
        // the keyboard over it.
        uModalnom([f] { TFDostava::otvori({3, STANJE().RACUN, false}); }, [this](QWidget* d) {
            auto* x = qobject_cast<TFDostava*>(d);
            QVERIFY(x);
            proveri(x, QStringLiteral("FDostava"));
            x->GradBtn26->click();
            proveri(x, QStringLiteral("FDostava/vozac"));
            x->OPCIJA8->click();
            proveri(x, QStringLiteral("FDostava/vreme"));
            QTest::keyClick(x->Edit10, Qt::Key_Return);
            proveri(x, QStringLiteral("FDostava/unos"));
            QTest::mouseClick(x->Edit14, Qt::LeftButton);
            uModalnom([x] { x->TasterT->click(); }, [this, x](QWidget* k) {
                QCOMPARE(Tastatura::polje(TASTATURA), x->Edit14);
                proveri(k, QStringLiteral("FDostava/tastatura"));
            });
        });
        gotovo();
    }

    void krajDana()
    {
        TFRacun* f = prodaja();
        // Back to the tables when an earlier test left one open (the open
        // table's page is built at its first use).
        if (f->Panel9)
            f->Panel9->OPCIJA5->click();
        // A paid bill of the day in progress: the day page lists its waiter,
        // the bill and its item.
        const QSqlDatabase db = m_dm->veza();
        const QDateTime sada = Sat::sada();
        const QVariantMap racun{{QStringLiteral("D"), sada.date()}, {QStringLiteral("V"), sada.time()},
                                {QStringLiteral("K"), Sala::broj(db, QStringLiteral("SELECT MIN(rbr) FROM konobar"))},
                                {QStringLiteral("A"), Sala::broj(db, QStringLiteral("SELECT MIN(rbr) FROM artikli"))}};
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, STO, Ukupno, Kes, RacunNaplatio,"
            " Naplaceno, BrKase) VALUES (9001, :D, :V, 3, 250, 250, :K, 1, 1)"), racun);
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, Tura, STO, KONOBAR)"
            " VALUES (9001, :A, 1, 250, 250, 1, 3, :K)"), racun);
        // An item deleted from a bill, for the deletions' review.
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO, BrDok,"
            " STO, Sank) VALUES ('Jelen 0.5', 1, 280, 'Ana', 'Ana', '2026-12-14 11:16:42', 9001, 3, 1)"));
        uModalnom([f] { f->Panel1->OPCIJA20->click(); }, [this](QWidget* d) {
            svakaStrana(d, QStringLiteral("FKrajDana"));
            // The deletions' review with its row.
            auto* kd0 = qobject_cast<TFKrajDana*>(d);
            QVERIFY(kd0);
            kd0->OPCIJA35->click();
            auto* brisanja = d->findChild<QWidget*>(QStringLiteral("Brisanja"));
            QVERIFY(brisanja && brisanja->isVisible());
            proveri(d, QStringLiteral("FKrajDana/brisanja"));
            proveriCelije(brisanja->findChild<QTableView*>(QStringLiteral("DBGrid10")), QStringLiteral("FKrajDana/brisanja"));
            // The scrolling title line keeps clear of the pictures (or the
            // maker's name) at its sides: its cut text never meets them.
            auto* kd = qobject_cast<TFKrajDana*>(d);
            QVERIFY(kd);
            const auto x = [kd](const QWidget* w) { return w->mapTo(kd, QPoint()).x(); };
            const int levo = x(kd->Panel98) - (x(kd->Image22) + kd->Image22->width());
            const int desno = x(kd->Image23) - (x(kd->Panel98) + kd->Panel98->width());
            if (std::min(levo, desno) < 12)
                m_nalazi << QStringLiteral("FKrajDana: title line Panel98 %1 px from Image22, %2 px from Image23")
                                .arg(levo).arg(desno);
            // Its text on the line of the captions beside it.
            const auto sredina = [kd](const QWidget* w) { return w->mapTo(kd, w->rect().center()).y(); };
            if (std::abs(sredina(kd->Label151) - sredina(kd->Image22)) > 1)
                m_nalazi << QStringLiteral("FKrajDana: title text's middle at %1, Image22's at %2")
                                .arg(sredina(kd->Label151)).arg(sredina(kd->Image22));
            proveriMeni(d->findChild<QMenu*>(QStringLiteral("PopupMenu1")), QStringLiteral("FKrajDana/Prodato na dan"));
            // The price page's menu, opened as a percentage opens it.
            auto* cene = d->findChild<StranaCena*>();
            QVERIFY(cene);
            cene->FloatSpinEdit12->setValue(10);
            cene->OPCIJA106->click();
            QTRY_VERIFY(cene->PopupMenu6->isVisible());
            proveriMeni(cene->PopupMenu6, QStringLiteral("FKrajDana/Cene"));
            cene->PopupMenu6->hide();
            cene->FloatSpinEdit12->setValue(0);
            ostaliMeniji(d, QStringLiteral("FKrajDana"),
                         {d->findChild<QMenu*>(QStringLiteral("PopupMenu1")), cene->PopupMenu6});
        });
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavkedelete WHERE BrDok = 9001"));
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 9001"));
        Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta = 9001"));
        gotovo();
    }

    void servis()
    {
        TFRacun* f = prodaja();
        const QString lozinka = DemoStart::vrednost(m_poruke1, QStringLiteral("Lozinka za servis (Podešavanja): "));
        QVERIFY(!lozinka.isEmpty());
        uModalnom([f] { f->Panel1->OPCIJA29->click(); }, [&](QWidget* d) {
            auto* s = qobject_cast<TFServis*>(d);
            QVERIFY(s);
            proveri(s, QStringLiteral("FServis/lozinka"));
            s->Edit12->setText(lozinka);
            s->OPCIJA22->click();
            svakaStrana(s, QStringLiteral("FServis"));
            // The company data screen its "Firma" page opens.
            uModalnom([s] { s->PodaciOKorisniku->click(); }, [this](QWidget* d) { proveri(d, QStringLiteral("FFirma")); });
        });
        gotovo();
    }

    // The print dialog of a report's preview, where a report is also
    // written to a PDF file: finger-sized, and its file in the program's
    // export folder.
    void pdf()
    {
        Izvestaj izv;
        izv.postaviIzvor(QStringLiteral("proba.lrf"), QStringLiteral("papir: A4\n---\nProba"));
        QVERIFY(izv.pripremi());
        uModalnom([&] { IzvestajPregled(izv, prodaja()).exec(); }, [&](QWidget* d) {
            uModalnom([d] { d->findChild<QAction*>(QStringLiteral("Stampaj"))->trigger(); }, [&](QWidget* s) {
                proveri(s, QStringLiteral("Stampa"));
                auto* fajl = s->findChild<QLineEdit*>(QStringLiteral("filename"));
                QVERIFY(fajl);
                QCOMPARE(fajl->text(), Putanje::izvoz() + QStringLiteral("/proba.pdf"));
                QVERIFY(QFileInfo(Putanje::izvoz()).isDir());
            });
        });
        gotovo();
    }

    void ostali()
    {
        TFRacun* f = prodaja();
        // The reservations as the sales screen prepares them, shown without
        // waiting in them; the invoice and issued-bills screens stay open,
        // modal, over the sales screen once opened.
        TFRezervacije* r = TFRezervacije::pripremi(f);
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r));
        proveri(r, QStringLiteral("FRezervacije"));
        r->hide();
        f->Panel1->OPCIJA14->click();
        TFGotovinskiRacun* g = TFGotovinskiRacun::instanca(f);
        QTRY_VERIFY(g->isVisible());
        proveri(g, QStringLiteral("FGotovinskiRacun"));
        g->close();
        TFIzdatiRacun::otvori(f, m_dm->veza(), false);
        TFIzdatiRacun* i = TFIzdatiRacun::instanca(f);
        QTRY_VERIFY(i->isVisible());
        proveri(i, QStringLiteral("FIzdatiRacun"));
        i->close();
        // The lists a finger chooses rows in: the goods receipt's articles,
        // the article picker, the recipes and the folder chooser.
        {
            TF_Prijem_Robe p(f);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.SpeedButton5->click();
            p.SpeedButton4->click();
            QVERIFY(p.StringGrid1->rowCount() > 0);
            proveri(&p, QStringLiteral("F_Prijem_Robe"));
        }
        {
            Tfartikli a(m_dm->veza(), ArtikliIzborPosao::Mod::Prijem, f);
            a.show();
            QVERIFY(QTest::qWaitForWindowExposed(&a));
            QVERIFY(a.DBGrid3->model()->rowCount() > 0);
            proveri(&a, QStringLiteral("Fartikli"));
        }
        {
            TFNormativi n(m_dm->veza(), f);
            n.show();
            QVERIFY(QTest::qWaitForWindowExposed(&n));
            QVERIFY(n.DBGrid2->model()->rowCount() > 0);
            proveri(&n, QStringLiteral("FNormativi"));
        }
        {
            std::unique_ptr<QFileDialog> d(IzborFoldera::napravi(f, m_dom->path()));
            QDir(m_dom->path()).mkpath(QStringLiteral("izbor/a"));
            d->setDirectory(m_dom->filePath(QStringLiteral("izbor")));
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(lista);
            QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) > 0);
            proveri(d.get(), QStringLiteral("IzborFoldera"));
        }
        {
            // The backup's chooser in details: a file's size and date whole.
            QDir(m_dom->path()).mkpath(QStringLiteral("bekapi"));
            QFile bekap(m_dom->filePath(QStringLiteral("bekapi/lotvar_15.12.2026.sql")));
            QVERIFY(bekap.open(QIODevice::WriteOnly));
            bekap.write(QByteArray(105 * 1024 + 17, 'x'));
            bekap.close();
            std::unique_ptr<QFileDialog> d(IzborFoldera::napravi(f, m_dom->filePath(QStringLiteral("bekapi"))));
            d->setOption(QFileDialog::ShowDirsOnly, false);
            d->setFileMode(QFileDialog::ExistingFile);
            d->setViewMode(QFileDialog::Detail);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            auto* detalji = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(detalji);
            QTRY_VERIFY(detalji->model()->rowCount(detalji->rootIndex()) > 0);
            proveri(d.get(), QStringLiteral("IzborFoldera/Detalji"));
            proveriCelije(detalji, QStringLiteral("IzborFoldera/Detalji"));
        }
        gotovo();
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!Modalno::ekran1280(dir.path()))
        return 1;
    // The file dialogs as on a till that never had one open: no columns
    // sized by an earlier run's saved state.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    StilDodira::primeni();   // the program's look
    TstEkrani t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ekrani.moc"
