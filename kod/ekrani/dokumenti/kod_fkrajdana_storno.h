#pragma once
// The end-of-day screen's storno page ("StornoRacuna": cancel a settled
// bill) and deletion review page ("Brisanja": the items waiters deleted from
// open bills, with the reset of that log behind the administrator's
// password).  Built into the pages of TFKrajDana by izgradiStorno().

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;
class Skup;
class SkupFilter;
class SkupModel;
class TFKrajDana;

// Builds both pages into `f`'s Notebook1 and connects its page buttons
// "Storno računa" (OPCIJA18) and "Pregled storno oper." (OPCIJA35), and
// "Izdati računi" (OPCIJA53) to the issued-bills screen.
void izgradiStorno(TFKrajDana* f);

class StranaStorna : public QObject {
    Q_OBJECT
public:
    StranaStorna(TFKrajDana* f, QWidget* storno, QWidget* brisanja);

    // Storno page.
    QPushButton* OPCIJA30 = nullptr;   // "Storniraj"
    QCheckBox* CheckBox2 = nullptr;    // "Stornirani računi"
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;          // "Računi" / "Stornirani računi"
    QLabel* Label8 = nullptr;          // status
    QLineEdit* Edit6 = nullptr;        // date filter
    QTableView* DBGrid6 = nullptr;     // bills
    QTableView* DBGrid7 = nullptr;     // items of the selected bill

    // Deletion review page.
    QPushButton* Image4 = nullptr;     // shows or hides the reset panel
    QWidget* Panel57 = nullptr;        // reset panel
    QLineEdit* Edit11 = nullptr;       // the administrator's password
    QPushButton* OPCIJA87 = nullptr;   // reset
    QPushButton* TastaturaEdit11 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QPushButton* TastaturaFiltera = nullptr;   // the keyboard for the field clicked last
    QTableView* DBGrid10 = nullptr;
    QPushButton* OPCIJA36 = nullptr;   // prints: opens PopupMenu8
    QMenu* PopupMenu8 = nullptr;       // MenuItem26 A4, MenuItem27 POS, MenuItem28 HCP, MenuItem29 e-mail
    QLabel* Konobar = nullptr;         // deleting waiter of the current row
    QLabel* Ukupno = nullptr;          // what that waiter deleted in all

    // The storno page as it opens: the bills that are not cancelled, read
    // again, no message, the message timer stopped.
    void pocetnoStanje();

public slots:
    void OPCIJA18Click();
    void CheckBox2Click();
    void OPCIJA30Click();
    void OPCIJA35Click();
    void Image4Click();
    void OPCIJA87Click();
    void OPCIJA36Click();
    void MenuItem26Click();
    void MenuItem27Click();
    void MenuItem28Click();
    void MenuItem29Click();

private:
    void ucitajRacune(bool stornirani);
    void racunPromenjen();
    void oznaciIspisane(const Skup& prikazani);
    void brisanjePromenjeno();
    int izabraniRacun() const;

    TFKrajDana* m_f;
    SkupModel* m_racuni;
    SkupFilter* m_racuniF;
    SkupModel* m_stavke;
    SkupFilter* m_stavkeF;
    SkupModel* m_brisanja;
    SkupFilter* m_brisanjaF;
};
