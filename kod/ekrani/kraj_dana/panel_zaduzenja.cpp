/*
 * Builds the takings panel and looks up the totals for a staff code. Keypad digits are appended to
 * the masked code field. Any change of its text, a "Potvrdi" press, Enter, or a change of the
 * shown page's date calls ucitaj. ucitaj reads ZaduzenjeKonobaraPosao for the current page (0
 * waiter, 1 driver) and then either fills that page's labels in Zaduzenje or hides its totals.
 * Before each showing, pripremi empties the code and sets both days to today without starting a
 * lookup.
 */
#include "kod/ekrani/kraj_dana/panel_zaduzenja.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/kraj_dana/zaduzenje_konobara_posao.h"
#include "platforma/formati.h"
#include "platforma/sat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace FRacunPomoc;

namespace {

const QString NASLOV_KONOBAR = QStringLiteral("Zaduženje konobara");
const QString NASLOV_VOZAC = QStringLiteral("Zaduženje vozača");

} // namespace

PanelZaduzenja::PanelZaduzenja(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel35",
                 QStringLiteral("#Panel35 { background: #eef2f6; border: 2px solid #2f4f6f; border-radius: 8px; }"));
    // The width is fixed, and TFRacun::OPCIJA33Click uses it to place the panel against the right
    // edge of the map.
    setFixedSize(440, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(6);
    Label35 = natpis(this, "Label35", NASLOV_KONOBAR, 16, true);
    v->addWidget(Label35);

    Panel26 = panel(this, "Panel26");
    auto* izbor = new QHBoxLayout(Panel26);
    izbor->setContentsMargins(0, 0, 0, 0);
    GradBtn9 = dugme(Panel26, "GradBtn9", QStringLiteral("Konobar"), 120, 44);
    GradBtn60 = dugme(Panel26, "GradBtn60", QStringLiteral("Vozač"), 120, 44);
    izbor->addWidget(GradBtn9);
    izbor->addWidget(GradBtn60);
    v->addWidget(Panel26);

    // The code, masked, and who it names.
    Edit10 = new QLineEdit(this);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    // The code is masked because, with a lookup on every keystroke, the totals show while it is
    // being typed.
    Edit10->setEchoMode(QLineEdit::Password);
    Edit10->setMaxLength(20);
    Edit10->setMinimumHeight(40);
    Edit10->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
    v->addWidget(Edit10);
    DBText17 = natpis(this, "DBText17", QString(), 14, true);
    v->addWidget(DBText17);

    // The keypad: digits, "Ponisti", "Potvrdi".
    const QStringList imena{QStringLiteral("Button4"), QStringLiteral("GradBtn1"), QStringLiteral("GradBtn2"),
                            QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"), QStringLiteral("GradBtn5"),
                            QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"), QStringLiteral("GradBtn8"),
                            QStringLiteral("GradBtn11")};
    GradBtn10 = dugme(this, "GradBtn10", QStringLiteral("Ponisti"), 80, 56, QStringLiteral("font: bold 10pt 'Verdana';"));
    PotvrdiZaduzenje = dugme(this, "PotvrdiZaduzenje", QStringLiteral("Potvrdi"), 80, 56,
                             QStringLiteral("font: bold 10pt 'Verdana';"));
    QList<QPushButton*> b;
    // Lays out the digit keys named in `imena` together with GradBtn10 and PotvrdiZaduzenje. Each
    // digit key calls Button4Click with its digit. The keys created are returned in `b`.
    QGridLayout* tasteri = Dodir::brojcanik(this, imena, [this](const QString& c) { Button4Click(c); }, 80, 56,
                                            GradBtn10, PotvrdiZaduzenje, &b);
    tasteri->setSpacing(4);
    for (QPushButton* t : b)
        t->setFocusPolicy(Qt::NoFocus);
    v->addLayout(tasteri);

    // The two pages: a waiter's and a driver's totals with their days.
    Notebook8 = new QStackedWidget(this);
    Notebook8->setObjectName(QStringLiteral("Notebook8"));
    // Builds one page of Notebook8: a date field above a grid of total labels. `k` is both the
    // page index (0 waiter, 1 driver) and the row of Zaduzenje that the page fills.
    const auto strana = [this](int k, const char* imeStrane, const char* imePanela, const char* imeDatuma,
                               QDateEdit*& datum, QWidget*& rezultat) {
        QWidget* s = panel(Notebook8, imeStrane);
        auto* sv = new QVBoxLayout(s);
        sv->setContentsMargins(0, 0, 0, 0);
        datum = new QDateEdit(s);
        datum->setObjectName(QString::fromLatin1(imeDatuma));
        Dodir::kalendar(datum);
        datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        datum->setMinimumHeight(40);
        datum->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
        sv->addWidget(datum);
        rezultat = panel(s, imePanela);
        auto* g = new QGridLayout(rezultat);
        const QStringList natpisi{QStringLiteral("Gotovina :"), QStringLiteral("Kartica :"), QStringLiteral("Ček :"),
                                  QStringLiteral("Ukupno :"), QStringLiteral("Kusur :")};
        const char* const kolone[] = {"BELO", "KART", "CEKK", "UK", "KUSUR"};
        // The waiter's page has four rows (cash, card, cheque, total), and only the driver's page
        // gets the fifth row, Kusur. As a result Zaduzenje[0][4] stays null, and ucitaj checks for
        // that.
        const int redova = k == 0 ? 4 : 5;
        for (int r = 0; r < redova; ++r) {
            g->addWidget(natpis(rezultat, "", natpisi.at(r), 14), r, 0);
            QLabel* iznos = natpis(rezultat, "", QString(), 14, true);
            // The name is the column plus the page number counted from 1. For example, k = 1 and r
            // = 4 give "KUSUR2".
            iznos->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kolone[r])).arg(k + 1));
            iznos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(iznos, r, 1);
            Zaduzenje[k][r] = iznos;
        }
        sv->addWidget(rezultat);
        sv->addStretch(1);
        Notebook8->addWidget(s);
    };
    strana(0, "TabSheet1", "Panel37", "DateEdit1", DateEdit1, Panel37);
    strana(1, "TabSheet2", "Panel41", "DateEdit2", DateEdit2, Panel41);
    v->addWidget(Notebook8, 1);
    // The panel starts hidden, and TFRacun::OPCIJA33Click shows it.
    hide();

    connect(GradBtn10, &QPushButton::clicked, this, &PanelZaduzenja::GradBtn10Click);
    connect(PotvrdiZaduzenje, &QPushButton::clicked, this, &PanelZaduzenja::PotvrdiZaduzenjeClick);
    connect(Edit10, &QLineEdit::returnPressed, this, &PanelZaduzenja::PotvrdiZaduzenjeClick);
    connect(GradBtn9, &QPushButton::clicked, this, &PanelZaduzenja::GradBtn9Click);
    connect(GradBtn60, &QPushButton::clicked, this, &PanelZaduzenja::GradBtn60Click);
    // textChanged fires on every digit, so the lookup runs on each keystroke. A partial code that
    // names no one simply hides the totals.
    connect(Edit10, &QLineEdit::textChanged, this, &PanelZaduzenja::Edit10Change);
    connect(DateEdit1, &QDateEdit::dateChanged, this, &PanelZaduzenja::DateEdit1Change);
    connect(DateEdit2, &QDateEdit::dateChanged, this, &PanelZaduzenja::DateEdit2Change);
}

