// The sales screen on a till without a keyboard, as a waiter uses it: storno
// behind the deletion password typed on the panel's keypad, "Ceo račun" and
// the password change; a new side dish saved from the on-screen keyboard;
// the side-dish list opened and closed; the staff-code pop-up of a move; the
// command bar's buttons and the idle timer; the titles of the warnings.

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/roba/strana_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/racun/racun_uz_mapu.h"
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/sala/storno_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql) { return Sala::broj(db(), sql); }

const Sesija KONOBAR{QStringLiteral("konobar"), 0, true};
const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

// The staff-code pop-up's key of a digit.
QString taster(QChar c)
{
    static const QStringList imena{QStringLiteral("GradBtn11"), QStringLiteral("Button1"), QStringLiteral("GradBtn1"),
                                   QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"),
                                   QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"),
                                   QStringLiteral("GradBtn8")};
    return imena.at(c.digitValue());
}

} // namespace

class TstFRacunDodir : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;
    Sala::Osnova m_o;
    int m_pivo = 0;

    TFRacun* forma(const Sesija& sesija = KONOBAR)
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(sesija);
        PODESAVANJA().ISTI_KONOBAR_POM = QStringLiteral("1");
        PODESAVANJA().PROVERA_PRISUTNOSTI_POM = QStringLiteral("0");
        PODESAVANJA().STAMPAJ_STORNO_POM = QStringLiteral("0");
        PODESAVANJA().IDEMINUS_POM = QStringLiteral("0");
        return m_forma.get();
    }

    // Runs `u` on the staff-code pop-up once it is up (types the code first).
    void uIskakanju(const QString& sifra, std::function<void(TFKONOBARIznesi*)> u)
    {
        QTimer::singleShot(0, this, [sifra, u] {
            auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
            QVERIFY(d);
            for (const QChar c : sifra)
                d->findChild<QPushButton*>(taster(c))->click();
            u(d);
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
    }

    // The waiter taps the table and claims it with the code.
    void zaduzi(int sto, const QString& sifra)
    {
        uIskakanju(sifra, [](TFKONOBARIznesi* d) { d->GradBtn9->click(); });
        m_forma->S1Click(sto);
    }

    void kucaj(const QString& cifre, const char* ime)
    {
        for (const QChar c : cifre)
            m_forma->Panel9->Panel22->findChild<QPushButton*>(QString::fromLatin1(ime) + c)->click();
    }

    // Every bill item's article name, in the grid's order.
    QStringList stavke() const
    {
        QStringList s;
        const QAbstractItemModel* m = m_forma->Panel9->DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            s << m->index(i, m_forma->Panel9->DBGrid1->currentIndex().column()).data().toString();
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        TestBaza::upisiIni(m_dir.path());
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
    }

    void init()
    {
        TestBaza::isprazni(db());
        m_poruke.reset(new Poruke::Snimac);
        STANJE() = StanjeProdaje();
        m_o = Sala::pocni(db(), 10);
        Baza::izvrsi(db(), QStringLiteral("UPDATE konobar SET lozinka = '1111' WHERE rbr = %1").arg(m_o.ana));
        Baza::izvrsi(db(), QStringLiteral("UPDATE konobar SET lozinka = '2222' WHERE rbr = %1").arg(m_o.bora));
        m_pivo = Sala::artikal(db(), QStringLiteral("Pivo"), 250);
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (1, 'Kafa', %1), (2, 'Pivo', %2)")
                               .arg(m_o.kafa)
                               .arg(m_pivo));
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM password"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES (:H)"),
                     {{QStringLiteral("H"), Lozinke::hesiraj(QStringLiteral("4711"), 1000)}});
    }

    void cleanup()
    {
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // A table opened again with announced items: "Storno" acts on the item
    // the grid stands on without a tap, opens the panel; the buttons wait
    // for the right password typed on the keypad (back space checks again);
    // "Potvrdi" deletes the item and logs it; "Otkaži" closes the panel
    // with nothing typed left in it.
    void stornoNaTastaturi()
    {
        const int racun = Sala::racun(db(), 3, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        Sala::stavka(db(), racun, {m_pivo, 1, 250, 1, 1});
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("1");
        zaduzi(3, QStringLiteral("1111"));
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        QVERIFY(f->Panel9->DBGrid1->currentIndex().isValid());
        QCOMPARE(f->Panel9->Label16->text(), QStringLiteral("Br. art. : 2"));

        f->Panel9->OPCIJA2->click();
        QVERIFY(f->Panel9->Panel22->maximumHeight() > 0);
        QVERIFY(f->Panel9->Panel22->Timer3->isActive());
        for (QPushButton* b : {f->Panel9->Panel22->GradBtn14, f->Panel9->Panel22->GradBtn36, f->Panel9->Panel22->GradBtn24})
            QVERIFY(!b->isEnabled());
        // A wrong password is said on the tap; nothing is deleted and the
        // field is empty for another try.
        kucaj(QStringLiteral("47112"), "Button2_");
        QCOMPARE(f->Panel9->Panel22->Edit6->text(), QStringLiteral("47112"));
        for (QPushButton* b : {f->Panel9->Panel22->GradBtn14, f->Panel9->Panel22->GradBtn36, f->Panel9->Panel22->GradBtn24}) {
            QVERIFY(b->isEnabled());
            b->click();
            QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Pogresna lozinka,pokusajte ponovo")});
            m_poruke->tekstovi.clear();
            QVERIFY(f->Panel9->Panel22->maximumHeight() > 0);
            QVERIFY(!f->Panel9->Panel22->Panel23->isVisible());
            QCOMPARE(f->Panel9->Panel22->Edit6->text(), QString());
            QVERIFY(!f->Panel9->Panel22->GradBtn14->isEnabled());
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = %1").arg(racun)), 2);
            kucaj(QStringLiteral("47112"), "Button2_");
        }
        f->Panel9->Panel22->Taster50->click();
        QCOMPARE(f->Panel9->Panel22->Edit6->text(), QStringLiteral("4711"));
        for (QPushButton* b : {f->Panel9->Panel22->GradBtn14, f->Panel9->Panel22->GradBtn36, f->Panel9->Panel22->GradBtn24})
            QVERIFY(b->isEnabled());
        f->Panel9->Panel22->GradBtn14->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = %1").arg(racun)), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete WHERE Sank = 1 AND AdminBrisao = 0")), 1);
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);
        QCOMPARE(f->Panel9->Panel22->Edit6->text(), QString());
        QCOMPARE(f->Panel9->Label16->text(), QStringLiteral("Br. art. : 1"));

        f->Panel9->OPCIJA2->click();
        kucaj(QStringLiteral("47"), "Button2_");
        f->Panel9->Panel22->GradBtn13->click();
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);
        QCOMPARE(f->Panel9->Panel22->Edit6->text(), QString());
        QVERIFY(!f->Panel9->Panel22->Timer3->isActive());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = %1").arg(racun)), 1);
    }

    // A tap on any table recolours the whole map first, from the one read of
    // the tables the tap makes: what another till did meanwhile (a bill
    // moved to another table, a table taken) shows with the tapped table.
    void tapBojiCeluMapu()
    {
        const int racun = Sala::racun(db(), 8, m_o.ana);
        TFRacun* f = forma();
        f->OBOJISTOLOVE();
        QCOMPARE(f->Lounge1->ploca(8)->donji(), QStringLiteral("8"));
        QCOMPARE(f->Lounge1->ploca(9)->natpis(), QStringLiteral("9"));

        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga_kasa"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 8"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE sto SET Racun = %1 WHERE Sro = 9").arg(racun));
        Sala::racun(druga, 10, m_o.bora);

        uIskakanju(QString(), [](TFKONOBARIznesi*) {});
        f->S1Click(2);
        const QColor slobodna = *Mapa::boja(QStringLiteral("$00CECECE"));
        const QColor zauzeta = *Mapa::boja(QStringLiteral("$00C8B5F9"));
        QCOMPARE(f->Lounge1->ploca(8)->natpis(), QStringLiteral("8"));
        QCOMPARE(f->Lounge1->ploca(8)->boja(), slobodna);
        QCOMPARE(f->Lounge1->ploca(9)->donji(), QStringLiteral("9"));
        QCOMPARE(f->Lounge1->ploca(9)->boja(), zauzeta);
        QCOMPARE(f->Lounge1->ploca(10)->donji(), QStringLiteral("10"));
        QCOMPARE(f->Lounge1->ploca(10)->boja(), zauzeta);
        QCOMPARE(f->Lounge1->ploca(2)->boja(), slobodna);
    }

    // The panel stays while the password is typed: every key (digit or
    // back space) starts its idle time anew; left alone it collapses, and
    // the next tap is the bill's again.
    void lozinkaCekaDokSeKuca()
    {
        const int racun = Sala::racun(db(), 6, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("2");
        zaduzi(6, QStringLiteral("1111"));
        PanelLozinke* p = f->Panel9->Panel22;
        // Exact time left: a coarse timer may place its end 5 % early.
        p->Timer3->setTimerType(Qt::PreciseTimer);
        f->Panel9->OPCIJA2->click();
        QVERIFY(p->Timer3->isActive());
        const int puno = p->Timer3->interval();
        const auto taster = [&](const char* ime) {
            // Some of the idle time has gone by ...
            QTRY_VERIFY(p->Timer3->remainingTime() < puno - 150);
            p->findChild<QPushButton*>(QString::fromLatin1(ime))->click();
            // ... and the key gives it back whole.
            QVERIFY2(p->Timer3->remainingTime() > puno - 100, qPrintable(QString::number(p->Timer3->remainingTime())));
            QVERIFY(p->otvoren());
        };
        taster("Button2_4");
        taster("Button2_7");
        taster("Taster50");
        QCOMPARE(p->Edit6->text(), QStringLiteral("4"));
        // Left alone it collapses, emptied.
        p->Timer3->setInterval(200);
        p->findChild<QPushButton*>(QStringLiteral("Button2_1"))->click();
        QVERIFY(p->otvoren());
        QTRY_VERIFY(!p->otvoren());
        QCOMPARE(p->Edit6->text(), QString());
    }

    // "Ceo račun" with the password from the keypad: the bill and its items
    // are gone, the table is free, the map shows.
    void ceoRacunNaTastaturi()
    {
        const int racun = Sala::racun(db(), 4, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        Sala::stavka(db(), racun, {m_pivo, 2, 250, 1, 0});
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("2");
        zaduzi(4, QStringLiteral("1111"));
        f->Panel9->OPCIJA2->click();
        kucaj(QStringLiteral("4711"), "Button2_");
        f->Panel9->Panel22->GradBtn36->click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = %1").arg(racun)), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete WHERE AdminBrisao = 1")), 2);
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
    }

    // The change panel: "Password" after the right password, a tap on a
    // field chooses where the keypad types, each field has its back space;
    // two different texts are refused and change nothing; the same text
    // twice is the new password.  "Otkaži" leaves the change too.
    void promenaLozinkeNaTastaturi()
    {
        const int racun = Sala::racun(db(), 5, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("2");
        zaduzi(5, QStringLiteral("1111"));
        f->Panel9->OPCIJA2->click();
        kucaj(QStringLiteral("4711"), "Button2_");
        f->Panel9->Panel22->GradBtn24->click();
        QVERIFY(f->Panel9->Panel22->Panel23->isVisible());
        QVERIFY(!f->Panel9->Panel22->Edit6->isVisible());
        QCOMPARE(f->Panel9->Panel22->findChild<QLabel*>(QStringLiteral("Label77"))->text(),
                 QStringLiteral("Promena lozinke za brisanje artikala"));
        QVERIFY(!f->Panel9->Panel22->Timer3->isActive());

        QTest::mouseClick(f->Panel9->Panel22->Edit8, Qt::LeftButton);
        kucaj(QStringLiteral("123"), "Button3_");
        QTest::mouseClick(f->Panel9->Panel22->Edit9, Qt::LeftButton);
        kucaj(QStringLiteral("124"), "Button3_");
        QCOMPARE(f->Panel9->Panel22->Edit8->text(), QStringLiteral("123"));
        QCOMPARE(f->Panel9->Panel22->Edit9->text(), QStringLiteral("124"));
        f->Panel9->Panel22->GradBtn34->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Password nije pravilno unešen.")});
        QVERIFY(StornoPosao::proveriLozinku(db(), QStringLiteral("4711")));
        QVERIFY(f->Panel9->Panel22->Panel23->isVisible());

        m_poruke->obrisi();
        f->Panel9->Panel22->Taster52->click();
        kucaj(QStringLiteral("3"), "Button3_");
        f->Panel9->Panel22->Taster51->click();
        QCOMPARE(f->Panel9->Panel22->Edit8->text(), QStringLiteral("12"));
        QTest::mouseClick(f->Panel9->Panel22->Edit8, Qt::LeftButton);
        kucaj(QStringLiteral("3"), "Button3_");
        f->Panel9->Panel22->GradBtn34->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QVERIFY(StornoPosao::proveriLozinku(db(), QStringLiteral("123")));
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);

        f->Panel9->OPCIJA2->click();
        QVERIFY(f->Panel9->Panel22->Edit6->isVisibleTo(f->Panel9->Panel22));
        QVERIFY(!f->Panel9->Panel22->Panel23->isVisibleTo(f->Panel9->Panel22));
        kucaj(QStringLiteral("123"), "Button2_");
        f->Panel9->Panel22->GradBtn24->click();
        f->Panel9->Panel22->GradBtn13->click();
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);
        QVERIFY(StornoPosao::proveriLozinku(db(), QStringLiteral("123")));
    }

    // No deletion password yet (a new site): the panel's "Password" is open
    // without anything typed, or with anything typed, and leads to the
    // change, which takes the first password without a current one; the
    // deletion then goes with it.
    void prvaLozinka_data()
    {
        QTest::addColumn<QVariant>("sacuvano");
        QTest::addColumn<QString>("kucano");
        QTest::newRow("no row, nothing typed") << QVariant() << QString();
        QTest::newRow("NULL, something typed") << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("12");
        QTest::newRow("empty, nothing typed") << QVariant(QStringLiteral("")) << QString();
    }
    void prvaLozinka()
    {
        QFETCH(QVariant, sacuvano);
        QFETCH(QString, kucano);
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM password"));
        if (sacuvano.isValid())
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES (:H)"),
                         {{QStringLiteral("H"), sacuvano}});
        const int racun = Sala::racun(db(), 5, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        Sala::stavka(db(), racun, {m_pivo, 1, 250, 1, 1});
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("1");
        zaduzi(5, QStringLiteral("1111"));
        PanelLozinke* p = f->Panel9->Panel22;
        f->Panel9->OPCIJA2->click();
        QVERIFY(p->maximumHeight() > 0);
        QVERIFY(!p->GradBtn14->isEnabled());
        QVERIFY(p->GradBtn24->isEnabled());
        kucaj(kucano, "Button2_");
        p->GradBtn24->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QVERIFY(p->Panel23->isVisible());
        QTest::mouseClick(p->Edit8, Qt::LeftButton);
        kucaj(QStringLiteral("5858"), "Button3_");
        QTest::mouseClick(p->Edit9, Qt::LeftButton);
        kucaj(QStringLiteral("5858"), "Button3_");
        p->GradBtn34->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QVERIFY(StornoPosao::proveriLozinku(db(), QStringLiteral("5858")));
        QCOMPARE(p->maximumHeight(), 0);

        // Set now: "Password" waits for it again, and the deletion takes it.
        f->Panel9->OPCIJA2->click();
        QVERIFY(!p->GradBtn24->isEnabled());
        kucaj(QStringLiteral("5858"), "Button2_");
        p->GradBtn14->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = %1").arg(racun)), 1);
    }

    // "Storno" on a claimed table without items: the warning under its title.
    void stornoPraznogStola()
    {
        TFRacun* f = forma();
        zaduzi(6, QStringLiteral("1111"));
        f->Panel9->OPCIJA2->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Nema artikla za brisanje ")});
        QCOMPARE(m_poruke->naslovi, QStringList{QStringLiteral("Nedozvoljen operacija")});
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);
    }

    // The order entry's refusals and "Dodaj" of the split on a bill without
    // items: warnings under the title "Nedozvoljen operacija".
    void odbijanjaPodNaslovom()
    {
        TFRacun* f = forma();
        zaduzi(6, QStringLiteral("1111"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET MPCena = 0 WHERE rbr = %1").arg(m_pivo));
        f->dugmad()->dugmeWidget(2)->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Nije odredjena cena. Nije dozvoljen unos.")});
        QCOMPARE(m_poruke->naslovi, QStringList{QStringLiteral("Nedozvoljen operacija")});
        m_poruke->obrisi();
        f->Panel9->OPCIJA7->click();
        f->Panel14->OPCIJA102->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Nemate artikle za prebacivanje \r\n u naplatu.")});
        QCOMPARE(m_poruke->naslovi, QStringList{QStringLiteral("Nedozvoljen operacija")});
    }

    // The side-dish list opens by its button (the keyboard then types into
    // the search), the keyboard's "Enter" saves the typed entry for the
    // selected item's article and the list stands on it, bold; "Enter"
    // with nothing to attach it to keeps the keyboard open.  The button
    // closes the list again, and so do an article tap and a bill-row tap.
    void prilogSaTastature()
    {
        const int racun = Sala::racun(db(), 7, m_o.ana);
        Sala::stavka(db(), racun, {m_pivo, 1, 250, 1, 1});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO prilog (SifraArtikla, OpisPriloga, Frekvencija) VALUES (1, 'Hladno', 4)"));
        TFRacun* f = forma();
        zaduzi(7, QStringLiteral("1111"));
        QVERIFY(f->Panel9->Prilozi->DBGrid5->isHidden());
        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(!f->Panel9->Prilozi->DBGrid5->isHidden());
        QCOMPARE(TASTATURA, 12);

        QTimer::singleShot(0, this, [] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            QVERIFY(k);
            for (const QChar c : QStringLiteral("bez pene"))
                k->taster(QString(c))->click();
            k->findChild<QPushButton*>(QStringLiteral("Taster46"))->click();
            QVERIFY(!k->isVisible());
        });
        f->Panel9->OPCIJA23->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT OpisPriloga FROM prilog WHERE SifraArtikla = %1").arg(m_pivo)),
                 QStringLiteral("bez pene"));
        QCOMPARE(TASTATURA, 0);
        QCOMPARE(f->Panel9->Prilozi->Edit5->text(), QString());
        QCOMPARE(f->Panel9->Prilozi->DBGrid5->model()->rowCount(), 2);
        const QModelIndex tekuci = f->Panel9->Prilozi->DBGrid5->currentIndex();
        QCOMPARE(tekuci.row(), 1);
        QCOMPARE(tekuci.data().toString(), QStringLiteral("bez pene"));
        QStyleOptionViewItem o;
        o.initFrom(f->Panel9->Prilozi->DBGrid5);
        o.state |= QStyle::State_Selected;
        QStyledItemDelegate* d = qobject_cast<QStyledItemDelegate*>(f->Panel9->Prilozi->DBGrid5->itemDelegate());
        QVERIFY(d);
        // The bold of the selected row.
        struct Otvoren : QStyledItemDelegate {
            using QStyledItemDelegate::initStyleOption;
        };
        static_cast<Otvoren*>(d)->initStyleOption(&o, tekuci);
        QVERIFY(o.font.bold());

        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(f->Panel9->Prilozi->DBGrid5->isHidden());
        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(!f->Panel9->Prilozi->DBGrid5->isHidden());
        f->dugmad()->dugmeWidget(1)->click();
        QVERIFY(f->Panel9->Prilozi->DBGrid5->isHidden());
        // A tap on a bill row chooses another item: the list closes.
        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(!f->Panel9->Prilozi->DBGrid5->isHidden());
        QTableView* g = f->Panel9->DBGrid1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
        QVERIFY(f->Panel9->Prilozi->DBGrid5->isHidden());
    }

    // The side-dish list's navigator shows with the list and moves its
    // selection (first, prior, next, last; no further than the ends); moving
    // adds nothing to the item's note.
    void navigatorPriloga()
    {
        const int racun = Sala::racun(db(), 7, m_o.ana);
        Sala::stavka(db(), racun, {m_pivo, 1, 250, 1, 1});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO prilog (SifraArtikla, OpisPriloga, Frekvencija) VALUES"
                                          " (1, 'Hladno', 4), (1, 'Ljuto', 3), (1, 'Bez leda', 1)"));
        TFRacun* f = forma();
        zaduzi(7, QStringLiteral("1111"));
        QVERIFY(f->Panel9->Prilozi->DBNavigator2->isHidden());
        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(f->Panel9->Prilozi->DBNavigator2->isVisible());
        const auto izabran = [f] { return f->Panel9->Prilozi->DBGrid5->currentIndex().data().toString(); };
        const auto taster = [f](const char* ime) {
            const QString dugme = QStringLiteral("DBNavigator2_") + QString::fromLatin1(ime).toLower();
            f->Panel9->Prilozi->DBNavigator2->findChild<QPushButton*>(dugme)->click();
        };
        taster("Poslednji");
        QCOMPARE(izabran(), QStringLiteral("Bez leda"));
        QVERIFY(f->Panel9->Prilozi->DBGrid5->selectionModel()->isRowSelected(f->Panel9->Prilozi->DBGrid5->currentIndex().row(), {}));
        taster("Sledeci");
        QCOMPARE(izabran(), QStringLiteral("Bez leda"));
        taster("Prethodni");
        QCOMPARE(izabran(), QStringLiteral("Ljuto"));
        taster("Prvi");
        QCOMPARE(izabran(), QStringLiteral("Hladno"));
        taster("Prethodni");
        QCOMPARE(izabran(), QStringLiteral("Hladno"));
        taster("Sledeci");
        QCOMPARE(izabran(), QStringLiteral("Ljuto"));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT COALESCE(Opis, '') FROM zaduzenjestavke")), QString());
        QCOMPARE(f->Panel9->Prilozi->DBText5->text(), QString());

        f->Panel9->Prilozi->OPCIJA38->click();
        QVERIFY(f->Panel9->Prilozi->DBNavigator2->isHidden());
    }

    // A move onto another table: the pop-up confirms with "Promeni sto";
    // with the same-waiter rule another waiter is refused with the move's
    // words and the bill stays where it was.
    void premestanjeUIskakanju()
    {
        const int racun = Sala::racun(db(), 2, m_o.ana);
        Sala::stavka(db(), racun, {m_o.kafa, 1, 150, 1, 1});
        TFRacun* f = forma(ADMINISTRATOR);
        f->Panel1->OPCIJA17->click();
        QCOMPARE(STANJE().POMERI, 1);
        f->S1Click(2);
        QCOMPARE(STANJE().POMERI, 2);
        QCOMPARE(f->Panel7->Label123->text(), QStringLiteral("Sto 2"));
        // While the target's pop-up is up, the side panel still names the
        // table whose bill it lists.
        auto natpis = std::make_shared<QString>();
        auto bocni = std::make_shared<QString>();
        uIskakanju(QStringLiteral("2222"), [natpis, bocni, f](TFKONOBARIznesi* d) {
            *natpis = d->GradBtn9->text();
            *bocni = f->Panel7->Label123->text();
            d->GradBtn9->click();
        });
        f->S1Click(8);
        QCOMPARE(*natpis, QStringLiteral("Promeni sto"));
        QCOMPARE(*bocni, QStringLiteral("Sto 2"));
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral(
                     "Sto je zaduzio Ana\r\n Nije moguce da drugi konobar pomera zasuzenje na drugi sto.")});
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 2")), racun);

        // Claiming a table again reads "Zaduzi sto".
        STANJE().POMERI = 0;
        STANJE().PSTO = 0;
        uIskakanju(QStringLiteral("1111"), [natpis](TFKONOBARIznesi* d) { *natpis = d->GradBtn9->text(); });
        f->S1Click(9);
        QCOMPARE(*natpis, QStringLiteral("Zaduzi sto"));
    }

    // An article caption fits its button: whole on one line, broken at a
    // blank into two, in a smaller font, or as a last resort cut at its
    // end; never wider than the button.
    void natpisArtikla_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("sirina");
        QTest::addColumn<bool>("dvaReda");
        QTest::addColumn<QString>("prikazan");
        QTest::newRow("staje") << "Kafa" << 80 << true << "Kafa";
        QTest::newRow("dva reda") << "Coca-Cola 0.3" << 70 << true << "Coca-Cola\n0.3";
        QTest::newRow("sa slikom manja slova") << "Coca-Cola 0.3" << 70 << false << "Coca-Cola 0.3";
        QTest::newRow("bez razmaka") << "Cedjenanarandza" << 40 << true << QString();
    }
    void natpisArtikla()
    {
        QFETCH(QString, tekst);
        QFETCH(int, sirina);
        QFETCH(bool, dvaReda);
        QFETCH(QString, prikazan);
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(12);
        const DugmadMapa::Natpis n = DugmadMapa::uklopi(tekst, f, sirina, dvaReda);
        const QFontMetrics fm(n.font);
        for (const QString& red : n.tekst.split(u'\n'))
            QVERIFY2(fm.horizontalAdvance(red) <= sirina, qPrintable(red));
        QVERIFY(n.font.pixelSize() >= 9);
        if (!prikazan.isEmpty())
            QCOMPARE(n.tekst, prikazan);
        else
            QVERIFY(n.tekst.startsWith(u'C'));
    }

    // On the screen the button keeps its caption; at 1280 x 1024 its drawn
    // text fits it.
    void natpisNaDugmetu()
    {
        Baza::izvrsi(db(), QStringLiteral("UPDATE dugme SET Dugme = 'Coca-Cola 0.3' WHERE rbr = 2"));
        TFRacun* f = forma();
        zaduzi(6, QStringLiteral("1111"));
        f->resize(1280, 1024);
        QToolButton* b = f->dugmad()->dugmeWidget(2);
        QCoreApplication::processEvents();
        QCOMPARE(b->text(), QStringLiteral("Coca-Cola 0.3"));
        const DugmadMapa::Natpis n = DugmadMapa::uklopi(b->text(), b->font(), b->width() - 8, true);
        for (const QString& red : n.tekst.split(u'\n'))
            QVERIFY(QFontMetrics(n.font).horizontalAdvance(red) <= b->width() - 8);
        QVERIFY(!b->grab().isNull());
    }

    // "Prijava zaposlenih" leaves the idle timer running; "Artikli" holds it
    // while its page is open; "Namesti stolove", "Lobi" and "Promeni sto"
    // stop it (the other buttons' rules: tst_navigacija).
    void komandnaTraka()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        f->Panel1->show();
        f->naoruzajTajmer();
        f->Panel1->OPCIJA36->click();
        QVERIFY(f->Timer2->isActive());
        f->naoruzajTajmer();
        f->Panel1->OPCIJA19->click();
        QVERIFY(!f->Timer2->isActive());
        f->Page26->VratiArtikli->click();
        QVERIFY(f->Timer2->isActive());
        for (QPushButton* b : {f->Panel1->OPCIJA16, f->Panel1->OPCIJA32}) {
            f->naoruzajTajmer();
            b->setEnabled(true);
            b->click();
            QVERIFY2(!f->Timer2->isActive(), qPrintable(b->objectName()));
        }
        f->P51->hide();
        f->Panel1->OPCIJA17->click();
        QVERIFY(!f->Timer2->isActive());

        // "Završi smenu" works: the end-of-day screen holds the idle timer
        // while it is open and "Nazad u program" arms it again.
        f->naoruzajTajmer();
        bool otvoren = false;
        QTimer::singleShot(0, this, [&] {
            auto* k = qobject_cast<TFKrajDana*>(QApplication::activeModalWidget());
            if (!k)
                return;
            otvoren = true;
            QVERIFY(!f->Timer2->isActive());
            k->findChild<QPushButton*>(QStringLiteral("OPCIJA26"))->click();
        });
        f->Panel1->OPCIJA20->click();
        QVERIFY(otvoren);
        QVERIFY(f->Timer2->isActive());
    }
};

QTEST_MAIN(TstFRacunDodir)
#include "tst_fracun_dodir.moc"
