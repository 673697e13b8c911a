#pragma once
// Starts outside programs: a program and its argument list, never a shell.
// Tests install a recorder in place of real starts.

#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>

namespace Pokretac {

struct Poziv {
    QString program;
    QStringList argumenti;
    QString folder;
    bool cekaj = false;
    // Added to this program's environment for the started program only
    // ("IME" -> value): how a secret reaches it without a command line or a file.
    QList<QPair<QString, QString>> okruzenje;
};

struct Rezultat {
    bool pokrenut = false;   // the program could be started
    int izlaz = -1;          // exit code when waited for
    QString greska;          // why it could not be started
};

// Starts the program detached (cekaj=false) or waits for it to end
// (cekaj=true, at most `msCekanja`).
Rezultat pokreni(const Poziv& poziv, int msCekanja = 300000);
// Opens an address or a file with the desktop's default program.
Rezultat otvori(const QString& adresa);

class Snimac {
public:
    Snimac();
    ~Snimac();
    QList<Poziv> pozivi;
    Rezultat odgovor{true, 0, {}};
};

} // namespace Pokretac
