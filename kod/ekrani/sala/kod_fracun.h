#pragma once
// The sales screen: the main window for the whole run after the login.
// Three pages: the table map (`Stolovi`), the open table with its bill and
// the article buttons (`Racuni`, built when a table is first claimed), and
// the start page (`Pocetna`) that the idle timer brings back.
//
// Rights on the command bar come from the session the login handed over and
// the permission flags, applied at every show.

#include "kod/baza/baza.h"
#include "kod/baza/generacija.h"
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/ljudi/sesija.h"
#include "platforma/rezolucija.h"

#include <QColor>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DugmadArtikala;
class KomandnaTraka;
class PanelCene;
class PanelDostave;
class PanelGosta;
class PanelLozinke;
class PanelPodele;
class PanelPriloga;
class PanelRacuna;
class PanelZaduzenja;
class StatusnaTraka;
class RacunUzMapu;
class Zaglavlje;
class StranaArtikala;
class PlatnoCrtanja;
class QListWidget;
class QSpinBox;
class QAction;
class QBoxLayout;
class QDateEdit;
class QSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QSystemTrayIcon;
class QTableView;
class QTimer;
class QVBoxLayout;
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
    Zaglavlje* Panel24 = nullptr;      // header strip
    RacunUzMapu* Panel7 = nullptr;     // the tapped table's bill beside the map
    KomandnaTraka* Panel1 = nullptr;   // command bar
    StatusnaTraka* Panel17 = nullptr;  // status bar
    QMenu* PopupMenu1 = nullptr;       // reservation pop-up
    QAction* POPUP_VREME = nullptr;

    // The program's menu: the tray icon's, and where the desktop has no
    // tray, the header strip's "Meni" opens it.
    QSystemTrayIcon* TrayIcon1 = nullptr;   // null without a tray
    QMenu* PopupMenu2 = nullptr;
    QAction* MenuItem1 = nullptr;      // "Zatvori aplikaciju"
    QAction* MenuItem2 = nullptr;      // "Maximize"
    QAction* MenuItem3 = nullptr;      // "Mminimize"
    QAction* MenuItem4 = nullptr;      // "_____________________": the outside program Dravun

    // The open-table page (built when a table is first claimed): the bill
    // panel, and the article cards beside it.
    PanelRacuna* Panel9 = nullptr;
    QPushButton* OPCIJA10 = nullptr;   // "Karta pića"
    QPushButton* OPCIJA11 = nullptr;   // "Jelovnik"

    // The split view (width 0 closed).
    PanelPodele* Panel14 = nullptr;

    // The start page.
    QLabel* StaticText1 = nullptr;     // company name
    QLabel* Image20 = nullptr;         // picture
    QLabel* VREME1 = nullptr;          // clock

    QTimer* Timer1 = nullptr;          // clock, every 59 s
    QLabel* NemaVeze = nullptr;        // the server does not answer (the keep-alive's watch found it)
    QTimer* TimerVeze = nullptr;       // NemaVeze as the watch finds the server, every second
    QTimer* Timer2 = nullptr;          // idle: back to the start page after 15 s
    QTimer* Timer4 = nullptr;          // background menu

