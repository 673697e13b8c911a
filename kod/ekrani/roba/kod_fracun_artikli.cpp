// The sales screen's article page ("Artikli"): the page itself
// (`StranaArtikala`) is built when "Artikli" is first pressed and takes the
// bill's place beside the article buttons; the screen shows it, puts the
// buttons in their definition mode and back, and sends its list by mail.

#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/roba/strana_artikala.h"

// Called once from the constructor: the happy-hour bars; the page itself is
// built when "Artikli" is first pressed.
void TFRacun::izgradiArtikle()
{
    connect(Panel1->OPCIJA19, &QPushButton::clicked, this, &TFRacun::OPCIJA19Click);
    // Leaving the open-table page puts the bill back in the article page's place.
    connect(Notebook1, &QStackedWidget::currentChanged, this, [this] {
        if (Notebook1->currentWidget() != Racuni)
            zatvoriStranuArtikala();
    });
    izgradiHappyHour();
}

void TFRacun::izgradiStranuArtikala()
{
    if (Page26)
        return;
    izgradiRacune();
    Page26 = new StranaArtikala(m_dugmad, Racuni);
    // In the bill's place.
    auto* red = qobject_cast<QBoxLayout*>(Racuni->layout());
    red->insertWidget(0, Page26);
    Page26->hide();
    connect(Page26, &StranaArtikala::nazad, this, &TFRacun::VratiArtikliClick);
    connect(Page26->MenuItem11, &QAction::triggered, this, &TFRacun::MenuItem11Click);
    // The page's fields of the keyboard's table (Edit1, Edit2, Edit7).
    Tastatura::prijaviEkran(this);
}

void TFRacun::zatvoriStranuArtikala()
{
    if (!Page26 || Page26->isHidden())
        return;
    Page26->hide();
    if (QWidget* p9 = Racuni->findChild<QWidget*>(QStringLiteral("Panel9")))
        p9->show();
    STANJE().DUGMEUNOS = 0;
    if (m_dugmad)
        m_dugmad->prodaja();
}

void TFRacun::OPCIJA19Click()
{
    if (!DM)
        return;
    Timer2->stop();
    if (Panel62)
        Panel62->hide();
    izgradiStranuArtikala();
    if (QWidget* p9 = Racuni->findChild<QWidget*>(QStringLiteral("Panel9")))
        p9->hide();
    Page26->show();
    Notebook1->setCurrentWidget(Racuni);
    STANJE().DUGMEUNOS = 1;
    Page26->otvori();
}

void TFRacun::VratiArtikliClick()
{
    OPCIJA5Click();
    naoruzajTajmer();
}
