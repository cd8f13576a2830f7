/*
 * Asks the weather station for its current state and turns the reply into bar positions, texts and
 * tool tips. runLiveQuery drives it: it sends the request, sorts out the failures, copies the
 * needed elements into ReplyTexts and only then converts them, so that a missing element is told
 * apart from one that is no number. Request and reply pass through the shared ProjectData, whose
 * HttpResponse holds what came back. Conversion errors arrive as QovError and become an outcome,
 * and showLiveFailure puts the message on the screen afterwards.
 */
#include "weather/livevalues.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/servicerequests.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qov::weather {

namespace {

using platform::MsgIcon;

// A value text as a single-precision number.
float singleValue(const QString &text)
{
    const double v = toDouble(text);  // error 13 when it is no number
    // The range is tested before the cast, because converting a double that lies beyond the float
    // range is undefined in C++.
    if (std::fabs(v) > double(FLT_MAX))
        raiseError(errnum::Overflow, QStringLiteral("Wetterwerte"), QStringLiteral("Overflow"));
    return float(v);
}

// The clamp follows the conversion to a whole number: with a maximum of 70, a value of -5 gives 0
// and 85 gives 70.
int barPosition(double v, int maximum)
{
    return std::clamp(int(toInt16(v)), 0, maximum);
}

QString kLux(float v) { return singleText(v) + QStringLiteral(" kLux"); }

// The reply's value of an element, in the order the rows need them.
struct ReplyTexts {
    QString air, wind, direction, east, south, west, twilight, precipitation;
};

// Stops at the first element whose value is missing or empty and returns false; t is then only
// partly filled and must not be used. The wind direction is asked for only when withDirection is
// set, so that its absence does not fail a query that never shows it.
bool readTexts(const QByteArray &reply, bool withDirection, ReplyTexts &t)
{
    const auto value = [&reply](const char *element, QString &out) {
        out = master::GetParameterValue(master::GetSoapElement(reply, QString::fromLatin1(element)),
                                        QStringLiteral("value"), 1);
        return !out.isEmpty();
    };
    return value("temperatureAir", t.air) && value("windSpeed", t.wind) &&
           (!withDirection || value("windDirection", t.direction)) && value("sunBrightnessEast", t.east) &&
           value("sunBrightnessSouth", t.south) && value("sunBrightnessWest", t.west) &&
           value("sunTwilight", t.twilight) && value("precipitation", t.precipitation);
}

// Converts lux to kLux: a reply of 45000 gives 45 for both the bar and the text. Only the bar is
// cut at 95, so 100000 still reads as 100 kLux.
void fillSun(LiveBar &bar, QString &text, const QString &reply, const char *name)
{
    const float v = float(double(singleValue(reply)) / 1000.0);
    bar.position = barPosition(v, 95);
    text = kLux(v);
    bar.toolTip = QString::fromUtf8(name) + QStringLiteral(": ") + kLux(v);
}

}  // namespace

// The scales belong to the conversions in runLiveQuery: 71 takes the outdoor temperature shifted
// by 20, and 280 takes tenths of a metre per second up to 28. Daylight's 249 gives way to 999
// there for station type 3.
std::array<int, LiveBarRows> initialBarMaxima() { return {95, 95, 95, 249, 71, 70, 280}; }

QString GetWindSectorText(const QString &degrees)
{
    // North wraps round the end of the circle, hence its two ranges: 350 and 10 both give
    // "@1Nord". The number is whole by now, so nothing falls between neighbouring ranges such as
    // those ending at 67 and starting at 68.
    const int d = toInt16(degrees);
    if ((d >= 338 && d <= 360) || (d >= 1 && d <= 21))
        return QStringLiteral("@1Nord");
    if (d >= 22 && d <= 67)
        return QStringLiteral("@2Nordost");
    if (d >= 68 && d <= 113)
        return QStringLiteral("@3Ost");
    if (d >= 114 && d <= 157)
        return QStringLiteral("@4Suedost");
    if (d >= 158 && d <= 203)
        return QStringLiteral("@5Sued");
    if (d >= 204 && d <= 247)
        return QStringLiteral("@6Suedwest");
    if (d >= 248 && d <= 293)
        return QStringLiteral("@7West");
    if (d >= 294 && d <= 337)
        return QStringLiteral("@8Nordwest");
    return QStringLiteral("@9Undefiniert");
}

