#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

void TFRacun::izgradiRacune()
{
    if (BROJSTOLA)
        return;
    auto* lay = new QHBoxLayout(Racuni);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->setSpacing(10);

    auto* levo = panel(Racuni, "Panel9");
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
    Dodir::klik(Image11, [this] { Image11Click(); });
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
    Panel13 = panel(levo, "Panel13");
    Panel13->setFixedSize(44, 48);
    obojiPanel(Panel13, Qt::white);
    ture->addWidget(Panel13);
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
    Label22 = natpis(levo, "Label22", QString(), 14, true);
    Label22->setStyleSheet(QStringLiteral("color: #c62828;"));
    ture->addWidget(Label22);
    l->addLayout(ture);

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
    Panel66 = new PanelCene(levo);
    connect(Panel66, &PanelCene::promeni, this, &TFRacun::OPCIJA44Click);
    l->addWidget(Panel66);

    // Guest panel.
    Panel48 = new PanelGosta(levo);
    Panel48->Edit13->installEventFilter(this);
    connect(Panel48, &PanelGosta::potvrdi, this, &TFRacun::OPCIJA22Click);
    l->addWidget(Panel48);

    DBGrid1 = mrezaRacuna(levo, "DBGrid1", VISINA_REDA, 12);
    DBGrid1->setModel(m_filter);
    DBGrid1->setItemDelegate(new BojeReda(m_filter, m_model, true, DBGrid1));
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid1CellClick(m_filter->mapToSource(i).row()); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (STANJE().SSEL != Opseg::Podela)
            OPCIJA41Click();
        else
            OPCIJA102Click();
    });
    l->addWidget(DBGrid1, 1);

    auto* zbir = new QHBoxLayout;
    Label16 = natpis(levo, "Label16", QStringLiteral("Br. art. : 0"), 12);
    Label98 = natpis(levo, "Label98", QString(), 12, true);
    zbir->addWidget(Label16);
    zbir->addSpacing(12);
    zbir->addWidget(Label98);
    zbir->addStretch();
    zbir->addWidget(natpis(levo, "Label20", QStringLiteral("Ukupno :"), 18, true));
    UKUPNO = natpis(levo, "UKUPNO", QString(), 26, true);
    zbir->addWidget(UKUPNO);
    l->addLayout(zbir);
    m_dostavaRacuna = new PanelDostave(levo, PanelDostave::Mesto::NaRacunu);
    // The page's labels open the same pop-up as those beside the map.
    connect(m_dostavaRacuna, &PanelDostave::tapnut, Panel7->DostavaMape, &PanelDostave::otvoriMeni);
    l->addWidget(m_dostavaRacuna);
    PROC_Dostava_LABELS();

    // Side dishes: the note of the selected item, the search, the list.
    izgradiPriloge(levo, l);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFRacun::prikaziNapomenu);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const int red = tekuciRed();
        Label98->setText(red < 0 ? QString() : m_model->skup().vrednost(red, QStringLiteral("Gost")).toString());
    });

    // Deletion-password panel; the change panel inside it.
    Panel22 = new PanelLozinke(levo);
    connect(Panel22, &PanelLozinke::potvrdi, this, &TFRacun::GradBtn14Click);
    connect(Panel22, &PanelLozinke::ceoRacun, this, &TFRacun::GradBtn36Click);
    connect(Panel22, &PanelLozinke::promenjena, this, &TFRacun::prikazi);
    // Open, the panel takes the side-dish row's place; closed, the row is back.
    connect(Panel22, &PanelLozinke::otvorenPromenjen, this, [this](bool otvoren) {
        for (QWidget* w : {static_cast<QWidget*>(Prilozi->DBText5), static_cast<QWidget*>(Prilozi->Edit5),
                           static_cast<QWidget*>(Prilozi->OPCIJA38)})
            w->setVisible(!otvoren);
    });
    l->addWidget(Panel22);

    // Actions on the bill.
    auto* akcije = new QGridLayout;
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

    // The split view: the split part, its toolbar, and its moves.
    Panel14 = new PanelPodele(Racuni);
    connect(Panel14, &PanelPodele::dodaj, this, &TFRacun::OPCIJA102Click);
    connect(Panel14, &PanelPodele::vrati, this, &TFRacun::OPCIJA103Click);
    connect(Panel14, &PanelPodele::ocisti, this, &TFRacun::OPCIJA104Click);
    connect(Panel14, &PanelPodele::napusti, this, &TFRacun::OPCIJA105Click);
    connect(Panel14, &PanelPodele::naSto, this, &TFRacun::GradBtn48Click);
    connect(Panel14, &PanelPodele::naSobu, this, &TFRacun::GradBtn12Click);
    connect(Panel14, &PanelPodele::potvrdiSobu, this, &TFRacun::GradBtn47Click);
    lay->addWidget(Panel14);

    // The drinks card and the menu, and their article buttons: captions
    // read now, each group page when first shown.
    auto* artikli = new QVBoxLayout;
    artikli->setSpacing(6);
    auto* karte = new QHBoxLayout;
    const QString stilKarte = QStringLiteral(
        "QPushButton { font: bold 14pt 'Verdana'; } QPushButton:checked { background: #2f4f6f; color: white; }");
    // As narrow as their captions allow: with the split panel open the
    // page still fits a 1280 px screen.
    OPCIJA10 = dugme(Racuni, "OPCIJA10", QStringLiteral("Karta pića"), 150, 54, stilKarte);
    OPCIJA11 = dugme(Racuni, "OPCIJA11", QStringLiteral("Jelovnik"), 150, 54, stilKarte);
    for (QPushButton* b : {OPCIJA10, OPCIJA11}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        karte->addWidget(b);
    }
    OPCIJA10->setChecked(true);
    artikli->addLayout(karte);
    Prilozi->ucitaj();
    m_dugmad = new DugmadArtikala(Racuni);
    m_dugmad->setObjectName(QStringLiteral("Notebook4"));
    connect(m_dugmad, &DugmadArtikala::artikalIzabran, this, [this](int dugme, int) { SpeedButton1Click(dugme); });
    connect(m_dugmad, &DugmadArtikala::stranaPromenjena, this, [this] { zatvoriPanele(); });
    connect(OPCIJA10, &QPushButton::clicked, this, &TFRacun::OPCIJA10Click);
    connect(OPCIJA11, &QPushButton::clicked, this, &TFRacun::OPCIJA11Click);
    artikli->addWidget(m_dugmad, 1);
    lay->addLayout(artikli, 1);
    Ekran::citaj(this, [&] { m_dugmad->ucitaj(DM->veza()); });

    // Flat or raised, as the settings ask.
    if (const auto ravne = daNe(PODESAVANJA().FLAT_ICONS_POM)) {
        for (QPushButton* b : {OPCIJA1, OPCIJA2, OPCIJA3, OPCIJA4, OPCIJA7, OPCIJA10, OPCIJA11, OPCIJA23, OPCIJA6,
                               OPCIJA8, OPCIJA12, OPCIJA13})
            b->setFlat(*ravne);
        for (const auto karta : {DugmadMapa::Karta::Pice, DugmadMapa::Karta::Hrana})
            for (int g = 1; g <= DugmadMapa::GRUPA; ++g)
                if (QPushButton* b = m_dugmad->grupaWidget(karta, g))
                    b->setFlat(*ravne);
    }
    Tastatura::prijaviEkran(this);
    osveziNatpise();
}
