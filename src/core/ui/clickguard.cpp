#include "core/ui/clickguard.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qov::ui {

bool isClickOnGreyed(const QObject *watched, const QEvent *event)
{
    if (!watched || !watched->isWidgetType())
        return false;
    QPoint at;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        at = static_cast<const QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::ContextMenu:
        at = static_cast<const QContextMenuEvent *>(event)->pos();
        break;
    default:
        return false;
    }
    // isEnabled() is false also for a control inside a greyed frame or a
    // greyed list's viewport.
    const auto *widget = static_cast<const QWidget *>(watched);
    if (!widget->isEnabled())
        return true;
    // An event passed on from a greyed child still holds the position of the
    // click, now in the watched widget's coordinates.
    const QWidget *under = widget->childAt(at);
    return under && !under->isEnabled();
}

}  // namespace qov::ui
