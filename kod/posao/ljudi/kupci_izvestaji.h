#pragma once
// The printed cards of the customers page and the staff reports: each
// function loads its template into the report, hands it the dataset it
// reads (under the name of its query) and answers its variables.  Printing
// or the preview is the screen's part.  A template that does not load:
// false, its report's javljanje told why.  The queries throw BazaGreska.

#include "platforma/izvestaj.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace KupciIzvestaji {

// Guest cards: "Sintetika" (LR_Kart_Kupac_SINT, dataset
// Q_LR_Kart_Kupac_SINT, every partner) or "Analitika" (LR_Kart_Kupac_ANAL,
// dataset Q_LR_Kart_Kupac_ANAL, the partner `kupac`); with `doDatuma` only
// what was first paid up to it.
bool karticaKupaca(Izvestaj& r, const QSqlDatabase& db, bool analitika, int kupac,
                   const std::optional<QDateTime>& doDatuma);

// Supplier cards up to the date `d`: every supplier (LR_DOBAVLJACI_Sint,
// dataset Q_DOB_SINT) or `partner` (LR_DOBAVLJACI_Anal, dataset
// Q_DOB_ANAL); the variables DOB_SINT_V and DOB_ANAL_V are `d` as text.
bool dobavljaci(Izvestaj& r, const QSqlDatabase& db, bool analitika, const QDate& d, int partner);

// What the staff page shows of the staff member it prints for.
struct Isplata {
    QDate od, doDana;       // the period
    int rbr = 0;            // the staff member (konobar.rbr)
    QString zaposleni;      // the name shown
    QString vreme;          // the VREME text of the member's hours
    QString vrednost;       // the hourly rate as shown
    QString plata;          // the pay as shown
};
// The staff member's shifts (LR_Vreme_zaposleni) or the payout sheet
// (LR_Vreme_zaposleni_Iznos); dataset Q_Vreme_Zap_Anal, variables V_dat1,
// V_dat2, V_Zaposleni, V_UK_VREME and Z_dat1, Z_dat2, Z_Zaposleni, Z_Sati,
// Z_Vrednost, Z_Plata.
bool vremeZaposlenih(Izvestaj& r, const QSqlDatabase& db, bool isplata, const Isplata& i);

} // namespace KupciIzvestaji
