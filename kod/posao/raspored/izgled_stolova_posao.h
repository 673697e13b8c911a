#pragma once
// The table look that every till shares: the single `demo` row (shape, free
// and occupied colour, caption font) and the tile size written into the
// placement sections of the settings file.  Read by the map, changed by the
// service screen's design page.

#include <QColor>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "kod/baza/akcija.h"

namespace IzgledStolova {

// The look as `demo` keeps it; the program's copies (IZGLED()) too.
struct Izgled {
    QString slobodna;        // OBOJI_STOLOVE_POM: colour of a free table
    QString zauzeta;         // OBOJI_STOLOVE_ZADUZI_POM: colour of a table with a bill
    int oblik = 0;           // STOLOVI_OBLIK_POM: 1 square with a raised edge, 2 round
    QString fontBoja;        // STOLOVI_FONT_BOJA_POM
    QString fontIme;         // STOLOVI_FONT_IME_POM
    int fontVelicina = 0;    // STOLOVI_FONT_SIZE_POM
};

// What " Vrati na default " restores (the shape stays).
inline const QString SLOBODNA = QStringLiteral("$00CECECE");
inline const QString ZAUZETA = QStringLiteral("$00C8B5F9");
inline const QString FONT_BOJA = QStringLiteral("$000B0B0B");
inline const QString FONT_IME = QStringLiteral("Verdana");
inline constexpr int FONT_VELICINA = 8;
inline constexpr int VELICINA = 70;       // tile width and height

// The program's copies (the design page changes them at once).
Izgled& IZGLED();

// Reads the look from `demo` (QDemo).  Throws BazaGreska.
Izgled ucitaj(const QSqlDatabase& db);

// A Windows colour value stored as text: "$" followed by hexadecimal digits
// (00, blue, green, red: "$00CECECE") or the decimal integer ("16777215").
// None for an empty text or one that is not such a number.
std::optional<QColor> boja(const QString& tekst);
// The decimal text of `c` as a Windows colour value (what the colour and
// font choosers store).
QString tekstBoje(const QColor& c);

// Each write is one action; its outcome carries the message to show.
Baza::Ishod postaviOblik(const QSqlDatabase& db, int oblik);
Baza::Ishod postaviSlobodnu(const QSqlDatabase& db, const QString& boja);
Baza::Ishod postaviZauzetu(const QSqlDatabase& db, const QString& boja);
Baza::Ishod postaviFont(const QSqlDatabase& db, const QString& ime, const QString& boja, int velicina);
// The colours and the font back to the defaults (the shape stays).
Baza::Ishod vratiNaDefault(const QSqlDatabase& db);

// Width and Height of every tile S1..S200 in the settings file `ini`, in
// one save.  false with the reason in `greska`.
bool postaviVelicinu(const QString& ini, int sirina, int visina, QString* greska = nullptr);

} // namespace IzgledStolova
