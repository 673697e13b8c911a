#pragma once
// The day's reports of the end-of-day screen printed from templates: the
// operator turnover (plain and with the items on hold), the items on hold,
// the drivers, the sold articles of the business day (A4, slip, at book
// prices; without and with discount, deleted items), the daily turnover
// book DPU, the sold articles and operators of a period, the stock lists and
// the article catalogue.
//
// Each reader opens its queries and gives back a Izlaz: the template, the
// datasets under the names the templates read (the query's name and the
// screen's report data set name) and the report variables.  napuni() loads
// it into a report; the screens preview or print it.  The fiscal-printer
// renderings of the same reports are FpIzvestaji.
//
// Windows: the operator and driver reports by R_VREME, the waiting variant
// and the items on hold always 06:00 to 06:00, the movement reports on the
// movement's entry time -- all from PoslovniDan, half-open.  The daily book
// carries over every movement before the day.

#include "platforma/skup.h"
#include "kod/baza/upit.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"
#include "platforma/izvestaj.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>

namespace IzvestajiPosao {

struct Izlaz {
    QString sablon;                       // template name without ".lrf"
    std::map<QString, Skup> skupovi;      // by every name a template may read
    std::map<QString, QVariant> promenljive;
    QString glavni;                       // the dataset whose emptiness decides a print
    bool prazan() const;
    const Skup& skup(const QString& ime) const;
};

// Loads the template and hands it the datasets and variables.  false (the
// report told its javljanje) when the template does not load.
bool napuni(Izvestaj& r, const Izlaz& i);

// How the screen's slip printer setting (NE_FIS_ISEC, first character)
// sends the operator and driver reports: from a template, as a text
// document on the fiscal printer, or not at all.
enum class Put { Sablon, FiskalniPrinter, Nista };
Put put(const QString& nefiskalni);

// "Promet operatera": QKonobarPromet in the day's window (LRPromOper).
Izlaz prometOperatera(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
// The waiting variant: QKonobariSVI_Cekanje, QKonobariBrisanje and
// QKonobariSVI_Uk_Cekanje, 06:00 to 06:00 of `dan` (LRPromOper_C).
Izlaz prometOperateraCekanje(const QSqlDatabase& db, const QDate& dan);
// Items on hold of settled bills: Q_Kuhinja, Q_Kuhinja2, 06:00 to 06:00
// (F_LR_Prodata_Roba).
Izlaz naCekanju(const QSqlDatabase& db, const QDate& dan);
// Drivers: QVozaci_SVI in the day's window (LR_Vozaci).
Izlaz vozaci(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
// Daily turnover book: Q_LR_DPU (LRDPU), its carry-over from the kept
// balances (upitDpu: the same rows as the catalogue's query).
Upit upitDpu(const PoslovniDan::Prozor& p);
Izlaz dpu(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
// Sold articles of the day from the movements (Q_LR_Prodato, kind 200, no
// representation) with the template `sablon` (LRProdato, LRProdato_SLIP,
// LRProdatoNabCena).
Izlaz prodato(const QSqlDatabase& db, const PoslovniDan::Prozor& p, const QString& sablon);
// "Prodato, popusti, storno operatera": sold without discount and with
// discount on the calendar date of `dan`, the deleted items in the movement
// window; in print order (LR_Prodato_Z, LR_Prodato_Z_popust, LR_Storno_Z).
QVector<Izlaz> prodatoPopustiStorno(const QSqlDatabase& db, const PoslovniDan::Prozor& p);
// Sold articles of a period as the page shows them (LR_PRODATO_PERIOD).
Izlaz prodatoPeriod(const Skup& prometRobe, const QDate& od, const QDate& doDana);
// Operators of a period as the page shows them, in total or per day
// (LR_PRODATO_PERIOD_Operater_UK, LR_PRODATO_PERIOD_Operater_Dani).
Izlaz operateriPeriod(const Skup& operateri, const Skup& poDanima, const QDate& od, const QDate& doDana,
                      const QString& operater, bool poDanimaPrikaz);
// The stock list of a kind at a date, A4 (LRLager, LRLager1, LRLager2) or
// slip (LRLagerPOS, LRLagerPOS1, LRLagerPOS2).
Izlaz lagerNaDan(const QSqlDatabase& db, int vrsta, const QDate& dan, bool slip);
// The review of deleted items as the review page shows it (its filter
// applied), A4 (LR_Pregled_Storniranja) or slip
// (LR_Pregled_Storniranja_POS).
Izlaz pregledStorniranja(const Skup& brisanja, bool slip);
// The article catalogue (LRSifArt, LRSifArt_SLIP).
Izlaz sifarnik(const QSqlDatabase& db, bool slip);

} // namespace IzvestajiPosao
