#pragma once
// The reservation screen: the guest, date and time, table, number of guests
// and phone of a new reservation, the reservations of the list date, a
// filter by name, deletion.  One instance, created on first use; the sales
// screen's "Rezervacije" opens it and recolours its map when it closes.

#include "kod/ekrani/zajednicko/dodir.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;
class SkupFilter;
class SkupModel;

class TFRezervacije : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFRezervacije(QWidget* parent = nullptr);
    ~TFRezervacije() override;

    // The instance (created on first use with `parent`), ready to show:
    // entry fields reset, the list of today on its last row, no message.
    static TFRezervacije* pripremi(QWidget* parent);

    QLineEdit* Edit2 = nullptr;        // guest (14)
    QLineEdit* MaskEdit1 = nullptr;    // time "HH:mm"
    QLineEdit* Edit3 = nullptr;        // table (3 digits)
    QLineEdit* Edit4 = nullptr;        // guests (3 digits)
    QLineEdit* Edit6 = nullptr;        // phone (30)
    QDateEdit* DateEdit1 = nullptr;    // reservation date
    QWidget* Panel3 = nullptr;         // the list date's panel (disabled)
    QDateEdit* DateEdit2 = nullptr;    // list date
    QLineEdit* Edit5 = nullptr;        // name filter
    QLineEdit* Edit1 = nullptr;        // date-text filter (hidden)
    QLabel* Label52 = nullptr;         // message
    QTableView* DBGrid1 = nullptr;
    QPushButton* OPCIJA25 = nullptr;   // "Snimi"
    QPushButton* OPCIJA26 = nullptr;   // "Otkaži"
    QPushButton* OPCIJA27 = nullptr;   // "Obriši"
    QPushButton* GradBtn12 = nullptr;  // "Završi"
    QPushButton* OPCIJA24 = nullptr;   // "T"
    QTimer* Timer1 = nullptr;          // clears the message after 3 s

    // rbr of the list's current row, 0 when none.
    int tekucaRezervacija() const;
    SkupModel* model() const { return m_model; }

public slots:
    void OPCIJA25Click();
    void OPCIJA26Click();
    void OPCIJA27Click();
    void GradBtn12Click();
    void DateEdit1Change();
    void DateEdit2Change();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void otvoriListu();
    void poruka(const QString& tekst);

    SkupModel* m_model = nullptr;
    SkupFilter* m_filter = nullptr;
};

extern TFRezervacije* FRezervacije;
