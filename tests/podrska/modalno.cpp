/*
 * Drives the application's modal windows and controls from a test as a user would. uModalnom
 * starts a timer before calling the opener, so the check runs inside the modal window's own event
 * loop. tapni and tapniCifre refuse to click a control a user could not reach and return the
 * reason instead; an empty string means the tap was done. ekran1280 chooses the offscreen platform
 * through an environment variable, so it only takes effect before QApplication is created.
 */
#include "modalno.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace Modalno {

bool uModalnom(const std::function<void()>& otvori, const std::function<void(QWidget*)>& u)
{
    bool bilo = false;
    // A timer of this call: when `otvori` opens nothing, it dies with it.
    QTimer t;
    t.setSingleShot(true);
    // The window `otvori` opens is the one that is modal now and was not
    // before; until it is up (`otvori` may read data first) the timer waits.
    QWidget* const ranije = QApplication::activeModalWidget();
    // The lambda captures `t`, `bilo` and `ranije` by reference. They live until `otvori` returns.
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d == ranije) {
            // No new modal window is up yet, so it looks again in 10 ms, for as long as `otvori`
            // keeps an event loop running.
            t.start(10);
            return;
        }
        bilo = true;
        // Events queued by the window's opening are delivered before `u` looks at it.
        QApplication::processEvents();
        u(d);
        if (d->isVisible()) {
            if (auto* dijalog = qobject_cast<QDialog*>(d))
                dijalog->reject();
            else
                d->close();
        }
    });
    // An interval of 0 fires on the first pass of an event loop, which is the modal window's loop
    // once `otvori` blocks in it.
    t.start(0);
    otvori();
    return bilo;
}

bool ekran1280(const QString& folder)
{
    const QString konfiguracija = folder + QStringLiteral("/ekran.json");
    QFile f(konfiguracija);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(R"({"windowFrameMargins": false, "screens": [{"name": "ekran", "x": 0, "y": 0,)"
            R"( "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + konfiguracija.toLocal8Bit());
    return true;
}

QString tasterSifre(QChar c)
{
    static const QStringList tasteri{QStringLiteral("GradBtn11"), QStringLiteral("Button1"), QStringLiteral("GradBtn1"),
                                     QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"),
                                     QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"),
                                     QStringLiteral("GradBtn8")};
    // The digit is the index: '0' gives GradBtn11, '1' gives Button1 and '2' gives GradBtn1. A
    // non-digit has digitValue -1, so value() returns an empty string.
    return tasteri.value(c.digitValue());
}

QString tapni(QWidget* w)
{
    if (!w)
        return QStringLiteral("no control");
    const QString ime = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (!w->isVisible() || !w->isEnabled())
        return ime + (w->isVisible() ? QStringLiteral(" is disabled") : QStringLiteral(" is not shown"));
    // This is the control's rectangle in its window's coordinates. Its centre must fall inside the
    // window's rect.
    const QRect uProzoru(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    if (!w->window()->rect().contains(uProzoru.center()))
        return ime + QStringLiteral(" lies outside its window");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return {};
}

QString tapniCifre(QWidget* prozor, const QString& cifre)
{
    for (const QChar c : cifre) {
        QAbstractButton* taster = nullptr;
        for (QAbstractButton* b : prozor->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->window() == prozor->window() && b->text() == c) {
                if (taster)
                    return QStringLiteral("two keys \"%1\"").arg(c);
                taster = b;
            }
        if (!taster)
            return QStringLiteral("no key \"%1\"").arg(c);
        if (const QString g = tapni(taster); !g.isEmpty())
            return g;
    }
    return {};
}

} // namespace Modalno
