/*
 * Computes sunrise and sunset as fractions of a day and turns them into clock times and texts.
 * sunEvent does the astronomy for both events and always answers in summer time; shownSunTimes
 * takes the hour off again outside summer time and passes the result to daySeconds. An absent
 * value means that the sun does not cross the horizon that day, and it is handed on as absent.
 */
#include "timeprograms/suntimes.h"

#include "core/numbers.h"

#include <array>
#include <cmath>
#include <utility>

namespace qov::timeprograms {

namespace {

// The model's own value of pi: its times are reproduced to the second only
// with it.
constexpr double Pi = 3.141592653;
constexpr int SecondsPerDay = 86400;

// A moment as date and seconds of the day, ordered.
using Moment = std::pair<QDate, int>;

// The side is -1 for sunrise and 1 for sunset, placing the event half a day length before or after
// noon. The result can fall outside 0 to 1, which daySeconds wraps.
std::optional<double> sunEvent(double longitude, double latitude, const QDate &date, double dayFraction, int side)
{
    const double doy = date.dayOfYear() + dayFraction;
    const double phi = latitude * Pi / 180;
    // The factors cancel apart from rounding, so this stays in degrees, as the longitude term
    // needs.
    const double lon = longitude * Pi / 180 * 180 / Pi;
    const double h0 = -50.0 / 60 * Pi / 180;
    const double declination = 0.40954 * std::sin((doy - 79.35) * 0.0172);
    const double c = (std::sin(h0) - std::sin(declination) * std::sin(phi)) / (std::cos(declination) * std::cos(phi));
    // Polar day or night: the sun does not cross the horizon.
    if (!(std::fabs(c) < 1))
        return std::nullopt;
    // Arc cosine written with atan; it divides by the root of 1 - c², so the check above must come
    // first. For c = 0 it gives a quarter turn, hence a half day of 6 hours.
    const double arccos = std::atan(-c / std::sqrt(1 - c * c)) + 2 * std::atan(1.0);
    const double halfDay = arccos * 12 / Pi;
    const double equation = -0.1752 * std::sin(0.03343 * doy + 0.5474) - 0.134 * std::sin(0.018234 * doy - 0.1939);
    // Hours from the site's noon to the zone's: 4 minutes per degree east
    // of 15°, and one more hour for the summer-time clock.
    const double longitudeTerm = (15 - lon) * 4 / 60 + 1;
    return (12 + side * halfDay - equation + longitudeTerm) / 24;
}

}  // namespace

QDate lastSundayOf(int year, int month)
{
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
    // Qt numbers Sunday 7, and the remainder makes that 0, so a month ending on Sunday keeps its
    // last day. 31.10.2024 is a Thursday, 4, and leads back to the 27th.
    return last.addDays(-(last.dayOfWeek() % 7));
}

int IsDaylightSavingTime(const QDate &date, int secondsOfDay)
{
    if (!date.isValid())
        return 0;
    // The added hour is matched by the 3600 in both limits, so the result switches at second 0 of
    // the two Sundays: the March one already counts as summer, the October one no longer does.
    // Hours past midnight carry into the next date before the year is taken.
    Moment t{date.addDays(secondsOfDay / SecondsPerDay), secondsOfDay % SecondsPerDay + 3600};
    if (t.second >= SecondsPerDay)
        t = {t.first.addDays(1), t.second - SecondsPerDay};
    const int year = t.first.year();
    const Moment start{lastSundayOf(year, 3), 3600};
    const Moment end{lastSundayOf(year, 10), 3600};
    return start <= t && t < end ? 1 : 0;
}

std::optional<double> GetSunrise(double longitude, double latitude, const QDate &date, double dayFraction)
{
    return sunEvent(longitude, latitude, date, dayFraction, -1);
}

std::optional<double> GetSunset(double longitude, double latitude, const QDate &date, double dayFraction)
{
    return sunEvent(longitude, latitude, date, dayFraction, 1);
}

int daySeconds(double days)
{
    const double seconds = roundHalfEven(days * SecondsPerDay);
    // Rounding comes before wrapping, so 86399.6 seconds become 0 and not 86400. The inner
    // remainder may be negative, as for -0.01 days or -864 seconds, and adding a day turns it into
    // 85536.
    return int(std::fmod(std::fmod(seconds, SecondsPerDay) + SecondsPerDay, SecondsPerDay));
}

QString secondsText(int seconds, QChar separator)
{
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Expects 0 to 86399, as daySeconds delivers; 3725 becomes 01, 02 and 05.
    return two(seconds / 3600) + separator + two(seconds / 60 % 60) + separator + two(seconds % 60);
}

ShownSunTimes shownSunTimes(const QDate &date, double longitude, double latitude)
{
    ShownSunTimes shown;
    shown.summer = IsDaylightSavingTime(date) == 1;
    // sunEvent has the summer hour built in, so it is winter that needs the correction.
    const double correction = shown.summer ? 0.0 : 1.0 / 24;
    if (const auto rise = GetSunrise(longitude, latitude, date))
        shown.sunrise = daySeconds(*rise - correction);
    if (const auto set = GetSunset(longitude, latitude, date))
        shown.sunset = daySeconds(*set - correction);
    return shown;
}

QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString germanWeekday(const QDate &date)
{
    static const std::array<const char *, 7> names = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                      "Freitag", "Samstag",  "Sonntag"};
    const int day = date.dayOfWeek();
    // An invalid date has weekday 0 and gives an empty text.
    return day >= 1 && day <= 7 ? QString::fromLatin1(names[size_t(day - 1)]) : QString();
}

}  // namespace qov::timeprograms
