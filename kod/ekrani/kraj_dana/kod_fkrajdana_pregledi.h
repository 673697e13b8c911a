#pragma once
// The end-of-day screen's turnover views (page "Promet_Datum_Vreme"), its
// stock page ("Lager", tab "TAB_Lager") and the day's report buttons of the
// bottom bar ("Promet operatera", "Vozači", "DPU", "Prodato na dan"; the
// switch Panel2).  Built into the screen by izgradiPreglede(); the work is
// PreglediPosao and IzvestajiPosao.

#include "kod/posao/kraj_dana/izvestaji_posao.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimeEdit;
class QTabWidget;
class SkupFilter;
class SkupModel;
class TFKrajDana;

// Builds both pages into `f`'s Notebook1 and wires the bottom bar.
void izgradiPreglede(TFKrajDana* f);

// Page "Promet_Datum_Vreme".
class StranaPrometa : public QWidget {
    Q_OBJECT
public:
    StranaPrometa(TFKrajDana* f, QWidget* strana);

    QStackedWidget* Notebook8 = nullptr;
    QStackedWidget* Notebook9 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label165 = nullptr;
    QPushButton *OPCIJA59 = nullptr, *OPCIJA60 = nullptr, *OPCIJA61 = nullptr, *OPCIJA107 = nullptr;
    QPushButton* OPCIJA44 = nullptr;   // "Stampaj"
    QDateEdit *DateEdit15 = nullptr, *DateEdit16 = nullptr, *DateEdit17 = nullptr, *DateEdit18 = nullptr,
              *DateEdit19 = nullptr, *DateEdit20 = nullptr, *DateEdit21 = nullptr, *DateEdit22 = nullptr;
    QTimeEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QPushButton *OPCIJA57 = nullptr, *OPCIJA58 = nullptr, *OPCIJA63 = nullptr, *OPCIJA64 = nullptr,
                *OPCIJA108 = nullptr;
    // DATUM_VREME
    QTableView* DBGrid35 = nullptr;
    QLineEdit* Edit38 = nullptr;
    QButtonGroup* RadioGroup11 = nullptr;
    // STOLOVI_SOBE
    QButtonGroup* RadioGroup2 = nullptr;
    QLabel* Label18 = nullptr;
    QStackedWidget *Notebook4 = nullptr, *Notebook5 = nullptr, *Notebook6 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QWidget* Panel36 = nullptr;
    QWidget* Panel37 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label180 = nullptr;
    QPushButton *OPCIJA68 = nullptr, *OPCIJA69 = nullptr, *OPCIJA70 = nullptr, *OPCIJA71 = nullptr;
    QPushButton *GradBtn46 = nullptr, *GradBtn47 = nullptr;
    QTableView *DBGrid2 = nullptr, *DBGrid40 = nullptr, *DBGrid41 = nullptr, *DBGrid42 = nullptr;
    QLineEdit *Edit7 = nullptr, *Edit8 = nullptr, *Edit40 = nullptr;
    // Page3
    QTableView *DBGrid20 = nullptr, *DBGrid21 = nullptr;
    QMenu* PopupMenu7 = nullptr;

