#pragma once
// The staff-code pop-up that every table tap ends in: the waiter types a
// personal staff code (masked), and the confirm claims the table for that
// waiter, or hands its bill to the payment screen.  The code is looked up
// when it is confirmed, never while it is typed, and an empty code finds
// nobody.
//
// The same-waiter rule (setting ISTI_KONOBAR) is decided from the bill the
// table has now: its opener (`zaduzenje.RacunIzdao`) is read at the
// confirm, not taken from the tile's caption, which may be stale or shared
// by two people of the same name.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/ljudi/sifra_posao.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SkupModel;

class TFKONOBARIznesi : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFKONOBARIznesi(QWidget* parent = nullptr);

    // How the pop-up ended.
    enum class Ishod {
        Nista,           // closed without a claim
        NevazeciKod,     // confirmed with a code nobody has (or none)
        NijePrijavljen,  // the presence check refused the waiter
        Zaduzi,          // claim the table for osoba()
        Naplati,         // claim it and hand its bill to the payment screen
        Dostava,         // a driver opens the home-delivery screen for the table
        NaSobu,          // the room panel was used: the bill went to a room (or
                         // the room had no open bill); the map is to be recoloured
    };

    // Filled by the table tap before each showing.
    struct Sto {
        int sro = 0;
        int racun = 0;          // the bill the tap found
        QString drzalac;        // name of the waiter holding the table, empty when free
        bool imaStavki = false; // the bill grid shows items
        bool imaDostavu = false;// the table's bill has delivery data
    };
    void pripremi(const Sto& sto);

    Ishod ishod() const { return m_ishod; }
    const SifraPosao::Osoba& osoba() const { return m_osoba; }
    // The table's open bill as the confirm read it (none: the table had no
    // open bill then, or the confirm read nothing).
    const std::optional<SifraPosao::Drzalac>& drzalacPotvrde() const { return m_drzalac; }

    QLineEdit* Edit1 = nullptr;        // the code, masked
    QLabel* Image2 = nullptr;          // staff photo
    QLabel* DBText1 = nullptr;         // the person's name
    QLabel* Label3 = nullptr;          // table
    QLabel* Label4 = nullptr;          // waiter holding the table
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* RACUN_NA_KON = nullptr;    // bill
    QPushButton* GradBtn9 = nullptr;   // "Zaduzi sto"
    QPushButton* GradBtn10 = nullptr;  // "Ponisti"
    QPushButton* OPCIJA13 = nullptr;   // "Naplata"
    QPushButton* GradBtn24 = nullptr;  // "Dostava"
    QPushButton* Odustani = nullptr;   // "Odustani": closes without a claim
    QPushButton* GradBtn12 = nullptr;  // "Na sobu"
    // The room panel: collapsed (height 0) until "Na sobu", then it covers
    // the whole pop-up.
    QWidget* Panel3 = nullptr;
    QLineEdit* Edit2 = nullptr;        // room number
    QLabel* Label2 = nullptr;          // the room's open bill, "0" none
    QLabel* DBText2 = nullptr;         // guest
    QLabel* DBText3 = nullptr;         // guest's place
    QLabel* DBText4 = nullptr;         // guest's country
    QPushButton* GradBtn13 = nullptr;  // "Otkaži": empties the room number
    QPushButton* GradBtn14 = nullptr;  // "Potvrdi", after the move "Zatvori"
    QTableView* DBGrid1 = nullptr;     // the room bill after the move (hidden before)

public slots:
    void Button1Click(const QString& cifra);   // code keypad
    void GradBtn10Click();                     // "Ponisti": empties the code
    void GradBtn9Click();                      // confirm
    void OPCIJA13Click();                      // "Naplata"
    void GradBtn24Click();                     // "Dostava"
    void GradBtn12Click();                     // "Na sobu": opens the room panel
    void Button2Click(const QString& cifra);   // room keypad
    void GradBtn13Click();                     // "Otkaži" of the room panel
    void Edit2Change(const QString& tekst);
    void GradBtn14Click();                     // "Potvrdi" / "Zatvori" of the room panel

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The code looked up; none closes the pop-up as an invalid code.
    std::optional<SifraPosao::Osoba> procitajKod();
    bool proveriPrisutnost();
    void zavrsi(Ishod ishod);
    void prikaziOsobu(const SifraPosao::Osoba& o);
    void odbij(const QString& poruka);
    void sobaPanel(bool otvoren);

    // 0 before, 1 after the bill went to the room ("Potvrdi" reads "Zatvori").
    int ZATVORI = 0;

    Sto m_sto;
    SkupModel* m_sobaRacun = nullptr;  // QSOBA_RACUN
    Ishod m_ishod = Ishod::Nista;
    SifraPosao::Osoba m_osoba;
    std::optional<SifraPosao::Drzalac> m_drzalac;
};

extern TFKONOBARIznesi* FKONOBARIznesi;

// The room bill's grid (`QSOBA_RACUN`), on the split panel and in the
// pop-up: the article, quantity, price and amount; rows of article kind 1
// or 2 light yellow, kind 4 white, the selected row of those kinds bold.
void pripremiMrezuSobe(QTableView* mreza, SkupModel* model);
// The items of the room's bill `racun` into the grid, standing on the last
// row; false (the reason shown over `roditelj`) when it could not be read.
bool prikaziRacunSobe(QTableView* mreza, SkupModel* model, int racun, QWidget* roditelj);
