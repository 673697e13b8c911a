#pragma once
// The small builders and helpers the turnover, stock and day-report parts of
// the end-of-day screen share (kod_fkrajdana_pregledi, _lager, _izvestaji).

#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi.h"
#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracuni_www.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana_strane.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/dokumenti/kod_fprodato_www.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"
#include "kod/posao/veze/email_posao.h"
#include "kod/posao/kraj_dana/fp_izvestaji.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/kraj_dana/pregledi_posao.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/boje.h"
#include "platforma/formati.h"
#include "platforma/sat.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace PreglediStrane {


// Codes of the on-screen keyboard for the filter fields of these pages.
inline constexpr int KOD_EDIT38 = 1901, KOD_EDIT40 = 1902, KOD_EDIT7 = 1903, KOD_EDIT8 = 1904, KOD_EDIT5 = 1905;
// The stock page's field for the agency's address.
inline constexpr int KOD_EDIT10 = 43461;

inline QString novac(const QVariant& v)
{
    return v.isNull() ? QString() : Formati::dveDecimale(v.toDouble());
}

template <typename T>
T* imenuj(T* w, const char* ime)
{
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

inline QDateEdit* datum(QWidget* r, const char* ime)
{
    QDateEdit* d = StraneKrajDana::datum(r, ime, 36);
    d->setMinimumDate(QDate(2010, 1, 1));
    d->setMaximumDate(QDate(2100, 12, 31));
    d->setDate(Sat::danas());
    return d;
}

inline QTimeEdit* vreme(QWidget* r, const char* ime, const QTime& t)
{
    auto* e = imenuj(new QTimeEdit(r), ime);
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->setTime(t);
    e->setMinimumHeight(40);
    return e;
}

inline QPushButton* dugme(QWidget* r, const char* ime, const QString& natpis, int sirina = 110, int visina = 44)
{
    return Dodir::dugme(r, QString::fromLatin1(ime), natpis, sirina, visina);
}

inline QTableView* mreza(QWidget* r, const char* ime, SkupModel*& model, SkupFilter*& filter, QObject* vlasnik)
{
    auto* g = imenuj(new QTableView(r), ime);
    model = new SkupModel(vlasnik);
    filter = new SkupFilter(vlasnik);
    filter->setSourceModel(model);
    Mreza::podesi(g, filter, true, Mreza::Podebljano::Uvek);
    return g;
}

// A radio group of these pages: keys of touch height.
inline QButtonGroup* izbor(QWidget* r, const char* ime, const QStringList& natpisi, QHBoxLayout* l)
{
    return StraneKrajDana::izbor(r, ime, natpisi, l, 36);
}

// A filter field with its "T" key for the on-screen keyboard.
inline QWidget* filterPolje(QWidget* r, const char* ime, QLineEdit*& polje, SkupFilter* filter, const QString& kolona,
                            int kod, Tastatura::Postavlja postavlja = Tastatura::Dugme)
{
    auto* red = new QWidget(r);
    auto* h = new QHBoxLayout(red);
    h->setContentsMargins(0, 0, 0, 0);
    polje = imenuj(new QLineEdit(red), ime);
    polje->setMinimumHeight(40);
    Mreza::filterPolje(polje, filter, kolona);
    Tastatura::registruj(kod, polje, 0, postavlja);
    auto* t = Dodir::dugme(red, QString::fromLatin1(ime) + QStringLiteral("_T"), QStringLiteral("T"), 44, 40);
    QObject::connect(t, &QPushButton::clicked, red, [kod] {
        TASTATURA = kod;
        TFTastatura::otvori();
    });
    h->addWidget(polje, 1);
    h->addWidget(t);
    return red;
}

// The selected row's column of a grid over a filter, invalid when none.
inline QVariant izabrano(QTableView* g, SkupFilter* f, SkupModel* m, const QString& kolona)
{
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return {};
    const int red = f->mapToSource(i).row();
    return m->skup().vrednost(red, kolona);
}

// Runs `rad` on the data module's connection, when there is one; a database
// error is shown over `r`.
template <class Rad> void naBazi(QWidget* r, Rad&& rad)
{
    if (!DM)
        return;
    Ekran::citaj(r, [&] { rad(DM->veza()); });
}

inline FpIzvestaji::Okruzenje okruzenje()
{
    const Podesavanja& p = PODESAVANJA();
    return {DM->veza(), p.BROJKASA.trimmed().toInt(), p.PUTANJA_FK, p.NEFISKALNI, p.RADNO_VREME};
}

inline void isporuka(const Isporuka& i, QWidget* r)
{
    if (!i.ok)
        Poruke::greska(i.greska, r);
}

} // namespace PreglediStrane