    SkupModel *promet = nullptr, *stolovi = nullptr, *sto = nullptr, *artikli = nullptr, *stoloviArtikla = nullptr,
              *operateri = nullptr, *operaterDani = nullptr;
    SkupFilter *prometF = nullptr, *stoloviF = nullptr, *stoF = nullptr, *artikliF = nullptr,
               *stoloviArtiklaF = nullptr, *operateriF = nullptr, *operaterDaniF = nullptr;

public slots:
    void OPCIJA59Click();
    void OPCIJA60Click();
    void OPCIJA61Click();
    void OPCIJA107Click();
    void OPCIJA57Click();
    void OPCIJA58Click();
    void OPCIJA63Click();
    void OPCIJA108Click();
    void OPCIJA44Click();
    void RadioGroup11Click(int i);
    void RadioGroup2Click(int i);
    void CheckBox3Click();
    void OPCIJA68Click();
    void OPCIJA69Click();
    void OPCIJA70Click();
    void OPCIJA71Click();
    void Label19Click();
    void Button5Click(const QString& cifra);
    void GradBtn47Click();
    void ucitajSto();
    void ucitajStoloveArtikla();
    void ucitajOperateraPoDanima();
    void MenuItem24Click();
    void MenuItem25Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pogled(int dugme, int opseg, int lista, const QString& naslov, bool stampa);
    std::optional<PoslovniDan::Prozor> period(QDateEdit* od, QDateEdit* doDana);
    void javi(const QString& tekst);
    TFKrajDana* m_f;
    QString m_tt;   // TT: the table number kept while the keypad is open
};

// Tab "TAB_Lager" of the page "Lager".
class StranaLagera : public QWidget {
    Q_OBJECT
public:
    StranaLagera(TFKrajDana* f, QWidget* strana);

    QTabWidget* PageControl2 = nullptr;
    QWidget* Panel15 = nullptr;        // the title panels of the three tabs
    QWidget* Panel107 = nullptr;
    QWidget* Panel108 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QTableView* DBGrid8 = nullptr;
    QTableView* DBGrid9 = nullptr;
    QButtonGroup* RadioGroup8 = nullptr;
    QDateEdit* DateEdit38 = nullptr;
    QPushButton* OPCIJA32 = nullptr;   // "Stampaj"
    QPushButton* GradBtn20 = nullptr;  // "Šifarnik"
    QWidget* Panel46 = nullptr;
    QPushButton* GradBtn19 = nullptr;  // "Štampa"
    QPushButton* Label103 = nullptr;   // the agency's address; a press opens Panel50
    QWidget* Panel50 = nullptr;        // change of that address
    QLineEdit* Edit10 = nullptr;
    QPushButton *OPCIJA81 = nullptr, *OPCIJA82 = nullptr;   // save, cancel
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    SkupModel *lager = nullptr, *kartica = nullptr;
    SkupFilter *lagerF = nullptr, *karticaF = nullptr;
    bool samoPozitivno = false;

public slots:
    void ucitaj();
    void ucitajKarticu();
    void Panel15DblClick();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem13Click();
    void MenuItem3Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void GradBtn20Click();
    void Label103Click();
    void OPCIJA81Click();
    void OPCIJA82Click();

private:
    TFKrajDana* m_f;
};

// The bottom bar's report buttons.
class IzvestajiDana : public QObject {
    Q_OBJECT
public:
    explicit IzvestajiDana(TFKrajDana* f);
    QMenu* PopupMenu1 = nullptr;
    bool panel2Beo = false;   // Panel2 switched to white: the waiting variant

public slots:
    void OPCIJA24Click();
    void GradBtn27Click();
    void OPCIJA38Click();
    void MenuItem1Click();
    void MenuItem5Click();
    void MenuItem6Click();      // "Štampa - FP (HCP)"
    void MenuItem7Click();
    void MenuItem10Click();
    void Panel2Click();
    // Back to the plain operator report (every showing of the screen).
    void obicanIzvestaj();

private:
    using Priprema = std::function<IzvestajiPosao::Izlaz(const QSqlDatabase&, const PoslovniDan::Prozor&)>;
    std::optional<PoslovniDan::Prozor> prozor() const;
    // Prepares a report over the chosen day and previews it, or prints it
    // when `pregled` is false and it holds anything.
    void pokazi(const Priprema& priprema, bool pregled);
    TFKrajDana* m_f;
};

// Preview or print (on the till printer PRT_KASA) of a report the work read;
// messages over `roditelj`.
void prikaziIzvestaj(const IzvestajiPosao::Izlaz& i, bool pregled, QWidget* roditelj);
