#pragma once
// The sales screen: the main window for the whole run after the login.
// Three pages: the table map (`Stolovi`), the open table with its bill and
// the article buttons (`Racuni`, built when a table is first claimed), and
// the start page (`Pocetna`) that the idle timer brings back.
//
// Rights on the command bar come from the session the login handed over and
// the permission flags, applied at every show.

#include "kod/baza.h"
#include "kod/kod_fpopust.h"
#include "kod/kod_fsifra.h"
#include "kod/mapa_stolova.h"
#include "kod/otvoreni_sto.h"
#include "kod/sesija.h"

#include <QWidget>
#include <optional>

class DugmadArtikala;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QTimer;
class SkupFilter;
class SkupModel;

// 1 while the service screen was opened from the sales screen.
extern int SERVISPOM;

class TFRacun : public QWidget {
    Q_OBJECT
public:
    explicit TFRacun(QWidget* parent = nullptr);
    ~TFRacun() override;

    // Shows the screen for the logged-in user; the run ends when it closes.
    void pokreni(const Sesija& sesija);

    const Sesija& sesija() const { return m_sesija; }

    // What the screen shows of the open table and of the map.
    const OtvoreniSto::PregledRacuna& pregled() const { return m_pregled; }
    const QVector<Mapa::StanjeStola>& stanjeMape() const { return m_stanja; }
    // The article buttons (null until the open-table page is built).
    DugmadArtikala* dugmad() const { return m_dugmad; }
    // The staff-code pop-up (null until the first table tap).
    TFKONOBARIznesi* iskakanje() const { return m_iskakanje; }

    // Pages.
    QStackedWidget* Notebook1 = nullptr;
    QWidget* Stolovi = nullptr;
    QWidget* Racuni = nullptr;
    QWidget* Pocetna = nullptr;

    // The map page.
    TablaStolova* Lounge1 = nullptr;
    QWidget* Panel24 = nullptr;        // header strip
    QLabel* DATUM = nullptr;
    QLabel* VREME = nullptr;
    QLabel* Label100 = nullptr;        // company name
    QLabel* Label82 = nullptr;         // lobby shown
    QWidget* Panel7 = nullptr;         // the tapped table's bill beside the map
    QTableView* DBGrid3 = nullptr;
    QLabel* Label123 = nullptr;        // tapped table
    QWidget* Panel1 = nullptr;         // command bar
    QLabel* Label25 = nullptr;
    QPushButton* OPCIJA14 = nullptr;   // "Gotovinski račun"
    QPushButton* OPCIJA15 = nullptr;   // "Virman"
    QPushButton* OPCIJA21 = nullptr;   // "Rezervacije"
    QPushButton* OPCIJA17 = nullptr;   // "Promeni sto"
    QPushButton* OPCIJA16 = nullptr;   // "Namesti stolove"
    QPushButton* OPCIJA19 = nullptr;   // "Artikli"
    QPushButton* OPCIJA29 = nullptr;   // "Podešavanja"
    QPushButton* OPCIJA32 = nullptr;   // "Lobi"
    QPushButton* OPCIJA33 = nullptr;   // "Zaduzenje konobara"
    QPushButton* OPCIJA36 = nullptr;   // "Prijava zaposlenih"
    QPushButton* OPCIJA20 = nullptr;   // "Završi smenu"
    QWidget* Panel17 = nullptr;        // status bar
    QLabel* Label24 = nullptr;         // user name
    QLabel* BROJKASA = nullptr;
    QLabel* Label28 = nullptr;         // fiscal device family
    QLabel* L_IP = nullptr;
    QLabel* L_IME = nullptr;
    QLabel* Label112 = nullptr;        // message line
    QLabel* Label102 = nullptr;        // version
    QMenu* PopupMenu1 = nullptr;       // reservation pop-up
    QAction* POPUP_VREME = nullptr;

    // The open-table page (built when a table is first claimed).
    QLabel* BROJSTOLA = nullptr;
    QLabel* KONOBAR = nullptr;
    QLabel* Image11 = nullptr;         // the waiter's photo
    QLabel* RACUN = nullptr;
    QLabel* Label22 = nullptr;         // "Nova tura" while armed
    QWidget* Panel13 = nullptr;        // colour of the selected round
    QScrollArea* ScrollBox1 = nullptr; // round buttons
    QLineEdit* Edit3 = nullptr;        // name filter
    QTableView* DBGrid1 = nullptr;     // bill grid
    QLabel* UKUPNO = nullptr;          // bill total
    QLabel* KOLICINA = nullptr;
    QLabel* POPUST = nullptr;
    QWidget* Panel22 = nullptr;        // deletion-password panel
    QWidget* Panel48 = nullptr;        // guest panel
    QLineEdit* Edit13 = nullptr;       // guest name
    QListView* DBGrid6 = nullptr;      // known guests
    QWidget* Panel66 = nullptr;        // price panel
    QLineEdit* Edit16 = nullptr;       // new price
    QPushButton* OPCIJA1 = nullptr;    // "Nova tura"
    QPushButton* OPCIJA3 = nullptr;    // "Ceo sto"
    QPushButton* OPCIJA4 = nullptr;    // "Ukupno" / "Tura"
    QPushButton* OPCIJA5 = nullptr;    // "Vrati na stolove"
    QPushButton* OPCIJA6 = nullptr;    // "Popust"
    QPushButton* OPCIJA8 = nullptr;    // "Količina"
    QPushButton* OPCIJA10 = nullptr;   // "Karta pića"
    QPushButton* OPCIJA11 = nullptr;   // "Jelovnik"
    QPushButton* OPCIJA12 = nullptr;   // "Šank"
    QPushButton* OPCIJA13 = nullptr;   // "Naplata"
    QPushButton* OPCIJA18 = nullptr;   // "Gost"
    QPushButton* OPCIJA22 = nullptr;   // the guest panel's "Gost"
    QPushButton* OPCIJA23 = nullptr;   // "T"
    QPushButton* OPCIJA41 = nullptr;   // "Ponovi"
    QPushButton* OPCIJA43 = nullptr;   // "Cena"
    QPushButton* OPCIJA44 = nullptr;   // the price panel's "Promeni"

