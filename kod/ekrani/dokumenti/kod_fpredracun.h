#pragma once
// The pro-forma screen ("Predračun"): the list of pro-formas with their
// lines and notes ("Pregled"), and the entry page ("Unos") that creates a
// pro-forma line by line or adds lines to one chosen with "Izmena"; the
// printed pro-forma.  The work is PredracunPosao.  One instance,
// borderless, shown modally from the end-of-day screen.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/ljudi/partneri_posao.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>

class Izvestaj;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SkupFilter;
class SkupModel;

class TFPredRacun : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFPredRacun(QWidget* parent = nullptr);
    ~TFPredRacun() override;

    // The one instance (created on first use).
    static TFPredRacun* instanca(QWidget* parent = nullptr);
    // Shows the list page on `db` and the screen modally (the end-of-day
    // screen's "Predracun").
    static void otvori(QWidget* parent, const QSqlDatabase& db);
    // The same without showing it.
    void pripremi(const QSqlDatabase& db);

    // Keyboard codes of the fields.
    static constexpr int KOD_NAPOMENA = 43051, KOD_ARTIKAL = 43052, KOD_KOLICINA = 43053, KOD_STAVKE = 43054,
                         KOD_STAVKE_UNOSA = 43055, KOD_DATUM = 43056, KOD_IME = 43057;

    // The partner picker (TFPartneri::izaberi; tests answer it).
    std::function<std::optional<PartneriPosao::Izbor>(QWidget*)> izaberiPartnera;
    // The preview of a prepared pro-forma (IzvestajStampa::pregled; tests
    // read it).
    std::function<void(Izvestaj&)> pregled;

    QLabel* Image17 = nullptr;              // title, drag handle
    QPushButton* SpeedButton23 = nullptr;   // "Pregled"
    QPushButton* SpeedButton16 = nullptr;   // "Unos"
    QPushButton* SpeedButton43 = nullptr;   // "Izmena"
    QPushButton* SpeedButton17 = nullptr;   // "Storno"
    QPushButton* SpeedButton24 = nullptr;   // "Štampa"
    QPushButton* GradBtnT = nullptr;        // on-screen keyboard
    QPushButton* GradBtn12 = nullptr;       // "Završi"
    QStackedWidget* Notebook3 = nullptr;    // "Pregled", "Unos"
    // List page.
    QLineEdit *Edit25 = nullptr, *Edit26 = nullptr;   // date, name filters
    QTableView* DBGrid6 = nullptr;          // pro-formas
    QLineEdit* Edit23 = nullptr;            // line filter
    QTableView* DBGrid7 = nullptr;          // their lines
    QLineEdit* Edit1 = nullptr;             // "Napomena :"
    QPushButton* GradBtn17 = nullptr;       // saves the note
    // Entry page.
    QLabel* Label43 = nullptr;              // mode title
    QPushButton* GradBtn59 = nullptr;       // "Partner"
    QLabel *PARTSIFRA_N2 = nullptr, *PARTNAZIV_N2 = nullptr, *BROJ_RAC = nullptr;
    QLabel *LabelArtikal = nullptr, *LabelCena = nullptr;   // the current article
    QLineEdit* CalcEdit2 = nullptr;         // "Kolicina :"
    QLineEdit* Edit2 = nullptr;             // article filter
    QTableView* DBGrid2 = nullptr;          // articles
    QPushButton* OPCIJA86 = nullptr;        // "Snimi"
    QLineEdit* Edit24 = nullptr;            // line filter
    QTableView* DBGrid10 = nullptr;         // lines of the pro-forma on the page
    QLabel* LabelUkupno = nullptr;          // their total

    int unosPrijem() const { return m_unosprijem; }

public slots:
    void SpeedButton23Click();
    void SpeedButton16Click();
    void SpeedButton43Click();
    void OPCIJA86Click();
    void SpeedButton17Click();
    void SpeedButton24Click();
    void GradBtn59Click();
    void GradBtn17Click();
    void GradBtn12Click();

private:
    void ucitajSpisak(int rbr, bool poslednji);
    void predracunPromenjen();
    void ucitajUnos();
    void ucitajArtikle();
    void artikalPromenjen();
    void naslov(const QString& tekst, quint32 bgr);

    SkupModel *m_spisak, *m_stavke, *m_artikli, *m_unos;
    SkupFilter *m_spisakF, *m_stavkeF, *m_artikliF, *m_unosF;
    QSqlDatabase m_db;
    int m_unosprijem = 0;   // 0: "Snimi" creates a pro-forma; 1: adds to BROJ_RAC
    int m_broj = 0;         // the pro-forma on the entry page
    QString m_godina;
};
