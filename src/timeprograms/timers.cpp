/*
 * Converts timer times between their stored text and numbers, builds the captions and labels shown
 * for timers, and empties a timer in the project data. Text goes in through ParseTimerTime and out
 * through FormatTimerTime, which gives one padded form; shownTimerTime and storedTimerTime add the
 * cases of unreadable text and of a zero time.
 */
#include "timeprograms/timers.h"

#include "core/actionsummary.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "timeprograms/sourceactions.h"

namespace qov::timeprograms {

namespace {

// A part of a time: only ASCII digits, at least one, within 0 to max.
std::optional<int> timePart(QStringView text, int max)
{
    // Four characters at most keep the value at 9999 or below, so the sum cannot overflow. Leading
    // zeros count towards the four: "0005" reads as 5, "00005" is refused.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<TimerTime> ParseTimerTime(const QString &text)
{
    const qsizetype h = text.indexOf(QLatin1Char('h'));
    const qsizetype m = text.indexOf(QLatin1Char('m'));
    const qsizetype s = text.indexOf(QLatin1Char('s'));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // For "1h2m3s.0" the positions are 1, 3, 5 and 6, which cut out the parts 1, 2, 3 and 0. Text
    // between "s" and "." or behind the tenths digit is not looked at.
    if (h < 0 || m < h || s < m || dot < s || dot + 1 >= text.size())
        return std::nullopt;
    const QStringView view(text);
    const auto hours = timePart(view.mid(0, h), 23);
    const auto minutes = timePart(view.mid(h + 1, m - h - 1), 59);
    const auto seconds = timePart(view.mid(m + 1, s - m - 1), 59);
    const auto tenths = timePart(view.mid(dot + 1, 1), 9);
    if (!hours || !minutes || !seconds || !tenths)
        return std::nullopt;
    return TimerTime{*hours, *minutes, *seconds, *tenths};
}

QString FormatTimerTime(const TimerTime &time)
{
    return PadToTwoDigits(std::int16_t(time.hours)) + QLatin1Char('h') + PadToTwoDigits(std::int16_t(time.minutes)) +
           QLatin1Char('m') + PadToTwoDigits(std::int16_t(time.seconds)) + QStringLiteral("s.") +
           QString::number(time.tenths);
}

QString shownTimerTime(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    const std::optional<TimerTime> time = ParseTimerTime(stored);
    return time ? FormatTimerTime(*time) : stored;
}

QString storedTimerTime(const TimerTime &time)
{
    // Parts read by ParseTimerTime are not negative, so a sum of 0 means that each of them is 0.
    if (time.hours + time.minutes + time.seconds + time.tenths == 0)
        return {};
    return FormatTimerTime(time);
}

QString timerPageCaption(int page)
{
    // Page 1 starts at timer 16 and reads "Timer 16...31".
    const int first = page * kTimerRowsPerPage;
    return QStringLiteral("Timer ") + PadToTwoDigits(std::int16_t(first)) + QStringLiteral("...") +
           PadToTwoDigits(std::int16_t(first + kTimerRowsPerPage - 1));
}

QString timerLabel(int timer) { return QStringLiteral("T") + PadToTwoDigits(std::int16_t(timer)); }

QString timerEventSummary(const ProjectData &data, int event)
{
    return actionSummary(data, u"Timer", event, u"ODFAU");
}

QString timerEditorCaption(const ProjectData &data, int event)
{
    // Events count five to a timer, so event 12 belongs to timer 2.
    const int timer = event / kTimerSteps;
    return QStringLiteral("Timer ") + QString::number(timer) + QStringLiteral(": ") + data.array_TimerText[timer];
}

void deleteTimer(ProjectData &data, int timer)
{
    // The timer number indexes the arrays unchecked; callers must pass an existing one.
    data.array_TimerText[timer].clear();
    for (int k = 0; k < kTimerTimesPerTimer; ++k)
        data.array_TimerTimes[timerTimeIndex(timer, k)].clear();
    for (int step = 0; step < kTimerSteps; ++step)
        clearSourceActions(data, ActionFamily::Timer, timerEventIndex(timer, step));
}

}  // namespace qov::timeprograms
