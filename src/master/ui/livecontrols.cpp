#include "master/ui/livecontrols.h"

#include "master/masterclient.h"

#include <QAbstractButton>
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

// The widget a window hands the mouse's input at `at` to.
QWidget *widgetAt(QWidget *top, const QPoint &at)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        return grabber;
    QWidget *child = top->childAt(at);
    return child != nullptr ? child : top;
}

bool isFirstButtonDown(const QMouseEvent *mouse)
{
    return mouse->buttons() == mouse->button();
}

bool pressesAButton(const QKeyEvent *key)
{
    return !key->isAutoRepeat() && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select);
}

// A release beside the control: every control takes it as a press let go
// without a click, and ends what the press began (a button drawn down, a
// spin box stepping on, a scroll bar's drag).
void letGo(QWidget *control, const QMouseEvent *release)
{
    const QPointF beside(-1, -1);
    QMouseEvent away(QEvent::MouseButtonRelease, beside, control->mapTo(control->window(), beside),
                     control->mapToGlobal(beside), release->button(), release->buttons(), release->modifiers());
    QCoreApplication::sendEvent(control, &away);
}

// The window system hands input to a window, which passes it on to one of
// its widgets; that hand-over already moves the focus. So the window's
// input is judged by the widget it would reach, before anything moves. A
// click is judged by its press, which may have come before the wait: the
// judge follows every press the windows take, in a wait or not.
class LiveControlsJudge final : public QObject, public WaitInputJudge {
public:
    explicit LiveControlsJudge(QCoreApplication *app) : QObject(app)
    {
        app->installEventFilter(this);
        setWaitInputJudge(this);
    }
    ~LiveControlsJudge() override { setWaitInputJudge(nullptr); }

    bool takesInput(QObject *receiver, QEvent *event) override
    {
        if (receiver->isWidgetType())
            return widgetTakes(static_cast<QWidget *>(receiver), event);
        if (receiver->isWindowType())
            return windowTakes(static_cast<QWindow *>(receiver), event);
        return false;
    }

protected:
    // Sees what the windows take: everything outside a wait, and in a wait
    // what was let through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!event->spontaneous() || !watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!isFirstButtonDown(mouse))
                break;
            QWidget *top = topWidgetOf(static_cast<QWindow *>(watched));
            m_pressed = top != nullptr ? widgetAt(top, mouse->position().toPoint()) : nullptr;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_pressed = nullptr;
            break;
        case QEvent::KeyPress:
            if (pressesAButton(static_cast<QKeyEvent *>(event)))
                m_keyPressed = QApplication::focusWidget();
            break;
        case QEvent::KeyRelease:
            if (pressesAButton(static_cast<QKeyEvent *>(event)))
                m_keyPressed = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool widgetTakes(QWidget *receiver, QEvent *event)
    {
        if (takesInputDuringRequests(receiver))
            return true;
        // The window let this release through to end a press given before
        // the wait: it is let go instead of clicking.
        if (event->type() == QEvent::MouseButtonRelease && !m_letGo.isNull()) {
            m_letGo = nullptr;
            letGo(receiver, static_cast<QMouseEvent *>(event));
        }
        return false;
    }

    bool windowTakes(const QWindow *window, QEvent *event)
    {
        QWidget *top = topWidgetOf(window);
        if (top == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A further button goes where the first one went.
            if (!isFirstButtonDown(mouse))
                return takesInputDuringRequests(m_pressed);
            if (takesInputDuringRequests(widgetAt(top, mouse->position().toPoint())))
                return true;
            m_pressed = nullptr;
            return false;
        }
        case QEvent::MouseButtonRelease: {
            // The release goes where the press went, wherever the pointer
            // is. A press taken before the wait by a control that takes
            // nothing now is ended too, through the window, so that the
            // window lets its grab go.
            if (m_pressed.isNull())
                return false;
            const bool live = takesInputDuringRequests(m_pressed);
            m_letGo = live ? nullptr : m_pressed;
            return true;
        }
        case QEvent::MouseMove: {
            const auto *move = static_cast<QMouseEvent *>(event);
            if (move->buttons() != Qt::NoButton)
                return takesInputDuringRequests(m_pressed);
            return takesInputDuringRequests(widgetAt(top, move->position().toPoint()));
        }
        case QEvent::Wheel:
            return takesInputDuringRequests(widgetAt(top, static_cast<QWheelEvent *>(event)->position().toPoint()));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            QWidget *focus = QApplication::focusWidget();
            if (focus != nullptr && focus->window() == top && takesInputDuringRequests(focus))
                return true;
            if (event->type() == QEvent::KeyRelease)
                releaseKeyPressedBeforeTheWait(focus, static_cast<QKeyEvent *>(event));
            return false;
        }
        default:
            return false;
        }
    }

    // A button that Space pressed before the wait, its release dropped:
    // drawn up again, so that no later key clicks it. One the mouse still
    // holds keeps its press.
    void releaseKeyPressedBeforeTheWait(QWidget *focus, const QKeyEvent *key)
    {
        if (!pressesAButton(key) || focus == nullptr || focus != m_keyPressed)
            return;
        m_keyPressed = nullptr;
        auto *button = qobject_cast<QAbstractButton *>(focus);
        if (button != nullptr && button->isDown() && m_pressed != button)
            button->setDown(false);
    }

    QPointer<QWidget> m_pressed;     // where the mouse's first button went down
    QPointer<QWidget> m_letGo;       // a press to end without a click
    QPointer<QWidget> m_keyPressed;  // what Space went down on
};

QPointer<LiveControlsJudge> g_judge;

}  // namespace

void installWaitInputJudge()
{
    if (g_judge.isNull() && QCoreApplication::instance() != nullptr)
        g_judge = new LiveControlsJudge(QCoreApplication::instance());
}

void keepLiveDuringRequests(QWidget *control)
{
    installWaitInputJudge();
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
