#pragma once
// Pro-forma invoices ("Predračun") without widgets: the list with its
// lines, a new pro-forma and further lines on it, deleting a line, the
// note, and the printed pro-forma.  A pro-forma touches neither bills,
// stock nor turnover.
//
// A pro-forma is keyed by its year and number; numbers come from the
// counter broj.Predracun, which runs on across years.  The number is taken
// inside the action that writes the header and its first line and is kept
// from there: two tills creating pro-formas at once get two numbers, and
// each puts its lines on its own document.

#include "kod/baza/akcija.h"
#include "platforma/skup.h"
#include "kod/posao/roba/artikli_izbor_posao.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace PredracunPosao {

inline const QString PORUKA_BEZ_PARTNERA = QStringLiteral("Izaberite partnera ");
inline const QString PORUKA_NIJE_NAPRAVLJEN = QStringLiteral("Predračun nije naprvljen. Pozovite tehničku podršku");
inline const QString PORUKA_BEZ_ARTIKLA = QStringLiteral("Izaberite artikal");
inline const QString PORUKA_NEMA_PREDRACUNA = QStringLiteral("Predračun više ne postoji.");
inline const QString NASLOV_NAPOMENE = QStringLiteral("Greska pri unosu");
inline const QString PORUKA_NAPOMENE =
    QStringLiteral("Transakcija nije izvrsena.\n\nMolimo vas kontaktirajte programera");
inline const QString SABLON = QStringLiteral("LR_PREDRac_I");
inline constexpr int DUZINA_NAPOMENE = 100;

// Every pro-forma (Qpredracun): rbr, Godina, BrojDokumenta, DATUM_DOK,
// ImeKomintenta, PGRAD, UKUPNO, NAPOMENA.  Throws BazaGreska.
Skup spisak(const QSqlDatabase& db);
// The lines of a pro-forma (Qpredracunstavke; the entry page's
// QpredracunstavkeGRID has the same columns but Godina).  Throws BazaGreska.
Skup stavke(const QSqlDatabase& db, int broj, const QString& godina);
Skup stavkeUnosa(const QSqlDatabase& db, int broj, const QString& godina);
// The sum of the rounded line values (QpredracunstavkeGRID_UK); 0 without
// lines.  Throws BazaGreska.
double ukupno(const QSqlDatabase& db, int broj, const QString& godina);
// The articles the entry page offers: active articles of kind 1, by code.
// Throws BazaGreska.
Skup artikli(const QSqlDatabase& db);

// One saved line.
struct Unos {
    int broj = 0;             // 0: a new pro-forma; else the one on the entry page
    QString godina;           // its year (ignored for a new one)
    int partner = 0;          // 0: none chosen
    ArtikliIzborPosao::Artikal artikal;   // rbr 0: none chosen
    double kolicina = 1;
};

struct Rezultat {
    bool ok = false;
    QString poruka;           // what to tell the user; empty when ok
    int broj = 0;             // the pro-forma the line went to
    QString godina;
    explicit operator bool() const { return ok; }
};

// Saves the line: a new pro-forma takes its number from broj.Predracun in
// the same action that writes its header (dated `danas`, year from it) and
// the line; an existing one gets the partner (as on the page) and the
// line.  Refusals: PORUKA_BEZ_PARTNERA, PORUKA_BEZ_ARTIKLA, the quantity's
// bounds.  A failed new pro-forma: PORUKA_NIJE_NAPRAVLJEN, nothing stays
// and the counter is given back.  Never throws.
Rezultat snimi(const QSqlDatabase& db, const Unos& u, const QDate& danas);

// Deletes the line `rbr` (a pro-forma whose last line goes stays as a
// header).  Never throws.
Baza::Ishod obrisiStavku(const QSqlDatabase& db, int rbr);

// Saves the note of the pro-forma (cut to DUZINA_NAPOMENE characters).
// Failure: PORUKA_NAPOMENE titled NASLOV_NAPOMENE.  Never throws.
Baza::Ishod sacuvajNapomenu(const QSqlDatabase& db, int broj, const QString& godina, const QString& napomena);

// The printed pro-forma (QqrPREDRac as "QqrPREDRac" and "frDSQqrPREDRac").
// Throws BazaGreska.
IzvestajiPosao::Izlaz izvestaj(const QSqlDatabase& db, int broj, const QString& godina);

} // namespace PredracunPosao
