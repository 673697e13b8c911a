/*
 * Offers the same posalji and predracun entry points as the sales-hall version. They read the
 * settings on each call, build the printing callbacks with SankPosao::Stampa::programa and pass
 * roditelj straight to displejMirovanje.
 */
#include "kod/ekrani/sank.h"

#include "kod/posao/sank_posao.h"

namespace Sank {

bool posalji(const QSqlDatabase& db, int racun, QWidget* roditelj)
{
    const SankPosao::Postavke postavke = SankPosao::Postavke::izPrograma();
    // In article-button definition mode the button only ends that mode.
    if (STANJE().DUGMEUNOS == 1) {
        STANJE().DUGMEUNOS = 0;
        SankPosao::displejMirovanje(db, postavke, roditelj);
        return true;
    }
    // Only the ok flag of the result is returned.
    return SankPosao::posalji(db, racun, postavke, SankPosao::Stampa::programa(roditelj)).ok;
}

bool predracun(const QSqlDatabase& db, int racun, Opseg opseg, int tura, QWidget* roditelj)
{
    return SankPosao::predracun(db, racun, opseg, tura, SankPosao::Postavke::izPrograma(),
                                SankPosao::Stampa::programa(roditelj))
        .ok;
}

} // namespace Sank
