// The end-of-day screen's stock page: the list, the stock card and their prints.

#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi_pomoc.h"

using namespace PreglediStrane;

// ===========================================================================
// Stock.

StranaLagera::StranaLagera(TFKrajDana* f, QWidget* strana) : QWidget(strana), m_f(f)
{
    // The object is named twice: once here, and again at the end as TAB_Lager after it moves into
    // the tab widget it builds. Anything that looks it up by name finds only the second name.
    setObjectName(QStringLiteral("StranaLagera"));
    // The outer layout belongs to the screen's page, not to this widget. It holds PageControl2,
    // and this widget becomes that tab widget's first tab.
    auto* spoljni = new QVBoxLayout(strana);
    spoljni->setContentsMargins(0, 0, 0, 0);
    PageControl2 = imenuj(new QTabWidget(strana), "PageControl2");
    PageControl2->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 44px; }"));   // tabs a finger can hit, drawn lower when not chosen
    spoljni->addWidget(PageControl2);
    // Reparenting into the tab widget keeps the page from staying a direct child of the screen's
    // page. addTab then shows it as the "Lager" tab.
    setParent(PageControl2);
    setObjectName(QStringLiteral("TAB_Lager"));
    PageControl2->addTab(this, QStringLiteral("Lager"));
    // Each tab under a title panel; a double tap on any of them switches the
    // list between every article and those in stock (Panel15DblClick).
    const auto naslov = [](QWidget* roditelj, const char* ime, const QString& tekst) {
        QLabel* l = imenuj(new QLabel(tekst, roditelj), ime);
        // The background fill is what makes the palette change in Panel15DblClick paint as a
        // coloured strip. Without it the label stays transparent.
        l->setAutoFillBackground(true);
        l->setMinimumHeight(30);
        l->setPalette(QPalette(Qt::white));
        return l;
    };
    // The other two tabs' contents are built into their named bodies.
    const auto tab = [&](const char* ime, const char* imeNaslova, const QString& tekst) {
        // Each extra tab gets a title label and an empty, named body with stretch 1. The label is
        // returned so the caller can keep it as Panel107/Panel108, and those labels get the same
        // colouring and double-click handling as Panel15.
        auto* t = new QWidget(PageControl2);
        auto* tv = new QVBoxLayout(t);
        tv->setContentsMargins(0, 0, 0, 0);
        QLabel* l = naslov(t, imeNaslova, tekst);
        tv->addWidget(l);
        tv->addWidget(imenuj(new QWidget(t), ime), 1);
        PageControl2->addTab(t, tekst);
        return l;
    };
    Panel107 = tab("TAB_KALK_MENI", "Panel107", QStringLiteral("Kalkulacija menija"));
    Panel108 = tab("TAB_Cene", "Panel108", QStringLiteral("Cene"));

    auto* v = new QVBoxLayout(this);
    Panel15 = naslov(this, "Panel15", QStringLiteral("Lager artikala i sirovina"));
    v->addWidget(Panel15);

    auto* alati = new QHBoxLayout;
    // Both grids exist before the toolbar because the navigator below must be given DBGrid8.
    DBGrid8 = mreza(this, "DBGrid8", lager, lagerF, this);
    DBGrid9 = mreza(this, "DBGrid9", kartica, karticaF, this);
    // Code 11: the page is built after the screen registered its fields.
    alati->addWidget(filterPolje(this, "Edit1", Edit1, lagerF, QStringLiteral("NAZ_P"), 11, Tastatura::Klik), 1);
    // Moving through the stock list with the navigator also closes the catalogue panel.
    alati->addWidget(Mreza::navigator(this, QStringLiteral("DBNavigator3"), DBGrid8, [this] { Panel46->hide(); }));
    // The chosen button's id is the kind passed to the stock prints. With no choice checkedId is
    // -1 and the prints do nothing.
    RadioGroup8 = izbor(this, "RadioGroup8", {QStringLiteral("Artikli"), QStringLiteral("Sirovine"), QStringLiteral("Ostalo")},
                        alati);
    // This is the date the A4 and POS stock prints are made for. The screen resets it to today
    // each time the page is shown.
    DateEdit38 = datum(this, "DateEdit38");
    alati->addWidget(DateEdit38);
    OPCIJA32 = dugme(this, "OPCIJA32", QStringLiteral("Štampa"), 80);
    OPCIJA32->setToolTip(QStringLiteral("Stampaj"));
    GradBtn20 = dugme(this, "GradBtn20", QStringLiteral("Šifarnik"), 90);
    alati->addWidget(OPCIJA32);
    alati->addWidget(GradBtn20);
    v->addLayout(alati);

    // The catalogue panel starts hidden. GradBtn20 toggles it, and clicks on the list, the filter
    // field and the navigator close it.
    Panel46 = imenuj(new QWidget(this), "Panel46");
    // Two rows: the catalogue's print and the recipient, then the change of
    // the recipient (so the page stays within a 1280-wide screen).
    auto* p46v = new QVBoxLayout(Panel46);
    p46v->setContentsMargins(0, 0, 0, 0);
    auto* p46 = new QHBoxLayout;
    p46v->addLayout(p46);
    GradBtn19 = dugme(Panel46, "GradBtn19", QStringLiteral("Štampa"), 90);
    p46->addWidget(new QLabel(QStringLiteral("Šifarnik artikala"), Panel46));
    p46->addWidget(GradBtn19);
    p46->addSpacing(16);
    p46->addWidget(new QLabel(QStringLiteral("email primaoca :"), Panel46));
    // A flat button that shows the recipient's address. Clicking it opens the edit row (Panel50)
    // prefilled with that address.
    Label103 = dugme(Panel46, "Label103", QString(), 300, 40);
    Label103->setFlat(true);
    p46->addWidget(Label103);
    Panel50 = imenuj(new QWidget(Panel46), "Panel50");
    {
        auto* h50 = new QHBoxLayout(Panel50);
        h50->setContentsMargins(0, 0, 0, 0);
        h50->addWidget(new QLabel(QStringLiteral("Promeni email adresu primaoca"), Panel50));
        Edit10 = imenuj(new QLineEdit(Panel50), "Edit10");
        Edit10->setMaxLength(50);
        Edit10->setMinimumHeight(40);
        Edit10->setMinimumWidth(320);
        // Registering under KOD_EDIT10 is what lets the on-screen keyboard type into this field.
        Tastatura::registruj(KOD_EDIT10, Edit10, 0, Tastatura::KlikIUlaz);
        auto* t10 = Dodir::dugme(Panel50, QStringLiteral("Edit10_T"), QStringLiteral("T"), 44, 40);
        connect(t10, &QPushButton::clicked, this, [this] {
            // The keyboard code is set before the keyboard opens so the keyboard knows which
            // registered field to fill.
            TASTATURA = KOD_EDIT10;
            TFTastatura::otvori();
            Edit10->setFocus();
        });
        OPCIJA81 = dugme(Panel50, "OPCIJA81", QStringLiteral("Sačuvaj"), 100, 40);
        OPCIJA82 = dugme(Panel50, "OPCIJA82", QStringLiteral("Odustani"), 100, 40);
        h50->addWidget(Edit10);
        h50->addWidget(t10);
        h50->addWidget(OPCIJA81);
        h50->addWidget(OPCIJA82);
        h50->addStretch();
    }
    // The edit row stays hidden until the address button is clicked, so the panel shows only one
    // row at first.
    Panel50->hide();
    p46->addStretch();
    p46v->addWidget(Panel50);
    Panel46->hide();
    v->addWidget(Panel46);

    auto* liste = new QHBoxLayout;
    // The list and the card share the row 3:2.
    liste->addWidget(DBGrid8, 3);
    auto* kart = new QVBoxLayout;
    kart->addWidget(new QLabel(QStringLiteral("Kartica robe"), this));
    Edit5 = imenuj(new QLineEdit(this), "Edit5");
    Edit5->setMaxLength(10);
    Edit5->setMinimumHeight(40);
    // Typing here filters the card's rows by document date.
    Mreza::filterPolje(Edit5, karticaF, QStringLiteral("DATUM_P"));
    Tastatura::registruj(KOD_EDIT5, Edit5, 0, Tastatura::Dugme);
    auto* red5 = new QHBoxLayout;
    red5->addWidget(Edit5, 1);
    auto* t5 = Dodir::dugme(this, QStringLiteral("Edit5_T"), QStringLiteral("T"), 44, 40);
    connect(t5, &QPushButton::clicked, this, [] {
        TASTATURA = KOD_EDIT5;
        TFTastatura::otvori();
    });
    red5->addWidget(t5);
    red5->addWidget(Mreza::navigator(this, QStringLiteral("DBNavigator4"), DBGrid9));
    kart->addLayout(red5);
    kart->addWidget(DBGrid9, 1);
    liste->addLayout(kart, 2);
    v->addLayout(liste, 1);

    lager->postaviNaslov(QStringLiteral("rbr"), QStringLiteral("Sifra"));
    lager->postaviNaslov(QStringLiteral("Naziv"), QStringLiteral("Naziv artikla"));
    lager->postaviNaslov(QStringLiteral("VART"), QStringLiteral("Vrsta artikla"));
    lager->postaviNaslov(QStringLiteral("UsluznaKolicina"), QStringLiteral("Usl. količina"));
    lager->postaviNaslov(QStringLiteral("MPCena"), QStringLiteral("MP Cena"));
    lager->postaviNaslov(QStringLiteral("UL"), QStringLiteral("Ulaz"));
    lager->postaviNaslov(QStringLiteral("IZL"), QStringLiteral("Izlaz"));
    lager->postaviNaslov(QStringLiteral("LAGER"), QStringLiteral("Lager"));
    // Quantities and prices in the list share one money format.
    for (const char* k : {"UsluznaKolicina", "MPCena", "UL", "IZL", "LAGER"})
        lager->postaviFormat(QString::fromLatin1(k), novac);
    kartica->postaviNaslov(QStringLiteral("DATUM_P"), QStringLiteral("Datum dokumenta"));
    kartica->postaviNaslov(QStringLiteral("Cena"), QStringLiteral("MP Cena"));
    kartica->postaviNaslov(QStringLiteral("ULAZ"), QStringLiteral("Ulaz"));
    kartica->postaviNaslov(QStringLiteral("IZLAZ"), QStringLiteral("Izlaz"));
    kartica->postaviNaslov(QStringLiteral("LAGER"), QStringLiteral("Lager"));
    kartica->postaviFormat(QStringLiteral("Cena"), novac);
    // Quantities to the gram: 0.008 kg out is not shown as 0.01.
    for (const char* k : {"ULAZ", "IZLAZ"})
        kartica->postaviFormat(QString::fromLatin1(k), [](const QVariant& v) {
            // Null values stay blank instead of showing as 0.000.
            return v.isNull() ? QString() : Formati::doTriDecimale(v.toDouble());
        });

    PopupMenu3 = imenuj(new QMenu(this), "PopupMenu3");
    // The stock list prints: A4 preview, POS receipt printer, or fiscal printer.
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj -A4"), this, &StranaLagera::MenuItem11Click), "MenuItem11");
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj -POS"), this, &StranaLagera::MenuItem12Click), "MenuItem12");
    imenuj(PopupMenu3->addAction(QStringLiteral("Štampaj - FP (Epson) - artikli"), this, &StranaLagera::MenuItem13Click),
           "MenuItem13");
    PopupMenu2 = imenuj(new QMenu(this), "PopupMenu2");
    // The catalogue prints, reached from GradBtn19 on the catalogue panel.
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - A4"), this, &StranaLagera::MenuItem3Click), "MenuItem3");
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - POS print"), this, &StranaLagera::MenuItem8Click), "MenuItem8");
    imenuj(PopupMenu2->addAction(QStringLiteral("Štampa - FP"), this, &StranaLagera::MenuItem9Click), "MenuItem9");

    // Moving the current row of the stock list loads that article's card.
    connect(DBGrid8->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StranaLagera::ucitajKarticu);
    connect(DBGrid8, &QTableView::clicked, Panel46, &QWidget::hide);
    Dodir::klik(Edit1, [this] { Panel46->hide(); });
    connect(OPCIJA32, &QPushButton::clicked, this,
            [this] { PopupMenu3->popup(OPCIJA32->mapToGlobal(QPoint(0, OPCIJA32->height()))); });
    connect(GradBtn19, &QPushButton::clicked, this,
            [this] { PopupMenu2->popup(GradBtn19->mapToGlobal(QPoint(0, GradBtn19->height()))); });
    connect(GradBtn20, &QPushButton::clicked, this, &StranaLagera::GradBtn20Click);
    connect(Label103, &QPushButton::clicked, this, &StranaLagera::Label103Click);
    connect(OPCIJA81, &QPushButton::clicked, this, &StranaLagera::OPCIJA81Click);
    connect(OPCIJA82, &QPushButton::clicked, this, &StranaLagera::OPCIJA82Click);
}

