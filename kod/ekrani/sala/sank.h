#pragma once
// Tickets for the bar and the kitchen, and pre-bills, as the sales screen
// asks for them.  The waiter and till come from STANJE(), the table from the
// bill, the rest from the settings record.  Prints go to this machine's
// printers, messages into message boxes over `roditelj` (shown once the
// work has let go of the bill).

#include "kod/posao/sala/sank_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"

#include <QSqlDatabase>

class QWidget;

namespace Sank {

// The program's printers, template editor and message boxes for the work of
// SankPosao.
SankPosao::Stampa stampa(QWidget* roditelj);

// "Šank": the kitchen and bar tickets of the bill's items not yet announced;
// the items it read become announced (SankPosao::posalji).  In article-button
// definition mode (STANJE().DUGMEUNOS 1) it only ends that mode.  false when
// something failed (the reason has been shown).
bool posalji(const QSqlDatabase& db, int racun, QWidget* roditelj);

// "Ukupno": the pre-bill of the whole bill, of one round or of the split
// part (SankPosao::predracun).  false when it failed (the reason has been
// shown).
bool predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, QWidget* roditelj);

// The customer display's idle text (SankPosao::displejMirovanje) with the
// program's settings; a failed delivery is shown.
bool displejMirovanje(const QSqlDatabase& db, QWidget* roditelj);

} // namespace Sank