public slots:
    // Each show: the idle timer re-armed, the user name, the rights.
    void FormShow();
    // Recolours the whole map from the database.
    void OBOJISTOLOVE();
    // Re-arms the idle timer: 15 s from now.
    void naoruzajTajmer();

    void Timer1Timer();
    void TimerVezeTimer();
    void Timer2Timer();
    void Timer4Timer();

    // The tray icon and its menu.
    void TrayIcon1Click();             // minimised: maximised; otherwise minimised
    void MenuItem1Click();             // "Zatvori aplikaciju"
    void MenuItem2Click();             // "Maximize"
    void MenuItem3Click();             // "Mminimize"
    void MenuItem4Click();             // Dravun, for the administrator

    // The map.
    void S1Click(int sro);             // a table tile
    void R1Click(int sro);             // a reservation strip
    void Image1Click();                // the map background
    void Image20Click();               // the start page picture
    void Image3Click();                // the header's way to the start page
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
    void OPCIJA22Click();              // the guest name onto the round
    void OPCIJA43Click();              // the price panel
    void OPCIJA44Click();              // the new price
    void OPCIJA10Click();              // "Karta pića"
    void OPCIJA11Click();              // "Jelovnik"
    void SpeedButton1Click(int dugme); // an article button in sale mode

    // Storno and the deletion password.
    void OPCIJA2Click();               // "Storno"
    void GradBtn14Click();             // the password panel's "Potvrdi"
    void GradBtn36Click();             // the password panel's "Ceo račun"

    // Moves.
    void OPCIJA17Click();              // "Promeni sto"
    void GradBtn48Click();             // "Na sto": the split part to a table
    void GradBtn47Click();             // the split part to the room of Edit4; "Zatvori" after
    void GradBtn12Click();             // "Na sobu"

    // The split part.
    void OPCIJA7Click();               // "Podeli račun"
    void OPCIJA102Click();             // "Dodaj"
    void OPCIJA103Click();             // "Vrati"
    void OPCIJA104Click();             // "Ocisti "
    void OPCIJA105Click();             // leave the split view

    void GradBtn62Click();             // "Dostava"
    // The delivery labels: filled from the bill's delivery, or emptied.
    void PROC_Dostava_LABELS();

    // Side dishes.
    void DBGrid5CellClick(int red);    // a list entry onto the selected item's note
    void Edit5Enter();                 // a new list entry
    void Edit5Change(const QString& tekst);
    void DBText5Click();               // clears the note
    void OPCIJA38Click();              // the side-dish list open or closed
    void ZATVORI_PRILOG_PROC();        // the side-dish list closed

    // --- Navigation, notes and the takings panel (kod_fracun_navigacija.cpp,
    // kod_fracun_beleske.cpp, kod_fracun_zaduzenje.cpp) ---
public:
    QLabel* Image5 = nullptr;          // start page: to the map
    QLabel* Label117 = nullptr;        // start page: the maker's web address
    QLabel* Label121 = nullptr;        // start page: the web site, bold under the mouse
    QLabel* Label128 = nullptr;        // start page: support, the web site
    // The note pads of the start page, and "T" for the on-screen keyboard.
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* BeleskeT = nullptr;
    // The takings panel (hidden until "Zaduzenje konobara").
    PanelZaduzenja* Panel35 = nullptr;

public slots:
    void OPCIJA14Click();              // "Gotovinski račun"
    void OPCIJA15Click();              // "Virman"
    void OPCIJA20Click();              // "Završi smenu"
    void OPCIJA21Click();              // "Rezervacije"
    void OPCIJA29Click();              // "Podešavanja"
    void OPCIJA36Click();              // "Prijava zaposlenih"
    void SpeedButton1717Click();       // "Downloads"
    void Panel1Click();
    void Panel1DblClick();             // the window's frame on or off
    void Image5Click();
    void Image9Click();
    void Image11Click();
    void Image8Click();
    void Label117Click();
    void Label121Click();
    void Label128Click();
    void Label100Click();
    void VREMEClick();
    void Memo1Change();
    void Memo2Change();
    void Memo3Change();
    void OPCIJA33Click();              // the takings panel shown or hidden
    // Saves every note pad with typing not yet saved.
    void sacuvajBeleske();

private:
    // Steps 1 to 5 of opening another screen from the map; false while the
    // lobby drawing toolbar is shown (nothing opens then).
    enum class Skrivanje { Nista, Paneli, PaneliIPoruka };
    bool pripremiOtvaranje(bool tajmer, bool veza, Skrivanje skrivanje);
    // A panel of another section of the map page by its name, null when absent.
    QWidget* panelMape(const char* ime) const;
    static void pokreniKomandu(const QString& komanda);
    void otvoriSajt();
    void izgradiNavigaciju();
    void izgradiBeleske();
    void ucitajBeleske();
    void promenaBeleske(int n);
    void sacuvajBelesku(int n);
    void prikaziBelesku(int n, const QString& tekst);
    // The screens of other sections (kod_fracun_veze.cpp).
    void otvoriGotovinski(int mod);
    void otvoriServis();
    void otvoriDownloads();

    QPlainTextEdit* m_memo[3] = {};
    QLineEdit* m_memoUnos[3] = {};      // what the on-screen keyboard types into
    QTimer* m_memoPauza[3] = {};
    QString m_memoProcitano[3];         // each pad as this till last read or wrote it
    bool m_memoPuni = false;            // the program fills a pad: no save

