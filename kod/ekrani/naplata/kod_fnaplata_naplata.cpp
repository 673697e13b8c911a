#include "kod/ekrani/naplata/kod_fnaplata_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/dokumenti/kod_fizdatiracun.h"
#include "kod/posao/zajednicko/granice.h"

using namespace FNaplataPomoc;

namespace {

const QString PORUKA_NIJE_IZASAO = QStringLiteral(
    "Racun nije propisno izasao. Molim vas, proverite da li je : \r\n"
    "1 : Fiskalni uredjaj pravilno povezan sa racunarom\r\n"
    "2 : Papir za stampanje pravilno postavljen na uredjaj\r\n"
    "\r\n"
    "Ponovite stampu ");

} // namespace

TFNaplata* TFNaplata::instanca()
{
    if (!FNaplata)
        FNaplata = new TFNaplata;
    return FNaplata;
}

void TFNaplata::pripremi(const QSqlDatabase& db, int racun, Opseg opseg, int tura,
                         const NaplataPosao::ZaEkran& prikaz)
{
    m_db = db;
    m_racun = racun;
    m_generacija = prikaz.generacija;
    m_opseg = opseg;
    m_tura = tura;
    m_naplaceno = false;
    m_porukaProdaje.clear();

    prikaziStavke(prikaz.stavke);
    // Digits keyed for the previous bill do not carry over into this one.
    Edit14->clear();

    const QString kalkulator = PODESAVANJA().KALKULATOR_NAPLATA_POM;
    if (kalkulator == QStringLiteral("1")) {
        Panel8->show();
        Edit8->setValue(0);
        Edit9->setValue(0);
    } else if (kalkulator == QStringLiteral("0")) {
        Panel8->hide();
    }
}

void TFNaplata::showEvent(QShowEvent* e)
{
    ZaobljeniDijalog::showEvent(e);
    FormShow();
}

void TFNaplata::keyPressEvent(QKeyEvent* e)
{
    // Only the screen's buttons close it: a settled bill leaves through "Završi račun".
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        ZaobljeniDijalog::keyPressEvent(e);
    }
}

void TFNaplata::FormShow()
{
    const Podesavanja& p = PODESAVANJA();
    const bool ceo = m_opseg == Opseg::CeoRacun;
    WWW_POM = 0;

    const QChar www = prvi(p.DOSTAVA_WWW_POM);
    if (www == u'0')
        CheckBox1->hide();
    else if (www == u'1' || www == u'2')
        CheckBox1->setVisible(ceo);

    const QChar debug = prvi(p.DEBUG_HCP_FP_POM);
    if (debug == u'0' || debug == u'1')
        SpeedButton2->setVisible(debug == u'1');
    Panel15->hide();

    const QChar bezgotovinski = prvi(p.BEZGOTOVIN_RAC_POM);
    if (bezgotovinski == u'0')
        Label30->clear();
    else if (bezgotovinski == u'1')
        Label30->setText(QStringLiteral("Bezgotovinski"));
    Label27->clear();
    Label31->clear();

    if (!ceo)
        GradBtn20->hide();
    else if (p.VIP_KARTICA_POM == QStringLiteral("1") || p.VIP_KARTICA_POM == QStringLiteral("0"))
        GradBtn20->setVisible(p.VIP_KARTICA_POM == QStringLiteral("1"));

    Panel11->hide();
    Panel6->hide();
    Label15->clear();
    // The price layers are the bill's: a discount or surcharge applied at an
    // earlier opening, or at another till, shows as it is on the bill.
    procitajSlojeve();
    prikaziVip();
    if (www == u'2') {
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(m_slojevi.ima(VipPosao::Slojevi::Vrsta::Www));
        if (CheckBox1->isChecked())
            WWW_POM = 1;
    }
    Edit5->clear();
    izgledTastature(false);

    m_zakljucano = false;
    m_stanje = NaplataPosao::Ishod::Stanje::NijeUradjeno;
    for (QWidget* b : std::initializer_list<QWidget*>{GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14, GradBtn15,
                                                       GradBtn16, GradBtn9, GradBtn20, GradBtn23, CheckBox1})
        b->setEnabled(true);
    GradBtn13->setEnabled(false);
    Panel4->hide();
    Label8->hide();

    NACIN_PLACANJA = 1;

    const StanjeProdaje& s = STANJE();
    BROJSTOLA->setText(QStringLiteral("Broj stola ") + QString::number(s.BROJSTOLA));
    KONOBARIME->setText(s.KONOBAR);

    const QString uredjaj = nazivUredjaja(p.TIPKASA, true);
    if (!uredjaj.isEmpty())
        Label2->setText(uredjaj);

    Panel10->hide();
    const QChar cekanje = prvi(p.NA_CEKANJU_POM);
    if (cekanje == u'1' || cekanje == u'0' || cekanje == u'2')
        GradBtn23->setVisible(cekanje == u'1');

    const QChar selo = prvi(p.SEOSKO_DOM_POM);
    if (selo == u'1' || selo == u'0')
        GradBtn11->setVisible(selo == u'1');
    if (p.DOSTAVA_POM == QStringLiteral("1") || p.DOSTAVA_POM == QStringLiteral("0"))
        GradBtn17->setVisible(p.DOSTAVA_POM == QStringLiteral("1"));

    // The delivery set on the sales screen comes with the bill: the
    // settlement and the hold write the bill's driver, float and delivery
    // mark again from these, so they must hold what the bill has.
    for (QLabel* l : {Label9, Label27, Label29, Label31})
        l->clear();
    DOS_VOZAC_RBR = 0;
    preuzmiDostavu();

    Edit1->setFocus();
    Edit1->selectAll();
}

