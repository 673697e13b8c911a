#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/zajednicko/mreza.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The side-dish list: open (the list under its search field, the field
// light yellow and empty) or closed (the search field only, white, with its
// grey hint).

namespace {

constexpr int VISINA_LISTE = 190;

// The list's row under the selection is drawn in bold.
class PodebljanIzbor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indeks) const override
    {
        QStyledItemDelegate::initStyleOption(o, indeks);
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

void TFRacun::izgradiPriloge(QWidget* roditelj, QVBoxLayout* l)
{
    DBText5 = natpis(roditelj, "DBText5", QString(), 11);
    DBText5->setWordWrap(true);
    Dodir::klik(DBText5, [this] { DBText5Click(); });
    Edit5 = new QLineEdit(roditelj);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setPlaceholderText(QStringLiteral("Unesite onpis priloga za artikal"));
    Edit5->setMinimumHeight(40);
    connect(Edit5, &QLineEdit::returnPressed, this, &TFRacun::Edit5Enter);
    connect(Edit5, &QLineEdit::textChanged, this, &TFRacun::Edit5Change);
    Dodir::klik(Edit5, [this] { Edit5Click(); });
    OPCIJA38 = dugme(roditelj, "OPCIJA38", QStringLiteral("Prilozi"), 110, 44);
    connect(OPCIJA38, &QPushButton::clicked, this, &TFRacun::OPCIJA38Click);
    m_prilozi = new SkupModel(this);
    m_prilozi->postaviNaslov(QStringLiteral("OpisPriloga"), QStringLiteral("Naziv"));
    m_priloziFilter = new SkupFilter(this);
    m_priloziFilter->setSourceModel(m_prilozi);
    DBGrid5 = mrezaRacuna(roditelj, "DBGrid5", 34, 11);
    DBGrid5->setModel(m_priloziFilter);
    DBGrid5->setItemDelegate(new PodebljanIzbor(DBGrid5));
    DBGrid5->setFixedHeight(VISINA_LISTE);
    connect(DBGrid5, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid5CellClick(m_priloziFilter->mapToSource(i).row()); });
    // Beside the search, shown with the list: first, prior, next, last.
    DBNavigator2 = Mreza::navigator(roditelj, QStringLiteral("DBNavigator2"), DBGrid5, {}, QSize(48, 44));
    auto* pretraga = new QHBoxLayout;
    pretraga->addWidget(Edit5, 1);
    pretraga->addWidget(DBNavigator2);
    pretraga->addWidget(OPCIJA38);
    l->addWidget(DBText5);
    l->addLayout(pretraga);
    l->addWidget(DBGrid5);

    // The keyboard's "Enter" on the search field saves a new entry too.
    Tastatura::prijaviPrilog(
        this,
        [this]() -> std::optional<Tastatura::Stavka> {
            if (zauzetoPrilozima() || m_pregled.prazan() || tekuciRed() < 0)
                return std::nullopt;
            return Tastatura::Stavka{izTekucegReda("RBR"), izTekucegReda("SifraRobe")};
        },
        [this](int rbr) {
            ucitajPriloge();
            ucitajRacun();
            idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
            prikaziNapomenu();
            Edit5->clear();
            naPoslednjiPrilog();
        });
    ZATVORI_PRILOG_PROC();
}

void TFRacun::OPCIJA38Click()
{
    if (Panel66) {
        Panel66->hide();
        Edit16->setText(QStringLiteral("0"));
        const QSignalBlocker b(Edit3);
        Edit3->clear();
        m_filter->ukloniFilter();
    }
    if (DBGrid5->isHidden())
        Edit5Click();
    else
        ZATVORI_PRILOG_PROC();
}

void TFRacun::Edit5Click()
{
    const bool bioZatvoren = DBGrid5->isHidden();
    DBGrid5->show();
    DBNavigator2->show();
    TASTATURA = 12;
    if (bioZatvoren) {
        Edit5->clear();
        izgledPretrage(Edit5, true);
    }
    Edit5->setFocus(Qt::MouseFocusReason);
}

void TFRacun::ZATVORI_PRILOG_PROC()
{
    if (!DBGrid5)
        return;
    DBGrid5->hide();
    DBNavigator2->hide();
    if (!Edit5->text().isEmpty())
        Edit5->clear();
    izgledPretrage(Edit5, false);
}

void TFRacun::naPoslednjiPrilog()
{
    const int n = m_priloziFilter->rowCount();
    if (n == 0)
        return;
    const QModelIndex i = m_priloziFilter->index(n - 1, std::max(0, m_prilozi->kolona(QStringLiteral("OpisPriloga"))));
    DBGrid5->setCurrentIndex(i);
    DBGrid5->scrollTo(i);
}
