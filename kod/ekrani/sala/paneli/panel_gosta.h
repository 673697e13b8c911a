#pragma once
// Two small panels above the bill grid of the open-table page.
//
// `PanelGosta` (`Panel48`): the guest's name (`Edit13`) filtering the known
// guests (`DBGrid6`, a tap takes the name), and "Gost" (`OPCIJA22`), which
// asks the screen to put the name onto the selected item's round.
//
// `PanelCene` (`Panel66`): the new price of the selected article (`Edit16`)
// and "Promeni" (`OPCIJA44`), which asks the screen to change it.

#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;
class SkupFilter;
class SkupModel;

class PanelGosta : public QWidget {
    Q_OBJECT
public:
    explicit PanelGosta(QWidget* roditelj);

    QLineEdit* Edit13 = nullptr;       // guest name
    QListView* DBGrid6 = nullptr;      // known guests
    QPushButton* OPCIJA22 = nullptr;   // "Gost"

    // The known guests read; shown with the name empty and focused.  False
    // (and closed) when the read failed.
    bool otvori();
    QString ime() const;
    // The name emptied, every guest listed again.
    void isprazni();

signals:
    void potvrdi();                    // "Gost"

private:
    SkupModel* m_gosti = nullptr;
    SkupFilter* m_filter = nullptr;
};

class PanelCene : public QWidget {
    Q_OBJECT
public:
    explicit PanelCene(QWidget* roditelj);

    QLineEdit* Edit16 = nullptr;       // new price
    QPushButton* OPCIJA44 = nullptr;   // "Promeni"

    // Shown on `cena`, the field focused and selected.
    void otvori(double cena);
    // Hidden, the price back to "0".
    void zatvori();
    // The price typed; `ok` false when it is no number.
    double cena(bool* ok) const;

signals:
    void promeni();                    // "Promeni"
};
