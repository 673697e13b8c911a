#pragma once
// What the borderless touch screens share: dragging a window by a picture or
// a panel, clickable labels and pictures, labels that light up under the
// mouse, digit pads, and the small rounded dialogs (keyboard, quantity,
// discount).

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Dodir {

// A left-button drag on `rucka` moves `prozor` by the pointer's offset from
// where the button went down; the size stays.
void prevlacenje(QWidget* rucka, QWidget* prozor);

// Runs `akcija` when `w` is clicked (left button released over it).
void klik(QWidget* w, std::function<void()> akcija);

// Hides `panel` when the focus leaves it for another control of the same
// window; a dialog or the on-screen keyboard opened from it leaves it open.
// `zatvoren` runs after the panel was hidden so.
void zatvoriKadFokusOde(QWidget* panel, std::function<void()> zatvoren = {});

// Bold under the mouse, back to plain when it leaves; an underlined label
// keeps its underline.
void istakni(QLabel* l);

// A touch button `ime` with caption `natpis`.
QPushButton* dugme(QWidget* roditelj, const QString& ime, const QString& natpis,
                   int sirina = 80, int visina = 80);

// One button per caption, named by `imena` (same order), each calling
// `pritisnut` with its own caption.
QList<QPushButton*> tasteri(QWidget* roditelj, const QStringList& natpisi, const QStringList& imena,
                            const std::function<void(const QString&)>& pritisnut,
                            int sirina = 80, int visina = 80);

// A date field chosen by touch: the calendar pops up with day cells and
// month arrows a finger can hit, and the field itself is a key high.
void kalendar(QDateTimeEdit* d);

// The digit pad every screen shows, laid out as on a telephone:
//   1 2 3 / 4 5 6 / 7 8 9 / levo 0 desno
// The keys are named by `imena` in the order of their digits 1..9, 0 and
// call `pritisnut` with their digit; `levo` and `desno` (either may be
// null) take the places beside 0.  `tasteri` (when given) receives the
// keys in the order of `imena`.
QGridLayout* brojcanik(QWidget* roditelj, const QStringList& imena,
                       const std::function<void(const QString&)>& pritisnut, int sirina, int visina,
                       QPushButton* levo = nullptr, QPushButton* desno = nullptr,
                       QList<QPushButton*>* tasteri = nullptr);

} // namespace Dodir

// Borderless white dialog whose window keeps 20-pixel rounded corners every
// time it is activated or resized.
class ZaobljeniDijalog : public QDialog {
    Q_OBJECT
public:
    explicit ZaobljeniDijalog(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The quantity and discount dialogs: a title strip `Image18` (drag handle),
// the value `Edit1` (up to 20 characters), the digit pad (with "." right of
// 0 when `tacka`) whose keys append their caption (`Button1Click`; keys
// `Button1`..`Button10` for 1..9, 0 and `Button11` for "."), "Ponisti"
// `GradBtn10` that empties the value and "Potvrdi" `GradBtn9`.  Further
// buttons go below the pad.
class DijalogBroja : public ZaobljeniDijalog {
    Q_OBJECT
public:
    DijalogBroja(const QString& ime, const QSize& velicina, const QString& pocetno, bool tacka, int taster,
                 QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* GradBtn10 = nullptr;   // "Ponisti"
    QPushButton* GradBtn9 = nullptr;    // "Potvrdi"

public slots:
    void Button1Click(const QString& znak);
    void GradBtn10Click();

protected:
    QPushButton* dodajDugme(const QString& ime, const QString& natpis);

private:
    QVBoxLayout* m_dodatno = nullptr;
};
