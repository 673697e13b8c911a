/*
 * Test scaffolding for payment of bill 15. pripremi() builds the till, its clock and its database
 * once, and pocni() resets them before every test. zahtev() and stampa() build a payment request
 * whose printing is only recorded in m_stampano. The readers (promet, lager, otvoreneStavke, broj,
 * fajlovi) return what a test compares after the payment, through the shared connection db.
 * Gateway folders m_fk and m_fk2 are set by pripremi(), so it must run before pocni(), zahtev() or
 * podesi().
 */
#include "podrska/naplata_okvir.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/racun15.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using NaplataPosao::Ishod;
using NaplataPosao::Zahtev;

// Copies only the till number, till type and gateway folder from the settled request, so the
// repeat goes to the same gateway as the original payment.
NaplataPosao::Ponavljanje ponavljanje(int racun, const Zahtev& z)
{
    NaplataPosao::Ponavljanje p;
    p.racun = racun;
    p.brojKase = z.brojKase;
    p.tipKase = z.tipKase;
    p.putanjaFk = z.putanjaFk;
    return p;
}

QString NaplataOkvir::red(int tip, int sifra, double ulaz, double izlaz, double nab, double knjig, double cena)
{
    // Every amount goes through Formati::opsti, so a test's expected row is written in the same
    // number format as the database values read by promet().
    return QStringLiteral("%1 %2 ul=%3 iz=%4 nab=%5 knj=%6 cena=%7")
        .arg(tip).arg(sifra)
        .arg(Formati::opsti(ulaz), Formati::opsti(izlaz), Formati::opsti(nab), Formati::opsti(knjig),
             Formati::opsti(cena));
}

QStringList NaplataOkvir::sortirano(QStringList l)
{
    l.sort();
    return l;
}

