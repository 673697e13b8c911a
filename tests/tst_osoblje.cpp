// The staff page's work: saving and removing staff with the unique code
// kept by the database against two back offices at once, the hours of a
// period past the server's TIME limit, the pay rule, photos and the
// outside program of the page titles.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/shema.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "platforma/ekran/poruke.h"
#include "kod/posao/ljudi/osoblje_posao.h"
#include "platforma/ceo_fajl.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"
#include "podrska/pun_disk.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace OsobljePosao;
using StranaUnosa::Mod;

namespace {

Unos novi(const QString& ime, const QString& kod, Uloga u = Uloga::Konobar)
{
    Unos n;
    n.mod = Mod::Unos;
    n.uloga = u;
    n.ime = ime;
    n.kod = kod;
    return n;
}

// A completed shift of `rbr` from `od` lasting `sekundi`.
void smena(const QSqlDatabase& db, int rbr, const QDateTime& od, qint64 sekundi, int akcija = 2)
{
    const QDateTime doo = od.addSecs(sekundi);
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO tbl_promet (pro_Akcija, pro_Zaposleni, pro_Datum, pro_Vreme, pro_Datum_IZL, pro_Vreme_IZL,"
        " pro_UNOS, pro_UNOS_IZL) VALUES (:A, :Z, :D, :V, :DI, :VI, :U, :UI)"),
        {{QStringLiteral("A"), akcija}, {QStringLiteral("Z"), rbr},
         {QStringLiteral("D"), od.date().toString(Qt::ISODate)}, {QStringLiteral("V"), od.time().toString()},
         {QStringLiteral("DI"), doo.date().toString(Qt::ISODate)}, {QStringLiteral("VI"), doo.time().toString()},
         {QStringLiteral("U"), od.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
         {QStringLiteral("UI"), doo.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

// The administrator's end-of-day screen shown, active, on its staff page,
// with the page's controls; `strana` is nullptr when it does not get there.
struct EkranOsoblja {
    Poruke::Snimac poruke;
    std::unique_ptr<TFKrajDana> f = std::make_unique<TFKrajDana>();
    QWidget* strana = nullptr;
    QLineEdit* ime = nullptr;
    QLineEdit* kod = nullptr;
    EkranOsoblja()
    {
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get()))
            return;
        f->GradBtn22->click();
        strana = f->findChild<QWidget*>(QStringLiteral("Konobari_UNOS"));
        if (!strana)
            return;
        ime = strana->findChild<QLineEdit*>(QStringLiteral("Edit14"));
        kod = strana->findChild<QLineEdit*>(QStringLiteral("Edit15"));
    }
    QPushButton* dugme(const char* naziv) const { return strana->findChild<QPushButton*>(QString::fromLatin1(naziv)); }
};

} // namespace

class TstOsoblje : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;

    int broj(const QString& sql) { return Sala::broj(m_db, sql); }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {}, &m_db));
    }

    void init() { TestBaza::isprazni(m_db); }

    // Refusals in the page's order, then the role table.
    void unos()
    {
        Unos u = novi(QStringLiteral("Ana"), QStringLiteral("11"));
        u.mod = Mod::Nista;
        QCOMPARE(sacuvaj(m_db, u).poruka, QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu"));
        u = novi(QStringLiteral("Ana"), QStringLiteral("11"));
        u.uloga.reset();
        QCOMPARE(sacuvaj(m_db, u).poruka, QStringLiteral("Izaberite opis radnog mesta"));
        QCOMPARE(sacuvaj(m_db, novi(QString(), QStringLiteral("11"))).poruka, QStringLiteral("Unesite naziv konobara"));
        const auto prazan = sacuvaj(m_db, novi(QStringLiteral("Ana"), QStringLiteral("   ")));
        QCOMPARE(prazan.poruka, QStringLiteral("Unesite lozinku"));
        QCOMPARE(prazan.polje, QStringLiteral("Edit15"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar")), 0);

        const struct { Uloga u; const char* opis; int ind; const char* poruka; } tabela[] = {
            {Uloga::Konobar, "Konobar", 0, "Uneli ste novog konobara"},
            {Uloga::Kuvar, "Kuvar", 2, "Uneli ste novog kuvara"},
            {Uloga::Manager, "Manager", 2, "Uneli ste novog menadžera"},
            {Uloga::Obezbedjenje, "Obezbedjenje", 2, "Uneli ste novo obezbedjenje"},
            {Uloga::Vozaci, "Vozac", 2, "Uneli ste novog vozaca"},
        };
        int k = 100;
        for (const auto& t : tabela) {
            const auto r = sacuvaj(m_db, novi(QStringLiteral("Osoba %1").arg(k), QString::number(k), t.u));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            QCOMPARE(r.poruka, QString::fromUtf8(t.poruka));
            QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(Opis_mesta, '/', Indikator) FROM konobar WHERE rbr = :R"),
                                 {{QStringLiteral("R"), r.kljuc}}),
                     QStringLiteral("%1/%2").arg(QString::fromLatin1(t.opis)).arg(t.ind));
            ++k;
        }
        QCOMPARE(spisak(m_db).brojRedova(), 5);
    }

    // The house accounts' rows 6..9 are never a staff member's, also in a
    // database that does not have them yet: the sixth staff member takes
    // row 10, the rows before them stay as they came.
    void redoviKuceNisuOsoblje()
    {
        QList<int> redovi;
        for (int k = 1; k <= 9; ++k) {
            const auto r = sacuvaj(m_db, novi(QStringLiteral("Osoba %1").arg(k), QString::number(40 + k)));
            QVERIFY2(r.ok, qPrintable(r.poruka));
            redovi << r.kljuc;
        }
        QCOMPARE(redovi, QList<int>({1, 2, 3, 4, 5, 10, 11, 12, 13}));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT GROUP_CONCAT(rbr ORDER BY rbr) FROM konobar")),
                 QStringLiteral("1,2,3,4,5,10,11,12,13"));
    }

    // A code another listed member has is refused on new and on edit; a
    // removed member's code is free again; the own code on edit is fine.
    void jedinstvenKod()
    {
        const int ana = sacuvaj(m_db, novi(QStringLiteral("Ana"), QStringLiteral("4711"))).kljuc;
        const int bora = sacuvaj(m_db, novi(QStringLiteral("Bora"), QStringLiteral("5000"))).kljuc;
        QVERIFY(ana > 0 && bora > 0);
        const auto dupli = sacuvaj(m_db, novi(QStringLiteral("Ceca"), QStringLiteral("4711")));
        QVERIFY(!dupli.ok);
        QCOMPARE(dupli.poruka, QStringLiteral("Lozinka je rezervisana, pokusajte drugu"));
        QCOMPARE(dupli.polje, QStringLiteral("Edit15"));
        QVERIFY(!dupli.greskaBaze);

        Unos izmena = novi(QStringLiteral("Bora B."), QStringLiteral("4711"));
        izmena.mod = Mod::Izmena;
        izmena.rbr = bora;
        QCOMPARE(sacuvaj(m_db, izmena).poruka, QStringLiteral("Lozinka je rezervisana, pokusajte drugu"));
        izmena.kod = QStringLiteral("5000");
        const auto svoj = sacuvaj(m_db, izmena);
        QVERIFY2(svoj.ok, qPrintable(svoj.poruka));
        QCOMPARE(svoj.poruka, QStringLiteral("Izvrsili ste izmenu"));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT konobar FROM konobar WHERE rbr = %1").arg(bora)),
                 QStringLiteral("Bora B."));

        // Removed: the row stays with code "0"; its old code may be given again,
        // and two removed members both keep "0".
        QVERIFY(ukloni(m_db, ana).ok);
        QVERIFY(ukloni(m_db, bora).ok);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE lozinka = '0' AND Indikator = 1")), 2);
        QVERIFY(sacuvaj(m_db, novi(QStringLiteral("Ceca"), QStringLiteral("4711"))).ok);
        QCOMPARE(spisak(m_db).brojRedova(), 1);
        // A removed member is not edited back into the list.
        izmena.rbr = ana;
        izmena.kod = QStringLiteral("6000");
        const auto uklonjen = sacuvaj(m_db, izmena);
        QVERIFY(!uklonjen.ok);
        QCOMPARE(uklonjen.poruka, QStringLiteral("Izmena nije izvrsena. Pozovite tehničku podršku"));
    }

    // Two back offices: the first holds the codes' lock and has written the
    // code without committing; the second waits for the lock, then reads the
    // committed code and is refused.
    void kodSaDveKase()
    {
        StranaUnosa::Rezultat druga;
        {
            QSqlDatabase prva = TestBaza::jos(QStringLiteral("prva"));
            QVERIFY(zakljucajKodove(prva));
            {
                Transakcija t(prva);
                Baza::izvrsi(prva, QStringLiteral(
                    "INSERT INTO konobar (konobar, lozinka, Opis_mesta, Indikator) VALUES ('Ana', '4711', 'Konobar', 0)"));
                auto kasa = Sala::uNiti(QStringLiteral("druga"), [&druga](const QSqlDatabase& db) {
                    druga = sacuvaj(db, novi(QStringLiteral("Bora"), QStringLiteral("4711"), Uloga::Kuvar));
                });
                QVERIFY(Sala::cekajBravu(m_db));
                t.commit();
                otkljucajKodove(prva);
                QCOMPARE(kasa->zavrsi(), QString());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("prva"));
        QVERIFY(!druga.ok);
        QCOMPARE(druga.poruka, QStringLiteral("Lozinka je rezervisana, pokusajte drugu"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE lozinka = '4711'")), 1);

        // Released together: exactly one of four saves of one code stays.
        QStringList poruke(4);
        const QStringList kvarovi = Sala::naKasama(4, [&poruke](int k, const QSqlDatabase& db) {
            poruke[k] = sacuvaj(db, novi(QStringLiteral("Kasa %1").arg(k), QStringLiteral("9999"))).poruka;
        });
        QCOMPARE(kvarovi, QStringList());
        QCOMPARE(poruke.count(QStringLiteral("Uneli ste novog konobara")), 1);
        QCOMPARE(poruke.count(QStringLiteral("Lozinka je rezervisana, pokusajte drugu")), 3);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM konobar WHERE lozinka = '9999'")), 1);
    }

    // On duty: neither edited nor removed.
    void naDuznosti()
    {
        const int ana = sacuvaj(m_db, novi(QStringLiteral("Ana"), QStringLiteral("11"))).kljuc;
        smena(m_db, ana, QDateTime(QDate(2024, 5, 10), QTime(8, 0)), 0, 1);
        QVERIFY(OsobljePosao::naDuznosti(m_db, ana));
        Unos u = novi(QStringLiteral("Ana B."), QStringLiteral("11"));
        u.mod = Mod::Izmena;
        u.rbr = ana;
        QCOMPARE(sacuvaj(m_db, u).poruka, QStringLiteral(
            "Zaposleni je prijavljen da je došao na radno mesto. Odjavite ga i izvršite izmenu."));
        const auto r = ukloni(m_db, ana);
        QVERIFY(!r.ok && !r.greskaBaze);
        QCOMPARE(r.poruka, QStringLiteral(
            "Zaposleni je prijavljen da je došao na radno mesto. Odjavite ga i izvršite brisanje."));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(konobar, '/', lozinka) FROM konobar")),
                 QStringLiteral("Ana/11"));
    }

    // Hours past 838:59:59 are summed whole; open shifts and shifts begun
    // outside the period do not count.
    void sati()
    {
        const int ana = sacuvaj(m_db, novi(QStringLiteral("Ana"), QStringLiteral("11"))).kljuc;
        const int bora = sacuvaj(m_db, novi(QStringLiteral("Bora"), QStringLiteral("12"))).kljuc;
        // Ana: 90 shifts of 10 h 20 min 30 s in May (930:45:00 in all).
        for (int i = 0; i < 90; ++i)
            smena(m_db, ana, QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(qint64(i) * 8 * 3600), 37230);
        smena(m_db, ana, QDateTime(QDate(2024, 4, 30), QTime(22, 0)), 3600);     // before the period
        smena(m_db, ana, QDateTime(QDate(2024, 5, 31), QTime(8, 0)), 3600, 1);   // still on duty
        // Bora: one night shift over midnight, 7 h 5 min 9 s.
        smena(m_db, bora, QDateTime(QDate(2024, 5, 20), QTime(22, 0)), 7 * 3600 + 5 * 60 + 9);
        const Skup s = OsobljePosao::sati(m_db, QDate(2024, 5, 1), QDate(2024, 5, 31));
        QCOMPARE(s.brojRedova(), 2);
        QCOMPARE(s.vrednost(0, QStringLiteral("konobar")).toString(), QStringLiteral("Ana"));
        QCOMPARE(s.vrednost(0, QStringLiteral("VREME")).toString(), QStringLiteral("930:45:00"));
        QCOMPARE(s.vrednost(0, QStringLiteral("SEKUNDI")).toLongLong(), 90LL * 37230);
        QCOMPARE(s.vrednost(1, QStringLiteral("VREME")).toString(), QStringLiteral("07:05:09"));
        QCOMPARE(smene(m_db, QDate(2024, 5, 20), QDate(2024, 5, 20), bora).vrednost(0, QStringLiteral("vreme")).toString(),
                 QStringLiteral("07:05:09"));
        QCOMPARE(OsobljePosao::sati(m_db, QDate(2024, 6, 1), QDate(2024, 6, 30)).brojRedova(), 0);
        QCOMPARE(tekstSati(0), QStringLiteral("00:00:00"));
        QCOMPARE(tekstSati(36000LL * 3600 + 61), QStringLiteral("36000:01:01"));
    }

    void plata_data()
    {
        QTest::addColumn<QString>("vreme");
        QTest::addColumn<double>("stopa");
        QTest::addColumn<bool>("ima");
        QTest::addColumn<double>("iznos");
        QTest::newRow("125:30:00 at 300") << "125:30:00" << 300.0 << true << 37650.0;
        QTest::newRow("two hour digits") << "08:15:00" << 400.0 << true << 3300.0;
        QTest::newRow("four hour digits") << "1000:45:00" << 100.0 << true << 100075.0;
        QTest::newRow("seconds are not paid") << "01:00:59" << 60.0 << true << 60.0;
        QTest::newRow("past the TIME limit") << "930:45:00" << 200.0 << true << 186150.0;
        QTest::newRow("rate 0") << "10:00:00" << 0.0 << true << 0.0;
        QTest::newRow("negative rate") << "02:30:00" << -100.0 << true << -250.0;
        QTest::newRow("five hour digits: nothing") << "10000:00:00" << 100.0 << false << 0.0;
        QTest::newRow("one hour digit: nothing") << "5:00:00" << 100.0 << false << 0.0;
        QTest::newRow("empty: nothing") << "" << 100.0 << false << 0.0;
    }
    void plata()
    {
        QFETCH(QString, vreme);
        QFETCH(double, stopa);
        QFETCH(bool, ima);
        QFETCH(double, iznos);
        const auto p = OsobljePosao::plata(vreme, stopa);
        QCOMPARE(p.has_value(), ima);
        if (ima)
            QCOMPARE(*p, iznos);
    }

    // Any picture the program reads becomes <rbr>.png; a file that is no
    // picture leaves the old photo.
    void slika()
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (const char* format : {"JPG", "BMP", "PNG"}) {
            const QString izvor = m_dir.filePath(QStringLiteral("foto.") + QString::fromLatin1(format).toLower());
            QVERIFY(img.save(izvor, format));
            QString greska;
            QVERIFY2(sacuvajSliku(7, izvor, &greska), qPrintable(greska));
            QFile f(putanjaSlike(7));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
            QCOMPARE(QImage(putanjaSlike(7)).size(), QSize(40, 30));
        }
        QCOMPARE(TDM::slikaOsoblja(7), putanjaSlike(7));
        QVERIFY(putanjaSlike(7).endsWith(QStringLiteral("/c/quelmari/images/exit/7.png")));
        const QString los = m_dir.filePath(QStringLiteral("nije_slika.jpg"));
        {
            QFile f(los);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("text");
        }
        QString greska;
        QVERIFY(!sacuvajSliku(7, los, &greska));
        QVERIFY(greska.startsWith(QStringLiteral("Slika nije učitana: ")));
        QCOMPARE(QImage(putanjaSlike(7)).size(), QSize(40, 30));

        // A full disk at any step: not saved, the system's reason told,
        // the old photo left whole.
        QImage druga(10, 10, QImage::Format_RGB32);
        druga.fill(Qt::blue);
        const QString izvor = m_dir.filePath(QStringLiteral("druga.png"));
        QVERIFY(druga.save(izvor, "PNG"));
        for (const CeoFajl::Korak korak : PunDisk::KORACI) {
            const PunDisk::Kvar kvar(korak);
            greska.clear();
            QVERIFY(!sacuvajSliku(7, izvor, &greska));
            QCOMPARE(greska, QStringLiteral("Slika nije sačuvana: %1 (%2)")
                                 .arg(putanjaSlike(7), PunDisk::razlog()));
            QCOMPARE(QImage(putanjaSlike(7)).size(), QSize(40, 30));
        }
    }

    // The titles' outside program: the administrator only, through the
    // launcher with its arguments, never a shell.
    void dravun()
    {
        Pokretac::Snimac snimac;
        const QString komanda = QStringLiteral("\"/opt/dravun/Dravun\" --kasa 1");
        QVERIFY(!pokreniDravun(Sesija{QStringLiteral("konobar"), 0, true}, komanda));
        QVERIFY(!pokreniDravun(Sesija{QStringLiteral("administrator"), 1, false}, komanda));
        QVERIFY(snimac.pozivi.isEmpty());
        QVERIFY(!pokreniDravun(Sesija{QStringLiteral("administrator"), 1, true}, QString()));
        QVERIFY(pokreniDravun(Sesija{QStringLiteral("administrator"), 1, true}, komanda));
        QCOMPARE(snimac.pozivi.size(), 1);
        QCOMPARE(snimac.pozivi[0].program, QStringLiteral("/opt/dravun/Dravun"));
        QCOMPARE(snimac.pozivi[0].argumenti, (QStringList{QStringLiteral("--kasa"), QStringLiteral("1")}));
        QVERIFY(!snimac.pozivi[0].cekaj);
    }

    // The page: a new waiter saved from the controls; the list shows the
    // code masked until the administrator asks for it.
    void strana()
    {
        EkranOsoblja e;
        QVERIFY(e.strana);
        QWidget* strana = e.strana;
        auto dugme = [&e](const char* ime) { return e.dugme(ime); };
        QLineEdit* ime = e.ime;
        QLineEdit* kod = e.kod;
        auto* poruka = strana->findChild<QLabel*>(QStringLiteral("Label108"));
        auto* grid = strana->findChild<QTableView*>(QStringLiteral("DBGrid14"));
        QCOMPARE(kod->echoMode(), QLineEdit::Password);
        dugme("OPCIJA83")->click();
        QCOMPARE(poruka->text(), QStringLiteral("Izaberite sta zelite da uradite, unos ili izmenu"));
        dugme("SpeedButton11")->click();
        ime->setText(QStringLiteral("Ana"));
        kod->setText(QStringLiteral("4711"));
        dugme("OPCIJA83")->click();
        QCOMPARE(poruka->text(), QStringLiteral("Uneli ste novog konobara"));
        QCOMPARE(Sala::tekst(m_db, QStringLiteral("SELECT CONCAT(konobar, '/', lozinka) FROM konobar")),
                 QStringLiteral("Ana/4711"));
        auto tekstKoda = [grid] {
            auto* m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("ID"))
                    return m->index(0, c).data().toString();
            return QStringLiteral("<no ID column>");
        };
        QCOMPARE(tekstKoda(), QStringLiteral("****"));
        dugme("SpeedButton_ID")->click();
        QCOMPARE(tekstKoda(), QStringLiteral("4711"));
        // The same code again is refused on the page.
        dugme("SpeedButton11")->click();
        ime->setText(QStringLiteral("Bora"));
        kod->setText(QStringLiteral("4711"));
        dugme("OPCIJA83")->click();
        QCOMPARE(poruka->text(), QStringLiteral("Lozinka je rezervisana, pokusajte drugu"));
            }

    // The on-screen keyboard types where the page puts the cursor: a name
    // typed, "Enter" to the code, the code typed, then the page moves the
    // cursor itself (a save, "Novi", a name missing) and the next keys
    // land in that field, not in the one the keyboard last typed into.
    void tastaturaPratiKursor_data()
    {
        QTest::addColumn<QString>("posle");
        QTest::addColumn<QString>("polje");
        QTest::newRow("saved: the next name") << QStringLiteral("snimi") << QStringLiteral("Edit14");
        QTest::newRow("Novi") << QStringLiteral("novi") << QStringLiteral("Edit14");
        QTest::newRow("no name: the name") << QStringLiteral("bez imena") << QStringLiteral("Edit14");
    }
    void tastaturaPratiKursor()
    {
        QFETCH(QString, posle);
        QFETCH(QString, polje);
        EkranOsoblja e;
        QVERIFY(e.strana);
        TFTastatura* t = TFTastatura::instanca();
        auto otkucaj = [t](const QString& tekst) {
            for (const QChar c : tekst)
                t->Taster1Click(QString(c));
        };
        auto unesi = [&](const QString& i, const QString& k) {
            QTest::mouseClick(e.ime, Qt::LeftButton);
            otkucaj(i);
            t->Taster46Click();   // "Enter": on to the code
            QCOMPARE(Tastatura::polje(TASTATURA), e.kod);
            otkucaj(k);
        };
        e.dugme("SpeedButton11")->click();
        unesi(posle == QLatin1String("bez imena") ? QString() : QStringLiteral("Bora"), QStringLiteral("4711"));
        if (posle == QLatin1String("novi"))
            e.dugme("SpeedButton11")->click();
        else
            e.dugme("OPCIJA83")->click();
        auto* cilj = e.strana->findChild<QLineEdit*>(polje);
        QTRY_VERIFY(cilj->hasFocus());
        QCOMPARE(Tastatura::polje(TASTATURA), cilj);
        cilj->clear();
        otkucaj(QStringLiteral("c"));
        QCOMPARE(cilj->text(), QStringLiteral("c"));
    }
};

QTEST_MAIN(TstOsoblje)
#include "tst_osoblje.moc"
