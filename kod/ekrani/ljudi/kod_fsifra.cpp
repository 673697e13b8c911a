/*
 * A waiter's code pop-up for one table. The caller first loads the table with pripremi, then shows
 * the pop-up; showEvent resets everything left from the last use. The code is typed on a keypad
 * and read by procitajKod, which shows the waiter and closes with NevazeciKod for an unknown code.
 * The buttons then claim, pay, hand to delivery or move the bill to a room. The room move opens
 * the Panel3 overlay, with its own keypad and the room's bill grid. Each path ends in zavrsi,
 * which stores the outcome in m_ishod and accepts only for Zaduzi and Naplati.
 */
#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "kod/baza/kod_dm.h"
#include "kod/baza/skup_model.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "kod/posao/sala/premestanje_posao.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/ekran/poruke.h"
#include "platforma/formati.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

// The global pointer to the pop-up is null until something assigns it.
TFKONOBARIznesi* FKONOBARIznesi = nullptr;

// ---------------------------------------------------------------------------

namespace {

// Builds a named label in Verdana at the given point size, optionally bold.
QLabel* natpis(QWidget* roditelj, const char* ime, int velicina, bool podebljano = false)
{
    auto* l = new QLabel(roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(velicina);
    f.setBold(podebljano);
    l->setFont(f);
    return l;
}

// The large centred field a keypad types into.
QLineEdit* poljeZaCifre(QWidget* roditelj, const char* ime)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(QString::fromLatin1(ime));
    e->setAlignment(Qt::AlignCenter);
    e->setMinimumHeight(56);
    e->setStyleSheet(QStringLiteral("font: 26pt 'Verdana';"));
    return e;
}

// The wide green confirm button.
QPushButton* potvrda(QWidget* roditelj, const char* ime, const QString& natpis)
{
    // Auto-default is off, so Enter cannot click this button. Enter in Edit1 is wired to
    // GradBtn9Click on its own.
    QPushButton* b = Dodir::dugme(roditelj, QString::fromLatin1(ime), natpis, 380, 66);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("font: bold 16pt 'Verdana'; background: #2e7d32; color: white;"));
    return b;
}

// A digit keypad: 1-9 in three rows, then `levo` and 0 below.  `imena` are
// the keys' names in the order of their digits 1..9, 0.
QGridLayout* brojcanik(QWidget* roditelj, const QStringList& imena, QPushButton* levo,
                       const std::function<void(const QString&)>& cifra)
{
    QList<QPushButton*> tasteri;
    // `tasteri` receives the digit keys Dodir::brojcanik creates, so they can be restyled here.
    // `levo` sits beside the 0 key.
    QGridLayout* pad = Dodir::brojcanik(roditelj, imena, cifra, 120, 62, levo, nullptr, &tasteri);
    pad->setSpacing(8);
    for (QPushButton* t : tasteri) {
        t->setAutoDefault(false);
        t->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana';"));
    }
    levo->setAutoDefault(false);
    levo->setStyleSheet(QStringLiteral("font: bold 13pt 'Verdana';"));
    return pad;
}

} // namespace

