/*
 * Builds the service screen's "Design" page, where the look of the sales floor's table tiles is
 * set: their shape, the free and occupied colours, the caption font and colour, and the tile size.
 * Each handler first changes the shared appearance record IZGLED() in memory and redraws the three
 * sample tiles from it. The shape, colour and font choices are then written through the database
 * connection DM->veza(), and Ekran::prikazi shows the outcome. The size goes to the settings file
 * instead. osvezi rebuilds the page from IZGLED() when it is built and again on every showing, so
 * it follows changes made elsewhere.
 */
#include "kod/ekrani/servis/kod_fservis_dizajn.h"

#include "kod/baza/kod_dm.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/ekrani/sala/paneli/mapa_stolova.h"
#include "kod/posao/raspored/izgled_stolova_posao.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QColorDialog>

#include <algorithm>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace IzgledStolova;

namespace {

// A Verdana label named for lookup by object name; for example natpis(this, "Label60", text, 12,
// true) gives a bold 12-point heading, and the defaults give a plain 11-point one.
QLabel* natpis(QWidget* roditelj, const char* ime, const QString& tekst, int velicina = 11, bool podebljano = false)
{
    auto* l = new QLabel(tekst, roditelj);
    l->setObjectName(QString::fromLatin1(ime));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(velicina);
    f.setBold(podebljano);
    l->setFont(f);
    return l;
}

// A label that acts as a button: it uses natpis's defaults, shows a pointing cursor and is at
// least 44 pixels tall as a touch target, and Dodir::klik runs `posao` on a tap.
QLabel* akcija(QWidget* roditelj, const char* ime, const QString& tekst, std::function<void()> posao)
{
    QLabel* l = natpis(roditelj, ime, tekst);
    l->setCursor(Qt::PointingHandCursor);
    l->setMinimumHeight(44);
    Dodir::klik(l, std::move(posao));
    return l;
}

// The smallest and largest tile a size may give (a dragged tile is never
// smaller than 21 pixels either).
constexpr int NAJMANJA = 21;
constexpr int NAJVECA = 2000;

} // namespace

