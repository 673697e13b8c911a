/*
 * Runs table moves as a small state machine on STANJE(). PSTO picks the kind: 0 none (with POMERI
 * 1 it means arranging the map), 1 the whole bill, 22 split items. POMERI picks the step: 1 waits
 * for a source, 2 waits for a target. S1Click passes every tap here while POMERI is non-zero.
 * PremestanjePosao does the database work; when its Rezultat asks to wait for the target the mode
 * stays armed, otherwise zavrsiPomeranje clears it. The room buttons send split items to a room's
 * bill instead.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Moves

void TFRacun::OPCIJA17Click()
{
    StanjeProdaje& st = STANJE();
    Timer2->stop();
    Panel17->Label112->clear();
    // The first press arms a whole-bill move, and the next table tapped becomes the source.
    if (st.PSTO == 0) {
        Panel1->Label25->setText(QStringLiteral("Promeni sto"));
        st.POMERI = 1;
        st.PSTO = 1;
        return;
    }
    // A second press gives up the move.
    zavrsiPomeranje();
    naoruzajTajmer();
}

void TFRacun::zavrsiPomeranje()
{
    StanjeProdaje& st = STANJE();
    Panel1->Label25->clear();
    // Both mode fields and the bill selection are cleared, so the next tap opens a table normally.
    st.POMERI = 0;
    st.PSTO = 0;
    st.UNOS = 0;
    st.RACUN = 0;
    st.BROJSTOLA = 0;
    m_pregled.isprazni();
    osveziPrikazRacuna();
    Panel7->hide();
    zatvoriPodelu();
}

void TFRacun::tapUPomeranju(int sro)
{
    StanjeProdaje& st = STANJE();
    const QSqlDatabase db = DM->veza();
    // Split move: GradBtn48 stored the source bill and table, and the tapped table is the target.
    if (st.PSTO == 22) {
        const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSto(
            db, {st.BROJ_STOLA_POM, st.RACUN_POM_PODELI, sro, st.KONOBAR_POM, st.BROJKASA.toInt(),
                 PODESAVANJA().ISTI_KONOBAR_POM});
        // With cekajCilj the mode stays armed for another target; the map is recoloured either
        // way.
        if (!r.cekajCilj)
            zavrsiPomeranje();
        prikazi(r);
        OBOJISTOLOVE();
        return;
    }
    // Mode 1 without a move is the arrangement of the map.
    if (st.PSTO == 0 && st.POMERI == 1)
        tapURasporedu(sro);
    // Arranging the map ends here, as does any mode other than 1.
    if (st.PSTO != 1)
        return;
    if (st.POMERI == 1) {
        std::optional<OtvoreniSto::Sto> sto;
        if (!Ekran::citaj(this, [&] {
                sto = OtvoreniSto::procitaj(db, sro);
                if (sto && sto->racun != 0)
                    m_pregled.ucitaj(db, sto->racun);
            }))
            sto.reset();
        // A free table cannot be a source, so tapping one gives up the move.
        if (!sto || sto->racun == 0) {
            zavrsiPomeranje();
            return;
        }
        st.RACUN = sto->racun;
        st.BROJ_STOLA_POM = sro;
        st.STO_B = QString::number(sro);
        const PlocaStola* ploca = Lounge1->ploca(sro);
        st.KON_B = ploca ? ploca->natpis() : QString();
        // From now on the next tap is the target.
        st.POMERI = 2;
        osveziPrikazRacuna();
        Panel7->prikaziSto(sro);
        Panel7->show();
        return;
    }
    st.STOPRIMI = sro;
    if (!m_iskakanje) {
        m_iskakanje = new TFKONOBARIznesi(this);
        FKONOBARIznesi = m_iskakanje;
    }
    // The code pop-up gets the source table's bill and holder; its labels then show the target
    // number and its label.
    TFKONOBARIznesi::Sto podaci;
    podaci.sro = st.BROJ_STOLA_POM;
    podaci.racun = st.RACUN;
    podaci.drzalac = st.KON_B;
    m_iskakanje->pripremi(podaci);
    const PlocaStola* cilj = Lounge1->ploca(sro);
    m_iskakanje->Label5->setText(QString::number(sro));
    m_iskakanje->Label6->setText(QStringLiteral("<"));
    m_iskakanje->Label7->setText(cilj ? cilj->natpis() : QString());
    m_iskakanje->exec();
    const auto ishod = m_iskakanje->ishod();
    // No valid code: the move keeps waiting for its target.
    if (ishod != TFKONOBARIznesi::Ishod::Zaduzi && ishod != TFKONOBARIznesi::Ishod::Naplati)
        return;
    // Whoever entered the code becomes KONOBAR_POM for the move.
    st.KONOBAR_POM = m_iskakanje->osoba().rbr;
    PRIMI_NA_STO_PROC();
}

void TFRacun::PRIMI_NA_STO_PROC()
{
    const StanjeProdaje& st = STANJE();
    const PremestanjePosao::Rezultat r = PremestanjePosao::promeniSto(
        DM->veza(), {st.BROJ_STOLA_POM, st.RACUN, st.STOPRIMI, st.KONOBAR_POM, PODESAVANJA().ISTI_KONOBAR_POM});
    if (!r.cekajCilj)
        zavrsiPomeranje();
    prikazi(r);
    OBOJISTOLOVE();
}

void TFRacun::GradBtn48Click()
{
    StanjeProdaje& st = STANJE();
    // Needs split items and a non-empty bill. The source is stored before switching to the map,
    // where the next tap is the target.
    if (Panel14->brojStavki() == 0 || m_pregled.prazan())
        return;
    st.RACUN_POM_PODELI = st.RACUN;
    st.BROJ_STOLA_POM = st.BROJSTOLA;
    Panel1->Label25->setText(QStringLiteral("Promeni sto"));
    st.POMERI = 1;
    st.PSTO = 22;
    Notebook1->setCurrentWidget(Stolovi);
}

void TFRacun::GradBtn12Click()
{
    if (m_pregled.prazan())
        return;
    if (Panel14->sobaOtvorena())
        Panel14->zatvoriSobu();
    else
        Panel14->otvoriSobu();
}

void TFRacun::GradBtn47Click()
{
    StanjeProdaje& st = STANJE();
    // ZATVORI 1 means this split already went to a room (otvoriPodelu resets it), so a second
    // press only closes the room part.
    if (Panel14->brojStavki() == 0 || st.ZATVORI == 1) {
        Panel14->zatvoriSobu();
        return;
    }
    const PremestanjePosao::Rezultat r = PremestanjePosao::podeluNaSobu(
        DM->veza(), {st.BROJSTOLA, st.RACUN, Panel14->brojSobe(), st.KONOBAR_POM,
                     PODESAVANJA().ISTI_KONOBAR_POM});
    if (!r.ok) {
        // A room without an open bill ends it silently.
        if (r.poruka.isEmpty())
            Panel14->zatvoriSobu();
        prikazi(r);
        return;
    }
    st.ZATVORI = 1;
    prikazi(r);
    // Selects the last row of the bill list.
    idiNaRed(m_model->skup().brojRedova() - 1);
    Panel14->prikaziSobu(r.racun);
}
