/*
 * Opens and closes the split panel Panel14 and keeps STANJE().SSEL and the total button's caption
 * in step with it. Open means Opseg::Podela with "Deo racuna"; closed means Opseg::CeoRacun with
 * "Ukupno". The add, return and clear buttons pass the current bill and table to PodelaPosao and
 * show its Rezultat with prikazi.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The split part

void TFRacun::otvoriPodelu()
{
    StanjeProdaje& st = STANJE();
    Panel14->otvori();
    // ZATVORI goes back to 0, so GradBtn47 can send this split to a room again.
    st.ZATVORI = 0;
    st.SSEL = Opseg::Podela;
    Panel9->OPCIJA4->setText(QStringLiteral("Deo racuna"));
    Panel9->OPCIJA18->hide();
    prikaziArtikle(false);
}

// The split panel takes the article cards' place while it is open: beside
// it the article buttons would shrink below a finger's size.
void TFRacun::prikaziArtikle(bool da)
{
    // Members not yet built are skipped.
    for (QWidget* w : {static_cast<QWidget*>(m_dugmad), static_cast<QWidget*>(OPCIJA10), static_cast<QWidget*>(OPCIJA11)})
        if (w)
            w->setVisible(da);
}

void TFRacun::zatvoriPodelu()
{
    if (!Panel14)
        return;
    Panel14->zatvori();
    prikaziArtikle(true);
    STANJE().SSEL = Opseg::CeoRacun;
    Panel9->OPCIJA4->setText(QStringLiteral("Ukupno"));
}

void TFRacun::podelaPoRacunu()
{
    if (!Panel14)
        return;
    // The whole bill just read counted no split items: nothing to read.
    if (m_pregled.racun() == STANJE().RACUN && m_pregled.podeljen() == false) {
        zatvoriPodelu();
        return;
    }
    Panel14->ucitaj(STANJE().RACUN);
    // A split with no items is closed instead of opened.
    if (Panel14->brojStavki() == 0) {
        zatvoriPodelu();
        return;
    }
    OPCIJA3Click();
    otvoriPodelu();
}

void TFRacun::OPCIJA7Click()
{
    zatvoriPanele();
    // Pressing again while open clears the split and closes it.
    if (Panel14->otvoren()) {
        OPCIJA105Click();
        return;
    }
    OPCIJA3Click();
    otvoriPodelu();
    Panel14->ucitaj(STANJE().RACUN);
}

void TFRacun::OPCIJA102Click()
{
    const StanjeProdaje& st = STANJE();
    // The item is the RBR of the bill list's current row. The panel opens whatever the result.
    const PodelaPosao::Rezultat r = PodelaPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, izTekucegReda("RBR"));
    otvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA103Click()
{
    const StanjeProdaje& st = STANJE();
    const PodelaPosao::Rezultat r = PodelaPosao::vrati(DM->veza(), st.RACUN, st.BROJSTOLA, Panel14->tekucaStavka());
    if (r.zatvoriPodelu)
        zatvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA104Click()
{
    // With no split items nothing is sent to the database.
    if (Panel14->brojStavki() == 0)
        return;
    const StanjeProdaje& st = STANJE();
    prikazi(PodelaPosao::ocisti(DM->veza(), st.RACUN, st.BROJSTOLA));
}

void TFRacun::OPCIJA105Click()
{
    // The split is cleared first, then the panel closes and the focus returns to the entry field.
    OPCIJA104Click();
    zatvoriPodelu();
    Panel9->Edit3->setFocus(Qt::OtherFocusReason);
}
