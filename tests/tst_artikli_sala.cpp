// The sales screen's article editor: what "Snimi" refuses and stores, the
// barcode looked up under the locks (two tills, one barcode), the prices
// left alone with GlavnaKnjiga "1", deactivation of an article on a button,
// the name field's rules, the percentage rounded to tens; and the page
// driven offscreen: a new article typed on the on-screen keyboard, the
// recipes screen, an article put on a button in the definition mode.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/roba/kod_fnormativi.h"
#include "kod/ekrani/roba/strana_artikala.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/artikli_posao.h"
#include "kod/posao/roba/cene_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ArtikliPosao;

namespace {

QSqlDatabase db() { return DM->veza(); }

int broj(const QString& sql) { return Baza::vrednost(db(), sql).toInt(); }
QString tekst(const QString& sql) { return Baza::vrednost(db(), sql).toString(); }

int artikal(const QString& naziv, double cena, const QString& barKod = QString())
{
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO artikli (Naziv, BarKod, VrstaArtikli, UsluznaKolicina, SankKuhinja, JM, MPCena, CenaDnevna,"
        " Cena, NabCena, CenaVikend, Aktivan) VALUES (:N, :B, 1, 1, 1, 'Kom', :C, :C, :C, 10, :C, 1)"),
        {{QStringLiteral("N"), naziv}, {QStringLiteral("B"), barKod}, {QStringLiteral("C"), cena}});
    return broj(QStringLiteral("SELECT MAX(rbr) FROM artikli"));
}

Artikal izmena(int rbr, const QString& naziv, const QString& barKod, double cena)
{
    Artikal a;
    a.rbr = rbr;
    a.naziv = naziv;
    a.barKod = barKod;
    a.cena = cena;
    a.nabavna = 5;
    a.vikend = cena;
    return a;
}

const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

} // namespace

