/*
 * Runs the live test of one dimmer module: it sends levels to the Master, reads back the reported
 * ones and keeps a display row and a saved level per channel. Commands, refreshes, blinking and
 * the restore all pass through exchangeLevels, which builds the request with dimmerStateBody and
 * parses the reply with readDimmerLevels. Saved levels are taken only from state readings, until
 * one has run through completely. A reading must therefore come before the first command, or
 * restore has nothing true to put back.
 */
#include "outputs/dimmertest.h"

#include "master/endpoints.h"
#include "master/requestbodies.h"
#include "platform/prompts.h"

namespace qov::outputs {

// Only a set request carries a value and a speed; any other action names just the channels. The
// restore flag changes nothing but the number of blanks before the closing slash.
QByteArray dimmerStateBody(int module, const QString &action, const QList<ChannelLevel> &channels, bool restore)
{
    const bool set = action == master::endpoints::ActionSetState;
    master::SoapModule element;
    element.moduleClass = master::endpoints::ClassDimModule;
    element.index = module;
    for (const ChannelLevel &channel : channels) {
        QByteArray line = "<u:channel index=\"" + QByteArray::number(channel.first) + '"';
        if (set)
            line += " dimValue=\"" + channel.second + "\" dimSpeed=\"0\"" + (restore ? "  />" : " />");
        else
            line += " />";
        element.childLines.append(line);
    }
    return master::SoapRequestFrame(action, master::SoapModuleListLines({element}));
}

// On a value that cannot be read, the levels gathered so far are returned with an error and
// complete stays false. An error from the element search also leaves it false, though the levels
// found are kept.
DimmerReading readDimmerLevels(QByteArrayView reply, const QList<int> &channels, const QString &procedure)
{
    DimmerReading reading;
    const ChannelElements found = findChannelElements(reply, channels);
    for (const auto &[channel, element] : found.elements) {
        // An element without a state text counts as NoDimmerLevel, not as an error.
        const QString text = outStateText(element).value_or(QString::number(NoDimmerLevel));
        QString digits;
        // Keeps the digits only, so "55 %" reads as 55. A text without digits fails the conversion
        // below.
        for (const QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        }
        bool ok = false;
        const int level = digits.toInt(&ok);
        if (!ok || level > 32767) {
            reading.error = QStringLiteral("Fehler in der Funktion «%1»").arg(procedure);
            return reading;
        }
        reading.levels.append({channel, level});
    }
    reading.error = found.error;
    reading.complete = found.error.isEmpty();
    return reading;
}

// A bar of 735 is full width, used for off and for no level too, where the colour tells them
// apart. Level 50 gives 367.5; levels 1 to 6 would fall below 50 and are raised to it to stay
// visible. Other values, such as 150, have no row.
std::optional<DimmerRow> dimmerRowFor(int level)
{
    if (level == 0)
        return DimmerRow{QStringLiteral("0 %"), DimmerBar::Black, 735};
    if (level >= 1 && level <= 100)
        return DimmerRow{QString::number(level) + QStringLiteral(" %"), DimmerBar::Green, qMax(735.0 / 100 * level, 50.0)};
    if (level == NoDimmerLevel)
        return DimmerRow{QString(), DimmerBar::Orange, 735};
    return std::nullopt;
}

DimmerTestRun::DimmerTestRun(ProjectData &data, int module) : TestRun(data), m_module(module) {}

DimmerRow DimmerTestRun::row(int channel) const
{
    return channel >= 0 && channel < DimmerChannels ? m_rows[std::size_t(channel)] : DimmerRow();
}

QByteArray DimmerTestRun::savedLevel(int channel) const
{
    return channel >= 0 && channel < DimmerChannels ? m_saved[std::size_t(channel)] : QByteArray();
}

TestRun::Result DimmerTestRun::exchangeLevels(const QString &action, const QList<ChannelLevel> &channels, bool restore,
                                              const QString &procedure)
{
    const std::optional<TestVerdict> verdict =
        exchange(action, dimmerStateBody(m_module, action, channels, restore));
    // Without a verdict there is no reply to read, so rows and saved levels stay as they are.
    if (!verdict)
        return Result::Busy;
    // These two verdicts concern the whole module, so every row turns orange. Other failures leave
    // the last rows standing.
    if (*verdict == TestVerdict::ModuleUnknown || *verdict == TestVerdict::NotConnected)
        m_rows.fill(*dimmerRowFor(NoDimmerLevel));
    if (isFailedVerdict(*verdict))
        return Result::Failed;

    QList<int> asked;
    for (const ChannelLevel &channel : channels)
        asked.append(channel.first);
    // Replies to commands are parsed as well, so the rows follow what the Master answers, not what
    // was sent.
    const DimmerReading reading = readDimmerLevels(replyBytes(), asked, procedure);
    // The levels of the opening: those of the readings up to the first one
    // that ran through all its channels.
    const bool fillSaved = m_firstRead && action == master::endpoints::ActionGetState;
    for (const auto &[channel, level] : reading.levels) {
        if (channel < 0 || channel >= DimmerChannels)
            continue;
        // A level without a row of its own leaves the channel's former row in place.
        if (const std::optional<DimmerRow> shown = dimmerRowFor(level))
            m_rows[std::size_t(channel)] = *shown;
        // Only a level the Master reported is put back: 200 marks a channel
        // without one, and a command's echo or a later reading would put
        // back the installer's own command.
        QByteArray &saved = m_saved[std::size_t(channel)];
        // The first valid level wins; a repeated opening reading fills only the channels still
        // empty.
        if (fillSaved && saved.isEmpty() && level >= 0 && level <= 100)
            saved = QByteArray::number(level);
    }
    if (fillSaved && reading.complete)
        m_firstRead = false;
    // Shown after the good levels have been taken over. The result is still Done, since the
    // exchange itself succeeded.
    if (!reading.error.isEmpty())
        platform::showMessage(reading.error, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              QStringLiteral("Fehler"));
    return Result::Done;
}

TestRun::Result DimmerTestRun::sendCommand(int first, int last, const QByteArray &value)
{
    return exchangeLevels(master::endpoints::ActionSetState, channelRange(first, last, value), false,
                          QStringLiteral("sendCommand"));
}

TestRun::Result DimmerTestRun::sendAktualisieren(int first, int last)
{
    return exchangeLevels(master::endpoints::ActionGetState, channelRange(first, last), false,
                          QStringLiteral("sendAktualisieren"));
}

// Sends only channels with a saved level and leaves the others alone. With none saved, no request
// goes out. The saved levels are kept, so the restore can be repeated.
TestRun::Result DimmerTestRun::restore()
{
    QList<ChannelLevel> channels;
    for (int channel = 0; channel < DimmerChannels; ++channel) {
        if (!m_saved[std::size_t(channel)].isEmpty())
            channels.append({channel, m_saved[std::size_t(channel)]});
    }
    if (channels.isEmpty())
        return Result::Nothing;
    return exchangeLevels(master::endpoints::ActionSetState, channels, true, QStringLiteral("sendCommand"));
}

TestRun::Result DimmerTestRun::blinkTick(int channel)
{
    const Result result = sendCommand(channel, channel, m_blinkPhase == 0 ? "100" : "30");
    // While busy the phase stays, so the next tick tries the same value again; after a failed
    // exchange it still moves on. Phase 0 sends 100, the other 30.
    if (result != Result::Busy)
        m_blinkPhase = m_blinkPhase == 0 ? 1 : 0;
    return result;
}

}  // namespace qov::outputs
