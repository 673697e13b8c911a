/*
 * Builds the bill panel's widgets once, in the constructor, and keeps them in public members for
 * the screen to fill and wire. The panel itself only passes taps on as signals: the waiter's
 * photo, a grid cell (turned from the filter's row into the model's row), a double click and a
 * round button. prikaziTure rebuilds the round buttons only when the list of rounds changes.
 * Otherwise it only moves the check to the selected round.
 */
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/ekrani/sala/paneli/panel_dostave.h"
#include "kod/ekrani/sala/paneli/panel_gosta.h"
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/ekrani/sala/paneli/panel_priloga.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace FRacunPomoc;

namespace {
// Passed to mrezaRacuna for the bill grid; the map-side grid passes 26 in the same place.
constexpr int VISINA_REDA = 36;
}

PanelRacuna::PanelRacuna(QWidget* roditelj, SkupModel* model, SkupFilter* filter) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel9");
    setFixedWidth(610);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);

    // Table, waiter, bill; quantity and discount of the next item.
    auto* info = new QHBoxLayout;
    info->addWidget(natpis(this, "Label19", QStringLiteral("Sto"), 14));
    BROJSTOLA = natpis(this, "BROJSTOLA", QString(), 26, true);
    info->addWidget(BROJSTOLA);
    info->addSpacing(10);
    Image11 = natpis(this, "Image11");
    // A tap on the photo is only re-emitted as slikaTapnuta; the panel does nothing else with it.
    Dodir::klik(Image11, [this] { emit slikaTapnuta(); });
    Image11->setFixedSize(52, 52);
    info->addWidget(Image11);
    KONOBAR = natpis(this, "KONOBAR", QString(), 17, true);
    // Stretch factor 1 gives KONOBAR the row's leftover width between the photo and the right-hand
    // column.
    info->addWidget(KONOBAR, 1);
    auto* desno = new QVBoxLayout;
    RACUN = natpis(this, "RACUN", QString(), 10);
    RACUN->setAlignment(Qt::AlignRight);
    KOLICINA = natpis(this, "KOLICINA", QString(), 12, true);
    POPUST = natpis(this, "POPUST", QString(), 12, true);
    auto* kp = new QHBoxLayout;
    kp->addStretch();
    kp->addWidget(natpis(this, "Label40", QStringLiteral("Kol:"), 11));
    kp->addWidget(KOLICINA);
    kp->addSpacing(10);
    kp->addWidget(natpis(this, "Label41", QStringLiteral("Popust %:"), 11));
    kp->addWidget(POPUST);
    desno->addWidget(RACUN);
    desno->addLayout(kp);
    info->addLayout(desno);
    l->addLayout(info);

    // Rounds.
    auto* ture = new QHBoxLayout;
    Panel13 = panel(this, "Panel13");
    Panel13->setFixedSize(44, 48);
    // White is the starting colour; nothing in this file changes it afterwards.
    obojiPanel(Panel13, Qt::white);
    ture->addWidget(Panel13);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFixedHeight(60);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The area is 60 px high for 52 px buttons and scrolls only sideways, so no vertical bar takes
    // room from the buttons.
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sadrzaj = new QWidget(ScrollBox1);
    auto* sl = new QHBoxLayout(sadrzaj);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(6);
    // The trailing stretch keeps the round buttons packed to the left; prikaziTure inserts each
    // new button before it.
    sl->addStretch(1);
    ScrollBox1->setWidget(sadrzaj);
    ture->addWidget(ScrollBox1, 1);
    Label22 = natpis(this, "Label22", QString(), 14, true);
    Label22->setStyleSheet(QStringLiteral("color: #c62828;"));
    ture->addWidget(Label22);
    l->addLayout(ture);

    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setPlaceholderText(QStringLiteral("Filter"));
    Edit3->setMinimumHeight(44);
    Edit3->setStyleSheet(QStringLiteral("QLineEdit { font: 14pt 'Verdana'; background: white; }"
                                        "QLineEdit:focus { background: #ffffe6; }"));
    l->addWidget(Edit3);

    Panel66 = new PanelCene(this);
    l->addWidget(Panel66);
    Panel48 = new PanelGosta(this);
    l->addWidget(Panel48);

    DBGrid1 = mrezaRacuna(this, "DBGrid1", VISINA_REDA, 12);
    DBGrid1->setModel(filter);
    // The delegate gets both the filter and the source model; the map-side panel builds the same
    // delegate with false where this passes true.
    DBGrid1->setItemDelegate(new BojeReda(filter, model, true, DBGrid1));
    // Clicks are reported as the model's row, not the view's. With the name filter narrowing the
    // grid, view row 0 can be model row 5, and mapToSource turns the one into the other.
    connect(DBGrid1, &QTableView::clicked, this,
            [this, filter](const QModelIndex& i) { emit redTapnut(filter->mapToSource(i).row()); });
    // The double click carries no row, unlike the single click.
    connect(DBGrid1, &QTableView::doubleClicked, this, &PanelRacuna::redDvaputTapnut);
    l->addWidget(DBGrid1, 1);

    auto* zbir = new QHBoxLayout;
    Label16 = natpis(this, "Label16", QStringLiteral("Br. art. : 0"), 12);
    Label98 = natpis(this, "Label98", QString(), 12, true);
    zbir->addWidget(Label16);
    zbir->addSpacing(12);
    zbir->addWidget(Label98);
    zbir->addStretch();
    zbir->addWidget(natpis(this, "Label20", QStringLiteral("Ukupno :"), 18, true));
    UKUPNO = natpis(this, "UKUPNO", QString(), 26, true);
    zbir->addWidget(UKUPNO);
    l->addLayout(zbir);
    DostavaRacuna = new PanelDostave(this, PanelDostave::Mesto::NaRacunu);
    l->addWidget(DostavaRacuna);

    // Side dishes: the note of the selected item, the search, the list.
    Prilozi = new PanelPriloga(this, l->spacing());
    // Prilozi gets this layout's spacing, 6 as set above.
    l->addWidget(Prilozi);

    // Deletion-password panel; open, it takes the side-dish row's place.
    Panel22 = new PanelLozinke(this);
    // While the password panel is open, the side-dish note, its search field and OPCIJA38 are
    // hidden. They show again when it closes, so the two panels share one row's height.
    connect(Panel22, &PanelLozinke::otvorenPromenjen, this, [this](bool otvoren) {
        // The casts to QWidget* give the braced list a single element type, which the range-for
        // over an initializer list needs.
        for (QWidget* w : {static_cast<QWidget*>(Prilozi->DBText5), static_cast<QWidget*>(Prilozi->Edit5),
                           static_cast<QWidget*>(Prilozi->OPCIJA38)})
            w->setVisible(!otvoren);
    });
    l->addWidget(Panel22);

    // Actions on the bill.
    auto* akcije = new QGridLayout;
    akcije->setSpacing(6);
    OPCIJA1 = dugme(this, "OPCIJA1", QStringLiteral("Nova tura"), 104, 64);
    OPCIJA3 = dugme(this, "OPCIJA3", QStringLiteral("Ceo sto"), 104, 64);
    OPCIJA4 = dugme(this, "OPCIJA4", QStringLiteral("Ukupno"), 104, 64);
    OPCIJA41 = dugme(this, "OPCIJA41", QStringLiteral("Ponovi"), 104, 64);
    OPCIJA8 = dugme(this, "OPCIJA8", QStringLiteral("Količina"), 104, 64);
    OPCIJA6 = dugme(this, "OPCIJA6", QStringLiteral("Popust"), 104, 64);
    OPCIJA43 = dugme(this, "OPCIJA43", QStringLiteral("Cena"), 104, 64);
    OPCIJA18 = dugme(this, "OPCIJA18", QStringLiteral("Gost"), 104, 64);
    OPCIJA23 = dugme(this, "OPCIJA23", QStringLiteral("T"), 104, 64);
    OPCIJA12 = dugme(this, "OPCIJA12", QStringLiteral("Šank"), 104, 70,
                     QStringLiteral("font: bold 15pt 'Verdana'; background: #1e5aa0; color: white;"));
    OPCIJA13 = dugme(this, "OPCIJA13", QStringLiteral("Naplata"), 104, 70,
                     QStringLiteral("font: bold 15pt 'Verdana'; background: #2e7d32; color: white;"));
    OPCIJA5 = dugme(this, "OPCIJA5", QStringLiteral("Vrati na stolove"), 200, 70,
                    QStringLiteral("font: bold 13pt 'Verdana'; background: #6d4c41; color: white;"));
    OPCIJA2 = dugme(this, "OPCIJA2", QStringLiteral("Storno"), 104, 64);
    OPCIJA7 = dugme(this, "OPCIJA7", QStringLiteral("Podeli račun"), 104, 64);
    GradBtn62 = dugme(this, "GradBtn62", QStringLiteral("Dostava"), 104, 64);
    akcije->addWidget(OPCIJA1, 0, 0);
    akcije->addWidget(OPCIJA3, 0, 1);
    akcije->addWidget(OPCIJA4, 0, 2);
    akcije->addWidget(OPCIJA41, 0, 3);
    akcije->addWidget(OPCIJA23, 0, 4);
    akcije->addWidget(OPCIJA8, 1, 0);
    akcije->addWidget(OPCIJA6, 1, 1);
    akcije->addWidget(OPCIJA43, 1, 2);
    akcije->addWidget(OPCIJA18, 1, 3);
    akcije->addWidget(OPCIJA2, 1, 4);
    akcije->addWidget(OPCIJA12, 2, 0);
    akcije->addWidget(OPCIJA13, 2, 1);
    // The grid has four rows; "Vrati na stolove", 200 px wide, spans three columns from column 2.
    akcije->addWidget(OPCIJA5, 2, 2, 1, 3);
    akcije->addWidget(OPCIJA7, 3, 0);
    akcije->addWidget(GradBtn62, 3, 1);
    l->addLayout(akcije);
    // "Gost" shows in round scope only.
    OPCIJA18->hide();
}

