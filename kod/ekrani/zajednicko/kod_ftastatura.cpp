/*
 * Implements the on-screen keyboard around a global target code, `TASTATURA`. A fixed table maps
 * codes to field names on named screens. `prijaviEkran` puts the fields it finds into a registry
 * keyed by code and installs a shared filter, so a click or focus sets `TASTATURA` as the table's
 * flags say. Every key press looks the field up again through `TASTATURA`, so a destroyed or
 * unregistered field makes the keys do nothing. "Enter" moves along the `sledeci` chain or a
 * `dalje` callback, or saves a side dish for code 12 through the callbacks from `prijaviPrilog`.
 * `otvori` places the single dialog, runs it modally and then replays Return into the field when a
 * chain ended.
 */
#include "kod/ekrani/zajednicko/kod_ftastatura.h"

#include "kod/baza/kod_dm.h"
#include "kod/posao/sala/prilog_posao.h"
#include "platforma/ekran/poruke.h"

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QPointer>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Shared with the screens; `FTastatura` is the keyboard created lazily by `instanca`.
int TASTATURA = 0;
TFTastatura* FTastatura = nullptr;

namespace Tastatura {

namespace {

// The side-dish field: its "Enter" saves a list entry through `sacuvajPrilog` instead of moving
// on.
constexpr int KOD_PRILOG = 12;

// Stored as properties on the field itself, so the one shared filter and `otvori` can read a
// field's code and mode back from the widget.
const char* const SVOJSTVO_KOD = "tastaturaKod";
const char* const SVOJSTVO_POSTAVLJA = "tastaturaPostavlja";

// `polje` is a `QPointer`, so a destroyed field reads as null and `Tastatura::polje` returns
// nullptr for its code.
struct Cilj {
    QPointer<QLineEdit> polje;
    int sledeci = 0;
    bool razmak = true;
    std::function<QLineEdit*()> dalje;
};

// One entry per code; registering a code again replaces its entry.
QHash<int, Cilj>& registar()
{
    static QHash<int, Cilj> r;
    return r;
}

struct Prilog {
    // Once the owner is destroyed this reads as null, and `sacuvajPrilog` returns false.
    QPointer<QObject> vlasnik;
    std::function<std::optional<Stavka>()> tekuca;
    std::function<void(int)> osvezi;
};

Prilog& prilog()
{
    static Prilog p;
    return p;
}

// Sets TASTATURA when a registered field is clicked or entered.
class Postavljac : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // `Dugme` (0) matches neither flag, so such a field never sets the code itself. Returning
        // false lets the field still handle the event.
        const int kako = o->property(SVOJSTVO_POSTAVLJA).toInt();
        if ((e->type() == QEvent::MouseButtonPress && (kako & Klik))
            || (e->type() == QEvent::FocusIn && (kako & Ulaz)))
            TASTATURA = o->property(SVOJSTVO_KOD).toInt();
        return false;
    }
};

Postavljac* postavljac()
{
    static auto* p = new Postavljac;
    return p;
}

// Selects a field's whole text when it is tapped or entered.  The tap's
// release is taken here: the field's own handling would place the cursor.
class CeoTekst : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* p = qobject_cast<QLineEdit*>(o);
        if (!p)
            return false;
        if (e->type() == QEvent::FocusIn) {
            p->selectAll();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Only a left release inside the field is consumed. The press still reaches the field,
            // and a release outside its rect falls through.
            if (m->button() == Qt::LeftButton && p->rect().contains(m->position().toPoint())) {
                p->selectAll();
                return true;
            }
        }
        return false;
    }
};

// A key's text into the field: over its selected text, or at its end.
void upisi(QLineEdit* p, const QString& tekst)
{
    // Without a selection the text is appended regardless of the cursor. For example, "12" plus
    // key "3" gives "123"; with "12" fully selected, "3" gives "3".
    if (p->hasSelectedText())
        p->insert(tekst);
    else
        p->setText(p->text() + tekst);
}