TFKONOBARIznesi::TFKONOBARIznesi(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FKONOBARIznesi"));
    // 438 by 700 is the normal size. GradBtn14Click widens the pop-up to 820 to fit the room bill,
    // and showEvent sets it back.
    setFixedSize(438, 700);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 18, 24, 18);
    lay->setSpacing(10);

    auto* Image17 = natpis(this, "Image17", 14, true);
    Image17->setText(QStringLiteral("Šifra konobara"));
    Image17->setAlignment(Qt::AlignCenter);
    Image17->setStyleSheet(QStringLiteral("background: #2f4f6f; color: white; padding: 6px; border-radius: 8px;"));
    Dodir::prevlacenje(Image17, this);
    // Beside the title, the way out without a claim (a till has no Esc key).
    Odustani = Dodir::dugme(this, QStringLiteral("Odustani"), QStringLiteral("Odustani"), 120, 44);
    Odustani->setAutoDefault(false);
    Odustani->setStyleSheet(QStringLiteral("font: bold 12pt 'Verdana';"));
    auto* naslov = new QHBoxLayout;
    naslov->addWidget(Image17, 1);
    naslov->addWidget(Odustani);
    lay->addLayout(naslov);

    // Table, holder and bill.
    auto* red = new QHBoxLayout;
    auto* Label1 = natpis(this, "Label1", 14);
    Label1->setText(QStringLiteral("Sto :"));
    // Label3 shows the table number and Label4 its holder, both set in pripremi. Label5 to Label7
    // are cleared there.
    Label3 = natpis(this, "Label3", 20, true);
    Label4 = natpis(this, "Label4", 12);
    Label5 = natpis(this, "Label5", 12);
    Label6 = natpis(this, "Label6", 12);
    Label7 = natpis(this, "Label7", 12);
    // This label is never shown; pripremi puts the bill number in it.
    RACUN_NA_KON = natpis(this, "RACUN_NA_KON", 9);
    RACUN_NA_KON->hide();
    red->addWidget(Label1);
    red->addWidget(Label3);
    red->addSpacing(12);
    red->addWidget(Label4, 1);
    red->addWidget(Label5);
    red->addWidget(Label6);
    red->addWidget(Label7);
    lay->addLayout(red);

    // Who the code belongs to.
    auto* osoba = new QHBoxLayout;
    Image2 = natpis(this, "Image2", 9);
    Image2->setFixedSize(64, 64);
    Image2->setAlignment(Qt::AlignCenter);
    DBText1 = natpis(this, "DBText1", 14, true);
    osoba->addWidget(Image2);
    osoba->addWidget(DBText1, 1);
    lay->addLayout(osoba);

    Edit1 = poljeZaCifre(this, "Edit1");
    // The code is masked and capped at 20 characters.
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(20);
    lay->addWidget(Edit1);

    // The code keypad.
    GradBtn10 = Dodir::dugme(this, QStringLiteral("GradBtn10"), QStringLiteral("Ponisti"), 120, 62);
    // Button1 is the 1 key and GradBtn11 the 0 key. Every key inserts its caption at the cursor
    // through Button1Click, and GradBtn10 "Ponisti" sits beside 0.
    lay->addLayout(brojcanik(this,
                             {QStringLiteral("Button1"), QStringLiteral("GradBtn1"), QStringLiteral("GradBtn2"),
                              QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"), QStringLiteral("GradBtn5"),
                              QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"), QStringLiteral("GradBtn8"),
                              QStringLiteral("GradBtn11")},
                             GradBtn10, [this](const QString& c) { Button1Click(c); }));

    GradBtn9 = potvrda(this, "GradBtn9", QStringLiteral("Zaduzi sto"));
    OPCIJA13 = Dodir::dugme(this, QStringLiteral("OPCIJA13"), QStringLiteral("Naplata"), 380, 56);
    OPCIJA13->setStyleSheet(QStringLiteral("font: bold 14pt 'Verdana';"));
    GradBtn24 = Dodir::dugme(this, QStringLiteral("GradBtn24"), QStringLiteral("Dostava"), 185, 56);
    GradBtn12 = Dodir::dugme(this, QStringLiteral("GradBtn12"), QStringLiteral("Na sobu"), 185, 56);
    for (QPushButton* b : {OPCIJA13, GradBtn24, GradBtn12})
        b->setAutoDefault(false);
    for (QPushButton* b : {GradBtn24, GradBtn12})
        b->setStyleSheet(QStringLiteral("font: bold 14pt 'Verdana';"));
    lay->addWidget(GradBtn9);
    lay->addWidget(OPCIJA13);
    auto* dole = new QHBoxLayout;
    dole->addWidget(GradBtn24);
    dole->addWidget(GradBtn12);
    lay->addLayout(dole);

    // The room panel lies over the whole pop-up when open.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    auto* soba = new QVBoxLayout;
    soba->setContentsMargins(24, 18, 24, 18);
    soba->setSpacing(8);
    auto* Label8 = natpis(Panel3, "Label8", 14, true);
    Label8->setText(QStringLiteral("Soba :"));
    Edit2 = poljeZaCifre(Panel3, "Edit2");
    Label2 = natpis(Panel3, "Label2", 12, true);
    DBText2 = natpis(Panel3, "DBText2", 12, true);
    DBText3 = natpis(Panel3, "DBText3", 10);
    DBText4 = natpis(Panel3, "DBText4", 10);
    soba->addWidget(Label8);
    soba->addWidget(Edit2);
    for (QLabel* l : {Label2, DBText2, DBText3, DBText4})
        soba->addWidget(l);
    GradBtn13 = Dodir::dugme(Panel3, QStringLiteral("GradBtn13"), QStringLiteral("Otkaži"), 120, 62);
    // The room keypad uses the same layout: GradBtn15 is 1 through GradBtn23 as 9, and Button2 is
    // 0. GradBtn13 "Otkaži" empties the room number.
    soba->addLayout(brojcanik(Panel3,
                              {QStringLiteral("GradBtn15"), QStringLiteral("GradBtn16"), QStringLiteral("GradBtn17"),
                               QStringLiteral("GradBtn18"), QStringLiteral("GradBtn19"), QStringLiteral("GradBtn20"),
                               QStringLiteral("GradBtn21"), QStringLiteral("GradBtn22"), QStringLiteral("GradBtn23"),
                               QStringLiteral("Button2")},
                              GradBtn13, [this](const QString& c) { Button2Click(c); }));
    GradBtn14 = potvrda(Panel3, "GradBtn14", QStringLiteral("Potvrdi"));
    soba->addWidget(GradBtn14);
    soba->addStretch(1);
    // Beside it, once the bill is in the room, the room's bill.
    auto* sobaRed = new QHBoxLayout(Panel3);
    sobaRed->setContentsMargins(0, 0, 0, 0);
    sobaRed->addLayout(soba, 1);
    // The room bill model belongs to the pop-up and is reused across shows. showEvent empties it.
    m_sobaRacun = new SkupModel(this);
    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    pripremiMrezuSobe(DBGrid1, m_sobaRacun);
    DBGrid1->setFixedWidth(390);
    DBGrid1->hide();
    sobaRed->addWidget(DBGrid1);
    Panel3->setGeometry(0, 0, width(), 0);
    Panel3->hide();

    connect(GradBtn10, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn10Click);
    connect(GradBtn9, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn9Click);
    connect(OPCIJA13, &QPushButton::clicked, this, &TFKONOBARIznesi::OPCIJA13Click);
    // Enter in the code field works like "Zaduzi sto".
    connect(Edit1, &QLineEdit::returnPressed, this, &TFKONOBARIznesi::GradBtn9Click);
    connect(GradBtn24, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn24Click);
    // Odustani closes with Nista, which gives a rejected dialog.
    connect(Odustani, &QPushButton::clicked, this, [this] { zavrsi(Ishod::Nista); });
    connect(GradBtn12, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn12Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn13Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFKONOBARIznesi::GradBtn14Click);
    // Each change of the room number, so each keypad digit, runs a new room lookup in Edit2Change.
    connect(Edit2, &QLineEdit::textChanged, this, &TFKONOBARIznesi::Edit2Change);
}

