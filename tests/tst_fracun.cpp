// The sales screen: the main road from the login through a table, the
// staff code and article taps in two rounds back to the map; quantity and
// discount; rights on the command bar; the idle timer; rounds and the name
// filter of the open table; the lobby at the start, reservations, the print
// design; storno, moves, split and side dishes from the screen.

#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/baza/baza.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/posao/servis/bekap_posao.h"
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

class TstFRacun : public FRacunOkvir {
    Q_OBJECT

    // The house as it is now, backed up into the test's folder.
    BekapPosao::Rezultat bekap(const QString& ime)
    {
        const QString folder = m_dir.filePath(QStringLiteral("bekap/"));
        QDir().mkpath(folder);
        return BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(), folder, ime);
    }

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }
    void cleanup() { zavrsi(); }

    // Login -> a free table -> staff code -> three article taps in two
    // rounds -> the bill view -> "Vrati na stolove": the tile shows the
    // waiter.
    void glavniPut()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES ('konobar', '1234', 0)"));
        TFRacun* f = new TFRacun;
        m_forma.reset(f);
        FRacun = f;
        TFPrijava prijava;
        connect(&prijava, &TFPrijava::prijavljen, f, [f](const Sesija& s) { f->pokreni(s); });
        connect(&prijava, &TFPrijava::potvrda, f, &TFRacun::OBOJISTOLOVE);
        prijava.GradBtn15Click();
        prijava.Edit1->setText(QStringLiteral("1234"));
        prijava.GradBtn10Click();
        QVERIFY(f->isVisible());
        QCOMPARE(f->sesija().ime, QStringLiteral("konobar"));
        QCOMPARE(f->Panel17->Label24->text(), QStringLiteral("konobar"));
        QCOMPARE(strana(), f->Stolovi);
        QCOMPARE(f->Lounge1->ploca(3)->natpis(), QStringLiteral("3"));

        zaduzi(3, QStringLiteral("1111"));
        QCOMPARE(strana(), f->Racuni);
        QCOMPARE(f->Panel9->KONOBAR->text(), QStringLiteral("Marko"));
        QCOMPARE(STANJE().KONOBAR_POM, m_marko);
        QVERIFY(!f->Timer2->isActive());

        DugmadArtikala* d = f->dugmad();
        QVERIFY(d);
        d->dugmeWidget(1)->click();   // Coca-Cola opens the bill
        d->dugmeWidget(2)->click();   // Kafa, same round
        f->Panel9->OPCIJA1->click();          // "Nova tura"
        QCOMPARE(f->Panel9->Label22->text(), QStringLiteral("Nova tura"));
        d->dugmeWidget(1)->click();   // Coca-Cola in round 2

        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        const int racun = broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3"));
        QVERIFY(racun > 0);
        QCOMPARE(STANJE().RACUN, racun);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT RacunIzdao FROM zaduzenje WHERE BrojDokumenta = :B"), par({{"B", racun}})), m_marko);
        QCOMPARE(f->pregled().stavke().brojRedova(), 3);
        QCOMPARE(f->pregled().ture(), (QVector<int>{1, 2}));
        QVERIFY(f->findChild<QPushButton*>(QStringLiteral("btn_1")));
        QVERIFY(f->findChild<QPushButton*>(QStringLiteral("btn_2")));
        QCOMPARE(f->Panel9->UKUPNO->text(), QStringLiteral("420.00"));
        QCOMPARE(f->Panel9->Label22->text(), QString());
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 3);

        f->Panel9->OPCIJA5->click();          // "Vrati na stolove"
        QCOMPARE(strana(), f->Stolovi);
        const PlocaStola* p = f->Lounge1->ploca(3);
        QCOMPARE(p->natpis(), QStringLiteral("Marko"));
        QCOMPARE(p->donji(), QStringLiteral("3"));
        QCOMPARE(p->boja(), *Mapa::boja(QStringLiteral("$00C8B5F9")));
    }

    // A restore on the end-of-day screen: the map behind it shows the
    // tables as the restored database holds them, without a tap.
    void mapaPosleVracanja()
    {
        TFRacun* f = forma(ADMINISTRATOR);
        const BekapPosao::Rezultat b = bekap(QStringLiteral("kuca.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));
        racun(5, 3, m_marko);
        f->OBOJISTOLOVE();
        QCOMPARE(f->Lounge1->ploca(3)->natpis(), QStringLiteral("Marko"));
        auto kraj = std::make_unique<TFKrajDana>();
        FKrajDana = kraj.get();
        kraj->pripremi(ADMINISTRATOR);
        kraj->FormShow();
        kraj->izborFajla = [&b](bool) { return b.fajl; };
        kraj->OPCIJA34Click();
        QTRY_COMPARE_WITH_TIMEOUT(m_poruke->tekstovi.size(), 2, 60000);
        QCOMPARE(m_poruke->tekstovi.last(), QStringLiteral("Restauration done."));
        FKrajDana = nullptr;
        QCOMPARE(f->Lounge1->ploca(3)->natpis(), QStringLiteral("3"));
    }

    // A restore at another till replaces the database under this one
    // (table 2's bill is not in the backup).  This till learns of it at
    // its next action or look: an order on the bill it shows is refused
    // with the restore's message, nothing of it written; a look at the map
    // says it.  Either way the user is told once, the screen stands on the
    // map read again (table 2 free, as the backup has it), and the looks
    // and orders that follow go on without a word.
    void vracanjeNaDrugojKasi_data()
    {
        QTest::addColumn<bool>("porudzbina");
        QTest::newRow("an order on the open bill") << true;
        QTest::newRow("a look at the map") << false;
    }
    void vracanjeNaDrugojKasi()
    {
        QFETCH(bool, porudzbina);
        TFRacun* f = forma();
        const BekapPosao::Rezultat b = bekap(QStringLiteral("druga.sql"));
        QVERIFY2(b.ok, qPrintable(b.greska));
        racun(7, 2, m_marko);
        stavka(7, 2, QStringLiteral("Kafa"), 120, 1);
        if (porudzbina) {
            zaduzi(2, QStringLiteral("1111"));
            QCOMPARE(STANJE().RACUN, 7);
            QCOMPARE(strana(), f->Racuni);
        } else {
            f->OBOJISTOLOVE();
        }
        QCOMPARE(f->Lounge1->ploca(2)->natpis(), QStringLiteral("Marko"));
        m_poruke->obrisi();

        // The other till's restore, on connections of its own.
        const BekapPosao::Rezultat v = BekapPosao::vrati(TestBaza::veza(), b.fajl, {});
        QVERIFY2(v.ok, qPrintable(v.greska));

        if (porudzbina)
            f->dugmad()->dugmeWidget(1)->click();
        else
            f->OBOJISTOLOVE();
        QCOMPARE(m_poruke->tekstovi,
                 QStringList{porudzbina ? Baza::PORUKA_VRACENA_AKCIJA : Baza::PORUKA_VRACENA});
        QCOMPARE(strana(), f->Stolovi);
        QCOMPARE(STANJE().RACUN, 0);
        QCOMPARE(f->Lounge1->ploca(2)->natpis(), QStringLiteral("2"));
        for (const Mapa::StanjeStola& s : f->stanjeMape())
            QVERIFY2(!s.zauzet(), qPrintable(QString::number(s.sro)));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke")), 0);

        // Told once: the next looks and an order on the restored database
        // go on as ever.
        f->OBOJISTOLOVE();
        zaduzi(2, QStringLiteral("1111"));
        f->dugmad()->dugmeWidget(1)->click();
        QCOMPARE(m_poruke->tekstovi.size(), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE STO = 2")), 1);
    }

    // The quantity holds for the next item only; a used-up discount limit
    // opens no dialog for a waiter.
    void kolicinaIPopust()
    {
        TFRacun* f = forma();
        zaduzi(4, QStringLiteral("1111"));
        QTimer::singleShot(0, this, [] {
            if (auto* d = qobject_cast<TFKolicina*>(QApplication::activeModalWidget())) {
                d->Edit1->setText(QStringLiteral("2.5"));
                d->GradBtn9Click();
            }
        });
        f->OPCIJA8Click();
        QCOMPARE(f->Panel9->KOLICINA->text(), QStringLiteral("2.5"));
        f->dugmad()->dugmeWidget(3)->click();
        f->dugmad()->dugmeWidget(3)->click();
        QCOMPARE(f->Panel9->KOLICINA->text(), QStringLiteral("1"));
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT Kolicina FROM zaduzenjestavke WHERE STO = 4 ORDER BY RBR"));
        QList<double> kolicine;
        while (q.next())
            kolicine << q.value(0).toDouble();
        QCOMPARE(kolicine, (QList<double>{2.5, 1}));

        PODESAVANJA().OGRANICI_POPUST_POM = QStringLiteral("1");
        PODESAVANJA().POPUST_LIMIT_POM = QStringLiteral("0");
        auto otvoren = std::make_shared<bool>(false);
        QTimer::singleShot(0, this, [otvoren] {
            if (auto* d = qobject_cast<TFPopust*>(QApplication::activeModalWidget())) {
                *otvoren = true;
                d->close();
            }
        });
        f->OPCIJA6Click();
        QCoreApplication::processEvents();
        QVERIFY(!*otvoren);
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru."));
    }

    // Rights of the command bar by the session and the flags.
    void prava_data()
    {
        QTest::addColumn<int>("indikator");
        QTest::addColumn<QString>("servis");
        QTest::addColumn<QString>("lounge");
        QTest::addColumn<QString>("gotovinski");
        QTest::addColumn<bool>("podesavanja");   // OPCIJA29 shown
        QTest::addColumn<bool>("lobi");          // OPCIJA32 shown
        QTest::addColumn<bool>("racun");         // OPCIJA14 enabled
        QTest::addColumn<QString>("zaduzenje");
        QTest::addColumn<bool>("zaduzenjeVidljivo");   // OPCIJA33 shown
        QTest::newRow("konobar, zabranjeno") << 0 << "0" << "1" << "0" << false << true << false << "1" << true;
        QTest::newRow("konobar, dozvoljeno") << 0 << "1" << "1" << "1" << true << true << true << "1" << true;
        QTest::newRow("konobar, bez podesavanja") << 0 << "Quelmari" << "1" << "" << false << true << false << "1" << true;
        QTest::newRow("administrator, zabranjeno") << 1 << "0" << "1" << "0" << true << true << true << "0" << false;
        QTest::newRow("administrator, bez lobija") << 1 << "1" << "0" << "1" << true << false << true << "1" << true;
        QTest::newRow("konobar, bez lobija") << 0 << "1" << "0" << "1" << true << false << true << "0" << false;
        // A file written before these two keys: a missing key reads as the
        // caption, neither "0" nor "1", and leaves both buttons shown.
        QTest::newRow("administrator, bez kljuceva") << 1 << "1" << "Quelmari" << "1" << true << true << true << "Quelmari" << true;
        QTest::newRow("konobar, bez kljuceva") << 0 << "1" << "Quelmari" << "1" << true << true << true << "" << true;
    }

    void prava()
    {
        QFETCH(int, indikator);
        QFETCH(QString, servis);
        QFETCH(QString, lounge);
        QFETCH(QString, gotovinski);
        QFETCH(bool, podesavanja);
        QFETCH(bool, lobi);
        QFETCH(bool, racun);
        QFETCH(QString, zaduzenje);
        QFETCH(bool, zaduzenjeVidljivo);
        ini({{QStringLiteral("DG_SERVIS"), servis}, {QStringLiteral("DG_LOUNGE"), lounge},
             {QStringLiteral("DG_GOT_RAC"), gotovinski}, {QStringLiteral("DG_ZADUZENJE_KONOBARA"), zaduzenje}});
        TFRacun* f = forma(indikator == 1 ? ADMINISTRATOR : KONOBAR);
        QCOMPARE(f->Panel1->OPCIJA29->isVisible(), podesavanja);
        QCOMPARE(f->Panel1->OPCIJA32->isVisible(), lobi);
        QCOMPARE(f->Panel1->OPCIJA14->isEnabled(), racun);
        QCOMPARE(f->Panel1->OPCIJA33->isVisible(), zaduzenjeVidljivo);
        if (lobi)
            QVERIFY(f->Panel1->OPCIJA32->isEnabled());
    }

    // Rights are applied at every show, never kept from an earlier one.
    void pravaPriSvakomPrikazu()
    {
        ini({{QStringLiteral("DG_SERVIS"), QStringLiteral("1")}});
        TFRacun* f = forma();
        QVERIFY(f->Panel1->OPCIJA29->isVisible());
        f->hide();
        PODESAVANJA().P_DG_SERVIS = QStringLiteral("0");
        f->show();
        QVERIFY(!f->Panel1->OPCIJA29->isVisible());
    }

    // The idle timer: armed at show, stopped by a table tap, re-armed when
    // the pop-up closes without a claim, and not after a claim.
    void tajmerNeaktivnosti()
    {
        TFRacun* f = forma();
        QVERIFY(f->Timer2->isActive());
        QCOMPARE(f->Timer2->interval(), 15000);
        f->Timer2Timer();
        QCOMPARE(strana(), f->Pocetna);
        f->Timer2->stop();
        f->Image20Click();
        QCOMPARE(strana(), f->Stolovi);
        QVERIFY(f->Timer2->isActive());

        uIskakanju(QString());        // confirm without a code
        f->S1Click(4);
        QVERIFY(m_iskakanjeBilo);
        QVERIFY(!m_iskakanjeOstalo);
        QCOMPARE(strana(), f->Stolovi);
        QVERIFY(f->Timer2->isActive());
        QCOMPARE(STANJE().RACUN, 0);
        QCOMPARE(STANJE().BROJSTOLA, 0);

        zaduzi(4, QStringLiteral("2222"));
        QCOMPARE(strana(), f->Racuni);
        QVERIFY(!f->Timer2->isActive());

        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(21, 7, 30)));
        f->Timer1Timer();
        QCOMPARE(f->Panel24->VREME->text(), QStringLiteral("21:07"));
        QCOMPARE(f->VREME1->text(), QStringLiteral("21:07"));
        QCOMPARE(f->Panel24->DATUM->text(), QStringLiteral("10.05.2024"));

        // Past midnight the header shows the new day without a restart, as
        // a till started after midnight does, and so does the map's date.
        Sat::postavi(QDateTime(QDate(2024, 5, 11), QTime(0, 2, 0)));
        f->Timer1Timer();
        QCOMPARE(f->Panel24->DATUM->text(), QStringLiteral("11.05.2024"));
        QCOMPARE(STANJE().DATUM, QDate(2024, 5, 11));
        QCOMPARE(f->Panel24->VREME->text(), QStringLiteral("00:02"));
        Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
    }

    // Opening a table never keeps the round of another table, and a row
    // tap chooses the round the next item goes to.
    void turaDrugogStola()
    {
        racun(730, 8, m_marko);
        stavka(730, 8, QStringLiteral("Kafa"), 120, 1);
        stavka(730, 8, QStringLiteral("Pivo"), 250, 2);
        stavka(730, 8, QStringLiteral("Coca-Cola"), 150, 3, 0);
        racun(731, 9, m_marko);
        stavka(731, 9, QStringLiteral("Kafa"), 120, 1);
        TFRacun* f = forma();
        zaduzi(8, QStringLiteral("1111"));
        QCOMPARE(STANJE().TURADODAJ, 3);
        f->DBGrid1CellClick(1);   // round 2, announced
        QCOMPARE(STANJE().SSEL, Opseg::Tura);
        QCOMPARE(STANJE().TURADODAJ, 2);
        QCOMPARE(f->Panel9->OPCIJA4->text(), QStringLiteral("Tura"));
        QCOMPARE(f->Panel9->UKUPNO->text(), QStringLiteral("250.00"));
        QVERIFY(f->Panel9->OPCIJA18->isVisibleTo(f));
        f->DBGrid1CellClick(2);   // round 3, not announced: still that round
        QCOMPARE(STANJE().TURADODAJ, 3);
        f->DBGrid1CellClick(0);
        QCOMPARE(STANJE().TURADODAJ, 1);

        f->OPCIJA5Click();
        zaduzi(9, QStringLiteral("1111"));
        QCOMPARE(STANJE().TURADODAJ, 1);
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        f->DBGrid1CellClick(0);   // one round: the whole bill stays in scope
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);

        // A round button limits the grid to the round.
        f->OPCIJA5Click();
        zaduzi(8, QStringLiteral("1111"));
        f->BTN_WHATTODO(2);
        QCOMPARE(f->pregled().stavke().brojRedova(), 1);
        QCOMPARE(STANJE().SSEL, Opseg::Tura);
        QCOMPARE(STANJE().TURADODAJ, 2);
        f->OPCIJA3Click();
        QCOMPARE(f->pregled().stavke().brojRedova(), 3);
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
    }

    void izborTure_data()
    {
        QTest::addColumn<int>("ture");
        QTest::addColumn<int>("tura");
        QTest::addColumn<int>("sank");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<QColor>("panel");
        QTest::newRow("jedna tura") << 1 << 1 << 1 << int(Opseg::CeoRacun) << OtvoreniSto::bojaTure(1, true).value();
        QTest::newRow("najavljeno") << 3 << 2 << 1 << int(Opseg::Tura) << OtvoreniSto::bojaTure(2, true).value();
        QTest::newRow("nenajavljeno: belo") << 3 << 2 << 0 << int(Opseg::Tura) << QColor(Qt::white);
        QTest::newRow("predracun: panel ostaje") << 3 << 2 << 2 << int(Opseg::Tura) << QColor();
        QTest::newRow("tura 18: bez boje") << 20 << 18 << 1 << int(Opseg::Tura) << QColor();
    }

    void izborTure()
    {
        QFETCH(int, ture);
        QFETCH(int, tura);
        QFETCH(int, sank);
        QFETCH(int, opseg);
        QFETCH(QColor, panel);
        const auto r = OtvoreniSto::tapReda(ture, tura, sank);
        QCOMPARE(int(r.opseg), opseg);
        QCOMPARE(r.tura, tura);
        QCOMPARE(r.panel.value_or(QColor()), panel);
    }

    void bojaReda_data()
    {
        QTest::addColumn<int>("sank");
        QTest::addColumn<int>("tura");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("stara");
        QTest::addColumn<QColor>("boja");
        QTest::newRow("nenajavljeno") << 0 << 6 << 100.0 << 100.0 << QColor(Qt::white);
        QTest::newRow("najavljeno, tura 6 (mreza)") << 1 << 6 << 100.0 << 100.0 << Mapa::izBgr(0xFF9F9F);
        QTest::newRow("predracun, tura 0") << 2 << 0 << 100.0 << 100.0 << Mapa::izBgr(0xC0DCC0);
        QTest::newRow("tura 18") << 1 << 18 << 100.0 << 100.0 << QColor();
        QTest::newRow("drugo stanje, promenjena cena") << 5 << 1 << 90.0 << 100.0 << Mapa::izBgr(0xDFFFFF);
        QTest::newRow("drugo stanje, ista cena") << 5 << 1 << 0.3 << 0.1 + 0.2 << Mapa::izBgr(0xE6F0E6);
    }

    void bojaReda()
    {
        QFETCH(int, sank);
        QFETCH(int, tura);
        QFETCH(double, cena);
        QFETCH(double, stara);
        QFETCH(QColor, boja);
        QCOMPARE(OtvoreniSto::bojaReda(sank, tura, cena, stara), boja);
        QCOMPARE(OtvoreniSto::bojaTure(6, true).value(), Mapa::izBgr(0xFF7777));
    }

    // The name filter of the bill and the guest list: letter case ignored,
    // typed characters taken literally, no query per keystroke.
    void filteri()
    {
        racun(740, 1, m_marko);
        stavka(740, 1, QStringLiteral("Coca-Cola"), 150, 1, 1, 0, QStringLiteral("Jovana"));
        stavka(740, 1, QStringLiteral("coca zero"), 160, 1, 1, 0, QStringLiteral("JOVAN"));
        stavka(740, 1, QStringLiteral("Kafa"), 120, 1, 1, 0, QStringLiteral("Ćira"));
        stavka(740, 1, QStringLiteral("Čaj*"), 110, 1);
        TFRacun* f = forma();
        zaduzi(1, QStringLiteral("1111"));
        const auto redova = [f](const QString& tekst) {
            f->Panel9->Edit3->setText(tekst);
            return f->Panel9->DBGrid1->model()->rowCount();
        };
        QCOMPARE(redova(QStringLiteral("COCA")), 2);
        QCOMPARE(redova(QStringLiteral("  kafa ")), 1);
        QCOMPARE(redova(QStringLiteral("čaj")), 1);
        QCOMPARE(redova(QStringLiteral("*")), 1);
        QCOMPARE(redova(QStringLiteral("c*a")), 0);
        QCOMPARE(redova(QString()), 4);

        f->DBGrid1CellClick(0);
        f->OPCIJA18Click();
        QVERIFY(f->Panel9->Panel48->isVisibleTo(f));
        const auto gostiju = [f](const QString& tekst) {
            f->Panel9->Panel48->Edit13->setText(tekst);
            return f->Panel9->Panel48->DBGrid6->model()->rowCount();
        };
        QCOMPARE(gostiju(QStringLiteral("jovan")), 2);
        QCOMPARE(gostiju(QStringLiteral("ćir")), 1);
        QCOMPARE(gostiju(QStringLiteral("%")), 0);
    }

    // Opening a table clears the split marks of its bill.
    void podelaSeBriseNaOtvaranju()
    {
        racun(750, 10, m_marko);
        stavka(750, 10, QStringLiteral("Kafa"), 120, 1, 1, 1);
        stavka(750, 10, QStringLiteral("Pivo"), 250, 1, 1, 1);
        racun(751, 4, m_marko);
        stavka(751, 4, QStringLiteral("Kafa"), 120, 1, 1, 1);
        TFRacun* f = forma();
        zaduzi(10, QStringLiteral("1111"));
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Podeli) FROM zaduzenjestavke WHERE BrojDokumenta = 750")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Podeli) FROM zaduzenjestavke WHERE BrojDokumenta = 751")), 1);
        QCOMPARE(f->pregled().stavke().brojRedova(), 2);
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
    }

    // The tapped table's bill cannot be read: the one message, the floor
    // stays shown and usable, nothing of the bill is lost; the next tap
    // opens it whole.
    void citanjeNeUspe()
    {
        racun(780, 3, m_marko);
        stavka(780, 3, QStringLiteral("Pivo"), 250, 1);
        stavka(780, 3, QStringLiteral("Kafa"), 120, 2);
        TFRacun* f = forma();
        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE zaduzenjestavke TO zaduzenjestavke_van"));
        f->S1Click(3);
        Baza::izvrsi(db(), QStringLiteral("RENAME TABLE zaduzenjestavke_van TO zaduzenjestavke"));
        QCOMPARE(m_poruke->tekstovi, QStringList{Baza::PORUKA_PROMENA});
        QCOMPARE(strana(), f->Stolovi);
        QCOMPARE(STANJE().RACUN, 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), 780);

        m_poruke->obrisi();
        zaduzi(3, QStringLiteral("1111"));
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        QCOMPARE(strana(), f->Racuni);
        QCOMPARE(f->pregled().stavke().brojRedova(), 2);
        QCOMPARE(f->Panel9->UKUPNO->text(), QStringLiteral("370.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 780")), 2);
    }

    // "Ponovi" on a bill another till paid meanwhile adds nothing and the
    // view is read again.
    void ponoviNaPlacenomRacunu()
    {
        racun(760, 3, m_marko);
        stavka(760, 3, QStringLiteral("Pivo"), 250, 1);
        TFRacun* f = forma();
        zaduzi(3, QStringLiteral("1111"));
        f->Panel9->DBGrid1->setCurrentIndex(f->Panel9->DBGrid1->model()->index(0, 0));
        f->OPCIJA41Click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 760")), 2);
        QCOMPARE(broj(QStringLiteral("SELECT KONOBAR FROM zaduzenjestavke WHERE BrojDokumenta = 760 ORDER BY RBR DESC LIMIT 1")),
                 m_marko);
        QCOMPARE(f->pregled().stavke().brojRedova(), 2);

        QSqlDatabase druga = TestBaza::jos(QStringLiteral("naplata_kasa"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 1 WHERE BrojDokumenta = 760"));
        Baza::izvrsi(druga, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 3"));
        f->Panel9->DBGrid1->setCurrentIndex(f->Panel9->DBGrid1->model()->index(0, 0));
        f->OPCIJA41Click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 760")), 2);
        QVERIFY(!m_poruke->tekstovi.isEmpty());
        QCOMPARE(STANJE().RACUN, 0);
        QCOMPARE(f->pregled().stavke().brojRedova(), 0);
    }

    void naplataDveCene()
    {
        racun(770, 2, m_marko);
        stavka(770, 2, QStringLiteral("Kafa"), 120, 1);
        stavka(770, 2, QStringLiteral("Kafa"), 100, 2);
        TFRacun* f = forma();
        zaduzi(2, QStringLiteral("1111"));
        f->OPCIJA13Click();
        QCOMPARE(m_poruke->poslednji(),
                 QStringLiteral("Imate dve cene za artikal : Kafa\r\nNa jednom racunu jedan artikal ne moze imati dve cene."));
        QCOMPARE(strana(), f->Racuni);
    }

    // The starting lobby shows its tables only; a value that names no lobby
    // leaves every table shown.
    void lobiNaStartu_data()
    {
        QTest::addColumn<QString>("lobi");
        QTest::addColumn<bool>("prvi");
        QTest::addColumn<bool>("treci");
        QTest::addColumn<QString>("opis");
        QTest::newRow("lobi 3") << "3" << false << true << "Terasa";
        QTest::newRow("lobi 1") << "1" << true << false << "Sala";
        QTest::newRow("nijedan") << "7" << true << true << "Lounge 1";
    }

    void lobiNaStartu()
    {
        QFETCH(QString, lobi);
        QFETCH(bool, prvi);
        QFETCH(bool, treci);
        QFETCH(QString, opis);
        ini({{QStringLiteral("NaplataLounge"), lobi}, {QStringLiteral("LOUNGE1"), QStringLiteral("Lounge 1")}});
        TFRacun* f = forma();
        QCOMPARE(f->Lounge1->ploca(1)->isVisible(), prvi);
        QCOMPARE(f->Lounge1->ploca(11)->isVisible(), treci);
        QVERIFY(!f->Lounge1->ploca(13)->isVisible());
        QCOMPARE(f->Panel24->Label82->text(), opis);
    }

    // "Zapamti" on the service screen applies the settings to the map and
    // keeps the caption of the lobby shown.
    void lobiPosleZapamti()
    {
        ini({{QStringLiteral("NaplataLounge"), QStringLiteral("3")}, {QStringLiteral("LOUNGE1"), QStringLiteral("Lounge 1")}});
        TFRacun* f = forma();
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Terasa"));
        bool zapamceno = false;
        QTimer::singleShot(0, this, [&] {
            if (auto* s = qobject_cast<TFServis*>(QApplication::activeModalWidget())) {
                emit s->zapamceno();
                zapamceno = true;
                s->close();
            }
        });
        f->Panel1->OPCIJA29->click();
        QVERIFY(zapamceno);
        QCOMPARE(f->Panel24->Label82->text(), QStringLiteral("Terasa"));
        SERVISPOM = 0;
    }

    // The reservation pop-up shows the reservation of that name at that table.
    void rezervacija()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO rezervacije (BrojStola, Ime, Datum, Vreme, Broj) VALUES"
                                          " (2, 'Petrović', '2024-05-10', '19:00:00', 2),"
                                          " (4, 'Petrović', '2024-05-10', '21:30:00', 6)"));
        TFRacun* f = forma();
        QCOMPARE(f->Lounge1->ploca(4)->gornji(), QStringLiteral("Petrović"));
        f->R1Click(4);
        QCOMPARE(f->POPUP_VREME->text(), QStringLiteral("Petrović, Vreme : 21:30:00, broj osoba : 6"));
        QVERIFY(!f->Timer2->isActive());
        f->PopupMenu1->close();
        f->POPUP_VREME->trigger();
        QVERIFY(f->Timer2->isActive());
        // An empty strip does nothing.
        f->R1Click(5);
        QVERIFY(f->Timer2->isActive());
    }

    // The design switch belongs to the administrator.
    void dizajnStampe()
    {
        TFRacun* f = forma();
        f->Label24DblClick();
        QCOMPARE(STANJE().QUELMARI_STAMPA, 0);
        m_forma.reset();
        f = forma(ADMINISTRATOR);
        f->Label24DblClick();
        QCOMPARE(STANJE().QUELMARI_STAMPA, 1);
        f->Label24DblClick();
        QCOMPARE(STANJE().QUELMARI_STAMPA, 0);
        QVERIFY(!Izvestaj::dizajn());
    }

    // "Storno" without the password takes the selected item off the bill
    // and leaves the others; the slip values are kept for the report.  With
    // the password setting the panel opens instead, and a wrong password
    // deletes nothing.
    void stornoStavke()
    {
        racun(800, 5, m_marko);
        stavka(800, 5, QStringLiteral("Kafa"), 120, 1, 0);
        stavka(800, 5, QStringLiteral("Pivo"), 250, 1, 0);
        TFRacun* f = forma();
        PODESAVANJA().BRISANJE_POM = QStringLiteral("0");
        PODESAVANJA().STAMPAJ_STORNO_POM = QStringLiteral("0");
        zaduzi(5, QStringLiteral("1111"));
        naStavku(QStringLiteral("Pivo"));
        f->Panel9->OPCIJA2->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 800")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE ImeRobe = 'Kafa'")), 1);
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(f->Panel9->UKUPNO->text(), QStringLiteral("120.00"));
        QCOMPARE(TFRacun::promenljiva(QStringLiteral("V_ARTIKAL_STORNO")).toString(), QStringLiteral("Pivo"));
        QCOMPARE(f->Panel9->Panel22->maximumHeight(), 0);
        QCOMPARE(f->Panel9->Panel22->Edit6->echoMode(), QLineEdit::Password);

        PODESAVANJA().BRISANJE_POM = QStringLiteral("2");
        naStavku(QStringLiteral("Kafa"));
        f->Panel9->OPCIJA2->click();
        QVERIFY(f->Panel9->Panel22->maximumHeight() > 0);
        f->Panel9->Panel22->Edit6->setText(QStringLiteral("pogresna"));
        f->Panel9->Panel22->GradBtn14->click();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta = 800")), 1);
    }

    // "Promeni sto", the occupied source, the free target and the staff
    // code: the bill moves and the map shows it.
    void premestanjeNaSlobodanSto()
    {
        racun(810, 2, m_marko);
        stavka(810, 2, QStringLiteral("Kafa"), 120, 1);
        TFRacun* f = forma(ADMINISTRATOR);
        f->Panel1->OPCIJA17->click();
        QCOMPARE(STANJE().POMERI, 1);
        f->S1Click(2);
        QCOMPARE(STANJE().POMERI, 2);
        uIskakanju(QStringLiteral("1111"));
        f->S1Click(7);
        QVERIFY(m_iskakanjeBilo);
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 2")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 7")), 810);
        QCOMPARE(STANJE().POMERI, 0);
        QCOMPARE(STANJE().PSTO, 0);
        QCOMPARE(f->Lounge1->ploca(2)->boja(), *Mapa::boja(QStringLiteral("$00CECECE")));
        QCOMPARE(f->Lounge1->ploca(7)->boja(), *Mapa::boja(QStringLiteral("$00C8B5F9")));
    }

    // "Dodaj" puts the selected announced item into the split part: the
    // split grid lists it and the bill grid no longer does; leaving the
    // split view puts it back.
    void podelaDodaj()
    {
        racun(820, 6, m_marko);
        stavka(820, 6, QStringLiteral("Kafa"), 120, 1);
        stavka(820, 6, QStringLiteral("Pivo"), 250, 1);
        TFRacun* f = forma();
        zaduzi(6, QStringLiteral("1111"));
        f->Panel9->OPCIJA7->click();
        QCOMPARE(STANJE().SSEL, Opseg::Podela);
        QVERIFY(f->Panel14->maximumWidth() > 0);
        naStavku(QStringLiteral("Pivo"));
        f->Panel14->OPCIJA102->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        const QAbstractItemModel* m = f->Panel14->DBGrid4->model();
        QCOMPARE(m->rowCount(), 1);
        bool ima = false;
        for (int c = 0; c < m->columnCount(); ++c)
            ima = ima || m->index(0, c).data().toString() == QLatin1String("Pivo");
        QVERIFY(ima);
        QCOMPARE(f->Panel14->UKUPNO_PODELE->text(), QStringLiteral("250.00"));
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Podeli FROM zaduzenjestavke WHERE ImeRobe = 'Pivo'")), 1);
        QCOMPARE(STANJE().SSEL, Opseg::Podela);

        f->Panel14->OPCIJA105->click();
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Podeli) FROM zaduzenjestavke WHERE BrojDokumenta = 820")), 0);
        QCOMPARE(f->Panel9->DBGrid1->model()->rowCount(), 2);
        QCOMPARE(f->Panel14->maximumWidth(), 0);
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
    }

    // A tap on a side-dish entry adds it to the selected item's note, which
    // shows under the grid; a tap on the note clears it.  While the split
    // view is open the note stays as it is.
    void prilozi()
    {
        racun(830, 8, m_marko);
        stavka(830, 8, QStringLiteral("Kafa"), 120, 1);
        stavka(830, 8, QStringLiteral("Pivo"), 250, 1);
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO prilog (SifraArtikla, OpisPriloga, Frekvencija) VALUES (2, 'Bez šećera', 5)"));
        TFRacun* f = forma();
        zaduzi(8, QStringLiteral("1111"));
        QCOMPARE(f->Panel9->Prilozi->DBGrid5->model()->rowCount(), 1);
        naStavku(QStringLiteral("Kafa"));
        f->DBGrid5CellClick(0);
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(QLatin1Char('|'))));
        const QString napomena = QStringLiteral("SELECT Opis FROM zaduzenjestavke WHERE ImeRobe = 'Kafa'");
        QCOMPARE(Baza::vrednost(db(), napomena).toString(), QStringLiteral("Bez šećera, "));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT Opis FROM zaduzenjestavke WHERE ImeRobe = 'Pivo'")).toString(), QString());
        QCOMPARE(f->Panel9->Prilozi->DBText5->text(), QStringLiteral("Bez šećera, "));

        f->Panel9->OPCIJA7->click();
        naStavku(QStringLiteral("Kafa"));
        f->DBText5Click();
        QCOMPARE(Baza::vrednost(db(), napomena).toString(), QStringLiteral("Bez šećera, "));
        f->Panel14->OPCIJA105->click();
        naStavku(QStringLiteral("Kafa"));
        f->DBText5Click();
        QCOMPARE(Baza::vrednost(db(), napomena).toString(), QString());
        QCOMPARE(f->Panel9->Prilozi->DBText5->text(), QString());
    }
};

QTEST_MAIN(TstFRacun)
#include "tst_fracun.moc"
