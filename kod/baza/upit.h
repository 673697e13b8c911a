#pragma once
// A named query: SQL text kept line by line, named parameters with declared
// types, and the dataset of its last opening.
//
// Lines are numbered from 1.  The catalogue keeps the empty lines of the
// texts as written, so "line N" of a text is the line the screens replace
// (setLine).  A replaced line stays in that instance until it is replaced
// again; every screen works on its own instance (Katalog::upit returns a
// fresh copy), so nothing leaks from one screen into another.
//
// Values are never spliced into the text by hand: each ":Ime" outside
// quotes and comments is replaced by the value as the driver writes it
// (Baza::detalj::literal, QSqlDriver::formatValue), and the statement goes
// to the server as one text query -- one round trip, where a prepared
// statement takes four (prepare, reset, execute, close).  Names are compared without regard
// to case, and a name may appear several times.  A trailing ";" of the text
// is dropped before the statement is prepared.
//
// Parameter types.  Each value is converted by its parameter's type when the
// query runs:
//   Ceo, Realan  -> a number (a text that is not a number is an error);
//   Tekst        -> the value's text;
//   Datum        -> "yyyy-MM-dd" (a time of day given with it is dropped);
//   Vreme        -> "HH:mm:ss";
//   DatumVreme   -> "yyyy-MM-dd HH:mm:ss.zzz" (with milliseconds);
//   Netipiziran  -> by the value's own type (a QDate as Datum, a QDateTime as
//                   DatumVreme, a QTime as Vreme, anything else as it is).
// Dates and times travel as text, so the server compares them the way the
// texts were written for: against a DATE/DATETIME column as a date and time
// (both ends of a window included), against the text of a bill's date and
// time joined by concat() as text -- a bill stamped exactly at the lower
// bound's second is outside the window ("...06:00:00" sorts before
// "...06:00:00.000"), one stamped exactly at the upper bound's second inside.
// A parameter never set binds NULL.

#include "platforma/skup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

enum class TipParametra { Netipiziran, Ceo, Realan, Tekst, Datum, Vreme, DatumVreme };

struct ParametarUpita {
    ParametarUpita() = default;
    ParametarUpita(QString i, TipParametra t = TipParametra::Netipiziran, QVariant v = {})
        : ime(std::move(i)), tip(t), vrednost(std::move(v)) {}
    QString ime;
    TipParametra tip = TipParametra::Netipiziran;
    QVariant vrednost;  // null: not set, binds NULL
};

class Upit {
public:
    Upit() = default;
    // A query with the given text lines and declared parameters.
    Upit(QString ime, QStringList linije, QVector<ParametarUpita> parametri = {});
    // A scratch query over one statement (split into lines at '\n').
    explicit Upit(const QString& sql);

    const QString& ime() const { return m_ime; }

    // Text.
    int brojLinija() const { return int(m_linije.size()); }
    const QStringList& linije() const { return m_linije; }
    // Line n (1-based).  Throws std::out_of_range outside 1..brojLinija().
    QString linija(int n) const;
    void setLine(int n, const QString& tekst);
    // The whole text, lines joined by '\n', as it will be sent (without the
    // trailing ';').
    QString sql() const;
    // Replaces the whole text (a scratch query: clear, then add).  Values
    // already set stay with their names.
    void postaviTekst(const QString& sql);
    void dodajLiniju(const QString& tekst);

    // Parameters.  A name is known when it is declared or appears in the
    // current text; any other name throws std::out_of_range (a typo would
    // otherwise bind nothing).  The reference of param() stays valid until
    // another parameter is added.
    QVariant& param(const QString& ime);
    void postavi(const QString& ime, const QVariant& vrednost);
    // Sets the value and gives the parameter that type from now on (a value
    // "set as" a date, a text, ...).
    void postavi(const QString& ime, const QVariant& vrednost, TipParametra kao);
    TipParametra tip(const QString& ime) const;
    const QVector<ParametarUpita>& parametri() const { return m_parametri; }
    // Names in the current text, in order of appearance, each once.
    QStringList imenaUTekstu() const;
    // Value as it is bound (after conversion by type).  Throws BazaGreska
    // when the value does not convert.
    static QVariant zaVezivanje(const QString& ime, TipParametra tip, const QVariant& v);

    // Runs the text and reads the whole result into skup().  The cursor is
    // on the first row.  A table of kept sums the text names is read from
    // its rows while its kind is counted anew (Shema::citanjeZbirova).  Outside a transaction a read that meets a connection
    // the server dropped runs once more on the reopened one (Baza::procitaj).
    // Throws BazaGreska.
    Skup& otvori(const QSqlDatabase& db);
    // Runs a statement without a result; returns the rows it touched
    // (matched rows: connections use CLIENT_FOUND_ROWS).  Throws BazaGreska.
    int izvrsi(const QSqlDatabase& db);
    // Drops the dataset.
    void zatvori();
    bool otvoren() const { return m_otvoren; }

    Skup& skup() { return m_skup; }
    const Skup& skup() const { return m_skup; }
    // Column of the current row (see Skup::vrednost).
    QVariant vrednost(const QString& kolona) const { return m_skup.vrednost(kolona); }

private:
    ParametarUpita* nadjiParametar(const QString& ime);
    const ParametarUpita* nadjiParametar(const QString& ime) const;
    ParametarUpita& poznat(const QString& ime);
    QSqlQuery pripremi(const QSqlDatabase& db, const QString& tekst) const;

    QString m_ime;
    QStringList m_linije;
    QVector<ParametarUpita> m_parametri;
    Skup m_skup;
    bool m_otvoren = false;
};
