/*
 * Seeds the floor's test data row by row through Baza::izvrsi and runs tills as threads, each on
 * its own connection. The seeding helpers return the keys they create, so a test chains them:
 * pocni empties the database and lays the base, racun opens a bill on a table, and stavka adds
 * items that take that bill's table. KasaUNiti runs one job in a thread and keeps any exception as
 * text for zavrsi or its destructor. naKasama releases several tills through a latch, and
 * dokDrugaKasaDrzi pairs a lock held on a table's row with cekajBravu, which watches the server's
 * process list for a blocked statement.
 */
#include "podrska/sala.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "podrska/testbaza.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <QTime>

namespace Sala {

void stolovi(const QSqlDatabase& db, int n)
{
    // Racun 0 marks a table with no open bill; racun below points it at one.
    for (int i = 1; i <= n; ++i)
        Baza::izvrsi(db, QStringLiteral("INSERT INTO sto (Sro, Racun) VALUES (:S, 0)"), {{QStringLiteral("S"), i}});
}

Osnova pocni(const QSqlDatabase& db, int stolova)
{
    TestBaza::isprazni(db);
    stolovi(db, stolova);
    Osnova o;
    o.ana = konobar(db, QStringLiteral("Ana"));
    o.bora = konobar(db, QStringLiteral("Bora"));
    o.kafa = artikal(db, QStringLiteral("Kafa"), 150);
    return o;
}

int konobar(const QSqlDatabase& db, const QString& ime, const QString& lozinka)
{
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO konobar (konobar, lozinka, Indikator) VALUES (:I, :L, 0)"),
        {{QStringLiteral("I"), ime}, {QStringLiteral("L"), lozinka}});
    // The key the server gave the new row.
    return q.lastInsertId().toInt();
}

int artikal(const QSqlDatabase& db, const QString& naziv, double cena)
{
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO artikli (Naziv, MPCena, VrstaArtikli) VALUES (:N, :C, 1)"),
        {{QStringLiteral("N"), naziv}, {QStringLiteral("C"), cena}});
    return q.lastInsertId().toInt();
}

int racun(const QSqlDatabase& db, int sto, int konobar, int kasa)
{
    // The number is drawn from the counter, the bill written and the table pointed at it before
    // one commit, so all three land together.
    Transakcija t(db);
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
    // Date and time are fixed, and the bill starts in round 1.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, DatumDokumenta, VremeDokumenta, BrKase, RacunIzdao, STO, Tura)"
        " VALUES (:B, :D, :V, :K, :I, :S, 1)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("D"), QDate(2024, 5, 1)},
         {QStringLiteral("V"), QTime(12, 0)}, {QStringLiteral("K"), kasa},
         {QStringLiteral("I"), konobar}, {QStringLiteral("S"), sto}});
    Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=:B WHERE Sro=:S"),
                 {{QStringLiteral("B"), broj}, {QStringLiteral("S"), sto}});
    t.commit();
    return broj;
}

int stavka(const QSqlDatabase& db, int racun, const Stavka& s)
{
    // The item takes its table from its bill's own row.
    const int sto = broj(db, QStringLiteral("SELECT STO FROM zaduzenje WHERE BrojDokumenta=:B"),
                         {{QStringLiteral("B"), racun}});
    // ImeRobe is a placeholder and StaraCena starts equal to Cena; a null opis is stored as SQL
    // NULL, while an empty but non-null one is stored as an empty string.
    const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, Kolicina, Cena, StaraCena, ImeRobe, KONOBAR,"
        " STO, Tura, Sank, Podeli, Opis) VALUES (:B, :A, :K, :C, :C2, 'x', :KO, :S, :T, :SA, :P, :O)"),
        {{QStringLiteral("B"), racun}, {QStringLiteral("A"), s.artikal}, {QStringLiteral("K"), s.kolicina},
         {QStringLiteral("C"), s.cena}, {QStringLiteral("C2"), s.cena}, {QStringLiteral("KO"), s.konobar},
         {QStringLiteral("S"), sto}, {QStringLiteral("T"), s.tura}, {QStringLiteral("SA"), s.sank},
         {QStringLiteral("P"), s.podeli}, {QStringLiteral("O"), s.opis.isNull() ? QVariant() : QVariant(s.opis)}});
    return q.lastInsertId().toInt();
}

int racunSobe(const QSqlDatabase& db, int brojSobe, int soba)
{
    Transakcija t(db);
    // Same counter as table bills, but the bill lies on no table (STO 0) and records the room's id
    // in SOBA and its number in SOBA_OPIS.
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, STO, SOBA, SOBA_OPIS, Tura) VALUES (:B, 0, :SO, :SB, 1)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("SO"), soba}, {QStringLiteral("SB"), brojSobe}});
    t.commit();
    return broj;
}

int broj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    // QVariant::toInt gives 0 for a null or non-numeric value.
    return Baza::vrednost(db, sql, p).toInt();
}

QString tekst(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    return Baza::vrednost(db, sql, p).toString();
}

KasaUNiti::KasaUNiti(const QString& ime, Posao posao, std::latch* polazak)
    : m_ime(ime), m_posao(std::move(posao)), m_polazak(polazak)
{
    // The thread starts last, after every member is set, since run reads them.
    setObjectName(ime);
    start();
}

