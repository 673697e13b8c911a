#pragma once
// The lobbies of the table map and the arrangement of its tiles: which
// lobby a table and a decoration panel belong to, the lobby descriptions,
// the placement sections of the settings file, the lobby colours of the
// arrangement overview and the background pictures.
//
// Everything is keyed by number: table n is the `sto` row whose `Sro` is n,
// panel k the `sto_panel` row whose `panel` is k, lobby n the `lobi_opis`
// row whose `prikazi` is n -- whatever order the rows come back in.

#include <QColor>
#include <QMap>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "kod/baza/akcija.h"

namespace Raspored {

inline constexpr int BROJ_STOLOVA = 200;     // tables 1..200 of the map
inline constexpr int BROJ_LOBIJA = 10;
inline constexpr int BROJ_PANELA = 50;       // decoration panels P1..P50
inline constexpr int BROJ_SLIKA = 36;        // pictures of the preview strip

// A lobby that holds tables (QSto_LOBI), for the lobby list.
struct Lobi {
    int broj = 0;
    QString opis;
};
QVector<Lobi> lobiji(const QSqlDatabase& db);

// The descriptions of lobbies 1..10 (index = lobby number, 0 unused); a
// lobby not in use (description "0", or no row) reads empty.  Throws BazaGreska.
QVector<QString> opisi(const QSqlDatabase& db);

// sto.Prikazi of every table by its number (QSto_PRIKAZI).
QMap<int, int> lobiStolova(const QSqlDatabase& db);
// sto_panel.prikazi of every panel by its number (Q_sto_panel).
QMap<int, int> lobiPanela(const QSqlDatabase& db);

// Table `sro` into lobby `lobi` (1..10).  Refused without a message when the
// lobby is not in use or the table has no row.
Baza::Ishod uLobi(const QSqlDatabase& db, int sro, int lobi);
// "Nije u lobiju": the table in no lobby.
Baza::Ishod nijeULobiju(const QSqlDatabase& db, int sro);
// The description of lobby `lobi` (cut to its 50 characters).
Baza::Ishod opisLobija(const QSqlDatabase& db, int lobi, const QString& opis);
// Panel `panel` shown (in lobby 1) or hidden.
Baza::Ishod prikaziPanel(const QSqlDatabase& db, int panel, bool prikazi);
// Table `sro` shown in the arrangement overview only (100), or hidden (0).
Baza::Ishod prikaziSto(const QSqlDatabase& db, int sro, bool prikazi);

// The colour of a lobby in the arrangement overview; none for other values.
// Lobby 0 is white (its tile hidden), 100 white.
std::optional<QColor> bojaLobija(int lobi);

// One component's placement: its section name and geometry.
struct Polozaj {
    QString ime;
    QRect r;
};
// Every component's Top, Left, Width and Height into the settings file `ini`,
// in one save.  false with the reason in `greska`.
bool upisiPolozaje(const QString& ini, const QVector<Polozaj>& polozaji, QString* greska = nullptr);

// The preview strip's ring of pictures 1..36: the next one (0, before any
// was shown, gives 1) and the previous one (0 gives 36).
int sledecaSlika(int broj);
int prethodnaSlika(int broj);
// Windows paths of the strip's picture `broj`, of the lobby background of
// lobby `lobi` (1..10) and of the background shown at start.
QString slikaTrake(int broj);
QString pozadinaLobija(int lobi);
QString pozadina();

// The picture `izvor` becomes the background shown at start (copied over
// pozadina.png in one step).  false with the reason in `greska`.
bool sacuvajPozadinu(const QString& izvor, QString* greska = nullptr);

} // namespace Raspored
