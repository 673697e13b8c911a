#pragma once
// The login form: the application's main window until a user logs in.
// The user chooses one of the two login identities ("konobar",
// "administrator"), types its password on the digit pad and confirms; the
// form also offers the password change, the schema upgrade on request, the
// check for a newer version with the updater, the news of the latest
// version and the download of the company logos.

#include "kod/posao/ljudi/sesija.h"
#include "kod/posao/veze/verzija.h"

#include <QWidget>
#include <optional>

class Preuzimanje;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TFPrijava : public QWidget {
    Q_OBJECT
public:
    // "DB update" without the administrator's password in Edit1.
    inline static const QString PORUKA_ADMINISTRATOR =
        QStringLiteral("Za DB update izaberite Administrator i unesite njegovu lozinku");

    explicit TFPrijava(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // password
    QLabel* KORISNIK = nullptr;        // chosen identity
    QLabel* KOMENTAR = nullptr;        // message line
    QPushButton* GradBtn15 = nullptr;  // "Konobar"
    QPushButton* GradBtn18 = nullptr;  // "Administrator"
    QPushButton* GradBtn17 = nullptr;  // "Password"
    QPushButton* GradBtn10 = nullptr;  // "Potvrdi"
    QPushButton* GradBtn11 = nullptr;  // "Poništi"
    QPushButton* GradBtn14 = nullptr;  // "Odustani"
    QLabel* Label15 = nullptr;         // version line
    QLabel* Label12 = nullptr;         // news of the latest version
    QWidget* Panel15 = nullptr;        // news panel
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* GradBtn27 = nullptr;  // "Završi" of the news panel
    QLabel* Label19 = nullptr;         // "DB update"
    QWidget* Panel8 = nullptr;         // upgrade log
    QPlainTextEdit* Memo3 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label7 = nullptr;          // today's date
    QLabel* Label8 = nullptr;          // company name
    QLabel* Image6 = nullptr;          // logo download
    QLabel* Label18 = nullptr;         // downloaded size
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;          // empties the message line every 7 s

    // The maker's file server (its address and waiting time may be changed
    // before the form is shown).
    FajlServer* server() const { return m_server; }
    // What the version check found.
    Verzija::Ocena verzija() const { return m_verzija; }

public slots:
    void GradBtn15Click();                   // "Konobar"
    void GradBtn18Click();                   // "Administrator"
    void GradBtn2Click(const QString& cifra);// digit pad
    void GradBtn11Click();                   // "Poništi"
    void GradBtn10Click();                   // "Potvrdi"
    void GradBtn17Click();                   // "Password"
    void GradBtn14Click();                   // "Odustani"
    void Label19Click();                     // "DB update"
    void Label15Click();                     // version line: the updater
    void Label12Click();                     // news panel
    void GradBtn27Click();                   // closes the news panel
    void Image6Click();                      // company logos
    void Timer1Timer();

    // Schema upgrade on request: brings the database's tables up to date and
    // lists each step in Memo3.  "DB update" calls it once the password
    // typed in Edit1 is the administrator's.  False when a step failed (the
    // error has been shown; the log tells how far it came).
    bool DB_UPDATE();

signals:
    // A user logged in; the sales screen takes over for the rest of the run.
    void prijavljen(const Sesija& sesija);
    // "Potvrdi" was pressed: the sales screen recolours its table map.
    void potvrda();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void PRIJAVI();
    // The password check of the chosen identity; a refusal is shown on the
    // message line.
    std::optional<Sesija> proveriLozinku();
    void izaberi(const QString& ime);
    void poruka(const QString& tekst);
    void prikaziVerziju(const Verzija::Ocena& o);
    void preuzmiLogo(int redni);
    void zavrsiProgram();

    FajlServer* m_server = nullptr;
    Preuzimanje* m_preuzimanje = nullptr;   // the logos
    Verzija::Ocena m_verzija;
    int m_cilj = 0;   // digit pad target: 0 = the password field
};

extern TFPrijava* FPrijava;
