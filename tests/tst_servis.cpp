// The service screen and its work: "Zapamti" through the settings loader,
// the service password, the company data between two tills, the till
// registration race, the permission toggles and the keypads.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/servis/kod_ffirma.h"
#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/servis/firma_posao.h"
#include "kod/posao/kraj_dana/kraj_dana_posao.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/servis/servis_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/ini.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QDir>
#include <QFileDialog>
#include <QTreeView>
#include <QUrl>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QSysInfo>
#include <QtTest>

namespace {

QSqlDatabase db() { return DM->veza(); }

QString servis()
{
    return Baza::vrednost(db(), QStringLiteral("SELECT COALESCE(Servis, '') FROM password")).toString();
}

void postaviServis(const QString& vrednost)
{
    Baza::izvrsi(db(), QStringLiteral("UPDATE password SET Servis=:S"), {{QStringLiteral("S"), vrednost}});
}

QString naziv(const QSqlDatabase& d)
{
    return Baza::vrednost(d, QStringLiteral("SELECT firma_naziv FROM firma")).toString();
}

int sisPdv()
{
    return Baza::vrednost(db(), QStringLiteral("SELECT firma_sisPDV FROM firma")).toInt();
}

bool g_kraj = false;

QByteArray sadrzaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstServis : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;

    QString ini() const { return Putanje::iniFajl(); }

