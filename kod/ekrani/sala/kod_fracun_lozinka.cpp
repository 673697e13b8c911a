#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The deletion-password panel and its change panel: touch tills have no
// keyboard, so each field is typed on the panel's own keypad.

namespace {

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
    for (const char c : QByteArrayLiteral("1234567890")) {
        natpisi << QString(QLatin1Char(c));
        imena << QString::fromLatin1(ime) + QLatin1Char(c);
    }
    const QList<QPushButton*> t = Dodir::tasteri(r, natpisi, imena, pritisnut, 54, 50);
    auto* tasteri = new QHBoxLayout;
    tasteri->setSpacing(4);
    for (QPushButton* b : t) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("font: bold 16pt 'Verdana';"));
        tasteri->addWidget(b);
    }
    l->addLayout(tasteri, red, 0, 1, l->columnCount());
}

void obrisiZnak(QLineEdit* e)
{
    QString t = e->text();
    t.chop(1);
    e->setText(t);
}

} // namespace

// The panel is kept low (the field, one row of digits, one of actions) so
// that, open in the side-dish row's place, it leaves the bill grid at least
// six items at 1280 × 1024.
void TFRacun::izgradiLozinku(QWidget* roditelj)
{
    Panel22 = panel(roditelj, "Panel22", QStringLiteral("#Panel22 { background: #fde8e8; border-radius: 6px; }"));
    Panel22->setMaximumHeight(0);
    auto* l = new QVBoxLayout(Panel22);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);
    l->addWidget(natpis(Panel22, "Label77", QStringLiteral("Brisanje iz računa"), 12, true));

    // The password and what it allows.
    auto* unos = panel(Panel22, "Panel82");
    auto* u = new QGridLayout(unos);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(4);
    Edit6 = poljeLozinke(unos, "Edit6");
    Taster50 = dugme(unos, "Taster50", QStringLiteral("back space"), 120, 44);
    u->addWidget(Edit6, 0, 0);
    u->addWidget(Taster50, 0, 1);
    tastatura(unos, u, 1, "Button2_", [this](const QString& c) { Button2Click(c); });
    GradBtn14 = dugme(unos, "GradBtn14", QStringLiteral("Potvrdi"), 110, 52);
    GradBtn36 = dugme(unos, "GradBtn36", QStringLiteral("Ceo račun"), 110, 52);
    GradBtn24 = dugme(unos, "GradBtn24", QStringLiteral("Password"), 110, 52);
    auto* akcije = new QHBoxLayout;
    akcije->setSpacing(4);
    akcije->addWidget(GradBtn14);
    akcije->addWidget(GradBtn36);
    akcije->addWidget(GradBtn24);
    u->addLayout(akcije, 2, 0, 1, 2);
    l->addWidget(unos);

    // The change: the new password twice side by side, one keypad for the
    // field tapped last.
    Panel23 = panel(Panel22, "Panel23");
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
    GradBtn13 = dugme(Panel22, "GradBtn13", QStringLiteral("Otkaži"), 120, 52);
    akcije->addWidget(GradBtn13);
    auto* promena = new QHBoxLayout;
    promena->setSpacing(4);
    promena->addWidget(GradBtn34);
    promena->addStretch(1);
    p->addLayout(promena, 2, 0, 1, 4);
    m_akcijeLozinke = akcije;
    m_akcijePromene = promena;

    Dodir::klik(Edit8, [this] { Edit8Click(); });
    Dodir::klik(Edit9, [this] { Edit9Click(); });
    connect(Edit6, &QLineEdit::textChanged, this, &TFRacun::Edit6Change);
    connect(Taster50, &QPushButton::clicked, this, &TFRacun::Taster50Click);
    connect(Taster51, &QPushButton::clicked, this, &TFRacun::Taster51Click);
    connect(Taster52, &QPushButton::clicked, this, &TFRacun::Taster52Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFRacun::GradBtn13Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFRacun::GradBtn14Click);
    connect(GradBtn36, &QPushButton::clicked, this, &TFRacun::GradBtn36Click);
    connect(GradBtn24, &QPushButton::clicked, this, &TFRacun::GradBtn24Click);
    connect(GradBtn34, &QPushButton::clicked, this, &TFRacun::GradBtn34Click);
    omoguciLozinku(false);
}

// The open panel takes the side-dish row's place; closed, the row is back.
void TFRacun::mestoLozinke(bool otvorena)
{
    Panel22->setMaximumHeight(otvorena ? 360 : 0);
    for (QWidget* w : {static_cast<QWidget*>(DBText5), static_cast<QWidget*>(Edit5), static_cast<QWidget*>(OPCIJA38)})
        w->setVisible(!otvorena);
}

void TFRacun::omoguciLozinku(bool da)
{
    for (QPushButton* b : {GradBtn14, GradBtn36, GradBtn24})
        b->setEnabled(da);
}

// The buttons open as soon as something is typed; each checks the password
// when tapped and says so when it is wrong.
void TFRacun::Edit6Change(const QString& tekst)
{
    omoguciLozinku(!tekst.isEmpty());
}

void TFRacun::Button2Click(const QString& cifra)
{
    if (Edit6->text().size() < Edit6->maxLength())
        Edit6->setText(Edit6->text() + cifra);
}

void TFRacun::Taster50Click()
{
    obrisiZnak(Edit6);
}

void TFRacun::GradBtn13Click()
{
    zatvoriLozinku();
}

void TFRacun::Edit8Click()
{
    STANJE().BRIS_LOZ_POM = QStringLiteral("1");
    Edit8->setFocus(Qt::MouseFocusReason);
}

void TFRacun::Edit9Click()
{
    STANJE().BRIS_LOZ_POM = QStringLiteral("2");
    Edit9->setFocus(Qt::MouseFocusReason);
}

void TFRacun::Button3Click(const QString& cifra)
{
    QLineEdit* e = STANJE().BRIS_LOZ_POM == QLatin1String("2") ? Edit9 : Edit8;
    if (e->text().size() < e->maxLength())
        e->setText(e->text() + cifra);
}

void TFRacun::Taster51Click()
{
    obrisiZnak(Edit8);
}

void TFRacun::Taster52Click()
{
    obrisiZnak(Edit9);
}

void TFRacun::prikaziPromenuLozinke(bool promena)
{
    Panel22->findChild<QWidget*>(QStringLiteral("Panel82"))->setVisible(!promena);
    Panel23->setVisible(promena);
    QBoxLayout* akcije = promena ? m_akcijePromene : m_akcijeLozinke;
    if (akcije->indexOf(GradBtn13) < 0) {
        (promena ? m_akcijeLozinke : m_akcijePromene)->removeWidget(GradBtn13);
        akcije->addWidget(GradBtn13);
        GradBtn13->show();
    }
    Panel22->findChild<QLabel*>(QStringLiteral("Label77"))
        ->setText(promena ? QStringLiteral("Promena lozinke za brisanje artikala") : QStringLiteral("Brisanje iz računa"));
    if (!promena)
        omoguciLozinku(false);
}
