#pragma once
// The issued-bills screen ("Izdati računi"): the bills with their items,
// search fields, and "Ponovi račun", the re-issue of the selected bill's
// fiscal receipt (IzdatiRacuniPosao).  The bills are read a page at a time,
// the newest first, more as the list scrolls to its end; the search (read
// once the typing pauses) and a title tap's order are the server's.  The
// search fields are typed by the on-screen keyboard (their "T"), the list
// scrolls a page by "▲" and "▼" and by a drag of the finger.  One instance,
// borderless, shown modally and hidden again on "Završi".  The repeat limit is lifted
// by the administrator's password typed on the screen.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/dokumenti/izdati_racuni_posao.h"
#include "kod/uredjaj/ct/ct.h"

#include <QHash>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class SkupFilter;
class SkupModel;

class TFIzdatiRacun : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFIzdatiRacun(QWidget* parent = nullptr);
    ~TFIzdatiRacun() override;

    // The one instance (created on first use).
    static TFIzdatiRacun* instanca(QWidget* parent = nullptr);
    // Reloads the list from `db` (with `bezNule` the bills of total 0 are
    // left out from now on), moves to the last bill (the newest, the list's
    // first row) and shows the screen modally.
    static void otvori(QWidget* parent, const QSqlDatabase& db, bool bezNule);
    // The same without showing it.
    void pripremi(const QSqlDatabase& db, bool bezNule);

    QLabel* Label1 = nullptr;          // "Izdati računi"
    QLabel* Label10 = nullptr;         // status, drag handle
    QLabel* Label55 = nullptr;         // the maker's web page
    QTableView* DBGrid4 = nullptr;     // bills
    QTableView* DBGrid5 = nullptr;     // items
    QPushButton* OPCIJA13 = nullptr;   // "Ponovi račun"
    QPushButton* GradBtn12 = nullptr;  // "Završi"
    QLineEdit *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr;
    QCheckBox* CheckBox1 = nullptr;    // "Na čekanju"
    QWidget* Panel3 = nullptr;         // filter panel; a double click leaves out bills of total 0
    QLineEdit* EditLozinka = nullptr;  // the administrator's password (repeat limit)
    QPushButton* TastaturaLozinka = nullptr;
    QPushButton* OtkljucajLimit = nullptr;
    QTimer* Timer1 = nullptr;
    // The on-screen keyboard of each search field.
    QPushButton *TastaturaDatum = nullptr, *TastaturaUkupno = nullptr, *TastaturaKonobar = nullptr;
    // The list a page up and down.
    QPushButton *StranaGore = nullptr, *StranaDole = nullptr;

    bool otkljucano() const { return m_otkljucano; }

public slots:
    void OPCIJA13Click();
    void GradBtn12Click();
    void CheckBox1Click();
    void Panel3DblClick();
    void OtkljucajLimitClick();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // False when nothing was read (a read that failed, an order refused).
    bool ucitaj(int naRacun, bool noviRed = false);
    void dopuni();
    void sortiraj(int kolona);
    void pokaziOdgovor(const Ct::Odgovor& o);
    void racunPromenjen();
    void strana(int smer);
    int izabrani() const;

    SkupModel* m_racuni;
    SkupFilter* m_racuniF;
    SkupModel* m_stavke;
    SkupFilter* m_stavkeF;
    QSqlDatabase m_db;
    IzdatiRacuniPosao::Pregled m_pregled;
    IzdatiRacuniPosao::Nastavak m_nastavak;   // where the list's next page starts
    QTimer* m_pretraga = nullptr;             // the search read once the typing pauses
    int m_generacija = 0;           // the database's generation the list was read with
    QHash<int, bool> m_opadajuce;   // a column's next tap sorts descending
    bool m_brisanje = false;        // the search fields being emptied
    bool m_otkljucano = false;
};
