#pragma once
// What the record files of the INT Raster, Geneko and EI Partner gateways
// share: field values cut and padded for `;`-separated and fixed-width
// records, and the VAT group of each item row with its carry-over.  Their
// files are written and delivered by the one device file writer
// (UredjajFajl).

#include "kod/uredjaj/hcp/hcp.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace KomandniFajl {

// A value from data for a record (UredjajFajl::zapis: every control
// character and every ";" a blank) cut to its first `n` characters
// (letters, never bytes).
QString skrati(const QString& tekst, int n);
// The same cut or padded with blanks on the right to exactly `n` characters.
QString poravnaj(const QString& tekst, int n);

// The VAT group of every row, chosen by the first character of its tariff
// through `grupe`; a row whose tariff is not in the table takes the group of
// the row before it.  A first row without a group refuses the whole receipt:
// `greska` says which article (the list is then empty).
QStringList grupePdv(const QList<HcpStavka>& stavke, const QMap<QChar, QString>& grupe,
                     QString* greska);

} // namespace KomandniFajl
