/*
 * The delivery panel of the payment screen lists the customers, lets a new one be entered, finds a
 * driver by code and writes the chosen customer onto the bill. GradBtn17Click opens the panel for
 * a whole bill only, after clearing the entry and loading the customers. The phone, name and
 * address fields pass focus among themselves through tasterKupca, and Enter in the name saves
 * through OPCIJA26Click, which reloads the list with the new customer selected. Edit13KeyPress
 * sets the driver and shows the float. GradBtn24Click stores the customer on the bill, copies the
 * name, address, phone and driver into the sales state, and may print a pre-bill and a slip.
 */
#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "platforma/ekran/izvestaj_stampa.h"

using namespace FNaplataPomoc;

// ------------------------------------------------------------ delivery

void TFNaplata::ucitajKupce(int naSifri)
{
    // The filter goes off first: a row it hides maps to no view row, so the selection below would
    // find nothing to select.
    m_filter->ukloniFilter();
    // When the read fails, nothing below runs and the grid keeps what it had.
    if (!Ekran::citaj(this, [&] { m_kupci->postavi(DostavaPosao::kupci(m_db)); }))
        return;
    for (const QString& skrivena : {QStringLiteral("SifraKomintenta"), QStringLiteral("napomena")})
        DBGrid4->setColumnHidden(m_kupci->kolona(skrivena), true);
    DBGrid4->clearSelection();
    const int kol = m_kupci->kolona(QStringLiteral("SifraKomintenta"));
    // A code of 0 or less skips the search and leaves no row selected; otherwise the first
    // matching row is selected, as after a save, where ucitajKupce(sifra) selects the new
    // customer.
    for (int r = 0; naSifri > 0 && r < m_kupci->rowCount(); ++r) {
        if (m_kupci->skup().vrednost(r, kol).toInt() == naSifri) {
            DBGrid4->selectRow(m_filter->mapFromSource(m_kupci->index(r, kol)).row());
            break;
        }
    }
}

// Gives the selected customer's code, or 0 when no row is selected; the view row is mapped back to
// the model's row before the code is read.
int TFNaplata::izabraniKupac() const
{
    const QModelIndexList l = DBGrid4->selectionModel()->selectedRows();
    if (l.isEmpty())
        return 0;
    const int red = m_filter->mapToSource(l.first()).row();
    return m_kupci->skup().vrednost(red, m_kupci->kolona(QStringLiteral("SifraKomintenta"))).toInt();
}

void TFNaplata::GradBtn17Click()
{
    if (m_opseg != Opseg::CeoRacun) {
        Poruke::upozori(DostavaPosao::PORUKA_SAMO_CEO, this);
        return;
    }
    // An unmarked bill gets the delivery mark first; the panel opens in the same tap only when
    // DOSTAVA_POM is "1".
    if (Label9->text().isEmpty()) {
        Label9->setText(DostavaPosao::NATPIS_DOSTAVA);
        if (PODESAVANJA().DOSTAVA_POM != QStringLiteral("1"))
            return;
    } else if (Label27->text().isEmpty()) {
        // Marked for delivery without a customer shown: nothing to open.
        return;
    }
    ucitajKupce(0);
    OPCIJA27Click();
    Edit13->clear();
    Label28->clear();
    Label29->clear();
    const QString kusur = PODESAVANJA().VOZACI_KUSUR_POM;
    // Only "1" and "0" change the driver button; any other value leaves it as it was.
    if (kusur == QStringLiteral("1") || kusur == QStringLiteral("0"))
        GradBtn26->setVisible(kusur == QStringLiteral("1"));
    Panel11->raise();
    Panel11->show();
    Edit10->setFocus();
}

void TFNaplata::OPCIJA26Click()
{
    const DostavaPosao::NoviKupac k{Edit11->text(), Edit12->text(), Edit10->text(), QString()};
    // The first missing field is marked red and focused; nothing is written until nedostaje
    // answers Nista.
    switch (DostavaPosao::nedostaje(k)) {
    case DostavaPosao::Nedostaje::Telefon:
        oznaciPolje(Label24, DostavaPosao::NATPIS_UNESITE_TELEFON, true);
        Edit10->setFocus();
        return;
    case DostavaPosao::Nedostaje::Adresa:
        oznaciPolje(Label26, DostavaPosao::NATPIS_UNESITE_ADRESU, true);
        Edit12->setFocus();
        return;
    case DostavaPosao::Nedostaje::Nista:
        break;
    }
    int sifra = 0;
    // On a failed write the method returns, and what was typed stays in the fields.
    if (!Ekran::akcija(m_db, Baza::PORUKA_PROMENA, [&] { sifra = DostavaPosao::upisiKupca(m_db, k); }, this))
        return;
    // Clearing the entry also takes the filter off, so the reload can select the new customer.
    OPCIJA27Click();
    ucitajKupce(sifra);
}

void TFNaplata::OPCIJA27Click()
{
    for (QLineEdit* e : {Edit10, Edit11, Edit12}) {
        // The blocker keeps the clearing from emitting text-change signals.
        const QSignalBlocker b(e);
        e->clear();
    }
    oznaciPolje(Label24, QStringLiteral("Telefon"), false);
    oznaciPolje(Label25, QStringLiteral("Ime"), false);
    oznaciPolje(Label26, QStringLiteral("Adresa"), false);
    m_filter->ukloniFilter();
    // Back to search mode: the name field is hidden.
    unosKupca(false);
    Edit10->setFocus();
}