public:
    // The screen's answer to a report variable; invalid when unknown.
    static QVariant promenljiva(const QString& ime);

    // ---- The article page and the article-button definition (the page
    // StranaArtikala, shown by kod_fracun_artikli.cpp), happy hour
    // (kod_fracun_happy.cpp).
public:
    // The article page in the bill's place (built when "Artikli" is first pressed).
    StranaArtikala* Page26 = nullptr;
    // The suggestion or complaint to the maker.
    QWidget* Panel56 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;
    QLabel* Label138 = nullptr;              // the send's outcome
    QPushButton* SpeedButton1715 = nullptr;  // "Pošalji"
    QPushButton* OPCIJA39 = nullptr;         // "Zatvori"
    static constexpr int KOD_PREDLOG = 43451;
    void SpeedButton1714Click();
    void SpeedButton1715Click();
    void OPCIJA39Click();
    void MenuItem11Click();
    QWidget* Panel64 = nullptr;         // happy-hour bar on the start page
    QLabel* Label136 = nullptr;
    QWidget* Panel62 = nullptr;         // "Promeni - Happy hour - period"
    QLineEdit* MaskEdit1 = nullptr;     // "Od : "
    QLineEdit* MaskEdit2 = nullptr;     // "Do : "
    QPushButton* SpeedButton1716 = nullptr;   // "Promeni"

    // Keyboard codes of the happy-hour fields (the article page's are beside them, in StranaArtikala).
    static constexpr int KOD_HAPPY_OD = 43306, KOD_HAPPY_DO = 43307;

public slots:
    void OPCIJA19Click();               // "Artikli"
    void VratiArtikliClick();
    void PROC_HAPPY_HOUR();
    void Label130Click();
    void SpeedButton1716Click();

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
    void izgradiMeni();
    // The command bar fitted to the width the window may take.
    void rasporediKomande();
    // The part of the screen the window may take.
    QRect dostupno() const;
    void izgradiRacune();
    void prikaziLobiNaStartu();
    void primeniPrava();

    // The open table's bill and total as the scope shows them, and the
    // labels that follow them.
    void ucitajRacun();
    // The bill grid and its total read again, the delivery labels left as
    // they are: after an item entered on the bill the screen showed.
    void ucitajStavke();
    // "Ceo sto": the whole bill in scope and read again (unless not
    // `procitaj`: the rows read last stand); the delivery labels too when
    // `saDostavom`.
    void ceoRacun(bool saDostavom, bool procitaj = true);
    void osveziPrikazRacuna();
    void osveziPrikazStavki();
    void osveziNatpise();
    void zatvoriPanele();
    void naStolove();
    void zaduzi(const SifraPosao::Osoba& osoba);
    void naplati();
    void posleNaplate(bool naplaceno);
    // A restore at another till replaced the database since the screen
    // read what it shows (Baza::PracenjeGeneracije): the user told once,
    // the open table left, the map, its look and the article buttons read
    // again.  True when it was so (the screen then stands on the map).
    // With `generacija`: as the screen's own read just found it.
    bool vracenaBaza(std::optional<qint64> generacija = std::nullopt);
    // The keep-alive's watch finds the server silent: a tap says so at
    // once instead of waiting on the network (true; nothing to do).
    bool serverCuti();
    // The row of the bill grid the view stands on (a row of the dataset),
    // -1 when none.
    int tekuciRed() const;
    void idiNaRed(int red);
    void naUnetuStavku(int tura, int artikal);
    void primeniIzbor(const OtvoreniSto::IzborTure& izbor);
    std::optional<OgranicenjePopusta> ogranicenjePopusta() const;

    // The outcome of a bill action: its message, then what it says to read again.
    void prikazi(const OtvoreniRacun::Rezultat& r);
    void zatvoriPodelu();
    // The split view as the bill has it: open on its split part, closed without one.
    void podelaPoRacunu();
    void prikaziArtikle(bool da);
    void obrisiStavku(const std::optional<QString>& lozinka);
    void prebaciLozinku();
    void zatvoriLozinku();
    void otvoriPodelu();
    // The tap on a table while a move waits for its source or target.
    void tapUPomeranju(int sro);
    void PRIMI_NA_STO_PROC();
    void zavrsiPomeranje();
    void dostava(bool naMapi);
    void poveziPriloge();
    // `r` shown, the bill grid back on item `rbr` with its note.
    void naStavciPosle(const OtvoreniRacun::Rezultat& r, int rbr);
    void prikaziNapomenu();
    // A move or a split is under way: the note and the list stay as they are.
    bool zauzetoPrilozima() const;
    // The bill grid's current row's value of `kolona` (0 when none).
    int izTekucegReda(const char* kolona) const;

    Sesija m_sesija;
    OtvoreniSto::PregledRacuna m_pregled;
    QVector<Mapa::StanjeStola> m_stanja;
    std::optional<int> m_lobi;          // lobby shown
    SkupModel* m_model = nullptr;       // the bill grid's rows
    SkupFilter* m_filter = nullptr;     // ... filtered by name
    DugmadArtikala* m_dugmad = nullptr;
    TFKONOBARIznesi* m_iskakanje = nullptr;
    // The documents' generation the screen was read with (from FormCreate).
    std::unique_ptr<Baza::PracenjeGeneracije> m_generacija;
    int m_artikalCene = 0;              // article of the open price panel
    // ---- The floor article editor and happy hour.
    void izgradiArtikle();

    // The mails of the sales screen (kod_fracun_predlozi.cpp): the
    // suggestion panel and the article list to the agency.
    void izgradiPredloge();
    QLineEdit* m_predlogUnos = nullptr;  // what the keyboard types into Memo5
    void izgradiStranuArtikala();
    void izgradiHappyHour();
    void zatvoriStranuArtikala();
    // --- Table look, arrangement, lobbies, background pictures and the
    // lobby drawing editor (kod_fracun_raspored.cpp, kod_fracun_crtanje.cpp).
