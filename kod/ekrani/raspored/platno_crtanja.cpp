/*
 * An image (PAINTBMP) that the mouse draws into. A press records the start point. A move either
 * paints pencil segments straight into the image or only moves the preview end. A release commits
 * a shape through Crtanje::nacrtaj, picks a colour with the dropper, or fills with
 * Crtanje::popuni. paintEvent draws the image and, while MOUSEISDOWN holds, the shape being
 * dragged, which is not yet in the image.
 */
#include "kod/ekrani/raspored/platno_crtanja.h"

#include <QMouseEvent>
#include <QPainter>

PlatnoCrtanja::PlatnoCrtanja(QWidget* roditelj) : QWidget(roditelj)
{
    setObjectName(QStringLiteral("MyCanvas"));
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void PlatnoCrtanja::novi(const QSize& velicina)
{
    // A zero or empty size still yields a 1x1 image.
    PAINTBMP = QImage(velicina.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    PAINTBMP.fill(Qt::white);
    update();
}

bool PlatnoCrtanja::ucitaj(const QString& fajl)
{
    QImage s;
    if (!s.load(fajl))
        return false;
    // Converted to the same format that novi creates.
    PAINTBMP = s.convertToFormat(QImage::Format_ARGB32);
    update();
    return true;
}

void PlatnoCrtanja::postaviBoju(const QColor& c)
{
    m_boja = c;
}

QPen PlatnoCrtanja::pero() const
{
    return QPen(m_boja, m_debljina, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PlatnoCrtanja::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, PAINTBMP);
    if (!MOUSEISDOWN)
        return;
    // The shape being dragged, on the screen only.
    using Crtanje::Alat;
    if (m_alat == Alat::Linija || m_alat == Alat::Pravougaonik || m_alat == Alat::Elipsa || m_alat == Alat::Trougao) {
        p.setPen(pero());
        p.setBrush(Qt::NoBrush);
        // Normalized so that dragging up or left still gives a positive size, e.g. from (50,50) to
        // (10,20) becomes a 41x31 rect at (10,20).
        const QRect r = QRect(m_pocetak, m_sada).normalized();
        if (m_alat == Alat::Linija)
            p.drawLine(m_pocetak, m_sada);
        else if (m_alat == Alat::Pravougaonik)
            p.drawRect(r);
        else if (m_alat == Alat::Elipsa)
            p.drawEllipse(r);
        else {
            const Crtanje::Trougao t = Crtanje::trougao(m_pocetak, m_sada);
            p.drawLine(t.levo, t.vrh);
            p.drawLine(t.vrh, t.desno);
            p.drawLine(t.levo, t.desno);
        }
    }
}

void PlatnoCrtanja::mousePressEvent(QMouseEvent* e)
{
    MOUSEISDOWN = true;
    // All three points start at the press point, so the first pencil segment and the preview both
    // begin there.
    m_pocetak = m_prethodna = m_sada = e->position().toPoint();
}

void PlatnoCrtanja::mouseMoveEvent(QMouseEvent* e)
{
    if (!MOUSEISDOWN)
        return;
    const QPoint t = e->position().toPoint();
    if (m_alat == Crtanje::Alat::Olovka) {
        QPainter p(&PAINTBMP);
        p.setPen(pero());
        // Each move joins the previous point to the new one, so samples spaced far apart still
        // form one stroke.
        p.drawLine(m_prethodna, t);
        m_prethodna = t;
    }
    m_sada = t;
    update();
}

void PlatnoCrtanja::mouseReleaseEvent(QMouseEvent* e)
{
    if (!MOUSEISDOWN)
        return;
    const QPoint t = e->position().toPoint();
    using Crtanje::Alat;
    switch (m_alat) {
    case Alat::Linija:
    case Alat::Pravougaonik:
    case Alat::Elipsa:
    case Alat::Trougao:
        Crtanje::nacrtaj(PAINTBMP, m_alat, m_pocetak, t, pero());
        break;
    case Alat::Pipeta:
        // A release outside the image reads no pixel and leaves the colour unchanged.
        if (PAINTBMP.rect().contains(t)) {
            postaviBoju(PAINTBMP.pixelColor(t));
            if (bojaIzabrana)
                bojaIzabrana(m_boja);
        }
        break;
    case Alat::Kanta:
        Crtanje::popuni(PAINTBMP, t, m_boja);
        break;
    case Alat::Olovka:
        break;
    }
    // Cleared after the release is handled, so the next paint shows no preview.
    MOUSEISDOWN = false;
    update();
}
