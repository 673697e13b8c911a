// The sales screen as the waiter meets it around a split, a storno of the
// whole bill, the discount dialog and the pre-bill: the split panel follows
// the bill that is open (closed and emptied on the way back to the map,
// after "Šank", after a claim of another table), "Naplata" on an empty split
// part leaves the split view, a wrong password deletes nothing and keeps the
// waiter on the bill, the whole-bill discount sets no discount for the next
// article, the pre-bill's ending runs whatever the print did, and a payment
// refused for a bill another till changed ends on the map only when nothing
// is left to settle.

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/racun/racun_uz_mapu.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/sala/paneli/panel_dostave.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/testbaza.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql) { return Baza::vrednost(db(), sql).toInt(); }

const Sesija KONOBAR{QStringLiteral("konobar"), 0, true};

QString taster(QChar c)
{
    static const QStringList imena{QStringLiteral("GradBtn11"), QStringLiteral("Button1"), QStringLiteral("GradBtn1"),
                                   QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"),
                                   QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"),
                                   QStringLiteral("GradBtn8")};
    return imena.at(c.digitValue());
}

// Runs `korak` on the next modal dialog of type T once it is up.
template <typename T>
void naDijalogu(QObject* kontekst, std::function<void(T*)> korak)
{
    QTimer::singleShot(0, kontekst, [korak] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            korak(d);
    });
}

} // namespace

