#pragma once
// What the lobby drawing editor does to its picture: the shapes of its tools
// and the flood fill, on a QImage, and the name a drawing is saved under.

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>

namespace Crtanje {

enum class Alat { Olovka, Linija, Pravougaonik, Elipsa, Trougao, Pipeta, Kanta };

// The three corners of the triangle dragged from `a` to `b`: the apex
// halfway along the top edge, the base along the bottom edge.
struct Trougao {
    QPoint vrh, levo, desno;
};
Trougao trougao(QPoint a, QPoint b);

// Draws the shape of `alat` (line, rectangle, oval, triangle) dragged from
// `a` to `b` onto `slika` with `pero`, as an outline.  Other tools draw
// nothing.
void nacrtaj(QImage& slika, Alat alat, QPoint a, QPoint b, const QPen& pero);

// Fills the area of the colour at `tacka` that touches it (the four
// neighbours) with `boja`.  Iterative: a picture of any size needs no deep
// stack.  Nothing happens when the point lies outside or already has that
// colour.  Returns how many pixels changed.
qint64 popuni(QImage& slika, QPoint tacka, const QColor& boja);

// The file a drawing is saved to: ".png" appended unless the name already
// ends in exactly ".png".
QString imeFajla(const QString& izabrano);

} // namespace Crtanje
