// The sales screen's mails: the suggestion or complaint to the maker
// (Panel56) and the article list to the agency from the article page's
// print menu.

#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/zajednicko/kod_ftastatura.h"
#include "kod/posao/veze/email_posao.h"
#include "kod/posao/veze/mail_skripta.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace FRacunPomoc;

namespace {

// Starts a mail by the switch SALJI_EMAIL: "0" says the service is off,
// anything but "1" does nothing.  The outcome goes to `status` when given.
void posaljiPoPrekidacu(QWidget* roditelj, const MailSkripta::Pismo& pismo, QLabel* status = nullptr)
{
    // Reads the SALJI_EMAIL setting on every call, so a changed setting counts from the next send.
    // Iskljucen tells the user the service is off, Nista returns with no message, and only
    // Ukljucen goes on to send.
    switch (EmailPosao::prekidac(PODESAVANJA().SALJI_EMAIL_POM)) {
    case EmailPosao::Prekidac::Iskljucen:
        Poruke::obavesti(EmailPosao::PORUKA_ISKLJUCEN, roditelj);
        return;
    case EmailPosao::Prekidac::Nista:
        return;
    case EmailPosao::Prekidac::Ukljucen:
        break;
    }
    const MailSkripta::Rezultat r = MailSkripta::posalji(pismo);
    // A script that did not start shows its error over `roditelj`, and the status label stays as
    // the caller left it.
    if (!r.pokrenut) {
        Poruke::greska(r.greska, roditelj);
        return;
    }
    // The text only reports that MailSkripta started the sending (r.pokrenut). The status label is
    // optional: MenuItem11Click passes none, so only the suggestion panel shows this line.
    if (status)
        status->setText(QStringLiteral("Poruka je poslata."));
}

} // namespace

void TFRacun::izgradiPredloge()
{
    // The header strip's "Predlozi i prigovori" opens it (SpeedButton1714Click).
    Panel56 = panel(Stolovi, "Panel56",
                    QStringLiteral("#Panel56 { background: #fdfdf0; border: 2px solid #2f4f6f; border-radius: 8px; }"));
    auto* l = new QVBoxLayout(Panel56);
    l->setContentsMargins(14, 10, 14, 10);
    l->addWidget(natpis(Panel56, "Label137", QStringLiteral("Predlozi i primedbe"), 13, true));
    Memo5 = new QPlainTextEdit(Panel56);
    Memo5->setObjectName(QStringLiteral("Memo5"));
    Memo5->setFixedSize(600, 220);
    Memo5->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; font: 12pt 'Verdana'; }"));
    l->addWidget(Memo5);
    // The on-screen keyboard types into a field of its own; the memo follows.
    m_predlogUnos = new QLineEdit(Panel56);
    m_predlogUnos->setObjectName(QStringLiteral("Memo5Unos"));
    // Caps a keyboard-typed suggestion at 4000 characters.
    m_predlogUnos->setMaxLength(4000);
    m_predlogUnos->hide();
    Tastatura::registruj(KOD_PREDLOG, m_predlogUnos, 0, Tastatura::Dugme);
    connect(m_predlogUnos, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (Memo5->toPlainText() != t)
            Memo5->setPlainText(t);
    });
    Label138 = natpis(Panel56, "Label138", QString(), 11);
    l->addWidget(Label138);
    auto* dugmad = new QHBoxLayout;
    QPushButton* t = dugme(Panel56, "GradBtnPredlogT", QStringLiteral("T"), 60, 48);
    SpeedButton1715 = dugme(Panel56, "SpeedButton1715", QStringLiteral("Pošalji"), 150, 48);
    OPCIJA39 = dugme(Panel56, "OPCIJA39", QStringLiteral("Zatvori"), 150, 48);
    dugmad->addWidget(t);
    dugmad->addStretch(1);
    dugmad->addWidget(SpeedButton1715);
    dugmad->addWidget(OPCIJA39);
    l->addLayout(dugmad);
    Panel56->adjustSize();
    Panel56->hide();
    // Seeds the hidden field with the memo's current text before opening the keyboard, so typing
    // continues the memo instead of replacing it with the field's older contents. TASTATURA is set
    // to the code the field was registered under.
    connect(t, &QPushButton::clicked, this, [this] {
        m_predlogUnos->setText(Memo5->toPlainText());
        TASTATURA = KOD_PREDLOG;
        TFTastatura::otvori();
    });
    connect(SpeedButton1715, &QPushButton::clicked, this, &TFRacun::SpeedButton1715Click);
    connect(OPCIJA39, &QPushButton::clicked, this, &TFRacun::OPCIJA39Click);

}

// Acts as a toggle. Each press clears the memo, the hidden field and the status, and a press while
// the panel is shown hides it. Otherwise the panel is centred across Stolovi just below Panel24;
// for example, Stolovi 1000 wide and the panel 628 gives x = 186. qMax keeps the left edge at 0
// when the panel is wider than Stolovi.
void TFRacun::SpeedButton1714Click()
{
    if (Panel62)
        Panel62->hide();
    Memo5->clear();
    m_predlogUnos->clear();
    Label138->clear();
    if (Panel56->isVisible()) {
        Panel56->hide();
        return;
    }
    Panel56->move(qMax(0, (Stolovi->width() - Panel56->width()) / 2), Panel24->height() + 4);
    Panel56->raise();
    Panel56->show();
    Memo5->setFocus();
}

void TFRacun::SpeedButton1715Click()
{
    Label138->clear();
    // Blank or whitespace-only text sends nothing and leaves the status empty.
    if (Memo5->toPlainText().trimmed().isEmpty())
        return;
    posaljiPoPrekidacu(this, EmailPosao::predlog(PODESAVANJA().FIRMA_NAZIV_POM, Memo5->toPlainText(), Sat::danas()),
                       Label138);
}

void TFRacun::OPCIJA39Click()
{
    Panel56->hide();
    if (Panel62)
        Panel62->hide();
}

void TFRacun::MenuItem11Click()
{
    // The article list is read inside Ekran::citaj, so a failed read shows its message instead of
    // sending a mail. The recipient is the agency's address, EMAIL_AGEN_POM.
    Ekran::citaj(this, [&] {
        const QString primalac = DM ? DM->EMAIL_AGEN_POM : QString();
        posaljiPoPrekidacu(this, EmailPosao::sifarnik(DM->veza(), PODESAVANJA().FIRMA_NAZIV_POM, primalac, Sat::danas()));
    });
}
