#pragma once
// Reading the books after the soak's evening: bills with their items,
// receipt files as the gateway reads them, and rows of a query as text.

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

namespace Soak {

// Two quantities or amounts equal but for the rounding of doubles.
bool isto(double a, double b);

// A quantity as text, to six decimals.
QString broj(double v);

// Every row of `sql`, its columns joined by " | ".
QStringList redovi(const QSqlDatabase& db, const QString& sql, const QVariantMap& p = {});

// Every row of each query in turn.
QStringList redovi(const QSqlDatabase& db, std::initializer_list<QString> upiti);

// A receipt file as the gateway reads it.
struct Isecak {
    bool procitan = false;
    QMap<QPair<int, qint64>, double> stavke;   // (article, price in para) -> quantity
    qint64 zbir = 0;                           // para: Σ price × quantity
    qint64 gotovina = 0, kartica = 0, cek = 0;
};

Isecak procitajIsecak(const QString& putanja);

// The article codes and prices (para) of an article file.
QMap<int, qint64> procitajArtikle(const QString& putanja);

// A bill as the database keeps it.
struct RacunKnjige {
    int broj = 0;
    int sto = 0;
    int soba = 0;
    bool naplacen = false;
    qint64 ukupno = 0, kes = 0, kartica = 0, cek = 0, naCekanju = 0;
    QDateTime vreme;                         // the payment's (or hold's) time
    QMap<QPair<int, qint64>, double> stavke; // (article, price in para) -> quantity
    qint64 zbirStavki = 0;
    int brojStavki = 0;
    int kucna = 0, vozac = 0, vip = 0;       // KucnaDostava, Vozac, VIP
    qint64 vozacKusur = 0;
    bool cekanje() const { return naCekanju != 0; }
};

// Every bill with its items, read once after the run.
QMap<int, RacunKnjige> procitajKnjige(const QSqlDatabase& db);

} // namespace Soak