KasaUNiti::~KasaUNiti()
{
    // Destroying a QThread that still runs aborts the program, so a stuck till stops it with a
    // message naming the till instead.
    if (!wait(QDeadlineTimer(ROK_MS)))
        qFatal("till %s still running after %d s", qPrintable(m_ime), ROK_MS / 1000);
    // m_kvar is read only after the thread has ended; a failure already returned by zavrsi is not
    // reported a second time.
    if (!m_procitan && !m_kvar.isEmpty())
        QTest::qFail(qPrintable(m_ime + QStringLiteral(": ") + m_kvar), __FILE__, __LINE__);
}

QString KasaUNiti::zavrsi(QDeadlineTimer rok)
{
    // On timeout m_procitan stays false, so the destructor still waits and reports any failure
    // later.
    if (!wait(rok))
        return QStringLiteral("%1: nije završila na vreme").arg(m_ime);
    m_procitan = true;
    return m_kvar.isEmpty() ? QString() : m_ime + QStringLiteral(": ") + m_kvar;
}

void KasaUNiti::run()
{
    bool stigla = false;
    // Arrives at the latch at most once, whichever path reaches it first.
    const auto stigni = [&] {
        if (m_polazak && !stigla) {
            stigla = true;
            m_polazak->arrive_and_wait();
        }
    };
    try {
        QSqlDatabase veza = TestBaza::jos(m_ime);
        // Arriving only after connecting keeps connection time out of the moment the tills start
        // together.
        stigni();
        m_posao(veza);
        veza.close();
    } catch (const BazaGreska& e) {
        m_kvar = e.poruka();
    } catch (const std::exception& e) {
        m_kvar = QString::fromUtf8(e.what());
    } catch (...) {
        m_kvar = QStringLiteral("nepoznat izuzetak");
    }
    stigni();   // a till that could not connect must not hold the others
    // veza went out of scope with the try block, so no handle keeps these connections in use when
    // they are removed; "_brojaci" is the one the device counters open beside it.
    QSqlDatabase::removeDatabase(m_ime + QStringLiteral("_brojaci"));
    QSqlDatabase::removeDatabase(m_ime);
}

std::unique_ptr<KasaUNiti> uNiti(const QString& ime, KasaUNiti::Posao posao)
{
    return std::make_unique<KasaUNiti>(ime, std::move(posao));
}

QStringList naKasama(int broj, const std::function<void(int, const QSqlDatabase&)>& posao, int ms)
{
    // The latch counts every till, so none runs posao before all have connected.
    std::latch polazak(broj);
    std::vector<std::unique_ptr<KasaUNiti>> kase;
    // posao is captured by reference; it stays valid because every till is joined by zavrsi or by
    // its destructor when kase goes out of scope, and kase, declared after the latch, is destroyed
    // before it.
    for (int k = 0; k < broj; ++k)
        kase.push_back(std::make_unique<KasaUNiti>(QStringLiteral("kasa%1").arg(k),
            [&posao, k](const QSqlDatabase& veza) { posao(k, veza); }, &polazak));
    // One deadline for all tills: `ms` counts from here, not per till.
    const QDeadlineTimer rok(ms);
    QStringList kvarovi;
    for (auto& k : kase)
        if (const QString kvar = k->zavrsi(rok); !kvar.isEmpty())
            kvarovi << kvar;
    return kvarovi;
}

bool cekajBravu(const QSqlDatabase& db, int ms, int koliko)
{
    QElapsedTimer sat;
    sat.start();
    while (sat.elapsed() < ms) {
        // Counts other sessions of the same schema running a statement for over 300 ms, taken as
        // waiting on a lock; polled every 20 ms.
        const int ceka = broj(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()"
            " AND DB = DATABASE() AND COMMAND IN ('Query', 'Execute') AND TIME_MS > 300"));
        if (ceka >= koliko)
            return true;
        QThread::msleep(20);
    }
    return false;
}

QString dokDrugaKasaDrzi(const QSqlDatabase& db, int sto, const QStringList& promena,
                         KasaUNiti::Posao posao)
{
    const QString ime = QStringLiteral("drzi_sto");
    QString ishod;
    {
        // A connection of its own, so its lock and transaction stay apart from `db` and from the
        // waiting till.
        QSqlDatabase druga = TestBaza::jos(ime);
        Transakcija t(druga);
        // FOR UPDATE holds the table's row until the commit, and `promena` runs inside the same
        // transaction.
        Baza::izvrsi(druga, QStringLiteral("SELECT Racun FROM sto WHERE Sro=:S FOR UPDATE"), {{QStringLiteral("S"), sto}});
        for (const QString& sql : promena)
            Baza::izvrsi(druga, sql);
        KasaUNiti kasa(QStringLiteral("ceka_sto"), std::move(posao));
        // Watched from `db`; whatever the outcome, the commit that follows releases the row so the
        // till can go on.
        if (!cekajBravu(db))
            ishod = QStringLiteral("druga kasa nije čekala na sto %1").arg(sto);
        t.commit();
        const QString kvar = kasa.zavrsi();
        // A till's failure replaces the message that it never waited.
        if (!kvar.isEmpty())
            ishod = kvar;
        druga.close();
    }
    // The scope has ended the handle and the transaction, so the connection is no longer in use
    // when it is removed.
    QSqlDatabase::removeDatabase(ime);
    return ishod;
}

int dugmeArtikla(const QSqlDatabase& db, const QString& naziv)
{
    return broj(db, QStringLiteral("SELECT d.rbr FROM dugme d JOIN artikli a ON a.rbr = d.SifraArtikla WHERE a.Naziv = :N"),
                {{QStringLiteral("N"), naziv}});
}

} // namespace Sala
