#pragma once
// The end-of-day screen: the manager's back office.  Opened from the sales
// screen's "Završi smenu" and kept for the rest of the run; "Nazad u
// program" hides it, "Izadji iz programa" ends the program.
//
// Pages (Notebook1): 0 Konobari (the day's takings per waiter, their bills
// and items), 1 StornoRacuna, 2 Lager, 3 Brisanja, 4 Promet_Datum_Vreme,
// 5 Prijem_Robe, 6 email_artikli, 7 Konobari_UNOS, 8 Kartica_Kupaca,
// 9 Services.  Rights come from the session and the permission flags at
// every showing (KrajDanaPosao::prava).  The sections live in
// kod_fkrajdana.cpp (window building, opening, timers), kod_fkrajdana_dan.cpp
// (the day page, the fiscal reports, the HCP service panel) and
// kod_fkrajdana_servisi.cpp (backup, restore, CSV export).

#include "kod/posao/kraj_dana/kraj_dana_posao.h"
#include "kod/posao/ljudi/sesija.h"

#include "kod/ekrani/zajednicko/dodir.h"

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class QStackedWidget;
class QTableView;
class QTimer;
class QCheckBox;
class QRadioButton;
class SkupFilter;
class SkupModel;
class TFRacun;

class TFKrajDana : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFKrajDana(QWidget* parent = nullptr);
    ~TFKrajDana() override;

    // "Završi smenu" of the sales screen: creates the one instance when
    // needed, prepares it for the session and shows it modally.
    static void otvori(TFRacun* prodaja);
    // The same without the modal run (tests show the screen themselves).
    void pripremi(const Sesija& sesija);

    const Sesija& sesija() const { return m_sesija; }
    const KrajDanaPosao::Dan& dan() const { return m_dan; }

    // Top panel.
    QLabel* Label1 = nullptr;          // company name
    QLabel* Label48 = nullptr;         // "Datum :"
    QDateEdit* DateEdit1 = nullptr;    // the business day shown
    QDateEdit* DateEdit8 = nullptr;    // hidden copy of DateEdit1
    QLabel* Label3 = nullptr;          // how the business day runs
    QPushButton* OPCIJA29 = nullptr;   // hidden: "Prikaži podatke za dan"

    // Page buttons (Panel7).
    QWidget* Panel7 = nullptr;
    QPushButton* OPCIJA28 = nullptr;   // "Dnevni promet"
    QPushButton* OPCIJA31 = nullptr;   // "Pregledi prometa"
    QPushButton* OPCIJA43 = nullptr;   // "Artikli proizvodi usluge"
    QPushButton* OPCIJA53 = nullptr;   // "Izdati računi"
    QPushButton* OPCIJA18 = nullptr;   // "Storno računa"
    QPushButton* OPCIJA35 = nullptr;   // "Pregled storno oper."
    QPushButton* GradBtn23 = nullptr;  // "Kupci / Dobavljači"
    QPushButton* OPCIJA40 = nullptr;   // "Prijem robe"
    QPushButton* GradBtn22 = nullptr;  // "Zaposleni"
    QPushButton* OPCIJA19 = nullptr;   // "Backup i servisi"
    QPushButton* OPCIJA37 = nullptr;   // "Upload", kept hidden

    // Bottom bar (Panel1).
    QWidget* Panel1 = nullptr;
    QPushButton* OPCIJA21 = nullptr;   // "Presek stanja"
    QPushButton* OPCIJA25 = nullptr;   // "Prodato na dan"
    QPushButton* OPCIJA22 = nullptr;   // "Dnevni izveštaj"
    QPushButton* OPCIJA23 = nullptr;   // "Periodični izveštaj"
    QWidget* Panel2 = nullptr;         // operator-report variant switch
    QPushButton* OPCIJA24 = nullptr;   // "Promet operatera"
    QPushButton* GradBtn27 = nullptr;  // "Vozači"
    QPushButton* OPCIJA27 = nullptr;   // device-dependent
    QPushButton* OPCIJA38 = nullptr;   // "DPU"
    QPushButton* OPCIJA20 = nullptr;   // "Izadji iz programa"
    QPushButton* OPCIJA26 = nullptr;   // "Nazad u program"
    QWidget* Panel19 = nullptr;        // drag handle

    QStackedWidget* Notebook1 = nullptr;
    QWidget* Panel33 = nullptr;        // welcome panel
    QLabel* Logo = nullptr;            // the maker's logo (logo.png of the images folder)
    QLabel* Label149 = nullptr;        // link to the maker's web page
    QLabel *Image13 = nullptr, *Image17 = nullptr, *Image20 = nullptr, *Image21 = nullptr;   // partner1..4.png
    QWidget* Panel95 = nullptr;        // footer
    QLabel* Label55 = nullptr;         // link to the maker's web page

    // Day page.
    QWidget* Panel98 = nullptr;
    QLabel* Label151 = nullptr;        // scrolling notice
    // The gap between the notice's line and the pictures at its sides.
    static constexpr int RAZMAK_NASLOVA = 16;
    QLabel *Image22 = nullptr, *Image23 = nullptr;   // the maker's small logo; open its web page
    QTableView* DBGrid3 = nullptr;     // takings per waiter
    QTableView* DBGrid4 = nullptr;     // bills of the selected waiter
    QTableView* DBGrid5 = nullptr;     // items of the selected bill
    QLabel* TOTALNO = nullptr;         // "Total :"
    QLabel* GOT = nullptr;             // "Gotovina :"
    QLabel* KART = nullptr;            // "Kartica :"
    QLabel* CEKK = nullptr;            // "Ček :"
    QPushButton* OPCIJA34 = nullptr;   // "Restore" (the administrator only)

    // Periodic report panel.
    QWidget* Panel31 = nullptr;
    QDateEdit* DateEdit3 = nullptr;
    QDateEdit* DateEdit4 = nullptr;
    QPushButton* OPCIJA39 = nullptr;   // "Štampaj periodični"

    // HCP service panel.
    QWidget* Panel29 = nullptr;
    QPushButton *OPCIJA14 = nullptr, *OPCIJA49 = nullptr, *OPCIJA50 = nullptr, *OPCIJA55 = nullptr,
                *OPCIJA15 = nullptr, *OPCIJA51 = nullptr, *OPCIJA45 = nullptr, *OPCIJA46 = nullptr,
                *OPCIJA47 = nullptr, *OPCIJA54 = nullptr, *OPCIJA52 = nullptr, *OPCIJA48 = nullptr;

    // Status texts the message timer clears.
    QLabel* Label8 = nullptr;
    QLabel* Poruka = nullptr;
    QLabel* Label185 = nullptr;

    QTimer* Timer1 = nullptr;          // clears the status texts, 7000 ms
    QTimer* Timer2 = nullptr;          // scrolls the notice, 60 ms

    // Services page (kod_fkrajdana_servisi.cpp).
    QLabel* Label154 = nullptr;        // server programs' folder
    QLabel* Label156 = nullptr;        // backup folder
    QLineEdit* Edit31 = nullptr;       // database name
    QLineEdit* Edit35 = nullptr;       // year
    QPushButton* OPCIJA103 = nullptr;  // "Backup"
    QLabel* Label183 = nullptr;        // chosen fields
    QLabel* Label186 = nullptr;        // export folder
    QLabel* Label188 = nullptr;        // export file
    QLabel* Label191 = nullptr;        // sales date yyyy-mm-dd
    QLabel* Label178 = nullptr;        // page title
    QLineEdit* Edit36 = nullptr;       // file name
    QPushButton* OPCIJA104 = nullptr;  // "Export as csv"
    QPushButton* Label190 = nullptr;   // "Šifarnik"
    QPushButton* Label189 = nullptr;   // "Promet"
    QList<QCheckBox*> CheckGroup1;     // catalogue fields
    QList<QCheckBox*> CheckGroup2;     // sales fields
    QRadioButton *RadioGroup1_tz = nullptr, *RadioGroup1_zarez = nullptr;
    QRadioButton *RadioGroup4_artikli = nullptr, *RadioGroup4_proizvodi = nullptr, *RadioGroup4_usluge = nullptr;