// Defaults `razmak` to true, so the space key types a blank unless a caller turns it off.
Kod k(int kod, const char* ekran, const char* polje, Postavlja postavlja, int sledeci = 0)
{
    return Kod{kod, QString::fromLatin1(ekran), QString::fromLatin1(polje), postavlja, sledeci, true};
}

QList<Kod> napraviTabelu()
{
    QList<Kod> t{
        k(1, "FRacun", "Edit1", KlikIUlaz),
        k(2, "FServis", "Edit1", Klik),
        k(3, "FRacun", "Edit2", KlikIUlaz),
        k(4, "FRacun", "Edit3", KlikIUlaz),
        k(8, "FGotovinskiRacun", "Edit2", KlikIUlaz),
        k(9, "FPartneri", "Edit5", Ulaz),
        k(10, "FServis", "Edit17", Klik),
        // The program path field has its own code: with code 10 it would
        // type into the hidden field above.
        k(22, "FServis", "Edit20", Klik),
        k(11, "FKrajDana", "Edit1", Klik),
        k(KOD_PRILOG, "FRacun", "Edit5", Klik),
        k(13, "FRacun", "Edit7", Klik),
        k(15, "FRezervacije", "Edit1", Klik),
        k(16, "FRezervacije", "Edit5", Klik),
        k(17, "FKrajDana", "Edit2", Klik),
        k(18, "FKrajDana", "Edit3", Klik),
        k(19, "FKrajDana", "Edit4", Klik),
        k(20, "FServis", "Edit12", Klik),
    };
    // The payment screen's amount field: set by its "T" button; no blanks.
    Kod naplata = k(21, "FNaplata", "Edit67", Dugme);
    // With `razmak` false, `Taster34Click` types nothing into code 21.
    naplata.razmak = false;
    t.append(naplata);

    // "Enter" chains.  The service screen's tenth code is the 32-bit value
    // of 5555555555, as both the field and the keyboard hold it.
    const auto lanac = [&t](const char* ekran, Postavlja postavlja, const QList<int>& kodovi,
                            const QStringList& polja) {
        // Each code's `sledeci` is the next code in the list, and the last gets 0 so its "Enter"
        // closes. For example, the reservation chain runs 14, 144, 1444, 14444, 144444 and then
        // closes.
        for (qsizetype i = 0; i < kodovi.size(); ++i)
            t.append(Kod{kodovi.at(i), QString::fromLatin1(ekran), polja.at(i), postavlja,
                         i + 1 < kodovi.size() ? kodovi.at(i + 1) : 0, true});
    };
    lanac("FServis", Klik,
          {5, 55, 555, 5555, 55555, 555555, 5555555, 55555555, 555555555, 1260588259},
          {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
           QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit8"), QStringLiteral("Edit9"),
           QStringLiteral("Edit10"), QStringLiteral("Edit11")});
    lanac("FPartneri", Ulaz,
          {7, 77, 777, 7777, 77777, 777777, 7777777, 77777777, 777777777},
          {QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit8"), QStringLiteral("Edit13"),
           QStringLiteral("Edit9"), QStringLiteral("Edit10"), QStringLiteral("Edit11"), QStringLiteral("Edit12"),
           QStringLiteral("Edit14")});
    lanac("FRezervacije", Klik, {14, 144, 1444, 14444, 144444},
          {QStringLiteral("Edit2"), QStringLiteral("MaskEdit1"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
           QStringLiteral("Edit6")});
    return t;
}

bool moze(int kod)
{
    // Code 0, and any code whose field is unregistered or destroyed, makes "Enter" do nothing.
    return kod != 0 && polje(kod) != nullptr;
}

} // namespace

const QList<Kod>& tabela()
{
    // Built once, on the first call.
    static const QList<Kod> t = napraviTabelu();
    return t;
}

const Kod* nadji(int kod)
{
    // A linear scan that returns the first entry in table order, or nullptr.
    for (const Kod& k : tabela())
        if (k.kod == kod)
            return &k;
    return nullptr;
}

void registruj(int kod, QLineEdit* p, int sledeci, Postavlja postavlja, bool razmak)
{
    // Replaces any earlier entry for `kod`, which also drops a `dalje` set before.
    registar().insert(kod, Cilj{p, sledeci, razmak, {}});
    p->setProperty(SVOJSTVO_KOD, kod);
    p->setProperty(SVOJSTVO_POSTAVLJA, int(postavlja));
    p->installEventFilter(postavljac());
}

