/*
 * Kasa writes sales on its own named connections, one per thread, each with its own lock-wait
 * bound, and removes them all when destroyed. Test fills a house for the counting tests, makes a
 * whole plain count of the kept sums with triggers rebuilt, and compares a count's result with it
 * table by table.
 */
#include "podrska/brojanje_okvir.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "podrska/testbaza.h"

#include <QtTest>

namespace BrojanjeOkvir {

Kasa::Kasa(const QString& ime, int broj, int cekanje) : m_ime(ime), m_broj(broj), m_cekanje(cekanje)
{
    otvori(m_ime);
}

Kasa::~Kasa()
{
    // Only the constructing thread's connection is closed here; the others are just removed from
    // the registry.
    for (const QString& ime : std::as_const(m_imena)) {
        if (ime == m_ime)
            QSqlDatabase::database(ime, false).close();
        QSqlDatabase::removeDatabase(ime);
    }
}

QString Kasa::prodaj(bool kaoAkcija)
{
    // A connection is tied to the thread that opened it, so another thread gets a name of its own
    // made from its thread pointer.
    const QString ime = QThread::currentThread() == m_nit
                            ? m_ime
                            : m_ime + QString::number(quintptr(QThread::currentThread()));
    if (!m_imena.contains(ime))
        otvori(ime);
    const QSqlDatabase db = QSqlDatabase::database(ime, false);
    // The number is raised before use, so the first bill is broj + 1; for bill 41 the item is
    // article 12, the waiter is 3 and the table is 7.
    ++m_broj;
    const QString sifra = QString::number(m_broj % 30 + 1);
    const auto upisi = [&] {
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes,"
            " RacunNaplatio, STO, Naplaceno) VALUES (%1, '2026-12-10', '21:30:00', '2026-12-10 21:30:00', 120, 120,"
            " %2, %3, 1)").arg(m_broj).arg(m_broj % 3 + 1).arg(m_broj % 7 + 1));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
            " VALUES (%1, %2, 1, 120, %3, 1)").arg(m_broj).arg(sifra).arg(m_broj % 7 + 1));
        Baza::izvrsi(db, QStringLiteral(
            "INSERT INTO promet (SifraRobe, DatumDok, Cena, IzlazKol, TipDok) VALUES (%1, '2026-12-10', 120, 1, 1)")
                         .arg(sifra));
    };
    if (kaoAkcija) {
        const Baza::Ishod i = Baza::akcija(db, QStringLiteral("nije upisano"), upisi);
        // A written action gives empty text; one held off by a restore gives the fixed restore
        // message; any other failure gives the action's message and the server error.
        return i.ok ? QString() : i.vracanje ? Baza::PORUKA_VRACANJE : i.poruka + QLatin1Char(' ') + i.greska;
    }
    // Outside an action, a failed statement's BazaGreska becomes the returned message and stops
    // the later inserts.
    try {
        upisi();
    } catch (const BazaGreska& e) {
        return e.poruka();
    }
    return {};
}

void Kasa::otvori(const QString& ime)
{
    QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
    // Both timeouts take the same number of seconds, the lock wait and the wait for a metadata
    // lock.
    Baza::izvrsi(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, lock_wait_timeout = %1")
                         .arg(m_cekanje));
    // The name is recorded so prodaj does not open it again and the destructor removes it.
    m_imena << ime;
}

// Bills, items and movements of ten months where one article (7, the
// house's beer) holds nine rows in ten; every movement entered at ten on
// its day (the daily book carries over what was entered before its day).
void Test::kucaVrucegArtikla()
{
    // 1200 bills spread over 300 days from 2025-12-01, with times stepping by 37 seconds and
    // wrapping at a day.
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, UNETO, Ukupno, Kes, RacunNaplatio,"
        " STO, Naplaceno) SELECT seq, '2025-12-01' + INTERVAL seq % 300 DAY, SEC_TO_TIME(seq * 37 % 86400),"
        " TIMESTAMP('2025-12-01' + INTERVAL seq % 300 DAY, SEC_TO_TIME(seq * 37 % 86400)), 300, 300, 1 + seq % 3,"
        " 1 + seq % 20, 1 FROM seq_1_to_1200"));
    // Nine items in ten are article 7.
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, STO, Naplaceno)"
        " SELECT 1 + seq % 1200, IF(seq % 10 = 0, 1 + seq % 30, 7), 1 + seq % 3, 100 + seq % 7, 1 + seq % 20, 1"
        " FROM seq_1_to_3000"));
    // Rows with seq % 10 = 1 are entries (UlazKol 40, TipDok 100) and the rest are exits (TipDok
    // 200); the rows with seq % 10 = 0 are spread over articles 1 to 30.
    Baza::izvrsi(m_db, QStringLiteral(
        "INSERT INTO promet (SifraRobe, DatumDok, VremeUneto, Cena, KnjigovCena, UsluznaKolicina, UlazKol, IzlazKol,"
        " TipDok) SELECT IF(seq % 10 = 0, 1 + seq % 30, 7), '2025-12-01' + INTERVAL seq % 300 DAY,"
        " TIMESTAMP('2025-12-01' + INTERVAL seq % 300 DAY, '10:00:00'), 100 + seq % 7, 50 + seq % 3, 1,"
        " IF(seq % 10 = 1, 40, 0), IF(seq % 10 = 1, 0, 1), IF(seq % 10 = 1, 100, 200) FROM seq_1_to_3000"));
}

QString Test::prebrojano()
{
    bezOkidaca(TestBaza::imeBaze());
    // While cela lives, a slice holds 2^40 rows, so the rebuild counts each sum in one slice; the
    // old size comes back when the function returns.
    Kriske cela(qint64(1) << 40);
    Shema::obnoviOkidace(m_db);
    return otisakSaberen();
}

void Test::kaoPrebrojano(const QString& posle)
{
    // Each token of posle must occur in the plain count and both lists must have equal length; the
    // message lists the tokens of posle that are missing.
    const QStringList p = posle.split(QLatin1Char(' '));
    const QStringList c = prebrojano().split(QLatin1Char(' '));
    QStringList razlika;
    for (const QString& t : p)
        if (!c.contains(t))
            razlika << t;
    QVERIFY2(razlika.isEmpty() && p.size() == c.size(), qPrintable(razlika.join(QLatin1Char(' '))));
}

} // namespace BrojanjeOkvir
