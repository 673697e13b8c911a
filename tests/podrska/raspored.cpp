#include "raspored.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QRect>
#include <QWidget>

namespace Raspored {

QString dugmeIzvan(QWidget* w)
{
    QApplication::processEvents();
    const auto opis = [](const QAbstractButton* b, const QRect& r) {
        return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
            .arg(b->objectName(), b->text()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QList<std::pair<QAbstractButton*, QRect>> vidljiva;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->window() != w->window() || !b->isVisibleTo(w))
            continue;
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        if (!w->rect().contains(r))
            return opis(b, r) + QStringLiteral(" outside %1x%2").arg(w->width()).arg(w->height());
        // Cut by a panel it lies in (a panel's children are drawn only
        // inside it; one lying wholly outside is meant to be out of sight,
        // as in a panel folded to its first row); a scrolled area's
        // contents are meant to run past it.
        bool vidi = true;
        for (QWidget* p = b->parentWidget(); vidi && p && p != w; p = p->parentWidget()) {
            if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
                break;
            const QRect u(b->mapTo(p, QPoint(0, 0)), b->size());
            if (!p->rect().intersects(u))
                vidi = false;
            else if (!p->rect().contains(u))
                return opis(b, r) + QStringLiteral(" cut by %1 (%2x%3)").arg(p->objectName()).arg(p->width()).arg(p->height());
        }
        if (!vidi)
            continue;
        for (const auto& [drugo, gde] : vidljiva)
            if (gde.intersects(r))
                return opis(b, r) + QStringLiteral(" over ") + opis(drugo, gde);
        vidljiva.append({b, r});
    }
    return {};
}

} // namespace Raspored