int indoorSensorAddress(const QString &sensor)
{
    const qsizetype i = sensor.indexOf(QLatin1Char('i'), 0, Qt::CaseInsensitive);
    const qsizetype colon = sensor.indexOf(QLatin1Char(':'));
    // "i12:" gives 12. "---" has no "i", "i:" has nothing between the marks, and a first colon
    // ahead of the "i" fails the same test; these give -1 rather than an error.
    if (i < 0 || colon < 0 || colon <= i + 1)
        return -1;
    return toByte(toDouble(sensor.mid(i + 1, colon - i - 1)));
}

LiveQueryResult runLiveQuery(ProjectData &data, LiveWindow window, const QString &indoorSensor,
                             const QString &source)
{
    LiveQueryResult result;
    // Nothing was sent in this case, so HttpResponse must not be judged as an answer to this
    // query.
    if (!master::GetWeatherStationState(data)) {
        result.outcome = LiveOutcome::Busy;
        return result;
    }
    if (data.HttpResponse == "noanswer") {
        result.outcome = LiveOutcome::NoAnswer;
        return result;
    }
    // A failed road or a refused login has been reported already; what came
    // of a reply cut short is no station's answer.
    if (master::judgeReply(data) != master::ReplyVerdict::Reply) {
        result.outcome = LiveOutcome::Stopped;
        return result;
    }
    const bool wsc11 = data.WeatherStationType == 3;
    const bool display = window == LiveWindow::Display;
    const auto stationFailure = [&result] {
        result.outcome = LiveOutcome::StationFailure;
        result.message = QStringLiteral("Keine oder defekte Wetterstation");
        result.title = QStringLiteral("Fehler");
        return result;
    };
    // An error page or a Fault that names the elements carries no values of
    // the station.
    if (!master::isSoapReplyAccepted(data.HttpResponse))
        return stationFailure();
    // The elements are read from the reply's bytes where they lie: a reply
    // may be as large as the reply limit, and its text twice that.
    const QByteArray &reply = data.HttpResponse;
    ReplyTexts t;
    // The weather texts are copied into t before GetRoomTemperature runs. After that call
    // HttpResponse is consulted for the sensor request, so reply must not be read for weather
    // elements further down.
    if (!readTexts(reply, display && wsc11, t))
        return stationFailure();
    LiveValues &v = result.values;
    const auto maxima = initialBarMaxima();
    for (int row = 0; row < LiveBarRows; ++row)
        v.bars[std::size_t(row)].maximum = maxima[std::size_t(row)];
    try {
        if (window == LiveWindow::Editor) {
            const int address = indoorSensorAddress(indoorSensor);
            // Without a sensor address the second request is left out and indoorFilled stays
            // false.
            if (address >= 0) {
                const QString temperature = master::GetRoomTemperature(data, std::int16_t(address));
                if (temperature == QLatin1String("999")) {
                    // No answer, a broken road, a refused firmware or login
                    // have told the installer already, or tell nothing.
                    if (data.HttpResponse.isEmpty() || data.TcpAbortFlag != 0 || master::isFirmwareRefused(data) ||
                        master::isLoginRefused(data)) {
                        result.outcome = LiveOutcome::Stopped;
                        return result;
                    }
                    result.outcome = LiveOutcome::SensorMissing;
                    result.message = QStringLiteral("Dieser Temperatursensor ist nicht vorhanden");
                    result.title = QStringLiteral("Fehler");
                    return result;
                }
                const float room = singleValue(temperature);
                LiveBar &bar = v.bars[5];
                // The bar starts at 0: a room at -3 degrees shows an empty bar while the text
                // keeps the -3.
                bar.position = barPosition(room, 70);
                v.texts[5] = singleText(room) + QString::fromUtf8(" °C");
                bar.toolTip = QStringLiteral("Innentemperatur: ") + v.texts[5];
                v.indoorFilled = true;
            }
        }
        // This placeholder stays unless the last branch fills in the direction.
        v.texts[7] = QStringLiteral("---");
        // Only the exact text "yes" counts as precipitation; readTexts has already ruled out an
        // empty one.
        v.texts[8] = t.precipitation == QLatin1String("yes") ? QStringLiteral("Niederschlag")
                                                              : QStringLiteral("Trocken");
        fillSun(v.bars[0], v.texts[0], t.east, "Sonne Ost");
        fillSun(v.bars[1], v.texts[1], t.south, "Sonne Süd");
        fillSun(v.bars[2], v.texts[2], t.west, "Sonne West");

        const float twilight = singleValue(t.twilight);
        LiveBar &daylight = v.bars[3];
        // The maximum is chosen first because the position is clamped to it: 500 fills about half
        // the bar with station type 3 and all of it otherwise.
        daylight.maximum = wsc11 ? 999 : 249;
        daylight.position = barPosition(twilight, daylight.maximum);
        v.texts[3] = singleText(twilight) + QStringLiteral(" Lux");
        daylight.toolTip = QStringLiteral("Tageslicht: ") + v.texts[3];

        const float air = singleValue(t.air);
        // The shift by 20 lets the bar show frost: -5 degrees stands at 15, and -20 or colder at
        // 0.
        v.bars[4].position = barPosition(double(air) + 20, 71);
        v.texts[4] = singleText(air) + QString::fromUtf8(" °C");
        v.bars[4].toolTip = QStringLiteral("Aussentemperatur: ") + v.texts[4];

        // The speed is limited before the texts are made, so they too end at 28 m/s.
        const float speed = std::clamp(singleValue(t.wind), 0.0f, 28.0f);
        // A speed of 5 m/s gives 180, then 18 km/h, and a bar position of 50.
        const QString kmh = singleText(float(roundHalfEven(double(speed) * 36) / 10)) + QStringLiteral(" km/h");
        const QString ms = singleText(speed) + QStringLiteral(" m/s");
        v.bars[6].position = barPosition(double(speed) * 10, 280);
        v.bars[6].toolTip = QStringLiteral("Windgeschwindigkeit: ") + ms + QStringLiteral(" = ") + kmh;
        if (display) {
            v.texts[6] = ms;
            v.kmh = kmh;
        } else {
            v.texts[6] = kmh;
        }
        if (display && wsc11) {
            // mid(2) drops the sorting prefix, so "@3Ost" with 90 degrees reads "Ost (90 °)".
            v.texts[7] = GetWindSectorText(t.direction).mid(2) + QStringLiteral(" (") + t.direction +
                         QString::fromUtf8(" °)");
            v.directionShown = true;
        }
    } catch (const QovError &e) {
        result.outcome = LiveOutcome::Failed;
        // One bad value discards the rows already filled, so a caller never gets a half-converted
        // set.
        result.values = {};
        result.message = QStringLiteral("Fehler: ") + QString::number(e.number()) + QStringLiteral(": ") + source +
                         QStringLiteral("       \r\n");
        result.title = QStringLiteral("Fehler");
        return result;
    }
    result.outcome = LiveOutcome::Shown;
    return result;
}

void showLiveFailure(const LiveQueryResult &result)
{
    // Shown, Busy, NoAnswer and Stopped leave the message empty and end here.
    if (result.message.isEmpty())
        return;
    MsgIcon icon = MsgIcon::Critical;
    if (result.outcome == LiveOutcome::SensorMissing)
        icon = MsgIcon::Exclamation;
    platform::showMessage(result.message, platform::MsgButtons::Ok, icon, result.title);
}

}  // namespace qov::weather
