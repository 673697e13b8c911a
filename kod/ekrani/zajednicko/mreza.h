#pragma once
// What every list of the back office shares: a read-only grid with row
// selection over a SkupModel through a SkupFilter, sorting by a click on a
// column title, bold for the selected row, and type-to-filter fields.

#include "kod/baza/skup_model.h"

#include <QString>

#include <QSize>
#include <functional>

class QLineEdit;
class QTableView;
class QWidget;

namespace Mreza {

// How the selected row is drawn: not at all differently, bold, or bold only
// while the row is in its colour rule (SkupModel::postaviBojenje).
enum class Podebljano { Ne, Uvek, UStanju };

// The rows a column's width is measured on: those on screen first, then
// those next to them, up to this many (more than a screen ever shows).
constexpr int UZORAK_SIRINE = 100;

// Sets `grid` up on `filter` (whose source is the list's SkupModel).
// With `sortiranje` a click on a column title sorts by that column.  The
// columns take the width of their titles and of the values of the rows on
// screen (and those next to them, UZORAK_SIRINE in all) whenever the list
// is read again, filtered or scrolled.
void podesi(QTableView* grid, SkupFilter* filter, bool sortiranje, Podebljano podebljano = Podebljano::Ne);

// The title row of a grid sorted by a title tap: a finger high
// (StilDodira::NAJMANJE), not the text's height.
void naslovZaPrst(QTableView* grid);

// A filter field of the list: typing filters the column `kolona` (the
// typed text taken literally), an empty field removes the filter, a click
// empties the field and removes the filter.
void filterPolje(QLineEdit* polje, SkupFilter* filter, const QString& kolona,
                 SkupFilter::Nacin nacin = SkupFilter::Nacin::Sadrzi);

// The list's navigator: "first", "prior", "next" and "last" buttons that
// move the grid's current row.  The widget is named `ime`, its buttons
// `ime` + "_prvi", "_prethodni", "_sledeci", "_poslednji".  `posle` runs
// after every press (a page that hides a panel on it); `velicina` is the
// size of each button.
QWidget* navigator(QWidget* roditelj, const QString& ime, QTableView* grid,
                   std::function<void()> posle = {}, QSize velicina = QSize(46, 40));

// The rows the grid shows now (filtered and in their shown order), with
// every column: what a print or a mail "of the list as it is open" takes.
Skup prikazano(const SkupFilter* filter);

} // namespace Mreza
