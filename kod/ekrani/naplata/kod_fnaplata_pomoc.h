/*
 * Builds the widgets one screen's sections share, each with its object name and common look, and
 * fills a table of bill items. Every builder creates its widget as a child of the given parent, so
 * Qt deletes it together with that parent. The overlay starts hidden and takes the parent's size
 * at the moment it is built. tabelaStavki makes the four columns that popuni then fills, one row
 * per item.
 */
#pragma once
// Shared by the source files of one screen: its includes and the small
// helpers every section of it uses.

#include "kod/ekrani/naplata/kod_fnaplata.h"
#include "kod/baza/baza.h"
#include "kod/posao/naplata/cekanje_posao.h"
#include "kod/posao/naplata/dostava_posao.h"
#include "kod/uredjaj/hcp/hcp.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/sala/sank.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "kod/baza/skup_model.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/formati.h"
#include "platforma/pare.h"
#include "platforma/ekran/poruke.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace FNaplataPomoc {


inline QLabel* natpis(QWidget* roditelj, const QString& ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(ime);
    return l;
}

inline QFrame* panel(QWidget* roditelj, const QString& ime)
{
    auto* f = new QFrame(roditelj);
    f->setObjectName(ime);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The amount box shows two decimals and ranges from `od` to 10000000. It has no arrow buttons and
// is read-only unless the caller passes false.
inline QDoubleSpinBox* iznos(QWidget* roditelj, const QString& ime, double od, bool samoCitanje = true)
{
    auto* e = new QDoubleSpinBox(roditelj);
    e->setObjectName(ime);
    e->setDecimals(2);
    e->setRange(od, 10000000);
    e->setReadOnly(samoCitanje);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumHeight(44);
    e->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana';"));
    return e;
}

// A panel laid over the whole screen while it is open.
inline QFrame* prekrivac(QWidget* roditelj, const QString& ime)
{
    QFrame* f = panel(roditelj, ime);
    // The size is copied once from the parent's current rect, so a later resize of the parent does
    // not resize the panel.
    f->setGeometry(roditelj->rect());
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

inline QLineEdit* polje(QWidget* roditelj, const QString& ime)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setMinimumHeight(44);
    return e;
}

// The items' lines: name, quantity, price, amount.
inline void popuni(QTableWidget* t, const NaplataPosao::Stavke& stavke)
{
    // The row count is set first so that setItem can address every row. An empty list leaves the
    // table with zero rows.
    t->setRowCount(int(stavke.redovi.size()));
    for (int i = 0; i < stavke.redovi.size(); ++i) {
        const HcpStavka& s = stavke.redovi.at(i);
        // The last column comes from Pare::vrednost of price and quantity, converted back by
        // Formati::izPara and then shown with two decimals.
        const QStringList kolone{s.naziv, Formati::opsti(s.kolicina), Formati::dveDecimale(s.cena),
                                 Formati::dveDecimale(Formati::izPara(Pare::vrednost(s.cena, s.kolicina)))};
        // The table takes ownership of each new item. Columns follow the order of `kolone`, which
        // matches the header labels of tabelaStavki.
        for (int k = 0; k < kolone.size(); ++k)
            t->setItem(i, k, new QTableWidgetItem(kolone.at(k)));
    }
}

inline QTableWidget* tabelaStavki(QWidget* roditelj, const QString& ime)
{
    // The table starts with zero rows, and popuni sets the count. Only the name column stretches,
    // and no cell can be edited.
    auto* t = new QTableWidget(0, 4, roditelj);
    t->setObjectName(ime);
    t->setHorizontalHeaderLabels({QStringLiteral("Naziv"), QStringLiteral("Kolicina"), QStringLiteral("Cena"),
                                  QStringLiteral("Ukupno")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->verticalHeader()->hide();
    return t;
}

// First character of a setting ('\0' for an empty one).
inline QChar prvi(const QString& vrednost)
{
    // An empty setting gives a null QChar, so callers can compare the result without first
    // checking the length.
    return vrednost.isEmpty() ? QChar() : vrednost.at(0);
}

} // namespace FNaplataPomoc
