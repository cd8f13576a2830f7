#pragma once
// Watches how often a shown window paints while a caller works: every pass
// of the event loop asks the window for a new frame, as a moving bar does,
// and the clock notes each paint of the window or of a control in it. The
// figure is the longest stretch without a paint from start() on, the one
// up to stop() included.

#include "support/pumpprobe.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace qov::test {

// How long a shown window may go without a paint while a caller meets a
// reply as large as the reply limit: 100 ms. The test build (sanitizers,
// no optimisation) reads bytes some 15 times slower than the program: a
// search through 64 MiB takes 100-170 ms there against 5 ms, and a live
// command searches the whole reply four times after the road has taken
// it, which took up to 670 ms on a loaded machine. Its bound is therefore
// 1.5 s, still well below what it guards against: the judgement of such a
// reply without a paint took 3.3-9.8 s there (1.2-3.9 s optimised).
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr qint64 PaintEveryMsAroundALargeReply = 1500;
#else
constexpr qint64 PaintEveryMsAroundALargeReply = 100;
#endif

class PaintClock final : public QObject {
public:
    explicit PaintClock(QWidget &window) : m_window(window)
    {
        m_passes.setOnPass([this] { m_window.update(); });
    }
    ~PaintClock() override { stop(); }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        QCoreApplication::instance()->installEventFilter(this);
        m_passes.start();
    }
    void stop()
    {
        if (!m_clock.isValid())
            return;
        m_passes.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        note();
        m_clock.invalidate();
    }
    qint64 longestWithoutPaint() const { return m_longest; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == &m_window || m_window.isAncestorOf(static_cast<QWidget *>(watched))))
            note();
        return false;
    }

private:
    void note()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }

    QWidget &m_window;
    PumpProbe m_passes;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

}  // namespace qov::test
