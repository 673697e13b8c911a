#include "kod/ekrani/zajednicko/mreza.h"

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/zajednicko/stil_dodira.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace Mreza {

namespace {

class Delegat : public QStyledItemDelegate {
public:
    Delegat(Podebljano p, QObject* roditelj) : QStyledItemDelegate(roditelj), m_p(p) {}

    // Measured bold on every row: the column fits the value of whichever
    // row is chosen (a change of the chosen row lays no column out again).
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QStyleOptionViewItem b(o);
        b.font.setBold(true);
        b.fontMetrics = QFontMetrics(b.font);
        return QStyledItemDelegate::sizeHint(b, i);
    }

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
    // Every column as wide as its title and the longest value of the rows
    // on screen and those next to them, whenever the list is read again,
    // sorted, given its titles, shown or scrolled: a bounded sample, so a
    // list of years of rows costs what a screenful does (every row of
    // every column measured made the stock card of a busy article cost a
    // tenth of a second).
    QHeaderView* naslovi = grid->horizontalHeader();
    naslovi->setSectionResizeMode(QHeaderView::ResizeToContents);
    naslovi->setResizeContentsPrecision(UZORAK_SIRINE);
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, naslovi,
                     [naslovi] { QMetaObject::invokeMethod(naslovi, "resizeSections"); });
    if (sortiranje) {
        naslovZaPrst(grid);
        grid->horizontalHeader()->setSectionsClickable(true);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [grid, filter](int k) {
            filter->klikNaNaslov(k);
            if (filter->rowCount() > 0)
                grid->setCurrentIndex(filter->index(0, 0));
        });
    }
}

void naslovZaPrst(QTableView* grid)
{
    grid->horizontalHeader()->setMinimumHeight(StilDodira::NAJMANJE);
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

QWidget* navigator(QWidget* roditelj, const QString& ime, QTableView* grid, std::function<void()> posle,
                   QSize velicina)
{
    auto* w = new QWidget(roditelj);
    w->setObjectName(ime);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    struct Korak {
        const char* ime;
        const char* natpis;
        int smer;   // -2 first, -1 prior, 1 next, 2 last
    };
    for (const Korak& k : {Korak{"_prvi", "|<", -2}, Korak{"_prethodni", "<", -1}, Korak{"_sledeci", ">", 1},
                           Korak{"_poslednji", ">|", 2}}) {
        QPushButton* b = Dodir::dugme(w, ime + QString::fromLatin1(k.ime), QString::fromLatin1(k.natpis),
                                      velicina.width(), velicina.height());
        // A press never takes the focus from the field the user types in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        const int smer = k.smer;
        QObject::connect(b, &QPushButton::clicked, grid, [grid, smer, posle] {
            QAbstractItemModel* m = grid->model();
            const int n = m ? m->rowCount() : 0;
            if (n > 0) {
                const int tekuci = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
                int red = 0;
                switch (smer) {
                case -2: red = 0; break;
                case -1: red = qMax(0, tekuci - 1); break;
                case 1: red = qMin(n - 1, tekuci + 1); break;
                default: red = n - 1; break;
                }
                // The column the grid stands on, or its first one shown.
                int kolona = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
                while (!grid->currentIndex().isValid() && kolona + 1 < m->columnCount() && grid->isColumnHidden(kolona))
                    ++kolona;
                grid->setCurrentIndex(m->index(red, kolona));
                grid->scrollTo(grid->currentIndex());
            }
            if (posle)
                posle();
        });
        h->addWidget(b);
    }
    return w;
}

Skup prikazano(const SkupFilter* filter)
{
    const auto* model = qobject_cast<const SkupModel*>(filter->sourceModel());
    if (!model)
        return Skup();
    const Skup& s = model->skup();
    QVector<QVector<QVariant>> redovi;
    redovi.reserve(filter->rowCount());
    for (int i = 0; i < filter->rowCount(); ++i)
        redovi.append(s.red(filter->mapToSource(filter->index(i, 0)).row()));
    return Skup(s.kolone(), redovi);
}

} // namespace Mreza
