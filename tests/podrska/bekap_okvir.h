#pragma once
// What the backup and restore programs of the full house share
// (tst_bekap, tst_bekap_fajl, tst_bekap_citanje, tst_bekap_baze): the house
// filled and its dump made once, the articles every test starts from, and
// what they read of the live database and its neighbours.

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"
#include "podrska/kuca_bekapa.h"
#include "podrska/testbaza.h"

#include <QSqlQuery>
#include <QtTest>

#include <sys/resource.h>

class BekapOkvir : public KucaBekapa::Test {
protected:
    // The articles' names, in order.
    QString nazivi()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT GROUP_CONCAT(Naziv ORDER BY rbr) FROM artikli"));
        q.next();
        return q.value(0).toString();
    }

    // The connection's session set-up.
    QString sesija()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral(
            "SELECT CONCAT_WS('|', @@session.time_zone, @@session.sql_mode, @@session.character_set_client,"
            " @@session.tx_isolation, @@session.unique_checks, @@session.foreign_key_checks)"));
        q.next();
        return q.value(0).toString();
    }
    // The dump of the full house (made once).
    QByteArray m_dump;

    // A database of the same family beside the live one (an archive, a
    // name a restore once used): a table with rows.
    QString susedna(const QString& sufiks)
    {
        const QString ime = TestBaza::imeBaze() + sufiks;
        TestBaza::ukloniBazu(m_db, ime);
        Baza::izvrsi(m_db, QStringLiteral("CREATE DATABASE `%1`").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("CREATE TABLE `%1`.t (a INT PRIMARY KEY, b VARCHAR(20))").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("INSERT INTO `%1`.t VALUES (1, 'arhiva'), (2, 'stara godina')").arg(ime));
        // Names a file may write unquoted after the database's name.
        Baza::izvrsi(m_db, QStringLiteral("CREATE SEQUENCE `%1`.`1s` START WITH 1000").arg(ime));
        Baza::izvrsi(m_db, QStringLiteral("CREATE TABLE `%1`.`1t` (a INT PRIMARY KEY)").arg(ime));
        return ime;
    }
    // Its tables' checksums ("" when the database is gone).
    QString otisakBaze(const QString& ime)
    {
        QStringList r;
        QSqlQuery t = Baza::izvrsi(m_db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES"
                                                        " WHERE TABLE_SCHEMA = :B ORDER BY TABLE_NAME"),
                                   {{QStringLiteral("B"), ime}});
        while (t.next()) {
            QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(ime, t.value(0).toString()));
            q.next();
            r << t.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        }
        return r.join(QLatin1Char(' '));
    }
    // The full house's dump written as `ime` (with `ispred` before it).
    QString dumpKuce(const QString& ime, const QByteArray& ispred = QByteArray())
    {
        const QString fajl = m_dir.filePath(ime);
        upisi(fajl, ispred + m_dump);
        return fajl;
    }
    // The article table's columns.
    QStringList koloneArtikala()
    {
        QSqlQuery q = Baza::izvrsi(m_db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS"
                                                        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'artikli'"
                                                        " ORDER BY COLUMN_NAME"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static long najviseMemorije()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss / 1024;   // MB
    }

    // The test program's initTestCase: the house filled and its dump.
    void pripremiKucu()
    {
        pripremi();
        napuniKucu();
        const BekapPosao::Rezultat r = BekapPosao::napravi(TestBaza::veza(), TestBaza::imeBaze(), QString(),
                                                           m_dir.path() + QLatin1Char('/'), QStringLiteral("kuca.sql"));
        QVERIFY2(r.ok, qPrintable(r.greska));
        m_dump = procitaj(r.fajl);
    }

    // The test program's init: an emptied database with three articles.
    void pocniKucu()
    {
        TestBaza::isprazni(m_db);
        Baza::izvrsi(m_db, QStringLiteral(
            "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, MPCena, Barkod) VALUES"
            " (1, 'Kafa', 1, 120.5, NULL), (2, 'Sok \"Jabuka\"; 0,2', 1, 150, '860'),"
            " (3, 'C:\\\\Put', 2, 99.9, '')"));
    }

    // The test program's cleanup: a failed check leaves no neighbouring
    // database to the next test.
    void pospremiKucu()
    {
        for (const char* s : {"_arhiva", "_stari", "_vracanje", "_#vracanje", "_#stari"})
            TestBaza::ukloniBazu(m_db, TestBaza::imeBaze() + QLatin1String(s));
    }
};
