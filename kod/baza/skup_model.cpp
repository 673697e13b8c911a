/*
 * SkupModel shows one Skup as a flat table. postavi() replaces it with a reset, and dodaj()
 * appends a page that the dopuna reader fetched when fetchMore() was called. Titles and formats
 * are kept by lower-case column name, so they still apply after the dataset is replaced.
 * SkupFilter sits over it, keeps rows whose text in one named column matches, and sorts on the raw
 * VrednostRole values. It finds that column's index again from skupZamenjen, which postavi() emits
 * between beginResetModel and endResetModel.
 */
#include "kod/baza/skup_model.h"

#include "platforma/formati.h"

#include <QDateTime>

SkupModel::SkupModel(QObject* roditelj) : QAbstractTableModel(roditelj)
{
}

void SkupModel::postavi(const Skup& skup)
{
    // With no reader and jos false, canFetchMore stays false and the list is never paged.
    postavi(skup, false, {});
}

void SkupModel::postavi(const Skup& skup, bool jos, std::function<void()> dopuna)
{
    beginResetModel();
    m_skup = skup;
    m_jos = jos;
    m_dopuna = std::move(dopuna);
    // Emitted inside the reset so SkupFilter::nadjiKolonu has the new column index before the
    // proxy refilters on endResetModel.
    emit skupZamenjen();
    endResetModel();
}

void SkupModel::dodaj(const Skup& redovi, bool jos)
{
    // Set even for an empty page, so an empty last page with jos false still ends paging.
    m_jos = jos;
    if (redovi.prazan())
        return;
    // Example: with 50 rows shown and 20 added, rows 50 to 69 are announced.
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + redovi.brojRedova() - 1);
    m_skup.dodaj(redovi);
    endInsertRows();
}

bool SkupModel::canFetchMore(const QModelIndex& roditelj) const
{
    return !roditelj.isValid() && m_jos && m_dopuna;
}

void SkupModel::fetchMore(const QModelIndex& roditelj)
{
    if (!canFetchMore(roditelj))
        return;
    // One read at a time: the view asks again while this one is shown.
    // A copy: the read may put another list in place, and its reader with it.
    m_jos = false;
    const std::function<void()> dopuna = m_dopuna;
    dopuna();
}

void SkupModel::postaviNaslov(const QString& kolona, const QString& naslov)
{
    m_naslovi.insert(kolona.toLower(), naslov);
    // k is -1 when this dataset lacks the column; the title is still stored and used by a later
    // dataset that has it.
    const int k = m_skup.kolona(kolona);
    if (k >= 0)
        emit headerDataChanged(Qt::Horizontal, k, k);
}

void SkupModel::postaviFormat(const QString& kolona, Format format)
{
    m_formati.insert(kolona.toLower(), std::move(format));
    const int k = m_skup.kolona(kolona);
    if (k >= 0 && rowCount() > 0)
        emit dataChanged(index(0, k), index(rowCount() - 1, k), {Qt::DisplayRole});
}

