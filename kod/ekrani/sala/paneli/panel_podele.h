#pragma once
// The sales screen's split view (`Panel14`, 0 px wide while closed): the
// split part of the open bill with its total, its toolbar ("Dodaj", "Vrati",
// "Ocisti ", leave), and its moves "Na sto" and "Na sobu" with the room page
// (`Notebook7`: the room number on its keypad, the room's open bill,
// "Potvrdi", after the move the room's bill).  The panel reads and shows; the
// writes to the bill are the screen's, asked for through the signals.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SkupModel;

class PanelPodele : public QWidget {
    Q_OBJECT
public:
    explicit PanelPodele(QWidget* roditelj);

    QTableView* DBGrid4 = nullptr;     // the split part
    QLabel* UKUPNO_PODELE = nullptr;   // its total
    QPushButton* OPCIJA102 = nullptr;  // "Dodaj"
    QPushButton* OPCIJA103 = nullptr;  // "Vrati"
    QPushButton* OPCIJA104 = nullptr;  // "Ocisti "
    QPushButton* OPCIJA105 = nullptr;  // leave the split view
    QPushButton* GradBtn48 = nullptr;  // "Na sto"
    QPushButton* GradBtn12 = nullptr;  // "Na sobu": the room page open or closed
    // The room page "Prebaci na sobu" (height 0 closed, 275 open).
    QWidget* Notebook7 = nullptr;
    QLineEdit* Edit4 = nullptr;        // room number
    QLabel* Label90 = nullptr;         // the room's open bill
    QPushButton* GradBtn46 = nullptr;  // "Otkaži": empties the room number
    QTableView* DBGrid7 = nullptr;     // the room bill after the move (hidden before)
    QPushButton* GradBtn47 = nullptr;  // "Potvrdi": the split part to the room; "Zatvori" after

    bool otvoren() const;
    // Opened at its width, the room page collapsed, "Potvrdi" on it.
    void otvori();
    // Collapsed; nothing of this bill's split part stays for the next table.
    void zatvori();
    // The split part of bill `racun` read again, the grid on its last item.
    void ucitaj(int racun);
    int brojStavki() const;
    // The item (`RBR`) the split grid stands on; 0 when none.
    int tekucaStavka() const;

    // The room page.
    bool sobaOtvorena() const;
    // Opened empty: no room, its keypad in the room bill's place.
    void otvoriSobu();
    void zatvoriSobu();
    int brojSobe() const;
    // The room's open bill read again for the room number shown.
    void osveziSobu();
    // After the move: "Zatvori" on the button, the room's bill `racun` in the keypad's place.
    void prikaziSobu(int racun);

public slots:
    void Button5Click(const QString& cifra);  // the room page's keypad
    void GradBtn46Click();             // "Otkaži" (also a tap into Edit4)
    void Edit4Change(const QString& tekst);

signals:
    void dodaj();                      // "Dodaj": the bill's selected item into the split part
    void vrati();                      // "Vrati" (or a double tap): the selected split item back
    void ocisti();                     // "Ocisti ": the whole split part back
    void napusti();                    // leave the split view
    void naSto();                      // "Na sto"
    void naSobu();                     // "Na sobu"
    void potvrdiSobu();                // the room page's "Potvrdi" / "Zatvori"

private:
    SkupModel* m_podela = nullptr;      // the split grid's rows
    SkupModel* m_sobaRacun = nullptr;   // QSOBA_RACUN of the room page
    QWidget* m_tasteriSobe = nullptr;   // the room page's keypad
};
