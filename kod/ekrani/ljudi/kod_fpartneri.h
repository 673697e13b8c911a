#pragma once
// The partners screen and partner picker ("Gosti - Partneri"): the
// register of partners with new and edited entries, and the choice of a
// partner, which goes back to the caller as a value (izaberi) -- each
// caller fills its own fields from it.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/ljudi/partneri_posao.h"
#include "kod/posao/zajednicko/strana_unosa.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class SkupFilter;
class SkupModel;

class TFPartneri : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFPartneri(QWidget* parent = nullptr);

    // Shows the screen modally; the chosen partner, or none when it was
    // closed without a choice.
    static std::optional<PartneriPosao::Izbor> izaberi(QWidget* parent = nullptr);

    // The choice made by "Izaberi" (or a double click / Enter in the list).
    const std::optional<PartneriPosao::Izbor>& izbor() const { return m_izbor; }

    QPushButton* SpeedButton6 = nullptr;   // "Unos"
    QPushButton* SpeedButton8 = nullptr;   // "Izmena"
    QLineEdit* Edit5 = nullptr;            // search by name
    QLineEdit* Edit15 = nullptr;           // search by tax number
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit13 = nullptr, *Edit9 = nullptr,
              *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr, *Edit14 = nullptr;
    QLabel* Label6 = nullptr;              // "Naziv partnera" caption
    QPushButton* OPCIJA26 = nullptr;       // "Snimi"
    QPushButton* OPCIJA27 = nullptr;       // "Otkazi"
    QLabel* Label34 = nullptr;             // mode title
    QLabel* Label52 = nullptr;             // message
    QTableView* DBGrid4 = nullptr;
    QPushButton* GradBtn13 = nullptr;      // "Izaberi"
    QPushButton* GradBtn12 = nullptr;      // "Završi"
    QPushButton* OPCIJA24 = nullptr;       // "T": on-screen keyboard
    QTimer* Timer1 = nullptr;

    StranaUnosa::Mod mod() const { return m_mod; }

public slots:
    void FormShow();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void OPCIJA26Click();
    void OPCIJA27Click();
    void GradBtn13Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ucitaj(int sifra = 0, bool poslednji = false);
    int tekucaSifra() const;
    void ucitajPolja();
    void poruka(const QString& tekst, const QColor& boja);
    QList<QLineEdit*> polja() const;

    SkupModel* m_model = nullptr;
    SkupFilter* m_filter = nullptr;
    StranaUnosa::Mod m_mod = StranaUnosa::Mod::Nista;
    std::optional<PartneriPosao::Izbor> m_izbor;
};
