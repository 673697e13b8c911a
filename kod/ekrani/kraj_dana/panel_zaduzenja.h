#pragma once
// The sales screen's takings panel over the map (`Panel35`): the staff member
// types his code on its keypad and sees, as the code changes, what he has to
// hand over for a day, as a waiter (`Panel37`) or a driver (`Panel41`).  Shown and
// hidden by the screen's "Zaduzenje konobara".

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class PanelZaduzenja : public QWidget {
    Q_OBJECT
public:
    explicit PanelZaduzenja(QWidget* roditelj);

    QLabel* Label35 = nullptr;         // "Zaduženje konobara" / "Zaduženje vozača"
    QLineEdit* Edit10 = nullptr;       // the staff code, masked
    QLabel* DBText17 = nullptr;        // the name found
    QPushButton* GradBtn10 = nullptr;  // "Ponisti"
    QPushButton* PotvrdiZaduzenje = nullptr;   // "Potvrdi": looks the code up
    QWidget* Panel26 = nullptr;        // the waiter/driver switch
    QPushButton* GradBtn9 = nullptr;   // waiter
    QPushButton* GradBtn60 = nullptr;  // driver
    QStackedWidget* Notebook8 = nullptr;
    QDateEdit* DateEdit1 = nullptr;    // the waiter's day
    QDateEdit* DateEdit2 = nullptr;    // the driver's day
    QWidget* Panel37 = nullptr;        // the waiter's totals
    QWidget* Panel41 = nullptr;        // the driver's totals
    // Totals shown: [0] waiter page, [1] driver page; BELO, KART, CEKK, UK, KUSUR.
    QLabel* Zaduzenje[2][5] = {};

    // The waiter/driver switch shown only where drivers hand over takings;
    // without it the waiter's page.
    void postaviVozace(bool vozaci);
    // Ready for a code: empty and focused, no totals, both days today.
    void pripremi();

public slots:
    void Button4Click(const QString& cifra);   // a digit of the keypad
    void GradBtn10Click();             // "Ponisti"
    void PotvrdiZaduzenjeClick();
    void GradBtn9Click();
    void GradBtn60Click();
    void Edit10Change();
    void DateEdit1Change();
    void DateEdit2Change();

private:
    // The totals of the code typed, for the page's day; hidden when the
    // code names no one.
    void ucitaj();
};
