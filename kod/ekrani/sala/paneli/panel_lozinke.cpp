/*
 * Implements the deletion-password panel, which collapses to a maximum height of 0 and opens at
 * 360. It has two parts that take turns: the password part (`m_unos`) and the change part
 * (`Panel23`). `prikaziPromenu` switches between them and moves "Otkaži" into the action row of
 * the part being shown. Timer3, a single-shot ten-second timer, is started by `otvori` and
 * restarted by keys only while it is running. Opening the change part stops it, so the change part
 * does not collapse by itself. The shared `STANJE().BRIS_LOZ_POM` ("1" or "2") decides whether the
 * change keypad types into Edit8 or Edit9.
 */
#include "kod/ekrani/sala/paneli/panel_lozinke.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/paneli/paneli_pomoc.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "kod/posao/sala/storno_posao.h"
#include "platforma/ekran/poruke.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace FRacunPomoc;

// Touch tills have no keyboard, so each field is typed on the panel's own
// keypad.

namespace {

// `tacaka` is the font size in points. The field accepts at most 20 characters, and with
// ClickFocus it takes focus only from a tap.
QLineEdit* poljeLozinke(QWidget* r, const char* ime, int tacaka = 16)
{
    auto* e = new QLineEdit(r);
    e->setObjectName(QString::fromLatin1(ime));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(20);
    e->setMinimumHeight(44);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { font: %1pt 'Verdana'; background: white; }"
                                    "QLineEdit:focus { background: #ffffe6; border: 2px solid #1e5aa0; }")
                         .arg(tacaka));
    return e;
}

// Digits 1..9 and 0 in one row, `ime` + digit as their names.
void tastatura(QWidget* r, QGridLayout* l, int red, const char* ime, const std::function<void(const QString&)>& pritisnut)
{
    QStringList natpisi;
    QStringList imena;
    // This iterates the ten digit characters, so the buttons are named `ime` followed by the
    // digit, for example "Button2_7" for 7.
    for (const char c : QByteArrayLiteral("1234567890")) {
        natpisi << QString(QLatin1Char(c));
        imena << QString::fromLatin1(ime) + QLatin1Char(c);
    }
    const QList<QPushButton*> t = Dodir::tasteri(r, natpisi, imena, pritisnut, 54, 50);
    auto* tasteri = new QHBoxLayout;
    tasteri->setSpacing(4);
    for (QPushButton* b : t) {
        // The keys take no focus, so the field keeps its focused frame while digits are tapped.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("font: bold 16pt 'Verdana';"));
        tasteri->addWidget(b);
    }
    // The row spans the columns already in the grid, which is why the caller adds row 0 first: 2
    // columns for the password and 4 for the change.
    l->addLayout(tasteri, red, 0, 1, l->columnCount());
}

void obrisiZnak(QLineEdit* e)
{
    QString t = e->text();
    // Chopping an empty field leaves it empty.
    t.chop(1);
    e->setText(t);
}

} // namespace

