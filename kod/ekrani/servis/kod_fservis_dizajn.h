#pragma once
// The "Design" page of the service screen: the table look every till shares
// (shape, free and occupied colour, caption font) and the tile size of all
// tables.  A page of its own, placed into the service screen's "Design" tab.
//
// The work (the `demo` row, the placement sections) is IzgledStolova
// (kod/posao/raspored/izgled_stolova_posao.h); the page changes the program's copies
// at once, so the map shows the colours at its next recolouring.

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

class PlocaStola;
class QLabel;
class QLineEdit;
class QPushButton;

class StranaDizajna : public QWidget {
    Q_OBJECT
public:
    explicit StranaDizajna(QWidget* roditelj = nullptr);

    // The samples from the program's copies and the current shape
    // highlighted; done at creation and at every show.
    void osvezi();

    QLabel* Label55 = nullptr;          // " Kocka "
    QLabel* Label56 = nullptr;          // " Krug "
    PlocaStola* S180 = nullptr;         // free colour
    PlocaStola* S181 = nullptr;         // free colour
    PlocaStola* S182 = nullptr;         // occupied colour
    QLabel* Label65 = nullptr;          // "Zauzet sto - boja"
    QLabel* Label64 = nullptr;          // "Font i boja fonta"
    QLabel* Label61 = nullptr;          // "Default size (70x70)"
    QLabel* Label62 = nullptr;          // "Odredi veličinu : "
    QLineEdit* Edit28 = nullptr;        // height (left of "x")
    QLabel* Label63 = nullptr;          // "x"
    QLineEdit* Edit29 = nullptr;        // width (right of "x")
    QPushButton* OPCIJA60 = nullptr;    // the size into every table
    QPushButton* OPCIJA60T = nullptr;   // "T": the on-screen keyboard for the size fields
    QLabel* Label67 = nullptr;          // " Vrati na default "

    // Keyboard codes of the size fields.
    static constexpr int KOD_EDIT28 = 43201;
    static constexpr int KOD_EDIT29 = 43202;

    // The colour and font choosers (tests answer in their place).  None:
    // cancelled.
    struct FontIBoja {
        QFont font;
        QColor boja;
    };
    std::function<std::optional<QColor>(const QColor& pocetna, QWidget* roditelj)> izaberiBoju;
    std::function<std::optional<FontIBoja>(const FontIBoja& pocetni, QWidget* roditelj)> izaberiFont;

public slots:
    void Label55Click();                // square
    void Label56Click();                // round
    void S180Click();                   // free colour (S180 and S181)
    void S182Click();                   // occupied colour
    void Label64Click();                // font and its colour
    void Label61Click();                // 70 × 70 for every table
    void OPCIJA60Click();               // the size of Edit28 × Edit29
    void Label67Click();                // back to the defaults

protected:
    void showEvent(QShowEvent* e) override;

private:
    void istakniOblik(int oblik);
    void uzorci();
    void velicina(int sirina, int visina);
};
