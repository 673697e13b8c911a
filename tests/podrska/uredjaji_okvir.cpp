/*
 * Implements the receipt-file test helpers: reading expected and produced files, splitting
 * records, building item and payment rows, and preparing a till's folders, database and clock.
 * pripremi runs once per program and sets m_koren, m_fk and db, which pocni then uses before every
 * case; zavrsi undoes pocni's clock settings after each case.
 */
#include "podrska/uredjaji_okvir.h"

#include "kod/baza/baza.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QFile>
#include <QtTest>

QByteArray UredjajiOkvir::ocekivano(const QString& ime)
{
    // The name is appended to the golden folder of the test source tree, so it may hold a
    // subfolder path.
    QFile f(TestBaza::izvor(QStringLiteral("/golden/")) + ime);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(ime));
    return f.readAll();
}

QByteArray UredjajiOkvir::procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList UredjajiOkvir::redovi(const QByteArray& b)
{
    // A file lacking the final CR LF becomes one marker row, so a row-by-row comparison fails
    // visibly.
    if (!b.endsWith("\r\n"))
        return {QStringLiteral("<no CR LF at the end>")};
    QStringList l = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty string; removing the last leaves just the
    // two records.
    l.removeLast();
    return l;
}

QStringList UredjajiOkvir::sadrzajFoldera(const QString& folder)
{
    // Sorting by name keeps the list independent of the order the file system returns.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

HcpStavka UredjajiOkvir::s(int sifra, const QString& naziv, const QString& tarifa, double cena, double kolicina)
{
    HcpStavka r;
    r.sifra = sifra;
    r.naziv = naziv;
    r.tarifa = tarifa;
    r.cena = cena;
    r.kolicina = kolicina;
    return r;
}

HcpPlacanje UredjajiOkvir::pl(qint64 gotovina, qint64 cek, qint64 kartica)
{
    HcpPlacanje p;
    p.gotovina = gotovina;
    p.cek = cek;
    p.kartica = kartica;
    return p;
}

QList<HcpStavka> UredjajiOkvir::intRacun()
{
    return {s(7, "Sendvič sa šunkom i sirom", "3", 250, 2), s(12, "Kafa;espresso", "1", 120.5, 1),
            s(40, "Sok\r\nod jabuke", "9", 99.9, 0.5), s(32001, "Kisela voda", "0", 80, 0.25)};
}

QByteArray UredjajiOkvir::bajtovi(const SadrzajFajla& f)
{
    // A refused file still hands back whatever bytes it has; the reason is only logged.
    if (!f.ok())
        qWarning("%s", qPrintable(f.greska));
    return f.bajtovi;
}

int UredjajiOkvir::eiBon(int kasa)
{
    return Baza::vrednost(db, QStringLiteral("SELECT EIBon FROM cmd WHERE Broj_Kase = :K"),
                          {{QStringLiteral("K"), kasa}})
        .toInt();
}

void UredjajiOkvir::pripremi()
{
    QVERIFY(m_dir.isValid());
    Putanje::postaviPodatke(m_dir.filePath(QStringLiteral("dom")));
    m_koren = m_dir.filePath(QStringLiteral("koren"));
    Putanje::postaviKoren(m_koren);
    m_fk = m_koren + QStringLiteral("/c/fk");
    db = TestBaza::otvori();
}

void UredjajiOkvir::pocni()
{
    TestBaza::isprazni(db);
    Baza::izvrsi(db, QStringLiteral("INSERT INTO cmd (Broj_Kase) VALUES (1), (2)"));
    // The whole root is deleted and both folders made again, so no file from an earlier case is
    // left behind.
    QDir(m_koren).removeRecursively();
    QVERIFY(QDir().mkpath(m_fk));
    QVERIFY(QDir().mkpath(m_koren + QStringLiteral("/c/bon")));
    Sat::preskociPauze(true);
    // A fixed clock lets the dates and times written into receipt files match the expected files.
    Sat::postavi(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 3)));
}

void UredjajiOkvir::zavrsi()
{
    Sat::preskociPauze(false);
    Sat::postavi(QDateTime());
}
