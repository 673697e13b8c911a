#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Creation, show, timers

void TFRacun::FormCreate()
{
    STANJE().BR_SLIKE_POM = 0;
    Ekran::citaj(this, [&] {
        m_generacija = std::make_unique<Baza::PracenjeGeneracije>(DM->veza());
        NAPUNI_PROC();
        PRIKAZI_PROC();
        STANJE().NAMESTI_STO_POM = 0;
        Panel17->Label112->clear();
        prikaziLobiNaStartu();
    });
}

// The settings loader: the settings record, the placement of the tiles, the
// company, the pictures, the run state, the table look, the first recolouring.
void TFRacun::NAPUNI_PROC()
{
    StanjeProdaje& st = STANJE();
    Podesavanja& p = PODESAVANJA();
    const QSqlDatabase db = DM->veza();
    st.QUELMARI_STAMPA = 0;

    const IniFajl ini(Putanje::iniFajl());
    if (ini.postoji())
        Lounge1->postaviPolozaje(ini);

    st.TURADODAJ = 0;
    st.DUGMEUNOS = 0;
    st.SLIKAUBACI = 0;
    st.NOVRAC = 0;
    st.SSEL = Opseg::CeoRacun;
    st.PSTO = 0;
    Panel7->hide();

    ucitajFirmu(p, db);
    const QPixmap pozadina(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\pozadina.png")));
    Lounge1->postaviPozadinu(pozadina);
    const QPixmap logo(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logo.png")));
    if (!logo.isNull())
        Image20->setPixmap(logo.scaled(900, 520, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QPixmap logoS(Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\logoS.png")));
    if (!logoS.isNull())
        Panel24->Image30->setPixmap(logoS.scaled(Panel24->Image30->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ucitajDatoteku(p, Putanje::iniFajl());
    QSize ekran(width(), height());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->size();
    const PrikazProdaje prikaz = prikazProdaje(p, ekran);
    if (prikaz.BROJKASA)
        Panel17->BROJKASA->setText(*prikaz.BROJKASA);
    if (prikaz.Label82)
        Panel24->Label82->setText(*prikaz.Label82);
    if (prikaz.OPCIJA32)
        Panel1->OPCIJA32->setText(*prikaz.OPCIJA32);
    if (prikaz.Label28)
        Panel17->Label28->setText(*prikaz.Label28);
    if (prikaz.Panel1)
        Panel1->setVisible(*prikaz.Panel1);
    if (prikaz.ravneIkone) {
        for (QPushButton* b : Panel1->dugmad())
            b->setFlat(*prikaz.ravneIkone);
    }
    Panel24->Label100->setText(prikaz.Label100);
    if (prikaz.prirodnaVelicina)
        Lounge1->postaviPrirodnuVelicinu(*prikaz.prirodnaVelicina);
    st.BROJKASA = Panel17->BROJKASA->text();
    p.MOZE_UNOS = 1;
    st.DATUM = Sat::danas();
    Panel24->DATUM->setText(Formati::datum(st.DATUM));

    Mapa::IZGLED() = Mapa::ucitajIzgled(db);
    Lounge1->primeniIzgled(Mapa::IZGLED());
    OBOJISTOLOVE();
}

// The start display: company, customer display, clocks, this machine.
void TFRacun::PRIKAZI_PROC()
{
    const Podesavanja& p = PODESAVANJA();
    StaticText1->setText(p.FIRMA_NAZIV_POM);
    if (p.NEFISKALNI.startsWith(u'1') || p.NEFISKALNI.startsWith(u'4')) {
        const Isporuka i = UredjajFajl::napisi(DM->veza(), STANJE().BROJKASA.toInt(), UredjajFajl::HcpKom,
                                               p.PUTANJA_FK, Hcp::displejMirovanje());
        if (!i.ok)
            Panel17->Label112->setText(i.greska);
    }
    TASTATURA = 0;
    Panel24->VREME->setText(satMinut());
    VREME1->setText(satMinut());
    Panel24->DATUM->setText(Formati::datum(STANJE().DATUM.isValid() ? STANJE().DATUM : Sat::danas()));

    const QString ime = QHostInfo::localHostName();
    if (ime.isEmpty()) {
        Poruke::greska(QString(), this);
        return;
    }
    Panel17->L_IME->setText(ime);
    Panel17->L_IP->setText(adresaRacunara());
}

void TFRacun::prikaziLobiNaStartu()
{
    const QString& n = PODESAVANJA().NAPLATA_POM;
    m_lobi.reset();
    if (!n.isEmpty() && n.at(0) >= u'1' && n.at(0) <= u'5')
        m_lobi = n.at(0).digitValue();
    Lounge1->prikaziLobi(m_stanja, m_lobi);
    if (!m_lobi)
        return;
    Upit q = Katalog::upit(QStringLiteral("QSto_LOBI"));
    Skup& s = q.otvori(DM->veza());
    if (s.nadji(QStringLiteral("Prikazi"), *m_lobi))
        Panel24->Label82->setText(s.vrednost(QStringLiteral("Opis")).toString());
}

void TFRacun::pokreni(const Sesija& sesija)
{
    m_sesija = sesija;
    setWindowModality(Qt::ApplicationModal);
    prikaziNaEkranu();
}

void TFRacun::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFRacun::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QPainterPath p;
    p.addRoundedRect(QRectF(rect()), 5, 5);
    setMask(QRegion(p.toFillPolygon().toPolygon()));
}

void TFRacun::FormShow()
{
    naoruzajTajmer();
    STANJE().BTN_SPEEDBUTTON = 0;
    // The drawing starts anew; the picture strip closes (and with it the
    // wait for its menu).
    btnNew1Click();
    Image10->setFixedHeight(0);
    Timer4->stop();
    Panel17->Label24->setText(m_sesija.ime);
    STANJE().KORISNIK = m_sesija.ime;
    // While the tables are being arranged the bar stays as the arrangement
    // locked it; "Zavrsi" applies the rights again.
    const StanjeProdaje& st = STANJE();
    if (!(st.POMERI == 1 && st.PSTO == 0))
        primeniPrava();
}

// The command bar by the session and the permission flags: a waiter gets a
// button only from a flag that says "1"; the administrator gets all of them
// but "Lobi" and "Zaduzenje konobara", which follow their flags ("0" hides,
// "1" shows) for everyone.
void TFRacun::primeniPrava()
{
    const Podesavanja& p = PODESAVANJA();
    const bool admin = m_sesija.administrator();
    struct Pravo {
        QPushButton* dugme;
        const QString& flag;
        bool vidljivost;   // the flag shows or hides it; otherwise enables or disables it
    };
    const KomandnaTraka* k = Panel1;
    const Pravo prava[] = {
        {k->OPCIJA14, p.P_DG_GOT_RAC, false}, {k->OPCIJA15, p.P_DG_FAKT, false},
        {k->OPCIJA21, p.P_DG_REZERV, false},  {k->OPCIJA17, p.P_DG_PROM_STO, false},
        {k->OPCIJA16, p.P_DG_NAMES_STO, true}, {k->OPCIJA19, p.P_DG_ARTIKLI, true},
        {k->OPCIJA29, p.P_DG_SERVIS, true},
    };
    for (const Pravo& pr : prava) {
        const bool da = admin || dozvoljeno(pr.flag);
        if (pr.vidljivost)
            pr.dugme->setVisible(da);
        else
            pr.dugme->setEnabled(da);
    }
    // These two follow a flag that says "0" or "1" only; any other value (a
    // site's file written before the keys) leaves the button as it is.
    const auto zaSve = [](QPushButton* b, const QString& flag) {
        const auto da = daNe(flag);
        if (!da)
            return;
        b->setVisible(*da);
        if (*da)
            b->setEnabled(true);
    };
    zaSve(Panel1->OPCIJA32, p.P_DG_LOUNGE);
    zaSve(Panel1->OPCIJA33, p.P_DG_ZADUZENJE_KONOBARA);
    if (const auto prisustvo = daNe(p.PROVERA_PRISUTNOSTI_POM))
        Panel1->OPCIJA36->setVisible(*prisustvo);
    // Alone in its column, "Zaduzenje konobara" fills it.
    Panel1->OPCIJA33->setFixedHeight(Panel1->OPCIJA36->isVisibleTo(Panel1) ? 34 : 72);
}

void TFRacun::naoruzajTajmer()
{
    Timer2->stop();
    Timer2->setInterval(NEAKTIVNOST_MS);
    Timer2->start();
}

void TFRacun::Timer1Timer()
{
    Panel24->VREME->setText(satMinut());
    VREME1->setText(satMinut());
    // The date follows the clock past midnight, as on a till started after
    // it: every till shows the same day, and the map's reservations are the
    // new day's from its next painting.
    StanjeProdaje& st = STANJE();
    if (st.DATUM.isValid() && st.DATUM != Sat::danas()) {
        st.DATUM = Sat::danas();
        Panel24->DATUM->setText(Formati::datum(st.DATUM));
    }
    // An idle till keeps its database connections from timing out, never
    // waiting long on a silent network (TDM::odrziVezu); while the server
    // does not answer it says so, and tries again at the next tick.
    if (DM)
        NemaVeze->setVisible(!DM->odrziVezu());
    // Receipts of bills the database did not record reach the other tills
    // as soon as the database is back (never waited for while it is silent).
    if (DM && DM->vezaRadi() && NaplataDnevnik::imaNeposlatih()) {
        QString greska;
        if (!NaplataDnevnik::posalji(DM->veza(), &greska))
            qWarning("Quelmari: dnevnik naplate nije predat bazi: %s", qPrintable(greska));
    }
}

void TFRacun::TimerVezeTimer()
{
    // The watch asks the server on a thread of its own every few seconds;
    // here only its finding is read, never waited for.
    if (DM)
        NemaVeze->setVisible(!DM->serverOdgovara());
}

bool TFRacun::serverCuti()
{
    if (!DM || DM->serverOdgovara())
        return false;
    NemaVeze->show();
    Poruke::greska(Baza::PORUKA_NEMA_VEZE, this);
    return true;
}

void TFRacun::Timer2Timer()
{
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::Timer4Timer()
{
    pozadinskiMeni();
}

void TFRacun::Image20Click()
{
    Notebook1->setCurrentWidget(Stolovi);
    naoruzajTajmer();
}

void TFRacun::Image3Click()
{
    Notebook1->setCurrentWidget(Pocetna);
}

void TFRacun::Image1Click()
{
    Timer4->stop();
    OBOJISTOLOVE();
    if (PODESAVANJA().COMMAND_BAR_POM.startsWith(u'1'))
        Panel1->setVisible(!Panel1->isVisible());
}

void TFRacun::Label24DblClick()
{
    const bool ukljuci = !Izvestaj::dizajn();
    QString odbijanje;
    if (!Izvestaj::postaviDizajn(ukljuci, m_sesija.administrator(), &odbijanje)) {
        Poruke::upozori(odbijanje, this);
        return;
    }
    STANJE().QUELMARI_STAMPA = ukljuci ? 1 : 0;
    Panel17->Label24->setStyleSheet(ukljuci ? QStringLiteral("color: black;") : QString());
}

void TFRacun::OPCIJA23Click()
{
    if (TASTATURA != 0)
        TFTastatura::otvori();
}

bool TFRacun::eventFilter(QObject* o, QEvent* e)
{
    if (o == Panel17->Label24 && e->type() == QEvent::MouseButtonDblClick) {
        Label24DblClick();
        return true;
    }
    // Entering a field, not the window coming back from a dialog (the
    // on-screen keyboard types into it).
    const auto ulaz = [e](QLineEdit* polje) {
        if (e->type() == QEvent::MouseButtonPress)
            return polje->hasFocus();
        if (e->type() != QEvent::FocusIn)
            return false;
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::OtherFocusReason;
    };
    if (Panel9 && o == Panel9->Edit3 && ulaz(Panel9->Edit3))
        QTimer::singleShot(0, this, &TFRacun::Edit3Click);
    if (Panel9 && o == Panel9->Panel48->Edit13 && ulaz(Panel9->Panel48->Edit13))
        Panel9->Panel48->isprazni();
    return QWidget::eventFilter(o, e);
}
