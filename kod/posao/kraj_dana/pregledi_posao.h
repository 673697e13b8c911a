#pragma once
// The turnover views of the page "Pregledi prometa" and the stock page's
// lists: reads only, nothing is written.
//
// Windows of the views come from PoslovniDan: a range of days is the
// half-open window from the first instant of the first business day to the
// first instant of the business day after the last one ("1": dates from
// midnight, "2": from 06:00 to 06:00), so every bill belongs to exactly one
// day of the range.  The condition names the calendar dates first, so the
// server reads the range through the index on the bill's date.
//
// Per-table turnover (Q_SVI_STOLOVI, Q_STO_ARTIKLI) is the sum of
// price x quantity over the table's items.  The tables of an article and
// the items of a table read the sums kept per article, table, date and
// part of the day and per month (promet_stolova_robe, promet_stola_stavke
// and their _mesec), a window of whole parts reading its whole months and
// the days at its ends.
//
// While a kind of kept sums is counted anew (here or at another till, or
// a count waits: Shema::CitanjeZbirova) its sums are not whole: the views
// of the sales then run the catalogue's queries over the bills' items (the
// statements below: `izZbira` false), and every other statement reads the
// sums of that kind from the rows they count (Upit::otvori), so each view
// is right at any moment.
//
// The date view, the tables' turnover and the waiters' views read the sums
// the schema keeps per date and part of the day (before and from 06:00;
// prodaja_dan, promet_stolova, promet_operatera), a window of business days
// being whole parts: the rows and columns of the catalogue's queries, sums
// exact (a waiter's amount of a bill that is NULL counts as 0).  A window
// that does not start and end at 00:00 or 06:00 runs the catalogue's query.

#include "platforma/skup.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace PreglediPosao {

// The window of the days `od` to `doDana` (both included) under R_VREME; none
// for a setting that names no business day.  A start after the end gives a
// window with no instant in it.
std::optional<PoslovniDan::Prozor> period(const QDate& od, const QDate& doDana, const QString& radnoVreme);

// Date view (QPromet_Robe): the items of the bills of the window, by article
// and price, largest value first, equal values by article and price (a
// price missing after one given).
Skup poDatumu(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
// Its statement, parameters bound (for plans).
Upit upitPoDatumu(const PoslovniDan::Prozor& p, bool izZbira = true);
// Time view (QPromet_Robe): the items of every bill of any date entered from
// `od` to `doVremena` ("hh:mm", both included, compared as text, no wrap
// round midnight).  Read from the sums the schema keeps per minute and hour
// of the day (prodaja_minut, prodaja_sat): the rows and columns of the
// catalogue's query, quantities summed exactly, largest value first and
// equal values by article and price.  A window not given as "hh:mm" runs
// the catalogue's query over the items.  upitPoVremenu: the statement,
// parameters bound (for plans).
Skup poVremenu(const QSqlDatabase& db, const QString& od, const QString& doVremena);
Upit upitPoVremenu(const QString& od, const QString& doVremena, bool izZbira = true);

// Tables view: the turnover per table (Q_SVI_STOLOVI; largest first, equal
// values by table), the items of one table
// (Q_BR_STOLA), the tables an article was sold on (Q_STO_ARTIKLI), and the
// articles to choose from (Qartikli: every active article but raw materials).
Skup sviStolovi(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
Skup stavkeStola(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sto);
Skup stoloviArtikla(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int sifraRobe);
Skup artikliZaStolove(const QSqlDatabase& db);
// The statements of stavkeStola() and stoloviArtikla(), parameters bound
// (for plans).
Upit upitStavkiStola(const PoslovniDan::Prozor& p, int sto, bool izZbira = true);
Upit upitStolovaArtikla(const PoslovniDan::Prozor& p, int sifraRobe, bool izZbira = true);

// Operators view: totals per collecting waiter (QOperateri) and one waiter's
// totals per business day (QOperateri1; DatumDokumenta is the business day).
Skup operateri(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
Skup operaterPoDanima(const QSqlDatabase& db, const PoslovniDan::Prozor& p, int konobar);

// Stock page.  The stock list (the rows of QLager): articles and raw
// materials with movements, balance of the movements; `samoPozitivno` keeps
// those with a positive balance.  The stock card (QLagerPromet1) of one
// article with its running balance.  The printed list of a kind at a date
// (the rows of PROC_LAGER_UPITI: 0 articles, 1 raw materials, 2 other goods;
// every article of the kind with a movement up to and including the date,
// whatever the sign of its stock).
//
// The lists read the kept balances (lager_stanje, exact decimals) rather
// than adding up every movement: the same rows, columns and order as the
// catalogue's QLager and Q_LR_LAger* sums, the stock at a past date being
// added up from the stock card's kept sums per year, month and day (or the
// balance less the later ones).  Quantities whose binary
// sum carries a rounding residue (0.1 + 0.2 - 0.3) come out exact here, so
// such a stock is 0 and not "positive".
Skup lager(const QSqlDatabase& db, bool samoPozitivno);
// The stock card reads the kept sums of its groups (kartica_robe), so it
// costs what it shows, not the article's whole history.
Skup karticaRobe(const QSqlDatabase& db, int sifraRobe);
Skup lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan);
// The statements of lager(), karticaRobe() and lagerNaDan(), parameters
// bound (for plans).
Upit upitSpiskaLagera(bool samoPozitivno);
Upit upitKarticeRobe(int sifraRobe);
// `doDatuma`: the list at a date from the kept sums of the years before
// it, not from the kept balances less the later years (the same figures;
// lagerNaDan() folds the card's changes and reads the side with fewer
// years, manjeDoDatuma()).
Upit upitLageraNaDan(int vrsta, const QDate& dan, bool doDatuma = false);
bool manjeDoDatuma(const QSqlDatabase& db, const QDate& dan);
// The query name of the printed list of a kind (Q_LR_LAger, Q_LR_LAger1,
// Q_LR_LAger2).
QString upitLagera(int vrsta);

} // namespace PreglediPosao
