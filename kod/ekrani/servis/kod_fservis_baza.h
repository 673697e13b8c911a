#pragma once
// The service screen's database tools, each a whole handler: it asks, runs
// the work (kod/posao/servis/shema_alati_posao) and shows the outcome.  The
// service screen connects its buttons to them: "Alter DB" (OPCIJA59) with
// its result labels Label46..Label53, Label57..Label60, Label66, Label69;
// "Brisanje prometa" (OPCIJA25) with CheckBox1 and CheckBox2; "Promeni"
// (SpeedButton1) under "U sistemu PDV-a" with RadioGroup2 and Label71 (the
// company data screen: its RadioGroup2 and Label3).

#include <QList>
#include <QSqlDatabase>

class QLabel;
class QWidget;

namespace ServisBaza {

// "Alter DB": `rezultati` are the result labels in the order above (as
// many as ShemaAlati::ALTER_KORAKA; a missing one is skipped).  Each gets
// its step's log line when the step is done; then "Uspešno je izvršen
// update baze", or on a failure "Promena u bazi nije izvršena. Pozovite
// tehničku podršku" (the labels already set keep their texts).  True when
// every step was done.
bool alterDB(QWidget* roditelj, const QSqlDatabase& db, const QList<QLabel*>& rezultati);

// "Brisanje prometa": asks "Da li želite da resetujete bazu?" and, on Yes,
// once more naming what goes; then deletes the turnover, with `artikli`
// (CheckBox1) also the article catalogue, with `partneri` (CheckBox2) the
// partners.  A failure rolls everything back and says so.  True when the
// deletion was done.  The caller reopens what it shows of the company's
// bank accounts afterwards, whatever the answer.
bool brisanjePrometa(QWidget* roditelj, const QSqlDatabase& db, bool artikli, bool partneri);

// "Promeni": asks "Da li zelite da promenite poresku obavezu ?"; on Yes
// switches to the regime `uSistemu` ("Da" of RadioGroup2) when it differs
// from the stored one, and `natpis` shows "jeste" or "nije" for the stored
// regime afterwards.  True when something was written.
bool promeniPdv(QWidget* roditelj, const QSqlDatabase& db, bool uSistemu, QLabel* natpis);

} // namespace ServisBaza