void TFNaplata::preuzmiDostavu()
{
    if (m_racun == 0 || !m_db.isValid())
        return;
    std::optional<DostavaPosao::DostavaNaRacunu> d;
    if (!Ekran::citaj(this, [&] { d = DostavaPosao::dostava(m_db, m_racun); }))
        return;
    if (!d)
        return;
    Label9->setText(DostavaPosao::NATPIS_DOSTAVA);
    Label27->setText(QStringLiteral("Ime : ") + d->kupac.ime);
    Label29->setText(Formati::opsti(d->podaci.kusur));
    Label31->setText(d->imeVozaca);
    DOS_VOZAC_RBR = d->podaci.vozac;
    STANJE().DOS_VOZAC_RBR = d->podaci.vozac;
}

void TFNaplata::btn1Click(const QString& cifra)
{
    // After a tap on "Novac" the keys give the money the guest handed over;
    // otherwise they go into the field last chosen.
    QDoubleSpinBox* polje = MAPLATI_POM == 10 ? Edit8 : NACIN_PLACANJA == 2 ? Edit3 : NACIN_PLACANJA == 3 ? Edit4 : Edit2;
    // The keys continue what the field shows; a value put there otherwise
    // (the rest after a card amount, "Poništi") is typed over.
    QString uneto = Edit14->text();
    if (uneto.isEmpty() || Formati::uPare(Formati::broj(uneto)) != Formati::uPare(polje->value()))
        uneto.clear();
    uneto += cifra;
    const double v = Formati::broj(uneto);
    // The field would silently stop at its end: the key is refused instead.
    if (const QString g = Granice::iznos(v); !g.isEmpty()) {
        Poruke::upozori(g, this);
        return;
    }
    Edit14->setText(uneto);
    polje->setValue(v);
}

void TFNaplata::izaberi(int nacin, QDoubleSpinBox* polje)
{
    Label8->hide();
    if (MAPLATI_POM == 10)
        MAPLATI_POM = 0;
    NACIN_PLACANJA = nacin;
    polje->setFocus();
    polje->selectAll();
    Edit14->clear();
}

void TFNaplata::GradBtn16Click() { izaberi(1, Edit2); }
void TFNaplata::GradBtn15Click() { izaberi(2, Edit3); }
void TFNaplata::GradBtn14Click() { izaberi(3, Edit4); }

