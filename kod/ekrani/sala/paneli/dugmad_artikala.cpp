/*
 * Builds and runs the article buttons for two cards. Each card has GRUPA group buttons and one
 * stacked page per group; a page's PO_GRUPI buttons are created the first time it is shown, placed
 * by the design coordinates in DugmadMapa and scaled to the page. RezimDugmadi holds the mode: in
 * sale (dugmeUnos 0) a tap emits the button's article, in definition (1) taps insert or remove
 * picture files and double-taps ask for an assignment, and in clearing (2) a double-tap clears a
 * button. ucitaj reads captions, articles and group names through DugmadPosao. Every write goes to
 * the database first, and local state changes only when it succeeds.
 */
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"

#include "kod/baza/baza.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

namespace DugmadMapa {

namespace {
// Design x of each column and y of each row, in pixels at design size; every button is SIRINA by
// VISINA at those places.
constexpr int LEVO[KOLONA] = {6, 112, 218, 324, 429, 536, 642};
constexpr int GORE[REDOVA] = {4, 72, 140, 208, 276};
constexpr int SIRINA = 100, VISINA = 55;
// Design places of the group-name pop-up: x is chosen by (grupa-1)/4 and y by (grupa-1)%4.
constexpr int PANEL_LEVO[6] = {370, 510, 630, 750, 590, 700};
constexpr int PANEL_GORE[4] = {10, 80, 150, 250};
} // namespace

// Slots fill column by column, top to bottom. With five rows, slot 7 gives column (7-1)/5 = 1 and
// row (7-1)%5 = 1, so it sits at (112, 72). A slot outside 1..PO_GRUPI gives an empty rect.
QRect geometrija(int slot)
{
    if (slot < 1 || slot > PO_GRUPI)
        return {};
    return QRect(LEVO[(slot - 1) / REDOVA], GORE[(slot - 1) % REDOVA], SIRINA, VISINA);
}

// The last column's right edge plus the first left margin again, so the margins match on both
// sides. With the listed values the page is 642+100+6 = 748 wide and 276+55+4 = 335 high.
QSize velicinaStrane()
{
    return QSize(LEVO[KOLONA - 1] + SIRINA + LEVO[0], GORE[REDOVA - 1] + VISINA + GORE[0]);
}

// For example, group 6 gets PANEL_LEVO[1] = 510 and PANEL_GORE[1] = 80. A group out of range gives
// the null point.
QPoint mestoPanelaGrupe(int grupa)
{
    if (grupa < 1 || grupa > GRUPA)
        return {};
    return QPoint(PANEL_LEVO[(grupa - 1) / 4], PANEL_GORE[(grupa - 1) % 4]);
}

QString imeDugmeta(int dugme)
{
    return QStringLiteral("SpeedButton") + QString::number(dugme);
}

// The picture file is named after the button, so each button has exactly one picture path.
QString slikaDugmeta(int dugme)
{
    return Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\IMAGES\\") + imeDugmeta(dugme) + QStringLiteral(".png"));
}

// Tries pixel sizes from the font's size down to 9. At each size it keeps one line if the text
// fits, otherwise, when two lines are allowed, it tries the best split. If nothing fits even at 9,
// the text is elided on one line. A font set in points has pixelSize -1, so only size 9 is tried.
Natpis uklopi(const QString& tekst, QFont font, int sirina, bool dvaReda)
{
    QFontMetrics fm(font);
    for (int px = std::max(font.pixelSize(), 9); px >= 9; --px) {
        font.setPixelSize(px);
        fm = QFontMetrics(font);
        if (fm.horizontalAdvance(tekst) <= sirina)
            return {font, tekst};
        if (!dvaReda)
            continue;
        // The blank that leaves the longer line shortest.
        int najbolja = -1;
        int najsira = 0;
        // Every blank is tried, and the split whose wider half is narrowest wins. "Coca Cola Zero"
        // compares "Coca" / "Cola Zero" with "Coca Cola" / "Zero".
        for (qsizetype i = tekst.indexOf(u' '); i >= 0; i = tekst.indexOf(u' ', i + 1)) {
            const int w = std::max(fm.horizontalAdvance(tekst.left(i)), fm.horizontalAdvance(tekst.mid(i + 1)));
            if (najbolja < 0 || w < najsira) {
                najbolja = int(i);
                najsira = w;
            }
        }
        if (najbolja >= 0 && najsira <= sirina)
            return {font, tekst.left(najbolja) + QLatin1Char('\n') + tekst.mid(najbolja + 1)};
    }
    // fm is left at the last size tried, 9, so the elided text is measured at that size.
    return {font, fm.elidedText(tekst, Qt::ElideRight, sirina)};
}

} // namespace DugmadMapa

