/*
 * Connects the bill page's side-dish panel to the screen's handlers and registers the keyboard's
 * save hook for it. The hook first offers the current row's RBR and SifraRobe. After a save it
 * reloads the side dishes and the bill, then returns to the row with the saved RBR. Toggling the
 * list first closes the price panel and clears the search filter.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The side-dish panel in its place on the open-table page

void TFRacun::poveziPriloge()
{
    connect(Panel9->Prilozi, &PanelPriloga::izabran, this, &TFRacun::DBGrid5CellClick);
    connect(Panel9->Prilozi, &PanelPriloga::novi, this, &TFRacun::Edit5Enter);
    connect(Panel9->Prilozi, &PanelPriloga::pretraga, this, &TFRacun::Edit5Change);
    connect(Panel9->Prilozi, &PanelPriloga::napomenaTapnuta, this, &TFRacun::DBText5Click);
    connect(Panel9->Prilozi, &PanelPriloga::prekidac, this, &TFRacun::OPCIJA38Click);

    // The keyboard's "Enter" on the search field saves a new entry too.
    Tastatura::prijaviPrilog(
        this,
        [this]() -> std::optional<Tastatura::Stavka> {
            // There is nothing to attach a side dish to when the list is busy, the bill has no
            // items or no row is current, so the keyboard gets no item.
            if (zauzetoPrilozima() || m_pregled.prazan() || tekuciRed() < 0)
                return std::nullopt;
            return Tastatura::Stavka{izTekucegReda("RBR"), izTekucegReda("SifraRobe")};
        },
        [this](int rbr) {
            Panel9->Prilozi->ucitaj();
            ucitajRacun();
            idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
            prikaziNapomenu();
            Panel9->Prilozi->posleNovog();
        });
}

void TFRacun::OPCIJA38Click()
{
    if (Panel9) {
        Panel9->Panel66->zatvori();
        const QSignalBlocker b(Panel9->Edit3);
        Panel9->Edit3->clear();
        m_filter->ukloniFilter();
    }
    if (Panel9->Prilozi->listaOtvorena())
        Panel9->Prilozi->zatvoriListu();
    else
        Panel9->Prilozi->otvoriListu();
}

void TFRacun::ZATVORI_PRILOG_PROC()
{
    if (Panel9)
        Panel9->Prilozi->zatvoriListu();
}
