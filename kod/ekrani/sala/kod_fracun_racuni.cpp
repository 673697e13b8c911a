/*
 * Builds the open-table page once inside Racuni. From left to right it holds the bill panel
 * Panel9, the split panel Panel14, and a column with the drinks and menu toggle above the article
 * buttons. Every panel signal is routed to a TFRacun handler. Row changes in DBGrid1 refresh the
 * note and the guest label. The article buttons are read from the database while the page is
 * built. The flat-button setting and the keyboard registration come last, once every button
 * exists. Panel7 must already exist, because its delivery pop-up is reused for the page's delivery
 * labels.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

void TFRacun::izgradiRacune()
{
    // A second call returns at once, so no signal is connected twice.
    if (Panel9)
        return;
    auto* lay = new QHBoxLayout(Racuni);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->setSpacing(10);

    Panel9 = new PanelRacuna(Racuni, m_model, m_filter);
    connect(Panel9, &PanelRacuna::slikaTapnuta, this, &TFRacun::Image11Click);
    connect(Panel9, &PanelRacuna::turaIzabrana, this, &TFRacun::BTN_WHATTODO);
    connect(Panel9, &PanelRacuna::redTapnut, this, &TFRacun::DBGrid1CellClick);
    // A double tap repeats the item, except in split mode, where it moves the row into the split
    // part just as the split panel's add does.
    connect(Panel9, &PanelRacuna::redDvaputTapnut, this, [this] {
        if (STANJE().SSEL != Opseg::Podela)
            OPCIJA41Click();
        else
            OPCIJA102Click();
    });
    // The screen's event filter sees the search field's and the guest field's events before the
    // fields do.
    Panel9->Edit3->installEventFilter(this);
    connect(Panel9->Edit3, &QLineEdit::textChanged, this, &TFRacun::Edit3Change);
    connect(Panel9->Panel66, &PanelCene::promeni, this, &TFRacun::OPCIJA44Click);
    Panel9->Panel48->Edit13->installEventFilter(this);
    connect(Panel9->Panel48, &PanelGosta::potvrdi, this, &TFRacun::OPCIJA22Click);
    // The page's delivery labels open the same pop-up as those beside the map.
    connect(Panel9->DostavaRacuna, &PanelDostave::tapnut, Panel7->DostavaMape, &PanelDostave::otvoriMeni);
    // The delivery labels are filled now, and the side-dish wiring needs Panel9 to exist, so both
    // come after its creation.
    PROC_Dostava_LABELS();
    poveziPriloge();
    QItemSelectionModel* izbor = Panel9->DBGrid1->selectionModel();
    connect(izbor, &QItemSelectionModel::currentChanged, this, &TFRacun::prikaziNapomenu);
    // Label98 shows the guest of the current row and is empty when no row is current, since
    // tekuciRed then gives -1.
    connect(izbor, &QItemSelectionModel::currentChanged, this, [this] {
        const int red = tekuciRed();
        Panel9->Label98->setText(red < 0 ? QString() : m_model->skup().vrednost(red, QStringLiteral("Gost")).toString());
    });
    connect(Panel9->Panel22, &PanelLozinke::potvrdi, this, &TFRacun::GradBtn14Click);
    connect(Panel9->Panel22, &PanelLozinke::ceoRacun, this, &TFRacun::GradBtn36Click);
    connect(Panel9->Panel22, &PanelLozinke::promenjena, this, &TFRacun::prikazi);

    // The actions on the bill are the screen's.
    const std::pair<QPushButton*, void (TFRacun::*)()> akcije[] = {
        {Panel9->OPCIJA1, &TFRacun::OPCIJA1Click},   {Panel9->OPCIJA3, &TFRacun::OPCIJA3Click},
        {Panel9->OPCIJA4, &TFRacun::OPCIJA4Click},   {Panel9->OPCIJA41, &TFRacun::OPCIJA41Click},
        {Panel9->OPCIJA23, &TFRacun::OPCIJA23Click}, {Panel9->OPCIJA8, &TFRacun::OPCIJA8Click},
        {Panel9->OPCIJA6, &TFRacun::OPCIJA6Click},   {Panel9->OPCIJA43, &TFRacun::OPCIJA43Click},
        {Panel9->OPCIJA18, &TFRacun::OPCIJA18Click}, {Panel9->OPCIJA2, &TFRacun::OPCIJA2Click},
        {Panel9->OPCIJA12, &TFRacun::OPCIJA12Click}, {Panel9->OPCIJA13, &TFRacun::OPCIJA13Click},
        {Panel9->OPCIJA5, &TFRacun::OPCIJA5Click},   {Panel9->OPCIJA7, &TFRacun::OPCIJA7Click},
        {Panel9->GradBtn62, &TFRacun::GradBtn62Click},
    };
    for (const auto& [dugme, rukovalac] : akcije)
        connect(dugme, &QPushButton::clicked, this, rukovalac);
    lay->addWidget(Panel9);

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
        // Auto-exclusive checkable buttons act as one toggle: checking one unchecks the other, and
        // the drinks card starts checked.
        b->setAutoExclusive(true);
        karte->addWidget(b);
    }
    OPCIJA10->setChecked(true);
    artikli->addLayout(karte);
    Panel9->Prilozi->ucitaj();
    m_dugmad = new DugmadArtikala(Racuni);
    m_dugmad->setObjectName(QStringLiteral("Notebook4"));
    // The second argument of artikalIzabran is dropped; only the button number reaches
    // SpeedButton1Click.
    connect(m_dugmad, &DugmadArtikala::artikalIzabran, this, [this](int dugme, int) { SpeedButton1Click(dugme); });
    // Turning to another page of buttons closes any panel left open on the bill.
    connect(m_dugmad, &DugmadArtikala::stranaPromenjena, this, [this] { zatvoriPanele(); });
    connect(OPCIJA10, &QPushButton::clicked, this, &TFRacun::OPCIJA10Click);
    connect(OPCIJA11, &QPushButton::clicked, this, &TFRacun::OPCIJA11Click);
    artikli->addWidget(m_dugmad, 1);
    lay->addLayout(artikli, 1);
    // The buttons are read inside Ekran::citaj, like every database read of this screen.
    Ekran::citaj(this, [&] { m_dugmad->ucitaj(DM->veza()); });

    // Flat or raised, as the settings ask.
    if (const auto ravne = daNe(PODESAVANJA().FLAT_ICONS_POM)) {
        for (QPushButton* b : {Panel9->OPCIJA1, Panel9->OPCIJA2, Panel9->OPCIJA3, Panel9->OPCIJA4, Panel9->OPCIJA7, OPCIJA10, OPCIJA11, Panel9->OPCIJA23, Panel9->OPCIJA6,
                               Panel9->OPCIJA8, Panel9->OPCIJA12, Panel9->OPCIJA13})
            b->setFlat(*ravne);
        // Group buttons are numbered from 1 to GRUPA on each card, and a group with no widget is
        // skipped.
        for (const auto karta : {DugmadMapa::Karta::Pice, DugmadMapa::Karta::Hrana})
            for (int g = 1; g <= DugmadMapa::GRUPA; ++g)
                if (QPushButton* b = m_dugmad->grupaWidget(karta, g))
                    b->setFlat(*ravne);
    }
    Tastatura::prijaviEkran(this);
    osveziNatpise();
}