using DugmadMapa::Karta;

// ---------------------------------------------------------------- modes

const QString RezimDugmadi::STALNO_UPUTSTVO =
    QStringLiteral("Dupli klik na polje da ubacite artikal ili proizvod za prodaju");

namespace {
// The mode name and instruction the definition page shows.
void prikazi(RezimDugmadi& r, const QString& naziv, const QColor& boja, const QString& uputstvo)
{
    r.naziv = naziv;
    r.boja = boja;
    r.uputstvo = uputstvo;
}
// The plain definition look: no mode name, an invalid colour and the standing instruction.
void stalno(RezimDugmadi& r)
{
    prikazi(r, QString(), QColor(), RezimDugmadi::STALNO_UPUTSTVO);
}
} // namespace

// Toggles between definition (1) and clearing (2), and always turns picture insertion off. In sale
// mode (0) it does nothing.
void RezimDugmadi::ponistiDugme()
{
    if (dugmeUnos == 1) {
        prikazi(*this, QStringLiteral("Poništi dugme"), Qt::red, QStringLiteral("Dupli klik na dugme da se poništi"));
        dugmeUnos = 2;
        slikaUbaci = 0;
    } else if (dugmeUnos == 2) {
        stalno(*this);
        dugmeUnos = 1;
        slikaUbaci = 0;
    }
}

// Toggles picture insertion on and off and ends in definition mode. While removal (2) is active
// the press is ignored.
void RezimDugmadi::ubaciSliku()
{
    if (slikaUbaci == 0) {
        prikazi(*this, QStringLiteral("Ubaci sliku"), Qt::green, QStringLiteral("Levi klik na polje, izaberite sliku, Open"));
        slikaUbaci = 1;
    } else if (slikaUbaci == 1) {
        stalno(*this);
        slikaUbaci = 0;
    } else {
        return;
    }
    dugmeUnos = 1;
}

// From no picture mode or insertion it switches to removal; a second press returns to the plain
// definition look.
void RezimDugmadi::skloniSliku()
{
    if (slikaUbaci == 0 || slikaUbaci == 1) {
        prikazi(*this, QStringLiteral("Skini sliku"), Qt::red, QStringLiteral("Levi klik na polje da uklonite sliku"));
        slikaUbaci = 2;
        dugmeUnos = 1;
    } else if (slikaUbaci == 2) {
        stalno(*this);
        slikaUbaci = 0;
    }
}

void RezimDugmadi::definisanje()
{
    dugmeUnos = 1;
    slikaUbaci = 0;
    stalno(*this);
}

// Resets the texts and picture mode through definisanje, then leaves definition for sale.
void RezimDugmadi::prodaja()
{
    definisanje();
    dugmeUnos = 0;
}

// ---------------------------------------------------------------- widget

