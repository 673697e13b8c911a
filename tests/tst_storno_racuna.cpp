// The back office's bill storno and deletion review: the storno gives back
// exactly what the sale's posting took for every article kind (also after
// the article changed), writes the cheque debt back, cancels a bill only
// once when two tills try together; the deletion log's reset needs the
// administrator's password and keeps the rows in its archive; the pages'
// main roads.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/dokumenti/kod_fkrajdana_storno.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/roba/knjizenje.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "kod/posao/ljudi/lozinke.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/dokumenti/storno_racuna_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/racun15.h"
#include "podrska/sala.h"
#include "podrska/testbaza.h"

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Racun15;

namespace {

// The connection of the global DM.
QSqlDatabase db() { return DM->veza(); }

// First value of the first row, as an int.
int broj(const QString& sql, const QVariantMap& p = {})
{
    return Baza::vrednost(db(), sql, p).toInt();
}

// Snapshot of every article's stock, keyed by rbr, used to compare before and after a sale or
// storno.
QMap<int, double> lager()
{
    QMap<int, double> m;
    QSqlQuery q = Baza::izvrsi(db(), QStringLiteral("SELECT rbr, Kolicina_Lager FROM artikli ORDER BY rbr"));
    while (q.next())
        m.insert(q.value(0).toInt(), q.value(1).toDouble());
    return m;
}

// Stock compared as decimals (sums of binary fractions).
bool isto(const QMap<int, double>& a, const QMap<int, double>& b)
{
    // Different article sets are never equal. The 1e-9 tolerance absorbs binary-fraction noise in
    // sums such as 6.25 plus 0.06.
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (qAbs(it.value() - b.value(it.key())) > 1e-9)
            return false;
    }
    return true;
}

// Readable form for failure text, e.g. "1=6.25 2=0.06".
QString opis(const QMap<int, double>& m)
{
    QStringList l;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        l << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return l.join(u' ');
}

// The administrator's password; reset and ekran store only its hash, made by Lozinke::hesiraj.
const QString LOZINKA = QStringLiteral("4711");

} // namespace

class TstStornoRacuna : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the data module that TestKasa::pripremi sets up.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    // Folder handed to the payment as putanjaFk; init recreates it empty before every test.
    QString m_fk;

    // Bill 15 settled by the payment's own routine with the items of
    // `artikli` only (all when empty).  Returns the settled bill's number.
    int naplati(const QList<int>& artikli, const QString& glavnaKnjiga = QStringLiteral("0"))
    {
        // Cuts bill 15 down to the wanted articles by deleting every other item; Knjizenje::lista
        // builds the placeholder list under prefix "A" and fills p.
        if (!artikli.isEmpty()) {
            QVariantMap p;
            const QString in = Knjizenje::lista(QStringLiteral("A"), artikli, p);
            Baza::izvrsi(db(), QStringLiteral("DELETE FROM zaduzenjestavke WHERE SifraRobe NOT IN (%1)").arg(in), p);
        }
        // Total of what is left, rounded to two decimals and paid in full in cash.
        const double ukupno = Baza::vrednost(db(), QStringLiteral(
            "SELECT ROUND(SUM(Kolicina * Cena), 2) FROM zaduzenjestavke WHERE BrojDokumenta = 15")).toDouble();
        NaplataPosao::Zahtev z;
        z.racun = RACUN;
        z.sto = STO;
        z.brojKase = 1;
        z.konobar = 1;
        // Converted with Formati::uPare before it goes into the request.
        z.iznosi.ukupno = Formati::uPare(ukupno);
        z.iznosi.gotovina = z.iznosi.ukupno;
        z.tipKase = QStringLiteral("2");
        z.bezgotovinski = QStringLiteral("0");
        z.glavnaKnjiga = glavnaKnjiga;
        z.putanjaFk = m_fk;
        const NaplataPosao::Ishod r = NaplataPosao::naplati(db(), z);
        if (!r.naplaceno())
            qWarning("naplata: %s", qPrintable(r.poruka));
        // 0 means the payment failed; the warning above carries its message.
        return r.naplaceno() ? r.broj : 0;
    }

    // One deletion-log row on table 3 for an item Marko brought. `konobar` is who deleted it and
    // `uneto` the time as text.
    void brisanje(const QString& artikal, const QString& konobar, double kolicina, double cena, const QString& uneto)
    {
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenjestavkedelete (Artikal, Kolicina, Cena, Konobar_Izneo, Konobar_Obrisao, UNETO, STO)"
            " VALUES (:A, :K, :C, 'Marko', :O, :U, 3)"),
            {{QStringLiteral("A"), artikal}, {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena},
             {QStringLiteral("O"), konobar}, {QStringLiteral("U"), uneto}});
    }

