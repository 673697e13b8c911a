/*
 * Builds a freehand scribble pad on the start page: a PlatnoCrtanja canvas set to the pencil, with
 * a New button, a line-width spinner and a colour button stacked beside it in the row passed in.
 * New starts a blank page the size of the primary screen, the spinner feeds the width, and the
 * colour button shows and applies the chosen colour. Nothing here saves the drawing.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/raspored/platno_crtanja.h"

#include <QSpinBox>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The scribble pad beside the start page's note pads: a pencil on a white
// page of the screen's size, its width and colour; nothing is saved.

void TFRacun::izgradiSkicu(QBoxLayout* red)
{
    PaintBox1 = new PlatnoCrtanja(Pocetna);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedHeight(150);
    PaintBox1->setMinimumWidth(160);
    PaintBox1->postaviAlat(Crtanje::Alat::Olovka);
    const QString stil = QStringLiteral("font: bold 10pt 'Verdana';");
    btnNew = dugme(Pocetna, "btnNew", QStringLiteral("New"), 70, 44, stil);
    SpinEdit1 = new QSpinBox(Pocetna);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Line width runs from 1 to 50 and starts at 1.
    SpinEdit1->setRange(1, 50);
    SpinEdit1->setValue(1);
    SpinEdit1->setFixedSize(120, 44);   // the width with both arrows a key wide
    ColorButton1 = dugme(Pocetna, "ColorButton1", QString(), 70, 44);
    auto* alati = new QVBoxLayout;
    alati->setSpacing(4);
    alati->addWidget(btnNew);
    alati->addWidget(SpinEdit1);
    alati->addWidget(ColorButton1);
    red->addWidget(PaintBox1, 1);
    red->addLayout(alati);

    connect(btnNew, &QPushButton::clicked, this, &TFRacun::btnNewClick);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFRacun::SpinEdit1Change);
    connect(ColorButton1, &QPushButton::clicked, this, [this] {
        // With no colour picker set the button does nothing; a cancelled pick keeps the current
        // colour.
        if (!izaberiBojuLinije)
            return;
        if (const std::optional<QColor> c = izaberiBojuLinije(PaintBox1->boja(), this))
            ColorButton1ColorChanged(*c);
    });
    // The pad opens with black on a fresh page, before any user input.
    ColorButton1ColorChanged(Qt::black);
    btnNewClick();
}

void TFRacun::btnNewClick()
{
    // Without a primary screen the form's own size is used.
    QSize ekran(width(), height());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->size();
    PaintBox1->novi(ekran);
}

void TFRacun::SpinEdit1Change()
{
    PaintBox1->postaviDebljinu(SpinEdit1->value());
}

void TFRacun::ColorButton1ColorChanged(const QColor& boja)
{
    ColorButton1->setStyleSheet(QStringLiteral("background: %1; border: 2px solid #555;").arg(boja.name()));
    PaintBox1->postaviBoju(boja);
}
