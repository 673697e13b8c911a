#pragma once
// Shared by the source files of one screen: its includes and the small
// helpers every section of it uses.

#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/dugmad_artikala.h"
#include "kod/uredjaj/hcp.h"
#include "kod/baza/katalog.h"
#include "kod/ekrani/naplata/kod_fdostava.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/kod_fkolicina.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/naplata/naplata.h"
#include "kod/posao/sala/podela_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/prilog_posao.h"
#include "kod/ekrani/sala/sank.h"
#include "kod/posao/sala/sank_posao.h"
#include "kod/baza/skup_model.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/sala/storno_posao.h"
#include "kod/posao/sala/unos_posao.h"
#include "kod/uredjaj/uredjaj_fajl.h"
#include "kod/posao/veze/verzija.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/ekran/izvestaj_stampa.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include <QAction>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QNetworkInterface>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace FRacunPomoc {


constexpr int NEAKTIVNOST_MS = 15000;
constexpr int VISINA_REDA = 36;
// The title of the warnings that refuse an action.
inline const QString NEDOZVOLJENO = QStringLiteral("Nedozvoljen operacija");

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

inline QWidget* panel(QWidget* roditelj, const char* ime, const QString& stil = QString())
{
    auto* w = new QWidget(roditelj);
    w->setObjectName(QString::fromLatin1(ime));
    if (!stil.isEmpty()) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(stil);
    }
    return w;
}

inline QString satMinut()
{
    return Sat::vreme().toString(QStringLiteral("HH:mm"));
}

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
    v->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 28px; }"));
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
        f->postaviFilter(kolona, t, SkupFilter::Nacin::SadrziBezVelicine);
}

// The first row whose columns hold the values; -1 when none does.
inline int prviRed(const Skup& s, std::initializer_list<std::pair<const char*, int>> uslovi)
{
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (std::all_of(uslovi.begin(), uslovi.end(), [&](const auto& u) {
                return s.vrednost(i, QString::fromLatin1(u.first)).toInt() == u.second;
            }))
            return i;
    }
    return -1;
}

// The first IPv4 address of this machine that is not the loopback one (the
// loopback one when there is no other).
inline QString adresaRacunara()
{
    QString povratna;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (!a.isLoopback())
            return a.toString();
        if (povratna.isEmpty())
            povratna = a.toString();
    }
    return povratna;
}

} // namespace FRacunPomoc
