#pragma once
// A small demo house for a new database: two lobbies of tables placed on the
// map, waiters and drivers with staff codes, thirty articles with prices,
// VAT, stock (one goods receipt), recipes and side dishes, the drinks card
// and the menu on the article buttons, the till's counter row, the deletion
// password, a VIP card and a delivery customer.
//
// It goes only into a database that holds no house yet: tables, staff,
// articles, buttons, bills, stock movements, partners, cards and till rows
// all empty.  Anything there, and nothing is written.

#include "kod/baza/akcija.h"

#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class IniFajl;

namespace DemoKuca {

// A table of the house: its number, lobby (sto.Prikazi) and place on the map.
struct Sto {
    int sro = 0;
    int lobi = 0;
    QRect polozaj;
};
const QVector<Sto>& stolovi();

// The lobby names (lobi_opis.opis of lobbies 1 and 2).
inline const QString LOBI_1 = QStringLiteral("Sala");
inline const QString LOBI_2 = QStringLiteral("Bašta");

// The placement sections S<n> (Top, Left, Width, Height) of the tables in
// `ini`, the way the map reads them.  Not saved.
void upisiRaspored(IniFajl& ini);

// A staff member of the house with the code typed at the tills.
struct Osoba {
    int rbr = 0;
    QString ime;
    QString sifra;
    bool vozac = false;
};

struct Rezultat {
    Baza::Ishod ishod;
    bool posadjeno = false;        // false: the database already had a house
    QVector<Osoba> osoblje;        // waiters, then drivers
    QString lozinkaBrisanja;       // the deletion password (stored hashed)
    QString vipKartica;            // the VIP card's number
    QString vipIme;
};

// Whether the database holds no house yet.  Throws BazaGreska.
bool prazna(const QSqlDatabase& db);

// Seeds the house for till `brojKase` in one action.  A database that is
// not empty (checked inside the action) is left as it is: `posadjeno`
// false, ishod ok.  Staff codes and the deletion password are random.
Rezultat posadi(const QSqlDatabase& db, int brojKase);

// The rows a delivered database holds for a real site, into an empty one
// (checked inside the action, as for the house): the 200 tables in no
// lobby, the lobbies 1..10 not yet in use (description "0"), the panels
// 1..50 hidden, the 1,680 article buttons and the 24 groups of the drinks
// card and of the menu without captions, and the staff rows 5..9 the demo
// has too: the default driver of deliveries ("Dostava", code "999") and the
// house accounts 100, 101, 102, 105 (rows 6..9, removed: no code, not
// listed), so the staff page's rows come after them.  The screens change these rows;
// they never add a table or a lobby.  `posadjeno` false: the database was
// not empty.
struct Isporuka {
    Baza::Ishod ishod;
    bool posadjeno = false;
};
Isporuka posadiIsporuceno(const QSqlDatabase& db);

// The house's partner pictures for the back office's welcome panel:
// partner1.png .. partner4.png in `folder`, plain coloured cards drawn here
// (shapes only, no text).
// A picture already there (the site's own) is kept.  False, with the
// reason in `greska`, when one cannot be written.
bool napraviSlikePartnera(const QString& folder, QString* greska);

} // namespace DemoKuca