// The panel is kept low (the field, one row of digits, one of actions) so
// that, open in the side-dish row's place, it leaves the bill grid at least
// six items at 1280 × 1024.
PanelLozinke::PanelLozinke(QWidget* roditelj) : QWidget(roditelj)
{
    oblikujPanel(this, "Panel22", QStringLiteral("#Panel22 { background: #fde8e8; border-radius: 6px; }"));
    // A maximum height of 0 is the collapsed state that `otvoren()` tests.
    setMaximumHeight(0);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);
    m_naslov = natpis(this, "Label77", QStringLiteral("Brisanje iz računa"), 12, true);
    l->addWidget(m_naslov);

    // The password and what it allows.
    m_unos = panel(this, "Panel82");
    auto* u = new QGridLayout(m_unos);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(4);
    Edit6 = poljeLozinke(m_unos, "Edit6");
    Taster50 = dugme(m_unos, "Taster50", QStringLiteral("back space"), 120, 44);
    u->addWidget(Edit6, 0, 0);
    u->addWidget(Taster50, 0, 1);
    tastatura(m_unos, u, 1, "Button2_", [this](const QString& c) { Button2Click(c); });
    GradBtn14 = dugme(m_unos, "GradBtn14", QStringLiteral("Potvrdi"), 110, 52);
    GradBtn36 = dugme(m_unos, "GradBtn36", QStringLiteral("Ceo račun"), 110, 52);
    GradBtn24 = dugme(m_unos, "GradBtn24", QStringLiteral("Password"), 110, 52);
    auto* akcije = new QHBoxLayout;
    akcije->setSpacing(4);
    akcije->addWidget(GradBtn14);
    akcije->addWidget(GradBtn36);
    akcije->addWidget(GradBtn24);
    u->addLayout(akcije, 2, 0, 1, 2);
    l->addWidget(m_unos);

    // The change: the new password twice side by side, one keypad for the
    // field tapped last.
    Panel23 = panel(this, "Panel23");
    auto* p = new QGridLayout(Panel23);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(4);
    // Side by side in a smaller font: their hints fit.
    Edit8 = poljeLozinke(Panel23, "Edit8", 12);
    Edit9 = poljeLozinke(Panel23, "Edit9", 12);
    Edit8->setPlaceholderText(QStringLiteral("Nova lozinka"));
    Edit9->setPlaceholderText(QStringLiteral("Ponovite lozinku"));
    Taster51 = dugme(Panel23, "Taster51", QStringLiteral("back space"), 120, 44);
    Taster52 = dugme(Panel23, "Taster52", QStringLiteral("back space"), 120, 44);
    for (QLineEdit* e : {Edit8, Edit9})
        e->setMinimumWidth(100);
    p->addWidget(Edit8, 0, 0);
    p->addWidget(Taster51, 0, 1);
    p->addWidget(Edit9, 0, 2);
    p->addWidget(Taster52, 0, 3);
    tastatura(Panel23, p, 1, "Button3_", [this](const QString& c) { Button3Click(c); });
    GradBtn34 = dugme(Panel23, "GradBtn34", QStringLiteral("Potvrdi"), 120, 52);
    Panel23->hide();
    l->addWidget(Panel23);

    // "Otkaži" closes the panel from either part; beside the actions of the
    // part shown.
    GradBtn13 = dugme(this, "GradBtn13", QStringLiteral("Otkaži"), 120, 52);
    akcije->addWidget(GradBtn13);
    auto* promena = new QHBoxLayout;
    promena->setSpacing(4);
    promena->addWidget(GradBtn34);
    promena->addStretch(1);
    p->addLayout(promena, 2, 0, 1, 4);
    m_akcijeLozinke = akcije;
    m_akcijePromene = promena;

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(10000);
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &PanelLozinke::zatvori);

    Dodir::klik(Edit8, [this] { Edit8Click(); });
    Dodir::klik(Edit9, [this] { Edit9Click(); });
    connect(Edit6, &QLineEdit::textChanged, this, &PanelLozinke::Edit6Change);
    connect(Taster50, &QPushButton::clicked, this, &PanelLozinke::Taster50Click);
    connect(Taster51, &QPushButton::clicked, this, &PanelLozinke::Taster51Click);
    connect(Taster52, &QPushButton::clicked, this, &PanelLozinke::Taster52Click);
    connect(GradBtn13, &QPushButton::clicked, this, &PanelLozinke::GradBtn13Click);
    connect(GradBtn14, &QPushButton::clicked, this, &PanelLozinke::potvrdi);
    connect(GradBtn36, &QPushButton::clicked, this, &PanelLozinke::ceoRacun);
    connect(GradBtn24, &QPushButton::clicked, this, &PanelLozinke::GradBtn24Click);
    connect(GradBtn34, &QPushButton::clicked, this, &PanelLozinke::GradBtn34Click);
    // The three actions stay disabled until something is typed, or until no password is set at
    // all.
    omoguci(false);
}

bool PanelLozinke::otvoren() const
{
    return maximumHeight() != 0;
}

void PanelLozinke::otvori()
{
    Edit6->clear();
    // This also disables the three actions, which `Edit6Change` below enables again as the rules
    // allow.
    prikaziPromenu(false);
    setMaximumHeight(360);
    emit otvorenPromenjen(true);
    Timer3->start();
    // The flag is reset before the read, so a failed read leaves "Password" following only the
    // typed text.
    m_bezLozinke = false;
    Ekran::citaj(this, [&] { m_bezLozinke = !StornoPosao::lozinkaPostavljena(DM->veza()); });
    // `clear()` on an already-empty field emits no textChanged, so the rules for the buttons are
    // applied here directly.
    Edit6Change(Edit6->text());
}

void PanelLozinke::zatvori()
{
    Timer3->stop();
    setMaximumHeight(0);
    emit otvorenPromenjen(false);
    // The next `otvori` therefore starts on the password part.
    prikaziPromenu(false);
    Edit6->clear();
    Edit8->clear();
    Edit9->clear();
}

QString PanelLozinke::lozinka() const
{
    return Edit6->text();
}

bool PanelLozinke::pogresna(const QString& poruka)
{
    // Any other message is left for the caller to handle, and the field keeps its text.
    if (poruka != StornoPosao::PORUKA_LOZINKA_POGRESNA && poruka != StornoPosao::PORUKA_LOZINKA_NIJE_POSTAVLJENA)
        return false;
    Poruke::upozori(poruka, this);
    Edit6->clear();
    Edit6->setFocus(Qt::OtherFocusReason);
    return true;
}

