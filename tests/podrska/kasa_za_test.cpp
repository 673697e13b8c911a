/*
 * Sets up a test program as a till has it: the data folder and Windows root placed under the
 * temporary folder, the test database opened and the data module opened on its connection
 * settings, then the clock fixed and pauses skipped only where the Izbor asks.
 */
#include "kasa_za_test.h"

#include "platforma/izvestaj.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/test_folderi.h"
#include "podrska/testbaza.h"

#include <QDir>
#include <QtGlobal>

namespace TestKasa {

bool pripremi(const QTemporaryDir& dir, std::unique_ptr<TDM>& dm, const Izbor& izbor, QSqlDatabase* db)
{
    if (!dir.isValid()) {
        qWarning("TestKasa: the temporary folder was not made: %s", qPrintable(dir.errorString()));
        return false;
    }
    // An empty `podaci` makes the temporary folder itself the data folder.
    Putanje::postaviPodatke(izbor.podaci.isEmpty() ? dir.path() : dir.filePath(izbor.podaci));
    Putanje::postaviKoren(dir.filePath(izbor.koren));
    if (izbor.izvestaji)
        Izvestaj::postaviFolder(QDir(TestBaza::izvor(QStringLiteral("/../izvestaji"))).absolutePath());
    const QSqlDatabase veza = TestBaza::otvori();
    if (db)
        *db = veza;
    dm.reset(new TDM);
    dm->otvori(TestBaza::veza());
    if (izbor.sada.isValid())
        Sat::postavi(izbor.sada);
    if (izbor.preskociPauze)
        Sat::preskociPauze(true);
    return true;
}

} // namespace TestKasa