public:
    QWidget* P51 = nullptr;              // the arrangement toolbox (hidden)
    QWidget* Panel40 = nullptr;          // its part "Odredi lobi za sto" (hidden: the lobby list alone)
    QPushButton* L[11] = {};             // lobby buttons L1..L10 (index = lobby)
    QLabel* LB[11] = {};                 // lobby descriptions LB1..LB10
    QLineEdit* Edit12 = nullptr;         // description of the chosen lobby
    QLabel* Label109 = nullptr;          // chosen lobby
    QPushButton* OPCIJA34 = nullptr;     // saves the description
    QLabel* Label110 = nullptr;          // "Sto je u ..."
    QPushButton* OPCIJA35 = nullptr;     // "Nije u lobiju"
    QLineEdit* PANEL = nullptr;          // decoration panel name
    QPushButton* OPCIJA68 = nullptr;     // previous panel
    QPushButton* OPCIJA69 = nullptr;     // first panel
    QPushButton* OPCIJA70 = nullptr;     // next panel
    QPushButton* OPCIJA71 = nullptr;     // last panel
    QPushButton* SpeedButton1706 = nullptr;  // show the panel
    QPushButton* SpeedButton1707 = nullptr;  // hide the panel
    QLineEdit* STO_Edit = nullptr;       // table number
    QPushButton* SpeedButton1708 = nullptr;  // show the table
    QPushButton* SpeedButton1709 = nullptr;  // hide the table
    QPushButton* SpeedButton1685 = nullptr;  // the arrangement overview
    QListWidget* DBGrid10 = nullptr;     // lobbies that hold tables
    QWidget* Panel18 = nullptr;          // the toolbox's position strip
    QWidget* P[51] = {};                 // decoration panels P1..P50
    QLabel* H[6] = {};                   // pictures H1..H5 in P1..P5
    QLabel* Image10 = nullptr;           // background picture strip (height 0 closed)
    QMenu* PopupMenu4 = nullptr;         // the strip's menu
    QAction* MenuItem5 = nullptr;        // "Promeni pozadinu"
    QAction* MenuItem7 = nullptr;        // "Prethodna pozadina"
    QWidget* Panel54 = nullptr;          // "Drawing tools" (shown while the editor is open)
    PlatnoCrtanja* MyCanvas = nullptr;   // the editor's paint area (exists while it is open)
    QPushButton* LineColor = nullptr;
    QSpinBox* SpinEdit2 = nullptr;       // pen width
    QPushButton* ToolPencil = nullptr;
    QPushButton* ToolLine = nullptr;
    QPushButton* ToolRect = nullptr;
    QPushButton* ToolOval = nullptr;
    QPushButton* ToolTriangle = nullptr;
    QPushButton* ToolColorDropper = nullptr;
    QPushButton* ToolFill = nullptr;
    QPushButton* btnNew1 = nullptr;      // "New"
    QPushButton* btnOpen = nullptr;      // "Open"
    QPushButton* btnSave = nullptr;      // "Save As"
    // The editor's choosers (tests answer in their place): a file to open,
    // a file to save to (empty: cancelled), the line colour.
    std::function<QString(QWidget*)> izaberiCrtezZaOtvaranje;
    std::function<QString(QWidget*)> izaberiCrtezZaSnimanje;
    std::function<std::optional<QColor>(const QColor&, QWidget*)> izaberiBojuLinije;
    // The administrator's password for the arrangement unlock at another
    // user's session (none: cancelled).
    std::function<std::optional<QString>(QWidget*)> lozinkaAdministratora;

    // The look of `demo` on every tile (also the service screen's "Zapamti").
    void ZAOKRUZI_STOLOVE();
    // Placement of the tiles, panels and pictures from / into the settings file.
    void READCONTROLPLACEMENT();
    bool WRITECONTROLPLACEMENT();
    // The background picture strip opened or closed (the clock's tap).
    void otvoriTrakuSlika();
    void Image7Click();                  // unlock the arrangement (administrator)
    void OPCIJA16Click();                // "Namesti stolove" / "Zavrsi"
    void SpeedButton1685Click();         // the arrangement overview
    void LOBI_NAMESTI();                 // lobby labels
    void L1Click(int lobi);
    void OPCIJA34Click();
    void OPCIJA35Click();
    void P1Click(int panel);
    void OPCIJA68Click();
    void OPCIJA69Click();
    void OPCIJA70Click();
    void OPCIJA71Click();
    void SpeedButton1706Click();
    void SpeedButton1707Click();
    void SpeedButton1708Click();
    void SpeedButton1709Click();
    void SpeedButton1681Click(int dugme); // the toolbox's position buttons 1681..1705
    void OPCIJA32Click();                // "Lobi"
    void DBGrid10CellClick(int red);
    void Image10Click();                 // the next picture (also the wheel turned down)
    void Image10MouseWheelUp();          // the previous picture
    void MenuItem5Click();               // "Promeni pozadinu"
    void MenuItem7Click();               // "Prethodna pozadina"
    void Image6Click();                  // the drawing editor opened or closed
    void btnNew1Click();
    void btnOpenClick();
    void btnSaveClick();
    void SpinEdit2Change();
    void LineColorColorChanged(const QColor& boja);

