#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The map

void TFRacun::OBOJISTOLOVE()
{
    if (!DM)
        return;
    DM->osvezi();
    // The generation in the map's own read: a restore at another till
    // meanwhile is told and the screen read again (vracenaBaza).
    std::optional<qint64> generacija;
    if (!Ekran::citaj(this, [&] {
            qint64 g = -1;
            m_stanja = Mapa::ucitaj(DM->veza(), STANJE().DATUM, &g);
            if (g >= 0)
                generacija = g;
        }))
        return;
    if (generacija ? vracenaBaza(*generacija) : vracenaBaza())
        return;
    Lounge1->primeni(m_stanja, Mapa::IZGLED());
}

bool TFRacun::vracenaBaza(std::optional<qint64> generacija)
{
    if (!m_generacija)
        return false;
    // Only logged when it fails: the read of the map that follows says
    // what is wrong with the connection.
    std::optional<Baza::PracenjeGeneracije::Pogled> pogled;
    if (generacija)
        pogled = m_generacija->pogledaj(*generacija);
    else
        Baza::citaj(QString(), [&] { pogled = m_generacija->pogledaj(); });
    if (!pogled || *pogled == Baza::PracenjeGeneracije::Pogled::Ista)
        return false;
    if (*pogled == Baza::PracenjeGeneracije::Pogled::Promenjena)
        Poruke::upozori(Baza::PORUKA_VRACENA, this);
    // Nothing of what the screen held of a bill stays: the table, its
    // bill, its round.
    StanjeProdaje& st = STANJE();
    st.RACUN = 0;
    st.BROJSTOLA = 0;
    st.UNOS = 0;
    st.NOVRAC = 0;
    st.SSEL = Opseg::CeoRacun;
    m_pregled.isprazni();
    osveziPrikazRacuna();
    Ekran::citaj(this, [&] {
        Mapa::IZGLED() = Mapa::ucitajIzgled(DM->veza());
        if (m_dugmad)
            m_dugmad->ucitaj(DM->veza());
    });
    Lounge1->primeniIzgled(Mapa::IZGLED());
    // The map page, read again.
    OPCIJA5Click();
    return true;
}

void TFRacun::R1Click(int sro)
{
    const PlocaStola* p = Lounge1->ploca(sro);
    if (!p || p->gornji().isEmpty())
        return;
    Timer2->stop();
    Skup s;
    if (!Ekran::citaj(this, [&] {
            Upit q = Katalog::upit(QStringLiteral("Qrezervacije_PRIKAZ"));
            q.postavi(QStringLiteral("D"), STANJE().DATUM);
            s = q.otvori(DM->veza());
        }))
        return;
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (s.vrednost(i, QStringLiteral("Ime")).toString() != p->gornji()
            || s.vrednost(i, QStringLiteral("BrojStola")).toInt() != sro)
            continue;
        POPUP_VREME->setText(s.vrednost(i, QStringLiteral("Ime")).toString() + QStringLiteral(", Vreme : ")
                             + Formati::vreme(s.vrednost(i, QStringLiteral("Vreme")).toTime())
                             + QStringLiteral(", broj osoba : ")
                             + QString::number(s.vrednost(i, QStringLiteral("Broj")).toInt()));
        PopupMenu1->popup(QCursor::pos());
        return;
    }
}

