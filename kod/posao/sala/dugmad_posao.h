#pragma once
// The article buttons of the sales screen without widgets: how the 1,680
// buttons are numbered (a drinks card and a food menu of 24 groups each,
// 35 buttons a group), and the table `dugme` with the group captions of
// `pice` and `hrana` that the definition modes write.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace DugmadMapa {

constexpr int BROJ_DUGMADI = 1680;
constexpr int GRUPA = 24;            // groups of the drinks card and of the menu
constexpr int PO_GRUPI = 35;         // buttons of a group page
constexpr int NATPIS = 17;           // characters of a caption (dugme.Dugme, pice.Pice, hrana.Hrana)

enum class Karta { Pice = 0, Hrana = 1 };

// Where a button stands: card, group 1..24, place 1..35 in the group.
struct Mesto {
    Karta karta = Karta::Pice;
    int grupa = 0;
    int slot = 0;
    bool operator==(const Mesto&) const = default;
};

// Button number 1..1680 → its place; none outside the range.
std::optional<Mesto> mesto(int dugme);
// Place → button number; 0 for a place that does not exist.
int dugme(Karta karta, int grupa, int slot);
int dugme(const Mesto& m);
// A caption as it is stored: cut to 17 characters.
QString natpis(const QString& tekst);

} // namespace DugmadMapa

namespace DugmadPosao {

inline const QString PORUKA_OBRISAN =
    QStringLiteral("Artikal je obrisan ne mozete ga definisati u polju za prodaju");

struct Dugme {
    int rbr = 0;
    QString natpis;
    int sifraArtikla = 0;
};

// All `dugme` rows with a number 1..1680, ordered by `rbr`.
QVector<Dugme> ucitaj(const QSqlDatabase& db);
// Captions of the groups 1..24 of the card (index 0 = group 1; empty when
// the row is missing).
QStringList grupe(const QSqlDatabase& db, DugmadMapa::Karta karta);

// A caption or group name written by one action, as it was stored.
struct Upis {
    Baza::Ishod ishod;
    QString natpis;
};

// Assigns the article to the button: caption := its name (cut to 17
// characters).  A deleted article (`Aktivan` = 2) or one that does not
// exist is refused with PORUKA_OBRISAN.  A button without its row gets one.
Upis dodeli(const QSqlDatabase& db, int dugme, int sifraArtikla);
// Clears the button: empty caption, no article.  The picture stays.
Baza::Ishod ocisti(const QSqlDatabase& db, int dugme);
// Renames a group of the card (cut to 17 characters).
Upis preimenujGrupu(const QSqlDatabase& db, DugmadMapa::Karta karta, int grupa, const QString& naziv);

} // namespace DugmadPosao