// This must run before each show: showEvent and every button read m_sto. The holder from a
// previous use is dropped here, and each button reads it again.
void TFKONOBARIznesi::pripremi(const Sto& sto)
{
    m_sto = sto;
    m_drzalac.reset();
    Label3->setText(QString::number(sto.sro));
    Label4->setText(sto.drzalac);
    Label5->clear();
    Label6->clear();
    Label7->clear();
    RACUN_NA_KON->setText(QString::number(sto.racun));
}

void TFKONOBARIznesi::showEvent(QShowEvent* e)
{
    // The confirm of a move target says so.
    if (STANJE().POMERI == 0)
        GradBtn9->setText(QStringLiteral("Zaduzi sto"));
    else if (STANJE().POMERI == 2)
        GradBtn9->setText(QStringLiteral("Promeni sto"));
    // These reset the outcome, the waiter, the typed code, the name and the photo, so nothing from
    // the previous waiter carries over.
    m_ishod = Ishod::Nista;
    m_osoba = {};
    Edit1->clear();
    DBText1->clear();
    Image2->clear();
    // "Naplata" for a table whose bill shows items.
    OPCIJA13->setVisible(m_sto.imaStavki);
    // A bill goes to a room only from the map, never while a move waits.
    GradBtn12->setVisible(STANJE().POMERI == 0);
    // With ZATVORI at 0, GradBtn14 performs the room move. After a successful move it is 1, and
    // GradBtn14 only closes.
    ZATVORI = 0;
    GradBtn14->setText(QStringLiteral("Potvrdi"));
    // This undoes the widened room view from a previous use. The model is reset only when it holds
    // something.
    setFixedSize(438, 700);
    DBGrid1->hide();
    if (m_sobaRacun->rowCount() > 0 || m_sobaRacun->columnCount() > 0)
        m_sobaRacun->postavi(Skup());
    sobaPanel(false);
    Edit2->clear();
    Edit1->setFocus();
    // The base class is called only after all the resets above.
    ZaobljeniDijalog::showEvent(e);
}

