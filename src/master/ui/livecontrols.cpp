#include "master/ui/livecontrols.h"

#include "master/masterclient.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace qov::master::ui {

namespace {

constexpr char kLiveProperty[] = "qovLiveDuringRequests";

QWidget *topWidgetOf(const QWindow *window)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window)
            return top;
    }
    return nullptr;
}

// The window system hands input to a window, which passes it on to one of
// its widgets; that hand-over already moves the focus. So the window's
// input is judged by the widget it would reach, before anything moves.
class LiveControlsJudge final : public WaitInputJudge {
public:
    bool takesInput(QObject *receiver, QEvent *event) override
    {
        if (receiver->isWidgetType())
            return takesInputDuringRequests(static_cast<QWidget *>(receiver));
        if (receiver->isWindowType())
            return windowTakes(static_cast<QWindow *>(receiver), event);
        return false;
    }

private:
    bool windowTakes(const QWindow *window, QEvent *event)
    {
        QWidget *top = topWidgetOf(window);
        if (top == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            QWidget *target = widgetAt(top, static_cast<QMouseEvent *>(event)->position().toPoint());
            m_pressed = takesInputDuringRequests(target) ? target : nullptr;
            return !m_pressed.isNull();
        }
        case QEvent::MouseButtonRelease: {
            // The release goes where the press went, wherever the pointer is.
            const bool taken = !m_pressed.isNull();
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_pressed = nullptr;
            return taken;
        }
        case QEvent::MouseMove: {
            const auto *move = static_cast<QMouseEvent *>(event);
            if (move->buttons() != Qt::NoButton)
                return !m_pressed.isNull();
            return takesInputDuringRequests(widgetAt(top, move->position().toPoint()));
        }
        case QEvent::Wheel:
            return takesInputDuringRequests(widgetAt(top, static_cast<QWheelEvent *>(event)->position().toPoint()));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const QWidget *focus = QApplication::focusWidget();
            return focus != nullptr && focus->window() == top && takesInputDuringRequests(focus);
        }
        default:
            return false;
        }
    }

    static QWidget *widgetAt(QWidget *top, const QPoint &at)
    {
        if (QWidget *grabber = QWidget::mouseGrabber())
            return grabber;
        QWidget *child = top->childAt(at);
        return child != nullptr ? child : top;
    }

    QPointer<QWidget> m_pressed;
};

}  // namespace

void keepLiveDuringRequests(QWidget *control)
{
    static LiveControlsJudge judge;
    setWaitInputJudge(&judge);
    control->setProperty(kLiveProperty, true);
}

bool takesInputDuringRequests(const QWidget *widget)
{
    if (widget == nullptr || !widget->isEnabled() || !widget->isVisible())
        return false;
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(kLiveProperty).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

}  // namespace qov::master::ui
