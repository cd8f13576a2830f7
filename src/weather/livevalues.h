#pragma once
// The weather station's current values as the Master reports them, for
// the weather editor's test panel and the weather display: one state
// request to the weather module, its values read from the reply and turned
// into bar positions, value texts and tool tips per sensor row.
//
// Rows: 0 sun east, 1 sun south, 2 sun west, 3 daylight, 4 outdoor
// temperature, 5 indoor temperature (editor only), 6 wind speed, 7 wind
// direction, 8 precipitation; rows 0 to 6 have a bar.

#include <QString>
#include <array>

namespace qov {
class ProjectData;
}

namespace qov::weather {

enum class LiveWindow { Editor, Display };

constexpr int LiveBarRows = 7;
constexpr int LiveRows = 9;

struct LiveBar {
    int position = 0;
    int maximum = 0;
    QString toolTip;
};

struct LiveValues {
    std::array<LiveBar, LiveBarRows> bars{};
    std::array<QString, LiveRows> texts{};
    bool indoorFilled = false;    // row 5 carries a value (editor with a sensor)
    QString kmh;                  // the display's km/h text
    bool directionShown = false;  // the display's row 7 with station type 3
};

enum class LiveOutcome {
    Shown,           // every row filled
    Busy,            // another request was under way: nothing sent
    NoAnswer,        // an empty reply: ends without a message
    Stopped,         // the road failed, or the login or firmware was refused: told already, ends quietly
    StationFailure,  // a reply without a 2xx status or with a SOAP Fault, or an element missing or empty
    SensorMissing,   // the indoor sensor gave no temperature
    Failed,          // a value that is not a number or does not fit
};

struct LiveQueryResult {
    LiveOutcome outcome = LiveOutcome::NoAnswer;
    LiveValues values;
    // The message of the outcomes that have one, with its title; empty
    // otherwise.
    QString message;
    QString title;
};

// The bar maxima before any query: 95, 95, 95, 249, 71, 70, 280.
std::array<int, LiveBarRows> initialBarMaxima();

// Runs the query for a window. indoorSensor: the editor's chosen sensor
// text ("---" or empty for none); source: the window's name for the
// general failure message. Shows nothing itself: the window resets its rows
// and then calls showLiveFailure.
LiveQueryResult runLiveQuery(ProjectData &data, LiveWindow window, const QString &indoorSensor,
                             const QString &source);
// Shows the message of a failed query, if it has one.
void showLiveFailure(const LiveQueryResult &result);

// The sector of a wind direction in degrees ("@1Nord" ... "@9Undefiniert");
// the first two characters order the sectors. Raises error 13 for a text
// that is not a number and 6 for one outside the 16-bit range.
QString GetWindSectorText(const QString &degrees);

// The input address in a sensor text: the whole number between its first
// "i" (either case) and its first ":"; -1 when there is none. Raises error
// 13 or 6 when the text there is not a number from 0 to 255.
int indoorSensorAddress(const QString &sensor);

}  // namespace qov::weather
