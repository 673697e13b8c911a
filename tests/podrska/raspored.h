#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The layout of a shown screen as a waiter sees it.
namespace Raspored {

// The first button of `w`'s own window (not of its child windows) that is
// shown but lies partly outside `w` or a panel it lies in, or over another
// shown button, described; empty when every button lies whole and apart.
// Touch buttons have fixed sizes, and a layout short of room pushes them
// over the edge or onto each other.  A panel laid over the others is
// checked on its own (what it covers is meant to lie under it).
QString dugmeIzvan(QWidget* w);

// Everything of `w`'s own window a finger or an eye cannot use, described
// one line each: a shown button, key or entry field smaller than
// NAJMANJE × NAJMANJE pixels or lying partly past its panel's edge, a caption (label, button, tab, check box)
// whose text is wider than its place, a column title wider than its
// column, a date picker's day cell smaller than a key, a spin box's arrow,
// a check box's or option's mark, a row of a drop-down list's pop-up, a
// grid's or a list's row lower than a key, or a scroll bar thinner than a
// key.  Controls a panel folds out of sight and
// read-only fields count as not shown.
inline constexpr int NAJMANJE = 40;
QStringList premalo(QWidget* w);

// Every shown digit pad of `w`'s own window (ten keys "0".."9" of one
// panel) not laid out as 1 2 3 / 4 5 6 / 7 8 9 / 0 under 8, described.
QStringList brojcanici(QWidget* w);

} // namespace Raspored
