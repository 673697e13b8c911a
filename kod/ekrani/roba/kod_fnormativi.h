#pragma once
// The recipes screen: own products and raw materials in one list; for a
// product its recipe (raw material, unit, quantity per unit, value) with
// adding and deleting lines, for a raw material the products that use it.
// Raw materials are chosen and found through the article picker; the
// second page enters a new raw material or edits one (name, unit, purchase
// price).

#include "kod/ekrani/zajednicko/dodir.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QWidget;
class SkupFilter;
class SkupModel;

class TFNormativi : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFNormativi(const QSqlDatabase& db, QWidget* parent = nullptr);

    // Keyboard codes of the fields.
    static constexpr int KOD_SIFRA = 41501, KOD_NAZIV = 41502, KOD_FILTER_RECEPTA = 41503, KOD_KOLICINA = 41504;
    static constexpr int KOD_NAZIV_SIROVINE = 43501, KOD_NAB_CENA = 43502;

    QStackedWidget* Strane = nullptr;      // page 1 recipes, page 2 raw material

    // Article list.
    QLineEdit* Edit76 = nullptr;           // code filter
    QLineEdit* Edit4 = nullptr;            // name filter
    QRadioButton* RadioGroup23_Sve = nullptr;
    QRadioButton* RadioGroup23_Proizvodi = nullptr;
    QRadioButton* RadioGroup23_Sirovine = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLabel* Label16 = nullptr;             // how many articles are listed
    // Recipe panel.
    QWidget* Panel16 = nullptr;
    QLabel* Label18 = nullptr;             // "Normativi" or "<raw material> se nalazi u artiklima"
    QLineEdit* Edit3 = nullptr;            // recipe-line filter
    QTableView* DBGrid8 = nullptr;
    QPushButton* SpeedButton27 = nullptr;  // "Obrisi"
    QLabel* VRED_ARTIKLA = nullptr;        // the recipe's value
    // Entry panel.
    QWidget* Panel17 = nullptr;
    QPushButton* SpeedButton25 = nullptr;  // choose a raw material
    QLabel* NAZIV_S = nullptr;             // the chosen raw material's name, code and unit
    QLabel* SIFRA_S = nullptr;
    QLabel* JM_S = nullptr;
    QLabel* Label_Kolicina = nullptr;      // "Kolicina"
    QLineEdit* CalcEdit6 = nullptr;        // quantity
    QPushButton* OPCIJA30 = nullptr;       // add the line
    QPushButton* GradBtnT = nullptr;       // on-screen keyboard
    QPushButton* OPCIJA5 = nullptr;        // close
    QPushButton* SpeedButton16 = nullptr;  // "Unos": new raw material
    QPushButton* SpeedButton43 = nullptr;  // "Izmena": edit the raw material
    // Raw-material page ("Unos sirovine").
    QWidget* StranaSirovine = nullptr;
    QLabel* Label_sirovina = nullptr;      // "Unos" or "Izmena", in the mode's colour
    QLineEdit* Edit1 = nullptr;            // name
    QRadioButton* RadioGroup1[4] = {};     // "Kom", "L", "Kg", "gr"
    QLineEdit* CalcEdit4 = nullptr;        // purchase price
    QPushButton* OPCIJA24 = nullptr;       // "Unesi" / "Izmeni"
    QPushButton* OPCIJA25 = nullptr;       // "Otkazi"
    QPushButton* OPCIJA_Nazad = nullptr;   // back to the recipes (Esc)

    // The raw material "Izmena" edits: the list's current article when it
    // is a raw material, otherwise the one chosen for the recipe (0: none).
    int sirovinaZaIzmenu() const;
    // The raw material the page edits (0: a new one).
    int sirovinaNaStrani() const { return m_sirovina; }

    // The current article of the list (0: none).
    int tekuci() const;
    // Puts the list on article `rbr`; false when it is not listed.
    bool postaviNa(int rbr);

public slots:
    void ucitaj();
    void SpeedButton25Click();
    void OPCIJA30Click();
    void SpeedButton27Click();
    void SpeedButton16Click();
    void SpeedButton43Click();
    void OPCIJA24Click();
    void OPCIJA25Click();
    void nazad();

    // Esc on the raw-material page goes back to the recipes.
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void prikaziTekuci();
    void vrstaFilter();
    void ocistiSirovinu();
    QString jedinica() const;
    void postaviJedinicu(const QString& jm);

    int m_sirovina = 0;

    QSqlDatabase m_db;
    SkupModel* m_artikli = nullptr;
    SkupFilter* m_filterArtikala = nullptr;
    SkupModel* m_recept = nullptr;
    SkupFilter* m_filterRecepta = nullptr;
};
