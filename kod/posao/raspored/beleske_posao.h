#pragma once
// The three note pads of the start page without widgets: one row of
// `notes`, columns note1..note3, shared by every till.
//
// A till saves a pad once the typing pauses (PAUZA_MS), never on every key.
// It remembers the text it last read or wrote for each pad; a save finds the
// row under its lock and writes only when the pad still holds that text.
// When another till has written in between, nothing is written: the till
// gets the newer text to show instead, so an older text never overwrites a
// newer one.

#include "kod/baza/akcija.h"

#include <QSqlDatabase>
#include <QString>
#include <array>

namespace BeleskePosao {

inline constexpr int BROJ = 3;
inline constexpr int PAUZA_MS = 1500;

inline const QString PORUKA_GRESKA = QStringLiteral("Procedura nije izvrsena. Pozovite tehničku podršku");
inline const QString PORUKA_NOVIJA = Baza::porukaPromenjen(
    QStringLiteral("Beleška"), QStringLiteral("izmenjena"), QStringLiteral("Prikazan je njen novi tekst."));

// The three texts (empty without a row).  Throws BazaGreska.
std::array<QString, BROJ> ucitaj(const QSqlDatabase& db);
// Pad `n` (1..3).  Throws BazaGreska.
QString procitaj(const QSqlDatabase& db, int n);

struct Rezultat {
    bool ok = false;         // `novi` is in the database
    bool novija = false;     // another till wrote first: `tekst` is its text
    QString tekst;           // what the pad holds in the database now
    QString greska;          // a failure, for a message box
};

// Pad `n` (1..3) := `novi`, when it still holds `procitano` (the text this
// till last read or wrote).
Rezultat sacuvaj(const QSqlDatabase& db, int n, const QString& procitano, const QString& novi);

} // namespace BeleskePosao
