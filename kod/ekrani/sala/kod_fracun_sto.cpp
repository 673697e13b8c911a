/*
 * Drives the open table's bill. It reads the items into m_pregled and the grid model, keeps the
 * scope (whole bill, one round or split) and the chosen round in STANJE(), and handles the bill
 * page's actions. Most actions first call zatvoriPanele, then change the bill through OtvoreniSto,
 * UnosPosao, Sank or the payment screen. Afterwards they read the bill again with ucitajRacun
 * (items plus delivery labels) or ucitajStavke (items only) and place the current row. Rows are
 * counted in the source model, and tekuciRed and idiNaRed map them through m_filter, so a search
 * filter does not shift them. Database reads run inside Ekran::citaj, and an action stops when it
 * reports failure.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/posao/naplata/naplata_posao.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The open table

void TFRacun::zatvoriPanele()
{
    // Nothing can be closed before the bill page is built.
    if (!Panel9)
        return;
    Panel9->Panel66->zatvori();
    {
        // Blocking the signal keeps Edit3Change from running for the cleared text; the filter is
        // removed directly below instead.
        const QSignalBlocker b(Panel9->Edit3);
        Panel9->Edit3->clear();
    }
    m_filter->ukloniFilter();
    Panel9->Panel48->hide();
    ZATVORI_PRILOG_PROC();
}

void TFRacun::ucitajRacun()
{
    ucitajStavke();
    PROC_Dostava_LABELS();
}

void TFRacun::ucitajStavke()
{
    const QSqlDatabase db = DM->veza();
    Ekran::citaj(this, [&] {
        m_pregled.ucitaj(db, STANJE().RACUN);
        // In round scope the total is worked out for the round held in TURADODAJ.
        if (STANJE().SSEL == Opseg::Tura)
            m_pregled.ukupnoTure(db, STANJE().TURADODAJ);
    });
    // The grid is redrawn even when the read failed, showing whatever m_pregled holds.
    osveziPrikazStavki();
}

void TFRacun::osveziPrikazRacuna()
{
    osveziPrikazStavki();
    PROC_Dostava_LABELS();
}

void TFRacun::osveziPrikazStavki()
{
    m_model->postavi(m_pregled.stavke());
    Panel7->prikaziKolone();
    if (Panel9) {
        prikaziKolone(Panel9->DBGrid1, m_model, KOLONE_RACUNA);
        // A bill read again stands on its first item until a tap or the
        // action that read it chooses another: "Storno", "Ponovi" and the
        // side dishes always have an item to act on.
        if (!Panel9->DBGrid1->currentIndex().isValid())
            idiNaRed(0);
    }
    osveziNatpise();
}

void TFRacun::osveziNatpise()
{
    if (!Panel9)
        return;
    const StanjeProdaje& st = STANJE();
    Panel9->BROJSTOLA->setText(QString::number(st.BROJSTOLA));
    Panel9->KONOBAR->setText(st.KONOBAR);
    Panel9->RACUN->setText(QStringLiteral("Račun : ") + QString::number(st.RACUN));
    Panel9->KOLICINA->setText(st.KOLICINA);
    Panel9->POPUST->setText(st.POPUST);
    // The total comes from m_pregled, not from the filtered grid, so a search does not change it.
    Panel9->UKUPNO->setText(pare(m_pregled.ukupno()));
    Panel9->Label16->setText(QStringLiteral("Br. art. : ") + QString::number(m_pregled.stavke().brojRedova()));
}

int TFRacun::tekuciRed() const
{
    if (!Panel9)
        return -1;
    const QModelIndex i = Panel9->DBGrid1->currentIndex();
    // The result is a row of m_model, not of the filtered view; it is -1 when no row is current or
    // the page is not built.
    return i.isValid() ? m_filter->mapToSource(i).row() : -1;
}

void TFRacun::idiNaRed(int red)
{
    if (!Panel9 || red < 0)
        return;
    // The cursor lands on the item's name column, and a negative column from kolona becomes 0. A
    // row hidden by the filter maps to an invalid index, and then the cursor stays where it is.
    const QModelIndex i = m_filter->mapFromSource(m_model->index(red, std::max(0, m_model->kolona(QStringLiteral("ImeRobe")))));
    if (!i.isValid())
        return;
    Panel9->DBGrid1->setCurrentIndex(i);
    Panel9->DBGrid1->scrollTo(i);
}

// After an item was entered: the last row while the whole bill is in
// scope, otherwise the item's row in its round.
void TFRacun::naUnetuStavku(int tura, int artikal)
{
    // The OPCIJA4 caption carries the scope here. For example, article 120 entered in round 3
    // while the caption reads "Tura" goes to the first row with Tura 3 and SifraRobe 120.
    if (Panel9->OPCIJA4->text() == QLatin1String("Ukupno"))
        idiNaRed(m_model->skup().brojRedova() - 1);
    else
        idiNaRed(prviRed(m_model->skup(), {{"Tura", tura}, {"SifraRobe", artikal}}));
}

void TFRacun::Edit3Click()
{
    TASTATURA = 4;
    OPCIJA3Click();
}

void TFRacun::Edit3Change(const QString& tekst)
{
    // Only the ImeRobe column is matched against the typed text.
    filtriraj(m_filter, QStringLiteral("ImeRobe"), tekst);
}

void TFRacun::OPCIJA3Click()
{
    ceoRacun(true);
}

// With procitaj false the grid is only redrawn; otherwise saDostavom decides whether the delivery
// labels are read along with the items.
void TFRacun::ceoRacun(bool saDostavom, bool procitaj)
{
    if (!Panel9)
        return;
    zatvoriPanele();
    obojiPanel(Panel9->Panel13, Qt::white);
    STANJE().SSEL = Opseg::CeoRacun;
    Panel9->OPCIJA4->setText(QStringLiteral("Ukupno"));
    // The guest button belongs to a tapped row and is hidden for the whole bill.
    Panel9->OPCIJA18->hide();
    Panel9->Label98->clear();
    if (!procitaj)
        osveziPrikazStavki();
    else if (saDostavom)
        ucitajRacun();
    else
        ucitajStavke();
}

void TFRacun::OPCIJA1Click()
{
    zatvoriPanele();
    // While MOZE_UNOS is 0 no round can be opened, and only the warning is shown.
    if (PODESAVANJA().MOZE_UNOS == 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_LOUNGE, this);
        return;
    }
    if (STANJE().RACUN == 0)
        return;
    StanjeProdaje& st = STANJE();
    // NOVRAC flips between 0 and 1, so a second press takes back the first; Label22 shows "Nova
    // tura" while it is 1.
    st.NOVRAC = st.NOVRAC == 1 ? 0 : 1;
    Panel9->Label22->setText(st.NOVRAC == 1 ? QStringLiteral("Nova tura") : QString());
    // The whole bill again: the new round follows the highest one.
    OPCIJA3Click();
}

void TFRacun::IDEMO_TURE()
{
    // An item tapped into the last round changes no button; none is chosen.
    if (Panel9)
        Panel9->prikaziTure(m_pregled.ture(), 0);
}

// The scope and round a round button or a row tap chose.
void TFRacun::primeniIzbor(const OtvoreniSto::IzborTure& izbor)
{
    StanjeProdaje& st = STANJE();
    st.SSEL = izbor.opseg;
    st.TURADODAJ = izbor.tura;
    // The panel colour changes only when the choice carries one.
    if (izbor.panel)
        obojiPanel(Panel9->Panel13, *izbor.panel);
    Panel9->OPCIJA4->setText(st.SSEL == Opseg::Tura ? QStringLiteral("Tura") : QStringLiteral("Ukupno"));
}

void TFRacun::BTN_WHATTODO(int tura)
{
    StanjeProdaje& st = STANJE();
    // Round taps are ignored in split mode and on a table with no bill.
    if (st.SSEL == Opseg::Podela || st.RACUN == 0)
        return;
    const QSqlDatabase db = DM->veza();
    OtvoreniSto::IzborTure izbor;
    // If the read fails, the scope and the round stay as they were.
    if (!Ekran::citaj(this, [&] {
            m_pregled.ucitajTuru(db, tura);
            izbor = OtvoreniSto::tapTure(OtvoreniSto::brojTura(db, st.RACUN), tura);
        }))
        return;
    primeniIzbor(izbor);
    osveziPrikazRacuna();
}

void TFRacun::DBGrid1CellClick(int red)
{
    // The side-dish list belongs to the item chosen before: it closes.
    ZATVORI_PRILOG_PROC();
    StanjeProdaje& st = STANJE();
    const Skup& s = m_model->skup();
    // Split mode and rows outside the model end here, after the side-dish list has already closed.
    if (st.SSEL == Opseg::Podela || red < 0 || red >= s.brojRedova())
        return;
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    const int sank = s.vrednost(red, QStringLiteral("Sank")).toInt();
    const QSqlDatabase db = DM->veza();
    OtvoreniSto::IzborTure izbor;
    if (!Ekran::citaj(this, [&] {
            // tapReda picks the scope from the number of rounds and the row's round and Sank
            // value, and the round total is read for that round.
            izbor = OtvoreniSto::tapReda(OtvoreniSto::brojTura(db, st.RACUN), tura, sank);
            m_pregled.ukupnoTure(db, tura);
        }))
        return;
    primeniIzbor(izbor);
    Panel9->OPCIJA18->show();
    // Setting the same index again would fire currentChanged and redraw the note a second time.
    if (tekuciRed() != red)
        idiNaRed(red);
    osveziNatpise();
}

void TFRacun::OPCIJA41Click()
{
    StanjeProdaje& st = STANJE();
    const int red = tekuciRed();
    // There is nothing to repeat on an empty bill or with no current row.
    if (m_pregled.prazan() || red < 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_NEMA_PONAVLJANJA, this);
        return;
    }
    const Skup& s = m_model->skup();
    const int rbr = s.vrednost(red, QStringLiteral("RBR")).toInt();
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    const int artikal = s.vrednost(red, QStringLiteral("SifraRobe")).toInt();
    const QSqlDatabase db = DM->veza();
    const OtvoreniRacun::Rezultat r = OtvoreniSto::ponovi(
        db, st.RACUN, st.BROJSTOLA, rbr, st.KONOBAR_POM, PODESAVANJA().ISTI_KONOBAR_POM,
        UnosPosao::proveraIzPodesavanja(PODESAVANJA().IDEMINUS_POM) == UnosPosao::ProveraLagera::Proveri);
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    if (!r.ok) {
        // Refused: the table's bill is read again, it may be gone.
        Ekran::citaj(this, [&] {
            if (const auto sto = OtvoreniSto::procitaj(db, st.BROJSTOLA)) {
                st.RACUN = sto->racun;
                // UNOS becomes 1 only while the table still has a bill.
                st.UNOS = sto->racun != 0 ? 1 : 0;
            }
        });
    }
    // The bill is read again in both outcomes, and the cursor goes to the repeated item's round
    // and article.
    ucitajRacun();
    naUnetuStavku(tura, artikal);
    IDEMO_TURE();
    // After a repeat the quantity goes back to "1" and the discount to "0".
    st.KOLICINA = QStringLiteral("1");
    st.POPUST = QStringLiteral("0");
    osveziNatpise();
}

void TFRacun::OPCIJA5Click()
{
    if (Panel9)
        zatvoriLozinku();
    zatvoriPanele();
    // DUGMEUNOS is cleared and prodaja is called on the article buttons: these are the two flags
    // that OPCIJA12Click checks for the button-definition mode.
    STANJE().DUGMEUNOS = 0;
    if (m_dugmad)
        m_dugmad->prodaja();
    Notebook1->setCurrentWidget(Stolovi);
    Panel7->hide();
    zatvoriPodelu();
    if (Panel9) {
        // These bill buttons are enabled again before the map is shown.
        for (QPushButton* b : {Panel9->OPCIJA1, Panel9->OPCIJA3, Panel9->OPCIJA4, Panel9->OPCIJA6, Panel9->OPCIJA8, Panel9->OPCIJA12, Panel9->OPCIJA13})
            b->setEnabled(true);
    }
    OBOJISTOLOVE();
}

// Back to the map once the payment screen settled something.
void TFRacun::naStolove()
{
    // Leaving for the map resets the scope to the whole bill and arms the timer.
    STANJE().SSEL = Opseg::CeoRacun;
    OPCIJA5Click();
    naoruzajTajmer();
}

// After the payment screen: back to the map once something was settled, and
// also when nothing is left to settle here (another till settled, moved or
// emptied the bill meanwhile and the payment was refused); the bill stays as
// it is.  Otherwise the waiter stays on the bill, read again.
void TFRacun::posleNaplate(bool naplaceno)
{
    // For example, naplaceno true gives ostalo false, the query is skipped and the map is shown;
    // naplaceno false asks the database whether anything is left to settle.
    bool ostalo = !naplaceno;
    if (ostalo)
        Ekran::citaj(this, [&] { ostalo = NaplataPosao::ostaloZaNaplatu(DM->veza(), STANJE().BROJSTOLA, STANJE().RACUN); });
    if (ostalo)
        ucitajRacun();
    else
        naStolove();
}

void TFRacun::naplati()
{
    // The payment screen always opens on the whole bill.
    STANJE().SSEL = Opseg::CeoRacun;
    posleNaplate(Naplata::otvori(DM->veza(), STANJE().RACUN, this));
}

void TFRacun::OPCIJA13Click()
{
    zatvoriPanele();
    // An open split with no items is left before paying.
    if (Panel14 && Panel14->otvoren() && Panel14->brojStavki() == 0)
        OPCIJA105Click();
    if (m_pregled.prazan())
        return;
    std::optional<QString> artikal;
    // When dveCene names an article, payment is refused with that article's message; a failed read
    // stops quietly.
    if (!Ekran::citaj(this, [&] { artikal = OtvoreniSto::dveCene(DM->veza(), STANJE().RACUN); }))
        return;
    if (artikal) {
        Poruke::upozori(OtvoreniSto::porukaDveCene(*artikal), this);
        return;
    }
    posleNaplate(Naplata::otvori(DM->veza(), STANJE().RACUN, this));
}

void TFRacun::OPCIJA12Click()
{
    StanjeProdaje& st = STANJE();
    zatvoriPanele();
    naoruzajTajmer();
    if (Panel14 && Panel14->otvoren())
        OPCIJA105Click();
    // Either flag means button-definition mode, and then nothing is sent to the bar.
    if ((m_dugmad && m_dugmad->rezim().dugmeUnos == 1) || st.DUGMEUNOS == 1) {
        // "Šank" ends the definition of the article buttons instead.
        Sank::displejMirovanje(DM->veza(), this);
        OPCIJA5Click();
        return;
    }
    if (serverCuti())
        return;
    // A bill is sent to the bar; with no bill only the display is put to idle.
    if (st.RACUN != 0)
        Sank::posalji(DM->veza(), st.RACUN, this);
    else
        Sank::displejMirovanje(DM->veza(), this);
    // Edit3Click sets TASTATURA and returns the page to the whole bill before the map is shown.
    Edit3Click();
    OPCIJA5Click();
}

void TFRacun::OPCIJA4Click()
{
    StanjeProdaje& st = STANJE();
    zatvoriPanele();
    if (st.RACUN == 0)
        return;
    // The split part is printed with round 0.
    if (st.SSEL == Opseg::Podela) {
        Sank::predracun(DM->veza(), st.RACUN, Opseg::Podela, 0, this);
        return;
    }
    if (Panel9->OPCIJA4->text() == QLatin1String("Ukupno")) {
        Sank::predracun(DM->veza(), st.RACUN, Opseg::CeoRacun, 0, this);
    } else {
        const int red = tekuciRed();
        // The round of the current row is used, or TURADODAJ when no row is current.
        const int tura = red >= 0 ? m_model->skup().vrednost(red, QStringLiteral("Tura")).toInt() : st.TURADODAJ;
        Sank::predracun(DM->veza(), st.RACUN, Opseg::Tura, tura, this);
    }
    // Whatever the print did, the view is the whole bill again.
    OPCIJA3Click();
}

void TFRacun::OPCIJA8Click()
{
    zatvoriPanele();
    TFKolicina* d = TFKolicina::instanca();
    // Only an accepted dialog changes the quantity; the labels are refreshed either way.
    if (d->exec() == QDialog::Accepted)
        STANJE().KOLICINA = d->KOLICINA();
    osveziNatpise();
}

std::optional<OgranicenjePopusta> TFRacun::ogranicenjePopusta() const
{
    const Podesavanja& p = PODESAVANJA();
    // There is no limit when the setting does not start with '1' or the user is an administrator.
    if (!p.OGRANICI_POPUST_POM.startsWith(u'1') || m_sesija.administrator())
        return std::nullopt;
    bool ok = false;
    const double iznos = Formati::broj(p.POPUST_LIMIT_POM, &ok);
    // A limit that is not a number allows no discount rather than any.
    return OgranicenjePopusta{ok ? iznos : 0.0, STANJE().KONOBAR_POM};
}

void TFRacun::OPCIJA6Click()
{
    zatvoriPanele();
    if (PODESAVANJA().MOZE_UNOS == 0) {
        Poruke::upozori(OtvoreniSto::PORUKA_LOUNGE, this);
        return;
    }
    const QString& ogranici = PODESAVANJA().OGRANICI_POPUST_POM;
    // Any first character other than '0' or '1' ends the action without a message.
    if (!ogranici.startsWith(u'0') && !ogranici.startsWith(u'1'))
        return;
    const auto limit = ogranicenjePopusta();
    // An empty result means the read failed; false means the limit forbids a discount today.
    const auto dozvoljeno = Ekran::procitaj(this, [&] { return PopustPosao::dozvoljeno(DM->veza(), limit, Sat::danas()); });
    if (!dozvoljeno)
        return;
    if (!*dozvoljeno) {
        Poruke::upozori(PopustPosao::PORUKA_OGRANICEN, this, NEDOZVOLJENO);
        return;
    }
    TFPopust* d = TFPopust::instanca();
    d->pripremi(STANJE().BROJSTOLA, STANJE().RACUN, limit);
    // While the dialog runs, every bill change it reports reloads the bill; the connection is
    // removed afterwards, so later signals from the shared dialog do not reach this screen.
    const auto veza = connect(d, &TFPopust::racunPromenjen, this, &TFRacun::ucitajRacun);
    if (d->exec() == QDialog::Accepted)
        STANJE().POPUST = d->POPUST();
    disconnect(veza);
    osveziNatpise();
}

void TFRacun::OPCIJA18Click()
{
    Panel9->Panel66->zatvori();
    {
        const QSignalBlocker b(Panel9->Edit3);
        Panel9->Edit3->clear();
    }
    m_filter->ukloniFilter();
    // A second press hides the guest panel instead of opening it again.
    if (Panel9->Panel48->isVisible()) {
        Panel9->Panel48->hide();
        return;
    }
    Panel9->Panel48->otvori();
}

void TFRacun::OPCIJA22Click()
{
    StanjeProdaje& st = STANJE();
    const int red = tekuciRed();
    if (red < 0)
        return;
    const Skup& s = m_model->skup();
    const int rbr = s.vrednost(red, QStringLiteral("RBR")).toInt();
    const int tura = s.vrednost(red, QStringLiteral("Tura")).toInt();
    QString poruka;
    // The name is stored for the current row's round, and a refusal only shows its message.
    if (!UnosPosao::postaviGosta(DM->veza(), st.BROJSTOLA, st.RACUN, tura, Panel9->Panel48->ime(), &poruka))
        Poruke::upozori(poruka, this);
    ucitajRacun();
    // After the reload the cursor returns to the same item through its RBR.
    idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
    Panel9->Panel48->hide();
}

void TFRacun::OPCIJA43Click()
{
    if (Panel9->Panel66->isVisible()) {
        Panel9->Panel66->zatvori();
        // This clear is not blocked, so Edit3Change runs with empty text.
        Panel9->Edit3->clear();
        return;
    }
    const int red = tekuciRed();
    if (red < 0)
        return;
    const Skup& s = m_model->skup();
    // The article is kept for OPCIJA44Click, which applies the new price.
    m_artikalCene = s.vrednost(red, QStringLiteral("SifraRobe")).toInt();
    // The bill grid shows the article alone while its price is changed.
    Panel9->Edit3->setText(s.vrednost(red, QStringLiteral("ImeRobe")).toString());
    // The price panel opens with the row's current price.
    Panel9->Panel66->otvori(s.vrednost(red, QStringLiteral("Cena")).toDouble());
}

void TFRacun::OPCIJA44Click()
{
    const StanjeProdaje& st = STANJE();
    bool ok = false;
    const double cena = Panel9->Panel66->cena(&ok);
    QString poruka;
    // A price that does not parse, or one of zero or less, is refused before the database is
    // touched.
    if (!ok || cena <= 0)
        poruka = UnosPosao::PORUKA_CENA_NULA;
    else if (!UnosPosao::promeniCenu(DM->veza(), st.BROJSTOLA, st.RACUN, m_artikalCene, cena,
                                     ogranicenjePopusta(), &poruka) && poruka.isEmpty())
        poruka = Baza::PORUKA_PROMENA;
    if (!poruka.isEmpty()) {
        Poruke::upozori(poruka, this);
        // A bad price keeps the panel open for correction, while a refused change still closes the
        // panels and reloads the bill.
        if (!ok || cena <= 0)
            return;
    }
    zatvoriPanele();
    ucitajRacun();
}

void TFRacun::OPCIJA10Click()
{
    zatvoriPanele();
    // Checking the button here keeps the toggle in step when the handler is called without a
    // click.
    OPCIJA10->setChecked(true);
    m_dugmad->prikaziKartu(DugmadMapa::Karta::Pice);
}

void TFRacun::OPCIJA11Click()
{
    zatvoriPanele();
    OPCIJA11->setChecked(true);
    m_dugmad->prikaziKartu(DugmadMapa::Karta::Hrana);
}

void TFRacun::SpeedButton1Click(int dugme)
{
    StanjeProdaje& st = STANJE();
    const Podesavanja& p = PODESAVANJA();
    zatvoriPanele();
    if (serverCuti())
        return;
    const int red = tekuciRed();
    const Skup& s = m_model->skup();

    UnosPosao::Zahtev z;
    z.sto = st.BROJSTOLA;
    z.racun = st.RACUN;
    z.kasa = st.BROJKASA.toInt();
    z.konobar = st.KONOBAR_POM;
    z.imeKonobara = st.KONOBAR;
    z.dugme = dugme;
    z.kolicina = st.KOLICINA;
    z.popust = st.POPUST;
    z.opseg = st.SSEL;
    z.turaIzabrana = st.TURADODAJ;
    z.novaTura = st.NOVRAC == 1;
    // With no current row the round is 0 and the guest is empty.
    z.turaTekucegReda = red >= 0 ? s.vrednost(red, QStringLiteral("Tura")).toInt() : 0;
    z.gost = red >= 0 ? s.vrednost(red, QStringLiteral("Gost")).toString() : QString();
    z.istiKonobar = p.ISTI_KONOBAR_POM.startsWith(u'1');
    z.lager = UnosPosao::proveraIzPodesavanja(p.IDEMINUS_POM);
    z.ogranicenjePopusta = ogranicenjePopusta();
    // The item goes to the display only when NEFISKALNI starts with '1' or '4' and
    // BEZGOTOVIN_RAC_POM starts with '0'.
    z.displej = (p.NEFISKALNI.startsWith(u'1') || p.NEFISKALNI.startsWith(u'4'))
                && p.BEZGOTOVIN_RAC_POM.startsWith(u'0');

    const QSqlDatabase db = DM->veza();
    const UnosPosao::Rezultat r = UnosPosao::unesi(db, z);
    // A display that was not reached is noted on Label112 instead of in a message box.
    if (!r.displej.isEmpty() && !UnosPosao::posaljiDispleju(db, z.kasa, p.PUTANJA_FK, r.displej))
        Panel17->Label112->setText(QStringLiteral("Displej nije dobio artikal."));
    if (r.artikal != 0)
        st.ART_POM = r.artikal;
    // The screen takes the returned bill number on success, when a refresh is asked for, or
    // whenever a nonzero bill comes back.
    if (r.ok || r.osveziRacun || r.racun != 0) {
        st.RACUN = r.racun;
        st.UNOS = r.racun != 0 ? 1 : 0;
    }
    // A new round, once used, clears the flag and its label.
    if (r.novaTuraPotrosena) {
        st.NOVRAC = 0;
        Panel9->Label22->clear();
    }
    if (r.resetujKolicinu)
        st.KOLICINA = QStringLiteral("1");
    if (r.resetujPopust)
        st.POPUST = QStringLiteral("0");
    if (!r.poruka.isEmpty()) {
        const QString naslov = r.naslov.isEmpty() ? Poruke::NASLOV : r.naslov;
        if (r.vrsta == Poruka::Vrsta::Greska)
            Poruke::greska(r.poruka, this, naslov);
        else
            Poruke::upozori(r.poruka, this, naslov);
    }
    // Refused because a restore replaced the bill: the map, read again.
    if (!r.ok && vracenaBaza())
        return;

    // The delivery labels belong to the bill: read again only when the
    // bill is another than the one the screen showed (a bill this tap made
    // has none, as the free table had none).
    if ((z.racun != 0 && st.RACUN == z.racun) || r.noviRacun)
        ucitajStavke();
    else
        ucitajRacun();
    // A row with a double price becomes current and the grid takes the focus; otherwise the cursor
    // goes to the entered item.
    if (r.dvostrukaCenaRbr != 0) {
        idiNaRed(prviRed(m_model->skup(), {{"RBR", r.dvostrukaCenaRbr}}));
        Panel9->DBGrid1->setFocus();
    } else {
        naUnetuStavku(z.turaTekucegReda, st.ART_POM);
    }
    IDEMO_TURE();
    // The search field takes the focus back only when no double price needs attention.
    if (r.dvostrukaCenaRbr == 0)
        Panel9->Edit3->setFocus(Qt::OtherFocusReason);
    osveziNatpise();
}