void TFNaplata::oznaciPolje(QLabel* natpis, const QString& tekst, bool crveno)
{
    natpis->setText(tekst);
    natpis->setStyleSheet(crveno ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #000000;"));
}

void TFNaplata::unosKupca(bool unos)
{
    // m_unosKupca is true while the name field is shown, that is while a new customer is being
    // entered.
    m_unosKupca = unos;
    Label25->setVisible(unos);
    Edit11->setVisible(unos);
}

void TFNaplata::naPolje(QLineEdit* polje)
{
    // Moving onto the name field turns a search into a new customer's entry.
    if (polje == Edit11 && !m_unosKupca)
        unosKupca(true);
    polje->setFocus(Qt::OtherFocusReason);
    polje->selectAll();
}

bool TFNaplata::tasterKupca(QLineEdit* polje, int taster)
{
    const bool enter = taster == Qt::Key_Return || taster == Qt::Key_Enter;
    if (polje == Edit10 || polje == Edit12) {
        if (enter) {
            // The search becomes a new customer's entry: the name is next.
            if (!m_unosKupca) {
                const QSignalBlocker b(Edit11);
                Edit11->clear();
                unosKupca(true);
            }
            naPolje(Edit11);
            return true;
        }
        // The arrows move through the fields: Right and Down from the phone, Left and Right from
        // the address.
        if (polje == Edit10 && taster == Qt::Key_Right) { naPolje(Edit12); return true; }
        if (polje == Edit10 && taster == Qt::Key_Down) { naPolje(Edit11); return true; }
        if (polje == Edit12 && taster == Qt::Key_Left) { naPolje(Edit10); return true; }
        if (polje == Edit12 && taster == Qt::Key_Right) { naPolje(Edit11); return true; }
        return false;
    }
    if (polje == Edit11) {
        if (enter) { OPCIJA26Click(); return true; }
        if (taster == Qt::Key_Right) { naPolje(Edit12); return true; }
        if (taster == Qt::Key_Up) { naPolje(Edit10); return true; }
    }
    // False lets the key reach the field as usual.
    return false;
}

void TFNaplata::klikNaPretragu()
{
    // A tap on the phone or the address while searching starts a new search.
    if (m_unosKupca)
        return;
    // The phone and address are cleared with their signals blocked, and the filter goes off with
    // them.
    for (QLineEdit* e : {Edit10, Edit12}) {
        const QSignalBlocker b(e);
        e->clear();
    }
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
    // A failed read leaves the driver labels as they were.
    if (!Ekran::citaj(this, [&] { v = DostavaPosao::vozac(m_db, Edit13->text()); }))
        return;
    if (!v) {
        Label28->setText(DostavaPosao::NATPIS_NEMA_ZAPOSLENOG);
        Label29->clear();
        return;
    }
    // The driver's number is kept both on the screen and in the sales state.
    DOS_VOZAC_RBR = v->rbr;
    STANJE().DOS_VOZAC_RBR = v->rbr;
    Label28->setText(v->ime);
    // The float comes from the bill's total in Edit1.
    Label29->setText(DostavaPosao::kusur(Edit1->value()).tekst());
    Edit13->clear();
}

void TFNaplata::GradBtn24Click()
{
    const Podesavanja& p = PODESAVANJA();
    const QString kusur = p.VOZACI_KUSUR_POM;
    // With VOZACI_KUSUR_POM "1", a driver must be set first; an empty Label29 means none was
    // chosen.
    if (kusur == QStringLiteral("1") && Label29->text().isEmpty()) {
        Poruke::upozori(DostavaPosao::PORUKA_ODREDITE_VOZACA, this);
        return;
    }
    // Any value other than "1" or "0" makes the button do nothing.
    if (kusur != QStringLiteral("1") && kusur != QStringLiteral("0"))
        return;
    // This is 0 when no customer row is selected, and it is passed on as it is.
    SIF_KOM_POM = izabraniKupac();
    const DostavaPosao::Rezultat r = DostavaPosao::upisiKupcaNaRacun(m_db, sto(), m_racun, SIF_KOM_POM, m_generacija);
    if (!r.ok()) {
        if (r.ishod == DostavaPosao::Ishod::Greska)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
        return;
    }
    std::optional<DostavaPosao::Kupac> k;
    // Logged only: the delivery is stored; the slip goes without the name.
    Baza::citaj(QString(), [&] { k = DostavaPosao::kupac(m_db, SIF_KOM_POM); });
    StanjeProdaje& s = STANJE();
    const bool saVozacem = kusur.startsWith(QLatin1Char('1'));
    // A failed read leaves k empty, so the sales state gets empty name, address and phone.
    s.DOS_IME_POM = k ? k->ime : QString();
    s.DOS_ADR_POM = k ? k->adresa : QString();
    s.DOS_TEL_POM = k ? k->telefon : QString();
    s.DOS_VOZAC_POM = saVozacem ? QStringLiteral("Dostavio : ") + Label28->text() : QString();
    Label27->setText(s.DOS_IME_POM);
    Label31->setText(s.DOS_VOZAC_POM);
    Panel11->hide();
    // The amounts are read again from the bill now that the customer is on it.
    procitajIznose();

    // Only with STAMPAJ_DOSTAVA_POM "1" is anything printed: the pre-bill for this scope and round
    // first, then the delivery slip.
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
    // The delivery mark, the customer and the driver labels are emptied, and Label29's float is
    // left as it is.
    for (QLabel* l : {Label27, Label31, Label9})
        l->clear();
    Panel11->hide();
}
