#pragma once
// The delivery screen of the sales screen: the open bill of a table becomes
// a home delivery.  The waiter picks or enters the customer, names the
// driver by staff code (the change float follows from the bill total),
// states when the order must be ready and adds a comment; "Dostava" stores
// it on the bill and prints the delivery slip.  One instance, created on
// first use and kept.
//
// The screen's work is DostavaPosao; the screen reads its controls, calls
// it and shows the result.  What the sales screen does afterwards (its
// delivery labels, the table map, the bill view) it learns from zatvoreno().

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/baza/skup_model.h"

#include <QSqlDatabase>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFDostava : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFDostava(QWidget* parent = nullptr);

    static TFDostava* instanca();

    // What the sales screen hands over.
    struct Ulaz {
        int sto = 0;              // the table (BROJSTOLA)
        int racun = 0;            // its open bill (RACUN)
        bool naMapi = false;      // opened from the staff-code pop-up over the table map
    };
    // Fills the screen for the bill: its delivery when it has one, an empty
    // form otherwise.  false (nothing to open) when the bill has no items.
    bool pripremi(const QSqlDatabase& db, const Ulaz& u);
    // "Dostava" of the open-table view and of the staff-code pop-up:
    // pripremi() on the program's connection, then the screen modally.
    static bool otvori(const Ulaz& u);

    // How the screen was left.
    enum class Kraj {
        BezKupca,    // no customer: the bill's delivery data were cleared
        BezVozaca,   // a customer, but the driver label still says "Vozač"
        SaVozacem,   // a customer and a driver
    };
    Q_ENUM(Kraj)

    // Customer search and entry (`Panel14`: 45 pixels search, 114 entry).
    QWidget* Panel13 = nullptr;          // title strip, drag handle
    QWidget* Panel14 = nullptr;
    QLineEdit* Edit10 = nullptr;         // phone
    QLineEdit* Edit11 = nullptr;         // name
    QLineEdit* Edit12 = nullptr;         // address
    QLineEdit* Edit14 = nullptr;         // note
    QLabel* Label24 = nullptr;           // "Telefon"
    QLabel* Label25 = nullptr;           // "Ime"
    QLabel* Label26 = nullptr;           // "Adresa"
    QPushButton* OPCIJA26 = nullptr;     // "Snimi"
    QPushButton* OPCIJA27 = nullptr;     // "Otkaži"
    QPushButton* SpeedButton1 = nullptr; // map
    QTableView* DBGrid4 = nullptr;       // customers
    // The chosen customer.
    QLabel* _TELEFON = nullptr;
    QLabel* _ADRESA = nullptr;
    QLabel* _IME = nullptr;
    QLabel* _KOMENTAR = nullptr;
    QLabel* _SIFRA = nullptr;            // customer code, "0" none
    QWidget* Panel4 = nullptr;           // the note (double click edits it)
    QPushButton* OPCIJA29 = nullptr;     // "Poništi"
    // Field edit panel.
    QWidget* Panel3 = nullptr;
    QLabel* Label1 = nullptr;            // field title
    QLineEdit* Edit1 = nullptr;          // the value
    QLabel* Label2 = nullptr;            // customer code
    QPushButton* OPCIJA28 = nullptr;     // "Snimi"
    // The on-screen keyboard for the field chosen last (the phone when
    // none of this screen's is).
    QPushButton* TasterT = nullptr;
    // Driver.
    QLineEdit* Edit13 = nullptr;         // staff code (masked)
    QWidget* PanelVozaca = nullptr;      // its digit pad ("Vozač" shows it)
    QPushButton* GradBtn26 = nullptr;    // "Vozač"
    QLabel* Label28 = nullptr;           // driver
    QLabel* Label29 = nullptr;           // change float
    // Ready-at time and comment.
    QLabel* Label7 = nullptr;
    QPushButton* OPCIJA8 = nullptr;
    QWidget* Panel5 = nullptr;           // time pad GB0..GB9, GB10 ":"
    QPushButton* GradBtn27 = nullptr;    // hides the pad
    QLineEdit* Edit3 = nullptr;
    QLabel* RACUN_label = nullptr;
    QPushButton* GradBtn24 = nullptr;    // "Dostava"
    QPushButton* GradBtn25 = nullptr;    // "Završi"
    QPushButton* SpeedButton2 = nullptr; // "Štampaj" (hidden)

    // The change float as a number (Label29 shows its text).
    const DostavaPosao::Kusur& kusur() const { return m_kusur; }
    // Edit mode of the field edit panel (1 name, 2 phone, 3 address, 4 note).
    int CASE_DBGRID4_POM = 0;

public slots:
    void GradBtn24Click();   // "Dostava": confirm
    void GradBtn25Click();   // "Završi"
    void GradBtn26Click();   // "Vozač"
    void OPCIJA26Click();    // "Snimi": new customer
    void OPCIJA27Click();    // "Otkaži"
    void OPCIJA28Click();    // "Snimi" of the field edit panel
    void OPCIJA29Click();    // "Poništi"
    void OPCIJA8Click();     // time pad on/off
    void GB0Click(const QString& znak);
    void GradBtn27Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void PROC_KUSUR_RACUNAJ();
    void PROC_Edit13_ENTER();
    void Edit13Enter();      // Enter in the code field (or "OK" of its pad): lookup, then "Dostava"
    void TasterTClick();     // the on-screen keyboard
    // Double click on the customer list over a column (by its name) or on
    // the note panel ("napomena").
    void izmeniPolje(const QString& kolona);

signals:
    // The screen closed.  `potvrdjeno`: "Dostava" stored the delivery (the
    // sales screen recolours the map and, on the open-table page, reloads
    // the bill).
    void zatvoreno(TFDostava::Kraj kraj, bool potvrdjeno);
    // The bill or the customers changed: the bill view and its total are
    // to be read again.
    void racunPromenjen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QSqlDatabase db() const;
    void ucitajKupce(int naSifri = 0);
    QModelIndex izabraniRed() const;
    void kupacIzReda();
    void prikaziKupca(const std::optional<DostavaPosao::Kupac>& k);
    void ocistiUnos();
    void pretraga(bool unos);
    void filtriraj(const QString& kolona, QLineEdit* polje, QLabel* oznaka, const QString& natpis);
    void poljeUlaz(QLineEdit* polje);
    bool vozacIzSifre(const QString& sifra);
    DostavaPosao::Slip slip() const;
    void zavrsi(bool potvrdjeno);
    void pokaziGresku(const DostavaPosao::Rezultat& r);
    void obojiNatpis(QLabel* l, const QString& tekst, const QString& boja);
    void prijaviTastaturu();
    // One of the two pads (time, driver's code), the other hidden; none.
    void prikaziPad(QWidget* pad);

    Ulaz m_ulaz;
    QSqlDatabase m_db;
    SkupModel* m_model = nullptr;
    SkupFilter* m_filter = nullptr;
    DostavaPosao::Kusur m_kusur{0};
    int m_vozac = 0;
    bool m_puniSe = false;
};

extern TFDostava* FDostava;
