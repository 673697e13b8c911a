// The customers page of the end-of-day screen driven through its controls
// (guest payments, VIP cards, supplier documents), and the printed cards
// and staff reports on their prepared text.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/ljudi/kupci_izvestaji.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inserts a partner with only its name set and returns the new key.
int partner(const QSqlDatabase& db, const QString& ime)
{
    return Baza::izvrsi(db, QStringLiteral("INSERT INTO partneri (ImeKomintenta) VALUES (:I)"),
                        {{QStringLiteral("I"), ime}}).lastInsertId().toInt();
}

void dug(const QSqlDatabase& db, int kupac, double iznos, const QString& datum = QStringLiteral("2024-05-01"))
{
    // The single :T value is bound to both Datum and DatumPlacanja, so a debt row has the same
    // date on both columns.
    Baza::izvrsi(db, QStringLiteral("INSERT INTO uplate (Kupac, Dug, Datum, DatumPlacanja, Dokument) "
                                    "VALUES (:K, :D, :T, :T, 'F1')"),
                 {{QStringLiteral("K"), kupac}, {QStringLiteral("D"), iznos}, {QStringLiteral("T"), datum}});
}

// The texts a grid shows, row by row, cells joined by "|".
QStringList redovi(QTableView* g)
{
    // Rows are read through the model, columns in the header's visual order (logicalIndex), with
    // hidden columns skipped. The strings therefore match what the grid shows.
    QStringList l;
    auto* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList c;
        for (int v = 0; v < m->columnCount(); ++v) {
            const int k = g->horizontalHeader()->logicalIndex(v);
            if (!g->isColumnHidden(k))
                c << m->index(r, k).data().toString();
        }
        l << c.join(u'|');
    }
    return l;
}

} // namespace

class TstKupciStrana : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    // m_dir and m_dm are filled once by TestKasa::pripremi and kept for the whole run.
    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    // A fresh screen is built by otvoriStranu in each slot that needs one, and deleted in cleanup.
    TFKrajDana* m_f = nullptr;
    QWidget* m_strana = nullptr;

    template <typename T = QWidget>
    T* w(const char* ime) const
    {
        // Controls are found by object name under the customers page. A missing name aborts the
        // whole run at once, rather than failing on a null pointer later.
        T* x = m_strana->findChild<T*>(QString::fromLatin1(ime));
        if (!x)
            qFatal("no control %s", ime);
        return x;
    }
    void klik(const char* ime) const { w<QPushButton>(ime)->click(); }
    QString tekst(const char* ime) const
    {
        // A label of that name wins. Otherwise the name must belong to a line edit, or w aborts.
        if (auto* l = m_strana->findChild<QLabel*>(QString::fromLatin1(ime)))
            return l->text();
        return w<QLineEdit>(ime)->text();
    }
    void otvoriStranu()
    {
        m_f = new TFKrajDana;
        // The screen is prepared for the administrator session before showing. Clicking GradBtn23
        // switches to the page with object name "Kartica_Kupaca", which the other helpers search.
        m_f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        m_f->show();
        m_f->GradBtn23->click();
        m_strana = m_f->findChild<QWidget*>(QStringLiteral("Kartica_Kupaca"));
        QVERIFY(m_strana);
    }

