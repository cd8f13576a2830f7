#pragma once
// Learning a radio sender's ID over the air: the Master is told to record
// what its receivers hear ("singleEventLog"), its log is polled once per
// tick until an entry comes, the time is up or the installer aborts, and
// recording is stopped again ("finishEventLog").
//
// The run is driven by two timers instead of waiting inside a click: the
// tick timer paces the polls, the duration timer ends the run. Tests may
// keep the timers still and call their handlers themselves.

#include "master/servicerequests.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// What one receiver's log entry says.
struct ReceiverLogEntry {
    QString id;       // characters 25 to 32
    QString quality;  // characters 34 and 35
};

// The log entry of receiver 0 to 7 in a reply to the log query: the first
// "<u:logEntry>" after the receiver's module start (index="i", quoted and
// exact) and before that module's end, read without regard to case. None
// when there is no such entry or it is too short to hold the quality.
std::optional<ReceiverLogEntry> readReceiverLogEntry(const QByteArray &reply, int receiver);

// The last poll's result of one receiver row.
struct ReceiverResult {
    QString id;
    QString quality = QStringLiteral("0");
    int qualityValue = 0;
};

class RadioTeachIn : public QObject {
    Q_OBJECT
public:
    struct Timings {
        int tickMs = 1000;      // one poll cycle
        bool runTimers = true;  // false: the caller calls the timer handlers
    };

    explicit RadioTeachIn(ProjectData &data, QObject *parent = nullptr);
    ~RadioTeachIn() override;

    void setTimings(const Timings &timings) { m_timings = timings; }

    // Starts recording on the flagged receivers and runs the first poll.
    // durationTicks: how many ticks the run may last at most.
    void start(const master::ReceiverFlags &flags, int durationTicks);
    // The installer's abort: the running cycle finishes its wait, then the
    // recording is stopped.
    void abort();

    // The handlers of the tick timer and the duration timer.
    void Timer1_Timer();
    void Timer2_Timer();

    bool isRunning() const { return m_running; }
    int progressValue() const { return m_progress; }
    const std::array<ReceiverResult, 8> &results() const { return m_results; }
    // Receivers whose last result can be taken over.
    bool canTakeOver(int receiver) const;
    // The exchange log since the start: each request body, each reply and
    // the marker lines.
    const QString &protocol() const { return m_protocol; }

    static const QString StartMarker;  // "1" and 51 asterisks
    static const QString PollMarker;   // "2" and 51 asterisks, then the tick number
    static const QString StopMarker;   // 51 asterisks

signals:
    void protocolAppended(const QString &text);
    // A poll was sent (the progress frame shows): value ticks so far.
    void polled(int value);
    void resultsChanged();
    void finished();

private:
    void cycle();
    void afterWait();
    // Sends the task to the polled receivers; false when the request road
    // was busy and nothing was sent.
    bool sendTask(const QString &task);
    void stopRecording();
    void finish();
    void appendProtocol(const QString &text);
    void appendReply(const QString &marker);
    // Writes each request body into the exchange log before it is sent.
    master::BodyObserver bodyLogger();
    // Reads every polled receiver's entry; false when a quality is no number.
    bool readResults(bool &found);

    ProjectData &m_data;
    Timings m_timings;
    master::ReceiverFlags m_flags{};
    QTimer m_tickTimer;
    QTimer m_durationTimer;
    std::array<ReceiverResult, 8> m_results;
    QString m_protocol;
    int m_progress = 0;
    bool m_running = false;
    bool m_inCycle = false;
    bool m_tick = false;
    bool m_end = false;
};

}  // namespace qov::inputs
