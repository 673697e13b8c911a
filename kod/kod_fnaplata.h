#pragma once
// The payment screen: the waiter splits the amount of the whole bill, one
// round or the split part between cash, cheque and card on a touch keypad
// and issues the receipt with "Račun"; "Završi račun" closes it afterwards,
// "Odustani" closes it without settling.  Created on first use and kept;
// every showing prepares it again (FormShow).
//
// The settlement itself is NaplataPosao::naplati; this screen reads its
// fields, calls it and shows the result.

#include "kod/dodir.h"
#include "kod/naplata_posao.h"
#include "kod/stanje_prodaje.h"

#include <QSqlDatabase>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class TFNaplata : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFNaplata(QWidget* parent = nullptr);

    // The screen, created on first use and kept; closing only hides it.
    static TFNaplata* instanca();

    // What the opener sets before showing: the bill, its scope and the
    // scope's items.  The amount to pay goes into "Ukupno" and "Gotovina",
    // 0 into "Ček" and "Kartica"; the item list shows a round or the split
    // part; the calculator panel by KALKULATOR_NAPLATA.
    void pripremi(const QSqlDatabase& db, int racun, Opseg opseg, int tura,
                  const NaplataPosao::Stavke& stavke);

    // Whether a settlement was committed since the last pripremi().
    bool naplaceno() const { return m_naplaceno; }

    // Fields and controls (the screen's names).
    QDoubleSpinBox* Edit1 = nullptr;   // "Ukupno :" amount to pay
    QDoubleSpinBox* Edit2 = nullptr;   // "Gotovina :" cash
    QDoubleSpinBox* Edit3 = nullptr;   // "Ček :" cheque
    QDoubleSpinBox* Edit4 = nullptr;   // "Kartica :" card
    QLineEdit* Edit14 = nullptr;       // keypad buffer (hidden)
    QFrame* Panel8 = nullptr;          // calculator
    QDoubleSpinBox* Edit8 = nullptr;   // "Novac :" money given
    QDoubleSpinBox* Edit9 = nullptr;   // "Kusur :" change
    QTableWidget* DBGrid1 = nullptr;   // items of a round or of the split part
    QLabel* BROJSTOLA = nullptr;
    QLabel* KONOBARIME = nullptr;
    QLabel* Label2 = nullptr;          // device family
    QLabel* Label30 = nullptr;         // "Bezgotovinski"
    QLabel* Label8 = nullptr;          // "Nedovoljno za naplatu"
    QLabel* Label14 = nullptr;         // VIP message
    QTimer* Timer1 = nullptr;
    QList<QPushButton*> cifre;         // btn1 .. btn10
    QPushButton* btnDecimal = nullptr;
    QPushButton* GradBtn16 = nullptr;  // "Gotovina"
    QPushButton* GradBtn15 = nullptr;  // "Ček"
    QPushButton* GradBtn14 = nullptr;  // "Kartica"
    QPushButton* GradBtn10 = nullptr;  // "Poništi"
    QPushButton* GradBtn9 = nullptr;   // "Račun"
    QPushButton* GradBtn13 = nullptr;  // "Završi račun"
    QPushButton* GradBtn12 = nullptr;  // "Odustani"
    // Bills on hold and on account
    QPushButton* GradBtn23 = nullptr;  // "Stavi na čekanje"
    QFrame* Panel10 = nullptr;         // account codes
    QLineEdit* Edit5 = nullptr;        // account code
    // Rural household service
    QPushButton* GradBtn11 = nullptr;  // "Usluga seoskog dom."
    // Delivery
    QPushButton* GradBtn17 = nullptr;  // "Dostava"
    QFrame* Panel11 = nullptr;
    QLabel* Label9 = nullptr;          // delivery marker
    QLabel* Label27 = nullptr;         // customer
    QLabel* Label31 = nullptr;         // driver
    QLabel* Label29 = nullptr;         // driver's change float
    QCheckBox* CheckBox1 = nullptr;    // "Dostava WWW"
    // VIP card
    QPushButton* GradBtn20 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* VIP_IME = nullptr;
    QLabel* VIP_ID = nullptr;
    // Repeat panel
    QFrame* Panel4 = nullptr;
    QPushButton* GradBtn18 = nullptr;  // "Ponovi račun"
    QPushButton* OPCIJA53 = nullptr;   // "Izdati računi"
    QLineEdit* Edit67 = nullptr;       // lock code
    QPushButton* OPCIJA33 = nullptr;   // "T"
    // HCP answers
    QPushButton* SpeedButton2 = nullptr;
    QFrame* Panel15 = nullptr;
    QPushButton* GradBtn27 = nullptr;

    // Run state of the screen.
    int NACIN_PLACANJA = 1;    // the field the keypad fills: 1 cash, 2 cheque, 3 card
    int MAPLATI_POM = 0;       // keypad look
    int WWW_POM = 0;           // web-order surcharge applied
    int SIF_KOM_POM = 0;
    int DOS_VOZAC_RBR = 0;     // konobar.rbr of the delivery driver, 0 none
    // The bill last settled here: the bill itself when the whole bill was
    // paid, the new bill of a paid round or split part.
    int BR_RACUN_PONOVI = 0;
    // Files of the last receipt of a whole bill or round.
    QString HCP_ARTIKAL_POM, HCP_RACUN_POM;

public slots:
    void FormShow();
    void btn1Click(const QString& cifra);   // keypad
    void GradBtn16Click();   // "Gotovina"
    void GradBtn15Click();   // "Ček"
    void GradBtn14Click();   // "Kartica"
    void Edit3Change();      // cheque or card changed: cash takes the rest
    void Edit2Change();      // colour of the cash field
    void GradBtn10Click();   // "Poništi"
    void Edit8Change();      // change
    void Edit8Click();       // money given starts again
    void Timer1Timer();
    void OPCIJA53Click();    // "Izdati računi"
    void OPCIJA33Click();    // "T": keyboard for the lock code
    void GradBtn27Click();   // hides the answer viewer
    void GradBtn9Click();    // "Račun"
    void GradBtn13Click();   // "Završi račun"
    void GradBtn12Click();   // "Odustani"

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    NaplataPosao::Iznosi iznosi() const;
    void izaberi(int nacin, QDoubleSpinBox* polje);
    void zakljucaj();

    QSqlDatabase m_db;
    int m_racun = 0;
    Opseg m_opseg = Opseg::CeoRacun;
    int m_tura = 0;
    bool m_naplaceno = false;
};

extern TFNaplata* FNaplata;
