#pragma once
// The VIP cards of the back office without widgets: new cards, changed
// cards and cards switched off.  The payment screen finds a card by its ID
// (kod/posao/naplata/vip_posao.h), so a card ID is stored trimmed on every save,
// is never empty and belongs to one card only -- in the database itself (a
// unique key on vip.id_kartice, see kod/baza/shema.cpp), so two back
// offices saving the same ID at once cannot both succeed.  A switched-off
// card keeps its row (and turnover) without an ID.

#include "platforma/skup.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <QSqlDatabase>
#include <QString>

namespace VipKarticePosao {

inline const QString NASLOV_UNOS = QStringLiteral("Unos korisnika VIP usluga");
inline const QString NASLOV_IZMENA = QStringLiteral("Izmena korisnika VIP usluga");
inline const QString NASLOV_NEAKTIVAN = QStringLiteral("Ne moze se izvrsiti izmena na korisniku koji nije aktivan ");
inline const QString PORUKA_BEZ_IMENA = QStringLiteral("Unesite naziv VIP korisnika");
inline const QString PORUKA_BEZ_ID = QStringLiteral("Unesite ID kartice");
inline const QString PORUKA_ID_POSTOJI = QStringLiteral("ID kartice postoji");
inline const QString PORUKA_BEZ_POPUSTA = QStringLiteral("Unesite procenat popusta");
inline const QString PORUKA_UNET = QStringLiteral("Uneli ste novog korisnika VIP usluga");
inline const QString PORUKA_IZMENJEN = QStringLiteral("Izvrsili ste izmenu");
inline const QString PITANJE_ISKLJUCI = QStringLiteral("Zelite da iskljucite korisnika VIP usluga?");
inline const QString PORUKA_ISKLJUCEN = QStringLiteral("Iskljucili ste VIP korisnika");

// The discount field's bounds (whole percent).
inline constexpr int NAJVECI_POPUST = 60;

// Every card (`QVIP`, with V_IND "Aktivan"/"Neaktivan"), by id.
// Throws BazaGreska.
Skup spisak(const QSqlDatabase& db);

struct Unos {
    StranaUnosa::Mod mod = StranaUnosa::Mod::Nista;
    int id = 0;            // the edited card (Izmena)
    QString ime;
    QString kartica;       // as typed; stored trimmed
    int popust = 0;        // whole percent, 1..NAJVECI_POPUST
};
// Saves a new card or the edited one.  Refusals in the page's order; the
// ID of another card: PORUKA_ID_POSTOJI (field "Edit22").  A card switched
// off meanwhile is not changed.  Never throws.
StranaUnosa::Rezultat sacuvaj(const QSqlDatabase& db, const Unos& u);

// Switches the card off: indikator 0, popust 0, no ID.  Nothing to do for a
// card already off (ok false, no message).  Never throws.
StranaUnosa::Rezultat iskljuci(const QSqlDatabase& db, int id);

} // namespace VipKarticePosao
