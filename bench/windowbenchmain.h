#pragma once
// The main of a benchmark that builds windows: they need an application,
// not a screen, so they run on the offscreen platform. And the timing of
// what the installer waits for in a window: its opening, from its
// construction to the end of its first paint, and an action in the shown
// window up to the end of the paint that shows what it did.
//
// Where a paint ends. A window and every widget in it, the viewports of its
// scroll areas and what an item view lays out when it first paints
// included, paint in one pass of the window's backing store: one event (the
// window's exposure when it is shown, an update request later) sends each
// visible widget its paint event, parents before children, and puts the
// pass on the screen before it returns. The paint event of the widget that
// paints last cannot mark the end, because which widget that is depends on
// the window; the return of the event that carried the first paint event
// can: then every visible part of the window is on the screen once. What
// the window asks for after that pass (a redraw queued for after its
// showing, a second layout of an item view) is a later paint and outside
// the time, even when the same processing of events delivers it; so the
// clock stops inside the application's delivery of events, the moment that
// event returns, and not when the loop that waits for the paint comes back.

#include "benchmain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <utility>

namespace qov::bench {

class PaintPass;

namespace detail {
inline int eventDepth = 0;  // deliveries of events under way, nested
inline PaintPass *watchedPass = nullptr;
}  // namespace detail

// Watches a window for its next paint pass (see above); ended() runs the
// moment the pass has ended, before any later event is delivered.
class PaintPass final : public QObject {
public:
    PaintPass(QWidget &window, std::function<void()> ended) : m_window(window), m_ended(std::move(ended))
    {
        qApp->installEventFilter(this);
        detail::watchedPass = this;
    }
    ~PaintPass() override
    {
        detail::watchedPass = nullptr;
        qApp->removeEventFilter(this);
    }
    PaintPass(const PaintPass &) = delete;
    PaintPass &operator=(const PaintPass &) = delete;

    bool over() const { return m_over; }

    // A delivery has returned and left `depth` deliveries under way: when
    // it carried the pass, the pass is over.
    void deliveryReturned(int depth)
    {
        if (m_paintDepth > 0 && depth == m_paintDepth - 2)
            end();
    }

    // Control is back in the code that waits: a pass painted straight from
    // it, outside any event (a repaint() in the action), is over.
    void backInCaller()
    {
        if (m_paintDepth > 0)
            end();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_paintDepth == 0 && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == &m_window || m_window.isAncestorOf(widget))
                m_paintDepth = detail::eventDepth;
        }
        return false;
    }

private:
    void end()
    {
        if (m_over)
            return;
        m_over = true;
        if (m_ended)
            m_ended();
    }

    QWidget &m_window;
    std::function<void()> m_ended;
    int m_paintDepth = 0;  // the nesting of the pass's first paint event
    bool m_over = false;
};

// The application of the window benchmarks: it tells the watched pass
// whenever the delivery of an event returns.
class WindowBenchApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        ++detail::eventDepth;
        const bool result = QApplication::notify(receiver, event);
        --detail::eventDepth;
        if (detail::watchedPass)
            detail::watchedPass->deliveryReturned(detail::eventDepth);
        return result;
    }
};

// Runs the action and processes events until the window's next paint pass
// has ended; ended() runs at that moment. False when no paint came within
// ten seconds.
template <class Action>
bool paintAfter(QWidget &window, Action action, std::function<void()> ended = {})
{
    PaintPass pass(window, std::move(ended));
    action();
    pass.backInCaller();
    const QDeadlineTimer deadline(10000);
    while (!pass.over() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pass.backInCaller();
    }
    return pass.over();
}

// Shows the window (or, when it shows already, asks it to paint anew) and
// processes events until its paint has ended.
inline bool showUntilPainted(QWidget &window, std::function<void()> ended = {})
{
    return paintAfter(
        window,
        [&] {
            if (window.isVisible())
                window.update();
            else
                window.show();
        },
        std::move(ended));
}

// Shows the window for an action timed in it: until it has painted, and
// with what the showing left queued delivered, so that none of it falls
// into the time.
inline bool showBeforeTiming(QWidget &window)
{
    const bool painted = showUntilPainted(window);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return painted;
}

// Times the opening of a window as the installer waits for it: from its
// construction (open() builds it, on the heap) to the end of the first
// paint of the shown window, and nothing after it. What follows that paint,
// closing the window and the events it leaves behind fall outside the time,
// so that no iteration pays for the one before.
template <class Open>
void timeWindowOpening(benchmark::State &state, Open open)
{
    for (auto _ : state) {
        auto window = open();
        if (!showUntilPainted(*window, [&] { state.PauseTiming(); })) {
            state.SkipWithError("the window did not paint");
            break;
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Times an action in the shown window, up to the end of the paint that
// follows it; undo() then takes the window back to where it was, untimed,
// and says whether it could.
template <class Action, class Undo>
void timeActionUntilPainted(benchmark::State &state, QWidget &window, Action action, Undo undo)
{
    if (!showBeforeTiming(window)) {
        state.SkipWithError("the window did not paint");
        return;
    }
    for (auto _ : state) {
        if (!paintAfter(window, action, [&] { state.PauseTiming(); })) {
            state.SkipWithError("the window did not paint after the action");
            break;
        }
        const bool undone = undo();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the window could not be taken back to where it was");
            break;
        }
    }
}

// Offscreen unless the caller chose a platform.
inline int runWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<WindowBenchApplication>(argc, argv);
}

// Offscreen always, whatever the caller chose.
inline int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<WindowBenchApplication>(argc, argv);
}

}  // namespace qov::bench
