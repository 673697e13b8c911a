#pragma once
// The sales screen's deletion-password panel (`Panel22`): the password on
// its own keypad, what it allows ("Potvrdi" the selected item, "Ceo račun",
// "Password"), and the change of the password (`Panel23`).  It opens in the
// side-dish row's place and collapses by itself after ten seconds without a
// key typed.  The
// deletions are the screen's: the panel asks for them through its signals.

#include "kod/posao/zajednicko/otvoreni_racun.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class PanelLozinke : public QWidget {
    Q_OBJECT
public:
    explicit PanelLozinke(QWidget* roditelj);

    QLineEdit* Edit6 = nullptr;        // the password, masked
    QPushButton* GradBtn14 = nullptr;  // "Potvrdi": the selected item
    QPushButton* GradBtn36 = nullptr;  // "Ceo račun"
    QPushButton* GradBtn24 = nullptr;  // "Password"
    QWidget* Panel23 = nullptr;        // the change
    QLineEdit* Edit8 = nullptr;        // new password
    QLineEdit* Edit9 = nullptr;        // ... again
    QPushButton* GradBtn34 = nullptr;  // "Potvrdi" of the change
    QPushButton* GradBtn13 = nullptr;  // "Otkaži": closes the panel
    QPushButton* Taster50 = nullptr;   // back space of Edit6
    QPushButton* Taster51 = nullptr;   // back space of Edit8
    QPushButton* Taster52 = nullptr;   // back space of Edit9
    QTimer* Timer3 = nullptr;          // collapses the open panel left idle

    bool otvoren() const;
    // Opened empty on the password, the collapse timer armed.
    void otvori();
    // Collapsed, every field emptied.
    void zatvori();
    // The password typed.
    QString lozinka() const;
    // A wrong or missing deletion password: said, the field emptied for
    // another try; false for any other outcome.
    bool pogresna(const QString& poruka);

public slots:
    void Edit6Change(const QString& tekst);   // the three buttons follow the password
    void Button2Click(const QString& cifra);  // the keypad: into Edit6
    void Taster50Click();
    void GradBtn13Click();             // "Otkaži"
    void GradBtn24Click();             // "Password": the change, once the password is right
    void GradBtn34Click();             // "Potvrdi" of the change
    void Edit8Click();                 // the change keypad types into Edit8 ...
    void Edit9Click();                 // ... or into Edit9
    void Button3Click(const QString& cifra);  // the change keypad
    void Taster51Click();
    void Taster52Click();

signals:
    void potvrdi();                    // "Potvrdi": delete the selected item
    void ceoRacun();                   // "Ceo račun": delete the whole bill
    // Opened or collapsed: the screen gives the panel its place.
    void otvorenPromenjen(bool otvoren);
    // The change's outcome for the screen to show.
    void promenjena(const OtvoreniRacun::Rezultat& r);

private:
    void omoguci(bool da);
    void zadrzi();                     // a key typed: the collapse waits anew
    // The password and its keypad, or the change.
    void prikaziPromenu(bool promena);

    QWidget* m_unos = nullptr;           // the password, its keypad and actions (`Panel82`)
    QLabel* m_naslov = nullptr;          // `Label77`
    QBoxLayout* m_akcijeLozinke = nullptr;   // the actions' row of the password, and ...
    QBoxLayout* m_akcijePromene = nullptr;   // ... of its change ("Otkaži" stands in the one shown)
    bool m_bezLozinke = false;   // none was set when the panel opened: "Password" sets the first
};