public slots:
    void FormShow();
    void OPCIJA28Click();
    void OPCIJA29Click();
    void DateEdit1Change();
    void OPCIJA26Click();
    void OPCIJA20Click();
    void GradBtn22Click();
    void GradBtn23Click();
    void Timer1Timer();
    void Timer2Timer();
    void DBGrid3Promena();
    void DBGrid4Promena();

    // Fiscal reports (kod_fkrajdana_dan.cpp).
    void OPCIJA21Click();
    void OPCIJA22Click();
    void OPCIJA23Click();
    void OPCIJA39Click();
    void OPCIJA27Click();
    void OPCIJA14Click();
    void OPCIJA15Click();
    void OPCIJA45Click();
    void hcpKomanda(const QString& linija);

    // Services (kod_fkrajdana_servisi.cpp).
    void OPCIJA19Click();
    void OPCIJA103Click();
    void OPCIJA34Click();
    void OPCIJA104Click();
    void Label189Click();
    void Label190Click();
    void poljaCsv();
    // "Copy": a file chosen to open, then a place to save it.
    void SpeedButton2Click();

public:
    // How "Copy" and "Restore" choose their files (`cilj`: the place to
    // save); the file dialogs unless a test sets it.  An empty answer is a
    // cancel.
    std::function<QString(bool cilj)> izborFajla;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void izgradiDan(QWidget* strana);
    void izgradiServise(QWidget* strana);
    void sakrijDobrodoslicu();
    void izgradiDobrodoslicu();
    void ucitajSlikeDobrodoslice();
    // A label showing the maker's web address that opens it when tapped.
    static QLabel* vezaSajta(QWidget* roditelj, const char* ime);
    void izaberiStranu(int strana, bool datum);
    KrajDanaPosao::Uredjaj uredjaj();
    int brojKase() const;
    // The automatic backup after the day close and on opening the services page.
    void automatskiBekap();

    Sesija m_sesija;
    KrajDanaPosao::Prava m_prava;
    KrajDanaPosao::Dan m_dan;
    SkupModel* m_konobari = nullptr;
    SkupFilter* m_konobariF = nullptr;
    SkupModel* m_racuni = nullptr;
    SkupFilter* m_racuniF = nullptr;
    SkupModel* m_stavke = nullptr;
    SkupFilter* m_stavkeF = nullptr;
    bool m_csvPromet = false;
};

extern TFKrajDana* FKrajDana;
