#pragma once
// Master and detail queries kept in step: when a screen's master query moves
// to another row, the detail is run again with parameters taken from that
// row.  Each screen owns its query instances and calls osvezi() when its
// master's current row changes; the data module never writes into another
// screen's controls (screens react to their own grids).

#include "kod/baza/upit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace MasterDetalj {

struct Parametar {
    QString parametar;   // detail's parameter
    QString kolona;      // master's column
    bool kaoTekst = false;
};

struct Veza {
    QString master;        // the query whose current row gives the parameters
    QString detalj;
    QList<Parametar> parametri;
    // Parameters the screen supplies itself (dates of its pickers).
    QStringList odEkrana;
    // Other queries whose change also refreshes the detail; the parameters
    // still come from `master`'s current row.
    QStringList okidaci;
};

// Every master-detail pair of the program.
const QList<Veza>& veze();
// The pair of `master` and `detalj` (names without regard to case), or nullptr.
const Veza* nadji(const QString& master, const QString& detalj);
// The details that a change of `upit` refreshes (as master or as trigger).
QList<const Veza*> detaljiOd(const QString& upit);

// Runs `detalj` again for the master's current row: parameters from the
// row's columns, plus `odEkrana` (names as the detail's parameters).  A
// master without a current row closes the detail.  Throws BazaGreska, and
// std::out_of_range for an unknown pair or a missing screen parameter.
void osvezi(const QSqlDatabase& db, const Upit& master, Upit& detalj, const QVariantMap& odEkrana = {});

} // namespace MasterDetalj
