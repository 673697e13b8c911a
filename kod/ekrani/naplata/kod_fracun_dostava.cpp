/*
 * Delivery and side-dish actions of the sales screen. Delivery opens a separate dialog. The
 * connections to its signals are made just before TFDostava::otvori and removed right after it
 * returns, so only signals sent while that call runs reach this screen. Each side-dish handler
 * runs one PrilogPosao operation on the current item, then shows the result and puts the cursor
 * back on that item by its RBR.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Delivery

void TFRacun::GradBtn62Click()
{
    zatvoriPanele();
    dostava(false);
}

void TFRacun::dostava(bool naMapi)
{
    const StanjeProdaje& st = STANJE();
    TFDostava* d = TFDostava::instanca();
    // When the dialog closes after being opened from the bill (naMapi false), the bill is
    // reloaded. When it was opened from the map, the timer is rearmed, and tables are recoloured
    // only if the dialog was confirmed or ended with Kraj::BezKupca.
    const auto kraj = connect(d, &TFDostava::zatvoreno, this, [this, naMapi](TFDostava::Kraj k, bool potvrdjeno) {
        if (!naMapi) {
            ucitajRacun();
            return;
        }
        naoruzajTajmer();
        if (potvrdjeno || k == TFDostava::Kraj::BezKupca)
            OBOJISTOLOVE();
    });
    // While the dialog is open, every bill change it reports reloads the bill here.
    const auto promena = connect(d, &TFDostava::racunPromenjen, this, &TFRacun::ucitajRacun);
    TFDostava::otvori({st.BROJSTOLA, st.RACUN, naMapi});
    disconnect(kraj);
    disconnect(promena);
}

void TFRacun::PROC_Dostava_LABELS()
{
    // Nothing is shown before Panel7 exists. `d` stays empty when there is no bill or no DM, and
    // both panels then receive the empty optional.
    if (!Panel7)
        return;
    const StanjeProdaje& st = STANJE();
    std::optional<DostavaPosao::DostavaNaRacunu> d;
    if (st.RACUN != 0 && DM) {
        Ekran::citaj(this, [&] { d = DostavaPosao::dostava(DM->veza(), st.RACUN); });
    }
    Panel7->DostavaMape->prikazi(d);
    if (Panel9)
        Panel9->DostavaRacuna->prikazi(d);
}

// ---------------------------------------------------------------------------
// Side dishes

void TFRacun::prikaziNapomenu()
{
    const int red = tekuciRed();
    Panel9->Prilozi->prikaziNapomenu(red < 0 ? QString() : m_model->skup().vrednost(red, QStringLiteral("Opis")).toString());
}

bool TFRacun::zauzetoPrilozima() const
{
    // Side dishes are locked while STANJE().POMERI is nonzero or Panel14 is open. Every handler
    // below checks this first.
    return STANJE().POMERI != 0 || (Panel14 && Panel14->otvoren());
}

void TFRacun::DBGrid5CellClick(int red)
{
    const int prilog = Panel9->Prilozi->prilog(red);
    // Nothing is added for a locked state, an empty view, or a row whose prilog is 0.
    if (zauzetoPrilozima() || m_pregled.prazan() || prilog == 0)
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    naStavciPosle(PrilogPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, rbr, prilog), rbr);
}

void TFRacun::naStavciPosle(const OtvoreniRacun::Rezultat& r, int rbr)
{
    prikazi(r);
    // prikazi reloads the rows, so the cursor is placed on the first row with the saved RBR rather
    // than on the old row index.
    idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
    prikaziNapomenu();
}

void TFRacun::Edit5Enter()
{
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    // The text typed in Edit5 becomes a new side dish for the current item's SifraRobe. posleNovog
    // runs only after the item has been reselected.
    naStavciPosle(PrilogPosao::novi(DM->veza(), izTekucegReda("SifraRobe"), Panel9->Prilozi->Edit5->text()), izTekucegReda("RBR"));
    Panel9->Prilozi->posleNovog();
}

void TFRacun::Edit5Change(const QString& tekst)
{
    if (!zauzetoPrilozima())
        Panel9->Prilozi->filtriraj(tekst);
}

void TFRacun::DBText5Click()
{
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    naStavciPosle(PrilogPosao::obrisi(DM->veza(), st.RACUN, st.BROJSTOLA, rbr), rbr);
}
