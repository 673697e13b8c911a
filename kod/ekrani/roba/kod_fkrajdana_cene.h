#pragma once
// The "Kalkulator menija" and "Cene" tabs of the back office's stock page.

#include "kod/posao/roba/cene_posao.h"

#include <QSqlDatabase>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TFKrajDana;

// Fills the tabs TAB_KALK_MENI and TAB_Cene of the stock page.
void izgradiCene(TFKrajDana* f);

// The menu calculator: own products with quantities, the raw materials they
// consume through their recipes.  Nothing is stored.
class StranaKalkulatora : public QWidget {
    Q_OBJECT
public:
    StranaKalkulatora(const QSqlDatabase& db, QWidget* tab);

    static constexpr int KOD_KOLICINA = 41601;

    QPushButton* GradBtn60 = nullptr;    // choose the product
    QLabel* ARTSIF_N5 = nullptr;
    QLabel* ARTIKAL_N5 = nullptr;
    QLabel* PDV_N5 = nullptr;
    QLabel* JM_N5 = nullptr;
    QLineEdit* Edit98 = nullptr;         // quantity
    QPushButton* SpeedButton97 = nullptr;   // add
    QPushButton* SpeedButton100 = nullptr;  // empty both lists
    QPushButton* SpeedButton96 = nullptr;   // print the products
    QPushButton* SpeedButton98 = nullptr;   // print the raw materials
    QMenu* PopupMenu4 = nullptr;            // MenuItem19 "Štampaj A4", MenuItem20 "Štampaj POS Printer"
    QMenu* PopupMenu5 = nullptr;            // MenuItem21, MenuItem22 the same for the raw materials
    QTableWidget* DBGrid45 = nullptr;    // products
    QTableWidget* DBGrid46 = nullptr;    // raw materials

    const CenePosao::KalkulatorMenija& kalkulator() const { return m_kalk; }

public slots:
    void GradBtn60Click();
    void SpeedButton97Click();
    void SpeedButton100Click();
    void SpeedButton96Click();
    void SpeedButton98Click();
    void stampaj(CenePosao::KalkulatorMenija::Lista lista, bool pos);

private:
    void prikazi();
    QSqlDatabase m_db;
    CenePosao::KalkulatorMenija m_kalk;
};

// The price list: retail, weekend, daily, purchase and happy-hour prices of
// the active articles, each cell stored when it is changed; the list switch
// and the percentage change of all prices.
class StranaCena : public QWidget {
    Q_OBJECT
public:
    StranaCena(const QSqlDatabase& db, QWidget* tab);

    static constexpr int KOD_CENA = 41602;

    QTableWidget* StringGrid2 = nullptr;
    QLabel* Label197 = nullptr;           // how many articles
    QLabel* Label101 = nullptr;           // which list is in use
    QPushButton* OPCIJA109 = nullptr;     // reload
    QPushButton* SpeedButton92 = nullptr; // "Dnevne cene"
    QPushButton* SpeedButton93 = nullptr; // "Vikend cene"
    QSpinBox* FloatSpinEdit12 = nullptr;  // "Promeni cene %"
    QPushButton* OPCIJA106 = nullptr;     // "Promeni": the percentage menu
    QMenu* PopupMenu6 = nullptr;
    QAction* Uvecaj_Vikend = nullptr;     // "Promeni vikend cene za procenat"
    QAction* MenuItem23 = nullptr;        // "Upuni vikend cene sa dnevnim cenama"
    QAction* Uvecaj_Dnevne = nullptr;     // "Promeni dnevne cene za procenat"
    QAction* Prethodne_Cene = nullptr;    // "Vrati na prethodne cene"
    QPushButton* SpeedButton123 = nullptr;  // first, previous, next, last row
    QPushButton* SpeedButton124 = nullptr;
    QPushButton* SpeedButton125 = nullptr;
    QPushButton* SpeedButton126 = nullptr;
    QLineEdit* Edit_Cena = nullptr;       // on-screen entry for the current cell
    QPushButton* Upisi_Cenu = nullptr;

public slots:
    void PROC_UPUNI_StringGrid_2();
    void SpeedButton92Click();
    void SpeedButton93Click();
    void Uvecaj_DnevneClick();
    void Uvecaj_VikendClick();
    void MenuItem23Click();
    void Prethodne_CeneClick();
    void OPCIJA106Click();
    void naRed(int red);
    void Upisi_CenuClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void celijaPromenjena(int red, int kolona);
    bool procenat();
    QSqlDatabase m_db;
    bool m_puni = false;
};
