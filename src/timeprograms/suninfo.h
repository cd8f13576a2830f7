#pragma once
// What the sun info window shows: the sun times and the summer-time change
// dates of a chosen day, and the list of a whole year.

#include "core/projectdata.h"

#include <QDate>
#include <QString>

namespace qov::timeprograms {

struct SunInfo {
    QString sunrise;       // "hh:mm:ss", empty when the sun does not rise
    QString sunset;
    QString season;        // "Sommerzeit" or "Winterzeit"
    QString springChange;  // last Sunday of March of the day's year, dd.MM.yyyy
    QString autumnChange;  // last Sunday of October
};
SunInfo sunInfoFor(const QDate &day);

// The list box's text before a year is listed.
QString sunListIntroText();

// German month names, 1 to 12.
QString germanMonthName(int month);

// The year's list: a heading, each month's name and year, and one line
// "dd.MM.yyyy   A: hh:mm:ss   U: hh:mm:ss" per day. Fills the sunrise and
// sunset tables of the model on the way (29 February of a common year
// holds 1 March).
QString sunYearList(ProjectData &pd, int year);

}  // namespace qov::timeprograms