StranaDizajna::StranaDizajna(QWidget* roditelj) : QWidget(roditelj)
{
    setObjectName(QStringLiteral("Dizajn"));
    // The pickers are members assigned here, and the handlers call only through them. A cancelled
    // colour dialog returns an invalid colour, so the picker gives nullopt and the handler leaves
    // everything unchanged.
    izaberiBoju = [](const QColor& pocetna, QWidget* r) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(pocetna, r);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    // Cancelling the font dialog cancels the whole choice. Cancelling only the colour dialog that
    // follows keeps the font and falls back to the starting colour, so the caller still gets a
    // result.
    izaberiFont = [this](const FontIBoja& pocetni, QWidget* r) -> std::optional<FontIBoja> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, pocetni.font, r);
        if (!ok)
            return std::nullopt;
        const std::optional<QColor> c = izaberiBoju(pocetni.boja, r);
        return FontIBoja{f, c.value_or(pocetni.boja)};
    };

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(20, 12, 20, 12);
    lay->setSpacing(10);
    lay->addWidget(natpis(this, "Label54", QStringLiteral("Design"), 16, true));

    // 1 - shape and colours.
    lay->addWidget(natpis(this, "Label57", QStringLiteral("1 - Oblik i boja stolova"), 12, true));
    auto* oblik = new QHBoxLayout;
    Label55 = akcija(this, "Label55", QStringLiteral(" Kocka "), [this] { Label55Click(); });
    Label56 = akcija(this, "Label56", QStringLiteral(" Krug "), [this] { Label56Click(); });
    for (QLabel* l : {Label55, Label56}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(110);
        l->setAutoFillBackground(true);
        oblik->addWidget(l);
    }
    oblik->addStretch(1);
    lay->addLayout(oblik);

    auto* uzorci = new QHBoxLayout;
    uzorci->setSpacing(16);
    S180 = new PlocaStola(180, this);
    S181 = new PlocaStola(181, this);
    S182 = new PlocaStola(182, this);
    // The samples are square at the default tile size, whatever size is stored.
    for (PlocaStola* p : {S180, S181, S182})
        p->setFixedSize(VELICINA, VELICINA);
    connect(S180, &PlocaStola::tapnut, this, &StranaDizajna::S180Click);
    // S181 is a second free-table sample, so tapping it also edits the free colour; S180Click
    // starts the dialog from S180's colour, and both samples show that same colour.
    connect(S181, &PlocaStola::tapnut, this, &StranaDizajna::S180Click);
    connect(S182, &PlocaStola::tapnut, this, &StranaDizajna::S182Click);
    uzorci->addWidget(S180);
    uzorci->addWidget(S181);
    uzorci->addSpacing(24);
    uzorci->addWidget(S182);
    Label65 = natpis(this, "Label65", QStringLiteral("Zauzet sto - boja"));
    uzorci->addWidget(Label65);
    uzorci->addStretch(1);
    lay->addLayout(uzorci);
    Label64 = akcija(this, "Label64", QStringLiteral("Font i boja fonta"), [this] { Label64Click(); });
    Dodir::istakni(Label64);
    lay->addWidget(Label64);

    // 2 - size.
    lay->addWidget(natpis(this, "Label60", QStringLiteral("2 - Veličina stolova :"), 12, true));
    Label61 = akcija(this, "Label61", QStringLiteral("Default size (70x70)"), [this] { Label61Click(); });
    Dodir::istakni(Label61);
    lay->addWidget(Label61);
    auto* vel = new QHBoxLayout;
    Label62 = natpis(this, "Label62", QStringLiteral("Odredi veličinu : "));
    Edit28 = new QLineEdit(this);
    Edit28->setObjectName(QStringLiteral("Edit28"));
    Label63 = natpis(this, "Label63", QStringLiteral("x"));
    Edit29 = new QLineEdit(this);
    Edit29->setObjectName(QStringLiteral("Edit29"));
    for (QLineEdit* e : {Edit28, Edit29}) {
        e->setFixedSize(80, 40);
        e->setMaxLength(4);
        e->setFont(QFont(QStringLiteral("Verdana"), 12));
    }
    OPCIJA60 = Dodir::dugme(this, QStringLiteral("OPCIJA60"), QStringLiteral("Promeni"), 110, 44);
    OPCIJA60->setAutoDefault(false);
    connect(OPCIJA60, &QPushButton::clicked, this, &StranaDizajna::OPCIJA60Click);
    OPCIJA60T = Dodir::dugme(this, QStringLiteral("OPCIJA60T"), QStringLiteral("T"), 44, 44);
    OPCIJA60T->setAutoDefault(false);
    // If no field holds the on-screen keyboard yet (TASTATURA is 0), it starts on the height field
    // Edit28.
    connect(OPCIJA60T, &QPushButton::clicked, this, [] {
        if (TASTATURA == 0)
            TASTATURA = KOD_EDIT28;
        TFTastatura::otvori();
    });
    // Edit28 is registered with Edit29 as the field after it; Edit29 is registered with 0 in that
    // place.
    Tastatura::registruj(KOD_EDIT28, Edit28, KOD_EDIT29, Tastatura::KlikIUlaz, false);
    Tastatura::registruj(KOD_EDIT29, Edit29, 0, Tastatura::KlikIUlaz, false);
    vel->addWidget(Label62);
    vel->addWidget(Edit28);
    vel->addWidget(Label63);
    vel->addWidget(Edit29);
    vel->addSpacing(12);
    vel->addWidget(OPCIJA60);
    vel->addWidget(OPCIJA60T);
    vel->addStretch(1);
    lay->addLayout(vel);

    Label67 = akcija(this, "Label67", QStringLiteral(" Vrati na default "), [this] { Label67Click(); });
    Dodir::istakni(Label67);
    lay->addWidget(Label67);
    lay->addStretch(1);

    // The samples and the highlight come from IZGLED(), so they are filled only after every
    // control exists.
    osvezi();
}

void StranaDizajna::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    osvezi();
}

void StranaDizajna::osvezi()
{
    istakniOblik(IZGLED().oblik);
    uzorci();
}

void StranaDizajna::istakniOblik(int oblik)
{
    // Only the chosen shape's label gets the dark style; a value that is neither Kvadrat nor Krug
    // leaves both labels plain.
    const QString istaknut = QStringLiteral("background: #515151; color: white;");
    const QString obican = QStringLiteral("background: white; color: black;");
    Label55->setStyleSheet(oblik == Kod::OblikStola::Kvadrat ? istaknut : obican);
    Label56->setStyleSheet(oblik == Kod::OblikStola::Krug ? istaknut : obican);
}

// The samples in the copies' colours and caption font.
void StranaDizajna::uzorci()
{
    const Izgled& iz = IZGLED();
    const auto uzorak = [&](PlocaStola* p, const QString& boja, const QString& tekst) {
        Mapa::PrikazStola pr;
        // A colour text that IzgledStolova::boja cannot read draws the sample white; an unreadable
        // font colour below draws the caption black.
        pr.boja = IzgledStolova::boja(boja).value_or(QColor(Qt::white));
        pr.natpis = tekst;
        p->primeni(pr);
        // An empty font name or a size of 0 or less falls back to FONT_IME and FONT_VELICINA, the
        // same fallbacks Label64Click uses for the dialog's starting font.
        QFont f(iz.fontIme.isEmpty() ? FONT_IME : iz.fontIme);
        f.setPointSize(iz.fontVelicina > 0 ? iz.fontVelicina : FONT_VELICINA);
        // The samples always show the caption, whatever shape is chosen.
        p->postaviIzgled(iz.oblik == Kod::OblikStola::Krug ? iz.oblik : Kod::OblikStola::Kvadrat, f,
                         IzgledStolova::boja(iz.fontBoja).value_or(QColor(Qt::black)));
    };
    uzorak(S180, iz.slobodna, QStringLiteral("Sto 1"));
    uzorak(S181, iz.slobodna, QStringLiteral("Sto 2"));
    uzorak(S182, iz.zauzeta, QStringLiteral("Marko"));
}

