#pragma once
// Database access shared by every screen: session set-up, checked statements
// with named parameters, one RAII transaction per action.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

// Connection settings, read from Lotvar.ini (see TDM).
struct PostavkeVeze {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString baza = QStringLiteral("lotvar");
    QString korisnik = QStringLiteral("root");
    QString lozinka;
};

// A failed statement.  `kod` is the server's error number (1205 lock wait,
// 1213 deadlock, ...), 0 when unknown.
class BazaGreska : public std::runtime_error {
public:
    BazaGreska(const QString& poruka, int kod = 0, const QString& sql = QString());
    QString poruka() const { return m_poruka; }
    QString sql() const { return m_sql; }
    int kod() const { return m_kod; }
    // Deadlock or lock wait timeout: nothing was done, the user may try again.
    bool zakljucavanje() const { return m_kod == 1205 || m_kod == 1213; }
private:
    QString m_poruka;
    QString m_sql;
    int m_kod;
};

namespace Baza {

// Opens a QMYSQL connection under `ime` and sets its session up: utf8mb4,
// strict mode without ONLY_FULL_GROUP_BY and ANSI_QUOTES, READ COMMITTED.
// Refuses a server whose table names are case-sensitive.  Throws BazaGreska.
QSqlDatabase otvori(const QString& ime, const PostavkeVeze& p);

// The same session settings on an already opened connection.
void podesiSesiju(QSqlDatabase& db);

// A second connection to the same server and database (own transactions),
// created on first use under `ime` and opened with the same session set-up.
QSqlDatabase druga(const QSqlDatabase& glavna, const QString& ime);

// Prepares `sql`, binds `parametri` by name (":S" or "S" keys), executes.
// Throws BazaGreska on failure; the query is positioned before the first row.
QSqlQuery izvrsi(const QSqlDatabase& db, const QString& sql,
                 const QVariantMap& parametri = {});

// Throws the driver's error of a failed statement as BazaGreska (server
// error number kept).
[[noreturn]] void baci(const QSqlError& e, const QString& sql);

// Runs `sql` and returns the first column of the first row (invalid when none).
QVariant vrednost(const QSqlDatabase& db, const QString& sql,
                  const QVariantMap& parametri = {});

// Rows the last statement touched.  Connections are opened with
// CLIENT_FOUND_ROWS, so an UPDATE counts the rows its WHERE matched even when
// a value did not change: a guarded update ("... AND Storno=0") that returns
// 0 means the row was not in the expected state.
int promenjeno(const QSqlQuery& q);

} // namespace Baza

// One explicit transaction per action.  Rolls back unless commit() was
// called; never spans a user's tap or a dialog.
class Transakcija {
public:
    explicit Transakcija(const QSqlDatabase& db);
    ~Transakcija();
    Transakcija(const Transakcija&) = delete;
    Transakcija& operator=(const Transakcija&) = delete;
    void commit();
    void rollback();
    bool aktivna() const { return m_aktivna; }
private:
    QSqlDatabase m_db;
    bool m_aktivna = false;
};

// The runner of every action (one transaction, retries, refusals).
#include "kod/baza/akcija.h"
