#pragma once
// What the schema's own files share (shema*.cpp); nothing else includes it.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <span>

namespace Shema {

// How much memory a count's grouping of the rows, or a reader's in their
// place, may take before it goes to disk (a statement's own setting).
constexpr qint64 GRUPE_U_MEMORIJI = 256ll * 1024 * 1024;
// The statement's prefix that gives it GRUPE_U_MEMORIJI:
// "SET STATEMENT ... FOR ".
inline QString grupeUMemoriji()
{
    return QStringLiteral("SET STATEMENT tmp_table_size = %1, max_heap_table_size = %1 FOR ").arg(GRUPE_U_MEMORIJI);
}

// The indexes added after their tables were first made (shema_tabele.cpp).
std::span<const char* const> indeksi();

// Unique VIP card ids; the back office's covering indexes for a database
// made before them (shema_kljucevi.cpp).
void jedinstveniKodovi(const QSqlDatabase& db);
void pokrivajuciIndeksi(const QSqlDatabase& db);

// The columns an older version changed at run time given the schema's
// definition again, looked up first (shema_kolone.cpp).
void uskladiKolone(const QSqlDatabase& db);

// A part of a count of kept sums anew (shema_brojanje.cpp): the rows of
// the sums table `tabela` are made equal to what `upis` (INSERT ...
// SELECT, its %1 a condition on the rows it counts, TRUE for all) counts.
// `promene` (or null): the changes table whose rows, not folded in yet, are
// part of the kept sums -- for a part counted from the ledger; a part
// counted from other sums has none (their changes reach both alike).
struct DeoBrojanja {
    const char* tabela;
    const char* upis;
    const char* promene = nullptr;
};

// The server lock the till that counts sums of the kind `vrsta` (SQL) holds
// from writing their mark to clearing it: a mark whose lock is free is a
// killed count's (the server frees a connection's locks when it goes).
QString bravaBrojanja(const char* vrsta);
// The lock (SQL, its name) a count holds on the sums table `tabela` of its
// kind from the moment the table is counted whole to the count's end.
QString bravaIzbrojanog(const QString& tabela);
// The tables of kept sums a count under way has made whole, as SQL over a
// row of zbirovi_brojanje (its Vrsta): the names of those of its kind,
// separated by commas (empty when none).
QString izbrojaniDelovi();
// The mark of `vrsta` deleted only while this session holds the kind's lock
// (bravaBrojanja): whether it was deleted.  Throws BazaGreska.
bool skiniOznakuPodBravom(const QSqlDatabase& db, const QString& vrsta);

// The part `d`'s sums as its count makes them from the rows that meet
// `uslov` (SQL on the rows it counts), as an element of a WITH:
// "<its table> (<its columns>) AS (SELECT ...)", which a statement reads in
// the table's place.
QString elementIzRedova(const DeoBrojanja& d, const QString& uslov);

// Whether the grand totals of the part `d`'s value columns over what its
// count makes of the rows equal those of its kept sums and its changes not
// folded in yet: one aggregate statement on the server, no row to the
// client.  (A part counted from other sums: from those as they are kept.)
bool ukupnoKaoRedovi(const QSqlDatabase& db, const DeoBrojanja& d);

// The parts of the count of the kind `vrsta` ("lager", "prodaja",
// "kartica"), a part counted from another's sums after it (shema.cpp);
// none for another name.
std::span<const DeoBrojanja> deloviVrste(const QString& vrsta);

// The part `d` counted anew from the rows (or from the sums it is counted
// from) and its kept sums made equal to that count, beside the tills'
// writes: one read of the rows in one snapshot, then the difference added
// a batch of about redovaPoDelu rows at a time.  `pre` is told before the
// read (0) and before each batch (its rows); `uSeriji` runs first in each
// batch's transaction (the count's check that it still holds its kind).
// Throws BazaGreska, and what `pre` or `uSeriji` throws.
void izbrojDeo(const QSqlDatabase& db, const DeoBrojanja& d, const std::function<void(qint64 redova)>& pre,
               const std::function<void()>& uSeriji);

// The changes `promene` (prodaja_promene, prodaja_racuni_promene,
// kartica_promene) not folded in yet, as the rows the fold would add to the
// sums table `tabela`: a SELECT in that table's columns (shema_zbirovi.cpp).
QString promeneZbira(const QString& promene, const QString& tabela);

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
