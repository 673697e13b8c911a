#include "podrska/sala.h"

#include "kod/baza/baza.h"
#include "kod/baza/brojaci.h"
#include "podrska/testbaza.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTime>

namespace Sala {

void stolovi(const QSqlDatabase& db, int n)
{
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
    Transakcija t(db);
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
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
    const int sto = broj(db, QStringLiteral("SELECT STO FROM zaduzenje WHERE BrojDokumenta=:B"),
                         {{QStringLiteral("B"), racun}});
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
    const int broj = Brojaci::sledeciBroj(db, BrojDokumenta::Zadyzenje);
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO zaduzenje (BrojDokumenta, STO, SOBA, SOBA_OPIS, Tura) VALUES (:B, 0, :SO, :SB, 1)"),
        {{QStringLiteral("B"), broj}, {QStringLiteral("SO"), soba}, {QStringLiteral("SB"), brojSobe}});
    t.commit();
    return broj;
}

int broj(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    return Baza::vrednost(db, sql, p).toInt();
}

QString tekst(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    return Baza::vrednost(db, sql, p).toString();
}

std::unique_ptr<QThread> uNiti(const QString& ime, std::function<void(const QSqlDatabase&)> posao)
{
    std::unique_ptr<QThread> nit(QThread::create([ime, posao] {
        {
            QSqlDatabase veza = TestBaza::jos(ime);
            posao(veza);
            veza.close();
        }
        QSqlDatabase::removeDatabase(ime);
    }));
    nit->start();
    return nit;
}

bool cekajBravu(const QSqlDatabase& db, int ms)
{
    QElapsedTimer sat;
    sat.start();
    while (sat.elapsed() < ms) {
        const int ceka = broj(db, QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()"
            " AND DB = DATABASE() AND COMMAND IN ('Query', 'Execute') AND TIME_MS > 300"));
        if (ceka > 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

bool dokDrugaKasaDrzi(const QSqlDatabase& db, int sto, const QStringList& promena,
                      std::function<void(const QSqlDatabase&)> posao)
{
    const QString ime = QStringLiteral("drzi_sto");
    bool cekala = false;
    {
        QSqlDatabase druga = TestBaza::jos(ime);
        Transakcija t(druga);
        Baza::izvrsi(druga, QStringLiteral("SELECT Racun FROM sto WHERE Sro=:S FOR UPDATE"), {{QStringLiteral("S"), sto}});
        for (const QString& sql : promena)
            Baza::izvrsi(druga, sql);
        auto nit = uNiti(QStringLiteral("ceka_sto"), std::move(posao));
        cekala = cekajBravu(db);
        t.commit();
        nit->wait();
        druga.close();
    }
    QSqlDatabase::removeDatabase(ime);
    return cekala;
}

} // namespace Sala
