#pragma once
// The sales screen's command bar under the map (`Panel1`): the buttons that
// open the other screens and modes, the mode's caption `Label25`, and their
// sizes fitted to the screen's width.  The screen connects to the buttons'
// `clicked` and decides their rights.

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

class KomandnaTraka : public QWidget {
    Q_OBJECT
public:
    explicit KomandnaTraka(QWidget* roditelj);

    QLabel* Label25 = nullptr;         // the mode: "Promeni sto" while a move waits
    QPushButton* OPCIJA14 = nullptr;   // "Gotovinski račun"
    QPushButton* OPCIJA15 = nullptr;   // "Virman"
    QPushButton* OPCIJA21 = nullptr;   // "Rezervacije"
    QPushButton* OPCIJA17 = nullptr;   // "Promeni sto"
    QPushButton* OPCIJA16 = nullptr;   // "Namesti stolove"
    QPushButton* OPCIJA19 = nullptr;   // "Artikli"
    QPushButton* OPCIJA29 = nullptr;   // "Podešavanja"
    QPushButton* OPCIJA32 = nullptr;   // "Lobi"
    QPushButton* OPCIJA33 = nullptr;   // "Zaduzenje konobara"
    QPushButton* OPCIJA36 = nullptr;   // "Prijava zaposlenih"
    QPushButton* OPCIJA20 = nullptr;   // "Završi smenu"

    // Every button of the bar.
    QList<QPushButton*> dugmad() const;
    // The buttons as wide as their captions need, 132 px where `sirina`
    // leaves room, in the largest font from 11 pt down that lets the whole
    // bar fit (every button shown, the two in one column counted once).
    void rasporedi(int sirina);

signals:
    // Any button pressed (before its own work runs).
    void pritisnuto();
};