class TstArtikliSala : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;

    TFRacun* forma()
    {
        m_forma.reset(new TFRacun);
        FRacun = m_forma.get();
        m_forma->pokreni(ADMINISTRATOR);
        return m_forma.get();
    }

    // The list row of article `naziv`; -1 when it is not listed.
    int redListe(const QString& naziv)
    {
        QAbstractItemModel* m = m_forma->Page26->DBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k)
                if (m->index(r, k).data().toString() == naziv)
                    return r;
        return -1;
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
        Sat::postavi(QDateTime(QDate(2026, 5, 8), QTime(12, 0)));
        Sat::preskociPauze(true);
    }

    void init()
    {
        TestBaza::isprazni(db());
        m_poruke.reset(new Poruke::Snimac);
        STANJE() = StanjeProdaje();
        TestBaza::upisiIniProdaje(m_dir.path());
    }

    void cleanup()
    {
        m_forma.reset();
        FRacun = nullptr;
        m_poruke.reset();
    }

    // Refusals store nothing; a new article takes its price as the daily
    // price too and no barcode.
    void snimanje()
    {
        Artikal a;
        a.naziv = QStringLiteral("Kafa");
        a.cena = 150;
        for (const double k : {0.0, -1.0}) {
            a.usluzna = k;
            const Snimanje s = snimi(db(), a, QString(), false);
            QCOMPARE(s.ishod.poruka, QStringLiteral("Uslužna količina ne može biti 0"));
            QCOMPARE(s.polje, Polje::Usluzna);
        }
        a.usluzna = 1;
        a.naziv.clear();
        QCOMPARE(snimi(db(), a, QString(), false).ishod.poruka, QStringLiteral("Unesite naziv artikla"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli")), 0);

        a.naziv = QStringLiteral("Kafa");
        const Snimanje s = snimi(db(), a, QString(), false);
        QVERIFY(s.ishod.ok);
        QVERIFY(s.rbr > 0);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Naziv, '|', MPCena, '|', CenaDnevna, '|', IFNULL(BarKod, ''), '|', Aktivan)"
                                      " FROM artikli")),
                 QStringLiteral("Kafa|150|150||1"));
    }

    // A change with GlavnaKnjiga "1" keeps the prices; with "0" the daily
    // price follows the price.
    void glavnaKnjiga()
    {
        const int kafa = artikal(QStringLiteral("Kafa"), 150);
        Artikal a = izmena(kafa, QStringLiteral("Espreso"), QString(), 180);
        a.jm = QStringLiteral("L");
        QVERIFY(snimi(db(), a, QString(), true).ishod.ok);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Naziv, '|', JM, '|', MPCena, '|', CenaDnevna, '|', NabCena) FROM artikli")),
                 QStringLiteral("Espreso|L|150|150|10"));
        QVERIFY(snimi(db(), a, QString(), false).ishod.ok);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(MPCena, '|', CenaDnevna, '|', NabCena, '|', CenaVikend) FROM artikli")),
                 QStringLiteral("180|180|5|180"));
    }

    // The article's own barcode is not looked up (old data may repeat it);
    // another article's barcode is refused and nothing is stored.
    void barKod()
    {
        const int kafa = artikal(QStringLiteral("Kafa"), 150, QStringLiteral("111"));
        artikal(QStringLiteral("Caj"), 120, QStringLiteral("222"));
        artikal(QStringLiteral("Caj 2"), 120, QStringLiteral("111"));
        QVERIFY(snimi(db(), izmena(kafa, QStringLiteral("Kafa 2"), QStringLiteral("111"), 150), QStringLiteral("111"), false).ishod.ok);
        const Snimanje s = snimi(db(), izmena(kafa, QStringLiteral("Kafa 3"), QStringLiteral(" 222 "), 150), QStringLiteral("111"), false);
        QCOMPARE(s.ishod.poruka, QStringLiteral("Barkod je vec dodeljen"));
        QCOMPARE(s.polje, Polje::BarKod);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Naziv, '|', BarKod) FROM artikli WHERE rbr = %1").arg(kafa)),
                 QStringLiteral("Kafa 2|111"));
    }

    // Another till has given the barcode to another article and not yet
    // committed: this till's save waits for it, then refuses.
    void barKodNaDveKase()
    {
        Sala::stolovi(db(), 1);
        const int a = artikal(QStringLiteral("A"), 100);
        const int b = artikal(QStringLiteral("B"), 100);
        Snimanje drugi;
        const QString ishod = Sala::dokDrugaKasaDrzi(
            db(), 1, {QStringLiteral("UPDATE artikli SET BarKod = '555' WHERE rbr = %1").arg(a)},
            [&](const QSqlDatabase& k) { drugi = snimi(k, izmena(b, QStringLiteral("B"), QStringLiteral("555"), 100), QString(), false); });
        QCOMPARE(ishod, QString());
        QCOMPARE(drugi.ishod.poruka, PORUKA_BARKOD);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE BarKod = '555'")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE BarKod = '555' AND rbr = %1").arg(a)), 1);
    }

    void deaktivacija()
    {
        const int kafa = artikal(QStringLiteral("Kafa"), 150);
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (7, 'Kafa', %1)").arg(kafa));
        const Baza::Ishod i = deaktiviraj(db(), kafa);
        QCOMPARE(i.poruka, QStringLiteral("Artikal je označen na polju za izadavanje računa. Uklonite artikal sa polja, "
                                          "zatmi obrišite artikal"));
        QCOMPARE(broj(QStringLiteral("SELECT Aktivan FROM artikli")), 1);
        Baza::izvrsi(db(), QStringLiteral("UPDATE dugme SET SifraArtikla = 0"));
        QVERIFY(deaktiviraj(db(), kafa).ok);
        QCOMPARE(lista(db(), true).brojRedova(), 0);
        QCOMPARE(lista(db(), false).brojRedova(), 1);
        QVERIFY(aktiviraj(db(), kafa).ok);
        QCOMPARE(lista(db(), true).brojRedova(), 1);
    }

    // The name typed a key at a time: capitals at word starts, refused
    // characters dropped with the message.
    void naziv_data()
    {
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<bool>("odbijeno");
        QTest::newRow("reci") << "kafa sa mlekom" << "Kafa Sa Mlekom" << false;
        QTest::newRow("ampersand") << "a&b" << "Ab" << true;
        QTest::newRow("slova") << "čaj" << "Aj" << true;
        QTest::newRow("brojevi") << "0,5 sok" << "05 Sok" << true;
    }

    void naziv()
    {
        QFETCH(QString, kucano);
        QFETCH(QString, naziv);
        QFETCH(bool, odbijeno);
        QString t;
        bool bilo = false;
        for (const QChar c : kucano) {
            const Naziv n = obradiNaziv(t, t + c);
            t = n.tekst;
            bilo = bilo || n.odbijeno;
        }
        QCOMPARE(t, naziv);
        QCOMPARE(bilo, odbijeno);
        // A name loaded as it is stays as it is, but for its first letter.
        QCOMPARE(obradiNaziv(QString(), QStringLiteral("nes kafa")).tekst, QStringLiteral("Nes Kafa"));
        QCOMPARE(obradiNaziv(QStringLiteral("Nes kafa"), QStringLiteral("Nes kafa2")).tekst, QStringLiteral("Nes kafa2"));
    }

    // +10 %: 145 -> 159.5 and 144 -> 158.4 both become 160; -100 % zero.
    void procenat()
    {
        const int a = artikal(QStringLiteral("A"), 145);
        const int b = artikal(QStringLiteral("B"), 144);
        QVERIFY(CenePosao::promeniZaProcenat(db(), CenePosao::Cenovnik::Dnevni, 10).ok);
        for (const int r : {a, b})
            QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(MPCena, '|', CenaDnevna) FROM artikli WHERE rbr = %1").arg(r)),
                     QStringLiteral("160|160"));
        QVERIFY(CenePosao::promeniZaProcenat(db(), CenePosao::Cenovnik::Dnevni, -100).ok);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE MPCena <> 0 OR CenaDnevna <> 0")), 0);
    }

    // "Artikli", "Unos", the name on the on-screen keyboard, the price,
    // "Snimi": the article is in the list and in the database.
    void unosNaEkranu()
    {
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Racuni);
        QVERIFY(f->Page26->isVisible());
        QCOMPARE(STANJE().DUGMEUNOS, 1);
        f->Page26->OPCIJA101->click();
        QVERIFY(f->Page26->Edit14->isReadOnly());
        QTest::mouseClick(f->Page26->Edit1, Qt::LeftButton);
        QCOMPARE(TASTATURA, 1);
        QTimer::singleShot(0, f, [] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            for (const QChar c : QStringLiteral("kafa sa mlekom")) {
                if (c == u' ')
                    k->Taster34Click();
                else
                    k->Taster1Click(QString(c));
            }
            k->Taster47Click();
        });
        f->Page26->GradBtnT->click();
        QCOMPARE(f->Page26->Edit1->text(), QStringLiteral("Kafa Sa Mlekom"));
        QTest::mouseClick(f->Page26->CalcEdit3, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(StranaArtikala::KOD_CENA));
        TFTastatura::instanca()->Taster45Click();
        for (const QChar c : QStringLiteral("150"))
            TFTastatura::instanca()->Taster1Click(QString(c));
        f->Page26->OPCIJA24->click();
        QCOMPARE(m_poruke->tekstovi, QStringList());
        QVERIFY(redListe(QStringLiteral("Kafa Sa Mlekom")) >= 0);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Naziv, '|', MPCena, '|', CenaDnevna) FROM artikli")),
                 QStringLiteral("Kafa Sa Mlekom|150|150"));
        QCOMPARE(f->Page26->Edit1->text(), QString());

        // A change through the list: "Izmena" loads, "Snimi" stores.
        f->Page26->DBGrid2->setCurrentIndex(f->Page26->DBGrid2->model()->index(redListe(QStringLiteral("Kafa Sa Mlekom")), 0));
        f->Page26->OPCIJA100->click();
        QCOMPARE(f->Page26->Label101->text(), QStringLiteral("Nema promet. Mozete izvrsite promenu naziva"));
        QCOMPARE(f->Page26->CalcEdit3->text(), QStringLiteral("150"));
        f->Page26->CalcEdit3->setText(QStringLiteral("170"));
        f->Page26->OPCIJA24->click();
        QCOMPARE(broj(QStringLiteral("SELECT MPCena FROM artikli")), 170);

        // Back to the map: the bill's panel in its place, sale mode.
        f->Page26->VratiArtikli->click();
        QCOMPARE(f->Notebook1->currentWidget(), f->Stolovi);
        QVERIFY(f->Page26->isHidden());
        QCOMPARE(STANJE().DUGMEUNOS, 0);
        QCOMPARE(f->dugmad()->rezim().dugmeUnos, 0);
    }

    // A price typed on the on-screen keyboard replaces the field's text: a
    // tap on the field (or "Enter" from the field before it) selects it
    // whole, the keys type over it, "Zavrsi", "Snimi".
    void cenaNaTastaturi_data()
    {
        QTest::addColumn<bool>("izmena");
        QTest::addColumn<bool>("enterom");
        QTest::newRow("change of Pivo 250, tap") << true << false;
        QTest::newRow("change of Pivo 250, Enter") << true << true;
        QTest::newRow("new article, price 0, tap") << false << false;
        QTest::newRow("new article, price 0, Enter") << false << true;
    }
    void cenaNaTastaturi()
    {
        QFETCH(bool, izmena);
        QFETCH(bool, enterom);
        if (izmena)
            artikal(QStringLiteral("Pivo"), 250);
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        StranaArtikala* s = f->Page26;
        if (izmena) {
            s->DBGrid2->setCurrentIndex(s->DBGrid2->model()->index(redListe(QStringLiteral("Pivo")), 0));
            s->OPCIJA100->click();
            QCOMPARE(s->CalcEdit3->text(), QStringLiteral("250"));
        } else {
            s->OPCIJA101->click();
            s->Edit1->setText(QStringLiteral("Pivo"));
            QCOMPARE(s->CalcEdit3->text(), QStringLiteral("0"));
        }
        QTest::mouseClick(enterom ? s->CalcEdit2 : s->CalcEdit3, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(enterom ? StranaArtikala::KOD_USLUZNA : StranaArtikala::KOD_CENA));
        QCOMPARE((enterom ? s->CalcEdit2 : s->CalcEdit3)->selectedText(), (enterom ? s->CalcEdit2 : s->CalcEdit3)->text());
        bool otvorena = false;
        QTimer::singleShot(0, f, [&] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            otvorena = true;
            if (enterom)
                k->taster(QStringLiteral("Enter"))->click();
            for (const QChar c : QStringLiteral("300"))
                k->taster(QString(c))->click();
            k->taster(QStringLiteral("Zavrsi"))->click();
        });
        s->GradBtnT->click();
        QVERIFY(otvorena);
        QCOMPARE(s->CalcEdit3->text(), QStringLiteral("300"));
        s->OPCIJA24->click();
        QCOMPARE(m_poruke->tekstovi, QStringList());
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(MPCena, '|', CenaDnevna) FROM artikli WHERE Naziv = 'Pivo'")),
                 QStringLiteral("300|300"));
    }

    // A price with paras is stored as typed and sold at whole dinars: the
    // editor says what the bill will carry, for the price or the weekend
    // price; a change that keeps the prices (GlavnaKnjiga "1") says nothing.
    void cenaSaParama_data()
    {
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("vikend");
        QTest::addColumn<bool>("bezCena");
        QTest::addColumn<QString>("napomena");
        const QString n = QStringLiteral("Cena %1 ima pare: na računu će biti %2 (cene se na računu zaokružuju na ceo dinar).");
        QTest::newRow("185.50 -> 186") << 185.5 << 200.0 << false << n.arg("185.50", "186.00");
        QTest::newRow("186.50 -> 186, halves to even") << 186.5 << 200.0 << false << n.arg("186.50", "186.00");
        QTest::newRow("weekend 99.99") << 180.0 << 99.99 << false << n.arg("99.99", "100.00");
        QTest::newRow("whole dinars") << 180.0 << 200.0 << false << QString();
        QTest::newRow("prices kept") << 185.5 << 200.0 << true << QString();
    }
    void cenaSaParama()
    {
        QFETCH(double, cena);
        QFETCH(double, vikend);
        QFETCH(bool, bezCena);
        QFETCH(QString, napomena);
        const int kafa = artikal(QStringLiteral("Kafa"), 150);
        Artikal a = izmena(kafa, QStringLiteral("Kafa"), QString(), cena);
        a.vikend = vikend;
        const Snimanje s = snimi(db(), a, QString(), bezCena);
        QVERIFY(s.ishod.ok);
        QCOMPARE(s.napomena, napomena);
        if (!bezCena)
            QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(kafa)).toDouble(),
                     cena);
    }

    // The page shows the note after "Snimi".
    void cenaSaParamaNaStrani()
    {
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        StranaArtikala* s = f->Page26;
        s->OPCIJA101->click();
        s->Edit1->setText(QStringLiteral("Pivo"));
        s->CalcEdit3->setText(QStringLiteral("185.50"));
        s->OPCIJA24->click();
        QCOMPARE(m_poruke->tekstovi, QStringList({QStringLiteral(
            "Cena 185.50 ima pare: na računu će biti 186.00 (cene se na računu zaokružuju na ceo dinar).")}));
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(MPCena, '|', CenaDnevna) FROM artikli WHERE Naziv = 'Pivo'")),
                 QStringLiteral("185.5|185.5"));
    }

    // The page fits in the bill's place on a 1280 x 1024 till, every
    // caption whole on its button.
    void stranaStaje()
    {
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        for (QPushButton* b : f->Page26->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->minimumWidth(), qPrintable(b->text()));
        const QSize najmanje = f->Page26->layout()->minimumSize();
        QVERIFY2(najmanje.width() <= 610, qPrintable(QString::number(najmanje.width())));
        QVERIFY2(najmanje.height() <= 860, qPrintable(QString::number(najmanje.height())));
    }

    // "Uredi cene" follows UREDI_CENE; a percentage of 0 is refused; the
    // daily change after its question.
    void cene()
    {
        TestBaza::upisiIniProdaje(m_dir.path(), {{QStringLiteral("UREDI_CENE"), QStringLiteral("1")}});
        const int a = artikal(QStringLiteral("A"), 145);
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        QVERIFY(f->Page26->OPCIJA106->isEnabled());
        f->Page26->OPCIJA106Click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Oznacite procenat za promenu cena"));
        f->Page26->FloatSpinEdit1->setValue(10);
        m_poruke->odgovori = {false};
        f->Page26->CeneDnevneProcenatClick();
        QCOMPARE(broj(QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(a)), 145);
        f->Page26->CeneDnevneProcenatClick();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Da li sigurni da zelite da promenite dnevne cene za uneti procenat?"));
        QCOMPARE(broj(QStringLiteral("SELECT MPCena FROM artikli WHERE rbr = %1").arg(a)), 160);

        TestBaza::upisiIniProdaje(m_dir.path());
        f = forma();
        f->Panel1->OPCIJA19->click();
        QVERIFY(!f->Page26->OPCIJA106->isEnabled());
    }

    // "Pošalji na email" of the page's print menu is the screen's mail of
    // the article list: with the mail service off, its message.
    void listaMejlom()
    {
        TestBaza::upisiIniProdaje(m_dir.path(), {{QStringLiteral("SALJI_EMAIL"), QStringLiteral("0")}});
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        m_poruke->obrisi();
        f->Page26->MenuItem11->trigger();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Servis za slanje email-a nije ukljucen."));
    }

    // "Normativi" opens the recipes screen; once it is closed the article
    // list is read again (what changed meanwhile shows), on the same article.
    void normativi()
    {
        const int kafa = artikal(QStringLiteral("Kafa"), 150);
        artikal(QStringLiteral("Caj"), 120);
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        f->Page26->DBGrid2->setCurrentIndex(f->Page26->DBGrid2->model()->index(redListe(QStringLiteral("Kafa")), 0));
        bool otvoren = false;
        QTimer::singleShot(0, f, [&] {
            if (auto* d = qobject_cast<TFNormativi*>(QApplication::activeModalWidget())) {
                otvoren = true;
                Baza::izvrsi(DM->veza(), QStringLiteral("UPDATE artikli SET Naziv = 'Caj od nane' WHERE Naziv = 'Caj'"));
                d->reject();
            }
        });
        f->Page26->OPCIJA40->click();
        QVERIFY(otvoren);
        QVERIFY(redListe(QStringLiteral("Caj od nane")) >= 0);
        QCOMPARE(redListe(QStringLiteral("Caj")), -1);
        QCOMPARE(f->Page26->tekuciArtikal(), kafa);
    }

    // The definition mode reached from the command bar: a double tap on a
    // button puts the list's article on it, the list moves to the next.
    void definisanjeDugmeta()
    {
        const int kafa = artikal(QStringLiteral("Kafa"), 150);
        const int caj = artikal(QStringLiteral("Caj"), 120);
        TFRacun* f = forma();
        f->Panel1->OPCIJA19->click();
        QCOMPARE(f->dugmad()->rezim().dugmeUnos, 1);
        f->Page26->DBGrid2->setCurrentIndex(f->Page26->DBGrid2->model()->index(redListe(QStringLiteral("Kafa")), 0));
        QCOMPARE(f->Page26->tekuciArtikal(), kafa);
        f->dugmad()->dvostrukiDodir(3);
        QCOMPARE(tekst(QStringLiteral("SELECT CONCAT(Dugme, '|', SifraArtikla) FROM dugme WHERE rbr = 3")),
                 QStringLiteral("Kafa|%1").arg(kafa));
        QCOMPARE(f->dugmad()->natpisDugmeta(3), QStringLiteral("Kafa"));
        QCOMPARE(f->Page26->tekuciArtikal(), caj);
        f->dugmad()->dvostrukiDodir(4);
        QCOMPARE(broj(QStringLiteral("SELECT SifraArtikla FROM dugme WHERE rbr = 4")), caj);

        // "Obriši artikal" on an article on a button: refused.
        f->Page26->DBGrid2->setCurrentIndex(f->Page26->DBGrid2->model()->index(redListe(QStringLiteral("Kafa")), 0));
        f->Page26->OPCIJA30->click();
        QCOMPARE(m_poruke->poslednji(), PORUKA_NA_DUGMETU);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM artikli WHERE Aktivan = 1")), 2);

        // A drinks group renamed from the page's group field.
        f->dugmad()->prikaziGrupu(DugmadMapa::Karta::Pice, 2);
        f->Page26->Edit7->setText(QStringLiteral("Sokovi"));
        f->Page26->OPCIJA31->click();
        QCOMPARE(tekst(QStringLiteral("SELECT Pice FROM pice WHERE Broj = 2")), QStringLiteral("Sokovi"));
        QCOMPARE(f->dugmad()->grupaWidget(DugmadMapa::Karta::Pice, 2)->text(), QStringLiteral("Sokovi"));

        // Clearing mode.
        f->Page26->OPCIJA26->click();
        QCOMPARE(f->Page26->Label13->text(), QStringLiteral("Poništi dugme"));
        f->dugmad()->dvostrukiDodir(3);
        QCOMPARE(broj(QStringLiteral("SELECT SifraArtikla FROM dugme WHERE rbr = 3")), 0);
    }

    // The group-name panel's own field takes the on-screen keyboard: tapped,
    // then "T", the name typed and "Enter" names the group as "Potvrdi" does.
    void imeGrupeSaTastature()
    {
        TFRacun* f = forma();
        f->show();
        f->Panel1->OPCIJA19->click();
        f->dugmad()->prikaziGrupu(DugmadMapa::Karta::Pice, 2);
        QLineEdit* ime = f->dugmad()->imeGrupe();
        QVERIFY(ime->isVisible());
        QTest::mouseClick(ime, Qt::LeftButton);
        bool otvorena = false;
        QTimer::singleShot(0, f, [&] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            otvorena = true;
            for (const QChar c : QStringLiteral("sokovi"))
                k->taster(QString(c))->click();
            k->taster(QStringLiteral("Enter"))->click();
            if (k->isVisible())   // keys without a field: "Enter" keeps it open
                k->taster(QStringLiteral("Zavrsi"))->click();
        });
        f->Page26->GradBtnT->click();
        QVERIFY(otvorena);
        QCOMPARE(ime->text(), QStringLiteral("sokovi"));
        QCOMPARE(tekst(QStringLiteral("SELECT Pice FROM pice WHERE Broj = 2")), QStringLiteral("sokovi"));
        QCOMPARE(f->dugmad()->grupaWidget(DugmadMapa::Karta::Pice, 2)->text(), QStringLiteral("sokovi"));
    }

    // The group-name panel a group tap opens in definition mode goes with
    // the article page: the next open table shows the buttons without it,
    // however the page was left.
    void panelGrupeOdlaziSaStranom_data()
    {
        QTest::addColumn<bool>("vratiNaStolove");
        QTest::newRow("Vrati na stolove") << true;
        QTest::newRow("another page of the screen") << false;
    }

    void panelGrupeOdlaziSaStranom()
    {
        QFETCH(bool, vratiNaStolove);
        TFRacun* f = forma();
        f->show();
        f->Panel1->OPCIJA19->click();
        f->dugmad()->prikaziGrupu(DugmadMapa::Karta::Pice, 2);
        QVERIFY(f->dugmad()->panelGrupe()->isVisible());
        if (vratiNaStolove)
            f->Page26->VratiArtikli->click();
        else
            f->Notebook1->setCurrentWidget(f->Stolovi);
        QVERIFY(f->Page26->isHidden());
        // The next table opened: the bill page with the buttons in sale mode.
        f->Notebook1->setCurrentWidget(f->Racuni);
        QVERIFY(f->dugmad()->isVisible());
        QVERIFY(!f->dugmad()->panelGrupe()->isVisible());
        QCOMPARE(f->dugmad()->rezim().dugmeUnos, 0);
    }
};

QTEST_MAIN(TstArtikliSala)
#include "tst_artikli_sala.moc"