namespace {

// An article button: its caption (text()) stays as stored and is drawn to
// fit the button, never cut at both ends.
class DugmeArtikla : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The caption is fitted only when painting, so text() keeps the stored caption. Two lines are
    // allowed only without an icon, because the icon takes the space above the text.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton o;
        initStyleOption(&o);
        const bool slika = !o.icon.isNull();
        const DugmadMapa::Natpis n = DugmadMapa::uklopi(o.text, o.font, width() - 8, !slika);
        o.text = n.tekst;
        o.font = n.font;
        p.drawComplexControl(QStyle::CC_ToolButton, o);
    }
};

// A group page: its 35 buttons at the design places, scaled to the page.
class StranaGrupe : public QWidget {
public:
    explicit StranaGrupe(QWidget* parent) : QWidget(parent) {}
    QVector<QToolButton*> dugmad;   // slot 1..35 at index 0..34

    // The scale is the smaller of the two ratios, so the design keeps its shape. A page not yet
    // laid out (size 0) is skipped. The font is 11 px scaled but at least 12, and the icon gets
    // the button height minus the font and 10 px, but at least 16.
    void rasporedi()
    {
        const QSize dizajn = DugmadMapa::velicinaStrane();
        const double s = std::min(width() / double(dizajn.width()), height() / double(dizajn.height()));
        if (s <= 0)
            return;
        QFont f(QStringLiteral("Microsoft Sans Serif"));
        f.setPixelSize(std::max(12, int(11 * s + 0.5)));
        for (int i = 0; i < dugmad.size(); ++i) {
            const QRect g = DugmadMapa::geometrija(i + 1);
            QToolButton* b = dugmad[i];
            b->setGeometry(QRect(int(g.x() * s), int(g.y() * s), int(g.width() * s), int(g.height() * s)));
            b->setFont(f);
            const int ikona = std::max(16, b->height() - f.pixelSize() - 10);
            b->setIconSize(QSize(b->width() - 8, ikona));
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        rasporedi();
    }
};

// Each table is indexed by the card number k, which the constructor turns into Karta(k).
const char* const IME_KARTE[2] = {"Pice", "Hrana"};
const char* const IME_GRUPA[2] = {"PICE", "HRANA"};
const char* const IME_BELEZNICE[2] = {"Notebook3", "Notebook5"};
const char* const IME_NASLOVA[2] = {"Label27", "Label29"};
const char* const NASLOV[2] = {"Karta pica - ", "Jelovnik - "};

} // namespace

