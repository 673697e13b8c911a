#pragma once
// What the back-office pages of the end-of-day screen share: the colours of
// their states, the page title that starts the outside program, and the
// small builders of their labels and date fields.

#include "platforma/boje.h"

#include <QColor>
#include <QLabel>
#include <QString>

class QButtonGroup;
class QDateEdit;
class QHBoxLayout;
class QTableView;
class TFKrajDana;

namespace StraneKrajDana {

inline const QColor CRVENA = Boje::izBgr(0x0000FF);
inline const QColor ZELENA = Boje::izBgr(0x008000);
inline const QColor TAMNO_CRVENA = Boje::izBgr(0x000080);

// A label's text colour.
void oboji(QLabel* l, const QColor& boja);

// A page's title picture: a double click starts the outside program
// (setting Dravun) for the administrator.
class Naslov : public QLabel {
public:
    Naslov(const QString& ime, const QString& tekst, TFKrajDana* f, QWidget* r);

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    TFKrajDana* m_f;
};

QLabel* natpis(QWidget* r, const char* ime, const QString& tekst = QString());

// A grid named for its unit.
QTableView* grid(QWidget* r, const char* ime);

// A date field with the calendar pop-up (touch tills have no keyboard).
QDateEdit* datum(QWidget* r, const char* ime, int visina = 34);

// A group of radio buttons `ime`_0, `ime`_1, ... with the captions, laid
// in `l`, the first checked; `visina` > 0 gives each its least height.
QButtonGroup* izbor(QWidget* r, const char* ime, const QStringList& natpisi, QHBoxLayout* l, int visina = 0);

} // namespace StraneKrajDana
