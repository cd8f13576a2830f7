/*
 * Reads the text of a time field into hours, minutes and seconds and writes such a time back as
 * text. Reading is all or nothing: one bad part turns the whole time into zeros. Both none texts
 * contain an "h" but no "m" after it, so they also read as zeros, and logicTimeText turns zeros
 * back into the none text of the field.
 */
#include "climate/logictimes.h"

#include "core/textroutines.h"

#include <optional>

namespace qov::climate {

namespace {

// Digits only, within 0..maximum; anything else is no start value.
std::optional<int> part(QStringView text, int maximum)
{
    // Four characters at most keep toInt far from overflow; extra leading zeros pass, so "0001"
    // gives 1.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace

QString logicTimeNoneText(int field)
{
    return field % 2 == 0 ? QStringLiteral("nicht warten") : QStringLiteral("nicht wiederholen");
}

LogicTime logicTimeStart(const QString &shown)
{
    const qsizetype h = shown.indexOf(QLatin1Char('h'));
    const qsizetype m = h < 0 ? -1 : shown.indexOf(QLatin1Char('m'), h + 1);
    if (h < 0 || m < 0)
        return {};
    const std::optional<int> hours = part(QStringView(shown).left(h), MaxLogicHours);
    const std::optional<int> minutes = part(QStringView(shown).mid(h + 1, m - h - 1), MaxLogicMinutes);
    // A one-digit second from a file written elsewhere ("00h01m5s").
    QStringView secondsText = QStringView(shown).mid(m + 1, 2);
    // In "00h01m5s" the two characters are "5s" and lose their "s"; in "00h01m30s" they are "30"
    // already.
    if (secondsText.endsWith(QLatin1Char('s')))
        secondsText.chop(1);
    const std::optional<int> seconds = part(secondsText, MaxLogicSeconds);
    if (!hours || !minutes || !seconds)
        return {};
    return {*hours, *minutes, *seconds};
}

QString logicTimeText(const LogicTime &time, int field)
{
    if (time.hours == 0 && time.minutes == 0 && time.seconds == 0)
        return logicTimeNoneText(field);
    return PadToTwoDigits(std::int16_t(time.hours)) + QLatin1Char('h') + PadToTwoDigits(std::int16_t(time.minutes)) +
           QLatin1Char('m') + PadToTwoDigits(std::int16_t(time.seconds)) + QLatin1Char('s');
}

}  // namespace qov::climate
