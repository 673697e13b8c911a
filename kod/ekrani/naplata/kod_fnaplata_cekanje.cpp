#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"

using namespace FNaplataPomoc;

// ------------------------------------------------------------ hold

void TFNaplata::izgledTastature(bool cekanje)
{
    MAPLATI_POM = cekanje ? 1 : 0;
    for (QPushButton* b : cifre)
        b->setFlat(cekanje);
    btnDecimal->setFlat(cekanje);
}

void TFNaplata::naCekanju()
{
    Edit5->clear();
    izgledTastature(MAPLATI_POM == 0);
}

void TFNaplata::Panel1DblClick()
{
    if (m_zakljucano)
        return;
    const CekanjePosao::DvoklikPozadine d = CekanjePosao::dvoklik(PODESAVANJA().NA_CEKANJU_POM);
    if (d.izgled)
        naCekanju();
    if (d.panel)
        preklopiRacuneCekanja();
}

void TFNaplata::GradBtn23Click()
{
    if (odbijZakljucan())
        return;
    naCekanju();
    preklopiRacuneCekanja();
}

// The hold accounts' panel shown or hidden; the accounts' names are read
// as it shows (the screen opens without it, so a payment never waits on them).
void TFNaplata::preklopiRacuneCekanja()
{
    if (Panel10->isHidden() && m_db.isValid())
        naziviRacuna();
    Panel10->setVisible(Panel10->isHidden());
}

void TFNaplata::naziviRacuna()
{
    QStringList nazivi;
    // Logged only: the buttons keep their numbers when the names cannot be read.
    if (!Baza::citaj(QString(), [&] { nazivi = CekanjePosao::naziviRacuna(m_db, STANJE().KONOBAR); }))
        return;
    const QList<QPushButton*> dugmad{btn15, btn11, btn14, btn13, btn12};
    for (int i = 0; i < dugmad.size() && i < nazivi.size(); ++i) {
        dugmad.at(i)->setText(nazivi.at(i));
        dugmad.at(i)->setToolTip(QString::number(CekanjePosao::KODOVI[i]));
    }
}

void TFNaplata::Edit5Change()
{
    bool broj = false;
    const int kod = Edit5->text().trimmed().toInt(&broj);
    if (!broj || odbijZakljucan())
        return;
    const Podesavanja& p = PODESAVANJA();
    const StanjeProdaje& s = STANJE();
    CekanjePosao::Zahtev z;
    z.kod = kod;
    z.opseg = m_opseg;
    z.racun = m_racun;
    z.sto = s.BROJSTOLA;
    z.kasa = s.BROJKASA.trimmed().toInt();
    z.tura = m_tura;
    z.konobar = s.KONOBAR_POM;
    // The staff code last confirmed is the one that claimed the table.
    z.izdao = s.KONOBAR_POM;
    z.iznos = Edit1->value();
    z.generacija = m_generacija;
    z.dostava = NaplataPosao::dostava(Label9->text(), Label29->text(), p.VOZACI_KUSUR_POM, DOS_VOZAC_RBR);
    z.dostavaWww = CheckBox1->isChecked();
    CekanjePosao::Predracun predracun;
    if (p.PRINT_CEKANJE_POM.startsWith(QLatin1Char('1')))
        predracun = [this](int racun, Opseg opseg) { return Sank::predracun(m_db, racun, opseg, 0, this); };
    const CekanjePosao::Rezultat r = CekanjePosao::knjizi(m_db, z, predracun, Poruke::javljanje(this));
    if (r.poruka == CekanjePosao::PORUKA_NULA) {
        // Nothing happened to the bill: it is still to be paid here.
        Edit5->clear();
        return;
    }
    if (r.ok)
        m_naplaceno = true;
    // Booked or not, the screen closes as after "Račun".
    zakljucaj();
    GradBtn13Click();
}
