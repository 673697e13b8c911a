#pragma once
// The password change of a login identity: the new password typed twice on
// a digit pad.  Created for each use and destroyed after it.

#include <QDialog>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class TFPromena : public QDialog {
    Q_OBJECT
public:
    // `korisnik`: the identity whose password changes (pristup.Ime).
    explicit TFPromena(const QString& korisnik, QWidget* parent = nullptr);

    // The digit pad of the login screens: "1" to "9" and "0" as GradBtn2 to
    // GradBtn9, GradBtn12, GradBtn13, each calling `cifra` with its caption.
    static QGridLayout* cifre(QWidget* roditelj, const std::function<void(const QString&)>& cifra);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;        // new password
    QLineEdit* Edit2 = nullptr;        // repeated
    QPushButton* GradBtn10 = nullptr;  // "Potvrdi"
    QPushButton* GradBtn11 = nullptr;  // "Ponisti"
    QPushButton* GradBtn14 = nullptr;  // "Završi"

public slots:
    void GradBtn2Click(const QString& cifra);
    void GradBtn10Click();
    void GradBtn11Click();
    void GradBtn14Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_korisnik;
    int m_cilj = 1;   // the field the digits go to: 1 = Edit1, 2 = Edit2
};
