#pragma once
// What every list of the back office shares: a read-only grid with row
// selection over a SkupModel through a SkupFilter, sorting by a click on a
// column title, bold for the selected row, and type-to-filter fields.

#include "kod/baza/skup_model.h"

#include <QString>

class QLineEdit;
class QTableView;
class QWidget;

namespace Mreza {

// How the selected row is drawn: not at all differently, bold, or bold only
// while the row is in its colour rule (SkupModel::postaviBojenje).
enum class Podebljano { Ne, Uvek, UStanju };

// Sets `grid` up on `filter` (whose source is the list's SkupModel).
// With `sortiranje` a click on a column title sorts by that column.
void podesi(QTableView* grid, SkupFilter* filter, bool sortiranje, Podebljano podebljano = Podebljano::Ne);

// A filter field of the list: typing filters the column `kolona` (the
// typed text taken literally), an empty field removes the filter, a click
// empties the field and removes the filter.
void filterPolje(QLineEdit* polje, SkupFilter* filter, const QString& kolona,
                 SkupFilter::Nacin nacin = SkupFilter::Nacin::Sadrzi);

// A navigator over `grid`'s rows: four touch buttons "|<", "<", ">", ">|"
// (first, prior, next, last) named `ime` + "Prvi", "Prethodni", "Sledeci",
// "Poslednji" in a strip named `ime`.  Each makes that row the grid's
// current one and scrolls to it; on an empty grid they do nothing.
QWidget* navigator(QWidget* roditelj, const QString& ime, QTableView* grid, int sirina, int visina);

} // namespace Mreza
