#pragma once
// What a test program sets up first, as a till has it: a data folder (the
// settings file's folder) and the Windows root under a temporary folder,
// this program's database made and the data module open on it, and where
// asked the clock fixed, the pauses skipped and this clone's report
// templates.

#include "kod/baza/kod_dm.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace TestKasa {

struct Izbor {
    QString podaci;                             // under the folder; empty: the folder itself
    QString koren = QStringLiteral("win");      // the Windows root, under the folder
    QDateTime sada;                             // invalid: the clock runs
    bool preskociPauze = false;
    bool izvestaji = false;                     // report templates from izvestaji/
};

// Call in initTestCase: QVERIFY(TestKasa::pripremi(m_dir, m_dm, {...})).
// `db`, when given, gets the test's connection.  Returns false (with a
// warning) when the temporary folder is not there; a database that cannot
// be made throws, as TestBaza::otvori does.
bool pripremi(const QTemporaryDir& dir, std::unique_ptr<TDM>& dm, const Izbor& izbor = {},
              QSqlDatabase* db = nullptr);

} // namespace TestKasa