DugmadArtikala::DugmadArtikala(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DugmadArtikala"));
    // Both vectors have BROJ_DUGMADI+1 entries, so a button number indexes them directly and entry
    // 0 is never used. An m_dugmad entry stays null until its page is built.
    m_stanje.resize(DugmadMapa::BROJ_DUGMADI + 1);
    m_dugmad.fill(nullptr, DugmadMapa::BROJ_DUGMADI + 1);
    // A replaceable picker: dodir calls it and treats an empty result as a cancel.
    izaberiSliku = [](QWidget* roditelj) {
        return QFileDialog::getOpenFileName(roditelj, QString(), QString(),
                                            QStringLiteral("PNG (*.png)"));
    };

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    m_karte = new QStackedWidget(this);
    m_karte->setObjectName(QStringLiteral("Notebook2"));
    glavni->addWidget(m_karte);

    for (int k = 0; k < 2; ++k) {
        auto* strana = new QWidget(m_karte);
        strana->setObjectName(QLatin1String(IME_KARTE[k]));
        auto* v = new QVBoxLayout(strana);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(4);
        m_naslov[k] = new QLabel(strana);
        m_naslov[k]->setObjectName(QLatin1String(IME_NASLOVA[k]));
        QFont nf = m_naslov[k]->font();
        nf.setPixelSize(18);
        nf.setBold(true);
        m_naslov[k]->setFont(nf);
        v->addWidget(m_naslov[k]);

        auto* grid = new QGridLayout;
        grid->setSpacing(3);
        m_grupeDugmad[k].fill(nullptr, DugmadMapa::GRUPA + 1);
        // Group buttons sit in a grid six wide: group 8 lands on row 1, column 1. A click shows
        // that group.
        for (int g = 1; g <= DugmadMapa::GRUPA; ++g) {
            auto* b = new QPushButton(strana);
            b->setObjectName(QLatin1String(IME_GRUPA[k]) + QString::number(g));
            b->setMinimumHeight(44);
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            QFont gf = b->font();
            gf.setPixelSize(14);
            b->setFont(gf);
            b->setFocusPolicy(Qt::NoFocus);
            const Karta karta = Karta(k);
            connect(b, &QPushButton::clicked, this, [this, karta, g] { prikaziGrupu(karta, g); });
            // A double-click on the first food group reloads the food group names (see
            // eventFilter).
            if (k == int(Karta::Hrana) && g == 1)
                b->installEventFilter(this);
            grid->addWidget(b, (g - 1) / 6, (g - 1) % 6);
            m_grupeDugmad[k][g] = b;
        }
        v->addLayout(grid);

        m_grupeStrane[k] = new QStackedWidget(strana);
        m_grupeStrane[k]->setObjectName(QLatin1String(IME_BELEZNICE[k]));
        // Pages start with no buttons; izgradiStranu fills each one once.
        for (int g = 1; g <= DugmadMapa::GRUPA; ++g) {
            // an empty page until it is first shown
            auto* s = new StranaGrupe(m_grupeStrane[k]);
            m_grupeStrane[k]->addWidget(s);
        }
        v->addWidget(m_grupeStrane[k], 1);
        m_karte->addWidget(strana);
    }

    // The group-name pop-up of the definition mode.
    m_panel55 = new QFrame(this);
    m_panel55->setObjectName(QStringLiteral("Panel55"));
    m_panel55->setFrameShape(QFrame::Box);
    m_panel55->setAutoFillBackground(true);
    auto* p = new QVBoxLayout(m_panel55);
    auto* zatvori = new QPushButton(QStringLiteral("Ime grupe"), m_panel55);
    zatvori->setObjectName(QStringLiteral("Label124"));
    zatvori->setFlat(true);
    connect(zatvori, &QPushButton::clicked, m_panel55, &QWidget::hide);
    m_edit15 = new QLineEdit(m_panel55);
    m_edit15->setObjectName(QStringLiteral("Edit15"));
    // Limits a typed group name to the same length the caption constant allows.
    m_edit15->setMaxLength(DugmadMapa::NATPIS);
    m_edit15->setMinimumHeight(40);
    auto* sacuvaj = new QPushButton(QStringLiteral("Potvrdi"), m_panel55);
    sacuvaj->setObjectName(QStringLiteral("OPCIJA37"));
    sacuvaj->setMinimumHeight(44);
    // Typed on the on-screen keyboard as well: a tap makes it the keys'
    // field, and the keyboard's last "Enter" confirms as "Potvrdi" does.
    Tastatura::registruj(KOD_IME_GRUPE, m_edit15);
    connect(m_edit15, &QLineEdit::textEdited, this, &DugmadArtikala::imeGrupePromenjeno);
    connect(m_edit15, &QLineEdit::returnPressed, this, [this] { sacuvajImeGrupe(m_edit15->text()); });
    connect(sacuvaj, &QPushButton::clicked, this, [this] { sacuvajImeGrupe(m_edit15->text()); });
    p->addWidget(zatvori);
    p->addWidget(m_edit15);
    p->addWidget(sacuvaj);
    m_panel55->resize(220, 150);
    m_panel55->hide();

    // The widget starts in sale mode, so the first taps sell.
    m_rezim.prodaja();
}

void DugmadArtikala::prodaja()
{
    m_rezim.prodaja();
    m_panel55->hide();
}

