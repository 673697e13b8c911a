#pragma once
// The articles sold on web-delivery bills in one business day ("Prodato -
// Dostava www"), with a name filter and the A4 and slip prints.  The work
// is DostavaWwwPosao.  One instance, borderless, shown modally from the
// end-of-day screen's menu and from the web-delivery bills.

#include "platforma/skup.h"
#include "kod/ekrani/zajednicko/dodir.h"

#include <QDate>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class SkupFilter;
class SkupModel;

class TFProdato_WWW : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFProdato_WWW(QWidget* parent = nullptr);
    ~TFProdato_WWW() override;

    static TFProdato_WWW* instanca(QWidget* parent = nullptr);
    // Loads the articles of the business day `dan` (by R_VREME; another
    // setting leaves the list as it was), writes the day into Label1 and
    // shows the screen modally.
    static void otvori(QWidget* parent, const QSqlDatabase& db, const QDate& dan);
    // The same without showing it.
    void pripremi(const QSqlDatabase& db, const QDate& dan);

    static constexpr int KOD_NAZIV = 43061;

    QLabel* Label3 = nullptr;          // title, drag handle
    QLabel* Label1 = nullptr;          // the day
    QLineEdit* Edit39 = nullptr;       // name filter
    QTableView* DBGrid35 = nullptr;
    QPushButton* GradBtnT = nullptr;   // on-screen keyboard
    QPushButton* GradBtn13 = nullptr;  // "štampa"
    QPushButton* GradBtn12 = nullptr;  // "Završi"
    QMenu* PopupMenu1 = nullptr;       // "Štampa - A4", "Štampa - Pos print"

    const Skup& prodato() const;

public slots:
    void MenuItemA4Click();
    void MenuItemPosClick();
    void GradBtn12Click();

private:
    SkupModel* m_model;
    SkupFilter* m_filter;
    QSqlDatabase m_db;
};