void registrujDalje(int kod, QLineEdit* p, std::function<QLineEdit*()> dalje)
{
    // `Dugme` keeps the new field from setting the code on its own click. The entry exists after
    // `registruj`, so `operator[]` only fills in `dalje`.
    registruj(kod, p, 0, Dugme);
    registar()[kod].dalje = std::move(dalje);
}

int prijaviEkran(QWidget* ekran)
{
    int n = 0;
    for (const Kod& k : tabela()) {
        // Screens are matched by `objectName`. Table fields the screen lacks are skipped and not
        // counted.
        if (k.ekran != ekran->objectName())
            continue;
        if (auto* p = ekran->findChild<QLineEdit*>(k.polje)) {
            registruj(k.kod, p, k.sledeci, k.postavlja, k.razmak);
            ++n;
        }
    }
    return n;
}

void ceoTekst(QLineEdit* polje)
{
    // One filter object serves every field given to `ceoTekst`.
    static auto* c = new CeoTekst;
    polje->installEventFilter(c);
}

QLineEdit* polje(int kod)
{
    const auto it = registar().constFind(kod);
    return it == registar().constEnd() ? nullptr : it->polje.data();
}

void prijaviPrilog(QObject* vlasnik, std::function<std::optional<Stavka>()> tekuca,
                   std::function<void(int rbr)> osvezi)
{
    // Replaces any earlier registration, so only the latest owner's callbacks are used.
    prilog() = Prilog{vlasnik, std::move(tekuca), std::move(osvezi)};
}

} // namespace Tastatura

TFTastatura::TFTastatura(QWidget* parent) : ZaobljeniDijalog(parent)
{
    setObjectName(QStringLiteral("FTastatura"));
    setFixedSize(940, 236);
    move(98, 221);

    auto* pozadina = new QLabel(this);
    pozadina->setObjectName(QStringLiteral("Image18"));
    // Covers the whole dialog as its drag handle. The keys, created after it, are stacked above
    // it.
    pozadina->setGeometry(rect());
    pozadina->setStyleSheet(QStringLiteral("background-color: #dfe6ee;"));
    Dodir::prevlacenje(pozadina, this);

    // Character keys in the order of their names Taster1..Taster49; the
    // numbers 34, 45, 46, 47 and 50 belong to the other keys.
    const QString znaci = QStringLiteral("qwertyuiopasdfghjklzxcvbnm0123456789@,_.+-*/=");
    QStringList natpisi;
    QStringList imena;
    int broj = 1;
    for (const QChar c : znaci) {
        // Skips the numbers of the special keys. For example, "7", the 34th character, gets
        // `Taster35`, and "/" gets `Taster48` instead of 45.
        while (broj == 34 || broj == 45 || broj == 46 || broj == 47)
            ++broj;
        natpisi.append(QString(c));
        imena.append(QStringLiteral("Taster%1").arg(broj++));
    }
    const QList<QPushButton*> tasteri = Dodir::tasteri(
        this, natpisi, imena, [this](const QString& z) { Taster1Click(z); }, 50, 50);

    // Rows as on a keyboard: digits, q..p, a..l, z..m, with the signs at the
    // end of the rows.
    constexpr int X = 10, Y = 10, KORAK = 54;
    const QList<QString> redovi{
        QStringLiteral("1234567890@,_"), QStringLiteral("qwertyuiop.+-"),
        QStringLiteral("asdfghjkl*/="), QStringLiteral("zxcvbnm")};
    for (qsizetype r = 0; r < redovi.size(); ++r)
        for (qsizetype i = 0; i < redovi.at(r).size(); ++i)
            tasteri.at(znaci.indexOf(redovi.at(r).at(i)))->move(X + int(i) * KORAK, Y + int(r) * KORAK);

    const auto poseban = [this](const char* ime, const QString& natpis, QRect mesto, void (TFTastatura::*slot)()) {
        QPushButton* b = Dodir::dugme(this, QString::fromLatin1(ime), natpis, mesto.width(), mesto.height());
        b->move(mesto.topLeft());
        connect(b, &QPushButton::clicked, this, slot);
    };
    // Space sits in row 3 right after "m". The other keys stand in column 13, past the 13-key
    // rows. 104 = 2·54 − 4 spans two rows, and 212 spans all four.
    poseban("Taster34", QStringLiteral(" "), QRect(X + 7 * KORAK, Y + 3 * KORAK, 297, 50), &TFTastatura::Taster34Click);
    poseban("Taster50", QStringLiteral("back space"), QRect(X + 13 * KORAK, Y, 104, 50), &TFTastatura::Taster50Click);
    poseban("Taster45", QStringLiteral("Ocisti"), QRect(X + 13 * KORAK, Y + KORAK, 104, 50), &TFTastatura::Taster45Click);
    poseban("Taster46", QStringLiteral("Enter"), QRect(X + 13 * KORAK, Y + 2 * KORAK, 104, 104), &TFTastatura::Taster46Click);
    poseban("Taster47", QStringLiteral("Zavrsi"), QRect(X + 15 * KORAK + 2, Y, 110, 212), &TFTastatura::Taster47Click);
}