// Every state is reset first, so a button missing from the read ends up blank. Only buttons
// already built are refreshed, and the visible page is built if it was not yet.
void DugmadArtikala::ucitaj(const QSqlDatabase& db)
{
    m_db = db;
    for (Stanje& s : m_stanje)
        s = Stanje();
    for (const DugmadPosao::Dugme& d : DugmadPosao::ucitaj(db))
        m_stanje[d.rbr] = {d.natpis, d.sifraArtikla};
    for (int k = 0; k < 2; ++k) {
        m_grupe[k] = DugmadPosao::grupe(db, Karta(k));
        for (int g = 1; g <= DugmadMapa::GRUPA; ++g)
            m_grupeDugmad[k][g]->setText(m_grupe[k][g - 1]);
        m_naslov[k]->setText(naslov(Karta(k)));
    }
    for (int n = 1; n <= DugmadMapa::BROJ_DUGMADI; ++n)
        if (m_dugmad[n]) {
            osveziDugme(n);
            postaviSliku(n);
        }
    if (isVisible())
        izgradiStranu(m_karta, m_grupa[int(m_karta)]);
}

int DugmadArtikala::grupa(Karta karta) const
{
    return m_grupa[int(karta)];
}

QString DugmadArtikala::naslov(Karta karta) const
{
    const int k = int(karta);
    // value() gives an empty name when the group list is shorter than the selected group.
    return QLatin1String(NASLOV[k]) + m_grupe[k].value(m_grupa[k] - 1);
}

QString DugmadArtikala::natpisDugmeta(int dugme) const
{
    return dugme >= 1 && dugme <= DugmadMapa::BROJ_DUGMADI ? m_stanje[dugme].natpis : QString();
}

int DugmadArtikala::artikalDugmeta(int dugme) const
{
    return dugme >= 1 && dugme <= DugmadMapa::BROJ_DUGMADI ? m_stanje[dugme].artikal : 0;
}

bool DugmadArtikala::imaSliku(int dugme) const
{
    return dugme >= 1 && dugme <= DugmadMapa::BROJ_DUGMADI && m_dugmad[dugme]
           && !m_dugmad[dugme]->icon().isNull();
}

// A page counts as built once it holds its buttons.
bool DugmadArtikala::stranaIzgradjena(Karta karta, int grupa) const
{
    const auto* s = static_cast<StranaGrupe*>(m_grupeStrane[int(karta)]->widget(grupa - 1));
    return s && !s->dugmad.isEmpty();
}

// Builds the page that holds the button first, so the widget exists. The result is null only when
// mesto finds no place for the number.
QToolButton* DugmadArtikala::dugmeWidget(int dugme)
{
    const auto m = DugmadMapa::mesto(dugme);
    if (!m)
        return nullptr;
    izgradiStranu(m->karta, m->grupa);
    return m_dugmad[dugme];
}

QPushButton* DugmadArtikala::grupaWidget(Karta karta, int grupa)
{
    return grupa >= 1 && grupa <= DugmadMapa::GRUPA ? m_grupeDugmad[int(karta)][grupa] : nullptr;
}

void DugmadArtikala::prikaziKartu(Karta karta)
{
    m_karta = karta;
    m_karte->setCurrentIndex(int(karta));
    m_panel55->hide();
    if (isVisible())
        izgradiStranu(karta, m_grupa[int(karta)]);
    emit stranaPromenjena(karta, m_grupa[int(karta)]);
}

