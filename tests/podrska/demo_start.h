#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class TDM;

// The program's first start on the test database, as ./run does it for a
// newcomer: the data folder in `dom`, the demo house, the settings file and
// the program's data module opened from it.
namespace DemoStart {

struct Rezultat {
    QString greska;             // empty when all went well
    QStringList poruke;         // the printed passwords and codes
    std::unique_ptr<TDM> dm;
};
Rezultat pokreni(const QTemporaryDir& dom);

// The value of the printed line that starts with `pocetak`
// ("Šifra konobara Ana: " -> "1234"); empty when none.
QString vrednost(const QStringList& poruke, const QString& pocetak);

} // namespace DemoStart
