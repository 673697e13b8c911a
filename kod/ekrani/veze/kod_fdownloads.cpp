/*
 * Shows a fixed list of report templates and libraries and downloads the chosen one from the file
 * server into the program's folder. A click on a row puts the file name into Label97. "Download"
 * hands Preuzimanje the server path "/ESIR/" plus that name, the local target, a completion
 * callback and a progress callback. While the transfer runs, zauzet disables the controls, and the
 * "Zatvori" button, the close box and Escape all do nothing; the completion callback enables the
 * controls again. One screen is shared through FDownloads, which instanca creates on the first
 * call.
 */
#include "kod/ekrani/veze/kod_fdownloads.h"

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/veze/preuzimanje_posao.h"
#include "kod/posao/veze/verzija.h"
#include "platforma/ekran/poruke.h"
#include "platforma/preuzeti_izvestaji.h"
#include "platforma/putanje.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

// Set by instanca on its first call; later calls return the same screen, and the parent passed to
// them is ignored.
TFDownloads* FDownloads = nullptr;

namespace {

// ime is both the name requested under "/ESIR/" on the server and the name of the file written
// into folder().
struct Fajl {
    const char* opis;
    const char* ime;
};

// The rows of StringGrid3 in this order; the number column shows the position plus one.
const Fajl FAJLOVI[] = {
    {"Prodato po stranici", "LRProdato_Stanica_SLIP.lrf"},
    {"Gotovinski - podaci", "LR_LPFR_Got_Racun.lrf"},
    {"Zaduzei sobu", "LRZaduzi_SOBU.lrf"},
    {"dll - api", "libeay32.dll"},
    {"dll - api", "ssleay32.dll"},
    {"Specifikacija racuna", "LR_SpecifikacijaRacuna.lrf"},
};

// Gives each label an object name, so it can be found by name like the designer-built controls.
QLabel* natpis(QWidget* roditelj, const char* ime, const QString& tekst = QString())
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    return l;
}

// Replaces the label's whole style sheet with the colour alone, so it is used only on Label147 and
// Label96, which have no other style; Label97's bold font would be lost.
void oboji(QLabel* l, const char* boja)
{
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(boja)));
}

} // namespace

TFDownloads::TFDownloads(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDownloads"));
    setWindowTitle(QStringLiteral("Downloads"));
    resize(558, 467);
    m_server = new FajlServer(this);
    m_preuzimanje = new Preuzimanje(m_server, this);

    auto* lay = new QVBoxLayout(this);
    StringGrid3 = new QTableWidget(this);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    StringGrid3->setColumnCount(3);
    StringGrid3->setHorizontalHeaderLabels({QStringLiteral("R.br."), QStringLiteral("Report"), QStringLiteral(".lfr")});
    StringGrid3->verticalHeader()->hide();
    // Rows 44 pixels high, to suit touch input.
    StringGrid3->verticalHeader()->setDefaultSectionSize(44);
    StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid3->setColumnWidth(0, 60);
    StringGrid3->setColumnWidth(1, 200);
    StringGrid3->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(StringGrid3, 1);

    lay->addWidget(natpis(this, "Label98", QStringLiteral("Preuzmi fajl :")));
    // Shows the chosen file name, which SpeedButton1Click reads back as the file to fetch.
    Label97 = natpis(this, "Label97");
    Label97->setStyleSheet(QStringLiteral("font: bold 12pt 'Verdana';"));
    lay->addWidget(Label97);
    Label96 = natpis(this, "Label96");
    Label96->setWordWrap(true);
    lay->addWidget(Label96);
    // The text is replaced by veza before the label is shown again; SpeedButton3Click hides it.
    Label147 = natpis(this, "Label147", QStringLiteral("is connected to internet"));
    lay->addWidget(Label147);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // It counts writes, not bytes.
    ProgressBar1->setRange(0, 1000000);
    ProgressBar1->hide();
    lay->addWidget(ProgressBar1);

    auto* dugmad = new QHBoxLayout;
    SpeedButton3 = Dodir::dugme(this, QStringLiteral("SpeedButton3"), QStringLiteral("Osvezi"), 140, 60);
    SpeedButton1 = Dodir::dugme(this, QStringLiteral("SpeedButton1"), QStringLiteral("Download"), 140, 60);
    OPCIJA26 = Dodir::dugme(this, QStringLiteral("OPCIJA26"), QStringLiteral("Zatvori"), 140, 60);
    dugmad->addWidget(SpeedButton3);
    dugmad->addWidget(SpeedButton1);
    dugmad->addStretch();
    dugmad->addWidget(OPCIJA26);
    lay->addLayout(dugmad);

    connect(SpeedButton3, &QPushButton::clicked, this, &TFDownloads::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFDownloads::SpeedButton1Click);
    connect(OPCIJA26, &QPushButton::clicked, this, &TFDownloads::OPCIJA26Click);
    // Only the row matters, because StringGrid3Click always reads the name from column 2.
    connect(StringGrid3, &QTableWidget::cellClicked, this, [this](int red, int) { StringGrid3Click(red); });
}

