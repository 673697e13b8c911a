#pragma once
// The end-of-day screen's page "Prijem_Robe": the goods receipts with their
// items (PREGLED), the entry of a new receipt or of further items of an
// unposted one (UNOS), posting, and the quick goods-receipt screen.

#include "kod/posao/roba/artikli_izbor_posao.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SkupFilter;
class SkupModel;
class TFKrajDana;

// Builds the page into `strana` (the notebook page "Prijem_Robe").
void izgradiPrijemRobe(TFKrajDana* f, QWidget* strana);

class StranaPrijema : public QWidget {
    Q_OBJECT
public:
    StranaPrijema(TFKrajDana* f, QWidget* parent);

    // Keyboard codes of the page's fields.
    static constexpr int KOD_FAKTURA = 41061, KOD_VREDNOST = 41062, KOD_NAB_CENA = 41063, KOD_KOLICINA = 41064,
                         KOD_F_DATUM = 41065, KOD_F_IME = 41066, KOD_F_FAKTURA = 41067, KOD_F_STAVKE = 41068,
                         KOD_F_UNOS = 41069;

    // How the article is chosen (the modal picker; tests put their own).
    std::function<std::optional<ArtikliIzborPosao::Artikal>(QWidget*)> izborArtikla;

    // Header bar.
    QPushButton *SpeedButton4 = nullptr, *SpeedButton23 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton17 = nullptr, *SpeedButton18 = nullptr, *SpeedButton43 = nullptr,
                *SpeedButton24 = nullptr, *SpeedButton40 = nullptr, *GradBtnT = nullptr;
    QStackedWidget* Notebook2 = nullptr;
    // PREGLED.
    QLineEdit *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr, *Edit66 = nullptr, *Edit23 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QTableView* DBGrid11 = nullptr;
    QTableView* DBGrid12 = nullptr;
    QLineEdit* FloatSpinEdit11 = nullptr;
    // UNOS.
    QLabel* BRPRIM = nullptr;
    QDateEdit* DateEdit2 = nullptr;
    QLabel *PARTSIFRA_N = nullptr, *PARTNAZIV_N = nullptr;
    QPushButton* GradBtn28 = nullptr;        // opens the partner picker
    QLineEdit* Edit16 = nullptr;
    QDateEdit* DateEdit5 = nullptr;
    QLineEdit* FloatSpinEdit1 = nullptr;
    QLineEdit* FloatSpinEdit9 = nullptr;
    QPushButton* GradBtn21 = nullptr;         // article picker
    QLabel *ARTSIF_N = nullptr, *ARTIKAL_N = nullptr, *JM_N = nullptr, *USLKOL_N = nullptr, *PDV_N = nullptr,
           *TARIFA_N = nullptr;
    QLineEdit* CENAJM_N = nullptr;
    QLineEdit* NAB_CENA = nullptr;
    QLineEdit* FloatSpinEdit2 = nullptr;
    QLabel* Label91 = nullptr;
    QPushButton *OPCIJA41 = nullptr, *OPCIJA42 = nullptr, *OPCIJA97 = nullptr, *OPCIJA100 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QTableView* DBGrid13 = nullptr;
    QLabel* Poruka = nullptr;

    int UNOSPRIJEM = 0;

    // The article the picker handed back, into the item fields.
    void postaviArtikal(const ArtikliIzborPosao::Artikal& a);
    // The chosen supplier into the supplier labels; code 0 clears them.
    void postaviDobavljaca(int sifra, const QString& ime);

public slots:
    void SpeedButton4Click();
    void SpeedButton23Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton43Click();
    void SpeedButton40Click();
    void OPCIJA41Click();
    void OPCIJA42Click();
    void OPCIJA97Click();
    void OPCIJA100Click();
    void GradBtn21Click();
    // The partner picker for the supplier; then the invoice number.
    void GradBtn28Click();
    void DBGrid11Promena();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Draws the caption of `polje` (GradBtn28 or Edit16) red and bold,
    // the other caption plain; nullptr: both plain.
    void istakniNatpis(const QWidget* polje);
    void poruka(const QString& tekst, bool greska);
    void ucitajPrijemnice(int rbr);
    void ucitajUnos();
    void boje();
    void zaglavljeIzBaze(int broj);
    void dugmadZaglavlja(bool ukljucena);
    int izabranaPrijemnica(const QString& kolona) const;

    TFKrajDana* m_f;
    SkupModel *m_prijemnice = nullptr, *m_stavke = nullptr, *m_unos = nullptr;
    SkupFilter *m_prijemniceF = nullptr, *m_stavkeF = nullptr, *m_unosF = nullptr;
};
