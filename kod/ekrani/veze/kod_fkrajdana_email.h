#pragma once
// The end-of-day screen's report e-mail page ("email_artikli"): each till's
// cut for the business day, the agency's address and "Pošalji", which mails
// the day's sold articles (optionally with the CSV file).  Reached through
// "Pošalji na email" of the "Prodato na dan" menu (MenuItem2).  Built into
// the screen by izgradiEmail(); the work is EmailPosao and MailSkripta.

#include "kod/posao/veze/email_posao.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QTableView;
class SkupFilter;
class SkupModel;
class QLabel;
class QLineEdit;
class QPushButton;
class TFKrajDana;

// Builds the page into `f`'s Notebook1 and adds "Pošalji na email" to the
// "Prodato na dan" menu (PopupMenu1, MenuItem2) and to the stock page's
// article-list (PopupMenu2, MenuItem4) and stock-list (PopupMenu3,
// MenuItem17) menus.
void izgradiEmail(TFKrajDana* f);

class StranaEmaila : public QWidget {
    Q_OBJECT
public:
    StranaEmaila(TFKrajDana* f, QWidget* strana);

    // Keyboard code of the recipient field.
    static constexpr int KOD_ADRESE = 43101;

    QWidget* Panel40 = nullptr;
    QLabel *Label93 = nullptr, *Label92 = nullptr, *Label90 = nullptr, *Label89 = nullptr;   // all tills
    QPushButton *Button7 = nullptr, *GradBtn57 = nullptr, *GradBtn58 = nullptr;             // till 1, 2, 3
    QLabel *Label84 = nullptr, *Label85 = nullptr, *Label86 = nullptr;
    QLabel *Label29 = nullptr, *Label21 = nullptr, *Label26 = nullptr, *Label27 = nullptr;   // chosen till
    QLineEdit *FloatSpinEdit3 = nullptr, *FloatSpinEdit4 = nullptr, *FloatSpinEdit5 = nullptr;
    QLabel* Label28 = nullptr;                                                               // their sum
    QPushButton *OPCIJA75 = nullptr, *OPCIJA76 = nullptr, *OPCIJA77 = nullptr;
    QList<QPushButton*> tasteri;                                                             // "0".."9"
    QPushButton* OPCIJA78 = nullptr;
    QWidget *Panel43 = nullptr, *Panel44 = nullptr, *Panel45 = nullptr;
    QLabel* kase[3][4] = {};                                                                 // Label72..Label83
    QPushButton* Label20 = nullptr;                                                          // recipient
    QWidget* Panel42 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QPushButton *OPCIJA79 = nullptr, *OPCIJA80 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* OPCIJA56 = nullptr;                                                         // "Pošalji"
    QLabel* Label147 = nullptr;                                                              // internet state
    QPushButton* OPCIJA94 = nullptr;                                                         // "Knjiga računa"
    QWidget* Panel75 = nullptr;
    QTableView* DBGrid16 = nullptr;                                                          // the day's transfers
    QDateEdit *DateEdit42 = nullptr, *DateEdit43 = nullptr;
    QPushButton* OPCIJA96 = nullptr;                                                         // "Štampa"

    int EMAIL_KASA_POM = 1;
    int EMAIL_DGM_POM = 1;

public slots:
    void MenuItem2Click();
    void ucitajKasu(int kasa);
    void FloatSpinEditClick(int polje);
    void FloatSpinEdit3Change();
    void Button6Click(const QString& natpis);
    void OPCIJA78Click();
    void Label20Click();
    void OPCIJA79Click();
    void OPCIJA80Click();
    void OPCIJA56Click();
    void OPCIJA94Click();
    void OPCIJA96Click();
    // The stock page's mails to the agency's address.
    void MenuItem4Click();
    void MenuItem17Click();

private:
    // The mail switch: true to send; "0" shows its message.
    bool smeSlati();
    void posalji(const MailSkripta::Pismo& pismo);
    QLineEdit* cilj() const;
    EmailPosao::Presek presekKase(int kasa) const;
    void prikaziKasu(int kasa, const EmailPosao::Presek& p);
    void prikaziAdresu();

    TFKrajDana* m_f;
    SkupModel* m_virmani = nullptr;
    SkupFilter* m_virmaniF = nullptr;
};