void PanelLozinke::omoguci(bool da)
{
    for (QPushButton* b : {GradBtn14, GradBtn36, GradBtn24})
        b->setEnabled(da);
}

// The buttons open as soon as something is typed; each checks the password
// when tapped and says so when it is wrong.
void PanelLozinke::Edit6Change(const QString& tekst)
{
    omoguci(!tekst.isEmpty());
    // With no password yet, "Password" sets the first one.
    if (m_bezLozinke && m_unos->isVisibleTo(this))
        GradBtn24->setEnabled(true);
    zadrzi();
}

// While the password is being typed the panel stays: each key starts the
// idle time anew, so it collapses only when left alone.
void PanelLozinke::zadrzi()
{
    // After the change part stops the timer, typing does not arm it again.
    if (Timer3->isActive())
        Timer3->start();
}

void PanelLozinke::Button2Click(const QString& cifra)
{
    zadrzi();
    // Extra digits beyond `maxLength` (20) are ignored.
    if (Edit6->text().size() < Edit6->maxLength())
        Edit6->setText(Edit6->text() + cifra);
}

void PanelLozinke::Taster50Click()
{
    zadrzi();
    obrisiZnak(Edit6);
}

void PanelLozinke::GradBtn13Click()
{
    zatvori();
}

void PanelLozinke::GradBtn24Click()
{
    bool ispravna = false;
    // If the read fails nothing changes, and the panel stays on the password part.
    if (!Ekran::citaj(this, [&] {
            m_bezLozinke = !StornoPosao::lozinkaPostavljena(DM->veza());
            // When no password is set, any text, including an empty one, opens the change part,
            // where the first password is set.
            ispravna = m_bezLozinke || StornoPosao::proveriLozinku(DM->veza(), Edit6->text());
        }))
        return;
    if (!ispravna) {
        pogresna(StornoPosao::PORUKA_LOZINKA_POGRESNA);
        return;
    }
    // Stopping the timer keeps the change part open for as long as the new password is being
    // typed.
    Timer3->stop();
    Edit8->clear();
    Edit9->clear();
    // This points the change keypad at Edit8, matching the focus set below.
    STANJE().BRIS_LOZ_POM = QStringLiteral("1");
    prikaziPromenu(true);
    Edit8->setFocus(Qt::OtherFocusReason);
}

void PanelLozinke::GradBtn34Click()
{
    // The current password (Edit6) goes along with both new entries, and the result decides what
    // happens next.
    const OtvoreniRacun::Rezultat r = StornoPosao::promeniLozinku(DM->veza(), Edit6->text(), Edit8->text(), Edit9->text());
    // The panel closes only on success; the result is emitted either way, after the fields have
    // been emptied.
    if (r.ok)
        zatvori();
    emit promenjena(r);
}

void PanelLozinke::Edit8Click()
{
    STANJE().BRIS_LOZ_POM = QStringLiteral("1");
    Edit8->setFocus(Qt::MouseFocusReason);
}

void PanelLozinke::Edit9Click()
{
    STANJE().BRIS_LOZ_POM = QStringLiteral("2");
    Edit9->setFocus(Qt::MouseFocusReason);
}

void PanelLozinke::Button3Click(const QString& cifra)
{
    // Any value other than "2", including an unset one, types into Edit8.
    QLineEdit* e = STANJE().BRIS_LOZ_POM == QLatin1String("2") ? Edit9 : Edit8;
    if (e->text().size() < e->maxLength())
        e->setText(e->text() + cifra);
}

// The timer is already stopped while the change part is shown, so there is no `zadrzi` here.
void PanelLozinke::Taster51Click()
{
    obrisiZnak(Edit8);
}

void PanelLozinke::Taster52Click()
{
    obrisiZnak(Edit9);
}

void PanelLozinke::prikaziPromenu(bool promena)
{
    m_unos->setVisible(!promena);
    Panel23->setVisible(promena);
    QBoxLayout* akcije = promena ? m_akcijePromene : m_akcijeLozinke;
    // The move happens only when "Otkaži" is not already in the target row. Adding it reparents
    // the button into the other part's widget, and a reparented widget is hidden, hence `show()`.
    if (akcije->indexOf(GradBtn13) < 0) {
        (promena ? m_akcijeLozinke : m_akcijePromene)->removeWidget(GradBtn13);
        akcije->addWidget(GradBtn13);
        GradBtn13->show();
    }
    m_naslov->setText(promena ? QStringLiteral("Promena lozinke za brisanje artikala") : QStringLiteral("Brisanje iz računa"));
    // Going back to the password part requires the password to be typed again before the actions
    // enable.
    if (!promena)
        omoguci(false);
}