void TFKONOBARIznesi::keyPressEvent(QKeyEvent* e)
{
    // Esc is caught before the base class sees it, so the outcome is stored through zavrsi as
    // Nista, the same as Odustani.
    if (e->key() == Qt::Key_Escape) {
        zavrsi(Ishod::Nista);
        return;
    }
    ZaobljeniDijalog::keyPressEvent(e);
}

void TFKONOBARIznesi::resizeEvent(QResizeEvent* e)
{
    ZaobljeniDijalog::resizeEvent(e);
    // This keeps an open overlay covering the whole pop-up when it resizes. For example, after
    // GradBtn14Click widens the pop-up to 820, Panel3 is stretched to 820 so the grid beside the
    // pad fits.
    if (Panel3->isVisible())
        Panel3->setGeometry(rect());
}

void TFKONOBARIznesi::Button1Click(const QString& cifra)
{
    // insert replaces any selection. After odbij selects the whole code, the next digit starts a
    // fresh code.
    Edit1->insert(cifra);
}

void TFKONOBARIznesi::GradBtn10Click()
{
    Edit1->clear();
    Edit1->setFocus();
}

void TFKONOBARIznesi::zavrsi(Ishod ishod)
{
    m_ishod = ishod;
    // Dostava, NaSobu, NevazeciKod, NijePrijavljen and Nista all give Rejected. A caller has to
    // look at the stored outcome to tell them apart.
    done(ishod == Ishod::Zaduzi || ishod == Ishod::Naplati ? QDialog::Accepted : QDialog::Rejected);
}

