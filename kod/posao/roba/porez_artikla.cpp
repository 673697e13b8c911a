#include "kod/posao/roba/porez_artikla.h"

#include "kod/baza/baza.h"

namespace PorezArtikla {

Porez zaRezim(bool uSistemu)
{
    return uSistemu ? Porez{20, 3} : Porez{0, 0};
}

Porez novogArtikla(const QSqlDatabase& db)
{
    return zaRezim(Baza::vrednost(db, QStringLiteral("SELECT firma_sisPDV FROM firma LIMIT 1")).toInt() != VAN_SISTEMA);
}

} // namespace PorezArtikla
