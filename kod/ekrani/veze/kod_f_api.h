#pragma once
// The takings export screen ("Api Service"): one business day's sold
// articles of one kind go to the outside accounting service; the log shows
// how the service answered.  On success the day's takings are mailed to the
// agency, on a refusal the log to support.  The work is ApiIzvozPosao.
//
// One instance, created by its opener ("Pošalji preko api-ja" on the
// end-of-day screen) and kept.  Only the administrator may change the
// service's host (a double click on Edit10).

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/veze/api_izvoz_posao.h"
#include "kod/posao/ljudi/sesija.h"

#include <QDate>
#include <functional>
#include <optional>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TF_Api : public ZaobljeniDijalog {
    Q_OBJECT
public:
    // Keyboard codes of the screen's fields.
    static constexpr int KOD_HOST = 43151;      // Edit10
    static constexpr int KOD_EMAIL = 43152;     // Edit9
    static constexpr int KOD_GOTOVINA = 43153;  // FloatSpinEdit2
    static constexpr int KOD_KARTICA = 43154;   // FloatSpinEdit3
    static constexpr int KOD_CEK = 43155;       // FloatSpinEdit4

    explicit TF_Api(QWidget* parent = nullptr);

    // Who is logged in (the host may be changed by the administrator only).
    Sesija sesija;
    // Takes the mails instead of the mail scripts when set (a test reads
    // them here); unset, each mail is written and started as a script.
    ApiIzvozPosao::SlanjePisma slanjePisma;
    // The day chosen here goes back to the end-of-day screen.
    std::function<void(const QDate&)> promenaDana;

    QDateEdit* DateEdit1 = nullptr;
    QLabel* Label1 = nullptr;          // seat
    QLabel* Label4 = nullptr;          // business unit
    QLabel* Label5 = nullptr;          // object digit
    QLabel* Label2 = nullptr;          // the day's sales of kind 1
    QLabel* Label3 = nullptr;          // ... of kind 2
    QButtonGroup* RadioGroup1 = nullptr;
    QRadioButton* RadioGroup1_Restoran = nullptr;
    QRadioButton* RadioGroup1_Maloprodaja = nullptr;
    QPushButton* SpeedButton2 = nullptr;   // "Pošalji"
    QPushButton* SpeedButton3 = nullptr;   // "Pošalji presek"
    QLabel* Label20 = nullptr;         // the agency's address
    QWidget* Panel42 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QPushButton* OPCIJA79 = nullptr;
    QPushButton* OPCIJA80 = nullptr;
    QLineEdit* Edit10 = nullptr;       // the service's host
    QLabel* Label196 = nullptr;
    QTableWidget* StringGrid2 = nullptr;
    QPushButton *SpeedButton127 = nullptr, *SpeedButton128 = nullptr, *SpeedButton129 = nullptr,
                *SpeedButton130 = nullptr;
    QPushButton* OPCIJA110 = nullptr;
    QLabel* Label199 = nullptr;
    QTableWidget* StringGrid3 = nullptr;
    QLabel* Label200 = nullptr;
    QTableWidget* StringGrid4 = nullptr;
    QLabel* Label202 = nullptr;        // "Response"
    QPlainTextEdit* Memo1 = nullptr;   // the log
    QPlainTextEdit* Memo2 = nullptr;   // the request (hidden)
    QLabel* Image2 = nullptr;
    QLineEdit* FloatSpinEdit1 = nullptr;   // "Total :"
    QLineEdit* FloatSpinEdit2 = nullptr;   // "Gotovina :"
    QLineEdit* FloatSpinEdit3 = nullptr;   // "Kartica :"
    QLineEdit* FloatSpinEdit4 = nullptr;   // "Ček :"
    QLineEdit* uk_artikli = nullptr;
    QLineEdit* uk_proizvodi = nullptr;
    QPushButton* OPCIJA26 = nullptr;   // "Nazad"

    const ApiIzvozPosao::Dnevnik& dnevnik() const { return m_dnevnik; }

public slots:
    void FormShow();
    void OPCIJA29Click();
    void RadioGroup1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Edit10DblClick();
    void PROC_IZMENI_INI();
    void Label20Click();
    void OPCIJA79Click();
    void OPCIJA80Click();
    void Label202DblClick();
    void Image2Click();
    void OPCIJA110Click();
    void FloatSpinEdit2Change();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PROC_UPUNI_STRINGGRID_2();
    void PROC_API_ARTIKLI();
    void PROC_SALJI_EMAIL_PRESEK();
    void PROC_SALJI_EMAIL_GRESKA_API();
    void prikaziDnevnik(bool uspeh);
    void posaljiPismo(const ApiIzvozPosao::Pismo& p);
    void urediHost(bool da);

    std::optional<ApiIzvozPosao::Vrsta> m_vrsta;
    QVector<ApiIzvozPosao::Red> m_redovi;
    ApiIzvozPosao::Dnevnik m_dnevnik;
};

extern TF_Api* F_Api;