TFDownloads* TFDownloads::instanca(QWidget* roditelj)
{
    if (!FDownloads)
        FDownloads = new TFDownloads(roditelj);
    return FDownloads;
}

void TFDownloads::otvori(QWidget* roditelj)
{
    // Modal: returns only after the dialog is closed.
    instanca(roditelj)->exec();
}

QString TFDownloads::folder()
{
    return Putanje::preuzetiIzvestaji();
}

bool TFDownloads::preuzimaSe() const
{
    return m_preuzimanje->radi();
}

void TFDownloads::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous shows, such as a window restored by the system, do not refresh. No refresh
    // happens during a transfer either, because a refresh would clear Label96, where the progress
    // and result are written.
    if (!e->spontaneous() && !preuzimaSe())
        SpeedButton3Click();
}

void TFDownloads::SpeedButton3Click()
{
    // A refresh also clears the choice, so a file must be picked again before "Download".
    Label147->hide();
    Label97->clear();
    Label96->clear();
    // clearContents deletes the old items before new ones are placed in the same cells.
    StringGrid3->clearContents();
    StringGrid3->setRowCount(int(std::size(FAJLOVI)));
    for (int i = 0; i < int(std::size(FAJLOVI)); ++i) {
        StringGrid3->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        StringGrid3->setItem(i, 1, new QTableWidgetItem(QString::fromUtf8(FAJLOVI[i].opis)));
        StringGrid3->setItem(i, 2, new QTableWidgetItem(QString::fromUtf8(FAJLOVI[i].ime)));
    }
}

void TFDownloads::StringGrid3Click(int red)
{
    // A row without an item in column 2 leaves the previous choice in place.
    if (const QTableWidgetItem* it = StringGrid3->item(red, 2))
        Label97->setText(it->text());
}

void TFDownloads::veza(bool ima)
{
    Label147->setText(ima ? QStringLiteral("is connected") : QStringLiteral("no connection"));
    oboji(Label147, ima ? "#008000" : "red");
    Label147->show();
}

void TFDownloads::zauzet(bool da)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton3, OPCIJA26, StringGrid3})
        w->setEnabled(!da);
}

void TFDownloads::SpeedButton1Click()
{
    const QString ime = Label97->text();
    // The name is empty after a refresh until a row is clicked.
    if (ime.isEmpty()) {
        Poruke::obavesti(PORUKA_IZABERITE, this);
        return;
    }
    // For example, choosing libeay32.dll gives folder() + "/libeay32.dll" as the target.
    const QString cilj = folder() + QLatin1Char('/') + ime;
    // A non-empty return means the transfer was refused; then only a warning is shown and nothing
    // is disabled.
    const QString odbijeno = m_preuzimanje->preuzmi(
        QStringLiteral("/ESIR/") + ime, cilj,
        [this, ime](const Preuzimanje::Ishod& o) {
            // The controls are enabled again first, whatever the outcome.
            zauzet(false);
            veza(o.vrsta != Preuzimanje::Ishod::BezVeze);
            // Without a connection, only the connection label changes and Label96 keeps its last
            // text.
            if (o.vrsta == Preuzimanje::Ishod::BezVeze)
                return;
            if (!o.uRedu()) {
                oboji(Label96, "red");
                // Appended below the progress text, so the received size stays visible above the
                // result.
                Label96->setText(Label96->text() + QStringLiteral("\n\nNije preuzet : ") + ime);
                Poruke::greska(o.poruka, this);
                return;
            }
            oboji(Label96, "#008000");
            Label96->setText(Label96->text() + QStringLiteral("\n\nPreuzeli ste : ") + ime);
        },
        [this](qint64 pozicija) {
            // Each call adds one step to the bar and rewrites Label96 with the size received so
            // far.
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            Label96->setText(QStringLiteral("Downloaded so far: ") + Verzija::velicina(pozicija));
        });
    if (!odbijeno.isEmpty()) {
        Poruke::upozori(odbijeno, this);
        return;
    }
    // The controls are disabled only after preuzmi has accepted the transfer.
    zauzet(true);
}

void TFDownloads::OPCIJA26Click()
{
    if (!preuzimaSe())
        accept();
}

void TFDownloads::closeEvent(QCloseEvent* e)
{
    // The answer of a running transfer still has to land.
    if (preuzimaSe()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFDownloads::reject()
{
    // Escape comes through reject and is ignored while a transfer runs.
    if (!preuzimaSe())
        QDialog::reject();
}
