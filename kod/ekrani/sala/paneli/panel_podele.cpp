/*
 * Implements the split panel beside the bill. It is closed at width 0 and opens at SIRINA, and
 * `otvoren` reads the width back. `ucitaj` loads a bill's split items through `QGrid_Podeli` into
 * `m_podela`, which is shown in DBGrid4, and prints their total. The tool buttons and the move
 * buttons are connected to the panel's members of the same purpose. The room page (Notebook7) is
 * opened only at height VISINA_SOBE and is otherwise 0. On it the room number is typed into Edit4
 * from its keypad, and each change looks up that room's open bill into Label90. After the move,
 * `prikaziSobu` puts the room's bill where the keypad was.
 */
#include "kod/ekrani/sala/paneli/panel_podele.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "platforma/pare.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

using namespace FRacunPomoc;

namespace {
constexpr int SIRINA = 305;        // open
constexpr int VISINA_SOBE = 275;   // the room page open
} // namespace

PanelPodele::PanelPodele(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel14", QStringLiteral("#Panel14 { background: #eef5ee; }"));
    // A width of 0 is the closed state that `otvoren()` tests.
    setFixedWidth(0);
    auto* p14 = new QVBoxLayout(this);
    auto* alati = new QHBoxLayout;
    OPCIJA102 = dugme(this, "OPCIJA102", QStringLiteral("Dodaj"), 64, 48);
    OPCIJA103 = dugme(this, "OPCIJA103", QStringLiteral("Vrati"), 64, 48);
    OPCIJA104 = dugme(this, "OPCIJA104", QStringLiteral("Ocisti "), 64, 48);
    OPCIJA105 = dugme(this, "OPCIJA105", QString(), 40, 48);
    OPCIJA105->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    for (QPushButton* b : {OPCIJA102, OPCIJA103, OPCIJA104})
        alati->addWidget(b);
    alati->addStretch(1);
    alati->addWidget(OPCIJA105);
    p14->addLayout(alati);
    m_podela = new SkupModel(this);
    // Quantities are shown with three decimals and line totals with two.
    m_podela->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_podela->postaviFormat(QStringLiteral("UKP"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    DBGrid4 = mrezaRacuna(this, "DBGrid4", 40, 10);
    DBGrid4->setModel(m_podela);
    // A double-click on an item does the same as "Vrati".
    connect(DBGrid4, &QTableView::doubleClicked, this, &PanelPodele::vrati);
    p14->addWidget(DBGrid4, 1);
    UKUPNO_PODELE = natpis(this, "UKUPNO_PODELE", QString(), 18, true);
    UKUPNO_PODELE->setAlignment(Qt::AlignRight);
    p14->addWidget(UKUPNO_PODELE);
    GradBtn48 = dugme(this, "GradBtn48", QStringLiteral("Na sto"), 120, 54);
    GradBtn12 = dugme(this, "GradBtn12", QStringLiteral("Na sobu"), 120, 54);
    auto* premesti = new QHBoxLayout;
    premesti->addWidget(GradBtn48);
    premesti->addWidget(GradBtn12);
    p14->addLayout(premesti);
    // The room page: the room number from its keypad, the room's open bill,
    // "Potvrdi" and, after the move, the room's bill.
    Notebook7 = panel(this, "Notebook7");
    // The room page is collapsed until `otvoriSobu` is called.
    Notebook7->setFixedHeight(0);
    auto* n7 = new QGridLayout(Notebook7);
    n7->setContentsMargins(0, 2, 0, 0);
    n7->setSpacing(4);
    n7->addWidget(natpis(Notebook7, "NaSobu", QStringLiteral("Prebaci na sobu"), 11, true), 0, 0);
    auto* soba = new QHBoxLayout;
    Edit4 = new QLineEdit(Notebook7);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMinimumHeight(40);
    // Room numbers have at most three digits, so both the keypad and typing stop there.
    Edit4->setMaxLength(3);
    Edit4->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    // A value of "0" means no open bill was found for the room.
    Label90 = natpis(Notebook7, "Label90", QStringLiteral("0"), 12, true);
    soba->addWidget(Edit4, 1);
    soba->addWidget(Label90);
    n7->addLayout(soba, 1, 0);
    m_tasteriSobe = new QWidget(Notebook7);
    auto* tasteri = new QGridLayout(m_tasteriSobe);
    tasteri->setContentsMargins(0, 0, 0, 0);
    tasteri->setSpacing(3);
    // Digits 1 to 9 fill a 3 × 3 block: 5 gives row (5-1)/3 = 1 and column (5-1)%3 = 1. Zero sits
    // at row 3, column 1, beside "Otkaži".
    for (int c = 0; c <= 9; ++c) {
        const QString cifra = QString::number(c);
        QPushButton* b = dugme(m_tasteriSobe, qPrintable(QStringLiteral("Button5_") + cifra), cifra, 60, 40);
        connect(b, &QPushButton::clicked, this, [this, cifra] { Button5Click(cifra); });
        if (c == 0)
            tasteri->addWidget(b, 3, 1);
        else
            tasteri->addWidget(b, (c - 1) / 3, (c - 1) % 3);
    }
    GradBtn46 = dugme(m_tasteriSobe, "GradBtn46", QStringLiteral("Otkaži"), 60, 40, QStringLiteral("font: bold 9pt 'Verdana';"));
    tasteri->addWidget(GradBtn46, 3, 0);
    n7->addWidget(m_tasteriSobe, 2, 0);
    // After the move the room's bill takes the keypad's place.
    m_sobaRacun = new SkupModel(this);
    DBGrid7 = new QTableView(Notebook7);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    pripremiMrezuSobe(DBGrid7, m_sobaRacun);
    DBGrid7->hide();
    // DBGrid7 shares the keypad's grid cell; `otvoriSobu` and `prikaziSobu` keep only one of them
    // visible.
    n7->addWidget(DBGrid7, 2, 0);
    GradBtn47 = dugme(Notebook7, "GradBtn47", QStringLiteral("Potvrdi"), 100, 44);
    n7->addWidget(GradBtn47, 3, 0);
    p14->addWidget(Notebook7);
    connect(GradBtn12, &QPushButton::clicked, this, &PanelPodele::naSobu);
    connect(GradBtn46, &QPushButton::clicked, this, &PanelPodele::GradBtn46Click);
    // Tapping the field or pressing Return clears it, so the next digits start a new number.
    Dodir::klik(Edit4, [this] { GradBtn46Click(); });
    connect(Edit4, &QLineEdit::returnPressed, this, &PanelPodele::GradBtn46Click);
    connect(OPCIJA102, &QPushButton::clicked, this, &PanelPodele::dodaj);
    connect(OPCIJA103, &QPushButton::clicked, this, &PanelPodele::vrati);
    connect(OPCIJA104, &QPushButton::clicked, this, &PanelPodele::ocisti);
    connect(OPCIJA105, &QPushButton::clicked, this, &PanelPodele::napusti);
    connect(GradBtn48, &QPushButton::clicked, this, &PanelPodele::naSto);
    connect(GradBtn47, &QPushButton::clicked, this, &PanelPodele::potvrdiSobu);
    // The room's bill is looked up again on every change of the text, including the clears.
    connect(Edit4, &QLineEdit::textChanged, this, &PanelPodele::Edit4Change);
}

bool PanelPodele::otvoren() const
{
    return maximumWidth() != 0;
}

void PanelPodele::otvori()
{
    // Reopening resets the room page, and the button label that `prikaziSobu` changes to
    // "Zatvori".
    setFixedWidth(SIRINA);
    Notebook7->setFixedHeight(0);
    GradBtn47->setText(QStringLiteral("Potvrdi"));
}

void PanelPodele::zatvori()
{
    setFixedWidth(0);
    Notebook7->setFixedHeight(0);
    // The model is reset only when it holds something, so a panel that is already empty is left as
    // it is.
    if (m_podela->rowCount() > 0 || m_podela->columnCount() > 0)
        m_podela->postavi(Skup());
    UKUPNO_PODELE->clear();
    Edit4->clear();
}

void PanelPodele::ucitaj(int racun)
{
    // The headers are set before loading, so the columns shown by `prikaziKolone` already carry
    // them.
    m_podela->postaviNaslov(QStringLiteral("ImeRobe"), QStringLiteral("Naziv"));
    m_podela->postaviNaslov(QStringLiteral("Kolicina"), QStringLiteral("Kol."));
    m_podela->postaviNaslov(QStringLiteral("UKP"), QStringLiteral("Ukupno"));
    Ekran::citaj(this, [&] {
        Upit q = Katalog::upit(QStringLiteral("QGrid_Podeli"));
        q.postavi(QStringLiteral("BD"), racun);
        m_podela->postavi(q.otvori(DM->veza()));
    });
    prikaziKolone(DBGrid4, m_podela, KOLONE_UZ_MAPU);
    const Skup& s = m_podela->skup();
    // The total is summed from the loaded rows with `Pare::zbirRedova`, converted by `izPara` and
    // shown with two decimals.
    UKUPNO_PODELE->setText(Formati::dveDecimale(Formati::izPara(Pare::zbirRedova(s))));
    // The last item is selected. If `kolona` returns a negative value for "ImeRobe", column 0 is
    // used instead.
    if (s.brojRedova() > 0)
        DBGrid4->setCurrentIndex(m_podela->index(s.brojRedova() - 1, std::max(0, m_podela->kolona(QStringLiteral("ImeRobe")))));
}

int PanelPodele::brojStavki() const
{
    return m_podela->rowCount();
}

int PanelPodele::tekucaStavka() const
{
    const QModelIndex i = DBGrid4->currentIndex();
    // Returns the selected row's "RBR", or 0 when no row is selected.
    return i.isValid() ? m_podela->skup().vrednost(i.row(), QStringLiteral("RBR")).toInt() : 0;
}

bool PanelPodele::sobaOtvorena() const
{
    // A height of 0 means the room page is closed.
    return Notebook7->maximumHeight() != 0;
}

// The split panel keeps its width: wider, the sales screen would no longer
// fit a 1280-pixel screen.
void PanelPodele::otvoriSobu()
{
    // Each opening starts empty: no number, Label90 back to "0", no room bill, and the keypad
    // shown.
    Notebook7->setFixedHeight(VISINA_SOBE);
    Edit4->clear();
    Label90->setText(QStringLiteral("0"));
    m_sobaRacun->postavi(Skup());
    DBGrid7->hide();
    m_tasteriSobe->show();
}

void PanelPodele::zatvoriSobu()
{
    Notebook7->setFixedHeight(0);
}

int PanelPodele::brojSobe() const
{
    // Empty or non-numeric text gives 0.
    return Edit4->text().trimmed().toInt();
}

void PanelPodele::osveziSobu()
{
    // The current number is looked up again, for example after a move has changed that room's
    // bill.
    Edit4Change(Edit4->text());
}

void PanelPodele::prikaziSobu(int racun)
{
    GradBtn47->setText(QStringLiteral("Zatvori"));
    m_tasteriSobe->hide();
    DBGrid7->show();
    prikaziRacunSobe(DBGrid7, m_sobaRacun, racun, this);
}

void PanelPodele::Button5Click(const QString& cifra)
{
    // The digit is inserted at the cursor; the 3-character limit drops any extras.
    Edit4->insert(cifra);
}

void PanelPodele::GradBtn46Click()
{
    Edit4->clear();
}

void PanelPodele::Edit4Change(const QString& tekst)
{
    std::optional<PremestanjePosao::RacunSobe> soba;
    // Empty text skips the read and leaves Label90 at 0.
    if (!tekst.trimmed().isEmpty()) {
        Ekran::citaj(this, [&] { soba = PremestanjePosao::racunSobe(DM->veza(), tekst.trimmed().toInt()); });
    }
    // If no open bill is found for the room, or the read fails, Label90 shows 0.
    Label90->setText(QString::number(soba ? soba->racun : 0));
}