void StranaLagera::ucitaj()
{
    // With no data module nothing is read and the list keeps what it had.
    if (!DM)
        return;
    // If the read fails the method returns early, so the current selection and card stay
    // untouched. samoPozitivno decides whether all articles or only those in stock are fetched.
    if (!Ekran::citaj(m_f, [&] { lager->postavi(PreglediPosao::lager(DM->veza(), samoPozitivno)); }))
        return;
    // Selecting the first row lets the currentRowChanged connection load its card. An empty list
    // clears the card so no stale article is shown.
    if (lagerF->rowCount() > 0)
        DBGrid8->setCurrentIndex(lagerF->index(0, 0));
    else
        kartica->postavi(Skup());
}

void StranaLagera::ucitajKarticu()
{
    // The key is the rbr column (shown as "Sifra") of the grid's current row. It comes back
    // invalid when no row is current.
    const QVariant sifra = izabrano(DBGrid8, lagerF, lager, QStringLiteral("rbr"));
    if (!DM || !sifra.isValid())
        return;
    Ekran::citaj(m_f, [&] { kartica->postavi(PreglediPosao::karticaRobe(DM->veza(), sifra.toInt())); });
}

void StranaLagera::Panel15DblClick()
{
    // Each double tap flips the mode. The pink title colour on all three tabs marks the narrowed
    // list, and the reload applies it at once.
    samoPozitivno = !samoPozitivno;
    for (QWidget* naslov : {Panel15, Panel107, Panel108})
        naslov->setPalette(QPalette(samoPozitivno ? QColor(0xFF, 0xB7, 0xB7) : QColor(Qt::white)));
    ucitaj();
}

