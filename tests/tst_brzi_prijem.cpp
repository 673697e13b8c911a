// The quick goods-receipt screen: the whole name in the grid, the on-screen
// keyboard in its cells, "Snimi" with a cell still open, the supplier kept by
// "Nov prijem", every cell editable and checked, and one receipt of drinks
// and raw materials typed in the two lists.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/roba/kod_f_prijem_robe.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/prijem_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/prijem.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace PrijemTest;

namespace {

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql) { return Baza::vrednost(db(), sql).toInt(); }

double realan(const QString& sql) { return Baza::vrednost(db(), sql).toDouble(); }

} // namespace

class TstBrziPrijem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Putanje::postaviPodatke(m_dir.path());
        Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
        TestBaza::otvori();
        m_dm.reset(new TDM);
        m_dm->otvori(TestBaza::veza());
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 5)));
        Sat::preskociPauze(true);
    }

    void init()
    {
        TestBaza::isprazni(db());
        kuca(db());
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup() { m_poruke.reset(); }

    // An article's whole name shows in the quick receipt's grid, a long
    // one too.
    void naziviCeli()
    {
        artikal(db(), 11, QStringLiteral("Kisela voda Knjaz Miloš 0.25"), Kod::Vrsta::Artikal, 1, 180, 55);
        TF_Prijem_Robe f;
        f.show();
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton4->click();
        QVERIFY(f.StringGrid1->rowCount() >= 2);
        for (int r = 0; r < f.StringGrid1->rowCount(); ++r) {
            const QString naziv = f.StringGrid1->item(r, 2)->text();
            QVERIFY2(f.StringGrid1->fontMetrics().horizontalAdvance(naziv) < f.StringGrid1->columnWidth(2),
                     qPrintable(naziv));
        }
    }

    // The on-screen keyboard fills the tapped cell of the quick receipt's
    // grid: "T", the keys over the cell's text, then "Enter" (into the
    // cell, the next row's cell is the keyboard's next) or "Zavrsi" (into
    // the cell); "Snimi" stores what the cells hold.
    void tastaturaUCeliji_data()
    {
        QTest::addColumn<int>("kolona");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("sledeciRed");
        QTest::newRow("quantity, Enter") << int(TF_Prijem_Robe::KOLONA_PRIJEM) << true << 1;
        QTest::newRow("quantity, Zavrsi") << int(TF_Prijem_Robe::KOLONA_PRIJEM) << false << 0;
        QTest::newRow("retail price 0 typed over, Enter") << int(TF_Prijem_Robe::KOLONA_CENA) << true << 1;
    }
    void tastaturaUCeliji()
    {
        QFETCH(int, kolona);
        QFETCH(bool, enter);
        QFETCH(int, sledeciRed);
        TF_Prijem_Robe f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton6->click();
        QCOMPARE(f.StringGrid1->rowCount(), 2);
        // The invoice field tapped first, then the cell.
        QTest::mouseClick(f.CalcEdit3, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(TF_Prijem_Robe::KOD_VREDNOST));
        const QRect r = f.StringGrid1->visualRect(f.StringGrid1->model()->index(0, kolona));
        QTest::mouseClick(f.StringGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(TASTATURA, int(TF_Prijem_Robe::KOD_CELIJA));
        QTimer::singleShot(0, &f, [enter] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            for (const QChar c : QStringLiteral("12"))
                k->Taster1Click(QString(c));
            if (enter)
                k->Taster46Click();
            // "Enter" went on to the next row with the keyboard open.
            if (k->isVisible())
                k->Taster47Click();
        });
        f.GradBtnT->click();
        QCOMPARE(f.StringGrid1->item(0, kolona)->text(), QStringLiteral("12"));
        QCOMPARE(f.Edit1->text(), PrijemPosao::podrazumevaniBrojFakture(Sat::sada()));
        QCOMPARE(f.CalcEdit3->text(), QStringLiteral("0"));
        QCOMPARE(f.StringGrid1->currentRow(), sledeciRed);
        QCOMPARE(f.StringGrid1->currentColumn(), kolona);
        if (kolona != TF_Prijem_Robe::KOLONA_PRIJEM)
            return;
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 20")), 12.0);
    }

    // The cell the screen opened by itself after "Artikli" is where "T"
    // types, whatever field was tapped before; "Enter" puts the text into
    // the cell and goes on to the next row's cell with the keyboard still
    // open; on the last row it closes the keyboard.
    void tastaturaUOtvorenojCeliji()
    {
        TF_Prijem_Robe f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        QTest::mouseClick(f.CalcEdit3, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(TF_Prijem_Robe::KOD_VREDNOST));
        f.SpeedButton6->click();
        QCOMPARE(f.StringGrid1->rowCount(), 2);
        QVERIFY(f.StringGrid1->indexWidget(f.StringGrid1->currentIndex()));
        QStringList koraci;
        QTimer::singleShot(0, &f, [&f, &koraci] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            for (const QChar c : QStringLiteral("48"))
                k->Taster1Click(QString(c));
            k->Taster46Click();
            koraci << QStringLiteral("%1 %2 %3").arg(k->isVisible()).arg(f.StringGrid1->currentRow())
                          .arg(f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->text());
            k->Taster1Click(QStringLiteral("5"));
            k->Taster46Click();
            koraci << QStringLiteral("%1").arg(k->isVisible());
        });
        f.GradBtnT->click();
        QCOMPARE(koraci, QStringList({"1 1 48", "0"}));
        QCOMPARE(f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->text(), QStringLiteral("48"));
        QCOMPARE(f.StringGrid1->item(1, TF_Prijem_Robe::KOLONA_PRIJEM)->text(), QStringLiteral("5"));
        QCOMPARE(f.CalcEdit3->text(), QStringLiteral("0"));
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 20")), 48.0);
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 21")), 5.0);
    }

    // A quantity typed into a cell and not yet left is stored by "Snimi"
    // (the button takes no focus, so the cell is still being edited).
    void snimiCelijuUUnosu()
    {
        TF_Prijem_Robe f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton6->click();
        const QModelIndex i = f.StringGrid1->model()->index(1, TF_Prijem_Robe::KOLONA_PRIJEM);
        f.StringGrid1->setCurrentIndex(i);
        f.StringGrid1->edit(i);
        auto* e = qobject_cast<QLineEdit*>(f.StringGrid1->indexWidget(i));
        QVERIFY(e);
        QTest::keyClicks(e, QStringLiteral("4"));
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 21")), 4.0);
    }

    // "Nov prijem" keeps the supplier chosen before it; a stored receipt
    // leaves the next one without one.
    void novPrijemCuvaDobavljaca()
    {
        TF_Prijem_Robe f;
        bool otvoren = false;
        uPartnerima(QStringLiteral("Apatin"), &otvoren);
        f.GradBtn28->click();
        QVERIFY(otvoren);
        f.SpeedButton5->click();
        QCOMPARE(f.PARTNAZIV_N->text(), QStringLiteral("Apatin"));
        f.SpeedButton4->click();
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("2"));
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT p.ImeKomintenta FROM prijemnica r JOIN partneri p"
                                                  " ON p.SifraKomintenta = r.SifraKomintenta")),
                 QStringLiteral("Apatin"));
        QCOMPARE(f.PARTSIFRA_N->text(), QString());
        QCOMPARE(f.PARTNAZIV_N->text(), QString());
    }

    // The quick receipt screen: every cell is editable; a stock article
    // takes its prices from the row's "Cena MP"; a code changed to an
    // article outside the list, or a price that is no number, is refused.
    void ekranBrzogPrijema()
    {
        TF_Prijem_Robe f;
        QVERIFY(!f.SpeedButton6->isEnabled());
        f.SpeedButton5->click();
        QCOMPARE(f.PARTSIFRA_N->text(), QString());
        QCOMPARE(f.Edit1->text(), QStringLiteral("200510_19:30:05"));
        f.SpeedButton4->click();
        QCOMPARE(f.StringGrid1->rowCount(), 1);
        for (int k = 0; k < 9; ++k)
            QVERIFY(f.StringGrid1->item(0, k)->flags() & Qt::ItemIsEditable);
        QCOMPARE(f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_CENA)->text(), QStringLiteral("200"));
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_CENA)->setText(QStringLiteral("240"));
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("6"));
        bool otvorenPartner = false;
        uPartnerima(QStringLiteral("Apatin"), &otvorenPartner);
        f.GradBtn28->click();
        QVERIFY(otvorenPartner);
        // The code cell points at a raw material: not of this list.
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_SIFRA)->setText(QStringLiteral("20"));
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Šifra 20 nije aktivan artikal ove liste. Ispravite šifru u tabeli."));
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_SIFRA)->setText(QStringLiteral("10"));
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_CENA)->setText(QStringLiteral("24o"));
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->poslednji(), PrijemPosao::PORUKA_CENA_MP);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM prijemnica")), 0);
        // The number pad types into the chosen price cell.
        f.StringGrid1->setCurrentCell(0, TF_Prijem_Robe::KOLONA_CENA);
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("240"));
                d->accept();
            }
        });
        f.GradBtnKol->click();
        QCOMPARE(f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_CENA)->text(), QStringLiteral("240"));
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', MPCena, CenaDnevna, Cena, NabCena, Kolicina_Lager)"
                                                  " FROM artikli WHERE rbr = 10")),
                 QStringLiteral("240|240|480|80|6"));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', UlazKol, Cena, KnjigovCena, NabCena, PDV)"
                                                  " FROM promet WHERE SifraRobe = 10")),
                 QStringLiteral("6|240|240|80|20"));

        f.SpeedButton5->click();
        f.SpeedButton6->click();
        QCOMPARE(f.StringGrid1->rowCount(), 2);
        f.StringGrid1->item(1, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("7"));
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Izaberite dobavljaca"));
        bool otvoren = false;
        uPartnerima(QStringLiteral("Vino Zupa"), &otvoren);
        f.GradBtn28->click();
        QVERIFY(otvoren);
        QCOMPARE(f.PARTSIFRA_N->text(), QStringLiteral("1"));
        QCOMPARE(f.PARTNAZIV_N->text(), QStringLiteral("Vino Zupa"));
        QCOMPARE(f.PART_PDV->text(), QStringLiteral("1"));
        f.OPCIJA24->click();
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(f.StringGrid1->rowCount(), 0);
        QCOMPARE(realan(QStringLiteral("SELECT SUM(UlazKol) FROM promet WHERE SifraRobe = 21")), 7.0);
        QCOMPARE(realan(QStringLiteral("SELECT NabCena FROM artikli WHERE rbr = 21")), 90.0);
    }

    // One delivery note brings drinks and raw materials: four quantities
    // and a price typed in "Artikli" (the last quantity still in its open
    // cell), "Sirovine", the coffee in grams, "Snimi": one receipt holds the
    // five rows and the price; a list chosen again shows what was typed in
    // it; the supplier stays throughout.
    void artikliISirovine()
    {
        artikal(db(), 11, QStringLiteral("Sok"), Kod::Vrsta::Artikal, 1, 150, 60);
        artikal(db(), 12, QStringLiteral("Vino"), Kod::Vrsta::Artikal, 1, 400, 200);
        artikal(db(), 13, QStringLiteral("Rakija"), Kod::Vrsta::Artikal, 1, 250, 100);
        artikal(db(), 22, QStringLiteral("Kafa"), Kod::Vrsta::Sirovina, 1, 0, 2);
        TF_Prijem_Robe f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton4->click();
        QCOMPARE(f.StringGrid1->rowCount(), 4);
        const auto celija = [&f](int red, int kolona) { return f.StringGrid1->item(red, kolona)->text(); };
        const auto upisi = [&f](int red, int kolona, const QString& t) { f.StringGrid1->item(red, kolona)->setText(t); };
        upisi(0, TF_Prijem_Robe::KOLONA_PRIJEM, QStringLiteral("24"));
        upisi(0, TF_Prijem_Robe::KOLONA_CENA, QStringLiteral("220"));
        upisi(1, TF_Prijem_Robe::KOLONA_PRIJEM, QStringLiteral("12"));
        upisi(2, TF_Prijem_Robe::KOLONA_PRIJEM, QStringLiteral("6"));
        const QModelIndex i = f.StringGrid1->model()->index(3, TF_Prijem_Robe::KOLONA_PRIJEM);
        f.StringGrid1->setCurrentIndex(i);
        f.StringGrid1->edit(i);
        auto* e = qobject_cast<QLineEdit*>(f.StringGrid1->indexWidget(i));
        QVERIFY(e);
        QTest::keyClicks(e, QStringLiteral("3"));
        f.SpeedButton6->click();
        QCOMPARE(f.PARTNAZIV_N->text(), QStringLiteral("Vino Zupa"));
        QCOMPARE(f.StringGrid1->rowCount(), 3);
        QCOMPARE(celija(2, TF_Prijem_Robe::KOLONA_SIFRA), QStringLiteral("22"));
        upisi(2, TF_Prijem_Robe::KOLONA_PRIJEM, QStringLiteral("1000"));
        f.SpeedButton4->click();
        QCOMPARE(celija(0, TF_Prijem_Robe::KOLONA_CENA), QStringLiteral("220"));
        QCOMPARE(celija(3, TF_Prijem_Robe::KOLONA_PRIJEM), QStringLiteral("3"));
        f.SpeedButton6->click();
        QCOMPARE(celija(2, TF_Prijem_Robe::KOLONA_PRIJEM), QStringLiteral("1000"));
        QCOMPARE(f.PARTNAZIV_N->text(), QStringLiteral("Vino Zupa"));
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->tekstovi, QStringList());
        QCOMPARE(f.Label40->text(), QStringLiteral("Izvrsili ste prijem "));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT COUNT(*) FROM prijemnica")), QStringLiteral("1"));
        QCOMPARE(Sala::tekst(db(), QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT(SifraRobe, ':', Kolicina) ORDER BY SifraRobe) FROM prijemnicastavke")),
                 QStringLiteral("10:24,11:12,12:6,13:3,22:1000"));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT CONCAT_WS('|', MPCena, CenaDnevna) FROM artikli WHERE rbr = 10")),
                 QStringLiteral("220|220"));
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 22")), 1000.0);

        // "Nov prijem" starts both lists anew: the next receipt, of one
        // article, posts no row of the last one again.
        m_poruke->obrisi();
        f.SpeedButton5->click();
        f.postaviDobavljaca(vinoZupa());
        f.Edit1->setText(QStringLiteral("F-2"));
        f.SpeedButton4->click();
        upisi(0, TF_Prijem_Robe::KOLONA_PRIJEM, QStringLiteral("2"));
        f.OPCIJA24->click();
        QCOMPARE(m_poruke->tekstovi.join(u'|'), QString());
        QCOMPARE(Sala::tekst(db(), QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT(s.SifraRobe, ':', s.Kolicina) ORDER BY s.SifraRobe) FROM prijemnicastavke s"
                     " WHERE s.BrojDokumenta = (SELECT MAX(BrojDokumenta) FROM prijemnica)")),
                 QStringLiteral("10:2"));
        QCOMPARE(realan(QStringLiteral("SELECT Kolicina_Lager FROM artikli WHERE rbr = 22")), 1000.0);
    }

    // "Otkaži" empties the quantities of both lists.
    void otkaziObeListe()
    {
        TF_Prijem_Robe f;
        f.postaviDobavljaca(vinoZupa());
        f.SpeedButton5->click();
        f.SpeedButton4->click();
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("5"));
        f.SpeedButton6->click();
        f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("2"));
        f.OPCIJA25->click();
        f.StringGrid1->item(1, TF_Prijem_Robe::KOLONA_PRIJEM)->setText(QStringLiteral("7"));
        f.SpeedButton4->click();
        QCOMPARE(f.StringGrid1->item(0, TF_Prijem_Robe::KOLONA_PRIJEM)->text(), QString());
        f.OPCIJA24->click();
        QCOMPARE(Sala::tekst(db(), QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT(SifraRobe, ':', Kolicina) ORDER BY SifraRobe) FROM prijemnicastavke")),
                 QStringLiteral("21:7"));
    }
};

QTEST_MAIN(TstBrziPrijem)
#include "tst_brzi_prijem.moc"