private:
    void izgradiRaspored();
    void izgradiCrtanje();
    void tapURasporedu(int sro);
    void prikaziLobiStola(int sro);
    void pozadinskiMeni();
    void izaberiSliku(int broj);
    void prikaziPanele(int lobi);
    int brojPanela() const;

    // --- The display mode and the window on its screen, the start page's
    // scribble pad (kod_fracun_ekran.cpp,
    // kod_fracun_skica.cpp).
public:
    PlatnoCrtanja* PaintBox1 = nullptr;  // the scribble pad (pencil only; nothing is saved)
    QPushButton* btnNew = nullptr;       // "New": a white page
    QSpinBox* SpinEdit1 = nullptr;       // pen width
    QPushButton* ColorButton1 = nullptr; // pen colour (the editor's colour chooser)
    // What the start did with the run resolution (RezolucijaX_R × RezolucijaY_R).
    Rezolucija::Odluka rezolucijaStarta() const { return m_rezolucija; }

public slots:
    void btnNewClick();
    void SpinEdit1Change();
    void ColorButton1ColorChanged(const QColor& boja);

protected:
    // Restores RezolucijaX × RezolucijaY where the display can be switched.
    void closeEvent(QCloseEvent* e) override;

private:
    // The first show: the display switched to the run resolution, or the
    // window sized to it, or the window over the whole available area.
    void prikaziNaEkranu();
    void izgradiSkicu(QBoxLayout* red);
    std::optional<QRect> m_mesto;        // the window's area when the setting sized it
    Rezolucija::Odluka m_rezolucija;
    bool m_pratiEkran = false;           // the screen's changes followed
};

extern TFRacun* FRacun;
