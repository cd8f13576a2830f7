#pragma once
// What the motor sliders of second-generation motor channels show: the
// value text with the travel time to the shown position, the position and
// slat sketches and the direction hint over the position slider. Shared by
// the action editor and the motor parameter frame; geometry in twips.

#include <QString>
#include <optional>

namespace qov {

// "40 %", CR LF, the share of the time text (as "01m05s.000") that the
// percent gives, half to the even millisecond: "00m26s.000". A time text
// that does not read counts as no time: "00m00s.000".
QString motorValueText(int percent, const QString &timeText);
// The time text in milliseconds; nullopt when it does not read.
std::optional<long long> motorTimeMs(const QString &timeText);

// Heights in twips of the three rectangles of the position sketch (500
// high); nullopt for a drive type outside 0 to 11.
struct PositionSketch {
    int frame = 500;
    int moving = 0;
    int second = 500;
    friend bool operator==(const PositionSketch &, const PositionSketch &) = default;
};
std::optional<PositionSketch> motorPositionSketch(int driveType, int percent);

// The end point of one slat line of 180 twips from (x1, y1): 0.8 degree per
// percent, downwards as the value grows.
struct TwipPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TwipPoint &, const TwipPoint &) = default;
};
TwipPoint motorSlatLineEnd(int x1, int y1, int percent);

// The drive type's name, CR LF and "<- Auf ... Ab ->" (drive types 0 to 5)
// or "<- Schliessen    Öffnen ->" (6 to 11); nullopt for other drive types.
std::optional<QString> motorDirectionHint(const QString &driveTypeText);

}  // namespace qov
