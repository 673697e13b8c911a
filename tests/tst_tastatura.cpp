// On-screen keyboard: the fields screens register, the "Enter" chains, the
// keys on each kind of code, and the side dish stored by "Enter".

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "platforma/ekran/poruke.h"
#include "podrska/testbaza.h"

#include <QFocusEvent>
#include <QScreen>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// A stand-in for a screen: a window named like the screen with line edits
// named like its fields.
std::unique_ptr<QWidget> ekran(const QString& ime, const QStringList& polja)
{
    // The window is owned by the returned unique_ptr and every line edit is parented to it, so
    // resetting the pointer also destroys the fields. ekranNestao relies on this.
    auto w = std::make_unique<QWidget>();
    w->setObjectName(ime);
    for (const QString& p : polja) {
        auto* e = new QLineEdit(w.get());
        e->setObjectName(p);
    }
    // Registration runs only after every field has been created and named, so prijaviEkran sees
    // the window's full set of line edits. show() follows because the tests check visibility and
    // focus on a shown screen.
    Tastatura::prijaviEkran(w.get());
    w->show();
    return w;
}

// findChild returns null when no line edit carries the name, and callers dereference the result
// directly. The name must therefore be one that was passed to ekran for that window.
QLineEdit* polje(const std::unique_ptr<QWidget>& w, const QString& ime)
{
    return w->findChild<QLineEdit*>(ime);
}

} // namespace

// QTest runs initTestCase once, then init and cleanup around every test function. Each _data
// function feeds its rows to the test of the same name.
class TstTastatura : public QObject {
    Q_OBJECT

    std::unique_ptr<TDM> m_dm;
    // Recreated in init for every test, so tekstovi starts empty and prilog sees only the messages
    // raised during its own row.
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    // Opens the test database once for the whole run and binds a TDM to its connection. prilog
    // later reaches that connection through DM->veza().
    void initTestCase()
    {
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
    }

    void init()
    {
        // A fresh recorder per test keeps messages of one test out of the next test's comparison.
        m_poruke.reset(new Poruke::Snimac);
        // TASTATURA is global state shared with the keyboard. Zeroing it keeps a code left by an
        // earlier test, such as the last code of a chain, from steering the next one.
        TASTATURA = 0;
    }

    // Drops the recorder so no message is captured between tests.
    void cleanup() { m_poruke.reset(); }

