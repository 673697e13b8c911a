#pragma once
// The administrator's tools that change the database as a whole: the
// schema upgrade of an older database ("DB update" of the login form and
// the shorter "Alter DB" of the service screen), the deletion of the
// turnover ("Brisanje prometa") and the switch of the VAT regime.
//
// The upgrade adds the tables and columns the program uses, each with the
// definition the schema (kod/baza/shema) makes a new database with; on a
// database that already has them it changes nothing, so it may run again.
// Structure statements commit on the server at once: they run outside any
// transaction, and what came before a failure stays.

#include "kod/baza/akcija.h"
#include "kod/posao/roba/porez_artikla.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace ShemaAlati {

inline const QString PORUKA_AZURIRANA = QStringLiteral("Database has been updated");
inline const QString PORUKA_POKRENITE = QStringLiteral("Pokrenite ponovo aplikaciju");
inline const QString PORUKA_ALTER = QStringLiteral("Uspešno je izvršen update baze");
inline const QString PITANJE_BRISANJE = QStringLiteral("Da li želite da resetujete bazu?");
inline const QString PORUKA_BROJACI = QStringLiteral(
    "Promet je obrisan, ali brojači tabela nisu vraćeni na 1. Pozovite tehničku podršku");
inline const QString PITANJE_PDV = QStringLiteral("Da li zelite da promenite poresku obavezu ?");

// What an upgrade did: the log lines of the steps done, in order, and the
// server's error of the step that failed (empty when all were done).
struct Nadogradnja {
    bool ok = false;
    QStringList linije;
    QString greska;
};

// The schema upgrade ("DB update"): every step in its order, `linija` told
// each step's log line as soon as it is done.  Stops at the first failure.
Nadogradnja nadogradi(const QSqlDatabase& db, const std::function<void(const QString&)>& linija = {});

// "Alter DB": its steps in their order; `linija` gets the step's index
// (0 .. ALTER_KORAKA-1, the result labels in order) and its log line.
inline constexpr int ALTER_KORAKA = 14;
Nadogradnja alterDB(const QSqlDatabase& db, const std::function<void(int, const QString&)>& linija = {});

// The deletion of the turnover.  Every data change is one action: stock
// quantities and document counters set to 0, every table of the map and
// every room free, the documents and their items deleted; with `artikli`
// also the article catalogue, recipes and article buttons, with `partneri`
// the partners.  The documents' generation counts up with it: the journal
// lines the tills kept of the old bills (NaplataDnevnik) no longer match a
// new bill of the same number.  Only after it has committed are the tables' AUTO_INCREMENT
// counters set back to 1 (a structure statement would commit the action
// half-way).
struct Brisanje {
    Baza::Ishod ishod;       // the data changes
    bool brojaci = false;    // the AUTO_INCREMENT counters were set back
    QString poruka;          // what to tell the user; empty: nothing
};
// The second question before the deletion starts, naming what goes.
QString pitanjePonovo(bool artikli, bool partneri);
Brisanje obrisiPromet(const QSqlDatabase& db, bool artikli, bool partneri);

// The VAT regime as `firma.firma_sisPDV` stores it.
inline constexpr int PDV_DA = PorezArtikla::U_SISTEMU;
inline constexpr int PDV_NE = PorezArtikla::VAN_SISTEMA;
// "jeste" / "nije" for the stored value; empty for any other value.
QString pdvNatpis(int sisPdv);
// The stored regime (0 when the company row has none).  Throws BazaGreska.
int pdvRezim(const QSqlDatabase& db);

// Switches the VAT regime: `firma_sisPDV` and the rate and tariff of every
// article (PorezArtikla::zaRezim), in one action; a new article takes them
// from the stored regime (PorezArtikla::novogArtikla).  Nothing is written
// when the stored regime already is the one asked for.
struct PromenaPdv {
    bool ok = false;
    bool promenjeno = false;   // something was written
    int rezim = 0;             // the stored regime afterwards
    QString poruka;            // what to tell the user on failure
};
PromenaPdv promeniPdv(const QSqlDatabase& db, bool uSistemu);

} // namespace ShemaAlati
