/*
 * Provides touch-screen helpers built on Qt event filters and fixed-size buttons. Filters parented
 * to the widget they watch let a strip drag a window, let any widget act as a button, and turn a
 * label bold under the pointer. dugme, tasteri and brojcanik build no-focus buttons and a
 * 3×3-plus-one digit pad. zatvoriKadFokusOde hides a panel when focus leaves it, and kalendar
 * enlarges a date popup for fingers. ZaobljeniDijalog keeps a frameless white dialog rounded, and
 * DijalogBroja uses it for a number-entry dialog whose keys append to one line edit.
 */
#include "kod/ekrani/zajednicko/dodir.h"

#include "kod/ekrani/zajednicko/kod_splash.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dodir {

namespace {

class Prevlacenje : public QObject {
public:
    // The filter is parented to the handle and is deleted with it. The window it moves can be a
    // different widget, such as the whole dialog.
    Prevlacenje(QWidget* rucka, QWidget* prozor) : QObject(rucka), m_prozor(prozor) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                MOUSEISDOWN = true;
                // Works in global coordinates, because moving the window shifts the handle's local
                // ones. Each move applies only the step since the last event: a press at (100,50)
                // then a move to (110,47) moves the window by (+10,−3), and P becomes (110,47).
                P = m->globalPosition().toPoint();
            }
            break;
        }
        case QEvent::MouseMove:
            if (MOUSEISDOWN) {
                const QPoint sad = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
                m_prozor->move(m_prozor->pos() + (sad - P));
                P = sad;
            }
            break;
        case QEvent::MouseButtonRelease:
            MOUSEISDOWN = false;
            break;
        default:
            break;
        }
        // Returns false, so the handle still gets every mouse event.
        return false;
    }

private:
    QWidget* m_prozor;
    bool MOUSEISDOWN = false;
    QPoint P;
};

class Klik : public QObject {
public:
    Klik(QWidget* w, std::function<void()> akcija) : QObject(w), m_akcija(std::move(akcija)) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            // Counts a release only inside the widget's rectangle, so dragging off and letting go
            // cancels, as with a button. Returning true consumes the release.
            if (m->button() == Qt::LeftButton && static_cast<QWidget*>(o)->rect().contains(m->position().toPoint())) {
                m_akcija();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_akcija;
};

class Isticanje : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
            auto* w = static_cast<QWidget*>(o);
            QFont f = w->font();
            // Enter sets bold and Leave clears it, both on a copy of the font that is then set
            // back.
            f.setBold(e->type() == QEvent::Enter);
            w->setFont(f);
        }
        return false;
    }
};

} // namespace

void prevlacenje(QWidget* rucka, QWidget* prozor)
{
    rucka->installEventFilter(new Prevlacenje(rucka, prozor));
}

void zatvoriKadFokusOde(QWidget* panel, std::function<void()> zatvoren)
{
    // The panel is the connection's context, so the handler goes away with the panel. It hides the
    // panel only when focus leaves a widget inside it for a widget in the same top-level window
    // that lies outside it. Focus moving to another window, or to nothing, keeps the panel open,
    // and `zatvoren` runs after the hide.
    QObject::connect(qApp, &QApplication::focusChanged, panel,
                     [panel, zatvoren = std::move(zatvoren)](QWidget* staro, QWidget* novo) {
        if (panel->isVisible() && staro && panel->isAncestorOf(staro) && novo && novo->window() == panel->window()
            && !panel->isAncestorOf(novo)) {
            panel->hide();
            if (zatvoren)
                zatvoren();
        }
    });
}

void klik(QWidget* w, std::function<void()> akcija)
{
    w->setCursor(Qt::PointingHandCursor);
    w->installEventFilter(new Klik(w, std::move(akcija)));
}

void istakni(QLabel* l)
{
    l->installEventFilter(new Isticanje(l));
}

QPushButton* dugme(QWidget* roditelj, const QString& ime, const QString& natpis, int sirina, int visina)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(ime);
    b->setFixedSize(sirina, visina);
    // NoFocus leaves keyboard focus where it was when the button is tapped, for example on the
    // field being typed into.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QList<QPushButton*> tasteri(QWidget* roditelj, const QStringList& natpisi, const QStringList& imena,
                            const std::function<void(const QString&)>& pritisnut, int sirina, int visina)
{
    QList<QPushButton*> r;
    for (qsizetype i = 0; i < natpisi.size(); ++i) {
        // A missing name gives the button an empty object name. Each button passes its own label
        // text, captured by value, to `pritisnut`.
        QPushButton* b = dugme(roditelj, imena.value(i), natpisi.at(i), sirina, visina);
        QObject::connect(b, &QPushButton::clicked, b, [pritisnut, t = natpisi.at(i)] { pritisnut(t); });
        r.append(b);
    }
    return r;
}