void SkupModel::postaviBojenje(const QString& kolona, PraviloBoje pravilo, Bojenje nacin)
{
    // A null rule also clears the column name, so boja() returns an invalid colour for every row.
    m_kolonaStanja = pravilo ? kolona : QString();
    m_pravilo = m_kolonaStanja.isEmpty() ? PraviloBoje() : std::move(pravilo);
    m_bojenje = nacin;
    // The whole table is announced because the colour applies to every cell of a row.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

SkupModel::PraviloBoje SkupModel::poStanju(const QHash<QString, QColor>& boje)
{
    // The table is captured by value, so the caller's hash may change afterwards.
    return [boje](const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QColor();
        return boje.value(tekst(v), QColor());
    };
}

QColor SkupModel::boja(int red) const
{
    if (!m_pravilo)
        return QColor();
    // The state column is looked up by name on each call, so the rule follows that column into a
    // new dataset.
    const int k = m_skup.kolona(m_kolonaStanja);
    if (k < 0)
        return QColor();
    return m_pravilo(m_skup.vrednost(red, k));
}

bool SkupModel::binarna(int kolona) const
{
    // The first non-null value decides; a column that is empty or all NULL counts as not binary.
    for (int r = 0; r < m_skup.brojRedova(); ++r) {
        const QVariant v = m_skup.vrednost(r, kolona);
        if (v.isValid() && !v.isNull())
            return v.typeId() == QMetaType::QByteArray;
    }
    return false;
}

QString SkupModel::tekst(const QVariant& v) { return Formati::vrednost(v); }

int SkupModel::rowCount(const QModelIndex& roditelj) const
{
    return roditelj.isValid() ? 0 : m_skup.brojRedova();
}

int SkupModel::columnCount(const QModelIndex& roditelj) const
{
    return roditelj.isValid() ? 0 : int(m_skup.kolone().size());
}

QVariant SkupModel::data(const QModelIndex& indeks, int uloga) const
{
    if (!indeks.isValid())
        return QVariant();
    const QVariant v = m_skup.vrednost(indeks.row(), indeks.column());
    if (uloga == VrednostRole || uloga == Qt::EditRole)
        return v;
    if (uloga == UStanjuRole)
        return boja(indeks.row()).isValid();
    if (uloga == Qt::BackgroundRole || uloga == Qt::ForegroundRole) {
        // Example: with Bojenje::Tekst, ForegroundRole gives false == false, so the colour goes to
        // the text and BackgroundRole gets none.
        const bool moja = (uloga == Qt::BackgroundRole) == (m_bojenje == Bojenje::Pozadina);
        const QColor c = moja ? boja(indeks.row()) : QColor();
        return c.isValid() ? QVariant(c) : QVariant();
    }
    if (uloga != Qt::DisplayRole)
        return QVariant();
    // A format set for this column's lower-case name wins; otherwise tekst() is used.
    const auto f = m_formati.constFind(m_skup.kolone().at(indeks.column()).toLower());
    return f != m_formati.cend() ? (*f)(v) : tekst(v);
}

QVariant SkupModel::headerData(int sekcija, Qt::Orientation smer, int uloga) const
{
    if (uloga != Qt::DisplayRole)
        return QVariant();
    if (smer == Qt::Vertical)
        return sekcija + 1;
    if (sekcija < 0 || sekcija >= columnCount())
        return QVariant();
    const QString ime = m_skup.kolone().at(sekcija);
    return m_naslovi.value(ime.toLower(), ime);
}

SkupFilter::SkupFilter(QObject* roditelj) : QSortFilterProxyModel(roditelj)
{
    // Sorts on raw values rather than display text; with dynamic sorting off, only sort() calls
    // reorder rows.
    setSortRole(SkupModel::VrednostRole);
    setDynamicSortFilter(false);
}

void SkupFilter::setSourceModel(QAbstractItemModel* model)
{
    // The signal is moved to the new source, so a replaced dataset on the old model no longer
    // touches this filter.
    if (auto* stari = qobject_cast<SkupModel*>(sourceModel()))
        disconnect(stari, &SkupModel::skupZamenjen, this, &SkupFilter::nadjiKolonu);
    if (auto* novi = qobject_cast<SkupModel*>(model))
        connect(novi, &SkupModel::skupZamenjen, this, &SkupFilter::nadjiKolonu);
    QSortFilterProxyModel::setSourceModel(model);
    nadjiKolonu();
    invalidateRowsFilter();
}

void SkupFilter::nadjiKolonu()
{
    const auto* model = qobject_cast<const SkupModel*>(sourceModel());
    // -1 both with no filter and with a column the dataset lacks; filterAcceptsRow tells these
    // apart by m_imeKolone.
    m_kolona = model && !m_imeKolone.isEmpty() ? model->kolona(m_imeKolone) : -1;
}

void SkupFilter::postaviFilter(const QString& kolona, const QString& tekst, Nacin nacin)
{
    if (tekst.isEmpty() || kolona.isEmpty()) {
        ukloniFilter();
        return;
    }
    m_imeKolone = kolona;
    m_nacin = nacin;
    // A search by part of the text ignores stray blanks typed around it.
    m_tekst = nacin == Nacin::Sadrzi ? Formati::zaPretragu(tekst.trimmed()) : tekst;
    nadjiKolonu();
    invalidateRowsFilter();
}

void SkupFilter::ukloniFilter()
{
    // Nothing filtered: the rows stay as they are (a re-filter would
    // rebuild the view's mapping on every call).
    if (m_imeKolone.isEmpty() && m_tekst.isEmpty() && m_kolona < 0)
        return;
    m_imeKolone.clear();
    m_tekst.clear();
    m_kolona = -1;
    invalidateRowsFilter();
}

void SkupFilter::klikNaNaslov(int kolona)
{
    const auto* model = qobject_cast<const SkupModel*>(sourceModel());
    if (model && model->binarna(kolona))
        return;
    // The stored flag is the direction for this click, and it is flipped for the next one, so the
    // first click sorts ascending.
    const bool opadajuci = m_sledeciOpadajuci.value(kolona, false);
    m_sledeciOpadajuci.insert(kolona, !opadajuci);
    m_sortirana = kolona;
    sort(kolona, opadajuci ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int SkupFilter::oznaka(int kolona) const
{
    if (kolona != m_sortirana || kolona < 0)
        return -1;
    // The direction of the next click is the opposite of the current one.
    return m_sledeciOpadajuci.value(kolona, false) ? 0 : 1;
}

bool SkupFilter::filterAcceptsRow(int red, const QModelIndex& roditelj) const
{
    if (m_imeKolone.isEmpty())
        return true;
    // A column the dataset lacks keeps no row.
    if (m_kolona < 0)
        return false;
    const QModelIndex i = sourceModel()->index(red, m_kolona, roditelj);
    // Matches against tekst() of the raw value, not against a custom column format.
    const QString vrednost = SkupModel::tekst(i.data(SkupModel::VrednostRole));
    switch (m_nacin) {
    case Nacin::Sadrzi:
        return Formati::zaPretragu(vrednost).contains(m_tekst);
    case Nacin::Pocinje:
        return vrednost.startsWith(m_tekst, Qt::CaseSensitive);
    }
    return false;
}

bool SkupFilter::lessThan(const QModelIndex& levo, const QModelIndex& desno) const
{
    const QVariant a = levo.data(sortRole());
    const QVariant b = desno.data(sortRole());
    const bool nA = !a.isValid() || a.isNull();
    const bool nB = !b.isValid() || b.isNull();
    if (nA || nB)
        return nA && !nB;  // NULL first
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    const bool tekstA = a.typeId() == QMetaType::QString;
    const bool tekstB = b.typeId() == QMetaType::QString;
    // Numbers compare numerically; strings skip this, so "10" and "9" fall through to
    // QVariant::compare.
    if (okA && okB && !tekstA && !tekstB)
        return x < y;
    const QPartialOrdering r = QVariant::compare(a, b);
    if (r == QPartialOrdering::Less)
        return true;
    if (r == QPartialOrdering::Greater || r == QPartialOrdering::Equivalent)
        return false;
    // Unordered pairs, such as values of different types, fall back to comparing their text.
    return a.toString() < b.toString();
}