// In definition mode the name pop-up appears at its design place, clamped inside the widget. For
// group 3 at (370, 150) in a 500-wide widget, a 220-wide panel gets x = min(370, 280) = 280.
void DugmadArtikala::prikaziGrupu(Karta karta, int grupa)
{
    if (grupa < 1 || grupa > DugmadMapa::GRUPA)
        return;
    const int k = int(karta);
    m_karta = karta;
    m_grupa[k] = grupa;
    m_karte->setCurrentIndex(k);
    if (m_rezim.dugmeUnos == 1) {
        const QPoint dizajn = DugmadMapa::mestoPanelaGrupe(grupa);
        m_panel55->move(std::min(dizajn.x(), std::max(0, width() - m_panel55->width())),
                        std::min(dizajn.y(), std::max(0, height() - m_panel55->height())));
        m_panel55->show();
        m_panel55->raise();
    } else {
        m_panel55->hide();
    }
    m_naslov[k]->setText(naslov(karta));
    izgradiStranu(karta, grupa);
    m_grupeStrane[k]->setCurrentIndex(grupa - 1);
    // The name field follows the shown group, and listeners get its name as if it had been typed.
    postaviImeGrupe(m_grupeDugmad[k][grupa]->text());
    emit imeGrupePromenjeno(m_grupeDugmad[k][grupa]->text());
    emit stranaPromenjena(karta, grupa);
}

// Sale mode only reports the article. Clearing mode ignores single taps. In definition mode:
// insertion loads the chosen PNG, creates the folder and saves it at the button's path; removal
// deletes that file, and a file that is already missing counts as removed.
void DugmadArtikala::dodir(int dugme)
{
    if (dugme < 1 || dugme > DugmadMapa::BROJ_DUGMADI)
        return;
    if (m_rezim.dugmeUnos == 0) {
        emit artikalIzabran(dugme, m_stanje[dugme].artikal);
        return;
    }
    if (m_rezim.dugmeUnos != 1)
        return;
    const QString fajl = DugmadMapa::slikaDugmeta(dugme);
    if (m_rezim.slikaUbaci == 1) {
        const QString izabran = izaberiSliku ? izaberiSliku(this) : QString();
        if (izabran.isEmpty())
            return;
        QImage slika;
        if (!slika.load(izabran, "PNG")) {
            Poruke::greska(QStringLiteral("Slika \"%1\" nije PNG ili se ne može pročitati.").arg(izabran), this);
            return;
        }
        QDir().mkpath(QFileInfo(fajl).absolutePath());
        if (!slika.save(fajl, "PNG")) {
            Poruke::greska(QStringLiteral("Slika se ne može sačuvati: %1").arg(fajl), this);
            return;
        }
        if (QToolButton* b = dugmeWidget(dugme))
            b->setIcon(QIcon(QPixmap::fromImage(slika)));
    } else if (m_rezim.slikaUbaci == 2) {
        if (QFile::exists(fajl) && !QFile::remove(fajl)) {
            Poruke::greska(QStringLiteral("Slika se ne može ukloniti: %1").arg(fajl), this);
            return;
        }
        if (QToolButton* b = dugmeWidget(dugme))
            b->setIcon(QIcon());
    }
}

// Definition mode only asks for an assignment through a signal. Clearing mode clears the button in
// the database and blanks it locally only after that succeeds.
void DugmadArtikala::dvostrukiDodir(int dugme)
{
    if (dugme < 1 || dugme > DugmadMapa::BROJ_DUGMADI)
        return;
    if (m_rezim.dugmeUnos == 1) {
        emit dodelaZatrazena(dugme);
    } else if (m_rezim.dugmeUnos == 2) {
        const Baza::Ishod i = DugmadPosao::ocisti(m_db, dugme);
        Ekran::prikazi(i, this);
        if (!i)
            return;
        m_stanje[dugme] = Stanje();
        osveziDugme(dugme);
        emit dugmeOcisceno(dugme);
    }
}

// The stored caption is the one DugmadPosao returns, not one built here. False for a number out of
// range or a failed write.
bool DugmadArtikala::dodeliArtikal(int dugme, int sifraArtikla)
{
    if (dugme < 1 || dugme > DugmadMapa::BROJ_DUGMADI)
        return false;
    const DugmadPosao::Upis d = DugmadPosao::dodeli(m_db, dugme, sifraArtikla);
    Ekran::prikazi(d.ishod, this);
    if (!d.ishod)
        return false;
    m_stanje[dugme] = {d.natpis, sifraArtikla};
    osveziDugme(dugme);
    emit dugmeDodeljeno(dugme, sifraArtikla);
    return true;
}

