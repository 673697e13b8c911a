#pragma once
// The web-delivery bills ("Izdati računi - Dostava www"): the bills of web
// orders with their items, type-to-filter fields, and "Artikli", the
// articles sold on web bills on the current bill's day (TFProdato_WWW).
// The work is DostavaWwwPosao.  One instance, borderless, shown modally
// from the end-of-day screen's menu.

#include "kod/ekrani/zajednicko/dodir.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SkupFilter;
class SkupModel;

class TFIzdatiRacuni_WWW : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFIzdatiRacuni_WWW(QWidget* parent = nullptr);
    ~TFIzdatiRacuni_WWW() override;

    static TFIzdatiRacuni_WWW* instanca(QWidget* parent = nullptr);
    // Loads the list, moves to the newest bill and shows the screen modally.
    static void otvori(QWidget* parent, const QSqlDatabase& db);
    // The same without showing it.
    void pripremi(const QSqlDatabase& db);

    // Keyboard codes of the filter fields.
    static constexpr int KOD_DATUM = 43058, KOD_UKUPNO = 43059, KOD_NAPLATIO = 43060;

    QLabel* Label1 = nullptr;          // title, drag handle
    QLabel* Label2 = nullptr;          // the current bill's date
    QLineEdit *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr;
    QTableView* DBGrid4 = nullptr;     // bills
    QTableView* DBGrid5 = nullptr;     // items
    QPushButton* GradBtnT = nullptr;   // on-screen keyboard
    QPushButton* GradBtn13 = nullptr;  // "Artikli"
    QPushButton* GradBtn12 = nullptr;  // "Završi"

public slots:
    void GradBtn13Click();
    void GradBtn12Click();

private:
    void ucitaj();
    void racunPromenjen();

    SkupModel *m_racuni, *m_stavke;
    SkupFilter *m_racuniF, *m_stavkeF;
    QSqlDatabase m_db;
};
