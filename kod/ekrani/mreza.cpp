#include "kod/ekrani/mreza.h"

#include "kod/ekrani/dodir.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Mreza {

namespace {

class Delegat : public QStyledItemDelegate {
public:
    Delegat(Podebljano p, QObject* roditelj) : QStyledItemDelegate(roditelj), m_p(p) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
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
    if (podebljano != Podebljano::Ne)
        grid->setItemDelegate(new Delegat(podebljano, grid));
    if (sortiranje) {
        grid->horizontalHeader()->setSectionsClickable(true);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [grid, filter](int k) {
            filter->klikNaNaslov(k);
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
    Dodir::klik(polje, [polje, filter] {
        polje->clear();
        filter->ukloniFilter();
    });
}

} // namespace Mreza
