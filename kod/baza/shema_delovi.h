#pragma once
// What the schema's own files share (shema*.cpp); nothing else includes it.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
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

// A part of a count of kept sums anew, counted a slice at a time
// (shema_brojanje.cpp): the rows of `tabela` whose key (`kljuc`, SQL over
// its row) falls in the slice are made equal to what `upis` (INSERT ...
// SELECT, its %1 the slice as a condition on `izvor`, the same key in the
// rows it counts) counts.  `raspodela` (SQL: each key of the counted rows
// with how many rows have it, in the key's order) tells where the slices
// are cut.  `uzOd` and `uzDo` (or null), their %1 a cut, are conditions
// every row of the slice after / up to that cut meets, added for an index
// to find them (the key an expression no index holds).  `promene` (or
// null): the changes table whose rows, not folded in yet, are part of the
// kept sums -- for a part counted from the ledger; a part counted from
// other sums has none (their changes reach both alike).  `kljuc2` and
// `izvor2` (or null): a second key (a date, a minute) that cuts one first
// key's rows further, so a slice stays bounded by rows however many rows
// one article has; `raspodela` then gives both keys and the count.
struct DeoBrojanja {
    const char* tabela;
    const char* kljuc;
    const char* izvor;
    const char* raspodela;
    const char* upis;
    const char* uzOd = nullptr;
    const char* uzDo = nullptr;
    const char* promene = nullptr;
    const char* kljuc2 = nullptr;
    const char* izvor2 = nullptr;
    // A part counted from the ledger: the ledger's row key ("promet.rbr")
    // whose ranges cut its slices (izbrojIzKnjige); null for a part counted
    // from other sums, cut by its own key.
    const char* knjiga = nullptr;
};

// The server lock the till that counts sums of the kind `vrsta` (SQL) holds
// from writing their mark to clearing it: a mark whose lock is free is a
// killed count's (the server frees a connection's locks when it goes).
QString bravaBrojanja(const char* vrsta);
// The mark of `vrsta` deleted only while this session holds the kind's lock
// (bravaBrojanja): whether it was deleted.  Throws BazaGreska.
bool skiniOznakuPodBravom(const QSqlDatabase& db, const QString& vrsta);

// A cut between two slices (SQL literals): the first key, and the second
// when the part has one.
struct RezBrojanja {
    QString k1;
    QString k2;
};
// The cuts of a part's slices and how many counted rows each slice has
// (one more than the cuts).
struct KriskeDela {
    QList<RezBrojanja> rezovi;
    QList<qint64> redova;
};
KriskeDela kriskeDela(const QSqlDatabase& db, const QString& raspodela, bool dvaKljuca);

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

// Where the ledger's rows are cut into slices of about redovaPoDelu rows:
// values of its row key `knjiga` ("promet.rbr"), in order.  One read of
// the key's index.
QList<qint64> rezoviKnjige(const QSqlDatabase& db, const char* knjiga);

// The parts `delovi` counted from the ledger (each with its `knjiga`) in
// one snapshot of the database, a range of the ledger's rows at a time
// (`rezovi`: its cuts by ledger), the sums of each range added to what the
// ranges before gave; then the sums made equal to the count beside the
// tills' writes.  `pre` is told before each range.  Throws BazaGreska,
// and what `pre` throws (the snapshot is let go).
void izbrojIzKnjige(const QSqlDatabase& db, const QList<const DeoBrojanja*>& delovi,
                    const QHash<QString, QList<qint64>>& rezovi,
                    const std::function<void(const DeoBrojanja&, qint64 redova)>& pre);

// The slice `i` of the part `d` counted and the part's sums made equal to
// it, beside the tills' writes (shema_brojanje.cpp).
void izbrojKrisku(const QSqlDatabase& db, const DeoBrojanja& d, const QList<RezBrojanja>& g, qsizetype i);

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
