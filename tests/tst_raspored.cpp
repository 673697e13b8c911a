// The arrangement of the table map and its lobbies: the unlock, arranging
// and finishing with the user's own rights, placement kept by table number,
// dragging, lobby assignment and the lobby switch; the table look written at
// one till and applied on another's map; the design page of the service
// screen; the background picture strip.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/servis/kod_fservis_dizajn.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/raspored/izgled_stolova_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/raspored/raspored_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ceo_fajl.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "podrska/pun_disk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const Sesija KONOBAR{QStringLiteral("konobar"), 0, true};
const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toInt();
}

QString tekst(const QString& sql)
{
    return Baza::vrednost(db(), sql).toString();
}

void mis(QWidget* w, QEvent::Type t, QPoint tacka, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    const QPointF lok(tacka);
    QMouseEvent e(t, lok, w->mapToGlobal(lok), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mod);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TstRaspored : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;

    void ini(const QList<std::pair<QString, QString>>& dodatno = {})
    {
        TestBaza::upisiIniProdaje(m_dir.path(), dodatno);
    }

    TFRacun* forma(const Sesija& s = KONOBAR)
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(s);
        return m_forma.get();
    }

    // Unlocked (with the administrator's password at another session) and
    // arranging.
    void rasporedi(TFRacun* f, const QString& lozinka = QStringLiteral("4321"))
    {
        f->lozinkaAdministratora = [lozinka](QWidget*) { return std::optional<QString>(lozinka); };
        f->Image7Click();
        f->OPCIJA16Click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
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
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (OsobaID, Ime, Lozinka, Indikator) VALUES"
                                          " (1, 'administrator', :L, 1), (2, 'konobar', :K, 0)"),
                     {{QStringLiteral("L"), Lozinke::hesiraj(QStringLiteral("4321"), 1000)},
                      {QStringLiteral("K"), Lozinke::hesiraj(QStringLiteral("1111"), 1000)}});
        // Rows in reverse order: a tile stands for its table's number, not
        // for a row's place.
        for (int s = 12; s >= 1; --s)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, 0, :P)"),
                         {{QStringLiteral("S"), s}, {QStringLiteral("P"), s <= 10 ? 1 : 3}});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (1, 'Sala'), (2, '0'),"
                                          " (3, 'Terasa'), (4, '0'), (5, '0'), (6, '0')"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE demo SET Boja_Stola = '$00CECECE', Boja_Stola_Zauzet = '$00C8B5F9',"
                                          " Font_Boja_Stola = '$000B0B0B', Oblik_Stola = 1, Font_Ime_Stola = 'Verdana',"
                                          " Font_Size_Stola = 8"));
    }

    void cleanup()
    {
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // The arrangement work: a table goes only into a lobby in use (a
    // description that is neither empty nor "0"); a lobby with several
    // descriptions shows its first.
    void lobijiURadu()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (3, 'Basta'), (7, '')"));
        const QVector<QString> o = Raspored::opisi(db());
        QCOMPARE(o.value(1), QStringLiteral("Sala"));
        QCOMPARE(o.value(2), QString());
        QCOMPARE(o.value(3), QStringLiteral("Terasa"));

        QVERIFY(Raspored::uLobi(db(), 1, 3).ok);
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 1")).toInt(), 3);
        for (const int lobi : {2, 7, 0}) {
            QVERIFY2(!Raspored::uLobi(db(), 1, lobi).ok, qPrintable(QString::number(lobi)));
            QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 1")).toInt(), 3);
        }
    }

    // Without the unlock "Namesti stolove" only says whom to call.
    void bezOtkljucavanja()
    {
        ini({{QStringLiteral("DG_NAMES_STO"), QStringLiteral("1")}});
        TFRacun* f = forma();
        f->OPCIJA16Click();
        QCOMPARE(f->Panel17->Label112->text(), QStringLiteral("Pozovite podrsku za namestanje stolova "));
        QCOMPARE(STANJE().POMERI, 0);
        QVERIFY(f->P51->isHidden());
        QCOMPARE(f->Panel1->OPCIJA16->text(), QStringLiteral("Namesti\nstolove"));
    }

    // The unlock is the administrator's: at the administrator's session at
    // once, at another only with the administrator's password.
    void otkljucavanje_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("lozinka");
        QTest::addColumn<int>("otkljucano");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("administrator") << true << QString() << 1 << QString();
        QTest::newRow("konobar, lozinka administratora") << false << QStringLiteral("4321") << 1 << QString();
        QTest::newRow("konobar, pogrešna lozinka") << false << QStringLiteral("1111") << 0
                                                   << QStringLiteral("Pogresna lozinka,pokusajte ponovo");
    }
    void otkljucavanje()
    {
        QFETCH(bool, administrator);
        QFETCH(QString, lozinka);
        QFETCH(int, otkljucano);
        QFETCH(QString, poruka);
        TFRacun* f = forma(administrator ? ADMINISTRATOR : KONOBAR);
        bool pitano = false;
        f->lozinkaAdministratora = [&](QWidget*) {
            pitano = true;
            return std::optional<QString>(lozinka);
        };
        f->Image7Click();
        QCOMPARE(pitano, !administrator);
        QCOMPARE(STANJE().NAMESTI_STO_POM, otkljucano);
        QCOMPARE(m_poruke->poslednji(), poruka);
        if (otkljucano)
            QCOMPARE(f->Panel17->Label112->text(), QStringLiteral("Mozete izvrsiti promenu pozicije stolova "));
    }

    // Arranging locks the bar; finishing gives back the buttons the user's
    // rights give, not every button.
    void krajVracaPravaKorisnika_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::newRow("konobar") << false;
        QTest::newRow("administrator") << true;
    }
    void krajVracaPravaKorisnika()
    {
        QFETCH(bool, administrator);
        ini({{QStringLiteral("DG_NAMES_STO"), QStringLiteral("1")}, {QStringLiteral("DG_SERVIS"), QStringLiteral("0")},
             {QStringLiteral("DG_ARTIKLI"), QStringLiteral("0")}, {QStringLiteral("DG_GOT_RAC"), QStringLiteral("0")},
             {QStringLiteral("DG_LOUNGE"), QStringLiteral("0")}});
        TFRacun* f = forma(administrator ? ADMINISTRATOR : KONOBAR);
        rasporedi(f);
        QCOMPARE(STANJE().POMERI, 1);
        QCOMPARE(f->Panel1->OPCIJA16->text(), QStringLiteral("Zavrsi"));
        QVERIFY(f->P51->isVisible());
        QVERIFY(!f->Panel1->OPCIJA14->isEnabled());
        QVERIFY(!f->Panel1->OPCIJA17->isEnabled());
        QVERIFY(!f->Panel1->OPCIJA29->isVisible());

        f->OPCIJA16Click();
        QCOMPARE(STANJE().POMERI, 0);
        QCOMPARE(f->Panel1->OPCIJA16->text(), QStringLiteral("Namesti\nstolove"));
        QVERIFY(f->P51->isHidden());
        QCOMPARE(f->Panel1->OPCIJA29->isVisible(), administrator);
        QCOMPARE(f->Panel1->OPCIJA19->isVisible(), administrator);
        QCOMPARE(f->Panel1->OPCIJA14->isEnabled(), administrator);
        QVERIFY(f->Panel1->OPCIJA17->isEnabled() == administrator);
        // "Lobi" follows its flag for everyone.
        QVERIFY(!f->Panel1->OPCIJA32->isVisible());
        QVERIFY(f->Panel24->height() > 0);
    }

    // The window shown again while the tables are arranged keeps the bar as
    // the arrangement locked it, though the rights would give the buttons;
    // "Zavrsi" gives them back.
    void prikazUToku()
    {
        ini({{QStringLiteral("DG_NAMES_STO"), QStringLiteral("1")}, {QStringLiteral("DG_SERVIS"), QStringLiteral("1")},
             {QStringLiteral("DG_ARTIKLI"), QStringLiteral("1")}, {QStringLiteral("DG_GOT_RAC"), QStringLiteral("1")},
             {QStringLiteral("DG_PROM_STO"), QStringLiteral("1")}, {QStringLiteral("DG_LOUNGE"), QStringLiteral("1")}});
        TFRacun* f = forma();
        QVERIFY(f->Panel1->OPCIJA14->isEnabled());
        rasporedi(f);
        QCOMPARE(STANJE().POMERI, 1);
        f->hide();
        f->show();
        QVERIFY(f->isVisible());
        for (QPushButton* b : {f->Panel1->OPCIJA14, f->Panel1->OPCIJA17, f->Panel1->OPCIJA32})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!f->Panel1->OPCIJA19->isVisible());
        QVERIFY(!f->Panel1->OPCIJA29->isVisible());
        QCOMPARE(f->Panel1->OPCIJA16->text(), QStringLiteral("Zavrsi"));

        f->OPCIJA16Click();
        QCOMPARE(STANJE().POMERI, 0);
        for (QPushButton* b : {f->Panel1->OPCIJA14, f->Panel1->OPCIJA17, f->Panel1->OPCIJA32})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(f->Panel1->OPCIJA19->isVisible());
        QVERIFY(f->Panel1->OPCIJA29->isVisible());
        // Outside the arrangement a new show applies the rights as before.
        f->Panel1->OPCIJA14->setEnabled(false);
        f->hide();
        f->show();
        QVERIFY(f->Panel1->OPCIJA14->isEnabled());
    }

    // Positions are stored by table number when arranging ends, hidden tiles
    // too, and read back by the next window.
    void polozajPoBrojuStola()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        rasporedi(f);
        PlocaStola* s7 = f->Lounge1->ploca(7);
        // A drag moves the tile, Shift resizes it, never below 21 pixels.
        s7->move(300, 200);
        mis(s7, QEvent::MouseButtonPress, QPoint(10, 10));
        mis(s7, QEvent::MouseMove, QPoint(30, 25));
        mis(s7, QEvent::MouseButtonRelease, QPoint(30, 25));
        QCOMPARE(s7->pos(), QPoint(320, 215));
        mis(s7, QEvent::MouseButtonPress, QPoint(10, 10));
        mis(s7, QEvent::MouseMove, QPoint(90, 15), Qt::ShiftModifier);
        mis(s7, QEvent::MouseButtonRelease, QPoint(90, 15));
        QCOMPARE(s7->size(), QSize(90, 70));
        f->Lounge1->ploca(150)->setGeometry(5, 6, 40, 50);
        f->OPCIJA16Click();

        const IniFajl ini(Putanje::iniFajl());
        QCOMPARE(ini.procitaj(QStringLiteral("S7"), QStringLiteral("Left")), QStringLiteral("320"));
        QCOMPARE(ini.procitaj(QStringLiteral("S7"), QStringLiteral("Top")), QStringLiteral("215"));
        QCOMPARE(ini.procitaj(QStringLiteral("S7"), QStringLiteral("Width")), QStringLiteral("90"));
        QCOMPARE(ini.procitaj(QStringLiteral("S7"), QStringLiteral("Height")), QStringLiteral("70"));
        QCOMPARE(ini.procitaj(QStringLiteral("S150"), QStringLiteral("Width")), QStringLiteral("40"));
        QVERIFY(ini.imaSekciju(QStringLiteral("P51")));
        QVERIFY(ini.imaSekciju(QStringLiteral("H5")));
        // The connection's own sections are kept.
        QVERIFY(ini.imaSekciju(QStringLiteral("BrojKase")));

        TFRacun* g = forma(KONOBAR);
        QCOMPARE(g->Lounge1->ploca(7)->geometry(), QRect(320, 215, 90, 70));
        QCOMPARE(g->Lounge1->ploca(150)->geometry(), QRect(5, 6, 40, 50));
        // Outside the arrangement a tile does not move.
        PlocaStola* t7 = g->Lounge1->ploca(7);
        mis(t7, QEvent::MouseButtonPress, QPoint(10, 10));
        mis(t7, QEvent::MouseMove, QPoint(40, 40));
        QCOMPARE(t7->pos(), QPoint(320, 215));
    }

    // A tapped table goes into a lobby in use; a lobby not in use takes
    // nothing; "Nije u lobiju" takes it out; the overview colours follow.
    void dodelaLobija()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        rasporedi(f);
        QCOMPARE(f->LB[1]->text(), QStringLiteral("Sala"));
        QCOMPARE(f->LB[2]->text(), QString());
        QCOMPARE(f->LB[3]->text(), QStringLiteral("Terasa"));
        f->S1Click(5);
        QCOMPARE(STANJE().STO_LOBI, 5);
        QCOMPARE(f->Label110->text(), QStringLiteral("Sto je u Sala"));

        f->L1Click(3);
        QCOMPARE(broj(QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 5")), 3);
        QCOMPARE(f->Label110->text(), QStringLiteral("Sto je u Terasa"));
        QCOMPARE(f->Label109->text(), QStringLiteral("3"));
        QCOMPARE(f->Edit12->text(), QStringLiteral("Terasa"));
        QCOMPARE(f->Lounge1->ploca(5)->boja(), Mapa::izBgr(0x6C5137));

        f->L1Click(2);
        QCOMPARE(broj(QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 5")), 3);

        f->OPCIJA35Click();
        QCOMPARE(broj(QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 5")), 0);
        QVERIFY(f->Lounge1->ploca(5)->isHidden());
        QCOMPARE(f->Label110->text(), QStringLiteral("Sto nije ni u jednom lobiju"));

        // By number: shown in the overview only, white.
        f->STO_Edit->setText(QStringLiteral(" 5 "));
        f->SpeedButton1708Click();
        QCOMPARE(broj(QStringLiteral("SELECT Prikazi FROM sto WHERE Sro = 5")), 100);
        QVERIFY(f->Lounge1->ploca(5)->isVisible());
        QCOMPARE(f->Lounge1->ploca(5)->boja(), QColor(Qt::white));
        // Not under the toolbox, where a new site's first tiles stand.
        QVERIFY(f->P51->isVisible());
        QVERIFY(!f->P51->geometry().intersects(f->Lounge1->ploca(5)->geometry()));
        f->STO_Edit->clear();
        f->SpeedButton1709Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Unesite broj stola"));

        // A lobby's description.
        f->L1Click(3);
        f->Edit12->setText(QStringLiteral("Bašta"));
        f->OPCIJA34Click();
        QCOMPARE(tekst(QStringLiteral("SELECT opis FROM lobi_opis WHERE prikazi = 3")), QStringLiteral("Bašta"));
        QCOMPARE(f->LB[3]->text(), QStringLiteral("Bašta"));

        // After "Zavrsi" the map shows lobby 1 only.
        f->OPCIJA16Click();
        QVERIFY(f->Lounge1->ploca(1)->isVisible());
        QVERIFY(f->Lounge1->ploca(11)->isHidden());
        QVERIFY(f->Lounge1->ploca(5)->isHidden());
    }

    // Decoration panels: stepping through the names, shown and hidden for
    // good, also when the panel had no row yet.
    void paneli()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        rasporedi(f);
        f->OPCIJA69Click();
        QCOMPARE(f->PANEL->text(), QStringLiteral("P1"));
        f->OPCIJA68Click();
        QCOMPARE(f->PANEL->text(), QStringLiteral("P1"));
        f->OPCIJA70Click();
        f->OPCIJA70Click();
        QCOMPARE(f->PANEL->text(), QStringLiteral("P3"));
        f->SpeedButton1706Click();
        QCOMPARE(broj(QStringLiteral("SELECT prikazi FROM sto_panel WHERE panel = 3")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM sto_panel WHERE panel = 3")), 1);
        QVERIFY(f->P[3]->isVisible());
        // Not under the toolbox, where a new site's first panels stand.
        QVERIFY(f->P51->isVisible());
        QVERIFY(!f->P51->geometry().intersects(f->P[3]->geometry()));
        f->SpeedButton1707Click();
        QCOMPARE(broj(QStringLiteral("SELECT prikazi FROM sto_panel WHERE panel = 3")), 0);
        QVERIFY(f->P[3]->isHidden());
        f->OPCIJA71Click();
        f->OPCIJA70Click();
        QCOMPARE(f->PANEL->text(), QStringLiteral("P50"));
    }

    // "Lobi": the list of lobbies that hold tables; a tap shows that lobby's
    // tables only.
    void lobiPrikazujeSamoSvojeStolove()
    {
        ini({{QStringLiteral("DG_LOUNGE"), QStringLiteral("1")}});
        TFRacun* f = forma();
        QVERIFY(f->Panel1->OPCIJA32->isVisible());
        f->OPCIJA32Click();
        QVERIFY(f->P51->isVisible());
        QVERIFY(f->Panel40->isHidden());
        QCOMPARE(f->DBGrid10->count(), 2);
        QCOMPARE(f->DBGrid10->item(0)->text(), QStringLiteral("Sala"));
        QCOMPARE(f->DBGrid10->item(1)->text(), QStringLiteral("Terasa"));
        f->DBGrid10CellClick(1);
        QVERIFY(f->P51->isHidden());
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Terasa"));
        for (int s = 1; s <= 12; ++s)
            QVERIFY2(f->Lounge1->ploca(s)->isVisible() == (s > 10), qPrintable(QString::number(s)));
        QVERIFY(f->Timer2->isActive());

        // A second tap of "Lobi" closes the list.
        f->OPCIJA32Click();
        f->OPCIJA32Click();
        QVERIFY(f->P51->isHidden());

        // While arranging a tap on the list only closes the toolbox.
        m_forma.reset();
        TFRacun* g = forma(ADMINISTRATOR);
        rasporedi(g);
        g->S1Click(11);
        g->DBGrid10CellClick(0);
        QVERIFY(g->P51->isHidden());
        QCOMPARE(g->Panel24->Label82->text(), QStringLiteral("Sala"));
        QVERIFY(g->Lounge1->ploca(11)->isVisible());
    }

    // The look written at another till reaches this till's map when it is
    // applied: shape, caption font, and the free colour at the recolouring.
    void izgledSaDrugeKase()
    {
        TFRacun* f = forma();
        const QFont pre = f->Lounge1->ploca(1)->font();
        QCOMPARE(pre.family(), QStringLiteral("Verdana"));
        const auto kasa = Sala::uNiti(QStringLiteral("kasa2"), [](const QSqlDatabase& d) {
            if (!IzgledStolova::postaviOblik(d, 2) || !IzgledStolova::postaviFont(d, QStringLiteral("DejaVu Sans"), QStringLiteral("255"), 14)
                || !IzgledStolova::postaviSlobodnu(d, QStringLiteral("16777215")))
                throw std::runtime_error("izgled nije upisan");
        });
        QCOMPARE(kasa->zavrsi(), QString());
        f->ZAOKRUZI_STOLOVE();
        f->OBOJISTOLOVE();
        const PlocaStola* p = f->Lounge1->ploca(1);
        QCOMPARE(p->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(p->font().pointSize(), 14);
        QCOMPARE(p->boja(), QColor(Qt::white));
        QCOMPARE(Mapa::IZGLED().oblik, 2);
        QCOMPARE(Mapa::IZGLED().fontBoja, QStringLiteral("255"));
    }

    // The design page: shape, colours from the chooser as decimal text, a
    // cancelled chooser, the size of every table, and the reset.
    void stranaDizajna()
    {
        Mapa::IZGLED() = IzgledStolova::ucitaj(db());
        StranaDizajna s;
        QCOMPARE(s.Label55->styleSheet(), QStringLiteral("background: #515151; color: white;"));
        s.Label56Click();
        QCOMPARE(broj(QStringLiteral("SELECT Oblik_Stola FROM demo")), 2);
        QCOMPARE(s.Label56->styleSheet(), QStringLiteral("background: #515151; color: white;"));
        QCOMPARE(s.Label55->styleSheet(), QStringLiteral("background: white; color: black;"));

        std::optional<QColor> izbor = QColor(255, 255, 255);
        s.izaberiBoju = [&](const QColor&, QWidget*) { return izbor; };
        s.S180Click();
        QCOMPARE(tekst(QStringLiteral("SELECT Boja_Stola FROM demo")), QStringLiteral("16777215"));
        QCOMPARE(Mapa::IZGLED().slobodna, QStringLiteral("16777215"));
        QCOMPARE(s.S181->boja(), QColor(Qt::white));
        izbor = QColor(0x11, 0x22, 0x33);
        s.S182Click();
        QCOMPARE(tekst(QStringLiteral("SELECT Boja_Stola_Zauzet FROM demo")), QString::number(0x332211));
        izbor.reset();
        s.S182Click();
        QCOMPARE(tekst(QStringLiteral("SELECT Boja_Stola_Zauzet FROM demo")), QString::number(0x332211));

        s.izaberiFont = [](const StranaDizajna::FontIBoja&, QWidget*) {
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(11);
            return std::optional<StranaDizajna::FontIBoja>({f, QColor(0, 0, 255)});
        };
        s.Label64Click();
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Font_Ime_Stola, '|', Font_Size_Stola, '|', Font_Boja_Stola) FROM demo")),
                 QStringLiteral("DejaVu Serif|11|16711680"));

        // 90 left of "x" is the height, 60 right of it the width.
        s.Edit28->setText(QStringLiteral("90"));
        s.Edit29->setText(QStringLiteral("60"));
        s.OPCIJA60Click();
        {
            const IniFajl ini(Putanje::iniFajl());
            for (const char* t : {"S1", "S200"}) {
                QCOMPARE(ini.procitaj(QString::fromLatin1(t), QStringLiteral("Height")), QStringLiteral("90"));
                QCOMPARE(ini.procitaj(QString::fromLatin1(t), QStringLiteral("Width")), QStringLiteral("60"));
            }
        }
        s.Edit29->setText(QStringLiteral("6x"));
        s.OPCIJA60Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Veličina stola je ceo broj od 21 do 2000."));
        QCOMPARE(IniFajl(Putanje::iniFajl()).procitaj(QStringLiteral("S100"), QStringLiteral("Width")), QStringLiteral("60"));

        // " Vrati na default ": colours, font and size back, the shape kept.
        s.Label67Click();
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT_WS('|', Boja_Stola, Font_Boja_Stola, Font_Ime_Stola, Font_Size_Stola,"
                                      " Boja_Stola_Zauzet, Oblik_Stola) FROM demo")),
                 QStringLiteral("$00CECECE|$000B0B0B|Verdana|8|$00C8B5F9|2"));
        const IniFajl ini(Putanje::iniFajl());
        QCOMPARE(ini.procitaj(QStringLiteral("S17"), QStringLiteral("Width")), QStringLiteral("70"));
        QCOMPARE(ini.procitaj(QStringLiteral("S17"), QStringLiteral("Height")), QStringLiteral("70"));
        QCOMPARE(Mapa::IZGLED().slobodna, QStringLiteral("$00CECECE"));
        QCOMPARE(Mapa::IZGLED().zauzeta, QStringLiteral("$00C8B5F9"));
        QCOMPARE(Mapa::IZGLED().fontVelicina, 8);
        QCOMPARE(s.S180->boja(), Mapa::izBgr(0xCECECE));
        QCOMPARE(s.S182->boja(), Mapa::izBgr(0xC8B5F9));
        QCOMPARE(s.S180->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(m_poruke->tekstovi.size(), 1);
    }

    // Both forms of a stored colour give the same colour.
    void bojeUObaOblika()
    {
        QCOMPARE(IzgledStolova::boja(QStringLiteral("16777215")), IzgledStolova::boja(QStringLiteral("$00FFFFFF")));
        QCOMPARE(IzgledStolova::tekstBoje(*IzgledStolova::boja(QStringLiteral("$00C8B5F9"))),
                 QString::number(0xC8B5F9));
        QVERIFY(!IzgledStolova::boja(QStringLiteral("plava")));
    }

    // The preview strip is a ring of 36 pictures; "Promeni pozadinu" makes
    // the shown one the background of the next start.
    void trakaSlika()
    {
        QCOMPARE(Raspored::sledecaSlika(0), 1);
        QCOMPARE(Raspored::sledecaSlika(35), 36);
        QCOMPARE(Raspored::sledecaSlika(36), 1);
        QCOMPARE(Raspored::prethodnaSlika(1), 36);
        QCOMPARE(Raspored::prethodnaSlika(0), 36);
        QCOMPARE(Raspored::prethodnaSlika(2), 1);

        const QString folder = Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\background"));
        QVERIFY(QDir().mkpath(folder));
        for (int n : {1, 36}) {
            QImage i(20, 10, QImage::Format_RGB32);
            i.fill(n == 1 ? Qt::red : Qt::blue);
            QVERIFY(i.save(Putanje::mapiraj(Raspored::slikaTrake(n)), "PNG"));
        }
        TFRacun* f = forma();
        f->otvoriTrakuSlika();
        QVERIFY(f->Image10->height() > 0);
        f->MenuItem5Click();   // nothing shown yet: nothing changes
        QVERIFY(!QFile::exists(Putanje::mapiraj(Raspored::pozadina())));
        f->Image10Click();
        QCOMPARE(STANJE().BR_SLIKE_POM, 1);
        f->Image10MouseWheelUp();
        QCOMPARE(STANJE().BR_SLIKE_POM, 36);
        f->Image10Click();
        QCOMPARE(STANJE().BR_SLIKE_POM, 1);
        // A missing picture leaves the number where it was.
        f->Image10Click();
        QCOMPARE(STANJE().BR_SLIKE_POM, 1);
        f->MenuItem5Click();
        const QImage pozadina(Putanje::mapiraj(Raspored::pozadina()));
        QCOMPARE(pozadina.pixelColor(0, 0), QColor(Qt::red));
        // A full disk at any step of the copy: refused with the system's
        // reason, the background the next start shows left whole.
        for (const CeoFajl::Korak korak : PunDisk::KORACI) {
            const PunDisk::Kvar kvar(korak);
            QString greska;
            QVERIFY(!Raspored::sacuvajPozadinu(Raspored::slikaTrake(36), &greska));
            QCOMPARE(greska, PunDisk::razlog());
            QCOMPARE(QImage(Putanje::mapiraj(Raspored::pozadina())).pixelColor(0, 0), QColor(Qt::red));
        }
        f->Timer4Timer();
        QVERIFY(f->PopupMenu4->isVisible());
        f->PopupMenu4->hide();
    }
};

QTEST_MAIN(TstRaspored)
#include "tst_raspored.moc"