void StranaLagera::MenuItem11Click()
{
    Panel46->hide();
    // Any print first closes the catalogue panel. Nothing prints until a kind is chosen.
    const int vrsta = RadioGroup8->checkedId();
    if (vrsta >= 0)
        naBazi(m_f, [&](const QSqlDatabase& db) {
            // The A4 variant passes false to lagerNaDan and opens a preview.
            prikaziIzvestaj(IzvestajiPosao::lagerNaDan(db, vrsta, DateEdit38->date(), false), true, m_f);
        });
}

void StranaLagera::MenuItem12Click()
{
    Panel46->hide();
    const int vrsta = RadioGroup8->checkedId();
    if (vrsta >= 0)
        naBazi(m_f, [&](const QSqlDatabase& db) {
            // The POS variant passes true to lagerNaDan and sends the report straight to the cash
            // printer instead of previewing it.
            prikaziIzvestaj(IzvestajiPosao::lagerNaDan(db, vrsta, DateEdit38->date(), true), false, m_f);
        });
}

void StranaLagera::MenuItem13Click()
{
    Panel46->hide();
    if (RadioGroup8->checkedId() < 0 || !DM)
        return;
    // The fiscal print uses the chosen kind but not the stock date.
    isporuka(FpIzvestaji::napisiLager(okruzenje(), RadioGroup8->checkedId()), m_f);
}

