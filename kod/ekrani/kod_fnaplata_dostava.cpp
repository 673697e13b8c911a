/*
 * Drives the delivery panel of the payment screen: it loads and selects customers, adds a new
 * customer, picks a driver and attaches the chosen customer to the bill. GradBtn17Click resets and
 * opens Panel11. OPCIJA26Click writes a new customer and reloads the grid with that customer
 * selected. Edit13KeyPress stores the found driver's rbr both in the member and in shared
 * STANJE(). GradBtn24Click reads the selected customer, writes it onto the bill, fills the shared
 * delivery fields and can print. The VOZACI_KUSUR_POM setting rules the flow: "1" requires a
 * driver, "0" skips it, and any other value makes confirming do nothing.
 */
#include "kod/ekrani/kod_fnaplata_pomoc.h"
#include "kod/ekrani/akcija_ekrana.h"
#include "platforma/ekran/izvestaj_stampa.h"

using namespace FNaplataPomoc;

// ------------------------------------------------------------ delivery

void TFNaplata::ucitajKupce(int naSifri)
{
    // The filter is removed before the model is refilled, so the row selected below is reachable
    // through m_filter.
    m_filter->ukloniFilter();
    try {
        m_kupci->postavi(DostavaPosao::kupci(m_db));
    } catch (const BazaGreska& e) {
        // On a database error the grid keeps its old rows, and the column hiding and selection
        // steps are skipped.
        qWarning("Quelmari: kupci: %s", qPrintable(e.poruka()));
        Poruke::greska(e.poruka(), this);
        return;
    }
    for (const QString& skrivena : {QStringLiteral("SifraKomintenta"), QStringLiteral("napomena")})
        DBGrid4->setColumnHidden(m_kupci->kolona(skrivena), true);
    DBGrid4->clearSelection();
    const int kol = m_kupci->kolona(QStringLiteral("SifraKomintenta"));
    // A naSifri of zero or less skips the search and leaves no row selected. Only the first match
    // is used, and its source row is mapped to the proxy row the grid shows.
    for (int r = 0; naSifri > 0 && r < m_kupci->rowCount(); ++r) {
        if (m_kupci->skup().vrednost(r, kol).toInt() == naSifri) {
            DBGrid4->selectRow(m_filter->mapFromSource(m_kupci->index(r, kol)).row());
            break;
        }
    }
}

int TFNaplata::izabraniKupac() const
{
    const QModelIndexList l = DBGrid4->selectionModel()->selectedRows();
    if (l.isEmpty())
        return 0;
    // Selected rows are proxy indexes, so they are mapped back to the source model before reading.
    // If nothing is selected the result is 0.
    const int red = m_filter->mapToSource(l.first()).row();
    return m_kupci->skup().vrednost(red, m_kupci->kolona(QStringLiteral("SifraKomintenta"))).toInt();
}

void TFNaplata::GradBtn17Click()
{
    // Delivery can be set only when the whole bill is being paid.
    if (m_opseg != Opseg::CeoRacun) {
        Poruke::upozori(DostavaPosao::PORUKA_SAMO_CEO, this);
        return;
    }
    if (Label9->text().isEmpty())
        Label9->setText(DostavaPosao::NATPIS_DOSTAVA);
    ucitajKupce(0);
    OPCIJA27Click();
    Edit13->clear();
    Label28->clear();
    Label29->clear();
    // "1" shows the driver button and "0" hides it. Any other value leaves its visibility as it
    // was.
    const QString kusur = PODESAVANJA().VOZACI_KUSUR_POM;
    if (kusur == QStringLiteral("1") || kusur == QStringLiteral("0"))
        GradBtn26->setVisible(kusur == QStringLiteral("1"));
    Panel11->raise();
    Panel11->show();
    Edit10->setFocus();
}

void TFNaplata::OPCIJA26Click()
{
    const DostavaPosao::NoviKupac k{Edit11->text(), Edit12->text(), Edit10->text(), QString()};
    // The first missing field gets a prompt in its label and the focus. Nothing is written to the
    // database.
    switch (DostavaPosao::nedostaje(k)) {
    case DostavaPosao::Nedostaje::Telefon:
        Label24->setText(DostavaPosao::NATPIS_UNESITE_TELEFON);
        Edit10->setFocus();
        return;
    case DostavaPosao::Nedostaje::Adresa:
        Label26->setText(DostavaPosao::NATPIS_UNESITE_ADRESU);
        Edit12->setFocus();
        return;
    case DostavaPosao::Nedostaje::Nista:
        break;
    }
    int sifra = 0;
    // If the action fails, the form keeps its input. On success the form is cleared and the grid
    // reloads with the new customer's code selected.
    if (!Ekran::akcija(m_db, Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(m_db, k); }, this))
        return;
    OPCIJA27Click();
    ucitajKupce(sifra);
}

