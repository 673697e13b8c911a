/*
 * Builds the sales window: a hidden no-connection banner above a stack of pages, then the table
 * map, an empty `Racuni` page, the start page and the menu, with the map left current. The map
 * page wires its header, table board, bill panel, command bar and status bar to the window's click
 * handlers. The bill panel and the open-table grid read one row model through a name filter.
 * FormCreate runs only when DM tests true, and the navigation, article, suggestion and arrangement
 * parts are built after it.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"

using namespace FRacunPomoc;

int SERVISPOM = 0;
TFRacun* FRacun = nullptr;

// ---------------------------------------------------------------------------
// Building the window

TFRacun::TFRacun(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FRacun"));
    setWindowTitle(QStringLiteral("Quelmari"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Designed at 1600 × 877; a smaller screen gets the window at its size.
    resize(QSize(1600, 877).boundedTo(dostupno().size()));

    // Zero margins let the banner and the pages reach the window's edges.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // A till whose server stopped answering says so above every page until
    // it answers again (TimerVezeTimer, Timer1Timer).
    NemaVeze = new QLabel(Baza::PORUKA_NEMA_VEZE, this);
    NemaVeze->setObjectName(QStringLiteral("NemaVeze"));
    NemaVeze->setWordWrap(true);
    NemaVeze->setAlignment(Qt::AlignCenter);
    NemaVeze->setStyleSheet(QStringLiteral("color: white; background: #b22222; font-weight: bold; padding: 6px;"));
    NemaVeze->hide();
    lay->addWidget(NemaVeze);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    lay->addWidget(Notebook1);

    // Pages enter the stack as map, open table, start page; later code picks a page by its widget,
    // not by its index.
    izgradiMapu();
    Racuni = panel(Notebook1, "Racuni");
    Notebook1->addWidget(Racuni);
    izgradiPocetnu();
    izgradiMeni();
    // Stolovi exists only after izgradiMapu, so this line must stay below it.
    Notebook1->setCurrentWidget(Stolovi);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // With ticks 59 s apart, every 60 s stretch holds at least one tick, so no clock minute goes
    // without a refresh.
    Timer1->setInterval(59000);
    connect(Timer1, &QTimer::timeout, this, &TFRacun::Timer1Timer);
    TimerVeze = new QTimer(this);
    TimerVeze->setObjectName(QStringLiteral("TimerVeze"));
    TimerVeze->setInterval(1000);
    connect(TimerVeze, &QTimer::timeout, this, &TFRacun::TimerVezeTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(NEAKTIVNOST_MS);
    connect(Timer2, &QTimer::timeout, this, &TFRacun::Timer2Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    // Timer4 is only configured here; it is not among the timers started below.
    Timer4->setInterval(3000);
    connect(Timer4, &QTimer::timeout, this, &TFRacun::Timer4Timer);
    Timer1->start();
    TimerVeze->start();
    Timer2->start();

    // Timers started above cannot fire before this call returns, since their timeouts wait for the
    // event loop.
    if (DM)
        FormCreate();
    izgradiNavigaciju();
    izgradiArtikle();
    izgradiPredloge();
    izgradiRaspored();
}

TFRacun::~TFRacun()
{
    // The global is cleared only when it holds this window's pop-up, so a pop-up belonging to
    // something else stays registered.
    if (FKONOBARIznesi == m_iskakanje)
        FKONOBARIznesi = nullptr;
}

void TFRacun::izgradiMapu()
{
    Stolovi = panel(Notebook1, "Stolovi");
    auto* lay = new QVBoxLayout(Stolovi);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Header strip: company, lobby, date and clock, and its buttons.
    Panel24 = new Zaglavlje(Stolovi);
    connect(Panel24, &Zaglavlje::naPocetnu, this, &TFRacun::Image3Click);
    connect(Panel24, &Zaglavlje::firmaTapnuta, this, &TFRacun::Label100Click);
    connect(Panel24, &Zaglavlje::satTapnut, this, &TFRacun::VREMEClick);
    connect(Panel24, &Zaglavlje::happyHourTapnut, this, &TFRacun::Label130Click);
    connect(Panel24, &Zaglavlje::crtanjeTapnuto, this, &TFRacun::Image6Click);
    connect(Panel24, &Zaglavlje::preuzimanja, this, &TFRacun::SpeedButton1717Click);
    connect(Panel24, &Zaglavlje::predlozi, this, &TFRacun::SpeedButton1714Click);
    lay->addWidget(Panel24);

    // The lobby area, and beside it the tapped table's bill.
    auto* sredina = new QHBoxLayout;
    sredina->setSpacing(0);
    Lounge1 = new TablaStolova(Stolovi);
    connect(Lounge1, &TablaStolova::stoTapnut, this, &TFRacun::S1Click);
    connect(Lounge1, &TablaStolova::rezervacijaTapnuta, this, &TFRacun::R1Click);
    connect(Lounge1, &TablaStolova::pozadinaTapnuta, this, &TFRacun::Image1Click);
    // Stretch 1 gives the lobby all spare width; the bill panel keeps its own size.
    sredina->addWidget(Lounge1, 1);
    // The bill's rows: the map's bill panel shows them, and the open-table
    // page's grid the same rows.
    m_model = new SkupModel(this);
    m_model->postaviNaslov(QStringLiteral("ImeRobe"), QStringLiteral("Artikal"));
    m_model->postaviNaslov(QStringLiteral("Kolicina"), QStringLiteral("Kol."));
    m_model->postaviNaslov(QStringLiteral("UKP"), QStringLiteral("Iznos"));
    // Quantities show up to three decimals, prices and line totals two; Cena has a format but no
    // title of its own.
    m_model->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    m_model->postaviFormat(QStringLiteral("Cena"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    m_model->postaviFormat(QStringLiteral("UKP"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    // Views read rows through this filter, not the model directly, so the name filter applies to
    // both bill displays.
    m_filter = new SkupFilter(this);
    m_filter->setSourceModel(m_model);
    Panel7 = new RacunUzMapu(Stolovi, m_model, m_filter);
    // A choice in the delivery panel counts as activity and restarts the idle countdown.
    connect(Panel7->DostavaMape, &PanelDostave::izabrano, this, &TFRacun::naoruzajTajmer);
    // Called after Panel7 exists, because it fills that panel's delivery labels.
    PROC_Dostava_LABELS();
    Panel7->hide();
    sredina->addWidget(Panel7);
    lay->addLayout(sredina, 1);

    // Command bar.
    Panel1 = new KomandnaTraka(Stolovi);
    // Panel17 is created further down; the lambda reads it only on a press, which comes after
    // construction.
    connect(Panel1, &KomandnaTraka::pritisnuto, this, [this] { Panel17->Label112->clear(); });
    // "Završi smenu": the end-of-day screen (kod_fkrajdana.cpp).
    connect(Panel1->OPCIJA20, &QPushButton::clicked, this, &TFRacun::OPCIJA20Click);
    connect(Panel1->OPCIJA17, &QPushButton::clicked, this, &TFRacun::OPCIJA17Click);
    connect(Panel1->OPCIJA14, &QPushButton::clicked, this, &TFRacun::OPCIJA14Click);
    connect(Panel1->OPCIJA15, &QPushButton::clicked, this, &TFRacun::OPCIJA15Click);
    connect(Panel1->OPCIJA21, &QPushButton::clicked, this, &TFRacun::OPCIJA21Click);
    connect(Panel1->OPCIJA29, &QPushButton::clicked, this, &TFRacun::OPCIJA29Click);
    connect(Panel1->OPCIJA33, &QPushButton::clicked, this, &TFRacun::OPCIJA33Click);
    connect(Panel1->OPCIJA36, &QPushButton::clicked, this, &TFRacun::OPCIJA36Click);
    // Called after all buttons are wired so the fit covers the full bar.
    rasporediKomande();
    Panel1->hide();
    lay->addWidget(Panel1);

    // Status bar.
    Panel17 = new StatusnaTraka(Stolovi);
    // Label24's events go through this window's eventFilter, where its double click is handled.
    Panel17->Label24->installEventFilter(this);
    connect(Panel17, &StatusnaTraka::naPocetnu, this, &TFRacun::Image9Click);
    connect(Panel17, &StatusnaTraka::naSajt, this, &TFRacun::Image8Click);
    lay->addWidget(Panel17);

    // The reservation pop-up.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"));
    // Created with empty text; selecting it also restarts the idle countdown.
    POPUP_VREME = PopupMenu1->addAction(QString());
    POPUP_VREME->setObjectName(QStringLiteral("POPUP_VREME"));
    connect(POPUP_VREME, &QAction::triggered, this, &TFRacun::naoruzajTajmer);

    Notebook1->addWidget(Stolovi);
}

void TFRacun::izgradiPocetnu()
{
    Pocetna = panel(Notebook1, "Pocetna", QStringLiteral("#Pocetna { background: white; }"));
    auto* lay = new QVBoxLayout(Pocetna);
    lay->setContentsMargins(40, 40, 40, 30);
    StaticText1 = natpis(Pocetna, "StaticText1", QString(), 30, true);
    StaticText1->setAlignment(Qt::AlignCenter);
    Image20 = natpis(Pocetna, "Image20", QStringLiteral("Quelmari"), 72, true);
    Image20->setAlignment(Qt::AlignCenter);
    Image20->setStyleSheet(QStringLiteral("color: #2f4f6f;"));
    // An ignored size policy stops the 72 pt text from dictating the page's size; the stretch of 1
    // below gives it the leftover height.
    Image20->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A tap on the picture calls Image20Click.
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
