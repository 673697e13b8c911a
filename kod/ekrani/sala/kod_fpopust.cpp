/*
 * Dialog for a bill discount. pripremi must set the table, the open bill and the waiter's limit
 * before each showing, and instanca keeps one dialog for reuse. "Potvrdi" checks the percentage
 * and the limit, then stores the text for the next item and closes accepted. The whole-bill
 * discount and the cancelling both change the stored bill through PopustPosao, and both go through
 * promenaRacuna.
 */
#include "kod/ekrani/sala/kod_fpopust.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "platforma/formati.h"
#include "platforma/ekran/poruke.h"
#include "platforma/sat.h"

#include <QLineEdit>
#include <QPushButton>

TFPopust* FPopust = nullptr;

TFPopust::TFPopust(QWidget* parent)
    : DijalogBroja(QStringLiteral("FPopust"), QSize(433, 600), QStringLiteral("0"), false, 72, parent)
{
    GradBtn12 = dodajDugme(QStringLiteral("GradBtn12"), QStringLiteral("Popust na ceo racun"));
    GradBtn13 = dodajDugme(QStringLiteral("GradBtn13"), QStringLiteral("Ponisti popust"));
    connect(GradBtn9, &QPushButton::clicked, this, &TFPopust::GradBtn9Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFPopust::GradBtn12Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFPopust::GradBtn13Click);
}

TFPopust* TFPopust::instanca()
{
    if (!FPopust)
        FPopust = new TFPopust;
    return FPopust;
}

void TFPopust::pripremi(int sto, int racun, const std::optional<OgranicenjePopusta>& ogranicenje)
{
    m_sto = sto;
    m_racun = racun;
    m_ogranicenje = ogranicenje;
}

bool TFPopust::dozvoljeno()
{
    bool da = true;
    // If the read reports failure, the dialog stays open and nothing is set. A read that refuses
    // the limit warns and closes the dialog rejected, so callers must not touch it afterwards.
    if (!Ekran::citaj(this, [&] { da = PopustPosao::dozvoljeno(DM->veza(), m_ogranicenje, Sat::danas()); }))
        return false;
    if (!da) {
        Poruke::upozori(PopustPosao::PORUKA_OGRANICEN, this);
        done(QDialog::Rejected);
    }
    return da;
}

void TFPopust::GradBtn9Click()
{
    // An empty field means "0", which gives no discount and so skips the limit check below.
    const QString tekst = Edit1->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit1->text().trimmed();
    const std::optional<double> p = PopustPosao::procenat(tekst);
    if (!p) {
        Poruke::upozori(PopustPosao::PORUKA_OPSEG, this);
        return;
    }
    // Only a positive percentage is checked against the waiter's limit. Zero always goes through.
    if (*p > 0 && !dozvoljeno())
        return;
    m_popust = tekst;
    emit popustPostavljen(m_popust);
    done(QDialog::Accepted);
}

void TFPopust::GradBtn12Click()
{
    bool broj = false;
    Formati::broj(Edit1->text(), &broj);
    const std::optional<double> p = PopustPosao::procenat(Edit1->text());
    // A number that is out of range warns and keeps the dialog open for correction. Text that is
    // not a number falls to the branch below and closes the dialog.
    if (!p && broj) {
        Poruke::upozori(PopustPosao::PORUKA_OPSEG, this);
        return;
    }
    if (!p) {
        // Text that is no number at all fails as a write that did not go through.
        Baza::Ishod neuspeh;
        neuspeh.poruka = Baza::PORUKA_PROMENA;
        promenaRacuna(neuspeh);
        return;
    }
    if (*p > 0 && !dozvoljeno())
        return;
    promenaRacuna(PopustPosao::naCeoRacun(DM->veza(), m_sto, m_racun, *p));
}

void TFPopust::GradBtn13Click()
{
    promenaRacuna(PopustPosao::ponisti(DM->veza(), m_sto, m_racun));
}

void TFPopust::promenaRacuna(const Baza::Ishod& ishod)
{
    Ekran::prikazi(ishod, this);
    // Either way the bill is shown as it is stored now.  No discount is set
    // for the next item: only "Potvrdi" sets one.
    done(QDialog::Rejected);
    emit racunPromenjen();
}