TFTastatura* TFTastatura::instanca()
{
    // Created without a parent and never deleted here, so every `otvori` reuses it.
    if (!FTastatura)
        FTastatura = new TFTastatura;
    return FTastatura;
}

void TFTastatura::otvori()
{
    // No field of its own (none chosen yet, or "Zavrsi" let it go): the keys
    // type into the registered field that has the cursor, as the screen put
    // it there after a save or a choice.
    const QLineEdit* cilj = Tastatura::polje(TASTATURA);
    if (!cilj || !cilj->isVisible()) {
        if (auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            // The focused field is accepted only while the registry still holds it under its
            // stored code, so a property left from a replaced registration is ignored.
            const int kod = f->property(Tastatura::SVOJSTVO_KOD).toInt();
            if (kod != 0 && Tastatura::polje(kod) == f)
                TASTATURA = kod;
        }
    }
    TFTastatura* k = instanca();
    k->postavi(Tastatura::polje(TASTATURA));
    // Reset on each showing; only a chain-ending `Taster46Click` sets it.
    k->m_potvrdi = false;
    k->exec();
    // The Return sent below may let the screen destroy the field. The `QPointer` is checked again
    // before the key release.
    QPointer<QLineEdit> p = Tastatura::polje(TASTATURA);
    if (!k->m_potvrdi || !p || !p->isVisible())
        return;
    QKeyEvent dole(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(p, &dole);
    if (p) {
        QKeyEvent gore(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(p, &gore);
    }
}

void TFTastatura::postavi(QWidget* polje)
{
    if (!polje || !polje->isVisible())
        return;
    // Uses the screen's available area, so the keyboard avoids areas such as a taskbar.
    const QRect ekran = polje->screen()->availableGeometry();
    const auto naEkranu = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QRect zona = naEkranu(polje);
    // The confirm button near the field stays in sight as well.
    for (const QPushButton* b : polje->window()->findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->text().startsWith(QLatin1String("Potvrdi")))
            continue;
        const QRect r = naEkranu(b);
        // A "Potvrdi" button whose centre is within 200 px vertically of the field's centre joins
        // the zone. For example, a field centre at y 300 and a button centre at 450 are joined.
        if (qAbs(r.center().y() - zona.center().y()) <= 200)
            zona |= r;
    }
    constexpr int RAZMAK = 8;
    int y;
    // For example, on a 1080-high screen with the zone bottom at 700: 700 + 8 + 236 = 944 fits, so
    // y = 708. With no room above or below either, it goes to the screen edge farther from the
    // zone.
    if (zona.bottom() + RAZMAK + height() <= ekran.bottom())
        y = zona.bottom() + RAZMAK;
    else if (zona.top() - RAZMAK - height() >= ekran.top())
        y = zona.top() - RAZMAK - height();
    else
        y = zona.top() - ekran.top() > ekran.bottom() - zona.bottom() ? ekran.top() : ekran.bottom() - height();
    // Centred horizontally on the screen whatever the field's x.
    move(ekran.x() + (ekran.width() - width()) / 2, y);
}

QPushButton* TFTastatura::taster(const QString& natpis) const
{
    // Returns the first child with this exact caption. Special keys match too, for example
    // "Enter".
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == natpis)
            return b;
    return nullptr;
}