void TFNaplata::Edit3Change()
{
    const qint64 ostatak = Formati::uPare(Edit1->value()) - Formati::uPare(Edit3->value())
                           - Formati::uPare(Edit4->value());
    Edit2->setValue(Formati::izPara(ostatak));
}

void TFNaplata::Edit2Change()
{
    const bool minus = Edit2->value() < 0;
    Edit2->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana'; background-color: #1b4f8a; color: %1;")
                             .arg(minus ? QStringLiteral("#ff9b9b") : QStringLiteral("white")));
}

void TFNaplata::GradBtn10Click()
{
    Label8->hide();
    Edit2->setValue(Edit1->value());
    Edit3->setValue(0);
    Edit4->setValue(0);
    Edit14->clear();
}

void TFNaplata::Edit8Change()
{
    Edit9->setValue(Formati::izPara(Formati::uPare(Edit8->value()) - Formati::uPare(Edit2->value())));
}

void TFNaplata::Edit8Click()
{
    MAPLATI_POM = 10;
    Edit14->clear();
    Edit8->setValue(0);
    Edit9->setValue(0);
}

void TFNaplata::Timer1Timer()
{
    Label8->hide();
    Label14->clear();
}

void TFNaplata::OPCIJA53Click()
{
    TFIzdatiRacun::otvori(this, m_db, false);
}

void TFNaplata::OPCIJA33Click()
{
    TASTATURA = 21;
    TFTastatura::otvori();
}

void TFNaplata::GradBtn27Click()
{
    Panel15->hide();
}

NaplataPosao::Iznosi TFNaplata::iznosi() const
{
    NaplataPosao::Iznosi i;
    i.ukupno = Formati::uPare(Edit1->value());
    i.gotovina = Formati::uPare(Edit2->value());
    i.cek = Formati::uPare(Edit3->value());
    i.kartica = Formati::uPare(Edit4->value());
    return i;
}

NaplataPosao::Zahtev TFNaplata::zahtev(const NaplataPosao::Iznosi& i)
{
    const Podesavanja& p = PODESAVANJA();
    const StanjeProdaje& s = STANJE();
    NaplataPosao::Zahtev z;
    z.racun = m_racun;
    z.opseg = m_opseg;
    z.tura = m_tura;
    z.sto = s.BROJSTOLA;
    z.brojKase = s.BROJKASA.trimmed().toInt();
    z.konobar = s.KONOBAR_POM;
    z.iznosi = i;
    z.generacija = m_generacija;
    z.tipKase = p.TIPKASA;
    z.bezgotovinski = p.BEZGOTOVIN_RAC_POM;
    z.glavnaKnjiga = p.GLAVNA_KNJIGA_POM;
    z.putanjaFk = p.PUTANJA_FK;
    z.dostava = NaplataPosao::dostava(Label9->text(), Label29->text(), p.VOZACI_KUSUR_POM, DOS_VOZAC_RBR);
    z.dostavaWww = CheckBox1->isChecked();
    // Cashless HCP prints the bill on the pre-bill printer.
    z.stampa = Sank::stampa(this);
    z.stampacUkupno = {p.PRT_UKUPNO_IME, p.PRT_UKUPNO};
    return z;
}

