/*
 * Builds and runs the table-arrangement side of TFRacun. izgradiRaspored creates the decoration
 * panels, the arrangement toolbox P51 (lobby buttons, lobby list, panel and table controls,
 * position strip) and the background picture strip Image10, and wires every control to a handler
 * in this file. Arranging is gated in two steps: Image7Click sets NAMESTI_STO_POM after an
 * administrator check, then OPCIJA16Click toggles POMERI, which lets Premestac drag and resize,
 * and on finishing writes every geometry through WRITECONTROLPLACEMENT. Lobby assignments,
 * descriptions and visibility go through Raspored calls on DM's connection, and STANJE() carries
 * the chosen table, the picture number and the mode between handlers.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/raspored/platno_crtanja.h"
#include "kod/posao/raspored/izgled_stolova_posao.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "kod/posao/raspored/raspored_posao.h"

#include <QListWidget>

#include <algorithm>
#include <QPointer>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Table look, arrangement of the map, lobbies, background pictures

namespace {

// Keyboard codes of the toolbox's fields.
constexpr int KOD_EDIT12 = 43203;
constexpr int KOD_STO_EDIT = 43204;

// A tile or a decoration panel shown under the arrangement toolbox would
// seem not to appear (a new site's first tiles and panels stand where the
// toolbox opens): the toolbox goes to the other side of the floor, and
// where the floor is too narrow for both, the tile or panel goes beside it.
void izvanKutije(QWidget* kutija, QWidget* ploca)
{
    // A hidden toolbox, or one that does not overlap the component, is left where it is.
    if (!kutija->isVisible() || !kutija->geometry().intersects(ploca->geometry()))
        return;
    const int sirina = kutija->parentWidget()->width();
    // A component whose centre is in the left half sends the toolbox to the right edge, and the
    // reverse: with a floor 1000 wide, a 560-wide toolbox and a tile centred at x 200, the toolbox
    // moves to x 440.
    const bool levo = ploca->geometry().center().x() < sirina / 2;
    kutija->move(levo ? std::max(0, sirina - kutija->width()) : 0, kutija->y());
    // Still overlapping means the floor is too narrow for both; the component then goes just left
    // of the toolbox (not below x 0) or just right of it.
    if (kutija->geometry().intersects(ploca->geometry()))
        ploca->move(levo ? std::max(0, kutija->x() - ploca->width()) : kutija->geometry().right() + 1, ploca->y());
}

// Dragging and resizing a tile or a panel while the map is being arranged:
// Shift held resizes (never below 21 pixels), otherwise the component moves
// with the pointer.
class Premestac : public QObject {
public:
    // Parented to the form, so one filter lives as long as the form and can serve every tile,
    // panel and the toolbox.
    explicit Premestac(QObject* roditelj) : QObject(roditelj) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // A press only captures the widget while arranging is on; at other times m_w stays
            // null and moves are ignored.
            if (STANJE().POMERI == 1) {
                m_w = w;
                // Global coordinates keep the drag delta correct while the widget itself moves
                // under the pointer.
                m_poslednja = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            }
            break;
        case QEvent::MouseMove:
            if (m_w == w) {
                auto* m = static_cast<QMouseEvent*>(e);
                const QPoint sad = m->globalPosition().toPoint();
                if (m->modifiers() & Qt::ShiftModifier) {
                    w->setCursor(Qt::SizeFDiagCursor);
                    // The pointer's position inside the widget becomes the new size: at (150, 15)
                    // the width becomes 150 while the height stays, since 15 is not above 20.
                    const QPoint u = m->position().toPoint();
                    w->resize(u.x() > 20 ? u.x() : w->width(), u.y() > 20 ? u.y() : w->height());
                } else {
                    w->setCursor(Qt::SizeAllCursor);
                    // Moving by the difference since the last event, then storing the new point,
                    // keeps the widget at the same offset from the pointer.
                    w->move(w->pos() + (sad - m_poslednja));
                    m_poslednja = sad;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_w == w) {
                w->setCursor(Qt::PointingHandCursor);
                m_w = nullptr;
            }
            break;
        default:
            break;
        }
        // The event always passes on, so the component's own tap handlers still run after a drag
        // or resize.
        return false;
    }

private:
    // QPointer turns null if the captured widget is destroyed mid-drag, so the next comparison
    // cannot match a dead object.
    QPointer<QWidget> m_w;
    QPoint m_poslednja;
};

// The strip's pointer and wheel.
class DogadjajiTrake : public QObject {
public:
    DogadjajiTrake(TFRacun* f, QObject* roditelj) : QObject(roditelj), m_f(f) {}

    // Any release is consumed, though only the left button advances the picture; wheel down goes
    // to the next picture and wheel up to the previous one.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                m_f->Image10Click();
            return true;
        case QEvent::Wheel:
            if (static_cast<QWheelEvent*>(e)->angleDelta().y() < 0)
                m_f->Image10Click();
            else
                m_f->Image10MouseWheelUp();
            return true;
        case QEvent::Enter:
            // Entering starts Timer4 and leaving stops it; pozadinskiMeni stops it too before the
            // menu opens.
            m_f->Timer4->start();
            break;
        case QEvent::Leave:
            m_f->Timer4->stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TFRacun* m_f;
};

// The position strip's fixed points 1688..1705 in the order of the places
// they put the toolbox, by rows of six.
const int TACKE[] = {1693, 1692, 1691, 1688, 1689, 1690, 1694, 1695, 1696,
                     1697, 1698, 1699, 1700, 1701, 1702, 1703, 1704, 1705};

// Buttons take no focus and are never default, so a tap does not steal the cursor from Edit12 or
// STO_Edit or fire on Enter.
QPushButton* malo(QWidget* r, const QString& ime, const QString& tekst, int sirina = 44, int visina = 40)
{
    QPushButton* b = Dodir::dugme(r, ime, tekst, sirina, visina);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("font: bold 10pt 'Verdana';"));
    return b;
}

void sakrijPanel(QWidget* f, const char* ime)
{
    // A panel absent from the form is silently ignored.
    if (auto* w = f->findChild<QWidget*>(QString::fromLatin1(ime)))
        w->hide();
}

// The number after the first letter of a name ("P12" -> 12), 0 when none.
int brojIzImena(const QString& ime)
{
    // A name without a number after its first character, such as "P" or an empty field, gives 0.
    bool ok = false;
    const int n = ime.trimmed().mid(1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void TFRacun::izgradiRaspored()
{
    // One shared filter serves every tile, every panel and P51.
    auto* premestac = new Premestac(this);
    for (int n = 1; n <= Mapa::BROJ_STOLOVA; ++n)
        Lounge1->ploca(n)->installEventFilter(premestac);

    // Decoration panels, hidden until their lobby shows them.
    for (int k = 1; k <= Raspored::BROJ_PANELA; ++k) {
        QWidget* p = panel(Lounge1, QStringLiteral("P%1").arg(k).toLatin1().constData(),
                           QStringLiteral("background: #d9d2c5; border: 1px solid #9a8f7d;"));
        // Ten panels per row, each 40 px further: panel 1 at (20, 20), panel 11 at (20, 60), panel
        // 12 at (60, 60), all 150 by 100 until positions are read.
        p->setGeometry(20 + (k - 1) % 10 * 40, 20 + (k - 1) / 10 * 40, 150, 100);
        p->hide();
        p->installEventFilter(premestac);
        Dodir::klik(p, [this, k] { P1Click(k); });
        P[k] = p;
        // Only panels 1 to 5 carry a picture label H[k], covering the whole panel; a tap on the
        // picture calls Image1Click rather than P1Click.
        if (k <= 5) {
            H[k] = natpis(p, QStringLiteral("H%1").arg(k).toLatin1().constData());
            H[k]->setGeometry(p->rect());
            H[k]->setScaledContents(true);
            Dodir::klik(H[k], [this] { Image1Click(); });
        }
    }

    // The arrangement toolbox.
    P51 = panel(Lounge1, "P51", QStringLiteral("#P51 { background: #f4f4f4; border: 2px solid #7a7a7a; }"));
    P51->installEventFilter(premestac);
    auto* kutija = new QVBoxLayout(P51);
    kutija->setContentsMargins(6, 6, 6, 6);
    kutija->setSpacing(4);
    Panel40 = panel(P51, "Panel40");
    auto* p40 = new QVBoxLayout(Panel40);
    p40->setContentsMargins(0, 0, 0, 0);
    p40->setSpacing(3);
    p40->addWidget(natpis(Panel40, "Label108", QStringLiteral("Odredi lobi za sto"), 11, true));
    auto* lobiji = new QGridLayout;
    lobiji->setSpacing(2);
    for (int n = 1; n <= Raspored::BROJ_LOBIJA; ++n) {
        L[n] = malo(Panel40, QStringLiteral("L%1").arg(n), QString::number(n), 60, 44);
        connect(L[n], &QPushButton::clicked, this, [this, n] { L1Click(n); });
        LB[n] = natpis(Panel40, QStringLiteral("LB%1").arg(n).toLatin1().constData(), QString(), 7);
        LB[n]->setFixedWidth(76);
        LB[n]->setAlignment(Qt::AlignCenter);
        // Each lobby number here is dereferenced as having a colour; text turns white on a dark
        // colour (lightness under 128) and black on a light one.
        const QColor b = *Raspored::bojaLobija(n);
        LB[n]->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                 .arg(b.name(), b.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
        lobiji->addWidget(L[n], 0, n - 1);
        lobiji->addWidget(LB[n], 1, n - 1);
        // The form offers the first five lobbies.
        if (n > 5) {
            L[n]->hide();
            LB[n]->hide();
        }
    }
    p40->addLayout(lobiji);
    auto* opis = new QHBoxLayout;
    opis->addWidget(natpis(Panel40, "Label107", QStringLiteral("Opis za lobi ")));
    Edit12 = new QLineEdit(Panel40);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    // Descriptions are capped at 50 characters.
    Edit12->setMaxLength(50);
    Label109 = natpis(Panel40, "Label109", QString(), 11, true);
    Label109->setFixedWidth(28);
    OPCIJA34 = malo(Panel40, QStringLiteral("OPCIJA34"), QStringLiteral("Snimi"), 70);
    auto* tastatura = malo(Panel40, QStringLiteral("OPCIJA37"), QStringLiteral("T"));
    opis->addWidget(Edit12, 1);
    opis->addWidget(Label109);
    opis->addWidget(OPCIJA34);
    opis->addWidget(tastatura);
    p40->addLayout(opis);
    Label110 = natpis(Panel40, "Label110", QStringLiteral("Sto je u "), 10, true);
    Label110->setAutoFillBackground(true);
    OPCIJA35 = malo(Panel40, QStringLiteral("OPCIJA35"), QStringLiteral("Nije u lobiju"), 130);
    auto* red = new QHBoxLayout;
    red->addWidget(Label110, 1);
    red->addWidget(OPCIJA35);
    p40->addLayout(red);
    auto* paneli = new QHBoxLayout;
    paneli->addWidget(natpis(Panel40, "Label111", QStringLiteral("Paneli :")));
    PANEL = new QLineEdit(Panel40);
    PANEL->setObjectName(QStringLiteral("PANEL"));
    // Read-only: the panel number reaches this field only through P1Click, from a panel tap or the
    // four step buttons.
    PANEL->setReadOnly(true);
    PANEL->setFixedWidth(56);
    OPCIJA69 = malo(Panel40, QStringLiteral("OPCIJA69"), QStringLiteral("|<"));
    OPCIJA68 = malo(Panel40, QStringLiteral("OPCIJA68"), QStringLiteral("<"));
    OPCIJA70 = malo(Panel40, QStringLiteral("OPCIJA70"), QStringLiteral(">"));
    OPCIJA71 = malo(Panel40, QStringLiteral("OPCIJA71"), QStringLiteral(">|"));
    SpeedButton1706 = malo(Panel40, QStringLiteral("SpeedButton1706"), QStringLiteral("Prikaži"), 80);
    SpeedButton1707 = malo(Panel40, QStringLiteral("SpeedButton1707"), QStringLiteral("Sakrij"), 70);
    paneli->addWidget(PANEL);
    for (QPushButton* b : {OPCIJA69, OPCIJA68, OPCIJA70, OPCIJA71, SpeedButton1706, SpeedButton1707})
        paneli->addWidget(b);
    p40->addLayout(paneli);
    auto* stolovi = new QHBoxLayout;
    stolovi->addWidget(natpis(Panel40, "Label113", QStringLiteral("Stolovi :")));
    STO_Edit = new QLineEdit(Panel40);
    STO_Edit->setObjectName(QStringLiteral("STO_Edit"));
    // Up to three digits, enough for a table number read by SpeedButton1708Click and
    // SpeedButton1709Click.
    STO_Edit->setMaxLength(3);
    STO_Edit->setFixedWidth(56);
    SpeedButton1708 = malo(Panel40, QStringLiteral("SpeedButton1708"), QStringLiteral("Prikaži"), 80);
    SpeedButton1709 = malo(Panel40, QStringLiteral("SpeedButton1709"), QStringLiteral("Sakrij"), 70);
    SpeedButton1685 = malo(Panel40, QStringLiteral("SpeedButton1685"), QStringLiteral("Pregled"), 90);
    stolovi->addWidget(STO_Edit);
    stolovi->addWidget(SpeedButton1708);
    stolovi->addWidget(SpeedButton1709);
    stolovi->addStretch(1);
    stolovi->addWidget(SpeedButton1685);
    p40->addLayout(stolovi);
    kutija->addWidget(Panel40);

    DBGrid10 = new QListWidget(P51);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    // A row a finger can hit.
    DBGrid10->setStyleSheet(QStringLiteral("QListWidget { font: bold 16pt 'Verdana'; }"
                                           " QListWidget::item { min-height: 48px; padding-left: 8px; }"));
    DBGrid10->setMinimumHeight(160);
    kutija->addWidget(DBGrid10, 1);

    // Position strip: four steps and both edges on the left; on the right
    // the eighteen fixed points as a small map of the floor, each key
    // where it puts the toolbox (rows of six, top to bottom).
    Panel18 = panel(P51, "Panel18", QStringLiteral("#Panel18 { background: #dcdcdc; }"));
    auto* pozicije = new QHBoxLayout(Panel18);
    pozicije->setContentsMargins(2, 2, 2, 2);
    pozicije->setSpacing(12);
    auto* koraci = new QGridLayout;
    koraci->setSpacing(2);
    auto* tacke = new QGridLayout;
    tacke->setSpacing(2);
    int korak = 0;
    // 1685 is skipped because it is the Pregled button placed in the table row; 1681 to 1687 fill
    // the step grid three wide (two rows), 1688 to 1705 go where TACKE puts them.
    for (int d = 1681; d <= 1705; ++d) {
        if (d == 1685)
            continue;
        const QString tekst = d == 1681 ? QStringLiteral("↑") : d == 1682 ? QStringLiteral("↓")
                            : d == 1683 ? QStringLiteral("→") : d == 1684 ? QStringLiteral("←")
                            : d == 1686 ? QStringLiteral("⇥") : d == 1687 ? QStringLiteral("⇤")
                                        : QStringLiteral("▣");
        QPushButton* b = malo(Panel18, QStringLiteral("SpeedButton%1").arg(d), tekst, 44, 44);
        connect(b, &QPushButton::clicked, this, [this, d] { SpeedButton1681Click(d); });
        if (d < 1688) {
            koraci->addWidget(b, korak / 3, korak % 3);
            ++korak;
        } else {
            // The index in TACKE decides the cell, so the grid mirrors where each key moves the
            // toolbox.
            const int i = int(std::find(std::begin(TACKE), std::end(TACKE), d) - std::begin(TACKE));
            tacke->addWidget(b, i / 6, i % 6);
        }
    }
    pozicije->addLayout(koraci);
    pozicije->addLayout(tacke);
    pozicije->addStretch(1);
    Dodir::prevlacenje(Panel18, P51);
    kutija->addWidget(Panel18);
    // Starts at the top left, 560 by 640, hidden until OPCIJA16Click or OPCIJA32Click shows it;
    // READCONTROLPLACEMENT may override this geometry.
    P51->setGeometry(1, 1, 560, 640);
    P51->hide();

    connect(OPCIJA34, &QPushButton::clicked, this, &TFRacun::OPCIJA34Click);
    connect(OPCIJA35, &QPushButton::clicked, this, &TFRacun::OPCIJA35Click);
    connect(OPCIJA68, &QPushButton::clicked, this, &TFRacun::OPCIJA68Click);
    connect(OPCIJA69, &QPushButton::clicked, this, &TFRacun::OPCIJA69Click);
    connect(OPCIJA70, &QPushButton::clicked, this, &TFRacun::OPCIJA70Click);
    connect(OPCIJA71, &QPushButton::clicked, this, &TFRacun::OPCIJA71Click);
    connect(SpeedButton1706, &QPushButton::clicked, this, &TFRacun::SpeedButton1706Click);
    connect(SpeedButton1707, &QPushButton::clicked, this, &TFRacun::SpeedButton1707Click);
    connect(SpeedButton1708, &QPushButton::clicked, this, &TFRacun::SpeedButton1708Click);
    connect(SpeedButton1709, &QPushButton::clicked, this, &TFRacun::SpeedButton1709Click);
    connect(SpeedButton1685, &QPushButton::clicked, this, &TFRacun::SpeedButton1685Click);
    connect(DBGrid10, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { DBGrid10CellClick(DBGrid10->row(i)); });
    connect(Panel1->OPCIJA16, &QPushButton::clicked, this, &TFRacun::OPCIJA16Click);
    connect(Panel1->OPCIJA32, &QPushButton::clicked, this, &TFRacun::OPCIJA32Click);
    Dodir::klik(Panel17->Label102, [this] { Image7Click(); });
    Panel17->Label102->setCursor(Qt::PointingHandCursor);
    // Returns nullopt when the dialog is closed without GradBtn9, so Image7Click can tell a cancel
    // from a wrong password.
    lozinkaAdministratora = [](QWidget* r) -> std::optional<QString> {
        DijalogBroja d(QStringLiteral("FLozinkaRasporeda"), QSize(330, 470), QString(), false, 80, r);
        d.Edit1->setEchoMode(QLineEdit::Password);
        QObject::connect(d.GradBtn9, &QPushButton::clicked, &d, &QDialog::accept);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.Edit1->text();
    };
    // Both edits are registered with their keyboard codes; the table field passes an extra false
    // flag to the registration.
    Tastatura::registruj(KOD_EDIT12, Edit12, 0, Tastatura::KlikIUlaz);
    Tastatura::registruj(KOD_STO_EDIT, STO_Edit, 0, Tastatura::KlikIUlaz, false);
    connect(tastatura, &QPushButton::clicked, this, [] {
        // The keyboard button targets Edit12 only when no other field holds TASTATURA; an existing
        // target is kept.
        if (TASTATURA == 0)
            TASTATURA = KOD_EDIT12;
        TFTastatura::otvori();
    });

    // The background picture strip, closed, under the header.
    Image10 = natpis(Stolovi, "Image10");
    Image10->setAlignment(Qt::AlignCenter);
    Image10->setStyleSheet(QStringLiteral("background: #202020;"));
    // Height 0 is the closed state; otvoriTrakuSlika toggles between 0 and 140.
    Image10->setFixedHeight(0);
    if (auto* l = qobject_cast<QVBoxLayout*>(Stolovi->layout()))
        l->insertWidget(l->indexOf(Panel24) + 1, Image10);
    // The filter is parented to Image10 and goes away with it.
    Image10->installEventFilter(new DogadjajiTrake(this, Image10));
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    PopupMenu4->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"));
    MenuItem5 = PopupMenu4->addAction(QStringLiteral("Promeni pozadinu"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    MenuItem7 = PopupMenu4->addAction(QStringLiteral("Prethodna pozadina"));
    MenuItem7->setObjectName(QStringLiteral("MenuItem7"));
    connect(MenuItem5, &QAction::triggered, this, &TFRacun::MenuItem5Click);
    connect(MenuItem7, &QAction::triggered, this, &TFRacun::MenuItem7Click);

    izgradiCrtanje();

    // Saved placements and the current lobby's panels are restored only when there is a database
    // module.
    if (DM) {
        READCONTROLPLACEMENT();
        if (m_lobi)
            prikaziPanele(*m_lobi);
    }
}

// ---------------------------------------------------------------------------
// Look and placement

void TFRacun::ZAOKRUZI_STOLOVE()
{
    if (!DM)
        return;
    // The layout is read into the shared Mapa::IZGLED first; a failed read leaves the tiles as
    // they are.
    if (!Ekran::citaj(this, [&] { Mapa::IZGLED() = Mapa::ucitajIzgled(DM->veza()); }))
        return;
    Lounge1->primeniIzgled(Mapa::IZGLED());
}

void TFRacun::READCONTROLPLACEMENT()
{
    // Without an ini file, the defaults set in izgradiRaspored stay.
    const IniFajl ini(Putanje::iniFajl());
    if (!ini.postoji())
        return;
    Lounge1->postaviPolozaje(ini);
    for (int k = 1; k <= Raspored::BROJ_PANELA; ++k)
        P[k]->setGeometry(Mapa::polozaj(ini, P[k]->objectName(), P[k]->geometry()));
    P51->setGeometry(Mapa::polozaj(ini, P51->objectName(), P51->geometry()));
    for (int k = 1; k <= 5; ++k)
        H[k]->setGeometry(Mapa::polozaj(ini, H[k]->objectName(), H[k]->geometry()));
}

bool TFRacun::WRITECONTROLPLACEMENT()
{
    // Collects tiles, panels, the toolbox and the five picture labels by object name, matching
    // what READCONTROLPLACEMENT reads back.
    QVector<Raspored::Polozaj> p;
    for (int n = 1; n <= Mapa::BROJ_STOLOVA; ++n)
        p.append({Lounge1->ploca(n)->objectName(), Lounge1->ploca(n)->geometry()});
    for (int k = 1; k <= Raspored::BROJ_PANELA; ++k)
        p.append({P[k]->objectName(), P[k]->geometry()});
    p.append({P51->objectName(), P51->geometry()});
    for (int k = 1; k <= 5; ++k)
        p.append({H[k]->objectName(), H[k]->geometry()});
    QString greska;
    // On a write error the message is shown and false returned; nothing is kept in memory for a
    // retry.
    if (!Raspored::upisiPolozaje(Putanje::iniFajl(), p, &greska)) {
        Poruke::greska(greska, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Arranging

void TFRacun::Image7Click()
{
    // Only the administrator moves the tables of the house: at another
    // user's session the administrator's password unlocks it.
    if (!m_sesija.administrator()) {
        // Any non-administrator session needs the password; a cancel ends quietly with no message.
        const std::optional<QString> lozinka = lozinkaAdministratora(this);
        if (!lozinka)
            return;
        bool ok = false;
        if (!Ekran::citaj(this, [&] {
                // Only the Prijavljen outcome for the administrator access code counts as a match.
                ok = PrijavaPosao::proveri(DM->veza(), QString::fromLatin1(Kod::Pristup::Administrator), *lozinka).ishod
                     == PrijavaPosao::Ishod::Prijavljen;
            }))
            return;
        if (!ok) {
            Poruke::upozori(PrijavaPosao::PORUKA_POGRESNA, this);
            return;
        }
    }
    Panel17->Label112->setText(QStringLiteral("Mozete izvrsiti promenu pozicije stolova "));
    // This flag is what OPCIJA16Click checks; nothing in this file sets it back to 0.
    STANJE().NAMESTI_STO_POM = 1;
}

void TFRacun::OPCIJA16Click()
{
    StanjeProdaje& st = STANJE();
    Timer2->stop();
    sakrijPanel(this, "Panel56");
    sakrijPanel(this, "Panel62");
    // With Panel54 open nothing else happens, though Timer2 is already stopped and two panels
    // hidden.
    if (Panel54->isVisible())
        return;
    // Without the unlock from Image7Click the button only shows a hint and refreshes.
    if (st.NAMESTI_STO_POM != 1) {
        Panel17->Label112->setText(QStringLiteral("Pozovite podrsku za namestanje stolova "));
        DM->osvezi();
        return;
    }
    // Table states 22 and 1 block arranging entirely.
    if (st.PSTO == 22 || st.PSTO == 1)
        return;
    sakrijPanel(this, "Panel35");
    st.PSTO = 0;
    Panel1->Label25->clear();
    st.UNOS = 0;
    st.RACUN = 0;
    P51->show();
    P51->raise();
    Panel40->show();
    Label110->setStyleSheet(QStringLiteral("background: white;"));
    // Tiles are recoloured by lobby and the lobby labels and list refilled before the mode flips.
    SpeedButton1685Click();
    LOBI_NAMESTI();
    Panel24->sklopi();
    Panel7->hide();

    // The same button enters and leaves arranging; a POMERI value other than 0 or 1 does neither.
    if (st.POMERI == 0) {
        st.POMERI = 1;
        Panel1->OPCIJA16->setText(QStringLiteral("Zavrsi"));
        for (QPushButton* b : {Panel1->OPCIJA14, Panel1->OPCIJA15, Panel1->OPCIJA17, Panel1->OPCIJA21, Panel1->OPCIJA32})
            b->setEnabled(false);
        Panel1->OPCIJA19->hide();
        Panel1->OPCIJA29->hide();
    } else if (st.POMERI == 1) {
        // Positions are saved before the toolbox hides, and arranging ends whether or not the
        // write succeeded.
        WRITECONTROLPLACEMENT();
        st.POMERI = 0;
        Panel1->OPCIJA16->setText(QStringLiteral("Namesti\nstolove"));
        Panel24->rasklopi();
        P51->hide();
        // Lobby 1 on the map again; the buttons as the user's rights say.
        OBOJISTOLOVE();
        m_lobi = Kod::Lobi::Prvi;
        Lounge1->prikaziLobi(m_stanja, m_lobi);
        prikaziPanele(Kod::Lobi::Prvi);
        primeniPrava();
    }
    DM->osvezi();
}

void TFRacun::SpeedButton1685Click()
{
    QMap<int, int> lobiji;
    if (!Ekran::citaj(this, [&] { lobiji = Raspored::lobiStolova(DM->veza()); }))
        return;
    // Each table in the map gets its lobby's colour; a table with no tile, or whose lobby has no
    // colour, is skipped and keeps its current look and visibility.
    for (auto it = lobiji.cbegin(); it != lobiji.cend(); ++it) {
        PlocaStola* p = Lounge1->ploca(it.key());
        const std::optional<QColor> boja = Raspored::bojaLobija(it.value());
        if (!p || !boja)
            continue;
        // Tiles outside every lobby are hidden while their lobby is being shown.
        p->setVisible(it.value() != Kod::Lobi::Nijedan);
        Mapa::PrikazStola pr;
        pr.boja = *boja;
        p->primeni(pr);
    }
}

void TFRacun::LOBI_NAMESTI()
{
    QVector<QString> opisi;
    if (!Ekran::citaj(this, [&] { opisi = Raspored::opisi(DM->veza()); }))
        return;
    // Descriptions are indexed by lobby number; QVector::value gives an empty text for numbers
    // past its end, which also disables L1Click for that lobby.
    for (int n = 1; n <= Raspored::BROJ_LOBIJA; ++n)
        LB[n]->setText(opisi.value(n));
    // The lobby list follows.
    DBGrid10->clear();
    // The list is cleared first, so a failed read leaves it empty.
    Ekran::citaj(this, [&] {
        for (const Raspored::Lobi& l : Raspored::lobiji(DM->veza())) {
            auto* i = new QListWidgetItem(l.opis, DBGrid10);
            // The lobby number rides on each row, since row order need not match numbering.
            i->setData(Qt::UserRole, l.broj);
        }
    });
}

// The line under the lobby buttons: the lobby of table `sro`.
void TFRacun::prikaziLobiStola(int sro)
{
    int lobi = Kod::Lobi::Nijedan;
    QVector<QString> opisi;
    if (!Ekran::citaj(this, [&] {
            // A table not in the map counts as being in no lobby.
            lobi = Raspored::lobiStolova(DM->veza()).value(sro, Kod::Lobi::Nijedan);
            opisi = Raspored::opisi(DM->veza());
        }))
        return;
    // Only numbers from the first to the last lobby get a name and colour; anything else is shown
    // as no lobby on white.
    if (lobi >= Kod::Lobi::Prvi && lobi <= Kod::Lobi::Poslednji) {
        Label110->setText(QStringLiteral("Sto je u ") + opisi.value(lobi));
        const QColor b = *Raspored::bojaLobija(lobi);
        Label110->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                    .arg(b.name(), b.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
    } else {
        Label110->setText(QStringLiteral("Sto nije ni u jednom lobiju"));
        Label110->setStyleSheet(QStringLiteral("background: white;"));
    }
}

// A tap on a tile while arranging chooses the table.
void TFRacun::tapURasporedu(int sro)
{
    // STO_LOBI is the table that L1Click and OPCIJA35Click later act on.
    STANJE().STO_LOBI = sro;
    prikaziLobiStola(sro);
    SpeedButton1685Click();
}

void TFRacun::L1Click(int lobi)
{
    // The lobby is remembered in Label109 for OPCIJA34Click even when it has no description yet.
    Label109->setText(QString::number(lobi));
    Edit12->setText(LB[lobi]->text());
    // A lobby with no description cannot take tables: naming it comes first.
    if (LB[lobi]->text().isEmpty())
        return;
    const int sro = STANJE().STO_LOBI;
    Ekran::prikazi(Raspored::uLobi(DM->veza(), sro, lobi), this);
    SpeedButton1685Click();
    prikaziLobiStola(sro);
}

void TFRacun::OPCIJA34Click()
{
    // An empty or non-numeric Label109 reads as 0 and falls outside the range, so nothing is
    // saved.
    const int lobi = Label109->text().toInt();
    if (lobi < Kod::Lobi::Prvi || lobi > Kod::Lobi::Poslednji)
        return;
    const Baza::Ishod i = Raspored::opisLobija(DM->veza(), lobi, Edit12->text());
    Ekran::prikazi(i, this);
    LOBI_NAMESTI();
    // The header names the lobby on show: its new name at once.
    if (i && m_lobi == lobi)
        Panel24->Label82->setText(LB[lobi]->text());
}

void TFRacun::OPCIJA35Click()
{
    const int sro = STANJE().STO_LOBI;
    Ekran::prikazi(Raspored::nijeULobiju(DM->veza(), sro), this);
    SpeedButton1685Click();
    prikaziLobiStola(sro);
}

// ---------------------------------------------------------------------------
// Decoration panels and tables by number

int TFRacun::brojPanela() const
{
    // "P7" gives 7; a missing or out-of-range number gives 0, which every panel handler treats as
    // no panel chosen.
    const int k = brojIzImena(PANEL->text());
    return k >= 1 && k <= Raspored::BROJ_PANELA ? k : 0;
}

void TFRacun::P1Click(int panel)
{
    PANEL->setText(QStringLiteral("P%1").arg(panel));
}

void TFRacun::OPCIJA69Click() { P1Click(1); }

void TFRacun::OPCIJA71Click() { P1Click(Raspored::BROJ_PANELA); }

void TFRacun::OPCIJA68Click()
{
    // Stops at panel 1; with no panel chosen nothing happens.
    if (const int k = brojPanela(); k > 1)
        P1Click(k - 1);
}

void TFRacun::OPCIJA70Click()
{
    // Stops at the last panel; with no panel chosen nothing happens.
    if (const int k = brojPanela(); k >= 1 && k < Raspored::BROJ_PANELA)
        P1Click(k + 1);
}

void TFRacun::SpeedButton1706Click()
{
    const int k = brojPanela();
    if (k == 0)
        return;
    // The database changes first; the panel appears only when that succeeded, then moves out from
    // under the toolbox.
    const Baza::Ishod i = Raspored::prikaziPanel(DM->veza(), k, true);
    Ekran::prikazi(i, this);
    if (i) {
        P[k]->show();
        izvanKutije(P51, P[k]);
    }
}

void TFRacun::SpeedButton1707Click()
{
    const int k = brojPanela();
    if (k == 0)
        return;
    const Baza::Ishod i = Raspored::prikaziPanel(DM->veza(), k, false);
    Ekran::prikazi(i, this);
    if (i)
        P[k]->hide();
}

void TFRacun::SpeedButton1708Click()
{
    bool ok = false;
    // Non-numeric text or a number with no tile gets the same prompt.
    const int sro = STO_Edit->text().trimmed().toInt(&ok);
    if (!ok || !Lounge1->ploca(sro)) {
        Poruke::obavesti(QStringLiteral("Unesite broj stola"), this);
        return;
    }
    const Baza::Ishod i = Raspored::prikaziSto(DM->veza(), sro, true);
    Ekran::prikazi(i, this);
    if (i) {
        Lounge1->ploca(sro)->show();
        izvanKutije(P51, Lounge1->ploca(sro));
    }
}

void TFRacun::SpeedButton1709Click()
{
    bool ok = false;
    const int sro = STO_Edit->text().trimmed().toInt(&ok);
    if (!ok || !Lounge1->ploca(sro)) {
        Poruke::obavesti(QStringLiteral("Unesite broj stola"), this);
        return;
    }
    const Baza::Ishod i = Raspored::prikaziSto(DM->veza(), sro, false);
    Ekran::prikazi(i, this);
    if (i)
        Lounge1->ploca(sro)->hide();
}

void TFRacun::SpeedButton1681Click(int dugme)
{
    // Left edges of the six columns; rows are 150 px apart, so TACKE index 7 (1695) puts the
    // toolbox at (150, 151).
    static const int leve[] = {1, 150, 300, 450, 600, 750};
    switch (dugme) {
    // Step keys move the toolbox by 50 px and may take it past the floor's edges.
    case 1681: P51->move(P51->x(), P51->y() - 50); return;
    case 1682: P51->move(P51->x(), P51->y() + 50); return;
    case 1683: P51->move(P51->x() + 50, P51->y()); return;
    case 1684: P51->move(P51->x() - 50, P51->y()); return;
    // Aligns the toolbox's right edge with the floor's right edge.
    case 1686: P51->move(Lounge1->width() - P51->width(), P51->y()); return;
    case 1687: P51->move(0, P51->y()); return;
    default: break;
    }
    // Eighteen is the count of TACKE; a code found nowhere leaves the toolbox in place.
    for (int i = 0; i < 18; ++i) {
        if (TACKE[i] == dugme) {
            P51->move(leve[i % 6], i / 6 * 150 + 1);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Lobby switch

void TFRacun::OPCIJA32Click()
{
    Timer2->stop();
    sakrijPanel(this, "Panel56");
    sakrijPanel(this, "Panel62");
    // Panel54 open blocks the switch, as in OPCIJA16Click.
    if (Panel54->isVisible())
        return;
    sakrijPanel(this, "Panel35");
    Panel17->Label112->clear();
    // The switch opens the toolbox with only the lobby list, because Panel40 is hidden;
    // DBGrid10CellClick reads that as lobby-switch mode.
    if (P51->isHidden()) {
        LOBI_NAMESTI();
        Panel40->hide();
        P51->show();
        P51->raise();
    } else {
        P51->hide();
    }
}

void TFRacun::prikaziPanele(int lobi)
{
    QMap<int, int> paneli;
    if (!Ekran::citaj(this, [&] { paneli = Raspored::lobiPanela(DM->veza()); }))
        return;
    for (int k = 1; k <= Raspored::BROJ_PANELA; ++k)
        P[k]->setVisible(paneli.value(k, Kod::Lobi::Nijedan) == lobi && lobi != Kod::Lobi::Nijedan);
}

void TFRacun::DBGrid10CellClick(int red)
{
    QListWidgetItem* i = DBGrid10->item(red);
    if (!i)
        return;
    naoruzajTajmer();
    // The toolbox hides and the header takes the lobby's name in either mode.
    P51->hide();
    Panel24->Label82->setText(i->text());
    // While arranging (Panel40 showing) a pick only names the lobby; the map is switched only in
    // lobby-switch mode.
    if (!Panel40->isHidden())
        return;
    const int lobi = i->data(Qt::UserRole).toInt();
    OBOJISTOLOVE();
    m_lobi = lobi;
    Lounge1->prikaziLobi(m_stanja, m_lobi);
    prikaziPanele(lobi);
    // The lobby's background is loaded only when SLIKA_LOUNGE_POM starts with 1 and the number is
    // a real lobby.
    if (PODESAVANJA().SLIKA_LOUNGE_POM.startsWith(u'1') && lobi >= Kod::Lobi::Prvi && lobi <= Kod::Lobi::Poslednji)
        Lounge1->postaviPozadinu(QPixmap(Putanje::mapiraj(Raspored::pozadinaLobija(lobi))));
    DM->osvezi();
}

// ---------------------------------------------------------------------------
// Background pictures

void TFRacun::otvoriTrakuSlika()
{
    Image10->setFixedHeight(Image10->height() > 0 ? 0 : 140);
}

void TFRacun::izaberiSliku(int broj)
{
    const QString put = Raspored::slikaTrake(broj);
    const QPixmap slika(Putanje::mapiraj(put));
    // A picture that does not load only reports its path; the strip and picture number stay
    // unchanged.
    if (slika.isNull()) {
        Panel17->Label112->setText(QStringLiteral("Nema slike ") + put);
        return;
    }
    // The height passed is at least 1, so a closed strip still gets a valid scaled picture.
    Image10->setPixmap(slika.scaled(Image10->width(), std::max(Image10->height(), 1), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
    // The number is stored only after a successful load, so next and previous step from the last
    // picture actually shown.
    STANJE().BR_SLIKE_POM = broj;
}

void TFRacun::Image10Click()
{
    izaberiSliku(Raspored::sledecaSlika(STANJE().BR_SLIKE_POM));
}

void TFRacun::Image10MouseWheelUp()
{
    izaberiSliku(Raspored::prethodnaSlika(STANJE().BR_SLIKE_POM));
}

void TFRacun::MenuItem7Click()
{
    Image10MouseWheelUp();
}

void TFRacun::MenuItem5Click()
{
    const int broj = STANJE().BR_SLIKE_POM;
    // 0 means no picture has been chosen from the strip yet.
    if (broj == 0)
        return;
    const QString put = Raspored::slikaTrake(broj);
    QString greska;
    // The choice is saved first; the floor changes only when saving succeeded.
    if (!Raspored::sacuvajPozadinu(put, &greska)) {
        Poruke::greska(greska, this);
        return;
    }
    Lounge1->postaviPozadinu(QPixmap(Putanje::mapiraj(put)));
}

void TFRacun::pozadinskiMeni()
{
    // Timer4 stops before the menu opens.
    Timer4->stop();
    PopupMenu4->popup(QCursor::pos());
}
