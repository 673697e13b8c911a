/*
 * Sets up the payment-screen tests. pripremi runs once: it fixes the till folders and clock and
 * opens the test connection. pocni runs before each test: it empties the database, the gateway
 * folder and the journal, writes the ini passwords, resets the process-wide settings and sales
 * state, and puts bill 15 on table 3. ekran opens the single screen instance for bill 15 with the
 * scope and round held in the sales state. The readers return a query's first value as read, as an
 * int, or as an amount in para.
 */
#include "podrska/naplata_ekran_okvir.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/putanje.h"
#include "podrska/kasa_za_test.h"
#include "podrska/racun15.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

TFNaplata* NaplataEkranOkvir::ekran()
{
    const StanjeProdaje& s = STANJE();
    TFNaplata* f = TFNaplata::instanca();
    // The scope and the round come from the sales state that pocni set, so a test that needs
    // another scope changes it there before calling ekran.
    f->pripremi(db, RACUN, s.SSEL, s.TURADODAJ, NaplataPosao::zaEkran(db, RACUN, s.SSEL, s.TURADODAJ));
    f->show();
    return f;
}

void NaplataEkranOkvir::pripremi()
{
    QVERIFY(TestKasa::pripremi(m_dir, {.podaci = QStringLiteral("dom"), .koren = QStringLiteral("koren"),
                                       .sada = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)),
                                       .preskociPauze = true}, &db));
    m_fk = m_dir.filePath(QStringLiteral("fk1"));
}

void NaplataEkranOkvir::pocni()
{
    TestBaza::isprazni(db);
    // The gateway folder is emptied and made again, so fajlovi lists only what this test
    // delivered.
    QDir(m_fk).removeRecursively();
    QVERIFY(QDir().mkpath(m_fk));
    // The payment journal file is removed, so no test sees lines left by the one before.
    QFile::remove(NaplataDnevnik::putanja());
    QVERIFY(QDir().mkpath(Putanje::koren() + QStringLiteral("/c/bon")));
    {
        IniFajl ini(Putanje::iniFajl());
        ini.upisi(QStringLiteral("INT_LOZINKA"), QStringLiteral("txt"), QStringLiteral("1"));
        ini.upisi(QStringLiteral("FP600_LOZINKA"), QStringLiteral("txt"), QStringLiteral("0000"));
        QVERIFY(ini.sacuvaj());
    }

    // PODESAVANJA and STANJE are shared by the whole process. Every field the tests rely on is set
    // again here, so a change made by one test does not reach the next.
    Podesavanja& p = PODESAVANJA();
    p.TIPKASA = QStringLiteral("2");
    p.BEZGOTOVIN_RAC_POM = QStringLiteral("0");
    p.GLAVNA_KNJIGA_POM = QStringLiteral("0");
    p.PUTANJA_FK = m_fk;
    p.KALKULATOR_NAPLATA_POM = QStringLiteral("0");
    p.RACUN_PONOVI = QStringLiteral("1");
    p.VIP_KARTICA_POM = QStringLiteral("1");
    p.DOSTAVA_WWW_POM = QStringLiteral("2");
    p.NEFISKALNI = QStringLiteral("0");
    p.NA_CEKANJU_POM = QStringLiteral("1");
    p.PRINT_CEKANJE_POM = QStringLiteral("0");
    p.DOSTAVA_POM = QStringLiteral("1");
    p.VOZACI_KUSUR_POM = QStringLiteral("1");
    p.STAMPAJ_DOSTAVA_POM = QStringLiteral("0");
    StanjeProdaje& s = STANJE();
    s.BROJSTOLA = STO;
    s.BROJKASA = QStringLiteral("1");
    s.KONOBAR_POM = KONOBAR;
    s.KONOBAR = QStringLiteral("Marko");
    s.SSEL = Opseg::CeoRacun;
    s.TURADODAJ = 0;

    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1)"));
    Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (3, 15)"));
    // The counter is set to the value held in POSLEDNJI.
    Baza::izvrsi(db, QStringLiteral("UPDATE broj SET Zadyzenje = 20"));
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO konobar (rbr, konobar, lozinka) VALUES (1, 'Marko', '11'), (2, 'Pera', '55')"));
    Racun15::upisi(db);
}

QVariant NaplataEkranOkvir::vrednost(const QString& sql)
{
    return Baza::vrednost(db, sql);
}

int NaplataEkranOkvir::broj(const QString& sql)
{
    return vrednost(sql).toInt();
}

qint64 NaplataEkranOkvir::pare(const QString& sql)
{
    // The value is read as a double and turned into whole para by Formati::uPare, so amounts are
    // compared as integers.
    return Formati::uPare(vrednost(sql).toDouble());
}

void NaplataEkranOkvir::tapni(QPushButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

QStringList NaplataEkranOkvir::fajlovi() const
{
    return QDir(m_fk).entryList(QDir::Files, QDir::Name);
}