void TFNaplata::posleNaplate(const NaplataPosao::Ishod& r)
{
    // The files of the last HCP receipt of a whole bill or a round, for the
    // answer viewer.
    if (m_opseg != Opseg::Podela && r.isporuka.saArtiklima) {
        if (r.isporuka.artikli.ok)
            HCP_ARTIKAL_POM = r.isporuka.artikli.ime;
        if (r.isporuka.racun.ok)
            HCP_RACUN_POM = r.isporuka.racun.ime;
    }
    m_stanje = r.stanje;
    if (r.naplaceno()) {
        m_naplaceno = true;
        BR_RACUN_PONOVI = r.broj;
    }
    if (r.poruka == NaplataPosao::PORUKA_NEDOVOLJNO) {
        Label8->show();
        // Once running the timer is never stopped: the next tick hides the label.
        if (!Timer1->isActive())
            Timer1->start();
    } else if (r.poruka == NaplataPosao::PORUKA_NEPRAVILAN || r.poruka == NaplataPosao::PORUKA_SELO_TURA
               || r.poruka == NaplataPosao::PORUKA_SELO_NEMA) {
        Poruke::upozori(r.poruka, this);
    } else if (r.poruka == NaplataPosao::PORUKA_COMTRADE) {
        // The CT family's word goes on the sales screen's message label.
        m_porukaProdaje = m_opseg == Opseg::Tura ? QStringLiteral("Comtrade") : r.poruka;
    } else if (!r.poruka.isEmpty()) {
        using S = NaplataPosao::Ishod::Stanje;
        if (r.stanje == S::NeEvidentirano || r.stanje == S::NijeUradjeno)
            Poruke::greska(r.poruka, this);
        else
            Poruke::upozori(r.poruka, this);
    }
    if (r.zakljucava())
        zakljucaj();
}

void TFNaplata::GradBtn9Click()
{
    const NaplataPosao::Iznosi i = iznosi();
    // A total of 0.00 goes on too: items worth nothing together are paid,
    // and a scope without items is left as it is by the settlement.
    if (!GradBtn9->isEnabled())
        return;
    // From the first tap until the settlement is over: one tap, one receipt.
    GradBtn9->setEnabled(false);
    if (const QString g = NaplataPosao::granice(i); !g.isEmpty()) {
        Poruke::upozori(g, this);
        GradBtn9->setEnabled(true);
        return;
    }
    switch (NaplataPosao::proveri(i)) {
    case NaplataPosao::Provera::Nepravilan:
        Poruke::upozori(NaplataPosao::PORUKA_NEPRAVILAN, this);
        GradBtn9->setEnabled(true);
        return;
    case NaplataPosao::Provera::Nedovoljno:
        Label8->show();
        // Once running the timer is never stopped: the next tick hides the label.
        if (!Timer1->isActive())
            Timer1->start();
        GradBtn9->setEnabled(true);
        return;
    default:
        break;
    }

    // Until a settlement here names its bill, a repeat asks for this one:
    // never for a bill of an earlier payment.
    BR_RACUN_PONOVI = m_racun;
    const NaplataPosao::Ishod r = NaplataPosao::naplati(m_db, zahtev(i));
    posleNaplate(r);
    if (!r.zakljucava())
        GradBtn9->setEnabled(true);
}

void TFNaplata::GradBtn11Click()
{
    if (!GradBtn11->isEnabled())
        return;
    GradBtn11->setEnabled(false);
    BR_RACUN_PONOVI = m_racun;
    const NaplataPosao::Ishod r = NaplataPosao::naplatiSelo(m_db, zahtev(iznosi()));
    posleNaplate(r);
    if (!r.zakljucava())
        GradBtn11->setEnabled(true);
}

void TFNaplata::GradBtn19Click()
{
    bool otvoreno = false;
    Ekran::citaj(this, [&] {
        otvoreno = PrijavaPosao::proveri(m_db, QString::fromLatin1(Kod::Pristup::Administrator), Edit67->text()).ishod
                   == PrijavaPosao::Ishod::Prijavljen;
    });
    Edit67->clear();
    if (otvoreno)
        Panel145->hide();
}

void TFNaplata::GradBtn18Click()
{
    if (!Poruke::pitaj(NaplataPosao::PORUKA_PONOVI, this))
        return;
    const Podesavanja& p = PODESAVANJA();
    NaplataPosao::Ponavljanje z;
    z.racun = BR_RACUN_PONOVI;
    z.brojKase = STANJE().BROJKASA.trimmed().toInt();
    z.tipKase = p.TIPKASA;
    z.putanjaFk = p.PUTANJA_FK;
    z.generacija = m_generacija;
    z.potvrdi = [this](const QString& upozorenje) { return Poruke::pitaj(upozorenje, this); };
    const NaplataPosao::IshodPonavljanja r = NaplataPosao::ponovi(m_db, z);
    if (r.poruka.isEmpty())
        return;
    if (r.comtrade) {
        // The CT family's word goes on the sales screen's message label.
        m_porukaProdaje = r.poruka;
        return;
    }
    // Refused before a file was numbered or saved: a warning; a file that
    // did not reach the gateway: an error.
    if (r.isporuka.racun.broj == 0 && r.isporuka.racun.radni.isEmpty())
        Poruke::upozori(r.poruka, this);
    else
        Poruke::greska(r.poruka, this);
}