void PanelZaduzenja::postaviVozace(bool vozaci)
{
    // The height is also set to 0, not only hidden, so that the layout leaves no space for the
    // switch.
    Panel26->setFixedHeight(vozaci ? 50 : 0);
    Panel26->setVisible(vozaci);
    // When drivers are not used, a panel left on the driver's page returns to the waiter's page.
    if (!vozaci && Notebook8->currentIndex() != 0)
        GradBtn9Click();
}

void PanelZaduzenja::pripremi()
{
    Edit10->clear();
    Edit10->setFocus();
    Panel37->hide();
    Panel41->hide();
    // The blockers stop the two setDate calls from firing DateEdit1Change and DateEdit2Change,
    // which would otherwise start a lookup.
    const QSignalBlocker b1(DateEdit1), b2(DateEdit2);
    DateEdit1->setDate(Sat::danas());
    DateEdit2->setDate(Sat::danas());
}

void PanelZaduzenja::Button4Click(const QString& cifra)
{
    // setText emits textChanged, so every keypad press also runs Edit10Change and a lookup.
    Edit10->setText(Edit10->text() + cifra);
}

void PanelZaduzenja::GradBtn10Click()
{
    Edit10->clear();
    Edit10->setFocus();
}

void PanelZaduzenja::GradBtn9Click()
{
    Notebook8->setCurrentIndex(0);
    Label35->setText(NASLOV_KONOBAR);
    // If the field held a code, clearing it runs ucitaj with an empty code, which hides the totals
    // of the page just opened.
    Edit10->clear();
}

void PanelZaduzenja::GradBtn60Click()
{
    Notebook8->setCurrentIndex(1);
    Label35->setText(NASLOV_VOZAC);
    Edit10->clear();
}

// Every change of the code looks it up: the totals of the one it names
// show at once, and go when it names no one.
void PanelZaduzenja::Edit10Change()
{
    ucitaj();
}

void PanelZaduzenja::PotvrdiZaduzenjeClick()
{
    ucitaj();
}

void PanelZaduzenja::DateEdit1Change()
{
    // Each date reacts only while its own page is shown, since ucitaj reads the date of the
    // current page.
    if (Notebook8->currentIndex() == 0)
        ucitaj();
}

void PanelZaduzenja::DateEdit2Change()
{
    if (Notebook8->currentIndex() == 1)
        ucitaj();
}

void PanelZaduzenja::ucitaj()
{
    const int k = Notebook8->currentIndex();
    QWidget* rezultat = k == 0 ? Panel37 : Panel41;
    const QDate dan = (k == 0 ? DateEdit1 : DateEdit2)->date();
    // `z` stays empty when the code is empty, when the code names no one, or when the read inside
    // Ekran::citaj fails. In every one of these cases the name and the totals are cleared below.
    std::optional<ZaduzenjeKonobaraPosao::Zaduzenje> z;
    // An empty code skips the database read entirely.
    if (!Edit10->text().isEmpty())
        Ekran::citaj(this, [&] {
            z = ZaduzenjeKonobaraPosao::ucitaj(
                DM->veza(), k == 0 ? ZaduzenjeKonobaraPosao::Ko::Konobar : ZaduzenjeKonobaraPosao::Ko::Vozac,
                Edit10->text(), dan);
        });
    if (!z) {
        DBText17->clear();
        rezultat->hide();
        return;
    }
    DBText17->setText(z->ime);
    const double iznosi[] = {z->gotovina, z->kartica, z->cek, z->ukupno, z->kusur};
    // On the waiter's page (k = 0) the fifth label is null, so only four totals are written and
    // z->kusur is not shown.
    for (int r = 0; r < 5; ++r)
        if (Zaduzenje[k][r])
            Zaduzenje[k][r]->setText(Formati::dveDecimale(iznosi[r]));
    rezultat->show();
}
