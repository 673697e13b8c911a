/*
 * Draws the editor's shape tools onto a QImage with QPainter, fills a four-connected region of one
 * colour using a stack of scanline seeds, and forms the name a drawing is saved under. nacrtaj
 * takes the triangle's corners from trougao. popuni works directly on the image's 32-bit rows, and
 * may first replace the image with a converted copy.
 */
#include "kod/posao/raspored/crtanje_posao.h"

#include <QPainter>
#include <QVector>

namespace Crtanje {

Trougao trougao(QPoint a, QPoint b)
{
    // Integer division truncates toward zero, as the editor always did.
    const int m = a.x() + (b.x() - a.x()) / 2;
    return {QPoint(m, a.y()), QPoint(a.x(), b.y()), QPoint(b.x(), b.y())};
}

void nacrtaj(QImage& slika, Alat alat, QPoint a, QPoint b, const QPen& pero)
{
    QPainter p(&slika);
    p.setPen(pero);
    p.setBrush(Qt::NoBrush);
    // The normalized rectangle makes a drag in any direction draw the same box and oval. The line
    // uses the raw points, so it keeps its direction.
    const QRect r = QRect(a, b).normalized();
    switch (alat) {
    case Alat::Linija:
        p.drawLine(a, b);
        break;
    case Alat::Pravougaonik:
        p.drawRect(r);
        break;
    case Alat::Elipsa:
        p.drawEllipse(r);
        break;
    case Alat::Trougao: {
        const Trougao t = trougao(a, b);
        // levo sits on a's side and desno on b's, so a leftward drag swaps them. The outline drawn
        // is the same.
        p.drawLine(t.levo, t.vrh);
        p.drawLine(t.vrh, t.desno);
        p.drawLine(t.levo, t.desno);
        break;
    }
    // Pencil, eyedropper and bucket land here. The painter still opens on the image, but nothing
    // is drawn.
    default:
        break;
    }
}

qint64 popuni(QImage& slika, QPoint tacka, const QColor& boja)
{
    if (!slika.rect().contains(tacka))
        return 0;
    // After this the scanline reads below can treat every row as QRgb words. Any other format is
    // replaced by an ARGB32 copy.
    if (slika.format() != QImage::Format_ARGB32 && slika.format() != QImage::Format_RGB32)
        slika = slika.convertToFormat(QImage::Format_ARGB32);
    const QRgb stara = slika.pixel(tacka);
    // pixel() of an RGB32 image reports alpha 0xFF. nova therefore carries 0xFF as well, so that a
    // fill with the same colour is recognised just below.
    const QRgb nova = slika.format() == QImage::Format_RGB32 ? (boja.rgb() | 0xFF000000u) : boja.rgba();
    // Without this early return, filled pixels would still equal stara and would be stacked again
    // without end.
    if (stara == nova)
        return 0;
    const int w = slika.width();
    const int h = slika.height();
    qint64 promenjeno = 0;
    // Scan lines: each stacked point starts a run to the left and right; the
    // rows above and below are stacked once per run of matching pixels.
    QVector<QPoint> stek;
    stek.append(tacka);
    while (!stek.isEmpty()) {
        const QPoint t = stek.takeLast();
        QRgb* red = reinterpret_cast<QRgb*>(slika.scanLine(t.y()));
        // A point stacked earlier may already have been painted by another run, so it is skipped.
        if (red[t.x()] != stara)
            continue;
        int l = t.x();
        while (l > 0 && red[l - 1] == stara)
            --l;
        int d = t.x();
        while (d + 1 < w && red[d + 1] == stara)
            ++d;
        for (int x = l; x <= d; ++x)
            red[x] = nova;
        promenjeno += d - l + 1;
        // Example: for a run x=3..7, if neighbour pixels 3 and 4 match, 5 differs and 6 and 7
        // match, then two seeds are stacked, (3,y) and (6,y).
        for (const int y : {t.y() - 1, t.y() + 1}) {
            if (y < 0 || y >= h)
                continue;
            const QRgb* susedni = reinterpret_cast<const QRgb*>(slika.constScanLine(y));
            bool uNizu = false;
            for (int x = l; x <= d; ++x) {
                const bool isti = susedni[x] == stara;
                if (isti && !uNizu)
                    stek.append(QPoint(x, y));
                uNizu = isti;
            }
        }
    }
    return promenjeno;
}

QString imeFajla(const QString& izabrano)
{
    // The check is case-sensitive, so "plan.PNG" becomes "plan.PNG.png".
    return izabrano.endsWith(QLatin1String(".png"), Qt::CaseSensitive) ? izabrano : izabrano + QStringLiteral(".png");
}

} // namespace Crtanje
