#pragma once
// The open table's bill panel (`Panel9`): the info row (table, waiter's
// photo and name, bill, quantity and discount of the next item), the rounds
// row (a button per round, the selected round's colour, "Nova tura"), the
// name filter `Edit3`, the items `DBGrid1` over the screen's bill model, the
// totals, the bill's delivery, the price, guest, side-dish and password
// panels, and the action buttons.  The panel only shows: the screen fills
// the labels, reads and writes the bill, and connects the buttons' `clicked`.

#include <QList>
#include <QWidget>

class PanelCene;
class PanelDostave;
class PanelGosta;
class PanelLozinke;
class PanelPriloga;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class SkupFilter;
class SkupModel;

class PanelRacuna : public QWidget {
    Q_OBJECT
public:
    // `model` is the bill's rows, `filter` the view over them the grid shows.
    PanelRacuna(QWidget* roditelj, SkupModel* model, SkupFilter* filter);

    QLabel* BROJSTOLA = nullptr;
    QLabel* Image11 = nullptr;         // the waiter's photo
    QLabel* KONOBAR = nullptr;
    QLabel* RACUN = nullptr;
    QLabel* KOLICINA = nullptr;
    QLabel* POPUST = nullptr;
    QWidget* Panel13 = nullptr;        // colour of the selected round
    QScrollArea* ScrollBox1 = nullptr; // round buttons
    QLabel* Label22 = nullptr;         // "Nova tura" while armed
    QLineEdit* Edit3 = nullptr;        // name filter
    PanelCene* Panel66 = nullptr;      // price panel
    PanelGosta* Panel48 = nullptr;     // guest panel
    QTableView* DBGrid1 = nullptr;     // bill grid
    QLabel* Label16 = nullptr;         // "Br. art. : " and the items of the bill view
    QLabel* Label98 = nullptr;         // the guest of the selected item
    QLabel* UKUPNO = nullptr;          // bill total
    PanelDostave* DostavaRacuna = nullptr; // the bill's delivery
    PanelPriloga* Prilozi = nullptr;   // side dishes
    PanelLozinke* Panel22 = nullptr;   // deletion-password panel
    QPushButton* OPCIJA1 = nullptr;    // "Nova tura"
    QPushButton* OPCIJA3 = nullptr;    // "Ceo sto"
    QPushButton* OPCIJA4 = nullptr;    // "Ukupno" / "Tura"
    QPushButton* OPCIJA41 = nullptr;   // "Ponovi"
    QPushButton* OPCIJA23 = nullptr;   // "T"
    QPushButton* OPCIJA8 = nullptr;    // "Količina"
    QPushButton* OPCIJA6 = nullptr;    // "Popust"
    QPushButton* OPCIJA43 = nullptr;   // "Cena"
    QPushButton* OPCIJA18 = nullptr;   // "Gost", in round scope only
    QPushButton* OPCIJA2 = nullptr;    // "Storno"
    QPushButton* OPCIJA12 = nullptr;   // "Šank"
    QPushButton* OPCIJA13 = nullptr;   // "Naplata"
    QPushButton* OPCIJA5 = nullptr;    // "Vrati na stolove"
    QPushButton* OPCIJA7 = nullptr;    // "Podeli račun"
    QPushButton* GradBtn62 = nullptr;  // "Dostava"

    // A button per round of `ture`; `izabrana` is checked (0: none).  The
    // same rounds again keep their buttons.
    void prikaziTure(const QList<int>& ture, int izabrana);
    // The round buttons, in the order of the rounds.
    const QList<QPushButton*>& dugmadTura() const { return m_dugmadTura; }

signals:
    void turaIzabrana(int tura);
    void redTapnut(int red);           // the model's row of a tapped cell
    void redDvaputTapnut();
    void slikaTapnuta();               // the waiter's photo

private:
    QList<QPushButton*> m_dugmadTura;
    QList<int> m_tureNaDugmadima;      // the rounds m_dugmadTura stand for
};