void PanelRacuna::prikaziTure(const QList<int>& ture, int izabrana)
{
    // Rebuilds when the rounds differ from the ones last shown, where the same numbers in another
    // order count as different, or when the button list is out of step with them. For example,
    // [1,2] then [1,2,3] rebuilds all three buttons, while [1,2] again keeps them and only moves
    // the check.
    if (ture != m_tureNaDugmadima || ture.size() != m_dugmadTura.size()) {
        // Deleting the buttons also takes them out of the layout; the trailing stretch stays.
        qDeleteAll(m_dugmadTura);
        m_dugmadTura.clear();
        m_tureNaDugmadima = ture;
        QWidget* sadrzaj = ScrollBox1->widget();
        auto* sl = static_cast<QHBoxLayout*>(sadrzaj->layout());
        for (const int t : ture) {
            auto* b = new QPushButton(QString::number(t), sadrzaj);
            b->setObjectName(QStringLiteral("btn_%1").arg(t));
            b->setFixedSize(58, 52);
            b->setCheckable(true);
            b->setAutoExclusive(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setCursor(Qt::PointingHandCursor);
            // A round with no colour from bojaTure gets white. The text turns white on colours
            // with lightness below 110, so the number stays readable on dark backgrounds.
            const QColor boja = OtvoreniSto::bojaTure(t, true).value_or(QColor(Qt::white));
            b->setStyleSheet(
                QStringLiteral("QPushButton { font: bold 16pt 'Verdana'; background: %1; border: 1px solid #777;"
                               " border-radius: 6px; color: %2; } QPushButton:checked { border: 3px solid #111; }")
                    .arg(boja.name(), boja.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black")));
            // t is captured by value, so each button emits its own round number.
            connect(b, &QPushButton::clicked, this, [this, t] { emit turaIzabrana(t); });
            // Inserting at count() - 1 puts each button before the stretch, so the buttons run
            // left to right in the order of ture.
            sl->insertWidget(sl->count() - 1, b);
            m_dugmadTura.append(b);
        }
    }
    // Auto-exclusive buttons do not uncheck by themselves.
    for (int i = 0; i < m_dugmadTura.size(); ++i) {
        QPushButton* b = m_dugmadTura[i];
        // Button i stands for m_tureNaDugmadima[i], so with izabrana 0, or a round that is not in
        // the list, every button ends unchecked.
        const bool izabran = m_tureNaDugmadima[i] == izabrana;
        if (b->isChecked() == izabran)
            continue;
        // Auto-exclusivity is switched off just for this one change, so a checked button can be
        // unchecked and a new one checked without depending on the group's own switching.
        b->setAutoExclusive(false);
        b->setChecked(izabran);
        b->setAutoExclusive(true);
    }
}