private slots:
    void initTestCase()
    {
        // Prepares the test setup with reports enabled and hands back the database connection the
        // slots use.
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.izvestaji = true}, &m_db));
    }

    void init() { TestBaza::isprazni(m_db); }
    void cleanup()
    {
        // Deleting the screen closes it, so each slot that opens the page sees its grids built
        // from that slot's rows.
        delete m_f;
        m_f = nullptr;
    }

    // Payments through the panel: refusals, a payment that settles the guest
    // (who leaves "Ne plaćeni"), an advance that stays ticked after saving.
    void uplateGostiju()
    {
        // Collects the texts of messages shown while it lives. vipKartice reads the confirmation
        // question back from it.
        Poruke::Snimac poruke;
        const int ana = partner(m_db, QStringLiteral("Ana"));
        const int bora = partner(m_db, QStringLiteral("Bora"));
        dug(m_db, ana, 100.40);
        dug(m_db, bora, 250);
        otvoriStranu();
        auto* gosti = w<QTableView>("DBGrid26");
        // The last column is the balance. With no payments yet it equals the debt, 100.40 and
        // 250.00.
        QCOMPARE(redovi(gosti), (QStringList{QStringLiteral("Ana||0.00|100.40|0.00|100.40"),
                                             QStringLiteral("Bora||0.00|250.00|0.00|250.00")}));
        // The list opens on its last row, and the panel with it.
        QCOMPARE(tekst("PARTNAZIV_N2"), QStringLiteral("Bora"));
        // Label_D totals the listed debts: 100.40 + 250 = 350.40.
        QCOMPARE(tekst("Label_D"), QStringLiteral("350.40"));
        // The payment panel stays hidden until SpeedButton1 opens it.
        QVERIFY(!w("Panel56")->isVisible());
        klik("SpeedButton1");
        QVERIFY(w("Panel56")->isVisible());

        // Selecting row 0 moves the panel to Ana, whose key appears in PARTSIFRA_N2.
        gosti->setCurrentIndex(gosti->model()->index(0, 0));
        QCOMPARE(tekst("PARTSIFRA_N2"), QString::number(ana));
        // The refusals come in order: statement number first, then the amount.
        klik("OPCIJA86");
        QCOMPARE(tekst("Label134"), QStringLiteral("Unesite broj izvoda"));
        w<QLineEdit>("Edit21")->setText(QStringLiteral("IZ-12"));
        klik("OPCIJA86");
        QCOMPARE(tekst("Label134"), QStringLiteral("Unesite vrednost uplate"));
        w<QLineEdit>("FloatSpinEdit6")->setText(QStringLiteral("100"));
        klik("OPCIJA86");
        QCOMPARE(tekst("Label134"), QStringLiteral("Uneli ste uplatu po izvodu"));
        // With no date typed, the panel's payment date is today as Sat::danas reports it.
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(Kupac, '/', Uplata, '/', Avans, '/', Dokument, '/', "
                                                  "DATE(DatumPlacanja)) FROM uplate WHERE Dug = 0")),
                 QStringLiteral("%1/100/0/IZ-12/%2").arg(ana).arg(Sat::danas().toString(Qt::ISODate)));
        // 100.40 against 100.00 is settled in whole dinars: Ana has left the list.
        QCOMPARE(redovi(gosti), (QStringList{QStringLiteral("Bora||0.00|250.00|0.00|250.00")}));
        // Label_U now shows the total paid, 100.00.
        QCOMPARE(tekst("Label_U"), QStringLiteral("100.00"));
        // RadioGroup5_1 lists settled guests: Ana with 100.40 - 100.00 = 0.40.
        w<QRadioButton>("RadioGroup5_1")->click();
        QCOMPARE(redovi(gosti), (QStringList{QStringLiteral("Ana||0.00|100.40|100.00|0.40")}));
        // Payment rows begin with the statement number and today's date, and end with the advance
        // and payment columns.
        const QStringList uplate = redovi(w<QTableView>("DBGrid28"));
        QCOMPARE(uplate.size(), 1);
        QVERIFY2(uplate[0].startsWith(QStringLiteral("IZ-12|") + Sat::danas().toString(QStringLiteral("dd.MM.yyyy")))
                     && uplate[0].endsWith(QStringLiteral("|0.00|100.00")),
                 qPrintable(uplate[0]));

        // An advance: the statement number becomes "Avans"; after saving the
        // panel is back on the list's partner with "Avans" still ticked.
        w<QRadioButton>("RadioGroup5_2")->click();
        // RadioGroup5_2 lists every guest again, both Ana and Bora.
        QCOMPARE(gosti->model()->rowCount(), 2);
        gosti->setCurrentIndex(gosti->model()->index(0, 0));
        // Ticking CheckBox12 writes "Avans" into the statement field, and GradBtn59 becomes
        // visible within the page.
        w<QCheckBox>("CheckBox12")->setChecked(true);
        QCOMPARE(tekst("Edit21"), QStringLiteral("Avans"));
        QVERIFY(w("GradBtn59")->isVisibleTo(m_strana));
        // A negative advance passes the panel's checks and is stored as -20.5 in Avans, with
        // Uplata 0.
        w<QLineEdit>("FloatSpinEdit6")->setText(QStringLiteral("-20.5"));
        klik("OPCIJA86");
        QCOMPARE(tekst("Label134"), QStringLiteral("Uneli ste uplatu po izvodu"));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(Avans, '/', Uplata) FROM uplate WHERE Dokument = 'Avans'")),
                 QStringLiteral("-20.5/0"));
        // After saving, the advance box stays ticked, the statement field is emptied and the
        // amount reset to "0". The panel follows the list's current partner, Ana.
        QVERIFY(w<QCheckBox>("CheckBox12")->isChecked());
        QCOMPARE(tekst("Edit21"), QString());
        QCOMPARE(tekst("PARTNAZIV_N2"), QStringLiteral("Ana"));
        QCOMPARE(tekst("FloatSpinEdit6"), QStringLiteral("0"));
    }

    // The payment panel closes when the focus leaves it for another control
    // of the screen; a window opened from it (keyboard, picker) leaves it.
    void panelUplateFokus()
    {
        dug(m_db, partner(m_db, QStringLiteral("Ana")), 100);
        otvoriStranu();
        // The window must be active for focus changes to be delivered. QTRY waits for that
        // delivery.
        m_f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_f));
        klik("SpeedButton1");
        QVERIFY(w("Panel56")->isVisible());
        w<QLineEdit>("Edit21")->setFocus();
        QTRY_VERIFY(w<QLineEdit>("Edit21")->hasFocus());
        // Focus moving between the panel's own fields leaves it open. Focus on the guests grid
        // closes it.
        w<QLineEdit>("FloatSpinEdit6")->setFocus();
        QVERIFY(w("Panel56")->isVisible());
        w<QTableView>("DBGrid26")->setFocus();
        QTRY_VERIFY(!w("Panel56")->isVisible());
    }

    // The partner form: entering "P. broj" or "Grad" puts the company's
    // postal code or town in place of what the field held.
    void partnerMestoFirme()
    {
        // The company's postal code and town are set before the form is built.
        PODESAVANJA().FIRMA_PBROJ_POM = QStringLiteral("21000");
        PODESAVANJA().FIRMA_GRAD_POM = QStringLiteral("Novi Sad");
        TFPartneri f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit8->setText(QStringLiteral("11000"));
        f.Edit13->setText(QStringLiteral("Beograd"));
        // Focusing the postal code field replaces "11000" with the company value and selects it.
        // The town field does the same when focused.
        f.Edit8->setFocus();
        QTRY_COMPARE(f.Edit8->text(), QStringLiteral("21000"));
        QTRY_COMPARE(f.Edit8->selectedText(), QStringLiteral("21000"));
        f.Edit13->setFocus();
        QTRY_COMPARE(f.Edit13->text(), QStringLiteral("Novi Sad"));
    }

    // VIP cards: a new card, its ID never in the list, the same ID refused
    // for another card, switching off and the edit of a card that is off.
    void vipKartice()
    {
        Poruke::Snimac poruke;
        otvoriStranu();
        klik("SpeedButton_vip");
        QCOMPARE(tekst("Label113"), QStringLiteral("Unos korisnika VIP usluga"));
        // The card id is entered masked in both Edit22 and Edit30.
        QCOMPARE(w<QLineEdit>("Edit22")->echoMode(), QLineEdit::Password);
        QCOMPARE(w<QLineEdit>("Edit30")->echoMode(), QLineEdit::Password);
        klik("OPCIJA88");
        QCOMPARE(tekst("Label110"), QStringLiteral("Unesite naziv VIP korisnika"));
        w<QLineEdit>("Edit17")->setText(QStringLiteral("Marko"));
        // The blanks around the id are stored trimmed, as the database check shows "K-7731".
        w<QLineEdit>("Edit22")->setText(QStringLiteral("  K-7731 "));
        w<QLineEdit>("Edit12")->setText(QStringLiteral("15"));
        klik("OPCIJA88");
        QCOMPARE(tekst("Label110"), QStringLiteral("Uneli ste novog korisnika VIP usluga"));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(ime, '/', id_kartice, '/', CAST(popust AS SIGNED)) FROM vip")),
                 QStringLiteral("Marko/K-7731/15"));
        // After a successful save, the entry fields are emptied.
        QCOMPARE(tekst("Edit17"), QString());
        auto* grid = w<QTableView>("DBGrid15");
        // The grid shows name, discount, a 0.00 column and the state. The card id is not a column.
        QCOMPARE(redovi(grid), (QStringList{QStringLiteral("Marko|15|0.00|Aktivan")}));

        w<QLineEdit>("Edit17")->setText(QStringLiteral("Nina"));
        w<QLineEdit>("Edit22")->setText(QStringLiteral("K-7731"));
        w<QLineEdit>("Edit12")->setText(QStringLiteral("5"));
        klik("OPCIJA88");
        // The same id for another card is refused with the service's message.
        QCOMPARE(tekst("Label110"), QStringLiteral("ID kartice postoji"));

        // SpeedButton19 loads the selected card into the fields in edit mode.
        klik("SpeedButton19");
        QCOMPARE(tekst("Label113"), QStringLiteral("Izmena korisnika VIP usluga"));
        QCOMPARE(tekst("Edit17"), QStringLiteral("Marko"));
        w<QLineEdit>("Edit12")->setText(QStringLiteral("20"));
        klik("OPCIJA88");
        QCOMPARE(tekst("Label110"), QStringLiteral("Izvrsili ste izmenu"));
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT popust FROM vip")), 20);

        // The last recorded message is the confirmation question. The switch-off then goes
        // through: discount 0, "Neaktivan", id NULL.
        klik("SpeedButton15");
        QCOMPARE(poruke.tekstovi.last(), QStringLiteral("Zelite da iskljucite korisnika VIP usluga?"));
        QCOMPARE(tekst("Label110"), QStringLiteral("Iskljucili ste VIP korisnika"));
        QCOMPARE(redovi(grid), (QStringList{QStringLiteral("Marko|0|0.00|Neaktivan")}));
        QCOMPARE(Sala::broj(m_db, QStringLiteral("SELECT COUNT(*) FROM vip WHERE id_kartice IS NULL")), 1);
        // Editing a card that is off is refused on the label (the text ends in a blank), and the
        // fields stay empty. A save then has no mode to act on.
        klik("SpeedButton19");
        QCOMPARE(tekst("Label113"), QStringLiteral("Ne moze se izvrsiti izmena na korisniku koji nije aktivan "));
        QCOMPARE(tekst("Edit17"), QString());
        klik("OPCIJA88");
        QCOMPARE(tekst("Label110"), QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu"));
    }

    // Supplier documents: refusals, a debt and a payment, the balance.
    void dobavljaci()
    {
        Poruke::Snimac poruke;
        const int mlekara = partner(m_db, QStringLiteral("Mlekara"));
        otvoriStranu();
        klik("SpeedButton_dobavljaci");
        // The document date starts as today.
        QCOMPARE(w<QDateEdit>("DateEdit14")->date(), Sat::danas());
        w<QLineEdit>("Edit32")->setText(QStringLiteral("F-1"));
        // With no supplier key in PARTSIFRA_N1, saving is refused.
        klik("OPCIJA92");
        QCOMPARE(tekst("Label124"), QStringLiteral("Izaberite dobavljaca"));
        // What the partner picker hands back goes into the panel.
        w<QLineEdit>("PARTSIFRA_N1")->setText(QString::number(mlekara));
        // FloatSpinEdit14 holds the debt and FloatSpinEdit10 the payment.
        w<QLineEdit>("FloatSpinEdit14")->setText(QStringLiteral("1200.50"));
        klik("OPCIJA92");
        // After saving, the supplier key is emptied and the amount reset to "0".
        QCOMPARE(tekst("Label124"), QStringLiteral("Izvrsili ste unos"));
        QCOMPARE(tekst("PARTSIFRA_N1"), QString());
        QCOMPARE(tekst("FloatSpinEdit14"), QStringLiteral("0"));
        w<QLineEdit>("PARTSIFRA_N1")->setText(QString::number(mlekara));
        w<QLineEdit>("Edit32")->setText(QStringLiteral("IZ-7"));
        w<QLineEdit>("FloatSpinEdit10")->setText(QStringLiteral("1000"));
        klik("OPCIJA92");
        // The balance grid prints with thousands separators: 1,200.50 - 1,000.00 = 200.50.
        QCOMPARE(redovi(w<QTableView>("DBGrid30")), (QStringList{QStringLiteral("Mlekara|1,200.50|1,000.00|200.50")}));
        // The document grid has two rows, the invoice and the payment.
        QCOMPARE(redovi(w<QTableView>("DBGrid29")).size(), 2);
    }

    // The printed cards and staff reports: what each prepared report shows.
    void izvestaji()
    {
        const int ana = partner(m_db, QStringLiteral("Ana"));
        const int mlekara = partner(m_db, QStringLiteral("Mlekara"));
        // Ana's debts are 1500 on 1 May and 300 on 10 June, with a 1000 payment on 20 May. The
        // supplier has 700 and 50 on 1 May and 1 June.
        dug(m_db, ana, 1500, QStringLiteral("2024-05-01"));
        dug(m_db, ana, 300, QStringLiteral("2024-06-10"));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO uplate (Kupac, Uplata, Avans, DatumPlacanja, Dokument) "
                                          "VALUES (%1, 1000, 0, '2024-05-20', 'IZ-3')").arg(ana));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO dugovanja (BrojDokumenta, DatumDokumenta, Partner, Iznos, Uplata) "
                                          "VALUES ('F-1', '2024-05-01', %1, 700, 0), ('F-2', '2024-06-01', %1, 50, 0)")
                               .arg(mlekara));

        // Returns the prepared text, or a marked error, so a failed preparation shows in the
        // check's message.
        auto tekstOf = [](Izvestaj& r) {
            QString g;
            if (!r.pripremi(&g))
                return QStringLiteral("<greska: %1>").arg(g);
            return r.tekst();
        };
        {
            Izvestaj r;
            // The summary for all guests with no cutoff prints no "Do datuma" line: 1500 + 300 -
            // 1000 = 800.00.
            QVERIFY(KupciIzvestaji::karticaKupaca(r, m_db, false, 0, std::nullopt));
            const QString t = tekstOf(r);
            QVERIFY2(t.contains(QStringLiteral("%1\tAna\t1,800.00\t0.00\t1,000.00\t800.00").arg(ana)), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("Do datuma")), qPrintable(t));
        }
        {
            Izvestaj r;
            // Ana's card up to 31 May 23:59 leaves out the 10 June debt.
            QVERIFY(KupciIzvestaji::karticaKupaca(r, m_db, true, ana, QDateTime(QDate(2024, 5, 31), QTime(23, 59))));
            const QString t = tekstOf(r);
            QVERIFY2(t.contains(QStringLiteral("Do datuma: 31.05.2024")), qPrintable(t));
            // The payment row has no debt date, hence the empty second field, and shows its
            // 1,000.00 in the last column.
            QVERIFY2(t.contains(QStringLiteral("IZ-3\t\t20.05.2024\t0.00\t0.00\t1,000.00")), qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral("F1\t01.05.2024\t01.05.2024\t1,500.00\t0.00\t0.00")), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("10.06.2024")), qPrintable(t));
        }
        {
            Izvestaj r;
            // The supplier summary up to 31 May counts only F-1, so the balance is 700.00.
            QVERIFY(KupciIzvestaji::dobavljaci(r, m_db, false, QDate(2024, 5, 31), 0));
            const QString t = tekstOf(r);
            QVERIFY2(t.contains(QStringLiteral("Do datuma: 31.05.2024")), qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral("%1\tMlekara\t700.00\t0.00\t700.00").arg(mlekara)), qPrintable(t));
        }
        {
            Izvestaj r;
            // Up to 30 June both invoices are listed, totalling 700 + 50 = 750.00.
            QVERIFY(KupciIzvestaji::dobavljaci(r, m_db, true, QDate(2024, 6, 30), mlekara));
            const QString t = tekstOf(r);
            QVERIFY2(t.contains(QStringLiteral("F-2\t01.06.2024\t50.00\t0.00")), qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral("Ukupno\t\t750.00\t0.00")), qPrintable(t));
        }
        const int zap = Baza::izvrsi(m_db, QStringLiteral("INSERT INTO konobar (konobar, lozinka) VALUES ('Ana', '991')"))
                            .lastInsertId().toInt();
        // One shift on 2 May, from 08:00 to 16:30, is recorded for the new staff member.
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO tbl_promet (pro_Zaposleni, pro_Akcija, pro_Datum, pro_Vreme, "
                                          "pro_Datum_IZL, pro_Vreme_IZL, pro_UNOS, pro_UNOS_IZL) VALUES (%1, 2, '2024-05-02', "
                                          "'08:00:00', '2024-05-02', '16:30:00', '2024-05-02 08:00:00', "
                                          "'2024-05-02 16:30:00')").arg(zap));
        // The hours, rate and payout are passed as text and checked as printed. 8.5 hours at 300
        // gives 2550.00.
        KupciIzvestaji::Isplata i{QDate(2024, 5, 1), QDate(2024, 5, 31), zap, QStringLiteral("Ana"),
                                  QStringLiteral("08:30:00"), QStringLiteral("300"), QStringLiteral("2550.00")};
        {
            Izvestaj r;
            // With false, the report lists the shift times and total hours. With true, it prints
            // the shift count, hourly rate and payout.
            QVERIFY(KupciIzvestaji::vremeZaposlenih(r, m_db, false, i));
            const QString t = tekstOf(r);
            for (const QString& deo : {QStringLiteral("Ana"), QStringLiteral("Period: 01.05.2024 - 31.05.2024"),
                                       QStringLiteral("02.05.2024 08:00:00\t02.05.2024 16:30:00"),
                                       QStringLiteral("Ukupno sati: 08:30:00")})
                QVERIFY2(t.contains(deo), qPrintable(deo + QStringLiteral(" not in:\n") + t));
        }
        {
            Izvestaj r;
            QVERIFY(KupciIzvestaji::vremeZaposlenih(r, m_db, true, i));
            const QString t = tekstOf(r);
            for (const QString& deo : {QStringLiteral("Broj smena: 1"), QStringLiteral("Vrednost sata: 300 rsd"),
                                       QStringLiteral("Za isplatu: 2550.00 rsd")})
                QVERIFY2(t.contains(deo), qPrintable(deo + QStringLiteral(" not in:\n") + t));
        }
    }
};

// Creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TstKupciStrana)
#include "tst_kupci_strana.moc"
