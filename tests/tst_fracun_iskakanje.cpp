// The sales screen's staff-code pop-up: the same-waiter rule and the
// presence check (also against a second till), a taken table read once,
// the staff code's keys, and the pop-up's "Naplata", "Na sobu" and
// "Dostava".

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/racun/racun_uz_mapu.h"
#include "kod/ekrani/sala/paneli/zaglavlje.h"
#include "kod/ekrani/sala/paneli/statusna_traka.h"
#include "kod/ekrani/sala/paneli/panel_gosta.h"
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/ekrani/sala/paneli/komandna_traka.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/izvestaj.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/fracun_okvir.h"
#include "podrska/modalno.h"
#include "podrska/testbaza.h"
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

class TstFRacunIskakanje : public FRacunOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { zavrsi(); }

    // The same-waiter rule, decided by the opener of the table's bill.
    void istiKonobar_data()
    {
        QTest::addColumn<QString>("pravilo");
        QTest::addColumn<bool>("zauzet");     // table 2 held by Marko
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<bool>("zaduzen");
        QTest::addColumn<QString>("poruka");
        const QString odbijeno = QStringLiteral("Sto je zaduzio Marko\r\n Nije moguce da drugi konobar dodaje pice na sto.");
        QTest::newRow("drugi konobar odbijen") << "1" << true << "2222" << false << odbijeno;
        QTest::newRow("isti konobar") << "1" << true << "1111" << true << "";
        QTest::newRow("slobodan sto, bilo ko") << "1" << false << "2222" << true << "";
        QTest::newRow("pravilo iskljuceno") << "0" << true << "2222" << true << "";
        QTest::newRow("nepoznato pravilo") << "Quelmari" << false << "1111" << false << "";
        QTest::newRow("vozac ne zaduzuje") << "0" << false << "3333" << false << "";
        QTest::newRow("bivsi konobar nije nadjen") << "0" << false << "4444" << false << "";
    }

    void istiKonobar()
    {
        QFETCH(QString, pravilo);
        QFETCH(bool, zauzet);
        QFETCH(QString, sifra);
        QFETCH(bool, zaduzen);
        QFETCH(QString, poruka);
        if (zauzet) {
            racun(700, 2, m_marko);
            stavka(700, 2, QStringLiteral("Kafa"), 120, 1);
        }
        TFRacun* f = forma();
        PODESAVANJA().ISTI_KONOBAR_POM = pravilo;
        uIskakanju(sifra);
        f->S1Click(2);
        QVERIFY(m_iskakanjeBilo);
        QCOMPARE(strana() == f->Racuni, zaduzen);
        QCOMPARE(m_poruke->poslednji(), poruka);
        // A refusal keeps the pop-up open for another code.
        QCOMPARE(m_iskakanjeOstalo, !poruka.isEmpty() || sifra == QLatin1String("3333"));
        if (zaduzen)
            QCOMPARE(STANJE().RACUN, zauzet ? 700 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 2")), zauzet ? 700 : 0);
    }

    // The rule reads the table's bill at the confirm: a bill another till
    // opened after the tap counts, whatever the tile showed.
    void istiKonobarDrugaKasa()
    {
        TFRacun* f = forma();
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga_kasa"));
        const auto otvoriNaDrugoj = [&] {
            Baza::izvrsi(druga, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, RacunIzdao, Tura)"
                                               " VALUES (800, 5, :K, 1)"), par({{"K", m_marko}}));
            Baza::izvrsi(druga, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina,"
                                               " Cena, StaraCena, STO) VALUES (800, 1, 'Coca-Cola', 1, 150, 150, 5)"));
            Baza::izvrsi(druga, QStringLiteral("UPDATE sto SET Racun = 800 WHERE Sro = 5"));
        };
        uIskakanju(QString(), QStringLiteral("GradBtn10"), [&](TFKONOBARIznesi* d) {
            QCOMPARE(d->Label4->text(), QString());   // the tap found the table free
            otvoriNaDrugoj();
            for (const QChar c : QStringLiteral("2222"))
                d->findChild<QPushButton*>(taster(c))->click();
            d->GradBtn9->click();
            QVERIFY(d->isVisible());
            QCOMPARE(m_poruke->poslednji(),
                     QStringLiteral("Sto je zaduzio Marko\r\n Nije moguce da drugi konobar dodaje pice na sto."));
            d->GradBtn10->click();
            for (const QChar c : QStringLiteral("1111"))
                d->findChild<QPushButton*>(taster(c))->click();
            d->GradBtn9->click();
        });
        f->S1Click(5);
        QVERIFY(m_iskakanjeBilo);
        QCOMPARE(strana(), f->Racuni);
        QCOMPARE(STANJE().KONOBAR_POM, m_marko);
        // The claim takes the bill the table has now.
        QCOMPARE(STANJE().RACUN, 800);
        QCOMPARE(STANJE().UNOS, 1);
        QCOMPARE(f->pregled().stavke().brojRedova(), 1);
    }

    // Claiming an occupied table reads its bill once, at the tap: the
    // pop-up's confirm reads the state of the items along, and the bill is
    // read again only when another till changed it while the pop-up was up.
    void zauzetStoCitaRacunJednom_data()
    {
        QTest::addColumn<QString>("promena");   // what the other till does meanwhile
        QTest::addColumn<int>("redova");
        QTest::addColumn<QString>("ukupno");
        QTest::addColumn<int>("razgovora");
        QTest::newRow("bez promene") << QString() << 2 << "400.00" << 5;
        QTest::newRow("nova stavka") << "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena,"
                                        " StaraCena, STO, Tura) VALUES (700, 2, 'Kafa', 1, 120, 120, 4, 1)"
                                     << 3 << "520.00" << 6;
        QTest::newRow("druga cena") << "UPDATE zaduzenjestavke SET Cena = 200 WHERE BrojDokumenta = 700 AND ImeRobe = 'Pivo'"
                                    << 2 << "350.00" << 6;
        QTest::newRow("kolicina") << "UPDATE zaduzenjestavke SET Kolicina = 2 WHERE BrojDokumenta = 700 AND ImeRobe = 'Pivo'"
                                  << 2 << "650.00" << 6;
        QTest::newRow("za podelu") << "UPDATE zaduzenjestavke SET Podeli = 1 WHERE BrojDokumenta = 700 AND ImeRobe = 'Pivo'"
                                   << 1 << "150.00" << 9;
        QTest::newRow("stornirana") << "DELETE FROM zaduzenjestavke WHERE BrojDokumenta = 700 AND ImeRobe = 'Pivo'"
                                    << 1 << "150.00" << 6;
    }

    void zauzetStoCitaRacunJednom()
    {
        QFETCH(QString, promena);
        QFETCH(int, redova);
        QFETCH(QString, ukupno);
        QFETCH(int, razgovora);
        TFRacun* f = forma();
        racun(700, 4, m_marko);
        stavka(700, 4, QStringLiteral("Coca-Cola"), 150, 1);
        stavka(700, 4, QStringLiteral("Pivo"), 250, 1);
        // Once before, so the bill's page is built (its first build reads
        // what it shows once for all).
        zaduzi(4, QStringLiteral("1111"));
        f->Panel9->OPCIJA5->click();
        QSqlDatabase druga = TestBaza::jos(QStringLiteral("druga_kasa"));
        uIskakanju(QString(), QStringLiteral("GradBtn10"), [&](TFKONOBARIznesi* d) {
            QCOMPARE(f->pregled().stavke().brojRedova(), 2);   // read at the tap
            if (!promena.isEmpty())
                Baza::izvrsi(druga, promena);
            for (const QChar c : QStringLiteral("1111"))
                d->findChild<QPushButton*>(taster(c))->click();
            d->GradBtn9->click();
        });
        const int puta = TestBaza::razgovora(db(), [&] { f->S1Click(4); });
        QVERIFY(m_iskakanjeBilo);
        QCOMPARE(strana(), f->Racuni);
        QCOMPARE(STANJE().RACUN, 700);
        QCOMPARE(f->pregled().stavke().brojRedova(), redova);
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), redova);
        // The map's bill panel shows the same rows from the same read.
        QCOMPARE(f->Panel7->DBGrid3->model()->rowCount(), redova);
        QCOMPARE(f->Panel9->UKUPNO->text(), ukupno);
        // The table, the bill, its delivery labels, the code, the confirm;
        // the bill once more only after a change (and the split part when
        // the bill has one).
        QCOMPARE(puta, razgovora);
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
    }

    // The presence check, for the claim and for "Naplata" from the pop-up.
    void prisutnost_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("prijavljen");
        QTest::addColumn<bool>("zaduzen");
        QTest::newRow("zaduzi, nije prijavljen") << "GradBtn9" << false << false;
        QTest::newRow("zaduzi, prijavljen") << "GradBtn9" << true << true;
        QTest::newRow("naplata, nije prijavljen") << "OPCIJA13" << false << false;
    }

    void prisutnost()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, prijavljen);
        QFETCH(bool, zaduzen);
        racun(710, 6, m_marko);
        stavka(710, 6, QStringLiteral("Pivo"), 250, 1);
        if (prijavljen)
            Baza::izvrsi(db(), QStringLiteral("INSERT INTO tbl_promet (pro_Akcija, pro_Zaposleni) VALUES (1, :K)"),
                         par({{"K", m_marko}}));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO tbl_promet (pro_Akcija, pro_Zaposleni) VALUES (0, :K)"),
                     par({{"K", m_marko}}));
        TFRacun* f = forma();
        PODESAVANJA().PROVERA_PRISUTNOSTI_POM = QStringLiteral("1");
        uIskakanju(QStringLiteral("1111"), dugme);
        f->S1Click(6);
        QVERIFY(m_iskakanjeBilo);
        QVERIFY(!m_iskakanjeOstalo);
        QCOMPARE(strana() == f->Racuni, zaduzen);
        QCOMPARE(m_poruke->tekstovi.contains(QStringLiteral("Konobar nije prijavljen")), !prijavljen);
        if (!zaduzen) {
            QVERIFY(f->Timer2->isActive());
            QVERIFY(f->Panel7->isHidden());
        }
    }

    // "Naplata" from the pop-up by another waiter is refused by the rule.
    void naplataIzIskakanjaDrugiKonobar()
    {
        racun(720, 7, m_marko);
        stavka(720, 7, QStringLiteral("Pivo"), 250, 1);
        TFRacun* f = forma();
        uIskakanju(QStringLiteral("2222"), QStringLiteral("OPCIJA13"));
        f->S1Click(7);
        QVERIFY(m_iskakanjeOstalo);
        QCOMPARE(m_poruke->poslednji(),
                 QStringLiteral("Sto je zaduzio Marko\r\n Nije moguce da drugi konobar izvrsi naplatu za sto."));
        QCOMPARE(strana(), f->Stolovi);
    }

    // "Odustani" on the pop-up of a free table: shown and tappable, it
    // closes the pop-up with nothing claimed and the map as it was.
    void odustani()
    {
        TFRacun* f = forma();
        bool tapnuto = false;
        QTimer::singleShot(0, this, [&tapnuto] {
            auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
            if (!d)
                return;
            Modalno::tapniCifre(d, QStringLiteral("11"));
            QCOMPARE(Modalno::tapni(d->Odustani), QString());
            tapnuto = true;
            QVERIFY(!d->isVisible());
        });
        f->S1Click(7);
        QVERIFY(tapnuto);
        QCOMPARE(f->iskakanje()->ishod(), TFKONOBARIznesi::Ishod::Nista);
        QCOMPARE(strana(), f->Stolovi);
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT COUNT(*) FROM zaduzenje")).toInt(), 0);
    }

    void sifra_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<QString>("ime");
        QTest::newRow("konobar") << "1111" << "Marko";
        QTest::newRow("vozac") << "3333" << "Pera";
        QTest::newRow("prazna") << "" << "";
        QTest::newRow("razmaci") << "   " << "";
        QTest::newRow("deo sifre") << "111" << "";
        QTest::newRow("bivsi") << "4444" << "";
        QTest::newRow("navodnik") << "1' OR '1'='1" << "";
    }

    void sifra()
    {
        QFETCH(QString, sifra);
        QFETCH(QString, ime);
        // A staff row with an empty code is never found by an empty code.
        konobar(QStringLiteral("Bez šifre"), QString());
        const auto o = SifraPosao::nadji(db(), sifra);
        QCOMPARE(o.has_value(), !ime.isEmpty());
        if (o)
            QCOMPARE(o->ime, ime);
    }

    // "Na sobu": a waiter's code, the room number on the room panel's pad;
    // the panel shows the room's open bill, "Potvrdi" moves every item onto
    // it (recording who did it), the table is free and its bill is gone;
    // "Zatvori" closes the pop-up and the map shows the table free again.
    void naSobuIzIskakanja()
    {
        racun(830, 4, m_marko);
        stavka(830, 4, QStringLiteral("Kafa"), 120, 1);
        stavka(830, 4, QStringLiteral("Pivo"), 250, 2);
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, SOBA, SOBA_OPIS, Tura)"
                                          " VALUES (900, 0, 7, 101, 1)"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO soba (soba, racun, Br_Sobe) VALUES (7, 900, '101')"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET VrstaArtikli = 4 WHERE Naziv = 'Pivo'"));
        TFRacun* f = forma();
        QString naPanelu;
        bool zatvori = false;
        QStringList stavkeSobe;
        uIskakanju(QStringLiteral("1111"), QStringLiteral("GradBtn12"), [&](TFKONOBARIznesi* d) {
            QVERIFY(d->Panel3->isVisible());
            QVERIFY(d->Panel3->height() > 0);
            for (const char* ime : {"GradBtn15", "Button2", "GradBtn15"})
                d->findChild<QPushButton*>(QString::fromLatin1(ime))->click();
            QCOMPARE(d->Edit2->text(), QStringLiteral("101"));
            naPanelu = d->Label2->text();
            QVERIFY(!d->DBGrid1->isVisible());
            d->GradBtn14->click();
            zatvori = d->isVisible() && d->GradBtn14->text() == QStringLiteral("Zatvori");
            // The room's bill with what it took, on its last row.
            QVERIFY(d->DBGrid1->isVisible());
            QCOMPARE(d->width(), 820);
            QCOMPARE(d->DBGrid1->width(), 390);
            stavkeSobe = sadrzajSobe(d->DBGrid1);
            QCOMPARE(d->DBGrid1->currentIndex().row(), 1);
            d->GradBtn14->click();
        });
        f->S1Click(4);
        QVERIFY(m_iskakanjeBilo);
        QVERIFY(m_iskakanjeOstalo);
        QCOMPARE(naPanelu, QStringLiteral("900"));
        QVERIFY(zatvori);
        QCOMPARE(stavkeSobe, QStringList({"Kafa|1|120.00|120.00|#ffffe6", "Pivo|1|250.00|250.00|#ffffff"}));
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        QCOMPARE(m_forma->iskakanje()->ishod(), TFKONOBARIznesi::Ishod::NaSobu);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 4")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE BrojDokumenta = 830")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 830")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 900 AND STO = 0"
                                     " AND SOBA = 7 AND RacunPrebacio = :K"), par({{"K", m_marko}})),
                 2);
        const auto soba = PremestanjePosao::racunSobe(db(), 101);
        QVERIFY(soba);
        QCOMPARE(soba->racun, 900);
        QCOMPARE(STANJE().RACUN, 0);
        QVERIFY(!f->Panel7->isVisible());
        QCOMPARE(f->Lounge1->ploca(4)->boja(), *Mapa::boja(QStringLiteral("$00CECECE")));
    }

    // "Na sobu" with a code nobody has closes the pop-up and moves nothing.
    void naSobuNevazeciKod()
    {
        racun(831, 5, m_marko);
        stavka(831, 5, QStringLiteral("Kafa"), 120, 1);
        forma();
        uIskakanju(QStringLiteral("9999"), QStringLiteral("GradBtn12"));
        m_forma->S1Click(5);
        QVERIFY(m_iskakanjeBilo);
        QVERIFY(!m_iskakanjeOstalo);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 5")), 831);
        QCOMPARE(STANJE().RACUN, 0);
    }

    void dostavaIzIskakanja_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<int>("sto");
        QTest::addColumn<bool>("dostava");
        QTest::addColumn<bool>("ostalo");
        QTest::newRow("vozac, sto sa racunom") << "3333" << 3 << true << false;
        QTest::newRow("konobar") << "1111" << 3 << false << true;
        QTest::newRow("vozac, slobodan sto") << "3333" << 8 << false << true;
        QTest::newRow("nevazeca sifra") << "9999" << 3 << false << false;
    }

    // "Dostava": only a driver's code on a table with a bill closes the
    // pop-up and opens the home-delivery screen for that table's bill.
    void dostavaIzIskakanja()
    {
        QFETCH(QString, sifra);
        QFETCH(int, sto);
        QFETCH(bool, dostava);
        QFETCH(bool, ostalo);
        racun(840, 3, m_marko);
        stavka(840, 3, QStringLiteral("Pivo"), 250, 1);
        forma();
        // The delivery screen comes up modally after the pop-up has closed.
        QString racunDostave;
        bool vidljiva = false;
        QTimer cekaj;
        cekaj.setInterval(10);
        connect(&cekaj, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<TFDostava*>(QApplication::activeModalWidget());
            if (!d)
                return;
            cekaj.stop();
            vidljiva = d->isVisible() && d->objectName() == QStringLiteral("FDostava");
            racunDostave = d->RACUN_label->text();
            d->GradBtn25->click();
            if (d->isVisible())
                d->reject();
        });
        cekaj.start();
        uIskakanju(sifra, QStringLiteral("GradBtn24"));
        m_forma->S1Click(sto);
        QVERIFY(m_iskakanjeBilo);
        QCOMPARE(m_iskakanjeOstalo, ostalo);
        QCOMPARE(vidljiva, dostava);
        if (dostava) {
            QCOMPARE(m_forma->iskakanje()->ishod(), TFKONOBARIznesi::Ishod::Dostava);
            QVERIFY(racunDostave.contains(QStringLiteral("840")));
        }
        // Nothing moved or claimed.
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 840);
    }
};

QTEST_MAIN(TstFRacunIskakanje)
#include "tst_fracun_iskakanje.moc"
