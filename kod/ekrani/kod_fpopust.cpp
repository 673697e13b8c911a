/*
 * Checks a typed discount percentage and then uses it in one of two ways: as the discount of the
 * next article, handed out through popustPostavljen, or written straight to the open items of a
 * bill through PopustPosao. The dialog has one instance, kept in FPopust. pripremi must run before
 * each showing so that m_racun and m_ogranicenje name the bill and the waiter's limit. A positive
 * discount is first checked against what the waiter has already given that day. Changes to the
 * bill go through promenaRacuna, which runs the work in Ekran::akcija, closes the dialog and emits
 * racunPromenjen.
 */
#include "kod/ekrani/kod_fpopust.h"
#include "kod/ekrani/akcija_ekrana.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "platforma/formati.h"
#include "platforma/poruke.h"
#include "platforma/sat.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TFPopust* FPopust = nullptr;

namespace PopustPosao {

namespace {

// FOR UPDATE locks the bill's row, so the updates that follow in the same transaction work on a
// bill that nobody settles in the meantime. A missing row or a Naplaceno other than 0 throws, and
// naCeoRacun and ponisti then change nothing.
void proveriOtvoren(const QSqlDatabase& db, int racun)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Naplaceno FROM zaduzenje WHERE BrojDokumenta=:B FOR UPDATE"), {{QStringLiteral("B"), racun}});
    if (!q.next() || q.value(0).toInt() != 0)
        throw BazaGreska(QStringLiteral("Račun %1 nije otvoren.").arg(racun));
}

} // namespace

// Example: "15" gives 15 and "100" passes, while "120" and "abc" both give nullopt.
std::optional<double> procenat(const QString& tekst)
{
    bool ok = false;
    const double v = Formati::broj(tekst, &ok);
    if (!ok || v < 0 || v > 100)
        return std::nullopt;
    return v;
}

// Only the first column, the difference, is read; the waiter's name is selected only to group by
// it. Example: paid items 2 × 500 before discount and 2 × 450 after give 1000 − 900 = 100.
double dato(const QSqlDatabase& db, const QDate& dan, int konobar)
{
    return Baza::vrednost(db, QStringLiteral(
        "select (SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.StaraCena)"
        " - SUM(zaduzenjestavke.Kolicina * zaduzenjestavke.Cena)) as razlika, konobar.konobar"
        " from (zaduzenje inner join zaduzenjestavke On zaduzenje.BrojDokumenta = zaduzenjestavke.BrojDokumenta)"
        " Inner join konobar On konobar.rbr = zaduzenje.RacunNaplatio"
        " where zaduzenjestavke.Naplaceno = 1 and zaduzenje.Storno = 0"
        " and zaduzenje.DatumDokumenta = :D and zaduzenje.RacunNaplatio = :K"
        " group by konobar.konobar"),
        {{QStringLiteral("D"), dan}, {QStringLiteral("K"), konobar}}).toDouble();
}

// The comparison is strict on the values rounded by Formati::uPare, so a waiter who has already
// given exactly the limit is refused. Only discounts already given count, not the one being asked
// for.
bool dozvoljeno(const QSqlDatabase& db, const std::optional<OgranicenjePopusta>& o, const QDate& dan)
{
    if (!o)
        return true;
    return Formati::uPare(dato(db, dan, o->konobar)) < Formati::uPare(o->iznos);
}

// The percentage is stored first, because the second update computes the price from the stored
// Popust; swapping the statements would use the old percentage. Example: Cena 450 at 10 % becomes
// ROUND(450 − 45) = 405. A second call starts from the already reduced Cena.
void naCeoRacun(const QSqlDatabase& db, int racun, double procenat)
{
    proveriOtvoren(db, racun);
    const QVariantMap b{{QStringLiteral("B"), racun}};
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Popust=:POPUST_P Where BrojDokumenta=:B AND Naplaceno=0"),
        {{QStringLiteral("POPUST_P"), procenat}, {QStringLiteral("B"), racun}});
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Cena = ROUND((Cena - Cena * Popust/100))"
        " Where BrojDokumenta=:B AND Naplaceno=0"), b);
}

