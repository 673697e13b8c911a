/*
 * A dialog for changing a password. It builds two masked fields and a digit pad. Each digit goes
 * to whichever of the two fields last took focus, tracked in m_cilj by the event filter. "Potvrdi"
 * checks the pair with PrijavaPosao::ispravnaNova and stores the first field for m_korisnik
 * through PrijavaPosao::promeni on the DM connection, then accepts. "Ponisti" empties both fields,
 * and "Završi" rejects.
 */
#include "kod/ekrani/ljudi/kod_fpromena.h"

#include "kod/baza/baza.h"
#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/baza/kod_dm.h"
#include "kod/posao/ljudi/prijava_posao.h"
#include "platforma/ekran/poruke.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFPromena::TFPromena(const QString& korisnik, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_korisnik(korisnik)
{
    setObjectName(QStringLiteral("FPromena"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Promenaite password"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font: bold 14pt 'Verdana';"));
    lay->addWidget(Label1, 0, Qt::AlignHCenter);

    // Both fields are built the same way: masked, capped at 14 characters, and watched by this
    // dialog so that a FocusIn on either one moves the digit target.
    const auto polje = [this, lay](const char* ime) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ime));
        e->setMaxLength(14);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("font: 16pt 'Verdana';"));
        e->installEventFilter(this);
        lay->addWidget(e);
        return e;
    };
    Edit1 = polje("Edit1");
    Edit2 = polje("Edit2");

    lay->addLayout(cifre(this, [this](const QString& c) { GradBtn2Click(c); }));

    auto* dno = new QHBoxLayout;
    GradBtn10 = Dodir::dugme(this, QStringLiteral("GradBtn10"), QStringLiteral("Potvrdi"), 110, 50);
    GradBtn11 = Dodir::dugme(this, QStringLiteral("GradBtn11"), QStringLiteral("Ponisti"), 110, 50);
    GradBtn14 = Dodir::dugme(this, QStringLiteral("GradBtn14"), QStringLiteral("Završi"), 110, 50);
    connect(GradBtn10, &QPushButton::clicked, this, &TFPromena::GradBtn10Click);
    connect(GradBtn11, &QPushButton::clicked, this, &TFPromena::GradBtn11Click);
    connect(GradBtn14, &QPushButton::clicked, this, &TFPromena::GradBtn14Click);
    dno->addWidget(GradBtn10);
    dno->addWidget(GradBtn11);
    dno->addWidget(GradBtn14);
    lay->addLayout(dno);
}

QGridLayout* TFPromena::cifre(QWidget* roditelj, const std::function<void(const QString&)>& cifra)
{
    // The names go in digit order, 1 to 9 and then 0, and each key is 80 by 80.
    return Dodir::brojcanik(
        roditelj,
        {QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"), QStringLiteral("GradBtn5"),
         QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"), QStringLiteral("GradBtn8"), QStringLiteral("GradBtn9"),
         QStringLiteral("GradBtn12"), QStringLiteral("GradBtn13")},
        cifra, 80, 80);
}

void TFPromena::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each show starts typing into the first field, even if the second one had focus when the
    // dialog was last used.
    m_cilj = 1;
    Edit1->setFocus();
}

bool TFPromena::eventFilter(QObject* o, QEvent* e)
{
    // Only Edit1 and Edit2 are watched, so any FocusIn that is not Edit2's belongs to Edit1. The
    // event still goes on to the base class.
    if (e->type() == QEvent::FocusIn)
        m_cilj = o == Edit2 ? 2 : 1;
    return QDialog::eventFilter(o, e);
}

void TFPromena::GradBtn2Click(const QString& cifra)
{
    // Digits are always appended at the end of the text, wherever the cursor is.
    QLineEdit* e = m_cilj == 2 ? Edit2 : Edit1;
    e->setText(e->text() + cifra);
}

void TFPromena::GradBtn11Click()
{
    Edit1->clear();
    Edit2->clear();
    m_cilj = 1;
}

void TFPromena::GradBtn14Click()
{
    reject();
}

void TFPromena::GradBtn10Click()
{
    // A pair that fails the check only warns. The dialog stays open with the typed text, so the
    // user can correct it.
    if (!PrijavaPosao::ispravnaNova(Edit1->text(), Edit2->text())) {
        Poruke::upozori(PrijavaPosao::PORUKA_NOVA, this);
        return;
    }
    // A failed store shows the database message and keeps the dialog open.
    const Baza::Ishod i = PrijavaPosao::promeni(DM->veza(), m_korisnik, Edit1->text());
    if (!i.ok) {
        Poruke::greska(i.poruka, this);
        return;
    }
    // The fields are emptied before accepting, so the new password no longer sits in the widgets.
    Edit1->clear();
    Edit2->clear();
    accept();
}
