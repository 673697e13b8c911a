#pragma once
// The paint area of the lobby drawing editor (`MyCanvas`) and of the start
// page's scribble pad (`PaintBox1`, pencil only): a picture drawn with the
// mouse or a finger.  The shapes and the fill are Crtanje's
// (kod/posao/raspored/crtanje_posao.h).

#include "kod/posao/raspored/crtanje_posao.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class PlatnoCrtanja : public QWidget {
    Q_OBJECT
public:
    explicit PlatnoCrtanja(QWidget* roditelj = nullptr);

    QImage& slika() { return PAINTBMP; }
    const QImage& slika() const { return PAINTBMP; }

    // "New": a white picture of `velicina`.
    void novi(const QSize& velicina);
    // The picture from a file; false when it could not be read.
    bool ucitaj(const QString& fajl);

    void postaviAlat(Crtanje::Alat a) { m_alat = a; }
    Crtanje::Alat alat() const { return m_alat; }
    void postaviBoju(const QColor& c);
    QColor boja() const { return m_boja; }
    void postaviDebljinu(int d) { m_debljina = std::max(1, d); }
    int debljina() const { return m_debljina; }

    // The colour dropper's choice (the line colour changes with it).
    std::function<void(const QColor&)> bojaIzabrana;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPen pero() const;

    QImage PAINTBMP;
    Crtanje::Alat m_alat = Crtanje::Alat::Olovka;
    QColor m_boja = Qt::black;
    int m_debljina = 1;
    bool MOUSEISDOWN = false;
    QPoint m_pocetak;         // PREVX, PREVY: the press point ...
    QPoint m_prethodna;       // ... and the pencil's previous point
    QPoint m_sada;            // the shape's preview end while dragging
};
