// The end-of-day screen's turnover views, and the pages' set-up.

#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi_pomoc.h"
#include "kod/ekrani/zajednicko/mreza_kolone.h"

using namespace PreglediStrane;


void prikaziIzvestaj(const IzvestajiPosao::Izlaz& i, bool pregled, QWidget* roditelj)
{
    // The report is filled from the query's output first. If filling fails, nothing is shown or
    // printed.
    Izvestaj r;
    r.postaviJavljanje(Poruke::javljanje(roditelj));
    if (!IzvestajiPosao::napuni(r, i))
        return;
    // pregled true opens a preview; false prints directly on the cash printer named in the
    // settings.
    if (pregled)
        IzvestajStampa::pregled(r, roditelj);
    else
        IzvestajStampa::stampaj(r, PODESAVANJA().PRT_KASA_IME, PODESAVANJA().PRT_KASA, 1, roditelj);
}

// ===========================================================================
// Turnover views.

StranaPrometa::StranaPrometa(TFKrajDana* f, QWidget* strana) : QWidget(strana), m_f(f)
{
    setObjectName(QStringLiteral("StranaPrometa"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);

    // Title panel: range fields, view buttons, print.
    auto* panel = imenuj(new QWidget(this), "Panel24");
    auto* hp = new QHBoxLayout(panel);
    // Range pages are stacked in the order they are added below: 0 date, 1 time, 2 tables, 3
    // rooms, 4 operators. pogled selects them by these indices.
    Notebook8 = imenuj(new QStackedWidget(panel), "Notebook8");
    // Each range page takes the two given fields into itself with "Od"/"Do" labels and a "Prikaži"
    // button, and stores that button through the reference.
    auto opseg = [this](const char* ime, QWidget* a, QWidget* b, QPushButton*& osvezi, const char* imeDugmeta) {
        auto* s = imenuj(new QWidget(Notebook8), ime);
        auto* h = new QHBoxLayout(s);
        a->setParent(s);
        b->setParent(s);
        h->addWidget(new QLabel(QStringLiteral("Od :"), s));
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("Do :"), s));
        h->addWidget(b);
        osvezi = dugme(s, imeDugmeta, QStringLiteral("Prikaži"), 90, 40);
        h->addWidget(osvezi);
        h->addStretch();
        Notebook8->addWidget(s);
    };
    // The fields are created on this widget and then reparented into their range page by opseg.
    DateEdit15 = datum(this, "DateEdit15");
    DateEdit16 = datum(this, "DateEdit16");
    // The time view defaults to 10:00–22:00.
    MaskEdit1 = vreme(this, "MaskEdit1", QTime(10, 0));
    MaskEdit2 = vreme(this, "MaskEdit2", QTime(22, 0));
    DateEdit17 = datum(this, "DateEdit17");
    DateEdit18 = datum(this, "DateEdit18");
    DateEdit19 = datum(this, "DateEdit19");
    DateEdit20 = datum(this, "DateEdit20");
    DateEdit21 = datum(this, "DateEdit21");
    DateEdit22 = datum(this, "DateEdit22");
    opseg("DATUM_PREGLED", DateEdit15, DateEdit16, OPCIJA57, "OPCIJA57");
    opseg("VREME_PREGLED", MaskEdit1, MaskEdit2, OPCIJA58, "OPCIJA58");
    opseg("STOLOVI", DateEdit17, DateEdit18, OPCIJA63, "OPCIJA63");
    opseg("SOBE", DateEdit19, DateEdit20, OPCIJA64, "OPCIJA64");
    opseg("Page4", DateEdit21, DateEdit22, OPCIJA108, "OPCIJA108");
    OPCIJA59 = dugme(panel, "OPCIJA59", QStringLiteral("Po datumu"));
    OPCIJA59->setToolTip(QStringLiteral("Pregled po datumu"));
    OPCIJA60 = dugme(panel, "OPCIJA60", QStringLiteral("Po vremenu"));
    OPCIJA60->setToolTip(QStringLiteral("Pregled po vremenu"));
    OPCIJA61 = dugme(panel, "OPCIJA61", QStringLiteral("Po stolovima"));
    OPCIJA61->setToolTip(QStringLiteral("Pregled po vremenu"));
    OPCIJA107 = dugme(panel, "OPCIJA107", QStringLiteral("Promet operatera"), 130);
    OPCIJA44 = dugme(panel, "OPCIJA44", QStringLiteral("Štampa"), 80);
    OPCIJA44->setToolTip(QStringLiteral("Stampaj"));
    Label9 = imenuj(new QLabel(QStringLiteral("Pregledi prometa   "), panel), "Label9");
    hp->addWidget(Notebook8, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{OPCIJA59, OPCIJA60, OPCIJA61, OPCIJA107, OPCIJA44})
        hp->addWidget(w);
    // The page's name above its row: the range fields with their arrows
    // leave the row no room for it at 1280.
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(Label9);
    v->addWidget(panel);
    // Shows the title of the current view. pogled rewrites it.
    Label165 = imenuj(new QLabel(QStringLiteral("Pregled po datumu"), this), "Label165");
    v->addWidget(Label165);

    // List pages by index: 0 turnover by date or time, 1 tables, 2 operators. OPCIJA44Click relies
    // on this order.
    Notebook9 = imenuj(new QStackedWidget(this), "Notebook9");
    v->addWidget(Notebook9, 1);

    // DATUM_VREME
    {
        auto* s = imenuj(new QWidget(Notebook9), "DATUM_VREME");
        auto* sv = new QVBoxLayout(s);
        auto* red = new QHBoxLayout;
        DBGrid35 = mreza(s, "DBGrid35", promet, prometF, this);
        // Filters the turnover by article name.
        red->addWidget(filterPolje(s, "Edit38", Edit38, prometF, QStringLiteral("Naziv"), KOD_EDIT38), 1);
        red->addWidget(Mreza::navigator(s, QStringLiteral("DBNavigator_promet"), DBGrid35));
        // Option 0 shows everything. The others filter by kind in RadioGroup11Click.
        RadioGroup11 =
            izbor(s, "RadioGroup11", {QStringLiteral("Sve"), QStringLiteral("Artikli"), QStringLiteral("Proizvodi")}, red);
        sv->addLayout(red);
        sv->addWidget(DBGrid35, 1);
        promet->postaviNaslov(QStringLiteral("SifraRobe"), QStringLiteral("Sifra"));
        Notebook9->addWidget(s);
    }
    // STOLOVI_SOBE
    {
        auto* s = imenuj(new QWidget(Notebook9), "STOLOVI_SOBE");
        auto* sv = new QVBoxLayout(s);
        auto* vrh = new QHBoxLayout;
        // Switches both halves of the tables page between the table view and the article view.
        RadioGroup2 = izbor(s, "RadioGroup2", {QStringLiteral("Stolovi"), QStringLiteral("Artikli")}, vrh);
        // A hidden marker of the tables page's mode: 1 all tables, 2 by article, 3 a single table.
        Label18 = imenuj(new QLabel(QStringLiteral("1"), s), "Label18");
        Label18->hide();
        vrh->addWidget(Label18);
        vrh->addStretch();
        sv->addLayout(vrh);
        auto* polovine = new QHBoxLayout;
        sv->addLayout(polovine, 1);

        // Left half: page 0 is the table choice, page 1 the article list. Notebook5 on the right
        // mirrors this with the results.
        Notebook4 = imenuj(new QStackedWidget(s), "Notebook4");
        auto* stolovi11 = imenuj(new QWidget(Notebook4), "Stolovi_11");
        auto* s11 = new QVBoxLayout(stolovi11);
        CheckBox3 = imenuj(new QCheckBox(QStringLiteral("Svi stolovi"), stolovi11), "CheckBox3");
        // All tables by default, so the single-table picker starts hidden.
        CheckBox3->setChecked(true);
        CheckBox3->setMinimumHeight(36);
        s11->addWidget(CheckBox3);
        Panel36 = imenuj(new QWidget(stolovi11), "Panel36");
        auto* p36 = new QGridLayout(Panel36);
        p36->addWidget(new QLabel(QStringLiteral("Izaberi sto"), Panel36), 0, 0, 1, 4);
        // Holds the chosen table number as text. The arrows, the keypad and the wheel all edit
        // this text, and ucitajSto reads it back.
        Label19 = imenuj(new QLabel(QStringLiteral("1"), Panel36), "Label19");
        Label19->setAlignment(Qt::AlignCenter);
        Label19->setMinimumHeight(44);
        Label19->setStyleSheet(QStringLiteral("font-size: 20pt; border: 1px solid gray;"));
        p36->addWidget(Label19, 1, 0, 1, 4);
        // |< jumps to 1, < and > step by one, >| jumps to 200.
        OPCIJA69 = dugme(Panel36, "OPCIJA69", QStringLiteral("|<"), 50);
        OPCIJA68 = dugme(Panel36, "OPCIJA68", QStringLiteral("<"), 50);
        OPCIJA70 = dugme(Panel36, "OPCIJA70", QStringLiteral(">"), 50);
        OPCIJA71 = dugme(Panel36, "OPCIJA71", QStringLiteral(">|"), 50);
        p36->addWidget(OPCIJA69, 2, 0);
        p36->addWidget(OPCIJA68, 2, 1);
        p36->addWidget(OPCIJA70, 2, 2);
        p36->addWidget(OPCIJA71, 2, 3);
        Panel37 = imenuj(new QWidget(Panel36), "Panel37");
        auto* p37 = new QGridLayout(Panel37);
        p37->addWidget(new QLabel(QStringLiteral("Unesite broj stola"), Panel37), 0, 0, 1, 3);
        QStringList imena;
        for (int i = 1; i <= 10; ++i)
            imena << QStringLiteral("Button5_%1").arg(i % 10);
        GradBtn46 = dugme(Panel37, "GradBtn46", QStringLiteral("Očisti"), 70);
        GradBtn47 = dugme(Panel37, "GradBtn47", QStringLiteral("Prikaži"), 70);
        // Each digit key appends its digit to the table number. GradBtn46 clears it and GradBtn47
        // loads the table.
        p37->addLayout(Dodir::brojcanik(Panel37, imena, [this](const QString& c) { Button5Click(c); }, 50, 44,
                                        GradBtn46, GradBtn47),
                       1, 0, 1, 3);
        // The keypad stays hidden until the table number is tapped.
        Panel37->hide();
        p36->addWidget(Panel37, 3, 0, 1, 4);
        Panel36->hide();
        s11->addWidget(Panel36);
        s11->addStretch();
        Notebook4->addWidget(stolovi11);
        auto* artikli11 = imenuj(new QWidget(Notebook4), "Artikli_11");
        auto* a11 = new QVBoxLayout(artikli11);
        DBGrid2 = mreza(artikli11, "DBGrid2", artikli, artikliF, this);
        a11->addWidget(filterPolje(artikli11, "Edit7", Edit7, artikliF, QStringLiteral("NAZ_P"), KOD_EDIT7));
        a11->addWidget(Mreza::navigator(artikli11, QStringLiteral("DBNavigator_artikli"), DBGrid2));
        a11->addWidget(DBGrid2, 1);
        Notebook4->addWidget(artikli11);

        Notebook5 = imenuj(new QStackedWidget(s), "Notebook5");
        auto* stolovi22 = imenuj(new QWidget(Notebook5), "Stolovi_22");
        auto* s22 = new QVBoxLayout(stolovi22);
        // Page 0 lists all tables, page 1 one table. CheckBox3Click switches between them.
        Notebook6 = imenuj(new QStackedWidget(stolovi22), "Notebook6");
        auto* page1 = imenuj(new QWidget(Notebook6), "Page1");
        auto* p1 = new QVBoxLayout(page1);
        p1->addWidget(new QLabel(QStringLiteral("Svi stolovi"), page1));
        DBGrid40 = mreza(page1, "DBGrid40", stolovi, stoloviF, this);
        p1->addWidget(DBGrid40, 1);
        Notebook6->addWidget(page1);
        auto* page2 = imenuj(new QWidget(Notebook6), "Page2");
        auto* p2 = new QVBoxLayout(page2);
        Label180 = imenuj(new QLabel(QStringLiteral("Sto br. : 1"), page2), "Label180");
        p2->addWidget(Label180);
        DBGrid41 = mreza(page2, "DBGrid41", sto, stoF, this);
        // The table's items by article and price; the statement's other
        // columns (the amount on hold, stock, bar code) stay off the list.
        Mreza::kolone(DBGrid41, sto,
                      {{QStringLiteral("SifraRobe"), QStringLiteral("Sifra")}, {QStringLiteral("Naziv"), QStringLiteral("Naziv")},
                       {QStringLiteral("JM"), QStringLiteral("JM")}, {QStringLiteral("PRODATO"), QStringLiteral("Prodato")},
                       {QStringLiteral("Cena"), QStringLiteral("Cena")}, {QStringLiteral("UKUPNO"), QStringLiteral("UKUPNO")}});
        p2->addWidget(filterPolje(page2, "Edit40", Edit40, stoF, QStringLiteral("Naziv"), KOD_EDIT40));
        p2->addWidget(DBGrid41, 1);
        Notebook6->addWidget(page2);
        s22->addWidget(Notebook6);
        Notebook5->addWidget(stolovi22);
        auto* artikli22 = imenuj(new QWidget(Notebook5), "Artikli_22");
        auto* a22 = new QVBoxLayout(artikli22);
        DBGrid42 = mreza(artikli22, "DBGrid42", stoloviArtikla, stoloviArtiklaF, this);
        // Filters the selected article's tables by table.
        a22->addWidget(filterPolje(artikli22, "Edit8", Edit8, stoloviArtiklaF, QStringLiteral("STO_POM"), KOD_EDIT8));
        a22->addWidget(DBGrid42, 1);
        Notebook5->addWidget(artikli22);
        polovine->addWidget(Notebook4, 1);
        polovine->addWidget(Notebook5, 1);
        Notebook9->addWidget(s);

        stolovi->postaviNaslov(QStringLiteral("STO"), QStringLiteral("Br. stola"));
        stolovi->postaviFormat(QStringLiteral("UKUPNO"), novac);
        sto->postaviFormat(QStringLiteral("Cena"), novac);
        sto->postaviFormat(QStringLiteral("UKUPNO"), novac);
        stoloviArtikla->postaviNaslov(QStringLiteral("STO"), QStringLiteral("Br. stola"));
        stoloviArtikla->postaviFormat(QStringLiteral("UKUPNO"), novac);
    }
    // Page3: operators
    {
        auto* s = imenuj(new QWidget(Notebook9), "Page3");
        auto* sv = new QHBoxLayout(s);
        auto* levo = new QVBoxLayout;
        levo->addWidget(new QLabel(QStringLiteral("Pregled ukupno za period"), s));
        DBGrid20 = mreza(s, "DBGrid20", operateri, operateriF, this);
        levo->addWidget(DBGrid20, 1);
        auto* desno = new QVBoxLayout;
        desno->addWidget(new QLabel(QStringLiteral("Pregled po danima"), s));
        DBGrid21 = mreza(s, "DBGrid21", operaterDani, operaterDaniF, this);
        desno->addWidget(DBGrid21, 1);
        sv->addLayout(levo, 1);
        sv->addLayout(desno, 1);
        Notebook9->addWidget(s);
        // Both operator lists share headings and money formats, so the total and per-day views
        // read alike.
        for (SkupModel* m : {operateri, operaterDani}) {
            m->postaviNaslov(QStringLiteral("konobar"), QStringLiteral("Operater"));
            m->postaviNaslov(QStringLiteral("DatumDokumenta"), QStringLiteral("Datum"));
            m->postaviNaslov(QStringLiteral("UK"), QStringLiteral("Ukupno"));
            m->postaviNaslov(QStringLiteral("GOT"), QStringLiteral("Gotovina"));
            m->postaviNaslov(QStringLiteral("CEKK"), QStringLiteral("Cek"));
            m->postaviNaslov(QStringLiteral("KART"), QStringLiteral("Kartica"));
            for (const char* k : {"UK", "GOT", "CEKK", "KART"})
                m->postaviFormat(QString::fromLatin1(k), novac);
        }
    }
    PopupMenu7 = imenuj(new QMenu(this), "PopupMenu7");
    // Prints for the operator view: the period total, or the selected operator by days.
    imenuj(PopupMenu7->addAction(QStringLiteral("Ukupno za period"), this, &StranaPrometa::MenuItem24Click), "MenuItem24");
    imenuj(PopupMenu7->addAction(QStringLiteral("Po danima"), this, &StranaPrometa::MenuItem25Click), "MenuItem25");

    // The page fills the screen's page with no margins.
    auto* spoljni = new QVBoxLayout(strana);
    spoljni->setContentsMargins(0, 0, 0, 0);
    spoljni->addWidget(this);

    connect(OPCIJA59, &QPushButton::clicked, this, &StranaPrometa::OPCIJA59Click);
    connect(OPCIJA60, &QPushButton::clicked, this, &StranaPrometa::OPCIJA60Click);
    connect(OPCIJA61, &QPushButton::clicked, this, &StranaPrometa::OPCIJA61Click);
    connect(OPCIJA107, &QPushButton::clicked, this, &StranaPrometa::OPCIJA107Click);
    connect(OPCIJA57, &QPushButton::clicked, this, &StranaPrometa::OPCIJA57Click);
    connect(OPCIJA58, &QPushButton::clicked, this, &StranaPrometa::OPCIJA58Click);
    connect(OPCIJA63, &QPushButton::clicked, this, &StranaPrometa::OPCIJA63Click);
    connect(OPCIJA108, &QPushButton::clicked, this, &StranaPrometa::OPCIJA108Click);
    connect(OPCIJA44, &QPushButton::clicked, this, &StranaPrometa::OPCIJA44Click);
    // Changing either date reloads that view at once. The time view reloads only through its
    // "Prikaži" button.
    for (QDateEdit* d : {DateEdit15, DateEdit16})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA57Click);
    for (QDateEdit* d : {DateEdit17, DateEdit18})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA63Click);
    for (QDateEdit* d : {DateEdit21, DateEdit22})
        connect(d, &QDateEdit::userDateChanged, this, &StranaPrometa::OPCIJA108Click);
    connect(RadioGroup11, &QButtonGroup::idClicked, this, &StranaPrometa::RadioGroup11Click);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &StranaPrometa::RadioGroup2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &StranaPrometa::CheckBox3Click);
    connect(OPCIJA68, &QPushButton::clicked, this, &StranaPrometa::OPCIJA68Click);
    connect(OPCIJA69, &QPushButton::clicked, this, &StranaPrometa::OPCIJA69Click);
    connect(OPCIJA70, &QPushButton::clicked, this, &StranaPrometa::OPCIJA70Click);
    connect(OPCIJA71, &QPushButton::clicked, this, &StranaPrometa::OPCIJA71Click);
    // Tapping the number opens or closes the keypad. The event filter turns the wheel over it into
    // next and previous.
    Dodir::klik(Label19, [this] { Label19Click(); });
    Label19->installEventFilter(this);
    connect(GradBtn46, &QPushButton::clicked, Label19, &QLabel::clear);
    connect(GradBtn47, &QPushButton::clicked, this, &StranaPrometa::GradBtn47Click);
    // Selecting an article lists the tables it was sold at.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StranaPrometa::ucitajStoloveArtikla);
    // Selecting an operator loads that operator's days.
    connect(DBGrid20->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StranaPrometa::ucitajOperateraPoDanima);
    // The page opens on the date view with its turnover loaded.
    OPCIJA59Click();
}

