/*
 * Runs the teach-in as a loop driven by timers: ask the receivers to record, poll their logs once
 * per tick, and ask them to stop. The start method sends the first request and enters the first
 * cycle; after that a tick leads through afterWait either to another cycle or to the stop request
 * and the end. Three flags steer this: m_inCycle while a poll is under way, m_tick once the wait
 * is over, m_end once no further poll is wanted. A connection abort ends the run without a stop
 * request.
 */
#include "inputs/radio/teachin.h"

#include "core/files.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "inputs/radio/receivers.h"
#include "inputs/radio/senderassignment.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {

constexpr qsizetype kLogEntryTagLength = 12;  // "<u:logEntry>"
constexpr qsizetype kIdStart = 24;             // characters 25 to 32
constexpr qsizetype kQualityStart = 33;        // characters 34 and 35
constexpr qsizetype kQualityLength = 2;
// 33 + 2 = 35 characters, so both fixed-position fields lie inside an entry that passes the length
// test.
constexpr qsizetype kMinimumEntryLength = kQualityStart + kQualityLength;

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

const QString RadioTeachIn::StartMarker = QLatin1Char('1') + QString(51, QLatin1Char('*'));
const QString RadioTeachIn::PollMarker = QLatin1Char('2') + QString(51, QLatin1Char('*'));
const QString RadioTeachIn::StopMarker = QString(51, QLatin1Char('*'));

std::optional<ReceiverLogEntry> readReceiverLogEntry(const QByteArray &reply, int receiver)
{
    // Read where the reply lies: it is met once for every receiver.
    const qsizetype p = master::indexOfIgnoringCase(reply, "index=\"" + QByteArray::number(receiver) + '"');
    // The closing quote belongs to the search text: without it receiver 1 would also match
    // index="10".
    if (p < 0)
        return std::nullopt;
    const qsizetype s = master::indexOfIgnoringCase(reply, "<u:logentry>", p);
    const qsizetype e = master::indexOfIgnoringCase(reply, "</u:module>", p);
    // The entry must begin before this module ends. Otherwise a module without an entry would be
    // given the one of the next module.
    if (s < 0 || e < 0 || s >= e)
        return std::nullopt;
    const qsizetype t = master::indexOfIgnoringCase(reply, "</u:logentry>", s);
    if (t < 0)
        return std::nullopt;
    const QByteArray entry = reply.mid(s + kLogEntryTagLength, t - s - kLogEntryTagLength);
    if (entry.size() < kMinimumEntryLength)
        return std::nullopt;
    return ReceiverLogEntry{platform::fromAnsi(entry.mid(kIdStart, SenderIdLength)),
                            platform::fromAnsi(entry.mid(kQualityStart, kQualityLength))};
}

RadioTeachIn::RadioTeachIn(ProjectData &data, QObject *parent) : QObject(parent), m_data(data)
{
    // Precise, so the duration's end comes before the tick that falls due
    // after it.
    m_tickTimer.setSingleShot(true);
    m_tickTimer.setTimerType(Qt::PreciseTimer);
    m_durationTimer.setSingleShot(true);
    m_durationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_tickTimer, &QTimer::timeout, this, &RadioTeachIn::Timer1_Timer);
    connect(&m_durationTimer, &QTimer::timeout, this, &RadioTeachIn::Timer2_Timer);
}

RadioTeachIn::~RadioTeachIn()
{
    m_tickTimer.stop();
    m_durationTimer.stop();
}

bool RadioTeachIn::canTakeOver(int receiver) const
{
    return m_results.at(size_t(receiver)).id.size() == SenderIdLength;
}

// Stored and emitted together, so a listener that adds up the signals has the same text as
// m_protocol.
void RadioTeachIn::appendProtocol(const QString &text)
{
    m_protocol += text;
    emit protocolAppended(text);
}

// The observer captures this and must not be called after the object is gone.
master::BodyObserver RadioTeachIn::bodyLogger()
{
    return [this](const QByteArray &body) { appendProtocol(platform::fromAnsi(body)); };
}

// Takes the reply from m_data, so it has to be called after a request and before the next one.
void RadioTeachIn::appendReply(const QString &marker)
{
    appendProtocol(master::shownReply(m_data) + kCrLf + marker + kCrLf);
}

void RadioTeachIn::start(const master::ReceiverFlags &flags, int durationTicks)
{
    // A second start during a run is ignored; it would reset the flags and results the running
    // loop depends on.
    if (m_running)
        return;
    m_running = true;
    m_end = false;
    m_tick = false;
    m_progress = 0;
    m_flags = flags;
    m_results = {};
    m_protocol.clear();

    const bool sent = sendTask(QStringLiteral("singleEventLog"));
    appendReply(StartMarker);
    // If recording could not be started there is nothing to stop, so the run ends directly.
    if (!sent || m_data.TcpAbortFlag == 1) {
        finish();
        return;
    }
    if (m_timings.runTimers)
        m_durationTimer.start(durationTicks * m_timings.tickMs);
    cycle();
}

