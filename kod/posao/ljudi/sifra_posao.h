#pragma once
// The work of the staff-code pop-up without widgets: the staff member a
// code names (looked up when it is confirmed, never while it is typed; an
// empty code finds nobody), the presence check, and the same-waiter rule
// decided from the bill the table has now.

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace SifraPosao {

// A staff member found by a code (`QKonobar`: serving staff and drivers).
struct Osoba {
    int rbr = 0;
    QString ime;
    int indikator = 0;      // 0 serving staff, 2 driver
    bool vozac() const { return indikator == 2; }
};
// None for an empty code (blanks only included) and for a code nobody has.
// Throws BazaGreska.
std::optional<Osoba> nadji(const QSqlDatabase& db, const QString& kod);

// Whether the person with the code has a check-in row (`Q_Prijava_Provera`).
// Throws BazaGreska.
bool prisutan(const QSqlDatabase& db, const QString& kod);

// The bill a table has now and who opened it; none when the table is free.
struct Drzalac {
    int racun = 0;
    int rbr = 0;            // zaduzenje.RacunIzdao
    QString ime;            // that waiter's name (empty without a staff row)
    QString stanje;         // the state of its items (OtvoreniRacun::izrazStanja)
};
// Throws BazaGreska.
std::optional<Drzalac> drzalac(const QSqlDatabase& db, int sro);

enum class Pravilo {
    Dozvoljeno,
    Odbijeno,   // the table is held by another waiter
    Nista,      // the setting names no rule: the pop-up closes without a claim
};
// The same-waiter rule by the first character of ISTI_KONOBAR: "0" anyone
// may; "1" only on a free table or by the waiter who opened its bill.
Pravilo istiKonobar(const QString& podesavanje, const Osoba& osoba, const std::optional<Drzalac>& d);

enum class Radnja { Dodaje, Naplata, Pomera };
// "Sto je zaduzio " + name + "\r\n" + " Nije moguce da drugi konobar ..."
QString porukaZauzet(const QString& ime, Radnja radnja);

inline const QString PORUKA_NIJE_PRIJAVLJEN = QStringLiteral("Konobar nije prijavljen");
inline const QString PORUKA_VOZAC_BEZ_DOSTAVE =
    QStringLiteral("Nemate definisanu dostavu, \r\nvozač ne može da izvrši naplatu");

} // namespace SifraPosao