// The wheel over the table number: up the next table, down the previous.
bool StranaPrometa::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label19 && e->type() == QEvent::Wheel) {
        const int y = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (y > 0)
            OPCIJA70Click();
        else if (y < 0)
            OPCIJA68Click();
        // The wheel event is consumed so it does not scroll anything behind the label. A wheel
        // turn with no vertical delta does nothing.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void StranaPrometa::javi(const QString& tekst)
{
    Poruke::greska(tekst, m_f);
}

std::optional<PoslovniDan::Prozor> StranaPrometa::period(QDateEdit* od, QDateEdit* doDana)
{
    // The two dates and the configured working hours make the business-day window. Callers skip
    // loading when no window comes back.
    return PreglediPosao::period(od->date(), doDana->date(), PODESAVANJA().RADNO_VREME);
}

void StranaPrometa::pogled(int dugme, int opseg, int lista, const QString& naslov, bool stampa)
{
    Q_UNUSED(dugme);
    // Indices follow the page order in the constructor: opseg picks the range fields, lista picks
    // the list page.
    Notebook8->setCurrentIndex(opseg);
    Notebook9->setCurrentIndex(lista);
    Label165->setText(naslov);
    // Print is offered only on views that OPCIJA44Click handles.
    OPCIJA44->setVisible(stampa);
}

void StranaPrometa::OPCIJA59Click()
{
    // Date view: range page 0, list page 0.
    pogled(59, 0, 0, QStringLiteral("Pregled po datumu"), true);
    OPCIJA57Click();
}

void StranaPrometa::OPCIJA60Click()
{
    // Time view: range page 1, but the same turnover list as the date view.
    pogled(60, 1, 0, QStringLiteral("Pregled po vremenu"), false);
    OPCIJA58Click();
}

void StranaPrometa::OPCIJA61Click()
{
    // Tables view: range page 2, list page 1.
    pogled(61, 2, 1, QStringLiteral("Pregled po stolovima"), false);
    OPCIJA63Click();
    // The table number is reset to 1 after loading, so the single-table list loaded just before
    // used the previous number.
    Label19->setText(QStringLiteral("1"));
}

void StranaPrometa::OPCIJA107Click()
{
    // Operators view: range page 4, list page 2.
    pogled(107, 4, 2, QStringLiteral("Pregled po operaterima"), true);
    OPCIJA108Click();
}

void StranaPrometa::OPCIJA57Click()
{
    const auto p = period(DateEdit15, DateEdit16);
    if (!p || !DM)
        return;
    // Both a range and a data module are needed. Otherwise the list keeps its rows.
    Ekran::citaj(m_f, [&] { promet->postavi(PreglediPosao::poDatumu(DM->veza(), *p)); });
}

void StranaPrometa::OPCIJA58Click()
{
    if (!DM)
        return;
    Ekran::citaj(m_f, [&] {
        // This view filters by time of day only, passed as HH:mm text, e.g. "10:00" to "22:00".
        promet->postavi(PreglediPosao::poVremenu(DM->veza(), MaskEdit1->time().toString(QStringLiteral("HH:mm")),
                                                 MaskEdit2->time().toString(QStringLiteral("HH:mm"))));
    });
}

void StranaPrometa::OPCIJA63Click()
{
    const auto p = period(DateEdit17, DateEdit18);
    if (!p || !DM)
        return;
    // The article list and the all-tables list load in one read. If it fails, neither the single
    // table nor the selection is refreshed.
    if (!Ekran::citaj(m_f, [&] {
            artikli->postavi(PreglediPosao::artikliZaStolove(DM->veza()));
            stolovi->postavi(PreglediPosao::sviStolovi(DM->veza(), *p));
        }))
        return;
    ucitajSto();
    // Selecting the first article triggers ucitajStoloveArtikla for it.
    if (artikliF->rowCount() > 0)
        DBGrid2->setCurrentIndex(artikliF->index(0, 0));
}

void StranaPrometa::ucitajSto()
{
    const auto p = period(DateEdit17, DateEdit18);
    if (!p || !DM)
        return;
    // The heading is set before the number is checked, so it shows whatever was typed.
    Label180->setText(QStringLiteral("Sto br. : ") + Label19->text());
    bool ok = false;
    const int broj = Label19->text().toInt(&ok);
    // Non-numeric text, an empty label for example, clears the list and reports an error instead
    // of querying.
    if (!ok) {
        sto->postavi(Skup());
        javi(QStringLiteral("Neispravan broj stola."));
        return;
    }
    Ekran::citaj(m_f, [&] { sto->postavi(PreglediPosao::stavkeStola(DM->veza(), *p, broj)); });
}

void StranaPrometa::ucitajStoloveArtikla()
{
    const auto p = period(DateEdit17, DateEdit18);
    // The article is keyed by the rbr column of the left list's current row.
    const QVariant sifra = izabrano(DBGrid2, artikliF, artikli, QStringLiteral("rbr"));
    if (!p || !DM || !sifra.isValid())
        return;
    Ekran::citaj(m_f, [&] { stoloviArtikla->postavi(PreglediPosao::stoloviArtikla(DM->veza(), *p, sifra.toInt())); });
}

void StranaPrometa::OPCIJA108Click()
{
    const auto p = period(DateEdit21, DateEdit22);
    if (!p || !DM)
        return;
    if (!Ekran::citaj(m_f, [&] { operateri->postavi(PreglediPosao::operateri(DM->veza(), *p)); }))
        return;
    // The per-day list is cleared first so an empty operator list leaves no days from before.
    // Selecting the first operator reloads it through the selection connection.
    operaterDani->postavi(Skup());
    if (operateriF->rowCount() > 0)
        DBGrid20->setCurrentIndex(operateriF->index(0, 0));
}

void StranaPrometa::ucitajOperateraPoDanima()
{
    const auto p = period(DateEdit21, DateEdit22);
    const QVariant k = izabrano(DBGrid20, operateriF, operateri, QStringLiteral("rbr"));
    if (!p || !DM || !k.isValid())
        return;
    Ekran::citaj(m_f, [&] { operaterDani->postavi(PreglediPosao::operaterPoDanima(DM->veza(), *p, k.toInt())); });
}

void StranaPrometa::OPCIJA44Click()
{
    switch (Notebook9->currentIndex()) {
    case 0:
        // The date view prints the loaded turnover as a preview over the two dates. No new query
        // is run.
        prikaziIzvestaj(IzvestajiPosao::prodatoPeriod(promet->skup(), DateEdit15->date(), DateEdit16->date()), true,
                        m_f);
        break;
    case 2:
        // The operator view asks which print to make. Other views print nothing.
        PopupMenu7->popup(OPCIJA44->mapToGlobal(QPoint(0, OPCIJA44->height())));
        break;
    default:
        break;
    }
}

void StranaPrometa::MenuItem24Click()
{
    // The selected operator's name (konobar) goes into the report. false selects the period total,
    // matching the menu item.
    prikaziIzvestaj(IzvestajiPosao::operateriPeriod(operateri->skup(), operaterDani->skup(), DateEdit21->date(),
                                                    DateEdit22->date(),
                                                    izabrano(DBGrid20, operateriF, operateri, QStringLiteral("konobar")).toString(),
                                                    false),
                    false, m_f);
}

void StranaPrometa::MenuItem25Click()
{
    // Same report with true, for the day-by-day breakdown.
    prikaziIzvestaj(IzvestajiPosao::operateriPeriod(operateri->skup(), operaterDani->skup(), DateEdit21->date(),
                                                    DateEdit22->date(),
                                                    izabrano(DBGrid20, operateriF, operateri, QStringLiteral("konobar")).toString(),
                                                    true),
                    false, m_f);
}

void StranaPrometa::RadioGroup11Click(int i)
{
    // Any option other than 0 keeps rows whose VrstaArtikli starts with the option's number;
    // option 1, for example, keeps kinds beginning with "1".
    if (i == 0)
        prometF->ukloniFilter();
    else
        prometF->postaviFilter(QStringLiteral("VrstaArtikli"), QString::number(i), SkupFilter::Nacin::Pocinje);
}

void StranaPrometa::RadioGroup2Click(int i)
{
    // Option 1 shows the article pages on both halves. Any other id shows the table pages.
    Notebook4->setCurrentIndex(i == 1 ? 1 : 0);
    Notebook5->setCurrentIndex(i == 1 ? 1 : 0);
    if (i == 1)
        Label18->setText(QStringLiteral("2"));
    else
        Label18->setText(CheckBox3->isChecked() ? QStringLiteral("1") : QStringLiteral("3"));
}

void StranaPrometa::CheckBox3Click()
{
    if (CheckBox3->isChecked()) {
        // Checked: the picker is hidden and the right half lists all tables.
        Panel36->hide();
        Notebook6->setCurrentIndex(0);
        Label18->setText(QStringLiteral("1"));
    } else {
        // Unchecked: the picker appears and the right half shows the chosen table.
        Panel36->show();
        Notebook6->setCurrentIndex(1);
        Label180->setText(QStringLiteral("Sto br : ") + Label19->text());
        Label18->setText(QStringLiteral("3"));
    }
}

void StranaPrometa::OPCIJA68Click()
{
    const QString t = Label19->text();
    // Stepping back stops at "1", and an empty label is left as it is; "7" becomes "6". The table
    // list is reloaded either way.
    if (!t.isEmpty() && t != QStringLiteral("1"))
        Label19->setText(QString::number(t.toLongLong() - 1));
    ucitajSto();
}

void StranaPrometa::OPCIJA70Click()
{
    const QString t = Label19->text();
    // Stepping forward stops when the text is exactly "200", the number >| jumps to.
    if (!t.isEmpty() && t != QStringLiteral("200"))
        Label19->setText(QString::number(t.toLongLong() + 1));
    ucitajSto();
}

void StranaPrometa::OPCIJA69Click()
{
    Label19->setText(QStringLiteral("1"));
    ucitajSto();
}

void StranaPrometa::OPCIJA71Click()
{
    Label19->setText(QStringLiteral("200"));
    ucitajSto();
}

void StranaPrometa::Label19Click()
{
    if (Panel37->isHidden()) {
        // The first tap saves the current number in m_tt and clears the label, so the keypad
        // starts a fresh number.
        m_tt = Label19->text();
        Panel37->show();
        Label19->clear();
        return;
    }
    // A second tap closes the keypad and loads the typed table, just like the "Prikaži" key.
    Panel37->hide();
    GradBtn47Click();
}

void StranaPrometa::Button5Click(const QString& cifra)
{
    // Digits append: "1" then "2" gives "12".
    Label19->setText(Label19->text() + cifra);
}

void StranaPrometa::GradBtn47Click()
{
    // A blank entry falls back to the number saved when the keypad opened.
    if (Label19->text().isEmpty())
        Label19->setText(m_tt);
    ucitajSto();
}

// ===========================================================================

namespace {

// Double click on the stock page's title panels.
class DvoklikLagera : public QObject {
public:
    // Parented to the page, so the filter is destroyed with it.
    DvoklikLagera(StranaLagera* s) : QObject(s), m_s(s) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A double click with any button on a watched label toggles the stock list mode. The event
        // is consumed.
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_s->Panel15DblClick();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    StranaLagera* m_s;
};

} // namespace

void izgradiPreglede(TFKrajDana* f)
{
    // Each page builds itself inside the screen's page of the given name. The turnover page keeps
    // itself alive as a child of that page, so its pointer is not needed.
    auto* promet = new StranaPrometa(f, f->Notebook1->findChild<QWidget*>(QStringLiteral("Promet_Datum_Vreme")));
    Q_UNUSED(promet);
    auto* lager = new StranaLagera(f, f->Notebook1->findChild<QWidget*>(QStringLiteral("Lager")));
    auto* dvoklik = new DvoklikLagera(lager);
    // The double-click filter is installed on all three tab titles, so each of them toggles the
    // mode.
    for (QWidget* naslov : {lager->Panel15, lager->Panel107, lager->Panel108})
        naslov->installEventFilter(dvoklik);
    new IzvestajiDana(f);
    // The stock page is loaded whenever it is shown (the screen's navigation
    // opens the list and sets the stock date to today).
    QObject::connect(f->Notebook1, &QStackedWidget::currentChanged, lager, [f, lager](int i) {
        // The stock widget sits inside PageControl2, whose parent is the screen's "Lager" page.
        // That page is what Notebook1 switches to.
        if (f->Notebook1->widget(i) == lager->PageControl2->parentWidget()) {
            // The date is reset before loading, so each visit prints for today unless the user
            // changes it.
            lager->DateEdit38->setDate(Sat::danas());
            lager->ucitaj();
        }
    });
}

