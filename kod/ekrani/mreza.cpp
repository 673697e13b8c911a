/*
 * Helpers that set up table views over a SkupFilter and link controls to them. podesi makes a grid
 * read-only with single-row selection, can bold the row it stands on and can sort on a header
 * click; filterPolje ties a line edit's text to the filter; navigator builds first, previous, next
 * and last buttons. All three work through the grid's current index and the filter's rows.
 */
#include "kod/ekrani/mreza.h"

#include "kod/ekrani/dodir.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace Mreza {

namespace {

// A row counts as chosen when it is selected or holds the view's current index; Uvek bolds it
// always, UStanju only when the model's UStanjuRole value is true.
class Delegat : public QStyledItemDelegate {
public:
    Delegat(Podebljano p, QObject* roditelj) : QStyledItemDelegate(roditelj), m_p(p) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        // podesi makes the grid the delegate's parent; under any other parent only selection
        // counts.
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        const bool izabran = (o->state & QStyle::State_Selected)
            || (view && view->currentIndex().isValid() && view->currentIndex().row() == i.row());
        if (!izabran)
            return;
        if (m_p == Podebljano::Uvek || (m_p == Podebljano::UStanju && i.data(SkupModel::UStanjuRole).toBool()))
            o->font.setBold(true);
    }

private:
    Podebljano m_p;
};

} // namespace

void podesi(QTableView* grid, SkupFilter* filter, bool sortiranje, Podebljano podebljano)
{
    grid->setModel(filter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // With Ne the default delegate stays; a new delegate is owned by the grid.
    if (podebljano != Podebljano::Ne)
        grid->setItemDelegate(new Delegat(podebljano, grid));
    if (sortiranje) {
        grid->horizontalHeader()->setSectionsClickable(true);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [grid, filter](int k) {
            filter->klikNaNaslov(k);
            // After sorting the grid stands on the first row; an empty result leaves the current
            // index as it was.
            if (filter->rowCount() > 0)
                grid->setCurrentIndex(filter->index(0, 0));
        });
    }
}

void filterPolje(QLineEdit* polje, SkupFilter* filter, const QString& kolona, SkupFilter::Nacin nacin)
{
    QObject::connect(polje, &QLineEdit::textChanged, filter, [filter, kolona, nacin](const QString& t) {
        if (t.isEmpty())
            filter->ukloniFilter();
        else
            filter->postaviFilter(kolona, t, nacin);
    });
    // A tap on the field empties it and shows every row again.
    Dodir::klik(polje, [polje, filter] {
        polje->clear();
        filter->ukloniFilter();
    });
}

// Each step gets the current row (-1 when none) and the row count, and its result is clamped into
// range. Example with 5 rows and none current: "<" gives -2 and goes to 0, ">" gives 0, ">|" gives
// 4. Buttons take no focus, so the grid keeps its own.
QWidget* navigator(QWidget* roditelj, const QString& ime, QTableView* grid, int sirina, int visina)
{
    auto* traka = new QWidget(roditelj);
    traka->setObjectName(ime);
    auto* l = new QHBoxLayout(traka);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    const auto korak = [&](const char* kraj, const QString& natpis, std::function<int(int, int)> red) {
        QPushButton* b = Dodir::dugme(traka, ime + QLatin1String(kraj), natpis, sirina, visina);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, grid, [grid, red] {
            const QAbstractItemModel* m = grid->model();
            const int n = m ? m->rowCount() : 0;
            if (n == 0)
                return;
            const QModelIndex sada = grid->currentIndex();
            const int r = std::clamp(red(sada.isValid() ? sada.row() : -1, n), 0, n - 1);
            // The column the grid stands on, or its first one shown.
            int k = sada.isValid() ? sada.column() : 0;
            // Without a current cell, hidden columns are skipped, but the search stops at the last
            // column even if that one is hidden.
            while (!sada.isValid() && k + 1 < m->columnCount() && grid->isColumnHidden(k))
                ++k;
            const QModelIndex i = m->index(r, k);
            grid->setCurrentIndex(i);
            grid->scrollTo(i);
        });
        l->addWidget(b);
    };
    korak("Prvi", QStringLiteral("|<"), [](int, int) { return 0; });
    korak("Prethodni", QStringLiteral("<"), [](int r, int) { return r - 1; });
    korak("Sledeci", QStringLiteral(">"), [](int r, int) { return r + 1; });
    korak("Poslednji", QStringLiteral(">|"), [](int, int n) { return n - 1; });
    return traka;
}

} // namespace Mreza
