#pragma once
// Sunrise, sunset and summer time of the installation's site, for display
// only: the Master computes its own astro times, so nothing here is stored
// or sent. Plain arithmetic on calendar dates, independent of the system's
// time zone.

#include <QDate>
#include <QString>
#include <optional>

namespace qov::timeprograms {

// The site, in degrees; east and north positive.
inline constexpr double AstroLongitude = 8.53;
inline constexpr double AstroLatitude = 47.38;

// 1 when the moment (a date and the seconds of its day) lies in summer
// time, else 0: from the last Sunday of March to the last Sunday of
// October, each at 01:00, judged one hour after the moment.
int IsDaylightSavingTime(const QDate &date, int secondsOfDay = 0);

// The last Sunday of a month.
QDate lastSundayOf(int year, int month);

// Sunrise and sunset of a date as a time of day in days (0.25 is 06:00),
// in summer-time terms whatever the date; dayFraction adds a time of day
// to the date. No time when the sun does not cross the horizon that day
// (|c| >= 1, only far from the site).
std::optional<double> GetSunrise(double longitude, double latitude, const QDate &date, double dayFraction = 0);
std::optional<double> GetSunset(double longitude, double latitude, const QDate &date, double dayFraction = 0);

// A time of day in days as whole seconds of the day, rounded to the
// nearest second.
int daySeconds(double days);
// Seconds of the day as "hh:mm:ss" (or with another separator).
QString secondsText(int seconds, QChar separator = QLatin1Char(':'));

// What the windows show for a date at the site: the routines' times, one
// hour less when the date lies in winter time.
struct ShownSunTimes {
    std::optional<int> sunrise;  // seconds of the day
    std::optional<int> sunset;
    bool summer = false;
};
ShownSunTimes shownSunTimes(const QDate &date, double longitude = AstroLongitude, double latitude = AstroLatitude);

// Dates as the program shows them: dd.MM.yyyy whatever the locale, and
// the German weekday names.
QString dateText(const QDate &date);
QString germanWeekday(const QDate &date);

}  // namespace qov::timeprograms
