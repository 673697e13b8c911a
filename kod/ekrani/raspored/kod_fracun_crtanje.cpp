/*
 * Drawing editor laid over the lobby map. izgradiCrtanje builds the toolbar once, keeps it hidden,
 * and stores the file and colour pickers as replaceable functions. Image6Click toggles the editor:
 * it creates a PlatnoCrtanja canvas on open and deletes it on close. The toolbar holds the colour
 * (in LineColor's "boja" property), the line width and the checked tool. btnNew1Click pushes all
 * three onto a fresh canvas, and each handler returns early while there is no canvas.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/raspored/platno_crtanja.h"
#include "kod/posao/raspored/crtanje_posao.h"
#include "kod/posao/raspored/raspored_posao.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QSpinBox>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The lobby drawing editor: a paint area over the map with its toolbar.

void TFRacun::izgradiCrtanje()
{
    // The header strip's `Image6` opens and closes the editor (Image6Click).
    izaberiCrtezZaOtvaranje = [](QWidget* r) {
        // QFileDialog returns an empty string on cancel, and the callers treat an empty name as no
        // choice.
        return QFileDialog::getOpenFileName(r, QString(), QString(), QStringLiteral("PNG (*.png)"));
    };
    izaberiCrtezZaSnimanje = [](QWidget* r) {
        return QFileDialog::getSaveFileName(r, QString(), QString(), QStringLiteral("PNG (*.png)"));
    };
    izaberiBojuLinije = [](const QColor& c, QWidget* r) -> std::optional<QColor> {
        // QColorDialog returns an invalid colour on cancel, and this turns it into nullopt so the
        // current colour stays.
        const QColor b = QColorDialog::getColor(c, r);
        return b.isValid() ? std::optional<QColor>(b) : std::nullopt;
    };

    Panel54 = panel(Lounge1, "Panel54", QStringLiteral("#Panel54 { background: #e9edf1; border: 1px solid #8a8a8a; }"));
    auto* l = new QHBoxLayout(Panel54);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);
    l->addWidget(natpis(Panel54, "Label116", QStringLiteral("Drawing tools"), 10, true));
    // Each tool is a checkable key, added to the toolbar in call order after the colour key and
    // the width box.
    const auto alat = [&](QPushButton*& b, const char* ime, const QString& tekst) {
        b = dugme(Panel54, ime, tekst, 70, 44, QStringLiteral("font: bold 10pt 'Verdana';"));
        b->setCheckable(true);
        l->addWidget(b);
    };
    LineColor = dugme(Panel54, "LineColor", QString(), 44, 44);
    l->addWidget(LineColor);
    SpinEdit2 = new QSpinBox(Panel54);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // The line width ranges from 1 to 50 and starts at 1, and btnNew1Click hands it to each new
    // canvas.
    SpinEdit2->setRange(1, 50);
    SpinEdit2->setValue(1);
    SpinEdit2->setFixedSize(120, 44);   // the width with both arrows a key wide
    l->addWidget(SpinEdit2);
    alat(ToolPencil, "ToolPencil", QStringLiteral("Olovka"));
    alat(ToolLine, "ToolLine", QStringLiteral("Linija"));
    alat(ToolRect, "ToolRect", QStringLiteral("▭"));
    alat(ToolOval, "ToolOval", QStringLiteral("◯"));
    alat(ToolTriangle, "ToolTriangle", QStringLiteral("△"));
    alat(ToolColorDropper, "ToolColorDropper", QStringLiteral("Pipeta"));
    alat(ToolFill, "ToolFill", QStringLiteral("Kanta"));
    auto* grupa = new QButtonGroup(Panel54);
    // In an exclusive group, checking one tool unchecks the rest, so only the newly checked key
    // sends toggled(true).
    grupa->setExclusive(true);
    const std::pair<QPushButton*, Crtanje::Alat> alati[] = {
        {ToolPencil, Crtanje::Alat::Olovka},       {ToolLine, Crtanje::Alat::Linija},
        {ToolRect, Crtanje::Alat::Pravougaonik},   {ToolOval, Crtanje::Alat::Elipsa},
        {ToolTriangle, Crtanje::Alat::Trougao},    {ToolColorDropper, Crtanje::Alat::Pipeta},
        {ToolFill, Crtanje::Alat::Kanta},
    };
    for (const auto& [b, a] : alati) {
        grupa->addButton(b);
        // `a = a` copies the structured binding into the lambda, because such bindings cannot be
        // captured directly before C++20. Unchecking a key sets no tool.
        connect(b, &QPushButton::toggled, this, [this, a = a](bool da) {
            if (da && MyCanvas)
                MyCanvas->postaviAlat(a);
        });
    }
    // The pencil is checked before any canvas exists. The lambda skips it then, and btnNew1Click
    // applies it to each new canvas.
    ToolPencil->setChecked(true);
    btnNew1 = dugme(Panel54, "btnNew1", QStringLiteral("New"), 70, 44, QStringLiteral("font: bold 10pt 'Verdana';"));
    btnOpen = dugme(Panel54, "btnOpen", QStringLiteral("Open"), 70, 44, QStringLiteral("font: bold 10pt 'Verdana';"));
    btnSave = dugme(Panel54, "btnSave", QStringLiteral("Save As"), 90, 44, QStringLiteral("font: bold 10pt 'Verdana';"));
    l->addWidget(btnNew1);
    l->addWidget(btnOpen);
    l->addWidget(btnSave);
    connect(btnNew1, &QPushButton::clicked, this, &TFRacun::btnNew1Click);
    connect(btnOpen, &QPushButton::clicked, this, &TFRacun::btnOpenClick);
    connect(btnSave, &QPushButton::clicked, this, &TFRacun::btnSaveClick);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TFRacun::SpinEdit2Change);
    connect(LineColor, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> c = izaberiBojuLinije(MyCanvas ? MyCanvas->boja() : QColor(Qt::black), this))
            LineColorColorChanged(*c);
    });
    // This stores black in the "boja" property, so the first btnNew1Click has a colour to read.
    LineColorColorChanged(Qt::black);
    Panel54->adjustSize();
    Panel54->move(4, 4);
    Panel54->hide();
}

void TFRacun::Image6Click()
{
    if (!Panel54->isHidden()) {
        // Closing deletes the canvas and its drawing without saving it.
        delete MyCanvas;
        MyCanvas = nullptr;
        Panel54->hide();
        return;
    }
    MyCanvas = new PlatnoCrtanja(Lounge1);
    MyCanvas->setGeometry(Lounge1->rect());
    // A colour picked on the canvas, for instance with the dropper, is reported back to LineColor
    // and its property.
    MyCanvas->bojaIzabrana = [this](const QColor& c) { LineColorColorChanged(c); };
    Panel54->show();
    // The fresh canvas takes the screen size and the toolbar settings first. If the background
    // file exists and loads, the canvas is resized to 1414 by 650.
    btnNew1Click();
    const QString pozadina = Putanje::mapiraj(Raspored::pozadina());
    if (QFileInfo::exists(pozadina) && MyCanvas->ucitaj(pozadina))
        MyCanvas->resize(1414, 650);
    MyCanvas->show();
    MyCanvas->raise();
    Panel54->raise();
}

void TFRacun::btnNew1Click()
{
    if (!MyCanvas)
        return;
    QSize ekran(width(), height());
    // The primary screen's size is used when there is one; otherwise the window's own size is
    // used.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->size();
    MyCanvas->novi(ekran);
    MyCanvas->postaviBoju(LineColor->property("boja").value<QColor>());
    MyCanvas->postaviDebljinu(SpinEdit2->value());
    // These are the same key-to-tool pairs as in izgradiCrtanje, and the checked key's tool goes
    // to the canvas.
    for (const auto& [b, a] : {std::pair{ToolPencil, Crtanje::Alat::Olovka}, std::pair{ToolLine, Crtanje::Alat::Linija},
                               std::pair{ToolRect, Crtanje::Alat::Pravougaonik}, std::pair{ToolOval, Crtanje::Alat::Elipsa},
                               std::pair{ToolTriangle, Crtanje::Alat::Trougao},
                               std::pair{ToolColorDropper, Crtanje::Alat::Pipeta}, std::pair{ToolFill, Crtanje::Alat::Kanta}}) {
        if (b->isChecked())
            MyCanvas->postaviAlat(a);
    }
}

void TFRacun::btnOpenClick()
{
    if (!MyCanvas)
        return;
    const QString fajl = izaberiCrtezZaOtvaranje(this);
    if (fajl.isEmpty())
        return;
    // The dialog can return a typed name that does not exist, so the file is checked before
    // loading.
    if (!QFileInfo::exists(fajl)) {
        Poruke::upozori(QStringLiteral("File is not found. You will have to open an existing file."), this);
        return;
    }
    if (!MyCanvas->ucitaj(fajl))
        Poruke::greska(QStringLiteral("Slika nije učitana: ") + fajl, this);
}

void TFRacun::btnSaveClick()
{
    if (!MyCanvas)
        return;
    const QString izabrano = izaberiCrtezZaSnimanje(this);
    if (izabrano.isEmpty())
        return;
    // The chosen name goes through Crtanje::imeFajla before the image is written as PNG.
    const QString fajl = Crtanje::imeFajla(izabrano);
    if (!MyCanvas->slika().save(fajl, "PNG"))
        Poruke::greska(QStringLiteral("Crtež nije sačuvan: ") + fajl, this);
}

void TFRacun::SpinEdit2Change()
{
    if (MyCanvas)
        MyCanvas->postaviDebljinu(SpinEdit2->value());
}

void TFRacun::LineColorColorChanged(const QColor& boja)
{
    LineColor->setProperty("boja", boja);
    // The key's background shows the colour, whose name() gives the "#rrggbb" form for the style
    // sheet.
    LineColor->setStyleSheet(QStringLiteral("background: %1; border: 2px solid #555;").arg(boja.name()));
    if (MyCanvas)
        MyCanvas->postaviBoju(boja);
}
