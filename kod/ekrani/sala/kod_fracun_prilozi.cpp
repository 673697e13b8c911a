#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The side-dish panel in its place on the open-table page

void TFRacun::izgradiPriloge(QWidget* roditelj, QVBoxLayout* l)
{
    Prilozi = new PanelPriloga(roditelj, l->spacing());
    connect(Prilozi, &PanelPriloga::izabran, this, &TFRacun::DBGrid5CellClick);
    connect(Prilozi, &PanelPriloga::novi, this, &TFRacun::Edit5Enter);
    connect(Prilozi, &PanelPriloga::pretraga, this, &TFRacun::Edit5Change);
    connect(Prilozi, &PanelPriloga::napomenaTapnuta, this, &TFRacun::DBText5Click);
    connect(Prilozi, &PanelPriloga::prekidac, this, &TFRacun::OPCIJA38Click);
    l->addWidget(Prilozi);

    // The keyboard's "Enter" on the search field saves a new entry too.
    Tastatura::prijaviPrilog(
        this,
        [this]() -> std::optional<Tastatura::Stavka> {
            if (zauzetoPrilozima() || m_pregled.prazan() || tekuciRed() < 0)
                return std::nullopt;
            return Tastatura::Stavka{izTekucegReda("RBR"), izTekucegReda("SifraRobe")};
        },
        [this](int rbr) {
            Prilozi->ucitaj();
            ucitajRacun();
            idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
            prikaziNapomenu();
            Prilozi->posleNovog();
        });
}

void TFRacun::OPCIJA38Click()
{
    if (Panel66) {
        Panel66->zatvori();
        const QSignalBlocker b(Edit3);
        Edit3->clear();
        m_filter->ukloniFilter();
    }
    if (Prilozi->listaOtvorena())
        Prilozi->zatvoriListu();
    else
        Prilozi->otvoriListu();
}

void TFRacun::ZATVORI_PRILOG_PROC()
{
    if (Prilozi)
        Prilozi->zatvoriListu();
}