// Items that are already paid (Naplaceno not 0) keep their prices.
void ponisti(const QSqlDatabase& db, int racun)
{
    proveriOtvoren(db, racun);
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE zaduzenjestavke SET Cena = StaraCena, Popust = 0 Where BrojDokumenta=:B AND Naplaceno=0"),
        {{QStringLiteral("B"), racun}});
}

} // namespace PopustPosao

// The base dialog supplies the keypad, Edit1 and GradBtn9; only the two bill buttons are added
// here.
TFPopust::TFPopust(QWidget* parent)
    : DijalogBroja(QStringLiteral("FPopust"), QSize(433, 455), QStringLiteral("0"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                    QStringLiteral("9"), QStringLiteral("0")},
                   5, 72, parent)
{
    GradBtn12 = dodajDugme(QStringLiteral("GradBtn12"), QStringLiteral("Popust na ceo racun"));
    GradBtn13 = dodajDugme(QStringLiteral("GradBtn13"), QStringLiteral("Ponisti popust"));
    connect(GradBtn9, &QPushButton::clicked, this, &TFPopust::GradBtn9Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TFPopust::GradBtn12Click);
    connect(GradBtn13, &QPushButton::clicked, this, &TFPopust::GradBtn13Click);
}

// The instance is created lazily with no parent and then kept, so Edit1's text and m_popust carry
// over between showings.
TFPopust* TFPopust::instanca()
{
    if (!FPopust)
        FPopust = new TFPopust;
    return FPopust;
}

void TFPopust::pripremi(int racun, const std::optional<OgranicenjePopusta>& ogranicenje)
{
    m_racun = racun;
    m_ogranicenje = ogranicenje;
}

// Returns false in two cases: the query failed, in which case the error is shown and the dialog
// stays open, or the limit is reached, in which case the dialog closes as Rejected.
bool TFPopust::dozvoljeno()
{
    bool da = true;
    try {
        da = PopustPosao::dozvoljeno(DM->veza(), m_ogranicenje, Sat::danas());
    } catch (const BazaGreska& e) {
        Poruke::greska(e.poruka(), this);
        return false;
    }
    if (!da) {
        Poruke::upozori(PopustPosao::PORUKA_OGRANICEN, this);
        done(QDialog::Rejected);
    }
    return da;
}

// An empty field counts as "0", so confirming with nothing typed clears the discount of the next
// item. A zero discount skips the limit check. The text is what gets stored and emitted, not the
// parsed number.
void TFPopust::GradBtn9Click()
{
    const QString tekst = Edit1->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit1->text().trimmed();
    const std::optional<double> p = PopustPosao::procenat(tekst);
    if (!p) {
        Poruke::upozori(PopustPosao::PORUKA_OPSEG, this);
        return;
    }
    if (*p > 0 && !dozvoljeno())
        return;
    m_popust = tekst;
    emit popustPostavljen(m_popust);
    done(QDialog::Accepted);
}

// A number outside 0–100 only gets a warning. Text that is not a number at all goes through
// promenaRacuna with work that throws, so it is reported on the usual error path and the dialog
// closes as it does after any change to the bill.
void TFPopust::GradBtn12Click()
{
    bool broj = false;
    Formati::broj(Edit1->text(), &broj);
    const std::optional<double> p = PopustPosao::procenat(Edit1->text());
    if (!p && broj) {
        Poruke::upozori(PopustPosao::PORUKA_OPSEG, this);
        return;
    }
    if (!p) {
        promenaRacuna([](const QSqlDatabase&) { throw BazaGreska(QStringLiteral("Popust nije broj.")); });
        return;
    }
    if (*p > 0 && !dozvoljeno())
        return;
    const double procenat = *p;
    promenaRacuna([this, procenat](const QSqlDatabase& db) { PopustPosao::naCeoRacun(db, m_racun, procenat); });
}

// Cancelling discounts never checks the limit.
void TFPopust::GradBtn13Click()
{
    promenaRacuna([this](const QSqlDatabase& db) { PopustPosao::ponisti(db, m_racun); });
}

// The connection is taken once, so the work and Ekran::akcija use the same one.
void TFPopust::promenaRacuna(const std::function<void(const QSqlDatabase&)>& posao)
{
    const QSqlDatabase db = DM->veza();
    Ekran::akcija(db, Baza::PORUKA_PROMENA, [&] { posao(db); }, this);
    // Either way the bill is shown as it is stored now.
    done(QDialog::Accepted);
    emit racunPromenjen();
}
