/*
 * Turns a motor's percent value into what the sliders show. motorTimeMs reads the travel time, and
 * motorValueText takes the percentage of it and splits the result into minutes, seconds and
 * milliseconds again. The sketch functions yield plain twip geometry, with the drive type choosing
 * between two layouts, and leave the drawing to their caller.
 */
#include "core/motorsketch.h"

#include "core/numbers.h"
#include "core/textroutines.h"

#include <cmath>

namespace qov {

namespace {

// A part of a time text as a whole number without sign.
std::optional<long long> timePart(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toLongLong would accept a sign or surrounding blanks; the digit test rules both out. A value
    // too large for it comes back as nullopt through ok.
    for (QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace

std::optional<long long> motorTimeMs(const QString &timeText)
{
    // In "01m05s.250" the marks are at 2, 5 and 6, which gives 60000 + 5000 + 250 = 65250. The
    // search for "s" starts after "m", so the seconds part cannot get a negative length.
    const qsizetype m = timeText.indexOf(QLatin1Char('m'));
    const qsizetype s = timeText.indexOf(QLatin1Char('s'), m + 1);
    const qsizetype dot = timeText.indexOf(QLatin1Char('.'));
    if (m < 0 || s < 0 || dot < 0)
        return std::nullopt;
    const auto minutes = timePart(timeText.left(m));
    const auto seconds = timePart(timeText.mid(m + 1, s - m - 1));
    const auto millis = timePart(timeText.mid(dot + 1, 3));
    if (!minutes || !seconds || !millis || *minutes > 100000)
        return std::nullopt;
    return *minutes * 60000 + *seconds * 1000 + *millis;
}

QString motorValueText(int percent, const QString &timeText)
{
    const long long t = motorTimeMs(timeText).value_or(0);
    // Ties go to the even millisecond: 50 percent of 25 ms is 12.5 and gives 12.
    const auto p = static_cast<long long>(roundHalfEven(double(t) * percent / 100.0));
    const long long minutes = p / 60000;
    const long long rest = p - minutes * 60000;
    const long long seconds = rest / 1000;
    const long long millis = rest - seconds * 1000;
    // Up to 100000 minutes can be read, more than 16 bits hold, so larger values are printed
    // without the padding routine.
    const QString minutesText =
        minutes <= 32767 ? PadToTwoDigits(std::int16_t(minutes)) : QString::number(minutes);
    return QString::number(percent) + QStringLiteral(" %\r\n") + minutesText + QLatin1Char('m') +
           PadToTwoDigits(std::int16_t(seconds)) + QStringLiteral("s.") + PadToThreeDigits(std::int16_t(millis));
}

std::optional<PositionSketch> motorPositionSketch(int driveType, int percent)
{
    if (driveType < 0 || driveType > 11)
        return std::nullopt;
    if (driveType <= 5)
        return PositionSketch{500, 5 * percent, 500};
    // Here two heights move in opposite directions from 260 and 250: 30 percent gives e = 75, so
    // 185 and 325. Drive types 0 to 5 have one moving height, 150 at 30 percent.
    const int e = int(roundHalfEven(2.5 * percent));
    return PositionSketch{500, 260 - e, 250 + e};
}

TwipPoint motorSlatLineEnd(int x1, int y1, int percent)
{
    // 0 percent gives a level line to (x1 + 180, y1); 100 percent is 80 degrees and ends at (x1 +
    // 31, y1 + 177).
    const double angle = percent * 0.8 * 3.1415 / 180.0;
    return {x1 + int(roundHalfEven(180.0 * std::cos(angle))), y1 + int(roundHalfEven(180.0 * std::sin(angle)))};
}

std::optional<QString> motorDirectionHint(const QString &driveTypeText)
{
    const int code = GetLeadingCode(driveTypeText);
    if (code < 0 || code > 11)
        return std::nullopt;
    const QString directions = code <= 5 ? QStringLiteral("<- Auf") + QString(19, QLatin1Char(' ')) +
                                               QStringLiteral("Ab ->")
                                         : QStringLiteral("<- Schliessen    Öffnen ->");
    // mid(2) drops two characters whatever the code is, so the text must begin with a code two
    // places wide.
    return driveTypeText.mid(2) + QStringLiteral("\r\n") + directions;
}

}  // namespace qov
