/*
 * Builds a setState request for one input channel, sends it to the Master and turns the raw reply
 * into a verdict and, where there is something to tell, a message box. KeyTestState sits on top:
 * it splits an input id into module and channel and remembers them, so that a later release goes
 * to the same key whatever is selected by then. The reply travels through pd.HttpResponse, which
 * is cleared before sending and judged right after.
 */
#include "inputs/keypanel/keytest.h"

#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "master/transfer.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {

const char *performWord(KeyPerform perform)
{
    switch (perform) {
    case KeyPerform::Clear: return "clear";
    case KeyPerform::Set: return "set";
    case KeyPerform::AutoImpulse: return "autoImpulse";
    }
    // Reached only by a value outside the enumeration, which then counts as a release.
    return "clear";
}

}  // namespace

QByteArray keyTestBody(int module, KeyPerform perform, int channel)
{
    master::SoapModule element;
    element.moduleClass = master::endpoints::ClassInModule;
    element.index = module;
    element.childLines.append("<u:channel index=\"" + QByteArray::number(channel) + "\" perform=\"" +
                              performWord(perform) + "\" />");
    return master::SoapRequestFrame(master::endpoints::ActionSetState, master::SoapModuleListLines({element}));
}

KeyTestVerdict judgeKeyTestReply(const QByteArray &reply, bool tcpFailed)
{
    using master::ReplyVerdict;
    // The checks common to Master replies run first, so the two tests below see only a reply that
    // passed them.
    switch (master::judgeReply(reply, tcpFailed, master::EmptyAfterFailure::NoAnswer)) {
    case ReplyVerdict::FirmwareRefused: return KeyTestVerdict::Incompatible;
    case ReplyVerdict::TcpFailed: return KeyTestVerdict::TcpFailed;
    case ReplyVerdict::LoginRefused: return KeyTestVerdict::LoginRefused;
    case ReplyVerdict::NoAnswer: return KeyTestVerdict::NoAnswer;
    case ReplyVerdict::Reply: break;
    }
    // Comes before the general acceptance test, because a refused reply carrying this text would
    // otherwise end as NotExecuted and lose the specific advice.
    if (master::containsIgnoringCase(reply, "module not found"))
        return KeyTestVerdict::ModuleNotFound;
    if (!master::isSoapReplyAccepted(reply))
        return KeyTestVerdict::NotExecuted;
    return KeyTestVerdict::Done;
}

QString keyTestVerdictText(KeyTestVerdict verdict, const QByteArray &reply)
{
    switch (verdict) {
    case KeyTestVerdict::Done:
    case KeyTestVerdict::Busy:
    // An empty text is what keeps SendKeyTestCommand from opening a box.
    case KeyTestVerdict::TcpFailed: return {};
    case KeyTestVerdict::NoAnswer: return QStringLiteral("Keine Antwort erhalten");
    case KeyTestVerdict::Incompatible: return QStringLiteral("Inkompatibler Befehl");
    case KeyTestVerdict::LoginRefused: return QStringLiteral("Benutzername oder Passwort ist falsch");
    case KeyTestVerdict::ModuleNotFound:
        return QStringLiteral("Dieser Eingang ist im Master nicht bekannt. Abhilfe: Tastentext/Funktion definieren "
                              "und Konfiguration zum Master senden.");
    case KeyTestVerdict::NotExecuted: {
        // Only a real status line: the rest of a reply is not for the box.
        const QString status = master::statusLineOf(reply);
        return QStringLiteral("Der Master hat den Befehl nicht ausgeführt.\r\n\r\n") +
               (status.startsWith(QLatin1String("HTTP/")) ? status : QString());
    }
    }
    return {};
}

KeyTestVerdict SendKeyTestCommand(ProjectData &pd, int module, KeyPerform perform, int channel,
                                  const std::function<void(const QString &)> &appendLog)
{
    pd.SoapActionName = master::endpoints::ActionSetState;
    const QByteArray body = keyTestBody(module, perform, channel);
    if (master::isMasterRequestRunning())
        return KeyTestVerdict::Busy;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    if (appendLog)
        appendLog(QString::fromLatin1(body) + crlf2);
    // Without this, the reply of an earlier request could be judged as the answer to this one.
    pd.HttpResponse.clear();
    // Sending can still be refused after the check above. The verdict is Busy here too, so
    // KeyTestState keeps its earlier target.
    if (!master::sendMasterRequest(pd, master::endpoints::ControlPath, body, QStringLiteral("soap"),
                                   pd.SoapActionName))
        return KeyTestVerdict::Busy;
    if (appendLog)
        appendLog(master::shownReply(pd) + crlf2);
    const KeyTestVerdict verdict = judgeKeyTestReply(pd.HttpResponse, pd.TcpAbortFlag != 0);
    const QString text = keyTestVerdictText(verdict, pd.HttpResponse);
    // Replaced only after the verdict and its text are made, since both are derived from the reply
    // as it arrived.
    if (verdict == KeyTestVerdict::NoAnswer)
        pd.HttpResponse = QByteArrayLiteral("noanswer");
    if (!text.isEmpty())
        platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                              QStringLiteral("Information"));
    return verdict;
}

KeyTestVerdict KeyTestState::send(ProjectData &pd, int inputId, KeyPerform perform,
                                  const std::function<void(const QString &)> &appendLog)
{
    // With four keys per address, input id 30 gives module 7 and channel 2.
    const int module = inputId / model::KeysPerAddress;
    const int channel = inputId % model::KeysPerAddress;
    const KeyTestVerdict verdict = SendKeyTestCommand(pd, module, perform, channel, appendLog);
    // Any verdict but Busy moves the target, even a failed one, because the command may have
    // reached the Master; a following release then still goes to that key.
    if (verdict != KeyTestVerdict::Busy) {
        m_module = module;
        m_channel = channel;
        m_hasTarget = true;
    }
    return verdict;
}

KeyTestVerdict KeyTestState::pulse(ProjectData &pd, int inputId, const std::function<void(const QString &)> &appendLog)
{
    return send(pd, inputId, KeyPerform::AutoImpulse, appendLog);
}

KeyTestVerdict KeyTestState::press(ProjectData &pd, int inputId, const std::function<void(const QString &)> &appendLog)
{
    const KeyTestVerdict verdict = send(pd, inputId, KeyPerform::Set, appendLog);
    if (verdict == KeyTestVerdict::Done)
        m_pressed = true;
    return verdict;
}

KeyTestVerdict KeyTestState::release(ProjectData &pd, const std::function<void(const QString &)> &appendLog)
{
    if (!m_hasTarget)
        return KeyTestVerdict::Busy;
    // The stored pair is already split, so this bypasses send(). The target stays set, which lets
    // the same key be released again.
    const KeyTestVerdict verdict = SendKeyTestCommand(pd, m_module, KeyPerform::Clear, m_channel, appendLog);
    // Every other verdict leaves a held key marked as pressed, so the release can be repeated.
    if (verdict == KeyTestVerdict::Done)
        m_pressed = false;
    return verdict;
}

}  // namespace qov::inputs
