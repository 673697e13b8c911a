/*
 * Three note pads on the start page, stored in the database. The on-screen keyboard types into a
 * hidden line edit for each pad, registered under KOD_BELESKE plus the pad's index. The pad and
 * its field are copied into each other with a signal blocker, so neither copy echoes back. Every
 * edit restarts a single-shot timer. On timeout or focus loss, the text is saved against the last
 * text read (m_memoProcitano). Entering a pad with no save pending rereads it. m_memoPuni marks
 * text set by the code, so that text starts no save.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"
#include "kod/posao/raspored/beleske_posao.h"

#include <QPlainTextEdit>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The note pads of the start page: shared by every till through the
// database, saved once the typing pauses

namespace {

// The on-screen keyboard's codes of the three pads.
constexpr int KOD_BELESKE = 43251;

// Calls `akcija` when the pad is tapped or entered.
class UlazUBelesku : public QObject {
public:
    // Parenting the filter to the pad deletes the filter together with it.
    UlazUBelesku(QPlainTextEdit* w, std::function<void()> akcija) : QObject(w), m_akcija(std::move(akcija))
    {
        // A tap lands on the pad's viewport, the focus on the pad.
        w->installEventFilter(this);
        w->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)
            m_akcija();
        // Events are only observed, never consumed, so the pad still gets its focus and clicks.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcija;
};

// Calls `akcija` when the pad loses the focus.
class IzlazIzBeleske : public QObject {
public:
    IzlazIzBeleske(QWidget* w, std::function<void()> akcija) : QObject(w), m_akcija(std::move(akcija))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_akcija();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcija;
};

} // namespace

void TFRacun::izgradiBeleske()
{
    auto* pocetna = static_cast<QBoxLayout*>(Pocetna->layout());
    auto* red = new QHBoxLayout;
    red->setSpacing(16);
    Memo1 = new QPlainTextEdit(Pocetna);
    Memo2 = new QPlainTextEdit(Pocetna);
    Memo3 = new QPlainTextEdit(Pocetna);
    QPlainTextEdit* const memo[BeleskePosao::BROJ] = {Memo1, Memo2, Memo3};
    for (int i = 0; i < BeleskePosao::BROJ; ++i) {
        QPlainTextEdit* m = memo[i];
        m_memo[i] = m;
        m->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        m->setFixedHeight(150);
        m->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffbe6; font: 12pt 'Verdana'; }"));
        red->addWidget(m, 1);

        // The keyboard types into a field of its own; the pad follows it.
        auto* unos = new QLineEdit(Pocetna);
        unos->setObjectName(QStringLiteral("MemoUnos%1").arg(i + 1));
        // The limit is raised above QLineEdit's default of 32767, so a long note is not cut when
        // it is copied into the field.
        unos->setMaxLength(65535);
        unos->hide();
        m_memoUnos[i] = unos;
        // Pad 1 gets code 43251 and pad 3 gets 43253. TASTATURA holding one of these codes marks
        // the pad the keyboard serves.
        Tastatura::registruj(KOD_BELESKE + i, unos, 0, Tastatura::Dugme);
        connect(unos, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            // The texts are compared first because setPlainText fires textChanged, which reaches
            // promenaBeleske and would restart the save timer even for an unchanged text.
            if (m_memo[i]->toPlainText() != t)
                m_memo[i]->setPlainText(t);
        });

        auto* pauza = new QTimer(this);
        pauza->setObjectName(QStringLiteral("MemoPauza%1").arg(i + 1));
        // The timer is single-shot and restarted on each change, so a save happens PAUZA_MS after
        // the last keystroke, not every PAUZA_MS.
        pauza->setSingleShot(true);
        pauza->setInterval(BeleskePosao::PAUZA_MS);
        connect(pauza, &QTimer::timeout, this, [this, i] { sacuvajBelesku(i + 1); });
        m_memoPauza[i] = pauza;

        new UlazUBelesku(m, [this, i] {
            TASTATURA = KOD_BELESKE + i;
            // Nothing typed waits here: the pad shows what the other tills wrote.
            if (!m_memoPauza[i]->isActive() && DM) {
                // Logged only: the pad keeps its text; the next save says what is wrong.
                Baza::citaj(QString(), [&] { prikaziBelesku(i + 1, BeleskePosao::procitaj(DM->veza(), i + 1)); });
            }
            // Blocking the field's signals keeps its textChanged handler from writing the same
            // text back into the pad.
            const QSignalBlocker b(m_memoUnos[i]);
            m_memoUnos[i]->setText(m_memo[i]->toPlainText());
        });
        new IzlazIzBeleske(m, [this, i] {
            // Leaving a pad with a save pending saves at once. With no save pending, nothing is
            // written.
            if (m_memoPauza[i]->isActive())
                sacuvajBelesku(i + 1);
        });
    }
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFRacun::Memo1Change);
    connect(Memo2, &QPlainTextEdit::textChanged, this, &TFRacun::Memo2Change);
    connect(Memo3, &QPlainTextEdit::textChanged, this, &TFRacun::Memo3Change);
    BeleskeT = dugme(Pocetna, "BeleskeT", QStringLiteral("T"), 56, 56);
    connect(BeleskeT, &QPushButton::clicked, this, [] {
        // The keyboard opens only when TASTATURA still points at one of the pads, that is, after a
        // pad was entered.
        if (TASTATURA >= KOD_BELESKE && TASTATURA < KOD_BELESKE + BeleskePosao::BROJ)
            TFTastatura::otvori();
    });
    red->addWidget(BeleskeT, 0, Qt::AlignBottom);
    izgradiSkicu(red);
    // Below the picture, above the clock.
    pocetna->insertLayout(2, red);
    ucitajBeleske();
}

void TFRacun::ucitajBeleske()
{
    if (!DM)
        return;
    Ekran::citaj(this, [&] {
        const auto t = BeleskePosao::ucitaj(DM->veza());
        for (int i = 0; i < BeleskePosao::BROJ; ++i)
            prikaziBelesku(i + 1, t[std::size_t(i)]);
    });
}

void TFRacun::prikaziBelesku(int n, const QString& tekst)
{
    const int i = n - 1;
    // The text is recorded even when the pad already shows it, because it is the base the next
    // save compares against.
    m_memoProcitano[i] = tekst;
    if (m_memo[i]->toPlainText() == tekst)
        return;
    // The flag makes promenaBeleske skip the timer for this change made by the code.
    m_memoPuni = true;
    m_memo[i]->setPlainText(tekst);
    m_memoPuni = false;
}

void TFRacun::Memo1Change()
{
    promenaBeleske(1);
}

void TFRacun::Memo2Change()
{
    promenaBeleske(2);
}

void TFRacun::Memo3Change()
{
    promenaBeleske(3);
}

void TFRacun::promenaBeleske(int n)
{
    const int i = n - 1;
    // When the user types straight into the pad the keyboard serves, this keeps the keyboard's
    // field equal to the pad.
    if (TASTATURA == KOD_BELESKE + i && m_memoUnos[i]->text() != m_memo[i]->toPlainText()) {
        const QSignalBlocker b(m_memoUnos[i]);
        m_memoUnos[i]->setText(m_memo[i]->toPlainText());
    }
    if (m_memoPuni)
        return;
    m_memoPauza[i]->start();
}

void TFRacun::sacuvajBelesku(int n)
{
    const int i = n - 1;
    // The timer is stopped first, so a pending timeout cannot save the same text a second time.
    m_memoPauza[i]->stop();
    if (!DM)
        return;
    const QString tekst = m_memo[i]->toPlainText();
    // The save passes the last text read as well as the new one. On success, the new text becomes
    // the base.
    const BeleskePosao::Rezultat r = BeleskePosao::sacuvaj(DM->veza(), n, m_memoProcitano[i], tekst);
    if (r.ok) {
        m_memoProcitano[i] = tekst;
        return;
    }
    if (r.novija) {
        // When r.novija is set, r.tekst replaces the pad's text and becomes the new base, and the
        // typing that was not saved is dropped.
        prikaziBelesku(n, r.tekst);
        if (TASTATURA == KOD_BELESKE + i) {
            const QSignalBlocker b(m_memoUnos[i]);
            m_memoUnos[i]->setText(r.tekst);
        }
        Poruke::upozori(BeleskePosao::PORUKA_NOVIJA, this);
        return;
    }
    Poruke::greska(r.greska, this);
}

void TFRacun::sacuvajBeleske()
{
    // Only pads with a save pending are written. A null timer, before izgradiBeleske has run, is
    // skipped.
    for (int i = 0; i < BeleskePosao::BROJ; ++i)
        if (m_memoPauza[i] && m_memoPauza[i]->isActive())
            sacuvajBelesku(i + 1);
}