void StranaDizajna::Label55Click()
{
    // The highlight changes at once, before the write; whether the write succeeded is shown by
    // Ekran::prikazi.
    istakniOblik(Kod::OblikStola::Kvadrat);
    Ekran::prikazi(postaviOblik(DM->veza(), Kod::OblikStola::Kvadrat), this);
}

void StranaDizajna::Label56Click()
{
    istakniOblik(Kod::OblikStola::Krug);
    Ekran::prikazi(postaviOblik(DM->veza(), Kod::OblikStola::Krug), this);
}

void StranaDizajna::S180Click()
{
    const std::optional<QColor> c = izaberiBoju(S180->boja(), this);
    if (!c)
        return;
    // The record is changed and the samples redrawn before the write, so the page shows the new
    // colour even when storing it fails.
    IZGLED().slobodna = tekstBoje(*c);
    uzorci();
    Ekran::prikazi(postaviSlobodnu(DM->veza(), IZGLED().slobodna), this);
}

void StranaDizajna::S182Click()
{
    const std::optional<QColor> c = izaberiBoju(S182->boja(), this);
    if (!c)
        return;
    IZGLED().zauzeta = tekstBoje(*c);
    uzorci();
    Ekran::prikazi(postaviZauzetu(DM->veza(), IZGLED().zauzeta), this);
}

void StranaDizajna::Label64Click()
{
    Izgled& iz = IZGLED();
    QFont f(iz.fontIme.isEmpty() ? FONT_IME : iz.fontIme);
    f.setPointSize(iz.fontVelicina > 0 ? iz.fontVelicina : FONT_VELICINA);
    const std::optional<FontIBoja> izbor =
        izaberiFont(FontIBoja{f, IzgledStolova::boja(iz.fontBoja).value_or(QColor(Qt::black))}, this);
    if (!izbor)
        return;
    iz.fontIme = izbor->font.family();
    iz.fontBoja = tekstBoje(izbor->boja);
    // QFont::pointSize() is -1 for a font sized in pixels, which falls back to FONT_VELICINA.
    // Sizes are then kept within 1..127, so a chosen 200 is stored as 127.
    iz.fontVelicina = std::clamp(izbor->font.pointSize() > 0 ? izbor->font.pointSize() : FONT_VELICINA, 1, 127);
    uzorci();
    Ekran::prikazi(postaviFont(DM->veza(), iz.fontIme, iz.fontBoja, iz.fontVelicina), this);
}

void StranaDizajna::velicina(int sirina, int visina)
{
    QString greska;
    // The size is written to the settings file, not the database. Only a failure is reported; a
    // success shows nothing, and the samples keep their fixed size.
    if (!postaviVelicinu(Putanje::iniFajl(), sirina, visina, &greska))
        Poruke::greska(greska, this);
}

void StranaDizajna::Label61Click()
{
    velicina(VELICINA, VELICINA);
}

void StranaDizajna::OPCIJA60Click()
{
    bool okV = false, okS = false;
    // Edit28 holds the height and Edit29 the width, while velicina takes the width first. For
    // example, "80" and "20" is refused because 20 is below 21, and "2500" (the fields allow four
    // digits) is refused as above 2000.
    const int visina = Edit28->text().trimmed().toInt(&okV);
    const int sirina = Edit29->text().trimmed().toInt(&okS);
    if (!okV || !okS || visina < NAJMANJA || sirina < NAJMANJA || visina > NAJVECA || sirina > NAJVECA) {
        Poruke::upozori(QStringLiteral("Veličina stola je ceo broj od %1 do %2.").arg(NAJMANJA).arg(NAJVECA), this);
        return;
    }
    velicina(sirina, visina);
}

void StranaDizajna::Label67Click()
{
    // The size goes back to the default in the settings file, and the font and both colours go
    // back to their defaults in memory before vratiNaDefault writes to the database.
    velicina(VELICINA, VELICINA);
    Izgled& iz = IZGLED();
    iz.fontIme = FONT_IME;
    iz.fontBoja = FONT_BOJA;
    iz.fontVelicina = FONT_VELICINA;
    iz.slobodna = SLOBODNA;
    iz.zauzeta = ZAUZETA;
    uzorci();
    Ekran::prikazi(vratiNaDefault(DM->veza()), this);
}
