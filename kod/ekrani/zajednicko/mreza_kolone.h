#pragma once
// The columns a back-office list shows, with their titles: every other
// column of the dataset stays hidden, also after the list is reopened.

#include <QList>
#include <QPair>
#include <QString>

class QTableView;
class SkupModel;

namespace Mreza {

// (column name, title) in the order shown.
using Kolone = QList<QPair<QString, QString>>;
void kolone(QTableView* grid, SkupModel* model, const Kolone& kolone);

} // namespace Mreza
