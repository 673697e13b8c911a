// The sales window on a 1280 × 1024 screen: it lies inside the screen with
// its clock, version and command bar, the open table and its split view do
// not widen it, the staff-code dialog's keys lie whole inside it; and the
// program's menu (the tray icon's, or the screen's own button where the
// desktop has no tray): "Zatvori aplikaciju", "Maximize", "Mminimize" and
// the administrator's outside program.

#include "kod/ekrani/zajednicko/stil_dodira.h"
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/baza/skup_model.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/ekran/poruke.h"
#include "platforma/pokretac.h"
#include "platforma/rezolucija.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/modalno.h"
#include "podrska/raspored.h"
#include "podrska/testbaza.h"
#include "podrska/tihi_proksi.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QPixmap>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const Sesija KONOBAR{QStringLiteral("konobar"), 0, true};
const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

QSqlDatabase db() { return DM->veza(); }

// Where a widget lies on the screen.
QRect naEkranu(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

class TstFRacunProzor : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;

    // The settings file; with the attendance check on, "Prijava zaposlenih"
    // shows too.
    void ini(const QString& prisustvo = QStringLiteral("1"))
    {
        TestBaza::upisiIni(m_dir.path());
        QFile f(m_dir.filePath(QStringLiteral("Lotvar.ini")));
        QVERIFY(f.open(QIODevice::Append));
        f.write(QStringLiteral("[BrojKase]\r\ntxt=1\r\n[NaplataLounge]\r\ntxt=1\r\n[COMMAND_BAR]\r\ntxt=0\r\n"
                               "[IDEMINUS]\r\ntxt=0\r\n[ISTI_KONOBAR]\r\ntxt=0\r\n[PROVERA_PRISUTNOSTI]\r\ntxt=%1\r\n"
                               "[DG_LOUNGE]\r\nrbr=1\r\n[DG_ZADUZENJE_KONOBARA]\r\nrbr=1\r\n")
                    .arg(prisustvo)
                    .toUtf8());
    }

    TFRacun* forma(const Sesija& s = KONOBAR)
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(s);
        return QTest::qWaitForWindowExposed(m_forma.get()) ? m_forma.get() : nullptr;
    }

    // Taps table `sto` and claims it with the code 1111 on the staff-code
    // dialog; returns the first of the dialog's keys that lies outside it or
    // over another (empty when all lie whole and apart).
    QString zaduziSto(TFRacun* f, int sto)
    {
        QString izvan = QStringLiteral("no staff-code dialog");
        QTimer::singleShot(0, this, [&izvan] {
            auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
            if (!d)
                return;
            izvan = Raspored::dugmeIzvan(d);
            for (int i = 0; i < 4; ++i)
                d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        });
        f->S1Click(sto);
        return izvan;
    }

    // Every one of `kontrole` lies inside the available screen.
    static void uEkranu(const QList<QWidget*>& kontrole)
    {
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* w : kontrole) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            QVERIFY2(ekran.contains(naEkranu(w)),
                     qPrintable(QStringLiteral("%1 na %2,%3 %4×%5, ekran %6×%7")
                                    .arg(w->objectName()).arg(naEkranu(w).x()).arg(naEkranu(w).y())
                                    .arg(w->width()).arg(w->height()).arg(ekran.width()).arg(ekran.height())));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
    }

    void init()
    {
        TestBaza::isprazni(db());
        m_poruke.reset(new Poruke::Snimac);
        STANJE() = StanjeProdaje();
        ini();
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (konobar, lozinka, Indikator) VALUES ('Marko', '1111', 0)"));
        for (int s = 1; s <= 10; ++s)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, 0, 1)"),
                         {{QStringLiteral("S"), s}});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (1, 'Sala')"));
        for (int i = 1; i <= 3; ++i) {
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO artikli (Naziv, VrstaArtikli, MPCena, Tarifa, PDV, Aktivan)"
                                              " VALUES (:N, 1, 150, 3, 20, 1)"),
                         {{QStringLiteral("N"), QStringLiteral("Artikal %1").arg(i)}});
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :N, :R)"),
                         {{QStringLiteral("R"), i}, {QStringLiteral("N"), QStringLiteral("Artikal %1").arg(i)}});
        }
    }

    void cleanup()
    {
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // An idle till whose server falls silent (no reset: a cable pulled
    // beyond the switch) says so above its page at the clock's next tick,
    // without its window waiting on the network, and once the server
    // answers again the notice goes at a later tick by itself.
    void tihServerNaSatu()
    {
        TFRacun* f = forma();
        QVERIFY(f);
        auto* nemaVeze = f->findChild<QLabel*>(QStringLiteral("NemaVeze"));
        QVERIFY(nemaVeze);
        QVERIFY(nemaVeze->isHidden());
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        m_dm->otvori(proksi.postavke());
        // The clock's ticks each past the keep-alive's period.
        TDM::periodOdrzavanja = 0;
        const auto nazad = qScopeGuard([&] {
            TDM::periodOdrzavanja = TDM::ODRZAVANJE_MS;
            proksi.utisaj(false);
            m_dm->otvori(TestBaza::veza());
        });
        QTRY_VERIFY(m_dm->odrziVezu(0));
        proksi.utisaj(true, false);
        f->Timer1Timer();
        QVERIFY(nemaVeze->isVisibleTo(f));
        QCOMPARE(nemaVeze->text(), Baza::PORUKA_NEMA_VEZE);
        proksi.utisaj(false);
        QTRY_VERIFY_WITH_TIMEOUT((f->Timer1Timer(), nemaVeze->isHidden()), 30000);
    }

    // A server fallen silent (no reset) is shown within seconds whatever
    // the keep-alive's period and the clock's minute: the watch asks on a
    // thread of its own and the screen reads its finding every second.  A
    // table tap meanwhile says why nothing happens instead of waiting on
    // the network, and once the server answers the line goes by itself.
    void tihServerOdmah()
    {
        TFRacun* f = forma();
        QVERIFY(f);
        auto* nemaVeze = f->findChild<QLabel*>(QStringLiteral("NemaVeze"));
        QVERIFY(nemaVeze);
        TihiProksi proksi(quint16(TestBaza::veza().port));
        QVERIFY(proksi.port() != 0);
        m_dm->otvori(proksi.postavke());
        // Should the tap wait on the network anyway, the network speaks
        // again after a while from another thread, so the test ends (and
        // fails).
        std::atomic<bool> gotovo{false}, spaseno{false};
        std::thread spas;
        const auto nazad = qScopeGuard([&] {
            gotovo = true;
            if (spas.joinable())
                spas.join();
            proksi.utisaj(false);
            m_dm->otvori(TestBaza::veza());
        });
        QTRY_VERIFY(m_dm->odrziVezu(0));
        QTRY_VERIFY(nemaVeze->isHidden());

        proksi.utisaj(true, false);
        spas = std::thread([&] {
            QDeadlineTimer rok(15000);
            while (!gotovo.load() && !rok.hasExpired())
                QThread::msleep(20);
            if (!gotovo.load()) {
                spaseno = true;
                proksi.utisaj(false);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(nemaVeze->isVisibleTo(f), 10000);
        QCOMPARE(nemaVeze->text(), Baza::PORUKA_NEMA_VEZE);
        m_poruke->obrisi();
        // (A staff-code dialog, were it opened, closed again.)
        QTimer::singleShot(0, this, [] {
            if (QWidget* d = QApplication::activeModalWidget())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        f->S1Click(2);
        QVERIFY(!spaseno.load());
        QCOMPARE(m_poruke->tekstovi, QStringList{Baza::PORUKA_NEMA_VEZE});
        gotovo = true;
        spas.join();

        proksi.utisaj(false);
        QTRY_VERIFY_WITH_TIMEOUT(nemaVeze->isHidden(), 10000);
        QVERIFY(!spaseno.load());
    }

    // The map with its header, every button of the command bar and the
    // status bar.
    void mapaUEkranu()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        QVERIFY(f);
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(f->frameGeometry(), ekran);
        QVERIFY(f->Panel1->isVisible());
        KomandnaTraka* k = f->Panel1;
        uEkranu({f->Panel24->VREME, f->Panel24->DATUM, f->Panel24->Label100, f->Panel17->Label102, f->Panel17->Label112, k, k->OPCIJA14,
                 k->OPCIJA32, k->OPCIJA20, k->OPCIJA33, k->OPCIJA36, f->Panel17});
    }

    // The open table with a bill, then its split view: the window keeps the
    // screen's size.
    void racunUEkranu()
    {
        ini(QStringLiteral("0"));
        TFRacun* f = forma();
        QVERIFY(f);
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        // The staff-code dialog's keys lie whole inside it and apart.
        const QString izvan = zaduziSto(f, 3);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        f->dugmad()->dugmeWidget(1)->click();
        QCOMPARE(f->pregled().stavke().brojRedova(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(f->frameGeometry(), ekran);
        uEkranu({f->Panel9->OPCIJA13, f->Panel9->OPCIJA5, f->Panel9->OPCIJA7, f->Panel9->UKUPNO, f->OPCIJA10, f->OPCIJA11, static_cast<QWidget*>(f->dugmad())});
        if (QTest::currentTestFailed())
            return;

        f->Panel9->OPCIJA7->click();
        QCoreApplication::processEvents();
        QVERIFY(f->Panel14->width() > 0);
        QCOMPARE(f->frameGeometry(), ekran);
        const PanelPodele* p = f->Panel14;
        uEkranu({p->OPCIJA102, p->OPCIJA105, p->GradBtn48, p->GradBtn12, p->UKUPNO_PODELE, f->Panel9->OPCIJA13});
        if (QTest::currentTestFailed())
            return;
        // The split panel takes the article cards' place (beside it they
        // would shrink below a finger's size) until the split view closes.
        for (QWidget* w : {static_cast<QWidget*>(f->dugmad()), static_cast<QWidget*>(f->OPCIJA10),
                           static_cast<QWidget*>(f->OPCIJA11)})
            QVERIFY(!w->isVisible());
        // The room page with its keypad.
        f->Panel14->GradBtn12->click();
        QCoreApplication::processEvents();
        QCOMPARE(f->frameGeometry(), ekran);
        uEkranu({p->Edit4, p->Label90, p->GradBtn46, p->GradBtn47, f->findChild<QWidget*>(QStringLiteral("Button5_0")),
                 p->GradBtn12, f->Panel9->OPCIJA13});
        if (QTest::currentTestFailed())
            return;
        f->Panel14->OPCIJA105->click();
        QCoreApplication::processEvents();
        QCOMPARE(f->frameGeometry(), ekran);
        uEkranu({f->OPCIJA10, f->OPCIJA11, static_cast<QWidget*>(f->dugmad())});
    }

    // The first show fills the screen by the window's own size, not only by
    // a window manager's maximising (a desktop without one keeps the size the
    // window asked for): back to normal it still covers the available area.
    void prviPrikazPuniEkran()
    {
        TFRacun* f = forma();
        QVERIFY(f);
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(f->frameGeometry(), ekran);
        QCOMPARE(f->rezolucijaStarta().nacin, Rezolucija::Nacin::Nista);
        f->showNormal();
        QCoreApplication::processEvents();
        QVERIFY(!f->isMaximized());
        QCOMPARE(f->frameGeometry(), ekran);
    }

    // A run resolution this desktop cannot switch to: the window takes the
    // setting's size with its bar inside, and closing switches nothing.
    void rezolucijaBezPromeneEkrana()
    {
        QFile ini(m_dir.filePath(QStringLiteral("Lotvar.ini")));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("[RezolucijaX_R]\r\ntxt=1200\r\n[RezolucijaY_R]\r\ntxt=900\r\n"
                  "[RezolucijaX]\r\ntxt=1024\r\n[RezolucijaY]\r\ntxt=768\r\n");
        ini.close();
        TFRacun* f = forma(ADMINISTRATOR);
        QVERIFY(f);
        QCOMPARE(f->rezolucijaStarta().nacin, Rezolucija::Nacin::Prozor);
        QCOMPARE(f->frameGeometry(), QRect(0, 0, 1200, 900));
        const QRect prozor = f->frameGeometry();
        for (QWidget* w : QList<QWidget*>{f->Panel1->OPCIJA14, f->Panel1->OPCIJA32, f->Panel1->OPCIJA20, f->Panel1->OPCIJA33, f->Panel24->VREME, f->Panel17})
            QVERIFY2(w->isVisible() && prozor.contains(naEkranu(w)), qPrintable(w->objectName()));
        Pokretac::Snimac pozivi;
        f->close();
        QVERIFY(pozivi.pozivi.isEmpty());
    }

    // The deletion-password panel and the bill grid share the height: with
    // the panel open, and with its change panel, at least six items stay in
    // sight and every key of the panel lies on the screen.
    void lozinkaISestRedova()
    {
        ini(QStringLiteral("0"));
        TFRacun* f = forma();
        QVERIFY(f);
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        zaduziSto(f, 3);
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        for (int i = 0; i < 3; ++i)
            for (int d = 1; d <= 3; ++d)
                f->dugmad()->dugmeWidget(d)->click();
        QVERIFY(f->pregled().stavke().brojRedova() >= 7);
        // Announced items: deleting one takes the password.
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavke SET Sank = 1"));
        f->OPCIJA3Click();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("1");
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM password"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES (:H)"),
                     {{QStringLiteral("H"), Lozinke::hesiraj(QStringLiteral("4711"), 1000)}});
        const auto redova = [f] {
            return f->Panel9->DBGrid1->viewport()->height() / f->Panel9->DBGrid1->verticalHeader()->defaultSectionSize();
        };
        f->Panel9->OPCIJA2->click();
        const PanelLozinke* l = f->Panel9->Panel22;
        QVERIFY(l->maximumHeight() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(f->frameGeometry(), ekran);
        QVERIFY2(redova() >= 6, qPrintable(QString::number(redova())));
        uEkranu({l->Edit6, l->Taster50, f->findChild<QWidget*>(QStringLiteral("Button2_1")),
                 f->findChild<QWidget*>(QStringLiteral("Button2_0")), l->GradBtn14, l->GradBtn36, l->GradBtn24,
                 l->GradBtn13, f->Panel9->OPCIJA13, f->Panel9->OPCIJA5});
        if (QTest::currentTestFailed())
            return;

        // The change panel in its place.
        for (const QChar c : QStringLiteral("4711"))
            f->findChild<QPushButton*>(QStringLiteral("Button2_") + c)->click();
        QVERIFY(f->Panel9->Panel22->GradBtn24->isEnabled());
        f->Panel9->Panel22->GradBtn24->click();
        QVERIFY(f->Panel9->Panel22->Panel23->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(f->frameGeometry(), ekran);
        QVERIFY2(redova() >= 6, qPrintable(QString::number(redova())));
        for (const QLineEdit* e : {f->Panel9->Panel22->Edit8, f->Panel9->Panel22->Edit9})
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->placeholderText()) <= e->width() - 8,
                     qPrintable(e->placeholderText()));
        uEkranu({l->Edit8, l->Edit9, l->Taster51, l->Taster52, f->findChild<QWidget*>(QStringLiteral("Button3_0")),
                 l->GradBtn34, l->GradBtn13});
    }

    // The clock timer hands this till's journal of receipts not recorded to
    // the database, where the other tills read it.
    void tajmerPredajeDnevnik()
    {
        TFRacun* f = forma();
        QVERIFY(f);
        // A receipt kept in the file while the database was away.
        QVERIFY(QDir().mkpath(QFileInfo(NaplataDnevnik::putanja()).absolutePath()));
        QFile dnevnik(NaplataDnevnik::putanja());
        QVERIFY(dnevnik.open(QIODevice::WriteOnly));
        dnevnik.write("2026-12-12 14:30:15\tNEEVIDENTIRAN\t7\t3\t1\tART_100004.xml\tRAC_100004.xml\tkvar\t0\n");
        dnevnik.close();
        QVERIFY(NaplataDnevnik::imaNeposlatih());
        f->Timer1Timer();
        QVERIFY(!NaplataDnevnik::imaNeposlatih());
        QCOMPARE(Baza::vrednost(db(), QStringLiteral(
                     "SELECT CONCAT_WS(' ', Racun, BrojKase, FajlRacuna, Naplacen) FROM naplata_dnevnik")).toString(),
                 QStringLiteral("7 1 RAC_100004.xml 0"));
        QVERIFY(QFile::remove(NaplataDnevnik::putanja()));
    }

    // The program's menu: its lines, where it opens, what each line does.
    void meni()
    {
        QFile ini(m_dir.filePath(QStringLiteral("Lotvar.ini")));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("[Dravun]\r\ntxt=/opt/dravun/Dravun --kasa 1\r\n");
        ini.close();
        TFRacun* f = forma();
        QVERIFY(f);
        QStringList linije;
        for (const QAction* a : f->PopupMenu2->actions())
            linije << a->text();
        QCOMPARE(linije, QStringList({QStringLiteral("Zatvori aplikaciju"), QStringLiteral("Maximize"),
                                      QStringLiteral("Mminimize"), QStringLiteral("_____________________")}));

        // Without a tray (offscreen there is none) the header strip's button
        // opens the same menu.
        QCOMPARE(f->TrayIcon1 != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
        QCOMPARE(f->Panel24->MeniDugme->isVisible(), !QSystemTrayIcon::isSystemTrayAvailable());
        if (f->Panel24->MeniDugme->isVisible()) {
            QCOMPARE(f->Panel24->MeniDugme->text(), QStringLiteral("Meni"));
            f->Panel24->MeniDugme->click();
            QTRY_VERIFY(f->PopupMenu2->isVisible());
            f->PopupMenu2->hide();
        }

        f->MenuItem3->trigger();
        QVERIFY(f->isMinimized());
        f->TrayIcon1Click();
        QVERIFY(!f->isMinimized());
        QVERIFY(f->isMaximized());
        f->TrayIcon1Click();
        QVERIFY(f->isMinimized());
        f->MenuItem2->trigger();
        QVERIFY(f->isMaximized());

        // The outside program: for the administrator only.
        {
            Pokretac::Snimac pozivi;
            f->MenuItem4->trigger();
            QVERIFY(pozivi.pozivi.isEmpty());
        }
        m_forma.reset();
        f = forma(ADMINISTRATOR);
        QVERIFY(f);
        {
            Pokretac::Snimac pozivi;
            f->MenuItem4->trigger();
            QCOMPARE(pozivi.pozivi.size(), 1);
            QCOMPARE(pozivi.pozivi.at(0).program, QStringLiteral("/opt/dravun/Dravun"));
            QCOMPARE(pozivi.pozivi.at(0).argumenti, QStringList({QStringLiteral("--kasa"), QStringLiteral("1")}));
            QVERIFY(!pozivi.pozivi.at(0).cekaj);
        }

        // "Zatvori aplikaciju": the generated mail scripts go, the window closes.
        const QString python = Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Python\\x")).chopped(1);
        QVERIFY(QDir().mkpath(python));
        const QStringList skripte{QStringLiteral("Py_Prodati_Artikli.py"), QStringLiteral("Py_Greska_Api.py"),
                                  QStringLiteral("Py_Sifarnik_Artikli.py"), QStringLiteral("Py_Lager.py")};
        for (const QString& ime : skripte) {
            QFile s(python + ime);
            QVERIFY(s.open(QIODevice::WriteOnly));
        }
        f->MenuItem1->trigger();
        QVERIFY(!f->isVisible());
        QCOMPARE(QDir(python).entryList(QDir::Files), QStringList{QStringLiteral("Py_Lager.py")});
    }

    // The header strip: the small logo logoS.png in Image30 (none: nothing
    // shown), and Image3 takes the waiter to the start page.
    void zaglavlje()
    {
        const QString putanja = Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logoS.png"));
        QFile::remove(putanja);
        TFRacun* f = forma();
        QVERIFY(f);
        QVERIFY(f->Panel24->Image30->pixmap().isNull());
        QVERIFY(QDir().mkpath(QFileInfo(putanja).path()));
        QPixmap logo(240, 88);
        logo.fill(Qt::red);
        QVERIFY(logo.save(putanja, "PNG"));
        f = forma();
        QVERIFY(f);
        QVERIFY(!f->Panel24->Image30->pixmap().isNull());
        QCOMPARE(f->Panel24->Image30->pixmap().size(), QSize(120, 44));
        QVERIFY(f->Panel24->Image30->isVisible());
        QVERIFY(QFile::remove(putanja));

        f->Image20Click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
        QVERIFY(f->Panel24->Image3->isVisible());
        QTest::mouseClick(f->Panel24->Image3, Qt::LeftButton);
        QCOMPARE(f->Notebook1->currentWidget(), f->Pocetna);
    }

    // Each of the strip's controls says its own tap and no other; folded
    // (twice, as the arrangement may do) it comes back at its own height.
    void zaglavljeSignali_data()
    {
        QTest::addColumn<QString>("kontrola");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("firma") << "Label100" << QByteArray(SIGNAL(firmaTapnuta()));
        QTest::newRow("sat") << "VREME" << QByteArray(SIGNAL(satTapnut()));
        QTest::newRow("happy hour") << "Label130" << QByteArray(SIGNAL(happyHourTapnut()));
        QTest::newRow("happy hour, sunce") << "Image26" << QByteArray(SIGNAL(happyHourTapnut()));
        QTest::newRow("crtanje") << "Image6" << QByteArray(SIGNAL(crtanjeTapnuto()));
        QTest::newRow("pocetna") << "Image3" << QByteArray(SIGNAL(naPocetnu()));
        QTest::newRow("meni") << "MeniDugme" << QByteArray(SIGNAL(meni()));
        QTest::newRow("downloads") << "SpeedButton1717" << QByteArray(SIGNAL(preuzimanja()));
        QTest::newRow("predlozi") << "SpeedButton1714" << QByteArray(SIGNAL(predlozi()));
    }

    void zaglavljeSignali()
    {
        QFETCH(QString, kontrola);
        QFETCH(QByteArray, signal);
        QWidget mapa;
        auto* l = new QVBoxLayout(&mapa);
        auto& z = *new Zaglavlje(&mapa);
        l->addWidget(&z);
        l->addStretch(1);
        mapa.resize(1280, 300);
        z.Panel61->show();
        mapa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mapa));
        const QList<QByteArray> svi{SIGNAL(firmaTapnuta()), SIGNAL(satTapnut()), SIGNAL(happyHourTapnut()),
                                    SIGNAL(crtanjeTapnuto()), SIGNAL(naPocetnu()), SIGNAL(meni()),
                                    SIGNAL(preuzimanja()), SIGNAL(predlozi())};
        std::vector<std::unique_ptr<QSignalSpy>> spijuni;
        for (const QByteArray& s : svi)
            spijuni.push_back(std::make_unique<QSignalSpy>(&z, s.constData()));
        auto* w = z.findChild<QWidget*>(kontrola);
        QVERIFY(w);
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
        for (int i = 0; i < svi.size(); ++i)
            QCOMPARE(spijuni[i]->count(), svi[i] == signal ? 1 : 0);

        QCOMPARE(z.height(), 52);
        z.sklopi();
        QTRY_COMPARE(z.height(), 0);
        z.sklopi();
        z.rasklopi();
        QTRY_COMPARE(z.height(), 52);
    }

    // The round buttons: the same rounds keep their buttons (only the choice
    // changes), other rounds get new ones; a tap says its round once.
    void panelRacunaTure_data()
    {
        QTest::addColumn<QList<int>>("pre");
        QTest::addColumn<int>("izabranaPre");
        QTest::addColumn<QList<int>>("ture");
        QTest::addColumn<int>("izabrana");
        QTest::addColumn<bool>("istaDugmad");
        QTest::newRow("iste ture, izbor se skida") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2, 3} << 0 << true;
        QTest::newRow("iste ture, drugi izbor") << QList<int>{1, 2, 3} << 1 << QList<int>{1, 2, 3} << 3 << true;
        QTest::newRow("nova tura") << QList<int>{1, 2} << 2 << QList<int>{1, 2, 3} << 0 << false;
        QTest::newRow("druge ture iste duzine") << QList<int>{1, 2} << 0 << QList<int>{1, 3} << 3 << false;
        QTest::newRow("bez tura") << QList<int>{1, 2} << 1 << QList<int>{} << 0 << false;
    }

    void panelRacunaTure()
    {
        QFETCH(QList<int>, pre);
        QFETCH(int, izabranaPre);
        QFETCH(QList<int>, ture);
        QFETCH(int, izabrana);
        QFETCH(bool, istaDugmad);
        SkupModel model;
        SkupFilter filter;
        filter.setSourceModel(&model);
        PanelRacuna p(nullptr, &model, &filter);
        QCOMPARE(p.objectName(), QStringLiteral("Panel9"));
        p.prikaziTure(pre, izabranaPre);
        QList<QPointer<QPushButton>> stara;
        for (QPushButton* b : p.dugmadTura())
            stara.append(b);
        p.prikaziTure(ture, izabrana);

        const QList<QPushButton*>& dugmad = p.dugmadTura();
        QCOMPARE(dugmad.size(), ture.size());
        QSignalSpy tapovi(&p, &PanelRacuna::turaIzabrana);
        for (int i = 0; i < ture.size(); ++i) {
            QPushButton* b = dugmad[i];
            QCOMPARE(b->text(), QString::number(ture[i]));
            QCOMPARE(b, p.ScrollBox1->findChild<QPushButton*>(QStringLiteral("btn_%1").arg(ture[i])));
            QCOMPARE(b->isChecked(), ture[i] == izabrana);
            if (istaDugmad)
                QCOMPARE(b, stara[i].data());
        }
        for (int i = 0; i < ture.size(); ++i) {
            dugmad[i]->click();
            QCOMPARE(tapovi.size(), i + 1);
            QCOMPARE(tapovi.last().first().toInt(), ture[i]);
        }
        if (!istaDugmad)
            for (const QPointer<QPushButton>& b : stara)
                QVERIFY(!b);
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!Modalno::ekran1280(dir.path()))
        return 1;
    QApplication app(argc, argv);
    StilDodira::primeni();   // the program's look
    TstFRacunProzor t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fracun_prozor.moc"
