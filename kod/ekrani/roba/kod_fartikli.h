#pragma once
// The article picker: a modal list of articles that hands the chosen one
// back to its caller as a value (the caller fills its own fields from it),
// and a quick entry page for a new stock article or raw material.  Each
// picker has its own list and its own filter, so nothing typed here shows in
// another screen's list.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/roba/artikli_izbor_posao.h"

#include <QSqlDatabase>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class SkupFilter;
class SkupModel;

class Tfartikli : public ZaobljeniDijalog {
    Q_OBJECT
public:
    Tfartikli(const QSqlDatabase& db, ArtikliIzborPosao::Mod mod, QWidget* parent = nullptr);

    // Shows a picker modally; the chosen article, or none when it was closed.
    static std::optional<ArtikliIzborPosao::Artikal> izaberi(const QSqlDatabase& db, ArtikliIzborPosao::Mod mod,
                                                            QWidget* roditelj = nullptr);

    // What was chosen (none until an accepted article was chosen).
    const std::optional<ArtikliIzborPosao::Artikal>& izbor() const { return m_izbor; }

    // The recipes' raw-material chooser also closes on two keys of its name
    // search: numeric-pad "+" asks for a new raw material named as typed,
    // "0" for a change of the highlighted one (in `izbor()`).
    enum class Kljuc { Nijedan, Unos, Izmena };
    Kljuc kljuc() const { return m_kljuc; }

    // Keyboard codes of the fields.
    static constexpr int KOD_NAZIV = 41101, KOD_SIFRA = 41102, KOD_NOVI_NAZIV = 41103, KOD_USLUZNA = 41104,
                         KOD_CENA = 41105, KOD_NAB_CENA = 41106, KOD_VIKEND = 41107;

    QStackedWidget* Notebook1 = nullptr;
    // List page.
    QLineEdit* Edit4 = nullptr;          // name filter
    QLineEdit* Edit5 = nullptr;          // code filter
    QTableView* DBGrid3 = nullptr;
    QPushButton* SpeedButton26 = nullptr;   // choose
    QPushButton* SpeedButton23 = nullptr;   // "Pregled"
    QPushButton* SpeedButton16 = nullptr;   // "Unos"
    QPushButton* GradBtn14 = nullptr;       // close
    QPushButton* GradBtnT = nullptr;        // on-screen keyboard
    // Quick entry page.
    QLineEdit* Edit1 = nullptr;          // "Naziv"
    QRadioButton* RadioGroup2_Artikal = nullptr;
    QRadioButton* RadioGroup2_Sirovina = nullptr;
    QList<QRadioButton*> RadioGroup1;    // "Kom", "L", "Kg", "gr"
    QLineEdit* CalcEdit2 = nullptr;      // "Usluzna kolicina"
    QLineEdit* CalcEdit3 = nullptr;      // "Cena"
    QLineEdit* CalcEdit4 = nullptr;      // "Nabavna Cena"
    QLineEdit* CalcEdit5 = nullptr;      // "Vikend Cena"
    QPushButton* OPCIJA24 = nullptr;     // "Snimi"
    QPushButton* OPCIJA25 = nullptr;     // "Otkazi"

public slots:
    void SpeedButton26Click();
    void SpeedButton23Click();
    void SpeedButton16Click();
    void OPCIJA24Click();
    void OPCIJA25Click();
    void RadioGroup1Click(const QString& jm);
    void ucitaj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fokus(QLineEdit* polje);
    QString jm() const;

    QSqlDatabase m_db;
    ArtikliIzborPosao::Mod m_mod;
    SkupModel* m_model = nullptr;
    SkupFilter* m_filter = nullptr;
    std::optional<ArtikliIzborPosao::Artikal> m_izbor;
    Kljuc m_kljuc = Kljuc::Nijedan;
};
