#pragma once
// Work that yields to the event loop (a request to the Master, the send
// road) can be started a second time from a timer or a click handled there.
// The guard holds the work's "running" flag for one run: a second run finds
// it set and is refused, and only the run that set it clears it again.

namespace qov::master {

class ReentryGuard {
public:
    explicit ReentryGuard(bool &running) : m_running(running), m_acquired(!running) { running = true; }
    ~ReentryGuard()
    {
        if (m_acquired)
            m_running = false;
    }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

    bool acquired() const { return m_acquired; }

private:
    bool &m_running;
    bool m_acquired;
};

}  // namespace qov::master
