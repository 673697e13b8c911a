#pragma once
// The open-table page's side dishes (`Prilozi`): the note of the selected
// item (`DBText5`, a tap clears it), the list's search (`Edit5`, Enter saves a
// new entry), its navigator (`DBNavigator2`), "Prilozi" (`OPCIJA38`) and the
// list (`DBGrid5`).  The list is open (under its search, the field light
// yellow and empty) or closed (the search only, white, with its grey hint).
// What a tap writes to the bill is the screen's, asked for by signal.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SkupFilter;
class SkupModel;

class PanelPriloga : public QWidget {
    Q_OBJECT
public:
    // `razmak`: the space between the note, the search row and the list.
    PanelPriloga(QWidget* roditelj, int razmak);

    QLabel* DBText5 = nullptr;         // the note of the selected item
    QLineEdit* Edit5 = nullptr;        // the search; Enter adds a new entry
    QPushButton* OPCIJA38 = nullptr;   // opens and closes the list
    QTableView* DBGrid5 = nullptr;     // the list
    QWidget* DBNavigator2 = nullptr;   // first, prior, next, last (shown with the list)

    // The list read again.
    void ucitaj();
    // The list filtered by the text searched.
    void filtriraj(const QString& tekst);
    // The entry (`rbr`) of a row of the list; 0 outside it.
    int prilog(int red) const;
    void prikaziNapomenu(const QString& napomena);
    // After a new entry: the search emptied, the list on its last row (the new entry).
    void posleNovog();

    bool listaOtvorena() const;
    // The search tapped: the list opens.
    void otvoriListu();
    void zatvoriListu();

signals:
    void izabran(int red);             // a row of the list tapped (a row of its dataset)
    void novi();                       // Enter in the search
    void napomenaTapnuta();            // the note tapped
    void pretraga(const QString& tekst);   // the search's text changed
    void prekidac();                   // "Prilozi" pressed

private:
    void naPoslednji();

    SkupModel* m_prilozi = nullptr;
    SkupFilter* m_filter = nullptr;
};
