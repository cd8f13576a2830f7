#pragma once
// The 24-hour preview of one day in the switching-time dialog, computed as
// a scene in twips of the frame's own coordinates (x = 500 + seconds / 9,
// so 00:00 at 500 and 24:00 at 10100) that the window paints and tests
// read.

#include "core/projectdata.h"
#include "timeprograms/astroform.h"
#include "timeprograms/suntimes.h"

#include <QDate>
#include <QString>
#include <array>

namespace qov::timeprograms {

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kSummerColour = 0x00FFFF;    // yellow
inline constexpr Colour kWinterColour = 0xFF0000;    // blue
inline constexpr Colour kEarlyLimitColour = 0x0000FF;    // red
inline constexpr Colour kLateLimitColour = 0x0080FF;     // orange
inline constexpr Colour kRandomEarlierColour = 0xC00000; // dark blue
inline constexpr Colour kRandomLaterColour = 0xC000C0;   // purple

struct DayLine {
    bool visible = false;
    double x1 = 0;
    double x2 = 0;
    int top = 0;
    int bottom = 0;
    int width = 1;
    Colour colour = kBlack;
    bool dotted = false;
};

struct DayLabel {
    bool visible = false;
    double left = 0;
    int top = 0;
    int width = 0;
    QString text;
    bool bold = false;
};

struct DayPicture {
    bool visible = false;
    double left = 0;
    int top = 3240;
    int size = 375;
};

struct AstroDayScene {
    DayLine axis;                        // Line1
    std::array<DayLine, 25> ticks;       // Line9(h)
    std::array<DayLabel, 25> hours;      // Label1(h)
    DayLine switching;                   // Line11
    DayLabel switchingLabel;             // Label10
    DayLine randomEarlier;               // Line2
    DayLine randomLater;                 // Line3
    DayLine earlyLimit;                  // Line6
    DayLine lateLimit;                   // Line7
    DayLine sunrise;                     // Line4
    DayLine sunset;                      // Line5
    DayPicture sunrisePicture;           // Image1
    DayPicture sunsetPicture;            // Image2
    DayLabel sunriseTime;                // Label5
    DayLabel sunsetTime;                 // Label6
    DayLabel season;                     // Label4
    DayLabel date;                       // Label2
    AstroDayScene();
};

// x of a time of day in seconds.
inline double dayX(double seconds) { return 500 + seconds / 9; }

// The date the day slider points at: 1 January of the year plus value - 1
// days (366 in a common year is 1 January of the next year).
QDate astroSliderDate(int year, int sliderValue);
// The slider position of a date in its own year (1 January is 1).
int astroSliderValue(const QDate &date);

// Redraws the scene from a form the input check has accepted (the check
// itself is the dialog's). The sun modes place the day's sun times, the
// switching time and its verdict; the other modes only the axis and the
// markers of the ticked boxes. Elements a redraw does not reach keep what
// the last redraw gave them.
void drawAstroDay(AstroDayScene &scene, const AstroForm &form, const QDate &date,
                  double longitude = AstroLongitude, double latitude = AstroLatitude);

}  // namespace qov::timeprograms