void kalendar(QDateTimeEdit* d)
{
    d->setCalendarPopup(true);
    // Keeps any larger minimum already set.
    d->setMinimumHeight(qMax(d->minimumHeight(), 44));
    auto* k = new QCalendarWidget(d);
    // Month and day names in the program's language.
    k->setLocale(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    k->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Seven columns and seven rows (the day names and six weeks) under the
    // month bar, each cell at least 52 × 48.
    k->setMinimumSize(7 * 52, 7 * 48 + 52);
    k->setStyleSheet(QStringLiteral("QCalendarWidget { font: 13pt 'Verdana'; }"
                                    " QCalendarWidget QToolButton { min-width: 48px; min-height: 44px; }"
                                    " QCalendarWidget QSpinBox { min-height: 44px; }"));
    d->setCalendarWidget(k);
}

QGridLayout* brojcanik(QWidget* roditelj, const QStringList& imena,
                       const std::function<void(const QString&)>& pritisnut, int sirina, int visina,
                       QPushButton* levo, QPushButton* desno, QList<QPushButton*>* tasteri)
{
    const QStringList cifre{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                            QStringLiteral("9"), QStringLiteral("0")};
    const QList<QPushButton*> t = Dodir::tasteri(roditelj, cifre, imena, pritisnut, sirina, visina);
    auto* mreza = new QGridLayout;
    // Index i goes to row i/3, column i%3: "5" (index 4) lands at row 1, column 1. "0" sits alone
    // at row 3, column 1, with `levo` and `desno` beside it when given.
    for (int i = 0; i < 9; ++i)
        mreza->addWidget(t.at(i), i / 3, i % 3);
    mreza->addWidget(t.at(9), 3, 1);
    if (levo)
        mreza->addWidget(levo, 3, 0);
    if (desno)
        mreza->addWidget(desno, 3, 2);
    if (tasteri)
        *tasteri = t;
    return mreza;
}

} // namespace Dodir

ZaobljeniDijalog::ZaobljeniDijalog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

bool ZaobljeniDijalog::event(QEvent* e)
{
    // TFSplash::zaobli with radius 20 is reapplied on show, on activation and after every resize.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        TFSplash::zaobli(this, 20);
    return QDialog::event(e);
}

void ZaobljeniDijalog::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    TFSplash::zaobli(this, 20);
}

DijalogBroja::DijalogBroja(const QString& ime, const QSize& velicina, const QString& pocetno, bool tacka,
                           int taster, QWidget* parent)
    : ZaobljeniDijalog(parent)
{
    setObjectName(ime);
    setFixedSize(velicina);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 0, 16, 16);
    auto* traka = new QLabel(this);
    traka->setObjectName(QStringLiteral("Image18"));
    traka->setFixedHeight(28);
    traka->setStyleSheet(QStringLiteral("background-color: #1b4f8a;"));
    // The blue strip is the dialog's drag handle.
    Dodir::prevlacenje(traka, this);
    lay->addWidget(traka);

    Edit1 = new QLineEdit(pocetno, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setStyleSheet(QStringLiteral("font: bold 20pt 'Verdana';"));
    Edit1->setMinimumHeight(44);
    lay->addWidget(Edit1);

    QStringList imena;
    for (int i = 1; i <= 10; ++i)
        imena.append(QStringLiteral("Button%1").arg(i));
    const auto pritisnut = [this](const QString& z) { Button1Click(z); };
    QPushButton* decimala = nullptr;
    // The decimal key exists only when `tacka` is set, and it becomes the right neighbour of "0".
    // The left cell stays empty.
    if (tacka)
        decimala = Dodir::tasteri(this, {QStringLiteral(".")}, {QStringLiteral("Button11")}, pritisnut, taster,
                                  taster).first();
    auto* mreza = Dodir::brojcanik(this, imena, pritisnut, taster, taster, nullptr, decimala);
    lay->addLayout(mreza);
    lay->setAlignment(mreza, Qt::AlignHCenter);

    auto* dno = new QHBoxLayout;
    GradBtn10 = Dodir::dugme(this, QStringLiteral("GradBtn10"), QStringLiteral("Ponisti"), 160, 50);
    GradBtn9 = Dodir::dugme(this, QStringLiteral("GradBtn9"), QStringLiteral("Potvrdi"), 160, 50);
    connect(GradBtn10, &QPushButton::clicked, this, &DijalogBroja::GradBtn10Click);
    dno->addWidget(GradBtn10);
    dno->addWidget(GradBtn9);
    lay->addLayout(dno);
    // Holds the buttons added by dodajDugme, below the Ponisti/Potvrdi row and above the closing
    // stretch.
    m_dodatno = new QVBoxLayout;
    lay->addLayout(m_dodatno);
    lay->addStretch();
}

void DijalogBroja::Button1Click(const QString& znak)
{
    // Appends the pressed key's text. Because of setMaxLength(20), setText truncates, so keys past
    // 20 characters have no effect.
    Edit1->setText(Edit1->text() + znak);
}

void DijalogBroja::GradBtn10Click()
{
    // Ponisti clears the whole entry, not just the last character.
    Edit1->clear();
}

QPushButton* DijalogBroja::dodajDugme(const QString& ime, const QString& natpis)
{
    QPushButton* b = Dodir::dugme(this, ime, natpis, 330, 44);
    m_dodatno->addWidget(b, 0, Qt::AlignHCenter);
    return b;
}
