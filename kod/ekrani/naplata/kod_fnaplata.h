#pragma once
// The payment screen: the waiter splits the amount of the whole bill, one
// round or the split part between cash, cheque and card on a touch keypad
// and issues the receipt with "Račun"; "Završi račun" closes it afterwards,
// "Odustani" closes it without settling.  Created on first use and kept;
// every showing prepares it again (FormShow).
//
// The settlement itself is NaplataPosao::naplati; this screen reads its
// fields, calls it and shows the result.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/naplata/naplata_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/naplata/vip_posao.h"

#include <QSqlDatabase>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTimer;
class SkupFilter;
class SkupModel;

class TFNaplata : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFNaplata(QWidget* parent = nullptr);

    // The screen, created on first use and kept; closing only hides it.
    static TFNaplata* instanca();

    // What the opener sets before showing: the bill, its scope and the
    // scope's items with the database's generation (NaplataPosao::zaEkran:
    // the settlement and the hold refuse once the turnover was reset since).
    // The amount to pay goes into "Ukupno" and "Gotovina", 0 into "Ček" and
    // "Kartica"; the item list shows a round or the split part; the
    // calculator panel by KALKULATOR_NAPLATA.
    void pripremi(const QSqlDatabase& db, int racun, Opseg opseg, int tura, const NaplataPosao::ZaEkran& prikaz);

    // Whether a settlement was committed since the last pripremi().
    bool naplaceno() const { return m_naplaceno; }
    // What the sales screen shows on its message label after this payment
    // (the CT family's word); empty when nothing.
    const QString& porukaProdaje() const { return m_porukaProdaje; }

    // Fields and controls (the screen's names).
    QDoubleSpinBox* Edit1 = nullptr;   // "Ukupno :" amount to pay
    QDoubleSpinBox* Edit2 = nullptr;   // "Gotovina :" cash
    QDoubleSpinBox* Edit3 = nullptr;   // "Ček :" cheque
    QDoubleSpinBox* Edit4 = nullptr;   // "Kartica :" card
    QLineEdit* Edit14 = nullptr;       // keypad buffer (hidden)
    QFrame* Panel8 = nullptr;          // calculator
    QDoubleSpinBox* Edit8 = nullptr;   // "Novac :" money given
    QDoubleSpinBox* Edit9 = nullptr;   // "Kusur :" change
    QTableWidget* DBGrid1 = nullptr;   // items of a round or of the split part
    QLabel* BROJSTOLA = nullptr;
    QLabel* KONOBARIME = nullptr;
    QLabel* Label2 = nullptr;          // device family
    QLabel* Label30 = nullptr;         // "Bezgotovinski"
    QLabel* Label8 = nullptr;          // "Nedovoljno za naplatu"
    QLabel* Label14 = nullptr;         // VIP message
    QTimer* Timer1 = nullptr;
    QList<QPushButton*> cifre;         // btn1 .. btn10
    QPushButton* btnDecimal = nullptr;
    QPushButton* GradBtn16 = nullptr;  // "Gotovina"
    QPushButton* GradBtn15 = nullptr;  // "Ček"
    QPushButton* GradBtn14 = nullptr;  // "Kartica"
    QPushButton* GradBtn10 = nullptr;  // "Poništi"
    QPushButton* GradBtn9 = nullptr;   // "Račun"
    QPushButton* GradBtn13 = nullptr;  // "Završi račun"
    QPushButton* GradBtn12 = nullptr;  // "Odustani"
    // Bills on hold and on account
    QFrame* Panel1 = nullptr;          // background (double click: hold keypad)
    QLabel* Image17 = nullptr;         // background picture
    QPushButton* GradBtn23 = nullptr;  // "Stavi na čekanje"
    QFrame* Panel10 = nullptr;         // account codes
    QPushButton* btn15 = nullptr;      // code 3: the serving waiter
    QPushButton* btn11 = nullptr;      // code 100
    QPushButton* btn14 = nullptr;      // code 101
    QPushButton* btn13 = nullptr;      // code 102
    QPushButton* btn12 = nullptr;      // code 105
    QLineEdit* Edit5 = nullptr;        // account code (hidden)
    // Rural household service
    QPushButton* GradBtn11 = nullptr;  // "Usluga seoskog dom."
    // Delivery
    QPushButton* GradBtn17 = nullptr;  // "Dostava"
    QLabel* Label9 = nullptr;          // delivery marker
    QLabel* Label27 = nullptr;         // customer
    QLabel* Label31 = nullptr;         // driver
    QFrame* Panel11 = nullptr;         // delivery panel
    QLabel* Label24 = nullptr;         // "Telefon"
    QLabel* Label25 = nullptr;         // "Ime"
    QLabel* Label26 = nullptr;         // "Adresa"
    QLineEdit* Edit10 = nullptr;       // phone (filters the list)
    QLineEdit* Edit11 = nullptr;       // name
    QLineEdit* Edit12 = nullptr;       // address (filters the list)
    QPushButton* OPCIJA26 = nullptr;   // "Snimi"
    QPushButton* OPCIJA27 = nullptr;   // "Otkazi"
    QPushButton* SpeedButton1 = nullptr;  // map
    QTableView* DBGrid4 = nullptr;     // customers
    QLineEdit* Edit13 = nullptr;       // driver's staff code
    QPushButton* GradBtn26 = nullptr;  // "Vozač"
    QPushButton* GradBtn24 = nullptr;  // "Dostava": confirm
    QPushButton* GradBtn25 = nullptr;  // "Odustani"
    QLabel* Label28 = nullptr;         // driver
    QLabel* Label29 = nullptr;         // driver's change float
    QCheckBox* CheckBox1 = nullptr;    // "Dostava WWW"
    // VIP card
    QPushButton* GradBtn20 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* VIP_IME = nullptr;
    QLabel* VIP_ID = nullptr;
    QFrame* Panel6 = nullptr;          // VIP panel
    QTableWidget* DBGrid3 = nullptr;   // the bill's items
    QLabel* Label20 = nullptr;         // "Ukupno za naplatu"
    QLabel* DBText2 = nullptr;         // the bill's total
    QLabel* Image1 = nullptr;          // picture: a tap resets the panel
    QLabel* Label12 = nullptr;         // card holder
    QDoubleSpinBox* Edit7 = nullptr;   // percentage
    QLabel* Label16 = nullptr;         // "1" while the discount is on
    QLineEdit* Edit6 = nullptr;        // card reader's field
    QPushButton* VipBrisi = nullptr;   // its pad: "C" empties the field
    QPushButton* VipUnesi = nullptr;   // "Enter": the card read
    QPushButton* GradBtn21 = nullptr;  // "Potvrdi" (hidden)
    QPushButton* OPCIJA13 = nullptr;   // "Naplati"
    QPushButton* GradBtn22 = nullptr;  // "Ponisti"
    // Repeat panel
    QFrame* Panel4 = nullptr;
    QPushButton* GradBtn18 = nullptr;  // "Ponovi račun"
    QPushButton* OPCIJA53 = nullptr;   // "Izdati računi"
    // The lock over the repeat panel's buttons: the administrator's password
    // opens it for the rest of the run.
    QFrame* Panel145 = nullptr;
    QLabel* Label146 = nullptr;        // "Unesite password"
    QLineEdit* Edit67 = nullptr;       // the password (masked, 20 characters)
    QPushButton* OPCIJA33 = nullptr;   // "T": the on-screen keyboard
    QPushButton* GradBtn19 = nullptr;  // confirm
    // HCP answers
    QPushButton* SpeedButton2 = nullptr;
    QFrame* Panel15 = nullptr;
    QRadioButton* RadioGroup1Rac = nullptr;   // "RAC_.xml"
    QRadioButton* RadioGroup1Art = nullptr;   // "ART_.xml"
    QLabel* Label32 = nullptr;                // the answer's file name
    QPlainTextEdit* Memo1 = nullptr;          // its lines
    QPushButton* GradBtn27 = nullptr;

    // Run state of the screen.
    int NACIN_PLACANJA = 1;    // the field the keypad fills: 1 cash, 2 cheque, 3 card
    int MAPLATI_POM = 0;       // keypad look
    int WWW_POM = 0;           // web-order surcharge applied
    int SIF_KOM_POM = 0;
    int DOS_VOZAC_RBR = 0;     // konobar.rbr of the delivery driver, 0 none
    // The bill last settled here: the bill itself when the whole bill was
    // paid, the new bill of a paid round or split part.
    int BR_RACUN_PONOVI = 0;
    // Files of the last receipt of a whole bill or round.
    QString HCP_ARTIKAL_POM, HCP_RACUN_POM;

