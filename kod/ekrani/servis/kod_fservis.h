#pragma once
// The service screen: where the workstation is configured (device family,
// printers, slip routing, folders and programs, behaviour switches, company
// data and bank accounts, the service password, the permission flags).  It
// is protected by the service password; it shows the settings file and
// writes it back with "Zapamti", which also stores the company data and
// registers the till in `cmd`.
//
// One class split along its sections: the window, password and "Zapamti"
// (kod_fservis.cpp), the permission toggles (_dugmici), the settings tabs
// (_podesavanja), the company tab (_firma), the services tab (_servisi) and
// the schema buttons' handlers (_veze).

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/servis/firma_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"

#include <QGroupBox>
#include <QHash>
#include <QString>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QVariantAnimation;

// A group of options of which at most one is chosen (the radio groups).
class GrupaOpcija : public QGroupBox {
public:
    GrupaOpcija(const QString& ime, const QString& naslov, const QStringList& opcije, QWidget* roditelj,
                int kolona = 0);
    // The chosen item, -1 for none.
    int izabrana() const;
    // Chooses item `i`; -1 chooses none.
    void izaberi(int i);
    QButtonGroup* grupa() const { return m_grupa; }

private:
    QButtonGroup* m_grupa;
};

class StranaDizajna;

class TFServis : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFServis(QWidget* parent = nullptr);
    ~TFServis() override;

    // Creates the one instance on first use, prepares it and shows it
    // modally; closing only hides it.
    static void otvori(QWidget* roditelj);
    static TFServis* instanca(QWidget* roditelj = nullptr);

    // Keyboard codes of the fields outside the keyboard's own table.
    static constexpr int KOD_LOUNGE1 = 43351, KOD_LOUNGE2 = 43352, KOD_LIMIT = 43353, KOD_KOPIJE = 43354,
                         KOD_REZ_X_R = 43355, KOD_REZ_Y_R = 43356, KOD_REZ_X = 43357, KOD_REZ_Y = 43358,
                         KOD_IME_BAZE = 43359, KOD_GODINA = 43360, KOD_EXIT = 43361, KOD_BANKA = 43362,
                         KOD_RACUN = 43363, KOD_NOVA = 43364, KOD_PONOVLJENA = 43365,
                         KOD_INT_LOZINKA = 43366, KOD_FP600_LOZINKA = 43367;

    // The eighteen permission flags: section, toggle, label, caption.
    struct Dozvola {
        const char* sekcija;
        const char* dugme;
        const char* labela;
        const char* natpis;
        const char* tekstLabele;
    };
    static const QVector<Dozvola>& dozvole();

    // Password panel.
    QWidget* Panel2 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QPushButton *OPCIJA22 = nullptr, *OPCIJA23 = nullptr, *OPCIJA26 = nullptr;
    QLabel* Image10 = nullptr;

    // Pages: 0 "Dugmici" (Panel33), 1 "Podesavanja" (PageControl1).
    QStackedWidget* Notebook1 = nullptr;
    QWidget* Panel33 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QHash<QString, QPushButton*> toggles;   // by section name
    QHash<QString, QLabel*> labeleDozvola;  // by section name

    // Bottom bar.
    QWidget* PanelDole = nullptr;
    QPushButton *OPCIJA63 = nullptr, *OPCIJA61 = nullptr, *OPCIJA24 = nullptr, *OPCIJA20 = nullptr,
                *OPCIJA21 = nullptr;
    QLabel* Label5 = nullptr;               // device family
    QLabel* Label77 = nullptr;              // the Design tab's square shape
    QLabel* Label78 = nullptr;              // the maker's web site

    // "Printeri".
    GrupaOpcija* RadioGroup1 = nullptr;     // device family
    GrupaOpcija* RadioGroup26 = nullptr;    // slip printer
    QCheckBox *CheckBox4 = nullptr, *CheckBox5 = nullptr;
    QPushButton *OPCIJA29 = nullptr, *OPCIJA30 = nullptr, *OPCIJA31 = nullptr, *OPCIJA50 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label37 = nullptr;
    QPushButton *OPCIJA55 = nullptr, *OPCIJA56 = nullptr, *OPCIJA57 = nullptr;
    // The INT Raster and FP 600 operator passwords (masked), each shown for
    // its family.
    QWidget *LozinkaInt = nullptr, *LozinkaFp600 = nullptr;
    QLineEdit *EditIntLozinka = nullptr, *EditFp600Lozinka = nullptr;

    // "Stanica".
    QComboBox* ComboBox1 = nullptr;         // till number
    QPushButton *OPCIJA28 = nullptr, *OPCIJA33 = nullptr, *OPCIJA32 = nullptr, *OPCIJA46 = nullptr,
                *OPCIJA49 = nullptr, *OPCIJA58 = nullptr;
    QLabel *Image2 = nullptr, *Image3 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit20 = nullptr, *Label39 = nullptr;
    QLineEdit *Edit18 = nullptr, *Edit19 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr;
    QLabel *Label6 = nullptr, *Label36 = nullptr;
    QLabel* LabelZauzeca = nullptr;         // which till holds the gateway folder (Label6)
    QTableWidget* DBGrid7 = nullptr;        // lobbies
    QCheckBox* CheckBox3 = nullptr;         // mail scripts sent

    // "Firma".
    QPushButton* OPCIJA27 = nullptr;
    QPushButton* PodaciOKorisniku = nullptr;   // opens the company data screen
    QLabel* Image1 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr,
              *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr;
    GrupaOpcija* RadioGroup2 = nullptr;     // in the VAT system (chosen once Panel7 is uncovered)
    QLabel *Label71 = nullptr, *Label74 = nullptr;
    QWidget* Panel7 = nullptr;              // cover over "Promeni"
    QPushButton* SpeedButton1 = nullptr;    // "Promeni": VAT regime switch
    QLineEdit *Edit23 = nullptr, *Edit24 = nullptr;
    QTableWidget* DBGrid4 = nullptr;
    QPushButton *OPCIJA51 = nullptr, *OPCIJA52 = nullptr, *OPCIJA54 = nullptr;

    // "Podešavanja": the behaviour switches by section name, and the fields.
    QHash<QString, GrupaOpcija*> grupePodesavanja;
    QLineEdit *Edit15 = nullptr, *Edit16 = nullptr, *Edit27 = nullptr, *Edit30 = nullptr;

    // "Servisi / Database".
    QWidget* Panel1 = nullptr;              // frame: a double click enables OPCIJA25
    QPushButton* OPCIJA25 = nullptr;        // "Brisanje prometa"
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QLabel* LabelUpozorenje = nullptr;
    QLineEdit *Edit25 = nullptr, *Edit26 = nullptr;
    QPushButton *GradBtn10 = nullptr, *GradBtn11 = nullptr;
    QList<QPushButton*> cifre;              // GradBtn2 .. GradBtn9, GradBtn12: "1" .. "9"
    QPushButton *OPCIJA47 = nullptr, *OPCIJA48 = nullptr;
    QLabel *Label30 = nullptr, *Label32 = nullptr;
    QLineEdit *Edit21 = nullptr, *Edit22 = nullptr;
    QPushButton* OPCIJA59 = nullptr;        // "Alter DB"
    // "Alter DB": one label per statement, in the order they run
    // (Label46 ... Label69).
    QList<QLabel*> alterLabele;
    QPushButton* OPCIJA34 = nullptr;        // hidden folder button of Edit17
    QLineEdit* Edit17 = nullptr;            // hidden

    QWidget* Design = nullptr;              // the Design tab's page
    StranaDizajna* Dizajn = nullptr;       // the page inside "Design"

    // The password field the digit keys fill: 1 Edit25, 2 Edit26.
    int B = 1;

