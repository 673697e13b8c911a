#pragma once
// The recipes screen: own products and raw materials in one list; for a
// product its recipe (raw material, unit, quantity per unit, value) with
// adding and deleting lines, for a raw material the products that use it.
// Raw materials are chosen, entered and found through the article picker.

#include "kod/ekrani/dodir.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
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

    // The current article of the list (0: none).
    int tekuci() const;
    // Puts the list on article `rbr`; false when it is not listed.
    bool postaviNa(int rbr);

public slots:
    void ucitaj();
    void SpeedButton25Click();
    void OPCIJA30Click();
    void SpeedButton27Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void prikaziTekuci();
    void vrstaFilter();
    void ocistiSirovinu();

    QSqlDatabase m_db;
    SkupModel* m_artikli = nullptr;
    SkupFilter* m_filterArtikala = nullptr;
    SkupModel* m_recept = nullptr;
    SkupFilter* m_filterRecepta = nullptr;
};