void TFRacun::S1Click(int sro)
{
    StanjeProdaje& st = STANJE();
    Timer2->stop();
    st.STRING_DOSTAVA = QString::number(sro);
    if (!DM)
        return;
    if (serverCuti()) {
        naoruzajTajmer();
        return;
    }
    Panel24->Label100->setText(PODESAVANJA().FIRMA_NAZIV_POM);
    Timer4->stop();
    if (st.POMERI != 0) {
        // Arranging the map and moving a bill use the tap for themselves.
        OBOJISTOLOVE();
        st.STO_BR_POM = sro;
        tapUPomeranju(sro);
        return;
    }
    st.STO_BR_POM = sro;
    // While a move waits for its target the side panel keeps the bill it
    // moves and the number of its table.
    Panel7->prikaziSto(sro);

    // The whole map is read with the tapped table and recoloured first:
    // what other tills did meanwhile (a table taken, freed, moved) shows at
    // once.  One read for every table.
    const QSqlDatabase db = DM->veza();
    DM->osvezi();
    std::optional<OtvoreniSto::StoNaTapu> sto;
    std::optional<qint64> generacija;
    if (!Ekran::citaj(this, [&] {
            qint64 g = 0;
            const QVector<OtvoreniSto::StoNaTapu> stolovi = OtvoreniSto::procitajNaTapu(db, sro, STANJE().DATUM, &g);
            if (!stolovi.isEmpty())
                generacija = g;
            for (const OtvoreniSto::StoNaTapu& t : stolovi)
                if (t.sto.sro == sro)
                    sto = t;
            m_stanja = Mapa::stanja(stolovi);
        })) {
        naoruzajTajmer();
        return;
    }
    // A restore at another till meanwhile: told, the map read again, the
    // tap ends there.
    if (generacija && vracenaBaza(*generacija)) {
        naoruzajTajmer();
        return;
    }
    Lounge1->primeni(m_stanja, Mapa::IZGLED());
    if (!sto) {
        naoruzajTajmer();
        return;
    }
    int racun = sto->sto.racun;
    // Split marks are cleared under the table's lock, only when there are any.
    if (racun != 0 && sto->podeljen) {
        QString poruka;
        if (const std::optional<int> r = OtvoreniSto::ocistiPodelu(db, sro, &poruka))
            racun = *r;
        else
            Poruke::greska(poruka, this);
    }
    st.RACUN = racun;
    st.UNOS = racun != 0 ? 1 : 0;
    st.BROJSTOLA = sro;
    // Nothing of the table opened before stays armed or chosen.
    st.NOVRAC = 0;
    if (Panel9)
        Panel9->Label22->clear();
    st.SSEL = Opseg::CeoRacun;
    if (!Ekran::citaj(this, [&] { m_pregled.ucitaj(db, racun); }))
        m_pregled.isprazni();
    st.TURADODAJ = m_pregled.poslednjaTura();
    osveziPrikazRacuna();
    Panel7->setVisible(racun != 0);

    const PlocaStola* ploca = Lounge1->ploca(sro);
    const auto slobodna = Mapa::boja(Mapa::IZGLED().slobodna);
    st.DGM_BOJA = ploca && slobodna && ploca->boja() == *slobodna ? 1 : 0;

    if (!m_iskakanje) {
        m_iskakanje = new TFKONOBARIznesi(this);
        FKONOBARIznesi = m_iskakanje;
    }
    TFKONOBARIznesi::Sto podaci;
    podaci.sro = sro;
    podaci.racun = racun;
    podaci.imaStavki = !m_pregled.prazan();
    for (const Mapa::StanjeStola& s : std::as_const(m_stanja)) {
        if (s.sro == sro) {
            if (podaci.imaStavki)
                podaci.drzalac = s.konobar;
            podaci.imaDostavu = !s.vozac.isEmpty();
        }
    }
    m_iskakanje->pripremi(podaci);
    m_iskakanje->exec();

    switch (m_iskakanje->ishod()) {
    case TFKONOBARIznesi::Ishod::Zaduzi:
        zaduzi(m_iskakanje->osoba());
        break;
    case TFKONOBARIznesi::Ishod::Naplati:
        if (m_iskakanje->osoba().vozac()) {
            st.DOS_IME_POM = m_iskakanje->osoba().ime;
            st.DOS_VOZAC_POM = QString::number(m_iskakanje->osoba().rbr);
        }
        zaduzi(m_iskakanje->osoba());
        naplati();
        break;
    case TFKONOBARIznesi::Ishod::Dostava:
        dostava(true);
        break;
    case TFKONOBARIznesi::Ishod::NijePrijavljen:
        DM->osvezi();
        Panel7->hide();
        naoruzajTajmer();
        break;
    case TFKONOBARIznesi::Ishod::NevazeciKod:
    case TFKONOBARIznesi::Ishod::Nista:
    case TFKONOBARIznesi::Ishod::NaSobu:
        st.RACUN = 0;
        st.BROJSTOLA = 0;
        m_pregled.isprazni();
        osveziPrikazRacuna();
        Panel7->hide();
        naoruzajTajmer();
        if (m_iskakanje->ishod() == TFKONOBARIznesi::Ishod::NaSobu)
            OBOJISTOLOVE();
        break;
    }
}

// The claim: the open table for the waiter.  Nothing is written; the idle
// timer stays stopped while the waiter works on the table.
void TFRacun::zaduzi(const SifraPosao::Osoba& osoba)
{
    StanjeProdaje& st = STANJE();
    izgradiRacune();
    // The table's bill as it is now, not as the tap found it: as the
    // pop-up's confirm read it, or read here when it found no open bill.
    const int naTapu = st.RACUN;
    // Whether the bill's items are still those the tap read: the confirm
    // read their state along with the bill.
    bool isteStavke = false;
    if (const auto& d = m_iskakanje->drzalacPotvrde()) {
        st.RACUN = d->racun;
        st.UNOS = 1;
        isteStavke = d->racun == naTapu && m_pregled.racun() == naTapu && !d->stanje.isEmpty()
                     && d->stanje == m_pregled.stanje();
    } else {
        Ekran::citaj(this, [&] {
            if (const auto sto = OtvoreniSto::procitaj(DM->veza(), st.BROJSTOLA)) {
                st.RACUN = sto->racun;
                st.UNOS = sto->racun != 0 ? 1 : 0;
            }
        });
    }
    Notebook1->setCurrentWidget(Racuni);
    const QPixmap slika(TDM::slikaOsoblja(osoba.rbr));
    if (slika.isNull())
        Panel9->Image11->clear();
    else
        Panel9->Image11->setPixmap(slika.scaled(Panel9->Image11->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Panel7->hide();
    st.KONOBAR = osoba.ime;
    st.KONOBAR_POM = osoba.rbr;
    // The whole bill: read again when another till changed it while the
    // pop-up was open (or the confirm did not read it); its delivery labels
    // were read at the tap and stay when the bill is the same.
    TASTATURA = 4;
    ceoRacun(st.RACUN != naTapu, !isteStavke);
    podelaPoRacunu();
    IDEMO_TURE();
    Panel9->Edit3->setFocus(Qt::OtherFocusReason);
    osveziNatpise();
}