public slots:
    void FormShow();
    void btn1Click(const QString& cifra);   // keypad
    void GradBtn16Click();   // "Gotovina"
    void GradBtn15Click();   // "Ček"
    void GradBtn14Click();   // "Kartica"
    void Edit3Change();      // cheque or card changed: cash takes the rest
    void Edit2Change();      // colour of the cash field
    void GradBtn10Click();   // "Poništi"
    void Edit8Change();      // change
    void Edit8Click();       // money given starts again
    void Timer1Timer();
    void OPCIJA53Click();    // "Izdati računi"
    void OPCIJA33Click();    // "T": keyboard for the lock code
    void GradBtn19Click();   // the lock's confirm
    void GradBtn18Click();   // "Ponovi račun"
    void GradBtn11Click();   // "Usluga seoskog dom."
    void SpeedButton2Click();  // the HCP answer to the last receipt
    void RadioGroup1Click();   // the answer to the receipt or to the article file
    void GradBtn27Click();   // hides the answer viewer
    void GradBtn9Click();    // "Račun"
    void GradBtn13Click();   // "Završi račun"
    void GradBtn12Click();   // "Odustani"
    // Hold
    void Panel1DblClick();
    void GradBtn23Click();   // "Stavi na čekanje"
    void Edit5Change();      // an account code: the booking
    // VIP card and web order
    void GradBtn20Click();   // VIP panel open / closed
    void Edit6KeyDown();     // Enter: card read
    void GradBtn21Click();   // apply the discount
    void GradBtn22Click();   // "Ponisti"
    void PROC_Edit6Clear();  // reset the VIP panel (a tap on it or its picture)
    void OPCIJA13Click();    // "Naplati"
    void CheckBox1Click();   // "Dostava WWW"
    // Delivery
    void GradBtn17Click();   // "Dostava": the panel
    void OPCIJA26Click();    // "Snimi"
    void OPCIJA27Click();    // "Otkazi"
    void SpeedButton1Click();
    void GradBtn26Click();   // "Vozač"
    void Edit13KeyPress();   // Enter: the driver
    void GradBtn24Click();   // "Dostava": confirm
    void GradBtn25Click();   // "Odustani" of the panel

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    NaplataPosao::Iznosi iznosi() const;
    NaplataPosao::Zahtev zahtev(const NaplataPosao::Iznosi& i);
    // Shows the outcome of a settlement and locks the screen when it says so.
    void posleNaplate(const NaplataPosao::Ishod& r);
    void napraviPonavljanje();
    void izaberi(int nacin, QDoubleSpinBox* polje);
    void zakljucaj();
    // After zakljucaj(): the refusal of anything but "Završi račun" shown,
    // true.  False while the screen takes payments.
    bool odbijZakljucan();
    void napraviVip();
    void napraviDostavu();
    void prikaziStavke(const NaplataPosao::Stavke& stavke);
    // The bill's delivery into the delivery labels and DOS_VOZAC_RBR.
    void preuzmiDostavu();
    // Keypad look: hold mode (flat keys) or normal.
    void naCekanju();
    // The hold panel's buttons captioned with their accounts' names.
    void naziviRacuna();
    void preklopiRacuneCekanja();
    void izgledTastature(bool cekanje);
    // After a price change: the amounts and item lists read again.
    void procitajIznose();
    void resetujVip();
    // The bill's price layers read again (m_slojevi), and the VIP panel's
    // labels as the bill has them.
    void procitajSlojeve();
    void prikaziVip();
    void zatvoriVip();
    // Shows a failed price change; true when the prices changed.
    bool posleIzmene(const VipPosao::Rezultat& r);
    void ucitajKupce(int naSifri);
    // The delivery panel's entry area: a label in red (a missing field) or
    // black, search or a new customer's entry, the fields' keys and taps.
    void oznaciPolje(QLabel* natpis, const QString& tekst, bool crveno);
    void unosKupca(bool unos);
    void naPolje(QLineEdit* polje);
    bool tasterKupca(QLineEdit* polje, int taster);
    void klikNaPretragu();
    int izabraniKupac() const;
    int sto() const;

    QSqlDatabase m_db;
    int m_racun = 0;
    int m_generacija = 0;
    Opseg m_opseg = Opseg::CeoRacun;
    int m_tura = 0;
    bool m_naplaceno = false;
    bool m_zakljucano = false;   // settled or a receipt left: only "Završi račun"
    NaplataPosao::Ishod::Stanje m_stanje = NaplataPosao::Ishod::Stanje::NijeUradjeno;   // of the last "Račun"
    QString m_porukaProdaje;
    bool m_unosKupca = false;   // the delivery panel takes a new customer
    VipPosao::Slojevi m_slojevi;   // as the bill had them when last read
    QString m_imeKartice;
    SkupModel* m_kupci = nullptr;
    SkupFilter* m_filter = nullptr;
};

extern TFNaplata* FNaplata;