private slots:
    void initTestCase()
    {
        // Fixed clock at 2026-12-12 14:30:15; the archive's Arhivirano and the cheque debt's dates
        // show it.
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.podaci = QStringLiteral("dom"),
                                                 .koren = QStringLiteral("koren"),
                                                 .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)),
                                                 .preskociPauze = true}));
        m_fk = m_dir.filePath(QStringLiteral("fk"));
    }

    // A fresh start for every test. Table 3 holds bill 15. The counters set here are the ones cek
    // checks: the debt row under 42 while Faktura stays at 41. Racun15::upisi writes the bill, and
    // the settings go back to their defaults with till number 1.
    void init()
    {
        TestBaza::isprazni(db());
        QDir(m_fk).removeRecursively();
        QDir(Putanje::koren()).removeRecursively();
        QVERIFY(QDir().mkpath(m_fk));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15)"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE broj SET Zadyzenje = 20, Faktura = 41"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
        Racun15::upisi(db());
        // The service is sold by a serving quantity of its own.
        Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET UsluznaKolicina = 0.5 WHERE rbr = 6"));
        Podesavanja& p = PODESAVANJA();
        p = Podesavanja();
        p.BROJKASA = QStringLiteral("1");
        m_poruke.reset(new Poruke::Snimac);
    }

    void cleanup()
    {
        // The form that ekran assigns to the global FKrajDana.
        delete FKrajDana;
        m_poruke.reset();
    }

    // Per article kind: the storno gives back what the sale took, removes
    // the sale's rows and nothing else; also when the serving quantity and
    // the recipe changed between the sale and the storno.
    void povracaj_data()
    {
        QTest::addColumn<QList<int>>("artikli");
        QTest::addColumn<bool>("izmena");       // article changed after the sale
        QTest::addColumn<QString>("glavnaKnjiga");
        QTest::addColumn<QString>("uzeto");     // what the sale took: article=amount
        QTest::newRow("goods") << QList<int>{1} << false << "0" << "1=6.25";
        QTest::newRow("goods by the measure") << QList<int>{2} << false << "0" << "2=0.06";
        // An own product takes its raw materials 4 and 5 by its recipe, not itself.
        QTest::newRow("own product by its recipe") << QList<int>{3} << false << "0" << "4=0.4 5=0.2";
        // A service takes no stock despite its serving quantity.
        QTest::newRow("service with a serving quantity") << QList<int>{6} << false << "0" << "";
        QTest::newRow("Ostalo") << QList<int>{7} << false << "0" << "7=1";
        // Raw material 4 sold on its own takes nothing.
        QTest::newRow("raw material sold directly") << QList<int>{4} << false << "0" << "";
        QTest::newRow("whole bill") << QList<int>{} << false << "0" << "1=6.25 2=0.06 4=0.4 5=0.2 7=1";
        QTest::newRow("articles changed after the sale") << QList<int>{} << true << "0"
                                                         << "1=6.25 2=0.06 4=0.4 5=0.2 7=1";
        // With the general-ledger setting "1" the sale takes no stock, so the storno must give
        // none back.
        QTest::newRow("general ledger: no posting, nothing back") << QList<int>{} << false << "1" << "";
    }
    void povracaj()
    {
        QFETCH(QList<int>, artikli);
        QFETCH(bool, izmena);
        QFETCH(QString, glavnaKnjiga);
        QFETCH(QString, uzeto);
        // A receipt of another document under the same number stays.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO promet (BrDok, TipDok, SifraRobe, UlazKol) VALUES (15, 100, 1, 24), (15, 300, 2, 0)"));
        const QMap<int, double> pre = lager();
        const int bd = naplati(artikli, glavnaKnjiga);
        QCOMPARE(bd, RACUN);
        const QMap<int, double> posle = lager();
        QStringList uzetoSada;
        for (auto it = pre.cbegin(); it != pre.cend(); ++it) {
            // Rounded to six decimals before formatting, so float noise does not change the text.
            const double d = it.value() - posle.value(it.key());
            if (qAbs(d) > 1e-9)
                uzetoSada << QStringLiteral("%1=%2").arg(it.key()).arg(Formati::opsti(std::round(d * 1e6) / 1e6));
        }
        QCOMPARE(uzetoSada.join(u' '), uzeto);
        // After the sale: article 2's serving quantity, raw material 4's recipe amount and raw
        // material 5's recipe row all change. The stock still has to come back equal to `pre`, so
        // the storno cannot follow the current article data.
        if (izmena) {
            Baza::izvrsi(db(), QStringLiteral("UPDATE artikli SET UsluznaKolicina = 0.05 WHERE rbr = 2"));
            Baza::izvrsi(db(), QStringLiteral("UPDATE normativ SET Kolicina = 0.5 WHERE SifraRobeSirovina = 4"));
            Baza::izvrsi(db(), QStringLiteral("DELETE FROM normativ WHERE SifraRobeSirovina = 5"));
        }

        const Baza::Ishod r = StornoRacunaPosao::storniraj(db(), bd, Sat::danas());
        QVERIFY2(r.ok, qPrintable(r.poruka + r.greska));
        QVERIFY2(isto(lager(), pre), qPrintable(opis(lager()) + QStringLiteral(" / ") + opis(pre)));
        QCOMPARE(broj(QStringLiteral("SELECT Storno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 15 AND TipDok IN (101, 200, 201)")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet WHERE BrDok = 15")), 2);
        // A cash bill writes no debt.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM uplate")), 0);
        // Once only.
        const Baza::Ishod drugi = StornoRacunaPosao::storniraj(db(), bd, Sat::danas());
        QVERIFY(!drugi.ok);
        QCOMPARE(drugi.poruka, QStringLiteral("Račun 15 je u međuvremenu storniran ili promenjen na drugoj kasi.\r\n"
                                              "Storno nije izvršen."));
        QVERIFY(isto(lager(), pre));
    }

    // A cheque amount is written back as the partner's debt; cash and card
    // are not.  A bill on hold is not a settled bill and stays.
    void cek_data()
    {
        QTest::addColumn<double>("kes");
        QTest::addColumn<double>("kartica");
        QTest::addColumn<double>("cek");
        QTest::addColumn<double>("naCekanju");
        QTest::addColumn<bool>("stornira");
        QTest::addColumn<int>("partner");
        QTest::newRow("cash and card") << 1000.0 << 500.0 << 0.0 << 0.0 << true << 7;
        QTest::newRow("cheque 1,500.00") << 0.0 << 0.0 << 1500.0 << 0.0 << true << 7;
        // Money on hold is not a settled bill: the storno is refused and Storno stays 0.
        QTest::newRow("on hold") << 0.0 << 0.0 << 0.0 << 1500.0 << false << 7;
        // A cheque with partner 0 is still cancelled, but it reports porukaCekBezPartnera and
        // writes no debt row.
        QTest::newRow("cheque without a partner") << 0.0 << 0.0 << 1500.0 << 0.0 << true << 0;
    }
    void cek()
    {
        QFETCH(double, kes);
        QFETCH(double, kartica);
        QFETCH(double, cek);
        QFETCH(double, naCekanju);
        QFETCH(bool, stornira);
        QFETCH(int, partner);
        // Bill 30 is written directly as paid, with no stock rows, so only the payment split
        // matters.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Kartica, Cek,"
            " NaCekanju, SifraKomintenta, Naplaceno) VALUES (30, '2026-12-01', '10:00:00', 1500, :K, :KA, :C, :N, :P, 1)"),
            {{QStringLiteral("K"), kes}, {QStringLiteral("KA"), kartica}, {QStringLiteral("C"), cek},
             {QStringLiteral("N"), naCekanju}, {QStringLiteral("P"), partner}});
        const Baza::Ishod r = StornoRacunaPosao::storniraj(db(), 30, Sat::danas());
        QCOMPARE(r.ok, stornira);
        QCOMPARE(broj(QStringLiteral("SELECT Storno FROM zaduzenje WHERE BrojDokumenta = 30")), stornira ? 1 : 0);
        // No debt row for nobody: the storno is done and says so.
        if (r.ok)
            QCOMPARE(r.poruka, cek != 0 && partner == 0 ? StornoRacunaPosao::porukaCekBezPartnera(30) : QString());
        if (cek == 0 || partner == 0) {
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM uplate")), 0);
            return;
        }
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT Kupac, Dug, Datum, DatumPlacanja, Dokument, BrRac FROM uplate"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("7"));
        // The debt is the cheque amount negated and dated by the fixed clock. BrRac is the bill,
        // and exactly one row is written.
        QCOMPARE(q.value(1).toDouble(), -1500.0);
        QCOMPARE(q.value(2).toDate(), QDate(2026, 12, 12));
        QCOMPARE(q.value(3).toDate(), QDate(2026, 12, 12));
        QCOMPARE(q.value(4).toInt(), 42);
        QCOMPARE(q.value(5).toInt(), 30);
        QVERIFY(!q.next());
        QCOMPARE(broj(QStringLiteral("SELECT Faktura FROM broj")), 41);
    }

    // Two tills cancel the same bill at the same moment: one does, the
    // other is told; the stock comes back once.
    void dveKase()
    {
        const QMap<int, double> pre = lager();
        QCOMPARE(naplati({}), RACUN);
        // Turns the cash into a cheque for partner 3, so each storno that succeeds writes a debt
        // row. The single row at the end proves a single storno.
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenje SET Cek = Kes, Kes = 0, SifraKomintenta = 3 WHERE BrojDokumenta = 15"));
        Baza::Ishod ishodi[2];
        // Runs the lambda as tills 0 and 1, each on its own connection, and returns their faults.
        const QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            ishodi[k] = StornoRacunaPosao::storniraj(veza, RACUN, Sat::danas());
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(int(ishodi[0].ok) + int(ishodi[1].ok), 1);
        const Baza::Ishod& odbijen = ishodi[0].ok ? ishodi[1] : ishodi[0];
        // The loser is marked odbijeno and gets porukaVecStorniran.
        QVERIFY(odbijen.odbijeno);
        QCOMPARE(odbijen.poruka, StornoRacunaPosao::porukaVecStorniran(RACUN));
        QVERIFY2(isto(lager(), pre), qPrintable(opis(lager()) + QStringLiteral(" / ") + opis(pre)));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM uplate")), 1);
    }

    // The reset refuses anything but the administrator's password and
    // keeps every row in the archive.
    void reset()
    {
        // Indikator 1 marks the administrator; the waiter has 0.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES"
                                          " ('administrator', :A, 1), ('konobar', :K, 0)"),
                     {{QStringLiteral("A"), Lozinke::hesiraj(LOZINKA, 1000)},
                      {QStringLiteral("K"), Lozinke::hesiraj(QStringLiteral("1111"), 1000)}});
        brisanje(QStringLiteral("Pivo"), QStringLiteral("Ana"), 2, 150, QStringLiteral("2026-12-12 10:00:00"));
        brisanje(QStringLiteral("Kafa"), QStringLiteral("Bora"), 1, 120, QStringLiteral("2026-12-12 11:00:00"));
        // None of these, including the waiter's own password, clears the log or passes.
        for (const QString& pogresna : {QString(), QStringLiteral("1111"), QStringLiteral("4712"),
                                        QStringLiteral("12122026")}) {
            const Baza::Ishod r = StornoRacunaPosao::resetujBrisanja(db(), pogresna);
            QVERIFY2(!r.ok, qPrintable(pogresna));
            QCOMPARE(r.poruka, QStringLiteral("Unesite tačnu lozinku"));
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete")), 2);
        }
        const Baza::Ishod r = StornoRacunaPosao::resetujBrisanja(db(), LOZINKA);
        QVERIFY2(r.ok, qPrintable(r.poruka + r.greska));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete")), 0);
        // After the reset the waiter's total over the emptied log is NULL.
        QVERIFY(StornoRacunaPosao::ukupnoKonobara(db(), QStringLiteral("Ana")).vrednost(0, QStringLiteral("UKUPNO")).isNull());
        QSqlQuery q = Baza::izvrsi(db(), QStringLiteral(
            "SELECT Artikal, Kolicina, Cena, Konobar_Obrisao, UNETO, Arhivirano FROM zaduzenjestavkedelete_arhiva"
            " ORDER BY UNETO"));
        QStringList arhiva;
        while (q.next())
            arhiva << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString(), q.value(1).toString(),
                                                             q.value(2).toString(), q.value(3).toString(),
                                                             q.value(4).toDateTime().toString(Qt::ISODate),
                                                             q.value(5).toDateTime().toString(Qt::ISODate));
        // The archive keeps the article, quantity, price, who deleted, the original time, and the
        // reset time from the fixed clock as Arhivirano.
        QCOMPARE(arhiva, (QStringList{"Pivo 2 150 Ana 2026-12-12T10:00:00 2026-12-12T14:30:15",
                                      "Kafa 1 120 Bora 2026-12-12T11:00:00 2026-12-12T14:30:15"}));
        // A later reset adds to the archive.
        brisanje(QStringLiteral("Sok"), QStringLiteral("Ana"), 1, 90, QStringLiteral("2026-12-12 12:00:00"));
        QVERIFY(StornoRacunaPosao::resetujBrisanja(db(), LOZINKA).ok);
        // 2 archived earlier plus 1 now.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete_arhiva")), 3);
    }

    // The pages as the manager uses them.
    void ekran()
    {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO pristup (Ime, Lozinka, Indikator) VALUES ('administrator', :A, 1)"),
                     {{QStringLiteral("A"), Lozinke::hesiraj(LOZINKA, 1000)}});
        const QMap<int, double> pre = lager();
        QCOMPARE(naplati({}), RACUN);
        // A second paid bill, dated 2021.
        Baza::izvrsi(db(), QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Naplaceno)"
            " VALUES (9, '2021-01-13', '10:00:00', 200, 200, 1)"));
        brisanje(QStringLiteral("Pivo 0,5"), QStringLiteral("Ana"), 2, 150, QStringLiteral("2026-12-12 10:00:00"));
        brisanje(QStringLiteral("Kafa"), QStringLiteral("Bora"), 1, 120, QStringLiteral("2026-12-12 11:00:00"));
        brisanje(QStringLiteral("Sok"), QStringLiteral("Ana"), 1, 90, QStringLiteral("2026-12-12 12:00:00"));

        // Set as the global form, so that cleanup deletes it.
        auto* f = new TFKrajDana;
        FKrajDana = f;
        f->pripremi(Sesija{QStringLiteral("administrator"), 1, true});
        f->show();
        QWidget* strana = f->Notebook1->findChild<QWidget*>(QStringLiteral("StornoRacuna"));
        auto* s = f->findChild<StranaStorna*>(QStringLiteral("StranaStorna"));
        QVERIFY(strana && s);
        // The button found on the page is the same object as the page's member.
        QCOMPARE(strana->findChild<QPushButton*>(QStringLiteral("OPCIJA30")), s->OPCIJA30);

        // Page 1 lists bills 9 and 15.
        f->OPCIJA18->click();
        QCOMPARE(f->Notebook1->currentIndex(), 1);
        QCOMPARE(s->Label7->text(), QStringLiteral("Računi"));
        QCOMPARE(s->DBGrid6->model()->rowCount(), 2);
        // The date filter finds bills by "dd mm yyyy".
        s->Edit6->setText(QStringLiteral("01 2021"));
        QCOMPARE(s->DBGrid6->model()->rowCount(), 1);
        s->Edit6->clear();
        // The latest bill is selected; the bill 15 is chosen, with its items.
        QCOMPARE(s->DBGrid6->currentIndex().row(), 1);
        QCOMPARE(s->DBGrid7->model()->rowCount(), 0);
        s->DBGrid6->setCurrentIndex(s->DBGrid6->model()->index(0, 0));
        QCOMPARE(s->DBGrid7->model()->rowCount(), 8);

        // The first answer is no, so the bill stays.
        m_poruke->odgovori = {false};
        s->OPCIJA30->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{"Želite da stornirate račun?"});
        QCOMPARE(broj(QStringLiteral("SELECT Storno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
        m_poruke->obrisi();
        // Clicked again with the recorded answers cleared, the same question comes and the bill is
        // cancelled. The stock returns and the bill leaves the list.
        s->OPCIJA30->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{"Želite da stornirate račun?"});
        QCOMPARE(broj(QStringLiteral("SELECT Storno FROM zaduzenje WHERE BrojDokumenta = 15")), 1);
        QVERIFY(isto(lager(), pre));
        QCOMPARE(s->DBGrid6->model()->rowCount(), 1);

        // The check box switches to cancelled bills and hides the storno button; unchecking shows
        // it again.
        s->CheckBox2->click();
        QCOMPARE(s->Label7->text(), QStringLiteral("Stornirani računi"));
        QCOMPARE(s->DBGrid6->model()->rowCount(), 1);
        QVERIFY(s->OPCIJA30->isHidden());
        s->CheckBox2->click();
        QVERIFY(!s->OPCIJA30->isHidden());

        // Deletion review: the latest deletion, its waiter's total.
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavkedelete SET Sank = 1 WHERE Artikal = 'Kafa'"));
        Baza::izvrsi(db(), QStringLiteral("UPDATE zaduzenjestavkedelete SET Sank = 2 WHERE Artikal = 'Sok'"));
        f->OPCIJA35->click();
        QCOMPARE(f->Notebook1->currentIndex(), 3);
        QCOMPARE(s->DBGrid10->model()->rowCount(), 3);
        // The rows' text by slip state: 0 white, 1 light green; others plain.
        const QAbstractItemModel* m = s->DBGrid10->model();
        QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0xDC, 0xC0));
        QVERIFY(!m->index(2, 0).data(Qt::ForegroundRole).isValid());
        for (int red = 0; red < 3; ++red)
            QVERIFY(!m->index(red, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(s->DBGrid10->palette().color(QPalette::Base), QColor(0x36, 0x36, 0x36));
        QCOMPARE(s->Konobar->text(), QStringLiteral("Konobar : Ana"));
        // Ana's deletions: Pivo 2 × 150 plus Sok 90 = 390.00.
        QCOMPARE(s->Ukupno->text(), QStringLiteral("Ukupno : 390.00"));
        // The article filter ignores case.
        s->Edit2->setText(QStringLiteral("PIVO"));
        QCOMPARE(s->DBGrid10->model()->rowCount(), 1);
        s->Edit2->setText(QStringLiteral("pivo"));
        QCOMPARE(s->DBGrid10->model()->rowCount(), 1);
        s->Edit2->clear();
        // The navigator walks the list.
        f->findChild<QPushButton*>(QStringLiteral("DBNavigator_brisanja_prvi"))->click();
        QCOMPARE(s->DBGrid10->currentIndex().row(), 0);
        QCOMPARE(s->Konobar->text(), QStringLiteral("Konobar : Ana"));
        f->findChild<QPushButton*>(QStringLiteral("DBNavigator_brisanja_sledeci"))->click();
        QCOMPARE(s->Konobar->text(), QStringLiteral("Konobar : Bora"));

        // The print menu, and "Pošalji na email": the rows the filter
        // leaves, to the company's own address, without asking the mail
        // switch; the mailed rows are marked in the grid.
        Baza::izvrsi(db(), QStringLiteral("DELETE FROM firma"));
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO firma (firma_naziv, firma_email, firma_email_agencija)"
                                          " VALUES ('Kafana', 'kafana@lokal', 'agencija@lokal')"));
        // The mail switch is off, yet the mail still goes.
        PODESAVANJA().FIRMA_NAZIV_POM = QStringLiteral("Kafana");
        PODESAVANJA().SALJI_EMAIL_POM = QStringLiteral("0");
        QStringList stavke;
        for (QAction* a : s->PopupMenu8->actions())
            stavke << a->objectName() + u'=' + a->text();
        QCOMPARE(stavke, (QStringList{"MenuItem26=Štampa - A4", "MenuItem27=Štampa - POS", "MenuItem28=Štampa - HCP",
                                      "MenuItem29=Pošalji na email"}));
        {
            // Records what would be launched instead of launching it.
            Pokretac::Snimac snimac;
            m_poruke->obrisi();
            // Keyboard fields 17 to 19 are the three filter edits, and a click on Edit3 makes 18
            // the active one.
            QCOMPARE(Tastatura::polje(17), s->Edit2);
            QCOMPARE(Tastatura::polje(18), s->Edit3);
            QCOMPARE(Tastatura::polje(19), s->Edit4);
            QTest::mouseClick(s->Edit3, Qt::LeftButton);
            QCOMPARE(TASTATURA, 18);
            // "ana" leaves Ana's two rows, Pivo and Sok.
            s->Edit3->setText(QStringLiteral("ana"));
            QCOMPARE(s->DBGrid10->model()->rowCount(), 2);
            // At most one row is selected before sending, and both mailed rows are selected after.
            QVERIFY(s->DBGrid10->selectionModel()->selectedRows().size() <= 1);
            s->PopupMenu8->findChild<QAction*>(QStringLiteral("MenuItem29"))->trigger();
            QCOMPARE(m_poruke->tekstovi, QStringList());
            QCOMPARE(snimac.pozivi.size(), 1);
            // The first argument of the single launch is the script file, which holds the mail
            // text.
            QFile skripta(snimac.pozivi.first().argumenti.value(0));
            QVERIFY(skripta.open(QIODevice::ReadOnly));
            const QString t = QString::fromUtf8(skripta.readAll());
            QVERIFY2(t.contains(QStringLiteral("content  = \"\"\"\n\nKafana - Pregled storno operatera - 12.12.2026\n\n\n"
                                               " - Pivo 0,5 // Ana // 2 // 2026-12-12 10:00:\n"
                                               " - Sok // Ana // 1 // 2026-12-12 12:00:\n\"\"\"\n"
                                               "subject = \"Pregled storno operatera - Kafana\"\n")),
                     qPrintable(t));
            QVERIFY2(t.contains(QStringLiteral(",\"kafana@lokal\",msg.as_string())")), qPrintable(t));
            // Bora's Kafa, filtered out, is not in the mail.
            QVERIFY(!t.contains(QStringLiteral("Kafa //")));
            QCOMPARE(s->DBGrid10->selectionModel()->selectedRows().size(), 2);
            s->Edit3->clear();
        }

        // "Štampa - HCP": the rows the filter leaves, on the fiscal printer,
        // marked in the grid as they are printed.
        {
            m_poruke->obrisi();
            // Folder the fiscal printer's file goes to.
            const QString hcp = Putanje::mapirajFolder(FpIzvestaji::FOLDER_HCP);
            QVERIFY(QDir().mkpath(hcp));
            s->Edit2->setText(QStringLiteral("pivo"));
            // Cleared first, so the one selected row afterwards is the printed one.
            s->DBGrid10->clearSelection();
            s->PopupMenu8->findChild<QAction*>(QStringLiteral("MenuItem28"))->trigger();
            QCOMPARE(m_poruke->tekstovi, QStringList());
            const QStringList fajlovi = QDir(hcp).entryList(QDir::Files);
            // One file, holding only the Pivo row the filter leaves.
            QCOMPARE(fajlovi.size(), 1);
            QFile tekst(hcp + u'/' + fajlovi.first());
            QVERIFY(tekst.open(QIODevice::ReadOnly));
            const QString t = QString::fromUtf8(tekst.readAll());
            QVERIFY2(t.contains(QStringLiteral("-Pivo 0,5 Ana")), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("-Sok")), qPrintable(t));
            QCOMPARE(s->DBGrid10->selectionModel()->selectedRows().size(), 1);
            s->Edit2->clear();
        }

        // The reset: a wrong password keeps the log, the right one empties it.
        m_poruke->obrisi();
        // Opens the reset panel.
        s->Image4->click();
        QVERIFY(!s->Panel57->isHidden());
        // Not the administrator's password: the message comes and all 3 rows stay.
        s->Edit11->setText(QStringLiteral("1234"));
        s->OPCIJA87->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{"Unesite tačnu lozinku"});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete")), 3);
        m_poruke->obrisi();
        // The right password asks for confirmation, empties the grid, blanks the total and closes
        // the panel, and the archive holds all 3 rows.
        s->Edit11->setText(LOZINKA);
        s->OPCIJA87->click();
        QCOMPARE(m_poruke->tekstovi, QStringList{"Zelite da obrisete tabelu storniranja operatera?"});
        QCOMPARE(s->DBGrid10->model()->rowCount(), 0);
        QCOMPARE(s->Ukupno->text(), QStringLiteral("Ukupno :"));
        QVERIFY(s->Panel57->isHidden());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavkedelete_arhiva")), 3);
    }
};

QTEST_MAIN(TstStornoRacuna)
#include "tst_storno_racuna.moc"
