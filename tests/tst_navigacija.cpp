// The map's side buttons driven on the sales screen: reservations opened
// from "Rezervacije" and filled on the on-screen keyboard, the map's
// reservation label after it closes; the takings panel of "Zaduzenje
// konobara" with a code typed on its keypad; the opening rules of the
// buttons that leave the floor; the attendance program; the note pads
// saved after a pause and never over another till's newer text; the
// window's frame.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/kraj_dana/panel_zaduzenja.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/dokumenti/kod_fgotovinskiracun.h"
#include "kod/ekrani/raspored/kod_frezervacije.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/raspored/beleske_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

QSqlDatabase db() { return DM->veza(); }

} // namespace

class TstNavigacija : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;

    void ini(const QList<std::pair<QString, QString>>& dodatno = {})
    {
        QList<std::pair<QString, QString>> s{{QStringLiteral("DG_ZADUZENJE_KONOBARA"), QStringLiteral("1")},
                                             {QStringLiteral("VOZACI_KUSUR"), QStringLiteral("1")}};
        s.append(dodatno);
        TestBaza::upisiIniProdaje(m_dir.path(), s);
    }

    TFRacun* forma()
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(ADMINISTRATOR);
        return m_forma.get();
    }

    int konobar(const QString& ime, const QString& sifra, int indikator = 0, const QString& mesto = QString())
    {
        const QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO konobar (konobar, lozinka, Indikator, Opis_mesta) VALUES (:K, :L, :I, :O)"),
            {{"K", ime}, {"L", sifra}, {"I", indikator}, {"O", mesto.isEmpty() ? QVariant() : QVariant(mesto)}});
        return q.lastInsertId().toInt();
    }

    // The lobby drawing toolbar of the map, shown.
    QWidget* crtanje()
    {
        auto* p = new QWidget(m_forma->Stolovi);
        p->setObjectName(QStringLiteral("Panel54"));
        p->show();
        return p;
    }

    // Whether a modal screen came up while `korak` ran (it is closed at once).
    bool otvaraEkran(const std::function<void()>& korak)
    {
        bool otvoren = false;
        QTimer::singleShot(0, this, [this, &otvoren] {
            // The sales screen itself runs modally.
            if (QWidget* w = QApplication::activeModalWidget(); w && w != m_forma.get()) {
                otvoren = true;
                w->close();
            }
        });
        korak();
        QCoreApplication::processEvents();
        return otvoren;
    }

    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst)
            TFTastatura::instanca()->Taster1Click(QString(c));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0))}));
    }

    void init()
    {
        TestBaza::isprazni(db());
        m_poruke.reset(new Poruke::Snimac);
        STANJE() = StanjeProdaje();
        ini();
        for (int s = 1; s <= 10; ++s)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, 0, 1)"),
                         {{QStringLiteral("S"), s}});
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (1, 'Sala')"));
    }

    void cleanup()
    {
        delete FRezervacije;
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // "Rezervacije": the screen opens on today's empty list; a reservation
    // typed on the on-screen keyboard is stored, a second one for the same
    // table is refused in the message label; after "Završi" the map shows
    // the guest on the table's reservation label and the idle timer runs.
    void rezervacijaSaTastature()
    {
        TFRacun* f = forma();
        QVERIFY(f->Lounge1->ploca(5)->gornji().isEmpty());
        QString lista, posle, poruka;
        int redova = -1;
        QTimer::singleShot(0, this, [&] {
            auto* r = qobject_cast<TFRezervacije*>(QApplication::activeModalWidget());
            if (!r)
                return;
            redova = r->model()->rowCount();
            QCOMPARE(r->DateEdit2->date(), QDate(2024, 5, 10));
            QCOMPARE(r->Edit4->text(), QStringLiteral("1"));
            QCOMPARE(r->MaskEdit1->text(), QStringLiteral("19:30"));
            QTest::mouseClick(r->Edit2, Qt::LeftButton);
            QCOMPARE(TASTATURA, 14);
            kucaj(QStringLiteral("jovanovic"));
            TFTastatura::instanca()->Taster46Click();   // "Enter": the time
            QCOMPARE(TASTATURA, 144);
            TFTastatura::instanca()->Taster45Click();   // "Ocisti"
            kucaj(QStringLiteral("2015"));
            TFTastatura::instanca()->Taster46Click();   // the table
            kucaj(QStringLiteral("5"));
            TFTastatura::instanca()->Taster46Click();   // guests
            TFTastatura::instanca()->Taster45Click();
            kucaj(QStringLiteral("6"));
            r->OPCIJA25->click();
            lista = r->model()->skup().vrednost(0, QStringLiteral("Ime")).toString();
            QCOMPARE(r->Edit2->text(), QString());
            QCOMPARE(r->Edit4->text(), QStringLiteral("1"));
            // The same table again, from the keyboard.
            r->Edit2->setText(QStringLiteral("drugi"));
            r->Edit3->setText(QStringLiteral("5"));
            r->OPCIJA25->click();
            poruka = r->Label52->text();
            posle = QString::number(r->model()->rowCount());
            r->GradBtn12->click();
        });
        f->Panel1->OPCIJA21->click();
        QCOMPARE(redova, 0);
        QCOMPARE(lista, QStringLiteral("jovanovic"));
        QCOMPARE(poruka, QStringLiteral("Sto je vec rezervisan"));
        QCOMPARE(posle, QStringLiteral("1"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT CONCAT(Datum, ' ', Vreme, ' ', Broj) FROM rezervacije")).toString(),
                 QStringLiteral("2024-05-10 20:15:00 6"));
        QCOMPARE(f->Lounge1->ploca(5)->gornji(), QStringLiteral("jovanovic"));
        QVERIFY(f->Timer2->isActive());
        QVERIFY(m_poruke->tekstovi.isEmpty());
    }

    // The reservation date carries the list to its day; the name filter
    // narrows the list but not the check, so a table reserved by a guest
    // the filter hides is still refused; "Obriši" deletes the current row.
    void rezervacijeListaIFilter()
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO rezervacije (Datum, Vreme, BrojStola, Ime, Broj) VALUES"
            " ('2024-05-11', '19:00', 2, 'Petrovic', 4), ('2024-05-11', '20:00', 7, 'Jovanovic', 2),"
            " ('2024-05-10', '21:00', 3, 'Danas', 2)"));
        TFRacun* f = forma();
        QStringList koraci;
        QTimer::singleShot(0, this, [&] {
            auto* r = qobject_cast<TFRezervacije*>(QApplication::activeModalWidget());
            if (!r)
                return;
            const auto lista = [r] {
                QStringList imena;
                for (int i = 0; i < r->DBGrid1->model()->rowCount(); ++i)
                    imena << r->DBGrid1->model()->index(i, r->model()->kolona(QStringLiteral("Ime"))).data().toString();
                return imena.join(u',');
            };
            koraci << lista();
            r->DateEdit1->setDate(QDate(2024, 5, 11));
            koraci << r->DateEdit2->date().toString(Qt::ISODate) << lista();
            r->Edit5->setText(QStringLiteral("PET"));
            koraci << lista();
            r->Edit2->setText(QStringLiteral("Novi"));
            r->Edit3->setText(QStringLiteral("7"));
            r->OPCIJA25->click();
            koraci << r->Label52->text();
            r->Edit5->clear();
            r->OPCIJA27->click();   // the row the filtered list stood on: Petrovic
            koraci << lista();
            r->GradBtn12->click();
        });
        f->Panel1->OPCIJA21->click();
        QCOMPARE(koraci, QStringList({QStringLiteral("Danas"), QStringLiteral("2024-05-11"),
                                      QStringLiteral("Petrovic,Jovanovic"), QStringLiteral("Petrovic"),
                                      QStringLiteral("Sto je vec rezervisan"), QStringLiteral("Jovanovic")}));
        // Today's reservation shows on its table.
        QCOMPARE(f->Lounge1->ploca(3)->gornji(), QStringLiteral("Danas"));
    }

    // While the lobby drawing toolbar is shown, the buttons that leave the
    // floor open nothing and start nothing.
    void crtanjeZaustavlja()
    {
        ini({{QStringLiteral("PROVERA_PRISUTNOSTI"), QStringLiteral("1")},
             {QStringLiteral("Prijava_Exit"), QStringLiteral("prijava.exe /kasa 1")}});
        TFRacun* f = forma();
        crtanje();
        Pokretac::Snimac pokretac;
        for (QPushButton* b : {f->Panel1->OPCIJA20, f->Panel1->OPCIJA14, f->Panel1->OPCIJA15, f->Panel1->OPCIJA29, f->Panel1->OPCIJA21, f->Panel1->OPCIJA36})
            QVERIFY2(!otvaraEkran([b] { b->click(); }), qPrintable(b->objectName()));
        QCOMPARE(STANJE().GOT_FAKT, 0);
        QCOMPARE(SERVISPOM, 0);
        QVERIFY(pokretac.pozivi.isEmpty());
        f->Panel1->OPCIJA33->click();
        QVERIFY(!f->Panel35->isVisible());
    }

    // The invoice and settings buttons: the idle timer stopped, the
    // takings panel hidden, the message emptied (the invoice buttons), the
    // run state for the opened screen.
    void pravilaOtvaranja()
    {
        TFRacun* f = forma();
        f->Panel1->OPCIJA33->click();
        QVERIFY(f->Panel35->isVisible());
        f->Panel17->Label112->setText(QStringLiteral("poruka"));
        // The invoice screen stays up over the map until "Završi".
        f->OPCIJA15Click();
        QCOMPARE(STANJE().GOT_FAKT, 2);
        QVERIFY(!f->Timer2->isActive());
        QVERIFY(!f->Panel35->isVisible());
        QCOMPARE(f->Panel17->Label112->text(), QString());
        TFGotovinskiRacun* fakture = TFGotovinskiRacun::instanca(f);
        QVERIFY(fakture->isVisible());
        QCOMPARE(fakture->Label1->text(), QStringLiteral("Fakture"));
        fakture->close();
        f->OPCIJA14Click();
        QCOMPARE(STANJE().GOT_FAKT, 1);
        QCOMPARE(fakture->Label1->text(), QStringLiteral("Gotovinski računi"));
        fakture->close();
        // The service screen runs modally: while it is up the idle timer
        // stands and the keyboard types into its password; closed, the
        // timer runs again.
        f->naoruzajTajmer();
        bool servis = false, tajmer = true;
        int tastatura = 0, servisPom = 0;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QStringLiteral("FServis")) {
                servis = true;
                tajmer = f->Timer2->isActive();
                tastatura = TASTATURA;
                servisPom = SERVISPOM;
                w->close();
            }
        });
        f->Panel1->OPCIJA29->click();
        QVERIFY(servis);
        QVERIFY(!tajmer);
        QCOMPARE(tastatura, 20);
        QCOMPARE(servisPom, 1);
        QVERIFY(f->Timer2->isActive());
        SERVISPOM = 0;
    }

    // The suggestion panel: typed on the on-screen keyboard, sent as a mail
    // script when the mail switch is on, refused with the switch off.
    void predlogMejlom()
    {
        ini({{QStringLiteral("SALJI_EMAIL"), QStringLiteral("1")}});
        TFRacun* f = forma();
        f->Panel24->SpeedButton1714->click();
        QVERIFY(f->Panel56->isVisible());
        // "T" brings up the keyboard; typed on it, closed.
        int tastatura = 0;
        QTimer::singleShot(0, this, [&] {
            tastatura = TASTATURA;
            kucaj(QStringLiteral("Više čaša"));
            if (QWidget* w = QApplication::activeModalWidget(); w && w != m_forma.get())
                w->close();
        });
        f->Panel56->findChild<QPushButton*>(QStringLiteral("GradBtnPredlogT"))->click();
        QCOMPARE(tastatura, TFRacun::KOD_PREDLOG);
        QCOMPARE(f->Memo5->toPlainText(), QStringLiteral("Više čaša"));
        Pokretac::Snimac pokretac;
        f->SpeedButton1715->click();
        QCOMPARE(pokretac.pozivi.size(), 1);
        const QString skripta = pokretac.pozivi.at(0).argumenti.value(0);
        QFile fajl(skripta);
        QVERIFY(fajl.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(fajl.readAll());
        QVERIFY(tekst.contains(QStringLiteral("Više čaša")));
        QVERIFY(tekst.contains(QStringLiteral("Predlozi i primedbe")));
        fajl.remove();
        QCOMPARE(f->Label138->text(), QStringLiteral("Poruka je poslata."));
        // The panel stays up until "Zatvori".
        QVERIFY(f->Panel56->isVisible());
        f->OPCIJA39->click();
        QVERIFY(!f->Panel56->isVisible());

        ini({{QStringLiteral("SALJI_EMAIL"), QStringLiteral("0")}});
        f = forma();
        f->Panel24->SpeedButton1714->click();
        f->Memo5->setPlainText(QStringLiteral("Nešto"));
        m_poruke->obrisi();
        Pokretac::Snimac nista;
        f->SpeedButton1715->click();
        QVERIFY(nista.pozivi.isEmpty());
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Servis za slanje email-a nije ukljucen."));
    }

    // "Prijava zaposlenih" starts the attendance program without a shell
    // when the attendance check is on, and nothing when it is off.
    void prijavaZaposlenih_data()
    {
        QTest::addColumn<QString>("provera");
        QTest::addColumn<int>("poziva");
        QTest::newRow("ukljuceno") << "1" << 1;
        QTest::newRow("iskljuceno") << "0" << 0;
    }
    void prijavaZaposlenih()
    {
        QFETCH(QString, provera);
        QFETCH(int, poziva);
        ini({{QStringLiteral("PROVERA_PRISUTNOSTI"), provera},
             {QStringLiteral("Prijava_Exit"), QStringLiteral("\"C:\\Prijava\\prijava.exe\" /kasa 1")}});
        TFRacun* f = forma();
        Pokretac::Snimac pokretac;
        f->OPCIJA36Click();
        QCOMPARE(pokretac.pozivi.size(), poziva);
        if (poziva) {
            QCOMPARE(pokretac.pozivi.at(0).program, QStringLiteral("C:\\Prijava\\prijava.exe"));
            QCOMPARE(pokretac.pozivi.at(0).argumenti, QStringList({QStringLiteral("/kasa"), QStringLiteral("1")}));
            QVERIFY(!pokretac.pozivi.at(0).cekaj);
        }
    }

    // "Zaduzenje konobara": the panel opens with the idle timer stopped; a
    // code typed on the keypad (and confirmed) shows the waiter's takings of
    // the business day; a wrong code hides them; the driver page shows the
    // float; a second press hides the panel and re-arms the timer.
    void zaduzenjeSaTastature()
    {
        const int marko = konobar(QStringLiteral("Marko"), QStringLiteral("4071"));
        const int vlada = konobar(QStringLiteral("Vlada"), QStringLiteral("55"), 2, QStringLiteral("Vozac"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " Naplaceno, RacunNaplatio, Vozac, Vozac_Kusur) VALUES"
            " (1, '2024-05-10', '21:00:00', 1500, 1000, 500, 0, 1, :M, 0, 0),"
            " (2, '2024-05-11', '02:00:00', 250.5, 0, 0, 250.5, 1, :M, :V, 1000),"
            " (3, '2024-05-11', '06:00:00', 99, 99, 0, 0, 1, :M, 0, 0)"),
            {{"M", marko}, {"V", vlada}});
        TFRacun* f = forma();
        f->Panel1->OPCIJA33->click();
        QVERIFY(f->Panel35->isVisible());
        QVERIFY(!f->Timer2->isActive());
        QCOMPARE(f->Panel35->Label35->text(), QStringLiteral("Zaduženje konobara"));
        QCOMPARE(f->Panel35->Edit10->echoMode(), QLineEdit::Password);
        QVERIFY(f->Panel35->Panel26->isVisibleTo(f->Panel35));
        const auto taster = [f](const char* ime) { f->Panel35->findChild<QPushButton*>(QLatin1String(ime))->click(); };
        // 4 0 7 1
        taster("GradBtn3");
        taster("GradBtn11");
        taster("GradBtn6");
        taster("Button4");
        QCOMPARE(f->Panel35->Edit10->text(), QStringLiteral("4071"));
        f->Panel35->PotvrdiZaduzenje->click();
        QVERIFY(f->Panel35->Panel37->isVisibleTo(f->Panel35));
        QCOMPARE(f->Panel35->DBText17->text(), QStringLiteral("Marko"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("BELO1"))->text(), QStringLiteral("1,000.00"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("KART1"))->text(), QStringLiteral("500.00"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("CEKK1"))->text(), QStringLiteral("250.50"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("UK1"))->text(), QStringLiteral("1,750.50"));
        // The next business day: only the bill at 06:00 of the 11th.
        f->Panel35->DateEdit1->setDate(QDate(2024, 5, 11));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("UK1"))->text(), QStringLiteral("99.00"));

        taster("GradBtn10");   // "Ponisti"
        QCOMPARE(f->Panel35->Edit10->text(), QString());
        QVERIFY(!f->Panel35->Panel37->isVisibleTo(f->Panel35));
        taster("Button4");
        f->Panel35->PotvrdiZaduzenje->click();
        QVERIFY(!f->Panel35->Panel37->isVisibleTo(f->Panel35));
        QCOMPARE(f->Panel35->DBText17->text(), QString());

        f->Panel35->GradBtn60->click();
        QCOMPARE(f->Panel35->Label35->text(), QStringLiteral("Zaduženje vozača"));
        taster("GradBtn4");
        taster("GradBtn4");
        f->Panel35->PotvrdiZaduzenje->click();
        QVERIFY(f->Panel35->Panel41->isVisibleTo(f->Panel35));
        QCOMPARE(f->Panel35->DBText17->text(), QStringLiteral("Vlada"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("CEKK2"))->text(), QStringLiteral("250.50"));
        QCOMPARE(f->Panel35->findChild<QLabel*>(QStringLiteral("KUSUR2"))->text(), QStringLiteral("1,000.00"));

        f->Panel1->OPCIJA33->click();
        QVERIFY(!f->Panel35->isVisible());
        QCOMPARE(f->Panel35->Edit10->text(), QString());
        QVERIFY(f->Timer2->isActive());
    }

    // The takings follow the code as it is typed, without a confirm: shown
    // once the digits name a waiter or a driver, gone at the next digit that
    // names no one or at "Ponisti", and read again for another day.
    void zaduzenjePoSifri_data()
    {
        QTest::addColumn<bool>("vozac");
        QTest::addColumn<QString>("cifre");
        QTest::addColumn<QStringList>("imena");   // who the code names after each digit
        QTest::addColumn<QString>("iznos");       // a total shown, by its label
        QTest::addColumn<QString>("vrednost");
        QTest::newRow("konobar") << false << "4071" << QStringList{"", "", "", "Marko"} << "UK1" << "1,750.50";
        QTest::newRow("konobar, cifra vise")
            << false << "40711" << QStringList{"", "", "", "Marko", ""} << "UK1" << "";
        QTest::newRow("vozac") << true << "55" << QStringList{"", "Vlada"} << "KUSUR2" << "1,000.00";
        QTest::newRow("nepoznata sifra") << false << "9" << QStringList{""} << "UK1" << "";
    }

    void zaduzenjePoSifri()
    {
        QFETCH(bool, vozac);
        QFETCH(QString, cifre);
        QFETCH(QStringList, imena);
        QFETCH(QString, iznos);
        QFETCH(QString, vrednost);
        const int marko = konobar(QStringLiteral("Marko"), QStringLiteral("4071"));
        const int vlada = konobar(QStringLiteral("Vlada"), QStringLiteral("55"), 2, QStringLiteral("Vozac"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " Naplaceno, RacunNaplatio, Vozac, Vozac_Kusur) VALUES"
            " (1, '2024-05-10', '21:00:00', 1500, 1000, 500, 0, 1, :M, 0, 0),"
            " (2, '2024-05-10', '22:00:00', 250.5, 0, 0, 250.5, 1, :M, :V, 1000),"
            " (3, '2024-05-11', '06:00:00', 99, 99, 0, 0, 1, :M, 0, 0)"),
            {{"M", marko}, {"V", vlada}});
        TFRacun* f = forma();
        f->Panel1->OPCIJA33->click();
        PanelZaduzenja* p = f->Panel35;
        if (vozac)
            p->GradBtn60->click();
        QWidget* ukupno = vozac ? p->Panel41 : p->Panel37;
        const QStringList tasteri{"GradBtn11", "Button4", "GradBtn1", "GradBtn2", "GradBtn3",
                                  "GradBtn4", "GradBtn5", "GradBtn6", "GradBtn7", "GradBtn8"};
        for (int i = 0; i < cifre.size(); ++i) {
            p->findChild<QPushButton*>(tasteri.at(cifre.at(i).digitValue()))->click();
            QCOMPARE(p->DBText17->text(), imena.at(i));
            QCOMPARE(ukupno->isVisibleTo(p), !imena.at(i).isEmpty());
        }
        if (vrednost.isEmpty())
            return;
        QCOMPARE(p->findChild<QLabel*>(iznos)->text(), vrednost);
        // Another day, read again with no confirm.
        (vozac ? p->DateEdit2 : p->DateEdit1)->setDate(QDate(2024, 5, 11));
        QCOMPARE(p->findChild<QLabel*>(iznos)->text(), vozac ? QStringLiteral("0.00") : QStringLiteral("99.00"));
        p->GradBtn10->click();   // "Ponisti"
        QCOMPARE(p->DBText17->text(), QString());
        QVERIFY(!ukupno->isVisibleTo(p));
    }

    // Without the driver setting only the waiter page can be reached.
    void zaduzenjeBezVozaca()
    {
        ini({{QStringLiteral("VOZACI_KUSUR"), QStringLiteral("0")}});
        TFRacun* f = forma();
        f->Panel1->OPCIJA33->click();
        QVERIFY(!f->Panel35->Panel26->isVisibleTo(f->Panel35));
        QCOMPARE(f->Panel35->Notebook8->currentIndex(), 0);
    }

    // A pad is saved once the typing pauses, with the keyboard as well; a
    // pad another till changed since it was read is not overwritten: the
    // newer text comes back with a warning.
    void beleske()
    {
        Baza::izvrsi(db(), QStringLiteral("UPDATE notes SET note1 = 'kupiti mleko', note2 = '', note3 = ''"));
        TFRacun* f = forma();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("kupiti mleko"));

        f->Memo2->setFocus();
        QTest::mouseClick(f->Memo2->viewport(), Qt::LeftButton);
        QCOMPARE(TASTATURA, 43252);
        kucaj(QStringLiteral("servis"));
        QCOMPARE(f->Memo2->toPlainText(), QStringLiteral("servis"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT note2 FROM notes")).toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(Baza::vrednost(db(), QStringLiteral("SELECT note2 FROM notes")).toString(),
                                  QStringLiteral("servis"), BeleskePosao::PAUZA_MS * 3);

        // Another till writes pad 1; this till typed on its old text.
        Baza::izvrsi(db(), QStringLiteral("UPDATE notes SET note1 = 'sa druge kase'"));
        f->Memo1->setPlainText(QStringLiteral("kupiti mleko i hleb"));
        f->sacuvajBeleske();
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT note1 FROM notes")).toString(), QStringLiteral("sa druge kase"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("sa druge kase"));
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Beleška je u međuvremenu izmenjena na drugoj kasi.\r\n"
                                                       "Prikazan je njen novi tekst."));
        // Typed on the newer text, it goes in.
        f->Memo1->setPlainText(QStringLiteral("sa druge kase, primljeno"));
        f->sacuvajBeleske();
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT note1 FROM notes")).toString(),
                 QStringLiteral("sa druge kase, primljeno"));
    }

    // Start page, map and frame.
    void prozor()
    {
        TFRacun* f = forma();
        f->Image9Click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Pocetna);
        f->Image5Click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
        f->Panel1Click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Pocetna);
        QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
        f->Panel1DblClick();
        QVERIFY(!f->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(f->isVisible());
        f->Panel1DblClick();
        QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
        Pokretac::Snimac pokretac;
        QTest::mouseClick(f->Label121, Qt::LeftButton);
        QCOMPARE(pokretac.pozivi.size(), 1);
    }
};

QTEST_MAIN(TstNavigacija)
#include "tst_navigacija.moc"
