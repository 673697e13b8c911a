#pragma once
// The building blocks of the sales screen and its panels: captions,
// finger-sized buttons, plain panels, the bill grids and their row colours.

#include "kod/baza/skup_model.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "platforma/formati.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace FRacunPomoc {

inline QLabel* natpis(QWidget* roditelj, const char* ime, const QString& tekst = QString(), int velicina = 0,
               bool podebljano = false)
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    if (velicina > 0) {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSize(velicina);
        f.setBold(podebljano);
        l->setFont(f);
    }
    return l;
}

inline QPushButton* dugme(QWidget* roditelj, const char* ime, const QString& tekst, int sirina, int visina,
                   const QString& stil = QString())
{
    QPushButton* b = Dodir::dugme(roditelj, QString::fromLatin1(ime), tekst, sirina, visina);
    b->setMinimumSize(sirina, visina);
    b->setMaximumSize(QWIDGETSIZE_MAX, visina);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(stil.isEmpty() ? QStringLiteral("font: bold 12pt 'Verdana';") : stil);
    return b;
}

// A panel's name and, when given, its style sheet with the background it draws.
inline void oblikujPanel(QWidget* w, const char* ime, const QString& stil = QString())
{
    w->setObjectName(QString::fromLatin1(ime));
    if (!stil.isEmpty()) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(stil);
    }
}

inline QWidget* panel(QWidget* roditelj, const char* ime, const QString& stil = QString())
{
    auto* w = new QWidget(roditelj);
    oblikujPanel(w, ime, stil);
    return w;
}

// An amount in para as the screen shows it.
inline QString pare(qint64 iznos)
{
    return Formati::dveDecimale(Formati::izPara(iznos));
}

inline void obojiPanel(QWidget* w, const QColor& boja)
{
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid #9a9a9a; border-radius: 6px; }")
                         .arg(w->objectName(), boja.name()));
}

// The bill grids' row colours; the full rule for the bill grid, the short
// one (not announced white, announced the round's colour) beside the map.
class BojeReda : public QStyledItemDelegate {
public:
    BojeReda(const SkupFilter* filter, const SkupModel* model, bool pun, QObject* roditelj)
        : QStyledItemDelegate(roditelj), m_filter(filter), m_model(model), m_pun(pun) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indeks) const override
    {
        QStyledItemDelegate::initStyleOption(o, indeks);
        const int red = m_filter->mapToSource(indeks).row();
        const Skup& s = m_model->skup();
        const int sank = s.vrednost(red, QStringLiteral("Sank")).toInt();
        const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
        QColor boja;
        if (m_pun)
            boja = OtvoreniSto::bojaReda(sank, tura, s.vrednost(red, QStringLiteral("Cena")).toDouble(),
                                         s.vrednost(red, QStringLiteral("StaraCena")).toDouble());
        else if (sank == 0)
            boja = Qt::white;
        else if (sank == 1)
            boja = OtvoreniSto::bojaTure(tura, false).value_or(QColor());
        if (boja.isValid())
            o->backgroundBrush = boja;
        if (m_pun && (o->state & QStyle::State_Selected) && OtvoreniSto::podebljan(sank))
            o->font.setBold(true);
    }

private:
    const SkupFilter* m_filter;
    const SkupModel* m_model;
    bool m_pun;
};

// Columns of the bill grids, in the order they show, with their widths
// (0: the article's name takes what is left).
struct Kolona {
    const char* ime;
    int sirina;
};
inline const QList<Kolona> KOLONE_RACUNA{{"ImeRobe", 0}, {"Kolicina", 58}, {"Cena", 92}, {"UKP", 102},
                                  {"Tura", 54}, {"Gost", 96}};
inline const QList<Kolona> KOLONE_UZ_MAPU{{"ImeRobe", 0}, {"Kolicina", 44}, {"UKP", 78}};

inline void prikaziKolone(QTableView* v, const SkupModel* m, const QList<Kolona>& kolone)
{
    QHeaderView* h = v->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString& ime = m->skup().kolone().at(c);
        v->setColumnHidden(c, std::none_of(kolone.begin(), kolone.end(), [&](const Kolona& k) {
            return ime.compare(QLatin1String(k.ime), Qt::CaseInsensitive) == 0;
        }));
    }
    for (int i = 0; i < kolone.size(); ++i) {
        const int c = m->kolona(QString::fromLatin1(kolone.at(i).ime));
        if (c < 0)
            continue;
        h->moveSection(h->visualIndex(c), i);
        if (kolone.at(i).sirina > 0) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, kolone.at(i).sirina);
        } else {
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

inline QTableView* mrezaRacuna(QWidget* roditelj, const char* ime, int visinaReda, int slova)
{
    auto* v = new QTableView(roditelj);
    v->setObjectName(QString::fromLatin1(ime));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(visinaReda);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setHighlightSections(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setWordWrap(false);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(slova);
    v->setFont(f);
    v->setStyleSheet(QStringLiteral("QTableView { gridline-color: #c8c8c8; selection-background-color: #1e5aa0; }"
                                    "QHeaderView::section { font: bold %1pt 'Verdana'; padding: 4px; }")
                         .arg(slova - 1));
    return v;
}

// A list filtered by a column as the text is typed: letter case ignored,
// the text taken literally; an empty text shows every row.
inline void filtriraj(SkupFilter* f, const QString& kolona, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        f->ukloniFilter();
    else
        f->postaviFilter(kolona, t, SkupFilter::Nacin::Sadrzi);
}

} // namespace FRacunPomoc
