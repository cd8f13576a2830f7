/*
 * Composes test requests for output channels, exchanges them with the Master and reads the answers
 * into lamps and motor texts. A run's request goes through TestRun::exchange, which logs, sends,
 * judges and reports; the caller then decides from the verdict whether the channels are read. The
 * reply stays in the project data and the readers work on a view of it, so reading has to come
 * before the next exchange. For switches, a getState has to come before the first command if
 * restore is to bring back the earlier states.
 */
#include "outputs/outputtest.h"

#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "master/transfer.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

namespace qov::outputs {

using platform::MsgButtons;
using platform::MsgIcon;

TestModule regSwitchTestModule(int module)
{
    return {master::endpoints::ClassOutModule, module, false, false};
}

// Only a bus-coupler actuator depends on technology; at an input address the class is fixed and
// the value is ignored.
TestModule singleTestModule(int address, bool isOutputModule, int technology)
{
    if (!isOutputModule)
        return {master::endpoints::ClassInModule, address, true, true};
    return {IsDezTechnology(technology) ? master::endpoints::ClassBlindModule : master::endpoints::ClassOutModule,
            address, false, true};
}

QList<ChannelPerform> channelRange(int first, int last, const QByteArray &perform)
{
    QList<ChannelPerform> result;
    for (int channel = first; channel <= last; ++channel)
        result.append({channel, perform});
    return result;
}

// Writes one line per entry without checking its index. Channel 3 with the word set and a channel
// class becomes index="3" class="masterOutModuleChannel" perform="set"; for getState the word is
// dropped.
QByteArray switchStateBody(const TestModule &module, const QString &action, const QList<ChannelPerform> &channels)
{
    const bool set = action == master::endpoints::ActionSetState;
    master::SoapModule element;
    element.moduleClass = module.moduleClass;
    element.index = module.index;
    if (module.channelList)
        element.childLines.append(QByteArrayLiteral("<u:physicalOutputChannelList>"));
    for (const ChannelPerform &channel : channels) {
        QByteArray line = "<u:channel index=\"" + QByteArray::number(channel.first) + '"';
        if (module.channelClass)
            line += " class=\"masterOutModuleChannel\"";
        if (set)
            line += " perform=\"" + channel.second + '"';
        line += " />";
        element.childLines.append(line);
    }
    if (module.channelList)
        element.childLines.append(QByteArrayLiteral("</u:physicalOutputChannelList>"));
    return master::SoapRequestFrame(action, master::SoapModuleListLines({element}));
}

void appendTestLog(QString &log, const QString &text)
{
    // The trim runs before the append, so the log can stand above the limit until the next call. A
    // log of 60010 characters keeps its last 11.
    if (log.size() > TestLogLimit)
        log = log.mid(TestLogLimit - 1);
    log += text + QStringLiteral("\r\n\r\n");
}

TestVerdict judgeTestReply(const QByteArray &reply, bool cutOff)
{
    using master::ReplyVerdict;
    switch (master::judgeReply(reply, cutOff, master::EmptyAfterFailure::NoAnswer)) {
    case ReplyVerdict::FirmwareRefused: return TestVerdict::Incompatible;
    // The test windows know one failure without a reply: whatever part of
    // one came is not read, and the window closes as when none came.
    case ReplyVerdict::TcpFailed:
    case ReplyVerdict::NoAnswer: return TestVerdict::NoAnswer;
    case ReplyVerdict::LoginRefused: return TestVerdict::LoginRefused;
    case ReplyVerdict::Reply: break;
    }
    // A Fault names the channels asked for all the same; what it reports
    // is no state of theirs.
    if (!master::isSoapReplyAccepted(reply))
        return TestVerdict::NotExecuted;
    // Both searches cover the whole reply, so a single channel decides for the module, and
    // undefined wins where both states occur.
    if (master::containsIgnoringCase(reply, "state=\"undefined\""))
        return TestVerdict::ModuleUnknown;
    if (master::containsIgnoringCase(reply, "state=\"notconnected\""))
        return TestVerdict::NotConnected;
    return TestVerdict::Readable;
}

QString testVerdictText(TestVerdict verdict, const QByteArray &reply, bool blindWindow)
{
    switch (verdict) {
    case TestVerdict::Readable: return {};
    case TestVerdict::NoAnswer: return QStringLiteral("Keine Antwort erhalten");
    case TestVerdict::Incompatible: return QStringLiteral("Inkompatibler Befehl");
    case TestVerdict::LoginRefused: return QStringLiteral("Benutzername oder Passwort ist falsch");
    case TestVerdict::NotExecuted:
        // The only text that depends on the reply; the other verdicts have fixed wording.
        return QStringLiteral("Der Master hat den Befehl nicht ausgeführt.\r\n\r\n") + master::refusalText(reply);
    case TestVerdict::ModuleUnknown:
        return QStringLiteral(
            "Diese Baugruppe ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.");
    case TestVerdict::NotConnected:
        return blindWindow ? QStringLiteral("Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar.")
                           : QStringLiteral("Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar "
                                            "(evtl. virtuell verwendet).");
    }
    return {};
}

bool isFailedVerdict(TestVerdict verdict)
{
    // NotConnected brings up a message but is no failure: callers go on to read the channels and
    // the request flag stays as it was.
    return verdict != TestVerdict::Readable && verdict != TestVerdict::NotConnected;
}

namespace {

// The closing quote belongs to the key; without it a search for channel 1 would also stop at
// channel 10.
QByteArray channelKey(int channel) { return "channel index=\"" + QByteArray::number(channel) + '"'; }

// The element of a channel found at `at`: up to, not including, its ">",
// or to the end of the reply when none follows.
QString channelElement(QByteArrayView reply, qsizetype at, qsizetype end)
{
    return master::textOf(reply.sliced(at, (end < 0 ? reply.size() : end) - at));
}

}  // namespace

SwitchReading readSwitchStates(QByteArrayView reply, int first, int last)
{
    // With last below first the list is empty, and the reading comes back complete with no
    // channels.
    QList<int> channels;
    for (int channel = first; channel <= last; ++channel)
        channels.append(channel);
    return readSwitchStates(reply, channels);
}

ChannelElements findChannelElements(QByteArrayView reply, const QList<int> &channels)
{
    ChannelElements result;
    qsizetype position = 0;
    // The search only moves forward, so channels have to be asked for in the order the reply lists
    // them. If the reply holds 0, 1 and 3, asking for 0 to 3 yields 0 and 1, then the error for 2;
    // channel 3 is not looked for.
    for (const int channel : channels) {
        const qsizetype found = reply.indexOf(channelKey(channel), position);
        if (found < 0) {
            result.error = QStringLiteral("«Channel index» nicht gefunden");
            return result;
        }
        // Stays on the match instead of going past it, so a channel asked for twice in a row is
        // found twice.
        position = found;
        const qsizetype end = reply.indexOf('>', found);
        // An element without its end may be cut short and is not read; those found before it stay
        // in the result.
        if (end < 0) {
            result.error = QStringLiteral("«>» nicht gefunden");
            return result;
        }
        result.elements.append({channel, channelElement(reply, found, end)});
    }
    return result;
}

std::optional<QString> outStateText(const QString &element)
{
    // The leading space keeps the marker from matching the tail of a longer attribute name.
    const QString marker = QStringLiteral(" outState=");
    const qsizetype at = element.indexOf(marker, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return element.mid(at + marker.size(), 5);
}

SwitchReading readSwitchStates(QByteArrayView reply, const QList<int> &channels)
{
    SwitchReading reading;
    const ChannelElements found = findChannelElements(reply, channels);
    for (const auto &[channel, element] : found.elements) {
        const QString value = outStateText(element).value_or(QString());
        // A channel found without a recognised state still gets an entry, so its lamp turns to
        // NotReported instead of keeping an older state.
        LampState state = LampState::NotReported;
        // The five characters hold the word off with both quotes, but on with one character to
        // spare, hence a search inside the text and not a comparison.
        if (value.contains(QLatin1String("on")))
            state = LampState::On;
        if (value.contains(QLatin1String("off")))
            state = LampState::Off;
        reading.channels.append({channel, state});
    }
    reading.error = found.error;
    reading.complete = found.error.isEmpty();
    return reading;
}

// ---- Motor states --------------------------------------------------------

namespace {

// A status row with two possible values. compared is how many characters of the value are taken
// and has to equal the length of both codes, or the comparison in readMotorStates can't match.
struct StatusRule {
    const char *attribute;
    int compared;
    const char *codeA;
    const char *wordA;
    const char *codeB;
    const char *wordB;
};

// The place in this table is the row in MotorDisplay::status. motorStatusHeader and
// isBoldMotorStatus count the same way, so all three have to change together. Row 6, the current
// action, has more than two values and is read separately. Attribute names are matched exactly as
// spelled here.
constexpr StatusRule kStatusRules[6] = {
    {"lowerLimit", 3, "ena", "aktiv", "dis", "aus"},
    {"cleaningLock", 3, "ena", "aktiv", "dis", "aus"},
    {"weatherLock", 3, "ena", "aktiv", "dis", "aus"},
    {"lockoutProtection", 3, "ena", "aktiv", "dis", "aus"},
    {"manualyOverridden", 2, "ye", "ja", "no", "nein"},
    {"positionUnreliable", 2, "ye", "unsicher", "no", "sicher"},
};

// Where the value of an attribute starts inside an element (right after
// `name="`); false when the element does not hold it.
bool attributeStart(const QString &element, const QString &name, qsizetype &start)
{
    // The opening quote is part of the key, so start lands on the first character of the value.
    // When nothing is found, start is left unchanged.
    const QString key = name + QStringLiteral("=\"");
    const qsizetype at = element.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0)
        return false;
    start = at + key.size();
    return true;
}

// A position or tilt: "Undefiniert" for -1, otherwise the per-mille value
// as whole percent (for a tilt counted from the upper end). Empty when the
// value holds no digit.
QString percentText(const QString &element, const QString &name, bool tilt)
{
    qsizetype start = 0;
    if (!attributeStart(element, name, start))
        return {};
    const QString raw = element.mid(start, 8);
    // Has to come before the digit filter, which would drop the sign and make 1 of -1.
    if (raw.startsWith(QLatin1String("-1")))
        return QStringLiteral("Undefiniert");
    QString digits;
    for (const QChar c : raw) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    // No digit, or more than a 16-bit number holds: no value to show.
    bool ok = false;
    const int v = digits.toInt(&ok);
    if (!ok || v > 32767)
        return {};
    // Whole-number division drops the rest: a position of 305 gives 30 %. A tilt of 700 gives
    // (1000 - 700) / 10 = 30 %, the counterpart of what the Tilt30 button sends.
    return QString::number((tilt ? 1000 - v : v) / 10) + QStringLiteral(" %");
}

}  // namespace

void readMotorStates(QByteArrayView reply, int first, int last, MotorDisplay &display)
{
    for (int motor = qMax(first, 0); motor <= qMin(last, MotorCount - 1); ++motor) {
        // Cleared before the search, so a motor missing from the reply shows no value instead of
        // an old one.
        display.position[motor].clear();
        display.tilt[motor].clear();
        // Each motor is searched from the start of the reply. Unlike in findChannelElements, the
        // order doesn't matter and a missing motor doesn't stop the others.
        const qsizetype found = reply.indexOf(channelKey(motor));
        if (found < 0)
            continue;
        // Only this channel's own element: a later channel's values are not
        // this motor's.
        const QString element = channelElement(reply, found, reply.indexOf('>', found));
        display.position[motor] = percentText(element, QStringLiteral("relativePosition"), false);
        display.tilt[motor] = percentText(element, QStringLiteral("relativeTilt"), true);
        for (int row = 0; row < 6; ++row) {
            const StatusRule &rule = kStatusRules[row];
            qsizetype start = 0;
            if (!attributeStart(element, QLatin1String(rule.attribute), start))
                continue;
            // A value that matches neither code leaves the cell's earlier text in place.
            const QString code = element.mid(start, rule.compared);
            if (code == QLatin1String(rule.codeA))
                display.status[motor][row] = QLatin1String(rule.wordA);
            else if (code == QLatin1String(rule.codeB))
                display.status[motor][row] = QLatin1String(rule.wordB);
        }
        qsizetype start = 0;
        if (attributeStart(element, QStringLiteral("currentAction"), start)) {
            const qsizetype close = element.indexOf(QLatin1Char('"'), start);
            if (close >= 0) {
                static const QPair<QLatin1String, QLatin1String> kActions[] = {
                    {QLatin1String("halted"), QLatin1String("steht")},
                    {QLatin1String("movingUp"), QLatin1String("auf")},
                    {QLatin1String("movingDown"), QLatin1String("ab")},
                    {QLatin1String("movingUpAndTilting"), QLatin1String("auf+L")},
                    {QLatin1String("movingDownAndTilting"), QLatin1String("ab+L")},
                };
                const QString value = element.mid(start, close - start);
                // Whole values are compared, because movingUp is also the beginning of
                // movingUpAndTilting. An action not in the list leaves the cell unchanged.
                for (const auto &action : kActions) {
                    if (value == action.first)
                        display.status[motor][6] = action.second;
                }
            }
        }
    }
}

// Compares with the words readMotorStates writes, so a word changed there has to change here too.
// Equality matters in row 5, where "unsicher" contains "sicher".
bool isBoldMotorStatus(int row, const QString &text)
{
    if (row >= 0 && row <= 3)
        return text == QLatin1String("aktiv");
    if (row == 4)
        return text == QLatin1String("ja");
    if (row == 5)
        return text == QLatin1String("sicher");
    if (row == 6)
        return text == QLatin1String("steht");
    return false;
}

QString motorStatusHeader(int row)
{
    static const char *const kHeaders[MotorStatusRows] = {
        "Fahrwegbegrenzung unten", "Reinigungssperre", "Wettersperre",   "Aussperrschutz",
        "Manuell übersteuert",     "Positionsstatus",  "Aktuelle Aktion",
    };
    // One header holds an umlaut, so the bytes are decoded as UTF-8. A row out of range gives an
    // empty text.
    return row >= 0 && row < MotorStatusRows ? QString::fromUtf8(kHeaders[row]) : QString();
}

// ---- One opening of a switch test window ---------------------------------

SwitchTestRun::SwitchTestRun(ProjectData &data, TestModule module, int first, int last)
    : TestRun(data), m_module(std::move(module)), m_first(qBound(0, first, 7)), m_last(qBound(0, last, 7))
{
    // Unknown means nothing has been read yet; NotReported means an exchange brought no state for
    // the channel.
    m_lamps.fill(LampState::Unknown);
}

LampState SwitchTestRun::lamp(int channel) const
{
    // The range test precedes the cast, which would turn a negative channel into a huge index.
    return channel >= 0 && channel < 8 ? m_lamps[std::size_t(channel)] : LampState::Unknown;
}

QByteArray SwitchTestRun::savedState(int channel) const
{
    return channel >= 0 && channel < 8 ? m_saved[std::size_t(channel)] : QByteArray();
}

void TestRun::append(const QString &text)
{
    appendTestLog(m_log, text);
    // The observer is optional, and calling an empty std::function would throw. setLog and
    // clearLog don't notify it.
    if (m_logChanged)
        m_logChanged();
}

QByteArrayView TestRun::replyBytes() const
{
    // The view owns nothing and is valid only until HttpResponse changes, so it must not be kept
    // across exchanges.
    return m_data.HttpResponse;
}

std::optional<TestVerdict> TestRun::exchange(const QString &action, const QByteArray &body, bool blindWindow)
{
    // Tested before anything is touched: a call made during another request leaves the log and the
    // action name as they were.
    if (master::isMasterRequestRunning())
        return std::nullopt;
    m_data.SoapActionName = action;
    append(platform::fromAnsi(body));
    // A false here also ends as nullopt, but by now the body is in the log and the action name is
    // set.
    if (!master::sendMasterRequest(m_data, master::endpoints::ControlPath, body, QStringLiteral("soap"),
                                   m_data.SoapActionName))
        return std::nullopt;
    append(master::shownReply(m_data));

    const TestVerdict verdict = judgeTestReply(m_data.HttpResponse, m_data.TcpAbortFlag != 0);
    const QString text = testVerdictText(verdict, m_data.HttpResponse, blindWindow);
    // Replaces whatever part of a reply arrived. Logging and judging need the original bytes and
    // so come first.
    if (verdict == TestVerdict::NoAnswer)
        m_data.HttpResponse = QByteArrayLiteral("noanswer");
    if (!text.isEmpty())
        platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
    // The class never resets this flag: one failure marks the run for good, even if later
    // exchanges succeed.
    if (isFailedVerdict(verdict))
        m_requestFailed = true;
    return verdict;
}

SwitchTestRun::Result SwitchTestRun::exchangeChannels(const QString &action, const QList<ChannelPerform> &channels)
{
    const std::optional<TestVerdict> verdict = exchange(action, switchStateBody(m_module, action, channels));
    if (!verdict)
        return Result::Busy;
    // All eight lamps lose their state, also those not asked for. ModuleUnknown then returns as
    // failed, while NotConnected reads on and can set lamps again. Other failures leave the lamps
    // alone.
    if (*verdict == TestVerdict::ModuleUnknown || *verdict == TestVerdict::NotConnected)
        m_lamps.fill(LampState::NotReported);
    if (isFailedVerdict(*verdict))
        return Result::Failed;

    QList<int> asked;
    for (const ChannelPerform &channel : channels)
        asked.append(channel.first);
    const SwitchReading reading = readSwitchStates(replyBytes(), asked);
    const bool fillSaved = action == master::endpoints::ActionGetState;
    for (const auto &[channel, state] : reading.channels) {
        // sendCommand and sendAktualisieren pass their range on unbounded, so an index outside the
        // arrays can arrive here.
        if (channel < 0 || channel > 7)
            continue;
        m_lamps[std::size_t(channel)] = state;
        // Only a reading fills the saved states, each channel once, and only
        // with a state the Master reported: a command's echo would put back
        // the installer's own command.
        QByteArray &saved = m_saved[std::size_t(channel)];
        if (fillSaved && saved.isEmpty() && state != LampState::NotReported)
            saved = state == LampState::On ? QByteArrayLiteral("set") : QByteArrayLiteral("clear");
    }
    // Channels read before the stop have already updated their lamps, and the result is still
    // Done.
    if (!reading.error.isEmpty())
        platform::showMessage(reading.error, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Fehler"));
    return Result::Done;
}

// The reply to a command is read like that of a status query, so the lamps show what the Master
// answered, not what was sent.
SwitchTestRun::Result SwitchTestRun::sendCommand(int first, int last, const QByteArray &perform)
{
    return exchangeChannels(master::endpoints::ActionSetState, channelRange(first, last, perform));
}

// The first query that reports a channel's state fixes its saved word; later ones change only the
// lamp.
SwitchTestRun::Result SwitchTestRun::sendAktualisieren(int first, int last)
{
    return exchangeChannels(master::endpoints::ActionGetState, channelRange(first, last));
}

SwitchTestRun::Result SwitchTestRun::restore()
{
    // Channels without a saved word are left out: with set for 0, nothing for 1 and clear for 2,
    // the request names 0 and 2. The saved words remain, so a restore can be repeated.
    QList<ChannelPerform> channels;
    for (int channel = m_first; channel <= m_last; ++channel) {
        if (!m_saved[std::size_t(channel)].isEmpty())
            channels.append({channel, m_saved[std::size_t(channel)]});
    }
    if (channels.isEmpty())
        return Result::Nothing;
    return exchangeChannels(master::endpoints::ActionSetState, channels);
}

SwitchTestRun::Result SwitchTestRun::blinkTick(int channel)
{
    const Result result = sendCommand(channel, channel, m_blinkPhase == 0 ? "set" : "clear");
    // Busy keeps the phase, so the next tick sends the same word again; a failed exchange moves it
    // on. The phase belongs to the run, not to a channel.
    if (result != Result::Busy)
        m_blinkPhase = m_blinkPhase == 0 ? 1 : 0;
    return result;
}

}  // namespace qov::outputs
