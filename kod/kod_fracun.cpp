/*
 * The sales program's main window. A stacked widget holds three pages: the lobby map of tables, a
 * start page that idle time switches to, and the open-bill page, which stays empty until
 * izgradiRacune builds it on the first claim of a table. A tap on a table reads its bill into
 * m_pregled and runs the waiter-code popup. The popup's outcome decides whether the table is
 * claimed, paid, delivered or cleared. State shared between methods lives mostly in STANJE() and
 * PODESAVANJA(): the scope SSEL, the bill RACUN, the table BROJSTOLA and the move mode
 * POMERI/PSTO. The database work goes to the *Posao helpers, and prikazi() turns the refresh flags
 * of their results into reloads.
 */
#include "kod/kod_fracun.h"

#include "kod/dugmad_artikala.h"
#include "kod/hcp.h"
#include "kod/katalog.h"
#include "kod/kod_fdostava.h"
#include "kod/kod_dm.h"
#include "kod/kod_fkolicina.h"
#include "kod/kod_ftastatura.h"
#include "kod/naplata.h"
#include "kod/podela_posao.h"
#include "kod/podesavanja.h"
#include "kod/premestanje_posao.h"
#include "kod/prilog_posao.h"
#include "kod/sank.h"
#include "kod/sank_posao.h"
#include "kod/skup_model.h"
#include "kod/stanje_prodaje.h"
#include "kod/storno_posao.h"
#include "kod/unos_posao.h"
#include "kod/uredjaj_fajl.h"
#include "kod/verzija.h"
#include "platforma/formati.h"
#include "platforma/ini.h"
#include "platforma/izvestaj.h"
#include "platforma/poruke.h"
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

int SERVISPOM = 0;
TFRacun* FRacun = nullptr;

namespace {

// Idle period of Timer2. naoruzajTajmer restarts it with this value, so after 15000 ms (15 s) with
// no tap that stops it, the start page replaces the map.
constexpr int NEAKTIVNOST_MS = 15000;
// Row height of the main bill grid DBGrid1 only. The grid beside the map and the side-dish and
// split grids pass their own heights to mrezaRacuna.
constexpr int VISINA_REDA = 36;

// Makes a named label. The Verdana font is set only when a size above 0 is given; otherwise the
// label keeps the inherited font, which is what the status-bar stylesheet (white 10pt) relies on.
QLabel* natpis(QWidget* roditelj, const char* ime, const QString& tekst = QString(), int velicina = 0,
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

// Touch button made through Dodir::dugme. Minimum and maximum height are equal, so the height is
// fixed while the width may grow. NoFocus keeps the keyboard focus in the field being typed into
// when a button is tapped. A given style replaces the bold 12pt default entirely rather than
// adding to it.
QPushButton* dugme(QWidget* roditelj, const char* ime, const QString& tekst, int sirina, int visina,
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

// A plain QWidget paints a stylesheet background only with WA_StyledBackground. The attribute is
// therefore set only when a style is given; unstyled panels stay transparent.
QWidget* panel(QWidget* roditelj, const char* ime, const QString& stil = QString())
{
    auto* w = new QWidget(roditelj);
    w->setObjectName(QString::fromLatin1(ime));
    if (!stil.isEmpty()) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(stil);
    }
    return w;
}

// Clock text in 24-hour form, e.g. a time of 9:05 shows as "09:05". Timer1Timer and PRIKAZI_PROC
// put it into both clocks.
QString satMinut()
{
    return Sat::vreme().toString(QStringLiteral("HH:mm"));
}

// Turns an integer amount into two-decimal text through Formati::izPara. This is how UKUPNO shows
// the total kept by m_pregled.
QString pare(qint64 iznos)
{
    return Formati::dveDecimale(Formati::izPara(iznos));
}

// The selector uses the widget's object name, so the colour and border reach this widget only and
// not its children. Each call replaces the widget's whole stylesheet.
void obojiPanel(QWidget* w, const QColor& boja)
{
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid #9a9a9a; border-radius: 6px; }")
                         .arg(w->objectName(), boja.name()));
}

// The bill grids' row colours; the full rule for the bill grid, the short
// one (not announced white, announced the round's colour) beside the map.
class BojeReda : public QStyledItemDelegate {
public:
    // The filter and model are read through pointers that the delegate does not own. All three are
    // children of TFRacun or of its grids and are destroyed with it.
    BojeReda(const SkupFilter* filter, const SkupModel* model, bool pun, QObject* roditelj)
        : QStyledItemDelegate(roditelj), m_filter(filter), m_model(model), m_pun(pun) {}

protected:
    // The view hands over indexes in filter coordinates, while Skup values are read by source row,
    // so the row is mapped first. For example, with Edit3 filtering, view row 0 may be source row
    // 5. The full rule asks OtvoreniSto::bojaReda with Sank, Tura, Cena and StaraCena. The short
    // rule gives white for Sank 0, the round's colour for Sank 1, and leaves every other Sank
    // value without a colour.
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
        // An invalid colour leaves the style's default background, for example for the short rule
        // with Sank 2, or a round with no colour.
        if (boja.isValid())
            o->backgroundBrush = boja;
        // Bold text is used only by the full rule, and only on the selected row whose Sank
        // OtvoreniSto::podebljan accepts.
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
    // Column name as the Skup names it. It is compared without letter case when columns are
    // hidden.
    const char* ime;
    // Fixed width in pixels, or 0 for the one stretching column.
    int sirina;
};
// Order and widths of the main bill grid. Columns of the model that are not listed here are
// hidden.
const QList<Kolona> KOLONE_RACUNA{{"ImeRobe", 0}, {"Kolicina", 58}, {"Cena", 92}, {"UKP", 102},
                                  {"Tura", 54}, {"Gost", 96}};
// Narrower set for the grid beside the map and for the split grid, showing only name, quantity and
// amount.
const QList<Kolona> KOLONE_UZ_MAPU{{"ImeRobe", 0}, {"Kolicina", 44}, {"UKP", 78}};

// First hides every model column whose name is not in the list. Then it moves each listed column,
// in turn, to visual position i and sets its width. A listed column that the model lacks (kolona
// gives a negative value) is skipped. It must run again after every postavi, because the model's
// columns come from the loaded Skup.
void prikaziKolone(QTableView* v, const SkupModel* m, const QList<Kolona>& kolone)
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
        // Moving columns one by one to positions 0, 1, 2 ... leaves the listed columns at the left
        // in list order, with the hidden ones pushed to the right.
        h->moveSection(h->visualIndex(c), i);
        if (kolone.at(i).sirina > 0) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, kolone.at(i).sirina);
        } else {
            // A width of 0 means Stretch, so the article name takes whatever width the fixed
            // columns leave.
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

// Read-only grid for touch use: whole-row single selection, fixed row height, no horizontal
// scrolling and a 28 px scrollbar. The header font is one point smaller than the cells, e.g. slova
// 12 gives an 11pt bold header.
QTableView* mrezaRacuna(QWidget* roditelj, const char* ime, int visinaReda, int slova)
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
void filtriraj(SkupFilter* f, const QString& kolona, const QString& tekst)
{
    // Trimming first means a text of spaces only removes the filter, just as an empty one does.
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        f->ukloniFilter();
    else
        f->postaviFilter(kolona, t, SkupFilter::Nacin::SadrziBezVelicine);
}

// The first row whose columns hold the values; -1 when none does.
int prviRed(const Skup& s, std::initializer_list<std::pair<const char*, int>> uslovi)
{
    // Linear scan that compares each condition's column as an integer. With an empty condition
    // list the first row matches. For example, {{"Tura",2},{"SifraRobe",17}} gives the first row
    // of round 2 holding article 17, or -1.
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
QString adresaRacunara()
{
    // Remembers the first loopback address as a fallback while it looks for a non-loopback one. It
    // returns an empty string when the machine lists no IPv4 address at all.
    QString povratna;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // The first non-loopback IPv4 address in the order QNetworkInterface lists them wins, even
        // when several exist.
        if (!a.isLoopback())
            return a.toString();
        if (povratna.isEmpty())
            povratna = a.toString();
    }
    return povratna;
}

} // namespace

// ---------------------------------------------------------------------------
// Building the window

