#pragma once
// The live test of output channels on the running Master: the setState and
// getState bodies of the test windows, their SOAP log, the judging of a
// reply, the reading of switch states and of motor states, and one test
// run that keeps the states read at opening for the restore.
//
// Everything here is logic; the windows only show what a run reports.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::outputs {

// The module a test window addresses and the form of its channel lines.
struct TestModule {
    QString moduleClass;
    int index = 0;
    bool channelList = false;   // an actuator in a push-button device: the channels are wrapped
    bool channelClass = false;  // the single-actuator window names each channel's class
};

// A REG switch module of the module test window.
TestModule regSwitchTestModule(int module);
// A decentral actuator: on a bus coupler (isOutputModule) or in a
// push-button device at an input address.
TestModule singleTestModule(int address, bool isOutputModule, int technology);

// One channel of a request and its perform word (empty for getState).
using ChannelPerform = QPair<int, QByteArray>;
// The setState or getState envelope for the channels given, in that order.
QByteArray switchStateBody(const TestModule &module, const QString &action, const QList<ChannelPerform> &channels);
// The channels first to last, each with the same perform word.
QList<ChannelPerform> channelRange(int first, int last, const QByteArray &perform = {});

// The SOAP log: above this many characters, the first TestLogLimit - 1 go
// before the next append.
constexpr qsizetype TestLogLimit = 60000;
// Trims the log, then appends text and two line breaks.
void appendTestLog(QString &log, const QString &text);

// The judgement of a reply, in the order the tests are made.
enum class TestVerdict {
    Readable,      // read the channels
    NotConnected,  // known but not reachable: the message, then read the channels
    NoAnswer,
    Incompatible,
    LoginRefused,
    NotExecuted,   // any other status than 2xx, or a SOAP Fault
    ModuleUnknown,
};
// cutOff: the reply stopped arriving (a TCP failure); it counts as none.
TestVerdict judgeTestReply(const QByteArray &reply, bool cutOff);
// The message of a verdict; empty for Readable. blindWindow: the module
// test window of blind modules words "not reachable" without its hint.
QString testVerdictText(TestVerdict verdict, const QByteArray &reply, bool blindWindow = false);
// Verdicts that end the exchange: no lamp, no saved state.
bool isFailedVerdict(TestVerdict verdict);

// What a lamp shows.
enum class LampState { Unknown, On, Off, NotReported };

// The readers below take a reply as it came, read where its bytes lie:
// only the channel elements they read become text. A reply can be as large
// as the reply limit and be made of nothing but channel elements.

// The switch states of a reply, channel by channel from first to last.
struct SwitchReading {
    QList<QPair<int, LampState>> channels;  // the channels read, in order
    QString error;                          // the message of a reading that stopped early
    bool complete = false;
};
SwitchReading readSwitchStates(QByteArrayView reply, int first, int last);

// The element text of each channel asked for ("channel index=..." up to,
// not including, its ">"), each searched from the place of the one before.
struct ChannelElements {
    QList<QPair<int, QString>> elements;  // the channels found, in order
    QString error;                        // the message of a search that stopped early
};
ChannelElements findChannelElements(QByteArrayView reply, const QList<int> &channels);
// The five characters after " outState=" in a channel element; nullopt
// when the element has none.
std::optional<QString> outStateText(const QString &element);
// The same for the channels given, searched in that order.
SwitchReading readSwitchStates(QByteArrayView reply, const QList<int> &channels);

// The motor states a motor test window shows.
constexpr int MotorCount = 4;
constexpr int MotorStatusRows = 7;
struct MotorDisplay {
    std::array<QString, MotorCount> position;  // empty: no value (orange)
    std::array<QString, MotorCount> tilt;
    // Kept from reading to reading; a reply changes only what it reports.
    std::array<std::array<QString, MotorStatusRows>, MotorCount> status;
};
// Reads motors first to last of a reply into the display. Each motor's
// values are taken only from its own channel element.
void readMotorStates(QByteArrayView reply, int first, int last, MotorDisplay &display);
// Whether a status cell's text is shown in bold.
bool isBoldMotorStatus(int row, const QString &text);
// The header of a status row.
QString motorStatusHeader(int row);

// What every test window's opening shares: the SOAP log, the request flag
// and one exchange with the Master.
class TestRun {
public:
    enum class Result {
        Busy,     // another request was under way: nothing happened
        Failed,   // a failure verdict
        Done,     // ran; the reading may still have stopped early
        Nothing,  // the restore had nothing to send
    };

    explicit TestRun(ProjectData &data) : m_data(data) {}
    virtual ~TestRun() = default;
    TestRun(const TestRun &) = delete;
    TestRun &operator=(const TestRun &) = delete;

    bool requestFailed() const { return m_requestFailed; }
    const QString &log() const { return m_log; }
    void setLog(const QString &log) { m_log = log; }
    void clearLog() { m_log.clear(); }
    // Called after every append to the log (the window shows it at once).
    void setLogObserver(std::function<void()> observer) { m_logChanged = std::move(observer); }

protected:
    // Logs the body, sends it, logs the reply, judges it and shows the
    // verdict's message; a failure verdict sets the request flag. nullopt:
    // another request was under way and nothing was sent.
    std::optional<TestVerdict> exchange(const QString &action, const QByteArray &body, bool blindWindow = false);
    void append(const QString &text);
    // The last exchange's reply as its readers take it: its bytes, where
    // they lie.
    QByteArrayView replyBytes() const;

    ProjectData &m_data;

private:
    bool m_requestFailed = false;
    QString m_log;
    std::function<void()> m_logChanged;
};

// One opening of a switch test window: the requests, the log, the lamps,
// the states read for the restore and the blink phase. Messages go through
// the prompt service.
class SwitchTestRun : public TestRun {
public:
    SwitchTestRun(ProjectData &data, TestModule module, int first, int last);

    // "Ein"/"Aus" (one channel), "Alle ein"/"Alle aus" (the range).
    Result sendCommand(int first, int last, const QByteArray &perform);
    // "Status aktualisieren" and the reading at opening.
    Result sendAktualisieren(int first, int last);
    // Puts back the states read as on or off in this opening, in one request.
    Result restore();
    // One blink tick on a channel: on and off by turns.
    Result blinkTick(int channel);

    int first() const { return m_first; }
    int last() const { return m_last; }
    LampState lamp(int channel) const;
    // The perform word read at opening for a channel; empty when none.
    QByteArray savedState(int channel) const;
    int blinkPhase() const { return m_blinkPhase; }

private:
    Result exchangeChannels(const QString &action, const QList<ChannelPerform> &channels);

    TestModule m_module;
    int m_first;
    int m_last;
    std::array<LampState, 8> m_lamps{};
    std::array<QByteArray, 8> m_saved{};
    int m_blinkPhase = 0;
};

}  // namespace qov::outputs
