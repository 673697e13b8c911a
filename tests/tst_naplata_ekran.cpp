// The payment screen's extra roads: a bill put on hold with an account code,
// receipts on Galeb and GP 350 and a gateway that has not taken the last
// one, "Ponovi račun" behind the administrator's password, the rural
// household service, the HCP answers, "Završi račun" and the keypads --
// all through the screen's own controls.

#include "kod/baza/baza.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/ekrani/naplata/naplata.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/naplata/vip_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/modalno.h"
#include "podrska/naplata_ekran_okvir.h"
#include "podrska/racun15.h"
#include "podrska/raspored.h"
#include "podrska/testbaza.h"

#include <QLayout>
#include <QtTest>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

class TstNaplataEkran : public QObject, protected NaplataEkranOkvir {
    Q_OBJECT

private slots:
    void initTestCase() { pripremi(); }
    void init() { pocni(); }

    // Till 2 was killed after its receipt for bill 15 left and stays down:
    // the receipt's intent it committed before the delivery is all there is.
    // "Naplata" at this till warns before the payment screen opens; the
    // payment then ends the warning.
    void upozorenjeKaseKojaNeRadi()
    {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog)"
            " VALUES ('2026-12-12 14:30:15', 15, 3, 2, 'ART_100004.xml', 'RAC_100004.xml', :R)"),
            {{QStringLiteral("R"), NaplataDnevnik::RAZLOG_PREKID}});
        Poruke::Snimac poruke;
        QStringList preNaplate;
        QString greska;
        bool naplaceno = false;
        QVERIFY(Modalno::uModalnom([&] { naplaceno = Naplata::otvori(db, RACUN, nullptr); }, [&](QWidget* d) {
            preNaplate = poruke.tekstovi;
            auto* n = qobject_cast<TFNaplata*>(d);
            greska = n ? Modalno::tapni(n->GradBtn9) : QStringLiteral("no payment screen");   // "Račun"
            if (greska.isEmpty())
                greska = Modalno::tapni(n->GradBtn13);   // "Završi račun"
        }));
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QCOMPARE(preNaplate, QStringList{QStringLiteral(
            "Pažnja: za račun 15 je već izdat fiskalni račun (RAC_100004.xml na kasi 2), a naplata nije evidentirana u "
            "bazi.\nProverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo.")});
        QVERIFY(naplaceno);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(NaplataDnevnik::upozorenje(db, RACUN), QString());
    }

    // Hold: the code panel and keypad look, then a code books the bill (the
    // whole bill frees the table, a round becomes a bill of its own) and the
    // screen closes through "Završi račun" without a receipt.
    void cekanje_data()
    {
        QTest::addColumn<int>("opseg");
        QTest::addColumn<int>("tura");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("racun");          // the bill on hold afterwards
        QTest::addColumn<double>("iznos");
        QTest::addColumn<int>("naplatio");       // RacunNaplatio
        QTest::addColumn<int>("stoRacun");       // sto.Racun afterwards
        QTest::addColumn<int>("stavki");         // items on hold
        QTest::newRow("konobar, ceo racun") << int(Opseg::CeoRacun) << 0 << "btn15" << RACUN << UKUPNO
                                            << KONOBAR << 0 << 8;
        QTest::newRow("kuca 101, tura 2") << int(Opseg::Tura) << 2 << "btn14" << POSLEDNJI + 1 << 620.0 << 7
                                          << RACUN << 3;
    }

    void cekanje()
    {
        QFETCH(int, opseg);
        QFETCH(int, tura);
        QFETCH(QString, dugme);
        QFETCH(int, racun);
        QFETCH(double, iznos);
        QFETCH(int, naplatio);
        QFETCH(int, stoRacun);
        QFETCH(int, stavki);
        Poruke::Snimac snimac;
        STANJE().SSEL = Opseg(opseg);
        STANJE().TURADODAJ = tura;
        TFNaplata* f = ekran();
        QVERIFY(f->GradBtn23->isVisible());
        QVERIFY(f->Panel10->isHidden());

        // "Stavi na čekanje" opens the codes in the hold look; twice closes them again.
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isVisible());
        QCOMPARE(f->MAPLATI_POM, 1);
        QVERIFY(f->cifre.first()->isFlat());
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isHidden());
        QCOMPARE(f->MAPLATI_POM, 0);
        QVERIFY(!f->cifre.first()->isFlat());
        // A double click on the background does the same.
        QTest::mouseDClick(f->Image17, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(f->Panel10->isVisible());
        QCOMPARE(f->MAPLATI_POM, 1);

        tapni(f->Panel10->findChild<QPushButton*>(dugme));
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->isHidden());
        QVERIFY(f->naplaceno());
        QCOMPARE(STANJE().SSEL, Opseg::CeoRacun);
        const QString b = QString::number(racun);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = ") + b), 1);
        QCOMPARE(pare(QStringLiteral("SELECT NaCekanju FROM zaduzenje WHERE BrojDokumenta = ") + b),
                 Formati::uPare(iznos));
        QCOMPARE(pare(QStringLiteral("SELECT Ukupno FROM zaduzenje WHERE BrojDokumenta = ") + b),
                 Formati::uPare(iznos));
        QCOMPARE(broj(QStringLiteral("SELECT RacunNaplatio FROM zaduzenje WHERE BrojDokumenta = ") + b), naplatio);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1 AND Naplaceno = 1"
                                     " AND BrojDokumenta = ") + b), stavki);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1")), stavki);
        QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), stoRacun);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE TipDok = 200")), 0);
        QVERIFY(QDir(m_fk).entryList(QDir::Files).isEmpty());   // no fiscal receipt
    }

    // The hold panel names its accounts: the serving waiter and the house
    // rows; an account without a row shows its code.
    void naziviRacuna()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (6, 'Račun kuće 100', '0')"));
        TFNaplata* f = ekran();
        tapni(f->GradBtn23);
        QStringList nazivi;
        for (QPushButton* b : {f->btn15, f->btn11, f->btn14, f->btn13, f->btn12})
            nazivi << b->text();
        QCOMPARE(nazivi, (QStringList{"Marko", "Račun kuće 100", "101", "102", "105"}));
        tapni(f->GradBtn23);
        tapni(f->GradBtn12);
    }

    // A hold the database refuses (the bill was settled meanwhile) still
    // closes the screen, and nothing is reported as settled.
    void cekanjeOdbijeno()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 0 WHERE Sro = 3"));
        tapni(f->GradBtn23);
        tapni(f->btn11);
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY(f->isHidden());
        QVERIFY(!f->naplaceno());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE Cekanje = 1")), 0);
    }

    // After "Račun" only "Završi račun" is left: the VIP, hold and web order
    // controls are off with the payment's; an account code or a card that
    // still arrives is refused with what happened here -- the bill was paid
    // at this till, or its receipt left it unrecorded -- and changes nothing.
    void posleRacuna_data()
    {
        QTest::addColumn<bool>("naplaceno");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("naplaćen") << true << NaplataPosao::PORUKA_NAPLACEN_OVDE;
        QTest::newRow("izdat, nije evidentiran") << false << NaplataPosao::PORUKA_IZDAT_OVDE;
    }

    void posleRacuna()
    {
        QFETCH(bool, naplaceno);
        QFETCH(QString, poruka);
        Baza::izvrsi(db, QStringLiteral("INSERT INTO vip (id, ime, id_kartice, popust) VALUES (4, 'Ana', '777', 10)"));
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        tapni(f->GradBtn23);
        QVERIFY(f->Panel10->isVisible());
        tapni(f->GradBtn23);
        if (!naplaceno)
            NaplataPosao::posleIsporuke = [] { throw BazaGreska(QStringLiteral("kvar"), 1062); };
        const auto bezKvara = qScopeGuard([] { NaplataPosao::posleIsporuke = nullptr; });
        Poruke::Snimac snimac;
        tapni(f->GradBtn9);
        QCOMPARE(f->naplaceno(), naplaceno);
        QVERIFY(f->GradBtn13->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{f->GradBtn9, f->GradBtn10, f->GradBtn12, f->GradBtn14,
                                                           f->GradBtn15, f->GradBtn16, f->GradBtn17, f->GradBtn20,
                                                           f->GradBtn23, f->CheckBox1})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->Panel10->isHidden());
        QVERIFY(f->Panel6->isHidden());

        const QString stavke = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', BrojDokumenta, Cena, Cekanje)"
                                              " ORDER BY RBR) FROM zaduzenjestavke");
        const QString pre = vrednost(stavke).toString();
        snimac.tekstovi.clear();
        f->Edit5->setText(QStringLiteral("100"));
        f->Edit6->setText(QStringLiteral("777"));
        f->Edit6KeyDown();
        f->GradBtn23Click();
        f->GradBtn20Click();
        QCOMPARE(snimac.tekstovi, QStringList(4, poruka));
        QCOMPARE(vrednost(stavke).toString(), pre);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje WHERE NaCekanju <> 0")), 0);
        QVERIFY(f->isVisible());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
    }

    // The families other than HCP on the screen: "Račun" leaves the receipt
    // in the gateway folder, settles the bill and locks the screen.
    void porodice_data()
    {
        QTest::addColumn<QString>("tipKase");
        QTest::addColumn<int>("opseg");
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QString>("uredjaj");
        QTest::newRow("Galeb, ceo racun") << "5" << int(Opseg::CeoRacun) << "ABC_1.xml" << "Galeb";
        QTest::newRow("GP 350, tura") << "7" << int(Opseg::Tura) << "Prodaja_1.txt" << "Galeb GP 350";
        QTest::newRow("EI partner, tura") << "3" << int(Opseg::Tura) << "00001.bon" << "EI partner";
        QTest::newRow("Geneko, ceo racun") << "4" << int(Opseg::CeoRacun) << "racun.inp" << "Geneko";
        QTest::newRow("INT Raster, tura") << "6" << int(Opseg::Tura) << "komanda.txt" << "INT Raster";
        QTest::newRow("FP 600, ceo racun") << "8" << int(Opseg::CeoRacun) << "komanda.txt" << "INT Raster FP 600";
    }

    void porodice()
    {
        QFETCH(QString, tipKase);
        QFETCH(int, opseg);
        QFETCH(QString, fajl);
        QFETCH(QString, uredjaj);
        Poruke::Snimac snimac;
        PODESAVANJA().TIPKASA = tipKase;
        STANJE().SSEL = Opseg(opseg);
        STANJE().TURADODAJ = 2;
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        QCOMPARE(f->Label2->text(), uredjaj);
        const QString hcpRacun = f->HCP_RACUN_POM;
        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(fajlovi(), QStringList{fajl});
        const int racun = opseg == int(Opseg::CeoRacun) ? RACUN : POSLEDNJI + 1;
        QCOMPARE(f->BR_RACUN_PONOVI, racun);
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = %1").arg(racun)), 1);
        QCOMPARE(f->HCP_RACUN_POM, hcpRacun);   // only HCP receipts are remembered
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        tapni(f->GradBtn13);
    }

    // A file of the name still in the gateway folder: "Račun" shows the error
    // and stays open; once the gateway took the file it settles.
    void cekaGateway()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().TIPKASA = QStringLiteral("4");
        {
            QFile f(m_fk + QStringLiteral("/racun.inp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("prethodni");
        }
        TFNaplata* f = ekran();
        const auto zatvori = qScopeGuard([f] { f->hide(); });
        tapni(f->GradBtn9);
        QCOMPARE(snimac.tekstovi, QStringList{QStringLiteral(
            "Fiskalni račun nije izdat i račun nije naplaćen.\nFajl racun.inp nije isporučen u folder %1: tamo je još "
            "fajl istog imena koji program fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da "
            "li još neka kasa ima isti folder za isporuku (PutanjaFK).").arg(m_fk)});
        QCOMPARE(snimac.vrste, QList<Poruke::Vrsta>{Poruke::Vrsta::Greska});
        QVERIFY(!f->naplaceno());
        QVERIFY(f->GradBtn9->isEnabled());
        QVERIFY(!f->GradBtn13->isEnabled());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        QVERIFY(QFile::remove(m_fk + QStringLiteral("/racun.inp")));   // the gateway took it
        snimac.obrisi();
        tapni(f->GradBtn9);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        QVERIFY(f->naplaceno());
        QCOMPARE(fajlovi(), QStringList{"racun.inp"});
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        tapni(f->GradBtn13);
    }

    // "Ponovi račun": the repeat panel shows after the settlement, covered by
    // the lock until the administrator's password is given; the question,
    // then the round's new bill sent again.
    void ponovi()
    {
        Poruke::Snimac snimac;
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pristup (OsobaID, Ime, Lozinka, Indikator) VALUES"
                                        " (1, 'administrator', :L, 1), (2, 'konobar', :K, 0)"),
                     {{QStringLiteral("L"), Lozinke::hesiraj(QStringLiteral("4321"), 1000)},
                      {QStringLiteral("K"), Lozinke::hesiraj(QStringLiteral("1111"), 1000)}});
        PODESAVANJA().TIPKASA = QStringLiteral("5");
        PODESAVANJA().RACUN_PONOVI = QStringLiteral("2");
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 2;
        TFNaplata* f = ekran();
        QVERIFY(f->Panel4->isHidden());
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        QVERIFY(f->Panel4->isVisible());
        QVERIFY(f->Panel145->isVisible());
        QCOMPARE(f->Panel145->geometry(), f->Panel4->rect());
        QCOMPARE(f->Edit67->echoMode(), QLineEdit::Password);
        QCOMPARE(f->Edit67->maxLength(), 20);

        // The waiter's password, then a wrong one: cleared, still locked.
        for (const char* lozinka : {"1111", "43210"}) {
            f->Edit67->setText(QString::fromLatin1(lozinka));
            tapni(f->GradBtn19);
            QVERIFY(f->Edit67->text().isEmpty());
            QVERIFY(f->Panel145->isVisible());
        }
        f->Edit67->setText(QStringLiteral("4321"));
        tapni(f->GradBtn19);
        QVERIFY(f->Panel145->isHidden());
        QVERIFY(snimac.tekstovi.isEmpty());

        snimac.odgovori = {false};
        tapni(f->GradBtn18);
        QCOMPARE(snimac.tekstovi, QStringList{"Da li sigurni da zelite da ponovite račun?"});
        QCOMPARE(fajlovi(), QStringList{"ABC_1.xml"});
        tapni(f->GradBtn18);
        QCOMPARE(snimac.tekstovi.size(), 2);
        QCOMPARE(fajlovi(), (QStringList{"ABC_1.xml", "ABC_2.xml"}));
        QFile ponovljen(m_fk + QStringLiteral("/ABC_2.xml"));
        QVERIFY(ponovljen.open(QIODevice::ReadOnly));
        const QString t = QString::fromUtf8(ponovljen.readAll());
        QCOMPARE(t.count(QStringLiteral("<ROW ART_ID=\"")), 5);   // 3 items, KRAJBONA, PAY_1 (cash)
        QVERIFY(t.contains(QStringLiteral("ART_ID=\"PAY_1\" TAX_ID=\"0\" PLU_NAZIV=\"0\" CENA=\"620.00\"")));
        // The lock stays open for the rest of the run.
        tapni(f->GradBtn13);
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        tapni(f->GradBtn9);
        QVERIFY(f->Panel4->isVisible());
        QVERIFY(f->Panel145->isHidden());
        tapni(f->GradBtn13);
    }

    // The rural household service on the screen: a round is refused, amounts
    // that do not match show the label, cash below 0 is refused; a family that
    // cannot issue it says so and the screen locks with the bill unpaid.
    void selo()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().SEOSKO_DOM_POM = QStringLiteral("1");
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, VrstaArtikli, PDV, Tarifa)"
                                        " VALUES (9, 'Usl.Seoskog Dom.', 4, 10, 4)"));
        STANJE().SSEL = Opseg::Tura;
        STANJE().TURADODAJ = 1;
        TFNaplata* f = ekran();
        QVERIFY(f->GradBtn11->isVisible());
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(),
                 QStringLiteral("Usluga seoskog domacinstva moze da se naplati samo kroz zaduzenje celog stola."));
        QVERIFY(f->GradBtn11->isEnabled());
        tapni(f->GradBtn12);

        snimac.obrisi();
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        f->Edit2->setValue(100);
        tapni(f->GradBtn11);
        QVERIFY(f->Label8->isVisible());
        QVERIFY(snimac.tekstovi.isEmpty());
        f->Edit4->setValue(UKUPNO + 100);
        QVERIFY(f->Edit2->value() < 0);
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nepravilan iznos za naplatu"));
        QVERIFY(f->GradBtn11->isEnabled());
        QVERIFY(f->GradBtn9->isEnabled());

        tapni(f->GradBtn10);   // "Poništi": all in cash
        tapni(f->GradBtn11);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Nije uradjena opcija za HCP uredjaje"));
        QVERIFY(!f->GradBtn11->isEnabled());
        QVERIFY(!f->GradBtn9->isEnabled());
        QVERIFY(f->GradBtn13->isEnabled());
        QVERIFY(!f->naplaceno());
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        QVERIFY(fajlovi().isEmpty());
        tapni(f->GradBtn13);
    }

    // "Nedovoljno za naplatu" showing and hiding leaves the cash and change
    // box where it was: the next tap lands on the field it aimed at.
    void nedovoljnoNePomeraKusur()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        STANJE().SSEL = Opseg::CeoRacun;
        TFNaplata* f = ekran();
        QVERIFY(f->Panel8->isVisible());
        const auto mesto = [f] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            f->layout()->activate();
            return f->Panel8->mapTo(f, QPoint(0, 0));
        };
        QVERIFY(!f->Label8->isVisible());
        const QPoint pre = mesto();
        f->Edit2->setValue(100);
        tapni(f->GradBtn9);
        QVERIFY(f->Label8->isVisible());
        QCOMPARE(mesto(), pre);
        f->Label8->hide();
        QCOMPARE(mesto(), pre);
        tapni(f->GradBtn12);
    }

    // The HCP answer to the last receipt: only with Debug_HCP_FP "1"; a
    // missing answer says so; each view adds its lines to the memo.
    void odgovori()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        tapni(f->GradBtn9);
        QCOMPARE(f->HCP_RACUN_POM, QStringLiteral("RAC_100001.xml"));
        QCOMPARE(f->HCP_ARTIKAL_POM, QStringLiteral("ART_100001.xml"));
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");
        tapni(f->SpeedButton2);
        QVERIFY(f->Panel15->isHidden());

        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("1");
        f->Memo1->setPlainText(QStringLiteral("staro"));
        tapni(f->SpeedButton2);
        QCOMPARE(snimac.poslednji(), QStringLiteral("Ne postoji fajl za citanje"));
        QVERIFY(f->Panel15->isVisible());
        QCOMPARE(f->Label32->text(), QStringLiteral("RAC_100001.xml"));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("staro"));

        const QString folder = Putanje::mapirajFolder(QStringLiteral("C:\\HCP\\From_FP\\"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* ime : {"RAC_100001.xml", "ART_100001.xml"}) {
            QFile o(folder + u'/' + QString::fromLatin1(ime));
            QVERIFY(o.open(QIODevice::WriteOnly));
            o.write(QByteArray("<OK ") + ime + "/>\r\nkraj\r\n");
        }
        tapni(f->GradBtn27);
        QVERIFY(f->Panel15->isHidden());
        tapni(f->SpeedButton2);
        tapni(f->SpeedButton2);
        QCOMPARE(f->Memo1->toPlainText(),
                 QStringLiteral("staro\n<OK RAC_100001.xml/>\nkraj\n<OK RAC_100001.xml/>\nkraj"));
        QTest::mouseClick(f->RadioGroup1Art, Qt::LeftButton);
        QCOMPARE(f->Label32->text(), QStringLiteral("ART_100001.xml"));
        QVERIFY(f->Memo1->toPlainText().endsWith(QStringLiteral("kraj\n<OK ART_100001.xml/>\nkraj")));
        // An answer was looked at: the first "Završi račun" warns, the next closes.
        tapni(f->GradBtn13);
        QVERIFY(f->isVisible());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");
    }

    // "Završi račun" after a look at the device's answer: the warning, the
    // screen stays open and the answer is cleared; the next tap closes it.
    // The CT family's word goes to the sales screen, not into a box.
    void zavrsiIComtrade()
    {
        Poruke::Snimac snimac;
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        tapni(f->GradBtn9);
        QVERIFY(f->naplaceno());
        f->Memo1->setPlainText(QStringLiteral("<GRESKA/>"));
        tapni(f->GradBtn13);
        QCOMPARE(snimac.tekstovi.value(0),
                 QStringLiteral("Racun nije propisno izasao. Molim vas, proverite da li je : \r\n"
                                "1 : Fiskalni uredjaj pravilno povezan sa racunarom\r\n"
                                "2 : Papir za stampanje pravilno postavljen na uredjaj\r\n\r\nPonovite stampu "));
        QVERIFY(f->isVisible());
        QVERIFY(f->Memo1->toPlainText().isEmpty());
        tapni(f->GradBtn13);
        QVERIFY(f->isHidden());
        PODESAVANJA().DEBUG_HCP_FP_POM = QStringLiteral("0");

        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenje SET Naplaceno = 0 WHERE BrojDokumenta = 15"));
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Naplaceno = 0"));
        Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 15 WHERE Sro = 3"));
        PODESAVANJA().TIPKASA = QStringLiteral("1");
        for (const auto& [opseg, tura, rec] : {std::tuple{Opseg::CeoRacun, 0, "Comtrade kasa nije vise podrzana"},
                                               std::tuple{Opseg::Tura, 2, "Comtrade"}}) {
            snimac.obrisi();
            STANJE().SSEL = opseg;
            STANJE().TURADODAJ = tura;
            f = ekran();
            tapni(f->GradBtn9);
            QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
            QCOMPARE(f->porukaProdaje(), QString::fromUtf8(rec));
            QVERIFY(!f->naplaceno());
            QVERIFY(f->GradBtn13->isEnabled());
            tapni(f->GradBtn13);
        }
        QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);

        // The repeat on the CT family: the question, then the word on the
        // sales screen and no box.
        snimac.obrisi();
        STANJE().SSEL = Opseg::CeoRacun;
        f = ekran();
        f->GradBtn18->click();
        QCOMPARE(snimac.tekstovi, QStringList{QStringLiteral("Da li sigurni da zelite da ponovite račun?")});
        QCOMPARE(f->porukaProdaje(), QStringLiteral("Comtrade kasa nije vise podrzana"));
        tapni(f->GradBtn13);
    }

    // "Novac" from the screen's keypad: a tap on the field, then the digits
    // give the money and the change; "Gotovina" sends the keys back to cash.
    // Every button the dialog shows lies whole inside it and apart.
    void dugmadUnutar()
    {
        PODESAVANJA().KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        const QString izvan = Raspored::dugmeIzvan(f);
        QVERIFY2(izvan.isEmpty(), qPrintable(izvan));
        tapni(f->GradBtn12);
    }

    // The keypad types into the field last chosen, by its button or by a
    // tap on the field itself, starting afresh in each; the rest follows
    // in cash.
    void tastaturaUIzabranoPolje()
    {
        Poruke::Snimac snimac;
        TFNaplata* f = ekran();
        const auto kucaj = [f](const char* cifre) {
            for (const char* c = cifre; *c; ++c)
                f->findChild<QPushButton*>(QStringLiteral("btn%1").arg(*c == '0' ? 10 : *c - '0'))->click();
        };
        tapni(f->GradBtn16);
        kucaj("100");
        QCOMPARE(f->Edit2->value(), 100.0);
        QTest::mouseClick(f->Edit4->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(f->NACIN_PLACANJA, 3);
        kucaj("1000");
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), UKUPNO - 1000);
        QTest::mouseClick(f->Edit3->findChild<QLineEdit*>(), Qt::LeftButton);
        kucaj("50");
        QCOMPARE(f->Edit3->value(), 50.0);
        QCOMPARE(f->Edit4->value(), 1000.0);
        QCOMPARE(f->Edit2->value(), UKUPNO - 1050);
        // Back in cash the keys type over the rest the screen put there.
        QTest::mouseClick(f->Edit2->findChild<QLineEdit*>(), Qt::LeftButton);
        kucaj("7");
        QCOMPARE(f->Edit2->value(), 7.0);
        tapni(f->GradBtn14);
        kucaj("9999999");
        QCOMPARE(f->Edit4->value(), 9999999.0);
        QVERIFY2(snimac.tekstovi.isEmpty(), qPrintable(snimac.tekstovi.join(u'|')));
        kucaj("0");
        QCOMPARE(snimac.tekstovi.size(), 1);
        QCOMPARE(f->Edit4->value(), 9999999.0);
        tapni(f->GradBtn12);
    }

    void novacSaTastature()
    {
        PODESAVANJA().KALKULATOR_NAPLATA_POM = QStringLiteral("1");
        TFNaplata* f = ekran();
        QVERIFY(f->Panel8->isVisible());
        QTest::mouseClick(f->Edit8->findChild<QLineEdit*>(), Qt::LeftButton);
        QCOMPARE(f->MAPLATI_POM, 10);
        for (const char* c : {"4", "0", "0", "0"})
            f->btn1Click(QString::fromLatin1(c));
        QCOMPARE(f->Edit8->value(), 4000.0);
        QCOMPARE(f->Edit9->value(), 422.5);
        QCOMPARE(f->Edit2->value(), UKUPNO);
        tapni(f->GradBtn16);
        f->btn1Click(QStringLiteral("7"));
        QCOMPARE(f->Edit2->value(), 7.0);
        QCOMPARE(f->Edit8->value(), 4000.0);
        tapni(f->GradBtn12);
    }
};

QTEST_MAIN(TstNaplataEkran)
#include "tst_naplata_ekran.moc"
