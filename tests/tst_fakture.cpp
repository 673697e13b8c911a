// Invoices to partners: the fiscal-printer text against a hand-written file,
// the A4 and slip invoices on their prepared text, the invoice numbers of
// two tills, a failed issue that gives everything back, the lists of the
// modes, the correction of an issued invoice, and the screen driven from
// issue to the issued list and a reprint.

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/dokumenti/kod_fgotovinskiracun.h"
#include "kod/posao/dokumenti/fakture_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/kasa_za_test.h"
#include "podrska/sala.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace FakturePosao;

namespace {

QByteArray ocekivano(const QString& ime)
{
    QFile f(TestBaza::izvor(QStringLiteral("/golden/fakture/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QDateTime SADA(QDate(2024, 5, 10), QTime(10, 0, 0));

void sql(const QSqlDatabase& db, const QString& s, const QVariantMap& p = {})
{
    Baza::izvrsi(db, s, p);
}

int broj(const QSqlDatabase& db, const QString& s)
{
    return Baza::vrednost(db, s).toInt();
}

// The company, its bank account, a partner with a long name, and till 1.
int kuca(const QSqlDatabase& db)
{
    sql(db, QStringLiteral("UPDATE firma SET firma_naziv = 'Kafana Lotos', PJ = 'Centar', firma_adresa = 'Glavna 1', "
                           "firma_pbroj = '11000', firma_grad = 'Beograd', firma_telefon = '011/123-456', "
                           "firma_matbroj = '12345678', firma_pib = '012345678', firma_sisPDV = 2"));
    sql(db, QStringLiteral("INSERT INTO firmatekrac (Banka, TEKUCIRACUN) VALUES ('Banka Intesa', '160-0000000123456-78')"));
    sql(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
    sql(db, QStringLiteral("INSERT INTO partneri (ImeKomintenta, adresa, PBroj, Grad, Zemlja, PIB) VALUES "
                           "('Preduzeće Čarapa d.o.o. Novi Beograd', 'Bulevar 12', '11070', 'Novi Beograd', "
                           "'Srbija', '012345670')"));
    return broj(db, QStringLiteral("SELECT MAX(SifraKomintenta) FROM partneri"));
}

// A settled bill `bd` of 9 May 2024: coffee twice (two items), a juice at a
// price whose base has a third decimal, bread at the lower rate; total 530,
// paid in cash or, with `cek`, by bank transfer.
void racun(const QSqlDatabase& db, int bd, bool cek = false, const QString& datum = QStringLiteral("2024-05-09"))
{
    sql(db,
        QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, Ukupno, Kes, Cek, "
                       "Storno, Naplaceno, BrKase) VALUES (:B, :D, '20:15:00', 530, :K, :C, 0, 1, 1)"),
        {{QStringLiteral("B"), bd},
         {QStringLiteral("D"), datum},
         {QStringLiteral("K"), cek ? 0 : 530},
         {QStringLiteral("C"), cek ? 530 : 0}});
    const QString s = QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, Tarifa, PDV, Naplaceno) "
        "VALUES (:B, %1, '%2', 1, %3, '%4', %5, 1)");
    sql(db, s.arg(1).arg(QStringLiteral("Kafa")).arg(150).arg(3).arg(20), {{QStringLiteral("B"), bd}});
    sql(db, s.arg(1).arg(QStringLiteral("Kafa")).arg(150).arg(3).arg(20), {{QStringLiteral("B"), bd}});
    sql(db, s.arg(2).arg(QStringLiteral("Sok od narandže")).arg(130).arg(3).arg(20), {{QStringLiteral("B"), bd}});
    sql(db, s.arg(3).arg(QStringLiteral("Hleb")).arg(100).arg(4).arg(10), {{QStringLiteral("B"), bd}});
}

Izdavanje izdavanje(int mod, int bd, int partner)
{
    Izdavanje z;
    z.mod = mod;
    z.brojDokumenta = bd;
    z.sifraPartnera = QString::number(partner);
    z.brojIsecka = QStringLiteral("4711");
    z.datumValute = mod == Virman ? QDate(2024, 6, 10) : SADA.date();
    z.tr = QStringLiteral("160-0000000123456-78");
    z.banka = QStringLiteral("Banka Intesa");
    z.napomena = QStringLiteral("Reprezentacija");
    return z;
}

QStringList redovi(const QString& tekst)
{
    QStringList r;
    for (const QString& l : tekst.split(u'\n'))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

} // namespace

class TstFakture : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    std::unique_ptr<TDM> m_dm;
    int m_partner = 0;

    QString hcpFolder() const { return Putanje::mapirajFolder(FOLDER_HCP); }

private slots:
    void initTestCase()
    {
        QVERIFY(TestKasa::pripremi(m_dir, m_dm, {.sada = SADA, .izvestaji = true}, &m_db));
    }

    void init()
    {
        TestBaza::isprazni(m_db);
        m_partner = kuca(m_db);
        QDir(hcpFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(hcpFolder()));
    }

    // The cash invoice on the fiscal printer, through the database: number,
    // dates, partner cut at 33 characters, the tax number as text with its
    // leading zero, lines grouped by article and price, VAT that adds up to
    // the gross on every line and rate.  A reprint takes the next text number.
    void fiskalniPrinter()
    {
        racun(m_db, 7);
        const RezultatIzdavanja r = izdaj(m_db, izdavanje(Gotovinski, 7, m_partner));
        QVERIFY2(r.ok, qPrintable(r.poruka + r.status));
        QCOMPARE(r.broj, 1);
        const int tekst = broj(m_db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 1"));
        const Isporuka i = napisiHcp(m_db, 1, Gotovinski, 7, 2, SADA.date());
        QVERIFY2(i.ok, qPrintable(i.greska));
        QCOMPARE(i.ime, QStringLiteral("TXT_%1.xml").arg(tekst + 1));
        QCOMPARE(procitaj(i.putanja), ocekivano(QStringLiteral("TXT_gotovinski.xml")));
        QCOMPARE(procitaj(i.radni), ocekivano(QStringLiteral("TXT_gotovinski.xml")));

        const Isporuka ponovo = napisiHcp(m_db, 1, Gotovinski, 7, 2, SADA.date());
        QVERIFY(ponovo.ok);
        QCOMPARE(ponovo.ime, QStringLiteral("TXT_%1.xml").arg(tekst + 2));
        QCOMPARE(broj(m_db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 1")), tekst + 2);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Gotovinski FROM broj")), 1);
    }

    // The bank-transfer text: its own heading and payment date; a tax class
    // the bill does not use prints its labels with 0.  A partner removed
    // since leaves the labels alone and no item lines, totals still there.
    void fiskalniPrinterVirmanIBezPartnera()
    {
        racun(m_db, 8, true);
        QVERIFY(izdaj(m_db, izdavanje(Virman, 8, m_partner)).ok);
        const QByteArray b = hcpTekst(Virman, firma(m_db), linije(m_db, 8), ukupno(m_db, 8, 2), SADA.date());
        const QStringList l = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
        QCOMPARE(l.at(12), QStringLiteral("VIRMAN .Br. : 2").leftJustified(33));
        QCOMPARE(l.at(16), QStringLiteral("Dat. naplate : 10.06.2024").leftJustified(33));
        QVERIFY(l.contains(QStringLiteral("Ukupno stopa 0").leftJustified(33)));
        QCOMPARE(l.at(l.indexOf(QStringLiteral("Ukupno stopa 0").leftJustified(33)) + 3),
                 QStringLiteral("Ukupno : 0").leftJustified(33));

        sql(m_db, QStringLiteral("DELETE FROM partneri"));
        const QStringList bez = QString::fromUtf8(hcpTekst(Virman, firma(m_db), linije(m_db, 8), ukupno(m_db, 8, 2),
                                                           SADA.date()))
                                    .split(QStringLiteral("\r\n"));
        QCOMPARE(bez.at(12), QStringLiteral("VIRMAN .Br. : ").leftJustified(33));
        QCOMPARE(bez.at(27), QStringLiteral("PIB : ").leftJustified(33));
        QVERIFY(!bez.join(u'\n').contains(QStringLiteral("Kolicina :")));
        QVERIFY(bez.contains(QStringLiteral("Osnovica : 358.33").leftJustified(33)));
        // The 90 lines less the 8 of the one item, the envelope's 5 and the empty end.
        QCOMPARE(bez.size(), 82 + 5 + 1);
    }

    // A line's base and VAT on the fiscal printer's slip: both rounded from
    // the unrounded amounts, so the VAT is the rate's share of the base even
    // where quantity x price has more than two decimals (the slip's total
    // is printed unrounded and does not make the two add up anyway).
    void fiskalniPrinterLinija_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("porez");
        QTest::addColumn<QString>("osnovica");
        QTest::addColumn<QString>("pdv");
        QTest::addColumn<QString>("ukupno");
        QTest::newRow("0.2 x 62.53, 20%") << 0.2 << 62.53 << 20.0 << "10.42" << "2.08" << "12.506";
        QTest::newRow("ceo para") << 1.0 << 130.0 << 20.0 << "108.33" << "21.67" << "130";
        QTest::newRow("10%") << 3.0 << 100.0 << 10.0 << "272.73" << "27.27" << "300";
    }
    void fiskalniPrinterLinija()
    {
        QFETCH(double, kolicina);
        QFETCH(double, cena);
        QFETCH(double, porez);
        QFETCH(QString, osnovica);
        QFETCH(QString, pdv);
        QFETCH(QString, ukupno);
        const Skup l({QStringLiteral("SifraRobe"), QStringLiteral("ImeRobe"), QStringLiteral("kolicina1"),
                      QStringLiteral("Cena"), QStringLiteral("POREZ")},
                     {{5, QStringLiteral("Kafa"), kolicina, cena, porez}});
        const QStringList t = QString::fromUtf8(hcpTekst(Gotovinski, Skup(), l, Skup(), SADA.date()))
                                  .split(QStringLiteral("\r\n"));
        const int i = t.indexOf(QStringLiteral("-5 Kafa").leftJustified(33));
        QVERIFY(i > 0);
        QCOMPARE(t.at(i + 3), QStringLiteral("Por.osnovica :%1").arg(osnovica).leftJustified(33));
        QCOMPARE(t.at(i + 4), QStringLiteral("Iznos PDV :%1").arg(pdv).leftJustified(33));
        QCOMPARE(t.at(i + 5), QStringLiteral("Uk. naknada :%1").arg(ukupno).leftJustified(33));
    }

    // The zero-rate totals by the company's VAT status: a company outside
    // the VAT system counts tax class '0', a VAT payer class '1', any other
    // status both.
    void nultaStopa_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("nulta");
        QTest::newRow("nije u sistemu PDV") << 1 << 100.0;
        QTest::newRow("u sistemu PDV") << 2 << 50.0;
        QTest::newRow("nepoznat") << 0 << 150.0;
    }
    void nultaStopa()
    {
        QFETCH(int, status);
        QFETCH(double, nulta);
        racun(m_db, 7);
        sql(m_db, QStringLiteral("INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, Tarifa, PDV) "
                                 "VALUES (7, 4, 'Voda', 2, 50, '0', 0), (7, 5, 'Hleb', 1, 50, '1', 0)"));
        const Skup uk = ukupno(m_db, 7, status);
        QCOMPARE(uk.vrednost(0, QStringLiteral("osnovica0")).toDouble(), nulta);
        QCOMPARE(uk.vrednost(0, QStringLiteral("NAKNADA0")).toDouble(), nulta);
        QCOMPARE(uk.vrednost(0, QStringLiteral("PDV0")).toDouble(), 0.0);
        QCOMPARE(uk.vrednost(0, QStringLiteral("NAKNADA18")).toDouble(), 430.0);
        QCOMPARE(uk.vrednost(0, QStringLiteral("UK_UK")).toDouble(), 530.0 + nulta);
    }

