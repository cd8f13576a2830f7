#pragma once
// Input as the installer gives it: queued in the window system's queue, as
// the platform does with a real mouse, keyboard or close box, and handed to
// the windows only when the event loop next takes it (QTest would deliver
// straight to the widget, past everything that decides whether a queued
// click ever arrives). A test that uses it links Qt6::GuiPrivate.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

namespace qov::test {

using QueuedDelivery = QWindowSystemInterface::AsynchronousDelivery;

// The left button pressed, or let go, at `at` in the widget: a hand's
// click, its press and release apart in time.
inline void queueButtonAt(QWidget *target, const QPoint &at, bool down)
{
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    if (window == nullptr)
        return;
    const QPointF local = target->mapTo(top, at);
    const QPointF global = target->mapToGlobal(at);
    QWindowSystemInterface::handleMouseEvent<QueuedDelivery>(
        window, local, global, down ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
        down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease);
}

// A left click (press and release) at `at` in the widget.
inline void queueClickAt(QWidget *target, const QPoint &at)
{
    queueButtonAt(target, at, true);
    queueButtonAt(target, at, false);
}

// A left click at the middle of the widget.
inline void queueClick(QWidget *target) { queueClickAt(target, target->rect().center()); }

// The mouse wheel turned by `notches` over the middle of the widget (more
// than 0: away from the installer, up a list).
inline void queueWheel(QWidget *target, int notches)
{
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    if (window == nullptr)
        return;
    const QPoint middle = target->rect().center();
    // Queued as the window system's own events are unless told otherwise:
    // the wheel has no choice of delivery.
    QWindowSystemInterface::handleWheelEvent(window, target->mapTo(top, middle), target->mapToGlobal(middle),
                                             QPoint(), QPoint(0, 120 * notches));
}

// A key pressed (down) or let go in the window.
inline void queueKeyEvent(QWidget *top, int key, bool down, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString &text = QString())
{
    QWindow *window = top->window()->windowHandle();
    if (window == nullptr)
        return;
    QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(window, down ? QEvent::KeyPress : QEvent::KeyRelease, key,
                                                            modifiers, text);
}

// A key pressed and let go in the window.
inline void queueKey(QWidget *top, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    queueKeyEvent(top, key, true, modifiers, text);
    queueKeyEvent(top, key, false, modifiers, text);
}

// The window manager's close (the close box, Alt+F4).
inline void queueClose(QWidget *top)
{
    if (QWindow *window = top->window()->windowHandle())
        QWindowSystemInterface::handleCloseEvent<QueuedDelivery>(window);
}

// Runs `handler` as the program runs a window's handler: from a turn of
// the event loop, the loop that a close or delete held during its request
// comes back to once the handler, a box it shows included, has returned.
inline void runFromTheEventLoop(const std::function<void()> &handler)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        handler();
        loop.quit();
    });
    loop.exec();
}

// Hands the queued input to the windows now.
inline void deliverQueuedInput()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::sendPostedEvents();
}

// Counts the installer's input that reaches any window or widget while it
// watches, and, when told, keeps it from acting: a test that looks for
// input arriving where it should not needs no window to open or close
// because of it.
class InputWitness final : public QObject {
public:
    explicit InputWitness(bool swallow) : m_swallow(swallow) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputWitness() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputWitness(const InputWitness &) = delete;
    InputWitness &operator=(const InputWitness &) = delete;

    void watch(bool on) { m_watching = on; }
    int arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool input = (event->isInputEvent() && event->spontaneous() && event->type() != QEvent::Enter) ||
                           event->type() == QEvent::Shortcut;
        if (!m_watching || !input || !(watched->isWidgetType() || watched->isWindowType()))
            return QObject::eventFilter(watched, event);
        ++m_arrived;
        return m_swallow;
    }

private:
    bool m_swallow;
    bool m_watching = false;
    int m_arrived = 0;
};

}  // namespace qov::test