void TFNaplata::RadioGroup1Click()
{
    const QString ime = RadioGroup1Art->isChecked() ? HCP_ARTIKAL_POM : HCP_RACUN_POM;
    Label32->setText(ime);
    QStringList linije;
    QString greska;
    if (!Hcp::odgovor(ime, &linije, &greska)) {
        Poruke::upozori(greska.isEmpty() ? NaplataPosao::PORUKA_NEMA_ODGOVORA : greska, this);
        return;
    }
    // The memo keeps what it had: every view adds its lines below.
    for (const QString& l : std::as_const(linije))
        Memo1->appendPlainText(l);
}

void TFNaplata::SpeedButton2Click()
{
    if (prvi(PODESAVANJA().DEBUG_HCP_FP_POM) != u'1')
        return;
    RadioGroup1Rac->setChecked(true);
    Panel15->show();
    Panel15->raise();
    RadioGroup1Click();
}

void TFNaplata::zakljucaj()
{
    // The sales screen shows the whole bill again.
    STANJE().SSEL = Opseg::CeoRacun;
    GradBtn13->setEnabled(true);
    const QString ponovi = PODESAVANJA().RACUN_PONOVI;
    if (ponovi == QStringLiteral("1") || ponovi == QStringLiteral("2"))
        Panel4->setVisible(ponovi == QStringLiteral("2"));
    // Nothing but "Završi račun" is left: no price layer, no hold, no payment.
    m_zakljucano = true;
    for (QWidget* b : std::initializer_list<QWidget*>{GradBtn9, GradBtn10, GradBtn12, GradBtn17, GradBtn11, GradBtn14,
                                                       GradBtn15, GradBtn16, GradBtn20, GradBtn23, CheckBox1})
        b->setEnabled(false);
    Panel6->hide();
    Panel10->hide();
}

bool TFNaplata::odbijZakljucan()
{
    if (!m_zakljucano)
        return false;
    using S = NaplataPosao::Ishod::Stanje;
    Poruke::upozori(m_naplaceno ? NaplataPosao::PORUKA_NAPLACEN_OVDE
                    : m_stanje == S::NeEvidentirano ? NaplataPosao::PORUKA_IZDAT_OVDE
                                                    : NaplataPosao::PORUKA_ODBIJENA_OVDE,
                    this);
    return true;
}

void TFNaplata::GradBtn13Click()
{
    const Podesavanja& p = PODESAVANJA();
    // The gateway's answer was looked at and shows something: the receipt
    // may not have come out.  The screen stays open; the next tap closes it.
    if (prvi(p.DEBUG_HCP_FP_POM) == u'1' && !Memo1->toPlainText().trimmed().isEmpty()) {
        Poruke::upozori(PORUKA_NIJE_IZASAO, this);
        OPCIJA53Click();
        Memo1->clear();
        return;
    }
    if (prvi(p.NEFISKALNI) == u'1') {
        const Isporuka d = UredjajFajl::napisi(m_db, STANJE().BROJKASA.trimmed().toInt(), UredjajFajl::HcpKom,
                                               p.PUTANJA_FK, Hcp::displejMirovanje());
        if (!d.ok)
            Poruke::upozori(d.greska, this);
    }
    STANJE().SSEL = Opseg::CeoRacun;
    WWW_POM = 0;
    // The prices the bill left with stay as they are, and so does the bill's
    // record of them: the box is cleared without taking the surcharge back.
    {
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(false);
    }
    accept();
}

void TFNaplata::GradBtn12Click()
{
    // Unticking takes a web surcharge back; other prices stay as they are.
    CheckBox1->setChecked(false);
    reject();
}
