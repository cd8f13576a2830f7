/*
 * Turns computed sun times into display texts, for one day or for a whole year. Both paths take
 * their times from shownSunTimes, which already allows for summer time, and format them through
 * timeOrEmpty, so a day without a sunrise or sunset gives an empty text. sunYearList also writes
 * to the project's two sun tables, whereas sunInfoFor leaves the project alone.
 */
#include "timeprograms/suninfo.h"

#include "timeprograms/suntimes.h"

#include <array>

namespace qov::timeprograms {

namespace {

QString timeOrEmpty(const std::optional<int> &seconds) { return seconds ? secondsText(*seconds) : QString(); }

}  // namespace

SunInfo sunInfoFor(const QDate &day)
{
    SunInfo info;
    const ShownSunTimes sun = shownSunTimes(day);
    info.sunrise = timeOrEmpty(sun.sunrise);
    info.sunset = timeOrEmpty(sun.sunset);
    info.season = sun.summer ? QStringLiteral("Sommerzeit") : QStringLiteral("Winterzeit");
    info.springChange = dateText(lastSundayOf(day.year(), 3));
    info.autumnChange = dateText(lastSundayOf(day.year(), 10));
    return info;
}

QString sunListIntroText()
{
    return QStringLiteral("Listet alle Schaltzeiten des ausgewählten Jahres auf (inkl. Schalttage in den "
                          "Schaltjahren).\n\nZum Ausdrucken: rechte Maustaste, alles markieren, kopieren und "
                          "in Word oder anderen Texteditor einfügen, formatieren und ausdrucken.");
}

QString germanMonthName(int month)
{
    static const std::array<const char *, 12> names = {"Januar", "Februar", "März",     "April",
                                                       "Mai",    "Juni",    "Juli",     "August",
                                                       "September", "Oktober", "November", "Dezember"};
    // The names are decoded as UTF-8 because of the umlaut in "März"; a month outside 1 to 12
    // gives an empty text.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[size_t(month - 1)]) : QString();
}

QString sunYearList(ProjectData &pd, int year)
{
    // February always runs to 29: in a common year that day is 1 March,
    // computed for the tables but not listed.
    static const std::array<int, 12> lengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    QString list = QStringLiteral("Sonnenauf- und -untergang\n");
    // A full day line has 39 characters with its line break, so 42 for each of 366 days plus 400
    // for the headings avoids regrowing the string.
    list.reserve(366 * 42 + 400);
    for (int m = 1; m <= 12; ++m) {
        list += germanMonthName(m) + QLatin1Char(' ') + QString::number(year) + QLatin1Char('\n');
        for (int n = 1; n <= lengths[size_t(m - 1)]; ++n) {
            // Counting on from the first of the month keeps the date valid: for 2023, m = 2 and n
            // = 29 give 01.03.2023, where QDate(2023, 2, 29) would be invalid.
            const QDate t = QDate(year, m, 1).addDays(n - 1);
            const ShownSunTimes sun = shownSunTimes(t);
            const QString rise = timeOrEmpty(sun.sunrise);
            const QString set = timeOrEmpty(sun.sunset);
            // The tables are indexed by month and day from 1, and are filled before the month test
            // so that the extra February day is stored too.
            pd.array_SunriseTable(m, n) = rise;
            pd.array_SunsetTable(m, n) = set;
            if (t.month() == m)
                list += dateText(t) + QStringLiteral("   A: ") + rise + QStringLiteral("   U: ") + set +
                        QLatin1Char('\n');
        }
    }
    return list;
}

}  // namespace qov::timeprograms
