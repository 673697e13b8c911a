#pragma once
// In-memory dataset over a query result: the rows are read once, the cursor
// moves on the client (first/next/eof, locate by column value).

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Skup {
public:
    Skup() = default;
    Skup(QStringList kolone, QVector<QVector<QVariant>> redovi);

    // Reads every row of an executed query.  A column name that repeats an
    // earlier one (compared without case) gets "_1", "_2", ... appended.
    static Skup izUpita(QSqlQuery& q);
    static QStringList jedinstvenaImena(const QStringList& imena);

    const QStringList& kolone() const { return m_kolone; }
    int brojRedova() const { return int(m_redovi.size()); }
    bool prazan() const { return m_redovi.isEmpty(); }

    // Cursor.  On an empty set kraj() and pocetak() are both true.
    void prvi() { m_tekuci = 0; }
    void poslednji() { m_tekuci = prazan() ? 0 : brojRedova() - 1; }
    void sledeci() { if (m_tekuci < brojRedova()) ++m_tekuci; }
    void prethodni() { if (m_tekuci > -1) --m_tekuci; }
    bool kraj() const { return m_tekuci >= brojRedova(); }
    bool pocetak() const { return prazan() || m_tekuci <= 0; }
    int tekuci() const { return m_tekuci; }
    void idiNa(int red) { m_tekuci = red; }

    // Column index by name without regard to case, -1 when absent.
    int kolona(const QString& ime) const;
    bool imaKolonu(const QString& ime) const { return kolona(ime) >= 0; }

    // Value of the current row (invalid QVariant off the rows or for an
    // unknown column).
    QVariant vrednost(const QString& kolona) const { return vrednost(m_tekuci, kolona); }
    QVariant vrednost(int red, const QString& kolona) const;
    QVariant vrednost(int red, int kolona) const;
    const QVector<QVariant>& red(int i) const { return m_redovi.at(i); }

    // Locate: moves the cursor to the first row whose column equals the value
    // (numbers compared as numbers, text without regard to case).  A failed
    // locate leaves the cursor where it was.
    bool nadji(const QString& kolona, const QVariant& v);

    // Sum of a numeric column over all rows.
    double zbir(const QString& kolona) const;

    // Appends the rows of `drugi`, a read of the same columns (the next
    // page of a list).
    void dodaj(const Skup& drugi) { m_redovi += drugi.m_redovi; }

private:
    QStringList m_kolone;
    QVector<QVector<QVariant>> m_redovi;
    int m_tekuci = 0;
};
