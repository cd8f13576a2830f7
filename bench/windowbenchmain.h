#pragma once
// The main of a benchmark that builds windows: they need an application,
// not a screen, so they run on the offscreen platform; the wait for a
// window's first paint, which is where an installer's wait ends; and the
// timing of a window's opening, from its construction to that paint.

#include "benchmain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace qov::bench {

// Notes the paint events of a window and of every widget in it.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget &window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == &m_window || m_window.isAncestorOf(widget))
                m_painted = true;
        }
        return false;
    }

private:
    QWidget &m_window;
    bool m_painted = false;
};

// Shows the window (or, when it shows already, asks it to paint anew) and
// processes events until it has painted: the painting of one window runs
// within one event, so the whole window is on screen when this returns.
// False when no paint came within ten seconds.
inline bool showUntilPainted(QWidget &window)
{
    PaintWatch watch(window);
    if (window.isVisible())
        window.update();
    else
        window.show();
    const QDeadlineTimer deadline(10000);
    while (!watch.painted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted();
}

// Times the opening of a window as the installer waits for it: from its
// construction (open() builds it, on the heap) to the first paint of the
// shown window, and nothing after it. Closing the window, and the events
// it leaves behind, fall outside the time, so that no iteration pays for
// the one before.
template <class Open>
void timeWindowOpening(benchmark::State &state, Open open)
{
    for (auto _ : state) {
        auto window = open();
        const bool painted = showUntilPainted(*window);
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!painted) {
            state.SkipWithError("the window did not paint");
            break;
        }
    }
}

// Offscreen unless the caller chose a platform.
inline int runWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}

// Offscreen always, whatever the caller chose.
inline int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}

}  // namespace qov::bench
