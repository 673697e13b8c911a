#pragma once
// The login form: the application's main window until a user logs in.

#include "kod/sesija.h"

#include <QWidget>

class QLabel;
class QLineEdit;

class TFPrijava : public QWidget {
    Q_OBJECT
public:
    explicit TFPrijava(QWidget* parent = nullptr);

    QLabel* KOMENTAR = nullptr;   // message line
    QLineEdit* Edit1 = nullptr;   // password

signals:
    // A user logged in; the sales screen takes over for the rest of the run.
    void prijavljen(const Sesija& sesija);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
};

extern TFPrijava* FPrijava;
