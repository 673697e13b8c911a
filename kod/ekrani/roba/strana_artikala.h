#pragma once
// The sales screen's article page (`Page26`, "Artikli"): the article editor
// and list in the bill's place beside the article buttons, which are in
// their definition mode while the page is shown.  The page reads and writes
// the articles through the work (`ArtikliPosao`, `CenePosao`), sets the
// buttons' definition modes and group names on the buttons it is given, and
// prints the article list; the screen shows and hides it ("Artikli",
// `otvori`; "Vrati na stolove" asks by `nazad`) and sends the list by mail
// (`MenuItem11`).

#include <QString>
#include <QWidget>

class DugmadArtikala;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class SkupFilter;
class SkupModel;
class TFNormativi;

class StranaArtikala : public QWidget {
    Q_OBJECT
public:
    // `dugmad`: the open-table page's article buttons, which the page defines.
    StranaArtikala(DugmadArtikala* dugmad, QWidget* roditelj);

    QLabel* NaslovArtikla = nullptr;    // "Unos artikla" / "Izmena na artiklu"
    QLineEdit* Edit1 = nullptr;         // name
    QLineEdit* Edit14 = nullptr;        // barcode
    QGroupBox* RadioGroup1 = nullptr;   // unit
    QGroupBox* RadioGroup2 = nullptr;   // kind
    QGroupBox* RadioGroup3 = nullptr;   // station
    QLineEdit* CalcEdit2 = nullptr;     // service quantity
    QLineEdit* CalcEdit3 = nullptr;     // price
    QLineEdit* CalcEdit4 = nullptr;     // purchase price
    QLineEdit* CalcEdit5 = nullptr;     // weekend price
    QLabel* Label101 = nullptr;         // whether the article has stock movements
    QPushButton* OPCIJA101 = nullptr;   // "Unos"
    QPushButton* OPCIJA100 = nullptr;   // "Izmena"
    QPushButton* OPCIJA24 = nullptr;    // "Snimi"
    QPushButton* OPCIJA25 = nullptr;    // "Otkazi"
    QPushButton* GradBtnT = nullptr;    // the on-screen keyboard
    QLineEdit* Edit2 = nullptr;         // search
    QPushButton* SpeedButton1710 = nullptr;   // "A": active articles
    QPushButton* SpeedButton1711 = nullptr;   // "N": deactivated articles
    QTableView* DBGrid2 = nullptr;      // the article list
    QPushButton* OPCIJA30 = nullptr;    // "Obriši artikal"
    QSpinBox* FloatSpinEdit1 = nullptr; // percentage of "Uredi cene"
    QPushButton* OPCIJA106 = nullptr;   // "Uredi cene"
    QMenu* PopupCene = nullptr;
    QAction* CeneVikendProcenat = nullptr;   // "Promeni vikend cene za procenat"
    QAction* CeneVikendDnevne = nullptr;     // "Upuni vikend cene sa dnevnim cenama"
    QAction* CeneDnevneProcenat = nullptr;   // "Promeni dnevne cene za procenat"
    QPushButton* GradBtn61 = nullptr;   // "Štampa"
    QMenu* PopupStampa = nullptr;
    QAction* MenuItem8 = nullptr;       // "Štampa - A4"
    QAction* MenuItem9 = nullptr;       // "Štampa - POS print"
    QAction* MenuItem10 = nullptr;      // "Štampa - FP"
    QAction* MenuItem11 = nullptr;      // "Pošalji na email": the screen sends the list to the agency
    QPushButton* OPCIJA40 = nullptr;    // "Normativi"
    QLabel* Label13 = nullptr;          // button mode
    QLabel* Label91 = nullptr;          // its instruction
    QPushButton* OPCIJA26 = nullptr;    // "Poništi dug."
    QPushButton* OPCIJA27 = nullptr;    // "Ubaci sliku"
    QPushButton* OPCIJA28 = nullptr;    // "Skloni sliku"
    QLineEdit* Edit7 = nullptr;         // "Grupa :"
    QPushButton* OPCIJA31 = nullptr;    // saves the group name
    QPushButton* VratiArtikli = nullptr; // "Vrati na stolove" of the article page
    int ARTIKLIUNOS = 1;                // 1 new article, 2 change
    QString IZMENA_BC = QStringLiteral("0");
    TFNormativi* FNormativi = nullptr;

    // Keyboard codes of the page's fields outside the keyboard's table.
    static constexpr int KOD_BARKOD = 43301, KOD_USLUZNA = 43302, KOD_CENA = 43303, KOD_NABAVNA = 43304,
                         KOD_VIKEND = 43305;

    // The page as "Artikli" opens it: the buttons in definition mode, the
    // active articles listed, the editor as its mode leaves it; "Uredi
    // cene" as the settings allow.
    void otvori();
    // The article currently chosen in the list (0: none).
    int tekuciArtikal() const;

public slots:
    void OPCIJA101Click();              // "Unos"
    void OPCIJA100Click();              // "Izmena"
    void OPCIJA24Click();               // "Snimi"
    void OPCIJA25Click();               // "Otkazi"
    void OPCIJA30Click();               // "Obriši artikal"
    void DBGrid2DblClick();             // reactivates
    void SpeedButton1710Click();
    void SpeedButton1711Click();
    void Edit2Change(const QString& tekst);
    void Edit2Click();
    void OPCIJA106Click();
    void CeneVikendProcenatClick();
    void CeneVikendDnevneClick();
    void CeneDnevneProcenatClick();
    void GradBtn61Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void OPCIJA40Click();               // "Normativi"
    void OPCIJA26Click();
    void OPCIJA27Click();
    void OPCIJA28Click();
    void OPCIJA31Click();

signals:
    // "Vrati na stolove".
    void nazad();

private:
    void ucitajListu(bool aktivni, int naArtikal = 0);
    void ucitajUEditor(int red);
    void ocistiEditor();
    void prikaziRezimDugmadi();
    void idiNaArtikal(int rbr);
    int tekuciRed() const;
    void promeniCene(int koja);
    void prikaziSifarnik(bool slip);

    DugmadArtikala* m_dugmad;
    SkupModel* m_artikli = nullptr;
    SkupFilter* m_artikliFilter = nullptr;
    bool m_aktivni = true;
    QString m_prethodniNaziv;
};
