#pragma once
// The web-delivery reports without widgets: the bills of orders that came in
// over the web and were delivered (`zaduzenje.Dostava_www` = 1) with their
// items, and the articles sold on such bills in one business day, with
// their printed lists.

#include "platforma/skup.h"
#include "kod/posao/kraj_dana/izvestaji_posao.h"
#include "kod/posao/kraj_dana/poslovni_dan.h"

#include <QSqlDatabase>
#include <QString>

namespace DostavaWwwPosao {

inline const QString SABLON_A4 = QStringLiteral("LRProdato_www");
inline const QString SABLON_POS = QStringLiteral("LRProdato_www_POS");

// The web bills that are not reversed and whose total is not 0, oldest
// first (QIzdatiRacun_WWW).  Throws BazaGreska.
Skup racuni(const QSqlDatabase& db);
// The items of one bill (QIzdatiRacunStavke_www).  Throws BazaGreska.
Skup stavke(const QSqlDatabase& db, int brojDokumenta);

// The articles sold on web bills of the business day `p` (QPromet_Robe_www):
// one row per article and price, largest value first; the bills by their
// date and time, [start, next start).  Throws BazaGreska.
Skup prodato(const QSqlDatabase& db, const PoslovniDan::Prozor& p);

// The printed list of `prodato` (A4 or the till's slip) with the variable
// W_Datum = `datum` (the day as the screen shows it).
IzvestajiPosao::Izlaz izvestaj(const Skup& prodato, const QString& datum, bool pos);

} // namespace DostavaWwwPosao