// Renames the group currently shown on the current card. The name kept is the one the database
// write returns, which may differ from the typed text.
void DugmadArtikala::sacuvajImeGrupe(const QString& naziv)
{
    const int k = int(m_karta);
    const int g = m_grupa[k];
    const DugmadPosao::Upis u = DugmadPosao::preimenujGrupu(m_db, m_karta, g, naziv);
    Ekran::prikazi(u.ishod, this);
    if (!u.ishod)
        return;
    const QString& sacuvano = u.natpis;
    m_grupe[k][g - 1] = sacuvano;
    m_grupeDugmad[k][g]->setText(sacuvano);
    m_naslov[k]->setText(naslov(m_karta));
    emit grupaPreimenovana(m_karta, g, sacuvano);
}

// The text is set only when it differs, so a name being typed is not rewritten under the cursor.
void DugmadArtikala::postaviImeGrupe(const QString& naziv)
{
    if (m_edit15->text() != naziv)
        m_edit15->setText(naziv);
}

void DugmadArtikala::ucitajGrupeHrane()
{
    const int k = int(Karta::Hrana);
    if (!Ekran::citaj(this, [&] { m_grupe[k] = DugmadPosao::grupe(m_db, Karta::Hrana); }))
        return;
    for (int g = 1; g <= DugmadMapa::GRUPA; ++g)
        m_grupeDugmad[k][g]->setText(m_grupe[k][g - 1]);
}

// Returning false for the food group lets the button handle its own double-click too. For an
// article button outside sale mode, the double-click is consumed here.
bool DugmadArtikala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == m_grupeDugmad[int(Karta::Hrana)][1]) {
            ucitajGrupeHrane();
            return false;
        }
        const int n = o->property("dugme").toInt();
        if (n > 0 && m_rezim.dugmeUnos != 0) {
            dvostrukiDodir(n);
            return true;   // no second click in the definition modes
        }
    }
    return QWidget::eventFilter(o, e);
}

void DugmadArtikala::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    izgradiStranu(m_karta, m_grupa[int(m_karta)]);
}

// Runs once per page: a missing page or one that already has buttons returns at once. The "dugme"
// property is what eventFilter reads to find the button's number.
void DugmadArtikala::izgradiStranu(Karta karta, int grupa)
{
    auto* s = static_cast<StranaGrupe*>(m_grupeStrane[int(karta)]->widget(grupa - 1));
    if (!s || !s->dugmad.isEmpty())
        return;
    s->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(IME_BELEZNICE[int(karta)])).arg(grupa));
    for (int slot = 1; slot <= DugmadMapa::PO_GRUPI; ++slot) {
        const int n = DugmadMapa::dugme(karta, grupa, slot);
        auto* b = new DugmeArtikla(s);
        b->setObjectName(DugmadMapa::imeDugmeta(n));
        b->setProperty("dugme", n);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, n] { dodir(n); });
        s->dugmad.append(b);
        m_dugmad[n] = b;
        osveziDugme(n);
        postaviSliku(n);
        b->show();
    }
    s->rasporedi();
}

void DugmadArtikala::osveziDugme(int dugme)
{
    if (QToolButton* b = m_dugmad[dugme])
        b->setText(m_stanje[dugme].natpis);
}

// A button with no picture file, or with a file that does not load, keeps the icon it has.
void DugmadArtikala::postaviSliku(int dugme)
{
    QToolButton* b = m_dugmad[dugme];
    if (!b)
        return;
    const QString fajl = DugmadMapa::slikaDugmeta(dugme);
    QPixmap slika;
    // a button without a picture file keeps the picture it has
    if (QFileInfo::exists(fajl) && slika.load(fajl, "PNG"))
        b->setIcon(QIcon(slika));
}
