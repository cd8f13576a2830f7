#pragma once
// The live key test: a key of the shown device pulsed, pressed or released
// on the running Master with one setState request for the input module
// channel of its input id (module = input id \ 4, channel = input id mod 4).

#include <QByteArray>
#include <QString>
#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

enum class KeyPerform { Clear = 0, Set = 1, AutoImpulse = 2 };

// The twelve-line setState body for one channel of an input module.
QByteArray keyTestBody(int module, KeyPerform perform, int channel);

enum class KeyTestVerdict {
    Done,
    Busy,  // another request was under way: nothing sent, nothing shown
    NoAnswer,
    TcpFailed,  // the TCP layer has told why the exchange ended; part of a reply is not read
    Incompatible,
    LoginRefused,
    ModuleNotFound,
    NotExecuted,  // not 2xx, or a SOAP Fault
};

// Judges a reply, first rule that applies: as every caller of the Master
// ("inkompatibel", a TCP failure, a complete "401" after the login, an
// empty reply; a TCP failure that brought nothing is no answer), then
// "Module not found" (letter case ignored), then a 2xx status without a
// SOAP Fault; a reply without a status line is not done.
KeyTestVerdict judgeKeyTestReply(const QByteArray &reply, bool tcpFailed = false);
// The box text of a verdict; empty for Done and Busy.
QString keyTestVerdictText(KeyTestVerdict verdict, const QByteArray &reply);

// Sends the command, appends body and reply (each followed by two CR LF; the
// reply at most its first 64 KiB) to the log through appendLog, tells the installer the verdict and returns it.
// Leaves the reply in HttpResponse ("noanswer" for an empty one).
KeyTestVerdict SendKeyTestCommand(ProjectData &pd, int module, KeyPerform perform, int channel,
                                  const std::function<void(const QString &)> &appendLog);

// The state of the key test while the input window is open.
class KeyTestState {
public:
    // A pulse or press may start: nothing is held.
    bool pressed() const { return m_pressed; }
    bool hasTarget() const { return m_hasTarget; }
    int moduleIndex() const { return m_module; }
    int channel() const { return m_channel; }

    // "Kurzimpuls Taste auslösen" / "Taste drücken" on input id. The target
    // changes when the request ran; a press holds only when the Master took it.
    KeyTestVerdict pulse(ProjectData &pd, int inputId, const std::function<void(const QString &)> &appendLog);
    KeyTestVerdict press(ProjectData &pd, int inputId, const std::function<void(const QString &)> &appendLog);
    // "Taste lösen": the clear goes to the key of the last pulse or press;
    // before any, nothing is sent (Busy). Released only when the Master took it.
    KeyTestVerdict release(ProjectData &pd, const std::function<void(const QString &)> &appendLog);

private:
    KeyTestVerdict send(ProjectData &pd, int inputId, KeyPerform perform,
                        const std::function<void(const QString &)> &appendLog);
    int m_module = 0;
    int m_channel = 0;
    bool m_hasTarget = false;
    bool m_pressed = false;
};

}  // namespace qov::inputs
