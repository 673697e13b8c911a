#pragma once
// What the record files of the INT Raster, Geneko and EI Partner gateways
// share: field values cleaned for `;`-separated and fixed-width records, the
// VAT group of each item row with its carry-over, and the delivery of a file
// whose name the gateway may still hold.
//
// The INT Raster and Geneko gateways read one fixed name ("komanda.txt",
// "racun.inp"); the EI Partner gateway reads numbered bons, and tills count
// their bons each on its own, so two tills on one gateway folder make the
// same names.  A file of the name still in the gateway folder is one the
// gateway has not taken yet (or one another till wrote there): it is never
// replaced.  The delivery waits a little for the gateway to take it and
// then refuses, naming the folder.

#include "kod/uredjaj/hcp.h"
#include "kod/uredjaj/uredjaj_fajl.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A file's bytes, or why the file cannot be written.
struct SadrzajFajla {
    QByteArray bajtovi;
    QString greska;        // for the user; empty when the bytes are good
    bool ok() const { return greska.isEmpty(); }
};

namespace KomandniFajl {

// How long a delivery waits for the gateway to take a file of the same
// name, and how often it looks.  The pauses go through Sat::spavaj.
constexpr int CEKANJE_MS = 5000;
constexpr int KORAK_MS = 100;

// A value from data for a record: every control character (CR, LF, TAB and
// the rest) and every ";" becomes a blank, so the value never ends a line or
// shifts a field.
QString polje(const QString& tekst);
// polje() cut to its first `n` characters (letters, never bytes).
QString skrati(const QString& tekst, int n);
// polje() cut or padded with blanks on the right to exactly `n` characters.
QString poravnaj(const QString& tekst, int n);

// The VAT group of every row, chosen by the first character of its tariff
// through `grupe`; a row whose tariff is not in the table takes the group of
// the row before it.  A first row without a group refuses the whole receipt:
// `greska` says which article (the list is then empty).
QStringList grupePdv(const QList<HcpStavka>& stavke, const QMap<QChar, QString>& grupe,
                     QString* greska);

// Saves `sadrzaj` as the work file `radniFolder` + `radnoIme` (a Windows
// path through the path map; the folder is created only when `napraviFolder`)
// and delivers it as `ime` into the gateway folder `ciljniFolder` (the
// `PutanjaFK` setting) without replacing a file of that name: while one is
// there, it waits up to CEKANJE_MS for the gateway to take it, then refuses.
// With `zadrziVreme` the delivered file has the work file's modification
// time.  ok == false with the reason on every failure; on a refusal nothing
// is left in the gateway folder.
Isporuka predaj(const QString& radniFolder, const QString& radnoIme, bool napraviFolder,
                const QString& ime, const QString& ciljniFolder, const QByteArray& sadrzaj,
                bool zadrziVreme);

} // namespace KomandniFajl
