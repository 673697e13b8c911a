/*
 * Adapts the sales screen's bar actions to SankPosao. Each call reads the program's settings anew
 * and hands over a Stampa whose callbacks print, edit a report template and show messages over
 * roditelj. Only the ok flag of each result reaches the caller.
 */
#include "kod/ekrani/sala/sank.h"

#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"

namespace Sank {

SankPosao::Stampa stampa(QWidget* roditelj)
{
    SankPosao::Stampa s;
    s.stampaj = [roditelj](Izvestaj& izv, const SankPosao::Stampac& st, int kopije) {
        // Printing counts as done only when the outcome is Odstampano; any other outcome gives
        // false.
        return IzvestajStampa::stampaj(izv, st.ime, st.indeks, kopije, roditelj) == Izvestaj::Ishod::Odstampano;
    };
    s.uredi = [roditelj](Izvestaj& izv) { IzvestajStampa::uredi(izv, roditelj); };
    s.javi = Poruke::javljanje(roditelj);
    return s;
}

bool posalji(const QSqlDatabase& db, int racun, QWidget* roditelj)
{
    const SankPosao::Postavke postavke = SankPosao::Postavke::izPrograma();
    // In article-button definition mode the button only ends that mode.
    if (STANJE().DUGMEUNOS == 1) {
        STANJE().DUGMEUNOS = 0;
        SankPosao::displejMirovanje(db, postavke, Poruke::javljanje(roditelj));
        return true;
    }
    return SankPosao::posalji(db, racun, postavke, stampa(roditelj)).ok;
}

bool predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, QWidget* roditelj)
{
    return SankPosao::predracun(db, racun, opseg, tura, SankPosao::Postavke::izPrograma(), stampa(roditelj)).ok;
}

bool displejMirovanje(const QSqlDatabase& db, QWidget* roditelj)
{
    return SankPosao::displejMirovanje(db, SankPosao::Postavke::izPrograma(), Poruke::javljanje(roditelj));
}

} // namespace Sank