void RadioTeachIn::cycle()
{
    // Ticks can arrive while the request waits for the Master. This flag makes Timer1_Timer just
    // note them instead of starting a second poll inside the first.
    m_inCycle = true;
    m_tick = false;
    // Started before the request, so the poll's own time counts towards the tick: with a 1000 ms
    // tick and a 300 ms poll, the next step follows about 700 ms later.
    if (m_timings.runTimers)
        m_tickTimer.start(m_timings.tickMs);
    ++m_progress;
    bool sent = false;
    {
        // The block ends the busy state before the signals and the message box below.
        const BusyPointer busy;
        sent = master::GetZephyrReceiverLog(m_data, m_flags, bodyLogger());
    }
    appendReply(PollMarker + QString::number(m_progress));
    if (m_data.TcpAbortFlag == 1) {
        // The Master is out of reach: no stop request.
        m_inCycle = false;
        finish();
        return;
    }
    emit polled(m_progress);
    bool found = false;
    // A poll the busy request road refused has no reply of its own to read.
    bool readable = true;
    if (sent)
        readable = readResults(found);
    else
        m_results = {};
    emit resultsChanged();
    m_inCycle = false;
    if (!readable) {
        platform::showMessage(QStringLiteral("Fehler in Enocean_Definition Command5"), platform::MsgButtons::Ok,
                              platform::MsgIcon::Information, QStringLiteral("Information"));
        m_tickTimer.stop();
        m_durationTimer.stop();
        stopRecording();
        finish();
        return;
    }
    // Only the end is noted here. The tick timer runs on, and the stop request goes out when the
    // current tick is over.
    if (found) {
        m_durationTimer.stop();
        m_end = true;
    }
    // A tick that came while the poll was waiting for the Master.
    if (m_tick)
        QTimer::singleShot(0, this, &RadioTeachIn::afterWait);
}

bool RadioTeachIn::readResults(bool &found)
{
    // Collected locally and taken over at the end, so m_results never holds half a poll.
    std::array<ReceiverResult, 8> results{};
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        // Only the receivers asked for: a module in the reply that was not
        // polled is not a result.
        if (m_flags[size_t(i)] != 1)
            continue;
        const std::optional<ReceiverLogEntry> entry = readReceiverLogEntry(m_data.HttpResponse, i);
        if (!entry)
            continue;
        const std::optional<std::int16_t> quality = tryInt16(entry->quality);
        // One unreadable quality discards the whole poll: if receiver 0 was fine and receiver 3 is
        // not, the result of 0 is dropped too. found may already be true then, so the caller tests
        // the return value first.
        if (!quality) {
            m_results = {};
            return false;
        }
        results[size_t(i)] = {entry->id, entry->quality, *quality};
        found = true;
    }
    m_results = results;
    return true;
}

void RadioTeachIn::Timer1_Timer()
{
    m_tick = true;
    if (m_running && !m_inCycle)
        afterWait();
}

void RadioTeachIn::Timer2_Timer()
{
    m_durationTimer.stop();
    m_end = true;
}

void RadioTeachIn::abort()
{
    // Acts like the end of the duration: a poll under way is completed, and afterWait stops the
    // recording at the next tick.
    m_durationTimer.stop();
    m_end = true;
}

void RadioTeachIn::afterWait()
{
    // Checked again because cycle queues this call instead of making it directly, which keeps slow
    // polls from nesting. By the time it runs, the run may have ended or a new cycle may have
    // cleared m_tick.
    if (!m_running || m_inCycle || !m_tick)
        return;
    if (!m_end) {
        cycle();
        return;
    }
    m_tickTimer.stop();
    stopRecording();
    finish();
}

bool RadioTeachIn::sendTask(const QString &task)
{
    const BusyPointer busy;
    return master::SetZephyrReceiverTask(m_data, task, m_flags, bodyLogger());
}

void RadioTeachIn::stopRecording()
{
    // The result is not used: the run ends whether or not the Master accepted the request.
    sendTask(QStringLiteral("finishEventLog"));
    appendReply(StopMarker);
}

void RadioTeachIn::finish()
{
    m_tickTimer.stop();
    m_durationTimer.stop();
    m_tick = true;
    m_end = true;
    // Cleared before the signal, so a slot connected to finished can start a new run at once, and
    // late ticks find nothing to do.
    m_running = false;
    emit finished();
}

}  // namespace qov::inputs
