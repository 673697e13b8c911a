#include "kod/posao/roba/porez_artikla.h"

#include "kod/baza/baza.h"

namespace PorezArtikla {

Porez zaRezim(bool uSistemu)
{
    return uSistemu ? Porez{20, 3} : Porez{0, 0};
}

Porez novogArtikla(const QSqlDatabase& db)
{
    // Read in the new article's own transaction with a shared lock on the
    // company row: a regime switch under way (it holds that row while it
    // rates every article) is waited for, and a switch that comes after
    // waits for the new article and rates it too.
    return zaRezim(Baza::vrednost(db, QStringLiteral(
        "SELECT firma_sisPDV FROM firma LIMIT 1 LOCK IN SHARE MODE")).toInt() != VAN_SISTEMA);
}

} // namespace PorezArtikla
