/*
 * Turns mouse and enabled-state events into a label's link behaviour: entering makes an enabled
 * label bold, leaving or disabling takes the bold away, and a left release inside the label counts
 * as a click.
 */
#include "core/ui/linklabel.h"

#include <QMouseEvent>

namespace qov::ui {

LinkLabel::LinkLabel(const QString &objectName, const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setBold(bool bold)
{
    QFont f = font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    setFont(f);
}

bool LinkLabel::isBold() const { return font().bold(); }

void LinkLabel::setLinkColour(const QColor &colour)
{
    QPalette p = palette();
    // Only the active and inactive groups are set, so the disabled group keeps its own grey.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    if (isEnabled()) {
        setBold(true);
        emit hovered();
    }
    QLabel::enterEvent(event);
}

void LinkLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            setBold(false);
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QLabel::changeEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setBold(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The release must still lie inside the label, so a press dragged off it before letting go
    // gives no click.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace qov::ui
