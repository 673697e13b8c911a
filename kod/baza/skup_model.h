#pragma once
// Grids over a query result: a table model over a Skup, and a proxy that
// filters and sorts it on the client.
//
// Filters match the typed text literally: '*', '?', '\'' and the like are
// ordinary characters; typed text never becomes an expression.

#include "platforma/skup.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSortFilterProxyModel>
#include <functional>

class SkupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Qt::DisplayRole gives the text, this role the value as read.
    static constexpr int VrednostRole = Qt::UserRole + 1;
    using Format = std::function<QString(const QVariant&)>;

    explicit SkupModel(QObject* roditelj = nullptr);

    // Shows `skup` (a shared copy; call again after the query is reopened).
    void postavi(const Skup& skup);
    // A list read in pages: `skup` is its first page; `jos` says whether
    // more follow, and `dopuna` reads the next page and hands it to dodaj().
    // The view asks for it as it scrolls to the list's end (canFetchMore,
    // fetchMore).
    void postavi(const Skup& skup, bool jos, std::function<void()> dopuna);
    // The next page: its rows after those shown; `jos` as above.
    void dodaj(const Skup& redovi, bool jos);
    const Skup& skup() const { return m_skup; }
    // Column index by name without regard to case, -1 when absent.
    int kolona(const QString& ime) const { return m_skup.kolona(ime); }

    // Column title (default: the column's name) and display format
    // (default: tekst()).
    void postaviNaslov(const QString& kolona, const QString& naslov);
    void postaviFormat(const QString& kolona, Format format);

    // Row colours by the row's state: `pravilo` reads the state column's
    // value and gives the row's colour, or an invalid colour for a state
    // outside the rule (the row keeps its normal look).  The colour goes to
    // the background (Qt::BackgroundRole) or to the text (Qt::ForegroundRole)
    // of every cell of the row; UStanjuRole tells whether the row is in the
    // rule.  An empty column name removes the rule.
    enum class Bojenje { Pozadina, Tekst };
    using PraviloBoje = std::function<QColor(const QVariant&)>;
    void postaviBojenje(const QString& kolona, PraviloBoje pravilo, Bojenje nacin = Bojenje::Pozadina);
    static constexpr int UStanjuRole = Qt::UserRole + 2;
    // A rule from a table of states (values compared as text) and colours.
    static PraviloBoje poStanju(const QHash<QString, QColor>& boje);

    // A column whose values are binary (a blob): it is not sorted.
    bool binarna(int kolona) const;

    // A value as the program shows it: numbers in the general form, dates
    // "dd.MM.yyyy", times "HH:mm:ss", NULL as empty text.
    static QString tekst(const QVariant& v);

    int rowCount(const QModelIndex& roditelj = QModelIndex()) const override;
    int columnCount(const QModelIndex& roditelj = QModelIndex()) const override;
    QVariant data(const QModelIndex& indeks, int uloga = Qt::DisplayRole) const override;
    QVariant headerData(int sekcija, Qt::Orientation smer, int uloga = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& roditelj) const override;
    void fetchMore(const QModelIndex& roditelj) override;

signals:
    // A new dataset is in place, sent before the views are told of the reset.
    void skupZamenjen();

private:
    Skup m_skup;
    bool m_jos = false;                 // another page follows
    std::function<void()> m_dopuna;     // reads it
    QHash<QString, QString> m_naslovi;  // lower-case column name -> title
    QHash<QString, Format> m_formati;
    QString m_kolonaStanja;
    PraviloBoje m_pravilo;
    Bojenje m_bojenje = Bojenje::Pozadina;
    QColor boja(int red) const;
};

class SkupFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Nacin {
        // The column's text contains the typed text as a search typed by
        // touch finds it: any case, č ć đ š ž by their plain letters.
        Sadrzi,
        Pocinje,            // the column's text begins with the typed text
    };

    explicit SkupFilter(QObject* roditelj = nullptr);

    // One filter per list: a new one replaces the old; empty text removes it.
    void postaviFilter(const QString& kolona, const QString& tekst, Nacin nacin = Nacin::Sadrzi);
    void ukloniFilter();
    bool imaFilter() const { return !m_imeKolone.isEmpty(); }

    // Sorting by a click on a column title: the first click on a column
    // sorts ascending, the next descending, and so on; each column keeps its
    // own direction.  A click on a blob column changes nothing.
    void klikNaNaslov(int kolona);
    int poslednjaSortirana() const { return m_sortirana; }
    // The sort mark of a column title: 0 ascending, 1 descending, -1 none
    // (only the column sorted last has one).
    int oznaka(int kolona) const;

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int red, const QModelIndex& roditelj) const override;
    bool lessThan(const QModelIndex& levo, const QModelIndex& desno) const override;

private:
    void nadjiKolonu();

    QString m_imeKolone;  // empty: no filter
    int m_kolona = -1;    // its index in the current dataset, -1 when absent
    QString m_tekst;
    Nacin m_nacin = Nacin::Sadrzi;
    QHash<int, bool> m_sledeciOpadajuci;
    int m_sortirana = -1;
};
