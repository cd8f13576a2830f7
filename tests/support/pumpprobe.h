#pragma once
// Watches how often a caller that waits (for the Master, for a name server)
// lets the event loop run, as the windows need to repaint: an event posted
// to the probe is delivered once in each pass and posts the next one. The
// probe keeps the longest time between two passes, from start() to stop().

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace qov::test {

class PumpProbe final : public QObject {
public:
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_passes = 0;
        m_running = true;
        post();
    }
    void stop()
    {
        note();
        m_running = false;
    }
    int passes() const { return m_passes; }
    qint64 longestGapMs() const { return m_longest; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != kPass)
            return QObject::event(e);
        if (m_running) {
            ++m_passes;
            note();
            post();
        }
        return true;
    }

private:
    static constexpr QEvent::Type kPass = QEvent::Type(QEvent::User + 731);
    void post() { QCoreApplication::postEvent(this, new QEvent(kPass)); }
    void note()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_passes = 0;
    bool m_running = false;
};

}  // namespace qov::test
