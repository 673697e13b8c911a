#pragma once
// The VAT rate and tariff a new article takes: the site's VAT regime is a
// row (`firma.firma_sisPDV`), never a column's default, so a database
// rebuilt from the schema and a backup's rows keeps it.

#include <QSqlDatabase>

namespace PorezArtikla {

// The regime as `firma.firma_sisPDV` stores it.
inline constexpr int U_SISTEMU = 2;
inline constexpr int VAN_SISTEMA = 1;

struct Porez {
    double pdv = 20;
    int tarifa = 3;
};

// In the VAT system 20 % and tariff 3, out of it 0 and 0.
Porez zaRezim(bool uSistemu);

// The rate and tariff under the stored regime (a site without a company
// row, or with any other value, is in the system).  Throws BazaGreska.
Porez novogArtikla(const QSqlDatabase& db);

} // namespace PorezArtikla
