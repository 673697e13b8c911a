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

void TFNaplata::procitajSlojeve()
{
    m_slojevi = {};
    m_imeKartice.clear();
    if (m_racun == 0 || !m_db.isValid())
        return;
    // Logged only: the amounts' read beside it shows the message; the layers
    // are checked again from the bill by the action that applies one.
    Baza::citaj(QString(), [&] {
        const VipPosao::StanjeRacuna s = VipPosao::stanje(m_db, m_racun);
        m_slojevi = s.slojevi;
        m_imeKartice = s.imeKartice;
    });
}

void TFNaplata::prikaziVip()
{
    if (!m_slojevi.ima(VipPosao::Slojevi::Vrsta::Vip)) {
        resetujVip();
        return;
    }
    Label12->setText(m_imeKartice);
    Edit7->setValue(-m_slojevi.procenat(VipPosao::Slojevi::Vrsta::Vip));
    VIP_IME->setText(m_imeKartice);
    VIP_ID->setText(m_slojevi.kartica() != 0 ? QString::number(m_slojevi.kartica()) : QString());
    Label16->setText(QStringLiteral("1"));
    Label20->setText(VipPosao::NATPIS_SA_POPUSTOM);
}

bool TFNaplata::posleIzmene(const VipPosao::Rezultat& r)
{
    using VipPosao::Ishod;
    if (r.ishod == Ishod::Promenjen)
        Poruke::upozori(r.poruka, this);
    else if (r.ishod == Ishod::Greska)
        Poruke::greska(r.poruka, this);
    procitajSlojeve();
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
    if (odbijZakljucan())
        return;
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
    if (m_slojevi.ima(VipPosao::Slojevi::Vrsta::Vip)) {
        posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_generacija));
        prikaziVip();
    }
}

void TFNaplata::Edit6KeyDown()
{
    if (odbijZakljucan())
        return;
    const VipPosao::Citanje c = VipPosao::procitajKarticu(m_db, sto(), m_racun, Edit6->text(), m_generacija);
    Edit6->clear();
    if (!c.oznaka.isEmpty()) {
        Label14->setText(c.oznaka);
        if (!Timer1->isActive())
            Timer1->start();
    }
    posleIzmene(c.rezultat);
    // The labels show the card whose discount the bill carries.
    prikaziVip();
}

void TFNaplata::GradBtn21Click()
{
    if (odbijZakljucan())
        return;
    const VipPosao::Rezultat r =
        VipPosao::primeniVip(m_db, sto(), m_racun, Edit7->value(), VIP_ID->text().trimmed().toInt(),
                             m_generacija);
    if (r.ishod == VipPosao::Ishod::VecPrimenjen) {
        Label14->setText(VipPosao::PORUKA_VEC_UKLJUCEN);
        if (!Timer1->isActive())
            Timer1->start();
    }
    posleIzmene(r);
    if (m_slojevi.ima(VipPosao::Slojevi::Vrsta::Vip))
        prikaziVip();
}

void TFNaplata::GradBtn22Click()
{
    if (odbijZakljucan())
        return;
    posleIzmene(VipPosao::ponistiVip(m_db, sto(), m_racun, m_generacija));
    prikaziVip();
    Edit6->setFocus();
}

void TFNaplata::PROC_Edit6Clear()
{
    // While the card's discount is on the bill its card stays with it: the
    // settlement must record the card of a discounted bill.
    if (!m_slojevi.ima(VipPosao::Slojevi::Vrsta::Vip))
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
    if (m_zakljucano) {
        // The box shows the bill as it left.
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(!CheckBox1->isChecked());
        odbijZakljucan();
        return;
    }
    const bool imao = m_slojevi.ima(VipPosao::Slojevi::Vrsta::Www);
    const VipPosao::Rezultat r = VipPosao::wwwPromena(m_db, sto(), m_racun, CheckBox1->isChecked(),
                                                      PODESAVANJA().DOSTAVA_WWW_POM, m_generacija);
    procitajSlojeve();
    if (m_slojevi.ima(VipPosao::Slojevi::Vrsta::Www))
        WWW_POM = 1;
    if (!r.ok() || imao != m_slojevi.ima(VipPosao::Slojevi::Vrsta::Www))
        posleIzmene(r);
}