void StranaLagera::MenuItem3Click()
{
    // The catalogue as an A4 preview.
    naBazi(m_f, [this](const QSqlDatabase& db) { prikaziIzvestaj(IzvestajiPosao::sifarnik(db, false), true, m_f); });
}

void StranaLagera::MenuItem8Click()
{
    // The catalogue sent to the cash printer.
    naBazi(m_f, [this](const QSqlDatabase& db) { prikaziIzvestaj(IzvestajiPosao::sifarnik(db, true), false, m_f); });
}

void StranaLagera::MenuItem9Click()
{
    // The catalogue goes to the fiscal printer of the HCP family only.
    if (DM && PODESAVANJA().TIPKASA.startsWith(u'2'))
        isporuka(FpIzvestaji::napisiSifarnik(okruzenje()), m_f);
}

void StranaLagera::GradBtn20Click()
{
    // The price-list indicator of the prices tab goes blank.
    if (auto* l = m_f->findChild<QLabel*>(QStringLiteral("Label101")))
        l->clear();
    // The button toggles: a second click closes the panel and does nothing else.
    if (!Panel46->isHidden()) {
        Panel46->hide();
        return;
    }
    Panel46->show();
    if (DM) {
        // The recipient address is re-read from the database each time the panel opens.
        Ekran::citaj(m_f, [&] { Label103->setText(EmailPosao::adresaAgencije(DM->veza())); });
    }
    // The panel always opens with its edit row closed.
    Panel50->hide();
}

void StranaLagera::Label103Click()
{
    Panel50->show();
    // The editor starts from the shown address, and selecting it all means typing replaces it.
    Edit10->setText(Label103->text());
    Edit10->setFocus();
    Edit10->selectAll();
}

void StranaLagera::OPCIJA81Click()
{
    if (!DM)
        return;
    const Baza::Ishod ishod =
        EmailPosao::promeniAdresuAgencije(DM->veza(), Edit10->text().trimmed(), EmailPosao::PORUKA_ADRESA_LAGER);
    if (!ishod.ok) {
        // On failure the edit row stays open. An error is shown only when the outcome carries a
        // message.
        if (!ishod.poruka.isEmpty())
            Poruke::greska(ishod.poruka, m_f);
        return;
    }
    // After saving, the label is reloaded from the database instead of copied from the field, so
    // it shows what was actually stored.
    Ekran::citaj(m_f, EmailPosao::PORUKA_ADRESA_LAGER, [&] { Label103->setText(EmailPosao::adresaAgencije(DM->veza())); });
    Panel50->hide();
}

void StranaLagera::OPCIJA82Click()
{
    // Cancelling only closes the row. The next click on the address refills the field anyway.
    Panel50->hide();
}

