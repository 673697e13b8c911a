#pragma once
// The house the backup and restore tests (tst_bekap, tst_vracanje...) fill,
// and what they read of it.

#include <QByteArray>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "kod/baza/shema.h"

class TDM;

namespace KucaBekapa {

// A house with rows in the tables a restore must not lose: 32 articles
// (one name with a single apostrophe, one that ends in a backslash),
// staff, guest debts, stock movements (their balance kept by triggers), a
// note with every quote, and numbers below zero (a debt written off, stock
// corrections, a cancelled item, a credit note).
void napuni(const QSqlDatabase& db);

// The database as checksums of every table of the schema and its
// triggers' names (the documents' generation left out: a restore moves it
// on).
QString otisak(const QSqlDatabase& db);

// The restore's scratch databases left on the server.
QStringList radneBaze(const QSqlDatabase& db);

// A backup of the test database as it is now into `folder` as `ime`: the
// file (empty, with a warning, when it failed).
QString bekap(const QString& folder, const QString& ime);

// A file's bytes ("<missing>" when it cannot be read) / written whole.
QByteArray procitaj(const QString& put);
void upisi(const QString& put, const QByteArray& sadrzaj);

// What both test programs keep: a folder of their own (the program's data
// folder, its Windows root and the backup folder "bu/" in it), the
// connection to the test database, and the house's helpers on them.
class Test : public QObject {
protected:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;

    // The folders set and the test database opened (initTestCase).
    void pripremi();
    // The restore's scratch databases a failed check left, dropped before
    // the next test (cleanup).
    void ukloniRadneBaze();
    QString folder() const { return m_dir.filePath(QStringLiteral("bu/")); }
    static QByteArray procitaj(const QString& put) { return KucaBekapa::procitaj(put); }
    static void upisi(const QString& put, const QByteArray& sadrzaj) { KucaBekapa::upisi(put, sadrzaj); }
    void napuniKucu() { napuni(m_db); }
    QString otisak() { return KucaBekapa::otisak(m_db); }
    QStringList radneBaze() { return KucaBekapa::radneBaze(m_db); }
    QString bekap(const QString& ime) { return KucaBekapa::bekap(folder(), ime); }
    // A backup taken while the kinds `vrste` of kept sums are marked, as
    // during their count: a restore of it counts them anew after its swap
    // (of the program's own backup otherwise it counts none).  The marks go
    // again once it is made.
    QString bekapUzBrojanje(const QString& ime, const QStringList& vrste = Shema::vrsteZbirova());

    // The triggers of the database `baza`, sorted / all of them dropped.
    QStringList okidaci(const QString& baza);
    void bezOkidaca(const QString& baza);
    // Bills with items, a receipt kept for its repeat and a journal line:
    // the kept sums of sales have rows to count.
    void racuniKuce();
    // The program's start on the test database (the data module as the
    // till opens it), told the database step's stages, and the count of
    // kept sums it left to its own thread waited for; `posle` looks at the
    // data module before it closes.
    void startKase(const Shema::Korak& korak = {}, const std::function<void(TDM&)>& posle = {});
    // Every table with its pending changes folded into the kept sums.
    QString otisakSaberen();
    // Every kept sum as a plain count of the rows gives it (the triggers
    // dropped and made again, the sums counted anew, compared).
    void sumeKaoPrebrojane();
    // A scratch database as a restore makes it: marked, its tables made by
    // the schema step when `tabele`.
    void radnaBaza(const QString& baza, bool tabele);
    // The file `d` written as `ime` and restored over the house changed
    // since (a waiter deleted): refused for `razlog`, the house as it was.
    void odbijen(const QString& ime, const QByteArray& d, const QString& razlog);
    // The file's block of the table `t` (its definition and rows) taken
    // out, as a backup made before the table was there lacks it.
    static void bezTabele(QByteArray& d, const QString& t);
    // The folder claims, "Racunar:Folder=BrojKase" joined by commas.
    QString zauzeca();
};

} // namespace KucaBekapa
