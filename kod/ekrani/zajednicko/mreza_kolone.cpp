/*
 * Gives the listed columns their titles, then shows only those columns, in list order, and hides
 * the rest. The step reruns on every model reset. Names the model lacks are skipped.
 */
#include "kod/ekrani/zajednicko/mreza_kolone.h"

#include "kod/baza/skup_model.h"

#include <QHeaderView>
#include <QTableView>

namespace Mreza {

void kolone(QTableView* grid, SkupModel* model, const Kolone& kolone)
{
    for (const auto& [k, naslov] : kolone)
        model->postaviNaslov(k, naslov);
    auto primeni = [grid, model, kolone] {
        QHeaderView* h = grid->horizontalHeader();
        for (int i = 0; i < model->columnCount(); ++i)
            grid->setColumnHidden(i, true);
        int mesto = 0;
        for (const auto& kolona : kolone) {
            const int i = model->kolona(kolona.first);
            if (i < 0)
                continue;
            grid->setColumnHidden(i, false);
            // Each found column moves to the next free visual slot, so skipped names leave no
            // gaps.
            h->moveSection(h->visualIndex(i), mesto++);
        }
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, primeni);
    primeni();
}

} // namespace Mreza
