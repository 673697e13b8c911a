#pragma once
// The invoice screen ("Gotovinski računi" / "Fakture"): the settled bills of
// the year without (or, with "Izdati računi", with) an invoice of the mode,
// their items, the issue area (partner, fiscal receipt number, bank account,
// payment date, notes), the print menu (A4, till printer, fiscal printer)
// and the edit panel of an issued invoice.  One instance, borderless, shown
// modally; "Završi" only hides it.  The work is FakturePosao.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/ljudi/partneri_posao.h"
#include "kod/posao/ljudi/sesija.h"

#include <functional>

class Izvestaj;
class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class SkupFilter;
class SkupModel;

class TFGotovinskiRacun : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFGotovinskiRacun(QWidget* parent = nullptr);
    ~TFGotovinskiRacun() override;

    // The one instance, created on first use.
    static TFGotovinskiRacun* instanca(QWidget* roditelj = nullptr);
    // Opens the screen in mode 1 (cash invoices) or 2 (bank-transfer
    // invoices, GOT_FAKT) over `roditelj` (the sales screen) and shows it
    // modally.  "Izmena" is enabled for the administrator of the session of
    // the screen that opens it.
    static void otvori(QWidget* roditelj, int mod);
    // The same without showing it (tests).
    void pripremi(int mod, const Sesija& sesija);

    int mod() const { return m_mod; }

    // The chosen partner as the picker leaves it: into the issue area
    // (`naIzmenu` false; the list goes back to the bill it was on) or into
    // the edit panel.
    void partnerIzabran(const PartneriPosao::Izbor& p, bool naIzmenu);

    // Where a prepared invoice goes: the preview (A4) or the till printer
    // (slip).  Tests put a recorder here.
    std::function<void(Izvestaj& izvestaj, bool slip)> izlaz;

    QLabel* Label1 = nullptr;              // title
    QLabel* Label56 = nullptr;             // title of the issue area
    QLabel* Image17 = nullptr;             // drag handle
    QCheckBox* CheckBox1 = nullptr;        // issued list
    QLineEdit* Edit3 = nullptr;            // year
    QLineEdit* Edit1 = nullptr;            // partner filter
    QLineEdit* Edit5 = nullptr;            // date filter
    QTableView* DBGrid4 = nullptr;         // bills
    QTableView* DBGrid5 = nullptr;         // items
    // Issue area.
    QWidget* PanelIzdavanje = nullptr;
    QPushButton* GradBtn20 = nullptr;      // partner picker
    QLabel *SIFRA_P = nullptr, *NAZIV_P = nullptr, *ADRESA_P = nullptr, *PIB_P = nullptr;
    QLineEdit* Edit2 = nullptr;            // fiscal receipt number
    QTableView* DBGrid1 = nullptr;         // company bank accounts
    QWidget* Panel5 = nullptr;             // payment date row (bank transfer)
    QDateEdit* DATUM_VALUTE = nullptr;
    QLineEdit *Edit4 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr;   // notes
    // Cover of the issued list and the edit panel.
    QWidget* Panel8 = nullptr;
    QLabel* Label10 = nullptr;
    QWidget* Panel9 = nullptr;
    QPushButton* GradBtn21 = nullptr;
    QLabel *SIFRA_P_GR1 = nullptr, *NAZIV_P_GR1 = nullptr, *ADRESA_P_GR1 = nullptr, *PIB_P_GR1 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QDateEdit* DATUM_VALUTE2 = nullptr;    // "Datum prometa dobara :"
    QDateEdit* DATUM_VALUTE1 = nullptr;    // "Datum plaćanja :"
    QLineEdit *Edit7 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr;
    QPushButton* OPCIJA26 = nullptr;       // save the correction
    QLabel* Panel4 = nullptr;              // message of the issued list
    // Bottom bar.
    QLabel* Label52 = nullptr;             // status line
    QPushButton* SpeedButton3 = nullptr;   // "Izmena"
    QPushButton* OPCIJA24 = nullptr;       // "T"
    QPushButton* OPCIJA27 = nullptr;       // "Otkaži"
    QPushButton* GradBtn13 = nullptr;      // "Štampaj"
    QPushButton* GradBtn12 = nullptr;      // "Završi"
    QMenu* PopupMenu1 = nullptr;
    QAction *MenuItem1 = nullptr, *MenuItem2 = nullptr, *MenuItem3 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void FormShow();
    void CheckBox1Click();
    void Edit3Change();
    void GradBtn20Click();
    void GradBtn21Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void SpeedButton3Click();
    void OPCIJA26Click();
    void OPCIJA27Click();
    void GradBtn12Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    enum class Ruta { A4, Slip, Fp };
    void stampaj(Ruta ruta);
    void ucitaj(int naRacun = 0);
    void ucitajRacune();
    void racunPromenjen();
    int red() const;
    int brojDokumenta() const;
    int rbr() const;
    int brojFaktureReda() const;
    void status(const QString& tekst);
    void prikazi(int brojDokumenta, bool slip);
    void ocistiIzdavanje();
    void filtriraj(const QString& kolona, const QString& tekst);
    void otvoriIzmenu(bool otvori);

    SkupModel* m_racuni = nullptr;
    SkupFilter* m_racuniF = nullptr;
    SkupModel* m_stavke = nullptr;
    SkupFilter* m_stavkeF = nullptr;
    SkupModel* m_tekuci = nullptr;
    SkupFilter* m_tekuciF = nullptr;
    int m_mod = 0;
    Sesija m_sesija;
    QString m_godina;
};
