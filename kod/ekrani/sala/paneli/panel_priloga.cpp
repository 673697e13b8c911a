/*
 * Builds the side-dish panel: the item's note, a search row (field, navigator, "Prilozi" button)
 * and a list of side dishes, and turns taps, Enter and typing into signals for the screen. The
 * list's rows come from the "QPrilog" query loaded into m_prilozi and are shown through m_filter,
 * so a grid row must be mapped back to a dataset row before anything reads it. Opening the list
 * shows the grid and navigator, and empties and restyles the search only if it was closed. Closing
 * hides them and brings back the grey style. The constructor leaves the panel closed.
 */
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/zajednicko/mreza.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace FRacunPomoc;

namespace {

// The list's fixed height in pixels, set on DBGrid5 in the constructor.
constexpr int VISINA_LISTE = 190;

// The list's row under the selection is drawn in bold.
class PodebljanIzbor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indeks) const override
    {
        QStyledItemDelegate::initStyleOption(o, indeks);
        // Either the selected flag or the focus flag makes the row bold, so the row the keyboard
        // stands on is bold as well.
        if (o->state & (QStyle::State_Selected | QStyle::State_HasFocus))
            o->font.setBold(true);
    }
};

void izgledPretrage(QLineEdit* e, bool otvoren)
{
    // A style sheet set again re-polishes the field: only on a change.
    const QString izgled = otvoren ? QStringLiteral("QLineEdit { background: #ffffe6; color: black; font: 9pt 'Verdana'; }")
                                   : QStringLiteral("QLineEdit { background: white; color: #808080; font: 8pt 'Verdana'; }");
    if (e->styleSheet() != izgled)
        e->setStyleSheet(izgled);
}

} // namespace

PanelPriloga::PanelPriloga(QWidget* roditelj, int razmak) : QWidget(roditelj)
{
    setObjectName(QStringLiteral("Prilozi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(razmak);
    DBText5 = natpis(this, "DBText5", QString(), 11);
    DBText5->setWordWrap(true);
    Dodir::klik(DBText5, [this] { emit napomenaTapnuta(); });
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setPlaceholderText(QStringLiteral("Unesite opis priloga za artikal"));
    Edit5->setMinimumHeight(40);
    connect(Edit5, &QLineEdit::returnPressed, this, &PanelPriloga::novi);
    connect(Edit5, &QLineEdit::textChanged, this, &PanelPriloga::pretraga);
    // A tap opens the list. Typing only goes out as pretraga; the panel does not filter by itself.
    Dodir::klik(Edit5, [this] { otvoriListu(); });
    OPCIJA38 = dugme(this, "OPCIJA38", QStringLiteral("Prilozi"), 110, 44);
    connect(OPCIJA38, &QPushButton::clicked, this, &PanelPriloga::prekidac);
    m_prilozi = new SkupModel(this);
    m_prilozi->postaviNaslov(QStringLiteral("OpisPriloga"), QStringLiteral("Naziv"));
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_prilozi);
    DBGrid5 = mrezaRacuna(this, "DBGrid5", 40, 11);
    DBGrid5->setModel(m_filter);
    DBGrid5->setItemDelegate(new PodebljanIzbor(DBGrid5));
    DBGrid5->setFixedHeight(VISINA_LISTE);
    // The grid's row is mapped through m_filter to the dataset's row: with a filter on, the first
    // row shown may be, say, row 5 of m_prilozi. prilog() expects that dataset row.
    connect(DBGrid5, &QTableView::clicked, this,
            [this](const QModelIndex& i) { emit izabran(m_filter->mapToSource(i).row()); });
    // Beside the search, shown with the list: first, prior, next, last.
    DBNavigator2 = Mreza::navigator(this, QStringLiteral("DBNavigator2"), DBGrid5, {}, QSize(48, 44));
    auto* red = new QHBoxLayout;
    red->addWidget(Edit5, 1);
    red->addWidget(DBNavigator2);
    red->addWidget(OPCIJA38);
    l->addWidget(DBText5);
    l->addLayout(red);
    l->addWidget(DBGrid5);
    // The panel starts closed: grid and navigator hidden, the search white with its grey hint.
    zatvoriListu();
}

void PanelPriloga::ucitaj()
{
    Ekran::citaj(this, [&] {
        Upit q = Katalog::upit(QStringLiteral("QPrilog"));
        m_prilozi->postavi(q.otvori(DM->veza()));
    });
    // Every column but OpisPriloga is hidden. This runs after each load, so it applies to the
    // columns the query returns.
    for (int c = 0; c < m_prilozi->columnCount(); ++c)
        DBGrid5->setColumnHidden(c, c != m_prilozi->kolona(QStringLiteral("OpisPriloga")));
    DBGrid5->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void PanelPriloga::filtriraj(const QString& tekst)
{
    FRacunPomoc::filtriraj(m_filter, QStringLiteral("OP_P"), tekst);
}

int PanelPriloga::prilog(int red) const
{
    // A row outside the dataset, including -1, gives 0, the value that stands for no entry.
    if (red < 0 || red >= m_prilozi->rowCount())
        return 0;
    return m_prilozi->skup().vrednost(red, QStringLiteral("rbr")).toInt();
}

void PanelPriloga::prikaziNapomenu(const QString& napomena)
{
    DBText5->setText(napomena);
}

void PanelPriloga::posleNovog()
{
    Edit5->clear();
    naPoslednji();
}

bool PanelPriloga::listaOtvorena() const
{
    return !DBGrid5->isHidden();
}

void PanelPriloga::otvoriListu()
{
    // Read before show(): the search is emptied only when the list really opens, so a second tap
    // while it is open keeps the typed text.
    const bool bioZatvoren = DBGrid5->isHidden();
    DBGrid5->show();
    DBNavigator2->show();
    TASTATURA = 12;
    if (bioZatvoren) {
        Edit5->clear();
        izgledPretrage(Edit5, true);
    }
    // The focus moves to the search, so typing goes there at once.
    Edit5->setFocus(Qt::MouseFocusReason);
}

void PanelPriloga::zatvoriListu()
{
    DBGrid5->hide();
    DBNavigator2->hide();
    // Cleared only when there is text. Clearing emits textChanged, which goes out as pretraga.
    if (!Edit5->text().isEmpty())
        Edit5->clear();
    izgledPretrage(Edit5, false);
}

void PanelPriloga::naPoslednji()
{
    const int n = m_filter->rowCount();
    if (n == 0)
        return;
    // The last row of the filtered view, in the OpisPriloga column, or in column 0 when kolona
    // gives a negative value. With 5 rows shown, the index is row 4.
    const QModelIndex i = m_filter->index(n - 1, std::max(0, m_prilozi->kolona(QStringLiteral("OpisPriloga"))));
    DBGrid5->setCurrentIndex(i);
    DBGrid5->scrollTo(i);
}
