#pragma once
// The sales screen: the main window for the whole run after the login.

#include "kod/sesija.h"

#include <QWidget>

// 1 while the service screen was opened from the sales screen.
extern int SERVISPOM;

class TFRacun : public QWidget {
    Q_OBJECT
public:
    explicit TFRacun(QWidget* parent = nullptr);

    // Shows the screen for the logged-in user; the run ends when it closes.
    void pokreni(const Sesija& sesija);

    const Sesija& sesija() const { return m_sesija; }

private:
    Sesija m_sesija;
};

extern TFRacun* FRacun;
