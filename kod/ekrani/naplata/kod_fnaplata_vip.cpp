#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"

using namespace FNaplataPomoc;

// ------------------------------------------------------------ VIP card and web order

void TFNaplata::resetujVip()
{
    Edit6->clear();
    Label12->clear();
    Edit7->setValue(0);
    Label16->setText(QStringLiteral("0"));
    Label20->setText(VipPosao::NATPIS_UKUPNO);
    VIP_IME->clear();
    VIP_ID->clear();
}

bool TFNaplata::posleIzmene(const VipPosao::Rezultat& r)
{
    using VipPosao::Ishod;
    if (r.ishod == Ishod::Promenjen)
        Poruke::upozori(r.poruka, this);
    else if (r.ishod == Ishod::Greska)
        Poruke::greska(r.poruka, this);
    procitajIznose();
    return r.ok();
}

void TFNaplata::zatvoriVip()
{
    Panel6->hide();
    Label15->clear();
}

void TFNaplata::GradBtn20Click()
{
    if (Panel6->isHidden()) {
        // Opening changes no price.
        Label15->setText(VipPosao::NATPIS_POVRATAK);
        izgledTastature(false);
        Label14->clear();
        procitajIznose();
        Panel6->raise();
        Panel6->show();
        Edit6->setFocus();
        return;
    }
    zatvoriVip();
    if (m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip)) {
        if (posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_izmene)))
            resetujVip();
    }
}

void TFNaplata::Edit6KeyDown()
{
    const VipPosao::Citanje c = VipPosao::procitajKarticu(m_db, sto(), m_racun, Edit6->text(), m_izmene);
    Edit6->clear();
    if (!c.oznaka.isEmpty()) {
        Label14->setText(c.oznaka);
        if (!Timer1->isActive())
            Timer1->start();
    }
    if (c.kartica) {
        Label12->setText(c.kartica->ime);
        Edit7->setValue(c.kartica->popust);
        VIP_IME->setText(c.kartica->ime);
        VIP_ID->setText(QString::number(c.kartica->id));
        Label16->setText(QStringLiteral("1"));
        Label20->setText(VipPosao::NATPIS_SA_POPUSTOM);
    } else if (c.oznaka == VipPosao::PORUKA_NEMA_KORISNIKA && !m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip)) {
        resetujVip();
    }
    posleIzmene(c.rezultat);
}

void TFNaplata::GradBtn21Click()
{
    const VipPosao::Rezultat r = VipPosao::primeniVip(m_db, sto(), m_racun, Edit7->value(), m_izmene);
    if (r.ishod == VipPosao::Ishod::VecPrimenjen) {
        Label14->setText(VipPosao::PORUKA_VEC_UKLJUCEN);
        if (!Timer1->isActive())
            Timer1->start();
        return;
    }
    if (posleIzmene(r)) {
        Label16->setText(QStringLiteral("1"));
        Label20->setText(VipPosao::NATPIS_SA_POPUSTOM);
    }
}

void TFNaplata::GradBtn22Click()
{
    if (posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_izmene)))
        resetujVip();
    Edit6->setFocus();
}

void TFNaplata::PROC_Edit6Clear()
{
    // While the card's discount is on the bill its card stays with it: the
    // settlement must record the card of a discounted bill.
    if (!m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Vip))
        resetujVip();
    Edit6->setFocus();
}

void TFNaplata::OPCIJA13Click()
{
    // Back to the payment with the bill's new total; the card stays for the settlement.
    procitajIznose();
    zatvoriVip();
}

void TFNaplata::CheckBox1Click()
{
    const bool imao = m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www);
    const VipPosao::Rezultat r = VipPosao::wwwPromena(m_db, sto(), m_racun, CheckBox1->isChecked(),
                                                      PODESAVANJA().DOSTAVA_WWW_POM, m_izmene);
    if (m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www))
        WWW_POM = 1;
    if (!r.ok() || imao != m_izmene.ima(VipPosao::IzmeneCena::Vrsta::Www))
        posleIzmene(r);
}
