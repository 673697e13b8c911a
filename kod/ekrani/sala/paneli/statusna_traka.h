#pragma once
// The sales screen's status bar under the map (`Panel17`): the way to the
// start page (`Image9`), the user (`Label24`), the till (`BROJKASA`), the
// fiscal device family (`Label28`), this machine's address and name
// (`L_IP`, `L_IME`), the message line (`Label112`, cut at the window's edge),
// the version (`Label102`) and the maker's link (`Image8`).  The screen fills
// the labels; the two links are signals.

#include <QWidget>

class QLabel;

class StatusnaTraka : public QWidget {
    Q_OBJECT
public:
    explicit StatusnaTraka(QWidget* roditelj);

    QLabel* Label24 = nullptr;         // user name
    QLabel* BROJKASA = nullptr;
    QLabel* Label28 = nullptr;         // fiscal device family
    QLabel* L_IP = nullptr;
    QLabel* L_IME = nullptr;
    QLabel* Label112 = nullptr;        // message line
    QLabel* Label102 = nullptr;        // version
    QLabel* Image9 = nullptr;          // to the start page
    QLabel* Image8 = nullptr;          // the maker's web site

signals:
    void naPocetnu();                  // `Image9` tapped
    void naSajt();                     // `Image8` tapped
};