signals:
    // "Zapamti" stored the settings: the sales screen applies what it shows
    // from the record (device label, till number, lobby names, buttons).
    void zapamceno();

public slots:
    // Each showing: the password panel covers the screen.
    void FormShow();
    void OPCIJA22Click();        // "Potvrdi" of the service password
    void OPCIJA20Click();        // "Zapamti"
    void OPCIJA21Click();        // "Prekini", "Vrati se"
    void OPCIJA63Click();        // "Buttons setup"
    void OPCIJA61Click();        // "Podešavanja"
    void RadioGroup1Click();
    void RadioGroup26Click();
    void dozvolaClick(const QString& sekcija);
    void GradBtn2Click(const QString& cifra);
    void GradBtn10Click();       // "Potvrdi" of the new service password
    void GradBtn11Click();       // "Ponisti"
    void OPCIJA55Click();        // "Bez štampe"
    void OPCIJA56Click();        // "Štampaj sve na šank"
    void OPCIJA57Click();        // "Štampaj šank kuhinja"
    void OPCIJA54Click();        // bank account "Snimi"
    void OPCIJA51Click();        // bank account "Obriši"
    void OPCIJA52Click();        // bank account "Otkaži"

public:
    // A printer button: the printer chosen by name from this machine's list.
    void stampacClick(UlogaStampaca uloga);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Each activation fades the window in.
    bool event(QEvent* e) override;

private:
    // Sections of the window.
    QWidget* napraviLozinku();
    QWidget* napraviDugmice();
    QWidget* napraviPrintere();
    QWidget* napraviStanicu();
    QWidget* napraviFirmu();
    QWidget* napraviPodesavanja();
    QWidget* napraviServise();
    void prijaviTastaturu();

    // The controls from the form values (obrazac) and back.
    void izObrasca(bool iUredjaj);
    // Shows in LabelZauzeca which till holds the gateway folder Label6 names.
    void prikaziZauzece();
    void uObrazac();
    void labeleIzZapisa();
    // The company data and the bank accounts, read fresh.
    void ucitajFirmu();
    void ucitajRacune();
    void ucitajLobije();
    void upisiFirmu(const FirmaPosao::Podaci& f);
    FirmaPosao::Podaci unetaFirma() const;
    void usmeri(int nacin);

    // Handlers of the schema buttons; kod_fservis_veze.cpp.
    void OPCIJA25Click();        // "Brisanje prometa"
    void OPCIJA59Click();        // "Alter DB"
    void SpeedButton1Click();    // "Promeni"

    QVariantAnimation* m_pojava = nullptr;
    ObrazacServisa m_obrazac = ObrazacServisa::dizajn();
    FirmaPosao::Podaci m_firma;   // what the company fields showed when read
    QVector<int> m_racuni;        // rbr of DBGrid4's rows
};

extern TFServis* FServis;
