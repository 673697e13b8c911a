#include "modalno.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace Modalno {

bool uModalnom(const std::function<void()>& otvori, const std::function<void(QWidget*)>& u)
{
    bool bilo = false;
    // A timer of this call: when `otvori` opens nothing, it dies with it.
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d)
            return;
        bilo = true;
        QApplication::processEvents();
        u(d);
        if (d->isVisible()) {
            if (auto* dijalog = qobject_cast<QDialog*>(d))
                dijalog->reject();
            else
                d->close();
        }
    });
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
    return tasteri.value(c.digitValue());
}

} // namespace Modalno