    // The start page.
    QLabel* StaticText1 = nullptr;     // company name
    QLabel* Image20 = nullptr;         // picture
    QLabel* VREME1 = nullptr;          // clock

    QTimer* Timer1 = nullptr;          // clock, every 59 s
    QTimer* Timer2 = nullptr;          // idle: back to the start page after 15 s
    QTimer* Timer3 = nullptr;          // collapses the deletion-password panel
    QTimer* Timer4 = nullptr;          // background menu

public slots:
    // Each show: the idle timer re-armed, the user name, the rights.
    void FormShow();
    // Recolours the whole map from the database.
    void OBOJISTOLOVE();
    // Re-arms the idle timer: 15 s from now.
    void naoruzajTajmer();

    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

    // The map.
    void S1Click(int sro);             // a table tile
    void R1Click(int sro);             // a reservation strip
    void Image1Click();                // the map background
    void Image20Click();               // the start page picture
    void Label24DblClick();            // report design switch
    void OPCIJA23Click();              // "T"

    // The open table.
    void OPCIJA3Click();               // "Ceo sto"
    void OPCIJA1Click();               // "Nova tura"
    void IDEMO_TURE();                 // round buttons
    void BTN_WHATTODO(int tura);       // a round button
    void DBGrid1CellClick(int red);    // a row of the bill grid (a row of its dataset)
    void OPCIJA41Click();              // "Ponovi"
    void Edit3Click();                 // the name filter entered
    void Edit3Change(const QString& tekst);
    void OPCIJA5Click();               // "Vrati na stolove"
    void OPCIJA13Click();              // "Naplata"
    void OPCIJA12Click();              // "Šank"
    void OPCIJA4Click();               // "Ukupno"
    void OPCIJA8Click();               // "Količina"
    void OPCIJA6Click();               // "Popust"
    void OPCIJA18Click();              // "Gost": the guest panel
    void Edit13Change(const QString& tekst);
    void OPCIJA22Click();              // the guest name onto the round
    void OPCIJA43Click();              // the price panel
    void OPCIJA44Click();              // the new price
    void OPCIJA10Click();              // "Karta pića"
    void OPCIJA11Click();              // "Jelovnik"
    void SpeedButton1Click(int dugme); // an article button in sale mode

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void NAPUNI_PROC();
    void PRIKAZI_PROC();
    void izgradiMapu();
    void izgradiPocetnu();
    void izgradiRacune();
    void prikaziLobiNaStartu();
    void primeniPrava();

    // The open table's bill and total as the scope shows them, and the
    // labels that follow them.
    void ucitajRacun();
    void osveziPrikazRacuna();
    void osveziNatpise();
    void zatvoriPanele();
    void naStolove();
    void zaduzi(const SifraPosao::Osoba& osoba);
    void naplati();
    // The row of the bill grid the view stands on (a row of the dataset),
    // -1 when none.
    int tekuciRed() const;
    void idiNaRed(int red);
    void naUnetuStavku(int tura, int artikal);
    void primeniIzbor(const OtvoreniSto::IzborTure& izbor);
    std::optional<OgranicenjePopusta> ogranicenjePopusta() const;
    bool prijaviGresku(const BazaGreska& e);

    Sesija m_sesija;
    OtvoreniSto::PregledRacuna m_pregled;
    QVector<Mapa::StanjeStola> m_stanja;
    std::optional<int> m_lobi;          // lobby shown
    SkupModel* m_model = nullptr;       // the bill grid's rows
    SkupFilter* m_filter = nullptr;     // ... filtered by name
    SkupModel* m_gosti = nullptr;       // known guest names
    SkupFilter* m_gostiFilter = nullptr;
    DugmadArtikala* m_dugmad = nullptr;
    TFKONOBARIznesi* m_iskakanje = nullptr;
    QList<QPushButton*> m_dugmadTura;
    int m_artikalCene = 0;              // article of the open price panel
};

extern TFRacun* FRacun;