class TstFRacunPodela : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;
    int m_marko = 0;

    void ini(const QList<std::pair<QString, QString>>& dodatno = {})
    {
        // Every waiter may work on every table here.
        TestBaza::upisiIniProdaje(m_dir.path(), QList<std::pair<QString, QString>>{
            {QStringLiteral("ISTI_KONOBAR"), QStringLiteral("0")}} + dodatno);
    }

    TFRacun* forma()
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(KONOBAR);
        return m_forma.get();
    }

    void racun(int brojRacuna, int sto)
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, RacunIzdao, Tura, BrKase)"
                                          " VALUES (%1, %2, %3, 1, 1)").arg(brojRacuna).arg(sto).arg(m_marko));
        Baza::izvrsi(db(), QStringLiteral("UPDATE sto SET Racun = %1 WHERE Sro = %2").arg(brojRacuna).arg(sto));
    }

    void stavka(int brojRacuna, int sto, const QString& naziv, double cena, int tura, int sank = 1)
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, StaraCena, KONOBAR,"
            " STO, Tura, Sank) SELECT %1, rbr, Naziv, 1, %2, %2, %3, %4, %5, %6 FROM artikli WHERE Naziv = '%7'")
            .arg(brojRacuna).arg(cena).arg(m_marko).arg(sto).arg(tura).arg(sank).arg(naziv));
    }

    void zaduzi(int sto)
    {
        naDijalogu<TFKONOBARIznesi>(this, [](TFKONOBARIznesi* d) {
            for (const QChar c : QStringLiteral("1111"))
                d->findChild<QPushButton*>(taster(c))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        });
        m_forma->S1Click(sto);
        QCOMPARE(m_forma->Notebook1->currentWidget(), m_forma->Racuni);
    }

    void naStavku(const QString& naziv)
    {
        const Skup& s = m_forma->pregled().stavke();
        for (int i = 0; i < s.brojRedova(); ++i) {
            if (s.vrednost(i, QStringLiteral("ImeRobe")).toString() == naziv) {
                m_forma->Panel9->DBGrid1->setCurrentIndex(m_forma->Panel9->DBGrid1->model()->index(i, 0));
                return;
            }
        }
        QFAIL(qPrintable(naziv));
    }

    // Opens the split view and puts `naziv` into the split part.
    void uPodelu(const QString& naziv)
    {
        m_forma->Panel9->OPCIJA7->click();
        naStavku(naziv);
        m_forma->Panel14->OPCIJA102->click();
        QCOMPARE(m_forma->Panel14->DBGrid4->model()->rowCount(), 1);
        QVERIFY(m_forma->Panel14->maximumWidth() > 0);
    }

    void zatvorena()
    {
        QCOMPARE(m_forma->Panel14->maximumWidth(), 0);
        QCOMPARE(m_forma->Panel14->DBGrid4->model()->rowCount(), 0);
        QCOMPARE(m_forma->Panel14->UKUPNO_PODELE->text(), QString());
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        QCOMPARE(m_forma->Panel9->OPCIJA4->text(), QStringLiteral("Ukupno"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)),
                                                 .preskociPauze = true}));
    }

    void init()
    {
        TestBaza::isprazni(db());
        m_poruke.reset(new Poruke::Snimac);
        STANJE() = StanjeProdaje();
        ini();
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (konobar, lozinka, Indikator) VALUES ('Marko', '1111', 0)"));
        m_marko = broj(QStringLiteral("SELECT MAX(rbr) FROM konobar"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        for (int s = 1; s <= 8; ++s)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (%1, 0, 1)").arg(s));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (1, 'Sala')"));
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO artikli (Naziv, VrstaArtikli, MPCena, Tarifa, PDV, Aktivan, SankKuhinja) VALUES"
            " ('Kafa', 1, 120, 3, 20, 1, 1), ('Pivo', 1, 250, 3, 20, 1, 1), ('Sok', 1, 180, 3, 20, 1, 1)"));
        racun(900, 2);
        stavka(900, 2, QStringLiteral("Kafa"), 120, 1);
        stavka(900, 2, QStringLiteral("Pivo"), 250, 2);
        racun(910, 4);
        stavka(910, 4, QStringLiteral("Sok"), 180, 1);
    }

    void cleanup()
    {
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // The split panel belongs to the bill that is open: "Vrati na stolove"
    // closes and empties it (the marks stay until the table is opened
    // again), the claim of another table shows no split part of the first;
    // "Šank" leaves the split view
    // (every mark cleared) before it prints and returns to the map.
    void podelaPratiRacun()
    {
        TFRacun* f = forma();
        zaduzi(2);
        uPodelu(QStringLiteral("Pivo"));
        f->Panel9->OPCIJA5->click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
        zatvorena();

        zaduzi(4);
        zatvorena();
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 1);

        uPodelu(QStringLiteral("Sok"));
        f->Panel9->OPCIJA12->click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
        zatvorena();
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Podeli) FROM zaduzenjestavke WHERE BrojDokumenta = 910")), 0);

        // Reopening the first table: its unfinished split is gone, the view shows the whole bill.
        zaduzi(2);
        zatvorena();
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 2);
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
    }

    // The tap clears the table's split marks; a split made at another till
    // while the staff code is typed still shows after the claim — one item
    // or every item set aside — and a table without one shows none.
    void podelaDrugeKaseTokomSifre_data()
    {
        QTest::addColumn<QString>("uPodeli");
        QTest::addColumn<int>("redovaRacuna");
        QTest::addColumn<int>("redovaPodele");
        QTest::newRow("bez podele") << QString() << 2 << 0;
        QTest::newRow("jedna stavka") << QStringLiteral("SifraRobe = (SELECT rbr FROM artikli WHERE Naziv = 'Pivo')") << 1 << 1;
        QTest::newRow("sve stavke") << QStringLiteral("1 = 1") << 0 << 2;
    }

    void podelaDrugeKaseTokomSifre()
    {
        QFETCH(QString, uPodeli);
        QFETCH(int, redovaRacuna);
        QFETCH(int, redovaPodele);
        TFRacun* f = forma();
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 900"));
        naDijalogu<TFKONOBARIznesi>(this, [uPodeli](TFKONOBARIznesi* d) {
            if (!uPodeli.isEmpty())
                Baza::izvrsi(TestBaza::jos(QStringLiteral("druga_kasa")), QStringLiteral(
                    "UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 900 AND ") + uPodeli);
            for (const QChar c : QStringLiteral("1111"))
                d->findChild<QPushButton*>(taster(c))->click();
            d->findChild<QPushButton*>(QStringLiteral("GradBtn9"))->click();
        });
        f->S1Click(2);
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), redovaRacuna);
        QCOMPARE(f->Panel14->DBGrid4->model()->rowCount(), redovaPodele);
        if (redovaPodele == 0)
            zatvorena();
        else
            QVERIFY(f->Panel14->maximumWidth() > 0);
    }

    // "Naplata" with the split view open and nothing in it leaves the split
    // view and takes the whole bill; with every item in the split part it
    // does nothing (the bill proper is empty, and settling the split part
    // would leave an empty bill holding the table).
    void naplataPodele()
    {
        TFRacun* f = forma();
        zaduzi(2);
        f->Panel9->OPCIJA7->click();
        QCOMPARE(STANJE().SSEL, Opseg::Podela);
        double iznos = -1;
        naDijalogu<TFNaplata>(this, [&iznos](TFNaplata* n) {
            iznos = n->Edit1->value();
            n->GradBtn12->click();
        });
        f->Panel9->OPCIJA13->click();
        QCOMPARE(iznos, 370.0);
        zatvorena();

        zaduzi(4);
        uPodelu(QStringLiteral("Sok"));
        bool otvoreno = false;
        naDijalogu<TFNaplata>(this, [&otvoreno](TFNaplata* n) {
            otvoreno = true;
            n->GradBtn12->click();
        });
        f->Panel9->OPCIJA13->click();
        QVERIFY(!otvoreno);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 910")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 910);
        QApplication::processEvents();
    }

    // A payment refused because another till changed the bill meanwhile:
    // "Završi račun" goes back to the map when nothing is left to settle on
    // the table, as after a settled payment, and keeps the waiter on the
    // bill when it still has items to pay.  The bill is left as it is.
    void odbijenaNaplata_data()
    {
        QTest::addColumn<QStringList>("drugaKasa");
        QTest::addColumn<bool>("naMapu");
        QTest::newRow("naplacen na drugoj kasi")
            << QStringList{QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 900"),
                           QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 1 WHERE BrojDokumenta = 900"),
                           QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 2")}
            << true;
        QTest::newRow("premesten na drugi sto")
            << QStringList{QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 2"),
                           QStringLiteral("UPDATE sto SET Racun = 900 WHERE Sro = 6")}
            << true;
        QTest::newRow("stavke obrisane")
            << QStringList{QStringLiteral("DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 900")} << true;
        QTest::newRow("iznos promenjen")
            << QStringList{QStringLiteral("UPDATE zaduzenjestavke SET Kolicina = 2 WHERE BrojDokumenta = 900")}
            << false;
    }

    void odbijenaNaplata()
    {
        QFETCH(QStringList, drugaKasa);
        QFETCH(bool, naMapu);
        TFRacun* f = forma();
        zaduzi(2);
        bool zavrseno = false;
        naDijalogu<TFNaplata>(this, [&](TFNaplata* n) {
            QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga_kasa"));
            for (const QString& sql : drugaKasa)
                Baza::izvrsi(druga, sql);
            n->GradBtn9->click();
            QVERIFY(!m_poruke->tekstovi.isEmpty());   // refused, and said so
            QVERIFY(n->GradBtn13->isEnabled());
            n->GradBtn13->click();
            zavrseno = true;
        });
        const QString stavke = QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 900");
        f->Panel9->OPCIJA13->click();
        QVERIFY(zavrseno);
        QCOMPARE(f->Notebook1->currentWidget(), naMapu ? f->Stolovi : f->Racuni);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = 900")), 1);
        QCOMPARE(broj(stavke), drugaKasa.first().startsWith(QLatin1String("DELETE")) ? 0 : 2);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 2);
    }

    // "Ceo račun" with a password that does not open the deletion deletes
    // nothing, announces nothing and leaves the waiter on the bill.
    void ceoRacunPogresnaLozinka()
    {
        if (broj(QStringLiteral("SELECT COUNT(*) FROM password")) == 0)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO password (BrisanjeStavke) VALUES ('')"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE password SET BrisanjeStavke = '4321'"));
        stavka(900, 2, QStringLiteral("Sok"), 180, 2, 0);
        ini({{QStringLiteral("OveriBrisanje"), QStringLiteral("2")}});
        TFRacun* f = forma();
        zaduzi(2);
        naStavku(QStringLiteral("Sok"));
        f->Panel9->OPCIJA2->click();
        QVERIFY(f->Panel9->Panel22->maximumHeight() > 0);
        f->Panel9->Panel22->Edit6->setText(QStringLiteral("1111"));
        f->GradBtn36Click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Pogresna lozinka,pokusajte ponovo")});
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        QVERIFY(f->Panel9->Panel22->maximumHeight() > 0);
        QCOMPARE(f->Panel9->Panel22->Edit6->text(), QString());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 900")), 3);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Sank = 0")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 2")), 900);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete")), 0);
    }

    // The whole-bill discount and "Ponisti popust" change the bill's prices
    // but set no discount for the next article.
    void popustNaCeoRacun_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("Popust na ceo racun") << "GradBtn12";
        QTest::newRow("Ponisti popust") << "GradBtn13";
    }

    void popustNaCeoRacun()
    {
        QFETCH(QString, dugme);
        TFRacun* f = forma();
        zaduzi(2);
        // An earlier "Potvrdi" of 5 % is the dialog's last confirmed value.
        naDijalogu<TFPopust>(this, [](TFPopust* d) {
            d->Edit1->setText(QStringLiteral("5"));
            d->GradBtn9->click();
        });
        f->Panel9->OPCIJA6->click();
        QCOMPARE(STANJE().POPUST, QStringLiteral("5"));
        STANJE().POPUST = QStringLiteral("0");   // used up by an article

        naDijalogu<TFPopust>(this, [dugme](TFPopust* d) {
            d->Edit1->setText(QStringLiteral("10"));
            d->findChild<QPushButton*>(dugme)->click();
        });
        f->Panel9->OPCIJA6->click();
        QCOMPARE(STANJE().POPUST, QStringLiteral("0"));
        QCOMPARE(f->Panel9->POPUST->text(), QStringLiteral("0"));
        if (dugme == QLatin1String("GradBtn12"))
            QCOMPARE(broj(QStringLiteral("SELECT SUM(Cena) FROM zaduzenjestavke WHERE BrojDokumenta = 900")), 108 + 225);
    }

    // The pre-bill of a round ends on the whole bill ("Ukupno", scope 0)
    // also when its print failed.
    void predracunKraj()
    {
        ini({{QStringLiteral("NE_FIS_ISEC"), QStringLiteral("1")}});
        TFRacun* f = forma();
        PODESAVANJA().PUTANJA_FK = m_dir.filePath(QStringLiteral("nema/"));
        zaduzi(2);
        naStavku(QStringLiteral("Pivo"));
        f->DBGrid1CellClick(f->Panel9->DBGrid1->currentIndex().row());
        QCOMPARE(STANJE().SSEL, Opseg::Tura);
        QCOMPARE(f->Panel9->OPCIJA4->text(), QStringLiteral("Tura"));
        f->Panel9->OPCIJA4->click();
        QVERIFY(!m_poruke->tekstovi.filter(QStringLiteral("Predračun nije poslat.")).isEmpty());
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        QCOMPARE(f->Panel9->OPCIJA4->text(), QStringLiteral("Ukupno"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Sank = 2")), 0);
    }

    // The report variables of a delivery, as home delivery last set them.
    void promenljiveDostave()
    {
        StanjeProdaje& s = STANJE();
        s.DOS_ADR_POM = QStringLiteral("Glavna 1");
        s.DOS_TEL_POM = QStringLiteral("064123");
        s.DOS_IME_POM = QStringLiteral("Jovan");
        s.STRING_DOSTAVA = QStringLiteral("7");
        s.DOS_NAPOMENA_POM = QStringLiteral("zvono ne radi");
        s.DOS_NAPOMENA1_POM = QStringLiteral("Spremi za 20:15h");
        s.DOS_NAPOMENA2_POM = QStringLiteral("bez luka");
        s.DOS_VOZAC_POM = QStringLiteral("Pera");
        s.VAR_ARTIKAL_STORNO = QStringLiteral("Pivo");
        const QList<std::pair<QString, QString>> ocekivano{
            {"DOSTAVA_ADR", "Glavna 1"}, {"DOSTAVA_TEL", "064123"}, {"DOSTAVA_IME", "Jovan"}, {"DOSTAVA_STO", "7"},
            {"DOSTAVA_NAPOMENA", "zvono ne radi"}, {"DOSTAVA_NAPOMENA1", "Spremi za 20:15h"},
            {"DOSTAVA_NAPOMENA2", "bez luka"}, {"DOSTAVA_VOZAC", "Pera"}, {"V_ARTIKAL_STORNO", "Pivo"}};
        for (const auto& [ime, vrednost] : ocekivano)
            QCOMPARE(TFRacun::promenljiva(ime).toString(), vrednost);
        QVERIFY(!TFRacun::promenljiva(QStringLiteral("DOSTAVA_NEPOZNATO")).isValid());
    }

    // A table with a home delivery shows it in both sets of delivery labels
    // (beside the map and on the open table); the next table without one
    // empties them and collapses Panel60.  The pop-up's items only re-arm
    // the idle timer.
    void natpisiDostave()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO partneri (ImeKomintenta, adresa, telefon, napomena)"
                                          " VALUES ('Jovan', 'Glavna 1', '064123', 'zvono ne radi')"));
        const int kupac = broj(QStringLiteral("SELECT MAX(SifraKomintenta) FROM partneri"));
        Baza::izvrsi(db(), QStringLiteral(
            "UPDATE zaduzenje SET SifraKomintenta = %1, Vozac = %2, Vozac_Kusur = 630, NAPOMENA = 'Dostava hrane',"
            " NAPOMENA1 = '20:15', NAPOMENA2 = 'bez luka', KucnaDostava = 1 WHERE BrojDokumenta = 900")
            .arg(kupac).arg(m_marko));
        TFRacun* f = forma();
        const auto tekst = [f](const char* ime) {
            auto* l = f->findChild<QLabel*>(QString::fromLatin1(ime));
            return l ? l->text() : QStringLiteral("<nema>");
        };
        const QList<std::pair<QStringList, QString>> ocekivano{
            {{"_TELEFON", "_TELEFON1"}, "Telefon : 064123"},
            {{"_IME", "_IME1"}, "Ime : Jovan"},
            {{"_ADRESA", "_ADRESA1"}, "Adresa : Glavna 1"},
            {{"_LINIJA", "_LINIJA1"}, "________________________"},
            {{"_KOMENTAR", "_KOMENTAR1"}, "Napomena : zvono ne radi"},
            {{"_NAPOMENA1", "_NAPOMENA_1"}, "Spremi za : 20:15 h"},
            {{"_NAPOMENA2", "_NAPOMENA_2"}, "Komentar : bez luka"},
            {{"_VOZAC", "_VOZAC1"}, "Vozac : Marko"},
            {{"_KUSUR", "_KUSUR1"}, "630"},
            {{"_SIFRA", "_SIFRA2"}, QString::number(kupac)},
            {{"_SIFRA1", "_SIFRA3"}, QString::number(m_marko)},
        };
        zaduzi(2);
        QCOMPARE(tekst("_DOSTAVA"), QStringLiteral("Dostava"));
        QCOMPARE(f->Panel7->DostavaMape->Panel60->maximumHeight(), 170);
        QVERIFY(f->Panel7->DostavaMape->Image4->isVisibleTo(f->Panel7) && !f->Panel7->DostavaMape->Image2->isVisibleTo(f->Panel7));
        for (const auto& [imena, vrednost] : ocekivano) {
            for (const QString& ime : imena)
                QCOMPARE(tekst(qPrintable(ime)), vrednost);
        }

        f->Panel9->OPCIJA5->click();
        zaduzi(4);
        QCOMPARE(tekst("_DOSTAVA"), QString());
        QCOMPARE(f->Panel7->DostavaMape->Panel60->maximumHeight(), 0);
        QVERIFY(!f->Panel7->DostavaMape->Image4->isVisibleTo(f->Panel7) && f->Panel7->DostavaMape->Image2->isVisibleTo(f->Panel7));
        for (const auto& [imena, vrednost] : ocekivano) {
            for (const QString& ime : imena)
                QCOMPARE(tekst(qPrintable(ime)), QString());
        }

        const PanelDostave* d = f->Panel7->DostavaMape;
        for (QAction* a : {d->DOSTAVA_ADRESA, d->DOSTAVA_IME, d->DOSTAVA_NAPOMENA, d->DOSTAVA_TEL, d->DOSTAVA_VOZAC}) {
            f->Timer2->stop();
            a->trigger();
            QVERIFY(f->Timer2->isActive());
            QCOMPARE(f->Timer2->interval(), 15000);
        }
    }

    // "Na sobu" on the split panel: the room page opens and closes with it;
    // its keypad types the room number, "Otkaži" empties it; a room without
    // an open bill ends the move without a word; a room with one takes the
    // split part (marks and rounds kept), the button reads "Zatvori", the
    // room's bill shows, and "Zatvori" collapses the page.
    void podelaNaSobu()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, SOBA, SOBA_OPIS, Tura)"
                                          " VALUES (950, 0, 7, 101, 1)"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO soba (soba, racun, Br_Sobe) VALUES (7, 950, '101')"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET VrstaArtikli = 4 WHERE Naziv = 'Pivo'"));
        TFRacun* f = forma();
        zaduzi(2);
        uPodelu(QStringLiteral("Pivo"));
        const auto kucaj = [f](const QString& broj) {
            for (const QChar c : broj)
                f->findChild<QPushButton*>(QStringLiteral("Button5_") + c)->click();
        };

        f->Panel14->GradBtn12->click();
        QCOMPARE(f->Panel14->maximumWidth(), 305);
        QCOMPARE(f->Panel14->Notebook7->maximumHeight(), 275);
        QCOMPARE(f->Panel14->Label90->text(), QStringLiteral("0"));
        QVERIFY(!f->Panel14->DBGrid7->isVisibleTo(f->Panel14->Notebook7));
        f->Panel14->GradBtn12->click();
        QCOMPARE(f->Panel14->maximumWidth(), 305);
        QCOMPARE(f->Panel14->Notebook7->maximumHeight(), 0);
        f->Panel14->GradBtn12->click();

        kucaj(QStringLiteral("102"));
        QCOMPARE(f->Panel14->Edit4->text(), QStringLiteral("102"));
        QCOMPARE(f->Panel14->Label90->text(), QStringLiteral("0"));
        f->Panel14->GradBtn47->click();
        QCOMPARE(f->Panel14->Notebook7->maximumHeight(), 0);
        QCOMPARE(f->Panel14->maximumWidth(), 305);
        QCOMPARE(f->Panel14->GradBtn47->text(), QStringLiteral("Potvrdi"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 900")), 2);

        f->Panel14->GradBtn12->click();
        kucaj(QStringLiteral("10"));
        f->Panel14->GradBtn46->click();
        QCOMPARE(f->Panel14->Edit4->text(), QString());
        kucaj(QStringLiteral("101"));
        QCOMPARE(f->Panel14->Label90->text(), QStringLiteral("950"));
        f->Panel14->GradBtn47->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        QCOMPARE(f->Panel14->GradBtn47->text(), QStringLiteral("Zatvori"));
        QCOMPARE(STANJE().ZATVORI, 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 950 AND STO = 0"
                                     " AND SOBA = 7 AND Podeli = 1 AND Tura = 2 AND RacunPrebacio = %1")
                          .arg(m_marko)),
                 1);
        QCOMPARE(f->Panel14->DBGrid4->model()->rowCount(), 0);
        QCOMPARE(f->pregled().stavke().brojRedova(), 1);
        QVERIFY(f->Panel14->DBGrid7->isVisibleTo(f->Panel14->Notebook7));
        QVERIFY(!f->Panel14->GradBtn46->isVisibleTo(f->Panel14->Notebook7));
        const QAbstractItemModel* m = f->Panel14->DBGrid7->model();
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(f->Panel14->DBGrid7->currentIndex().row(), 0);
        f->Panel14->GradBtn47->click();
        QCOMPARE(f->Panel14->Notebook7->maximumHeight(), 0);
        QCOMPARE(f->Panel14->maximumWidth(), 305);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 950")), 1);
    }

    // NaplataLounge chooses the lobby the map starts on: "2" shows only the
    // tables of lobby 2 under its description; "7" leaves every table shown
    // and the lobby caption as the settings gave it.
    void lobiNaStartu_data()
    {
        QTest::addColumn<QString>("lobi");
        QTest::addColumn<QList<int>>("vidljivi");
        QTest::addColumn<QString>("natpis");
        QTest::newRow("lobby 2") << "2" << QList<int>{5, 6, 7, 8} << "Terasa";
        QTest::newRow("lobby 1") << "1" << QList<int>{1, 2, 3, 4} << "Sala";
        QTest::newRow("none") << "7" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "Glavna";
    }

    // The lobby on show named on the arrangement page: the header takes its
    // name at once.  Another lobby named leaves the header as it is.
    void imeLobijaUZaglavlju()
    {
        Baza::izvrsi(db(), QStringLiteral("UPDATE sto SET Prikazi = 0"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE lobi_opis SET opis = '0'"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (2, '0')"));
        ini({{QStringLiteral("NaplataLounge"), QStringLiteral("1")}, {QStringLiteral("LOUNGE1"), QStringLiteral("Lounge 1")}});
        TFRacun* f = forma();
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Lounge 1"));
        f->Label109->setText(QStringLiteral("2"));
        f->Edit12->setText(QStringLiteral("Bašta"));
        f->OPCIJA34Click();
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Lounge 1"));
        f->Label109->setText(QStringLiteral("1"));
        f->Edit12->setText(QStringLiteral("Sala"));
        f->OPCIJA34Click();
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT opis FROM lobi_opis WHERE prikazi = 1")).toString(),
                 QStringLiteral("Sala"));
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Sala"));
    }

    void lobiNaStartu()
    {
        QFETCH(QString, lobi);
        QFETCH(QList<int>, vidljivi);
        QFETCH(QString, natpis);
        Baza::izvrsi(db(), QStringLiteral("UPDATE sto SET Prikazi = 2 WHERE Sro >= 5"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (2, 'Terasa')"));
        ini({{QStringLiteral("NaplataLounge"), lobi}, {QStringLiteral("LOUNGE1"), QStringLiteral("Glavna")}});
        TFRacun* f = forma();
        QList<int> vidi;
        for (int s = 1; s <= 8; ++s) {
            if (f->Lounge1->ploca(s) && f->Lounge1->ploca(s)->isVisibleTo(f->Lounge1))
                vidi << s;
        }
        QCOMPARE(vidi, vidljivi);
        QCOMPARE(f->Panel24->Label82->text(), natpis);
    }
};

QTEST_MAIN(TstFRacunPodela)
#include "tst_fracun_podela.moc"
