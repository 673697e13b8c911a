/*
 * Handles storno on the bill screen: deleting the selected item or the whole bill, with the
 * password panel opened and closed in between, and refreshing the panels after each result.
 * OPCIJA2Click refuses a split bill or an empty list, then StornoPosao::korak chooses between
 * deleting at once and asking for the password. GradBtn14Click retries the deletion with the typed
 * password. obrisiStavku builds its request from the shared sale state and settings, writes the
 * result back into that state and passes it to prikazi, which reloads only the parts the result
 * flags. GradBtn36Click deletes the whole bill and then leaves through OPCIJA12Click.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Storno, moves, the split part, delivery

QVariant TFRacun::promenljiva(const QString& ime)
{
    // The value comes from the shared sale state, looked up by name through SankPosao.
    return SankPosao::promenljiva(STANJE(), ime);
}

// A result without a title of its own is shown under Poruke::NASLOV. Each refresh is skipped when
// the panel it needs does not exist.
void TFRacun::prikazi(const OtvoreniRacun::Rezultat& r)
{
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this, r.naslov.isEmpty() ? Poruke::NASLOV : r.naslov);
    if (r.osvezi.racun && Panel9) {
        ucitajRacun();
        IDEMO_TURE();
    }
    if (r.osvezi.podela && Panel14)
        Panel14->ucitaj(STANJE().RACUN);
    if (r.osvezi.soba && Panel14)
        Panel14->osveziSobu();
    if (r.osvezi.prilozi && Panel9)
        Panel9->Prilozi->ucitaj();
    if (r.osvezi.mapa)
        OBOJISTOLOVE();
}

// With no row selected (tekuciRed below zero) this gives 0 rather than reading the model.
int TFRacun::izTekucegReda(const char* kolona) const
{
    const int red = tekuciRed();
    return red < 0 ? 0 : m_model->skup().vrednost(red, QString::fromLatin1(kolona)).toInt();
}

void TFRacun::OPCIJA2Click()
{
    zatvoriPanele();
    const StanjeProdaje& st = STANJE();
    bool podela = false;
    // A failed read drops the click. The bill counts as split when QGrid_Podeli returns any row
    // for it.
    if (!Ekran::citaj(this, [&] {
            Upit q = Katalog::upit(QStringLiteral("QGrid_Podeli"));
            q.postavi(QStringLiteral("BD"), st.RACUN);
            podela = !q.otvori(DM->veza()).prazan();
        }))
        return;
    if (podela) {
        Poruke::upozori(StornoPosao::PORUKA_PODELA, this);
        return;
    }
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this, NEDOZVOLJENO);
        return;
    }
    if (tekuciRed() < 0)
        return;
    // The step comes from the BRISANJE_POM setting together with the Sank column of the selected
    // row.
    switch (StornoPosao::korak(PODESAVANJA().BRISANJE_POM, izTekucegReda("Sank"))) {
    case StornoPosao::Korak::Obrisi:
        obrisiStavku(std::nullopt);
        break;
    case StornoPosao::Korak::TraziLozinku:
        prebaciLozinku();
        break;
    case StornoPosao::Korak::Nista:
        break;
    }
}

void TFRacun::prebaciLozinku()
{
    if (Panel9->Panel22->otvoren())
        zatvoriLozinku();
    else
        Panel9->Panel22->otvori();
}

void TFRacun::zatvoriLozinku()
{
    Panel9->Panel22->zatvori();
}

void TFRacun::obrisiStavku(const std::optional<QString>& lozinka)
{
    StanjeProdaje& st = STANJE();
    const Podesavanja& p = PODESAVANJA();
    StornoPosao::Zahtev z;
    z.racun = st.RACUN;
    z.sto = st.BROJSTOLA;
    z.rbr = izTekucegReda("RBR");
    z.konobar = st.KONOBAR;
    z.overiBrisanje = p.BRISANJE_POM;
    z.stampajStorno = p.STAMPAJ_STORNO_POM;
    z.lozinka = lozinka;
    z.javljanje = Poruke::javljanje(this);
    const StornoPosao::Rezultat r = StornoPosao::obrisiStavku(DM->veza(), z);
    // A password the deletion rejected: when pogresna takes the message, nothing else changes, so
    // the waiter can type the password again.
    if (lozinka && !r.ok && Panel9->Panel22->pogresna(r.poruka))
        return;
    // The panel is only opened here, never toggled shut, so a second request does not hide it.
    if (r.traziLozinku) {
        if (!r.poruka.isEmpty())
            Poruke::upozori(r.poruka, this);
        if (!Panel9->Panel22->otvoren())
            prebaciLozinku();
        return;
    }
    if (r.ok) {
        StornoPosao::zapamti(r.listic, st);
        if (r.stampaj)
            StornoPosao::stampajListic(st, p, IzvestajStampa::stampanje(this), Poruke::javljanje(this));
    }
    // When the deletion removed the bill itself, the bill and its entry are cleared from the
    // shared state.
    if (r.racunObrisan) {
        st.UNOS = 0;
        st.RACUN = 0;
    }
    if (lozinka)
        zatvoriLozinku();
    // The whole bill again, at its last item.
    st.SSEL = Opseg::CeoRacun;
    Panel9->OPCIJA4->setText(QStringLiteral("Ukupno"));
    obojiPanel(Panel9->Panel13, Qt::white);
    prikazi(r);
    // brojRedova() - 1 moves to the last row of the reloaded list.
    idiNaRed(m_model->skup().brojRedova() - 1);
    Panel9->Edit3->setFocus(Qt::OtherFocusReason);
}

void TFRacun::GradBtn14Click()
{
    m_filter->ukloniFilter();
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this);
        return;
    }
    obrisiStavku(Panel9->Panel22->lozinka());
}

void TFRacun::GradBtn36Click()
{
    StanjeProdaje& st = STANJE();
    if (m_pregled.prazan()) {
        Poruke::upozori(StornoPosao::PORUKA_NEMA_ARTIKLA, this);
        return;
    }
    const OtvoreniRacun::Rezultat r = StornoPosao::obrisiRacun(DM->veza(), st.RACUN, st.BROJSTOLA, st.KONOBAR,
                                                               PODESAVANJA().BRISANJE_POM, Panel9->Panel22->lozinka(),
                                                               Poruke::javljanje(this));
    // A password that does not open the deletion deletes nothing and sends
    // nothing: the waiter stays on the bill and may type it again.
    if (!r.ok && Panel9->Panel22->pogresna(r.poruka))
        return;
    zatvoriLozinku();
    prikazi(r);
    // Only a successful deletion clears the bill number, but the entry is reset in either case.
    if (r.ok)
        st.RACUN = 0;
    st.UNOS = 0;
    // "Šank" sends what is left unannounced and returns to the map.
    OPCIJA12Click();
}
