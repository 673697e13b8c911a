#pragma once
// The split part of a bill without widgets: the mark `Podeli` of its items
// ("Dodaj", "Vrati", "Ocisti ").  Every change is a short transaction that
// first checks the bill is still open on its table, so a mark never lands
// on an item that was paid, moved or deleted at another till meanwhile.
// What is marked is paid, pre-billed or moved elsewhere; this only keeps
// the marks.

#include "kod/posao/zajednicko/otvoreni_racun.h"

#include <QSqlDatabase>
#include <QString>

namespace PodelaPosao {

inline const QString PORUKA_NEMA_STAVKI = QStringLiteral("Nemate artikle za prebacivanje \r\n u naplatu.");

struct Rezultat : OtvoreniRacun::Rezultat {
    // "Vrati" with an empty split part: close the split view (SSEL := 0).
    bool zatvoriPodelu = false;
};

// "Dodaj": item `rbr` (the bill grid's current row; 0 when the grid is
// empty) into the split part.  An item not yet sent to the bar or the
// kitchen (`Sank` 0, as it is now) is silently left where it is.
Rezultat dodaj(const QSqlDatabase& db, int racun, int sto, int rbr);

// "Vrati": item `rbr` (the split grid's current row; 0 when the split part
// is empty) back into the bill.
Rezultat vrati(const QSqlDatabase& db, int racun, int sto, int rbr);

// "Ocisti ", and leaving the split view: every item of the bill back.
Rezultat ocisti(const QSqlDatabase& db, int racun, int sto);

} // namespace PodelaPosao