void TFNaplata::OPCIJA27Click()
{
    for (QLineEdit* e : {Edit10, Edit11, Edit12})
        e->clear();
    Label24->setText(QStringLiteral("Telefon"));
    Label25->setText(QStringLiteral("Ime"));
    Label26->setText(QStringLiteral("Adresa"));
    m_filter->ukloniFilter();
}

void TFNaplata::SpeedButton1Click()
{
    DostavaPosao::otvoriMapu();
}

void TFNaplata::GradBtn26Click()
{
    Edit13->clear();
    Edit13->setFocus();
    Label28->setText(DostavaPosao::NATPIS_ODREDITE_VOZACA);
    Label29->clear();
}

void TFNaplata::Edit13KeyPress()
{
    std::optional<DostavaPosao::Vozac> v;
    try {
        v = DostavaPosao::vozac(m_db, Edit13->text());
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: vozač: %s", qPrintable(e.poruka()));
        Poruke::greska(e.poruka(), this);
        return;
    }
    if (!v) {
        Label28->setText(DostavaPosao::NATPIS_NEMA_ZAPOSLENOG);
        Label29->clear();
        return;
    }
    DOS_VOZAC_RBR = v->rbr;
    STANJE().DOS_VOZAC_RBR = v->rbr;
    Label28->setText(v->ime);
    // The change text is built from the current amount in Edit1.
    Label29->setText(DostavaPosao::kusur(Edit1->value()).tekst());
    Edit13->clear();
}

void TFNaplata::GradBtn24Click()
{
    const Podesavanja& p = PODESAVANJA();
    const QString kusur = p.VOZACI_KUSUR_POM;
    // Label29 is filled only by a successful driver lookup, and GradBtn26Click clears it, so an
    // empty Label29 means no driver is set.
    if (kusur == QStringLiteral("1") && Label29->text().isEmpty()) {
        Poruke::upozori(DostavaPosao::PORUKA_ODREDITE_VOZACA, this);
        return;
    }
    if (kusur != QStringLiteral("1") && kusur != QStringLiteral("0"))
        return;
    // If no row is selected this is 0, and it is passed on unchanged.
    SIF_KOM_POM = izabraniKupac();
    const DostavaPosao::Rezultat r = DostavaPosao::upisiKupcaNaRacun(m_db, sto(), m_racun, SIF_KOM_POM);
    if (!r.ok()) {
        if (r.ishod == DostavaPosao::Ishod::Greska)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
        return;
    }
    std::optional<DostavaPosao::Kupac> k;
    // A failed lookup is only logged. The bill keeps the customer, but the delivery fields become
    // empty strings.
    try {
        k = DostavaPosao::kupac(m_db, SIF_KOM_POM);
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: kupac %d: %s", SIF_KOM_POM, qPrintable(e.poruka()));
    }
    StanjeProdaje& s = STANJE();
    // Only "1" or "0" reach this line, so this test matches the equality check above.
    const bool saVozacem = kusur.startsWith(QLatin1Char('1'));
    s.DOS_IME_POM = k ? k->ime : QString();
    s.DOS_ADR_POM = k ? k->adresa : QString();
    s.DOS_TEL_POM = k ? k->telefon : QString();
    s.DOS_VOZAC_POM = saVozacem ? QStringLiteral("Dostavio : ") + Label28->text() : QString();
    Label27->setText(s.DOS_IME_POM);
    Label31->setText(s.DOS_VOZAC_POM);
    Panel11->hide();
    procitajIznose();

    // The pre-bill is printed first, then the delivery slip built from the shared state.
    if (p.STAMPAJ_DOSTAVA_POM == QStringLiteral("1")) {
        Sank::predracun(m_db, m_racun, m_opseg, m_tura, this);
        DostavaPosao::Slip slip;
        slip.sto = s.STRING_DOSTAVA;
        slip.ime = s.DOS_IME_POM;
        slip.adresa = s.DOS_ADR_POM;
        slip.telefon = s.DOS_TEL_POM;
        slip.napomena = k ? k->napomena : QString();
        slip.vozac = s.DOS_VOZAC_POM;
        DostavaPosao::stampaj(m_db, DostavaPosao::Stampa::izPodesavanja(), slip,
                              DostavaPosao::tekstNaplate(slip, saVozacem), IzvestajStampa::stampanje(this),
                              Poruke::javljanje(this));
    }
}

void TFNaplata::GradBtn25Click()
{
    // Cancelling clears only the labels and hides the panel. The shared delivery state and the
    // bill stay unchanged.
    for (QLabel* l : {Label27, Label31, Label9})
        l->clear();
    Panel11->hide();
}
