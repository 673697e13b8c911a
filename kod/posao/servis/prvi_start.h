#pragma once
// The first start of a till on the private database server the installer
// (`./run`) started: the schema and the two login identities, the demo
// house (unless an empty database is asked for), the till's counter row,
// the folders the settings name, the file of first passwords and staff
// codes, and last the complete settings file.
//
// It runs only while the data folder has no settings file: a till that has
// one (and with it perhaps a database on another server) is never touched.
// The connection comes from the server's own folder (files `port` and
// `konto`, see skripte/mariadb.sh), so nothing but that server is reached.

#include <QString>
#include <QStringList>

namespace PrviStart {

// The file of first passwords and codes in the data folder (mode 0600).
QString tajniFajl();

struct Zahtev {
    QString serverFolder;                    // the private server's folder
    QString baza = QStringLiteral("lotvar");
    int brojKase = 1;
    bool demo = true;                        // false: an empty database for a real site
};

struct Rezultat {
    bool ok = false;
    QString greska;          // why it stopped (ok false)
    QStringList poruke;      // what to tell the installer at the end
    bool posadjeno = false;  // the demo house went in
};

Rezultat pokreni(const Zahtev& z);

} // namespace PrviStart