void TFTastatura::Taster1Click(const QString& znak)
{
    if (QLineEdit* p = Tastatura::polje(TASTATURA))
        Tastatura::upisi(p, znak);
}

void TFTastatura::Taster34Click()
{
    QLineEdit* p = Tastatura::polje(TASTATURA);
    if (p && Tastatura::registar().value(TASTATURA).razmak)
        Tastatura::upisi(p, QStringLiteral(" "));
}

void TFTastatura::Taster50Click()
{
    if (QLineEdit* p = Tastatura::polje(TASTATURA)) {
        // A selection is deleted alone. Otherwise the last character goes, wherever the cursor is.
        if (p->hasSelectedText()) {
            p->del();
            return;
        }
        QString t = p->text();
        t.chop(1);
        p->setText(t);
    }
}

void TFTastatura::Taster45Click()
{
    if (QLineEdit* p = Tastatura::polje(TASTATURA))
        p->clear();
}

void TFTastatura::Taster46Click()
{
    if (!Tastatura::moze(TASTATURA))
        return;
    if (TASTATURA == Tastatura::KOD_PRILOG) {
        if (sacuvajPrilog())
            zatvori();
        return;
    }
    // Copied, because `registrujDalje` below replaces this entry.
    const Tastatura::Cilj cilj = Tastatura::registar().value(TASTATURA);
    QLineEdit* n = cilj.sledeci ? Tastatura::polje(cilj.sledeci) : nullptr;
    int kod = cilj.sledeci;
    // `dalje` is asked only when there is no registered next field. The new field is registered
    // under the same code with the same callback, so the next "Enter" asks again.
    if (!n && cilj.dalje) {
        n = cilj.dalje();
        kod = TASTATURA;
        if (n)
            Tastatura::registrujDalje(kod, n, cilj.dalje);
    }
    if (n) {
        n->setFocus();
        n->selectAll();
        TASTATURA = kod;
        // Out of the way of the field it now types into.
        postavi(n);
        return;
    }
    // The end of a chain or a single field: the code stays for the next "T".
    m_potvrdi = true;
    zatvori();
}

void TFTastatura::Taster47Click()
{
    // Clearing the code makes the next `otvori` fall back to the focused field. `m_potvrdi` stays
    // false, so no Return is replayed.
    TASTATURA = 0;
    zatvori();
}

void TFTastatura::zatvori()
{
    // Ends the `exec` in `otvori`. The result is not read there; `m_potvrdi` tells a chain's end
    // from "Zavrsi".
    done(QDialog::Accepted);
}

bool TFTastatura::sacuvajPrilog()
{
    const Tastatura::Prilog& pr = Tastatura::prilog();
    // Any missing piece returns false, and `Taster46Click` then leaves the keyboard open.
    if (!pr.vlasnik || !pr.tekuca || !DM)
        return false;
    const std::optional<Tastatura::Stavka> s = pr.tekuca();
    if (!s)
        return false;
    // Not null here: the only caller runs after `moze(KOD_PRILOG)` succeeded.
    QLineEdit* p = Tastatura::polje(Tastatura::KOD_PRILOG);
    // The same new list entry as Enter in the side-dish field.
    const PrilogPosao::Rezultat r = PrilogPosao::novi(DM->veza(), s->sifraRobe, p->text());
    // A message is shown whenever one is returned, even alongside success.
    if (!r.poruka.isEmpty())
        Poruke::upozori(r.poruka, this);
    if (!r.ok)
        return false;
    if (pr.osvezi)
        pr.osvezi(s->rbr);
    // The field is emptied and the code cleared, so the keyboard closes without replaying Return.
    p->clear();
    TASTATURA = 0;
    return true;
}
