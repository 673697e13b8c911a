#pragma once

#include <QString>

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

} // namespace Raspored
