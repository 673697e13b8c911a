#pragma once
// What the schema's own files share (shema*.cpp); nothing else includes it.

#include <QSqlDatabase>

#include <span>

namespace Shema {

// The indexes added after their tables were first made (shema_tabele.cpp).
std::span<const char* const> indeksi();

// Unique VIP card ids; the back office's covering indexes for a database
// made before them (shema_kljucevi.cpp).
void jedinstveniKodovi(const QSqlDatabase& db);
void pokrivajuciIndeksi(const QSqlDatabase& db);

// The columns an older version changed at run time given the schema's
// definition again, looked up first (shema_kolone.cpp).
void uskladiKolone(const QSqlDatabase& db);

// A part of a count of kept sums anew, counted a slice at a time: the rows
// of `tabela` whose key (`kljuc`, SQL over its row) falls in the slice are
// deleted, and `upis` (INSERT ... SELECT, its %1 the slice as a condition
// on `izvor`, the same key in the rows it counts) counts them again.
// `raspodela` (SQL: each key of the counted rows with how many rows have
// it, in the key's order) tells where the slices are cut.  `uzOd` and
// `uzDo` (or null), their %1 a cut, are conditions every row of the slice
// after / up to that cut meets, added for an index to find them (the key
// an expression no index holds).
struct DeoBrojanja {
    const char* tabela;
    const char* kljuc;
    const char* izvor;
    const char* raspodela;
    const char* upis;
    const char* uzOd = nullptr;
    const char* uzDo = nullptr;
};

// What the triggers appended for the sums of sales / of the stock card,
// folded in whole with no transaction of its own: under a count's table
// lock (shema_zbirovi.cpp).
void saberiProdajuPodBravom(const QSqlDatabase& db);
void saberiKarticuPodBravom(const QSqlDatabase& db);

} // namespace Shema

// The stock card's sums as SQL, for counting them anew (shema.cpp) and for
// folding the changes in (shema_zbirovi.cpp).
#define QM_KARTICA_KOLONE "kartica_robe (SifraRobe, Datum, Cena, KnjigovCena, PDV, Nule, Ulaz, Izlaz, Ulaza, Izlaza, Redova)"
// A row of the card's sums (or of its changes) as its month's: the first
// day of the month, an undated one kept as it is.
#define QM_KARTICA_MESEC \
    "SifraRobe, IF(Nule & 1, Datum, Datum - INTERVAL DAYOFMONTH(Datum) - 1 DAY), KnjigovCena, Nule & 5," \
    " SUM(Ulaz), SUM(Izlaz), SUM(Redova)"
#define QM_KARTICA_MESEC_KOLONE "INSERT INTO kartica_mesec (SifraRobe, Mesec, KnjigovCena, Nule, Ulaz, Izlaz, Redova) SELECT "
// A row of the month sums (or of the card's changes, `d` their date) as its
// year's.
#define QM_KARTICA_GODINA(d) \
    "IF(Nule & 1, " d ", MAKEDATE(YEAR(" d "), 1)), SifraRobe, Nule & 1, SUM(Ulaz), SUM(Izlaz), SUM(Redova)"
#define QM_KARTICA_GODINA_KOLONE "INSERT INTO kartica_godina (Godina, SifraRobe, Nule, Ulaz, Izlaz, Redova) SELECT "