    // The A4 invoices and the slip, on their prepared text: issuer, partner
    // with the tax number as text, number, lines whose base and VAT add up,
    // and totals that add up as well.
    void izvestaji_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("slip");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("gotovinski A4") << int(Gotovinski) << false << QStringLiteral(
            "Kafana Lotos Centar Glavna 1 11000 Beograd Tel: 011/123-456 Mat. br.: 12345678 PIB : 012345678 "
            "Tekući račun: 160-0000000123456-78 Banka Intesa\tPreduzeće Čarapa d.o.o. Novi Beograd Bulevar 12 "
            "11070 Novi Beograd PIB : 012345670 Mat. br.:\n"
            "GOTOVINSKI RAČUN br. 1\n"
            "Datum izdavanja: 10.05.2024\n"
            "Datum prometa dobara: 09.05.2024\n"
            "Mesto izdavanja: 11000 Beograd\n"
            "Broj fiskalnog isečka: 4711\n"
            "Šifra\tNaziv\tKoličina\tCena\tPDV %\tOsnovica\tPDV\tIznos\n"
            "1\tKafa\t2\t150.00\t20\t250.00\t50.00\t300.00\n"
            "2\tSok od narandže\t1\t130.00\t20\t108.33\t21.67\t130.00\n"
            "3\tHleb\t1\t100.00\t10\t90.91\t9.09\t100.00\n"
            "Osnovica\t449.24\n"
            "PDV\t80.76\n"
            "ZA PLAĆANJE\t530.00\n"
            "Reprezentacija\n"
            "Račun je rađen na računaru i punovažan je bez overe i pečata.\n"
            "IZDAO ____________________\tM.P.\tPRIMIO ____________________");
        QTest::newRow("gotovinski slip") << int(Gotovinski) << true << QStringLiteral(
            "Kafana Lotos\nCentar\nGlavna 1\n11000 Beograd\nPIB : 012345678\n"
            "--------------------------------\n"
            "GOTOVINSKI RAČUN br. 1\n"
            "Datum izdavanja: 10.05.2024\n"
            "Datum prometa: 09.05.2024\n"
            "Br. fiskalnog isečka: 4711\n"
            "Preduzeće Čarapa d.o.o. Novi Beograd\nBulevar 12\n11070 Novi Beograd\nPIB : 012345670\n"
            "--------------------------------\n"
            "1 Kafa\n2 x 150.00\tPDV 20%\t300.00\n"
            "2 Sok od narandže\n1 x 130.00\tPDV 20%\t130.00\n"
            "3 Hleb\n1 x 100.00\tPDV 10%\t100.00\n"
            "--------------------------------\n"
            "Osnovica\t449.24\nPDV\t80.76\nUKUPNO\t530.00\n"
            "Reprezentacija\n"
            "M.P.\nIZDAO ______________\nPRIMIO ______________");
        QTest::newRow("virman A4") << int(Virman) << false << QStringLiteral(
            "Kafana Lotos Centar Glavna 1 11000 Beograd Tel: 011/123-456 Mat. br.: 12345678 PIB : 012345678 "
            "Tekući račun: 160-0000000123456-78 Banka Intesa\tPreduzeće Čarapa d.o.o. Novi Beograd Bulevar 12 "
            "11070 Novi Beograd PIB : 012345670 Mat. br.:\n"
            "FAKTURA br. 2\n"
            "Datum izdavanja: 10.05.2024\n"
            "Datum prometa dobara: 09.05.2024\n"
            "Datum plaćanja: 10.06.2024\n"
            "Mesto izdavanja: 11000 Beograd\n"
            "Broj fiskalnog isečka: 4711\n"
            "Šifra\tNaziv\tKoličina\tCena\tPDV %\tOsnovica\tPDV\tIznos\n"
            "1\tKafa\t2\t150.00\t20\t250.00\t50.00\t300.00\n"
            "2\tSok od narandže\t1\t130.00\t20\t108.33\t21.67\t130.00\n"
            "3\tHleb\t1\t100.00\t10\t90.91\t9.09\t100.00\n"
            "Osnovica\t449.24\n"
            "PDV\t80.76\n"
            "ZA PLAĆANJE\t530.00\n"
            "Reprezentacija\n"
            "Uplatu izvršiti na tekući račun 160-0000000123456-78 Banka Intesa, poziv na broj 2.\n"
            "Faktura je rađena na računaru i punovažna je bez overe i pečata.\n"
            "IZDAO ____________________\tM.P.\tPRIMIO ____________________");
    }
    void izvestaji()
    {
        QFETCH(int, mod);
        QFETCH(bool, slip);
        QFETCH(QString, ocekivano);
        racun(m_db, 7, mod == Virman);
        QVERIFY(izdaj(m_db, izdavanje(mod, 7, m_partner)).ok);
        Izvestaj r;
        QString greska;
        QVERIFY2(pripremiIzvestaj(r, m_db, mod, slip, 7, &greska), qPrintable(greska + r.greska()));
        QVERIFY2(r.pripremi(&greska), qPrintable(greska));
        QCOMPARE(redovi(r.tekst()).join(u'\n'), ocekivano);
    }

    // Issuing: checks before anything is written; the cash number is the
    // raised counter; the bank-transfer number is the raised counter plus
    // one, the same on the debt row; a second issue of the bill is refused.
    void izdavanjeIProvere()
    {
        racun(m_db, 7);
        racun(m_db, 8, true);
        Izdavanje z = izdavanje(Gotovinski, 7, m_partner);
        z.sifraPartnera.clear();
        QCOMPARE(izdaj(m_db, z).status, PORUKA_PARTNER);
        z = izdavanje(Gotovinski, 7, m_partner);
        z.brojIsecka = QStringLiteral(" ");
        QCOMPARE(izdaj(m_db, z).status, PORUKA_ISECAK);
        z.brojIsecka = QStringLiteral("12a");
        QCOMPARE(izdaj(m_db, z).status, PORUKA_ISECAK);
        // Past nine digits the number no longer fits its column.
        for (const char* t : {"1234567890", "3000000000"}) {
            z.brojIsecka = QString::fromLatin1(t);
            QCOMPARE(izdaj(m_db, z).status, PORUKA_ISECAK);
        }
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Gotovinski FROM broj")), 0);

        z = izdavanje(Gotovinski, 7, m_partner);
        z.brojIsecka = QStringLiteral("999999999");
        QCOMPARE(izdaj(m_db, z).broj, 1);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT BrFiskalnogIsecka FROM zaduzenje WHERE BrojDokumenta = 7")),
                 999999999);
        const RezultatIzdavanja v = izdaj(m_db, izdavanje(Virman, 8, m_partner));
        QVERIFY(v.ok);
        QCOMPARE(v.broj, 2);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Faktura FROM broj")), 1);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT_WS('|', Kupac, Dug, DATE(Datum), DATE(DatumPlacanja), "
                                                     "Dokument, BrRac) FROM uplate"))
                     .toString(),
                 QStringLiteral("%1|530|2024-05-09|2024-06-10|2|8").arg(m_partner));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT_WS('|', BrVirman, SifraKomintenta, BrFiskalnogIsecka, "
                                                     "DatumValute, TR, Banka, NAPOMENA) FROM zaduzenje "
                                                     "WHERE BrojDokumenta = 8"))
                     .toString(),
                 QStringLiteral("2|%1|4711|2024-06-10|160-0000000123456-78|Banka Intesa|Reprezentacija").arg(m_partner));

        const RezultatIzdavanja opet = izdaj(m_db, izdavanje(Virman, 8, m_partner));
        QVERIFY(!opet.ok);
        QCOMPARE(opet.poruka, PORUKA_VEC_IZDAT);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Faktura FROM broj")), 1);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT COUNT(*) FROM uplate")), 1);
    }

    // Two tills issue at the same moment: different bills get different
    // numbers; the same bill is issued once, the other till is refused.
    void dveKase()
    {
        racun(m_db, 8, true);
        racun(m_db, 9, true);
        RezultatIzdavanja r[2];
        QStringList kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            r[k] = izdaj(veza, izdavanje(Virman, 8 + k, m_partner));
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QVERIFY(r[0].ok && r[1].ok);
        QCOMPARE(QSet<int>({r[0].broj, r[1].broj}), QSet<int>({2, 3}));
        QCOMPARE(broj(m_db, QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM uplate")), 2);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT COUNT(*) FROM zaduzenje z JOIN uplate u ON u.BrRac = z.BrojDokumenta "
                                           "AND u.Dokument = z.BrVirman")),
                 2);

        racun(m_db, 7);
        kvarovi = Sala::naKasama(2, [&](int k, const QSqlDatabase& veza) {
            r[k] = izdaj(veza, izdavanje(Gotovinski, 7, m_partner));
        });
        QVERIFY2(kvarovi.isEmpty(), qPrintable(kvarovi.join(u'\n')));
        QCOMPARE(int(r[0].ok) + int(r[1].ok), 1);
        QCOMPARE((r[0].ok ? r[1] : r[0]).poruka, PORUKA_VEC_IZDAT);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Gotovinski FROM broj")), 1);
    }

    // A statement that fails after the counter was raised: everything is
    // rolled back, the counter row is free for another till at once, and
    // the next issue gets the number the failed one would have had.
    void neuspehOslobadjaBrojac()
    {
        racun(m_db, 8, true);
        sql(m_db, QStringLiteral("ALTER TABLE uplate RENAME TO uplate_x"));
        const RezultatIzdavanja r = izdaj(m_db, izdavanje(Virman, 8, m_partner));
        sql(m_db, QStringLiteral("ALTER TABLE uplate_x RENAME TO uplate"));
        QVERIFY(!r.ok);
        QCOMPARE(r.poruka, Baza::PORUKA_PROMENA);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Faktura FROM broj")), 0);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT BrVirman FROM zaduzenje WHERE BrojDokumenta = 8")), 0);

        const QString kvar = Sala::uNiti(QStringLiteral("druga"), [](const QSqlDatabase& veza) {
            Baza::izvrsi(veza, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            Baza::izvrsi(veza, QStringLiteral("UPDATE broj SET Faktura = Faktura"));
        })->zavrsi();
        QVERIFY2(kvar.isEmpty(), qPrintable(kvar));
        QCOMPARE(izdaj(m_db, izdavanje(Virman, 8, m_partner)).broj, 2);
    }

    // The lists of the modes: cash without a cheque amount, bank transfer
    // with one, never a cancelled bill or one of total 0; the year chosen.
    void spiskovi()
    {
        racun(m_db, 1);
        racun(m_db, 2, true);
        racun(m_db, 3);
        racun(m_db, 4, false, QStringLiteral("2023-12-31"));
        racun(m_db, 5);
        sql(m_db, QStringLiteral("UPDATE zaduzenje SET Storno = 1 WHERE BrojDokumenta = 3"));
        sql(m_db, QStringLiteral("UPDATE zaduzenje SET Ukupno = 0 WHERE BrojDokumenta = 5"));
        const auto brojevi = [&](int mod, bool izdati, const QString& godina) {
            const Skup s = racuni(m_db, mod, izdati, godina);
            QList<int> b;
            for (int i = 0; i < s.brojRedova(); ++i)
                b << s.vrednost(i, QStringLiteral("BrojDokumenta")).toInt();
            return b;
        };
        QCOMPARE(brojevi(Gotovinski, false, QStringLiteral("2024")), QList<int>{1});
        QCOMPARE(brojevi(Gotovinski, false, QStringLiteral("2023")), QList<int>{4});
        QCOMPARE(brojevi(Virman, false, QStringLiteral("2024")), QList<int>{2});
        QVERIFY(izdaj(m_db, izdavanje(Gotovinski, 1, m_partner)).ok);
        QCOMPARE(brojevi(Gotovinski, false, QStringLiteral("2024")), QList<int>{});
        QCOMPARE(brojevi(Gotovinski, true, QStringLiteral("2024")), QList<int>{1});
        QCOMPARE(brojevi(Virman, true, QStringLiteral("2024")), QList<int>{});
    }

    // The correction of an issued bank-transfer invoice changes the bill and
    // its debt row, never the number or the amount; a bill without an
    // invoice of the mode is left alone.
    void izmena()
    {
        racun(m_db, 8, true);
        QVERIFY(izdaj(m_db, izdavanje(Virman, 8, m_partner)).ok);
        sql(m_db, QStringLiteral("INSERT INTO partneri (ImeKomintenta) VALUES ('Drugi')"));
        const int drugi = broj(m_db, QStringLiteral("SELECT MAX(SifraKomintenta) FROM partneri"));
        Izmena z;
        z.mod = Virman;
        z.brojDokumenta = 8;
        z.sifraPartnera = QString::number(drugi);
        z.brojIsecka = QStringLiteral("99");
        z.datumPrometa = QDate(2024, 5, 8);
        z.datumPlacanja = QDate(2024, 7, 1);
        z.napomena = QStringLiteral("Ispravka");
        QVERIFY(izmeni(m_db, z).ok);
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT_WS('|', BrVirman, SifraKomintenta, BrFiskalnogIsecka, "
                                                     "DatumDokumenta, DatumValute, NAPOMENA, Cek) FROM zaduzenje "
                                                     "WHERE BrojDokumenta = 8"))
                     .toString(),
                 QStringLiteral("2|%1|99|2024-05-08|2024-07-01|Ispravka|530").arg(drugi));
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT CONCAT_WS('|', Kupac, Dug, DATE(Datum), DATE(DatumPlacanja), "
                                                     "Dokument) FROM uplate"))
                     .toString(),
                 QStringLiteral("%1|530|2024-05-08|2024-07-01|2").arg(drugi));

        // The receipt number is not required for a correction: empty stores 0.
        z.brojIsecka.clear();
        QVERIFY(izmeni(m_db, z).ok);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT BrFiskalnogIsecka FROM zaduzenje WHERE BrojDokumenta = 8")), 0);
        // Only a text that is no number cannot go into the number column.
        z.brojIsecka = QStringLiteral("12a");
        const RezultatIzdavanja nebroj = izmeni(m_db, z);
        QVERIFY(!nebroj.ok);
        QVERIFY(nebroj.status.isEmpty());
        QCOMPARE(nebroj.poruka, PORUKA_IZMENA);
        z.brojIsecka = QStringLiteral("99");

        z.sifraPartnera.clear();
        QCOMPARE(izmeni(m_db, z).status, PORUKA_PARTNER);
        z.sifraPartnera = QString::number(drugi);
        z.mod = Gotovinski;
        const RezultatIzdavanja r = izmeni(m_db, z);
        QVERIFY(!r.ok);
        QVERIFY(r.poruka.isEmpty());
    }

    // The screen: issue from the unissued list (checks on the status line,
    // the partner as the picker leaves it), the printed invoice, the bill
    // leaving the list, the issued list with its cover, a reprint on A4 and
    // on the fiscal printer that writes nothing but the text counter.
    void ekran()
    {
        Poruke::Snimac poruke;
        racun(m_db, 7);
        racun(m_db, 8);
        sql(m_db, QStringLiteral("INSERT INTO konobar (konobar) VALUES ('Ana')"));
        sql(m_db, QStringLiteral("UPDATE zaduzenjestavke SET KONOBAR = (SELECT MAX(rbr) FROM konobar)"));
        PODESAVANJA().FIRMA_PDV_POM = 2;
        STANJE().BROJKASA = QStringLiteral("1");
        TFGotovinskiRacun f;
        QStringList odstampano;
        f.izlaz = [&](Izvestaj& r, bool slip) {
            QVERIFY(r.pripremi());
            odstampano << (slip ? QStringLiteral("slip:") : QStringLiteral("A4:")) + redovi(r.tekst()).join(u'|');
        };
        f.pripremi(Gotovinski, Sesija{QStringLiteral("administrator"), 1, true});
        f.show();
        QCOMPARE(f.Label1->text(), QStringLiteral("Gotovinski računi"));
        QCOMPARE(f.CheckBox1->text(), QStringLiteral("Izdati računi"));
        QVERIFY(f.SpeedButton3->isEnabled());
        QVERIFY(!f.Panel5->isVisible());
        QCOMPARE(f.Edit3->text(), QStringLiteral("2024"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 2);
        // The list opens on its last bill.
        QCOMPARE(f.DBGrid4->currentIndex().row(), 1);
        QCOMPARE(f.DBGrid5->model()->rowCount(), 4);
        QStringList vidljivo;
        for (int k = 0; k < f.DBGrid5->model()->columnCount(); ++k) {
            const int i = f.DBGrid5->horizontalHeader()->logicalIndex(k);
            if (!f.DBGrid5->isColumnHidden(i))
                vidljivo << f.DBGrid5->model()->headerData(i, Qt::Horizontal).toString() + QLatin1Char('=')
                                + f.DBGrid5->model()->index(0, i).data().toString();
        }
        QCOMPARE(vidljivo, (QStringList{QStringLiteral("Naziv=Kafa"), QStringLiteral("Kolicina=1"),
                                        QStringLiteral("Cena=150.00"), QStringLiteral("UKP=150.00"),
                                        QStringLiteral("Izbacio na sank=Ana")}));

        f.MenuItem1->trigger();
        QCOMPARE(f.Label52->text(), QStringLiteral("Izaberite gosta - partnera"));
        PartneriPosao::Izbor p;
        p.sifra = m_partner;
        p.ime = QStringLiteral("Preduzeće Čarapa d.o.o. Novi Beograd");
        p.pibP = QStringLiteral("PIB : 012345670");
        STANJE().BR_GOT_RAC_POM = broj(m_db, QStringLiteral("SELECT RBR FROM zaduzenje WHERE BrojDokumenta = 7"));
        f.partnerIzabran(p, false);
        QCOMPARE(f.DBGrid4->currentIndex().row(), 0);
        QCOMPARE(f.SIFRA_P->text(), QString::number(m_partner));
        QCOMPARE(f.PIB_P->text(), QStringLiteral("PIB : 012345670"));
        f.MenuItem1->trigger();
        QCOMPARE(f.Label52->text(), QStringLiteral("Unesite broj fisc isecka"));
        f.Edit2->setText(QStringLiteral("4711"));
        f.MenuItem1->trigger();
        QCOMPARE(broj(m_db, QStringLiteral("SELECT BrGotovinski FROM zaduzenje WHERE BrojDokumenta = 7")), 1);
        QCOMPARE(odstampano.size(), 1);
        QVERIFY2(odstampano.last().startsWith(QStringLiteral("A4:")), qPrintable(odstampano.last()));
        QVERIFY2(odstampano.last().contains(QStringLiteral("GOTOVINSKI RAČUN br. 1")), qPrintable(odstampano.last()));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        QVERIFY(f.SIFRA_P->text().isEmpty());
        QVERIFY(f.Edit2->text().isEmpty());
        QVERIFY(poruke.tekstovi.isEmpty());
        const int tekst = broj(m_db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 1"));

        // The issued list, covered by its message; reprints write nothing.
        f.CheckBox1->click();
        QCOMPARE(f.DBGrid4->model()->rowCount(), 1);
        QVERIFY(!f.PanelIzdavanje->isVisible());
        QCOMPARE(f.Label10->text(), QStringLiteral("Gotovinski račun je napravljen. Možete ponoviti štampu"));
        f.MenuItem2->trigger();
        QCOMPARE(odstampano.size(), 2);
        QVERIFY(odstampano.last().startsWith(QStringLiteral("slip:")));
        QVERIFY(odstampano.last().contains(QStringLiteral("GOTOVINSKI RAČUN br. 1")));
        f.MenuItem3->trigger();
        QVERIFY2(poruke.tekstovi.isEmpty(), qPrintable(poruke.tekstovi.join(u'\n')));
        QCOMPARE(procitaj(QDir(hcpFolder()).filePath(QStringLiteral("TXT_%1.xml").arg(tekst + 1))),
                 ocekivano(QStringLiteral("TXT_gotovinski.xml")));
        QCOMPARE(broj(m_db, QStringLiteral("SELECT Gotovinski FROM broj")), 1);
        QCOMPARE(broj(m_db, QStringLiteral("SELECT HCPTxt FROM cmd WHERE Broj_Kase = 1")), tekst + 1);

        // The correction of the bill on the edit panel; "Štampaj" then
        // prints that bill with the corrected notes.
        f.SpeedButton3->click();
        QVERIFY(f.Panel9->isVisible());
        QCOMPARE(f.SIFRA_P_GR1->text(), QString::number(m_partner));
        QCOMPARE(f.Edit6->text(), QStringLiteral("4711"));
        f.Edit7->setText(QStringLiteral("Ispravljeno"));
        f.OPCIJA26->click();
        QVERIFY(!f.Panel9->isVisible());
        QCOMPARE(Baza::vrednost(m_db, QStringLiteral("SELECT NAPOMENA FROM zaduzenje WHERE BrojDokumenta = 7")).toString(),
                 QStringLiteral("Ispravljeno"));
        f.MenuItem1->trigger();
        QCOMPARE(odstampano.size(), 3);
        QVERIFY(odstampano.last().contains(QStringLiteral("Ispravljeno")));

        // Bank transfer: its list and the till printer refused.
        f.pripremi(Virman, Sesija{});
        QVERIFY(!f.SpeedButton3->isEnabled());
        QCOMPARE(f.Label1->text(), QStringLiteral("Fakture"));
        f.CheckBox1->click();
        QCOMPARE(f.Label10->text(), QStringLiteral("Faktura je napravljena. Možete ponoviti štampu"));
        QCOMPARE(f.DBGrid4->model()->rowCount(), 0);
        f.CheckBox1->click();
        f.MenuItem2->trigger();
        QCOMPARE(poruke.poslednji(), QStringLiteral("Virman ne mozete stampati na POS printeru"));
        f.GradBtn12->click();
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TstFakture)
#include "tst_fakture.moc"