TFRacun::TFRacun(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Frameless top-level window with a white background. The size set here is only the start;
    // pokreni shows it maximized.
    setObjectName(QStringLiteral("FRacun"));
    setWindowTitle(QStringLiteral("Quelmari"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(1600, 877);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    lay->addWidget(Notebook1);

    // Page order in the stack: izgradiMapu adds Stolovi, then Racuni is added as an empty panel,
    // then Pocetna. Racuni gets its contents only from izgradiRacune, on the first claim of a
    // table.
    izgradiMapu();
    Racuni = panel(Notebook1, "Racuni");
    Notebook1->addWidget(Racuni);
    izgradiPocetnu();
    // The window starts on the map. The idle timer later moves it to Pocetna.
    Notebook1->setCurrentWidget(Stolovi);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Clock refresh just under a minute apart, so the minutes shown lag the real time by less than
    // one interval.
    Timer1->setInterval(59000);
    connect(Timer1, &QTimer::timeout, this, &TFRacun::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Not single-shot: while it runs, Timer2Timer switches to the start page every 15 s. Taps on
    // tables or commands stop it, and naoruzajTajmer restarts the full period.
    Timer2->setInterval(NEAKTIVNOST_MS);
    connect(Timer2, &QTimer::timeout, this, &TFRacun::Timer2Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // Single-shot: 10 s after prebaciLozinku opens the deletion-password panel, Timer3Timer closes
    // it, unless GradBtn24Click has stopped the timer.
    Timer3->setInterval(10000);
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &TFRacun::Timer3Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(3000);
    connect(Timer4, &QTimer::timeout, this, &TFRacun::Timer4Timer);
    // Only the clock and the idle timer run from the start. Timer3 is started by prebaciLozinku.
    Timer1->start();
    Timer2->start();

    // Loading the settings, the map and the start display needs the database, so FormCreate runs
    // only when DM is set.
    if (DM)
        FormCreate();
}

TFRacun::~TFRacun()
{
    // The popup is a child of this window and is destroyed with it. The global pointer is cleared
    // only if it still refers to this window's popup, so nothing keeps a pointer to a deleted
    // dialog.
    if (FKONOBARIznesi == m_iskakanje)
        FKONOBARIznesi = nullptr;
}

void TFRacun::izgradiMapu()
{
    // Builds the map page from top to bottom: header strip, lobby with the tapped table's bill
    // beside it, command bar, status bar and the reservation menu.
    Stolovi = panel(Notebook1, "Stolovi");
    auto* lay = new QVBoxLayout(Stolovi);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Header strip: company, lobby, date and clock.
    Panel24 = panel(Stolovi, "Panel24", QStringLiteral("#Panel24 { background: #2f4f6f; } QLabel { color: white; }"));
    // Fixed-height strip with the company (Label100), the lobby name (Label82), the date and the
    // large clock. The stylesheet makes all of its labels white.
    Panel24->setFixedHeight(52);
    auto* vrh = new QHBoxLayout(Panel24);
    vrh->setContentsMargins(16, 0, 16, 0);
    Label100 = natpis(Panel24, "Label100", QString(), 16, true);
    Label82 = natpis(Panel24, "Label82", QString(), 16, true);
    DATUM = natpis(Panel24, "DATUM", QString(), 14);
    VREME = natpis(Panel24, "VREME", QString(), 20, true);
    vrh->addWidget(Label100);
    vrh->addStretch(1);
    vrh->addWidget(Label82);
    vrh->addStretch(1);
    vrh->addWidget(DATUM);
    vrh->addSpacing(18);
    vrh->addWidget(VREME);
    lay->addWidget(Panel24);

    // The lobby area, and beside it the tapped table's bill.
    auto* sredina = new QHBoxLayout;
    // Lobby tile signals: a table tap goes to S1Click, a reservation caption to R1Click, and the
    // empty background to Image1Click.
    sredina->setSpacing(0);
    Lounge1 = new TablaStolova(Stolovi);
    connect(Lounge1, &TablaStolova::stoTapnut, this, &TFRacun::S1Click);
    connect(Lounge1, &TablaStolova::rezervacijaTapnuta, this, &TFRacun::R1Click);
    connect(Lounge1, &TablaStolova::pozadinaTapnuta, this, &TFRacun::Image1Click);
    sredina->addWidget(Lounge1, 1);
    // Side panel with the tapped table's bill. It is fixed at 278 px and shown by S1Click only for
    // a table that has a bill.
    Panel7 = panel(Stolovi, "Panel7", QStringLiteral("#Panel7 { background: #f2f2f2; }"));
    Panel7->setFixedWidth(278);
    auto* p7 = new QVBoxLayout(Panel7);
    Label123 = natpis(Panel7, "Label123", QString(), 16, true);
    p7->addWidget(Label123);
    // A single model and a single filter (m_filter) feed both DBGrid3 here and DBGrid1 on the bill
    // page. Text typed into Edit3 therefore filters both grids, and one postavi refreshes both.
    // Quantities show up to three decimals; prices and amounts show two.
    m_model = new SkupModel(this);
    m_model->postaviNaslov(QStringLiteral("ImeRobe"), QStringLiteral("Artikal"));
    m_model->postaviNaslov(QStringLiteral("Kolicina"), QStringLiteral("Kol."));
    m_model->postaviNaslov(QStringLiteral("UKP"), QStringLiteral("Iznos"));
    m_model->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_model->postaviFormat(QStringLiteral("Cena"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_model->postaviFormat(QStringLiteral("UKP"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    DBGrid3 = mrezaRacuna(Panel7, "DBGrid3", 26, 10);
    DBGrid3->setModel(m_filter);
    // Short colour rule: in the grid beside the map only the announcement state (Sank) and the
    // round colour matter.
    DBGrid3->setItemDelegate(new BojeReda(m_filter, m_model, false, DBGrid3));
    p7->addWidget(DBGrid3);
    Panel7->hide();
    sredina->addWidget(Panel7);
    lay->addLayout(sredina, 1);

    // Command bar.
    Panel1 = panel(Stolovi, "Panel1", QStringLiteral("#Panel1 { background: #e9edf1; border-top: 1px solid #b8c2cc; }"));
    // The command bar: eight large buttons, a column of two half-height personnel buttons, the
    // move marker Label25 and "Završi smenu" at the far right.
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(10, 8, 10, 8);
    bar->setSpacing(8);
    const QString stil = QStringLiteral("font: bold 11pt 'Verdana';");
    // Every command button stops the idle timer and clears the status message when tapped, in
    // addition to any slot of its own, so the map stays up while that work goes on.
    const auto komanda = [&](const char* ime, const QString& tekst) {
        QPushButton* b = dugme(Panel1, ime, tekst, 132, 72, stil);
        // Each opens other work: the map is not left to the idle timer.
        connect(b, &QPushButton::clicked, this, [this] {
            Timer2->stop();
            Label112->clear();
        });
        return b;
    };
    OPCIJA14 = komanda("OPCIJA14", QStringLiteral("Gotovinski\nračun"));
    OPCIJA15 = komanda("OPCIJA15", QStringLiteral("Virman"));
    OPCIJA21 = komanda("OPCIJA21", QStringLiteral("Rezervacije"));
    OPCIJA17 = komanda("OPCIJA17", QStringLiteral("Promeni sto"));
    OPCIJA16 = komanda("OPCIJA16", QStringLiteral("Namesti\nstolove"));
    OPCIJA19 = komanda("OPCIJA19", QStringLiteral("Artikli"));
    OPCIJA29 = komanda("OPCIJA29", QStringLiteral("Podešavanja"));
    OPCIJA32 = komanda("OPCIJA32", QStringLiteral("Lobi"));
    OPCIJA33 = komanda("OPCIJA33", QStringLiteral("Zaduzenje konobara"));
    OPCIJA36 = komanda("OPCIJA36", QStringLiteral("Prijava zaposlenih"));
    // The two personnel buttons share one column at 34 px each; primeniPrava gives OPCIJA33 the
    // full 72 px when OPCIJA36 is hidden.
    OPCIJA33->setFixedHeight(34);
    OPCIJA36->setFixedHeight(34);
    OPCIJA33->setMinimumWidth(200);
    OPCIJA36->setMinimumWidth(200);
    OPCIJA20 = komanda("OPCIJA20", QStringLiteral("Završi smenu"));
    connect(OPCIJA17, &QPushButton::clicked, this, &TFRacun::OPCIJA17Click);
    Label25 = natpis(Panel1, "Label25");
    for (QPushButton* b : {OPCIJA14, OPCIJA15, OPCIJA21, OPCIJA17, OPCIJA16, OPCIJA19, OPCIJA29, OPCIJA32})
        bar->addWidget(b);
    auto* kolona = new QVBoxLayout;
    kolona->setSpacing(4);
    kolona->addWidget(OPCIJA33);
    kolona->addWidget(OPCIJA36);
    bar->addLayout(kolona);
    bar->addWidget(Label25);
    bar->addStretch(1);
    bar->addWidget(OPCIJA20);
    // The bar starts hidden. Image1Click toggles it when COMMAND_BAR_POM starts with '1', and
    // NAPUNI_PROC may set it from prikazProdaje.
    Panel1->hide();
    lay->addWidget(Panel1);

    // Status bar.
    Panel17 = panel(Stolovi, "Panel17", QStringLiteral("#Panel17 { background: #3c3c3c; } QLabel { color: white; font: 10pt 'Verdana'; }"));
    // Status strip with user, register, the HCP label, IP, PC name, the last status message
    // (Label112) and the version.
    Panel17->setFixedHeight(30);
    auto* st = new QHBoxLayout(Panel17);
    st->setContentsMargins(12, 0, 12, 0);
    st->setSpacing(6);
    Label24 = natpis(Panel17, "Label24");
    // The event filter turns a double click on the user name into Label24DblClick, which toggles
    // report design mode.
    Label24->installEventFilter(this);
    BROJKASA = natpis(Panel17, "BROJKASA");
    Label28 = natpis(Panel17, "Label28", QStringLiteral("HCP"));
    L_IP = natpis(Panel17, "L_IP");
    L_IME = natpis(Panel17, "L_IME");
    Label112 = natpis(Panel17, "Label112");
    Label102 = natpis(Panel17, "Label102", Verzija::NATPIS);
    st->addWidget(natpis(Panel17, "Label23", QStringLiteral("User : ")));
    st->addWidget(Label24);
    st->addSpacing(16);
    st->addWidget(natpis(Panel17, "Label26", QStringLiteral("Register : ")));
    st->addWidget(BROJKASA);
    st->addSpacing(16);
    st->addWidget(Label28);
    st->addSpacing(16);
    st->addWidget(natpis(Panel17, "Label30", QStringLiteral("IP : ")));
    st->addWidget(L_IP);
    st->addSpacing(16);
    st->addWidget(natpis(Panel17, "Label31", QStringLiteral("PC name : ")));
    st->addWidget(L_IME);
    st->addStretch(1);
    st->addWidget(Label112);
    st->addSpacing(16);
    st->addWidget(Label102);
    lay->addWidget(Panel17);

    // The reservation pop-up.
    PopupMenu1 = new QMenu(this);
    // Reservation menu: R1Click writes the guest, time and number of people into POPUP_VREME.
    // Choosing the item only rearms the idle timer.
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"));
    POPUP_VREME = PopupMenu1->addAction(QString());
    POPUP_VREME->setObjectName(QStringLiteral("POPUP_VREME"));
    connect(POPUP_VREME, &QAction::triggered, this, &TFRacun::naoruzajTajmer);

    // Stolovi is added to the stack only after it is complete, so it becomes the stack's first
    // page, before Racuni and Pocetna.
    Notebook1->addWidget(Stolovi);
}

void TFRacun::izgradiPocetnu()
{
    // Start page shown by the idle timer: company name, logo (its pixmap is set by NAPUNI_PROC
    // when the file loads), a large clock and the address. Tapping the logo returns to the map.
    Pocetna = panel(Notebook1, "Pocetna", QStringLiteral("#Pocetna { background: white; }"));
    auto* lay = new QVBoxLayout(Pocetna);
    lay->setContentsMargins(40, 40, 40, 30);
    StaticText1 = natpis(Pocetna, "StaticText1", QString(), 30, true);
    StaticText1->setAlignment(Qt::AlignCenter);
    Image20 = natpis(Pocetna, "Image20", QStringLiteral("Quelmari"), 72, true);
    Image20->setAlignment(Qt::AlignCenter);
    Image20->setStyleSheet(QStringLiteral("color: #2f4f6f;"));
    // With the Ignored size policy, a large logo pixmap cannot push the window or layout beyond
    // its size.
    Image20->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Dodir::klik(Image20, [this] { Image20Click(); });
    VREME1 = natpis(Pocetna, "VREME1", QString(), 48, true);
    VREME1->setAlignment(Qt::AlignCenter);
    auto* adresa = natpis(Pocetna, "Label117", QStringLiteral("www.quelmari.rs"), 12);
    adresa->setAlignment(Qt::AlignCenter);
    lay->addWidget(StaticText1);
    lay->addWidget(Image20, 1);
    lay->addWidget(VREME1);
    lay->addWidget(adresa);
    Notebook1->addWidget(Pocetna);
}

void TFRacun::izgradiRacune()
{
    // Built once. BROJSTOLA being non-null marks the page as built, and the methods that touch its
    // widgets (zatvoriPanele, osveziNatpise, IDEMO_TURE, OPCIJA3Click) test such a pointer first,
    // because they can be called from the map before any table was claimed.
    if (BROJSTOLA)
        return;
    auto* lay = new QHBoxLayout(Racuni);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->setSpacing(10);

    auto* levo = panel(Racuni, "Panel9");
    // Left column fixed at 610 px. The article buttons to its right take the rest of the width.
    levo->setFixedWidth(610);
    auto* l = new QVBoxLayout(levo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);

    // Table, waiter, bill; quantity and discount of the next item.
    auto* info = new QHBoxLayout;
    info->addWidget(natpis(levo, "Label19", QStringLiteral("Sto"), 14));
    BROJSTOLA = natpis(levo, "BROJSTOLA", QString(), 26, true);
    info->addWidget(BROJSTOLA);
    info->addSpacing(10);
    Image11 = natpis(levo, "Image11");
    Image11->setFixedSize(52, 52);
    info->addWidget(Image11);
    KONOBAR = natpis(levo, "KONOBAR", QString(), 17, true);
    info->addWidget(KONOBAR, 1);
    auto* desno = new QVBoxLayout;
    RACUN = natpis(levo, "RACUN", QString(), 10);
    RACUN->setAlignment(Qt::AlignRight);
    KOLICINA = natpis(levo, "KOLICINA", QString(), 12, true);
    POPUST = natpis(levo, "POPUST", QString(), 12, true);
    auto* kp = new QHBoxLayout;
    kp->addStretch();
    kp->addWidget(natpis(levo, "Label40", QStringLiteral("Kol:"), 11));
    kp->addWidget(KOLICINA);
    kp->addSpacing(10);
    kp->addWidget(natpis(levo, "Label41", QStringLiteral("Popust %:"), 11));
    kp->addWidget(POPUST);
    desno->addWidget(RACUN);
    desno->addLayout(kp);
    info->addLayout(desno);
    l->addLayout(info);

    // Rounds.
    auto* ture = new QHBoxLayout;
    // Colour swatch of the chosen round. It is white for the whole bill and is set by primeniIzbor
    // from the tap result.
    Panel13 = panel(levo, "Panel13");
    Panel13->setFixedSize(44, 48);
    obojiPanel(Panel13, Qt::white);
    ture->addWidget(Panel13);
    // Horizontal strip of round buttons. Its content layout ends in a stretch, and IDEMO_TURE
    // inserts the buttons before that stretch.
    ScrollBox1 = new QScrollArea(levo);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFixedHeight(60);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sadrzaj = new QWidget(ScrollBox1);
    auto* sl = new QHBoxLayout(sadrzaj);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(6);
    sl->addStretch(1);
    ScrollBox1->setWidget(sadrzaj);
    ture->addWidget(ScrollBox1, 1);
    // Shows "Nova tura" in red while OPCIJA1Click has armed a new round for the next item.
    Label22 = natpis(levo, "Label22", QString(), 14, true);
    Label22->setStyleSheet(QStringLiteral("color: #c62828;"));
    ture->addWidget(Label22);
    l->addLayout(ture);

    // Filter field for both bill grids by article name. The event filter turns entering it into
    // Edit3Click, which puts the bill back in whole-bill scope and sets the keyboard mode.
    Edit3 = new QLineEdit(levo);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setPlaceholderText(QStringLiteral("Filter"));
    Edit3->setMinimumHeight(44);
    Edit3->setStyleSheet(QStringLiteral("QLineEdit { font: 14pt 'Verdana'; background: white; }"
                                        "QLineEdit:focus { background: #ffffe6; }"));
    Edit3->installEventFilter(this);
    connect(Edit3, &QLineEdit::textChanged, this, &TFRacun::Edit3Change);
    l->addWidget(Edit3);

    // Price panel.
    Panel66 = panel(levo, "Panel66", QStringLiteral("#Panel66 { background: #fff3d6; border-radius: 6px; }"));
    // Price panel, opened by OPCIJA43Click with the selected row's price. OPCIJA44 applies the
    // value in Edit16 to the article remembered in m_artikalCene.
    auto* cena = new QHBoxLayout(Panel66);
    cena->addWidget(natpis(Panel66, "Label121", QStringLiteral("Nova cena :"), 13, true));
    Edit16 = new QLineEdit(QStringLiteral("0"), Panel66);
    Edit16->setObjectName(QStringLiteral("Edit16"));
    Edit16->setMinimumHeight(44);
    Edit16->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
    cena->addWidget(Edit16, 1);
    OPCIJA44 = dugme(Panel66, "OPCIJA44", QStringLiteral("Promeni"), 130, 48);
    connect(OPCIJA44, &QPushButton::clicked, this, &TFRacun::OPCIJA44Click);
    cena->addWidget(OPCIJA44);
    Panel66->hide();
    l->addWidget(Panel66);

    // Guest panel.
    Panel48 = panel(levo, "Panel48", QStringLiteral("#Panel48 { background: #e8f0fb; border-radius: 6px; }"));
    // Guest panel. The list comes from the QGost query and is filtered by the text in Edit13;
    // OPCIJA22 writes the chosen guest onto the selected row's round.
    auto* gost = new QGridLayout(Panel48);
    Edit13 = new QLineEdit(Panel48);
    Edit13->setObjectName(QStringLiteral("Edit13"));
    Edit13->setMinimumHeight(44);
    Edit13->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    Edit13->installEventFilter(this);
    connect(Edit13, &QLineEdit::textChanged, this, &TFRacun::Edit13Change);
    OPCIJA22 = dugme(Panel48, "OPCIJA22", QStringLiteral("Gost"), 130, 48);
    connect(OPCIJA22, &QPushButton::clicked, this, &TFRacun::OPCIJA22Click);
    m_gosti = new SkupModel(this);
    m_gostiFilter = new SkupFilter(this);
    m_gostiFilter->setSourceModel(m_gosti);
    DBGrid6 = new QListView(Panel48);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    DBGrid6->setModel(m_gostiFilter);
    DBGrid6->setFixedHeight(150);
    DBGrid6->setStyleSheet(QStringLiteral("font: 13pt 'Verdana';"));
    // Copying the tapped name with Edit13's signals blocked keeps Edit13Change from narrowing the
    // list down to that one name.
    connect(DBGrid6, &QListView::clicked, this, [this](const QModelIndex& i) {
        const QSignalBlocker b(Edit13);
        Edit13->setText(i.data().toString());
    });
    gost->addWidget(Edit13, 0, 0);
    gost->addWidget(OPCIJA22, 0, 1);
    gost->addWidget(DBGrid6, 1, 0, 1, 2);
    Panel48->hide();
    l->addWidget(Panel48);

    // Main bill grid with the full colour rule. It shares m_filter with DBGrid3, so its view rows
    // must be mapped to source rows before Skup values are read.
    DBGrid1 = mrezaRacuna(levo, "DBGrid1", VISINA_REDA, 12);
    DBGrid1->setModel(m_filter);
    DBGrid1->setItemDelegate(new BojeReda(m_filter, m_model, true, DBGrid1));
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid1CellClick(m_filter->mapToSource(i).row()); });
    // A double click repeats the item, or in split scope moves it into the split part.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (STANJE().SSEL != Opseg::Podela)
            OPCIJA41Click();
        else
            OPCIJA102Click();
    });
    l->addWidget(DBGrid1, 1);

    auto* zbir = new QHBoxLayout;
    zbir->addStretch();
    zbir->addWidget(natpis(levo, "Label20", QStringLiteral("Ukupno :"), 18, true));
    UKUPNO = natpis(levo, "UKUPNO", QString(), 26, true);
    zbir->addWidget(UKUPNO);
    l->addLayout(zbir);

    // Side dishes: the note of the selected item, the search, the list.
    DBText5 = natpis(levo, "DBText5", QString(), 11);
    // Note line of the current row, filled by prikaziNapomenu from the row's Opis. Tapping it
    // removes the row's side dish through DBText5Click.
    DBText5->setWordWrap(true);
    Dodir::klik(DBText5, [this] { DBText5Click(); });
    Edit5 = new QLineEdit(levo);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setPlaceholderText(QStringLiteral("Unesite onpis priloga za artikal"));
    Edit5->setMinimumHeight(36);
    // Enter adds the typed text as a new side dish of the current row's article. Typing filters
    // the side-dish list.
    connect(Edit5, &QLineEdit::returnPressed, this, &TFRacun::Edit5Enter);
    connect(Edit5, &QLineEdit::textChanged, this, &TFRacun::Edit5Change);
    m_prilozi = new SkupModel(this);
    m_prilozi->postaviNaslov(QStringLiteral("OpisPriloga"), QStringLiteral("Naziv"));
    m_priloziFilter = new SkupFilter(this);
    m_priloziFilter->setSourceModel(m_prilozi);
    // List of known side dishes. A tap attaches the tapped one to the current bill row.
    DBGrid5 = mrezaRacuna(levo, "DBGrid5", 28, 10);
    DBGrid5->setModel(m_priloziFilter);
    DBGrid5->setFixedHeight(120);
    connect(DBGrid5, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid5CellClick(m_priloziFilter->mapToSource(i).row()); });
    l->addWidget(DBText5);
    l->addWidget(Edit5);
    l->addWidget(DBGrid5);
    // Changing the current bill row refreshes the side-dish note line.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFRacun::prikaziNapomenu);

    // Deletion-password panel; the change panel inside it.
    Panel22 = panel(levo, "Panel22", QStringLiteral("#Panel22 { background: #fde8e8; border-radius: 6px; }"));
    // Hidden by a maximum height of 0 rather than by hide(). prebaciLozinku, obrisiStavku and
    // zatvoriLozinku test and set maximumHeight, and OPCIJA5Click collapses it, so the panel's
    // state lives in that height.
    Panel22->setMaximumHeight(0);
    auto* brisanje = new QGridLayout(Panel22);
    // Password fields take at most 20 characters and echo as dots.
    const auto lozinka = [](QWidget* r, const char* ime) {
        auto* e = new QLineEdit(r);
        e->setObjectName(QString::fromLatin1(ime));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);
        e->setMinimumHeight(44);
        e->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
        return e;
    };
    Edit6 = lozinka(Panel22, "Edit6");
    GradBtn14 = dugme(Panel22, "GradBtn14", QStringLiteral("Potvrdi"), 120, 54);
    GradBtn36 = dugme(Panel22, "GradBtn36", QStringLiteral("Ceo račun"), 120, 54);
    GradBtn24 = dugme(Panel22, "GradBtn24", QStringLiteral("Password"), 120, 54);
    // Password-change row. GradBtn24Click shows it only after the password in Edit6 checks out,
    // and GradBtn34 sends Edit6, Edit8 and Edit9 to StornoPosao::promeniLozinku.
    Panel23 = panel(Panel22, "Panel23");
    auto* promena = new QHBoxLayout(Panel23);
    Edit8 = lozinka(Panel23, "Edit8");
    Edit9 = lozinka(Panel23, "Edit9");
    GradBtn34 = dugme(Panel23, "GradBtn34", QStringLiteral("Potvrdi"), 120, 54);
    promena->addWidget(Edit8, 1);
    promena->addWidget(Edit9, 1);
    promena->addWidget(GradBtn34);
    Panel23->hide();
    brisanje->addWidget(natpis(Panel22, "Label77", QStringLiteral("Brisanje iz računa"), 13, true), 0, 0, 1, 3);
    brisanje->addWidget(Edit6, 1, 0, 1, 3);
    brisanje->addWidget(GradBtn14, 2, 0);
    brisanje->addWidget(GradBtn36, 2, 1);
    brisanje->addWidget(GradBtn24, 2, 2);
    brisanje->addWidget(Panel23, 3, 0, 1, 3);
    connect(GradBtn14, &QPushButton::clicked, this, &TFRacun::GradBtn14Click);
    connect(GradBtn36, &QPushButton::clicked, this, &TFRacun::GradBtn36Click);
    connect(GradBtn24, &QPushButton::clicked, this, &TFRacun::GradBtn24Click);
    connect(GradBtn34, &QPushButton::clicked, this, &TFRacun::GradBtn34Click);
    l->addWidget(Panel22);

    // Actions on the bill.
    auto* akcije = new QGridLayout;
    // Action grid: the first rows hold the entry commands, the third row "Šank", "Naplata" and
    // "Vrati na stolove", and storno, split and delivery fill the remaining cells.
    akcije->setSpacing(6);
    OPCIJA1 = dugme(levo, "OPCIJA1", QStringLiteral("Nova tura"), 104, 64);
    OPCIJA3 = dugme(levo, "OPCIJA3", QStringLiteral("Ceo sto"), 104, 64);
    OPCIJA4 = dugme(levo, "OPCIJA4", QStringLiteral("Ukupno"), 104, 64);
    OPCIJA41 = dugme(levo, "OPCIJA41", QStringLiteral("Ponovi"), 104, 64);
    OPCIJA8 = dugme(levo, "OPCIJA8", QStringLiteral("Količina"), 104, 64);
    OPCIJA6 = dugme(levo, "OPCIJA6", QStringLiteral("Popust"), 104, 64);
    OPCIJA43 = dugme(levo, "OPCIJA43", QStringLiteral("Cena"), 104, 64);
    OPCIJA18 = dugme(levo, "OPCIJA18", QStringLiteral("Gost"), 104, 64);
    OPCIJA23 = dugme(levo, "OPCIJA23", QStringLiteral("T"), 104, 64);
    OPCIJA12 = dugme(levo, "OPCIJA12", QStringLiteral("Šank"), 104, 70,
                     QStringLiteral("font: bold 15pt 'Verdana'; background: #1e5aa0; color: white;"));
    OPCIJA13 = dugme(levo, "OPCIJA13", QStringLiteral("Naplata"), 104, 70,
                     QStringLiteral("font: bold 15pt 'Verdana'; background: #2e7d32; color: white;"));
    OPCIJA5 = dugme(levo, "OPCIJA5", QStringLiteral("Vrati na stolove"), 200, 70,
                    QStringLiteral("font: bold 13pt 'Verdana'; background: #6d4c41; color: white;"));
    akcije->addWidget(OPCIJA1, 0, 0);
    akcije->addWidget(OPCIJA3, 0, 1);
    akcije->addWidget(OPCIJA4, 0, 2);
    akcije->addWidget(OPCIJA41, 0, 3);
    akcije->addWidget(OPCIJA23, 0, 4);
    akcije->addWidget(OPCIJA8, 1, 0);
    akcije->addWidget(OPCIJA6, 1, 1);
    akcije->addWidget(OPCIJA43, 1, 2);
    akcije->addWidget(OPCIJA18, 1, 3);
    akcije->addWidget(OPCIJA12, 2, 0);
    akcije->addWidget(OPCIJA13, 2, 1);
    akcije->addWidget(OPCIJA5, 2, 2, 1, 3);
    // Storno, split and delivery are placed in cells the main set leaves free: row 1 column 4,
    // then row 3.
    OPCIJA2 = dugme(levo, "OPCIJA2", QStringLiteral("Storno"), 104, 64);
    OPCIJA7 = dugme(levo, "OPCIJA7", QStringLiteral("Podeli račun"), 104, 64);
    GradBtn62 = dugme(levo, "GradBtn62", QStringLiteral("Dostava"), 104, 64);
    akcije->addWidget(OPCIJA2, 1, 4);
    akcije->addWidget(OPCIJA7, 3, 0);
    akcije->addWidget(GradBtn62, 3, 1);
    connect(OPCIJA2, &QPushButton::clicked, this, &TFRacun::OPCIJA2Click);
    connect(OPCIJA7, &QPushButton::clicked, this, &TFRacun::OPCIJA7Click);
    connect(GradBtn62, &QPushButton::clicked, this, &TFRacun::GradBtn62Click);
    l->addLayout(akcije);
    // "Gost" shows in round scope only.
    OPCIJA18->hide();
    connect(OPCIJA18, &QPushButton::clicked, this, &TFRacun::OPCIJA18Click);

    connect(OPCIJA1, &QPushButton::clicked, this, &TFRacun::OPCIJA1Click);
    connect(OPCIJA3, &QPushButton::clicked, this, &TFRacun::OPCIJA3Click);
    connect(OPCIJA4, &QPushButton::clicked, this, &TFRacun::OPCIJA4Click);
    connect(OPCIJA41, &QPushButton::clicked, this, &TFRacun::OPCIJA41Click);
    connect(OPCIJA8, &QPushButton::clicked, this, &TFRacun::OPCIJA8Click);
    connect(OPCIJA6, &QPushButton::clicked, this, &TFRacun::OPCIJA6Click);
    connect(OPCIJA43, &QPushButton::clicked, this, &TFRacun::OPCIJA43Click);
    connect(OPCIJA23, &QPushButton::clicked, this, &TFRacun::OPCIJA23Click);
    connect(OPCIJA12, &QPushButton::clicked, this, &TFRacun::OPCIJA12Click);
    connect(OPCIJA13, &QPushButton::clicked, this, &TFRacun::OPCIJA13Click);
    connect(OPCIJA5, &QPushButton::clicked, this, &TFRacun::OPCIJA5Click);
    lay->addWidget(levo);

    // The split panel: the split part, its toolbar, and its moves.
    Panel14 = panel(Racuni, "Panel14", QStringLiteral("#Panel14 { background: #eef5ee; }"));
    // Split panel, closed at width 0. setFixedWidth sets the maximum width too, and OPCIJA7Click
    // and zauzetoPrilozima read maximumWidth() != 0 as "split part open".
    Panel14->setFixedWidth(0);
    auto* p14 = new QVBoxLayout(Panel14);
    auto* alati = new QHBoxLayout;
    OPCIJA102 = dugme(Panel14, "OPCIJA102", QStringLiteral("Dodaj"), 64, 48);
    OPCIJA103 = dugme(Panel14, "OPCIJA103", QStringLiteral("Vrati"), 64, 48);
    OPCIJA104 = dugme(Panel14, "OPCIJA104", QStringLiteral("Ocisti "), 64, 48);
    OPCIJA105 = dugme(Panel14, "OPCIJA105", QString(), 40, 48);
    OPCIJA105->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    for (QPushButton* b : {OPCIJA102, OPCIJA103, OPCIJA104})
        alati->addWidget(b);
    alati->addStretch(1);
    alati->addWidget(OPCIJA105);
    p14->addLayout(alati);
    // The split model has no filter, so DBGrid4's view rows are source rows, which OPCIJA103Click
    // relies on when it reads i.row().
    m_podela = new SkupModel(this);
    m_podela->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_podela->postaviFormat(QStringLiteral("UKP"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    DBGrid4 = mrezaRacuna(Panel14, "DBGrid4", 30, 10);
    DBGrid4->setModel(m_podela);
    // A double click returns the item from the split part to the bill.
    connect(DBGrid4, &QTableView::doubleClicked, this, &TFRacun::OPCIJA103Click);
    p14->addWidget(DBGrid4, 1);
    UKUPNO_PODELE = natpis(Panel14, "UKUPNO_PODELE", QString(), 18, true);
    UKUPNO_PODELE->setAlignment(Qt::AlignRight);
    p14->addWidget(UKUPNO_PODELE);
    GradBtn48 = dugme(Panel14, "GradBtn48", QStringLiteral("Na sto"), 120, 54);
    p14->addWidget(GradBtn48);
    // Room row: Edit4Change shows in Label90 the bill of the room number typed into Edit4, and
    // GradBtn47 moves the split part onto that room.
    auto* soba = new QHBoxLayout;
    Edit4 = new QLineEdit(Panel14);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMinimumHeight(44);
    Edit4->setStyleSheet(QStringLiteral("font: 14pt 'Verdana';"));
    Label90 = natpis(Panel14, "Label90", QStringLiteral("0"), 12, true);
    GradBtn47 = dugme(Panel14, "GradBtn47", QStringLiteral("Potvrdi"), 100, 48);
    soba->addWidget(Edit4, 1);
    soba->addWidget(Label90);
    soba->addWidget(GradBtn47);
    p14->addLayout(soba);
    connect(OPCIJA102, &QPushButton::clicked, this, &TFRacun::OPCIJA102Click);
    connect(OPCIJA103, &QPushButton::clicked, this, &TFRacun::OPCIJA103Click);
    connect(OPCIJA104, &QPushButton::clicked, this, &TFRacun::OPCIJA104Click);
    connect(OPCIJA105, &QPushButton::clicked, this, &TFRacun::OPCIJA105Click);
    connect(GradBtn48, &QPushButton::clicked, this, &TFRacun::GradBtn48Click);
    connect(GradBtn47, &QPushButton::clicked, this, &TFRacun::GradBtn47Click);
    connect(Edit4, &QLineEdit::textChanged, this, &TFRacun::Edit4Change);
    lay->addWidget(Panel14);

    // The drinks card and the menu, and their article buttons: captions
    // read now, each group page when first shown.
    auto* artikli = new QVBoxLayout;
    // Card selector and article buttons. The two card buttons are checkable and auto-exclusive, so
    // exactly one stays checked, starting with the drinks card.
    artikli->setSpacing(6);
    auto* karte = new QHBoxLayout;
    const QString stilKarte = QStringLiteral(
        "QPushButton { font: bold 14pt 'Verdana'; } QPushButton:checked { background: #2f4f6f; color: white; }");
    OPCIJA10 = dugme(Racuni, "OPCIJA10", QStringLiteral("Karta pića"), 200, 54, stilKarte);
    OPCIJA11 = dugme(Racuni, "OPCIJA11", QStringLiteral("Jelovnik"), 200, 54, stilKarte);
    for (QPushButton* b : {OPCIJA10, OPCIJA11}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        karte->addWidget(b);
    }
    OPCIJA10->setChecked(true);
    artikli->addLayout(karte);
    // Loaded here because DBGrid5 now exists. ucitajPriloge hides every column of the list but
    // OpisPriloga.
    ucitajPriloge();
    m_dugmad = new DugmadArtikala(Racuni);
    m_dugmad->setObjectName(QStringLiteral("Notebook4"));
    // Only the button number is passed on to SpeedButton1Click. Changing the page of buttons
    // closes the price and guest panels and clears the filter.
    connect(m_dugmad, &DugmadArtikala::artikalIzabran, this, [this](int dugme, int) { SpeedButton1Click(dugme); });
    connect(m_dugmad, &DugmadArtikala::stranaPromenjena, this, [this] { zatvoriPanele(); });
    connect(OPCIJA10, &QPushButton::clicked, this, &TFRacun::OPCIJA10Click);
    connect(OPCIJA11, &QPushButton::clicked, this, &TFRacun::OPCIJA11Click);
    artikli->addWidget(m_dugmad, 1);
    lay->addLayout(artikli, 1);
    // A failure to load the buttons is reported, and the rest of the page is still built.
    try {
        m_dugmad->ucitaj(DM->veza());
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }

    // Flat or raised, as the settings ask.
    if (const auto ravne = daNe(PODESAVANJA().FLAT_ICONS_POM)) {
        // daNe gives no value for an unrecognised setting, and then the buttons keep their default
        // raised look.
        for (QPushButton* b : {OPCIJA1, OPCIJA3, OPCIJA4, OPCIJA10, OPCIJA11, OPCIJA23, OPCIJA6, OPCIJA8, OPCIJA12,
                               OPCIJA13})
            b->setFlat(*ravne);
    }
    Tastatura::prijaviEkran(this);
    // Fills the labels from STANJE right away, since the page was empty until now.
    osveziNatpise();
}

// ---------------------------------------------------------------------------
// Creation, show, timers

void TFRacun::FormCreate()
{
    // Any BazaGreska in these steps is reported and skips what follows; a failure in NAPUNI_PROC,
    // for example, leaves the start display and the lobby choice undone.
    STANJE().BR_SLIKE_POM = 0;
    try {
        NAPUNI_PROC();
        PRIKAZI_PROC();
        STANJE().NAMESTI_STO_POM = 0;
        Label112->clear();
        prikaziLobiNaStartu();
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
}

// The settings loader: the settings record, the placement of the tiles, the
// company, the pictures, the run state, the table look, the first recolouring.
void TFRacun::NAPUNI_PROC()
{
    StanjeProdaje& st = STANJE();
    Podesavanja& p = PODESAVANJA();
    const QSqlDatabase db = DM->veza();
    // Resets run state to a neutral start: printing flag off, no round chosen, no button entry, no
    // new round armed, whole-bill scope, no move in progress.
    st.QUELMARI_STAMPA = 0;

    const IniFajl ini(Putanje::iniFajl());
    // Tile positions are read only when the ini file exists; otherwise the tiles keep their
    // built-in placement.
    if (ini.postoji())
        Lounge1->postaviPolozaje(ini);

    st.TURADODAJ = 0;
    st.DUGMEUNOS = 0;
    st.SLIKAUBACI = 0;
    st.NOVRAC = 0;
    st.SSEL = Opseg::CeoRacun;
    st.PSTO = 0;
    // The side bill panel starts hidden until a table with a bill is tapped.
    Panel7->hide();

    ucitajFirmu(p, db);
    // Picture paths go through Putanje::mapiraj. A missing background still passes a null pixmap
    // to the lobby. A missing logo leaves Image20 with its text.
    const QPixmap pozadina(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\pozadina.png")));
    Lounge1->postaviPozadinu(pozadina);
    const QPixmap logo(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logo.png")));
    if (!logo.isNull())
        Image20->setPixmap(logo.scaled(900, 520, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ucitajDatoteku(p, Putanje::iniFajl());
    QSize ekran(width(), height());
    // The primary screen's size is used when available; otherwise the window's own size stands in
    // as the screen size for prikazProdaje.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->size();
    const PrikazProdaje prikaz = prikazProdaje(p, ekran);
    // Each optional field of the display plan is applied only when prikazProdaje set it. Label100
    // is always overwritten.
    if (prikaz.BROJKASA)
        BROJKASA->setText(*prikaz.BROJKASA);
    if (prikaz.Label82)
        Label82->setText(*prikaz.Label82);
    if (prikaz.OPCIJA32)
        OPCIJA32->setText(*prikaz.OPCIJA32);
    if (prikaz.Label28)
        Label28->setText(*prikaz.Label28);
    if (prikaz.Panel1)
        Panel1->setVisible(*prikaz.Panel1);
    if (prikaz.ravneIkone) {
        for (QPushButton* b : {OPCIJA14, OPCIJA15, OPCIJA16, OPCIJA17, OPCIJA19, OPCIJA20, OPCIJA21, OPCIJA29,
                               OPCIJA32, OPCIJA33, OPCIJA36})
            b->setFlat(*prikaz.ravneIkone);
    }
    Label100->setText(prikaz.Label100);
    if (prikaz.prirodnaVelicina)
        Lounge1->postaviPrirodnuVelicinu(*prikaz.prirodnaVelicina);
    // The register number is taken from the label after the plan was applied, so a plan without
    // BROJKASA leaves whatever the label already held.
    st.BROJKASA = BROJKASA->text();
    // Entry is allowed from now on; OPCIJA1Click and OPCIJA6Click refuse with PORUKA_LOUNGE while
    // it is 0.
    p.MOZE_UNOS = 1;
    st.DATUM = Sat::danas();
    DATUM->setText(Formati::datum(st.DATUM));

    // The table look is cached in Mapa::IZGLED() and must be loaded before OBOJISTOLOVE, which
    // applies it together with the table states; S1Click also reads its free colour.
    Mapa::IZGLED() = Mapa::ucitajIzgled(db);
    Lounge1->primeniIzgled(Mapa::IZGLED());
    OBOJISTOLOVE();
}

// The start display: company, customer display, clocks, this machine.
void TFRacun::PRIKAZI_PROC()
{
    const Podesavanja& p = PODESAVANJA();
    StaticText1->setText(p.FIRMA_NAZIV_POM);
    // Only for NEFISKALNI values starting with '1' or '4' is the idle text written to the customer
    // display through a device file; a failed write is shown in the status bar and nothing else
    // stops.
    if (p.NEFISKALNI.startsWith(u'1') || p.NEFISKALNI.startsWith(u'4')) {
        const Isporuka i = UredjajFajl::napisi(DM->veza(), STANJE().BROJKASA.toInt(), UredjajFajl::HcpKom,
                                               p.PUTANJA_FK, Hcp::displejMirovanje());
        if (!i.ok)
            Label112->setText(i.greska);
    }
    // Keyboard mode 0: OPCIJA23Click opens no on-screen keyboard until Edit3Click sets mode 4.
    TASTATURA = 0;
    VREME->setText(satMinut());
    VREME1->setText(satMinut());
    // The business date from STANJE when set, otherwise today's date.
    DATUM->setText(Formati::datum(STANJE().DATUM.isValid() ? STANJE().DATUM : Sat::danas()));

    const QString ime = QHostInfo::localHostName();
    // Without a host name the method returns before filling the IP and PC name labels.
    if (ime.isEmpty()) {
        Poruke::greska(QString(), this);
        return;
    }
    L_IME->setText(ime);
    L_IP->setText(adresaRacunara());
}

// Only a setting whose first character is '1' to '5' chooses a lobby; e.g. "3" shows lobby 3,
// while "", "0" or "7" leave m_lobi empty and the lobby shows with no lobby chosen.
void TFRacun::prikaziLobiNaStartu()
{
    const QString& n = PODESAVANJA().NAPLATA_POM;
    m_lobi.reset();
    if (!n.isEmpty() && n.at(0) >= u'1' && n.at(0) <= u'5')
        m_lobi = n.at(0).digitValue();
    Lounge1->prikaziLobi(m_stanja, m_lobi);
    if (!m_lobi)
        return;
    // The lobby's caption comes from the QSto_LOBI row whose Prikazi equals the chosen number;
    // with no such row Label82 keeps its text.
    Upit q = Katalog::upit(QStringLiteral("QSto_LOBI"));
    Skup& s = q.otvori(DM->veza());
    if (s.nadji(QStringLiteral("Prikazi"), *m_lobi))
        Label82->setText(s.vrednost(QStringLiteral("Opis")).toString());
}

void TFRacun::pokreni(const Sesija& sesija)
{
    // The session is stored before the window is shown, because showEvent runs FormShow, which
    // reads its name.
    m_sesija = sesija;
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
}

void TFRacun::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system (e.g. restoring a minimized window). Only a
    // show requested by the program runs FormShow, rearming the timer and applying rights.
    if (!e->spontaneous())
        FormShow();
}

void TFRacun::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The offscreen platform has no real window to mask. Elsewhere a mask with 5 px rounded
    // corners is rebuilt on every resize to fit the new size.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QPainterPath p;
    p.addRoundedRect(QRectF(rect()), 5, 5);
    setMask(QRegion(p.toFillPolygon().toPolygon()));
}

void TFRacun::FormShow()
{
    // Each programmatic show restarts the full idle period, clears the pressed article button and
    // takes the user name from the session before the rights are applied.
    naoruzajTajmer();
    STANJE().BTN_SPEEDBUTTON = 0;
    Label24->setText(m_sesija.ime);
    STANJE().KORISNIK = m_sesija.ime;
    primeniPrava();
}

// The command bar by the session and the permission flags: a waiter gets a
// button only from a flag that says "1"; the administrator gets all of them
// but "Lobi" and "Zaduzenje konobara", which follow their flags for everyone.
void TFRacun::primeniPrava()
{
    const Podesavanja& p = PODESAVANJA();
    // The administrator flag overrides every permission in the table below, but not "Lobi" or
    // "Zaduzenje konobara".
    const bool admin = m_sesija.administrator();
    struct Pravo {
        QPushButton* dugme;
        const QString& flag;
        bool vidljivost;   // the flag shows or hides it; otherwise enables or disables it
    };
    const Pravo prava[] = {
        {OPCIJA14, p.P_DG_GOT_RAC, false}, {OPCIJA15, p.P_DG_FAKT, false},
        {OPCIJA21, p.P_DG_REZERV, false},  {OPCIJA17, p.P_DG_PROM_STO, false},
        {OPCIJA16, p.P_DG_NAMES_STO, true}, {OPCIJA19, p.P_DG_ARTIKLI, true},
        {OPCIJA29, p.P_DG_SERVIS, true},
    };
    for (const Pravo& pr : prava) {
        // For example, a waiter with P_DG_SERVIS set to "0" loses "Podešavanja" entirely, while
        // with P_DG_GOT_RAC set to "0" "Gotovinski račun" stays visible but disabled.
        const bool da = admin || dozvoljeno(pr.flag);
        if (pr.vidljivost)
            pr.dugme->setVisible(da);
        else
            pr.dugme->setEnabled(da);
    }
    // Shown and enabled from the flag alone, whatever the session.
    const auto zaSve = [](QPushButton* b, const QString& flag) {
        b->setVisible(dozvoljeno(flag));
        b->setEnabled(dozvoljeno(flag));
    };
    zaSve(OPCIJA32, p.P_DG_LOUNGE);
    zaSve(OPCIJA33, p.P_DG_ZADUZENJE_KONOBARA);
    // The attendance button follows PROVERA_PRISUTNOSTI_POM only when daNe recognises it;
    // otherwise its visibility is unchanged.
    if (const auto prisustvo = daNe(p.PROVERA_PRISUTNOSTI_POM))
        OPCIJA36->setVisible(*prisustvo);
    // Alone in its column, "Zaduzenje konobara" fills it.
    OPCIJA33->setFixedHeight(OPCIJA36->isVisibleTo(Panel1) ? 34 : 72);
}

void TFRacun::naoruzajTajmer()
{
    // Stopping and restarting gives the full 15 s again even when the timer was already running,
    // so each call counts the idle time from now.
    Timer2->stop();
    Timer2->setInterval(NEAKTIVNOST_MS);
    Timer2->start();
}

void TFRacun::Timer1Timer()
{
    VREME->setText(satMinut());
    VREME1->setText(satMinut());
}

void TFRacun::Timer2Timer()
{
    // The timer keeps running, so this fires again every 15 s. Image20Click brings the map back
    // and rearms it.
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::Timer3Timer()
{
    // Panel22 exists only after the bill page was built.
    if (Panel22)
        zatvoriLozinku();
}

void TFRacun::Timer4Timer()
{
    // The background menu belongs to the arrangement of the map.
}

void TFRacun::Image20Click()
{
    Notebook1->setCurrentWidget(Stolovi);
    naoruzajTajmer();
}

void TFRacun::Image1Click()
{
    // A background tap refreshes every table's colour and, when COMMAND_BAR_POM starts with '1',
    // toggles the command bar.
    Timer4->stop();
    OBOJISTOLOVE();
    if (PODESAVANJA().COMMAND_BAR_POM.startsWith(u'1'))
        Panel1->setVisible(!Panel1->isVisible());
}

void TFRacun::Label24DblClick()
{
    // Toggles report design mode. When Izvestaj::postaviDizajn refuses for this session nothing
    // changes; otherwise the printing flag and the label colour follow the new mode.
    const bool ukljuci = !Izvestaj::dizajn();
    if (!Izvestaj::postaviDizajn(ukljuci, m_sesija))
        return;
    STANJE().QUELMARI_STAMPA = ukljuci ? 1 : 0;
    Label24->setStyleSheet(ukljuci ? QStringLiteral("color: black;") : QString());
}

void TFRacun::OPCIJA23Click()
{
    // The keyboard opens only in mode 4, which Edit3Click sets.
    if (TASTATURA != 0)
        TFTastatura::otvori();
}

bool TFRacun::eventFilter(QObject* o, QEvent* e)
{
    // The double click on the user name is consumed here and goes no further.
    if (o == Label24 && e->type() == QEvent::MouseButtonDblClick) {
        Label24DblClick();
        return true;
    }
    // Entering a field, not the window coming back from a dialog (the
    // on-screen keyboard types into it).
    const auto ulaz = [e](QLineEdit* polje) {
        // A press counts only when the field already has focus, i.e. a second tap. Focus gained by
        // window activation, a popup or OtherFocusReason does not count, so the code's own
        // setFocus(Qt::OtherFocusReason) calls (zaduzi, OPCIJA3 paths) never set off Edit3Click
        // again.
        if (e->type() == QEvent::MouseButtonPress)
            return polje->hasFocus();
        if (e->type() != QEvent::FocusIn)
            return false;
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::OtherFocusReason;
    };
    if (o == Edit3 && ulaz(Edit3))
        QTimer::singleShot(0, this, &TFRacun::Edit3Click);
    // Entering the guest field starts a fresh search: the text is cleared and every guest shows.
    if (o == Edit13 && ulaz(Edit13)) {
        Edit13->clear();
        m_gostiFilter->ukloniFilter();
    }
    return QWidget::eventFilter(o, e);
}

bool TFRacun::prijaviGresku(const BazaGreska& e)
{
    // A lock conflict gets the fixed PORUKA_ZAKLJUCANO instead of the database text. The result is
    // always false.
    Poruke::greska(e.zakljucavanje() ? Baza::PORUKA_ZAKLJUCANO : e.poruka(), this);
    return false;
}

// ---------------------------------------------------------------------------
// The map

void TFRacun::OBOJISTOLOVE()
{
    // Without DM the map keeps its current colours.
    if (!DM)
        return;
    DM->osvezi();
    try {
        // On a read failure the tiles keep their previous states and the error is reported.
        m_stanja = Mapa::ucitaj(DM->veza(), STANJE().DATUM);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    Lounge1->primeni(m_stanja, Mapa::IZGLED());
}

void TFRacun::R1Click(int sro)
{
    const PlocaStola* p = Lounge1->ploca(sro);
    // Only a tile with a caption (the reservation name) opens the menu.
    if (!p || p->gornji().isEmpty())
        return;
    // The idle timer stays stopped afterwards; choosing the menu item rearms it through
    // naoruzajTajmer.
    Timer2->stop();
    try {
        Upit q = Katalog::upit(QStringLiteral("Qrezervacije_PRIKAZ"));
        q.postavi(QStringLiteral("D"), STANJE().DATUM);
        const Skup& s = q.otvori(DM->veza());
        // The first reservation of the business date whose name equals the tile caption and whose
        // table equals sro is shown at the cursor; with no match nothing shows.
        for (int i = 0; i < s.brojRedova(); ++i) {
            if (s.vrednost(i, QStringLiteral("Ime")).toString() != p->gornji()
                || s.vrednost(i, QStringLiteral("BrojStola")).toInt() != sro)
                continue;
            POPUP_VREME->setText(s.vrednost(i, QStringLiteral("Ime")).toString() + QStringLiteral(", Vreme : ")
                                 + Formati::vreme(s.vrednost(i, QStringLiteral("Vreme")).toTime())
                                 + QStringLiteral(", broj osoba : ")
                                 + QString::number(s.vrednost(i, QStringLiteral("Broj")).toInt()));
            PopupMenu1->popup(QCursor::pos());
            return;
        }
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
}

void TFRacun::S1Click(int sro)
{
    StanjeProdaje& st = STANJE();
    // The tap stops the idle timer before anything else, so the map stays while the popup is open.
    Timer2->stop();
    Label123->setText(QStringLiteral("Sto ") + QString::number(sro));
    st.STRING_DOSTAVA = QString::number(sro);
    // Without DM only the label and the delivery string change, and the idle timer stays stopped.
    if (!DM)
        return;
    Label100->setText(PODESAVANJA().FIRMA_NAZIV_POM);
    Timer4->stop();
    OBOJISTOLOVE();
    // Remembered even in move mode, before the move branch takes the tap.
    st.STO_BR_POM = sro;
    // Arranging the map and moving a bill use the tap for themselves.
    if (st.POMERI != 0) {
        // tapUPomeranju handles the tap in both move modes (PSTO 1 and 22) and the arrangement
        // case, and nothing below runs.
        tapUPomeranju(sro);
        return;
    }

    const QSqlDatabase db = DM->veza();
    std::optional<OtvoreniSto::Sto> sto;
    try {
        sto = OtvoreniSto::procitaj(db, sro);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
    // A table that cannot be read (no row, or an error already reported) only rearms the idle
    // timer.
    if (!sto) {
        naoruzajTajmer();
        return;
    }
    int racun = sto->racun;
    if (racun != 0) {
        try {
            // The number ocistiPodelu returns replaces the one procitaj gave; if it throws, the
            // number from procitaj stays and only the change message is shown.
            racun = OtvoreniSto::ocistiPodelu(db, sro);
        } catch (const BazaGreska& e) {
            Poruke::greska(e.zakljucavanje() ? Baza::PORUKA_ZAKLJUCANO : Baza::PORUKA_PROMENA, this);
        }
    }
    // UNOS mirrors whether the table has a bill: 1 with one, 0 with none.
    st.RACUN = racun;
    st.UNOS = racun != 0 ? 1 : 0;
    st.BROJSTOLA = sro;
    // Nothing of the table opened before stays armed or chosen.
    st.NOVRAC = 0;
    if (Label22)
        Label22->clear();
    st.SSEL = Opseg::CeoRacun;
    try {
        // On failure the preview is emptied so neither grid goes on showing the previous table's
        // items.
        m_pregled.ucitaj(db, racun);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        m_pregled.isprazni();
    }
    // New items default into the bill's last round.
    st.TURADODAJ = m_pregled.poslednjaTura();
    osveziPrikazRacuna();
    Panel7->setVisible(racun != 0);

    const PlocaStola* ploca = Lounge1->ploca(sro);
    const auto slobodna = Mapa::boja(Mapa::IZGLED().slobodna);
    // DGM_BOJA is 1 only when the tile exists, the layout has a free colour and the tile shows
    // exactly that colour; any unknown gives 0.
    st.DGM_BOJA = ploca && slobodna && ploca->boja() == *slobodna ? 1 : 0;

    // The popup is created once and reused; the global pointer is set with it and cleared by the
    // destructor.
    if (!m_iskakanje) {
        m_iskakanje = new TFKONOBARIznesi(this);
        FKONOBARIznesi = m_iskakanje;
    }
    TFKONOBARIznesi::Sto podaci;
    podaci.sro = sro;
    podaci.racun = racun;
    podaci.imaStavki = !m_pregled.prazan();
    // The holder is passed only when the bill has items. The delivery flag follows a non-empty
    // driver. If several state entries had this sro, the last one would win.
    for (const Mapa::StanjeStola& s : std::as_const(m_stanja)) {
        if (s.sro == sro) {
            if (podaci.imaStavki)
                podaci.drzalac = s.konobar;
            podaci.imaDostavu = !s.vozac.isEmpty();
        }
    }
    m_iskakanje->pripremi(podaci);
    // Modal: the outcome is read once the popup closes.
    m_iskakanje->exec();

    switch (m_iskakanje->ishod()) {
    case TFKONOBARIznesi::Ishod::Zaduzi:
        zaduzi(m_iskakanje->osoba());
        break;
    case TFKONOBARIznesi::Ishod::Naplati:
        // A driver who collects the money is remembered by name and number in STANJE before the
        // table is claimed and the payment screen opens.
        if (m_iskakanje->osoba().vozac()) {
            st.DOS_IME_POM = m_iskakanje->osoba().ime;
            st.DOS_VOZAC_POM = QString::number(m_iskakanje->osoba().rbr);
        }
        zaduzi(m_iskakanje->osoba());
        naplati();
        break;
    case TFKONOBARIznesi::Ishod::Dostava:
        dostava(true);
        break;
    // An unregistered person leaves RACUN and BROJSTOLA as read but hides the side panel and
    // rearms the idle timer.
    case TFKONOBARIznesi::Ishod::NijePrijavljen:
        DM->osvezi();
        Panel7->hide();
        naoruzajTajmer();
        break;
    case TFKONOBARIznesi::Ishod::NevazeciKod:
    case TFKONOBARIznesi::Ishod::Nista:
    // These outcomes drop the table entirely. After NaSobu the map is also recoloured, since the
    // bill moved to a room.
    case TFKONOBARIznesi::Ishod::NaSobu:
        st.RACUN = 0;
        st.BROJSTOLA = 0;
        m_pregled.isprazni();
        osveziPrikazRacuna();
        Panel7->hide();
        naoruzajTajmer();
        if (m_iskakanje->ishod() == TFKONOBARIznesi::Ishod::NaSobu)
            OBOJISTOLOVE();
        break;
    }
}

// The claim: the open table for the waiter.  Nothing is written; the idle
// timer stays stopped while the waiter works on the table.
void TFRacun::zaduzi(const SifraPosao::Osoba& osoba)
{
    StanjeProdaje& st = STANJE();
    // The bill page is built on the first claim only; later claims reuse it.
    izgradiRacune();
    // The table's bill as it is now, not as the tap found it.
    try {
        // Read again because the popup may have stayed open while another register changed the
        // table.
        if (const auto sto = OtvoreniSto::procitaj(DM->veza(), st.BROJSTOLA)) {
            st.RACUN = sto->racun;
            st.UNOS = sto->racun != 0 ? 1 : 0;
        }
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
    Notebook1->setCurrentWidget(Racuni);
    // The staff picture by number; with no picture the previous waiter's photo is cleared.
    const QPixmap slika(TDM::slikaOsoblja(osoba.rbr));
    if (slika.isNull())
        Image11->clear();
    else
        Image11->setPixmap(slika.scaled(Image11->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Panel7->hide();
    st.KONOBAR = osoba.ime;
    st.KONOBAR_POM = osoba.rbr;
    // Edit3Click sets keyboard mode 4 and reloads the whole bill. IDEMO_TURE must follow it, since
    // the round buttons come from the freshly loaded m_pregled.
    Edit3Click();
    IDEMO_TURE();
    // Focus with OtherFocusReason, which the event filter ignores, so Edit3Click does not run a
    // second time.
    Edit3->setFocus(Qt::OtherFocusReason);
    osveziNatpise();
}

// ---------------------------------------------------------------------------
// The open table

void TFRacun::zatvoriPanele()
{
    // Before the bill page exists there are no panels to close.
    if (!Edit3)
        return;
    Panel66->hide();
    Edit16->setText(QStringLiteral("0"));
    {
        // Clearing with signals blocked keeps Edit3Change from running; the filter is removed
        // directly below instead.
        const QSignalBlocker b(Edit3);
        Edit3->clear();
    }
    m_filter->ukloniFilter();
    Panel48->hide();
}

void TFRacun::ucitajRacun()
{
    const QSqlDatabase db = DM->veza();
    try {
        // In round scope the round's total is also computed, so UKUPNO shows that round's sum
        // rather than the bill's. On failure the display is still refreshed with whatever
        // m_pregled holds.
        m_pregled.ucitaj(db, STANJE().RACUN);
        if (STANJE().SSEL == Opseg::Tura)
            m_pregled.ukupnoTure(db, STANJE().TURADODAJ);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
    osveziPrikazRacuna();
}

void TFRacun::osveziPrikazRacuna()
{
    // postavi may bring different columns, so the column layout of both grids is applied again
    // every time.
    m_model->postavi(m_pregled.stavke());
    prikaziKolone(DBGrid3, m_model, KOLONE_UZ_MAPU);
    if (DBGrid1)
        prikaziKolone(DBGrid1, m_model, KOLONE_RACUNA);
    osveziNatpise();
}

void TFRacun::osveziNatpise()
{
    // The bill page labels exist only after izgradiRacune.
    if (!BROJSTOLA)
        return;
    const StanjeProdaje& st = STANJE();
    BROJSTOLA->setText(QString::number(st.BROJSTOLA));
    KONOBAR->setText(st.KONOBAR);
    RACUN->setText(QStringLiteral("Račun : ") + QString::number(st.RACUN));
    KOLICINA->setText(st.KOLICINA);
    POPUST->setText(st.POPUST);
    UKUPNO->setText(pare(m_pregled.ukupno()));
}

int TFRacun::tekuciRed() const
{
    // The source row of the current cell, or -1 when the grid does not exist or nothing is
    // current.
    if (!DBGrid1)
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? m_filter->mapToSource(i).row() : -1;
}

void TFRacun::idiNaRed(int red)
{
    if (!DBGrid1 || red < 0)
        return;
    // The row is reached through the ImeRobe column, or column 0 when it is missing. A row hidden
    // by the Edit3 filter maps to an invalid index, and the selection then stays where it was.
    const QModelIndex i = m_filter->mapFromSource(m_model->index(red, std::max(0, m_model->kolona(QStringLiteral("ImeRobe")))));
    if (!i.isValid())
        return;
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i);
}

// After an item was entered: the last row while the whole bill is in
// scope, otherwise the item's row in its round.
void TFRacun::naUnetuStavku(int tura, int artikal)
{
    // The button caption stands for the scope: "Ukupno" means the whole bill, where the new item
    // is the last row; otherwise it is the first row with the round and article, e.g. round 2 and
    // article 17.
    if (OPCIJA4->text() == QLatin1String("Ukupno"))
        idiNaRed(m_model->skup().brojRedova() - 1);
    else
        idiNaRed(prviRed(m_model->skup(), {{"Tura", tura}, {"SifraRobe", artikal}}));
}

void TFRacun::Edit3Click()
{
    // Mode 4 lets OPCIJA23 open the on-screen keyboard for the filter field.
    TASTATURA = 4;
    OPCIJA3Click();
}

void TFRacun::Edit3Change(const QString& tekst)
{
    filtriraj(m_filter, QStringLiteral("ImeRobe"), tekst);
}

void TFRacun::OPCIJA3Click()
{
    // Can be reached from the map through Edit3Click before the page exists.
    if (!Edit3)
        return;
    zatvoriPanele();
    obojiPanel(Panel13, Qt::white);
    // Resets the scope to the whole bill: panels closed, white swatch, "Ukupno" caption, guest
    // button hidden, bill reloaded.
    STANJE().SSEL = Opseg::CeoRacun;
    OPCIJA4->setText(QStringLiteral("Ukupno"));
    OPCIJA18->hide();
    ucitajRacun();
}

void TFRacun::OPCIJA1Click()
{
    zatvoriPanele();
    // Refused while entry is disabled (MOZE_UNOS 0).
    if (PODESAVANJA().MOZE_UNOS == 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_LOUNGE, this);
        return;
    }
    // A table without a bill has no round to follow, so nothing is armed.
    if (STANJE().RACUN == 0)
        return;
    StanjeProdaje& st = STANJE();
    // Toggles: the first press arms a new round for the next item, a second one disarms it.
    // SpeedButton1Click clears the flag once the entry uses it.
    st.NOVRAC = st.NOVRAC == 1 ? 0 : 1;
    Label22->setText(st.NOVRAC == 1 ? QStringLiteral("Nova tura") : QString());
    // The whole bill again: the new round follows the highest one.
    OPCIJA3Click();
}

void TFRacun::IDEMO_TURE()
{
    // The strip exists only once the bill page is built.
    if (!ScrollBox1)
        return;
    // Each call rebuilds the buttons from m_pregled.ture(), deleting the old ones.
    qDeleteAll(m_dugmadTura);
    m_dugmadTura.clear();
    QWidget* sadrzaj = ScrollBox1->widget();
    auto* l = static_cast<QHBoxLayout*>(sadrzaj->layout());
    for (const int t : m_pregled.ture()) {
        auto* b = new QPushButton(QString::number(t), sadrzaj);
        b->setObjectName(QStringLiteral("btn_%1").arg(t));
        b->setFixedSize(58, 52);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        // Rounds without a colour are white. The text turns white on dark colours (lightness under
        // 110) and stays black otherwise.
        const QColor boja = OtvoreniSto::bojaTure(t, true).value_or(QColor(Qt::white));
        b->setStyleSheet(QStringLiteral("QPushButton { font: bold 16pt 'Verdana'; background: %1; border: 1px solid #777;"
                                        " border-radius: 6px; color: %2; } QPushButton:checked { border: 3px solid #111; }")
                             .arg(boja.name(), boja.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black")));
        connect(b, &QPushButton::clicked, this, [this, t] { BTN_WHATTODO(t); });
        // Inserted before the trailing stretch, so the buttons stay packed to the left in the
        // order of m_pregled.ture().
        l->insertWidget(l->count() - 1, b);
        m_dugmadTura.append(b);
    }
}

// The scope and round a round button or a row tap chose.
void TFRacun::primeniIzbor(const OtvoreniSto::IzborTure& izbor)
{
    // The scope, round and swatch colour come from the tap result; the caption shows "Tura" in
    // round scope and "Ukupno" otherwise.
    StanjeProdaje& st = STANJE();
    st.SSEL = izbor.opseg;
    st.TURADODAJ = izbor.tura;
    if (izbor.panel)
        obojiPanel(Panel13, *izbor.panel);
    OPCIJA4->setText(st.SSEL == Opseg::Tura ? QStringLiteral("Tura") : QStringLiteral("Ukupno"));
}

void TFRacun::BTN_WHATTODO(int tura)
{
    StanjeProdaje& st = STANJE();
    // Round taps are ignored in split scope and on a table without a bill.
    if (st.SSEL == Opseg::Podela || st.RACUN == 0)
        return;
    const QSqlDatabase db = DM->veza();
    OtvoreniSto::IzborTure izbor;
    try {
        // ucitajTuru loads the round's items into the preview; tapTure picks the scope from the
        // number of rounds and the tapped round. On an error the scope stays unchanged.
        m_pregled.ucitajTuru(db, tura);
        izbor = OtvoreniSto::tapTure(OtvoreniSto::brojTura(db, st.RACUN), tura);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    primeniIzbor(izbor);
    osveziPrikazRacuna();
}

void TFRacun::DBGrid1CellClick(int red)
{
    StanjeProdaje& st = STANJE();
    const Skup& s = m_model->skup();
    // Split scope ignores row taps, as do rows outside the model.
    if (st.SSEL == Opseg::Podela || red < 0 || red >= s.brojRedova())
        return;
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    const int sank = s.vrednost(red, QStringLiteral("Sank")).toInt();
    const QSqlDatabase db = DM->veza();
    OtvoreniSto::IzborTure izbor;
    try {
        // The scope comes from the tapped row's round and Sank; the round's total is computed for
        // UKUPNO.
        izbor = OtvoreniSto::tapReda(OtvoreniSto::brojTura(db, st.RACUN), tura, sank);
        m_pregled.ukupnoTure(db, tura);
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    primeniIzbor(izbor);
    OPCIJA18->show();
    // The selection is moved only when the grid's current row differs from the tapped one, e.g.
    // when the tap arrived before the current index changed.
    if (tekuciRed() != red)
        idiNaRed(red);
    osveziNatpise();
}

void TFRacun::OPCIJA41Click()
{
    StanjeProdaje& st = STANJE();
    const int red = tekuciRed();
    // A repeat needs a bill with items and a selected row.
    if (m_pregled.prazan() || red < 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_NEMA_PONAVLJANJA, this);
        return;
    }
    const Skup& s = m_model->skup();
    const int rbr = s.vrednost(red, QStringLiteral("RBR")).toInt();
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    const int artikal = s.vrednost(red, QStringLiteral("SifraRobe")).toInt();
    const QSqlDatabase db = DM->veza();
    // Repeats the selected row's item, found by its RBR, for the current waiter. A message is
    // shown whether or not it succeeded.
    const OtvoreniRacun::Rezultat r = OtvoreniSto::ponovi(db, st.RACUN, st.BROJSTOLA, rbr, st.KONOBAR_POM,
                                                          PODESAVANJA().ISTI_KONOBAR_POM);
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    // On refusal the table's bill number is read again, since the table may have been closed or
    // moved meanwhile.
    if (!r.ok) {
        // Refused: the table's bill is read again, it may be gone.
        try {
            if (const auto sto = OtvoreniSto::procitaj(db, st.BROJSTOLA)) {
                st.RACUN = sto->racun;
                st.UNOS = sto->racun != 0 ? 1 : 0;
            }
        } catch (const BazaGreska& e) {
            prijaviGresku(e);
        }
    }
    // The bill is reloaded in any case, the repeated item selected and the round buttons rebuilt;
    // quantity and discount return to 1 and 0 for the next entry.
    ucitajRacun();
    naUnetuStavku(tura, artikal);
    IDEMO_TURE();
    st.KOLICINA = QStringLiteral("1");
    st.POPUST = QStringLiteral("0");
    osveziNatpise();
}

void TFRacun::OPCIJA5Click()
{
    // Collapses the deletion panel if the page exists, without stopping Timer3 or clearing its
    // fields.
    if (Panel22)
        Panel22->setMaximumHeight(0);
    zatvoriPanele();
    // Leaves button-definition mode and puts the article buttons back into sale mode before
    // returning to the map.
    STANJE().DUGMEUNOS = 0;
    if (m_dugmad)
        m_dugmad->rezim().prodaja();
    Notebook1->setCurrentWidget(Stolovi);
    Panel7->hide();
    if (OPCIJA1) {
        // Re-enables the action buttons in case another step disabled them.
        for (QPushButton* b : {OPCIJA1, OPCIJA3, OPCIJA4, OPCIJA6, OPCIJA8, OPCIJA12, OPCIJA13})
            b->setEnabled(true);
    }
    OBOJISTOLOVE();
}

// Back to the map once the payment screen settled something.
void TFRacun::naStolove()
{
    // Whole-bill scope first, so the next claim starts clean; the idle timer is rearmed after the
    // return to the map.
    STANJE().SSEL = Opseg::CeoRacun;
    OPCIJA5Click();
    naoruzajTajmer();
}

void TFRacun::naplati()
{
    // Payment straight from the popup. A true result from Naplata::otvori means something was
    // settled and the window goes back to the map; otherwise the bill is reloaded and the bill
    // page stays.
    STANJE().SSEL = Opseg::CeoRacun;
    if (Naplata::otvori(DM->veza(), STANJE().RACUN, this))
        naStolove();
    else
        ucitajRacun();
}

void TFRacun::OPCIJA13Click()
{
    zatvoriPanele();
    // An empty bill opens no payment screen.
    if (m_pregled.prazan())
        return;
    try {
        // When OtvoreniSto::dveCene names an article, payment is refused with its message and the
        // screen does not open.
        if (const auto artikal = OtvoreniSto::dveCene(DM->veza(), STANJE().RACUN)) {
            Poruke::upozori(OtvoreniSto::porukaDveCene(*artikal), this);
            return;
        }
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    if (Naplata::otvori(DM->veza(), STANJE().RACUN, this))
        naStolove();
    else
        ucitajRacun();
}

void TFRacun::OPCIJA12Click()
{
    StanjeProdaje& st = STANJE();
    zatvoriPanele();
    naoruzajTajmer();
    // In button-definition mode "Šank" only puts the display back to idle and returns to the map;
    // nothing is sent.
    if ((m_dugmad && m_dugmad->rezim().dugmeUnos == 1) || st.DUGMEUNOS == 1) {
        // "Šank" ends the definition of the article buttons instead.
        SankPosao::displejMirovanje(DM->veza(), SankPosao::Postavke::izPrograma(), this);
        OPCIJA5Click();
        return;
    }
    // A bill is sent with Sank::posalji; a table without one only resets the display. Either way
    // the whole bill is reloaded and the window returns to the map.
    if (st.RACUN != 0)
        Sank::posalji(DM->veza(), st.RACUN, this);
    else
        SankPosao::displejMirovanje(DM->veza(), SankPosao::Postavke::izPrograma(), this);
    Edit3Click();
    OPCIJA5Click();
}

void TFRacun::OPCIJA4Click()
{
    StanjeProdaje& st = STANJE();
    zatvoriPanele();
    if (st.RACUN == 0)
        return;
    // In split scope the pre-bill covers the split part only, and the scope stays as it is.
    if (st.SSEL == Opseg::Podela) {
        Sank::predracun(DM->veza(), st.RACUN, Opseg::Podela, 0, this);
        return;
    }
    bool odstampano = false;
    // "Ukupno" prints the whole bill; otherwise the selected row's round is printed, or TURADODAJ
    // when no row is selected.
    if (OPCIJA4->text() == QLatin1String("Ukupno")) {
        odstampano = Sank::predracun(DM->veza(), st.RACUN, Opseg::CeoRacun, 0, this);
    } else {
        const int red = tekuciRed();
        const int tura = red >= 0 ? m_model->skup().vrednost(red, QStringLiteral("Tura")).toInt() : st.TURADODAJ;
        odstampano = Sank::predracun(DM->veza(), st.RACUN, Opseg::Tura, tura, this);
    }
    // After a printed pre-bill the view returns to the whole bill.
    if (odstampano)
        OPCIJA3Click();
}

void TFRacun::OPCIJA8Click()
{
    zatvoriPanele();
    TFKolicina* d = TFKolicina::instanca();
    // The quantity changes only when the dialog is accepted; a cancel keeps the previous one.
    if (d->exec() == QDialog::Accepted)
        STANJE().KOLICINA = d->KOLICINA();
    osveziNatpise();
}

std::optional<OgranicenjePopusta> TFRacun::ogranicenjePopusta() const
{
    const Podesavanja& p = PODESAVANJA();
    // No limit for an administrator or when OGRANICI_POPUST_POM does not start with '1'. For
    // example a limit text "abc" gives a limit of 0 for the current waiter.
    if (!p.OGRANICI_POPUST_POM.startsWith(u'1') || m_sesija.administrator())
        return std::nullopt;
    bool ok = false;
    const double iznos = Formati::broj(p.POPUST_LIMIT_POM, &ok);
    // A limit that is not a number allows no discount rather than any.
    return OgranicenjePopusta{ok ? iznos : 0.0, STANJE().KONOBAR_POM};
}

void TFRacun::OPCIJA6Click()
{
    zatvoriPanele();
    if (PODESAVANJA().MOZE_UNOS == 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_LOUNGE, this);
        return;
    }
    const QString& ogranici = PODESAVANJA().OGRANICI_POPUST_POM;
    // Only settings starting with '0' or '1' allow the discount dialog; any other value does
    // nothing.
    if (!ogranici.startsWith(u'0') && !ogranici.startsWith(u'1'))
        return;
    const auto limit = ogranicenjePopusta();
    try {
        // The limit for today is checked before the dialog opens.
        if (!PopustPosao::dozvoljeno(DM->veza(), limit, Sat::danas())) {
            Poruke::upozori(PopustPosao::PORUKA_OGRANICEN, this);
            return;
        }
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    TFPopust* d = TFPopust::instanca();
    d->pripremi(STANJE().RACUN, limit);
    // While the dialog runs, its racunPromenjen reloads the bill. The connection is removed after
    // exec, so the kept dialog instance cannot call back later.
    const auto veza = connect(d, &TFPopust::racunPromenjen, this, &TFRacun::ucitajRacun);
    if (d->exec() == QDialog::Accepted)
        STANJE().POPUST = d->POPUST();
    disconnect(veza);
    osveziNatpise();
}

void TFRacun::OPCIJA18Click()
{
    // Closes the price panel and the filter like zatvoriPanele, but leaves the guest panel alone
    // so that the button toggles it.
    Panel66->hide();
    Edit16->setText(QStringLiteral("0"));
    {
        const QSignalBlocker b(Edit3);
        Edit3->clear();
    }
    m_filter->ukloniFilter();
    if (Panel48->isVisible()) {
        Panel48->hide();
        return;
    }
    // The guest list is read again on every opening, so newly added guests appear.
    try {
        Upit q = Katalog::upit(QStringLiteral("QGost"));
        m_gosti->postavi(q.otvori(DM->veza()));
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    m_gostiFilter->ukloniFilter();
    Panel48->show();
    Edit13->clear();
    Edit13->setFocus(Qt::OtherFocusReason);
}

void TFRacun::Edit13Change(const QString& tekst)
{
    filtriraj(m_gostiFilter, QStringLiteral("Gost"), tekst);
}

void TFRacun::OPCIJA22Click()
{
    StanjeProdaje& st = STANJE();
    const int red = tekuciRed();
    // Without a selected row there is no round to name the guest on.
    if (red < 0)
        return;
    const Skup& s = m_model->skup();
    const int rbr = s.vrednost(red, QStringLiteral("RBR")).toInt();
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    QString poruka;
    // The guest goes onto the whole round of the selected row; on refusal the helper's message is
    // shown and the bill is reloaded anyway.
    if (!UnosPosao::postaviGosta(DM->veza(), st.BROJSTOLA, st.RACUN, tura, Edit13->text(), &poruka))
        Poruke::upozori(poruka, this);
    ucitajRacun();
    // The same item is selected again by its RBR after the reload.
    idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
    Panel48->hide();
}

void TFRacun::OPCIJA43Click()
{
    // A second press closes the panel. Clearing Edit3 here fires Edit3Change, which removes the
    // name filter.
    if (Panel66->isVisible()) {
        Panel66->hide();
        Edit16->setText(QStringLiteral("0"));
        Edit3->clear();
        return;
    }
    const int red = tekuciRed();
    if (red < 0)
        return;
    const Skup& s = m_model->skup();
    // The article is remembered for OPCIJA44Click, which may run after the selection has moved.
    m_artikalCene = s.vrednost(red, QStringLiteral("SifraRobe")).toInt();
    const QString naziv = s.vrednost(red, QStringLiteral("ImeRobe")).toString();
    Panel66->show();
    Edit16->setText(Formati::opsti(s.vrednost(red, QStringLiteral("Cena")).toDouble()));
    // Setting the name filters the grid down to that article's rows, through Edit3Change.
    Edit3->setText(naziv);
    Edit16->setFocus();
    Edit16->selectAll();
}

void TFRacun::OPCIJA44Click()
{
    const StanjeProdaje& st = STANJE();
    bool ok = false;
    const double cena = Formati::broj(Edit16->text(), &ok);
    QString poruka;
    // A price that is not a number or is 0 or less stops here, with the panel still open: e.g. "0"
    // or "abc" gives PORUKA_CENA_NULA.
    if (!ok || cena <= 0)
        poruka = UnosPosao::PORUKA_CENA_NULA;
    else if (!UnosPosao::promeniCenu(DM->veza(), st.BROJSTOLA, st.RACUN, m_artikalCene, cena,
                                     ogranicenjePopusta(), &poruka) && poruka.isEmpty())
        poruka = Baza::PORUKA_PROMENA;
    // A failed change still closes the panel and reloads the bill after its message; only a bad
    // price keeps the panel open.
    if (!poruka.isEmpty()) {
        Poruke::upozori(poruka, this);
        if (!ok || cena <= 0)
            return;
    }
    zatvoriPanele();
    ucitajRacun();
}

void TFRacun::OPCIJA10Click()
{
    // Closes panels first, so no filter or price edit carries over to the other card.
    zatvoriPanele();
    OPCIJA10->setChecked(true);
    m_dugmad->prikaziKartu(DugmadMapa::Karta::Pice);
}

void TFRacun::OPCIJA11Click()
{
    zatvoriPanele();
    OPCIJA11->setChecked(true);
    m_dugmad->prikaziKartu(DugmadMapa::Karta::Hrana);
}

// Enters the tapped article. The request is built from the current state and the selected row, and
// the result decides what state to reset.
void TFRacun::SpeedButton1Click(int dugme)
{
    StanjeProdaje& st = STANJE();
    const Podesavanja& p = PODESAVANJA();
    zatvoriPanele();
    const int red = tekuciRed();
    const Skup& s = m_model->skup();

    UnosPosao::Zahtev z;
    z.sto = st.BROJSTOLA;
    z.racun = st.RACUN;
    z.kasa = st.BROJKASA.toInt();
    z.konobar = st.KONOBAR_POM;
    z.imeKonobara = st.KONOBAR;
    z.dugme = dugme;
    z.kolicina = st.KOLICINA;
    z.popust = st.POPUST;
    z.opseg = st.SSEL;
    z.turaIzabrana = st.TURADODAJ;
    z.novaTura = st.NOVRAC == 1;
    // With no row selected, the current row's round is 0 and the guest empty.
    z.turaTekucegReda = red >= 0 ? s.vrednost(red, QStringLiteral("Tura")).toInt() : 0;
    z.gost = red >= 0 ? s.vrednost(red, QStringLiteral("Gost")).toString() : QString();
    z.istiKonobar = p.ISTI_KONOBAR_POM.startsWith(u'1');
    z.lager = UnosPosao::proveraIzPodesavanja(p.IDEMINUS_POM);
    z.ogranicenjePopusta = ogranicenjePopusta();
    // The customer display gets the article only for NEFISKALNI starting with '1' or '4' together
    // with BEZGOTOVIN_RAC_POM starting with '0'.
    z.displej = (p.NEFISKALNI.startsWith(u'1') || p.NEFISKALNI.startsWith(u'4'))
                && p.BEZGOTOVIN_RAC_POM.startsWith(u'0');

    const QSqlDatabase db = DM->veza();
    const UnosPosao::Rezultat r = UnosPosao::unesi(db, z);
    // A failed display write does not stop the entry; only the status bar notes it.
    if (!r.displej.isEmpty() && !UnosPosao::posaljiDispleju(db, z.kasa, p.PUTANJA_FK, r.displej))
        Label112->setText(QStringLiteral("Displej nije dobio artikal."));
    if (r.artikal != 0)
        st.ART_POM = r.artikal;
    // The bill number is taken whenever the entry succeeded, asked for a refresh or named a bill,
    // so a bill created by the first item becomes current.
    if (r.ok || r.osveziRacun || r.racun != 0) {
        st.RACUN = r.racun;
        st.UNOS = r.racun != 0 ? 1 : 0;
    }
    // The armed new round is disarmed only once the entry actually used it.
    if (r.novaTuraPotrosena) {
        st.NOVRAC = 0;
        Label22->clear();
    }
    if (r.resetujKolicinu)
        st.KOLICINA = QStringLiteral("1");
    if (r.resetujPopust)
        st.POPUST = QStringLiteral("0");
    if (!r.poruka.isEmpty()) {
        if (r.vrsta == Poruke::Vrsta::Greska)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
    }

    ucitajRacun();
    // When the entry points at a row with a double price, that row is selected and the grid takes
    // focus instead of the filter field.
    if (r.dvostrukaCenaRbr != 0) {
        idiNaRed(prviRed(m_model->skup(), {{"RBR", r.dvostrukaCenaRbr}}));
        DBGrid1->setFocus();
    } else {
        naUnetuStavku(z.turaTekucegReda, st.ART_POM);
    }
    IDEMO_TURE();
    if (r.dvostrukaCenaRbr == 0)
        Edit3->setFocus(Qt::OtherFocusReason);
    osveziNatpise();
}

// ---------------------------------------------------------------------------
// Storno, moves, the split part, delivery

QVariant TFRacun::promenljiva(const QString& ime)
{
    // Values for the storno slip are looked up by name in the run state.
    return StornoPosao::promenljiva(STANJE(), ime);
}

void TFRacun::prikazi(const OtvoreniRacun::Rezultat& r)
{
    // Each refresh the result asks for runs only when its widget exists, since the bill page and
    // split panel may not be built.
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    if (r.osvezi.racun && DBGrid1) {
        ucitajRacun();
        IDEMO_TURE();
    }
    if (r.osvezi.podela && DBGrid4)
        ucitajPodelu();
    if (r.osvezi.soba && Edit4)
        Edit4Change(Edit4->text());
    if (r.osvezi.prilozi && DBGrid5)
        ucitajPriloge();
    if (r.osvezi.mapa)
        OBOJISTOLOVE();
}

int TFRacun::izTekucegReda(const char* kolona) const
{
    const int red = tekuciRed();
    // Columns of the current row read as integers; 0 when no row is selected.
    return red < 0 ? 0 : m_model->skup().vrednost(red, QString::fromLatin1(kolona)).toInt();
}

void TFRacun::OPCIJA2Click()
{
    zatvoriPanele();
    const StanjeProdaje& st = STANJE();
    try {
        // Storno is refused while the split part holds items.
        Upit q = Katalog::upit(QStringLiteral("QGrid_Podeli"));
        q.postavi(QStringLiteral("BD"), st.RACUN);
        if (!q.otvori(DM->veza()).prazan()) {
            Poruke::upozori(StornoPosao::PORUKA_PODELA, this);
            return;
        }
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this);
        return;
    }
    // Storno acts on the selected row only.
    if (tekuciRed() < 0)
        return;
    // The step depends on BRISANJE_POM and the row's Sank: delete at once, ask for the password
    // first, or do nothing.
    switch (StornoPosao::korak(PODESAVANJA().BRISANJE_POM, izTekucegReda("Sank"))) {
    case StornoPosao::Korak::Obrisi:
        obrisiStavku(std::nullopt);
        break;
    case StornoPosao::Korak::TraziLozinku:
        prebaciLozinku();
        break;
    case StornoPosao::Korak::Nista:
        break;
    }
}

void TFRacun::prebaciLozinku()
{
    // A second call closes the open panel. Opening clears the password, hides the change row and
    // starts Timer3's 10 s auto-close.
    if (Panel22->maximumHeight() != 0) {
        zatvoriLozinku();
        return;
    }
    Edit6->clear();
    Panel23->hide();
    Panel22->setMaximumHeight(360);
    Timer3->start();
}

void TFRacun::zatvoriLozinku()
{
    // Stops the auto-close, collapses the panel and clears all three password fields.
    Timer3->stop();
    Panel22->setMaximumHeight(0);
    Panel23->hide();
    Edit6->clear();
    Edit8->clear();
    Edit9->clear();
}

void TFRacun::obrisiStavku(const std::optional<QString>& lozinka)
{
    StanjeProdaje& st = STANJE();
    const Podesavanja& p = PODESAVANJA();
    StornoPosao::Zahtev z;
    z.racun = st.RACUN;
    z.sto = st.BROJSTOLA;
    z.rbr = izTekucegReda("RBR");
    z.konobar = st.KONOBAR;
    z.overiBrisanje = p.BRISANJE_POM;
    z.stampajStorno = p.STAMPAJ_STORNO_POM;
    z.lozinka = lozinka;
    const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(DM->veza(), z);
    // When the helper asks for a password, its message is shown and the panel opened if it is
    // closed; nothing else changes.
    if (r.traziLozinku) {
        if (!r.poruka.isEmpty())
            Poruke::upozori(r.poruka, this);
        if (Panel22->maximumHeight() == 0)
            prebaciLozinku();
        return;
    }
    if (r.ok) {
        // A deleted item's slip is remembered in the state and printed when the result asks for
        // it.
        StornoPosao::zapamti(r.listic, st);
        if (r.stampaj)
            StornoPosao::stampajListic(st, p, this);
    }
    // When the deletion removed the last item and so the bill, the table has no bill any more.
    if (r.racunObrisan) {
        st.UNOS = 0;
        st.RACUN = 0;
    }
    // Only a deletion made with a password closes the password panel.
    if (lozinka)
        zatvoriLozinku();
    // The whole bill again, at its last item.
    st.SSEL = Opseg::CeoRacun;
    // The view returns to the whole bill, with its last row selected and the filter field focused.
    OPCIJA4->setText(QStringLiteral("Ukupno"));
    obojiPanel(Panel13, Qt::white);
    prikazi(r);
    idiNaRed(m_model->skup().brojRedova() - 1);
    Edit3->setFocus(Qt::OtherFocusReason);
}

void TFRacun::GradBtn14Click()
{
    // The filter is removed before the row is deleted.
    m_filter->ukloniFilter();
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this);
        return;
    }
    obrisiStavku(Edit6->text());
}

void TFRacun::GradBtn36Click()
{
    StanjeProdaje& st = STANJE();
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this);
        return;
    }
    // Deletes the whole bill with the password in Edit6. The panel closes whether or not this
    // succeeded.
    const OtvoreniRacun::Rezultat r = StornoPosao::obrisiRacun(DM->veza(), st.RACUN, st.BROJSTOLA, st.KONOBAR,
                                                               PODESAVANJA().BRISANJE_POM, Edit6->text());
    zatvoriLozinku();
    prikazi(r);
    // RACUN is cleared only on success, while UNOS goes to 0 either way.
    if (r.ok)
        st.RACUN = 0;
    st.UNOS = 0;
    // "Šank" sends what is left unannounced and returns to the map.
    OPCIJA12Click();
}

void TFRacun::GradBtn24Click()
{
    bool ispravna = false;
    try {
        // The password is checked before the change row appears.
        ispravna = StornoPosao::proveriLozinku(DM->veza(), Edit6->text());
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
        return;
    }
    if (!ispravna) {
        Poruke::upozori(StornoPosao::PORUKA_LOZINKA_POGRESNA, this);
        return;
    }
    // Stopping Timer3 keeps the panel open while the new password is typed.
    Timer3->stop();
    Edit8->clear();
    Edit9->clear();
    STANJE().BRIS_LOZ_POM = QStringLiteral("1");
    if (auto* naslov = Panel22->findChild<QLabel*>(QStringLiteral("Label77")))
        naslov->setText(QStringLiteral("Promena lozinke za brisanje artikala"));
    Panel23->show();
    Edit8->setFocus(Qt::OtherFocusReason);
}

void TFRacun::GradBtn34Click()
{
    const OtvoreniRacun::Rezultat r = StornoPosao::promeniLozinku(DM->veza(), Edit6->text(), Edit8->text(), Edit9->text());
    // The panel closes only after a successful change; the result's message shows either way.
    if (r.ok)
        zatvoriLozinku();
    prikazi(r);
}

// ---------------------------------------------------------------------------
// Moves

void TFRacun::OPCIJA17Click()
{
    StanjeProdaje& st = STANJE();
    Timer2->stop();
    Label112->clear();
    // The first press starts a move (PSTO 1, POMERI 1), and the next table taps go to
    // tapUPomeranju.
    if (st.PSTO == 0) {
        Label25->setText(QStringLiteral("Promeni sto"));
        st.POMERI = 1;
        st.PSTO = 1;
        return;
    }
    // A second press gives up the move.
    zavrsiPomeranje();
    // After a cancelled move the idle timer runs again.
    naoruzajTajmer();
}

void TFRacun::zavrsiPomeranje()
{
    // Ends any move and forgets the table: marker cleared, move mode off, bill and table numbers
    // zeroed, preview emptied, side panel hidden.
    StanjeProdaje& st = STANJE();
    Label25->clear();
    st.POMERI = 0;
    st.PSTO = 0;
    st.UNOS = 0;
    st.RACUN = 0;
    st.BROJSTOLA = 0;
    m_pregled.isprazni();
    osveziPrikazRacuna();
    Panel7->hide();
}

void TFRacun::tapUPomeranju(int sro)
{
    StanjeProdaje& st = STANJE();
    const QSqlDatabase db = DM->veza();
    // Mode 22 moves the split part: the tap names the target table. With cekajCilj set the mode
    // stays, so a further tap can name another target.
    if (st.PSTO == 22) {
        const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSto(
            db, {st.BROJ_STOLA_POM, st.RACUN_POM_PODELI, sro, st.KONOBAR_POM, st.BROJKASA.toInt(),
                 PODESAVANJA().ISTI_KONOBAR_POM});
        if (!r.cekajCilj)
            zavrsiPomeranje();
        prikazi(r);
        OBOJISTOLOVE();
        return;
    }
    // Mode 1 without a move is the arrangement of the map.
    if (st.PSTO != 1)
        return;
    // First tap of a table move: the source. A table without a bill, or one that cannot be read,
    // ends the move.
    if (st.POMERI == 1) {
        std::optional<OtvoreniSto::Sto> sto;
        try {
            sto = OtvoreniSto::procitaj(db, sro);
            if (sto && sto->racun != 0)
                m_pregled.ucitaj(db, sto->racun);
        } catch (const BazaGreska& e) {
            prijaviGresku(e);
            sto.reset();
        }
        if (!sto || sto->racun == 0) {
            zavrsiPomeranje();
            return;
        }
        st.RACUN = sto->racun;
        st.BROJ_STOLA_POM = sro;
        st.STO_B = QString::number(sro);
        const PlocaStola* ploca = Lounge1->ploca(sro);
        st.KON_B = ploca ? ploca->natpis() : QString();
        // POMERI 2 means the next tap names the target table.
        st.POMERI = 2;
        osveziPrikazRacuna();
        Panel7->show();
        return;
    }
    // Second tap: the target. The waiter's code is asked for the source table and its bill.
    st.STOPRIMI = sro;
    if (!m_iskakanje) {
        m_iskakanje = new TFKONOBARIznesi(this);
        FKONOBARIznesi = m_iskakanje;
    }
    TFKONOBARIznesi::Sto podaci;
    podaci.sro = st.BROJ_STOLA_POM;
    podaci.racun = st.RACUN;
    podaci.drzalac = st.KON_B;
    m_iskakanje->pripremi(podaci);
    const PlocaStola* cilj = Lounge1->ploca(sro);
    // The popup's labels show the target table, "<" and the target tile's caption.
    m_iskakanje->Label5->setText(QString::number(sro));
    m_iskakanje->Label6->setText(QStringLiteral("<"));
    m_iskakanje->Label7->setText(cilj ? cilj->natpis() : QString());
    m_iskakanje->exec();
    const auto ishod = m_iskakanje->ishod();
    // No valid code: the move keeps waiting for its target.
    if (ishod != TFKONOBARIznesi::Ishod::Zaduzi && ishod != TFKONOBARIznesi::Ishod::Naplati)
        return;
    // The move is made under the code entered in the popup.
    st.KONOBAR_POM = m_iskakanje->osoba().rbr;
    PRIMI_NA_STO_PROC();
}

void TFRacun::PRIMI_NA_STO_PROC()
{
    const StanjeProdaje& st = STANJE();
    // Moves the bill from BROJ_STOLA_POM to STOPRIMI. With cekajCilj set the mode stays for
    // another target; otherwise the move state is cleared.
    const PremestanjePosao::Rezultat r = PremestanjePosao::promeniSto(
        DM->veza(), {st.BROJ_STOLA_POM, st.RACUN, st.STOPRIMI, st.KONOBAR_POM, PODESAVANJA().ISTI_KONOBAR_POM});
    if (!r.cekajCilj)
        zavrsiPomeranje();
    prikazi(r);
    OBOJISTOLOVE();
}

void TFRacun::GradBtn48Click()
{
    StanjeProdaje& st = STANJE();
    // Needs items both in the split part and in the bill.
    if (m_podela->rowCount() == 0 || m_pregled.prazan())
        return;
    // Remembers the source bill and table, then hands the choice of target table to the map in
    // mode 22.
    st.RACUN_POM_PODELI = st.RACUN;
    st.BROJ_STOLA_POM = st.BROJSTOLA;
    Label25->setText(QStringLiteral("Promeni sto"));
    st.POMERI = 1;
    st.PSTO = 22;
    Notebook1->setCurrentWidget(Stolovi);
}

void TFRacun::Edit4Change(const QString& tekst)
{
    std::optional<PremestanjePosao::RacunSobe> soba;
    // An empty room number, one that is not a number (toInt gives 0) or a failed read shows 0;
    // e.g. "12" shows the bill of room 12.
    if (!tekst.trimmed().isEmpty()) {
        try {
            soba = PremestanjePosao::racunSobe(DM->veza(), tekst.trimmed().toInt());
        } catch (const BazaGreska& e) {
            prijaviGresku(e);
        }
    }
    Label90->setText(QString::number(soba ? soba->racun : 0));
}

void TFRacun::GradBtn47Click()
{
    const StanjeProdaje& st = STANJE();
    // An empty split part is not moved.
    if (m_podela->rowCount() == 0)
        return;
    prikazi(PremestanjePosao::podeluNaSobu(DM->veza(), {st.BROJSTOLA, st.RACUN, Edit4->text().trimmed().toInt(),
                                                         st.KONOBAR_POM, PODESAVANJA().ISTI_KONOBAR_POM}));
}

// ---------------------------------------------------------------------------
// The split part

void TFRacun::ucitajPodelu()
{
    // A failed read is reported, and the grid keeps its previous rows.
    try {
        Upit q = Katalog::upit(QStringLiteral("QGrid_Podeli"));
        q.postavi(QStringLiteral("BD"), STANJE().RACUN);
        m_podela->postavi(q.otvori(DM->veza()));
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
    prikaziKolone(DBGrid4, m_podela, KOLONE_UZ_MAPU);
    const Skup& s = m_podela->skup();
    // The split total adds the UKP values as doubles, e.g. 150.00 and 80.50 show "230.50". The
    // last row is made current.
    double ukupno = 0;
    for (int i = 0; i < s.brojRedova(); ++i)
        ukupno += s.vrednost(i, QStringLiteral("UKP")).toDouble();
    UKUPNO_PODELE->setText(Formati::dveDecimale(ukupno));
    if (s.brojRedova() > 0)
        DBGrid4->setCurrentIndex(m_podela->index(s.brojRedova() - 1, std::max(0, m_podela->kolona(QStringLiteral("ImeRobe")))));
}

void TFRacun::otvoriPodelu()
{
    StanjeProdaje& st = STANJE();
    // Opens the split panel at 305 px and switches to split scope. ZATVORI is reset and the room
    // button caption restored.
    Panel14->setFixedWidth(305);
    st.ZATVORI = 0;
    GradBtn47->setText(QStringLiteral("Potvrdi"));
    st.SSEL = Opseg::Podela;
    OPCIJA4->setText(QStringLiteral("Deo racuna"));
    OPCIJA18->hide();
}

void TFRacun::zatvoriPodelu()
{
    // Closing the panel restores whole-bill scope and the "Ukupno" caption.
    Panel14->setFixedWidth(0);
    STANJE().SSEL = Opseg::CeoRacun;
    OPCIJA4->setText(QStringLiteral("Ukupno"));
}

void TFRacun::OPCIJA7Click()
{
    zatvoriPanele();
    // With the split panel open, the button returns the split items to the bill and closes it;
    // otherwise it starts a split from the whole bill.
    if (Panel14->maximumWidth() != 0) {
        OPCIJA105Click();
        return;
    }
    OPCIJA3Click();
    otvoriPodelu();
    ucitajPodelu();
}

void TFRacun::OPCIJA102Click()
{
    const StanjeProdaje& st = STANJE();
    // Moves the selected bill row, by RBR, into the split part. Calling otvoriPodelu again keeps
    // the panel open.
    const PodelaPosao::Rezultat r = PodelaPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, izTekucegReda("RBR"));
    otvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA103Click()
{
    const StanjeProdaje& st = STANJE();
    const QModelIndex i = DBGrid4->currentIndex();
    // With no current row in the split grid, 0 goes to PodelaPosao::vrati; the result may ask for
    // the panel to close.
    const int rbr = i.isValid() ? m_podela->skup().vrednost(i.row(), QStringLiteral("RBR")).toInt() : 0;
    const PodelaPosao::Rezultat r = PodelaPosao::vrati(DM->veza(), st.RACUN, st.BROJSTOLA, rbr);
    if (r.zatvoriPodelu)
        zatvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA104Click()
{
    // An empty split part is left as it is.
    if (m_podela->rowCount() == 0)
        return;
    const StanjeProdaje& st = STANJE();
    prikazi(PodelaPosao::ocisti(DM->veza(), st.RACUN, st.BROJSTOLA));
}

void TFRacun::OPCIJA105Click()
{
    // Returns everything to the bill before closing, so nothing stays in the split part.
    OPCIJA104Click();
    zatvoriPodelu();
    Edit3->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Delivery

void TFRacun::GradBtn62Click()
{
    // Delivery from the bill page: on close the bill is reloaded.
    zatvoriPanele();
    dostava(false);
}

void TFRacun::dostava(bool naMapi)
{
    const StanjeProdaje& st = STANJE();
    TFDostava* d = TFDostava::instanca();
    // From the bill page the bill is reloaded on close. From the map the idle timer is rearmed,
    // and the map is recoloured when delivery was confirmed or ended without a customer.
    const auto kraj = connect(d, &TFDostava::zatvoreno, this, [this, naMapi](TFDostava::Kraj k, bool potvrdjeno) {
        if (!naMapi) {
            ucitajRacun();
            return;
        }
        naoruzajTajmer();
        if (potvrdjeno || k == TFDostava::Kraj::BezKupca)
            OBOJISTOLOVE();
    });
    const auto promena = connect(d, &TFDostava::racunPromenjen, this, &TFRacun::ucitajRacun);
    TFDostava::otvori({st.BROJSTOLA, st.RACUN, naMapi});
    // Both connections are removed as soon as otvori returns, so only signals sent while it runs
    // reach this window.
    disconnect(kraj);
    disconnect(promena);
}

// ---------------------------------------------------------------------------
// Side dishes

void TFRacun::ucitajPriloge()
{
    try {
        Upit q = Katalog::upit(QStringLiteral("QPrilog"));
        m_prilozi->postavi(q.otvori(DM->veza()));
    } catch (const BazaGreska& e) {
        prijaviGresku(e);
    }
    // Of the side-dish columns only OpisPriloga shows, stretched across the grid.
    for (int c = 0; c < m_prilozi->columnCount(); ++c)
        DBGrid5->setColumnHidden(c, c != m_prilozi->kolona(QStringLiteral("OpisPriloga")));
    DBGrid5->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void TFRacun::prikaziNapomenu()
{
    const int red = tekuciRed();
    // Shows the Opis of the current row, or nothing without a row.
    DBText5->setText(red < 0 ? QString() : m_model->skup().vrednost(red, QStringLiteral("Opis")).toString());
}

bool TFRacun::zauzetoPrilozima() const
{
    // Side dishes cannot be changed during a table move or while the split panel is open.
    return STANJE().POMERI != 0 || (Panel14 && Panel14->maximumWidth() != 0);
}

void TFRacun::DBGrid5CellClick(int red)
{
    // Ignored while busy, on an empty bill or for a row outside the list.
    if (zauzetoPrilozima() || m_pregled.prazan() || red < 0 || red >= m_prilozi->rowCount())
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    // The side dish is named by its own lowercase rbr column, while the bill row by RBR.
    const int prilog = m_prilozi->skup().vrednost(red, QStringLiteral("rbr")).toInt();
    naStavciPosle(PrilogPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, rbr, prilog), rbr);
}

void TFRacun::naStavciPosle(const OtvoreniRacun::Rezultat& r, int rbr)
{
    // After the change, the same bill row is selected again by RBR and its note refreshed.
    prikazi(r);
    idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
    prikaziNapomenu();
}

void TFRacun::Edit5Enter()
{
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    // Creates a side dish from the typed text for the current row's article, then clears the
    // field.
    naStavciPosle(PrilogPosao::novi(DM->veza(), izTekucegReda("SifraRobe"), Edit5->text()), izTekucegReda("RBR"));
    Edit5->clear();
}

void TFRacun::Edit5Change(const QString& tekst)
{
    // Typing filters the side-dish list by its OP_P column, except while side dishes are locked.
    if (!zauzetoPrilozima())
        filtriraj(m_priloziFilter, QStringLiteral("OP_P"), tekst);
}

void TFRacun::DBText5Click()
{
    // A tap on the note line removes the current row's side dish, by RBR.
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    naStavciPosle(PrilogPosao::obrisi(DM->veza(), st.RACUN, st.BROJSTOLA, rbr), rbr);
}
