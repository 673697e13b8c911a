#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "platforma/pare.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The split part

void TFRacun::ucitajPodelu()
{
    m_podela->postaviNaslov(QStringLiteral("ImeRobe"), QStringLiteral("Naziv"));
    m_podela->postaviNaslov(QStringLiteral("Kolicina"), QStringLiteral("Kol."));
    m_podela->postaviNaslov(QStringLiteral("UKP"), QStringLiteral("Ukupno"));
    Ekran::citaj(this, [&] {
        Upit q = Katalog::upit(QStringLiteral("QGrid_Podeli"));
        q.postavi(QStringLiteral("BD"), STANJE().RACUN);
        m_podela->postavi(q.otvori(DM->veza()));
    });
    prikaziKolone(DBGrid4, m_podela, KOLONE_UZ_MAPU);
    const Skup& s = m_podela->skup();
    UKUPNO_PODELE->setText(Formati::dveDecimale(Formati::izPara(Pare::zbirRedova(s))));
    if (s.brojRedova() > 0)
        DBGrid4->setCurrentIndex(m_podela->index(s.brojRedova() - 1, std::max(0, m_podela->kolona(QStringLiteral("ImeRobe")))));
}

void TFRacun::otvoriPodelu()
{
    StanjeProdaje& st = STANJE();
    Panel14->setFixedWidth(305);
    Notebook7->setFixedHeight(0);
    st.ZATVORI = 0;
    GradBtn47->setText(QStringLiteral("Potvrdi"));
    st.SSEL = Opseg::Podela;
    OPCIJA4->setText(QStringLiteral("Deo racuna"));
    OPCIJA18->hide();
    prikaziArtikle(false);
}

// The split panel takes the article cards' place while it is open: beside
// it the article buttons would shrink below a finger's size.
void TFRacun::prikaziArtikle(bool da)
{
    for (QWidget* w : {static_cast<QWidget*>(m_dugmad), static_cast<QWidget*>(OPCIJA10), static_cast<QWidget*>(OPCIJA11)})
        if (w)
            w->setVisible(da);
}

void TFRacun::zatvoriPodelu()
{
    if (!Panel14)
        return;
    Panel14->setFixedWidth(0);
    Notebook7->setFixedHeight(0);
    prikaziArtikle(true);
    STANJE().SSEL = Opseg::CeoRacun;
    OPCIJA4->setText(QStringLiteral("Ukupno"));
    // Nothing of this bill's split part stays for the next table.
    if (m_podela->rowCount() > 0 || m_podela->columnCount() > 0)
        m_podela->postavi(Skup());
    UKUPNO_PODELE->clear();
    Edit4->clear();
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
    ucitajPodelu();
    if (m_podela->rowCount() == 0) {
        zatvoriPodelu();
        return;
    }
    OPCIJA3Click();
    otvoriPodelu();
}

void TFRacun::OPCIJA7Click()
{
    zatvoriPanele();
    if (Panel14->maximumWidth() != 0) {
        OPCIJA105Click();
        return;
    }
    OPCIJA3Click();
    otvoriPodelu();
    ucitajPodelu();
}

void TFRacun::OPCIJA102Click()
{
    const StanjeProdaje& st = STANJE();
    const PodelaPosao::Rezultat r = PodelaPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, izTekucegReda("RBR"));
    otvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA103Click()
{
    const StanjeProdaje& st = STANJE();
    const QModelIndex i = DBGrid4->currentIndex();
    const int rbr = i.isValid() ? m_podela->skup().vrednost(i.row(), QStringLiteral("RBR")).toInt() : 0;
    const PodelaPosao::Rezultat r = PodelaPosao::vrati(DM->veza(), st.RACUN, st.BROJSTOLA, rbr);
    if (r.zatvoriPodelu)
        zatvoriPodelu();
    prikazi(r);
}

void TFRacun::OPCIJA104Click()
{
    if (m_podela->rowCount() == 0)
        return;
    const StanjeProdaje& st = STANJE();
    prikazi(PodelaPosao::ocisti(DM->veza(), st.RACUN, st.BROJSTOLA));
}

void TFRacun::OPCIJA105Click()
{
    OPCIJA104Click();
    zatvoriPodelu();
    Edit3->setFocus(Qt::OtherFocusReason);
}