QByteArray NaplataOkvir::ocekivano(const QString& ime)
{
    // A missing expected file stops the whole test program with qFatal instead of failing one
    // comparison.
    QFile f(TestBaza::izvor(QStringLiteral("/golden/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray NaplataOkvir::procitaj(const QString& put)
{
    QFile f(put);
    // A file that cannot be opened reads as the text "<missing>", so comparing it with expected
    // content fails and the output shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

SankPosao::Stampa NaplataOkvir::stampa(bool uspeh)
{
    SankPosao::Stampa st;
    // Each print adds "template@printer xcopies" and the report text to m_stampano, then returns
    // uspeh, so stampa(false) makes every print fail while the output is still recorded.
    st.stampaj = [this, uspeh](Izvestaj& izv, const SankPosao::Stampac& s, int kopije) {
        m_stampano << QStringLiteral("%1@%2 x%3\n%4").arg(izv.ime(), s.ime).arg(kopije).arg(izv.tekst());
        return uspeh;
    };
    // Each call of the editor hook is recorded as "urednik <template>", so a test can check that
    // the hook ran.
    st.uredi = [this](Izvestaj& izv) { m_stampano << QStringLiteral("urednik ") + izv.ime(); };
    return st;
}

int NaplataOkvir::broj(const QString& sql, const QVariantMap& p)
{
    return Baza::vrednost(db, sql, p).toInt();
}

QStringList NaplataOkvir::fajlovi(const QString& folder) const
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QMap<int, double> NaplataOkvir::lager()
{
    QMap<int, double> m;
    // Maps each article's rbr to its stock quantity, so one comparison of two maps checks the
    // stock of every article.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT rbr, Kolicina_Lager FROM artikli"));
    while (q.next())
        m.insert(q.value(0).toInt(), q.value(1).toDouble());
    return m;
}

QStringList NaplataOkvir::promet(int brDok)
{
    QStringList l;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT TipDok, SifraRobe, UlazKol, IzlazKol, NabCena, KnjigovCena, Cena FROM promet WHERE BrDok = :B"),
        {{QStringLiteral("B"), brDok}});
    while (q.next())
        l << red(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                 q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble());
    // Rows are sorted so the comparison does not depend on the order in which the payment inserted
    // them.
    return sortirano(l);
}

QList<int> NaplataOkvir::otvoreneStavke(int racun)
{
    QList<int> l;
    // Only items with Naplaceno = 0 are returned, in RBR order, so a partial payment shows exactly
    // which items are still open.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B AND Naplaceno = 0 ORDER BY RBR"),
        {{QStringLiteral("B"), racun}});
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

void NaplataOkvir::oznaci(const QList<int>& rbr)
{
    // Sets Podeli = 1 on each listed item, one UPDATE per RBR; items not listed keep their value.
    for (int r : rbr)
        Baza::izvrsi(db, QStringLiteral("UPDATE zaduzenjestavke SET Podeli = 1 WHERE RBR = :R"),
                     {{QStringLiteral("R"), r}});
}

Zahtev NaplataOkvir::zahtev(Opseg opseg, int tura, double ukupno, double kartica)
{
    Zahtev z;
    z.racun = RACUN;
    z.opseg = opseg;
    z.tura = tura;
    z.sto = STO;
    z.brojKase = 1;
    z.konobar = KONOBAR;
    // Amounts are converted to paras, and cash is what the card does not cover: ukupno 1000 with
    // kartica 400 gives gotovina 600.
    z.iznosi.ukupno = Formati::uPare(ukupno);
    z.iznosi.kartica = Formati::uPare(kartica);
    z.iznosi.gotovina = Formati::uPare(ukupno - kartica);
    z.tipKase = QStringLiteral("2");
    z.bezgotovinski = QStringLiteral("0");
    z.glavnaKnjiga = QStringLiteral("0");
    z.putanjaFk = m_fk;
    // Printing goes through the recorder with success, so a request from zahtev() never reaches a
    // real printer.
    z.stampa = stampa();
    z.stampacUkupno = {QStringLiteral("Racuni"), 2};
    return z;
}

void NaplataOkvir::nistaNijePromenjeno(const QMap<int, double>& lagerPre)
{
    // Each check matches a value seeded by pocni(): table 3 still holds bill 15, the bill is
    // unpaid and the only one, all eight items are open, promet is empty, the counter is still at
    // POSLEDNJI, and the stock is unchanged.
    QCOMPARE(broj(QStringLiteral("SELECT Racun FROM sto WHERE Sro = 3")), RACUN);
    QCOMPARE(broj(QStringLiteral("SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta = 15")), 0);
    QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM zaduzenje")), 1);
    QCOMPARE(otvoreneStavke(RACUN), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM promet")), 0);
    QCOMPARE(broj(QStringLiteral("SELECT Zadyzenje FROM broj")), POSLEDNJI);
    QCOMPARE(lager(), lagerPre);
}

void NaplataOkvir::lozinkeOperatera()
{
    IniFajl ini(Putanje::iniFajl());
    // The INT password is written with spaces around it, so a test can check whether the reader
    // trims the value.
    ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral(" 3 "));
    ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0042"));
    QVERIFY(ini.sacuvaj());
}

void NaplataOkvir::tudjiFajl(const QString& ime)
{
    QFile f(m_fk + u'/' + ime);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written only to occupy the name, so a delivery under the same name finds the
    // folder taken.
    f.write("druga kasa");
}

QString NaplataOkvir::zauzeto(const QString& ime) const
{
    // The text must match the payment's message character for character, because tests compare the
    // two with QCOMPARE.
    return QStringLiteral("Fajl %1 nije isporučen u folder %2: tamo je još fajl istog imena koji program "
                          "fiskalnog uređaja nije preuzeo. Proverite da li program uređaja radi i da li još "
                          "neka kasa ima isti folder za isporuku (PutanjaFK).").arg(ime, m_fk);
}

void NaplataOkvir::racun16(double cena, double kolicina, const QString& tarifa, int artikal)
{
    // Table 4 is seeded by pocni() with Racun 0; this points it at bill 16, which has one item in
    // round 1.
    Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun = 16 WHERE Sro = 4"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, Tura) VALUES (16, 4, 1)"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, Tura, SifraRobe, Kolicina, Cena, Tarifa, STO)"
        " VALUES (16, 1, :A, :K, :C, :T, 4)"),
        {{QStringLiteral("A"), artikal}, {QStringLiteral("K"), kolicina}, {QStringLiteral("C"), cena},
         {QStringLiteral("T"), tarifa}});
}

void NaplataOkvir::podesi()
{
    // The settings and sales-screen state are process-wide singletons, so every test starts from
    // these values; pocni() calls this again after each reset.
    Podesavanja& p = PODESAVANJA();
    p.TIPKASA = QStringLiteral("2");
    p.BEZGOTOVIN_RAC_POM = QStringLiteral("0");
    p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
    p.PUTANJA_FK = m_fk;
    p.KALKULATOR_NAPLATA_POM = QStringLiteral("1");
    p.RACUN_PONOVI = QStringLiteral("2");
    p.VIP_KARTICA_POM = QStringLiteral("1");
    p.DOSTAVA_WWW_POM = QStringLiteral("1");
    p.NEFISKALNI = QStringLiteral("0");
    StanjeProdaje& s = STANJE();
    s.BROJSTOLA = STO;
    s.BROJKASA = QStringLiteral("1");
    s.KONOBAR_POM = KONOBAR;
    s.KONOBAR = QStringLiteral("Marko");
    // The whole bill in round 0 is the scope that ekran() passes to the payment screen unless a
    // test changes it.
    s.SSEL = Opseg::CeoRacun;
    s.TURADODAJ = 0;
}

TFNaplata* NaplataOkvir::ekran()
{
    const StanjeProdaje& s = STANJE();
    TFNaplata* f = TFNaplata::instanca();
    // The screen is fed the same scope from STANJE() twice, once directly and once through
    // NaplataPosao::zaEkran, so it opens as the sales screen would open it.
    f->pripremi(db, RACUN, s.SSEL, s.TURADODAJ, NaplataPosao::zaEkran(db, RACUN, s.SSEL, s.TURADODAJ));
    f->show();
    return f;
}

void NaplataOkvir::pripremi()
{
    // A fixed clock and skipped pauses make dates and timing-dependent output repeat from run to
    // run.
    QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                       .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15, 250)),
                                       .preskociPauze = true, .izvestaji = true}, &db));
    m_fk = m_dir.filePath(QStringLiteral("fk1"));
    m_fk2 = m_dir.filePath(QStringLiteral("fk2"));
}

void NaplataOkvir::pocni()
{
    // The order matters: the database is emptied and old folders removed first, then the folders
    // are recreated, the journal and ini file deleted, the settings reapplied, and only then are
    // the rows seeded.
    TestBaza::isprazni(db);
    for (const QString& f : {m_fk, m_fk2, Putanje::koren()}) {
        QDir(f).removeRecursively();
    }
    QVERIFY(QDir().mkpath(m_fk));
    QVERIFY(QDir().mkpath(m_fk2));
    QFile::remove(NaplataDnevnik::putanja());
    QFile::remove(Putanje::iniFajl());
    // The root is removed a few lines above, so its c/bon subfolder has to be created again.
    QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
    podesi();
    m_stampano.clear();

    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15), (4, 0)"));
    // The document counter starts at 20, the value nistaNijePromenjeno() expects as POSLEDNJI.
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11')"));
    Racun15::upisi(db);
}
