#pragma once
// Watches how often a caller that waits (for the Master, for a name server)
// lets the event loop run, as the windows need to repaint: an event posted
// to the probe is delivered once in each pass and posts the next one. The
// probe counts the passes from start() to stop(), and can look at what a
// window would paint in each of them.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>

namespace qov::test {

// The fewest passes a caller must let the event loop make while it waits a
// second or more. The request road and the name lookup let the windows
// paint every 50 ms, some 20 times a second even on a loaded machine; one
// that lets them paint only before and after a wait makes two or three.
constexpr int LeastPassesInASecondsWait = 5;

class PumpProbe final : public QObject {
public:
    void start()
    {
        m_passes = 0;
        m_running = true;
        post();
    }
    void stop() { m_running = false; }
    int passes() const { return m_passes; }
    // Runs in every pass.
    void setOnPass(std::function<void()> look) { m_look = std::move(look); }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != kPass)
            return QObject::event(e);
        if (m_running) {
            ++m_passes;
            if (m_look)
                m_look();
            post();
        }
        return true;
    }

private:
    static constexpr QEvent::Type kPass = QEvent::Type(QEvent::User + 731);
    void post() { QCoreApplication::postEvent(this, new QEvent(kPass)); }

    std::function<void()> m_look;
    int m_passes = 0;
    bool m_running = false;
};

}  // namespace qov::test
