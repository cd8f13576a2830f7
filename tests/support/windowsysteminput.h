#pragma once
// Input as the installer gives it: queued in the window system's queue, as
// the platform does with a real mouse, keyboard or close box, and handed to
// the windows only when the event loop next takes it (QTest would deliver
// straight to the widget, past everything that decides whether a queued
// click ever arrives). A test that uses it links Qt6::GuiPrivate.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace qov::test {

using QueuedDelivery = QWindowSystemInterface::AsynchronousDelivery;

// A left click (press and release) at the middle of the widget.
inline void queueClick(QWidget *target)
{
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    if (window == nullptr)
        return;
    const QPoint middle = target->rect().center();
    const QPointF local = target->mapTo(top, middle);
    const QPointF global = target->mapToGlobal(middle);
    QWindowSystemInterface::handleMouseEvent<QueuedDelivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                              QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QueuedDelivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                              QEvent::MouseButtonRelease);
}

// A key pressed and let go in the window.
inline void queueKey(QWidget *top, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    QWindow *window = top->window()->windowHandle();
    if (window == nullptr)
        return;
    QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(window, QEvent::KeyRelease, key, modifiers, text);
}

// The window manager's close (the close box, Alt+F4).
inline void queueClose(QWidget *top)
{
    if (QWindow *window = top->window()->windowHandle())
        QWindowSystemInterface::handleCloseEvent<QueuedDelivery>(window);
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
