#pragma once
// The look every window of the program takes: what a finger hits is at
// least a key high (NAJMANJE pixels) wherever the program did not size it
// itself -- buttons, fields, drop-down lists and tabs laid out by their own
// size, the arrows of a number field (side by side, each a key wide), the
// mark of a check box or an option, scroll bars, the items of a pop-up
// menu, the rows of a drop-down list's pop-up and of every grid and list.  Qt's own dialogs (the
// print and PDF dialog, the file chooser) take it too.

#include <QProxyStyle>

class StilDodira : public QProxyStyle {
public:
    static constexpr int NAJMANJE = 40;

    StilDodira();

    // Sets it as the application's style (after the application object is made).
    static void primeni();

    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType t, const QStyleOption* o, const QSize& velicina,
                           const QWidget* w = nullptr) const override;
    QRect subControlRect(ComplexControl c, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w = nullptr) const override;
    // A number field's two arrows drawn as two keys side by side.
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w = nullptr) const override;
    // A number field under a style sheet takes its size from the sheet, not
    // from here: it is given room for its widest value and its arrows.
    void polish(QWidget* w) override;
    using QProxyStyle::polish;
};