    // Typing in each field of a chain and pressing "Enter" walks the whole
    // chain; the last "Enter" closes the keyboard and keeps the last code.
    void lanac_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QStringList>("polja");
        QTest::addColumn<QList<int>>("kodovi");
        // Field names are listed in chain order, each paired with the code TASTATURA must hold
        // just before that field's Enter. The two lists have equal length in every row (10, 9 and
        // 5).
        QTest::newRow("servis") << "FServis"
            << QStringList{"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"}
            << QList<int>{5, 55, 555, 5555, 55555, 555555, 5555555, 55555555, 555555555, 1260588259};
        QTest::newRow("partneri") << "FPartneri"
            << QStringList{"Edit6", "Edit7", "Edit8", "Edit13", "Edit9", "Edit10", "Edit11", "Edit12", "Edit14"}
            << QList<int>{7, 77, 777, 7777, 77777, 777777, 7777777, 77777777, 777777777};
        QTest::newRow("rezervacije") << "FRezervacije"
            << QStringList{"Edit2", "MaskEdit1", "Edit3", "Edit4", "Edit6"}
            << QList<int>{14, 144, 1444, 14444, 144444};
    }

    void lanac()
    {
        QFETCH(QString, ime);
        QFETCH(QStringList, polja);
        QFETCH(QList<int>, kodovi);
        // The screen's other fields must stay untouched.
        auto w = ekran(ime, polja + QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit5")});
        TFTastatura k;
        k.show();
        // The walk starts at the chain's first code. Each following Enter is expected to move it
        // to the next entry of kodovi.
        TASTATURA = kodovi.first();
        // Round i types the letter 'a'+i followed by "1", so every field gets a distinct text
        // ("a1", "b1", …). A misrouted key therefore shows up in the wrong field.
        for (qsizetype i = 0; i < polja.size(); ++i) {
            QCOMPARE(TASTATURA, kodovi.at(i));
            k.Taster1Click(QString(QChar(char16_t(u'a' + i))));
            k.Taster1Click(QStringLiteral("1"));
            // Taster46Click is the Enter key in these tests.
            k.Taster46Click();
            // The keyboard stays visible while fields remain. With 5 fields, after round i = 4 the
            // test 5 < 5 is false, so only the last Enter closes it.
            QCOMPARE(k.isVisible(), i + 1 < polja.size());
        }
        // After the closing Enter the code is not cleared; it stays on the chain's last entry.
        QCOMPARE(TASTATURA, kodovi.last());
        // Checking every field in order proves each Enter moved to the next field and not past it.
        for (qsizetype i = 0; i < polja.size(); ++i)
            QCOMPARE(polje(w, polja.at(i))->text(), QString(QChar(char16_t(u'a' + i))) + QLatin1Char('1'));
        if (!polja.contains(QStringLiteral("Edit5")))
            QVERIFY(polje(w, QStringLiteral("Edit5"))->text().isEmpty());
        QVERIFY(polje(w, QStringLiteral("Edit1"))->text().isEmpty());
    }

    // A field outside a chain: "Enter" closes, the code stays for the next "T".
    void jednoPolje_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("polje");
        QTest::addColumn<int>("kod");
        QTest::newRow("prodaja Edit1") << "FRacun" << "Edit1" << 1;
        QTest::newRow("servis Edit1") << "FServis" << "Edit1" << 2;
        QTest::newRow("servis Edit17") << "FServis" << "Edit17" << 10;
        QTest::newRow("servis Edit20") << "FServis" << "Edit20" << 22;
        QTest::newRow("servis Edit12") << "FServis" << "Edit12" << 20;
        QTest::newRow("gotovinski") << "FGotovinskiRacun" << "Edit2" << 8;
        QTest::newRow("kraj dana Edit3") << "FKrajDana" << "Edit3" << 18;
        QTest::newRow("naplata") << "FNaplata" << "Edit67" << 21;
    }

    void jednoPolje()
    {
        QFETCH(QString, ime);
        QFETCH(QString, polje);
        QFETCH(int, kod);
        // Edit17 and Edit20 side by side: each code types into its own field.
        QStringList polja{polje, QStringLiteral("Edit17"), QStringLiteral("Edit20"), QStringLiteral("Edit2")};
        polja.removeDuplicates();
        auto w = ekran(ime, polja);
        TFTastatura k;
        k.show();
        // Entering with a code outside any chain means Enter has no next field to go to.
        TASTATURA = kod;
        k.Taster1Click(QStringLiteral("x"));
        k.Taster1Click(QStringLiteral("@"));
        k.Taster46Click();
        // Enter closes the keyboard, yet the code survives, so a later "T" opens on the same
        // field.
        QVERIFY(!k.isVisible());
        QCOMPARE(TASTATURA, kod);
        // Only the field the code names receives "x@". Neighbours such as Edit17 and Edit20 must
        // stay empty.
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            QCOMPARE(e->text(), e->objectName() == polje ? QStringLiteral("x@") : QString());
    }

    // The keyboard opens clear of its field and of the confirm button beside
    // it (below them, or above near the screen's bottom), and its "Enter"
    // at the end gives the field Enter: the screen confirms.
    void mestoIEnter()
    {
        QWidget w;
        // The window fills the screen's available area, so y = height − 60 puts the field near the
        // bottom edge and forces the keyboard above it.
        w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        auto* e = new QLineEdit(&w);
        auto* potvrdi = new QPushButton(QStringLiteral("Potvrdi"), &w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Binds code 99001 straight to the line edit, with no screen name involved, so any window
        // can be tested.
        Tastatura::registruj(99001, e);
        // Counts returnPressed on the field. The keyboard's final Enter must reach the field
        // itself, once per round.
        QSignalSpy enter(e, &QLineEdit::returnPressed);
        // frameGeometry is in global coordinates, so each child is mapped to the screen before the
        // overlap test.
        const auto naEkranu = [](const QWidget* x) { return QRect(x->mapToGlobal(QPoint(0, 0)), x->size()); };
        for (const int y : {40, w.height() - 60}) {
            e->setGeometry(20, y, 200, 40);
            potvrdi->setGeometry(240, y, 120, 40);
            // Clearing per round lets the "7" check below prove this round's typing.
            e->clear();
            TASTATURA = 99001;
            QRect mesto;
            // Queued before otvori, so it runs from the event loop while the keyboard is the
            // active modal widget. If none is found, mesto stays null and the check right after
            // otvori fails.
            QTimer::singleShot(0, this, [&mesto] {
                auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
                if (!k)
                    return;
                mesto = k->frameGeometry();
                k->Taster1Click(QStringLiteral("7"));
                k->Taster46Click();
            });
            TFTastatura::otvori();
            QVERIFY(!mesto.isNull());
            for (const QWidget* x : {static_cast<QWidget*>(e), static_cast<QWidget*>(potvrdi)})
                QVERIFY2(!mesto.intersects(naEkranu(x)), qPrintable(QStringLiteral("%1 at y %2").arg(x->metaObject()->className()).arg(y)));
            // True only in the first round: near the top the keyboard opens below the field, near
            // the bottom above it.
            QCOMPARE(mesto.top() > naEkranu(e).top(), y == 40);   // below near the top, above near the bottom
            QCOMPARE(e->text(), QStringLiteral("7"));
        }
        // Two rounds, each closed by the keyboard's Enter, give exactly two returnPressed signals.
        QCOMPARE(enter.count(), 2);
    }

    // "Enter" along a chain moves the keyboard off the next field when it
    // stood over it.
    void enterPomeraTastaturu()
    {
        QWidget w;
        w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        auto* prvo = new QLineEdit(&w);
        auto* drugo = new QLineEdit(&w);
        prvo->setGeometry(20, 40, 200, 40);
        // The second field's top is 40 + 40 + 8 + 100 = 188.
        drugo->setGeometry(20, 40 + 40 + 8 + 100, 200, 40);   // where the keyboard opens under the first
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The third argument chains 99011 to 99012, so Enter in the first field moves on to drugo.
        Tastatura::registruj(99011, prvo, 99012);
        Tastatura::registruj(99012, drugo);
        const auto naEkranu = [](const QWidget* x) { return QRect(x->mapToGlobal(QPoint(0, 0)), x->size()); };
        TASTATURA = 99011;
        QRect prije, posle;
        QTimer::singleShot(0, this, [&] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            prije = k->frameGeometry();
            // Enter moves to drugo. The geometry is read again right after, so the move must
            // already be done when Taster46Click returns.
            k->Taster46Click();
            posle = k->frameGeometry();
            // Taster47 closes the keyboard, ending otvori.
            k->Taster47Click();
        });
        TFTastatura::otvori();
        // Precondition: unless the keyboard first covered drugo, the move checked below would
        // prove nothing.
        QVERIFY(prije.intersects(naEkranu(drugo)));
        QVERIFY(!posle.isNull());
        QVERIFY2(!posle.intersects(naEkranu(drugo)), qPrintable(QStringLiteral("%1 %2").arg(posle.top()).arg(naEkranu(drugo).top())));
    }

    // Codes that name no registered field: every key does nothing and
    // "Enter" leaves the keyboard open.
    void bezPolja_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("nepoznat") << 4242;
        // Only FServis is registered in this test. Code 15 names a field on a screen that was
        // never created here.
        QTest::newRow("ekran nije napravljen") << 15;
    }

    void bezPolja()
    {
        QFETCH(int, kod);
        // Edit1 and Edit2 are registered but not named by any of the codes, so neither may change.
        auto w = ekran(QStringLiteral("FServis"), {QStringLiteral("Edit1"), QStringLiteral("Edit2")});
        polje(w, QStringLiteral("Edit1"))->setText(QStringLiteral("ab"));
        TFTastatura k;
        k.show();
        TASTATURA = kod;
        k.Taster1Click(QStringLiteral("q"));
        k.Taster34Click();
        k.Taster50Click();
        k.Taster45Click();
        k.Taster46Click();
        // Unlike a known field outside a chain, Enter with no field leaves the keyboard shown.
        QVERIFY(k.isVisible());
        QCOMPARE(TASTATURA, kod);
        // Edit1 keeps "ab" through all the keys pressed, so none of them reached it.
        QCOMPARE(polje(w, QStringLiteral("Edit1"))->text(), QStringLiteral("ab"));
        QVERIFY(polje(w, QStringLiteral("Edit2"))->text().isEmpty());
    }

    void ekranNestao()
    {
        // Code 5 names a field of FServis before the window is destroyed.
        auto w = ekran(QStringLiteral("FServis"), {QStringLiteral("Edit2"), QStringLiteral("Edit3")});
        TASTATURA = 5;
        // After the reset the code still points at a field of a screen that no longer exists. Keys
        // must act as if no field were named, and Enter must leave the keyboard open.
        w.reset();
        TFTastatura k;
        k.show();
        k.Taster1Click(QStringLiteral("q"));
        k.Taster46Click();
        QVERIFY(k.isVisible());
    }

    void tasteri_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("taster");
        QTest::addColumn<QString>("posle");
        // Code 1 reaches FRacun's Edit1 and code 21 FNaplata's Edit67. On the latter a space is
        // dropped while digits are typed.
        QTest::newRow("back space, prazno") << 1 << "" << "back space" << "";
        QTest::newRow("back space") << 1 << "ab" << "back space" << "a";
        QTest::newRow("razmak") << 1 << "ab" << " " << "ab ";
        QTest::newRow("razmak, naplata") << 21 << "12" << " " << "12";
        QTest::newRow("cifra, naplata") << 21 << "12" << "5" << "125";
        QTest::newRow("Ocisti") << 1 << "ab" << "Ocisti" << "";
        QTest::newRow("znak") << 1 << "ab" << "/" << "ab/";
    }

    void tasteri()
    {
        QFETCH(int, kod);
        QFETCH(QString, pre);
        QFETCH(QString, taster);
        QFETCH(QString, posle);
        auto racun = ekran(QStringLiteral("FRacun"), {QStringLiteral("Edit1")});
        auto naplata = ekran(QStringLiteral("FNaplata"), {QStringLiteral("Edit67")});
        // Tastatura::polje looks the field up by code alone. Both screens are registered first, so
        // codes 1 and 21 resolve.
        QLineEdit* e = Tastatura::polje(kod);
        QVERIFY(e);
        e->setText(pre);
        TFTastatura k;
        k.show();
        TASTATURA = kod;
        // taster finds a button by its label; it returns null for an unknown label, hence the
        // check before click.
        QPushButton* b = k.taster(taster);
        QVERIFY2(b, qPrintable(taster));
        b->click();
        QCOMPARE(e->text(), posle);
        QVERIFY(k.isVisible());
    }

    void sviTasteri()
    {
        TFTastatura k;
        // The keyboard has a fixed size of 940 × 236.
        QCOMPARE(k.size(), QSize(940, 236));
        // There are 45 characters (26 letters, 10 digits, 9 signs), and each must be reachable by
        // its label through taster.
        const QString znaci = QStringLiteral("qwertyuiopasdfghjklzxcvbnm0123456789@,_.+-*/=");
        for (const QChar c : znaci)
            QVERIFY2(k.taster(QString(c)), qPrintable(QString(c)));
        for (const char* ime : {"Taster34", "Taster45", "Taster46", "Taster47", "Taster50", "Taster1", "Taster49"})
            QVERIFY2(k.findChild<QPushButton*>(QString::fromLatin1(ime)), ime);
        // The total of 50 buttons pins the layout: adding or removing a key fails here.
        QCOMPARE(k.findChildren<QPushButton*>().size(), 50);
    }

    void zavrsi()
    {
        auto w = ekran(QStringLiteral("FServis"), {QStringLiteral("Edit2"), QStringLiteral("Edit3")});
        TFTastatura k;
        k.show();
        TASTATURA = 5;
        // Taster47 differs from Enter: it closes the keyboard and also clears TASTATURA to 0.
        k.Taster47Click();
        QVERIFY(!k.isVisible());
        QCOMPARE(TASTATURA, 0);
    }

    // "T" after "Zavrsi" and a save that put the cursor back into the first
    // field (the staff page: Naziv, then ID): the keys type where the cursor
    // is.  A code that still names a shown field keeps its field; a field
    // the keyboard does not know takes nothing.
    void tPisePoljeSaKursorom_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("uNaziv");
        QTest::addColumn<QString>("uId");
        QTest::newRow("bez koda") << 0 << "Edit1" << "ana" << "";
        QTest::newRow("kod bez polja") << 4242 << "Edit1" << "ana" << "";
        // Code 17 names Edit2 (the ID), so "ana" lands there although the cursor sits in Edit1.
        QTest::newRow("kod polja ostaje") << 17 << "Edit1" << "" << "ana";
        // Focus in Ostalo, which is unknown to the keyboard, so with code 0 no field takes the
        // text.
        QTest::newRow("nepoznato polje") << 0 << "Ostalo" << "" << "";
    }

    void tPisePoljeSaKursorom()
    {
        QFETCH(int, kod);
        QFETCH(QString, fokus);
        QFETCH(QString, uNaziv);
        QFETCH(QString, uId);
        auto w = ekran(QStringLiteral("FKrajDana"), {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Ostalo")});
        w->activateWindow();
        // The window must be active before setFocus, or focus would not move to the field.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        polje(w, fokus)->setFocus();
        // QTRY_COMPARE polls the event loop until focus arrives, since focus changes are delivered
        // asynchronously.
        QTRY_COMPARE(QApplication::focusWidget(), polje(w, fokus));
        TASTATURA = kod;
        QTimer::singleShot(0, this, [] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            for (const char* z : {"a", "n", "a"})
                k->Taster1Click(QString::fromLatin1(z));
            // Zavrsi closes the modal keyboard, so otvori returns and the fields can be read.
            k->Taster47Click();
        });
        TFTastatura::otvori();
        QCOMPARE(polje(w, QStringLiteral("Edit1"))->text(), uNaziv);
        QCOMPARE(polje(w, QStringLiteral("Edit2"))->text(), uId);
        QVERIFY(polje(w, QStringLiteral("Ostalo"))->text().isEmpty());
    }

    // Fields set their code on a click, on entry, or both, as the table says.
    void postavljanje_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("polje");
        // klik true sends a mouse press and release; false sends a FocusIn with Tab as reason.
        QTest::addColumn<bool>("klik");
        QTest::addColumn<int>("kod");
        QTest::newRow("servis, klik") << "FServis" << "Edit2" << true << 5;
        // 0 means the event sets no code: TASTATURA keeps the 0 written in init. FServis Edit2
        // sets 5 on a click but not on entry.
        QTest::newRow("servis, ulaz") << "FServis" << "Edit2" << false << 0;
        QTest::newRow("partneri, ulaz") << "FPartneri" << "Edit6" << false << 7;
        QTest::newRow("partneri, Edit5 ulaz") << "FPartneri" << "Edit5" << false << 9;
        QTest::newRow("prodaja, klik") << "FRacun" << "Edit2" << true << 3;
        QTest::newRow("prodaja, ulaz") << "FRacun" << "Edit2" << false << 3;
        QTest::newRow("prilog, ulaz") << "FRacun" << "Edit5" << false << 0;
        QTest::newRow("servis Edit20, klik") << "FServis" << "Edit20" << true << 22;
        QTest::newRow("naplata, klik") << "FNaplata" << "Edit67" << true << 0;
    }

    void postavljanje()
    {
        QFETCH(QString, ime);
        QFETCH(QString, polje);
        QFETCH(bool, klik);
        QFETCH(int, kod);
        auto w = ekran(ime, {polje});
        // The leading :: is needed because the fetched QString polje hides the helper function.
        QLineEdit* e = ::polje(w, polje);
        if (klik) {
            QTest::mousePress(e, Qt::LeftButton);
            QTest::mouseRelease(e, Qt::LeftButton);
        } else {
            // A synthetic FocusIn is delivered straight to the field, without moving real focus.
            QFocusEvent ulaz(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(e, &ulaz);
        }
        QCOMPARE(TASTATURA, kod);
    }

    // "Enter" on the side-dish field stores a new side dish for the current
    // bill item's article, as Enter in the field itself does: up to 100
    // characters (č counts as one).  With an empty bill nothing happens;
    // an over-long text is refused with its message; either way the
    // keyboard stays open.
    void prilog_data()
    {
        QTest::addColumn<bool>("imaStavku");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<bool>("upisan");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("stavka") << true << "bez luka" << true << QString();
        QTest::newRow("prazan račun") << false << "bez luka" << false << QString();
        // č takes two bytes in UTF-8 but is one QChar, so 100 of them sit exactly on the character
        // limit.
        QTest::newRow("100 znakova") << true << QString(100, QChar(u'č')) << true << QString();
        QTest::newRow("predugačak opis") << true << QString(101, QLatin1Char('x')) << false
                                         << "Opis priloga može imati najviše 100 znakova.\r\nUnos nije izvršen.";
    }

    void prilog()
    {
        QFETCH(bool, imaStavku);
        QFETCH(QString, opis);
        QFETCH(bool, upisan);
        QFETCH(QString, poruka);
        const QSqlDatabase db = DM->veza();
        // Empties prilog so the SELECT below sees only what this row stored.
        Baza::izvrsi(db, QStringLiteral("DELETE FROM prilog"));
        auto w = ekran(QStringLiteral("FRacun"), {QStringLiteral("Edit5")});
        int osvezeno = 0;
        Tastatura::prijaviPrilog(
            w.get(),
            [imaStavku]() -> std::optional<Tastatura::Stavka> {
                if (!imaStavku)
                    return std::nullopt;
                // Per the checks below, 7 comes back through the refresh callback and 42 is stored
                // as SifraArtikla.
                return Tastatura::Stavka{7, 42};
            },
            [&osvezeno](int rbr) { osvezeno = rbr; });
        polje(w, QStringLiteral("Edit5"))->setText(opis);
        TFTastatura k;
        k.show();
        // Code 12 is the side-dish field, Edit5 on FRacun.
        TASTATURA = 12;
        k.Taster46Click();

        // A stored side dish closes the keyboard, zeroes the code and clears the field. A refused
        // one leaves all three as they were.
        QCOMPARE(k.isVisible(), !upisan);
        QCOMPARE(TASTATURA, upisan ? 0 : 12);
        // osvezeno stays 0 unless the refresh callback ran, which happens only after a store.
        QCOMPARE(osvezeno, upisan ? 7 : 0);
        QCOMPARE(polje(w, QStringLiteral("Edit5"))->text(), upisan ? QString() : opis);
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT SifraArtikla, OpisPriloga FROM prilog"));
        QCOMPARE(q.next(), upisan);
        if (upisan) {
            QCOMPARE(q.value(0).toInt(), 42);
            QCOMPARE(q.value(1).toString(), opis);
        }
        // Only the over-long row raises a message. The empty bill is refused silently.
        QCOMPARE(m_poruke->tekstovi, poruka.isEmpty() ? QStringList() : QStringList{poruka});
    }
};

QTEST_MAIN(TstTastatura)
#include "tst_tastatura.moc"
