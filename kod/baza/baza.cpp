#include "kod/baza/baza.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

BazaGreska::BazaGreska(const QString& poruka, int kod, const QString& sql)
    : std::runtime_error(poruka.toStdString()), m_poruka(poruka), m_sql(sql), m_kod(kod)
{
}

namespace {

int brojGreske(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void Baza::baci(const QSqlError& e, const QString& sql)
{
    QString tekst = e.databaseText();
    if (tekst.isEmpty())
        tekst = e.text();
    if (tekst.isEmpty())
        tekst = e.driverText();
    throw BazaGreska(tekst, brojGreske(e), sql);
}

using Baza::baci;

namespace Baza {

QSqlDatabase otvori(const QString& ime, const PostavkeVeze& p)
{
    QSqlDatabase db = QSqlDatabase::contains(ime) ? QSqlDatabase::database(ime, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ime);
    if (db.isOpen())
        db.close();
    if (!db.isValid())
        throw BazaGreska(QStringLiteral("Upravljački program QMYSQL nije dostupan (paket libqt6sql6-mysql)."));
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setDatabaseName(p.baza);
    db.setUserName(p.korisnik);
    db.setPassword(p.lozinka);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS=1"));
    if (!db.open())
        baci(db.lastError(), QString());
    podesiSesiju(db);
    return db;
}

void podesiSesiju(QSqlDatabase& db)
{
    izvrsi(db, QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"));
    izvrsi(db, QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    izvrsi(db, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    const int lc = vrednost(db, QStringLiteral("SELECT @@lower_case_table_names")).toInt();
    if (lc != 1) {
        const QString host = db.hostName();
        const int port = db.port();
        db.close();
        throw BazaGreska(QStringLiteral(
            "Server baze %1:%2 razlikuje velika i mala slova u imenima tabela "
            "(lower_case_table_names=%3). Program radi samo sa serverom pokrenutim uz "
            "lower_case_table_names=1.").arg(host).arg(port).arg(lc));
    }
}

QSqlDatabase druga(const QSqlDatabase& glavna, const QString& ime)
{
    if (QSqlDatabase::contains(ime)) {
        QSqlDatabase db = QSqlDatabase::database(ime, false);
        if (db.isOpen() && db.hostName() == glavna.hostName() && db.port() == glavna.port()
            && db.databaseName() == glavna.databaseName() && db.userName() == glavna.userName())
            return db;
        db.close();
        QSqlDatabase::removeDatabase(ime);
    }
    QSqlDatabase db = QSqlDatabase::cloneDatabase(glavna, ime);
    if (!db.open())
        baci(db.lastError(), QString());
    podesiSesiju(db);
    return db;
}

QSqlQuery izvrsi(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (parametri.isEmpty()) {
        if (!q.exec(sql))
            baci(q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql))
        baci(q.lastError(), sql);
    for (auto it = parametri.cbegin(); it != parametri.cend(); ++it) {
        const QString ime = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        q.bindValue(ime, it.value());
    }
    if (!q.exec())
        baci(q.lastError(), sql);
    return q;
}

QVariant vrednost(const QSqlDatabase& db, const QString& sql, const QVariantMap& parametri)
{
    QSqlQuery q = izvrsi(db, sql, parametri);
    if (q.next())
        return q.value(0);
    return QVariant();
}

int promenjeno(const QSqlQuery& q)
{
    return q.numRowsAffected();
}

} // namespace Baza

Transakcija::Transakcija(const QSqlDatabase& db) : m_db(db)
{
    if (!m_db.transaction())
        baci(m_db.lastError(), QStringLiteral("START TRANSACTION"));
    m_aktivna = true;
}

Transakcija::~Transakcija()
{
    if (m_aktivna)
        m_db.rollback();
}

void Transakcija::commit()
{
    if (!m_aktivna)
        return;
    m_aktivna = false;
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        baci(e, QStringLiteral("COMMIT"));
    }
}

void Transakcija::rollback()
{
    if (!m_aktivna)
        return;
    m_aktivna = false;
    m_db.rollback();
}