void TFKONOBARIznesi::prikaziOsobu(const SifraPosao::Osoba& o)
{
    DBText1->setText(o.ime);
    // The photo comes from TDM::slikaOsoblja by the person's rbr. A null pixmap leaves the frame
    // empty.
    const QPixmap slika(TDM::slikaOsoblja(o.rbr));
    if (slika.isNull())
        Image2->clear();
    else
        Image2->setPixmap(slika.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFKONOBARIznesi::odbij(const QString& poruka)
{
    // After the warning, the whole code is selected, so the next keypad digit replaces it.
    Poruke::upozori(poruka, this);
    Edit1->setFocus();
    Edit1->selectAll();
}

std::optional<SifraPosao::Osoba> TFKONOBARIznesi::procitajKod()
{
    std::optional<SifraPosao::Osoba> o;
    // When the read fails, nothing closes and the pop-up stays as it was.
    if (!Ekran::citaj(this, [&] { o = SifraPosao::nadji(DM->veza(), Edit1->text()); }))
        return std::nullopt;
    // An unknown code closes the pop-up at once instead of letting the waiter retry.
    if (!o) {
        zavrsi(Ishod::NevazeciKod);
        return std::nullopt;
    }
    m_osoba = *o;
    prikaziOsobu(*o);
    return o;
}

// The presence check, when the setting asks for it.  A waiter without a
// check-in closes the pop-up.
bool TFKONOBARIznesi::proveriPrisutnost()
{
    // The check runs only when the setting starts with '1'. Any other value, an empty one
    // included, skips it.
    if (!PODESAVANJA().PROVERA_PRISUTNOSTI_POM.startsWith(u'1'))
        return true;
    bool da = false;
    if (!Ekran::citaj(this, [&] { da = SifraPosao::prisutan(DM->veza(), Edit1->text()); }))
        return false;
    // A waiter without a check-in is warned and the pop-up closes with NijePrijavljen. The caller
    // is told false in every case where the waiter is not present.
    if (!da) {
        Poruke::upozori(SifraPosao::PORUKA_NIJE_PRIJAVLJEN, this);
        zavrsi(Ishod::NijePrijavljen);
    }
    return da;
}

void TFKONOBARIznesi::GradBtn9Click()
{
    const auto o = procitajKod();
    // A nonzero indikator returns without a message. The pop-up stays open, with the name and
    // photo already shown.
    if (!o || o->indikator != 0)
        return;
    if (!proveriPrisutnost())
        return;
    std::optional<SifraPosao::Drzalac> d;
    // The table's current holder is read fresh, not taken from pripremi.
    if (!Ekran::citaj(this, [&] { d = SifraPosao::drzalac(DM->veza(), m_sto.sro); }))
        return;
    m_drzalac = d;
    // The rule setting, the waiter and the holder decide the result. Dozvoljeno claims the table.
    // Odbijeno warns with the holder's name, worded for a move when POMERI is 2 and for adding
    // otherwise. Nista closes.
    switch (SifraPosao::istiKonobar(PODESAVANJA().ISTI_KONOBAR_POM, *o, d)) {
    case SifraPosao::Pravilo::Dozvoljeno:
        zavrsi(Ishod::Zaduzi);
        break;
    case SifraPosao::Pravilo::Odbijeno:
        odbij(SifraPosao::porukaZauzet(d->ime, STANJE().POMERI == 2 ? SifraPosao::Radnja::Pomera
                                                                   : SifraPosao::Radnja::Dodaje));
        break;
    case SifraPosao::Pravilo::Nista:
        zavrsi(Ishod::Nista);
        break;
    }
}

void TFKONOBARIznesi::OPCIJA13Click()
{
    // The button is hidden for a table without items; this guard holds even so.
    if (!m_sto.imaStavki)
        return;
    const QSqlDatabase db = DM->veza();
    std::optional<QString> artikal;
    // When OtvoreniSto::dveCene yields an article, payment is refused with that article's message
    // before any code is read.
    if (!Ekran::citaj(this, [&] { artikal = OtvoreniSto::dveCene(db, m_sto.racun); }))
        return;
    if (artikal) {
        Poruke::upozori(OtvoreniSto::porukaDveCene(*artikal), this);
        return;
    }
    // Unlike a claim, payment does not check indikator, so a driver's code gets this far.
    const auto o = procitajKod();
    if (!o || !proveriPrisutnost())
        return;
    std::optional<SifraPosao::Drzalac> d;
    if (!Ekran::citaj(this, [&] { d = SifraPosao::drzalac(db, m_sto.sro); }))
        return;
    m_drzalac = d;
    // Paid, moved or merged at another till since the tap: nothing to pay here.
    if (!d || d->racun != m_sto.racun) {
        Poruke::upozori(OtvoreniRacun::PORUKA_PROMENJEN, this);
        zavrsi(Ishod::Nista);
        return;
    }
    const QString& pravilo = PODESAVANJA().ISTI_KONOBAR_POM;
    // The rule's first character decides. With '0', anyone may pay, except a driver on a table
    // without delivery. With '1', only the waiter holding the table, matched by rbr. With any
    // other first character, nothing happens and the pop-up stays open.
    if (pravilo.startsWith(u'0')) {
        if (o->vozac() && !m_sto.imaDostavu) {
            Poruke::upozori(SifraPosao::PORUKA_VOZAC_BEZ_DOSTAVE, this);
            return;
        }
        zavrsi(Ishod::Naplati);
    } else if (pravilo.startsWith(u'1')) {
        if (d->rbr == o->rbr)
            zavrsi(Ishod::Naplati);
        else
            odbij(SifraPosao::porukaZauzet(d->ime, SifraPosao::Radnja::Naplata));
    }
}

void TFKONOBARIznesi::GradBtn24Click()
{
    const auto o = procitajKod();
    // Only a driver, and only for a table that has a bill.
    if (!o || !o->vozac() || m_sto.racun == 0)
        return;
    zavrsi(Ishod::Dostava);
}

void TFKONOBARIznesi::sobaPanel(bool otvoren)
{
    // A closed overlay also gets zero height. An open one is raised above the main widgets, and
    // the room number takes focus.
    Panel3->setGeometry(0, 0, width(), otvoren ? height() : 0);
    Panel3->setVisible(otvoren);
    if (otvoren) {
        Panel3->raise();
        Edit2->setFocus();
    }
}

// A room move takes a code as a claim does: serving staff only.
void TFKONOBARIznesi::GradBtn12Click()
{
    const auto o = procitajKod();
    if (!o || o->indikator != 0)
        return;
    // The waiter's code is checked first. A table whose bill shows no items has nothing to move,
    // so the pop-up closes.
    if (!m_sto.imaStavki) {
        zavrsi(Ishod::Nista);
        return;
    }
    sobaPanel(true);
}

void TFKONOBARIznesi::Button2Click(const QString& cifra)
{
    Edit2->insert(cifra);
}

void TFKONOBARIznesi::GradBtn13Click()
{
    // Emptying the field runs Edit2Change with empty text, which clears the room details.
    Edit2->clear();
    Edit2->setFocus();
}

void TFKONOBARIznesi::Edit2Change(const QString& tekst)
{
    std::optional<PremestanjePosao::RacunSobe> soba;
    // Empty or space-only text skips the query. Example: "12" looks up room 12. If a bill is
    // found, Label2 shows its number and the other labels show guest, place and country. Otherwise
    // Label2 shows 0 and the rest stay empty, which is also what a failed read gives.
    if (!tekst.trimmed().isEmpty()) {
        Ekran::citaj(this, [&] { soba = PremestanjePosao::racunSobe(DM->veza(), tekst.trimmed().toInt()); });
    }
    Label2->setText(tekst.trimmed().isEmpty() ? QString() : QString::number(soba ? soba->racun : 0));
    DBText2->setText(soba ? soba->gost : QString());
    DBText3->setText(soba ? soba->mesto : QString());
    DBText4->setText(soba ? soba->zemlja : QString());
}

void TFKONOBARIznesi::GradBtn14Click()
{
    // After a successful move, the same button only closes, with NaSobu.
    if (ZATVORI == 1) {
        zavrsi(Ishod::NaSobu);
        return;
    }
    // The code may have been changed since the panel opened.
    const auto o = procitajKod();
    if (!o || o->indikator != 0)
        return;
    const PremestanjePosao::Rezultat r = PremestanjePosao::naSobu(
        DM->veza(), {m_sto.sro, m_sto.racun, Edit2->text().trimmed().toInt(), o->rbr, PODESAVANJA().ISTI_KONOBAR_POM});
    // A message from the move is shown whether or not it succeeded.
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    // A failed move also closes, with the same NaSobu outcome.
    if (!r.ok) {
        zavrsi(Ishod::NaSobu);
        return;
    }
    // On success, the button turns into "Zatvori". The room details are read again, so they
    // reflect the bill after the move.
    ZATVORI = 1;
    GradBtn14->setText(QStringLiteral("Zatvori"));
    Edit2Change(Edit2->text());
    // The room's bill with what it just took.
    setFixedSize(820, height());
    DBGrid1->show();
    prikaziRacunSobe(DBGrid1, m_sobaRacun, r.racun, this);
}

namespace {

// The selected row of kinds 1, 2 and 4 bold.
class PodebljanIzbor : public QStyledItemDelegate {
public:
    // The delegate only reads the model and does not own it.
    PodebljanIzbor(const SkupModel* model, QObject* roditelj) : QStyledItemDelegate(roditelj), m_model(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indeks) const override
    {
        QStyledItemDelegate::initStyleOption(o, indeks);
        // Only selected or focused cells are affected. Their row's VrstaArtikli decides whether
        // the font turns bold.
        if (o->state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            const int vrsta = m_model->skup().vrednost(indeks.row(), QStringLiteral("VrstaArtikli")).toInt();
            if (vrsta == 1 || vrsta == 2 || vrsta == 4)
                o->font.setBold(true);
        }
    }

private:
    const SkupModel* m_model;
};

} // namespace

// Sets up a bill grid: headers and formats by column name, with Kolicina up to three decimals and
// Cena and UKP at two. Rows are tinted by VrstaArtikli: kinds 1 and 2 share one colour, 4 is
// white, and any other kind gets an invalid QColor.
void pripremiMrezuSobe(QTableView* mreza, SkupModel* model)
{
    model->postaviNaslov(QStringLiteral("ImeRobe"), QStringLiteral("Artikal"));
    model->postaviNaslov(QStringLiteral("Kolicina"), QStringLiteral("Kol."));
    model->postaviNaslov(QStringLiteral("Cena"), QStringLiteral("Cena"));
    model->postaviNaslov(QStringLiteral("UKP"), QStringLiteral("Iznos"));
    model->postaviFormat(QStringLiteral("Kolicina"), [](const QVariant& v) { return Formati::doTriDecimale(v.toDouble()); });
    model->postaviFormat(QStringLiteral("Cena"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    model->postaviFormat(QStringLiteral("UKP"), [](const QVariant& v) { return Formati::dveDecimale(v.toDouble()); });
    model->postaviBojenje(QStringLiteral("VrstaArtikli"), [](const QVariant& v) {
        const int vrsta = v.toInt();
        if (vrsta == 1 || vrsta == 2)
            return QColor(0xFF, 0xFF, 0xE6);
        if (vrsta == 4)
            return QColor(Qt::white);
        return QColor();
    });
    mreza->setModel(model);
    // The delegate is parented to the grid, so it goes away with the grid.
    mreza->setItemDelegate(new PodebljanIzbor(model, mreza));
    mreza->setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza->setSelectionMode(QAbstractItemView::SingleSelection);
    mreza->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mreza->verticalHeader()->hide();
    mreza->horizontalHeader()->setStretchLastSection(true);
}

// Loads bill `racun` through the catalog query QSOBA_RACUN, with BD set to it. On a failed read,
// the model is emptied and false returned.
bool prikaziRacunSobe(QTableView* mreza, SkupModel* model, int racun, QWidget* roditelj)
{
    if (!Ekran::citaj(roditelj, [&] {
            Upit q = Katalog::upit(QStringLiteral("QSOBA_RACUN"));
            q.postavi(QStringLiteral("BD"), racun);
            model->postavi(q.otvori(DM->veza()));
        })) {
        model->postavi(Skup());
        return false;
    }
    const QStringList vidljive{QStringLiteral("imerobe"), QStringLiteral("kolicina"), QStringLiteral("cena"),
                               QStringLiteral("ukp")};
    // Column names are compared in lower case. Every column except the four in `vidljive` is
    // hidden.
    for (int c = 0; c < model->columnCount(); ++c)
        mreza->setColumnHidden(c, !vidljive.contains(model->skup().kolone().at(c).toLower()));
    // Shown in the order of `vidljive`.
    QHeaderView* h = mreza->horizontalHeader();
    // Example: if the query returns ImeRobe as its third column, it is moved to the first visual
    // position. A name kolona cannot find, returning -1, is skipped.
    for (int i = 0; i < vidljive.size(); ++i) {
        const int kolona = model->kolona(vidljive.at(i));
        if (kolona >= 0)
            h->moveSection(h->visualIndex(kolona), i);
    }
    const int n = model->rowCount();
    // With rows present, the last row's ImeRobe cell becomes current. If that column is not found,
    // column 0 is used. With no rows, nothing is selected.
    if (n > 0)
        mreza->setCurrentIndex(model->index(n - 1, std::max(0, model->kolona(QStringLiteral("ImeRobe")))));
    return true;
}
