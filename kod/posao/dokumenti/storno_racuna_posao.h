#pragma once
// The back office's bill storno ("Storno računa") and the review of items
// deleted from open bills ("Pregled storno oper."), without widgets.
//
// A storno cancels a settled bill in the database only (nothing goes to the
// fiscal device): the bill is marked cancelled, the posting of its sale is
// reversed exactly (Knjizenje::planStorna), and a bill paid by cheque gets
// its debt written back to the partner.  The cancel is a guarded update, so
// two tills never cancel one bill twice.
//
// The deletion log is never truncated: its reset moves the rows into
// `zaduzenjestavkedelete_arhiva` (with the time of the reset) and needs the
// administrator's password.

#include "kod/baza/akcija.h"
#include "platforma/skup.h"

#include <QSqlDatabase>
#include <QString>

namespace StornoRacunaPosao {

inline const QString PITANJE = QStringLiteral("Želite da stornirate račun?");
inline const QString NASLOV = QStringLiteral("Storniranje računa");
inline const QString PORUKA_NEUSPEH = QStringLiteral("Transakcija nije izvršena. Pozovite tehničku podršku");
// The bill was cancelled (or put on hold) at another till meanwhile.
QString porukaVecStorniran(int brojDokumenta);

inline const QString PORUKA_LOZINKA = QStringLiteral("Unesite tačnu lozinku");
inline const QString PITANJE_RESET = QStringLiteral("Zelite da obrisete tabelu storniranja operatera?");
inline const QString NASLOV_RESET = QStringLiteral("Upozorenje");

// The bills of the storno page (QRacunSTORNO): the settled ones, or with
// `stornirani` the cancelled ones.  Throws BazaGreska.
Skup racuni(const QSqlDatabase& db, bool stornirani);
// The items of one bill (QRacunStavkeSTORNO).  Throws BazaGreska.
Skup stavke(const QSqlDatabase& db, int brojDokumenta);

// A cheque bill without a partner was cancelled without a debt row.
QString porukaCekBezPartnera(int brojDokumenta);

// Cancels the bill `brojDokumenta`; `danas` dates the debt row of a
// cheque.  Refused with porukaVecStorniran() when the bill is no longer a
// settled, uncancelled bill; any failure: PORUKA_NEUSPEH, nothing changed.
// A cheque bill without a partner is cancelled without a debt row: ok, and
// `poruka` is porukaCekBezPartnera().
Baza::Ishod storniraj(const QSqlDatabase& db, int brojDokumenta, const QDate& danas);

// The deletion log (Qzaduzenjestavkedelete) and the value one waiter
// deleted (Qzaduzenjestavkedelete_K).  Throw BazaGreska.
Skup brisanja(const QSqlDatabase& db);
Skup ukupnoKonobara(const QSqlDatabase& db, const QString& konobar);

// Whether `lozinka` is the administrator's password.  Outside any
// transaction.  Throws BazaGreska.
bool lozinkaAdministratora(const QSqlDatabase& db, const QString& lozinka);

// The reset of the deletion log: checks the password again (refused with
// PORUKA_LOZINKA), then moves every row of the log into the archive table
// in one action.  Failure:
// Baza::PORUKA_PROMENA, the log as it was.
Baza::Ishod resetujBrisanja(const QSqlDatabase& db, const QString& lozinka);

} // namespace StornoRacunaPosao