    void pisiIni(const QByteArray& tekst)
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst);
    }

    // The screen as "Podešavanja" opens it, the service password entered.
    TFServis* otvoren()
    {
        TFServis* f = TFServis::instanca();
        f->FormShow();
        f->show();
        f->Edit12->setText(QStringLiteral("4321"));
        f->OPCIJA22->click();
        return f;
    }

    // Shows the tab that holds `w`.
    static void pokaziKarticu(TFServis* f, QWidget* w)
    {
        f->Notebook1->setCurrentIndex(1);
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->widget(i)->isAncestorOf(w))
                f->PageControl1->setCurrentIndex(i);
    }

    template <typename T>
    T* nadji(QWidget* f, const QString& ime)
    {
        T* w = f->findChild<T*>(ime);
        if (!w)
            qFatal("no control %s", qPrintable(ime));
        return w;
    }

    // The company data screen as the service screen's button opens it.
    TFFirma* firma()
    {
        TFFirma* f = nullptr;
        TFServis* s = otvoren();
        QTimer::singleShot(0, s, [&f] {
            f = FFirma;
            if (f)
                f->hide();
        });
        s->PodaciOKorisniku->click();
        return f;
    }

    static void popuni(TFFirma* f)
    {
        const QStringList t{QStringLiteral("Kafana"), QStringLiteral("Glavna 1"), QStringLiteral("11000"),
                            QStringLiteral("Beograd"), QStringLiteral("011222"), QStringLiteral("a@b.rs"),
                            QStringLiteral("100200300"), QStringLiteral("12345678"), QString(),
                            QStringLiteral("Pera")};
        for (int i = 0; i < t.size(); ++i)
            f->polja().at(i)->setText(t.at(i));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm));
    }

    void init()
    {
        TestBaza::isprazni(db());
        postaviServis(Lozinke::hesiraj(QStringLiteral("4321"), 1000));
        PODESAVANJA() = Podesavanja();
        QFile::remove(ini());
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup()
    {
        delete FFirma;
        delete FServis;
        m_poruke.reset();
    }

    // "Zapamti" writes the keys the screen owns from its controls; the
    // loader then reads what was chosen, keys the screen does not own stay
    // as they were and no caption reaches the file.
    void zapamtiKrozUcitavanje()
    {
        pisiIni("; ruka servisera\r\n"
                "[TipKase]\r\nrbr=5\r\n"
                "[NE_FIS_ISEC]\r\nrbr=3\r\n"
                "[BrojKase]\r\ntxt=2\r\n"
                "[AG_hostpc]\r\ntxt=agencija.local\r\n"
                "[IP_API]\r\ntxt=10.0.0.9\r\n"
                "[DG_SERVIS]\r\nrbr=0\r\n"
                "[S1]\r\nTop=10\r\nLeft=20\r\n");
        TFServis* f = otvoren();
        QVERIFY(f->Notebook1->isVisible());
        QCOMPARE(f->Label5->text(), QStringLiteral("Galeb"));
        nadji<QRadioButton>(f, QStringLiteral("RadioGroup10_1"))->click();   // VIP kartica: Da
        nadji<QRadioButton>(f, QStringLiteral("RadioGroup9_1"))->click();    // Ide u minus: Da
        f->Edit15->setText(QStringLiteral("Bašta"));
        f->OPCIJA20->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QVERIFY(f->isHidden());

        const QByteArray tekst = sadrzaj(ini());
        QVERIFY(!tekst.contains("FServis"));
        QVERIFY(!tekst.contains("=Quelmari"));
        QVERIFY(tekst.startsWith("; ruka servisera\r\n"));

        Podesavanja p;
        QVERIFY(ucitajDatoteku(p, ini()));
        QCOMPARE(p.TIPKASA, QStringLiteral("5"));
        QCOMPARE(p.NEFISKALNI, QStringLiteral("3"));   // held by the hidden group
        QCOMPARE(p.VIP_KARTICA_POM, QStringLiteral("1"));
        QCOMPARE(p.IDEMINUS_POM, QStringLiteral("0"));
        QCOMPARE(p.STAMPAJ_STORNO_POM, QStringLiteral("0"));   // designed option of a missing key
        QCOMPARE(p.RACUN_PONOVI, QStringLiteral("1"));
        QCOMPARE(p.SANK_KOPIJE_POM, QStringLiteral("1"));
        QCOMPARE(p.LOUNGE1_POM, QStringLiteral("Bašta"));
        QCOMPARE(p.LOUNGE2_POM, QStringLiteral("Lounge 2"));
        QCOMPARE(p.BROJKASA, QStringLiteral("2"));
        QCOMPARE(p.IP_API_POM, QStringLiteral("10.0.0.9"));
        QCOMPARE(p.P_DG_SERVIS, QStringLiteral("0"));
        QCOMPARE(p.P_DG_FAKT, NATPIS_PRODAJA);   // flags are the toggles' alone
        const IniFajl i(ini());
        QCOMPARE(i.procitaj(QStringLiteral("AG_hostpc"), QStringLiteral("txt")), QStringLiteral("agencija.local"));
        QCOMPARE(i.procitaj(QStringLiteral("S1"), QStringLiteral("Top")), QStringLiteral("10"));
        QCOMPARE(i.procitaj(QStringLiteral("S1"), QStringLiteral("Left")), QStringLiteral("20"));
        QVERIFY(!i.imaSekciju(QStringLiteral("HCP_START")));
        // The record the other screens read was refreshed, and the till
        // registered under its number.
        QCOMPARE(PODESAVANJA().VIP_KARTICA_POM, QStringLiteral("1"));
        QVERIFY(FirmaPosao::registrovana(db(), 2));
    }

    // Family 8 leaves the slip printer unchosen: its key keeps its value.
    // Any other family but HCP chosen on the screen stores "0".
    void uredjajISlipPrinter_data()
    {
        QTest::addColumn<int>("stavka");
        QTest::addColumn<QString>("neFis");
        QTest::addColumn<QString>("natpis");
        QTest::newRow("8 - INT Raster FP 600") << 7 << "3" << "INT Raster FP 600";
        QTest::newRow("3 - EI Partner") << 2 << "0" << "EI Partner";
        QTest::newRow("7 - Galeb GP 350") << 6 << "0" << "Galeb GP 350";
    }
    void uredjajISlipPrinter()
    {
        QFETCH(int, stavka);
        QFETCH(QString, neFis);
        QFETCH(QString, natpis);
        pisiIni("[TipKase]\r\nrbr=2\r\n[NE_FIS_ISEC]\r\nrbr=3\r\n[BrojKase]\r\ntxt=1\r\n");
        TFServis* f = otvoren();
        nadji<QRadioButton>(f, QStringLiteral("RadioGroup1_%1").arg(stavka))->click();
        QCOMPARE(f->Label5->text(), natpis);
        f->OPCIJA20->click();
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("NE_FIS_ISEC"), QStringLiteral("rbr")), neFis);
        if (stavka == 6) {
            for (const char* put : {"C:\\Galeb_GP_350\\", "C:\\Galeb_GP_350\\To\\", "C:\\Galeb_GP_350\\From\\"})
                QVERIFY(QDir(Putanje::mapirajFolder(QString::fromLatin1(put))).exists());
        }
    }

    // The service password: an empty or wrong entry never opens; the right
    // one does; one still kept in clear is hashed by its first use; without
    // a stored one, only the administrator's password opens.
    void lozinka_data()
    {
        QTest::addColumn<QString>("sacuvano");   // "#x": the hash of x
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<bool>("otvara");
        QTest::newRow("hash, right") << "#4321" << "4321" << true;
        QTest::newRow("hash, wrong") << "#4321" << "1234" << false;
        QTest::newRow("hash, empty") << "#4321" << "" << false;
        QTest::newRow("clear, right") << "777" << "777" << true;
        QTest::newRow("clear, wrong") << "777" << "77" << false;
        QTest::newRow("none, empty") << "" << "" << false;
        QTest::newRow("none, administrator") << "" << "admin9" << true;
        QTest::newRow("none, other") << "" << "9" << false;
    }
    void lozinka()
    {
        QFETCH(QString, sacuvano);
        QFETCH(QString, uneto);
        QFETCH(bool, otvara);
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES ('administrator', :L, 1)"),
                     {{QStringLiteral("L"), Lozinke::hesiraj(QStringLiteral("admin9"), 1000)}});
        postaviServis(sacuvano.startsWith(u'#') ? Lozinke::hesiraj(sacuvano.mid(1), 1000) : sacuvano);
        QCOMPARE(ServisPosao::proveriLozinku(db(), uneto), otvara);
        if (!sacuvano.isEmpty() && !sacuvano.startsWith(u'#')) {
            QCOMPARE(Lozinke::jeHes(servis()), otvara);
            QVERIFY(Lozinke::odgovara(sacuvano, servis()) || servis() == sacuvano);
        }
    }

    // The screen: a wrong password keeps the pages covered; the right one,
    // typed on the on-screen keyboard, uncovers them.
    void lozinkaNaEkranuSaTastaturom()
    {
        TFServis* f = TFServis::instanca();
        f->FormShow();
        f->show();
        f->Edit12->setText(QStringLiteral("1"));
        f->OPCIJA22->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Lozinka je pogresno uneta. Probajte ponovo.")});
        QVERIFY(f->Panel2->isVisible());
        QVERIFY(!f->Notebook1->isVisible());
        QVERIFY(!f->OPCIJA20->isVisible());

        f->Edit12->clear();
        QTest::mouseClick(f->Edit12, Qt::LeftButton);
        QCOMPARE(TASTATURA, 20);
        TFTastatura* k = TFTastatura::instanca();
        for (const char* c : {"4", "3", "2", "1"})
            k->Taster1Click(QString::fromLatin1(c));
        QCOMPARE(f->Edit12->text(), QStringLiteral("4321"));
        f->OPCIJA22->click();
        QCOMPARE(m_poruke->tekstovi.size(), 1);
        QVERIFY(!f->Panel2->isVisible());
        QVERIFY(f->Notebook1->isVisible());
        // Each showing covers the pages again.
        f->FormShow();
        QVERIFY(f->Panel2->isVisible());
        QVERIFY(!f->Notebook1->isVisible());
    }

    // A showing after the settings page was left chosen opens on the
    // toggles' page alone: no page of the stack lies over another.
    void stranaPriNovomPrikazu()
    {
        TFServis* f = otvoren();
        f->OPCIJA61->click();
        QVERIFY(f->PageControl1->isVisible());
        QVERIFY(!f->Panel33->isVisible());
        f->OPCIJA21->click();
        f = otvoren();
        QCOMPARE(f->Notebook1->currentIndex(), 0);
        int vidljive = 0;
        for (int i = 0; i < f->Notebook1->count(); ++i)
            vidljive += f->Notebook1->widget(i)->isVisible();
        QCOMPARE(vidljive, 1);
        QVERIFY(f->Panel33->isVisible());
    }

    // Every field a user fills takes the on-screen keyboard, and the whole
    // screen fits a 1280 x 1024 till.
    void tastaturaIVelicina()
    {
        TFServis* f = otvoren();
        TFTastatura* k = TFTastatura::instanca();
        const QList<QLineEdit*> polja{f->Edit1, f->Edit2, f->Edit11, f->Edit15, f->Edit16, f->Edit18, f->Edit13,
                                      f->Edit20, f->Label39, f->Edit21, f->Edit22, f->Edit23, f->Edit24,
                                      f->Edit25, f->Edit26, f->Edit27, f->Edit30};
        for (QLineEdit* e : polja) {
            pokaziKarticu(f, e);
            e->clear();
            QTest::mouseClick(e, Qt::LeftButton);
            QVERIFY2(TASTATURA != 0, qPrintable(e->objectName()));
            k->Taster1Click(QStringLiteral("7"));
            QVERIFY2(e->text().endsWith(u'7'), qPrintable(e->objectName()));
        }
        QVERIFY(f->minimumSizeHint().width() <= 1280);
        QVERIFY(f->minimumSizeHint().height() <= 1024);
    }

    // The new service password from the digit keys: stored as a hash only
    // when it is repeated exactly and not empty.
    void novaLozinka()
    {
        TFServis* f = otvoren();
        const QString staro = servis();
        const auto kucaj = [f](QLineEdit* polje, const QString& cifre) {
            QTest::mouseClick(polje, Qt::LeftButton);
            for (const QChar c : cifre)
                f->findChild<QPushButton*>(QStringLiteral("GradBtn%1").arg(c == u'9' ? 12 : c.digitValue() + 1))->click();
        };
        f->GradBtn10->click();   // both empty
        kucaj(f->Edit25, QStringLiteral("159"));
        kucaj(f->Edit26, QStringLiteral("158"));
        QCOMPARE(f->Edit25->text(), QStringLiteral("159"));
        QCOMPARE(f->Edit26->text(), QStringLiteral("158"));
        f->GradBtn10->click();
        QCOMPARE(m_poruke->tekstovi, QStringList({QStringLiteral("Password nije pravilno unešes."),
                                                  QStringLiteral("Password nije pravilno unešes.")}));
        QCOMPARE(servis(), staro);

        f->GradBtn11->click();
        kucaj(f->Edit25, QStringLiteral("159"));
        kucaj(f->Edit26, QStringLiteral("159"));
        f->GradBtn10->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Promenili ste password za servis"));
        QVERIFY(f->Edit25->text().isEmpty());
        QVERIFY(Lozinke::jeHes(servis()));
        QVERIFY(ServisPosao::proveriLozinku(db(), QStringLiteral("159")));
        QVERIFY(!ServisPosao::proveriLozinku(db(), QStringLiteral("4321")));
    }

    // Company data changed at till A is what till B shows at its next
    // showing; B's "Zapamti" without touching it does not undo it, and a
    // field B did change is stored beside A's change.
    void firmaIzmedjuDveKase()
    {
        pisiIni("[TipKase]\r\nrbr=2\r\n[BrojKase]\r\ntxt=1\r\n");
        Baza::izvrsi(db(), QStringLiteral("UPDATE firma SET firma_naziv='Stari naziv', firma_telefon='011'"));
        TFServis* f = otvoren();
        QCOMPARE(f->Edit2->text(), QStringLiteral("Stari naziv"));

        {
            QSqlDatabase a = TestBaza::jos(QStringLiteral("kasaA"));
            FirmaPosao::Podaci p = FirmaPosao::ucitaj(a);
            FirmaPosao::Podaci n = p;
            n.polja[0] = QStringLiteral("Novi naziv");
            QVERIFY(FirmaPosao::sacuvaj(a, p, n, QStringLiteral("3")).ok);
            a.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kasaA"));

        f->OPCIJA20->click();   // B, nothing touched, opened before A saved
        QCOMPARE(naziv(db()), QStringLiteral("Novi naziv"));

        f = otvoren();
        QCOMPARE(f->Edit2->text(), QStringLiteral("Novi naziv"));
        f->Edit6->setText(QStringLiteral("021"));
        f->Edit8->setText(QStringLiteral("  123456789 "));
        f->OPCIJA20->click();
        QCOMPARE(naziv(db()), QStringLiteral("Novi naziv"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_telefon FROM firma")).toString(), QStringLiteral("021"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_pib FROM firma")).toString(), QStringLiteral("123456789"));
        QCOMPARE(PODESAVANJA().FIRMA_NAZIV_POM, QStringLiteral("Novi naziv"));
    }

    // A till number is registered once; saving again adds no row.
    void registracijaJednom()
    {
        const FirmaPosao::Podaci p = FirmaPosao::ucitaj(db());
        QVERIFY(FirmaPosao::sacuvaj(db(), p, p, QStringLiteral("3")).ok);
        Baza::izvrsi(db(), QStringLiteral("UPDATE cmd SET HCPRac=100007 WHERE Broj_Kase=3"));
        QVERIFY(FirmaPosao::sacuvaj(db(), p, p, QStringLiteral("3")).ok);
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=3")), 1);
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT HCPRac FROM cmd WHERE Broj_Kase=3")), 100007);
        const Baza::Ishod los = FirmaPosao::sacuvaj(db(), p, p, QStringLiteral("11"));
        QVERIFY(los.odbijeno);
        QCOMPARE(los.poruka, QStringLiteral("Broj kase mora biti od 1 do 10."));
    }

    // Two tills registering the same number at once: the unique key lets
    // one in, the other is refused with a clear message and nothing of its
    // action stays (its company change included).
    void registracijaTrka()
    {
        Sala::stolovi(db(), 1);
        Baza::Ishod ishod;
        const QString tok = Sala::dokDrugaKasaDrzi(
            db(), 1, {QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (7)")}, [&ishod](const QSqlDatabase& d) {
                const FirmaPosao::Podaci p = FirmaPosao::ucitaj(d);
                FirmaPosao::Podaci n = p;
                n.polja[0] = QStringLiteral("Kasa koja kasni");
                ishod = FirmaPosao::sacuvaj(d, p, n, QStringLiteral("7"));
            });
        QVERIFY2(tok.isEmpty(), qPrintable(tok));
        QVERIFY(!ishod.ok);
        QVERIFY(ishod.odbijeno);
        QCOMPARE(ishod.poruka,
                 QStringLiteral("Kasa broj 7 je upravo registrovana sa druge kase. Proverite broj kase i pokušajte ponovo."));
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=7")), 1);
        QVERIFY(naziv(db()) != QStringLiteral("Kasa koja kasni"));
    }

    // The toggles: a fresh file shows every label; a press writes "0" and
    // hides it, the next "1"; the record keeps its value until the next
    // start, which applies the flag.
    void dozvole()
    {
        pisiIni("[TipKase]\r\nrbr=2\r\n[DG_SERVIS]\r\nrbr=0\r\n[DG_BACKUP]\r\nrbr=1\r\n");
        TFServis* f = otvoren();
        QLabel* gotovinski = nadji<QLabel>(f, QStringLiteral("Label8"));
        QLabel* servisL = nadji<QLabel>(f, QStringLiteral("Label14"));
        QVERIFY(!gotovinski->isHidden());
        QVERIFY(servisL->isHidden());
        QVERIFY(!nadji<QLabel>(f, QStringLiteral("Label20"))->isHidden());

        nadji<QPushButton>(f, QStringLiteral("OPCIJA14"))->click();
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("DG_GOT_RAC"), QStringLiteral("rbr")), QStringLiteral("0"));
        QVERIFY(gotovinski->isHidden());
        nadji<QPushButton>(f, QStringLiteral("OPCIJA42"))->click();
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("DG_SERVIS"), QStringLiteral("rbr")), QStringLiteral("1"));
        QVERIFY(!servisL->isHidden());
        nadji<QPushButton>(f, QStringLiteral("OPCIJA19"))->click();   // Backup
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("DG_BACKUP"), QStringLiteral("rbr")), QStringLiteral("0"));
        QCOMPARE(PODESAVANJA().P_DG_SERVIS, QStringLiteral("0"));   // until the next start

        // "Zapamti" leaves the flags as the toggles wrote them.
        f->OPCIJA20->click();
        Podesavanja p;
        QVERIFY(ucitajDatoteku(p, ini()));
        QCOMPARE(p.P_DG_GOT_RAC, QStringLiteral("0"));
        QCOMPARE(p.P_DG_SERVIS, QStringLiteral("1"));
        QVERIFY(!dozvoljeno(p.P_DG_GOT_RAC));
        QVERIFY(dozvoljeno(p.P_DG_SERVIS));
        // The end-of-day screen applies them to the waiter, not to the
        // administrator.
        const Sesija konobar{QStringLiteral("konobar"), 0, true};
        const Sesija admin{QStringLiteral("administrator"), 1, true};
        QVERIFY(!KrajDanaPosao::prava(konobar, p).OPCIJA19);
        QVERIFY(KrajDanaPosao::prava(admin, p).OPCIJA19);
    }

    // Bank accounts: added, and deleted only after the question.
    void racuni()
    {
        TFServis* f = otvoren();
        f->Edit23->setText(QStringLiteral("Banka Intesa"));
        f->Edit24->setText(QStringLiteral("160-1234-55"));
        f->OPCIJA54->click();
        QVERIFY(f->Edit23->text().isEmpty());
        QCOMPARE(f->DBGrid4->rowCount(), 1);
        f->DBGrid4->setCurrentCell(0, 0);
        m_poruke->odgovori = {false};
        f->OPCIJA51->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Da li zelite da obrisete tekuci racun ?"));
        QCOMPARE(FirmaPosao::racuni(db()).size(), 1);
        QCOMPARE(FirmaPosao::racuni(db()).at(0).banka, QStringLiteral("Banka Intesa"));
        f->OPCIJA51->click();
        QVERIFY(FirmaPosao::racuni(db()).isEmpty());
        QCOMPARE(f->DBGrid4->rowCount(), 0);
    }

    // Slip routing of every article asks first and runs only on Yes.
    void usmeravanjeStampe()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO artikli (Naziv, VrstaArtikli, SankKuhinja) VALUES "
                                          "('Kafa', 1, 0), ('Pica', 2, 0), ('Brasno', 3, 0)"));
        TFServis* f = otvoren();
        m_poruke->odgovori = {false};
        f->OPCIJA57->click();
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT SUM(SankKuhinja) FROM artikli")), 0);
        f->OPCIJA57->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Zelite da ukljucite slipove za sank i kuhinju?"));
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT GROUP_CONCAT(SankKuhinja ORDER BY Naziv) FROM artikli")),
                 QStringLiteral("0,1,2"));
        f->OPCIJA56->click();
        QCOMPARE(Sala::tekst(db(), QStringLiteral("SELECT GROUP_CONCAT(SankKuhinja ORDER BY Naziv) FROM artikli")),
                 QStringLiteral("1,1,1"));
    }

    // "Snimi" on the company data screen: the first required field that is
    // blank (spaces count as blank) is named and focused, nothing is
    // stored; the activity code may stay empty.
    void firmaObavezna_data()
    {
        QTest::addColumn<int>("polje");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("Edit2") << 0 << QStringLiteral("Unesite naziv korisnika");
        QTest::newRow("Edit3") << 1 << QStringLiteral("Unesite ulicu i broj");
        QTest::newRow("Edit4") << 2 << QStringLiteral("Unesite poštanski broj");
        QTest::newRow("Edit5") << 3 << QStringLiteral("Unesite grad");
        QTest::newRow("Edit6") << 4 << QStringLiteral("Unesite telefon korisnika");
        QTest::newRow("Edit7") << 5 << QStringLiteral("Unesite email korisnika");
        QTest::newRow("Edit8") << 6 << QStringLiteral("Unesite PIB korisnika");
        QTest::newRow("Edit9") << 7 << QStringLiteral("Unesite matični broj korisnika");
        QTest::newRow("Edit11") << 9 << QStringLiteral("Unesite ime vlasnika");
    }

    void firmaObavezna()
    {
        QFETCH(int, polje);
        QFETCH(QString, poruka);
        Baza::izvrsi(db(), QStringLiteral("UPDATE firma SET firma_naziv='Stari naziv'"));
        TFFirma* f = firma();
        QVERIFY(f);
        f->show();
        QCOMPARE(f->Edit2->text(), QStringLiteral("Stari naziv"));
        popuni(f);
        f->polja().at(polje)->setText(QStringLiteral("   "));
        f->polja().at(polje == 9 ? 0 : 9)->setFocus();
        f->OPCIJA54->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{poruka});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->polja().at(polje)));
        QCOMPARE(naziv(db()), QStringLiteral("Stari naziv"));
    }

    // Every field but the activity code filled: stored (PIB trimmed) and
    // the chosen station registered once.
    void firmaSnimiIRegistruje()
    {
        TFFirma* f = firma();
        QVERIFY(f);
        popuni(f);
        f->Edit8->setText(QStringLiteral("  100200300 "));
        f->ComboBox1->setCurrentText(QStringLiteral("3"));
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=3")), 0);
        f->OPCIJA54->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(naziv(db()), QStringLiteral("Kafana"));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_pib FROM firma")).toString(), QStringLiteral("100200300"));
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=3")), 1);
        f->Edit2->setText(QStringLiteral("Kafana 2"));
        f->OPCIJA54->click();
        QCOMPARE(naziv(db()), QStringLiteral("Kafana 2"));
        QCOMPARE(Sala::broj(db(), QStringLiteral("SELECT COUNT(*) FROM cmd WHERE Broj_Kase=3")), 1);
        // "Otkaži" shows what is stored.
        f->Edit2->setText(QStringLiteral("nesto"));
        f->OPCIJA52->click();
        QCOMPARE(f->Edit2->text(), QStringLiteral("Kafana 2"));
    }

    // The modal company screen has its own keyboard key: a tapped field
    // gets what the keys type, and what was typed is what "Snimi" stores.
    void firmaTastatura()
    {
        TFFirma* f = firma();
        QVERIFY(f);
        popuni(f);
        f->show();
        auto* t = f->findChild<QPushButton*>(QStringLiteral("tastatura"));
        QVERIFY(t);
        QVERIFY(t->width() >= 40 && t->height() >= 40);
        f->Edit11->clear();
        QTest::mouseClick(f->Edit11, Qt::LeftButton);
        bool otvorena = false;
        QTimer::singleShot(0, f, [&otvorena] {
            auto* k = qobject_cast<TFTastatura*>(QApplication::activeModalWidget());
            if (!k)
                return;
            otvorena = true;
            for (const QChar c : QStringLiteral("Ana"))
                k->Taster1Click(QString(c));
            k->Taster34Click();
            for (const QChar c : QStringLiteral("Nikolic"))
                k->Taster1Click(QString(c));
            k->close();
        });
        t->click();
        QVERIFY(otvorena);
        QCOMPARE(f->Edit11->text(), QStringLiteral("Ana Nikolic"));
        f->OPCIJA54->click();
        QVERIFY2(m_poruke->tekstovi.isEmpty(), qPrintable(m_poruke->tekstovi.join(u'|')));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_vlasnik FROM firma")).toString(),
                 QStringLiteral("Ana Nikolic"));
    }

    // Down and Enter go to the next field, Up to the previous one; in the
    // owner's field Enter goes back to the activity code.
    void firmaNavigacija_data()
    {
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("taster");
        QTest::addColumn<int>("do_");
        QTest::newRow("Edit2 dole") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Edit2 enter") << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("Edit5 gore") << 3 << int(Qt::Key_Up) << 2;
        QTest::newRow("Edit9 enter") << 7 << int(Qt::Key_Enter) << 8;
        QTest::newRow("Edit11 enter") << 9 << int(Qt::Key_Return) << 8;
        QTest::newRow("Edit11 gore") << 9 << int(Qt::Key_Up) << 8;
        QTest::newRow("Edit2 gore") << 0 << int(Qt::Key_Up) << 0;
    }

    void firmaNavigacija()
    {
        QFETCH(int, od);
        QFETCH(int, taster);
        QFETCH(int, do_);
        TFFirma* f = firma();
        QVERIFY(f);
        popuni(f);
        f->show();
        QLineEdit* e = f->polja().at(od);
        e->setFocus();
        QTest::keyClick(e, Qt::Key(taster));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->polja().at(do_)));
        if (do_ != od && !f->polja().at(do_)->text().isEmpty())
            QCOMPARE(f->polja().at(do_)->selectedText(), f->polja().at(do_)->text());
    }

    // Bank accounts on the company data screen: Enter in the bank field
    // saves, "Obriši" asks and Cancel keeps the account, "Otkaži" empties.
    void firmaRacuni()
    {
        TFFirma* f = firma();
        QVERIFY(f);
        f->show();
        f->Edit23->setText(QStringLiteral("160-1234-55"));
        f->Edit24->setText(QStringLiteral("Banka Intesa"));
        QTest::keyClick(f->Edit24, Qt::Key_Return);
        QCOMPARE(FirmaPosao::racuni(db()).size(), 1);
        QCOMPARE(FirmaPosao::racuni(db()).at(0).banka, QStringLiteral("Banka Intesa"));
        QCOMPARE(FirmaPosao::racuni(db()).at(0).racun, QStringLiteral("160-1234-55"));
        QVERIFY(f->Edit23->text().isEmpty() && f->Edit24->text().isEmpty());
        QCOMPARE(f->DBGrid4->item(0, 0)->text(), QStringLiteral("160-1234-55"));
        f->DBGrid4->setCurrentCell(0, 0);
        m_poruke->odgovori = {false};
        f->OPCIJA51->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Da li zelite da obrisete tekuci racun ?"));
        QCOMPARE(FirmaPosao::racuni(db()).size(), 1);
        f->OPCIJA51->click();
        QVERIFY(FirmaPosao::racuni(db()).isEmpty());
        QCOMPARE(f->DBGrid4->rowCount(), 0);
        f->Edit23->setText(QStringLiteral("x"));
        f->Edit24->setText(QStringLiteral("y"));
        f->OPCIJA53->click();
        QVERIFY(f->Edit23->text().isEmpty() && f->Edit24->text().isEmpty());
    }

    // The VAT switch on the company data screen; leaving deletes the
    // generated files and ends the program.
    void firmaPdvIIzlaz()
    {
        Baza::izvrsi(db(), QStringLiteral("UPDATE firma SET firma_sisPDV=1"));
        TFFirma* f = firma();
        QVERIFY(f);
        QCOMPARE(f->Label3->text(), QStringLiteral("nije"));
        f->RadioGroup2->izaberi(0);
        f->SpeedButton1->click();
        QCOMPARE(m_poruke->poslednji(), QStringLiteral("Da li zelite da promenite poresku obavezu ?"));
        QCOMPARE(sisPdv(), 2);
        QCOMPARE(f->Label3->text(), QStringLiteral("jeste"));

        const QString folder = Putanje::mapirajFolder(QStringLiteral("c:\\Quelmari\\Python\\"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList imena{QStringLiteral("Py_Prodati_Artikli.py"), QStringLiteral("Py_Sifarnik_Artikli.py"),
                                QStringLiteral("Py_Lager.py"), QStringLiteral("Py_Predlog_Primedba.py"),
                                QStringLiteral("prodati_artikli.csv")};
        for (const QString& ime : imena) {
            QFile d(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Python\\") + ime));
            QVERIFY(d.open(QIODevice::WriteOnly));
        }
        const auto staro = TFFirma::krajPrograma;
        g_kraj = false;
        TFFirma::krajPrograma = [] { g_kraj = true; };
        f->OPCIJA21->click();
        TFFirma::krajPrograma = staro;
        QVERIFY(g_kraj);
        for (const QString& ime : imena)
            QVERIFY2(!QFile::exists(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Python\\") + ime)), qPrintable(ime));
    }

    // "Zapamti" on the service screen never stores a required company
    // field blanked: it names the field on the Firma tab and writes
    // nothing; untouched blank data (a new database) does not stop it.
    void zapamtiNeBrisePodatke()
    {
        pisiIni("[TipKase]\r\nrbr=2\r\n[BrojKase]\r\ntxt=1\r\n");
        TFServis* f = otvoren();
        f->OPCIJA20->click();   // nothing touched, company data empty
        QVERIFY(m_poruke->tekstovi.isEmpty());
        QVERIFY(f->isHidden());

        Baza::izvrsi(db(), QStringLiteral("UPDATE firma SET firma_naziv='N', firma_adresa='A', firma_pbroj='1',"
                                          " firma_grad='G', firma_telefon='T', firma_email='E', firma_pib='P',"
                                          " firma_matbroj='M', firma_vlasnik='V'"));
        f = otvoren();
        f->Edit3->setText(QStringLiteral("  "));
        f->OPCIJA20->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Unesite ulicu i broj")});
        QVERIFY(f->isVisible());
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Edit3));
        QVERIFY(f->PageControl1->currentWidget()->isAncestorOf(f->Edit3));
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_adresa FROM firma")).toString(), QStringLiteral("A"));
        f->Edit3->setText(QStringLiteral("Nova 2"));
        f->OPCIJA20->click();
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT firma_adresa FROM firma")).toString(), QStringLiteral("Nova 2"));
    }

    // Each activation fades the screen in and ends opaque; the web label
    // opens the maker's site, the other sets the square table shape.
    void pojavaIWebLabele()
    {
        Pokretac::Snimac pozivi;
        TFServis* f = otvoren();
        QTRY_COMPARE(f->windowOpacity(), 1.0);
        for (int i = 0; i < 2; ++i) {
            QEvent aktiviran(QEvent::WindowActivate);
            QApplication::sendEvent(f, &aktiviran);
            QVERIFY(f->windowOpacity() < 0.1);
            QTRY_COMPARE(f->windowOpacity(), 1.0);
        }

        QTest::mouseClick(f->Label78, Qt::LeftButton);
        QCOMPARE(pozivi.pozivi.size(), 1);
        QCOMPARE(pozivi.pozivi.at(0).argumenti, QStringList{QStringLiteral("https://www.quelmari.rs")});
        Baza::izvrsi(db(), QStringLiteral("UPDATE demo SET Oblik_Stola=2"));
        QTest::mouseClick(f->Label77, Qt::LeftButton);
        QCOMPARE(Baza::vrednost(db(), QStringLiteral("SELECT Oblik_Stola FROM demo")).toInt(),
                 int(Kod::OblikStola::Kvadrat));
    }

    // The INT operator password: masked, typed on the on-screen keyboard,
    // shown for its family; "Zapamti" refuses one of the wrong shape for
    // the chosen family and writes nothing, then stores a good one.
    void lozinkaInt()
    {
        pisiIni("[TipKase]\r\nrbr=2\r\n[BrojKase]\r\ntxt=1\r\n");
        TFServis* f = otvoren();
        pokaziKarticu(f, f->RadioGroup1);
        QVERIFY(f->LozinkaInt->isHidden() && f->LozinkaFp600->isHidden());
        nadji<QRadioButton>(f, QStringLiteral("RadioGroup1_5"))->click();
        QVERIFY(!f->LozinkaInt->isHidden());
        QVERIFY(f->LozinkaFp600->isHidden());
        QCOMPARE(f->EditIntLozinka->echoMode(), QLineEdit::Password);
        f->OPCIJA20->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{QStringLiteral("Lozinka operatera za INT Raster mora imati jednu cifru.")});
        QVERIFY(f->isVisible());
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("TipKase"), QStringLiteral("rbr")), QStringLiteral("2"));

        QTest::mouseClick(f->EditIntLozinka, Qt::LeftButton);
        QCOMPARE(TASTATURA, int(TFServis::KOD_INT_LOZINKA));
        TFTastatura::instanca()->Taster1Click(QStringLiteral("7"));
        QCOMPARE(f->EditIntLozinka->text(), QStringLiteral("7"));
        f->OPCIJA20->click();
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt")), QStringLiteral("7"));
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("TipKase"), QStringLiteral("rbr")), QStringLiteral("6"));

        m_poruke->tekstovi.clear();
        f = otvoren();
        QCOMPARE(f->EditIntLozinka->text(), QStringLiteral("7"));
        pokaziKarticu(f, f->RadioGroup1);
        nadji<QRadioButton>(f, QStringLiteral("RadioGroup1_7"))->click();
        QVERIFY(!f->LozinkaFp600->isHidden());
        f->EditFp600Lozinka->setText(QStringLiteral("12"));
        f->OPCIJA20->click();
        QCOMPARE(m_poruke->tekstovi,
                 QStringList{QStringLiteral("Lozinka operatera za INT Raster FP 600 mora imati četiri cifre.")});
        f->EditFp600Lozinka->setText(QStringLiteral("0042"));
        f->OPCIJA20->click();
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt")), QStringLiteral("0042"));
        QCOMPARE(IniFajl(ini()).procitaj(QStringLiteral("TipKase"), QStringLiteral("rbr")), QStringLiteral("8"));
    }

    // "Brisanje prometa" waits for the double click on its frame, at every
    // showing again; the Design tab holds the table-look page.
    void brisanjePrometaIDizajn()
    {
        TFServis* f = otvoren();
        QVERIFY(!f->OPCIJA25->isEnabled());
        QTest::mouseDClick(f->Panel1, Qt::LeftButton);
        QVERIFY(f->OPCIJA25->isEnabled());
        f->FormShow();
        QVERIFY(!f->OPCIJA25->isEnabled());
        QWidget* d = nadji<QWidget>(f, QStringLiteral("Design"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("S181")));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("OPCIJA60")));
    }

    // The gateway folder is chosen in the program's language: the
    // toolkit's own dialog with its captions, column titles and usual
    // folders in it; the chosen folder goes into the label, with the
    // closing separator; a cancel leaves the label.  Below it: which till
    // holds the folder (here one that is no longer on).
    void folderKase()
    {
        const QString prolaz = QDir(Putanje::koren()).filePath(QStringLiteral("c/hcp/to_fp"));
        QVERIFY(QDir().mkpath(prolaz));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO zauzece_foldera (Racunar, Folder, BrojKase) VALUES (:R, :F, 3)"),
                     {{QStringLiteral("R"), QSysInfo::machineHostName()}, {QStringLiteral("F"), QDir::cleanPath(prolaz)}});
        TFServis* f = otvoren();
        QPushButton* b = nadji<QPushButton>(f, QStringLiteral("OPCIJA32"));
        pokaziKarticu(f, b);
        const QString staro = f->Label6->text();
        for (const bool izaberi : {false, true}) {
            QStringList natpisi;
            QTimer::singleShot(0, f, [&natpisi, &prolaz, izaberi] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                natpisi << d->windowTitle() << d->labelText(QFileDialog::LookIn)
                        << d->labelText(QFileDialog::Accept) << d->labelText(QFileDialog::Reject);
                auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
                for (int k = 0; lista && k < 4; ++k)
                    natpisi << lista->model()->headerData(k, Qt::Horizontal).toString();
                natpisi << QString::number(d->testOption(QFileDialog::DontUseNativeDialog))
                        << QString::number(d->sidebarUrls().contains(QUrl::fromLocalFile(Putanje::koren())));
                if (!izaberi) {
                    d->reject();
                    return;
                }
                d->setDirectory(prolaz);
                d->selectFile(prolaz);
                static_cast<QDialog*>(d)->accept();
            });
            b->click();
            QCOMPARE(natpisi, (QStringList{QStringLiteral("Izaberite folder"), QStringLiteral("Traži u:"),
                                           QStringLiteral("Izaberi"), QStringLiteral("Otkaži"), QStringLiteral("Naziv"),
                                           QStringLiteral("Veličina"), QStringLiteral("Vrsta"),
                                           QStringLiteral("Izmenjeno"), QStringLiteral("1"), QStringLiteral("1")}));
            QCOMPARE(f->Label6->text(), izaberi ? QDir::toNativeSeparators(prolaz) + QDir::separator() : staro);
        }
        QCOMPARE(f->LabelZauzeca->text(),
                 QStringLiteral("Folder je držala kasa 3 (računar %1), koja više nije uključena: folder je slobodan.")
                     .arg(QSysInfo::machineHostName()));
    }
};

QTEST_MAIN(TstServis)
#include "tst_servis.moc"
